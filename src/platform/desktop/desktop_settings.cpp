/*
 * Flattens two JSON files into one map from "section.name" to a typed value. The packaged file is
 * read first and settles the known names and their types; overlay() then replaces single values
 * whose name and type both match. Trouble with either file is gathered as sentences in notices_,
 * which load() logs once both have been read. After that find() and number() only look things up.
 */
#include "platform/desktop/desktop_settings.hpp"

#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/log.hpp"
#include "engine/reflect/content.hpp"

namespace lk {
namespace {

using Json = nlohmann::json;

// The two overloads share their wording, so that a notice can set the kind wanted against the kind
// found: "must be a whole number, not a text".
const char* kindOf(const HostResult& value) {
    if (std::holds_alternative<std::string>(value)) return "a text";
    if (std::holds_alternative<bool>(value)) return "true or false";
    return "a whole number";
}

const char* kindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return "a text";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a decimal number";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        default:
            return "null";
    }
}

/// The value as the host would answer it; none for a JSON value that no host answer can carry.
std::optional<HostResult> asAnswer(const Json& value) {
    if (value.is_string()) return HostResult(value.get<std::string>());
    if (value.is_boolean()) return HostResult(value.get<bool>());
    // This test holds for unsigned numbers too, and the library stores a non-negative literal as
    // unsigned. Each branch checks the range in the stored type before narrowing, so nothing
    // wraps: 2147483647 passes, 2147483648 gives no answer.
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto n = value.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
            return HostResult(static_cast<std::int32_t>(n));
        }
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return HostResult(static_cast<std::int32_t>(n));
    }
    // Decimals end here even when their value is whole: 3.0 is parsed as a float and gives no
    // answer.
    return std::nullopt;
}

/// The file's JSON, or a sentence saying where it is malformed.
std::variant<Json, std::string> parse(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "\"" + file.string() + "\" cannot be read";
    std::stringstream text;
    text << in.rdbuf();
    try {
        Json json = Json::parse(text.str());
        if (!json.is_object()) return "\"" + file.string() + "\" holds " + kindOf(json) + ", not an object of sections";
        return json;
    } catch (const Json::parse_error& error) {
        std::string what = error.what();
        // The library's own prefix names its error number; the rest says where and what.
        if (const auto at = what.find("parse error "); at != std::string::npos) what = what.substr(at + 12);
        return "\"" + file.string() + "\" is not JSON " + what;
    }
}

// With an empty prefix this gives section names, cut at the first dot and repeated once for each
// setting in the section. With the prefix "web." it gives the names behind it, so
// "web.timeoutSeconds" becomes "timeoutSeconds".
std::vector<std::string> keysOf(const std::map<std::string, HostResult, std::less<>>& values, std::string_view prefix) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) {
        if (prefix.empty()) {
            keys.push_back(key.substr(0, key.find('.')));
        } else if (key.starts_with(prefix)) {
            keys.push_back(key.substr(prefix.size()));
        }
    }
    return keys;
}

}  // namespace

DesktopSettings DesktopSettings::load(const std::filesystem::path& packaged, const std::filesystem::path& player) {
    DesktopSettings settings;
    auto defaults = parse(packaged);
    // With no packaged values the map stays empty, so overlay() then reports each section of the
    // player's file as unknown.
    if (auto* problem = std::get_if<std::string>(&defaults)) {
        settings.notices_.push_back("The game's packaged settings are damaged: " + *problem + ".");
    } else {
        for (const auto& [section, names] : std::get<Json>(defaults).items()) {
            if (!names.is_object()) continue;
            for (const auto& [name, value] : names.items()) {
                // A packaged value that no answer can carry, such as a list or a decimal, is left
                // out without a notice, and overlay() treats its name as unknown.
                if (auto answer = asAnswer(value)) settings.values_.emplace(section + "." + name, std::move(*answer));
            }
        }
    }

    // With an error code, exists() returns false on a failed lookup instead of throwing, so a path
    // that cannot be examined counts as no player file.
    std::error_code missing;
    if (std::filesystem::exists(player, missing)) settings.overlay(player);
    for (const std::string& notice : settings.notices_) logWarning("settings", "{}", notice);
    return settings;
}

void DesktopSettings::overlay(const std::filesystem::path& player) {
    auto mine = parse(player);
    if (auto* problem = std::get_if<std::string>(&mine)) {
        notices_.push_back("Settings ignored: " + *problem + "; the packaged settings are used.");
    } else {
        const std::string file = player.string();
        for (const auto& [section, names] : std::get<Json>(mine).items()) {
            const std::string prefix = section + ".";
            // Taken from the stored values, so a packaged section without one usable value counts
            // as unknown too.
            const std::vector<std::string> known = keysOf(values_, prefix);
            if (known.empty()) {
                notices_.push_back("\"" + file + "\": there is no section \"" + section + "\" (" +
                                   nearestName(section, keysOf(values_, "")) + ")");
                continue;
            }
            if (!names.is_object()) {
                notices_.push_back("\"" + file + "\": section \"" + section + "\" must be an object, not " +
                                   kindOf(names) + "; its packaged values are used");
                continue;
            }
            for (const auto& [name, value] : names.items()) {
                const auto it = values_.find(prefix + name);
                if (it == values_.end()) {
                    notices_.push_back("\"" + file + "\": " + prefix + name + " is no setting (" +
                                       nearestName(name, known) + ")");
                    continue;
                }
                auto answer = asAnswer(value);
                // index() tells which alternative is held, so an override can change a value but
                // not its type: a packaged true can become false, but not 0 or "false".
                if (!answer || answer->index() != it->second.index()) {
                    // An integer that gave no answer was outside the 32-bit range. The added words
                    // keep the sentence from contradicting itself: "must be a whole number, not a
                    // whole number this large".
                    notices_.push_back("\"" + file + "\": " + prefix + name + " must be " + kindOf(it->second) +
                                       ", not " + kindOf(value) +
                                       (!answer && value.is_number_integer() ? " this large" : "") +
                                       "; its packaged value is used");
                    continue;
                }
                it->second = std::move(*answer);
            }
        }
    }
}

// The result points into values_, so it must not be used after these settings are gone. The map's
// transparent comparison takes the string_view without building a string.
const HostResult* DesktopSettings::find(std::string_view name) const {
    const auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

std::int32_t DesktopSettings::number(std::string_view name, std::int32_t fallback) const {
    const HostResult* value = find(name);
    if (value == nullptr) return fallback;
    // A text is not converted: "10" in quotes gives the fallback.
    if (const auto* n = std::get_if<std::int32_t>(value)) return *n;
    return fallback;
}

}  // namespace lk
