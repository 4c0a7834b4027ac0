/*
 * Finds the font files, opens every face of a fixed family table and offers shaping, rendering and
 * fallback order on top of them. FreeType supplies metrics, character lookup and bitmaps, while
 * HarfBuzz shapes from its own view of the same file. The library constructor loads and checks
 * everything up front, so a missing or damaged file fails there and not while text is drawn. A
 * face's id is its position in the loading order, which follows the family table. Typeface names
 * are checked against the same table, also when they are read from content.
 */
#include "engine/text/font.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <system_error>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>
#include <hb.h>

namespace lk::text {
namespace {

/// The files of one family.
struct FamilyFiles {
    std::string_view name;
    std::string_view regular;
    std::string_view bold;
    std::string_view faceInside;  ///< For a collection, the family name of the face to take from it.
};

constexpr std::string_view kCjkRegular = "NotoSansCJK-Regular.ttc";
constexpr std::string_view kCjkBold = "NotoSansCJK-Bold.ttc";

// The order fixes the face ids: the family at position i gets 2i for its normal face and 2i + 1
// for its bold one, so bold "Noto Sans" is 3. Inserting a family shifts the ids of all that
// follow.
constexpr FamilyFiles kFamilies[] = {
    {"Quicksand", "Quicksand-Regular.ttf", "Quicksand-Bold.ttf", {}},
    {"Noto Sans", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf", {}},
    {"Noto Sans Arabic", "NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", {}},
    {"Noto Sans Thai", "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", {}},
    {"Noto Sans CJK JP", kCjkRegular, kCjkBold, "Noto Sans CJK JP"},
    {"Noto Sans CJK KR", kCjkRegular, kCjkBold, "Noto Sans CJK KR"},
    {"Noto Sans CJK SC", kCjkRegular, kCjkBold, "Noto Sans CJK SC"},
    {"Noto Sans CJK TC", kCjkRegular, kCjkBold, "Noto Sans CJK TC"},
};

/// Tried after a typeface's own face, in this order; the CJK face comes last and follows the Han variant.
constexpr std::string_view kFallbacks[] = {"Noto Sans", "Noto Sans Arabic", "Noto Sans Thai"};

// Simplified Chinese shares the final return with any value outside the enumeration, so a family
// always comes back.
std::string_view cjkFamily(HanVariant han) {
    switch (han) {
        case HanVariant::Japanese:
            return "Noto Sans CJK JP";
        case HanVariant::Korean:
            return "Noto Sans CJK KR";
        case HanVariant::TraditionalChinese:
            return "Noto Sans CJK TC";
        case HanVariant::SimplifiedChinese:
            break;
    }
    return "Noto Sans CJK SC";
}

std::string freetypeMessage(FT_Error error) {
    // FreeType returns null here when it was built without its error texts; the number is then all
    // there is to report.
    const char* text = FT_Error_String(error);
    return text != nullptr ? std::string(text) : "FreeType error " + std::to_string(error);
}

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct BlobCloser {
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct HbFaceCloser {
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct HbFontCloser {
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};
struct BufferCloser {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

using FaceHandle = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

/// Every regular file under the folders by file name; the first folder that has a name wins.
std::map<std::string, std::filesystem::path, std::less<>> indexFolders(
    const std::vector<std::filesystem::path>& folders) {
    std::map<std::string, std::filesystem::path, std::less<>> index;
    for (const auto& folder : folders) {
        // With an error code instead of exceptions, a folder that is missing or cannot be examined
        // is skipped, and a walk that breaks off keeps the files found so far.
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) continue;
        std::vector<std::filesystem::path> found;
        const auto options = std::filesystem::directory_options::skip_permission_denied;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, options, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error)) found.push_back(it->path());
        }
        // The walk's order depends on the file system; sorting keeps the choice the same on every machine.
        std::sort(found.begin(), found.end());
        // emplace never overwrites, so the first path for a name stays: within one folder
        // "a/X.ttf" beats "b/X.ttf", and any match in an earlier folder beats both.
        for (const auto& path : found) index.emplace(path.filename().string(), path);
    }
    return index;
}

std::string folderList(const std::vector<std::filesystem::path>& folders) {
    std::string list;
    for (const auto& folder : folders) list += (list.empty() ? "" : ", ") + folder.string();
    return list.empty() ? std::string("no folders") : list;
}

}  // namespace

// ---- folders

std::vector<std::filesystem::path> defaultFontFolders() {
    // The order is one of precedence, since the first folder holding a file name wins: the user's
    // folders come before the system's. A variable that is set but empty counts as unset.
    std::vector<std::filesystem::path> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome != nullptr && *dataHome != '\0') {
        folders.emplace_back(std::filesystem::path(dataHome) / "fonts");
    } else if (home != nullptr && *home != '\0') {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    }
    if (home != nullptr && *home != '\0') folders.emplace_back(std::filesystem::path(home) / ".fonts");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string_view dirs = dataDirs != nullptr && *dataDirs != '\0' ? dataDirs : "/usr/local/share:/usr/share";
    // Empty entries are dropped: "/a::/b" yields /a/fonts and /b/fonts.
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        if (!dir.empty()) folders.emplace_back(std::filesystem::path(dir) / "fonts");
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    return folders;
}

std::filesystem::path FontLibrary::findFile(std::string_view fileName,
                                            const std::vector<std::filesystem::path>& folders) {
    // Walks all the folders again on each call, whereas the library constructor builds its index
    // once for all its files.
    const auto index = indexFolders(folders);
    const auto it = index.find(fileName);
    if (it == index.end())
        throw FontError(std::filesystem::path(fileName), "font file not found in " + folderList(folders));
    return it->second;
}

// ---- typefaces

Typeface::Typeface(std::string_view name) : name_(name) {
    // Rejecting unknown names here matters later: faceOf() throws a logic_error for a family that
    // has no face.
    if (!isKnown(name))
        throw std::invalid_argument("no font family \"" + std::string(name) + "\"; " + nearestName(name, knownNames()));
}

const std::vector<std::string>& Typeface::knownNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& family : kFamilies) list.emplace_back(family.name);
        return list;
    }();
    return names;
}

bool Typeface::isKnown(std::string_view name) {
    const auto& names = knownNames();
    // The match is exact, including case and spaces: "noto sans" is unknown.
    return std::find(names.begin(), names.end(), name) != names.end();
}

namespace {

/// Content writes a typeface as its family name; an unknown family fails the load with the nearest one.
class TypefaceValueType final : public ValueType {
public:
    std::string name() const override { return "font"; }
    void read(void* field, const ContentValue& value, LoadContext& context) const override {
        const std::string* text = value.asText();
        // The next line dereferences `text`, so this relies on fail() not returning.
        if (text == nullptr) context.fail(value.line, "a font is written as its family name");
        if (!fromText(field, *text))
            context.fail(value.line, "no font family \"" + *text + "\"; " + nearestName(*text, Typeface::knownNames()));
    }
    std::string toText(const void* field) const override { return static_cast<const Typeface*>(field)->name(); }
    // An unknown name returns false and leaves the field as it was.
    bool fromText(void* field, std::string_view text) const override {
        if (!Typeface::isKnown(text)) return false;
        *static_cast<Typeface*>(field) = Typeface(text);
        return true;
    }
    void copy(void* target, const void* source, const CloneMap&) const override {
        *static_cast<Typeface*>(target) = *static_cast<const Typeface*>(source);
    }
    Value toValue(const void* field) const override { return static_cast<const Typeface*>(field)->name(); }
    bool assign(void* field, const Value& value) const override {
        // The kind is tested first, so asText() is asked only of a text value.
        return value.kind() == ValueKind::Text && fromText(field, value.asText());
    }
};

}  // namespace

const ValueType& describeValueType(TypeTag<Typeface>) {
    // One instance, made at first use, serves every caller, so the returned reference stays good
    // while the program runs.
    static const TypefaceValueType type;
    return type;
}

// ---- faces

struct FontFace::Native {
    FaceHandle face;
    // Made from the file's blob and not from `face`, so the size that render() sets on the
    // FreeType face does not disturb shaping.
    std::unique_ptr<hb_font_t, HbFontCloser> font;
};

FontFace::FontFace(std::unique_ptr<Native> native, std::filesystem::path file, std::string family, FontStyle style)
    : native_(std::move(native)), file_(std::move(file)), family_(std::move(family)), style_(style) {
    const FT_Face face = native_->face.get();
    // These metrics are in font units, the same scale as the advances from shape(). Dividing by
    // unitsPerEm_ and multiplying by a text size converts both. FreeType's descender is normally
    // negative, as it lies below the baseline.
    unitsPerEm_ = static_cast<float>(face->units_per_EM);
    ascender_ = static_cast<float>(face->ascender);
    descender_ = static_cast<float>(face->descender);
    lineHeight_ = static_cast<float>(face->height);
}

// Defined here because destroying `native_` needs the complete Native type, which only this source
// file has.
FontFace::~FontFace() = default;

// Index 0 is the "missing glyph" of a font, so it means that the character is not covered.
bool FontFace::hasCharacter(char32_t c) const { return FT_Get_Char_Index(native_->face.get(), c) != 0; }

// Shapes `length` characters from `start`, but hands HarfBuzz the whole text so that it can see
// the context on both sides of the run. Clusters therefore count from the beginning of the text,
// not of the run: with `start` 5, the first character has cluster 5.
std::vector<ShapedGlyph> FontFace::shape(std::u32string_view text, int start, int length, std::string_view script,
                                         std::string_view language) const {
    const std::unique_ptr<hb_buffer_t, BufferCloser> buffer(hb_buffer_create());
    // Keeps a base letter and its marks in separate clusters where HarfBuzz would merge them by
    // default, so a glyph can be traced to its own character.
    hb_buffer_set_cluster_level(buffer.get(), HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(start), length);
    // Always left to right: right-to-left text arrives already in visual order.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer.get(), hb_script_from_string(script.data(), static_cast<int>(script.size())));
    if (!language.empty())
        hb_buffer_set_language(buffer.get(),
                               hb_language_from_string(language.data(), static_cast<int>(language.size())));
    // Fills in only what is still unset, so the direction and a valid script from above survive.
    // Without a language it takes the process's default one.
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(native_->font.get(), buffer.get(), nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer.get(), &count);
    std::vector<ShapedGlyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph index of this font and no longer a character.
        // Positions are in font units, because the HarfBuzz font keeps its default scale.
        glyphs[i] = {info[i].codepoint, static_cast<int>(info[i].cluster), static_cast<float>(position[i].x_advance),
                     static_cast<float>(position[i].x_offset), static_cast<float>(position[i].y_offset)};
    }
    return glyphs;
}

// Returns an empty bitmap when any FreeType step fails, which callers cannot tell from a glyph
// without ink. Though const, it changes the size and the glyph slot of the shared FreeType face,
// so two calls on one face must not overlap.
GlyphBitmap FontFace::render(std::uint32_t glyph, int pixels) const {
    const FT_Face face = native_->face.get();
    GlyphBitmap bitmap;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) return bitmap;
    // Without hinting the outline scales evenly and fits the unhinted advances from shape();
    // embedded bitmaps are skipped so that the outline is what gets rendered.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return bitmap;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return bitmap;
    const FT_Bitmap& source = face->glyph->bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    for (int row = 0; row < bitmap.height; ++row) {
        // The pitch is the distance between rows and may exceed the width, so rows are copied one
        // by one into a tightly packed array. A negative pitch means that the bottom row is stored
        // first: with 3 rows and pitch -8, the top row starts at byte 16.
        const unsigned char* line =
            source.pitch >= 0 ? source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch
                              : source.buffer + static_cast<std::ptrdiff_t>(bitmap.height - 1 - row) * -source.pitch;
        std::copy(line, line + bitmap.width, bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width);
    }
    return bitmap;
}

// ---- the library

struct FontLibrary::Shared {
    // Every face must be closed before this handle is, since closing the library also destroys the
    // faces still open in it.
    std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser> freetype;
    std::map<std::filesystem::path, std::unique_ptr<hb_blob_t, BlobCloser>> blobs;  ///< One per file, shared by faces.
};

FontLibrary::FontLibrary(std::vector<std::filesystem::path> folders) : shared_(std::make_unique<Shared>()) {
    FT_Library freetype = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&freetype); error != 0)
        throw std::runtime_error("FreeType cannot start: " + freetypeMessage(error));
    shared_->freetype.reset(freetype);

    const auto index = indexFolders(folders);
    const auto locate = [&](std::string_view fileName) {
        const auto it = index.find(fileName);
        if (it == index.end())
            throw FontError(std::filesystem::path(fileName), "font file not found in " + folderList(folders));
        return it->second;
    };

    for (const auto& family : kFamilies) {
        for (const FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
            const std::filesystem::path file = locate(style == FontStyle::Bold ? family.bold : family.regular);
            // The lookup adds an empty entry for a new file, which the next lines fill. The four
            // CJK families name the same two collections, so each of those is loaded once and
            // shared.
            auto& blob = shared_->blobs[file];
            if (!blob) {
                blob.reset(hb_blob_create_from_file_or_fail(file.c_str()));
                if (!blob || hb_blob_get_length(blob.get()) == 0) throw FontError(file, "cannot be read");
            }
            // A collection holds several faces; the one wanted is found by its family name.
            FaceHandle face;
            FT_Long faceIndex = 0;
            // The number of faces is known only once one is open, so the count starts at 1 and is
            // corrected inside. If the wanted face is the third of five, the loop stops with
            // faceIndex 2. A file without a wanted name stops at 0. An empty `face` afterwards
            // means that nothing matched.
            for (FT_Long count = 1; faceIndex < count; ++faceIndex) {
                FT_Face opened = nullptr;
                if (const FT_Error error = FT_New_Face(shared_->freetype.get(), file.c_str(), faceIndex, &opened);
                    error != 0)
                    throw FontError(file, "is damaged or not a font (" + freetypeMessage(error) + ")");
                face.reset(opened);
                count = opened->num_faces;
                if (family.faceInside.empty() ||
                    (opened->family_name != nullptr && family.faceInside == opened->family_name))
                    break;
                face.reset();
            }
            if (!face) throw FontError(file, "holds no face of the family \"" + std::string(family.faceInside) + "\"");
            // A single glyph would be just the "missing" one, and hasCharacter() needs a character
            // map to look anything up.
            if (face->units_per_EM == 0 || face->num_glyphs <= 1 || face->charmap == nullptr)
                throw FontError(file, "is damaged: it has no scalable glyphs or no character map");

            // Both libraries must look at the same face of a collection, hence the index at which
            // the loop stopped.
            const std::unique_ptr<hb_face_t, HbFaceCloser> hbFace(
                hb_face_create(blob.get(), static_cast<unsigned>(faceIndex)));
            if (hb_face_get_glyph_count(hbFace.get()) == 0)
                throw FontError(file, "is damaged: shaping finds no glyphs");
            // A cut-off file may still open: FreeType quietly drops the tables that lie past its end, while the
            // directory that HarfBuzz reads still lists them. Each table must be there, and whole.
            FT_ULong tag = 0;
            FT_ULong length = 0;
            unsigned kept = 0;
            // Walks the tables that FreeType kept until it reports no more, and asks HarfBuzz for
            // each by tag. HarfBuzz returns less than the listed length when the data runs past
            // the end of the file.
            for (; FT_Sfnt_Table_Info(face.get(), kept, &tag, &length) == 0; ++kept) {
                const std::unique_ptr<hb_blob_t, BlobCloser> inside(
                    hb_face_reference_table(hbFace.get(), static_cast<hb_tag_t>(tag)));
                if (hb_blob_get_length(inside.get()) < length)
                    throw FontError(file, "is damaged: it is cut off inside its tables");
            }
            // Called without an output array, this returns how many tables the directory lists. If
            // it lists 18 and FreeType kept 15, three were dropped and the file is refused.
            if (kept < hb_face_get_table_tags(hbFace.get(), 0, nullptr, nullptr))
                throw FontError(file, "is damaged: it is cut off before the end of its tables");
            auto native = std::make_unique<FontFace::Native>();
            native->face = std::move(face);
            // The font takes its own reference to the HarfBuzz face, which in turn holds the blob,
            // so `hbFace` may go at the end of this pass.
            native->font.reset(hb_font_create(hbFace.get()));
            // Appending in loop order is what gives each face its id.
            faces_.push_back(
                std::unique_ptr<FontFace>(new FontFace(std::move(native), file, std::string(family.name), style)));
        }
    }
}

FontLibrary::~FontLibrary() {
    // Faces go before the FreeType library that made them.
    faces_.clear();
}

// Returns the position in `faces_`, which is the id that chain() hands out.
int FontLibrary::faceOf(std::string_view family, FontStyle style) const {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i]->family() == family && faces_[i]->style() == style) return static_cast<int>(i);
    }
    throw std::logic_error("no face for the family " + std::string(family));
}

// Lists face ids in the order to try them, without repeats. Bold "Noto Sans" with the Japanese
// variant gives 3, 5, 7, 9: its own face is not added again as a fallback. Quicksand in normal
// style with the Korean variant gives 0, 2, 4, 6, 10.
std::vector<int> FontLibrary::chain(const Typeface& typeface, FontStyle style, HanVariant han) const {
    std::vector<int> order{faceOf(typeface.name(), style)};
    const auto add = [&](std::string_view family) {
        const int id = faceOf(family, style);
        if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    };
    for (const std::string_view family : kFallbacks) add(family);
    // A CJK typeface keeps its own face first even if the Han variant differs, and the variant's
    // face then follows at the end.
    add(cjkFamily(han));
    return order;
}

}  // namespace lk::text
