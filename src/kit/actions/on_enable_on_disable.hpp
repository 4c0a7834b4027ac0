#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"
#include "level/room/room_check.hpp"

namespace lk {

template <typename T>
class Schema;
enum class LevelOpening;

/// What a tutorial level does first, from its stored score: `points` is the stored "points" array, indexed by the
/// level ID itself. A level whose entry is -1, or has no entry yet (the first start stores the array only after the
/// level has loaded), counts as never solved. Level "3(Clone)" does nothing while its first step is already done.
LevelOpening tutorialOpening(const std::string& instanceName, bool tutorial, std::span<const int> points, int id,
                             bool firstStepDone);

/// Fires one event each time its object is shown and another each time it is hidden. The same component carries
/// the small jobs that content binds to those moments: the tap pointer's placing and following (the pointer is this
/// object, its sprite on child 0), the tutorial check at a level's start, the time scale, and a few screens' chores.
class OnEnableOnDisable final : public Component, public RoomRequirements {
public:
    Event onEnableEvent;       ///< Each enabling, unless `disableOnce` skips it; listeners switch by index.
    Event onDisableEvent;      ///< Each disabling, deactivation and destruction included.
    bool disableOnce = false;  ///< The next enabling fires nothing; every enabling clears it.

    static void describe(Schema<OnEnableOnDisable>& schema);

    // ---- events
    void DisableOnce();
    void ActivateListenerOnEnable(int i);
    void DeactivateListenerOnEnable(int i);

    // ---- pointer placing
    /// Hides the pointer, puts it on `target`, shows it again and keeps it there; both events fire on the way.
    void SetPosition(Ref<Object> target);
    void SetPositionOneSound(Ref<Object> target);
    void SetPositionLastOne(Ref<Object> target);
    /// The same on the first active object of that name, without the hiding; nothing when there is none.
    void SetPositionByName(std::string name);
    /// The pointer shows at once with its sprite hidden, and lands on `target` after the wait in the name.
    void SetPositionDelay(Ref<Object> target);
    void SetPositionDelay22(Ref<Object> target);
    void SetPositionDelay36(Ref<Object> target);
    void SetPositionDelay16(Ref<Object> target);
    void SetPositionDelay29(Ref<Object> target);
    /// The same onto the parent level's way out, after `s` seconds.
    void PositionOnNextLevelDeley(float s);
    /// Moves the pointer onto what it follows; runs every frame too.
    void RefreshPosition();

    // ---- tutorial, level and time
    void CheckTutorial();
    /// Gives the room its zoom back 0.5 s later, when nothing holds it off.
    void CheckLevel();
    void TurnOffTutorial();
    void TurnOnTutorial();
    void EnableLevelCamera(bool b);
    /// Stops game time after `s` seconds of game time.
    void StopTime(float s);
    /// Cancels every routine of this component, a pending `StopTime` included, and lets time run.
    void StartTime();

    // ---- the app's screens
    void NoInternetShop();
    void SetCreditsToDefault();
    void ScrollMaxLeft();
    void SetAsHintsLeft();
    void ShowSpinnerTimeText();
    /// Gives the reward dialog's header the tag of the reward being offered (see `rewardHeaderTags`).
    void CheckFreeHintDialogHeaderText();
    /// The header tag of each reward that the dialog can offer.
    static std::vector<std::string_view> rewardHeaderTags();
    void FromWhere(std::string where);
    void OnDisableFrom(Ref<Object> toOpen);
    void SetUnderline();
    void CloseSpinnerForNoAdsMode();
    void TurnOfForNoAdsMode();
    /// Screens still bind these three; they do nothing.
    void SetShopToDefault() {}
    void RateGameCheck() {}
    void TurnOffForIOS() {}

    /// The room's tap pointer (tagged "pointerKlik") lies directly under the root, with its sprite on child 0.
    void checkRoom(RoomCheck& check) const override;

private:
    Ref<Object> destination;       ///< What the pointer follows; none until placed.
    bool turnOffTutorial = false;  ///< This component has hidden the tutorial.
    std::string current;           ///< The screen that opened this object, by `FromWhere`.

    void whenEnabled() override;
    void whenDisabled() override;
    void everyFrame() override;
    void whenPaused(bool paused) override;

    /// Follows `target` from now on and stands on it.
    void follow(const Ref<Object>& target);
    void placeAfter(float wait, Ref<Object> target);
    Routine land(float wait, Ref<Object> target);
    /// The player came back from the store's rating page: the start screen shows its level again.
    void leaveRateScreen();
    void delay();
    void CloseSpinnerForNoAdsModeDeley();
};

}  // namespace lk
