/*
 * Runs the video front and the bridge against a recording host and checks which videos are
 * requested, which events are raised, what is reported and what is paid. A play request sets the
 * kind of video, and a later finish or close is handled by that kind, so the tests make a request
 * before they end a video. The ready flag, the reward code, the watched flag and the back key's
 * flag are static, so the tests set the ones they depend on. Messages sent through the host are
 * given ticks to arrive, while direct calls are checked at once.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/ui/label.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "host/communication_controller.hpp"
#include "host/video_controller.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using CC = CommunicationController;

// Collects the first argument of each call to one host method, in call order. A call with no
// argument, or with a first argument that isn't text, throws and so fails the test.
std::vector<std::string> firstTexts(const RecordingHost& host, std::string_view method) {
    std::vector<std::string> texts;
    for (const auto& c : host.callsTo(method)) texts.push_back(std::get<std::string>(c.arguments.at(0)));
    return texts;
}

/// A bridge and the video front, with a counter on each of the front's events.
class VideoFront : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        bridge_ = &engine().create(std::string(CC::kObjectName)).add<CC>();
        front_ = &engine().create("VideoController").add<VideoController>();
        // Each event writes its name into one shared list, so a test sees at once which events
        // came, how often and in what order.
        for (auto& [name, event] :
             std::vector<std::pair<std::string, Event*>>{{"coinsWatched", &front_->onCoinsVideoWatched},
                                                         {"spinWatched", &front_->onSpinVideoWatched},
                                                         {"spinClosed", &front_->onSpinVideoClosed},
                                                         {"hintWatched", &front_->onHintVideoWatched},
                                                         {"hintClosed", &front_->onHintVideoClosed},
                                                         {"hint2Watched", &front_->onHint2Watched},
                                                         {"noCoins", &front_->onNoCoinsVideo},
                                                         {"noSpin", &front_->onNoSpinVideo},
                                                         {"noHint", &front_->onNoHintVideo},
                                                         {"noHint2", &front_->onNoHint2Video}}) {
            // The name is copied into the listener because the list of pairs is gone after the
            // loop, while the listener stays with the event.
            event->add([this, name = name] { raised_.push_back(name); });
        }
        // One tick lets both new components start, and the calls they made meanwhile are then
        // dropped.
        ticks(1);
        host().forget();
    }
    void TearDown() override {
        // The reachable flag is static and outlives the test, so a test that ends offline would
        // change the ones after it.
        Services::setNetworkReachable(true);
        HostTest::TearDown();
    }
    VideoController& front() { return *front_; }
    CC& bridge() { return *bridge_; }
    std::vector<std::string>& raised() { return raised_; }
    /// What the analytics and the attribution service were sent, in order.
    std::vector<std::string> analytics() const { return firstTexts(hostNow(), "LogEventUsingFirebase"); }
    std::vector<std::string> attribution() const { return firstTexts(hostNow(), "LogEventUsingAppsflyer"); }
    // The cast lets the const readers above use host() of the base class.
    const RecordingHost& hostNow() const { return const_cast<VideoFront*>(this)->host(); }

private:
    CC* bridge_ = nullptr;
    VideoController* front_ = nullptr;
    std::vector<std::string> raised_;
};

// No tick runs between a request and its checks, so these are the immediate answers. A spin with
// network waits for the host first and has a test of its own.
TEST_F(VideoFront, ARequestPlaysOnlyWithNetworkAndAReadyVideo) {
    struct Case {
        std::string location;
        bool reachable;
        bool ready;
        std::vector<std::string> played;  ///< What the host was asked to play.
        std::vector<std::string> events;
        std::vector<std::string> started;  ///< Start events to analytics.
    };
    // Being offline refuses a video even when one is ready, and a refusal raises one event without
    // a start report. HINT and HINT2 play different videos and report the same start. Locations
    // are matched by case: "coins" and the empty text neither play nor raise anything.
    const std::vector<Case> cases = {
        {"COINS", true, true, {"coin_video"}, {}, {"rewarded_all_start", "rw_shop_start"}},
        {"COINS", true, false, {}, {"noCoins"}, {}},
        {"COINS", false, true, {}, {"noCoins"}, {}},
        {"HINT", true, true, {"hint_video"}, {}, {"rewarded_all_start", "rw_hint_start"}},
        {"HINT", false, true, {}, {"noHint"}, {}},
        {"HINT2", true, true, {"hint2_video"}, {}, {"rewarded_all_start", "rw_hint_start"}},
        {"HINT2", true, false, {}, {"noHint2"}, {}},
        {"SPIN", false, true, {}, {"noSpin"}, {}},
        {"coins", true, true, {}, {}, {}},
        {"", true, true, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location + (c.reachable ? " reachable" : " offline") + (c.ready ? " ready" : " not ready"));
        // The rows share one front and one host, so what the last row left behind has to go first.
        host().forget();
        raised().clear();
        Services::setNetworkReachable(c.reachable);
        VideoController::VideoAdsAreReady = c.ready;
        front().PlayVideoAdsString(c.location);
        EXPECT_EQ(firstTexts(host(), "PlayVideoAds"), c.played);
        EXPECT_EQ(raised(), c.events);
        EXPECT_EQ(analytics(), c.started);
    }
}

TEST_F(VideoFront, TheSpinWaitsForTheHostsFreshAnswer) {
    // The flag before the check says no; the host's answer within 0.1 s says yes.
    VideoController::VideoAdsAreReady = false;
    // The host answers from within the check itself, so the new answer is on its way before the
    // wait is over.
    host().whenCalled("CheckVideoAds", [this](const RecordingHost::Call&) { host().send("VideoAdsChecked", "true"); });
    front().PlayVideoAdsString("SPIN");
    // Nothing may play yet, even though the answer has been sent.
    EXPECT_THAT(firstTexts(host(), "PlayVideoAds"), IsEmpty());
    // Seven ticks take the game past the wait.
    ticks(7);
    EXPECT_THAT(firstTexts(host(), "PlayVideoAds"), ElementsAre("spin_video"));
    EXPECT_THAT(analytics(), ElementsAre("rewarded_all_start", "rw_spin_again_start"));

    host().forget();
    host().whenCalled("CheckVideoAds", [this](const RecordingHost::Call&) { host().send("VideoAdsChecked", "false"); });
    front().PlayVideoAdsString("SPIN");
    ticks(7);
    EXPECT_THAT(firstTexts(host(), "PlayVideoAds"), IsEmpty());
    // The list wasn't cleared between the two halves, so a single noSpin also shows that the
    // accepted spin raised nothing.
    EXPECT_THAT(raised(), ElementsAre("noSpin"));
}

TEST_F(VideoFront, TheThirdFifthAndSeventhWatchedVideosAreCounted) {
    // One request serves all eight finishes below, so the count follows the finished videos and
    // not the requests.
    front().PlayVideoAds(VideoLocationType::SPIN_VIDEO);
    std::vector<std::string> counted;
    for (int i = 0; i < 8; ++i) {
        // Forgetting in each round keeps an event from being collected again in the next one.
        host().forget();
        host().send("VideoAdFinished", "true");
        ticks(1);
        for (const std::string& e : analytics()) {
            // Keeps the names that start with the prefix, since each finish may send other reports
            // too.
            if (e.rfind("rw_watched_", 0) == 0) counted.push_back(e);
        }
    }
    EXPECT_THAT(counted, ElementsAre("rw_watched_3", "rw_watched_5", "rw_watched_7"));
    // The stored count goes on past the last reported number.
    EXPECT_EQ(PlayerPrefs::GetInt("times_rw_watched"), 8);
}

// Level events add up with progress: at 10 the one for level 10 is sent, at 33 those for both 10
// and 33, and at 5 neither. A spin sends none of them and no "exc_spin" event, even at 33. The
// events that end in "rw_spin_again_done" and "rw_hint_done" go to analytics and not to
// attribution.
TEST_F(VideoFront, TheDoneEventsFollowThePlayersProgress) {
    struct Case {
        VideoLocationType type;
        int progress;
        std::vector<std::string> analytics;
        std::vector<std::string> attribution;
        std::string event;
    };
    const std::vector<Case> cases = {
        {VideoLocationType::COIN_VIDEO,
         10,
         {"rewarded_all_done_exc_spin", "l_010_level_complete_rw_all_exc_spin", "rewarded_all_done"},
         {"rewarded_all_done_exc_spin", "l_010_level_complete_rw_all_exc_spin", "rewarded_all_done"},
         "coinsWatched"},
        {VideoLocationType::COIN_VIDEO,
         33,
         {"rewarded_all_done_exc_spin", "l_010_level_complete_rw_all_exc_spin", "l_033_level_complete_rw_all_exc_spin",
          "rewarded_all_done"},
         {"rewarded_all_done_exc_spin", "l_010_level_complete_rw_all_exc_spin", "l_033_level_complete_rw_all_exc_spin",
          "rewarded_all_done"},
         "coinsWatched"},
        {VideoLocationType::SPIN_VIDEO,
         33,
         {"rewarded_all_done", "rw_spin_again_done"},
         {"rewarded_all_done"},
         "spinWatched"},
        {VideoLocationType::HINT2_VIDEO,
         5,
         {"rewarded_all_done_exc_spin", "rewarded_all_done", "rw_hint_done"},
         {"rewarded_all_done_exc_spin", "rewarded_all_done"},
         "hint2Watched"},
    };
    for (const Case& c : cases) {
        // Progress stays below 100, so the trace number shows it in its last two digits with the
        // type in front.
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.progress);
        PlayerPrefs::SetInt("progress", c.progress);
        // Set again for each row, because a finished video raises the count.
        PlayerPrefs::SetInt("times_rw_watched", 10);  // past the counted ones
        VideoController::hintVideoWatched = false;
        // The request chooses the type that the finish is handled by; its own calls are forgotten
        // before the finish, so just the done events remain.
        front().PlayVideoAds(c.type);
        host().forget();
        raised().clear();
        front().VideoAdFinished(true);
        EXPECT_EQ(analytics(), c.analytics);
        EXPECT_EQ(attribution(), c.attribution);
        EXPECT_THAT(raised(), ElementsAre(c.event));
        // Among these rows just the second hint video sets the flag when watched.
        EXPECT_EQ(VideoController::hintVideoWatched.get(), c.type == VideoLocationType::HINT2_VIDEO);
    }
}

// All four types set the watched flag on closing, but just the spin and the first hint video raise
// a closed event. Nothing goes to analytics and the count of watched videos stays at 0.
TEST_F(VideoFront, AVideoClosedUnwatchedPaysNothingAndStillSparesTheNextInterstitial) {
    struct Case {
        VideoLocationType type;
        std::vector<std::string> events;
    };
    for (const Case& c : std::vector<Case>{{VideoLocationType::COIN_VIDEO, {}},
                                           {VideoLocationType::SPIN_VIDEO, {"spinClosed"}},
                                           {VideoLocationType::HINT_VIDEO, {"hintClosed"}},
                                           {VideoLocationType::HINT2_VIDEO, {}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Reset for each type, or the flag from the row before would let the check below pass.
        VideoController::hintVideoWatched = false;
        front().PlayVideoAds(c.type);
        raised().clear();
        host().forget();
        host().send("VideoPlayBackClosed", "false");
        ticks(1);
        EXPECT_EQ(raised(), c.events);
        EXPECT_TRUE(VideoController::hintVideoWatched.get());
        EXPECT_THAT(analytics(), IsEmpty());
        EXPECT_EQ(PlayerPrefs::GetInt("times_rw_watched"), 0);
    }
}

TEST_F(VideoFront, AcceptingAVideoIsRememberedAndABuyerIsOfferedNone) {
    VideoController::VideoAdsAreReady = true;
    // Accepting stores the mark and then goes on to play the video like a plain request.
    front().PlayVideoAdsAccepted("COINS");
    EXPECT_EQ(PlayerPrefs::GetInt("ad"), 1);
    EXPECT_THAT(firstTexts(host(), "PlayVideoAds"), ElementsAre("coin_video"));

    PlayerPrefs::SetInt("package_bought", 1);
    host().forget();
    raised().clear();
    front().CheckAdSpinner();
    // A buyer is refused before the host is even asked, so noSpin comes without a wait.
    EXPECT_EQ(host().count("CheckVideoAds"), 0);
    EXPECT_THAT(raised(), ElementsAre("noSpin"));
}

TEST_F(VideoFront, TheLevelCompleteVideoPaysByTheRewardCode) {
    engine().create("PlayerPrefsController").add<PlayerPrefsController>();
    // The two amounts differ so that each payment shows its source: A pays the 200 of the
    // end-level reward, B the 25 of the level, C twice that, 50, and D one hint with no coins. The
    // code has to match whole, so "A,200" pays nothing.
    host().willReturn("getLevelCompletedCoins", std::int32_t{25});
    host().willReturn("GetEndLevelReward", std::int32_t{200});
    struct Case {
        std::string code;
        std::int64_t coins;
        int hints;
    };
    for (const Case& c : std::vector<Case>{{"A", 200, 0},
                                           {"B", 25, 0},
                                           {"C", 50, 0},
                                           {"D", 0, 1},
                                           {"A,200", 0, 0},
                                           {"free_hint", 0, 0},
                                           {"", 0, 0}}) {
        SCOPED_TRACE(c.code);
        // Both balances start from zero in each row, so the checks see this row's payment alone.
        StoredValues::setLong("coins", 0);
        PlayerPrefs::SetInt("hintsLeft", 0);
        CC::reward = c.code;
        front().PlayVideoAds(VideoLocationType::HINT_VIDEO);
        // Switched off by hand, so finding it on afterwards shows that the finish restored it,
        // even for codes that pay nothing.
        BackButton::listenEscape = false;
        host().send("VideoAdFinished", "true");
        ticks(1);
        EXPECT_EQ(StoredValues::getLong("coins"), c.coins);
        EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), c.hints);
        EXPECT_TRUE(BackButton::listenEscape.get());
    }
    // The second hint video pays nothing itself: its listeners do.
    CC::reward = "C";
    StoredValues::setLong("coins", 0);
    // Code C paid 50 for the first hint video above, so the zero here comes from the type of the
    // video and not from the code.
    front().PlayVideoAds(VideoLocationType::HINT2_VIDEO);
    front().VideoAdFinished(true);
    EXPECT_EQ(StoredValues::getLong("coins"), 0);
}

TEST_F(VideoFront, TheBackKeyIsOffFromThePlayRequestUntilTheVideoCloses) {
    // Starts switched on, so that the change to off can be put down to the play request.
    BackButton::listenEscape = true;
    VideoController::VideoAdsAreReady = true;
    front().PlayVideoAdsString("COINS");
    EXPECT_FALSE(BackButton::listenEscape.get());
    host().send("VideoPlayBackClosed", "true");
    ticks(1);
    EXPECT_TRUE(BackButton::listenEscape.get());
}

/// The level-complete widget under its two names, with its rewards and captions.
class RewardWidget : public VideoFront {
protected:
    // Builds a widget whose root is inactive until the test turns it on, so all references are
    // filled before it first becomes active. The labels' object names are what the test compares
    // with its caption column. The engine owns the objects, and the returned reference is just
    // borrowed.
    YouWinScreenVideoReward& widget(const std::string& name) {
        Object& root = engine().create(name);
        root.setActive(false);
        auto& w = root.add<YouWinScreenVideoReward>();
        w.hint = Ref<Object>(&engine().create("hint", &root));
        w.coins = Ref<Object>(&engine().create("coins", &root));
        Object& amount = engine().create("amount", &root);
        amount.add<Label>();
        w.coins_text = Ref<Object>(&amount);
        w.freeHintText = Ref<Label>(&engine().create("freeHint", &root).add<Label>());
        w.doubleCoinsText = Ref<Label>(&engine().create("double", &root).add<Label>());
        w.bonusCoinsText = Ref<Label>(&engine().create("bonus", &root).add<Label>());
        w.tripleCoinText = Ref<Label>(&engine().create("triple", &root).add<Label>());
        return w;
    }
};

TEST_F(RewardWidget, TheRewardAndItsCaptionFollowTheRewardCode) {
    host().willReturn("getLevelCompletedCoins", std::int32_t{25});
    host().willReturn("GetEndLevelReward", std::int32_t{200});
    // Differs from the host's 25 and 200, so the amount shows where it came from: double_coins
    // displays this 60, while code C displays 2 * 25 = 50.
    YouWinScreenVideoReward::coinsWon = 60;
    struct Case {
        std::string code;
        bool coinsShown;
        std::string amount;
        std::string caption;  ///< The one enabled; empty when all keep their state.
    };
    for (const Case& c : std::vector<Case>{{"A", true, "200", "bonus"},
                                           {"B", true, "25", "double"},
                                           {"C", true, "50", "triple"},
                                           {"D", false, "", "freeHint"},
                                           {"double_coins", true, "60", ""},
                                           {"200_coins", true, "200", ""},
                                           {"free_hint", false, "", ""},
                                           {"E", false, "", ""}}) {
        SCOPED_TRACE(c.code);
        // The code has to be set before the widget is activated, since activation is what reads
        // it.
        CC::reward = c.code;
        // The object's name decides the widget's part: under this one the coins and their amount
        // are checked, under the other one the captions.
        YouWinScreenVideoReward& display = widget("RewardFreeHint");
        // Both start hidden, so coins that are shown afterwards were shown by the activation.
        display.coins->setActive(false);
        display.hint->setActive(false);
        display.object().setActive(true);
        EXPECT_EQ(display.coins->activeSelf(), c.coinsShown);
        // Rows without coins carry an empty amount, which is not compared.
        if (c.coinsShown) {
            EXPECT_EQ(display.coins_text->get<Label>()->text, c.amount);
        }
        // Holds in each row, even for codes that show no coins.
        EXPECT_EQ(display.rewardCoins, "200");

        YouWinScreenVideoReward& caption = widget("Caption");
        caption.object().setActive(true);
        for (const Ref<Label>& text :
             {caption.freeHintText, caption.doubleCoinsText, caption.bonusCoinsText, caption.tripleCoinText}) {
            // A code with a caption leaves that one label enabled and turns the other three off.
            // With an empty caption all four must still be enabled, as they were when made.
            const bool expected = c.caption.empty() || text->object().name() == c.caption;
            EXPECT_EQ(text->enabled(), expected) << text->object().name();
        }
    }
}

}  // namespace
}  // namespace lk::testing
