// The neon sign: its label rules as plain functions, and a sign of three tiles turned by taps and swapped by drags
// through the real input path.

#include "puzzles/drawing/neon/neon_tiles.hpp"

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

constexpr int kTicksPerSecond = 60;

TEST(NeonRules, ATurnShiftsTheLabelsLeftAndEightTurnsRestoreThem) {
    std::vector<std::string> lines = {"A", "B", "C", "D", "E", "F", "G", "H"};
    lines = neon::turned(lines);
    EXPECT_THAT(lines, ElementsAre("B", "C", "D", "E", "F", "G", "H", "A"));
    for (int i = 0; i < 7; ++i) lines = neon::turned(lines);
    EXPECT_THAT(lines, ElementsAre("A", "B", "C", "D", "E", "F", "G", "H"));
    struct Case {
        std::vector<std::string> lines, required;
        bool fits;
    };
    const std::vector<Case> cases = {
        {{"r", "-"}, {"r", "-"}, true},      {{"r", "-"}, {"-", "r"}, false},
        {{"r", "-"}, {"r", "-", "b"}, true},  // the requirement may run longer
        {{"r", "-"}, {"r"}, false},          {{}, {}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(neon::fits(c.lines, c.required), c.fits);
}

class NeonSign : public FixtureRoomTest {
protected:
    void SetUp() override {
        FixtureRoomTest::SetUp();
        // The close-up is at the front from the start.
        openRoom("drawing/neon",
                 [](Object& room) { room.findPath("opener/closeUp")->get<Animator>()->setBool("Front", true); });
    }
    NeonkaPuzzle& sign() { return *at("opener/closeUp/sign").get<NeonkaPuzzle>(); }
    Object& tile(int k) { return at("opener/closeUp/sign").child(static_cast<std::size_t>(k)); }
    float pictureAngle(int k) { return tile(k).child(0).transform().localEulerAngles().z; }
    HintWithAssets& plan() { return *room().get<HintWithAssets>(); }

    /// The finger goes down on tile k, as its bound press does.
    void press(int k) {
        const glm::vec2 p = screenOf(tile(k).transform().position());
        send(InputEvent::Kind::PointerMove, p);
        send(InputEvent::Kind::PointerDown, p);
        ticks(1);
        sign().Press(k);
    }
    /// The held finger moves by (dx, dy) in world units over a few frames, dragging as the bound drag does.
    void dragBy(float dx, float dy) {
        const glm::vec3 from = Camera::main()->screenToWorldPoint(
            {engine().input().pointerPosition().x, engine().input().pointerPosition().y, 8.0F});
        for (int i = 1; i <= 5; ++i) {
            const float f = static_cast<float>(i) / 5.0F;
            send(InputEvent::Kind::PointerMove, screenOf(from + glm::vec3(dx * f, dy * f, 0.0F)));
            ticks(1);
            sign().Drag();
        }
        ticks(3);  // physics steps bring the trigger contacts
    }
    /// The finger goes up; the bound release runs, then the tap that follows the release of the same press.
    void liftAndTap(int k) {
        send(InputEvent::Kind::PointerUp, engine().input().pointerPosition());
        ticks(1);
        sign().Release();
        sign().Click(k);
    }
    void seconds(float s) { ticks(static_cast<int>(std::lround(s * kTicksPerSecond))); }
};

TEST_F(NeonSign, ATapTurnsTheTileAndItsLabelsButALongPressOrADragDoesNot) {
    press(0);
    liftAndTap(0);
    seconds(0.2F);
    EXPECT_FLOAT_EQ(pictureAngle(0), 45.0F);
    EXPECT_THAT(sign().pieces[0].lines, ElementsAre("B", "C", "D", "E", "F", "G", "H", "A"));
    // Held 0.3 s without moving: no turn, and the flag goes with that tap.
    press(1);
    seconds(0.3F);
    liftAndTap(1);
    seconds(0.2F);
    EXPECT_FLOAT_EQ(pictureAngle(1), 0.0F);
    // A small drag within the quarter second is still a tap, and the tile goes back.
    press(1);
    dragBy(0.05F, 0.0F);
    liftAndTap(1);
    seconds(0.2F);
    EXPECT_FLOAT_EQ(pictureAngle(1), 45.0F);
    EXPECT_NEAR(tile(1).transform().position().x, at("opener/closeUp/sign").transform().position().x, 1e-4);
}

TEST_F(NeonSign, PressingAnotherTileDuringATurnLetsTheTappedPictureFinish) {
    press(1);
    liftAndTap(1);
    ticks(1);
    press(2);  // while tile b's picture is still turning
    seconds(0.3F);
    EXPECT_FLOAT_EQ(pictureAngle(1), 45.0F);
    EXPECT_FLOAT_EQ(pictureAngle(2), 0.0F) << "the pressed tile's picture stays, as its labels do";
    EXPECT_THAT(sign().pieces[2].lines, ElementsAre("b", "-", "-", "-", "b", "-", "-", "-"));
}

TEST_F(NeonSign, DraggingATileOntoAnotherSwapsTheirPlacesAndTheWholeSignLights) {
    press(0);
    liftAndTap(0);  // tile a is right now
    seconds(0.5F);
    const glm::vec3 placeB = tile(1).transform().position();
    const glm::vec3 placeC = tile(2).transform().position();
    press(1);
    dragBy(1.5F, 0.0F);
    liftAndTap(1);
    EXPECT_EQ(sign().pieces[1].currentPos, 2);
    EXPECT_EQ(sign().pieces[2].currentPos, 1);
    EXPECT_THAT(sign().pieces[1].toConnected, ElementsAre("r", "-", "r", "-", "-", "-", "-", "-"));
    EXPECT_NEAR(tile(1).transform().position().x, placeC.x, 1e-4);
    EXPECT_NEAR(tile(2).transform().position().x, placeB.x, 1e-4);
    EXPECT_FLOAT_EQ(pictureAngle(1), 0.0F) << "a drag is no tap";
    EXPECT_TRUE(at("lines/top").activeSelf() && at("lines/bottom").activeSelf()) << "the whole sign lights";
    EXPECT_FALSE(at("background").get<BoxCollider>()->enabled());
    EXPECT_TRUE(plan().stepsDone[8] && plan().stepsDone[9]) << "hints 1 to 4, and 5 with no hint playing";
    ticks(1);
    EXPECT_EQ(at("opener").get<BoxCollider>(), nullptr);
    seconds(1.0F);
    EXPECT_FALSE(at("opener/closeUp").get<Animator>()->getBool("Front"));
    seconds(1.0F);
    EXPECT_TRUE(at("button").activeSelf());
    EXPECT_TRUE(at("buttonLook/active").activeSelf());
    EXPECT_TRUE(at("background").get<BoxCollider>()->enabled());
}

TEST_F(NeonSign, ASwitchLightsItsGroupForThreeSecondsThenBlinksThreeTimes) {
    sign().PrekidacClick(0);
    sign().PrekidacClick(1);  // a second switch during the flash does nothing
    EXPECT_FALSE(at("switch1/on").activeSelf());
    std::string lit;
    for (int tenth = 0; tenth <= 44; ++tenth) {
        lit += at("lines/top").activeSelf() ? '#' : '.';
        ticks(6);
    }
    // Sampled every 0.1 s from 0 to 4.4 s: lit to 3.0, then 0.2 s on and off, dark from 4.2.
    const std::string expected = "##############################..##..##..##...";
    EXPECT_EQ(lit, expected);
    EXPECT_TRUE(at("switch0/off").activeSelf());
    EXPECT_FALSE(sign().prekidacOn);
    EXPECT_FALSE(at("lines/bottom").activeSelf());
}

}  // namespace
}  // namespace lk::testing
