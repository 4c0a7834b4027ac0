/*
 * Turns logical UTF-8 text into the letter forms and order that left-to-right drawing needs. A
 * text is cut at line feeds; each line is decoded, tested for right-to-left letters, stripped of
 * vowel marks, shaped and then reordered. Shaping must come before reordering, since a letter's
 * form depends on its neighbours in reading order. A failure reported by ICU leaves as a
 * std::runtime_error.
 */
#include "engine/text/arabic.hpp"

#include <memory>
#include <stdexcept>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ushape.h>

#include "engine/text/unicode.hpp"

namespace lk::text {
namespace {

/// The vowel and Quranic marks of the Arabic block, which the game does not show.
bool isTashkeel(char32_t c) {
    // The gaps let U+06DD, U+06DE, U+06E5, U+06E6 and U+06E9 through: these are symbols or
    // letters, not combining marks.
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
           (c >= 0x06EA && c <= 0x06ED);
}

bool isRightToLeft(char32_t c) {
    // Arabic-Indic digits have a bidi class of their own, so a line holding only such digits does
    // not count as right-to-left.
    const auto direction = u_charDirection(static_cast<UChar32>(c));
    return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

void check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + " failed: " + u_errorName(status));
}

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

/// Letters into their contextual forms, in logical order; lam and alef join into one ligature, so the length shrinks.
icu::UnicodeString shapeLetters(const icu::UnicodeString& logical) {
    // With ICU's defaults, which are zero flags: the length may shrink, the text is in logical order and digits
    // are left as they are.
    const uint32_t options = U_SHAPE_LETTERS_SHAPE;
    UErrorCode status = U_ZERO_ERROR;
    // Called without a buffer, ICU only measures, so an overflow status is the expected answer
    // here. It must be reset before the second call, because ICU functions return at once when
    // handed a failure.
    const int32_t needed = u_shapeArabic(logical.getBuffer(), logical.length(), nullptr, 0, options, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR) check(status, "Arabic shaping");
    icu::UnicodeString shaped;
    status = U_ZERO_ERROR;
    UChar* buffer = shaped.getBuffer(needed);
    const int32_t length = u_shapeArabic(logical.getBuffer(), logical.length(), buffer, needed, options, &status);
    // The string is unusable until its buffer is released, so this comes before the check that may
    // throw.
    shaped.releaseBuffer(U_SUCCESS(status) ? length : 0);
    check(status, "Arabic shaping");
    return shaped;
}

/// A right-to-left paragraph in visual order for left-to-right drawing, with brackets mirrored.
icu::UnicodeString reorder(const icu::UnicodeString& shaped) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
    // The base direction is fixed, so a line that opens with a Latin word still starts at the
    // right. ICU keeps a pointer to the text, so `shaped` must outlive the last use of `bidi`.
    ubidi_setPara(bidi.get(), shaped.getBuffer(), shaped.length(), UBIDI_RTL, nullptr, &status);
    check(status, "Arabic reordering");
    const uint16_t options = UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS;
    const int32_t needed = ubidi_writeReordered(bidi.get(), nullptr, 0, options, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR) check(status, "Arabic reordering");
    icu::UnicodeString visual;
    status = U_ZERO_ERROR;
    UChar* buffer = visual.getBuffer(needed);
    const int32_t length = ubidi_writeReordered(bidi.get(), buffer, needed, options, &status);
    visual.releaseBuffer(U_SUCCESS(status) ? length : 0);
    check(status, "Arabic reordering");
    return visual;
}

}  // namespace

std::string shapeArabicLine(std::string_view logicalLine) {
    std::u32string characters = decodeUtf8(logicalLine);
    bool rightToLeft = false;
    for (const char32_t c : characters) rightToLeft = rightToLeft || isRightToLeft(c);
    if (!rightToLeft) return std::string(logicalLine);
    std::erase_if(characters, isTashkeel);
    const icu::UnicodeString logical = icu::UnicodeString::fromUTF32(
        reinterpret_cast<const UChar32*>(characters.data()), static_cast<int32_t>(characters.size()));
    std::string out;
    reorder(shapeLetters(logical)).toUTF8String(out);
    return out;
}

std::string shapeArabicText(std::string_view logicalText) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = logicalText.find('\n', start);
        std::string_view line = logicalText.substr(start, end == std::string_view::npos ? end : end - start);
        const bool carriageReturn = !line.empty() && line.back() == '\r';
        // Kept out of the reordering, which could move it from the end. For "a\r\nb" the loop
        // shapes "a", puts back "\r" and "\n", then shapes "b".
        if (carriageReturn) line.remove_suffix(1);
        out += shapeArabicLine(line);
        if (carriageReturn) out += '\r';
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace lk::text
