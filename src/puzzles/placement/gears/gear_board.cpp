/*
 * Runs the gear machine from its screws to the running gears. Both screw routes set flags in
 * `srafovi`; once every entry is true, `SecondMiniGame` sets `srafDone` and, after a delay, the
 * board appears. From then on `Press`, `Drag` and `Release` keep each gear's `pos` and the
 * `occupied` list in step, and `Check` and `ResetForHint` judge the board by `pos` alone. Timed
 * steps go through `invoke` by method name, and each such name is also registered as an operation
 * in `describe`, so a renamed method must change in both places.
 */
#include "puzzles/placement/gears/gear_board.hpp"

#include <algorithm>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/actions/animation_bools.hpp"
#include "kit/actions/object_functions.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk {

LK_COMPONENT(ZupcanikPuzzle);

namespace {

constexpr const char* kTopic = "gears";
constexpr const char* kScrewdriver = "Srafciger";
constexpr const char* kScrewOut = "PodrumSraf";
constexpr const char* kDirection = "direction";
constexpr const char* kFront = "Front";
constexpr int kScrewStepOffset = 6;  ///< A screw at board child i marks step i + 6.
constexpr int kFuelStep = 7;
constexpr int kSolvedStep = 14;
constexpr int kSolvedHint = 2;
constexpr int kPegStepBase = 13;     ///< A right gear on peg p marks step 13 - p in the hint reset.
constexpr int kCloseListener = 2;    ///< Of the opener's close event, off once the screws are out and at the end.
constexpr int kClickListener = 4;    ///< Of the opener's tap event, off once the screws are out.
constexpr int kScrewdriverSlot = 3;  ///< The bar slot, and pick-up, of the screwdriver.
constexpr int kGearSlot = 0;         ///< The bar slot of the gear that comes from the inventory.
constexpr int kInventoryGear = 1;    ///< The gear that the inventory's gear shows.
constexpr int kWheelOrder = 10;      ///< The wheels' sorting order once the machine runs.
constexpr float kBoardAfter = 1.0F;  ///< Seconds from the last screw to the gear board.
constexpr float kScrewdriverBack = 0.02F;
constexpr float kFlickBack = 0.5F;  ///< Seconds the switch stays on after a wrong try.
constexpr float kCheerAfter = 0.5F;
constexpr float kCloseAfter = 1.3F;
constexpr float kButtonAfter = 1.0F;
constexpr float kDragRest = 0.1F;  ///< Seconds that dragging rests after the hint reset.
constexpr float kWakeAfter = 0.1F;
// A raised gear uses two orders, one for its body and one for the wheel just below it, so the top
// moves by 2 for each raise.
constexpr int kOrderStep = 2;

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

bool hintPlays() {
    const HintWithAssets* p = plan();
    return p != nullptr && p->playHint;
}

int currentStep() { return HintWithAssets::currentStep.get(); }

// The hint steps at which a loose gear is offered to the player. By the 13 - p rule these are the
// steps of pegs 4, 1 and 0. The test runs again in the delayed `TurnOnColliderById`, because the
// step may have changed by then.
bool freeGearStep() {
    const int step = currentStep();
    return step == 9 || step == 12 || step == 13;
}

Object* held() { return AssetBar::selected.get().get(); }

Sprite* spriteOf(Object* o) { return o != nullptr ? o->get<Sprite>() : nullptr; }

// The wheel is found by its place as child 1. Once `Check` has moved the wheels to the container
// this no longer finds them, so work on a wheel must come before that move.
Object* wheelOf(Object& gear) { return gear.childCount() > 1 ? &gear.child(1) : nullptr; }

void setDirection(Object* o, int value) {
    if (o == nullptr) return;
    if (auto* animator = o->get<Animator>()) animator->setInteger(kDirection, value);
}

void setBoxCollider(Object* o, bool on) {
    if (o == nullptr) return;
    if (auto* box = o->get<BoxCollider>()) box->setEnabled(on);
}

// An absent bar, a slot out of range or an empty slot is passed over, so callers need not check
// that the item is still there.
void removeFromBar(int slot) {
    AssetBar* bar = AssetBar::instance.get().get();
    if (bar == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= bar->assets.size()) return;
    if (const Ref<Object>& asset = bar->assets[static_cast<std::size_t>(slot)]) bar->RemoveFromAssets(asset);
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

namespace gears {

// Below the ceiling the top grows: with top 15, a piece at 10 gets 16 and the top becomes 17. The
// next piece gets 18 and its wheel 17, which clears the first body at 16. At the ceiling of 43 the
// piece gets 44, the top stays 43 and `stepDown` asks the caller to move the orders back down.
FrontOrders bringToFront(int current, int maxOrder, int ceiling) {
    FrontOrders out;
    out.maxOrder = maxOrder;
    out.raised = current;
    if (current == maxOrder) return out;
    out.changed = true;
    out.raised = maxOrder + 1;
    if (maxOrder < ceiling) {
        out.maxOrder = maxOrder + kOrderStep;
    } else {
        out.stepDown = true;
    }
    return out;
}

// With the default list {1, 3, 5}, a gear on peg 3 gets 1 and a gear on peg 2 gets 2. A gear on no
// peg (-1) would also get 2, but `Check` asks only after every gear has been judged right.
int direction(int peg, const std::vector<int>& rotate) { return contains(rotate, peg) ? 1 : 2; }

}  // namespace gears

void ZupcanikPuzzle::Zupcanik::describe(Record<Zupcanik>& record) {
    record.field("pos", &Zupcanik::pos)
        .field("finalPositions", &Zupcanik::finalPositions)
        .field("hintID", &Zupcanik::hintID);
}

void ZupcanikPuzzle::describe(Schema<ZupcanikPuzzle>& schema) {
    using Self = ZupcanikPuzzle;
    schema.field("zupcanici", &Self::zupcanici)
        .field("srafovi", &Self::srafovi)
        .field("rotate", &Self::rotate)
        .field("prekidac", &Self::prekidac)
        .field("button", &Self::button)
        .field("redButton", &Self::redButton)
        .field("rot1", &Self::rot1)
        .field("rot2", &Self::rot2)
        .field("rot3", &Self::rot3)
        .field("rot4", &Self::rot4)
        .field("background", &Self::background)
        .field("pointer", &Self::pointer)
        .field("pointerMove", &Self::pointerMove)
        .field("startPositions", &Self::startPositions)
        .field("occupied", &Self::occupied)
        .field("pressedID", &Self::pressedID)
        .field("oldPosition", &Self::oldPosition)
        .field("srafDone", &Self::srafDone)
        .field("gorivo", &Self::gorivo)
        .field("maxOrder", &Self::maxOrder)
        .field("blockDrag", &Self::blockDrag)
        .field("checkingPrekidac", &Self::checkingPrekidac)
        .field("resetOnce", &Self::resetOnce)
        .field("tempNumber", &Self::tempNumber);
    schema.operation("RemoveSraf", &Self::RemoveSraf)
        .operation("RemoveSrafDrag", &Self::RemoveSrafDrag)
        .operation("SetGorivo", &Self::SetGorivo)
        .operation("ZupcanikClick", &Self::ZupcanikClick)
        .operation("Click", &Self::Click)
        .operation("Press", &Self::Press)
        .operation("Drag", &Self::Drag)
        .operation("Release", &Self::Release)
        .operation("Check", &Self::Check)
        .operation("ResetForHint", &Self::ResetForHint)
        .operation("CheckHints", &Self::CheckHints)
        .operation("ZupcanikDelay", &Self::ZupcanikDelay)
        .operation("CheckSrafciger", &Self::CheckSrafciger)
        .operation("ReturnPrekidac", &Self::ReturnPrekidac)
        .operation("AchivSound", &Self::AchivSound)
        .operation("Finish", &Self::Finish)
        .operation("ButtonDelay", &Self::ButtonDelay)
        .operation("ReturnBlockDrag", &Self::ReturnBlockDrag)
        .operation("TurnOnColliderById", &Self::TurnOnColliderById);
}

// Takes the index 0 to 4, not the bound number: callers subtract `kFirstGear`, so number 6 is gear
// 2. A number below 4 turns negative and gives null, as does a board without its container.
Object* ZupcanikPuzzle::gear(int k) const {
    if (object().childCount() == 0 || k < 0) return nullptr;
    Object& container = object().child(0);
    if (static_cast<std::size_t>(k) >= container.childCount()) return nullptr;
    return &container.child(static_cast<std::size_t>(k));
}

OnTriggerEnterEvent* ZupcanikPuzzle::relayOf(int k) const {
    Object* g = gear(k);
    if (g == nullptr || g->childCount() == 0) return nullptr;
    return g->child(0).get<OnTriggerEnterEvent>();
}

// A missing gear still gets an entry, a zero vector, so that entry k belongs to gear k. `Release`
// and `ResetForHint` use these places to send gears home.
void ZupcanikPuzzle::whenStarted() {
    startPositions.clear();
    for (int k = 0; k < kGears; ++k) {
        const Object* g = gear(k);
        startPositions.push_back(g != nullptr ? g->transform().localPosition() : glm::vec3(0.0F));
    }
}

// ---- the screws

void ZupcanikPuzzle::screwOut(Object& screw, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < srafovi.size()) srafovi[static_cast<std::size_t>(index)] = true;
    if (auto* animator = screw.get<Animator>()) animator->play(kScrewOut);
    if (auto* functions = screw.get<ObjectFunctions>()) functions->DeactivateObjectDelay(Ref<Object>(screw));
    if (HintWithAssets* p = plan()) p->SetStepDone(index + kScrewStepOffset);
    if (Object* p = pointer.get()) p->setActive(false);
}

void ZupcanikPuzzle::RemoveSraf(int index) {
    Object* item = held();
    if (item == nullptr || item->name() != kScrewdriver) return;
    if (index < 0 || static_cast<std::size_t>(index) >= object().childCount()) return;
    Object& screw = object().child(static_cast<std::size_t>(index));
    screwOut(screw, index);
    // Without its collider the screw cannot be tapped again while its animation plays.
    if (auto* box = screw.get<BoxCollider>()) Engine::current().destroy(box);
    if (std::all_of(srafovi.begin(), srafovi.end(), [](bool out) { return out; })) SecondMiniGame();
}

// The screw comes from the relay's partner instead of a bound index, and its sibling index serves
// as the index into `srafovi`. Unlike the tap, this route does not look at the item in hand.
void ZupcanikPuzzle::RemoveSrafDrag(Ref<OnTriggerEnterEvent> relay) {
    const OnTriggerEnterEvent* r = relay.get();
    if (r == nullptr) return;
    Object* screw = r->otherObj.get();
    if (screw == nullptr) return;
    const int index = static_cast<int>(screw->siblingIndex());
    screwOut(*screw, index);
    if (auto* box = screw->get<BoxCollider>()) Engine::current().destroy(box);
    invoke("CheckSrafciger", kScrewdriverBack);
    if (std::all_of(srafovi.begin(), srafovi.end(), [](bool out) { return out; })) SecondMiniGame();
}

// Runs shortly after a screw was dragged out and puts the screwdriver back in hand, with its bar
// highlight at full opacity. The hand and the slots are tested afresh, since the last screw's
// `SecondMiniGame` may have taken the item out of the bar in between.
void ZupcanikPuzzle::CheckSrafciger() {
    if (held() == nullptr) return;
    AssetBar* bar = AssetBar::instance.get().get();
    if (bar == nullptr) return;
    const auto slot = static_cast<std::size_t>(kScrewdriverSlot);
    if (slot < bar->assetsOnScene.size()) AssetBar::selected = bar->assetsOnScene[slot];
    if (slot >= bar->assets.size() || !bar->assets[slot]) return;
    Object& barSlot = *bar->assets[slot];
    if (barSlot.childCount() < 2) return;
    Object& highlight = barSlot.child(1);
    if (auto* graphic = highlight.get<Graphic>()) graphic->color.a = 1.0F;
    if (auto* sprite = highlight.get<Sprite>()) sprite->color.a = 1.0F;
}

// Ends the screw stage. `srafDone` is set at once, so `ZupcanikClick` is open from here, while the
// board itself appears only after `kBoardAfter`.
void ZupcanikPuzzle::SecondMiniGame() {
    if (Object* o = opener()) {
        if (auto* closeUp = o->get<MiniGameContrloller>()) closeUp->DeactivateListenerOnClose(kCloseListener);
        if (auto* taps = o->get<ObjectClickEvents>()) taps->DeactivateListenerOnClick(kClickListener);
    }
    removeFromBar(kScrewdriverSlot);
    srafDone = true;
    logInfo(kTopic, "Srafovi done");
    invoke("ZupcanikDelay", kBoardAfter);
}

Object* ZupcanikPuzzle::opener() const {
    auto* closeUp = object().getInParent<MiniGameContrloller>();
    return closeUp != nullptr ? &closeUp->object() : nullptr;
}

// Callers run this right after switching an object on, when the set of visible sprites has grown.
void ZupcanikPuzzle::refreshFade() {
    if (auto* fade = object().getInParent<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
}

void ZupcanikPuzzle::ZupcanikDelay() {
    if (object().childCount() > 0) object().child(0).setActive(true);
    refreshFade();
}

// Adds the gear carried in the inventory to the board. Before the screws are out the tap does
// nothing and the item stays in the bar.
void ZupcanikPuzzle::ZupcanikClick() {
    if (!srafDone) return;
    if (Object* g = gear(kInventoryGear)) g->setActive(true);
    refreshFade();
    removeFromBar(kGearSlot);
}

void ZupcanikPuzzle::SetGorivo() {
    if (HintWithAssets* p = plan()) p->SetStepDone(kFuelStep);
    gorivo = true;
}

void ZupcanikPuzzle::Click() {}

// ---- the gears

void ZupcanikPuzzle::raise(int k) {
    Object* g = gear(k);
    Sprite* body = spriteOf(g);
    if (body == nullptr) return;
    const int before = body->sortingOrder;
    const gears::FrontOrders orders = gears::bringToFront(before, maxOrder, kOrderCeiling);
    // A gear already at the top order keeps its place, and the other gears are not touched.
    if (!orders.changed) return;
    body->sortingOrder = orders.raised;
    if (Sprite* wheel = spriteOf(wheelOf(*g))) wheel->sortingOrder = orders.raised - 1;
    maxOrder = orders.maxOrder;
    if (!orders.stepDown) return;
    // The raised gear is in this pass too, since its new order is above `before`. For example, at
    // top 43 a gear raised from 30 gets 44 and comes down to 42, while one at 42 goes to 40 and
    // one at 28 stays. The orders keep their sequence and remain under the ceiling.
    for (int other = 0; other < kGears; ++other) {
        Object* o = gear(other);
        Sprite* s = spriteOf(o);
        if (s == nullptr || s->sortingOrder <= before) continue;
        s->sortingOrder -= kOrderStep;
        if (Sprite* wheel = spriteOf(wheelOf(*o))) wheel->sortingOrder -= kOrderStep;
    }
}

// Lifting a gear undoes its placement: its peg leaves `occupied` and its `pos` becomes -1. Without
// the first, `Release` would find the gear's own peg taken and send the gear home; without the
// second, `Check` would still count it as placed.
void ZupcanikPuzzle::Press(int id) {
    const int k = id - kFirstGear;
    Object* g = gear(k);
    if (g == nullptr) return;
    raise(k);
    if (OnTriggerEnterEvent* relay = relayOf(k); relay != nullptr && relay->otherObj) {
        const Object* peg = relay->otherObj.get();
        std::erase_if(occupied, [peg](const Ref<Object>& o) { return o.get() == peg; });
    }
    // `Drag` measures the finger's movement from this point, so it must be set before the first
    // drag of the gear.
    if (const auto point = kit::pointerPoint(*g)) oldPosition = *point;
    pressedID = id;
    if (static_cast<std::size_t>(k) < zupcanici.size()) zupcanici[static_cast<std::size_t>(k)].pos = -1;
}

void ZupcanikPuzzle::Drag(int id) {
    if (blockDrag) {
        logInfo(kTopic, "DRAG BLOCKED");
        return;
    }
    if (Object* g = gear(id - kFirstGear)) kit::dragByPointer(*g, oldPosition);
}

// Settles the gear on the peg its relay touches. With no peg there, or when `id` is not the gear
// last pressed, nothing happens: the gear lies where it was dropped and its `pos` stays -1 from
// `Press`.
void ZupcanikPuzzle::Release(int id) {
    const int k = id - kFirstGear;
    OnTriggerEnterEvent* relay = relayOf(k);
    if (relay == nullptr || !relay->otherObj || id != pressedID) return;
    Object& peg = *relay->otherObj;
    Object& g = *gear(k);
    const bool taken =
        std::any_of(occupied.begin(), occupied.end(), [&peg](const Ref<Object>& o) { return o.get() == &peg; });
    // One peg holds one gear. A gear dropped on a taken peg goes back to its start position, and
    // `occupied` and `pos` are left as they are.
    if (taken) {
        if (static_cast<std::size_t>(k) < startPositions.size())
            g.transform().setLocalPosition(startPositions[static_cast<std::size_t>(k)]);
        return;
    }
    occupied.emplace_back(peg);
    kit::playSound(SOUND_IDS::OTVARANJE_RAZVODNE_KUTIJE);
    // Only while a hint plays does a placement move the plan on, and it does so whether or not the
    // peg is right for this gear.
    if (hintPlays()) {
        plan()->delay = 0.0F;
        if (Object* p = pointer.get()) p->setActive(false);
        plan()->SetNextStepDone();
    }
    // The gear snaps to the peg in world space, as gear and peg need not share a parent. The start
    // positions, by contrast, are local.
    g.transform().setPosition(peg.transform().position());
    if (static_cast<std::size_t>(k) < zupcanici.size())
        zupcanici[static_cast<std::size_t>(k)].pos = static_cast<int>(peg.siblingIndex());
    pressedID = -1;
}

// ---- the switch

void ZupcanikPuzzle::Check() {
    logInfo(kTopic, "Check");
    if (!gorivo) {
        logInfo(kTopic, "No fuel!");
        CheckPrekidac();
        return;
    }
    for (const Zupcanik& z : zupcanici) {
        // Two allowed pegs can both be right: with `finalPositions` {1, 3}, a gear on 3 passes and
        // one on 2 fails. A gear off the board has -1, which fails as long as -1 is not listed.
        if (!contains(z.finalPositions, z.pos)) {
            CheckPrekidac();
            return;
        }
    }
    kit::playSound(SOUND_IDS::ALL_PIECES_TURNING);
    logInfo(kTopic, "<color=blue>All done!</color>");
    for (int k = 0; k < kGears; ++k) {
        if (Object* g = gear(k)) {
            if (Sprite* wheel = spriteOf(wheelOf(*g))) wheel->sortingOrder = kWheelOrder;
        }
    }
    Object* opener = this->opener();
    if (opener != nullptr) {
        if (auto* closeUp = opener->get<MiniGameContrloller>()) closeUp->DeactivateListenerOnClose(kCloseListener);
    }
    if (HintWithAssets* p = plan()) {
        p->SetStepsDone(kSolvedHint);
        p->SetStepDone(kSolvedStep);
    }
    // A wrong try less than `kFlickBack` earlier may still have its return waiting, which would
    // switch the running machine off again.
    cancelInvoke("ReturnPrekidac");
    if (Object* on = prekidac.get()) on->setActive(true);
    refreshFade();
    Engine& engine = Engine::current();
    if (opener != nullptr) {
        if (auto* box = opener->get<BoxCollider>()) engine.destroy(box);
    }
    // Off only while the gears turn; `Finish` switches it on again after `kCloseAfter`.
    if (BoxCollider* box = background.get()) box->setEnabled(false);
    if (object().childCount() > 0) {
        // With these colliders gone the gears can no longer be picked up, so each `pos` stays as
        // it was judged.
        for (BoxCollider* box : object().child(0).getAllInChildren<BoxCollider>(true)) engine.destroy(box);
    }
    Object* container = object().childCount() > 0 ? &object().child(0) : nullptr;
    for (std::size_t k = 0; k < zupcanici.size(); ++k) {
        Object* g = gear(static_cast<int>(k));
        if (g == nullptr) continue;
        const int turn = gears::direction(zupcanici[k].pos, rotate);
        setDirection(g, turn);
        Object* wheel = wheelOf(*g);
        setDirection(wheel, turn);
        // Outside its gear the wheel no longer inherits the gear's own motion. The loop still
        // looks up gears by child index, so the arriving wheels must not shift the container's
        // first children.
        if (wheel != nullptr && container != nullptr) wheel->setParent(container, true);
    }
    for (const Ref<Object>* wheel : {&rot1, &rot2, &rot3, &rot4}) setDirection(wheel->get(), 1);
    invoke("AchivSound", kCheerAfter);
    // Counts from the same moment as the cheer, not after it. `Finish` then waits `kButtonAfter`
    // more, so the button changes 2.3 seconds after the successful try.
    invoke("Finish", kCloseAfter);
}

// Shows a failed try by flicking the switch on for half a second. `checkingPrekidac` drops further
// failed tries until `ReturnPrekidac` clears it, so quick taps do not stack up sounds and timers.
void ZupcanikPuzzle::CheckPrekidac() {
    if (checkingPrekidac) return;
    kit::playSound(SOUND_IDS::ALL_PIECES_TURNING);
    if (Object* on = prekidac.get()) on->setActive(true);
    refreshFade();
    checkingPrekidac = true;
    invoke("ReturnPrekidac", kFlickBack);
}

void ZupcanikPuzzle::ReturnPrekidac() {
    kit::playSound(SOUND_IDS::ALL_PIECES_TURNING);
    if (Object* on = prekidac.get()) on->setActive(false);
    checkingPrekidac = false;
}

void ZupcanikPuzzle::AchivSound() { kit::playSound(SOUND_IDS::ACHIEVEMENT); }

void ZupcanikPuzzle::Finish() {
    if (auto* bools = object().getInParent<SetAnimationBool>()) bools->setBoolFalse(kFront);
    if (BoxCollider* box = background.get()) box->setEnabled(true);
    invoke("ButtonDelay", kButtonAfter);
}

void ZupcanikPuzzle::ButtonDelay() {
    if (Object* b = button.get()) b->setActive(true);
    if (Object* b = redButton.get()) b->setActive(false);
}

// ---- the hint

void ZupcanikPuzzle::ResetForHint() {
    if (resetOnce) return;
    PointerAnim* finger = pointerMove ? pointerMove->get<PointerAnim>() : nullptr;
    if (finger != nullptr) finger->SetOrderHundred();
    // Keeps a drag still under way from pulling a gear off again just after it was sent home.
    // `ReturnBlockDrag` lifts this after `kDragRest`.
    blockDrag = true;
    if (HintWithAssets* p = plan()) p->delay = 0.0F;
    for (std::size_t k = 0; k < zupcanici.size(); ++k) {
        Zupcanik& z = zupcanici[k];
        if (contains(z.finalPositions, z.pos)) {
            // The step follows the peg and not the gear: a gear standing right on peg 3 marks step
            // 10, whichever gear it is.
            if (HintWithAssets* p = plan()) p->SetStepDoneNoCollider(kPegStepBase - z.pos);
            logInfo(kTopic, "{}", kPegStepBase - z.pos);
            continue;
        }
        Object* g = gear(static_cast<int>(k));
        if (g != nullptr && k < startPositions.size()) g->transform().setLocalPosition(startPositions[k]);
        // Only the peg this gear stood on comes free: right gears keep theirs, so no peg can take two gears.
        if (OnTriggerEnterEvent* relay = relayOf(static_cast<int>(k))) {
            const Object* peg = relay->otherObj.get();
            if (peg != nullptr) std::erase_if(occupied, [peg](const Ref<Object>& o) { return o.get() == peg; });
            // Otherwise the relay would go on naming the old peg although the gear is home, and
            // `Release` takes its peg from there.
            relay->otherObj = nullptr;
        }
        z.pos = -1;
    }
    // Must come after the loop, because `freeGear` looks for `pos` -1 and the loop has just given
    // that to the misplaced gears.
    if (freeGearStep()) {
        logInfo(kTopic, "Proso = {}", currentStep());
        if (finger != nullptr) {
            if (Object* start = freeGear()) finger->SetStartTransform(Ref<Object>(*start));
        }
    }
    invoke("ReturnBlockDrag", kDragRest);
    resetOnce = true;
}

// Looks only at gears 0 to 2 and takes the first one without a peg. If gear 0 stands right and
// gear 1 was just sent home, it returns gear 1. When none of them is free, the board itself
// becomes the finger's starting point.
Object* ZupcanikPuzzle::freeGear() {
    constexpr int kSearched = 3;
    for (int k = 0; k < kSearched && static_cast<std::size_t>(k) < zupcanici.size(); ++k) {
        if (zupcanici[static_cast<std::size_t>(k)].pos != -1) continue;
        Object* g = gear(k);
        if (g == nullptr) continue;
        setBoxCollider(g, true);
        if (g->childCount() > 0) setBoxCollider(&g->child(0), true);
        tempNumber = k;
        // The colliders are switched on now and once more after `kWakeAfter`; `tempNumber` carries
        // the gear over to that second call.
        invoke("TurnOnColliderById", kWakeAfter);
        logInfo(kTopic, "{}", k);
        return g;
    }
    return &object();
}

void ZupcanikPuzzle::TurnOnColliderById() {
    if (!freeGearStep()) return;
    Object* g = gear(tempNumber);
    if (g == nullptr) return;
    setBoxCollider(g, true);
    if (g->childCount() > 0) setBoxCollider(&g->child(0), true);
}

void ZupcanikPuzzle::ReturnBlockDrag() { blockDrag = false; }

// Only writes to the log and changes no state.
void ZupcanikPuzzle::CheckHints() {
    for (std::size_t k = 0; k < zupcanici.size(); ++k) {
        if (contains(zupcanici[k].finalPositions, zupcanici[k].pos)) logInfo(kTopic, "{}", k);
    }
}

}  // namespace lk
