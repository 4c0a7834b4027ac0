/*
 * Turns the hands of three kinds of wall clock from the device's local time. Each update reads the
 * time afresh, turns it into angles and writes them to the hands' local z, so no error builds up
 * and a clock that stood still jumps to the right time. The ticking clock also plays its sound
 * when it sees that its second hand has moved, and must update its hour mark before it shows the
 * time.
 */
#include "kit/props/clocks.hpp"

#include <chrono>

#include "engine/scene/engine.hpp"
#include "foundation/slots/save_load_slot.hpp"
#include "kit/common/kit_links.hpp"

namespace lk {

LK_COMPONENT(ClockMath);
LK_COMPONENT(ClockAnim);

namespace {

constexpr float kDegreesPerHour = 30.0F;
constexpr float kDegreesPerMinute = 6.0F;
constexpr float kDegreesPerSecond = 6.0F;
constexpr float kHourHandDrawnAt = 122.0F;  ///< Degrees anticlockwise that the hour hand's artwork needs added.
constexpr int kMinutesPerHourStep = 12;
constexpr int kHourStepDegrees = 6;
/// The registry position of the clock's tick.
constexpr int kClockEntry = static_cast<int>(SOUND_IDS::ART_CLOCK);

/// The device's local time of day, in seconds since midnight, with fractions.
double localSecondsOfDay() {
    using namespace std::chrono;
    // Subtracting the start of the local day leaves a value from 0 up to, but not including,
    // 86400.
    const auto now = engine().clock().localNow();
    const auto sinceMidnight = now - floor<days>(now);
    return duration<double>(sinceMidnight).count();
}

struct TimeOfDay {
    int hour, minute, second;
};

TimeOfDay localTime() {
    const auto whole = static_cast<long long>(localSecondsOfDay());
    return {static_cast<int>(whole / 3600), static_cast<int>(whole / 60 % 60), static_cast<int>(whole % 60)};
}

/// Turns a hand about its local z, keeping its other angles.
void turnHand(Object* hand, float degrees) {
    if (hand == nullptr) return;
    glm::vec3 angles = hand->transform().localEulerAngles();
    angles.z = degrees;
    hand->transform().setLocalEulerAngles(angles);
}

void showHands(Object* hour, Object* minute, Object* second, const HandAngles& at) {
    turnHand(second, at.second);
    turnHand(minute, at.minute);
    turnHand(hour, at.hour);
}

}  // namespace

// Integer division makes the steps: minute 35 gives 2 steps, 12 degrees, and minute 59 gives 24.
// The last 6 degrees come with the next hour.
int hourMarkFor(int minute) { return kHourStepDegrees * (minute / kMinutesPerHourStep); }

// At 15:35:10 with a mark of 12, the hour hand gets -450 + 122 - 12 = -340, the minute hand -210
// and the second hand -60. Angles are not wrapped to one turn.
HandAngles clockHands(int hour, int minute, int second, int hourMark) {
    return {-kDegreesPerHour * static_cast<float>(hour) + kHourHandDrawnAt - static_cast<float>(hourMark),
            -kDegreesPerMinute * static_cast<float>(minute), -kDegreesPerSecond * static_cast<float>(second)};
}

// ---- ClockMath

void ClockMath::describe(Schema<ClockMath>& schema) {
    using Self = ClockMath;
    schema.field("secondArm", &Self::secondArm)
        .field("minuteArm", &Self::minuteArm)
        .field("hourArm", &Self::hourArm)
        .field("asd", &Self::asd)
        .field("old", &Self::old)
        .field("hourMark", &Self::hourMark);
}

void ClockMath::markHour() { hourMark = hourMarkFor(localTime().minute); }

void ClockMath::showTime() {
    const TimeOfDay now = localTime();
    showHands(hourArm.get(), minuteArm.get(), secondArm.get(), clockHands(now.hour, now.minute, now.second, hourMark));
}

void ClockMath::whenStarted() {
    // Comes before `showTime`, which uses the mark.
    markHour();
    kit::stopSound(SOUND_IDS::ART_CLOCK);
    showTime();
}

void ClockMath::everyFrame() {
    markHour();
    // Reads what the previous frame's `showTime` left, so a tick sounds one frame after the hand
    // moves. Only a difference counts, so the range in which the angle is returned does not
    // matter.
    asd = secondArm->transform().localEulerAngles().z;
    if (asd != old) {
        old = asd;
        // A tick still sounding is not restarted, and the skipped one is not made up, as `old` has
        // already moved on.
        if (!kit::entrySounding(kClockEntry)) kit::playSound(SOUND_IDS::ART_CLOCK);
    }
    // The silencing checks follow the tick, so a sound started in this same frame is stopped too.
    // The hands keep moving while time stands still.
    if (engine().time().timeScale() == 0.0F) kit::stopSound(SOUND_IDS::ART_CLOCK);
    if (const LoadingScreenHelper* overlay = LoadingScreenHelper::instance.get().get()) {
        if (overlay->object().child(LoadingScreenHelper::kOverlayChild).activeSelf() && kit::entrySounding(kClockEntry))
            kit::stopSound(SOUND_IDS::ART_CLOCK);
    }
    showTime();
}

// ---- Clock

namespace wall {

LK_COMPONENT(Clock);

void Clock::describe(Schema<Clock>& schema) {
    schema.field("secondsArm", &Clock::secondsArm)
        .field("minutesArm", &Clock::minutesArm)
        .field("hoursArm", &Clock::hoursArm);
}

void Clock::showTime() {
    const TimeOfDay now = localTime();
    // With a mark of 0 the hour hand stays on the full hour: at 3:59 it still points where it did
    // at 3:00.
    showHands(hoursArm.get(), minutesArm.get(), secondsArm.get(), clockHands(now.hour, now.minute, now.second, 0));
}

void Clock::whenStarted() { showTime(); }

void Clock::everyFrame() {
    if (engine().time().timeScale() != 0.0F) showTime();
}

}  // namespace wall

// ---- ClockAnim

void ClockAnim::describe(Schema<ClockAnim>& schema) {
    schema.field("hours", &ClockAnim::hours)
        .field("minutes", &ClockAnim::minutes)
        .field("seconds", &ClockAnim::seconds)
        .field("analog", &ClockAnim::analog);
}

void ClockAnim::everyFrame() {
    HandAngles at;
    if (analog) {
        // Uses whole-day totals: at 6:30 the hour hand gets 195 and the minute hand 2340, which is
        // six turns and 180. The products are formed in double and narrowed last, since the second
        // hand's angle passes 500000 late in the day.
        const double day = localSecondsOfDay();
        at = {static_cast<float>(kDegreesPerHour * day / 3600.0), static_cast<float>(kDegreesPerMinute * day / 60.0),
              static_cast<float>(kDegreesPerSecond * day)};
    } else {
        const TimeOfDay now = localTime();
        at = {kDegreesPerHour * static_cast<float>(now.hour), kDegreesPerMinute * static_cast<float>(now.minute),
              kDegreesPerSecond * static_cast<float>(now.second)};
    }
    showHands(hours.get(), minutes.get(), seconds.get(), at);
}

}  // namespace lk
