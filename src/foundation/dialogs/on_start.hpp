#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

template <typename T>
class Schema;
class Animator;
class Label;

/// The event hub of a screen, dialog, button or animated prop of the interface: events when the object starts, is
/// shown and is hidden, and a catalogue of small operations for content. Its modal overlay hides every other dialog
/// and screen beside its object, remembers them and brings exactly those back when it closes. Effects played by
/// registry position skip the registry's stop rule and obey the quiet rule: nothing sounds while the loading screen
/// shows, nor in the solved rooms 48 and 89.
class OnStart final : public Component {
public:
    Event onStart;
    Event onEnable;
    Event onDisable;                   ///< Its listeners are switched by position, here and by the level and its host.
    bool useOnStartFirstTime = false;  ///< The first showing fires only `onStart`.
    std::vector<Ref<Object>> random;   ///< The candidates of `ShowOneObjectRandom`.
    bool once = false;                 ///< Armed by the first `AnimationSoundSkipFirst`.
    static inline ClassWide<bool> tutorial;            ///< A tutorial dialog showed when an overlay opened.
    static inline ClassWide<Ref<Object>> tutorialObj;  ///< A tutorial dialog held back after an overlay closed.
    float delayTime = 0.0F;                            ///< Seconds before the delayed play and stop.
    int indx = 0;                                      ///< The registry position that the delayed play waits to play.
    int indxDelay = 0;                                 ///< The registry position that the delayed stop waits to stop.
    std::vector<Ref<Object>> activeDialogs;            ///< What the open overlay hid, in the order hidden.
    bool startScreen = false;  ///< The start screen showed when `DeactivateAndCheckStartScreen` hid it.
    Ref<Object> objectByName;
    bool objectByNameActive = false;
    bool started = false;  ///< The drum sequence is running.
    bool oneTime = false;
    bool veryFirstTime = false;

    static void describe(Schema<OnStart>& schema);

    void UseOnDisable();
    void DeactivateListener(int i);
    void ActivateListener(int i);
    void AnimationSoundTutorial(int position);
    void AnimationSound(int position);
    void AnimationSoundWithDelay(int position);
    void StopAniamtionSoundWithDelay(int position);
    void AnimationSoundIsPlaying(int position);
    void AnimationSoundSkipFirst(int position);
    void SetOnce(bool b);
    void StopAnimationSound(int position);
    void SoundStop();
    void TablaMainButton(Ref<Animator> animator);
    void PlayAnimationIfPlaying(std::string state);
    void PlayMix();
    void StopMix();
    void MuteMaster();
    void UnmuteMaster();
    void MuteMusic();
    void UnmuteMusic();
    void StopTime(float seconds);
    void StartTime();
    /// Opens the modal overlay. Pair each with one `ActivateSiblings`: a second opening forgets what was hidden.
    void DeactivateSiblings();
    void ActivateSiblings();
    void TurnOnTutorialObj();
    void ShowOneObjectRandom();
    void DeactivateAndCheckStartScreen(Ref<Object> o);
    void ActivateCheckedStartScreen(Ref<Object> o);
    void DeactivateObjectIfActive(std::string name);
    void ActivateObjectIfActive();
    void EnableZoom(bool b);
    void GiftScreenEnableZoom();
    void SetQuitGameBool(bool b);
    void SetTextPrice_3(Ref<Label> text);
    void SetBetterThan(Ref<Object> text);
    void CheckCurrentAnimation();
    void CheckIfNotFinished();
    void SetStepDoneOnce();
    void ReturnOneTime();
    void CheckIfLastLevel() {}

    /// Whether effects may sound now.
    static bool quietRuleAllows();

private:
    void whenEnabled() override;
    void whenStarted() override;
    void whenDisabled() override;
    void everyFrame() override;
    void test2();
    void test3();
    void delay();
    void GiftScreenEnablingZoom();
    Routine stopTimeAfter(float seconds);
    Routine drums();
    void hide(Object& o);
    void hideOwnFirstTwo();
};

/// Lets the device's Back key press the button on the same object. Dialogs, adverts and level changes switch the
/// Back key off while they run through `listenEscape`. A button shown by a Back press does not answer that press
/// too, so that one press closes one screen.
class BackButton final : public Component {
public:
    static inline ClassWide<bool> listenEscape{true};

    static void describe(Schema<BackButton>& schema);

    void SetBackBtnInteractive(bool b);
    /// The gift screen of a link shows, and this is not its close button.
    bool isDeepLinkGiftScreenOn() const;

private:
    void whenEnabled() override;
    void everyFrame() override;
    std::uint64_t enabledAt_ = 0;  ///< The tick it was last enabled in.
};

/// On the start screen: the Back key opens the quit dialog; not at the press that closed the screen over it.
class BackQuitGame final : public Component {
public:
    Ref<Object> dialog;                           ///< The quit dialog.
    static inline ClassWide<bool> enabledDialog;  ///< The game scene is ready for the quit dialog.

    static void describe(Schema<BackQuitGame>& schema);

    /// Quits the game; the quit dialog's confirm button calls it.
    void Izlaz();

private:
    void whenEnabled() override;
    void everyFrame() override;
    std::uint64_t enabledAt_ = 0;  ///< The tick it was last enabled in.
};

}  // namespace lk
