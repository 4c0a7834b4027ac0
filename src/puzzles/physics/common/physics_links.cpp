/*
 * Answers small questions about time, the door and the object tree for the physics puzzles, and
 * sets a close-up's animator flag.
 */
#include "puzzles/physics/common/physics_links.hpp"

#include "engine/animation/animator.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "level/room/level.hpp"

namespace lk::physics_links {

bool timeRuns() { return Engine::current().time().timeScale() > 0.0F; }

bool doorOpened() { return Level::doorOpened.get(); }

Object* ancestor(Object& object, int count) {
    Object* at = &object;
    // A `count` of 0 gives the object itself; the climb ends early at the root.
    for (int i = 0; i < count && at != nullptr; ++i) at = at->parent();
    return at;
}

void setFront(Object* object, bool front) {
    if (object == nullptr) return;
    if (auto* animator = object->get<Animator>()) animator->setBool("Front", front);
}

}  // namespace lk::physics_links
