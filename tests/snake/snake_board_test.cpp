// The snake's board rules as a plain value: the start layout, wrapping, the body and tail codes, the grace step and
// death, eating, the apple search and the histories.

#include "snake/board/snake_board.hpp"

#include <deque>
#include <vector>

#include <gtest/gtest.h>

namespace lk::testing {
namespace {

using snake::SnakeBoard;
using snake::StepOutcome;
using enum SmerKretanja;

/// Draws that come from a list, then repeat its last entry; each clamped into the asked range.
struct ListedDraws {
    std::deque<int> values;
    // A list that was never filled repeats this 0, so each draw gives 0 clamped into its range.
    int last = 0;
    snake::Draw draw() {
        // The returned draw holds a pointer to this object, so the list must outlive it. In
        // return, values put in later are seen by the next draw.
        return [this](int min, int max) {
            if (!values.empty()) {
                last = values.front();
                values.pop_front();
            }
            // The upper bound is exclusive: a listed 25, asked for from 0 to 20, gives 19. An
            // empty range must not be asked for, since std::clamp needs its low bound no higher
            // than its high one.
            return std::clamp(last, min, max - 1);
        };
    }
};

// The layout takes draws of its own, so a list filled beforehand feeds the body colours first.
// Values meant for a later apple have to be put in after this call.
SnakeBoard startedBoard(ListedDraws& draws) {
    SnakeBoard board(20, 18);
    board.startLayout(draws.draw());
    return board;
}

TEST(SnakeBoardRules, StartsAsAStraightSnakeTwoRowsAboveTheMiddleMovingRight) {
    ListedDraws draws{{3, 1, 4, 1, 5}};
    const SnakeBoard board = startedBoard(draws);
    // The middle is 20 / 2 = 10 across and 18 / 2 = 9 up; two rows above that is 11.
    EXPECT_EQ(board.pozicijaGlaveX, 10);
    EXPECT_EQ(board.pozicijaGlaveY, 11);
    // Cells are indexed by column, then row. For a snake moving right, 1 is the head, 21 a
    // straight body cell and 11 the tail end.
    EXPECT_EQ(board.matricaPolja[10][11], 1);
    for (int x = 6; x <= 9; ++x) EXPECT_EQ(board.matricaPolja[x][11], 21) << x;
    EXPECT_EQ(board.matricaPolja[5][11], 11);
    // The list runs from the neck to the tail end and leaves the head out, so five entries make a
    // snake of six cells.
    EXPECT_EQ(board.tail, (std::vector<poljeMatrice>{{9, 11}, {8, 11}, {7, 11}, {6, 11}, {5, 11}}));
    EXPECT_EQ(board.bojeRepova, (std::vector<int>{3, 1, 4, 1, 5}));
    // Both histories hold twenty entries before the first step, so a rewind has boards to go
    // through from the start.
    EXPECT_EQ(board.matriceStanja.size(), 20U);
    EXPECT_EQ(board.sviRepovi.size(), 20U);
}

TEST(SnakeBoardRules, LooksAndMovesAcrossEveryEdge) {
    struct Case {
        int x, y;
        SmerKretanja d;
        poljeMatrice to;
    };
    // Up raises the row and down lowers it: from row 17 of 18, going up gives 18, which wraps to
    // 0.
    for (const Case& c : {Case{19, 4, Desno, {0, 4}}, Case{0, 4, Levo, {19, 4}}, Case{7, 17, Gore, {7, 0}},
                          Case{7, 0, Dole, {7, 17}}, Case{3, 3, Desno, {4, 3}}}) {
        EXPECT_EQ(snake::neighbour(c.x, c.y, c.d, 20, 18), c.to) << c.x << "," << c.y;
    }
    // This board has two rows more than the playing field. From row 17 the look lands on row 18, a
    // wall, while from row 19 it wraps past the walls to row 0.
    SnakeBoard tall(20, 20);
    ListedDraws draws;
    tall.startLayout(draws.draw());
    EXPECT_EQ(tall.ProveriSledecePolje(3, 17, Gore), snake::kWall) << "rows above 17 are walls";
    EXPECT_EQ(tall.ProveriSledecePolje(3, 19, Gore), 0) << "and the wrap from the top row comes back to row 0";
}

TEST(SnakeBoardRules, BodyCodesBehindTheHead) {
    struct Case {
        SmerKretanja previous, direction;
        int straight;  // without food
    };
    // The tens digit is 2 for a straight cell and 3 for a corner. Two turns share a corner when
    // they join the same two sides: up then right, and left then down, both join the bottom and
    // the right, so both give 31.
    for (const Case& c : {Case{Desno, Desno, 21}, Case{Levo, Levo, 22}, Case{Gore, Gore, 23}, Case{Dole, Dole, 24},
                          Case{Gore, Desno, 31}, Case{Levo, Dole, 31}, Case{Dole, Desno, 32}, Case{Levo, Gore, 32},
                          Case{Desno, Dole, 33}, Case{Gore, Levo, 33}, Case{Desno, Gore, 34}, Case{Dole, Levo, 34}}) {
        EXPECT_EQ(snake::bodyCode(c.previous, c.direction, false), c.straight);
        EXPECT_EQ(snake::bodyCode(c.previous, c.direction, true), c.straight + 20) << "holding the eaten food";
    }
}

TEST(SnakeBoardRules, TheNewTailEndFollowsTheBodyItReplaces) {
    struct Case {
        int body, oldTail, tail;
    };
    // A straight body cell gives its own direction, while a corner needs the old tail to tell
    // which way it is passed: 31 entered leftwards (12) is left downwards (14), entered upwards
    // (13) it is left rightwards (11). Codes holding food follow the same shapes.
    for (const Case& c : {Case{21, 11, 11}, Case{44, 14, 14}, Case{31, 12, 14}, Case{31, 13, 11}, Case{52, 12, 13},
                          Case{32, 14, 11}, Case{33, 11, 14}, Case{53, 13, 12}, Case{34, 11, 13}, Case{54, 14, 12}}) {
        EXPECT_EQ(snake::tailEndCode(c.body, c.oldTail), c.tail) << c.body << " after " << c.oldTail;
    }
}

TEST(SnakeBoardRules, TurnsOnlyAcrossTheLastDirection) {
    ListedDraws draws;
    SnakeBoard board = startedBoard(draws);
    EXPECT_FALSE(board.canTurn(Desno));
    EXPECT_FALSE(board.canTurn(Levo)) << "no turn back onto the neck";
    EXPECT_TRUE(board.canTurn(Gore));
    EXPECT_TRUE(board.canTurn(Dole));
    // Only the last direction is changed, without a step, so the two answers below depend on this
    // field.
    board.prethodniSmerKretanja = Dole;
    EXPECT_FALSE(board.canTurn(Gore));
    EXPECT_TRUE(board.canTurn(Levo));
}

TEST(SnakeBoardRules, AStepMovesTheSnakeAndKeepsTheBoardHistoryAtTwenty) {
    ListedDraws draws;
    SnakeBoard board = startedBoard(draws);
    const auto result = board.step(draws.draw());
    EXPECT_EQ(result.outcome, StepOutcome::Moved);
    EXPECT_EQ(board.matricaPolja[11][11], 1);
    EXPECT_EQ(board.matricaPolja[10][11], 21);
    // Without food the length stays five: the body cell at column 6 becomes the tail end and
    // column 5 is emptied.
    EXPECT_EQ(board.matricaPolja[6][11], 11) << "the tail end moved up";
    EXPECT_EQ(board.matricaPolja[5][11], 0);
    EXPECT_EQ(board.tail.size(), 5U);
    EXPECT_EQ(board.matriceStanja.size(), 20U);
    EXPECT_LE(board.sviRepovi.size(), board.matriceStanja.size()) << "bodies are kept only as far as boards go";
}

TEST(SnakeBoardRules, SteeringIntoTheBodyGivesOneGraceStepThenKills) {
    ListedDraws draws;
    SnakeBoard board = startedBoard(draws);
    // A body cell straight ahead.
    board.matricaPolja[11][11] = 23;
    auto result = board.step(draws.draw());
    EXPECT_EQ(result.outcome, StepOutcome::Grace);
    EXPECT_TRUE(board.naSamrti);
    EXPECT_EQ(board.pozicijaGlaveX, 10) << "nothing moved";
    EXPECT_EQ(board.prethodniSmerKretanja, Desno);

    // Turning away in the grace step goes on.
    SnakeBoard saved = board;
    board.smerKretanja = Gore;
    result = board.step(draws.draw());
    EXPECT_EQ(result.outcome, StepOutcome::Moved);
    EXPECT_FALSE(board.naSamrti);
    EXPECT_EQ(board.matricaPolja[10][12], 3);
    EXPECT_EQ(board.matricaPolja[10][11], 34) << "a corner from moving right to up";

    // Not turning kills it, and a dead board records no history.
    const std::size_t boards = saved.matriceStanja.size();
    // The copy still moves right, into the same 23, with its grace already spent.
    result = saved.step(draws.draw());
    EXPECT_EQ(result.outcome, StepOutcome::Died);
    EXPECT_TRUE(saved.krajIgre);
    EXPECT_EQ(saved.matriceStanja.size(), boards);
}

TEST(SnakeBoardRules, TheTailEndMayBeEnteredExceptRightAfterEating) {
    ListedDraws draws;
    for (const bool ate : {false, true}) {
        // A fresh board each time, as the step below changes it.
        SnakeBoard board = startedBoard(draws);
        board.matricaPolja[11][11] = 12;  // a tail end ahead
        board.pojeoUPrethodnomKoraku = ate;
        const auto result = board.step(draws.draw());
        EXPECT_EQ(result.outcome, ate ? StepOutcome::Grace : StepOutcome::Moved) << "after eating: " << ate;
    }
}

TEST(SnakeBoardRules, EatingGrowsTheSnakeInTheAppleColourAndOpensTheMouthBeforeFood) {
    ListedDraws draws;
    SnakeBoard board = startedBoard(draws);
    board.matricaPolja[12][11] = snake::kApple;
    board.trenutnaBoja = 7;
    board.step(draws.draw());
    // The head went from column 10 to 11 and looks one cell on; the apple at 12 makes its code 61
    // instead of 1.
    EXPECT_EQ(board.matricaPolja[11][11], 61) << "the head shows its open mouth with the apple ahead";

    draws.values = {2, 2, 6};  // the next apple at (2, 2), in colour 6
    const auto result = board.step(draws.draw());
    EXPECT_EQ(result.outcome, StepOutcome::Ate);
    EXPECT_FALSE(result.won);
    EXPECT_EQ(board.brojKoina, 1);
    EXPECT_EQ(board.trenutanScore, 5);
    EXPECT_EQ(board.tail.size(), 6U) << "grown by one";
    EXPECT_EQ(board.bojeRepova.front(), 7) << "the neck takes the colour of the apple just eaten";
    EXPECT_EQ(board.matricaPolja[2][2], snake::kApple);
    EXPECT_EQ(board.trenutnaBoja, 6);

    board.step(draws.draw());
    // The cell where the head ate is now the neck: straight right is 21, and 20 more marks the
    // food, giving 41.
    EXPECT_EQ(board.matricaPolja[12][11], 41) << "the body holds the swallowed apple";
}

TEST(SnakeBoardRules, TheFifteenthAppleWinsAndPlacesNoOther) {
    ListedDraws draws{{0}};
    SnakeBoard board = startedBoard(draws);
    // Both counters stand at 14, so the apple ahead is the fifteenth by either of them.
    board.brojKoina = 14;
    board.brojPojedenih = 14;
    board.matricaPolja[11][11] = snake::kApple;
    const auto result = board.step(draws.draw());
    EXPECT_TRUE(result.won);
    EXPECT_FALSE(board.hasApple());
    board.clearBottomRow();
    for (const auto& column : board.matricaPolja) EXPECT_EQ(column[0], 0);
}

TEST(SnakeBoardRules, TheAppleSearchGivesUpAfterFortyCells) {
    ListedDraws draws;
    SnakeBoard board = startedBoard(draws);
    // The list has to outlast the search. Once empty it would repeat 11 for both column and row,
    // and (11, 11) is a free cell where the apple would fit.
    for (int i = 0; i < 45; ++i) draws.values.insert(draws.values.end(), {10, 11});  // always the head's cell
    EXPECT_FALSE(board.PostaviObicnuHranu(draws.draw()));
    EXPECT_EQ(board.dubinaRekurzije, 41) << "the draw after the fortieth gives up without looking";
    EXPECT_FALSE(board.hasApple());
}

TEST(SnakeBoardRules, TheSpecialFoodGoesWithoutTakingTheHeadWithIt) {
    ListedDraws draws;
    SnakeBoard board = startedBoard(draws);
    // The draws are taken as column, row and kind, the last of which is also returned.
    draws.values = {12, 11, 2};
    EXPECT_EQ(board.PostaviSpecijalnuHranu(draws.draw()), 2);
    EXPECT_EQ(board.matricaPolja[12][11], 74);
    board.step(draws.draw());
    // The first step reaches column 11; this one reaches 12 and eats.
    const auto result = board.step(draws.draw());
    EXPECT_EQ(result.food, 74);
    EXPECT_EQ(board.brojKoina, 2);
    EXPECT_EQ(board.brojkaHrane, 3) << "food 74 grows the next three plain moves";
    EXPECT_FALSE(board.specijalkaAktivna);
    // The food is taken off the board in the same step that puts the head on its cell, so removing
    // it must not empty that cell.
    EXPECT_EQ(board.matricaPolja[12][11], 1) << "the head that ate it stays drawn";
}

TEST(SnakeBoardRules, TheRewindReplaysTheHistoryAndGoesOnFromItsOldestBoard) {
    ListedDraws draws;
    SnakeBoard board = startedBoard(draws);
    for (int i = 0; i < 3; ++i) board.step(draws.draw());
    board.smerKretanja = Gore;
    board.step(draws.draw());
    // Four steps have led from (10, 11) to (13, 12). With twenty boards kept, the start is still
    // among them when the whole history is replayed.
    for (std::size_t i = 0; i < board.matriceStanja.size(); ++i) board.rewindTo(i);
    board.reviveAfterRewind();
    EXPECT_EQ(board.pozicijaGlaveX, 10) << "the oldest board is the start";
    EXPECT_EQ(board.pozicijaGlaveY, 11);
    EXPECT_EQ(board.smerKretanja, Desno);
    EXPECT_EQ(board.tail.size(), 5U);
    EXPECT_TRUE(board.matriceStanja.empty());
    EXPECT_TRUE(board.sviRepovi.empty());
}

}  // namespace
}  // namespace lk::testing
