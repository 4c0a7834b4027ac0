/*
 * Drives the cloud-save client, the slot screen, achievements and the leaderboard against a fake
 * game service, and checks the exact requests they make. The fake logs requests as text and queues
 * the callbacks of sign-ins, selections, opens, commits and reads, so a test decides when and how
 * each is answered. The fixture registers the fake before building the engine, boots scene 0 and
 * then scene 1, and empties the log so that a test sees what it caused itself. Stored preferences,
 * static sign-in flags and a manual clock are shared by fixture and client, so tests set them
 * before the call they are meant to affect. The last part checks the time, naming and text rules
 * without an engine.
 */
#include "platform/services.hpp"

#include <chrono>
#include <deque>

#include <gmock/gmock.h>

#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/slots/save_load_slot.hpp"
#include "host/communication_controller.hpp"
#include "platform/game_services.hpp"
#include "shop/achievements/achievements.hpp"
#include "shop/services/play_games_client.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

/// Game services that answer only when the test says so, so that requests can fail, be cancelled or overlap.
class ScriptedServices final : public GameServices {
public:
    // Plain switches read by the const queries below. Answering a queued sign-in does not change
    // isSignedIn; signOut clears it, and tests set it directly.
    bool isSupported = true;
    bool isSignedIn = true;
    std::vector<std::string> log;  ///< Every request, as "kind name".

    // Callbacks still waiting for an answer, oldest first. An entry stays until a test takes it
    // out, and take() empties the log but not these queues.
    std::deque<Done> signIns;
    std::deque<SelectDone> selects;
    std::deque<std::pair<std::string, GameDone>> opens;
    std::deque<std::pair<SavedGameUpdate, GameDone>> commits;
    std::deque<std::pair<std::string, BytesDone>> reads;
    // Updates whose commit has been answered, whatever the status. An update still waiting is
    // found in commits instead.
    std::vector<SavedGameUpdate> committed;

    bool supported() const override { return isSupported; }
    void activate() override { log.push_back("activate"); }
    bool signedIn() const override { return isSignedIn; }
    void signIn(Done done) override {
        log.push_back("signIn");
        signIns.push_back(std::move(done));
    }
    void signOut() override {
        log.push_back("signOut");
        isSignedIn = false;
    }
    // Answers inside the call with one game, so code that asks for the list has its result before
    // fetchAllSavedGames returns.
    void fetchAllSavedGames(ListDone done) override {
        log.push_back("fetch");
        done(ServiceStatus::Success, {SavedGame{"Autosave", "", 1.0}});
    }
    void showSelectScreen(const SelectScreenRequest& request, SelectDone done) override {
        log.push_back("select " + std::to_string(request.maxShown));
        selects.push_back(std::move(done));
    }
    void openSavedGame(const std::string& name, GameDone done) override {
        log.push_back("open " + name);
        opens.emplace_back(name, std::move(done));
    }
    void commitUpdate(const SavedGame& game, const SavedGameUpdate& update, GameDone done) override {
        log.push_back("commit " + game.name);
        commits.emplace_back(update, std::move(done));
    }
    void readSavedGame(const SavedGame& game, BytesDone done) override {
        log.push_back("read " + game.name);
        reads.emplace_back(game.name, std::move(done));
    }
    // The callback is dropped, here and in the two reports below, so a caller that waits for the
    // result would never continue. The percentage is cut to a whole number for the log: 99.9 is
    // logged as 99.
    void reportProgress(const std::string& id, double percent, Done) override {
        log.push_back("progress " + id + " " + std::to_string(static_cast<int>(percent)));
    }
    void incrementAchievement(const std::string& id, int steps, Done) override {
        log.push_back("increment " + id + " " + std::to_string(steps));
    }
    void reportScore(const std::string& board, std::int64_t score, Done) override {
        log.push_back("score " + board + " " + std::to_string(score));
    }
    void showAchievements() override { log.push_back("achievements"); }
    void showLeaderboard(const std::string& board) override { log.push_back("leaderboard " + board); }

    /// Answers the oldest open request.
    void answerOpen(ServiceStatus status) {
        // The entry is moved out and popped before the callback runs, because the callback may
        // make new requests and must find the queue already advanced. front() needs a waiting
        // entry, so a test answers only after the request was made.
        auto [name, done] = std::move(opens.front());
        opens.pop_front();
        done(status,
             status == ServiceStatus::Success ? std::optional<SavedGame>(SavedGame{name, "", 1.0}) : std::nullopt);
    }
    // Hands over the game exactly as given, so a test can pair Selected with a default SavedGame,
    // which is how it stands for a new save.
    void answerSelect(SelectStatus status, std::optional<SavedGame> game = std::nullopt) {
        SelectDone done = std::move(selects.front());
        selects.pop_front();
        done(status, game);
    }
    void answerCommit(ServiceStatus status) {
        auto [update, done] = std::move(commits.front());
        commits.pop_front();
        // Recorded before the callback runs and also for failed writes, which lets a test inspect
        // the text and payload of a save that was refused. The callback gets no game even on
        // success.
        committed.push_back(update);
        done(status, std::nullopt);
    }
    /// The requests logged since the last call, then forgets them.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

/// The loading scene's client and save manager, then the main scene with the start-screen controller and a slot.
class CloudSaves : public HostTest {
protected:
    // The fake is registered and marked usable before the engine exists, so the first scene
    // already finds it. The clock starts at 2026-12-29 10:00:00, from which the expected save
    // names and descriptions follow.
    void SetUp() override {
        HostTest::SetUp();
        services_ = std::make_shared<ScriptedServices>();
        Services::setGameServices(services_);
        Services::setGameServicesUsable(true);
        clock_ = std::make_shared<ManualClock>(std::chrono::sys_days{std::chrono::year{2026} / 12 / 29} +
                                               std::chrono::hours(10));
        makeEngine(EngineSetup{assets() / "services", {"boot", "main", "transit"}, clock_, 1, {}});
        freshStore();
    }
    // The base goes down first, while the fake is still registered. The registration is static and
    // would otherwise carry over into the next test.
    void TearDown() override {
        HostTest::TearDown();
        Services::setGameServices(nullptr);
        Services::setGameServicesUsable(false);
    }
    /// Boots, signs in silently as a first start does, and goes on to the main scene with a room solved.
    void start(bool signedIn = true) {
        // The flag and the preferences must be in place before scene 0 loads. A stored progress of
        // 1 lets auto-saves run and appears as level 2 in descriptions. The final take() drops the
        // boot requests.
        services_->isSignedIn = signedIn;
        PlayerPrefs::SetInt("start", 1);
        PlayerPrefs::SetInt("progress", 1);
        engine().loadScene(0);
        ticks(2);
        engine().loadScene(1);
        ticks(2);
        services_->take();
    }
    // Dereferences the static reference without a check, so it is usable only once scene 0 has
    // created the client.
    GPlaySkripta& client() { return *GPlaySkripta::gPlaySkripta.get().get(); }
    SaveLoadSlot& slot() { return *engine().find("ui")->findPath("saveScreen/slot1")->get<SaveLoadSlot>(); }
    bool closeUsable() { return engine().find("ui")->findPath("saveScreen/close")->get<Button>()->interactable; }
    int scene() { return engine().activeScene().buildIndex(); }
    /// Seconds of game time.
    void wait(float seconds) { ticks(static_cast<int>(seconds * 60.0F) + 2); }

    std::shared_ptr<ScriptedServices> services_;
    std::shared_ptr<ManualClock> clock_;
};

TEST_F(CloudSaves, AFirstStartSignsInSilentlyAndALaterOneOnlyWhileTheMarkIsStored) {
    // The fresh store has no session count, which is what makes this a first start.
    services_->isSignedIn = false;
    engine().loadScene(0);
    ticks(2);
    ASSERT_THAT(services_->take(), ElementsAre("activate", "signIn"));
    // Taken out of the queue by hand and then called, so the next sign-in is again at the front.
    GameServices::Done done = std::move(services_->signIns.front());
    services_->signIns.pop_front();
    done(true);
    EXPECT_THAT(services_->take(), ElementsAre("fetch"));
    EXPECT_TRUE(client().Logovan);
    EXPECT_TRUE(GPlaySkripta::prijavljenNaGoogle.get());
    // True because the fake answered the fetch at once with one game, Autosave.
    EXPECT_TRUE(GPlaySkripta::imaSaveGame.get());
    EXPECT_EQ(PlayerPrefs::GetString(GPlaySkripta::kSignedInKey), "aaa");
    EXPECT_EQ(PlayerPrefs::GetInt("Sesija"), 1);

    client().IzlogujSe();
    EXPECT_FALSE(PlayerPrefs::HasKey(GPlaySkripta::kSignedInKey));
    EXPECT_FALSE(client().Logovan);
    makeEngine(EngineSetup{assets() / "services", {"boot", "main", "transit"}, clock_, 1, {}});
    freshStore();
    // A session count without the signed-in mark makes this a later start after signing out, so
    // only activate is expected.
    PlayerPrefs::SetInt("Sesija", 1);
    services_->take();
    engine().loadScene(0);
    ticks(2);
    EXPECT_THAT(services_->take(), ElementsAre("activate")) << "signed out last time: no silent sign-in";
}

/// A save begun from a slot that never happens, for each way it can fail, leaves the slot screen usable.
TEST_F(CloudSaves, ASaveThatDoesNotHappenFreesTheSlotScreen) {
    // Each case supplies the answer that ends the save. A signed-in save waits on the select
    // screen, while a signed-out one waits on a sign-in.
    struct Case {
        const char* what;
        bool signedIn;
        std::function<void(ScriptedServices&)> fail;
    };
    const std::vector<Case> cases = {
        {"cancelled", true, [](ScriptedServices& s) { s.answerSelect(SelectStatus::Cancelled); }},
        {"failed selection", true, [](ScriptedServices& s) { s.answerSelect(SelectStatus::Failed); }},
        {"failed sign-in", false, [](ScriptedServices& s) {
             GameServices::Done done = std::move(s.signIns.front());
             s.signIns.pop_front();
             done(false);
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is static and outlives the engine built for the previous case, so it is reset
        // along with the engine and the store.
        GPlaySkripta::prijavljenNaGoogle = false;
        makeEngine(EngineSetup{assets() / "services", {"boot", "main", "transit"}, clock_, 1, {}});
        freshStore();
        PlayerPrefs::SetInt("Sesija", 1);  // no silent sign-in
        start(c.signedIn);
        if (c.signedIn) client().ProveriSignIn();
        client().Logovan = c.signedIn;
        slot().SaveOnSlot();
        // Checks that the save really blocked the screen; without this the later check that it is
        // usable again would prove nothing.
        ASSERT_FALSE(closeUsable());
        ASSERT_TRUE(SaveLoadSlot::waitForSuccessfulSave.get());
        ticks(1);
        // The request must be queued by now, since the answers take the front entry unchecked.
        c.fail(*services_);
        ticks(1);
        EXPECT_TRUE(closeUsable());
        EXPECT_FALSE(SaveLoadSlot::waitForSuccessfulSave.get());
        EXPECT_EQ(scene(), 1) << "the screen stays";
    }
}

TEST_F(CloudSaves, ASaveChosenInTheSelectScreenGoesThroughTheTransitSceneAndBack) {
    start();
    client()._SaveToCloud();
    EXPECT_THAT(services_->take(), ElementsAre("select 10"));
    // A game without a name stands for a new save, so the client makes up the name itself.
    services_->answerSelect(SelectStatus::Selected, SavedGame{});
    ticks(1);
    EXPECT_EQ(scene(), GPlaySkripta::kTransitScene);
    ASSERT_EQ(services_->opens.size(), 1U);
    EXPECT_EQ(services_->opens.front().first, "save20261229100000") << "a new save is named by the local time";
    services_->answerOpen(ServiceStatus::Success);
    // The successful open must have led straight to a commit, as no tick runs in between. The
    // write then fails on purpose, to show that the return to the main scene does not depend on
    // it.
    services_->answerCommit(ServiceStatus::NetworkError);
    EXPECT_EQ(services_->committed.front().description, "Level : 2 at 12/29/2026 10:00:00");
    EXPECT_FALSE(services_->committed.front().payload.empty());
    wait(GPlaySkripta::kMainSceneDelay);
    EXPECT_EQ(scene(), GPlaySkripta::kMainScene) << "back also when the write fails";
    EXPECT_EQ(PlayerPrefs::GetInt("ftu"), 1);
    EXPECT_NE(PlayerPrefsController::instance.get().get(), nullptr);
}

TEST_F(CloudSaves, AnAutoSaveThatCannotOpenItsGameStaysInTheRoom) {
    start();
    // The reference goes empty if the scene is torn down. Comparing the build index would miss the
    // same scene being loaded again.
    const Ref<Object> room(engine().find("ui"));  // what the player is in the middle of
    client().AutoSave();
    ASSERT_THAT(services_->take(), ElementsAre("open Autosave"));
    services_->answerOpen(ServiceStatus::NetworkError);
    wait(1.0F);
    EXPECT_NE(room.get(), nullptr) << "no scene was loaded";
}

TEST_F(CloudSaves, AnAutoSaveAnsweredAfterALoadBeganStillSavesAndTheLoadStillReads) {
    start();
    // The auto-save's open is left unanswered while the load begins, so two opens wait at once.
    // Each callback has to keep its own purpose: the first answer must lead to a commit and the
    // second to a read, even though the load was the latest thing started.
    client().AutoSave();
    client().LoadFromCloud();
    services_->answerSelect(SelectStatus::Selected, SavedGame{"Level_12", "", 5.0});
    ticks(1);
    ASSERT_THAT(services_->take(), ElementsAre("open Autosave", "select 1", "open Level_12"));
    services_->answerOpen(ServiceStatus::Success);  // the auto-save's game
    services_->answerOpen(ServiceStatus::Success);  // the chosen one
    EXPECT_THAT(services_->take(), ElementsAre("commit Autosave", "read Level_12"));
    EXPECT_EQ(client().mAutoSaveName, "Level_12") << "later auto-saves write the loaded game";
}

TEST_F(CloudSaves, AutoSavesCountOncePerMinuteAndNeverBeforeAnyProgress) {
    start();
    // With nothing solved the call is refused and does not start the minute: the next call, at the
    // same clock time, goes through.
    PlayerPrefs::SetInt("progress", 0);
    client().AutoSave();
    EXPECT_TRUE(services_->take().empty());
    PlayerPrefs::SetInt("progress", 11);
    client().AutoSave();
    // At 30 seconds the call is skipped; at 61 it is due again. The first open is still unanswered
    // then, which does not hold the second back.
    clock_->advance(std::chrono::seconds(30));
    client().AutoSave();
    clock_->advance(std::chrono::seconds(31));
    client().AutoSave();
    EXPECT_THAT(services_->take(), ElementsAre("open Autosave", "open Autosave"));
    services_->answerOpen(ServiceStatus::Success);
    services_->answerCommit(ServiceStatus::Success);
    // rfind from position 0 tests for a prefix, leaving the time out of the comparison. Progress
    // 11 is shown as level 12.
    EXPECT_EQ(services_->committed.front().description.rfind("AutoSave_ Level : 12 at ", 0), 0U);
}

TEST(CloudRules, TheAutoSaveWindowTheSaveNameAndTheTextBytes) {
    // The window includes its end: 60 seconds after the last save is due, 59.9 is not.
    EXPECT_TRUE(cloud::autoSaveDue(60, 0, 1, 1));
    EXPECT_FALSE(cloud::autoSaveDue(59.9, 0, 1, 1));
    EXPECT_FALSE(cloud::autoSaveDue(600, 0, 0, 1)) << "first start not handled";
    EXPECT_FALSE(cloud::autoSaveDue(600, 0, 1, 0)) << "nothing solved";
    // Single-digit fields show that each is padded to two digits, and a month that differs from
    // the day shows their order: year first in the save number, month first in the shown time.
    const auto local = std::chrono::sys_days{std::chrono::year{2027} / 1 / 2} + std::chrono::hours(3) +
                       std::chrono::minutes(4) + std::chrono::seconds(5);
    EXPECT_EQ(cloud::saveNumber(local), 20270102030405);
    EXPECT_EQ(cloud::shownTime(local), "01/02/2027 03:04:05");
    // Two bytes per UTF-16 unit, low byte first: é is U+00E9 and gives E9 00.
    EXPECT_THAT(cloud::utf16Bytes("Aé"), ElementsAre(0x41, 0, 0xE9, 0));
    // U+1F600 lies beyond 16 bits and becomes the surrogate pair D83D DE00, hence four bytes.
    EXPECT_THAT(cloud::utf16Bytes("😀"), ElementsAre(0x3D, 0xD8, 0x00, 0xDE));
    for (const std::string text : {"", "Autosave", "Čuvanje 😀"}) {
        EXPECT_EQ(cloud::fromUtf16Bytes(cloud::utf16Bytes(text)), text);
    }
}

// ---- achievements and the leaderboard

TEST_F(CloudSaves, LevelAchievementsAdvanceOncePerNewHighestLevelAndOnlyWhileSignedIn) {
    start();
    // Going straight to level 16 adds one step to each achievement, not sixteen, since the call
    // counts as a single new highest level.
    GPlayAchievements::IncrementLevelAchievements(16);
    EXPECT_THAT(services_->take(),
                ElementsAre("increment latchkey.complete_10_levels 1", "increment latchkey.complete_50_levels 1",
                            "increment latchkey.complete_100_levels 1", "increment latchkey.complete_140_levels 1"));
    GPlayAchievements::IncrementLevelAchievements(12);
    GPlayAchievements::IncrementLevelAchievements(16);
    EXPECT_TRUE(services_->take().empty()) << "a skipped level finished later, or the same level again";
    EXPECT_EQ(PlayerPrefs::GetInt(GPlayAchievements::LEVEL_ACH_KEY), 16);

    GPlaySkripta::prijavljenNaGoogle = false;
    GPlayAchievements::UnlockAchievement(MyAchievementName::use_skip_once);
    GPlayAchievements::IncrementRewardedVideoAchievements();
    // The stored highest level still moves to 17 while the requests are dropped, so finishing
    // level 17 again after signing in would add no step.
    GPlayAchievements::IncrementLevelAchievements(17);
    EXPECT_TRUE(services_->take().empty()) << "dropped while signed out, not kept";
    EXPECT_EQ(PlayerPrefs::GetInt(GPlayAchievements::LEVEL_ACH_KEY), 17);
}

TEST_F(CloudSaves, TheScoreNeedsBothSignInFlagsAndTheLeaderboardSignsInFirst) {
    start();
    client().PublishScore(0, 340);
    // Clearing this flag alone stops the score, although the static sign-in flag is left as it
    // was.
    client().Logovan = false;
    client().PublishScore(0, 400);
    client().PublishScore(3, 400);
    EXPECT_THAT(services_->take(), ElementsAre("score latchkey.points 340"));
    client().ShowLeaderBoard(0);
    ASSERT_THAT(services_->take(), ElementsAre("signIn"));
    GameServices::Done done = std::move(services_->signIns.front());
    services_->signIns.pop_front();
    // The board is opened from the sign-in callback. Unlike the silent sign-in at the first start,
    // this one does not fetch the saved games.
    done(true);
    EXPECT_THAT(services_->take(), ElementsAre("leaderboard latchkey.points"));
    EXPECT_TRUE(client().Logovan);
}

TEST_F(CloudSaves, WithoutTheServicesNothingIsAskedOfThem) {
    // Set before start() so that booting already sees it. start() stores a progress of 1, so a
    // lack of progress is not what holds the auto-save back.
    services_->isSupported = false;
    start();
    client().LogujSe(false);
    client().AutoSave();
    client().PublishScore(0, 10);
    GPlayAchievements::UnlockAchievement(MyAchievementName::tutorialCompleted);
    EXPECT_TRUE(services_->take().empty());
}

}  // namespace
}  // namespace lk::testing
