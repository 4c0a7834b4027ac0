// The tap puzzles: their rules as plain functions, then each puzzle on its own level object in a small fixture.

#include "puzzles/locks/tap_sequences/tap_sequences.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using tap_sequences::Side;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Three puzzles have their rules checked as plain functions, and the room tests then press keys,
// buttons and spots of a loaded level through the components' own methods. This sequence serves
// both halves, so it has to match the one the level's keypad uses. Progress of the two-button lock
// and of the picture is kept in static members that outlive a room, so several tests leave and
// enter again to prove that a new visit starts from nothing. Events are read with said(), which
// empties its record on each call.
const std::vector<int> kSixteen = {2, 1, 4, 3, 2, 4, 2, 1, 4, 3, 2, 1, 3, 4, 1, 4};

// ---- the rules

TEST(TapSequenceRules, AWrongKeyStartsANewTryThatItOpensWhenItIsTheFirstKey) {
    // index is how many keys of the sequence have been entered so far, key is the one pressed now,
    // and after is the index expected from that press.
    struct Case {
        int index, key, after;
    };
    // At index 3 the sequence wants kSixteen[3], which is 3. Pressing 2 is wrong there, but 2 is
    // kSixteen[0], so it counts as the first key of a new try and gives 1, while 1 gives 0. At 16
    // no element is left to compare with, so a complete sequence has to be recognised before the
    // lookup.
    const std::vector<Case> cases = {
        {0, 2, 1},    // the first key
        {3, 3, 4},    // the fourth
        {3, 2, 1},    // wrong, but the first key of the sequence
        {3, 1, 0},    // wrong
        {0, 4, 0},    // wrong at the start
        {15, 4, 16},  // the last
        {16, 2, 16},  // complete: nothing changes
    };
    for (const Case& c : cases)
        EXPECT_EQ(tap_sequences::nextIndex(kSixteen, c.index, c.key), c.after) << c.key << " after " << c.index;
}

// The second argument is the number of the press counted from 1, so press 4 is kSixteen[3]. Key
// and press must both fit: 3 at press 10 is right for the sequence, yet it marks nothing.
TEST(TapSequenceRules, OnlyTheFourFixedPressesMarkPlanSteps) {
    EXPECT_THAT(tap_sequences::stepsMarked(3, 4), ElementsAre(0, 2));
    EXPECT_THAT(tap_sequences::stepsMarked(1, 8), ElementsAre(3));
    EXPECT_THAT(tap_sequences::stepsMarked(2, 11), ElementsAre(4));
    EXPECT_THAT(tap_sequences::stepsMarked(4, 16), ElementsAre(5));
    EXPECT_THAT(tap_sequences::stepsMarked(3, 10), IsEmpty()) << "key 3 elsewhere in the sequence";
    EXPECT_THAT(tap_sequences::stepsMarked(2, 4), IsEmpty()) << "another key at the fourth press";
}

TEST(TapSequenceRules, TheTwoButtonsTakeNineTapsInOrderAndIgnoreWrongOnes) {
    const auto run = [](const std::string& taps) {
        int counter = 0;
        for (const char tap : taps) counter = tap_sequences::nextClick(counter, tap == 'L' ? Side::Left : Side::Right);
        return counter;
    };
    // The accepted order is L, RRR, L, R, LL, R. Unlike a wrong key on the keypad, a wrong tap
    // keeps the progress made, so the next line still reaches nine with ten taps.
    EXPECT_EQ(run("LRRRLRLLR"), tap_sequences::kClicksToSolve);
    EXPECT_EQ(run("LLRRRLRLLR"), tap_sequences::kClicksToSolve) << "the second left is ignored";
    EXPECT_EQ(run("RRRL"), 1) << "rights before the first left are ignored";
    EXPECT_EQ(run("LRRRLRLL"), 8);
    // After eight taps a right is due, so the third left in a row leaves the count at 8.
    EXPECT_EQ(run("LRRRLRLLL"), 8);
    EXPECT_EQ(run("LRRRLRLLRL"), 9) << "a solved lock stays solved";
}

// ---- in a room

class TapSequences : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        enter();
    }
    // Kept apart from SetUp so that a test can load the room again without setting up the whole
    // kit twice.
    void enter() {
        room_ = &engine().instantiate(engine().library().load("locks/tap-sequences")->root());
        ticks(2);
        said();
    }
    /// Leaves the room and enters it again in the same run, as a restart or a replay does.
    void enterAgain() {
        // The old room gets a frame to go before the new one is loaded. Level::doorOpened is
        // cleared here by hand, but the puzzles' own static state is left as it is, because the
        // tests check that the new room clears it.
        engine().destroy(room_);
        ticks(1);
        Level::doorOpened = false;
        enter();
    }
    Object& in(const std::string& path) { return *room_->findPath(path); }
    Tasteri& keys() { return *in("keys").get<Tasteri>(); }
    void tap(const std::string& button) { in("lock/" + button).get<Clicked>()->ClickGame(); }
    Taster& key(const std::string& name) { return *in("balloons/" + name).get<Taster>(); }
    // Spots are numbered from 1 in the tests, as in the names dot1 to dot5, while their objects
    // are named from 0, so spot 5 is the object 4.
    ClickedDifference& spot(int n) { return *in("picture/spots/" + std::to_string(n - 1)).get<ClickedDifference>(); }
    // Each spot sets its own flag through its own method, so this cannot be a loop over one call.
    void findAll() {
        spot(1).setDot1(true);
        spot(2).setDot2(true);
        spot(3).setDot3(true);
        spot(4).setDot4(true);
        spot(5).setDot5(true);
    }
    HintWithAssets& plan() { return *room_->get<HintWithAssets>(); }
    void seconds(float s) { ticks(static_cast<int>(s * 60.0F + 0.5F)); }

    Object* room_ = nullptr;
};

TEST_F(TapSequences, TheKeysMarkThePlanAtTheirFixedPressesAndAWrongOneTakesTheWalkedHintBack) {
    in("pointer").setActive(true);
    // The first four keys are 2, 1, 4 and 3. The fourth press is the one that marks steps 0 and 2
    // together.
    for (int n = 0; n < 4; ++n) keys().TasterPressed(kSixteen[static_cast<std::size_t>(n)]);
    EXPECT_TRUE(sounding(SOUND_IDS::DIGITAL_KEYPAD_BUTTON));
    EXPECT_TRUE(plan().stepsDone[0]);
    EXPECT_TRUE(plan().stepsDone[2]);
    EXPECT_FALSE(plan().stepsDone[1]);
    EXPECT_FALSE(in("pointer").activeSelf()) << "a recorded step hides the pointer";

    in("pointer").setActive(true);
    // The fifth key due is 2, and 4 is not the first key either, so the index falls to 0 and not
    // to 1.
    keys().TasterPressed(4);
    EXPECT_EQ(keys().index, 0);
    EXPECT_FALSE(plan().stepsDone[2]) << "the walked hint's steps are taken back";
    EXPECT_TRUE(plan().stepsDone[0]);
    EXPECT_FALSE(in("pointer").activeSelf()) << "a wrong press hides the pointer";
    EXPECT_THAT(said(), IsEmpty()) << "a wrong press is no error";
}

TEST_F(TapSequences, TheWholeSequenceFinishesTheRoomAndThenTheSuccessSoundsWhileLaterPressesDoNothing) {
    for (const int k : kSixteen) keys().TasterPressed(k);
    EXPECT_THAT(said(), ElementsAre("keys finished"));
    EXPECT_TRUE(plan().stepsDone[5]);
    // The room is reported finished within the last press, but the sound follows later; 0.25
    // seconds are 15 frames.
    EXPECT_FALSE(sounding(SOUND_IDS::ACHIEVEMENT));
    seconds(0.25F);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    keys().TasterPressed(2);
    EXPECT_EQ(keys().index, 16);
    keys().Restart();
    EXPECT_EQ(keys().index, 0);
}

TEST_F(TapSequences, TheNinthRightTapOpensTheLockWhichARestartedRoomStartsOver) {
    // The first right and the middle button count for nothing, so these ten taps bring the counter
    // to 8, one short of the end.
    for (const char* button : {"ButtonRight", "ButtonMiddle", "ButtonLeft", "ButtonRight", "ButtonRight", "ButtonRight",
                               "ButtonLeft", "ButtonRight", "ButtonLeft", "ButtonLeft"})
        tap(button);
    EXPECT_THAT(said(), IsEmpty());
    tap("ButtonRight");
    EXPECT_THAT(said(), ElementsAre("lock finished"));
    EXPECT_EQ(Clicked::counter.get(), 9);

    enterAgain();
    EXPECT_EQ(Clicked::counter.get(), 0);
    // A left is the right first tap, so it is accepted. Had the counter stayed at 9 from the last
    // visit, the lock would report itself finished again.
    tap("ButtonLeft");
    ticks(1);
    EXPECT_THAT(said(), IsEmpty()) << "one tap of a replayed room must not open it";
}

TEST_F(TapSequences, BothKeysFinishTheRoomOnlyOnceEachIsPressedAndTheUpperStandsAboveTheBalloons) {
    const float top = in("balloons/upper").transform().position().y;
    EXPECT_FLOAT_EQ(top, 2.0F) << "lifted to the top of the screen, but no higher than its limit";
    EXPECT_FLOAT_EQ(in("balloons/upper").transform().position().x, 1.0F);
    // Both balloons may rise to nine tenths of the upper key's height, here 1.8, which keeps them
    // below that key.
    EXPECT_FLOAT_EQ(in("balloons/water").get<FieldOfMove>()->maxY, 0.9F * 2.0F);
    EXPECT_FLOAT_EQ(in("balloons/helium").get<FieldOfMove>()->maxY, 0.9F * 2.0F);

    // The second press of the same key must not stand in for the other key, so nothing is reported
    // yet.
    key("lower").PressDown();
    key("lower").PressDown();
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_TRUE(sounding(SOUND_IDS::STEAMPUNK_KEYPAD_BUTTON));
    EXPECT_FLOAT_EQ(in("balloons/lower/look").transform().localScale().y, 0.4625F) << "the pressed look";
    key("upper").PressUp();
    EXPECT_THAT(said(), ElementsAre("balloons finished"));
    EXPECT_FLOAT_EQ(in("balloons/upper/look").transform().localPosition().y, -0.112F);

    enterAgain();
    key("upper").PressUp();
    EXPECT_THAT(said(), IsEmpty()) << "a new visit starts with both keys up";
}

TEST_F(TapSequences, FiveFoundSpotsFinishTheRoomAfterItsPauseAndASpotSoundsOnlyOnce) {
    spot(2).setDot2(true);
    EXPECT_TRUE(sounding(SOUND_IDS::COMBINE_ITEMS));
    // Without this the sound of the first find would still be playing and the check below could
    // not tell whether the second find started one.
    registry().StopAllSounds();
    spot(2).setDot2(true);
    EXPECT_FALSE(sounding(SOUND_IDS::COMBINE_ITEMS)) << "a spot found once stays silent";
    // Finding a spot again is silent but still runs its event, hence two reports.
    EXPECT_THAT(said(), ElementsAre("right one", "right one"));

    findAll();
    // Throws away the reports of the single spots, so that the next reading holds just what the
    // following frame adds.
    said();
    ticks(1);
    EXPECT_THAT(said(), ElementsAre("all found"));
    // Touches are blocked while the pause runs and given back when the room is finished.
    EXPECT_FALSE(TouchController::interactable.get());
    EXPECT_FALSE(in("picture/closeUp/painting").get<BoxCollider>()->enabled());
    // The two waits close in on the pause: nothing is reported at 1.9 seconds, and the finish has
    // come by 2.1.
    seconds(1.9F);
    EXPECT_THAT(said(), IsEmpty());
    seconds(0.2F);
    EXPECT_THAT(said(), ElementsAre("picture finished"));
    EXPECT_TRUE(TouchController::interactable.get());
    EXPECT_FALSE(ClickedDifference::dot1.get()) << "the flags are cleared for the next visit";
}

TEST_F(TapSequences, SpotsFoundOnAnEarlierVisitDoNotCountOnTheNext) {
    spot(1).setDot1(true);
    spot(2).setDot2(true);
    spot(3).setDot3(true);
    spot(4).setDot4(true);
    enterAgain();
    spot(5).setDot5(true);
    // Longer than the pause of about two seconds before the finish, so a room that still counted
    // the four old spots would have reported it by now.
    seconds(2.5F);
    EXPECT_THAT(said(), ElementsAre("right one")) << "four spots are still to find";
}

}  // namespace
}  // namespace lk::testing
