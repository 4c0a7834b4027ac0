#pragma once

// Laying a text out in a box, without drawing it. A layout tells where each line starts and how many characters it
// has (characters, never bytes), how wide each line is, and where each glyph sits, in the box's local units with y
// up. A size is the em of the font in the same units, as a font size in points is.
//
// Shaping goes by runs of one face: each character takes the first face of its typeface's chain that has it, and
// spaces, digits, punctuation and marks stay with the face before them. Every run is shaped left to right; Arabic
// must arrive already shaped and in visual order (see arabic.hpp). Lines break where Unicode allows (between
// words, and between Thai words, Chinese and Japanese characters and Korean syllables, by ICU's rules); a word too
// wide for the box breaks between characters. A line feed, a carriage return, both together, U+2028 and U+2029 end
// a line.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.hpp"

namespace lk::text {

/// Where the text block sits in its box, and how each line aligns in it.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Lines wider than the box: wrapped onto more lines, or left to run past its sides.
enum class HorizontalOverflow { Wrap, Overflow };
/// Lines below the box: left out of the drawing, or drawn past its bottom.
enum class VerticalOverflow { Truncate, Overflow };

/// The rectangle that a text is laid out in, in local units. A box of size 0 with `Overflow` on both axes lays the
/// text around one point, as a world text with an anchor does.
struct TextBox {
    float left = 0;
    float bottom = 0;
    float width = 0;
    float height = 0;
};

/// How a text is laid out. Content-facing components keep these as their fields.
struct TextSettings {
    Typeface typeface;
    FontStyle style = FontStyle::Normal;
    float size = 14;        ///< Local units per em. Ignored when `bestFit` is on.
    float lineSpacing = 1;  ///< A multiple of the typeface's own line height.
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    /// Take the largest whole size from `minSize` to `maxSize` at which the text fits the box; `minSize` when none
    /// does.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    TextBox box;
    /// A BCP 47 tag ("ja", "zh-Hant", "th") for line breaking, shaping and the form of Chinese characters. Empty: the
    /// text decides (kana read as Japanese, Hangul as Korean, other Chinese characters as simplified Chinese).
    std::string language;
};

/// One laid-out line.
struct TextLine {
    int start = 0;    ///< The index of its first character in the text.
    int length = 0;   ///< Characters up to the next line's start, trailing blanks and the line break included.
    float width = 0;  ///< Local units, trailing blanks left out.
    float left = 0;   ///< Where the line starts, after alignment.
    float top = 0;    ///< The y of the line's top.
    float baseline = 0;
};

/// One glyph at its place. `x` and `y` are the pen position on the baseline, offsets included, in local units.
struct PlacedGlyph {
    int face = 0;  ///< The face's number in the font library.
    std::uint32_t glyph = 0;
    int character = 0;  ///< The first character of the glyph's cluster.
    int line = 0;
    float x = 0;
    float y = 0;
};

/// A text laid out in its box.
struct TextLayout {
    float size = 0;                   ///< The size used; the chosen one under best fit.
    float lineHeight = 0;             ///< Local units from one baseline to the next.
    std::vector<TextLine> lines;      ///< Every line, also those that truncation leaves out.
    int visibleLines = 0;             ///< The lines that are drawn; all of them unless truncated.
    std::vector<PlacedGlyph> glyphs;  ///< The glyphs of the visible lines, in drawing order.
    float width = 0;                  ///< The widest line.
    float height = 0;                 ///< Of every line, from the first line's top to the last line's bottom.
    int characterCount = 0;
    int missingCharacters = 0;  ///< Characters that no face has; they show the face's box.
    bool fits = false;          ///< All the lines fit the box, in width and in height.

    int lineCount() const { return static_cast<int>(lines.size()); }
};

/// Lays texts out in boxes. Main thread only: it keeps ICU's break iterators between calls.
class Typesetter {
public:
    explicit Typesetter(std::shared_ptr<const FontLibrary> fonts);
    ~Typesetter();
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    const FontLibrary& fonts() const { return *fonts_; }
    const std::shared_ptr<const FontLibrary>& sharedFonts() const { return fonts_; }

    TextLayout layout(std::string_view text, const TextSettings& settings);
    /// The width of the widest line with no wrapping, at `settings.size`.
    float preferredWidth(std::string_view text, const TextSettings& settings);
    /// The height of every line, wrapped at the box's width unless wrapping is off, at `settings.size`.
    float preferredHeight(std::string_view text, const TextSettings& settings);

private:
    struct Shaped;
    struct Iterators;
    Shaped shapeText(std::string_view text, const TextSettings& settings);
    static TextLayout arrange(const Shaped& shaped, const TextSettings& settings, float size, bool placeGlyphs);

    std::shared_ptr<const FontLibrary> fonts_;
    std::unique_ptr<Iterators> iterators_;
};

}  // namespace lk::text

namespace lk {

template <>
struct EnumNames<text::TextAnchor> {
    static constexpr std::array<std::string_view, 9> names{"upperLeft",  "upperCenter",  "upperRight",
                                                           "middleLeft", "middleCenter", "middleRight",
                                                           "lowerLeft",  "lowerCenter",  "lowerRight"};
};
template <>
struct EnumNames<text::HorizontalOverflow> {
    static constexpr std::array<std::string_view, 2> names{"wrap", "overflow"};
};
template <>
struct EnumNames<text::VerticalOverflow> {
    static constexpr std::array<std::string_view, 2> names{"truncate", "overflow"};
};

}  // namespace lk
