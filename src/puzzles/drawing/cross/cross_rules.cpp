/*
 * Names and places the dots of a square grid and judges a stroke, given as the list of dot names
 * in the order visited. The outline cycle is the reference: judge accepts a stroke that runs once
 * along it, from any of its dots and in either direction. The functions keep no state between
 * calls.
 */
#include "puzzles/drawing/cross/cross_rules.hpp"

#include <algorithm>

namespace lk::cross {

namespace {

constexpr float kReach = 1.2F;     ///< World units within which a dot is next to the last one, in x and in y.
constexpr int kFirstUnjudged = 3;  ///< The first plan step of a hinted stroke whose lift is not judged.
constexpr int kLastUnjudged = 13;

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Column and row must be single digits, or names collide: 1, 11 and 11, 1 would both give
// "dot_111".
std::string dotName(int column, int row) { return "dot_" + std::to_string(column) + std::to_string(row); }

glm::vec3 dotPosition(int column, int row) {
    const float middle = (kGridSize - 1) / 2.0F;
    return {static_cast<float>(column) - middle, static_cast<float>(row) - middle, 0.0F};
}

// Neighbours in this order are diagonal on the grid, and the last entry leads back to the first.
const std::vector<std::string>& outline() {
    static const std::vector<std::string> cycle = {"dot_01", "dot_12", "dot_03", "dot_14", "dot_23", "dot_34",
                                                   "dot_43", "dot_32", "dot_41", "dot_30", "dot_21", "dot_10"};
    return cycle;
}

bool isInner(const std::string& name) {
    static const std::vector<std::string> inner = {"dot_11", "dot_13", "dot_22", "dot_31", "dot_33"};
    return listed(inner, name);
}

bool isOuter(const std::string& name) {
    static const std::vector<std::string> outer = {"dot_00", "dot_02", "dot_04", "dot_20",
                                                   "dot_24", "dot_40", "dot_42", "dot_44"};
    return listed(outer, name);
}

// Dots lie one unit apart, so diagonal neighbours join and a dot two away does not; a dot also
// joins itself.
bool joins(const glm::vec3& last, const glm::vec3& next) {
    return next.x < last.x + kReach && next.x > last.x - kReach && next.y < last.y + kReach && next.y > last.y - kReach;
}

Stroke judge(const std::vector<std::string>& names) {
    if (names.size() != kStrokeLength) return Stroke::WrongLength;
    if (names.front() != names.back()) return Stroke::Wrong;
    const std::vector<std::string>& cycle = outline();
    const auto count = static_cast<int>(cycle.size());
    // The -1 for a dot off the outline never equals a wrapped index, so such a dot fails the
    // comparisons below.
    const auto indexOf = [&](const std::string& name) {
        const auto at = std::find(cycle.begin(), cycle.end(), name);
        return at == cycle.end() ? -1 : static_cast<int>(at - cycle.begin());
    };
    int at = indexOf(names[0]);
    if (at < 0) return Stroke::Wrong;
    // The second dot fixes the direction: the entry before the first, or the one after it.
    const int before = (at + count - 1) % count;
    const int after = (at + 1) % count;
    const int second = indexOf(names[1]);
    int direction = 0;
    if (second == before) {
        direction = -1;
    } else if (second == after) {
        direction = 1;
    } else {
        return Stroke::Wrong;
    }
    at = second;
    for (std::size_t i = 2; i < names.size(); ++i) {
        // Adding count keeps the remainder from going negative: backwards from 0, (0 - 1 + 12) %
        // 12 gives 11.
        const int next = (at + direction + count) % count;
        if (indexOf(names[i]) != next) return Stroke::Wrong;
        at = next;
    }
    return Stroke::Right;
}

bool unjudgedStep(int step) { return step >= kFirstUnjudged && step <= kLastUnjudged; }

}  // namespace lk::cross
