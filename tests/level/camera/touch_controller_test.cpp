/*
 * Plays finger gestures into a loaded room and reads back two things: the messages the room's
 * objects have logged and where the room camera stands. Gestures are given in screen pixels, which
 * onScreen works out from world points with the camera as it stands, so a point has to be
 * projected before the gesture that moves the camera. said() hands over what was logged since its
 * previous call, which is why the expected lists do not grow through a test. States such as
 * isZooming, zoomEnabled and doorOpened are static, so they are read and set through their classes
 * and not through the loaded room.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "level/camera/field_of_view.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/room_fixture.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "platform/desktop/input_stand_in.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Slack in world units for limits the camera may touch exactly; kPixel is the slack for distances
// on the screen.
constexpr float kNear = 1e-3F;
constexpr float kPixel = 1.0F;

class Taps : public RoomTest {
protected:
    /// Checks that the room camera shows nothing beyond the room plane as it is seen from rest.
    void expectInsideRoom() {
        // viewportToWorldPoint takes its depth from the camera, so the distance to the room plane
        // shrinks as the camera moves in: at z = 4 it is kRoomDepth - 4. A fixed kRoomDepth would
        // measure a plane behind the room.
        const float depth = kRoomDepth - cameraAt().z;
        const glm::vec3 low = roomCamera().viewportToWorldPoint({0, 0, depth});
        const glm::vec3 high = roomCamera().viewportToWorldPoint({1, 1, depth});
        // clampBetweenX and clampBetweenY are half the width and height of the room plane as seen
        // from rest, centred on zero, so the same number bounds both sides.
        const float x = touch().clampBetweenX + kNear;
        const float y = touch().clampBetweenY + kNear;
        EXPECT_GE(low.x, -x);
        EXPECT_LE(high.x, x);
        EXPECT_GE(low.y, -y);
        EXPECT_LE(high.y, y);
        EXPECT_GE(cameraAt().z, 0.0F);
        EXPECT_LE(cameraAt().z, kMaxZoom);
    }
};

TEST_F(Taps, APressAndReleaseFirePressedReleasedAndClickOnlyWhereTheyEndOnTheSameObject) {
    tap("Room/Lamp");
    EXPECT_THAT(said(), ElementsAre("lamp pressed", "lamp released", "lamp 0", "lamp 1", "lamp 2"));
    EXPECT_EQ(touch().pressed.get(), nullptr) << "cleared once the release is dispatched";

    // Press and release are split here so that the pressed object can be read while the finger is
    // still down.
    press(onScreen("Room/Lamp"));
    EXPECT_THAT(said(), ElementsAre("lamp pressed"));
    EXPECT_EQ(touch().pressed.get(), &at("Room/Lamp"));
    release(onScreen("Room/Drawer"));
    EXPECT_THAT(said(), ElementsAre("lamp released")) << "released over another object: no click on either";

    // The background takes presses of its own, yet it logs nothing here: the release goes to the
    // lamp, where the press began.
    press(onScreen("Room/Lamp"));
    release(onScreen({0.5F, -1.5F, 8}));
    EXPECT_THAT(said(), ElementsAre("lamp pressed", "lamp released")) << "released over the bare background";

    tap(onScreen({0.5F, -1.5F, 8}));
    EXPECT_THAT(said(), ElementsAre("background pressed", "background released"));
}

TEST_F(Taps, WhileNotInteractableATapIsTrackedAndFiresNothing) {
    // The press is still recorded and cleared while the flag is off; it is the events that are
    // held back. Turning the flag on again below shows that the silent tap left nothing behind.
    engine().sendMessage(at("RoomCamera"), "SetInteractable", false);
    press(onScreen("Room/Lamp"));
    EXPECT_EQ(touch().pressed.get(), &at("Room/Lamp"));
    release(onScreen("Room/Lamp"));
    EXPECT_EQ(touch().pressed.get(), nullptr);
    EXPECT_THAT(said(), IsEmpty());

    engine().sendMessage(at("RoomCamera"), "SetInteractable", true);
    tap("Room/Lamp");
    EXPECT_THAT(said(), ElementsAre("lamp pressed", "lamp released", "lamp 0", "lamp 1", "lamp 2"));
}

TEST_F(Taps, AnObjectWithoutTapEventsStaysPressedAndHoldsOffAPinchUntilTheNextPress) {
    allowZoom();
    struct Case {
        const char* before;  ///< Tapped first.
        bool zooms;          ///< Whether a second finger then starts a pinch.
    };
    // The vase leaves itself in pressed and so blocks the pinch, while the lamp is cleared on
    // release and allows it. The order adds a check: the lamp's case begins with the vase still
    // pressed, so its tap also has to replace that old press.
    for (const Case& c : {Case{"Room/Vase", false}, Case{"Room/Lamp", true}}) {
        tap(c.before);
        EXPECT_EQ(touch().pressed.get() != nullptr, !c.zooms) << c.before;
        // The first finger has already lifted after the tap, so what decides here is the press
        // left behind, not a finger held on an object.
        press(onScreen({-2, 1, 8}), kSecond);
        EXPECT_EQ(*TouchController::isZooming, c.zooms) << c.before;
        release(onScreen({-2, 1, 8}), kSecond);
        EXPECT_FALSE(*TouchController::isZooming);
    }
    // The next finger-down takes a new press, and the pinch is allowed again.
    tap(onScreen({0.5F, -1.5F, 8}));
    tap("Room/Vase");
    // The background takes over from the vase as the pressed object, and a finger held on the
    // background does not hold off a pinch.
    press(onScreen({0.5F, -1.5F, 8}));
    press(onScreen({-2, 1, 8}), kSecond);
    EXPECT_TRUE(*TouchController::isZooming);
}

TEST_F(Taps, WhileADialogCoversTheRoomOrTheDoorIsOpenNoPressReleaseOrPinchIsTaken) {
    allowZoom();
    EXPECT_TRUE(at("RoomCamera").get<LevelController>()->enabled()) << "the level host is switched on at start";
    press(onScreen("Room/Lamp"));
    // The dialog comes up between press and release, so the lamp's press is outstanding while the
    // room takes no input.
    at("Dialogs").setActive(true);
    release(onScreen("Room/Lamp"));
    EXPECT_THAT(said(), ElementsAre("lamp pressed")) << "the release waits for the dialog";
    EXPECT_EQ(touch().pressed.get(), &at("Room/Lamp"));
    tap("Room/Drawer");
    // The numbers are the fingers' distance in pixels at the start and at the end, and the steps
    // between them. The same spread zooms the camera at the end of this test, so staying at zero
    // here is due to the dialog.
    pinch(screenCentre(), 40, 700, 10);
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_EQ(touch().pressed.get(), &at("Room/Lamp")) << "a press under the dialog leaves the last one";
    EXPECT_EQ(cameraAt(), glm::vec3(0.0F));

    at("Dialogs").setActive(false);
    Level::doorOpened = true;
    // The lamp is still the pressed object from before the dialog. The new press replaces it
    // without a late release message, so the list holds one ordinary tap.
    tap("Room/Lamp");
    EXPECT_THAT(said(), ElementsAre("lamp pressed", "lamp released", "lamp 0", "lamp 1", "lamp 2"))
        << "taps go on through the open door";
    pinch(screenCentre(), 40, 700, 10);
    EXPECT_EQ(cameraAt(), glm::vec3(0.0F)) << "but the room no longer zooms";
    // The flag is static and stays set until it is written again, and the last pinch needs it off
    // to show that the open door alone stopped the zoom.
    Level::doorOpened = false;
    pinch(screenCentre(), 40, 700, 10);
    EXPECT_GT(cameraAt().z, 0.0F);
}

TEST_F(Taps, SpreadingZoomsTowardsThePinchPointAndPinchingReturnsToRestWithinTheRoom) {
    allowZoom();
    const glm::vec3 drawer{3, 1, kRoomDepth};
    // Projected while the camera is at rest; the same world point projected again after a step
    // shows how far the zoom has let it drift.
    const glm::vec2 pinchAt = onScreen(drawer);
    pinch(pinchAt, 40, 700, 30, [&] {
        expectInsideRoom();
        // The last step may pass z = 4 before z is held there, which shifts the view by a few pixels.
        if (cameraAt().z < kMaxZoom) {
            EXPECT_NEAR(glm::distance(onScreen(drawer), pinchAt), 0.0F, kPixel);
        }
    });
    EXPECT_EQ(cameraAt().z, kMaxZoom) << "the closest zoom";
    // Holding a point at x = 3 still while the camera goes to z = 4 takes a camera x of 3 * 4 /
    // kRoomDepth, which for a depth of 8 would be 1.5, and 0.5 for y = 1. The bounds lie 0.1 below
    // that.
    EXPECT_GT(cameraAt().x, 1.4F) << "towards the drawer";
    EXPECT_GT(cameraAt().y, 0.4F);
    EXPECT_FALSE(*TouchController::isZooming) << "the lift ends the pinch";

    // At the closest zoom a further spread leaves the camera but still follows the fingers' distance.
    const glm::vec3 closest = cameraAt();
    // The final false leaves both fingers down, so that distance can be read before they lift. At
    // 300 pixels apart they stand 150 to either side of the middle, which is where the two
    // releases below are made.
    pinch(
        pinchAt, 100, 300, 5, [] {}, false);
    EXPECT_EQ(cameraAt(), closest);
    EXPECT_FLOAT_EQ(touch().distance, 300.0F);
    release(pinchAt + glm::vec2(150, 0), kSecond);
    release(pinchAt - glm::vec2(150, 0));

    const glm::vec2 centre = screenCentre();
    pinch(centre, 700, 40, 30, [&] { expectInsideRoom(); });
    // Compared exactly: the camera has to land on zero, since a small remainder would count as
    // still zoomed.
    EXPECT_EQ(cameraAt(), glm::vec3(0.0F)) << "pinching re-centres the room as it zooms out";
    pinch(
        centre, 300, 100, 5, [] {}, false);
    EXPECT_EQ(cameraAt(), glm::vec3(0.0F));
    EXPECT_FLOAT_EQ(touch().distance, 100.0F);
}

TEST_F(Taps, APinchGoesOnHarmlesslyWhenTheFirstFingerLiftsBeforeTheSecond) {
    allowZoom();
    const glm::vec2 centre = screenCentre();
    pinch(
        centre, 40, 300, 5, [] {}, false);
    const glm::vec3 zoomed = cameraAt();
    // The first finger is the left one, 150 pixels from the middle after a spread to 300.
    release(centre - glm::vec2(150, 0));
    // Only the second finger is left: it neither zooms nor faults.
    for (int i = 1; i <= 5; ++i) moveTo(centre + glm::vec2(150 + 20 * i, 0), kSecond);
    EXPECT_EQ(cameraAt(), zoomed);
    // The loop left this finger at 150 + 20 * 5 = 250 pixels from the middle.
    release(centre + glm::vec2(250, 0), kSecond);
    pinch(centre, 40, 300, 5);
    EXPECT_GT(cameraAt().z, zoomed.z) << "the next pinch zooms again";
}

TEST_F(Taps, TheDesktopWheelZoomsInAboutThePointerAndBackOut) {
    allowZoom();
    // A wheel step is not sent to the room as such: InputStandIn turns it into the moves of two
    // fingers spread over several frames, and these are queued frame by frame until its pinch is
    // over.
    auto turn = [&](float steps, const glm::vec2& pointer) {
        InputStandIn fingers;
        fingers.mouseMoved(pointer);
        fingers.wheel(steps, pointer);
        std::vector<InputEvent> events;
        do {
            events.clear();
            fingers.tick(events);
            for (const InputEvent& e : events) {
                // The raw wheel event is left out so that the zoom can come from the finger events
                // alone.
                if (e.kind != InputEvent::Kind::Wheel) engine().input().queue(e);
            }
            ticks(1);
            expectInsideRoom();
        } while (fingers.pinching());
        ticks(1);
    };
    const glm::vec3 drawer{3, 1, kRoomDepth};
    const glm::vec2 pointer = onScreen(drawer);
    turn(1, pointer);
    const glm::vec3 once = cameraAt();
    EXPECT_GT(once.z, 0.3F) << "a wheel step zooms in noticeably";
    EXPECT_NEAR(glm::distance(onScreen(drawer), pointer), 0.0F, kPixel) << "about the pointer";
    turn(3, pointer);
    EXPECT_GT(cameraAt().z, once.z);
    // Four steps in have been made, so ten back run well past rest and the camera has to be held
    // at zero; expectInsideRoom checks in each frame that z does not go below it.
    turn(-10, screenCentre());
    EXPECT_EQ(cameraAt(), glm::vec3(0.0F)) << "turning back returns to rest";
    EXPECT_THAT(said(), IsEmpty()) << "a pinch taps nothing";
}

TEST_F(Taps, ZoomingAtTheRoomsEdgeKeepsTheViewInsideTheRoom) {
    allowZoom();
    // Half zoomed in, the view is panned into the bottom left corner, and then a pinch there zooms in further.
    pinch(screenCentre(), 100, 380, 10);
    // An assertion, because the rest needs a middling zoom: enough for the view to pan, with some
    // left for the pinch in the corner.
    ASSERT_NEAR(cameraAt().z, 2.0F, 0.01F);
    const glm::vec2 start{300, 200};
    press(start);
    moveTo(start);
    for (int i = 1; i <= 10; ++i) {
        // Dragging right and up moves the room with the finger, so the view travels to the left
        // and down. The drag ends 600 by 400 pixels away, far enough to meet both edges.
        moveTo(start + glm::vec2(60 * i, 40 * i));
        expectInsideRoom();
    }
    release(start + glm::vec2(600, 400));
    const glm::vec3 low = roomCamera().viewportToWorldPoint({0, 0, kRoomDepth - cameraAt().z});
    EXPECT_NEAR(low.x, -touch().clampBetweenX, kNear) << "against the left edge";
    EXPECT_NEAR(low.y, -touch().clampBetweenY, kNear) << "and the bottom";

    const glm::vec2 corner{20, 20};
    // At 600 pixels apart the left finger would be at x = 20 - 300 = -280, off the screen, and the
    // pinch still has to reach the full zoom.
    pinch(corner, 10, 600, 20, [&] { expectInsideRoom(); });
    EXPECT_EQ(cameraAt().z, kMaxZoom);
    for (int i = 0; i < 2; ++i) pinch(screenCentre(), 700, 40, 20, [&] { expectInsideRoom(); });
    EXPECT_EQ(cameraAt(), glm::vec3(0.0F)) << "the whole room again";
}

TEST_F(Taps, AOneFingerDragOnTheBackgroundPansTheZoomedRoomUnderTheFingerUpToItsEdges) {
    allowZoom();
    const glm::vec2 centre = screenCentre();
    const glm::vec2 start = centre + glm::vec2(0, -150);  // below the door

    // At rest a drag does not pan.
    press(start);
    for (int i = 1; i <= 5; ++i) moveTo(start + glm::vec2(30 * i, 0));
    release(start + glm::vec2(150, 0));
    // From rest the view already spans the whole room plane, so a sideways move would show what
    // lies beyond it.
    EXPECT_EQ(cameraAt(), glm::vec3(0.0F));

    pinch(centre, 40, 700, 30);
    ASSERT_EQ(cameraAt(), glm::vec3(0, 0, kMaxZoom));

    // The room point under the finger, taken at the zoomed camera before the drag; projected again
    // after a move, it has to lie under the finger's new place.
    const glm::vec3 held = onRoom(start);
    press(start);
    moveTo(start);  // the first drag frame takes the reference
    for (int i = 1; i <= 5; ++i) {
        const glm::vec2 finger = start + glm::vec2(-25 * i, 10 * i);
        moveTo(finger);
        EXPECT_NEAR(glm::distance(onScreen(held), finger), 0.0F, kPixel) << "the room follows the finger, step " << i;
        expectInsideRoom();
    }
    // Far beyond the edge the camera stops there.
    for (int i = 1; i <= 10; ++i) {
        // Continues from the last small step, (-125, 50), and ends at -125 - 80 * 10 = -925, where
        // the finger lifts.
        moveTo(start + glm::vec2(-125 - 80 * i, 50));
        expectInsideRoom();
    }
    release(start + glm::vec2(-925, 50));
    const glm::vec3 high = roomCamera().viewportToWorldPoint({1, 1, kRoomDepth - cameraAt().z});
    EXPECT_NEAR(high.x, touch().clampBetweenX, kNear) << "the right edge of the room is at the right of the view";
    EXPECT_EQ(cameraAt().z, kMaxZoom) << "panning keeps the zoom";
}

TEST_F(Taps, OpeningACloseUpGlidesToRestWithZoomOffAndATouchStopsTheGlide) {
    allowZoom();
    pinch(screenCentre(), 40, 700, 30);
    ASSERT_EQ(cameraAt().z, kMaxZoom);

    tap("Room/Drawer");
    EXPECT_FALSE(*TouchController::zoomEnabled) << "zoom goes off at once";
    // Read after the tap, so that frames the tap itself used do not count towards the two measured
    // here.
    const float before = cameraAt().z;
    ticks(2);
    EXPECT_NEAR(before - cameraAt().z, 2 * 0.2F, kNear) << "0.2 units a frame";

    press(onScreen({0.5F, -1.5F, 8}));
    const glm::vec3 stopped = cameraAt();
    // Ten frames of gliding would cover 2 units, so a glide that went on would show clearly.
    ticks(10);
    EXPECT_EQ(cameraAt(), stopped) << "the touch stops the glide where it is";
    EXPECT_FALSE(*TouchController::zoomEnabled);
    release(onScreen({0.5F, -1.5F, 8}));

    // The close-up's second zoom-out, 0.72 s after opening, glides the rest of the way.
    ticks(60);
    // At 60 frames a second 0.72 s is about 43 frames, and 4 units at 0.2 a frame take at most 20
    // more, so the second glide ends within the 2 + 10 + 60 frames waited.
    EXPECT_EQ(cameraAt(), glm::vec3(0.0F));
    EXPECT_FALSE(touch().korutinaPocela);
}

TEST_F(Taps, ALockedCameraRefusesTheDelayedZoomOut) {
    allowZoom();
    pinch(screenCentre(), 40, 700, 30);
    // The lock comes before the close-up opens. Otherwise the steps follow the test above, so the
    // missing second glide is due to the lock.
    engine().sendMessage(at("RoomCamera"), "Lock", true);
    tap("Room/Drawer");
    ticks(2);
    press(onScreen({0.5F, -1.5F, 8}));
    const glm::vec3 stopped = cameraAt();
    // The touch has to catch the camera midway; had it already reached rest, an unchanged position
    // would prove nothing about the second zoom-out.
    ASSERT_GT(stopped.z, 0.0F);
    ticks(60);
    EXPECT_EQ(cameraAt(), stopped) << "only the zoom-out at once was taken";
    release(onScreen({0.5F, -1.5F, 8}));
}

TEST_F(Taps, TheScreensShapeSetsTheFieldOfViewTheZoomSpeedAndItsClass) {
    struct Case {
        float ratio;
        AspecRatio shape;
    };
    // The pairs sit on either side of the limits. 2.1 and 1.84 belong to the class above them, as
    // 2.0999 and 1.8399 fall into the next one, but 1.71 belongs to the class below, and 1.7101 is
    // needed for _9_16.
    const Case cases[] = {
        {2.5F, AspecRatio::_1_2},     {2.1F, AspecRatio::_1_2},        {2.0999F, AspecRatio::_1_19},
        {1.84F, AspecRatio::_1_19},   {1.8399F, AspecRatio::_9_16},    {16.0F / 9.0F, AspecRatio::_9_16},
        {1.7101F, AspecRatio::_9_16}, {1.71F, AspecRatio::_9_15},      {1.61F, AspecRatio::_10_16},
        {1.6F, AspecRatio::_10_16},   {1.51F, AspecRatio::_10_15},     {1.5F, AspecRatio::_10_15},
        {1.41F, AspecRatio::_3_4},    {4.0F / 3.0F, AspecRatio::_3_4},
    };
    for (const Case& c : cases) EXPECT_EQ(aspectRatioFor(c.ratio), c.shape) << c.ratio;

    struct ScreenCase {
        Screen screen;
        AspecRatio shape;
    };
    // The ratios are 1.78, 1.33 and 2.22, one from the middle and one from each end of the table
    // above.
    for (const ScreenCase& s :
         {ScreenCase{{1280, 720, 96}, AspecRatio::_9_16}, ScreenCase{{1024, 768, 96}, AspecRatio::_3_4},
          ScreenCase{{1600, 720, 96}, AspecRatio::_1_2}}) {
        relaunch(s.screen);
        const auto w = static_cast<float>(s.screen.width);
        const auto h = static_cast<float>(s.screen.height);
        EXPECT_EQ(*SetCameraFieldOfView::myAspectRatio, s.shape) << s.screen.width;
        // The view angle uses height over width, so narrower screens see a taller angle: 1280 by
        // 720 gives 0.5625 * 75.96 + 7.02, about 49.7 degrees, and 1024 by 768 about 64. The zoom
        // speed below uses the inverse ratio, 1.78 * 0.004 = 0.0071 for the first.
        EXPECT_FLOAT_EQ(roomCamera().fieldOfView, h / w * 75.960175F + 7.0198717F);
        EXPECT_EQ(at("TouchCamera").get<Camera>()->fieldOfView, roomCamera().fieldOfView);
        EXPECT_FLOAT_EQ(*TouchController::perspectiveZoomSpeed, w / h * 0.004F);
        // The room plane seen from rest.
        const float halfHeight = kRoomDepth * std::tan(glm::radians(roomCamera().fieldOfView / 2));
        // The field of view is the vertical angle, so half of it gives the half height directly
        // and the width follows from the screen's ratio. At 49.7 degrees the half height is about
        // 0.46 of the room's depth.
        EXPECT_NEAR(touch().clampBetweenY, halfHeight, kNear);
        EXPECT_NEAR(touch().clampBetweenX, halfHeight * w / h, kNear);
        EXPECT_FALSE(*TouchController::zoomEnabled) << "every level begins with zoom off";
    }
}

}  // namespace
}  // namespace lk::testing
