#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lk::shop {

/// The panels of the offer screen's full-screen variant.
enum class FullPanel { Special3000, Special3000At199, Special20000, Special8500 };
/// The panels of its dialog variant.
enum class DialogPanel { Special3000At399, Special3000At199, Special20000, Special8500 };

/// One offer of the current product set, as the bridge names it by its coins and price.
struct OfferCombination {
    std::string_view combination;  ///< "3000_3.99"
    std::string_view impression;   ///< How the analytics name it.
    std::string_view productId;
    FullPanel fullPanel;
    DialogPanel dialogPanel;
    int dialogCoinText;  ///< Which of the dialog's four coin captions shows its coins.
    int offerElement;    ///< Which element of the host's list of offer coins gives them.
};

/// The offer named by a combination, or none for any other text.
const OfferCombination* offerFor(std::string_view combination);

inline constexpr std::string_view kLegacyOfferImpression = "8500 for 3.99 old";
inline constexpr std::string_view kDoubleCoinsImpression = "double coins old";

/// Whether the player can still buy what the help dialog offered at `location` ("no_hints", "no_skips") with what
/// is stored; false for any other location.
bool haveCoinsToBuy(std::string_view location, std::int64_t coins, int hintsLeft, int skipsLeft);

/// The countries, as the country lookup numbers them, where the older set's double-coins offer is made.
bool inOfferCountry(int country);

/// The places in the level order at which the older set's double-coins offer is made.
bool isSpecialOfferLevel(int orderIndex);

/// A window of whole UTC seconds that runs when `timeLeft` is positive and not exactly one whole window: an end one
/// window ahead of now is taken as a window that has ended.
bool windowRuns(std::int64_t timeLeft, double hoursBetweenSpins);

/// Whole seconds in a window of that many hours.
std::int64_t windowSeconds(double hoursBetweenSpins);

/// The offer's countdown: the hours, minutes and seconds of a day's clock, two digits each ("00:59:07").
std::string offerCountdown(std::int64_t seconds);

/// The offer's clock: unscaled frame time gathers in `secounds`, and whole seconds move `timeStart` on.
struct OfferClock {
    std::int64_t timeStart = 0;
    float secounds = 0.0F;
    /// Adds a frame's time; true when `timeStart` moved, so that it is stored again.
    bool advance(float frameSeconds);
};

/// Seconds from a pause to the reminder that the offer ends in 15 minutes, or none when it ends sooner.
std::optional<int> offerEndingReminder(std::int64_t timeLeft);

}  // namespace lk::shop
