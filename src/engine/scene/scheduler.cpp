/*
 * Runs coroutines, delayed operation calls and delayed destruction for components. Starting a
 * routine runs it up to its first wait; the awaiter then calls back into `suspend`, which files
 * the id in a timed queue or in the list for polling, physics or end of frame. `runDue`,
 * `runAfterPhysicsStep` and `runEndOfFrame` take ids out again and pass them to `resume`, and
 * `finish` is where an ended routine leaves the map and wakes a waiting parent. Queues hold ids
 * rather than pointers, so an entry whose routine is gone is simply ignored. `runDue` needs a
 * growing tick number, because work filed during one tick waits for a later one.
 */
#include "engine/scene/scheduler.hpp"

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"

namespace lk {

// The map owns the coroutine frames since `start` released them from their `Routine`. Frames are
// destroyed directly here, so no waiting parent is resumed.
Scheduler::~Scheduler() {
    for (auto& [id, state] : routines_) {
        if (state.coroutine) state.coroutine.destroy();
    }
}

RoutineHandle Scheduler::start(Component& owner, Routine routine, std::string name) {
    if (!routine.valid()) return {};
    // A routine cannot start on an inactive object: it would die at once.
    if (!owner.object().activeInHierarchy()) {
        logWarning("engine", "a routine cannot start on inactive {}", owner.describePath());
        return {};
    }
    const std::uint64_t id = nextId_++;
    lastStarted_ = id;
    RoutineState& state = routines_[id];
    state.coroutine = routine.release();
    // The awaiters read this id from the promise, so it must be set before the first resume.
    state.coroutine.promise().id = id;
    state.owner = owner.handle();
    state.ownerPointer = &owner;
    state.name = std::move(name);
    // Counted before `resume`, since a routine that never waits reaches `finish`, which counts
    // down, before this function returns. The returned handle then already names an ended routine.
    ++owner.routines_;
    resume(id);
    return RoutineHandle{id};
}

// Runs the routine to its next wait or its end. Stale ids, stopped routines and re-entrant calls
// on a running one fall out at the top.
void Scheduler::resume(std::uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    RoutineState& state = it->second;
    if (state.stopped || state.running) return;
    state.running = true;
    state.wait = Wait{};
    state.coroutine.resume();
    // The state may have moved: routines started from inside this one can grow the map.
    it = routines_.find(id);
    RoutineState& after = it->second;
    after.running = false;
    if (after.coroutine.promise().error) {
        try {
            std::rethrow_exception(after.coroutine.promise().error);
        } catch (const std::exception& e) {
            logFault("engine", "{} in a routine of {}", e.what(), pathOf(after.owner));
        } catch (...) {
            logFault("engine", "an unknown error in a routine of {}", pathOf(after.owner));
        }
        // An exception ends only this routine: it is logged, not passed on, and a parent awaiting
        // it resumes as after a normal end.
        after.stopped = true;
    }
    if (after.coroutine.done() || after.stopped) finish(id);
}

// Takes the state out of the map before destroying the frame, so destructors of the routine's
// locals that call the scheduler no longer find this id.
void Scheduler::finish(std::uint64_t id) {
    const auto it = routines_.find(id);
    if (it == routines_.end()) return;
    RoutineState state = std::move(it->second);
    routines_.erase(it);
    // The raw owner pointer is only followed while the handle still resolves; the owner may have
    // been destroyed first.
    if (Handles::resolve(state.owner) != nullptr) --state.ownerPointer->routines_;
    state.coroutine.destroy();
    if (state.waitingParent != 0) {
        const auto parent = routines_.find(state.waitingParent);
        if (parent != routines_.end() && parent->second.waitingOnChild) {
            parent->second.waitingOnChild = false;
            resume(state.waitingParent);
        }
    }
}

// A running routine, such as one that stops itself, is only marked, because its frame cannot be
// destroyed while it executes. `resume` finishes it once control comes back.
void Scheduler::stop(RoutineHandle routine) {
    const auto it = routines_.find(routine.id);
    if (it == routines_.end()) return;
    it->second.stopped = true;
    if (!it->second.running) finish(routine.id);
}

// Unnamed routines are never matched, not even by an empty name.
void Scheduler::stopNamed(const Component& owner, std::string_view name) {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, state] : routines_) {
        if (state.owner == owner.handle() && !state.name.empty() && state.name == name) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    for (const std::uint64_t id : ids) stop(RoutineHandle{id});
}

void Scheduler::stopAll(const Component& owner) {
    if (owner.routines_ == 0) return;
    // Ids are gathered first because `stop` erases from the map being walked. Ids grow with each
    // start, so sorting stops the oldest routine first.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, state] : routines_) {
        if (state.owner == owner.handle()) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    for (const std::uint64_t id : ids) stop(RoutineHandle{id});
}

bool Scheduler::isRunning(RoutineHandle routine) const {
    const auto it = routines_.find(routine.id);
    return it != routines_.end() && !it->second.stopped;
}

double Scheduler::now(Clock clock) const {
    return clock == Clock::Scaled ? time_.timeExact() : time_.unscaledTimeExact();
}

// The sequence number keeps keys unique and breaks ties: two items due at 2.5 with sequences 7 and
// 8 both stay in the map, and 7 runs first. Both clocks share the counter.
void Scheduler::schedule(Clock clock, double due, Item item) {
    (clock == Clock::Scaled ? scaled_ : real_).emplace(Key{due, ++sequence_}, item);
}

void Scheduler::suspend(std::uint64_t id, Wait wait) {
    const auto it = routines_.find(id);
    if (it == routines_.end()) return;
    RoutineState& state = it->second;
    state.sequence = ++sequence_;
    state.tick = tick_;
    switch (wait.kind) {
        case Wait::Kind::ScaledSeconds:
            // A negative wait counts as 0. Even then the item is stamped with the current tick, so
            // `runDue` leaves it for a later one.
            schedule(Clock::Scaled, now(Clock::Scaled) + std::max(0.0F, wait.seconds),
                     Item{ItemKind::Routine, id, tick_, {}});
            break;
        case Wait::Kind::RealSeconds:
            schedule(Clock::Real, now(Clock::Real) + std::max(0.0F, wait.seconds),
                     Item{ItemKind::Routine, id, tick_, {}});
            break;
        case Wait::Kind::PhysicsStep:
            afterPhysics_.push_back(id);
            break;
        case Wait::Kind::EndOfFrame:
            endOfFrame_.push_back(id);
            break;
        case Wait::Kind::Until:
            polled_.push_back(id);
            break;
    }
    // Moved last, since the cases above still read `wait.seconds`.
    state.wait = std::move(wait);
}

bool Scheduler::startChild(std::uint64_t parent, Routine child) {
    const auto it = routines_.find(parent);
    if (it == routines_.end()) return false;
    Component* owner = it->second.ownerPointer;
    const RoutineHandle handle = start(*owner, std::move(child));
    // A child that ended within `start`, or was refused by it, has no entry. False then lets the
    // parent continue without suspending.
    const auto childIt = routines_.find(handle.id);
    if (childIt == routines_.end()) return false;  // Already over: the parent goes straight on.
    // Linked only after `start` returns, so a child that ends at once does not try to resume a
    // parent still in the middle of its await.
    childIt->second.waitingParent = parent;
    routines_.find(parent)->second.waitingOnChild = true;
    return true;
}

// A negative period means a single call. A period of 0 or more repeats, with 0 giving one call per
// tick.
void Scheduler::invoke(Component& owner, std::string_view operation, float delay, float period) {
    const std::uint64_t id = nextId_++;
    invocations_[id] = Invocation{owner.handle(), std::string(operation), period, false};
    schedule(Clock::Scaled, now(Clock::Scaled) + std::max(0.0F, delay), Item{ItemKind::Invoke, id, tick_, {}});
}

// Only marks the calls; `runInvocation` erases each entry when its queued item comes due.
// `isInvoking` ignores marked ones meanwhile.
void Scheduler::cancelInvoke(const Component& owner, std::string_view operation) {
    for (auto& [id, call] : invocations_) {
        if (call.owner == owner.handle() && call.operation == operation) call.cancelled = true;
    }
}

void Scheduler::cancelInvokes(const Component& owner) {
    for (auto& [id, call] : invocations_) {
        if (call.owner == owner.handle()) call.cancelled = true;
    }
}

bool Scheduler::isInvoking(const Component& owner, std::string_view operation) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const auto& entry) {
        return !entry.second.cancelled && entry.second.owner == owner.handle() && entry.second.operation == operation;
    });
}

bool Scheduler::isInvoking(const Component& owner) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const auto& entry) {
        return !entry.second.cancelled && entry.second.owner == owner.handle();
    });
}

// The target is kept as a handle, so if it is destroyed earlier by other means, the item does
// nothing when due.
void Scheduler::destroyLater(Handle target, float delay) {
    schedule(Clock::Scaled, now(Clock::Scaled) + std::max(0.0F, delay), Item{ItemKind::Destroy, 0, tick_, target});
}

void Scheduler::runInvocation(std::uint64_t id, std::uint64_t tick) {
    const auto it = invocations_.find(id);
    if (it == invocations_.end()) return;
    if (it->second.cancelled) {
        invocations_.erase(it);
        return;
    }
    // Copied, because the entry may be erased below before the call is made.
    const Invocation call = it->second;
    auto* owner = static_cast<Component*>(Handles::resolve(call.owner));
    if (owner == nullptr) {
        invocations_.erase(id);
        return;
    }
    // The next call is queued before this one runs, so the operation can cancel its own
    // repetition. It is timed from now, not from the missed due time: with period 0.1, a call due
    // at 1.00 but run at 1.02 is next due at 1.12.
    if (call.period >= 0.0F) {
        schedule(Clock::Scaled, now(Clock::Scaled) + std::max(call.period, 0.0F), Item{ItemKind::Invoke, id, tick, {}});
    } else {
        invocations_.erase(id);
    }
    const auto overloads = owner->type().operations(call.operation);
    // Only an overload without parameters can be called, as there are no arguments to pass.
    const auto op =
        std::find_if(overloads.begin(), overloads.end(), [](const OperationInfo* o) { return o->parameters.empty(); });
    if (op == overloads.end()) {
        logWarning("engine", "{} has no operation {} to call later", owner->describePath(), call.operation);
        return;
    }
    Engine::guarded(owner, call.operation.c_str(), [&] { (*op)->invoke(*owner, {}); });
}

void Scheduler::runDue(std::uint64_t tick) {
    // Set first, so that whatever the callbacks below schedule carries this tick and is held back
    // until the next.
    tick_ = tick;
    // Conditions are polled first, in the order in which they began to wait.
    if (!polled_.empty()) {
        // Polling works on a swapped-out list: routines that are not ready, or that begin a new
        // `until` when resumed, go into the fresh `polled_` and are checked next tick.
        std::vector<std::uint64_t> waiting;
        waiting.swap(polled_);
        for (const std::uint64_t id : waiting) {
            const auto it = routines_.find(id);
            if (it == routines_.end() || it->second.stopped) continue;
            // Stays false if the condition throws, so the routine keeps waiting and is polled
            // again.
            bool ready = false;
            Engine::guarded(it->second.ownerPointer, "a routine's condition",
                            [&] { ready = it->second.wait.condition(); });
            if (ready && it->second.tick < tick) {
                resume(id);
            } else {
                polled_.push_back(id);
            }
        }
    }
    // Then timed items of both clocks, merged by due time and order of scheduling.
    while (true) {
        // Finds the earliest due item filed before this tick. Newer ones are stepped over rather
        // than ending the search, so they do not block older items behind them.
        auto pick = [tick](std::map<Key, Item>& queue, double nowValue) -> std::map<Key, Item>::iterator {
            for (auto it = queue.begin(); it != queue.end() && it->first.due <= nowValue; ++it) {
                if (it->second.tick < tick) return it;
            }
            return queue.end();
        };
        // Both queues are searched afresh on every pass, because the item just run may have added
        // entries.
        auto s = pick(scaled_, now(Clock::Scaled));
        auto r = pick(real_, now(Clock::Real));
        std::map<Key, Item>* queue = nullptr;
        std::map<Key, Item>::iterator chosen;
        if (s != scaled_.end() && (r == real_.end() || s->first < r->first)) {
            queue = &scaled_;
            chosen = s;
        } else if (r != real_.end()) {
            queue = &real_;
            chosen = r;
        } else {
            break;
        }
        // Copied and erased before it runs, so the callback is free to change the queue.
        const Item item = chosen->second;
        queue->erase(chosen);
        switch (item.kind) {
            case ItemKind::Routine:
                resume(item.id);
                break;
            case ItemKind::Invoke:
                runInvocation(item.id, tick);
                break;
            case ItemKind::Destroy: {
                Handled* target = Handles::resolve(item.target);
                if (auto* object = dynamic_cast<Object*>(target)) {
                    Engine::current().destroy(object);
                } else if (auto* component = dynamic_cast<Component*>(target)) {
                    Engine::current().destroy(component);
                }
                break;
            }
        }
    }
}

// Swapping the list out means a routine that waits for another physics step goes into the new
// list, and so advances once per call instead of looping here.
void Scheduler::runAfterPhysicsStep() {
    std::vector<std::uint64_t> waiting;
    waiting.swap(afterPhysics_);
    for (const std::uint64_t id : waiting) resume(id);
}

void Scheduler::runEndOfFrame() {
    std::vector<std::uint64_t> waiting;
    waiting.swap(endOfFrame_);
    for (const std::uint64_t id : waiting) resume(id);
}

// Links the awaiters, which know only a routine id, to the scheduler of the current engine.
void suspendRoutine(std::uint64_t id, Wait wait) { Engine::current().scheduler().suspend(id, std::move(wait)); }

bool startChildRoutine(std::uint64_t parent, Routine child) {
    return Engine::current().scheduler().startChild(parent, std::move(child));
}

}  // namespace lk
