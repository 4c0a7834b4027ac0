/*
 * Reduces the first non-empty locale variable of the environment to a lower-case language code,
 * which is empty when the name has no purely alphabetic language part.
 */
#include "platform/desktop/desktop_language.hpp"

#include <cctype>
#include <cstdlib>

namespace lk {

std::string DesktopLanguage::languageOfLocale(std::string_view locale) {
    // Without a separator the search gives npos, and substr then takes the whole name.
    const std::size_t end = locale.find_first_of("_.@-");
    const std::string_view part = locale.substr(0, end);
    if (part == "C" || part == "POSIX") return {};
    std::string code;
    for (const char c : part) {
        if (std::isalpha(static_cast<unsigned char>(c)) == 0) return {};
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

std::string DesktopLanguage::languageCode() const {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides even when it names no language: LC_ALL=C with
        // LANG=de_DE gives an empty code, not "de".
        if (value != nullptr && *value != '\0') return languageOfLocale(value);
    }
    return {};
}

}  // namespace lk
