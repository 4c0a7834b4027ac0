// The map jigsaw: the group drag held by bounds that walls narrow, the merge of groups when a piece is let go on its
// partner's edge, the snap that each edge makes once, a release of the whole group that merges a third group, the hint
// focus and the rules of the plan's join steps.

#include <map>

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "kit/kit_fixture.hpp"
#include "puzzles/placement/map/map_pieces.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

TEST(MapJigsawRules, MovesStayStrictlyInsideAndJoinsMarkTheirSteps) {
    EXPECT_TRUE(map::moveAllowed({0.0F, 0.0F}, {2.9F, -1.9F}, -3.0F, 3.0F, -2.0F, 2.0F));
    EXPECT_FALSE(map::moveAllowed({0.0F, 0.0F}, {3.0F, 0.0F}, -3.0F, 3.0F, -2.0F, 2.0F));
    EXPECT_FALSE(map::moveAllowed({1.0F, 0.0F}, {0.0F, -2.0F}, -3.0F, 3.0F, -2.0F, 2.0F));

    const std::vector<bool> none(10, false);
    EXPECT_THAT(map::joinStepsDone({0, 2}, none), ElementsAre(3));
    EXPECT_THAT(map::joinStepsDone({2, 0, 1, 3}, none), ElementsAre(3, 4, 5));
    std::vector<bool> some = none;
    some[3] = true;
    EXPECT_THAT(map::joinStepsDone({0, 2, 1}, some), ElementsAre(4));  // a step already done is not marked again
    EXPECT_THAT(map::joinStepsDone({0, 1, 2, 3, 4, 5, 6}, none), ElementsAre(3, 4, 5, 6, 7, 8));
}

class MapJigsaw : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("placement/map_jigsaw")->root());
        steps(2);
        for (int k = 0; k < 3; ++k) pieces_[k] = &at(*room_, "board/Piece" + std::to_string(k));
    }

    Object& obj(int k) { return *pieces_.at(k); }
    AustralijaPuzzle& piece(int k) { return *obj(k).get<AustralijaPuzzle>(); }
    glm::vec3 where(int k) { return obj(k).transform().position(); }
    void finger(glm::vec3 world) {
        drag(screenOf(world));
        ticks(1);
    }
    /// Presses piece k, drags it by `by` and lets physics see it, the finger still down.
    void dragBy(int k, glm::vec3 by) {
        const glm::vec3 from = where(k);
        finger(from);
        press(screenOf(from));
        ticks(1);
        piece(k).OnPress();
        for (int i = 1; i <= 4; ++i) {
            finger(from + by * (static_cast<float>(i) / 4.0F));
            piece(k).OnDragAllConnected();
        }
        steps(2);
    }
    /// Lets go: the piece's release, as the tap dispatcher runs it, then the finger's lift, at which the edges fire.
    void letGo(int k, bool others = false) {
        piece(k).OnRelease();
        if (others) piece(k).OnReleaseCheckOthers();
        lift(screenOf(where(k)));
        ticks(2);
    }
    std::vector<Object*> members(int k) {
        std::vector<Object*> out;
        for (const Ref<Object>& m : piece(k).group()) out.push_back(m.get());
        return out;
    }

    Object* room_ = nullptr;
    std::map<int, Object*> pieces_;
};

TEST_F(MapJigsaw, AWallStopsTheGroupAtTheLineWhereItWasTouched) {
    dragBy(0, {1.5F, 0.0F, 0.0F});
    EXPECT_NEAR(where(0).x, -0.5F, 1e-4F);
    // Any piece that meets the wall stops the dragged one.
    piece(2).SetXMax();
    EXPECT_NEAR(piece(0).xMax, -0.5F, 1e-4F);
    finger(where(0) + glm::vec3(0.3F, 0.0F, 0.0F));
    piece(0).OnDragAllConnected();
    EXPECT_NEAR(where(0).x, -0.5F, 1e-4F);  // refused, and not made up later
    finger(where(0) + glm::vec3(-0.2F, 0.0F, 0.0F));
    piece(0).OnDragAllConnected();
    EXPECT_NEAR(where(0).x, -1.0F, 1e-4F);  // by the finger's whole way back from where it was refused

    // The board's wall does the same when a piece's collider reaches it.
    dragBy(1, {1.5F, 0.0F, 0.0F});
    EXPECT_LT(piece(1).xMax, 3.0F);
}

TEST_F(MapJigsaw, LettingGoOnAPartnerEdgeMergesTheGroupsAndSnapsOnce) {
    // Piece1 is dropped with its left edge on Piece0's right edge, a little off.
    dragBy(1, where(0) + glm::vec3(1.1F, 0.05F, 0.0F) - where(1));
    letGo(1);
    EXPECT_THAT(members(1), ElementsAre(&obj(1), &obj(0)));
    EXPECT_EQ(&piece(0).group(), &piece(1).group());  // one shared list
    ASSERT_EQ(piece(0).connected.size(), 2U);         // the field follows the shared list
    EXPECT_EQ(piece(0).connected[0].get(), &obj(1));
    // The first edge to fire snapped the other group beside its piece; both edges are used up.
    EXPECT_NEAR(where(1).x - where(0).x, 1.0F, 1e-4F);
    EXPECT_NEAR(where(1).y - where(0).y, 0.0F, 1e-4F);
    ticks(1);
    EXPECT_EQ(obj(0).findChild("e01"), nullptr);
    EXPECT_EQ(obj(1).findChild("e10"), nullptr);
    EXPECT_EQ(obj(1).get<Sprite>()->sortingOrder, 8);
    EXPECT_EQ(obj(2).get<Sprite>()->sortingOrder, 5);

    // Dragging either piece now moves both.
    const glm::vec3 before = where(1);
    dragBy(0, {0.0F, -0.5F, 0.0F});
    EXPECT_NEAR(where(1).y, before.y - 0.5F, 1e-4F);
}

TEST_F(MapJigsaw, ReleasingAGroupLetsEveryMemberMergeWhatItsEdgesTouch) {
    dragBy(1, where(0) + glm::vec3(1.0F, 0.0F, 0.0F) - where(1));
    letGo(1);
    ticks(15);
    // Piece2 lies on Piece1's right edge, but Piece0 is the one let go: its group's release reaches Piece1, whose
    // merge grows the very list being walked.
    obj(2).transform().setPosition(where(1) + glm::vec3(1.0F, 0.0F, 0.0F));
    steps(2);
    finger(where(0));
    press(screenOf(where(0)));
    ticks(1);
    piece(0).OnPress();
    letGo(0, true);
    EXPECT_THAT(members(0), ElementsAre(&obj(1), &obj(0), &obj(2)));
    EXPECT_EQ(&piece(2).group(), &piece(0).group());
}

TEST_F(MapJigsaw, TheHintFocusLeavesOnlyTheChosenPieceToGrab) {
    piece(0).DeleteBackgroundCollider(2);
    EXPECT_TRUE(obj(2).get<BoxCollider>()->enabled());
    EXPECT_FALSE(obj(1).get<BoxCollider>()->enabled());
    EXPECT_FALSE(obj(0).get<BoxCollider>()->enabled());  // this piece's group keeps only its edges
    EXPECT_TRUE(obj(0).findChild("e01")->get<BoxCollider>()->enabled());
    EXPECT_FALSE(obj(1).findChild("e12")->get<BoxCollider>()->enabled());
    ticks(2);
    EXPECT_EQ(at(*room_, "board").get<BoxCollider>(), nullptr);  // the board's collider is gone

    piece(0).DeleteBackgroundCollider(0);
    EXPECT_TRUE(obj(0).get<BoxCollider>()->enabled());
    EXPECT_FALSE(obj(2).get<BoxCollider>()->enabled());
}

TEST_F(MapJigsaw, TheFirstJoinHintPutsThePieceOnItsSolvedPlaceOnce) {
    piece(1).connectFirstOneHint();
    EXPECT_NEAR(where(1).x, 0.0F, 1e-4F);
    EXPECT_NEAR(where(1).y, 2.0F, 1e-4F);
    obj(1).transform().setPosition({0.0F, 0.0F, 8.0F});
    piece(1).connectFirstOneHint();
    EXPECT_NEAR(where(1).y, 0.0F, 1e-4F);
    EXPECT_TRUE(sounding(SOUND_IDS::PIECE_RELEASE));
}

}  // namespace
}  // namespace lk::testing
