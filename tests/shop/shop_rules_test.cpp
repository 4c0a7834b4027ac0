/*
 * Checks the shop's decision rules as plain functions, with no engine or fixture: which coin tiles
 * appear, which screens a lost connection hides and brings back, and when offers run, count down
 * and can be paid for. Most tests feed literal inputs, often from a table, and pick values on both
 * sides of a limit. Offer combinations such as "3000_1.99" are the text keys that link the tile
 * rules to the offer rules.
 */
#include <gmock/gmock.h>

#include "shop/coins/coin_tiles.hpp"
#include "shop/coins/shop_screens.hpp"
#include "shop/offers/offer_rules.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

TEST(CoinTiles, EachOfferShowsItsTileInPlaceOfOneRegularPack) {
    struct Case {
        const char* combination;
        int coinText, element;
        std::vector<int> shown, hidden;
    };
    // In each row shown and hidden together cover the same seven tiles, 1, 2, 3, 4, 6, 12 and 13,
    // so no tile keeps its state from an earlier offer. The lists are compared in order as well.
    for (const Case& c :
         {Case{"3000_3.99", 0, 0, {1, 2, 3}, {4, 6, 12, 13}}, Case{"3000_1.99", 3, 0, {2, 3, 12}, {1, 4, 6, 13}},
          Case{"20000_9.99", 2, 2, {3, 4, 6}, {1, 2, 12, 13}}, Case{"8500_4.99", 1, 1, {2, 4, 13}, {1, 3, 6, 12}}}) {
        const auto promo = shop::currentPromo(c.combination);
        ASSERT_TRUE(promo) << c.combination;
        EXPECT_EQ(promo->coinText, c.coinText) << c.combination;
        EXPECT_EQ(promo->offerElement, c.element) << c.combination;
        EXPECT_EQ(promo->tiles.shown, c.shown) << c.combination;
        EXPECT_EQ(promo->tiles.hidden, c.hidden) << c.combination;
    }
    // The key must match exactly: a trailing space is enough to give no promo.
    for (const char* other : {"", "3000_3.99 ", "500_0.99"}) EXPECT_FALSE(shop::currentPromo(other)) << other;
}

TEST(CoinTiles, AnOlderPlayerNeverSeesTheCurrentSet) {
    // The argument is true for an older player, and the result is the other group's set: current
    // tiles for an older player, 7 to 11 for the rest. Order does not matter here.
    EXPECT_THAT(shop::otherSetTiles(true), UnorderedElementsAre(1, 2, 3, 4, 6));
    EXPECT_THAT(shop::otherSetTiles(false), UnorderedElementsAre(7, 8, 9, 10, 11));
    EXPECT_THAT(shop::noPromoTiles(true).shown, ElementsAre(9, 10, 11));
    EXPECT_THAT(shop::noPromoTiles(false).hidden, ElementsAre(1, 6, 12, 13));
    // Only 1 and 2 name a legacy promo, and 0 and 3 check the values just outside. For promo 2 the
    // shown and hidden tiles together make up 7 to 11.
    ASSERT_TRUE(shop::legacyPromoTiles(2));
    EXPECT_THAT(shop::legacyPromoTiles(2)->shown, ElementsAre(8, 10, 11));
    EXPECT_THAT(shop::legacyPromoTiles(2)->hidden, ElementsAre(7, 9));
    EXPECT_THAT(shop::legacyPromoTiles(1)->shown, ElementsAre(7, 9, 11));
    EXPECT_FALSE(shop::legacyPromoTiles(0));
    EXPECT_FALSE(shop::legacyPromoTiles(3));
}

TEST(CoinTiles, TheVideoTileNeedsNothingBoughtTheNetworkAndAVideo) {
    using shop::PanelState;
    // The arguments are, in order: something bought, network, video ready, offer running. Once
    // something is bought, a ready video no longer counts and the offer flag decides between
    // OfferRuns and Otherwise.
    EXPECT_EQ(shop::panelState(false, true, true, false), PanelState::Video);
    EXPECT_EQ(shop::panelState(false, true, true, true), PanelState::Video) << "the video wins over an offer";
    EXPECT_EQ(shop::panelState(false, true, false, true), PanelState::NoVideo);
    EXPECT_EQ(shop::panelState(true, true, true, true), PanelState::OfferRuns);
    EXPECT_EQ(shop::panelState(false, false, true, false), PanelState::Otherwise);
    EXPECT_EQ(shop::panelState(true, true, true, false), PanelState::Otherwise);
}

TEST(NoConnectionSteps, TheShopOriginBringsBackTheStartScreen) {
    const shop::NoConnectionSteps* fromShop = shop::noConnectionSteps("shop");
    ASSERT_NE(fromShop, nullptr);
    // Closing is not the reverse of opening: 7 is hidden and comes back, but 1 is replaced by 0.
    EXPECT_THAT(fromShop->hiddenOnOpen, ElementsAre(1, 7));
    EXPECT_THAT(fromShop->shownOnClose, ElementsAre(0, 7));
    const shop::NoConnectionSteps* offer = shop::noConnectionSteps("specialOfferLevelUI");
    ASSERT_NE(offer, nullptr);
    EXPECT_THAT(offer->hiddenOnClose, ElementsAre(10));
    EXPECT_TRUE(shop::noConnectionSteps("finish")->finishScreen);
    // An unknown origin gives a null pointer, and the lookup is case-sensitive, so callers must
    // check before using the steps.
    EXPECT_EQ(shop::noConnectionSteps(""), nullptr);
    EXPECT_EQ(shop::noConnectionSteps("Shop"), nullptr);
}

TEST(OfferRules, CanBuyLooksOnlyAtWhatTheHelpDialogOffered) {
    struct Case {
        const char* location;
        long long coins;
        int hints, skips;
        bool can;
    };
    // A hint costs 200 coins and a skip 500, and having the exact price is enough. One owned item
    // of the right kind also counts with no coins, but the other kind does not: five skips do not
    // help at no_hints. Any amount fails at a location that is not a help dialog.
    for (const Case& c :
         {Case{"no_hints", 150, 0, 5, false}, Case{"no_hints", 200, 0, 0, true}, Case{"no_hints", 0, 1, 0, true},
          Case{"no_skips", 499, 3, 0, false}, Case{"no_skips", 500, 0, 0, true}, Case{"no_skips", 0, 0, 1, true},
          Case{"shop", 100000, 9, 9, false}}) {
        EXPECT_EQ(shop::haveCoinsToBuy(c.location, c.coins, c.hints, c.skips), c.can)
            << c.location << " " << c.coins << " " << c.hints << " " << c.skips;
    }
}

TEST(OfferRules, TheDoubleCoinsOfferHasItsCountriesAndLevels) {
    // Walks through 0 to 11, so the excluded values 0, 1 and 10 are checked together with their
    // neighbours.
    for (int country = 0; country <= 11; ++country) {
        const bool expected = country != 0 && country != 1 && country != 10;
        EXPECT_EQ(shop::inOfferCountry(country), expected) << country;
    }
    for (int level : {28, 33, 44, 52, 63}) EXPECT_TRUE(shop::isSpecialOfferLevel(level)) << level;
    for (int level : {0, 27, 29, 64}) EXPECT_FALSE(shop::isSpecialOfferLevel(level)) << level;
}

TEST(OfferRules, AnEndExactlyOneWindowAheadHasEnded) {
    // The first argument is the seconds left and the second the window in hours. Only the exact
    // full length is refused at the upper end: with one hour, 3599 and 3601 run but 3600 does not.
    // Zero and negative values have ended.
    EXPECT_TRUE(shop::windowRuns(3599, 1.0));
    EXPECT_FALSE(shop::windowRuns(3600, 1.0));
    EXPECT_TRUE(shop::windowRuns(3601, 1.0)) << "a clock set back leaves more than a window";
    EXPECT_FALSE(shop::windowRuns(0, 1.0));
    EXPECT_FALSE(shop::windowRuns(-5, 1.0));
    EXPECT_EQ(shop::windowSeconds(1.0), 3600);
    EXPECT_EQ(shop::windowSeconds(0.5), 1800);
}

TEST(OfferRules, TheCountdownShowsTwoDigitsEach) {
    EXPECT_EQ(shop::offerCountdown(3599), "00:59:59");
    // 3662 seconds are one hour, one minute and two seconds, so every field needs its leading
    // zero.
    EXPECT_EQ(shop::offerCountdown(3600 + 62), "01:01:02");
    EXPECT_EQ(shop::offerCountdown(0), "00:00:00");
}

TEST(OfferRules, TheClockCountsWholeSecondsAndCatchesUpAfterAStall) {
    struct Case {
        float frame;
        long long moved;
        float left;
    };
    // A frame of 1.3 moves one second and keeps 0.3 for later, while the longer frames are rounded
    // to whole seconds and keep nothing. Ties go to the even number: 2.5 moves 2 and 3.5 moves 4.
    for (const Case& c :
         {Case{5.4F, 5, 0.0F}, Case{1.3F, 1, 0.3F}, Case{2.5F, 2, 0.0F}, Case{3.5F, 4, 0.0F}, Case{0.4F, 0, 0.4F}}) {
        // A new clock for each row, so no remainder carries over from the one before.
        shop::OfferClock clock{1000, 0.0F};
        EXPECT_EQ(clock.advance(c.frame), c.moved != 0) << c.frame;
        EXPECT_EQ(clock.timeStart, 1000 + c.moved) << c.frame;
        EXPECT_NEAR(clock.secounds, c.left, 1e-5F) << c.frame;
    }
}

TEST(OfferRules, TheEndingReminderComesFifteenMinutesBefore) {
    EXPECT_FALSE(shop::offerEndingReminder(800));
    // 900 seconds are the fifteen minutes themselves, which leaves no delay and so no reminder.
    // With 1000 left it is due in 100.
    EXPECT_FALSE(shop::offerEndingReminder(900));
    EXPECT_EQ(shop::offerEndingReminder(1000), 100);
}

TEST(OfferRules, EachCombinationHasItsProductAndPanels) {
    const shop::OfferCombination* cheap = shop::offerFor("3000_1.99");
    ASSERT_NE(cheap, nullptr);
    EXPECT_EQ(cheap->productId, "paket_special_2");
    // The same text index as coinText has for this combination in the tile rules; the two must
    // agree for dialog and tile to show the same offer.
    EXPECT_EQ(cheap->dialogCoinText, 3);
    EXPECT_EQ(shop::offerFor("20000_9.99")->productId, "paket_special_1");
    EXPECT_EQ(shop::offerFor("8500_4.99")->impression, "8500 for 4.99");
    EXPECT_EQ(shop::offerFor(""), nullptr);
}

}  // namespace
}  // namespace lk::testing
