/*
 * Tests when the bridge lets an interstitial through and what follows each answer of the host. The
 * fixture seeds stored preferences and shared values such as CC::timesCalled, and moves a manual
 * clock for the pacing intervals and engine ticks for the short delays. A request goes through the
 * bridge to a recording host, whose scripted callbacks come back in a later tick. The recorded
 * calls and a count of the front's level-change events show the outcome. Later tests cover
 * preloading, the front's own guard, rewarded videos and callbacks with arbitrary text.
 */
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "host/communication_controller.hpp"
#include "host/interstitial_controller.hpp"
#include "host/video_controller.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using CC = CommunicationController;
using Seconds = std::chrono::duration<double>;

constexpr double kStartUtc = 1'800'000'000.0;

// Collects the first argument of each recorded call to one method, in call order. Each such call
// must have a string there: at(0) throws when there is no argument, and std::get throws on another
// type.
std::vector<std::string> firstTexts(const RecordingHost& host, std::string_view method) {
    std::vector<std::string> texts;
    for (const auto& c : host.callsTo(method)) texts.push_back(std::get<std::string>(c.arguments.at(0)));
    return texts;
}

/// A bridge, its interstitial front with one listener that counts the level changes let through, and a host that
/// allows interstitials on this entry.
class Pacing : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        clock_ = std::make_shared<ManualClock>(std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(Seconds(kStartUtc))));
        EngineSetup setup;
        setup.clock = clock_;
        makeEngine(std::move(setup));
        freshStore();
        host().willReturn("ReturnFirstEntryShowInt", true);
        bridge_ = &engine().create(std::string(CC::kObjectName)).add<CC>();
        front_ = &engine().create("InterstitialController").add<InterstitialController>();
        front_->onNextLevelInterstitial.add([this] { ++levelChanges_; });
        prompt_ = &engine().create("RateYesNo");
        prompt_->setActive(false);
        bridge_->rateYesNo = Ref<Object>(prompt_);
        // One tick lets the new components start; forget() then drops the host calls made
        // meanwhile, so the tests count only those that follow.
        ticks(1);
        host().forget();
    }
    CC& bridge() { return *bridge_; }
    InterstitialController& front() { return *front_; }
    Object& prompt() { return *prompt_; }
    int levelChanges() const { return levelChanges_; }
    void advance(double seconds) { clock_->advance(Seconds(seconds)); }
    /// A host that answers each "ShowInterstitial" with these callbacks, in order, in the next tick.
    void hostAnswers(std::vector<std::pair<std::string, std::string>> answers) {
        // The answers are captured by value because the host keeps this lambda and runs it after
        // hostAnswers() has returned.
        host().whenCalled("ShowInterstitial", [this, answers](const RecordingHost::Call&) {
            for (const auto& [operation, text] : answers) host().send(operation, text);
        });
    }
    /// A "NEXT_LEVEL" request for a player far enough on that the host is asked at once.
    void atShowingState() {
        // The next request counts from 5 to 6, past the two occasions needed. The rate prompt is
        // marked as used, so it cannot take the advert's place.
        PlayerPrefs::SetInt("progress", 10);
        PlayerPrefs::SetInt("rate_showed", 1);
        CC::timesCalled = 5;
    }

private:
    std::shared_ptr<ManualClock> clock_;
    CC* bridge_ = nullptr;
    InterstitialController* front_ = nullptr;
    Object* prompt_ = nullptr;
    int levelChanges_ = 0;
};

// ---- the pacing decision

struct PacingCase {
    const char* what;
    const char* placement;
    int progress;
    int rateShowed;
    int packageBought;
    bool firstEntry;
    bool hintVideo;
    int timesCalledBefore;
    std::optional<double> sinceLast;  ///< Seconds since the last interstitial shown; none when none was.
    bool asksHost;                    ///< Expected.
    bool ratePrompt;
    int timesCalledAfter;
};

class Decisions : public Pacing, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(Decisions, AskTheHostOnlyWhenThePlacementIsDue) {
    const PacingCase& c = GetParam();
    PlayerPrefs::SetInt("progress", c.progress);
    PlayerPrefs::SetInt("rate_showed", c.rateShowed);
    PlayerPrefs::SetInt("package_bought", c.packageBought);
    host().willReturn("ReturnFirstEntryShowInt", c.firstEntry);
    VideoController::hintVideoWatched = c.hintVideo;
    CC::timesCalled = c.timesCalledBefore;
    // Stamping the present time and then moving the clock gives the last advert an exact age.
    // Without sinceLast the stamp keeps its starting value, time_point::min(), which stands for no
    // advert yet.
    if (c.sinceLast) {
        CC::lastInterstitialTime = engine().clock().utcNow();
        advance(*c.sinceLast);
    }
    bridge().ShowInterstitial(c.placement);
    EXPECT_EQ(firstTexts(host(), "ShowInterstitial"),
              c.asksHost ? std::vector<std::string>{c.placement} : std::vector<std::string>{});
    EXPECT_EQ(prompt().activeSelf(), c.ratePrompt);
    EXPECT_EQ(PlayerPrefs::GetInt("rate_showed"), c.ratePrompt ? 1 : c.rateShowed);
    EXPECT_EQ(CC::timesCalled.get(), c.timesCalledAfter);
    EXPECT_EQ(bridge().lastInterstitialLocation, c.placement);
    // A request uses the flag up: the hint-video row loses one interstitial to it, and the next
    // request is no longer held back by it.
    EXPECT_FALSE(VideoController::hintVideoWatched.get());
    const bool nextLevel = std::string(c.placement) == "NEXT_LEVEL";
    // A request that the host does not take is answered at once: the level change goes on, or the game scene is
    // told it is ready one second later.
    EXPECT_EQ(levelChanges(), (nextLevel && !c.asksHost) ? 1 : 0);
    ticks(70);
    EXPECT_EQ(host().count("GameSceneReady"), (!nextLevel && !c.asksHost) ? 1 : 0);
}

constexpr std::nullopt_t kNever = std::nullopt;

// The limits are compared after counting: a count of 1 becomes 2 and is due, while 0 becomes 1 and
// is not. The interval includes its end, so 79.5 s is too soon and 80.0 s is enough; a request
// that comes too soon has still been counted. SPINNER needs neither the host's first-entry
// permission nor the counter. A buyer gets no advert but can still get the rate prompt.
INSTANTIATE_TEST_SUITE_P(
    Placements, Decisions,
    ::testing::Values(
        PacingCase{"earlyLevelsNeitherShowNorCount", "NEXT_LEVEL", 3, 1, 0, true, false, 7, kNever, false, false, 7},
        PacingCase{"levelFourCountsFirst", "NEXT_LEVEL", 4, 1, 0, true, false, 0, kNever, false, false, 1},
        PacingCase{"secondOccasionNeverShown", "NEXT_LEVEL", 4, 1, 0, true, false, 1, kNever, true, false, 2},
        PacingCase{"secondOccasionTooSoon", "NEXT_LEVEL", 4, 1, 0, true, false, 1, 79.5, false, false, 2},
        PacingCase{"secondOccasionAfter80s", "NEXT_LEVEL", 4, 1, 0, true, false, 1, 80.0, true, false, 2},
        PacingCase{"ratePromptOnceInstead", "NEXT_LEVEL", 5, 0, 0, true, false, 9, kNever, false, true, 9},
        PacingCase{"hintVideoSkipsOneButCounts", "NEXT_LEVEL", 8, 1, 0, true, true, 4, kNever, false, false, 5},
        PacingCase{"firstEntryOffKeepsLevels", "NEXT_LEVEL", 8, 0, 0, false, false, 4, kNever, false, false, 4},
        PacingCase{"firstEntryOffKeepsStart", "START", 8, 1, 0, false, false, 0, kNever, false, false, 0},
        PacingCase{"startAlwaysAsks", "START", 0, 0, 0, true, false, 0, 1.0, true, false, 1},
        PacingCase{"otherPlacementPaced", "entry_continue", 0, 0, 0, true, false, 0, kNever, false, false, 1},
        PacingCase{"otherPlacementDue", "entry_continue", 0, 0, 0, true, false, 1, kNever, true, false, 2},
        PacingCase{"buyerGetsNoAdvert", "NEXT_LEVEL", 8, 1, 1, true, false, 4, kNever, false, false, 4},
        PacingCase{"buyerSeesRatePrompt", "NEXT_LEVEL", 5, 0, 1, true, false, 4, kNever, false, true, 4},
        PacingCase{"buyerAtStart", "START", 0, 0, 1, true, false, 0, kNever, false, false, 0},
        PacingCase{"spinnerFirstEverAsks", "SPINNER", 0, 0, 0, false, false, 0, kNever, true, false, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// The second pair of limits applies from afterLevel itself. At progress 29 the count goes from 2
// to 3, which is enough, but 20 s is less than 80 s. The held-back request was counted, so at
// progress 30 the count reaches exactly 4, and 20 s exceeds 10 s.
TEST_F(Pacing, TheAfterLevelPairAppliesFromItsProgress) {
    bridge().afterLevel = 30;
    bridge().InterstitialNaNivoAfterLevel = 4;
    bridge().InterstitialNaVremeAfterLevel = 10;
    PlayerPrefs::SetInt("rate_showed", 1);
    CC::lastInterstitialTime = engine().clock().utcNow();
    advance(20.0);
    CC::timesCalled = 2;
    PlayerPrefs::SetInt("progress", 29);  // before: 2 occasions, 80 s
    bridge().ShowInterstitial("NEXT_LEVEL");
    EXPECT_EQ(host().count("ShowInterstitial"), 0) << "20 s is too soon for the first pair";
    PlayerPrefs::SetInt("progress", 30);  // after: 4 occasions, 10 s
    bridge().ShowInterstitial("NEXT_LEVEL");
    EXPECT_EQ(CC::timesCalled.get(), 4);
    EXPECT_EQ(host().count("ShowInterstitial"), 1);
}

// The first request counts to 1 and ends at once. The second reaches 2 and opens an advert, which
// sets the count to 0 and stamps the clock. Two more requests count to 2 again, but after only 30
// s. The last comes after 30 + 51 = 81 s and is let through.
TEST_F(Pacing, AShownAdvertRestartsTheCountAndTheClock) {
    PlayerPrefs::SetInt("progress", 4);
    PlayerPrefs::SetInt("rate_showed", 1);
    hostAnswers({{"InterstitialOpened", "true"}, {"InterstitialOpened", "false"}});
    for (int i = 0; i < 2; ++i) {
        bridge().ShowInterstitial("NEXT_LEVEL");
        ticks(1);
    }
    EXPECT_EQ(host().count("ShowInterstitial"), 1);
    EXPECT_EQ(CC::timesCalled.get(), 0);
    EXPECT_EQ(CC::lastInterstitialTime.get(), engine().clock().utcNow());
    EXPECT_EQ(levelChanges(), 2) << "once with no advert, once when the advert closed";
    advance(30.0);
    for (int i = 0; i < 2; ++i) bridge().ShowInterstitial("NEXT_LEVEL");
    EXPECT_EQ(host().count("ShowInterstitial"), 1) << "two occasions, but only 30 s";
    advance(51.0);
    bridge().ShowInterstitial("NEXT_LEVEL");
    EXPECT_EQ(host().count("ShowInterstitial"), 2);
}

// SPINNER is measured against its own stamp: nothing goes out at 79 s, and a request does at 79 +
// 1 = 80 s. Opening its advert leaves lastInterstitialTime at time_point::min(), so the wheel does
// not delay the other placements.
TEST_F(Pacing, TheLuckyWheelKeepsItsOwnClockAndGetsNoAnswerInsideIt) {
    hostAnswers({{"InterstitialOpened", "true"}});
    bridge().ShowInterstitial("SPINNER");
    ticks(1);
    EXPECT_EQ(CC::lastSpinnerInterstitialTime.get(), engine().clock().utcNow());
    EXPECT_EQ(CC::lastInterstitialTime.get(), std::chrono::system_clock::time_point::min());
    EXPECT_EQ(host().count("ReturnFirstEntryShowInt"), 0);
    host().forget();
    advance(79.0);
    bridge().ShowInterstitial("SPINNER");
    // 90 ticks outlast the one-second delay of the other placements, so a late GameSceneReady
    // would be seen as well.
    ticks(90);
    EXPECT_THAT(host().calls(), IsEmpty()) << "no request and no answer inside the interval";
    advance(1.0);
    bridge().ShowInterstitial("SPINNER");
    EXPECT_EQ(host().count("ShowInterstitial"), 1);
}

// The purchase rules adverts out, so only the prompt can appear. The first request shows it,
// records it in rate_showed and lets the level change go on without waiting for the player. The
// second finds the record and goes straight on.
TEST_F(Pacing, TheRatePromptReplacesAnInterstitialOncePerInstall) {
    PlayerPrefs::SetInt("package_bought", 1);
    PlayerPrefs::SetInt("progress", 5);
    bridge().ShowInterstitial("NEXT_LEVEL");
    EXPECT_TRUE(prompt().activeSelf());
    EXPECT_EQ(bridge().backupForRateApi, "trelixDijalog");
    EXPECT_EQ(levelChanges(), 1);
    prompt().setActive(false);
    bridge().ShowInterstitial("NEXT_LEVEL");
    EXPECT_FALSE(prompt().activeSelf());
    EXPECT_EQ(levelChanges(), 2);
    EXPECT_EQ(host().count("ShowInterstitial"), 0);
}

// ---- every change of level ends

struct EndingCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> answers;  ///< The host's answers to the request.
    bool hostCallFails;
    int levelChanges;  ///< Expected, after every answer.
};

class LevelChanges : public Pacing, public ::testing::WithParamInterface<EndingCase> {};

// Each request must raise the event exactly as often as its row says: with none, the level change
// would hang, and with two, the listener would run twice for one request.
TEST_P(LevelChanges, EndOnceWhetherAnAdvertIsShownRefusedOrFails) {
    const EndingCase& c = GetParam();
    atShowingState();
    hostAnswers(c.answers);
    if (c.hostCallFails) host().willFail("ShowInterstitial");
    bridge().ShowInterstitial("NEXT_LEVEL");
    ticks(5);
    EXPECT_EQ(levelChanges(), c.levelChanges);
}

// In nativeThenClosed no native advert has been set up, so the show callback already ends the
// change and the close must add nothing. noFillTwice checks the same for a repeated refusal.
// shownOnly expects 0 because the advert is still open.
INSTANTIATE_TEST_SUITE_P(
    Answers, LevelChanges,
    ::testing::Values(
        EndingCase{"shownThenClosed", {{"InterstitialOpened", "true"}, {"InterstitialOpened", "false"}}, false, 1},
        EndingCase{"refused", {{"InterstitialOpened", "false"}}, false, 1},
        EndingCase{"noFill", {{"InterstitialNoFill", ""}}, false, 1}, EndingCase{"hostCallFails", {}, true, 1},
        EndingCase{"nativeNotReady", {{"ShowNativeAdInTrelix", "NEXT_LEVEL"}}, false, 1},
        EndingCase{
            "nativeThenClosed", {{"ShowNativeAdInTrelix", "NEXT_LEVEL"}, {"CloseNativeAdInTrelix", ""}}, false, 1},
        EndingCase{"noFillTwice", {{"InterstitialNoFill", ""}, {"InterstitialNoFill", ""}}, false, 1},
        EndingCase{"shownOnly", {{"InterstitialOpened", "true"}}, false, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// With no host to answer, the bridge ends the request itself. START and SPINNER do not raise the
// counted event, so the count stays at 1.
TEST_F(Pacing, WithoutAHostEveryPlacementEndsAtOnce) {
    Services::setHost(nullptr);
    PlayerPrefs::SetInt("progress", 10);
    bridge().ShowInterstitial("NEXT_LEVEL");
    EXPECT_EQ(levelChanges(), 1);
    bridge().ShowInterstitial("START");
    bridge().ShowInterstitial("SPINNER");
    EXPECT_EQ(levelChanges(), 1);
}

// 30 ticks are half a second and 70 in total about 1.17 s, so the first two checks stand on either
// side of the delay.
TEST_F(Pacing, StartTellsTheGameSceneOneSecondAfterAnEntryWithoutAdvert) {
    hostAnswers({{"InterstitialOpened", "false"}});
    bridge().ShowInterstitial("START");
    ticks(30);
    EXPECT_EQ(host().count("GameSceneReady"), 0);
    ticks(40);
    EXPECT_EQ(host().count("GameSceneReady"), 1);
    host().forget();
    hostAnswers({{"InterstitialOpened", "true"}});
    bridge().ShowInterstitial("START");
    ticks(90);
    EXPECT_EQ(host().count("GameSceneReady"), 0) << "an advert is showing";
    host().willFail("ShowInterstitial");
    bridge().ShowInterstitial("START");
    ticks(90);
    EXPECT_EQ(host().count("GameSceneReady"), 1) << "a failed request is a no-fill";
    EXPECT_EQ(levelChanges(), 0);
}

// Preloading reads the counter and the clocks without changing them. A show request counts first,
// so a stored 1 is enough for it; a preload compares the stored value as it is, so 2 loads and 1
// does not. With realtime_request off, or for a buyer, even 9 loads nothing.
TEST_F(Pacing, PreloadingFollowsTheSameIntervals) {
    struct Case {
        const char* location;
        bool realtime;
        int packageBought;
        int timesCalled;
        std::optional<double> sinceSpinner;
        bool loads;
    };
    const std::vector<Case> cases = {
        {"NEXT_LEVEL", true, 0, 2, std::nullopt, true},
        {"NEXT_LEVEL", true, 0, 1, std::nullopt, false},
        {"NEXT_LEVEL", false, 0, 9, std::nullopt, false},
        {"NEXT_LEVEL", true, 1, 9, std::nullopt, false},
        {"SPINNER", true, 0, 0, std::nullopt, true},
        {"SPINNER", true, 0, 0, 10.0, false},
        {"SPINNER", true, 0, 0, 80.0, true},
    };
    for (const Case& c : cases) {
        host().forget();
        CC::realtime_request = c.realtime;
        PlayerPrefs::SetInt("package_bought", c.packageBought);
        CC::timesCalled = c.timesCalled;
        CC::lastSpinnerInterstitialTime = std::chrono::system_clock::time_point::min();
        if (c.sinceSpinner) {
            // Dating the stamp back, instead of moving the clock, keeps one round's age from
            // adding to the next.
            CC::lastSpinnerInterstitialTime =
                engine().clock().utcNow() -
                std::chrono::duration_cast<std::chrono::system_clock::duration>(Seconds(*c.sinceSpinner));
        }
        bridge().LoadInterstitial(c.location);
        EXPECT_EQ(host().count("LoadInterstitial"), c.loads ? 1 : 0) << c.location << " " << c.timesCalled;
        EXPECT_EQ(CC::timesCalled.get(), c.timesCalled) << "preloading counts nothing";
    }
}

// At the end the two stamps are 150 s and 50 s old. With a limit of 80 the first is set to the
// present and the second stays where it was.
TEST_F(Pacing, RefreshRestartsOnlyClocksOlderThanItsSeconds) {
    const auto start = engine().clock().utcNow();
    CC::lastInterstitialTime = start;
    advance(100.0);
    CC::lastSpinnerInterstitialTime = engine().clock().utcNow();
    advance(50.0);
    // The whole text must be a number: "80s" begins with digits but changes nothing, although 80
    // would have restarted the older clock.
    for (const char* unreadable : {"", "eighty", "80s", "-"}) bridge().RefreshTimeForInterstitial(unreadable);
    EXPECT_EQ(CC::lastInterstitialTime.get(), start);
    bridge().RefreshTimeForInterstitial("80");
    EXPECT_EQ(CC::lastInterstitialTime.get(), engine().clock().utcNow());
    EXPECT_EQ(CC::lastSpinnerInterstitialTime.get(), engine().clock().utcNow() - std::chrono::seconds(50));
}

// ---- the front

TEST_F(Pacing, TheFrontForwardsAPlacementOnceInARowAndGuardsIt) {
    // Five counted occasions make the first ENTRY_CONTINUE due, and an ignored request that was
    // counted by mistake would show as 6.
    CC::timesCalled = 5;
    front().ShowInterstitial(InterstitialLocationType::NOT_INITIALIZED);
    EXPECT_EQ(CC::timesCalled.get(), 5) << "ignored before any other request";
    front().ShowInterstitial(InterstitialLocationType::ENTRY_CONTINUE);
    // A repeat of the previous placement is dropped. ResetLastInvokeType() below forgets that
    // placement, which lets the third request through.
    front().ShowInterstitial(InterstitialLocationType::ENTRY_CONTINUE);
    EXPECT_THAT(firstTexts(host(), "ShowInterstitial"), ElementsAre("entry_continue"));
    // 130 ticks are about 2.17 s, just past the time the front allows for an answer.
    ticks(130);
    EXPECT_TRUE(front().skipIntersttitialFinishedProcedure) << "no answer came within 2 s";
    EXPECT_EQ(host().count("GameSceneReady"), 0) << "the guard running out moves nothing on";

    front().ResetLastInvokeType();
    hostAnswers({{"InterstitialNoFill", ""}});
    front().ShowInterstitial(InterstitialLocationType::ENTRY_CONTINUE);
    EXPECT_FALSE(front().skipIntersttitialFinishedProcedure);
    EXPECT_EQ(host().count("ShowInterstitial"), 2);
    ticks(130);
    EXPECT_FALSE(front().skipIntersttitialFinishedProcedure) << "the host answered in time";
    EXPECT_EQ(host().count("GameSceneReady"), 1);
    EXPECT_EQ(InterstitialController::ReturnInterstitialLocationTypeToString(InterstitialLocationType::NOT_INITIALIZED),
              "not_initialized");
}

TEST_F(Pacing, ContentBoundToTheFrontsEventContinuesTheLevelChange) {
    // This test runs on an engine that loads the adverts scene, so it takes the bridge from the
    // shared reference. bridge() and front() still mean the objects that SetUp made for the
    // earlier engine.
    makeEngine(EngineSetup{assets(), {"adverts"}, nullptr, 1, {}});
    freshStore();
    host().willReturn("ReturnFirstEntryShowInt", true);
    engine().loadScene(0);
    ticks(1);
    CC* bridge = CC::communicationController.get().get();
    ASSERT_NE(bridge, nullptr);
    PlayerPrefs::SetInt("progress", 10);
    PlayerPrefs::SetInt("rate_showed", 1);
    CC::timesCalled = 4;
    hostAnswers({{"InterstitialOpened", "true"}});
    bridge->ShowInterstitial("NEXT_LEVEL");
    ticks(2);
    EXPECT_EQ(engine().find("InterstitialController/Level"), nullptr) << "an advert is showing";
    host().send("InterstitialOpened", "false");
    ticks(1);
    EXPECT_NE(engine().find("InterstitialController/Level"), nullptr)
        << "content's listener let the level change go on";
}

// ---- rewarded videos

TEST_F(Pacing, VideoRequestsReachTheHostButABuyerIsOfferedNone) {
    bridge().PlayVideoAds("hint2_video");
    EXPECT_THAT(firstTexts(host(), "PlayVideoAds"), ElementsAre("hint2_video"));
    VideoController::VideoAdsAreReady = true;
    bridge().CheckVideoAds();
    EXPECT_EQ(host().count("CheckVideoAds"), 1);
    EXPECT_TRUE(VideoController::VideoAdsAreReady.get()) << "the previous answer stands until the next arrives";
    PlayerPrefs::SetInt("package_bought", 1);
    // For a buyer the bridge answers by itself: it sets the flag to false and does not ask the
    // host, so the count stays at 1.
    bridge().CheckVideoAds();
    EXPECT_EQ(host().count("CheckVideoAds"), 1);
    EXPECT_FALSE(VideoController::VideoAdsAreReady.get());
}

TEST_F(Pacing, VideoReadinessIsExactlyTrue) {
    for (const auto& [text, ready] : std::vector<std::pair<std::string, bool>>{
             {"true", true}, {"True", false}, {"true ", false}, {"t", false}, {"", false}, {"true", true}}) {
        // Starting from the opposite value proves that each callback writes the flag; a text that
        // was merely ignored would fail.
        VideoController::VideoAdsAreReady = !ready;
        host().send("VideoAdsChecked", text);
        ticks(1);
        EXPECT_EQ(VideoController::VideoAdsAreReady.get(), ready) << '"' << text << '"';
    }
}

// Closing a video stamps the interstitial clock whatever its text says. With 200 s gone and a
// count of 5 a request would be due; it is held back only because the close has just restarted the
// interval. The final request comes 81 s after the last close.
TEST_F(Pacing, AClosedVideoKeepsTheNextInterstitialAwayForEightySeconds) {
    PlayerPrefs::SetInt("progress", 10);
    PlayerPrefs::SetInt("rate_showed", 1);
    CC::lastInterstitialTime = engine().clock().utcNow();
    advance(200.0);
    for (const char* closed : {"true", "false", "False"}) {
        CC::timesCalled = 5;
        host().send("VideoAdFinished", "true");
        host().send("VideoPlayBackClosed", closed);
        ticks(1);
        EXPECT_EQ(CC::lastInterstitialTime.get(), engine().clock().utcNow()) << closed;
        bridge().ShowInterstitial("NEXT_LEVEL");
        EXPECT_EQ(host().count("ShowInterstitial"), 0) << closed;
        advance(81.0);
    }
    bridge().ShowInterstitial("NEXT_LEVEL");
    EXPECT_EQ(host().count("ShowInterstitial"), 1);
}

// ---- callbacks with any text

struct TextCase {
    const char* what;
    std::string text;
};

class AdvertCallbacks : public Pacing, public ::testing::WithParamInterface<TextCase> {};

// The level change is still waiting when the callbacks arrive. The no-fill comes first and ends
// it, so the later opened and native callbacks must find nothing to end. Coins and hints keep
// their 40 and 1 although video-finished and rewarded callbacks are among those sent.
TEST_P(AdvertCallbacks, SurviveAnyTextAndCreditNothing) {
    const std::string& text = GetParam().text;
    atShowingState();
    StoredValues::setLong("coins", 40);
    PlayerPrefs::SetInt("hintsLeft", 1);
    bridge().ShowInterstitial("NEXT_LEVEL");
    // Drops the request made above, so the 0 expected at the end means that no callback caused
    // another one.
    host().forget();
    for (const char* callback :
         {"InterstitialNoFill", "InterstitialOpened", "InterstitialClicked", "SetInterstitialDostupan",
          "RefreshTimeForInterstitial", "VideoAdsChecked", "VideoPlayBackStared", "VideoPlayBackClosed",
          "VideoAdFinished", "WatchedRewardedInterstitial", "CloseNativeAdInTrelix", "ShowNativeAdInTrelix",
          "CloseNativeAdInTrelix", "InterstitialOpened"}) {
        host().send(callback, text);
    }
    ticks(3);
    EXPECT_EQ(StoredValues::getLong("coins"), 40);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 1);
    EXPECT_FALSE(VideoController::VideoAdsAreReady.get());
    EXPECT_FALSE(VideoController::hintVideoWatched.get());
    EXPECT_EQ(levelChanges(), 1) << "the no-fill ends the level change, and nothing after it ends it again";
    EXPECT_EQ(host().count("ShowInterstitial"), 0);
}

// The number exceeds the largest signed 64-bit value, 9223372036854775807. The malformed text has
// a control byte, a byte that cannot occur in UTF-8 and a format specifier. The longest text has 1
// << 20, or 1048576, characters.
INSTANTIATE_TEST_SUITE_P(Texts, AdvertCallbacks,
                         ::testing::Values(TextCase{"empty", ""}, TextCase{"malformed", "f,_\x01\xff%s{}"},
                                           TextCase{"number", "99999999999999999999"},
                                           TextCase{"veryLong", std::string(1 << 20, 'f')}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace lk::testing
