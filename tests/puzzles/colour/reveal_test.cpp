// The reveals: rubbing the sheet until its event, the inscription that fires at 60 % alpha, and the light switch
// with its hidden code.

#include "puzzles/colour/reveal/reveal.hpp"

#include <string>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "kit/kit_fixture.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two things that come to light by alpha and one by darkness are tested on a single loaded room.
// The pencil is moved onto a sheet and physics steps raise the sheet's alpha until an event fires,
// whereas the inscription watches its own alpha frame by frame. The switch toggles between light
// and dark, and its methods for screen and laptop decide whether the dark shows the code at once,
// later or not at all. SetUp lets two ticks pass and drops what was said, which includes the
// inscription's first event.
class Reveal : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/colour/reveal")->root());
        ticks(2);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    PenMove& pen() { return *at("pencil").get<PenMove>(); }
    float sheetAlpha() { return at("WhiteBackground").get<Sprite>()->color.a; }
    Prekidac& light() { return *at("switch").get<Prekidac>(); }

    Object* room_ = nullptr;
};

TEST_F(Reveal, RubbingFiresAtSixtyPercentOnTheHundredAndTwentyFirstStepOfContact) {
    move(at("pencil"), at("WhiteBackground").transform().position());
    // The contact is noticed in a physics step, so the scratching starts with the first one.
    steps(1);
    EXPECT_TRUE(sounding(SOUND_IDS::GRAPHITE_PEN));
    // The step above already rubbed, so the count starts at 1.
    int stepsTaken = 1;
    // The limit of 300 ends the loop if the event does not come. said() also removes the entry it
    // finds, so the later check for an empty log sees only new events.
    while (said().empty() && stepsTaken < 300) {
        steps(1);
        ++stepsTaken;
    }
    EXPECT_NEAR(pen().i, 0.605F, 1e-4F) << "121 steps of 0.005";
    // The alpha is one step of 0.005 behind the counter: 0.6 against 0.605.
    EXPECT_NEAR(sheetAlpha(), 0.6F, 1e-4F);
    EXPECT_TRUE(pen().eventTriggered);
    EXPECT_FALSE(sounding(SOUND_IDS::GRAPHITE_PEN)) << "the scratching stops with the event";

    // Ten more steps add 0.05, from 0.605 to about 0.655.
    steps(10);
    EXPECT_THAT(said(), IsEmpty()) << "once only";
    EXPECT_GT(pen().i, 0.65F) << "rubbing goes on";
}

TEST_F(Reveal, LeavingKeepsTheAlphaAndComingBackScratchesAgain) {
    move(at("pencil"), at("WhiteBackground").transform().position());
    steps(20);
    const float reached = sheetAlpha();
    // Twenty steps can add about 0.1, so 0.05 is a loose lower bound.
    EXPECT_GT(reached, 0.05F);
    move(at("pencil"), glm::vec3(0, 5, 8));
    steps(2);
    EXPECT_FALSE(sounding(SOUND_IDS::GRAPHITE_PEN));
    steps(10);
    EXPECT_FLOAT_EQ(sheetAlpha(), reached) << "contact time raises the alpha, nothing else";
    move(at("pencil"), at("WhiteBackground").transform().position());
    steps(1);
    EXPECT_TRUE(sounding(SOUND_IDS::GRAPHITE_PEN));
    // Release silences the scratching while the pencil still lies on the sheet, and the steps
    // after it go on raising the alpha.
    pen().Release();
    EXPECT_FALSE(sounding(SOUND_IDS::GRAPHITE_PEN));
    steps(2);
    EXPECT_GT(sheetAlpha(), reached);

    move(at("pencil"), at("OtherSheet").transform().position());
    const float before = pen().i;
    steps(10);
    EXPECT_FLOAT_EQ(pen().i, before) << "another sheet is not rubbed";
    EXPECT_FLOAT_EQ(at("OtherSheet").get<Sprite>()->color.a, 0.0F);
}

TEST_F(Reveal, TheInscriptionFiresOnceAtSixtyPercent) {
    // The check switches itself off when it fires, so being disabled is the sign that it has.
    EXPECT_FALSE(at("inscription").get<NatpisCheck>()->enabled()) << "it starts at 0.6 and fires in its first frame";
    ticks(5);
    EXPECT_THAT(said(), IsEmpty());

    // The alpha is lowered before the check is switched on again, since at 0.6 it would fire at
    // once.
    at("inscription").get<Sprite>()->color.a = 0.59F;
    at("inscription").get<NatpisCheck>()->setEnabled(true);
    ticks(3);
    EXPECT_THAT(said(), IsEmpty());
    // Exactly 0.6 is enough.
    at("inscription").get<Sprite>()->color.a = 0.6F;
    ticks(1);
    EXPECT_THAT(said(), ElementsAre("inscription"));
}

TEST_F(Reveal, TheDarkTintsAndSwapsAndTheLightBringsTheKeypad) {
    // The room starts with the light on, so the first call makes it dark.
    light().Switch();
    EXPECT_TRUE(light().isLightOff);
    EXPECT_TRUE(sounding(SOUND_IDS::LIGHTS_OFF));
    EXPECT_EQ(at("wall").get<Sprite>()->color, (Color{0.2F, 0.2F, 0.4F, 1}));
    EXPECT_TRUE(at("glow").activeSelf());
    EXPECT_FALSE(at("lamp").activeSelf());
    EXPECT_FALSE(at("keypad").get<BoxCollider>()->enabled()) << "the dark leaves the keypad alone";
    EXPECT_FALSE(at("code").activeSelf()) << "neither the screen nor the laptop";
    light().Switch();
    EXPECT_FALSE(light().isLightOff);
    EXPECT_TRUE(sounding(SOUND_IDS::LIGHTS_ON));
    EXPECT_EQ(at("desk").get<Sprite>()->color, Color::white());
    EXPECT_FALSE(at("glow").activeSelf());
    EXPECT_TRUE(at("lamp").activeSelf());
    EXPECT_TRUE(at("keypad").get<BoxCollider>()->enabled());
}

TEST_F(Reveal, TheCodeShowsOnlyInTheDarkOnceScreenAndLaptopAreReady) {
    light().Laptop();
    // The laptop is ready and the room dark, but the code also needs the screen.
    light().Switch();
    EXPECT_FALSE(at("code").activeSelf()) << "the screen is still down";
    light().Check();
    // 55 ticks are just short of a second, and the ten below go past it.
    ticks(55);
    EXPECT_FALSE(at("code").activeSelf());
    ticks(10);
    EXPECT_TRUE(at("code").activeSelf()) << "a second after the laptop's check";

    light().Switch();
    ticks(1);
    EXPECT_FALSE(at("code").activeSelf()) << "the light's first frame hides it";
    // Now the screen counts as ready too, so from here the switch shows and hides the code itself,
    // without a delay.
    light().Roll();
    light().Switch();
    EXPECT_TRUE(at("code").activeSelf()) << "both ready: the dark shows it at once";
    // This starts a delayed show in the dark, and the light goes on before it is due.
    light().CheckPlatno();
    light().Switch();
    EXPECT_FALSE(at("code").activeSelf()) << "with both ready the light hides it at once";
    ticks(40);
    EXPECT_FALSE(at("code").activeSelf()) << "the screen's delayed show finds the light on";
    // The code is switched on from outside to prove that it is hidden again in a frame, not only
    // at the moment of switching.
    at("code").setActive(true);
    ticks(1);
    EXPECT_FALSE(at("code").activeSelf()) << "kept hidden while the light is on";

    light().Delete();
    // The collider's removal is checked a tick after the call.
    ticks(1);
    EXPECT_EQ(at("switch").get<BoxCollider>(), nullptr);
}

}  // namespace
}  // namespace lk::testing
