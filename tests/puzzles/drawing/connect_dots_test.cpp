// The connect-the-dots board, drawn through the real input path: a press on a dot, then the finger over the others.

#include "puzzles/drawing/dots/connect_dots.hpp"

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

// Draws strokes over numbered dots and follows what the board makes of them. Each dot reached adds
// a segment number to the board's lines, and the lift compares that set with the drawings still
// open. A match shows the picture for about a second, during which the dots take no touch, so a
// test has to wait before its next stroke. The last drawing closes the board, and the printer also
// needs the paper and cartridge flags, which may come before or after it.
constexpr int kTicksPerSecond = 60;

class ConnectDots : public FixtureRoomTest {
protected:
    void SetUp() override {
        FixtureRoomTest::SetUp();
        // The close-up is at the front from the start.
        openRoom("drawing/dots",
                 [](Object& room) { room.findPath("opener/closeUp")->get<Animator>()->setBool("Front", true); });
    }
    DrawObject& board() { return *at("opener/closeUp/board").get<DrawObject>(); }
    HintWithAssets& plan() { return *room().get<HintWithAssets>(); }
    Object& dot(int id) { return at("opener/closeUp/board/dot" + std::to_string(id)); }

    // Goes through the main camera, so the touches follow the dots wherever the fixture puts them.
    glm::vec2 screenOf(const Object& o) {
        return glm::vec2(Camera::main()->worldToScreenPoint(o.transform().position()));
    }
    /// Presses the first dot (its press bound to `Press`), moves over the others one a tick, and lifts there.
    void stroke(const std::vector<int>& ids) {
        // The list must not be empty. The finger stays down after the last dot, so a test can read
        // the board's lines before it calls lift().
        send(InputEvent::Kind::PointerMove, screenOf(dot(ids.front())));
        send(InputEvent::Kind::PointerDown, screenOf(dot(ids.front())));
        dot(ids.front()).get<KugliceInformatika>()->Press();
        ticks(1);
        for (std::size_t i = 1; i < ids.size(); ++i) {
            send(InputEvent::Kind::PointerMove, screenOf(dot(ids[i])));
            ticks(1);
        }
    }
    void lift() {
        // The release happens wherever the last move left the pointer, so it adds no movement to
        // the stroke.
        send(InputEvent::Kind::PointerUp, engine().input().pointerPosition());
        ticks(1);
    }
    // Rounds to whole ticks: 1.1 seconds become 66.
    void seconds(float s) { ticks(static_cast<int>(std::lround(s * kTicksPerSecond))); }
};

TEST_F(ConnectDots, AStrokeInEitherDirectionCompletesTheDrawingOfItsSegmentSet) {
    for (const std::vector<int>& order : {std::vector<int>{7, 2, 9}, std::vector<int>{9, 2, 7}}) {
        // The first pass has finished this drawing, and a finished one would not be shown again in
        // the second.
        board().finishedDrawings[0].finished = false;
        stroke(order);
        // A segment is named by its two dots, the smaller first: 7 to 2 is 27, and both 2 to 9 and
        // 9 to 2 are 29. The reversed stroke adds them the other way round, hence the unordered
        // match.
        EXPECT_THAT(board().lines, ::testing::UnorderedElementsAre(27, 29));
        lift();
        EXPECT_TRUE(board().finishedDrawings[0].finished) << order.front();
        EXPECT_TRUE(board().show);
        EXPECT_TRUE(at("pictureV").activeSelf()) << "the picture flashes up";
        EXPECT_TRUE(plan().stepsDone[1] && plan().stepsDone[2] && plan().stepsDone[14]);
        EXPECT_FALSE(dot(7).get<BoxCollider>()->enabled()) << "the board rests while the picture shows";
        seconds(1.1F);
        EXPECT_FALSE(board().show);
        EXPECT_THAT(board().lines, IsEmpty());
        EXPECT_TRUE(dot(7).get<BoxCollider>()->enabled());
    }
}

TEST_F(ConnectDots, AWrongStrokeOrOneOfAFinishedDrawingIsWiped) {
    // This gives segments 27 and 25, while the drawing wants 27 and 29.
    stroke({7, 2, 5});
    lift();
    EXPECT_FALSE(board().finishedDrawings[0].finished);
    EXPECT_THAT(board().lines, IsEmpty());
    EXPECT_FALSE(DrawObject::drawing);
    stroke({7, 2, 9});
    lift();
    // While the picture shows, the dots' colliders are off, and the repeated stroke would draw
    // nothing whatever the board's rule.
    seconds(1.1F);
    stroke({7, 2, 9});
    lift();
    EXPECT_FALSE(board().show) << "a finished drawing is not shown again";
    EXPECT_THAT(board().lines, IsEmpty());
}

TEST_F(ConnectDots, ADotWhoseSegmentIsDrawnAlreadyAddsNothing) {
    stroke({2, 9, 5, 2, 9});
    EXPECT_THAT(board().lines, ElementsAre(29, 59, 25)) << "back over 2 to 9 repeats segment 29";
    // The last move, to 9, is refused as a whole, so the stroke still ends at 2 and would go on
    // from there.
    EXPECT_EQ(board().lastDot.get(), &dot(2));
    lift();
}

TEST_F(ConnectDots, TheLastDrawingClosesTheBoardAndThePrinterPrintsOnceItHoldsPaperAndCartridge) {
    board().SetPaperReady(true);
    board().SetKertridzReady(true);
    ticks(1);
    EXPECT_EQ(at("printer").get<BoxCollider>(), nullptr) << "both in: the printer takes no more";
    stroke({7, 2, 9});
    lift();
    seconds(1.1F);
    // The triangle gives segments 29, 59 and 25, the second drawing of this board.
    stroke({2, 9, 5, 2});
    lift();
    EXPECT_TRUE(board().allFinished);
    ticks(1);
    EXPECT_EQ(dot(5).get<BoxCollider>(), nullptr);
    EXPECT_EQ(at("opener").get<BoxCollider>(), nullptr);
    seconds(1.0F);
    EXPECT_FALSE(at("opener/closeUp").get<Animator>()->getBool("Front"));
    // The board closes within the first second, but the print waits for the next one, even though
    // paper and cartridge have been in from the start.
    EXPECT_FALSE(at("printed").activeSelf());
    seconds(1.0F);
    EXPECT_TRUE(at("printed").activeSelf()) << "two seconds after the last drawing";
    // Fired by hand, so that the journal shows whether the listener still answers a close.
    at("opener").get<MiniGameContrloller>()->onClose.fire();
    EXPECT_THAT(saidBy("room"), ::testing::Not(::testing::Contains("close 6"))) << "listener 6 is off";
}

TEST_F(ConnectDots, PaperAndCartridgeAfterTheLastDrawingPrintAtOnce) {
    stroke({7, 2, 9});
    lift();
    seconds(1.1F);
    // The same triangle from another dot and the other way round, giving 59, 29 and 25.
    stroke({5, 9, 2, 5});
    lift();
    seconds(2.5F);
    // The cartridge alone prints nothing. The paper completes the pair, and no tick runs before
    // the check, so the print happens inside SetPaperReady.
    board().SetKertridzReady(true);
    EXPECT_FALSE(at("printed").activeSelf());
    board().SetPaperReady(true);
    EXPECT_TRUE(at("printed").activeSelf());
}

}  // namespace
}  // namespace lk::testing
