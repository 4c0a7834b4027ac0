// The ball boards: their rules as plain functions, then the knight's ring of eight points and a small ring of four
// in a fixture.

#include "puzzles/locks/ball_moves/ball_moves.hpp"

#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/object.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/relays/trigger_relays.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Red balls belong on 2 and 4, the others on 8 and, as the solved board below shows, 6.
TEST(BallRules, TargetsCountsMovesAndTheRing) {
    EXPECT_TRUE(ball_moves::onTarget(true, 2));
    EXPECT_TRUE(ball_moves::onTarget(true, 4));
    EXPECT_FALSE(ball_moves::onTarget(true, 6));
    EXPECT_TRUE(ball_moves::onTarget(false, 8));
    EXPECT_FALSE(ball_moves::onTarget(false, 4));

    struct Case {
        bool red;
        int from;
        int to;
        int change;
    };
    // The change is the arrival on a target less the leaving of one: red 1 to 4 gives 1, red 2 to
    // 5 gives -1. Point 2 is no target for a ball that is not red, so its move from 2 to 7 gives
    // 0.
    for (const Case& c : {Case{true, 6, 1, 0}, Case{true, 1, 4, 1}, Case{true, 2, 5, -1}, Case{false, 8, 3, -1},
                          Case{false, 5, 8, 1}, Case{false, 2, 7, 0}})
        EXPECT_EQ(ball_moves::countChange(c.red, c.from, c.to), c.change) << c.from << " to " << c.to;

    EXPECT_TRUE(ball_moves::canMove({1, 3}, 3, false));
    EXPECT_FALSE(ball_moves::canMove({1, 3}, 3, true)) << "taken";
    EXPECT_FALSE(ball_moves::canMove({1, 3}, 5, false)) << "no neighbour";

    EXPECT_EQ(ball_moves::nextOnRing(2, 4), 3);
    EXPECT_EQ(ball_moves::nextOnRing(3, 4), 0);

    const glm::vec3 from{0.1F, 0.7F, 0.0F};
    const glm::vec3 to{1.3F, -0.9F, 0.0F};
    // A share of 1.05 would overshoot to 1.36 if it were not held at the end. The exact comparison
    // matters, since a near miss would leave the glide running.
    EXPECT_EQ(ball_moves::glide(from, to, 1.05F).x, to.x) << "lands exactly, so that the glide ends";
    EXPECT_FLOAT_EQ(ball_moves::glide(from, to, 0.5F).x, 0.7F);
}

class BallBoard : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("locks/ball-board")->root());
        ticks(2);
        // Restart puts each ball on its starting point. The ticks after it let the board settle,
        // and said() then empties the journal so that a test hears only its own moves.
        for (int k = 0; k < 4; ++k) ball(k).Restart();
        ticks(10);
        said();
    }
    Object& in(const std::string& path) { return *room_->findPath(path); }
    BilogyLvl3_ballMove1& ball(int k) {
        return *in("opener/closeUp/puzzle/ball" + std::to_string(k)).get<BilogyLvl3_ballMove1>();
    }
    BallPoint& point(int id) { return *in("opener/closeUp/puzzle/" + std::to_string(id)).get<BallPoint>(); }
    newCounter& counter() { return *in("opener/closeUp/counter").get<newCounter>(); }
    Animator& front() { return *in("opener/closeUp").get<Animator>(); }
    /// A tap on ball k, then a tap on point `id`, and the glide.
    void move(int k, int id) {
        // The order matters: the first click selects the ball, and the point then moves whichever
        // ball is selected. The glide is over within 15 ticks, so 16 leave the ball at rest. A
        // refused move passes the same time and changes nothing.
        ball(k).Click();
        point(id).Click();
        ticks(16);
    }
    glm::vec3 where(int k) { return ball(k).transform().localPosition(); }
    // Adding a half rounds to the nearest tick, so 0.8 s is 48 ticks even if the product falls
    // just below.
    void seconds(float s) { ticks(static_cast<int>(s * 60.0F + 0.5F)); }

    Object* room_ = nullptr;
};

// The sixteen moves that bring every ball round the ring, four points each.
const std::vector<std::pair<int, int>> kSolution = {
    {0, 1}, {2, 7}, {3, 5}, {1, 3}, {0, 4}, {2, 2}, {3, 8}, {1, 6},
    {0, 7}, {2, 5}, {3, 3}, {1, 1}, {0, 2}, {2, 8}, {3, 6}, {1, 4},
};

TEST_F(BallBoard, ABallMovesOnlyToAFreeNeighbourAndGlidesOntoIt) {
    EXPECT_EQ(ball(0).currentPoint, 6);
    EXPECT_THAT(ball(0).possibleMoves, ElementsAre(1, 3));
    EXPECT_TRUE(point(6).taken);
    EXPECT_FALSE(point(1).taken);

    ball(0).Click();
    point(5).Click();
    point(8).Click();
    EXPECT_FALSE(ball(0).isLerping) << "5 is no neighbour, 8 is taken";
    EXPECT_THAT(said(), IsEmpty());

    point(3).Click();
    EXPECT_THAT(said(), ElementsAre("moved 0"));
    EXPECT_TRUE(ball(0).isLerping);
    // Both points change hands at the tap, before the glide has run, so no other ball can claim
    // the point in the meantime. The ball's possible moves change at the same moment.
    EXPECT_FALSE(point(6).taken);
    EXPECT_TRUE(point(3).taken);
    EXPECT_THAT(ball(0).possibleMoves, ElementsAre(6, 8));
    ticks(7);
    EXPECT_GT(where(0).x, -1.419F);
    EXPECT_LT(where(0).x, 0.0F) << "on its way";
    ticks(8);
    EXPECT_FALSE(ball(0).isLerping);
    EXPECT_EQ(where(0), point(3).transform().localPosition());
}

TEST_F(BallBoard, ArrivalsOnTargetsCountLeavingsUncountAndTheFourthFinishesTheRoom) {
    move(0, 1);
    // Ball 2 stands on 4, so this move is refused and ball 0 stays on 1. Once ball 2 has gone to
    // 7, the same move succeeds.
    move(0, 4);
    EXPECT_EQ(counter().counter, 0) << "4 is taken by a ball of the other kind";
    move(2, 7);
    move(0, 4);
    EXPECT_EQ(counter().counter, 1) << "a red ball on 4";
    move(0, 1);
    EXPECT_EQ(counter().counter, 0);
    move(0, 4);
    EXPECT_EQ(counter().counter, 1);

    // The balls and the count are put back by separate calls.
    for (int k = 0; k < 4; ++k) ball(k).Restart();
    counter().ResetCounter();
    ticks(2);
    EXPECT_EQ(where(0), glm::vec3(-1.419F, -1.259F, 0.0F));
    EXPECT_EQ(ball(2).currentPoint, 4);
    EXPECT_TRUE(point(4).taken);
    EXPECT_FALSE(point(7).taken);

    // The close-up is raised by hand, so that the check at the end can see the finish lower it.
    front().setBool("Front", true);
    said();
    // In the second round ball 0 reaches 4 and ball 3 reaches 8, which makes 2. Both leave in the
    // third, back to 0, and the fourth round puts all four balls on targets. The count thus
    // reaches 4 only with the last move.
    for (const auto& [k, id] : kSolution) move(k, id);
    EXPECT_EQ(counter().counter, 4);
    ticks(1);
    EXPECT_EQ(in("opener/closeUp/puzzle/toward3").get<BoxCollider>(), nullptr) << "its collider goes at once";
    // Drops the lines spoken by the moves, so that only the finish is heard below.
    said();
    seconds(0.8F);
    EXPECT_THAT(said(), ElementsAre("finished"));
    EXPECT_FALSE(front().getBool("Front"));
}

TEST_F(BallBoard, DuringAHintArrivalsDoNotCountAndTheHintFinishesTheBoard) {
    // The hint must be started before the first move, because it is what stops arrivals from
    // counting.
    counter().StartHint();
    for (int k = 0; k < 4; ++k) ball(k).ActivateOnMoveListener(1);
    for (const auto& [k, id] : kSolution) move(k, id);
    EXPECT_EQ(counter().counter, -2) << "the two leavings of the third round count down, no arrival counts";
    std::vector<std::string> heard = said();
    EXPECT_EQ(heard.size(), 2 * kSolution.size()) << "each move also speaks to the hint";
    seconds(1.0F);
    EXPECT_THAT(said(), IsEmpty());
    // With arrivals uncounted the board cannot finish through its counter, so the finish is called
    // outright.
    counter().Finish();
    seconds(0.8F);
    EXPECT_THAT(said(), ElementsAre("finished"));
}

TEST_F(BallBoard, ABallKeepsItsOwnCopyOfTheNeighboursOfAPointOfTheSecondKind) {
    move(0, 1);
    EXPECT_THAT(ball(0).possibleMoves, ElementsAre(6, 4));
    // The point's list is replaced while the ball rests on it. The later move to 4 is allowed by
    // the ball's own copy, as the new list holds only 3 and 5. Leaving the point must not write
    // the old list back.
    point(1).previousAndNextPointsID = {3, 5};
    EXPECT_THAT(ball(0).possibleMoves, ElementsAre(6, 4));
    move(2, 7);
    move(0, 4);
    EXPECT_EQ(ball(0).currentPoint, 4);
    EXPECT_THAT(point(1).previousAndNextPointsID, ElementsAre(3, 5));
}

TEST_F(BallBoard, ASlideOverDirectionZonesMovesThePressedBallOnce) {
    Component& zone = *in("opener/closeUp/puzzle/toward3").get<BiologyLvl3Direction>();
    Hooks::pointerOver(zone);
    EXPECT_THAT(said(), IsEmpty()) << "no ball pressed";
    ball(0).Pressed();
    EXPECT_TRUE(sounding(SOUND_IDS::MAIN_BUTTON_CLICK));
    Hooks::pointerOver(zone);
    // The first pass over the zone switches the shared enable flag off, so this second one moves
    // nothing.
    Hooks::pointerOver(zone);
    EXPECT_THAT(said(), ElementsAre("moved 0"));
    EXPECT_FALSE(BiologyLvl3Direction::enable);
    // Letting go clears the selection that all the balls share.
    ball(0).Relese();
    EXPECT_EQ(BilogyLvl3_ballMove1::selected.get().get(), nullptr);
}

TEST_F(BallBoard, TheSelectedBallPulsesAndStandsAtItsNormalSizeOnceLetGo) {
    Object& look = in("opener/closeUp/puzzle/ball1");
    ball(1).Click();
    // Three ticks are 0.05 s, inside the delay before the pulse. The next twenty carry it well
    // past.
    ticks(3);
    EXPECT_EQ(look.transform().localScale().x, 1.0F) << "the pulse starts 0.1 s later";
    ticks(20);
    EXPECT_GT(look.transform().localScale().x, 1.05F);
    ticks(60);
    // Two samples half a second apart must differ, which a ball that had grown once and stopped
    // would fail.
    const float first = look.transform().localScale().x;
    ticks(30);
    EXPECT_NE(look.transform().localScale().x, first) << "it keeps swinging";

    ball(1).Pressed();
    seconds(0.2F);
    EXPECT_EQ(look.transform().localScale(), glm::vec3(1.0F));
    EXPECT_EQ(pulsballs::pulsingBall.get().get(), nullptr);
}

TEST_F(BallBoard, TheRingsBallStepsOntoTheNextFreePointAndRoundAgain) {
    auto& ring = *in("ring/ball").get<BilogyLvl3_ballMove>();
    // The spots stand at x = 0, 1, 2 and 3, so a ball's x equals the index of its spot. The last
    // move goes from 3 round to 0.
    for (const int expected : {1, 2, 3, 0}) {
        ring.MoveToNextPoint();
        steps(12);
        EXPECT_EQ(ring.currentPoint, expected);
        EXPECT_FALSE(ring.isLerping);
        EXPECT_EQ(in("ring/ball").transform().localPosition().x, static_cast<float>(expected));
    }
    // The spot is marked as taken by hand, with no ball on it. A refused move must also leave the
    // ball holding its own spot.
    in("ring/spot1").get<BiologyLvl3_Point>()->taken = true;
    ring.MoveToNextPoint();
    EXPECT_FALSE(ring.isLerping) << "the next point is taken";
    EXPECT_EQ(ring.currentPoint, 0);
    EXPECT_TRUE(in("ring/spot0").get<BiologyLvl3_Point>()->taken);
}

}  // namespace
}  // namespace lk::testing
