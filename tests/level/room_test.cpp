/*
 * Checks the pure rules for score, percentile, clock and opening, then plays whole levels through
 * the level host, and last inspects stored rooms without playing them. The level tests share one
 * main camera that carries the level host and the progress controller; they show a level by its
 * order index, finish, skip or restart it, and read the result back from the stored values. Door
 * state, current level and hint use are statics, so they outlive a single room and a new room has
 * to set them again. Waits are counted in ticks, 60 to a second.
 */
#include <gmock/gmock.h>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/audio/sound_system.hpp"
#include "engine/loader/library.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/sound/music_controller.hpp"
#include "host/communication_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "level/screens/level_complete.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

// After maxTime the score is full - 2 * (time - maxTime): at 574 s that is 1000 - 2 * 474 = 52.
// Under 51 the result becomes 50, which can also lift a score: 40 points, one second late, would
// be 38 but give 50.
TEST(LevelRules, TheScoreHoldsThenFallsToItsFloor) {
    struct Case {
        float full, maxTime, time, score;
    };
    const Case cases[] = {
        {1000, 100, 100, 1000},  // at maxTime nothing is lost yet
        {1000, 100, 300, 600},   // 2 points a second after it
        {1000, 100, 574, 52},    // just above the floor
        {1000, 100, 575, 50},    // below 51 the floor holds
        {40, 10, 11, 50},        // a level worth less than 51 drops to the floor at once
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(fallingScore(c.full, c.maxTime, c.time), c.score, 0.01) << c.full << " at " << c.time << " s";
    }
}

TEST(LevelRules, ThePercentileShowsFiveToFiftyOrNothing) {
    const ScoreBands even{10, 10, 10, 10, 10, 10, 10};
    // The seven bands end at 400, 500 and so on up to 1000. A score counts the bands above it and
    // half of its own: 650 lies in the fourth, so 30 + 5 of 70 players make 50%.
    EXPECT_EQ(percentileText(even, 650), "50");
    // Only half of the top band counts: 5 of 70 is 7.1%, shown as 7.
    EXPECT_EQ(percentileText(even, 1000), "7");
    EXPECT_EQ(percentileText(even, 400), "-1");  // 400 is in the lowest band: better than 95% is not shown
    EXPECT_EQ(percentileText(even, 400.01F), "-1");
    EXPECT_EQ(percentileText({0, 0, 0, 0, 0, 0, 100}, 1000), "50");
    EXPECT_EQ(percentileText({100, 0, 0, 0, 0, 0, 2}, 1000), "5");  // 1% shows as 5
    EXPECT_EQ(percentileText({0, 0, 0, 0, 0, 0, 0}, 800), "-1");    // nobody counted
    // The bands are closed at the top: 400 counts half of the lowest band, 400.01 all of it.
    EXPECT_EQ(percentileText({50, 50, 0, 0, 0, 0, 0}, 400), "-1");
    // Just above 500 the score belongs to the third band, so half of its 50 players count: 25 of
    // 100. In the second band it would have been 50.
    EXPECT_EQ(percentileText({50, 0, 50, 0, 0, 0, 0}, 500.01F), "25");
}

TEST(LevelRules, TheClockLabelShowsMinutesAndSeconds) {
    // Part seconds are cut off, not rounded, and minutes run on past 59 without an hours field.
    EXPECT_EQ(levelClockText(7.9F), "00:07");
    EXPECT_EQ(levelClockText(65), "01:05");
    EXPECT_EQ(levelClockText(6000), "100:00");
}

TEST(LevelRules, AFreshLevelOpensByTheStartRule) {
    // The name is passed with the suffix that an instantiated room carries. Level 0 gets the first
    // hint only while both flags hold; with the second one off it falls back to the start event,
    // whereas level 2 then gets nothing.
    EXPECT_EQ(levelOpening("0(Clone)", true, true), LevelOpening::FirstHint);
    EXPECT_EQ(levelOpening("2(Clone)", true, true), LevelOpening::StartEvent);
    EXPECT_EQ(levelOpening("63(Clone)", true, true), LevelOpening::StartEvent);
    EXPECT_EQ(levelOpening("2(Clone)", true, false), LevelOpening::Nothing);
    EXPECT_EQ(levelOpening("0(Clone)", true, false), LevelOpening::StartEvent);
    EXPECT_EQ(levelOpening("12(Clone)", false, true), LevelOpening::StartEvent);
    // The number is padded with zeros to three digits.
    EXPECT_EQ(levelCompleteEvent(7), "l_007_level_complete");
    EXPECT_EQ(levelCompleteEvent(123), "l_123_level_complete");
}

/// The main scene's camera with the level host and the start-screen controller, over a new player's order; the
/// fixture rooms are the levels at order indexes 4, 5 and 6 (IDs 4, 55 and 6).
class LevelRoad : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The game's own baked sounds beside this program and its mixer, whose levels a level's start sets.
        SoundSystem::install(
            engine(), SoundSetup{SoundOutput::None,
                                 std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets" / "sounds"});
        AnimationSystem::install(engine());
        // The host's answers are set before the components exist, so any question they ask while
        // starting already gets these values. The 25 coins are what a first completion adds
        // further down.
        host().willReturn("getStartingCoins", 100);
        host().willReturn("getStartingHints", 3);
        host().willReturn("getStartingSkips", 2);
        host().willReturn("getLevelCompletedCoins", 25);
        engine().create(std::string(CommunicationController::kObjectName)).add<CommunicationController>();
        engine().create("order").add<RasporedNivoa>();
        Object& camera = engine().create("Main Camera");
        camera.setTag("MainCamera");
        levelHost_ = &camera.add<LevelController>();
        progress_ = &camera.add<PlayerPrefsController>();
        levelHost_->parentForlRooms = Ref<Object>(&engine().create("rooms"));
        levelHost_->LevelUI = Ref<Object>(&engine().create("LevelUI"));
        ticks(2);
        // Loaded after the two ticks, so the controller works on the same points that the tests
        // read back from the store.
        progress_->pointsArray = StoredValues::getIntArray("points");
    }
    /// Shows the level at an order index, as level select does.
    Level& show(int index) {
        // With this flag ToLevel takes an order index and looks up the ID: index 5 gives the room
        // 55. It is set again before each call here. The level must exist, because the instance is
        // dereferenced below, and the returned reference ends with that room, at the next show or
        // restart.
        LevelController::transformGivenID = true;
        levelHost_->ToLevel(index);
        ticks(2);
        return *levelHost_->currentLvlInstance->get<Level>();
    }
    void startScreen() {
        progress_->StartScreenLoad();
        ticks(5);
    }
    LevelController* levelHost_ = nullptr;
    PlayerPrefsController* progress_ = nullptr;
};

TEST_F(LevelRoad, ASolvedRoomOpensItsDoorAndStoresItsFirstCompletion) {
    // Progress is stored before the start screen loads, and index 5 is then the newest open level,
    // so completing it moves the progress to 6.
    PlayerPrefs::SetInt("progress", 5);
    startScreen();
    Level& level = show(5);
    ASSERT_EQ(level.object().name(), "55(Clone)");
    EXPECT_EQ(LevelController::currentLevelID.get(), 55);
    EXPECT_EQ(PlayerPrefs::GetInt("lastPlayed"), 5);
    ticks(60);
    EXPECT_GT(level.timePass, 0.9F);

    level.FinishLevel();
    EXPECT_TRUE(Level::doorOpened.get());
    // The way out must not appear at once; the ticks below give the door time to open first.
    EXPECT_FALSE(level.toNextLvl->activeSelf());
    ticks(30 + 18 + 2);  // the door's wait, then the way out 0.3 s later
    EXPECT_TRUE(level.toNextLvl->activeSelf());
    EXPECT_TRUE(level.door->get<Animator>()->isInState("openDoor"));
    const float time = level.timePass;
    ticks(30);
    EXPECT_EQ(level.timePass, time) << "the clock stops when the room is solved";

    // Read just before the win screen, so the check measures the reward alone and not the starting
    // coins.
    const std::int64_t coins = StoredValues::getLong("coins");
    level.ToYouWinScreen();
    EXPECT_EQ(StoredValues::getIntArray("points").at(5), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 6);
    EXPECT_EQ(StoredValues::getLong("coins"), coins + 25);

    // Lowers the score first, so that a second write to the store would show up as 400 in place of
    // 1000.
    level.points = 400;
    level.ToYouWinScreen();  // a second completion changes nothing
    EXPECT_EQ(StoredValues::getIntArray("points").at(5), 1000);
    EXPECT_EQ(StoredValues::getLong("coins"), coins + 25);
}

TEST_F(LevelRoad, ASkipRecordsTheLevelAsSkippedAndMovesOn) {
    PlayerPrefs::SetInt("progress", 4);
    startScreen();
    show(4);
    // Taken after the start screen has loaded, so both later checks count down from the same
    // number.
    const int skips = PlayerPrefs::GetInt("skipsLeft");
    levelHost_->UseSkip();
    ticks(2);
    EXPECT_EQ(StoredValues::getIntArray("points").at(4), -2);
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("skipsLeft"), skips - 1);
    // The skip went on to order index 5, whose ID is 55; the progress counts indexes, the current
    // level is an ID.
    EXPECT_EQ(LevelController::currentLevelID.get(), 55);
    EXPECT_EQ(levelHost_->currentLvlInstance->name(), "55(Clone)");

    // A skip of a level solved before stores nothing, but still spends a skip.
    show(4);
    levelHost_->UseSkip();
    ticks(2);
    EXPECT_EQ(StoredValues::getIntArray("points").at(4), -2);
    EXPECT_EQ(PlayerPrefs::GetInt("skipsLeft"), skips - 2);
}

TEST_F(LevelRoad, ARestartBuildsTheSameRoomAfresh) {
    Level& first = show(6);
    first.FinishLevel();
    // Kept only to compare addresses. After the restart the old room and the reference to it must
    // not be used.
    const Object* old = &first.object();
    levelHost_->RestartLevel();
    ticks(3);
    EXPECT_EQ(LevelController::currentLevelID.get(), 6);
    ASSERT_TRUE(levelHost_->currentLvlInstance);
    EXPECT_NE(levelHost_->currentLvlInstance.get(), old);
    // One child means that the old room has left the parent and that the restart did not stack a
    // second room on it.
    EXPECT_EQ(engine().find("rooms")->childCount(), 1U);
    // The flag is shared by all rooms and was set by FinishLevel above, so the new room has to
    // clear it.
    EXPECT_FALSE(Level::doorOpened.get()) << "the fresh room is not solved";
}

TEST_F(LevelRoad, TheOverlaySwapsTheLevelsBehindItselfAndFadesOut) {
    show(4);
    Object& overlayParent = engine().create("overlay");
    Object& overlay = engine().create("LoadNextLevel", &overlayParent);
    // Kept off while the children and the short delay are put in place, so the overlay starts with
    // all of them.
    overlay.setActive(false);
    engine().create("image", &overlay).add<Image>();
    engine().create("loading", &overlay);
    auto& road = overlay.add<LoadNextLevel>();
    road.toInterstitialDeley = 0.1F;
    overlay.setActive(true);
    // 12 ticks are 0.2 s, twice the delay of 0.1 s, so the next level has been built but not yet
    // swapped in.
    ticks(12);
    ASSERT_TRUE(levelHost_->nextLvlInstance);
    EXPECT_EQ(levelHost_->nextLvlInstance->name(), "55(Clone)");
    EXPECT_FALSE(levelHost_->nextLvlInstance->activeSelf()) << "the next level waits behind the overlay";
    EXPECT_EQ(levelHost_->currentLvlInstance->name(), "4(Clone)");

    road.EndLoading();
    ticks(5);
    EXPECT_EQ(levelHost_->currentLvlInstance->name(), "55(Clone)");
    // The waiting room has moved into the current slot, so the next slot must be empty and the
    // parent must hold one room again.
    EXPECT_FALSE(levelHost_->nextLvlInstance);
    EXPECT_EQ(engine().find("rooms")->childCount(), 1U);
    ticks(60);  // 25 steps of 0.02 s, each a tick or two
    // 25 steps of at most two ticks need up to 50, so 60 ticks cover the whole fade.
    EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(LevelRoad, AHintPlayingOrNothingLeftToHintIsRefusedWithAToastAndCostsNothing) {
    show(5);
    Object& room = *levelHost_->currentLvlInstance;
    auto& plan = room.add<HintWithAssets>();
    // The plan makes itself the shared instance during this tick; UseHint would have no plan to
    // ask before that.
    ticks(1);
    ASSERT_EQ(HintWithAssets::instance.get().get(), &plan);
    Object& dialogs = engine().create("dialogs");
    const int hints = PlayerPrefs::GetInt("hintsLeft");
    plan.playHint = true;
    levelHost_->UseHint(Ref<Object>(&dialogs));
    // Cleared before allDone is set, so each call is refused for one reason alone and the two
    // toasts prove both.
    plan.playHint = false;
    plan.allDone = true;
    levelHost_->UseHint(Ref<Object>(&dialogs));
    EXPECT_EQ(host().callsTo("ToastMsgHint").size(), 2U);
    EXPECT_TRUE(dialogs.activeSelf()) << "the dialog that asked stays open";
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), hints);
    EXPECT_FALSE(LevelController::hintUsed.get());
}

TEST_F(LevelRoad, LeavingASolvedRoomTurnsItsFadedTuneOff) {
    Object& player = engine().create("music");
    // The player stays off until its tune and room list are filled in, and starts with them
    // complete.
    player.setActive(false);
    auto& music = player.add<MusicController>();
    auto& tune = engine().create("tune", &player).add<SoundSource>();
    tune.setClipNamed("music/informatika");
    tune.loop = true;
    music.mainOne = true;
    music.room.push_back(RoomLevel{"current", Room::Universal, Ref<SoundSource>(&tune), 1.0F});
    player.setActive(true);
    ticks(1);
    Level& level = show(4);
    tune.play();
    level.FinishLevel();
    // 240 ticks are 4 s, enough for the door and the two seconds of fading.
    ticks(240);  // the door opens and the tune fades out over two seconds
    ASSERT_TRUE(tune.isPlaying()) << "a solved room's tune fades to silence but goes on";
    ASSERT_LT(tune.volume, 0.01F);
    show(5);
    ticks(2);
    EXPECT_TRUE(tune.isPlaying());
    // Playing alone would also be true of a tune still at zero volume, so the volume shows that it
    // really came back.
    EXPECT_GT(tune.volume, 0.5F) << "the next room with the same tune is heard";
}

TEST_F(LevelRoad, ASolvedRoomWithoutAStepPlanSpendsNoSkip) {
    Object& dialog = engine().create("help");
    auto& skip = dialog.add<Button>();
    // The host gets the button before the level is shown, so its state can be checked both before
    // and after the room is solved.
    levelHost_->useSkipBtn = Ref<Button>(&skip);
    Level& level = show(4);
    EXPECT_TRUE(skip.interactable);
    level.FinishLevel();
    ticks(1);
    EXPECT_FALSE(skip.interactable);
}

TEST_F(LevelRoad, AMissingTemplateLeadsBackToTheStartScreenWithProgressKept) {
    // The absent template is reported as one fault, which has to be announced beforehand.
    expectFaults(1);
    Object& start = engine().create("StartScreen");
    start.setActive(false);
    Object& notice = engine().create("LevelMissing");
    notice.setActive(false);
    levelHost_->startScreen = Ref<Object>(&start);
    levelHost_->levelMissingNotice = Ref<Object>(&notice);
    PlayerPrefs::SetInt("progress", 7);
    // Calls the host directly, because show() dereferences the current room and none exists after
    // this call.
    levelHost_->ToLevel(7);
    ticks(1);
    EXPECT_FALSE(levelHost_->currentLvlInstance);
    EXPECT_TRUE(start.activeSelf());
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_FALSE(levelHost_->LevelUI->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 7);
}

}  // namespace
}  // namespace lk::testing

namespace lk::testing {
namespace {

// Rooms are checked as they lie in the library, so neither a host nor a level controller is
// needed, only the animation system.
class RoomChecks : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AnimationSystem::install(engine());
    }
};

TEST_F(RoomChecks, AWrongRoomIsFoundWithoutPlayingIt) {
    EXPECT_THAT(checkRoom(engine().library().load("rooms/55")->root()), ::testing::IsEmpty());
    const std::vector<std::string> problems = checkRoom(engine().library().load("rooms/broken-5")->root());
    // Printing the list puts it into one string with the quotes inside each message escaped, which
    // is why the expected texts below contain a backslash before each quote.
    const std::string all = ::testing::PrintToString(problems);
    // The exact count matters as much as the texts: a seventh, unexpected problem would pass the
    // substring checks.
    EXPECT_EQ(problems.size(), 6U) << all;
    EXPECT_THAT(all, ::testing::HasSubstr("the last step is the door"));
    EXPECT_THAT(all, ::testing::HasSubstr("id 6 differs from the room's name \\\"5\\\""));
    EXPECT_THAT(all, ::testing::HasSubstr("stored active"));
    EXPECT_THAT(all, ::testing::HasSubstr("\\\"Gym\\\" is not one of the sixteen rooms"));
    EXPECT_THAT(all, ::testing::HasSubstr("animator"));
    EXPECT_THAT(all, ::testing::HasSubstr("must start hidden"));
}

TEST_F(RoomChecks, TheChemistryRoomHoldsItsPiecesWhereTheBlinksEndSwitchesThemOn) {
    EXPECT_THAT(checkRoom(engine().library().load("rooms/71")->root()), ::testing::IsEmpty());
    // ElementsAre with one matcher also demands that this is the only problem found.
    EXPECT_THAT(checkRoom(engine().library().load("rooms/broken-71")->root()),
                ::testing::ElementsAre(::testing::HasSubstr("holds no piece with a box collider")));
}

TEST_F(RoomChecks, TheLastRoomKeepsTheLayoutThatItsSkipReachesByPosition) {
    EXPECT_THAT(checkRoom(engine().library().load("rooms/99")->root()), ::testing::IsEmpty());
    // The skip finds objects by child index, so a moved child is a fault even when every object is
    // present.
    const std::vector<std::string> problems = checkRoom(engine().library().load("rooms/broken-99")->root());
    const std::string all = ::testing::PrintToString(problems);
    EXPECT_EQ(problems.size(), 3U) << all;
    EXPECT_THAT(all, ::testing::HasSubstr("child 1 must be the room background"));
    // The message spells out a path from the root: child 4, then child 0, then child 0 again.
    EXPECT_THAT(all, ::testing::HasSubstr("child 4, its child 0, that one's child 0 needs the box collider"));
    EXPECT_THAT(all, ::testing::HasSubstr("the last of the three children that the skip removes"));
}

}  // namespace
}  // namespace lk::testing
