#pragma once

// Texts are UTF-8 everywhere in the game. Whatever the player reads is counted in characters (Unicode code points),
// never in bytes: line starts, line lengths and character counts all use the same count as `characterCount`.
// A byte that is not valid UTF-8 reads as one U+FFFD character, so a damaged text never shifts the counts.

#include <string>
#include <string_view>

namespace lk::text {

/// The characters of a UTF-8 text; each invalid byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
/// UTF-8 for a sequence of characters; a surrogate or a value past U+10FFFF is written as U+FFFD.
std::string encodeUtf8(std::u32string_view characters);

/// The number of characters of a UTF-8 text.
int characterCount(std::string_view text);
/// `count` characters of `text` from character `start`; clamped to the text, so it never fails.
std::string characterSlice(std::string_view text, int start, int count);
/// The characters of `text` from character `start` to its end.
std::string characterSlice(std::string_view text, int start);

/// The whole text in upper case by Unicode's rules ("ß" becomes "SS"). `locale` is an ICU locale such as "tr"
/// (dotted capital İ) or "el"; empty means the language-neutral rules.
std::string toUpperCase(std::string_view text, const std::string& locale = {});
/// The whole text in lower case by Unicode's rules (a final Greek sigma becomes "ς").
std::string toLowerCase(std::string_view text, const std::string& locale = {});

}  // namespace lk::text
