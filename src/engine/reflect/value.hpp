#pragma once

#include <string>
#include <variant>

#include "engine/scene/ref.hpp"

namespace lk {

class Object;
class Component;

/// The kinds of value that content can pass: listener arguments, messages and operation results.
enum class ValueKind { None, Bool, Int, Float, Text, Object, Component };

const char* kindName(ValueKind kind);

/// A value of one of the kinds above. Text keeps its blanks, since keys pass texts such as " 4".
class Value {
public:
    Value() = default;
    Value(bool v) : data_(v) {}                      // NOLINT(google-explicit-constructor)
    Value(int v) : data_(v) {}                       // NOLINT(google-explicit-constructor)
    Value(float v) : data_(v) {}                     // NOLINT(google-explicit-constructor)
    Value(std::string v) : data_(std::move(v)) {}    // NOLINT(google-explicit-constructor)
    Value(const char* v) : data_(std::string(v)) {}  // NOLINT(google-explicit-constructor)
    Value(Ref<Object> v) : data_(v) {}               // NOLINT(google-explicit-constructor)
    Value(Ref<Component> v) : data_(v) {}            // NOLINT(google-explicit-constructor)

    ValueKind kind() const { return static_cast<ValueKind>(data_.index()); }
    bool isNone() const { return kind() == ValueKind::None; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    const std::string& asText() const;
    Ref<Object> asObject() const;
    Ref<Component> asComponent() const;

    /// For logs and scripts: "true", "3", "0.5", the text itself, or an object's path.
    std::string toText() const;

private:
    std::variant<std::monostate, bool, int, float, std::string, Ref<Object>, Ref<Component>> data_;
};

}  // namespace lk
