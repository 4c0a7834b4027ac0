/*
 * Sets animator bools by name and switches the box colliders under the object's first child to
 * match. The immediate forms set the bool first and then the colliders; the delayed forms switch
 * the colliders at once and leave the bool to a routine from `setBoolLater`. The remaining
 * operations hand their waits to the shared action steps.
 */
#include "kit/actions/animation_bools.hpp"

#include <utility>

#include "engine/animation/animator.hpp"
#include "engine/animation/content_checks.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "kit/actions/action_steps.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk {

LK_COMPONENT(SetAnimationBool);
LK_COMPONENT(AnimatorDisable);

namespace {

using actions::need;

}  // namespace

void SetAnimationBool::describe(Schema<SetAnimationBool>& schema) {
    using Self = SetAnimationBool;
    // One check serves the five operations that take a bool name, so names bound in content are
    // compared with the animator's bools.
    const auto checkedBool = namesInAnimator(AnimatorName::Bool);
    schema.field("delay", &Self::delay);
    schema.operation("setBoolTrue", &Self::setBoolTrue)
        .checked(checkedBool)
        .operation("setBoolFalse", &Self::setBoolFalse)
        .checked(checkedBool)
        .operation("setBoolFalseMiniGame", &Self::setBoolFalseMiniGame)
        .checked(checkedBool)
        .operation("setBoolTrueDelay", &Self::setBoolTrueDelay)
        .checked(checkedBool)
        .operation("setBoolFalseDelay", &Self::setBoolFalseDelay)
        .checked(checkedBool)
        .operation("EnableChilds", &Self::EnableChilds)
        .operation("DisableChilds", &Self::DisableChilds)
        .operation("DisableAnimatorAfter", &Self::DisableAnimatorAfter)
        .operation("DeactivateAfterDelay", &Self::DeactivateAfterDelay)
        .operation("DeacitaveSpriteComponentAfter", &Self::DeacitaveSpriteComponentAfter);
}

void SetAnimationBool::checkRoom(RoomCheck& check) const {
    if (object().get<Animator>() == nullptr) check.fail(*this, "its object needs the Animator whose bools it sets");
}

void SetAnimationBool::setBoolTrue(std::string boolName) {
    // `need` throws when the Animator is missing, so the colliders then stay as they were.
    need<Animator>(object()).setBool(boolName, true);
    EnableChilds();
}

void SetAnimationBool::setBoolFalse(std::string boolName) {
    need<Animator>(object()).setBool(boolName, false);
    DisableChilds();
}

void SetAnimationBool::setBoolFalseMiniGame(std::string boolName) {
    // With an item in hand neither the bool nor the colliders change.
    if (AssetBar::selected.get()) return;
    setBoolFalse(std::move(boolName));
}

void SetAnimationBool::setBoolLater(std::string boolName, bool value) {
    // The wait is fixed here, but the animator is looked up when it ends. Calls do not cancel each
    // other: with a delay of 2, a true form at 0 s and a false form at 1 s set the bool at 2 s and
    // clear it at 3 s.
    start(actions::afterDelay(
        delay, [this, name = std::move(boolName), value] { need<Animator>(object()).setBool(name, value); }));
}

void SetAnimationBool::setBoolTrueDelay(std::string boolName) {
    EnableChilds();
    setBoolLater(std::move(boolName), true);
}

void SetAnimationBool::setBoolFalseDelay(std::string boolName) {
    DisableChilds();
    setBoolLater(std::move(boolName), false);
}

void SetAnimationBool::EnableChilds() { actions::switchChildColliders(object(), true); }

void SetAnimationBool::DisableChilds() { actions::switchChildColliders(object(), false); }

// Waits the `s` it is given and ignores `delay`.
void SetAnimationBool::DisableAnimatorAfter(float s) { actions::disableAnimatorAfter(*this, object(), s); }

void SetAnimationBool::DeactivateAfterDelay(Ref<Object> o) { actions::setActiveAfter(*this, o, false, delay); }

void SetAnimationBool::DeacitaveSpriteComponentAfter(Ref<Object> o) {
    // Only the Sprite component goes off; the object stays active and its other components keep
    // working.
    start(actions::afterDelay(delay, [o] { need<Sprite>(*o).setEnabled(false); }));
}

void AnimatorDisable::describe(Schema<AnimatorDisable>& schema) {
    schema.field("b", &AnimatorDisable::b).field("delay", &AnimatorDisable::delay);
    schema.operation("EnableAnimatorDelay", &AnimatorDisable::EnableAnimatorDelay);
}

// Rooms bind it to stop an animation once it has played, so it keeps disabling.
void AnimatorDisable::EnableAnimatorDelay() { actions::disableAnimatorAfter(*this, object(), delay); }

}  // namespace lk
