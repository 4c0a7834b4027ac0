/*
 * Checks ray casts and sphere overlaps against colliders whose edges can be worked out by hand.
 * Most checks go through along, which shoots a ray in the +z direction from the z = 0 plane and
 * turns the hit into a name, or into an empty string for a miss. Queries are made straight after a
 * scene is changed, without a physics step between, so they must reflect the current transforms
 * and settings.
 */
#include <gmock/gmock.h>

#include "engine/physics/physics_fixture.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class Rays : public PhysicsTest {
protected:
    BoxCollider& box(const std::string& name, const glm::vec3& at, float side = 1.0F) {
        auto& c = place(name, at).add<BoxCollider>();
        c.size = glm::vec3(side);
        return c;
    }
    /// The name of what a ray from the origin along +z towards (x, y) hits first, or "".
    static std::string along(float x, float y, float reach = physics::kUnlimited, int mask = physics::kAllLayers) {
        const auto hit = physics::castRay(Ray{{x, y, 0}, {0, 0, 1}}, reach, mask);
        return hit ? hit->collider->object().name() : "";
    }
};

TEST_F(Rays, ARaySeesMovesAndSwitchesMadeEarlierInTheSameTick) {
    BoxCollider& door = box("door", {0, 0, 8});
    std::vector<std::string> found;
    Object& actor = place("actor", {0, 0, 0});
    actor.add<EveryFrame>().act = [&] {
        // The hook runs at every frame, but the sequence must run once, or the later lists would
        // be appended too. Four ticks below are enough to reach frame 3.
        if (engine().time().frameCount() != 3) return;
        found.push_back(along(0, 0));
        // The move takes the door, 1 wide, off the first ray: it now spans x from 3.5 to 4.5, so x
        // = 0 misses and x = 4 hits.
        door.transform().setPosition({4, 0, 8});
        found.push_back(along(0, 0));
        found.push_back(along(4, 0));
        door.setEnabled(false);
        found.push_back(along(4, 0));
        door.setEnabled(true);
        door.isTrigger = true;
        found.push_back(along(4, 0));
        door.object().setActive(false);
        found.push_back(along(4, 0));
    };
    ticks(4);
    EXPECT_THAT(found, ElementsAre("door", "", "door", "", "door", "")) << "triggers included";
}

TEST_F(Rays, TheNearestColliderWithinReachOnTheMaskedLayersIsHit) {
    // Side 4 makes this box span z from 6 to 10 and x from -2 to 2, so it shows wherever the near
    // box is missed, masked out or out of reach.
    box("far", {0, 0, 8}, 4.0F);
    BoxCollider& near = box("near", {0, 0, 5});
    near.object().setLayer(3);
    EXPECT_EQ(along(0, 0), "near");
    EXPECT_EQ(along(1.5F, 0), "far") << "the near box is 1 wide";
    // The complement clears bit 3 and keeps the other layers, so the ray passes the near box and
    // goes on to the one behind.
    EXPECT_EQ(along(0, 0, physics::kUnlimited, ~(1 << 3)), "far");
    EXPECT_EQ(along(0, 0, 4.0F), "") << "the near box begins at 4.5";
    const auto hit = physics::castRay(Ray{{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5F, 1e-4F);
    EXPECT_NEAR(hit->point.z, 4.5F, 1e-4F);
    EXPECT_NEAR(hit->normal.z, -1.0F, 1e-4F);
    EXPECT_FALSE(hit->body);

    // The hit tells the body where the collider belongs to one.
    Object& cart = place("cart", {0, 3, 8});
    cart.add<RigidBody>().isKinematic = true;
    auto& wheel = place("wheel", {0, 3, 8}, &cart).add<SphereCollider>();
    wheel.radius = 0.4F;
    const auto onWheel = physics::castRay(Ray{{0, 3, 0}, {0, 0, 1}});
    ASSERT_TRUE(onWheel);
    // The two names differ on purpose: the collider sits on the child, while the hit's own object
    // is the one that carries the body.
    EXPECT_EQ(onWheel->collider->object().name(), "wheel");
    EXPECT_EQ(onWheel->object().name(), "cart");
}

TEST_F(Rays, ScaledAndTurnedShapesAreHitWhereTheyStand) {
    Object& plank = place("plank", {0, 0, 8});
    plank.add<BoxCollider>().size = {1, 1, 1};
    // The unit box now reaches 3 to each side in x and 0.25 in y, so 2.5 hits and 0.4 misses. The
    // quarter turn below swaps the two extents.
    plank.transform().setLocalScale({6, 0.5F, 1});
    EXPECT_EQ(along(2.5F, 0), "plank");
    EXPECT_EQ(along(0, 0.4F), "");
    plank.transform().setEulerAngles({0, 0, 90});
    EXPECT_EQ(along(0, 2.5F), "plank");
    EXPECT_EQ(along(2.5F, 0), "");

    auto& pill = place("pill", {0, -10, 8}).add<CapsuleCollider>();
    pill.radius = 0.5F;
    pill.height = 3.0F;
    pill.direction = CapsuleAxis::X;
    // Height 3 counts the round ends, so the pill reaches 1.5 to each side of x = 1. Were the
    // centre ignored, it would span -1.5 to 1.5 and both checks below would come out the other
    // way.
    pill.center = {1, 0, 0};
    EXPECT_EQ(along(2.4F, -10), "pill");
    EXPECT_EQ(along(-0.9F, -10), "") << "the capsule spans -0.5 to 2.5 in x";
}

TEST_F(Rays, ASphereOverlapsWhatItTouchesOnTheMaskedLayers) {
    box("a", {0, 0, 0});
    box("b", {2, 0, 0}).isTrigger = true;
    // Its lower face is at y = 2.5, so it is within the radius of 3 although its centre is more
    // than 3 away from the sphere's.
    box("c", {0, 3, 0}).object().setLayer(4);
    box("far", {9, 0, 0});
    Object& body = place("body", {0, -2.5F, 0});
    body.add<RigidBody>().isKinematic = true;
    place("left", {-0.3F, -2.5F, 0}, &body).add<SphereCollider>().radius = 0.25F;
    place("right", {0.3F, -2.5F, 0}, &body).add<SphereCollider>().radius = 0.25F;
    std::vector<std::string> found;
    for (const Collider* c : physics::overlapSphere({0.5F, 0, 0}, 3.0F)) {
        // Both spheres belong to the parent's body and are listed under its name, while a, b and c
        // have no body and go by their own.
        const RigidBody* b = c->attachedBody();
        found.push_back(b != nullptr ? b->object().name() : c->object().name());
    }
    EXPECT_THAT(found, UnorderedElementsAre("a", "b", "c", "body", "body")) << "a body is there once per collider";
    found.clear();
    for (const Collider* c : physics::overlapSphere({0.5F, 0, 0}, 3.0F, 1 << 4)) found.push_back(c->object().name());
    EXPECT_THAT(found, ElementsAre("c"));
}

TEST_F(Rays, A2DRayFindsFlatCollidersAtTheirDepth) {
    Object& camera = place("camera", {0, 0, 0});
    Camera& view = camera.add<Camera>();
    auto& coin = place("coin", {1, 1, 8}).add<CircleCollider2D>();
    coin.radius = 0.3F;
    auto& card = place("card", {1, 1, 4}).add<PolygonCollider2D>();
    // An L of three unit squares; its notch, the upper right square, holds nothing. The ray towards the coin crosses
    // the card's plane at (0.5, 0.5), which the offset puts in one square of the card or another.
    card.points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Projecting the coin's centre and casting back gives a ray that runs through both depths at a
    // slant: it is at (0.5, 0.5) for z = 4 and at (1, 1) for z = 8.
    const Ray ray = view.screenPointToRay(glm::vec2(view.worldToScreenPoint({1, 1, 8})));
    // The card stands at (1, 1), so offset (-2, -1) puts its corner at (-1, 0) and the ray meets
    // it at (1.5, 0.5) in its own coordinates, the lower right square. The other two offsets give
    // the lower left and the upper left.
    for (const glm::vec2 offset : {glm::vec2(-1, -1), glm::vec2(-2, -1), glm::vec2(-1, -2)}) {
        card.offset = offset;
        const auto hit = physics::castRay2D(ray);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->object().name(), "card") << "the card, nearer, covers the coin";
        // Measured from the ray's own origin, so the check holds wherever the camera lets its rays
        // begin.
        EXPECT_NEAR(hit->distance, glm::distance(ray.origin, glm::vec3(0.5F, 0.5F, 4.0F)), 1e-3F);
    }
    // The crossing is now at (1.5, 1.5) in the card's coordinates: inside its bounding box but
    // outside its outline, so a test against the box alone would fail here.
    card.offset = {-2, -2};  // the notch
    const auto through = physics::castRay2D(ray);
    ASSERT_TRUE(through);
    EXPECT_EQ(through->collider->object().name(), "coin");
    EXPECT_NEAR(through->point.x, 1.0F, 1e-3F);
    EXPECT_NEAR(through->point.z, 8.0F, 1e-3F);
}

}  // namespace
}  // namespace lk::testing
