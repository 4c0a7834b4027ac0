// The timed basketball: where a dragged ball comes to rest and when it shows its shadow, as tables; then the
// countdown, the baskets, the walls and the hint's demonstration on a small court.

#include "puzzles/physics/basketball/basketball.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "kit/counters/counter.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tables check where a ball rests, when it shows its shadow, how seconds are shown and how far the
// court reaches. The room tests then play on a loaded court: a press starts the countdown, shoot()
// carries a ball into the basket's trigger, and the end of the time lays out a new set of balls.
// The running clock, the points and whether a ball may follow the finger are static and shared by
// the whole set, so one ball's press, basket or wall contact affects the others. Balls are
// therefore fetched anew through ball(), as a set can be replaced or lose a child.
TEST(BasketballRules, ADraggedBallRestsOnTheSurfaceUnderItAndShowsItsShadowJustAboveOne) {
    // The floor is at -2, the lower step at -1.5 and the upper one at -1. The steps lie to the
    // left: the lower one reaches from x -4 to -2, and the upper one begins left of -4.
    const basketball::Surfaces s{-2.0F, -1.5F, -1.0F, -2.0F, -4.0F};
    struct Case {
        glm::vec2 at;
        float restsAt;
        bool shadow;
        const char* why;
    };
    // For a ball at (-3, -1.8), x lies over the lower step, whose top -1.5 is higher than the
    // ball, so it is lifted to -1.5. At x -1.9 the same height is left alone, because just the
    // floor at -2 is below it.
    const std::vector<Case> cases = {
        {{0.0F, -3.0F}, -2.0F, true, "below the floor it is lifted onto it"},
        {{0.0F, -1.99F}, -1.99F, true, "just above the floor it casts its shadow"},
        {{0.0F, -1.98F}, -1.98F, false, "0.02 above the floor it does not"},
        {{-3.0F, -1.8F}, -1.5F, true, "over the lower step it is lifted onto it"},
        {{-2.0F, -1.8F}, -1.5F, true, "the step's right end belongs to it"},
        {{-4.0F, -1.8F}, -1.5F, true, "at the steps' meeting the lower step wins"},
        {{-5.0F, -1.8F}, -1.0F, true, "over the upper step it is lifted onto that"},
        {{-5.0F, -0.5F}, -0.5F, false, "above the upper step it is left alone"},
        {{-1.9F, -1.8F}, -1.8F, false, "right of the steps only the floor counts"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(basketball::liftOntoSurface(c.at, s), glm::vec2(c.at.x, c.restsAt)) << c.why;
        // The shadow is judged where the ball has come to rest, not where it was dragged to. The
        // ball may be 0.01 above a surface but not 0.02.
        const glm::vec2 rested(c.at.x, c.restsAt);
        EXPECT_EQ(basketball::nearSurface(rested, s), c.shadow) << c.why;
    }
    // Fractions are cut off, not rounded, so 0 is already shown during the last second.
    EXPECT_EQ(basketball::shownSeconds(6.99F), 6);
    EXPECT_EQ(basketball::shownSeconds(0.5F), 0);
    // x is held between -6.3 and 2.7 and y between -3 and 2.5, while z passes through unchanged.
    EXPECT_EQ(basketball::keepOnCourt({-9.0F, 9.0F, 8.0F}), glm::vec3(-6.3F, 2.5F, 8.0F));
    EXPECT_EQ(basketball::keepOnCourt({3.0F, -4.0F, 8.0F}), glm::vec3(2.7F, -3.0F, 8.0F));
}

class Basketball : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        court_ = &engine().instantiate(engine().library().load("puzzles/physics/basketball")->root());
        ticks(1);
        said();
    }
    Object& at(const std::string& path) { return *court_->findPath(path); }
    PointCounter7_5& counter() { return *court_->get<PointCounter7_5>(); }
    // The set is replaced when the time runs out, so a reference to a ball taken before that must
    // not be used afterwards.
    Object& set() { return *counter().ballsInstance; }
    Object& ball(int i) { return set().child(static_cast<std::size_t>(i)); }
    void wait(float seconds) { ticks(static_cast<int>(seconds * 60.0F + 0.5F)); }
    /// The digit the seven segments show, or -1 for none.
    int digit() {
        // Tries each digit and accepts the one whose seven masks all agree with the display, so a
        // pattern that fits no digit gives -1.
        for (int d = 0; d < 10; ++d) {
            bool all = true;
            for (std::size_t i = 0; i < 7; ++i) {
                all = all && at("digit").child(i).activeSelf() == segmentMaskActive(d, i);
            }
            if (all) return d;
        }
        return -1;
    }
    /// Carries ball `i` into the basket's trigger.
    void shoot(int i) {
        // The ball is placed in the trigger directly, and the two physics steps let the contact be
        // noticed.
        move(ball(i), at("Kos").transform().position());
        steps(2);
    }
    Object* court_ = nullptr;
};

TEST_F(Basketball, TheCountdownWaitsForTheFirstPressThenShowsWholeSecondsAndSoundsOnceFromThree) {
    EXPECT_EQ(digit(), 7);
    EXPECT_TRUE(sounding(SOUND_IDS::KOS_LOPTA_POCETAK));
    wait(1.0F);
    EXPECT_EQ(digit(), 7) << "nothing counts before a ball is taken";
    EXPECT_EQ(counter().firstBall.get(), &ball(0));

    ball(0).get<Ball7_5>()->Pressed();
    ticks(1);
    // One frame takes the time from 7 to about 6.98, and the cut-off fraction leaves 6, so 7 is
    // seen just while the clock stands still.
    EXPECT_EQ(digit(), 6) << "the first frame of a run shows 6";
    wait(3.5F);
    EXPECT_EQ(digit(), 3);
    EXPECT_TRUE(sounding(SOUND_IDS::COUNT_DOWN));
    // Stopped by hand, so that the check after the next wait would notice if the sound were
    // started a second time while 3 is still shown.
    registry().StopSound(SOUND_IDS::COUNT_DOWN);
    wait(0.3F);
    EXPECT_EQ(digit(), 3);
    EXPECT_FALSE(sounding(SOUND_IDS::COUNT_DOWN)) << "the last-seconds sound starts once a run";

    Object* spent = &set();
    // With this wait 433 frames have passed since the press, about 7.2 seconds, just beyond the
    // end of the run.
    wait(3.4F);
    EXPECT_THAT(said(), ElementsAre("timer end"));
    EXPECT_EQ(digit(), 7);
    EXPECT_FALSE(PointCounter7_5::count.get());
    EXPECT_NE(&set(), spent) << "a fresh set is laid out";
    EXPECT_EQ(counter().firstBall.get(), &ball(0));
    EXPECT_TRUE(sounding(SOUND_IDS::KOS_LOPTA_POCETAK));
    wait(1.0F);
    EXPECT_EQ(digit(), 7) << "and it waits for the next press";
}

TEST_F(Basketball, EachBallScoresOnceAndEnoughBasketsEndTheGame) {
    ball(0).get<Ball7_5>()->Pressed();
    shoot(0);
    EXPECT_THAT(said(), ElementsAre("point 0"));
    EXPECT_EQ(PointCounter7_5::currentPoints.get(), 1);
    EXPECT_TRUE(HintWithAssets::instance.get()->stepsDone[0]) << "the first basket of a run";
    EXPECT_FALSE(at("pointer").activeSelf());
    EXPECT_TRUE(sounding(SOUND_IDS::MREZICA));
    // The ball disappears from view at once, but its object stays for another half second, and in
    // that time it must not score again.
    EXPECT_FALSE(ball(0).get<Sprite>()->enabled());

    // Taken out of the basket and brought back, so that it enters the trigger anew.
    move(ball(0), {0.0F, 0.0F, 8.0F});
    steps(2);
    shoot(0);
    EXPECT_THAT(said(), IsEmpty()) << "a ball that scored cannot score again";
    wait(0.5F);
    EXPECT_EQ(set().childCount(), 1U) << "a scored ball goes half a second after its basket";

    shoot(0);  // the remaining ball, now child 0
    EXPECT_THAT(said(), ElementsAre("point 1"));
    // The second basket is enough here: the clock stops, the points return to 0 for the next game
    // and the balls are put away.
    EXPECT_FALSE(PointCounter7_5::count.get());
    EXPECT_EQ(PointCounter7_5::currentPoints.get(), 0);
    EXPECT_FALSE(at("balls").activeSelf());
    wait(0.2F);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
}

TEST_F(Basketball, ADraggedBallStaysOnTheFloorAndAWallLetsEveryBallGo) {
    Object& first = ball(0);
    auto& rules = *first.get<Ball7_5>();
    rules.OnMove();
    EXPECT_EQ(first.transform().position(), glm::vec3(0.0F, -2.0F, 8.0F)) << "no ball follows before a press";

    rules.Pressed();
    press(screenOf({1.0F, -4.0F, 8.0F}));
    ticks(1);
    rules.OnMove();
    EXPECT_NEAR(first.transform().position().x, 1.0F, 1e-3F);
    EXPECT_EQ(first.transform().position().y, -2.0F) << "the finger below the floor leaves the ball on it";
    EXPECT_TRUE(first.findPath("shadow")->activeSelf());
    // Two units above the floor is far beyond the shadow's margin, and the next frame hides it
    // without another drag.
    move(first, {1.0F, 0.0F, 8.0F});
    ticks(1);
    EXPECT_FALSE(first.findPath("shadow")->activeSelf());

    move(first, {-7.0F, 0.0F, 8.0F});
    ticks(1);
    EXPECT_FLOAT_EQ(first.transform().position().x, -6.3F) << "kept on the court";
    // The ball itself is held at x -6.3, so its child is moved out alone to touch the wall.
    move(first.child(1), {-7.7F, 0.0F, 8.0F});
    steps(2);
    EXPECT_THAT(said(), ElementsAre("let go 0"));
    EXPECT_FALSE(Ball7_5::move.get());
    // The finger goes on to a new place, so a ball that still followed would visibly move.
    drag(screenOf({2.0F, 1.0F, 8.0F}));
    ticks(1);
    const glm::vec3 before = ball(1).transform().position();
    ball(1).get<Ball7_5>()->OnMove();
    EXPECT_EQ(ball(1).transform().position(), before) << "no ball follows until one is pressed again";
}

TEST_F(Basketball, TheHintDemonstratesWithTheFirstBallAloneAndThenTheClockRunsAtOnce) {
    // Set before SetFirstBall, which then lays out a fresh set for the demonstration and leaves
    // just the first ball able to react to a press.
    HintWithAssets::instance.get()->playHint = true;
    Object* spent = &set();
    counter().SetFirstBall();
    EXPECT_THAT(said(), ElementsAre("timer end"));
    EXPECT_NE(&set(), spent);
    auto& first = *ball(0).get<ObjectClickEvents>();
    auto& second = *ball(1).get<ObjectClickEvents>();
    // Entry 0 of the pressed event is the game's own reaction and entry 1 the hint's; the second
    // ball loses even entry 0.
    EXPECT_TRUE(first.onPressedEvent.isEnabled(0));
    EXPECT_FALSE(first.onPressedEvent.isEnabled(1)) << "the press's hint reaction is off";
    EXPECT_FALSE(second.onPressedEvent.isEnabled(0));

    ball(0).get<Ball7_5>()->Pressed();
    ticks(2);
    EXPECT_FALSE(PointCounter7_5::count.get()) << "a press during the demonstration starts no countdown";
    shoot(0);
    EXPECT_THAT(said(), ElementsAre("hint point", "point 0"));

    // The demonstration has to be over before ResumeAfterHint, which gives the other ball its
    // reaction back and starts the clock without waiting for a press.
    HintWithAssets::instance.get()->playHint = false;
    counter().ResumeAfterHint();
    EXPECT_THAT(said(), ElementsAre("timer end"));
    EXPECT_TRUE(PointCounter7_5::count.get());
    EXPECT_TRUE(second.onPressedEvent.isEnabled(0));
    ticks(1);
    EXPECT_EQ(digit(), 6);
}

}  // namespace
}  // namespace lk::testing
