// Draws a line of each script the game is translated into from the glyph atlas into a PNG, for a person to look
// at: real letters and no boxes, joined Arabic, Thai marks over and under their letters. The checks below catch the
// plain faults; the picture shows the rest.

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/text/arabic.hpp"
#include "engine/text/text_service.hpp"

namespace lk::text {
namespace {

// The language goes into the settings as it is; an empty one leaves the choice of faces to the
// text itself.
struct Sample {
    const char* script;
    std::string text;
    std::string language;
};

/// An RGBA picture with premultiplied ink, white paper.
struct Sheet {
    int width;
    int height;
    // One byte per pixel, row by row from the top, where 255 is bare paper and 0 is full ink. It
    // becomes RGBA only when saved.
    std::vector<std::uint8_t> grey;

    // The width is widened before multiplying, so the product is calculated as a size and not as
    // an int.
    Sheet(int w, int h) : width(w), height(h), grey(static_cast<std::size_t>(w) * h, 255) {}

    /// Copies one quad's coverage in, at one pixel per local unit with y up from the sheet's bottom.
    void draw(const GlyphQuad& quad, const AtlasPage& page) {
        const int left = static_cast<int>(std::lround(quad.bottomLeft.x));
        // Layouts have y pointing up while the rows count down from the top. On a sheet 808 high,
        // a quad whose top is at 780 starts in row 28.
        const int top = height - static_cast<int>(std::lround(quad.topRight.y));
        // Texture coordinates are fractions of the page, so multiplying by its size gives pixels
        // back: 0.25 of a page 1024 wide is column 256.
        const int u = static_cast<int>(std::lround(quad.uvTopLeft.x * static_cast<float>(page.width)));
        const int v = static_cast<int>(std::lround(quad.uvTopLeft.y * static_cast<float>(page.height)));
        // The size comes from the page and not from the quad's corners. Nothing is scaled, so the
        // mesh has to be built at scale 1 for the two to agree.
        const int w = static_cast<int>(std::lround((quad.uvBottomRight.x - quad.uvTopLeft.x) * page.width));
        const int h = static_cast<int>(std::lround((quad.uvBottomRight.y - quad.uvTopLeft.y) * page.height));
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                const int x = left + col;
                const int y = top + row;
                // Parts of a glyph outside the sheet are skipped, which keeps the index into grey
                // within bounds.
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const std::uint8_t ink = page.pixels[static_cast<std::size_t>(v + row) * page.width + u + col];
                auto& paper = grey[static_cast<std::size_t>(y) * width + x];
                // The darker value wins, so overlapping quads do not erase each other. On paper at
                // 100, ink 200 gives 55, but ink 50 would give 205 and leaves the 100.
                paper = static_cast<std::uint8_t>(std::min<int>(paper, 255 - ink));
            }
        }
    }

    void save(const std::string& path) const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        for (int y = 0; y < height; ++y) {
            // Rows are found by the surface's pitch, in bytes, because SDL may pad a row beyond
            // four bytes per pixel.
            auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < width; ++x) {
                const std::uint8_t g = grey[static_cast<std::size_t>(y) * width + x];
                row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = g;
                row[4 * x + 3] = 255;
            }
        }
        // The result is kept so the surface can be freed before the assertion, which returns from
        // the function when it fails.
        const int saved = IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
        ASSERT_EQ(saved, 0) << SDL_GetError();
    }
};

TEST(SampleSheet, EveryScriptDrawsRealGlyphsFromTheAtlas) {
    TextService& service = TextService::shared();
    const std::vector<Sample> samples = {
        {"Latin", "Quicksand: the quick brown fox jumps over the lazy dog. Čćžšđ ÄÖÜß façade", ""},
        {"Latin bold", "Bold: Level 12 complete! 1000 points", ""},
        {"Cyrillic", "Съешь же ещё этих мягких французских булок. Ґанок, їжак", ""},
        {"Arabic", shapeArabicLine("مرحبا بك في المدرسة! افتح الباب (3 مفاتيح)"), "ar"},
        {"Thai", "สวัสดีครับ ยินดีต้อนรับสู่โรงเรียน น้ำ ที่นี่ กี่ปี", "th"},
        {"Korean", "안녕하세요! 학교에 오신 것을 환영합니다", "ko"},
        {"Japanese", "こんにちは、学校へようこそ。ドアを開けてください！", "ja"},
        {"Chinese", "你好，欢迎来到学校。请打开门！", "zh-Hans"},
    };
    constexpr float kSize = 40;
    constexpr float kMargin = 20;
    constexpr int kWidth = 1400;
    // 40 for the margins, 64 for each of the eight samples and 256 for the two wrapped paragraphs:
    // 808. A new sample adds its own row, but another paragraph needs the 64 * 4 raised by 128.
    const int height = static_cast<int>(kMargin * 2 + 64 * samples.size() + 64 * 4);
    Sheet sheet(kWidth, height);

    // The upper edge of the next row. It starts at 788, is 276 after eight samples and ends at 20
    // after the paragraphs, which is the bottom margin.
    float top = static_cast<float>(height) - kMargin;
    for (const Sample& sample : samples) {
        TextSettings settings;
        settings.size = kSize;
        // Bold is chosen by the sample's name, so renaming that sample would draw it in the normal
        // style.
        settings.style = std::string(sample.script) == "Latin bold" ? FontStyle::Bold : FontStyle::Normal;
        settings.horizontalOverflow = HorizontalOverflow::Overflow;
        settings.verticalOverflow = VerticalOverflow::Overflow;
        settings.language = sample.language;
        // The box is placed by its bottom edge, hence top - 64. The first one spans 724 to 788.
        settings.box = {kMargin, top - 64, kWidth - 2 * kMargin, 64};
        const TextLayout layout = service.typesetter().layout(sample.text, settings);
        EXPECT_EQ(layout.missingCharacters, 0) << sample.script;
        EXPECT_EQ(layout.lineCount(), 1) << sample.script;
        // Scale 1 makes one page pixel equal one local unit, which draw relies on.
        const GlyphMesh mesh = service.atlas().build(layout, 1.0F);
        EXPECT_GT(mesh.quads.size(), 8U) << sample.script;
        // The page is looked up for each quad, as the quad itself names the page it lies on.
        for (const GlyphQuad& quad : mesh.quads) sheet.draw(quad, service.atlas().page(quad.page));
        top -= 64;
    }
    // A wrapped Thai paragraph and a wrapped Japanese one, centred, to see the breaks between words and characters.
    for (const Sample& sample :
         {Sample{"Thai wrapped", "ภาษาไทยไม่มีการเว้นวรรคระหว่างคำ แต่บรรทัดต้องตัดที่ขอบเขตของคำ", "th"},
          Sample{"Japanese wrapped", "日本語の文章は、どこでも改行できますが、句読点の前では改行しません。", "ja"}}) {
        TextSettings settings;
        settings.size = 32;
        settings.alignment = TextAnchor::UpperCenter;
        settings.verticalOverflow = VerticalOverflow::Overflow;
        // Each paragraph is wider than 560 units at size 32, so it has to wrap. Its row is 128
        // high, twice that of a sample.
        settings.box = {kMargin, top - 128, 560, 128};
        const TextLayout layout = service.typesetter().layout(sample.text, settings);
        EXPECT_EQ(layout.missingCharacters, 0) << sample.script;
        // At least two lines, not an exact count, because where the lines break depends on the
        // widths in the loaded faces.
        EXPECT_GE(layout.lineCount(), 2) << sample.script;
        for (const GlyphQuad& quad : service.atlas().build(layout, 1.0F).quads)
            sheet.draw(quad, service.atlas().page(quad.page));
        top -= 128;
    }
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "text-samples.png").string();
    sheet.save(path);
    std::cout << "text samples drawn to " << path << "\n";
}

}  // namespace
}  // namespace lk::text
