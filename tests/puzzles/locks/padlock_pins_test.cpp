// The padlock's timing pins: the pairs of points and what each catch does as plain rules, then the pins' slide, a
// miss, the four catches and the opening in a small fixture.

#include "puzzles/locks/padlock/padlock_pins.hpp"

#include <string>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/background_controller.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PadlockRules, APinTurnsBackAtEitherEndOfItsPairAndEachCatchHandsOnFaster) {
    // Points come in pairs, an even one and the odd one after it, so a pin at 4 turns to 5 and at
    // 5 back to 4, without crossing into another pin's pair.
    const int ends[] = {0, 1, 2, 3, 4, 5, 6, 7};
    const int back[] = {1, 0, 3, 2, 5, 4, 7, 6};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(padlock::otherEnd(ends[i]), back[i]) << i;

    struct Case {
        int pin, step, next;
        float speedUp;
    };
    // The rule behind the rows: pin i completes hint step i + 3, hands on to point 2 * (i + 1) and
    // raises the speed by 0.5 * (i + 1). Pin 2 gives step 5, point 6 and 1.5. The last pin has no
    // successor, so its next point is -1.
    for (const Case c : {Case{0, 3, 2, 0.5F}, Case{1, 4, 4, 1.0F}, Case{2, 5, 6, 1.5F}, Case{3, 6, -1, 0.0F}}) {
        const padlock::Catch caught = padlock::catchOf(c.pin);
        EXPECT_EQ(caught.step, c.step) << c.pin;
        EXPECT_EQ(caught.nextPosition, c.next) << c.pin;
        EXPECT_FLOAT_EQ(caught.speedUp, c.speedUp) << c.pin;
    }
}

class Padlock : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/padlock")->root());
        ticks(2);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    Katanac& lock() { return *at("padlock/closeUp/puzzle").get<Katanac>(); }
    // Pins are looked up by name, "0" to "3", which here matches their order in the lock.
    Object& pin(int i) { return at("padlock/closeUp/puzzle/pins/" + std::to_string(i)); }
    /// Puts pin `i` inside its catch zone, as the zone's contact does.
    void inZone(int i) { pin(i).get<OnTriggerEnterEvent>()->otherObj = Ref<Object>(at("box")); }
    bool stepDone(int i) { return room_->get<HintWithAssets>()->stepsDone[static_cast<std::size_t>(i)]; }
    void wait(float seconds) { ticks(static_cast<int>(seconds * 60.0F + 0.5F)); }

    Object* room_ = nullptr;
};

TEST_F(Padlock, TheMovingPinSlidesToItsPointAndBackWhileTheOthersStandStill) {
    ticks(10);
    // posNumber is the point the pin is heading for, so it changes on arrival. The first stretch
    // is 0.36 units, or 0.12 s, about 7 ticks. The next, of one unit, takes 20 ticks, so the pin
    // is still under way to point 1 here.
    EXPECT_EQ(lock().posNumber, 1) << "from -2.36 it reached -2 within a fifth of a second at 3 units a second";
    EXPECT_FLOAT_EQ(pin(1).transform().position().y, -2.36F);
    wait(0.45F);
    // The pin arrived around tick 27 and needs 20 more to get down again. The check, at about tick
    // 39 with the two from SetUp, falls in between.
    EXPECT_EQ(lock().posNumber, 0) << "and -1, one unit further, within half a second more";
    EXPECT_FLOAT_EQ(pin(0).transform().position().x, 0.0F);
}

TEST_F(Padlock, AMissDropsEveryPinAndPauses) {
    // Raises the base speed too, unlike SetOnlySpeed() in the next test. The pause at the end must
    // come back to 20.
    lock().SetSpeed(20.0F);
    // One catch first, so that the miss has a caught pin to drop as well as a moving one.
    inZone(0);
    lock().Click();
    ticks(5);
    // An assertion that stops the test, as what follows only makes sense once pin 1 is the moving
    // one.
    ASSERT_EQ(lock().currentPin, 1);
    EXPECT_GT(pin(1).transform().position().y, -2.36F) << "pin 1 moves now";
    said();

    // Pin 1 has nothing in its zone, which makes this tap a miss.
    lock().Click();
    EXPECT_TRUE(sounding(SOUND_IDS::MAIN_BUTTON_CLICK));
    EXPECT_THAT(said(), ElementsAre("restart hint", "restart sound"));
    EXPECT_EQ(lock().currentPin, 0);
    EXPECT_EQ(lock().posNumber, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(pin(i).transform().localPosition().y, -2.36F) << i;
        EXPECT_FLOAT_EQ(pin(i).transform().localPosition().x, static_cast<float>(i)) << i;
        // The zone contacts are cleared too. If pin 0 kept its own, the next tap would catch it
        // wherever it stood.
        EXPECT_FALSE(pin(i).get<OnTriggerEnterEvent>()->otherObj) << i;
    }
    wait(0.45F);
    EXPECT_FLOAT_EQ(lock().speed, 0.0F);
    EXPECT_FLOAT_EQ(pin(0).transform().localPosition().y, -2.36F) << "standing still for half a second";
    wait(0.1F);
    // Exactly 20: the 0.5 gained by the catch is lost with the miss.
    EXPECT_FLOAT_EQ(lock().speed, 20.0F) << "then the base speed";
}

TEST_F(Padlock, CatchesAddToTheBaseSpeedAndTheFourthOpensTheBox) {
    // The 9 does not become the base: after this call the base speed is 4, and the catches count
    // from there.
    lock().SetOnlySpeed(9.0F);
    EXPECT_FLOAT_EQ(lock().defaultSpeed, 4.0F);
    // No tick passes between the catches, so the pins hold still and only the handover is tested.
    // The raises do not pile up on each other: the speeds are 4.5, 5.0 and 5.5.
    for (int i = 0; i < 3; ++i) {
        inZone(i);
        lock().Click();
        EXPECT_TRUE(stepDone(3 + i)) << i;
        EXPECT_EQ(lock().posNumber, 2 * (i + 1));
        EXPECT_FLOAT_EQ(lock().speed, 4.0F + 0.5F * static_cast<float>(i + 1)) << "the base speed, not 9, plus";
    }
    const float caughtY = pin(0).transform().localPosition().y;
    ticks(5);
    EXPECT_FLOAT_EQ(pin(0).transform().localPosition().y, caughtY) << "a caught pin stays where it stopped";
    at("padlock/closeUp").get<Animator>()->setBool("Front", true);

    inZone(3);
    lock().Click();
    EXPECT_TRUE(stepDone(6));
    EXPECT_THAT(said(), ElementsAre("finish"));
    EXPECT_TRUE(lock().stop);
    EXPECT_FLOAT_EQ(lock().speed, 0.0F);
    // These colliders are off as soon as the tap returns, so nothing can be tapped while the box
    // opens. The padlock's own collider is removed outright and is looked for a tick later.
    EXPECT_FALSE(at("background").get<BoxCollider>()->enabled());
    EXPECT_FALSE(at("padlock/closeUp/puzzle").get<BoxCollider>()->enabled());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(pin(i).get<BoxCollider>()->enabled()) << i;
    ticks(1);
    EXPECT_EQ(at("padlock").get<BoxCollider>(), nullptr);

    // The opening has two stages: after 1.5 s the close-up is sent back with the success sound
    // while the box is still hidden, and by 2.4 s the box has taken the padlock's place.
    wait(1.5F);
    EXPECT_FALSE(at("padlock/closeUp").get<Animator>()->getBool("Front"));
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_FALSE(at("box").activeSelf());
    wait(0.9F);
    EXPECT_TRUE(sounding(SOUND_IDS::OPENED_TIN));
    EXPECT_TRUE(at("box").activeSelf());
    EXPECT_FALSE(at("padlock").activeSelf());
    lock().Click();
    EXPECT_THAT(said(), IsEmpty()) << "an open padlock takes no more taps";
}

TEST_F(Padlock, RestartKeepsTheSpeedTurningOnWaitsAndTheDelayedOpenBringsTheCloseUp) {
    inZone(0);
    lock().Click();
    said();
    // A restart shares the return to pin 0 with a miss but leaves out the sound and the pause.
    lock().Restart();
    EXPECT_THAT(said(), ElementsAre("restart hint"));
    EXPECT_FALSE(sounding(SOUND_IDS::ERROR));
    EXPECT_EQ(lock().currentPin, 0);
    EXPECT_FLOAT_EQ(lock().speed, 3.5F) << "the raised speed stays";

    // The pins stand still for between 1.2 and 1.3 s and then start at the base speed of 3, so the
    // raise that Restart() kept is dropped here.
    lock().TurnPinsOn();
    EXPECT_FLOAT_EQ(lock().speed, 0.0F);
    wait(1.2F);
    EXPECT_FLOAT_EQ(lock().speed, 0.0F);
    wait(0.1F);
    EXPECT_FLOAT_EQ(lock().speed, 3.0F);
    lock().TurnPinsOff();
    EXPECT_FLOAT_EQ(lock().speed, 0.0F);

    lock().OpenWithDelay();
    wait(0.45F);
    // Nothing has been opened yet at 0.45 s; the padlock's close-up arrives by 0.55 s.
    EXPECT_EQ(at("background").get<BackgroundController>()->opened.get(), nullptr);
    wait(0.1F);
    EXPECT_EQ(at("background").get<BackgroundController>()->opened.get(), &at("padlock"));
}

}  // namespace
}  // namespace lk::testing
