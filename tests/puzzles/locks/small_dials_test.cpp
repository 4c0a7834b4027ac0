// The small rotary locks: their windows and the meter band's wrap as tables, then the paper-clip lock and the
// art-style panel in a small fixture.

#include "puzzles/locks/small_dials/small_dials.hpp"

#include <string>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/mini_game.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

// Two plain rules, the angle windows and the band's wrap, are checked with fixed numbers first.
// The room tests then load a fresh level in SetUp, set angles or call the lock's and panel's
// methods directly, and let frames pass before they look at the outcome. What the level's events
// report is read through said(), which also empties the record, so each reading covers the time
// since the one before. The panel's counter is static and outlives a room, which is why one test
// enters the level a second time.
TEST(SmallDialRules, TheClipWindowsIncludeTheirEndsAndTheBandWrapsPastItsThreshold) {
    using small_dial::inWindow;
    const std::pair<float, bool> clipTwo[] = {{114.0F, true}, {121.0F, true}, {113.9F, false}, {121.1F, false}};
    for (const auto& [angle, inside] : clipTwo)
        EXPECT_EQ(inWindow(angle, small_dial::kClipTwoFrom, small_dial::kClipTwoTo), inside) << angle;
    const std::pair<float, bool> clipOne[] = {{170.0F, true}, {212.0F, true}, {169.5F, false}, {212.5F, false}};
    for (const auto& [angle, inside] : clipOne)
        EXPECT_EQ(inWindow(angle, small_dial::kClipOneFrom, small_dial::kClipOneTo), inside) << angle;

    // The arguments are the value, the threshold, and the places where the band reappears at the
    // top and at the bottom. 1.2 is above 1.0, so the band jumps to the bottom value -0.8; -1.2 is
    // below -1.0, so it jumps to the top value 0.8.
    EXPECT_FLOAT_EQ(small_dial::wrapBand(1.2F, 1.0F, 0.8F, -0.8F), -0.8F) << "pulled up past it";
    EXPECT_FLOAT_EQ(small_dial::wrapBand(-1.2F, 1.0F, 0.8F, -0.8F), 0.8F) << "pulled down past it";
    EXPECT_FLOAT_EQ(small_dial::wrapBand(0.9F, 1.0F, 0.8F, -0.8F), 0.9F);
    EXPECT_FLOAT_EQ(small_dial::wrapBand(-1.0F, 1.0F, 0.8F, -0.8F), -1.0F) << "at the threshold it stays";
    // 0.9 is 1 less 0.5 times 0.2.
    EXPECT_FLOAT_EQ(small_dial::bandSquash(-0.5F, 0.2F), 0.9F);
}

class SmallDialTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/small-dials")->root());
        // The new level gets two frames to start up before its reports so far are thrown away, so
        // that a test sees none of them.
        ticks(2);
        said();
    }
    Object& in(const std::string& path) { return *room_->findPath(path); }
    Spajalice& clips() { return *in("clipCloseUp/lock").get<Spajalice>(); }
    void turn(const std::string& clip, float degrees) {
        in("clipCloseUp/lock/" + clip).transform().setEulerAngles({0, 0, degrees});
    }
    // Time is counted in frames at 60 a second. Adding 0.5 before the cut to int rounds to the
    // nearest frame, so a product that falls just under a whole number loses none.
    void seconds(float s) { ticks(static_cast<int>(s * 60.0F + 0.5F)); }

    Object* room_ = nullptr;
};

TEST_F(SmallDialTest, OneClipInItsWindowOpensNothing) {
    turn("one", 190.0F);
    clips().Release(Ref<Object>(in("clipCloseUp/lock/one")));
    EXPECT_TRUE(sounding(SOUND_IDS::MOVING_BALL_COMPAS));
    EXPECT_TRUE(clips().two);
    EXPECT_FALSE(clips().one);
    // The next test sees the safe open within about 2.2 seconds of the release, so after 2.5
    // seconds an opening that was merely delayed would show here.
    seconds(2.5F);
    EXPECT_FALSE(in("openSafe").activeSelf());
    clips().Restart();
    EXPECT_NEAR(in("clipCloseUp/lock/one").transform().eulerAngles().z, 10.0F, 1e-3F);
}

TEST_F(SmallDialTest, BothClipsInTheirWindowsOpenTheSafeAfterTheLockGoesBack) {
    in("clipCloseUp").get<Animator>()->setBool("Front", true);
    // 212 and 114 are the outer ends of the two windows, so this also proves that Release counts
    // the ends as inside.
    turn("one", 212.0F);
    turn("two", 114.0F);
    clips().Release(Ref<Object>(in("clipCloseUp/lock/two")));
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_FALSE(in("backdrop").get<BoxCollider>()->enabled());
    // The backdrop's collider is switched off within the call, while the removed colliders are
    // looked up a frame later.
    ticks(1);
    EXPECT_EQ(in("safe").get<BoxCollider>(), nullptr);
    EXPECT_EQ(in("clipCloseUp/lock/one").get<BoxCollider>(), nullptr) << "the clips take no more taps";
    // Close is called by hand to list the reactions that are still enabled on the mini game.
    in("safe").get<MiniGameContrloller>()->Close();
    EXPECT_THAT(said(), ElementsAre("close 0", "close 1")) << "closing no longer does what the lock undid";
    // The lock goes back first and the safe opens after it. At 79 frames from the release the lock
    // is back but the safe still shut, and 51 frames later it is open.
    seconds(1.3F);
    EXPECT_FALSE(in("clipCloseUp").get<Animator>()->getBool("Front"));
    EXPECT_TRUE(in("backdrop").get<BoxCollider>()->enabled());
    EXPECT_FALSE(in("openSafe").activeSelf());
    seconds(0.85F);
    EXPECT_TRUE(in("openSafe").activeSelf());
    EXPECT_TRUE(sounding(SOUND_IDS::OTVARANJE_METALNE_KUTIJE));
}

TEST_F(SmallDialTest, OnlyTheFirstStyleOpensThePanelsSafe) {
    auto& cubism = *in("panel/cubism").get<RotateOnMouseClick>();
    cubism.Klik();
    EXPECT_TRUE(in("panel/pointer").activeSelf());
    cubism.Check("Cubism");
    ticks(2);
    EXPECT_NEAR(in("panel/pointer").transform().eulerAngles().z, 0.0F, 1e-3F) << "turned to the plate on its right";
    EXPECT_FALSE(in("panel/inside/key").activeSelf());
    in("panel/gothic").get<RotateOnMouseClick>()->Check("Gothic");
    // The angle is read straight after Check, before a frame passes, so the pointer turns within
    // the call; the opening of the safe is given two frames.
    EXPECT_NEAR(in("panel/pointer").transform().eulerAngles().z, 90.0F, 1e-3F);
    ticks(2);
    EXPECT_TRUE(in("panel/inside/key").activeSelf());
    EXPECT_FALSE(in("panel/pointer").activeSelf());
    EXPECT_EQ(in("panel/safeBox").get<Sprite>()->spriteName(), cubism.safeOpen.name());
    EXPECT_FALSE(in("panel").get<BoxCollider>()->enabled());
    EXPECT_TRUE(in("panel/inside/door").get<BoxCollider>()->enabled()) << "the panel's parts take taps";
    EXPECT_GE(RotateOnMouseClick::counter.get(), 3);
}

// The shared counter used to survive the room, so that a second visit could never open the safe.
TEST_F(SmallDialTest, APanelEnteredAgainOpensAgain) {
    engine().destroy(room_);
    ticks(1);
    // The value is set while no room is loaded, as if left over from an earlier visit, so the
    // level that loads next has to clear it itself.
    RotateOnMouseClick::counter = 5;
    // From here objects are found through this reference, because room_ and in() still refer to
    // the destroyed level.
    Object& again = engine().instantiate(engine().library().load("locks/small-dials")->root());
    ticks(2);
    again.findPath("panel/gothic")->get<RotateOnMouseClick>()->Check("Gothic");
    ticks(2);
    EXPECT_TRUE(again.findPath("panel/inside/key")->activeSelf());
}

}  // namespace
}  // namespace lk::testing
