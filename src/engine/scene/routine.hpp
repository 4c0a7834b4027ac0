#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace lk {

/// Identifies a started routine, so that it can be stopped. Zero is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// What a suspended routine waits for.
struct Wait {
    enum class Kind {
        ScaledSeconds,  ///< Game time; stands still at time scale 0. A wait of 0 resumes next tick.
        RealSeconds,    ///< Unscaled time.
        PhysicsStep,    ///< Right after the next physics step.
        EndOfFrame,     ///< After drawing.
        Until,          ///< Polled every tick until the condition holds.
    };
    Kind kind = Kind::ScaledSeconds;
    float seconds = 0;
    std::function<bool()> condition;
};

/// A timed routine written as a C++ coroutine. It runs at once up to its first wait when started, belongs to the
/// component that started it, and dies when that component's object is deactivated or destroyed.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::uint64_t id = 0;  ///< Set when the scheduler takes the routine.
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Coroutine = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Coroutine handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Coroutine release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    /// Awaiting a routine runs it beside the caller, which resumes when it ends.
    auto operator co_await() && noexcept;

private:
    Coroutine handle_;
};

/// Suspends the running routine `id` until `wait` is over. Part of the scheduler.
void suspendRoutine(std::uint64_t id, Wait wait);
/// Starts `child` on the owner of routine `parent`; returns true when the parent must wait for it.
bool startChildRoutine(std::uint64_t parent, Routine child);

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coroutine handle) { suspendRoutine(handle.promise().id, std::move(wait)); }
    void await_resume() const noexcept {}
};

inline auto Routine::operator co_await() && noexcept {
    struct ChildAwaiter {
        Routine child;
        bool await_ready() const noexcept { return !child.valid(); }
        bool await_suspend(Coroutine handle) { return startChildRoutine(handle.promise().id, std::move(child)); }
        void await_resume() const noexcept {}
    };
    return ChildAwaiter{std::move(*this)};
}

/// Waits `s` seconds of game time; stands still while the time scale is 0.
inline WaitAwaiter seconds(float s) { return {Wait{Wait::Kind::ScaledSeconds, s, {}}}; }
/// Waits `s` seconds of unscaled time.
inline WaitAwaiter realSeconds(float s) { return {Wait{Wait::Kind::RealSeconds, s, {}}}; }
/// Resumes in the next tick, also at time scale 0.
inline WaitAwaiter nextFrame() { return {Wait{Wait::Kind::ScaledSeconds, 0, {}}}; }
/// Resumes right after the next physics step.
inline WaitAwaiter physicsStep() { return {Wait{Wait::Kind::PhysicsStep, 0, {}}}; }
/// Resumes after the current frame has been drawn.
inline WaitAwaiter endOfFrame() { return {Wait{Wait::Kind::EndOfFrame, 0, {}}}; }
/// Resumes in the first tick in which `condition` holds, checked once per tick. Make a condition that captures
/// anything outside the co_await (`auto ready = until([this] {...}); co_await ready;`): GCC 12 destroys the
/// temporaries of a co_await expression twice, which frees the captures twice.
inline WaitAwaiter until(std::function<bool()> condition) { return {Wait{Wait::Kind::Until, 0, std::move(condition)}}; }

}  // namespace lk
