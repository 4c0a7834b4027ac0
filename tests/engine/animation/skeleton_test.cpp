/*
 * Tests the skeleton, which plays named clips over the pieces of a placed coat and lays skin,
 * alpha and mask settings on them. Clips count 30 frames a second against 60 ticks, so a tick is
 * half a frame. Some settings are plain fields that take hold at the next tick, while the setter
 * methods show their effect at once, and the tests check before or after a tick accordingly.
 */
#include "engine/animation/skeleton.hpp"

#include <gmock/gmock.h>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/swatch.hpp"
#include "engine/loader/library.hpp"
#include "engine/probe.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

class Skeletons : public AnimationTest {};

TEST_F(Skeletons, StartAtTheirStartFrameAndFreezeAtTimeScaleZero) {
    Object& coat = place("coat");
    Skeleton& s = *coat.get<Skeleton>();
    const Object& sleeve = *coat.findChild("sleeve");
    EXPECT_EQ(s.currentAnimation(), "sway");
    EXPECT_FLOAT_EQ(s.trackTime(), 0.5F) << "frame 15 at 30 frames a second";
    ticks(1);
    // The sleeve turns one degree a frame here, and the first tick already moves time on by half a
    // frame, from 15 to 15.5.
    EXPECT_NEAR(angle(sleeve), 15.5F, 0.01F);

    s.timeScale = 0.0F;
    ticks(30);
    EXPECT_NEAR(angle(sleeve), 15.5F, 0.01F);
    s.timeScale = 2.0F;
    // Fifteen ticks at double speed are 15 frames, from 15.5 to 30.5. The swing turns back at 30,
    // which leaves 29.5.
    ticks(15);
    EXPECT_NEAR(angle(sleeve), 29.5F, 0.01F) << "a later time scale resumes from the frozen pose";

    s.timeScale = 0.0F;
    s.startFromFrame(6);
    ticks(5);
    EXPECT_NEAR(angle(sleeve), 6.0F, 0.01F) << "the pose jumps to the frame and stays";
    EXPECT_TRUE(s.looping());
    s.timeScale = 1.0F;
    // Two seconds, or 60 frames, bring the clip back to frame 6.
    ticks(120);
    EXPECT_NEAR(angle(sleeve), 6.0F, 0.02F) << "a looping clip comes round again";
}

TEST_F(Skeletons, PlayNamedClipsThatHoldTheirLastPoseAndCall) {
    Object& coat = place("coat");
    Skeleton& s = *coat.get<Skeleton>();
    const Object& body = *coat.findChild("body");
    ticks(1);
    journal().clear();
    s.setAnimation("drop", false);
    EXPECT_EQ(s.currentAnimation(), "drop");
    // Longer than the clip lasts, so the checks below see the held last pose and a call that has
    // not repeated.
    ticks(90);
    EXPECT_FLOAT_EQ(body.transform().localPosition().y, -3.0F);
    EXPECT_FLOAT_EQ(body.transform().localPosition().z, 1.0F) << "one channel leaves the others";
    EXPECT_THAT(journal(), ElementsAre("coat says [landed]"));

    expectFaults(1);
    s.setAnimation("fall", false);
    // An unknown clip logs a fault and leaves the current one in place.
    EXPECT_EQ(s.currentAnimation(), "drop");
}

TEST_F(Skeletons, SkinsAlphaAndMasksReachEveryPiece) {
    Object& coat = place("coat");
    Skeleton& s = *coat.get<Skeleton>();
    Swatch& body = *coat.findChild("body")->get<Swatch>();
    Swatch& sleeve = *coat.findChild("sleeve")->get<Swatch>();
    ticks(1);
    EXPECT_EQ(body.mood, Mood::Calm);
    EXPECT_FLOAT_EQ(sleeve.colour.a, 0.8F);

    s.alpha = 0.5F;
    // Three ticks show that the product does not build up: 0.8 halved once is 0.4, while halving
    // on each tick would give 0.1.
    ticks(3);
    EXPECT_FLOAT_EQ(sleeve.colour.a, 0.4F) << "the alpha multiplies the piece's own, once";
    EXPECT_FLOAT_EQ(body.colour.a, 0.5F);

    s.setSkin("red");
    EXPECT_EQ(s.currentSkin(), "red");
    EXPECT_EQ(body.frame, "coat-red");
    EXPECT_EQ(sleeve.colour, (Color{1, 0, 0, 0.5F})) << "the skin shows at once, under the alpha";
    s.alpha = 1.0F;
    // The piece's own alpha is kept apart from the skeleton's, so full strength comes back after
    // the tick.
    ticks(1);
    EXPECT_EQ(sleeve.colour, (Color{1, 0, 0, 1}));
    s.setSkin("blue");
    EXPECT_EQ(body.frame, "coat-blue");
    EXPECT_EQ(sleeve.colour, (Color{1, 0, 0, 1})) << "a skin changes only what it names";

    // The method reaches the pieces without a tick; the field assigned below needs one.
    s.setMaskInteraction(MaskInteraction::VisibleOutside);
    EXPECT_EQ(body.mood, Mood::Glad);
    EXPECT_EQ(sleeve.mood, Mood::Glad);
    s.maskInteraction = MaskInteraction::VisibleInside;
    ticks(1);
    EXPECT_EQ(body.mood, Mood::Cross);

    expectFaults(1);
    s.setSkin("green");
    EXPECT_EQ(s.currentSkin(), "blue");
}

// The same settings as above, made in the document and with no calls from code: the red skin's
// full alpha shows as 0.5 under the skeleton's own.
TEST_F(Skeletons, ContentSetsTheFirstClipSkinAndAlpha) {
    Object& coat = place("coat-red");
    const Skeleton& s = *coat.get<Skeleton>();
    ticks(1);
    EXPECT_EQ(s.currentAnimation(), "drop");
    EXPECT_FALSE(s.looping());
    EXPECT_EQ(s.currentSkin(), "red");
    EXPECT_EQ(coat.findChild("body")->get<Swatch>()->frame, "coat-red");
    EXPECT_EQ(coat.findChild("sleeve")->get<Swatch>()->colour, (Color{1, 0, 0, 0.5F}));
}

}  // namespace
}  // namespace lk::testing
