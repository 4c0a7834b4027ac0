#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace lk::cross {

/// The grid: 5 x 5 dots one unit apart, named "dot_" + column digit + row digit, at world (column - 2, row - 2).
inline constexpr int kGridSize = 5;
/// A right stroke goes round the twelve outline dots and back to the first.
inline constexpr std::size_t kStrokeLength = 13;

std::string dotName(int column, int row);
/// Where a dot is first put, in world space.
glm::vec3 dotPosition(int column, int row);
/// The cross's outline, one diagonal step apart, as a cycle.
const std::vector<std::string>& outline();
/// The dots inside the cross, and the corners and edge middles outside it, for the finishing show.
bool isInner(const std::string& name);
bool isOuter(const std::string& name);
/// Whether the finger may go from the dot at `last` to the one at `next`: any of the eight around it.
bool joins(const glm::vec3& last, const glm::vec3& next);

/// What a lifted stroke is.
enum class Stroke { Right, WrongLength, Wrong };
/// Judges the names of a stroke: 13 of them, closed, going round the outline in one direction from any dot of it.
Stroke judge(const std::vector<std::string>& names);

/// The plan steps at which a hint builds the stroke and a lift is not judged.
bool unjudgedStep(int step);

}  // namespace lk::cross
