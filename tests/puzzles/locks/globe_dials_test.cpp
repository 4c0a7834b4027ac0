// The globes: the pass counting and the free globe's turn as tables, then the combination globe in a small fixture.

#include "puzzles/locks/globe_dials/globe_dials.hpp"

#include <string>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(GlobeDialRules, PassesCountInThePhasesDirectionAndAWrongOneSetsTheTrackerBack) {
    struct Case {
        int sign, counter, tracker, counterAfter, trackerAfter;
        bool taken;
    };
    // The counter adds up the passes of all phases and the tracker those since the last wrong
    // pass. Counter 0 wants a positive pass, 1 to 3 negative ones and 4 to 6 positive ones. A pass
    // the wrong way, or one with sign 0, keeps the counter and sets the tracker to 0; at counter 7
    // a pass is no longer taken.
    const Case cases[] = {
        {1, 0, 0, 1, 1, true},  {-1, 0, 2, 0, 0, true}, {-1, 1, 0, 2, 1, true}, {1, 2, 1, 2, 0, true},
        {-1, 3, 2, 4, 3, true}, {1, 4, 0, 5, 1, true},  {-1, 5, 1, 5, 0, true}, {1, 6, 2, 7, 3, true},
        {1, 7, 3, 7, 3, false}, {0, 2, 1, 2, 0, true},
    };
    for (const Case& c : cases) {
        // countPass changes both numbers through its arguments, so the loop gives it copies and
        // leaves the table row as the expectation.
        int counter = c.counter;
        int tracker = c.tracker;
        EXPECT_EQ(globe_dial::countPass(c.sign, counter, tracker), c.taken) << c.counter;
        EXPECT_EQ(counter, c.counterAfter) << c.sign << " at " << c.counter;
        EXPECT_EQ(tracker, c.trackerAfter) << c.sign << " at " << c.counter;
    }
    // A release is right when both numbers fit: the counter stands at 1, 4 or 6 and the tracker at
    // the phase's own 1, 3 or 2 passes. The result is the phase's index, or -1 for a wrong
    // release.
    EXPECT_EQ(globe_dial::releasedPhase(1, 1, true), 0);
    EXPECT_EQ(globe_dial::releasedPhase(4, 3, true), 1);
    EXPECT_EQ(globe_dial::releasedPhase(6, 2, true), 2);
    EXPECT_EQ(globe_dial::releasedPhase(7, 2, true), -1) << "past six passes the last phase is wrong";
    EXPECT_EQ(globe_dial::releasedPhase(1, 1, false), -1) << "never rested on the meridian";
    EXPECT_EQ(globe_dial::releasedPhase(0, 0, true), -1);
    // Turns of -10 and 350 degrees are the same orientation but opposite quaternions: z is about
    // -0.087 for the first and +0.087 for the second. The sign follows the quaternion as it is
    // stored, so normalising it first would change the answer.
    EXPECT_EQ(globe_dial::passSign(glm::angleAxis(glm::radians(-10.0F), glm::vec3(0, 0, 1))), -1);
    EXPECT_EQ(globe_dial::passSign(glm::angleAxis(glm::radians(350.0F), glm::vec3(0, 0, 1))), 1);
}

TEST(GlobeDialRules, TheFreeGlobeTurnsTheSameWayForRightBelowAndLeftAbove) {
    const float speed = 10.0F;
    const float threshold = 0.1F;
    // The turn is the finger's move times the speed, here 0.5 times 10, with a sign that depends
    // on the side of the globe where the finger is. The cases pair the same move with opposite
    // sides to pin that sign.
    EXPECT_FLOAT_EQ(globe_dial::freeTurn({0, -1, 0}, {0.5F, -1, 0}, threshold, speed), 5.0F) << "right, below";
    EXPECT_FLOAT_EQ(globe_dial::freeTurn({0, 1, 0}, {-0.5F, 1, 0}, threshold, speed), 5.0F) << "left, above";
    EXPECT_FLOAT_EQ(globe_dial::freeTurn({0, 1, 0}, {0.5F, 1, 0}, threshold, speed), -5.0F) << "right, above";
    // The sideways move of 0.05 is below the threshold of 0.1, so only the 0.4 upward counts and
    // gives 4.
    EXPECT_FLOAT_EQ(globe_dial::freeTurn({1, 0, 0}, {1.05F, 0.4F, 0}, threshold, speed), 4.0F) << "up, right side";
    EXPECT_FLOAT_EQ(globe_dial::freeTurn({-1, 0, 0}, {-1, 0.4F, 0}, threshold, speed), -4.0F) << "up, left side";
    EXPECT_FLOAT_EQ(globe_dial::freeTurn({1, 0, 0}, {1, -0.4F, 0}, threshold, speed), -4.0F) << "down, right side";
    // 0.25 is exact in binary, so the sideways move equals the threshold without rounding and the
    // case tests the boundary itself.
    EXPECT_FLOAT_EQ(globe_dial::freeTurn({0, 0, 0}, {0.25F, 3, 0}, 0.25F, speed), 0.0F) << "exactly the threshold";
}

class GlobeDialTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/globe-dial")->root());
        ticks(2);
        said();
    }
    Object& in(const std::string& path) { return *room_->findPath(path); }
    Object& globe() { return in("closeUp/puzzle/stand/globe"); }
    Grinic& point() { return *in("closeUp/puzzle/stand/globe/point").get<Grinic>(); }
    /// Turns the globe by the finger's way of setting its angle, a few degrees a physics step, from its start.
    void turnTo(float degrees) {
        // Goes in steps of 4 degrees with a physics step after each, so that the globe moves
        // through its passes instead of jumping over them. The last angle is the last multiple of
        // 4 within the limit: 70 stops at 68. The angles count from 0 and not from where the globe
        // stands, so letGo comes between two turns.
        const float step = degrees > 0 ? 4.0F : -4.0F;
        for (float a = step; std::abs(a) <= std::abs(degrees); a += step) {
            globe().transform().setEulerAngles({0, 0, a});
            steps(1);
        }
    }
    /// Lets go and waits until the globe is back at its start.
    void letGo() {
        globe().get<GlobusRotaton>()->RotationBackToFirstPosition();
        ticks(90);
    }
    bool lit(int line) { return in("lines/" + std::to_string(line)).activeSelf(); }

    Object* room_ = nullptr;
};

TEST_F(GlobeDialTest, OneTurnLeftThreeRightTwoLeftOpensAndFinishesOnce) {
    // How far the globe turns decides the number of passes: 70 degrees makes one, 110 two and 150
    // three. The counter thus goes from 1 to 4 to 6 over the three turns, with a release after
    // each.
    turnTo(70.0F);
    letGo();
    EXPECT_THAT(said(), ElementsAre("good"));
    EXPECT_TRUE(lit(1));
    EXPECT_FALSE(globe().get<GlobusRotaton>()->activator) << "back at the start";
    EXPECT_FALSE(point().rotation) << "the turn back leaves the counting disarmed";
    turnTo(-150.0F);
    letGo();
    EXPECT_THAT(said(), ElementsAre("good"));
    EXPECT_TRUE(lit(2));
    turnTo(110.0F);
    in("closeUp").get<Animator>()->setBool("Front", true);
    // Released directly rather than through letGo, whose 90 ticks would run past the moment when
    // the close-up goes back. That falls between ticks 75 and 79, and the room finishes later,
    // within 31 more.
    globe().get<GlobusRotaton>()->RotationBackToFirstPosition();
    EXPECT_THAT(said(), ElementsAre("good"));
    EXPECT_TRUE(lit(3));
    EXPECT_FALSE(in("pointer").activeSelf());
    EXPECT_FALSE(globe().get<Collider2D>()->enabled());
    ticks(75);
    EXPECT_TRUE(in("closeUp").get<Animator>()->getBool("Front"));
    ticks(4);
    EXPECT_FALSE(in("closeUp").get<Animator>()->getBool("Front"));
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_THAT(said(), IsEmpty());
    ticks(31);
    EXPECT_THAT(said(), ElementsAre("finished"));
}

TEST_F(GlobeDialTest, AWrongReleaseDarkensTheLinesAndStartsAgain) {
    letGo();
    EXPECT_THAT(said(), ElementsAre("bad")) << "a release without a counted pass";
    turnTo(70.0F);
    letGo();
    said();
    // Two passes after the first phase leave the counter at 3 and the tracker at 2, which fits no
    // phase. The release sets the counter back to 0, so the next right turn is the first phase
    // again.
    turnTo(-110.0F);
    letGo();
    EXPECT_THAT(said(), ElementsAre("bad")) << "two passes where three are wanted";
    EXPECT_FALSE(lit(1));
    EXPECT_EQ(point().counter, 0);
    turnTo(70.0F);
    letGo();
    EXPECT_THAT(said(), ElementsAre("good"));
}

// Passes beyond the last phase's six used to light the third line yet never finish.
TEST_F(GlobeDialTest, ALastPhaseWithTooManyPassesIsAWrongRelease) {
    // Sets the numbers by hand to a counter of 7 with a tracker of 2, as in the rules table. The
    // tracker alone would fit the last phase, so the refusal has to come from the counter.
    point().counter = 7;
    point().tracker = 2;
    point().activator = true;
    point().Checker();
    EXPECT_THAT(said(), ElementsAre("bad"));
    EXPECT_FALSE(lit(3));
    EXPECT_TRUE(globe().get<Collider2D>()->enabled());
}

}  // namespace
}  // namespace lk::testing
