#pragma once

#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/object.hpp"

namespace lk {

/// Counts a puzzle's partial successes and finishes, with the success sound, when the count lands on its target.
/// Only landing counts: a count that passes the target never finishes, and one that lands on it again finishes again.
/// Warning: the finish runs as a routine of this object, so put the counter on an object that stays active.
class Counter final : public Component {
public:
    int counter = 0;
    int finishCounter = 0;  ///< The count on which it finishes.
    Event onFinishCounter;
    Event onIncriseCounter;      ///< Fired on every increase.
    float onFinishDelay = 0.0F;  ///< Seconds between landing on the target and `onFinishCounter`.

    static void describe(Schema<Counter>& schema);

    void IncriseCounter();
    /// Lowers the count; nothing fires.
    void DecriseCounter();
    /// Sets the count to 0; nothing fires.
    void ResetCounter();

protected:
    void whenStarted() override;

private:
    /// Runs to its end whatever the count does meanwhile; only deactivation stops it.
    Routine finish();
};

/// Whether the mask at `index` of a seven-segment display is active (its segment hidden) for `digit` 0 to 9. Masks
/// by position: 0 top, 1 middle, 2 bottom, 3 upper left, 4 upper right, 5 lower left, 6 lower right. Digits 1 and 7
/// hide every mask but theirs, so masks beyond the seventh are active for them only.
bool segmentMaskActive(int digit, std::size_t index);

/// One decimal digit on a drawn seven-segment display, shown by switching the masks that cover segments.
class DisplayNumber8Segments final : public Component {
public:
    bool Informatika = false;  ///< Shows `numberToSet` each time it is enabled.
    int numberToSet = 0;
    std::vector<Ref<Object>> masks;  ///< An active mask hides its segment.

    static void describe(Schema<DisplayNumber8Segments>& schema);

    /// Shows digit `num` from 0 to 9; any other value changes nothing.
    void SetNumber(int num);

protected:
    void whenEnabled() override;
};

}  // namespace lk
