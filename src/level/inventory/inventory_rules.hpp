#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/ref.hpp"
#include "level/camera/touch_controller.hpp"  // kRoomDepth: finger points on the room are taken at it minus the camera's z

namespace lk {

class Camera;
class Object;

/// The empty space that the bar's column leaves above its first and below its last slot, and the spacing between
/// slots, in interface units. Negative insets let the slots reach past the bar's edges.
struct BarLayout {
    int top = 0;
    int bottom = 0;
    int spacing = 0;

    bool operator==(const BarLayout&) const = default;
};

/// The screen shape's aspect class as the room camera numbers it (`_9_16` is 0 … `_1_19` is 6), or a value outside
/// those when no camera has chosen one.
inline constexpr int kUnknownAspectClass = -1;

/// The bar's layout for an aspect class; a value outside the seven classes gets the layout of none.
BarLayout barLayoutFor(int aspectClass);

/// The first position not taken in the bar; -1 when every position is taken.
int firstFreePosition(const std::vector<bool>& taken);

/// The index of the first entry of a (partner, result) list equal to `other`, scanning every entry in order; -1 when
/// none. Results are compared too, as the pairs are written by hand and never hold a partner twice.
int firstEntryIndex(std::span<const Ref<Object>> pairs, const Object* other);

/// Moves each axis of `from` towards `to` by a share of the way, clamped to [0, 1].
glm::vec3 moveShare(const glm::vec3& from, const glm::vec3& to, float share);

/// Puts an object at a local or world position. An interface element's rectangle owns its position, so its anchored
/// position moves along and the next layout keeps it there.
void placeLocal(Object& object, const glm::vec3& local);
void placeWorld(Object& object, const glm::vec3& world);

/// The main camera, which every finger point is taken through. Throws `MissingReference` when there is none.
Camera& mainCamera();
/// The world point of the pointer at a depth in front of the main camera.
glm::vec3 fingerPoint(float depth);
/// The main camera's world z: 0 at rest, larger while zoomed in.
float cameraZ();

}  // namespace lk
