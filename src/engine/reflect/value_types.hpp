/*
 * Lets code that holds only a void pointer read, print, clone and exchange enumerations,
 * references, lists and records. The entry point is valueTypeOf, which picks the class for a type
 * at compile time and returns one shared instance of it. Lists ask it again for their items and
 * records for their fields, so nested types work by recursion. The pointer passed in is cast
 * without a check, so it must point to the very type that the instance was chosen for. Wrong
 * content is reported through the load context, while fromText and assign return false.
 */
#pragma once

// The value types that are made from templates: enumerations, references, lists and records. Included by schema.hpp.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/reflect/schema.hpp"

namespace lk {

/// Splits a list written in one attribute: by ";" when the text has one, otherwise by blanks.
std::vector<std::string> splitListText(std::string_view text);
/// Reads "none", "" or a path; returns false for none.
bool isNonePath(std::string_view text);
/// Finds the first component on `object` that `matches` accepts; fails through the context, listing what is there.
/// The first component of `object` that fits a field, or the one of type `typeName` when the path named it
/// ("/camera#Level"). A failure of the load when there is none.
Component* findComponentFor(Object& object, bool (*matches)(const Component&), std::string wanted, LoadContext& context,
                            int line, std::string_view typeName = {});
/// A reference's path and the component type it names after "#", if any.
std::pair<std::string_view, std::string_view> splitComponentPath(std::string_view text);
/// The path of a handle's target for text, or "none".
std::string pathOf(Handle handle);
/// Looks up a handle's target by path from the scene roots, for fields written as text at run time.
Handle handleAtPath(std::string_view path, bool wantComponent, bool (*matches)(const Component&));
/// A readable name for a type, without namespaces.
std::string readableTypeName(const std::type_info& type);

// A value's number is its index in the names, so the names must follow values that count up from 0
// without gaps. For the names "Off" and "On", the text "On" matches at index 1 and stores 1, and a
// stored 1 is written as "On" again.
template <typename E>
class EnumValueType final : public ValueType {
public:
    std::string name() const override { return readableTypeName(typeid(E)); }
    void read(void* field, const ContentValue& value, LoadContext& context) const override {
        const std::string* text = value.asText();
        if (text == nullptr || !fromText(field, *text)) {
            std::vector<std::string> names(EnumNames<E>::names.begin(), EnumNames<E>::names.end());
            context.fail(value.line,
                         "\"" + (text ? *text : std::string()) + "\" is not a " + name() +
                             (names.empty() ? std::string(" number") : "; " + nearestName(text ? *text : "", names)));
        }
    }
    std::string toText(const void* field) const override {
        const auto v = static_cast<std::size_t>(*static_cast<const E*>(field));
        if (v < EnumNames<E>::names.size()) return std::string(EnumNames<E>::names[v]);
        return std::to_string(v);
    }
    bool fromText(void* field, std::string_view text) const override {
        for (std::size_t i = 0; i < EnumNames<E>::names.size(); ++i) {
            if (EnumNames<E>::names[i] == text) {
                *static_cast<E*>(field) = static_cast<E>(i);
                return true;
            }
        }
        // Numbers are tried after the names, so a name that looks like a number wins. The field is
        // written only once the text has parsed.
        int number = 0;
        if (!parseInt(text, number)) return false;
        *static_cast<E*>(field) = static_cast<E>(number);
        return true;
    }
    void copy(void* target, const void* source, const CloneMap&) const override {
        *static_cast<E*>(target) = *static_cast<const E*>(source);
    }
    Value toValue(const void* field) const override { return static_cast<int>(*static_cast<const E*>(field)); }
    bool assign(void* field, const Value& value) const override {
        if (value.kind() != ValueKind::Int) return false;
        *static_cast<E*>(field) = static_cast<E>(value.asInt());
        return true;
    }

private:
    static bool parseInt(std::string_view text, int& out);
};

bool parseIntText(std::string_view text, int& out);
// Defined outside the class because the arguments of parseIntText do not depend on E: the compiler
// looks the name up here, not at instantiation, so its declaration must come first.
template <typename E>
bool EnumValueType<E>::parseInt(std::string_view text, int& out) {
    return parseIntText(text, out);
}

// Serves references to objects and to components, with T choosing the branch at compile time. Both
// read and fromText clear the field for a none path and otherwise look up the target, with matches
// as the test of whether a component fits.
template <typename T>
class RefValueType final : public ValueType {
public:
    static bool matches(const Component& c) {
        if constexpr (std::is_same_v<T, Object>) {
            (void)c;
            return false;
        } else if constexpr (std::is_same_v<T, Component>) {
            (void)c;
            return true;  // any component fits a field that takes any component
        } else {
            return dynamic_cast<const T*>(&c) != nullptr;
        }
    }
    std::string name() const override { return readableTypeName(typeid(T)); }
    void read(void* field, const ContentValue& value, LoadContext& context) const override {
        const std::string* text = value.asText();
        if (text == nullptr) context.fail(value.line, "a reference is written as a path");
        auto& ref = *static_cast<Ref<T>*>(field);
        if (isNonePath(*text)) {
            ref = nullptr;
            return;
        }
        const auto [path, typeName] = splitComponentPath(*text);
        Object& object = context.resolveObject(path, value.line);
        if constexpr (std::is_same_v<T, Object>) {
            if (!typeName.empty()) context.fail(value.line, "a reference to an object names no component");
            ref = Ref<Object>(object);
        } else {
            // The cast down to T is unchecked and relies on the lookup returning only a component
            // that matches accepts.
            ref = Ref<T>(static_cast<T*>(findComponentFor(object, &matches, name(), context, value.line, typeName)));
        }
    }
    std::string toText(const void* field) const override { return pathOf(static_cast<const Ref<T>*>(field)->handle()); }
    bool fromText(void* field, std::string_view text) const override {
        auto& ref = *static_cast<Ref<T>*>(field);
        if (isNonePath(text)) {
            ref = nullptr;
            return true;
        }
        // For an object reference the second argument is false, which asks for no component. A
        // handle of index 0 means that nothing was found, and the field then keeps its old target.
        const Handle handle = handleAtPath(text, !std::is_same_v<T, Object>, &matches);
        if (handle.index == 0) return false;
        ref = Ref<T>::fromHandle(handle);
        return true;
    }
    void copy(void* target, const void* source, const CloneMap& map) const override {
        *static_cast<Ref<T>*>(target) = Ref<T>::fromHandle(map.remap(static_cast<const Ref<T>*>(source)->handle()));
    }
    // The visitor also gets the handle of an empty reference, so it must cope with one.
    void visitRefs(const void* field, const std::function<void(Handle)>& visit) const override {
        visit(static_cast<const Ref<T>*>(field)->handle());
    }
    Value toValue(const void* field) const override {
        const auto& ref = *static_cast<const Ref<T>*>(field);
        if constexpr (std::is_same_v<T, Object>) {
            return ref;
        } else {
            // Value has one kind for all components, so the type T is given up here, and assign
            // has to convert back to it.
            return Ref<Component>(ref.get());
        }
    }
    bool assign(void* field, const Value& value) const override {
        auto& ref = *static_cast<Ref<T>*>(field);
        if constexpr (std::is_same_v<T, Object>) {
            if (value.kind() != ValueKind::Object && !value.isNone()) return false;
            ref = value.isNone() ? Ref<Object>() : value.asObject();
        } else {
            if (value.kind() != ValueKind::Component && !value.isNone()) return false;
            ref = value.isNone() ? Ref<T>() : value.asComponent().template as<T>();
        }
        return true;
    }
};

// Items are default constructed and then filled in place by their own value type, so X needs a
// default constructor. A list cannot travel as a Value, since toValue and assign keep the defaults
// of ValueType.
template <typename X>
class ListValueType final : public ValueType {
public:
    std::string name() const override { return "list of " + valueTypeOf<X>().name(); }
    void read(void* field, const ContentValue& value, LoadContext& context) const override {
        auto& list = *static_cast<std::vector<X>*>(field);
        const ValueType& item = valueTypeOf<X>();
        list.clear();
        if (value.text != nullptr) {
            for (const std::string& part : splitListText(*value.text)) {
                list.emplace_back();
                item.read(&list.back(), ContentValue{&part, nullptr, value.line}, context);
            }
            return;
        }
        for (const ContentNode& child : value.element->children) {
            if (child.tag != "item") context.fail(child.line, "a list holds <item> elements, not <" + child.tag + ">");
            list.emplace_back();
            item.read(&list.back(), ContentValue{nullptr, &child, child.line}, context);
        }
    }
    std::string toText(const void* field) const override {
        const auto& list = *static_cast<const std::vector<X>*>(field);
        std::string text;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) text += ";";
            text += valueTypeOf<X>().toText(&list[i]);
        }
        return text;
    }
    bool fromText(void* field, std::string_view text) const override {
        // Filled aside and moved in at the end: a text that fails at its third item leaves the
        // field as it was, unlike read, which clears the list first.
        std::vector<X> list;
        for (const std::string& part : splitListText(text)) {
            list.emplace_back();
            if (!valueTypeOf<X>().fromText(&list.back(), part)) return false;
        }
        *static_cast<std::vector<X>*>(field) = std::move(list);
        return true;
    }
    void copy(void* target, const void* source, const CloneMap& map) const override {
        const auto& from = *static_cast<const std::vector<X>*>(source);
        auto& to = *static_cast<std::vector<X>*>(target);
        // Items are copied one by one so that references inside them go through the map; assigning
        // the whole vector would skip that. Resizing first drops extra items: 3 copied over 5
        // leave 3.
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) valueTypeOf<X>().copy(&to[i], &from[i], map);
    }
    void visitRefs(const void* field, const std::function<void(Handle)>& visit) const override {
        for (const X& x : *static_cast<const std::vector<X>*>(field)) valueTypeOf<X>().visitRefs(&x, visit);
    }
};

/// Reads a record's attributes and field elements; shared by every record type.
void readRecord(const Described& info, void* record, const ContentValue& value, LoadContext& context);
void copyRecord(const Described& info, void* target, const void* source, const CloneMap& map);
std::string recordToText(const Described& info, const void* record);
void visitRecordRefs(const Described& info, const void* record, const std::function<void(Handle)>& visit);

// Joins two roles: a value type for the field that holds the record, and a description of the
// record's own fields. The shared functions above get that description as *this and the record as
// an untyped pointer, so they need not know S.
template <typename S>
class RecordValueType final : public ValueType, public Described {
public:
    // Only the name is set here, and the fields wait for describeOnce. A record that holds a list
    // of its own kind can therefore ask for this instance while it is described, without entering
    // its construction again.
    RecordValueType() : Described(readableTypeName(typeid(S))) {}
    std::string name() const override { return Described::name(); }
    void read(void* field, const ContentValue& value, LoadContext& context) const override {
        readRecord(*this, field, value, context);
    }
    std::string toText(const void* field) const override { return recordToText(*this, field); }
    // A record cannot be set from text, so a list of records refuses at its first item too.
    bool fromText(void*, std::string_view) const override { return false; }
    void copy(void* target, const void* source, const CloneMap& map) const override {
        copyRecord(*this, target, source, map);
    }
    void visitRefs(const void* field, const std::function<void(Handle)>& visit) const override {
        visitRecordRefs(*this, field, visit);
    }

private:
    void describeOnce() const override {
        Record<S> record(*this);
        S::describe(record);
    }
};

// Target and Item exist only in the matching specialisations, so valueTypeOf names them just in
// branches that have already tested for a match.
template <typename T>
struct IsRefType : std::false_type {};
template <typename T>
struct IsRefType<Ref<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsListType : std::false_type {};
template <typename X>
struct IsListType<std::vector<X>> : std::true_type {
    using Item = X;
};

template <typename T>
const ValueType& valueTypeOf() {
    if constexpr (std::is_enum_v<T>) {
        // A local static is built on the first call and then stays, so the address of the returned
        // type can be kept, as FieldInfo does.
        static const EnumValueType<T> type;
        return type;
    } else if constexpr (IsRefType<T>::value) {
        static const RefValueType<typename IsRefType<T>::Target> type;
        return type;
    } else if constexpr (IsListType<T>::value && !std::is_same_v<T, std::vector<bool>>) {
        static const ListValueType<typename IsListType<T>::Item> type;
        return type;
    } else if constexpr (IsRecord<T>) {
        static const RecordValueType<T> type;
        return type;
    } else {
        // The overload is found at instantiation through the namespace of TypeTag, so one declared
        // after this template counts too, such as the one for a vector of bool below.
        return describeValueType(TypeTag<T>{});
    }
}

/// Lists of flags are stored as bytes, since a list of bool has no addressable items.
const ValueType& describeValueType(TypeTag<std::vector<bool>>);

}  // namespace lk
