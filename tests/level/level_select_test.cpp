/*
 * Checks the width of the level grid for several screen shapes and the look of the level buttons
 * for stored progress. The fixture builds an inactive screen with 140 slots; each test stores
 * progress and points first and then activates the screen, which draws the buttons from them. The
 * buttons are afterwards reached through the screen's own list and their parts by child position.
 */
#include "level/screens/level_select.hpp"

#include <gmock/gmock.h>

#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "level/room/level_controller.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

TEST(LevelSelectRules, TheGridWidthFollowsTheScreensShape) {
    EXPECT_EQ(levelGridWidth(1.84F), 7749);  // the first threshold is inclusive
    // The width steps down with the aspect ratio: 16:9, about 1.78, still gets 6297, while exactly
    // 1.71 already falls to the next step, 6196.
    EXPECT_EQ(levelGridWidth(1.71F), 6196);  // the others are not
    EXPECT_EQ(levelGridWidth(16.0F / 9.0F), 6297);
    EXPECT_EQ(levelGridWidth(1.6F), 5386);
    EXPECT_EQ(levelGridWidth(1.5F), 5286);
    EXPECT_EQ(levelGridWidth(4.0F / 3.0F), 4894);
}

class LevelSelect : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        engine().create("order").add<RasporedNivoa>();
        Object& camera = engine().create("Main Camera");
        camera.add<LevelController>();
        progress_ = &camera.add<PlayerPrefsController>();
        ticks(2);
        Object& screen = engine().create("LevelSelect");
        // Stays off until a test has written its progress and points, so the screen's first
        // drawing already uses them.
        screen.setActive(false);
        select_ = &screen.add<LevelChoese>();
        for (int k = 0; k < 140; ++k) {
            Object& slot = engine().create("slot", &screen);
            Object& button = engine().create("button", &slot);
            engine().create("cover", &slot);
            button.setTag("LevelButton");
            // The parts carry no meaning in their names, only in their order: 2 is the solved
            // mark, 3 the skipped mark, 4 the lock, and 5 and 6 hold the label and the button.
            // Inserting a part would shift them all.
            for (int c = 0; c < 11; ++c) engine().create("part " + std::to_string(c), &button);
            button.child(4).setActive(true);  // locked, as content draws it
            button.child(5).add<Label>();
            button.child(5).add<Outline>();
            button.child(6).add<Button>().setInteractable(false);
            for (int c : {2, 3, 7, 8, 9, 10}) button.child(static_cast<std::size_t>(c)).setActive(false);
        }
    }
    Object& button(int k) { return *select_->scores.at(static_cast<std::size_t>(k)); }
    PlayerPrefsController* progress_ = nullptr;
    LevelChoese* select_ = nullptr;
};

TEST_F(LevelSelect, ButtonsShowSolvedSkippedOpenAndLocked) {
    PlayerPrefs::SetInt("progress", 2);
    // -1 stands for no result, -2 for a skip, and a positive number is a score. With progress 2,
    // indexes 0 and 1 are behind the player, 2 is open and 3 is locked.
    progress_->pointsArray = std::vector<int>(140, -1);
    progress_->pointsArray[0] = 800;
    progress_->pointsArray[1] = -2;
    LevelController::currentLevelID = 0;
    select_->object().setActive(true);
    ticks(1);
    ASSERT_EQ(select_->scores.size(), 140U);
    EXPECT_TRUE(button(0).child(2).activeSelf()) << "solved";
    EXPECT_FALSE(button(0).child(4).activeSelf());
    EXPECT_TRUE(button(0).child(9).activeSelf()) << "the current level is selected";
    EXPECT_TRUE(button(1).child(3).activeSelf()) << "skipped";
    EXPECT_FALSE(button(1).child(5).get<Outline>()->enabled());
    EXPECT_TRUE(button(1).child(6).get<Button>()->interactable);
    EXPECT_FALSE(button(2).child(2).activeSelf()) << "open";
    EXPECT_TRUE(button(2).child(6).get<Button>()->interactable);
    EXPECT_TRUE(button(3).child(4).activeSelf()) << "locked beyond the progress";
    EXPECT_FALSE(button(3).child(6).get<Button>()->interactable);

    select_->SelectLevel(2);
    EXPECT_FALSE(button(0).child(9).activeSelf());
    // The selection mark depends on the button's state: child 9 on the solved level, child 7 on
    // this open one.
    EXPECT_TRUE(button(2).child(7).activeSelf());
}

TEST_F(LevelSelect, AProgressPastTheOrderOpensItAllAndNoMore) {
    PlayerPrefs::SetInt("progress", 500);
    // No level has a result, so the last button can lose its lock through the progress value
    // alone.
    progress_->pointsArray = std::vector<int>(140, -1);
    select_->object().setActive(true);
    ticks(1);
    EXPECT_FALSE(button(139).child(4).activeSelf());
}

}  // namespace
}  // namespace lk::testing
