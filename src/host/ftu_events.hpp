#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"

namespace lk {

/// Reports how far a new player gets through the start-up screens in the very first run after install, as an ordered
/// funnel of analytics events: each step is sent at most once, and only forward, so a later step blocks every
/// earlier one. One lives in the loading scene; a second one would find the funnel closed.
class FtuEventsController final : public Component {
public:
    /// The funnel's steps, in order.
    enum class FtuEvent {
        LOADING_SCREEN_IMP = 0,
        CONTINUE_BTN_IMP = 1,
        CONTINUE_BTN_CL = 2,
        BACKGROUND_CL = 3,
        CONTINUE_ALL_CL = 4,
        HOME_SCREEN_IMP = 5,
        INTERSTITIAL_IMP = 6,
        INTERSTITIAL_CL = 7,
        PLAY_BTN_CL = 8,
        LEVEL_ONE_START = 9,
    };
    static constexpr std::size_t kSteps = 10;

    /// The event sent for each step, by step.
    static inline ClassWide<std::array<std::string, kSteps>> events{std::array<std::string, kSteps>{
        "ftu1_step1_loading_scr_imp", "ftu1_step2_continue_btn_imp", "ftu1_step3_continue_btn_click",
        "ftu1_step3_background_click", "ftu1_step3_continue_all_click", "ftu1_step4_home_scr_imp",
        "ftu1_interstitial_ulaz_imp", "ftu1_interstitial_ulaz_click", "ftu1_step5_play_btn_click",
        "ftu1_step6_level_one_start"}};
    static inline ClassWide<int> eventIndex{-1};  ///< The last step sent in this run; -1 before any.
    static inline ClassWide<bool> isFTU{false};   ///< This is the first run after install.
    /// The installed version is at least `targetVersionCode`: older ones report no funnel.
    static inline ClassWide<bool> isGoodVersion{false};
    static inline ClassWide<int> targetVersionCode{58};

    static void describe(Schema<FtuEventsController>& schema);

    /// Sends a step when the funnel is open and the step lies beyond the last one sent.
    static void TryLogEvent(FtuEvent ftuEvent);
    /// The installed version code; 0 when the platform does not say.
    static int GetCurrentVersion();

protected:
    void whenCreated() override;
};

template <>
struct EnumNames<FtuEventsController::FtuEvent> {
    static constexpr std::array<std::string_view, FtuEventsController::kSteps> names{
        "LOADING_SCREEN_IMP", "CONTINUE_BTN_IMP", "CONTINUE_BTN_CL", "BACKGROUND_CL", "CONTINUE_ALL_CL",
        "HOME_SCREEN_IMP",    "INTERSTITIAL_IMP", "INTERSTITIAL_CL", "PLAY_BTN_CL",   "LEVEL_ONE_START"};
};

/// Sends one funnel step when content calls its operation: for the steps that no code sends, such as the continue
/// view appearing or the play button.
class FtuEventObject final : public Component {
public:
    FtuEventsController::FtuEvent ftuEvent = FtuEventsController::FtuEvent::LOADING_SCREEN_IMP;

    static void describe(Schema<FtuEventObject>& schema);

    void LogEvent();
};

}  // namespace lk
