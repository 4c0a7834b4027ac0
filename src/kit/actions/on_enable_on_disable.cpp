/*
 * Fires configured events when its object is enabled or disabled, and offers named operations for
 * the tap pointer, tutorial, zoom, time and app screens. Pointer operations place the object and
 * store `destination`, which `everyFrame` then follows; the delayed ones hide the picture until
 * `land` finishes. Tutorial and zoom operations read the state of singletons and do nothing when
 * one is absent. Screen operations mostly turn stored preferences and the communication
 * controller's values into texts, positions and visibility. Delayed steps run either as routines
 * or through `invoke`, which needs the names published in `describe`.
 */
#include "kit/actions/on_enable_on_disable.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_view.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/texts/localization.hpp"
#include "host/communication_controller.hpp"
#include "kit/actions/action_steps.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/arrow_to_help.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "level/tutorial/tutorial.hpp"

namespace lk {

LK_COMPONENT(OnEnableOnDisable);

namespace {

using actions::need;

/// Seconds that each delayed placing waits; the numbers in the names are the rooms that first used them.
constexpr float kPlaceDelay = 1.0F;
constexpr float kPlaceDelay22 = 0.25F;
constexpr float kPlaceDelay36 = 2.3F;
constexpr float kPlaceDelay16 = 4.0F;
constexpr float kPlaceDelay29 = 4.0F;
constexpr float kZoomBackDelay = 0.5F;     ///< Seconds between `CheckLevel` and the zoom coming back.
constexpr float kNoAdsClickDelay = 0.02F;  ///< Seconds before the no-ads button is pressed for the player.
constexpr float kOfflineShopX = -2.185F;   ///< World x of the shop while the store cannot be reached.
constexpr float kCreditsRestY = 0.0F;      ///< World y of the credits at rest.
constexpr int kNoPoints = -1;              ///< A "points" entry of a level never solved.
constexpr std::string_view kRateScreen = "RateScreen";
constexpr std::string_view kPointerTag = "pointerKlik";  ///< The tag of a room's tap pointer.
constexpr std::string_view kFreeHintScreen = "FreeHint";
// `OnDisableFrom` compares `current` with `kFreeHintScreen` alone, so what matters about this text
// is that it differs from that one.
constexpr std::string_view kNoScreen = "asdasd";  ///< What `current` holds once the free-hint road is left.

/// The free-reward dialog's header tag for each reward kind the bridge names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kRewardTags{{
    {"free_hint", "freeHintBtnText"},
    {"double_coins", "doubleCoins"},
    {"200_coins", "freeCoins"},
}};

}  // namespace

// Works on plain values so that the choice can be made without a running level. With `points`
// holding 3 and -1, id 0 is solved, id 1 is unsolved, and id 5 lies beyond the array and counts as
// unsolved. For a level without a tutorial, `unsolved` stays false whatever the points say.
LevelOpening tutorialOpening(const std::string& instanceName, bool tutorial, std::span<const int> points, int id,
                             bool firstStepDone) {
    // The sign is tested before the cast, since a negative id would turn into a huge index.
    const bool stored = id >= 0 && static_cast<std::size_t>(id) < points.size();
    // `!stored` comes first, so the array is indexed only when the id lies inside it.
    const bool unsolved = tutorial && (!stored || points[static_cast<std::size_t>(id)] == kNoPoints);
    // Level 3's first step can already be done when its hint is asked for before the check runs.
    if (unsolved && instanceName == "3(Clone)" && firstStepDone) return LevelOpening::Nothing;
    return levelOpening(instanceName, tutorial, unsolved);
}

// `delay` is an operation here, not a number as in `ObjectFunctions`. It and
// `CloseSpinnerForNoAdsModeDeley` are also called by name through `invoke`, so those strings must
// match the ones used below.
void OnEnableOnDisable::describe(Schema<OnEnableOnDisable>& schema) {
    using Self = OnEnableOnDisable;
    schema.field("onEnableEvent", &Self::onEnableEvent)
        .field("onDisableEvent", &Self::onDisableEvent)
        .field("disableOnce", &Self::disableOnce);
    schema.operation("DisableOnce", &Self::DisableOnce)
        .operation("ActivateListenerOnEnable", &Self::ActivateListenerOnEnable)
        .operation("DeactivateListenerOnEnable", &Self::DeactivateListenerOnEnable)
        .operation("SetPosition", &Self::SetPosition)
        .operation("SetPositionOneSound", &Self::SetPositionOneSound)
        .operation("SetPositionLastOne", &Self::SetPositionLastOne)
        .operation("SetPositionByName", &Self::SetPositionByName)
        .operation("SetPositionDelay", &Self::SetPositionDelay)
        .operation("SetPositionDelay22", &Self::SetPositionDelay22)
        .operation("SetPositionDelay36", &Self::SetPositionDelay36)
        .operation("SetPositionDelay16", &Self::SetPositionDelay16)
        .operation("SetPositionDelay29", &Self::SetPositionDelay29)
        .operation("PositionOnNextLevelDeley", &Self::PositionOnNextLevelDeley)
        .operation("RefreshPosition", &Self::RefreshPosition)
        .operation("CheckTutorial", &Self::CheckTutorial)
        .operation("CheckLevel", &Self::CheckLevel)
        .operation("delay", &Self::delay)
        .operation("TurnOffTutorial", &Self::TurnOffTutorial)
        .operation("TurnOnTutorial", &Self::TurnOnTutorial)
        .operation("EnableLevelCamera", &Self::EnableLevelCamera)
        .operation("StopTime", &Self::StopTime)
        .operation("StartTime", &Self::StartTime)
        .operation("NoInternetShop", &Self::NoInternetShop)
        .operation("SetCreditsToDefault", &Self::SetCreditsToDefault)
        .operation("ScrollMaxLeft", &Self::ScrollMaxLeft)
        .operation("SetAsHintsLeft", &Self::SetAsHintsLeft)
        .operation("ShowSpinnerTimeText", &Self::ShowSpinnerTimeText)
        .operation("CheckFreeHintDialogHeaderText", &Self::CheckFreeHintDialogHeaderText)
        .operation("FromWhere", &Self::FromWhere)
        .operation("OnDisableFrom", &Self::OnDisableFrom)
        .operation("SetUnderline", &Self::SetUnderline)
        .operation("CloseSpinnerForNoAdsMode", &Self::CloseSpinnerForNoAdsMode)
        .operation("CloseSpinnerForNoAdsModeDeley", &Self::CloseSpinnerForNoAdsModeDeley)
        .operation("TurnOfForNoAdsMode", &Self::TurnOfForNoAdsMode)
        .operation("SetShopToDefault", &Self::SetShopToDefault)
        .operation("RateGameCheck", &Self::RateGameCheck)
        .operation("TurnOffForIOS", &Self::TurnOffForIOS);
}

// Only objects with the pointer's tag are checked; other uses of this component have no demands on
// the room. The place directly under the root is needed because `PositionOnNextLevelDeley` takes
// the parent for the level, and child 0 because `placeAfter` and `land` switch its sprite.
void OnEnableOnDisable::checkRoom(RoomCheck& check) const {
    if (object().tag() != kPointerTag) return;
    check.directlyUnderRoot(*this, object(), "the tap pointer");
    if (const Object* picture = check.child(*this, object(), 0, "the pointer's picture")) {
        if (picture->get<Sprite>() == nullptr) check.fail(*this, "the pointer's child 0 needs the pointer's Sprite");
    }
}

// ---- events

void OnEnableOnDisable::whenEnabled() {
    // The mute is spent by one enabling, whether it was set by `DisableOnce` or configured: with
    // `disableOnce` true, the first enabling is silent and the second fires.
    if (!disableOnce) onEnableEvent.fire();
    disableOnce = false;
}

// `disableOnce` has no say here. The brief hiding inside `SetPosition` fires this event too if the
// pointer was showing.
void OnEnableOnDisable::whenDisabled() { onDisableEvent.fire(); }

void OnEnableOnDisable::DisableOnce() { disableOnce = true; }

// This and its counterpart below reach the listeners of `onEnableEvent` only; those of
// `onDisableEvent` cannot be switched from here.
void OnEnableOnDisable::ActivateListenerOnEnable(int i) { switchListener(onEnableEvent, i, true); }

void OnEnableOnDisable::DeactivateListenerOnEnable(int i) { switchListener(onEnableEvent, i, false); }

// ---- pointer placing

void OnEnableOnDisable::follow(const Ref<Object>& target) {
    transform().setPosition(target->transform().position());
    // From now on `everyFrame` keeps the pointer on the target, so a target that moves takes the
    // pointer along.
    destination = target;
}

void OnEnableOnDisable::SetPosition(Ref<Object> target) {
    // Hiding and showing again lets the pointer's own enable reactions (its sound, its pulse) start over.
    const glm::vec3 place = target->transform().position();
    // The place was read before this line, so reactions to the hiding cannot change where the
    // pointer goes.
    object().setActive(false);
    // Moved while hidden, so the pointer reappears at its new place and is not seen travelling
    // there.
    transform().setPosition(place);
    object().setActive(true);
    destination = target;
}

// Identical to `SetPosition`, including the hide and show, so the enable reactions run here as
// well. The same holds for `SetPositionLastOne`.
void OnEnableOnDisable::SetPositionOneSound(Ref<Object> target) { SetPosition(target); }

void OnEnableOnDisable::SetPositionLastOne(Ref<Object> target) { SetPosition(target); }

// An unknown name leaves the pointer and its old target as they are. There is no hiding first, so
// a pointer that is already showing moves without starting its enable reactions over.
void OnEnableOnDisable::SetPositionByName(std::string name) {
    Object* found = engine().find(name);
    if (found == nullptr) return;
    transform().setPosition(found->transform().position());
    object().setActive(true);
    destination = found;
}

// Hides the picture but keeps the object active, since the routine needs an active object to run
// on. The order matters: with the sprite off before the activation, the pointer is not seen at its
// old place during the wait.
void OnEnableOnDisable::placeAfter(float wait, Ref<Object> target) {
    need<Sprite>(object().child(0)).setEnabled(false);
    object().setActive(true);
    start(land(wait, std::move(target)));
}

// `target` is taken by value because the routine outlives the call that started it, and a
// reference parameter could dangle after the wait. The target's position is read only at the end,
// so a target that moved meanwhile is met where it then is.
Routine OnEnableOnDisable::land(float wait, Ref<Object> target) {
    co_await seconds(wait);
    need<Sprite>(object().child(0)).setEnabled(true);
    // No wait separates this from switching the sprite on, so both happen in one step and the
    // picture does not appear at the old place.
    follow(target);
}

void OnEnableOnDisable::SetPositionDelay(Ref<Object> target) { placeAfter(kPlaceDelay, std::move(target)); }

void OnEnableOnDisable::SetPositionDelay22(Ref<Object> target) { placeAfter(kPlaceDelay22, std::move(target)); }

void OnEnableOnDisable::SetPositionDelay36(Ref<Object> target) { placeAfter(kPlaceDelay36, std::move(target)); }

// Waits 4 s like `SetPositionDelay29`, but through its own constant, so one can be retimed without
// touching the other.
void OnEnableOnDisable::SetPositionDelay16(Ref<Object> target) { placeAfter(kPlaceDelay16, std::move(target)); }

void OnEnableOnDisable::SetPositionDelay29(Ref<Object> target) { placeAfter(kPlaceDelay29, std::move(target)); }

// Needs a parent that carries a `Level`, and throws when there is no parent at all. The wait is
// the argument, while the target is the level's own `toNextLvl`.
void OnEnableOnDisable::PositionOnNextLevelDeley(float s) {
    Object* parent = object().parent();
    if (parent == nullptr) throwMissing("the level above the pointer");
    placeAfter(s, need<Level>(*parent).toNextLvl);
}

// Without a target the pointer stays where it was last put.
void OnEnableOnDisable::RefreshPosition() {
    if (Object* target = destination.get()) transform().setPosition(target->transform().position());
}

// While a destination is set, a position given to this object by other means lasts only until the
// next frame.
void OnEnableOnDisable::everyFrame() { RefreshPosition(); }

// ---- tutorial, level and time

void OnEnableOnDisable::CheckTutorial() {
    HintWithAssets* plan = HintWithAssets::instance.get().get();
    if (plan == nullptr) return;
    // The emptiness test comes first, so a plan without steps counts as not done and is not
    // indexed.
    const bool firstStepDone = !plan->stepsDone.empty() && plan->stepsDone[0];
    const std::vector<int> points = StoredValues::getIntArray("points");
    // This method gathers the inputs and carries out the answer; the rules themselves live in
    // `tutorialOpening`. The plan's object must also carry the `Level` whose id selects the entry
    // in `points`.
    switch (
        tutorialOpening(plan->object().name(), plan->tutorial, points, need<Level>(plan->object()).id, firstStepDone)) {
        case LevelOpening::StartEvent:
            plan->doAtTheStart.fire();
            break;
        case LevelOpening::FirstHint:
            plan->PlayHint();
            break;
        case LevelOpening::Nothing:
            break;
    }
}

// Only the wait starts here. The conditions are examined in `delay` half a second later, so a hint
// or an open door that comes up in between still counts.
void OnEnableOnDisable::CheckLevel() { invoke("delay", kZoomBackDelay); }

void OnEnableOnDisable::delay() {
    const ArrowToHelp* arrow = ArrowToHelp::instance.get().get();
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    // Zoom comes back only if all of this holds: the arrow's timer has started, the door is
    // closed, no hint is playing and the level is no tutorial. The null tests stand before the
    // member reads that depend on them. The method does not turn zoom off; a failed condition
    // leaves it as it was.
    if (arrow == nullptr || !arrow->startTimer || Level::doorOpened || plan == nullptr || plan->playHint ||
        plan->tutorial) {
        return;
    }
    if (TouchController* touch = TouchController::instance.get().get()) touch->SetZoomEnabled(true);
}

void OnEnableOnDisable::TurnOffTutorial() {
    Tutorial* tutorial = Tutorial::instance.get().get();
    // A tutorial that is already hidden is not recorded, so `TurnOnTutorial` will not bring back
    // one that something else put away.
    if (tutorial == nullptr || !tutorial->object().activeInHierarchy()) return;
    turnOffTutorial = true;
    tutorial->object().setActive(false);
}

void OnEnableOnDisable::TurnOnTutorial() {
    // Shows the tutorial only if this same component hid it. The mark is cleared before the
    // lookup, so the request is spent even when the tutorial is gone by then.
    if (!turnOffTutorial) return;
    turnOffTutorial = false;
    if (Tutorial* tutorial = Tutorial::instance.get().get()) tutorial->object().setActive(true);
}

void OnEnableOnDisable::EnableLevelCamera(bool b) {
    Camera* camera = Level::levelCamera.get().get();
    if (camera == nullptr) return;
    // Both the object and the camera component are switched, since a camera needs both to draw.
    camera->object().setActive(b);
    camera->setEnabled(b);
}

void OnEnableOnDisable::StopTime(float s) {
    start(actions::afterDelay(s, [] { engine().time().setTimeScale(0.0F); }));
}

void OnEnableOnDisable::StartTime() {
    // Must come before the scale is restored for good: after `StopTime(2)` and a `StartTime` one
    // second later, the waiting routine would otherwise still freeze the game at 2 s. It also ends
    // a delayed placing that this component has running.
    stopAll();
    engine().time().setTimeScale(1.0F);
}

// ---- the app's screens

void OnEnableOnDisable::NoInternetShop() {
    // The whole position is read and written back so that only x changes; y and z keep their
    // values. `SetCreditsToDefault` does the same for y.
    glm::vec3 p = transform().position();
    p.x = kOfflineShopX;
    transform().setPosition(p);
}

void OnEnableOnDisable::SetCreditsToDefault() {
    glm::vec3 p = transform().position();
    p.y = kCreditsRestY;
    transform().setPosition(p);
}

// Horizontal 0 is the left end; the 0.5 sets the vertical position to the middle.
void OnEnableOnDisable::ScrollMaxLeft() { need<ScrollView>(object()).setNormalizedPosition(glm::vec2(0.0F, 0.5F)); }

// Writes the number as stored at this moment; a later change needs another call to show.
void OnEnableOnDisable::SetAsHintsLeft() {
    need<Label>(object()).setText(std::to_string(PlayerPrefs::GetInt("hintsLeft")));
}

void OnEnableOnDisable::ShowSpinnerTimeText() {
    // Switches the label component and not the object, so other components on it keep running.
    need<Label>(object()).setEnabled(CommunicationController::showSpinnerTimerText.get());
}

// Built from the table that `CheckFreeHintDialogHeaderText` uses, so a new reward kind appears in
// both. The views point at string literals and stay valid after the return.
std::vector<std::string_view> OnEnableOnDisable::rewardHeaderTags() {
    std::vector<std::string_view> tags;
    for (const auto& [kind, tag] : kRewardTags) tags.push_back(tag);
    return tags;
}

void OnEnableOnDisable::CheckFreeHintDialogHeaderText() {
    const std::string& reward = CommunicationController::reward.get();
    // With no reward named, the method leaves before the text is enabled.
    if (reward.empty()) return;
    LocalizedText& text = need<LocalizedText>(object());
    for (const auto& [kind, tag] : kRewardTags) {
        // "double_coins", for example, selects the tag "doubleCoins". A kind that is not in the
        // table leaves the configured tag in place, and the text is enabled with that.
        if (reward == kind) text.xmlTag = std::string(tag);
    }
    // Enabling is what localises the text, so the header is configured disabled.
    text.setEnabled(true);
}

void OnEnableOnDisable::FromWhere(std::string where) {
    object().setActive(true);
    current = std::move(where);
}

void OnEnableOnDisable::OnDisableFrom(Ref<Object> toOpen) {
    // Acts only if `FromWhere` last recorded "FreeHint". The reset at the end makes a second call
    // do nothing until that is recorded again.
    if (current != kFreeHintScreen) return;
    toOpen->setActive(true);
    object().setActive(false);
    current = std::string(kNoScreen);
}

// Hides the whole object this component sits on; no text style is touched.
void OnEnableOnDisable::SetUnderline() { object().setActive(false); }

void OnEnableOnDisable::CloseSpinnerForNoAdsMode() {
    // Any purchase at all counts here, while `TurnOfForNoAdsMode` asks for the no-ads package itself.
    if (PlayerPrefs::GetInt("package_bought") != 0) invoke("CloseSpinnerForNoAdsModeDeley", kNoAdsClickDelay);
}

// Fires the button's own event, so the listeners of a tap run without one.
void OnEnableOnDisable::CloseSpinnerForNoAdsModeDeley() { need<Button>(object()).onClick.fire(); }

void OnEnableOnDisable::TurnOfForNoAdsMode() {
    // Sets the visibility both ways, so a call can also show the object again. With no-ads mode
    // off, a stored 0 or 2 shows it and 1 hides it, although `CloseSpinnerForNoAdsMode` would
    // count the 2 as a purchase.
    object().setActive(PlayerPrefs::GetInt("package_bought") != 1 && !CommunicationController::noAdsMode.get());
}

// Acts when the app goes to the background, not when it returns, and only on the object named as
// the rate screen while the bridge is waiting for a rating.
void OnEnableOnDisable::whenPaused(bool paused) {
    if (!paused || object().name() != kRateScreen) return;
    CommunicationController* bridge = CommunicationController::communicationController.get().get();
    if (bridge == nullptr || !bridge->waitRateGame) return;
    leaveRateScreen();
    // Clearing the flag makes the next pause an ordinary one.
    bridge->waitRateGame = false;
}

void OnEnableOnDisable::leaveRateScreen() {
    if (PlayerPrefsController* start = PlayerPrefsController::instance.get().get()) {
        // `SetLevel` has to run first, because `currentLevel` is dereferenced on the next line
        // without a test. Inside this block `start` is the controller and hides the component's
        // own `start` function.
        start->SetLevel();
        start->currentLevel->object().setActive(true);
    }
    // Outside the condition, so the screen closes even when there is no controller to show a
    // level.
    object().setActive(false);
}

}  // namespace lk
