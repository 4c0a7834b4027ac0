/*
 * Drives a room with simulated fingers and checks how close-ups open, close and share taps, zoom,
 * hints and the item in hand, and which listeners hear a tap. A test queues input through the
 * fixture, which ticks the engine, and then compares the lines that the room's listeners wrote to
 * the journal. Reading them with said() also clears them, so a bare said() call drops the lines of
 * the setup steps. Derived fixtures swap the room document or add a step plan or a sound registry.
 * Settings such as zoomEnabled and hintPlaying are static, so the order of steps matters.
 */
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/audio/sound_files.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/render/sprite.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/camera/camera_followers.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/room_fixture.hpp"
#include "level/hints/arrow_to_help.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "level/room/room_check.hpp"
#include "level/tutorial/tutorial.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr int kTicksPerSecond = 60;
// Its x of 0.5 lies right of the plain door area, which ends at 0.3.
const glm::vec3 kBareBackground{0.5F, -1.5F, kRoomDepth};  ///< Outside the door and every object.

class CloseUps : public RoomTest {
protected:
    bool takesTaps(const char* path) { return at(path).get<Collider>()->enabled(); }
    // The cast drops a part tick: 0.125 s is 7.5 ticks and runs 7. Waits around a deadline
    // therefore keep a few ticks of margin.
    void seconds(float s) { ticks(static_cast<int>(s * kTicksPerSecond)); }
};

TEST_F(CloseUps, ATappedObjectOpensItsCloseUpAndTappingTheCloseUpClosesIt) {
    // Like the book room, this room has no step plan: opening and closing write to none and read no hint.
    ASSERT_EQ(HintWithAssets::instance.get().get(), nullptr);
    allowZoom();
    tap("Room/Drawer");
    EXPECT_THAT(said(), ElementsAre("drawer pressed", "drawer released", "drawer clicked"));
    EXPECT_EQ(background().opened.get(), &at("CloseUps/Drawer"));
    EXPECT_TRUE(touch().IsMiniGameOpened());
    EXPECT_FALSE(takesTaps("CloseUps/ploca")) << "the other close-ups take no taps";
    EXPECT_TRUE(takesTaps("CloseUps/Drawer")) << "the open one keeps its collider";
    EXPECT_FALSE(*TouchController::zoomEnabled);

    // Even with zoom allowed, no pinch while a close-up is open.
    seconds(1);
    allowZoom();
    pinch(screenCentre(), 40, 700, 20);
    EXPECT_EQ(cameraAt(), glm::vec3(0.0F));
    said();

    tap("CloseUps/Drawer");
    EXPECT_THAT(said(), ElementsAre("drawer close-up closed", "drawer pieces reset"));
    EXPECT_EQ(background().opened.get(), nullptr);
    EXPECT_TRUE(takesTaps("CloseUps/ploca"));
    // Zoom is still on from allowZoom above, so it is switched off by hand to make its return
    // visible. The return is due at 0.7 s: 39 ticks is too early, 45 is past it.
    engine().sendMessage(at("RoomCamera"), "SetZoomFalse");
    seconds(0.65F);
    EXPECT_FALSE(*TouchController::zoomEnabled);
    seconds(0.1F);
    EXPECT_TRUE(*TouchController::zoomEnabled) << "zoom comes back 0.7 s after closing";

    // Closing with nothing open does nothing.
    tap("Room/Bell");
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(CloseUps, OpeningAnotherCloseUpClosesTheFirstAndLeavesZoomOff) {
    tap("Room/Drawer");
    seconds(1);
    said();
    tap("Room/Poster");
    EXPECT_THAT(said(), ElementsAre("drawer close-up closed", "drawer pieces reset"));
    EXPECT_EQ(background().opened.get(), &at("CloseUps/ploca"));
    EXPECT_FALSE(takesTaps("CloseUps/Drawer"));
    EXPECT_TRUE(takesTaps("CloseUps/ploca"));

    // 0.7 s is 42 ticks and 0.72 s is 43.2, so after 43 ticks the first close-up has given zoom
    // back and the second has not yet taken it away. Two more ticks pass 0.72 s.
    ticks(43);  // 0.717 s
    EXPECT_TRUE(*TouchController::zoomEnabled) << "the closed close-up let zoom back at 0.7 s";
    ticks(2);  // 0.75 s
    EXPECT_FALSE(*TouchController::zoomEnabled) << "the opening's second zoom-out at 0.72 s wins";
}

TEST_F(CloseUps, OpeningTheOpenCloseUpAgainClosesNothingAndSwitchesTheOthersOffAgain) {
    tap("Room/Drawer");
    said();
    at("CloseUps/ploca").get<Collider>()->setEnabled(true);  // as a puzzle might
    // Sends the same object that is already open. No closing reaction may run, but the colliders
    // of the others are set again, which undoes the switch above.
    engine().sendMessage(at("Room/Background"), "OpenObject", Ref<Object>(at("CloseUps/Drawer")));
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(background().opened.get(), &at("CloseUps/Drawer"));
    EXPECT_FALSE(takesTaps("CloseUps/ploca"));
}

TEST_F(CloseUps, TheFirstRequestToCloseTheBoardIsAbsorbedForTheRestOfTheLevel) {
    tap("Room/Poster");
    said();
    // The bell asks for the open close-up to be closed. With the board open this first request has
    // no effect and writes nothing; the second goes through.
    tap("Room/Bell");
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(background().opened.get(), &at("CloseUps/ploca"));
    tap("Room/Bell");
    EXPECT_THAT(said(), ElementsAre("board closed"));
    EXPECT_EQ(background().opened.get(), nullptr);

    tap("Room/Poster");
    // One tap is enough now: the absorbed request was spent above, and opening the board again
    // does not bring it back.
    tap("Room/Bell");
    EXPECT_THAT(said(), ElementsAre("board closed")) << "only the first request of the level";
    EXPECT_TRUE(background().usisivac);

    // Closing it as a solved puzzle does has no such case.
    tap("Room/Poster");
    engine().sendMessage(at("Room/Background"), "CloseOpenedMiniGame");
    EXPECT_EQ(background().opened.get(), nullptr);
}

TEST_F(CloseUps, ADelayedCloseRunsOnlyTheClosingReactionsThatAreSwitchedOn) {
    tap("Room/Drawer");
    seconds(1);
    said();
    Object& closeUp = at("CloseUps/Drawer");
    // Listener numbers count from 0, so 1 is the pieces reset and 0 the line about closing.
    engine().sendMessage(closeUp, "DeactivateListenerOnClose", 1);
    engine().sendMessage(closeUp, "CloseAfter", 0.5F);
    seconds(0.45F);
    EXPECT_THAT(said(), IsEmpty());
    seconds(0.1F);
    EXPECT_THAT(said(), ElementsAre("drawer close-up closed")) << "the switched-off reset does not run";
    seconds(2);
    EXPECT_FALSE(*TouchController::zoomEnabled) << "a delayed close leaves zoom as it was";
    EXPECT_EQ(background().opened.get(), &closeUp) << "and the background still counts it open";

    // The listener comes on within two ticks, not during the call, so the first check must still
    // find it off.
    engine().sendMessage(closeUp, "ActivateListenerOnCloseDelay", 1);
    EXPECT_FALSE(closeUp.get<MiniGameContrloller>()->onClose.isEnabled(1));
    ticks(2);
    EXPECT_TRUE(closeUp.get<MiniGameContrloller>()->onClose.isEnabled(1));
    // The background still counts the close-up open, so this tap closes it in the normal way, now
    // with both reactions.
    tap("CloseUps/Drawer");
    EXPECT_THAT(said(), ElementsAre("drawer close-up closed", "drawer pieces reset"));
}

TEST_F(CloseUps, TheBackgroundCanIgnoreTapsForAWhile) {
    engine().sendMessage(at("Room/Background"), "DisableTouchFor", 0.5F);
    tap(onScreen(kBareBackground));
    EXPECT_THAT(said(), IsEmpty());
    seconds(0.55F);
    tap(onScreen(kBareBackground));
    EXPECT_THAT(said(), ElementsAre("background pressed", "background released"));
}

TEST_F(CloseUps, TheFadeTakesTheAnimatedAlphaAndShowsOrHidesTheCloseUp) {
    Object& closeUp = at("CloseUps/Drawer");
    auto& fade = *closeUp.get<ZoomAnimation>();
    Sprite& pieces = *at("CloseUps/Drawer/Pieces").get<Sprite>();
    Sprite& knob = *at("CloseUps/Drawer/Pieces/Knob").get<Sprite>();
    Sprite& spare = *at("CloseUps/Drawer/Pieces/Spare").get<Sprite>();
    // Pieces and Knob are counted; Spare is inactive and joins when the sprites are collected
    // again below.
    EXPECT_EQ(fade.sprites.size(), 2U) << "active sprites only, at start";

    fade.alpha = 0.25F;
    ticks(1);
    EXPECT_EQ(pieces.color, (Color{1, 0, 0, 0.25F})) << "red, green and blue stay";
    EXPECT_EQ(knob.color, (Color{0, 1, 0, 0.25F}));
    EXPECT_EQ(knob.materialColor.a, 0.25F);
    EXPECT_EQ(spare.color.a, 1.0F);

    fade.GetNewSpritesForFadeOut();
    fade.alpha = 0.5F;
    ticks(1);
    EXPECT_EQ(spare.color.a, 0.5F) << "collected again, inactive ones included";

    fade.isActive = false;
    ticks(1);
    EXPECT_FALSE(at("CloseUps/Drawer/Pieces").activeSelf());
    fade.isActive = true;
    ticks(1);
    EXPECT_TRUE(at("CloseUps/Drawer/Pieces").activeSelf());

    // The zoom scales the close-up from its resting size; a scale set while the zoom stands still stays.
    closeUp.transform().setLocalScale({2, 2, 1});
    ticks(1);
    EXPECT_EQ(closeUp.transform().localScale(), glm::vec3(2, 2, 1));
    // Half of the built size 1 is 0.5; half of the 2 set by hand would be 1. A change of zoom
    // therefore overwrites a scale set from outside.
    fade.zoom = 0.5F;
    ticks(1);
    EXPECT_EQ(closeUp.transform().localScale(), glm::vec3(0.5F, 0.5F, 1)) << "from the size it was built at";
}

// 16:9 is about 1.78. 1024x768 is narrower at 1.33 and keeps 1; 1600x720 is 2.22 and shrinks to
// 0.73, which is less than the plain ratio 1.78 / 2.22 = 0.8.
TEST(CloseUpFit, OnlyScreensWiderThanSixteenNineShrinkTheCloseUps) {
    struct Case {
        float width, height, fit;
    };
    for (const Case& c : {Case{1280, 720, 1}, Case{1920, 1080, 1}, Case{1024, 768, 1}, Case{1600, 720, 0.73F},
                          Case{2340, 1080, 0.76F}}) {
        EXPECT_NEAR(closeUpFit(c.width, c.height), c.fit, 0.005F) << c.width << "x" << c.height;
    }
}

TEST_F(CloseUps, FollowersShrinkWithTheZoomAndMoveAgainstTheLens) {
    Object& marker = engine().create("Marker");
    engine().create("Badge", &marker).add<FollowCamera>();
    Object& lens = engine().create("Lens");
    lens.transform().setPosition({1, 2, 0});
    Object& picture = engine().create("Picture");
    picture.transform().setPosition({0, 0, 5});
    auto& zoom = picture.add<BackgroundZoom>();
    // The picture moves to minus pomeraj times the lens position, with socivoAddX added to x
    // first: x is -(1 + 1) * 0.5 = -1 and y is -2 * 0.5 = -1. Its z stays 5.
    zoom.lupa = lens;
    zoom.pomeraj = 0.5F;
    zoom.socivoAddX = 1;
    ticks(1);
    EXPECT_EQ(picture.transform().position(), glm::vec3(-1, -1, 5));

    allowZoom();
    pinch(screenCentre(), 40, 700, 30);
    ASSERT_EQ(cameraAt().z, kMaxZoom);
    // FollowCamera sits on the Badge, yet the scale is read from its parent: at full zoom the
    // Marker shrinks to 0.75.
    EXPECT_EQ(marker.transform().localScale(), glm::vec3(0.75F, 0.75F, 1));
}

/// The room with a step plan, as every room but the book room has.
class WithPlan : public CloseUps {
protected:
    // The plan is created after the base class has entered the room, and the tick lets it start
    // before a test uses it. The plain CloseUps tests run without one.
    void SetUp() override {
        CloseUps::SetUp();
        plan_ = engine().create("Plan").add<HintWithAssets>();
        ticks(1);
    }
    HintWithAssets& plan() { return *plan_; }

private:
    Ref<HintWithAssets> plan_;
};

TEST_F(WithPlan, HintStepsWaitForAnOpenedCloseUpToComeInFrontExceptInLevel15) {
    tap("Room/Drawer");
    EXPECT_EQ(plan().delay, 1.0F);
    seconds(1);
    tap("CloseUps/Drawer");
    EXPECT_EQ(plan().delay, 0.0F) << "closing ends the wait";

    tap("Room/Drawer");
    engine().sendMessage(at("CloseUps/Drawer"), "CloseAfter", 0.1F);
    seconds(0.2F);
    EXPECT_EQ(plan().delay, 1.0F) << "a delayed close leaves it";
    // The delayed close left the background counting the close-up as open and the delay at 1. This
    // close clears both, so the 0 checked for level 15 shows that the opening left the delay
    // alone.
    engine().sendMessage(at("Room/Background"), "CloseOpenedMiniGame");

    LevelController::currentLevelID = 15;
    tap("Room/Drawer");
    EXPECT_EQ(plan().delay, 0.0F) << "level 15 leaves it as it was";
}

TEST_F(WithPlan, WhileAHintPlaysTheRoomDoesNotZoomAndClosingLeavesTheOtherCloseUpsUntappable) {
    allowZoom();
    // A hintPlaying of 0 already stops the pinch; -1, put back below, means no hint is playing.
    // The field is static, so the rest of the test would see the 0 as well.
    HintWithAssets::hintPlaying = 0;
    pinch(screenCentre(), 40, 700, 10);
    EXPECT_EQ(cameraAt(), glm::vec3(0.0F));
    HintWithAssets::hintPlaying = -1;

    tap("Room/Drawer");
    // playHint on the plan is a separate switch from hintPlaying. While it is set, closing does
    // not turn the other colliders back on; the second round below, with it cleared, does.
    plan().playHint = true;
    tap("CloseUps/Drawer");
    EXPECT_EQ(background().opened.get(), nullptr);
    EXPECT_FALSE(takesTaps("CloseUps/ploca")) << "the hint decides which close-ups take taps";
    plan().playHint = false;
    tap("Room/Drawer");
    tap("CloseUps/Drawer");
    EXPECT_TRUE(takesTaps("CloseUps/ploca"));
}

TEST_F(WithPlan, TheMusicBoardStaysOpenWhileItsHintIsHalfPlayed) {
    // The special case goes by the object's name, so the board is renamed. Paths are names too,
    // hence the new path in the later checks.
    at("CloseUps/ploca").setName("TablaObjMuzikoTest");
    tap("Room/Poster");
    said();
    // Entry 2 done and entry 4 not yet done holds the board open while playHint is set; marking
    // entry 4 lets the next request through.
    plan().stepsDone = {false, false, true, false, false};
    plan().playHint = true;
    tap("Room/Bell");
    EXPECT_EQ(background().opened.get(), &at("CloseUps/TablaObjMuzikoTest")) << "between its second and fourth step";
    plan().stepsDone[4] = true;
    tap("Room/Bell");
    EXPECT_THAT(said(), ElementsAre("board closed"));
    EXPECT_EQ(background().opened.get(), nullptr);
}

TEST_F(WithPlan, PuttingTheCameraAtRestAtOnceSparesTheFirstTutorialRoom) {
    allowZoom();
    for (const char* name : {"7(Clone)", "2(Clone)"}) {
        pinch(screenCentre(), 40, 700, 30);
        ASSERT_EQ(cameraAt().z, kMaxZoom);
        plan().object().setName(name);
        engine().sendMessage(at("RoomCamera"), "ZoomOutToZeroPosition");
        // Two booleans are compared: at rest must be true for "7(Clone)" and false for "2(Clone)",
        // where the camera keeps its zoom.
        EXPECT_EQ(cameraAt().z == 0.0F, std::string(name) != "2(Clone)") << name;
        pinch(screenCentre(), 700, 40, 30);
    }
}

TEST_F(WithPlan, ClosingACloseUpRestartsTheIdleArrowsWait) {
    Object& arrowObject = engine().create("Arrow");
    arrowObject.setActive(false);
    auto& arrow = arrowObject.add<ArrowToHelp>();
    arrowObject.setActive(true);
    ticks(1);
    tap("Room/Drawer");
    // Closing sets the 40 back to 15, not to 0. The margin of 0.05 s covers three ticks of
    // counting on.
    arrow.timePass = 40;
    tap("CloseUps/Drawer");
    EXPECT_NEAR(arrow.timePass, 15.0F, 0.05F) << "then it counts on";
}

class MusicRoomCloseUps : public CloseUps {
protected:
    const char* document() const override { return "camera/music_room"; }
    BackgroundControllerMuzickoLvl1& music() { return *at("Room/Background").get<BackgroundControllerMuzickoLvl1>(); }
};

TEST_F(MusicRoomCloseUps, ItsCloseUpsOpenWithoutZoomingOutAndCloseOneAnother) {
    EXPECT_EQ(BackgroundControllerMuzickoLvl1::instance.get().get(), &music()) << "published once it starts";
    allowZoom();
    pinch(screenCentre(), 40, 400, 10);
    const glm::vec3 zoomed = cameraAt();
    ASSERT_GT(zoomed.z, 0.0F);

    tap("Room/PianoLid");
    EXPECT_EQ(music().opened.get(), &at("CloseUps/Piano"));
    EXPECT_FALSE(at("CloseUps/Drum").get<Collider>()->enabled());
    // One second, longer than the 0.7 s and 0.72 s zoom timers of the ordinary room.
    ticks(60);
    EXPECT_EQ(cameraAt(), zoomed) << "no glide to rest";
    EXPECT_TRUE(*TouchController::zoomEnabled);
    pinch(screenCentre(), 400, 40, 10);
    EXPECT_EQ(cameraAt(), zoomed) << "but no pinch while a close-up is open";

    tap("CloseUps/Piano");
    EXPECT_THAT(said(), ElementsAre("piano closed"));
    EXPECT_EQ(music().opened.get(), nullptr);
    EXPECT_TRUE(at("CloseUps/Drum").get<Collider>()->enabled());

    tap("Room/PianoLid");
    tap("Room/PianoLid");
    EXPECT_THAT(said(), IsEmpty()) << "opening the open one closes nothing";
    tap("Room/DrumSkin");
    EXPECT_THAT(said(), ElementsAre("piano closed"));
    EXPECT_EQ(music().opened.get(), &at("CloseUps/Drum"));
    EXPECT_FALSE(at("CloseUps/Piano").get<Collider>()->enabled());
}

class ItemInHand : public CloseUps {
protected:
    const char* document() const override { return "camera/bar_room"; }
    Object& keyInBar() { return at("canvas/bar/slotKey/key"); }
    Object* held() { return AssetBar::selected.get().get(); }
    // The key exists twice: as a slot item in the bar and as keyInHand in the room. Taking it in
    // hand selects the first; the second appears after a press on the background.
    bool keyShown() { return at("keyInHand").activeSelf(); }
    /// Picks the key up from the room and takes it in hand from the bar.
    void takeKey() {
        tap("Room/keyPickUp");
        // The key reaches the bar some time after the pick-up. The loop ends as soon as it is
        // there and gives up after 600 ticks, or 10 s.
        for (int i = 0; i < 600 && !keyInBar().activeSelf(); ++i) ticks(1);
        ASSERT_TRUE(keyInBar().activeSelf()) << "the key never arrived in the bar";
        ticks(1);
        tap(onScreen(keyInBar().transform().position()));
        ASSERT_EQ(held(), &keyInBar());
        ASSERT_FALSE(keyShown());
    }
};

TEST_F(ItemInHand, ATapOnTheBareBackgroundShowsTheItemInHandAndTheNextPutsItBack) {
    takeKey();
    const glm::vec2 spot = onScreen(kBareBackground);
    press(spot);
    EXPECT_TRUE(keyShown()) << "shown at the finger";
    EXPECT_NEAR(at("keyInHand").transform().position().x, kBareBackground.x, 0.01F);
    EXPECT_NEAR(at("keyInHand").transform().position().y, kBareBackground.y, 0.01F);
    // Releasing over bare background neither uses the key nor returns it to the bar: it stays
    // shown and selected until the next tap.
    release(spot);
    EXPECT_TRUE(keyShown()) << "dropped where no destination is, it stays in the room";
    EXPECT_EQ(held(), &keyInBar());
    // The item in hand now covers that spot, so the next tap goes beside it.
    tap(onScreen({2.5F, -1, kRoomDepth}));
    EXPECT_EQ(held(), nullptr) << "the next tap on the background puts it back";
    EXPECT_FALSE(keyShown());
}

TEST_F(ItemInHand, WithAnItemInHandTheBackgroundNeitherPansNorKnocksOnTheDoor) {
    allowZoom();
    pinch(screenCentre(), 40, 700, 30);
    const glm::vec3 zoomed = cameraAt();
    ASSERT_EQ(zoomed.z, kMaxZoom);
    takeKey();
    // Worked out after the zoom, because onScreen goes through the camera's present position; the
    // same door point was elsewhere on screen at rest.
    const glm::vec2 door = onScreen({-0.5F, 0, kRoomDepth});
    press(door);
    EXPECT_FALSE(background().lockedDoor) << "the press places the item instead";
    for (int i = 1; i <= 5; ++i) moveTo(door + glm::vec2(20 * i, 0));
    EXPECT_EQ(cameraAt(), zoomed) << "a drag with an item in hand moves the item, not the room";
    release(door + glm::vec2(100, 0));
}

TEST_F(ItemInHand, OpeningACloseUpPutsTheItemInHandBack) {
    takeKey();
    tap("Room/Drawer");
    EXPECT_EQ(background().opened.get(), &at("CloseUps/Drawer"));
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(keyShown());
}

// ---- tap events

TEST_F(CloseUps, SwitchedOffListenersStaySilentWhileThePressIsStillTracked) {
    auto& lamp = *at("Room/Lamp").get<ObjectClickEvents>();
    // Silence covers the listeners alone: the touch controller still records the lamp as pressed
    // and clears it on release.
    lamp.DisableAll();
    press(onScreen("Room/Lamp"));
    EXPECT_EQ(touch().pressed.get(), &at("Room/Lamp"));
    release(onScreen("Room/Lamp"));
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(touch().pressed.get(), nullptr);

    lamp.EnableAll();
    lamp.DeactivateListenerOnClick(1);
    lamp.DeactivateListenerOnClick(7);  // names no listener: changes nothing
    lamp.DeactivateListenerOnClick(-1);
    tap("Room/Lamp");
    EXPECT_THAT(said(), ElementsAre("lamp pressed", "lamp released", "lamp 0", "lamp 2"));

    lamp.DisableAll();
    // EnableAll also forgets the single switch-off of click listener 1 above, so the release
    // listener is the one missing next.
    lamp.EnableAll();
    lamp.DectivateListenerOnRelese(0);
    tap("Room/Lamp");
    EXPECT_THAT(said(), ElementsAre("lamp pressed", "lamp 0", "lamp 1", "lamp 2"))
        << "switching all on brings back those switched off one by one";

    lamp.DisableAllDelay(0.2F);
    tap("Room/Lamp");
    EXPECT_THAT(said(), ElementsAre("lamp pressed", "lamp 0", "lamp 1", "lamp 2"));
    seconds(0.2F);
    tap("Room/Lamp");
    EXPECT_THAT(said(), IsEmpty());
    lamp.EnableAllDelay(0.2F);
    seconds(0.25F);
    lamp.ActivateListenerOnClick(1);
    tap("Room/Lamp");
    EXPECT_EQ(said().size(), 5U);

    engine().sendMessage(at("RoomCamera"), "SetInteractable", false);
    lamp.DeactivateListenerOnClick(0);
    // Calls the listeners directly, with no touch involved, so the camera's switch does not
    // matter, while a single switched-off listener still stays out.
    lamp.InvokeOnClick();
    EXPECT_THAT(said(), ElementsAre("lamp 1", "lamp 2")) << "whatever the camera says";
}

TEST_F(CloseUps, DragReachesTheObjectWhileTheFingerStaysDownButNotDuringAPinch) {
    press(onScreen("Room/Lamp"));
    // The finger has not moved, yet this tick counts as a drag.
    moveTo(onScreen("Room/Lamp"));
    moveTo(onScreen({-3, 1, kRoomDepth}));
    EXPECT_THAT(said(), ElementsAre("lamp pressed", "lamp dragged", "lamp dragged"))
        << "every frame, moving or not, and off the object";
    at("Room/Lamp").get<ObjectClickEvents>()->DisableDrag();
    moveTo(onScreen({-3, 1, kRoomDepth}));
    EXPECT_THAT(said(), IsEmpty());
    at("Room/Lamp").get<ObjectClickEvents>()->EnableDrag();
    release(onScreen({-3, 1, kRoomDepth}));
    said();

    allowZoom();
    pinch(onScreen("Room/Lamp"), 10, 200, 4);
    EXPECT_THAT(said(), IsEmpty()) << "the pinch takes the fingers from the first frame";
    // The pinch takes one tick to press, four to move and one to lift, which gives the sticker one
    // press, four drags and one release.
    pinch(onScreen("Room/Sticker"), 10, 200, 4);
    EXPECT_THAT(said(), ElementsAre("sticker pressed", "sticker dragged", "sticker dragged", "sticker dragged",
                                    "sticker dragged", "sticker released"))
        << "a 2D object's events do not pass through the camera's dispatch";
}

TEST_F(CloseUps, A2DObjectTakesItsEventsFromItsOwnCollider) {
    // One tap reaches both: the sticker through its own 2D collider and the background through the
    // camera's ray. Within a tick the sticker's lines come first.
    tap("Room/Sticker");
    EXPECT_THAT(said(), ElementsAre("sticker pressed", "background pressed", "sticker released", "sticker clicked",
                                    "background released"))
        << "the room camera's ray passes 2D colliders and reaches the background behind";
    press(onScreen("Room/Sticker"));
    release(onScreen("Room/Label"));
    EXPECT_THAT(said(), ElementsAre("sticker pressed", "background pressed", "sticker released", "background released"))
        << "released over another 2D object: no click on either";

    at("Room/Sticker").get<ObjectClickEvents2D>()->DisableAll();
    tap("Room/Sticker");
    EXPECT_THAT(said(), ElementsAre("background pressed", "background released"));
    at("Room/Sticker").get<ObjectClickEvents2D>()->EnableAll();
    engine().sendMessage(at("RoomCamera"), "SetInteractable", false);
    tap("Room/Sticker");
    EXPECT_THAT(said(), IsEmpty());
    // Switched on again, or the silence checked below would prove nothing about the dialog.
    engine().sendMessage(at("RoomCamera"), "SetInteractable", true);

    // A dialog's button over the object takes the finger: the room behind must not feel it, even when the button
    // closes the dialog before the finger lifts.
    at("Dialogs").setActive(true);
    // The button gets the press and the dialog is gone before the release, so neither half may
    // reach the sticker or the background.
    press(onScreen("Room/Sticker"));
    at("Dialogs").setActive(false);
    release(onScreen("Room/Sticker"));
    EXPECT_THAT(said(), IsEmpty());
    tap("Room/Sticker");
    EXPECT_THAT(said(), ElementsAre("sticker pressed", "background pressed", "sticker released", "sticker clicked",
                                    "background released"));
}

TEST_F(CloseUps, AnInterfaceElementTakesDownUpClickAndDragWhileTheRoomTakesTaps) {
    const glm::vec2 button{60, 40};
    tap(button);
    EXPECT_THAT(said(),
                ElementsAre("button down", "background pressed", "button up", "button click", "background released"))
        << "the room's tap dispatch does not see interface elements";
    EXPECT_TRUE(*Tutorial::clickOnBackground) << "a click bound to the tutorial's background tells it";

    press(button);
    moveTo(button + glm::vec2(40, 0));
    release(button + glm::vec2(40, 0));
    EXPECT_THAT(said(),
                ElementsAre("button down", "background pressed", "button drag", "button up", "background released"))
        << "a drag beyond the threshold cancels the click";

    auto& events = *at("Interface/Button").get<UIObjectClickEvents>();
    events.EnableDisableAll(0.5F);
    tap(button);
    EXPECT_THAT(said(), ElementsAre("background pressed", "background released"));
    // Lets the timed silence run out before the next switches are set.
    seconds(0.5F);
    events.DisableAll();
    events.EnableOnClick(0);
    tap(button);
    EXPECT_THAT(said(), ElementsAre("background pressed", "button click", "background released"));

    // The listeners are on again, so the silence that follows is due to the camera's switch, which
    // also stops the background.
    events.EnableAll();
    engine().sendMessage(at("RoomCamera"), "SetInteractable", false);
    tap(button);
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(CloseUps, ALookAtTheRoomFindsABackgroundSetUpWrongly) {
    // Checks loaded documents without entering them as rooms. The first gives an empty list, and
    // the broken one gives four findings in this fixed order.
    EXPECT_THAT(checkRoom(engine().library().load("camera/room")->root()), IsEmpty());
    EXPECT_THAT(checkRoom(engine().library().load("camera/broken-background")->root()),
                ElementsAre(HasSubstr("needs a collider"), HasSubstr("needs ObjectClickEvents"),
                            HasSubstr("Shelf needs a MiniGameContrloller"), HasSubstr("entry 1 names no object")));
}

// ---- the locked door

TEST(DoorArea, BoundsAreIncludedAndThePhysicsRoomsDoorIsWider) {
    struct Case {
        glm::vec3 point;
        bool physicsRoom;
        bool inside;
    };
    // The plain door spans x from -1.6 to 0.3; the physics room's starts at -2.5 and ends between
    // 1.0 and 1.21, so x = 1.0 is inside for the latter alone. In the plain room y is limited to
    // 2.2 either way.
    const Case cases[] = {
        // -2.5 is exact in single precision and lies on the bound; -1.6F, 0.3F and 2.2F lie just beyond theirs.
        {{-0.5F, 0, 8}, false, true},  {{-1.59F, 2.19F, 8}, false, true}, {{0.29F, -2.19F, 8}, false, true},
        {{-1.6F, 0, 8}, false, false}, {{0.3F, 0, 8}, false, false},      {{0, 2.2F, 8}, false, false},
        {{0.31F, 0, 8}, false, false}, {{-1.61F, 0, 8}, false, false},    {{0, 2.21F, 8}, false, false},
        {{1.0F, 0, 8}, false, false},  {{1.0F, 0, 8}, true, true},        {{-2.5F, -2.19F, 8}, true, true},
        {{1.21F, 0, 8}, true, false},  {{-2.51F, 0, 8}, true, false},     {{1.0F, 2.3F, 8}, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inDoorArea(c.point, c.physicsRoom), c.inside)
            << c.point.x << " " << c.point.y << " " << c.physicsRoom;
    }
}

// Adds a sound registry with one entry, so that the knock on a locked door can be observed as a
// playing source. The sound system is installed with no output.
class Door : public CloseUps {
protected:
    void SetUp() override {
        CloseUps::SetUp();
        // The mixer text is the program's own main.mixer, copied into the test's sound folder next
        // to a generated "locked" tone.
        std::ifstream mixer(std::string(LATCHKEY_TEST_ASSETS) + "/../../assets/sounds/main.mixer");
        std::stringstream text;
        text << mixer.rdbuf();
        sounds_.text("main.mixer", text.str());
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        sounds_.tone("locked", 1.0F, 440.0F);
        SoundSystem::install(engine(), SoundSetup{SoundOutput::None, sounds_.path(), SoundFolder::kRate});
        Object& registry = engine().create("Sounds");
        // Kept inactive until GameSounds is filled, so the controller starts with its entry in
        // place.
        registry.setActive(false);
        auto& controller = registry.add<SoundsController>();
        auto& source = engine().create("locked", &registry).add<SoundSource>();
        source.setClipNamed("locked");
        SoundClass entry;
        entry.SoundID = SOUND_IDS::LOCKED_ITEM;
        entry.Clip = source;
        controller.GameSounds.push_back(entry);
        registry.setActive(true);
        locked_ = source;
        ticks(1);
    }
    bool lockedSounds() { return locked_->isPlaying(); }

    SoundFolder sounds_;
    Ref<SoundSource> locked_;
};

TEST_F(Door, TappingTheClosedDoorPlaysTheLockedSoundOnceOnRelease) {
    const glm::vec2 door = onScreen({-0.5F, 0, kRoomDepth});
    press(door);
    EXPECT_TRUE(background().lockedDoor);
    EXPECT_FALSE(lockedSounds());
    release(door);
    EXPECT_TRUE(lockedSounds());
    EXPECT_FALSE(background().lockedDoor);
    EXPECT_NEAR(background().pointNew.x, -0.5F, 1e-3F);
    EXPECT_NEAR(background().pointNew.y, 0.0F, 1e-3F);

    struct Case {
        glm::vec3 from, to;
        const char* what;
    };
    // Both ends of the tap must lie in the door area; either one outside gives no sound.
    for (const Case& c : {Case{{-0.5F, 0, 8}, kBareBackground, "pressed on the door, released beside it"},
                          Case{kBareBackground, {-0.5F, 0, 8}, "pressed beside the door, released on it"}}) {
        // Ends the sound of the earlier tap, which might otherwise still count as playing.
        locked_->stop();
        press(onScreen(c.from));
        release(onScreen(c.to));
        EXPECT_FALSE(lockedSounds()) << c.what;
        EXPECT_FALSE(background().lockedDoor);
    }

    // A static switch: the same point that sounded above is silent once it is set.
    Level::doorOpened = true;
    tap(door);
    EXPECT_FALSE(lockedSounds()) << "the open door is not locked";
}

}  // namespace
}  // namespace lk::testing
