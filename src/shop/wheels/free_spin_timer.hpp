#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
class Button;
class Label;

/// The free-spin window of the lucky wheels, kept in whole UTC seconds ("timeStart", "timeEnd") so that it survives
/// a relaunch: swaps the free-spin button for the more-rewards button while it runs, counts it down, and schedules
/// the reminders when the app pauses. Counts in game time, so keep time running on the wheel screens.
class Timer final : public Component {
public:
    double hoursBetweenSpins = 4.0;  ///< Hours of a window; keep it below a day, since the countdown shows no days.
    long long timeStart = 0;         ///< UTC seconds since 1970 that the window has counted up to: now, as it knows it.
    long long timeEnd = 0;           ///< UTC seconds since 1970 at which a free spin is due again.
    long long timeLeft = 0;          ///< Seconds.
    bool showTimeLeft = false;       ///< The window runs: no free spin yet.
    float secounds = 0.0F;           ///< Game seconds not yet counted into `timeStart`.
    int time = 0;                    ///< Seconds counted since the last resume.
    std::string timeCounter;         ///< The last countdown shown.
    static constexpr std::chrono::sys_seconds epochStart{};  ///< 1970-01-01 00:00 UTC.
    Ref<Object> spin;                                        ///< The free-spin button.
    Ref<Object> moreRewards;                                 ///< The button of a spin paid by a video.
    Ref<Object> notification;                                ///< The badge, with its `NotifHelper`.
    Ref<Label> timeLeftText;

    static constexpr int FREE_SPIN_NOTIFICATION_ID = 1000;
    static constexpr int FREE_SPIN_NOT_COLLECTED_NOTIFICATION_ID = 999;
    static constexpr const char* FREE_SPIN_NOTIFICATION_TEXT = "Free Spin Available";
    /// "Free spin in X*X", in the language in use; X*X stands for the countdown.
    static std::string freeSpinText();
    static inline ClassWide<bool> timerStarted{false};  ///< A free-spin timer has woken in this run.

    static void describe(Schema<Timer>& schema);

    /// A free spin was used: a new window starts now.
    void StartCounting();
    void ResetTimePrefs();

private:
    void whenCreated() override;
    void whenStarted() override;
    void everyFrame() override;
    void whenPaused(bool paused) override;
    void freeSpinAvailable();
    void setBadge(bool show);
    static std::int64_t now();
};

/// The badge on the free-spin button: it shows while the button can be pressed, unless told to keep away.
class NotifHelper final : public Component {
public:
    Ref<Button> btn;    ///< The button the badge sits on.
    bool show = false;  ///< Keeps the badge hidden, despite the name.

    static void describe(Schema<NotifHelper>& schema);

    void SetShowBool(bool b);
    /// The same, and the free spin counts as not yet used.
    void SetShowBool2(bool b);

private:
    void whenStarted() override;
    void everyFrame() override;
};

}  // namespace lk
