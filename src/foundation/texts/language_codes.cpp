/*
 * Turns a system's ISO 639 code into one of the game's language codes by a linear search of a
 * fixed table, with English as the fallback. The device's own code takes the same path, and a
 * separate check tells whether a string is one of the known codes.
 */
#include "foundation/texts/language_codes.hpp"

#include <algorithm>
#include <utility>

#include "platform/services.hpp"

namespace lk {

namespace {

/// System languages by their ISO 639 codes; "in" is the old code of Indonesian that some systems still report.
constexpr std::pair<std::string_view, std::string_view> kSystemLanguages[] = {
    {"en", "english"}, {"fr", "francis"},   {"de", "deutsch"},    {"it", "italiano"},   {"pt", "portugales"},
    {"ru", "ruski"},   {"es", "espanol"},   {"tr", "turkey"},     {"ja", "japanese"},   {"ko", "korean"},
    {"cs", "czech"},   {"pl", "polish"},    {"sv", "swedish"},    {"da", "danish"},     {"uk", "ukrainian"},
    {"ar", "arabic"},  {"hu", "hungarian"}, {"id", "indonesian"}, {"in", "indonesian"}, {"ro", "romanian"},
    {"th", "thai"},    {"zh", "chinese"},   {"sh", "serbian"},    {"sr", "serbian"},    {"hr", "serbian"},
    {"bs", "serbian"}};

}  // namespace

bool isLanguageCode(std::string_view code) {
    return std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code) != kLanguageCodes.end();
}

std::string languageForSystem(std::string_view isoCode) {
    // The whole code must match exactly: "hr" gives "serbian", while a code with a region, such as
    // "pt-BR", matches no row and ends as English.
    for (const auto& [iso, code] : kSystemLanguages) {
        if (iso == isoCode) return std::string(code);
    }
    return "english";
}

std::string languageOfDevice() {
    const DeviceLanguage* device = Services::deviceLanguage();
    return languageForSystem(device != nullptr ? device->languageCode() : std::string());
}

}  // namespace lk
