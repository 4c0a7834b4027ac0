/*
 * Runs a puzzle in which wires are cut in matching pairs with pliers taken from the asset bar. A
 * cut arrives as a tap on a wire or as a release of the pliers over one; the class-wide firstWire
 * remembers the first wire until a second is compared with it. An accepted cut starts the pliers'
 * animation, which after a short wait swaps the wire for its halves and calls CheckZice to test
 * for completion. A wrong pair or a cut through a wire that must stay whole leads to Restart,
 * which restores wires, numbers and plan steps.
 */
#include "puzzles/locks/wire_cutting/wire_cutting.hpp"

#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/actions/animation_bools.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"

namespace lk {

LK_COMPONENT(Kljesta);
LK_COMPONENT(KljestaSecenje);
LK_COMPONENT(KljestaStart);
LK_COMPONENT(Kuciste);
LK_COMPONENT(ZiceChecker);

namespace {

constexpr float kNumberAfter = 1.0F;      ///< Seconds from a tapped pair's cut to its number showing.
constexpr float kRestartAfter = 1.0F;     ///< Seconds a whole wire shows cut before the panel is restored.
constexpr float kReselectAfter = 0.001F;  ///< Seconds to the second selection of the pliers after a drop.
// Equals the closing time of the jaws, 15 steps of 0.02 s = 0.3 s, so the wire parts when the jaws
// are fully shut. Change it together with kJawStep and kJawSteps.
constexpr float kWireGoesAfter = 0.3F;    ///< Seconds from the jaws closing to the wire showing cut.
constexpr float kJawStep = 0.02F;         ///< Seconds between the jaws' degree steps.
constexpr int kJawSteps = 15;             ///< Degrees the jaws close, one a step, then open again.
constexpr float kFinishPause = 1.0F;      ///< Seconds from the last cut to the success sound.
constexpr float kBlink = 0.5F;            ///< Seconds between the overlays' blinks.
constexpr int kOverlayShown = 8;          ///< Sorting order of an overlay that shows.
constexpr int kOverlayHidden = -8;        ///< Sorting order of an overlay that hides.
// An odd count ends on a shown phase: the passes run shown, hidden, shown, hidden, shown, and
// finishPanel hides the overlays after them.
constexpr int kFinalBlinks = 5;           ///< Blinks, alternately shown and hidden, starting shown.
constexpr int kRestartHint = 1;           ///< The hint whose steps a restore walks again.
constexpr int kBoxResetListener = 3;      ///< The box close-up's closing reaction that a finished panel drops.
constexpr int kFirstFinalNumber = 4;      ///< The display's digits that the finish shows.
constexpr int kSecondFinalNumber = 11;
constexpr Color kPliersHighlight{1.0F, 1.0F, 1.0F, 153.0F / 255.0F};  ///< The pliers' bar item tint after a drop.

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

std::string spriteNameOf(const Object& wire) {
    const auto* sprite = wire.get<Sprite>();
    return sprite != nullptr ? sprite->spriteName() : std::string();
}

// Any child counts as halves. makePair asks this of both wires, so two childless wires never pair,
// even when their sprite names are equal.
bool hasHalves(const Object& wire) { return wire.childCount() > 0; }

/// Shows or hides the halves of a cut wire, its first two children, by their sorting order.
void setHalves(Object& wire, int order) {
    // Children past the second keep their sorting order, and a wire with fewer than two children
    // is handled without an index out of range.
    for (std::size_t i = 0; i < wire.childCount() && i < 2; ++i) {
        if (auto* half = wire.child(i).get<Sprite>()) half->sortingOrder = order;
    }
}

void switchCollider(Object& o, bool on) {
    if (auto* box = o.get<BoxCollider>()) box->setEnabled(on);
}

// Has the zoom animation on the display's parent gather its sprites again, because a pair's number
// joins the picture after the close-up was set up. Does nothing while no display has registered
// itself or when its parent has no ZoomAnimation.
void collectDisplaySprites() {
    ZiceChecker* display = ZiceChecker::instance.get().get();
    if (display == nullptr) return;
    Object* parent = display->object().parent();
    if (parent == nullptr) return;
    if (auto* zoom = parent->get<ZoomAnimation>()) zoom->GetNewSpritesForFadeOut();
}

void setActive(const Ref<Object>& o, bool on) {
    if (Object* target = o.get()) target->setActive(on);
}

}  // namespace

namespace wire_cutting {

bool isWholeWire(std::string_view spriteName) { return spriteName == kWholeBlue || spriteName == kWholeRed; }

bool makePair(std::string_view first, bool firstHasHalves, std::string_view second, bool secondHasHalves) {
    return firstHasHalves && secondHasHalves && first == second;
}

}  // namespace wire_cutting

// ==== the cutting logic

void Kljesta::describe(Schema<Kljesta>& schema) {
    using Self = Kljesta;
    schema.field("colliders", &Self::colliders)
        .field("background", &Self::background)
        .field("kljestaAsset", &Self::kljestaAsset)
        .field("otee", &Self::otee)
        .field("kljestaAnimacijaCut", &Self::kljestaAnimacijaCut)
        .field("kljestaAnimacijaPozicija", &Self::kljestaAnimacijaPozicija)
        .field("numberToShow", &Self::numberToShow)
        .field("par", &Self::par)
        .field("hintWithAssets", &Self::hintWithAssets)
        .field("kuciste", &Self::kuciste)
        .field("ugasenaCrvena", &Self::ugasenaCrvena)
        .field("ugasenaPlava", &Self::ugasenaPlava)
        .field("onRestart", &Self::onRestart)
        .field("onFinish", &Self::onFinish)
        .field("finish", &Self::finish);
    // UpaliBrojeve, RestartDelay and test are also started through invoke, which takes the name as
    // a string. Keep those strings equal to the names here, as the compiler can't check them.
    schema.operation("Cut", &Self::Cut)
        .operation("CutRelease", &Self::CutRelease)
        .operation("RedCut", &Self::RedCut)
        .operation("BlueCut", &Self::BlueCut)
        .operation("Restart", &Self::Restart)
        .operation("RestartDelay", &Self::RestartDelay)
        .operation("UpaliBrojeve", &Self::UpaliBrojeve)
        .operation("CheckCollider", &Self::CheckCollider)
        .operation("CheckZice", &Self::CheckZice)
        .operation("ClearClick", &Self::ClearClick)
        .operation("test", &Self::test);
}

// panelDone is shared by all instances, so each wire that starts clears it again for the whole
// panel.
void Kljesta::whenStarted() { panelDone = false; }

// Recognises the pliers by the exact object name of the selected bar item, so renaming that object
// stops Cut and the whole-wire cuts from reacting.
bool Kljesta::pliersSelected() const {
    const Object* held = AssetBar::selected.get().get();
    return held != nullptr && held->name() == wire_cutting::kPliersItem;
}

// Takes the wire as a parameter because the caller may be the logic on the pliers' item, where
// object() isn't the wire. The animation position is therefore read from the wire's own Kljesta,
// with the origin as fallback. The collider goes off at once, ahead of the visible cut 0.3 s
// later, so the wire takes no second tap meanwhile.
void Kljesta::cutFirst(Object& wire) {
    playSound(SOUND_IDS::WIRE_CUT);
    firstWire = Ref<Object>(wire);
    switchCollider(wire, false);
    const auto* own = wire.get<Kljesta>();
    if (KljestaSecenje* pliers = kljestaAnimacijaCut.get()) {
        pliers->PreseciZicu(own != nullptr ? own->kljestaAnimacijaPozicija : glm::vec3(0.0F), Ref<Object>(wire));
    }
}

void Kljesta::Cut() {
    if (!pliersSelected()) return;
    Object* first = firstWire.get().get();
    // A wire compared with itself has the same picture and the same halves and would pass as a
    // pair, so a repeated tap on the first wire is ignored.
    if (first == &object()) return;
    if (first == nullptr) {
        cutFirst(object());
        return;
    }
    // Tests the pair before anything is changed on the second wire. On a mismatch that wire is
    // never shown cut, and Restart brings back the first one.
    if (!wire_cutting::makePair(spriteNameOf(*first), hasHalves(*first), spriteNameOf(object()), hasHalves(object()))) {
        Restart();
        return;
    }
    playSound(SOUND_IDS::WIRE_CUT);
    switchCollider(object(), false);
    if (KljestaSecenje* pliers = kljestaAnimacijaCut.get()) {
        pliers->PreseciZicu(kljestaAnimacijaPozicija, Ref<Object>(object()));
    }
    // The number belongs to the wire that completes the pair, so which wire is cut second decides
    // whether this one's number or its partner's is shown.
    if (numberToShow.get()) {
        invoke("UpaliBrojeve", kNumberAfter);
        collectDisplaySprites();
    }
    // Cleared only after a match, so the next cut opens a new pair instead of being compared with
    // a finished one.
    firstWire = Ref<Object>();
}

// Counterpart of Cut for pliers dragged onto a wire: the target comes from the relay's otherObj,
// not from object(). The whole wires are sorted out by sprite name first, because they go to a
// restore and must never become firstWire. A null target means that the pliers were released over
// nothing, and the call ends without effect.
void Kljesta::CutRelease() {
    OnTriggerEnterEvent* relay = otee.get();
    Object* wire = relay != nullptr ? relay->otherObj.get() : nullptr;
    if (wire == nullptr) return;
    const std::string name = spriteNameOf(*wire);
    if (name == wire_cutting::kWholeBlue) {
        RedCut();
        return;
    }
    if (name == wire_cutting::kWholeRed) {
        BlueCut();
        return;
    }
    Object* first = firstWire.get().get();
    if (first == nullptr) {
        cutFirst(*wire);
        // Emptying the relay keeps a later release over nothing from cutting this wire again.
        relay->otherObj = Ref<Object>();
    } else {
        if (!wire_cutting::makePair(spriteNameOf(*first), hasHalves(*first), name, hasHalves(*wire))) {
            Restart();
            return;
        }
        playSound(SOUND_IDS::WIRE_CUT);
        auto* own = wire->get<Kljesta>();
        // Unlike Cut, this shows the number and its marker at once, without the kNumberAfter wait,
        // and so gathers the display's sprites after they are active.
        if (own != nullptr && own->numberToShow.get()) {
            setActive(own->numberToShow, true);
            setActive(own->par, true);
            collectDisplaySprites();
        }
        switchCollider(*wire, false);
        if (KljestaSecenje* pliers = kljestaAnimacijaCut.get()) {
            pliers->PreseciZicu(own != nullptr ? own->kljestaAnimacijaPozicija : glm::vec3(0.0F), Ref<Object>(wire));
        }
        firstWire = Ref<Object>();
        relay->otherObj = Ref<Object>();
        if (auto* ownRelay = object().get<OnTriggerEnterEvent>()) ownRelay->otherObj = Ref<Object>();
    }
    // Reached only after an accepted cut. The mismatch branch returns earlier, since Restart has
    // just deactivated the pliers through ClearClick and selecting them here would undo that.
    selectPliers();
    invoke("test", kReselectAfter);
}

void Kljesta::selectPliers() {
    AssetBarItem* pliers = kljestaAsset.get();
    if (pliers == nullptr) return;
    AssetBar::selected = Ref<Object>(pliers->object());
    if (Object* highlight = pliers->backgroundColor.get()) {
        if (auto* image = highlight->get<Image>()) image->color = kPliersHighlight;
    }
}

void Kljesta::test() { selectPliers(); }

// Shows the wrong cut for a second before the panel is restored. All wire colliders and the
// background collider go off first, so no tap on them can start another cut or close the view
// during that second; RestartDelay and Restart turn them on again. An entry beyond the list shows
// no cut wire, but the restore still follows.
void Kljesta::wholeWireCut(int entry) {
    if (!pliersSelected()) return;
    playSound(SOUND_IDS::WIRE_CUT);
    for (const Ref<BoxCollider>& box : colliders) {
        if (BoxCollider* b = box.get()) b->setEnabled(false);
    }
    if (entry < static_cast<int>(colliders.size())) {
        if (BoxCollider* b = colliders[static_cast<std::size_t>(entry)].get()) {
            if (auto* sprite = b->object().get<Sprite>()) sprite->setEnabled(false);
            setHalves(b->object(), wire_cutting::kHalfShown);
        }
    }
    if (BoxCollider* back = background.get()) back->setEnabled(false);
    invoke("RestartDelay", kRestartAfter);
}

void Kljesta::RedCut() { wholeWireCut(wire_cutting::kBlueWireEntry); }

void Kljesta::BlueCut() { wholeWireCut(wire_cutting::kRedWireEntry); }

// The background is switched on here and not in Restart, because only the whole-wire cuts switch
// it off.
void Kljesta::RestartDelay() {
    if (BoxCollider* back = background.get()) back->setEnabled(true);
    Restart();
}

// Brings the panel back to its uncut state: numbers hidden, pliers deselected, no first wire, and
// every listed wire with its collider and sprite on and its halves hidden. Both the sprite and the
// collider must come back, as CheckZice and CheckCollider read a disabled sprite as a cut wire. It
// doesn't touch panelDone.
void Kljesta::Restart() {
    playSound(SOUND_IDS::ERROR);
    if (ZiceChecker* display = ZiceChecker::instance.get().get()) display->ResetNumber();
    onRestart.fire();
    ClearClick();
    firstWire = Ref<Object>();
    if (OnTriggerEnterEvent* relay = otee.get()) relay->otherObj = Ref<Object>();
    for (const Ref<BoxCollider>& box : colliders) {
        BoxCollider* b = box.get();
        if (b == nullptr) continue;
        b->setEnabled(true);
        if (auto* sprite = b->object().get<Sprite>()) sprite->setEnabled(true);
        setHalves(b->object(), wire_cutting::kHalfHidden);
    }
    if (HintWithAssets* plan = hintWithAssets.get()) plan->SetKypadStepsNotDone(kRestartHint);
}

void Kljesta::UpaliBrojeve() {
    setActive(numberToShow, true);
    setActive(par, true);
}

// Treats a disabled sprite as the mark of a cut wire and takes its collider away, so reopening the
// box doesn't make that wire tappable again.
void Kljesta::CheckCollider() {
    for (const Ref<BoxCollider>& box : colliders) {
        BoxCollider* b = box.get();
        if (b == nullptr) continue;
        const auto* sprite = b->object().get<Sprite>();
        if (sprite != nullptr && !sprite->enabled()) b->setEnabled(false);
    }
}

// Assumes completion and looks for a wire that disproves it. A listed wire counts as cut when its
// sprite is disabled; the two whole wires and entries without a sprite are skipped, so they
// neither block the finish nor complete a step. Steps of cut wires are set again on each run: with
// entries 0 and 4 cut, steps 3 and 7 are marked and the remaining wires keep finish false.
void Kljesta::CheckZice() {
    finish = true;
    HintWithAssets* plan = hintWithAssets.get();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        BoxCollider* b = colliders[i].get();
        if (b == nullptr) continue;
        const auto* sprite = b->object().get<Sprite>();
        if (sprite == nullptr || wire_cutting::isWholeWire(sprite->spriteName())) continue;
        if (sprite->enabled()) {
            finish = false;
        } else if (plan != nullptr) {
            plan->SetStepDone(wire_cutting::stepOfWire(static_cast<int>(i)));
        }
    }
    // A whole wire tapped within the last cut's wait runs this test again, once the pliers are gone.
    if (!finish || panelDone) return;
    // Set before the listeners and the routine run, so that a nested or later call of this test
    // stops at the check above and can't destroy the pliers twice.
    panelDone = true;
    if (MiniGameContrloller* box = kuciste.get()) box->DeactivateListenerOnClose(kBoxResetListener);
    onFinish.fire();
    start(finishPanel());
    if (AssetBarItem* pliers = kljestaAsset.get()) {
        pliers->Deactivate();
        // The item in hand is a separate object from the bar item, so both are destroyed, the one
        // in hand first while the bar item that refers to it is still there.
        if (Object* inHand = pliers->item.get()) engine().destroy(inHand);
        engine().destroy(&pliers->object());
    }
}

// Success sound after 1 s, then five phases of 0.5 s, so the final digits appear about 3.5 s after
// the panel is finished. The overlays are looked up afresh in each phase, since they could
// disappear during a wait.
Routine Kljesta::finishPanel() {
    co_await seconds(kFinishPause);
    playSound(SOUND_IDS::ACHIEVEMENT);
    const auto setOverlays = [this](int order) {
        if (Sprite* red = ugasenaCrvena.get()) red->sortingOrder = order;
        if (Sprite* blue = ugasenaPlava.get()) blue->sortingOrder = order;
    };
    for (int i = 0; i < kFinalBlinks; ++i) {
        setOverlays(i % 2 == 0 ? kOverlayShown : kOverlayHidden);
        co_await seconds(kBlink);
    }
    setOverlays(kOverlayHidden);
    if (ZiceChecker* display = ZiceChecker::instance.get().get()) display->Finish();
    co_await seconds(kBlink);
}

void Kljesta::ClearClick() {
    if (AssetBarItem* pliers = kljestaAsset.get()) pliers->Deactivate();
    if (OnTriggerEnterEvent* relay = otee.get()) relay->otherObj = Ref<Object>();
}

// ==== the pliers' cut

void KljestaSecenje::describe(Schema<KljestaSecenje>& schema) {
    using Self = KljestaSecenje;
    schema.field("deo1", &Self::deo1)
        .field("deo2", &Self::deo2)
        .field("startRot1", &Self::startRot1)
        .field("startRot2", &Self::startRot2);
    // PreseciZicu takes a position, which no content call can pass: only the wires' logic calls it.
}

void KljestaSecenje::whenStarted() {
    // With two or more children the first two replace whatever jaws the content assigned;
    // otherwise the assigned ones stay. The angles are read afterwards, so they belong to the jaws
    // really used.
    if (object().childCount() > 1) {
        deo1 = Ref<Object>(object().child(0));
        deo2 = Ref<Object>(object().child(1));
    }
    if (Object* jaw = deo1.get()) startRot1 = jaw->transform().localEulerAngles();
    if (Object* jaw = deo2.get()) startRot2 = jaw->transform().localEulerAngles();
}

void KljestaSecenje::PreseciZicu(glm::vec3 position, Ref<Object> wire) {
    // A cut that follows within the 0.6 s of the previous animation interrupts it, and the jaws
    // return to their starting angles so that the half-closed pose doesn't become the new base.
    // The earlier wire routine isn't stopped: that wire still has to go cut and be tested.
    if (jawsRunning_) stop(jaws_);
    if (Object* jaw = deo1.get()) jaw->transform().setLocalEulerAngles(startRot1);
    if (Object* jaw = deo2.get()) jaw->transform().setLocalEulerAngles(startRot2);
    transform().setLocalPosition(position);
    jaws_ = start(jawRoutine());
    start(wireRoutine(wire));
}

Routine KljestaSecenje::jawRoutine() {
    jawsRunning_ = true;
    Object* first = deo1.get();
    Object* second = deo2.get();
    if (first == nullptr || second == nullptr) {
        jawsRunning_ = false;
        co_return;
    }
    // The angles are kept in local variables and only written to the jaws, so the steps add up
    // exactly instead of depending on Euler angles read back from the transform.
    glm::vec3 angle1 = first->transform().localEulerAngles();
    glm::vec3 angle2 = second->transform().localEulerAngles();
    const auto showJaws = [&](bool on) {
        if (auto* s = first->get<Sprite>()) s->setEnabled(on);
        if (auto* s = second->get<Sprite>()) s->setEnabled(on);
    };
    showJaws(true);
    // The first pass closes, the second opens. Jaw 1 turns from z to z - 15 and back while jaw 2
    // turns to z + 15 and back, 15 steps of one degree each way.
    for (const float way : {1.0F, -1.0F}) {
        for (int i = 0; i < kJawSteps; ++i) {
            co_await seconds(kJawStep);
            angle1.z -= way;
            angle2.z += way;
            if (Object* jaw = deo1.get()) jaw->transform().setLocalEulerAngles(angle1);
            if (Object* jaw = deo2.get()) jaw->transform().setLocalEulerAngles(angle2);
        }
    }
    showJaws(false);
    jawsRunning_ = false;
}

Routine KljestaSecenje::wireRoutine(Ref<Object> wire) {
    co_await seconds(kWireGoesAfter);
    Object* cut = wire.get();
    if (cut == nullptr) co_return;
    if (auto* sprite = cut->get<Sprite>()) sprite->setEnabled(false);
    setHalves(*cut, wire_cutting::kHalfShown);
    // Comes after the sprite is disabled, because CheckZice would otherwise still count this wire
    // as uncut and the last cut could never finish the panel.
    if (auto* logic = cut->get<Kljesta>()) logic->CheckZice();
}

// ==== the rest of the panel

void KljestaStart::describe(Schema<KljestaStart>& /*schema*/) {}

// firstWire is static and so not tied to one room's objects; without this a leftover wire could be
// taken as the first half of a new pair.
void KljestaStart::whenStarted() { Kljesta::firstWire = Ref<Object>(); }

void Kuciste::describe(Schema<Kuciste>& schema) {
    using Self = Kuciste;
    schema.field("tablaAnim", &Self::tablaAnim)
        .field("background", &Self::background)
        .field("trigger", &Self::trigger)
        .field("kljesta", &Self::kljesta);
    schema.operation("Click", &Self::Click);
}

// With an item in hand the tap only calls that item's Select and the box stays closed. Otherwise
// the box's own collider goes off, so that it doesn't catch taps meant for the wires.
// CheckCollider runs after OpenObject, which leaves cut wires untappable whatever the opening did
// to their colliders.
void Kuciste::Click() {
    if (Object* held = AssetBar::selected.get().get()) {
        if (auto* item = held->get<AssetBarItem>()) item->Select();
        return;
    }
    switchCollider(object(), false);
    if (SetAnimationBool* front = tablaAnim.get()) front->setBoolTrue("Front");
    if (BackgroundController* room = background.get()) room->OpenObject(Ref<Object>(object()));
    if (Kljesta* wire = trigger.get()) wire->CheckCollider();
    if (BoxCollider* pliers = kljesta.get()) pliers->setEnabled(false);
}

void ZiceChecker::describe(Schema<ZiceChecker>& schema) {
    schema.field("numbers", &ZiceChecker::numbers);
    schema.operation("ResetNumber", &ZiceChecker::ResetNumber).operation("Finish", &ZiceChecker::Finish);
}

void ZiceChecker::whenCreated() { instance = Ref<ZiceChecker>(this); }

void ZiceChecker::ResetNumber() {
    for (const Ref<Object>& number : numbers) setActive(number, false);
}

void ZiceChecker::Finish() {
    for (const int i : {kFirstFinalNumber, kSecondFinalNumber}) {
        // A display with fewer digits skips the missing ones instead of reading past the list.
        if (i < static_cast<int>(numbers.size())) setActive(numbers[static_cast<std::size_t>(i)], true);
    }
}

}  // namespace lk
