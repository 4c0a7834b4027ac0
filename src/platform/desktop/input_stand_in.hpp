#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/input.hpp"

namespace lk {

/// Stands in for a phone's touch screen and motion sensor on a desktop. The window tells it what it saw between
/// ticks (the mouse, the wheel, the keys held, real touches and a real sensor's readings), and once before each tick
/// it hands over the events that a phone would have given: the mouse as the first finger, a wheel step as a short
/// two-finger pinch about the pointer, arrow keys or WASD as a tilt that eases in and out, and Space as a shake.
/// Positions are pixels from the bottom left of the screen.
class InputStandIn {
public:
    /// Pixels by which the two fingers of a pinch spread apart per wheel step away from the user. The room camera
    /// travels about 0.7 of its 4 units of zoom per step.
    static constexpr float kPinchPerStep = 100.0F;
    /// Ticks over which one wheel step's pinch is spread.
    static constexpr int kPinchTicksPerStep = 4;
    /// Distance between the two fingers of a pinch, in pixels: it starts at kNarrowest when spreading and ends there
    /// when closing, and never passes kWidest. A longer turn of the wheel is played as several pinches.
    static constexpr float kNarrowest = 60.0F;
    static constexpr float kWidest = 600.0F;

    /// The tilt that a held key eases towards, in units of gravity along its axis: beyond every threshold the game's
    /// tilt tasks test (the strongest is 0.8).
    static constexpr float kFullTilt = 0.9F;
    /// Seconds in which the tilt covers 63% of the way to where the keys point; it is within 1% after 0.6 s.
    static constexpr float kTiltEasing = 0.12F;
    /// A shake swings the sideways acceleration between +kShakeSwing and -kShakeSwing g, kShakeLegs times, each swing
    /// held kShakeLegTicks ticks: about six swings a second, as a person shakes a phone. Shake detectors count five
    /// alternating swings past 0.15 g. Holding Space keeps shaking.
    static constexpr float kShakeSwing = 0.6F;
    static constexpr int kShakeLegs = 8;
    static constexpr int kShakeLegTicks = 5;
    /// The acceleration of a phone lying flat, screen up, in units of gravity: no tilt either way.
    static constexpr glm::vec3 kAtRest{0.0F, 0.0F, -1.0F};

    /// A mouse button went down or up: the left button is finger 0 and the right one finger 1.
    void mouseButton(int finger, bool down, glm::vec2 position);
    /// The mouse moved: every finger that the mouse plays follows it.
    void mouseMoved(glm::vec2 position);
    /// The wheel turned by `steps` (positive away from the user) with the pointer at `position`. It spreads two
    /// fingers apart about the pointer (zooming in) or brings them together, unless a mouse button is held.
    void wheel(float steps, glm::vec2 position);
    /// A real finger touched, moved or lifted. `id` is the platform's finger id, which may be any number: fingers
    /// take the free slots in the order they touch, and one beyond the slots is ignored until it lifts.
    void fingerDown(std::int64_t id, glm::vec2 position);
    void fingerMoved(std::int64_t id, glm::vec2 position);
    void fingerUp(std::int64_t id, glm::vec2 position);
    /// A tilt or shake key went down or up; other keys are ignored.
    void keyChanged(Key key, bool held);
    /// A real motion sensor's reading in units of gravity, as the game reads it. Held keys tilt it further.
    void sensorReading(glm::vec3 acceleration);
    /// Lets go of every key and ends a pinch, as when the window loses the keyboard.
    void releaseAll();

    /// Appends the events of the coming tick to `out`. Call it once before each tick.
    void tick(std::vector<InputEvent>& out);

    /// The acceleration handed over last, in units of gravity.
    glm::vec3 acceleration() const { return acceleration_; }
    /// Whether a wheel pinch holds the fingers.
    bool pinching() const { return pinch_.has_value(); }

private:
    /// What the window saw, kept in order until the tick.
    struct Seen {
        enum class Kind : std::uint8_t { Down, Move, Up, Wheel };
        Kind kind = Kind::Move;
        int finger = 0;
        glm::vec2 position{0.0F};
        float steps = 0.0F;
        bool fromMouse = true;  ///< Else a real finger.
    };
    /// A pinch played by the wheel: placed, spread or closed over a few ticks, released, and the fingers given back.
    struct Pinch {
        enum class Stage : std::uint8_t { Place, Spread, Return };
        Stage stage = Stage::Place;
        glm::vec2 centre{0.0F};
        float spread = kNarrowest;  ///< Pixels between the fingers.
    };

    void pass(const Seen& seen, std::vector<InputEvent>& out);
    void advancePinch(std::vector<InputEvent>& out);
    void endPinch(std::vector<InputEvent>& out);
    void placeFingers(std::vector<InputEvent>& out, InputEvent::Kind kind) const;
    /// Moves the fingers that the mouse plays to the pointer.
    void fingersToPointer(std::vector<InputEvent>& out) const;
    glm::vec3 nextAcceleration();

    std::vector<Seen> seen_;
    std::array<bool, Input::kFingers> mouseHeld_{};
    glm::vec2 pointer_{0.0F};
    std::optional<Pinch> pinch_;
    float wheelSteps_ = 0.0F;   ///< Wheel steps not yet played as a pinch.
    bool cancelPinch_ = false;  ///< The keyboard was lost: the next tick ends a pinch.
    std::array<std::optional<std::int64_t>, Input::kFingers> touchSlots_{};

    std::array<bool, static_cast<std::size_t>(Key::Count)> keys_{};
    glm::vec2 tilt_{0.0F};  ///< The eased tilt, g along x (right) and y (top away from the player).
    std::optional<glm::vec3> sensor_;
    int shakeLegsLeft_ = 0;
    int shakeTicksLeft_ = 0;
    float shakeSign_ = 1.0F;
    glm::vec3 acceleration_ = kAtRest;
    bool accelerationSent_ = false;
};

/// Turns a motion sensor's reading in metres per second squared, which points away from the ground, into the
/// acceleration that the game reads: units of gravity, pointing towards the ground.
glm::vec3 accelerationFromSensor(glm::vec3 metresPerSecondSquared);

}  // namespace lk
