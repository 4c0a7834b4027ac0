#pragma once

#include <glm/glm.hpp>

namespace lk::basketball {

/// The surfaces a ball rests on, in the coordinates of the ball's parent: the floor everywhere, the lower step
/// between `stepLeft` and `stepRight`, and the upper step left of `stepLeft`.
struct Surfaces {
    float ground = 0.0F;     ///< The floor's height.
    float step = 0.0F;       ///< The lower step's height.
    float upperStep = 0.0F;  ///< The upper step's height.
    float stepRight = 0.0F;  ///< The lower step's right end.
    float stepLeft = 0.0F;   ///< The lower step's left end, where the upper step begins.
};

/// How far above a surface a ball still casts its shadow.
inline constexpr float kShadowReach = 0.02F;
/// The seconds of one run of the countdown, and the digit shown while it waits.
inline constexpr float kRunSeconds = 7.0F;
/// The whole second at which the last-seconds sound begins.
inline constexpr int kCountDownFrom = 3;

/// Where a dragged ball ends up: lifted onto the surface under it when the finger would take it below that. The
/// lower step wins over the upper one, and both over the floor.
glm::vec2 liftOntoSurface(glm::vec2 at, const Surfaces& surfaces);
/// Whether a ball at `at` is close enough above a surface to show its shadow.
bool nearSurface(glm::vec2 at, const Surfaces& surfaces);
/// The digit the countdown shows with `secondsLeft` to go: the whole seconds, truncated.
int shownSeconds(float secondsLeft);
/// Keeps a ball's world position inside the court.
glm::vec3 keepOnCourt(glm::vec3 at);

}  // namespace lk::basketball
