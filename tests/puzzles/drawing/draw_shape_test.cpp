// The one-stroke figure with its vertices, drawn through the real input path on a small figure of eleven segments,
// and the trace shapes' counting.

#include "puzzles/drawing/segments/draw_shape.hpp"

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
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "support/engine_test.hpp"
#include "support/fixture_room_test.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// One whole stroke of the figure, vertex, segment, vertex and so on.
const std::vector<std::string> kWholeStroke = {"v0", "line_5", "v1", "line_2",  "v2", "line_4",  "v3", "line_6",
                                               "v4", "line_8", "v0", "line_10", "v5", "line_11", "v3", "line_9",
                                               "v1", "line_1", "v4", "line_3",  "v5", "line_7",  "v2"};

class Figure : public FixtureRoomTest {
protected:
    void SetUp() override {
        FixtureRoomTest::SetUp();
        openRoom("drawing/figure");
    }

    // A name that starts with v is looked up among the vertices and any other among the segments,
    // wrongLine_1 included.
    Object& part(const std::string& name) {
        const std::string folder = name[0] == 'v' ? "vertices/" : "segments/";
        return at("opener/closeUp/" + folder + name);
    }
    HintWithAssets& plan() { return *room().get<HintWithAssets>(); }
    bool lit(const std::string& segment) { return part(segment).get<Sprite>()->enabled(); }

    // A tick follows each event, so a press takes two: the pointer arrives over the part first and
    // goes down a tick later.
    void send(InputEvent::Kind kind, const std::string& name) {
        InputEvent e;
        e.kind = kind;
        e.position = glm::vec2(Camera::main()->worldToScreenPoint(part(name).transform().position()));
        engine().input().queue(e);
        ticks(1);
    }
    void press(const std::string& name) {
        send(InputEvent::Kind::PointerMove, name);
        send(InputEvent::Kind::PointerDown, name);
    }
    void moveTo(const std::string& name) { send(InputEvent::Kind::PointerMove, name); }
    void lift() {
        InputEvent e;
        e.kind = InputEvent::Kind::PointerUp;
        e.position = engine().input().pointerPosition();
        engine().input().queue(e);
        ticks(1);
    }
    // Passes over the first count parts and leaves the finger down, so the caller decides when to
    // lift. count must not exceed the number of parts.
    void through(const std::vector<std::string>& parts, std::size_t count) {
        press(parts.front());
        for (std::size_t i = 1; i < count; ++i) moveTo(parts[i]);
    }
};

TEST_F(Figure, ElevenSegmentsInOneStrokeSolveItAndEveryLaterLiftFinishesAgain) {
    at("opener/closeUp").get<Animator>()->setBool("Front", true);
    through(kWholeStroke, kWholeStroke.size());
    EXPECT_EQ(DrawShape::tryCombination->size(), 11U);
    lift();
    EXPECT_THAT(saidBy("room"), ElementsAre("finish"));
    EXPECT_FALSE(part("v0").get<BoxCollider>()->enabled()) << "the listed colliders go off";
    ticks(1);
    EXPECT_EQ(at("opener").get<BoxCollider>(), nullptr);
    // With the tick above, 73 ticks have passed since the lift and Front still holds; at 79 it is
    // cleared. The close-up thus goes back about 1.2 to 1.3 s after the finish.
    ticks(72);
    EXPECT_TRUE(at("opener/closeUp").get<Animator>()->getBool("Front"));
    ticks(6);
    EXPECT_FALSE(at("opener/closeUp").get<Animator>()->getBool("Front"));
    journal().clear();
    press("v0");  // off the figure, whose vertex is off now
    lift();
    EXPECT_THAT(saidBy("room"), ElementsAre("finish"));
}

TEST_F(Figure, TenSegmentsClearOnTheLift) {
    // Leaving out the last two parts, line_7 and v2, ends the stroke at v5 with ten of the eleven
    // segments.
    through(kWholeStroke, kWholeStroke.size() - 2);
    EXPECT_EQ(DrawShape::tryCombination->size(), 10U);
    lift();
    EXPECT_THAT(DrawShape::tryCombination.get(), IsEmpty());
    EXPECT_FALSE(lit("line_5"));
    EXPECT_THAT(saidBy("room"), IsEmpty());
}

TEST_F(Figure, ARepeatedOrForbiddenSegmentClearsAndTheRestingFingerStartsAgain) {
    through(kWholeStroke, 4);  // v0, line_5, v1, line_2
    EXPECT_THAT(DrawShape::tryCombination.get(), ElementsAre("line_5", "line_2"));
    // In the whole stroke line_8 runs between v4 and v0, while the last vertex passed here is v1.
    moveTo("line_8");  // not at v1: the vertex forbids it
    EXPECT_THAT(DrawShape::tryCombination.get(), IsEmpty());
    // The finger has not moved or lifted; one more tick on the same segment is enough to start
    // afresh.
    ticks(1);
    EXPECT_THAT(DrawShape::tryCombination.get(), ElementsAre("line_8")) << "the finger on it starts a new stroke";
    EXPECT_TRUE(lit("line_8"));
    lift();

    press("line_5");
    moveTo("v1");
    moveTo("line_2");
    moveTo("v1");  // back to the vertex just left
    EXPECT_THAT(DrawShape::tryCombination.get(), IsEmpty());
    lift();

    press("line_1");
    moveTo("wrongLine_1");
    EXPECT_THAT(DrawShape::tryCombination.get(), IsEmpty());
    lift();
}

TEST_F(Figure, AFarVertexIgnoresTheFingerUntilAnotherVertexIsPassed) {
    through(kWholeStroke, 3);  // v0, line_5, v1: v5 is not next to v1
    // In the whole stroke v1 has segments to v0, v2, v3 and v4 but none to v5, so lastEntered
    // stays at v1. Moving to v1 again then looks like a return to the vertex just left, which
    // clears the stroke.
    moveTo("v5");
    EXPECT_EQ(CheckPoint::lastEntered.get().get(), part("v1").get<CheckPoint>());
    moveTo("v1");
    EXPECT_THAT(DrawShape::tryCombination.get(), IsEmpty()) << "still at v1 as far as the figure knows";
    lift();
    ASSERT_EQ(CheckPoint::disabled->size(), 1U) << "a clearing keeps the vertices that ignore the finger";
}

TEST_F(Figure, AtTheDrawingStepsEachSegmentMarksAStepAndLiftsAreNotJudged) {
    plan().SetStepDone(0);
    plan().SetStepDone(1);
    through(kWholeStroke, 6);  // three segments
    // Steps 0 and 1 are done beforehand and each segment marks one more: 2 + 3 = 5 here, and 2 +
    // 11 = 13 once the figure is whole.
    EXPECT_EQ(HintWithAssets::currentStep.get(), 5);
    lift();
    EXPECT_THAT(DrawShape::tryCombination.get(), ElementsAre("line_5", "line_2", "line_4"));
    press("v3");
    // Index 6 is v3 again, where the finger already rests after the press, so this first move does
    // not count as a return to it and the stroke goes on with line_6.
    for (std::size_t i = 6; i < kWholeStroke.size(); ++i) moveTo(kWholeStroke[i]);
    EXPECT_EQ(HintWithAssets::currentStep.get(), 13);
    lift();
    EXPECT_THAT(saidBy("room"), ::testing::Contains("finish"));
}

TEST_F(Figure, WhileItsHintPlaysTheFigureIgnoresTheFinger) {
    DrawShape::hint = true;
    through(kWholeStroke, 4);
    lift();
    EXPECT_THAT(DrawShape::tryCombination.get(), IsEmpty());
    EXPECT_FALSE(lit("line_5"));
    // The flag is static and not part of this room's figure, so the test puts it back itself.
    DrawShape::hint = false;
}

TEST_F(Figure, ATraceShapeFinishesOnItsLastPointAndAgainOnEveryPassAfter) {
    auto& star = *at("shapes/star").get<LineShape>();
    auto& moon = *at("shapes/moon").get<LineShape>();
    // The star finishes on its third pass and the moon on its first. A finish adds one to
    // allPiecesCounter, which the shapes share, so the star's fourth pass makes it 2.
    // DeleteTrails() resets the star's own count but leaves the shared one, and the moon then
    // brings that to 3.
    star.Enter();
    star.Enter();
    EXPECT_FALSE(at("shapes/star/picture").activeSelf());
    star.Enter();
    EXPECT_TRUE(at("shapes/star/picture").activeSelf());
    star.Enter();
    EXPECT_EQ(LineShape::allPiecesCounter.get(), 2) << "a repeated pass finishes the shape again";
    star.DeleteTrails();
    EXPECT_EQ(star.localCounter, 0);
    moon.Enter();
    EXPECT_EQ(LineShape::allPiecesCounter.get(), 3);
}

}  // namespace
}  // namespace lk::testing
