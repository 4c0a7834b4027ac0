/*
 * Checks the shared typesetter by laying out short texts and comparing the lines, sizes and glyphs
 * it returns with values worked out in each test. A test starts from settings whose box is far too
 * large to matter, or from plain ones, and then changes the setting it is about. Where an expected
 * value depends on a font, it is measured first with the same typesetter, so it follows the
 * metrics of the loaded faces. Line starts and lengths are in characters, not bytes, and
 * characterSlice turns them back into text for comparison.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/text/arabic.hpp"
#include "engine/text/text_service.hpp"
#include "engine/text/unicode.hpp"

namespace lk::text {
namespace {

using ::testing::ElementsAreArray;

constexpr float kSize = 20;

Typesetter& typesetter() { return TextService::shared().typesetter(); }

// With 10000 units each way the short texts here never wrap or get cut, so only line breaks in the
// text end a line. A test that wants a limit overrides one side of the box afterwards.
TextSettings wide(float size = kSize) {
    TextSettings settings;
    settings.size = size;
    // Left, bottom, width and height, with y pointing up: the alignment test below expects the top
    // edge of {10, 20, 300, 200} at 220.
    settings.box = {0, 0, 10000, 10000};
    return settings;
}

/// The text of each line, cut out of the text by the line's start and length in characters.
std::vector<std::string> lineTexts(const std::string& text, const TextLayout& layout) {
    std::vector<std::string> lines;
    // A line's length includes its trailing blank and its line break, so the pieces joined
    // together give the whole text again and the expected strings must carry those characters too.
    for (const TextLine& line : layout.lines) lines.push_back(characterSlice(text, line.start, line.length));
    return lines;
}

TEST(Wrapping, BreaksBetweenWordsInEveryScript) {
    struct Case {
        const char* what;
        std::string text;
        std::string widthOf;  ///< The box is as wide as this text or the widest line, plus a little.
        std::vector<std::string> lines;
    };
    // The shaped string is in visual order, so it begins with the last word of the sentence.
    // Wrapping cuts it from that end: the first line holds the last two words and the second line
    // the first word.
    const std::string arabic = shapeArabicLine("افتح الباب بالمفتاح");
    // The Japanese box has room for seven characters, 学校へようこそ, but then 。 would begin the second
    // line. So そ moves down with it and the first line keeps six. In the Chinese case 门 is held
    // back in the same way, because ！ may not begin a line.
    const Case cases[] = {
        {"Latin", "Open the door with the key", "Open the door", {"Open the door ", "with the key"}},
        {"Latin, a word wider than the box", "Unbelievably", "Unbeliev", {"Unbeliev", "ably"}},
        {"Cyrillic", "Открой дверь этим ключом", "Открой дверь", {"Открой дверь ", "этим ключом"}},
        {"Arabic as written", "افتح الباب بالمفتاح", "افتح الباب", {"افتح الباب ", "بالمفتاح"}},
        {"Arabic shaped for showing",
         arabic,
         shapeArabicLine("الباب بالمفتاح"),
         {shapeArabicLine("الباب بالمفتاح") + " ", shapeArabicLine("افتح")}},
        {"Thai, between words with no spaces", "ยินดีต้อนรับสู่โรงเรียน", "ยินดีต้อนรับ", {"ยินดีต้อนรับ", "สู่โรงเรียน"}},
        {"Korean, between words only",
         "학교에 오신 것을 환영해요",
         "학교에 오신 것",
         {"학교에 오신 ", "것을 환영해요"}},
        {"Korean, a word wider than the box", "환영합니다", "환영합", {"환영합", "니다"}},
        {"Japanese, not before a full stop",
         "学校へようこそ。ドアを開けて",
         "学校へようこそ",
         {"学校へようこ", "そ。ドアを開け", "て"}},
        {"Chinese, not before punctuation",
         "欢迎来到学校。请打开门！",
         "欢迎来到学校",
         {"欢迎来到学", "校。请打开", "门！"}},
    };
    for (const Case& c : cases) {
        TextSettings settings = wide();  // no language: the text's own script decides, as in the game
        // Starting from widthOf and growing to the widest expected line makes the box just large
        // enough for the expected result. In the Japanese case the second line, そ。ドアを開け, may be
        // wider than the text named by widthOf.
        float width = typesetter().preferredWidth(c.widthOf, settings);
        for (const std::string& line : c.lines) width = std::max(width, typesetter().preferredWidth(line, settings));
        // Half a unit absorbs rounding between measuring and wrapping, yet is far too little to
        // let another character onto a line.
        settings.box.width = width + 0.5F;
        const TextLayout layout = typesetter().layout(c.text, settings);
        EXPECT_THAT(lineTexts(c.text, layout), ElementsAreArray(c.lines)) << c.what;
        EXPECT_EQ(layout.missingCharacters, 0) << c.what;
        // The box was measured with trailing blanks left out, so this holds for "Open the door "
        // only if the line's width leaves out its blank as well.
        for (const TextLine& line : layout.lines) EXPECT_LE(line.width, settings.box.width) << c.what;
    }
}

TEST(Wrapping, LinesEndAtLineBreaksAndCountCharacters) {
    struct Case {
        std::string text;
        std::vector<std::pair<int, int>> lines;  ///< start and length of each, in characters
    };
    // In the long case Дверь and \r\n make 5 + 2 = 7 characters, so ключ starts at 7 and takes 5
    // with its break. The empty line at 12 is its break alone, and открыта starts at 13 and takes
    // 8. The final break opens an empty line at 21, the text's length. An empty text, by contrast,
    // has no line at all.
    const Case cases[] = {
        {"", {}},
        {"Дверь", {{0, 5}}},
        {"\n", {{0, 1}, {1, 0}}},
        {"Дверь\r\nключ\n\nоткрыта\n", {{0, 7}, {7, 5}, {12, 1}, {13, 8}, {21, 0}}},
        {"a\rb\u2028c", {{0, 2}, {2, 2}, {4, 1}}},
        {"ключ  ", {{0, 6}}},  // trailing blanks stay on their line
    };
    for (const Case& c : cases) {
        const TextLayout layout = typesetter().layout(c.text, wide());
        std::vector<std::pair<int, int>> lines;
        for (const TextLine& line : layout.lines) lines.emplace_back(line.start, line.length);
        // Each start equals the previous start plus the previous length, so no character is lost
        // or counted twice, line breaks included.
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(layout.characterCount, characterCount(c.text));
    }
}

TEST(Wrapping, OffKeepsEachParagraphOnOneLine) {
    TextSettings settings = wide();
    // At size 20 both paragraphs are wider than 30 units, so the layout reports that it does not
    // fit even though nothing is wrapped.
    settings.box.width = 30;
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    const TextLayout layout = typesetter().layout("Open the door\nwith the key", settings);
    EXPECT_THAT(lineTexts("Open the door\nwith the key", layout),
                ElementsAreArray({"Open the door\n", "with the key"}));
    EXPECT_FALSE(layout.fits);
}

TEST(Measuring, PreferredSizesScaleWithTheSizeAndIgnoreTrailingBlanks) {
    TextSettings settings = wide();
    const float width = typesetter().preferredWidth("Open the door", settings);
    EXPECT_GT(width, 0);
    // Compared exactly, since blanks at the end must add nothing at all. The doubled size below
    // gets a small tolerance for rounding.
    EXPECT_EQ(typesetter().preferredWidth("Open the door   ", settings), width);
    EXPECT_LT(typesetter().preferredWidth("Open the", settings), width);
    settings.size = 2 * kSize;
    EXPECT_NEAR(typesetter().preferredWidth("Open the door", settings), 2 * width, 1e-3);

    settings.size = kSize;
    settings.box.width = width / 2;  // a narrow box wraps the text, but the preferred width does not
    EXPECT_EQ(typesetter().preferredWidth("Open the door", settings), width);
    // The preferred height, unlike the preferred width, depends on the box: it wraps at the box's
    // width first and then counts lines. At half the text's width that gives at least two lines,
    // each one line height tall.
    const TextLayout wrapped = typesetter().layout("Open the door", settings);
    EXPECT_GT(wrapped.lineCount(), 1);
    EXPECT_FLOAT_EQ(typesetter().preferredHeight("Open the door", settings),
                    wrapped.lineHeight * static_cast<float>(wrapped.lineCount()));
}

TEST(Measuring, LinesAlignInTheirBox) {
    const TextBox box{10, 20, 300, 200};
    // Anchors run row by row from the upper left: the remainder by 3 picks left, centre or right,
    // and the quotient picks upper, middle or lower. Anchor 5 is 5 % 3 = 2 and 5 / 3 = 1, so right
    // and middle. Reordering TextAnchor would break both lookups.
    for (int anchor = 0; anchor < 9; ++anchor) {
        TextSettings settings = wide();
        settings.box = box;
        settings.alignment = static_cast<TextAnchor>(anchor);
        const TextLayout layout = typesetter().layout("Key", settings);
        // Stops here if there is no line, because the next statement reads the first one.
        ASSERT_EQ(layout.lineCount(), 1);
        const TextLine& line = layout.lines[0];
        const float lefts[] = {10, 10 + (300 - line.width) / 2, 310 - line.width};
        // The top of the line, with y up. In the middle row a line height of 24 would give 20 +
        // (200 + 24) / 2 = 132, so the line covers 108 to 132 around the box's centre at 120. In
        // the lower row the line's bottom rests on the box's bottom at 20.
        const float tops[] = {220, 20 + (200 + layout.lineHeight) / 2, 20 + layout.lineHeight};
        EXPECT_FLOAT_EQ(line.left, lefts[anchor % 3]) << "anchor " << anchor;
        EXPECT_FLOAT_EQ(line.top, tops[anchor / 3]) << "anchor " << anchor;
        // The baseline lies strictly inside the line: below its top and above its bottom, one line
        // height down.
        EXPECT_LT(line.baseline, line.top);
        EXPECT_GT(line.baseline, line.top - layout.lineHeight);
        ASSERT_FALSE(layout.glyphs.empty());
        EXPECT_FLOAT_EQ(layout.glyphs.front().x, line.left);
    }
}

TEST(Measuring, TruncationDropsTheLinesBelowTheBox) {
    TextSettings settings = wide();
    const float lineHeight = typesetter().layout("a", settings).lineHeight;
    // Room for two lines and a half. The third line would be cut, so it is dropped whole and two
    // remain visible.
    settings.box.height = 2.5F * lineHeight;
    const TextLayout truncated = typesetter().layout("a\nb\nc\nd\ne", settings);
    // Truncation does not change the line count: the dropped lines stay in the layout, and only
    // their glyphs and the visible count are cut.
    EXPECT_EQ(truncated.lineCount(), 5);
    EXPECT_EQ(truncated.visibleLines, 2);
    EXPECT_FALSE(truncated.fits);
    ASSERT_EQ(truncated.glyphs.size(), 2U);
    EXPECT_EQ(truncated.glyphs.back().line, 1);

    settings.verticalOverflow = VerticalOverflow::Overflow;
    const TextLayout overflowing = typesetter().layout("a\nb\nc\nd\ne", settings);
    EXPECT_EQ(overflowing.visibleLines, 5);
    EXPECT_EQ(overflowing.glyphs.size(), 5U);
}

// Cases whose answer can be calculated name the size. The wrapped ones give 0 and are checked by
// trying the next size up, because their line breaks move with the size.
TEST(BestFit, TakesTheLargestWholeSizeThatFits) {
    struct Case {
        const char* what;
        std::string text;
        TextBox box;
        HorizontalOverflow horizontal;
        int expected;  ///< 0: the largest size that fits, checked against one size larger
    };
    // Widths and line heights grow in proportion to the size, so measuring at size 1 gives the
    // factor. If "Level" were 2.5 units wide at size 1, a 60 unit box would take 60 / 2.5 = 24,
    // and any fraction is rounded down to a whole size.
    const float width = typesetter().preferredWidth("Level", wide(1));
    const float lineHeight = typesetter().layout("Key", wide(1)).lineHeight;
    const Case cases[] = {
        {"a short word in a large box takes the largest", "Door", {0, 0, 1000, 1000}, HorizontalOverflow::Wrap, 40},
        {"a long text in a small box takes the smallest",
         "Open the door with the golden key, then the next one",
         {0, 0, 50, 20},
         HorizontalOverflow::Wrap,
         10},
        {"one line set by its width",
         "Level",
         {0, 0, 60, 1000},
         HorizontalOverflow::Overflow,
         static_cast<int>(std::floor(60 / width))},
        {"one line set by its height",
         "Key",
         {0, 0, 1000, 30},
         HorizontalOverflow::Wrap,
         static_cast<int>(std::floor(30 / lineHeight))},
        {"wrapped Latin", "Open the door with the golden key", {0, 0, 200, 90}, HorizontalOverflow::Wrap, 0},
        {"wrapped Korean", "학교에 오신 것을 환영합니다", {0, 0, 150, 80}, HorizontalOverflow::Wrap, 0},
        {"wrapped Japanese", "学校へようこそ。ドアを開けてください。", {0, 0, 160, 100}, HorizontalOverflow::Wrap, 0},
    };
    for (const Case& c : cases) {
        TextSettings settings;
        settings.box = c.box;
        settings.horizontalOverflow = c.horizontal;
        settings.bestFit = true;
        settings.minSize = 10;
        settings.maxSize = 40;
        const TextLayout layout = typesetter().layout(c.text, settings);
        if (c.expected != 0) {
            EXPECT_EQ(layout.size, static_cast<float>(c.expected)) << c.what;
            // The only case that expects the smallest size is the text too long for its box even
            // at 10. Best fit then stops at the minimum and reports that the text does not fit.
            EXPECT_EQ(layout.fits, c.expected != settings.minSize) << c.what;
            continue;
        }
        EXPECT_TRUE(layout.fits) << c.what;
        // Strictly between 10 and 40, so that the box decided the size and not one of the two
        // limits. At 40 the check one size larger would prove nothing.
        ASSERT_GT(layout.size, 10.0F) << c.what;
        ASSERT_LT(layout.size, 40.0F) << c.what;
        // Lays the same text out again at a fixed size one larger. If best fit chose 17, then 18
        // must not fit.
        settings.bestFit = false;
        settings.size = layout.size + 1;
        EXPECT_FALSE(typesetter().layout(c.text, settings).fits) << c.what << " fits at " << settings.size;
    }
}

TEST(Fallback, EachCharacterTakesTheFirstFaceThatHasIt) {
    struct Case {
        std::string text;
        int character;
        const char* family;
        std::string language;
        const char* typeface = "Quicksand";
        FontStyle style = FontStyle::Normal;
    };
    // The character is an index in code points: ที่ has three, so 2 is its tone mark, and in "ไทย
    // 123" the blank is 3 and the digit 1 is 4. Fields left out fall back to no language,
    // Quicksand and the normal style.
    const Case cases[] = {
        {"Ab", 0, "Quicksand"},
        {"Жук", 0, "Noto Sans"},
        {shapeArabicLine("باب"), 0, "Noto Sans Arabic"},
        {"ที่", 0, "Noto Sans Thai"},
        {"ที่", 2, "Noto Sans Thai"},        // a mark stays with its letter
        {"ไทย 123", 3, "Noto Sans Thai"},  // a blank stays with the face before it when that face has it
        {"ไทย 123", 4, "Quicksand"},       // the Thai face has no digits
        {"Hello 世界", 5, "Quicksand"},
        {"Hello 世界", 6, "Noto Sans CJK SC"},  // Chinese characters with nothing else to go by
        {"한국", 0, "Noto Sans CJK KR"},
        {"学校へ", 0, "Noto Sans CJK JP"},  // kana make it Japanese
        {"学校", 0, "Noto Sans CJK JP", "ja"},
        {"學校", 0, "Noto Sans CJK TC", "zh-Hant"},
        {"A", 0, "Noto Sans", "", "Noto Sans Thai"},
        {"Aก", 1, "Noto Sans Thai", "", "Noto Sans CJK KR"},
        {"A", 0, "Quicksand", "", "Quicksand", FontStyle::Bold},
        {"Ж", 0, "Noto Sans", "", "Quicksand", FontStyle::Bold},
    };
    const FontLibrary& fonts = typesetter().fonts();
    for (const Case& c : cases) {
        TextSettings settings = wide();
        settings.language = c.language;
        settings.typeface = Typeface(c.typeface);
        settings.style = c.style;
        const TextLayout layout = typesetter().layout(c.text, settings);
        EXPECT_EQ(layout.missingCharacters, 0) << c.text;
        // Glyphs are searched by the character they stand for, since their position in the list
        // need not equal the character's index.
        const auto glyph = std::find_if(layout.glyphs.begin(), layout.glyphs.end(),
                                        [&](const PlacedGlyph& g) { return g.character == c.character; });
        // Stops before the end iterator could be read below.
        ASSERT_NE(glyph, layout.glyphs.end()) << c.text;
        EXPECT_NE(glyph->glyph, 0U) << c.text;
        EXPECT_EQ(fonts.face(glyph->face).family(), c.family) << c.text << " at " << c.character;
        // The fallback face must match the style too: a bold Ж comes from the bold Noto Sans, not
        // the normal one.
        EXPECT_EQ(fonts.face(glyph->face).style(), c.style) << c.text;
    }
    // A character that no face has shows the box of the typeface's own face, and is counted.
    const TextLayout missing = typesetter().layout("a\U000F0000b", wide());
    EXPECT_EQ(missing.missingCharacters, 1);
    // The missing character still gets a glyph and takes its place between "a" and "b". Glyph 0 is
    // the one a font draws for characters it does not have.
    ASSERT_EQ(missing.glyphs.size(), 3U);
    EXPECT_EQ(missing.glyphs[1].glyph, 0U);
    EXPECT_EQ(fonts.face(missing.glyphs[1].face).family(), "Quicksand");
}

}  // namespace
}  // namespace lk::text
