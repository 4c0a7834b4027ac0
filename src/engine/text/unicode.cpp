/*
 * Turns UTF-8 into code points and back, and counts, slices and changes case on top of that.
 * Decoding and counting step through the bytes with the same reader, so they agree on how many
 * characters a damaged text has. Slicing decodes the whole text, cuts it by character and encodes
 * the piece again. Case mapping first passes the text through both conversions and then hands it
 * to ICU, whose failures come out as `std::runtime_error`.
 */
#include "engine/text/unicode.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <unicode/ucasemap.h>

namespace lk::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Reads one character at `i` and moves past it; an invalid or cut-off sequence takes one byte as U+FFFD.
char32_t readCharacter(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    char32_t least = 0;  // the smallest value that this length may encode, to refuse overlong forms
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        // Stray continuation bytes (0x80 to 0xBF) and leads from 0xF8 up end here, as neither can
        // begin a character.
        ++i;
        return kReplacement;
    }
    // Checked before the loop below, which reads up to `text[i + length - 1]`. A lead cut off at
    // the end gives one U+FFFD, and any bytes after it are then read on their own.
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is passed over, so the byte that broke the sequence is read again as a
            // character of its own: C3 41 gives U+FFFD and then "A".
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and 3 << 6 | 0x29
        // gives 0xE9, "é".
        value = (value << 6) | (next & 0x3F);
    }
    // C0 80 would decode to 0, which is below the 0x80 that two bytes must reach, so it is refused
    // and becomes two U+FFFD, one for each byte.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return value;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

struct CaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

using CaseFunction = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

std::string mapCase(std::string_view text, const std::string& locale, CaseFunction function) {
    // ICU refuses invalid UTF-8, so the text is made valid first; valid text passes unchanged.
    const std::string valid = encodeUtf8(decodeUtf8(text));
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCaseMap, CaseMapCloser> map(ucasemap_open(locale.c_str(), 0, &status));
    if (U_FAILURE(status)) throw std::runtime_error(std::string("case mapping is unavailable: ") + u_errorName(status));
    // Mapping can lengthen a text, so the first guess leaves half as much again and 8 bytes: 10
    // bytes of input get room for 23.
    std::string out(valid.size() + valid.size() / 2 + 8, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        // ICU functions return at once when handed a failed status, so the overflow of the first
        // attempt must be cleared before the second.
        status = U_ZERO_ERROR;
        const int32_t length = function(map.get(), out.data(), static_cast<int32_t>(out.size()), valid.data(),
                                        static_cast<int32_t>(valid.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            // On overflow ICU still reports the length it needs, so the second attempt gets a
            // buffer of just that size.
            out.assign(static_cast<std::size_t>(length), '\0');
            continue;
        }
        // A buffer filled to its last byte has no room for a terminator and brings this warning.
        // The result is complete all the same, because its length is returned separately.
        if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
            throw std::runtime_error(std::string("case mapping failed: ") + u_errorName(status));
        out.resize(static_cast<std::size_t>(length));
        return out;
    }
    throw std::runtime_error("case mapping failed: the result kept growing");
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // No character takes less than one byte, so the byte count is always room enough.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) out += readCharacter(text, i);
    return out;
}

std::string encodeUtf8(std::u32string_view characters) {
    std::string out;
    out.reserve(characters.size());
    for (const char32_t c : characters) appendUtf8(out, c);
    return out;
}

int characterCount(std::string_view text) {
    int count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        readCharacter(text, i);
        ++count;
    }
    return count;
}

std::string characterSlice(std::string_view text, int start, int count) {
    const std::u32string characters = decodeUtf8(text);
    const auto size = static_cast<int>(characters.size());
    // `start` is clamped first so that `size - start` cannot be negative. On "abc", start 5 and
    // count 2 become 3 and 0, giving an empty text; a negative start becomes 0 without shortening
    // the count.
    start = std::clamp(start, 0, size);
    count = std::clamp(count, 0, size - start);
    return encodeUtf8(
        std::u32string_view(characters).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

std::string characterSlice(std::string_view text, int start) {
    // The full count is too many for any start above 0; the clamp in the other overload cuts it to
    // what remains.
    return characterSlice(text, start, characterCount(text));
}

std::string toUpperCase(std::string_view text, const std::string& locale) {
    return mapCase(text, locale, &ucasemap_utf8ToUpper);
}

std::string toLowerCase(std::string_view text, const std::string& locale) {
    return mapCase(text, locale, &ucasemap_utf8ToLower);
}

}  // namespace lk::text
