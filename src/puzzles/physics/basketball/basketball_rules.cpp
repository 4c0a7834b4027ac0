/*
 * Pure geometry and timing arithmetic for the ball game, with no state, so a result depends only
 * on the arguments and the constants here.
 */
#include "puzzles/physics/basketball/basketball_rules.hpp"

#include <algorithm>

namespace lk::basketball {

namespace {

constexpr float kCourtLeft = -6.3F;  ///< World x a ball never passes, and the others below.
constexpr float kCourtRight = 2.7F;
constexpr float kCourtBottom = -3.0F;
constexpr float kCourtTop = 2.5F;

bool overStep(float x, const Surfaces& s) { return s.stepLeft <= x && x <= s.stepRight; }
bool overUpperStep(float x, const Surfaces& s) { return x <= s.stepLeft; }

}  // namespace

// With the lower step at height 1 from x -2 to 0, a ball at (-1, 0.5) is lifted to y 1. At x -2
// both step tests hold, and the earlier branch decides.
glm::vec2 liftOntoSurface(glm::vec2 at, const Surfaces& s) {
    if (at.y <= s.step && overStep(at.x, s)) {
        at.y = s.step;
    } else if (at.y <= s.upperStep && overUpperStep(at.x, s)) {
        at.y = s.upperStep;
    } else if (at.y <= s.ground) {
        at.y = s.ground;
    }
    return at;
}

bool nearSurface(glm::vec2 at, const Surfaces& s) {
    return at.y < s.ground + kShadowReach || (at.y < s.step + kShadowReach && overStep(at.x, s)) ||
           (at.y < s.upperStep + kShadowReach && overUpperStep(at.x, s));
}

// The cast drops the fraction: 6.9 shows 6, and 0.4 already shows 0.
int shownSeconds(float secondsLeft) { return static_cast<int>(secondsLeft); }

glm::vec3 keepOnCourt(glm::vec3 at) {
    at.x = std::clamp(at.x, kCourtLeft, kCourtRight);
    at.y = std::clamp(at.y, kCourtBottom, kCourtTop);
    return at;
}

}  // namespace lk::basketball
