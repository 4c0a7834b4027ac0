#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// Vector and angle helpers with the rules that puzzles lean on: exact landings, clamped interpolation and angles that
/// read back as whole degrees.
namespace lk::math {

inline constexpr float kPi = 3.14159265358979F;
inline constexpr float kDegToRad = kPi / 180.0F;
inline constexpr float kRadToDeg = 180.0F / kPi;
/// Two vectors closer than this squared distance are equal.
inline constexpr float kEqualSquared = 1e-10F;

/// Squared distance below `kEqualSquared`.
bool nearlyEqual(const glm::vec3& a, const glm::vec3& b);
bool nearlyEqual(const glm::vec2& a, const glm::vec2& b);

/// Returns `value` within [min, max]; a minimum above the maximum is tolerated: below it gives min, above max gives
/// max.
float clamp(float value, float min, float max);
int clamp(int value, int min, int max);
float clamp01(float value);
/// Interpolates with `t` clamped to [0, 1].
float lerp(float a, float b, float t);
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t);
/// Where `value` lies between a and b, clamped to [0, 1]; 0 when a equals b.
float inverseLerp(float a, float b, float value);
/// Hermite step between 0 and 1 for t clamped to [0, 1], scaled onto [from, to].
float smoothStep(float from, float to, float t);
/// Moves towards the target by at most maxDelta and lands on it exactly.
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
glm::vec2 moveTowards(const glm::vec2& current, const glm::vec2& target, float maxDelta);
/// Turns towards the target by at most maxDegrees and lands on it exactly.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
/// The shortest signed difference between two angles in degrees, in [-180, 180].
float deltaAngle(float current, float target);
/// Moves an angle in degrees towards a target along the shortest way, landing exactly.
float moveTowardsAngle(float current, float target, float maxDelta);
/// Wraps t into [0, length).
float repeat(float t, float length);
/// Goes back and forth between 0 and length.
float pingPong(float t, float length);
/// Rounds half to even, as money and scores are rounded everywhere in the game.
int roundToInt(float value);
float round(float value);
float sign(float value);

/// The angle between two rotations in degrees.
float angle(const glm::quat& a, const glm::quat& b);
/// A rotation from Euler angles in degrees, applied about z, then x, then y. The sign of the quaternion follows the
/// angles as given, so -10 degrees about z has a negative z part and 350 degrees a positive one.
glm::quat fromEuler(const glm::vec3& degrees);
/// Euler angles in degrees, each in [0, 360). Values within a thousandth of a whole degree read back as that whole
/// degree, so four turns of 90 degrees read exactly 0.
glm::vec3 toEuler(const glm::quat& rotation);
/// Wraps an angle in degrees into [0, 360), snapping to a whole degree when it lies within a thousandth of one.
float normalizeDegrees(float degrees);
/// The rotation that turns `from` onto `to`.
glm::quat fromToRotation(const glm::vec3& from, const glm::vec3& to);
/// A rotation that looks along `forward` with `up` as near to up as possible (+z forward, +y up).
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
/// A rotation of `degrees` about `axis`.
glm::quat angleAxis(float degrees, const glm::vec3& axis);

}  // namespace lk::math
