/*
 * Turns pointer positions into dial angles: `gripOffset` is taken once at the press, then
 * `heldAngle` adds it to each new pointer angle.
 */
#include "puzzles/locks/safe_dials/dial_grip.hpp"

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"

namespace lk::dial_grip {

float pointerAngle(glm::vec2 centre, glm::vec2 pointer) {
    return std::atan2(pointer.y - centre.y, pointer.x - centre.x) * kDegrees;
}

// A dial at 30 degrees gripped at 80 gives -50; with the pointer at 100, `heldAngle` returns 50,
// so the dial turned the same 20 degrees.
float gripOffset(glm::vec3 worldRight, glm::vec2 centre, glm::vec2 pointer) {
    return (std::atan2(worldRight.y, worldRight.x) - std::atan2(pointer.y - centre.y, pointer.x - centre.x)) * kDegrees;
}

float heldAngle(glm::vec2 centre, glm::vec2 pointer, float offset) { return pointerAngle(centre, pointer) + offset; }

glm::vec3 screenPoint(const Object& object) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return glm::vec3(0.0F);
    return camera->worldToScreenPoint(object.transform().position());
}

glm::vec2 pointer() { return engine().input().pointerPosition(); }

}  // namespace lk::dial_grip
