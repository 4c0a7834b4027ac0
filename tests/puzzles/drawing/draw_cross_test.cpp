// The cross table: its judging as a plain function, and the table in a small close-up drawn through the real input
// path, plain and under a hint; and the older table, which only draws.

#include "puzzles/drawing/cross/draw_cross.hpp"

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
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/drawing/cross/cross_rules.hpp"
#include "support/engine_test.hpp"
#include "support/fixture_room_test.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the rules of the cross outline as plain functions, then draws on two tables with queued
// pointer events. In the newer table a stroke collects dots in currentDots, and the lift has it
// judged by length and by shape, unless the hint has reached a step where lifts go unjudged. The
// verdict is read from the journal, and a wrong stroke is wiped after a short blink. The current
// hint step is static and shared with the table, so the tests advance it through the plan before
// they draw. The older table keeps its line as a component on the dot where the stroke began.
constexpr int kTicksPerSecond = 60;

// Builds a closed stroke round the outline from the given dot. The loop runs to n inclusive, so
// the first name comes again at the end: 12 dots give 13 names.
std::vector<std::string> rotated(int start, bool backwards) {
    const std::vector<std::string>& cycle = cross::outline();
    const int n = static_cast<int>(cycle.size());
    std::vector<std::string> out;
    for (int i = 0; i <= n; ++i) {
        const int k = backwards ? start - i : start + i;
        // The remainder of a negative number is negative in C++, so n is added before the second
        // one. Backwards from 0 the next index is -1, which becomes 11, the last dot.
        out.push_back(cycle[static_cast<std::size_t>((k % n + n) % n)]);
    }
    return out;
}

TEST(CrossRules, TheOutlineRoundInEitherDirectionFromAnyDotIsRightAndNothingElse) {
    for (int start = 0; start < 12; ++start) {
        EXPECT_EQ(cross::judge(rotated(start, false)), cross::Stroke::Right) << start;
        EXPECT_EQ(cross::judge(rotated(start, true)), cross::Stroke::Right) << start << " backwards";
    }
    std::vector<std::string> shortOne = rotated(0, false);
    // Leaves 12 names where 13 are needed; length is judged before shape.
    shortOne.pop_back();
    EXPECT_EQ(cross::judge(shortOne), cross::Stroke::WrongLength) << "one dot short";
    std::vector<std::string> swapped = rotated(3, false);
    // The length stays 13 here and in the two cases below, so the verdict has to come from the
    // names themselves.
    std::swap(swapped[4], swapped[5]);
    EXPECT_EQ(cross::judge(swapped), cross::Stroke::Wrong) << "the same dots in another order";
    std::vector<std::string> open = rotated(0, false);
    open.back() = "dot_22";
    EXPECT_EQ(cross::judge(open), cross::Stroke::Wrong) << "not back at the start";
    std::vector<std::string> inner(13, "dot_22");
    EXPECT_EQ(cross::judge(inner), cross::Stroke::Wrong);
}

TEST(CrossRules, NeighboursAreTheEightAroundAndLiftsGoUnjudgedOnlyAtTheHintedSteps) {
    const glm::vec3 middle = cross::dotPosition(2, 2);
    // A diagonal neighbour is about 1.41 units away and still joins; two units along a row or
    // column do not.
    EXPECT_TRUE(cross::joins(middle, cross::dotPosition(3, 3)));
    EXPECT_TRUE(cross::joins(middle, cross::dotPosition(1, 2)));
    EXPECT_FALSE(cross::joins(middle, cross::dotPosition(4, 2))) << "two units away";
    EXPECT_FALSE(cross::joins(middle, cross::dotPosition(2, 0)));
    // Column and row run from 0 to 4 and are centred on zero: column 0 gives x = 0 - 2 = -2, row 4
    // gives y = 4 - 2 = 2.
    EXPECT_EQ(cross::dotPosition(0, 4), glm::vec3(-2, 2, 0));
    EXPECT_EQ(cross::dotName(1, 2), "dot_12");
    // The loop runs past both ends of the range, so steps 0 to 2 and 14 to 15 are shown to be
    // judged.
    for (int step = 0; step < 16; ++step) EXPECT_EQ(cross::unjudgedStep(step), step >= 3 && step <= 13) << step;
}

class CrossTable : public FixtureRoomTest {
protected:
    void SetUp() override {
        FixtureRoomTest::SetUp();
        openRoom("drawing/cross");
        // The table is opened by a direct call, and the wait lets its dots appear, since a stroke
        // needs them.
        table().ShowDrawingTable();
        seconds(1.05F);
        journal().clear();
    }

    DrawLineCross& table() { return *at("opener/closeUp/DrawingTable").get<DrawLineCross>(); }
    HintWithAssets& plan() { return *room().get<HintWithAssets>(); }
    Object& dotAt(const std::string& name) { return at("opener/closeUp/DrawingTable/" + name); }
    // Copies the names out, so a test can compare whole strokes by value.
    std::vector<std::string> stroke() {
        std::vector<std::string> names;
        for (const Ref<Object>& d : table().currentDots) names.push_back(d->name());
        return names;
    }
    // Empties the journal as it reads, so each call gives just what was said since the last one. A
    // test that needs the events twice has to keep the result.
    std::vector<std::string> said() {
        std::vector<std::string> out = saidBy("room");
        journal().clear();
        return out;
    }

    glm::vec2 screenOf(const std::string& name) {
        return glm::vec2(Camera::main()->worldToScreenPoint(dotAt(name).transform().position()));
    }
    // The pointer is moved onto the dot first, so the press does not start from where the last
    // stroke ended.
    void press(const std::string& name) {
        send(InputEvent::Kind::PointerMove, screenOf(name));
        send(InputEvent::Kind::PointerDown, screenOf(name));
        ticks(1);
    }
    void moveTo(const std::string& name) {
        send(InputEvent::Kind::PointerMove, screenOf(name));
        ticks(1);
    }
    void lift() {
        send(InputEvent::Kind::PointerUp, engine().input().pointerPosition());
        ticks(1);
    }
    // Expects at least one name; with a single one it is a press and a lift on the same dot.
    void draw(const std::vector<std::string>& names) {
        press(names.front());
        for (std::size_t i = 1; i < names.size(); ++i) moveTo(names[i]);
        lift();
    }
    // Rounding matters here: 1.05F times 60 comes out just below 63, and a plain cast would cut it
    // to 62.
    void seconds(float s) { ticks(static_cast<int>(std::lround(s * kTicksPerSecond))); }
};

TEST_F(CrossTable, TheDotsAreMadeAtFixedPlacesAfterTheTablesFirstChild) {
    const Object& drawingTable = at("opener/closeUp/DrawingTable");
    // The board and 5 times 5 dots. The dot of column c and row r is child 1 + 5c + r, so dot_01
    // is child 2 and dot_44 child 25.
    ASSERT_EQ(drawingTable.childCount(), 26U);
    EXPECT_EQ(drawingTable.child(0).name(), "board");
    EXPECT_EQ(drawingTable.child(1).name(), "dot_00");
    EXPECT_EQ(drawingTable.child(2).name(), "dot_01") << "column by column";
    EXPECT_TRUE(drawingTable.child(25).activeSelf());
    // Column 4 and row 3 give x = 2 and y = 1, as dotPosition does; the depth comes from the
    // table.
    EXPECT_EQ(dotAt("dot_43").transform().position(), glm::vec3(2, 1, 7.1F));
    EXPECT_TRUE(at("room").get<BoxCollider>()->enabled()) << "the background takes taps again once they show";
}

TEST_F(CrossTable, TheOutlineTracedRoundFinishesWithItsShowAndClosesTheCloseUp) {
    // SetUp shows the table without the opener, so the flag is raised by hand; otherwise its fall
    // at the end would prove nothing.
    at("opener/closeUp").get<Animator>()->setBool("Front", true);
    draw(rotated(5, true));
    EXPECT_EQ(at("opener/closeUp/line").get<Polyline>()->positionCount(), 13);
    EXPECT_THAT(said(), ::testing::Contains("finish"));
    EXPECT_TRUE(table().finish);
    ticks(1);
    EXPECT_EQ(at("opener").get<BoxCollider>(), nullptr) << "the close-up cannot be opened again";
    EXPECT_EQ(dotAt("dot_22").get<Sprite>()->spriteName(), "frame") << "the inner dots show the figure";
    // With the tick above this makes 145 ticks after the draw, and the next wait brings it to 154,
    // so the close-up has to close between the two.
    seconds(2.4F);
    EXPECT_TRUE(at("opener/closeUp").get<Animator>()->getBool("Front"));
    seconds(0.15F);
    EXPECT_FALSE(at("opener/closeUp").get<Animator>()->getBool("Front"));
    EXPECT_FALSE(dotAt("dot_01").activeSelf());
}

TEST_F(CrossTable, AWrongLengthIsAMistakeAWrongShapeOnlyARestartAndBothBlinkAway) {
    draw({"dot_01", "dot_12", "dot_03"});
    // One "connect" for each dot taken, the first included, then the verdict on a stroke of 3 dots
    // where 13 are needed.
    EXPECT_THAT(said(), ElementsAre("connect", "connect", "connect", "mistake", "restart"));
    EXPECT_FALSE(dotAt("dot_44").get<BoxCollider>()->enabled()) << "no dot takes the finger while it blinks";
    // The blink has to be over before the next stroke, as the dots take no finger until then.
    seconds(0.95F);
    EXPECT_THAT(stroke(), IsEmpty());
    EXPECT_TRUE(dotAt("dot_44").get<BoxCollider>()->enabled());
    EXPECT_EQ(dotAt("dot_12").get<Sprite>()->spriteName(), "disc");

    // Thirteen dots that close the loop, but not round the outline.
    draw({"dot_00", "dot_01", "dot_02", "dot_03", "dot_13", "dot_23", "dot_33", "dot_32", "dot_31", "dot_30", "dot_20",
          "dot_10", "dot_00"});
    // Kept in a variable because said() empties the journal and two checks need the events.
    const std::vector<std::string> events = said();
    EXPECT_THAT(events, ::testing::Not(::testing::Contains("mistake")));
    EXPECT_EQ(events.back(), "restart");
}

// The stroke grows to 01, 12, 03. Returning to 12 drops 03 and gives it back its plain sprite, and
// returning to 01 drops 12.
TEST_F(CrossTable, AStrokeStepsBackOntoItsLastButOneAndSkipsDotsTooFarAway) {
    press("dot_01");
    moveTo("dot_21");  // two columns away
    EXPECT_THAT(stroke(), ElementsAre("dot_01"));
    moveTo("dot_12");
    moveTo("dot_03");
    moveTo("dot_12");
    EXPECT_THAT(stroke(), ElementsAre("dot_01", "dot_12"));
    EXPECT_EQ(dotAt("dot_03").get<Sprite>()->spriteName(), "disc");
    moveTo("dot_01");
    EXPECT_THAT(stroke(), ElementsAre("dot_01")) << "back onto the first dot is a step back too";
    lift();
}

TEST_F(CrossTable, AtTheHintedStepsALiftLeavesTheStrokeForTheNextTouch) {
    // Marking steps 0, 1 and 2 brings the plan to step 3, the first at which a lift goes unjudged.
    for (int step = 0; step < 3; ++step) plan().SetStepDone(step);
    ASSERT_EQ(HintWithAssets::currentStep.get(), 3);
    draw({"dot_01", "dot_12", "dot_03"});
    EXPECT_THAT(said(), ::testing::Not(::testing::Contains("mistake")));
    // Touching the last dot again takes the stroke up where it was left; dot_03 is not added a
    // second time.
    press("dot_03");
    moveTo("dot_14");
    EXPECT_THAT(stroke(), ElementsAre("dot_01", "dot_12", "dot_03", "dot_14"));
    lift();
}

TEST_F(CrossTable, AHintedStrokeMarksOneStepForEachDotItTakes) {
    plan().SetStepDone(0);
    plan().SetStepDone(1);
    plan().playHint = true;
    // The hint counts as playing for both the plan and the table, which then accepts a stroke only
    // from the hinted first dot.
    HintWithAssets::hintPlaying = 1;
    press("dot_12");
    EXPECT_THAT(stroke(), IsEmpty()) << "a hinted stroke does not begin at dot_12";
    lift();
    press("dot_01");
    EXPECT_EQ(HintWithAssets::currentStep.get(), 2);
    moveTo("dot_12");
    EXPECT_EQ(HintWithAssets::currentStep.get(), 3);
    moveTo("dot_01");
    EXPECT_THAT(stroke(), ElementsAre("dot_01", "dot_12")) << "the hinted first step is not undone";
    moveTo("dot_44");
    // Several ticks on one dot, because a step marked on every tick of contact would run ahead of
    // the stroke.
    ticks(5);
    moveTo("dot_12");
    ticks(5);
    EXPECT_EQ(HintWithAssets::currentStep.get(), 3) << "a finger resting on a far or a taken dot marks nothing";
    moveTo("dot_03");
    EXPECT_EQ(HintWithAssets::currentStep.get(), 4);
    lift();
    EXPECT_THAT(stroke(), ElementsAre("dot_01", "dot_12", "dot_03"));
}

// ---- the older table

class OlderCrossTable : public EngineTest {
protected:
    // This room needs no close-up or animation, just physics for the touches; ClickedOnComputer
    // brings up the table.
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsSystem::install(engine());
        room_ = &engine().instantiate(engine().library().load("drawing/older-cross")->root());
        ticks(2);
        room_->findPath("table")->get<DrawCross>()->ClickedOnComputer();
        ticks(1);
    }
    Object& at(const std::string& path) { return *room_->findPath(path); }
    // Queues one event at a dot and runs one tick, so two events do not fall into the same tick.
    void send(InputEvent::Kind kind, const std::string& name) {
        InputEvent e;
        e.kind = kind;
        e.position = glm::vec2(Camera::main()->worldToScreenPoint(at("table/" + name).transform().position()));
        engine().input().queue(e);
        ticks(1);
    }
    Object* room_ = nullptr;
};

TEST_F(OlderCrossTable, ALineBackAtItsStartStaysAndAnOpenOneGoes) {
    EXPECT_TRUE(at("table").activeSelf());
    send(InputEvent::Kind::PointerMove, "dot_01");
    send(InputEvent::Kind::PointerDown, "dot_01");
    // There is no step back here: the second dot_12 is added like any other, so the four moves
    // give four points.
    for (const char* name : {"dot_12", "dot_03", "dot_12", "dot_01"}) send(InputEvent::Kind::PointerMove, name);
    send(InputEvent::Kind::PointerUp, "dot_01");
    const Polyline* line = at("table/dot_01").get<Polyline>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positionCount(), 4) << "the points begin at the second dot";
    // The first point is dot_12: column 1 gives x = -1, row 2 gives y = 0. The pressed dot_01 is
    // not among the points.
    EXPECT_EQ(line->position(0), glm::vec3(-1, 0, 5));

    send(InputEvent::Kind::PointerDown, "dot_22");
    send(InputEvent::Kind::PointerMove, "dot_23");
    send(InputEvent::Kind::PointerUp, "dot_23");
    ticks(1);
    EXPECT_EQ(at("table/dot_01").get<Polyline>(), nullptr) << "the open line is taken off its start dot";
}

}  // namespace
}  // namespace lk::testing
