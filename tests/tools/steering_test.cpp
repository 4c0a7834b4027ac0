// The playtest's `steer` step: which arrow a player's eye picks for a character that moves on its own.

#include "playtest/steering.hpp"

#include <gtest/gtest.h>

namespace lk::playtest {
namespace {

constexpr float kCell = 10.0F;  ///< Pixels within which two things count as in one row or column.

TEST(Steering, AlongTheRowToTheTargetsColumnThenStraightOntoIt) {
    struct Case {
        glm::vec2 character;
        float facing;
        glm::vec2 target;
        Way way;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{100, 100}, 0, {300, 400}, Way::None, "moving right towards the target's column"},
        {{100, 100}, 0, {40, 100}, Way::None, "a target behind is reached round the wrapping edge"},
        {{300, 100}, 0, {304, 400}, Way::Up, "in its column, up to a target above"},
        {{300, 500}, 360, {296, 100}, Way::Down, "and down to one below"},
        {{300, 100}, 90, {500, 100}, Way::Right, "moving up with the target elsewhere: back to the row"},
        {{300, 100}, 180, {500, 100}, Way::Up, "moving left, it first turns off the row"},
        {{300, 100}, -90, {303, 50}, Way::Right, "moving down onto a target it did not aim for: out of the column"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(steerWay(c.character, c.facing, c.target, std::nullopt, kCell), c.way) << c.why;
}

TEST(Steering, KeepsToARunUpOrDownOnlyForTheTargetItWasMadeFor) {
    const glm::vec2 aimedAt{300, 400};
    EXPECT_EQ(steerWay({301, 200}, 90, aimedAt, aimedAt, kCell), Way::None);
    EXPECT_EQ(steerWay({301, 200}, 90, {302, 450}, aimedAt, kCell), Way::Right)
        << "a new target in the same column ends the run, so no run is ever taller than the board";
}

}  // namespace
}  // namespace lk::playtest
