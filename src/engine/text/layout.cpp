/*
 * Turns a UTF-8 string into positioned lines and glyphs in two stages. `shapeText` decodes the
 * text, picks a face and script for each character, shapes runs and records break opportunities,
 * all in ems and independent of the box. `arrange` then scales that result to one size, cuts
 * lines, checks the fit, aligns and, if asked, places the glyphs. Because `arrange` only reads the
 * `Shaped` value, best fit can try many sizes after a single shaping. The state kept between calls
 * is the font library and the cache of ICU break iterators.
 */
#include "engine/text/layout.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include "engine/text/unicode.hpp"

namespace lk::text {
namespace {

/// How far a line may pass the box and still fit, as a share of the text's size: widths add up in floats.
constexpr float kFitTolerance = 1e-4F;

/// One glyph as shaped, in ems so that faces of different units mix and any size is a multiplication.
struct EmGlyph {
    int face = 0;
    std::uint32_t glyph = 0;
    // Index into the whole text, not into the run, so `arrange` can compare it directly with line
    // starts.
    int character = 0;
    float advance = 0;
    float offsetX = 0;
    float offsetY = 0;
};

bool isHardBreak(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029; }

// Unicode counts line breaks as white space too, so they are taken out here; `arrange` tests for
// both where it trims a line's end.
bool isBlank(char32_t c) { return c == U'\t' || (!isHardBreak(c) && u_isUWhiteSpace(static_cast<UChar32>(c))); }

/// Characters that belong to the glyph before them: marks, joiners and variation selectors.
bool followsPrevious(char32_t c) {
    const auto type = u_charType(static_cast<UChar32>(c));
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK || c == 0x200C ||
           c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// Default-ignorable code points and control characters. A face that lacks one is not counted as
// missing a character, and one in mid-line stays with the face before it instead of splitting the
// run.
bool isInvisible(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || c < 0x20 ||
           (c >= 0x7F && c < 0xA0);
}

// A failed lookup gives the common script, which the callers treat as neutral, so such a character
// simply joins its neighbours.
UScriptCode scriptOf(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
    return U_SUCCESS(status) ? script : USCRIPT_COMMON;
}

bool isNeutralScript(UScriptCode script) {
    return script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN;
}

// The language tag decides first: "zh-Hant" and "zh_TW" give the traditional form, plain "zh" the
// simplified one. With any other tag, or none, the first kana or Hangul character found decides,
// so ideographs followed by one hiragana letter read as Japanese. Ideographs alone give simplified
// Chinese.
HanVariant hanVariantFor(const std::u32string& characters, std::string_view language) {
    const std::string lang(language.substr(0, language.find_first_of("-_")));
    if (lang == "ja") return HanVariant::Japanese;
    if (lang == "ko") return HanVariant::Korean;
    if (lang == "zh") {
        const bool traditional =
            language.find("Hant") != std::string_view::npos || language.find("TW") != std::string_view::npos ||
            language.find("HK") != std::string_view::npos || language.find("MO") != std::string_view::npos;
        return traditional ? HanVariant::TraditionalChinese : HanVariant::SimplifiedChinese;
    }
    for (const char32_t c : characters) {
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
            return HanVariant::Japanese;
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F))
            return HanVariant::Korean;
    }
    return HanVariant::SimplifiedChinese;
}

// Used for line breaking, and wider than the Korean ranges in `hanVariantFor`: it also covers the
// extended jamo blocks.
bool isHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

std::string localeFor(std::string_view language) {
    std::string locale(language);
    std::replace(locale.begin(), locale.end(), '-', '_');
    return locale;
}

}  // namespace

/// A text shaped once at 1 em; best fit and every query scale it.
struct Typesetter::Shaped {
    // The decoded text, one entry per code point. Every index in this struct and in the finished
    // layout counts these entries.
    std::u32string characters;
    std::vector<EmGlyph> glyphs;       ///< In drawing order, which is the text's order.
    std::vector<float> before;         ///< Ems of advance before each character; one entry more than characters.
    std::vector<char> mayBreakBefore;  ///< A line may start at this character.
    std::vector<char> clusterBefore;   ///< A character cluster (letter and its marks) starts at this character.
    float ascender = 0.8F;             ///< Ems, of the typeface's own face.
    float descender = -0.2F;
    float lineHeight = 1;
    int missing = 0;
};

/// ICU's break iterators by locale, kept since making one costs far more than using it.
struct Typesetter::Iterators {
    std::map<std::string, std::unique_ptr<icu::BreakIterator>> lines;
    std::map<std::string, std::unique_ptr<icu::BreakIterator>> clusters;

    // The returned iterator belongs to the cache and is shared by all later calls for the same
    // kind and locale, so a caller must give it its own text before walking it.
    icu::BreakIterator& get(bool line, const std::string& locale) {
        auto& table = line ? lines : clusters;
        auto& slot = table[locale];
        if (!slot) {
            UErrorCode status = U_ZERO_ERROR;
            const icu::Locale where(locale.c_str());
            slot.reset(line ? icu::BreakIterator::createLineInstance(where, status)
                            : icu::BreakIterator::createCharacterInstance(where, status));
            if (U_FAILURE(status) || !slot) {
                // The slot stays in the table but empty, so the next call for this locale tries
                // again and never gets a half-made iterator.
                slot.reset();
                throw std::runtime_error(std::string("ICU has no break rules: ") + u_errorName(status));
            }
        }
        return *slot;
    }
};

Typesetter::Typesetter(std::shared_ptr<const FontLibrary> fonts)
    : fonts_(std::move(fonts)), iterators_(std::make_unique<Iterators>()) {
    if (!fonts_) throw std::invalid_argument("a typesetter needs a font library");
}

// Defined here because `Iterators` is only declared in the header, and `unique_ptr` needs the
// complete type to delete it.
Typesetter::~Typesetter() = default;

Typesetter::Shaped Typesetter::shapeText(std::string_view text, const TextSettings& settings) {
    Shaped shaped;
    shaped.characters = decodeUtf8(text);
    const std::u32string& characters = shaped.characters;
    const int n = static_cast<int>(characters.size());
    const std::vector<int> chain =
        fonts_->chain(settings.typeface, settings.style, hanVariantFor(characters, settings.language));
    // The first face of the chain is the typeface's own. It alone sets the line metrics, so a
    // fallback character does not change the line height.
    const FontFace& own = fonts_->face(chain.front());
    shaped.ascender = own.ascender() / own.unitsPerEm();
    shaped.descender = own.descender() / own.unitsPerEm();
    shaped.lineHeight = own.lineHeight() / own.unitsPerEm();

    // Each character's face and script.
    std::vector<int> faceOf(static_cast<std::size_t>(n), -1);
    std::vector<UScriptCode> scriptAt(static_cast<std::size_t>(n), USCRIPT_COMMON);
    int previousFace = -1;
    UScriptCode previousScript = USCRIPT_COMMON;
    for (int i = 0; i < n; ++i) {
        const char32_t c = characters[static_cast<std::size_t>(i)];
        if (isHardBreak(c)) {
            // Forgetting the face makes each paragraph start again from the front of the chain.
            // The script is carried over the break.
            previousFace = -1;
            continue;
        }
        const UScriptCode script = scriptOf(c);
        const bool neutral = isNeutralScript(script);
        int face = -1;
        // A mark must be shaped in the same run as its letter, so it stays with the previous face
        // without a check. A space, digit or punctuation mark stays only if that face has it;
        // otherwise the chain is searched from its front.
        if (previousFace >= 0 &&
            (followsPrevious(c) || isInvisible(c) || (neutral && fonts_->face(previousFace).hasCharacter(c)))) {
            face = previousFace;
        } else {
            for (const int id : chain) {
                if (fonts_->face(id).hasCharacter(c)) {
                    face = id;
                    break;
                }
            }
            if (face < 0) {
                if (!isInvisible(c) && !isBlank(c)) ++shaped.missing;
                // With no face to draw it, the character still needs a run, so it joins the
                // current face, or the typeface's own at the start of a paragraph.
                face = previousFace >= 0 ? previousFace : chain.front();
            }
        }
        faceOf[static_cast<std::size_t>(i)] = previousFace = face;
        if (!neutral) previousScript = script;
        scriptAt[static_cast<std::size_t>(i)] = neutral ? previousScript : script;
    }
    // Neutral characters before the first letter take the script of that letter.
    UScriptCode nextScript = USCRIPT_COMMON;
    // Walks backwards so that each neutral character still without a script sees the next letter:
    // in "12 ab" the digits and the space become Latin and shape in one run with the letters. A
    // text without letters stays common.
    for (int i = n - 1; i >= 0; --i) {
        const UScriptCode own = scriptOf(characters[static_cast<std::size_t>(i)]);
        if (!isNeutralScript(own)) nextScript = own;
        if (scriptAt[static_cast<std::size_t>(i)] == USCRIPT_COMMON) scriptAt[static_cast<std::size_t>(i)] = nextScript;
    }

    // Controls other than line breaks shape as nothing, a tab as a space.
    std::u32string forShaping = characters;
    for (char32_t& c : forShaping) {
        if (c == U'\t') {
            c = U' ';
        } else if (!isHardBreak(c) && (c < 0x20 || (c >= 0x7F && c < 0xA0))) {
            c = 0x200B;
        }
    }

    std::vector<float> advance(static_cast<std::size_t>(n), 0.0F);
    for (int start = 0; start < n;) {
        const int face = faceOf[static_cast<std::size_t>(start)];
        if (face < 0) {
            ++start;
            continue;
        }
        const UScriptCode script = scriptAt[static_cast<std::size_t>(start)];
        // A run extends while both face and script stay the same; a line break ends it, since its
        // face is -1.
        int end = start + 1;
        while (end < n && faceOf[static_cast<std::size_t>(end)] == face &&
               scriptAt[static_cast<std::size_t>(end)] == script)
            ++end;
        const FontFace& fontFace = fonts_->face(face);
        const float em = 1.0F / fontFace.unitsPerEm();
        for (const ShapedGlyph& g :
             fontFace.shape(forShaping, start, end - start, uscript_getShortName(script), settings.language)) {
            shaped.glyphs.push_back({face, g.glyph, g.character, g.advance * em, g.offsetX * em, g.offsetY * em});
            // Several glyphs of one cluster add up on its first character, and the other
            // characters of the cluster keep 0. An advance of 600 in a face of 1000 units per em
            // adds 0.6, which is 12 units at size 20.
            advance[static_cast<std::size_t>(g.character)] += g.advance * em;
        }
        start = end;
    }
    // Running sums make the width of any range one subtraction. Advances of 0.5, 0.25 and 0.6 give
    // 0, 0.5, 0.75 and 1.35, so characters 1 and 2 together take 1.35 - 0.5 = 0.85 em.
    shaped.before.assign(static_cast<std::size_t>(n) + 1, 0.0F);
    for (int i = 0; i < n; ++i)
        shaped.before[static_cast<std::size_t>(i) + 1] =
            shaped.before[static_cast<std::size_t>(i)] + advance[static_cast<std::size_t>(i)];

    // Break opportunities, from ICU's UTF-16 offsets to character indices.
    shaped.mayBreakBefore.assign(static_cast<std::size_t>(n) + 1, 0);
    shaped.clusterBefore.assign(static_cast<std::size_t>(n) + 1, 0);
    if (n > 0) {
        const icu::UnicodeString units =
            icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(characters.data()), n);
        // A character above U+FFFF takes two UTF-16 units, and the second one keeps -1. For "a",
        // an emoji and "b" the table is 0, 1, -1, 2, 3, the last entry being the end of the text.
        std::vector<int> characterAt(static_cast<std::size_t>(units.length()) + 1, -1);
        for (int unit = 0, i = 0; i < n; ++i) {
            characterAt[static_cast<std::size_t>(unit)] = i;
            unit += U16_LENGTH(characters[static_cast<std::size_t>(i)]);
        }
        characterAt[static_cast<std::size_t>(units.length())] = n;
        const std::string locale = localeFor(settings.language);
        for (const bool line : {true, false}) {
            icu::BreakIterator& breaks = iterators_->get(line, locale);
            breaks.setText(units);
            auto& marks = line ? shaped.mayBreakBefore : shaped.clusterBefore;
            for (int32_t at = breaks.first(); at != icu::BreakIterator::DONE; at = breaks.next()) {
                const int character = characterAt[static_cast<std::size_t>(at)];
                if (character >= 0) marks[static_cast<std::size_t>(character)] = 1;
            }
        }
        // Korean is written with spaces between words and reads best broken only there, so a line never breaks
        // inside a Korean word unless the word alone is wider than the box.
        for (int i = 1; i < n; ++i) {
            if (isHangul(characters[static_cast<std::size_t>(i - 1)]) &&
                isHangul(characters[static_cast<std::size_t>(i)]))
                shaped.mayBreakBefore[static_cast<std::size_t>(i)] = 0;
        }
    }
    return shaped;
}

TextLayout Typesetter::arrange(const Shaped& shaped, const TextSettings& settings, float size, bool placeGlyphs) {
    const std::u32string& characters = shaped.characters;
    const int n = static_cast<int>(characters.size());
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    // Grows with the size, as the rounding error does: 0.005 units at size 50, and never less than
    // 0.0001.
    const float tolerance = kFitTolerance * std::max(size, 1.0F);
    const bool wrap = settings.horizontalOverflow == HorizontalOverflow::Wrap;
    const float maxWidth = settings.box.width;
    const auto width = [&](int from, int to) { return (shaped.before[at(to)] - shaped.before[at(from)]) * size; };
    // The end of what shows of [from, to): trailing blanks and line breaks take no room.
    const auto inkEnd = [&](int from, int to) {
        while (to > from && (isBlank(characters[at(to - 1)]) || isHardBreak(characters[at(to - 1)]))) --to;
        return to;
    };
    // Measures only up to the last visible character, so a space that hangs over the edge never
    // forces a wrap.
    const auto fitsWidth = [&](int from, int to) { return width(from, inkEnd(from, to)) <= maxWidth + tolerance; };

    // Line starts, paragraph by paragraph. A text that ends with a line break has an empty last line.
    std::vector<int> starts;
    // An empty text skips the loop and gets no lines at all, hence height 0.
    for (int paragraph = 0; n > 0;) {
        int end = paragraph;
        while (end < n && !isHardBreak(characters[at(end)])) ++end;
        int lineStart = paragraph;
        starts.push_back(lineStart);
        int lastFit = -1;
        // Takes the last break that fits. With letters and spaces 5 units wide and a box of 12,
        // "aa bb" fits up to the cut at 3 (10 units without the space) but not up to 5 (25 units),
        // so the second line starts at 3. Without wrapping the loop is skipped and each paragraph
        // is one line.
        for (int cut = paragraph + 1; wrap && cut <= end;) {
            // The paragraph's end is tested even without a break mark, or an overlong last word
            // would go unnoticed.
            if (cut < end && !shaped.mayBreakBefore[at(cut)]) {
                ++cut;
                continue;
            }
            if (fitsWidth(lineStart, cut)) {
                lastFit = cut++;
                continue;
            }
            if (lastFit > lineStart) {
                lineStart = lastFit;
            } else {
                // One word is wider than the box: it breaks between character clusters, at least one to a line.
                int piece = lineStart + 1;
                while (piece < end && !shaped.clusterBefore[at(piece)]) ++piece;
                // What is left is a single cluster. It cannot be divided, so it stays on its line
                // although it is too wide.
                if (piece >= end) break;
                // Adds clusters while they fit. Five letters of 5 units in a box of 12 split into
                // lines of 2, 2 and 1.
                for (int more = piece + 1; more < cut; ++more) {
                    if (!shaped.clusterBefore[at(more)]) continue;
                    if (!fitsWidth(lineStart, more)) break;
                    piece = more;
                }
                lineStart = piece;
            }
            // Each new start lies beyond the last one, so the loop ends; the search for a fitting
            // break begins afresh from it.
            starts.push_back(lineStart);
            lastFit = -1;
            cut = lineStart + 1;
        }
        if (end == n) break;
        // CR followed by LF is one line break. In the opposite order they are two, with an empty
        // line between them.
        const bool pair = characters[at(end)] == U'\r' && end + 1 < n && characters[at(end + 1)] == U'\n';
        paragraph = end + (pair ? 2 : 1);
    }

    TextLayout layout;
    layout.size = size;
    layout.characterCount = n;
    layout.missingCharacters = shaped.missing;
    const float step = shaped.lineHeight * size * settings.lineSpacing;
    layout.lineHeight = step;
    layout.lines.reserve(starts.size());
    layout.fits = true;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        TextLine line;
        line.start = starts[k];
        line.length = (k + 1 < starts.size() ? starts[k + 1] : n) - line.start;
        line.width = width(line.start, inkEnd(line.start, line.start + line.length));
        layout.width = std::max(layout.width, line.width);
        if (line.width > maxWidth + tolerance) layout.fits = false;
        layout.lines.push_back(line);
    }
    const int count = layout.lineCount();
    layout.height = step * static_cast<float>(count);
    // Compares the height of all lines, even under truncation, so best fit shrinks the text before
    // any line is dropped.
    if (layout.height > settings.box.height + tolerance) layout.fits = false;
    layout.visibleLines = count;
    // Only whole lines are drawn: a step of 20 in a height of 50 leaves 2. A step of 0 would
    // divide by zero, so then all lines stay visible.
    if (settings.verticalOverflow == VerticalOverflow::Truncate && step > 0)
        layout.visibleLines = std::min(count, static_cast<int>(std::floor((settings.box.height + tolerance) / step)));

    // Alignment. The block that is drawn is what aligns vertically.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    const float block = step * static_cast<float>(layout.visibleLines);
    const TextBox& box = settings.box;
    const float top = row == 0   ? box.bottom + box.height
                      : row == 1 ? box.bottom + (box.height + block) / 2
                                 : box.bottom + block;
    const float glyphBox = (shaped.ascender - shaped.descender) * size;
    for (int k = 0; k < count; ++k) {
        TextLine& line = layout.lines[at(k)];
        line.left = column == 0   ? box.left
                    : column == 1 ? box.left + (box.width - line.width) / 2
                                  : box.left + box.width - line.width;
        line.top = top - step * static_cast<float>(k);
        // Half of the space left over from ascender to descender goes above the glyphs. At size 16
        // with ascender 0.8, descender -0.2 and a step of 24, 4 units remain above, so the
        // baseline is 4 + 12.8 = 16.8 below the line's top.
        line.baseline = line.top - (step - glyphBox) / 2 - shaped.ascender * size;
    }
    if (!placeGlyphs) return layout;

    // Runs on from line to line, which works because both glyphs and lines follow the order of the
    // text.
    std::size_t g = 0;
    for (int k = 0; k < layout.visibleLines; ++k) {
        const TextLine& line = layout.lines[at(k)];
        const int end = line.start + line.length;
        const int ink = inkEnd(line.start, end);
        while (g < shaped.glyphs.size() && shaped.glyphs[g].character < line.start) ++g;
        float pen = line.left;
        for (; g < shaped.glyphs.size() && shaped.glyphs[g].character < end; ++g) {
            const EmGlyph& glyph = shaped.glyphs[g];
            // Trailing blanks are skipped without moving the pen, in keeping with the line width
            // used for alignment.
            if (glyph.character >= ink) continue;
            layout.glyphs.push_back({glyph.face, glyph.glyph, glyph.character, k, pen + glyph.offsetX * size,
                                     line.baseline + glyph.offsetY * size});
            pen += glyph.advance * size;
        }
    }
    return layout;
}

TextLayout Typesetter::layout(std::string_view text, const TextSettings& settings) {
    const Shaped shaped = shapeText(text, settings);
    if (!settings.bestFit) return arrange(shaped, settings, settings.size, true);
    // The largest whole size that fits; a text that fits at a size fits at every smaller one, so halving finds it.
    int low = settings.minSize;
    // A maximum below the minimum counts as the minimum, so at least one size is tried.
    int high = std::max(settings.maxSize, settings.minSize);
    int best = settings.minSize;
    while (low <= high) {
        // The default range of 10 to 40 holds 31 sizes and needs at most five trials: first 25,
        // then 33 if that fits or 17 if not. If none fits, `best` is still the minimum.
        const int middle = low + (high - low) / 2;
        if (arrange(shaped, settings, static_cast<float>(middle), false).fits) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return arrange(shaped, settings, static_cast<float>(best), true);
}

float Typesetter::preferredWidth(std::string_view text, const TextSettings& settings) {
    TextSettings unwrapped = settings;
    // Hard line breaks still divide the text, so this gives the widest paragraph. Best fit plays
    // no part here or in `preferredHeight`.
    unwrapped.horizontalOverflow = HorizontalOverflow::Overflow;
    return arrange(shapeText(text, unwrapped), unwrapped, settings.size, false).width;
}

float Typesetter::preferredHeight(std::string_view text, const TextSettings& settings) {
    // The height includes lines that truncation would hide, so it tells how tall the box would
    // have to be.
    return arrange(shapeText(text, settings), settings, settings.size, false).height;
}

}  // namespace lk::text
