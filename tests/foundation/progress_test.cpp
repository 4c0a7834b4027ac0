/*
 * Covers the player's progress: the counters granted at first start, points and level progress,
 * and what the shop sells. The rule functions are tested alone with plain numbers; the Progress
 * fixture puts a PlayerPrefsController beside a recording host that supplies starting counters and
 * prices, and a level order of 140 levels. Results are mostly read back from the preferences,
 * since later sessions start from there. A test that needs earlier progress stores it before its
 * first call of controller().
 */
#include <gmock/gmock.h>

#include "engine/scene/object.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "host/communication_controller.hpp"
#include "level/screens/help_screen.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using ::testing::Each;
using ::testing::Eq;

TEST(ProgressRules, PacksAndSpendingThresholds) {
    ASSERT_TRUE(shopPack(7));
    EXPECT_EQ(shopPack(7)->amount, 25);
    EXPECT_EQ(shopPack(7)->pricePosition, 3);
    EXPECT_FALSE(shopPack(7)->skips);
    EXPECT_EQ(shopPack(8)->amount, 10);
    EXPECT_EQ(shopPack(8)->pricePosition, 2);
    EXPECT_TRUE(shopPack(4)->skips);
    EXPECT_FALSE(shopPack(9));
    EXPECT_FALSE(shopPack(-1));

    struct Case {
        int spent, last, reported;
    };
    const Case cases[] = {{150, 0, 0},   {250, 0, 200},     {250, 200, 0},      {800, 200, 750},
                          {800, 0, 750}, {2100, 750, 2000}, {3200, 2000, 3000}, {3000, 0, 3000}};
    // The result is the highest threshold reached, or 0 if that one was already reported. 800
    // after 0 gives 750 and passes over 200; 250 after 200 gives 0.
    for (const Case& c : cases) {
        EXPECT_EQ(spendingThresholdToReport(c.spent, c.last), c.reported) << c.spent << " after " << c.last;
    }
    // A short array is filled up with -1, the mark of a level without points, and a long one loses
    // its tail.
    EXPECT_EQ(fitPointsArray({5, 6}, 4), (std::vector<int>{5, 6, -1, -1}));
    EXPECT_EQ(fitPointsArray({5, 6, 7}, 2), (std::vector<int>{5, 6}));
}

class Progress : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The answers must be in place before a controller runs, because the first start reads
        // them.
        host().willReturn("getStartingCoins", 100);
        host().willReturn("getStartingHints", 3);
        host().willReturn("getStartingSkips", 2);
        engine().create(std::string(CommunicationController::kObjectName)).add<CommunicationController>();
        engine().create("order").add<RasporedNivoa>();
    }
    PlayerPrefsController& controller() {
        // Created on first use, so a test can fill the store beforehand; the two ticks let the
        // component start and do its first-start work.
        if (controller_ == nullptr) {
            Object& camera = engine().create("Main Camera");
            controller_ = &camera.add<PlayerPrefsController>();
            ticks(2);
        }
        return *controller_;
    }
    void startScreen() {
        controller().StartScreenLoad();
        ticks(5);
    }
    PlayerPrefsController* controller_ = nullptr;
};

TEST_F(Progress, TheFirstStartGrantsTheHostsStartingCounters) {
    controller();
    EXPECT_EQ(StoredValues::getLong("coins"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("skipsLeft"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("start"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Version_2_11"), "aaa");
    EXPECT_TRUE(PlayerPrefsController::lastVersion.get());
    EXPECT_EQ(controller().FirstStart, 1);

    // The next load of the main scene grants nothing more.
    engine().create("Main Camera").add<PlayerPrefsController>();
    ticks(2);
    EXPECT_EQ(StoredValues::getLong("coins"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 3);
}

TEST_F(Progress, CompletionsMoveProgressUpToTheLastLevel) {
    PlayerPrefs::SetInt("progress", 5);
    startScreen();
    PlayerPrefsController& c = controller();
    ASSERT_EQ(c.pointsArray.size(), 140U);
    EXPECT_THAT(c.pointsArray, Each(Eq(-1)));
    const RasporedNivoa& order = *RasporedNivoa::instance.get();

    // Levels are passed by id while progress and points go by index, so the order translates.
    // Finishing index 5 at progress 5 moves progress to 6.
    c.UpdatePointsAndProgress(order.UzmiIDPoIndexu(5), 612.5F, 10);
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 6);
    EXPECT_EQ(StoredValues::getIntArray("points").at(5), 612);  // halves round to even
    EXPECT_EQ(StoredValues::getLong("coins"), 110);

    c.UpdatePointsAndProgress(order.UzmiIDPoIndexu(2), 613.5F, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 6) << "an earlier level does not move progress";
    EXPECT_EQ(StoredValues::getIntArray("points").at(2), 614);
    // The other 138 entries are -1 and must not lower the sum, which is 1226.
    EXPECT_EQ(c.SumOfPoints(), 612 + 614);

    c.levelDone = 139;
    // With 140 levels the last index is 139, so finishing it must not store 140.
    c.UpdatePointsAndProgress(order.UzmiIDPoIndexu(139), 900, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 139) << "progress stops at the last index";
}

TEST_F(Progress, TheStartScreenFitsTheStoredPointsToTheOrder) {
    StoredValues::setIntArray("points", std::vector<int>(100, 7));
    startScreen();
    const std::vector<int> points = StoredValues::getIntArray("points");
    ASSERT_EQ(points.size(), 140U);
    EXPECT_EQ(points[99], 7);
    EXPECT_EQ(points[100], -1);
    EXPECT_EQ(points[139], -1);
}

TEST_F(Progress, AtTheLastLevelTheStartScreenShowsTheLevelLastPlayed) {
    PlayerPrefs::SetInt("progress", 139);
    PlayerPrefs::SetInt("lastPlayed", 42);
    startScreen();
    EXPECT_EQ(controller().lastPlayed, 42);
    // The index counts from 0 and the number shown from 1.
    EXPECT_EQ(controller().lastPlayedText, 43);
}

TEST_F(Progress, PacksCostTheHostsPriceAndAnUnreadablePriceSellsNothing) {
    host().willReturn("GetHintPrice", std::string("200,900,1700,4000"));
    host().willReturn("GetSkipPrice", std::string("500,1400"));
    PlayerPrefsController& c = controller();
    Object& dialog = engine().create("help");
    c.hs = Ref<HelpScreen>(&dialog.add<HelpScreen>());
    // Set after controller(), whose first start has stored the host's 100 coins; this replaces
    // them.
    StoredValues::setLong("coins", 5000);

    // Pack 7 has price position 3, the fourth entry of the hint list: 4000. That leaves 1000 coins
    // and adds 25 hints, and the 4000 spent reach the 3000 threshold, which is kept in
    // "coin_spend_log" as the last one reported.
    c.BuyFromShop(7);
    EXPECT_EQ(StoredValues::getLong("coins"), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 3 + 25);
    EXPECT_EQ(PlayerPrefs::GetInt("coin_spend"), 4000);
    EXPECT_EQ(PlayerPrefs::GetInt("coin_spend_log"), 3000);

    c.BuyFromShop(3);  // the skip list has no fourth price
    EXPECT_EQ(StoredValues::getLong("coins"), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("skipsLeft"), 2);

    // The second skip price is 1400, more than the 1000 coins left.
    c.BuyFromShop(1);
    EXPECT_EQ(StoredValues::getLong("coins"), 1000) << "too few coins buy nothing";
    EXPECT_EQ(PlayerPrefs::GetInt("skipsLeft"), 2);
}

}  // namespace
}  // namespace lk::testing
