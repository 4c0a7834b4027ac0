#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lk {

/// The codes of the 22 languages that the game is written in, as stored in "language" and used in the names of the
/// language documents.
inline constexpr std::array<std::string_view, 22> kLanguageCodes{
    "english",   "francis",    "deutsch",  "italiano", "portugales", "ruski",  "espanol",   "turkey",
    "japanese",  "korean",     "czech",    "polish",   "swedish",    "danish", "ukrainian", "arabic",
    "hungarian", "indonesian", "romanian", "thai",     "chinese",    "serbian"};

/// Whether `code` is one of the 22 language codes (case-sensitive).
bool isLanguageCode(std::string_view code);

/// The language code for a system language given as an ISO 639 code ("de", "pt"); English for every language that
/// the game is not written in, and for none. Serbo-Croatian counts Serbian, Croatian and Bosnian alike.
std::string languageForSystem(std::string_view isoCode);

/// The code for the device this runs on, by `languageForSystem`; English when the run knows no device language.
std::string languageOfDevice();

}  // namespace lk
