// The turning tiles: the wire board and the triangle lid, their rules as plain functions and each on a small board.

#include "puzzles/drawing/tiles/tile_turns.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics.hpp"
#include "engine/probe.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "kit/counters/counter.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "support/engine_test.hpp"
#include "support/fixture_room_test.hpp"

namespace lk::testing {
namespace {

// The range is measured from 0, or from 180 for a tile that is upside down. Exactly five degrees
// off decides between the two modes: open rejects 5 and 175, closed accepts them.
TEST(TileTurnRules, AWireTileIsRightWithinFiveDegreesTheTapsTestOpenAndTheFinishClosed) {
    struct Case {
        float angle;
        bool upsideDown, open, right;
    };
    // The angle is not wrapped: 355 is only five degrees short of a full turn, yet it fails even
    // in the closed mode that accepts 5.
    const std::vector<Case> cases = {
        {0, false, true, true},     {4.9F, false, true, true}, {5, false, true, false}, {5, false, false, true},
        {355, false, false, false}, {60, false, false, false}, {180, true, true, true}, {175, true, true, false},
        {175, true, false, true},   {0, true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tile_turns::tileRight(c.angle, c.upsideDown, c.open), c.right)
            << c.angle << (c.upsideDown ? " upside down" : "") << (c.open ? " open" : " closed");
    }
}

TEST(TileTurnRules, ATriangleTurnLandsOnItsTargetInSevenFramesAndPassesTheFullCircleToZero) {
    // The three starts are the places a triangle can rest in. A step is 120 degrees, so the turn
    // from 240 aims at 360, an angle that the fmod below never yields. turnFrame must therefore
    // notice the arrival across the wrap.
    for (const float start : {0.0F, 120.0F, 240.0F}) {
        const float target = start + tile_turns::kTriangleStep;
        float angle = start;
        int frames = 0;
        tile_turns::TurnFrame frame;
        do {
            angle = std::fmod(angle + tile_turns::kTurnPerFrame, 360.0F);
            frame = tile_turns::turnFrame(angle, target);
            angle = frame.angle;
            ++frames;
        } while (!frame.done && frames < 100);
        // The count matters to the lid tests below, which wait seven or eight ticks for a turn to
        // end.
        EXPECT_EQ(frames, 7) << start;
        // The comparison is exact, because turnFrame hands back the target itself on its last
        // frame, with 360 given as 0.
        EXPECT_EQ(frame.angle, target == 360.0F ? 0.0F : target) << start;
    }
}

class Tiles : public FixtureRoomTest {
protected:
    void SetUp() override {
        FixtureRoomTest::SetUp();
        openRoom("drawing/tiles");
    }
    PlocaZice& board() { return *at("opener/closeUp/board").get<PlocaZice>(); }
    TrianglePuzzle& lid() { return *at("lidOpener/lidCloseUp/lid").get<TrianglePuzzle>(); }
    // Calls the board directly instead of going through a pointer press. The turn is complete when
    // this returns, so a test may read the angle straight away.
    void tap(const std::string& tile) {
        board().Rotate(Ref<Object>(at("opener/closeUp/board/" + tile)));
        ticks(1);
    }
    HintWithAssets& plan() { return *room().get<HintWithAssets>(); }
};

TEST_F(Tiles, TheWireBoardIsSolvedWhenEveryTileLiesRightAndTakesNoMoreTaps) {
    tap("tile1");
    EXPECT_EQ(at("opener/closeUp/board/tile1").transform().localEulerAngles().z, 0.0F) << "300 and 60 read 0";
    EXPECT_FALSE(at("light/on").activeSelf());
    // This tile starts at 60 and each tap adds 60: the first tap leaves it at 120, the second
    // brings it to 180, where it counts as right.
    tap("13.7.MI-zica-deo13 (1)");
    EXPECT_FALSE(at("light/on").activeSelf()) << "the upside-down tile is right only at 180";
    EXPECT_THAT(plan().stepsDone, ::testing::Each(false)) << "no tap marks a step while no hint plays";
    tap("13.7.MI-zica-deo13 (1)");
    EXPECT_TRUE(at("light/on").activeSelf());
    EXPECT_FALSE(at("smoke").activeSelf());
    EXPECT_TRUE(at("hosePlace").activeSelf());
    EXPECT_TRUE(at("opener/closeUp/board/done").activeSelf()) << "the board's child 1 shows";
    EXPECT_EQ(at("counter").get<Counter>()->counter, 1);
    EXPECT_TRUE(plan().stepsDone[5]) << "the solved board marks hint 1's steps";
    // One more tick passes before the removed colliders are looked up.
    ticks(1);
    EXPECT_EQ(at("opener/closeUp/board/tile3").get<BoxCollider>(), nullptr);
    EXPECT_EQ(at("opener").get<BoxCollider>(), nullptr);
}

TEST_F(Tiles, TheHintCheckMarksTheInnerTilesAlreadyRightOnce) {
    // A delay other than 0 is set first, so that the 0 read afterwards must come from the check.
    plan().delay = 0.5F;
    board().CheckHintFinished();
    EXPECT_FLOAT_EQ(plan().delay, 0.0F);
    EXPECT_FALSE(plan().stepsDone[3]) << "the upside-down tile at 60 is not right";
    // Two taps bring the tile to 180, but tile1 still lies at 300. The board is therefore not
    // solved, and the second check is tested without the finish.
    tap("13.7.MI-zica-deo13 (1)");
    tap("13.7.MI-zica-deo13 (1)");
    plan().delay = 0.5F;
    board().CheckHintFinished();
    EXPECT_FLOAT_EQ(plan().delay, 0.0F) << "the delay goes to 0 every time";
    EXPECT_FALSE(plan().stepsDone[3]) << "the check acts once";
}

TEST_F(Tiles, ATriangleCountsItsTapsAndTheLidOpensWhenEveryCountIsBackAtZero) {
    // Click numbers the triangles from 1 while pieces is indexed from 0, so Click(2) turns
    // pieces[1], the object b. It is the only triangle away from zero at the start, so this one
    // turn opens the lid.
    lid().Click(2);
    lid().Click(1);
    EXPECT_EQ(lid().pieces[0].currentPos, 0) << "a tap while another turns is dropped";
    ticks(7);
    EXPECT_FALSE(lid().rotate);
    EXPECT_EQ(at("lidOpener/lidCloseUp/lid/b").transform().localEulerAngles().z, 0.0F) << "240 turns on to 0";
    EXPECT_EQ(lid().pieces[1].currentPos, 0);
    ticks(78);
    EXPECT_FALSE(at("lidOpener/lidCloseUp").get<Animator>()->getBool("Front"));
    ticks(60);
    EXPECT_TRUE(at("box").activeSelf());
    EXPECT_FALSE(at("lidOpener").activeSelf());
    EXPECT_EQ(at("lidOpener/lidCloseUp/lid/a/shape").get<PolygonCollider2D>(), nullptr);
}

TEST_F(Tiles, ATriangleIsJudgedByItsCountNotItsAngle) {
    lid().Click(1);
    // Eight ticks are the seven frames of the turn and one to spare. A shorter wait would risk the
    // next tap being dropped.
    ticks(8);
    lid().Click(1);
    ticks(8);
    lid().Click(2);
    ticks(8);
    // Both halves must be false. Triangle b is back at zero by now, so it is the two taps counted
    // on a that keep the lid shut.
    EXPECT_FALSE(at("box").activeSelf() || lid().pieces[0].currentPos == 0);
    lid().Click(1);
    ticks(8);
    EXPECT_EQ(lid().pieces[0].currentPos, 0) << "three taps bring it back";
    EXPECT_EQ(at("lidOpener/lidCloseUp/lid/a").transform().localEulerAngles().z, 0.0F);
}

}  // namespace
}  // namespace lk::testing
