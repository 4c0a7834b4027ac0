/*
 * Drives a single button: pointer events track whether it is held and show or hide the objects
 * tied to it, while the operations named in the schema do price, network and level-canvas work on
 * request. Enabling settles the starting state: under the language screen the marks follow the
 * stored language, elsewhere they are hidden, and one particular object name also starts a polling
 * routine. The fields written when the pointer goes down are what the enter, exit and click
 * handlers read later. Controllers are reached through class-wide references, looked up and
 * null-checked at each use.
 */
#include "shop/coins/shop_button.hpp"

#include <optional>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "host/answer_grammar.hpp"
#include "host/communication_controller.hpp"
#include "host/video_controller.hpp"
#include "level/screens/level_complete.hpp"
#include "level/tutorial/tutorial.hpp"
#include "platform/services.hpp"

namespace lk {

LK_COMPONENT(onPressButton);

namespace {

constexpr int kLanguageScreenDepth = 6;  ///< The language screen is this many parents above its buttons.
constexpr int kLastHintPack = 3;
constexpr int kLastSkipPack = 8;
constexpr float kMoreRewardsPeriod = 1.0F;  ///< Seconds between looks at whether a reward video can be had.

// The first step is taken before the loop, so `levels` 1 gives the direct parent and 6 adds five
// more steps. The result is null when the chain of parents ends early.
Object* ancestor(const Object& o, int levels) {
    Object* up = o.parent();
    for (int i = 1; i < levels && up != nullptr; ++i) up = up->parent();
    return up;
}

void play(SOUND_IDS id) {
    if (SoundsController* sounds = SoundsController::soundsController.get().get()) sounds->PlaySound(id);
}

CommunicationController* bridge() { return CommunicationController::communicationController.get().get(); }

// The class-wide flag answers only while no controller object exists.
bool videosReady() {
    if (VideoController* front = VideoController::videoController.get().get()) return front->AreVideoAdsReady();
    return VideoController::VideoAdsAreReady;
}

bool spinnerVideoAllowed() {
    CommunicationController* b = bridge();
    return b != nullptr && b->CanWatchSpinnerRewarded();
}

/// The price of pack `index` as the host lists it, or none when the list has no readable number there.
std::optional<int> packPrice(int index) {
    // Zero is not the same as none: an index outside 0 to 8 has a real price that any balance from
    // 0 upward meets, whereas none makes `CheckBuy` stop.
    if (index < 0 || index > kLastSkipPack) return 0;
    CommunicationController* b = bridge();
    if (b == nullptr) return std::nullopt;
    // Skip packs count from 0 on the host's side: index 4 asks for skip price 4 - 3 - 1 = 0, and
    // index 8 for skip price 4.
    return answers::price(index <= kLastHintPack ? b->GetHintPrice(index) : b->GetSkipPrice(index - kLastHintPack - 1));
}

}  // namespace

void onPressButton::describe(Schema<onPressButton>& schema) {
    using Self = onPressButton;
    schema.field("checkmark", &Self::checkmark)
        .field("objForActivation", &Self::objForActivation)
        .field("interactable", &Self::interactable)
        .field("InternetOn", &Self::InternetOn)
        .field("InternetOff", &Self::InternetOff)
        .field("locked", &Self::locked)
        .field("pressed", &Self::pressed);
    schema.operation("CheckBuy", &Self::CheckBuy)
        .operation("CheckInternet", &Self::CheckInternet)
        .operation("CheckInternetSpinner", &Self::CheckInternetSpinner)
        .operation("SetButtonEventOff", &Self::SetButtonEventOff)
        .operation("pressThisButton", &Self::pressThisButton)
        .operation("Izlaz", &Self::Izlaz)
        .operation("SetDisableFalse", &Self::SetDisableFalse)
        .operation("TurnAssetBarOn", &Self::TurnAssetBarOn)
        .operation("TurnAssetBarOff", &Self::TurnAssetBarOff)
        .operation("AssetBarOn", &Self::AssetBarOn)
        .operation("AssetBarOff", &Self::AssetBarOff)
        .operation("AssetAnimOn", &Self::AssetAnimOn)
        .operation("AssetAnimOff", &Self::AssetAnimOff);
}

Button* onPressButton::button() const { return object().get<Button>(); }

// An object without a `Button` counts as not interactable.
bool onPressButton::buttonInteractable() const {
    const Button* b = button();
    return b != nullptr && b->interactable;
}

bool onPressButton::deepEnough() const { return ancestor(object(), kLanguageScreenDepth) != nullptr; }

bool onPressButton::inLanguageScreen() const {
    const Object* screen = ancestor(object(), kLanguageScreenDepth);
    return screen != nullptr && screen->name() == "LanguageScreen";
}

void onPressButton::showHeld(bool shown) {
    for (const Ref<Object>& o : objForActivation) {
        if (Object* target = o.get()) target->setActive(shown);
    }
}

void onPressButton::whenEnabled() {
    // A language button takes its language from the name of its parent object. The one matching
    // the stored value shows its marks, stops accepting presses and sets `interactable`, which the
    // pointer handlers read as "leave the marks alone".
    if (inLanguageScreen()) {
        const Object* parent = object().parent();
        const bool currentLanguage = parent != nullptr && parent->name() == PlayerPrefs::GetString("language");
        showHeld(currentLanguage);
        if (Button* b = button()) b->setInteractable(!currentLanguage);
        interactable = currentLanguage;
    } else {
        showHeld(false);
    }
    if (object().name() == "ButtonMoreRewards") {
        // Stopping first keeps a single polling loop on the button, however often it is enabled
        // again.
        stopAll();
        start(checkMoreRewards());
    }
}

Routine onPressButton::checkMoreRewards() {
    for (;;) {
        // The conditions run from left to right and end at the first failure, so once
        // `package_bought` is nonzero neither the network nor the host is asked.
        const bool available = PlayerPrefs::GetInt("package_bought") == 0 && Services::networkReachable() &&
                               videosReady() && spinnerVideoAllowed();
        if (Button* b = button()) b->setInteractable(available);
        co_await seconds(kMoreRewardsPeriod);
    }
}

void onPressButton::whenInterfaceDown(const PointerEvent& /*event*/) {
    // Taken at the moment of the press, so that the click sound follows the state the player
    // pressed on, even if the button changes before the click arrives.
    locked = buttonInteractable();
    if (!interactable && buttonInteractable()) {
        pressed = true;
        showHeld(true);
    }
}

void onPressButton::whenInterfaceUp(const PointerEvent& /*event*/) {
    // Without this return, letting go of the language in use would hide the marks that show it is
    // chosen.
    if (interactable) return;
    pressed = false;
    showHeld(false);
}

void onPressButton::whenInterfaceEntered(const PointerEvent& /*event*/) {
    if (pressed) showHeld(true);
}

void onPressButton::whenInterfaceExited(const PointerEvent& /*event*/) {
    // `pressed` stays true here, so sliding back onto the button before release shows the objects
    // again.
    if (pressed) showHeld(false);
}

void onPressButton::whenInterfaceClicked(const PointerEvent& /*event*/) {
    if (object().name() == "ButtonNO_SOUND") return;
    // True picks the normal click sound. Otherwise the locked sound plays, except on the language
    // screen, where the button of the current language is switched off on purpose, and on objects
    // with fewer than six ancestors.
    if (locked) {
        play(SOUND_IDS::MAIN_BUTTON_CLICK);
    } else if (!inLanguageScreen() && deepEnough()) {
        play(SOUND_IDS::LOCKED_ITEM);
    }
}

void onPressButton::CheckBuy(int index) {
    // A price the host did not give, or gave unreadable, is no price at all: nothing ticks for it.
    const std::optional<int> price = packPrice(index);
    if (!price) return;
    Object* mark = checkmark.get();
    // Equality is enough: at a price of 300, a balance of 300 ticks and 299 does not.
    if (mark == nullptr || StoredValues::getLong("coins") < *price) return;
    // The sound below does not depend on the animator, so a mark without one still gives the
    // player an audible answer.
    if (auto* animator = mark->get<Animator>()) animator->play("check", 0.0F);
    play(SOUND_IDS::SHOP_BUY);
}

void onPressButton::CheckInternet() {
    if (Services::networkReachable()) {
        InternetOn.fire();
    } else {
        InternetOff.fire();
    }
}

// Stricter than `CheckInternet`: a reachable network still leads to `InternetOff` when the host is
// absent or refuses the spinner video.
void onPressButton::CheckInternetSpinner() {
    if (Services::networkReachable() && spinnerVideoAllowed()) {
        InternetOn.fire();
    } else {
        InternetOff.fire();
    }
}

void onPressButton::SetButtonEventOff(int index) {
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one.
    if (Button* b = button(); b != nullptr && index >= 0) b->onClick.setEnabled(static_cast<std::size_t>(index), false);
}

void onPressButton::pressThisButton() {
    // Runs the click listeners directly, with no pointer event, so the press state and the click
    // sound chosen above play no part.
    if (Button* b = button()) b->onClick.fire();
}

void onPressButton::Izlaz() { Engine::current().quit(); }

void onPressButton::SetDisableFalse() {
    // Both flags belong to their classes rather than to this button, so the change reaches
    // whatever else reads them.
    TutorialLvl4Helper::disabled = false;
    BackButton::listenEscape = true;
}

void onPressButton::TurnAssetBarOn() {
    // This pair switches the canvas object itself, while the `AssetBar` and `AssetAnim` operations
    // leave the object alone and call the canvas's own methods.
    if (LevelCanvas* canvas = LevelCanvas::instance.get().get()) canvas->object().setActive(true);
}

void onPressButton::TurnAssetBarOff() {
    if (LevelCanvas* canvas = LevelCanvas::instance.get().get()) canvas->object().setActive(false);
}

void onPressButton::AssetBarOn() {
    if (LevelCanvas* canvas = LevelCanvas::instance.get().get()) canvas->TurnOn();
}

void onPressButton::AssetBarOff() {
    if (LevelCanvas* canvas = LevelCanvas::instance.get().get()) canvas->TurnOff();
}

void onPressButton::AssetAnimOn() {
    if (LevelCanvas* canvas = LevelCanvas::instance.get().get()) canvas->TurnAnimOn();
}

void onPressButton::AssetAnimOff() {
    if (LevelCanvas* canvas = LevelCanvas::instance.get().get()) canvas->TurnAnimOff();
}

}  // namespace lk
