#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.hpp"
#include "foundation/sound/sound_ids.hpp"

namespace lk {

class Object;
class Sprite;

/// What the kit's small components ask of the rest of the game: the sound registry, the pointer in the room, the
/// level they sit in. Each is one call, so that a kit component reads as its rule and nothing else.
namespace kit {

/// Plays an effect through the sound registry, which first stops every stoppable effect; nothing without a registry.
void playSound(SOUND_IDS id);
/// Stops an effect of the registry, unstoppable or not.
void stopSound(SOUND_IDS id);
/// Whether the registry entry at `position` is sounding. Props ask it so as not to restart a sound that still plays.
bool entrySounding(int position);

/// The point under the finger in the plane of `object`: the pointer taken by the main camera at a depth of the
/// object's world z minus the camera's. None without a main camera.
std::optional<glm::vec3> pointerPoint(const Object& object);
/// Moves `object` to its pointer point; nothing without a main camera.
void followPointer(Object& object);
/// Moves `object` in x and y by as much as the finger moved since `lastPoint`, its pointer point at the press or the
/// last drag, which then becomes the new point. Nothing without a main camera.
void dragByPointer(Object& object, glm::vec3& lastPoint);
/// Whether the finger lifted in this tick.
bool pointerLifted();
/// Whether the pointer is over an interface graphic that takes it.
bool pointerOverInterface();

/// Finishes the room through the `Level` on `levelObject`; nothing when it carries none.
void finishLevel(Object* levelObject);
/// The identifier of the level being played; -1 without a level host.
int currentLevelID();
/// Whether the level's interface is showing, so that the room is in play.
bool levelInterfaceShowing();
/// The screen's aspect class as the room camera chose it from width over height.
int aspectClass();

/// Changes a sprite's alpha by `step` and returns the new alpha; other channels keep.
float stepAlpha(Sprite& sprite, float step);
/// The components of `object` and of its descendants whose own active flags are set down from it, in hierarchy
/// order. It reads the flags rather than activity, so it also finds them while the object is being activated.
template <typename T>
void collectBelow(const Object& object, std::vector<T*>& found) {
    for (T* t : object.getAll<T>()) found.push_back(t);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const Object& child = object.child(i);
        if (child.activeSelf()) collectBelow(child, found);
    }
}
template <typename T>
std::vector<T*> activeBelow(const Object& object) {
    std::vector<T*> found;
    collectBelow(object, found);
    return found;
}
/// The sprites of `object` and of its active descendants.
std::vector<Sprite*> spritesBelow(const Object& object);

}  // namespace kit
}  // namespace lk
