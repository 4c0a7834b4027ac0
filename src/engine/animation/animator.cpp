/*
 * Runs a state machine over animation clips: each step advances the current state's time, writes
 * its pose, runs the calls that came due and takes at most one transition. The state index,
 * elapsed time and parameter values belong to the animator, while the controller is shared and
 * constant. Methods that use this state go through ready() first, which sets it up again when the
 * controller has changed. Since a call can replay a state or swap the controller in the middle of
 * a step, enter() counts plays and runCalls() reports when the step must stop.
 */
#include "engine/animation/animator.hpp"

#include "engine/animation/animation_system.hpp"
#include "engine/animation/content_checks.hpp"
#include "engine/base/errors.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/engine.hpp"

namespace lk {

LK_COMPONENT(Animator);

namespace {

/// An animator's controller in content: the name of its document, checked against the objects it drives.
class ControllerType final : public ValueType {
public:
    std::string name() const override { return "animator controller"; }
    void read(void* field, const ContentValue& value, LoadContext& context) const override {
        auto& controller = *static_cast<std::shared_ptr<const AnimatorController>*>(field);
        const std::string* text = value.asText();
        if (text == nullptr) context.fail(value.line, "a controller is written as the name of its document");
        if (isNonePath(*text)) {
            controller = nullptr;
            return;
        }
        AnimationSystem& system = AnimationSystem::of(Engine::current(), context.currentFile());
        // Asked before loading, so that a wrong name is reported at its line in the file being
        // read.
        context.requireAsset("animator", *text, value.line);
        controller = system.controller(*text);
        Object& self = context.self();
        // The paths of every state are checked against the owning object now, so a wrong one fails
        // at load and not when that state first plays.
        for (const StateInfo& state : controller->states()) {
            checkClipTargets(state.clip, controller->file(), self, context, value.line);
        }
    }
    std::string toText(const void* field) const override {
        const auto& controller = *static_cast<const std::shared_ptr<const AnimatorController>*>(field);
        return controller ? controller->name() : "none";
    }
    // Failure leaves the field as it was, because the assignment happens only after controller()
    // has returned. No clip targets are checked here, as no owning object is at hand.
    bool fromText(void* field, std::string_view text) const override {
        auto& controller = *static_cast<std::shared_ptr<const AnimatorController>*>(field);
        if (isNonePath(text)) {
            controller = nullptr;
            return true;
        }
        try {
            controller = AnimationSystem::of(Engine::current(), "a controller").controller(text);
            return true;
        } catch (const ContentError&) {
            return false;
        }
    }
    // The copy shares the controller. That is enough because it is constant, and each animator
    // keeps its own state and values.
    void copy(void* target, const void* source, const CloneMap&) const override {
        *static_cast<std::shared_ptr<const AnimatorController>*>(target) =
            *static_cast<const std::shared_ptr<const AnimatorController>*>(source);
    }
    Value toValue(const void* field) const override { return toText(field); }
};

}  // namespace

const ValueType& describeValueType(TypeTag<std::shared_ptr<const AnimatorController>>) {
    static const ControllerType type;
    return type;
}

void Animator::describe(Schema<Animator>& schema) {
    schema.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime);
    schema.operation("Play", &Animator::playNamed).checked(namesInAnimator(AnimatorName::State));
    schema.operation("SetTrigger", &Animator::setTriggerNamed).checked(namesInAnimator(AnimatorName::Trigger));
    schema.operation("ResetTrigger", &Animator::resetTriggerNamed).checked(namesInAnimator(AnimatorName::Trigger));
}

// Does nothing while the controller is the one already set up, so it is cheap to call anywhere and
// does not reset a running state. For a new controller, values_ is refilled in the order of its
// parameters, which lets one index serve both lists, and the found targets are dropped because
// they belong to the old clips.
void Animator::ready() const {
    if (controller == nullptr || readyFor_ == controller.get()) return;
    readyFor_ = controller.get();
    state_ = controller->startState();
    elapsed_ = 0.0F;
    entered_ = true;
    values_.clear();
    for (const ParameterInfo& p : controller->parameters()) values_.push_back(p.initial);
    targets_.clear();
}

// Disabling keeps state, time and parameters. On enabling again ready() returns early for the same
// controller, so the animation goes on from where it stopped.
void Animator::whenEnabled() {
    ready();
    if (AnimationSystem* system = engine().system<AnimationSystem>()) {
        system->add(*this);
    } else {
        logError("animation", "{}: the engine has no animation system, so nothing animates", describePath());
    }
}

void Animator::whenDisabled() {
    if (AnimationSystem* system = engine().system<AnimationSystem>()) system->remove(*this);
}

void Animator::play(std::string_view state) { play(state, 0.0F); }

// Playing the current state restarts it, and an unknown name is logged and leaves the current
// state running. The pose is not written here but at the next step.
void Animator::play(std::string_view state, float normalizedTime) {
    if (controller == nullptr) {
        logFault("animation", "{}: has no controller to play \"{}\" in", describePath(), state);
        return;
    }
    ready();
    const int index = controller->stateIndex(state);
    if (index < 0) {
        logFault("animation", "{}: no state \"{}\" in {}; {}", describePath(), state, controller->file(),
                 nearestName(state, controller->stateNames()));
        return;
    }
    const auto s = static_cast<std::size_t>(index);
    // Normalised time becomes seconds: 0.5 in a clip of 2 seconds starts at 1 second.
    enter(s, normalizedTime * controller->states()[s].clip.duration());
}

// Every change of state goes through here. entered_ makes the next step show this moment without
// advancing, and plays_ tells a runCalls in progress that its clip is no longer the one playing,
// even when the same state was started again.
void Animator::enter(std::size_t state, float elapsed) {
    state_ = state;
    elapsed_ = elapsed;
    entered_ = true;
    ++plays_;
}

// Returns the index into values_, or -1 after logging the reason; setters then do nothing and
// getters give false or 0. A name of another type is refused too, and the suggestion for an
// unknown name draws only on parameters of the wanted type.
int Animator::parameter(std::string_view name, ParameterType type, const char* doing) const {
    if (controller == nullptr) {
        logFault("animation", "{}: has no controller to {} \"{}\" in", describePath(), doing, name);
        return -1;
    }
    ready();
    const int index = controller->parameterIndex(name);
    if (index < 0) {
        logFault("animation", "{}: no {} \"{}\" in {}; {}", describePath(), parameterTypeName(type), name,
                 controller->file(), nearestName(name, controller->parameterNames(&type)));
        return -1;
    }
    const ParameterType actual = controller->parameters()[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        logFault("animation", "{}: \"{}\" in {} is {} {}, not a {}", describePath(), name, controller->file(),
                 actual == ParameterType::Int ? "an" : "a", parameterTypeName(actual), parameterTypeName(type));
        return -1;
    }
    return index;
}

void Animator::setBool(std::string_view name, bool value) {
    const int i = parameter(name, ParameterType::Bool, "set");
    if (i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameter(name, ParameterType::Bool, "read");
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::setInteger(std::string_view name, int value) {
    const int i = parameter(name, ParameterType::Int, "set");
    if (i >= 0) values_[static_cast<std::size_t>(i)] = value;
}

int Animator::getInteger(std::string_view name) const {
    const int i = parameter(name, ParameterType::Int, "read");
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0;
}

// The trigger stays set over any number of steps until a transition that tests it is taken or it
// is reset; setting it twice counts once.
void Animator::setTrigger(std::string_view name) {
    const int i = parameter(name, ParameterType::Trigger, "set");
    if (i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::resetTrigger(std::string_view name) {
    const int i = parameter(name, ParameterType::Trigger, "reset");
    if (i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    if (controller == nullptr) return none;
    ready();
    return controller->states()[state_].clip.name;
}

// Without the null check, an empty name would match the empty text that currentState() returns
// when there is no controller.
bool Animator::isInState(std::string_view name) const { return controller != nullptr && currentState() == name; }

// Goes past 1 once a clip that does not loop has ended, because its elapsed time keeps growing: 3
// seconds into a clip of 2 gives 1.5.
float Animator::normalizedTime() const {
    if (controller == nullptr) return 0.0F;
    ready();
    return elapsed_ / controller->states()[state_].clip.duration();
}

bool Animator::hasState(std::string_view name) const {
    return controller != nullptr && controller->stateIndex(name) >= 0;
}

bool Animator::hasParameter(std::string_view name) const {
    return controller != nullptr && controller->parameterIndex(name) >= 0;
}

// The next pose or call finds its objects anew; state, time and parameters are untouched.
void Animator::rebind() { targets_.clear(); }

void Animator::writeCurrentPose() {
    const Clip& clip = controller->states()[state_].clip;
    writePose(clip, targets_.of(state_, clip, object(), *this), clipTime(elapsed_, clip.length, clip.loop));
}

// Runs the calls due between two moments and returns false when one of them changed what is
// playing. fromIncluded is true only at the start of a play; otherwise a call exactly at from,
// which the previous step reached, would run twice.
bool Animator::runCalls(float from, float to, bool fromIncluded) {
    const Clip& clip = controller->states()[state_].clip;
    const std::vector<std::size_t> due = callsBetween(clip, clip.loop, from, to, fromIncluded);
    if (due.empty()) return true;
    // Held as a copy, since a call may lead to rebind() and clear the cache during the loop.
    const std::vector<Target> targets = targets_.of(state_, clip, object(), *this);
    const std::uint64_t plays = plays_;
    for (const std::size_t i : due) {
        // Targets list the tracks first and then the calls: in a clip with 3 tracks, the call at
        // index 1 uses target 4.
        runCall(clip.calls[i], targets[clip.tracks.size() + i]);
        // The second test catches a controller that was replaced and not yet taken up by ready().
        if (plays_ != plays || readyFor_ != controller.get()) return false;
    }
    return true;
}

bool Animator::takeTransition() {
    const StateInfo& state = controller->states()[state_];
    const float normalized = elapsed_ / state.clip.duration();
    const Transition* taken = nullptr;
    for (const Transition& t : controller->fromAnyState()) {
        // Skipping the current state keeps a flag that stays true from restarting that state at
        // every step.
        if (t.target != state_ && conditionsHold(t.conditions, values_)) {
            taken = &t;
            break;
        }
    }
    if (taken == nullptr) {
        for (const Transition& t : state.transitions) {
            // A negative exit time means there is none. With an exit time of 1, a clip of 0.5
            // seconds qualifies once 0.5 seconds have elapsed. The first match in order wins.
            if ((t.exitTime < 0.0F || normalized >= t.exitTime) && conditionsHold(t.conditions, values_)) {
                taken = &t;
                break;
            }
        }
    }
    if (taken == nullptr) return false;
    // Only triggers that the taken transition tested are used up; other triggers, bools and ints
    // keep their values.
    for (const Condition& c : taken->conditions) {
        if (controller->parameters()[c.parameter].type == ParameterType::Trigger) values_[c.parameter] = 0;
    }
    enter(taken->target, 0.0F);
    return true;
}

void Animator::step(float seconds) {
    if (controller == nullptr) return;
    ready();
    const std::shared_ptr<const AnimatorController> keep = controller;  // A call may replace the controller.
    const StateInfo& state = controller->states()[state_];
    const float from = elapsed_;
    const bool starting = entered_;
    // Cleared before any call runs, because a call that plays a state sets it again for the next
    // step.
    entered_ = false;
    // The first step of a play ignores the passed time, so the starting moment is shown. Later,
    // 0.02 seconds at speed 2 in a state of speed 0.5 advance 0.02. A negative speed stops at 0
    // unless the clip loops.
    if (!starting) {
        elapsed_ += seconds * speed * state.speed;
        if (!state.clip.loop && elapsed_ < 0.0F) elapsed_ = 0.0F;
    }
    // The pose comes before the calls, so they find the objects where the clip has put them.
    writeCurrentPose();
    if (!runCalls(from, elapsed_, starting)) return;
    // Must follow runCalls, which needs the unshortened time to see that the loop's end was
    // passed.
    if (state.clip.loop) elapsed_ = shortenLoop(elapsed_, state.clip.duration());
    if (!takeTransition()) return;
    // The new state's first pose shows at once; its own transitions wait for the next step.
    entered_ = false;
    writeCurrentPose();
    // from and to are equal, so with the start included only calls at the new state's first moment
    // run.
    runCalls(elapsed_, elapsed_, true);
}

}  // namespace lk
