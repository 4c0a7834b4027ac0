/*
 * Turns pointer notifications into listener events for three kinds of tappable element. The 2D and
 * interface components fire their events from their own handlers here, while ObjectClickEvents
 * handles just drag and leaves pressed, released and click to TouchController::dispatchTaps. The
 * handlers read the class-wide TouchController::interactable at the moment of the notification, so
 * a change in the middle of a gesture takes effect at once. The switch methods act on the
 * listeners instead and leave that flag alone.
 */
#include "level/camera/object_click_events.hpp"

#include <utility>

#include "engine/physics/physics.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/room/level_controller.hpp"
#include "level/tutorial/tutorial.hpp"

namespace lk {

LK_COMPONENT(ObjectClickEvents);
LK_COMPONENT(ObjectClickEvents2D);
LK_COMPONENT(UIObjectClickEvents);

void switchListener(Event& event, int index, bool on) {
    // The sign is tested before the cast because -1 as std::size_t would become the largest index
    // there is.
    if (index < 0) return;
    event.setEnabled(static_cast<std::size_t>(index), on);
}

namespace {

bool tapsTaken() { return TouchController::interactable; }

/// While the level's dialogs show, a finger on them must not also reach the room behind them, as the room camera's
/// own dispatch keeps it from the 3D colliders.
bool dialogsShown() {
    // A missing host or dialog layer counts as no dialog, so presses still get through without
    // them.
    const LevelController* host = LevelController::instance.get().get();
    const Object* dialogs = host != nullptr ? host->LevelUIDialogs.get() : nullptr;
    return dialogs != nullptr && dialogs->activeInHierarchy();
}

void switchAll(std::initializer_list<Event*> events, bool on) {
    for (Event* e : events) e->setAllEnabled(on);
}

}  // namespace

// ---- ObjectClickEvents

void ObjectClickEvents::describe(Schema<ObjectClickEvents>& schema) {
    using Self = ObjectClickEvents;
    schema.field("onPressedEvent", &Self::onPressedEvent)
        .field("onRelesedEvent", &Self::onRelesedEvent)
        .field("onClick", &Self::onClick)
        .field("onDrag", &Self::onDrag);
    schema.operation("ActivateListenerOnClick", &Self::ActivateListenerOnClick)
        .operation("DeactivateListenerOnClick", &Self::DeactivateListenerOnClick)
        .operation("DectivateListenerOnRelese", &Self::DectivateListenerOnRelese)
        .operation("EnableDrag", &Self::EnableDrag)
        .operation("DisableDrag", &Self::DisableDrag)
        .operation("EnableAll", &Self::EnableAll)
        .operation("DisableAll", &Self::DisableAll)
        .operation("EnableAllDelay", &Self::EnableAllDelay)
        .operation("DisableAllDelay", &Self::DisableAllDelay)
        .operation("InvokeOnClick", &Self::InvokeOnClick);
}

void ObjectClickEvents::ActivateListenerOnClick(int index) { switchListener(onClick, index, true); }
void ObjectClickEvents::DeactivateListenerOnClick(int index) { switchListener(onClick, index, false); }
void ObjectClickEvents::DectivateListenerOnRelese(int index) { switchListener(onRelesedEvent, index, false); }
void ObjectClickEvents::EnableDrag() { onDrag.setAllEnabled(true); }
void ObjectClickEvents::DisableDrag() { onDrag.setAllEnabled(false); }
// No earlier state is remembered: a listener that DeactivateListenerOnClick(2) switched off comes
// on again with the next EnableAll.
void ObjectClickEvents::EnableAll() { switchAll({&onPressedEvent, &onRelesedEvent, &onClick, &onDrag}, true); }
void ObjectClickEvents::DisableAll() { switchAll({&onPressedEvent, &onRelesedEvent, &onClick, &onDrag}, false); }
// The target goes by its name as a string, which the compiler does not check, so renaming
// EnableAll or DisableAll means changing these strings too.
void ObjectClickEvents::EnableAllDelay(float delay) { invoke("EnableAll", delay); }
void ObjectClickEvents::DisableAllDelay(float delay) { invoke("DisableAll", delay); }
void ObjectClickEvents::InvokeOnClick() { onClick.fire(); }

// Drag needs a room camera, and a two-finger zoom holds it back so that one gesture does not do
// both.
void ObjectClickEvents::whenPointerDrag() {
    if (TouchController::instance.get() && !TouchController::isZooming && tapsTaken()) onDrag.fire();
}

// ---- ObjectClickEvents2D

void ObjectClickEvents2D::describe(Schema<ObjectClickEvents2D>& schema) {
    using Self = ObjectClickEvents2D;
    schema.field("onPressedEvent", &Self::onPressedEvent)
        .field("onRelesedEvent", &Self::onRelesedEvent)
        .field("onClick", &Self::onClick)
        .field("onDrag", &Self::onDrag);
    schema.operation("EnableAll", &Self::EnableAll)
        .operation("DisableAll", &Self::DisableAll)
        .operation("RaycastHit2DCheck", &Self::RaycastHit2DCheck);
}

void ObjectClickEvents2D::EnableAll() { switchAll({&onPressedEvent, &onRelesedEvent, &onClick, &onDrag}, true); }
void ObjectClickEvents2D::DisableAll() { switchAll({&onPressedEvent, &onRelesedEvent, &onClick, &onDrag}, false); }

// Compares objects, not colliders, so a hit on another collider of the same object counts too.
// Without a main camera the result is false, and whenPointerUp then fires the release without a
// click.
bool ObjectClickEvents2D::RaycastHit2DCheck() const {
    const Camera* main = Camera::main();
    if (main == nullptr) return false;
    const auto hit = physics::castRay2D(main->screenPointToRay(engine().input().pointerPosition()));
    return hit && &hit->collider->object() == &object();
}

void ObjectClickEvents2D::whenPointerDown() {
    // Remembers the press even while taps are off: if they come back before the finger lifts,
    // release and click can still fire although onPressedEvent did not. Dialogs are tested at this
    // point alone, so one that opens during the gesture does not cancel it.
    pressTaken_ = !dialogsShown();
    if (pressTaken_ && tapsTaken()) onPressedEvent.fire();
}

void ObjectClickEvents2D::whenPointerUp() {
    // With taps off the test stops before the exchange, and pressTaken_ stays as it is until the
    // next finger-down sets it. Otherwise the flag is cleared before the listeners run.
    if (!tapsTaken() || !std::exchange(pressTaken_, false)) return;
    onRelesedEvent.fire();
    if (RaycastHit2DCheck()) onClick.fire();
}

void ObjectClickEvents2D::whenPointerDrag() {
    if (tapsTaken() && pressTaken_) onDrag.fire();
}

// ---- UIObjectClickEvents

void UIObjectClickEvents::describe(Schema<UIObjectClickEvents>& schema) {
    using Self = UIObjectClickEvents;
    schema.field("onPointerDown", &Self::onPointerDown)
        .field("onPointerUp", &Self::onPointerUp)
        .field("onPointerClick", &Self::onPointerClick)
        .field("onPointerDrag", &Self::onPointerDrag);
    schema.operation("EnableOnClick", &Self::EnableOnClick)
        .operation("EnableAll", &Self::EnableAll)
        .operation("DisableAll", &Self::DisableAll)
        .operation("EnableDisableAll", &Self::EnableDisableAll)
        .operation("TutorialBackgroundClick", &Self::TutorialBackgroundClick);
}

void UIObjectClickEvents::EnableOnClick(int index) { switchListener(onPointerClick, index, true); }
void UIObjectClickEvents::EnableAll() {
    switchAll({&onPointerDown, &onPointerUp, &onPointerClick, &onPointerDrag}, true);
}
void UIObjectClickEvents::DisableAll() {
    switchAll({&onPointerDown, &onPointerUp, &onPointerClick, &onPointerDrag}, false);
}

void UIObjectClickEvents::EnableDisableAll(float delay) {
    DisableAll();
    invoke("EnableAll", delay);
}

void UIObjectClickEvents::TutorialBackgroundClick() { Tutorial::clickOnBackground = true; }

// These four handlers have no dialog test, so elements inside the level's dialogs can answer while
// the 2D objects behind them take no new press.
void UIObjectClickEvents::whenInterfaceDown(const PointerEvent& /*event*/) {
    if (tapsTaken()) onPointerDown.fire();
}
void UIObjectClickEvents::whenInterfaceUp(const PointerEvent& /*event*/) {
    if (tapsTaken()) onPointerUp.fire();
}
void UIObjectClickEvents::whenInterfaceClicked(const PointerEvent& /*event*/) {
    if (tapsTaken()) onPointerClick.fire();
}
void UIObjectClickEvents::whenInterfaceDragged(const PointerEvent& /*event*/) {
    if (tapsTaken()) onPointerDrag.fire();
}

}  // namespace lk
