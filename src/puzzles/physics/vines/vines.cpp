/*
 * Plays the vine puzzle from a can's use to the flower that ends it. A drag or a tap arrives in
 * useCan, which asks the vine rules for an answer and, if the can is accepted, starts the plant's
 * change, the delayed check and the can's return to the hand as separate timed steps. The plant's
 * routine updates vineCount and goodPlace, and the check reads goodPlace, so the delays must keep
 * that order. The plants' colliders act as the lock between uses: the routine turns them off for
 * its run and on at its end, until solving destroys them.
 */
#include "puzzles/physics/vines/vines.hpp"

#include <string_view>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particles.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "puzzles/physics/common/physics_links.hpp"
#include "puzzles/physics/vines/vine_rules.hpp"

namespace lk {

LK_COMPONENT(VineGenerator);
LK_COMPONENT(VineCounter);
LK_COMPONENT(WateringCanParticle);

namespace {

// The cans' bar items, by the names the garden's template gives them.
constexpr std::string_view kGrowCan = "14.AB-kanticaUp";
constexpr std::string_view kShrinkCan = "14.AB-kanticaDown";

// Seconds.
constexpr float kChangeAfter = 1.0F;  ///< From a use to the vine's change.
// The change must have set goodPlace by then. Growing by two does so at 1 + 0.23 + 0.25 + 0.23 =
// 1.71 s after the use, shrinking at 1 + 0.35 = 1.35 s; waits stretched past 2 s would make the
// check read the old state.
constexpr float kCheckAfter = 2.0F;   ///< From a use to the result check.
constexpr float kReselectAfter = 0.04F;
constexpr float kFullWait = 1.25F;     ///< A vine already at the top.
constexpr float kLeavesAfter = 0.23F;  ///< From a segment's stem to its leaves.
constexpr float kSecondSegmentAfter = 0.25F;
constexpr float kLastSegmentRest = 1.0F;  ///< After the growth from 5 to 6.
// The rests keep a plant's routine running beyond the check, which switches the plants' colliders
// off. Growth by two ends at 2.46 s, growth from 5 at 2.23 s and shrinking at 2.65 s; ending
// before 2 s would leave the colliders off after a failed check.
constexpr float kGrownRest = 0.75F;
constexpr float kStemAfterLeaves = 0.35F;  ///< A shrinking segment loses its leaves first.
constexpr float kShrunkRest = 1.3F;
constexpr float kSwitchAfter = 0.02F;
constexpr float kClearAfter = 0.04F;
constexpr float kFlowerAfter = 1.3F;
constexpr float kCloseAfter = 1.0F;
constexpr float kPourSoundAfter = 0.2F;
constexpr float kPourCutAfter = 1.25F;

constexpr float kHighlightAlpha = 0.6F;  ///< Of the item in hand's highlight after a use.

// Plan steps and hints of the vine room.
constexpr int kPaperStep = 7;
constexpr int kFlowerStep = 8;
constexpr int kFirstPlantHint = 2;
constexpr int kSecondPlantHint = 3;

constexpr std::size_t kStem = 0;
constexpr std::size_t kLeaves = 1;
constexpr std::size_t kSecondStem = 2;
constexpr std::size_t kEffects = 0;  ///< The pouring can's child that holds its effects.
constexpr std::size_t kGrowEffect = 1;
constexpr std::size_t kShrinkEffect = 2;

// May be null. The helpers below then report that no hint plays and skip the marking, so the
// puzzle also runs without a plan.
HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }
bool hintPlays() {
    const HintWithAssets* p = plan();
    return p != nullptr && p->playHint;
}
void markDone(int step) {
    if (HintWithAssets* p = plan()) p->SetStepDone(step);
}
void markNotDone(int step) {
    if (HintWithAssets* p = plan()) p->SetStepNotDone(step);
}

void playState(Object* object, std::string_view state) {
    if (object == nullptr) return;
    if (auto* animator = object->get<Animator>()) animator->play(state);
}

void setCollider(const Ref<Collider>& collider, bool on) {
    if (Collider* c = collider.get()) c->setEnabled(on);
}

void setActive(const Ref<Object>& object, bool active) {
    if (Object* o = object.get()) o->setActive(active);
}

/// The bar item's highlight image, when it has one.
Image* highlightOf(Object* barItem) {
    // A missing item, component or highlight each ends in null, so callers need to test only the
    // image.
    auto* item = barItem != nullptr ? barItem->get<AssetBarItem>() : nullptr;
    Object* highlight = item != nullptr ? item->backgroundColor.get() : nullptr;
    return highlight != nullptr ? highlight->get<Image>() : nullptr;
}

void putBack(Object* barItem) {
    if (barItem == nullptr) return;
    if (auto* item = barItem->get<AssetBarItem>()) item->Deactivate();
}

/// The name of the room's open close-up, and whether one is open.
bool openCloseUp(const BackgroundController* bc, std::string_view& name) {
    // When nothing is open, `name` keeps its old value. It is a view, so callers read it at once
    // and don't hold it across a wait.
    const Object* opened = bc != nullptr ? bc->opened.get() : nullptr;
    if (opened == nullptr) return false;
    name = opened->name();
    return true;
}

}  // namespace

// ---- VineGenerator

void VineGenerator::describe(Schema<VineGenerator>& schema) {
    using Self = VineGenerator;
    schema.field("background", &Self::background)
        .field("wateringCanPos", &Self::wateringCanPos)
        .field("rightPlace", &Self::rightPlace)
        .field("vines", &Self::vines)
        .field("vineCount", &Self::vineCount)
        .field("goodPlace", &Self::goodPlace)
        .field("finalFlower", &Self::finalFlower)
        .field("step", &Self::step)
        .field("dragPointer", &Self::dragPointer)
        .field("once", &Self::once);
    schema.operation("AddVines", &Self::AddVines)
        .operation("RemoveVine", &Self::RemoveVine)
        .operation("TurnOffColliders", &Self::TurnOffColliders)
        .operation("TurnOnColliders", &Self::TurnOnColliders)
        .operation("TurnOffCollidersHint", &Self::TurnOffCollidersHint)
        .operation("CheckStepDone", &Self::CheckStepDone)
        .operation("CheckStepDonOnce", &Self::CheckStepDonOnce);
}

VineCounter* VineGenerator::counter() const { return object().getInParent<VineCounter>(); }

void VineGenerator::switchColliders(bool on) {
    // Inside a puzzle this locks every plant, not just the changing one; a plant with no
    // VineCounter above it switches only its own box. The background is the one linked on this
    // plant.
    if (const VineCounter* puzzle = counter()) {
        puzzle->plantColliders(on);
    } else if (auto* box = object().get<BoxCollider>()) {
        box->setEnabled(on);
    }
    setCollider(background, on);
}

void VineGenerator::TurnOffColliders() { switchColliders(false); }
void VineGenerator::TurnOnColliders() { switchColliders(true); }

void VineGenerator::TurnOffCollidersHint() {
    std::string_view name;
    const VineCounter* puzzle = counter();
    // The close-up is looked up when the call comes, not after the wait; one that opens during the
    // 0.02 s does not stop the switch-off.
    if (openCloseUp(puzzle != nullptr ? puzzle->bc.get() : nullptr, name)) return;
    start(turnOffCollidersHint());
}

Routine VineGenerator::turnOffCollidersHint() {
    co_await seconds(kSwitchAfter);
    if (const VineCounter* puzzle = counter()) puzzle->plantColliders(false);
}

void VineGenerator::AddVines(float delay) { start(addVines(delay)); }
void VineGenerator::RemoveVine(float delay) { start(removeVine(delay)); }

// Ends only when the leaves have started, 0.23 s after the stem, so a caller awaiting it can time
// the next segment from there. A missing segment returns without any wait.
Routine VineGenerator::growSegment(int index) {
    Object* segment = vines.at(static_cast<std::size_t>(index)).get();
    if (segment == nullptr) co_return;
    segment->setActive(true);
    // Leaves still active from an earlier growth would otherwise show beside a stem that is only
    // starting.
    segment->child(kLeaves).setActive(false);
    playState(&segment->child(kStem), "Grow");
    if (segment->childCount() > 2) playState(&segment->child(kSecondStem), "Grow");
    co_await seconds(kLeavesAfter);
    segment->child(kLeaves).setActive(true);
    playState(&segment->child(kLeaves), "Grow");
}

Routine VineGenerator::addVines(float delay) {
    switchColliders(false);
    // The pointer goes only if the vine will really change; at six segments it stays.
    if (vineCount < vines::kMaxSegments) setActive(dragPointer, false);
    co_await seconds(delay);
    // Reached when AddVines is called directly, since useCan ignores the grow can at six. With a
    // delay of 1 s the plants stay locked for 2.25 s and nothing else happens.
    if (vineCount >= vines::kMaxSegments) {
        co_await seconds(kFullWait);
        switchColliders(true);
        co_return;
    }
    // Kept apart because vineCount is raised between the two segments. From 3, the entries 3 and 4
    // grow and the count becomes 5; from 5, only entry 5 grows. `vines` therefore needs six
    // entries to reach the top, as at() throws beyond its end.
    const int first = vineCount;
    co_await growSegment(first);
    if (first == vines::kMaxSegments - 1) {
        vineCount = vines::grownCount(first);
        goodPlace = vineCount == rightPlace;
        co_await seconds(kLastSegmentRest);
    } else {
        vineCount = vines::grownCount(first);
        co_await seconds(kSecondSegmentAfter);
        co_await growSegment(first + 1);
        goodPlace = vineCount == rightPlace;
        co_await seconds(kGrownRest);
    }
    switchColliders(true);
    if (hintPlays()) CheckStepDone();
}

Routine VineGenerator::removeVine(float delay) {
    // An empty vine returns before the colliders are touched, so there is nothing to switch back
    // on.
    if (vineCount <= 0) co_return;
    switchColliders(false);
    setActive(dragPointer, false);
    co_await seconds(delay);
    if (vineCount > 0) {
        // The top segment sits at vineCount - 1: at 3 it is entry 2, and the count drops to 2. A
        // null entry plays nothing but is still counted off. The object stays active here, and
        // growSegment resets it when the vine grows again.
        Object* segment = vines.at(static_cast<std::size_t>(vineCount - 1)).get();
        if (segment != nullptr) playState(&segment->child(kLeaves), "Remove");
        co_await seconds(kStemAfterLeaves);
        if (segment != nullptr) {
            playState(&segment->child(kStem), "Remove");
            if (segment->childCount() > 2) playState(&segment->child(kSecondStem), "Remove");
        }
        vineCount = vines::shrunkCount(vineCount);
        goodPlace = vineCount == rightPlace;
    }
    co_await seconds(kShrunkRest);
    switchColliders(true);
    // During a hint the two plan steps follow each change, also when it undoes one of them.
    // Outside a hint they are left as they are.
    if (hintPlays()) CheckStepDone();
}

void VineGenerator::markSteps(bool onlyOnce) {
    if (onlyOnce) {
        // The latch holds back only the one-time report; CheckStepDone neither reads nor sets it
        // and may run as often as needed.
        if (once) return;
        once = true;
    }
    if (HintWithAssets* p = plan(); p != nullptr && !onlyOnce) p->delay = 0.0F;
    // With target 3, a count of 5 has growing done and shrinking open, a count of 1 the reverse,
    // and a count of 3 both done. At least one of the two is always done.
    const vines::VineSteps steps = vines::vineSteps(vineCount, rightPlace);
    // The step that is to be shown again goes back first, so the plan moves to it rather than past it.
    if (!steps.growDone) markNotDone(step);
    if (!steps.shrinkDone) markNotDone(step + 1);
    if (steps.growDone) markDone(step);
    if (steps.shrinkDone) markDone(step + 1);
}

void VineGenerator::CheckStepDone() { markSteps(false); }
void VineGenerator::CheckStepDonOnce() { markSteps(true); }

// ---- VineCounter

void VineCounter::describe(Schema<VineCounter>& schema) {
    using Self = VineCounter;
    schema.field("can1", &Self::can1)
        .field("can2", &Self::can2)
        .field("wateringCan", &Self::wateringCan)
        .field("papir", &Self::papir)
        .field("background", &Self::background)
        .field("vineObjs", &Self::vineObjs)
        .field("bc", &Self::bc)
        .field("selected", &Self::selected)
        .field("grow", &Self::grow)
        .field("remove", &Self::remove)
        .field("on", &Self::on)
        .field("asset1", &Self::asset1)
        .field("asset2", &Self::asset2);
    schema.operation("Grow", &Self::Grow)
        .operation("Remove", &Self::Remove)
        .operation("ClickOnPlant", &Self::ClickOnPlant)
        .operation("SetGrowBool", &Self::SetGrowBool)
        .operation("SetRemoveBool", &Self::SetRemoveBool)
        .operation("CheckVinesResult", &Self::CheckVinesResult)
        .operation("CheckVinesResultDelay", &Self::CheckVinesResultDelay)
        .operation("SetVineStepsDone", &Self::SetVineStepsDone)
        .operation("TurnOnColldiers", &Self::TurnOnColldiers)
        .operation("TurnOffColliders", &Self::TurnOffColliders)
        .operation("ZoomPlantsTurnOnColliders", &Self::ZoomPlantsTurnOnColliders)
        .operation("TurnOffCollidersHint", &Self::TurnOffCollidersHint)
        .operation("TurnOffCollidersHintDelay", &Self::TurnOffCollidersHintDelay)
        .operation("TurnOffCollidersHintDelayNew", &Self::TurnOffCollidersHintDelayNew)
        .operation("DeleteAllColliders", &Self::DeleteAllColliders)
        .operation("SetKeyLastSibling", &Self::SetKeyLastSibling)
        .operation("GrowFlowerWithKey", &Self::GrowFlowerWithKey);
}

void VineCounter::Grow(Ref<OnTriggerEnterEvent> relay) {
    OnTriggerEnterEvent* r = relay.get();
    if (r == nullptr) return;
    Object* plant = r->otherObj.get();
    useCan(plant != nullptr ? plant->get<VineGenerator>() : nullptr, true);
    // Cleared so that a later call with the same relay does nothing until the relay has been given
    // a plant again.
    r->otherObj = nullptr;
}

void VineCounter::Remove(Ref<OnTriggerEnterEvent> relay) {
    OnTriggerEnterEvent* r = relay.get();
    if (r == nullptr) return;
    Object* plant = r->otherObj.get();
    useCan(plant != nullptr ? plant->get<VineGenerator>() : nullptr, false);
    r->otherObj = nullptr;
}

void VineCounter::ClickOnPlant(Ref<VineGenerator> plant) {
    const Object* held = AssetBar::selected.get().get();
    if (held == nullptr) return;
    // A tap doesn't say which can is meant, so the held item's name decides; other items do
    // nothing. The two relay entries fix the can by which of them is called.
    if (held->name() == kGrowCan) {
        useCan(plant.get(), true);
    } else if (held->name() == kShrinkCan) {
        useCan(plant.get(), false);
    }
}

void VineCounter::useCan(VineGenerator* plant, bool growCan) {
    if (plant == nullptr) return;
    std::string_view openedName;
    const bool anyOpen = openCloseUp(bc.get(), openedName);
    // Each can is judged by its own switch and by the count before this use, as the change itself
    // comes a second later.
    switch (vines::answerToCan(growCan, growCan ? grow : remove, plant->vineCount, plant->rightPlace, hintPlays(),
                               anyOpen, openedName)) {
        case vines::CanAnswer::Ignore:
            return;
        case vines::CanAnswer::Error:
            physics_links::playSound(SOUND_IDS::ERROR);
            return;
        case vines::CanAnswer::Drop:
            if (selected.get() != nullptr) {
                if (Image* image = highlightOf(AssetBar::selected.get().get())) image->color.a = 0.0F;
            }
            // Both references go, so a reselectAfter still waiting from an earlier use finds
            // nothing to take back in hand.
            AssetBar::selected = nullptr;
            selected = nullptr;
            return;
        case vines::CanAnswer::Accept:
            break;
    }
    backgroundCollider(false);
    // Remembered before any wait, because reselectAfter and the ending work from this reference
    // rather than from what the bar holds by then.
    selected = AssetBar::selected.get();
    if (growCan) {
        plant->AddVines(kChangeAfter);
    } else {
        plant->RemoveVine(kChangeAfter);
    }
    CheckVinesResult(kCheckAfter);
    start(reselectAfter());
    Object* can = wateringCan.get();
    // The pouring can is only a picture: the change, the check and the reselection are already
    // under way, so a scene without it still plays correctly.
    if (can == nullptr) return;
    if (const Object* place = plant->wateringCanPos.get()) can->transform().setPosition(place->transform().position());
    if (can->childCount() > kEffects) {
        Object& effects = can->child(kEffects);
        // More than two children means that indices 1 and 2 both exist. Setting both every time
        // leaves exactly one effect active, whichever can was used before.
        if (effects.childCount() > kShrinkEffect) {
            effects.child(kGrowEffect).setActive(growCan);
            effects.child(kShrinkEffect).setActive(!growCan);
        }
    }
    can->setActive(true);
    playState(can, "Kantica");
}

Routine VineCounter::reselectAfter() {
    co_await seconds(kReselectAfter);
    Object* item = selected.get();
    if (item == nullptr) co_return;
    // Overrides whatever the bar has in hand 0.04 s after the use, so the player can go on using
    // the same can. Of the highlight only the alpha changes, to 0.6; its colour is kept.
    AssetBar::selected = selected;
    if (Image* image = highlightOf(item)) {
        on = image->color;
        on.a = kHighlightAlpha;
        image->color = on;
    }
}

void VineCounter::CheckVinesResult(float delay) {
    // Called by its registered name, so this string must match the one given to schema.operation.
    invoke("CheckVinesResultDelay", delay);
    // This counts the state before the current change. One plant off target means that this use
    // may solve the puzzle, so the hint button is locked until the check, which unlocks it on both
    // of its paths.
    int offTarget = 0;
    for (const Ref<VineGenerator>& plant : vineObjs) {
        if (const VineGenerator* p = plant.get(); p != nullptr && !p->goodPlace) ++offTarget;
    }
    if (offTarget == 1) {
        if (HintWithAssets* p = plan()) p->SetHintBtnInteractive(false);
    }
}

void VineCounter::CheckVinesResultDelay() {
    plantColliders(false);
    // Null entries are skipped and so count as on target; an empty list would pass as solved.
    bool allOnTarget = true;
    for (const Ref<VineGenerator>& plant : vineObjs) {
        if (const VineGenerator* p = plant.get(); p != nullptr && !p->goodPlace) allOnTarget = false;
    }
    HintWithAssets* hints = plan();
    if (!allOnTarget) {
        if (hints != nullptr) hints->SetHintBtnInteractive(true);
        return;
    }
    // From here answerToCan refuses both cans, the grow can silently and the shrink can with the
    // error sound.
    grow = false;
    remove = false;
    if (hints != nullptr) {
        hints->SetStepsDone(kFirstPlantHint);
        hints->SetStepsDone(kSecondPlantHint);
    }
    setActive(can1, false);
    setActive(can2, false);
    if (Collider* note = papir.get()) engine().destroy(note);
    DeleteAllColliders();
    setActive(asset1, false);
    if (Object* key = asset2.get()) {
        key->setActive(true);
        // Index 0 makes the key the first of its siblings.
        key->setSiblingIndex(0);
    }
    // The player may have put the can away while the check waited: whichever item is gone is skipped, so that the
    // ending still runs.
    putBack(AssetBar::selected.get().get());
    putBack(selected.get());
    // Runs on by itself, so the hint button is freed right away and not when the flower has grown.
    start(GrowFlowerWithKey());
    if (hints != nullptr) hints->SetHintBtnInteractive(true);
}

// Counted from the check, the references are cleared at 0.04 s, the flower and the sound come at
// 1.34 s and the close-up closes at 2.34 s, which is about 4.34 s after the last use.
Routine VineCounter::GrowFlowerWithKey() {
    if (auto* box = object().get<BoxCollider>()) engine().destroy(box);
    co_await seconds(kClearAfter);
    // Cleared only now because the check has just put back the items that these two name.
    selected = nullptr;
    AssetBar::selected = nullptr;
    co_await seconds(kFlowerAfter);
    // A missing plant or flower skips just the animation; the sound, the closing and the plan step
    // still follow.
    if (!vineObjs.empty()) {
        if (const VineGenerator* first = vineObjs.front().get()) {
            if (Object* flower = first->finalFlower.get()) {
                flower->setActive(true);
                playState(flower, "Grow");
            }
        }
    }
    physics_links::playSound(SOUND_IDS::ACHIEVEMENT);
    co_await seconds(kCloseAfter);
    if (BackgroundController* room = bc.get()) room->CloseOpenedMiniGame();
    markDone(kFlowerStep);
}

void VineCounter::SetVineStepsDone() {
    if (Collider* note = papir.get()) engine().destroy(note);
    for (const Ref<VineGenerator>& plant : vineObjs) {
        // Each plant reports only on its first call, so calling this again just marks the paper
        // step once more.
        if (VineGenerator* p = plant.get()) p->CheckStepDonOnce();
    }
    markDone(kPaperStep);
}

void VineCounter::plantColliders(bool on) const {
    for (const Ref<VineGenerator>& plant : vineObjs) {
        const VineGenerator* p = plant.get();
        // Plants without a box are passed over too, which lets this run after DeleteAllColliders
        // has destroyed the boxes.
        if (p == nullptr) continue;
        if (auto* box = p->object().get<BoxCollider>()) box->setEnabled(on);
    }
}

void VineCounter::backgroundCollider(bool on) const { setCollider(background, on); }

void VineCounter::TurnOnColldiers() {
    plantColliders(true);
    backgroundCollider(true);
}

void VineCounter::TurnOffColliders(bool b) {
    plantColliders(false);
    backgroundCollider(b);
}

void VineCounter::ZoomPlantsTurnOnColliders(float delay) {
    // During a hint the colliders are left as they stand, but the switch-on after the delay comes
    // either way.
    if (!hintPlays()) TurnOffColliders(false);
    start(turnOnAfter(delay));
}

Routine VineCounter::turnOnAfter(float delay) {
    co_await seconds(delay);
    TurnOnColldiers();
}

void VineCounter::TurnOffCollidersHint() { plantColliders(false); }
void VineCounter::TurnOffCollidersHintDelay() { start(hintCollidersOffAfter()); }
void VineCounter::TurnOffCollidersHintDelayNew() { start(collidersOffAfter()); }

Routine VineCounter::hintCollidersOffAfter() {
    co_await seconds(kSwitchAfter);
    std::string_view name;
    // Everything is looked up after the wait, so a hint or close-up that has ended by then changes
    // nothing. The plants' own close-up carries "Clone" in its name and keeps its colliders; with
    // no close-up open nothing is switched either.
    if (hintPlays() && openCloseUp(bc.get(), name) && name.find("Clone") == std::string_view::npos)
        plantColliders(false);
}

Routine VineCounter::collidersOffAfter() {
    co_await seconds(kSwitchAfter);
    plantColliders(false);
}

void VineCounter::DeleteAllColliders() {
    // Destroyed and not just disabled: the last plant's routine outlives the check and ends by
    // switching the plants' colliders on, which would make them tappable again during the ending.
    for (const Ref<VineGenerator>& plant : vineObjs) {
        const VineGenerator* p = plant.get();
        if (p == nullptr) continue;
        if (auto* taps = p->object().get<ObjectClickEvents>()) engine().destroy(taps);
        if (auto* box = p->object().get<BoxCollider>()) engine().destroy(box);
    }
    backgroundCollider(false);
}

void VineCounter::SetKeyLastSibling() { start(keyToFirstAfter()); }

Routine VineCounter::keyToFirstAfter() {
    co_await seconds(kSwitchAfter);
    // The key goes to the first place among its siblings, the same place the solved check gives
    // it.
    if (Object* key = asset2.get()) key->setSiblingIndex(0);
}

// ---- WateringCanParticle

void WateringCanParticle::describe(Schema<WateringCanParticle>& schema) {
    using Self = WateringCanParticle;
    schema.field("ps", &Self::ps)
        .field("loop", &Self::loop)
        .field("stopEarly", &Self::stopEarly)
        .field("playSemeSound", &Self::playSemeSound);
    schema.operation("PlayParticle", &Self::PlayParticle)
        .operation("StopParticle", &Self::StopParticle)
        .operation("Hide", &Self::Hide);
}

void WateringCanParticle::PlayParticle() {
    if (ParticleEmitter* emitter = ps.get()) emitter->play();
    // Seeds sound at once and return here, so neither the 0.2 s delay nor `stopEarly` applies to
    // them. Stopping the sound first makes a repeated pour start it afresh.
    if (playSemeSound) {
        physics_links::stopSound(SOUND_IDS::BROOMING);
        physics_links::playSound(SOUND_IDS::BROOMING);
        return;
    }
    start(pour());
}

Routine WateringCanParticle::pour() {
    co_await seconds(kPourSoundAfter);
    physics_links::stopSound(SOUND_IDS::ZALIVANJE);
    physics_links::playSound(SOUND_IDS::ZALIVANJE);
    // Without `stopEarly` the sound runs to its own end; with it the cut comes 0.2 + 1.25 = 1.45 s
    // after the effect started.
    if (!stopEarly) co_return;
    co_await seconds(kPourCutAfter);
    physics_links::stopSound(SOUND_IDS::ZALIVANJE);
}

void WateringCanParticle::StopParticle() {
    ParticleEmitter* emitter = ps.get();
    if (emitter == nullptr) return;
    emitter->stop();
    // This hides the emitter's object, whereas Hide turns off the object that carries this
    // component. The sound is not touched here.
    if (!loop) emitter->object().setActive(false);
}

void WateringCanParticle::Hide() { object().setActive(false); }

}  // namespace lk
