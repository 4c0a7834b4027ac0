/*
 * Carries out the small steps shared by the kit's action components; the timed ones start
 * `afterDelay` on the owner and differ only in the action they pass.
 */
#include "kit/actions/action_steps.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"

namespace lk::actions {

void switchChildColliders(Object& owner, bool on) {
    if (owner.childCount() == 0) return;
    setEnabledBelow<BoxCollider>(owner.child(0), on);
}

void setActiveIfAlive(const Ref<Object>& target, bool active) {
    if (Object* o = target.get()) o->setActive(active);
}

void setActiveAfter(Component& owner, Ref<Object> target, bool active, float wait) {
    // The lambda keeps its own copies, because this function returns before the wait is over.
    owner.start(afterDelay(wait, [target, active] { setActiveIfAlive(target, active); }));
}

void disableAnimatorAfter(Component& owner, Ref<Object> animated, float wait) {
    owner.start(afterDelay(wait, [animated] { need<Animator>(*animated).setEnabled(false); }));
}

Routine afterDelay(float delay, std::function<void()> act) {
    co_await seconds(delay);
    act();
}

}  // namespace lk::actions
