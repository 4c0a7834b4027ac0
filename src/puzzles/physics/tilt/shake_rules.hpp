#pragma once

#include <glm/glm.hpp>

namespace lk {

/// How far and how often the device must swing for a shake. Accelerations are in units of gravity along the
/// screen's x, positive when the device is tilted to the right.
struct SwingLimits {
    float left = -0.15F;           ///< A swing to the left reads below this.
    float right = 0.15F;           ///< A swing to the right reads above this.
    int times = 5;                 ///< Alternating swings that make a shake.
    float maxPauseBetween = 0.0F;  ///< Seconds without a swing after which the count starts again.
};

/// The swings of the device counted so far. One swing is counted each time the acceleration passes a limit on the
/// other side from the last counted one, so that swinging to one side only counts once.
struct TiltSwings {
    int shaked = 0;            ///< Swings counted.
    bool shakedLeft = false;   ///< The last counted swing was to the left.
    bool shakedRight = false;  ///< The last counted swing was to the right.
    float time = 0.0F;         ///< Seconds since the acceleration was last past a limit.

    /// Takes one frame's acceleration `ax` after `frameTime` seconds. While `done`, nothing counts and the pause
    /// goes on. True when the swings make a shake; the count then starts again from 0.
    /// Warning: the side of the last counted swing survives a pause, so after a pause a swing to that same side does
    /// not count.
    bool step(float ax, float frameTime, const SwingLimits& limits, bool done);
};

/// A finger rubbed left and right, the touch alternative to shaking. Positions are screen pixels.
struct FingerRub {
    /// Pixels a finger may stray above or below where it went down before the rub stops counting.
    static constexpr float kBand = 150.0F;
    /// Pixels the finger must move sideways within one frame for that frame to give a direction.
    static constexpr float kLeg = 15.0F;
    /// Reversals of direction beyond which the rub counts as a shake.
    static constexpr int kReversals = 3;
    /// Seconds after the finger went down within which the reversals must come.
    static constexpr float kMostSeconds = 1.5F;

    float mouseMoveTime = 0.0F;         ///< Seconds since the finger went down.
    glm::vec3 lastMousePosition{0.0F};  ///< The finger in the previous frame; z is 0.
    bool moveToLeft = false;            ///< The last sideways movement was to the left.
    bool moveToRight = false;           ///< The last sideways movement was to the right.
    int directionChanged = 0;           ///< Reversals since the finger went down.
    float maxY = 0.0F;                  ///< The band the finger must stay in, pixels.
    float minY = 0.0F;
    bool stop = false;  ///< The finger left the band: nothing counts until it goes down again.

    /// The finger went down at `at`. The direction of the last movement is kept from the previous touch.
    void begin(glm::vec2 at);
    /// The finger is held at `at` one frame of `frameTime` seconds later; only call it while `stop` is false. True
    /// when the rub makes a shake (never while `done`); the reversals and the time then start again.
    bool follow(glm::vec2 at, float frameTime, bool done);
};

}  // namespace lk
