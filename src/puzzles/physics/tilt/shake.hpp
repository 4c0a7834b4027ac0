#pragma once

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "puzzles/physics/tilt/shake_rules.hpp"

namespace lk {

/// Fires an event when the device is swung left and right several times in a row while a level is played, or, as
/// the touch alternative, when a finger is rubbed left and right quickly. After firing it waits `enableAfterTime`
/// before it can fire again. Switched off, it does nothing: rooms hold it off until it is wanted.
class AccelerometerShake final : public Component {
public:
    Event onShaked;
    /// Warning: the four settings below are overwritten with -0.15, 0.15, 5 and 0 when the detector starts, so
    /// content cannot change them; the desktop's shake key and the scripted shake swing to match those values.
    float accelerationLeft = -0.15F;  ///< g; a swing to the left reads below it.
    float accelerationRight = 0.15F;  ///< g; a swing to the right reads above it.
    int shakeTimes = 5;               ///< Alternating swings that make a shake.
    float enableAfterTime = 0.0F;     ///< Seconds after firing before it can fire again.
    /// The longest pause between two swings, in seconds. Warning: a device passes through no tilt between a swing
    /// to the left and one to the right, so 0 lets only an instant reversal count.
    float maxPauseBetween = 0.0F;

    TiltSwings swings;  ///< The device's swings so far.
    FingerRub rub;      ///< The finger's rub so far.
    bool done = false;  ///< Fired, waiting to be able to fire again.

    static void describe(Schema<AccelerometerShake>& schema);

    /// Forgets the swings counted so far.
    void Restart();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void shaken();
    /// Dies with its object's activation, which leaves the detector `done` until a fresh copy of the room.
    Routine rearm();
};

}  // namespace lk
