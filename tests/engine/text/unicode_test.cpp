/*
 * Checks the text helpers that work below the typesetter: counting and slicing UTF-8 by code
 * point, changing case by locale, and turning Arabic into joined forms in visual order. Each table
 * pairs an input with its exact result, and decodeUtf8 is used to compare code points where
 * similar glyphs are hard to tell apart in the source. Bad bytes go through the same functions as
 * good text and must come out as replacement characters.
 */
#include "engine/text/unicode.hpp"

#include <gtest/gtest.h>

#include "engine/text/arabic.hpp"

namespace lk::text {
namespace {

TEST(Characters, AreCountedAndSlicedByCodePointNotByByte) {
    struct Case {
        std::string text;
        int count;
        int start;
        int length;
        std::string slice;
    };
    // ที่นี่ is two letters with two marks each, so six code points, and a slice of three gives
    // the first letter complete with its marks.
    const Case cases[] = {
        {"door", 4, 1, 2, "oo"},
        {"Дверь", 5, 1, 3, "вер"},
        {"الباب", 5, 2, 3, "باب"},
        {"ที่นี่", 6, 0, 3, "ที่"},
        {"학교에", 3, 1, 2, "교에"},
        {"学校へ", 3, 2, 5, "へ"},  // a slice past the end is cut to the text
        {"a😀b", 3, 1, 1, "😀"},
        {"a\xFF"
         "b",
         3, 1, 1, "\xEF\xBF\xBD"},                          // a stray byte is one replacement character
        {"\xE2\x82", 2, 0, 1, "\xEF\xBF\xBD"},              // so is each byte of a cut-off sequence
        {"\xC0\xAF", 2, 0, 2, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // an overlong "/" is refused
    };
    for (const Case& c : cases) {
        EXPECT_EQ(characterCount(c.text), c.count) << c.text;
        EXPECT_EQ(characterSlice(c.text, c.start, c.length), c.slice) << c.text;
        EXPECT_EQ(static_cast<int>(decodeUtf8(c.text).size()), c.count) << c.text;
    }
    // Without a length the slice runs to the end of the text.
    EXPECT_EQ(characterSlice("Дверь", 3), "рь");
    // A negative start is moved to 0 and the length is kept whole, so -2 with length 2 gives two
    // characters and not none.
    EXPECT_EQ(characterSlice("Дверь", -2, 2), "Дв");
}

TEST(Case, FollowsUnicodeAndTheLocale) {
    struct Case {
        std::string text;
        bool upper;
        std::string locale;
        std::string expected;
    };
    const Case cases[] = {
        {"Open the door", true, "", "OPEN THE DOOR"},
        {"straße", true, "", "STRASSE"},
        {"Ünïcödé Çà", true, "", "ÜNÏCÖDÉ ÇÀ"},
        {"Открой дверь", true, "", "ОТКРОЙ ДВЕРЬ"},
        {"ЇЖАК Ґанок", false, "", "їжак ґанок"},
        {"ΟΔΟΣ", false, "", "οδος"},  // the last sigma takes its final form
        {"istanbul", true, "", "ISTANBUL"},
        {"istanbul", true, "tr", "İSTANBUL"},
        {"DİYARBAKIR", false, "tr", "diyarbakır"},
        {"مرحبا 12", true, "", "مرحبا 12"},  // scripts without case are left as they are
        {"ทดสอบ", true, "", "ทดสอบ"},
        {"学校 abc", true, "", "学校 ABC"},
        {"a\xFF", true, "", "A\xEF\xBF\xBD"},
        {"", true, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.upper ? toUpperCase(c.text, c.locale) : toLowerCase(c.text, c.locale), c.expected)
            << c.text << " in \"" << c.locale << "\"";
    }
    // Checks the code point itself, since the two small sigmas are easy to confuse when reading
    // the table.
    EXPECT_EQ(decodeUtf8(toLowerCase("ΟΔΟΣ")).back(), U'ς');
}

std::u32string codePoints(const std::string& text) { return decodeUtf8(text); }

TEST(ArabicShaping, GivesContextualFormsInVisualOrder) {
    struct Case {
        const char* what;
        std::string logical;
        std::u32string visual;
    };
    // Four letters of سلام become three code points, because lam and alef merge. Reversing "(باب)"
    // puts the closing bracket first, and mirroring each bracket turns the pair back into "(" and
    // ")". The number moves in front of the word but is still read as 12.
    const Case cases[] = {
        // seen (initial), lam-alef (final ligature), meem (isolated); then reversed for left-to-right drawing
        {"lam and alef join", "سلام", U"\uFEE1\uFEFC\uFEB3"},
        {"vowel marks are left out", "مَرْحَبًا", codePoints(shapeArabicLine("مرحبا"))},
        {"letters join across a word only", "باب باب", U"\uFE8F\uFE8E\uFE91 \uFE8F\uFE8E\uFE91"},
        {"digits stay Western and keep their order", "باب 12", U"12 \uFE8F\uFE8E\uFE91"},
        {"brackets are mirrored", "(باب)", U"(\uFE8F\uFE8E\uFE91)"},
        {"a Latin word keeps its order", "باب abc", U"abc \uFE8F\uFE8E\uFE91"},
        {"no right-to-left letter: unchanged", "Level 12 (of 140)!", U"Level 12 (of 140)!"},
        {"empty", "", U""},
    };
    for (const Case& c : cases) EXPECT_EQ(codePoints(shapeArabicLine(c.logical)), c.visual) << c.what;
}

TEST(ArabicShaping, OfATextFixesEachLineAndKeepsTheirOrder) {
    // Each line is shaped by itself. Reversing the text as a whole would put the second line
    // first.
    EXPECT_EQ(shapeArabicText("سلام\nباب"), shapeArabicLine("سلام") + "\n" + shapeArabicLine("باب"));
    // The breaks are kept as they were, \r\n included, and so is the one at the end.
    EXPECT_EQ(shapeArabicText("سلام\r\nباب\n"), shapeArabicLine("سلام") + "\r\n" + shapeArabicLine("باب") + "\n");
    EXPECT_EQ(shapeArabicText("\n\n"), "\n\n");
    EXPECT_EQ(shapeArabicText("one\nسلام"), "one\n" + shapeArabicLine("سلام"));
}

}  // namespace
}  // namespace lk::text
