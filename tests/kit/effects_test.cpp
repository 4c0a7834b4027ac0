// Small effects: the gradient's colours, the shared mask count, timers, the finger light and sorting setters.

#include "kit/effects/effects.hpp"

#include <gmock/gmock.h>

#include "engine/probe.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/world_text.hpp"
#include "kit/kit_fixture.hpp"

namespace lk::testing {
namespace {

// A vertex that differs from the others only in its height, the one coordinate these gradient
// tests vary.
Vertex at(float y) {
    Vertex v;
    v.position = {0.0F, y, 0.0F};
    return v;
}

TEST(Gradient, VerticesTakeTheColourOfTheirHeightAmongAllOfThem) {
    MyGradient gradient;
    // The heights run from 0 to 10, so the vertex at 5 lies at one half: 0.5 * 255 = 127.5, cut to
    // 127.
    std::vector<Vertex> stream = {at(0), at(10), at(10), at(5), at(0), at(10)};
    gradient.ModifyVertices(stream);
    const auto rgba = [&](std::size_t i) {
        const Vertex& v = stream[i];
        return std::vector<int>{v.rgba[0], v.rgba[1], v.rgba[2], v.rgba[3]};
    };
    EXPECT_THAT(rgba(0), ::testing::ElementsAre(0, 0, 0, 255)) << "the bottom is black";
    EXPECT_THAT(rgba(1), ::testing::ElementsAre(255, 255, 255, 255)) << "the top is white";
    EXPECT_THAT(rgba(3), ::testing::ElementsAre(127, 127, 127, 255)) << "half way is mid grey";
    EXPECT_EQ(stream[3].position.y, 5.0F) << "positions stay";

    // An empty stream has no lowest or highest vertex to start from and must pass through
    // untouched.
    std::vector<Vertex> none;
    gradient.ModifyVertices(none);
    EXPECT_TRUE(none.empty());
    // With equal heights the range is 0, so a share of it cannot be worked out by division.
    std::vector<Vertex> flat = {at(2), at(2)};
    gradient.ModifyVertices(flat);
    EXPECT_EQ(flat[0].rgba[0], 0) << "a flat stream takes the bottom colour";
}

class GradientDrawing : public EngineTest {};

TEST_F(GradientDrawing, TheImageIsDrawnUnderItsGradientAndPlainOnceItIsOff) {
    constexpr int kWidth = 200;
    constexpr int kHeight = 100;
    OffscreenSurface surface(kWidth, kHeight);
    EngineSetup setup;
    setup.scenes = {"gradient"};
    setup.screen = Screen{kWidth, kHeight, 96.0F};
    makeEngine(setup);
    engine().addSystem(std::make_unique<Renderer>(engine()));
    engine().loadScene(0);
    ticks(3);
    // Rows count from the bottom: 97 of 100 is close to the white end, 2 is close to the black
    // end.
    const glm::ivec3 top(surface.pixel(100, 97));
    const glm::ivec3 middle(surface.pixel(100, 50));
    const glm::ivec3 bottom(surface.pixel(100, 2));
    EXPECT_GT(top.x, 240);
    EXPECT_GT(top.z, 240);
    EXPECT_NEAR(middle.x, 128, 8);
    // The image alone has almost no green, so a green of 128 shows that the gradient replaces the
    // image's colour and does not merely darken it.
    EXPECT_NEAR(middle.y, 128, 8) << "grey, not the image's red";
    EXPECT_LT(bottom.x, 15);

    engine().find("canvas/panel")->get<MyGradient>()->setEnabled(false);
    // The change shows only once another frame has been drawn.
    ticks(1);
    const glm::ivec3 plain(surface.pixel(100, 50));
    EXPECT_GT(plain.x, 240);
    EXPECT_LT(plain.y, 15) << "the image's own red";
}

class Effects : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The layers are defined before the room is placed, because components in it put their
        // objects on layers by name when they start.
        SortingLayers::define({"Default", "Front"});
        room_ = &place("effects");
    }
    Object& child(const std::string& path) { return at(*room_, path); }
    Object* room_ = nullptr;
};

TEST_F(Effects, EveryThirdMaskCallHidesWhoeverMakesIt) {
    auto& a = *child("maskA").get<TurnOnMasks>();
    auto& b = *child("maskB").get<TurnOnMasks>();
    // The count runs over both objects: a makes the first call, b the second, and a's next one is
    // the third. The fourth call, by b, belongs to a new round of three and hides nothing.
    a.IskljuciMasku();
    b.IskljuciMasku();
    EXPECT_TRUE(child("maskA").activeSelf());
    EXPECT_TRUE(child("maskB").activeSelf());
    a.IskljuciMasku();
    EXPECT_FALSE(child("maskA").activeSelf()) << "the third call in all";
    b.IskljuciMasku();
    EXPECT_TRUE(child("maskB").activeSelf());
}

TEST_F(Effects, ParticlesWithOneDelayPuffAtAFixedInterval) {
    auto& emitter = *child("puffs").get<ParticleEmitter>();
    std::vector<int> puffs;
    for (int tick = 0; tick < 100; ++tick) {
        // Compares the emitter before and after a single tick, so a puff is counted once, in the
        // tick where emitting begins.
        const bool before = emitter.isEmitting();
        ticks(1);
        if (!before && emitter.isEmitting()) puffs.push_back(tick);
    }
    // Puffs lie 30 ticks, or 0.5 s, apart, so three of them span 60 of the 100 ticks.
    ASSERT_EQ(puffs.size(), 3U);
    EXPECT_NEAR(puffs[1] - puffs[0], 30, 1);
    EXPECT_NEAR(puffs[2] - puffs[1], 30, 1);
}

TEST_F(Effects, TheSwingTurnsBackWhenItsTimeRunsOut) {
    auto& swing = *child("swing").get<rotate>();
    ticks(30);
    EXPECT_EQ(swing.z, 90.0F);
    ticks(32);
    EXPECT_EQ(swing.z, -90.0F);
    // On turning, the swing draws a new time between 0.75 s and 1.75 s. Up to 0.05 s of it, three
    // ticks, may have run off before this check, so the lower bound is eased by that much.
    EXPECT_GE(swing.time, 0.75F - 0.05F);
    EXPECT_LE(swing.time, 1.75F);
}

TEST_F(Effects, ScatteredChildrenStandOneAboveTheOtherWithinTheirRange) {
    child("scatter").setActive(true);
    for (std::size_t i = 0; i < 3; ++i) {
        const glm::vec3 p = child("scatter").child(i).transform().localPosition();
        // The height is fixed by the child's index: 0, 5 and 10. Only x is left to vary, between
        // -3 and 2.5.
        EXPECT_EQ(p.y, 5.0F * static_cast<float>(i));
        EXPECT_GE(p.x, -3.0F);
        EXPECT_LE(p.x, 2.5F);
        EXPECT_EQ(p.z, 0.0F);
    }
}

TEST_F(Effects, TheLightFollowsTheFingerAndKeepsItsDepth) {
    // A world point is turned into a screen point for the finger, and the light has to find its
    // way back to the same x and y.
    drag(screenOf({1.5F, -0.5F, 8.0F}));
    ticks(5);
    const glm::vec3 p = child("light").transform().position();
    EXPECT_NEAR(p.x, 1.5F, 1e-3F);
    EXPECT_NEAR(p.y, -0.5F, 1e-3F);
    EXPECT_EQ(p.z, 8.0F) << "it stays in the room";
}

TEST_F(Effects, LightsAndSortingAreSetWhenTheyStart) {
    EXPECT_TRUE(child("point").activeSelf());
    EXPECT_FALSE(child("direct").activeSelf());
    EXPECT_EQ(child("smoke").get<ParticleEmitter>()->sortingLayer, "Front");
    EXPECT_EQ(child("smoke").get<ParticleEmitter>()->sortingOrder, 4);
    EXPECT_EQ(child("words").get<WorldText>()->sortingLayer, "Default");
    EXPECT_EQ(child("words").get<WorldText>()->sortingOrder, 7);
    EXPECT_EQ(child("mesh").get<Sprite>()->sortingOrder, 2);
    // This object is inactive when the room is placed, so its order is set only when it is first
    // shown. The ones above were set while placing.
    child("fixed").setActive(true);
    EXPECT_EQ(child("fixed").get<Sprite>()->sortingOrder, 5);
}

TEST_F(Effects, APulseWaitsFiveToNineSecondsAndSwitchingItOffDropsThePendingOne) {
    // Ticks one frame at a time and counts the beats in each, since said() empties the journal.
    const auto beatsWithin = [&](int ticksToRun) {
        int beats = 0;
        for (int t = 0; t < ticksToRun; ++t) {
            ticks(1);
            for (const auto& s : said()) beats += s == "beat" ? 1 : 0;
        }
        return beats;
    };
    said();
    // 295 ticks stay just short of 5 s. The 250 that follow reach 545 ticks, a little over 9 s, so
    // the first beat must fall among them; a second needs at least 10 s.
    EXPECT_EQ(beatsWithin(5 * 60 - 5), 0);
    EXPECT_EQ(beatsWithin(4 * 60 + 10), 1);

    auto& pulse = *child("pulsing").get<PulseAnimation>();
    // The next pulse is already waiting here. The 600 ticks that follow exceed the longest wait of
    // 9 s, so it was dropped and not just late.
    pulse.setEnabled(false);
    EXPECT_EQ(beatsWithin(10 * 60), 0) << "no pulse follows while it is off";
    pulse.setEnabled(true);
    EXPECT_EQ(beatsWithin(5 * 60 - 5), 0) << "a new wait of at least five seconds";
    EXPECT_EQ(beatsWithin(4 * 60 + 10), 1);
}

}  // namespace
}  // namespace lk::testing
