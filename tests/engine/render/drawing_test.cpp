// The renderer draws a fixture scene offscreen; its pixels show sorting, tint, masks and lines.

#include <GLES3/gl3.h>
#include <gmock/gmock.h>

#include "engine/base/errors.hpp"
#include "engine/loader/library.hpp"
#include "engine/render/drawn.hpp"
#include "engine/render/lines.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using ::testing::HasSubstr;

constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr float kPixelsPerWorldUnit = 10.0F;  ///< The fixture camera's half-height of 5 over 100 pixels.
constexpr int kTolerance = 3;                 ///< Per channel, for rounding in blending.

/// Draws the fixture scenes into an offscreen picture of 200x100 pixels.
class Drawing : public EngineTest {
protected:
    // The surface comes first because it supplies the GL context that the renderer draws with. The
    // picture and the engine's screen must have the same size, or the pixel sums in the tests no
    // longer fit.
    void SetUp() override {
        EngineTest::SetUp();
        surface_ = std::make_unique<OffscreenSurface>(kWidth, kHeight);
        EngineSetup setup;
        setup.scenes = {"drawing", "broken-picture"};
        setup.screen = Screen{kWidth, kHeight, 96.0F};
        makeEngine(setup);
        auto renderer = std::make_unique<Renderer>(engine());
        // The engine takes ownership on the next line, so this plain pointer is kept for the
        // tests. It has to be set again whenever a test makes another engine.
        renderer_ = renderer.get();
        engine().addSystem(std::move(renderer));
        // Listed from back to front: a sprite in "Front" covers one in "Default" whatever their
        // orders.
        SortingLayers::define({"Back", "Default", "Front"});
    }
    void TearDown() override {
        // The base class tears down while the GL context still exists; the surface must go last,
        // since GL objects can only be released with a context.
        EngineTest::TearDown();
        surface_.reset();
    }

    /// The pixel under a world point of the fixture, as RGB.
    glm::ivec3 at(float x, float y) const {
        // The world origin is the middle of the picture and y counts upwards from the bottom. The
        // point (-4, 3) gives x = -40 + 100 = 60 and y = 30 + 50 = 80. Only points within 10 units
        // sideways and 5 units up or down fall inside the picture.
        const int px = static_cast<int>((x * kPixelsPerWorldUnit) + kWidth / 2.0F);
        const int py = static_cast<int>((y * kPixelsPerWorldUnit) + kHeight / 2.0F);
        return glm::ivec3(surface_->pixel(px, py));
    }
    static bool near(glm::ivec3 a, glm::ivec3 b) {
        const glm::ivec3 d = glm::abs(a - b);
        return d.x <= kTolerance && d.y <= kTolerance && d.z <= kTolerance;
    }
    /// Saves the frame beside the test binary, for a person to look at.
    void keep(const std::string& name) const {
        surface_->save(std::filesystem::path(::testing::TempDir()) / (name + ".png"));
    }

    std::unique_ptr<OffscreenSurface> surface_;
    Renderer* renderer_ = nullptr;
};

constexpr glm::ivec3 kBlack{0, 0, 0};
constexpr glm::ivec3 kRed{255, 0, 0};
constexpr glm::ivec3 kGreen{0, 255, 0};
constexpr glm::ivec3 kBlue{0, 0, 255};
constexpr glm::ivec3 kCyan{0, 255, 255};
constexpr glm::ivec3 kWhite{255, 255, 255};

TEST_F(Drawing, SortsByLayerOrderAndDepthTintsAndMasks) {
    engine().loadScene(0);
    ticks(2);
    keep("drawing");
    struct Probe {
        const char* what;
        glm::vec2 world;
        glm::ivec3 colour;
    };
    // Each point sits where a single rule decides the colour. At (4, 3), for instance, pixel (140,
    // 80) must be half red, half green and full blue, the product of the two tints.
    const Probe probes[] = {
        {"the front layer wins over a higher order", {-8, 3}, kRed},
        {"the higher order wins over a nearer sprite", {-4, 3}, kGreen},
        {"at equal order the nearer wins over a later one", {0, 3}, kCyan},
        {"sprite colour times material colour", {4, 3}, {128, 128, 255}},
        {"visible inside: shown within the mask", {-5, -2.5F}, kRed},
        {"visible inside: hidden around the mask", {-5 + 1.8F, -2.5F + 1.8F}, kBlack},
        {"visible outside: hidden within the mask", {5 + 0.8F, -2.5F}, kBlack},
        {"visible outside: shown around the mask", {5 + 1.8F, -2.5F + 1.8F}, kBlue},
        {"a sprite that ignores masks shows whole", {5, -2.5F}, kWhite},
        {"a line through its points", {0, -4.5F}, kGreen},
        {"nothing drawn: the camera's background", {9, -4.8F}, kBlack},
    };
    for (const Probe& p : probes) {
        const glm::ivec3 found = at(p.world.x, p.world.y);
        // The rule and the colour found are both printed, so one failing row explains itself and
        // the remaining rows are still checked.
        EXPECT_TRUE(near(found, p.colour)) << p.what << ": found " << found.x << " " << found.y << " " << found.z;
    }
    // Alpha is kept as written, past 1.
    EXPECT_FLOAT_EQ(engine().find("tint")->get<Sprite>()->color.a, 1.5F);
    // Only a lower bound, so sprites may be grouped into fewer or more draw calls without breaking
    // this test.
    EXPECT_GE(renderer_->lastFrame().drawCalls, 1);
}

TEST_F(Drawing, SwitchingAMaskOffLiftsItsCut) {
    engine().loadScene(0);
    ticks(1);
    SpriteMask& mask = *engine().find("inside/mask")->get<SpriteMask>();
    ASSERT_TRUE(mask.enabled());
    mask.setEnabled(false);
    EXPECT_FALSE(mask.enabled());
    // Pixels change only when a frame is drawn, so every switch needs a tick before the picture is
    // read.
    ticks(1);
    // With its mask off, a sprite visible inside masks shows nowhere; the other side's mask still cuts.
    EXPECT_TRUE(near(at(-5, -2.5F), kBlack));
    // The right-hand side is the control: its colours must be the same as with both masks on.
    EXPECT_TRUE(near(at(5 + 0.8F, -2.5F), kBlack));
    EXPECT_TRUE(near(at(5 + 1.8F, -2.5F + 1.8F), kBlue));
    mask.setEnabled(true);
    ticks(1);
    // Switching back on brings the cut back, so nothing about the mask was lost while it was off.
    EXPECT_TRUE(near(at(-5, -2.5F), kRed));
}

TEST_F(Drawing, CamerasDrawInDepthOrderThroughTheirViewportsAndLayers) {
    // The room camera: perspective, at the origin, looking along +z.
    Object& room = engine().create("room camera");
    Camera& perspective = room.add<Camera>();
    perspective.background = {0, 0, 0, 1};
    perspective.depth = 0;
    // One bit for each layer: 1 << 0 lets through layer 0 alone, and 1 << 5 below lets through
    // layer 5 alone.
    perspective.cullingMask = 1 << 0;
    // A second camera over the right half, drawn later, showing only layer 5 and keeping what the first drew.
    Object& overlay = engine().create("overlay camera");
    Camera& right = overlay.add<Camera>();
    right.orthographic = true;
    right.depth = 1;
    // Left, bottom, width and height as fractions of the screen: pixels 100 to 200 across and the
    // full height of 100.
    right.viewport = {0.5F, 0, 0.5F, 1};
    // The red square at x = 2 lies right of the middle, inside this viewport. Clearing here would
    // wipe it before the test reads it.
    right.clearsScreen = false;
    right.cullingMask = 1 << 5;
    // Makes a half-unit square of one colour on a given layer, so that the layer alone decides
    // which camera shows it.
    auto square = [&](const char* name, glm::vec3 at, Color colour, int layer) {
        Object& o = engine().create(name);
        o.setLayer(layer);
        o.transform().setPosition(at);
        Sprite& s = o.add<Sprite>();
        s.art = Picture::named("shapes/square");
        s.size = {0.5F, 0.5F};
        s.color = colour;
        return &o;
    };
    square("seen in perspective", {2, 1, 8}, {1, 0, 0, 1}, 0);
    square("only in the overlay", {2.5F, 0, 8}, {0, 0, 1, 1}, 5);
    ticks(1);
    // Where the renderer draws agrees with where the camera says a world point is on screen.
    const glm::vec3 p = perspective.worldToScreenPoint({2, 1, 8});
    EXPECT_TRUE(near(glm::ivec3(surface_->pixel(int(p.x), int(p.y))), kRed));
    // The overlay's orthographic view of half-height 5 over its 100x100 pixels puts x 2.5 at pixel 175.
    EXPECT_TRUE(near(glm::ivec3(surface_->pixel(175, 50)), kBlue));
    // This is where the room camera would show the blue square if its culling mask let layer 5
    // through.
    const glm::vec3 q = perspective.worldToScreenPoint({2.5F, 0, 8});
    EXPECT_TRUE(near(glm::ivec3(surface_->pixel(int(q.x), int(q.y))), kBlack)) << "the room camera shows only layer 0";
    EXPECT_EQ(renderer_->lastFrame().cameras, 2);
}

/// Hands in one white quad, as the interface's canvases do.
class OneQuad final : public DrawSource {
public:
    int order = 0;
    // The default, with -1 in the last two places, leaves the quad uncut.
    glm::ivec4 clip{0, 0, -1, -1};
    // With texture 0 the quad shows in its plain vertex colour, white.
    unsigned texture = 0;
    TextureKind kind = TextureKind::Colour;
    // Runs anew for each drawn frame, so a test can change the fields between ticks and see the
    // result in the next picture.
    void collect(DrawList& list) override {
        DrawStyle style;
        style.sortingLayer = SortingLayers::indexOf("Default");
        style.sortingOrder = order;
        // The point that sorting measures depth from. It has the same z as the corners, so the
        // quad sorts where it is drawn.
        style.anchor = {-4, 3, 8.5F};
        style.clip = clip;
        style.texture = texture;
        style.kind = kind;
        // One quad yields four vertices to fill in. Only the positions are written here;
        // everything else stays as the list made it.
        const std::span<Vertex> v = list.add(style, 1);
        const float h = 0.5F;
        const glm::vec2 corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        for (int i = 0; i < 4; ++i) v[i].position = glm::vec3(-4 + corners[i].x, 3 + corners[i].y, 8.5F);
    }
};

TEST_F(Drawing, QuadsOfOtherSystemsSortAmongSprites) {
    engine().loadScene(0);
    OneQuad quad;
    // The renderer keeps referring to this local object, so it must be removed again before the
    // test returns.
    renderer_->addSource(quad);
    quad.order = 3;
    ticks(1);
    EXPECT_TRUE(near(at(-4, 3), kWhite)) << "above the sprite of order 2";
    // Order 0 is lower than both sprites here, so the quad is drawn first and the sprite of order
    // 2 ends up on top.
    quad.order = 0;
    ticks(1);
    EXPECT_TRUE(near(at(-4, 3), kGreen)) << "below the sprites of order 1 and 2";
    // A clip rectangle keeps the quad to its left half.
    quad.order = 3;
    // The right edge is 100 - 40 = 60, and the quad covers pixels 55 to 65. The two points read
    // next are pixels 57, inside the clip, and 63, outside it.
    quad.clip = {0, 0, static_cast<int>(kWidth / 2.0F + (-4.0F * kPixelsPerWorldUnit)), kHeight};
    ticks(1);
    EXPECT_TRUE(near(at(-4.3F, 3), kWhite));
    EXPECT_TRUE(near(at(-3.7F, 3), kGreen));
    // A coverage texture, as glyph atlases are, gives alpha from its red channel alone: none here.
    GLuint coverage = 0;
    glGenTextures(1, &coverage);
    glBindTexture(GL_TEXTURE_2D, coverage);
    const std::uint8_t nothing = 0;
    // The texel is a single byte, while GL by default expects rows to start at multiples of four
    // bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &nothing);
    // GL's default minifying filter reads mipmaps. This texture has only level 0 and would count
    // as incomplete with that filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    quad.clip = {0, 0, -1, -1};
    quad.texture = coverage;
    quad.kind = TextureKind::Coverage;
    ticks(1);
    EXPECT_TRUE(near(at(-4, 3), kGreen)) << "a clear glyph shows what is under it";
    // Removed before its texture is deleted, so no later frame can draw with a dead texture name.
    renderer_->removeSource(quad);
    glDeleteTextures(1, &coverage);
}

TEST_F(Drawing, PicturesAreLoadedWhenDrawnAndFreedWhenUnreferenced) {
    Object& camera = engine().create("camera");
    camera.add<Camera>().orthographic = true;
    Object& a = engine().create("a");
    a.transform().setPosition({0, 0, 8});
    a.add<Sprite>().art = Picture::named("shapes/halves");
    Object& b = engine().create("b");
    b.add<Sprite>().art = Picture::named("shapes/square");
    // The square is named but disabled, so it is not drawn and must not be loaded either.
    b.get<Sprite>()->setEnabled(false);
    ticks(1);
    EXPECT_EQ(renderer_->loadedPictures(), 1U) << "only what is drawn is loaded";
    // Drops the last reference to the halves picture. The count falls to 0 after one more tick,
    // although the other sprite still names a picture that has not been loaded yet.
    engine().destroy(&a);
    ticks(1);
    EXPECT_EQ(renderer_->loadedPictures(), 0U);
    b.get<Sprite>()->setEnabled(true);
    ticks(1);
    EXPECT_EQ(renderer_->loadedPictures(), 1U);
}

TEST_F(Drawing, PicturesHaveReadableNamesAndSizesWithoutDrawing) {
    const Picture halves = Picture::named("shapes/halves");
    EXPECT_EQ(halves.name(), "halves");
    EXPECT_EQ(halves.fullName(), "shapes/halves");
    EXPECT_EQ(halves.pixelSize(), glm::ivec2(8, 8));
    Object& o = engine().create("o");
    Sprite& sprite = o.add<Sprite>();
    // A sprite without art is valid: it has an empty name and a size of zero.
    EXPECT_EQ(sprite.spriteName(), "");
    EXPECT_EQ(sprite.localSize(), glm::vec2(0.0F));
    sprite.art = halves;
    EXPECT_EQ(sprite.spriteName(), "halves");
    EXPECT_EQ(sprite.localSize(), glm::vec2(8.0F / kPixelsPerUnit));
    // From here the art goes through reflection, as text would set it. The field's address is
    // taken from the sprite itself, so each successful fromText changes the sprite directly.
    const FieldInfo* art = o.get<Sprite>()->type().field("art");
    ASSERT_NE(art, nullptr);
    EXPECT_TRUE(art->type->fromText(art->address(&sprite), "none"));
    EXPECT_TRUE(sprite.art.isNone());
    // An unknown name makes fromText return false, whereas Picture::named throws for one.
    EXPECT_FALSE(art->type->fromText(art->address(&sprite), "shapes/nothing"));
    EXPECT_TRUE(art->type->fromText(art->address(&sprite), "shapes/disc"));
    EXPECT_EQ(art->type->toText(art->address(&sprite)), "shapes/disc");
}

TEST_F(Drawing, AMissingOrDamagedPictureNamesTheFile) {
    try {
        engine().library().load("broken/missing-picture");
        // Reached only if load returns normally; without this line a missing exception would let
        // the test pass.
        ADD_FAILURE() << "a missing picture loaded";
    } catch (const ContentError& e) {
        // The message must give the file with its line, the name as it was written, and the name
        // that was probably meant.
        EXPECT_THAT(e.what(), HasSubstr("missing-picture.xml:3"));
        EXPECT_THAT(e.what(), HasSubstr("shapes/sqare"));
        EXPECT_THAT(e.what(), HasSubstr("shapes/square"));
    }
    EXPECT_THAT([] { Picture::named("props/none"); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("art/props/none.png")));
    expectFaults(1);
    // Scene 1 is "broken-picture". Its damage shows up as a logged fault and not as an exception,
    // so the ticks go on.
    engine().loadScene(1);
    ticks(3);
    ASSERT_EQ(Log::faults(), 1) << "reported once, not every frame";
    EXPECT_THAT(joined(), HasSubstr("broken/damaged.png cannot be read"));
}

TEST_F(Drawing, PreparingWithoutAContextSaysSo) {
    // The surface owns the context, so dropping it leaves none current while the renderer itself
    // lives on.
    surface_.reset();
    EXPECT_FALSE(Renderer::contextCurrent());
    EXPECT_THAT([this] { renderer_->prepare(); },
                ::testing::ThrowsMessage<RenderError>(HasSubstr("drawing cannot start: there is no GL context")));
}

TEST_F(Drawing, NothingIsDrawnWithoutAContextAndTheGameRunsTheSame) {
    // Two runs of the same particles and trail, one drawn and one not, end in the same state.
    auto run = [this](bool drawn) {
        Object& camera = engine().create("camera");
        camera.add<Camera>().orthographic = true;
        Object& o = engine().create("emitter");
        o.transform().setPosition({0, 0, 8});
        auto& particles = o.add<ParticleEmitter>();
        particles.burst = 5;
        particles.lifetime = 0.5F;
        particles.duration = 0.25F;
        auto& trail = o.add<Trail>();
        trail.time = 0.2F;
        std::vector<int> counts;
        // Sixty ticks are one second. The last particle can be born at 0.25 s and lives 0.5 s, so
        // all are gone by about 0.75 s and the final count must be 0.
        for (int i = 0; i < 60; ++i) {
            // Takes the context away before the first tick; on later passes the pointer is already
            // empty and nothing happens.
            if (!drawn) surface_.reset();
            o.transform().translate({0.1F, 0, 0});
            ticks(1);
            counts.push_back(particles.particleCount());
        }
        EXPECT_FALSE(particles.isPlaying()) << "a single cycle is over once its last particle is gone";
        // Without a context no camera is drawn, which proves that the second run really went
        // undrawn.
        EXPECT_EQ(renderer_->lastFrame().cameras, drawn ? 1 : 0);
        return std::make_pair(counts, trail.positions().size());
    };
    const auto drawn = run(true);
    EXPECT_THAT(drawn.first, ::testing::Contains(::testing::Gt(5))) << "a burst and then a stream";
    EXPECT_EQ(drawn.first.back(), 0);
    // A new engine starts from the same state as the first one, which a comparison tick by tick
    // needs. The old renderer goes with the old engine, so renderer_ is set again below.
    makeEngine([] {
        EngineSetup s;
        s.screen = Screen{kWidth, kHeight, 96.0F};
        return s;
    }());
    auto renderer = std::make_unique<Renderer>(engine());
    renderer_ = renderer.get();
    engine().addSystem(std::move(renderer));
    EXPECT_EQ(run(false), drawn);
}

}  // namespace
}  // namespace lk::testing
