#pragma once

#include <functional>
#include <typeinfo>

#include "engine/scene/object.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class Animator;

/// The small steps that the kit's action components are made of. Each component states only which step it takes on
/// which object and after how long; the steps themselves live here once.
namespace actions {

/// The component of type T on `object`. A missing one is a content error: it throws `MissingReference`, which the
/// engine logs with the object's path.
template <typename T>
T& need(const Object& object) {
    T* found = object.get<T>();
    if (found == nullptr) throwMissing(typeid(T).name());
    return *found;
}

/// Enables or disables every T on `root` and on its active descendants. Components on inactive objects are skipped,
/// and an inactive root switches nothing.
template <typename T>
void setEnabledBelow(Object& root, bool enabled) {
    for (T* component : root.getAllInChildren<T>(false)) component->setEnabled(enabled);
}

/// Switches the box colliders in the active subtree of `owner`'s first child, which is how a close-up's content
/// takes or ignores taps; nothing when `owner` has no children.
void switchChildColliders(Object& owner, bool on);

/// Activates or deactivates `target` when it still exists; a target destroyed meanwhile is left alone.
void setActiveIfAlive(const Ref<Object>& target, bool active);

/// Activates or deactivates `target` after `wait` seconds, as a routine of `owner`; a target destroyed meanwhile is
/// left alone.
void setActiveAfter(Component& owner, Ref<Object> target, bool active, float wait);

/// Switches the animator of `animated` off after `wait` seconds, as a routine of `owner`.
void disableAnimatorAfter(Component& owner, Ref<Object> animated, float wait);

/// Waits `delay` seconds of game time, then acts once. What the action touches is captured when it is made, so the
/// caller decides what is read at the call and what at the end of the wait.
Routine afterDelay(float delay, std::function<void()> act);

}  // namespace actions
}  // namespace lk
