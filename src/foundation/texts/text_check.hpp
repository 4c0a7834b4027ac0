#pragma once

// Checks the language documents as a whole, for the content check that runs before a release.

#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/texts/language_codes.hpp"

namespace lk {

namespace text {
class FontLibrary;
}

/// Checks the language documents in `folder` (fixed_CODE.xml, English first) and returns one line per problem,
/// each starting with the document's file name and naming the tag and what is wrong:
/// - every document loads and has a "root";
/// - every document holds each tag of the English one and no other, and keeps "X*X" wherever English has it;
/// - every tag of `namedTags` (those that content and code look up) exists in English;
/// - every character of every text, as it is drawn (Arabic shaped), has a glyph in one of the faces `fonts` tries.
std::vector<std::string> checkLanguageDocuments(const std::filesystem::path& folder,
                                                const std::set<std::string>& namedTags, const text::FontLibrary& fonts,
                                                std::span<const std::string_view> codes = kLanguageCodes);

/// The tags of the shared texts, which code looks up by name.
std::set<std::string> sharedTextTagNames();

}  // namespace lk
