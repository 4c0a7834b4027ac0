#pragma once

#include "foundation/sound/sound_ids.hpp"
#include "kit/common/kit_links.hpp"

namespace lk {

class Object;

/// What the physics puzzles ask of the rest of the game: whether the room is in play, the sound registry, and the
/// level and close-up that a puzzle sits in by a count of ancestors.
namespace physics_links {

/// Whether the level screen shows, so that the device's tilt is meant for the room.
inline bool levelShowing() { return kit::levelInterfaceShowing(); }
/// Whether game time moves. While it stands still a physics step never comes, so a force given then would pile up.
bool timeRuns();
/// Whether the room's door has opened.
bool doorOpened();

// The sound registry: playing an effect (which first stops every stoppable one), stopping one, and whether the
// entry at a position is sounding.
using kit::entrySounding;
using kit::playSound;
using kit::stopSound;

/// The ancestor `count` objects up from `object`, or null when the tree is not that deep.
Object* ancestor(Object& object, int count);
/// Finishes the room through the `Level` on `levelObject`; nothing when it is null or carries none.
using kit::finishLevel;
/// Sets the close-up bool "Front" of the animator on `object`: false sends the close-up back.
void setFront(Object* object, bool front);

}  // namespace physics_links
}  // namespace lk
