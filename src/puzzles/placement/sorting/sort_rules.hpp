#pragma once

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace lk::sorting {

/// The box number that a box trigger stands for, by the trigger's object name; none for any other name.
std::optional<int> boxOfTrigger(std::string_view triggerName);

/// Frames over which a routine move would cover its whole way, before its step is held within the speed bounds.
inline constexpr float kMoveFrames = 15.0F;
/// The distance a piece moves each frame: `step` when a move is already under way, else a fifteenth of the way,
/// held within [`minSpeed`, `maxSpeed`] (world units a frame).
float moveStep(float step, float distance, float minSpeed, float maxSpeed);

/// Whether `position` lies strictly within `range` of `home` in both x and y: a tap at home, not a drag away.
bool withinRange(const glm::vec3& position, const glm::vec3& home, float range);

/// The grow and shrink of a chosen piece: it grows to its raised size while `scaleUp` is set, shrinks back to its
/// normal size while `scaleDown` is set, and, with `scaleUpDown`, turns round at each end, so that it pulses.
struct Pulse {
    bool scaleUp = false;
    bool scaleDown = false;
    bool scaleUpDown = false;
    float speed = 0.0F;  ///< Seconds into the current swing, which is also its easing factor (held within 0..1).
};
/// One frame of `pulse` on `scale`, `dt` seconds long: it eases towards the target by the swing's seconds so far, and
/// a swing ends on reaching its target within the engine's vector equality.
void pulseStep(Pulse& pulse, glm::vec3& scale, const glm::vec3& raised, const glm::vec3& normal, float dt);

/// What a right drop of a history piece counts, by the piece's name.
enum class HistoryCount { None, Greek, Roman };
/// The event of the history box sorter for a piece name, and the count it adds to.
struct HistoryPiece {
    int event = -1;  ///< Index into the sorter's per-piece events; -1: the name is not a history piece.
    HistoryCount count = HistoryCount::None;
};
HistoryPiece historyPiece(std::string_view pieceName);

/// The venomous animals that the biology box takes, each with its own event.
enum class Venomous { None, Scorpion, Cobra, Tarantula };
Venomous venomousAnimal(std::string_view pieceName);

/// The index of an animal's event in the animal sorting, by its name; -1 for a name the sorter does not know.
int biologyAnimal(std::string_view animalName);

}  // namespace lk::sorting
