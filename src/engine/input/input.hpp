#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include <glm/glm.hpp>

namespace lk {

/// Keys that the game and the desktop stand-ins read.
enum class Key : std::uint8_t { Escape, Left, Right, Up, Down, W, A, S, D, Space, Return, Backspace, R, Count };

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, in pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0F};
    glm::vec2 deltaPosition{0.0F};
    TouchPhase phase = TouchPhase::Began;
};

/// Something the platform or a script saw. Positions are pixels from the bottom left of the screen.
struct InputEvent {
    enum class Kind : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Wheel, Acceleration };
    Kind kind = Kind::PointerMove;
    int finger = 0;            ///< 0 is the first finger or the left button; 1 the second finger.
    glm::vec2 position{0.0F};  ///< For pointer events; for the wheel, the point to pinch about.
    Key key = Key::Escape;
    float amount = 0.0F;           ///< Wheel steps, positive away from the user.
    glm::vec3 acceleration{0.0F};  ///< In units of gravity, for Acceleration.
};

/// The polled input state. It changes only at the start of a tick, so it is stable for the whole tick. A press and
/// its release never fall in the same tick: a release that arrives with its press waits for the next tick.
class Input {
public:
    static constexpr int kFingers = 2;

    /// Queues an event for the next tick. Main thread only.
    void queue(const InputEvent& event) { queued_.push_back(event); }
    /// Applies the queued events; the engine calls it first in each tick.
    void beginTick();

    /// Where the first finger or the mouse is.
    glm::vec2 pointerPosition() const { return fingers_[0].position; }
    /// Pressed in this tick. Button 1 is the second finger.
    bool buttonDown(int button) const { return valid(button) && fingers_[button].down; }
    bool button(int button) const { return valid(button) && fingers_[button].held; }
    bool buttonUp(int button) const { return valid(button) && fingers_[button].up; }
    /// Fingers on the screen this tick, including those lifted in this tick.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    /// Where a pinch of the wheel is centred and by how many steps, this tick.
    float wheel() const { return wheel_; }
    glm::vec2 wheelPosition() const { return wheelPosition_; }

    bool keyDown(Key key) const { return keys_[index(key)].down; }
    bool key(Key key) const { return keys_[index(key)].held; }
    bool keyUp(Key key) const { return keys_[index(key)].up; }

    /// The device's acceleration in units of gravity, towards the ground; (0, 0, -1) lying flat, screen up.
    glm::vec3 acceleration() const { return acceleration_; }

    /// Forgets every press, as when the app loses focus.
    void reset();

private:
    struct Button {
        bool down = false;
        bool held = false;
        bool up = false;
        bool pressedThisTick = false;
        glm::vec2 position{0.0F};
        glm::vec2 previous{0.0F};
    };
    struct KeyState {
        bool down = false;
        bool held = false;
        bool up = false;
        bool pressedThisTick = false;
    };
    static bool valid(int button) { return button >= 0 && button < kFingers; }
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

    std::deque<InputEvent> queued_;
    std::array<Button, kFingers> fingers_{};
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    std::vector<Touch> touches_;
    float wheel_ = 0.0F;
    glm::vec2 wheelPosition_{0.0F};
    glm::vec3 acceleration_{0.0F, 0.0F, -1.0F};
};

}  // namespace lk
