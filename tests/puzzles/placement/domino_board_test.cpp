// The domino board: the done rule, registration on free cells, the snap, the finish with the marked cell, and the
// two faults of freed and stale cells, on a row of six cells.

#include "puzzles/placement/dominoes/domino_board.hpp"

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/touch_controller.hpp"

namespace lk::testing {
namespace {

// Exercises dominoes laid on a row of six cells, from a single registration to the finished board.
// Laying follows a fixed path: Press frees the domino's own cells, its two end relays name the
// cells beneath, and Release registers both halves or neither. Registered cells hold a number and
// the domino that owns them, and the finish is judged from the cells and their neighbours. A
// finished board blocks touches through a static flag until its close-up has gone.
constexpr int kTicksPerSecond = 60;

class DominoBoard : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/domino_board")->root());
        Object& cells = *room_->findPath("opener/closeUp/board/pieces/cells");
        for (std::size_t k = 0; k < cells.childCount(); ++k) {
            auto& c = *cells.child(k).get<DominaPlaceHolder>();
            // Links each cell to the ones beside it, so the two end cells have one neighbour and
            // the inner four have two. The guards keep the row from wrapping or running past its
            // ends.
            if (k > 0) c.connectedDots.emplace_back(*cells.child(k - 1).get<DominaPlaceHolder>());
            if (k + 1 < cells.childCount()) c.connectedDots.emplace_back(*cells.child(k + 1).get<DominaPlaceHolder>());
        }
        ticks(2);
    }
    Object& domino(int i) { return *room_->findPath("opener/closeUp/board/pieces/domino" + std::to_string(i)); }
    DominaPiece& piece(int i) { return *domino(i).get<DominaPiece>(); }
    Object& cellObject(int k) {
        return room_->findPath("opener/closeUp/board/pieces/cells")->child(static_cast<std::size_t>(k));
    }
    DominaPlaceHolder& cell(int k) { return *cellObject(k).get<DominaPlaceHolder>(); }
    /// Lays domino i with its halves over cells a and b and lets it go.
    void lay(int i, int a, int b) {
        // Must come first: a domino that already lies somewhere has to give up its old cells
        // before it claims new ones.
        piece(i).Press();
        domino(i).child(3).get<OnTriggerEnterEvent>()->otherObj = Ref<Object>(cellObject(a));
        domino(i).child(4).get<OnTriggerEnterEvent>()->otherObj = Ref<Object>(cellObject(b));
        piece(i).Release();
    }
    // The extra tick carries the wait past the requested time: 0.3 s becomes 18 + 1 = 19 ticks.
    void seconds(float s) { ticks(static_cast<int>(s * kTicksPerSecond) + 1); }

    Object* room_ = nullptr;
};

TEST(DominoRules, ACellIsDoneWhenAllItsNeighboursButOneMatch) {
    struct Case {
        int matching, neighbours;
        bool done;
    };
    // A cell needs at least one match fewer than it has neighbours: 2 of 3 is enough, 1 of 3 is
    // not. A cell with one neighbour or none is therefore done with no match, which covers both
    // ends of the row.
    for (const Case& c : {Case{2, 3, true}, Case{1, 3, false}, Case{1, 2, true}, Case{0, 2, false}, Case{0, 1, true},
                          Case{0, 0, true}}) {
        EXPECT_EQ(dominoes::cellDone(c.matching, c.neighbours), c.done) << c.matching << " of " << c.neighbours;
    }
}

TEST_F(DominoBoard, ADominoOnTwoFreeCellsRegistersAndSnapsBetweenThem) {
    // The digit objects are indexed from zero, so child 1 is the 2 and child 0 the 1.
    EXPECT_TRUE(domino(0).child(1).child(1).activeSelf()) << "the left half shows its 2";
    EXPECT_FALSE(domino(0).child(1).child(0).activeSelf());
    lay(0, 0, 1);
    EXPECT_TRUE(piece(0).bothGood);
    EXPECT_EQ(cell(0).currentNumber, 2);
    EXPECT_EQ(cell(1).currentNumber, 1);
    EXPECT_EQ(cell(1).domina.get(), &domino(0));
    const glm::vec3 at = domino(0).transform().position();
    EXPECT_FLOAT_EQ(at.x, -2.0F);
    EXPECT_FLOAT_EQ(at.y, -1.0F);

    // A domino over a cell that another holds stays loose where it lies.
    const glm::vec3 d = domino(3).transform().position();
    // Cell 1 belongs to domino 0, so the whole placement fails: the free cell 2 keeps -1, the
    // value for empty, and no snap moves the domino.
    lay(3, 1, 2);
    EXPECT_FALSE(piece(3).bothGood);
    EXPECT_EQ(domino(3).transform().position(), d);
    EXPECT_EQ(cell(2).currentNumber, -1);
}

TEST_F(DominoBoard, ALooseDominoLiftedOverARegisteredOneLeavesItsCells) {
    lay(1, 2, 3);
    lay(3, 2, 3);
    ASSERT_FALSE(piece(3).bothGood);
    // Its relays still point at cells 2 and 3, but contact is not ownership; clearing by contact
    // would wipe domino 1's numbers from under it.
    piece(3).Press();
    EXPECT_EQ(cell(2).domina.get(), &domino(1)) << "only its own cells are freed by a press";
    EXPECT_EQ(cell(3).currentNumber, 2);
    piece(1).Press();
    EXPECT_EQ(cell(2).currentNumber, -1) << "the domino that holds them frees them";
}

TEST_F(DominoBoard, TheBoardFinishesWhenEveryCellIsDoneAndTheMarkedCellShowsOne) {
    lay(0, 0, 1);
    lay(2, 4, 5);
    seconds(0.1F);
    // Flags left done by a domino that has been lifted do not finish the board.
    for (int k = 0; k < 6; ++k) cell(k).done = true;
    room_->findPath("opener/closeUp/board")->get<DomineController>()->CheckFinish();
    seconds(0.1F);
    EXPECT_TRUE(TouchController::interactable.get());
    EXPECT_NE(cellObject(0).get<BoxCollider>(), nullptr) << "not finished";

    // Fills the gap. The finish then runs in stages: touches stop and the cell colliders are
    // removed at once, the close-up's Front flag is down about 1.4 s later, and after one more
    // second touches return and the opener is hidden.
    lay(1, 2, 3);
    seconds(0.1F);
    EXPECT_FALSE(TouchController::interactable.get()) << "finished: taps rest while the close-up goes";
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_EQ(cellObject(0).get<BoxCollider>(), nullptr);
    seconds(1.3F);
    EXPECT_FALSE(room_->findPath("opener/closeUp")->get<Animator>()->getBool("Front"));
    seconds(1.0F);
    EXPECT_TRUE(TouchController::interactable.get());
    EXPECT_FALSE(room_->findChild("opener")->activeSelf());
}

TEST_F(DominoBoard, ATapTurnsADominoAQuarterFrom270ToExactlyZero) {
    // A quarter turn from 270 makes 360, which must read as exactly 0, so the comparison has no
    // tolerance.
    domino(3).transform().setEulerAngles({0.0F, 0.0F, 270.0F});
    piece(3).Press();
    piece(3).Click();
    EXPECT_TRUE(piece(3).rotate);
    ticks(5);
    EXPECT_FALSE(piece(3).rotate);
    EXPECT_EQ(domino(3).transform().eulerAngles().z, 0.0F);

    piece(3).Press();
    // 19 ticks are about 0.32 s, over the 0.25 s limit, so the click counts as a hold; the first
    // click came with no tick in between.
    seconds(0.3F);
    piece(3).Click();
    EXPECT_FALSE(piece(3).rotate) << "a press longer than 0.25 s turns nothing";
}

}  // namespace
}  // namespace lk::testing
