/*
 * Runs the free-spin window between a stored start and end. `whenStarted` restores the end and
 * picks the button to show, `everyFrame` moves `timeStart` towards `timeEnd` in game time, and
 * `StartCounting` opens a new window; a resume sets `timeStart` from the clock again. They share
 * `showTimeLeft`: while it is false, no time is counted. The badge follows its own `show` flag,
 * which `Timer` sets through `setBadge`.
 */
#include "shop/wheels/free_spin_timer.hpp"

#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/texts/localization.hpp"
#include "host/communication_controller.hpp"
#include "shop/offers/offer_rules.hpp"
#include "shop/wheels/wheel_rules.hpp"

namespace lk {

LK_COMPONENT(Timer);
LK_COMPONENT(NotifHelper);

namespace {

void setActive(const Ref<Object>& ref, bool shown) {
    if (Object* o = ref.get()) o->setActive(shown);
}

}  // namespace

// ---- Timer

std::string Timer::freeSpinText() { return LanguageControllerNew::sharedText("Timer.freeSpinText"); }

void Timer::describe(Schema<Timer>& schema) {
    using Self = Timer;
    schema.field("hoursBetweenSpins", &Self::hoursBetweenSpins)
        .field("timeStart", &Self::timeStart)
        .field("timeEnd", &Self::timeEnd)
        .field("timeLeft", &Self::timeLeft)
        .field("showTimeLeft", &Self::showTimeLeft)
        .field("secounds", &Self::secounds)
        .field("time", &Self::time)
        .field("timeCounter", &Self::timeCounter)
        .field("spin", &Self::spin)
        .field("moreRewards", &Self::moreRewards)
        .field("notification", &Self::notification)
        .field("timeLeftText", &Self::timeLeftText);
    schema.operation("StartCounting", &Self::StartCounting).operation("ResetTimePrefs", &Self::ResetTimePrefs);
}

std::int64_t Timer::now() {
    return std::chrono::duration_cast<std::chrono::seconds>(Engine::current().clock().utcNow() - epochStart).count();
}

void Timer::whenCreated() { timerStarted = true; }

// `NotifHelper` reads `show` inverted: false lets the badge appear once its button can be pressed,
// true keeps it hidden.
void Timer::setBadge(bool show) {
    if (Object* badge = notification.get()) {
        if (auto* helper = badge->get<NotifHelper>()) helper->show = show;
    }
}

void Timer::freeSpinAvailable() {
    setActive(spin, true);
    setActive(moreRewards, false);
    showTimeLeft = false;
}

void Timer::whenStarted() {
    timeStart = now();
    StoredValues::setLong("timeStart", timeStart);
    // Zero means that no end is stored; `timeEnd` then keeps the value of its field.
    if (const std::int64_t end = StoredValues::getLong("timeEnd"); end != 0) timeEnd = end;
    timeLeft = timeEnd - timeStart;
    if (!shop::windowRuns(timeLeft, hoursBetweenSpins)) {
        freeSpinAvailable();
        return;
    }
    setActive(spin, false);
    setActive(moreRewards, true);
    showTimeLeft = true;
    setBadge(PlayerPrefs::GetInt("notifSpin") != 1);
}

void Timer::everyFrame() {
    // Refreshed before the check of `showTimeLeft`, so the label is also written while no window
    // runs.
    timeCounter = shop::spinCountdown(timeLeft);
    if (Label* text = timeLeftText.get())
        text->setText(LanguageControllerNew::ReplaceConstChars(freeSpinText(), timeCounter));
    timeLeft = timeEnd - timeStart;
    if (!showTimeLeft) return;
    // Game time, so that the count stands still while time does.
    secounds += Engine::current().time().deltaTime();
    if (secounds > 1.0F) {
        // Takes off one second instead of clearing, so the remainder carries over: 0.9 plus a
        // frame of 0.3 counts one second and keeps 0.2. A frame counts at most one second; the
        // rest of a longer one follows in later frames.
        secounds -= 1.0F;
        ++timeStart;
        ++time;
        StoredValues::setLong("timeStart", timeStart);
    }
    // `freeSpinAvailable` clears `showTimeLeft`, so the next frame returns early and this block
    // runs at most once per window.
    if (timeStart >= timeEnd) {
        freeSpinAvailable();
        if (Object* button = spin.get()) {
            if (auto* first = button->getInChildren<Button>(true)) first->setInteractable(true);
        }
    }
}

void Timer::StartCounting() {
    timeStart = now();
    StoredValues::setLong("timeStart", timeStart);
    timeEnd = timeStart + shop::windowSeconds(hoursBetweenSpins);
    StoredValues::setLong("timeEnd", timeEnd);
    setActive(spin, false);
    setActive(moreRewards, true);
    setBadge(false);
    showTimeLeft = true;
    PlayerPrefs::SetInt("notifSpin", 1);
}

void Timer::whenPaused(bool paused) {
    CommunicationController* bridge = CommunicationController::communicationController.get().get();
    if (!paused) {
        // The time away counts: the window's notion of now is the clock again.
        timeStart = now();
        StoredValues::setLong("timeStart", timeStart);
        time = 0;
        timeLeft = timeEnd - timeStart;
        if (timeStart >= timeEnd) freeSpinAvailable();
        return;
    }
    if (bridge == nullptr) return;
    if (showTimeLeft) {
        // Worked out from `timeStart` because `everyFrame` sets `timeLeft` before it counts the
        // second, which can leave `timeLeft` one second behind.
        bridge->SqueduleNotif(FREE_SPIN_NOTIFICATION_ID, "", shop::freeSpinNotificationDelay(timeEnd - timeStart));
    } else {
        bridge->SqueduleNotif(FREE_SPIN_NOT_COLLECTED_NOTIFICATION_ID, FREE_SPIN_NOTIFICATION_TEXT, 0);
    }
}

void Timer::ResetTimePrefs() {
    // Only the stored values are cleared; a running timer keeps its window in its fields. A stored
    // end of zero is what `whenStarted` takes as none.
    StoredValues::setLong("timeStart", 0);
    StoredValues::setLong("timeEnd", 0);
}

// ---- NotifHelper

void NotifHelper::describe(Schema<NotifHelper>& schema) {
    schema.field("btn", &NotifHelper::btn).field("show", &NotifHelper::show);
    schema.operation("SetShowBool", &NotifHelper::SetShowBool).operation("SetShowBool2", &NotifHelper::SetShowBool2);
}

void NotifHelper::whenStarted() { show = PlayerPrefs::GetInt("notifSpin") != 1; }

void NotifHelper::everyFrame() {
    const Button* button = btn.get();
    // Worked out anew each frame, so a change to `show` or to the button needs no further call.
    // With no button the badge stays hidden.
    const bool visible = !show && button != nullptr && button->interactable;
    if (auto* image = object().get<Image>()) image->setEnabled(visible);
    if (object().childCount() > 0) {
        if (auto* text = object().child(0).get<Label>()) text->setEnabled(visible);
    }
}

void NotifHelper::SetShowBool(bool b) { show = b; }

void NotifHelper::SetShowBool2(bool b) {
    // Any value but 1 makes `whenStarted` set `show` to true, so a badge that starts after this
    // begins hidden.
    PlayerPrefs::SetInt("notifSpin", 0);
    show = b;
}

}  // namespace lk
