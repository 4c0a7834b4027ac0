/*
 * Turns a product id into what a purchase of it means: the click events, the credit, the
 * achievement and the dialog layout. It holds no state beyond constant tables, and neither stores
 * nor sends anything; the caller applies the results. Ids are matched exactly, and an unknown one
 * yields an empty result instead of an error. The running game and the loading scene have separate
 * credit tables built on the same amounts, so a product added to one usually needs an entry in the
 * other. The remaining functions format the purchase event's texts and split the host's offer
 * prices.
 */
#include "host/purchase_rules.hpp"

#include <charconv>
#include <map>

namespace lk::purchases {
namespace {

// The limits are exclusive, see `yesIfBelow`.
constexpr std::int64_t kHalfDay = 43200;  ///< Seconds.
constexpr std::int64_t kDay = 86400;      ///< Seconds.
constexpr std::int64_t kWeek = 7 * kDay;  ///< Seconds.
// Shared by both credit tables, so a changed amount applies in the running game and during loading
// alike. For offers with a host element they are the fallback.
constexpr int kPack1Coins = 3000;
constexpr int kPack2Coins = 8500;
constexpr int kPack3Coins = 20000;
constexpr int kDoubleCoins = 40000;
constexpr int kStarterHints = 5;
constexpr int kStarterSkips = 3;

// Built on the first call and kept for the life of the program. Keys and texts are views of string
// literals, so the views handed out stay valid.
const std::map<std::string_view, ClickEvents, std::less<>>& clickTable() {
    static const std::map<std::string_view, ClickEvents, std::less<>> table = {
        {"paket1", {"", "Inapp_new_3000_c_1_99_click"}},
        {"paket2", {"", "Inapp_new_8500_c_4_99_click"}},
        {"paket3", {"", "Inapp_new_20000_c_9_99_click"}},
        {"paket_special", {"3000 for 3.99", "Inapp_new_spec_3000_c_3_99_click"}},
        {"paket_special_1", {"20000 for 9.99", "Inapp_new_spec_20000_c_9_99_click"}},
        {"paket_special_2", {"3000 for 1.99", "Inapp_new_spec_3000_c_1_99_click"}},
        {"paket_special_3", {"8500 for 4.99", ""}},
        {"noAds", {"", "Inapp_new_no_ads_1_99_click"}},
        {"paket1_old", {"", "Inapp_new_3000_c_1_99_click"}},
        {"paket2_old", {"", "Inapp_new_8500_c_4_99_click"}},
        {"paket3_old", {"", "Inapp_new_20000_c_9_99_click"}},
        {"paket2_special_old", {"8500 for 3.99 old", "Inapp_new_8500_c_3_99_click"}},
        {"doubleCoins", {"40000 for 9.99 double coins old", "Inapp_new_40000_c_9_99_click"}},
        {"starterPack", {"", "starter_pack_3000c_5h_3s"}},
    };
    return table;
}

// The -1 marks a fixed amount: the host's offer list is not asked.
Credit coinsCredit(int coins) { return Credit{true, coins, 0, 0, -1, DialogLayout::Coins}; }
/// An offer whose coins the host's list gives; `coins` stands for the element when the list cannot say.
Credit offerCredit(int element, int coins) { return Credit{true, coins, 0, 0, element, DialogLayout::Coins}; }

// The element numbers follow pack size: 0 falls back to 3000 coins, 1 to 8500 and 2 to 20000. Two
// offers, "paket_special" and "paket_special_2", share element 0. The two no-ads ids credit
// nothing and are listed only for their dialog layouts.
const std::map<std::string_view, Credit, std::less<>>& creditTable() {
    static const std::map<std::string_view, Credit, std::less<>> table = {
        {"paket1", coinsCredit(kPack1Coins)},
        {"paket1_old", coinsCredit(kPack1Coins)},
        {"paket_special", offerCredit(0, kPack1Coins)},
        {"paket_special_2", offerCredit(0, kPack1Coins)},
        {"paket2", coinsCredit(kPack2Coins)},
        {"paket2_old", coinsCredit(kPack2Coins)},
        {"paket2_special_old", coinsCredit(kPack2Coins)},
        {"paket_special_3", offerCredit(1, kPack2Coins)},
        {"paket3", coinsCredit(kPack3Coins)},
        {"paket3_old", coinsCredit(kPack3Coins)},
        {"paket_special_1", offerCredit(2, kPack3Coins)},
        {"doubleCoins", coinsCredit(kDoubleCoins)},
        {"starterPack", Credit{false, kPack1Coins, kStarterHints, kStarterSkips, -1, DialogLayout::StarterPack}},
        {"noAds", Credit{false, 0, 0, 0, -1, DialogLayout::NoAds}},
        {"noAds_restore", Credit{false, 0, 0, 0, -1, DialogLayout::NoAdsRestored}},
    };
    return table;
}

// Has no offer elements, so offers get the fixed amounts here even where the running game would
// take the host's. The no-ads ids are absent because there is nothing to credit for them.
const std::map<std::string_view, LoadingCredit, std::less<>>& loadingTable() {
    static const std::map<std::string_view, LoadingCredit, std::less<>> table = {
        {"paket1", {true, kPack1Coins, 0, 0}},
        {"paket1_old", {true, kPack1Coins, 0, 0}},
        {"paket_special", {true, kPack1Coins, 0, 0}},
        {"paket_special_2", {true, kPack1Coins, 0, 0}},
        {"paket2", {true, kPack2Coins, 0, 0}},
        {"paket2_old", {true, kPack2Coins, 0, 0}},
        {"paket2_special_old", {true, kPack2Coins, 0, 0}},
        {"paket_special_3", {true, kPack2Coins, 0, 0}},
        {"paket3", {true, kPack3Coins, 0, 0}},
        {"paket3_old", {true, kPack3Coins, 0, 0}},
        {"paket_special_1", {true, kPack3Coins, 0, 0}},
        {"doubleCoins", {true, kDoubleCoins, 0, 0}},
        // Like the running game, the starter pack does not make the player a buyer.
        {"starterPack", {false, kPack1Coins, kStarterHints, kStarterSkips}},
    };
    return table;
}

// Strictly below: with the half-day limit, 43199 gives "Yes" and 43200 gives "No".
std::string yesIfBelow(std::int64_t seconds, std::int64_t limit) { return seconds < limit ? "Yes" : "No"; }

/// A float in its shortest form that reads back the same, as "1234" or "1.5e+09".
std::string floatText(float value) {
    // 32 characters are more than the shortest form of a float can need, so the conversion cannot
    // run out of room. `to_chars` writes no terminating zero, hence the string is built up to
    // `result.ptr`.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

ClickEvents clickEventsOf(std::string_view id) {
    const auto it = clickTable().find(id);
    return it == clickTable().end() ? ClickEvents{} : it->second;
}

// Compares whole ids, so "paket1_old" does not arm the offer.
bool armsUnfinishedOffer(std::string_view id) { return id == "paket1" || id == "paket2" || id == "paket3"; }

// Not the same set as the credits with an offer element: "paket2_special_old" and "doubleCoins"
// count as special offers but have fixed coins. The six ids are those with an offer label in the
// click table, which keeps offer clicks and offer purchases comparable.
bool isSpecialOffer(std::string_view id) {
    return id == "paket_special" || id == "paket_special_1" || id == "paket_special_2" || id == "paket_special_3" ||
           id == "paket2_special_old" || id == "doubleCoins";
}

std::string_view achievementOf(std::string_view id) {
    if (id == "paket1") return "complete_inapp_paket1";
    if (id == "paket2") return "complete_inapp_paket2";
    if (id == "paket3") return "complete_inapp_paket3";
    return {};
}

// Returns a copy, so the caller may overwrite `coins` with the host's amount without altering the
// table.
Credit creditOf(std::string_view id) {
    const auto it = creditTable().find(id);
    return it == creditTable().end() ? Credit{} : it->second;
}

// The values are positional and follow `kDialogChildren`; reordering that array means reordering
// every row here.
std::array<bool, kDialogChildren.size()> dialogChildrenShown(DialogLayout layout) {
    switch (layout) {
        //                        4      3.4    3.5    3.6    3.7    3.9    3.10   3.12   3.13
        case DialogLayout::Coins:
            // The second value is child {3, 4}, the amount label. Only this layout shows it, in
            // step with `Credit::showsAmount`.
            return {true, true, false, true, false, true, false, false, false};
        case DialogLayout::StarterPack:
            return {false, false, false, false, false, false, true, false, true};
        case DialogLayout::NoAds:
            return {false, false, true, false, true, false, true, false, false};
        case DialogLayout::NoAdsRestored:
            return {false, false, false, false, true, false, true, true, false};
        // Falls through to an array of all false. The caller skips the dialog for this layout, so
        // these values are not applied.
        case DialogLayout::Unchanged:
            break;
    }
    return {};
}

LoadingCredit loadingCreditOf(std::string_view id) {
    const auto it = loadingTable().find(id);
    return it == loadingTable().end() ? LoadingCredit{} : it->second;
}

// The order is fixed by the reader. `lastPlayed` is a zero-based index sent as a number from 1,
// and is widened first so that the largest int does not overflow. An install age of 45000 seconds
// gives "No", "Yes", "Yes".
std::vector<std::string> purchaseParameters(const PurchaseFacts& facts) {
    return {
        std::to_string(facts.launches),           std::to_string(std::int64_t{facts.lastPlayed} + 1),
        std::to_string(facts.coinsBefore),        floatText(static_cast<float>(facts.timeInGame)),
        std::to_string(facts.shopOpened),         facts.country,
        yesIfBelow(facts.sinceInstall, kHalfDay), yesIfBelow(facts.sinceInstall, kDay),
        yesIfBelow(facts.sinceInstall, kWeek),
    };
}

OfferPrice offerPriceOf(std::string_view text) {
    // Optional parts keep "not sent" apart from "sent empty".
    std::array<std::optional<std::string>, 3> parts;
    std::size_t start = 0;
    // For "1.99_3.99_3000" the parts start at 0, 5 and 10, and the third finds no further
    // underscore. An empty text still gives a first part, which is empty. In "a_b_c_d" the third
    // part ends at its underscore, so "d" is dropped.
    for (auto& part : parts) {
        const auto end = text.find('_', start);
        part = std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        // After a trailing underscore this equals the text's length, which `substr` accepts,
        // giving an empty part.
        start = end + 1;
    }
    return OfferPrice{parts[0], parts[1], parts[2]};
}

}  // namespace lk::purchases
