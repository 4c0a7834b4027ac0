// The plank that only goes up, the jar pushed off its shelf and the attractor's pull.

#include "puzzles/physics/plank_jar/plank_jar.hpp"

#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "kit/kit_fixture.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

// With these arguments the pull is 10 / (1 + d²), times 2 and 0.02, along the given offset. At
// distance 1 that is 10 / 2 * 0.04 = 0.2, at distance 2 it is 10 / 5 * 0.04 = 0.08, and at 0.4,
// inside the minimum radius of 0.5, it is exactly zero.
TEST(AttractorRule, ThePullWeakensWithDistanceAndVanishesInsideTheMinimumRadius) {
    const glm::vec3 near = attractorPull({1.0F, 0.0F, 0.0F}, 10.0F, 0.5F, 1.0F, 2.0F, 0.02F);
    EXPECT_FLOAT_EQ(near.x, 10.0F / 2.0F * 2.0F * 0.02F);
    const glm::vec3 far = attractorPull({0.0F, -2.0F, 0.0F}, 10.0F, 0.5F, 1.0F, 2.0F, 0.02F);
    EXPECT_FLOAT_EQ(far.y, -10.0F / 5.0F * 2.0F * 0.02F);
    EXPECT_EQ(attractorPull({0.4F, 0.0F, 0.0F}, 10.0F, 0.5F, 1.0F, 2.0F, 0.02F), glm::vec3(0.0F));
}

class PlankJar : public KitTest {
protected:
    // Start-up messages are thrown away after the first tick, so the tests compare just what their
    // own actions say.
    void SetUp() override {
        KitTest::SetUp();
        root_ = &engine().instantiate(engine().library().load("puzzles/physics/plank_jar")->root());
        ticks(1);
        said();
    }
    Object& at(const std::string& path) { return *root_->findPath(path); }
    // Moves the finger to a world point by way of its screen position. The tick lets the input
    // arrive before the test calls a drag method, which would otherwise see the previous finger
    // position.
    void fingerAt(const glm::vec3& world) {
        drag(screenOf(world));
        ticks(1);
    }
    Object* root_ = nullptr;
};

// The finger also sits half a unit to the side, so an unchanged x shows that sideways movement is
// ignored. The height is compared with a tolerance because it passes through screen coordinates,
// while the drop restores the starting position exactly.
TEST_F(PlankJar, ThePlankOnlyRisesAndDropsBackWhenLetGoBelowItsMark) {
    Object& plank = at("plank");
    auto& rules = *plank.get<Daska>();
    press(screenOf({0.0F, 0.0F, 8.0F}));
    fingerAt({0.5F, -1.0F, 8.0F});
    rules.MoveUp();
    EXPECT_EQ(plank.transform().position(), glm::vec3(0.0F, 0.0F, 8.0F)) << "pulled down it does not move";
    fingerAt({0.5F, 0.6F, 8.0F});
    rules.MoveUp();
    EXPECT_NEAR(plank.transform().position().y, 0.6F, 1e-3F);
    EXPECT_EQ(plank.transform().position().x, 0.0F) << "only upward";
    rules.onRelese();
    EXPECT_EQ(plank.transform().position(), glm::vec3(0.0F, 0.0F, 8.0F));
}

TEST_F(PlankJar, AJarPastTheEdgeCannotComeBackAndBreaksWithItsKeyShown) {
    Object& jar = at("jar");
    auto& rules = *jar.get<MoveJar>();
    press(screenOf({3.0F, 1.0F, 8.0F}));
    // The finger goes to x 5 but the jar stops at 4, its maxX.
    fingerAt({5.0F, 1.0F, 8.0F});
    rules.OnObjectDrag();
    EXPECT_NEAR(jar.transform().position().x, 4.0F, 1e-3F) << "never beyond maxX";
    EXPECT_EQ(jar.transform().position().y, 1.0F);
    fingerAt({1.0F, 1.0F, 8.0F});
    rules.OnObjectDrag();
    // Dragging to x 1 puts the jar below 1.2, and the following tick is what ends the drag and
    // sets noRight.
    ticks(1);
    EXPECT_FALSE(rules.enableDrag) << "any jar but the flask lets go below x 1.2, whatever minX says";
    EXPECT_TRUE(rules.noRight);
    fingerAt({3.0F, 1.0F, 8.0F});
    rules.OnObjectDrag();
    // Moves the jar directly, without a drag, to show that the tick itself returns it to x 1 once
    // noRight is set.
    jar.transform().setPosition({1.5F, 1.0F, 8.0F});
    ticks(1);
    EXPECT_NEAR(jar.transform().position().x, 1.0F, 1e-3F) << "it cannot be pushed back right";

    rules.ChangeSpriteToBroken();
    EXPECT_THAT(said(), ElementsAre("broken"));
    EXPECT_TRUE(sounding(SOUND_IDS::BOTTLE_BREAK));
    EXPECT_TRUE(at("key").activeSelf());
    // Breaking lifts the jar by 0.23 from y 1 and shrinks it to 0.9. The key's offset of 0.268
    // shrinks with it, so the key lies at 1 + 0.2412 = 1.2412.
    EXPECT_NEAR(jar.transform().position().y, 1.23F, 1e-4F);
    EXPECT_EQ(jar.transform().localScale(), glm::vec3(0.9F));
    EXPECT_NEAR(at("key").transform().position().x, 1.0F + 0.268F * 0.9F, 1e-3F);
    // A kinematic body is not moved by gravity or forces, so the broken jar stays where it was
    // put.
    EXPECT_TRUE(jar.get<RigidBody>()->isKinematic);
}

TEST_F(PlankJar, TheFlaskWarnsOnceAtTheEdgeAndTheOtherJarsOnlyBelowOnePointTwo) {
    Object& flask = at("flask");
    auto& rules = *flask.get<MoveJar>();
    // At 1.5 the flask is already past its edge, although this is still above the 1.2 that applies
    // to the other jars.
    flask.transform().setPosition({1.5F, -1.0F, 8.0F});
    ticks(2);
    EXPECT_THAT(said(), ElementsAre("about to fall"));
    EXPECT_FALSE(rules.enableDrag);
    // Even a jump far to the left is brought back to x 1, and the empty message list shows that
    // the warning is not repeated.
    flask.transform().setPosition({-5.0F, -1.0F, 8.0F});
    ticks(1);
    EXPECT_EQ(flask.transform().position().x, 1.0F) << "held one unit past the edge";
    EXPECT_THAT(said(), ::testing::IsEmpty());
}

TEST_F(PlankJar, TheAttractorPullsEachColliderOfABodyAndSkipsTheNearest) {
    Object& magnet = engine().create("magnet");
    magnet.transform().setPosition({0.0F, 5.0F, 8.0F});
    auto& pull = magnet.add<ObjectGravity>();
    pull.PullRadius = 3.0F;
    pull.GravitationalPull = 50.0F;
    pull.MinRadius = 0.2F;
    Object& ball = engine().create("ball");
    ball.transform().setPosition({2.0F, 5.0F, 8.0F});
    auto& body = ball.add<RigidBody>();
    body.useGravity = false;
    ball.add<SphereCollider>().radius = 0.1F;
    Object& twin = engine().create("twin");
    twin.transform().setPosition({2.0F, 5.0F, 8.0F});
    twin.add<RigidBody>().useGravity = false;
    twin.add<SphereCollider>().radius = 0.1F;
    twin.add<SphereCollider>().radius = 0.05F;
    Object& close = engine().create("close");
    close.transform().setPosition({0.1F, 5.0F, 8.0F});
    auto& closeBody = close.add<RigidBody>();
    closeBody.useGravity = false;
    close.add<SphereCollider>().radius = 0.05F;
    steps(2);
    EXPECT_LT(body.velocity().x, 0.0F) << "pulled towards the attractor";
    // The twin starts at the ball's distance, so the ratio isolates the number of colliders. Their
    // different radii do not matter.
    EXPECT_NEAR(twin.get<RigidBody>()->velocity().x / body.velocity().x, 2.0F, 0.05F)
        << "a body with two colliders in reach is pulled twice";
    EXPECT_EQ(closeBody.velocity(), glm::vec3(0.0F)) << "inside the minimum radius nothing pulls";
}

}  // namespace
}  // namespace lk::testing
