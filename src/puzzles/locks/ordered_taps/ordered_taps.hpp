#pragma once

#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "level/room/room_check.hpp"

namespace lk {

class Animator;
class BoxCollider;
class Collider;
class SoundSource;
template <typename T>
class Schema;

namespace ordered_taps {

/// The position of the sequence that `order` holds equal to `counter`, or -1 when the object is not the right one
/// there.
int rightPosition(const std::vector<int>& order, int counter);

/// What a trigger does to the counter: its value afterwards, and whether the trigger was a mistake.
struct Step {
    int counter = 0;
    bool mistake = false;
};
/// A trigger of position `i`: unordered, every trigger counts one up; ordered, only the expected position does.
Step trigger(bool ordered, bool resetOnMistake, int i, int counter);
/// A trigger with an object id against the ids expected in order. Beyond the end of the list nothing changes.
Step triggerWithObject(bool ordered, bool resetOnMistake, const std::vector<int>& orderedObject, int id, int counter);

/// The element that may take taps while the melody's hint plays at plan step `step`, or -1 for none.
int hintElementAtStep(int step);

}  // namespace ordered_taps

/// Keeps the position reached in one sequence of taps on a few objects. When the position reaches `maxCounter` the
/// puzzle is done: `onCounterEnd` fires, `bc` goes, and `delay` seconds later `onCounterEndDelay` fires with the
/// success sound (which the first-aid room leaves to its own ending).
///
/// The position is class-wide: a scene holds one such sequence, and every trigger of it reads the same position.
class CounterTrigger final : public Component {
public:
    Ref<BoxCollider> bc;             ///< Destroyed when the sequence is complete; may be none.
    int maxCounter = 0;              ///< Taps in the sequence.
    bool ordered = false;            ///< Taps must come in order; otherwise every trigger counts one up.
    bool resetOnMistake = false;     ///< A wrong position sets the sequence back to its start.
    std::vector<int> orderedObject;  ///< The object id expected at each position, for `TriggerCounterWithObject`.
    Event onCounterEnd;              ///< Fired when the sequence is complete.
    float delay = 0.0F;              ///< Seconds from `onCounterEnd` to `onCounterEndDelay`.
    Event onCounterEndDelay;
    Event onMistake;  ///< Fired at each wrong tap and each reset.

    /// The next position expected; 0 at the start. Once complete it stands at `maxCounter` + 1, which no element
    /// matches, so only a reset and a whole new run-through complete it again.
    static inline ClassWide<int> counter{0};

    static void describe(Schema<CounterTrigger>& schema);

    void TriggerCounter(int i);
    void TriggerCounterWithObject(int id);
    /// Back to the start, with `onMistake`; the piano room also sounds its error outside a hint.
    void ResetCounter();
    /// Back to the start, and the melody plays again from its beginning unless it is still playing.
    void ResetWithoutCloseMuzickoLvl8();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void apply(const ordered_taps::Step& step);
    Routine finishing();
};

/// One tappable object of a sequence, which knows at which positions it is the right one.
class CounterElement final : public Component, public RoomRequirements {
public:
    Ref<Object> counter;     ///< The object with the sequence's `CounterTrigger`.
    std::vector<int> order;  ///< Positions, from 0, at which this object is right; one per use in the sequence.

    static void describe(Schema<CounterElement>& schema);

    /// A tap: the right position advances the sequence; any other sends it back with the error sound.
    void Click();
    void Error();

    void checkRoom(RoomCheck& check) const override;
};

/// A piano key of a sequence: pressing it shows its pressed look and silences the demonstration of the melody.
class Dirka final : public Component, public RoomRequirements {
public:
    Ref<Object> counter;         ///< The object with the sequence's `CounterTrigger`.
    std::vector<int> order;      ///< Positions, from 0, at which this key is right.
    Ref<SoundSource> playSound;  ///< The melody's demonstration, which a key press stops.
    Ref<Animator> playAnimator;  ///< The demonstration's animation, which a key press switches off.
    Ref<Object> child;           ///< The key's pressed look, its first child; set at start.

    static void describe(Schema<Dirka>& schema);

    /// Every key of the keyboard rises, the demonstration stops, and this one shows pressed.
    void Pressed();
    void Relesed();
    /// As an element's tap, without the error sound: a wrong key only sends the sequence back.
    void Click();
    /// Every key of the keyboard rises.
    void ResetujSveDirke();
    /// Switches on listener 1 of every tap on the keyboard that has one, which a hint binds to the step plan.
    void ActivateListenerNextStep();

    void checkRoom(RoomCheck& check) const override;

protected:
    void whenStarted() override;

private:
    std::vector<Dirka*> keyboard() const;
};

/// While the melody's hint (hint number 2) plays, lets only the element that its current step shows take taps.
class CounterElementCollider final : public Component {
public:
    std::vector<Ref<Collider>> counterElements;  ///< The tappable objects of the sequence, in content order.

    static void describe(Schema<CounterElementCollider>& schema);

protected:
    void everyFrame() override;
};

}  // namespace lk
