// The book room's plan: the fixed solution, built one step ahead, and the one hint that walks through it.

#include "level/hints/hint_with_asset_list.hpp"

#include <gtest/gtest.h>

#include "engine/base/math.hpp"
#include "engine/render/sprite.hpp"
#include "kit/actions/on_enable_on_disable.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using List = HintWihtAssetLIST;
using Kind = BookStep::Kind;

// Plays the book room's plan from its first move to the door. The solution is a fixed table
// reached through stepAt, while the plan's own lists hold only the steps built so far. A tick
// shows the current step and builds the one after it, and marking the step done moves on, so the
// tests alternate the two. The current step, the current hint and the playing hint are static,
// shared by whichever plan is running.
class BookPlan : public EngineTest {
protected:
    List& makePlan() {
        Object& root = engine().create("book room");
        // The root stays inactive until both pointers and the door are set, because the plan
        // starts with the room and its steps use them.
        root.setActive(false);
        List& plan = root.add<List>();
        Object& finger = engine().create("finger", &root);
        plan.pointer = Ref<PointerAnim>(finger.add<PointerAnim>());
        engine().create("hand", &finger).add<Sprite>();
        Object& tap = engine().create("tap pointer", &root);
        plan.pointerClick = Ref<OnEnableOnDisable>(tap.add<OnEnableOnDisable>());
        engine().create("sprite", &tap).add<Sprite>();
        Object& door = engine().create("door", &root);
        door.transform().setPosition({-1, 0, 8});
        plan.nextLevel = Ref<Object>(door);
        root.setActive(true);
        ticks(1);
        return plan;
    }
};

TEST(BookSolution, StepsFollowTheFixedSolutionThenTheDoor) {
    struct Case {
        int step;
        BookStep expected;
    };
    // Step 0 resets the puzzle and makes the first move, steps up to 66 are moves between places 1
    // to 3, step 67 is the door, and everything beyond is empty and belongs to hint 1.
    const std::vector<Case> cases = {
        {0, {Kind::ResetAndMove, 3, 1, 0}}, {1, {Kind::Move, 2, 3, 0}},   {2, {Kind::Move, 1, 3, 0}},
        {3, {Kind::Move, 1, 2, 0}},         {4, {Kind::Move, 3, 1, 0}},   {30, {Kind::Move, 3, 1, 0}},
        {65, {Kind::Move, 1, 2, 0}},        {66, {Kind::Move, 3, 2, 0}},  {67, {Kind::Door, 0, 0, 0}},
        {68, {Kind::Empty, 0, 0, 1}},       {90, {Kind::Empty, 0, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(List::stepAt(c.step), c.expected) << c.step;
    // Step 0 is left to the table above. A move from a place to itself, or outside 1 to 3, could
    // not be made in the puzzle.
    for (int step = 1; step <= List::kMoves; ++step) {
        const BookStep s = List::stepAt(step);
        EXPECT_NE(s.from, s.to) << step;
        EXPECT_TRUE(s.from >= 1 && s.from <= 3 && s.to >= 1 && s.to <= 3) << step;
    }
}

TEST_F(BookPlan, OneHintWalksThroughEveryMoveAndEndsAtTheDoor) {
    List& plan = makePlan();
    EXPECT_EQ(plan.steps.size(), 1U) << "only the reset with the first move before the hint";
    EXPECT_EQ(List::instance.get().get(), &plan);
    plan.PlayHint();
    EXPECT_EQ(List::hintPlaying.get(), 0);
    // Before the loop one step exists. The first tick adds a second, so at step 0 the size is 2,
    // and in general it is step + 2.
    for (int step = 0; step < List::kDoorStep; ++step) {
        ticks(1);
        ASSERT_EQ(static_cast<int>(plan.steps.size()), step + 2) << "one step ahead of the one shown";
        EXPECT_EQ(plan.stepsHint.back(), 0);
        plan.SetNextStepDone();
        ASSERT_TRUE(plan.playHint) << step;
        EXPECT_EQ(List::currentStep.get(), step + 1);
    }
    // The finger is switched on by hand so that finding it off afterwards proves the door step hid
    // it.
    plan.pointer->object().setActive(true);
    ticks(2);
    EXPECT_FALSE(plan.pointer->object().activeSelf()) << "the door step hides the finger";
    EXPECT_TRUE(math::nearlyEqual(plan.pointerClick->transform().position(), plan.nextLevel->transform().position()))
        << "and puts the tap pointer on the door";
    EXPECT_EQ(plan.stepsHint.back(), 1) << "the step beyond the door belongs to a later hint";
    // The following step carries hint 1, so finishing the door ends hint 0 as a whole.
    plan.SetStepDone(List::kDoorStep);
    EXPECT_EQ(List::currentStep.get(), List::kAfterDoor);
    EXPECT_EQ(List::currentHint.get(), 1);
    EXPECT_EQ(List::hintPlaying.get(), -1);
    EXPECT_FALSE(plan.playHint);
    const std::size_t built = plan.steps.size();
    ticks(3);
    EXPECT_EQ(plan.steps.size(), built) << "nothing more is shown";
}

TEST_F(BookPlan, AMoveNotMadeKeepsTheHintWaitingAndAskingAgainAddsNoStep) {
    List& plan = makePlan();
    plan.PlayHint();
    ticks(1);
    plan.SetNextStepDone();
    ticks(1);
    // Two ticks have built three steps by now. Asking again while step 1 waits must not build a
    // fourth, or the list would run ahead of the moves made.
    plan.PlayHint();
    ticks(5);
    EXPECT_EQ(plan.steps.size(), 3U) << "the later steps stay in line with the puzzle";
    EXPECT_EQ(List::currentStep.get(), 1);
    EXPECT_TRUE(plan.playHint);
}

TEST_F(BookPlan, StartingTheBookRoomClearsAStepPlanHintLeftPlaying) {
    // This static belongs to the other plan class, so a value left by an earlier room survives
    // until something resets it.
    HintWithAssets::hintPlaying = 2;
    makePlan();
    EXPECT_EQ(HintWithAssets::hintPlaying.get(), -1) << "pinch zoom works in the book room";
}

}  // namespace
}  // namespace lk::testing
