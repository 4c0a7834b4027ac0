// The tilt puzzles: the ladder and capped-push rules and the balance bar's zones as tables, then the bodies on real
// simulated physics, pushed by the acceleration as the engine's input hands it over.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"
#include "level/room/level_controller.hpp"
#include "puzzles/physics/boards/balance_rules.hpp"
#include "puzzles/physics/boards/boards.hpp"
#include "puzzles/physics/tilt/tilt_bodies.hpp"
#include "puzzles/physics/tilt/tilt_rules.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

constexpr int kTicksPerSecond = 60;

// ---- the rules

TEST(TiltRules, TheLadderObjectIsPushedStoppedOrLeftToCoast) {
    using tilt::LadderMove;
    // The inputs are the sideways tilt in g, the current speed along x and which of the two
    // set-ups is meant; the text is printed when the row fails.
    struct Case {
        float ax;
        float vx;
        bool mirror;
        LadderMove move;
        const char* why;
    };
    // The normal set-up pushes above 0.45 g, and otherwise stops below a speed of 0.8 and coasts
    // from there on. The mirrored one is not an exact reflection: at rest and untilted the normal
    // object is stopped, while the mirrored one is left to coast.
    const std::vector<Case> cases = {
        {0.46F, 0.0F, false, LadderMove::Push, "a tilt to the right pushes"},
        {0.45F, 0.0F, false, LadderMove::Stop, "exactly 0.45 g does not push"},
        {0.0F, 0.79F, false, LadderMove::Stop, "untilted and slow, it stops"},
        {0.0F, 0.8F, false, LadderMove::Coast, "untilted at 0.8 it goes on"},
        {-0.9F, 0.0F, false, LadderMove::Stop, "a left tilt never pushes the normal set-up"},
        {-0.46F, 0.0F, true, LadderMove::Push, "the mirrored set-up is pushed by a left tilt"},
        {-0.45F, 0.0F, true, LadderMove::Coast, "and not at exactly 0.45 g"},
        {0.0F, -0.5F, true, LadderMove::Coast, "untilted, it keeps moving towards smaller x"},
        {0.0F, 0.81F, true, LadderMove::Stop, "it stops only moving fast towards larger x"},
    };
    for (const Case& c : cases) EXPECT_EQ(tilt::ladderMove(c.ax, c.vx, c.mirror), c.move) << c.why;

    // The force is tilt times speed, 0.9 × 5 = 4.5. In the mirrored set-up both factors are
    // negative and their plain product would be +4.5, so the sign has to be turned for the push to
    // go left.
    EXPECT_EQ(tilt::ladderForce(0.9F, 5.0F, false), 4.5F);
    EXPECT_EQ(tilt::ladderForce(-0.9F, -5.0F, true), -4.5F) << "a negative speed pushes the mirrored one left";
    EXPECT_EQ(tilt::ladderSpeedLimit(-3.0F), -0.5F);
    EXPECT_EQ(tilt::ladderSpeedLimit(3.0F), 3.0F) << "only the way back is limited";
    // The normal object is confined to x from -7.2 to -6.2 and the mirrored one to 4.65 to 5.67; a
    // value outside lands on the nearer end.
    EXPECT_EQ(tilt::ladderClampX(-9.0F, false), -7.2F);
    EXPECT_EQ(tilt::ladderClampX(0.0F, false), -6.2F);
    EXPECT_EQ(tilt::ladderClampX(9.0F, true), 5.67F);
    EXPECT_EQ(tilt::ladderClampX(0.0F, true), 4.65F);
    // Reaching the ladder means being at it or past it in the direction of travel: larger x for
    // the normal set-up, smaller x for the mirrored one. Equality counts, so an object exactly at
    // the ladder has arrived.
    EXPECT_TRUE(tilt::ladderReached(-6.5F, -6.5F, false));
    EXPECT_FALSE(tilt::ladderReached(-6.51F, -6.5F, false));
    EXPECT_TRUE(tilt::ladderReached(4.8F, 4.8F, true));
    EXPECT_FALSE(tilt::ladderReached(4.81F, 4.8F, true));
    EXPECT_TRUE(tilt::ladderSounds(-6.44F, false));
    EXPECT_FALSE(tilt::ladderSounds(-6.45F, false));
    EXPECT_TRUE(tilt::ladderSounds(5.39F, true));
}

// The push object carries state from one frame to the next. Here 0.9 × 4 = 3.6 exceeds the limit
// of 2, so the positive component is let through in one frame and replaced by 0 in the next,
// rather than being trimmed to 2.
TEST(TiltRules, AStrongTiltPushesTheCappedBallEveryOtherFrame) {
    tilt::CappedPush push;
    std::vector<float> pushes;
    for (int frame = 0; frame < 4; ++frame) pushes.push_back(push.step({0.9F, -0.9F}, 4.0F, 2.0F).x);
    EXPECT_THAT(pushes, ::testing::ElementsAre(3.6F, 0.0F, 3.6F, 0.0F));
    EXPECT_EQ(push.step({0.9F, -0.9F}, 4.0F, 2.0F).y, -3.6F) << "a negative force is never cut";

    // A fresh object starts without the alternation state of the first. 0.4 × 4 = 1.6 stays under
    // the limit of 2, so several frames in a row must give the same push.
    tilt::CappedPush gentle;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(gentle.step({0.4F, 0.0F}, 4.0F, 2.0F).x, 1.6F);

    // Each component is capped on its own and keeps its sign, so a diagonal speed may be longer
    // than the cap. The zero case matters because a sign found by dividing a value by its own size
    // would give NaN there, and NaN equals nothing.
    EXPECT_EQ(tilt::capVelocity({3.0F, -3.0F}, 2.0F), glm::vec2(2.0F, -2.0F));
    EXPECT_EQ(tilt::capVelocity({2.0F, 1.9F}, 2.0F), glm::vec2(2.0F, 1.9F));
    EXPECT_EQ(tilt::capVelocity({0.0F, 0.0F}, 0.0F), glm::vec2(0.0F, 0.0F)) << "0 keeps no sign";
}

TEST(BalanceRules, TheBarFillsInTheBandAndDrainsFasterBeyondTheRedLimits) {
    const balance::Band band{-1.0F, 1.0F, -2.0F, 2.0F};
    using balance::Zone;
    EXPECT_EQ(balance::zoneOf(0.0F, band), Zone::Inside);
    EXPECT_EQ(balance::zoneOf(-1.0F, band), Zone::Near) << "on the band's end is outside it";
    EXPECT_EQ(balance::zoneOf(1.0F, band), Zone::Near);
    EXPECT_EQ(balance::zoneOf(2.0F, band), Zone::Near) << "on a red limit is not beyond it";
    EXPECT_EQ(balance::zoneOf(2.01F, band), Zone::Far);
    EXPECT_EQ(balance::zoneOf(-2.01F, band), Zone::Far);

    // The arguments after the zone are the bar's position, its empty position, the fill rate per
    // second and the elapsed time. One step is 2 × 0.1 = 0.2: added inside the band, taken away
    // near it, and taken away five times over beyond a red limit, so 1.5 becomes 0.5.
    EXPECT_FLOAT_EQ(balance::barAfter(Zone::Inside, 0.5F, 0.0F, 2.0F, 0.1F), 0.7F);
    EXPECT_FLOAT_EQ(balance::barAfter(Zone::Near, 0.5F, 0.0F, 2.0F, 0.1F), 0.3F);
    EXPECT_FLOAT_EQ(balance::barAfter(Zone::Far, 1.5F, 0.0F, 2.0F, 0.1F), 0.5F);
    EXPECT_FLOAT_EQ(balance::barAfter(Zone::Far, 0.1F, 0.0F, 2.0F, 0.1F), -0.9F) << "the last drain is not clamped";
    EXPECT_EQ(balance::barAfter(Zone::Far, 0.0F, 0.0F, 2.0F, 0.1F), 0.0F) << "an empty bar stays";
}

// ---- the bodies

/// A level host whose level screen shows, a main camera at rest, and simulated physics; the device's tilt is handed
/// over as the engine's input would have it.
class TiltWorld : public EngineTest {
protected:
    // The base set-up comes first because everything after it uses the engine. Gravity is set
    // again for each test since it is global and one test below replaces it.
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsSystem::install(engine());
        physics::setGravity(glm::vec3(0.0F, -9.81F, 0.0F));
        Object& host = engine().create("host");
        levelScreen_ = &engine().create("LevelUI", &host);
        // The ladder test hides this screen to stand for an open dialog, so the controller has to
        // refer to it from the start.
        host.add<LevelController>().LevelUI = Ref<Object>(*levelScreen_);
        Object& eye = engine().create("camera");
        eye.setTag("MainCamera");
        eye.add<Camera>();
    }

    // The reading is queued and takes effect with the next tick. It then holds until another is
    // queued, so one call followed by many ticks is a steady tilt.
    void tilt(float x, float y = 0.0F) {
        InputEvent e;
        e.kind = InputEvent::Kind::Acceleration;
        e.acceleration = glm::vec3(x, y, -1.0F);
        engine().input().queue(e);
    }
    // The cast cuts off any fraction of a tick, so a wait is never longer than asked: 0.5 s is 30
    // ticks.
    void seconds(float s) { ticks(static_cast<int>(s * kTicksPerSecond)); }

    /// A body that moves only in the picture's plane and does not turn.
    static RigidBody& flatBody(Object& o) {
        // Movement along y stays free here; a caller whose body may slide only sideways has to
        // freeze that axis as well.
        auto& body = o.add<RigidBody>();
        body.useGravity = false;
        body.freezePositionZ = true;
        body.freezeRotation();
        return body;
    }

    Object* levelScreen_ = nullptr;
};

// The pointers are borrowed. The engine owns the objects and their components, so a Ladder is
// valid only while they live.
struct Ladder {
    Object* object;
    AccelerometerLadder* ladder;
    RigidBody* body;
    BoxCollider* box;
    Object* sign;
    Object* place;
};

class LadderObject : public TiltWorld {
protected:
    // The order of creation matters: the ladder component switches off the second child, so "look"
    // has to come before "sign". The fields are filled in before the tick, so the component's
    // first frame already sees the chosen side, speed and ladder place.
    Ladder make(bool mirror, float startX, float ladderX, float speed) {
        Object& room = engine().create("room");
        Object& place = engine().create("ladderPos", &room);
        place.transform().setPosition({ladderX, -1.0F, 8.0F});
        Object& cooler = engine().create("cooler", &room);
        cooler.transform().setPosition({startX, -1.0F, 8.0F});
        RigidBody& body = flatBody(cooler);
        body.freezePositionY = true;
        auto& box = cooler.add<BoxCollider>();
        box.size = glm::vec3(1.0F);
        engine().create("look", &cooler);
        Object& sign = engine().create("sign", &cooler);
        auto& ladder = cooler.add<AccelerometerLadder>();
        ladder.mirror = mirror;
        ladder.speed = speed;
        ladder.ladderPos = Ref<Object>(place);
        ticks(1);
        return {&cooler, &ladder, &body, &box, &sign, &place};
    }
};

TEST_F(LadderObject, ATiltToTheRightPushesTheCoolerOffTheLadderWhereItLocks) {
    const Ladder l = make(false, -7.2F, -6.4F, 5.0F);
    tilt(0.45F);
    seconds(1);
    EXPECT_EQ(l.object->transform().position().x, -7.2F) << "0.45 g is not enough";

    tilt(0.9F);
    // The push is 0.9 × 5 = 4.5 N. Five ticks of it on a 1 kg body give a speed of roughly 0.4,
    // below 0.8, so levelling the device must stop the cooler instead of letting it coast on.
    ticks(5);
    EXPECT_GT(l.object->transform().position().x, -7.2F);
    EXPECT_FALSE(l.box->enabled()) << "taps pass the cooler while it moves";
    tilt(0.0F);
    ticks(2);
    EXPECT_EQ(l.body->velocity().x, 0.0F) << "untilted and slow, it stops";

    tilt(0.9F);
    // The ladder is 0.8 units from the start, which a steady 4.5 N covers in well under a second.
    // The rest of the wait gives the collider time to come back.
    seconds(3);
    EXPECT_FALSE(l.ladder->active);
    EXPECT_EQ(l.object->transform().position(), l.place->transform().position()) << "it locks where the ladder shows";
    EXPECT_FALSE(l.sign->activeSelf()) << "its second child goes";
    EXPECT_TRUE(l.box->enabled()) << "its collider comes back just after";
    EXPECT_TRUE(l.ladder->once);

    seconds(1);
    EXPECT_EQ(l.object->transform().position(), l.place->transform().position()) << "a locked cooler stays";
}

TEST_F(LadderObject, TheMirroredMonitorNeedsALeftTiltAndANegativeSpeedAndKeepsItsSecondChild) {
    // The monitor starts at the right end of its range, 5.67, and has to travel towards smaller x
    // to reach the ladder at 4.8.
    const Ladder l = make(true, 5.67F, 4.8F, -5.0F);
    tilt(-0.9F);
    seconds(4);
    EXPECT_FALSE(l.ladder->active);
    EXPECT_EQ(l.object->transform().position().x, 4.8F);
    EXPECT_TRUE(l.sign->activeSelf());
}

TEST_F(LadderObject, ItNeverLeavesItsSideOfTheRoomNorGoesBackFastAndAHiddenLevelScreenLeavesItAlone) {
    const Ladder l = make(false, -7.2F, 5.0F, 40.0F);  // a ladder out of reach: it is never found
    tilt(0.9F);
    seconds(2);
    EXPECT_EQ(l.object->transform().position().x, -6.2F);
    EXPECT_TRUE(l.ladder->active);

    // The limit on the way back would leave -0.5, but the untilted stop applies to any speed below
    // 0.8, negative ones included, so the result is 0. With the level screen hidden neither rule
    // runs and -3 survives.
    l.body->setVelocity({-3.0F, 0.0F, 0.0F});
    tilt(0.0F);
    ticks(1);
    EXPECT_EQ(l.body->velocity().x, 0.0F) << "slow, so stopped";
    l.body->setVelocity({-3.0F, 0.0F, 0.0F});
    levelScreen_->setActive(false);
    ticks(3);
    EXPECT_EQ(l.body->velocity().x, -3.0F) << "behind a dialog it keeps whatever velocity it had";
}

/// The mend: a tilt held while time stands still must not pile up into one fling when time runs again.
TEST_F(TiltWorld, NoTiltForcePilesUpWhileTimeStandsStill) {
    // Three different components turn the tilt into a force, so each gets its own body and the
    // same check. The cart is made active by hand since no desks stand before it, and the last
    // ball's limit of 100 is far above its 1.8 N push, so its cap plays no part.
    Object& cart = engine().create("cart");
    flatBody(cart).freezePositionY = true;
    auto& desk = cart.add<AccelerometerDesk>();
    desk.speed = 2.0F;
    desk.active = true;
    Object& marble = engine().create("marble");
    marble.transform().setPosition({0.0F, 5.0F, 8.0F});
    flatBody(marble);
    marble.add<BallAccelerometer>().speed = 2.0F;
    Object& ball = engine().create("ball");
    flatBody(ball);
    auto& capped = ball.add<MoveMove>();
    capped.speed = 2.0F;
    capped.maxForce = 100.0F;
    ticks(1);

    tilt(0.9F);
    // Frames go on while the scale is 0, but no simulated time passes. If a force were added in
    // each of these 120 frames and kept, the first step afterwards would apply all of them
    // together.
    engine().time().setTimeScale(0.0F);
    seconds(2);
    engine().time().setTimeScale(1.0F);
    ticks(3);
    // Three ticks of a 1.8 N push on a 1 kg body give at most 1.8 × 3 / 60 units a second, whatever the steps.
    const float most = 1.8F * 4.0F / kTicksPerSecond;
    // The bound is 1.8 × 4 / 60 = 0.12. Three ticks of push amount to 0.09, so one tick is left
    // for physics steps that do not line up with frames. The lower bound shows that the tilt does
    // work again once time runs.
    for (Object* o : {&cart, &marble, &ball}) {
        const float vx = o->get<RigidBody>()->velocity().x;
        EXPECT_GT(vx, 0.0F) << o->name() << " is pushed";
        EXPECT_LT(vx, most) << o->name() << " was not flung";
    }
}

TEST_F(TiltWorld, TheCappedBallNeverGoesFasterThanItsCap) {
    Object& ball = engine().create("ball");
    flatBody(ball);
    auto& capped = ball.add<MoveMove>();
    // The push is 0.9 × 10 = 9 N. The speed is capped at maxForce, 1.5, but one physics step of
    // 0.02 s may add 9 × 0.02 = 0.18 on top, so readings up to about 1.68 are allowed.
    capped.speed = 10.0F;
    capped.maxForce = 1.5F;
    tilt(0.9F, -0.9F);
    // The highest speed over the whole run is kept, because a look at the end alone could miss a
    // short excess between two cappings.
    float fastest = 0.0F;
    for (int i = 0; i < 120; ++i) {
        ticks(1);
        fastest = std::max(fastest, std::abs(ball.get<RigidBody>()->velocity().x));
    }
    EXPECT_GT(fastest, 1.4F);
    EXPECT_LT(fastest, 1.5F + 9.0F * 0.02F + 1e-4F) << "the cap, plus at most one step of push";
    EXPECT_LT(ball.get<RigidBody>()->velocity().y, 0.0F);
}

/// No room holds the key-steered body, since the gravity it sets stays; it is run here alone.
TEST_F(TiltWorld, TheKeySteeredBodyMovesByTheArrowKeysUnderAGravityAlongTheView) {
    // The body gets no freezing from the test: the component must lock z and all rotation itself
    // in its first frame. Without the z lock, the gravity it sets along the view would carry the
    // puck away from the picture's plane.
    Object& puck = engine().create("puck");
    auto& body = puck.add<RigidBody>();
    puck.add<MoveControl>().speed = 2.0F;
    ticks(1);
    EXPECT_TRUE(body.freezePositionZ);
    EXPECT_TRUE(body.freezeRotationX && body.freezeRotationY && body.freezeRotationZ);

    const auto key = [this](Key k, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = k;
        engine().input().queue(e);
    };
    key(Key::Right, true);
    key(Key::Down, true);
    seconds(0.5F);
    EXPECT_EQ(physics::gravity(), glm::vec3(0.0F, 0.0F, -1.0F));
    // 4 N on 1 kg for half a second, with gravity along the frozen z.
    EXPECT_NEAR(body.velocity().x, 2.0F, 0.1F);
    EXPECT_NEAR(body.velocity().y, -2.0F, 0.1F);
    EXPECT_EQ(body.velocity().z, 0.0F);
    // The keys are released and gravity is put back because the component's setting is global and
    // would reach whatever runs next.
    key(Key::Right, false);
    key(Key::Down, false);
    physics::setGravity(glm::vec3(0.0F, -9.81F, 0.0F));
}

// ---- the balance bar

TEST_F(TiltWorld, AFullBalanceBarStopsTheBallOnceAndADrainedOneStaysEmpty) {
    // Gravity is off for both the 2D world and this body, so nothing but the tilt and the test's
    // own placing moves the ball.
    physics::setGravity2D(glm::vec2(0.0F));
    Object& board = engine().create("board");
    Object& ballObject = engine().create("ball", &board);
    ballObject.transform().setLocalPosition({-3.0F, 0.0F, 0.0F});
    auto& body = ballObject.add<RigidBody2D>();
    body.gravityScale = 0.0F;
    ballObject.add<CircleCollider2D>();
    auto& roll = ballObject.add<Accelerometer>();
    roll.speed = 3.0F;
    roll.rotationSpeed = -90.0F;
    Object& mask = engine().create("mask", &board);
    // The mask's height is the bar's reading: -2 is empty and progressFullPosition, 0, is full.
    // Covering 2 units in a progressFullTime of 2 s gives the rate of 1 per second expected below.
    mask.transform().setLocalPosition({0.0F, -2.0F, 0.0F});
    auto& bar = board.add<PointBallEnter>();
    bar.ball = Ref<Object>(ballObject);
    bar.progressBarMask = Ref<Object>(mask);
    bar.progressFullPosition = 0.0F;
    bar.progressFullTime = 2.0F;
    bar.leftLocalX = -1.0F;
    bar.rightLocalX = 1.0F;
    bar.leftRedLocalX = -2.0F;
    bar.rightRedLocalX = 2.0F;
    ticks(1);
    EXPECT_FLOAT_EQ(bar.progressPerSecound, 1.0F);

    seconds(1);
    EXPECT_EQ(mask.transform().localPosition().y, -2.0F) << "outside the band an empty bar stays empty";

    // From here the ball is placed by hand, and a kinematic body stays where it is put. At x = 0.5
    // the turn is 0.5 × -90 = -45 degrees, which is read back as 315.
    body.isKinematic = true;
    ballObject.transform().setLocalPosition({0.5F, 0.0F, 0.0F});
    seconds(1);
    EXPECT_NEAR(mask.transform().localPosition().y, -1.0F, 0.02F) << "half full after half the time";
    EXPECT_EQ(ballObject.transform().localEulerAngles().z, 360.0F - 45.0F) << "the ball turns as it rolls";

    ballObject.transform().setLocalPosition({3.0F, 0.0F, 0.0F});
    // Six ticks are 0.1 s; at five times the rate of 1 per second the bar loses 0.5 and goes from
    // -1 to -1.5.
    ticks(6);
    EXPECT_NEAR(mask.transform().localPosition().y, -1.5F, 0.02F) << "beyond the red limit five times as fast";

    ballObject.transform().setLocalPosition({0.0F, 0.0F, 0.0F});
    // From -1.5 the bar needs 1.5 s to fill, so 2 s are enough. The last step may overshoot, hence
    // the check for at least 0 and the stored value for the comparison that follows.
    seconds(2);
    EXPECT_TRUE(bar.done);
    EXPECT_FALSE(roll.enabled());
    EXPECT_TRUE(body.freezePositionX);
    const float full = mask.transform().localPosition().y;
    EXPECT_GE(full, 0.0F);
    ballObject.transform().setLocalPosition({3.0F, 0.0F, 0.0F});
    seconds(1);
    EXPECT_EQ(mask.transform().localPosition().y, full) << "a full bar stays full";
}

// ---- the desks and the cart

TEST_F(TiltWorld, DraggingBothDesksAwayInEitherOrderLetsTheCartRoll) {
    Camera& eye = *Camera::main();
    Object& cart = engine().create("cart");
    cart.transform().setPosition({-3.0F, -2.0F, 8.0F});
    flatBody(cart).freezePositionY = true;
    auto& rolling = cart.add<AccelerometerDesk>();
    rolling.speed = 3.0F;
    // Each desk may move 2 units either way from its place. It is cleared by being dragged past
    // the end on its own side, minX with toLeft and maxX without, and it is held at the opposite
    // end. Both desks refer to the same cart.
    const auto desk = [&](const char* name, float x, bool toLeft) -> DeskMove5_1& {
        Object& o = engine().create(name);
        o.transform().setPosition({x, -2.0F, 8.0F});
        auto& d = o.add<DeskMove5_1>();
        d.minX = x - 2.0F;
        d.maxX = x + 2.0F;
        d.toLeft = toLeft;
        d.sto = Ref<Object>(cart);
        return d;
    };
    DeskMove5_1& left = desk("left", -1.0F, true);
    DeskMove5_1& right = desk("right", 2.0F, false);
    ticks(1);
    // The handler reads the pointer in screen coordinates, so the world point is projected through
    // the main camera first. The tick takes the queued move in before OnMove is called.
    const auto dragTo = [&](DeskMove5_1& d, float x) {
        InputEvent e;
        e.kind = InputEvent::Kind::PointerMove;
        e.position = glm::vec2(eye.worldToScreenPoint({x, -2.0F, 8.0F}));
        engine().input().queue(e);
        ticks(1);
        d.OnMove();
    };

    dragTo(left, 9.0F);
    EXPECT_NEAR(left.transform().position().x, 1.0F, 1e-4F) << "a desk that leaves to the left is held at maxX";
    dragTo(left, 0.0F);
    EXPECT_NEAR(left.transform().position().x, 0.0F, 1e-3F) << "it follows the finger along x";
    EXPECT_EQ(left.transform().position().y, -2.0F);
    // The right desk's range ends at 4, so 9 is past its open end and counts as a removal. The
    // count is static and shared by the desks, which is how the second removal can start the cart
    // whichever desk goes first.
    dragTo(right, 9.0F);
    ticks(1);
    EXPECT_EQ(DeskMove5_1::removed.get(), 1);
    EXPECT_FALSE(rolling.active) << "one desk still stands in the way";
    // The tilt is applied while one desk is left and is not sent again later. The same reading
    // therefore has no effect on an inactive cart and moves it once the second desk is gone.
    tilt(0.9F);
    ticks(30);
    EXPECT_EQ(cart.transform().position().x, -3.0F);

    dragTo(left, -9.0F);
    EXPECT_EQ(DeskMove5_1::removed.get(), 2);
    EXPECT_TRUE(rolling.active);
    ticks(30);
    EXPECT_GT(cart.transform().position().x, -3.0F) << "the cart rolls with the tilt";
}

// ---- the marble field

class MarbleField : public TiltWorld {
protected:
    // The field is switched off before its controller is added, so that opening it is what starts
    // the controller's clock. The marble is an inactive template: the copies made from it are what
    // the tests count, and the template itself stays put.
    void SetUp() override {
        TiltWorld::SetUp();
        Object& room = engine().create("room");
        Object& opener = engine().create("opener", &room);
        Object& closeUp = engine().create("closeUp", &opener);
        field_ = &engine().create("mini igrica", &closeUp);
        field_->setActive(false);
        Object& marble = engine().create("marble", field_);
        marble.transform().setLocalPosition({0.0F, 1.0F, 0.0F});
        marble.setActive(false);
        flatBody(marble);
        marble.add<SphereCollider>().radius = 0.2F;
        marble.add<BallAccelerometer>().speed = 3.0F;
        controller_ = &field_->add<TerenController>();
        controller_->marble = Ref<Object>(marble);
    }
    std::vector<Object*> marbles() const {
        std::vector<Object*> live;
        for (std::size_t i = 0; i < field_->childCount(); ++i) {
            Object& c = field_->child(i);
            // Only copies carry this name, which leaves the template out. An object being
            // destroyed can still be listed among the children, so it is skipped; otherwise a
            // marble and its successor could both be counted.
            if (c.name() == "LopticaClone" && !c.destroying()) live.push_back(&c);
        }
        return live;
    }
    Object* field_ = nullptr;
    TerenController* controller_ = nullptr;
};

TEST_F(MarbleField, AMarbleAppearsASecondAfterTheFieldShowsAndAFallReplacesIt) {
    field_->setActive(true);
    // The two waits bracket the one-second mark: nothing after 55 ticks, one marble after 65.
    ticks(kTicksPerSecond - 5);
    EXPECT_TRUE(marbles().empty());
    ticks(10);
    ASSERT_EQ(marbles().size(), 1U);
    // A Ref turns empty when its object is destroyed, which a raw pointer could not show. That is
    // how the end of the test knows that the marble there is a new one.
    const Ref<Object> first(*marbles()[0]);
    EXPECT_TRUE(first->activeSelf());

    tilt(0.0F, -0.9F);
    seconds(2);
    ASSERT_EQ(marbles().size(), 1U) << "one marble, however often it fell";
    EXPECT_FALSE(first) << "the one that fell off is gone";
    EXPECT_GT(marbles()[0]->transform().localPosition().y, -0.05F) << "and its successor stands on the field";
    tilt(0.0F, 0.0F);
}

TEST_F(MarbleField, ClosingWithinTheFirstSecondSpawnsNoMarbleAndSwitchesTheFieldOff) {
    field_->setActive(true);
    // The field closes at half a second and the wait then runs to 90 ticks after opening. The
    // moment when a marble would have appeared, around tick 60, lies inside that wait, so a spawn
    // that was not called off would show.
    ticks(30);
    controller_->Close();
    ticks(kTicksPerSecond);
    EXPECT_TRUE(marbles().empty());
    EXPECT_FALSE(field_->activeSelf()) << "a second after closing";
    EXPECT_FALSE(controller_->close) << "ready for the next opening";
}

TEST_F(MarbleField, TheGoalSwitchesTheFieldOffOnlyAfterTheCloseUpWentBack) {
    field_->setActive(true);
    // The wait is just over a second, so a marble is already in play when the goal is reported.
    // The field must still be on 2 s after the goal and off by 2.5 s.
    seconds(1.1F);
    controller_->Gol();
    seconds(2.0F);
    EXPECT_TRUE(field_->activeSelf());
    seconds(0.5F);
    EXPECT_FALSE(field_->activeSelf());
}

}  // namespace
}  // namespace lk::testing
