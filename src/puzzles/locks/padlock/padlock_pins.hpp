#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Animator;
class BackgroundController;
template <typename T>
class Schema;

namespace padlock {

inline constexpr int kPins = 4;
inline constexpr float kDroppedY = -2.36F;  ///< A pin's local y after a miss, fallen back into the lock.

/// The position index that a pin heading for `posNumber` turns back to once there: the other end of its pair.
int otherEnd(int posNumber);

/// What catching pin `pin` does: the step it marks, the position the next pin heads for and how much faster than the
/// base speed it moves. The last pin has no next one (`nextPosition` -1) and leaves the speed at 0.
struct Catch {
    int step = 0;
    int nextPosition = -1;
    float speedUp = 0.0F;  ///< World units per second added to the base speed.
};
Catch catchOf(int pin);

}  // namespace padlock

/// A padlock with four pins. One pin at a time slides between its two points; a tap while it is inside its catch
/// zone fixes it and starts the next one, faster; a tap outside drops every pin and starts over from the first.
/// After the fourth catch the padlock opens, its close-up closes and the box it locked shows.
///
/// It stands on the close-up's puzzle object: its own box collider takes the taps, the close-up's opener is two
/// levels above it and the room with its step plan three.
class Katanac final : public Component {
public:
    /// The four pins, each with an `OnTriggerEnterEvent` whose partner is set while the pin is in its catch zone, and a
    /// box collider.
    std::vector<Ref<Object>> pins;
    /// Eight points, two a pin: pin k slides between entries 2k and 2k + 1.
    std::vector<Ref<Object>> positions;
    Ref<Animator> anim;            ///< The close-up's animator, with the bool "Front".
    Ref<Object> kutija;            ///< The box shown once the padlock is open.
    Ref<BackgroundController> bc;  ///< The room's background.
    Event onRestartHint;           ///< Fired at every miss and restart.
    Event onRestartSound;          ///< Fired at every miss.
    Event onFinish;                ///< Fired when the fourth pin is caught.
    int currentPin = 0;            ///< The moving pin, 0 to 3.
    int posNumber = 0;             ///< The entry of `positions` the moving pin heads for.
    float speed = 0.0F;            ///< World units per second of the moving pin now.
    float defaultSpeed = 0.0F;     ///< World units per second of the first pin; later pins add to it.
    bool stop = false;             ///< Nothing moves any more: the padlock is open.

    static void describe(Schema<Katanac>& schema);

    /// A tap that tries to catch the moving pin.
    void Click();
    /// Drops every pin and starts over from the first, silently and at the speed it had.
    void Restart();
    /// Stops the pins, and sets them going at the base speed 1.25 s later.
    void TurnPinsOn();
    void TurnPinsOff();
    /// The base and the current speed, in world units per second.
    void SetSpeed(float value);
    /// The current speed; the base speed becomes 4.
    void SetOnlySpeed(float value);
    /// Opens the padlock's close-up half a second later.
    void OpenWithDelay();

protected:
    void everyFrame() override;

private:
    void TurnOn();
    void speedDelay();
    void Open();
    /// Every pin back down, and pin 0 heads for its first point again.
    void dropPins();
    Object* closeUp() const;
    Routine finishing();
};

}  // namespace lk
