#include "level/camera/field_of_view.hpp"

#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/room/level_controller.hpp"

namespace lk {

LK_COMPONENT(SetCameraFieldOfView);

namespace {

// Degrees of field of view per unit of height over width, and the offset: together they keep the room's width in
// view from the tallest phone to the widest.
constexpr float kFovPerHeightRatio = 75.960175F;
constexpr float kFovOffset = 7.0198717F;
constexpr float kZoomSpeedPerRatio = 0.004F;

// The class bounds are single-precision values; the two widest are reached at their bound, the others above it.
constexpr float kWidest = 2.1F;
constexpr float kNineteen = 1.84F;
constexpr float kSixteenNine = 1.71F;
constexpr float kFifteenNine = 1.61F;
constexpr float kSixteenTen = 1.51F;
constexpr float kFifteenTen = 1.41F;

}  // namespace

AspecRatio aspectRatioFor(float ratio) {
    if (ratio >= kWidest) return AspecRatio::_1_2;
    if (ratio >= kNineteen) return AspecRatio::_1_19;
    if (ratio > kSixteenNine) return AspecRatio::_9_16;
    if (ratio > kFifteenNine) return AspecRatio::_9_15;
    if (ratio > kSixteenTen) return AspecRatio::_10_16;
    if (ratio > kFifteenTen) return AspecRatio::_10_15;
    return AspecRatio::_3_4;
}

float roomFieldOfView(float width, float height) { return height / width * kFovPerHeightRatio + kFovOffset; }

float zoomSpeedFor(float ratio) { return ratio * kZoomSpeedPerRatio; }

void SetCameraFieldOfView::describe(Schema<SetCameraFieldOfView>& schema) {
    using Self = SetCameraFieldOfView;
    schema.field("touchCamera", &Self::touchCamera).field("kolicnik", &Self::kolicnik);
    schema.operation("GetScreenAspectRatio", &Self::GetScreenAspectRatio);
}

void SetCameraFieldOfView::GetScreenAspectRatio() { myAspectRatio = aspectRatioFor(kolicnik); }

void SetCameraFieldOfView::whenStarted() {
    const Screen& screen = engine().screen();
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    const float fov = roomFieldOfView(width, height);
    if (Camera* own = object().get<Camera>()) own->fieldOfView = fov;
    if (Camera* touch = touchCamera.get()) touch->fieldOfView = fov;

    if (auto* host = object().get<LevelController>()) host->setEnabled(true);

    kolicnik = width / height;
    GetScreenAspectRatio();
    TouchController::perspectiveZoomSpeed = zoomSpeedFor(kolicnik);

    if (TouchController* touch = TouchController::instance.get().get()) {
        touch->SetClampBetween();
        touch->ZoomOutAndDisableZoom();
    }
}

}  // namespace lk
