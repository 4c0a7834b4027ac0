/*
 * Tracks what a draggable chemistry beaker holds and, after an accepted ingredient, rebuilds the
 * formula bubble, updates the hint steps and tests for the win. An accepted addition ends in
 * CheckText; a refused one usually empties the beaker through spill. The acid takes one use each
 * of water, coal and oxygen, in any order. Dragging runs beside this: Press has to come before
 * Drag, which measures from the points that Press stores, and Release puts the beaker back.
 */
#include "puzzles/colour/beaker/beaker.hpp"

#include <algorithm>
#include <array>

#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/faders/faders.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk {

LK_COMPONENT(KiselinaMix);

namespace beaker {

namespace {

std::string counted(const char* element, int count) {
    // Zero gives an empty string and one gives the bare symbol, so the pieces join directly:
    // water, coal 1 and oxygen 3 become "H2" + "C" + "O3".
    if (count <= 0) return {};
    if (count == 1) return element;
    return element + std::to_string(count);
}

}  // namespace

std::string formulaOf(const Contents& c) {
    return counted("Co", c.cobalt) + (c.water ? "H2" : "") + counted("C", c.coal) + counted("O", c.oxygen);
}

}  // namespace beaker

namespace {

// The beaker's children.
constexpr std::size_t kAcid = 0;
// Children are fetched by position, so reordering them on the object means changing these numbers
// too.
constexpr std::size_t kWaterLayer = 1;
constexpr std::size_t kBubble = 2;
constexpr std::size_t kCoalLayer = 3;
constexpr std::size_t kOxygenLayer = 4;
constexpr std::size_t kSpill = 5;
constexpr std::size_t kCobaltLayer = 6;

// The plan's steps.
constexpr int kUsableStep = 6;
// Steps 7 to 9 mark an ingredient as present in the right amount, while step 6 stays done as long
// as the contents can still become the acid. Emptying the beaker sets 6 and takes back the other
// three.
constexpr int kWaterStep = 7;
constexpr int kOxygenStep = 8;
constexpr int kCoalStep = 9;
constexpr int kSolvedStep = 2;

constexpr float kQuickWin = 0.7F;  ///< Seconds to the success sound after water or carbon.
constexpr float kGasWin = 2.0F;    ///< After oxygen, whose gas takes longer.
constexpr int kOxygenPerUse = 2;
// Water brings one oxygen of its own, so a single use of oxygen beside it gives 1 + 2 = 3, the
// amount the acid needs.
constexpr int kWaterOxygen = 1;
constexpr std::array<int, 4> kIngredientSlots{0, 1, 2, 3};
constexpr int kAfterSolveListener = 1;

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }
bool hintPlays() {
    // Without a plan, hints count as not playing.
    const HintWithAssets* p = plan();
    return p != nullptr && p->playHint;
}

}  // namespace

void KiselinaMix::describe(Schema<KiselinaMix>& schema) {
    using Self = KiselinaMix;
    schema.field("water", &Self::water)
        .field("coal", &Self::coal)
        .field("oxygen", &Self::oxygen)
        .field("cobaltAdded", &Self::cobaltAdded)
        .field("finalText", &Self::finalText)
        .field("startPos", &Self::startPos)
        .field("oldPosition", &Self::oldPosition)
        .field("pressedPos", &Self::pressedPos)
        .field("canDrag", &Self::canDrag)
        .field("range", &Self::range)
        .field("delayAfterKiselina", &Self::delayAfterKiselina)
        .field("pointer", &Self::pointer)
        .field("cobalt", &Self::cobalt)
        .field("otpadSmoke", &Self::otpadSmoke)
        .field("tempShadow", &Self::tempShadow);
    // CheckFinish schedules DelayAchievement by this same string, so the two have to change
    // together.
    schema.operation("Press", &Self::Press)
        .operation("Drag", &Self::Drag)
        .operation("Release", &Self::Release)
        .operation("AddWater", &Self::AddWater)
        .operation("AddCoal", &Self::AddCoal)
        .operation("AddOxygen", &Self::AddOxygen)
        .operation("AddCobalt", &Self::AddCobalt)
        .operation("ResetOtpad", &Self::ResetOtpad)
        .operation("ClearKobalt", &Self::ClearKobalt)
        .operation("CheckSenka", &Self::CheckSenka)
        .operation("DelayAchievement", &Self::DelayAchievement);
}

void KiselinaMix::whenStarted() {
    // Does nothing unless the fields already hold something, since Reset returns early on an empty
    // beaker. Step 6 is therefore set explicitly below.
    Reset(false);
    startPos = transform().position();
    setStep(kUsableStep, true);
    delayAfterKiselina = kQuickWin;
}

// ---- dragging

void KiselinaMix::Press() {
    // When the pointer gives no point, the beaker's own position stands in, so Drag still has a
    // start to measure from.
    oldPosition = kit::pointerPoint(object()).value_or(transform().position());
    const glm::vec2 screen = engine().input().pointerPosition();
    pressedPos = glm::vec3(screen, 0.0F);
    // With an item in hand the press may be meant as an addition, so dragging waits until Drag
    // sees enough movement.
    if (AssetBar::selected.get().get() == nullptr) {
        kit::playSound(SOUND_IDS::PICKUP_H20_BOTTLE);
        canDrag = true;
    } else {
        canDrag = false;
    }
}

void KiselinaMix::Drag() {
    const auto point = kit::pointerPoint(object());
    if (!point) return;
    if (canDrag) {
        glm::vec3 at = transform().position();
        // Moves by the difference since the last step, which keeps the grabbed spot under the
        // finger; z is left alone.
        at.x += point->x - oldPosition.x;
        at.y += point->y - oldPosition.y;
        transform().setPosition(at);
        oldPosition = *point;
        return;
    }
    const glm::vec2 screen = engine().input().pointerPosition();
    // Either axis is enough: with a range of 50, a move of 60 pixels across and 0 up starts the
    // drag.
    if (std::abs(screen.x - pressedPos.x) <= range && std::abs(screen.y - pressedPos.y) <= range) return;
    // oldPosition still holds the press point here, so the next drag step makes up the whole
    // distance moved so far.
    canDrag = true;
    putItemDown();
    if (Object* shadow = tempShadow.get()) shadow->setActive(false);
}

// canDrag is left as it is, because the next Press decides it afresh.
void KiselinaMix::Release() { transform().setPosition(startPos); }

void KiselinaMix::CheckSenka(Ref<Object> obj) {
    // Kept even when the shadow stays visible, so that Drag can hide it once the held item is put
    // down.
    tempShadow = obj;
    if (AssetBar::selected.get().get() == nullptr && obj) obj->setActive(false);
}

void KiselinaMix::putItemDown() const {
    if (Object* held = AssetBar::selected.get().get()) {
        // The item's slot needs a second child before child(1) can be fetched; its image is made
        // transparent rather than switched off.
        if (Object* slot = held->parent(); slot != nullptr && slot->childCount() > 1) {
            if (auto* image = slot->child(1).get<Image>()) image->color.a = 0.0F;
        }
    }
    AssetBar::selected = nullptr;
}

// ---- the additions

void KiselinaMix::AddWater() {
    if (cobaltAdded > 0) {
        spill();
        return;
    }
    // A second water changes nothing in the beaker and only takes the item out of the hand.
    if (water) {
        putItemDown();
        return;
    }
    showLayer(kWaterLayer, true);
    water = true;
    kit::playSound(SOUND_IDS::LIQUIDS);
    // The cap matters when oxygen is already 5: water then adds no atom.
    oxygen = std::min(oxygen + kWaterOxygen, beaker::kMostAtoms);
    delayAfterKiselina = kQuickWin;
    CheckText();
}

void KiselinaMix::AddCoal() {
    if (cobaltAdded > 0) {
        spill();
        return;
    }
    // The sixth coal spills everything, so coal itself never counts past 5 here.
    if (coal >= beaker::kMostAtoms) {
        putItemDown();
        spill();
        return;
    }
    if (coal == 0) showLayer(kCoalLayer, true);
    kit::playSound(SOUND_IDS::SIPANJE_C_I_CO);
    delayAfterKiselina = kQuickWin;
    ++coal;
    CheckText();
}

void KiselinaMix::AddOxygen() {
    if (cobaltAdded > 0) {
        spill();
        return;
    }
    if (oxygen >= beaker::kMostAtoms) {
        putItemDown();
        spill();
        return;
    }
    if (oxygen == 0) showLayer(kOxygenLayer, false);
    // Uses without water count 0, 2, 4, 5, the last one cut from 6; with water they count 1, 3, 5.
    oxygen = std::min(oxygen + kOxygenPerUse, beaker::kMostAtoms);
    kit::playSound(SOUND_IDS::GAS);
    delayAfterKiselina = kGasWin;
    CheckText();
}

void KiselinaMix::AddCobalt() {
    // Cobalt mixes with nothing: it needs a beaker that is empty or holds only cobalt, and the
    // sixth portion spills.
    if (cobaltAdded >= beaker::kMostAtoms || coal > 0 || oxygen > 0 || water) {
        spill();
        return;
    }
    showLayer(kCobaltLayer, false);
    kit::playSound(SOUND_IDS::SIPANJE_C_I_CO);
    ++cobaltAdded;
    CheckText();
}

// Takes out the cobalt alone, without sound, hint steps or a new formula.
void KiselinaMix::ClearKobalt() {
    cobaltAdded = 0;
    object().child(kCobaltLayer).setActive(false);
}

// ---- emptying

void KiselinaMix::clear() {
    water = false;
    coal = 0;
    oxygen = 0;
    cobaltAdded = 0;
    finalText.clear();
}

void KiselinaMix::Reset(bool withLayers) {
    // An empty beaker leaves before the sound, the spill and the hint steps.
    if (contents().empty()) return;
    kit::playSound(SOUND_IDS::SIPANJE_U_OTPAD);
    clear();
    if (withLayers) {
        for (const std::size_t layer : {kWaterLayer, kCoalLayer, kOxygenLayer}) object().child(layer).setActive(false);
        object().child(kSpill).setActive(true);
        object().child(kCobaltLayer).setActive(false);
    }
    setStep(kUsableStep, true);
    for (const int step : {kWaterStep, kOxygenStep, kCoalStep}) setStep(step, false);
}

void KiselinaMix::ResetOtpad(Ref<OnTriggerEnterEvent> relay) {
    if (contents().empty()) return;
    // Makes the bin's relay forget the object it recorded. The relay is used without a null check,
    // so the caller has to pass one.
    relay->otherObj = nullptr;
    kit::playSound(SOUND_IDS::SIPANJE_U_OTPAD);
    clear();
    for (const std::size_t layer : {kWaterLayer, kCoalLayer, kOxygenLayer}) object().child(layer).setActive(false);
    // Smoke at the bin takes the place of the spill layer that Reset shows.
    if (Object* smoke = otpadSmoke.get()) smoke->setActive(true);
    object().child(kCobaltLayer).setActive(false);
    setStep(kUsableStep, true);
    for (const int step : {kWaterStep, kOxygenStep, kCoalStep}) setStep(step, false);
}

// ---- the formula

void KiselinaMix::CheckText() {
    // Water with five coal and five oxygen is refused only after being counted. The spill zeroes
    // the counters, so the bubble is hidden and no formula, hint or win check follows.
    if (contents().overfilled()) {
        spill();
        object().child(kBubble).setActive(false);
        return;
    }
    CheckHint();
    if (hintPlays()) {
        if (Object* p = pointer.get()) p->setActive(false);
    }
    finalText = beaker::formulaOf(contents());
    Object& bubble = object().child(kBubble);
    auto* fader = bubble.get<FadeInSpriteBetter>();
    if (fader != nullptr) {
        // A fade still scheduled from the previous addition could otherwise disturb the one
        // started below.
        fader->cancelInvoke("FadeIn");
        fader->cancelInvoke("FadeOut");
    }
    if (bubble.childCount() > 0) {
        if (auto* text = bubble.child(0).get<WorldText>()) text->text = finalText;
    }
    // Switched off and on with zero alpha between, so a bubble still on screen fades in anew with
    // the new formula.
    bubble.setActive(false);
    if (auto* sprite = bubble.get<Sprite>()) sprite->color.a = 0.0F;
    bubble.setActive(true);
    if (fader != nullptr) fader->FadeIn();
    CheckFinish();
    if (hintPlays()) {
        if (AssetBar* bar = AssetBar::instance.get().get()) bar->DeseltAll();
    }
}

void KiselinaMix::CheckHint() const {
    // Nothing removes a single atom, so two coal or four oxygen rule out the acid until the beaker
    // is emptied.
    if (coal > 1 || oxygen > 3) setStep(kUsableStep, false);
    if (water) setStep(kWaterStep, true);
    if (coal == 1) setStep(kCoalStep, true);
    // The additions reach exactly 3 only with water: 2 from one use and 1 from the water.
    if (oxygen == 3) setStep(kOxygenStep, true);
}

void KiselinaMix::CheckFinish() {
    if (!contents().solved()) return;
    // The delay was set by the addition that completed the acid: 2.0 seconds if it was oxygen, 0.7
    // otherwise.
    invoke("DelayAchievement", delayAfterKiselina);
    object().child(kAcid).setActive(true);
    for (const std::size_t layer : {kWaterLayer, kCoalLayer, kOxygenLayer, kSpill, kCobaltLayer})
        object().child(layer).setActive(false);
    setStep(kSolvedStep, true);
    if (AssetBar* bar = AssetBar::instance.get().get()) {
        for (const int slot : kIngredientSlots) {
            // The bar may hold fewer than four assets, or an empty slot among them.
            if (static_cast<std::size_t>(slot) < bar->assets.size() && bar->assets[static_cast<std::size_t>(slot)])
                bar->RemoveFromAssets(bar->assets[static_cast<std::size_t>(slot)]);
        }
    }
    if (auto* events = object().get<ObjectClickEvents>()) {
        // Everything is disabled first, so that the one listener activated next is left on.
        events->DisableAll();
        events->ActivateListenerOnClick(kAfterSolveListener);
    }
    if (BoxCollider* source = cobalt.get()) engine().destroy(source);
}

void KiselinaMix::DelayAchievement() { kit::playSound(SOUND_IDS::ACHIEVEMENT); }

void KiselinaMix::showLayer(std::size_t child, bool fade) {
    Object& layer = object().child(child);
    layer.setActive(true);
    // Without the fade, switching the layer on is all that happens.
    if (!fade) return;
    if (auto* fader = layer.get<FadeInSpriteBetter>()) fader->FadeIn();
}

void KiselinaMix::setStep(int step, bool done) const {
    HintWithAssets* p = plan();
    if (p == nullptr) return;
    if (done) {
        p->SetStepDone(step);
    } else {
        p->SetStepNotDone(step);
    }
}

}  // namespace lk
