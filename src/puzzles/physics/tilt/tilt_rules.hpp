#pragma once

#include <glm/glm.hpp>

namespace lk::tilt {

/// The acceleration along x past which the ladder object is pushed, in units of gravity; exactly this pushes not.
inline constexpr float kLadderPushTilt = 0.45F;
/// World units a second: an untilted ladder object moving at least this fast keeps going instead of stopping.
inline constexpr float kLadderCoastSpeed = 0.8F;
/// World units a second: the ladder object never moves towards smaller x faster than this.
inline constexpr float kLadderMostBackSpeed = 0.5F;

/// Where a ladder object may stand and where it starts to sound, in world x. The two set-ups stand at the two
/// sides of the room, just past the screen's edge.
struct LadderSide {
    float minX;    ///< World units.
    float maxX;    ///< World units.
    float soundX;  ///< The moving sound starts once the object is past this, towards the screen.
};
LadderSide ladderSide(bool mirror);

/// What a ladder object does in one frame with the tilt `ax` (g) while moving at `vx` (units a second).
enum class LadderMove {
    Push,   ///< The tilt pushes it: add `ladderForce`.
    Stop,   ///< No push and slow: its velocity goes to zero.
    Coast,  ///< No push, but fast enough to keep its velocity.
};
/// Warning: the mirrored set-up stops only while moving towards larger x at 0.8 or faster, so an untilted mirrored
/// object moving towards smaller x keeps its velocity; that is how its room is tuned.
LadderMove ladderMove(float ax, float vx, bool mirror);
/// The push along x for the tilt `ax`, newtons. The mirrored set-up pushes on a left tilt, towards larger x for a
/// positive `speed`: its content gives a negative one.
float ladderForce(float ax, float speed, bool mirror);
/// Whether an object at world x `x` has uncovered the ladder at `ladderX`.
bool ladderReached(float x, float ladderX, bool mirror);
/// Whether the object at world x `x` has come out far enough to make its moving sound.
bool ladderSounds(float x, bool mirror);
/// `vx` held to at most `kLadderMostBackSpeed` towards smaller x.
float ladderSpeedLimit(float vx);
/// `x` held inside the set-up's side of the room.
float ladderClampX(float x, bool mirror);

/// The tilt force of a ball whose speed is capped, one frame at a time. An axis whose last force was above the cap
/// gets no force this frame, so that a strong tilt pushes every other frame. Only a positive force is cut.
struct CappedPush {
    glm::vec2 last{0.0F};  ///< The force of the previous frame, newtons.

    /// The force for the tilt `a` (g) at `speed` newtons per g, with `maxForce` the cap; remembers it.
    glm::vec2 step(glm::vec2 a, float speed, float maxForce);
};
/// Each axis of `velocity` with a size of `maxForce` or more set to `maxForce` by its sign; 0 stays 0.
glm::vec2 capVelocity(glm::vec2 velocity, float maxForce);

}  // namespace lk::tilt
