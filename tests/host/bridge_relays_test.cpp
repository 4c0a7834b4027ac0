/*
 * Drives the communication bridge from both sides: texts the host sends in by callback name, and
 * calls from the game that must come out on a RecordingHost with the right method, arguments and
 * order. BridgeRelays supplies a bridge, a manual clock and an empty store, and derived fixtures
 * add a gift screen, a save slot or a funnel launch. Purchases are followed from the click to the
 * credit and the dialog, then again with the receiver that takes the bridge's name during loading.
 * A callback sent through host() gets a tick before its outcome is checked.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/slots/save_load_slot.hpp"
#include "host/answer_grammar.hpp"
#include "host/communication_controller.hpp"
#include "host/first_scene_receiver.hpp"
#include "host/ftu_events.hpp"
#include "level/room/level_controller.hpp"
#include "support/recording_host.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using CC = CommunicationController;
using Ftu = FtuEventsController;

// Seconds since the clock's epoch, the moment at which each bridge test begins; clock().advance()
// moves on from here.
constexpr double kInstallUtc = 1'800'000'000.0;

// Collects argument 0 of each recorded call to the method, in call order. That argument must exist
// and hold a string: at() and std::get throw otherwise, and the test fails.
std::vector<std::string> firstTexts(const RecordingHost& host, std::string_view method) {
    std::vector<std::string> texts;
    for (const auto& c : host.callsTo(method)) texts.push_back(std::get<std::string>(c.arguments.at(0)));
    return texts;
}

/// A bridge made on a new device at a known time, with the host's answers to its creation forgotten.
class BridgeRelays : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The seconds are a double, so they are cast to the system clock's own tick before they
        // can form a time_point.
        clock_ = std::make_shared<ManualClock>(
            std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::duration<double>(kInstallUtc))));
        EngineSetup setup;
        setup.clock = clock_;
        makeEngine(std::move(setup));
        // The store is emptied before the bridge is added, so the bridge cannot pick up values
        // from an earlier test. The host's record is cleared last, which lets the tests compare
        // the complete list of calls instead of searching in it.
        freshStore();
        bridge_ = &engine().create(std::string(CC::kObjectName)).add<CC>();
        host().forget();
    }
    // These settings are static and outlive the engine. Without the reset, a test that cuts the
    // network or sets a version code would change the ones that run after it.
    void TearDown() override {
        Services::setNetworkReachable(true);
        Services::setVersionCode(0);
        Services::setDataFolder({});
        HostTest::TearDown();
    }
    CC& bridge() { return *bridge_; }
    ManualClock& clock() { return *clock_; }
    /// A label on its own object.
    Label& label(const std::string& name) { return engine().create(name).add<Label>(); }
    /// An inactive object, as a dialog waits in the scene.
    Object& hidden(const std::string& name) {
        Object& o = engine().create(name);
        o.setActive(false);
        return o;
    }

private:
    std::shared_ptr<ManualClock> clock_;
    // The engine's object owns the component. The pointer is dangling once that object is
    // destroyed, so bridge() must not be used after that.
    CC* bridge_ = nullptr;
};

// ---- starting a purchase

TEST_F(BridgeRelays, WithoutNetworkAPurchaseOnlyShowsTheNoConnectionDialog) {
    Object& noConnection = hidden("NoConnection");
    bridge().noConnectionScreen = Ref<Object>(&noConnection);
    // The network is checked before anything else happens: neither the click event nor the
    // remembered purchase may be left behind by an attempt that never reached the store.
    Services::setNetworkReachable(false);
    bridge().Buy_Consumable_InApp("paket2");
    EXPECT_TRUE(noConnection.activeSelf());
    EXPECT_THAT(host().calls(), IsEmpty());
    EXPECT_EQ(PlayerPrefs::GetString("last_unfinished_purchase"), "");
}

TEST_F(BridgeRelays, StartingACoinPackRemembersItAndPicksItsOffer) {
    bridge().Buy_Consumable_InApp("paket2");
    EXPECT_THAT(host().methods(), ElementsAre("LogEventUsingFirebase", "BuyCoins"));
    // The event name carries the pack's coins and price, 8500 and 4.99, with the point written as
    // an underscore. The special offer picked below holds the same pair as "8500_4.99".
    EXPECT_THAT(firstTexts(host(), "LogEventUsingFirebase"), ElementsAre("Inapp_new_8500_c_4_99_click"));
    EXPECT_THAT(firstTexts(host(), "BuyCoins"), ElementsAre("paket2"));
    EXPECT_EQ(PlayerPrefs::GetString("last_unfinished_purchase"), "paket2");
    EXPECT_EQ(CC::specialOffer.get(), "8500_4.99");

    // An offer already stored under this key wins over the one the next pack would pick, so buying
    // paket3 leaves "3000_1.99" in place.
    PlayerPrefs::SetString("current_offer_special_offer_new", "3000_1.99");
    host().forget();
    bridge().Buy_Consumable_InApp("paket3");
    EXPECT_EQ(CC::specialOffer.get(), "3000_1.99") << "a running offer stays the one shown";
}

TEST_F(BridgeRelays, StartingAnOfferSendsItsClickWithThePlacement) {
    // An offer reports its click through SpecialOfferClick with a readable "coins for price" text
    // and the place it was shown, and sends no Firebase click event. doubleCoins, tried below,
    // sends both before BuyCoins.
    bridge().Buy_Consumable_InApp("paket_special_3");
    ASSERT_EQ(host().count("SpecialOfferClick"), 1);
    EXPECT_EQ(host().callsTo("SpecialOfferClick")[0].arguments,
              (std::vector<HostArgument>{std::string("8500 for 4.99"), std::string("shop")}));
    EXPECT_EQ(host().count("LogEventUsingFirebase"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("last_unfinished_purchase"), "") << "only the coin packs are remembered";
    host().forget();
    bridge().Buy_Consumable_InApp("doubleCoins");
    EXPECT_THAT(host().methods(), ElementsAre("SpecialOfferClick", "LogEventUsingFirebase", "BuyCoins"));
}

// ---- a completed purchase: events and the dialog (the counters are covered with the credits)

/// An after-purchase dialog with the children the layouts switch, all shown to begin with.
Object& makeAfterBuy(Engine& engine) {
    // The layouts address children by position, so the counts and indices matter here and the
    // names do not. The five outer children must exist before the second loop, which hangs
    // fourteen more under child 3. Inner child 4 is the amount label; its "0" lets a test see
    // whether a purchase wrote an amount or left it alone.
    Object& dialog = engine.create("AfterBuy");
    for (int i = 0; i < 5; ++i) engine.create("c" + std::to_string(i), &dialog);
    for (int i = 0; i < 14; ++i) {
        Object& inner = engine.create("c3." + std::to_string(i), &dialog.child(3));
        if (i == 4) inner.add<Label>().setText("0");
    }
    dialog.setActive(false);
    return dialog;
}

// Lists the switches in a fixed order: outer child 4 first, then inner children 4, 5, 6, 7, 9, 10,
// 12 and 13 of child 3. It reads activeSelf, so the answer does not depend on whether the dialog
// itself is shown. The expected lists in the tests follow this order.
std::vector<bool> switched(const Object& dialog) {
    std::vector<bool> shown{dialog.child(4).activeSelf()};
    for (int i : {4, 5, 6, 7, 9, 10, 12, 13})
        shown.push_back(dialog.child(3).child(static_cast<std::size_t>(i)).activeSelf());
    return shown;
}

TEST_F(BridgeRelays, ACompletedPurchaseLaysTheDialogOutAndReportsItself) {
    Object& dialog = makeAfterBuy(engine());
    bridge().AfterBuy = Ref<Object>(&dialog);
    PlayerPrefs::SetInt("broj_sesija", 3);
    PlayerPrefs::SetInt("lastPlayed", 6);
    PlayerPrefs::SetInt("time_in_game", 95);
    PlayerPrefs::SetInt("shop_opened_times", 2);
    PlayerPrefs::SetString("zemlja", "DE");
    StoredValues::setLong("coins", 40);
    PlayerPrefs::SetString("last_unfinished_purchase", "paket1");
    // The purchase is made 30 hours after the bridge was created, so time since the start is not
    // zero when the report is built.
    clock().advance(std::chrono::hours(30));
    bridge().ConsumableInAppBought("paket_special_2");

    EXPECT_TRUE(dialog.activeSelf());
    // A coin layout turns on outer child 4 and inner children 4, 6 and 9. The noAds layout further
    // down turns on inner 5, 7 and 10 and has to turn the coin parts off again.
    EXPECT_THAT(switched(dialog), ElementsAre(true, true, false, true, false, true, false, false, false));
    EXPECT_EQ(dialog.child(3).child(4).get<Label>()->text, "3000") << "the host gives no list: the offer's coins";
    EXPECT_EQ(PlayerPrefs::GetString("last_unfinished_purchase"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("package_bought"), 1);
    EXPECT_EQ(host().count("SpecialOfferPurchaseDone"), 1);
    const auto events = host().callsTo("LogPurchasedToFirebase");
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].arguments.at(0), HostArgument(std::string("paket_special_2")));
    // The texts start with the stored session count 3, then the level as 7, one more than the
    // stored 6. The balance is 40 although the purchase credits 3000, so it has to be read before
    // the credit is added. Then come the time in game, the shop openings and the country.
    EXPECT_EQ(events[0].arguments.at(1),
              HostArgument(std::vector<std::string>{"3", "7", "40", "95", "2", "DE", "No", "No", "Yes"}));

    dialog.setActive(false);
    bridge().ConsumableInAppBought("noAds");
    EXPECT_THAT(switched(dialog), ElementsAre(false, false, true, false, true, false, true, false, false));
    EXPECT_EQ(dialog.child(3).child(4).get<Label>()->text, "3000") << "the amount is left as it was";
    // Still one: noAds is no special offer, so it adds no second call.
    EXPECT_EQ(host().count("SpecialOfferPurchaseDone"), 1);
}

TEST_F(BridgeRelays, AnUnknownProductShowsNoDialogButStillReportsItself) {
    Object& dialog = makeAfterBuy(engine());
    bridge().AfterBuy = Ref<Object>(&dialog);
    PlayerPrefs::SetString("last_unfinished_purchase", "paket2");
    // No credit, no dialog and no buyer mark for an id outside the catalogue. The remembered
    // purchase is cleared all the same, so it does not stay pending, and the event is sent.
    bridge().ConsumableInAppBought("paket9");
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString("last_unfinished_purchase"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("package_bought"), 0);
    EXPECT_EQ(host().count("LogPurchasedToFirebase"), 1);
}

TEST_F(BridgeRelays, ADialogWithoutItsChildrenStillShows) {
    // A bare object without the children the layouts switch. The layout has to step over what is
    // missing and still open the dialog.
    Object& dialog = hidden("AfterBuy");
    bridge().AfterBuy = Ref<Object>(&dialog);
    bridge().ConsumableInAppBought("paket1");
    EXPECT_TRUE(dialog.activeSelf());
}

// ---- what each product credits

struct CreditCase {
    // Product id as the host sends it, also used in the test's name.
    const char* id;
    HostResult offerList;  ///< The host's special-offer coin list.
    std::int64_t coins;    ///< Expected credit.
    // Expected increase over the count stored beforehand, as with skips.
    int hints;
    int skips;
    // Expected value of package_bought afterwards, not an increase. The starter pack leaves it at
    // 0 although it credits coins.
    int bought;
    const char* amount;  ///< The dialog's amount text afterwards; "0" when it is left.
};

class ProductCredits : public BridgeRelays, public ::testing::WithParamInterface<CreditCase> {};

// The counters start at 50 coins, 1 hint and 2 skips, so a credit that overwrites instead of
// adding shows up: paket1 must end at 3050 coins. The PlayerPrefsController is present here, so
// the credit takes the route through it; the case without one is tested separately below.
TEST_P(ProductCredits, GoThroughTheCounters) {
    const CreditCase& c = GetParam();
    Object& dialog = makeAfterBuy(engine());
    bridge().AfterBuy = Ref<Object>(&dialog);
    // Set before the purchase is sent, because the credit of a special offer depends on this
    // answer.
    host().willReturn("GetSpecialOfferCombination", c.offerList);
    StoredValues::setLong("coins", 50);
    PlayerPrefs::SetInt("hintsLeft", 1);
    PlayerPrefs::SetInt("skipsLeft", 2);
    engine().create("Main Camera").add<PlayerPrefsController>();
    host().send("ConsumableInAppBought", c.id);
    ticks(1);
    EXPECT_EQ(StoredValues::getLong("coins"), 50 + c.coins);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 1 + c.hints);
    EXPECT_EQ(PlayerPrefs::GetInt("skipsLeft"), 2 + c.skips);
    EXPECT_EQ(PlayerPrefs::GetInt("package_bought"), c.bought);
    EXPECT_EQ(dialog.child(3).child(4).get<Label>()->text, c.amount);
    EXPECT_EQ(CC::showSpinnerTimerText.get(), c.bought == 1) << "buyers get the buyers' caption switch (true)";
}

// Positions belong to products, not to their numbers: the first entry is for paket_special_2, the
// second for paket_special_3 and the third for paket_special_1.
const HostResult kUsualList = std::string("3000,8500,20000");

// An entry that can be read replaces the built-in amount, so "4000,9000,21000" gives
// paket_special_3 9000 coins, and blanks around an entry are ignored. The built-in amount is
// credited when the entry is absent, is no number, is negative, or when the host answers with
// something other than a text: "4000,9000" has no third entry, so paket_special_1 gets 20000. The
// index in the test name is needed because some ids appear more than once and GoogleTest requires
// unique names.
INSTANTIATE_TEST_SUITE_P(
    Products, ProductCredits,
    ::testing::Values(CreditCase{"paket1", kUsualList, 3000, 0, 0, 1, "3000"},
                      CreditCase{"paket2_old", kUsualList, 8500, 0, 0, 1, "8500"},
                      CreditCase{"paket3", kUsualList, 20000, 0, 0, 1, "20000"},
                      CreditCase{"doubleCoins", kUsualList, 40000, 0, 0, 1, "40000"},
                      CreditCase{"paket_special_2", kUsualList, 3000, 0, 0, 1, "3000"},
                      CreditCase{"paket_special_2", std::string("4000,9000,21000"), 4000, 0, 0, 1, "4000"},
                      CreditCase{"paket_special", std::string(" 3500 ,1"), 3500, 0, 0, 1, "3500"},
                      CreditCase{"paket_special_3", std::string("4000,9000,21000"), 9000, 0, 0, 1, "9000"},
                      CreditCase{"paket_special_1", std::string("4000,9000,21000"), 21000, 0, 0, 1, "21000"},
                      CreditCase{"paket_special_1", std::string("4000,9000"), 20000, 0, 0, 1, "20000"},
                      CreditCase{"paket_special_3", std::string("4000,lots"), 8500, 0, 0, 1, "8500"},
                      CreditCase{"paket_special_3", std::string("4000,-9000"), 8500, 0, 0, 1, "8500"},
                      CreditCase{"paket_special_2", std::int32_t{7}, 3000, 0, 0, 1, "3000"},
                      CreditCase{"starterPack", kUsualList, 3000, 5, 3, 0, "0"},
                      CreditCase{"noAds", kUsualList, 0, 0, 0, 0, "0"},
                      CreditCase{"noAds_restore", kUsualList, 0, 0, 0, 0, "0"},
                      CreditCase{"paket_special_9", kUsualList, 0, 0, 0, 0, "0"}),
    [](const auto& info) { return std::string(info.param.id) + "_" + std::to_string(info.index); });

// No PlayerPrefsController exists here, and the pack must not be lost for that: 10 + 3000 coins, 5
// hints and 3 skips are in the store as soon as the call returns.
TEST_F(BridgeRelays, WithoutTheStartScreenControllerACreditGoesStraightIntoTheStore) {
    StoredValues::setLong("coins", 10);
    bridge().ConsumableInAppBought("starterPack");
    EXPECT_EQ(StoredValues::getLong("coins"), 3010);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("skipsLeft"), 3);
}

// ---- price texts

TEST_F(BridgeRelays, PricesFillTheirLabelsAndSkipEmptyPlaces) {
    Label& shop = label("shop");
    Label& offer = label("offer");
    // The empty reference stands in the middle on purpose: the loop has to skip it and still reach
    // the third label.
    bridge().paket2cenaText = {Ref<Label>(&shop), Ref<Label>(), Ref<Label>(&offer)};
    host().send("Paket2Cena", "9,99 EUR");
    ticks(1);
    EXPECT_EQ(shop.text, "9,99 EUR");
    EXPECT_EQ(offer.text, "9,99 EUR");

    Label& price = label("price");
    Label& old = label("old");
    Label& coins = label("coins");
    coins.setText("8500");
    bridge().paketSpecial_2_CenaText = {Ref<Label>(&price)};
    bridge().paketSpecial_2_StaraCenaText = {Ref<Label>(&old)};
    bridge().paketSpecial_2_BrojCoinaText = {Ref<Label>(&coins)};
    // The parts are split at underscores into new price, old price and coin count. A text with one
    // part, as sent next, updates the new price and leaves the other two labels alone.
    host().send("PaketSpecialCena_2", "1.99_3.99_3000");
    ticks(1);
    EXPECT_EQ(price.text, "1.99");
    EXPECT_EQ(old.text, "3.99");
    EXPECT_EQ(coins.text, "3000");
    host().send("PaketSpecialCena_2", "2.49");
    ticks(1);
    EXPECT_EQ(price.text, "2.49");
    EXPECT_EQ(old.text, "3.99") << "a short text leaves the parts it lacks";
    EXPECT_EQ(coins.text, "3000");
}

TEST_F(BridgeRelays, AskingForThePricesAgainCallsTheHost) {
    bridge().SetPricesAgain();
    EXPECT_THAT(host().methods(), ElementsAre("SetPricesAgain"));
}

// ---- purchases while the loading scene shows

struct LoadingCase {
    const char* id;
    // Expected increases, while bought is the final value of package_bought.
    std::int64_t coins;
    int hints;
    int skips;
    int bought;
};

class LoadingReceiver : public HostTest, public ::testing::WithParamInterface<LoadingCase> {};

// While the game loads, the receiver sits on an object with the bridge's name and so gets the
// bridge's callbacks. It adds to the stored values itself, from 100 coins, 2 hints and 1 skip, and
// makes no host call at all, not even to ask for the offer list.
TEST_P(LoadingReceiver, TheReceiverPutsTheCreditStraightIntoTheStore) {
    const LoadingCase& c = GetParam();
    engine().create(std::string(CC::kObjectName)).add<CommunicationControllerPrvaScena>();
    StoredValues::setLong("coins", 100);
    PlayerPrefs::SetInt("hintsLeft", 2);
    PlayerPrefs::SetInt("skipsLeft", 1);
    host().send("ConsumableInAppBought", c.id);
    ticks(1);
    EXPECT_EQ(StoredValues::getLong("coins"), 100 + c.coins);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 2 + c.hints);
    EXPECT_EQ(PlayerPrefs::GetInt("skipsLeft"), 1 + c.skips);
    EXPECT_EQ(PlayerPrefs::GetInt("package_bought"), c.bought);
    EXPECT_THAT(host().calls(), IsEmpty()) << "no events during loading";
}

// With no list asked for, the offers get fixed amounts: 3000, 8500 and 20000 coins for
// paket_special_2, paket_special_3 and paket_special_1. An empty id credits nothing and is named
// "empty", since GoogleTest does not accept an empty test name.
INSTANTIATE_TEST_SUITE_P(
    Products, LoadingReceiver,
    ::testing::Values(LoadingCase{"paket1_old", 3000, 0, 0, 1}, LoadingCase{"paket_special_2", 3000, 0, 0, 1},
                      LoadingCase{"paket_special_3", 8500, 0, 0, 1}, LoadingCase{"paket_special_1", 20000, 0, 0, 1},
                      LoadingCase{"doubleCoins", 40000, 0, 0, 1}, LoadingCase{"starterPack", 3000, 5, 3, 0},
                      LoadingCase{"noAds", 0, 0, 0, 0}, LoadingCase{"", 0, 0, 0, 0}),
    [](const auto& info) { return info.param.id[0] == '\0' ? std::string("empty") : std::string(info.param.id); });

TEST_F(BridgeRelays, TheReceiverRelaysItsEventsAndTheLinkOpening) {
    CommunicationControllerPrvaScena& receiver = engine().create("Receiver").add<CommunicationControllerPrvaScena>();
    receiver.LogEventOnlyAppsflyer("wom_game_opened");
    receiver.SetFromDeepLink();
    receiver.LogPurchasedToFirebase("paket1", {"a", "b"});
    EXPECT_THAT(host().methods(),
                ElementsAre("LogEventOnlyAppsflyer", "SetFromDeepLinkTrue", "LogPurchasedToFirebase"));
    // The host method takes a text, and this fixed one is what the receiver passes.
    EXPECT_THAT(firstTexts(host(), "SetFromDeepLinkTrue"), ElementsAre("sss"));
}

// ---- analytics

TEST_F(BridgeRelays, AnalyticsRelaysPassTheirArgumentsInOrder) {
    bridge().LogEventOnlyAppsflyer("e");
    bridge().LogToFirebaseWithLevelParam("t", 7);
    bridge().LogEventUsingFlurryLevelStart(12, true);
    bridge().LogEventUsingFlurryEndLevel(12, true, false, true, false, 61.5F);
    bridge().LogToFirebaseLevelCompletedWithTime("level_3_level_complete", 40);
    bridge().LogToFirebaseCoinsSpended("coins", "hint");
    bridge().LogSpecialOfferImpression("3000 for 1.99");
    bridge().LogSpecialOfferPurchaseDone();
    bridge().LogErrorToFirebase("oops");
    bridge().SetFirstTimeOpenProperty();
    bridge().GetLevelScores("5");
    bridge().InsertUserScoreToFirebase("5", 900);
    // Looks a call up by its position, so the indices below follow the order of the calls above.
    // Adding a relay in the middle shifts the later ones.
    const auto args = [this](std::size_t i) { return host().calls().at(i).arguments; };
    EXPECT_THAT(
        host().methods(),
        ElementsAre("LogEventOnlyAppsflyer", "LogToFirebaseWithLevelParam", "LogEventUsingFlurryLevelStart",
                    "LogEventUsingFlurryEndLevel", "LogToFirebaseLevelCompletedWithTime", "LogToFirebaseCoinsSpended",
                    "LogSpecialOfferImpression", "SpecialOfferPurchaseDone", "LogErrorToFirebase",
                    "SetFirstTimeOpenProperty", "GetLevelScores", "InsertUserScoreToFirebase"));
    EXPECT_EQ(args(1), (std::vector<HostArgument>{std::string("t"), std::int32_t{7}}));
    EXPECT_EQ(args(2), (std::vector<HostArgument>{std::int32_t{12}, true}));
    // The comparison covers the type as well as the value: whole numbers must arrive as 32-bit
    // integers and the time as a float. 61.5 has an exact float form, so no tolerance is needed.
    EXPECT_EQ(args(3), (std::vector<HostArgument>{std::int32_t{12}, true, false, true, false, 61.5F}));
    EXPECT_EQ(args(4), (std::vector<HostArgument>{std::string("level_3_level_complete"), std::int32_t{40}}));
    EXPECT_EQ(args(5), (std::vector<HostArgument>{std::string("coins"), std::string("hint")}));
    // The caller gives only the offer's text; the bridge adds the placement itself.
    EXPECT_EQ(args(6), (std::vector<HostArgument>{std::string("3000 for 1.99"), std::string("shop")}));
    EXPECT_EQ(args(11), (std::vector<HostArgument>{std::string("5"), std::int32_t{900}}));
}

TEST_F(BridgeRelays, EveryShopOpeningCountsAndTheKnownScreensReport) {
    RasporedNivoa& order = engine().create("order").add<RasporedNivoa>();
    // The order must be filled in before the shop opens, as the event reports the current level's
    // place in it and not its id. Level 100 stands at index 12 and is sent as 13, counted from
    // one.
    order.FixLevels();
    LevelController::currentLevelID = 100;  // met at order index 12
    host().forget();
    bridge().CountShopOpened("no_skips");
    EXPECT_THAT(host().methods(), ElementsAre("LogToFirebaseWithLevelParam", "LogEventUsingFirebase"));
    EXPECT_EQ(host().calls()[0].arguments, (std::vector<HostArgument>{std::string("shop_imp_all"), std::int32_t{13}}));
    EXPECT_THAT(firstTexts(host(), "LogEventUsingFirebase"), ElementsAre("shop_imp_no_skips"));
    host().forget();
    // These names get no event, neither their own nor shop_imp_all, yet they are counted: one
    // opening above and three here make the 4 checked below.
    for (const char* screen : {"settings", "", "LEVEL"}) bridge().CountShopOpened(screen);
    EXPECT_THAT(host().calls(), IsEmpty());
    EXPECT_EQ(PlayerPrefs::GetInt("shop_opened_times"), 4);
}

TEST_F(BridgeRelays, TheStandingGoesToTheLevelCompleteScreen) {
    // The host sends the share of players beaten and the screen shows the rest: 100 - 80 = 20.
    host().send("PercentCalculationDone", "80");
    ticks(1);
    EXPECT_EQ(LevelController::percentText.get(), "20");
    // A dash and a percentage as low as 49 both give "-1". The text is first set to "x" in each
    // round, so a "-1" left by the round before cannot pass for a new answer.
    for (const char* percent : {"-", "49"}) {
        LevelController::percentText = std::string("x");
        bridge().PercentCalculationDone(percent);
        EXPECT_EQ(LevelController::percentText.get(), "-1") << percent;
    }
    EXPECT_EQ(Log::errors(), 0);
    // A text that is no number still leaves a usable standing between 20 and 39 and logs one
    // error, so the two texts account for the 2 errors below. The earlier zero check shows that
    // "-" and "49" are ordinary answers.
    for (const std::string& percent : {std::string("letters"), std::string(100000, 'x')}) {
        bridge().PercentCalculationDone(percent);
        const auto standing = answers::decimalInt(LevelController::percentText.get());
        ASSERT_TRUE(standing.has_value());
        EXPECT_GE(*standing, 20);
        EXPECT_LE(*standing, 39);
    }
    EXPECT_EQ(Log::errors(), 2) << "a standing that is no number is reported";
}

// ---- gifts

class GiftTest : public BridgeRelays {
protected:
    // The base SetUp has to run first, because it creates the bridge used here. The listener
    // counts how often the gift screen is asked for, and the tests read that count through
    // shown().
    void SetUp() override {
        BridgeRelays::SetUp();
        bridge().onChurnNoifEnter.add([this] { ++shown_; });
        hintsText_ = &label("hints");
        bridge().numOfHintsText = Ref<Label>(hintsText_);
    }
    int shown() const { return shown_; }
    Label& hintsText() { return *hintsText_; }

private:
    int shown_ = 0;
    Label* hintsText_ = nullptr;
};

TEST_F(GiftTest, HintsAndCoinsAreGrantedAndShown) {
    // One text can carry several gifts: the leading number is the hints and "_coins" adds the
    // coins. Both are marked as collected, but the gift screen is announced only once.
    host().send("GiftScreenOnStart", "3_coins");
    ticks(1);
    EXPECT_TRUE(bridge().hintsGift);
    EXPECT_TRUE(bridge().coinsGift);
    EXPECT_FALSE(bridge().motivacionaGift);
    EXPECT_EQ(hintsText().text, "3");
    EXPECT_EQ(PlayerPrefs::GetInt("churnCollected"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("coinsCollected"), 1);
    EXPECT_EQ(shown(), 1);
}

TEST_F(GiftTest, ClosingTheGiftScreenClearsTheHostsKeysOfTheGiftsGiven) {
    OnStart& screen = engine().create("GiftScreen").add<OnStart>();
    bridge().giftScreenOnStart = Ref<OnStart>(&screen);
    // Two gifts given before the screen closes. Each one adds its own listener for the closing, so
    // nothing is saved to the host yet and both keys are set to 0 when the object goes inactive.
    bridge().GiftScreenOnStart("1");
    bridge().GiftScreenOnStart("_coins");
    ticks(1);
    EXPECT_EQ(host().count("SaveInt"), 0);
    screen.object().setActive(false);
    EXPECT_EQ(host().callsTo("SaveInt").size(), 2U);
    EXPECT_EQ(host().callsTo("SaveInt").at(0).arguments,
              (std::vector<HostArgument>{std::string("churnNotif"), std::int32_t{0}}));
    EXPECT_EQ(host().callsTo("SaveInt").at(1).arguments,
              (std::vector<HostArgument>{std::string("giftCoins"), std::int32_t{0}}));
    // Opening and closing again runs the same two listeners a second time, 2 + 2 = 4 calls.
    screen.object().setActive(true);
    screen.object().setActive(false);
    EXPECT_EQ(host().count("SaveInt"), 4) << "the listeners stay on the event";
}

TEST_F(GiftTest, AShopRequestAloneShowsTheGiftScreenAndNothingElseDoes) {
    bridge().GiftScreenOnStart("_turnOnShop");
    EXPECT_TRUE(bridge().turnOnFullScreenSpecialOffer);
    EXPECT_FALSE(bridge().hintsGift);
    EXPECT_EQ(shown(), 1);
    // Set by hand to show that each call works the flags out afresh. A text without a gift clears
    // them, and the count of announcements stays at 1.
    bridge().coinsGift = true;
    bridge().GiftScreenOnStart("nothing_here");
    EXPECT_FALSE(bridge().coinsGift);
    EXPECT_FALSE(bridge().turnOnFullScreenSpecialOffer);
    EXPECT_EQ(PlayerPrefs::GetInt("churnCollected"), 0);
    EXPECT_EQ(shown(), 1);
}

TEST_F(GiftTest, AMotivationalGiftWithoutItsRetentionRulesGivesNoSkip) {
    // The gift's name is recognised only together with conditions that do not hold in this
    // fixture, so neither the flag nor the screen appears.
    bridge().GiftScreenOnStart("x_motivaciona");
    EXPECT_FALSE(bridge().motivacionaGift);
    EXPECT_EQ(shown(), 0);
}

TEST_F(GiftTest, TheTestCommandIsASetting) {
    const std::string command = "pusti_muziku_na_kraj_nivoa_brzo";
    // The command is compared with a value the host supplies. With no such value the text is
    // treated like an ordinary gift text and grants nothing.
    bridge().GiftScreenOnStart(command);
    EXPECT_EQ(host().count("GetGiftTestCommand"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 0) << "without the setting the command is no command";
    host().willReturn("GetGiftTestCommand", command);
    // With the value set, the same text puts 500 into both the hints and the skips, and does so
    // without announcing the gift screen.
    bridge().GiftScreenOnStart(command);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("skipsLeft"), 500);
    EXPECT_EQ(shown(), 0);
    host().willReturn("GetGiftTestCommand", std::string(""));
    bridge().GiftScreenOnStart("");
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 500) << "an empty setting matches no argument";
}

TEST_F(GiftTest, GiftsGoThroughTheCounters) {
    engine().create("Main Camera").add<PlayerPrefsController>();
    StoredValues::setLong("coins", 7);
    // The coin gift is worth 200, so 7 becomes 207. It goes through the PlayerPrefsController like
    // a purchase, and the hint label shows the one hint granted.
    bridge().GiftScreenOnStart("1_coins");
    EXPECT_EQ(StoredValues::getLong("coins"), 207);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 1);
    EXPECT_EQ(hintsText().text, "1");
}

// ---- cloud saves

TEST_F(BridgeRelays, TheSlotCountStopsAtTheFirstGapAndGoesOnFromThere) {
    TempFolder folder;
    Services::setDataFolder(folder.path());
    // Slot 3 is left out, so the count stops at 2 although slot 4 exists. Once slot 3 is written,
    // counting resumes and takes in slots 3 and 4 to reach 4, with brojFajlova left at 5, the
    // first slot without a file.
    for (int slot : {1, 2, 4}) writeBytes(folder / ("playerInfo" + std::to_string(slot) + ".dat"), "x");
    host().send("SnimljeniSuFajloviSaClauda", "");
    ticks(1);
    EXPECT_EQ(PlayerPrefs::GetInt("brojSacuvanihProgresa"), 2);
    writeBytes(folder / "playerInfo3.dat", "x");
    bridge().SnimiFajloveSaClauda();
    // At 60 ticks a second these are 4 seconds, just short of the 5 second wait. The 2 further
    // seconds below carry it past the limit, so the wait is checked from both sides.
    ticks(60 * 4);
    EXPECT_EQ(PlayerPrefs::GetInt("brojSacuvanihProgresa"), 2) << "the count waits 5 s for the host";
    ticks(60 * 2);
    EXPECT_EQ(PlayerPrefs::GetInt("brojSacuvanihProgresa"), 4);
    EXPECT_EQ(bridge().brojFajlova, 5);
}

/// A slot button whose save into an empty slot waits for the host's answer, as its save button leaves it.
class SlotSave : public BridgeRelays {
protected:
    void SetUp() override {
        // Recreates the state between pressing save and the host's answer: the close button is
        // locked, the slot is the current one and the wait flag is set. The last two are static,
        // and the bridge finds the slot through them instead of being given it.
        BridgeRelays::SetUp();
        slot_ = &engine().create("slot1").add<SaveLoadSlot>();
        close_ = &engine().create("close").add<Button>();
        saved_ = &hidden("saved");
        slot_->closeBtn = Ref<Button>(close_);
        slot_->successfullySavedDialog = Ref<Object>(saved_);
        close_->interactable = false;
        SaveLoadSlot::currentSaveSlot = Ref<SaveLoadSlot>(slot_);
        SaveLoadSlot::waitForSuccessfulSave = true;
    }
    Button& close() { return *close_; }
    Object& saved() { return *saved_; }

private:
    SaveLoadSlot* slot_ = nullptr;
    Button* close_ = nullptr;
    Object* saved_ = nullptr;
};

TEST_F(SlotSave, ASuccessfulSaveShowsItsDialogAndFreesTheButtons) {
    // The answer opens the slot's dialog, unlocks the close button and ends the wait. All three
    // must happen, or the player stays on a screen that cannot be closed.
    host().send("UspesnoSnimljenoNaClaud", "");
    ticks(1);
    EXPECT_TRUE(saved().activeSelf());
    EXPECT_TRUE(close().interactable);
    EXPECT_FALSE(SaveLoadSlot::waitForSuccessfulSave.get());
}

TEST_F(SlotSave, AFailedSaveFreesTheButtonsWithoutTheSuccessDialog) {
    host().send("GreskaUSnimanju", "");
    ticks(1);
    EXPECT_FALSE(saved().activeSelf());
    EXPECT_TRUE(close().interactable) << "the slot screen can be closed again";
    EXPECT_FALSE(SaveLoadSlot::waitForSuccessfulSave.get());
    // The failure has already ended the wait, and the success handler acts only while one is under
    // way. Without that check the player would be told of a saved game after an error.
    host().send("UspesnoSnimljenoNaClaud", "");
    ticks(1);
    EXPECT_FALSE(saved().activeSelf()) << "a late success after the failure shows no dialog";
}

TEST_F(BridgeRelays, AFailedSaveWithNoSlotUnderWayOnlyClearsTheWait) {
    // The flag is set but no slot is current, so there are no buttons to free and no dialog to
    // show. Both answers have to cope with that and still clear the flag.
    SaveLoadSlot::waitForSuccessfulSave = true;
    bridge().GreskaUSnimanju("");
    bridge().UspesnoSnimljenoNaClaud("");
    EXPECT_FALSE(SaveLoadSlot::waitForSuccessfulSave.get());
}

TEST_F(BridgeRelays, WithoutADataFolderNoSlotIsFound) {
    bridge().ProveriBrojSnimljenihFajlova();
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("brojSacuvanihProgresa", -1), 0);
}

// ---- store and rate links

TEST_F(BridgeRelays, TheRatePromptsModeIsUsedOnceThenTheStorePage) {
    bridge().backupForRateApi = "trelixDijalog";  // as the rate prompt in place of an advert leaves it
    Services::setNetworkReachable(false);
    // Without network the stored mode must not be used up, and the bridge must not start waiting
    // for the player to come back from rating. The two calls made online then send the mode first
    // and "GPpage" second.
    bridge().RateApp();
    EXPECT_EQ(bridge().backupForRateApi, "trelixDijalog");
    EXPECT_FALSE(bridge().waitRateGame);
    Services::setNetworkReachable(true);
    bridge().RateApp();
    bridge().RateApp();
    EXPECT_THAT(firstTexts(host(), "RateApp"), ElementsAre("trelixDijalog", "GPpage"));
    EXPECT_TRUE(bridge().waitRateGame);
}

TEST_F(BridgeRelays, LinksCallTheHostAndNeedTheNetworkWhereTheyOpenAStore) {
    Object& dialog = hidden("RateDialog");
    bridge().rateDialog = Ref<Object>(&dialog);
    Object& noConnection = hidden("NoConnection");
    bridge().noConnectionScreen = Ref<Object>(&noConnection);
    // The first three calls open a store page and stop at the no-connection dialog. The privacy
    // policy and the game page go to the host even so, and the rate prompt opens because it only
    // shows a dialog.
    Services::setNetworkReachable(false);
    bridge().RateAppGPpage();
    bridge().MoreApps();
    bridge().OtherGames("market://details?id=x");
    EXPECT_THAT(host().calls(), IsEmpty());
    EXPECT_TRUE(noConnection.activeSelf());
    bridge().PrivacyPolicy();
    bridge().VisitGamePage();
    bridge().RateAppTrelixDijalog();
    EXPECT_TRUE(dialog.activeSelf());
    Services::setNetworkReachable(true);
    bridge().RateAppGPpage();
    bridge().MoreApps();
    bridge().OtherGames("market://details?id=x");
    EXPECT_THAT(host().methods(), ElementsAre("PrivacyPolicy", "VisitGamePage", "LogEventUsingFirebase",
                                              "OpenGPstorePage", "MoreApps", "LogEventUsingFirebase", "OtherGames"));
    EXPECT_THAT(firstTexts(host(), "VisitGamePage"), ElementsAre(""));
    EXPECT_THAT(firstTexts(host(), "LogEventUsingFirebase"), ElementsAre("btn_ask_us", "btn_more_games"));
    EXPECT_THAT(firstTexts(host(), "OtherGames"), ElementsAre("market://details?id=x"));
    EXPECT_TRUE(bridge().waitRateGame);
}

// ---- the first-run funnel

class Funnel : public BridgeRelays {
protected:
    /// A launch of the game with this version code installed.
    void launch(int versionCode) {
        // The version code is set before the component is created, so the funnel starts with it
        // already known. Calls from the creation are dropped, which leaves just the steps a test
        // logs.
        Services::setVersionCode(versionCode);
        engine().create("Ftu").add<Ftu>();
        host().forget();
    }
};

TEST_F(Funnel, TheFirstRunSendsEachStepOnceAndOnlyForward) {
    launch(58);
    using E = Ftu::FtuEvent;
    // Steps may be skipped but not taken back. CONTINUE_BTN_IMP comes after later steps and is
    // dropped, as is the second LEVEL_ONE_START, so eight attempts send six events. The two clicks
    // named step3 are separate events and both go out.
    for (E e : {E::LOADING_SCREEN_IMP, E::CONTINUE_BTN_CL, E::CONTINUE_ALL_CL, E::HOME_SCREEN_IMP, E::INTERSTITIAL_IMP,
                E::LEVEL_ONE_START, E::CONTINUE_BTN_IMP, E::LEVEL_ONE_START}) {
        Ftu::TryLogEvent(e);
    }
    EXPECT_THAT(
        firstTexts(host(), "LogEventUsingFirebase"),
        ElementsAre("ftu1_step1_loading_scr_imp", "ftu1_step3_continue_btn_click", "ftu1_step3_continue_all_click",
                    "ftu1_step4_home_scr_imp", "ftu1_interstitial_ulaz_imp", "ftu1_step6_level_one_start"));
}

TEST_F(Funnel, ATapOnTheBackgroundSkipsTheButtonStepForGood) {
    launch(60);
    FtuEventObject& background = engine().create("background").add<FtuEventObject>();
    // The component sends whatever step it is set to. The background click moves the funnel past
    // the button click, which is refused when it comes next.
    background.ftuEvent = Ftu::FtuEvent::BACKGROUND_CL;
    background.LogEvent();
    Ftu::TryLogEvent(Ftu::FtuEvent::CONTINUE_BTN_CL);
    EXPECT_THAT(firstTexts(host(), "LogEventUsingFirebase"), ElementsAre("ftu1_step3_background_click"));
}

TEST_F(Funnel, ALaterLaunchOrAnOldVersionSendsNothing) {
    // A version below 58 is recognised as a first run and stored as one, but its events are held
    // back. The tests with 58 and 60 do send theirs.
    launch(57);
    Ftu::TryLogEvent(Ftu::FtuEvent::LOADING_SCREEN_IMP);
    EXPECT_THAT(host().calls(), IsEmpty());
    EXPECT_TRUE(Ftu::isFTU.get());
    EXPECT_EQ(PlayerPrefs::GetInt("ftu"), 1);

    makeEngine();  // the next launch, on a store that holds "ftu"
    freshStore();
    // The key is written before the launch, because its presence is what makes this a later run.
    // The version is 58 here, so the silence comes from the key alone.
    PlayerPrefs::SetInt("ftu", 1);
    launch(58);
    EXPECT_FALSE(Ftu::isFTU.get());
    Ftu::TryLogEvent(Ftu::FtuEvent::LOADING_SCREEN_IMP);
    EXPECT_THAT(host().calls(), IsEmpty());
}

TEST_F(Funnel, TheInterstitialRelaysReportTheirSteps) {
    launch(58);
    // InterstitialOpened is not told which advert it was, so the bridge looks at the last
    // location. InterstitialClicked is given its location, and only "START" belongs to the funnel:
    // NEXT_LEVEL sends nothing.
    bridge().lastInterstitialLocation = "START";
    bridge().InterstitialOpened("true");
    bridge().InterstitialClicked("START");
    bridge().InterstitialClicked("NEXT_LEVEL");
    EXPECT_THAT(firstTexts(host(), "LogEventUsingFirebase"),
                ElementsAre("ftu1_interstitial_ulaz_imp", "ftu1_interstitial_ulaz_click"));
}

}  // namespace
}  // namespace lk::testing

namespace lk::testing {
namespace {

// ---- every callback of these relays, with texts outside their grammars

struct OddText {
    // Short name for the test, since the texts themselves do not fit in one.
    const char* what;
    std::string text;
};

class OddCallbacks : public BridgeRelays, public ::testing::WithParamInterface<OddText> {};

// Sends one text to the bridge's callbacks and then to the receiver's, and requires that nothing
// is credited. The stores start at 5 coins and no hints or skips and must end so, with the dialog
// closed and no gift announced. Price texts are the exception: they are shown unread.
TEST_P(OddCallbacks, SurviveAndCreditNothing) {
    const std::string& text = GetParam().text;
    Object& dialog = makeAfterBuy(engine());
    bridge().AfterBuy = Ref<Object>(&dialog);
    Label& price = label("price");
    Label& offerPrice = label("offerPrice");
    bridge().paket1cenaText = {Ref<Label>(&price)};
    bridge().paketSpecialCenaText = {Ref<Label>(&offerPrice)};
    int shown = 0;
    bridge().onChurnNoifEnter.add([&shown] { ++shown; });
    engine().create("Main Camera").add<PlayerPrefsController>();
    StoredValues::setLong("coins", 5);
    for (const char* callback : {"ConsumableInAppBought",
                                 "Paket1Cena",
                                 "Paket2Cena",
                                 "Paket3Cena",
                                 "PaketNoAdsCena",
                                 "PaketStarterPack",
                                 "Paket1_old_Cena",
                                 "Paket2_old_Cena",
                                 "Paket3_old_Cena",
                                 "PaketSpecialCena",
                                 "PaketSpecialCena_1",
                                 "PaketSpecialCena_2",
                                 "PaketSpecialCena_3",
                                 "PaketSpecial_old_Cena",
                                 "SetCurrency",
                                 "GiftScreenOnStart",
                                 "DeepLinkCall",
                                 "PercentCalculationDone",
                                 "SnimljeniSuFajloviSaClauda",
                                 "UspesnoSnimljenoNaClaud",
                                 "GreskaUSnimanju",
                                 "DostupanClaud",
                                 "NijeDostupanClaud",
                                 "FriendOnGoogleInvited"}) {
        // The texts are sent in one go and handled by the ticks after the loop, so each callback
        // also runs in whatever state the ones before it left.
        host().send(callback, text);
    }
    ticks(2);
    // The first-scene receiver, on its own object of the bridge's name, takes the same answers.
    engine().destroy(&bridge().object());
    // The tick lets the destruction finish before a second object takes the same name, so the
    // texts below reach the receiver and not the old bridge. From here on bridge() must not be
    // called.
    ticks(1);
    engine().create(std::string(CC::kObjectName)).add<CommunicationControllerPrvaScena>();
    for (const char* callback : {"ConsumableInAppBought", "SetSpecialOffer", "SetInterstitialDostupan",
                                 "PaketSpecialCena", "PaketSpecialCena_2", "CoinsPlus"}) {
        host().send(callback, text);
    }
    ticks(2);
    EXPECT_EQ(StoredValues::getLong("coins"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("skipsLeft"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("package_bought"), 0);
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(price.text, text) << "a price text is shown as it came";
    // The offer label takes the part before the first underscore: "___" leaves it empty. Without
    // an underscore find() returns npos and substr() gives the whole text.
    EXPECT_EQ(offerPrice.text, text.substr(0, text.find('_')));
}

// "PAKET1" is a real id in the wrong case and must credit nothing. The long text has 1 << 20 =
// 1048576 characters, to show that length alone upsets no callback.
INSTANTIATE_TEST_SUITE_P(Texts, OddCallbacks,
                         ::testing::Values(OddText{"empty", ""}, OddText{"malformed", "t,_\x01\xff%s{}"},
                                           OddText{"underscores", "___"}, OddText{"capitals", "PAKET1"},
                                           OddText{"veryLong", std::string(1 << 20, 'o')}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace lk::testing
