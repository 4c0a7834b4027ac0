/*
 * Runs configurable events and reads them from content. Loading goes through EventType::read,
 * which hands calls to readCall; that resolves the target object, picks an operation overload and
 * turns the argument text into a Value, so that firing needs no parsing. Firing walks a copy of
 * the content listeners through runListener, then calls the listeners added by code, both inside
 * Engine::guarded. Copies of an Event share one Data block through a shared pointer, so a change
 * made through one shows in the others; deepCopy gives a separate block, which cloning then remaps
 * to the copied objects.
 */
#include "engine/scene/event.hpp"

#include <charconv>
#include <exception>

#include "engine/base/errors.hpp"
#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"

namespace lk {

void Event::fire() const {
    if (!data_) return;
    // A snapshot: listeners added or switched while firing take effect next time.
    const auto data = data_;
    // The local shared pointer keeps the block alive when a listener replaces this event, and the
    // copied vector keeps the loop valid when a listener changes the list.
    const std::vector<Listener> content = data->content;
    for (const Listener& listener : content) {
        if (listener.enabled && !listener.placeholder) runListener(listener);
    }
    if (data->added.empty()) return;
    // Copied because a listener may remove itself or add others while this loop runs.
    const auto added = data->added;
    for (const auto& [number, call] : added) Engine::guarded(nullptr, "an event listener", call);
}

std::size_t Event::size() const { return data_ ? data_->content.size() : 0; }

void Event::setEnabled(std::size_t index, bool enabled) {
    if (!data_ || index >= data_->content.size()) return;
    data_->content[index].enabled = enabled;
}

bool Event::isEnabled(std::size_t index) const {
    return data_ && index < data_->content.size() && data_->content[index].enabled;
}

// Gaps are switched too, which changes nothing when firing, since fire tests the placeholder flag
// as well.
void Event::setAllEnabled(bool enabled) {
    if (!data_) return;
    for (Listener& l : data_->content) l.enabled = enabled;
}

// Makes the block on first use. A copy of the event taken while the pointer is still null shares
// nothing later: each of the two makes a block of its own when it gets its first listener.
Event::Data& Event::data() {
    if (!data_) data_ = std::make_shared<Data>();
    return *data_;
}

// Numbers come from a counter in the block that only goes up, so a removed number is not handed
// out again, and it can be removed through another copy that shares the block.
int Event::add(std::function<void()> listener) {
    Data& d = data();
    const int number = d.nextNumber++;
    d.added.emplace_back(number, std::move(listener));
    return number;
}

void Event::remove(int number) {
    if (!data_) return;
    std::erase_if(data_->added, [number](const auto& entry) { return entry.first == number; });
}

void Event::removeAllAdded() {
    if (data_) data_->added.clear();
}

// A negative index appends. Otherwise the list grows as far as needed: index 3 on an empty event
// gives a list of four, where 0 to 2 are placeholders and 3 is the listener. A slot that is
// already filled is overwritten; EventType::read refuses duplicates before it gets here.
void Event::addContent(Listener listener, int index) {
    Data& d = data();
    if (index < 0) {
        d.content.push_back(std::move(listener));
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    if (d.content.size() <= at) {
        Listener gap;
        gap.placeholder = true;
        d.content.resize(at + 1, gap);
    }
    d.content[at] = std::move(listener);
}

// Null while the event has no block, so callers test it first. The pointer leads into the shared
// block and holds only while that block lives.
const std::vector<Listener>* Event::contentListeners() const { return data_ ? &data_->content : nullptr; }

// Takes over the content listeners only: those added by code stay with the source, and numbering
// in the copy starts again at 1. Targets and arguments still refer to the source's objects until
// EventType::copy remaps them.
Event Event::deepCopy() const {
    Event copy;
    if (data_) {
        copy.data_ = std::make_shared<Data>();
        copy.data_->content = data_->content;
    }
    return copy;
}

bool isObjectOperation(const std::string& name) { return name == "setActive" || name == "SetActive"; }

// Looks the component up anew at each run, because a listener stores the object and the type but
// not the component. The first component that matches the type is called; when the object or the
// component is gone, the call quietly does nothing.
void runListener(const Listener& listener) {
    Object* target = listener.target.get();
    if (target == nullptr) return;
    if (listener.component == nullptr) {
        Engine::guarded(target, "an event listener", [&] {
            if (isObjectOperation(listener.operationName)) target->setActive(listener.argument.asBool());
        });
        return;
    }
    Component* component = nullptr;
    for (const auto& c : target->components()) {
        if (listener.component->isInstance(*c)) {
            component = c.get();
            break;
        }
    }
    if (component == nullptr || listener.operation == nullptr) return;
    Engine::guarded(component, listener.operationName.c_str(), [&] {
        if (listener.hasArgument) {
            const Value args[1] = {listener.argument};
            listener.operation->invoke(*component, args);
        } else {
            listener.operation->invoke(*component, {});
        }
    });
}

namespace {

/// Reads `text` as a constant of the kind an operation takes; false when it does not fit.
bool readArgument(ValueKind kind, bool (*matches)(const Component&), const std::string& text, LoadContext& context,
                  int line, Value& out) {
    switch (kind) {
        case ValueKind::Bool:
            // The comma form stores the value and then returns true. Only these two words fit, so
            // "1" or "True" is refused.
            if (text == "true") return out = true, true;
            if (text == "false") return out = false, true;
            return false;
        case ValueKind::Int: {
            int v = 0;
            const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole text must be used up: "12" fits, while "12a" and "3.5" stop early and are
            // refused. A number outside the range of int sets an error, and from_chars takes
            // neither leading spaces nor a plus sign.
            if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return false;
            out = v;
            return true;
        }
        case ValueKind::Float: {
            float v = 0;
            const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return false;
            out = v;
            return true;
        }
        case ValueKind::Text:
            // Text fits whatever is written, so its place among the overloads decides whether "5"
            // arrives as a number or as text.
            out = text;
            return true;
        case ValueKind::Object:
            if (isNonePath(text)) return out = Ref<Object>(), true;
            // A path that cannot be resolved leaves by a ContentError and not by returning false;
            // readCall catches it when there are other overloads.
            out = Ref<Object>(context.resolveObject(text, line));
            return true;
        case ValueKind::Component: {
            if (isNonePath(text)) return out = Ref<Component>(), true;
            Object& object = context.resolveObject(text, line);
            Component* found = findComponentFor(object, matches, "component that the operation takes", context, line);
            out = Ref<Component>(found);
            return true;
        }
        case ValueKind::None:
            return false;
    }
    return false;
}

/// Reads one <call on="path" do="Type.Operation" with="argument" index="N" enabled="false"/>.
Listener readCall(const std::string* on, const std::string& what, const std::string* with, LoadContext& context,
                  int line) {
    Listener listener;
    Object& target = on == nullptr ? context.self() : context.resolveObject(*on, line);
    listener.target = Ref<Object>(target);
    // The first dot splits type from operation: "Door.open" gives Door and open. Without a dot the
    // call is for the object itself.
    const auto dot = what.find('.');
    if (dot == std::string::npos) {
        if (!isObjectOperation(what)) {
            context.fail(line, "\"" + what + "\" is not an operation of an object; write Type.Operation, or setActive");
        }
        listener.operationName = what;
        if (with == nullptr || (*with != "true" && *with != "false")) {
            context.fail(line, what + " takes true or false");
        }
        listener.argument = *with == "true";
        listener.hasArgument = true;
        return listener;
    }
    const std::string typeName = what.substr(0, dot);
    listener.operationName = what.substr(dot + 1);
    const TypeInfo* type = TypeInfo::find(typeName);
    // The lines below rely on fail not returning, as they use the type without another test.
    if (type == nullptr)
        context.fail(line, "no component type \"" + typeName + "\"; " + nearestName(typeName, TypeInfo::allNames()));
    listener.component = type;
    // Checked here so that a missing component is reported with its line while loading;
    // runListener would pass over it in silence.
    bool present = false;
    for (const auto& c : target.components()) present = present || type->isInstance(*c);
    if (!present) context.fail(line, "\"" + target.path() + "\" has no " + typeName);

    const auto overloads = type->operations(listener.operationName);
    if (overloads.empty()) {
        context.fail(line, typeName + " has no operation \"" + listener.operationName + "\"; " +
                               nearestName(listener.operationName, type->operationNames()));
    }
    // A path that leads nowhere may still fit a later overload that takes text, such as a tag; its error stands
    // only when no overload fits.
    std::exception_ptr pathError;
    // The first overload that fits wins, in the order operations gives them. A call without an
    // argument matches only an overload without parameters, and one with an argument only an
    // overload with exactly one. With "abc", an Int overload is refused and a Text overload after
    // it is taken.
    for (const OperationInfo* op : overloads) {
        if (with == nullptr && op->parameters.empty()) {
            listener.operation = op;
            return listener;
        }
        if (with != nullptr && op->parameters.size() == 1) {
            Value argument;
            bool fits = false;
            try {
                fits = readArgument(op->parameters[0], op->componentParameters[0], *with, context, line, argument);
            } catch (const ContentError&) {
                // With a single overload there is nothing else to try, so the error goes straight
                // out; otherwise the first one is kept.
                if (overloads.size() == 1) throw;
                if (!pathError) pathError = std::current_exception();
            }
            if (fits) {
                if (op->check && argument.kind() == ValueKind::Text) {
                    // The check is queued and not run here, so the lambda holds copies of what it
                    // needs and looks the target up again through its reference, as the object may
                    // be gone by then.
                    context.afterReading([check = op->check, on = listener.target, text = argument.asText(),
                                          file = context.currentFile(), line] {
                        if (Object* target = on.get()) check(CheckedText{*target, nullptr, text, file, line});
                    });
                }
                listener.operation = op;
                listener.argument = std::move(argument);
                listener.hasArgument = true;
                return listener;
            }
        }
    }
    // A path error says more than the list of signatures below, so it goes first.
    if (pathError) std::rethrow_exception(pathError);
    std::string signatures;
    for (const OperationInfo* op : overloads) signatures += (signatures.empty() ? "" : ", ") + op->signature();
    context.fail(line, with == nullptr ? listener.operationName + " needs an argument: " + signatures
                                       : "\"" + *with + "\" does not fit " + signatures);
}

class EventType final : public ValueType {
public:
    std::string name() const override { return "event"; }
    void read(void* field, const ContentValue& value, LoadContext& context) const override {
        Event& event = *static_cast<Event*>(field);
        // Starts from a new event: this field lets go of its old listeners, while other events
        // that share the old block keep them.
        event = Event();
        if (value.text != nullptr) {
            // The short form: one call on the own object, "Type.Operation" or "Type.Operation(argument)".
            const std::string& text = *value.text;
            if (text.empty()) return;
            const auto open = text.find('(');
            // In "Door.open(fast)" the bracket is at 9 and the length is 15, so 15 - 9 - 2 = 4
            // characters remain: "fast". Empty brackets still pass an argument, the empty text, so
            // a call without one is written without brackets.
            if (open != std::string::npos && text.back() == ')') {
                const std::string argument = text.substr(open + 1, text.size() - open - 2);
                event.addContent(readCall(nullptr, text.substr(0, open), &argument, context, value.line));
            } else {
                event.addContent(readCall(nullptr, text, nullptr, context, value.line));
            }
            return;
        }
        for (const ContentNode& call : value.element->children) {
            if (call.tag != "call") context.fail(call.line, "an event holds <call> elements, not <" + call.tag + ">");
            const std::string* what = call.attribute("do");
            if (what == nullptr) context.fail(call.line, "a <call> needs do=\"Type.Operation\"");
            for (const ContentNode::Attribute& a : call.attributes) {
                if (a.name != "on" && a.name != "do" && a.name != "with" && a.name != "index" && a.name != "enabled") {
                    context.fail(call.line, "a <call> has no attribute \"" + a.name + "\"; " +
                                                nearestName(a.name, {"on", "do", "with", "index", "enabled"}));
                }
            }
            Listener listener = readCall(call.attribute("on"), *what, call.attribute("with"), context, call.line);
            if (const std::string* enabled = call.attribute("enabled")) {
                if (*enabled != "true" && *enabled != "false") context.fail(call.line, "enabled is true or false");
                listener.enabled = *enabled == "true";
            }
            // Stays -1 without the attribute, which makes addContent append after the highest slot
            // so far.
            int index = -1;
            if (const std::string* at = call.attribute("index")) {
                if (!parseIntText(*at, index) || index < 0) context.fail(call.line, "index is a whole number from 0");
                // A slot can be filled once: after index 2, slots 0 and 1 are gaps and may still
                // be written, but a second index 2 fails. The size test comes first, since it
                // guards both the subscript and the null list of an event without listeners.
                if (index < static_cast<int>(event.size()) && !(*event.contentListeners())[index].placeholder) {
                    context.fail(call.line, "listener " + *at + " is written twice");
                }
            }
            event.addContent(std::move(listener), index);
        }
    }
    std::string toText(const void* field) const override {
        const auto* listeners = static_cast<const Event*>(field)->contentListeners();
        return std::to_string(listeners ? listeners->size() : 0) + " listeners";
    }
    bool fromText(void*, std::string_view) const override { return false; }
    // Gives the clone listeners of its own, so that switching one leaves the source alone. Handles
    // inside the cloned subtree change to the copies; HandleMap returns the others unchanged.
    void copy(void* target, const void* source, const CloneMap& map) const override {
        Event copy = static_cast<const Event*>(source)->deepCopy();
        if (const auto* listeners = copy.contentListeners()) {
            // The block was just made by deepCopy and belongs to this copy alone, so editing it in
            // place reaches no other event.
            auto& editable = const_cast<std::vector<Listener>&>(*listeners);
            for (Listener& l : editable) {
                l.target = Ref<Object>::fromHandle(map.remap(l.target.handle()));
                if (l.argument.kind() == ValueKind::Object) {
                    l.argument = Ref<Object>::fromHandle(map.remap(l.argument.asObject().handle()));
                } else if (l.argument.kind() == ValueKind::Component) {
                    l.argument = Ref<Component>::fromHandle(map.remap(l.argument.asComponent().handle()));
                }
            }
        }
        *static_cast<Event*>(target) = std::move(copy);
    }
    void visitRefs(const void* field, const std::function<void(Handle)>& visit) const override {
        if (const auto* listeners = static_cast<const Event*>(field)->contentListeners()) {
            for (const Listener& l : *listeners) {
                if (!l.placeholder) visit(l.target.handle());
            }
        }
    }
};

}  // namespace

const ValueType& describeValueType(TypeTag<Event>) {
    static const EventType type;
    return type;
}

}  // namespace lk
