#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lk::purchases {

/// What is sent when the player taps to buy a product; an empty text sends nothing.
struct ClickEvents {
    std::string_view offerLabel;  ///< The offer-click label, for the special offers.
    std::string_view event;       ///< The analytics event.
};

/// The click events of a product id; none for an id that has none.
ClickEvents clickEventsOf(std::string_view id);

/// Whether starting a purchase of this product arms the offer shown when the purchase is left unfinished: the three
/// current coin packs only.
bool armsUnfinishedOffer(std::string_view id);

/// Whether completing this product counts as a special-offer purchase.
bool isSpecialOffer(std::string_view id);

/// The achievement that completing this product unlocks; empty for none.
std::string_view achievementOf(std::string_view id);

/// How the after-purchase dialog is laid out.
enum class DialogLayout { Unchanged, Coins, StarterPack, NoAds, NoAdsRestored };

/// What a completed purchase credits while the game runs.
struct Credit {
    bool buyer = false;  ///< Stores "package_bought" and gives the buyers' caption switch.
    int coins = 0;       ///< Coins, unless `offerElement` names an element of the host's offer list.
    int hints = 0;
    int skips = 0;
    /// The element of the host's special-offer coin list that gives the coins, or -1. `coins` is then what the
    /// element stands for, credited when the host's element is missing or not a number.
    int offerElement = -1;
    DialogLayout layout = DialogLayout::Unchanged;
    /// Whether the dialog's amount text shows the coins.
    bool showsAmount() const { return layout == DialogLayout::Coins; }
};

/// The credit of a product id; nothing at all for an id the game does not sell.
Credit creditOf(std::string_view id);

/// The dialog's children that a layout switches, as paths of child positions: {4} is child 4 of the dialog, {3, 5}
/// child 5 of its child 3.
struct DialogChild {
    std::array<int, 2> path;
    int depth;  ///< 1 or 2 positions of `path` are used.
};
inline constexpr std::array<DialogChild, 9> kDialogChildren{{{{4, 0}, 1},
                                                             {{3, 4}, 2},
                                                             {{3, 5}, 2},
                                                             {{3, 6}, 2},
                                                             {{3, 7}, 2},
                                                             {{3, 9}, 2},
                                                             {{3, 10}, 2},
                                                             {{3, 12}, 2},
                                                             {{3, 13}, 2}}};
/// Which of `kDialogChildren` a layout shows; `Unchanged` shows none and is not applied.
std::array<bool, kDialogChildren.size()> dialogChildrenShown(DialogLayout layout);

/// What a purchase completed while the loading scene shows puts straight into the store.
struct LoadingCredit {
    bool buyer = false;  ///< Stores "package_bought".
    int coins = 0;
    int hints = 0;
    int skips = 0;
};

/// The fixed credit of a product id during loading.
LoadingCredit loadingCreditOf(std::string_view id);

/// The facts that the purchase event reports.
struct PurchaseFacts {
    int launches = 0;               ///< Stored "broj_sesija".
    int lastPlayed = 0;             ///< Stored "lastPlayed": the order index of the level played last.
    std::int64_t coinsBefore = 0;   ///< Coins before the purchase's credit.
    int timeInGame = 0;             ///< Stored "time_in_game", in seconds.
    int shopOpened = 0;             ///< Stored "shop_opened_times".
    std::string country;            ///< Stored "zemlja".
    std::int64_t sinceInstall = 0;  ///< Whole seconds since the first launch.
};

/// The nine texts of the purchase event, in the order the host reads them.
std::vector<std::string> purchaseParameters(const PurchaseFacts& facts);

/// A special offer's price text: price, old price and coins joined by underscores. A part that is missing is none,
/// so that a short text leaves those labels as they are; parts after the third are ignored.
struct OfferPrice {
    std::optional<std::string> price;
    std::optional<std::string> oldPrice;
    std::optional<std::string> coins;
};
OfferPrice offerPriceOf(std::string_view text);

}  // namespace lk::purchases
