// The crossbow's aim and release rules, then loading, shooting and bringing the rope down on a small range.

#include "puzzles/physics/crossbow/crossbow.hpp"

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "kit/kit_fixture.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk::testing {
namespace {

// The aim rules are checked as plain functions first, then the Crossbow and its Arrow on a loaded
// range. A press with the crossbow in hand and arrows equipped loads an arrow as a child of the
// bow. The release either shoots it, moving it under the bow's parent, or removes it, depending on
// where the pointer is and what is still in hand. The number of the bow's children and the path of
// the clone therefore tell what became of an arrow.
TEST(CrossbowRules, ItTurnsToAimsOnEitherSideAndNotInBetween) {
    EXPECT_EQ(crossbow::turnFor(10.0F), 10.0F);
    EXPECT_EQ(crossbow::turnFor(-39.0F), -39.0F);
    // Aims to the other side are taken from 180: 180 - 150 = 30, and 180 + 150 = 330 for the aim
    // at -150.
    EXPECT_EQ(crossbow::turnFor(150.0F), 30.0F) << "mirrored";
    EXPECT_EQ(crossbow::turnFor(-150.0F), 330.0F);
    EXPECT_FALSE(crossbow::turnFor(90.0F)) << "straight up leaves it as it was";
    EXPECT_FALSE(crossbow::turnFor(50.0F));
    EXPECT_FALSE(crossbow::turnFor(-140.0F));
    EXPECT_TRUE(crossbow::overRoom(0.89F));
    EXPECT_FALSE(crossbow::overRoom(0.9F)) << "over the inventory bar";
}

class CrossbowRange : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        root_ = &engine().instantiate(engine().library().load("puzzles/physics/crossbow")->root());
        ticks(1);
    }
    Object& at(const std::string& path) { return *root_->findPath(path); }
    Crossbow& bow() { return *at("bow").get<Crossbow>(); }
    void holdCrossbow() { AssetBar::selected = Ref<Object>(at("canvas/bar/slot4/Samostrel")); }
    Object* root_ = nullptr;
};

TEST_F(CrossbowRange, APressLoadsAnArrowAndTheReleaseShootsItOrDropsIt) {
    holdCrossbow();
    press({200.0F, 360.0F});
    ticks(1);
    lift({200.0F, 360.0F});
    ticks(1);
    EXPECT_FALSE(bow().spawn) << "no arrows, no load";

    // Without this call a press loads nothing, as shown above. It also marks step 37 and brings up
    // the wall.
    bow().EquipArrows();
    EXPECT_TRUE(HintWithAssets::instance.get()->stepsDone[37]);
    EXPECT_TRUE(at("wall").activeSelf());
    press({200.0F, 360.0F});
    ticks(1);
    ASSERT_TRUE(bow().spawn);
    EXPECT_TRUE(at("bow").child(1).activeSelf());
    lift({1250.0F, 360.0F});
    ticks(1);
    EXPECT_FALSE(bow().spawn) << "released over the bar: dropped";
    // The arrow is destroyed at the end of a frame, so the bow is back to its 3 children one tick
    // later.
    ticks(1);
    EXPECT_EQ(at("bow").childCount(), 3U) << "the dropped arrow is gone";

    press({200.0F, 360.0F});
    ticks(1);
    // Emptied between press and release, so the arrow is already loaded when the crossbow leaves
    // the hand.
    AssetBar::selected = nullptr;
    lift({200.0F, 360.0F});
    ticks(2);
    EXPECT_EQ(at("bow").childCount(), 3U) << "with the crossbow put away, the arrow is removed unshot";

    holdCrossbow();
    press({200.0F, 360.0F});
    ticks(1);
    lift({200.0F, 360.0F});
    ticks(1);
    EXPECT_TRUE(sounding(SOUND_IDS::ISPALJIVANJE_STRELE));
    // A loaded arrow sits below the bow and would not be found by this path, so finding it here
    // proves the change of parent.
    Object* shot = root_->findPath("arrow(Clone)");
    ASSERT_NE(shot, nullptr) << "the shot arrow flies under the crossbow's parent";
    EXPECT_TRUE(shot->get<Arrow>()->canGo);
}

TEST_F(CrossbowRange, AnArrowStopsAtAWallAndTheOneThatHitsTheRopeBringsItDown) {
    bow().EquipArrows();
    holdCrossbow();
    press({200.0F, 360.0F});
    ticks(1);
    lift({200.0F, 360.0F});
    ticks(1);
    Object& shot = *root_->findPath("arrow(Clone)");
    // Putting the arrow onto the wall skips the flight; the physics steps then report the contact.
    shot.transform().setPosition(at("wall").transform().position());
    steps(2);
    EXPECT_FALSE(shot.get<Arrow>()->canGo);

    // The arrow has already stopped, yet touching the rope still counts: the hit does not depend
    // on canGo.
    shot.transform().setPosition(at("Rope").transform().position());
    steps(2);
    EXPECT_FALSE(at("bow").activeSelf());
    EXPECT_TRUE(HintWithAssets::instance.get()->stepsDone[38]);
    EXPECT_TRUE(HintWithAssets::instance.get()->stepsDone[39]);
    EXPECT_FALSE(at("Rope").get<BoxCollider>()->enabled());
    // The rope falls by physics, which needs both changes: a kinematic body would ignore gravity.
    EXPECT_FALSE(at("Rope").get<RigidBody>()->isKinematic);
    EXPECT_TRUE(at("Rope").get<RigidBody>()->useGravity);
    EXPECT_EQ(AssetBar::selected.get().get(), nullptr) << "the crossbow is used up";
}

TEST_F(CrossbowRange, TheInHandStepIsWithdrawnOnceTheHandIsEmpty) {
    auto& plan = *HintWithAssets::instance.get();
    // Nothing is in hand in this test, so a single tick is enough for the step to be taken back.
    plan.SetStepDone(38);
    ticks(1);
    EXPECT_FALSE(plan.stepsDone[38]);
}

}  // namespace
}  // namespace lk::testing
