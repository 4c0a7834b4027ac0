// The life-cycle board: its order rule, tap selection with the pulse, drags onto another tile and back, and the
// finish, on six tiles in a row placed as a room holds them.

#include "puzzles/placement/cycle/life_cycle.hpp"

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Turns the seconds written in the tests into engine ticks, so it must match the tick rate the
// fixture runs at.
constexpr int kTicksPerSecond = 60;

// Entry k of a list is the slot tile k lies on, and each tile must lie one slot after the tile
// before it, with slot 0 following slot 5. {3, 4, 5, 0, 1, 2} passes because tile 3 wraps from 5
// to 0; {0, 1, 2, 3, 5, 4} fails at tile 4, which skips a slot.
TEST(LifeCycleRules, TilesMustFollowOneAnotherAroundTheSlotsFromAnyStart) {
    struct Case {
        std::vector<int> slots;
        bool solved;
    };
    const std::vector<Case> cases = {
        {{0, 2, 4, 5, 3, 1}, false},  // where the board starts
        {{0, 1, 2, 3, 4, 5}, true},  {{3, 4, 5, 0, 1, 2}, true},
        {{5, 0, 1, 2, 3, 4}, true},  {{0, 1, 2, 3, 5, 4}, false},
        {{1, 0, 2, 3, 4, 5}, false}, {{5, 4, 3, 2, 1, 0}, false},  // backwards round is not the cycle
    };
    for (const Case& c : cases) EXPECT_EQ(cycle::inCycleOrder(c.slots), c.solved) << ::testing::PrintToString(c.slots);
    std::vector<int> start(cycle::kStartSlots.begin(), cycle::kStartSlots.end());
    // Ties the first case above to the real constant, so a changed start layout that happened to
    // be solved would be noticed.
    EXPECT_FALSE(cycle::inCycleOrder(start));
}

class LifeCycleBoard : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/life_cycle")->root());
        steps(2);
        // Reading the messages also empties them, so later expectations see only what the test
        // itself caused.
        said();
        child("opener/closeUp").get<Animator>()->setBool("Front", true);
        ticks(1);
    }
    Object& child(const std::string& path) { return at(*room_, path); }
    Object& tile(int k) { return child("opener/closeUp/puzzle/t" + std::to_string(k)); }
    Pulsing& pulse(int k) { return *tile(k).get<Pulsing>(); }
    PuzzleBio& board() { return *child("opener/closeUp/puzzle").get<PuzzleBio>(); }
    glm::vec3 slot(int s) { return board().positions[static_cast<std::size_t>(s)]; }
    // The cast drops any fraction of a tick and the added one makes up for it, so at least s
    // seconds pass: 1.3 s is 78 ticks, run as 79.
    void seconds(float s) { ticks(static_cast<int>(s * kTicksPerSecond) + 1); }
    /// A tap as the room's tap events deliver it: press, release, then click.
    void tap(int k) {
        // Both components hear the press and the release, but only Pulsing hears the click, and it
        // comes last, after the drag has already been let go.
        pulse(k).Pressed();
        tile(k).get<newDrag>()->Pressed();
        ticks(1);
        pulse(k).Relesed();
        tile(k).get<newDrag>()->Relese();
        pulse(k).Clicked();
        steps(1);
    }
    // Listed by tile, not by slot, which is the form inCycleOrder takes.
    std::vector<int> slots() {
        std::vector<int> out;
        for (int k = 0; k < 6; ++k) out.push_back(pulse(k).currentPositionId);
        return out;
    }

    Object* room_ = nullptr;
};

TEST_F(LifeCycleBoard, TheBoardPutsTheTilesOnTheirStartingSlots) {
    for (int k = 0; k < 6; ++k) EXPECT_EQ(tile(k).transform().localPosition(), slot(pulse(k).currentPositionId)) << k;
    EXPECT_EQ(PuzzleBio::instance.get().get(), &board());
}

TEST_F(LifeCycleBoard, ATapSelectsATapOnAnotherSwapsAndTheSelectedTappedAgainStaysSelected) {
    tap(1);
    EXPECT_TRUE(pulse(1).puls);
    EXPECT_EQ(board().counter, 1);
    tap(1);
    EXPECT_TRUE(pulse(1).puls) << "tapped again, it stays selected";
    EXPECT_EQ(board().counter, 1);
    EXPECT_THAT(said(), IsEmpty());

    // Tile 1 starts on slot 2 and tile 5 on slot 1, so the swap leaves each on the slot of its own
    // number. The counter holds the number of tiles selected by tap and returns to 0 with the
    // swap.
    tap(5);
    EXPECT_THAT(said(), ElementsAre("switch"));
    EXPECT_TRUE(sounding(SOUND_IDS::SPIN_SOUND));
    EXPECT_FALSE(pulse(1).puls);
    EXPECT_FALSE(pulse(5).puls);
    EXPECT_EQ(pulse(1).currentPositionId, 1);
    EXPECT_EQ(pulse(5).currentPositionId, 2);
    EXPECT_EQ(tile(1).transform().localPosition(), slot(1));
    EXPECT_EQ(tile(5).transform().localPosition(), slot(2));
    EXPECT_EQ(board().counter, 0);

    board().RestartMiniGame();
    EXPECT_THAT(slots(), ElementsAre(0, 2, 4, 5, 3, 1));
    EXPECT_EQ(tile(1).transform().localPosition(), slot(2));
}

TEST_F(LifeCycleBoard, ASelectedTilePulsesAndKeepsItsScaleWhenLetGo) {
    tap(2);
    float smallest = 1.0F;
    // Runs 70 ticks, a little over a second, and keeps the smallest scale met, since the tick at
    // which the pulse turns round is not fixed here.
    for (int i = 0; i < kTicksPerSecond + 10; ++i) {
        ticks(1);
        smallest = std::min(smallest, tile(2).transform().localScale().x);
    }
    EXPECT_NEAR(smallest, 0.8F, 1e-3F) << "it shrinks to 0.8";
    seconds(1.0F);
    EXPECT_GT(tile(2).transform().localScale().x, 0.85F) << "and grows back";
    // Stopped part way through a pulse, the tile keeps the scale of that moment and is not set
    // back to 1.
    board().DeactivatePulse();
    const glm::vec3 kept = tile(2).transform().localScale();
    seconds(0.5F);
    EXPECT_EQ(tile(2).transform().localScale(), kept);
    EXPECT_EQ(board().counter, 0);
    EXPECT_TRUE(board().selected.none());
}

TEST_F(LifeCycleBoard, ATileLetGoOnNoOtherGoesBackAndOneLetGoOnAnotherSwaps) {
    auto& drag0 = *tile(0).get<newDrag>();
    const glm::vec3 home = tile(0).transform().position();
    // Tile 3 is selected first so that the drag of tile 0 has a selection to leave alone while
    // short and to cancel once long.
    tap(3);
    ASSERT_TRUE(pulse(3).puls);

    drag0.Pressed();
    drag(screenOf(home + glm::vec3(0.25F, 0.0F, 0.0F)));
    ticks(1);
    drag0.draging();
    EXPECT_NEAR(tile(0).transform().position().x, home.x + 0.25F, 1e-3F) << "its centre follows the finger";
    EXPECT_TRUE(pulse(3).puls) << "within 0.3 it is still a tap";
    EXPECT_EQ(board().counter, 1);

    // The finger goes to y 4 but the tile stops at 2, its upper bound. The move is also well past
    // 0.3, so it now counts as a drag.
    drag(screenOf(glm::vec3(0.0F, 4.0F, 8.0F)));
    ticks(1);
    drag0.draging();
    EXPECT_NEAR(tile(0).transform().position().y, 2.0F, 1e-3F) << "held within its bounds";
    EXPECT_FALSE(pulse(3).puls) << "a drag cancels the tap selection";
    EXPECT_EQ(board().selected.get(), &tile(0));
    EXPECT_EQ(board().counter, 0);
    steps(1);
    drag0.Relese();
    EXPECT_EQ(tile(0).transform().position(), home);

    // Onto tile 4, on slot 3.
    const glm::vec3 onto = tile(4).transform().position();
    drag0.Pressed();
    drag(screenOf(onto));
    ticks(1);
    drag0.draging();
    // The physics step lets the tile meet tile 4 and fill otherObj, which the release reads to
    // choose between a swap and the way home.
    steps(1);
    ASSERT_EQ(drag0.otherObj.get(), &tile(4));
    drag0.Relese();
    EXPECT_EQ(pulse(0).currentPositionId, 3);
    EXPECT_EQ(pulse(4).currentPositionId, 0);
    EXPECT_EQ(tile(0).transform().localPosition(), slot(3));
    EXPECT_EQ(tile(4).transform().localPosition(), slot(0));
    steps(2);
    EXPECT_TRUE(drag0.otherObj.none()) << "apart again, they forget each other";
}

TEST_F(LifeCycleBoard, TheCycleInOrderRemovesTheBoardsTapsClosesAndSolvesTheRoom) {
    // A looping, unstoppable sound would still be playing at the end of the test, so its silence
    // there can only come from the finish.
    registry().GameSounds[5].Unstoppable = true;
    registry().GameSounds[5].Clip->loop = true;
    registry().GameSounds[5].Clip->play();
    const auto swap = [this](int a, int b) {
        tap(a);
        tap(b);
    };
    // From 0 2 4 5 3 1, the first swap gives 0 1 4 5 3 2, the second 0 1 2 5 3 4 and the third 0 1
    // 2 3 5 4, one swap short of the cycle.
    swap(1, 5);
    swap(2, 5);
    swap(3, 4);
    EXPECT_THAT(slots(), ElementsAre(0, 1, 2, 3, 5, 4));
    // Longer than the whole finish takes further down, so a board wrongly taken as solved would
    // have opened the door by now.
    seconds(2.0F);
    EXPECT_FALSE(Level::doorOpened.get());
    swap(4, 5);
    EXPECT_THAT(slots(), ElementsAre(0, 1, 2, 3, 4, 5));
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(tile(k).get<BoxCollider>()->enabled()) << k;
    // The colliders are switched off at once, but the removed components are looked up only after
    // a tick has passed.
    ticks(1);
    EXPECT_EQ(child("opener/closeUp/puzzle/close").get<ObjectClickEvents>(), nullptr);
    EXPECT_EQ(child("opener/closeUp/puzzle/close").get<BoxCollider>(), nullptr);
    EXPECT_EQ(child("opener/closeUp/puzzle/panel").get<BoxCollider>(), nullptr);
    EXPECT_EQ(child("opener/closeUp/puzzle/back").get<BoxCollider>(), nullptr);
    EXPECT_TRUE(child("opener/closeUp").get<Animator>()->getBool("Front"));

    seconds(1.3F);
    EXPECT_FALSE(child("opener/closeUp").get<Animator>()->getBool("Front"));
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_FALSE(registry().GameSounds[5].Clip->isPlaying()) << "the finish silences its unstoppable sounds";
    EXPECT_FALSE(Level::doorOpened.get());
    // The rest of the finish must run on although its board is no longer active, or the door would
    // stay shut.
    child("opener/closeUp").setActive(false);  // the close-up going back hides the board
    seconds(0.4F);
    EXPECT_TRUE(Level::doorOpened.get());
}

}  // namespace
}  // namespace lk::testing
