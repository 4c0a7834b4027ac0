/*
 * Holds the five solution paths as fixed tables and answers questions about fields by searching
 * them. Names become field numbers first; the colour, endpoint and partner tests then compare a
 * number with the tables. Nothing here changes after the tables are built, so calls may come in
 * any order.
 */
#include "puzzles/drawing/pairs/colour_pairs.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace lk::colour_pairs {

namespace {

// The row order must match `Colour`, since the enum value is the index.
const std::array<std::vector<int>, kColours>& paths() {
    static const std::array<std::vector<int>, kColours> all = {{
        {1, 7, 8, 14, 20, 21, 22},
        {26, 27, 28, 29},
        {2, 3, 9, 10, 11, 12, 18},
        {13, 19, 25, 31, 32, 33, 34, 35, 36, 30, 24, 23, 17, 16, 15},
        {4, 5, 6},
    }};
    return all;
}

bool holds(const std::vector<int>& path, int n) { return std::find(path.begin(), path.end(), n) != path.end(); }

}  // namespace

int rowOf(int n) { return (n - 1) / kRowLength; }

bool neighbours(int a, int b) {
    // 6 and 7 differ by 1 but lie in rows 0 and 1, so they fail; diagonals differ by 5 or 7.
    const int gap = std::abs(a - b);
    return gap == 0 || gap == kRowLength || (gap == 1 && rowOf(a) == rowOf(b));
}

const std::vector<int>& winCombination(Colour colour) { return paths()[static_cast<std::size_t>(colour)]; }

int fieldNumber(const std::string& name) {
    int n = 0;
    const char* end = name.data() + name.size();
    const auto [last, error] = std::from_chars(name.data(), end, n);
    // Refusing "07" or "7a" keeps names and numbers one to one, so `std::to_string` gives back the
    // field's exact name.
    if (error != std::errc() || last != end || name.empty() || name.front() == '0') return 0;
    return n >= 1 && n <= kFields ? n : 0;
}

int colourOf(int n) {
    for (int c = 0; c < kColours; ++c) {
        if (holds(paths()[static_cast<std::size_t>(c)], n)) return c;
    }
    return -1;
}

int endpointColour(int n) {
    for (int c = 0; c < kColours; ++c) {
        const std::vector<int>& path = paths()[static_cast<std::size_t>(c)];
        if (path.front() == n || path.back() == n) return c;
    }
    return -1;
}

bool drawsUp(int n) {
    const int c = endpointColour(n);
    return c >= 0 && paths()[static_cast<std::size_t>(c)].front() == n;
}

bool partners(int start, int reached) {
    const int c = colourOf(start);
    if (c < 0) return false;
    const std::vector<int>& path = paths()[static_cast<std::size_t>(c)];
    // Read from the start: the stored order when it is the first entry, else reversed.
    const int last = path.front() == start ? path.back() : path.front();
    return reached == last;
}

}  // namespace lk::colour_pairs
