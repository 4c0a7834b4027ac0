#include "puzzles/drawing/common/drawing_links.hpp"

#include "engine/physics/physics.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/common/kit_links.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk::drawing {

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

bool hintPlays() {
    const HintWithAssets* steps = plan();
    return steps != nullptr && steps->playHint;
}

int currentStep() { return HintWithAssets::currentStep; }

void setNextStepDone() {
    if (HintWithAssets* steps = plan()) steps->SetNextStepDone();
}

Object* underFinger() {
    // A finger on the level's buttons or a dialog is not on the drawing, though the ray would pass through them.
    if (kit::pointerOverInterface()) return nullptr;
    const Camera* camera = Camera::main();
    if (camera == nullptr) return nullptr;
    const auto hit = physics::castRay(camera->screenPointToRay(engine().input().pointerPosition()));
    if (!hit) return nullptr;
    return &hit->object();
}

}  // namespace lk::drawing
