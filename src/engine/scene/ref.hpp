#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/base/errors.hpp"

namespace lk {

/// Identifies a live object or component. Index 0 is none; a generation tells a reused slot from its former owner.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool operator==(const Handle&) const = default;
};

class Handled;

/// The table that turns handles into live targets. Everything here runs on the main thread.
class Handles {
public:
    static Handle add(Handled* target);
    static void remove(Handle handle);
    /// The target, or null once it is destroyed.
    static Handled* resolve(Handle handle);
    /// One more than the highest index in use, for tables indexed by handle.
    static std::uint32_t capacity();
};

/// Base of everything a `Ref` can point at: objects and components.
class Handled {
public:
    Handled() : handle_(Handles::add(this)) {}
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;
    virtual ~Handled() { Handles::remove(handle_); }

    Handle handle() const { return handle_; }

    /// Path of the object for messages, such as "/2(Clone)/door".
    virtual std::string describePath() const = 0;

private:
    Handle handle_;
};

[[noreturn]] void throwMissing(const char* what);

/// The only way to hold an object or component. It reads as none once its target is destroyed; using none throws
/// `MissingReference`, which the engine catches and logs around every callback.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): none converts like a null pointer.
    Ref(T* target) : handle_(target ? target->handle() : Handle{}) {}  // NOLINT(google-explicit-constructor)
    Ref(T& target) : handle_(target.handle()) {}                       // NOLINT(google-explicit-constructor)
    template <typename U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}  // NOLINT(google-explicit-constructor)

    /// The target, or null when none.
    T* get() const {
        Handled* target = Handles::resolve(handle_);
        if (target == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, Handled>) {
            return target;
        } else {
            return static_cast<T*>(target);
        }
    }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = get();
        if (target == nullptr) throwMissing(typeid(T).name());
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool none() const { return get() == nullptr; }

    /// The same target seen as a derived type, or none when it is not one.
    template <typename U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    Handle handle() const { return handle_; }
    static Ref fromHandle(Handle handle) {
        Ref ref;
        ref.handle_ = handle;
        return ref;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    Handle handle_;
};

}  // namespace lk
