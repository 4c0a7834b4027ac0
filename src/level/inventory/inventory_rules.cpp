/*
 * Helpers for the bar's layout, list searches, object placement and finger points, with no state
 * kept between calls. World placement converts into the parent's space and then runs through local
 * placement. Finger points and the camera's z share one camera lookup, so both throw when there is
 * no main camera.
 */
#include "level/inventory/inventory_rules.hpp"

#include <algorithm>
#include <array>

#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace lk {

BarLayout barLayoutFor(int aspectClass) {
    // By aspect class: 9:16, 9:15, 10:16, 10:15, 3:4, 1:2, 1:19.
    static constexpr std::array<BarLayout, 7> kByClass{{
        {3, 3, 70},
        {-11, -11, 68},
        {-21, -17, 71},
        {-23, -23, 92},
        {-37, -37, 104},
        {29, 29, 29},
        {15, 15, 29},
    }};
    static constexpr BarLayout kOther{-6, 5, 70};
    // Tested before the cast below, which would turn -1 into a huge index.
    if (aspectClass < 0 || aspectClass >= static_cast<int>(kByClass.size())) return kOther;
    return kByClass[static_cast<std::size_t>(aspectClass)];
}

int firstFreePosition(const std::vector<bool>& taken) {
    const auto free = std::find(taken.begin(), taken.end(), false);
    // {true, true, false} gives 2; an empty list gives -1, like a full one.
    return free == taken.end() ? -1 : static_cast<int>(free - taken.begin());
}

int firstEntryIndex(std::span<const Ref<Object>> pairs, const Object* other) {
    // Without this, a null `other` would match the first entry whose `get()` is null.
    if (other == nullptr) return -1;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        if (pairs[k].get() == other) return static_cast<int>(k);
    }
    return -1;
}

glm::vec3 moveShare(const glm::vec3& from, const glm::vec3& to, float share) {
    // From 2 to 10 with share 0.25 gives 4; a share above 1 stops at `to`.
    return from + (to - from) * std::clamp(share, 0.0F, 1.0F);
}

void placeLocal(Object& object, const glm::vec3& local) {
    if (RectTransform* rect = object.get<RectTransform>(); rect != nullptr && rect->enabled()) {
        // Read before the position is overwritten, because the anchor moves by the difference:
        // local x from 10 to 25 adds 15.
        const glm::vec3 laidOut = object.transform().localPosition();
        rect->setAnchoredPosition(rect->anchoredPosition + glm::vec2(local - laidOut));
    }
    object.transform().setLocalPosition(local);
}

void placeWorld(Object& object, const glm::vec3& world) {
    const Object* parent = object.parent();
    placeLocal(object, parent != nullptr ? parent->transform().inverseTransformPoint(world) : world);
}

Camera& mainCamera() {
    Camera* camera = Camera::main();
    if (camera == nullptr) throwMissing("main camera");
    return *camera;
}

glm::vec3 fingerPoint(float depth) {
    const glm::vec2 pointer = engine().input().pointerPosition();
    return mainCamera().screenToWorldPoint(glm::vec3(pointer, depth));
}

float cameraZ() { return mainCamera().transform().position().z; }

}  // namespace lk
