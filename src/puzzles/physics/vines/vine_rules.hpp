#pragma once

#include <string_view>

namespace lk::vines {

constexpr int kMaxSegments = 6;  ///< Segments a vine can show.

/// Segments after one use of the grow can: two more, or one at 5, never beyond the top.
int grownCount(int count);
/// Segments after one use of the shrink can: one fewer, never below none.
int shrunkCount(int count);

/// What a can does when it is used on a plant.
enum class CanAnswer {
    Ignore,  ///< Nothing, silently.
    Error,   ///< The error sound, nothing else.
    Drop,    ///< During a hint, the can that moves away from the target only leaves the hand.
    Accept,  ///< The plant changes.
};

/// The answer to the grow can (`growCan`) or the shrink can on a plant with `count` segments and target `target`.
/// `canAct` is the puzzle's own switch for that can (`grow`, `remove`); `openedName` the name of the room's open
/// close-up, or none when `anyOpen` is false. Only the plants' close-up, whose name carries "(Clone)", takes cans.
CanAnswer answerToCan(bool growCan, bool canAct, int count, int target, bool hintPlays, bool anyOpen,
                      std::string_view openedName);

/// How one plant's two plan steps stand for a segment count: the step that asks for growing and the one that asks
/// for shrinking are done unless the plant is too low, respectively too high.
struct VineSteps {
    bool growDone;
    bool shrinkDone;
};
VineSteps vineSteps(int count, int target);

}  // namespace lk::vines
