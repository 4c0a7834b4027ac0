#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace lk::playtest {

/// A turn that `steer` makes.
enum class Way { None, Right, Up, Down };

/// Which arrow a player taps to bring a character that moves on its own, on a board whose edges wrap, onto its
/// target: along the row to the right until the target's column, then up or down straight onto it. `facing` is the
/// character's drawn heading in degrees (0 right, 90 up); `runTarget` is where the target was when the last turn up
/// or down was made, or none after a turn right. A target that moved during a run up or down ends the run with a turn
/// right, so that no run up or down ever lasts longer than the board is tall: a character that leaves a trail behind
/// it then never meets the trail while the trail is shorter than the board is wide.
Way steerWay(glm::vec2 character, float facing, glm::vec2 target, std::optional<glm::vec2> runTarget, float tolerance);

}  // namespace lk::playtest
