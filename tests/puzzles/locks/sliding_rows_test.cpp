// The sliding symbol rows: a symbol's place and a row's selection after a move as plain rules, then a plain field
// that a FieldCheck finishes and a hinted one that a FieldController marks step by step, in a small fixture.

#include "puzzles/locks/sliding_rows/sliding_rows.hpp"

#include <string>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Examines rows of four symbols that slide sideways and wrap, and the two kinds of field that
// judge them. A move changes the row's selectedIndex at once and is judged at once, while the
// symbols glide into place over later frames. When all rows are right, a pause runs before the
// field finishes, and moves during it have different effects on the plain and the hinted field.
// The hinted field also ties its rows to the steps of HintWithAssets and can lock them through the
// static FieldController::done.
TEST(SlidingRowRules, SymbolsStepTwoAndWrapAtTheEndsAndTheSelectionWrapsWithThem) {
    struct Case {
        bool left;
        float from;
        float to;
        bool jump;
    };
    // The places are -4, -2, 0 and 2. A symbol standing on the end place jumps to the other end;
    // the cases from -3 and 2.5, between places, show that it otherwise just steps on, even past
    // the end.
    for (const Case c :
         {Case{true, 0.0F, -2.0F, false}, Case{true, -4.0F, 2.0F, true}, Case{true, -3.0F, -5.0F, false},
          Case{false, 0.0F, 2.0F, false}, Case{false, 2.0F, -4.0F, true}, Case{false, 2.5F, 4.5F, false}}) {
        const sliding_rows::Shift s =
            c.left ? sliding_rows::shiftLeft(c.from, 2.0F) : sliding_rows::shiftRight(c.from, 2.0F);
        EXPECT_FLOAT_EQ(s.target, c.to) << c.left << " from " << c.from;
        EXPECT_EQ(s.jump, c.jump) << c.left << " from " << c.from;
    }
    // Left counts up and right counts down, each wrapping among four symbols.
    EXPECT_EQ(sliding_rows::selectedAfterLeft(2, 4), 3);
    EXPECT_EQ(sliding_rows::selectedAfterLeft(3, 4), 0);
    EXPECT_EQ(sliding_rows::selectedAfterRight(0, 4), 3);
    EXPECT_EQ(sliding_rows::selectedAfterRight(1, 4), 0);
    // An empty row must give 0 and not try to wrap on a size of zero.
    EXPECT_EQ(sliding_rows::selectedAfterRight(0, 0), 0);
}

class SlidingRows : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/sliding-rows")->root());
        ticks(2);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    LineCorrect& plainRow(int r) { return *at("plain/board/field/row" + std::to_string(r)).get<LineCorrect>(); }
    Line_5_7& doorRow(const std::string& r) { return *at("hinted/door/Ploce-na-vratima/row" + r).get<Line_5_7>(); }
    float symbolX(const std::string& row, int k) {
        return at(row + "/s" + std::to_string(k)).transform().localPosition().x;
    }
    bool stepDone(int i) { return room_->get<HintWithAssets>()->stepsDone[static_cast<std::size_t>(i)]; }
    void wait(float seconds) { ticks(static_cast<int>(seconds * 60.0F + 0.5F)); }

    Object* room_ = nullptr;
};

TEST_F(SlidingRows, FourMovesOneWayBringARowBackToItsStartPictureAndIndex) {
    EXPECT_EQ(plainRow(0).selectedIndex, 2) << "its start place";
    EXPECT_EQ(doorRow("A").selectedIndex, 2);
    // The moves follow each other without a tick, so the index must not wait for the glide; four
    // steps over four places come back to 2.
    for (int i = 0; i < 4; ++i) plainRow(0).ObjectsToRight();
    EXPECT_EQ(plainRow(0).selectedIndex, 2);
    wait(3.0F);
    // Symbol k rests at 2k - 4, from -4 for the first to 2 for the last.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(symbolX("plain/board/field/row0", k), 2.0F * k - 4.0F, 1e-4F) << k;
    EXPECT_FALSE(at("plain/board/field/row0/s0").get<LineObject>()->move) << "the glide ends";

    plainRow(0).ObjectsToLeft();
    // Checked before any tick: the wrapping symbol is set down at once and not glided across the
    // row.
    EXPECT_FLOAT_EQ(symbolX("plain/board/field/row0", 0), 2.0F) << "the left end's symbol jumps to the right end";
    ticks(1);
    // It heads from -2 to -4, and a tenth of that distance is 0.2.
    EXPECT_NEAR(symbolX("plain/board/field/row0", 1), -2.0F - 0.2F, 1e-4F)
        << "the others glide a tenth of the way a frame";
}

TEST_F(SlidingRows, APlainFieldFinishesTwoSecondsAfterItsLastRightMoveAndOnlyTheFirstSecondIsWatched) {
    plainRow(0).ObjectsToLeft();
    plainRow(1).ObjectsToLeft();
    wait(0.5F);
    // Leaves the solution and returns to it half a second into the pause, which must not count as
    // the same uninterrupted solve.
    plainRow(1).ObjectsToRight();
    plainRow(1).ObjectsToLeft();
    wait(1.9F);
    EXPECT_THAT(said(), IsEmpty()) << "the move in the first second started the pause again";
    wait(0.6F);
    // This leaves row 1 off its solution for good, 3.0 s after the field first came right, and the
    // finish still arrives.
    plainRow(1).ObjectsToRight();
    wait(0.5F);
    EXPECT_THAT(said(), ElementsAre("plain finished")) << "a move in the second second no longer stops it";
    EXPECT_FALSE(at("plain/board/field").activeSelf());
}

TEST_F(SlidingRows, AHintedFieldMarksItsRowsStepsAndStaysShownOnTheDoor) {
    doorRow("B").ObjectsToRight();
    EXPECT_TRUE(sounding(SOUND_IDS::SPIN_SOUND));
    EXPECT_THAT(said(), IsEmpty()) << "the first row is wrong, so nothing below it counts";
    EXPECT_FALSE(stepDone(1));

    // With A right, B counts too, so one move reports two rows and marks both their steps.
    doorRow("A").ObjectsToLeft();
    EXPECT_THAT(said(), ElementsAre("right row", "right row"));
    EXPECT_TRUE(stepDone(1));
    EXPECT_TRUE(stepDone(2));
    at("hinted/door/Ploce-na-vratima").get<FieldController>()->ActivateListenerOnCorrect(1);
    // B turns wrong again, so only A is reported; its second listener, just switched on, adds
    // "extra".
    doorRow("B").ObjectsToRight();
    EXPECT_THAT(said(), ElementsAre("right row", "extra"));
    EXPECT_FALSE(stepDone(2));
    at("hinted/door/Ploce-na-vratima").get<FieldController>()->DeactivateListenerOnCorrect(1);
    doorRow("B").ObjectsToLeft();
    said();

    wait(1.7F);
    doorRow("A").ObjectsToLeft();
    // Left and right again restore the solution, which starts the pause anew: 1.7 s later nothing
    // is said, and 0.2 s more completes it.
    doorRow("A").ObjectsToRight();
    said();
    wait(1.7F);
    EXPECT_THAT(said(), IsEmpty()) << "a move during the pause starts it again";
    wait(0.2F);
    EXPECT_THAT(said(), ElementsAre("hinted finished"));
    EXPECT_TRUE(at("hinted/door/Ploce-na-vratima").activeSelf()) << "the door's plates stay";
    doorRow("A").ObjectsToLeft();
    // A moves on from index 3, its right place, and wraps to 0.
    EXPECT_EQ(doorRow("A").selectedIndex, 0) << "outside a hint the rows stay movable";
}

TEST_F(SlidingRows, TheLastRowTurningRightDuringAHintLocksTheRows) {
    doorRow("A").ObjectsToLeft();
    // From here the moves count as made by a hint, which makes the solving move set the lock and
    // the hint's delay.
    HintWithAssets::hintPlaying = 1;
    doorRow("B").ObjectsToRight();
    EXPECT_TRUE(FieldController::done.get());
    EXPECT_FLOAT_EQ(room_->get<HintWithAssets>()->delay, 3.5F);
    doorRow("A").ObjectsToLeft();
    EXPECT_EQ(doorRow("A").selectedIndex, 3) << "locked";
    // The lock is already set, so ending the hint here leaves the field free to finish after its
    // usual pause.
    HintWithAssets::hintPlaying = -1;
    wait(1.9F);
    // A's move reported one row and B's move two, which makes three before the finish; the blocked
    // move of A added none.
    EXPECT_THAT(said(), ElementsAre("right row", "right row", "right row", "hinted finished"));

    room_ = &engine().instantiate(engine().library().load("locks/sliding-rows")->root());
    ticks(2);
    // The flag is static and was set by the field before, so the new field has to clear it on its
    // start.
    EXPECT_FALSE(FieldController::done.get()) << "a new field starts unlocked";
}

}  // namespace
}  // namespace lk::testing
