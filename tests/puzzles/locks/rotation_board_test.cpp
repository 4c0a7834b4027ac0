// The rotation board: its rules as plain functions, then a board of five slots in a small fixture.

#include "puzzles/locks/rotation_board/rotation_board.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the cyclic move of a board first on plain integers and then on five named pieces whose x
// position equals their slot number. In the fixture a tap reorders listOfAllElements at once,
// while the transforms glide there over the next ticks with the colliders off. The tests therefore
// read the order straight after a move and positions or taps only after enough ticks. The loaded
// board starts as 2 4 1 3 5 and its turn button needs three moves to solve it, which several tests
// rely on.
TEST(RotationBoardRules, AMoveCyclesFourPiecesAndFourMovesBringThemBack) {
    std::vector<int> slots = {10, 11, 12, 13, 14, 15};
    rotation_board::rotate(slots, 1, 3, 4, 5);
    EXPECT_THAT(slots, ElementsAre(10, 13, 12, 15, 11, 14)) << "d to b, c to d, a to c, b to a";
    // The move is one cycle of length four, so three more calls after the first give the identity;
    // slots 0 and 2 are not named and keep 10 and 12 throughout.
    for (int i = 0; i < 3; ++i) rotation_board::rotate(slots, 1, 3, 4, 5);
    EXPECT_THAT(slots, ElementsAre(10, 11, 12, 13, 14, 15));

    EXPECT_TRUE(rotation_board::solved({"1", "2", "3"}));
    EXPECT_FALSE(rotation_board::solved({"1", "3", "2"}));
    EXPECT_FALSE(rotation_board::solved({"01", "2"})) << "names are compared as text";
    EXPECT_TRUE(rotation_board::validMove(5, 0, 1, 2, 4));
    // With five slots the valid indices run from 0 to 4, so 5 is the first one past the end; the
    // next check covers the negative side.
    EXPECT_FALSE(rotation_board::validMove(5, 0, 1, 2, 5));
    EXPECT_FALSE(rotation_board::validMove(5, -1, 1, 2, 3));
}

class RotationBoard : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/rotation-board")->root());
        ticks(2);
        // Reading said() also empties it, so whatever was said while loading cannot leak into a
        // test's first expectation.
        said();
    }
    // The result is dereferenced unchecked, so a path has to exist in the loaded fixture.
    Object& in(const std::string& path) { return *room_->findPath(path); }
    ActivatorRotamel& board() { return *in("closeUp/panel/board").get<ActivatorRotamel>(); }
    void turn() { in("closeUp/panel/board/turn").get<ActivatorCall>()->CallClickPuzzle(); }
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (const Ref<Object>& piece : board().listOfAllElements) names.push_back(piece->name());
        return names;
    }
    float x(const std::string& piece) { return in("closeUp/panel/board/" + piece).transform().localPosition().x; }
    bool takesTaps(const std::string& path) { return in(path).get<Collider>()->enabled(); }
    // Sixty ticks make a second, and adding 0.5 before the cast rounds to the nearest tick instead
    // of cutting down.
    void seconds(float s) { ticks(static_cast<int>(s * 60.0F + 0.5F)); }

    Object* room_ = nullptr;
};

TEST_F(RotationBoard, APieceGlidesToItsNewSlotWhileNothingTakesTaps) {
    turn();
    EXPECT_TRUE(sounding(SOUND_IDS::SPIN_SOUND));
    EXPECT_THAT(order(), ElementsAre("4", "3", "2", "1", "5"));
    EXPECT_FALSE(takesTaps("closeUp/panel/board/turn"));
    EXPECT_FALSE(takesTaps("backdrop"));
    ticks(5);
    EXPECT_GT(x("3"), 1.0F) << "on its way from slot 3 to slot 1";
    EXPECT_LT(x("3"), 3.0F);
    ticks(15);
    EXPECT_FLOAT_EQ(x("3"), 1.0F);
    EXPECT_FLOAT_EQ(x("4"), 0.0F);
    EXPECT_FLOAT_EQ(x("2"), 2.0F);
    EXPECT_FLOAT_EQ(x("1"), 3.0F);
    EXPECT_FLOAT_EQ(x("5"), 4.0F) << "a piece outside the move stays";
    EXPECT_FALSE(board().rotate);
    EXPECT_TRUE(takesTaps("closeUp/panel/board/turn"));
    EXPECT_TRUE(takesTaps("backdrop"));
}

TEST_F(RotationBoard, TheSolvingMoveClosesTheCloseUpAndFinishesTheRoomOnce) {
    auto& front = *in("closeUp/panel").get<Animator>();
    front.setBool("Front", true);
    // The order runs 2 4 1 3, then 4 3 2 1, 3 1 4 2 and 1 2 3 4. Each pass waits 25 ticks so that
    // the glide is over before the next tap, which would otherwise meet disabled colliders.
    for (int i = 0; i < 3; ++i) {
        turn();
        ticks(25);
    }
    EXPECT_THAT(order(), ElementsAre("1", "2", "3", "4", "5"));
    EXPECT_TRUE(takesTaps("closeUp/panel/board/turn")) << "the glide's end gives the taps back during the wait";
    seconds(1.0F);
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_TRUE(front.getBool("Front"));
    seconds(0.5F);
    EXPECT_THAT(said(), ElementsAre("finished"));
    EXPECT_FALSE(front.getBool("Front"));

    // Solved again with the door already open: the close-up goes back, the room is not finished twice.
    for (int i = 0; i < 4; ++i) {
        // Four equal moves lead a solved board back to solved. Clicking the board directly
        // bypasses the turn button.
        board().Click(0, 1, 2, 3);
        ticks(25);
    }
    // Together with the last 25 ticks this is longer than the wait that brought "finished" above,
    // so a second finish would have shown up by now.
    seconds(1.6F);
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(RotationBoard, AHintPutsTheBoardBackAndLeavesItsTapsToThePlan) {
    turn();
    ticks(25);
    turn();
    // Three ticks leave the second move in mid-glide, so the restart has to cope with pieces that
    // are between slots.
    ticks(3);
    board().RestartAndActivateListeners();
    EXPECT_THAT(order(), ElementsAre("2", "4", "1", "3", "5"));
    for (const char* piece : {"2", "4", "1", "3", "5"})
        EXPECT_TRUE(in(std::string("closeUp/panel/board/") + piece).get<ObjectClickEvents>()->onClick.isEnabled(1));
    board().Finish();
    board().RestartAndActivateListeners();
    // No tick passes after the restart, so the pieces must be set on their starting slots directly
    // and not glide there.
    EXPECT_FLOAT_EQ(x("2"), 0.0F);
    EXPECT_FLOAT_EQ(x("3"), 3.0F);
    turn();
    ticks(25);
    EXPECT_FALSE(takesTaps("closeUp/panel/board/turn")) << "after a hint the colliders stay off";
}

TEST_F(RotationBoard, AMoveOffTheBoardIsIgnored) {
    // Three of the indices are valid; the single bad one, 7, must stop the whole move before any
    // piece or collider changes.
    board().Click(0, 1, 2, 7);
    EXPECT_FALSE(board().rotate);
    EXPECT_THAT(order(), ElementsAre("2", "4", "1", "3", "5"));
    EXPECT_TRUE(takesTaps("closeUp/panel/board/turn"));
}

}  // namespace
}  // namespace lk::testing
