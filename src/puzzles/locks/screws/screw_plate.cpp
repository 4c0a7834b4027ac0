/*
 * Runs the removal of six screws from a box lid. A tap goes through Rotate, which checks the tool
 * in hand, and a drag through RotateOnDrag, which takes the screw from the trigger relay; both end
 * in unscrew. From there the turned screw fades itself out in everyFrame, while the component that
 * got the call schedules DelaySelect after screws one to five and Finish after the sixth. The
 * class-wide canTurn closes the plate from unscrew until that fade ends, and the class-wide
 * counter decides which follow-up is due.
 */
#include "puzzles/locks/screws/screw_plate.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/actions/animation_bools.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk {

LK_COMPONENT(Srafovi);

namespace {

constexpr char kTurnState[] = "PodrumSraf";  ///< The screw's turning animation.
constexpr float kReselectDelay = 0.02F;      ///< Seconds from a screw coming out to the tool going back in hand.
constexpr float kFinishDelay = 1.3F;         ///< Seconds from the last screw to the lid coming off.
constexpr int kOpenerResetListener = 1;      ///< The close-up's closing reaction that would reset the plate.
// Divisor that brings 8-bit channels into the range 0 to 1: the highlight's alpha of 153 becomes
// 0.6.
constexpr float kChannel = 255.0F;
/// The highlight of the tool's slot while it is in hand, in 8-bit channels.
constexpr Color kHighlight{255.0F / kChannel, 255.0F / kChannel, 255.0F / kChannel, 153.0F / kChannel};

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

// Climbs `levels` parents; zero gives `from` itself, and a chain that ends too soon gives null.
Object* ancestor(Object& from, int levels) {
    Object* at = &from;
    for (int i = 0; i < levels && at != nullptr; ++i) at = at->parent();
    return at;
}

Object* barSlot(int index) {
    AssetBar* bar = AssetBar::instance.get().get();
    if (bar == nullptr || index < 0 || static_cast<std::size_t>(index) >= bar->assets.size()) return nullptr;
    return bar->assets[static_cast<std::size_t>(index)].get();
}

}  // namespace

namespace screw_plate {

// The step is per frame, not per second: from alpha 1 the 33rd frame leaves about 0.01 and the
// 34th about -0.02, which ends the fade.
Fade fadeStep(float alpha) {
    const float next = alpha - kFadeStep;
    return {next, next <= 0.0F};
}

// Without the test for an empty hand, a screw with no AssetName would match it.
bool toolFits(const std::string& held, const std::string& toolName, bool canTurn) {
    return canTurn && !held.empty() && held == toolName;
}

}  // namespace screw_plate

void Srafovi::describe(Schema<Srafovi>& schema) {
    using Self = Srafovi;
    schema.field("AssetName", &Self::AssetName)
        .field("hintID", &Self::hintID)
        .field("assetID", &Self::assetID)
        .field("zatvorenaKutija", &Self::zatvorenaKutija)
        .field("otvorenaKutija", &Self::otvorenaKutija)
        .field("pointer", &Self::pointer)
        .field("zoom", &Self::zoom)
        .field("overlay", &Self::overlay)
        .field("mgc", &Self::mgc)
        .field("fadeOut", &Self::fadeOut);
    // unscrew passes "DelaySelect" and "Finish" to invoke as strings, so a rename has to reach
    // both places.
    schema.operation("Rotate", &Self::Rotate)
        .operation("RotateOnDrag", &Self::RotateOnDrag)
        .operation("DelaySelect", &Self::DelaySelect)
        .operation("Finish", &Self::Finish);
}

// Each screw resets the same two class-wide values, so one that started in mid-play would set the
// count back to 0.
void Srafovi::whenStarted() {
    counter = 0;
    canTurn = true;
}

void Srafovi::Rotate() {
    const Object* held = AssetBar::selected.get().get();
    if (!screw_plate::toolFits(held != nullptr ? held->name() : std::string(), AssetName, canTurn)) return;
    unscrew(*this);
}

void Srafovi::RotateOnDrag(Ref<OnTriggerEnterEvent> relay) {
    OnTriggerEnterEvent& trigger = *relay;
    Object* screwObject = trigger.otherObj.get();
    // While another screw turns, the relay keeps its partner, so a later call can still turn that
    // screw out.
    if (screwObject == nullptr || !canTurn) return;
    auto* screw = screwObject->get<Srafovi>();
    if (screw == nullptr) throwMissing("the Srafovi on the screw the tool was dragged onto");
    unscrew(*screw);
    trigger.otherObj = nullptr;
}

// After a drag, `screw` and this component can be different screws. The animation, collider, hint
// step, zoom and fade are taken from `screw`; the overlay, pointer, opener and delayed call are
// this component's own. After a tap both are the same.
void Srafovi::unscrew(Srafovi& screw) {
    canTurn = false;
    Object& turning = screw.object();
    if (auto* animator = turning.get<Animator>()) animator->play(kTurnState);
    screw.fadeOut = true;
    if (overlay) overlay->setActive(false);
    if (ZoomAnimation* fade = screw.zoom.get()) fade->setEnabled(false);
    playSound(SOUND_IDS::ODSRAFLJIVANJE_SRAFOVA);
    // With its collider gone, a screw that is out can't be hit and counted a second time.
    if (auto* collider = turning.get<BoxCollider>()) engine().destroy(collider);
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->SetStepDone(screw.hintID);

    if (pointer) pointer->setActive(false);
    ++counter;
    if (counter < screw_plate::kScrews) {
        invoke("DelaySelect", kReselectDelay);
        return;
    }
    // Losing its collider keeps the opener from being hit again, and the reset listener goes first
    // so that closing can't undo the finished plate.
    if (MiniGameContrloller* opener = mgc.get()) {
        opener->DeactivateListenerOnClose(kOpenerResetListener);
        if (auto* collider = opener->object().get<BoxCollider>()) engine().destroy(collider);
    }
    if (AssetBar* bar = AssetBar::instance.get().get()) {
        for (int slot = screw_plate::kFirstEmptiedSlot; slot <= screw_plate::kLastEmptiedSlot; ++slot) {
            if (Object* emptied = barSlot(slot)) bar->RemoveFromAssets(Ref<Object>(*emptied));
        }
    }
    invoke("Finish", kFinishDelay);
}

// Only the screw with fadeOut set gets past the first line. Apart from whenStarted, this is where
// canTurn becomes true again, so the next screw has to wait for the last frame of the fade.
void Srafovi::everyFrame() {
    if (!fadeOut) return;
    auto* sprite = object().get<Sprite>();
    if (sprite == nullptr) throwMissing("the Sprite of a fading screw");
    const screw_plate::Fade fade = screw_plate::fadeStep(sprite->color.a);
    sprite->color.a = fade.alpha;
    if (!fade.ended) return;
    fadeOut = false;
    if (ZoomAnimation* zoomAgain = zoom.get()) zoomAgain->setEnabled(true);
    sprite->setEnabled(false);
    canTurn = true;
}

void Srafovi::DelaySelect() {
    if (AssetBar::selected.get().get() != nullptr) return;
    Object* slot = barSlot(assetID);
    if (slot == nullptr || slot->childCount() == 0) return;
    // The slot's first child is the tool itself and its second the highlight.
    AssetBar::selected = Ref<Object>(slot->child(0));
    // The highlight is made at the tool's first selection; a slot without one has never shown it.
    if (slot->childCount() < 2) return;
    Object& highlight = slot->child(1);
    highlight.setActive(true);
    if (auto* image = highlight.get<Image>()) image->color = kHighlight;
}

// The wait of 1.3 s outlasts the last screw's fade, which takes about 0.57 s at 60 frames a
// second.
void Srafovi::Finish() {
    if (Object* closeUp = ancestor(object(), screw_plate::kAncestorOfCloseUp)) {
        auto* front = closeUp->get<SetAnimationBool>();
        if (front == nullptr) throwMissing("the SetAnimationBool of the close-up four levels above the screw");
        front->setBoolFalse("Front");
    }
    if (zatvorenaKutija) zatvorenaKutija->setActive(false);
    if (otvorenaKutija) otvorenaKutija->setActive(true);
}

}  // namespace lk
