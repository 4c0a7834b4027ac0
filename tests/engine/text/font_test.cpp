/*
 * Checks how font files are found and reported when missing or damaged, how content names a
 * typeface, and how a glyph atlas turns laid-out text into quads. The file tests put whole, cut or
 * absent fonts into temporary folders and pass these to the library, mostly ahead of the default
 * folders, so that the search order decides which file is opened. The content test loads a
 * component declared here through the engine's library. The atlas tests share one text service for
 * layout but build an atlas of their own, so that page and glyph counts start from nothing.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "engine/base/errors.hpp"
#include "engine/loader/library.hpp"
#include "engine/text/text_service.hpp"
#include "support/engine_test.hpp"

namespace lk::text {

/// A component with the text settings that content writes, for loading tests.
class FontProbe final : public Component {
public:
    Typeface typeface;
    // This default and the next differ from what the loading test expects, so a field that loading
    // skipped would be noticed.
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;

    // The strings are the names under which content sets the fields, so renaming one breaks the
    // documents that use it.
    static void describe(Schema<FontProbe>& schema) {
        schema.field("typeface", &FontProbe::typeface)
            .field("style", &FontProbe::style)
            .field("alignment", &FontProbe::alignment);
    }
};

LK_COMPONENT(FontProbe);

namespace {

using ::testing::HasSubstr;

/// A folder of its own under the test's temporary folder, removed afterwards.
class FontFolder {
public:
    // Clears what an interrupted run may have left under the same name. Two live objects must not
    // share a name, since each would delete the other's files; a loop may reuse one, because the
    // earlier object is gone by then.
    explicit FontFolder(const std::string& name)
        : path_(std::filesystem::path(::testing::TempDir()) / ("latchkey-fonts-" + name)) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~FontFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. Binary mode keeps the font's bytes unchanged.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

std::string firstBytes(const std::filesystem::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    // A file shorter than `count` yields just the bytes it has, without zeros at the end.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

TEST(FontFiles, AMissingFontIsAnErrorThatNamesTheFile) {
    const FontFolder empty("empty");
    try {
        // The default folders are left out on purpose, as they would supply the fonts. Every font
        // is missing, but the error names one, so the expected name depends on which file the
        // library asks for first.
        FontLibrary fonts({empty.path()});
        FAIL() << "fonts opened from an empty folder";
    } catch (const FontError& e) {
        EXPECT_EQ(e.file(), "Quicksand-Regular.ttf");
        EXPECT_THAT(e.what(), HasSubstr("not found in " + empty.path().string()));
    }
}

TEST(FontFiles, ADamagedFontIsAnErrorThatNamesTheFile) {
    const std::filesystem::path real = FontLibrary::findFile("NotoSansThai-Regular.ttf", defaultFontFolders());
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a font at all", "this is not a font"},
        {"empty", ""},
        {"cut off in its header", firstBytes(real, 64)},
        {"cut off in its glyphs", firstBytes(real, std::filesystem::file_size(real) / 2)},
    };
    for (const Case& c : cases) {
        const FontFolder folder("damaged");
        const std::filesystem::path bad = folder.write("NotoSansThai-Regular.ttf", c.bytes);
        // The bad file bears a real font's name and its folder comes first, so it is the one
        // chosen, while the other fonts come from the default folders. The error must appear even
        // though a later folder holds a whole copy.
        std::vector<std::filesystem::path> folders{folder.path()};
        for (const auto& f : defaultFontFolders()) folders.push_back(f);
        try {
            FontLibrary fonts(folders);
            // Unlike FAIL, this does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": the damaged font opened";
        } catch (const FontError& e) {
            EXPECT_EQ(e.file(), bad) << c.what;
            EXPECT_THAT(e.what(), HasSubstr(bad.string())) << c.what;
        }
    }
}

TEST(FontFiles, AreFoundInAnyFolderOfTheSearchList) {
    // A folder earlier in the list wins, and subfolders are searched.
    const FontFolder folder("found");
    std::filesystem::create_directories(folder.path() / "deep/er");
    const std::filesystem::path real = FontLibrary::findFile("Quicksand-Bold.ttf", defaultFontFolders());
    std::filesystem::copy_file(real, folder.path() / "deep/er/Quicksand-Bold.ttf");
    // The first folder does not exist, and the search has to pass over it instead of failing.
    std::vector<std::filesystem::path> folders{folder.path() / "missing", folder.path()};
    for (const auto& f : defaultFontFolders()) folders.push_back(f);
    EXPECT_EQ(FontLibrary::findFile("Quicksand-Bold.ttf", folders), folder.path() / "deep/er/Quicksand-Bold.ttf");
    const FontLibrary fonts(folders);
    // Opens the fonts through the library as well, to show that it follows the same search as
    // findFile. The first entry of the chain is the face of the family asked for.
    const FontFace& bold = fonts.face(fonts.chain(Typeface("Quicksand"), FontStyle::Bold, HanVariant::Korean)[0]);
    EXPECT_EQ(bold.file(), folder.path() / "deep/er/Quicksand-Bold.ttf");
}

class Typefaces : public testing::EngineTest {};

TEST_F(Typefaces, AreWrittenInContentByFamilyName) {
    const auto document = engine().library().load("text/typefaces");
    const FontProbe& probe = *document->root().get<FontProbe>();
    EXPECT_EQ(probe.typeface.name(), "Noto Sans Thai");
    EXPECT_EQ(probe.style, FontStyle::Bold);
    EXPECT_EQ(probe.alignment, TextAnchor::MiddleCenter);
    try {
        engine().library().load("text/misspelt-typeface");
        FAIL() << "a misspelt font family loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_THAT(e.what(), HasSubstr("did you mean \"Quicksand\""));
    }
    // The same mistake made in code has no document to point to, so it is reported as
    // std::invalid_argument and not as a ContentError with a line.
    EXPECT_THROW(Typeface("Comic Sans"), std::invalid_argument);
}

TEST(GlyphAtlas, RendersEachGlyphOnceAndMapsQuadsOntoItsBitmap) {
    TextService& service = TextService::shared();
    GlyphAtlas atlas(service.typesetter().sharedFonts());
    TextSettings settings;
    settings.size = 20;
    settings.box = {0, 0, 1000, 100};
    const TextLayout layout = service.typesetter().layout("Open the door, 学校", settings);

    // At two pixels to the unit, a text of size 20 is drawn 40 pixels high, so a mix-up of units
    // and pixels would show in the checks below.
    constexpr float kPixelsPerUnit = 2;
    const GlyphMesh mesh = atlas.build(layout, kPixelsPerUnit);
    EXPECT_EQ(mesh.quads.size(), layout.glyphs.size() - 3) << "the three spaces have no quad";
    ASSERT_EQ(atlas.pageCount(), 1);
    EXPECT_TRUE(atlas.page(0).changed);
    // Clears the `changed` flag, so that the second build can show whether it drew anything. An
    // unchanged revision and glyph count then prove that the bitmaps were reused.
    atlas.markUploaded(0);
    const std::uint64_t revision = atlas.page(0).revision;
    const int glyphs = atlas.glyphCount();

    const GlyphMesh again = atlas.build(layout, kPixelsPerUnit);
    EXPECT_EQ(atlas.glyphCount(), glyphs);
    EXPECT_EQ(atlas.page(0).revision, revision);
    EXPECT_FALSE(atlas.page(0).changed);
    EXPECT_EQ(again.quads.size(), mesh.quads.size());

    const AtlasPage& page = atlas.page(0);
    for (const GlyphQuad& quad : mesh.quads) {
        // Texture coordinates are fractions of the page: on a page 512 pixels wide, 0.125 is
        // column 64. Rounding removes the float error, so that the pixels can be indexed exactly.
        const int x0 = static_cast<int>(std::lround(quad.uvTopLeft.x * page.width));
        const int y0 = static_cast<int>(std::lround(quad.uvTopLeft.y * page.height));
        const int x1 = static_cast<int>(std::lround(quad.uvBottomRight.x * page.width));
        const int y1 = static_cast<int>(std::lround(quad.uvBottomRight.y * page.height));
        // One screen pixel to one bitmap pixel: the quad is as many local units as the bitmap has pixels, halved.
        EXPECT_NEAR((quad.topRight.x - quad.bottomLeft.x) * kPixelsPerUnit, x1 - x0, 1e-3);
        EXPECT_NEAR((quad.topRight.y - quad.bottomLeft.y) * kPixelsPerUnit, y1 - y0, 1e-3);
        int ink = 0;
        int around = 0;
        // Walks the bitmap and a ring one pixel wide around it. With x0 = 10 and x1 = 14, the loop
        // visits columns 9 to 14, of which 10 to 13 are inside. The ring must lie on the page, so
        // this relies on the atlas leaving a margin at the page's edge too.
        for (int y = y0 - 1; y <= y1; ++y) {
            for (int x = x0 - 1; x <= x1; ++x) {
                const int value = page.pixels[static_cast<std::size_t>(y) * page.width + x];
                const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                (inside ? ink : around) += value;
            }
        }
        EXPECT_GT(ink, 0) << "the quad of character " << quad.character << " shows no ink";
        EXPECT_EQ(around, 0) << "the quad of character " << quad.character << " touches a neighbour";
    }
}

TEST(GlyphAtlas, EmptiesItselfWhenFullAndSaysSoThroughItsEpoch) {
    TextService& service = TextService::shared();
    GlyphAtlas atlas(service.typesetter().sharedFonts(), 256, 1);  // room for 9 glyphs at 64 pixels
    TextSettings settings;
    settings.size = 64;
    settings.box = {0, 0, 10000, 100};
    // Seven different glyphs fit into the room for nine. The six of the next text are all new, and
    // 7 + 6 = 13 do not fit, so the atlas has to empty itself during the second build.
    const GlyphMesh first = atlas.build(service.typesetter().layout("一二三四五六七", settings), 1);
    EXPECT_EQ(first.epoch, atlas.epoch());
    const GlyphMesh second = atlas.build(service.typesetter().layout("八九十百千万", settings), 1);
    EXPECT_EQ(second.quads.size(), 6U);
    // The mesh must carry the epoch that follows the emptying; with the earlier one it would look
    // out of date as soon as it was built.
    EXPECT_EQ(second.epoch, atlas.epoch());
    EXPECT_NE(first.epoch, atlas.epoch()) << "the first text's quads are out of date and must be built again";
    EXPECT_EQ(atlas.pageCount(), 1);
    // Six and not thirteen: the glyphs of the first text went when the page was emptied.
    EXPECT_EQ(atlas.glyphCount(), 6);
}

}  // namespace
}  // namespace lk::text
