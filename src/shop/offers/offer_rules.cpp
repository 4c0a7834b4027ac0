/*
 * Holds the offer table and the arithmetic of the offer window, without engine state or stored
 * values of its own. Callers pass in times, counts and names and act on the results themselves. A
 * window's length comes from windowSeconds, windowRuns judges what is left of it, and OfferClock
 * moves its start time towards its end as frames pass.
 */
#include "shop/offers/offer_rules.hpp"

#include <array>
#include <cmath>

#include <fmt/format.h>

namespace lk::shop {

namespace {

constexpr std::int64_t kCoinsForHint = 200;
constexpr std::int64_t kCoinsForSkip = 500;
constexpr std::int64_t kReminderLead = 900;  ///< Seconds before the end at which the player is reminded.
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 24 * kSecondsPerHour;
constexpr float kCatchUp = 2.0F;  ///< From this many gathered seconds on, they are counted at once.

const std::array<OfferCombination, 4> kOffers{{
    {"3000_3.99", "3000 for 3.99", "paket_special", FullPanel::Special3000, DialogPanel::Special3000At399, 0, 0},
    {"3000_1.99", "3000 for 1.99", "paket_special_2", FullPanel::Special3000At199, DialogPanel::Special3000At199, 3, 0},
    {"20000_9.99", "20000 for 9.99", "paket_special_1", FullPanel::Special20000, DialogPanel::Special20000, 2, 2},
    {"8500_4.99", "8500 for 4.99", "paket_special_3", FullPanel::Special8500, DialogPanel::Special8500, 1, 1},
}};

}  // namespace

// The match is exact. The pointer refers to the static table, so callers may keep it and must not
// free it.
const OfferCombination* offerFor(std::string_view combination) {
    for (const OfferCombination& offer : kOffers) {
        if (offer.combination == combination) return &offer;
    }
    return nullptr;
}

bool haveCoinsToBuy(std::string_view location, std::int64_t coins, int hintsLeft, int skipsLeft) {
    if (location == "no_hints") return coins >= kCoinsForHint || hintsLeft > 0;
    if (location == "no_skips") return coins >= kCoinsForSkip || skipsLeft > 0;
    return false;
}

bool inOfferCountry(int country) {
    // Korea, Japan, Germany, France, Italy, the USA, Australia, Canada and the UK; not unknown, Russia or Indonesia.
    constexpr std::array<int, 9> kCountries{2, 3, 4, 5, 6, 7, 8, 9, 11};
    for (int c : kCountries) {
        if (c == country) return true;
    }
    return false;
}

bool isSpecialOfferLevel(int orderIndex) {
    constexpr std::array<int, 5> kLevels{28, 33, 44, 52, 63};
    for (int l : kLevels) {
        if (l == orderIndex) return true;
    }
    return false;
}

std::int64_t windowSeconds(double hoursBetweenSpins) {
    // Truncates after multiplying, so a fractional hour keeps its seconds: 1.5 hours gives 5400.
    return static_cast<std::int64_t>(std::trunc(hoursBetweenSpins * static_cast<double>(kSecondsPerHour)));
}

bool windowRuns(std::int64_t timeLeft, double hoursBetweenSpins) {
    // For a window of 2 hours, 7199 seconds left runs, while 7200 and 0 do not.
    return timeLeft > 0 && static_cast<double>(timeLeft) != hoursBetweenSpins * static_cast<double>(kSecondsPerHour);
}

std::string offerCountdown(std::int64_t seconds) {
    // Whole days drop out: 90061 seconds, a day and 01:01:01, shows as "01:01:01".
    const std::int64_t hours = (seconds / kSecondsPerHour) % (kSecondsPerDay / kSecondsPerHour);
    const std::int64_t minutes = (seconds / 60) % 60;
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds % 60);
}

bool OfferClock::advance(float frameSeconds) {
    secounds += frameSeconds;
    if (secounds >= kCatchUp) {
        timeStart += static_cast<std::int64_t>(std::nearbyint(secounds));  // halves to even
        secounds = 0.0F;
        return true;
    }
    if (secounds >= 1.0F) {
        timeStart += 1;
        secounds -= 1.0F;
        return true;
    }
    return false;
}

std::optional<int> offerEndingReminder(std::int64_t timeLeft) {
    // With 3600 seconds left the reminder comes in 2700; with exactly 900 left there is none.
    const std::int64_t t = timeLeft - kReminderLead;
    if (t <= 0) return std::nullopt;
    return static_cast<int>(t);
}

}  // namespace lk::shop
