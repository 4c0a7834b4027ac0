#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/color.hpp"
#include "engine/reflect/content.hpp"
#include "engine/reflect/value.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class Component;
class Object;

/// What the engine knows of one type of field: how content writes it, how it reads as text, how a clone copies it.
class ValueType {
public:
    virtual ~ValueType() = default;
    /// A readable name for messages, such as "float" or "list of Sprite".
    virtual std::string name() const = 0;
    /// Sets the field from content; fails through `context` on a wrong value.
    virtual void read(void* field, const ContentValue& value, LoadContext& context) const = 0;
    virtual std::string toText(const void* field) const = 0;
    /// Sets the field from text as `toText` writes it; false when the text does not fit.
    virtual bool fromText(void* field, std::string_view text) const = 0;
    /// Copies for a clone: references into the cloned subtree follow the copy.
    virtual void copy(void* target, const void* source, const CloneMap& map) const = 0;
    /// Visits every reference that the field holds, for checks after loading.
    virtual void visitRefs(const void* /*field*/, const std::function<void(Handle)>& /*visit*/) const {}
    virtual Value toValue(const void* /*field*/) const { return {}; }
    virtual bool assign(void* /*field*/, const Value& /*value*/) const { return false; }
};

template <typename T>
struct TypeTag {};

/// The value types of the engine's own scalars. Other headers add overloads for their types.
const ValueType& describeValueType(TypeTag<bool>);
const ValueType& describeValueType(TypeTag<int>);
const ValueType& describeValueType(TypeTag<long long>);
const ValueType& describeValueType(TypeTag<float>);
const ValueType& describeValueType(TypeTag<double>);
const ValueType& describeValueType(TypeTag<std::string>);
const ValueType& describeValueType(TypeTag<glm::vec2>);
const ValueType& describeValueType(TypeTag<glm::vec3>);
const ValueType& describeValueType(TypeTag<glm::vec4>);
const ValueType& describeValueType(TypeTag<glm::quat>);
const ValueType& describeValueType(TypeTag<Color>);

/// Names of an enumeration's values, in order of their numbers. Specialise it to let content write names.
template <typename E>
struct EnumNames {
    static constexpr std::array<std::string_view, 0> names{};
};

/// A text that content gives a field or an operation's argument, checked once the whole document is read.
struct CheckedText {
    Object& on;         ///< The object acted on: a listener's target, or the object that holds the field.
    Component* holder;  ///< The component whose field it is; null for a listener's argument.
    std::string text;
    std::string file;  ///< Where the text is written.
    int line = 0;
    /// Throws `ContentError` at the text's file and line.
    [[noreturn]] void fail(const std::string& message) const;
};

/// Checks what a text names in another component, such as an animator's state; fails through `CheckedText::fail`.
/// It runs after every field of the document is read, so the other component is complete.
using ContentCheck = std::function<void(const CheckedText&)>;

/// One described field.
struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    std::function<void*(void*)> address;  ///< From the owner (a component or a record) to the field.
    ContentCheck check;                   ///< Checks the field's text as content writes it; may be empty.
};

/// One described operation. Operations may be overloaded: several share a name and differ in parameters.
struct OperationInfo {
    std::string name;
    std::vector<ValueKind> parameters;
    /// For each parameter that takes a component, whether a component fits it; null for other parameters.
    std::vector<bool (*)(const Component&)> componentParameters;
    bool returnsRoutine = false;
    std::function<Value(Component&, std::span<const Value>)> invoke;
    ContentCheck check;  ///< Checks a text argument that a content listener gives; may be empty.

    /// "SetStepDone(int)".
    std::string signature() const;
};

/// A type whose fields can be described: a component or a record inside one.
class Described {
public:
    virtual ~Described() = default;
    const std::vector<FieldInfo>& fields() const;
    const FieldInfo* field(std::string_view name) const;
    std::vector<std::string> fieldNames() const;
    const std::string& name() const { return name_; }

protected:
    explicit Described(std::string name) : name_(std::move(name)) {}
    virtual void describeOnce() const = 0;

    friend class SchemaBase;
    std::string name_;
    mutable bool described_ = false;
    mutable std::vector<FieldInfo> fields_;
    mutable std::vector<OperationInfo> operations_;
};

/// A registered component type.
class TypeInfo : public Described {
public:
    using Factory = std::unique_ptr<Component> (*)();
    using Describe = void (*)(const TypeInfo&);

    TypeInfo(std::string name, Factory factory, Describe describe, bool (*isInstance)(const Component&))
        : Described(std::move(name)), factory_(factory), describe_(describe), isInstance_(isInstance) {}

    std::unique_ptr<Component> create() const;
    /// The operations of that name, the type's own and those that every component has.
    std::vector<const OperationInfo*> operations(std::string_view name) const;
    std::vector<std::string> operationNames() const;
    /// Whether a component is of this type or derived from it.
    bool isInstance(const Component& component) const { return isInstance_(component); }

    static const TypeInfo* find(std::string_view name);
    static std::vector<std::string> allNames();
    /// The operations that every component has, such as "setEnabled".
    static const std::vector<OperationInfo>& commonOperations();

    /// Cleared the first time a component of this type runs the base hook, so later ones are not called each tick.
    mutable bool runsEveryFrame = true;
    mutable bool runsEveryPhysicsStep = true;

private:
    void describeOnce() const override;

    Factory factory_;
    Describe describe_;
    bool (*isInstance_)(const Component&);
};

/// Registers a component type under its class name; used once per class through `LK_COMPONENT`.
const TypeInfo& registerType(std::unique_ptr<TypeInfo> info);

template <typename T>
struct TypeSlot {
    static inline const TypeInfo* info = nullptr;
};

/// The registered type of T. Throws when T was never registered.
template <typename T>
const TypeInfo& typeInfo() {
    if (TypeSlot<T>::info == nullptr)
        throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
    return *TypeSlot<T>::info;
}

template <typename T>
const ValueType& valueTypeOf();

// ---- parameters and results of operations

template <typename A>
struct Parameter;
struct PlainParameter {
    static constexpr bool (*matches)(const Component&) = nullptr;
};
template <>
struct Parameter<bool> : PlainParameter {
    static constexpr ValueKind kind = ValueKind::Bool;
    static bool from(const Value& v) { return v.asBool(); }
};
template <>
struct Parameter<int> : PlainParameter {
    static constexpr ValueKind kind = ValueKind::Int;
    static int from(const Value& v) { return v.asInt(); }
};
template <>
struct Parameter<float> : PlainParameter {
    static constexpr ValueKind kind = ValueKind::Float;
    static float from(const Value& v) { return v.asFloat(); }
};
template <>
struct Parameter<std::string> : PlainParameter {
    static constexpr ValueKind kind = ValueKind::Text;
    static const std::string& from(const Value& v) { return v.asText(); }
};
template <>
struct Parameter<Ref<Object>> : PlainParameter {
    static constexpr ValueKind kind = ValueKind::Object;
    static Ref<Object> from(const Value& v) { return v.asObject(); }
};
template <typename T>
struct Parameter<Ref<T>> {
    static constexpr ValueKind kind = ValueKind::Component;
    static Ref<T> from(const Value& v) { return v.asComponent().template as<T>(); }
    static bool matches(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }
};

/// Starts a routine returned by an operation called from content or by name.
void startRoutineFromOperation(Component& owner, Routine routine, const std::string& name);

class SchemaBase {
protected:
    explicit SchemaBase(const Described& info) : info_(info) {}
    void addField(std::string name, const ValueType& type, std::function<void*(void*)> address) const;
    void addOperation(OperationInfo operation) const;
    /// Gives the field or operation described last a check of what content writes for it.
    void checkLast(ContentCheck check) const;

    const Described& info_;
    /// What was described last, for `checkLast`.
    enum class Last : std::uint8_t { None, Field, Operation };
    mutable Last last_ = Last::None;
};

/// Describes a component's fields and operations once; the loader, messages, delayed calls, animation and cloning
/// all work from it.
template <typename T>
class Schema : public SchemaBase {
public:
    explicit Schema(const Described& info) : SchemaBase(info) {}

    template <typename C, typename M>
    Schema& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        addField(std::move(name), valueTypeOf<M>(), [member](void* owner) -> void* {
            return &(static_cast<C*>(static_cast<T*>(static_cast<Component*>(owner)))->*member);
        });
        return *this;
    }

    template <typename C, typename R, typename... A>
    Schema& operation(std::string name, R (C::*method)(A...)) {
        addOperation(
            makeOperation<C, R, A...>(std::move(name), [method](C& c, auto&&... a) { return (c.*method)(a...); }));
        return *this;
    }
    template <typename C, typename R, typename... A>
    Schema& operation(std::string name, R (C::*method)(A...) const) {
        addOperation(
            makeOperation<C, R, A...>(std::move(name), [method](C& c, auto&&... a) { return (c.*method)(a...); }));
        return *this;
    }

    /// Checks the text that content writes for the field or operation described just before, once the document is
    /// read: `schema.operation("Play", &Door::Play).checked(namesInAnimator(AnimatorName::State))`.
    Schema& checked(ContentCheck check) {
        checkLast(std::move(check));
        return *this;
    }

    /// Adds the fields and operations that a base class describes.
    template <typename Base>
    Schema& inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        Schema<Base> base(info_);
        Base::describe(base);
        last_ = Last::None;  // What the base described last is not this schema's to check.
        return *this;
    }

private:
    template <typename C, typename R, typename... A, typename F>
    static OperationInfo makeOperation(std::string name, F call) {
        OperationInfo op;
        op.name = name;
        op.parameters = {Parameter<std::decay_t<A>>::kind...};
        op.componentParameters = {Parameter<std::decay_t<A>>::matches...};
        op.returnsRoutine = std::is_same_v<R, Routine>;
        op.invoke = [call, name](Component& component, std::span<const Value> args) -> Value {
            C& self = static_cast<C&>(static_cast<T&>(component));
            return invokeWith<R, A...>(self, call, args, name, std::index_sequence_for<A...>{});
        };
        return op;
    }

    template <typename R, typename... A, typename C, typename F, std::size_t... I>
    static Value invokeWith(C& self, F& call, std::span<const Value> args, const std::string& name,
                            std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            call(self, Parameter<std::decay_t<A>>::from(args[I])...);
            return {};
        } else if constexpr (std::is_same_v<R, Routine>) {
            startRoutineFromOperation(static_cast<Component&>(self),
                                      call(self, Parameter<std::decay_t<A>>::from(args[I])...), name);
            return {};
        } else if constexpr (std::is_constructible_v<Value, R>) {
            return Value(call(self, Parameter<std::decay_t<A>>::from(args[I])...));
        } else {
            call(self, Parameter<std::decay_t<A>>::from(args[I])...);
            return {};
        }
    }
};

/// Describes a plain structure that lives inside a component's field, such as one entry of a sound table.
template <typename S>
class Record : public SchemaBase {
public:
    explicit Record(const Described& info) : SchemaBase(info) {}

    template <typename M>
    Record& field(std::string name, M S::*member) {
        addField(std::move(name), valueTypeOf<M>(),
                 [member](void* owner) -> void* { return &(static_cast<S*>(owner)->*member); });
        return *this;
    }
};

template <typename T>
concept IsRecord = requires(Record<T>& r) {
    T::describe(r);
};

/// Registers component class T under its own name. Put it at namespace scope in T's source file, inside its namespace.
#define LK_COMPONENT(T)                                                                        \
    static const bool lkRegistered_##T =                                                       \
        (::lk::TypeSlot<T>::info = &::lk::registerType(std::make_unique<::lk::TypeInfo>(       \
             #T, []() -> std::unique_ptr<::lk::Component> { return std::make_unique<T>(); },   \
             [](const ::lk::TypeInfo& info) {                                                  \
                 ::lk::Schema<T> schema(info);                                                 \
                 T::describe(schema);                                                          \
             },                                                                                \
             [](const ::lk::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; })), \
         true)

}  // namespace lk

#include "engine/reflect/value_types.hpp"
