#pragma once

#include <optional>

namespace lk::colour {

/// The three paints that every colour puzzle starts from.
enum class Primary { Blue, Yellow, Red };

/// What two different primaries make. Each puzzle names these in its own encoding (numbers, words, pictures).
enum class Mix { Green, Purple, Orange };

/// The one mixing rule of the game: blue with yellow is green, blue with red is purple, red with yellow is orange,
/// whichever comes first. The same primary twice makes nothing.
std::optional<Mix> mixOf(Primary first, Primary second);

/// The two primaries of a mix, in the order blue, yellow, red.
struct MixParts {
    Primary first;
    Primary second;
};
MixParts partsOf(Mix mix);

}  // namespace lk::colour
