/*
 * Converts points and rotations from an object's space into an ancestor's frame, and supplies the
 * polygon arithmetic that cuts an outline into triangles. The sign of cross gives the direction of
 * the turn at a corner, which isConvex compares around the outline and triangulate uses to find
 * ears. triangulate also relies on doubleArea to put its corners in counterclockwise order before
 * clipping.
 */
#include "engine/physics/placement.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.hpp"

namespace lk::physics {
namespace {

float cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool inside(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return cross(a, b, p) >= 0.0F && cross(b, c, p) >= 0.0F && cross(c, a, p) >= 0.0F;
}

}  // namespace

Relative relativeTo(const Object& object, const glm::vec3& point, const Object& frame) {
    Relative r;
    r.point = point;
    for (const Object* o = &object; o != nullptr && o != &frame; o = o->parent()) {
        const Transform& t = o->transform();
        // Scale, then rotation, then translation takes the point one level up. With scale 2, no
        // rotation and position (3, 0, 0), the point (1, 0, 0) becomes (5, 0, 0).
        r.point = t.localRotation() * (t.localScale() * r.point) + t.localPosition();
        r.rotation = t.localRotation() * r.rotation;
    }
    // When object is the frame itself the loop does nothing, and this scaling is the whole result.
    r.point *= frame.transform().lossyScale();
    return r;
}

float planeAngle(const glm::quat& rotation) {
    const glm::vec3 x = rotation * glm::vec3(1.0F, 0.0F, 0.0F);
    return std::atan2(x.y, x.x);
}

float doubleArea(const std::vector<glm::vec2>& points) {
    float area = 0.0F;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2& a = points[i];
        const glm::vec2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

bool isConvex(const std::vector<glm::vec2>& points) {
    if (points.size() < 3) return false;
    float sign = 0.0F;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float c = cross(points[i], points[(i + 1) % points.size()], points[(i + 2) % points.size()]);
        // Straight corners do not count against convexity; an outline made only of them leaves
        // sign at 0 and is refused.
        if (c == 0.0F) continue;
        if (sign == 0.0F) sign = c;
        if ((c > 0.0F) != (sign > 0.0F)) return false;
    }
    return sign != 0.0F;
}

std::vector<std::array<glm::vec2, 3>> triangulate(std::vector<glm::vec2> points) {
    std::vector<std::array<glm::vec2, 3>> triangles;
    // inside and the turn tests need counterclockwise corners; the by-value copy can be reversed
    // without touching the caller's outline.
    if (doubleArea(points) < 0.0F) std::reverse(points.begin(), points.end());
    while (points.size() > 3) {
        bool clipped = false;
        const std::size_t n = points.size();
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const glm::vec2& a = points[(i + n - 1) % n];
            const glm::vec2& b = points[i];
            const glm::vec2& c = points[(i + 1) % n];
            const float turn = cross(a, b, c);
            if (turn < 0.0F) continue;  // a reflex corner is no ear
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                const glm::vec2& p = points[j];
                // Corners at the same position as one of the ear's own, as where an outline
                // touches itself, must not block it.
                if (p != a && p != b && p != c && inside(p, a, b, c)) empty = false;
            }
            if (!empty) continue;
            // A straight corner encloses no area, so it is erased without adding a triangle.
            if (turn > 0.0F) triangles.push_back({a, b, c});
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) {
            // Only a polygon that crosses itself has no ear; cut it as a fan so that it still has a body.
            for (std::size_t i = 1; i + 1 < points.size(); ++i)
                triangles.push_back({points[0], points[i], points[i + 1]});
            return triangles;
        }
    }
    if (points.size() == 3 && cross(points[0], points[1], points[2]) > 0.0F) {
        triangles.push_back({points[0], points[1], points[2]});
    }
    return triangles;
}

}  // namespace lk::physics
