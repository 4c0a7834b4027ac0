/*
 * Converts C++ fields to and from document text and Value through type-erased ValueType objects,
 * and keeps a table of component types by name. A load enters at readRecord(), which finds a
 * FieldInfo by name, gets the field's address inside the record and lets its ValueType parse the
 * text; copying, printing and reference visits walk the same field list. Descriptions are filled
 * lazily: the first call of fields() runs describeOnce(), so code that reads operations_ must call
 * fields() first. Bad content ends in ContentError with file and line, while misuse from C++
 * throws std::logic_error.
 */
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>

#include <cxxabi.h>

#include "engine/base/errors.hpp"
#include "engine/base/math.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"

namespace lk {

// ---- values

const char* kindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
            return "nothing";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::Text:
            return "text";
        case ValueKind::Object:
            return "object";
        case ValueKind::Component:
            return "component";
    }
    // Reached only when kind holds none of the listed enumerators. With no default case in the
    // switch, a compiler that warns about unhandled enumerators points here when ValueKind grows.
    return "?";
}

// The as...() readers never fail: a kind they cannot convert gives false, zero, empty text or an
// empty reference. Code that must tell a real zero from a mismatch has to test kind() first, as
// the assign() functions of the traits do.
bool Value::asBool() const {
    if (const bool* b = std::get_if<bool>(&data_)) return *b;
    if (const int* i = std::get_if<int>(&data_)) return *i != 0;
    return false;
}

int Value::asInt() const {
    if (const int* i = std::get_if<int>(&data_)) return *i;
    // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (const float* f = std::get_if<float>(&data_)) return static_cast<int>(*f);
    if (const bool* b = std::get_if<bool>(&data_)) return *b ? 1 : 0;
    return 0;
}

float Value::asFloat() const {
    if (const float* f = std::get_if<float>(&data_)) return *f;
    if (const int* i = std::get_if<int>(&data_)) return static_cast<float>(*i);
    return 0.0F;
}

const std::string& Value::asText() const {
    // The function returns a reference, so the fallback needs storage that outlives the call; a
    // local string would leave the caller with a dangling reference.
    static const std::string empty;
    if (const std::string* s = std::get_if<std::string>(&data_)) return *s;
    return empty;
}

Ref<Object> Value::asObject() const {
    if (const auto* o = std::get_if<Ref<Object>>(&data_)) return *o;
    // A component reference also serves as an object: it yields the object that carries the
    // component. If the reference no longer resolves, get() is null and the result is an empty
    // Ref.
    if (const auto* c = std::get_if<Ref<Component>>(&data_)) {
        if (Component* component = c->get()) return Ref<Object>(component->object());
    }
    return {};
}

Ref<Component> Value::asComponent() const {
    if (const auto* c = std::get_if<Ref<Component>>(&data_)) return *c;
    return {};
}

// std::to_chars without a precision writes the shortest text that reads back as the same float, so
// 0.1F becomes "0.1" and 3.0F becomes "3". It ignores the locale, and 32 bytes are enough for the
// longest float, so the error code is not examined.
std::string formatFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, result.ptr};
}

std::string Value::toText() const {
    switch (kind()) {
        case ValueKind::None:
            return "";
        case ValueKind::Bool:
            return asBool() ? "true" : "false";
        case ValueKind::Int:
            return std::to_string(asInt());
        case ValueKind::Float:
            return formatFloat(asFloat());
        case ValueKind::Text:
            return asText();
        case ValueKind::Object:
            // References print as paths, and pathOf() gives "none" when the handle resolves to
            // nothing, so an expired reference still has a text.
            return pathOf(asObject().handle());
        case ValueKind::Component:
            return pathOf(asComponent().handle());
    }
    return "";
}

// ---- content

const std::string* ContentNode::attribute(std::string_view name) const {
    // With duplicate names the first one wins. The pointer leads into this node and is valid only
    // while its attribute list stays unchanged.
    for (const Attribute& a : attributes) {
        if (a.name == name) return &a.value;
    }
    return nullptr;
}

void LoadContext::fail(int line, const std::string& message) { throw ContentError(currentFile(), line, message); }

// The order decides which spelling counts: attribute text first, then the element's "value"
// attribute, then its character data. So speed="3", <speed value="3"/> and <speed>3</speed> all
// give "3".
const std::string* ContentValue::asText() const {
    if (text != nullptr) return text;
    if (element == nullptr) return nullptr;
    if (const std::string* v = element->attribute("value")) return v;
    // Character data counts only for an element with no children and no attributes, so a
    // structured element is not taken for a scalar. An empty element such as <title/> gives a
    // pointer to an empty string, not null, which a text field accepts and a number field rejects.
    if (element->children.empty() && element->attributes.empty()) return &element->text;
    return nullptr;
}

namespace {

// Levenshtein distance, ignoring case, kept in one row instead of a full table. After step i,
// row[j] is the cost of turning the first i characters of a into the first j of b. For "ab" and
// "b" the row goes from 0 1 to 1 1 to 2 1, so the distance is 1.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value at j - 1, which the loop is about to overwrite; it must
        // be saved before row[0] changes.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // std::tolower is undefined for negative values other than EOF, and plain char may be
            // signed, hence the casts to unsigned char.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string nearestName(std::string_view name, const std::vector<std::string>& candidates) {
    // Callers append the result to a sentence after "; ", so the empty case returns a phrase that
    // fits there too. It also keeps the dereference of best below valid.
    if (candidates.empty()) return "there is nothing of that kind here";
    const std::string* best = nullptr;
    std::size_t bestDistance = 0;
    for (const std::string& c : candidates) {
        const std::size_t d = editDistance(name, c);
        // The strict comparison keeps the earlier candidate on a tie, so the order of the list
        // decides between equally close names.
        if (best == nullptr || d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    return "did you mean \"" + *best + "\"?";
}

std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw type name is used, so the function still returns something
    // printable.
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);  // NOLINT(cppcoreguidelines-no-malloc): the demangler allocates with malloc.
    // Drops the namespace, so lk::Door becomes Door. Names with template arguments stay whole,
    // because the last "::" may lie inside the arguments: cutting std::vector<lk::Door> there
    // would leave "Door>".
    if (const auto colon = name.rfind("::"); colon != std::string::npos && name.find('<') == std::string::npos) {
        name = name.substr(colon + 2);
    }
    return name;
}

// ---- described types

void SchemaBase::addField(std::string name, const ValueType& type, std::function<void*(void*)> address) const {
    info_.fields_.push_back(FieldInfo{std::move(name), &type, std::move(address), {}});
    // last_ tells checkLast() which list received the newest entry; both add functions must set
    // it, or a check would land on the wrong entry.
    last_ = Last::Field;
}

void SchemaBase::addOperation(OperationInfo operation) const {
    info_.operations_.push_back(std::move(operation));
    last_ = Last::Operation;
}

// Attaches the check to the entry added just before, so the order of calls in a description
// matters. With nothing added yet there is no entry to attach to, and the mistake is reported as a
// logic_error.
void SchemaBase::checkLast(ContentCheck check) const {
    if (last_ == Last::Field) {
        info_.fields_.back().check = std::move(check);
    } else if (last_ == Last::Operation) {
        info_.operations_.back().check = std::move(check);
    } else {
        throw std::logic_error("checked() follows the field or operation that it checks");
    }
}

void CheckedText::fail(const std::string& message) const { throw ContentError(file, line, message); }

const std::vector<FieldInfo>& Described::fields() const {
    if (!described_) {
        // Set before describing, so a call to fields() made while the description runs returns the
        // entries gathered so far instead of recursing without end.
        described_ = true;
        describeOnce();
    }
    return fields_;
}

// Returns a pointer into the field list, or null for an unknown name; the search goes through
// fields(), so it also triggers the first description.
const FieldInfo* Described::field(std::string_view name) const {
    for (const FieldInfo& f : fields()) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

std::vector<std::string> Described::fieldNames() const {
    std::vector<std::string> names;
    for (const FieldInfo& f : fields()) names.push_back(f.name);
    return names;
}

// Builds a text for messages from the parameter kinds, for example "open(int, text)" for an
// operation named open that takes those two.
std::string OperationInfo::signature() const {
    std::string s = name + "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) s += ", ";
        s += kindName(parameters[i]);
    }
    return s + ")";
}

void TypeInfo::describeOnce() const { describe_(*this); }

std::unique_ptr<Component> TypeInfo::create() const { return factory_(); }

std::vector<const OperationInfo*> TypeInfo::operations(std::string_view name) const {
    // Called for its side effect: the first call runs the description, which also fills
    // operations_. Without it the loop below would see an empty list on a type not yet used.
    fields();
    std::vector<const OperationInfo*> found;
    // Overloads share a name, so every match is collected, the type's own before the common ones.
    // The pointers lead into the stored lists and stay valid as long as these do not grow.
    for (const OperationInfo& op : operations_) {
        if (op.name == name) found.push_back(&op);
    }
    for (const OperationInfo& op : commonOperations()) {
        if (op.name == name) found.push_back(&op);
    }
    return found;
}

std::vector<std::string> TypeInfo::operationNames() const {
    // Needed before reading operations_, as in operations(). An overloaded name appears once per
    // overload in the result.
    fields();
    std::vector<std::string> names;
    for (const OperationInfo& op : operations_) names.push_back(op.name);
    for (const OperationInfo& op : commonOperations()) names.push_back(op.name);
    return names;
}

namespace {

std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& registry() {
    // Built at the first call, so types may be registered during static initialisation without
    // depending on the order of translation units. std::less<> lets find() look up a string_view
    // without making a string, and the unique_ptr keeps each TypeInfo at a fixed address.
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
    return types;
}

/// The operations of `Component` itself, described once.
class CommonOperations final : public Described {
public:
    CommonOperations() : Described("Component") {}
    const std::vector<OperationInfo>& operations() const {
        fields();
        return operations_;
    }

private:
    void describeOnce() const override {
        // The schema writes straight into this object's lists, the same way a component type's own
        // description does, so common operations look no different to the lookup code.
        Schema<Component> schema(*this);
        Component::describe(schema);
    }
};

}  // namespace

const std::vector<OperationInfo>& TypeInfo::commonOperations() {
    // One shared instance, created at the first call; references and pointers into its list can
    // therefore be handed out by operations().
    static const CommonOperations common;
    return common.operations();
}

const TypeInfo& registerType(std::unique_ptr<TypeInfo> info) {
    auto& types = registry();
    const std::string name = info->name();
    // The test comes before the insertion, so a duplicate leaves the first registration in place
    // and pointers to it remain valid.
    if (types.contains(name)) throw std::logic_error("component type registered twice: " + name);
    return *(types[name] = std::move(info));
}

const TypeInfo* TypeInfo::find(std::string_view name) {
    const auto& types = registry();
    const auto it = types.find(name);
    return it == types.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeInfo::allNames() {
    std::vector<std::string> names;
    // The registry is an ordered map, so the names come out sorted.
    for (const auto& [name, info] : registry()) names.push_back(name);
    return names;
}

// Hands the routine to the current engine's scheduler, with the component as its owner. It does
// not test for a missing engine, whereas handleAtPath() does.
void startRoutineFromOperation(Component& owner, Routine routine, const std::string& name) {
    Engine::current().scheduler().start(owner, std::move(routine), name);
}

// ---- scalar value types

bool parseIntText(std::string_view text, int& out) {
    // std::from_chars does not accept a leading plus, so it is removed first; "+3" then reads as
    // 3, and a lone "+" becomes empty and fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must use up the text: "12px" stops at "p" and "3.5" at the dot, so both fail.
    // Leading blanks and out-of-range numbers fail as well. On false, out may already hold the
    // digits read before the stop, so callers must not use it.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

namespace {

bool parseFloatText(std::string_view text, float& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

// Splits at blanks, tabs, newlines and commas, treating a run of them as one separator: "1, 2,,3"
// gives 1, 2 and 3. The views point into text and must not outlive it.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == ',')) ++i;
        const std::size_t start = i;
        while (i < text.size() && !(text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == ',')) ++i;
        // Separators at the end of the text leave i equal to start; the test keeps them from
        // adding an empty word.
        if (i > start) parts.push_back(text.substr(start, i - start));
    }
    return parts;
}

template <std::size_t N>
bool parseFloats(std::string_view text, float (&out)[N]) {
    const auto parts = words(text);
    // The count must match exactly, which lets callers try several sizes in turn to tell apart
    // forms such as r g b and r g b a. When a later word fails, out is partly written, so callers
    // pass a temporary array.
    if (parts.size() != N) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (!parseFloatText(parts[i], out[i])) return false;
    }
    return true;
}

/// A scalar written as one attribute; T provides parse and format.
template <typename T, typename Traits>
class ScalarType final : public ValueType {
public:
    std::string name() const override { return Traits::name; }
    void read(void* field, const ContentValue& value, LoadContext& context) const override {
        const std::string* text = value.asText();
        // fail() does not return, so text is non-null below. A null text means the value was an
        // element with children or with attributes but no "value".
        if (text == nullptr) context.fail(value.line, std::string("a ") + Traits::name + " is written as one value");
        if (!fromText(field, *text)) {
            context.fail(value.line, "\"" + *text + "\" is not a " + Traits::name + " (" + Traits::example + ")");
        }
    }
    std::string toText(const void* field) const override { return Traits::format(*static_cast<const T*>(field)); }
    bool fromText(void* field, std::string_view text) const override {
        // The field must really point to a T; the cast is unchecked, and the match rests on
        // FieldInfo pairing the address with the right ValueType.
        return Traits::parse(text, *static_cast<T*>(field));
    }
    // Scalars hold no references to objects, so the clone map is not needed and plain assignment
    // suffices.
    void copy(void* target, const void* source, const CloneMap&) const override {
        *static_cast<T*>(target) = *static_cast<const T*>(source);
    }
    Value toValue(const void* field) const override { return Traits::toValue(*static_cast<const T*>(field)); }
    bool assign(void* field, const Value& value) const override {
        return Traits::assign(value, *static_cast<T*>(field));
    }
};

struct BoolTraits {
    static constexpr const char* name = "bool";
    static constexpr const char* example = "true or false";
    // Only the exact lowercase words count; "True", "1" and " true" are rejected, and v is then
    // left alone.
    static bool parse(std::string_view t, bool& v) {
        if (t == "true") return v = true, true;
        if (t == "false") return v = false, true;
        return false;
    }
    static std::string format(bool v) { return v ? "true" : "false"; }
    static Value toValue(bool v) { return v; }
    static bool assign(const Value& x, bool& v) {
        if (x.kind() != ValueKind::Bool) return false;
        v = x.asBool();
        return true;
    }
};

struct IntTraits {
    static constexpr const char* name = "int";
    static constexpr const char* example = "a whole number such as 3";
    static bool parse(std::string_view t, int& v) { return parseIntText(t, v); }
    static std::string format(int v) { return std::to_string(v); }
    static Value toValue(int v) { return v; }
    static bool assign(const Value& x, int& v) {
        // Stricter than asInt(): a float or bool is refused rather than converted, so a script
        // value such as 2.9 is not cut to 2 unnoticed.
        if (x.kind() != ValueKind::Int) return false;
        v = x.asInt();
        return true;
    }
};

struct LongTraits {
    static constexpr const char* name = "64-bit int";
    static constexpr const char* example = "a whole number";
    static bool parse(std::string_view t, long long& v) {
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        return r.ec == std::errc() && r.ptr == t.data() + t.size() && !t.empty();
    }
    static std::string format(long long v) { return std::to_string(v); }
    static Value toValue(long long v) { return static_cast<int>(v); }
    static bool assign(const Value& x, long long& v) {
        if (x.kind() != ValueKind::Int) return false;
        v = x.asInt();
        return true;
    }
};

struct FloatTraits {
    static constexpr const char* name = "float";
    static constexpr const char* example = "a number such as 0.5";
    static bool parse(std::string_view t, float& v) { return parseFloatText(t, v); }
    static std::string format(float v) { return formatFloat(v); }
    static Value toValue(float v) { return v; }
    static bool assign(const Value& x, float& v) {
        // An int is accepted too, so 3 can be given where 3.0 is meant; other kinds are refused
        // because asFloat() would turn them into 0.
        if (x.kind() != ValueKind::Float && x.kind() != ValueKind::Int) return false;
        v = x.asFloat();
        return true;
    }
};

struct DoubleTraits {
    static constexpr const char* name = "double";
    static constexpr const char* example = "a number such as 0.5";
    static bool parse(std::string_view t, double& v) {
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        return r.ec == std::errc() && r.ptr == t.data() + t.size() && !t.empty();
    }
    static std::string format(double v) {
        char buffer[40];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        return {buffer, r.ptr};
    }
    static Value toValue(double v) { return static_cast<float>(v); }
    static bool assign(const Value& x, double& v) {
        if (x.kind() != ValueKind::Float && x.kind() != ValueKind::Int) return false;
        v = x.asFloat();
        return true;
    }
};

struct TextTraits {
    static constexpr const char* name = "text";
    static constexpr const char* example = "any text";
    static bool parse(std::string_view t, std::string& v) {
        v = t;
        return true;
    }
    static std::string format(const std::string& v) { return v; }
    static Value toValue(const std::string& v) { return v; }
    static bool assign(const Value& x, std::string& v) {
        if (x.kind() != ValueKind::Text) return false;
        v = x.asText();
        return true;
    }
};

template <int N, typename V>
struct VectorTraits {
    static constexpr const char* name = N == 2 ? "2-vector" : N == 3 ? "3-vector" : "4-vector";
    static constexpr const char* example = N == 2 ? "x y" : N == 3 ? "x y z" : "x y z w";
    static bool parse(std::string_view t, V& v) {
        // Parsed into a temporary, so v keeps its old value when the text is bad. For a 2-vector
        // "1, 2.5" gives 1 and 2.5, while "1 2 3" fails on the count.
        float f[N];
        if (!parseFloats(t, f)) return false;
        for (int i = 0; i < N; ++i) v[i] = f[i];
        return true;
    }
    static std::string format(const V& v) {
        std::string s;
        for (int i = 0; i < N; ++i) s += (i ? " " : "") + formatFloat(v[i]);
        return s;
    }
    // Value has no kind for vectors, so toValue() gives an empty Value and assign() refuses;
    // rotations and colours do the same.
    static Value toValue(const V&) { return {}; }
    static bool assign(const Value&, V&) { return false; }
};

struct QuatTraits {
    static constexpr const char* name = "rotation";
    static constexpr const char* example = "degrees about z, or x y z";
    static bool parse(std::string_view t, glm::quat& v) {
        float z[1];
        float xyz[3];
        // The number of words selects the form: "90" is a turn about z, "0 45 0" gives the three
        // angles, and two numbers match neither and fail.
        if (parseFloats(t, z)) {
            v = math::fromEuler({0, 0, z[0]});
            return true;
        }
        if (!parseFloats(t, xyz)) return false;
        v = math::fromEuler({xyz[0], xyz[1], xyz[2]});
        return true;
    }
    static std::string format(const glm::quat& v) {
        // Writes three angles even if the content gave only one, so the text may differ from what
        // was read but is still a form that parse() accepts.
        const glm::vec3 e = math::toEuler(v);
        return formatFloat(e.x) + " " + formatFloat(e.y) + " " + formatFloat(e.z);
    }
    static Value toValue(const glm::quat&) { return {}; }
    static bool assign(const Value&, glm::quat&) { return false; }
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct ColorTraits {
    static constexpr const char* name = "colour";
    static constexpr const char* example = "#rrggbb, #rrggbbaa or r g b a";
    static bool parse(std::string_view t, Color& v) {
        if (!t.empty() && t.front() == '#') {
            // The "#" plus two digits for each of three or four channels; checking the length here
            // keeps the indexing in the loop within the text.
            if (t.size() != 7 && t.size() != 9) return false;
            // Alpha starts at 1 and keeps it when the text has only three channels.
            float channel[4] = {1, 1, 1, 1};
            // For "#ff8000" the size is 7, so i runs over 0, 1 and 2: ff is 255 / 255 = 1, 80 is
            // 128 / 255, about 0.5, and 00 is 0. With nine characters i also reaches 3 and fills
            // alpha.
            for (std::size_t i = 0; i * 2 + 1 < t.size(); ++i) {
                const int hi = hexDigit(t[1 + i * 2]);
                const int lo = hexDigit(t[2 + i * 2]);
                if (hi < 0 || lo < 0) return false;
                channel[i] = static_cast<float>(hi * 16 + lo) / 255.0F;
            }
            v = {channel[0], channel[1], channel[2], channel[3]};
            return true;
        }
        float f4[4];
        float f3[3];
        // Plain numbers are taken as they stand, neither divided by 255 nor clamped, so full red
        // is "1 0 0". Four words include alpha; three get an alpha of 1.
        if (parseFloats(t, f4)) {
            v = {f4[0], f4[1], f4[2], f4[3]};
            return true;
        }
        if (parseFloats(t, f3)) {
            v = {f3[0], f3[1], f3[2], 1.0F};
            return true;
        }
        return false;
    }
    static std::string format(const Color& c) {
        return formatFloat(c.r) + " " + formatFloat(c.g) + " " + formatFloat(c.b) + " " + formatFloat(c.a);
    }
    static Value toValue(const Color&) { return {}; }
    static bool assign(const Value&, Color&) { return false; }
};

/// A list of flags, kept as a plain vector of bool.
class BoolListType final : public ValueType {
public:
    std::string name() const override { return "list of bool"; }
    void read(void* field, const ContentValue& value, LoadContext& context) const override {
        auto& list = *static_cast<std::vector<bool>*>(field);
        // The content replaces the list that the field held before, rather than adding to it. If a
        // later entry is bad, fail() throws with the field already emptied or partly filled.
        list.clear();
        std::vector<std::string> parts;
        if (value.text != nullptr) {
            parts = splitListText(*value.text);
        } else {
            for (const ContentNode& child : value.element->children) {
                // Wrapping the child as a value of its own reuses the spelling rules of asText(),
                // so <item value="true"/> and <item>true</item> both work. The child's tag is not
                // examined.
                const ContentValue item{nullptr, &child, child.line};
                const std::string* t = item.asText();
                if (t == nullptr) context.fail(child.line, "a list of bool holds <item value=\"true\"/> elements");
                parts.push_back(*t);
            }
        }
        for (const std::string& p : parts) {
            // std::vector<bool> packs its elements into bits that have no address, so they cannot
            // be passed to ScalarType as a void*; a local bool carries each flag instead.
            bool b = false;
            if (!BoolTraits::parse(p, b)) context.fail(value.line, "\"" + p + "\" is not a bool (true or false)");
            list.push_back(b);
        }
    }
    std::string toText(const void* field) const override {
        std::string s;
        for (const bool b : *static_cast<const std::vector<bool>*>(field))
            s += (s.empty() ? "" : " ") + BoolTraits::format(b);
        return s;
    }
    bool fromText(void* field, std::string_view text) const override {
        // Gathered in a separate list and moved in only at the end, so a bad word leaves the field
        // as it was, unlike read().
        std::vector<bool> list;
        for (const std::string& p : splitListText(text)) {
            bool b = false;
            if (!BoolTraits::parse(p, b)) return false;
            list.push_back(b);
        }
        *static_cast<std::vector<bool>*>(field) = std::move(list);
        return true;
    }
    void copy(void* target, const void* source, const CloneMap&) const override {
        *static_cast<std::vector<bool>*>(target) = *static_cast<const std::vector<bool>*>(source);
    }
};

}  // namespace

// The TypeTag argument selects the overload at compile time. Each overload returns one static,
// stateless object; it has to be static because addField() stores its address in the FieldInfo.
const ValueType& describeValueType(TypeTag<bool>) {
    static const ScalarType<bool, BoolTraits> type;
    return type;
}
const ValueType& describeValueType(TypeTag<int>) {
    static const ScalarType<int, IntTraits> type;
    return type;
}
const ValueType& describeValueType(TypeTag<long long>) {
    static const ScalarType<long long, LongTraits> type;
    return type;
}
const ValueType& describeValueType(TypeTag<float>) {
    static const ScalarType<float, FloatTraits> type;
    return type;
}
const ValueType& describeValueType(TypeTag<double>) {
    static const ScalarType<double, DoubleTraits> type;
    return type;
}
const ValueType& describeValueType(TypeTag<std::string>) {
    static const ScalarType<std::string, TextTraits> type;
    return type;
}
const ValueType& describeValueType(TypeTag<glm::vec2>) {
    static const ScalarType<glm::vec2, VectorTraits<2, glm::vec2>> type;
    return type;
}
const ValueType& describeValueType(TypeTag<glm::vec3>) {
    static const ScalarType<glm::vec3, VectorTraits<3, glm::vec3>> type;
    return type;
}
const ValueType& describeValueType(TypeTag<glm::vec4>) {
    static const ScalarType<glm::vec4, VectorTraits<4, glm::vec4>> type;
    return type;
}
const ValueType& describeValueType(TypeTag<glm::quat>) {
    static const ScalarType<glm::quat, QuatTraits> type;
    return type;
}
const ValueType& describeValueType(TypeTag<Color>) {
    static const ScalarType<Color, ColorTraits> type;
    return type;
}
const ValueType& describeValueType(TypeTag<std::vector<bool>>) {
    static const BoolListType type;
    return type;
}

// ---- helpers of the generic value types

std::vector<std::string> splitListText(std::string_view text) {
    std::vector<std::string> parts;
    // A semicolon anywhere switches the separator, so that items may contain blanks or commas: "1
    // 2;3 4" gives "1 2" and "3 4". In this mode blanks and empty parts are kept, so "a; b;" gives
    // "a", " b" and an empty part. Without a semicolon, "1 2" gives two items.
    if (text.find(';') != std::string_view::npos) {
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find(';', start);
            // For the last part end is npos, and end - start is then larger than what remains;
            // substr() clips it to the end of the text.
            parts.emplace_back(text.substr(start, end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        return parts;
    }
    for (const std::string_view w : words(text)) parts.emplace_back(w);
    return parts;
}

// Accepts the word that pathOf() writes for a missing target, so a printed empty reference reads
// back as empty.
bool isNonePath(std::string_view text) { return text.empty() || text == "none"; }

// Splits at the last "#": "/hall/door#Lock" gives "/hall/door" and "Lock". Without one the type
// part is empty, which findComponentFor() takes to mean that the type name does not matter. Both
// views point into text.
std::pair<std::string_view, std::string_view> splitComponentPath(std::string_view text) {
    const std::size_t hash = text.rfind('#');
    if (hash == std::string_view::npos) return {text, {}};
    return {text.substr(0, hash), text.substr(hash + 1)};
}

Component* findComponentFor(Object& object, bool (*matches)(const Component&), std::string wanted, LoadContext& context,
                            int line, std::string_view typeName) {
    std::vector<std::string> present;
    for (const auto& c : object.components()) {
        // The first component that passes wins, in the object's own order. A given type name must
        // match exactly, and the component must still satisfy matches(), so naming a type of the
        // wrong sort does not get through.
        if (matches(*c) && (typeName.empty() || c->type().name() == typeName)) return c.get();
        present.push_back(c->type().name());
    }
    // Extends the message to state both conditions, for example "Door that is a Lock" when the
    // path named Door but a Lock was wanted.
    if (!typeName.empty()) wanted = std::string(typeName) + " that is a " + wanted;
    std::string list;
    for (const std::string& p : present) list += (list.empty() ? "" : ", ") + p;
    // fail() does not return, so the function needs no return here and its callers never receive
    // null.
    context.fail(line, "\"" + object.path() + "\" has no " + wanted + (list.empty() ? "" : "; it has " + list));
}

std::string pathOf(Handle handle) {
    Handled* target = Handles::resolve(handle);
    return target == nullptr ? "none" : target->describePath();
}

// The quiet counterpart of a lookup during loading: no engine, no object at the path or no
// matching component all give an empty handle instead of an exception.
Handle handleAtPath(std::string_view path, bool wantComponent, bool (*matches)(const Component&)) {
    Engine* engine = Engine::currentOrNull();
    if (engine == nullptr) return {};
    Object* object = engine->find(path);
    if (object == nullptr) return {};
    if (!wantComponent) return object->handle();
    for (const auto& c : object->components()) {
        if (matches(*c)) return c->handle();
    }
    return {};
}

// Fields that the content does not mention keep their present value, so defaults set by the record
// survive. Attributes are read before child elements; for a scalar given both ways, the child's
// value is the one that remains.
void readRecord(const Described& info, void* record, const ContentValue& value, LoadContext& context) {
    if (value.element == nullptr) context.fail(value.line, info.name() + " is written as an element with attributes");
    const ContentNode& node = *value.element;
    for (const ContentNode::Attribute& a : node.attributes) {
        const FieldInfo* f = info.field(a.name);
        if (f == nullptr)
            context.fail(node.line,
                         info.name() + " has no field \"" + a.name + "\"; " + nearestName(a.name, info.fieldNames()));
        // Attributes carry no line of their own, so errors in them are reported at the line of the
        // element.
        f->type->read(f->address(record), ContentValue{&a.value, nullptr, node.line}, context);
    }
    for (const ContentNode& child : node.children) {
        const FieldInfo* f = info.field(child.tag);
        if (f == nullptr)
            context.fail(child.line, info.name() + " has no field \"" + child.tag + "\"; " +
                                         nearestName(child.tag, info.fieldNames()));
        // The child is passed whole, so the field's type decides whether to read it as one value,
        // a list or a nested record.
        f->type->read(f->address(record), ContentValue{nullptr, &child, child.line}, context);
    }
}

void copyRecord(const Described& info, void* target, const void* source, const CloneMap& map) {
    // The address functions take a plain void*, hence the const_cast; copy() receives the source
    // as const again. The map is passed on so that fields holding references can point them at the
    // copied subtree.
    for (const FieldInfo& f : info.fields()) f.type->copy(f.address(target), f.address(const_cast<void*>(source)), map);
}

std::string recordToText(const Described& info, const void* record) {
    std::string s = "{";
    for (const FieldInfo& f : info.fields()) {
        // A size above 1 means that something follows the opening brace, so the blank goes only
        // between fields: "{x=1 y=2}", or "{}" for a record without fields.
        s += (s.size() > 1 ? " " : "") + f.name + "=" + f.type->toText(f.address(const_cast<void*>(record)));
    }
    return s + "}";
}

void visitRecordRefs(const Described& info, const void* record, const std::function<void(Handle)>& visit) {
    // Leaves it to each field's type to report the handles it holds; the const_cast serves only to
    // compute the address.
    for (const FieldInfo& f : info.fields()) f.type->visitRefs(f.address(const_cast<void*>(record)), visit);
}

}  // namespace lk
