// The skeleton wrapper's restarts, fades and replays over the test coat.

#include "kit/skeleton/spine_helper.hpp"

#include <gmock/gmock.h>

#include "engine/animation/swatch.hpp"
#include "kit/kit_fixture.hpp"

namespace lk::testing {
namespace {

constexpr int kFullFade = 50;  ///< Frames of a whole fade at the default speed.

class Spines : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &place("spine");
    }
    Object& child(const std::string& path) { return at(*room_, path); }
    // The coat's clip turns the sleeve one degree per frame at 30 frames a second, so this angle
    // reads back as the frame number: half a second gives 15.
    static float sleeveAngle(Object& rig) { return rig.findChild("sleeve")->transform().localEulerAngles().z; }
    // Set in SetUp and not owned; child() dereferences it, so it must not be called earlier.
    Object* room_ = nullptr;
};

TEST_F(Spines, RestartingFromAFrameKeepsTheSpeedSoAFrozenPoseJumpsAndStays) {
    Object& coat = child("coat");
    auto& spine = *coat.get<SpineHelper>();
    auto& skeleton = *coat.get<Skeleton>();
    // Frame 15 at 30 frames a second is 0.5 s. A tick lasts 1/60 s, half a frame, hence 15.5
    // degrees after one tick.
    spine.StartFromFrame(15);
    EXPECT_FLOAT_EQ(skeleton.trackTime(), 0.5F) << "half a second in";
    EXPECT_TRUE(skeleton.looping());
    ticks(1);
    EXPECT_NEAR(sleeveAngle(coat), 15.5F, 0.05F);

    spine.SetTimeScale(0);
    // The restart must move the pose to frame 0 yet leave the time scale at 0; a reset to 1 would
    // turn the sleeve 15 degrees in these 30 ticks.
    spine.StartFromFrame(0);
    ticks(30);
    EXPECT_NEAR(sleeveAngle(coat), 0.0F, 0.01F);
    EXPECT_EQ(skeleton.timeScale, 0.0F);

    spine.SetTimeScale(1);
    spine.SetTimeScaleDelayZero(0.5F);
    // The speed drops to 0 after about 30 of these 40 ticks, so the pose stops near 15 degrees;
    // running through all 40 would give 20.
    ticks(40);
    EXPECT_EQ(skeleton.timeScale, 0.0F);
    EXPECT_NEAR(sleeveAngle(coat), 15.0F, 1.0F);
}

TEST_F(Spines, EnablingPlaysFromItsFrameAndFadesOutAfterTheDelayOverFiftyFrames) {
    Object& fading = child("fading");
    fading.setActive(true);
    auto& skeleton = *fading.get<Skeleton>();
    EXPECT_NEAR(skeleton.trackTime(), 0.5F + 1.0F / 60.0F, 1e-4F) << "from frame 15, one frame on at once";
    ticks(200);
    EXPECT_EQ(skeleton.alpha, 1.0F);
    ticks(6);
    EXPECT_TRUE(fading.get<SpineHelper>()->fadeOut);
    // The fade begins after tick 200 and by tick 206, so it ends 50 frames later, between ticks
    // 251 and 256: still active at 250, off at 256.
    ticks(kFullFade - 6);
    EXPECT_TRUE(fading.activeSelf());
    ticks(6);
    EXPECT_FALSE(fading.activeSelf()) << "switched off at the end of the fade";
}

TEST_F(Spines, PlayingEveryTwoSecondsFromAnEveryFrameCallRestartsOncePerTwoSeconds) {
    Object& coat = child("coat");
    auto& spine = *coat.get<SpineHelper>();
    auto& skeleton = *coat.get<Skeleton>();
    std::vector<int> restarts;
    // A huge start value makes the first pass count as a restart, which gives the entry at tick 0.
    float last = 1e9F;
    for (int tick = 0; tick < 250; ++tick) {
        spine.PlayAnimationEvery(2.0F);
        if (skeleton.trackTime() < last) restarts.push_back(tick);
        last = skeleton.trackTime();
        ticks(1);
    }
    ASSERT_EQ(restarts.size(), 3U);
    EXPECT_EQ(restarts[0], 0);
    EXPECT_NEAR(restarts[1], 120, 2);
    EXPECT_NEAR(restarts[2], 240, 2);
}

TEST_F(Spines, SkinsAndMaskModesShowAtOnce) {
    Object& coat = child("coat");
    auto& spine = *coat.get<SpineHelper>();
    spine.SetSkin("red");
    EXPECT_EQ(coat.findChild("body")->get<Swatch>()->frame, "coat-red");
    spine.SetMaskVisibleInsideMask();
    EXPECT_EQ(coat.findChild("sleeve")->get<Swatch>()->mood, Mood::Cross);
    spine.SetMaskVisibleOutsideMask();
    EXPECT_EQ(coat.findChild("sleeve")->get<Swatch>()->mood, Mood::Glad);
    spine.SetLoopBool(false);
    spine.SetAnimationState("drop");
    EXPECT_EQ(coat.get<Skeleton>()->currentAnimation(), "drop");
    EXPECT_FALSE(coat.get<Skeleton>()->looping());
}

TEST_F(Spines, TheTimerReplaysAChosenClipEveryIntervalAndNothingWithNoneToChoose) {
    auto& idle = *child("idle").get<Skeleton>();
    auto& restless = *child("restless").get<Skeleton>();
    ticks(5 * 60 + 2);
    EXPECT_EQ(restless.currentAnimation(), "drop");
    EXPECT_EQ(restless.timeScale, 2.0F);
    EXPECT_EQ(idle.currentAnimation(), "sway");
    const float before = idle.trackTime();
    ticks(3 * 60);
    EXPECT_GT(idle.trackTime(), before) << "never restarted";
    // At time scale 2 these three seconds are worth six seconds of clip, so a track time under 2.1
    // shows a replay.
    EXPECT_LT(restless.trackTime(), 2.1F) << "restarted again after the interval";
}

}  // namespace
}  // namespace lk::testing
