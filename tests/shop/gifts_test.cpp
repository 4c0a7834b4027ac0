/*
 * Checks what a player receives from a gift notification and from a deep link, and when the shop
 * offer opens. Gift texts arrive as messages from the host, links through a desktop link service
 * that the tests feed, and the results are read from the stored coins and the screens of a small
 * scene. The link service must be in place before the scene loads. One test brings its own scene,
 * because its link has to arrive before any receiver exists.
 */
#include <gmock/gmock.h>

#include "engine/scene/object.hpp"
#include "engine/ui/label.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "host/communication_controller.hpp"
#include "platform/desktop/desktop_game_services.hpp"
#include "platform/services.hpp"
#include "shop/gifts/gift_screens.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

TEST(GiftRules, TheLinksGiftGoesByTheWordsOfTheLinkAndThePlayersCoins) {
    struct Case {
        const char* link;
        const char* location;
        bool shop;
    };
    // The location is a gift word found in the link, and shop is set just for the link that asks
    // for the shop without a gift: "shop" behind the question mark of a gift link does not count.
    for (const Case& c : std::vector<Case>{{"https://school.example/gift?then=shop", "gift", false},
                                           {"https://school.example/loot_boy", "loot_boy", false},
                                           {"https://school.example/open/shop", "", true},
                                           {"https://school.example/", "", false}}) {
        const gifts::LinkRequest request = gifts::requestOfLink(c.link);
        EXPECT_EQ(request.location, c.location) << c.link;
        EXPECT_EQ(request.shop, c.shop) << c.link;
    }
    // The fewer coins, the larger the gift: up to 100 coins pays 200, from 101 to 299 pays 100,
    // and 300 or more pays 50. A negative balance is treated like an empty one.
    for (const auto& [coins, paid] :
         std::vector<std::pair<long long, int>>{{0, 200}, {100, 200}, {101, 100}, {299, 100}, {300, 50}, {-40, 200}}) {
        EXPECT_EQ(gifts::linkGiftCoins("gift", coins), paid) << coins;
    }
    // This word pays a fixed sum whatever the balance, and an unknown word pays nothing.
    EXPECT_EQ(gifts::linkGiftCoins("loot_boy", 5000), 8500);
    EXPECT_EQ(gifts::linkGiftCoins("other", 0), 0);
}

class Gifts : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        makeEngine(EngineSetup{assets() / "services", {"gifts"}, nullptr, 1, {}});
        freshStore();
        links_ = std::make_shared<DesktopDynamicLinks>(engine());
        // Set before the scene loads, so that the scene's link receiver finds this service when it
        // starts.
        Services::setDynamicLinks(links_);
        PlayerPrefs::SetInt("start", 1);
        engine().loadScene(0);
        ticks(2);
    }
    void TearDown() override {
        HostTest::TearDown();
        Services::setDynamicLinks(nullptr);
    }
    Object& at(std::string_view path) { return *engine().find("ui")->findPath(path); }
    // Asks for the whole chain of parents, so a panel that is switched on inside a hidden screen
    // counts as hidden.
    bool shown(std::string_view path) { return at(path).activeInHierarchy(); }
    DeepLinkGiftScreen& link() { return *DeepLinkGiftScreen::instance.get().get(); }
    /// Past the offer's short wait in real time.
    void afterTheOffersWait() { ticks(20); }

    std::shared_ptr<DesktopDynamicLinks> links_;
};

TEST_F(Gifts, AGiftThatOnlyAsksForTheOfferOpensItAtOnceAndHidesTheScreen) {
    // Nothing stands before the underscore, so there is no gift to show: the screen hides at once
    // and the offer need not wait for it.
    host().send("GiftScreenOnStart", "_turnOnShop");
    ticks(1);
    EXPECT_FALSE(shown("GiftScreen"));
    afterTheOffersWait();
    EXPECT_TRUE(shown("offers/offer"));
}

TEST_F(Gifts, WithAGiftTheOfferWaitsUntilTheScreenCloses) {
    // The parts are read separately: 3 is the number of hints, "coins" adds the coins panel, and
    // the middle part asks for the offer. Skips are not mentioned, so their panel stays off.
    host().send("GiftScreenOnStart", "3_turnOnShop_coins");
    ticks(1);
    EXPECT_TRUE(shown("GiftScreen"));
    EXPECT_TRUE(shown("GiftScreen/coins"));
    EXPECT_TRUE(shown("GiftScreen/hints"));
    EXPECT_FALSE(shown("GiftScreen/skips"));
    EXPECT_EQ(at("GiftScreen/hints/amount").get<Label>()->text, "3");
    // The same wait that opened the offer in the test above must open nothing here, because the
    // gift screen is still up.
    afterTheOffersWait();
    EXPECT_FALSE(shown("offers/offer"));
    at("GiftScreen").setActive(false);
    afterTheOffersWait();
    EXPECT_TRUE(shown("offers/offer"));
}

TEST_F(Gifts, ALinkPaysOnceARunAndAShopLinkSkipsOneAdvertWithoutHoldingTheLevelChange) {
    // With 150 coins the link pays 100, which gives the 250 expected below.
    StoredValues::setLong("coins", 150);
    links_->deliver("https://school.example/gift/shop");
    ticks(1);
    EXPECT_EQ(StoredValues::getLong("coins"), 250);
    EXPECT_TRUE(shown("link/content"));
    EXPECT_EQ(at("link/content/amount").get<Label>()->text, "100");
    EXPECT_FALSE(link().shopOnStart) << "a gift link is not a shop link";

    // Both links arrive in the same run after a paid gift. The first would add 8500 coins and is
    // refused, but the second must still set shopOnStart.
    links_->deliver("https://school.example/loot_boy");
    links_->deliver("https://school.example/shop");
    ticks(1);
    EXPECT_EQ(StoredValues::getLong("coins"), 250) << "one gift a run";
    EXPECT_TRUE(link().shopOnStart);

    host().forget();
    host().willReturn("ReturnFirstEntryShowInt", true);
    // The flag is used up here: the advert is not requested from the host, the flag is cleared,
    // and the level change that normally follows the advert has to happen all the same.
    CommunicationController::communicationController.get()->ShowInterstitial("NEXT_LEVEL");
    ticks(1);
    EXPECT_TRUE(host().callsTo("ShowInterstitial").empty());
    EXPECT_FALSE(link().shopOnStart);
    EXPECT_TRUE(engine().find("levelChanged") != nullptr) << "the level change goes on";
}

TEST_F(Gifts, AfterTheSceneLoadsAgainTheGiftReachesTheNewScreens) {
    // The bridge keeps its object, so a reload leaves the old one beside the new one.
    engine().loadScene(0);
    ticks(2);
    host().send("GiftScreenOnStart", "1");
    ticks(1);
    EXPECT_TRUE(shown("GiftScreen"));
    EXPECT_EQ(at("GiftScreen/hints/amount").get<Label>()->text, "1");
}

// Built on HostTest, because the Gifts fixture would load its scene before the link could be
// delivered. The service has to keep the link until a receiver starts to listen.
TEST_F(HostTest, ALinkThatOpensTheGameDuringLoadingPaysThroughTheFirstScenesReceiver) {
    makeEngine(EngineSetup{assets() / "services", {"link-loading"}, nullptr, 1, {}});
    freshStore();
    auto links = std::make_shared<DesktopDynamicLinks>(engine());
    Services::setDynamicLinks(links);
    links->deliver("https://school.example/loot_boy");  // before anyone listens
    ticks(1);
    engine().loadScene(0);
    ticks(2);
    // The store starts empty, so the balance is exactly the fixed gift.
    EXPECT_EQ(StoredValues::getLong("coins"), 8500);
    ASSERT_EQ(host().callsTo("LogEventOnlyAppsflyer").size(), 1U);
    EXPECT_EQ(host().callsTo("LogEventOnlyAppsflyer").front().arguments.at(0),
              HostArgument(std::string("wom_game_opened")));
    EXPECT_TRUE(engine().find("link")->findChild("content")->activeSelf());
    Services::setDynamicLinks(nullptr);
}

}  // namespace
}  // namespace lk::testing
