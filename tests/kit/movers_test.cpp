// Drag movers keep to their bounds and meet their places once.

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "kit/kit_fixture.hpp"
#include "kit/movers/drag_movers.hpp"
#include "level/room/level.hpp"
#include "level/room/room_check.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test works on the placed "movers" room. The finger is set with press, drag and lift, ticks
// let the engine see it, and the movers' own methods are then called directly. Results are read
// from transforms, colliders and what the probes said.
class Movers : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &place("movers");
        // Empties the probes' record, so that words spoken while the room starts do not count in a
        // test's exact lists.
        said();
    }
    Object& child(const std::string& path) { return at(*room_, path); }
    /// Holds the finger over a world point of the room's plane.
    void pointAt(float x, float y = 0.0F) {
        // The movers lie in the plane z = 8, so the point is projected from that depth; another
        // depth would put the finger over a different x and y. The tick follows because a drag is
        // seen from the next tick on.
        drag(screenOf({x, y, 8.0F}));
        ticks(1);
    }
    Object* room_ = nullptr;
};

TEST_F(Movers, TheGlobeFollowsOnlyInXWithinItsRangeAndLandsOnTheEnds) {
    Object& globe = child("globe");
    auto& mover = *globe.get<MoveGlobus>();
    press(screenOf({0.0F, 0.0F, 8.0F}));
    ticks(1);
    struct Case {
        float finger, x;
    };
    // The range runs from -2 to 1: a finger at 3 gives 1, one at -5 gives -2, and 0.25 passes
    // unchanged. The finger is held at y = 2, so the unchanged y shows that height is ignored.
    for (const Case c : {Case{3.0F, 1.0F}, Case{-5.0F, -2.0F}, Case{0.25F, 0.25F}, Case{1.0F, 1.0F}}) {
        pointAt(c.finger, 2.0F);
        mover.Drag();
        EXPECT_NEAR(globe.transform().position().x, c.x, 1e-4F) << "finger at " << c.finger;
        EXPECT_EQ(globe.transform().position().y, 0.0F);
        EXPECT_EQ(globe.transform().position().z, 8.0F);
    }
    pointAt(3.0F);
    mover.Drag();
    // Exact equality holds here because the clamp returns the bound itself, while a point inside
    // the range has gone through screen coordinates and back and needs a tolerance.
    EXPECT_EQ(globe.transform().position().x, 1.0F) << "an end is met exactly";
    EXPECT_NEAR(mover.targetPos.x, 3.0F, 1e-4F) << "the pointer point is kept";
}

TEST_F(Movers, MeetingThePlaceTwiceFiresTwiceSoundsOnceAndLocksTheGlobe) {
    Object& globe = child("globe");
    auto& mover = *globe.get<MoveGlobus>();
    Object& place = child("places/globe");
    // The place is brought to the globe, not the globe to the place. Setting the position alone
    // reports nothing; the physics step after it finds the overlap.
    move(place, globe.transform().position());
    steps(1);
    EXPECT_THAT(said(), ElementsAre("met"));
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
    EXPECT_TRUE(mover.oneTime);
    EXPECT_TRUE(Level::doorOpened.get()) << "the room is finished";
    EXPECT_EQ(mover.locked, "locked");

    // Silences the first success sound, since otherwise it could still be playing at the last
    // check and look like a second one.
    registry().StopAllSoundsIgnore();
    // The place has to be away for a whole step, so that the contact ends and the return counts as
    // a new meeting.
    move(place, {0.0F, 10.0F, 8.0F});
    steps(1);
    move(place, globe.transform().position());
    steps(1);
    EXPECT_THAT(said(), ElementsAre("met"));
    EXPECT_FALSE(sounding(SOUND_IDS::ACHIEVEMENT)) << "the success sound plays once";

    // A finger at -1 lies inside the range of -2 to 1, so the clamp would let the globe go there;
    // staying at 0 can come only from the lock.
    press(screenOf({-1.0F, 0.0F, 8.0F}));
    ticks(1);
    mover.Drag();
    EXPECT_EQ(globe.transform().position().x, 0.0F) << "locked in place";
}

TEST_F(Movers, TheRailStopsForGoodAtItsRightEndAndOnlyHoldsAtItsLeft) {
    Object& rail = child("rail");
    auto& mover = *rail.get<ObjectMove>();
    press(screenOf({-1.5F, -1.92F, 8.0F}));
    ticks(1);
    // Press comes before the first Drag, as the rail goes by the finger's travel and does not jump
    // to the finger's own x.
    mover.Press();
    pointAt(-3.0F, -1.0F);
    mover.Drag();
    EXPECT_EQ(rail.transform().position().x, -1.76F);
    EXPECT_EQ(rail.transform().position().y, -1.92F) << "its height is fixed";
    EXPECT_TRUE(mover.canMove);

    // The finger goes 0.2 to the right, from -3 to -2.8, and the rail goes the same 0.2 from its
    // left end, -1.76 to -1.56.
    pointAt(-2.8F);
    mover.Drag();
    EXPECT_NEAR(rail.transform().position().x, -1.56F, 1e-4F) << "it still moves right";
    pointAt(0.0F);
    mover.Drag();
    EXPECT_EQ(rail.transform().position().x, -1.09F);
    EXPECT_FALSE(mover.canMove);
    // Back at -3 the finger would pull a movable rail to its left end at -1.76. With canMove off
    // it stays at -1.09, and the end is not announced again.
    pointAt(-3.0F);
    mover.Drag();
    ticks(1);
    EXPECT_EQ(rail.transform().position().x, -1.09F);
    EXPECT_THAT(said(), ElementsAre("rail end"));
    EXPECT_EQ(rail.get<BoxCollider>(), nullptr);
}

TEST_F(Movers, TheSliderTellsEveryStepAtAnEnd) {
    auto& slider = *child("slider").get<MoveLeftRigth>();
    press(screenOf({0.0F, -3.0F, 8.0F}));
    ticks(1);
    slider.OnMove();
    pointAt(5.0F, -3.0F);
    // Two calls with the finger at rest beyond the end give two "end" messages, so a listener must
    // cope with repeats.
    slider.OnMove();
    slider.OnMove();
    EXPECT_EQ(child("slider").transform().position().x, 1.0F);
    EXPECT_THAT(said(), ElementsAre("end", "end"));
    slider.SetDone();
    // The finger returns to 0, a spot short of the end at 1, so it is SetDone that keeps the
    // slider where it is.
    pointAt(0.0F, -3.0F);
    slider.OnMove();
    EXPECT_EQ(child("slider").transform().position().x, 1.0F);
}

TEST_F(Movers, LettingGoSendsTheObjectHomeWhateverItOverlapped) {
    Object& springy = child("springy");
    auto& mover = *springy.get<Released>();
    press();
    ticks(1);
    mover.ReleaseObject();
    EXPECT_EQ(springy.transform().position(), glm::vec3(2.0F, 2.0F, 8.0F)) << "only a lift sends it home";
    // ReleaseObject acts on the finger's state in the current tick, so the lift needs its tick
    // before the call.
    lift();
    ticks(1);
    mover.ReleaseObject();
    EXPECT_EQ(springy.transform().position(), glm::vec3(-4.36F, -1.06F, 8.0F));
}

TEST_F(Movers, ABiologyPieceFollowsTheFingerAndSettlesOnThePlaceOfItsName) {
    Object& leaf = child("leaf");
    Object& slot = child("slots/leaf");
    press(screenOf(leaf.transform().position()));
    ticks(2);
    // The finger travels in 13 small moves with a tick for each, so the piece is led along and not
    // thrown across in one jump. A step of 0.5 is exact in a float, so x does reach 3.
    for (float x = -3.0F; x <= 3.0F; x += 0.5F) {
        drag(screenOf({x, 2.0F, 8.0F}));
        ticks(1);
    }
    steps(2);
    EXPECT_NEAR(leaf.transform().position().x, 3.0F, 1e-3F);
    EXPECT_LT(glm::distance(leaf.transform().position(), slot.transform().position()), 1e-4F)
        << "it takes its place's position";
    // Both colliders are switched off, not removed, so the settled pair takes part in no further
    // contact.
    EXPECT_FALSE(leaf.get<BoxCollider>()->enabled());
    EXPECT_FALSE(slot.get<BoxCollider>()->enabled());
    lift();
    ticks(1);
}

TEST_F(Movers, TheWalkerHeadsForTheGroundUnderTheFingerAndStopsShortOfIt) {
    Object& walker = child("walker");
    const glm::vec3 ground{1.0F, -1.0F, 12.0F};
    press(screenOf(ground));
    ticks(1);
    lift(screenOf(ground));
    auto& walk = *walker.get<moveOnMouseClick>();
    EXPECT_NEAR(walk.destinationPosition.x, ground.x, 1e-3F);
    EXPECT_NEAR(walk.destinationPosition.y, -1.0F, 1e-4F) << "on the level plane through the walker";
    EXPECT_NEAR(walk.destinationPosition.z, ground.z, 1e-3F);
    // Three seconds at 60 ticks each, time for the walk to end by itself. The finger is already
    // up, so the destination set by the press is what carries it on.
    ticks(3 * 60);
    const float left = glm::distance(walker.transform().position(), ground);
    EXPECT_LE(left, 0.5F + 0.06F);
    EXPECT_GT(left, 0.4F) << "it stops within half a unit";
    EXPECT_EQ(walk.moveSpeed, 0.0F);
}

TEST_F(Movers, TheKeyIsCarriedSmallAndOpensTheArtRoomDoor) {
    Object& key = child("key");
    auto& mover = *key.get<MoveKey>();
    mover.KeyClicked();
    EXPECT_FALSE(child("key/plain").activeSelf());
    EXPECT_TRUE(child("key/lit").activeSelf());
    press(screenOf({5.0F, -2.0F, 8.0F}));
    ticks(1);
    mover.Drag();
    EXPECT_EQ(key.transform().localScale(), glm::vec3(0.22F));
    // The drag has put the key at the door's point; the overlap that hides it and finishes the
    // room is found in a physics step.
    steps(2);
    EXPECT_FALSE(key.activeSelf()) << "the door takes it";
    EXPECT_TRUE(Level::doorOpened.get());
}

TEST(MoverBounds, ClampingLandsOnTheEndsAndToleratesThemSwapped) {
    EXPECT_EQ(clampToRange(3.0F, -2.0F, 1.0F), 1.0F);
    EXPECT_EQ(clampToRange(-2.0F, -2.0F, 1.0F), -2.0F);
    EXPECT_EQ(clampToRange(0.5F, -2.0F, 1.0F), 0.5F);
    // With a minimum of 1 and a maximum of -2, the value 0.5 is below the one and above the other;
    // the result 1 means the minimum decides.
    EXPECT_EQ(clampToRange(0.5F, 1.0F, -2.0F), 1.0F) << "a minimum above the maximum wins";
}

TEST_F(Movers, MoversThatFinishTheRoomAreFoundOutWhenTheyAreNotDirectlyUnderItsRoot) {
    const auto problems = checkRoom(engine().library().load("kit/misplaced")->root());
    // An assertion that ends the test, because the lines below index both entries.
    ASSERT_EQ(problems.size(), 2U);
    EXPECT_THAT(problems[0], ::testing::HasSubstr("deepGlobe MoveGlobus"));
    EXPECT_THAT(problems[1], ::testing::HasSubstr("deepPlace SetPositionByColliders"));
}

// A fixture without the SetUp of Movers: that one places the room at once, while this test must
// set the shared lock before the room starts.
class MoverRelaunch : public KitTest {};

TEST_F(MoverRelaunch, APlaceStartingAgainUnlocksTheBiologyPieces) {
    SetPositionByColliders::locked = std::string("locked");
    place("movers");
    EXPECT_EQ(SetPositionByColliders::locked.get(), "") << "a replayed room can be moved again";
}

}  // namespace
}  // namespace lk::testing
