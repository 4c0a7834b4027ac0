/*
 * Checks the free-spin timer, the two prize wheels and the stopper that pays out, first through
 * the plain rules and then in the loaded scene. Using a free spin starts a four-hour window whose
 * end is stored; while it runs, the spin button gives way to another, and at its end the spin
 * comes back. The window is recounted from the clock at launch and on resume, and from frames in
 * between. Prizes change the stored hints and coins and choose which parts of the win screen show.
 */
#include "shop/wheels/wheels.hpp"

#include <chrono>

#include <gmock/gmock.h>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "shop/wheels/free_spin_timer.hpp"
#include "shop/wheels/wheel_rules.hpp"
#include "support/recording_host.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {
namespace {

using std::chrono::seconds;

// The names are keys, not amounts to be parsed: "x3Hint" gives two hints and "1000Coins" gives 50
// coins. A name that is not known pays nothing and has no text.
TEST(WheelRules, TheFieldsAndPrizesPayWhatTheyPay) {
    struct Field {
        const char* name;
        int coins;
    };
    for (const Field& f : {Field{"polje", 40}, Field{"polje (1)", 50}, Field{"polje (2)", 60}, Field{"polje (3)", 50},
                           Field{"polje (4)", 500}, Field{"polje (5)", 0}, Field{"polje (7)", 0}, Field{"", 0}}) {
        EXPECT_EQ(shop::fieldCoins(f.name), f.coins) << f.name;
    }
    struct Prize {
        const char* name;
        int hints, skips, coins, text;
        const char* amount;
    };
    for (const Prize& p :
         {Prize{"1xHint", 1, 0, 0, 2, "1"}, Prize{"x3Hint", 2, 0, 0, 2, "2"}, Prize{"1xSkip", 0, 1, 0, 2, "1"},
          Prize{"40Coins", 0, 0, 40, 3, "40"}, Prize{"500Coins", 0, 0, 500, 1, "500"},
          Prize{"1000Coins", 0, 0, 50, 3, "50"}, Prize{"50Coins", 0, 0, 50, 3, "50"}, Prize{"other", 0, 0, 0, 0, ""}}) {
        const shop::WheelPrize won = shop::wheelPrize(p.name);
        EXPECT_EQ(won.hints, p.hints) << p.name;
        EXPECT_EQ(won.skips, p.skips) << p.name;
        EXPECT_EQ(won.coins, p.coins) << p.name;
        EXPECT_EQ(won.text, p.text) << p.name;
        EXPECT_EQ(won.amount, p.amount) << p.name;
    }
    EXPECT_THAT(shop::wheelPrize("500Coins").shown, ::testing::ElementsAre(0, 4));
    EXPECT_TRUE(shop::wheelPrize("other").shown.empty());
}

TEST(WheelRules, TheCountdownAndTheReminder) {
    // Hours are written without padding, minutes and seconds with two digits.
    EXPECT_EQ(shop::spinCountdown(3 * 3600 + 5 * 60 + 7), "3:05:07");
    EXPECT_EQ(shop::spinCountdown(59), "0:00:59");
    // A delay under a minute is raised to 60 seconds; a longer one is kept as it is.
    EXPECT_EQ(shop::freeSpinNotificationDelay(30), 60);
    EXPECT_EQ(shop::freeSpinNotificationDelay(5000), 5000);
}

/// The free-spin timer and both wheels, on a store kept in a file so that the game can be launched again on it.
class Wheels : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        clock_ = std::make_shared<ManualClock>(std::chrono::sys_days{std::chrono::year{2026} / 5 / 4} +
                                               std::chrono::hours(9));
        launch();
    }
    void launch() {
        makeEngine(EngineSetup{assets() / "shop", {"wheels"}, clock_, 1, {}});
        AnimationSystem::install(engine());
        engine().setPreferences(
            std::make_unique<PreferenceStore>(PreferenceStore::open(folder_.path() / "prefs.sqlite")));
        // Written once the store is in place and before the scene loads, so components find it as
        // they start.
        PlayerPrefs::SetString("language", "english");
        engine().loadScene(0);
        ticks(2);
    }
    Object& at(std::string_view path) {
        Object* ui = engine().find("ui");
        if (ui == nullptr) throw std::runtime_error("the scene did not load:\n" + joined());
        return *ui->findPath(path);
    }
    bool shown(std::string_view path) { return at(path).activeSelf(); }
    Timer& timer() { return *at("timer").get<Timer>(); }
    SpinTheWheel& wheelB() { return *at("wheelB").get<SpinTheWheel>(); }
    /// The free-spin notifications asked for, among all those asked for.
    std::vector<RecordingHost::Call> notifications() {
        // Other notifications use the same host call, so they are told apart by id: 999 is sent
        // when a spin is ready at the pause, 1000 when the window is still running.
        std::vector<RecordingHost::Call> found;
        for (const auto& call : host().callsTo("SqueduleNotif")) {
            if (call.arguments.at(0) == HostArgument(999) || call.arguments.at(0) == HostArgument(1000)) {
                found.push_back(call);
            }
        }
        return found;
    }

    std::shared_ptr<ManualClock> clock_;
    TempFolder folder_;
};

TEST_F(Wheels, TheWindowSurvivesARelaunchAndEndsOnTime) {
    EXPECT_TRUE(shown("spin")) << "a new player has a free spin";
    timer().StartCounting();
    EXPECT_FALSE(shown("spin"));
    EXPECT_TRUE(shown("more"));
    EXPECT_EQ(PlayerPrefs::GetInt("notifSpin"), 1);
    clock_->advance(seconds(3600));
    launch();
    EXPECT_TRUE(timer().showTimeLeft);
    // One of the four hours has passed, so three are left.
    EXPECT_EQ(timer().timeLeft, 3 * 3600);
    EXPECT_FALSE(shown("spin"));
    ticks(1);
    EXPECT_EQ(timer().timeCounter, "3:00:00");

    // The clock is now one hour before the start of the window, which leaves 4 + 1 = 5 hours.
    clock_->advance(-seconds(2 * 3600));
    launch();
    EXPECT_EQ(timer().timeLeft, 5 * 3600) << "a clock set back leaves a longer window, not a free spin";

    // Exactly the time left: reaching the end is enough to give the spin back.
    clock_->advance(seconds(5 * 3600));
    launch();
    EXPECT_TRUE(shown("spin"));
    EXPECT_FALSE(shown("more"));
}

TEST_F(Wheels, AnEndExactlyOneWindowAheadMeansAFreeSpin) {
    const long long now = StoredValues::getLong("timeStart");
    // The clock has not moved since the first launch, so the time left equals the full 14,400
    // seconds. That exact value is read as no window running, which is why the other tests move
    // the clock before they relaunch.
    StoredValues::setLong("timeEnd", now + 4 * 3600);
    launch();
    EXPECT_FALSE(timer().showTimeLeft);
    EXPECT_TRUE(shown("spin"));
}

TEST_F(Wheels, TheWindowCountsGameSecondsAndOpensTheSpinAtItsEnd) {
    timer().StartCounting();
    // Leaves two seconds to count. After 61 frames about one has passed and the window still runs;
    // 62 more take it past the second.
    timer().timeStart = timer().timeEnd - 2;
    // Disabled by hand, to show that the end of the window makes the button usable again as well
    // as visible.
    at("spin").get<Button>()->setInteractable(false);
    ticks(61);
    EXPECT_TRUE(timer().showTimeLeft);
    ticks(62);
    EXPECT_FALSE(timer().showTimeLeft);
    EXPECT_TRUE(shown("spin"));
    EXPECT_TRUE(at("spin").get<Button>()->interactable);
}

TEST_F(Wheels, PausingSchedulesTheRightReminder) {
    engine().pause(true);
    ASSERT_EQ(notifications().size(), 1U);
    EXPECT_EQ(notifications()[0].arguments.at(0), HostArgument(999));
    // The spin is already available, so the reminder has no delay.
    EXPECT_EQ(notifications()[0].arguments.at(2), HostArgument(0));
    engine().pause(false);
    timer().StartCounting();
    // 30 seconds are left, and the reminder is held to the minimum of 60.
    timer().timeEnd = timer().timeStart + 30;
    host().forget();
    engine().pause(true);
    ASSERT_EQ(notifications().size(), 1U);
    EXPECT_EQ(notifications()[0].arguments.at(0), HostArgument(1000));
    EXPECT_EQ(notifications()[0].arguments.at(2), HostArgument(60));
}

TEST_F(Wheels, TimeAwayCountsOnResume) {
    timer().StartCounting();
    engine().pause(true);
    // The clock moves while the game is paused and no frame follows, so the resume alone has to
    // recount the window and bring the spin back.
    clock_->advance(seconds(4 * 3600));
    engine().pause(false);
    EXPECT_TRUE(shown("spin"));
    EXPECT_FALSE(timer().showTimeLeft);
}

TEST_F(Wheels, TheBadgeWaitsForTheFirstFreeSpin) {
    ticks(1);
    EXPECT_FALSE(at("spin/badge").get<Image>()->enabled()) << "hidden before the first free spin";
    // Lowers the flag that kept the badge hidden. From here on the badge follows the spin button
    // and goes away when the button stops being interactable.
    at("spin/badge").get<NotifHelper>()->SetShowBool(false);
    ticks(1);
    EXPECT_TRUE(at("spin/badge").get<Image>()->enabled());
    EXPECT_TRUE(at("spin/badge/count").get<Label>()->enabled());
    at("spin").get<Button>()->setInteractable(false);
    ticks(1);
    EXPECT_FALSE(at("spin/badge").get<Image>()->enabled());
}

TEST_F(Wheels, WheelAStoppingOnAFieldThatPaysNothingStillStartsTheWindow) {
    SpinWheel& wheel = *at("wheelA").get<SpinWheel>();
    wheel.SpinTheWheel();
    ticks(5);
    wheel.Stop();
    // The field is set by hand after Stop, so the result does not depend on where the wheel comes
    // to rest.
    wheel.lastField = Ref<Object>(at("polje (6)"));
    ticks(101);
    EXPECT_FALSE(wheel.stopSpining);
    EXPECT_FALSE(at("startA").get<Button>()->enabled());
    EXPECT_TRUE(timer().showTimeLeft);
    // The end screen comes some frames after the wheel has stopped, so it is checked separately
    // from the timer.
    ticks(31);
    EXPECT_TRUE(shown("ended"));
}

TEST_F(Wheels, WheelBIgnoresASpinWhileSlowingAndAVideoSpinLeavesTheWindow) {
    wheelB().StartSpinning();
    ticks(1);
    EXPECT_TRUE(wheelB().spinning);
    EXPECT_FALSE(shown("back"));
    wheelB().StopSpinning();
    EXPECT_TRUE(timer().showTimeLeft) << "a free spin starts the window when it is stopped";
    ticks(2);
    // Makes sure the wheel really is between full speed and rest, otherwise the ignored spin below
    // would prove nothing.
    ASSERT_GT(wheelB().speed, 0.0F);
    ASSERT_LT(wheelB().speed, wheelB().originalSpeed);
    wheelB().StartSpinning();
    EXPECT_TRUE(wheelB().slowDown) << "still slowing";
    ticks(30);
    EXPECT_FLOAT_EQ(wheelB().speed, 0.0F);

    // Clears the window left by the free spin. The spin that follows must leave both showTimeLeft
    // and timeEnd as they are here, even after it is stopped.
    timer().ResetTimePrefs();
    timer().showTimeLeft = false;
    const long long end = timer().timeEnd;
    wheelB().StartSpinningWithoutResetTime();
    ticks(3);
    EXPECT_TRUE(wheelB().spinning);
    EXPECT_FALSE(wheelB().freeSkip);
    wheelB().StopSpinning();
    EXPECT_FALSE(timer().showTimeLeft);
    EXPECT_EQ(timer().timeEnd, end);
}

TEST_F(Wheels, TheStopperPaysThePrizeItTouchedLast) {
    Stoper& stopper = *at("stopper").get<Stoper>();
    PlayerPrefs::SetInt("hintsLeft", 1);
    stopper.Prize = Ref<Object>(at("x3Hint"));
    stopper.CheckPrize();
    // The payout and the win screen come some frames after CheckPrize, so the values are read only
    // then. One hint plus the two won makes three.
    ticks(15);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 3) << "x3Hint pays two";
    EXPECT_TRUE(shown("win/v1"));
    EXPECT_TRUE(shown("win/v5"));
    EXPECT_FALSE(shown("win/v0"));
    EXPECT_EQ(at("win/v5").get<Label>()->text, "2");
    EXPECT_TRUE(shown("finished"));

    StoredValues::setLong("coins", 0);
    stopper.Prize = Ref<Object>(at("1000Coins"));
    stopper.CheckPrize();
    ticks(15);
    EXPECT_EQ(StoredValues::getLong("coins"), 50);
    EXPECT_EQ(at("win/v9").get<Label>()->text, "50");
    // The part shown for the previous prize is hidden again, so prizes do not pile up on the win
    // screen.
    EXPECT_FALSE(shown("win/v1"));

    // Hidden first, so that seeing it again shows that a stop without a prize also completes the
    // spin, with all ten parts of the win screen off.
    at("finished").setActive(false);
    stopper.Prize = Ref<Object>(at("nothing"));
    stopper.CheckPrize();
    ticks(15);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(shown("win/v" + std::to_string(i))) << i;
    EXPECT_TRUE(shown("finished"));
}

}  // namespace
}  // namespace lk::testing
