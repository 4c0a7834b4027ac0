/*
 * Each helper here fetches the object it depends on at the moment of the call and keeps nothing
 * between calls, so a missing registry, main camera or level host is handled by every call on its
 * own. The sound helpers all go through `registry()`. Following and dragging both rest on
 * `pointerPoint`, and pass its empty result on by leaving the object where it is.
 */
#include "kit/common/kit_links.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/camera/field_of_view.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"

namespace lk::kit {

namespace {

SoundsController* registry() { return SoundsController::soundsController.get().get(); }

}  // namespace

void playSound(SOUND_IDS id) {
    if (SoundsController* sounds = registry()) sounds->PlaySound(id);
}

void stopSound(SOUND_IDS id) {
    if (SoundsController* sounds = registry()) sounds->StopSound(id);
}

bool entrySounding(int position) {
    SoundsController* sounds = registry();
    if (sounds == nullptr) return false;
    // A position without an entry and an entry without a clip both count as not sounding, so a
    // prop is then free to start its sound.
    const SoundClass* entry = sounds->entryAt(position);
    return entry != nullptr && entry->Clip && entry->Clip->isPlaying();
}

std::optional<glm::vec3> pointerPoint(const Object& object) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return std::nullopt;
    const glm::vec2 pointer = engine().input().pointerPosition();
    // With the camera at z -10 and the object at z 2 the depth is 12, which puts the point in the
    // object's own plane.
    const float depth = object.transform().position().z - camera->transform().position().z;
    return camera->screenToWorldPoint(glm::vec3(pointer, depth));
}

void followPointer(Object& object) {
    if (const auto point = pointerPoint(object)) object.transform().setPosition(*point);
}

void dragByPointer(Object& object, glm::vec3& lastPoint) {
    const auto point = pointerPoint(object);
    if (!point) return;
    glm::vec3 position = object.transform().position();
    // Adding the difference, not the point itself, keeps the spot where the finger took hold: from
    // 1 to 1.5 in x, an object at 4 goes to 4.5.
    position.x += point->x - lastPoint.x;
    position.y += point->y - lastPoint.y;
    object.transform().setPosition(position);
    lastPoint = *point;
}

bool pointerLifted() { return engine().input().buttonUp(0); }

bool pointerOverInterface() {
    const glm::vec2 pointer = engine().input().pointerPosition();
    for (Canvas* canvas : Canvas::live()) {
        bool hit = false;
        canvas->object().visit(
            [&](Object& o) {
                for (Graphic* graphic : o.getAll<Graphic>()) {
                    if (graphic->enabled() && graphic->raycastTarget && graphic->hits(pointer)) hit = true;
                }
            },
            false);
        // One hit is enough, so the remaining canvases are not visited.
        if (hit) return true;
    }
    return false;
}

void finishLevel(Object* levelObject) {
    if (levelObject == nullptr) return;
    if (auto* level = levelObject->get<Level>()) level->FinishLevel();
}

int currentLevelID() { return LevelController::instance.get() ? LevelController::currentLevelID.get() : -1; }

bool levelInterfaceShowing() {
    const LevelController* host = LevelController::instance.get().get();
    return host != nullptr && host->LevelUI && host->LevelUI->activeInHierarchy();
}

int aspectClass() { return static_cast<int>(SetCameraFieldOfView::myAspectRatio.get()); }

float stepAlpha(Sprite& sprite, float step) {
    // No limit is applied here; the caller reads the returned alpha to decide when its fade is
    // over.
    sprite.color.a += step;
    return sprite.color.a;
}

std::vector<Sprite*> spritesBelow(const Object& object) { return activeBelow<Sprite>(object); }

}  // namespace lk::kit
