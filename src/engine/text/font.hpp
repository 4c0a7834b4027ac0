#pragma once

// The fonts that texts are drawn in. The game's face is Quicksand; characters that it lacks fall back, one by one, to
// Noto Sans (Latin, Greek, Cyrillic), Noto Sans Arabic, Noto Sans Thai and Noto Sans CJK (Chinese, Japanese, Korean).
// Font files are looked for by name in a list of folders, so a font installed elsewhere is still found, and a font
// that is missing or damaged is an error naming its file.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/schema.hpp"

namespace lk::text {

/// A font file that is missing, unreadable or damaged. The message names the file.
class FontError : public std::runtime_error {
public:
    FontError(std::filesystem::path file, const std::string& message)
        : std::runtime_error(file.string() + ": " + message), file_(std::move(file)) {}
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

/// The folders searched for font files, in order: the user's font folders, then "fonts" under each of the system's
/// data folders ($XDG_DATA_DIRS, by default /usr/local/share and /usr/share). Each is searched with its subfolders.
std::vector<std::filesystem::path> defaultFontFolders();

/// Normal or bold; the game uses no italics.
enum class FontStyle { Normal, Bold };

/// Which regional form Chinese characters take; they differ between Chinese, Japanese and Korean.
enum class HanVariant { Japanese, Korean, SimplifiedChinese, TraditionalChinese };

/// A font family by name, as content writes it ("Quicksand", "Noto Sans Thai", "Noto Sans CJK KR"). Content may name
/// only the families that `knownNames` lists; loading refuses any other, naming the nearest.
class Typeface {
public:
    Typeface() = default;
    /// Throws `std::invalid_argument` for a family that is not known.
    explicit Typeface(std::string_view name);

    const std::string& name() const { return name_; }
    bool operator==(const Typeface&) const = default;

    /// Every family that texts may use.
    static const std::vector<std::string>& knownNames();
    static bool isKnown(std::string_view name);

private:
    std::string name_ = "Quicksand";
};

const ValueType& describeValueType(TypeTag<Typeface>);

/// One glyph as shaping placed it, in font units (see `FontFace::unitsPerEm`).
struct ShapedGlyph {
    std::uint32_t glyph = 0;  ///< The glyph's number in its face; 0 is the face's box for a missing character.
    int character = 0;        ///< The character that the glyph's cluster starts at, as an index into the whole text.
    float advance = 0;        ///< Font units to the right.
    float offsetX = 0;        ///< Font units, from the pen position.
    float offsetY = 0;        ///< Font units, up.
};

/// The coverage bitmap of one glyph at a pixel size. Rows run from the top.
struct GlyphBitmap {
    int width = 0;  ///< Pixels.
    int height = 0;
    int left = 0;                        ///< Pixels from the pen position to the bitmap's left edge.
    int top = 0;                         ///< Pixels from the baseline up to the bitmap's top row.
    std::vector<std::uint8_t> coverage;  ///< width × height bytes, 0 to 255.
};

/// One face of a font file, open for shaping, metrics and glyph bitmaps. Made only by `FontLibrary`.
class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::filesystem::path& file() const { return file_; }
    const std::string& family() const { return family_; }
    FontStyle style() const { return style_; }
    float unitsPerEm() const { return unitsPerEm_; }
    float ascender() const { return ascender_; }      ///< Font units above the baseline.
    float descender() const { return descender_; }    ///< Font units below the baseline, as a negative number.
    float lineHeight() const { return lineHeight_; }  ///< Font units from one baseline to the next.

    bool hasCharacter(char32_t c) const;
    /// Shapes `length` characters of `text` from `start`, left to right whatever the script; the characters around
    /// them are context. `script` is an ISO 15924 code such as "Thai"; `language` a BCP 47 tag or empty.
    std::vector<ShapedGlyph> shape(std::u32string_view text, int start, int length, std::string_view script,
                                   std::string_view language) const;
    /// Renders one glyph at `pixels` per em, unhinted so that it lines up with the layout at any size.
    GlyphBitmap render(std::uint32_t glyph, int pixels) const;

private:
    friend class FontLibrary;
    struct Native;
    FontFace(std::unique_ptr<Native> native, std::filesystem::path file, std::string family, FontStyle style);

    std::unique_ptr<Native> native_;
    std::filesystem::path file_;
    std::string family_;
    FontStyle style_;
    float unitsPerEm_ = 1000;
    float ascender_ = 800;
    float descender_ = -200;
    float lineHeight_ = 1000;
};

/// The faces of every known family, opened from the font folders, and the order in which a text tries them.
/// Main thread only.
class FontLibrary {
public:
    /// Opens every face. Throws `FontError` naming the first file that is missing from all folders or damaged.
    explicit FontLibrary(std::vector<std::filesystem::path> folders = defaultFontFolders());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    int faceCount() const { return static_cast<int>(faces_.size()); }
    const FontFace& face(int id) const { return *faces_.at(static_cast<std::size_t>(id)); }
    /// The faces that a text in `typeface` tries, by number, in order: its own face, then the fallbacks.
    std::vector<int> chain(const Typeface& typeface, FontStyle style, HanVariant han) const;

    /// The file of that name in the first folder (or its subfolders) that holds one; throws `FontError` when none does.
    static std::filesystem::path findFile(std::string_view fileName, const std::vector<std::filesystem::path>& folders);

private:
    struct Shared;
    int faceOf(std::string_view family, FontStyle style) const;

    std::unique_ptr<Shared> shared_;
    std::vector<std::unique_ptr<FontFace>> faces_;
};

}  // namespace lk::text

namespace lk {

template <>
struct EnumNames<text::FontStyle> {
    static constexpr std::array<std::string_view, 2> names{"normal", "bold"};
};

}  // namespace lk
