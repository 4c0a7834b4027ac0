/*
 * Runs a mixing puzzle: primaries are poured into small vessels, two different ones give a filled
 * bottle, and a wash brings the vessel back empty. A drag reaches SetBoca through the vessel's
 * trigger and Relese, while a tap reaches it through the class-wide Boca::selected and the
 * vessel's Click. SetBoca then schedules calls by name that show the liquid or the filled bottle
 * and give the colliders back. Reset and FadeInBottle undo this in timed stages. BocaHelper
 * switches the shared colliders around pours and washes, and OnTriggerEnterObj reports when a
 * target's one partner arrives or leaves.
 */
#include "puzzles/colour/cauldron/cauldron.hpp"

#include <cmath>

#include "engine/animation/skeleton.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/faders/faders.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "kit/skeleton/spine_helper.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "puzzles/colour/mixing/mixing.hpp"

namespace lk {

LK_COMPONENT(Boca);
LK_COMPONENT(BocaController);
LK_COMPONENT(BocaHelper);
LK_COMPONENT(OnTriggerEnterObj);

namespace {

constexpr float kLiquidDelay = 1.5F;         ///< Seconds from a first pour to its liquid showing.
constexpr float kMixDelay = 1.5F;            ///< Seconds from a second pour to the filled bottle.
constexpr float kCollidersBack = 2.5F;       ///< Seconds a pour keeps every bottle collider off.
constexpr float kWashFadeIn = 2.0F;          ///< Seconds from a wash to the vessel fading in again.
constexpr float kAfterFadeIn = 1.0F;         ///< Seconds from that fade-in to the colliders coming back.
constexpr float kPourSpeed = 1.5F;           ///< Time scale of the pouring animation.
constexpr float kPickReach = 0.5F;           ///< A bottle moved this far from home on an axis is not picked by a tap.
constexpr std::size_t kLiquidChild = 1;      ///< The vessel's child with the liquid, which the planner reads too.
constexpr std::size_t kColourChild = 1;      ///< The filled bottle's child named after its colour.
constexpr std::size_t kFilledLookChild = 0;  ///< A target's child that shows it filled.

constexpr std::string_view kGreenName = "Zelena";
constexpr std::string_view kOrangeName = "Narandzasta";

void playSound(SOUND_IDS id) { kit::playSound(id); }

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

// Without a HintWithAssets instance this answers false, so the puzzle then behaves as in free
// play.
bool hintPlays() {
    const HintWithAssets* p = plan();
    return p != nullptr && p->playHint;
}

/// The skeleton that a helper drives, also before the helper has first been shown and has taken it.
Skeleton* skeletonOf(SpineHelper& helper) {
    if (Skeleton* s = helper.skeletonAnimation.get()) return s;
    return helper.object().get<Skeleton>();
}

// The skin is set before the object is activated, so the animation does not appear in the colour
// of its previous run.
void showAnimation(SpineHelper& helper, std::string_view skin) {
    if (Skeleton* s = skeletonOf(helper)) s->setSkin(skin);
    helper.object().setActive(true);
}

void setSpriteOn(Object& o, bool on) {
    if (auto* sprite = o.get<Sprite>()) sprite->setEnabled(on);
}

void fadeIn(Object& o) {
    if (auto* fader = o.get<FadeInSpriteBetter>()) fader->FadeIn();
}

// A target counts as filled when its child 0 is active in the hierarchy. A tag that finds no
// object, or a target without children, counts as not filled.
bool filledTarget(std::string_view tag) {
    const Object* target = Engine::current().findWithTag(tag);
    return target != nullptr && target->childCount() > kFilledLookChild &&
           target->child(kFilledLookChild).activeInHierarchy();
}

}  // namespace

// ---- the rules

namespace cauldron {

// Primary ids and mix ids share the numbers 1 to 3, so a result must not be passed back in as a
// primary. For example, mixId(1, 2) is blue with yellow and gives 1, which here means green and
// not blue.
int mixId(int first, int second) {
    const auto primary = [](int id) -> std::optional<colour::Primary> {
        switch (id) {
            case kBlue:
                return colour::Primary::Blue;
            case kYellow:
                return colour::Primary::Yellow;
            case kRed:
                return colour::Primary::Red;
            default:
                return std::nullopt;
        }
    };
    const auto a = primary(first);
    const auto b = primary(second);
    if (!a || !b) return 0;
    const auto mix = colour::mixOf(*a, *b);
    if (!mix) return 0;
    switch (*mix) {
        case colour::Mix::Green:
            return kGreen;
        case colour::Mix::Purple:
            return kPurple;
        case colour::Mix::Orange:
            // Orange leaves the switch and is returned at the end, which gives the function a
            // result on every path.
            break;
    }
    return kOrange;
}

std::string_view pourSkin(int primary) {
    if (primary == kBlue) return "Plava boja";
    if (primary == kYellow) return "Zuta boja";
    return "Crvena boja";
}

bool isFilledBottle(std::string_view name) { return name == "pomesana1" || name == "pomesana2" || name == "pomesana3"; }

// Any name other than the green and orange ones falls through to {6, 7}, whereas targetTagOf
// answers an unknown name with an empty tag. A new colour name has to be added to both functions.
ReopenedSteps stepsReopenedBy(std::string_view bottleColour) {
    if (bottleColour == kGreenName) return {3, 4};
    if (bottleColour == kOrangeName) return {9, 10};
    return {6, 7};
}

std::string_view targetTagOf(std::string_view bottleColour) {
    if (bottleColour == kGreenName) return "zelena";
    if (bottleColour == kOrangeName) return "narandzasta";
    if (bottleColour == "Ljubicasta") return "ljubicasta";
    return {};
}

// Reset empties the vessel's ids but leaves the liquid's picture alone, so the picture is cleared
// here as a separate step. The chain from bottle to vessel to controller may break at any link,
// and then nothing is washed.
void washVesselOf(Object& filledBottle) {
    const auto* bottle = filledBottle.get<Boca>();
    Object* vessel = bottle == nullptr ? nullptr : bottle->bocaController.get();
    auto* controller = vessel == nullptr ? nullptr : vessel->get<BocaController>();
    if (controller == nullptr) return;
    controller->Reset();
    if (Object* liquid = controller->prvaBojaObj.get()) {
        if (auto* sprite = liquid->get<Sprite>()) sprite->art = Picture();
    }
}

}  // namespace cauldron

// ---- the bottle

void Boca::describe(Schema<Boca>& schema) {
    using Self = Boca;
    schema.field("idBoce", &Self::idBoce)
        .field("entered", &Self::entered)
        .field("bocaController", &Self::bocaController)
        .field("startPos", &Self::startPos)
        .field("oldPosition", &Self::oldPosition);
    schema.operation("Pressed", &Self::Pressed)
        .operation("OnDraging", &Self::OnDraging)
        .operation("Relese", &Self::Relese)
        .operation("ResetPosition", &Self::ResetPosition)
        .operation("Click", &Self::Click)
        .operation("ProveriGasenjeZaStepNotDone", &Self::ProveriGasenjeZaStepNotDone)
        .operation("SetEntered", &Self::SetEntered);
}

// Home is taken from the scene at start, so a value of startPos set earlier is overwritten.
void Boca::whenStarted() { startPos = transform().localPosition(); }

// Records where the drag begins, and must run before OnDraging, which works from oldPosition. When
// there is no pointer point, the previous value stays.
void Boca::Pressed() {
    if (auto point = kit::pointerPoint(object())) oldPosition = *point;
}

void Boca::OnDraging() { kit::dragByPointer(object(), oldPosition); }

void Boca::Relese() {
    // The vessel reference is dropped after the pour, so a second release without entering a
    // trigger again pours nothing. SetBoca decides whether the pour counts; the bottle goes home
    // either way.
    if (entered && bocaController) {
        if (auto* vessel = bocaController->get<BocaController>()) vessel->SetBoca(idBoce);
        entered = false;
        bocaController = nullptr;
    }
    ResetPosition();
}

void Boca::ResetPosition() { transform().setLocalPosition(startPos); }

void Boca::Click() {
    const glm::vec3 at = transform().localPosition();
    // Each axis is tested alone and a shift of exactly 0.5 is already too far. A bottle moved by
    // (0.4, 0.4) is still picked, although it is about 0.57 from home, while one moved by (0.5, 0)
    // is not.
    if (std::abs(at.x - startPos.x) >= kPickReach || std::abs(at.y - startPos.y) >= kPickReach) return;
    selected = Ref<Object>(object());
    // A picked bottle and a picked vessel exclude each other: this clears the vessel's pick, and
    // BocaController::ClickBocica clears the bottle's.
    BocaController::selectedBocica = nullptr;
    playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
}

void Boca::SetEntered(bool isEntered, Ref<Object> vessel) {
    entered = isEntered;
    bocaController = vessel;
}

void Boca::ProveriGasenjeZaStepNotDone(Ref<Object> bottle) {
    Object& gone = *bottle;
    // The colour is the name of child 1, so a bottle without that child has no steps to re-open.
    // The `bottle` reference itself must be set, since it is dereferenced before any test.
    if (gone.childCount() <= kColourChild) return;
    const std::string name = gone.child(kColourChild).name();
    HintWithAssets* steps = plan();
    if (steps == nullptr || steps->stepsDone.empty()) return;
    // A filled target means the colour has been delivered, so its steps stay done even if a
    // surplus bottle goes.
    if (filledTarget(cauldron::targetTagOf(name))) return;
    for (const Object* other : engine().findAllWithTag(cauldron::kFilledTag)) {
        // The bottle that is going may still be found by its tag, so it is left out by address.
        // Otherwise it would count as a remaining bottle of its own colour and the steps would
        // never re-open.
        if (other == &gone || other->childCount() <= kColourChild) continue;
        if (other->child(kColourChild).name() == name) return;
    }
    const cauldron::ReopenedSteps reopened = cauldron::stepsReopenedBy(name);
    // Step checking is off while the two steps are changed, so that the pair is re-opened as one
    // change. It is set to true afterwards whatever it was before.
    steps->enableCheckSteps = false;
    steps->SetStepNotDone(reopened.first);
    steps->SetStepNotDone(reopened.second);
    steps->enableCheckSteps = true;
}

// ---- the vessel

void BocaController::describe(Schema<BocaController>& schema) {
    using Self = BocaController;
    schema.field("idPrvaBoca", &Self::idPrvaBoca)
        .field("idDrugaBoca", &Self::idDrugaBoca)
        .field("idDobijeneBoce", &Self::idDobijeneBoce)
        .field("zelena", &Self::zelena)
        .field("ljubicanstvena", &Self::ljubicanstvena)
        .field("narandzasta", &Self::narandzasta)
        .field("plava", &Self::plava)
        .field("zuta", &Self::zuta)
        .field("crvena", &Self::crvena)
        .field("prvaBojaObj", &Self::prvaBojaObj)
        .field("sh", &Self::sh)
        .field("washingBottle", &Self::washingBottle)
        .field("kazan", &Self::kazan)
        .field("onNextBoja", &Self::onNextBoja)
        .field("startPos", &Self::startPos)
        .field("oldPosition", &Self::oldPosition);
    schema.operation("Click", &Self::Click)
        .operation("ClickBocica", &Self::ClickBocica)
        .operation("ClearBocica", &Self::ClearBocica)
        .operation("Reset", &Self::Reset)
        .operation("ResetAllNotDone", &Self::ResetAllNotDone)
        .operation("ResetOnClick", &Self::ResetOnClick)
        .operation("ResetOnRelease", &Self::ResetOnRelease)
        .operation("ResetColor", &Self::ResetColor)
        .operation("FinalPlaseClick", &Self::FinalPlaseClick)
        .operation("Pressed", &Self::Pressed)
        .operation("OnDraging", &Self::OnDraging)
        .operation("ResetPosition", &Self::ResetPosition)
        .operation("ActivateListeneronNextBoja", &Self::ActivateListeneronNextBoja)
        .operation("DeactivateListeneronNextBoja", &Self::DeactivateListeneronNextBoja)
        .operation("SetBoca", &Self::SetBoca)
        // Called by name after a pour or a wash.
        .operation("ColorBlue", &Self::ColorBlue)
        .operation("ColorYellow", &Self::ColorYellow)
        .operation("ColorRed", &Self::ColorRed)
        .operation("TurnGreen", &Self::TurnGreen)
        .operation("TurnPurple", &Self::TurnPurple)
        .operation("TurnOrange", &Self::TurnOrange)
        .operation("SetCollidersTrue", &Self::SetCollidersTrue)
        .operation("FadeInBottle", &Self::FadeInBottle);
}

void BocaController::whenStarted() {
    idPrvaBoca = cauldron::kNoBottle;
    idDrugaBoca = cauldron::kNoBottle;
    startPos = transform().localPosition();
    // The pick is shared by all vessels, so the start of any one of them clears it.
    selectedBocica = nullptr;
}

void BocaController::whenTriggerEntered(Collider& other) {
    Object& o = other.object();
    // A filled bottle keeps the vessel whose mix it shows, so that its wash still finds it.
    if (o.tag() == cauldron::kFilledTag) return;
    // Entering only notes the vessel on the bottle. The pour waits for Boca::Relese, so a bottle
    // can be dragged across a vessel without colouring it.
    if (auto* bottle = o.get<Boca>()) bottle->SetEntered(true, Ref<Object>(object()));
}

void BocaController::whenTriggerExited(Collider& other) {
    Object& o = other.object();
    if (o.tag() == cauldron::kFilledTag) return;
    // Leaving takes the note back, so a release outside pours nothing.
    if (auto* bottle = o.get<Boca>()) bottle->SetEntered(false, nullptr);
}

// ---- pouring

void BocaController::Click() {
    const Object* bottle = Boca::selected.get().get();
    // A filled bottle can be the picked one too. The name test keeps it from being poured as a
    // primary; its taps are served by ResetOnClick and FinalPlaseClick.
    if (bottle == nullptr || bottle->name() != cauldron::kPrimaryBottle) return;
    if (const auto* b = bottle->get<Boca>()) SetBoca(b->idBoce);
}

// Both the tap and the drag end here. With blue as id 1 and yellow as id 2, SetBoca(1) on an empty
// vessel stores the first primary and shows blue after 1.5 s. A second SetBoca(1) changes neither
// id, and SetBoca(2) mixes green.
void BocaController::SetBoca(int id) {
    // The pick is used up by the attempt, also when the vessel refuses the primary.
    Boca::selected = nullptr;
    if (BocaHelper* helper = BocaHelper::instance.get().get()) helper->SetPointerDrag(false);
    if (idPrvaBoca == cauldron::kNoBottle) {
        idPrvaBoca = id;
        SetCollidersFalse();
        // The call is scheduled by name, so these strings must match the operations registered in
        // describe. Renaming one of those operations means changing its string here as well.
        invoke(id == cauldron::kBlue     ? "ColorBlue"
               : id == cauldron::kYellow ? "ColorYellow"
                                         : "ColorRed",
               kLiquidDelay);
        playPour(id);
        // The colliders come back 2.5 s after the pour, one second after the liquid shows, so no
        // other bottle can be poured through the group in between.
        invoke("SetCollidersTrue", kCollidersBack);
        playSound(SOUND_IDS::POURING_COLORS);
    } else if (id != idPrvaBoca) {
        playSound(SOUND_IDS::POURING_COLORS);
        SetCollidersFalse();
        // The vessel's own collider is switched off directly as well, because the group switch
        // does nothing while BocaHelper is locked. Reset switches it on again.
        if (auto* own = object().get<BoxCollider>()) own->setEnabled(false);
        idDrugaBoca = id;
        PomesajBoje(id);
    }
    // Listeners run after the ids have been updated. After a first pour they see the new
    // idPrvaBoca, but after a mix PomesajBoje has already put both ids back to -1.
    onNextBoja.fire();
}

void BocaController::playPour(int id) {
    if (SpineHelper* pour = sh.get()) {
        showAnimation(*pour, cauldron::pourSkin(id));
        pour->SetTimeScale(kPourSpeed);
    }
}

// Both ids must be set before this is called. Blue then red gives mixId(1, 3) = 2, so TurnPurple
// is scheduled and the animation pours the skin of the second primary, red.
void BocaController::PomesajBoje(int id) {
    const int mix = cauldron::mixId(idPrvaBoca, idDrugaBoca);
    if (mix != 0) {
        idDobijeneBoce = mix;
        invoke(mix == cauldron::kGreen    ? "TurnGreen"
               : mix == cauldron::kPurple ? "TurnPurple"
                                          : "TurnOrange",
               kMixDelay);
        playPour(id);
        invoke("SetCollidersTrue", kCollidersBack);
    }
    // The ids are cleared at once, before the filled bottle appears. Reset relies on this: with no
    // first primary left, it takes the washing colour from the visible filled bottle.
    idPrvaBoca = cauldron::kNoBottle;
    idDrugaBoca = cauldron::kNoBottle;
    selectedBocica = nullptr;
}

// Needs prvaBojaObj to be set. The picture is changed before the fade begins, so the fade shows
// the new colour.
void BocaController::showLiquid(const Picture& liquid) {
    Object& layer = *prvaBojaObj;
    if (auto* sprite = layer.get<Sprite>()) sprite->art = liquid;
    fadeIn(layer);
}

void BocaController::clearLiquid() {
    if (auto* sprite = prvaBojaObj->get<Sprite>()) sprite->art = Picture();
}

void BocaController::ColorBlue() { showLiquid(plava); }

void BocaController::ColorYellow() { showLiquid(zuta); }

void BocaController::ColorRed() { showLiquid(crvena); }

// The vessel gives its place to the filled bottle by being deactivated, not destroyed. The filled
// bottle's bocaController still leads back to it, and Reset activates it again.
void BocaController::showFilled(const Ref<Object>& bottle) {
    if (Object* filled = bottle.get()) filled->setActive(true);
    object().setActive(false);
    TurnOffNormalColor();
}

void BocaController::TurnGreen() { showFilled(zelena); }

void BocaController::TurnPurple() { showFilled(ljubicanstvena); }

void BocaController::TurnOrange() { showFilled(narandzasta); }

void BocaController::setOwnSprites(bool vessel, bool child0) {
    setSpriteOn(object(), vessel);
    if (object().childCount() > 0) setSpriteOn(object().child(0), child0);
}

// The sprites are switched off although the vessel is already hidden. Reset activates the object
// at once, and with its sprites off the vessel stays unseen until FadeInBottle, 2 s later.
void BocaController::TurnOffNormalColor() {
    clearLiquid();
    setOwnSprites(false, false);
}

void BocaController::SetCollidersFalse() {
    if (BocaHelper* helper = BocaHelper::instance.get().get()) helper->SetAllColliders(false);
}

void BocaController::SetCollidersTrue() {
    // While a hint plays, the group stays off and just the colliders that the hint's move needs
    // are enabled. Giving all of them back here would let the player make other moves during the
    // hint.
    if (hintPlays()) return;
    if (BocaHelper* helper = BocaHelper::instance.get().get()) helper->SetAllColliders(true);
}

// ---- washing

void BocaController::Reset() {
    // The steps below depend on their order: the washing colour is read from the filled bottles
    // and the first primary before both are cleared. The liquid's picture is not touched, so
    // callers that may find one clear it themselves.
    object().setActive(true);
    SetCollidersFalse();
    std::string_view skin;
    const auto shown = [](const Ref<Object>& o) { return o && o->activeInHierarchy(); };
    if (shown(zelena)) skin = "Zelena boja";
    if (shown(ljubicanstvena)) skin = "Ljubicasta boja";
    if (shown(narandzasta)) skin = "Narandzasta boja";
    // The tests run in order and the last match wins, so a first primary overrides a visible
    // filled bottle. With idPrvaBoca at 2 the skin is "Zuta boja"; after a green mix the id is -1,
    // so "Zelena boja" stays.
    if (idPrvaBoca == cauldron::kRed) skin = "Crvena boja";
    if (idPrvaBoca == cauldron::kYellow) skin = "Zuta boja";
    if (idPrvaBoca == cauldron::kBlue) skin = "Plava boja";
    for (const Ref<Object>* filled : {&zelena, &ljubicanstvena, &narandzasta}) {
        if (Object* bottle = filled->get()) bottle->setActive(false);
    }
    if (SpineHelper* wash = washingBottle.get()) {
        // With neither a primary nor a filled bottle the animation still plays, in whatever skin
        // it had last.
        if (skin.empty()) {
            wash->object().setActive(true);
        } else {
            showAnimation(*wash, skin);
        }
    }
    if (auto* own = object().get<BoxCollider>()) own->setEnabled(true);
    idPrvaBoca = cauldron::kNoBottle;
    idDrugaBoca = cauldron::kNoBottle;
    if (Object* cauldronObject = kazan.get()) {
        // Forgets the objects that the cauldron's relays still hold, so none of them keeps
        // pointing at what has just been washed.
        for (OnTriggerEnterEvent* relay : cauldronObject->getAll<OnTriggerEnterEvent>()) relay->otherObj = nullptr;
    }
    invoke("FadeInBottle", kWashFadeIn);
    playSound(SOUND_IDS::WASHING_BOTTLE);
}

void BocaController::FadeInBottle() {
    fadeIn(object());
    if (object().childCount() > 0) fadeIn(object().child(0));
    // The sprites were off during the wash and are switched on here with the fades already
    // started. The colliders follow one second later, so a wash takes 2 + 1 = 3 s in all.
    setOwnSprites(true, true);
    invoke("SetCollidersTrue", kAfterFadeIn);
}

void BocaController::ResetOnRelease() {
    // The liquid is looked up as child 1 and not through prvaBojaObj, so the order of the vessel's
    // children matters. An empty vessel returns here, and dropping it on the cauldron starts no
    // wash.
    if (object().childCount() <= kLiquidChild) return;
    const auto* liquid = object().child(kLiquidChild).get<Sprite>();
    if (liquid == nullptr || liquid->art.isNone()) return;
    SetCollidersFalse();
    clearLiquid();
    if (SpineHelper* wash = washingBottle.get()) wash->object().setActive(true);
    setOwnSprites(false, false);
    invoke("FadeInBottle", kWashFadeIn);
    Reset();
    selectedBocica = nullptr;
}

void BocaController::ResetColor() {
    // The operation can reach vessels that were not picked, and this test lets just the picked one
    // go on.
    if (selectedBocica.get().get() != &object()) return;
    clearLiquid();
    // During a hint the vessel's own sprite is not hidden here, while child 0 is hidden in both
    // cases. Reset still starts the washing animation either way.
    if (!hintPlays()) {
        SetCollidersFalse();
        if (SpineHelper* wash = washingBottle.get()) wash->object().setActive(true);
        invoke("FadeInBottle", kWashFadeIn);
        setSpriteOn(object(), false);
    }
    if (object().childCount() > 0) setSpriteOn(object().child(0), false);
    Reset();
    selectedBocica = nullptr;
}

void BocaController::ClickBocica() {
    selectedBocica = Ref<Object>(object());
    Boca::selected = nullptr;
}

void BocaController::ClearBocica() { selectedBocica = nullptr; }

void BocaController::ResetOnClick() {
    const Object* bottle = Boca::selected.get().get();
    if (bottle == nullptr || !cauldron::isFilledBottle(bottle->name())) return;
    if (const auto* b = bottle->get<Boca>()) {
        if (Object* vessel = b->bocaController.get()) {
            // No liquid is cleared here, because TurnOffNormalColor already did that when the
            // filled bottle appeared.
            if (auto* controller = vessel->get<BocaController>()) controller->Reset();
        }
    }
    Boca::selected = nullptr;
}

void BocaController::ResetAllNotDone() {
    if (Object* parent = object().parent()) {
        // The search under the parent leaves out inactive vessels, and a vessel that has been
        // mixed is inactive. Those are reached by the second loop, through the filled bottles that
        // name them.
        for (BocaController* vessel : parent->getAllInChildren<BocaController>(false)) {
            vessel->Reset();
            vessel->clearLiquid();
        }
    } else {
        Reset();
        clearLiquid();
    }
    for (const Object* bottle : engine().findAllWithTag(cauldron::kFilledTag)) {
        const auto* b = bottle->get<Boca>();
        if (b == nullptr) continue;
        if (Object* vessel = b->bocaController.get()) {
            if (auto* controller = vessel->get<BocaController>()) {
                controller->Reset();
                controller->clearLiquid();
            }
        }
    }
}

void BocaController::FinalPlaseClick(Ref<Object> target) {
    const Object* bottle = Boca::selected.get().get();
    if (bottle == nullptr || !cauldron::isFilledBottle(bottle->name())) return;
    for (OnTriggerEnterObj* relay : target->getAll<OnTriggerEnterObj>()) {
        // The relay is matched by the identity of the bottle, so another bottle of the same name
        // is not accepted. The event is fired directly, and the relay's otherObj and done stay as
        // they were.
        if (relay->otherObjEnter.get() != bottle) continue;
        relay->onOtherEnter.fire();
        playSound(SOUND_IDS::ACHIEVEMENT);
    }
    // The pick is dropped even when no relay accepted the bottle, so the player has to tap it
    // again for another try.
    Boca::selected = nullptr;
}

// ---- dragging the vessel

void BocaController::Pressed() {
    if (auto point = kit::pointerPoint(object())) oldPosition = *point;
}

void BocaController::OnDraging() { kit::dragByPointer(object(), oldPosition); }

void BocaController::ResetPosition() { transform().setLocalPosition(startPos); }

void BocaController::ActivateListeneronNextBoja(int index) {
    // A negative index would turn into a huge one in the cast to std::size_t, so it is ignored.
    if (index >= 0) onNextBoja.setEnabled(static_cast<std::size_t>(index), true);
}

void BocaController::DeactivateListeneronNextBoja(int index) {
    if (index >= 0) onNextBoja.setEnabled(static_cast<std::size_t>(index), false);
}

// ---- the group of colliders

void BocaHelper::describe(Schema<BocaHelper>& schema) {
    using Self = BocaHelper;
    schema.field("bottles", &Self::bottles).field("pointerDrag", &Self::pointerDrag).field("locked", &Self::locked);
    schema.operation("SetAllColliders", &Self::SetAllColliders)
        .operation("SetAndLockColliders", &Self::SetAndLockColliders)
        .operation("SetAndUnlockColliders", &Self::SetAndUnlockColliders)
        .operation("SetPointerDrag", &Self::SetPointerDrag);
}

// The instance is class-wide, so the helper created last is the one that the vessels and the hint
// use.
void BocaHelper::whenCreated() { instance = Ref<BocaHelper>(this); }

void BocaHelper::setAll(bool b) {
    for (const Ref<BoxCollider>& collider : bottles) {
        if (BoxCollider* c = collider.get()) c->setEnabled(b);
    }
}

void BocaHelper::SetAllColliders(bool b) {
    if (!locked) setAll(b);
}

void BocaHelper::SetAndLockColliders(bool b) {
    // From here on SetAllColliders is ignored, also when it comes from a delayed SetCollidersTrue,
    // until SetAndUnlockColliders runs. Both locking calls still apply their own value.
    locked = true;
    setAll(b);
}

void BocaHelper::SetAndUnlockColliders(bool b) {
    locked = false;
    setAll(b);
}

void BocaHelper::SetPointerDrag(bool b) {
    if (Object* pointer = pointerDrag.get()) pointer->setActive(b);
}

// ---- the target's relay

void OnTriggerEnterObj::describe(Schema<OnTriggerEnterObj>& schema) {
    using Self = OnTriggerEnterObj;
    schema.field("otherObjEnter", &Self::otherObjEnter)
        .field("onRelese", &Self::onRelese)
        .field("useOnTriggerStay", &Self::useOnTriggerStay)
        .field("onOtherEnter", &Self::onOtherEnter)
        .field("onOtherExit", &Self::onOtherExit)
        .field("otherObj", &Self::otherObj)
        .field("done", &Self::done);
}

namespace {

void markOver(Object& item, bool over) {
    if (auto* controller = item.get<AssetItemMouseController>()) controller->enterInDestination = over;
}

}  // namespace

void OnTriggerEnterObj::whenTriggerEntered(Collider& other) {
    Object& o = other.object();
    if (!isPartner(o)) return;
    otherObj = Ref<Object>(o);
    // Tells the dragged item that it is over its destination; an item without an
    // AssetItemMouseController is left as it is.
    markOver(o, true);
    if (!onRelese) {
        onOtherEnter.fire();
        // Setting done keeps whenTriggerStaying quiet until the partner leaves. With onRelese set,
        // both the report and the flag wait for everyFrame.
        done = true;
    }
}

void OnTriggerEnterObj::everyFrame() {
    if (!onRelese || !otherObj || !kit::pointerLifted()) return;
    done = true;
    onOtherEnter.fire();
    // Forgetting the partner limits the report to one for each entry. Later lifts find otherObj
    // empty, and since done blocks the staying branch, the partner has to leave and enter again.
    otherObj = nullptr;
}

void OnTriggerEnterObj::whenTriggerExited(Collider& other) {
    Object& o = other.object();
    if (!isPartner(o)) return;
    otherObj = nullptr;
    markOver(o, false);
    done = false;
    onOtherExit.fire();
}

void OnTriggerEnterObj::whenTriggerStaying(Collider& other) {
    // While done is clear this reports at every staying call, since nothing here sets the flag. An
    // object that is not the partner fires onOtherExit instead.
    if (!useOnTriggerStay || done) return;
    Object& o = other.object();
    if (isPartner(o)) {
        otherObj = Ref<Object>(o);
        onOtherEnter.fire();
    } else {
        onOtherExit.fire();
    }
}

}  // namespace lk
