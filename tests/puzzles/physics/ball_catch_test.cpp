// The catching game: the display counts the wanted balls still missing, a wrong catch or a wanted ball on the floor
// starts over, and the parked box waits for a new press.

#include "puzzles/physics/ball_catch/ball_catch.hpp"

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "kit/kit_fixture.hpp"
#include "level/room/level.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

// The tests start the game by pressing the box, then drop copies of the ball templates straight
// into the box or onto the floor instead of waiting for the random fall. steps() runs the physics
// so that the contact is noticed, and ticks() lets frames pass for timers and for destroyed balls
// to go. The number caught and whether balls are falling are static members of BallsSpown, shared
// by the box, the balls and the display, and checked after each catch or failure.
class BallCatch : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        room_ = &engine().instantiate(engine().library().load("puzzles/physics/ball_catch")->root());
        ticks(1);
        said();
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    BallsSpown& spawner() { return *at("spawner").get<BallsSpown>(); }
    BoxController& box() { return *at("box").get<BoxController>(); }
    /// The digit the display shows: the masks that are off, read as a count of lit segments.
    int litSegments() {
        // A mask covers its segment, so an inactive mask means a lit one. The count is enough to
        // tell a 2, with five segments, from a 1, with two, but 2, 3 and 5 would all give five.
        int lit = 0;
        for (int k = 0; k < 7; ++k) lit += at("digit/m" + std::to_string(k)).activeSelf() ? 0 : 1;
        return lit;
    }
    /// A copy of a ball template dropped under the spawner at a world point.
    Object& drop(const std::string& kind, const glm::vec3& where) {
        // As a child of the spawner the copy is counted and cleared together with the balls that
        // fall by themselves. The quaternion takes w first, so this one means no rotation.
        return engine().instantiate(at("templates/" + kind), where, glm::quat(1.0F, 0.0F, 0.0F, 0.0F), &at("spawner"));
    }
    Object* room_ = nullptr;
};

TEST_F(BallCatch, PressingTheBoxStartsTheFallAndTheSecondCatchFinishesTheRoom) {
    box().StartBalls();
    EXPECT_TRUE(BallsSpown::startBalls.get());
    EXPECT_TRUE(sounding(SOUND_IDS::WOODEN_BOX));
    ticks(1);
    EXPECT_EQ(at("spawner").childCount(), 1U) << "the first ball at once";
    const float x = at("spawner").child(0).transform().localPosition().x;
    // The place of a falling ball is not fixed, so the test checks the range it must lie in.
    EXPECT_GE(x, -3.0F);
    EXPECT_LE(x, 2.5F);
    // Half a second is 30 frames; one more makes sure the second ball is there.
    ticks(31);
    EXPECT_EQ(at("spawner").childCount(), 2U) << "the next kind half a second later";
    EXPECT_EQ(at("spawner").child(1).name(), "blue(Clone)");
    // Clears the balls that fell by themselves, so that none of them reaches the box between the
    // catches below. They are gone from the spawner after the next frame.
    spawner().DestroyAllBalls();
    ticks(1);

    const int two = litSegments();
    drop("red", at("box/wooden-box").transform().position());
    steps(2);
    EXPECT_THAT(said(), ElementsAre("caught"));
    EXPECT_TRUE(at("box/b0").activeSelf());
    EXPECT_EQ(BallsSpown::collected.get(), 1);
    EXPECT_NE(litSegments(), two) << "the display shows one missing";
    EXPECT_FALSE(Level::doorOpened.get());

    // Two wanted balls are needed, so this catch opens the door and stops the game at once, while
    // the success sound comes about 0.2 seconds later.
    drop("red", at("box/wooden-box").transform().position());
    steps(2);
    EXPECT_TRUE(at("box/b1").activeSelf());
    EXPECT_TRUE(Level::doorOpened.get());
    EXPECT_FALSE(at("spawner").activeSelf());
    EXPECT_FALSE(at("box").get<BoxCollider>()->enabled());
    EXPECT_FALSE(BallsSpown::startBalls.get());
    ticks(13);
    EXPECT_TRUE(sounding(SOUND_IDS::ACHIEVEMENT));
}

TEST_F(BallCatch, AWrongCatchOrAWantedBallOnTheFloorStartsOverAndParksTheBox) {
    box().StartBalls();
    // Moved off the middle so that the return to x 0 after the mistake can be seen.
    at("box").transform().setPosition(glm::vec3(1.5F, -2.37F, 8.0F));
    drop("red", at("box/wooden-box").transform().position());
    steps(2);
    // Without a first catch, the count of 0 after the mistake would prove nothing.
    ASSERT_EQ(BallsSpown::collected.get(), 1);

    drop("blue", at("box/wooden-box").transform().position());
    steps(2);
    EXPECT_THAT(said(), ElementsAre("caught", "game over"));
    EXPECT_TRUE(sounding(SOUND_IDS::LOPTA_GRESKA));
    EXPECT_EQ(BallsSpown::collected.get(), 0);
    EXPECT_FALSE(at("box/b0").activeSelf());
    EXPECT_TRUE(box().ended);
    EXPECT_EQ(at("box").transform().position(), glm::vec3(0.0F, -2.37F, 8.0F));
    EXPECT_FALSE(BallsSpown::startBalls.get());
    ticks(1);
    EXPECT_EQ(at("spawner").childCount(), 0U);
    EXPECT_EQ(spawner().ballIndex, 0);

    // A mistake leaves the box parked, so a drag that is still going on must not pull it along.
    box().OnMove();
    EXPECT_EQ(at("box").transform().position(), glm::vec3(0.0F, -2.37F, 8.0F)) << "parked until pressed";

    box().StartBalls();
    // Leaves the red ball dropped next as the one that decides the outcome.
    spawner().DestroyAllBalls();
    drop("red", at("Pod").transform().position());
    steps(2);
    EXPECT_THAT(said(), ::testing::IsEmpty()) << "a wanted ball on the floor fails without the event";
    EXPECT_TRUE(box().ended);
}

TEST_F(BallCatch, AnUnwantedBallOnTheFloorSplashesAndGoesAfterThreeAndAHalfSeconds) {
    Object& ball = drop("blue", at("Pod").transform().position());
    steps(2);
    EXPECT_TRUE(ball.child(0).activeSelf());
    EXPECT_FALSE(box().ended) << "that is what should happen to it";
    // The two waits enclose the 3.5 seconds, which are 210 frames: the ball is still there after
    // 200 and gone after 220.
    ticks(200);
    EXPECT_EQ(at("spawner").childCount(), 1U);
    ticks(20);
    EXPECT_EQ(at("spawner").childCount(), 0U);
}

}  // namespace
}  // namespace lk::testing
