/*
 * Supplies stateless helpers for interpolating, stepping, wrapping angles and building rotations.
 * The larger helpers rest on the small ones: interpolation limits its factor through clamp01,
 * angle steps go through repeat and deltaAngle, and both toEuler and normalizeDegrees finish in
 * snapDegrees. Angles enter and leave in degrees, and radians stay inside the functions that need
 * trigonometry.
 */
#include "engine/base/math.hpp"

#include <algorithm>
#include <cmath>

namespace lk::math {
namespace {

/// Angles this close to a whole degree read back as that degree.
constexpr double kWholeDegreeSnap = 1e-3;

// The last test catches values that snap up to a full turn: 359.9996 rounds to 360 and comes back
// as 0, while -90 becomes 270.
double snapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    const double whole = std::round(wrapped);
    if (std::abs(wrapped - whole) < kWholeDegreeSnap) wrapped = whole;
    if (wrapped >= 360.0) wrapped -= 360.0;
    return wrapped;
}

}  // namespace

bool nearlyEqual(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < kEqualSquared;
}

bool nearlyEqual(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 d = a - b;
    return glm::dot(d, d) < kEqualSquared;
}

float clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float clamp01(float value) { return clamp(value, 0.0F, 1.0F); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }
glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * clamp01(t); }

float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0F;
    return clamp01((value - a) / (b - a));
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0F * t * t * t + 3.0F * t * t;
    return to * t + from * (1.0F - t);
}

float moveTowards(float current, float target, float maxDelta) {
    // Testing the distance first prevents overshoot: from 9 towards 10 by 3 gives 10. A negative
    // maxDelta moves away from the target.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 d = target - current;
    const float squared = glm::dot(d, d);
    // A zero distance returns early because the division below would give NaN. Squaring drops the
    // sign of maxDelta, hence the separate test that lets a negative step move away.
    if (squared == 0.0F || (maxDelta >= 0.0F && squared <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(squared) * maxDelta;
}

glm::vec2 moveTowards(const glm::vec2& current, const glm::vec2& target, float maxDelta) {
    const glm::vec2 d = target - current;
    const float squared = glm::dot(d, d);
    if (squared == 0.0F || (maxDelta >= 0.0F && squared <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(squared) * maxDelta;
}

float angle(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The cap at 1 keeps rounding from turning acos into NaN.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0F);
    return d > 1.0F - 1e-6F ? 0.0F : std::acos(d) * 2.0F * kRadToDeg;
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float total = angle(from, to);
    if (total == 0.0F || total <= maxDegrees) return to;
    return glm::slerp(from, to, std::min(1.0F, maxDegrees / total));
}

float deltaAngle(float current, float target) {
    // From 10 to 350, repeat gives 340 and the result is -20; exactly half a turn stays +180.
    float delta = repeat(target - current, 360.0F);
    if (delta > 180.0F) delta -= 360.0F;
    return delta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The result isn't wrapped: from 350 towards 10 by 15 the goal is 370 and the answer 365.
    return moveTowards(current, current + delta, maxDelta);
}

// Floor rather than truncation makes negatives wrap upwards: -30 with length 360 gives 330. Length
// must not be 0.
float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0F, length); }

float pingPong(float t, float length) {
    t = repeat(t, length * 2.0F);
    return length - std::abs(t - length);
}

int roundToInt(float value) { return static_cast<int>(round(value)); }

float round(float value) {
    // nearbyint follows the current rounding mode, which is round-half-to-even unless someone changed it.
    return std::nearbyint(value);
}

float sign(float value) { return value >= 0.0F ? 1.0F : -1.0F; }

glm::quat angleAxis(float degrees, const glm::vec3& axis) {
    const double half = static_cast<double>(degrees) * 0.5 * (3.14159265358979323846 / 180.0);
    const glm::vec3 n = glm::normalize(axis);
    const auto s = static_cast<float>(std::sin(half));
    return {static_cast<float>(std::cos(half)), n.x * s, n.y * s, n.z * s};
}

glm::quat fromEuler(const glm::vec3& degrees) {
    return angleAxis(degrees.y, {0, 1, 0}) * angleAxis(degrees.x, {1, 0, 0}) * angleAxis(degrees.z, {0, 0, 1});
}

glm::vec3 toEuler(const glm::quat& rotation) {
    const glm::dquat q = glm::normalize(glm::dquat(rotation.w, rotation.x, rotation.y, rotation.z));
    const glm::dmat3 m = glm::mat3_cast(q);
    // m[column][row]; the matrix is Ry * Rx * Rz.
    const double m12 = m[2][1];
    const double sx = std::clamp(-m12, -1.0, 1.0);
    double x = std::asin(sx);
    double y = 0;
    double z = 0;
    if (std::abs(sx) < 0.9999999) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis, so z stays 0 and y takes
        // the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    x *= toDegrees;
    y *= toDegrees;
    z *= toDegrees;
    return {static_cast<float>(snapDegrees(x)), static_cast<float>(snapDegrees(y)), static_cast<float>(snapDegrees(z))};
}

float normalizeDegrees(float degrees) { return static_cast<float>(snapDegrees(degrees)); }

glm::quat fromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = glm::normalize(from);
    const glm::vec3 b = glm::normalize(to);
    const float d = glm::dot(a, b);
    if (d >= 1.0F - 1e-6F) return {1.0F, 0.0F, 0.0F, 0.0F};
    // Opposite vectors have no cross product to turn about, so a half turn about a perpendicular
    // axis is used. The x axis can't help to find one when `a` lies along it, so y steps in.
    if (d <= -1.0F + 1e-6F) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::dot(axis, axis) < 1e-6F) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(a, b);
    // s is twice the cosine of half the angle. From x to y, d is 0 and s is 1.414, giving w and z
    // of 0.707, a quarter turn about z.
    const float s = std::sqrt((1.0F + d) * 2.0F);
    return glm::normalize(glm::quat(s * 0.5F, c.x / s, c.y / s, c.z / s));
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // Up parallel to forward leaves no sideways direction, so x is taken.
    if (glm::dot(r, r) < 1e-12F) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace lk::math
