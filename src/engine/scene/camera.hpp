#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/base/color.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"

namespace lk {

/// A straight line in the world.
struct Ray {
    glm::vec3 origin{0.0F};
    glm::vec3 direction{0.0F, 0.0F, 1.0F};  ///< Unit length.
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

/// A view of the world. It looks along its object's +z with x right and y up; screen and viewport coordinates start
/// at the bottom left. Cameras draw in order of `depth`, perspective or orthographic.
class Camera final : public Component {
public:
    float fieldOfView = 60.0F;  ///< Vertical, in degrees.
    bool orthographic = false;
    float orthographicSize = 5.0F;               ///< Half the visible height in world units.
    float nearClip = 0.3F;                       ///< World units.
    float farClip = 1000.0F;                     ///< World units.
    float depth = 0.0F;                          ///< Lower draws first.
    glm::vec4 viewport{0.0F, 0.0F, 1.0F, 1.0F};  ///< x, y, width, height as parts of the screen.
    Color background{0.99F, 0.95F, 0.86F, 1.0F};
    bool clearsScreen = true;  ///< Fills its viewport with `background` before drawing.
    int cullingMask = -1;      ///< Bit i set: draws layer i.

    static void describe(Schema<Camera>& schema);

    /// The first enabled camera on an object tagged "MainCamera", or null.
    static Camera* main();
    /// Enabled cameras on active objects, by depth and then hierarchy order.
    static std::vector<Camera*> all();

    /// Width over height of the camera's part of the screen.
    float aspect() const;
    /// A screen point in pixels and a depth along the view axis to a world point.
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    /// A world point to pixels; z is the depth along the view axis.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewportPoint) const;
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 screenToViewportPoint(const glm::vec3& screen) const;
    /// The ray from the near plane through a screen point.
    Ray screenPointToRay(const glm::vec2& screen) const;
    /// World to camera space, with +z ahead.
    glm::mat4 worldToCamera() const;
    /// Camera space to clip space, for drawing; z maps into [-1, 1].
    glm::mat4 projection() const;
    /// The camera's rectangle on the screen in pixels: x, y, width, height.
    glm::vec4 pixelRect() const;

protected:
    void whenEnabled() override;
    void whenDisabled() override;
};

}  // namespace lk
