/*
 * Turns taps, tool releases and delayed calls into the steps of the tool tasks: a handler checks
 * the hand where it must, marks hint steps, starts clips and sounds, and then puts the tool back
 * in hand, lets it go or uses it up. `describe` registers the handlers by name, and `invoke` calls
 * some of them by the same names, so the strings must stay in step. Progress sits in each
 * component's own flags and counters, while the hand, the bar and the hint plan are shared with
 * the rest of the game.
 */
#include "puzzles/physics/tools/tool_tasks.hpp"

#include "engine/animation/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particles.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/counters/counter.hpp"
#include "kit/faders/faders.hpp"
#include "kit/skeleton/spine_helper.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "puzzles/physics/common/physics_links.hpp"
#include "puzzles/physics/tools/item_use.hpp"

namespace lk {

LK_COMPONENT(MetalBar);
LK_COMPONENT(Pukotine_13_1);
LK_COMPONENT(SaksijaDrop);
LK_COMPONENT(LopaticaZemlja);
LK_COMPONENT(LedController);
LK_COMPONENT(LaptopError);
LK_COMPONENT(MisZvukHelper);

namespace {

// The tools' bar items are named like their items; the rooms' templates keep these names.
constexpr const char* kSpanner = "13.8.AB-kljuc";
constexpr const char* kCrowbar = "13.8.AB-pajser";
constexpr const char* kScissors = "14.2.AB-Makaze";
constexpr const char* kShovel = "14.2.AB-lopatica";
constexpr const char* kShovelOfSoil = "14.2.AB-lopatica-Zemlja";
constexpr const char* kSeeds = "14.2.AB-seme";
constexpr const char* kCan = "14.2-kantica-skrivena";
constexpr const char* kCd = "CD";

// Bar slots the tools stand in, by their rooms' templates.
constexpr int kSpannerSlot = 0;
constexpr int kCrowbarSlot = 2;
constexpr int kHammerSlot = 0;

// Hint steps of the tool rooms.
constexpr int kLeftBoltStep = 7;
constexpr int kRightBoltStep = 8;
constexpr int kUpperPlankStep = 4;
constexpr int kLowerPlankStep = 5;
constexpr int kWallStep = 3;

// Seconds.
constexpr float kBoltAnimation = 3.5F;
constexpr float kPlankAnimation = 5.5F;
constexpr float kReselectAfter = 0.02F;
constexpr float kBoltFadeAfter = 3.4F;
constexpr float kPlankFadeAfter = 5.5F;
constexpr float kPlankSoundAfter = 0.58F;
constexpr float kHitShowsAfter = 0.92F;
constexpr float kColliderBackAfter = 0.6F;
constexpr float kDigStartsAfter = 0.3F;
constexpr float kDigStopsAfter = 0.8F;
constexpr float kMeltFadeAfter = 1.5F;

constexpr int kBrokenWall = 3;     ///< The hit state in which the wall is broken.
constexpr int kCrackPictures = 3;  ///< Children of the cracks, one per hit state.
constexpr int kMeltingCall = 2;    ///< The call of `Melt` that melts.
constexpr std::size_t kFrozenChild = 2;
constexpr std::size_t kThawedChild = 3;
constexpr glm::vec3 kSmokeAbove{0.0F, 0.4F, 0.0F};

SoundsController* registry() { return SoundsController::soundsController.get().get(); }

/// An effect's registry entry, played or stopped on its own, outside the one-effect-at-a-time rule.
SoundClass* entryOf(SOUND_IDS id) {
    // Looked up anew for each call, so a missing controller costs the sound and nothing else.
    SoundsController* sounds = registry();
    return sounds != nullptr ? sounds->entryAt(static_cast<int>(id)) : nullptr;
}

void stepDone(int step) {
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->SetStepDone(step);
}

void hide(const Ref<Object>& object) {
    if (Object* o = object.get()) o->setActive(false);
}

void destroyObject(Ref<Object>& object) {
    if (Object* o = object.get()) Engine::current().destroy(o);
}

}  // namespace

// ---- MetalBar

void MetalBar::describe(Schema<MetalBar>& schema) {
    using Self = MetalBar;
    schema.field("co", &Self::co)
        .field("sh", &Self::sh)
        .field("pointerDrag", &Self::pointerDrag)
        .field("leftObj", &Self::leftObj)
        .field("rightObj", &Self::rightObj)
        .field("left", &Self::left)
        .field("right", &Self::right)
        .field("blockClick", &Self::blockClick);
    schema.operation("LeftClick", &Self::LeftClick)
        .operation("RightClick", &Self::RightClick)
        .operation("LeftDrag", &Self::LeftDrag)
        .operation("RightDrag", &Self::RightDrag)
        .operation("ClickUp", &Self::ClickUp)
        .operation("ClickDown", &Self::ClickDown)
        .operation("DragUp", &Self::DragUp)
        .operation("DragDown", &Self::DragDown)
        .operation("StopAnim", &Self::StopAnim)
        .operation("PlayUnscrewSound", &Self::PlayUnscrewSound)
        .operation("PlayPlankSound", &Self::PlayPlankSound)
        .operation("ReselectSpanner", &Self::ReselectSpanner)
        .operation("ReselectCrowbar", &Self::ReselectCrowbar);
}

// A tap can come with anything in hand, so the tap handlers test the tool. The drag handlers go
// straight to the work and rely on being bound to a release of the right tool.
void MetalBar::LeftClick() {
    if (item_use::holding(kSpanner)) bolt(true);
}
void MetalBar::RightClick() {
    if (item_use::holding(kSpanner)) bolt(false);
}
void MetalBar::LeftDrag() { bolt(true); }
void MetalBar::RightDrag() { bolt(false); }
void MetalBar::ClickUp() {
    if (item_use::holding(kCrowbar)) plank(true);
}
void MetalBar::ClickDown() {
    if (item_use::holding(kCrowbar)) plank(false);
}
void MetalBar::DragUp() { plank(true); }
void MetalBar::DragDown() { plank(false); }

// This is what clears `blockClick`, so the delayed call from `bolt` or `plank` must arrive before
// the other side can be worked. A time scale of 0 holds the skeleton in its last pose, from which
// the second clip goes on.
void MetalBar::StopAnim() {
    if (SpineHelper* helper = sh.get()) helper->SetTimeScale(0.0F);
    blockClick = false;
}

void MetalBar::PlayUnscrewSound() { physics_links::playSound(SOUND_IDS::ODSRAFLJIVANJE_SRAFOVA); }
void MetalBar::PlayPlankSound() { physics_links::playSound(SOUND_IDS::SKIDANJE_DASKE_PAJSEROM); }
void MetalBar::ReselectSpanner() { item_use::reselect(kSpannerSlot); }
void MetalBar::ReselectCrowbar() { item_use::reselect(kCrowbarSlot); }

// The time scale has to go back to 1 here: `StopAnim` left it at 0 after the first side, and the
// second clip would stand still.
void MetalBar::animate(const char* clip) {
    SpineHelper* helper = sh.get();
    if (helper == nullptr) return;
    helper->SetAnimationState(clip);
    helper->StartFromFrame(0.0F);
    helper->SetTimeScale(1.0F);
}

// Does one bolt, from taking the lock to the finish. The side's own flag is set first because
// `finishBolts` reads both, while the choice of clip looks at the other side's flag. Left and then
// right plays "animation", then "animation1.2", and the second call finds both flags set and ends
// the task.
void MetalBar::bolt(bool isLeft) {
    if (blockClick) return;
    blockClick = true;
    (isLeft ? left : right) = true;
    invoke("StopAnim", kBoltAnimation);
    stepDone(isLeft ? kLeftBoltStep : kRightBoltStep);
    hide(pointerDrag);
    destroyObject(isLeft ? leftObj : rightObj);
    // The second bolt has its own clip, which starts from the pose the first one left.
    if (isLeft)
        animate(right ? "animation2" : "animation");
    else
        animate(left ? "animation1.2" : "animation 1");
    finishBolts();
}

// Works like `bolt`, with `left` standing for the upper plank and `right` for the lower one. Lower
// and then upper plays "animation2", then "animation4". The lock lasts 5.5 s here, as the plank
// clips are given more time than the bolts' 3.5 s.
void MetalBar::plank(bool isUpper) {
    if (blockClick) return;
    (isUpper ? left : right) = true;
    blockClick = true;
    invoke("StopAnim", kPlankAnimation);
    stepDone(isUpper ? kUpperPlankStep : kLowerPlankStep);
    hide(pointerDrag);
    destroyObject(isUpper ? leftObj : rightObj);
    if (isUpper)
        animate(right ? "animation4" : "animation1");
    else
        animate(left ? "animation3" : "animation2");
    finishPlanks();
}

// Sounds the spanner at 0, 1 and 2 s, which spreads three turns over the 3.5 s of the clip.
void MetalBar::finishBolts() {
    PlayUnscrewSound();
    invoke("PlayUnscrewSound", 1.0F);
    invoke("PlayUnscrewSound", 2.0F);
    // With one bolt left, the spanner returns to the hand after 0.02 s. `reselect` leaves the hand
    // alone if the player has picked up something else by then.
    if (!(left && right)) {
        invoke("ReselectSpanner", kReselectAfter);
        return;
    }
    if (Counter* counter = co.get()) counter->IncriseCounter();
    // The fade waits 3.4 s, just short of the 3.5 s clip, so the last bolt is seen coming out
    // before the skeleton goes.
    if (SpineHelper* helper = sh.get()) helper->FadeOutDelay(kBoltFadeAfter);
    item_use::consume(kSpannerSlot);
    object().setActive(false);
}

// Plays a single sound, 0.58 s into the clip instead of at once. The call is queued ahead of the
// branch, so the first and the last plank both get it.
void MetalBar::finishPlanks() {
    invoke("PlayPlankSound", kPlankSoundAfter);
    if (!(left && right)) {
        invoke("ReselectCrowbar", kReselectAfter);
        return;
    }
    if (Counter* counter = co.get()) counter->IncriseCounter();
    if (SpineHelper* helper = sh.get()) helper->FadeOutDelay(kPlankFadeAfter);
    item_use::consume(kCrowbarSlot);
    // Comes last, once the counter, the fade and the bar have been dealt with, since it switches
    // off the object this task runs on.
    object().setActive(false);
}

// ---- Pukotine_13_1

void Pukotine_13_1::describe(Schema<Pukotine_13_1>& schema) {
    using Self = Pukotine_13_1;
    schema.field("udareno", &Self::udareno).field("pointer", &Self::pointer).field("ps", &Self::ps);
    schema.operation("Udari", &Self::Udari);
}

void Pukotine_13_1::Udari() { start(hit()); }

Routine Pukotine_13_1::hit() {
    if (auto* box = object().get<BoxCollider>()) box->setEnabled(false);
    // The state starts at 1, so the first blow makes it 2 and later shows child 1; the second
    // makes it 3, breaks the wall and shows child 2.
    udareno += 1;
    // Kept in a local so that the code after the waits goes by what this blow did, not by what the
    // state has become since.
    const bool broken = udareno >= kBrokenWall;
    // Tests for equality, so that a call after the wall is broken does not mark the step or use up
    // the slot's item again.
    if (udareno == kBrokenWall) {
        stepDone(kWallStep);
        hide(pointer);
        if (auto* box = object().get<BoxCollider>()) engine().destroy(box);
        item_use::consume(kHammerSlot);
        item_use::setHighlight(kHammerSlot, 255, 255, 255, 0);
    }
    co_await seconds(kReselectAfter);
    if (!broken) item_use::reselect(kHammerSlot);
    // The 0.02 s already waited is taken off, so the dust shows 0.92 s after the blow and not 0.94
    // s.
    co_await seconds(kHitShowsAfter - kReselectAfter);
    if (Object* dust = ps.get()) {
        if (auto* emitter = dust->get<ParticleEmitter>()) emitter->play();
    }
    physics_links::playSound(SOUND_IDS::CEKIC);
    // Exactly the picture of the current state stays on and the others go off. The child count
    // bounds the loop for objects with fewer than three pictures.
    for (int k = 0; k < kCrackPictures && static_cast<std::size_t>(k) < object().childCount(); ++k)
        object().child(static_cast<std::size_t>(k)).setActive(udareno == k + 1);
    co_await seconds(kColliderBackAfter);
    // Destroyed at the breaking hit, the collider is gone for good.
    auto* box = object().get<BoxCollider>();
    if (box != nullptr) box->setEnabled(true);
}

// ---- SaksijaDrop

void SaksijaDrop::describe(Schema<SaksijaDrop>& schema) {
    using Self = SaksijaDrop;
    schema.field("saksijaDrop", &Self::saksijaDrop)
        .field("objToRotate", &Self::objToRotate)
        .field("rotateRef", &Self::rotateRef)
        .field("onCut", &Self::onCut);
    schema.operation("ClickCut", &Self::ClickCut)
        .operation("Cut", &Self::Cut)
        .operation("PlaySound", &Self::PlaySound)
        .operation("SetRotation", &Self::SetRotation);
}

void SaksijaDrop::ClickCut() {
    if (item_use::holding(kScissors)) Cut();
}

// Can be called without a tap, so it does not look at the hand. Destroying the collider, not just
// disabling it, leaves nothing to tap for a second cut. `onCut` fires before the hand is emptied,
// so a listener run by it can still see the item.
void SaksijaDrop::Cut() {
    if (Animator* pot = saksijaDrop.get()) pot->play("Drop");
    if (auto* box = object().get<BoxCollider>()) engine().destroy(box);
    onCut.fire();
    item_use::drop();
}

void SaksijaDrop::PlaySound() { physics_links::playSound(SOUND_IDS::BOTTLE_BREAK); }

// Copies the rotation once; the target does not follow later turns of the reference. The cutting
// sound plays even if one of the two references is empty.
void SaksijaDrop::SetRotation() {
    physics_links::playSound(SOUND_IDS::WIRE_CUT);
    Object* target = objToRotate.get();
    const Object* reference = rotateRef.get();
    if (target != nullptr && reference != nullptr) target->transform().setRotation(reference->transform().rotation());
}

// ---- LopaticaZemlja

void LopaticaZemlja::describe(Schema<LopaticaZemlja>& schema) {
    using Self = LopaticaZemlja;
    schema.field("dirt", &Self::dirt).field("OnLopaticaClick", &Self::OnLopaticaClick);
    schema.operation("CheckIfLopatica", &Self::CheckIfLopatica)
        .operation("CheckIfLopaticaZemlja", &Self::CheckIfLopaticaZemlja)
        .operation("OnSemeClick", &Self::OnSemeClick)
        .operation("OnFlowerClick", &Self::OnFlowerClick)
        .operation("DisableDirt", &Self::DisableDirt)
        .operation("EnableDirt", &Self::EnableDirt)
        .operation("StartDigging", &Self::StartDigging)
        .operation("StopDigging", &Self::StopDigging);
}

// With the wrong item nothing fires and the hand is kept. With the right one the event comes
// before the drop, so its listeners can still find the item in hand. The result matters to
// `CheckIfLopatica`, which has a sound to time; the other callers ignore it.
bool LopaticaZemlja::use(const char* item) {
    if (!item_use::holding(item)) return false;
    OnLopaticaClick.fire();
    item_use::drop();
    return true;
}

void LopaticaZemlja::CheckIfLopatica() {
    if (!use(kShovel)) return;
    // Both delays count from the tap, so the digging sound runs from 0.3 s to 0.8 s, half a second
    // in all.
    invoke("StartDigging", kDigStartsAfter);
    invoke("StopDigging", kDigStopsAfter);
}
void LopaticaZemlja::CheckIfLopaticaZemlja() { use(kShovelOfSoil); }
void LopaticaZemlja::OnSemeClick() { use(kSeeds); }
void LopaticaZemlja::OnFlowerClick() { use(kCan); }

void LopaticaZemlja::DisableDirt() {
    if (Object* heap = dirt.get()) heap->setActive(false);
}
void LopaticaZemlja::EnableDirt() {
    if (Object* heap = dirt.get()) heap->setActive(true);
}

// Goes to the registry entry instead of `playSound`, so that `StopDigging` can stop the same entry
// by its id.
void LopaticaZemlja::StartDigging() {
    if (SoundClass* entry = entryOf(SOUND_IDS::SHOVEL_DIGGING)) entry->PlaySound();
}
void LopaticaZemlja::StopDigging() {
    if (SoundClass* entry = entryOf(SOUND_IDS::SHOVEL_DIGGING)) entry->StopSound();
}

// ---- LedController

void LedController::describe(Schema<LedController>& schema) {
    using Self = LedController;
    schema.field("toDestroy", &Self::toDestroy).field("burnSmoke", &Self::burnSmoke).field("counter", &Self::counter);
    schema.operation("Melt", &Self::Melt)
        .operation("SpawnBurnSmoke", &Self::SpawnBurnSmoke)
        .operation("KantinaBurnSmoke", &Self::KantinaBurnSmoke);
}

void LedController::Melt() {
    counter += 1;
    // The first call just counts, the second melts, and from the third on the test fails again, so
    // the fades are not started anew.
    if (counter != kMeltingCall) return;
    hide(toDestroy);
    // Checks the index before asking for the child, so an object with fewer than four children
    // skips the missing fades.
    auto fader = [this](std::size_t i) -> FadeInSpriteBetter* {
        return i < object().childCount() ? object().child(i).get<FadeInSpriteBetter>() : nullptr;
    };
    // Both fades wait the same 1.5 s, so the frozen picture gives way to the thawed one in a
    // single change.
    if (FadeInSpriteBetter* frozen = fader(kFrozenChild)) frozen->FadeOutDelay(kMeltFadeAfter);
    if (FadeInSpriteBetter* thawed = fader(kThawedChild)) thawed->FadeInDelay(kMeltFadeAfter);
}

// Takes the position at the moment of the call and passes the object's parent, not the object
// itself, to the copy. The quaternion is the identity, w first, so the puff is not turned. Without
// a template the burn sound still plays.
void LedController::SpawnBurnSmoke() {
    if (const Object* smoke = burnSmoke.get()) {
        const glm::vec3 at = object().transform().position() + kSmokeAbove;
        engine().instantiate(*smoke, at, glm::quat(1.0F, 0.0F, 0.0F, 0.0F), object().parent());
    }
    physics_links::playSound(SOUND_IDS::OPEKOTINA);
}

// Any item in hand counts here, not a particular one. If `destination` is empty the tap is
// swallowed: neither smoke nor sound follows.
void LedController::KantinaBurnSmoke(Ref<AssetBarClickDestination> destination) {
    if (item_use::held() != nullptr) {
        if (AssetBarClickDestination* target = destination.get()) target->Click();
        return;
    }
    SpawnBurnSmoke();
}

// ---- LaptopError

void LaptopError::describe(Schema<LaptopError>& schema) { schema.operation("LaptopClick", &LaptopError::LaptopClick); }

// The CD is handed on to the click destination on the same object. If that component is missing,
// the tap with the CD stays silent, because the error sound is for other items and an empty hand.
void LaptopError::LaptopClick() {
    if (item_use::holding(kCd)) {
        if (auto* destination = object().get<AssetBarClickDestination>()) destination->Click();
        return;
    }
    physics_links::playSound(SOUND_IDS::ERROR);
}

// ---- MisZvukHelper

void MisZvukHelper::describe(Schema<MisZvukHelper>& schema) {
    schema.operation("CheckIfSelected", &MisZvukHelper::CheckIfSelected);
}

// Follows the hand by polling it, so the collider's state is rewritten each frame and a change
// made to it elsewhere lasts until the next one.
void MisZvukHelper::everyFrame() {
    if (auto* box = object().get<BoxCollider>()) box->setEnabled(item_use::held() == nullptr);
}

// Does not test the hand itself; the collider that `everyFrame` switches does that for taps.
void MisZvukHelper::CheckIfSelected() {
    if (physics_links::entrySounding(static_cast<int>(SOUND_IDS::RAT_SQUEAK))) return;
    physics_links::playSound(SOUND_IDS::RAT_SQUEAK);
}

}  // namespace lk
