/*
 * Reads an <animator> document into a controller of parameters, states and transitions, and
 * evaluates the conditions of those transitions. Reading takes two passes: the first collects
 * parameters and states and sets each <go> aside, the second resolves the names in them to
 * indices. A <go> may therefore name a state or parameter written further down. Conditions and
 * transitions keep indices, so the order of the parameter and state lists must not change after
 * reading.
 */
#include "engine/animation/controller.hpp"

#include <algorithm>

#include "engine/base/errors.hpp"
#include "engine/reflect/schema.hpp"

namespace lk {
namespace {

// Points into the document's own nodes, so it is usable only while the document lives. The state
// is kept as an index because `states_` may reallocate as it grows.
struct Pending {
    const ContentNode* node;  ///< The <go> element.
    std::size_t from;         ///< The state it leaves, or npos for any state.
};

std::vector<std::string> splitConditions(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(" and ", start);
        std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto first = part.find_first_not_of(' ');
        const auto last = part.find_last_not_of(' ');
        // An empty part is kept rather than dropped, so a dangling "and" reaches the parameter
        // lookup instead of passing unnoticed.
        parts.push_back(first == std::string::npos ? std::string() : part.substr(first, last - first + 1));
        if (end == std::string::npos) break;
        // Skips the five characters of " and ": in "a and b" the match is at 1 and the next part
        // starts at 6.
        start = end + 5;
    }
    return parts;
}

}  // namespace

// The names equal the element tags of the document, so that messages speak the author's terms.
const char* parameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Int:
            return "int";
        case ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// All conditions must hold, and an empty list holds. `values` is indexed like the controller's
// parameters and needs an entry for each one used, with bools and triggers held as zero or
// non-zero. Nothing is written here, so a trigger that was tested stays set.
bool conditionsHold(std::span<const Condition> conditions, std::span<const int> values) {
    for (const Condition& c : conditions) {
        const int v = values[c.parameter];
        bool holds = false;
        switch (c.test) {
            case Comparison::IsSet:
                holds = v != 0;
                break;
            case Comparison::IsClear:
                holds = v == 0;
                break;
            case Comparison::Equal:
                holds = v == c.value;
                break;
            case Comparison::NotEqual:
                holds = v != c.value;
                break;
            case Comparison::Greater:
                holds = v > c.value;
                break;
            case Comparison::Less:
                holds = v < c.value;
                break;
            case Comparison::AtLeast:
                holds = v >= c.value;
                break;
            case Comparison::AtMost:
                holds = v <= c.value;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Returns the position in `states_`, which is also what `Transition::target` stores, or -1. `read`
// refuses duplicate names, so the first match is the only one.
int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].clip.name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> AnimatorController::stateNames() const {
    std::vector<std::string> names;
    for (const StateInfo& s : states_) names.push_back(s.clip.name);
    return names;
}

// Null asks for the parameters of every type.
std::vector<std::string> AnimatorController::parameterNames(const ParameterType* type) const {
    std::vector<std::string> names;
    for (const ParameterInfo& p : parameters_) {
        if (type == nullptr || p.type == *type) names.push_back(p.name);
    }
    return names;
}

std::shared_ptr<const AnimatorController> AnimatorController::read(const ContentNode& document, std::string name) {
    // A failure throws, which releases the half-built controller; callers only ever receive a
    // complete one.
    auto controller = std::make_shared<AnimatorController>();
    AnimatorController& c = *controller;
    c.name_ = std::move(name);
    c.file_ = document.file ? *document.file : std::string("?");
    if (document.tag != "animator")
        failAt(document, "an animator's document holds <animator>, not <" + document.tag + ">");
    allowAttributes(document, {"start"});

    std::vector<Pending> pending;
    for (const ContentNode& n : document.children) {
        if (n.tag == "bool" || n.tag == "int" || n.tag == "trigger") {
            allowAttributes(n, {"name", "default"});
            ParameterInfo p;
            p.name = requireAttribute(n, "name");
            p.line = n.line;
            p.type = n.tag == "bool"  ? ParameterType::Bool
                     : n.tag == "int" ? ParameterType::Int
                                      : ParameterType::Trigger;
            // Bools, ints and triggers share one list, so a bool and an int cannot have the same
            // name either.
            if (c.parameterIndex(p.name) >= 0) failAt(n, "the parameter \"" + p.name + "\" is written twice");
            if (const std::string* initial = n.attribute("default")) {
                if (p.type == ParameterType::Int) {
                    if (!parseIntText(*initial, p.initial)) failAt(n, "an int's default is a whole number");
                } else if (p.type == ParameterType::Bool && (*initial == "true" || *initial == "false")) {
                    p.initial = *initial == "true" ? 1 : 0;
                } else {
                    // Reached by a bool with any other text and by a trigger with any default at
                    // all, even "false".
                    failAt(n, p.type == ParameterType::Bool ? "a bool's default is true or false"
                                                            : "a trigger starts clear and has no default");
                }
            }
            c.parameters_.push_back(std::move(p));
        } else if (n.tag == "state") {
            StateInfo state;
            // The index this state will have once it is pushed below; its <go> children are met
            // before that. For the third state it is 2.
            const std::size_t index = c.states_.size();
            readClip(n, state.clip, {"speed"}, [&](const ContentNode& child) {
                // False hands the element back to `readClip` as unknown. A <go> is claimed here
                // but not yet read, since its target may still be missing.
                if (child.tag != "go") return false;
                pending.push_back(Pending{&child, index});
                return true;
            });
            if (const std::string* speed = n.attribute("speed")) {
                if (!readNumber(*speed, state.speed)) failAt(n, "speed is a number, not \"" + *speed + "\"");
            }
            // Can only be tested after `readClip`, which fills in the name.
            if (c.stateIndex(state.clip.name) >= 0) failAt(n, "the state \"" + state.clip.name + "\" is written twice");
            c.states_.push_back(std::move(state));
        } else if (n.tag == "go") {
            // npos marks a transition that may leave any state.
            pending.push_back(Pending{&n, std::string::npos});
        } else {
            failAt(n, "an <animator> holds no <" + n.tag + ">; " +
                          nearestName(n.tag, {"bool", "int", "trigger", "state", "go"}));
        }
    }
    if (c.states_.empty()) failAt(document, "an <animator> needs at least one <state>");
    // Resolved after the loop, when all states are known. Without the attribute `start_` keeps its
    // initial value.
    if (const std::string* start = document.attribute("start")) {
        const int index = c.stateIndex(*start);
        if (index < 0)
            failAt(document, "no state \"" + *start + "\" to start in; " + nearestName(*start, c.stateNames()));
        c.start_ = static_cast<std::size_t>(index);
    }

    for (const Pending& p : pending) {
        const ContentNode& n = *p.node;
        allowAttributes(n, {"to", "when", "after"});
        Transition t;
        t.line = n.line;
        const std::string& to = requireAttribute(n, "to");
        const int target = c.stateIndex(to);
        if (target < 0) failAt(n, "no state \"" + to + "\"; " + nearestName(to, c.stateNames()));
        t.target = static_cast<std::size_t>(target);
        if (const std::string* after = n.attribute("after")) {
            // A negative exit time stands for "none given" further down, so a written one must not
            // be negative.
            if (!readNumber(*after, t.exitTime) || t.exitTime < 0.0F) {
                failAt(n, "after is a normalised time from 0, not \"" + *after + "\"");
            }
        }
        if (const std::string* when = n.attribute("when")) {
            for (const std::string& part : splitConditions(*when)) {
                Condition condition;
                std::string parameter = part;
                std::string comparison;
                std::string operand;
                // Cuts a part at its first two spaces: "speed >= 3" has them at 5 and 8, giving
                // "speed", ">=" and "3". Without spaces the whole part is the parameter, so
                // "speed>=3" fails as an unknown name.
                const auto space = part.find(' ');
                if (space != std::string::npos) {
                    parameter = part.substr(0, space);
                    const auto second = part.find(' ', space + 1);
                    comparison =
                        part.substr(space + 1, second == std::string::npos ? std::string::npos : second - space - 1);
                    operand = second == std::string::npos ? std::string() : part.substr(second + 1);
                }
                // The "!" must come off before the lookup, as it is no part of the name.
                const bool negated = !parameter.empty() && parameter.front() == '!';
                if (negated) parameter.erase(0, 1);
                const int index = c.parameterIndex(parameter);
                if (index < 0) {
                    failAt(n, "no parameter \"" + parameter + "\"; " + nearestName(parameter, c.parameterNames()));
                }
                condition.parameter = static_cast<std::size_t>(index);
                const ParameterInfo& info = c.parameters_[condition.parameter];
                // A bare name suits bools and triggers only. An int has to be compared, and a
                // trigger can be tested as set but not as clear.
                if (comparison.empty()) {
                    if (info.type == ParameterType::Int) {
                        failAt(n, "the int \"" + parameter + "\" is compared: \"" + parameter + " == 1\"");
                    }
                    if (negated && info.type == ParameterType::Trigger) {
                        failAt(n, "a trigger is tested as set, not as \"!" + parameter + "\"");
                    }
                    condition.test = negated ? Comparison::IsClear : Comparison::IsSet;
                } else {
                    const std::vector<std::string> tests = {"==", "!=", ">", "<", ">=", "<="};
                    const auto it = std::find(tests.begin(), tests.end(), comparison);
                    // "!" and a comparison exclude each other, so "!speed == 1" is refused.
                    if (it == tests.end() || negated) {
                        failAt(n, "\"" + part + "\" is not a condition: write \"name\", \"!name\" or \"name == 1\"");
                    }
                    if (info.type != ParameterType::Int) {
                        failAt(n, "the " + std::string(parameterTypeName(info.type)) + " \"" + parameter +
                                      "\" is tested as \"" + parameter + "\" or \"!" + parameter + "\"");
                    }
                    if (!parseIntText(operand, condition.value)) failAt(n, "\"" + operand + "\" is not a whole number");
                    // Turns the position in `tests` into the enum value, so that list and the
                    // enumerators from `Equal` on must keep the same order. For ">=" the position
                    // is 4, which has to be `AtLeast`. Adding a comparison means changing both.
                    condition.test =
                        static_cast<Comparison>(static_cast<int>(Comparison::Equal) + (it - tests.begin()));
                }
                t.conditions.push_back(condition);
            }
        }
        // Neither a condition nor a time was given. A transition with conditions alone keeps its
        // negative exit time and so has no time to wait for.
        if (t.conditions.empty() && t.exitTime < 0.0F) {
            if (p.from == std::string::npos) failAt(n, "a <go> from any state needs when=\"...\"");
            t.exitTime = 1.0F;  // Without conditions the state plays to its end first.
        }
        // Transitions are appended in the order their elements were met, so each list keeps the
        // document's order.
        if (p.from == std::string::npos) {
            c.fromAny_.push_back(std::move(t));
        } else {
            c.states_[p.from].transitions.push_back(std::move(t));
        }
    }
    return controller;
}

}  // namespace lk
