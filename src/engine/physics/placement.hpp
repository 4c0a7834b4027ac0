#pragma once

// How colliders stand relative to the bodies that carry them. Shared by the 3D and the 2D worlds.

#include <array>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lk {
class Object;
}

namespace lk::physics {

/// A point and a turn of an object's own space as they stand in the frame of one of its ancestors (or itself).
struct Relative {
    glm::vec3 point{0.0F};                       ///< In world units, along the ancestor's axes.
    glm::quat rotation{1.0F, 0.0F, 0.0F, 0.0F};  ///< Of the object relative to the ancestor.
};

/// Walks the local transforms from `object` up to `frame`, so that the answer does not change while `frame` moves.
/// `frame` must be `object` or one of its ancestors; the scales of the frame and its ancestors apply along its axes.
Relative relativeTo(const Object& object, const glm::vec3& point, const Object& frame);

/// The turn about z, in radians, of a rotation seen in the x-y plane.
float planeAngle(const glm::quat& rotation);

/// Twice the signed area of a polygon: positive when its corners run counterclockwise.
float doubleArea(const std::vector<glm::vec2>& points);
bool isConvex(const std::vector<glm::vec2>& points);
/// Cuts a simple polygon, either way round, into triangles by clipping ears; corners that add nothing are dropped.
/// A polygon that crosses itself still gives triangles, though not always all of its area.
std::vector<std::array<glm::vec2, 3>> triangulate(std::vector<glm::vec2> points);

}  // namespace lk::physics
