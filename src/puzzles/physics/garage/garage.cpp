/*
 * Runs the garage puzzle: a tilt knocks a tyre off its hook, a drag rolls it to the compressor,
 * taps pump it up, and a mower uncovers a message in the grass. The components don't call one
 * another; they meet through the operations and events listed in each `describe`, the hint plan's
 * step numbers and the shared item in hand, `AssetBar::selected`. Touches arrive as operations,
 * while the tilt, the mower's limits and the clippings' end are checked every frame. The
 * compressor pumps after both `SetCrevo(true)` and `SetTocak(true)`, and the tyre stays inflated
 * after `SetFlekice(true)`.
 */
#include "puzzles/physics/garage/garage.hpp"

#include <algorithm>
#include <string_view>

#include "engine/animation/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/faders/faders.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "puzzles/physics/common/physics_links.hpp"

namespace lk {

LK_COMPONENT(GumeDrag);
LK_COMPONENT(GumaController);
LK_COMPONENT(Kompresor);
LK_COMPONENT(Kosilica);
LK_COMPONENT(KosilicaLisce);

namespace {

/// The tyre's drag line, as a fraction of the screen's height; only the finger's x is read on it.
constexpr float kDragLineY = 0.1757813F;
// These two are positions in the hint plan's list of steps, so they must change along with the
// plan's order.
constexpr int kTyreStep = 3;
constexpr int kPumpedStep = 7;
constexpr float kTiltLeft = -0.8F;  ///< Acceleration x, in units of gravity, that knocks the tyre loose.

// The compressor's collider once the hose or the tyre hangs on it.
constexpr glm::vec3 kAttachedSize{3.84219F, 1.841426F, 0.1780707F};
constexpr glm::vec3 kAttachedCentre{1.386206F, 0.0F, 0.0F};

// Seconds.
constexpr float kFlatAfter = 1.5F;
constexpr float kTapsBackAfter = 1.3F;

constexpr std::string_view kFuelItem = "FuelAsset";
constexpr std::string_view kLawnTrigger = "KosilicaTrigger";

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

// Gives null when there is no sounds controller, so callers test the result. The enum's value
// serves as the position in the controller's list.
SoundClass* entryOf(SOUND_IDS id) {
    SoundsController* sounds = SoundsController::soundsController.get().get();
    return sounds != nullptr ? sounds->entryAt(static_cast<int>(id)) : nullptr;
}

// Does nothing for an empty reference or an object without the fader. It doesn't activate the
// object, which is why `goesFlat` calls `show` before fading in.
void fade(const Ref<Object>& object, bool in) {
    Object* o = object.get();
    auto* fader = o != nullptr ? o->get<FadeInSpriteBetter>() : nullptr;
    if (fader == nullptr) return;
    if (in) {
        fader->FadeIn();
    } else {
        fader->FadeOut();
    }
}

void show(const Ref<Object>& object) {
    if (Object* o = object.get()) o->setActive(true);
}

}  // namespace

float garage::rolledTyreX(float x, float dx) {
    // A refused move returns the old x, not the edge: 2.9 dragged by 0.2 would be 3.1, so the tyre
    // stays at 2.9. The clamp matters only when the tyre starts outside the range: 1.5 dragged by
    // 0.1 gives 1.6, still too far left, and the result is 1.686198.
    const float noted = std::clamp(x, kTyreLeft, kTyreRight);
    const float moved = x + dx;
    return (moved > kTyreRight || moved < kTyreLeft) ? noted : moved;
}

// ---- GumeDrag

void GumeDrag::describe(Schema<GumeDrag>& schema) {
    schema.field("oldPosition", &GumeDrag::oldPosition)
        .field("blockMove", &GumeDrag::blockMove)
        .field("pointer", &GumeDrag::pointer);
    schema.operation("Press", &GumeDrag::Press).operation("Drag", &GumeDrag::Drag);
}

glm::vec3 GumeDrag::dragPoint() const {
    const Camera* camera = Camera::main();
    // With no camera the last point comes back, so `Drag` sees a movement of 0 and the tyre stays
    // put.
    if (camera == nullptr) return oldPosition;
    const float x = engine().input().pointerPosition().x;
    const glm::vec4 rect = camera->pixelRect();
    // The rectangle's w is its height in pixels: for a view 1024 high that starts at 0, the line
    // lies at about 180.
    const float y = rect.y + kDragLineY * rect.w;
    const float depth = object().transform().position().z - camera->object().transform().position().z;
    return camera->screenToWorldPoint(glm::vec3(x, y, depth));
}

// Must run before the first `Drag` of a touch: it sets the point that the first movement is
// measured from. Without it the tyre would jump by the distance from the previous touch.
void GumeDrag::Press() {
    if (blockMove) return;
    oldPosition = dragPoint();
    physics_links::playSound(SOUND_IDS::WOODEN_BOX);
}

void GumeDrag::Drag() {
    if (blockMove) return;
    const glm::vec3 point = dragPoint();
    glm::vec3 at = object().transform().position();
    at.x = garage::rolledTyreX(at.x, point.x - oldPosition.x);
    // Stored even when the move was refused, so each call measures only the latest movement and
    // the tyre answers as soon as the finger turns back from an edge.
    oldPosition = point;
    object().transform().setPosition(at);
    HintWithAssets* hints = plan();
    // A plan with three steps or fewer has no entry 3; the size test keeps the read in bounds and
    // the step then counts as not done.
    const bool stepDone = hints != nullptr && static_cast<std::size_t>(kTyreStep) < hints->stepsDone.size() &&
                          hints->stepsDone[kTyreStep];
    if (at.x > garage::kTyreInPlace && hints != nullptr && !stepDone) {
        // The tyre locks only while the plan is playing its hint; otherwise the step is marked and
        // the tyre can still be rolled.
        if (hints->playHint) blockMove = true;
        hints->SetStepDone(kTyreStep);
        if (Object* p = pointer.get()) p->setActive(false);
    }
}

// ---- GumaController

void GumaController::describe(Schema<GumaController>& schema) {
    schema.field("once", &GumaController::once)
        .field("onTilt", &GumaController::onTilt)
        .field("gumaPod", &GumaController::gumaPod);
    schema.operation("GumaFall", &GumaController::GumaFall);
}

void GumaController::everyFrame() {
    // `once` is tested first, so after the first tilt the sensor no longer matters. The limit
    // itself isn't enough: -0.8 does nothing, -0.85 knocks the tyre loose.
    if (once || engine().input().acceleration().x >= kTiltLeft) return;
    once = true;
    if (auto* animator = object().get<Animator>()) animator->play("tocak");
    onTilt.fire();
}

void GumaController::GumaFall() {
    show(gumaPod);
    if (auto* fader = object().get<FadeInSprite>()) fader->FadeOut();
}

// ---- Kompresor

void Kompresor::describe(Schema<Kompresor>& schema) {
    using Self = Kompresor;
    schema.field("crevo", &Self::crevo)
        .field("tocak", &Self::tocak)
        .field("flekice", &Self::flekice)
        .field("napumpana", &Self::napumpana)
        .field("ispumpana", &Self::ispumpana);
    schema.operation("Click", &Self::Click)
        .operation("SetCrevo", &Self::SetCrevo)
        .operation("SetTocak", &Self::SetTocak)
        .operation("SetFlekice", &Self::SetFlekice);
}

void Kompresor::puff(std::size_t child) {
    // An object with fewer children simply shows no puff.
    if (object().childCount() <= child) return;
    Object& air = object().child(child);
    // A puff that is still active swallows the tap, so quick taps don't stack the sound.
    if (air.activeSelf()) return;
    air.setActive(true);
    physics_links::playSound(SOUND_IDS::KOMPRESOR);
}

void Kompresor::Click() {
    // An item in hand takes the tap whether or not a destination is there to receive it, so the
    // compressor never pumps with an item selected.
    if (AssetBar::selected.get().get() != nullptr) {
        if (auto* destination = object().get<AssetBarClickDestination>()) destination->Click();
        return;
    }
    // The tests follow the path of the air: without the hose it leaves at the compressor (child
    // 0), with the hose but no tyre at the hose's end (child 1), and with both it fills the tyre.
    if (!crevo) {
        puff(0);
        return;
    }
    if (!tocak) {
        puff(1);
        return;
    }
    show(napumpana);
    physics_links::playSound(SOUND_IDS::PUMPANJE_GUME);
    fade(ispumpana, false);
    if (flekice) {
        if (HintWithAssets* hints = plan()) hints->SetStepDone(kPumpedStep);
        // With its collider gone the compressor takes no more taps, so the step isn't marked
        // again.
        if (auto* box = object().get<BoxCollider>()) engine().destroy(box);
        return;
    }
    // Touches are off while the tyre deflates, and the end of `goesFlat` turns them on again: 1.5
    // s plus 1.3 s, or 2.8 s after the tap. Any new early exit from that routine must restore them
    // too.
    TouchController::interactable = false;
    start(goesFlat());
}

Routine Kompresor::goesFlat() {
    co_await seconds(kFlatAfter);
    show(ispumpana);
    fade(ispumpana, true);
    fade(napumpana, false);
    // These two are activated directly and not through `puff`, so the sound plays once for the
    // pair.
    for (const std::size_t puffChild : {std::size_t{2}, std::size_t{3}}) {
        if (object().childCount() > puffChild) object().child(puffChild).setActive(true);
    }
    physics_links::playSound(SOUND_IDS::KOMPRESOR);
    co_await seconds(kTapsBackAfter);
    TouchController::interactable = true;
}

// Both setters call this whatever value they receive, and the order of hose and tyre doesn't
// matter, since the box is the same for either.
void Kompresor::attached() {
    if (auto* box = object().get<BoxCollider>()) {
        box->size = kAttachedSize;
        box->center = kAttachedCentre;
    }
}

void Kompresor::SetCrevo(bool b) {
    crevo = b;
    attached();
}

void Kompresor::SetTocak(bool b) {
    tocak = b;
    attached();
}

// ---- Kosilica

void Kosilica::describe(Schema<Kosilica>& schema) {
    using Self = Kosilica;
    schema.field("Natpis", &Self::Natpis)
        .field("kosilicaTrigger", &Self::kosilicaTrigger)
        .field("aimc", &Self::aimc)
        .field("fuel", &Self::fuel)
        .field("leaf", &Self::leaf);
    schema.operation("Click", &Self::Click)
        .operation("Fuel", &Self::Fuel)
        .operation("Press", &Self::Press)
        .operation("Release", &Self::Release);
}

// Whatever moved the mower, this brings it back onto its strip: a local x of 5.2 becomes 4.787 and
// any height becomes -2.06, while z is left alone.
void Kosilica::everyFrame() {
    Transform& pose = object().transform();
    glm::vec3 at = pose.localPosition();
    at.x = std::clamp(at.x, garage::kMowerLeft, garage::kMowerRight);
    at.y = garage::kMowerY;
    pose.setLocalPosition(at);
}

void Kosilica::Click() {
    const Object* held = AssetBar::selected.get().get();
    // Items are told apart by object name, so renaming the fuel item breaks this. `fuel` itself is
    // set by `Fuel`, not here.
    if (held == nullptr || held->name() != kFuelItem) return;
    if (BoxCollider* lawn = kosilicaTrigger.get()) lawn->setEnabled(true);
    if (AssetItemMouseController* can = aimc.get()) can->onDestinationRelesed.fire();
}

// The registry puts the running engine at LAWNMOWER_RUNNING and the failed start at LAWNMOWER_NO_FUEL, one place
// before the positions the mower was first made for.
void Kosilica::Press() {
    // Without fuel but with an item in hand there is no sound at all; the failed start is heard
    // only with empty hands.
    if (fuel) {
        if (SoundClass* engineRuns = entryOf(SOUND_IDS::LAWNMOWER_RUNNING)) engineRuns->PlaySound();
    } else if (AssetBar::selected.get().get() == nullptr) {
        if (SoundClass* fails = entryOf(SOUND_IDS::LAWNMOWER_NO_FUEL)) fails->PlaySound();
    }
}

void Kosilica::Release() {
    if (SoundClass* engineRuns = entryOf(SOUND_IDS::LAWNMOWER_RUNNING)) engineRuns->StopSound();
}

// A pass counts when the mower leaves the strip's trigger, not when it enters.
void Kosilica::whenTriggerExited(Collider& other) {
    if (other.object().name() != kLawnTrigger) return;
    if (const Object* clippings = leaf.get()) {
        engine().instantiate(*clippings, object().transform().position(), glm::quat(1.0F, 0.0F, 0.0F, 0.0F),
                             object().parent());
    }
    Sprite* message = Natpis.get();
    if (message == nullptr) return;
    // From an alpha of 0 the passes give 0.35, 0.7 and 1.05, so the third reaches 1. The trigger
    // is then switched off, which ends the counting.
    message->color.a += garage::kMessageStep;
    if (message->color.a >= 1.0F) {
        physics_links::playSound(SOUND_IDS::ACHIEVEMENT);
        if (BoxCollider* lawn = kosilicaTrigger.get()) lawn->setEnabled(false);
    }
}

// ---- KosilicaLisce

void KosilicaLisce::describe(Schema<KosilicaLisce>& /*schema*/) {}

void KosilicaLisce::everyFrame() {
    const auto* particles = object().get<ParticleEmitter>();
    // Clippings without an emitter are never destroyed here, so the template needs one.
    if (particles != nullptr && !particles->isPlaying()) engine().destroy(&object());
}

}  // namespace lk
