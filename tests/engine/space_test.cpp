/*
 * Checks the number, rotation, clock and camera rules that the rest of the engine builds on. Pure
 * functions are tested without an engine; the clock and camera tests use the fixture's engine,
 * because time moves only through its ticks and a camera needs an object and a screen. Exact
 * comparison is used where a value must land precisely, and a small tolerance where rounding is
 * expected.
 */
#include <clocale>

#include <gtest/gtest.h>

#include "engine/base/math.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/time/time.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

TEST(Space, WholeDegreesReadBackExactlyInZeroTo360) {
    struct Case {
        glm::vec3 degrees;
        glm::vec3 reads;
    };
    const Case cases[] = {
        {{0, 0, 90}, {0, 0, 90}},       {{0, 0, -10}, {0, 0, 350}},     {{0, 0, 360}, {0, 0, 0}},
        {{0, 0, 720 + 45}, {0, 0, 45}}, {{30, 60, 120}, {30, 60, 120}}, {{0, 0, 359}, {0, 0, 359}},
    };
    for (const Case& c : cases) {
        // Goes through a quaternion and back, yet compares exactly, so whole degrees must come
        // back whole. For instance, -10 reads 350 and 720 + 45 reads 45.
        const glm::vec3 e = math::toEuler(math::fromEuler(c.degrees));
        EXPECT_EQ(e, c.reads) << c.degrees.z;
    }
    glm::quat q = math::fromEuler({0, 0, 0});
    // Repeated multiplication gathers rounding errors; the angle must still read 0 and not a value
    // just below 360.
    for (int i = 0; i < 4; ++i) q = q * math::fromEuler({0, 0, 90});
    EXPECT_EQ(math::toEuler(q).z, 0.0F) << "four quarter turns read exactly 0";
    for (int i = 0; i < 3; ++i) q = q * math::fromEuler({0, 0, 120});
    EXPECT_EQ(math::toEuler(q).z, 0.0F);
}

TEST(Space, ARotationFromAnAngleKeepsItsQuaternionSign) {
    // Both angles are the same rotation, but a quaternion uses half the angle: sin(-5 degrees) is
    // negative and sin(175 degrees) positive. Reducing the angle to one turn first would lose that
    // difference.
    EXPECT_LT(math::fromEuler({0, 0, -10}).z, 0.0F);
    EXPECT_GT(math::fromEuler({0, 0, 350}).z, 0.0F);
}

TEST(Space, MovesLandExactlyAndInterpolationClamps) {
    EXPECT_EQ(math::moveTowards(0.9F, 1.0F, 0.3F), 1.0F);
    const glm::vec3 target{1.1F, 2.2F, 3.3F};
    glm::vec3 p{0.0F};
    // The target is about 4.12 away, so steps of 0.37 arrive on the twelfth. The limit of 100
    // keeps a move that never lands exactly from looping for ever.
    for (int i = 0; i < 100 && p != target; ++i) p = math::moveTowards(p, target, 0.37F);
    EXPECT_EQ(p, target);
    const glm::quat to = math::fromEuler({0, 0, 73});
    glm::quat r = math::fromEuler({0, 0, 0});
    // 73 degrees in steps of 5 takes 15 steps, the last one shorter so that it ends exactly on the
    // target.
    for (int i = 0; i < 100 && r != to; ++i) r = math::rotateTowards(r, to, 5.0F);
    EXPECT_EQ(r, to);
    EXPECT_EQ(math::lerp(0.0F, 10.0F, 1.5F), 10.0F);
    EXPECT_EQ(math::lerp(0.0F, 10.0F, -1.0F), 0.0F);
    EXPECT_TRUE(math::nearlyEqual(glm::vec3(1, 1, 1), glm::vec3(1, 1, 1.000001F)));
    EXPECT_FALSE(math::nearlyEqual(glm::vec3(1, 1, 1), glm::vec3(1, 1, 1.0001F)));
}

TEST(Space, ClampToleratesAMinimumAboveItsMaximum) {
    // With the bounds crossed, 5 gives the maximum 1 and 0 gives the minimum 3. The standard
    // library's clamp leaves this case undefined.
    EXPECT_EQ(math::clamp(5.0F, 3.0F, 1.0F), 1.0F);
    EXPECT_EQ(math::clamp(0.0F, 3.0F, 1.0F), 3.0F);
    EXPECT_EQ(math::clamp(2, 0, 4), 2);
}

TEST(Numbers, RoundHalfToEvenAndParseWithoutTheLocale) {
    EXPECT_EQ(math::roundToInt(2.5F), 2);
    EXPECT_EQ(math::roundToInt(3.5F), 4);
    EXPECT_EQ(math::roundToInt(-2.5F), -2);
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text it returned.
    const std::string saved = previous != nullptr ? previous : "C";
    // If this locale is not installed the call changes nothing, and the checks run under the
    // current one.
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // a decimal comma, where the machine has it
    float f = 0;
    EXPECT_TRUE(describeValueType(TypeTag<float>{}).fromText(&f, "0.5"));
    EXPECT_EQ(f, 0.5F);
    EXPECT_EQ(describeValueType(TypeTag<float>{}).toText(&f), "0.5");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Numbers, RandomRangesAndSeeds) {
    // Equal seeds must give equal sequences. Both generators therefore make the same calls in the
    // same order, which is why b also draws a float that nobody reads.
    Random a(42);
    Random b(42);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        const int n = a.range(3, 6);
        EXPECT_EQ(n, b.range(3, 6));
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 6) << "the upper end of a whole range is excluded";
        const float f = a.range(0.0F, 1.0F);
        (void)b.range(0.0F, 1.0F);
        sawLow = sawLow || n == 3;
        // About one draw in a thousand lies above 0.999, so 10000 draws are expected to hit it
        // some ten times.
        sawHigh = sawHigh || f > 0.999F;
        EXPECT_LE(f, 1.0F);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its lower end.
    EXPECT_EQ(a.range(5, 5), 5);
}

class Clocks : public EngineTest {};

TEST_F(Clocks, TicksAreSixtyAHertzAndPhysicsStepsEveryTwoHundredths) {
    int steps = 0;
    class Counter final : public EngineSystem {
    public:
        explicit Counter(int& n) : n_(n) {}
        void physicsStep(float) override { ++n_; }

    private:
        int& n_;
    };
    engine().addSystem(std::make_unique<Counter>(steps));
    // The frame rate asked for does not alter the length of a tick: 60 ticks still make one
    // second, in which physics steps 1 / 0.02 = 50 times.
    engine().time().setTargetFrameRate(30);
    for (int i = 0; i < 60; ++i) engine().tick();
    EXPECT_NEAR(engine().time().time(), 1.0F, 1e-5F);
    EXPECT_EQ(engine().time().frameCount(), 60U);
    EXPECT_EQ(steps, 50);
    engine().time().setTimeScale(0.0F);
    for (int i = 0; i < 60; ++i) engine().tick();
    EXPECT_EQ(steps, 50) << "physics stands still at time scale 0";
    EXPECT_NEAR(engine().time().unscaledTime(), 2.0F, 1e-5F);
    engine().pause(true);
    // Reports 30 seconds spent paused. They are added to the unscaled delta of the next tick
    // alone; the tick after it is back to a sixtieth.
    engine().pause(false, 30.0);
    engine().tick();
    EXPECT_NEAR(engine().time().unscaledDeltaTime(), 30.0F + 1.0F / 60.0F, 1e-4F);
    engine().tick();
    EXPECT_NEAR(engine().time().unscaledDeltaTime(), 1.0F / 60.0F, 1e-6F);
}

TEST_F(Clocks, TheWallClockIsInjected) {
    using std::chrono::hours;
    auto clock = std::make_shared<ManualClock>(
        std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)), hours(2));
    // Replaces the fixture's engine with one that reads the manual clock, which the test keeps a
    // share of so it can move it.
    makeEngine(EngineSetup{assets(), {}, clock, 1, {}});
    EXPECT_EQ(engine().clock().utcSeconds(), 1'700'000'000);
    // The wall clock may run backwards, here by 30 hours, and the local offset of two hours stays
    // the same.
    clock->advance(hours(-30));
    EXPECT_EQ(engine().clock().utcSeconds(), 1'700'000'000 - 30 * 3600);
    EXPECT_EQ(engine().clock().localNow() - engine().clock().utcNow(), hours(2));
}

class Cameras : public EngineTest {};

TEST_F(Cameras, ScreenAndWorldConvertBothWaysWithDepthAlongTheViewAxis) {
    Object& o = engine().create("camera");
    // The tag comes before the lookup, as Camera::main is expected to find this camera.
    o.setTag("MainCamera");
    auto& camera = o.add<Camera>();
    camera.fieldOfView = 60.0F;
    ASSERT_EQ(Camera::main(), &camera);
    // The middle of the screen at depth 8 is straight ahead.
    const glm::vec3 centre = camera.screenToWorldPoint({640, 360, 8});
    EXPECT_TRUE(math::nearlyEqual(centre, {0, 0, 8}));
    // The top edge at depth 8 is tan(30 degrees) * 8 up.
    const glm::vec3 top = camera.screenToWorldPoint({640, 720, 8});
    EXPECT_NEAR(top.y, std::tan(30.0F * math::kDegToRad) * 8.0F, 1e-4F);
    // The z of a screen point carries the depth, so the result can be passed straight back to
    // recover the world point.
    const glm::vec3 back = camera.worldToScreenPoint({1.5F, -0.5F, 8});
    const glm::vec3 again = camera.screenToWorldPoint(back);
    EXPECT_NEAR(again.x, 1.5F, 1e-4F);
    EXPECT_NEAR(again.y, -0.5F, 1e-4F);
    EXPECT_NEAR(back.z, 8.0F, 1e-5F);
    // Moving the camera forward keeps the depth measured from it.
    o.transform().setLocalPosition({0, 0, 4});
    // The camera now stands at z = 4, so depth 4 reaches world z = 8.
    EXPECT_TRUE(math::nearlyEqual(camera.screenToWorldPoint({640, 360, 4}), {0, 0, 8}));
    const Ray ray = camera.screenPointToRay({640, 360});
    EXPECT_TRUE(math::nearlyEqual(ray.direction, {0, 0, 1}));
    camera.orthographic = true;
    camera.orthographicSize = 5.0F;
    // Half the screen's height covers 5 units, and half its width covers 5 * 1280 / 720, about
    // 8.89.
    EXPECT_NEAR(camera.screenToWorldPoint({640, 720, 0}).y, 5.0F, 1e-5F);
    EXPECT_NEAR(camera.screenToWorldPoint({1280, 360, 0}).x, 5.0F * 1280.0F / 720.0F, 1e-4F);
}

}  // namespace
}  // namespace lk::testing
