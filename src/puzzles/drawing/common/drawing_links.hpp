#pragma once

#include "foundation/sound/sound_ids.hpp"

namespace lk {

class HintWithAssets;
class Object;

/// What the drawing puzzles ask of the rest of the game, each in one call: the sound registry, the step plan and
/// the object under the finger.
namespace drawing {

/// Plays an effect through the sound registry; nothing without one.
void playSound(SOUND_IDS id);
/// The step plan of the level being played, or none.
HintWithAssets* plan();
/// The plan plays a hint now; a level without a plan never does.
bool hintPlays();
/// The plan's first unsolved step.
int currentStep();
/// Marks the plan's current step done; nothing without a plan.
void setNextStepDone();
/// The object whose collider is nearest under the finger, through the main camera; none without a camera or a hit,
/// and none while the finger is on the interface (the hint button, a dialog) that covers the room.
Object* underFinger();

}  // namespace drawing
}  // namespace lk
