/*
 * Runs a padlock whose pins slide one at a time between two positions and are caught by a tap.
 * Each frame moves the current pin; a tap checks whether that pin's relay holds an object, then
 * either goes on to the next pin at a higher speed or drops all pins and starts over. The state
 * behind this is the current pin, its target position, the speeds and a stop flag. Catching the
 * last pin starts a timed ending that sets the flag, closes the close-up and shows the box.
 */
#include "puzzles/locks/padlock/padlock_pins.hpp"

#include "engine/animation/animator.hpp"
#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/background_controller.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk {

LK_COMPONENT(Katanac);

namespace {

constexpr float kRestartPause = 0.5F;   ///< Seconds the pins stand still after a miss.
constexpr float kTurnOnPause = 1.25F;   ///< Seconds from `TurnPinsOn` to the pins moving.
constexpr float kOpenDelay = 0.5F;      ///< Seconds from the delayed open to the close-up opening.
constexpr float kOnlySpeedBase = 4.0F;  ///< The base speed that `SetOnlySpeed` sets, in world units per second.
constexpr float kCloseAfter = 1.5F;     ///< Seconds from the last catch to the close-up going back.
constexpr float kBoxAfter = 0.9F;       ///< Seconds from then to the box showing.
constexpr int kCloseUpLevels = 2;       ///< The close-up's opener stands this many levels above the padlock.
constexpr int kRoomLevels = 3;          ///< The room with its step plan stands this many levels above.

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

Object* ancestor(Object& from, int levels) {
    Object* at = &from;
    for (int i = 0; i < levels && at != nullptr; ++i) at = at->parent();
    return at;
}

OnTriggerEnterEvent& relayOf(Object& pin) {
    auto* relay = pin.get<OnTriggerEnterEvent>();
    if (relay == nullptr) throwMissing("the OnTriggerEnterEvent of a padlock pin");
    return *relay;
}

}  // namespace

namespace padlock {

// Positions come in pairs, 0 with 1, 2 with 3 and so on: 4 gives 5 and 5 gives 4.
int otherEnd(int posNumber) { return posNumber % 2 == 0 ? posNumber + 1 : posNumber - 1; }

Catch catchOf(int pin) {
    constexpr int kFirstStep = 3;
    constexpr float kSpeedUpPerPin = 0.5F;
    if (pin >= kPins - 1) return {kFirstStep + pin, -1, 0.0F};
    // Catching pin 0 finishes step 3, sends pin 1 to position 2 and adds 0.5 to the base speed.
    // Each pin has two positions, so the next pin's pair starts at 2 * (pin + 1).
    return {kFirstStep + pin, 2 * (pin + 1), kSpeedUpPerPin * static_cast<float>(pin + 1)};
}

}  // namespace padlock

void Katanac::describe(Schema<Katanac>& schema) {
    using Self = Katanac;
    schema.field("pins", &Self::pins)
        .field("positions", &Self::positions)
        .field("anim", &Self::anim)
        .field("kutija", &Self::kutija)
        .field("bc", &Self::bc)
        .field("onRestartHint", &Self::onRestartHint)
        .field("onRestartSound", &Self::onRestartSound)
        .field("onFinish", &Self::onFinish)
        .field("currentPin", &Self::currentPin)
        .field("posNumber", &Self::posNumber)
        .field("speed", &Self::speed)
        .field("defaultSpeed", &Self::defaultSpeed)
        .field("stop", &Self::stop);
    schema.operation("Click", &Self::Click)
        .operation("Restart", &Self::Restart)
        .operation("TurnPinsOn", &Self::TurnPinsOn)
        .operation("TurnOn", &Self::TurnOn)
        .operation("TurnPinsOff", &Self::TurnPinsOff)
        .operation("SetSpeed", &Self::SetSpeed)
        .operation("SetOnlySpeed", &Self::SetOnlySpeed)
        .operation("OpenWithDelay", &Self::OpenWithDelay)
        .operation("Open", &Self::Open)
        .operation("speedDelay", &Self::speedDelay);
}

void Katanac::everyFrame() {
    if (stop) return;
    const auto pin = static_cast<std::size_t>(currentPin);
    const auto target = static_cast<std::size_t>(posNumber);
    // A negative index becomes huge in the cast, so this one test covers both ends of the range.
    if (pin >= pins.size() || target >= positions.size()) return;
    Transform& moving = pins[pin]->transform();
    const glm::vec3 goal = positions[target]->transform().position();
    moving.setPosition(math::moveTowards(moving.position(), goal, speed * engine().time().deltaTime()));
    // The exact comparison relies on `moveTowards` returning the goal itself once it is within one
    // step; the pin then turns round.
    if (moving.position() == goal) posNumber = padlock::otherEnd(posNumber);
}

void Katanac::Click() {
    // Once open there is no moving pin left to catch; the padlock's collider is off by then anyway.
    if (stop) return;
    playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
    // The pin halts at once. A miss restores the speed after the pause, a catch sets it again
    // below, and the last catch leaves it at 0.
    speed = 0.0F;
    Object& pin = *pins.at(static_cast<std::size_t>(currentPin));
    if (!relayOf(pin).otherObj) {
        dropPins();
        onRestartHint.fire();
        invoke("speedDelay", kRestartPause);
        onRestartSound.fire();
        return;
    }
    const padlock::Catch caught = padlock::catchOf(currentPin);
    ++currentPin;
    if (Object* room = ancestor(object(), kRoomLevels)) {
        if (auto* plan = room->get<HintWithAssets>()) plan->SetStepDone(caught.step);
    }
    if (caught.nextPosition < 0) {
        start(finishing());
        return;
    }
    posNumber = caught.nextPosition;
    // The speed-up is added to the base, not to the current speed, so it does not compound: a base
    // of 4 gives 4.5 after pin 0.
    speed = defaultSpeed + caught.speedUp;
}

void Katanac::dropPins() {
    currentPin = 0;
    posNumber = 0;
    for (const Ref<Object>& pin : pins) {
        Object& dropped = *pin;
        // Clearing the remembered contact keeps one from before the drop from counting as a catch
        // on the next tap.
        relayOf(dropped).otherObj = nullptr;
        glm::vec3 at = dropped.transform().localPosition();
        at.y = padlock::kDroppedY;
        dropped.transform().setLocalPosition(at);
    }
}

// Unlike a miss in `Click`, this leaves the speed as it is and does not fire `onRestartSound`.
void Katanac::Restart() {
    dropPins();
    onRestartHint.fire();
}

void Katanac::speedDelay() { speed = defaultSpeed; }

void Katanac::TurnPinsOn() {
    speed = 0.0F;
    invoke("TurnOn", kTurnOnPause);
}

void Katanac::TurnOn() { speed = defaultSpeed; }

void Katanac::TurnPinsOff() { speed = 0.0F; }

void Katanac::SetSpeed(float value) {
    defaultSpeed = value;
    speed = value;
}

// `SetOnlySpeed(2)` moves the pins at 2 now, but after a miss they resume at 4; after
// `SetSpeed(2)` they would resume at 2.
void Katanac::SetOnlySpeed(float value) {
    defaultSpeed = kOnlySpeedBase;
    speed = value;
}

void Katanac::OpenWithDelay() { invoke("Open", kOpenDelay); }

Object* Katanac::closeUp() const { return ancestor(object(), kCloseUpLevels); }

void Katanac::Open() {
    if (BackgroundController* background = bc.get()) background->OpenObject(Ref<Object>(closeUp()));
}

Routine Katanac::finishing() {
    if (BackgroundController* background = bc.get()) {
        if (auto* collider = background->object().get<BoxCollider>()) collider->setEnabled(false);
    }
    Object* opener = closeUp();
    if (opener != nullptr) {
        if (auto* collider = opener->get<BoxCollider>()) engine().destroy(collider);
    }
    // Ends the work of both `everyFrame` and `Click`, so no pin moves and no tap counts during the
    // pauses below.
    stop = true;
    for (const Ref<Object>& pin : pins) {
        if (auto* collider = pin->get<BoxCollider>()) collider->setEnabled(false);
    }
    if (auto* own = object().get<BoxCollider>()) own->setEnabled(false);
    onFinish.fire();
    co_await seconds(kCloseAfter);
    if (Animator* front = anim.get()) front->setBool("Front", false);
    playSound(SOUND_IDS::ACHIEVEMENT);
    co_await seconds(kBoxAfter);
    playSound(SOUND_IDS::OPENED_TIN);
    if (kutija) kutija->setActive(true);
    // Hidden last, about 2.4 seconds after the final catch, because the opener is an ancestor of
    // this padlock and takes it out of view too.
    if (opener != nullptr) opener->setActive(false);
}

}  // namespace lk
