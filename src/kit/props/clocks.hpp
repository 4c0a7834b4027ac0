#pragma once

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace lk {

// Wall clocks that show the device's local time. Angles are degrees about each hand's local z; negative turns
// clockwise on the face. Warning: the hour hand's artwork is drawn 122 degrees clockwise from twelve, the other
// hands at twelve.

/// The hands of a clock face, in degrees.
struct HandAngles {
    float hour = 0.0F;
    float minute = 0.0F;
    float second = 0.0F;
};

/// The hour hand's lag behind the full hour, in degrees: 6 for each whole 12 minutes, so it moves in 6-degree steps.
int hourMarkFor(int minute);
/// The ticking clock's hands at hour (0 to 23), minute and second, the hour hand lagging by `hourMark`.
HandAngles clockHands(int hour, int minute, int second, int hourMark);

/// A wall clock that shows the time and ticks once a second while the room shows; it falls silent under a pausing
/// dialog and under the loading overlay.
class ClockMath final : public Component {
public:
    Ref<Object> secondArm;
    Ref<Object> minuteArm;
    Ref<Object> hourArm;
    float asd = 0.0F;  ///< The second hand's angle read at the start of this frame.
    float old = 0.0F;  ///< The angle at the last tick.
    int hourMark = 0;  ///< Degrees.

    static void describe(Schema<ClockMath>& schema);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void markHour();
    void showTime();
};

// The engine's wall clock already holds the name in this namespace; content knows the component by its own name.
namespace wall {

/// A silent wall clock, which stands still while time does.
class Clock final : public Component {
public:
    Ref<Object> secondsArm;
    Ref<Object> minutesArm;
    Ref<Object> hoursArm;

    static void describe(Schema<Clock>& schema);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void showTime();
};

}  // namespace wall

/// A clock whose hands turn anticlockwise by positive angles; its face is drawn mirrored for it.
class ClockAnim final : public Component {
public:
    Ref<Object> hours;
    Ref<Object> minutes;
    Ref<Object> seconds;
    bool analog = false;  ///< Hands move smoothly, with the fractions of their units.

    static void describe(Schema<ClockAnim>& schema);

protected:
    void everyFrame() override;
};

}  // namespace lk
