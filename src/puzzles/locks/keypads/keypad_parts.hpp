#pragma once

#include <vector>

#include "engine/scene/ref.hpp"
#include "foundation/sound/sound_ids.hpp"

namespace lk {

class Object;
class WorldText;

/// What every code lock of the rooms does to its own object and to the room around it. A keypad's object carries the
/// collider that the room's tap hits and the animator with the bool "Front"; its first child holds the keys.
namespace keypad {

/// Switches every box collider on the active objects under the keypad's first child: the keys, and whatever else of
/// the close-up takes taps there. Nothing when the keypad has no child.
void switchKeys(const Object& keypad, bool on);
/// Switches the collider that takes the room's tap on the keypad.
void setOwnCollider(const Object& keypad, bool on);
/// Brings the keypad to the front or sends it back. A keypad without its animator is the room's fault, and throws.
void setFront(const Object& keypad, bool front);
/// Shows or hides the dash mark at `index`; an index beyond the row is the room's fault, which its check reports.
void showDash(const std::vector<Ref<Object>>& dashes, int index, bool shown);
void showAllDashes(const std::vector<Ref<Object>>& dashes);
/// Plays a sound of the registry; nothing before the registry exists.
void playSound(SOUND_IDS id);
/// The step plan plays a hint now; a room without a plan never does.
bool hintPlays();
/// The room has a step plan.
bool hasPlan();
/// The room background's collider, through which the room takes taps around a close-up. Each does nothing in a
/// scene without a room background.
void roomTouch(bool on);
void pauseRoomTouch(float seconds);

}  // namespace keypad
}  // namespace lk
