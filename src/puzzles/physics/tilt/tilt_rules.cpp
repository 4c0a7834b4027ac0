/*
 * Holds the arithmetic of the tilt puzzles: where the ladder object may stand, when it is pushed,
 * stopped or heard, and how a ball's force and velocity are capped. The functions keep no state;
 * `CappedPush` does, so its `step` must run once a frame for each ball.
 */
#include "puzzles/physics/tilt/tilt_rules.hpp"

#include <algorithm>

namespace lk::tilt {

namespace {

constexpr LadderSide kNormalSide{-7.2F, -6.2F, -6.45F};
constexpr LadderSide kMirroredSide{4.65F, 5.67F, 5.4F};

float capAxis(float v, float cap) {
    if (v == 0.0F || std::abs(v) < cap) return v;
    return v > 0.0F ? cap : -cap;
}

}  // namespace

LadderSide ladderSide(bool mirror) { return mirror ? kMirroredSide : kNormalSide; }

LadderMove ladderMove(float ax, float vx, bool mirror) {
    if (mirror) {
        if (ax < -kLadderPushTilt) return LadderMove::Push;
        return vx > kLadderCoastSpeed ? LadderMove::Stop : LadderMove::Coast;
    }
    if (ax > kLadderPushTilt) return LadderMove::Push;
    return vx < kLadderCoastSpeed ? LadderMove::Stop : LadderMove::Coast;
}

float ladderForce(float ax, float speed, bool mirror) { return mirror ? -ax * speed : ax * speed; }

bool ladderReached(float x, float ladderX, bool mirror) { return mirror ? x <= ladderX : x >= ladderX; }

bool ladderSounds(float x, bool mirror) {
    const float from = ladderSide(mirror).soundX;
    return mirror ? x < from : x > from;
}

float ladderSpeedLimit(float vx) { return std::max(vx, -kLadderMostBackSpeed); }

float ladderClampX(float x, bool mirror) {
    const LadderSide side = ladderSide(mirror);
    return std::clamp(x, side.minX, side.maxX);
}

glm::vec2 CappedPush::step(glm::vec2 a, float speed, float maxForce) {
    glm::vec2 force;
    // The cap decides when to skip a frame, not how large the force is. With a tilt of 1, a speed
    // of 10 and a cap of 6 the frames give 10, 0, 10, 0.
    for (int axis = 0; axis < 2; ++axis) force[axis] = last[axis] > maxForce ? 0.0F : a[axis] * speed;
    last = force;
    return force;
}

glm::vec2 capVelocity(glm::vec2 velocity, float maxForce) {
    return {capAxis(velocity.x, maxForce), capAxis(velocity.y, maxForce)};
}

}  // namespace lk::tilt
