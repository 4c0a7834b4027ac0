// The gem safes: the snap table and the orders, then a safe of eight gems turned by the finger in a small fixture.

#include "puzzles/locks/safe_dials/safe_dials.hpp"

#include <cmath>
#include <string>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "puzzles/locks/safe_dials/dial_grip.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests the judgement of a gem dial from its pure helpers up to complete safes driven by simulated
// touches. A touch grips the dial, drags it and lets go; a release near a gem snaps the dial,
// locks the colliders for a pause and then compares the gem with nextGem. Right gems light up and
// lose their collider, a wrong one starts the order again, and the eighth right one opens the
// safe. Two fixtures share the helpers: one ordinary safe and an art room safe with its own order
// and a shorter pause.
TEST(SafeDialRules, EachGemHasItsSnapAngleAndEachSafeItsOrder) {
    // The last row is a name that is no colour: it falls back to 0, the same angle as Red, so an
    // angle of 0 alone does not prove that a gem was recognised.
    const std::pair<const char*, float> table[] = {{"Red", 0.0F},      {"Pink", 45.0F},     {"Blue", 90.0F},
                                                   {"Green", 135.0F},  {"Orange", -180.0F}, {"Purple", -135.0F},
                                                   {"Yellow", -90.0F}, {"Cyan", -45.0F},    {"gem", 0.0F}};
    for (const auto& [gem, angle] : table) EXPECT_FLOAT_EQ(safe_dial::snapAngle(gem), angle) << gem;

    EXPECT_EQ(safe_dial::nextGem(safe_dial::kSefRotateOrder, "Red"), "Yellow");
    EXPECT_EQ(safe_dial::nextGem(safe_dial::kSefRotateOrder, "Purple"), "Orange");
    EXPECT_EQ(safe_dial::nextGem(safe_dial::kSefRotateOrder, "Orange"), "Orange") << "the last keeps its colour";
    EXPECT_EQ(safe_dial::nextGem(safe_dial::kLikovnoOrder, "Red"), "Orange");
    EXPECT_EQ(safe_dial::nextGem(safe_dial::kLikovnoOrder, "Yellow"), "Pink");
    // A name that is not in the order leads to the first gem, whereas the last gem leads to
    // itself.
    EXPECT_EQ(safe_dial::nextGem(safe_dial::kLikovnoOrder, "White"), "Red");
}

TEST(DialGrip, TheGripAngleHoldsForTheWholeDrag) {
    const glm::vec2 centre{100.0F, 100.0F};
    // A dial turned to 30 degrees, gripped straight above its centre.
    const glm::vec3 right{std::cos(glm::radians(30.0F)), std::sin(glm::radians(30.0F)), 0.0F};
    // The finger is at 90 degrees and the dial at 30, so the offset is 30 - 90 = -60.
    const float offset = dial_grip::gripOffset(right, centre, {100.0F, 150.0F});
    EXPECT_NEAR(offset, -60.0F, 1e-3F);
    EXPECT_NEAR(dial_grip::heldAngle(centre, {100.0F, 150.0F}, offset), 30.0F, 1e-3F) << "no jump at the press";
    // The finger has moved to the left of the centre, at 180 degrees, and 180 - 60 gives 120.
    EXPECT_NEAR(dial_grip::heldAngle(centre, {50.0F, 100.0F}, offset), 120.0F, 1e-3F) << "a quarter turn on";
}

class SafeDialTest : public KitTest {
protected:
    void open(const std::string& fixture) {
        room_ = &engine().instantiate(engine().library().load("locks/" + fixture)->root());
        ticks(2);
        said();
    }
    Object& in(const std::string& path) { return *room_->findPath(path); }
    // Asking for the base type lets the helper serve both fixtures, as the art room's dial carries
    // a derived class. The list must not be empty, since front() has no check.
    SafeDial& safe() { return *in("safe/dial").getAll<SafeDial>().front(); }
    float dialAngle() { return in("safe/dial").transform().eulerAngles().z; }
    // Lit and findable look at different objects: the mask sits on the child that bears the gem's
    // name, the collider on the holder above it. The tests need both, because a lit gem should no
    // longer be found.
    bool lit(const std::string& gem) { return in("safe/" + gem + "Spoke/gem/" + gem).get<SpriteMask>()->enabled(); }
    bool findable(const std::string& gem) { return in("safe/" + gem + "Spoke/gem").get<BoxCollider>()->enabled(); }
    void seconds(float s) { ticks(static_cast<int>(s * 60.0F + 0.5F)); }
    // Turns an angle into a screen point on a circle around the world's x and y origin, so the
    // angles are only right while the fixture's dial is centred there. For example 90 degrees
    // gives the world point (0, 0.8, 8).
    static glm::vec2 at(float degrees, float radius = 0.8F) {
        const float a = glm::radians(degrees);
        return screenOf({radius * std::cos(a), radius * std::sin(a), 8.0F});
    }
    /// Takes the dial where it points, turns it to `degrees` and lets go once the marker has felt what lies there.
    void turnTo(float degrees) {
        // Pressing exactly where the dial points makes the grip offset zero, so from here on the
        // dial's angle equals the finger's.
        press(at(dialAngle()));
        ticks(2);
        // Going by way of the halfway angle splits a long turn in two; from 0 to 180 the finger
        // passes 90, which leaves no doubt about the direction.
        drag(at(dialAngle() + (degrees - dialAngle()) * 0.5F));
        ticks(1);
        drag(at(degrees));
        // The marker finds gems through the physics, so it needs steps at the final angle before
        // the release asks what lies under it.
        steps(3);
        lift(at(degrees));
        ticks(2);
    }
    /// Turns to a gem, lets go and waits out the judgement.
    void choose(float degrees) {
        turnTo(degrees);
        // Thirty ticks outlast the pause of both safes, so the verdict is in and the colliders are
        // settled when this returns.
        seconds(0.5F);
    }

    Object* room_ = nullptr;
};

// Finger angles for each gem. Orange is 180 here and -180 in the snap table, which is the same
// place on the circle.
constexpr float kRed = 0.0F, kPink = 45.0F, kBlue = 90.0F, kGreen = 135.0F, kOrange = 180.0F, kPurple = -135.0F,
                kYellow = -90.0F, kCyan = -45.0F;

TEST_F(SafeDialTest, ARightGemLightsAfterThePauseAndCanNeverBeChosenAgain) {
    open("safe-dial");
    turnTo(kRed + 10.0F);
    EXPECT_FLOAT_EQ(dialAngle(), 0.0F) << "let go near red, the dial snaps onto it";
    EXPECT_FALSE(in("safe/dial").get<Collider2D>()->enabled()) << "nothing takes the finger during the pause";
    // Cyan was not chosen, yet its collider is off too: the pause locks every holder tried here,
    // and afterwards only the lit gem stays off.
    EXPECT_FALSE(findable("Cyan"));
    EXPECT_FALSE(in("backdrop").get<BoxCollider>()->enabled());
    EXPECT_FALSE(lit("Red"));
    seconds(0.5F);
    EXPECT_TRUE(lit("Red"));
    EXPECT_THAT(said(), ElementsAre("correct"));
    EXPECT_TRUE(sounding(SOUND_IDS::COMBINE_ITEMS));
    EXPECT_FALSE(findable("Red"));
    EXPECT_TRUE(findable("Cyan"));
    EXPECT_TRUE(in("safe/dial").get<Collider2D>()->enabled());
    EXPECT_EQ(safe().nextGem, "Yellow");

    // Over the lit red again, the marker finds nothing, so a release there is ignored.
    choose(kYellow);
    turnTo(kRed);
    EXPECT_THAT(said(), ElementsAre("correct"));
    EXPECT_NEAR(dialAngle(), 0.0F, 1e-3F);
    EXPECT_TRUE(in("safe/dial").get<Collider2D>()->enabled());
}

TEST_F(SafeDialTest, LettingGoBetweenGemsLeavesTheDialWhereItIs) {
    open("safe-dial");
    // At 68 degrees the dial is 22 from blue and 23 from pink, too far from either to snap, while
    // the 10 degrees of the test before were close enough.
    turnTo(kBlue - 22.0F);
    seconds(0.5F);
    EXPECT_NEAR(dialAngle(), 68.0F, 0.5F);
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_TRUE(in("safe/dial").get<Collider2D>()->enabled());
    choose(kRed);
    EXPECT_THAT(said(), ElementsAre("correct")) << "the next press grips it from there";
}

TEST_F(SafeDialTest, AWrongGemDarkensEveryGemAndTheOrderStartsAgainFromRed) {
    open("safe-dial");
    // These are the first six gems in order, which makes purple the seventh; orange is therefore
    // wrong although it belongs to the order.
    for (const float gem : {kRed, kYellow, kPink, kBlue, kCyan, kGreen}) choose(gem);
    EXPECT_EQ(said().size(), 6U);
    choose(kOrange);
    EXPECT_THAT(said(), ElementsAre("restart"));
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
    for (const char* gem : {"Red", "Yellow", "Pink", "Blue", "Cyan", "Green", "Orange"}) {
        EXPECT_FALSE(lit(gem)) << gem;
        EXPECT_TRUE(findable(gem)) << gem;
    }
    // Adding 360 before the remainder maps both -180 and 180 to 180, so either reading of the
    // angle passes.
    EXPECT_NEAR(std::fmod(dialAngle() + 360.0F, 360.0F), 180.0F, 1e-3F) << "the dial stays on the wrong gem";
    EXPECT_EQ(safe().nextGem, "Red");
    choose(kYellow);
    EXPECT_THAT(said(), ElementsAre("restart")) << "yellow is no longer next";
    choose(kRed);
    EXPECT_THAT(said(), ElementsAre("correct"));
}

TEST_F(SafeDialTest, TheEighthGemOpensTheSafeInTheRoom) {
    open("safe-dial");
    for (const float gem : {kRed, kYellow, kPink, kBlue, kCyan, kGreen, kPurple}) choose(gem);
    // Drops the seven "correct" entries so that only the last gem's words are compared.
    said();
    in("closeUp").get<Animator>()->setBool("Front", true);
    turnTo(kOrange);
    // 0.41 s comes to 25 ticks, enough for the pause but short enough to look at the room before
    // the safe swings open.
    seconds(0.41F);
    EXPECT_THAT(said(), ElementsAre("finish", "correct"));
    EXPECT_TRUE(safe().finish);
    EXPECT_FALSE(in("closeUp").get<Animator>()->getBool("Front"));
    EXPECT_FALSE(in("backdrop").get<BoxCollider>()->enabled());
    EXPECT_FALSE(in("safe/dial").get<Collider2D>()->enabled());
    // The removal of the opener's collider is looked for one tick after the finish.
    ticks(1);
    EXPECT_EQ(in("opener").get<BoxCollider>(), nullptr) << "the opener takes no more taps";
    EXPECT_TRUE(in("safe").get<BoxCollider>()->enabled()) << "only the art room's safe locks the dial's parent";
    seconds(1.2F);
    EXPECT_FALSE(in("openSafe").activeSelf());
    seconds(0.2F);
    EXPECT_TRUE(in("openSafe").activeSelf());
    EXPECT_TRUE(sounding(SOUND_IDS::SAFE_OPENING));
    EXPECT_GT(in("door").get<Sprite>()->color.a, 1.0F) << "the fade-in starts from the sprite's own alpha";
    EXPECT_FALSE(safe().transp);
}

TEST_F(SafeDialTest, TheArtRoomSafeJudgesQuicklyInItsOwnOrderAndCanSilenceItsFinish) {
    open("safe-dial-art");
    choose(kRed);
    turnTo(kOrange);
    // Six ticks are enough here, where the ordinary safe is given about half a second.
    seconds(0.1F);
    EXPECT_THAT(said(), ElementsAre("correct", "correct"));
    for (const float gem : {kPurple, kGreen, kCyan, kBlue, kYellow}) choose(gem);
    said();
    // The cast is unchecked and holds only because this fixture's dial is a SefRotateLikovno.
    static_cast<SefRotateLikovno&>(safe()).DisableOnFinish();
    choose(kPink);
    // The eighth gem would normally add "finish" before "correct"; after DisableOnFinish only the
    // verdict is said, though the finish flag is still set.
    EXPECT_THAT(said(), ElementsAre("correct"));
    EXPECT_TRUE(safe().finish);
    EXPECT_FALSE(in("safe").get<BoxCollider>()->enabled());
}

TEST_F(SafeDialTest, AHintResetIsSilentAndLeavesTheHoldersAlone) {
    open("safe-dial");
    choose(kRed);
    choose(kYellow);
    said();
    // Compared with a wrong gem, this reset also says "restart" and darkens the gems, but it plays
    // no error sound and does not switch the gems' colliders back on.
    safe().ResetSafeHint();
    EXPECT_THAT(said(), ElementsAre("restart"));
    EXPECT_FALSE(sounding(SOUND_IDS::ERROR));
    EXPECT_FALSE(lit("Red"));
    EXPECT_FALSE(findable("Red")) << "a hint switches the holders it needs on itself";
    EXPECT_EQ(safe().nextGem, "Red");
}

}  // namespace
}  // namespace lk::testing
