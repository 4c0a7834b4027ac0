// The room's step plan: which step is current, when a hint ends, what a spent hint leaves tappable, and the replay.

#include "level/hints/hint_with_assets.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/probe.hpp"
#include "engine/ui/button.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "host/communication_controller.hpp"
#include "level/hints/arrow_to_help.hpp"
#include "level/room/level.hpp"
#include "level/room/room_check.hpp"
#include "level/tutorial/tutorial.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using Plan = HintWithAssets;

// Exercises the plan that decides which step a room is on and what a hint does about it. Marking
// steps recalculates the current step and hint; PlayHint then waits the delay, fires the step's
// calls and leaves only that step's object tappable until it is marked done. The current step,
// current hint, playing hint and hint button are static, so each new plan takes them over from the
// one before. Small plans built in code cover the bookkeeping, and a fixture room covers
// colliders, delays and replay, with its journal showing which steps were fired.
class StepPlan : public HostTest {
protected:
    /// A plan on a fresh root with one step per hint number, started, with a hint button of its own.
    Plan& makePlan(const std::vector<int>& hints) {
        Object& root = engine().create("9(Clone)");
        // Inactive while the lists are filled, so that the plan starts with all its steps known.
        // The lists run in parallel, one entry for each step.
        root.setActive(false);
        Plan& plan = root.add<Plan>();
        plan.steps.resize(hints.size());
        plan.stepsHint = hints;
        plan.stepObject.resize(hints.size());
        root.setActive(true);
        ticks(1);
        giveButton();
        return plan;
    }
    /// The room loaded from the fixture, started.
    Object& loadRoom() {
        Object& room = engine().instantiate(engine().library().load("hints/plan")->root());
        ticks(1);
        giveButton();
        // Lines written while the room started are dropped, so said reports only what a test
        // caused.
        journal().clear();
        return room;
    }
    void giveButton() {
        // One button serves the whole test, however many plans it makes, so its state carries over
        // from one plan to the next.
        if (!button_) button_ = &engine().create("hint button").add<Button>();
        Plan::useHintBtn = Ref<Button>(button_);
    }
    bool buttonOn() const { return button_->interactable; }
    // The whole line must match, so "step 1" is not found in a line about step 10.
    static bool said(const std::string& what) {
        for (const std::string& line : journal()) {
            if (line == "plan says [" + what + "]") return true;
        }
        return false;
    }
    static bool colliderOn(Object& room, const char* name) {
        Object& o = *room.findChild(name);
        // An object may carry a 3D or a 2D collider. One of the two must exist, since the second
        // lookup is used without a check.
        if (auto* c = o.get<Collider>()) return c->enabled();
        return o.get<Collider2D>()->enabled();
    }
    static constexpr int kDelayTicks = 31;  ///< The fixture's step delay of 0.5 s, and one tick more.

private:
    Button* button_ = nullptr;
};

TEST_F(StepPlan, MarkingStepsMovesTheCurrentStepAndHintAsTheTableSays) {
    using Step = std::function<void(Plan&)>;
    // The calls in steps run in order on a fresh plan, and the remaining fields are the state
    // expected after the last of them.
    struct Case {
        const char* rule;
        std::vector<int> hints;
        std::vector<Step> steps;
        std::vector<bool> done;
        int currentStep;
        int currentHint;
        bool allDone;
    };
    // The index is captured by value because the calls are stored in the table and run long after
    // these helpers have returned.
    auto done = [](int i) { return Step([i](Plan& p) { p.SetStepDone(i); }); };
    auto notDone = [](int i) { return Step([i](Plan& p) { p.SetStepNotDone(i); }); };
    auto hintDone = [](int h) { return Step([h](Plan& p) { p.SetStepsDone(h); }); };
    auto hintNotDone = [](int h) { return Step([h](Plan& p) { p.SetStepsNotDone(h); }); };
    auto keypad = [](int h) { return Step([h](Plan& p) { p.SetKypadStepsNotDone(h); }); };
    const Step next = [](Plan& p) { p.SetNextStepDone(); };
    const Step nextNoCollider = [](Plan& p) { p.SetNextStepDoneNoColliderImpact(); };
    const Step exceptLast = [](Plan& p) { p.SetDoneExceptLast(); };
    const Step holdChecks = [](Plan& p) { p.SetEnableNextSteps(false); };
    // Steps 0 and 1 form hint 0 and steps 2 and 3 form hint 1. In the keypad list hint 3 covers
    // steps 4 to 6.
    const std::vector<int> twoHints = {0, 0, 1, 1};
    const std::vector<int> keypadHint = {0, 1, 1, 2, 3, 3, 3};
    // Two rules explain the less obvious rows. With nothing left unsolved the current step stays
    // where it was, so finishing hint 0 and then hint 1 leaves it at 2. And allDone stays set when
    // a step is reopened, so marking that single step again is ignored while marking its whole
    // hint works. In the keypad row steps 5 and 6 are cleared and step 4, the first of hint 3,
    // ends up done although it was not before.
    const std::vector<Case> cases = {
        {"the first unsolved step is current", twoHints, {done(0)}, {true, false, false, false}, 1, 0, false},
        {"a later step leaves an earlier one current", twoHints, {done(2)}, {false, false, true, false}, 0, 0, false},
        {"the next step is the current one", twoHints, {next, next, next}, {true, true, true, false}, 3, 1, false},
        {"a whole hint at once", twoHints, {hintDone(0)}, {true, true, false, false}, 2, 1, false},
        {"a hint number no step carries marks nothing",
         twoHints,
         {hintDone(7)},
         {false, false, false, false},
         0,
         0,
         false},
        {"every step done leaves the last current one",
         twoHints,
         {hintDone(0), hintDone(1)},
         {true, true, true, true},
         2,
         1,
         true},
        {"once all is done a single step is ignored",
         twoHints,
         {hintDone(0), hintDone(1), notDone(1), done(1)},
         {true, false, true, true},
         1,
         0,
         true},
        {"but a whole hint is still marked",
         twoHints,
         {hintDone(0), hintDone(1), notDone(1), hintDone(0)},
         {true, true, true, true},
         1,
         0,
         true},
        {"a step reopened", twoHints, {next, next, notDone(0)}, {false, true, false, false}, 0, 0, false},
        {"a hint reopened", twoHints, {hintDone(0), done(2), hintNotDone(0)}, {false, false, true, false}, 0, 0, false},
        {"a wrong code keeps the first step of its hint",
         keypadHint,
         {done(5), done(6), keypad(3)},
         {false, false, false, false, true, false, false},
         0,
         0,
         false},
        {"solving the room leaves the door", twoHints, {exceptLast}, {true, true, true, false}, 3, 1, false},
        {"a held plan marks without moving on",
         twoHints,
         {holdChecks, done(0), done(1)},
         {true, true, false, false},
         0,
         0,
         false},
        {"marking without the collider restore ignores all-done",
         twoHints,
         {hintDone(0), hintDone(1), notDone(0), nextNoCollider},
         {true, true, true, true},
         0,
         0,
         true},
        {"a step outside the plan is refused",
         twoHints,
         {done(4), done(-1), notDone(9)},
         {false, false, false, false},
         0,
         0,
         false},
    };
    for (const Case& c : cases) {
        Plan& plan = makePlan(c.hints);
        for (const Step& step : c.steps) step(plan);
        EXPECT_EQ(plan.stepsDone, c.done) << c.rule;
        EXPECT_EQ(Plan::currentStep.get(), c.currentStep) << c.rule;
        EXPECT_EQ(Plan::currentHint.get(), c.currentHint) << c.rule;
        EXPECT_EQ(plan.allDone, c.allDone) << c.rule;
        // The old plan is removed before the next case starts. Each case expects to begin at step
        // 0 of hint 0, so starting a plan has to reset the static values.
        engine().destroy(&plan.object());
        ticks(1);
    }
}

TEST_F(StepPlan, RegroupingMovesStepsBetweenHintsOnlyTheFirstTime) {
    Plan& plan = makePlan({0, 0, 1, 1, 2});
    // The current hint is 0, so both of its steps move to hint 1. The plan remembers that it has
    // done this, and the repeated call leaves the list alone.
    plan.InsertCurrentHintInNext();
    EXPECT_EQ(plan.stepsHint, (std::vector<int>{1, 1, 1, 1, 2}));
    plan.InsertCurrentHintInNext();
    EXPECT_EQ(plan.stepsHint, (std::vector<int>{1, 1, 1, 1, 2})) << "a second call changes nothing";
    // The target is the current hint plus one, not the step's own number plus one. With the
    // current hint at 0, step 4 goes from 2 to 1 and step 3 stays at 1.
    plan.InsertStepInNextHint(4);
    plan.InsertStepInNextHint(3);
    EXPECT_EQ(plan.stepsHint, (std::vector<int>{1, 1, 1, 1, 1})) << "the current hint is still 0 here";
    // This variant has no first-time limit: two calls take step 0 from hint 1 to hint 3.
    plan.InsertStepInNextHintSecondTime(0);
    plan.InsertStepInNextHintSecondTime(0);
    EXPECT_EQ(plan.stepsHint[0], 3);
    plan.ChangeHintId(0, 0);
    EXPECT_EQ(Plan::currentHint.get(), 0);
    // Regrouping alone did not move the current hint. Marking a step recalculates it, and step 1,
    // the first unsolved one, now carries hint 1.
    plan.SetStepDone(0);
    EXPECT_EQ(Plan::currentStep.get(), 1);
    EXPECT_EQ(Plan::currentHint.get(), 1);
    plan.InsertHintAsCurrent(4);
    EXPECT_EQ(plan.stepsHint[4], 1);
}

TEST_F(StepPlan, TheHintButtonFollowsTheHintsLeftOnceEverythingIsDone) {
    struct Case {
        int hintsLeft;
        bool lastStep;
        bool buttonOn;
    };
    // The button goes off only when every step is done and hints remain; with none left it stays
    // on.
    for (const Case c : {Case{3, false, true}, Case{0, false, true}, Case{3, true, false}, Case{0, true, true}}) {
        PlayerPrefs::SetInt("hintsLeft", c.hintsLeft);
        Plan& plan = makePlan({0, 1});
        // The button is first set to the opposite of what is expected, so a plan that never
        // touched it would fail.
        Plan::useHintBtn->setInteractable(!c.buttonOn);
        plan.SetStepDone(0);
        if (c.lastStep) plan.SetStepDone(1);
        EXPECT_EQ(buttonOn(), c.buttonOn) << c.hintsLeft << " hints left, all done: " << c.lastStep;
        engine().destroy(&plan.object());
        ticks(1);
    }
}

TEST_F(StepPlan, ASpentHintIsolatesEachStepOfItsHintUntilTheyAreDone) {
    Object& room = loadRoom();
    Plan& plan = *room.get<Plan>();
    plan.PlayHint();
    EXPECT_FALSE(buttonOn());
    EXPECT_EQ(Plan::hintPlaying.get(), 0);
    // The delay of 0.5 s is 30 ticks. After 29 the step must still be waiting, and after 31 it
    // must have been shown.
    ticks(kDelayTicks - 2);
    EXPECT_FALSE(said("step 0")) << "the step waits the plan's delay";
    ticks(2);
    EXPECT_TRUE(said("step 0"));
    EXPECT_TRUE(colliderOn(room, "lamp"));
    // Isolation switches off the colliders of the other active objects, so only the lamp, the
    // object of step 0, can be tapped.
    for (const char* other : {"drawer", "poster", "door"}) EXPECT_FALSE(colliderOn(room, other)) << other;
    EXPECT_TRUE(colliderOn(room, "blocker")) << "a blocker is left alone";
    EXPECT_TRUE(room.findChild("later")->get<Collider>()->enabled()) << "inactive objects are left alone";

    plan.SetStepDone(0);
    // Marking the step restores the colliders, and the next step isolates again after its own
    // delay. In the opposite order the restore would undo the new isolation and the lamp would be
    // tappable.
    ticks(kDelayTicks + 1);
    EXPECT_TRUE(said("step 1")) << "the same hint goes on with its next step";
    EXPECT_TRUE(colliderOn(room, "drawer"));
    EXPECT_FALSE(colliderOn(room, "lamp")) << "the restore of step 0 ran before the isolation of step 1";
    EXPECT_TRUE(plan.playHint);

    // Step 2 carries hint 1, so the hint ends here, the button comes back and nothing more is
    // shown until the player asks again.
    plan.SetStepDone(1);
    EXPECT_FALSE(plan.playHint) << "the next step belongs to a later hint";
    EXPECT_EQ(Plan::hintPlaying.get(), -1);
    EXPECT_TRUE(buttonOn());
    ticks(kDelayTicks + 1);
    EXPECT_FALSE(said("step 2")) << "a second hint is needed";
    // The restore is not limited to what isolation switched off: the shelf's collider is off when
    // the room loads and is on after the hint.
    for (const char* name : {"lamp", "drawer", "poster", "door", "shelf"}) EXPECT_TRUE(colliderOn(room, name)) << name;

    plan.PlayHint();
    ticks(kDelayTicks + 1);
    EXPECT_TRUE(said("step 2"));
    EXPECT_TRUE(colliderOn(room, "poster"));
    EXPECT_FALSE(colliderOn(room, "lamp"));
}

TEST_F(StepPlan, AStepSolvedWithoutAHintLeavesEverythingAsItWas) {
    Object& room = loadRoom();
    Plan& plan = *room.get<Plan>();
    plan.SetStepDone(0);
    ticks(kDelayTicks + 1);
    EXPECT_FALSE(said("step 1")) << "no hint plays";
    EXPECT_FALSE(plan.playHint);
    // The shelf works as a marker, because any restore would have switched its collider on.
    EXPECT_FALSE(colliderOn(room, "shelf")) << "nothing was isolated, so nothing is switched back on";
    plan.DeactivateAllColliderComponent(Ref<Object>(room.findChild("lamp")));
    EXPECT_TRUE(colliderOn(room, "drawer")) << "isolation needs a hint playing";
}

TEST_F(StepPlan, AHintStartedLateTakesTenSecondsOffTheIdleClock) {
    Object& screen = engine().create("level screen");
    ArrowToHelp& idle = screen.add<ArrowToHelp>();
    Plan& plan = makePlan({0, 1});
    // A clock at 12 s drops by ten to 2, while one at 8 s is left alone and so cannot become
    // negative. No ticks run in between, so the values are exact.
    for (const auto& [before, after] : {std::pair{12.0F, 2.0F}, std::pair{8.0F, 8.0F}}) {
        idle.timePass = before;
        plan.PlayHint();
        EXPECT_FLOAT_EQ(idle.timePass, after) << before;
        // Each step has a hint of its own, so this ends the playing hint and lets the next round
        // start a new one.
        plan.SetStepDone(Plan::currentStep);
    }
}

TEST_F(StepPlan, ARepeatReplaysTheRepeatableHintForFree) {
    // Analytics calls reach the recording host through this object, so it has to exist before the
    // first repeat.
    engine().create("CommunicationController").add<CommunicationController>();
    Object& room = loadRoom();
    Plan& plan = *room.get<Plan>();
    plan.RepeatHint();
    EXPECT_TRUE(plan.replayHintUsed);
    EXPECT_EQ(host().count("LogEventUsingFirebase"), 1) << "only the use is recorded while nothing is repeatable";
    // Completes hint 0 in one go, so the next PlayHint starts hint 1 at step 2.
    plan.SetStepsDone(0);

    plan.PlayHint();
    ticks(kDelayTicks + 1);
    EXPECT_TRUE(said("step 2"));
    EXPECT_EQ(plan.stepForRepeatingID, 2);
    plan.SetStepDone(2);
    ticks(kDelayTicks + 1);
    EXPECT_TRUE(said("step 3"));
    EXPECT_EQ(plan.stepForRepeatingID, 2) << "the first repeatable step of the hint is kept";
    plan.SetStepDone(3);
    EXPECT_TRUE(plan.allDone);
    EXPECT_FALSE(plan.playHint);

    // Step 2 was already reported during the first showing. Without clearing the journal, the
    // check on the replay would pass at once.
    journal().clear();
    // The repeat reopens the steps of the hint that holds the remembered step, here 2 and 3,
    // clears allDone and starts playing at once. Steps 0 and 1 of the earlier hint stay done.
    plan.RepeatHint();
    EXPECT_FALSE(plan.allDone);
    EXPECT_EQ(plan.stepsDone, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(plan.playHint);
    EXPECT_EQ(Plan::hintPlaying.get(), 1);
    ticks(kDelayTicks + 1);
    EXPECT_TRUE(said("step 2")) << "the replay starts at the hint's first step";
    const auto analytics = host().callsTo("LogEventUsingFirebase");
    ASSERT_EQ(analytics.size(), 2U);
    EXPECT_EQ(std::get<std::string>(analytics.back().arguments.at(0)), "replay_hint");

    journal().clear();
    // Reopening step 0 during the replay makes it current again. It belongs to an earlier hint
    // than the one playing, and that does not end the hint.
    plan.SetStepNotDone(0);
    EXPECT_TRUE(plan.playHint) << "a reopened earlier step is shown within the hint";
    ticks(kDelayTicks + 1);
    EXPECT_TRUE(said("step 0"));
    EXPECT_EQ(plan.stepForRepeatingID, -1) << "showing a step that is not repeatable clears the step to replay";
}

TEST_F(StepPlan, OnceTheDoorIsOpenStepsStayDoneAndAHintCanPointAtTheDoor) {
    Plan& plan = makePlan({0, 0, 1});
    int doorShown = 0;
    plan.DoAfterDoorOpen.add([&doorShown] { ++doorShown; });
    // Everything but step 2 is done, the state of a room whose puzzle is solved and whose door is
    // still to be used.
    plan.SetDoneExceptLast();
    Level::doorOpened = true;
    plan.SetStepNotDone(0);
    EXPECT_TRUE(plan.stepsDone[0]) << "a puzzle cannot reopen a step of a solved room";
    plan.SetStepsNotDone(0);
    EXPECT_FALSE(plan.stepsDone[0]) << "a whole hint still can";
    // Puts the first hint back to done, so that step 2 is current again when the hint is asked
    // for.
    plan.SetStepsDone(0);

    plan.PlayHint();
    EXPECT_TRUE(plan.playHint) << "without pointerAtEnd the last step plays as usual";
    EXPECT_EQ(Plan::hintPlaying.get(), 1);
    plan.SetStepsDone(1);
    EXPECT_EQ(doorShown, 0);

    // The second plan differs in pointerAtEnd, and the static door flag is still set. With only
    // the last step left, asking for a hint fires DoAfterDoorOpen instead of playing the step, so
    // no hint is left marked as playing.
    Plan& pointing = makePlan({0, 1});
    pointing.pointerAtEnd = true;
    pointing.DoAfterDoorOpen.add([&doorShown] { ++doorShown; });
    pointing.SetDoneExceptLast();
    pointing.PlayHint();
    EXPECT_EQ(doorShown, 1);
    EXPECT_FALSE(pointing.playHint);
    EXPECT_EQ(Plan::hintPlaying.get(), -1);
}

TEST_F(StepPlan, DoAtTheStartRunsOnlyWhileTheLevelScreenIsUp) {
    Object& room = loadRoom();
    room.get<Plan>()->call("DelayEvent");
    EXPECT_FALSE(said("first moment")) << "no level screen in this room";
    // Firing the event directly shows that it does write its line, so the silence above came from
    // the check for the level screen.
    room.get<Plan>()->doAtTheStart.fire();
    EXPECT_TRUE(said("first moment"));
}

}  // namespace
}  // namespace lk::testing

namespace lk::testing {
namespace {

// Layout checks only read a plan's lists and its place in the room, so the plain engine fixture is
// enough.
class PlanLayout : public EngineTest {};

TEST_F(PlanLayout, ARoomCheckFindsListsOfTheWrongLengthAndAPlanAfterTheTutorial) {
    Object& room = engine().create("3");
    // The room never becomes active, so the plan does not start and the check sees the lists
    // exactly as they are written here.
    room.setActive(false);
    Object& elsewhere = engine().create("drawer", &room);
    // Components keep the order in which they are added, and adding the tutorial first is what
    // produces the complaint about order.
    room.add<TutorialAfterFinished>();
    HintWithAssets& plan = room.add<HintWithAssets>();
    // With three steps, stepsHint has the right length, stepObject is one short and
    // repeatableHints is two short. The mini game list stays empty, which counts as not used.
    plan.steps.resize(3);
    plan.stepsHint = {0, 1, 1};
    plan.stepObject = {Ref<Object>(), Ref<Object>()};
    plan.repeatableHints = {true};
    auto contains = [](const std::vector<std::string>& found, const std::string& part) {
        return std::any_of(found.begin(), found.end(), [&](const std::string& p) { return p.find(part) != p.npos; });
    };
    std::vector<std::string> found;
    RoomCheck check(room);
    plan.checkRoom(check);
    found = check.problems();
    EXPECT_TRUE(contains(found, "stepObject has 2 entries for 3 steps")) << found.size();
    EXPECT_TRUE(contains(found, "repeatableHints has 1 entries for 3 steps (or none)"));
    EXPECT_TRUE(contains(found, "before TutorialAfterFinished"));
    EXPECT_FALSE(contains(found, "stepsHint"));
    EXPECT_FALSE(contains(found, "repeatableHintMiniGame")) << "an empty list is fine";

    // Hint numbers may repeat or rise along the steps but not fall, and here step 2 goes back from
    // hint 2 to hint 1. A new RoomCheck is used because a check keeps the problems it has
    // gathered.
    plan.stepsHint = {0, 2, 1};
    RoomCheck order(room);
    plan.checkRoom(order);
    EXPECT_TRUE(contains(order.problems(), "step 2 has hint 1 after hint 2"));

    // The same component on a child object is reported for its place alone, whatever its lists
    // hold.
    HintWithAssets& misplaced = elsewhere.add<HintWithAssets>();
    RoomCheck place(room);
    misplaced.checkRoom(place);
    EXPECT_TRUE(contains(place.problems(), "belongs on the room's root"));
}

}  // namespace
}  // namespace lk::testing
