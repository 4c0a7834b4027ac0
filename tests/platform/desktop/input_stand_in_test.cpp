#include "platform/desktop/input_stand_in.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/time/time.hpp"

namespace lk {
namespace {

constexpr int kTicksPerSecond = 60;

/// The point halfway between the two touches.
glm::vec2 between(const Input& input) { return (input.touch(0).position + input.touch(1).position) / 2.0F; }

void expectNear(glm::vec2 got, glm::vec2 expected, const std::string& what) {
    EXPECT_LT(glm::distance(got, expected), 1e-3F) << what << ": (" << got.x << ", " << got.y << ")";
}

/// The stand-in feeding the engine's polled input, one tick at a time, as the window does.
struct Rig {
    InputStandIn standIn;
    Input input;

    void tick() {
        std::vector<InputEvent> events;
        standIn.tick(events);
        for (const InputEvent& e : events) input.queue(e);
        input.beginTick();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
};

struct TiltCase {
    std::string name;
    std::vector<Key> keys;
    glm::vec2 direction;  ///< Where the tilt must go: -1, 0 or 1 along x and y.
};

class KeyTilt : public ::testing::TestWithParam<TiltCase> {};

// Held keys ease the tilt in, past the strongest threshold a tilt task tests (0.8 g) within a third of a second,
// without jumps or overshoot, and the tilt eases back to exactly none once they are released.
TEST_P(KeyTilt, EasesInWhileHeldAndBackWhenReleased) {
    const TiltCase& c = GetParam();
    Rig rig;
    rig.tick();
    EXPECT_EQ(rig.input.acceleration(), InputStandIn::kAtRest);

    for (const Key key : c.keys) rig.standIn.keyChanged(key, true);
    glm::vec2 previous(0.0F);
    for (int tick = 1; tick <= kTicksPerSecond; ++tick) {
        rig.tick();
        const glm::vec3 a = rig.input.acceleration();
        EXPECT_NEAR(glm::length(a), 1.0F, 1e-5F) << "tick " << tick;
        for (int axis = 0; axis < 2; ++axis) {
            const float along = a[axis] * c.direction[axis];  // How far it has gone the way it should.
            if (c.direction[axis] == 0.0F) {
                EXPECT_EQ(a[axis], 0.0F) << "axis " << axis << " tick " << tick;
                continue;
            }
            EXPECT_GE(along, previous[axis] - 1e-6F) << "axis " << axis << " tick " << tick;
            EXPECT_LT(along - previous[axis], 0.15F) << "a jump, axis " << axis << " tick " << tick;
            EXPECT_LE(along, InputStandIn::kFullTilt);
            // Two keys at once tilt the phone along the diagonal, as far as it goes: 0.71 g each way.
            const float farEnough = c.direction.x != 0.0F && c.direction.y != 0.0F ? 0.7F : 0.8F;
            if (tick >= kTicksPerSecond / 3) {
                EXPECT_GT(along, farEnough) << "axis " << axis << " tick " << tick;
            }
            previous[axis] = along;
        }
    }

    for (const Key key : c.keys) rig.standIn.keyChanged(key, false);
    glm::vec2 last = glm::vec2(rig.input.acceleration());
    for (int tick = 1; tick <= kTicksPerSecond; ++tick) {
        rig.tick();
        const glm::vec2 now(rig.input.acceleration());
        EXPECT_LE(std::abs(now.x), std::abs(last.x)) << "tick " << tick;
        EXPECT_LE(std::abs(now.y), std::abs(last.y)) << "tick " << tick;
        last = now;
    }
    EXPECT_EQ(rig.input.acceleration(), InputStandIn::kAtRest);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTilt,
                         ::testing::Values(TiltCase{"Right", {Key::Right}, {1, 0}}, TiltCase{"D", {Key::D}, {1, 0}},
                                           TiltCase{"Left", {Key::Left}, {-1, 0}}, TiltCase{"A", {Key::A}, {-1, 0}},
                                           TiltCase{"Up", {Key::Up}, {0, 1}}, TiltCase{"W", {Key::W}, {0, 1}},
                                           TiltCase{"Down", {Key::Down}, {0, -1}}, TiltCase{"S", {Key::S}, {0, -1}},
                                           TiltCase{"RightAndUp", {Key::Right, Key::W}, {1, 1}},
                                           TiltCase{"LeftAndRightCancel", {Key::Left, Key::D}, {0, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST(KeyTilt, StopsEasingInWhenTheKeyIsReleasedEarly) {
    Rig rig;
    rig.standIn.keyChanged(Key::Left, true);
    rig.ticks(3);
    const float early = rig.input.acceleration().x;
    EXPECT_LT(early, -0.1F);
    EXPECT_GT(early, -0.5F);
    rig.standIn.keyChanged(Key::Left, false);
    rig.tick();
    EXPECT_GT(rig.input.acceleration().x, early);
}

/// Counts swings the way the game's shake detectors do: a swing past the threshold counts when it is to the other
/// side from the last one counted; a stretch within the threshold longer than `longestPause` starts over.
struct SwingCounter {
    float threshold = 0.15F;
    float longestPause = 0.3F;
    int counted = 0;
    int most = 0;
    int lastSide = 0;
    float pause = 0.0F;

    void see(float ax) {
        const int side = ax < -threshold ? -1 : ax > threshold ? 1 : 0;
        if (side != 0) {
            if (side != lastSide) ++counted;
            lastSide = side;
            pause = 0.0F;
        } else {
            pause += Time::kTick;
            if (pause > longestPause) counted = 0;
        }
        most = std::max(most, counted);
    }
};

struct ShakeCase {
    std::string name;
    std::vector<Key> tiltFirst;  ///< Keys held and released before the shake, which leave a side counted.
    int holdTicks;               ///< How long Space is held.
};

class SpaceShake : public ::testing::TestWithParam<ShakeCase> {};

// A tap of Space gives a burst of at least five alternating swings with no pause between them, whatever side the
// last tilt left counted; it ends within a second, and holding Space keeps it going.
TEST_P(SpaceShake, GivesEnoughAlternatingSwings) {
    const ShakeCase& c = GetParam();
    Rig rig;
    SwingCounter counter;
    for (const Key key : c.tiltFirst) rig.standIn.keyChanged(key, true);
    for (int i = 0; i < kTicksPerSecond / 2; ++i) {
        rig.tick();
        counter.see(rig.input.acceleration().x);
    }
    for (const Key key : c.tiltFirst) rig.standIn.keyChanged(key, false);
    for (int i = 0; i < kTicksPerSecond; ++i) {
        rig.tick();
        counter.see(rig.input.acceleration().x);
    }
    counter.counted = 0;
    counter.most = 0;

    rig.standIn.keyChanged(Key::Space, true);
    int shaking = 0;
    for (int tick = 0; tick < c.holdTicks + 2 * kTicksPerSecond; ++tick) {
        if (tick == c.holdTicks) rig.standIn.keyChanged(Key::Space, false);
        rig.tick();
        const float ax = rig.input.acceleration().x;
        counter.see(ax);
        if (ax != 0.0F) shaking = tick + 1;
        EXPECT_LE(std::abs(ax), 1.0F);
    }
    EXPECT_GE(counter.most, 5);
    EXPECT_LE(shaking, c.holdTicks + kTicksPerSecond);
    if (c.holdTicks > kTicksPerSecond) {
        EXPECT_GE(shaking, c.holdTicks);
    }
    EXPECT_EQ(rig.input.acceleration(), InputStandIn::kAtRest);
}

INSTANTIATE_TEST_SUITE_P(Bursts, SpaceShake,
                         ::testing::Values(ShakeCase{"Tap", {}, 1}, ShakeCase{"AfterRightTilt", {Key::Right}, 1},
                                           ShakeCase{"AfterLeftTilt", {Key::Left}, 1},
                                           ShakeCase{"HeldTwoSeconds", {}, 2 * kTicksPerSecond}),
                         [](const auto& info) { return info.param.name; });

struct PinchCase {
    std::string name;
    float steps;
    glm::vec2 pointer;
};

class WheelPinch : public ::testing::TestWithParam<PinchCase> {};

// A wheel turn is played as two touches about the pointer that the game sees held together, spreading apart by
// kPinchPerStep pixels a step (closing for steps towards the user) over a few ticks, then lifting together; the
// fingers then come back to the mouse.
TEST_P(WheelPinch, IsTwoTouchesAboutThePointer) {
    const PinchCase& c = GetParam();
    Rig rig;
    rig.standIn.mouseMoved(c.pointer);
    rig.tick();
    rig.standIn.wheel(c.steps, c.pointer);

    float spreadChange = 0.0F;
    float previous = -1.0F;
    int pinches = 0;
    int heldTicks = 0;
    for (int tick = 0; tick < 2 * kTicksPerSecond; ++tick) {
        rig.tick();
        const Input& in = rig.input;
        if (in.touchCount() == 0) continue;
        ASSERT_EQ(in.touchCount(), 2) << "tick " << tick;
        const Touch& a = in.touch(0);
        const Touch& b = in.touch(1);
        EXPECT_EQ(a.phase == TouchPhase::Began, b.phase == TouchPhase::Began);
        EXPECT_EQ(a.phase == TouchPhase::Ended, b.phase == TouchPhase::Ended);
        expectNear(between(in), c.pointer, "tick " + std::to_string(tick));
        EXPECT_EQ(a.position.y, b.position.y);
        const float spread = glm::distance(a.position, b.position);
        EXPECT_GE(spread, InputStandIn::kNarrowest - 0.01F);
        EXPECT_LE(spread, InputStandIn::kWidest + 0.01F);
        if (a.phase == TouchPhase::Began) {
            ++pinches;
            EXPECT_TRUE(in.buttonDown(0) && in.buttonDown(1));
        } else {
            EXPECT_LE(std::abs(spread - previous), InputStandIn::kPinchPerStep / 2.0F) << "a jump, tick " << tick;
            spreadChange += spread - previous;
        }
        if (a.phase != TouchPhase::Ended) {
            EXPECT_TRUE(in.button(1));
            ++heldTicks;
        }
        previous = spread;
    }
    EXPECT_NEAR(spreadChange, c.steps * InputStandIn::kPinchPerStep, 0.05F);
    EXPECT_EQ(pinches, static_cast<int>(std::ceil(std::abs(c.steps) * InputStandIn::kPinchPerStep /
                                                  (InputStandIn::kWidest - InputStandIn::kNarrowest))));
    EXPECT_GE(heldTicks, 3);
    EXPECT_LE(heldTicks,
              static_cast<int>(std::ceil(std::abs(c.steps))) * InputStandIn::kPinchTicksPerStep + 2 * pinches);
    EXPECT_FALSE(rig.standIn.pinching());
    EXPECT_EQ(rig.input.pointerPosition(), c.pointer);
}

INSTANTIATE_TEST_SUITE_P(Steps, WheelPinch,
                         ::testing::Values(PinchCase{"OneIn", 1.0F, {400, 300}}, PinchCase{"OneOut", -1.0F, {400, 300}},
                                           PinchCase{"FractionIn", 0.3F, {10, 700}},
                                           PinchCase{"ThreeAndAHalfOut", -3.5F, {1270, 5}},
                                           PinchCase{"EightInTakeTwoPinches", 8.0F, {640, 360}}),
                         [](const auto& info) { return info.param.name; });

TEST(WheelPinch, StepsDuringAPinchExtendIt) {
    Rig rig;
    rig.standIn.mouseMoved({500, 200});
    rig.standIn.wheel(1.0F, {500, 200});
    rig.ticks(3);
    rig.standIn.wheel(1.0F, {520, 210});  // The pointer drifted: the pinch keeps its centre.
    float first = -1.0F;
    float last = 0.0F;
    for (int tick = 0; tick < kTicksPerSecond && rig.input.touchCount() > 0; ++tick) {
        const float spread = glm::distance(rig.input.touch(0).position, rig.input.touch(1).position);
        if (first < 0.0F) first = spread;
        last = spread;
        EXPECT_NE(rig.input.touch(0).phase, TouchPhase::Began) << "a second pinch began";
        expectNear(between(rig.input), {500, 200}, "the centre");
        rig.tick();
    }
    EXPECT_NEAR(last, InputStandIn::kNarrowest + 2.0F * InputStandIn::kPinchPerStep, 0.05F);
}

// The mouse wins over the wheel: a wheel turn with a button held plays no pinch, and a press during a pinch ends
// it and arrives, at the mouse, the tick after the pinch's fingers lift.
TEST(WheelPinch, GivesWayToTheMouse) {
    Rig rig;
    rig.standIn.mouseButton(0, true, {100, 100});
    rig.standIn.wheel(2.0F, {100, 100});
    rig.ticks(10);
    EXPECT_EQ(rig.input.touchCount(), 1);
    EXPECT_FALSE(rig.input.button(1));
    EXPECT_EQ(rig.input.wheel(), 0.0F);  // The wheel's own reading passed on its tick.
    rig.standIn.mouseButton(0, false, {100, 100});
    rig.ticks(2);

    rig.standIn.wheel(2.0F, {300, 300});
    rig.ticks(3);
    ASSERT_EQ(rig.input.touchCount(), 2);
    rig.standIn.mouseMoved({320, 310});
    rig.tick();
    expectNear(between(rig.input), {300, 300}, "the mouse moved the pinch's fingers");
    rig.standIn.mouseButton(0, true, {330, 320});
    rig.tick();
    EXPECT_TRUE(rig.input.buttonUp(0));
    EXPECT_TRUE(rig.input.buttonUp(1));
    expectNear(between(rig.input), {300, 300}, "the fingers lift where the pinch had them");
    rig.tick();
    EXPECT_TRUE(rig.input.buttonDown(0));
    EXPECT_FALSE(rig.input.button(1));
    EXPECT_EQ(rig.input.pointerPosition(), glm::vec2(330, 320));
    EXPECT_FALSE(rig.standIn.pinching());
}

// Real fingers take free slots whatever their platform ids are, and a third finger is ignored until it lifts.
TEST(RealTouch, FingersTakeFreeSlots) {
    Rig rig;
    rig.standIn.fingerDown(7, {10, 10});
    rig.standIn.fingerDown(9, {20, 20});
    rig.standIn.fingerDown(11, {30, 30});
    rig.tick();
    ASSERT_EQ(rig.input.touchCount(), 2);
    EXPECT_EQ(rig.input.touch(0).position, glm::vec2(10, 10));
    EXPECT_EQ(rig.input.touch(1).position, glm::vec2(20, 20));
    rig.standIn.fingerMoved(9, {25, 20});
    rig.standIn.fingerMoved(11, {35, 30});
    rig.standIn.fingerUp(7, {10, 10});
    rig.tick();
    EXPECT_TRUE(rig.input.buttonUp(0));
    EXPECT_EQ(rig.input.touch(1).position, glm::vec2(25, 20));
    rig.standIn.fingerDown(13, {40, 40});
    rig.tick();
    EXPECT_TRUE(rig.input.buttonDown(0));
    EXPECT_EQ(rig.input.pointerPosition(), glm::vec2(40, 40));
}

TEST(RealSensor, ReadingsBecomeTheGamesAcceleration) {
    struct Case {
        glm::vec3 reading;  ///< Metres per second squared, pointing away from the ground.
        glm::vec3 expected;
    };
    for (const Case& c : {Case{{0, 0, 9.80665F}, {0, 0, -1}},     // lying flat, screen up
                          Case{{0, 9.80665F, 0}, {0, -1, 0}},     // standing upright
                          Case{{-9.80665F, 0, 0}, {1, 0, 0}}}) {  // right side down
        const glm::vec3 got = accelerationFromSensor(c.reading);
        EXPECT_NEAR(glm::distance(got, c.expected), 0.0F, 1e-6F);
    }
    Rig rig;
    rig.standIn.sensorReading({0.1F, 0.2F, -0.97F});
    rig.tick();
    EXPECT_EQ(rig.input.acceleration(), glm::vec3(0.1F, 0.2F, -0.97F));
    rig.standIn.keyChanged(Key::Right, true);
    rig.ticks(kTicksPerSecond);
    EXPECT_NEAR(rig.input.acceleration().x, 0.1F + InputStandIn::kFullTilt, 1e-6F);
}

}  // namespace
}  // namespace lk
