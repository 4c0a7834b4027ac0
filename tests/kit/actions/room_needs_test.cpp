/*
 * Loads room layouts from the library and hands their roots to checkRoom, which lists what the
 * components lack as texts. No instance of a room is made and no frame runs, so the findings come
 * from the layout alone. One test expects an exact set of problems, the other accepts only those
 * of the level itself.
 */
#include <gmock/gmock.h>

#include "engine/loader/library.hpp"
#include "kit/actions/actions_fixture.hpp"
#include "level/room/room_check.hpp"

namespace lk::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

using ActionsRoomCheck = ActionsTest;

TEST_F(ActionsRoomCheck, AWrongLayoutIsFoundWithoutPlayingTheRoom) {
    const auto problems = checkRoom(engine().library().load("actions/misplaced")->root());
    // The order is free but the number is not: a sixth problem fails the test as much as a lacking
    // one.
    EXPECT_THAT(problems, UnorderedElementsAre(
                              AllOf(HasSubstr("OnEnableOnDisable"), HasSubstr("directly under the room's root")),
                              AllOf(HasSubstr("OnEnableOnDisable"), HasSubstr("child 0 needs the pointer's Sprite")),
                              AllOf(HasSubstr("SetAnimationBool"), HasSubstr("Animator")),
                              AllOf(HasSubstr("EffectActivator"), HasSubstr("2 effects need as many waits")),
                              AllOf(HasSubstr("SetActiveAndFasleDelay"), HasSubstr("gObject"))));
}

TEST_F(ActionsRoomCheck, TheSmallRoomsOfTheseTestsAreLaidOutRight) {
    for (const char* room : {"actions/pointer", "actions/close-up", "actions/delays", "actions/objects"}) {
        // A room without problems passes too, since the loop body then never runs.
        for (const std::string& problem : checkRoom(engine().library().load(room)->root())) {
            EXPECT_THAT(problem, HasSubstr(" Level: ")) << "only the level's own needs of a real room are unmet";
        }
    }
}

}  // namespace
}  // namespace lk::testing
