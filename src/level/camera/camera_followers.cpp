/*
 * Two per-frame followers that work out their result afresh from current positions, so neither
 * carries state from one frame to the next.
 */
#include "level/camera/camera_followers.hpp"

#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"

namespace lk {

LK_COMPONENT(FollowCamera);
LK_COMPONENT(BackgroundZoom);

namespace {

constexpr float kShrinkDepth = 16.0F;  ///< Camera z at which a follower would shrink to nothing.

}  // namespace

void FollowCamera::describe(Schema<FollowCamera>& /*schema*/) {}

void FollowCamera::everyFrame() {
    const Camera* main = Camera::main();
    Object* parent = object().parent();
    if (main == nullptr || parent == nullptr) return;
    // Linear in the camera's local z: 0 gives scale 1, 2 gives 0.875 and 4 gives 0.75.
    const float s = 1.0F - main->transform().localPosition().z / kShrinkDepth;
    parent->transform().setLocalScale({s, s, 1.0F});
}

void BackgroundZoom::describe(Schema<BackgroundZoom>& schema) {
    using Self = BackgroundZoom;
    schema.field("lupa", &Self::lupa)
        .field("socivoAddX", &Self::socivoAddX)
        .field("socivoAddY", &Self::socivoAddY)
        .field("pomeraj", &Self::pomeraj);
}

void BackgroundZoom::everyFrame() {
    const Object* lens = lupa.get();
    if (lens == nullptr) return;
    const glm::vec3 at = lens->transform().position();
    const float z = transform().position().z;
    // With pomeraj 2, socivoAddX 0.5 and the lens at x 3, the picture goes to x -7. Its own z is
    // written back, so its depth stays as it was.
    transform().setPosition({-pomeraj * (at.x + socivoAddX), -pomeraj * (at.y + socivoAddY), z});
}

}  // namespace lk
