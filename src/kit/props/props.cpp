/*
 * Drives small room props: some act by themselves on timers, some answer taps, drags or contacts,
 * and the rest are empty markers. The `describe` methods publish the fields and operations that
 * content binds, so much of this code is entered from content and not from a caller here. Timed
 * work takes one of two forms, a countdown advanced in `everyFrame` or a routine that waits and
 * then acts. The bowl and the generator learn what the player holds from the bar's shared
 * selection and compare its object name.
 */
#include "kit/props/props.hpp"

#include <array>
#include <string_view>

#include "engine/physics/collider_2d.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/common/kit_links.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "level/room/level.hpp"

namespace lk {

LK_COMPONENT(Detlic);
LK_COMPONENT(AnimationTimerPlay);
LK_COMPONENT(Aparat);
LK_COMPONENT(AtlasAnimationCall);
LK_COMPONENT(Djubre);
LK_COMPONENT(CinijaCheck);
LK_COMPONENT(GenHelper);
LK_COMPONENT(CollisionHelper);
LK_COMPONENT(Klavir_Script);
LK_COMPONENT(MainButtonHelper49lvl);
LK_COMPONENT(Kljuc);
LK_COMPONENT(MixHelper);
LK_COMPONENT(ExampleClass);
LK_COMPONENT(ImageHelper);
LK_COMPONENT(PlaceCheck);
LK_COMPONENT(Osigurac);
LK_COMPONENT(SwitchToLvl3);
LK_COMPONENT(Freeze);
LK_COMPONENT(EnterTriggerPoints);
LK_COMPONENT(deneme555);

namespace {

constexpr float kKnockInterval = 0.3F;  ///< Seconds between the knocks of a series.
constexpr const char* kKnockState = "Detlic";
constexpr float kBoolHeld = 1.0F;  ///< Seconds that `AnimationTimerPlay` holds its bool.

/// The water cooler's bubbles and range, in seconds and local units.
constexpr float kBubblesMin = 5.0F;
constexpr float kBubblesMax = 6.0F;
constexpr float kCoolerY = -0.74F;
constexpr float kCoolerLeft = 0.0F;
constexpr float kCoolerRight = 1.11F;
// `kit::entrySounding` is given the sound as a plain number while `kit::playSound` is given the
// enum, hence the cast here and for the broom.
constexpr int kCoolerEntry = static_cast<int>(SOUND_IDS::MOVING_WATERCOOLER);

constexpr int kBroomEntry = static_cast<int>(SOUND_IDS::BROOMING);
// Taken off per frame and not per second: from alpha 1 the fade lasts about 50 frames, whatever
// the frame rate.
constexpr float kBroomFade = 0.02F;     ///< Alpha the broom loses per frame once the rubbish is gone.
constexpr float kSweptToFinish = 0.8F;  ///< Seconds from the last stroke to the room's end.

constexpr float kBounceHeard = 0.2F;  ///< Seconds of the bounce before it is stopped.

/// Bar items that the props take from the hand, by their object names.
constexpr const char* kCatFood = "CanFoodAsset";
constexpr const char* kFuelCan = "KantaGorivo";
constexpr const char* kGear = "Zupcanik";
constexpr int kGeneratorStep = 7;  ///< The generator room's plan step whose hint the generator waits out.

/// The sound of a series of knocks by its length; none for other lengths.
std::optional<SOUND_IDS> seriesSound(int knocks) {
    switch (knocks) {
        case 2:
            return SOUND_IDS::WOODPECKER_2X;
        case 3:
            return SOUND_IDS::WOODPECKER_3X;
        case 4:
            return SOUND_IDS::WOODPECKER_4X;
        case 5:
            return SOUND_IDS::WOODPECKER_5X;
        default:
            return std::nullopt;
    }
}

// Folds a missing object and an object without a sprite into one null, so callers need a single
// check.
Sprite* spriteOf(const Ref<Object>& object) {
    const Object* o = object.get();
    return o != nullptr ? o->get<Sprite>() : nullptr;
}

}  // namespace

// The overshoot is dropped, not carried over: with 0.01 left and a step of 0.016 the delay falls
// to -0.006, a new one is drawn and true is returned. However long the step, one call reports at
// most once.
bool countDown(float& delay, float step, float min, float max) {
    delay -= step;
    if (delay > 0.0F) return false;
    delay = engine().random().range(min, max);
    return true;
}

// ---- Detlic

void Detlic::describe(Schema<Detlic>& schema) {
    using Self = Detlic;
    // Content knows the members by these strings, so renaming a member must leave its string as it
    // is.
    schema.field("OnHitWood", &Self::OnHitWood)
        .field("DelayFromStart", &Self::DelayFromStart)
        .field("timesToHit", &Self::timesToHit)
        .field("timeToDelay", &Self::timeToDelay)
        .field("counter", &Self::counter)
        .field("delay", &Self::delay)
        .field("oldTime", &Self::oldTime);
}

// `timeToDelay` is the running countdown, so its configured length is saved before anything uses
// it up; `knock` refills it from `oldTime` after each series.
void Detlic::whenStarted() {
    oldTime = timeToDelay;
    start(firstSeries());
}

Routine Detlic::firstSeries() {
    co_await seconds(DelayFromStart);
    startSeries();
}

void Detlic::startSeries() {
    knock();
    // One sound covers the whole series, which is why it starts here with the first knock and not
    // in `knock`. A length outside 2 to 5 still fires the events and the animation, only silently.
    if (const auto sound = seriesSound(timesToHit)) kit::playSound(*sound);
}

// Carries a series forward by starting `nextKnock`, which calls back here. With `timesToHit` 3 the
// knocks fall at about 0, 0.3 and 0.6 seconds with `counter` at 1, 2 and 3; the third starts no
// routine but begins the pause and resets the counter. The counter rises before the event, so
// listeners read the number of the present knock.
void Detlic::knock() {
    ++counter;
    OnHitWood.fire();
    if (auto* animator = object().get<Animator>()) animator->play(kKnockState);
    if (counter < timesToHit) {
        start(nextKnock());
        return;
    }
    delay = true;
    timeToDelay = oldTime;
    counter = 0;
}

Routine Detlic::nextKnock() {
    co_await seconds(kKnockInterval);
    knock();
}

void Detlic::everyFrame() {
    // While a series runs the routines carry it, and counting here as well would start a second
    // series on top.
    if (!delay) return;
    timeToDelay -= engine().time().deltaTime();
    if (timeToDelay > 0.0F) return;
    // A series of one knock pauses again inside its own knock; clearing the pause after it leaves it still.
    startSeries();
    delay = false;
}

// ---- AnimationTimerPlay

void AnimationTimerPlay::describe(Schema<AnimationTimerPlay>& schema) {
    using Self = AnimationTimerPlay;
    schema.field("anim", &Self::anim)
        .field("boolName", &Self::boolName)
        .field("delay", &Self::delay)
        .field("minDelay", &Self::minDelay)
        .field("maxDelay", &Self::maxDelay);
}

// The first wait is exactly `minDelay`; only the later ones are drawn at random.
void AnimationTimerPlay::whenStarted() { delay = minDelay; }

void AnimationTimerPlay::everyFrame() {
    if (!countDown(delay, engine().time().deltaTime(), minDelay, maxDelay)) return;
    anim->setBool(boolName, true);
    start(clearLater());
}

// The countdown goes on while the bool is held. A drawn delay under one second would therefore let
// this routine clear the bool during the next hold, so the range should stay above that.
Routine AnimationTimerPlay::clearLater() {
    co_await seconds(kBoolHeld);
    anim->setBool(boolName, false);
}

// ---- Aparat

void Aparat::describe(Schema<Aparat>& schema) {
    schema.field("timeBubbles", &Aparat::timeBubbles).field("bubble", &Aparat::bubble).field("once", &Aparat::once);
    schema.operation("PlayOnce", &Aparat::PlayOnce).operation("Press", &Aparat::Press);
}

void Aparat::whenStarted() { once = false; }

void Aparat::everyFrame() {
    if (countDown(timeBubbles, engine().time().deltaTime(), kBubblesMin, kBubblesMax)) bubble->play();
    glm::vec3 at = transform().localPosition();
    // The position is corrected in each frame, whatever moved the cooler: a drag to x 1.5 ends at
    // 1.11, one to -0.2 at 0, and the height is pinned. Depth is left alone.
    at.y = kCoolerY;
    at.x = std::clamp(at.x, kCoolerLeft, kCoolerRight);
    transform().setLocalPosition(at);
}

// `once` is cleared at the start of the component, so the squeak is available again whenever the
// room starts anew, even if content stored the flag as set.
void Aparat::PlayOnce() {
    if (once) return;
    kit::playSound(SOUND_IDS::RAT_SQUEAK);
    once = true;
}

void Aparat::Press() {
    // Repeated presses during one slide do not stack the sound.
    if (!kit::entrySounding(kCoolerEntry)) kit::playSound(SOUND_IDS::MOVING_WATERCOOLER);
}

// ---- AtlasAnimationCall

void AtlasAnimationCall::describe(Schema<AtlasAnimationCall>& schema) {
    schema.field("atlas", &AtlasAnimationCall::atlas).field("background", &AtlasAnimationCall::background);
    schema.operation("Close", &AtlasAnimationCall::Close);
}

// Opening deactivates this very object, so it cannot be pressed twice; the background's collider
// is switched on to take the closing tap instead.
void AtlasAnimationCall::whenPointerDown() {
    Ref<BoxCollider2D>(background->get<BoxCollider2D>())->setEnabled(true);
    Ref<Animator>(atlas->get<Animator>())->play("OpenAtlas");
    object().setActive(false);
}

// Undoes `whenPointerDown` step by step. This object is inactive by then, so the call has to come
// from elsewhere, through the published operation.
void AtlasAnimationCall::Close() {
    Ref<BoxCollider2D>(background->get<BoxCollider2D>())->setEnabled(false);
    Ref<Animator>(atlas->get<Animator>())->play("OpenAtlasBack");
    object().setActive(true);
}

// ---- Djubre

void Djubre::describe(Schema<Djubre>& schema) {
    using Self = Djubre;
    schema.field("speed", &Self::speed)
        .field("lopaticaSaHranom", &Self::lopaticaSaHranom)
        .field("lopatica", &Self::lopatica)
        .field("metla", &Self::metla)
        .field("metlaAsset", &Self::metlaAsset)
        .field("lvl", &Self::lvl)
        .field("fade", &Self::fade);
    schema.operation("CleanExit", &Self::CleanExit);
}

// With `speed` 0.15 and rubbish at alpha 1, six strokes leave 0.1 and the seventh uses up the
// rest. Only that stroke gets past the alpha check and starts the ending; the earlier ones just
// sound and shift alpha from the rubbish to the full dustpan.
void Djubre::CleanExit() {
    if (!lopatica->activeSelf()) return;
    if (!kit::entrySounding(kBroomEntry)) kit::playSound(SOUND_IDS::BROOMING);
    if (Sprite* full = spriteOf(lopaticaSaHranom)) kit::stepAlpha(*full, speed);
    Sprite* rubbish = object().get<Sprite>();
    if (rubbish == nullptr || kit::stepAlpha(*rubbish, -speed) > 0.0F) return;
    Object& item = *metlaAsset;
    Ref<AssetBarItem>(item.get<AssetBarItem>())->Select();
    item.setActive(false);
    // Only the colliders go now. The broom itself must outlive this call, because `everyFrame`
    // still fades its sprite and destroys both objects at the end.
    engine().destroy(metla->get<BoxCollider>());
    engine().destroy(item.get<BoxCollider>());
    if (Object* slot = item.parent()) {
        if (auto* image = slot->get<Image>()) image->setEnabled(false);
    }
    // The fade and the wait for the room's end run side by side, neither waiting for the other.
    fade = true;
    start(finishRoom());
}

Routine Djubre::finishRoom() {
    co_await seconds(kSweptToFinish);
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    lvl->FinishLevel();
}

void Djubre::everyFrame() {
    if (!fade) return;
    Sprite* broom = spriteOf(metla);
    if (broom == nullptr || kit::stepAlpha(*broom, -kBroomFade) > 0.0F) return;
    // The broom is gone after this: touching it again in later frames would be a fault.
    fade = false;
    engine().destroy(metla.get());
    engine().destroy(metlaAsset.get());
}

// ---- CinijaCheck and GenHelper

void CinijaCheck::describe(Schema<CinijaCheck>& schema) {
    schema.field("aimc", &CinijaCheck::aimc);
    schema.operation("Click", &CinijaCheck::Click);
}

void CinijaCheck::Click() {
    // The selection is class-wide, so the bowl needs no link to the bar; an empty hand gives null
    // and the click does nothing.
    const Object* held = AssetBar::selected.get().get();
    if (held == nullptr || held->name() != kCatFood) return;
    // Fires the item's own release event, so a click with the tin selected runs the same listeners
    // as that event does otherwise.
    aimc->onDestinationRelesed.fire();
    // With its collider off the bowl takes no further clicks, so the tin is accepted once.
    if (auto* box = object().get<BoxCollider>()) box->setEnabled(false);
}

void GenHelper::describe(Schema<GenHelper>& schema) {
    schema.field("onFuel", &GenHelper::onFuel)
        .field("onMinigame", &GenHelper::onMinigame)
        .field("zupcanik", &GenHelper::zupcanik);
    schema.operation("Click", &GenHelper::Click)
        .operation("SetZupcanik", &GenHelper::SetZupcanik)
        .operation("OnDragZupcanik", &GenHelper::OnDragZupcanik);
}

// What is in the hand decides first. A click with the gear fires `onFuel` and sets `zupcanik` but
// opens nothing; a later click with neither item in hand fires `onMinigame`.
void GenHelper::Click() {
    const Object* item = AssetBar::selected.get().get();
    const std::string held = item != nullptr ? item->name() : std::string();
    if (held == kFuelCan) {
        onFuel.fire();
        return;
    }
    if (held == kGear) {
        onFuel.fire();
        zupcanik = true;
        return;
    }
    // While the hint of the step that uses the generator plays, the tap belongs to the hint.
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    // Standing after the two item checks, this holds back only the close-up: fuel and gear can
    // still be handed over while the hint plays.
    if (plan != nullptr && plan->playHint && HintWithAssets::currentStep.get() == kGeneratorStep) return;
    if (zupcanik) onMinigame.fire();
}

// Marks the gear as in without firing `onFuel`, unlike a click with the gear in hand.
void GenHelper::SetZupcanik() { zupcanik = true; }

// Opens the close-up directly, looking neither at `zupcanik` nor at the hint.
void GenHelper::OnDragZupcanik() { onMinigame.fire(); }

// ---- CollisionHelper

void CollisionHelper::describe(Schema<CollisionHelper>& /*schema*/) {}

// The other object's name picks the sound: "Walls" gives the thud, "wRight" and "wasd" stay
// silent, and anything else bounces. "blocker" takes the bounce branch and then adds the falling
// key, so it gives two sounds.
void CollisionHelper::whenCollisionEntered(const Collision& contact) {
    const std::string& name = contact.object().name();
    if (name == "Walls") {
        kit::playSound(SOUND_IDS::PAD_KNJIGA_NA_POD);
    } else if (name != "wRight" && name != "wasd") {
        kit::playSound(SOUND_IDS::ODSKAKANJE_LOPTE);
        start(stopBounce());
    }
    if (name == "blocker") kit::playSound(SOUND_IDS::FALLING_KEY);
}

// Stops the sound by its id, not one particular playback of it.
Routine CollisionHelper::stopBounce() {
    co_await seconds(kBounceHeard);
    kit::stopSound(SOUND_IDS::ODSKAKANJE_LOPTE);
}

// ---- small ones

void Klavir_Script::describe(Schema<Klavir_Script>& schema) {
    schema.field("delay", &Klavir_Script::delay);
    schema.operation("ResetAnimationDelay", &Klavir_Script::ResetAnimationDelay);
}

// The flag is read only after the wait, so false waits and then does nothing. The animator needs a
// state named exactly like this object.
Routine Klavir_Script::ResetAnimationDelay(bool b) {
    co_await seconds(delay);
    if (b) Ref<Animator>(object().get<Animator>())->play(object().name(), 0.0F);
}

void MainButtonHelper49lvl::describe(Schema<MainButtonHelper49lvl>& schema) {
    schema.operation("playSound", &MainButtonHelper49lvl::playSound);
}

void MainButtonHelper49lvl::playSound() { kit::playSound(SOUND_IDS::MAIN_BUTTON_CLICK); }

void Kljuc::describe(Schema<Kljuc>& schema) { schema.field("kljuc", &Kljuc::kljuc); }

// Checks in each frame because other code may switch the key on at any moment; an unset reference
// is simply passed over.
void Kljuc::everyFrame() {
    if (Object* key = kljuc.get(); key != nullptr && key->activeSelf()) key->setActive(false);
}

void MixHelper::describe(Schema<MixHelper>& schema) {
    schema.field("drumBig", &MixHelper::drumBig)
        .field("drumSmall", &MixHelper::drumSmall)
        .field("drumSplash", &MixHelper::drumSplash);
    schema.operation("PlayMix", &MixHelper::PlayMix);
}

// These markers publish nothing, so content can place them but has no field to set and no
// operation to call.
void ExampleClass::describe(Schema<ExampleClass>& /*schema*/) {}
void ImageHelper::describe(Schema<ImageHelper>& /*schema*/) {}
void PlaceCheck::describe(Schema<PlaceCheck>& /*schema*/) {}
void Osigurac::describe(Schema<Osigurac>& /*schema*/) {}
void SwitchToLvl3::describe(Schema<SwitchToLvl3>& /*schema*/) {}
void Freeze::describe(Schema<Freeze>& /*schema*/) {}
void EnterTriggerPoints::describe(Schema<EnterTriggerPoints>& /*schema*/) {}

void deneme555::describe(Schema<deneme555>& schema) {
    schema.operation("Pressed", &deneme555::Pressed)
        .operation("Relese", &deneme555::Relese)
        .operation("Draging", &deneme555::Draging);
}

}  // namespace lk
