#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

/// The placements that content asks the interstitial front for.
enum class InterstitialLocationType { NOT_INITIALIZED = 0, ENTRY_CONTINUE = 1 };

template <>
struct EnumNames<InterstitialLocationType> {
    static constexpr std::array<std::string_view, 2> names{"NOT_INITIALIZED", "ENTRY_CONTINUE"};
};

/// Stands in front of the bridge's interstitial pacing: forwards content's placement requests, at most once for the
/// same placement in a row, guards each for a short while, and owns the event that lets a change of level go on once
/// its advert is over or was not shown. The guard running out changes no flow: only the host's answers do.
class InterstitialController final : public Component {
public:
    static inline ClassWide<Ref<InterstitialController>> interstitialController;  ///< The registered front.
    /// Milliseconds; read by nothing, set again when a front is created.
    static inline ClassWide<int> minTimeBetweenAdsMS{60000};

    Event onNextLevelInterstitial;  ///< Content's listeners continue the change of level.
    InterstitialLocationType lastInterstitialLocationInvokeType = InterstitialLocationType::NOT_INITIALIZED;
    float safeSwitchIntersttitalCorutineTime = 2.0F;  ///< Seconds of game time that the guard waits for an answer.
    bool skipIntersttitialFinishedProcedure = false;  ///< A guard ran out before the host answered.
    std::chrono::system_clock::time_point timeWhenLastInterstitialWasClosed;  ///< Read by nothing.

    static void describe(Schema<InterstitialController>& schema);

    /// Forwards a placement to the bridge unless it is the one forwarded last.
    void ShowInterstitial(InterstitialLocationType type);
    /// The host answered: the guard stops.
    void InterstitialOpened();
    void InterstitialNoFill();
    void InterstitialClosed();
    /// Lets the next request through whatever its placement.
    void ResetLastInvokeType();
    void StartSafeSwitch();
    void StopSafeSwitch();
    /// "entry_continue" for `ENTRY_CONTINUE`: the name the bridge takes.
    static std::string ReturnInterstitialLocationTypeToString(InterstitialLocationType type);

protected:
    void whenCreated() override;

private:
    /// Content binds the request with the placement's number; other numbers do nothing.
    void showByNumber(int type);
    Routine safeSwitch();

    RoutineHandle guard_;
    bool guarding_ = false;
};

}  // namespace lk
