// The interface drawn offscreen: canvases sort among sprites, masks clip scroll views, labels show their text.

#include <gtest/gtest.h>

#include "engine/render/offscreen.hpp"
#include "engine/render/renderer.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;
// Allowed difference per colour channel: 252 still passes for 255, 251 does not.
constexpr int kTolerance = 3;

// Loads one scene at a known screen size, lets it draw into an offscreen surface and hands the
// tests single pixels.
class InterfaceDrawing : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        surface_ = std::make_unique<OffscreenSurface>(kWidth, kHeight);
        EngineSetup setup;
        setup.scenes = {"interface-drawing"};
        // The screen must have the size of the surface, because at() shifts by half of it: at(-70,
        // 0) reads pixel (30, 50).
        setup.screen = Screen{kWidth, kHeight, 96.0F};
        makeEngine(setup);
        engine().addSystem(std::make_unique<Renderer>(engine()));
        engine().loadScene(0);
        // The picture is saved, and later read, only after these ticks.
        ticks(3);
        surface_->save(std::filesystem::path(::testing::TempDir()) / "interface-drawing.png");
    }
    void TearDown() override {
        // The base class tears down first, while the surface it may still draw to exists; SetUp
        // makes them in the opposite order.
        EngineTest::TearDown();
        surface_.reset();
    }
    /// The pixel at a point of the canvas, whose units are pixels from the centre of the screen.
    glm::ivec3 at(int x, int y) const { return glm::ivec3(surface_->pixel(x + kWidth / 2, y + kHeight / 2)); }
    static bool near(glm::ivec3 a, glm::ivec3 b) {
        const glm::ivec3 d = glm::abs(a - b);
        return d.x <= kTolerance && d.y <= kTolerance && d.z <= kTolerance;
    }

    std::unique_ptr<OffscreenSurface> surface_;
};

TEST_F(InterfaceDrawing, CanvasesSortAmongSpritesAndMasksClipScrollViews) {
    EXPECT_TRUE(near(at(-70, 0), {0, 255, 0})) << "the canvas covers the sprite of a lower order";
    EXPECT_TRUE(near(at(70, 0), {0, 0, 255})) << "the sprite of a higher order covers the canvas";
    EXPECT_TRUE(near(at(0, 40), {0, 0, 0})) << "above the strip, nothing";
    EXPECT_TRUE(near(at(-10, -30), {255, 255, 0})) << "the first field shows in the view";
    EXPECT_TRUE(near(at(30, -30), {0, 0, 0})) << "the second lies outside the clipped view";
    // This point and the next lie in the same row, so a picture stretched over the whole rectangle
    // would colour both.
    EXPECT_TRUE(near(at(70, 35), {255, 0, 255})) << "a picture kept to its shape fills its rectangle's height";
    EXPECT_TRUE(near(at(52, 35), {0, 0, 0})) << "and leaves the sides of a wider rectangle empty";
}

TEST_F(InterfaceDrawing, LabelsDrawTheirGlyphs) {
    // The scanned box has 17 rows of 81 pixels, 1377 in all. A label without glyphs would count 0
    // and a solid box 1377, and both miss the range of 41 to 799.
    int lit = 0;
    for (int y = 22; y <= 38; ++y) {
        for (int x = -40; x <= 40; ++x) lit += at(x, y).x > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, 40) << "the word's glyphs light pixels: " << lit;
    EXPECT_LT(lit, 800) << "but not the whole box";
}

}  // namespace
}  // namespace lk::testing
