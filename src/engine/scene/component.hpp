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

    /// The component was made from content or copied, whether or not its object is active.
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

private:
    friend class Object;
    friend class Lifecycle;
    friend class Engine;
    friend class Cloner;
    friend class Scheduler;
    friend class AppHooks;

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

/// Names a hook for fault messages.
const char* hookName(int hook);

}  // namespace lk
