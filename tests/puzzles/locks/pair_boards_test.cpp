// The pair board: pieces tapped first and then with their partner connect, and a wrong second piece undoes every
// pair of the board.

#include "puzzles/locks/pair_boards/pair_boards.hpp"

#include <string>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PairBoardRules, OnlyTheSecondPiecesOwnPartnerCounts) {
    // Bare objects are enough here: the rule compares identities and needs neither a room nor
    // components.
    Object sword("sword");
    Object arrows("arrows");
    // The first argument is the piece selected first, the second the partner named by the piece
    // tapped after it.
    EXPECT_TRUE(pair_boards::completesPair(&sword, &sword));
    EXPECT_FALSE(pair_boards::completesPair(&sword, &arrows));
    EXPECT_FALSE(pair_boards::completesPair(&sword, nullptr)) << "a piece without a partner completes nothing";
    // Plain equality would call two nulls a pair, so null has to be ruled out separately.
    EXPECT_FALSE(pair_boards::completesPair(nullptr, nullptr));
}

// The room has two pairs, sword with arrows and bow with quiver, and a decoy that fits neither.
// Their hint steps are 0 and 1 for the first pair, 2 and 3 for the second.
class PairBoard : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/pair-board")->root());
        ticks(2);
        said();
    }
    Object& piece(const std::string& name) { return *room_->findPath("GunsAndAmmo/board/" + name); }
    void tap(const std::string& name) {
        piece(name).get<MatchPair>()->Select();
        ticks(1);
    }
    bool marked(const std::string& name) {
        // A piece shows its selection in one of two ways: by a child named "mark" if it has one,
        // or else by the tint of its own sprite.
        if (Object* mark = piece(name).findChild("mark")) return mark->activeSelf();
        return piece(name).get<Sprite>()->color == pair_boards::kMarked;
    }
    bool takesTaps(const std::string& name) { return piece(name).get<BoxCollider>()->enabled(); }
    bool stepDone(int i) { return room_->get<HintWithAssets>()->stepsDone[static_cast<std::size_t>(i)]; }
    SelectionController& board() { return *piece("").get<SelectionController>(); }

    Object* room_ = nullptr;
};

// The second tap is an undo, so it must clear all that the first one set: the mark, the hint step
// and the board's memory of the first piece.
TEST_F(PairBoard, TappingTheSelectedPieceAgainUnselectsItAndTakesItsStepBack) {
    tap("sword");
    EXPECT_TRUE(marked("sword"));
    EXPECT_TRUE(stepDone(0));
    tap("sword");
    EXPECT_FALSE(marked("sword"));
    EXPECT_FALSE(stepDone(0));
    EXPECT_THAT(said(), IsEmpty()) << "no mistake";
    EXPECT_EQ(board().firstSelected.get(), nullptr);
}

TEST_F(PairBoard, PairsConnectAndTheLastOneFinishesTheBoard) {
    // Arrows before sword here, sword before arrows in the next test: both orders connect, as each
    // piece names the other.
    tap("arrows");
    tap("sword");
    EXPECT_THAT(said(), ElementsAre("first"));
    EXPECT_FALSE(takesTaps("sword"));
    EXPECT_FALSE(takesTaps("arrows"));
    EXPECT_TRUE(marked("sword"));
    tap("bow");
    tap("quiver");
    EXPECT_TRUE(marked("bow")) << "a piece without a highlight turns grey";
    EXPECT_THAT(said(), ElementsAre("all"));
    // The success sound comes a little after the "all" event, within 25 ticks.
    ticks(25);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_TRUE(stepDone(0));
    EXPECT_TRUE(stepDone(3));
}

TEST_F(PairBoard, AWrongSecondPieceUndoesEveryPairButKeepsTheirSteps) {
    // Leaves one connected pair and the bow as an open first piece, so the decoy's mistake has
    // both to undo.
    tap("sword");
    tap("arrows");
    tap("bow");
    tap("decoy");
    EXPECT_TRUE(sounding(SOUND_IDS::ERROR)) << "the board under GunsAndAmmo sounds the plain error";
    EXPECT_THAT(said(), ElementsAre("first", "board mistake"));
    EXPECT_FALSE(marked("sword"));
    EXPECT_FALSE(marked("bow"));
    // The bow is tinted while selected, so its own red has to be restored and not a default
    // colour.
    EXPECT_EQ(piece("bow").get<Sprite>()->color, Color(1.0F, 0.0F, 0.0F, 1.0F));
    EXPECT_TRUE(takesTaps("sword"));
    EXPECT_EQ(board().connectedPairs, 0);
    EXPECT_EQ(board().pieces.size(), 5U);
    // A mistake leaves finished steps done, whereas unselecting a single piece takes its step
    // back.
    EXPECT_TRUE(stepDone(0));
    EXPECT_TRUE(stepDone(1));

    tap("sword");
    // The quiver has a partner, only not the sword. It reports its own mistake before the board's,
    // while the decoy above brought the board's alone.
    tap("quiver");
    EXPECT_THAT(said(), ElementsAre("wrong quiver", "board mistake"));
    tap("sword");
    tap("arrows");
    EXPECT_THAT(said(), ElementsAre("first")) << "the count starts again after a mistake";
}

TEST_F(PairBoard, DeselectingTheFirstPieceTakesItsStepBack) {
    // With nothing selected the call has to pass without effect.
    board().DeactivateFirstSelected();
    tap("bow");
    board().DeactivateFirstSelected();
    EXPECT_FALSE(marked("bow"));
    EXPECT_FALSE(stepDone(2));
    // The bow is the quiver's partner. Had it still been held as first, this tap would have
    // connected the two; instead the quiver starts a new attempt.
    tap("quiver");
    EXPECT_EQ(board().firstSelected.get(), &piece("quiver"));
}

}  // namespace
}  // namespace lk::testing
