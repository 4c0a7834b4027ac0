#pragma once

#include "foundation/sound/sound_ids.hpp"

namespace lk {

class Object;

/// What the physics puzzles ask of the rest of the game: whether the room is in play, the sound registry, and the
/// level and close-up that a puzzle sits in by a count of ancestors.
namespace physics_links {

/// Whether the level screen shows, so that the device's tilt is meant for the room.
bool levelShowing();
/// Whether game time moves. While it stands still a physics step never comes, so a force given then would pile up.
bool timeRuns();
/// Whether the room's door has opened.
bool doorOpened();

/// Plays an effect through the sound registry, which first stops every stoppable effect; nothing without a registry.
void playSound(SOUND_IDS id);
/// Stops an effect of the registry, unstoppable or not.
void stopSound(SOUND_IDS id);
/// Whether the registry entry at `position` is sounding.
bool entrySounding(int position);

/// The ancestor `count` objects up from `object`, or null when the tree is not that deep.
Object* ancestor(Object& object, int count);
/// Finishes the room through the `Level` on `levelObject`; nothing when it is null or carries none.
void finishLevel(Object* levelObject);
/// Sets the close-up bool "Front" of the animator on `object`: false sends the close-up back.
void setFront(Object* object, bool front);

}  // namespace physics_links
}  // namespace lk
