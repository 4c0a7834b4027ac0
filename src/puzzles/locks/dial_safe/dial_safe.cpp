/*
 * Takes a digit code from a stepped wheel and opens the safe once enough digits are confirmed.
 * Rotate moves the position index at once and raises canRotate; everyFrame then turns the picture
 * after it and lowers the flag, and until then further steps and confirmations are dropped. Click
 * compares the digit shown and the side it was reached from with the next entry of the code, and
 * either advances passcode or starts the entry over. The digit that completes the entry starts
 * Open, which clears the close-up, waits and shows the open safe. The UV lamp's methods share only
 * the close-up object and the pointer with this path.
 */
#include "puzzles/locks/dial_safe/dial_safe.hpp"

#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/item_in_hand.hpp"

namespace lk {

LK_COMPONENT(SefAmbulanta);

namespace {

constexpr float kTurnSpeed = 350.0F;      ///< Degrees a second of the wheel turning to its position.
constexpr float kOpenAfter = 0.75F;       ///< Seconds from the last digit to the open safe.
constexpr int kBarSlotsEmptied = 4;       ///< The bar's first slots that the opening empties.
constexpr std::size_t kCloseUpEntry = 5;  ///< The entry of `toDestroy` on the close-up's own object.
constexpr int kOpenedCloseListener = 7;   ///< The close-up's close reaction that the open safe no longer needs.
constexpr int kLampClickListener = 7;     ///< The close-up's tap reaction that the lamp's hint switches off.
constexpr int kLampCloseListener = 6;     ///< The close-up's close reaction that the lamp's hint switches off.
constexpr int kLampStep = 10;             ///< The plan's step of the UV lamp.
constexpr const char* kLampItem = "16.1.AB-UV Lampa";  ///< The bar item of the UV lamp.

// Without a sound controller the sound is skipped and the caller goes on.
void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

// May be null when no hint plan exists, so each caller tests the result before marking a step.
HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

}  // namespace

namespace dial_safe {

// With 11 positions, a step right from index 10 gives 0 and a step left from 0 gives 10. An empty
// wheel stays at 0 instead of wrapping to -1.
int stepIndex(int index, int positions, bool right) {
    if (positions <= 0) return 0;
    if (right) return index + 1 >= positions ? 0 : index + 1;
    return index - 1 < 0 ? positions - 1 : index - 1;
}

// Positions 0 and 10 both read 0. Only the digit is compared with the code, so a 0 can be
// confirmed at either place.
int digitAt(int index) { return index == 10 ? 0 : index; }

}  // namespace dial_safe

void SefAmbulanta::describe(Schema<SefAmbulanta>& schema) {
    using Self = SefAmbulanta;
    schema.field("brojke", &Self::brojke)
        .field("positions", &Self::positions)
        .field("code", &Self::code)
        .field("pointer", &Self::pointer)
        .field("otvorenSef", &Self::otvorenSef)
        .field("otvorenSefSprite", &Self::otvorenSefSprite)
        .field("toDisable", &Self::toDisable)
        .field("toDestroy", &Self::toDestroy)
        .field("bc", &Self::bc)
        .field("ab", &Self::ab)
        .field("aimc", &Self::aimc)
        .field("index", &Self::index)
        .field("count", &Self::count)
        .field("passcode", &Self::passcode)
        .field("right", &Self::right)
        .field("rightCorrectSide", &Self::rightCorrectSide)
        .field("canRotate", &Self::canRotate)
        .field("stetoskopPlaced", &Self::stetoskopPlaced)
        .field("hint", &Self::hint)
        .field("once", &Self::once)
        .field("hintSef", &Self::hintSef);
    schema.operation("Rotate", &Self::Rotate)
        .operation("Click", &Self::Click)
        .operation("SetStetoskopTrue", &Self::SetStetoskopTrue)
        .operation("Reset", &Self::Reset)
        .operation("SetNextStepDone", &Self::SetNextStepDone)
        .operation("UVLightHint", &Self::UVLightHint)
        .operation("hintDone", &Self::hintDone)
        .operation("onUVPress", &Self::onUVPress)
        .operation("onUVRelease", &Self::onUVRelease);
}

// The wheel never reads a negative digit, so -1 matches nothing. A code with fewer entries than
// the required length therefore ends in a mistake at the first confirmation past its last digit.
int SefAmbulanta::expected() const {
    if (passcode < 0 || static_cast<std::size_t>(passcode) >= code.size()) return -1;
    return code[static_cast<std::size_t>(passcode)];
}

// ---- the wheel

void SefAmbulanta::Rotate(std::string direction) {
    // A raised canRotate means that the wheel is still turning, so this tap is dropped, not
    // queued. The picture is thus never more than one step behind index.
    if (canRotate || complete()) return;
    const int positionCount = static_cast<int>(positions.size());
    if (direction == "right") {
        right = true;
        index = dial_safe::stepIndex(index, positionCount, true);
    } else if (direction == "left") {
        right = false;
        index = dial_safe::stepIndex(index, positionCount, false);
    }
    // Raised for an unknown direction too; the wheel then already stands at its goal and
    // everyFrame lowers the flag again.
    canRotate = true;
    count = dial_safe::digitAt(index);
    // Judged at the tap, before the picture has finished turning. With 3 expected from the right
    // and the wheel at 0, the third step right makes count 3 and passes. In hint mode reaching a
    // digit marks one plan step here and confirming it marks another in Click.
    if (count == expected() && right == rightCorrectSide) {
        if (stetoskopPlaced) playSound(SOUND_IDS::SEF_POGODAK);
        SetNextStepDone();
    }
}

void SefAmbulanta::everyFrame() {
    if (!canRotate || !brojke) return;
    const auto at = static_cast<std::size_t>(index);
    const Object* target = at < positions.size() ? positions[at].get() : nullptr;
    // A position without an object gives nothing to turn to. Lowering the flag keeps the arrows
    // and the confirmation from waiting for good.
    if (target == nullptr) {
        canRotate = false;
        return;
    }
    Transform& wheel = brojke->transform();
    const glm::quat goal = target->transform().rotation();
    wheel.setRotation(math::rotateTowards(wheel.rotation(), goal, kTurnSpeed * engine().time().deltaTime()));
    // For unit quaternions the dot product reaches 1 or -1 when both stand for the same rotation,
    // hence the absolute value. The small margin lets the turn end in spite of float rounding.
    if (std::abs(glm::dot(wheel.rotation(), goal)) >= 1.0F - 1e-7F) canRotate = false;
}

// ---- confirming

void SefAmbulanta::Click() {
    if (canRotate || complete()) return;
    // The digit is judged before the side, so a wrong digit restarts the entry even while a hint
    // plays.
    if (count != expected()) {
        Mistake();
    } else if (right == rightCorrectSide) {
        // Raised before complete() is asked: the last digit takes passcode from 4 to 5, and from
        // then on Rotate and Click return at their first line, so Open is started only once.
        ++passcode;
        rightCorrectSide = !rightCorrectSide;
        SetNextStepDone();
        playSound(SOUND_IDS::COMBINE_ITEMS);
        if (complete()) start(Open());
    } else if (hint) {
        // A hint walks the digits whatever side they were reached from; the last one still opens the safe.
        ++passcode;
        rightCorrectSide = false;
        SetNextStepDone();
        playSound(SOUND_IDS::COMBINE_ITEMS);
        if (complete()) start(Open());
    } else {
        Mistake();
    }
    if (pointer) pointer->setActive(false);
}

void SefAmbulanta::Mistake() { restart(true); }

// Raising canRotate makes everyFrame turn the wheel back to position 0, with input held until it
// arrives. The first digit is again expected from the right.
void SefAmbulanta::restart(bool withSound) {
    if (withSound) playSound(SOUND_IDS::ERROR);
    count = 0;
    index = 0;
    passcode = 0;
    rightCorrectSide = true;
    canRotate = true;
}

void SefAmbulanta::Reset() {
    restart(false);
    hint = true;
}

void SefAmbulanta::SetStetoskopTrue() { stetoskopPlaced = true; }

void SefAmbulanta::SetNextStepDone() {
    if (!hint) return;
    if (HintWithAssets* steps = plan()) steps->SetNextStepDone();
}

// ---- opening

Object* SefAmbulanta::closeUpObject() const {
    // Gives null for a list of five entries or fewer and for an empty entry 5; the callers then
    // leave the close-up's reactions as they are.
    if (toDestroy.size() <= kCloseUpEntry || !toDestroy[kCloseUpEntry]) return nullptr;
    return &toDestroy[kCloseUpEntry]->object();
}

Routine SefAmbulanta::Open() {
    // Looked up before the loop, because entry 5 is one of the colliders destroyed there and the
    // object is reached through it.
    Object* closeUp = closeUpObject();
    for (const Ref<BoxCollider>& collider : toDestroy) {
        if (BoxCollider* c = collider.get()) engine().destroy(c);
    }
    if (AssetBar* bar = ab.get()) {
        for (int slot = 0; slot < kBarSlotsEmptied; ++slot) {
            const auto at = static_cast<std::size_t>(slot);
            // The size is read anew for each slot, so a bar with fewer than four items is not read
            // past its end.
            if (at < bar->assets.size()) bar->RemoveFromAssets(bar->assets[at]);
        }
    }
    if (bc) bc->setEnabled(false);
    if (closeUp != nullptr) {
        if (auto* controller = closeUp->get<MiniGameContrloller>())
            controller->DeactivateListenerOnClose(kOpenedCloseListener);
    }
    // The colliders, the bar and the close reaction are dealt with before this wait; the pictures
    // change only after it.
    co_await seconds(kOpenAfter);
    for (const Ref<Object>& o : toDisable) {
        if (Object* hidden = o.get()) hidden->setActive(false);
    }
    playSound(SOUND_IDS::SAFE_OPENING);
    if (otvorenSef) otvorenSef->setActive(true);
    // Keep this between the two activations: the fade is told to take its new sprites while
    // otvorenSef is already shown and otvorenSefSprite is not yet.
    if (Object* parent = object().parent()) {
        if (auto* fade = parent->get<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
    }
    if (otvorenSefSprite) otvorenSefSprite->setActive(true);
}

// ---- the UV lamp

bool SefAmbulanta::lampInHand() const {
    const Object* item = AssetBar::selected.get().get();
    // The lamp is recognised by its object's name, so renaming the item in the content without
    // changing kLampItem stops the lamp from working.
    return item != nullptr && item->name() == kLampItem;
}

void SefAmbulanta::onUVPress() {
    if (!lampInHand() || !aimc) return;
    aimc->object().setActive(true);
    aimc->Pressed();
    aimc->move = true;
}

void SefAmbulanta::onUVRelease() {
    if (lampInHand() && aimc) aimc->Relesed();
}

void SefAmbulanta::UVLightHint() {
    // Lets this method add only one to hintSef however often it is called. The second count that
    // hintDone waits for has to come from a direct call of that operation.
    if (once) return;
    if (HintWithAssets* steps = plan()) steps->SetStepDone(kLampStep);
    if (pointer) pointer->setActive(false);
    hintDone();
    once = true;
}

void SefAmbulanta::hintDone() {
    ++hintSef;
    // The first call only counts. From the second on, the lamp's tap and close reactions on the
    // close-up are switched off.
    if (hintSef < 2) return;
    if (Object* closeUp = closeUpObject()) {
        if (auto* taps = closeUp->get<ObjectClickEvents>()) taps->DeactivateListenerOnClick(kLampClickListener);
        if (auto* controller = closeUp->get<MiniGameContrloller>())
            controller->DeactivateListenerOnClose(kLampCloseListener);
    }
}

}  // namespace lk
