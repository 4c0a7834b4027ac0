#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.hpp"

namespace lk {

/// The kinds of an animator's parameters.
enum class ParameterType : std::uint8_t {
    Bool,
    Int,
    Trigger,  ///< Set until a transition that tests it is taken.
};

/// One parameter of a controller.
struct ParameterInfo {
    std::string name;
    ParameterType type = ParameterType::Bool;
    int initial = 0;  ///< 0 or 1 for flags.
    int line = 0;
};

/// How a condition tests its parameter.
enum class Comparison : std::uint8_t { IsSet, IsClear, Equal, NotEqual, Greater, Less, AtLeast, AtMost };

/// One test of a transition: "Front", "!Front", "direction == 1".
struct Condition {
    std::size_t parameter = 0;
    Comparison test = Comparison::IsSet;
    int value = 0;
};

/// A move to another state, taken when every condition holds and, with an exit time, once the state has played
/// that far.
struct Transition {
    std::size_t target = 0;
    std::vector<Condition> conditions;
    float exitTime = -1.0F;  ///< Normalised time from which it may be taken; negative for any time.
    int line = 0;
};

/// One state: a clip, its speed and the transitions that leave it.
struct StateInfo {
    Clip clip;  ///< Named after the state.
    float speed = 1.0F;
    std::vector<Transition> transitions;
};

/// Whether every condition holds for the parameter values, which are indexed as the controller's parameters.
bool conditionsHold(std::span<const Condition> conditions, std::span<const int> values);

/// The state machine that an animator plays: parameters, states and transitions, read from a document under
/// `animations/` (see animation_document.hpp). Shared by every animator that plays it; never changed once read.
class AnimatorController {
public:
    /// Reads an <animator> document; throws `ContentError` at the file and line of the first fault.
    static std::shared_ptr<const AnimatorController> read(const ContentNode& document, std::string name);

    const std::string& name() const { return name_; }
    /// The document's file, for messages.
    const std::string& file() const { return file_; }
    const std::vector<ParameterInfo>& parameters() const { return parameters_; }
    const std::vector<StateInfo>& states() const { return states_; }
    /// Transitions that may be taken from every state but their own target.
    const std::vector<Transition>& fromAnyState() const { return fromAny_; }
    /// The state that a fresh animator is in.
    std::size_t startState() const { return start_; }

    /// The index of a state or parameter, or -1.
    int stateIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;
    std::vector<std::string> stateNames() const;
    /// The names of the parameters of one type, or of all when `type` is null.
    std::vector<std::string> parameterNames(const ParameterType* type = nullptr) const;

private:
    std::string name_;
    std::string file_;
    std::vector<ParameterInfo> parameters_;
    std::vector<StateInfo> states_;
    std::vector<Transition> fromAny_;
    std::size_t start_ = 0;
};

const char* parameterTypeName(ParameterType type);

}  // namespace lk
