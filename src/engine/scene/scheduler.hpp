#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class Component;
class Object;
class Time;

/// Runs routines and delayed calls. Both wait on one timeline: what falls due in a tick runs by due time, then by
/// the order in which it was scheduled, and nothing runs in the tick that scheduled it.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle start(Component& owner, Routine routine, std::string name = {});
    /// The routine started last, for a start that goes through an operation.
    RoutineHandle lastStarted() const { return RoutineHandle{lastStarted_}; }
    void stop(RoutineHandle routine);
    void stopNamed(const Component& owner, std::string_view name);
    /// Ends every routine of a component. A routine that is running now finishes its current step first.
    void stopAll(const Component& owner);
    bool isRunning(RoutineHandle routine) const;
    std::size_t routineCount() const { return routines_.size(); }

    void invoke(Component& owner, std::string_view operation, float delay, float period);
    void cancelInvoke(const Component& owner, std::string_view operation);
    void cancelInvokes(const Component& owner);
    bool isInvoking(const Component& owner, std::string_view operation) const;
    bool isInvoking(const Component& owner) const;
    /// Destroys an object or a component after a delay of game time.
    void destroyLater(Handle target, float delay);

    /// Runs what is due at this point of the tick.
    void runDue(std::uint64_t tick);
    void runAfterPhysicsStep();
    void runEndOfFrame();

    void suspend(std::uint64_t id, Wait wait);
    bool startChild(std::uint64_t parent, Routine child);

private:
    enum class Clock : std::uint8_t { Scaled, Real };
    struct Key {
        double due;
        std::uint64_t sequence;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : sequence < o.sequence; }
    };
    enum class ItemKind : std::uint8_t { Routine, Invoke, Destroy };
    struct Item {
        ItemKind kind;
        std::uint64_t id;  ///< Routine or invocation id, or unused for destroys.
        std::uint64_t tick;
        Handle target;  ///< For destroys.
    };
    struct RoutineState {
        Routine::Coroutine coroutine;
        Handle owner;
        Component* ownerPointer = nullptr;
        std::string name;
        bool running = false;
        bool stopped = false;
        std::uint64_t waitingParent = 0;  ///< A routine that awaits this one.
        std::uint64_t sequence = 0;       ///< Order of scheduling, for the polled and frame waits.
        std::uint64_t tick = 0;
        Wait wait;
        bool waitingOnChild = false;
    };
    struct Invocation {
        Handle owner;
        std::string operation;
        float period = -1.0F;  ///< Negative for a single call.
        bool cancelled = false;
    };

    void resume(std::uint64_t id);
    void finish(std::uint64_t id);
    void schedule(Clock clock, double due, Item item);
    void runInvocation(std::uint64_t id, std::uint64_t tick);
    double now(Clock clock) const;

    const Time& time_;
    std::unordered_map<std::uint64_t, RoutineState> routines_;
    std::unordered_map<std::uint64_t, Invocation> invocations_;
    std::map<Key, Item> scaled_;
    std::map<Key, Item> real_;
    std::vector<std::uint64_t> polled_;
    std::vector<std::uint64_t> afterPhysics_;
    std::vector<std::uint64_t> endOfFrame_;
    std::uint64_t nextId_ = 1;
    std::uint64_t lastStarted_ = 0;
    std::uint64_t sequence_ = 0;
    std::uint64_t tick_ = 0;
};

}  // namespace lk
