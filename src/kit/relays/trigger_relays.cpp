/*
 * Turns trigger contacts into events that content binds. `PartnerRelay` holds the logic for one
 * named partner, and its subclasses mostly forward the 3D and 2D callbacks to it. An enter either
 * fires at once or, in release mode, only records the partner until `everyFrame` sees the finger
 * lift. The remaining relays stand alone: one follows two partners, one only records, one checks
 * the order of arrival through an index shared by its whole class, and one serves the rubbish.
 */
#include "kit/relays/trigger_relays.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "kit/common/kit_links.hpp"
#include "level/inventory/item_in_hand.hpp"

namespace lk {

LK_COMPONENT(OnTriggerEnterEvent);
LK_COMPONENT(TriggerEventTwo);
LK_COMPONENT(OnTriggerEnterEvenLvl1);
LK_COMPONENT(OnTriggerDestination);
LK_COMPONENT(TriggerEvent);
LK_COMPONENT(TriggerEnterError);
LK_COMPONENT(DjubreTriggerEnter);

namespace {

/// The fields of a one-partner relay up to `useOnTriggerStay`, in the order content knows them.
template <typename T>
void describePartner(Schema<T>& schema) {
    // Leaves out `done`, because `OnTriggerEnterEvent` lists another field before it; each relay
    // adds `done` itself to keep its own order.
    schema.field("otherName", &T::otherName)
        .field("onRelese", &T::onRelese)
        .field("onOtherEnter", &T::onOtherEnter)
        .field("onOtherExit", &T::onOtherExit)
        .field("otherObj", &T::otherObj)
        .field("useOnTriggerStay", &T::useOnTriggerStay);
}

}  // namespace

// ---- one partner

void PartnerRelay::partnerEnters(Object& other) {
    // The partner is recorded and marked before the event fires, so listeners already find both in
    // place. `done` does not block an enter: a second object of the same name replaces the
    // recorded one and fires again.
    if (!isPartner(other)) return;
    otherObj = Ref<Object>(other);
    markItem(other, true);
    if (onRelese) return;
    onOtherEnter.fire();
    done = true;
}

void PartnerRelay::partnerLeaves(Object& other) {
    if (!isPartner(other)) return;
    // Another object of the partner's name that leaves does not take the recorded one with it: a dragged item that
    // slides over one place on its way to another still lies in the second.
    if (const Object* recorded = otherObj.get(); recorded != nullptr && recorded != &other) {
        markItem(other, false);
        return;
    }
    // State is cleared before the event, so exit listeners see the relay already empty.
    otherObj = nullptr;
    markItem(other, false);
    done = false;
    onOtherExit.fire();
}

void PartnerRelay::stays(Object& other) {
    // An immediate enter sets `done`, which silences the stays until the partner leaves or the
    // relay is disabled. This method never sets `done` itself, so while it is clear each stay
    // fires again.
    if (!useOnTriggerStay || done) return;
    if (isPartner(other)) {
        otherObj = Ref<Object>(other);
        onOtherEnter.fire();
    } else {
        onOtherExit.fire();
    }
}

// Forgets silently: no exit event fires and the item's mark is not touched.
void PartnerRelay::whenDisabled() {
    otherObj = nullptr;
    done = false;
}

void PartnerRelay::everyFrame() {
    if (!onRelese || !kit::pointerLifted()) return;
    const Object* partner = otherObj.get();
    // The name is checked again because `useOnTriggerStayOnly` can record an object that is not
    // the partner.
    if (partner == nullptr || !isPartner(*partner)) return;
    done = true;
    onOtherEnter.fire();
}

void OnTriggerEnterEvent::describe(Schema<OnTriggerEnterEvent>& schema) {
    describePartner(schema);
    schema.field("useOnTriggerStayOnly", &OnTriggerEnterEvent::useOnTriggerStayOnly)
        .field("done", &OnTriggerEnterEvent::done);
    schema.operation("TurnOffAndOnPhisics", &OnTriggerEnterEvent::TurnOffAndOnPhisics)
        .operation("DeactivateListenerOnCloseOnEnter", &OnTriggerEnterEvent::DeactivateListenerOnCloseOnEnter)
        .operation("ActivateListenerOnCloseOnExit", &OnTriggerEnterEvent::ActivateListenerOnCloseOnExit);
}

void OnTriggerEnterEvent::TurnOffAndOnPhisics() { start(releaseBody()); }

// Polls once per frame and goes straight on if the interface already shows. The body is looked up
// after the wait, and one that is missing by then is skipped. Nothing here makes the body
// kinematic again.
Routine OnTriggerEnterEvent::releaseBody() {
    while (!kit::levelInterfaceShowing()) co_await nextFrame();
    if (auto* body = object().get<RigidBody>()) body->isKinematic = false;
}

void OnTriggerEnterEvent::DeactivateListenerOnCloseOnEnter(int index) {
    // The sign is checked before the cast, since -1 would turn into the largest `std::size_t`. The
    // upper end is left to `setEnabled`.
    if (index >= 0) onOtherEnter.setEnabled(static_cast<std::size_t>(index), false);
}

void OnTriggerEnterEvent::ActivateListenerOnCloseOnExit(int index) {
    if (index >= 0) onOtherExit.setEnabled(static_cast<std::size_t>(index), true);
}

// The 3D and 2D callbacks feed the same record and the same `done`, so a partner counts once for
// the relay and not once per kind of physics.
void OnTriggerEnterEvent::whenTriggerEntered(Collider& other) { partnerEnters(other.object()); }
void OnTriggerEnterEvent::whenTriggerExited(Collider& other) { partnerLeaves(other.object()); }
void OnTriggerEnterEvent::whenTriggerEntered2D(Collider2D& other) { partnerEnters(other.object()); }
void OnTriggerEnterEvent::whenTriggerExited2D(Collider2D& other) { partnerLeaves(other.object()); }
void OnTriggerEnterEvent::whenTriggerStaying2D(Collider2D& other) { stays(other.object()); }

void OnTriggerEnterEvent::whenTriggerStaying(Collider& other) {
    // Happens before `stays` and regardless of `useOnTriggerStay` and `done`, so the record
    // follows the latest 3D stay even when no event fires.
    if (useOnTriggerStayOnly) otherObj = Ref<Object>(other.object());
    stays(other.object());
}

void PartnerRelay::markItem(Object& other, bool over) {
    if (auto* item = other.get<AssetItemMouseController>()) item->enterInDestination = over;
}

void PartnerRelay3D::whenTriggerEntered(Collider& other) { partnerEnters(other.object()); }
void PartnerRelay3D::whenTriggerExited(Collider& other) { partnerLeaves(other.object()); }
void PartnerRelay3D::whenTriggerStaying(Collider& other) { stays(other.object()); }
// No 2D exit is handled here, so a partner recorded this way remains recorded when it leaves in
// 2D.
void PartnerRelay3D::whenTriggerEntered2D(Collider2D& other) { partnerEnters(other.object()); }

void TriggerEventTwo::describe(Schema<TriggerEventTwo>& schema) {
    describePartner(schema);
    schema.field("done", &TriggerEventTwo::done);
}

void OnTriggerEnterEvenLvl1::describe(Schema<OnTriggerEnterEvenLvl1>& schema) {
    describePartner(schema);
    schema.field("done", &OnTriggerEnterEvenLvl1::done);
}

// Replaces the base lookup because this room's items carry a controller of another type; the base
// class calls it at the same points of enter and exit.
void OnTriggerEnterEvenLvl1::markItem(Object& other, bool over) {
    if (auto* item = other.get<AssetItemMouseControllerLvl1>()) item->enterInDestination = over;
}

// ---- two partners

void OnTriggerDestination::describe(Schema<OnTriggerDestination>& schema) {
    using Self = OnTriggerDestination;
    schema.field("otherName1", &Self::otherName1)
        .field("otherName2", &Self::otherName2)
        .field("onRelese", &Self::onRelese)
        .field("onOtherEnter1", &Self::onOtherEnter1)
        .field("onOtherEnter2", &Self::onOtherEnter2)
        .field("onBothEnter", &Self::onBothEnter)
        .field("onOtherExit1", &Self::onOtherExit1)
        .field("onOtherExit2", &Self::onOtherExit2)
        .field("otherObj", &Self::otherObj)
        .field("useOnTriggerStay", &Self::useOnTriggerStay)
        .field("dot1", &Self::dot1)
        .field("dot2", &Self::dot2)
        .field("done", &Self::done);
}

void OnTriggerDestination::everyFrame() {
    // The partners need not be inside together: the first may come and leave before the second
    // arrives, as the marks outlast the exit.
    if (dot1 && dot2) onBothEnter.fire();
    if (!onRelese || !kit::pointerLifted()) return;
    const Object* partner = otherObj.get();
    if (partner == nullptr) return;
    if (partner->name() == otherName1) onOtherEnter1.fire();
    if (partner->name() == otherName2) onOtherEnter2.fire();
}

// Both partners share one `otherObj` and one `done`, so the later arrival replaces the earlier in
// the record, while `dot1` and `dot2` remember each separately.
void OnTriggerDestination::whenTriggerEntered(Collider& other) {
    const std::string& name = other.object().name();
    if (name == otherName1) {
        otherObj = Ref<Object>(other.object());
        if (onRelese) return;
        onOtherEnter1.fire();
        dot1 = true;
        done = true;
    } else if (name == otherName2) {
        otherObj = Ref<Object>(other.object());
        if (onRelese) return;
        onOtherEnter2.fire();
        dot2 = true;
        done = true;
    }
}

// Either partner's exit clears the shared record, even with the other still inside; in stay mode
// the next stay of the other records it again.
void OnTriggerDestination::whenTriggerExited(Collider& other) {
    const std::string& name = other.object().name();
    if (name == otherName1) {
        otherObj = nullptr;
        done = false;
        onOtherExit1.fire();
    } else if (name == otherName2) {
        otherObj = nullptr;
        done = false;
        onOtherExit2.fire();
    }
}

// Each stay is judged against both names in turn. While `done` is clear, partner 2 staying fires
// `onOtherExit1` and then `onOtherEnter2`; a stranger fires both exit events.
void OnTriggerDestination::whenTriggerStaying(Collider& other) {
    if (!useOnTriggerStay || done) return;
    Object& staying = other.object();
    if (staying.name() == otherName1) {
        otherObj = Ref<Object>(staying);
        onOtherEnter1.fire();
    } else {
        onOtherExit1.fire();
    }
    // Asked again because a listener of the first event may have set `done` meanwhile.
    if (done) return;
    if (staying.name() == otherName2) {
        otherObj = Ref<Object>(staying);
        onOtherEnter2.fire();
    } else {
        onOtherExit2.fire();
    }
}

// ---- recording only

void TriggerEvent::describe(Schema<TriggerEvent>& schema) {
    schema.field("otherName", &TriggerEvent::otherName).field("otherObj", &TriggerEvent::otherObj);
}

// Records at each stay, so a puzzle that clears `otherObj` finds it filled again while the partner
// remains inside.
void TriggerEvent::whenTriggerStaying(Collider& other) {
    if (other.object().name() == otherName) otherObj = Ref<Object>(other.object());
}

// Any object's exit clears the record, not just the partner's; a partner still inside is recorded
// again by its next stay.
void TriggerEvent::whenTriggerExited(Collider& /*other*/) { otherObj = nullptr; }

// ---- order of arrival

void TriggerEnterError::describe(Schema<TriggerEnterError>& schema) {
    schema.field("correctObjects", &TriggerEnterError::correctObjects)
        .field("wrongObjEntered", &TriggerEnterError::wrongObjEntered)
        .field("correctObjEntered", &TriggerEnterError::correctObjEntered);
}

void TriggerEnterError::whenStarted() { correctObjectIndex = 0; }

void TriggerEnterError::whenTriggerEntered(Collider& other) {
    const int index = correctObjectIndex;
    if (index < 0 || index >= static_cast<int>(correctObjects.size())) {
        // The whole order has arrived: nothing is expected any more, so nothing counts as right or wrong.
        wrongObjEntered = false;
        correctObjEntered = false;
        return;
    }
    // Compares identity and not names, so a twin with the same name counts as wrong. With the
    // order A, B and index 0, letting go of B sounds the error and keeps 0; letting go of A moves
    // to 1, and then B is expected.
    const bool expected = correctObjects[static_cast<std::size_t>(index)].get() == &other.object();
    wrongObjEntered = !expected;
    correctObjEntered = expected;
}

// Whatever leaves withdraws the verdict, so an object carried out again before the finger lifts
// neither sounds the error nor advances the order.
void TriggerEnterError::whenTriggerExited(Collider& /*other*/) {
    wrongObjEntered = false;
    correctObjEntered = false;
}

void TriggerEnterError::everyFrame() {
    if (!kit::pointerLifted()) return;
    if (wrongObjEntered && !correctObjEntered) {
        kit::playSound(SOUND_IDS::ERROR);
    } else if (correctObjEntered) {
        ++correctObjectIndex;
    }
    // Each enter is judged by one lift at most: a further lift with the object still lying inside
    // finds both flags clear.
    wrongObjEntered = false;
    correctObjEntered = false;
}

// ---- the rubbish

void DjubreTriggerEnter::describe(Schema<DjubreTriggerEnter>& schema) {
    using Self = DjubreTriggerEnter;
    schema.field("otherName", &Self::otherName)
        .field("OnOtherEnter", &Self::OnOtherEnter)
        .field("OnOtherExit", &Self::OnOtherExit)
        .field("otherObj", &Self::otherObj)
        .field("OnExit", &Self::OnExit);
}

void DjubreTriggerEnter::whenTriggerEntered(Collider& other) {
    if (other.object().name() != otherName) return;
    otherObj = Ref<Object>(other.object());
    OnOtherEnter.fire();
}

void DjubreTriggerEnter::whenTriggerExited(Collider& other) {
    if (other.object().name() != otherName) return;
    // Fires before the record is cleared, the reverse of `PartnerRelay`, so listeners can still
    // read who left. The record is cleared even when `OnExit` is off.
    if (OnExit) OnOtherExit.fire();
    otherObj = nullptr;
}

}  // namespace lk
