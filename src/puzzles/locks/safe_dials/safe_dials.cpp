/*
 * Works a safe dial that is turned to coloured gems in a set order. `Press` stores the grip,
 * `OnDrag` turns the dial, and `Release` snaps it to the gem under the marker, locks input and
 * starts `Check`. `Check` unlocks input after a pause and either lights the gem and advances
 * `nextGem` or resets the attempt. The lit masks are the record of progress: once all are on,
 * `completionTest` starts `FinishDelay`, which opens the safe and lets `everyFrame` fade the
 * sprites. `SefRotate` and `SefRotateLikovno` differ in gem order, pause, the order of events and
 * whether the parent is locked.
 */
#include "puzzles/locks/safe_dials/safe_dials.hpp"

#include <algorithm>
#include <utility>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "puzzles/locks/safe_dials/dial_grip.hpp"

namespace lk {

LK_COMPONENT(SefRotate);
LK_COMPONENT(SefRotateLikovno);

namespace {

constexpr float kFadeStep = 0.04F;       ///< Alpha a frame of the opening fade.
constexpr float kOpenAfter = 1.3F;       ///< Seconds from the fanfare to the open safe.
constexpr float kFadeOutOff = 2.0F;      ///< Seconds from the open safe to switching the faded sprites off.
constexpr const char* kFront = "Front";  ///< The close-up's animator bool.

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

/// The first child of a gem holder: the gem itself, named by its colour.
const Object* gemOf(const Object& holder) { return holder.childCount() > 0 ? &holder.child(0) : nullptr; }

}  // namespace

namespace safe_dial {

// The eight gems stand 45 degrees apart; a name not in the table gives 0, the same angle as "Red".
float snapAngle(std::string_view gem) {
    static constexpr std::pair<std::string_view, float> kAngles[] = {
        {"Red", 0.0F},       {"Pink", 45.0F},     {"Blue", 90.0F},    {"Green", 135.0F},
        {"Orange", -180.0F}, {"Purple", -135.0F}, {"Yellow", -90.0F}, {"Cyan", -45.0F},
    };
    for (const auto& [name, angle] : kAngles) {
        if (name == gem) return angle;
    }
    return 0.0F;
}

// In an order A, B, C, gem A gives B, the last gem C gives itself, so the result never runs past
// the end, and an unknown name gives A.
std::string_view nextGem(const GemOrder& order, std::string_view gem) {
    const auto* at = std::find(order.begin(), order.end(), gem);
    if (at == order.end()) return order.front();
    return std::next(at) == order.end() ? *at : *std::next(at);
}

}  // namespace safe_dial

// Both dials inherit these entries, so a field or operation added here appears on each of them.
void SafeDial::describe(Schema<SafeDial>& schema) {
    using Self = SafeDial;
    schema.field("onRestart", &Self::onRestart)
        .field("onCorrect", &Self::onCorrect)
        .field("rotateCheck", &Self::rotateCheck)
        .field("masks", &Self::masks)
        .field("colliders", &Self::colliders)
        .field("background", &Self::background)
        .field("Papir", &Self::Papir)
        .field("PapirAnim", &Self::PapirAnim)
        .field("OpenSef", &Self::OpenSef)
        .field("FadeIn", &Self::FadeIn)
        .field("FadeOut", &Self::FadeOut)
        .field("nextGem", &Self::nextGem)
        .field("finish", &Self::finish)
        .field("transp", &Self::transp)
        .field("screenPos", &Self::screenPos)
        .field("angleOffset", &Self::angleOffset);
    schema.operation("Press", &Self::Press)
        .operation("OnDrag", &Self::OnDrag)
        .operation("Release", &Self::Release)
        .operation("ResetSafe", &Self::ResetSafe)
        .operation("ResetSafeHint", &Self::ResetSafeHint)
        .operation("ClearOnTrigger", &Self::ClearOnTrigger)
        .operation("ActivateListenerOnCorrect", &Self::ActivateListenerOnCorrect)
        .operation("DeactivateListenerOnCorrect", &Self::DeactivateListenerOnCorrect);
}

// Judges after 0.4 s. With the three flags off, `onCorrect` fires before its sound, the finish
// event fires after the input is locked, and the parent's colliders are left alone.
SefRotate::SefRotate() : SafeDial(Variant{&safe_dial::kSefRotateOrder, 0.4F, false, false, false}) {}

void SefRotate::describe(Schema<SefRotate>& schema) {
    schema.inherit<SafeDial>();
    schema.field("onFinish", &SefRotate::onFinish);
}

// Judges after 0.1 s. With the three flags on, the sound precedes `onCorrect`, the finish event
// fires before the input is locked, and the parent's colliders go off too.
SefRotateLikovno::SefRotateLikovno() : SafeDial(Variant{&safe_dial::kLikovnoOrder, 0.1F, true, true, true}) {}

void SefRotateLikovno::describe(Schema<SefRotateLikovno>& schema) {
    schema.inherit<SafeDial>();
    schema.field("onFinishSafe", &SefRotateLikovno::onFinishSafe);
    schema.operation("DisableOnFinish", &SefRotateLikovno::DisableOnFinish);
}

// Mutes the listeners of `onFinishSafe` only; the rest of the opening still runs.
void SefRotateLikovno::DisableOnFinish() { onFinishSafe.setAllEnabled(false); }

// Replaces any value of `nextGem` set before the start.
void SafeDial::whenStarted() { nextGem = std::string(safe_dial::kFirstGem); }

void SafeDial::setDialCollider(bool on) {
    if (auto* own = object().get<Collider2D>()) own->setEnabled(on);
}

// ---- the finger

void SafeDial::Press() {
    // The centre is projected once per press and kept for the drag, so `OnDrag` relies on a
    // `Press` before it.
    screenPos = dial_grip::screenPoint(object());
    angleOffset = dial_grip::gripOffset(transform().right(), glm::vec2(screenPos), dial_grip::pointer());
}

void SafeDial::OnDrag() {
    transform().setEulerAngles(
        {0.0F, 0.0F, dial_grip::heldAngle(glm::vec2(screenPos), dial_grip::pointer(), angleOffset)});
}

// Let go away from any gem, the dial keeps its angle and nothing is judged.
void SafeDial::Release() {
    const Object* holder = rotateCheck ? rotateCheck->otherObj.get() : nullptr;
    if (holder == nullptr) return;
    // Dial, gems and background go off together, so that no new grip or gem comes in before
    // `Check` has judged this one.
    setDialCollider(false);
    for (const Ref<BoxCollider>& collider : colliders) {
        if (BoxCollider* c = collider.get()) c->setEnabled(false);
    }
    if (background) background->setEnabled(false);
    const Object* gem = gemOf(*holder);
    transform().setEulerAngles({0.0F, 0.0F, safe_dial::snapAngle(gem != nullptr ? gem->name() : "")});
    start(Check());
}

// ---- judging

Routine SafeDial::Check() {
    // Input comes back before the verdict, so every way out of this routine leaves the dial
    // usable; only a finished safe locks it again.
    co_await seconds(variant_.checkWait);
    setDialCollider(true);
    if (background) background->setEnabled(true);
    // A lit gem's holder stays off, so that the marker can never choose it again.
    for (const Ref<BoxCollider>& collider : colliders) {
        BoxCollider* c = collider.get();
        if (c == nullptr) continue;
        const Object* gem = gemOf(c->object());
        const auto* mask = gem != nullptr ? gem->get<SpriteMask>() : nullptr;
        c->setEnabled(mask == nullptr || !mask->enabled());
    }
    // Content may have made the marker forget its gem during the pause: then there is nothing to judge.
    Object* holder = rotateCheck ? rotateCheck->otherObj.get() : nullptr;
    const Object* gem = holder != nullptr ? gemOf(*holder) : nullptr;
    if (gem == nullptr) co_return;
    // Any gem other than the expected one undoes the whole sequence, not just the last step.
    if (gem->name() != nextGem) {
        ResetSafe();
        co_return;
    }
    if (auto* mask = gem->get<SpriteMask>()) mask->setEnabled(true);
    if (auto* collider = holder->get<BoxCollider>()) collider->setEnabled(false);
    // The marker forgets the lit gem; otherwise releasing the dial again at the same spot would
    // judge it once more, and as wrong.
    rotateCheck->otherObj = nullptr;
    // Runs before `onCorrect` fires, so its listeners already find `finish` up to date.
    completionTest();
    if (variant_.soundFirst) {
        playSound(SOUND_IDS::COMBINE_ITEMS);
        onCorrect.fire();
    } else {
        onCorrect.fire();
        playSound(SOUND_IDS::COMBINE_ITEMS);
    }
    // Advances only after the event, so listeners still read the gem just lit. After the last gem
    // the value stays the same.
    nextGem = std::string(safe_dial::nextGem(*variant_.order, nextGem));
}

// `onRestart` fires first, while the masks and `nextGem` still show the failed attempt.
void SafeDial::ResetSafe() {
    playSound(SOUND_IDS::ERROR);
    onRestart.fire();
    for (const Ref<SpriteMask>& mask : masks) {
        if (SpriteMask* m = mask.get()) m->setEnabled(false);
    }
    for (const Ref<BoxCollider>& collider : colliders) {
        if (BoxCollider* c = collider.get()) c->setEnabled(true);
    }
    nextGem = std::string(safe_dial::kFirstGem);
}

// Resets without the error sound and leaves the gem colliders alone; with the masks off, the next
// `Check` switches them on again.
void SafeDial::ResetSafeHint() {
    onRestart.fire();
    nextGem = std::string(safe_dial::kFirstGem);
    for (const Ref<SpriteMask>& mask : masks) {
        if (SpriteMask* m = mask.get()) m->setEnabled(false);
    }
}

// Called during the pause before the verdict, this makes `Check` end without judging.
void SafeDial::ClearOnTrigger() {
    if (rotateCheck) rotateCheck->otherObj = nullptr;
}

void SafeDial::ActivateListenerOnCorrect(int index) { onCorrect.setEnabled(static_cast<std::size_t>(index), true); }

void SafeDial::DeactivateListenerOnCorrect(int index) { onCorrect.setEnabled(static_cast<std::size_t>(index), false); }

// ---- opening

void SafeDial::completionTest() {
    // Without this test an empty list would pass the loop and open the safe at the first right
    // gem.
    if (masks.empty()) return;
    for (const Ref<SpriteMask>& mask : masks) {
        // A missing mask counts as unlit, so the safe stays shut as long as the list has a gap.
        if (!mask || !mask->enabled()) {
            finish = false;
            return;
        }
    }
    finish = true;
    start(FinishDelay());
}

// Counted from the fanfare, the safe opens and the fade starts at 1.3 s, and the faded sprites go
// off at 3.3 s.
Routine SafeDial::FinishDelay() {
    playSound(SOUND_IDS::ACHIEVEMENT);
    if (variant_.finishFirst) finishEvent().fire();
    if (background) background->setEnabled(false);
    if (PapirAnim) PapirAnim->setBool(kFront, false);
    if (Papir) {
        // Destroyed rather than switched off, so no later enabling can bring it back.
        if (auto* collider = Papir->get<BoxCollider>()) engine().destroy(collider);
    }
    setDialCollider(false);
    if (variant_.lockParent) {
        if (Object* parent = object().parent()) {
            // The parent may carry a collider of either kind, so both are looked up.
            if (auto* collider = parent->get<Collider>()) collider->setEnabled(false);
            if (auto* collider = parent->get<Collider2D>()) collider->setEnabled(false);
        }
    }
    if (!variant_.finishFirst) finishEvent().fire();
    co_await seconds(kOpenAfter);
    if (OpenSef) OpenSef->setActive(true);
    transp = true;
    playSound(SOUND_IDS::SAFE_OPENING);
    co_await seconds(kFadeOutOff);
    for (const Ref<Sprite>& sprite : FadeOut) {
        if (Sprite* s = sprite.get()) s->setEnabled(false);
    }
}

// Steps once a frame: a sprite starting at alpha 0 needs about 25 frames, well within the 2 s
// before the faded sprites go off at usual frame rates.
void SafeDial::everyFrame() {
    if (!transp) return;
    for (const Ref<Sprite>& sprite : FadeIn) {
        Sprite* s = sprite.get();
        if (s == nullptr) continue;
        s->color.a += kFadeStep;
        // The first sprite to reach full alpha ends the fade for both lists, so they should start
        // at matching alphas. The rest of this frame's steps still run, because `transp` is tested
        // only on entry.
        if (s->color.a >= 1.0F) transp = false;
    }
    for (const Ref<Sprite>& sprite : FadeOut) {
        if (Sprite* s = sprite.get()) s->color.a -= kFadeStep;
    }
}

}  // namespace lk
