#include "puzzles/physics/common/physics_links.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"

namespace lk::physics_links {

namespace {

SoundsController* registry() { return SoundsController::soundsController.get().get(); }

}  // namespace

bool levelShowing() {
    const LevelController* host = LevelController::instance.get().get();
    return host != nullptr && host->LevelUI && host->LevelUI->activeInHierarchy();
}

bool timeRuns() { return Engine::current().time().timeScale() > 0.0F; }

bool doorOpened() { return Level::doorOpened.get(); }

void playSound(SOUND_IDS id) {
    if (SoundsController* sounds = registry()) sounds->PlaySound(id);
}

void stopSound(SOUND_IDS id) {
    if (SoundsController* sounds = registry()) sounds->StopSound(id);
}

bool entrySounding(int position) {
    SoundsController* sounds = registry();
    if (sounds == nullptr) return false;
    const SoundClass* entry = sounds->entryAt(position);
    return entry != nullptr && entry->Clip && entry->Clip->isPlaying();
}

Object* ancestor(Object& object, int count) {
    Object* at = &object;
    for (int i = 0; i < count && at != nullptr; ++i) at = at->parent();
    return at;
}

void finishLevel(Object* levelObject) {
    if (levelObject == nullptr) return;
    if (auto* level = levelObject->get<Level>()) level->FinishLevel();
}

void setFront(Object* object, bool front) {
    if (object == nullptr) return;
    if (auto* animator = object->get<Animator>()) animator->setBool("Front", front);
}

}  // namespace lk::physics_links
