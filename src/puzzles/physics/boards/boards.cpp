/*
 * Drives three separate mini-games that share no state here. `PointBallEnter` checks its ball
 * every frame and moves a mask until the bar is full. `DeskMove5_1` answers drag calls, and the
 * last desk needed sets the cart free. `TerenController` is worked through named operations and
 * timed routines, with `close` deciding whether a delayed marble may still appear.
 */
#include "puzzles/physics/boards/boards.hpp"

#include "engine/physics/collider_2d.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/physics/common/physics_links.hpp"
#include "puzzles/physics/tilt/tilt_bodies.hpp"

namespace lk {

LK_COMPONENT(PointBallEnter);
LK_COMPONENT(DeskMove5_1);
LK_COMPONENT(TerenController);

namespace links = physics_links;

namespace {

constexpr int kDesksInTheWay = 2;
constexpr float kFirstMarbleWait = 1.0F;  ///< Seconds after the field shows before its marble appears.
constexpr float kGoalPause = 1.3F;        ///< Seconds between the goal and the close-up going back.
constexpr float kSwitchOffWait = 1.0F;    ///< Seconds the field stays on once it starts to go.
constexpr int kFieldLevel = 3;            ///< Ancestors up from the field to its level.
constexpr const char* kMarbleName = "LopticaClone";

}  // namespace

// ---- the balance bar

void PointBallEnter::describe(Schema<PointBallEnter>& schema) {
    using Self = PointBallEnter;
    schema.field("ball", &Self::ball)
        .field("progressBarMask", &Self::progressBarMask)
        .field("progressFullPosition", &Self::progressFullPosition)
        .field("progressFullTime", &Self::progressFullTime)
        .field("leftLocalX", &Self::leftLocalX)
        .field("rightLocalX", &Self::rightLocalX)
        .field("leftRedLocalX", &Self::leftRedLocalX)
        .field("rightRedLocalX", &Self::rightRedLocalX)
        .field("onFullProgress", &Self::onFullProgress);
}

balance::Band PointBallEnter::band() const { return {leftLocalX, rightLocalX, leftRedLocalX, rightRedLocalX}; }

// The mask's starting height serves as the empty level, and the rate follows from the distance
// left: from -2 to a full position of 0 in 4 seconds gives 0.5 units a second. `progressFullTime`
// must be above zero, and the full position must lie above the start.
void PointBallEnter::whenStarted() {
    const float level = progressBarMask ? progressBarMask->transform().localPosition().y : 0.0F;
    progressPerSecound = (progressFullPosition - level) / progressFullTime;
    maskStartPosition = level;
    enter = true;
}

void PointBallEnter::everyFrame() {
    // The sounds change over on the frame after the bar fills. From then on nothing below runs, so
    // a full bar cannot drain.
    if (done) {
        if (!once) {
            once = true;
            links::stopSound(SOUND_IDS::PROGRES_BAR);
            links::playSound(SOUND_IDS::ACHIEVEMENT);
        }
        return;
    }
    if (!ball || !progressBarMask) return;
    const float dt = Engine::current().time().deltaTime();
    Transform& mask = progressBarMask->transform();
    glm::vec3 at = mask.localPosition();
    const balance::Zone zone = balance::zoneOf(ball->transform().localPosition().x, band());

    if (zone == balance::Zone::Inside) {
        // `enter` keeps the sound from restarting on every frame inside the band; the drain below
        // arms it again.
        if (enter) {
            links::playSound(SOUND_IDS::PROGRES_BAR);
            enter = false;
        }
        at.y = balance::barAfter(zone, at.y, maskStartPosition, progressPerSecound, dt);
        mask.setLocalPosition(at);
        if (at.y >= progressFullPosition) {
            // Tilt and sideways movement are both stopped, so the ball stays in the band once it
            // has won.
            if (auto* tilt = ball->get<Accelerometer>()) tilt->setEnabled(false);
            if (auto* body = ball->get<RigidBody2D>()) body->freezePositionX = true;
            done = true;
            onFullProgress.fire();
        }
        return;
    }
    // Stopping the sound and arming `enter` only above the start is enough, since any time spent
    // inside has lifted the mask above it.
    if (at.y > maskStartPosition) {
        enter = true;
        links::stopSound(SOUND_IDS::PROGRES_BAR);
        at.y = balance::barAfter(zone, at.y, maskStartPosition, progressPerSecound, dt);
        mask.setLocalPosition(at);
    }
}

// ---- the desks in the cart's way

void DeskMove5_1::describe(Schema<DeskMove5_1>& schema) {
    using Self = DeskMove5_1;
    schema.field("minX", &Self::minX)
        .field("maxX", &Self::maxX)
        .field("toLeft", &Self::toLeft)
        .field("sto", &Self::sto)
        .field("onFinished", &Self::onFinished);
    schema.operation("OnMove", &Self::OnMove);
}

void DeskMove5_1::whenStarted() {
    removed = 0;
    targetPos = transform().position();
}

// Each drag moves the desk in x only; y and z are kept. Reaching a limit always clamps the desk,
// but only the side chosen by `toLeft` takes it away.
void DeskMove5_1::OnMove() {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return;
    Transform& place = transform();
    const glm::vec3 at = place.position();
    const glm::vec2 pointer = Engine::current().input().pointerPosition();
    // The pointer has no depth of its own, so the desk's z distance from the camera is used: a
    // camera at z -10 and a desk at z 2 give 12.
    const float depth = at.z - camera->transform().position().z;
    float x = camera->screenToWorldPoint(glm::vec3(pointer, depth)).x;
    bool away = false;
    // With limits -4 and 4 and `toLeft` set, a pointer at -4.5 puts the desk at -4 and removes it,
    // while one at 5 just holds it at 4.
    if (x <= minX) {
        away = toLeft;
        x = minX;
    } else if (x >= maxX) {
        away = !toLeft;
        x = maxX;
    }
    place.setPosition(glm::vec3(x, at.y, at.z));
    if (away) takeAway();
}

// The cart is activated before `onFinished` fires, so listeners of the second desk find it already
// free. The desk's own destruction is requested last, after everything that still needs it.
void DeskMove5_1::takeAway() {
    ++removed;
    if (removed == kDesksInTheWay && sto) {
        if (auto* cart = sto->get<AccelerometerDesk>()) cart->active = true;
    }
    onFinished.fire();
    Engine::current().destroy(&object());
}

// ---- the marble field

void TerenController::describe(Schema<TerenController>& schema) {
    using Self = TerenController;
    schema.field("marble", &Self::marble).field("onGoal", &Self::onGoal);
    schema.operation("Gol", &Self::Gol)
        .operation("Close", &Self::Close)
        .operation("RestartMiniGame", &Self::RestartMiniGame)
        .operation("RestartMiniGame2", &Self::RestartMiniGame2)
        .operation("JustRestart", &Self::JustRestart)
        .operation("CheckInteractable", &Self::CheckInteractable);
}

// Each time the field is enabled a new wait begins, so reopening it brings a new marble.
void TerenController::whenEnabled() { start(spawnLater()); }

Routine TerenController::spawnLater() {
    co_await seconds(kFirstMarbleWait);
    // If the field is closed 0.5 seconds after opening, this wakes at 1.0 and finds `close` still
    // set, because `switchOff` clears it only at 1.5. No marble then appears in a closing field.
    if (!close) spawn();
}

// Makes the marble a child of the field and remembers only the newest one, so an earlier marble
// must be destroyed before calling this.
void TerenController::spawn() {
    if (!marble) return;
    Object& copy = Engine::current().instantiate(*marble, &object());
    copy.setName(kMarbleName);
    copy.setActive(true);
    ballInstance = Ref<Object>(copy);
}

void TerenController::RestartMiniGame() { JustRestart(); }

void TerenController::RestartMiniGame2() { JustRestart(); }

// Clears `close`, so a wait still pending may spawn again. The old marble goes before `spawn`
// replaces the only reference to it.
void TerenController::JustRestart() {
    links::playSound(SOUND_IDS::MARBLE_IN_THE_HOLE);
    close = false;
    if (ballInstance) Engine::current().destroy(ballInstance.get());
    spawn();
}

void TerenController::Gol() {
    links::playSound(SOUND_IDS::ACHIEVEMENT);
    onGoal.fire();
    start(goal());
}

// The close-up goes back and the level finishes 1.3 seconds after the goal; the field itself goes
// dark a further second later, 2.3 in all.
Routine TerenController::goal() {
    co_await seconds(kGoalPause);
    links::setFront(object().parent(), false);
    links::finishLevel(links::ancestor(object(), kFieldLevel));
    start(switchOff());
}

void TerenController::Close() {
    // Set before anything else so that a pending `spawnLater` sees it.
    close = true;
    if (ballInstance) Engine::current().destroy(ballInstance.get());
    links::setFront(object().parent(), false);
    start(switchOff());
}

Routine TerenController::switchOff() {
    co_await seconds(kSwitchOffWait);
    // Must be cleared by the time the field is next enabled, or its first marble would never come.
    close = false;
    object().setActive(false);
}

// The hint button is given back only while the door is still shut; with no hint plan nothing
// happens.
void TerenController::CheckInteractable() {
    if (links::doorOpened()) return;
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->SetHintBtnInteractive(true);
}

}  // namespace lk
