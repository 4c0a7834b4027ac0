#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lk::shop {

/// The coins that wheel A pays for the field under its pointer, by the field's name; 0 for the fields that pay
/// nothing and for any other name.
int fieldCoins(std::string_view field);

/// What wheel B pays for the prize its stopper touched last, and how the win dialog shows it.
struct WheelPrize {
    int hints = 0;
    int skips = 0;
    int coins = 0;
    std::vector<int> shown;  ///< The win dialog's children that show it.
    int text = 0;            ///< Which of the stopper's texts says the amount: 1 `txt`, 2 `txt2`, 3 `txt3`; 0 none.
    std::string amount;      ///< What that text says.
};

/// The prize of that name; nothing paid and nothing shown for any other name.
WheelPrize wheelPrize(std::string_view prize);

/// The free-spin countdown: hours of a day's clock without a leading zero, then minutes and seconds with two digits
/// ("0:59:07").
std::string spinCountdown(std::int64_t seconds);

/// Seconds from a pause to the notification that the free spin is ready: the time left, but at least a minute.
int freeSpinNotificationDelay(std::int64_t timeLeft);

}  // namespace lk::shop
