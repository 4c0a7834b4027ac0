#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/reflect/value.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class Object;
class Transform;
class TypeInfo;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
template <typename T>
class Schema;

/// A piece of behaviour on an object. Subclasses describe their fields and operations in a static `describe`, and
/// override the hooks they need; every hook runs inside the engine's fault guard.
class Component : public Handled {
public:
    ~Component() override;

    /// The object that carries the component.
    Object& object() const { return *owner_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    /// Enabling or disabling runs the enabled or disabled hook at once on an active object.
    void setEnabled(bool enabled);
    /// Enabled, and on an object that is active in a live scene.
    bool activeAndEnabled() const;

    /// Starts a routine; it runs at once up to its first wait.
    RoutineHandle start(Routine routine);
    /// Starts the routine operation of that name; only such routines can be stopped by name.
    RoutineHandle start(std::string_view routineName);
    void stop(RoutineHandle routine);
    void stop(std::string_view routineName);
    /// Stops every routine of this component.
    void stopAll();

    /// Calls the operation of that name after `delay` seconds of game time, even on an inactive object.
    void invoke(std::string_view operation, float delay);
    /// The same, then again every `period` seconds until cancelled.
    void invokeRepeating(std::string_view operation, float delay, float period);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;
    bool isInvoking() const;

    /// Calls the operation on this component now: a message to one component. Missing operations do nothing.
    Value call(std::string_view operation, const Value& argument = {});

    std::string describePath() const override;

    static void describe(Schema<Component>& schema);

protected:
    Component() = default;

    /// The component was made from content or copied, whether or not its object is active. A copy stands in its
    /// scene by then, so `object().isTemplate()` tells a prototype from a copy.
    virtual void whenBuilt() {}
    /// The object became active for the first time; runs even when the component is disabled.
    virtual void whenCreated() {}
    virtual void whenEnabled() {}
    /// Deferred to the next tick; runs once, before the first frame or physics step of the component.
    virtual void whenStarted() {}
    virtual void everyFrame();
    virtual void everyPhysicsStep();
    virtual void whenDisabled() {}
    virtual void whenDestroyed() {}
    /// The app went to the background (true) or came back (false).
    virtual void whenPaused(bool /*paused*/) {}
    virtual void whenFocused(bool /*focused*/) {}
    virtual void whenQuitting() {}

    /// Trigger contacts of a collider on this object, told at a physics step; stay repeats at every step.
    virtual void whenTriggerEntered(Collider& /*other*/) {}
    virtual void whenTriggerStaying(Collider& /*other*/) {}
    virtual void whenTriggerExited(Collider& /*other*/) {}
    virtual void whenTriggerEntered2D(Collider2D& /*other*/) {}
    virtual void whenTriggerStaying2D(Collider2D& /*other*/) {}
    virtual void whenTriggerExited2D(Collider2D& /*other*/) {}
    /// Solid contacts of a body on this object.
    virtual void whenCollisionEntered(const Collision& /*contact*/) {}
    virtual void whenCollisionExited(const Collision& /*contact*/) {}
    virtual void whenCollisionEntered2D(const Collision2D& /*contact*/) {}
    virtual void whenCollisionExited2D(const Collision2D& /*contact*/) {}

    /// The pointer on a collider of this object, through any enabled camera. Drag comes at every held tick, moving
    /// or not; up goes to the object that was pressed; exit also comes during a press begun elsewhere.
    virtual void whenPointerDown() {}
    virtual void whenPointerDrag() {}
    virtual void whenPointerUp() {}
    /// Released over the same object that was pressed.
    virtual void whenPointerClicked() {}
    virtual void whenPointerEntered() {}
    virtual void whenPointerOver() {}
    virtual void whenPointerExited() {}

private:
    friend class Object;
    friend class Lifecycle;
    friend class Engine;
    friend class Cloner;
    friend class Scheduler;
    friend class AppHooks;
    friend class Hooks;

    Object* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint64_t order_ = 0;  ///< Creation order, which is the order of every-frame calls.
    int routines_ = 0;         ///< Routines alive, so that deactivation skips components without any.
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool listed_ = false;  ///< In the engine's list of components to tick.
    bool destroying_ = false;
};

/// Lets the engine's systems (physics, interface) run a component's hooks, each inside the fault guard.
class Hooks {
public:
    static void triggerEntered(Component& c, Collider& other);
    static void triggerStaying(Component& c, Collider& other);
    static void triggerExited(Component& c, Collider& other);
    static void triggerEntered2D(Component& c, Collider2D& other);
    static void triggerStaying2D(Component& c, Collider2D& other);
    static void triggerExited2D(Component& c, Collider2D& other);
    static void collisionEntered(Component& c, const Collision& contact);
    static void collisionExited(Component& c, const Collision& contact);
    static void collisionEntered2D(Component& c, const Collision2D& contact);
    static void collisionExited2D(Component& c, const Collision2D& contact);
    static void pointerDown(Component& c);
    static void pointerDrag(Component& c);
    static void pointerUp(Component& c);
    static void pointerClicked(Component& c);
    static void pointerEntered(Component& c);
    static void pointerOver(Component& c);
    static void pointerExited(Component& c);
    /// Whether the component has started and is active and enabled, so that it may be told anything.
    static bool live(const Component& c) { return c.started_ && c.listed_; }
};

}  // namespace lk
