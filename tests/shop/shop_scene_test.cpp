/*
 * Plays the shop scene and checks what the player would see: coin tiles, the timed offer, the
 * confirmation and the no-connection dialog. A test sets stored values, host answers and static
 * flags, calls a component or activates its object, then steps frames before it reads labels,
 * active flags or animator states. Calls to the host are recorded, so they can be counted and
 * their arguments read. Time comes from two places: the manual clock, which decides what is left
 * of an offer after a relaunch, and the frames, about sixty to a second, which run the offer down
 * while the game is up.
 */
#include <chrono>
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "host/communication_controller.hpp"
#include "host/video_controller.hpp"
#include "kit/actions/on_enable_on_disable.hpp"
#include "shop/coins/coin_helper.hpp"
#include "shop/coins/shop_button.hpp"
#include "shop/coins/shop_screens.hpp"
#include "shop/offers/offer_timer.hpp"
#include "shop/offers/special_offer.hpp"
#include "support/recording_host.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {
namespace {

using CC = CommunicationController;
using std::chrono::seconds;

/// One shop panel, the offer's window and button, the offer screen, the confirmation and the no-connection
/// dialog, on a store kept in a file so that the game can be launched again on it.
class ShopScene : public HostTest {
protected:
    // The clock has to exist before launch(), which hands it to the engine. It starts at a fixed
    // moment, so results do not depend on the day the tests run.
    void SetUp() override {
        HostTest::SetUp();
        clock_ = std::make_shared<ManualClock>(std::chrono::sys_days{std::chrono::year{2026} / 5 / 4} +
                                               std::chrono::hours(9));
        launch();
    }
    // Reachability is set through a static call and would outlast the engine, so it is put back
    // here for the test that turns the network off.
    void TearDown() override {
        Services::setNetworkReachable(true);
        HostTest::TearDown();
    }
    /// Starts the game, or starts it again on the same store.
    void launch() {
        makeEngine(EngineSetup{assets() / "shop", {"shop"}, clock_, 1, {}});
        AnimationSystem::install(engine());
        // The store goes in before the scene loads, so components that read it as they start find
        // what the previous launch left in the same file.
        engine().setPreferences(
            std::make_unique<PreferenceStore>(PreferenceStore::open(folder_.path() / "prefs.sqlite")));
        engine().loadScene(0);
        ticks(2);
    }
    // Throws on a missing scene or path, so a mistyped path ends the test with its name instead of
    // a null dereference.
    Object& at(std::string_view path) {
        Object* ui = engine().find("ui");
        if (ui == nullptr) throw std::runtime_error("the scene did not load:\n" + joined());
        Object* o = ui->findPath(path);
        if (o == nullptr) throw std::runtime_error("no " + std::string(path));
        return *o;
    }
    // Reads the object's own flag, which is why tests check a parent and its child separately.
    bool shown(std::string_view path) { return at(path).activeSelf(); }
    Object& tile(int i) { return at("page/frame/scroll/content/row/t" + std::to_string(i)); }
    SpecialOfferTimer& timer() { return *SpecialOfferTimer::instance.get().get(); }
    SpecialOffer& offer() { return *at("offer").get<SpecialOffer>(); }
    /// The reminders that an offer ends soon, among the notifications asked for.
    std::vector<RecordingHost::Call> endingReminders() const {
        // Filters on the first argument, the notification's id, because other notifications go
        // through the same host call. The cast lets this const helper reach host().
        std::vector<RecordingHost::Call> found;
        for (const auto& call : const_cast<ShopScene*>(this)->host().callsTo("SqueduleNotif")) {
            if (call.arguments.at(0) == HostArgument(1008)) found.push_back(call);
        }
        return found;
    }
    // The bridge takes the answer as text, so the flag is passed as a word.
    void videosReady(bool ready) { CC::communicationController.get()->VideoAdsChecked(ready ? "true" : "false"); }

    // Shared with each engine that launch() makes, so the time a test has set carries over a
    // relaunch.
    std::shared_ptr<ManualClock> clock_;
    // Lives as long as the fixture: the store survives launch() within a test, and the next test
    // begins with a new folder.
    TempFolder folder_;
};

// Offline, the first layout hides the video tile and sets the spacing to 105. A video that becomes
// ready later must lay the row out again, this time with 45.6.
TEST_F(ShopScene, WithoutVideoThePanelLaysOutOnceUntilAVideoComes) {
    Services::setNetworkReachable(false);
    at("page").setActive(true);
    Object& row = at("page/frame/scroll/content/row");
    EXPECT_FALSE(tile(0).activeSelf());
    EXPECT_FLOAT_EQ(row.get<LayoutGroup>()->spacing, 105.0F);
    EXPECT_FALSE(shown("page/swipeMark"));
    // A marker value that no layout uses. If it is still 1 after 40 frames, no refresh has laid
    // the row out again in the meantime.
    row.get<LayoutGroup>()->setSpacing(1.0F);
    ticks(40);
    EXPECT_FLOAT_EQ(row.get<LayoutGroup>()->spacing, 1.0F) << "later refreshes end early";

    Services::setNetworkReachable(true);
    videosReady(true);
    ticks(40);
    EXPECT_TRUE(tile(0).activeSelf());
    EXPECT_FLOAT_EQ(row.get<LayoutGroup>()->spacing, 45.6F);
    EXPECT_TRUE(shown("page/swipeMark"));
    EXPECT_FALSE(row.get<CoinHelper>()->showVideo);
    EXPECT_TRUE(tile(5).activeSelf()) << "adverts are on";
}

// The network is up and a video is ready before the page opens, so only the stored purchase can be
// what hides tile 0, the video, and tile 5, the removal of adverts.
TEST_F(ShopScene, APaidPurchaseHidesNoAdsAndTheVideoWhateverTheNetwork) {
    PlayerPrefs::SetInt("package_bought", 1);
    videosReady(true);
    at("page").setActive(true);
    ticks(40);
    EXPECT_FALSE(tile(5).activeSelf());
    EXPECT_FALSE(tile(0).activeSelf());
}

// The tile set is chosen as the page comes up, so the older-set flag, the stored offer number and
// the running double-coins timer are all in place before the page is activated.
TEST_F(ShopScene, AnOlderPlayerWithDoubleCoinsSeesOnlyItsTiles) {
    CoinHelper::showOldInapps = true;
    PlayerPrefs::SetInt("current_offer", 2);
    timer().StartCountingDoubleCoinsOffer();
    at("page").setActive(true);
    ticks(40);
    for (int i : {8, 10, 11}) EXPECT_TRUE(tile(i).activeSelf()) << i;
    for (int i : {1, 2, 3, 4, 6, 7, 9}) EXPECT_FALSE(tile(i).activeSelf()) << i;
}

// The part of the offer text before the underscore, 20000, is the third amount in the host's
// combination. Caption c2, counting from zero, then shows it, and the tiles that go with that
// offer replace the others.
TEST_F(ShopScene, TheCurrentOfferWritesItsCoinsAndShowsItsTile) {
    host().willReturn("GetSpecialOfferCombination", std::string("3000,8500,20000"));
    CC::specialOffer = std::string("20000_9.99");
    at("page").setActive(true);
    timer().StartCounting();
    ticks(40);
    EXPECT_EQ(at("page/frame/scroll/content/captions/c2").get<Label>()->text, "20000");
    for (int i : {3, 4, 6}) EXPECT_TRUE(tile(i).activeSelf()) << i;
    for (int i : {1, 2, 12, 13}) EXPECT_FALSE(tile(i).activeSelf()) << i;
}

// The index passed to CheckBuy picks a price from one of the host's comma-separated lists. The
// animator is read after a further frame, since the state changes when the scene steps.
TEST_F(ShopScene, TheTickNeedsAReadablePriceAndTheCoins) {
    onPressButton& button = *at("tick").get<onPressButton>();
    const Animator& mark = *at("tick/mark").get<Animator>();
    StoredValues::setLong("coins", 1000);
    host().willReturn("GetHintPrice", std::string("200,abc"));
    ticks(1);
    // Index 1 is the second entry of the hint prices, here "abc", which is not a number.
    button.CheckBuy(1);
    ticks(1);
    EXPECT_EQ(mark.currentState(), "Hidden") << "an unreadable price is not free";
    host().willReturn("GetHintPrice", std::string("200"));
    // The list now holds a single price, so index 3 finds no entry.
    button.CheckBuy(3);
    ticks(1);
    EXPECT_EQ(mark.currentState(), "Hidden") << "a missing price is not free";
    host().willReturn("GetSkipPrice", std::string("500,1400"));
    // Indexes 4 and 5 are the first and second skip prices. With 1000 coins, 1400 is out of reach,
    // while the 500 checked next is affordable and moves the mark to "check".
    button.CheckBuy(5);
    ticks(1);
    EXPECT_EQ(mark.currentState(), "Hidden") << "1000 coins do not reach 1400";
    button.CheckBuy(4);
    ticks(1);
    EXPECT_EQ(mark.currentState(), "check");
}

// Index 9 belongs to no pack and counts as price zero, unlike a missing or unreadable price within
// a pack, which keeps the mark hidden. No coins have to be set for it to tick.
TEST_F(ShopScene, AnIndexOutsideThePacksTicksAtPriceZero) {
    at("tick").get<onPressButton>()->CheckBuy(9);
    ticks(1);
    EXPECT_EQ(at("tick/mark").get<Animator>()->currentState(), "check");
}

// The offer runs for 3600 seconds, and its end is stored, so each launch works out the time left
// from the clock again.
TEST_F(ShopScene, TheOfferWindowSurvivesARelaunchAndASetBackClock) {
    CC::specialOffer = std::string("3000_3.99");
    timer().StartCounting();
    EXPECT_EQ(PlayerPrefs::GetInt("current_offer"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("current_offer_special_offer_new"), "3000_3.99");
    EXPECT_EQ(host().count("LogSpecialOfferImpression"), 1);
    clock_->advance(seconds(1000));
    launch();
    EXPECT_TRUE(timer().showTimeLeft);
    // 3600 - 1000 = 2600 seconds, which the label shows as 43 minutes and 20 seconds once a frame
    // has run.
    EXPECT_EQ(timer().timeLeft, 2600);
    ticks(1);
    EXPECT_EQ(at("countdown").get<Label>()->text, "00:43:20");

    // The clock now stands 4000 seconds before the offer began, so 3600 + 4000 = 7600 seconds are
    // left. The time left is not capped at the offer's length.
    clock_->advance(-seconds(5000));
    launch();
    EXPECT_TRUE(timer().showTimeLeft) << "a clock set back leaves the offer running, for longer";
    EXPECT_EQ(timer().timeLeft, 7600);

    // This brings the clock to exactly the stored end. Nothing is left, which already counts as
    // over, and the launch clears the offer's stored values.
    clock_->advance(seconds(7600));
    launch();
    EXPECT_FALSE(timer().showTimeLeft);
    EXPECT_EQ(PlayerPrefs::GetInt("current_offer"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("current_offer_special_offer_new"), "");
}

// A second StartCounting during a running offer must neither move the end nor log another
// impression, even though the clock is ten seconds further on.
TEST_F(ShopScene, ARunningOfferIsNeverRestartedAndEndsOnTime) {
    CC::specialOffer = std::string("8500_4.99");
    timer().StartCounting();
    const long long end = timer().timeEnd;
    clock_->advance(seconds(10));
    timer().StartCounting();
    EXPECT_EQ(timer().timeEnd, end);
    EXPECT_EQ(host().count("LogSpecialOfferImpression"), 1);
    // timeStart is the running side of the count, and the time left is timeEnd minus timeStart.
    // Moving it to one second before the end spares an hour of frames; 61 frames then pass that
    // second.
    timer().timeStart = end - 1;
    ticks(61);
    EXPECT_FALSE(timer().showTimeLeft);
    EXPECT_EQ(PlayerPrefs::GetInt("current_offer"), 0);
}

// An offer text that matches no combination must leave no trace: no impression, no stored offer,
// and the screen stays closed even when asked for directly.
TEST_F(ShopScene, AnUnknownCombinationLogsAndStoresNothing) {
    CC::specialOffer = std::string();
    timer().StartCounting();
    EXPECT_EQ(host().count("LogSpecialOfferImpression"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("current_offer_special_offer_new"), "");
    offer().UpaliSpecialOfferScreen();
    EXPECT_FALSE(shown("offer"));
}

TEST_F(ShopScene, PausingRemindsSpendersFifteenMinutesBeforeTheEnd) {
    CC::specialOffer = std::string("3000_3.99");
    timer().StartCounting();
    ticks(1);
    engine().pause(true);
    EXPECT_TRUE(endingReminders().empty()) << "only spenders";
    engine().pause(false);
    CC::user_spender = true;
    // Forgets the calls of the first pause, so the count below covers the next pause alone.
    host().forget();
    engine().pause(true);
    ASSERT_EQ(endingReminders().size(), 1U);
    // The delay is the time left less fifteen minutes: 3600 - 900 = 2700 seconds.
    EXPECT_EQ(endingReminders()[0].arguments.at(2), HostArgument(3600 - 900));
    engine().pause(false);
    host().forget();
    // With 800 seconds left, the moment fifteen minutes before the end has passed, so no reminder
    // is asked for.
    timer().timeStart = timer().timeEnd - 800;
    ticks(1);
    engine().pause(true);
    EXPECT_TRUE(endingReminders().empty());
}

// 150 coins are too few here, while the 250 of the next test are enough. The price in the offer
// text picks the half of the dialog: 1.99 shows b, and the 3.99 used further down fills a.
TEST_F(ShopScene, ShortOfCoinsOnTheCurrentSetOpensTheOfferAndTheCoinsPage) {
    CC::specialOffer = std::string("3000_1.99");
    host().willReturn("GetSpecialOfferCombination", std::string("3000,8500,20000"));
    StoredValues::setLong("coins", 150);
    at("levelShop").setActive(true);
    offer().ProveriIUpaliSpecialOffer("no_hints");
    EXPECT_TRUE(shown("offer"));
    EXPECT_TRUE(shown("offer/dialog"));
    EXPECT_TRUE(shown("offer/dialog/b"));
    EXPECT_FALSE(shown("offer/dialog/a"));
    EXPECT_EQ(at("offer/dialog/b/coins").get<Label>()->text, "3000");
    EXPECT_FALSE(shown("levelShop")) << "the offer hides the shop while it shows";
    EXPECT_EQ(PlayerPrefs::GetInt("current_offer"), 1);
    EXPECT_EQ(CC::timesCalled.get(), 0);
    // Being sent to the coins is remembered past the offer: the next time the shop shows, it opens
    // on the coins page with that tab marked as chosen, not on the hints.
    at("offer").setActive(false);
    at("levelShop").setActive(true);
    ticks(2);
    EXPECT_TRUE(shown("levelShop/coins"));
    EXPECT_TRUE(shown("levelShop/coinsChosen"));
    EXPECT_FALSE(shown("levelShop/hints"));
    EXPECT_FALSE(shown("levelShop/coinsTab"));
}

// With enough coins the offer stays closed unless the full-screen flag on the bridge is up. The
// flag is down again once the offer has been closed, so one request does not go on forcing it
// open.
TEST_F(ShopScene, WithCoinsEnoughOnlyAGiftOpensTheOffer) {
    CC::specialOffer = std::string("3000_3.99");
    StoredValues::setLong("coins", 250);
    offer().ProveriIUpaliSpecialOffer("no_hints");
    EXPECT_FALSE(shown("offer"));
    CC::communicationController.get()->turnOnFullScreenSpecialOffer = true;
    offer().ProveriIUpaliSpecialOffer("no_hints");
    EXPECT_TRUE(shown("offer"));
    at("offer").setActive(false);
    EXPECT_FALSE(CC::communicationController.get()->turnOnFullScreenSpecialOffer);
}

TEST_F(ShopScene, TheDialogShowsOldAndNewPricesFromTheFirstLabels) {
    CC::specialOffer = std::string("3000_3.99");
    StoredValues::setLong("coins", 0);
    offer().ProveriIUpaliSpecialOffer("no_skips");
    ticks(2);
    // Only the ending is compared, because the old price has other text in front of it. The new
    // price stands alone.
    EXPECT_THAT(at("offer/dialog/a/old").get<Label>()->text, ::testing::EndsWith(" p1$"));
    EXPECT_EQ(at("offer/dialog/a/new").get<Label>()->text, "s0$");
}

// The same call as for the current set, but with the older set chosen it opens the full-screen
// version, and the pack is picked from the 3000 in the offer text.
TEST_F(ShopScene, TheOlderSetUsesTheFullScreen) {
    CoinHelper::showOldInapps = true;
    CC::specialOffer = std::string("3000_3.99");
    CC::communicationController.get()->turnOnFullScreenSpecialOffer = true;
    offer().ProveriIUpaliSpecialOffer("no_hints");
    ticks(2);
    EXPECT_TRUE(shown("offer/full"));
    EXPECT_FALSE(shown("offer/dialog"));
    EXPECT_TRUE(shown("offer/full/p3000"));
    EXPECT_FALSE(shown("offer/full/double"));
    EXPECT_EQ(at("offer/full/p3000/price").get<Label>()->text, "s0$");
    EXPECT_EQ(at("offer/full/p3000/old").get<Label>()->text, "p1$");
    // Two frames are less than a second, so the timer still shows the whole hour.
    EXPECT_THAT(at("offer/full/timer").get<Label>()->text, ::testing::EndsWith(" 01:00:00"));
}

// The request only raises a waiting flag. Frames do not use it up here, and the pause is what
// sends the notification, exactly once and with the pack's name.
TEST_F(ShopScene, TheUnfinishedPurchaseReminderWaitsForThePause) {
    PlayerPrefs::SetInt("progress", 12);
    CC::specialOffer = std::string("3000_3.99");
    CC::communicationController.get()->TurnOnSpecialOfferPurchaseUnfinished();
    EXPECT_TRUE(SpecialOfferButton::buttonWaitingToBeShowed.get());
    ticks(10);
    EXPECT_TRUE(SpecialOfferButton::buttonWaitingToBeShowed.get()) << "the frame step leaves the wait alone";
    engine().pause(true);
    ASSERT_EQ(host().count("SquedulePurchaseNotFinishedNotif"), 1);
    EXPECT_EQ(host().callsTo("SquedulePurchaseNotFinishedNotif")[0].arguments.at(0),
              HostArgument(std::string("paket_special")));
}

TEST_F(ShopScene, TheOfferButtonComesAfterFiveMinutesAndGoesWithTheNextLevel) {
    PlayerPrefs::SetInt("progress", 4);
    CC::specialOffer = std::string("3000_3.99");
    CC::communicationController.get()->TurnOnSpecialOfferPurchaseUnfinished();
    // 299 seconds at sixty frames each, one second short of five minutes. The 120 frames that
    // follow bring it to 301 seconds, past the limit.
    ticks(60 * 299);
    EXPECT_FALSE(shown("offerButton"));
    ticks(120);
    EXPECT_TRUE(shown("offerButton"));
    EXPECT_TRUE(timer().showTimeLeft) << "the offer's window started with it";
    EXPECT_FALSE(SpecialOfferButton::buttonWaitingToBeShowed.get());
    // The button is tied to the level it was raised on, so a change of progress from 4 to 5 takes
    // it away on the next frame.
    PlayerPrefs::SetInt("progress", 5);
    ticks(1);
    EXPECT_FALSE(shown("offerButton"));
}

TEST_F(ShopScene, TheStarterPackIsOfferedOnce) {
    SpecialOfferButton& button = *SpecialOfferButton::instance.get().get();
    button.SetStarterPack();
    ticks(1);
    EXPECT_TRUE(shown("starterButton"));
    button.SetStarterPackFalse();
    ticks(1);
    EXPECT_FALSE(shown("starterButton"));
    // The stored starterPack value marks the pack as already offered, so asking again has no
    // effect.
    button.SetStarterPack();
    ticks(1);
    EXPECT_FALSE(shown("starterButton"));
    EXPECT_EQ(PlayerPrefs::GetInt("starterPack"), 1);
}

// CheckShop hides the shop that is open and remembers it, and CheckOpenShop goes back. What was
// confirmed in between decides the page: hints lead to the hints page.
TEST_F(ShopScene, TheConfirmationGoesBackToTheShopItCameFrom) {
    ShopHelper& helper = *at("confirm").get<ShopHelper>();
    at("levelShop").setActive(true);
    helper.CheckShop(3000);
    EXPECT_FALSE(shown("levelShop"));
    EXPECT_EQ(at("confirm/amount").get<Label>()->text, "3000");
    helper.OpenHint();
    helper.CheckOpenShop();
    EXPECT_TRUE(shown("levelShop"));
    EXPECT_TRUE(shown("levelShop/hints"));
    EXPECT_TRUE(shown("levelShop/hintsChosen"));
    EXPECT_FALSE(shown("levelShop/coins"));
    EXPECT_FALSE(helper.hintAd);

    at("startShop").setActive(true);
    helper.CheckShop(0);
    // Switched off by hand, so that finding it on afterwards proves the helper did it.
    at("startScreen").setActive(false);
    helper.OpenCoins(50);
    helper.CheckOpenShop();
    EXPECT_TRUE(shown("startScreen")) << "an advert's coins seen from the start screen lead back to it";
    EXPECT_FALSE(shown("startShop"));
}

TEST_F(ShopScene, ARewardedAdvertsCoinsShowAndItsEndIsToldOnce) {
    host().willReturn("getRewardedInterstitialCoins", 50);
    CC::communicationController.get()->WatchedRewardedInterstitial("");
    EXPECT_TRUE(shown("confirm"));
    EXPECT_EQ(at("confirm/amount").get<Label>()->text, "50");
    // Closing the confirmation tells the host that the advert is over. It is opened and closed a
    // second time to show that the message is not repeated.
    at("confirm").setActive(false);
    at("confirm").setActive(true);
    at("confirm").setActive(false);
    EXPECT_EQ(host().count("CallInterstitialOver"), 1);
}

// The origin is given before the dialog is activated, as it decides which screens are hidden and
// which come back.
TEST_F(ShopScene, TheNoConnectionDialogFromTheShopRestoresScreenZero) {
    NoConnectionShop& dialog = *at("noConnection").get<NoConnectionShop>();
    dialog.CheckFromWhere("shop");
    at("noConnection").setActive(true);
    dialog.OnEnableDialog();
    ticks(1);
    EXPECT_FALSE(shown("s1"));
    EXPECT_FALSE(shown("s7"));
    EXPECT_TRUE(shown("s0"));
    // Screen zero is turned off by hand, so its return must come from closing the dialog. s7 comes
    // back as well, while s1 stays hidden.
    at("s0").setActive(false);
    at("noConnection").setActive(false);
    EXPECT_TRUE(shown("s0"));
    EXPECT_TRUE(shown("s7"));
    EXPECT_FALSE(shown("s1"));
}

TEST_F(ShopScene, TheStarterPackPriceComesFromTheHostsFirstLabel) {
    // The price is copied when the object is enabled, so it is turned off, the source label
    // changed, and the object turned on again.
    at("starterPrice").setActive(false);
    at("prices/starter").get<Label>()->setText("2.99");
    at("starterPrice").setActive(true);
    EXPECT_EQ(at("starterPrice").get<Label>()->text, "2.99");
}

}  // namespace
}  // namespace lk::testing
