/*
 * Steps small worlds of 3D and 2D bodies and compares the motion with values worked out by hand.
 * Objects are placed and given colliders and bodies, then advanced in fixed steps, and the tests
 * read velocities, positions and contacts. Witness components note who hit or parted from whom,
 * CollisionLog keeps the details of a contact, and rays are cast while the world runs. Gravity is
 * set for the whole world and not per body, so a test that changes it affects everything in it.
 */
#include <gmock/gmock.h>

#include "engine/physics/physics_fixture.hpp"

namespace lk::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

// Seconds per physics step. The expected values are computed from it, so it must equal the step
// the engine really uses.
constexpr float kStep = 0.02F;

class Bodies : public PhysicsTest {};

/// Keeps the last collision that its object entered.
class CollisionLog final : public Component {
public:
    Collision last;
    static void describe(Schema<CollisionLog>& /*schema*/) {}

protected:
    // Each new contact replaces the one before, so a test sees the latest.
    void whenCollisionEntered(const Collision& contact) override { last = contact; }
};

}  // namespace

// Stands in the named namespace, which is why the unnamed one is closed above and opened again
// below.
LK_COMPONENT(CollisionLog);

namespace {

TEST_F(Bodies, ABodyFallsWithoutAColliderUnderTheGravityOfTheWorld) {
    Object& stone = place("stone", {0, 10, 0});
    RigidBody& body = stone.add<RigidBody>();
    // Fifty steps of 0.02 are one second, so the speed reaches 9.81. As each step changes the
    // velocity first, the fall is 9.81 * 0.0004 * 1275, about 5.003, rather than the 4.905 of
    // continuous motion.
    steps(50);
    EXPECT_NEAR(body.velocity().y, -9.81F, 1e-3F);
    // Each step adds the gravity to the velocity, then moves by it.
    EXPECT_NEAR(stone.transform().position().y, 10.0F - 9.81F * kStep * kStep * 50 * 51 / 2, 1e-3F);
    EXPECT_EQ(stone.transform().position().x, 0.0F);

    physics::setGravity({0, 0, -1});
    body.setVelocity({0, 0, 0});
    steps(10);
    // Ten steps of 0.02 under a gravity of 1 give 0.2.
    EXPECT_NEAR(body.velocity().z, -0.2F, 1e-5F);
    EXPECT_EQ(body.velocity().y, 0.0F);

    body.useGravity = false;
    body.setVelocity({0, 0, 0});
    const glm::vec3 at = stone.transform().position();
    steps(10);
    EXPECT_EQ(stone.transform().position(), at);
}

TEST_F(Bodies, WritingTheTransformMovesTheBodyAndKeepsItsVelocity) {
    Object& stone = place("stone", {0, 0, 0});
    RigidBody& body = stone.add<RigidBody>();
    body.useGravity = false;
    body.setVelocity({2, 0, 0});
    steps(5);
    // Overwrites the 0.2 travelled so far. The next step starts from the written place and adds 2
    // * 0.02 = 0.04 along x.
    stone.transform().setPosition({0, 5, 0});
    steps(1);
    EXPECT_EQ(body.velocity(), glm::vec3(2, 0, 0));
    EXPECT_NEAR(stone.transform().position().x, 2 * kStep, 1e-5F);
    EXPECT_EQ(stone.transform().position().y, 5.0F);
}

TEST_F(Bodies, PushesAddUpUntilTheNextStepInEachMode) {
    Object& puck = place("puck", {0, 0, 0});
    RigidBody& body = puck.add<RigidBody>();
    body.useGravity = false;
    body.mass = 2.0F;
    steps(1);
    body.addForce({3, 0, 0});
    ticks(1);  // a tick without a step may come between pushes; they still add up
    body.addForce({1, 0, 0});
    steps(1);
    // The pushes add up to 4; on a mass of 2 for 0.02 seconds that changes the velocity by 0.04.
    EXPECT_NEAR(body.velocity().x, 4.0F / 2.0F * kStep, 1e-6F);
    steps(1);
    EXPECT_NEAR(body.velocity().x, 4.0F / 2.0F * kStep, 1e-6F) << "a step forgets the pushes it applied";

    struct Case {
        ForceMode mode;
        float change;  ///< Of the velocity from a push of 1 on a mass of 2.
    };
    // Force is divided by the mass and spread over the step (0.01), Acceleration is only spread
    // (0.02), Impulse is only divided (0.5), and VelocityChange is taken as it is (1).
    for (const Case& c : {Case{ForceMode::Force, kStep / 2}, Case{ForceMode::Acceleration, kStep},
                          Case{ForceMode::Impulse, 0.5F}, Case{ForceMode::VelocityChange, 1.0F}}) {
        body.setVelocity({0, 0, 0});
        body.addForce({0, 1, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(body.velocity().y, c.change, 1e-6F) << static_cast<int>(c.mode);
    }
}

TEST_F(Bodies, FrozenAxesDragKinematicAndConstantForce) {
    Object& slider = place("slider", {0, 0, 0});
    RigidBody& body = slider.add<RigidBody>();
    body.freezePositionY = true;
    body.setVelocity({1, 0, 0});
    steps(10);
    EXPECT_EQ(slider.transform().position().y, 0.0F) << "gravity cannot move it along a frozen axis";
    EXPECT_GT(slider.transform().position().x, 0.1F);

    body.drag = 5.0F;
    body.setVelocity({1, 0, 0});
    steps(1);
    // Drag divides the velocity by 1 + 5 * 0.02 = 1.1, giving about 0.909. Dividing can slow a
    // body but never turn it round, however great the drag.
    EXPECT_NEAR(body.velocity().x, 1.0F / (1.0F + 5.0F * kStep), 1e-6F);

    body.isKinematic = true;
    body.drag = 0.0F;
    slider.transform().setPosition({3, 3, 3});
    steps(5);
    EXPECT_EQ(slider.transform().position(), glm::vec3(3, 3, 3)) << "a kinematic body stays where it is put";

    Object& rope = place("rope", {0, 0, 0});
    RigidBody& hanging = rope.add<RigidBody>();
    hanging.useGravity = false;
    ConstantForce& pull = rope.add<ConstantForce>();
    pull.force = {0, -2, 0};
    // Switched off before the first step, so the steps that follow show that a disabled force does
    // nothing.
    pull.setEnabled(false);
    steps(5);
    EXPECT_EQ(hanging.velocity(), glm::vec3(0.0F));
    pull.setEnabled(true);
    steps(6);  // the first tick starts it
    // On a mass of 1 the force adds 0.04 a step. The bound of 0.16 equals four such steps out of
    // six, which leaves room for the late start.
    EXPECT_LT(hanging.velocity().y, -8 * kStep);
}

TEST_F(Bodies, ABallHitsTheFloorBouncesAndParts) {
    Object& floor = place("floor", {0, -0.5F, 0});
    // The box is 1 high around y = -0.5, so its top is at 0 and a ball of radius 0.5 rests with
    // its centre at 0.5.
    floor.add<BoxCollider>().size = {10, 1, 10};
    floor.add<Witness>();
    Object& ball = place("ball", {0, 2, 0});
    ball.add<SphereCollider>().radius = 0.5F;
    RigidBody& body = ball.add<RigidBody>();
    body.bounce = 0.8F;
    ball.add<Witness>();
    steps(60);
    EXPECT_THAT(seen(), Contains("ball hit floor"));
    EXPECT_THAT(seen(), Contains("floor hit ball"));
    EXPECT_THAT(seen(), Contains("ball part floor")) << "it bounces off";
    EXPECT_GT(ball.transform().position().y, 0.45F) << "the floor holds it";
}

TEST_F(Bodies, ACollisionTellsEachSideWhatItMetAndRaysSeeWhereBodiesWent) {
    Object& floor = place("floor", {0, -0.5F, 0});
    floor.add<BoxCollider>().size = {10, 1, 10};
    // A reference into the component, taken before anything collides, so that it shows whatever
    // the hook stores later.
    Collision& onFloor = floor.add<CollisionLog>().last;
    Object& ball = place("ball", {0, 0.8F, 0});
    ball.add<SphereCollider>().radius = 0.5F;
    ball.add<RigidBody>();
    Collision& onBall = ball.add<CollisionLog>().last;
    std::optional<physics::RayHit> under;
    // Casts a ray down onto the ball in every frame; the last result remains for the checks after
    // the steps.
    place("actor", {0, 0, 0}).add<EveryFrame>().act = [&] { under = physics::castRay(Ray{{0, 5, 0}, {0, -1, 0}}); };
    steps(20);
    ASSERT_TRUE(onBall.collider);
    EXPECT_EQ(onBall.object().name(), "floor");
    // The floor has a collider but no body, so this side of the contact stays empty, while the
    // floor's own record names the ball's body.
    EXPECT_FALSE(onBall.body);
    EXPECT_NEAR(onBall.normal.y, 1.0F, 1e-3F) << "from the floor towards the ball";
    EXPECT_LT(onBall.relativeVelocity.y, -1.0F) << "the ball came down";
    ASSERT_TRUE(onFloor.collider);
    EXPECT_EQ(onFloor.object().name(), "ball");
    EXPECT_EQ(onFloor.body.get(), ball.get<RigidBody>());
    EXPECT_NEAR(onFloor.normal.y, -1.0F, 1e-3F);
    // The same motion seen from the floor has the opposite sign.
    EXPECT_GT(onFloor.relativeVelocity.y, 1.0F);
    ASSERT_TRUE(under);
    EXPECT_EQ(under->collider->object().name(), "ball");
    EXPECT_NEAR(under->point.y, ball.transform().position().y + 0.5F, 1e-3F) << "rays see where the body went";
}

TEST_F(Bodies, KinematicBodiesAndFixedCollidersNeverCollide) {
    Object& wall = place("wall", {0, 0, 0});
    wall.add<BoxCollider>();
    wall.add<Witness>();
    Object& door = place("door", {0.5F, 0, 0});
    door.add<BoxCollider>();
    // The two overlap with centres 0.5 apart, yet neither is moved by physics: the wall has no
    // body and the door's is kinematic.
    door.add<RigidBody>().isKinematic = true;
    door.add<Witness>();
    steps(5);
    EXPECT_THAT(seen(), Not(Contains("wall hit door")));
}

TEST_F(Bodies, FlatBodiesFallHitAndKeepFrozenAxes) {
    // 2D physics has its own gravity, set apart from the 3D one.
    physics::setGravity2D({0, -10});
    Object& floor = place("floor", {0, -0.5F, 8});
    floor.add<BoxCollider2D>().size = {10, 1};
    floor.add<Witness>();
    Object& ball = place("ball", {0, 2, 8});
    ball.add<CircleCollider2D>().radius = 0.5F;
    RigidBody2D& body = ball.add<RigidBody2D>();
    body.freezePositionX = true;
    ball.add<Witness>();
    // Pushes along the frozen axis, so x staying at exactly 0 is due to the freeze and not to a
    // lack of force.
    body.addForce({50, 0});
    steps(60);
    EXPECT_THAT(seen(), Contains("ball hit floor"));
    EXPECT_THAT(seen(), Contains("floor hit ball"));
    EXPECT_EQ(ball.transform().position().x, 0.0F);
    EXPECT_EQ(ball.transform().position().z, 8.0F) << "2D bodies keep their depth";
    EXPECT_NEAR(ball.transform().position().y, 0.5F, 0.05F);

    Object& balloon = place("balloon", {3, 0, 8});
    RigidBody2D& floating = balloon.add<RigidBody2D>();
    // Takes this body alone out of gravity, so in ten steps it drifts 0.2 along x and keeps its
    // height.
    floating.gravityScale = 0.0F;
    floating.setVelocity({1, 0});
    steps(10);
    EXPECT_NEAR(balloon.transform().position().x, 3.0F + 10 * kStep, 1e-4F);
    EXPECT_EQ(balloon.transform().position().y, 0.0F);
    balloon.transform().setPosition({-3, 1, 8});
    steps(1);
    EXPECT_EQ(floating.velocity(), glm::vec2(1, 0)) << "writing the transform keeps the velocity";
    EXPECT_NEAR(balloon.transform().position().x, -3.0F + kStep, 1e-5F);
    EXPECT_EQ(balloon.transform().position().y, 1.0F);
}

}  // namespace
}  // namespace lk::testing
