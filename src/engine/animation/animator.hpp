#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.hpp"
#include "engine/animation/controller.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"

namespace lk {

/// Plays a controller's states on its object and the objects below it: clips drive transforms, flags and described
/// fields, and call operations. Parameters and plays take effect at the tick's animation step; of two plays in one
/// tick the last wins. What it stops driving keeps its last value.
///
/// Disabling or deactivating it holds the pose and keeps its state and parameters; what is set meanwhile takes
/// effect at the first step after it is enabled again. Unknown names are faults that name the controller's file.
class Animator final : public Component {
public:
    /// What it plays: content names a document under animations/.
    std::shared_ptr<const AnimatorController> controller;
    /// Multiplies the time it plays by; 0 holds the pose, a negative speed plays backwards.
    float speed = 1.0F;
    /// Plays in unscaled time, so that it moves while the game's time scale is 0.
    bool unscaledTime = false;

    static void describe(Schema<Animator>& schema);

    /// Enters a state from its start, even when it is in that state already.
    void play(std::string_view state);
    /// Enters a state at a normalised time: 0 is its start, 1 its end.
    void play(std::string_view state, float normalizedTime);

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    /// Sets a trigger until a transition that tests it is taken.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    /// The state it is in, as set by the last play or transition; empty without a controller.
    const std::string& currentState() const;
    bool isInState(std::string_view name) const;
    /// Time in the current state over its length: 1 at the end of the first pass, and on beyond it (a loop that
    /// has played hundreds of turns drops whole turns).
    float normalizedTime() const;

    bool hasState(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    /// Finds the objects that its clips drive again, after children were added, removed or renamed.
    void rebind();
    /// One animation step of `seconds` before speeds, as the tick's animation step runs it.
    void step(float seconds);

protected:
    void whenEnabled() override;
    void whenDisabled() override;

private:
    // What content calls, by the names it writes.
    void playNamed(const std::string& state) { play(state); }
    void setTriggerNamed(const std::string& name) { setTrigger(name); }
    void resetTriggerNamed(const std::string& name) { resetTrigger(name); }

    /// Puts a controller's start state and defaults in place when it has none yet (or another controller's).
    void ready() const;
    /// The parameter's index when it exists and has that type; otherwise a fault and -1.
    int parameter(std::string_view name, ParameterType type, const char* doing) const;
    void enter(std::size_t state, float elapsed);
    bool takeTransition();
    void writeCurrentPose();
    /// Runs the current state's calls between two elapsed times; false when a call played another state.
    bool runCalls(float from, float to, bool fromIncluded);

    mutable const AnimatorController* readyFor_ = nullptr;  ///< The controller that the state below belongs to.
    mutable std::size_t state_ = 0;
    mutable float elapsed_ = 0.0F;  ///< Seconds played in the current state, unwrapped.
    mutable bool entered_ = false;  ///< A play or transition that the next step starts from without moving time.
    mutable std::vector<int> values_;
    std::uint64_t plays_ = 0;  ///< Counts plays and transitions, so that a step sees when a call made one.
    mutable ClipTargets targets_;
};

/// Reads an animator's controller from its name in content.
const ValueType& describeValueType(TypeTag<std::shared_ptr<const AnimatorController>>);

}  // namespace lk
