// The linked shields: the partners' turns and the snap as plain rules, then three stacked shields turned by the
// finger, the releases that count, the hint's guide and the alignment animation in a small fixture.

#include "puzzles/locks/shields/linked_shields.hpp"

#include <cmath>
#include <string>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/scene/object.hpp"
#include "kit/counters/counter.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A partner's turn is the plain difference after minus before, negated for one and multiplied by
// speed for the other: 30 to 20 at speed 1 gives +10 and -10.
TEST(LinkedShieldRules, ATurnGoesTheOtherWayToOnePartnerAndScaledToTheOther) {
    struct Case {
        float before, after, speed, opposite, scaled;
    };
    // The last case crosses zero on purpose: 350 to -5 counts as -355, not as the 5 degrees left
    // after wrapping, so the partners get 355 and -355 * 3 = -1065.
    for (const Case c : {Case{0.0F, 10.0F, 2.0F, -10.0F, 20.0F}, Case{30.0F, 20.0F, 1.0F, 10.0F, -10.0F},
                         Case{350.0F, -5.0F, 3.0F, 355.0F, -1065.0F}}) {
        const linked_shields::PartnerTurns t = linked_shields::partnerTurns(c.before, c.after, c.speed);
        EXPECT_FLOAT_EQ(t.opposite, c.opposite) << c.before << " to " << c.after;
        EXPECT_FLOAT_EQ(t.scaled, c.scaled) << c.before << " to " << c.after;
    }
    // The limit is exclusive: 145 lies 5 from 150 and snaps, while 140 lies exactly 10 away and
    // does not. 143 and -217 are the same direction, yet 360 apart as numbers.
    EXPECT_TRUE(linked_shields::withinSnap(145.0F, 150.0F, 10.0F));
    EXPECT_FALSE(linked_shields::withinSnap(140.0F, 150.0F, 10.0F));
    EXPECT_FALSE(linked_shields::withinSnap(143.0F, -217.0F, 10.0F)) << "angles are compared as read back";
}

class LinkedShields : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/shields")->root());
        ticks(2);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    Object& shield(const std::string& name) { return at("shields/" + name); }
    StitRotation& rotation(const std::string& name) { return *shield(name).get<StitRotation>(); }
    // Angles are read back from the transform, so a shield turned to -10 shows up as 350 in the
    // checks.
    float z(const std::string& name) { return shield(name).transform().eulerAngles().z; }
    // The angle is measured counter-clockwise from the x axis around the world origin, on the
    // plane z = 8, then projected to the screen.
    static glm::vec2 around(float radius, float degrees) {
        const float r = glm::radians(degrees);
        return screenOf(glm::vec3(radius * std::cos(r), radius * std::sin(r), 8.0F));
    }
    /// A finger down at `from` degrees on a circle of `radius` about the shields, moved to `to`, held, then lifted.
    void turn(float radius, float from, float to, bool liftAfter = true) {
        press(around(radius, from));
        ticks(2);
        drag(around(radius, to));
        ticks(2);
        if (liftAfter) {
            lift(around(radius, to));
            ticks(2);
        }
    }
    int count() { return at("counter").get<Counter>()->counter; }
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }

    Object* room_ = nullptr;
};

TEST_F(LinkedShields, TurningTheBigShieldTurnsOnePartnerBackAndTheOtherOnTwiceAsFar) {
    turn(1.8F, 0.0F, 10.0F);
    EXPECT_NEAR(z("big"), 10.0F, 0.05F);
    EXPECT_NEAR(z("middle"), 350.0F, 0.05F);
    EXPECT_NEAR(z("small"), 20.0F, 0.1F);
    // The grip is relative: the small shield stands at 20 and the finger lands at 90, so moving to
    // 80 takes it to 10 rather than to the finger's angle. Its opposite partner is the big shield,
    // which goes from 10 to 20.
    turn(0.6F, 90.0F, 80.0F);
    EXPECT_NEAR(z("small"), 10.0F, 0.2F) << "the small shield, gripped where it stood, turned back ten";
    EXPECT_NEAR(z("big"), 20.0F, 0.2F);
}

TEST_F(LinkedShields, OnlyAReleaseWithBothMarksInTheirZonesCountsAndNotDuringAHint) {
    turn(1.8F, 0.0F, 5.0F);
    // The marks are set by hand, so the small turns that follow serve only to produce a release.
    rotation("big").SetEnterToDestination(true);
    turn(1.8F, 5.0F, 6.0F);
    EXPECT_EQ(count(), 0) << "one mark only";
    EXPECT_TRUE(StitRotation::firstConnected.get());
    EXPECT_FALSE(StitRotation::secondConnected.get());

    rotation("big").SetEnterToDestination2(true);
    // Both marks are now set, so the hint flag alone keeps this release from counting.
    plan().playHint = true;
    turn(1.8F, 6.0F, 7.0F);
    EXPECT_EQ(count(), 0) << "a release during a hint changes nothing";
    EXPECT_FALSE(StitRotation::secondConnected.get());
    plan().playHint = false;
    turn(1.8F, 7.0F, 8.0F);
    // The first release that counts takes the counter from 0 straight to 2.
    EXPECT_EQ(count(), 2);
    EXPECT_THAT(said(), ElementsAre("solved"));
}

TEST_F(LinkedShields, APressDuringAHintIsIgnoredOnlyWhileThePlanWaitsForStepTwo) {
    plan().playHint = true;
    HintWithAssets::currentStep = 2;
    // 123 is a marker no press here would produce: an accepted press at 40 degrees on a shield
    // standing at 0 stores 0 - 40 = -40, as the second half shows.
    rotation("big").angleOffset = 123.0F;
    press(around(1.8F, 40.0F));
    ticks(2);
    EXPECT_FLOAT_EQ(rotation("big").angleOffset, 123.0F);
    lift(around(1.8F, 40.0F));
    ticks(2);
    EXPECT_NEAR(z("big"), 0.0F, 1e-3F) << "nor is it dragged";
    // The hint is still playing; only the step has changed, and that is enough for the press to be
    // taken.
    HintWithAssets::currentStep = 1;
    press(around(1.8F, 40.0F));
    ticks(2);
    EXPECT_NEAR(rotation("big").angleOffset, -40.0F, 0.05F);
    lift(around(1.8F, 40.0F));
    ticks(2);
}

TEST_F(LinkedShields, TheGuideWalksTheSmallShieldThenTheMiddleOneOntoTheirExactAngles) {
    auto& guide = *at("guide").get<StitHintHelper>();
    guide.UkljuciHint();
    EXPECT_NEAR(z("big"), 30.0F, 1e-3F);
    EXPECT_NEAR(z("middle"), 90.647F, 1e-3F);
    EXPECT_NEAR(z("small"), 143.062F, 1e-3F);
    EXPECT_TRUE(at("guide/fingers/small").activeSelf());
    EXPECT_TRUE(rotation("small").ukljuciHint);
    // The distance still to go: 150 - 143.062 = 6.938.
    EXPECT_NEAR(rotation("small").udaljenost, 6.938F, 1e-3F);

    turn(1.8F, 30.0F, 60.0F);
    EXPECT_NEAR(z("big"), 30.0F, 1e-3F) << "the big shield's drag is off";
    // Two degrees of drag alone would reach only 145.062; the snap supplies the remaining 4.938.
    turn(0.6F, 10.0F, 12.0F);
    EXPECT_FLOAT_EQ(z("small"), 150.0F) << "within the offset it snaps to its exact angle";
    EXPECT_TRUE(rotation("small").once);
    EXPECT_EQ(guide.hintNum, 2);
    EXPECT_FALSE(at("guide/fingers/small").activeSelf());
    EXPECT_TRUE(at("guide/fingers/middle").activeSelf());
    turn(0.6F, 12.0F, 40.0F);
    EXPECT_FLOAT_EQ(z("small"), 150.0F) << "a snapped shield turns no more";

    // Placed 5 degrees short of its exact angle of 20, so that a half-degree drag is enough to set
    // off the snap.
    shield("middle").transform().setEulerAngles(glm::vec3(0.0F, 0.0F, 15.0F));
    turn(1.3F, 50.0F, 50.5F);
    EXPECT_FLOAT_EQ(z("middle"), 20.0F);
    EXPECT_FALSE(at("guide/fingers/middle").activeSelf());
    EXPECT_TRUE(plan().stepsDone[3]);
}

TEST_F(LinkedShields, TheAlignmentSwingsTheShieldsOntoTheFirstAndBackWithTheirTapsOff) {
    shield("middle").transform().setEulerAngles(glm::vec3(0.0F, 0.0F, 90.0F));
    shield("small").transform().setEulerAngles(glm::vec3(0.0F, 0.0F, 180.0F));
    rotation("big").ConnectShield(0.5F);
    // Input goes off within the call itself, before any tick has run.
    EXPECT_FALSE(TouchController::interactable.get());
    EXPECT_FALSE(at("closeUp").get<BoxCollider>()->enabled());
    EXPECT_FALSE(shield("small").get<CircleCollider2D>()->enabled());
    ticks(19);
    EXPECT_NEAR(z("middle"), 0.0F, 1e-3F);
    // The small shield starts at 180, so a full turn may end at 360 as well as at 0; the remainder
    // accepts both.
    EXPECT_NEAR(std::fmod(z("small"), 360.0F), 0.0F, 1e-3F);
    ticks(25);
    EXPECT_NEAR(z("small"), 0.0F, 1e-3F) << "resting";
    // By now 69 ticks have passed and the shields are back at the angles they had before the call,
    // but input is checked only two ticks later.
    ticks(25);
    EXPECT_NEAR(z("middle"), 90.0F, 1e-3F);
    EXPECT_NEAR(z("small"), 180.0F, 1e-3F);
    ticks(2);
    EXPECT_TRUE(TouchController::interactable.get());
    EXPECT_TRUE(at("closeUp").get<BoxCollider>()->enabled());
    EXPECT_TRUE(shield("small").get<CircleCollider2D>()->enabled());
    EXPECT_TRUE(plan().stepsDone[2]);

    rotation("big").TurnShieldCollidersOff();
    // No tick runs in between, so the small shield goes from 180 to 0 at once, not through the
    // animation.
    EXPECT_NEAR(z("small"), 0.0F, 1e-3F);
    EXPECT_FALSE(shield("middle").get<CircleCollider2D>()->enabled());
}

}  // namespace
}  // namespace lk::testing
