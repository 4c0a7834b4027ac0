// The ticket machine: its drawing rules as plain functions, and a machine of four dots drawn through the real input
// path.

#include "puzzles/drawing/routes/ticket_machine.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/probe.hpp"
#include "engine/render/lines.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "support/engine_test.hpp"
#include "support/fixture_room_test.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kTicksPerSecond = 60;

TEST(TicketMachineRules, ASegmentIsNamedByBothDotNumbersSmallerFirst) {
    struct Case {
        int a, b, id;
    };
    const std::vector<Case> cases = {{3, 12, 312}, {12, 3, 312}, {1, 2, 12},       {2, 1, 12},   {5, 13, 513},
                                     {13, 5, 513}, {9, 10, 910}, {99, 100, 99100}, {1, 10, 110}, {10, 11, 1011}};
    for (const Case& c : cases) EXPECT_EQ(routes::segmentId(c.a, c.b), c.id) << c.a << "-" << c.b;
}

TEST(TicketMachineRules, TheLineEndIsHeldToTheAxisNearestTheFingerButNeverStraightBack) {
    struct Case {
        glm::vec2 finger;
        int comeFrom, direction;
        glm::vec2 end;
    };
    const glm::vec2 a{1.0F, 1.0F};
    const std::vector<Case> cases = {
        {{1.1F, 1.4F}, -1, 1, {1.0F, 1.4F}},  // up
        {{0.9F, 0.5F}, -1, 2, {1.0F, 0.5F}},  // down
        {{0.6F, 1.1F}, -1, 3, {0.6F, 1.0F}},  // left
        {{1.4F, 0.9F}, -1, 4, {1.4F, 1.0F}},  // right
        {{1.4F, 0.9F}, 3, 0, {1.0F, 1.0F}},   // right, just after a move left: held on the anchor
        {{1.1F, 1.4F}, 2, 0, {1.0F, 1.0F}},   // up, just after a move down
        {{1.3F, 1.3F}, -1, 0, {1.0F, 1.0F}},  // a tie holds both axes
    };
    for (const Case& c : cases) {
        const routes::LockedEnd locked = routes::lockEnd(c.finger, a, c.comeFrom);
        EXPECT_EQ(locked.directionID, c.direction) << c.finger.x << "," << c.finger.y;
        EXPECT_FLOAT_EQ(locked.end.x, c.end.x) << c.finger.x << "," << c.finger.y;
        EXPECT_FLOAT_EQ(locked.end.y, c.end.y) << c.finger.x << "," << c.finger.y;
    }
    // Far off to the side the end still runs along its axis, and no farther than 0.8 from the anchor.
    const glm::vec2 far = routes::limitEnd(routes::applyLock(4, {3.5F, -2.0F}, a), a);
    EXPECT_FLOAT_EQ(far.x, 1.8F);
    EXPECT_FLOAT_EQ(far.y, 1.0F);
    const glm::vec2 edge = routes::limitEnd({2.7F, 2.5F}, {2.5F, 1.8F});
    EXPECT_FLOAT_EQ(edge.x, 2.7F);
    EXPECT_FLOAT_EQ(edge.y, 1.9F) << "the map's top";
    EXPECT_FLOAT_EQ(routes::limitEnd({3.3F, 0.0F}, {2.6F, 0.0F}).x, 2.84F) << "the map's right";
    EXPECT_TRUE(routes::pullsBack(routes::kRight, {0.7F, 5.0F}, a));
    EXPECT_FALSE(routes::pullsBack(routes::kRight, {0.9F, 1.0F}, a));
    EXPECT_TRUE(routes::pullsBack(routes::kUp, {1.0F, 0.7F}, a));
    EXPECT_FALSE(routes::pullsBack(routes::kNoMove, {-5.0F, -5.0F}, a));
}

class TicketMachine : public FixtureRoomTest {
protected:
    void SetUp() override {
        FixtureRoomTest::SetUp();
        // The close-up is at the front from the start.
        openRoom("drawing/routes",
                 [](Object& room) { room.findPath("opener/closeUp")->get<Animator>()->setBool("Front", true); });
    }
    BusTicketMachine& machine() { return *at("opener/closeUp/machine").get<BusTicketMachine>(); }
    HintWithAssets& plan() { return *room().get<HintWithAssets>(); }
    Object& dot(int i) { return at("opener/closeUp/machine/dots/dot" + std::to_string(i)); }
    bool stopShown(int i) { return dot(i).child(0).activeSelf(); }
    std::size_t segmentCount() { return at("opener/closeUp/machine/segments").childCount(); }

    /// The finger goes down on dot `i`; the press reaches the machine as the dot's bound press does.
    void pressOn(int i) {
        const glm::vec2 p = screenOf(dot(i).transform().position());
        send(InputEvent::Kind::PointerMove, p);
        send(InputEvent::Kind::PointerDown, p);
        machine().StartLine(i);
        ticks(1);
    }
    /// The finger slides to a point beside the machine's origin, in a few frames.
    void slideTo(float x, float y) {
        const glm::vec2 from = engine().input().pointerPosition();
        const glm::vec2 to = screenOf({x, y, 8.0F});
        for (int k = 1; k <= 4; ++k) {
            send(InputEvent::Kind::PointerMove, from + (to - from) * (static_cast<float>(k) / 4.0F));
            ticks(1);
        }
    }
    void lift() {
        send(InputEvent::Kind::PointerUp, engine().input().pointerPosition());
        ticks(1);
    }
    void seconds(float s) { ticks(static_cast<int>(std::lround(s * kTicksPerSecond))); }
    /// Rests long enough for the stop's wait (1.2 s) and its growth (15 frames).
    void makeStop() { seconds(1.6F); }
    void choose(int colour, int line) {
        machine().SetColorIndex(colour);
        machine().SetLineIndex(line);
    }
    std::vector<std::string> said() {
        std::vector<std::string> out = saidBy("room");
        journal().clear();
        return out;
    }
};

TEST_F(TicketMachine, ARouteOfTheRightColourNumberStopsAndSegmentsLightsItsLamp) {
    choose(1, 1);
    pressOn(2);
    makeStop();
    EXPECT_THAT(machine().stanice, ElementsAre(2));
    slideTo(0.0F, 0.0F);
    slideTo(-1.0F, 0.0F);
    EXPECT_THAT(machine().combination, ElementsAre(23, 12)) << "drawn backwards, from the right";
    EXPECT_EQ(machine().currentDot, 0);
    makeStop();
    lift();
    EXPECT_TRUE(machine().combos[0].done);
    EXPECT_TRUE(at("opener/closeUp/machine/lamp0").activeSelf());
    EXPECT_FALSE(at("opener/closeUp/machine/hint0").activeSelf());
    EXPECT_TRUE(at("opener/closeUp/machine/shownOnRoute").activeSelf());
    EXPECT_TRUE(plan().stepsDone[1]) << "route 0 marks hint 1";
    EXPECT_FALSE(plan().stepsDone[0]);
    EXPECT_THAT(machine().combination, IsEmpty()) << "every lift clears the drawing";
    EXPECT_FALSE(stopShown(0));
    ticks(1);
    EXPECT_EQ(segmentCount(), 0U);
    at("opener").get<MiniGameContrloller>()->onClose.fire();
    EXPECT_THAT(said(), ElementsAre("close 0", "close 1", "close 3")) << "route 0 switches off listener 2";
}

TEST_F(TicketMachine, ALiftWhileTheLastMarkerGrowsWaitsForItButALiftDuringTheWaitDoesNot) {
    choose(1, 1);
    pressOn(0);
    makeStop();
    slideTo(0.0F, 0.0F);
    slideTo(1.0F, 0.0F);
    seconds(1.25F);  // the marker of dot 2 has begun to grow
    ASSERT_TRUE(machine().scaleUp);
    lift();
    EXPECT_FALSE(machine().combos[0].done) << "not yet: the marker grows on";
    seconds(0.4F);
    EXPECT_TRUE(machine().combos[0].done) << "the grown marker counted";

    // The same route on line 2 with the finger lifted inside the wait: dot 2 is no stop.
    machine().combos[0].done = false;
    pressOn(0);
    makeStop();
    slideTo(0.0F, 0.0F);
    slideTo(1.0F, 0.0F);
    seconds(0.5F);
    lift();
    EXPECT_FALSE(machine().combos[0].done);
    EXPECT_THAT(machine().stanice, IsEmpty());
    seconds(1.5F);
    EXPECT_FALSE(stopShown(2)) << "the waiting stop was cancelled";
}

TEST_F(TicketMachine, AnExtraStopAWrongColourOrAPassedStopFailsTheRoute) {
    const auto drawRow = [&](bool stopInMiddle, bool stopAtEnd) {
        pressOn(0);
        makeStop();
        slideTo(0.0F, 0.0F);
        if (stopInMiddle) makeStop();
        slideTo(1.0F, 0.0F);
        if (stopAtEnd) makeStop();
        lift();
    };
    choose(1, 1);
    drawRow(true, true);
    EXPECT_FALSE(machine().combos[0].done) << "an extra stop";
    drawRow(false, false);
    EXPECT_FALSE(machine().combos[0].done) << "a stop missing";
    choose(3, 1);
    drawRow(false, true);
    EXPECT_FALSE(machine().combos[0].done) << "the wrong colour";
    choose(1, 1);
    drawRow(false, true);
    EXPECT_TRUE(machine().combos[0].done);
    EXPECT_EQ(machine().lineIndex, 1);
}

TEST_F(TicketMachine, PullingBackTakesTheLastSegmentAwayAndNeverPassesTheStart) {
    pressOn(0);
    slideTo(0.0F, 0.0F);
    slideTo(1.0F, 0.0F);
    ASSERT_THAT(machine().combination, ElementsAre(12, 23));
    slideTo(0.7F, 0.0F);
    EXPECT_THAT(machine().combination, ElementsAre(12));
    EXPECT_EQ(machine().currentDot, 1);
    EXPECT_FALSE(machine().pieces[2].occupied);
    slideTo(-0.9F, 0.0F);
    slideTo(-0.3F, 0.0F);
    slideTo(-1.5F, 0.0F);
    EXPECT_THAT(machine().combination, IsEmpty());
    EXPECT_EQ(machine().comeFrom, -1);
    EXPECT_EQ(machine().currentDot, 0);
    ticks(1);
    EXPECT_EQ(segmentCount(), 1U) << "only the segment that follows the finger";
}

TEST_F(TicketMachine, ASecondPressOnAnUnclearedRouteKeepsItsHistory) {
    pressOn(0);
    slideTo(0.0F, 0.0F);
    ASSERT_THAT(machine().comeFromArray, ElementsAre(-1, 1));
    // The finger goes down again on the top dot before the route was cleared.
    machine().StartLine(3);
    EXPECT_THAT(machine().comeFromArray, ElementsAre(-1, 1));
    // The last move was to the right, and the top dot has no link to its left: nothing to pull back along.
    slideTo(-0.5F, 1.0F);
    slideTo(-0.6F, 1.0F);
    EXPECT_EQ(machine().currentDot, 3);
    EXPECT_THAT(machine().combination, ElementsAre(12));
}

TEST_F(TicketMachine, BackingOntoAStopWhileTheDotLeftStillWaitsListsThatStopOnce) {
    choose(2, 2);
    pressOn(3);
    makeStop();
    ASSERT_THAT(machine().stanice, ElementsAre(3));
    slideTo(0.0F, 0.0F);  // down to the middle, which starts its wait
    slideTo(0.0F, 0.5F);
    slideTo(0.0F, 1.0F);  // and back up onto the stop at once
    ASSERT_THAT(machine().combination, IsEmpty());
    makeStop();
    EXPECT_THAT(machine().stanice, ElementsAre(3)) << "the wait that ran on completes on the stop, listed once";
    slideTo(0.0F, 0.0F);
    lift();
    EXPECT_TRUE(machine().combos[1].done);
}

TEST_F(TicketMachine, TheLastRouteClosesTheMachineAndDropsTheKey) {
    choose(2, 2);
    pressOn(1);
    slideTo(0.0F, 1.0F);
    makeStop();
    lift();
    ASSERT_TRUE(machine().combos[1].done);
    EXPECT_TRUE(plan().stepsDone[2]);
    choose(1, 1);
    pressOn(0);
    makeStop();
    slideTo(0.0F, 0.0F);
    slideTo(1.0F, 0.0F);
    makeStop();
    lift();
    EXPECT_TRUE(plan().stepsDone[0]) << "the finish marks the machine's own step";
    EXPECT_FALSE(at("background").get<BoxCollider>()->enabled());
    ticks(1);
    EXPECT_EQ(at("opener").get<BoxCollider>(), nullptr);
    EXPECT_EQ(dot(0).get<BoxCollider>(), nullptr);
    seconds(1.3F);
    EXPECT_FALSE(at("opener/closeUp").get<Animator>()->getBool("Front"));
    seconds(1.0F);
    EXPECT_TRUE(at("keyFalling").activeSelf());
    EXPECT_TRUE(at("background").get<BoxCollider>()->enabled());
    EXPECT_FALSE(at("key").activeSelf());
    seconds(1.0F);
    EXPECT_TRUE(at("key").activeSelf());
    EXPECT_FALSE(at("keyFalling").activeSelf());
}

TEST_F(TicketMachine, TheHintChecksTheButtonsAlreadyChosenAndRemembersTheDotsItNamed) {
    // At step 0, line 1 chosen (the start) and colour 3: the number's step is done, the colour's not.
    machine().CheckPress(1);
    EXPECT_TRUE(plan().stepsDone[0]);
    EXPECT_FALSE(plan().stepsDone[1]);
    machine().SetHintID(2);
    EXPECT_EQ(machine().hintID, 2);
    EXPECT_EQ(machine().previousID, 2);
    machine().SetHintID(3);
    EXPECT_EQ(machine().hintID, 3);
    EXPECT_EQ(machine().previousID, 2);
    machine().SetStanicaHint();
    EXPECT_FALSE(dot(2).get<BoxCollider>()->enabled());
    machine().BlockEverything();
    EXPECT_EQ(machine().hintID, -1);
    EXPECT_TRUE(machine().deleteOnce);
}

}  // namespace
}  // namespace lk::testing
