/*
 * Both detectors remember the last direction noted, so repeating it adds nothing, and a count that
 * reaches its threshold is cleared in the same call that returns true.
 */
#include "puzzles/physics/tilt/shake_rules.hpp"

namespace lk {

bool TiltSwings::step(float ax, float frameTime, const SwingLimits& limits, bool done) {
    if (ax < limits.left && !done) {
        if (!shakedLeft) {
            ++shaked;
            shakedLeft = true;
            shakedRight = false;
        }
        // Holding the tilt past a limit adds no swing but keeps the count alive.
        time = 0.0F;
    } else if (ax > limits.right && !done) {
        if (!shakedRight) {
            ++shaked;
            shakedRight = true;
            shakedLeft = false;
        }
        time = 0.0F;
    } else {
        time += frameTime;
        if (time > limits.maxPauseBetween) shaked = 0;
    }
    if (shaked >= limits.times && !done) {
        shaked = 0;
        return true;
    }
    return false;
}

void FingerRub::begin(glm::vec2 at) {
    directionChanged = 0;
    mouseMoveTime = 0.0F;
    lastMousePosition = glm::vec3(at, 0.0F);
    maxY = at.y + kBand;
    minY = at.y - kBand;
    stop = false;
}

bool FingerRub::follow(glm::vec2 at, float frameTime, bool done) {
    mouseMoveTime += frameTime;
    // A finger that strays out of the band still counts in the frame that it leaves.
    if (at.y > maxY || at.y < minY) stop = true;
    const float dx = lastMousePosition.x - at.x;
    if (dx < -kLeg) {
        // The first movement ever noted finds both flags down and counts no reversal; right, left,
        // right, left, right from there gives 4.
        if (moveToLeft) ++directionChanged;
        moveToLeft = false;
        moveToRight = true;
    } else if (dx > kLeg) {
        if (moveToRight) ++directionChanged;
        moveToRight = false;
        moveToLeft = true;
    }
    bool shaken = false;
    // The fourth reversal fires; once 1.5 s pass without a shake, only begin() can restart the
    // clock.
    if (directionChanged > kReversals && !done && mouseMoveTime <= kMostSeconds) {
        mouseMoveTime = 0.0F;
        directionChanged = 0;
        shaken = true;
    }
    lastMousePosition = glm::vec3(at, 0.0F);
    return shaken;
}

}  // namespace lk
