#pragma once

#include <glm/glm.hpp>

namespace lk {

class Object;

/// How the rooms' dials follow a finger: the grip angle taken at the press holds for the whole drag, so a dial never
/// jumps to put its zero under the finger.
namespace dial_grip {

/// Degrees per radian, as the dials have always used it.
inline constexpr float kDegrees = 57.29578F;

/// The angle in degrees of the pointer about a centre, both in screen pixels; 0 to the right, counter-clockwise.
float pointerAngle(glm::vec2 centre, glm::vec2 pointer);
/// The grip offset in degrees: the angle of the dial's world x axis less the pointer's angle about the centre.
float gripOffset(glm::vec3 worldRight, glm::vec2 centre, glm::vec2 pointer);
/// The dial's angle about z in degrees while held with `offset`.
float heldAngle(glm::vec2 centre, glm::vec2 pointer, float offset);

/// The screen point of `object`'s world position through the main camera; the origin without a camera.
glm::vec3 screenPoint(const Object& object);
/// The pointer in screen pixels.
glm::vec2 pointer();

}  // namespace dial_grip
}  // namespace lk
