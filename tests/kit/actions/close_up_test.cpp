/*
 * Drives a close-up through SetAnimationBool and AnimatorDisable and checks how the animator's
 * bool and the puzzle's colliders change. CloseUpClosing places the "close-up" room and reaches
 * its parts by path; a test then calls an action, steps the engine with seconds() and reads the
 * state back. A check with no tick after the call pins what happens at once, while a pair of
 * checks just before and after a moment brackets a wait. The last test is about loading instead:
 * it expects a document to be rejected.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/base/errors.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/engine.hpp"
#include "kit/actions/actions_fixture.hpp"
#include "kit/actions/animation_bools.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk::testing {
namespace {

class CloseUpClosing : public ActionsTest {
protected:
    void SetUp() override {
        ActionsTest::SetUp();
        place("close-up");
    }
    SetAnimationBool& closeUp() { return on<SetAnimationBool>("opener/closeUp"); }
    Animator& animator() { return on<Animator>("opener/closeUp"); }
    // Reads the collider's own switch, which says nothing about whether its object is active;
    // "hidden" is inactive and still reads true.
    bool box(const std::string& path) { return on<BoxCollider>(path).enabled(); }
    /// Whether the puzzle's two active box colliders take taps; they always switch together.
    bool puzzleTakesTaps() {
        // A mismatch is reported without ending the test, and the puzzle's own collider then gives
        // the result.
        EXPECT_EQ(box("opener/closeUp/puzzle"), box("opener/closeUp/puzzle/knob"));
        return box("opener/closeUp/puzzle");
    }
};

TEST_F(CloseUpClosing, ASolvedPuzzleSendsItsCloseUpBackAndTakesAwayItsTaps) {
    closeUp().setBoolTrue("Front");
    seconds(1.5F);
    ASSERT_TRUE(animator().isInState("Front"));

    on<Probe>("opener/closeUp/puzzle/solver").Poke();
    EXPECT_FALSE(animator().getBool("Front"));
    EXPECT_FALSE(puzzleTakesTaps()) << "closing switches the puzzle's taps off in the same call";
    EXPECT_TRUE(on<SphereCollider>("opener/closeUp/puzzle/knob").enabled()) << "only box colliders are switched";
    EXPECT_TRUE(box("opener/closeUp/frame")) << "only what lies under child 0 is switched";
    EXPECT_TRUE(box("opener")) << "the opener keeps its own collider";
    EXPECT_TRUE(box("opener/closeUp/puzzle/hidden")) << "an inactive part keeps what it had";
    ticks(1);
    EXPECT_TRUE(animator().isInState("Going"));
    seconds(1);
    EXPECT_TRUE(animator().isInState("Back"));

    at("opener/closeUp/puzzle/hidden").setActive(true);
    EXPECT_TRUE(box("opener/closeUp/puzzle/hidden"));
    closeUp().setBoolTrue("Front");
    EXPECT_TRUE(animator().getBool("Front"));
    EXPECT_TRUE(puzzleTakesTaps());
}

TEST_F(CloseUpClosing, ACloseUpStaysOpenWhileAnItemIsInHand) {
    closeUp().setBoolTrue("Front");
    // The selection belongs to AssetBar, not to the close-up, so it has to be emptied again below
    // before the same call can close anything.
    AssetBar::selected = Ref<Object>(&at("bare"));
    closeUp().setBoolFalseMiniGame("Front");
    EXPECT_TRUE(animator().getBool("Front"));
    EXPECT_TRUE(puzzleTakesTaps());
    AssetBar::selected = Ref<Object>();
    closeUp().setBoolFalseMiniGame("Front");
    EXPECT_FALSE(animator().getBool("Front"));
    EXPECT_FALSE(puzzleTakesTaps());
}

TEST_F(CloseUpClosing, AnObjectWithoutChildrenOnlyChangesItsBool) {
    on<SetAnimationBool>("bare").setBoolTrue("Front");
    EXPECT_TRUE(on<Animator>("bare").getBool("Front"));
    on<SetAnimationBool>("bare").setBoolFalseDelay("Front");
    seconds(0.1F);
    EXPECT_FALSE(on<Animator>("bare").getBool("Front")) << "no delay is configured there";
}

TEST_F(CloseUpClosing, TheDelayedFormsSwitchTapsAtOnceAndTheBoolAfterTheWaitInGameTime) {
    // Taps go off first, so finding them on below can only be the work of the opening call.
    closeUp().DisableChilds();
    closeUp().setBoolTrueDelay("Front");
    EXPECT_TRUE(puzzleTakesTaps()) << "an opening close-up takes taps at once";
    EXPECT_FALSE(animator().getBool("Front"));
    closeUp().delay = 5;  // the wait was taken at the call
    engine().time().setTimeScale(0);
    seconds(3);
    EXPECT_FALSE(animator().getBool("Front")) << "the wait stands still while time does";
    engine().time().setTimeScale(1);
    // 54 ticks and then 12 more place the change between 0.9 s and 1.1 s of game time; had the new
    // delay of 5 counted, the bool would still be false at the end.
    seconds(0.9F);
    EXPECT_FALSE(animator().getBool("Front"));
    seconds(0.2F);
    EXPECT_TRUE(animator().getBool("Front"));

    // This call takes the delay of 5 set above, so the 6 s spent hidden would outlast its wait if
    // that went on.
    closeUp().setBoolFalseDelay("Front");
    EXPECT_FALSE(puzzleTakesTaps()) << "a closing close-up ignores taps at once";
    EXPECT_TRUE(animator().getBool("Front"));
    at("opener").setActive(false);  // the room closes the opener meanwhile: the wait is abandoned
    seconds(6);
    at("opener").setActive(true);
    EXPECT_TRUE(animator().getBool("Front"));
}

TEST_F(CloseUpClosing, TheAnimatorGoesOffAfterItsDelayWhateverTheNameSays) {
    on<AnimatorDisable>("opener/closeUp").EnableAnimatorDelay();
    seconds(0.4F);
    EXPECT_TRUE(animator().enabled());
    seconds(0.2F);
    EXPECT_FALSE(animator().enabled());

    animator().setEnabled(true);
    // Here the wait comes from the argument: still on after 114 ticks, off by 126, around the 120
    // ticks of 2 s.
    closeUp().DisableAnimatorAfter(2);
    seconds(1.9F);
    EXPECT_TRUE(animator().enabled());
    seconds(0.2F);
    EXPECT_FALSE(animator().enabled());
}

TEST_F(CloseUpClosing, ContentThatNamesABoolTheAnimatorLacksDoesNotLoad) {
    try {
        engine().library().load("actions/misnamed-bool");
        ADD_FAILURE() << "the document loaded";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Front"));
        // The reported position is pinned too, so moving the misnamed entry to another line of the
        // document fails this test.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("misnamed-bool.xml:7"));
    }
}

}  // namespace
}  // namespace lk::testing
