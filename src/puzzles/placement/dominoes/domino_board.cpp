/*
 * Runs a dominoes board on which touching halves of different dominoes must show equal numbers.
 * Trigger relays on a domino's children 3 and 4 name the cells beneath it, and letting go or
 * ending a turn makes CheckDots claim both cells or neither. A claim lives in the cells, as domina
 * and currentNumber, and a press gives it up. New claims lead through RefreshPositions to
 * RefreshDelay, which a moment later tests the whole board and calls Finish; from there two
 * delayed calls close the board. Hint steps work on the same dominoes and cells by switching taps,
 * drags and boxes.
 */
#include "puzzles/placement/dominoes/domino_board.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/actions/animation_bools.hpp"
#include "kit/actions/on_enable_on_disable.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk {

LK_COMPONENT(DominaPiece);
LK_COMPONENT(DominaPlaceHolder);
LK_COMPONENT(DomineController);
LK_COMPONENT(DominaHelper);

namespace {

constexpr const char* kTopic = "dominoes";
constexpr float kTapTime = 0.25F;   ///< Seconds a press may last and still turn the domino.
constexpr float kTurnStep = 19.0F;  ///< Degrees per frame of a turn.
constexpr float kQuarter = 90.0F;
constexpr float kFullTurn = 360.0F;
// A turn that ends at 360 degrees is recognised by the angle having started again from 0 and still
// being below this.
constexpr float kWrapBelow = 50.0F;
constexpr float kSnapWithin = 1.0F;
constexpr float kTop = 2.0F;  ///< The world rectangle a domino is held in.
constexpr float kBottom = -2.7F;
constexpr float kRight = 4.6F;
constexpr float kLeft = -6.3F;
// From 15 in steps of 2 this is reached after 14 raises. The halves, one order higher at 44, still
// stay below kPointerOrder.
constexpr int kOrderCeiling = 43;
constexpr int kOrderStep = 2;
constexpr int kPointerOrder = 50;
constexpr float kRecheckAfter = 0.02F;
constexpr float kCloseAfter = 1.3F;
constexpr float kOpenAfter = 1.0F;
constexpr float kSoundRest = 0.2F;
constexpr float kHintDepth = 8.0F;
constexpr int kSolvedHint = 2;
constexpr int kCloseListenerA = 5;
constexpr int kCloseListenerB = 6;
constexpr const char* kFront = "Front";
constexpr const char* kTapOnlyOnce[] = {"Domina (6)", "Domina (10)", "Domina (11)", "Domina (14)"};

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

// Without a plan no hint counts as playing.
bool hintPlays() {
    const HintWithAssets* p = plan();
    return p != nullptr && p->playHint;
}

void nextStep() {
    if (HintWithAssets* p = plan()) p->SetNextStepDone();
}

void setBox(Object* o, bool on) {
    if (o == nullptr) return;
    if (auto* box = o->get<BoxCollider>()) box->setEnabled(on);
}

// With set, each sprite takes value and delta is ignored; without it, each is shifted by delta and
// keeps its place relative to the others.
void orderUnder(Object& o, int delta, bool set, int value) {
    for (Sprite* s : o.getAllInChildren<Sprite>(true)) s->sortingOrder = set ? value : s->sortingOrder + delta;
}

OnTriggerEnterEvent* relayOn(const Object& domino, std::size_t child) {
    return domino.childCount() > child ? domino.child(child).get<OnTriggerEnterEvent>() : nullptr;
}

/// The done rule read afresh, without touching the cell.
bool meetsRule(const DominaPlaceHolder& cell) {
    int matching = 0;
    for (const Ref<DominaPlaceHolder>& n : cell.connectedDots) {
        const DominaPlaceHolder* other = n.get();
        // The domino comparison leaves out the cell's other half, so a double does not match
        // itself. It also keeps two empty cells, both with no domino, from matching on their equal
        // numbers.
        if (other != nullptr && other->domina.get() != cell.domina.get() && other->currentNumber == cell.currentNumber)
            ++matching;
    }
    return dominoes::cellDone(matching, static_cast<int>(cell.connectedDots.size()));
}

}  // namespace

namespace dominoes {

// One neighbour is allowed for the other half of the same domino, which is not counted as a match.
// A cell with four neighbours therefore needs three matches, and one with a single neighbour needs
// none.
bool cellDone(int matching, int neighbours) { return matching >= neighbours - 1; }

}  // namespace dominoes

// ---- a domino

void DominaPiece::describe(Schema<DominaPiece>& schema) {
    using Self = DominaPiece;
    schema.field("left", &Self::left)
        .field("right", &Self::right)
        .field("rotateOffset", &Self::rotateOffset)
        .field("startPos", &Self::startPos)
        .field("startZ", &Self::startZ)
        .field("oldPos", &Self::oldPos)
        .field("currentPos", &Self::currentPos)
        .field("canRotate", &Self::canRotate)
        .field("rotate", &Self::rotate)
        .field("currentAngle", &Self::currentAngle)
        .field("bothGood", &Self::bothGood);
    // clickTimer is started by invoke with this very string, so a rename has to cover both places.
    schema.operation("Press", &Self::Press)
        .operation("Drag", &Self::Drag)
        .operation("Release", &Self::Release)
        .operation("Click", &Self::Click)
        .operation("ReleaseOther", &Self::ReleaseOther)
        .operation("ResetDomine", &Self::ResetDomine)
        .operation("CheckDots", &Self::CheckDots)
        .operation("CheckPos", &Self::CheckPos)
        .operation("clickTimer", &Self::clickTimer);
}

void DominaPiece::whenCreated() {
    // Pips are numbered from 1 and children from 0, so a 3 leaves only child 2 active. A number
    // below 1 leaves the half as content made it.
    const auto showPip = [this](std::size_t half, int number) {
        if (object().childCount() <= half || number < 1) return;
        Object& pips = object().child(half);
        for (std::size_t i = 0; i < pips.childCount(); ++i) pips.child(i).setActive(static_cast<int>(i) == number - 1);
    };
    showPip(1, left);
    showPip(2, right);
}

void DominaPiece::whenStarted() {
    if (auto* fade = object().getInParent<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
    maxOrder = 15;
    // The position is taken locally and the angle in world terms; ResetDomine writes each back in
    // the same terms.
    startPos = object().transform().localPosition();
    startZ = object().transform().eulerAngles().z;
}

// Null when the child, its relay, a touched object or that object's cell component is absent,
// which callers read as lying off the board.
DominaPlaceHolder* DominaPiece::cellUnder(int child) const {
    OnTriggerEnterEvent* relay = relayOn(object(), static_cast<std::size_t>(child));
    Object* cell = relay != nullptr ? relay->otherObj.get() : nullptr;
    return cell != nullptr ? cell->get<DominaPlaceHolder>() : nullptr;
}

void DominaPiece::freeOwnCells() {
    // Only the cells this domino holds: a loose domino lying over another's cells must not free them.
    for (int child : {3, 4}) {
        DominaPlaceHolder* cell = cellUnder(child);
        if (cell == nullptr || cell->domina.get() != &object()) continue;
        cell->currentNumber = -1;
        cell->domina = nullptr;
    }
}

void DominaPiece::forgetCells() {
    for (std::size_t child : {std::size_t{3}, std::size_t{4}}) {
        if (OnTriggerEnterEvent* relay = relayOn(object(), child)) relay->otherObj = nullptr;
    }
}

// Puts the domino above the others when it is pressed. Below the ceiling it takes maxOrder for its
// body and one more for its halves, 15 and 16 for instance, and the next raise gets 17.
void DominaPiece::raise() {
    auto* body = object().get<Sprite>();
    if (body == nullptr) return;
    const int before = body->sortingOrder;
    if (before == maxOrder.get()) return;
    body->sortingOrder = maxOrder;
    for (std::size_t half : {std::size_t{1}, std::size_t{2}}) {
        if (object().childCount() > half) orderUnder(object().child(half), 0, true, maxOrder + 1);
    }
    if (maxOrder < kOrderCeiling) {
        maxOrder += kOrderStep;
        return;
    }
    Object* container = object().parent();
    if (container == nullptr) return;
    for (std::size_t i = 0; i < container->childCount(); ++i) {
        Object& other = container->child(i);
        auto* s = other.get<Sprite>();
        // At the ceiling the orders are closed up instead. A domino raised from 21 has just been
        // given 43; those from 23 to 41 drop to 21 to 39, and it drops itself to 41 as it is part
        // of the loop. That leaves 43 free for the next raise and keeps the order of the rest.
        if (s == nullptr || s->sortingOrder <= before) continue;
        s->sortingOrder -= kOrderStep;
        for (std::size_t half : {std::size_t{1}, std::size_t{2}}) {
            if (other.childCount() > half) orderUnder(other.child(half), -kOrderStep, false, 0);
        }
    }
}

void DominaPiece::Press() {
    raise();
    if (const auto point = kit::pointerPoint(object())) oldPos = *point;
    // Drag measures the movement of this press from here.
    currentPos = object().transform().position();
    // The cells must be empty while the domino is in the air, since CheckDots refuses occupied
    // ones on release, even when the domino itself occupies them.
    freeOwnCells();
    // A timer left from the previous press would end this one's tap early: pressed at 0 s and
    // again at 0.2 s, the old timer would fire only 0.05 s into the second press.
    cancelInvoke();
    canRotate = true;
    invoke("clickTimer", kTapTime);
}

void DominaPiece::clickTimer() {
    logInfo(kTopic, "Timer gone!");
    canRotate = false;
}

void DominaPiece::Drag() {
    kit::dragByPointer(object(), oldPos);
    const glm::vec3 p = object().transform().position();
    // Going too far along either axis rules out a turn for the rest of the press, even if the
    // domino comes back.
    if (std::abs(p.x - currentPos.x) > rotateOffset || std::abs(p.y - currentPos.y) > rotateOffset) canRotate = false;
}

void DominaPiece::Release() {
    // The order matters: CheckPos moves the domino only when CheckDots has just set bothGood.
    CheckDots(true);
    CheckPos();
}

void DominaPiece::ReleaseOther() {
    CheckDots(false);
    CheckPos();
}

void DominaPiece::Click() {
    // A new turn during a running one would move the target angle, and a long press or a drag is
    // not a tap.
    if (rotate || !canRotate) return;
    currentAngle = object().transform().localEulerAngles().z + kQuarter;
    // freeOwnCells finds the cells through the relays, so it has to run before forgetCells empties
    // them. The old cells are forgotten because the turned domino covers others.
    freeOwnCells();
    forgetCells();
    if (hintPlays()) nextStep();
    if (auto* board = object().getInParent<DomineController>()) {
        if (Object* p = board->pointer.get()) p->setActive(false);
    }
    kit::playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
    rotate = true;
}

void DominaPiece::everyFrame() {
    Transform& t = object().transform();
    if (rotate) {
        t.rotate(glm::vec3(0.0F, 0.0F, kTurnStep));
        const float a = t.localEulerAngles().z;
        bool ended = false;
        // From 0 the angle goes 19, 38, 57, 76, 95; 95 is past 89, so the turn is set to exactly
        // 90 on the fifth frame.
        if (a >= currentAngle - kSnapWithin) {
            t.setEulerAngles(glm::vec3(0.0F, 0.0F, currentAngle));
            // A turn from 270 aims at 360, but after 346 the angle reads 5 and would not get near
            // the target, so this case ends it at 0.
            ended = true;
        } else if (a > 0.0F && a < kWrapBelow && currentAngle == kFullTurn) {
            t.setEulerAngles(glm::vec3(0.0F));
            ended = true;
        }
        if (ended) {
            setBox(&object(), true);
            // The position is not corrected here; a successful claim asks for the board's recheck,
            // and RefreshDelay goes on to CheckPos.
            CheckDots(true);
            rotate = false;
        }
    }
    glm::vec3 p = t.position();
    // Applied on each frame, whether the domino was moved by a drag, a snap or something else;
    // writing only on a difference leaves a domino inside the rectangle untouched.
    const glm::vec3 held{std::clamp(p.x, kLeft, kRight), std::clamp(p.y, kBottom, kTop), p.z};
    if (held != p) t.setPosition(held);
}

void DominaPiece::CheckDots(bool recheck) {
    bothGood = false;
    DominaPlaceHolder* first = cellUnder(3);
    DominaPlaceHolder* second = cellUnder(4);
    // Both cells must be there and free before either is written, so a domino never holds just one
    // through this method. A domino already holding its cells also leaves here, with bothGood
    // false, and CheckPos then lets it lie.
    if (first == nullptr || second == nullptr || first->domina || second->domina) return;
    first->currentNumber = left;
    first->domina = Ref<Object>(object());
    first->CheckDone();
    second->currentNumber = right;
    second->domina = Ref<Object>(object());
    second->CheckDone();
    if (hintPlays()) nextStep();
    // A new number can complete cells next to it, so their done flags are renewed as well.
    for (DominaPlaceHolder* cell : {first, second}) {
        for (const Ref<DominaPlaceHolder>& n : cell->connectedDots) {
            if (DominaPlaceHolder* other = n.get()) other->CheckDone();
        }
    }
    bothGood = true;
    // A short tap in place stays silent here, as canRotate is still set and Click makes its own
    // sound.
    if (!canRotate || hintPlays()) kit::playSound(SOUND_IDS::PIECE_RELEASE);
    // RefreshDelay passes false, so the board's own pass does not schedule another one.
    if (recheck) {
        if (auto* board = object().getInParent<DomineController>()) board->RefreshPositions();
    }
}

void DominaPiece::CheckPos() {
    DominaPlaceHolder* first = cellUnder(3);
    DominaPlaceHolder* second = cellUnder(4);
    if (first == nullptr || second == nullptr || !bothGood) return;
    const glm::vec3 a = first->object().transform().position();
    const glm::vec3 b = second->object().transform().position();
    const float z = object().transform().position().z;
    // The domino's centre belongs halfway between its cells: with cells at x 1 and 2 it lies at
    // 1.5. Its depth is kept.
    object().transform().setPosition({(a.x + b.x) / 2.0F, (a.y + b.y) / 2.0F, z});
}

// Resets the whole board, whichever domino it is called on. The cells are cleared after the
// dominoes, and only when a board is found above.
void DominaPiece::ResetDomine() {
    auto* board = object().getInParent<DomineController>();
    Object* container = object().parent();
    if (container == nullptr) return;
    // The container's last child is left out, as it is in DomineController::pieces. Writing i + 1
    // keeps an empty container from wrapping the unsigned count.
    for (std::size_t i = 0; i + 1 < container->childCount(); ++i) {
        auto* d = container->child(i).get<DominaPiece>();
        if (d == nullptr) continue;
        d->bothGood = false;
        d->object().transform().setLocalPosition(d->startPos);
        d->object().transform().setEulerAngles({0.0F, 0.0F, d->startZ});
        d->forgetCells();
    }
    if (board == nullptr) return;
    if (Object* cells = board->positions.get()) {
        for (DominaPlaceHolder* cell : cells->getAllInChildren<DominaPlaceHolder>(true)) cell->ResetDominu();
    }
}

// ---- a cell

void DominaPlaceHolder::describe(Schema<DominaPlaceHolder>& schema) {
    using Self = DominaPlaceHolder;
    schema.field("connectedDots", &Self::connectedDots)
        .field("pointer", &Self::pointer)
        .field("currentNumber", &Self::currentNumber)
        .field("domina", &Self::domina)
        .field("done", &Self::done)
        .field("newPos", &Self::newPos);
    schema.operation("CheckDone", &Self::CheckDone)
        .operation("SetStartPosition", &Self::SetStartPosition)
        .operation("SetDestination", &Self::SetDestination)
        .operation("SetClick", &Self::SetClick)
        .operation("ResetDominu", &Self::ResetDominu);
}

// A check also hides the cell's hint pointer, so placing a domino here or beside it takes the
// pointer away.
void DominaPlaceHolder::CheckDone() {
    if (Object* p = pointer.get()) p->setActive(false);
    done = meetsRule(*this);
}

void DominaPlaceHolder::everyFrame() {
    Object* p = pointer.get();
    if (p == nullptr || p->childCount() == 0) return;
    // Set again on each frame, which keeps the pointer above the dominoes whatever else changes
    // its order meanwhile.
    if (auto* s = p->child(0).get<Sprite>()) s->sortingOrder = kPointerOrder;
}

// Prepares a hint step that drags the domino: its relay boxes go on so that it can find cells, and
// its first tap listener goes off while dragging is allowed.
void DominaPlaceHolder::SetStartPosition(Ref<Object> domino) {
    Object* d = domino.get();
    if (d == nullptr) return;
    if (Object* p = pointer.get()) {
        if (auto* finger = p->get<PointerAnim>()) finger->SetStartTransform(domino);
    }
    for (std::size_t half : {std::size_t{3}, std::size_t{4}}) {
        if (d->childCount() > half) setBox(&d->child(half), true);
    }
    if (auto* taps = d->get<ObjectClickEvents>()) {
        taps->DeactivateListenerOnClick(0);
        taps->EnableDrag();
    }
}

void DominaPlaceHolder::SetDestination(Ref<DominaPlaceHolder> cell) {
    DominaPlaceHolder* c = cell.get();
    if (c == nullptr) return;
    // The second cell of the target is the neighbour at index 1, so the order of connectedDots in
    // content matters. Without it the pointer aims at the given cell alone.
    DominaPlaceHolder* d = c->connectedDots.size() > 1 ? c->connectedDots[1].get() : nullptr;
    const glm::vec3 a = c->object().transform().position();
    const glm::vec3 b = d != nullptr ? d->object().transform().position() : a;
    newPos = {(a.x + b.x) / 2.0F, (a.y + b.y) / 2.0F, kHintDepth};
    if (Object* p = pointer.get()) {
        if (auto* finger = p->get<PointerAnim>()) finger->SetDestinationVector(newPos);
    }
    // While a hint plays, RefreshDelay leaves the cells' boxes off, so the two target cells have
    // to be switched on here.
    setBox(&c->object(), true);
    if (d != nullptr) setBox(&d->object(), true);
}

void DominaPlaceHolder::SetClick(Ref<Object> domino) {
    Object* d = domino.get();
    if (d == nullptr) return;
    // These dominoes get no tap in this step: the plan moves on at once, and neither pointer nor
    // taps are touched.
    for (const char* name : kTapOnlyOnce) {
        if (d->name() == name) {
            logInfo(kTopic, "Once!");
            nextStep();
            return;
        }
    }
    auto* board = d->getInParent<DomineController>();
    Object* tapPointer = board != nullptr ? board->pointer.get() : nullptr;
    if (tapPointer != nullptr) {
        if (auto* placer = tapPointer->get<OnEnableOnDisable>()) placer->SetPosition(domino);
    }
    if (auto* taps = d->get<ObjectClickEvents>()) {
        // The reverse of SetStartPosition: tapping is allowed and dragging is not. The tap reaches
        // DominaPiece::Click, which hides the pointer and moves the plan on.
        taps->EnableAll();
        taps->DisableDrag();
    }
    if (tapPointer != nullptr && tapPointer->childCount() > 0) {
        if (auto* s = tapPointer->child(0).get<Sprite>()) s->sortingOrder = kPointerOrder;
    }
}

void DominaPlaceHolder::ResetDominu() {
    currentNumber = -1;
    domina = nullptr;
    done = false;
}

// ---- the board

void DomineController::describe(Schema<DomineController>& schema) {
    using Self = DomineController;
    schema.field("positions", &Self::positions).field("otvorena", &Self::otvorena).field("pointer", &Self::pointer);
    // RefreshDelay, CloseMiniGameDelay and Delay are invoked by these strings, so their names must
    // match the calls.
    schema.operation("CheckFinish", &Self::CheckFinish)
        .operation("CheckPositions", &Self::CheckPositions)
        .operation("RefreshPositions", &Self::RefreshPositions)
        .operation("RefreshDelay", &Self::RefreshDelay)
        .operation("CloseMiniGameDelay", &Self::CloseMiniGameDelay)
        .operation("Delay", &Self::Delay);
}

std::vector<DominaPlaceHolder*> DomineController::cells() const {
    std::vector<DominaPlaceHolder*> found;
    if (Object* c = positions.get()) {
        for (std::size_t i = 0; i < c->childCount(); ++i) {
            if (auto* cell = c->child(i).get<DominaPlaceHolder>()) found.push_back(cell);
        }
    }
    return found;
}

std::vector<DominaPiece*> DomineController::pieces() const {
    std::vector<DominaPiece*> found;
    if (object().childCount() == 0) return found;
    Object& container = object().child(0);
    for (std::size_t i = 0; i + 1 < container.childCount(); ++i) {
        if (auto* d = container.child(i).get<DominaPiece>()) found.push_back(d);
    }
    return found;
}

// Gives no result at once; the board is judged when the delayed recheck runs.
void DomineController::CheckFinish() { RefreshPositions(); }

void DomineController::CheckPositions(int) {}

void DomineController::RefreshPositions() {
    // The boxes stay off until RefreshDelay, which switches them on again unless a hint is
    // playing.
    for (DominaPlaceHolder* cell : cells()) setBox(&cell->object(), false);
    invoke("RefreshDelay", kRecheckAfter);
}

void DomineController::RefreshDelay() {
    if (!hintPlays()) {
        for (DominaPlaceHolder* cell : cells()) setBox(&cell->object(), true);
    }
    // Gives loose dominoes lying on two free cells a chance to claim them before the board is
    // judged; placed ones are unaffected.
    for (DominaPiece* d : pieces()) {
        d->CheckDots(false);
        d->CheckPos();
    }
    const std::vector<DominaPlaceHolder*> all = cells();
    for (const DominaPlaceHolder* cell : all) {
        // The flag alone can be stale once a domino has been lifted: the rule must hold now as well.
        if (!cell->done || !meetsRule(*cell)) return;
    }
    // Matching everywhere is not enough: the marked cell must also hold a 1. The size test comes
    // first so that a board with too few cells is not read past its end and does not finish.
    if (all.size() > kMarkedCell && all[kMarkedCell]->currentNumber == 1) {
        Finish();
    } else {
        logInfo(kTopic, "<color=red>Red is not 1</color>");
    }
}

void DomineController::Finish() {
    logInfo(kTopic, "<color=blue>All done!</color>");
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    if (HintWithAssets* p = plan()) p->SetStepsDone(kSolvedHint);
    if (auto* closeUp = object().getInParent<MiniGameContrloller>()) {
        closeUp->DeactivateListenerOnClose(kCloseListenerA);
        closeUp->DeactivateListenerOnClose(kCloseListenerB);
    }
    // Touches stay off through both delayed calls, 2.3 s in all, until Delay turns them on. An
    // early end of that chain would leave them off.
    TouchController::interactable = false;
    for (BoxCollider* box : object().getAllInChildren<BoxCollider>(true)) Engine::current().destroy(box);
    invoke("CloseMiniGameDelay", kCloseAfter);
}

void DomineController::CloseMiniGameDelay() {
    if (auto* bools = object().getInParent<SetAnimationBool>()) bools->setBoolFalse(kFront);
    invoke("Delay", kOpenAfter);
}

void DomineController::Delay() {
    if (auto* closeUp = object().getInParent<MiniGameContrloller>()) closeUp->object().setActive(false);
    if (Object* box = otvorena.get()) {
        // Activated before its box is switched on, and only after the close-up has gone.
        box->setActive(true);
        setBox(box, true);
    }
    TouchController::interactable = true;
}

// ---- the sound gate

void DominaHelper::describe(Schema<DominaHelper>& schema) {
    using Self = DominaHelper;
    schema.field("canPlaySound", &Self::canPlaySound).field("playDomineSound", &Self::playDomineSound);
    schema.operation("SetDomine", &Self::SetDomine)
        .operation("Click", &Self::Click)
        .operation("canPlayNextSound", &Self::canPlayNextSound);
}

void DominaHelper::SetDomine() { playDomineSound = true; }

void DominaHelper::Click() {
    SOUND_IDS sound{};
    // Tested before canPlaySound, so a sound announced by SetDomine is heard even during the rest
    // after another one. The flag covers one click only.
    if (playDomineSound) {
        playDomineSound = false;
        sound = SOUND_IDS::PUTTING_INTO_THE_BOX;
    } else if (canPlaySound) {
        logInfo(kTopic, "Click");
        sound = AssetBar::selected.get() ? SOUND_IDS::PUTTING_INTO_THE_BOX : SOUND_IDS::MAIN_BUTTON_CLICK;
    } else {
        return;
    }
    kit::playSound(sound);
    logInfo(kTopic, "{}", static_cast<int>(sound));
    // Closes the gate for 0.2 s, so quick clicks in a row give one sound; clicks in between return
    // above without lengthening the rest.
    canPlaySound = false;
    invoke("canPlayNextSound", kSoundRest);
}

void DominaHelper::canPlayNextSound() { canPlaySound = true; }

}  // namespace lk
