#pragma once

#include <type_traits>
#include <utility>

namespace lk {

/// Counts engines made in this process; a `ClassWide` value from an earlier engine reads as its initial value.
class EngineGeneration {
public:
    static unsigned current() { return value; }
    static void advance() { ++value; }

private:
    static inline unsigned value = 1;
};

/// A value shared by every instance of a class. It outlives rooms and scenes but is reset with each new engine, so
/// that a test can relaunch the game.
template <typename T>
class ClassWide {
public:
    ClassWide() = default;
    ClassWide(T initial) : value_(initial), initial_(std::move(initial)) {}  // NOLINT(google-explicit-constructor)

    T& get() {
        if (generation_ != EngineGeneration::current()) {
            value_ = initial_;
            generation_ = EngineGeneration::current();
        }
        return value_;
    }
    operator T&() { return get(); }  // NOLINT(google-explicit-constructor)
    T& operator*() { return get(); }
    /// Reaches through to the value's own arrow for references, or points at the value otherwise.
    decltype(auto) operator->() {
        if constexpr (std::is_pointer_v<T> || requires(T & t) { t.operator->(); }) {
            return (get());
        } else {
            return &get();
        }
    }
    template <typename U>
    ClassWide& operator=(U&& value) {
        get() = std::forward<U>(value);
        return *this;
    }
    ClassWide& operator++() {
        ++get();
        return *this;
    }
    ClassWide& operator--() {
        --get();
        return *this;
    }
    T operator++(int) { return get()++; }
    T operator--(int) { return get()--; }
    template <typename U>
    ClassWide& operator+=(const U& value) {
        get() += value;
        return *this;
    }
    template <typename U>
    ClassWide& operator-=(const U& value) {
        get() -= value;
        return *this;
    }

private:
    T value_{};
    T initial_{};
    unsigned generation_ = 0;
};

}  // namespace lk
