#pragma once

#include <cstdint>
#include <vector>

namespace lk {

class Component;
class Object;
class Scene;

/// The engine's side of activation, enabling and building. Everything here runs hooks inside the fault guard.
class Lifecycle {
public:
    /// Makes an object and its eligible descendants active in the hierarchy: created, then enabled, parents first.
    static void activate(Object& object);
    /// Marks an object and its subtree of active flags as active, listing them in document order.
    static void markActive(Object& object, std::vector<Object*>& marked);
    /// The reverse: disabled hooks, and routines of the subtree die.
    static void deactivate(Object& object);
    /// Brings the object's hierarchy flag in line with its own flag and its parent's.
    static void refreshActivation(Object& object);
    /// A component added to an active object: created and, if enabled, enabled.
    static void attach(Component& component);
    static void enable(Component& component);
    static void disable(Component& component);
    static void built(Component& component);
    /// Tells every component of a copy, in document order, that it is built; the copy stands in its scene by then.
    static void builtSubtree(Object& object);
    static void setScene(Object& object, Scene* scene);
    static std::uint64_t nextOrder();
};

}  // namespace lk
