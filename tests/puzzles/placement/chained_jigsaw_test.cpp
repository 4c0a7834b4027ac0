// Chained jigsaw pieces: the pivot drag inside the rectangle, the tap turn by movement or by the device clock, the
// order test by equality, joins while dragged and at the release, and a joined piece that is let go again.

#include <map>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "kit/counters/counter.hpp"
#include "kit/kit_fixture.hpp"
#include "level/camera/object_click_events.hpp"
#include "puzzles/placement/chain/chained_pieces.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ChainedJigsawRules, TapOrderAndRectangle) {
    const glm::vec3 at{0.0F, 0.0F, 8.0F};
    EXPECT_TRUE(chain::isTap(at, {0.05F, -0.05F, 8.0F}, 0.1F, 5.0F, 0.5F));  // a long press that hardly moved
    EXPECT_TRUE(chain::isTap(at, {2.0F, 0.0F, 8.0F}, 0.1F, 0.2F, 0.5F));     // a quick drag
    EXPECT_FALSE(chain::isTap(at, {2.0F, 0.0F, 8.0F}, 0.1F, 0.2F, 0.0F));    // no time limit: movement alone
    EXPECT_FALSE(chain::isTap(at, {0.1F, 0.0F, 8.0F}, 0.1F, 0.6F, 0.5F));

    EXPECT_TRUE(chain::orderMatches(-1, 7));
    EXPECT_TRUE(chain::orderMatches(2, 2));
    EXPECT_FALSE(chain::orderMatches(2, 3));  // equality, not "at least"

    const chain::Rectangle r{5.0F, -5.0F, 3.0F, -3.0F};
    struct Case {
        int side;
        chain::Rectangle expected;
    };
    for (const Case& c : {Case{0, {5.0F, -5.0F, 3.0F, -2.0F}}, Case{1, {5.0F, -3.0F, 3.0F, -3.0F}},
                          Case{2, {5.0F, -5.0F, 2.0F, -3.0F}}, Case{3, {3.0F, -5.0F, 3.0F, -3.0F}}, Case{4, r}}) {
        EXPECT_EQ(chain::shrunk(r, c.side, 1.0F, 2.0F), c.expected) << "side " << c.side;
    }
    EXPECT_TRUE(chain::inside(r, {4.9F, -2.9F}));
    EXPECT_FALSE(chain::inside(r, {5.0F, 0.0F}));
}

class ChainedJigsaw : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/chained_jigsaw")->root());
        steps(2);
        said();
        for (const char* name : {"a", "b", "c", "r"}) pieces_[name] = &at(*room_, std::string("board/") + name);
    }

    Object& obj(const std::string& name) { return *pieces_.at(name); }
    PuzzlePiece& piece(const std::string& name) { return *obj(name).get<PuzzlePiece>(); }
    ObjectClickEvents& events(const std::string& name) { return *obj(name).get<ObjectClickEvents>(); }
    glm::vec3 where(const std::string& name) { return obj(name).transform().position(); }
    void finger(glm::vec3 world) {
        drag(screenOf(world));
        ticks(1);
    }
    /// Presses a piece, drags its pivot to `to` in a few moves and lets the physics see it, finger still down.
    void dragTo(const std::string& name, glm::vec3 to) {
        const glm::vec3 from = where(name);
        finger(from);
        piece(name).OnPressed();
        for (int i = 1; i <= 4; ++i) {
            finger(from + (to - from) * (static_cast<float>(i) / 4.0F));
            piece(name).OnDragging();
        }
        steps(2);
    }
    int count() { return at(*room_, "count").get<Counter>()->counter; }

    Object* room_ = nullptr;
    std::map<std::string, Object*> pieces_;
};

TEST_F(ChainedJigsaw, ThePivotFollowsTheFingerOnlyInsideTheRectangle) {
    dragTo("a", {-2.0F, 1.0F, 8.0F});
    EXPECT_NEAR(where("a").x, -2.0F, 1e-4F);
    EXPECT_NEAR(where("a").y, 1.0F, 1e-4F);
    finger({6.0F, 1.0F, 8.0F});
    piece("a").OnDragging();
    EXPECT_NEAR(where("a").x, -2.0F, 1e-4F);  // the finger left the rectangle: the piece waits where it was
}

TEST_F(ChainedJigsaw, APieceJoinsItsPartnerWhileDraggedAndThenRidesOnIt) {
    dragTo("a", {-0.95F, 2.0F, 8.0F});
    EXPECT_FALSE(piece("b").triggerObj.front()->enabled());  // the partner's edges are off while a is held
    EXPECT_EQ(obj("a").parent(), &obj("b"));
    EXPECT_EQ(piece("a").parentPiece.get(), &obj("b"));
    EXPECT_EQ(piece("b").childPiece.get(), &obj("a"));
    EXPECT_EQ(obj("a").transform().localPosition(), glm::vec3(-1.0F, 0.0F, 0.0F));
    EXPECT_EQ(piece("b").maxLocalLeftMove, -4.0F);  // shrunk by a's width on its side
    EXPECT_EQ(events("a").onPressedEvent.size(), 0U);
    EXPECT_EQ(events("a").onDrag.size(), 0U);
    EXPECT_EQ(events("a").onRelesedEvent.size(), 1U);  // the release stays

    piece("a").OnRelesed();
    EXPECT_TRUE(piece("b").triggerObj.front()->enabled());
    EXPECT_TRUE(events("a").onPressedEvent.sameAs(events("b").onPressedEvent));
    EXPECT_TRUE(events("a").onDrag.sameAs(events("b").onDrag));
    EXPECT_TRUE(piece("a").otherPieces[1].none());

    // Dragging b now carries a.
    dragTo("b", {0.0F, 0.0F, 8.0F});
    EXPECT_NEAR(where("a").x, -1.0F, 1e-4F);
    EXPECT_NEAR(where("a").y, 0.0F, 1e-4F);
}

TEST_F(ChainedJigsaw, AJoinedPieceLetGoAgainStaysWhereItIs) {
    // r joins c at its release; it is then let go once more, which would join it to c a second time.
    clock().advance(std::chrono::seconds(1));
    dragTo("r", {2.1F, 2.0F, 8.0F});
    EXPECT_EQ(piece("r").connectedOtherPieceIndex, 1);
    EXPECT_EQ(obj("r").parent(), &at(*room_, "board"));  // at the release, not before
    clock().advance(std::chrono::seconds(1));
    piece("r").OnRelesed();
    ASSERT_EQ(obj("r").parent(), &obj("c"));
    EXPECT_FALSE(piece("r").rotateOnClick);

    piece("r").OnRelesed();
    steps(1);
    EXPECT_EQ(obj("r").parent(), &obj("c"));
    EXPECT_EQ(obj("c").parent(), &at(*room_, "board"));
    EXPECT_TRUE(piece("c").parentPiece.none());
    EXPECT_EQ(piece("r").parentPiece.get(), &obj("c"));
}

TEST_F(ChainedJigsaw, DragModePlacesOnTheFirstStayAndLeavingClearsTheFlag) {
    dragTo("a", {-3.0F, -0.5F, 8.0F});
    steps(3);
    // The enter judges it, the first stay fires again and sets done; later stays are ignored.
    EXPECT_THAT(said(), ElementsAre("a placed", "a placed"));
    EXPECT_TRUE(piece("a").done);
    dragTo("a", {-3.0F, 1.0F, 8.0F});
    EXPECT_FALSE(piece("a").done);
    EXPECT_FALSE(piece("a").enterdToCorrectPlace);
}

TEST_F(ChainedJigsaw, ReleaseModeTurnsByTapsAndPlacesOnlyUprightAndInOrder) {
    // A long press without movement turns the piece forward.
    finger(where("r"));
    piece("r").OnPressed();
    clock().advance(std::chrono::seconds(3));
    piece("r").OnRelesed();
    EXPECT_EQ(piece("r").rotation, 1);
    EXPECT_NEAR(obj("r").transform().eulerAngles().z, 90.0F, 1e-3F);
    for (int i = 0; i < 3; ++i) {
        piece("r").OnPressed();
        piece("r").OnRelesed();  // the device clock stands still: quick presses
    }
    EXPECT_EQ(piece("r").rotation, 0);
    EXPECT_EQ(piece("r").maxLocalRightMove, 5.0F);  // turns leave the rectangle alone

    // On its place, upright, but the counter shows 0 and r wants exactly 2.
    clock().advance(std::chrono::seconds(1));
    dragTo("r", {-2.0F, -2.0F, 8.0F});
    clock().advance(std::chrono::seconds(1));
    piece("r").OnRelesed();
    EXPECT_TRUE(piece("r").enterdToCorrectPlace);
    EXPECT_THAT(said(), IsEmpty());
    auto& count = *at(*room_, "count").get<Counter>();
    auto dropNear = [&](float x) {
        clock().advance(std::chrono::seconds(1));
        dragTo("r", {x, -2.0F, 8.0F});
        clock().advance(std::chrono::seconds(1));
        piece("r").OnRelesed();
    };
    for (int i = 0; i < 3; ++i) count.IncriseCounter();
    dropNear(-1.8F);
    EXPECT_THAT(said(), IsEmpty());  // 3 is not 2
    count.DecriseCounter();
    dropNear(-2.0F);
    dropNear(-1.8F);
    EXPECT_THAT(said(), ElementsAre("r placed", "r placed"));  // no flag: every release on the place judges again
    EXPECT_EQ(piece("r").rotation, 0);
}

}  // namespace
}  // namespace lk::testing
