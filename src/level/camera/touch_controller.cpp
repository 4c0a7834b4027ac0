/*
 * Drives the room camera from touch: a held second finger zooms if nothing forbids it, otherwise
 * the frame goes to tap dispatch, which fires the ObjectClickEvents of what the finger hits. Zoom,
 * pan and the glide back to rest move one transform. They share oldPosition: a nonzero x or y is
 * the pan's last finger point, and the exact origin is what lets a glide go on. SetClampBetween
 * has to run after the field of view is set and before the camera moves, because
 * ClampBaseOnViewport relies on its limits.
 */
#include "level/camera/touch_controller.hpp"

#include "engine/base/log.hpp"
#include "engine/base/math.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"

namespace lk {

LK_COMPONENT(TouchController);

namespace {

constexpr float kTapReach = 30.0F;  ///< How far the tap ray looks, in world units.
// Counted per frame, not per second: from 3 units away the glide takes 15 frames.
constexpr float kGlideStep = 0.2F;  ///< World units a frame of the glide back to rest.
constexpr int kPrimary = 0;         ///< The first finger, or the mouse.
constexpr int kSecondary = 1;       ///< The second finger.
constexpr const char* kTopic = "touch";
constexpr const char* kFirstTutorialRoom = "2(Clone)";  ///< Its lesson moves the camera itself.

/// Whether the in-level dialog layer covers the room: taps and zoom wait for it to close.
bool dialogLayerActive() {
    const LevelController* host = LevelController::instance.get().get();
    if (host == nullptr) return false;
    const Object* dialogs = host->LevelUIDialogs.get();
    return dialogs != nullptr && dialogs->activeInHierarchy();
}

/// Whether a hint is being played.
bool hintPlaying() { return HintWithAssets::hintPlaying != -1; }

/// Whether the room's door stands open.
bool doorOpened() { return Level::doorOpened; }

/// Whether an inventory item is in hand.
bool itemInHand() { return AssetBar::selected.get().get() != nullptr; }

bool isOrigin(const glm::vec3& v) { return v.x == 0.0F && v.y == 0.0F && v.z == 0.0F; }

}  // namespace

void TouchController::describe(Schema<TouchController>& schema) {
    using Self = TouchController;
    schema.field("pressed", &Self::pressed)
        .field("touchCamera", &Self::touchCamera)
        .field("camera", &Self::camera)
        .field("direction", &Self::direction)
        .field("distance", &Self::distance)
        .field("locked", &Self::locked)
        .field("korutinaPocela", &Self::korutinaPocela)
        .field("clampBetweenX", &Self::clampBetweenX)
        .field("clampBetweenY", &Self::clampBetweenY)
        .field("oldPosition", &Self::oldPosition);
    schema.operation("SetInteractable", &Self::SetInteractable)
        .operation("SetZoomEnabled", &Self::SetZoomEnabled)
        .operation("SetZoomTrue", &Self::SetZoomTrue)
        .operation("SetZoomFalse", &Self::SetZoomFalse)
        .operation("EnableZoomAfter", &Self::EnableZoomAfter)
        .operation("DisableZoomAfter", &Self::DisableZoomAfter)
        .operation("ZoomOutAndDisableZoom", static_cast<void (Self::*)()>(&Self::ZoomOutAndDisableZoom))
        .operation("ZoomOutAndDisableZoom", static_cast<void (Self::*)(float)>(&Self::ZoomOutAndDisableZoom))
        .operation("Lock", &Self::Lock)
        .operation("ZoomOutToZeroPosition", &Self::ZoomOutToZeroPosition)
        .operation("MoveCamera", &Self::MoveCamera)
        .operation("Ray", &Self::Ray)
        .operation("IsMiniGameOpened", &Self::IsMiniGameOpened)
        .operation("IsPressedOnBackground", &Self::IsPressedOnBackground)
        .operation("SetClampBetween", &Self::SetClampBetween)
        .operation("TakeZoomDirection", &Self::TakeZoomDirection)
        .operation("Zoom", &Self::Zoom);
}

void TouchController::whenCreated() {
    instance = Ref<TouchController>(this);
    camera = object().get<Camera>();
    zoomEnabled = true;
    // The flag is class-wide, so a new controller turns taps back on for the 2D and interface
    // events too.
    interactable = true;
    // With x and y at zero but z not, this value means that no pan has begun, and yet it stops a
    // glide, which runs only while oldPosition is the origin.
    oldPosition = {0.0F, 0.0F, kRoomDepth - cameraZ()};
}

// ---- switches

void TouchController::SetInteractable(bool b) { interactable = b; }
// Pan obeys this switch as well, since MoveCamera tests zoomEnabled.
void TouchController::SetZoomEnabled(bool b) { zoomEnabled = b; }
void TouchController::SetZoomTrue() { zoomEnabled = true; }
void TouchController::SetZoomFalse() { zoomEnabled = false; }
void TouchController::EnableZoomAfter(float sec) { invoke("SetZoomTrue", sec); }
void TouchController::DisableZoomAfter(float sec) { invoke("SetZoomFalse", sec); }
void TouchController::Lock(bool b) { locked = b; }

void TouchController::ZoomOutAndDisableZoom() {
    // Must come before the start: GoToPosition takes no step unless oldPosition is the origin. The
    // next finger-down that reaches dispatchTaps moves it off the origin and ends the glide where
    // it is.
    oldPosition = glm::vec3(0.0F);
    if (TouchController* controller = instance.get().get()) {
        controller->start(controller->GoToPosition(glm::vec3(0.0F), kGlideStep));
    }
    zoomEnabled = false;
}

void TouchController::ZoomOutAndDisableZoom(float deley) {
    // The lock is tested when the call is made, not when the delay ends, and the version without a
    // delay ignores it.
    if (!locked) invoke("ZoomOutAndDisableZoom", deley);
}

void TouchController::ZoomOutToZeroPosition() {
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    if (plan != nullptr && plan->object().name() != kFirstTutorialRoom) transform().setPosition(glm::vec3(0.0F));
}

// ---- where things are

float TouchController::cameraZ() const { return transform().position().z; }

// The depth shrinks as the camera moves in, so the same finger movement covers less of the world
// when zoomed. Needs touchCamera to be set.
glm::vec3 TouchController::fingerOnRoom(const glm::vec2& screen) const {
    return touchCamera->screenToWorldPoint(glm::vec3(screen, kRoomDepth - cameraZ()));
}

// Subtracting the lower-left corner from the camera's position gives half the width and height
// seen at that depth, wherever the camera stands.
glm::vec2 TouchController::halfView(float depth) const {
    const glm::vec3 corner = camera->viewportToWorldPoint(glm::vec3(0.0F, 0.0F, depth));
    return glm::vec2(camera->transform().position() - corner);
}

void TouchController::SetClampBetween() {
    if (!instance.get()) return;
    const glm::vec2 half = halfView(kRoomDepth);
    clampBetweenX = half.x;
    clampBetweenY = half.y;
}

// Lets the camera stray by as much as the view has shrunk. Halfway to the room, with clampBetweenX
// at 4, half.x is 2 and x may run from -2 to 2; at z = 0 both limits are 0, which centres the
// camera.
glm::vec3 TouchController::ClampBaseOnViewport(const glm::vec3& position) const {
    const glm::vec2 half = halfView(kRoomDepth - position.z);
    return {math::clamp(position.x, half.x - clampBetweenX, clampBetweenX - half.x),
            math::clamp(position.y, half.y - clampBetweenY, clampBetweenY - half.y), position.z};
}

Ref<Object> TouchController::Ray() {
    const auto hit = physics::castRay(camera->screenPointToRay(engine().input().pointerPosition()), kTapReach);
    if (!hit) return nullptr;
    return Ref<Object>(hit->object());
}

bool TouchController::IsMiniGameOpened() const {
    if (const BackgroundController* room = BackgroundController::instance.get().get()) {
        if (room->opened.get()) return true;
    }
    if (const BackgroundControllerMuzickoLvl1* room = BackgroundControllerMuzickoLvl1::instance.get().get()) {
        if (room->opened.get()) return true;
    }
    return false;
}

// An object with ObjectClickEvents counts as background too, so a finger on it does not block
// zooming.
bool TouchController::IsPressedOnBackground() const {
    const Object* on = pressed.get();
    if (on == nullptr) return false;
    return on->get<BackgroundController>() != nullptr || on->get<BackgroundControllerMuzickoLvl1>() != nullptr ||
           on->get<ObjectClickEvents>() != nullptr;
}

// ---- the frame

void TouchController::everyFrame() {
    const Input& input = engine().input();
    const bool mayZoom = zoomEnabled && !IsMiniGameOpened() && !hintPlaying() &&
                         (pressed.get() == nullptr || IsPressedOnBackground()) && !doorOpened() && !dialogLayerActive();
    if (input.button(kSecondary) && mayZoom) {
        // The first frame just records the midpoint and spread, since Zoom needs a distance from
        // this gesture to compare with. While a glide runs, korutinaPocela holds Zoom back so that
        // the two do not pull the camera against each other.
        if (!isZooming) {
            isZooming = true;
            TakeZoomDirection();
        } else if (!korutinaPocela) {
            Zoom();
        }
        return;
    }
    isZooming = false;
    dispatchTaps();
}

void TouchController::dispatchTaps() {
    const Input& input = engine().input();
    if (dialogLayerActive()) return;
    // Drops the pan's last finger point, which dates from before the second finger lifted; keeping
    // it could make the camera jump on the next MoveCamera.
    if (input.buttonUp(kSecondary)) oldPosition = {0.0F, 0.0F, kRoomDepth - cameraZ()};

    if (input.buttonDown(kPrimary)) {
        oldPosition = {0.0F, 0.0F, kRoomDepth - cameraZ()};
        pressed = Ray();
        Object* on = pressed.get();
        if (on == nullptr) return;
        if (auto* events = on->get<ObjectClickEvents>(); events != nullptr && interactable) {
            logDebug(kTopic, "pressed {}", on->name());
            events->onPressedEvent.fire();
        }
    } else if (input.buttonUp(kPrimary) && pressed.get() != nullptr) {
        oldPosition = glm::vec3(0.0F);
        Object* on = pressed.get();
        auto* events = on->get<ObjectClickEvents>();
        if (events == nullptr) return;  // Stays pressed until the next finger-down.
        // The flag is read again for the click, since a release listener may have turned it off.
        // The ray is cast anew too, so a finger that slid off gives a release without a click.
        if (interactable) {
            logDebug(kTopic, "relesed {}", on->name());
            events->onRelesedEvent.fire();
        }
        // Destruction waits for the end of the tick, so the events outlive their own listeners.
        if (interactable && Ray().get() == on) {
            logDebug(kTopic, "click {}", on->name());
            events->onClick.fire();
        }
        pressed = nullptr;
    }
}

// ---- zoom and pan

void TouchController::TakeZoomDirection() {
    const Input& input = engine().input();
    if (input.touchCount() < 2) return;
    const glm::vec2 a = input.touch(0).position;
    const glm::vec2 b = input.touch(1).position;
    // Stays fixed for the whole gesture, so fingers that drift do not change where the zoom heads.
    direction = (fingerOnRoom(a) + fingerOnRoom(b)) * 0.5F;
    distance = glm::distance(a, b);
}

void TouchController::Zoom() {
    const Input& input = engine().input();
    if (input.touchCount() < 2) return;
    const float d = glm::distance(input.touch(0).position, input.touch(1).position);
    glm::vec3 position = transform().position();
    // On a screen of ratio 0.5 the speed is 0.5 * 0.004 = 0.002, so a spread growing from 300 to
    // 400 pixels moves the camera 0.2 units towards direction. Pinching in heads for the origin,
    // which brings x and y back along with z.
    if (d > distance && position.z < kMaxZoom) {
        position = ClampBaseOnViewport(math::moveTowards(position, direction, (d - distance) * perspectiveZoomSpeed));
    } else if (d < distance && position.z > 0.0F) {
        position =
            ClampBaseOnViewport(math::moveTowards(position, glm::vec3(0.0F), (distance - d) * perspectiveZoomSpeed));
    }
    distance = d;
    // ClampBaseOnViewport leaves z alone, and a step may pass kMaxZoom.
    position.z = math::clamp(position.z, 0.0F, kMaxZoom);
    transform().setPosition(position);
}

void TouchController::MoveCamera() {
    const float z = cameraZ();
    // At z = 0 the view already fills its limits, so there is nowhere to pan.
    if (z == 0.0F || itemInHand() || isZooming || !zoomEnabled) return;
    const Input& input = engine().input();
    if (input.touchCount() < 1) return;
    const glm::vec3 finger = fingerOnRoom(input.touch(0).position);
    // The first call with one finger just records its point. From then on the camera moves against
    // the finger: 0.5 to the right shifts it 0.5 to the left, so the room follows the finger.
    if (oldPosition.x != 0.0F || oldPosition.y != 0.0F) {
        const glm::vec3 position = transform().position();
        const glm::vec3 moved = ClampBaseOnViewport(position - (finger - oldPosition));
        transform().setPosition({moved.x, moved.y, position.z});
        oldPosition = finger;
    } else if (input.touchCount() == 1) {
        oldPosition = finger;
    }
}

// Ends on arrival or once oldPosition leaves the origin, and clears korutinaPocela either way, or
// Zoom would stay blocked. The position is taken by value because a reference could dangle once
// the coroutine suspends.
Routine TouchController::GoToPosition(glm::vec3 pos, float step) {
    korutinaPocela = true;
    const glm::vec3 target = ClampBaseOnViewport(pos);
    while (!math::nearlyEqual(transform().position(), target) && isOrigin(oldPosition)) {
        transform().setPosition(math::moveTowards(transform().position(), target, step));
        co_await nextFrame();
    }
    oldPosition = glm::vec3(0.0F);
    korutinaPocela = false;
}

}  // namespace lk
