/*
 * Gives content a set of timed actions: switching objects, colliders and animations, firing
 * events, running effect chains and repeating an activation. Most waits are routines made with
 * `afterDelay` or written out as coroutines; others use `invoke` with the name of an operation, or
 * leave the wait to the engine. The actions usually read their targets when the wait ends, while
 * the first wait's length is read when it begins.
 */
#include "kit/actions/delayed_actions.hpp"

#include <utility>

#include "engine/animation/animator.hpp"
#include "engine/animation/content_checks.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/drawn.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "kit/actions/action_steps.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"

namespace lk {

LK_COMPONENT(SetActiveAndFasleDelay);
LK_COMPONENT(DestroyAndDeactivateDelay);
LK_COMPONENT(DoAfter);
LK_COMPONENT(EffectActivator);
LK_COMPONENT(PlayEvery);
LK_COMPONENT(ChildColliderController);
LK_COMPONENT(TriggerUpdate);
LK_COMPONENT(Empty);
LK_COMPONENT(ChangeMaterial);

namespace {

using actions::need;

constexpr float kEffectsEnd = 1.0F;  ///< Seconds between the last effect coming on and every effect going off.

}  // namespace

// ---- SetActiveAndFasleDelay

void SetActiveAndFasleDelay::describe(Schema<SetActiveAndFasleDelay>& schema) {
    using Self = SetActiveAndFasleDelay;
    // The state name is checked against the animator of `gObject`, not against one on this object.
    schema.field("delayTime", &Self::delayTime)
        .field("gObject", &Self::gObject)
        .field("nameOfTheAnimation", &Self::nameOfTheAnimation)
        .checked(namesInAnimatorOf(AnimatorName::State, "gObject"));
    schema.operation("ActiveObject", &Self::ActiveObject)
        .operation("DesableObject", &Self::DesableObject)
        .operation("ActiveObjectColliders", &Self::ActiveObjectColliders)
        .operation("DesableObjectColliders", &Self::DesableObjectColliders)
        .operation("AnimationObject", &Self::AnimationObject)
        .operation("AnimationDisableObject", &Self::AnimationDisableObject);
}

void SetActiveAndFasleDelay::checkRoom(RoomCheck& check) const {
    if (!gObject) check.fail(*this, "gObject, the one target, is missing");
}

// Every single-step operation of this component goes through here. The actions capture `this`, so
// `gObject` and the animation name are read when the wait ends, and a change made meanwhile takes
// effect.
void SetActiveAndFasleDelay::later(std::function<void()> act) { start(actions::afterDelay(delayTime, std::move(act))); }

void SetActiveAndFasleDelay::ActiveObject() {
    later([this] { gObject->setActive(true); });
}

void SetActiveAndFasleDelay::DesableObject() {
    later([this] { gObject->setActive(false); });
}

void SetActiveAndFasleDelay::ActiveObjectColliders() {
    later([this] { need<BoxCollider>(*gObject).setEnabled(true); });
}

void SetActiveAndFasleDelay::DesableObjectColliders() {
    later([this] { need<BoxCollider>(*gObject).setEnabled(false); });
}

void SetActiveAndFasleDelay::AnimationObject() {
    later([this] { need<Animator>(*gObject).play(nameOfTheAnimation); });
}

void SetActiveAndFasleDelay::AnimationDisableObject() { start(playThenHide()); }

// `delayTime` is waited twice, so it must also be long enough for the animation to be seen: with
// 1.5 the state plays at 1.5 s and the object goes off at 3 s.
Routine SetActiveAndFasleDelay::playThenHide() {
    co_await seconds(delayTime);
    need<Animator>(*gObject).play(nameOfTheAnimation);
    co_await seconds(delayTime);
    gObject->setActive(false);
}

// ---- DestroyAndDeactivateDelay

void DestroyAndDeactivateDelay::describe(Schema<DestroyAndDeactivateDelay>& schema) {
    using Self = DestroyAndDeactivateDelay;
    const auto checkedState = namesInAnimator(AnimatorName::State);
    schema.field("delay", &Self::delay);
    schema.operation("DestroyWithDelay", &Self::DestroyWithDelay)
        .operation("DeactivateWithDelay", &Self::DeactivateWithDelay)
        .operation("ActivateWithDelay", &Self::ActivateWithDelay)
        .operation("AnimationPlay", &Self::AnimationPlay)
        .checked(checkedState)
        .operation("AnimationPlayWithDelay", &Self::AnimationPlayWithDelay)
        .checked(checkedState)
        .operation("Destroy", &Self::Destroy);
}

// The engine is given the wait directly, so no routine is started on this component, unlike the
// two operations below.
void DestroyAndDeactivateDelay::DestroyWithDelay(Ref<Object> o) { engine().destroy(o.get(), delay); }

void DestroyAndDeactivateDelay::DeactivateWithDelay(Ref<Object> o) { actions::setActiveAfter(*this, o, false, delay); }

void DestroyAndDeactivateDelay::ActivateWithDelay(Ref<Object> o) { actions::setActiveAfter(*this, o, true, delay); }

void DestroyAndDeactivateDelay::AnimationPlay(std::string state) { need<Animator>(object()).play(state); }

void DestroyAndDeactivateDelay::AnimationPlayWithDelay(std::string state) {
    // The name is moved into the action, since the parameter is gone by the time the wait ends.
    start(actions::afterDelay(delay, [this, state = std::move(state)] { AnimationPlay(state); }));
}

// Rooms bind it beside the delayed forms as a placeholder, so it stays without effect.
void DestroyAndDeactivateDelay::Destroy(Ref<Object> /*o*/) {}

// ---- DoAfter

void DoAfter::describe(Schema<DoAfter>& schema) {
    using Self = DoAfter;
    schema.field("secounds", &Self::secounds)
        .field("Event", &Self::Event_)
        .field("looping", &Self::looping)
        .field("drugiUslov", &Self::drugiUslov)
        .field("useOnEnable", &Self::useOnEnable);
    schema.operation("ActivateAfter", &Self::ActivateAfter).operation("Activation", &Self::Activation);
}

// With `drugiUslov` set nothing else is asked. Otherwise a level controller must exist and its
// `LevelUI` must be set and active in the hierarchy. This is tested only when a routine is about
// to start, so a loop already running goes on after the UI is hidden.
bool DoAfter::mayRun() const {
    if (drugiUslov) return true;
    const LevelController* host = LevelController::instance.get().get();
    return host != nullptr && host->LevelUI && host->LevelUI->activeInHierarchy();
}

// Rooms that use `useOnEnable` are timed to the double firing at first, so the enabling and the start both count.
void DoAfter::whenEnabled() {
    if (useOnEnable && mayRun()) start(fire());
}

void DoAfter::whenStarted() {
    // Does not ask for `useOnEnable`, so the start counts with or without it. With both
    // `useOnEnable` and `looping`, two loops run side by side.
    if (mayRun()) start(fire());
}

Routine DoAfter::fire() {
    // The body comes before the test, so the event fires once even without `looping`. With
    // `secounds` at 3 it fires at 3 s, and when looping again at 6 s, 9 s and so on.
    do {
        co_await seconds(secounds);
        Event_.fire();
    } while (looping);
}

// The text must stay equal to the operation name registered in `describe`.
void DoAfter::ActivateAfter(float s) { invoke("Activation", s); }

void DoAfter::Activation() { object().setActive(true); }

// ---- EffectActivator

void EffectActivator::describe(Schema<EffectActivator>& schema) {
    schema.field("effects", &EffectActivator::effects).field("turnOnDeley", &EffectActivator::turnOnDeley);
    schema.operation("StartEffects", &EffectActivator::StartEffects).operation("SetOnce", &EffectActivator::SetOnce);
}

void EffectActivator::checkRoom(RoomCheck& check) const {
    // Extra waits are allowed and ignored; three effects with two waits fail the check.
    if (turnOnDeley.size() < effects.size()) {
        check.fail(*this, std::to_string(effects.size()) + " effects need as many waits in turnOnDeley; it has " +
                              std::to_string(turnOnDeley.size()));
    }
}

void EffectActivator::StartEffects() {
    if (once) return;
    // Set before the chain starts, so a second request is ignored both during the chain and after
    // it. `SetOnce(false)` allows another run, and `SetOnce(true)` blocks the first; neither stops
    // a running chain.
    once = true;
    start(chain());
}

void EffectActivator::SetOnce(bool b) { once = b; }

Routine EffectActivator::chain() {
    // The waits add up because each effect starts its own after the previous one came on. Waits of
    // 1 and 0.5 bring the effects on at 1 s and 1.5 s, and all go off at 2.5 s.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // Tested before the index is used, so a list that is too short throws instead of being
        // read past its end.
        if (i >= turnOnDeley.size()) throwMissing("a wait in turnOnDeley for every effect");
        // Each effect is switched off only when its turn comes, so one that content left active
        // stays visible until then.
        effects[i]->setActive(false);
        co_await seconds(turnOnDeley[i]);
        effects[i]->setActive(true);
    }
    co_await seconds(kEffectsEnd);
    for (const Ref<Object>& effect : effects) effect->setActive(false);
}

// ---- PlayEvery

void PlayEvery::describe(Schema<PlayEvery>& schema) {
    schema.field("startSpeed", &PlayEvery::startSpeed)
        .field("every", &PlayEvery::every)
        .field("Object", &PlayEvery::Object_);
    schema.operation("ActivateObj", &PlayEvery::ActivateObj);
}

void PlayEvery::whenStarted() { invoke("ActivateObj", startSpeed); }

// Schedules its own next run, so an opened door ends the repetition simply by returning first.
// With `startSpeed` 2 and `every` 5 the object is activated at 2 s, 7 s and 12 s.
void PlayEvery::ActivateObj() {
    if (Level::doorOpened) return;
    Object_->setActive(true);
    invoke("ActivateObj", every);
}

// ---- ChildColliderController, TriggerUpdate, Empty

void ChildColliderController::describe(Schema<ChildColliderController>& schema) {
    schema.operation("EnableChilds", &ChildColliderController::EnableChilds)
        .operation("DisableChilds", &ChildColliderController::DisableChilds);
}

void ChildColliderController::EnableChilds() { actions::switchChildColliders(object(), true); }

void ChildColliderController::DisableChilds() { actions::switchChildColliders(object(), false); }

void TriggerUpdate::describe(Schema<TriggerUpdate>& /*schema*/) {}

void TriggerUpdate::everyFrame() {
    BoxCollider& collider = need<BoxCollider>(object());
    // Runs each frame, so a collider that something else disables comes back at the next update.
    // The test avoids setting a collider that is already on.
    if (!collider.enabled()) collider.setEnabled(true);
}

void Empty::describe(Schema<Empty>& schema) {
    schema.operation("Active", &Empty::Active).operation("Disable", &Empty::Disable);
}

void Empty::Active() { object().setActive(true); }

void Empty::Disable() { object().setActive(false); }

// ---- ChangeMaterial

void ChangeMaterial::describe(Schema<ChangeMaterial>& schema) {
    schema.field("mat", &ChangeMaterial::mat).field("sr", &ChangeMaterial::sr);
    schema.operation("Change", &ChangeMaterial::Change).operation("test", &ChangeMaterial::test);
}

// "test" must match the name registered above. `mat` and `sr` are read when it runs, not when the
// change is asked for.
void ChangeMaterial::Change(float s) { invoke("test", s); }

void ChangeMaterial::test() { sr->useMaterial(mat); }

}  // namespace lk
