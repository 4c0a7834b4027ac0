/*
 * Checks which notifications the game asks the host to schedule when it is paused, and what a
 * player gets on returning through one. The rules are tested first as plain functions. The
 * fixtures then put controllers beside a recording host, set the stored progress and the level in
 * play, pause the engine and compare the recorded calls. The stored values, the static instances
 * and the host's call list are shared state, so progress is stored before a controller starts, and
 * earlier calls are forgotten before a pause is judged.
 */
#include "shop/notifications/retention.hpp"

#include <chrono>

#include <gmock/gmock.h>

#include "engine/input/input.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "host/communication_controller.hpp"
#include "level/hints/arrow_to_help.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "shop/notifications/retention_rules.hpp"
#include "shop/wheels/free_spin_timer.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(RetentionRules, WhichLevelsCountForTheRun) {
    struct Case {
        int n, first, last;
        bool counts;
    };
    // A level counts when it is not below the first and lies above the last one counted. Gaps are
    // allowed, so 9 counts after 7, while a level solved again, such as 5 after 5, does not.
    for (const Case& c : {Case{5, 5, 0, true}, Case{6, 5, 5, true}, Case{5, 5, 5, false}, Case{4, 5, 0, false},
                          Case{9, 5, 7, true}, Case{7, 5, 9, false}}) {
        EXPECT_EQ(retention::countsForRun(c.n, c.first, c.last), c.counts) << c.n << " " << c.first << " " << c.last;
    }
}

TEST(RetentionRules, TheMotivationalAndPraiseRules) {
    // 1.25 times the average, a gift given, progress 15: due; the edges of each condition are not.
    EXPECT_TRUE(retention::motivationalDue(125, 100, true, 1, 15));
    // 120 s is 1.2 times the average and falls short. The lines after it change one condition at a
    // time while the time stays long enough, so each refusal has a single cause.
    EXPECT_FALSE(retention::motivationalDue(120, 100, true, 1, 15));
    EXPECT_FALSE(retention::motivationalDue(125, 100, false, 1, 15));
    EXPECT_FALSE(retention::motivationalDue(125, 100, true, 2, 15));
    EXPECT_FALSE(retention::motivationalDue(125, 100, true, 0, 20));
    // Ten levels from 5 to 14, 1 s under the sum of averages is not enough; more is.
    EXPECT_TRUE(retention::praiseDue(5, 14, 398.9F, 400));
    // With averages that add up to 400 the time must be below 399, so exactly 399 is refused. The
    // next two lines refuse nine levels, 5 to 13, and a run with no time recorded.
    EXPECT_FALSE(retention::praiseDue(5, 14, 399, 400));
    EXPECT_FALSE(retention::praiseDue(5, 13, 100, 400));
    EXPECT_FALSE(retention::praiseDue(5, 14, 0, 400));
}

TEST(RetentionRules, AnOlderPlayerGetsOneGiftANewerOneTwo) {
    // The arguments are the gifts so far, the progress and the skips left. At progress 12 one gift
    // takes the count from 0 straight to 2, so the next request is refused; at progress 5 the
    // count goes 0, 1, 2 and allows two gifts.
    const auto older = retention::motivationalGift(0, 12, 0);
    EXPECT_TRUE(older.possible);
    EXPECT_EQ(older.motivaciona, 2);
    EXPECT_TRUE(older.grantSkip);
    EXPECT_FALSE(retention::motivationalGift(2, 12, 0).possible);

    const auto first = retention::motivationalGift(0, 5, 0);
    EXPECT_EQ(first.motivaciona, 1);
    const auto second = retention::motivationalGift(1, 5, 0);
    EXPECT_TRUE(second.possible);
    EXPECT_EQ(second.motivaciona, 2);
    EXPECT_FALSE(retention::motivationalGift(2, 5, 0).possible);

    // A player who still has skips gets the gift without another skip and is shown where to use
    // one.
    const auto withSkips = retention::motivationalGift(0, 5, 3);
    EXPECT_TRUE(withSkips.possible);
    EXPECT_FALSE(withSkips.grantSkip);
    EXPECT_TRUE(withSkips.pointAtSkip);
}

TEST(RetentionRules, TheNotificationTextIsFoundByIdAndLanguage) {
    const std::string document =
        "<root><notification_text><id_999><english>Come <b>back</b></english></id_999></notification_text></root>";
    // Markup inside the text is dropped and the words in it are kept.
    EXPECT_EQ(retention::notificationText(document, 999, "english"), "Come back");
    EXPECT_EQ(retention::notificationText(document, 999, "deutsch"), std::nullopt);
    EXPECT_EQ(retention::notificationText(document, 1011, "english"), std::nullopt);
    // A stored language that is no element name finds nothing, and changes nothing of the search.
    EXPECT_EQ(retention::notificationText(document, 999, "english | //id_999"), std::nullopt);
    // A document that cannot be parsed gives no text instead of an error, so a broken file costs
    // no more than the notification.
    EXPECT_EQ(retention::notificationText("<not xml", 999, "english"), std::nullopt);
}

/// The retention controller beside the bridge, with a level in play at order index 5 of a new player's order.
class Retention : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Stored before the controller is created, because the controller takes the first level of
        // its run from the progress when it starts.
        PlayerPrefs::SetInt("progress", 5);
        bridge_ = &engine().create("CommunicationController").add<CommunicationController>();
        order_ = &engine().create("order").add<RasporedNivoa>();
        // The order has to be built before UzmiIDPoIndexu() can turn an index into a level id.
        order_->FixLevels();
        // The level and its host stay inactive: only what the controller reads of them matters here.
        Object& room = engine().create("room");
        room.setActive(false);
        level_ = &room.add<Level>();
        level_->id = order_->UzmiIDPoIndexu(5);
        level_->averageTime = 100;
        // The controller finds the level and its host through these static instances, so both must
        // be set before it runs.
        Level::instance = Ref<Level>(level_);
        Object& hostObject = engine().create("host");
        hostObject.setActive(false);
        LevelController& levelHost = hostObject.add<LevelController>();
        levelUi_ = &engine().create("levelUI");
        levelHost.LevelUI = Ref<Object>(levelUi_);
        LevelController::instance = Ref<LevelController>(&levelHost);
        controller_ = &engine().create("retention").add<RetentionNotifController>();
        ticks(2);
        // Calls made while the components start are thrown away, so the tests see just what a
        // pause or a gift causes.
        host().forget();
    }
    /// Solves the level at `index` after `seconds` of play, against an average of 40 s.
    void solve(int index, float seconds) {
        // One Level object stands for all levels: its id, time and average are overwritten each
        // time. A test that needs the earlier values afterwards has to set them again.
        level_->id = order_->UzmiIDPoIndexu(index);
        level_->timePass = seconds;
        level_->averageTime = 40;
        controller_->PresoNivo();
    }
    std::vector<std::vector<HostArgument>> retentionCalls() {
        std::vector<std::vector<HostArgument>> found;
        for (const auto& call : host().callsTo("SqueduleRetentionNotif")) found.push_back(call.arguments);
        return found;
    }
    // The host's arguments carry their type, so the numbers are made std::int32_t explicitly to
    // compare equal with the recorded ones.
    static std::vector<HostArgument> ints(std::initializer_list<int> values) {
        std::vector<HostArgument> out;
        for (int v : values) out.emplace_back(std::int32_t{v});
        return out;
    }

    CommunicationController* bridge_ = nullptr;
    RasporedNivoa* order_ = nullptr;
    Level* level_ = nullptr;
    Object* levelUi_ = nullptr;
    RetentionNotifController* controller_ = nullptr;
};

TEST_F(Retention, AStuckPlayerGetsTheMotivationalNotificationAlone) {
    // Index 5 is reported as 6: the levels handed to the host are counted from 1.
    EXPECT_EQ(controller_->pocetniNivo, 6);
    // Fifteen levels of 10 s make 150 s against averages of 600 s, so praise would be due as well.
    // The motivational notice must win, and only one of the two may be scheduled.
    for (int i = 5; i < 20; ++i) solve(i, 10);  // enough for praise too
    // solve() has changed the level, its average and its time, so the stuck state, 125 s against
    // 100 s, is put back here.
    level_->id = order_->UzmiIDPoIndexu(5);
    level_->averageTime = 100;
    level_->timePass = 125;
    PlayerPrefs::SetInt("motivaciona", 1);
    PlayerPrefs::SetInt("progress", 15);
    engine().pause(true);
    EXPECT_THAT(retentionCalls(), ElementsAre(ints({1012, 0, 0, 0, 6})));

    host().forget();
    engine().pause(false);
    EXPECT_THAT(retentionCalls(), IsEmpty()) << "a resume schedules nothing";
    levelUi_->setActive(false);
    engine().pause(true);
    // The numbers are the first level 6, the last level 20 (index 19 plus 1) and the 150 s spent
    // on the fifteen levels.
    EXPECT_THAT(retentionCalls(), ElementsAre(ints({1011, 6, 20, 150, 0})))
        << "without the level screen, the praise rule is asked";
}

TEST_F(Retention, PraiseNeedsTenNewLevelsSolvedQuickly) {
    PlayerPrefs::SetInt("progress", 20);
    level_->timePass = 125;  // stuck, but too far on for the motivational notice
    // Indices 5 to 13 are nine levels, one short of the ten that praise needs, at 30.5 s each.
    for (int i = 5; i < 14; ++i) solve(i, 30.5F);
    solve(10, 1);  // solved again: counts once
    solve(4, 1);   // below the run's start: never counts
    engine().pause(true);
    EXPECT_THAT(retentionCalls(), IsEmpty()) << "nine levels are not enough";
    // The tenth level brings the total to 305 s, under the 399 s allowed. Had either extra solve
    // above counted, the total would be 306 s or more.
    solve(14, 30.5F);
    EXPECT_EQ(controller_->zadjniPredjeni, 15);
    EXPECT_FLOAT_EQ(controller_->ukupnoVremePredjenih, 305.0F);
    engine().pause(true);
    EXPECT_THAT(retentionCalls(), ElementsAre(ints({1011, 6, 15, 305, 0})));
}

TEST_F(Retention, AMotivationalGiftWithSkipsPointsAtTheSkipButtonOfThatLevel) {
    // The skip pointer on a button of the level's interface, with its pointer as the first child.
    Object& skip = engine().create("skip");
    Object& pointer = engine().create("pointer", &skip);
    pointer.setActive(false);
    skip.setActive(false);
    auto& skipPointer = skip.add<RetentionPointerForSkip>();
    Object& idle = engine().create("idle");
    // The arrow must exist before the gift is asked for, because the gift changes its timer.
    ArrowToHelp& arrow = idle.add<ArrowToHelp>();
    ticks(1);

    PlayerPrefs::SetInt("skipsLeft", 2);
    EXPECT_FALSE(controller_->MotivacionaNagradaMoguca()) << "a player with skips is granted none";
    EXPECT_EQ(PlayerPrefs::GetInt("motivaciona"), 1);
    EXPECT_EQ(RetentionNotifController::ponudiSkipZaLevel.get(), 5);
    // The arrow's clock is moved to 21 s and its start to 21.02 s, so it appears about 0.02 s
    // later instead of after its usual wait.
    EXPECT_FLOAT_EQ(arrow.timePass, 21.0F);
    EXPECT_FLOAT_EQ(arrow.startArrowAfter, 21.02F);
    EXPECT_FALSE(ArrowToHelp::upaliTekst.get());

    // On another level the pointer stays hidden.
    level_->id = order_->UzmiIDPoIndexu(7);
    skip.setActive(true);
    ticks(1);
    EXPECT_FALSE(pointer.activeSelf());
    // The button is hidden and shown again, because the pointer decides whether to appear when its
    // object is switched on.
    skip.setActive(false);
    // On the level at "progress" it shows, and the first press takes it away with the offer.
    level_->id = order_->UzmiIDPoIndexu(5);
    skip.setActive(true);
    ticks(1);
    EXPECT_TRUE(pointer.activeSelf());
    EXPECT_TRUE(skipPointer.upalioPointer);
    // The press lands at an arbitrary spot: the pointer goes away on a press, without a check that
    // the button was hit. The offer is cleared to -1, so it will not show again for this level.
    InputEvent press;
    press.kind = InputEvent::Kind::PointerDown;
    press.position = glm::vec2(10, 10);
    engine().input().queue(press);
    ticks(1);
    EXPECT_FALSE(pointer.activeSelf());
    EXPECT_EQ(RetentionNotifController::ponudiSkipZaLevel.get(), -1);

    // Without skips the bridge is told to grant one; a newer player has one more gift after that, then none.
    PlayerPrefs::SetInt("skipsLeft", 0);
    EXPECT_TRUE(controller_->MotivacionaNagradaMoguca());
    EXPECT_EQ(PlayerPrefs::GetInt("motivaciona"), 2);
    // Two gifts are the limit for a newer player. The refusal must also leave the stored count at
    // 2.
    EXPECT_FALSE(controller_->MotivacionaNagradaMoguca());
    EXPECT_EQ(PlayerPrefs::GetInt("motivaciona"), 2);
}

TEST_F(Retention, TheBridgeGrantsTheSkipOfAMotivationalGift) {
    PlayerPrefs::SetInt("skipsLeft", 0);
    bridge_->GiftScreenOnStart("gift_motivaciona");
    EXPECT_TRUE(bridge_->motivacionaGift);
    EXPECT_EQ(PlayerPrefs::GetInt("skipsLeft"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("motivaciona"), 1);
    PlayerPrefs::SetInt("progress", 12);
    // The skips are set to zero again, because a player who has some would get the pointer and no
    // new skip.
    PlayerPrefs::SetInt("skipsLeft", 0);
    bridge_->GiftScreenOnStart("gift_motivaciona");
    EXPECT_TRUE(bridge_->motivacionaGift) << "the second gift of a player who had one at an earlier stage";
    // At progress 12 a gift adds 2 to the count, so the single earlier gift takes it from 1 to 3.
    // With that the limit is passed and the next request is refused, leaving the one skip granted
    // here.
    EXPECT_EQ(PlayerPrefs::GetInt("motivaciona"), 3);
    bridge_->GiftScreenOnStart("gift_motivaciona");
    EXPECT_FALSE(bridge_->motivacionaGift);
    EXPECT_EQ(PlayerPrefs::GetInt("skipsLeft"), 1);
}

/// The daily reminder's component, reading the fixture's texts.
class DailyReminder : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        reminder_ = &engine().create("notifications").add<NotificationsController>();
        // The path is set before the first tick, so the component has the fixture's texts from its
        // start.
        reminder_->xml = "shop/notifications.xml";
        ticks(1);
    }
    std::vector<RecordingHost::Call> daily() { return host().callsTo("SqueduleNotif"); }
    NotificationsController* reminder_ = nullptr;
};

TEST_F(DailyReminder, APauseSchedulesTheDailyReminderInThePlayersLanguage) {
    engine().pause(true);
    ASSERT_EQ(daily().size(), 1U);
    // With no language stored the English text is used. The delay is one day in seconds, 24 x 3600
    // = 86400.
    EXPECT_EQ(
        daily()[0].arguments,
        (std::vector<HostArgument>{std::int32_t{999}, std::string("Your daily puzzle waits"), std::int32_t{86400}}));
    host().forget();
    // The language is changed after the component has started, so the next pause must read it
    // again and not keep the earlier text.
    PlayerPrefs::SetString("language", "deutsch");
    engine().pause(false);
    EXPECT_THAT(daily(), IsEmpty());
    engine().pause(true);
    ASSERT_EQ(daily().size(), 1U);
    EXPECT_EQ(daily()[0].arguments.at(1), HostArgument(std::string("Dein Rätsel wartet")));
}

TEST_F(DailyReminder, NoTextOrAFreeSpinTimerMeansNoReminder) {
    // The fixture has no text in this language, and then nothing is scheduled: neither an empty
    // notification nor one in another language.
    PlayerPrefs::SetString("language", "thai");
    engine().pause(true);
    EXPECT_THAT(daily(), IsEmpty());
    // English is known to have a text, so the silence that follows can come from the running timer
    // alone.
    PlayerPrefs::SetString("language", "english");
    Timer::timerStarted = true;
    engine().pause(true);
    EXPECT_THAT(daily(), IsEmpty()) << "the free-spin timer keeps 999 for itself";
}

/// The main scene's notifications on a clock that the test moves: the free-spin timer keeps 999 for itself, and the
/// retention rules add theirs.
class PauseNotifications : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        clock_ = std::make_shared<ManualClock>(std::chrono::sys_days{std::chrono::year{2026} / 7 / 1});
        makeEngine(EngineSetup{assets() / "shop", {"notifications"}, clock_, 1, {}});
        freshStore();
        // Stored before the scene loads, so its components start with this progress. Twelve is
        // still early enough for the motivational notice that the first test expects.
        PlayerPrefs::SetInt("progress", 12);
        engine().loadScene(0);
        ticks(2);
    }
    // Collects the first argument, the notification's id, from both scheduling methods in one
    // list, so a test sees all that a pause asked for and an unexpected id fails it too.
    std::vector<int> scheduled() {
        std::vector<int> ids;
        for (const auto& call : host().calls()) {
            if (call.method == "SqueduleNotif" || call.method == "SqueduleRetentionNotif") {
                ids.push_back(std::get<std::int32_t>(call.arguments.at(0)));
            }
        }
        return ids;
    }
    std::shared_ptr<ManualClock> clock_;
};

TEST_F(PauseNotifications, APauseSchedulesTheFreeSpinReminderByTheClockAndNoDailyOne) {
    Timer& timer = *engine().find("ui")->findPath("timer")->get<Timer>();
    timer.StartCounting();
    clock_->advance(std::chrono::hours(1));
    // The remaining time is worked out again on the resume. One hour has passed on the clock and
    // three are left, so the pause below must ask for 3 x 3600 = 10800 seconds.
    engine().pause(false);  // back after an hour away: the clock says three hours are left
    host().forget();
    engine().pause(true);
    // Besides the bridge's own low-coins notice, 1007.
    EXPECT_THAT(scheduled(), ::testing::UnorderedElementsAre(1000, 1007));
    EXPECT_EQ(host().callsTo("SqueduleNotif").front().arguments.at(2), HostArgument(std::int32_t{3 * 3600}));

    // A stuck player on the level screen is told the motivational notice as well.
    Object& room = engine().create("room");
    room.setActive(false);
    Level& level = room.add<Level>();
    RasporedNivoa& order = engine().create("order").add<RasporedNivoa>();
    order.FixLevels();
    level.id = order.UzmiIDPoIndexu(12);
    // 100 s against an average of 60 s is about 1.67 times, above the 1.25 that counts as stuck.
    level.averageTime = 60;
    level.timePass = 100;
    Level::instance = Ref<Level>(&level);
    Object& hostObject = engine().create("host");
    hostObject.setActive(false);
    LevelController& levelHost = hostObject.add<LevelController>();
    levelHost.LevelUI = Ref<Object>(&engine().create("levelUI"));
    LevelController::instance = Ref<LevelController>(&levelHost);
    engine().pause(false);
    host().forget();
    // The motivational notice 1012 has to come on top of the other two: the retention rules
    // neither replace the free-spin reminder nor are held back by it.
    engine().pause(true);
    EXPECT_THAT(scheduled(), ::testing::UnorderedElementsAre(1000, 1007, 1012));
}

TEST_F(PauseNotifications, AFailingHostLosesOnlyTheNotifications) {
    // From here the host's calls fail. The pause and the resume must go through regardless, and
    // the recorded calls prove that the notifications were tried and not skipped.
    host().failEverything();
    engine().pause(true);
    engine().pause(false);
    EXPECT_FALSE(host().calls().empty()) << "the notifications were asked for, and failed quietly";
}

}  // namespace
}  // namespace lk::testing
