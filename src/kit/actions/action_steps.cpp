#include "kit/actions/action_steps.hpp"

#include "engine/physics/collider.hpp"

namespace lk::actions {

void switchChildColliders(Object& owner, bool on) {
    if (owner.childCount() == 0) return;
    setEnabledBelow<BoxCollider>(owner.child(0), on);
}

void setActiveIfAlive(const Ref<Object>& target, bool active) {
    if (Object* o = target.get()) o->setActive(active);
}

Routine afterDelay(float delay, std::function<void()> act) {
    co_await seconds(delay);
    act();
}

}  // namespace lk::actions
