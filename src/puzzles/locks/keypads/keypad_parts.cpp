/*
 * Small stateless helpers that switch a keypad's colliders, animator and dash marks, play sounds,
 * and control the room's touch. The sound, hint and touch helpers look up their shared instance at
 * each call, and do nothing or answer false when there is none. A missing collider or dash is
 * passed over too, while a missing Animator is reported through `throwMissing`.
 */
#include "puzzles/locks/keypads/keypad_parts.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/camera/background_controller.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk::keypad {

namespace {

constexpr const char* kFront = "Front";

BackgroundController* background() { return BackgroundController::instance.get().get(); }

}  // namespace

void switchKeys(const Object& keypad, bool on) {
    if (keypad.childCount() == 0) return;
    // With `false` the search leaves out inactive objects, so a key that is inactive now keeps its
    // collider as it was.
    for (BoxCollider* key : keypad.child(0).getAllInChildren<BoxCollider>(false)) key->setEnabled(on);
}

void setOwnCollider(const Object& keypad, bool on) {
    if (auto* own = keypad.get<Collider>()) own->setEnabled(on);
}

void setFront(const Object& keypad, bool front) {
    auto* animator = keypad.get<Animator>();
    if (animator == nullptr) throwMissing("the keypad's Animator with the bool \"Front\"");
    animator->setBool(kFront, front);
}

void showDash(const std::vector<Ref<Object>>& dashes, int index, bool shown) {
    // With 3 dashes, 0 to 2 are valid; -1 or 3 changes nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= dashes.size()) return;
    if (Object* dash = dashes[static_cast<std::size_t>(index)].get()) dash->setActive(shown);
}

void showAllDashes(const std::vector<Ref<Object>>& dashes) {
    for (const Ref<Object>& mark : dashes) {
        if (Object* dash = mark.get()) dash->setActive(true);
    }
}

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

bool hintPlays() {
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    return plan != nullptr && plan->playHint;
}

bool hasPlan() { return HintWithAssets::instance.get().get() != nullptr; }

void roomTouch(bool on) {
    if (BackgroundController* room = background()) {
        if (on) {
            room->EnableTouch();
        } else {
            room->DisableTouch();
        }
    }
}

void pauseRoomTouch(float seconds) {
    if (BackgroundController* room = background()) room->DisableTouchFor(seconds);
}

}  // namespace lk::keypad
