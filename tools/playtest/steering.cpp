/*
 * Chooses the next arrow from heading and screen points: the character runs right until the
 * columns match, then up or down, and leaves a leftward run by way of up.
 */
#include "playtest/steering.hpp"

#include <cmath>

namespace lk::playtest {

Way steerWay(glm::vec2 character, float facing, glm::vec2 target, std::optional<glm::vec2> runTarget, float tolerance) {
    const float heading = std::fmod(std::fmod(facing, 360.0F) + 360.0F, 360.0F);
    const auto near = [](float a, float b) { return std::abs(a - b) < 45.0F || std::abs(a - b) > 315.0F; };
    const bool right = near(heading, 0.0F);
    const bool left = near(heading, 180.0F);
    const bool across = right || left;
    const bool sameColumn = std::abs(character.x - target.x) <= tolerance;
    if (!sameColumn) {
        if (right) return Way::None;
        return left ? Way::Up : Way::Right;
    }
    if (across) return target.y > character.y ? Way::Up : Way::Down;
    // Already running up or down at this target; otherwise Right lets a later call choose again.
    if (runTarget && glm::length(*runTarget - target) <= tolerance) return Way::None;
    return Way::Right;
}

}  // namespace lk::playtest
