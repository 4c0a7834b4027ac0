/*
 * Pure functions that turn a vine's segment count, its target and the room's state into new
 * counts, can answers and step marks, without touching the scene.
 */
#include "puzzles/physics/vines/vine_rules.hpp"

#include <algorithm>

namespace lk::vines {

int grownCount(int count) {
    if (count >= kMaxSegments) return kMaxSegments;
    return std::min(count + 2, kMaxSegments);
}

int shrunkCount(int count) { return std::max(count - 1, 0); }

CanAnswer answerToCan(bool growCan, bool canAct, int count, int target, bool hintPlays, bool anyOpen,
                      std::string_view openedName) {
    if (!anyOpen) return CanAnswer::Ignore;
    const bool plantsOpen = openedName.find("(Clone)") != std::string_view::npos;
    if (growCan) {
        if (!canAct || count >= kMaxSegments || !plantsOpen) return CanAnswer::Ignore;
    } else if (!canAct || count <= 0 || !plantsOpen) {
        return CanAnswer::Error;
    }
    // A vine exactly on target still takes either can during a hint: with target 3, growing at 3
    // is accepted but at 4 is dropped.
    if (hintPlays && (growCan ? count > target : count < target)) return CanAnswer::Drop;
    return CanAnswer::Accept;
}

VineSteps vineSteps(int count, int target) { return VineSteps{count >= target, count <= target}; }

}  // namespace lk::vines
