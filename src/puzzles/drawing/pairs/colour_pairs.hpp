#pragma once

#include <array>
#include <string>
#include <vector>

namespace lk::colour_pairs {

/// The board: 36 fields named "1" to "36", six to a row, numbered row by row.
inline constexpr int kFields = 36;
inline constexpr int kRowLength = 6;
/// The five colours, always examined in this order.
enum Colour : int { Red, Green, Blue, Yellow, Orange };
inline constexpr int kColours = 5;

/// Row of field `n`, from 0.
int rowOf(int n);
/// Whether a stroke may go from field `a` to field `b`: the same field, the next one in a column, or the next one in
/// a row. Diagonals and the jump from the end of one row to the start of the next are no steps.
bool neighbours(int a, int b);
/// The solution path of a colour from its lower endpoint. Together the five cover the board.
const std::vector<int>& winCombination(Colour colour);
/// The number of a field's name, or 0 for a name that is no field.
int fieldNumber(const std::string& name);
/// The colour whose path holds field `n` first in colour order; -1 for none.
int colourOf(int n);
/// The colour of an endpoint, or -1 for a field that is none.
int endpointColour(int n);
/// Whether a stroke started at endpoint `n` is drawn by its colour's Up renderer (the lower endpoint) or Down.
bool drawsUp(int n);
/// The end test of a stroke started at `start`: it passes when `reached` is the start's partner, the last entry of
/// the start's path read from the start.
bool partners(int start, int reached);

}  // namespace lk::colour_pairs
