/*
 * Drives puzzles solved by tapping objects in a set order. A tap on a button or piano key goes
 * through one shared helper, which looks for the class-wide counter among the element's positions
 * and either advances the counter or resets it. The counter rules are free functions that return a
 * step, which the trigger component stores. Completion is noticed by polling the counter each
 * frame, not at the tap itself. A separate component reads the hint state and narrows which
 * elements take taps.
 */
#include "puzzles/locks/ordered_taps/ordered_taps.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/animation/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level_controller.hpp"

namespace lk {

LK_COMPONENT(CounterTrigger);
LK_COMPONENT(CounterElement);
LK_COMPONENT(Dirka);
LK_COMPONENT(CounterElementCollider);

namespace {

constexpr int kSilentEndLevel = 10;  ///< The first-aid room, whose own ending sounds the success.
constexpr int kPianoLevel = 88;      ///< The piano room, where a reset sounds the error outside a hint.
constexpr int kMelodyHint = 2;       ///< The hint that walks the melody's sequence.
constexpr int kHintListener = 1;     ///< The listener of a tap that a hint switches on.
constexpr int kNoHint = -1;

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

CounterTrigger& triggerOn(const Ref<Object>& holder) {
    auto* trigger = holder->get<CounterTrigger>();
    if (trigger == nullptr) throwMissing("the CounterTrigger on the sequence's object");
    return *trigger;
}

/// An element's tap, shared by the buttons and the piano keys. Returns false when the object was wrong, after
/// sending the sequence back.
bool tapElement(const Ref<Object>& holder, const std::vector<int>& order) {
    CounterTrigger& trigger = triggerOn(holder);
    // With order {0, 3} and the counter at 3, the position found is 1, so 3 is passed on and the
    // counter becomes 4. The value passed equals the counter, so even an ordered trigger accepts
    // it.
    const int position = ordered_taps::rightPosition(order, CounterTrigger::counter);
    if (position >= 0) {
        trigger.TriggerCounter(order[static_cast<std::size_t>(position)]);
        return true;
    }
    // This reset does not look at `resetOnMistake`: a wrong element sends the counter to 0 in
    // either case, whereas the step functions may leave it in place.
    trigger.ResetCounter();
    return false;
}

/// An element with no position is never right: a decoy that only sends the sequence back.
void checkElement(RoomCheck& check, const Component& element, const Ref<Object>& holder) {
    if (!holder || holder->get<CounterTrigger>() == nullptr)
        check.fail(element, "counter names no object with a CounterTrigger");
}

}  // namespace

namespace ordered_taps {

int rightPosition(const std::vector<int>& order, int counter) {
    const auto found = std::find(order.begin(), order.end(), counter);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

// Ordered with the counter at 2, i = 2 gives 3; i = 1 is a mistake that gives 0 with
// `resetOnMistake` and otherwise stays at 2. Unordered triggers ignore `i` and are never mistakes.
Step trigger(bool ordered, bool resetOnMistake, int i, int counter) {
    if (!ordered) return {counter + 1, false};
    if (i == counter) return {i + 1, false};
    return {resetOnMistake ? 0 : counter, true};
}

Step triggerWithObject(bool ordered, bool resetOnMistake, const std::vector<int>& orderedObject, int id, int counter) {
    if (!ordered) return {counter + 1, false};
    // The range check must come before the lookup below. With two ids listed, a counter of 2 or
    // more comes back unchanged and is not a mistake.
    if (counter < 0 || static_cast<std::size_t>(counter) >= orderedObject.size()) return {counter, false};
    if (orderedObject[static_cast<std::size_t>(counter)] == id) return {counter + 1, false};
    return {resetOnMistake ? 0 : counter, true};
}

int hintElementAtStep(int step) {
    // Plan steps 3 to 11 of the melody's hint, and the element each one shows.
    constexpr int kFirstStep = 3;
    constexpr std::array<int, 9> kElements = {1, 0, 1, 2, 0, 0, 1, 2, 2};
    // Step 6 gives i = 3 and so element 2; steps 2 and 12 give -1 and 9, both outside the table.
    const int i = step - kFirstStep;
    if (i < 0 || static_cast<std::size_t>(i) >= kElements.size()) return -1;
    return kElements[static_cast<std::size_t>(i)];
}

}  // namespace ordered_taps

// ==== the sequence

void CounterTrigger::describe(Schema<CounterTrigger>& schema) {
    using Self = CounterTrigger;
    schema.field("bc", &Self::bc)
        .field("maxCounter", &Self::maxCounter)
        .field("ordered", &Self::ordered)
        .field("resetOnMistake", &Self::resetOnMistake)
        .field("orderedObject", &Self::orderedObject)
        .field("onCounterEnd", &Self::onCounterEnd)
        .field("delay", &Self::delay)
        .field("onCounterEndDelay", &Self::onCounterEndDelay)
        .field("onMistake", &Self::onMistake);
    schema.operation("TriggerCounter", &Self::TriggerCounter)
        .operation("TriggerCounterWithObject", &Self::TriggerCounterWithObject)
        .operation("ResetCounter", &Self::ResetCounter)
        .operation("ResetWithoutCloseMuzickoLvl8", &Self::ResetWithoutCloseMuzickoLvl8);
}

void CounterTrigger::whenStarted() { counter = 0; }

void CounterTrigger::apply(const ordered_taps::Step& step) {
    // The counter is stored before the event fires, so a listener that reads or resets it works on
    // the new value.
    counter = step.counter;
    if (step.mistake) onMistake.fire();
}

void CounterTrigger::TriggerCounter(int i) { apply(ordered_taps::trigger(ordered, resetOnMistake, i, counter)); }

void CounterTrigger::TriggerCounterWithObject(int id) {
    apply(ordered_taps::triggerWithObject(ordered, resetOnMistake, orderedObject, id, counter));
}

void CounterTrigger::ResetCounter() {
    counter = 0;
    onMistake.fire();
    if (LevelController::currentLevelID == kPianoLevel && HintWithAssets::hintPlaying == kNoHint)
        playSound(SOUND_IDS::ERROR);
}

void CounterTrigger::ResetWithoutCloseMuzickoLvl8() {
    counter = 0;
    Object* parent = object().parent();
    SoundSource* melody = parent != nullptr ? parent->get<SoundSource>() : nullptr;
    // A melody still playing ends the call here, with the counter already at 0 and the sources
    // under this object left alone.
    if (melody != nullptr && melody->isPlaying()) return;
    for (SoundSource* source : object().getAllInChildren<SoundSource>(false)) source->stop();
    if (melody != nullptr) melody->play();
}

// Jumping past the end makes the completion happen once per run-through.
void CounterTrigger::everyFrame() {
    if (counter != maxCounter) return;
    // The jump precedes the event, so a listener that resets the counter is not overwritten. With
    // `maxCounter` 5 the counter goes from 5 to 6, and the next frame's test fails.
    counter = maxCounter + 1;
    onCounterEnd.fire();
    start(finishing());
}

Routine CounterTrigger::finishing() {
    if (BoxCollider* collider = bc.get()) engine().destroy(collider);
    co_await seconds(delay);
    onCounterEndDelay.fire();
    if (LevelController::currentLevelID != kSilentEndLevel) playSound(SOUND_IDS::ACHIEVEMENT);
}

// ==== the buttons

void CounterElement::describe(Schema<CounterElement>& schema) {
    schema.field("counter", &CounterElement::counter).field("order", &CounterElement::order);
    schema.operation("Click", &CounterElement::Click).operation("Error", &CounterElement::Error);
}

// A wrong tap sounds the error after the reset, which may have sounded it already; playing it again restarts it.
void CounterElement::Click() {
    if (!tapElement(counter, order)) playSound(SOUND_IDS::ERROR);
}

void CounterElement::Error() {
    triggerOn(counter).ResetCounter();
    playSound(SOUND_IDS::ERROR);
}

void CounterElement::checkRoom(RoomCheck& check) const { checkElement(check, *this, counter); }

// ==== the piano keys

void Dirka::describe(Schema<Dirka>& schema) {
    using Self = Dirka;
    schema.field("counter", &Self::counter)
        .field("order", &Self::order)
        .field("playSound", &Self::playSound)
        .field("playAnimator", &Self::playAnimator)
        .field("child", &Self::child);
    schema.operation("Pressed", &Self::Pressed)
        .operation("Relesed", &Self::Relesed)
        .operation("Click", &Self::Click)
        .operation("ResetujSveDirke", &Self::ResetujSveDirke)
        .operation("ActivateListenerNextStep", &Self::ActivateListenerNextStep);
}

void Dirka::whenStarted() {
    // A key without children leaves `child` as it was; `Pressed` and `Relesed` skip a `child` that
    // refers to nothing.
    if (object().childCount() == 0) return;
    Object& pressedLook = object().child(0);
    child = pressedLook;
    pressedLook.setActive(false);
    // The sprite is enabled while its object is inactive, so the look stays hidden and activating
    // the object is enough to show it later.
    if (auto* sprite = pressedLook.get<Sprite>()) sprite->setEnabled(true);
}

// Collects the keys under this key's parent, so keys must share that parent to rise together.
// Without a parent the list is empty and `ResetujSveDirke` raises nothing, not even this key.
std::vector<Dirka*> Dirka::keyboard() const {
    Object* parent = object().parent();
    if (parent == nullptr) return {};
    return parent->getAllInChildren<Dirka>(false);
}

void Dirka::Pressed() {
    // Raising every key includes this one, so it must come before the look is shown below, or the
    // key would hide its own pressed look at once.
    ResetujSveDirke();
    if (SoundSource* demo = playSound.get()) demo->stop();
    if (Animator* demo = playAnimator.get()) demo->setEnabled(false);
    if (Object* look = child.get()) look->setActive(true);
}

void Dirka::Relesed() {
    if (Object* look = child.get()) look->setActive(false);
}

void Dirka::Click() { tapElement(counter, order); }

void Dirka::ResetujSveDirke() {
    for (Dirka* key : keyboard()) key->Relesed();
}

void Dirka::ActivateListenerNextStep() {
    Object* parent = object().parent();
    if (parent == nullptr) return;
    for (ObjectClickEvents* taps : parent->getAllInChildren<ObjectClickEvents>(false)) {
        // Index 1 exists only when there are at least two listeners, so taps with one or none are
        // skipped.
        if (taps->onClick.size() > 1) taps->ActivateListenerOnClick(kHintListener);
    }
}

void Dirka::checkRoom(RoomCheck& check) const {
    checkElement(check, *this, counter);
    check.child(*this, object(), 0, "the key's pressed look");
}

// ==== the hint's narrowing

void CounterElementCollider::describe(Schema<CounterElementCollider>& schema) {
    schema.field("counterElements", &CounterElementCollider::counterElements);
}

void CounterElementCollider::everyFrame() {
    if (HintWithAssets::hintPlaying != kMelodyHint) return;
    // A step with no element gives -1, which no index equals, so every listed collider is switched
    // off. At step 3 only index 1 stays on.
    const int shown = ordered_taps::hintElementAtStep(HintWithAssets::currentStep);
    for (std::size_t i = 0; i < counterElements.size(); ++i) {
        if (Collider* element = counterElements[i].get()) element->setEnabled(static_cast<int>(i) == shown);
    }
}

}  // namespace lk
