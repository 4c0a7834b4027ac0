// The ordered-tap counter: its rules as plain functions, then a sequence of buttons, a piano's keys and the hint's
// narrowing of the tappable objects in a small fixture.

#include "puzzles/locks/ordered_taps/ordered_taps.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level_controller.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- the rules

TEST(OrderedTapRules, TriggersAdvanceResetOrCountWhateverTheyCarry) {
    // `i` is the position the trigger carries, `counter` the progress before the tap and `after`
    // the progress once it is handled. In the unordered rows `i` holds 7 and -1 to show that it is
    // not compared there.
    struct Case {
        bool ordered, resetOnMistake;
        int i, counter;
        int after;
        bool mistake;
    };
    const std::vector<Case> cases = {
        {true, true, 2, 2, 3, false},   // the expected position
        {true, true, 1, 2, 0, true},    // a wrong one, back to the start
        {true, false, 1, 2, 2, true},   // a wrong one that keeps its place
        {false, true, 7, 2, 3, false},  // unordered: any trigger counts one up
        {false, false, -1, 0, 1, false},
    };
    for (const Case& c : cases) {
        const ordered_taps::Step step = ordered_taps::trigger(c.ordered, c.resetOnMistake, c.i, c.counter);
        EXPECT_EQ(step.counter, c.after) << c.i << " at " << c.counter;
        EXPECT_EQ(step.mistake, c.mistake) << c.i << " at " << c.counter;
    }
}

TEST(OrderedTapRules, ObjectIdsAreComparedWithTheExpectedOneAndNothingChangesPastTheEnd) {
    // The id expected at each position: 4 first, then 9. The same id 4 therefore advances at
    // counter 0 and is a mistake at counter 1.
    const std::vector<int> ids = {4, 9};
    EXPECT_EQ(ordered_taps::triggerWithObject(true, true, ids, 4, 0).counter, 1);
    EXPECT_FALSE(ordered_taps::triggerWithObject(true, true, ids, 4, 0).mistake) << "a right id is no mistake";
    EXPECT_EQ(ordered_taps::triggerWithObject(true, true, ids, 4, 1).counter, 0);
    EXPECT_TRUE(ordered_taps::triggerWithObject(true, true, ids, 4, 1).mistake);
    // The counter equals the list's size, so there is no expected id left to compare with. The
    // call must neither read past the end nor report a mistake.
    EXPECT_EQ(ordered_taps::triggerWithObject(true, true, ids, 9, 2).counter, 2);
    EXPECT_FALSE(ordered_taps::triggerWithObject(true, true, ids, 9, 2).mistake);
    // Unordered counting ignores the list altogether: id 1 is not in it and 5 lies beyond its end,
    // yet the counter moves on to 6.
    EXPECT_EQ(ordered_taps::triggerWithObject(false, true, ids, 1, 5).counter, 6);
}

TEST(OrderedTapRules, AnObjectIsRightAtThePositionsItListsAndTheHintShowsOneElementAStep) {
    // The result is the index within the object's own list, not the position asked for: 2 is the
    // second entry of {0, 2}, so the answer is 1. A position that is not listed gives -1.
    EXPECT_EQ(ordered_taps::rightPosition({0, 2}, 2), 1);
    EXPECT_EQ(ordered_taps::rightPosition({0, 2}, 1), -1);
    EXPECT_EQ(ordered_taps::rightPosition({}, 0), -1);
    // Steps 3 to 11 each name an element, and the steps on either side give -1 for none. The room
    // test at the end relies on three of these: step 4 gives element 0, step 6 element 2 and step
    // 12 none.
    const std::vector<int> steps = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::vector<int> shown;
    for (const int step : steps) shown.push_back(ordered_taps::hintElementAtStep(step));
    EXPECT_THAT(shown, ElementsAre(-1, 1, 0, 1, 2, 0, 0, 1, 2, 2, -1));
}

// ---- in a room

class OrderedTaps : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/ordered-taps")->root());
        ticks(2);
        said();
    }
    Object& in(const std::string& path) { return *room_->findPath(path); }
    // Clicks the element directly, so the tap arrives even after the puzzle's collider has been
    // removed.
    void tapButton(const std::string& name) { in("board/puzzle/" + name).get<CounterElement>()->Click(); }
    Dirka& key(const std::string& name) { return *in("piano/keyboard/" + name).get<Dirka>(); }
    // The pressed look is a child object named "down" that is switched on and off.
    bool pressedLook(const std::string& name) { return in("piano/keyboard/" + name + "/down").activeSelf(); }
    void seconds(float s) { ticks(static_cast<int>(s * 60.0F + 0.5F)); }

    Object* room_ = nullptr;
};

TEST_F(OrderedTaps, TheRightSequenceFinishesOnceAndAWrongTapSendsItBackWithTheErrorSound) {
    tapButton("A");
    // The sequence is A, B, A, so a second A is wrong. It sends the counter to 0 and is not taken
    // as a new first step, or the counter would read 1.
    tapButton("A");
    EXPECT_EQ(CounterTrigger::counter.get(), 0);
    EXPECT_THAT(said(), ElementsAre("mistake"));
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));

    tapButton("A");
    tapButton("B");
    tapButton("A");
    // The end is noticed in the tick after the last tap, not within the tap.
    ticks(1);
    EXPECT_THAT(said(), ElementsAre("end"));
    // Three right taps bring the counter to 3, and finishing pushes it one further. At 3 the end
    // would be met again on the next tick.
    EXPECT_EQ(CounterTrigger::counter.get(), 4) << "past the end, so it finishes once";
    ticks(1);
    EXPECT_EQ(in("board/puzzle").get<BoxCollider>(), nullptr) << "the finished puzzle's collider goes";
    // The ending has two parts: "end" at once, and "end later" with the success sound within half
    // a second.
    seconds(0.5F);
    EXPECT_THAT(said(), ElementsAre("end later"));
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));

    tapButton("A");
    ticks(2);
    EXPECT_THAT(said(), ElementsAre("mistake")) << "after the end a tap only resets";
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
}

TEST_F(OrderedTaps, TheFirstAidRoomFinishesWithoutTheSuccessSoundAndOnlyThePianoRoomSoundsAReset) {
    // The level id chooses the sounds only; both end events still come in this room.
    LevelController::currentLevelID = 10;
    for (const char* name : {"A", "B", "A"}) tapButton(name);
    seconds(0.6F);
    EXPECT_THAT(said(), ElementsAre("end", "end later"));
    EXPECT_FALSE(sounding(SOUND_IDS::ACHIEVEMENT));

    auto& keyboard = *in("piano/keyboard").get<CounterTrigger>();
    keyboard.ResetCounter();
    EXPECT_FALSE(sounding(SOUND_IDS::ERROR));
    // The error sound of a reset needs both conditions, this level id and no hint playing, so they
    // are switched one at a time. A hintPlaying of -1 means that no hint plays.
    LevelController::currentLevelID = 88;
    HintWithAssets::hintPlaying = 1;
    keyboard.ResetCounter();
    EXPECT_FALSE(sounding(SOUND_IDS::ERROR)) << "not while a hint plays";
    HintWithAssets::hintPlaying = -1;
    keyboard.ResetCounter();
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR));
}

TEST_F(OrderedTaps, APianoKeyStopsTheDemonstrationShowsItselfPressedAndAWrongOneResetsSilently) {
    auto& melody = *in("piano").get<SoundSource>();
    // Started by hand so that the key has a demonstration to stop.
    melody.play();
    EXPECT_FALSE(pressedLook("C")) << "the pressed look starts hidden";
    key("E").Pressed();
    EXPECT_TRUE(pressedLook("E"));
    EXPECT_FALSE(melody.isPlaying());
    EXPECT_FALSE(in("piano").get<Animator>()->enabled());
    // E was not released in between; pressing C is what lifts it.
    key("C").Pressed();
    EXPECT_TRUE(pressedLook("C"));
    EXPECT_FALSE(pressedLook("E")) << "one key rises as another goes down";
    key("C").Relesed();
    EXPECT_FALSE(pressedLook("C"));

    // Pressing and clicking are separate: the presses above did not move the counter, so C is
    // still the first note and brings it to 1. G is then wrong at the second place.
    key("C").Click();
    EXPECT_EQ(CounterTrigger::counter.get(), 1);
    key("G").Click();
    EXPECT_EQ(CounterTrigger::counter.get(), 0);
    EXPECT_FALSE(sounding(SOUND_IDS::ERROR));

    // Called on one key, it switches on the listener at index 1 of all three keys.
    key("C").ActivateListenerNextStep();
    for (const char* name : {"C", "E", "G"})
        EXPECT_TRUE(in(std::string("piano/keyboard/") + name).get<ObjectClickEvents>()->onClick.isEnabled(1)) << name;
}

TEST_F(OrderedTaps, TheReplayStartsTheMelodyOverUnlessItIsStillPlaying) {
    auto& melody = *in("piano").get<SoundSource>();
    auto& note = *in("piano/keyboard").get<SoundSource>();
    auto& keyboard = *in("piano/keyboard").get<CounterTrigger>();
    // Puts the counter at 1, and the next line starts a note, so the replay has progress to clear
    // and a sound to stop.
    key("C").Click();
    note.play();
    keyboard.ResetWithoutCloseMuzickoLvl8();
    EXPECT_EQ(CounterTrigger::counter.get(), 0);
    EXPECT_FALSE(note.isPlaying()) << "the notes under the keyboard stop";
    EXPECT_TRUE(melody.isPlaying());
    // Lets the melody run half a second. Had the second replay restarted it, its time would be
    // near 0; the 0.4 below leaves some slack for tick timing.
    seconds(0.5F);
    note.play();
    keyboard.ResetWithoutCloseMuzickoLvl8();
    EXPECT_TRUE(note.isPlaying()) << "a melody still playing is left alone";
    EXPECT_GT(melody.time(), 0.4F) << "and not started over";
}

TEST_F(OrderedTaps, DuringTheMelodysHintOnlyTheElementOfItsStepTakesTaps) {
    // Reads the three elements' colliders in index order, so each expectation shows at a glance
    // which one is left on.
    const auto taking = [&] {
        std::vector<bool> out;
        for (const char* i : {"0", "1", "2"})
            out.push_back(in(std::string("elements/") + i).get<Collider>()->enabled());
        return out;
    };
    // Step 4 would single out element 0, but only while the melody's hint plays, which is hint 2
    // here.
    HintWithAssets::hintPlaying = 1;
    HintWithAssets::currentStep = 4;
    // The narrowing is done in the update, so each change of hint or step needs a tick before it
    // shows.
    ticks(1);
    EXPECT_THAT(taking(), ElementsAre(true, true, true)) << "another hint leaves them alone";
    HintWithAssets::hintPlaying = 2;
    ticks(1);
    EXPECT_THAT(taking(), ElementsAre(true, false, false));
    HintWithAssets::currentStep = 6;
    ticks(1);
    EXPECT_THAT(taking(), ElementsAre(false, false, true));
    // The step maps to -1, which fits none of the elements, so all three go off.
    HintWithAssets::currentStep = 12;
    ticks(1);
    EXPECT_THAT(taking(), ElementsAre(false, false, false));
}

}  // namespace
}  // namespace lk::testing
