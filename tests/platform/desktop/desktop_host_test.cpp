/*
 * Tests the desktop host as the game meets it: methods called by name with typed arguments, and
 * answers that come back in later ticks. Each test writes its settings into a private data folder
 * before making the host, which merges them over the packaged ones. Simple fixtures record the
 * host's answers directly, while the bridge tests route them through deliverHostAnswer to a live
 * CommunicationController. Time is counted in ticks of 1/60 s, so checks just before and just
 * after a limit pin down durations.
 */
#include "platform/desktop/desktop_host.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/storage/preference_store.hpp"
#include "engine/ui/label.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "host/communication_controller.hpp"
#include "host/host_answers.hpp"
#include "host/interstitial_controller.hpp"
#include "platform/services.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// The game's own assets, beside the test documents.
std::filesystem::path gameAssets() {
    // Goes up two levels from the test assets, so a path such as tests/assets leads to the assets
    // folder beside tests. A trailing slash in the macro would use up one of the two steps.
    return std::filesystem::path(LATCHKEY_TEST_ASSETS).parent_path().parent_path() / "assets";
}

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// content check, not as an exception.
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A final newline adds no empty last line, so the count equals the number of records in a log.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Gives each test its own data folder, which holds the player's settings, the host's store and its
// log. Hosts made one after another in a test share that folder, which is how restarts are played
// out.
class Desktop : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Parameterised tests have slashes in their names, as in "Files/MalformedSettings". Left
        // in, they would split the name into nested folders, and TearDown would remove only the
        // innermost one.
        for (char& c : name) {
            if (c == '/') c = '-';
        }
        data_ = std::filesystem::temp_directory_path() / ("desktop-host-" + std::to_string(::getpid()) + "-" + name);
        // Process ids are reused, so a folder left by an interrupted run could bear the same name,
        // and its old settings or store would leak into this test.
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
    }
    void TearDown() override {
        // The host was built on the engine, so it is unregistered while the engine still exists.
        Services::setHost(nullptr);
        EngineTest::TearDown();
        std::filesystem::remove_all(data_);
    }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // a host is made. It replaces any earlier settings file.
    void writeSettings(const std::string& text) { std::ofstream(data_ / "settings.json", std::ios::binary) << text; }
    // The settings are read during construction, and notices are ready right after it, so
    // writeSettings must come first. The last argument is the name of the object that the host's
    // answers are addressed to.
    std::unique_ptr<DesktopHost> makeHost() {
        return std::make_unique<DesktopHost>(engine(), gameAssets(), data_, "CommunicationController");
    }
    const std::filesystem::path& data() const { return data_; }

private:
    std::filesystem::path data_;
};

struct Answer {
    const char* method;
    HostResult result;
};

/// What a silent phone gives is no game; the packaged answers make one.
const std::vector<Answer>& packagedAnswers() {
    // Each value is given in its exact type, because results compare equal only when both the type
    // and the value match: a whole number must be an int32_t and a text a std::string.
    static const std::vector<Answer> answers = {
        {"getStartingCoins", std::int32_t{100}},
        {"getStartingHints", std::int32_t{3}},
        {"getStartingSkips", std::int32_t{2}},
        {"getLevelCompletedCoins", std::int32_t{25}},
        {"getTutorialCompleteCoins", std::int32_t{200}},
        {"GetHintPrice", std::string("200,900,1700,4000")},
        {"GetSkipPrice", std::string("500,1400,2200,4200,10000")},
        {"GetSpecialOfferCombination", std::string("3000,8500,20000")},
        {"GetEndLevelRewardCoins", std::string("B")},
        {"GetEndLevelReward", std::int32_t{200}},
        {"getRewardedInterstitialCoins", std::int32_t{50}},
        {"canShowRewardedAd", true},
        {"canShowRewardedSpinnerAd", true},
        {"ReturnShowSpinnerText", true},
        {"CheckSpender", false},
        {"IsCloudFuncionEnabled", false},
        {"WasChartBoostActive", false},
        {"CheckFixForRasporedNivoa_v_3_5_6", false},
    };
    return answers;
}

TEST_F(Desktop, PackagedSettingsAnswerWhatTheGameNeeds) {
    auto host = makeHost();
    EXPECT_THAT(host->notices(), IsEmpty());
    for (const Answer& a : packagedAnswers()) EXPECT_EQ(host->call(a.method, {}), a.result) << a.method;
    // Only a lower bound is asked for here; the malformed-settings tests below expect the exact
    // packaged volume, 7.
    EXPECT_GE(std::get<std::int32_t>(host->call("ReadDeviceVolume", {})), 3);
    EXPECT_EQ(host->call("IsNoAdsMode", {}), HostResult(false));
}

TEST_F(Desktop, ThePlayersSettingsGoOverThePackagedOnes) {
    // The override works key by key. Coins become 5000 and the hint prices "1,2,3,4", while
    // getStartingHints, which is not named here, keeps its packaged 3.
    writeSettings(R"({"remote": {"getStartingCoins": 5000, "GetHintPrice": "1,2,3,4"}, "device": {"volume": 1}})");
    auto host = makeHost();
    EXPECT_THAT(host->notices(), IsEmpty());
    EXPECT_EQ(host->call("getStartingCoins", {}), HostResult(std::int32_t{5000}));
    EXPECT_EQ(host->call("GetHintPrice", {}), HostResult(std::string("1,2,3,4")));
    EXPECT_EQ(host->call("getStartingHints", {}), HostResult(std::int32_t{3}));
    EXPECT_EQ(host->call("ReadDeviceVolume", {}), HostResult(std::int32_t{1}));
}

// One faulty settings file and what must remain of it. The text is a std::string, and the fault is
// in the player's file only, so packaged values are there to fall back on.
struct BadSettings {
    const char* what;
    std::string text;
    const char* notice;      ///< Part of the notice that names the place.
    bool otherOverrideKept;  ///< Whether "getStartingHints": 9, written beside the fault, still counts.
};

class MalformedSettings : public Desktop, public ::testing::WithParamInterface<BadSettings> {};

// There are two grades of fault. A file that cannot be parsed, or whose top level is not an
// object, is dropped whole, so hints fall back to 3. A single bad entry or section is skipped by
// itself, and the 9 beside it still counts. No row gives a usable coins value, so coins are 100
// throughout.
TEST_P(MalformedSettings, NameThePlaceAndFallBackToThePackagedValues) {
    const BadSettings& c = GetParam();
    writeSettings(c.text);
    auto host = makeHost();
    // Exactly one notice per file: a fault must not be reported again for the entries lost with
    // it.
    ASSERT_EQ(host->notices().size(), 1U);
    EXPECT_THAT(host->notices()[0], HasSubstr("settings.json"));
    EXPECT_THAT(host->notices()[0], HasSubstr(c.notice));
    EXPECT_EQ(host->call("getStartingCoins", {}), HostResult(std::int32_t{100}));
    EXPECT_EQ(host->call("ReadDeviceVolume", {}), HostResult(std::int32_t{7})) << "the packaged volume";
    EXPECT_EQ(host->call("getStartingHints", {}), HostResult(std::int32_t{c.otherOverrideKept ? 9 : 3}));
    EXPECT_THAT(logged(), ::testing::Contains(HasSubstr(c.notice)));
}

// The rows marked false lose the whole file, those marked true lose one entry. The first text has
// a line break before its fault, which proves that lines are counted. 99999999999 is beyond the
// int32_t limit of 2147483647. The lambda turns "what" into the test's name, so it must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedSettings,
    ::testing::Values(BadSettings{"trailingComma",
                                  "{\"remote\": {\"getStartingHints\": 9,\n \"getStartingCoins\": 5,}}",
                                  "line 2, column", false},
                      BadSettings{"empty", "", "line 1, column 1", false},
                      BadSettings{"notAnObject", "[1, 2]", "not an object", false},
                      BadSettings{"badBytes", "{\"remote\": {\"GetHintPrice\": \"\xff\xfe\"}}", "line 1", false},
                      BadSettings{"misspelt", R"({"remote": {"getStartingHints": 9, "getStartingCoin": 5}})",
                                  "remote.getStartingCoin is no setting (did you mean \"getStartingCoins\"?)", true},
                      BadSettings{"wrongType", R"({"remote": {"getStartingHints": 9, "getStartingCoins": "many"}})",
                                  "remote.getStartingCoins must be a whole number, not a text", true},
                      BadSettings{"tooLarge", R"({"remote": {"getStartingHints": 9, "getStartingCoins": 99999999999}})",
                                  "must be a whole number, not a whole number this large", true},
                      BadSettings{"decimal", R"({"remote": {"getStartingHints": 9, "getStartingCoins": 2.5}})",
                                  "not a decimal number", true},
                      BadSettings{"unknownSection", R"({"remote": {"getStartingHints": 9}, "billing": {}})",
                                  "no section \"billing\"", true},
                      BadSettings{"sectionNotObject", R"({"remote": {"getStartingHints": 9}, "device": 4})",
                                  "section \"device\" must be an object", true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Desktop, DamagedPackagedSettingsLeaveAHostThatAnswersNoRemoteValue) {
    // Builds an assets folder inside the data folder whose packaged settings stop in the middle of
    // the JSON, so the real assets are not touched.
    std::filesystem::create_directories(data() / "assets" / "host");
    std::ofstream(data() / "assets" / "host" / "settings.json", std::ios::binary) << "{\"remote\": ";
    writeSettings(R"({"remote": {"getStartingCoins": 5}})");
    DesktopHost host(engine(), data() / "assets", data(), "CommunicationController");
    ASSERT_FALSE(host.notices().empty());
    EXPECT_THAT(host.notices()[0], HasSubstr("packaged settings are damaged"));
    // The player's own file sets coins to 5 and is well formed, but without the packaged settings
    // even that value is not used, and the call is refused. Device values and the host's store
    // still answer, with 0.
    EXPECT_THROW(host.call("getStartingCoins", {}), HostCallFailed);
    EXPECT_EQ(host.call("ReadDeviceVolume", {}), HostResult(std::int32_t{0}));
    EXPECT_EQ(host.call("LoadInt", {std::string("giftCoins")}), HostResult(std::int32_t{0}));
}

// Four kinds of refusal: an unknown method, one argument too many, a text where a whole number
// belongs, and a missing argument.
TEST_F(Desktop, RefusesMethodsItLacksAndArgumentsThatDoNotFit) {
    auto host = makeHost();
    EXPECT_THROW(host->call("ChargeTheCard", {}), HostCallFailed);
    EXPECT_THROW(host->call("getStartingCoins", {std::string("x")}), HostCallFailed);
    EXPECT_THROW(host->call("SqueduleNotif", {std::string("1007"), std::string("aaa"), std::int32_t{0}}),
                 HostCallFailed);
    EXPECT_THROW(host->call("LoadInt", {}), HostCallFailed);
    // This also shows that making a host does not create the log; the file appears with the first
    // line written.
    EXPECT_FALSE(std::filesystem::exists(host->log().file())) << "nothing refused is logged";
}

TEST_F(Desktop, LogsAnalyticsAndNotificationsOneLineEach) {
    auto host = makeHost();
    host->call("LogEventUsingFirebase", {std::string("next_day_login")});
    // The text holds a line break, a tab and a backslash, the characters that would break a log of
    // one record per line with tabs between fields. Each must come out as a two-character escape.
    host->call("SqueduleNotif", {std::int32_t{1007}, std::string("two\nlines\tand \\ more"), std::int32_t{0}});
    host->call("SqueduleRetentionNotif",
               {std::int32_t{1011}, std::int32_t{1}, std::int32_t{2}, std::int32_t{3}, std::int32_t{4}});
    host->call("getStartingCoins", {});
    const auto logLines = lines(read(host->log().file()));
    // Four calls give three lines, because reading a setting such as getStartingCoins is not
    // logged.
    ASSERT_EQ(logLines.size(), 3U) << read(host->log().file());
    EXPECT_THAT(logLines[0], ::testing::EndsWith("\tanalytics\tLogEventUsingFirebase\tnext_day_login"));
    EXPECT_THAT(logLines[1],
                ::testing::EndsWith("\tnotification\tSqueduleNotif\t1007\ttwo\\nlines\\tand \\\\ more\t0"));
    EXPECT_THAT(logLines[2], ::testing::EndsWith("\tSqueduleRetentionNotif\t1011\t1\t2\t3\t4"));
}

TEST_F(Desktop, TheLogStaysWithinItsBound) {
    writeSettings(R"({"log": {"kilobytes": 1}})");
    auto host = makeHost();
    // Every seventh event, 29 of the 200, carries 100000 characters, about a hundred times the
    // bound of 1024 bytes, while the others carry 20. So both a single huge line and many small
    // ones press against the limit.
    for (int i = 0; i < 200; ++i) {
        host->call("LogEventUsingFirebase",
                   {"event_" + std::to_string(i) + std::string(i % 7 == 0 ? 100000 : 20, 'x')});
    }
    const auto size = std::filesystem::file_size(host->log().file());
    // file_size throws for a missing file, so this line also proves that the log was rolled over
    // to an older file. Each of the two has its own bound of 1024 bytes.
    const auto older = std::filesystem::file_size(host->log().olderFile());
    EXPECT_LE(size, 1024U);
    EXPECT_LE(older, 1024U);
    // 199 is not a multiple of 7, so the last event is a short one and must stand complete at the
    // end of the current file.
    EXPECT_THAT(lines(read(host->log().file())).back(), HasSubstr("event_199x"));
    for (const auto& line : lines(read(host->log().file()))) {
        // The extra 100 bytes leave room for the fields written before the argument.
        EXPECT_LE(line.size(), DesktopHost::kLoggedArgumentBytes + 100) << "a long text is cut";
    }
}

TEST_F(Desktop, TheHostsStoreSurvivesARestartAndSetsAsideADamagedOne) {
    {
        // The inner scope destroys this host before the next one is made, so the second host can
        // know the values only from the file.
        auto host = makeHost();
        host->call("SaveInt", {std::string("giftCoins"), std::int32_t{7}});
        host->call("SaveInt", {std::string("IsNoAdsMode"), std::int32_t{1}});
        EXPECT_EQ(host->call("LoadInt", {std::string("churnNotif")}), HostResult(std::int32_t{0}));
    }
    auto again = makeHost();
    EXPECT_EQ(again->call("LoadInt", {std::string("giftCoins")}), HostResult(std::int32_t{7}));
    // The flag was saved as the number 1 through SaveInt and is read back as a bool by its own
    // method.
    EXPECT_EQ(again->call("IsNoAdsMode", {}), HostResult(true));

    // The closing brace is missing, so the store cannot be parsed. The file must be kept under a
    // new name, not overwritten, and the host starts with an empty store: the flag saved earlier
    // reads as false again.
    std::ofstream(data() / "host-store.json", std::ios::binary) << R"({"giftCoins": 3, "IsNoAdsMode": "yes")";
    auto damaged = makeHost();
    ASSERT_EQ(damaged->notices().size(), 1U);
    EXPECT_THAT(damaged->notices()[0], HasSubstr("host-store.json"));
    EXPECT_TRUE(std::filesystem::exists(data() / "host-store.json.damaged"));
    EXPECT_EQ(damaged->call("IsNoAdsMode", {}), HostResult(false));
}

TEST_F(Desktop, AnswersArriveOnceInALaterTick) {
    auto host = makeHost();
    std::vector<std::string> delivered;
    host->answerTo([&delivered](const std::string& object, const std::string& operation, const std::string& text) {
        delivered.push_back(object + " " + operation + " " + text);
    });
    // The answer is queued, not delivered from inside send, so the game is never called back in
    // the middle of its own call. The further ticks below show that the queue is emptied once
    // delivered.
    host->send("VideoAdsChecked", "false");
    EXPECT_THAT(delivered, IsEmpty());
    ticks(1);
    EXPECT_THAT(delivered, ::testing::ElementsAre("CommunicationController VideoAdsChecked false"));
    ticks(3);
    EXPECT_EQ(delivered.size(), 1U);
}

TEST_F(Desktop, AToastShowsForTwoSeconds) {
    auto host = makeHost();
    host->call("ToastMsgHint", {std::string("No more hints")});
    EXPECT_EQ(host->toast(), "No more hints");
    // 119 ticks are just under two seconds and the toast still stands; two more make 121, just
    // over, and it is gone.
    ticks(119);
    EXPECT_EQ(host->toast(), "No more hints");
    ticks(2);
    EXPECT_EQ(host->toast(), "");
}

TEST_F(Desktop, TheBridgeReadsThePackagedValues) {
    // Preferences in memory keep this test off any stored player data and start it without earlier
    // values.
    engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
    std::shared_ptr<DesktopHost> host = makeHost();
    host->answerTo(deliverHostAnswer);
    // The host is registered before the bridge is created, so the bridge finds it from its first
    // moment on.
    Services::setHost(host);
    auto& bridge = engine().create("CommunicationController").add<CommunicationController>();
    EXPECT_EQ(bridge.GetStartingCoins(), 100);
    // The index counts from 0 in the comma-separated lists. "200,900,1700,4000" at 1 gives "900",
    // and index 4 of the skip prices is the fifth and last, "10000".
    EXPECT_EQ(bridge.GetHintPrice(1), "900");
    EXPECT_EQ(bridge.GetSkipPrice(4), "10000");
    EXPECT_EQ(bridge.GetSpecialOfferPrice(1), "8500");
    EXPECT_EQ(CommunicationController::reward.get(), "B");
    EXPECT_EQ(bridge.InterstitialNaNivo, 2);
    EXPECT_EQ(bridge.afterLevel, 30);
    EXPECT_TRUE(CommunicationController::showSpinnerTimerText.get());
    EXPECT_GE(bridge.CheckDeviceVolume(), 3);
    EXPECT_THAT(host->notices(), IsEmpty());
}

// ---- adverts

/// A desktop host whose answers are written down as "operation text".
class DesktopAdverts : public Desktop {
protected:
    std::unique_ptr<DesktopHost> makeAdvertHost() {
        auto host = makeHost();
        // The callback writes into the fixture, which outlives the host returned to the test.
        host->answerTo([this](const std::string&, const std::string& operation, const std::string& text) {
            delivered_.push_back(operation + " " + text);
        });
        // The first call also brings the readiness answer that the game reads before it asks.
        host->call("TrelixHasStarted", {});
        ticks(1);
        delivered_.clear();
        return host;
    }
    // Hands over the answers and empties the list, so each check sees only what has come since the
    // check before it.
    std::vector<std::string> taken() { return std::exchange(delivered_, {}); }
    static constexpr int kTicksPerSecond = 60;

private:
    std::vector<std::string> delivered_;
};

TEST_F(DesktopAdverts, TheGameHearsOnceAtStartWhetherVideosAreReady) {
    // Uses makeHost directly, because makeAdvertHost makes the first call itself and throws away
    // the very answer under test. Here two calls follow, and only the first may bring it.
    auto host = makeHost();
    std::vector<std::string> delivered;
    host->answerTo([&delivered](const std::string&, const std::string& operation, const std::string& text) {
        delivered.push_back(operation + " " + text);
    });
    host->call("IsNoAdsMode", {});
    host->call("getStartingCoins", {});
    ticks(3);
    EXPECT_THAT(delivered, ::testing::ElementsAre("VideoAdsChecked true"));
}

TEST_F(DesktopAdverts, AVideoCheckIsAnsweredInTheNextTick) {
    writeSettings(R"({"adverts": {"videos": false}})");
    auto host = makeAdvertHost();
    host->call("CheckVideoAds", {});
    EXPECT_THAT(taken(), IsEmpty());
    ticks(1);  // 1/60 s, well within 0.1 s
    EXPECT_THAT(taken(), ::testing::ElementsAre("VideoAdsChecked false"));
}

TEST_F(DesktopAdverts, InterstitialsGetNoFillByDefault) {
    auto host = makeAdvertHost();
    // Each request gets its own answer, all three in the same tick. The host must not merge them,
    // as the game may wait on each.
    for (const char* placement : {"START", "NEXT_LEVEL", "SPINNER"})
        host->call("ShowInterstitial", {std::string(placement)});
    EXPECT_EQ(host->placeholder().kind, AdvertPlaceholder::Kind::None);
    ticks(1);
    // The trailing space is the recorder's separator before an empty answer text.
    EXPECT_THAT(taken(), ::testing::ElementsAre("InterstitialNoFill ", "InterstitialNoFill ", "InterstitialNoFill "));
    EXPECT_THROW(host->call("ShowInterstitial", {}), HostCallFailed);
    EXPECT_THROW(host->call("PlayVideoAds", {std::int32_t{1}}), HostCallFailed);
}

TEST_F(DesktopAdverts, APlaceholderInterstitialOpensAndClosesAtItsTimeOrEarly) {
    writeSettings(R"({"adverts": {"placeholders": true, "interstitialSeconds": 2}})");
    auto host = makeAdvertHost();
    host->call("ShowInterstitial", {std::string("NEXT_LEVEL")});
    const AdvertPlaceholder shown = host->placeholder();
    EXPECT_EQ(shown.kind, AdvertPlaceholder::Kind::Interstitial);
    EXPECT_EQ(shown.placement, "NEXT_LEVEL");
    EXPECT_THAT(shown.label, HasSubstr("no real advert"));
    // No tick has run yet, so the whole time is left. The placeholder is there at once, while the
    // "InterstitialOpened true" answer waits for the tick.
    EXPECT_DOUBLE_EQ(shown.secondsLeft, 2.0);
    host->call("ShowInterstitial", {std::string("SPINNER")});
    ticks(1);
    EXPECT_THAT(taken(), ::testing::ElementsAre("InterstitialOpened true", "InterstitialNoFill "))
        << "a second request while one shows has no fill";
    // With the tick above this makes 119, one short of the two seconds, so nothing may have
    // closed. The next two pass the 120th tick, and the close arrives.
    ticks(2 * kTicksPerSecond - 2);
    EXPECT_THAT(taken(), IsEmpty());
    ticks(2);
    EXPECT_THAT(taken(), ::testing::ElementsAre("InterstitialOpened false"));
    EXPECT_EQ(host->placeholder().kind, AdvertPlaceholder::Kind::None);

    host->call("ShowInterstitial", {std::string("START")});
    ticks(10);
    // Closed twice, after 10 ticks. The three seconds that follow run past the original two-second
    // end, so a timer left running would show up as a second "InterstitialOpened false".
    host->closePlaceholder();
    host->closePlaceholder();
    ticks(3 * kTicksPerSecond);
    EXPECT_THAT(taken(), ::testing::ElementsAre("InterstitialOpened true", "InterstitialOpened false"));
}

TEST_F(DesktopAdverts, AVideoPlaysForItsSecondsOrClosesEarlyUnwatched) {
    writeSettings(R"({"adverts": {"videoSeconds": 3}})");
    auto host = makeAdvertHost();
    host->call("PlayVideoAds", {std::string("coin_video")});
    EXPECT_EQ(host->placeholder().kind, AdvertPlaceholder::Kind::Video);
    EXPECT_EQ(host->placeholder().placement, "coin_video");
    EXPECT_THAT(host->placeholder().label, HasSubstr("no real advert"));
    host->call("PlayVideoAds", {std::string("spin_video")});  // one at a time: the first one answers
    // 179 of the 180 ticks that three seconds last: the video has started and not ended. The two
    // ticks below take it past the end.
    ticks(3 * kTicksPerSecond - 1);
    EXPECT_THAT(taken(), ::testing::ElementsAre("VideoPlayBackStared "));
    ticks(2);
    // Watched to the end, a video gives two answers in this order: finished, then closed with
    // true.
    EXPECT_THAT(taken(), ::testing::ElementsAre("VideoAdFinished true", "VideoPlayBackClosed true"));
    host->closePlaceholder();
    ticks(kTicksPerSecond);
    EXPECT_THAT(taken(), IsEmpty()) << "closing nothing answers nothing";

    host->call("PlayVideoAds", {std::string("hint_video")});
    ticks(kTicksPerSecond);
    // Closed after one second of three. There is no finished answer and the close says false, and
    // the four seconds after it prove that the original end does not answer as well.
    host->closePlaceholder();
    ticks(4 * kTicksPerSecond);
    EXPECT_THAT(taken(), ::testing::ElementsAre("VideoPlayBackStared ", "VideoPlayBackClosed false"));
}

TEST_F(DesktopAdverts, WithVideosOffAPlayRequestClosesUnwatched) {
    writeSettings(R"({"adverts": {"videos": false}})");
    auto host = makeAdvertHost();
    host->call("PlayVideoAds", {std::string("hint_video")});
    ticks(1);
    // The request still gets its closing answer, but no start and no finish, so a caller waiting
    // for the close is not left hanging.
    EXPECT_THAT(taken(), ::testing::ElementsAre("VideoPlayBackClosed false"));
    EXPECT_EQ(host->placeholder().kind, AdvertPlaceholder::Kind::None);
}

TEST_F(DesktopAdverts, TheNativeAdvertClosesOnceAndOnlyWhenTheHostAskedForIt) {
    writeSettings(R"({"adverts": {"placeholders": true}})");
    auto host = makeAdvertHost();
    // No native advert has been shown yet, so this close must leave no trace in the answers
    // checked below.
    host->call("NativeInterstitialClosed", {});
    // While a native advert is loaded, a request is handed to the game as ShowNativeAdInTrelix,
    // even though placeholders are switched on.
    host->call("NativeFullScreenLoaded", {true});
    host->call("ShowInterstitial", {std::string("START")});
    EXPECT_EQ(host->placeholder().kind, AdvertPlaceholder::Kind::None) << "the game draws its own native advert";
    // The click and the close belong to the same advert and together may give only one
    // CloseNativeAdInTrelix.
    host->call("NativeInterstitialClicked", {});
    host->call("NativeInterstitialClosed", {});
    ticks(1);
    EXPECT_THAT(taken(), ::testing::ElementsAre("ShowNativeAdInTrelix START", "CloseNativeAdInTrelix ",
                                                "InterstitialOpened false"));
    // No new load is reported before this request, so the loaded state lasts beyond the first
    // advert until it is withdrawn below.
    host->call("ShowInterstitial", {std::string("NEXT_LEVEL")});
    host->call("NativeInterstitialClosed", {});
    // With the native advert withdrawn, the next request falls back to a placeholder, which
    // explains the "InterstitialOpened true" at the end.
    host->call("NativeFullScreenLoaded", {false});
    host->call("ShowInterstitial", {std::string("SPINNER")});
    ticks(1);
    EXPECT_THAT(taken(), ::testing::ElementsAre("ShowNativeAdInTrelix NEXT_LEVEL", "CloseNativeAdInTrelix ",
                                                "InterstitialOpened true"));
    EXPECT_EQ(host->placeholder().kind, AdvertPlaceholder::Kind::Interstitial);
}

/// The whole road: the bridge and its front, the desktop host, and a level change that must end once.
class DesktopLevelChange : public Desktop, public ::testing::WithParamInterface<const char*> {};

TEST_P(DesktopLevelChange, EndsOnceWithThePackagedAndThePlaceholderSettings) {
    writeSettings(GetParam());
    engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
    std::shared_ptr<DesktopHost> host = makeHost();
    host->answerTo(deliverHostAnswer);
    Services::setHost(host);
    auto& bridge = engine().create("CommunicationController").add<CommunicationController>();
    auto& front = engine().create("InterstitialController").add<InterstitialController>();
    int changes = 0;
    front.onNextLevelInterstitial.add([&changes] { ++changes; });
    PlayerPrefs::SetInt("progress", 12);
    PlayerPrefs::SetInt("rate_showed", 1);
    // This counter is static and keeps its value from one test to the next in the same process, so
    // it is set here and not assumed.
    CommunicationController::timesCalled = 3;
    ticks(1);
    bridge.ShowInterstitial("NEXT_LEVEL");
    ticks(2);
    // The parameter is the settings text itself, and "{}" overrides nothing, which leaves the
    // packaged behaviour of no fill.
    const bool placeholders = std::string(GetParam()) != "{}";
    EXPECT_EQ(host->placeholder().kind,
              placeholders ? AdvertPlaceholder::Kind::Interstitial : AdvertPlaceholder::Kind::None);
    EXPECT_EQ(changes, placeholders ? 0 : 1) << "no fill ends it at once; a placeholder when it closes";
    // Ten seconds, long enough for the placeholder to close by itself. In the packaged case the
    // change has already happened, and the count must stay at 1.
    ticks(10 * 60);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(host->placeholder().kind, AdvertPlaceholder::Kind::None);
}

// The names depend on the position in the list, so a value put in front or added at the end needs
// a change in the lambda as well.
INSTANTIATE_TEST_SUITE_P(Settings, DesktopLevelChange,
                         ::testing::Values("{}", R"({"adverts": {"placeholders": true}})"),
                         [](const auto& info) { return info.index == 0 ? "packaged" : "placeholders"; });

// ---- purchases, prices and store pages

/// The bridge against the desktop host, as the desktop program puts them together.
class DesktopShop : public Desktop {
protected:
    // The order matters: the host needs its answer route before it is registered, and must be
    // registered before the bridge is created. The closing tick lets the answers of the start
    // arrive before a test body begins.
    void SetUp() override {
        Desktop::SetUp();
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        host_ = makeHost();
        host_->answerTo(deliverHostAnswer);
        Services::setHost(host_);
        bridge_ = &engine().create("CommunicationController").add<CommunicationController>();
        ticks(1);
    }
    DesktopHost& host() { return *host_; }
    CommunicationController& bridge() { return *bridge_; }

private:
    // Shared with Services, so the host lives on in the fixture after TearDown has unregistered it
    // there.
    std::shared_ptr<DesktopHost> host_;
    // Owned by the engine through its scene object, and valid only until the engine is torn down.
    CommunicationController* bridge_ = nullptr;
};

// A purchase goes through three steps: the bridge's request opens a prompt, answerPurchase closes
// it, and the coins arrive with the next tick. A refusal ends at the second step and leaves only a
// log line.
TEST_F(DesktopShop, APurchaseWaitsOnAPromptThatChargesNothing) {
    bridge().Buy_Consumable_InApp("paket1");
    ASSERT_TRUE(host().purchasePrompt().has_value());
    EXPECT_EQ(host().purchasePrompt()->product, "paket1");
    EXPECT_THAT(std::string(PurchasePrompt::kHeading), HasSubstr("no money is charged"));
    bridge().Buy_Consumable_InApp("paket2");
    EXPECT_EQ(host().purchasePrompt()->product, "paket1") << "one prompt at a time";
    host().answerPurchase(true);
    EXPECT_FALSE(host().purchasePrompt().has_value());
    ticks(1);
    // The preferences began empty, so the 3000 coins come from this one purchase.
    EXPECT_EQ(StoredValues::getLong("coins"), 3000);
    EXPECT_EQ(PlayerPrefs::GetInt("package_bought"), 1);
    host().answerPurchase(true);
    ticks(1);
    EXPECT_EQ(StoredValues::getLong("coins"), 3000) << "an answered prompt pays once";

    bridge().Buy_Consumable_InApp("paket3");
    // Refused, so the balance stays at 3000 even after two ticks, and the log keeps the cancelled
    // product by name.
    host().answerPurchase(false);
    ticks(2);
    EXPECT_EQ(StoredValues::getLong("coins"), 3000);
    EXPECT_THAT(read(data() / "host.log"), HasSubstr("cancelled\tpaket3"));
}

TEST_F(DesktopShop, BuyingNoAdvertsSwitchesTheHostsAdvertsOff) {
    EXPECT_FALSE(CommunicationController::noAdsMode.get());
    bridge().Buy_Consumable_InApp("noAds");
    host().answerPurchase(true);
    ticks(1);
    EXPECT_TRUE(CommunicationController::noAdsMode.get());
    // The host must know about the purchase as well as the bridge, because it answers this method
    // from its own store.
    EXPECT_EQ(host().call("IsNoAdsMode", {}), HostResult(true));
}

TEST_F(Desktop, AskingForThePricesSendsEveryPriceAnswerOnce) {
    auto host = makeHost();
    std::map<std::string, std::string> prices;
    host->answerTo([&prices](const std::string&, const std::string& operation, const std::string& text) {
        // The host's first call also brings the readiness answer for videos. It is no price, so it
        // is left out of the count of 13.
        if (operation != "VideoAdsChecked") prices.emplace(operation, text);
    });
    host->call("SetPricesAgain", {});
    ticks(1);
    ASSERT_EQ(prices.size(), 13U);
    for (const auto& [answer, text] : prices) EXPECT_FALSE(text.empty()) << answer;
    EXPECT_EQ(prices.at("Paket1Cena"), "4.99");
    EXPECT_EQ(prices.at("Paket1_old_Cena"), "1.99");
    // A special offer arrives as one text with three fields joined by underscores, unlike the
    // plain prices above.
    EXPECT_EQ(prices.at("PaketSpecialCena_2"), "1.99_4.99_3000");
}

TEST_F(DesktopShop, PricesComeFromTheSettings) {
    auto& pack = engine().create("pack").add<Label>();
    auto& offerCoins = engine().create("offerCoins").add<Label>();
    // The labels are attached before the prices are asked for, since the arriving answers write
    // into them. The results, "19.99" and "8500", show that prices and coin amounts both come
    // through.
    bridge().paket3cenaText = {Ref<Label>(&pack)};
    bridge().paketSpecial_3_BrojCoinaText = {Ref<Label>(&offerCoins)};
    bridge().SetPricesAgain();
    ticks(1);
    EXPECT_EQ(pack.text, "19.99");
    EXPECT_EQ(offerCoins.text, "8500");
}

TEST_F(DesktopShop, ARatingPageTakesThePlayerAwayAndBack) {
    // Leaving and returning take a tick each: after the first the pause has stored time_in_game,
    // and after the second start_ is false again.
    bridge().RateApp();
    EXPECT_TRUE(bridge().start_);
    ticks(1);
    EXPECT_TRUE(PlayerPrefs::HasKey("time_in_game")) << "paused";
    ticks(1);
    EXPECT_FALSE(bridge().start_);
    EXPECT_THAT(read(data() / "host.log"), HasSubstr("store\tRateApp\tGPpage"));
}

TEST_F(DesktopShop, TheFunnelsVersionAndTheTestCommandAreSettings) {
    // The second argument is the fallback, so 58 can only have come from the settings.
    EXPECT_EQ(host().settings().number("device.versionCode", 0), 58);
    EXPECT_EQ(host().call("GetGiftTestCommand", {}), HostResult(std::string("pusti_muziku_na_kraj_nivoa_brzo")));
    // These methods must accept one text argument without throwing; what they do with it is not
    // checked here.
    for (const char* method : {"LogEventOnlyAppsflyer", "LogErrorToFirebase", "GetLevelScores", "OtherGames",
                               "VisitGamePage", "SetFromDeepLinkTrue"}) {
        EXPECT_NO_THROW(host().call(method, {std::string("x")})) << method;
    }
    EXPECT_NO_THROW(host().call("LogPurchasedToFirebase", {std::string("paket1"), std::vector<std::string>{"1"}}));
    // The argument types are part of the check: a whole number, four bools and a float, in this
    // order.
    EXPECT_NO_THROW(host().call("LogEventUsingFlurryEndLevel", {std::int32_t{3}, true, false, false, true, 12.5F}));
    EXPECT_THROW(host().call("BuyCoins", {}), HostCallFailed);
}

}  // namespace
}  // namespace lk::testing
