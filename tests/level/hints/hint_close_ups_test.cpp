// Hints in a room with close-ups: what the isolation leaves tappable, and the close-up that stands in the way.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/probe.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/arrow_to_help.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

// Loads rooms that hold close-ups, a background and a hint plan, and reads from the colliders what
// a player could tap at that moment.
class HintCloseUps : public HostTest {
protected:
    // A new copy is made from the library's asset, and the one tick lets its components start
    // before a test uses them.
    Object& loadRoom(const char* name = "hints/closeups") {
        Object& room = engine().instantiate(engine().library().load(name)->root());
        ticks(1);
        return room;
    }
    // The path has to lead to an existing object with a Collider, as both results are used
    // directly.
    static bool on(Object& room, const char* path) { return room.findPath(path)->get<Collider>()->enabled(); }
    // By the count used below, where 1 s is 60 frames and one more, this is a wait of half a
    // second.
    static constexpr int kDelayTicks = 31;
    /// Ticks of a step's wait once a close-up is open: the background sets the plan's delay to 1 s then.
    static constexpr int kCloseUpDelayTicks = 61;
};

TEST_F(HintCloseUps, AStepInACloseUpLeavesOnlyThatCloseUpTappable) {
    Object& room = loadRoom();
    auto& plan = *room.get<HintWithAssets>();
    plan.PlayHint();
    ticks(kDelayTicks);
    // The plan's first step is in the drawer, which therefore keeps its collider while the rest of
    // the room loses theirs.
    EXPECT_TRUE(on(room, "CloseUps/Drawer"));
    for (const char* off : {"CloseUps/Shelf", "Room/Lamp", "Room/Background"}) EXPECT_FALSE(on(room, off)) << off;
    EXPECT_TRUE(on(room, "Room/blocker")) << "a blocker is left alone";
    // Objects with 2D events are cut off twice, at the collider and at the event component.
    EXPECT_FALSE(room.findPath("Room/Sticker")->get<Collider2D>()->enabled());
    EXPECT_FALSE(room.findPath("Room/Sticker")->get<ObjectClickEvents2D>()->enabled()) << "2D taps only on the step";
    EXPECT_TRUE(room.findPath("CloseUps/Drawer")->get<ObjectClickEvents2D>()->enabled());

    auto& background = *room.findPath("Room/Background")->get<BackgroundController>();
    // The close-up has to be open before the step is marked as done, because what becomes tappable
    // again depends on which one is open.
    background.OpenObject(Ref<Object>(room.findPath("CloseUps/Drawer")));
    plan.SetStepDone(0);
    ticks(kCloseUpDelayTicks);
    EXPECT_TRUE(on(room, "Room/Lamp"));
    EXPECT_TRUE(on(room, "Room/Background"));
    EXPECT_FALSE(on(room, "CloseUps/Shelf")) << "another close-up stays off while one is open";
    EXPECT_TRUE(room.findPath("Room/Sticker")->get<ObjectClickEvents2D>()->enabled());
    EXPECT_FALSE(plan.playHint);
}

TEST_F(HintCloseUps, AHintClosesTheCloseUpThatStandsInTheWay) {
    Object& room = loadRoom();
    auto& plan = *room.get<HintWithAssets>();
    auto& background = *room.findPath("Room/Background")->get<BackgroundController>();
    Object& shelf = *room.findPath("CloseUps/Shelf");
    background.OpenObject(Ref<Object>(shelf));
    plan.PlayHint();
    // Read without a tick in between: the close-up goes at once, while its collider follows later.
    EXPECT_EQ(background.opened.get(), nullptr) << "the shelf is closed for the drawer's step";
    // A reference to the shelf's own event, so the second check below sees the change without
    // fetching it again.
    const Event& taps = shelf.get<ObjectClickEvents>()->onClick;
    EXPECT_FALSE(taps.isEnabled(0));
    // 1.1 s is 66 frames, so 70 are past the switching off.
    ticks(70);
    EXPECT_FALSE(on(room, "CloseUps/Shelf")) << "switched off 1.1 s later while the hint plays";
    EXPECT_TRUE(taps.isEnabled(0)) << "its tap events come back";
}

TEST_F(HintCloseUps, AReplayLeavesTheStepsOfTheOpenCloseUpDone) {
    Object& room = loadRoom();
    auto& plan = *room.get<HintWithAssets>();
    // Both steps belong to hint 0 and only that hint may be replayed, so marking both steps
    // finishes the whole plan.
    plan.stepsHint = {0, 0};
    plan.repeatableHints = {true, false};
    plan.PlayHint();
    ticks(kDelayTicks);
    EXPECT_EQ(plan.stepForRepeatingID, 0);
    auto& background = *room.findPath("Room/Background")->get<BackgroundController>();
    // The drawer is left open from here on, which is what lets the replay skip the step that opens
    // it.
    background.OpenObject(Ref<Object>(room.findPath("CloseUps/Drawer")));
    plan.SetStepDone(0);
    plan.SetStepDone(1);
    EXPECT_TRUE(plan.allDone);
    // Step 1 was already reached on the first run. Without emptying the journal the search at the
    // end could find that older entry instead of the replay's.
    journal().clear();
    plan.RepeatHint();
    EXPECT_EQ(plan.stepsDone, (std::vector<bool>{true, false})) << "the drawer is open: its step stays done";
    EXPECT_TRUE(plan.playHint);
    ticks(kCloseUpDelayTicks + 1);
    EXPECT_NE(std::find(journal().begin(), journal().end(), "plan says [step 1]"), journal().end());
}

TEST_F(HintCloseUps, TheMusicRoomsOwnBackgroundKeepsItsOtherCloseUpsOffAfterAStep) {
    Object& room = loadRoom("camera/music_room");
    // This room gets its plan in code. The steps belong to hints 0 and 1, so finishing step 0 ends
    // the first hint, and the second step has no object to point at.
    auto& plan = room.add<HintWithAssets>();
    plan.steps.resize(2);
    plan.stepsHint = {0, 1};
    plan.stepObject = {Ref<Object>(room.findPath("CloseUps/Piano")), Ref<Object>()};
    ticks(1);
    plan.PlayHint();
    ticks(2);
    EXPECT_TRUE(on(room, "CloseUps/Piano"));
    EXPECT_FALSE(on(room, "CloseUps/Drum"));
    EXPECT_FALSE(on(room, "Room/PianoLid"));
    // This background is of another type than the BackgroundController in the tests above, so the
    // plan has to learn of the open close-up through this one as well.
    auto& background = *room.findPath("Room/Background")->get<BackgroundControllerMuzickoLvl1>();
    background.OpenObject(Ref<Object>(room.findPath("CloseUps/Piano")));
    plan.SetStepDone(0);
    ticks(kCloseUpDelayTicks);
    // The lid was off during the step and returns with the room, whereas the drum is a close-up
    // and stays off.
    EXPECT_TRUE(on(room, "Room/PianoLid"));
    EXPECT_FALSE(on(room, "CloseUps/Drum")) << "the piano is open, so the drum takes no taps";
}

TEST_F(HintCloseUps, TheIdlePointerWaitsWhileTheMusicRoomHasACloseUpOpen) {
    Object& room = loadRoom("camera/music_room");
    Object& screen = engine().create("level screen");
    // Inactive until the pointer is set, so that the component does not start without it.
    screen.setActive(false);
    auto& idle = screen.add<ArrowToHelp>();
    idle.pointer = Ref<Object>(engine().create("pointer", &screen));
    screen.setActive(true);
    ticks(1);
    auto& background = *room.findPath("Room/Background")->get<BackgroundControllerMuzickoLvl1>();
    background.OpenObject(Ref<Object>(room.findPath("CloseUps/Piano")));
    idle.StartCountingTimeForHelp(true, 1);
    // 30 s exceed the 23 s of difficulty 1 and the 1.2 s after them, so the open close-up is what
    // holds the pointer back.
    ticks(30 * 60);
    EXPECT_FALSE(idle.pointer->activeSelf()) << "a close-up is open";
    background.CloseOpenedMiniGame();
    // Three seconds would not be enough for a new count of 23, so the time spent in the close-up
    // was counted and only the showing was put off.
    ticks(3 * 60);
    EXPECT_TRUE(idle.pointer->activeSelf());
}

}  // namespace
}  // namespace lk::testing
