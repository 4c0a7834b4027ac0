#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lk::bridge {

/// What a gift from a notification gives, as its argument words it.
struct Gift {
    int hints = 0;              ///< 1 or 3 when the argument starts with that digit, else 0.
    bool coins = false;         ///< Ends with "_coins".
    bool motivational = false;  ///< Holds "_motivaciona": a skip, when the retention rules allow it.
    bool turnOnShop = false;    ///< Holds "_turnOnShop": the full-screen offer follows the gift screen.
};

Gift giftOf(std::string_view arg);

/// The standing shown on the level-complete screen for the host's percent text: 100 minus the percent when that is
/// below 51, else "-1" (no standing). A text starting with "-" counts as 30. None for a text that is not a number.
std::optional<std::string> standingOf(std::string_view percent);

}  // namespace lk::bridge
