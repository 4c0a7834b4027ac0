// Same-name slot pieces: the turn and mirror rules, 3D pieces that hold, turn and lock upright, 2D pieces that lock
// at any angle and are counted once, and the count's watcher.

#include "puzzles/placement/slots/slot_pieces.hpp"

#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "kit/kit_fixture.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

constexpr int kTicksPerSecond = 60;

// tapAngle adds 90 without wrapping, so 270 gives 360 and not 0; the return to 0 shows only once
// the angle is read back from a transform, as the four-turn test below does.
TEST(SlotPieceRules, TurnsUprightnessAndTheMirrorsRectangle) {
    EXPECT_EQ(slots::tapAngle(0), 90.0F);
    EXPECT_EQ(slots::tapAngle(270), 360.0F);
    EXPECT_TRUE(slots::upright(0.0F));
    // The angle loses its fraction before the comparison, so 0.99 becomes 0 and passes while 1.0
    // stays 1 and fails.
    EXPECT_TRUE(slots::upright(0.99F)) << "cut to whole degrees";
    EXPECT_FALSE(slots::upright(1.0F));
    EXPECT_FALSE(slots::upright(90.0F));
    struct Case {
        glm::vec3 in, out;
    };
    // The limits are not symmetric: x runs from -6 to 4.7 and y from -2.5 to 3. Every input has z
    // 7 and the call passes 8.5, so the z that comes out tells whether a limit was applied. The
    // last case sits exactly on y = 3 and keeps z 7, which pins the comparison as strict.
    const Case cases[] = {
        {{1.0F, 3.5F, 7.0F}, {1.0F, 3.0F, 8.5F}},    // above: held at 3, z from the controller
        {{1.0F, -3.0F, 7.0F}, {1.0F, -2.5F, 8.5F}},  // below
        {{5.0F, 0.0F, 7.0F}, {4.7F, 0.0F, 8.5F}},    // right
        {{-7.0F, 4.0F, 7.0F}, {-6.0F, 3.0F, 8.5F}},  // both at once, y first
        {{1.0F, 3.0F, 7.0F}, {1.0F, 3.0F, 7.0F}},    // on the edge stays, z too
    };
    for (const Case& c : cases) EXPECT_EQ(slots::insideMirror(c.in, 8.5F), c.out) << c.in.x << " " << c.in.y;
    Ray a;
    Ray b = a;
    EXPECT_TRUE(slots::sameRay(a, b));
    // The step shows only because the origin is small. Near 100 a float cannot hold a change of
    // 1e-6, and the two rays would stay equal.
    b.origin.x += 1e-6F;
    EXPECT_FALSE(slots::sameRay(a, b)) << "the slightest move of the pointer is no tap";
}

class SlotPieces : public KitTest {
protected:
    // Both counters are static and outlive a room, so they are set to non-zero values before the
    // room is instantiated. Set afterwards, they would overwrite the reset that
    // EveryPlayCountsFromNothing looks for, and every later count would be off.
    void SetUp() override {
        KitTest::SetUp();
        XGameMovePeaces::counter = 3;  // left over from an earlier play of the room
        MovePeaces::counter = 4;
        room_ = &engine().instantiate(engine().library().load("placement/slot_pieces")->root());
        steps(2);
    }
    Object& child(const std::string& path) { return at(*room_, path); }
    // This is the component on board/a, yet it handles pieces by index, so tapPiece(1) turns
    // board/b through it. board/b carries a component of its own, which the locking test uses.
    XGameMovePeaces& pieces() { return *child("board/a").get<XGameMovePeaces>(); }
    // The cast drops a part tick and the added one makes up for it, so the wait ends just past the
    // given time: 0.2 s is 12 + 1 = 13 ticks, 1 s is 61.
    void seconds(float s) { ticks(static_cast<int>(s * kTicksPerSecond) + 1); }
    /// A press and a release without the pointer moving, on piece n.
    void tapPiece(int n) {
        pieces().MouseDown(n);
        ticks(1);
        pieces().MouseUp();
    }
    Object* room_ = nullptr;
};

TEST_F(SlotPieces, EveryPlayCountsFromNothing) {
    EXPECT_EQ(XGameMovePeaces::counter.get(), 0);
    EXPECT_EQ(MovePeaces::counter.get(), 0);
}

// The turn is kept per component, not per piece. Two taps on a reach 180, the first tap on b goes
// to 270 instead of 90, and the next makes 360, which the transform reads back as 0.
TEST_F(SlotPieces, PiecesOfOneComponentShareTheirTurnsAndFourTurnsComeRound) {
    tapPiece(0);
    tapPiece(0);
    EXPECT_NEAR(child("board/a").transform().eulerAngles().z, 180.0F, 1e-3F);
    tapPiece(1);
    EXPECT_NEAR(child("board/b").transform().eulerAngles().z, 270.0F, 1e-3F) << "b goes on from a's turns";
    tapPiece(1);
    EXPECT_NEAR(child("board/b").transform().eulerAngles().z, 0.0F, 1e-3F);
}

TEST_F(SlotPieces, APieceFollowsOnlyAfterItsHoldAndStopsAtTheWallUntilLetGo) {
    Object& a = child("board/a");
    const glm::vec3 start = a.transform().position();
    pieces().MouseDown(0);
    drag(screenOf({0.0F, 1.0F, 8.0F}));
    // One tick is about 0.017 s, well inside the 0.15 s hold, so this drag must leave the piece
    // alone. The 13 ticks that follow bring the total to about 0.23 s.
    ticks(1);
    pieces().MouseDrag();
    EXPECT_EQ(a.transform().position(), start) << "within 0.15 s of the press";
    seconds(0.2F);
    pieces().MouseDrag();
    EXPECT_NEAR(a.transform().position().x, 0.0F, 1e-3F) << "then its centre jumps to the finger";
    EXPECT_NEAR(a.transform().position().y, 1.0F, 1e-3F);

    drag(screenOf(child("board/Wall").transform().position()));
    ticks(1);
    pieces().MouseDrag();
    // The drag has put the piece on the wall, but the hit is known only after the colliders have
    // been stepped. The assertion stops the test if it is missing, as the freeze checked next
    // depends on it.
    steps(2);
    ASSERT_TRUE(pieces().objectHitTheWall);
    const glm::vec3 atWall = a.transform().position();
    drag(screenOf({-1.0F, 1.0F, 8.0F}));
    ticks(1);
    pieces().MouseDrag();
    EXPECT_EQ(a.transform().position(), atWall) << "frozen for the rest of the drag";
    pieces().MouseUp();
    EXPECT_FALSE(pieces().objectHitTheWall);
}

TEST_F(SlotPieces, AnUprightPieceLocksOnItsSlotAndTheLastLockFinishesInStages) {
    Object& slotA = child("board/slots/a");
    tapPiece(0);
    // Both attempts have the piece pressed and lying on its slot, and the turn is what differs:
    // one tap leaves it at 90, and three more make 360, which counts as upright.
    pieces().MouseDown(0);
    child("board/a").transform().setPosition(slotA.transform().position());
    steps(2);
    EXPECT_NE(pieces().pieceStatus[0], slots::kLocked) << "turned by 90 degrees, it is not taken";
    for (int i = 0; i < 3; ++i) tapPiece(0);
    pieces().MouseDown(0);
    steps(2);
    EXPECT_EQ(pieces().pieceStatus[0], slots::kLocked);
    EXPECT_FALSE(child("board/a").get<BoxCollider>()->enabled());
    EXPECT_EQ(XGameMovePeaces::counter.get(), 1);
    // The count is 1 of 2, so the room must not be finished yet.
    EXPECT_FALSE(Level::doorOpened.get());

    // The second of two, on its own component: the room at once, "Close" a second later, the background gone a second
    // after that.
    auto& second = *child("board/b").get<XGameMovePeaces>();
    second.MouseDown(1);
    child("board/b").transform().setPosition(child("board/slots/b").transform().position());
    steps(2);
    EXPECT_EQ(second.pieceStatus[1], slots::kLocked);
    EXPECT_TRUE(Level::doorOpened.get());
    // Finishing puts the shared count back to 0 instead of leaving it at 2.
    EXPECT_EQ(XGameMovePeaces::counter.get(), 0);
    seconds(1.0F);
    EXPECT_EQ(child("board").get<Animator>()->currentState(), "Close");
    seconds(1.0F);
    EXPECT_FALSE(child("board").activeSelf());
}

TEST_F(SlotPieces, TwoDimensionalPiecesLockAtAnyAngleAndCountOnce) {
    Object& p0 = child("kit/shelf/tray/p0");
    // At 90 degrees a 3D piece would be refused. The 0.1 offset still touches the slot but is not
    // its position, so the exact comparison below proves that the piece was moved there.
    p0.transform().setLocalEulerAngles({0.0F, 0.0F, 90.0F});
    p0.transform().setPosition(child("kit/slots/p0").transform().position() + glm::vec3(0.1F, 0.0F, 0.0F));
    steps(2);
    EXPECT_TRUE(p0.get<MovePeaces>()->isLocked());
    EXPECT_EQ(p0.transform().position(), child("kit/slots/p0").transform().position()) << "snapped onto its slot";
    EXPECT_EQ(MovePeaces::counter.get(), 1);

    // Its collider switched off and on again, as a hint does, reports it afresh.
    p0.get<Collider2D>()->setEnabled(false);
    // The step with the collider off lets the contact end, so that switching it on starts a new
    // one.
    steps(1);
    p0.get<Collider2D>()->setEnabled(true);
    steps(2);
    EXPECT_EQ(MovePeaces::counter.get(), 1) << "a locked piece is counted once";
}

TEST_F(SlotPieces, TheFourthPieceFinishesTheRoomAndTheWatcherSendsThePuzzleBack) {
    for (int k = 0; k < 4; ++k) {
        Object& p = child("kit/shelf/tray/p" + std::to_string(k));
        p.transform().setPosition(child("kit/slots/p" + std::to_string(k)).transform().position());
        steps(2);
    }
    EXPECT_EQ(MovePeaces::counter.get(), 4);
    EXPECT_TRUE(Level::doorOpened.get());
    // The watcher is switched on only now, with the count at four. Its reaction raises the count
    // to five, so the count no longer stands at the value that finished the room.
    child("watcher").setActive(true);
    ticks(2);
    EXPECT_EQ(MovePeaces::counter.get(), 5);
    EXPECT_EQ(child("kit/shelf").get<Animator>()->currentState(), "toBack");
    seconds(1.0F);
    EXPECT_FALSE(child("kit").activeSelf());
}

TEST_F(SlotPieces, AShardMovesWithTheFingerInsideTheMirrorAndTheThirteenthRevealsItOnce) {
    auto& mirror = *child("shards").get<OgledaloController>();
    Object& shard = child("shards/7");
    const glm::vec3 start = shard.transform().position();  // (0, 2, 8) in the world
    drag(screenOf(start));
    ticks(1);
    mirror.Press(Ref<Object>(shard));
    drag(screenOf(start + glm::vec3(0.5F, -0.25F, 0.0F)));
    ticks(1);
    mirror.Drag(Ref<Object>(shard));
    EXPECT_NEAR(shard.transform().position().x, 0.5F, 1e-3F) << "by the finger's movement";
    EXPECT_NEAR(shard.transform().position().y, 1.75F, 1e-3F);
    // The finger's height is now 2 + 1.75 = 3.75, above the mirror's limit of 3, so the shard
    // stops there.
    drag(screenOf(start + glm::vec3(0.5F, 1.75F, 0.0F)));
    ticks(1);
    mirror.Drag(Ref<Object>(shard));
    EXPECT_NEAR(shard.transform().position().y, 3.0F, 1e-3F) << "held at the mirror's top";

    // These are twelve calls, 0 to 11, one short of the thirteen needed; Check(12) is the
    // thirteenth.
    for (int i = 0; i < 12; ++i) mirror.Check(i);
    EXPECT_FALSE(child("reflection").activeSelf());
    mirror.Check(12);
    EXPECT_TRUE(child("reflection").activeSelf());
    EXPECT_FALSE(child("hintPointer").activeSelf());
    EXPECT_TRUE(child("mirror/next").activeSelf());
    // Hidden by hand, so that a second reveal would show up as the reflection turning active
    // again.
    child("reflection").setActive(false);
    mirror.Check(13);
    EXPECT_FALSE(child("reflection").activeSelf()) << "a fourteenth placement repeats nothing";
}

}  // namespace
}  // namespace lk::testing
