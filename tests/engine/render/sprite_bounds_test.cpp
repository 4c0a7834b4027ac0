/*
 * Loads a scene and reads the sizes of its box colliders straight after loading, without a tick.
 */
#include <gtest/gtest.h>

#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

class SpriteBounds : public EngineTest {};

TEST_F(SpriteBounds, ABoxColliderThatIsNotToldItsSizeFitsTheSprite) {
    const auto room = engine().library().load("scenes/fitted");
    // The size comes from the sprite; its depth is 0 because a sprite is flat.
    EXPECT_EQ(room->root().findChild("lamp")->get<BoxCollider>()->size, glm::vec3(1.5F, 0.5F, 0.0F));
    EXPECT_EQ(room->root().findChild("told")->get<BoxCollider>()->size, glm::vec3(2.0F, 2.0F, 0.0F));
}

}  // namespace
}  // namespace lk::testing
