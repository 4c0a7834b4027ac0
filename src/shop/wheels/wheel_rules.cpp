/*
 * Turns the names of wheel fields and prizes into amounts, and seconds into a countdown text and a
 * notification delay. These are free functions that keep no state between calls. Names must match
 * to the letter, so renaming a field or prize in content needs the same change here.
 */
#include "shop/wheels/wheel_rules.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include <fmt/format.h>

namespace lk::shop {

namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kHoursPerDay = 24;
constexpr int kShortestNotificationDelay = 60;

}  // namespace

int fieldCoins(std::string_view field) {
    struct Field {
        std::string_view name;
        int coins;
    };
    // The last three fields pay nothing, and content draws them so.
    constexpr std::array<Field, 5> kFields{
        {{"polje", 40}, {"polje (1)", 50}, {"polje (2)", 60}, {"polje (3)", 50}, {"polje (4)", 500}}};
    for (const Field& f : kFields) {
        if (f.name == field) return f.coins;
    }
    return 0;
}

WheelPrize wheelPrize(std::string_view prize) {
    // "x3Hint" pays two hints and "1000Coins" fifty coins; the wheel's pictures say as much.
    if (prize == "1xHint") return {1, 0, 0, {1, 5, 6}, 2, "1"};
    if (prize == "x3Hint") return {2, 0, 0, {1, 5, 6}, 2, "2"};
    if (prize == "1xSkip") return {0, 1, 0, {2, 5, 6}, 2, "1"};
    if (prize == "40Coins") return {0, 0, 40, {7, 9}, 3, "40"};
    if (prize == "60Coins") return {0, 0, 60, {7, 9}, 3, "60"};
    if (prize == "500Coins") return {0, 0, 500, {0, 4}, 1, "500"};
    if (prize == "1000Coins" || prize == "50Coins") return {0, 0, 50, {7, 9}, 3, "50"};
    return {};
}

// Whole days drop out of the hours: 90061 seconds are 25 hours, 1 minute and 1 second, which gives
// "1:01:01".
std::string spinCountdown(std::int64_t seconds) {
    const std::int64_t hours = (seconds / kSecondsPerHour) % kHoursPerDay;
    return fmt::format("{}:{:02}:{:02}", hours, (seconds / 60) % 60, seconds % 60);
}

int freeSpinNotificationDelay(std::int64_t timeLeft) {
    // The cap comes before the narrowing cast, so 3000000000 becomes 2147483647 instead of
    // wrapping to a negative number; 45 ends as 60.
    const std::int64_t capped = std::min<std::int64_t>(timeLeft, std::numeric_limits<int>::max());
    return std::max(kShortestNotificationDelay, static_cast<int>(capped));
}

}  // namespace lk::shop
