/*
 * Runs CommunicationController against a recording host and checks two things: the calls that
 * reach the host, and the state left in PlayerPrefs, StoredValues and the controller's own fields.
 * Creating a bridge already counts a launch, sends due return events and reads the remote values,
 * so whatever creation has to see must be stored or answered before makeBridge(). The fixture
 * supplies a manual clock, a new engine and empty stores, and the parameterized suites build on it
 * with tables of inputs and expected results. Traffic from the host goes the other way: a text
 * passed to host().send() reaches the registered bridge on a later tick, not at once.
 */
#include "host/communication_controller.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using CC = CommunicationController;

constexpr std::int64_t kInstall = 1'800'000'000;  ///< UTC seconds of the first launch in these tests.
constexpr std::int64_t kDay = 86400;

// Goes through a duration of double so that fractions of a second survive; the case with 2 * kDay
// + 0.9 depends on that.
std::chrono::system_clock::time_point at(double utcSeconds) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(utcSeconds)));
}

/// The texts that the calls to `method` carried as their first argument.
std::vector<std::string> firstTexts(const RecordingHost& host, std::string_view method) {
    std::vector<std::string> texts;
    // Both at(0) and std::get throw when a call has no argument or a first argument that is not a
    // text, so such a call fails the test instead of being skipped.
    for (const auto& c : host.callsTo(method)) texts.push_back(std::get<std::string>(c.arguments.at(0)));
    return texts;
}

// Base of every suite here. A test may create several bridges in one engine; each further one
// stands for a later launch on the same stored values.
class Bridge : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The clock starts exactly at kInstall, so a first launch has to store that very number as
        // its install time.
        useClockAt(static_cast<double>(kInstall));
    }
    /// Starts the run again with the wall clock at `utcSeconds` and empty preferences.
    void useClockAt(double utcSeconds) {
        // The fixture and the engine share the clock, so advancing it through clock() moves the
        // time that the engine's objects see.
        clock_ = std::make_shared<ManualClock>(at(utcSeconds));
        EngineSetup setup;
        setup.clock = clock_;
        makeEngine(std::move(setup));
        // Wipes what was stored before, so a test that moves the start time must store its values
        // after useClockAt, not before.
        freshStore();
    }
    /// A bridge on its own object, created as the scene creates it.
    CC& makeBridge() { return engine().create(std::string(CC::kObjectName)).add<CC>(); }
    // Ask for the clock again after useClockAt, which puts a new one in its place.
    ManualClock& clock() { return *clock_; }

private:
    std::shared_ptr<ManualClock> clock_;
};

// ---- launch bookkeeping

TEST_F(Bridge, FirstLaunchDatesTheInstallAndSendsNoReturnEvent) {
    CC& bridge = makeBridge();
    // The outer get() reads the static field, the inner one takes the raw pointer from the
    // reference held there.
    EXPECT_EQ(CC::communicationController.get().get(), &bridge);
    EXPECT_EQ(PlayerPrefs::GetInt("broj_sesija"), 1);
    EXPECT_EQ(StoredValues::getLong("install_time"), kInstall);
    EXPECT_EQ(CC::installTime.get(), kInstall);
    EXPECT_DOUBLE_EQ(CC::startTimeInGame.get(), static_cast<double>(kInstall));
    // Zero seconds have passed since the install that this launch has just dated, so neither
    // return event is due.
    EXPECT_EQ(host().count("LogEventUsingFirebase"), 0);
    EXPECT_EQ(host().count("LogEventUsingAppsflyer"), 0);
}

// One launch at a given age of the install. The event "next_day_login" belongs to the seven-day
// limit in spite of its name, and "next_day_login_24h" to the one-day limit; the two flags below
// are stored under the same names.
struct ReturnCase {
    const char* what;
    double sinceInstall;  ///< Seconds.
    bool sentSevenDays;   ///< Stored before the launch.
    bool sentOneDay;
    std::vector<std::string> firebase;  ///< Events expected, in order.
    // Events expected through LogEventUsingAppsflyer. The seven-day event goes to
    // LogEventUsingFirebase alone, so it does not appear in this list.
    std::vector<std::string> attribution;
};

class ReturnEvents : public Bridge, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnEvents, AreSentOnceEach) {
    const ReturnCase& c = GetParam();
    // Has to come first, because it empties the stores that the next lines fill.
    useClockAt(static_cast<double>(kInstall) + c.sinceInstall);
    // With an install time already stored, the launch measures its age from kInstall instead of
    // dating a new install.
    StoredValues::setLong("install_time", kInstall);
    if (c.sentSevenDays) PlayerPrefs::SetInt("next_day_login", 1);
    if (c.sentOneDay) PlayerPrefs::SetInt("next_day_login_24h", 1);
    makeBridge();
    EXPECT_EQ(firstTexts(host(), "LogEventUsingFirebase"), c.firebase);
    EXPECT_EQ(firstTexts(host(), "LogEventUsingAppsflyer"), c.attribution);
    // Both limits are exclusive: 86400 s sends nothing, 86401 s sends the one-day event. Eight
    // days are 691200 s, above the 604800 s of seven days, so both are due.
    const bool sevenDays = c.sinceInstall > 7 * kDay;
    const bool oneDay = c.sinceInstall > kDay;
    // The flag is expected to be set whether an earlier launch or this one sent the event; an
    // event that is not due must leave it at 0.
    EXPECT_EQ(PlayerPrefs::GetInt("next_day_login"), (c.sentSevenDays || sevenDays) ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt("next_day_login_24h"), (c.sentOneDay || oneDay) ? 1 : 0);

    // Drops the recorded calls, so that the check below sees only those of the second bridge.
    host().forget();
    makeBridge();  // a later launch sends nothing again
    EXPECT_THAT(host().callsTo("LogEventUsingFirebase"), IsEmpty());
    EXPECT_EQ(PlayerPrefs::GetInt("broj_sesija"), 2);
}

// The two events do not depend on each other: after eight days with the one-day flag stored, the
// seven-day event still goes out, and nothing goes to attribution. A clock set before the install
// gives a negative age, which passes neither limit. The case names become parts of test names, so
// they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Launch, ReturnEvents,
    ::testing::Values(
        ReturnCase{"exactlyOneDay", kDay, false, false, {}, {}},
        ReturnCase{"justOverOneDay", kDay + 1, false, false, {"next_day_login_24h"}, {"next_day_login_24h"}},
        ReturnCase{
            "twoDaysWithAFraction", 2 * kDay + 0.9, false, false, {"next_day_login_24h"}, {"next_day_login_24h"}},
        ReturnCase{
            "eightDays", 8 * kDay, false, false, {"next_day_login", "next_day_login_24h"}, {"next_day_login_24h"}},
        ReturnCase{"eightDaysOneDaySent", 8 * kDay, false, true, {"next_day_login"}, {}},
        ReturnCase{"eightDaysBothSent", 8 * kDay, true, true, {}, {}},
        ReturnCase{"clockBeforeInstall", -5 * kDay, false, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Bridge, AWildInstallTimeNeitherCrashesNorOverflows) {
    // Subtracting this from the current time gives about 1.8e9 + 9.2e18, more than a signed 64-bit
    // number holds. The age must still come out as very long, so both events are due, the
    // seven-day one first.
    StoredValues::setLong("install_time", std::numeric_limits<std::int64_t>::min() + 1);
    makeBridge();
    EXPECT_THAT(firstTexts(host(), "LogEventUsingFirebase"), ElementsAre("next_day_login", "next_day_login_24h"));
}

TEST_F(Bridge, CountsAtTheirLargestStayThere) {
    PlayerPrefs::SetInt("broj_sesija", std::numeric_limits<int>::max());
    // Leaves room for 10 more seconds. The pause below adds 60, which must stop at the largest int
    // and not wrap to a negative time.
    PlayerPrefs::SetInt("time_in_game", std::numeric_limits<int>::max() - 10);
    makeBridge();
    EXPECT_EQ(PlayerPrefs::GetInt("broj_sesija"), std::numeric_limits<int>::max());
    clock().advance(std::chrono::duration<double>(60.0));
    engine().pause(true);
    EXPECT_EQ(PlayerPrefs::GetInt("time_in_game"), std::numeric_limits<int>::max());
}

// Creating a second bridge moves the registration to it even though the first has not been
// destroyed.
TEST_F(Bridge, TheLastBridgeCreatedIsTheRegisteredOne) {
    CC& first = makeBridge();
    CC& second = makeBridge();
    EXPECT_EQ(CC::communicationController.get().get(), &second);
    EXPECT_NE(&first, &second);
}

TEST_F(Bridge, ASceneBridgeCountsOneLaunchStaysAcrossLoadsAndTakesTheHostsAnswers) {
    // Replaces the fixture's engine by one that knows two scenes; the first of them, loaded by its
    // index 0, brings the bridge along.
    makeEngine(EngineSetup{assets(), {"bridge", "two"}, nullptr, 1, {}});
    // The count of launches starts from empty preferences, so the 1 expected below comes from this
    // scene's bridge alone.
    freshStore();
    engine().loadScene(0);
    ticks(1);
    CC* bridge = CC::communicationController.get().get();
    ASSERT_NE(bridge, nullptr);
    // A bridge created in code starts with 30 here, so 45 shows that the scene's own value was
    // applied and then survived the unanswered read.
    EXPECT_EQ(bridge->afterLevel, 45) << "a silent host leaves the scene's value";
    EXPECT_EQ(PlayerPrefs::GetInt("broj_sesija"), 1) << "the scene's template counts no launch";
    engine().loadScene("two");
    ticks(1);
    // The same pointer as before the load: the bridge was neither destroyed with its scene nor
    // replaced by another.
    EXPECT_EQ(CC::communicationController.get().get(), bridge);
    EXPECT_EQ(engine().find("CommunicationController"), &bridge->object());
    host().send("CheckBalanceForChurn", "");
    ticks(1);
    // No coins were stored, which counts as an empty balance and therefore gives "three".
    EXPECT_THAT(firstTexts(host(), "SqueduleChurnNotifs"), ElementsAre("three"));
    // Loading a further scene is no launch, so the count stays where the first load put it.
    EXPECT_EQ(PlayerPrefs::GetInt("broj_sesija"), 1);
}

// ---- remote values

TEST_F(Bridge, ReadsTheRemoteValuesOnceAtCreationInOrder) {
    // The answers are set before the bridge exists, because it asks for them while it is being
    // created.
    host().willReturn("IsNoAdsMode", true);
    host().willReturn("ReturnAdsIntervalAfterLevel", std::string("5_levels,100_sec"));
    host().willReturn("ReturnAdsIntervalBeforeLevel", std::string("3,120"));
    host().willReturn("ReturnAdsIntervalLevel", std::string("45"));
    host().willReturn("ReturnAdsIntervalSpinner", std::string("60"));
    host().willReturn("ReturnShowSpinnerText", true);
    host().willReturn("GetEndLevelRewardCoins", std::string("B"));
    host().willReturn("ReturnRemoteInitialized", true);
    host().willReturn("ReturnSpecialOffer3000", std::string("3000_1.99"));
    host().willReturn("CheckSpender", true);
    host().willReturn("CheckRealtimeRequest", false);
    CC& bridge = makeBridge();
    // This is the whole traffic of a first launch, so a read that is added, dropped or moved
    // breaks the list. ReturnGirlType and CheckChristmas have no answer set here but are asked all
    // the same.
    EXPECT_THAT(host().methods(),
                ElementsAre("IsNoAdsMode", "ReturnAdsIntervalAfterLevel", "ReturnAdsIntervalBeforeLevel",
                            "ReturnAdsIntervalLevel", "ReturnAdsIntervalSpinner", "ReturnShowSpinnerText",
                            "GetEndLevelRewardCoins", "ReturnGirlType", "ReturnRemoteInitialized",
                            "ReturnSpecialOffer3000", "CheckSpender", "CheckChristmas", "CheckRealtimeRequest"));
    EXPECT_TRUE(CC::noAdsMode.get());
    // "5_levels,100_sec" is split at the comma, and the number before each underscore counts: 5
    // goes to the first field and 100 to the second.
    EXPECT_EQ(bridge.InterstitialNaNivoAfterLevel, 5);
    EXPECT_EQ(bridge.InterstitialNaVremeAfterLevel, 100);
    EXPECT_EQ(bridge.InterstitialNaNivo, 3);
    EXPECT_EQ(bridge.InterstitialNaVreme, 120);
    EXPECT_EQ(bridge.afterLevel, 45);
    EXPECT_EQ(bridge.interstitialZaSpinner, 60);
    EXPECT_TRUE(CC::showSpinnerTimerText.get());
    EXPECT_EQ(CC::reward.get(), "B");
    EXPECT_TRUE(CC::remote_config_initialized.get());
    EXPECT_EQ(CC::specialOffer.get(), "3000_1.99");
    EXPECT_TRUE(CC::user_spender.get());
    // The start value is true, so false can only have come from the host's answer.
    EXPECT_FALSE(CC::realtime_request.get());
}

TEST_F(Bridge, AFailedReadLeavesItsValueAndTheNextOnesAreStillRead) {
    host().willReturn("GetEndLevelRewardCoins", std::string("C"));
    // The failure takes precedence over the answer set just above, so "C" must not show up as the
    // reward.
    host().willFail("GetEndLevelRewardCoins");
    host().willFail("ReturnGirlType");
    host().willReturn("CheckSpender", true);
    host().willReturn("CheckRealtimeRequest", false);
    makeBridge();
    EXPECT_EQ(CC::reward.get(), "A,200");
    EXPECT_TRUE(CC::user_spender.get());
    EXPECT_FALSE(CC::realtime_request.get());
    // Failed calls are recorded too; 13 is the full number of reads at creation, so none was
    // skipped after a failure.
    EXPECT_EQ(host().calls().size(), 13U);
}

/// With no host at all, or with one whose every call fails, the bridge keeps its start values and goes on.
class WithoutHost : public Bridge, public ::testing::WithParamInterface<bool> {};

TEST_P(WithoutHost, EveryValueIsItsStartValue) {
    if (GetParam()) {
        host().failEverything();
    } else {
        // Only takes the host out of Services; the recording host of the fixture still exists but
        // gets no calls from the bridge.
        Services::setHost(nullptr);
    }
    CC& bridge = makeBridge();
    // The launch bookkeeping works on the stores and the clock alone, so it must be complete
    // without any answer.
    EXPECT_EQ(PlayerPrefs::GetInt("broj_sesija"), 1);
    EXPECT_EQ(StoredValues::getLong("install_time"), kInstall);
    EXPECT_FALSE(CC::noAdsMode.get());
    EXPECT_EQ(bridge.afterLevel, 30);
    EXPECT_EQ(bridge.InterstitialNaNivo, 2);
    EXPECT_EQ(bridge.InterstitialNaVreme, 80);
    EXPECT_EQ(bridge.InterstitialNaNivoAfterLevel, 2);
    EXPECT_EQ(bridge.InterstitialNaVremeAfterLevel, 80);
    EXPECT_EQ(bridge.interstitialZaSpinner, 80);
    EXPECT_EQ(CC::reward.get(), "A,200");
    // One of the few switches that start as true; without an answer it stays on.
    EXPECT_TRUE(CC::realtime_request.get());
    EXPECT_FALSE(CC::showSpinnerTimerText.get());
    EXPECT_FALSE(CC::remote_config_initialized.get());
    EXPECT_EQ(CC::specialOffer.get(), "3000_3.99");
    // Number getters fall back to 0 when no answer comes, while the text lists further down give
    // an empty element.
    for (int value :
         {bridge.GetStartingCoins(), bridge.GetStartingHints(), bridge.GetStartingSkips(),
          bridge.GetLevelCompleteCoins(), bridge.GetTutorialCompletedCoins(), bridge.GetAfterLevelRewardCoins(),
          bridge.GetRewardedInterstitialCoins(), bridge.LoadIntPrefAS("giftCoins"), bridge.CheckDeviceVolume()}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(bridge.GetHintPrice(0), "");
    EXPECT_EQ(bridge.GetSkipPrice(0), "");
    EXPECT_EQ(bridge.GetSpecialOfferPrice(0), "");
    // The result is a different order from the one passed in, so the argument is not simply handed
    // back.
    EXPECT_EQ(bridge.GetBannerOrder("01234"), "10243");
    EXPECT_FALSE(bridge.ShowInterstitialFirstEntry());
    EXPECT_FALSE(bridge.CanWatchLevelCompleteRewarded());
    EXPECT_FALSE(bridge.CanWatchSpinnerRewarded());
    // Unlike the two rewarded checks above, this one answers true when the host cannot be asked.
    EXPECT_TRUE(bridge.CheckShowSpinnerTextBuyers());
    bridge.SqueduleNotif(999, "x", 5);  // calls without a result have no effect
    bridge.ShowToastMessage("x");
    bridge.MuteSound("on");
}

INSTANTIATE_TEST_SUITE_P(Host, WithoutHost, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "failing" : "absent"; });

// One answer given for both pairs of intervals, before and after a level, which must be read by
// the same rules.
struct IntervalCase {
    const char* what;
    // Not limited to texts, so a case can also answer with the wrong type, as "notAText" does with
    // an integer.
    HostResult answer;
    int occasions;  ///< Expected.
    int seconds;
};

class Intervals : public Bridge, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(Intervals, AreReadWholeOrNotAtAll) {
    const IntervalCase& c = GetParam();
    host().willReturn("ReturnAdsIntervalBeforeLevel", c.answer);
    host().willReturn("ReturnAdsIntervalAfterLevel", c.answer);
    CC& bridge = makeBridge();
    EXPECT_EQ(bridge.InterstitialNaNivo, c.occasions);
    EXPECT_EQ(bridge.InterstitialNaVreme, c.seconds);
    EXPECT_EQ(bridge.InterstitialNaNivoAfterLevel, c.occasions);
    EXPECT_EQ(bridge.InterstitialNaVremeAfterLevel, c.seconds);
}

// A pair is taken only if both of its numbers can be read. "5_levels,soon" has a good first part,
// yet both fields keep their start values 2 and 80, so a 5 is never combined with an old 80. Parts
// after the second are ignored. 99999999999 does not fit an int and counts as unreadable, and
// 100000 sevens without a comma are a single part.
INSTANTIATE_TEST_SUITE_P(Answers, Intervals,
                         ::testing::Values(IntervalCase{"usual", std::string("5_levels,100_sec"), 5, 100},
                                           IntervalCase{"plainNumbers", std::string("3,120"), 3, 120},
                                           IntervalCase{"extraParts", std::string("4_a,90_b,7_c"), 4, 90},
                                           IntervalCase{"empty", std::string(""), 2, 80},
                                           IntervalCase{"onePart", std::string("5_levels"), 2, 80},
                                           IntervalCase{"wordsForNumbers", std::string("two_levels,80_sec"), 2, 80},
                                           IntervalCase{"secondUnreadable", std::string("5_levels,soon"), 2, 80},
                                           IntervalCase{"decimal", std::string("2.5,80"), 2, 80},
                                           IntervalCase{"tooBig", std::string("99999999999,80"), 2, 80},
                                           IntervalCase{"veryLong", std::string(100000, '7'), 2, 80},
                                           IntervalCase{"notAText", std::int32_t{5}, 2, 80}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Bridge, AnUnreadableSingleIntervalKeepsItsStartValue) {
    host().willReturn("ReturnAdsIntervalLevel", std::string("30 s"));
    // An empty text holds no number, so the spinner interval stays at 80 instead of becoming 0.
    host().willReturn("ReturnAdsIntervalSpinner", std::string(""));
    CC& bridge = makeBridge();
    EXPECT_EQ(bridge.afterLevel, 30);
    EXPECT_EQ(bridge.interstitialZaSpinner, 80);
}

TEST_F(Bridge, ABuyerGetsTheBuyersCaptionSwitchWithoutAskingTheHost) {
    // Must be stored before makeBridge(), since the caption switch is settled during creation.
    PlayerPrefs::SetInt("package_bought", 1);
    // The opposite of the expected value, so using the host's answer would show in the result as
    // well as in the call count.
    host().willReturn("ReturnShowSpinnerText", false);
    makeBridge();
    EXPECT_EQ(host().count("ReturnShowSpinnerText"), 0);
    EXPECT_TRUE(CC::showSpinnerTimerText.get());
}

TEST_F(Bridge, PriceListsGiveTheirElementUntrimmedAndNothingBeyond) {
    CC& bridge = makeBridge();
    // Set after creation and changed several times below: price lists are asked for when a price
    // is wanted, not kept from the launch.
    host().willReturn("GetHintPrice", std::string("200, 900,1700 ,4000"));
    EXPECT_EQ(bridge.GetHintPrice(0), "200");
    // The list is split at the commas only, so the space after the first comma stays part of
    // element 1.
    EXPECT_EQ(bridge.GetHintPrice(1), " 900");
    EXPECT_EQ(bridge.GetHintPrice(2), "1700 ");
    // The four elements have the indexes 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(bridge.GetHintPrice(4), "") << "a short list";
    EXPECT_EQ(bridge.GetHintPrice(-1), "");
    host().willReturn("GetSkipPrice", std::string(""));
    EXPECT_EQ(bridge.GetSkipPrice(1), "");
    host().willReturn("GetSpecialOfferCombination", std::string("3000,8500,20000"));
    EXPECT_EQ(bridge.GetSpecialOfferPrice(2), "20000");
    host().willReturn("GetSpecialOfferCombination", true);
    EXPECT_EQ(bridge.GetSpecialOfferPrice(0), "") << "an answer of the wrong type is no list";
}

// Inputs and result of one choice. The table shows the order of precedence: a running offer wins
// over an unfinished purchase, and that wins over the plain 3000-coin offer. The host is asked
// only when no combination was chosen before.
struct OfferCase {
    const char* what;
    const char* running;
    const char* unfinished;
    // When this is not empty and nothing stored applies, the choice falls back to "3000_3.99"
    // without asking the host.
    const char* before;  ///< The combination already chosen.
    const char* expected;
    int asked;  ///< Times the host is asked for its 3000-coin offer.
};

class Offers : public Bridge, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(Offers, PickTheCurrentCombination) {
    const OfferCase& c = GetParam();
    // Creation reads the special offer as well; letting all its reads fail keeps them from
    // influencing the case.
    host().failEverything();
    CC& bridge = makeBridge();
    host().failEverything(false);
    // Removes creation's own ReturnSpecialOffer3000 call, which would otherwise make every count
    // one too high.
    host().forget();
    host().willReturn("ReturnSpecialOffer3000", std::string("3000_2.49"));
    PlayerPrefs::SetString("current_offer_special_offer_new", c.running);
    PlayerPrefs::SetString("last_unfinished_purchase", c.unfinished);
    // Overwrites what creation left in the static field, so each case starts from its own earlier
    // choice.
    CC::specialOffer = std::string(c.before);
    bridge.CheckSpecialOffer();
    EXPECT_EQ(CC::specialOffer.get(), c.expected);
    EXPECT_EQ(host().count("ReturnSpecialOffer3000"), c.asked);
}

// With "paket1" unfinished and "8500_3.99" running, the running offer is picked. "paket2" and
// "paket3" map to their own combinations, while "noAds" maps to none and ends at "3000_3.99".
INSTANTIATE_TEST_SUITE_P(Stored, Offers,
                         ::testing::Values(OfferCase{"none", "", "", "", "3000_2.49", 1},
                                           OfferCase{"runningOffer", "8500_3.99", "paket1", "", "8500_3.99", 1},
                                           OfferCase{"unfinishedPack2", "", "paket2", "", "8500_4.99", 1},
                                           OfferCase{"unfinishedPack3", "", "paket3", "x", "20000_9.99", 0},
                                           OfferCase{"unfinishedOther", "", "noAds", "3000_3.99", "3000_3.99", 0},
                                           OfferCase{"chosenBefore", "", "", "20000_9.99", "3000_3.99", 0}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- relays

TEST_F(Bridge, RelaysPassTheirArgumentsInOrder) {
    CC& bridge = makeBridge();
    // Drops the reads made at creation, so that index 0 below is the first relay.
    host().forget();
    bridge.SqueduleNotif(999, "spin", 3600);
    bridge.SqueduleRetentionNotif(1011, 4, 9, 86400, 10);
    bridge.SquedulePurchaseNotFinishedNotif("paket2");
    bridge.UnSqueduleNotif(1008);
    bridge.ShowToastMessage("hello");
    bridge.CallToastMsgNoMoreHints("no hints");
    bridge.SaveIntPrefAS("giftCoins", 0);
    const auto args = [this](std::size_t i) { return host().calls().at(i).arguments; };
    // Some relays use another name on the host's side: ShowToastMessage arrives as ToastMessage,
    // CallToastMsgNoMoreHints as ToastMsgHint and SaveIntPrefAS as SaveInt.
    EXPECT_THAT(host().methods(),
                ElementsAre("SqueduleNotif", "SqueduleRetentionNotif", "SquedulePurchaseNotFinishedNotif",
                            "UnSqueduleNotif", "ToastMessage", "ToastMsgHint", "SaveInt"));
    // The types are spelled out because comparing variants also compares which alternative they
    // hold, so a number passed in another type would not be equal.
    EXPECT_EQ(args(0), (std::vector<HostArgument>{std::int32_t{999}, std::string("spin"), std::int32_t{3600}}));
    EXPECT_EQ(args(1), (std::vector<HostArgument>{std::int32_t{1011}, std::int32_t{4}, std::int32_t{9},
                                                  std::int32_t{86400}, std::int32_t{10}}));
    EXPECT_EQ(args(2), (std::vector<HostArgument>{std::string("paket2")}));
    EXPECT_EQ(args(3), (std::vector<HostArgument>{std::int32_t{1008}}));
    EXPECT_EQ(args(4), (std::vector<HostArgument>{std::string("hello")}));
    EXPECT_EQ(args(5), (std::vector<HostArgument>{std::string("no hints")}));
    EXPECT_EQ(args(6), (std::vector<HostArgument>{std::string("giftCoins"), std::int32_t{0}}));
}

TEST_F(Bridge, TheHostsStoreAndTheVolumeKeepTheLastAnswer) {
    CC& bridge = makeBridge();
    host().willReturn("LoadInt", std::int32_t{3});
    EXPECT_EQ(bridge.LoadIntPrefAS("churnNotif"), 3);
    EXPECT_EQ(std::get<std::string>(host().callsTo("LoadInt").at(0).arguments.at(0)), "churnNotif");
    host().willReturn("ReadDeviceVolume", std::int32_t{6});
    EXPECT_EQ(bridge.CheckDeviceVolume(), 6);
    // The last good answer was 6, so a result of 0 would mean that the failure had overwritten it.
    host().willFail("ReadDeviceVolume");
    EXPECT_EQ(bridge.CheckDeviceVolume(), 6) << "a failed read keeps the volume read last";
    EXPECT_EQ(bridge.deviceVolume, 6);
}

// ---- callbacks, as the host delivers them

struct CallbackCase {
    const char* what;
    std::string text;
};

class Callbacks : public Bridge, public ::testing::WithParamInterface<CallbackCase> {};

// Sends the same text to four callbacks, whose effects must not depend on what the text says.
TEST_P(Callbacks, SurviveAnyTextAndCreditNothing) {
    const std::string& text = GetParam().text;
    CC& bridge = makeBridge();
    StoredValues::setLong("coins", 0);
    PlayerPrefs::SetInt("hintsLeft", 0);
    // Set only after creation, so the switch can become true only through the CheckNoAdsMode
    // callback, which asks the host again.
    host().willReturn("IsNoAdsMode", true);
    host().forget();
    for (const char* callback : {"CheckBalanceForChurn", "MuteSound", "SetRewardEndLevel", "CheckNoAdsMode"}) {
        host().send(callback, text);
    }
    EXPECT_THAT(host().calls(), IsEmpty()) << "nothing is delivered within the tick that sent it";
    ticks(1);
    // Four texts lead to two calls: the churn check schedules its notification and CheckNoAdsMode
    // reads the switch. MuteSound and SetRewardEndLevel ask the host for nothing.
    EXPECT_THAT(host().methods(), ElementsAre("SqueduleChurnNotifs", "IsNoAdsMode"));
    EXPECT_THAT(firstTexts(host(), "SqueduleChurnNotifs"), ElementsAre("three"));
    EXPECT_TRUE(CC::noAdsMode.get());
    ticks(2);
    EXPECT_EQ(host().calls().size(), 2U) << "each answer is delivered once";
    EXPECT_EQ(StoredValues::getLong("coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 0);
    // SetRewardEndLevel has also been delivered by now, but the reward keeps its start value.
    EXPECT_EQ(CC::reward.get(), "A,200");
    EXPECT_EQ(bridge.deviceVolume, 0);
}

// The malformed text mixes separators, a control character, a byte that is not valid UTF-8 and
// format placeholders; the longest has 1048576 characters.
INSTANTIATE_TEST_SUITE_P(Texts, Callbacks,
                         ::testing::Values(CallbackCase{"empty", ""}, CallbackCase{"malformed", "t,_\x01\xff%s{}"},
                                           CallbackCase{"capitals", "ON"},
                                           CallbackCase{"veryLong", std::string(1 << 20, 'o')}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Bridge, AnswersGoToTheBridgeRegisteredWhenTheyArrive) {
    makeBridge();
    // From here on the host holds back what it sends until release() is called.
    host().setAnswers(RecordingHost::Answers::Late);
    host().send("CheckBalanceForChurn", "");
    ticks(3);
    EXPECT_EQ(host().count("SqueduleChurnNotifs"), 0) << "held back";
    // Removes the bridge that was registered when the text was sent, so that only its successor
    // can receive it.
    engine().destroy(&CC::communicationController.get()->object());
    ticks(1);
    makeBridge();
    // The balance is read when the text arrives, not when it was sent: 5 coins give "one", whereas
    // the empty balance at sending would have given "three".
    StoredValues::setLong("coins", 5);
    host().release();
    ticks(1);
    EXPECT_THAT(firstTexts(host(), "SqueduleChurnNotifs"), ElementsAre("one"));
    host().setAnswers(RecordingHost::Answers::Silent);
    host().send("CheckBalanceForChurn", "");
    ticks(2);
    // Still the one call from before: a silent host's text does not arrive at all.
    EXPECT_EQ(host().count("SqueduleChurnNotifs"), 1);
}

TEST_F(Bridge, ChurnNotificationsFollowTheCoins) {
    CC& bridge = makeBridge();
    // A positive balance gives "one"; zero and a negative balance both give "three". The callback
    // is called directly, so no tick is needed.
    for (const std::int64_t coins : {0LL, 1LL, -40LL}) {
        StoredValues::setLong("coins", coins);
        bridge.CheckBalanceForChurn("");
    }
    EXPECT_THAT(firstTexts(host(), "SqueduleChurnNotifs"), ElementsAre("three", "one", "three"));
}

// ---- pause and resume

TEST_F(Bridge, PauseAddsThePlayTimeAndResumeRestartsItsClock) {
    CC& bridge = makeBridge();
    clock().advance(std::chrono::duration<double>(5.0));
    engine().pause(false);  // the first notification of the run keeps the launch time
    EXPECT_DOUBLE_EQ(CC::startTimeInGame.get(), static_cast<double>(kInstall));
    clock().advance(std::chrono::duration<double>(95.7));
    engine().pause(true);
    // 5.0 + 95.7 = 100.7 s since launch, stored as 100 whole seconds. Had the first resume
    // restarted the clock, only 95 would be counted.
    EXPECT_EQ(PlayerPrefs::GetInt("time_in_game"), 100);
    EXPECT_EQ(bridge.timeInGame, 100);
    clock().advance(std::chrono::duration<double>(1000.0));
    engine().pause(false);
    // The play time now runs from the moment of resuming, 5.0 + 95.7 + 1000.0 s after the launch.
    EXPECT_DOUBLE_EQ(CC::startTimeInGame.get(), static_cast<double>(kInstall) + 1100.7);
    clock().advance(std::chrono::duration<double>(20.0));
    engine().pause(true);
    // 100 stored plus 20 since the resume; the 1000 s spent in the background are not play time.
    EXPECT_EQ(PlayerPrefs::GetInt("time_in_game"), 120);
}

// The reminder needs both a balance below 200 and a coinsCollected of 0.
struct LowCoinsCase {
    const char* what;
    std::int64_t coins;
    int coinsCollected;
    bool reminded;
};

class LowCoins : public Bridge, public ::testing::WithParamInterface<LowCoinsCase> {};

TEST_P(LowCoins, PauseRemindsOnlyAPlayerLowOnCoins) {
    const LowCoinsCase& c = GetParam();
    makeBridge();
    StoredValues::setLong("coins", c.coins);
    PlayerPrefs::SetInt("coinsCollected", c.coinsCollected);
    // Leaves only the calls made by the pause to be counted.
    host().forget();
    engine().pause(true);
    if (c.reminded) {
        // ElementsAre with a single matcher also requires that there is exactly one such call.
        EXPECT_THAT(host().callsTo("SqueduleNotif"),
                    ElementsAre(::testing::Field(
                        &RecordingHost::Call::arguments,
                        std::vector<HostArgument>{std::int32_t{1007}, std::string("aaa"), std::int32_t{0}})));
    } else {
        EXPECT_EQ(host().count("SqueduleNotif"), 0);
    }
}

// 199 and 200 mark the two sides of the limit. With 10 coins but coinsCollected at 1, the player
// is low on coins and still not reminded.
INSTANTIATE_TEST_SUITE_P(Coins, LowCoins,
                         ::testing::Values(LowCoinsCase{"c199", 199, 0, true}, LowCoinsCase{"c200", 200, 0, false},
                                           LowCoinsCase{"c0", 0, 0, true}, LowCoinsCase{"giftTaken", 10, 1, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace lk::testing
