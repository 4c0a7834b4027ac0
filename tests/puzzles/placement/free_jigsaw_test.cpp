// Free jigsaw pieces: the drag by the finger's movement inside bounds and walls, the tap turn, placing on contact and
// on release with the order test, the join of two pieces into a group, and the raised piece.

#include <map>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "kit/counters/counter.hpp"
#include "kit/kit_fixture.hpp"
#include "puzzles/placement/jigsaw/free_pieces.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(FreeJigsawRules, TapTurnOrderAndBounds) {
    const glm::vec3 at{1.0F, 1.0F, 8.0F};
    struct TapCase {
        glm::vec3 now;
        float held;
        bool tap;
    };
    for (const TapCase& c : {TapCase{{1.05F, 0.95F, 8.0F}, 2.0F, true},  // a long press that hardly moved
                             TapCase{{1.1F, 1.0F, 8.0F}, 2.0F, false},   // moved exactly the limit: not strictly within
                             TapCase{{3.0F, 1.0F, 8.0F}, 0.1F, true},    // a quick drag still turns
                             TapCase{{1.0F, 1.5F, 8.0F}, 0.2F, false}}) {  // the time limit is strict too
        EXPECT_EQ(jigsaw::isTap(at, c.now, 0.1F, c.held, 0.2F), c.tap) << c.now.x << " " << c.now.y << " " << c.held;
    }
    EXPECT_EQ(jigsaw::nextRotation(0), 1);
    EXPECT_EQ(jigsaw::nextRotation(3), 0);

    EXPECT_TRUE(jigsaw::orderReached(-1, 0));
    EXPECT_TRUE(jigsaw::orderReached(3, 3));
    EXPECT_TRUE(jigsaw::orderReached(2, 3));  // at least, not exactly
    EXPECT_FALSE(jigsaw::orderReached(3, 2));

    const jigsaw::Bounds b{-1.0F, 1.0F, -2.0F, 2.0F};
    EXPECT_EQ(jigsaw::widened(b, 0.25F, 0.5F), (jigsaw::Bounds{-1.25F, 1.25F, -2.5F, 2.5F}));
    EXPECT_TRUE(jigsaw::strictlyInside(b, {0.9F, -1.9F}));
    EXPECT_FALSE(jigsaw::strictlyInside(b, {1.0F, 0.0F}));
    EXPECT_EQ(jigsaw::clampedInto(b, {3.0F, -5.0F, 0.5F}), glm::vec3(1.0F, -2.0F, 0.5F));
    // A wall can leave a minimum above its maximum; the minimum then wins.
    EXPECT_EQ(jigsaw::clampedInto({2.0F, 1.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F}).x, 2.0F);
}

TEST(FreeJigsawRules, FinalIndicesTakeTheLastMatchAndZeroWhenMissing) {
    const std::vector<std::string> names{"a", "b", "c", "b"};
    EXPECT_EQ(jigsaw::finalIndices(names, "b", "c"), std::make_pair(3, 2));
    EXPECT_EQ(jigsaw::finalIndices(names, "a", "x"), std::make_pair(0, 0));
    // A name that matches the receiving piece is never taken for the joining one.
    EXPECT_EQ(jigsaw::finalIndices(names, "b", "b"), std::make_pair(3, 0));
}

class FreeJigsaw : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/free_jigsaw")->root());
        steps(2);
        said();
        for (const char* name : {"a", "b", "c"}) pieces_[name] = &at(*room_, std::string("board/") + name);
    }

    /// An object by its path at the start; a piece by "board/NAME" wherever a join has moved it since.
    Object& child(const std::string& path) {
        const std::string board = "board/";
        if (path.rfind(board, 0) == 0) {
            const auto slash = path.find('/', board.size());
            const auto found = pieces_.find(path.substr(board.size(), slash - board.size()));
            if (found != pieces_.end())
                return slash == std::string::npos ? *found->second : at(*found->second, path.substr(slash + 1));
        }
        return at(*room_, path);
    }
    PuzzlePieceNew& piece(const std::string& name) { return *child("board/" + name).get<PuzzlePieceNew>(); }
    glm::vec3 where(const std::string& name) { return child("board/" + name).transform().position(); }
    glm::vec3 local(const std::string& name) { return child("board/" + name).transform().localPosition(); }
    /// Puts the finger on a world point of the board's plane.
    void finger(glm::vec3 world) {
        drag(screenOf(world));
        ticks(1);
    }
    /// Presses a piece where the finger is, drags it by `by` in a few moves and lets the physics see it.
    void dragBy(const std::string& name, glm::vec3 by) {
        const glm::vec3 start = where(name);
        finger(start);
        piece(name).Pressed();
        for (int i = 1; i <= 4; ++i) {
            finger(start + by * (static_cast<float>(i) / 4.0F));
            piece(name).Draging();
        }
        steps(2);
    }
    int count() { return child("count").get<Counter>()->counter; }

    Object* room_ = nullptr;
    std::map<std::string, Object*> pieces_;
};

TEST_F(FreeJigsaw, ThePieceFollowsTheFingersMovementInsideItsBounds) {
    dragBy("a", {1.0F, 0.5F, 0.0F});
    EXPECT_NEAR(local("a").x, -1.0F, 1e-4F);
    EXPECT_NEAR(local("a").y, 0.5F, 1e-4F);
    EXPECT_NEAR(where("a").z, 8.0F, 1e-4F);
    EXPECT_EQ(PuzzlePieceNew::selected.get().get(), &child("board/a"));
    EXPECT_EQ(child("board/a").get<Sprite>()->sortingOrder, 5);

    // Far past the top: held at the bound.
    finger(where("a") + glm::vec3(0.0F, 9.0F, 0.0F));
    piece("a").Draging();
    EXPECT_NEAR(local("a").y, 3.0F, 1e-4F);

    piece("a").Relese();
    EXPECT_EQ(child("board/a").get<Sprite>()->sortingOrder, 0);
    EXPECT_TRUE(PuzzlePieceNew::selected.get().none());  // contact mode forgets the held piece at the release
}

TEST_F(FreeJigsaw, AWallStopsTheDragUntilTheFingerIsBackInsideThenThePivotJumpsUnderIt) {
    finger(where("a"));
    piece("a").Pressed();
    piece("a").HitWallRight();
    EXPECT_NEAR(piece("a").xMax, -2.0F, 1e-4F);

    // Outside the new bound: nothing moves.
    finger(where("a") + glm::vec3(0.5F, 0.0F, 0.0F));
    piece("a").Draging();
    EXPECT_NEAR(local("a").x, -2.0F, 1e-4F);
    EXPECT_TRUE(piece("a").wallHited);

    // Back inside, left of and below the pivot: one event that moves nothing, then the pivot comes under the finger.
    const glm::vec3 inside{-2.6F, -0.4F, 8.0F};
    finger(inside);
    piece("a").Draging();
    EXPECT_FALSE(piece("a").wallHited);
    EXPECT_NEAR(local("a").x, -2.0F, 1e-4F);
    finger(inside);
    piece("a").Draging();
    EXPECT_NEAR(local("a").x, -2.6F, 1e-4F);
    EXPECT_NEAR(local("a").y, -0.4F, 1e-4F);
}

TEST_F(FreeJigsaw, FourTapsBringAPieceUprightWithEveryBoundMovedFourTimes) {
    for (int tap = 0; tap < 4; ++tap) {
        finger(where("c"));
        piece("c").Pressed();
        piece("c").Relese();
    }
    EXPECT_EQ(piece("c").rotation, 1);  // three taps from one quarter turn lead upright, the fourth turns on
    EXPECT_NEAR(child("board/c").transform().eulerAngles().z, 270.0F, 1e-3F);
    EXPECT_NEAR(piece("c").xMax, 2.0F, 1e-4F);
    EXPECT_NEAR(piece("c").xMin, -2.0F, 1e-4F);
    EXPECT_NEAR(piece("c").yMax, 0.0F, 1e-4F);
    EXPECT_NEAR(piece("c").yMin, -5.0F, 1e-4F);
    EXPECT_THAT(said(), ElementsAre("c turns", "c turns", "c turns", "c upright", "c turns"));
}

TEST_F(FreeJigsaw, ReleaseModePlacesAnUprightPieceOnlyOnceTheCounterAllowsIt) {
    // Three taps bring c upright; then it is dragged onto its place.
    for (int tap = 0; tap < 3; ++tap) {
        finger(where("c"));
        piece("c").Pressed();
        piece("c").Relese();
    }
    said();
    // Dragged onto its place and held past the tap's time limit, so that the release is no tap.
    dragBy("c", {0.3F, 0.0F, 0.0F});
    ticks(20);
    piece("c").Relese();
    EXPECT_TRUE(piece("c").enterdToCorrectPlace);
    EXPECT_THAT(said(), IsEmpty());                                      // the counter shows 0, the piece wants 3
    EXPECT_EQ(PuzzlePieceNew::selected.get().get(), &child("board/c"));  // release mode keeps the held piece

    for (int i = 0; i < 3; ++i) child("count").get<Counter>()->IncriseCounter();
    dragBy("c", {0.3F, 0.0F, 0.0F});
    ticks(20);
    piece("c").Relese();
    EXPECT_THAT(said(), ElementsAre("c placed"));
    EXPECT_EQ(count(), 4);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_FALSE(piece("c").done);  // release mode keeps no flag: content ends the piece's play
}

TEST_F(FreeJigsaw, ContactModePlacesOnceWhileThePieceStays) {
    dragBy("a", {0.0F, 2.5F, 0.0F});
    steps(3);
    EXPECT_TRUE(piece("a").done);
    EXPECT_THAT(said(), ElementsAre("a placed"));
    EXPECT_EQ(count(), 1);

    // Leaving the place keeps the flag, so coming back places nothing again.
    dragBy("a", {0.0F, -1.0F, 0.0F});
    dragBy("a", {0.0F, 1.0F, 0.0F});
    EXPECT_TRUE(piece("a").done);
    EXPECT_THAT(said(), IsEmpty());
}

TEST_F(FreeJigsaw, ADraggedPieceJoinsItsNeighbourAndTheGroupMovesAsOne) {
    // b is dragged until its left edge meets a's right edge.
    dragBy("b", {-2.9F, 0.1F, 0.0F});
    EXPECT_THAT(said(), ElementsAre("join b"));  // the join runs b's listener 4 alone: the count
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(child("board/b").parent(), &child("board/a"));
    EXPECT_EQ(piece("b").parentPiece.get(), &child("board/a"));
    EXPECT_NEAR(local("b").x, 1.0F, 1e-4F);  // snapped as the finished picture has them
    EXPECT_NEAR(local("b").y, 0.0F, 1e-4F);
    ASSERT_EQ(piece("a").connectedPieces.size(), 1U);
    EXPECT_EQ(piece("a").connectedPieces[0].get(), &child("board/b"));
    EXPECT_EQ(piece("b").order, -1);                               // the smaller order wins
    EXPECT_EQ(piece("a").nearPieces[1].get(), &child("board/c"));  // a's neighbour on that side is b's now
    EXPECT_FALSE(child("board/a/edges/aR").activeSelf());
    EXPECT_EQ(child("board/a/edges").childCount(), 2U);  // b's edge moved to a's container
    EXPECT_FALSE(piece("b").onCorrectPlace.isEnabled(4));

    // Until the finger lifts, dragging b moves nothing.
    const glm::vec3 a0 = where("a");
    finger(where("b") + glm::vec3(0.0F, -1.0F, 0.0F));
    piece("b").Draging();
    EXPECT_EQ(where("a"), a0);
    piece("b").Relese();
    EXPECT_TRUE(piece("b").connected);

    // Then b drags the group, and a tap on the group only sounds.
    dragBy("b", {0.0F, -0.5F, 0.0F});
    EXPECT_NEAR(where("a").y, a0.y - 0.5F, 1e-4F);
    EXPECT_NEAR(local("b").x, 1.0F, 1e-4F);
    piece("b").Relese();
    piece("a").rotateOnClick = true;
    finger(where("a"));
    piece("a").Pressed();
    piece("a").Relese();
    EXPECT_EQ(piece("a").rotation, 0);
    EXPECT_NEAR(piece("a").xMax, 4.0F, 1e-4F);

    // Placed as a group on contact: the member's other listeners run, the count's does not run again.
    said();
    dragBy("b", where("a") * -1.0F + glm::vec3(-2.0F, 2.5F, 8.0F));
    steps(2);
    EXPECT_THAT(said(), ElementsAre("b placed", "a placed"));
    EXPECT_EQ(count(), 2);
}

TEST_F(FreeJigsaw, OnlyThePieceOfTheHeldGroupJoins) {
    // a is held, so b's own edge is not the one that joins: a joins b instead.
    finger(where("a"));
    piece("a").Pressed();
    child("board/b").transform().setPosition(where("a") + glm::vec3(1.0F, 0.0F, 0.0F));
    steps(2);
    EXPECT_THAT(said(), ElementsAre("join a"));
    EXPECT_EQ(child("board/a").parent(), &child("board/b"));
    EXPECT_NEAR(local("a").x, -1.0F, 1e-4F);
}

TEST_F(FreeJigsaw, TheFrontPieceIsRaisedAndTheOneBeforeLowered) {
    auto& front = *child("front").get<PuzzleFrontPiece>();
    const float depth = child("board/a").get<BoxCollider>()->size.z;
    front.PieceToFront(Ref<Object>(child("board/a")));
    front.PieceToFront(Ref<Object>(child("board/a")));  // the same piece again changes nothing
    EXPECT_NEAR(child("board/a").get<BoxCollider>()->size.z, depth + 0.1F, 1e-5F);
    EXPECT_EQ(child("board/a").get<Sprite>()->sortingOrder, 1);
    front.PieceToFront(Ref<Object>(child("board/b")));
    EXPECT_NEAR(child("board/a").get<BoxCollider>()->size.z, depth, 1e-5F);
    EXPECT_EQ(child("board/a").get<Sprite>()->sortingOrder, 0);
    EXPECT_EQ(child("board/b").get<Sprite>()->sortingOrder, 1);
}

TEST_F(FreeJigsaw, DisableAllCollidersTakesThePieceAndItsEdgesOut) {
    piece("a").DisableAllColliders();
    ticks(1);
    EXPECT_EQ(child("board/a").get<BoxCollider>(), nullptr);
    EXPECT_EQ(child("board/a/edges/aR").get<BoxCollider>(), nullptr);
    EXPECT_NE(child("board/b").get<BoxCollider>(), nullptr);
}

}  // namespace
}  // namespace lk::testing
