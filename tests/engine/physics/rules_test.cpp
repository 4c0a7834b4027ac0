/*
 * Checks the pure contact and polygon functions without an engine, then colliders that are built
 * from loaded content. The content tests swap the source that reports what an object draws, which
 * lives outside the fixture and outlasts an engine, so ColliderContent saves it in SetUp and puts
 * it back in TearDown. With no source an unsized box becomes a unit cube; with one it takes the
 * drawn bounds.
 */
#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "engine/physics/contact_rules.hpp"
#include "engine/physics/physics_fixture.hpp"
#include "engine/physics/placement.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

TEST(ContactRules, ATriggerContactNeedsATriggerAndABodyAndTwoBodies) {
    using physics::ContactSide;
    // Each side lists its collider, its body and whether it is a trigger. Body 0 stands for none,
    // so two zeros do not count as one shared body.
    struct Case {
        ContactSide a, b;
        bool meet;
    };
    const Case cases[] = {
        {{1, 0, true}, {2, 7, false}, true},    // a trigger meets a collider with a body
        {{1, 7, true}, {2, 0, false}, true},    // a trigger with a body meets a plain collider
        {{1, 7, true}, {2, 0, true}, true},     // two triggers, one with a body
        {{1, 7, true}, {2, 8, true}, true},     // two triggers on two bodies
        {{1, 0, true}, {2, 0, false}, false},   // no body
        {{1, 0, true}, {2, 0, true}, false},    // two triggers, no body
        {{1, 7, false}, {2, 8, false}, false},  // no trigger: that is a collision, not a trigger contact
        {{1, 7, true}, {2, 7, false}, false},   // one body
        {{1, 7, true}, {2, 7, true}, false},    // one body, two triggers
        {{1, 7, true}, {1, 7, true}, false},    // itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(physics::makesTriggerContact(c.a, c.b), c.meet)
            << c.a.collider << "/" << c.a.body << " and " << c.b.collider << "/" << c.b.body;
        // Nothing fixes which collider of a pair comes first, so the rule has to be symmetric.
        EXPECT_EQ(physics::makesTriggerContact(c.b, c.a), c.meet) << "either way round";
    }
}

TEST(ContactRules, PolygonsAreCutIntoTrianglesThatCoverThem) {
    const std::vector<std::vector<glm::vec2>> shapes = {
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},                  // an L
        {{0, 2}, {0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}},                  // an L, clockwise
        {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},  // a U
        {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}},                          // a square with a needless corner
    };
    for (const auto& shape : shapes) {
        float covered = 0.0F;
        for (const auto& t : physics::triangulate(shape)) {
            // Strictly above zero also rules out a flat sliver such as (0, 0), (1, 0), (2, 0),
            // which the straight corner of the last shape could yield.
            const float twice = physics::doubleArea({t[0], t[1], t[2]});
            EXPECT_GT(twice, 0.0F) << "every piece has an area, turned counterclockwise";
            covered += twice;
        }
        // Both sides are doubled areas: an L of three unit squares must give 6 and the U must give
        // 14. A triangle left out makes the sum fall short. The absolute value drops the sign that
        // comes from the outline's direction.
        EXPECT_FLOAT_EQ(covered, std::abs(physics::doubleArea(shape)));
    }
    EXPECT_FALSE(physics::isConvex(shapes[0]));
    EXPECT_TRUE(physics::isConvex(shapes[3])) << "a straight corner does not break convexity";
}

class ColliderContent : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Saved after the base SetUp and before the override, so that TearDown restores what was
        // in force once the engine was ready.
        previous_ = physics::drawnBoundsSource();
        physics::setDrawnBoundsSource(nullptr);
    }
    void TearDown() override {
        physics::setDrawnBoundsSource(previous_);
        PhysicsTest::TearDown();
    }

private:
    physics::DrawnBoundsSource previous_;
};

TEST_F(ColliderContent, CollidersAndBodiesAreWrittenInContent) {
    Object& shelf = engine().instantiate(engine().library().load("scenes/physics")->root());
    Object& jar = *shelf.findChild("jar");
    EXPECT_EQ(jar.get<CapsuleCollider>()->direction, CapsuleAxis::X);
    EXPECT_EQ(jar.get<RigidBody>()->mass, 2.0F);
    EXPECT_TRUE(jar.get<RigidBody>()->freezeRotationZ);
    EXPECT_EQ(shelf.findChild("sprite")->get<BoxCollider>()->size, glm::vec3(1.0F))
        << "a box that is given no size and draws nothing is a unit cube";
    EXPECT_EQ(shelf.findChild("shard")->get<PolygonCollider2D>()->points.size(), 3U);
    steps(1);
    EXPECT_THAT(seen(), ElementsAre("slot enter jar", "jar enter slot")) << "a flat trigger meets a capsule";

    // From here on the force pushes the jar out of the slot. The list is not cleared, so the check
    // after the 40 steps covers the whole run: one enter and one exit on each side, and no stay in
    // between.
    jar.get<ConstantForce>()->setEnabled(true);
    steps(40);
    EXPECT_THAT(seen(), ElementsAre("slot enter jar", "jar enter slot", "slot exit jar", "jar exit slot"));
    EXPECT_TRUE(physics::castRay2D(Ray{{0.75F, 3.25F, 0}, {0, 0, 1}})) << "inside the shard";
    EXPECT_FALSE(physics::castRay2D(Ray{{1.25F, 3.75F, 0}, {0, 0, 1}})) << "past its slanted edge";
}

TEST_F(ColliderContent, BoxesGivenNoSizeFitWhatTheirObjectDraws) {
    // Set before the content is instantiated, because the boxes are expected to have their fitted
    // size as soon as they exist. An empty result means that the object draws nothing.
    physics::setDrawnBoundsSource([](const Object& o) -> std::optional<physics::DrawnBounds> {
        if (o.name() != "sprite") return std::nullopt;
        return physics::DrawnBounds{{0.5F, 0, 0}, {3, 2, 0}};
    });
    Object& shelf = engine().instantiate(engine().library().load("scenes/physics")->root());
    const BoxCollider& fitted = *shelf.findChild("sprite")->get<BoxCollider>();
    EXPECT_EQ(fitted.size, glm::vec3(3, 2, 0));
    EXPECT_EQ(fitted.center, glm::vec3(0.5F, 0, 0));
    EXPECT_EQ(shelf.findChild("slot")->get<BoxCollider>()->size, glm::vec3(2, 1, 0)) << "a told size stays";
    // Compares addresses, so the ray must find this very collider: the fitted box has to reach the
    // queries and not just the component's fields.
    EXPECT_EQ(physics::castRay(Ray{{5.8F, 0.9F, 0}, {0, 0, 1}})->collider.get(), &fitted);

    // The name matters: the source above answers for "sprite" alone. The flat collider takes x and
    // y of the drawn size, (3, 2), and is fitted without a tick.
    Object& added = place("sprite", {0, -5, 0});
    added.add<BoxCollider2D>();
    EXPECT_EQ(added.get<BoxCollider2D>()->size, glm::vec2(3, 2)) << "a collider added by code fits too";
}

}  // namespace
}  // namespace lk::testing
