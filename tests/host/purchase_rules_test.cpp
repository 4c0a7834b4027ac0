/*
 * Checks the lookup functions that turn a product id, a gift argument or a percent text into plain
 * values; none of these tests starts an engine or a host. Most rules come as tables: a case struct
 * holds the input and the wanted result, an empty fixture carries it as the test parameter, and
 * one TEST_P body runs for each row. Single tests cover the answers that are few or that build on
 * one changing input. Unknown ids and malformed texts stand beside the good ones, because they
 * must give defaults or empty results and not fail.
 */
#include "host/purchase_rules.hpp"

#include <gmock/gmock.h>

#include "host/bridge_rules.hpp"

namespace lk::testing {
namespace {

using purchases::DialogLayout;
using ::testing::ElementsAre;

// One row of the product table. Rows fill the fields by position, so a new field or a changed
// order shifts the meaning of each row: {"starterPack", false, 3000, 5, 3, -1, ...} reads as no
// buyer, 3000 coins, 5 hints, 3 skips and no offer element.
struct CreditCase {
    const char* id;
    bool buyer;
    int coins;
    int hints;
    int skips;
    // An index from 0 to 2 in the rows that have an element, and -1 in the rows that have none.
    int offerElement;
    DialogLayout layout;
};

class Credits : public ::testing::TestWithParam<CreditCase> {};

// EXPECT is used instead of ASSERT, so a wrong row reports all its differing fields in one run.
TEST_P(Credits, FollowTheProductTable) {
    const CreditCase& c = GetParam();
    const purchases::Credit credit = purchases::creditOf(c.id);
    EXPECT_EQ(credit.buyer, c.buyer);
    EXPECT_EQ(credit.coins, c.coins);
    EXPECT_EQ(credit.hints, c.hints);
    EXPECT_EQ(credit.skips, c.skips);
    EXPECT_EQ(credit.offerElement, c.offerElement);
    EXPECT_EQ(credit.layout, c.layout);
}

// The numbers in the ids don't follow the amounts: paket_special_1 pays 20000 with element 2,
// while paket_special_3 pays 8500 with element 1. Ids are matched whole and by case, so PAKET1 and
// paket4 pay nothing and leave the dialog unchanged. The starter pack pays coins and still doesn't
// make a buyer.
INSTANTIATE_TEST_SUITE_P(Products, Credits,
                         ::testing::Values(CreditCase{"paket1", true, 3000, 0, 0, -1, DialogLayout::Coins},
                                           CreditCase{"paket1_old", true, 3000, 0, 0, -1, DialogLayout::Coins},
                                           CreditCase{"paket_special", true, 3000, 0, 0, 0, DialogLayout::Coins},
                                           CreditCase{"paket_special_2", true, 3000, 0, 0, 0, DialogLayout::Coins},
                                           CreditCase{"paket2", true, 8500, 0, 0, -1, DialogLayout::Coins},
                                           CreditCase{"paket2_old", true, 8500, 0, 0, -1, DialogLayout::Coins},
                                           CreditCase{"paket2_special_old", true, 8500, 0, 0, -1, DialogLayout::Coins},
                                           CreditCase{"paket_special_3", true, 8500, 0, 0, 1, DialogLayout::Coins},
                                           CreditCase{"paket3", true, 20000, 0, 0, -1, DialogLayout::Coins},
                                           CreditCase{"paket3_old", true, 20000, 0, 0, -1, DialogLayout::Coins},
                                           CreditCase{"paket_special_1", true, 20000, 0, 0, 2, DialogLayout::Coins},
                                           CreditCase{"doubleCoins", true, 40000, 0, 0, -1, DialogLayout::Coins},
                                           CreditCase{"starterPack", false, 3000, 5, 3, -1, DialogLayout::StarterPack},
                                           CreditCase{"noAds", false, 0, 0, 0, -1, DialogLayout::NoAds},
                                           CreditCase{"noAds_restore", false, 0, 0, 0, -1, DialogLayout::NoAdsRestored},
                                           CreditCase{"paket4", false, 0, 0, 0, -1, DialogLayout::Unchanged},
                                           CreditCase{"PAKET1", false, 0, 0, 0, -1, DialogLayout::Unchanged},
                                           CreditCase{"", false, 0, 0, 0, -1, DialogLayout::Unchanged}),
                         [](const auto& info) {
                             // GoogleTest needs a non-empty, unique name for each row, so the
                             // empty id gets a word of its own. The other ids serve as they are,
                             // since they hold just letters, digits and underscores.
                             return info.param.id[0] == '\0' ? std::string("empty") : std::string(info.param.id);
                         });

// The same columns as the first table without the offer element and the layout, which the loading
// credit isn't checked for.
struct LoadingCase {
    const char* id;
    bool buyer;
    int coins;
    int hints;
    int skips;
};

class LoadingCredits : public ::testing::TestWithParam<LoadingCase> {};

// Reads its amounts from loadingCreditOf, a separate function from creditOf, so a price changed in
// one table has to be changed in the other as well.
TEST_P(LoadingCredits, PayFixedAmounts) {
    const LoadingCase& c = GetParam();
    const purchases::LoadingCredit credit = purchases::loadingCreditOf(c.id);
    EXPECT_EQ(credit.buyer, c.buyer);
    EXPECT_EQ(credit.coins, c.coins);
    EXPECT_EQ(credit.hints, c.hints);
    EXPECT_EQ(credit.skips, c.skips);
}

// Every paid product pays during loading what it pays in the game, at the amounts the offers stand for.
INSTANTIATE_TEST_SUITE_P(
    Products, LoadingCredits,
    ::testing::Values(LoadingCase{"paket1", true, 3000, 0, 0}, LoadingCase{"paket_special", true, 3000, 0, 0},
                      LoadingCase{"paket_special_2", true, 3000, 0, 0},
                      LoadingCase{"paket2_special_old", true, 8500, 0, 0},
                      LoadingCase{"paket_special_3", true, 8500, 0, 0}, LoadingCase{"paket3_old", true, 20000, 0, 0},
                      LoadingCase{"paket_special_1", true, 20000, 0, 0}, LoadingCase{"doubleCoins", true, 40000, 0, 0},
                      LoadingCase{"starterPack", false, 3000, 5, 3}, LoadingCase{"noAds", false, 0, 0, 0},
                      LoadingCase{"noAds_restore", false, 0, 0, 0}, LoadingCase{"other", false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.id); });

// A click gives two texts that are filled independently: paket_special_3 has an offer label and no
// event, paket2_old has an event and no label. An empty text stands for nothing to send.
TEST(PurchaseRules, ClickEventsArmingAndAchievementsFollowTheirLists) {
    EXPECT_EQ(purchases::clickEventsOf("paket_special_3").offerLabel, "8500 for 4.99");
    EXPECT_EQ(purchases::clickEventsOf("paket_special_3").event, "");
    EXPECT_EQ(purchases::clickEventsOf("paket2_old").offerLabel, "");
    EXPECT_EQ(purchases::clickEventsOf("paket2_old").event, "Inapp_new_8500_c_4_99_click");
    EXPECT_EQ(purchases::clickEventsOf("doubleCoins").offerLabel, "40000 for 9.99 double coins old");
    EXPECT_EQ(purchases::clickEventsOf("starterPack").event, "starter_pack_3000c_5h_3s");
    EXPECT_EQ(purchases::clickEventsOf("noAds_restore").event, "");
    // The id is streamed into the message because a failure inside the loop would not tell which
    // product it was about.
    for (const char* id : {"paket1", "paket2", "paket3"}) EXPECT_TRUE(purchases::armsUnfinishedOffer(id)) << id;
    // paket1_old starts with paket1 and must still be refused, so the check can't be a prefix
    // match.
    for (const char* id : {"paket1_old", "paket_special", "starterPack", ""}) {
        EXPECT_FALSE(purchases::armsUnfinishedOffer(id)) << id;
    }
    EXPECT_EQ(purchases::achievementOf("paket3"), "complete_inapp_paket3");
    EXPECT_EQ(purchases::achievementOf("paket3_old"), "");
    // The word "special" in an id is not what decides: doubleCoins counts as a special offer
    // without it.
    EXPECT_TRUE(purchases::isSpecialOffer("paket2_special_old"));
    EXPECT_TRUE(purchases::isSpecialOffer("doubleCoins"));
    EXPECT_FALSE(purchases::isSpecialOffer("paket2"));
}

// Each position is the index of one dialog child, and ElementsAre also fixes the length at nine.
// Coins shows children 0, 1, 3 and 5, the starter pack 6 and 8, no-ads 2, 4 and 6, and the
// restored no-ads 4, 6 and 7.
TEST(PurchaseRules, DialogLayoutsShowTheirChildren) {
    EXPECT_THAT(purchases::dialogChildrenShown(DialogLayout::Coins),
                ElementsAre(true, true, false, true, false, true, false, false, false));
    EXPECT_THAT(purchases::dialogChildrenShown(DialogLayout::StarterPack),
                ElementsAre(false, false, false, false, false, false, true, false, true));
    EXPECT_THAT(purchases::dialogChildrenShown(DialogLayout::NoAds),
                ElementsAre(false, false, true, false, true, false, true, false, false));
    EXPECT_THAT(purchases::dialogChildrenShown(DialogLayout::NoAdsRestored),
                ElementsAre(false, false, false, false, true, false, true, true, false));
}

TEST(PurchaseRules, TheEventTellsHowLongAgoTheGameWasInstalled) {
    // The second number goes in as 9 and comes out as "10", while the other counts pass through
    // unchanged. Eleven hours since the install lie under all three age limits, hence three times
    // Yes at positions 6 to 8.
    purchases::PurchaseFacts facts{4, 9, 120, 3725, 2, "RS", 11 * 3600};
    EXPECT_THAT(purchases::purchaseParameters(facts),
                ElementsAre("4", "10", "120", "3725", "2", "RS", "Yes", "Yes", "Yes"));
    // Two days are past the first two limits and still under the last one.
    facts.sinceInstall = 2 * 86400;
    facts.timeInGame = 0;
    facts.country = "";
    EXPECT_THAT(purchases::purchaseParameters(facts), ElementsAre("4", "10", "120", "0", "2", "", "No", "No", "Yes"));
    facts.sinceInstall = 43200;
    EXPECT_EQ(purchases::purchaseParameters(facts).at(6), "No") << "half a day is no longer under it";
    // The last limit excludes its own value too: exactly seven days already give No.
    facts.sinceInstall = 7 * 86400;
    EXPECT_EQ(purchases::purchaseParameters(facts).at(8), "No");
    // Floats of this size are 8 apart, so 123456789 is rounded to the nearest multiple of 8, which
    // is 123456792.
    facts.timeInGame = 123456789;  // beyond a float's exact whole numbers
    EXPECT_EQ(purchases::purchaseParameters(facts).at(3), "123456792");
}

TEST(PurchaseRules, OfferPricesSplitAtUnderscores) {
    const auto full = purchases::offerPriceOf("1.99_3.99_3000");
    EXPECT_EQ(full.price, "1.99");
    EXPECT_EQ(full.oldPrice, "3.99");
    EXPECT_EQ(full.coins, "3000");
    // A fourth part is dropped and not joined to the third, so the coins are "3" and not "3_4".
    const auto extra = purchases::offerPriceOf("1_2_3_4");
    EXPECT_EQ(extra.coins, "3");
    // A missing part is an empty optional, which differs from a part that is present with no
    // characters in it.
    const auto shortText = purchases::offerPriceOf("0.99");
    EXPECT_EQ(shortText.price, "0.99");
    EXPECT_FALSE(shortText.oldPrice.has_value());
    EXPECT_FALSE(shortText.coins.has_value());
    // Even an empty text has one part, so the price is set and the old price is absent.
    const auto empty = purchases::offerPriceOf("");
    EXPECT_EQ(empty.price, "");
    EXPECT_FALSE(empty.oldPrice.has_value());
    // Two underscores separate three empty parts, so all three are present here.
    const auto blanks = purchases::offerPriceOf("__");
    EXPECT_EQ(blanks.price, "");
    EXPECT_EQ(blanks.oldPrice, "");
    EXPECT_EQ(blanks.coins, "");
}

// The wanted reading of one gift argument, with the hints as a number and the three other marks as
// independent flags.
struct GiftCase {
    const char* arg;
    int hints;
    bool coins;
    bool motivational;
    bool shop;
};

class Gifts : public ::testing::TestWithParam<GiftCase> {};

TEST_P(Gifts, AreReadFromTheArgument) {
    const GiftCase& c = GetParam();
    const bridge::Gift gift = bridge::giftOf(c.arg);
    EXPECT_EQ(gift.hints, c.hints);
    EXPECT_EQ(gift.coins, c.coins);
    EXPECT_EQ(gift.motivational, c.motivational);
    EXPECT_EQ(gift.turnOnShop, c.shop);
}

// Hints come from the first character alone: "13" gives 1. A leading 2 gives none, though the
// coins in "2_coins" still count. The coins mark isn't found when another underscore follows it,
// as "_coins_" shows, while the motivational mark is found in the middle of a text.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Gifts,
    ::testing::Values(GiftCase{"3_coins", 3, true, false, false}, GiftCase{"13", 1, false, false, false},
                      GiftCase{"x_motivaciona_turnOnShop", 0, false, true, true},
                      GiftCase{"_turnOnShop", 0, false, false, true}, GiftCase{"_coins_", 0, false, false, false},
                      GiftCase{"2_coins", 0, true, false, false}, GiftCase{"", 0, false, false, false}));

struct StandingCase {
    const char* percent;
    const char* standing;  ///< Null for a text that is not a number.
};

class Standings : public ::testing::TestWithParam<StandingCase> {};

TEST_P(Standings, FollowThePercent) {
    const StandingCase& c = GetParam();
    const auto standing = bridge::standingOf(c.percent);
    // The null case has to branch off first, since a null pointer can't be compared as a text.
    if (c.standing == nullptr) {
        EXPECT_FALSE(standing.has_value());
    } else {
        EXPECT_EQ(standing, c.standing);
    }
}

// From 50 up the standing is 100 minus the percent, so 80 gives 20; below 50 it is -1. Blanks
// around the number are ignored and a lone minus sign gives -1. 99999999999 doesn't fit 32 bits
// and has no standing, while the largest 32-bit value does fit: 100 - 2147483647 = -2147483547.
INSTANTIATE_TEST_SUITE_P(Percents, Standings,
                         ::testing::Values(StandingCase{"80", "20"}, StandingCase{"49", "-1"}, StandingCase{"50", "50"},
                                           StandingCase{"-", "-1"}, StandingCase{"-5", "-1"}, StandingCase{" 99 ", "1"},
                                           StandingCase{"-2147483648", "-1"}, StandingCase{"abc", nullptr},
                                           StandingCase{"", nullptr}, StandingCase{"99999999999", nullptr},
                                           StandingCase{"2147483647", "-2147483547"}));

}  // namespace
}  // namespace lk::testing
