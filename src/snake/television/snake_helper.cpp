/*
 * Ties the snake game to the television in the room: it shows the apple count, opens the close-up
 * briefly as the room starts, and closes the game and finishes the level. Winning and hiding share
 * one closing step before the level is told to finish. The opening runs as a routine with two
 * waits and blocks the colliders until it is done. The arrows turn pointer callbacks into events
 * that other objects listen to.
 */
#include "snake/television/snake_helper.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/camera/background_controller.hpp"
#include "level/hints/hint_visuals.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"

namespace lk {

LK_COMPONENT(SnakeHelper);
LK_COMPONENT(SnakeDelay);
LK_COMPONENT(ObjectClickEventsSnake);
LK_COMPONENT(SnakeHintHelper);

namespace {

constexpr int kTwenty = 20;
constexpr int kTen = 10;
constexpr float kFinishAfterWin = 1.3F;  ///< Seconds from the win to the room's finish.
constexpr float kDelayStep = 1.0F;       ///< Seconds the close-up stays open as the room starts, and after.
constexpr float kClickRay = 30.0F;       ///< World units of the release's ray.
constexpr const char* kFront = "Front";

// An object without a sprite is left alone, but the reference itself must be set, as it is
// followed without a test.
void showPicture(const Ref<Object>& object, const Picture& picture) {
    if (auto* sprite = object->get<Sprite>()) sprite->art = picture;
}

void setCollider(Object* object, bool on) {
    if (object == nullptr) return;
    if (auto* collider = object->get<BoxCollider>()) collider->setEnabled(on);
}

}  // namespace

namespace snake {

// 23 gives Twenty and 3, 14 gives Ten and 4, and 7 gives Hidden and 7. The units stay within 0 to
// 9 only for counts from 0 to 29, and the caller uses them as an index.
TvDigits tvDigits(int n) {
    if (n >= kTwenty) return {TvDigits::Tens::Twenty, n - kTwenty};
    if (n >= kTen) return {TvDigits::Tens::Ten, n - kTen};
    return {TvDigits::Tens::Hidden, n};
}

}  // namespace snake

// ---- the television

void SnakeHelper::describe(Schema<SnakeHelper>& schema) {
    using Self = SnakeHelper;
    schema.field("snakeScreen", &Self::snakeScreen)
        .field("HintObj", &Self::HintObj)
        .field("firstNumber", &Self::firstNumber)
        .field("secondNumber", &Self::secondNumber)
        .field("tenApples", &Self::tenApples)
        .field("twentyApples", &Self::twentyApples)
        .field("secondNumberOfApples", &Self::secondNumberOfApples)
        .field("exitHolder", &Self::exitHolder)
        .field("greenExit", &Self::greenExit)
        .field("redExit", &Self::redExit)
        .field("levelScript", &Self::levelScript)
        .field("anim", &Self::anim);
    schema.operation("SetNumberOfApplesOnTv", &Self::SetNumberOfApplesOnTv)
        .operation("EndGame", &Self::EndGame)
        .operation("HideSnakeGame", &Self::HideSnakeGame)
        .operation("ShowSnakeGame", &Self::ShowSnakeGame)
        .operation("test", &Self::test)
        .operation("FinishGameDelay", &Self::FinishGameDelay);
}

void SnakeHelper::SetNumberOfApplesOnTv(int n) {
    const snake::TvDigits digits = snake::tvDigits(n);
    switch (digits.tens) {
        case snake::TvDigits::Tens::Twenty:
            showPicture(firstNumber, twentyApples);
            break;
        case snake::TvDigits::Tens::Ten:
            showPicture(firstNumber, tenApples);
            break;
        // Below ten there is one digit: the tens picture goes off and the units picture moves to
        // the origin of its parent.
        case snake::TvDigits::Tens::Hidden:
            firstNumber->setActive(false);
            secondNumber->transform().setLocalPosition(glm::vec3(0.0F));
            break;
    }
    showPicture(secondNumber, secondNumberOfApples.at(static_cast<std::size_t>(digits.units)));
}

// The closing step shared by winning and hiding: it fades a visible hint, lowers the "Front" bool
// and plays the achievement sound. Hint and sound are optional, whereas `anim` must be set.
void SnakeHelper::test() {
    if (Object* bubble = HintObj.get(); bubble != nullptr && bubble->activeInHierarchy()) {
        if (auto* cloud = bubble->get<OnEnableCloud>()) cloud->FadeOutHintEnd();
    }
    anim->setBool(kFront, false);
    if (SoundsController* registry = SoundsController::soundsController.get().get()) {
        registry->PlaySound(SOUND_IDS::ACHIEVEMENT);
    }
}

void SnakeHelper::EndGame() {
    once = false;
    if (exitHolder->childCount() > 0) showPicture(Ref<Object>(exitHolder->child(0)), greenExit);
    // The method is given by its registered name, so renaming it means changing `describe` and
    // this text together. The delay leaves the green exit visible before the close-up goes.
    invoke("FinishGameDelay", kFinishAfterWin);
}

void SnakeHelper::FinishGameDelay() {
    test();
    levelScript->FinishLevel();
}

void SnakeHelper::HideSnakeGame() {
    // Comes before the guard, so the collider goes even when the rest has already run.
    if (auto* own = object().get<BoxCollider>()) engine().destroy(own);
    // After the first full pass `once` is true and later calls stop here, which keeps the level
    // from being finished again by this method; `EndGame` clears it.
    if (once) return;
    test();
    // Switched off before the level finishes, so the hint plan already has the new value when the
    // finish runs.
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->playToastMsg = false;
    levelScript->FinishLevel();
    once = true;
}

void SnakeHelper::ShowSnakeGame() { snakeScreen->setActive(true); }

// ---- opening as the room starts

void SnakeDelay::describe(Schema<SnakeDelay>& schema) {
    using Self = SnakeDelay;
    schema.field("Snake", &Self::Snake)
        .field("SnakeAnim", &Self::SnakeAnim)
        .field("SnakeCam", &Self::SnakeCam)
        .field("sound", &Self::sound);
}

void SnakeDelay::whenStarted() { start(openAndClose()); }

// At the start the picture comes to the front with sound, camera and colliders off. After one
// second the close-up is closed and the snake's collider returns; after two, this object's
// collider, the camera and the sound follow.
Routine SnakeDelay::openAndClose() {
    sound->setActive(false);
    SnakeCam->setActive(false);
    // Both colliders are off while the close-up opens and closes by itself, so a tap cannot hit
    // them in between.
    setCollider(&object(), false);
    setCollider(Snake.get(), false);
    if (auto* animator = SnakeAnim->get<Animator>()) animator->setBool(kFront, true);
    RoomBackground* room = object().get<BackgroundController>();
    if (room == nullptr) room = BackgroundController::instance.get().get();
    // The controller has to know the snake as its opened object, because `CloseOpenedObject` below
    // is called without naming one.
    if (room != nullptr) room->opened = Snake;
    co_await seconds(kDelayStep);
    // The controller is looked up again instead of keeping the pointer from before the wait, as
    // the scene may have changed in that second. A controller on this object again goes before the
    // shared one.
    if (auto* controller = object().get<BackgroundController>()) {
        controller->CloseOpenedObject();
    } else if (BackgroundController* current = BackgroundController::instance.get().get()) {
        current->CloseOpenedObject();
    }
    setCollider(Snake.get(), true);
    co_await seconds(kDelayStep);
    setCollider(&object(), true);
    SnakeCam->setActive(true);
    sound->setActive(true);
}

// ---- the arrows

void ObjectClickEventsSnake::describe(Schema<ObjectClickEventsSnake>& schema) {
    using Self = ObjectClickEventsSnake;
    schema.field("onPressedEvent", &Self::onPressedEvent)
        .field("onRelesedEvent", &Self::onRelesedEvent)
        .field("onClick", &Self::onClick)
        .field("onDrag", &Self::onDrag)
        .field("onOver", &Self::onOver)
        .field("onExit", &Self::onExit)
        .field("onOverLoop", &Self::onOverLoop)
        .field("clickCamera", &Self::clickCamera);
    schema.operation("Clicked", &Self::Clicked);
}

void ObjectClickEventsSnake::Clicked() { onClick.fire(); }

void ObjectClickEventsSnake::whenPointerDown() {
    onPressedEvent.fire();
    pressed = true;
}

// The events come in a fixed order: release, then click if the pointer is still on this object,
// then exit. Listeners get the exit on every release, even without a click.
void ObjectClickEventsSnake::whenPointerUp() {
    onRelesedEvent.fire();
    const Ray ray = clickCamera->screenPointToRay(engine().input().pointerPosition());
    // Addresses are compared, so a different object in front of this one, or a release beside it,
    // gives no click.
    if (const auto hit = physics::castRay(ray, kClickRay); hit && &hit->collider->object() == &object()) {
        onClick.fire();
    }
    pressed = false;
    onExit.fire();
}

void ObjectClickEventsSnake::whenPointerDrag() { onDrag.fire(); }

void ObjectClickEventsSnake::whenPointerOver() {
    // Moving over the object counts only while it is held.
    if (!pressed || overInvoked) return;
    onOver.fire();
    // With `onOverLoop` set, the event fires once and then waits for the pointer to leave; with it
    // clear, it fires on each call while held.
    if (onOverLoop) overInvoked = true;
}

void ObjectClickEventsSnake::whenPointerExited() {
    if (!pressed) return;
    onExit.fire();
    // Leaving while still pressed rearms the event, so sliding back onto the object fires it
    // again.
    overInvoked = false;
}

void SnakeHintHelper::describe(Schema<SnakeHintHelper>& /*schema*/) {}

}  // namespace lk
