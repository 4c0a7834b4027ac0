/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen. Screen
 * conversions go through viewport coordinates and the pixel rectangle, while drawing uses the two
 * matrices. Both routes ignore the object's scale and share the same field of view, half height
 * and aspect, so a change to one must be made in the other or picking drifts from the picture.
 */
#include "engine/scene/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/math.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"

namespace lk {

LK_COMPONENT(Camera);

void Camera::describe(Schema<Camera>& schema) {
    schema.field("fieldOfView", &Camera::fieldOfView)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("viewport", &Camera::viewport)
        .field("background", &Camera::background)
        .field("clearsScreen", &Camera::clearsScreen)
        .field("cullingMask", &Camera::cullingMask);
}

Camera* Camera::main() {
    for (Object* o : Engine::current().findAllWithTag("MainCamera")) {
        if (auto* c = o->get<Camera>(); c != nullptr && c->enabled()) return c;
    }
    return nullptr;
}

namespace {

/// Enabled cameras on active objects, in the order they were enabled; kept so that no one walks the scene for them.
ClassWide<std::vector<Camera*>> liveCameras;

}  // namespace

void Camera::whenEnabled() { liveCameras.get().push_back(this); }

// The list holds bare pointers, so a camera has to leave it before it is destroyed.
void Camera::whenDisabled() { std::erase(liveCameras.get(), this); }

// Sorts a copy, so callers may enable or disable cameras while walking the result. The stable sort
// leaves cameras of equal depth in the order they were enabled.
std::vector<Camera*> Camera::all() {
    std::vector<Camera*> cameras = liveCameras.get();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// A viewport of (0.5, 0, 0.5, 1) on an 800 by 600 screen gives (400, 0, 400, 600).
glm::vec4 Camera::pixelRect() const {
    const Screen& s = Engine::current().screen();
    const auto w = static_cast<float>(s.width);
    const auto h = static_cast<float>(s.height);
    return {viewport.x * w, viewport.y * h, viewport.z * w, viewport.w * h};
}

float Camera::aspect() const {
    const glm::vec4 r = pixelRect();
    // A view without height counts as square, which avoids dividing by zero.
    return r.w > 0.0F ? r.z / r.w : 1.0F;
}

glm::mat4 Camera::worldToCamera() const {
    // The camera's own scale never distorts the view.
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0F), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projection() const {
    // Camera space looks along +z; clip space keeps the usual depth order (near to -1, far to +1).
    const float a = aspect();
    // glm indexes by column, then row, so p[3][2] is the offset added to z.
    glm::mat4 p(0.0F);
    if (orthographic) {
        p[0][0] = 1.0F / (orthographicSize * a);
        p[1][1] = 1.0F / orthographicSize;
        // With near 1 and far 3 the scale is 1 and the offset -2, so depth 1 lands on -1 and depth
        // 3 on 1.
        p[2][2] = 2.0F / (farClip - nearClip);
        p[3][2] = -(farClip + nearClip) / (farClip - nearClip);
        p[3][3] = 1.0F;
    } else {
        const float f = 1.0F / std::tan(fieldOfView * math::kDegToRad * 0.5F);
        p[0][0] = f / a;
        p[1][1] = f;
        p[2][2] = (farClip + nearClip) / (farClip - nearClip);
        // Copies camera depth into w, so the later division by w shrinks distant things. With near
        // 1 and far 3, depth 3 gives (2 * 3 - 3) / 3 = 1.
        p[2][3] = 1.0F;
        p[3][2] = -2.0F * farClip * nearClip / (farClip - nearClip);
    }
    return p;
}

// Needs a rectangle with width and height, since it divides by both; z passes through as depth.
glm::vec3 Camera::screenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec4 r = pixelRect();
    return {(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z};
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& v) const {
    const float ndcX = v.x * 2.0F - 1.0F;
    const float ndcY = v.y * 2.0F - 1.0F;
    const float depthAlong = v.z;
    glm::vec3 local;
    if (orthographic) {
        local = {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, depthAlong};
    } else {
        const float halfHeight = std::tan(fieldOfView * math::kDegToRad * 0.5F);
        // The visible half height grows with depth: at 90 degrees, depth 10 and aspect 2, the
        // right edge lies 20 units to the side.
        local = {ndcX * depthAlong * halfHeight * aspect(), ndcY * depthAlong * halfHeight, depthAlong};
    }
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    float ndcX = 0;
    float ndcY = 0;
    if (orthographic) {
        ndcX = local.x / (orthographicSize * aspect());
        ndcY = local.y / orthographicSize;
    } else {
        const float halfHeight = std::tan(fieldOfView * math::kDegToRad * 0.5F);
        // A point level with the camera would divide by zero, so a tiny depth stands in; the
        // returned z is still 0. Behind the camera z is negative and x and y come out mirrored, so
        // callers must check its sign.
        const float z = local.z == 0.0F ? 1e-6F : local.z;
        ndcX = local.x / (z * halfHeight * aspect());
        ndcY = local.y / (z * halfHeight);
    }
    return {(ndcX + 1.0F) * 0.5F, (ndcY + 1.0F) * 0.5F, local.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = worldToViewportPoint(world);
    const glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

// Two depths under the same pixel give the direction in either projection: spreading rays in
// perspective, parallel ones in orthographic. Distances along the ray start at the near plane, not
// at the camera.
Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    const glm::vec3 nearPoint = screenToWorldPoint({screen, nearClip});
    const glm::vec3 farPoint = screenToWorldPoint({screen, nearClip + 1.0F});
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace lk
