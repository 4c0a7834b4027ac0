#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace lk {

template <typename T>
class Schema;

/// The music room's ordered-hit counter: hits in the right order advance it; a wrong hit resets it and freezes one
/// bar item for a moment, so that its item can neither follow the finger nor be dragged.
class CounterTriggerLVL1 final : public Component {
public:
    Event onWrong;                 ///< Fires on a wrong hit.
    int maxCounter = 0;            ///< Hits of a complete sequence.
    bool ordered = false;          ///< Hits are counted; otherwise every counted hit only sets `counter` to 0.
    Event onCounterEnd;            ///< Fires once `counter` reaches `maxCounter`.
    Event onCounterIncrise;        ///< Fires at every right hit, before `counter` grows.
    int counter = 0;               ///< Right hits so far.
    Ref<Object> asset;             ///< The music-room bar item that a wrong hit freezes.
    bool corutineStarted = false;  ///< A freeze runs; wrong hits meanwhile change nothing.

    static void describe(Schema<CounterTriggerLVL1>& schema);

    /// A hit that is right when `i` equals the hits so far.
    void TriggerCounter(int i);
    /// The wrong hit: back to 0, the bar item frozen, the error sound unless a hint is showing.
    void ResetCounter();
    void ActivateListenerOnIncrise(int index);
    void DeactivateListenerOnIncrise(int index);

protected:
    void whenStarted() override { counter = 0; }

private:
    /// Lets the frozen bar item go again after a moment, putting its item back as a tap would.
    Routine freeze();
};

/// A hit element of the music room: right at any of the counts it lists.
class CounterElementLvl1 final : public Component {
public:
    Ref<Object> counter;     ///< The object that carries the `CounterTriggerLVL1`.
    std::vector<int> order;  ///< The values of the counter at which a hit of this element is right.

    static void describe(Schema<CounterElementLvl1>& schema);

    void Click();
};

}  // namespace lk
