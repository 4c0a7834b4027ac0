/*
 * Exercises ObjectFunctions in the "objects" room: delayed switches, blinking, the figure hint,
 * sorting orders, transforms and pausing taps. Most tests call an action on one object, step game
 * time across the expected moment and read the affected components. Two kinds of waiting are told
 * apart: some waits are abandoned when the acting object is hidden, while the return of taps goes
 * on regardless. Some effects land in state shared beyond the object, such as DrawShape::hint and
 * TouchController::interactable, so tests also check that these are given back. The level 71 test
 * brings in a second room next to the first.
 */
#include "kit/actions/object_functions.hpp"

#include <gmock/gmock.h>

#include "engine/physics/collider.hpp"
#include "engine/render/lines.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/storage/preference_store.hpp"
#include "kit/actions/actions_fixture.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/drawing/segments/draw_shape.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ObjectActions : public ActionsTest {
protected:
    void SetUp() override {
        ActionsTest::SetUp();
        place("objects");
    }
    ObjectFunctions& actor() { return on<ObjectFunctions>("actor"); }
    // Tells whether the sprite component is switched on, not whether its object is active: the
    // inactive "lamp/shade" counts as shown.
    bool shown(const std::string& path) { return on<Sprite>(path).enabled(); }
    /// Whether the lamp and its glow show; a blink always switches both.
    bool lampShows() {
        EXPECT_EQ(shown("lamp"), shown("lamp/glow"));
        return shown("lamp");
    }
};

TEST_F(ObjectActions, DelayedActionsWaitTheDelayOfTheCallInGameTime) {
    // The first two calls wait the configured 0.5 s and the third waits 3 s, all from the same
    // frame. The 2 s at time scale 0 add nothing, so the checks fall at 0.45, 0.55 and 3.05 s of
    // game time.
    actor().DeactivateObjectDelay(&at("target"));
    actor().DeactivateSpriteComponentDelay(&at("lamp"));
    actor().SetDelay(3);  // a later change does not stretch a wait already begun
    actor().DeactivateColliderComponentDelay(&at("target"));
    engine().time().setTimeScale(0);
    seconds(2);
    EXPECT_TRUE(at("target").activeSelf()) << "waits stand still at time scale 0";
    engine().time().setTimeScale(1);
    seconds(0.45F);
    EXPECT_TRUE(at("target").activeSelf());
    seconds(0.1F);
    EXPECT_FALSE(at("target").activeSelf());
    EXPECT_FALSE(shown("lamp"));
    EXPECT_TRUE(on<BoxCollider>("target").enabled());
    seconds(2.5F);
    EXPECT_FALSE(on<BoxCollider>("target").enabled()) << "an inactive target is still switched";
}

TEST_F(ObjectActions, DelayedActionsDieWithTheirOwnObjectAndSpareADestroyedTarget) {
    actor().ActivateObjectDelay(&at("target"));
    at("target").setActive(false);
    engine().destroy(&at("target"));
    actor().SetScaleDelay(&at("lamp"));
    ticks(1);
    seconds(0.2F);
    // About 0.2 s into the wait. The second spent hidden and the second after it would each be
    // long enough for the scale to change if the wait resumed or started over.
    at("actor").setActive(false);  // the room hides the actor during the wait
    seconds(1);
    at("actor").setActive(true);
    seconds(1);
    EXPECT_EQ(at("lamp").transform().localScale(), glm::vec3(1)) << "the hidden actor's wait was abandoned";
    // The destroyed target was simply skipped: the test fails on any logged fault.
}

TEST_F(ObjectActions, ActivateSelfAfterDeactivatesLikeItsTwin) {
    actor().ActivateSelfAfter(2);
    seconds(1.9F);
    EXPECT_TRUE(at("actor").activeSelf());
    seconds(0.2F);
    EXPECT_FALSE(at("actor").activeSelf());
}

TEST_F(ObjectActions, ABlinkShowsAndHidesTheActiveSpritesAndEndsHidden) {
    auto& lamp = on<ObjectFunctions>("lamp");
    // Switching the sprites off first gives the blink a hidden start, so the first sample is
    // false.
    lamp.DeactivateAllSpriteComponent(&at("lamp"));
    lamp.TurnOnAndOff(2);
    std::vector<bool> phases;  // sampled in the middle of each 0.5 s phase
    // Samples fall at 0.25, 0.75, 1.25, 1.75 and 2.25 s. Each blink is one hidden and one shown
    // phase, so two blinks fill 2 s and the fifth sample sees the hidden end.
    seconds(0.25F);
    for (int i = 0; i < 5; ++i) {
        phases.push_back(lampShows());
        seconds(0.5F);
    }
    EXPECT_THAT(phases, ElementsAre(false, true, false, true, false));
    EXPECT_TRUE(shown("lamp/shade")) << "an inactive child is not the blink's";

    lamp.TurnOnAndOff(3);
    seconds(0.75F);
    ASSERT_TRUE(lampShows());
    // Set 0.75 s in, during the shown phase that runs from 0.5 to 1 s. The hidden phase after it
    // then lasts from 1 to 2 s, so the lamp is dark at 1.45 and 1.9 s and lit at 2.1 s.
    lamp.SetDelay(1);  // between two phases of a running blink: the remaining waits last 1 s
    seconds(0.7F);
    EXPECT_FALSE(lampShows()) << "the wait already begun kept its 0.5 s";
    seconds(0.45F);
    EXPECT_FALSE(lampShows()) << "the next phase now takes 1 s";
    seconds(0.2F);
    EXPECT_TRUE(lampShows());

    lamp.TurnOnAndOff(0);  // nothing blinks, and the running blink, which reads the count anew, ends too
    // The shown phase under way began about 2 s in and lasts 1 s, so it needs this second to run
    // out before the lamp can be expected dark.
    seconds(1);
    EXPECT_FALSE(lampShows());
    seconds(3);
    EXPECT_FALSE(lampShows());
}

TEST_F(ObjectActions, InLevel71TheBlinkOpensTheBoard) {
    engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));  // the plan keeps steps
    // This second room is not under the fixture's root, so at() and on() cannot reach it and its
    // parts are looked up from `level`.
    Object& level = engine().instantiate(engine().library().load("actions/board-71")->root());
    ticks(1);
    Object& pieces = *level.findPath("board/frame/pieces");
    auto taps = [&] {
        return std::vector<bool>{pieces.findChild("a")->get<BoxCollider>()->enabled(),
                                 pieces.findChild("c")->get<BoxCollider>()->enabled()};
    };
    auto& clue = *level.findPath("board/clue")->get<ObjectFunctions>();
    clue.TurnOnAndOff(1);
    // One blink takes 0.5 s hidden and 0.5 s shown; the checks at 0.9 and 1.1 s show that the
    // board opens and the step is marked only once it has ended.
    seconds(0.9F);
    EXPECT_THAT(taps(), ElementsAre(false, false));
    EXPECT_FALSE(level.get<HintWithAssets>()->stepsDone[1]);
    seconds(0.2F);
    EXPECT_THAT(taps(), ElementsAre(true, true)) << "a piece without a collider is passed over";
    EXPECT_TRUE(level.get<HintWithAssets>()->stepsDone[1]);

    // Closed by hand so that its reopening can be seen; no tick follows the call below, so the
    // board must open inside it.
    pieces.findChild("a")->get<BoxCollider>()->setEnabled(false);
    clue.TurnOnAndOff(0);
    EXPECT_TRUE(taps()[0]) << "with no blink the tail runs at once";
}

TEST_F(ObjectActions, ABlinkAskedForLaterStartsAfterOneMoreDelay) {
    auto& lamp = on<ObjectFunctions>("lamp");
    lamp.DeactivateAllSpriteComponent(&at("lamp"));
    lamp.TurnOnAndOffDelay(1);
    // The routine starts at 0.5 s and opens with a hidden phase, so the lamp is lit from 1 to 1.5
    // s. The checks fall at 0.9, 1.1 and 1.6 s.
    seconds(0.9F);
    EXPECT_FALSE(lampShows());
    seconds(0.2F);
    EXPECT_TRUE(lampShows()) << "one delay before the routine, one inside it";
    seconds(0.5F);
    EXPECT_FALSE(lampShows());
}

TEST_F(ObjectActions, TheFigureHintShowsStrokesOneByOneAndHoldsTheFigureStill) {
    auto& figure = on<ObjectFunctions>("figure");
    figure.ActivateChildrenSprite(0);
    EXPECT_FALSE(DrawShape::hint.get()) << "a count of 0 sets and clears the flag at once";

    // With a count of 3, the strokes appear at 0, 1 and 2 s, the first within the call itself, and
    // all go at 3 s. The flag is held for the whole time, including the last second in which
    // nothing new appears.
    figure.ActivateChildrenSprite(3);
    EXPECT_TRUE(DrawShape::hint.get());
    EXPECT_TRUE(shown("figure/stroke0"));
    EXPECT_FALSE(shown("figure/stroke1"));
    seconds(1.05F);
    EXPECT_TRUE(shown("figure/stroke1"));
    seconds(1);
    EXPECT_TRUE(shown("figure/stroke2"));
    EXPECT_TRUE(DrawShape::hint.get());
    seconds(1);
    EXPECT_FALSE(shown("figure/stroke0"));
    EXPECT_FALSE(shown("figure/stroke2"));
    EXPECT_FALSE(DrawShape::hint.get()) << "all disappear together 3 s after the call";
}

TEST_F(ObjectActions, AnAbandonedFigureHintLetsTheFigureTakeTheFingerAgain) {
    on<ObjectFunctions>("figure").ActivateChildrenSprite(3);
    seconds(1.5F);
    ASSERT_TRUE(DrawShape::hint.get());
    at("figure").setActive(false);  // the close-up closes, or the level restarts, in the middle
    // No tick lies in between, so hiding the object must itself clear the flag. DrawShape::hint
    // does not belong to the figure and would otherwise stay set with no routine left to clear it.
    EXPECT_FALSE(DrawShape::hint.get());

    at("figure").setActive(true);
    on<ObjectFunctions>("figure").ActivateChildrenSprite(3);
    seconds(0.5F);
    engine().destroy(&at("figure"));
    // The destroyed object gets one tick to go before the flag is read.
    ticks(1);
    EXPECT_FALSE(DrawShape::hint.get());
}

TEST_F(ObjectActions, SortingOrderShiftsUndoEachOtherOnTheActiveSprites) {
    auto& actorActions = actor();
    actorActions.SpriteOrderGameObject(&at("lamp"));
    actorActions.SpriteOrderPlus(3);
    // The lamp starts at 1 and its glow at 2, so a shift of 3 gives 4 and 5, while the inactive
    // shade stays at 3.
    EXPECT_EQ(on<Sprite>("lamp").sortingOrder, 4);
    EXPECT_EQ(on<Sprite>("lamp/glow").sortingOrder, 5);
    EXPECT_EQ(on<Sprite>("lamp/shade").sortingOrder, 3) << "inactive objects are skipped";
    actorActions.SpriteOrderMinus(3);
    EXPECT_EQ(on<Sprite>("lamp").sortingOrder, 1);
    EXPECT_EQ(on<Sprite>("lamp/glow").sortingOrder, 2);

    engine().destroy(&at("lamp"));
    ticks(1);
    // This `lamp` is the sprite of "target", since the real lamp is gone; its order must stay 0
    // although a shift of 1 is asked for.
    auto& lamp = *at("target").get<Sprite>();
    actorActions.SetParentThisObj(&at("target"));
    actorActions.SpriteOrderPlus(1);  // with its target gone, the actor's own subtree: now none of its sprites
    EXPECT_EQ(lamp.sortingOrder, 0);
}

TEST_F(ObjectActions, TheLineWaitsTwoSecondsWhateverTheDelay) {
    // A wait that followed this delay would keep the line on until 10 s, well past the check at
    // 2.1 s.
    actor().SetDelay(10);
    actor().LineRendererEnable(false);
    seconds(1.9F);
    EXPECT_TRUE(on<Polyline>("actor").enabled());
    seconds(0.2F);
    EXPECT_FALSE(on<Polyline>("actor").enabled());
}

TEST_F(ObjectActions, TransformsTakeTheConfiguredValues) {
    actor().SetPosition(&at("target"));
    actor().SetScale(&at("target"));
    EXPECT_EQ(at("target").transform().localPosition(), glm::vec3(1, 2, 0));
    EXPECT_EQ(at("target").transform().localScale(), glm::vec3(2));
    actor().RotateObjectDegree2D(30);
    actor().RotateObjectDegree2D(-40);
    // The turns add up to 30 - 40 = -10 degrees, which reads back as 350; the tolerance allows for
    // rounding in the conversion.
    EXPECT_NEAR(at("actor").transform().localEulerAngles().z, 350, 1e-3);
}

TEST_F(ObjectActions, ATapTargetComesBackOnlyWhileNoCloseUpIsOpen) {
    at("target").setActive(false);
    on<BackgroundController>("background").opened = &at("lamp");
    actor().ActivateObjectIfDisabled(&at("target"));
    EXPECT_FALSE(at("target").activeSelf());
    on<BackgroundController>("background").opened = nullptr;
    actor().ActivateObjectIfDisabled(&at("target"));
    EXPECT_TRUE(at("target").activeSelf());
}

TEST_F(ObjectActions, TapsPauseForAWhileAndTheFirstReturnWins) {
    actor().DisableTouchFor(2);
    seconds(1);
    // Made at 1 s, this call returns taps at 3 s, but the first call's return at 2 s already
    // switches them on, as the check at 2.1 s shows.
    actor().DisableTouchFor(2);
    EXPECT_FALSE(TouchController::interactable.get());
    seconds(1.1F);
    EXPECT_TRUE(TouchController::interactable.get()) << "the first call's return";
    // Taps go off again by hand at 2.1 s, so finding them on at 3.1 s can only come from the
    // second call's return.
    actor().SetInteractableFalse();
    at("actor").setActive(false);  // a delayed call goes on while its object is hidden
    seconds(1);
    EXPECT_TRUE(TouchController::interactable.get()) << "the second call's return";
}

TEST_F(ObjectActions, TheActiveTapEventsBelowAreSwitchedAllAtOnce) {
    auto& shelf = on<ObjectFunctions>("shelf");
    shelf.EnableAllChildObjectEvents(false);
    on<ObjectClickEvents>("shelf/book").InvokeOnClick();
    EXPECT_THAT(said(), IsEmpty());
    // The box was inactive when the shelf's events were switched off, so it still speaks once
    // activated; activating it before the switch would silence it too.
    at("shelf/box").setActive(true);
    on<ObjectClickEvents>("shelf/box").InvokeOnClick();
    EXPECT_THAT(said(), ElementsAre("room: box")) << "an inactive object's events are not switched";
    shelf.EnableAllChildObjectEvents(true);
    on<ObjectClickEvents>("shelf/book").InvokeOnClick();
    // The book has two events on its tap, and both come back, in order.
    EXPECT_THAT(said(), ElementsAre("room: book", "room: again"));
}

}  // namespace
}  // namespace lk::testing
