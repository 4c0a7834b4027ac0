#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/value.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class TypeInfo;
struct OperationInfo;
class ValueType;
template <typename T>
struct TypeTag;

/// A listener written in content: an operation on a component of an object (or on the object itself), with at most
/// one constant argument.
struct Listener {
    Ref<Object> target;
    const TypeInfo* component = nullptr;       ///< Null for an operation of the object itself, such as "setActive".
    const OperationInfo* operation = nullptr;  ///< Null for an object operation.
    std::string operationName;
    Value argument;
    bool hasArgument = false;
    bool enabled = true;
    bool placeholder = false;  ///< A gap left by a listener written at a later index; does nothing.
};

/// A configurable event: ordered content listeners that can be switched by index, and listeners added by code,
/// which are never switched. Copies share their listeners, so that components can share or replace an event.
class Event {
public:
    /// Runs the enabled content listeners in order, then the added ones, from a snapshot taken now. Dead targets are
    /// skipped; a fault in one listener is logged and the others still run.
    void fire() const;

    /// Content listeners, placeholders included.
    std::size_t size() const;
    /// Switches content listener `index` on or off. An index without a listener is harmless.
    void setEnabled(std::size_t index, bool enabled);
    bool isEnabled(std::size_t index) const;
    void setAllEnabled(bool enabled);

    /// Adds a listener by code; returns its number for `remove`.
    int add(std::function<void()> listener);
    void remove(int number);
    void removeAllAdded();

    /// Appends (or, with `index`, places) a content listener. Used by the loader.
    void addContent(Listener listener, int index = -1);
    const std::vector<Listener>* contentListeners() const;

    /// A copy with its own listeners; references into a cloned subtree are remapped by the caller.
    Event deepCopy() const;
    bool sameAs(const Event& other) const { return data_ == other.data_; }

private:
    struct Data {
        std::vector<Listener> content;
        std::vector<std::pair<int, std::function<void()>>> added;
        int nextNumber = 1;
    };
    Data& data();

    std::shared_ptr<Data> data_;
};

/// Runs one content listener now, inside the fault guard. Used by events and by animation events.
void runListener(const Listener& listener);

/// Operations that every object has: "setActive"(bool) and "SetActive"(bool).
bool isObjectOperation(const std::string& name);

const ValueType& describeValueType(TypeTag<Event>);

}  // namespace lk
