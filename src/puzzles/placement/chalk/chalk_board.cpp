/*
 * Runs a board whose cells are crossed out by dropping the chalk on them, or by tapping the chalk
 * and then a cell. A cell with a child is a right one, and its collider doubles as its state: on
 * means still to be crossed, off means done or locked. The same component serves the chalk and the
 * cells, and `clickedObj` tells a tapped cell which chalk is armed. A right cell leads through
 * `crossCell` and `Check` to a timed finish; a wrong one wipes the board, which reopens after a
 * pause. A second component copies noughts and crosses marks into slot sprites.
 */
#include "puzzles/placement/chalk/chalk_board.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/room/level.hpp"

namespace lk {

LK_COMPONENT(Kreda);
LK_COMPONENT(IksOksController);

namespace {

constexpr float kDragPause = 0.1F;         ///< Seconds after a press before a drag moves the chalk.
constexpr float kRefreshDelay = 0.02F;     ///< Seconds before `Refresh` sets the cells.
constexpr float kOpenSettle = 1.0F;        ///< Seconds the board's taps stay off while the close-up comes or goes.
constexpr float kWrongPause = 1.2F;        ///< Seconds the board's taps stay off after a wrong cell.
constexpr float kFinishFirstWait = 1.0F;   ///< Seconds from the last right cell to the second lock of the chalk.
constexpr float kFinishSecondWait = 1.3F;  ///< Seconds from then to the room's finish.
constexpr float kHeldTurn = 140.0F;        ///< Degrees about z of the chalk in the hand.
/// The chalk sits up and to the left of the finger, so that its tip shows.
constexpr glm::vec2 kHeldOffset{-0.45F, 0.45F};
/// The chalk's collider in the hand: only its tip, in its own units.
constexpr glm::vec3 kTipCentre{0.43F, 0.02F, -0.3F};
constexpr glm::vec3 kTipSize{0.07F, 0.07F, 0.7F};
/// The chalk's collider at rest: the whole stick.
constexpr glm::vec3 kRestCentre{-0.1F, 0.0F, -0.3F};
constexpr glm::vec3 kRestSize{3.78F, 1.65F, 0.7F};
constexpr const char* kPlay = "play";
constexpr const char* kFront = "Front";
constexpr const char* kCross = "Cross";
constexpr const char* kCrossReset = "CrossReset";

// Null is let through, so `tabla`, `background` and single cells may be left unset.
void setBox(BoxCollider* box, bool on) {
    if (box != nullptr) box->setEnabled(on);
}

void setBox(const Ref<BoxCollider>& box, bool on) { setBox(box.get(), on); }

void setSprite(Object& o, bool on) {
    if (Sprite* sprite = o.get<Sprite>()) sprite->setEnabled(on);
}

/// A right cell has at least one child.
bool rightCell(const Object& cell) { return cell.childCount() > 0; }

SpriteMask* firstChildMask(const Object& cell) {
    return cell.childCount() > 0 ? cell.child(0).get<SpriteMask>() : nullptr;
}

/// A right cell whose mask the crossing has switched off.
bool crossed(const Object& cell) {
    const SpriteMask* mask = firstChildMask(cell);
    return rightCell(cell) && mask != nullptr && !mask->enabled();
}

void play(Object& cell, const char* state) {
    if (Animator* animator = cell.get<Animator>()) animator->play(state);
}

}  // namespace

namespace chalk {

// Wrong cells are skipped whatever their collider says: right and closed, wrong and open, right
// and closed gives true. One right cell still open gives false, and so does a board without right
// cells.
bool boardFinished(const std::vector<Cell>& cells) {
    bool finished = false;
    for (const Cell& cell : cells) {
        if (!cell.right) continue;
        if (cell.open) return false;
        finished = true;
    }
    return finished;
}

}  // namespace chalk

void Kreda::describe(Schema<Kreda>& schema) {
    using Self = Kreda;
    schema.field("colliders", &Self::colliders)
        .field("oldPlace", &Self::oldPlace)
        .field("tabla", &Self::tabla)
        .field("background", &Self::background)
        .field("lvl", &Self::lvl)
        .field("anim", &Self::anim)
        .field("onCross", &Self::onCross)
        .field("onReset", &Self::onReset)
        .field("finish", &Self::finish)
        .field("allowed", &Self::allowed);
    schema.operation("OnPress", &Self::OnPress)
        .operation("OnDrag", &Self::OnDrag)
        .operation("Release", &Self::Release)
        .operation("Click", &Self::Click)
        .operation("Clear", &Self::Clear)
        .operation("Deselect", &Self::Deselect)
        .operation("TurnColOn", &Self::TurnColOn)
        .operation("TurnOn", &Self::TurnOn)
        .operation("TurnColOff", &Self::TurnColOff)
        .operation("TurnOff", &Self::TurnOff)
        .operation("Refresh", &Self::Refresh)
        .operation("asdasd", &Self::asdasd)
        .operation("HintTrue", &Self::HintTrue)
        .operation("HintFalse", &Self::HintFalse)
        .operation("CheckIfLast", &Self::CheckIfLast)
        .operation("HintRestart", &Self::HintRestart)
        .operation("CheckIfHintIsFinished", &Self::CheckIfHintIsFinished)
        .operation("ActivateListenerOnCross", &Self::ActivateListenerOnCross)
        .operation("DeactivateListenerOnCross", &Self::DeactivateListenerOnCross)
        .operation("Check", &Self::Check)
        .operation("test", &Self::test)
        .operation("Cross", &Self::Cross)
        .operation("FinishDelay", &Self::FinishDelay)
        .operation("FinishDelayLockAgain", &Self::FinishDelayLockAgain)
        .operation("FinishDelayEnd", &Self::FinishDelayEnd)
        .operation("ResetCol", &Self::ResetCol);
}

void Kreda::whenStarted() {
    clickedObj = Ref<Object>{};
    hintPlaying = false;
}

// Null both when nothing is armed and when the armed object has no `Kreda`.
Kreda* Kreda::armed() {
    Object* chalkObject = clickedObj.get().get();
    return chalkObject != nullptr ? chalkObject->get<Kreda>() : nullptr;
}

void Kreda::setPlay(bool on) const {
    if (Animator* animator = object().get<Animator>()) animator->setBool(kPlay, on);
}

void Kreda::setOwnCollider(bool on) const { setBox(object().get<BoxCollider>(), on); }

void Kreda::setCells(bool on) const {
    for (const Ref<BoxCollider>& cell : colliders) setBox(cell, on);
}

// Unset entries are left out, so places in the result need not match those in `colliders`.
std::vector<chalk::Cell> Kreda::cells() const {
    std::vector<chalk::Cell> out;
    for (const Ref<BoxCollider>& cell : colliders) {
        const BoxCollider* box = cell.get();
        if (box == nullptr) continue;
        out.push_back({rightCell(box->object()), box->enabled()});
    }
    return out;
}

// Undoes the turn in the hand as well as the move. `oldPlace` must be set, since it is read
// without a test.
void Kreda::putBack() {
    transform().setPosition(oldPlace->transform().position());
    transform().setRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
}

void Kreda::test() { allowed = true; }

// ---- the chalk in the hand

void Kreda::OnPress() {
    // Keeps `OnDrag` from moving the chalk until `test` runs 0.1 s later, so a quick tap leaves it
    // lying still.
    allowed = false;
    kit::playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
    invoke("test", kDragPause);
}

void Kreda::OnDrag() {
    if (!allowed) return;
    setPlay(false);
    const Camera* camera = Camera::main();
    if (camera == nullptr) return;
    const glm::vec2 pointer = engine().input().pointerPosition();
    glm::vec3 point = camera->screenToWorldPoint(glm::vec3(pointer, transform().position().z));
    // A pointer at world (2, 1) puts the chalk at (1.55, 1.45).
    point.x += kHeldOffset.x;
    point.y += kHeldOffset.y;
    transform().setPosition(point);
    transform().setEulerAngles({0.0F, 0.0F, kHeldTurn});
    // With the tip alone as collider, the rest of the stick can lie over neighbouring cells
    // without touching them. `Release` brings the full box back, so that the whole stick can be
    // pressed again.
    if (BoxCollider* box = object().get<BoxCollider>()) {
        box->center = kTipCentre;
        box->size = kTipSize;
    }
}

// The relay's `otherObj` decides the outcome. A right cell is crossed and the chalk ends up armed;
// with no object, or no relay at all, the chalk goes back disarmed; an object without children
// counts as a wrong cell and wipes the board.
void Kreda::Release() {
    auto* relay = object().get<OnTriggerEnterEvent>();
    Object* cell = relay != nullptr ? relay->otherObj.get() : nullptr;
    if (cell != nullptr && rightCell(*cell)) {
        crossCell(*cell, *this, true);
    } else if (cell == nullptr) {
        putBack();
        clickedObj = Ref<Object>{};
    } else {
        putBack();
        ResetBoardOnRelease();
    }
    if (BoxCollider* box = object().get<BoxCollider>()) {
        box->center = kRestCentre;
        box->size = kRestSize;
    }
    transform().setPosition(oldPlace->transform().position());
}

void Kreda::Click() {
    clickedObj = Ref<Object>(object());
    setPlay(true);
}

// The relay is emptied too, or the next release could act on an old contact.
void Kreda::Clear() {
    if (auto* relay = object().get<OnTriggerEnterEvent>()) relay->otherObj = Ref<Object>{};
    setPlay(false);
    clickedObj = Ref<Object>{};
}

// Stops the animation alone; unlike after `Clear`, the chalk stays armed.
void Kreda::Deselect() { setPlay(false); }

// ---- crossing

// A drop fires the chalk's `onCross` before and after it is put back, and arms it; a tap fires the cell's once.
void Kreda::crossCell(Object& cell, Kreda& chalkPart, bool fromDrop) {
    // On a drop this object is the chalk, on a tap it is the cell, so `onCross` and `object()`
    // mean different objects in the two cases.
    if (fromDrop) onCross.fire();
    kit::playSound(SOUND_IDS::CHALK_ON_BOARD);
    if (!fromDrop) onCross.fire();
    if (fromDrop) {
        if (Kreda* chalkArmed = armed()) setSprite(chalkArmed->object(), true);
        if (SpriteMask* mask = object().childCount() > 0 ? object().child(0).get<SpriteMask>() : nullptr)
            mask->setEnabled(true);
    } else {
        setSprite(cell, true);
        setSprite(chalkPart.object(), true);
        if (SpriteMask* mask = firstChildMask(cell)) mask->setEnabled(true);
    }
    play(cell, kCross);
    if (fromDrop) setSprite(cell, true);
    // `Check` reads a closed collider as a crossed cell, so this must happen before the call at
    // the end.
    setBox(cell.get<BoxCollider>(), false);
    // Forgets the contact, so that a later release away from the cells is not taken for another
    // drop on this one.
    if (auto* relay = chalkPart.object().get<OnTriggerEnterEvent>()) relay->otherObj = Ref<Object>{};
    if (fromDrop) {
        putBack();
        onCross.fire();
        // After a good drop the next cell can be tapped without tapping the chalk first.
        clickedObj = Ref<Object>(object());
        setPlay(true);
    }
    chalkPart.Check();
}

// Runs on the tapped cell. Without an armed chalk the tap does nothing, not even on a wrong cell.
void Kreda::Cross() {
    Kreda* chalkPart = armed();
    if (chalkPart == nullptr) return;
    if (!rightCell(object())) {
        ResetBoard();
        return;
    }
    crossCell(object(), *chalkPart, false);
}

void Kreda::Check() {
    // While a hint plays, even a full board does not finish.
    if (hintPlaying) return;
    finish = chalk::boardFinished(cells());
    if (!finish) return;
    setOwnCollider(false);
    FinishDelay();
}

// Closes the cells, the chalk and both board colliders and disarms the chalk, so that the board
// takes no more moves in the 2.3 s (1.0 + 1.3) before `FinishDelayEnd`.
void Kreda::FinishDelay() {
    setCells(false);
    setPlay(false);
    clickedObj = Ref<Object>{};
    setBox(background, false);
    setBox(tabla, false);
    setOwnCollider(false);
    invoke("FinishDelayLockAgain", kFinishFirstWait);
}

void Kreda::FinishDelayLockAgain() {
    // Undoes a switch-on that fell into the first second, for example from a `TurnOn` that was
    // still pending.
    setOwnCollider(false);
    invoke("FinishDelayEnd", kFinishSecondWait);
}

void Kreda::FinishDelayEnd() {
    if (Level* level = lvl.get()) level->FinishLevel();
    if (Animator* closeUp = anim.get()) closeUp->setBool(kFront, false);
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
}

// ---- wrong cells

void Kreda::wipe(bool withAnimation) const {
    // Leaves all cells closed; opening them again is up to `ResetCol` or `HintRestart`.
    for (const Ref<BoxCollider>& entry : colliders) {
        BoxCollider* box = entry.get();
        if (box == nullptr) continue;
        Object& cell = box->object();
        box->setEnabled(false);
        SpriteMask* mask = firstChildMask(cell);
        // The mask must be read before the next line switches it on: a crossed cell, whose mask is
        // off, keeps its sprite showing, while a right cell not yet crossed has its sprite hidden.
        if (cell.get<Sprite>() != nullptr && mask != nullptr && mask->enabled()) setSprite(cell, false);
        if (mask != nullptr) mask->setEnabled(true);
        if (withAnimation) play(cell, kCrossReset);
    }
}

// Runs on the chalk itself and disarms it at once, so after the pause `ResetCol` normally finds no
// armed chalk and reopens this object's own cells.
void Kreda::ResetBoardOnRelease() {
    setBox(background, false);
    setOwnCollider(false);
    onReset.fire();
    kit::playSound(SOUND_IDS::ERROR);
    setPlay(false);
    wipe(true);
    clickedObj = Ref<Object>{};
    start(ResetCol());
}

// Runs on the wrong cell but works on the armed chalk's board; just `onReset` is the cell's own.
// `clickedObj` must stay set here, because `ResetCol` needs it to find that board again.
void Kreda::ResetBoard() {
    Kreda* chalkPart = armed();
    if (chalkPart == nullptr) return;
    // A collider two levels above the chalk is closed as well, and `ResetCol` opens it again. A
    // chalk with fewer levels above it skips this step.
    Object* grand = chalkPart->object().parent() != nullptr ? chalkPart->object().parent()->parent() : nullptr;
    if (grand != nullptr) setBox(grand->get<BoxCollider>(), false);
    setBox(chalkPart->background, false);
    chalkPart->setOwnCollider(false);
    onReset.fire();
    kit::playSound(SOUND_IDS::ERROR);
    chalkPart->setPlay(false);
    chalkPart->wipe(true);
    start(ResetCol());
}

Routine Kreda::ResetCol() {
    co_await seconds(kWrongPause);
    // Looked up after the wait, so the state at that moment picks the branch. Without an armed
    // chalk this object's own cells are opened, and the sprites that `wipe` hid are shown again.
    Kreda* chalkPart = armed();
    if (chalkPart != nullptr) {
        chalkPart->setCells(true);
        chalkPart->setOwnCollider(true);
    } else {
        for (const Ref<BoxCollider>& entry : colliders) {
            if (BoxCollider* box = entry.get()) {
                box->setEnabled(true);
                setSprite(box->object(), true);
            }
        }
        setOwnCollider(true);
    }
    setBox(background, true);
    if (chalkPart != nullptr) {
        setBox(chalkPart->background, true);
        Object* grand = chalkPart->object().parent() != nullptr ? chalkPart->object().parent()->parent() : nullptr;
        if (grand != nullptr) setBox(grand->get<BoxCollider>(), true);
    }
    // Cleared last, since the lines above still work on the armed chalk. After a wrong tap the
    // chalk must be tapped again.
    clickedObj = Ref<Object>{};
}

// ---- opening and closing

void Kreda::TurnColOn() {
    // All colliders close at once and the playable ones open 1 s later. `tabla` is not among them:
    // it stays closed while the board is open and comes back in `TurnOff`.
    setOwnCollider(false);
    setCells(false);
    setBox(tabla, false);
    setBox(background, false);
    invoke("TurnOn", kOpenSettle);
}

void Kreda::TurnOn() {
    setBox(background, true);
    setCells(true);
    setOwnCollider(true);
    // `setCells` has opened the crossed cells too. They are closed again here, or `boardFinished`
    // would count them as still to do.
    for (const Ref<BoxCollider>& entry : colliders) {
        if (BoxCollider* box = entry.get(); box != nullptr && crossed(box->object())) box->setEnabled(false);
    }
}

void Kreda::TurnColOff() {
    setOwnCollider(false);
    setBox(tabla, false);
    setBox(background, false);
    setCells(false);
    setPlay(false);
    invoke("TurnOff", kOpenSettle);
}

// Cells and chalk stay closed; `TurnOn` is what opens them at the next visit.
void Kreda::TurnOff() {
    setBox(tabla, true);
    setBox(background, true);
}

void Kreda::Refresh() { invoke("asdasd", kRefreshDelay); }

void Kreda::asdasd() {
    for (const Ref<BoxCollider>& entry : colliders) {
        BoxCollider* box = entry.get();
        if (box == nullptr) continue;
        const SpriteMask* mask = firstChildMask(box->object());
        // Works each state out afresh: a wrong cell is on, a right cell is on while its mask is
        // on, and a right cell with its mask off or with no mask is off.
        box->setEnabled(!rightCell(box->object()) || (mask != nullptr && mask->enabled()));
    }
}

// ---- hints

void Kreda::HintTrue() { hintPlaying = true; }

void Kreda::HintFalse() { hintPlaying = false; }

// One crossed cell is enough to end the hint state; with none crossed the flag stays as it is.
void Kreda::CheckIfLast() {
    for (const Ref<BoxCollider>& entry : colliders) {
        if (const BoxCollider* box = entry.get(); box != nullptr && crossed(box->object())) {
            hintPlaying = false;
            return;
        }
    }
}

void Kreda::HintRestart(Ref<BoxCollider> kreda) {
    // This pass must come before `wipe`, which switches the masks on, after which no cell would
    // count as crossed.
    for (const Ref<BoxCollider>& entry : colliders) {
        BoxCollider* box = entry.get();
        if (box == nullptr || !crossed(box->object())) continue;
        if (Kreda* cell = box->object().get<Kreda>()) {
            // The first listener may have been switched off through `DeactivateListenerOnCross`,
            // so it is switched on before the event fires.
            cell->onCross.setEnabled(0, true);
            cell->onCross.fire();
            // The `Kreda` part is handed over and not its object, whose collider and mask `wipe`
            // still uses below.
            engine().destroy(cell);
        }
    }
    Kreda* chalkPart = armed();
    if (chalkPart != nullptr) {
        Object* grand = chalkPart->object().parent() != nullptr ? chalkPart->object().parent()->parent() : nullptr;
        if (grand != nullptr) setBox(grand->get<BoxCollider>(), false);
        setBox(chalkPart->background, false);
        chalkPart->setOwnCollider(false);
        chalkPart->setPlay(false);
    }
    (chalkPart != nullptr ? chalkPart : this)->wipe(false);
    // Comes after `wipe`, which closes all cells: the collider passed in and the first cell are
    // then the ones opened. The chalk, if armed, stays armed.
    setBox(kreda, true);
    if (!colliders.empty()) setBox(colliders.front(), true);
}

void Kreda::CheckIfHintIsFinished() {}

// The index counts the listeners of `onCross` from 0. `HintRestart` relies on the one at 0, so
// their order matters.
void Kreda::ActivateListenerOnCross(int index) { onCross.setEnabled(static_cast<std::size_t>(index), true); }

void Kreda::DeactivateListenerOnCross(int index) { onCross.setEnabled(static_cast<std::size_t>(index), false); }

// ---- the noughts and crosses display

void IksOksController::describe(Schema<IksOksController>& schema) {
    using Self = IksOksController;
    schema.field("polja", &Self::polja).field("slots", &Self::slots).field("iks", &Self::iks).field("oks", &Self::oks);
    schema.operation("CheckPolja", &Self::CheckPolja);
}

void IksOksController::whenCreated() { instance = Ref<IksOksController>(*this); }

void IksOksController::whenStarted() { CheckPolja(); }

void IksOksController::CheckPolja() {
    // Field i belongs to slot i, and the shorter list sets the end. Entries up to there must be
    // set, as they are used without a test.
    for (std::size_t i = 0; i < polja.size() && i < slots.size(); ++i) {
        const Object& field = *polja[i];
        if (field.childCount() < 2) continue;
        Sprite* slot = slots[i]->get<Sprite>();
        if (slot == nullptr) continue;
        // The colour comes from the mark's first child; without a sprite there, the slot gets a
        // default `Color`.
        const auto markColour = [](const Object& mark) {
            const Sprite* sprite = mark.childCount() > 0 ? mark.child(0).get<Sprite>() : nullptr;
            return sprite != nullptr ? sprite->color : Color{};
        };
        // Child 0 is tested first, so it wins when both marks are active.
        if (field.child(0).activeSelf()) {
            slot->art = iks;
            slot->color = markColour(field.child(0));
        } else if (field.child(1).activeSelf()) {
            slot->art = oks;
            slot->color = markColour(field.child(1));
        } else {
            // Empties a slot that an earlier call filled, so the display follows a mark that has
            // been taken away.
            slot->art = Picture{};
            slot->color = Color{};
        }
    }
}

}  // namespace lk
