/*
 * Feeds the device's sideways acceleration and the finger's position to two separate counters,
 * frame by frame. A shake from either one goes through shaken(), which fires the event and starts
 * the wait. Both counters are handed the same `done` flag, so a shake found by one also silences
 * the other until rearm() lowers it.
 */
#include "puzzles/physics/tilt/shake.hpp"

#include "engine/scene/engine.hpp"
#include "puzzles/physics/common/physics_links.hpp"

namespace lk {

LK_COMPONENT(AccelerometerShake);

namespace {

constexpr float kLeftSwing = -0.15F;
constexpr float kRightSwing = 0.15F;
constexpr int kSwingsForShake = 5;
constexpr float kRearmSeconds = 0.0F;
constexpr int kPrimaryFinger = 0;

}  // namespace

void AccelerometerShake::describe(Schema<AccelerometerShake>& schema) {
    using Self = AccelerometerShake;
    schema.field("onShaked", &Self::onShaked)
        .field("accelerationLeft", &Self::accelerationLeft)
        .field("accelerationRight", &Self::accelerationRight)
        .field("shakeTimes", &Self::shakeTimes)
        .field("enableAfterTime", &Self::enableAfterTime)
        .field("maxPauseBetween", &Self::maxPauseBetween);
    schema.operation("Restart", &Self::Restart);
}

// The side of the last counted swing stays, so the next swing counts only if it goes the other
// way.
void AccelerometerShake::Restart() { swings.shaked = 0; }

void AccelerometerShake::whenStarted() {
    accelerationLeft = kLeftSwing;
    accelerationRight = kRightSwing;
    shakeTimes = kSwingsForShake;
    enableAfterTime = kRearmSeconds;
}

void AccelerometerShake::everyFrame() {
    Engine& game = engine();
    const float frameTime = game.time().deltaTime();
    const Input& input = game.input();

    if (physics_links::levelShowing()) {
        const SwingLimits limits{accelerationLeft, accelerationRight, shakeTimes, maxPauseBetween};
        if (swings.step(input.acceleration().x, frameTime, limits, done)) shaken();
    }

    // The rub is read whether or not the level screen shows, but never while time stands still.
    if (game.time().timeScale() <= 0.0F) return;
    if (input.buttonDown(kPrimaryFinger)) {
        rub.begin(input.pointerPosition());
    } else if (input.button(kPrimaryFinger) && !rub.stop && input.touchCount() <= 1) {
        // While a second finger is down this is not reached, so the rub's clock stands still and
        // the next call measures its step from the last position read.
        if (rub.follow(input.pointerPosition(), frameTime, done)) shaken();
    }
}

void AccelerometerShake::shaken() {
    done = true;
    onShaked.fire();
    start(rearm());
}

Routine AccelerometerShake::rearm() {
    co_await seconds(enableAfterTime);
    done = false;
}

}  // namespace lk
