/*
 * Runs event hubs whose listeners and operations are bound by content, and handles the back key.
 * An OnStart fires its listeners when enabled, started and disabled, and offers operations for
 * sounds, time, dialogs and zoom. Its modal overlay works in turns: DeactivateSiblings() lists and
 * hides what is showing, ActivateSiblings() shows the list again, delay() puts tutorial dialogs
 * back out of sight, and TurnOnTutorialObj() finally returns the one remembered. BackButton and
 * BackQuitGame act on Escape, but not in the tick in which they were enabled.
 */
#include "foundation/dialogs/on_start.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "foundation/slots/save_load_slot.hpp"
#include "foundation/sound/music_controller.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "host/communication_controller.hpp"
#include "host/native_adverts.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "level/screens/level_complete.hpp"
#include "level/tutorial/tutorial.hpp"
#include "platform/services.hpp"
#include "shop/gifts/gift_screens.hpp"

namespace lk {

LK_COMPONENT(OnStart);
LK_COMPONENT(BackButton);
LK_COMPONENT(BackQuitGame);

namespace {

constexpr float kOverlayCloseDelay = 0.002F;  ///< Seconds before closed tutorial dialogs are held back again.
constexpr float kGiftZoomDelay = 0.5F;
constexpr int kFinishGameListener = 5;    ///< The level-complete screen's hub listener that an overlay holds back.
constexpr std::size_t kNinthSibling = 8;  ///< While the parent's child 8 shows, an overlay hides only its own.
constexpr int kLastTutorialLevel = 3;
constexpr int kFirstOnlineLevel = 100;  ///< From here the percentile line needs the network.
constexpr std::size_t kMarkersWithLine = 5;
constexpr std::size_t kMarkersWithoutLine = 8;

/// The drum sequence: each sound, then the wait after it in seconds.
struct DrumBeat {
    SOUND_IDS sound;
    float wait;
};
// The waits add up to 7.9 seconds. The last one is zero, so the sequence ends as soon as its ninth
// sound has been started.
constexpr DrumBeat kDrums[] = {
    {SOUND_IDS::DRUM_BIG, 0.7F},   {SOUND_IDS::DRUM_SPLASH, 1.8F}, {SOUND_IDS::DRUM_BIG, 0.5F},
    {SOUND_IDS::DRUM_SMALL, 0.5F}, {SOUND_IDS::DRUM_SPLASH, 1.6F}, {SOUND_IDS::DRUM_SPLASH, 1.8F},
    {SOUND_IDS::DRUM_BIG, 0.5F},   {SOUND_IDS::DRUM_SMALL, 0.5F},  {SOUND_IDS::DRUM_SMALL, 0.0F},
};

SoundsController* sounds() { return SoundsController::soundsController.get().get(); }

// Null when the controller, the entry or its clip is absent, which turns playAt() and stopAt()
// into no-ops.
SoundSource* sourceAt(int position) {
    SoundsController* s = sounds();
    SoundClass* entry = s != nullptr ? s->entryAt(position) : nullptr;
    return entry != nullptr ? entry->Clip.get() : nullptr;
}

void playAt(int position) {
    if (SoundSource* source = sourceAt(position)) source->play();
}

void stopAt(int position) {
    if (SoundSource* source = sourceAt(position)) source->stop();
}

// Asks the controller to play by id, whereas playAt() starts the entry's source directly.
void playEffect(SOUND_IDS id) {
    if (SoundsController* s = sounds()) s->PlaySound(id);
}

// Lets the id constants serve as registry positions, so the registry has to keep the order of
// SOUND_IDS.
int position(SOUND_IDS id) { return static_cast<int>(id); }

void switchHub(Object& finishGame, bool on) {
    if (auto* hub = finishGame.get<OnStart>()) {
        // The listener is switched before the hub itself, so it is already held back if disabling
        // the hub makes whenDisabled() fire onDisable.
        hub->onDisable.setEnabled(kFinishGameListener, on);
        hub->setEnabled(on);
    }
}

bool backPressed() { return Engine::current().input().keyDown(Key::Escape); }

std::uint64_t currentTick() { return Engine::current().time().frameCount(); }

bool chartBoostShowing() {
    CommunicationController* bridge = CommunicationController::communicationController.get().get();
    return bridge != nullptr && bridge->WasChartBoostActive();
}

}  // namespace

void OnStart::describe(Schema<OnStart>& schema) {
    using Self = OnStart;
    schema.field("onStart", &Self::onStart)
        .field("onEnable", &Self::onEnable)
        .field("onDisable", &Self::onDisable)
        .field("useOnStartFirstTime", &Self::useOnStartFirstTime)
        .field("random", &Self::random)
        .field("once", &Self::once)
        .field("delayTime", &Self::delayTime)
        .field("indx", &Self::indx)
        .field("indxDelay", &Self::indxDelay)
        .field("activeDialogs", &Self::activeDialogs)
        .field("startScreen", &Self::startScreen)
        .field("objectByName", &Self::objectByName)
        .field("objectByNameActive", &Self::objectByNameActive)
        .field("started", &Self::started)
        .field("oneTime", &Self::oneTime)
        .field("veryFirstTime", &Self::veryFirstTime);
    // The strings are the names by which operations are called. test2, test3, delay and
    // GiftScreenEnablingZoom are also passed to invoke() in this class, so a name changed here
    // must change there too.
    schema.operation("UseOnDisable", &Self::UseOnDisable)
        .operation("DeactivateListener", &Self::DeactivateListener)
        .operation("ActivateListener", &Self::ActivateListener)
        .operation("AnimationSoundTutorial", &Self::AnimationSoundTutorial)
        .operation("AnimationSound", &Self::AnimationSound)
        .operation("AnimationSoundWithDelay", &Self::AnimationSoundWithDelay)
        .operation("StopAniamtionSoundWithDelay", &Self::StopAniamtionSoundWithDelay)
        .operation("AnimationSoundIsPlaying", &Self::AnimationSoundIsPlaying)
        .operation("AnimationSoundSkipFirst", &Self::AnimationSoundSkipFirst)
        .operation("SetOnce", &Self::SetOnce)
        .operation("StopAnimationSound", &Self::StopAnimationSound)
        .operation("SoundStop", &Self::SoundStop)
        .operation("TablaMainButton", &Self::TablaMainButton)
        .operation("PlayAnimationIfPlaying", &Self::PlayAnimationIfPlaying)
        .operation("PlayMix", &Self::PlayMix)
        .operation("StopMix", &Self::StopMix)
        .operation("MuteMaster", &Self::MuteMaster)
        .operation("UnmuteMaster", &Self::UnmuteMaster)
        .operation("MuteMusic", &Self::MuteMusic)
        .operation("UnmuteMusic", &Self::UnmuteMusic)
        .operation("StopTime", &Self::StopTime)
        .operation("StartTime", &Self::StartTime)
        .operation("DeactivateSiblings", &Self::DeactivateSiblings)
        .operation("ActivateSiblings", &Self::ActivateSiblings)
        .operation("TurnOnTutorialObj", &Self::TurnOnTutorialObj)
        .operation("ShowOneObjectRandom", &Self::ShowOneObjectRandom)
        .operation("DeactivateAndCheckStartScreen", &Self::DeactivateAndCheckStartScreen)
        .operation("ActivateCheckedStartScreen", &Self::ActivateCheckedStartScreen)
        .operation("DeactivateObjectIfActive", &Self::DeactivateObjectIfActive)
        .operation("ActivateObjectIfActive", &Self::ActivateObjectIfActive)
        .operation("EnableZoom", &Self::EnableZoom)
        .operation("GiftScreenEnableZoom", &Self::GiftScreenEnableZoom)
        .operation("SetQuitGameBool", &Self::SetQuitGameBool)
        .operation("SetTextPrice_3", &Self::SetTextPrice_3)
        .operation("SetBetterThan", &Self::SetBetterThan)
        .operation("CheckCurrentAnimation", &Self::CheckCurrentAnimation)
        .operation("CheckIfNotFinished", &Self::CheckIfNotFinished)
        .operation("SetStepDoneOnce", &Self::SetStepDoneOnce)
        .operation("ReturnOneTime", &Self::ReturnOneTime)
        .operation("CheckIfLastLevel", &Self::CheckIfLastLevel)
        .operation("test2", &Self::test2)
        .operation("test3", &Self::test3)
        .operation("delay", &Self::delay)
        .operation("GiftScreenEnablingZoom", &Self::GiftScreenEnablingZoom)
        .operation("drums", &Self::drums);
}

// ---- events

void OnStart::whenEnabled() {
    // With useOnStartFirstTime set, the first enabling stays silent and whenStarted() fires
    // onStart instead; later enablings fire onEnable. With it unset from the beginning, the first
    // enabling fires onEnable and the start still fires onStart.
    if (!useOnStartFirstTime) onEnable.fire();
}

void OnStart::whenStarted() {
    onStart.fire();
    useOnStartFirstTime = false;
}

void OnStart::whenDisabled() { onDisable.fire(); }

void OnStart::everyFrame() {
    if (object().name() == "GiftScreen") {
        // Repeated each frame, so zoom that something else switches on does not last while this
        // screen is up.
        if (TouchController* touch = TouchController::instance.get().get()) touch->SetZoomEnabled(false);
    }
}

void OnStart::UseOnDisable() { onDisable.fire(); }

void OnStart::DeactivateListener(int i) {
    // A negative index is dropped before the cast, which would turn -1 into a huge unsigned
    // position.
    if (i >= 0) onDisable.setEnabled(static_cast<std::size_t>(i), false);
}

void OnStart::ActivateListener(int i) {
    if (i >= 0) onDisable.setEnabled(static_cast<std::size_t>(i), true);
}

// ---- sounds by registry position

bool OnStart::quietRuleAllows() {
    // Nothing sounds while the loading overlay shows, nor in rooms 48 and 89 once solved.
    LoadingScreenHelper* loading = LoadingScreenHelper::instance.get().get();
    // Without a loading helper there is no telling whether the overlay shows, so the answer is
    // silence.
    if (loading == nullptr) return false;
    const Object& holder = loading->object();
    if (holder.childCount() > LoadingScreenHelper::kOverlayChild &&
        holder.child(LoadingScreenHelper::kOverlayChild).activeSelf()) {
        return false;
    }
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    if (plan != nullptr && Level::doorOpened) {
        const std::string& name = plan->object().name();
        if (name == "48(Clone)" || name == "89(Clone)") return false;
    }
    return true;
}

// Unlike AnimationSound(), this does not consult quietRuleAllows(), so it plays during loading as
// well.
void OnStart::AnimationSoundTutorial(int position) { playAt(position); }

void OnStart::AnimationSound(int position) {
    if (quietRuleAllows()) playAt(position);
}

void OnStart::AnimationSoundWithDelay(int position) {
    // One slot holds the position, so a second call before the timer fires replaces it, and both
    // timers then play the newer sound. The quiet rule is applied when the timer fires, not here.
    indx = position;
    invoke("test2", delayTime);
}

void OnStart::test2() { AnimationSound(indx); }

void OnStart::StopAniamtionSoundWithDelay(int position) {
    // Kept apart from indx so that a delayed start and a delayed stop can be pending together.
    indxDelay = position;
    invoke("test3", delayTime);
}

void OnStart::test3() { stopAt(indxDelay); }

void OnStart::AnimationSoundIsPlaying(int position) {
    if (!quietRuleAllows()) return;
    // A sound that is already playing is left to run on instead of being started again.
    if (SoundSource* source = sourceAt(position); source != nullptr && !source->isPlaying()) source->play();
}

void OnStart::AnimationSoundSkipFirst(int position) {
    if (!quietRuleAllows()) return;
    // The first permitted call only sets the flag, and later ones play. Calls refused by the quiet
    // rule return earlier and do not use up the skip; SetOnce(false) brings it back.
    if (once) {
        playAt(position);
    } else {
        once = true;
    }
}

void OnStart::SetOnce(bool b) { once = b; }

void OnStart::StopAnimationSound(int position) { stopAt(position); }

void OnStart::SoundStop() { stopAt(position(SOUND_IDS::VINYL)); }

void OnStart::TablaMainButton(Ref<Animator> animator) {
    if (Animator* a = animator.get(); a != nullptr && !a->getBool("Front")) playEffect(SOUND_IDS::MAIN_BUTTON_CLICK);
}

void OnStart::PlayAnimationIfPlaying(std::string state) {
    SoundSource* vinyl = sourceAt(position(SOUND_IDS::VINYL));
    // The state is played only while the VINYL sound is silent.
    if (vinyl != nullptr && vinyl->isPlaying()) return;
    if (auto* animator = object().get<Animator>()) animator->play(state);
}

void OnStart::PlayMix() {
    // A sequence under way is left alone, so repeated calls do not stack drums on top of each
    // other.
    if (started) return;
    StopMix();
    start(drums());
}

Routine OnStart::drums() {
    // Stays true until the last beat. If the routine is stopped midway, the reset at its end is
    // never reached, so whoever stops it has to clear the flag, as StopMix() does.
    started = true;
    for (const DrumBeat& beat : kDrums) {
        playEffect(beat.sound);
        if (beat.wait > 0.0F) co_await seconds(beat.wait);
    }
    started = false;
}

void OnStart::StopMix() {
    // Ends all of this component's routines, so a StopTime() that is still waiting is dropped
    // along with the drums. The sources are stopped separately because ending the routine does not
    // silence a sound already started.
    stopAll();
    stopAt(position(SOUND_IDS::DRUM_BIG));
    stopAt(position(SOUND_IDS::DRUM_SMALL));
    stopAt(position(SOUND_IDS::DRUM_SPLASH));
    started = false;
}

void OnStart::MuteMaster() {
    if (SoundsController* s = sounds()) s->MuteMaster();
}

void OnStart::UnmuteMaster() {
    if (SoundsController* s = sounds()) s->UnmuteMaster();
}

void OnStart::MuteMusic() {
    if (MusicController* m = MusicController::_instance.get().get()) m->MuteMusic();
}

void OnStart::UnmuteMusic() {
    if (MusicController* m = MusicController::_instance.get().get()) m->UnmuteMusic();
}

// ---- time

void OnStart::StopTime(float seconds) { start(stopTimeAfter(seconds)); }

// Time is frozen only after the wait; until then StartTime() or StopMix() can still call it off.
Routine OnStart::stopTimeAfter(float wait) {
    co_await seconds(wait);
    Engine::current().time().setTimeScale(0.0F);
}

void OnStart::StartTime() {
    // This ends a running drum sequence too, but leaves `started` set: content calls StopMix beside it.
    stopAll();
    Engine::current().time().setTimeScale(1.0F);
}

// ---- the modal overlay

void OnStart::hide(Object& o) {
    // Whatever is listed here gets activated by ActivateSiblings(), even if it was inactive
    // before. Callers that want to bring back only what was showing must test activeSelf() first.
    activeDialogs.emplace_back(&o);
    o.setActive(false);
}

void OnStart::hideOwnFirstTwo() {
    for (std::size_t i = 0; i < 2 && i < object().childCount(); ++i) hide(object().child(i));
}

void OnStart::DeactivateSiblings() {
    LevelController* host = LevelController::instance.get().get();
    // Read before anything is hidden, since hiding could change the answer. The flag is only ever
    // raised here; TurnOnTutorialObj() lowers it.
    if (host != nullptr && host->LevelUIDialogs && host->LevelUIDialogs->activeInHierarchy()) tutorial = true;
    // The list serves one overlay at a time, so pair each call with ActivateSiblings() before the
    // next.
    activeDialogs.clear();
    Object* parent = object().parent();
    if (parent != nullptr) {
        // Stays off until ActivateSiblings() switches it on again.
        if (auto* animator = parent->get<Animator>()) animator->setEnabled(false);
    }
    // While the native full-screen advert shows, only this hub's own first two children and the advert are hidden.
    if (NativeInterstitialAdController* advert =
            NativeInterstitialAdController::nativeInterstitialAdController.get().get();
        advert != nullptr && advert->object().activeInHierarchy()) {
        hideOwnFirstTwo();
        hide(advert->object());
        return;
    }
    // The count is tested first because child 8 exists only from nine children up.
    if (parent != nullptr && parent->childCount() > kNinthSibling && parent->child(kNinthSibling).activeInHierarchy()) {
        hideOwnFirstTwo();
        return;
    }
    if (parent != nullptr) {
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            Object& child = parent->child(i);
            // Siblings that were already hidden stay off the list, so closing the overlay does not
            // open them.
            if (!child.activeSelf()) continue;
            if (child.name() == "LoadingScreen") {
                // The loading screen itself stays active and only its first two children are
                // hidden. It is listed all the same, so that ActivateSiblings() finds it and shows
                // those children again.
                activeDialogs.emplace_back(&child);
                for (std::size_t c = 0; c < 2 && c < child.childCount(); ++c) child.child(c).setActive(false);
                continue;
            }
            // The hub goes quiet before hide() deactivates its object, which keeps the held-back
            // listener from running merely because an overlay opened.
            if (child.name() == "FinishGame") switchHub(child, false);
            // The overlay is a child of the same parent and must not hide itself.
            if (&child != &object()) hide(child);
        }
    }
    if (LevelCanvas* canvas = LevelCanvas::instance.get().get();
        canvas != nullptr && canvas->object().activeInHierarchy()) {
        Object& c = canvas->object();
        // The canvas object stays active; its children are listed and hidden one by one.
        for (std::size_t i = 0; i < c.childCount(); ++i) hide(c.child(i));
    }
    if (Tutorial* t = Tutorial::instance.get().get(); t != nullptr && t->object().activeInHierarchy()) {
        hide(t->object());
    }
    if (Object* camera = Engine::current().findWithTag("MainCamera")) {
        for (std::size_t i = 0; i < 2 && i < camera->childCount(); ++i) {
            if (camera->child(i).activeSelf()) hide(camera->child(i));
        }
    }
}

void OnStart::ActivateSiblings() {
    for (const Ref<Object>& listed : activeDialogs) {
        Object* o = listed.get();
        // An object may have been destroyed while the overlay was open.
        if (o == nullptr) continue;
        // Undoes what DeactivateSiblings() did to the hub, before the object itself is activated.
        if (o->name() == "FinishGame") switchHub(*o, true);
        if (o->name() == "LoadingScreen") {
            for (std::size_t c = 0; c < 2 && c < o->childCount(); ++c) o->child(c).setActive(true);
        }
        o->setActive(true);
    }
    if (Object* parent = object().parent()) {
        if (auto* animator = parent->get<Animator>()) animator->setEnabled(true);
    }
    // The list is kept for now, because delay() still has to look through it for tutorial dialogs.
    invoke("delay", kOverlayCloseDelay);
}

void OnStart::delay() {
    for (const Ref<Object>& listed : activeDialogs) {
        Object* o = listed.get();
        // Applies only if the level dialogs were showing when the overlay opened. A name need only
        // contain the text, so "TutorialUI(Clone)" matches too.
        if (o == nullptr || o->name().find("TutorialUI") == std::string::npos || !tutorial) continue;
        o->setActive(false);
        // Remembered outside the list, which is cleared below, so that TurnOnTutorialObj() can
        // show it later.
        tutorialObj = listed;
    }
    activeDialogs.clear();
}

void OnStart::TurnOnTutorialObj() {
    // Works once per overlay: the flag and the reference are reset below, so a further call does
    // nothing.
    if (!tutorial || !tutorialObj.get()) return;
    tutorialObj.get()->setActive(true);
    tutorial = false;
    tutorialObj = {};
}

// ---- showing and hiding

void OnStart::ShowOneObjectRandom() {
    // All are hidden first, so at most one is showing afterwards; an empty entry that gets picked
    // leaves none.
    for (const Ref<Object>& o : random) {
        if (o) o->setActive(false);
    }
    if (random.empty()) return;
    // The upper bound has to be exclusive, as size() itself is not a valid index: three objects
    // give 0, 1 or 2.
    const int pick = Engine::current().random().range(0, static_cast<int>(random.size()));
    if (Object* o = random[static_cast<std::size_t>(pick)].get()) o->setActive(true);
}

void OnStart::DeactivateAndCheckStartScreen(Ref<Object> o) {
    // Records whether the object was really visible, so that ActivateCheckedStartScreen() does not
    // open one that was closed already. A null reference counts as not visible.
    startScreen = o && o->activeInHierarchy();
    if (startScreen) o->setActive(false);
}

void OnStart::ActivateCheckedStartScreen(Ref<Object> o) {
    if (!startScreen) return;
    // Cleared before showing, so a second call without a new check does nothing.
    startScreen = false;
    if (o) o->setActive(true);
}

void OnStart::DeactivateObjectIfActive(std::string name) {
    Object* found = Engine::current().find(name);
    objectByNameActive = found != nullptr;
    if (found != nullptr) {
        found->setActive(false);
        // The reference is kept because ActivateObjectIfActive() needs the very object that was
        // hidden, without searching by name again.
        objectByName = Ref<Object>(found);
    }
}

void OnStart::ActivateObjectIfActive() {
    if (!objectByNameActive) return;
    objectByNameActive = false;
    if (objectByName) objectByName->setActive(true);
}

// ---- zoom, quitting, prices and the level-complete layout

void OnStart::EnableZoom(bool b) {
    // Sets the shared flag directly, while the gift screen operations go through SetZoomEnabled().
    if (TouchController::instance.get()) TouchController::zoomEnabled = b;
}

// What covers the view is judged when the timer fires, half a second later, not at the time of
// this call.
void OnStart::GiftScreenEnableZoom() { invoke("GiftScreenEnablingZoom", kGiftZoomDelay); }

void OnStart::GiftScreenEnablingZoom() {
    TouchController* touch = TouchController::instance.get().get();
    if (touch == nullptr) return;
    bool off = false;
    LevelController* host = LevelController::instance.get().get();
    if (host != nullptr) {
        if (Object* canvas = host->MainCanvas.get()) {
            // Starts at 1, so the main canvas's first child never counts as covering the view; any
            // other active child keeps zoom off.
            for (std::size_t i = 1; i < canvas->childCount(); ++i) off = off || canvas->child(i).activeSelf();
        }
        off = off || (host->LevelUIDialogs && host->LevelUIDialogs->activeInHierarchy());
    }
    NativeInterstitialAdController* advert = NativeInterstitialAdController::nativeInterstitialAdController.get().get();
    // A missing advert controller counts as a reason to keep zoom off, whereas a missing
    // LevelController merely skips its checks.
    off = off || advert == nullptr || advert->object().activeInHierarchy();
    touch->SetZoomEnabled(!off);
}

// The flag is static, so it applies to all BackQuitGame components at once.
void OnStart::SetQuitGameBool(bool b) { BackQuitGame::enabledDialog = b; }

void OnStart::SetTextPrice_3(Ref<Label> text) {
    CommunicationController* bridge = CommunicationController::communicationController.get().get();
    if (bridge == nullptr || bridge->paket3_old_cenaText.empty() || !text) return;
    // Copies the text of the first label in the list; if that label is gone, the target keeps its
    // old text.
    if (Label* price = bridge->paket3_old_cenaText.front().get()) text->setText(price->text);
}

void OnStart::SetBetterThan(Ref<Object> text) {
    Object* line = text.get();
    if (line == nullptr) return;
    const int id = LevelController::currentLevelID;
    // Level 3 hides the line even when online. Level 50 shows it with or without a network, and
    // level 100 shows it only with one.
    const bool hidden = id <= kLastTutorialLevel || (!Services::networkReachable() && id >= kFirstOnlineLevel);
    line->setActive(!hidden);
    // The layout follows the line: marker value 8 when it is hidden, 5 when it shows.
    if (Object* parent = line->parent()) moveToMarkers(*parent, hidden ? kMarkersWithoutLine : kMarkersWithLine);
}

void OnStart::CheckCurrentAnimation() {
    // Once the animator has left "New State", further calls do nothing, so the move to the window
    // is not restarted midway.
    if (auto* animator = object().get<Animator>(); animator != nullptr && animator->isInState("New State")) {
        animator->play("toWindow");
    }
}

void OnStart::CheckIfNotFinished() {
    HintWithAssets* plan = HintWithAssets::instance.get().get();
    // The size is tested first because index 1 needs at least two steps. The delay is dropped only
    // while that step is still open.
    if (plan != nullptr && plan->stepsDone.size() > 1 && !plan->stepsDone[1]) plan->delay = 0.0F;
}

void OnStart::SetStepDoneOnce() {
    // With both flags false, the first call only sets veryFirstTime and the second marks step 1
    // done. While oneTime is set, no call marks the step.
    if (oneTime) {
        veryFirstTime = true;
    } else if (veryFirstTime) {
        if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->SetStepDone(1);
    } else {
        veryFirstTime = true;
    }
}

void OnStart::ReturnOneTime() {
    oneTime = false;
    // Left true so that the next SetStepDoneOnce() marks the step at once instead of spending a
    // call on the flag.
    veryFirstTime = true;
}

// ---- BackButton

void BackButton::describe(Schema<BackButton>& schema) {
    schema.operation("SetBackBtnInteractive", &BackButton::SetBackBtnInteractive)
        .operation("isDeepLinkGiftScreenOn", &BackButton::isDeepLinkGiftScreenOn);
}

void BackButton::SetBackBtnInteractive(bool b) { listenEscape = b; }

bool BackButton::isDeepLinkGiftScreenOn() const {
    // The deep link screen's own close button is exempt, so Escape can still close that screen
    // while other back buttons are held off.
    return object().name() != "CloseButtonDeepLink" && DeepLinkGiftScreen::showing();
}

void BackButton::whenEnabled() { enabledAt_ = currentTick(); }

void BackButton::everyFrame() {
    if (!backPressed() || !listenEscape || chartBoostShowing() || isDeepLinkGiftScreenOn()) return;
    // The press that opened a dialog still reads as down for the rest of its tick. A button
    // enabled in tick 120 by such a press ignores it and answers from tick 121 on; without this,
    // one press could open and close the dialog.
    if (enabledAt_ == currentTick()) return;
    if (auto* button = object().get<Button>()) button->onClick.fire();
}

// ---- BackQuitGame

void BackQuitGame::describe(Schema<BackQuitGame>& schema) {
    schema.field("dialog", &BackQuitGame::dialog);
    schema.operation("Izlaz", &BackQuitGame::Izlaz);
}

void BackQuitGame::whenEnabled() { enabledAt_ = currentTick(); }

void BackQuitGame::everyFrame() {
    if (!backPressed() || chartBoostShowing() || !enabledDialog) return;
    // Same guard as in BackButton: the press that closed the dialog and enabled this object again
    // must not reopen it.
    if (enabledAt_ == currentTick()) return;
    // An object tagged "native" that can be found keeps the quit dialog from opening.
    if (Engine::current().findWithTag("native") != nullptr) return;
    if (DeepLinkGiftScreen::showing()) return;
    if (Object* d = dialog.get()) d->setActive(true);
    // The dialog and this object trade places, so Escape is not handled here again until something
    // activates the object.
    object().setActive(false);
}

void BackQuitGame::Izlaz() { Engine::current().quit(); }

}  // namespace lk
