/*
 * Moves number tiles between places by dragging or by two taps, and decides when either of two
 * figures, one of eleven cells and one a triangle, adds up. A tile moves itself and its partner,
 * then asks whichever figure it is linked to for a check. The figure marks itself as checking,
 * fires its listeners and waits a moment, so that the cells' contact records catch up before the
 * line sums are taken from them. A right figure stays marked as checking while a routine finishes
 * the room, and a wrong one is opened for play again. The tiles share one pressed tile and one
 * chosen tile, so a handler on one tile can move or clear another.
 */
#include "puzzles/placement/figures/number_figures.hpp"

#include <algorithm>
#include <charconv>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/actions/object_functions.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/props/props.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_visuals.hpp"
#include "level/room/level.hpp"

namespace lk {

LK_COMPONENT(Jednacina);
LK_COMPONENT(NumberCheck);
LK_COMPONENT(Calculator);
LK_COMPONENT(ThreeLineCalculate);

namespace {

constexpr float kAfterRelease = 0.02F;          ///< Seconds before a drop's choice is cleared and contacts refreshed.
constexpr float kAfterPlaceTap = 0.1F;          ///< Seconds between a tap-move and its place's check.
constexpr float kKeyPadOff = 1.02F;             ///< Seconds before `TurnKeyPadOff` switches the collider off.
constexpr float kElevenCheckDelay = 0.02F;      ///< Seconds between a check request and the eleven-cell line test.
constexpr float kTriangleCheckDelay = 0.04F;    ///< The same for the triangle, whose cells' relays need a step more.
constexpr float kFinishWait = 1.3F;             ///< Seconds between a right figure and the room's finish.
constexpr std::size_t kTriangleTileOffset = 9;  ///< Entries of `ThreeLineCalculate::colliders` before the tiles.
constexpr const char* kPulse = "play";
constexpr const char* kFront = "Front";
constexpr const char* kSignTile = "znak";

// Accepts null and objects without an animator, so the shared choice can be passed in without a
// test.
void pulse(Object* tile, bool on) {
    if (tile == nullptr) return;
    if (auto* animator = tile->get<Animator>()) animator->setBool(kPulse, on);
}

void switchCollider(Object* object, bool on) {
    if (object == nullptr) return;
    if (auto* collider = object->get<BoxCollider>()) collider->setEnabled(on);
}

void switchCollider(const Ref<BoxCollider>& collider, bool on) {
    if (BoxCollider* box = collider.get()) box->setEnabled(on);
}

// An empty link counts as closed. Callers for whom a missing animator must not block play test the
// link first.
bool frontOpen(const Ref<Animator>& animator) { return animator && animator->getBool(kFront); }

/// The number a tile shows, none for no tile.
std::optional<int> valueOf(const Object* tile) {
    if (tile == nullptr) return std::nullopt;
    const auto* sprite = tile->get<Sprite>();
    return sprite != nullptr ? figures::tileValue(sprite->spriteName()) : std::nullopt;
}

}  // namespace

namespace figures {

// The whole name has to be a number that fits an int, with one optional plus in front: "+7" gives
// 7, "-3" gives -3, while "7a", "+" and an empty name give none.
std::optional<int> tileValue(const std::string& spriteName) {
    const char* first = spriteName.data();
    const char* last = first + spriteName.size();
    // std::from_chars reads a minus sign but rejects a plus, so the plus is stepped over here.
    if (first != last && *first == '+') ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The test on end refuses names that only begin with a number, such as "12b", where the parse
    // itself succeeds with 12.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

bool allLinesMake(const std::vector<int>& sums, int total) {
    // std::all_of is true for an empty range, so without the first test a figure with no lines
    // would count as solved.
    return !sums.empty() && std::all_of(sums.begin(), sums.end(), [total](int sum) { return sum == total; });
}

}  // namespace figures

// ---- the tile

void Jednacina::describe(Schema<Jednacina>& schema) {
    using Self = Jednacina;
    schema.field("oldPos", &Self::oldPos)
        .field("places", &Self::places)
        .field("oldPlace", &Self::oldPlace)
        .field("pc", &Self::pc)
        .field("colliderToChange", &Self::colliderToChange)
        .field("calc", &Self::calc)
        .field("tlc", &Self::tlc)
        .field("fromPlace", &Self::fromPlace)
        .field("selectedObj", &Self::selectedObj);
    // The invoke calls below pass "test", "colliderwait", "placeSettled" and "TurnOffKeyPad" as
    // strings, so a renamed operation has to change in both places.
    schema.operation("GetPos", &Self::GetPos)
        .operation("OnDraging", &Self::OnDraging)
        .operation("ChangePosition", &Self::ChangePosition)
        .operation("Return", &Self::Return)
        .operation("justReturn", &Self::justReturn)
        .operation("GetClickTriangle", &Self::GetClickTriangle)
        .operation("PlaceClicked", &Self::PlaceClicked)
        .operation("TableClear", &Self::TableClear)
        .operation("TurnOffPulse", &Self::TurnOffPulse)
        .operation("TurnOnPulse", &Self::TurnOnPulse)
        .operation("test", &Self::test)
        .operation("colliderwait", &Self::colliderwait)
        .operation("TurnColOff", &Self::TurnColOff)
        .operation("TurnOffKeyPad", &Self::TurnOffKeyPad)
        .operation("TurnKeyPadOff", &Self::TurnKeyPadOff)
        .operation("placeSettled", &Self::placeSettled);
}

// Null when the tile carries no relay; the callers test for that as well as for an empty partner.
OnTriggerEnterEvent* Jednacina::relay() const { return object().get<OnTriggerEnterEvent>(); }

void Jednacina::setPlaces(bool on) {
    for (const Ref<BoxCollider>& place : places) switchCollider(place, on);
}

void Jednacina::checkFigures() const {
    if (Calculator* figure = calc.get()) figure->CheckCalculator();
    if (ThreeLineCalculate* figure = tlc.get()) figure->ThreeLineCheck();
}

// Starts a press by recording what the later handlers need: oldPos is where a failed drop returns
// to and where a swapped partner is sent, and fromPlace lets GetClickTriangle tell a tap from a
// move.
void Jednacina::GetPos() {
    kit::playSound(SOUND_IDS::PIECE_HOLD);
    const OnTriggerEnterEvent* own = relay();
    fromPlace = own != nullptr ? own->otherObj : Ref<Object>();
    selected = Ref<Object>(object());
    oldPos = transform().position();
    if (fromPlace) switchCollider(fromPlace.get(), true);
    setPlaces(false);
}

void Jednacina::OnDraging() {
    kit::followPointer(object());
    setPlaces(false);
}

// Ends a drag. If the relay names a partner, the two swap: a tile dragged from x = 1 onto one at x
// = 4 ends at 4, and the partner goes to 1.
void Jednacina::ChangePosition() {
    kit::playSound(SOUND_IDS::PIECE_RELEASE);
    pulse(&object(), false);
    // Kept apart because selected may be emptied just below, while test still needs the tile later
    // to stop its pulse.
    selectedObj = selected.get();
    invoke("test", kAfterRelease);
    pulse(selected.get().get(), false);

    if (selected.get().get() == &object()) {
        pulse(clickedObj.get().get(), false);
        clickedObj = Ref<Object>();
        selected = Ref<Object>();
        if (!pc) invoke("colliderwait", kAfterRelease);
    }

    const OnTriggerEnterEvent* own = relay();
    Object* other = own != nullptr ? own->otherObj.get() : nullptr;
    // With no partner nothing moves and no check is requested; putting the tile back is left to
    // Return.
    if (other == nullptr) return;
    const glm::vec3 otherWas = other->transform().position();
    // The partner goes to oldPos, not to this tile's present position, which is wherever the
    // finger let go.
    other->transform().setPosition(oldPos);
    transform().setPosition(otherWas);
    checkFigures();
}

// Sends a tile back only when its relay names no partner. The sign tile goes to oldPlace instead
// of oldPos, and that branch needs selected to be still set, which ChangePosition empties for the
// tile it runs on.
void Jednacina::Return() {
    const OnTriggerEnterEvent* own = relay();
    if (own == nullptr || !own->otherObj) {
        Object* pressed = selected.get().get();
        if (pressed != nullptr && pressed->name() == kSignTile) {
            if (oldPlace) pressed->transform().setPosition(oldPlace->transform().position());
        } else {
            transform().setPosition(oldPos);
        }
    }
    // Runs whether or not the tile was sent back, since GetPos and OnDraging switched the places
    // off.
    setPlaces(true);
}

void Jednacina::justReturn() { transform().setPosition(oldPos); }

// The first tap chooses this tile, and a tap on a second one swaps the two: with the choice at x =
// 1 and this tile at x = 4, the choice moves to 4 and this tile to 1. A tap on the chosen tile
// itself changes nothing here.
void Jednacina::GetClickTriangle() {
    Object* chosen = clickedObj.get().get();
    const OnTriggerEnterEvent* own = relay();
    const Object* lyingOn = own != nullptr ? own->otherObj.get() : nullptr;
    // The tile must still lie on the place noted by GetPos; if it has come to another one, the
    // press was a move and not a tap.
    if (chosen != nullptr && lyingOn == fromPlace.get() && chosen != &object()) {
        pulse(chosen, false);
        kit::playSound(SOUND_IDS::PIECE_RELEASE);
        const glm::vec3 chosenWas = chosen->transform().position();
        chosen->transform().setPosition(transform().position());
        transform().setPosition(chosenWas);
        clickedObj = Ref<Object>();
        checkFigures();
    } else if (chosen == nullptr) {
        TurnOnPulse();
    }
}

// Here the component sits on a place, not on a tile: the chosen tile is brought to this object's
// position. Without a choice the tap does nothing.
void Jednacina::PlaceClicked() {
    Object* chosen = clickedObj.get().get();
    if (chosen == nullptr) return;
    // Read before the move, while the relay still names the place being left. If it names none,
    // colliderToChange keeps its earlier value.
    if (const auto* chosenRelay = chosen->get<OnTriggerEnterEvent>(); chosenRelay != nullptr && chosenRelay->otherObj)
        colliderToChange = chosenRelay->otherObj;
    chosen->transform().setPosition(transform().position());
    pulse(chosen, false);
    invoke("placeSettled", kAfterPlaceTap);
    // The place left behind can be pressed again, and its record is emptied so that it no longer
    // names the tile that has gone.
    if (Object* left = colliderToChange.get()) {
        switchCollider(left, true);
        if (auto* record = left->get<TriggerEvent>()) record->otherObj = nullptr;
    }
    clickedObj = Ref<Object>();
}

// Runs after the wait, so this place's collider is still on while the tile arrives; then it goes
// off and the figure is checked.
void Jednacina::placeSettled() {
    TurnColOff();
    checkFigures();
}

void Jednacina::TableClear() {
    if (clickedObj.get().get() != nullptr) TurnOffPulse();
}

// The pulse has to stop before the choice is emptied, as the choice is the only way to the tile
// here.
void Jednacina::TurnOffPulse() {
    pulse(clickedObj.get().get(), false);
    clickedObj = Ref<Object>();
}

// Does not stop the pulse of an earlier choice, so it should run only when there is none, as
// GetClickTriangle makes sure.
void Jednacina::TurnOnPulse() {
    clickedObj = Ref<Object>(object());
    pulse(&object(), true);
}

// Delayed end of a drop. It empties the shared choice whichever tile holds it by then, so a tile
// chosen during the wait is dropped too.
void Jednacina::test() {
    pulse(selectedObj.get(), false);
    selected = Ref<Object>();
    clickedObj = Ref<Object>();
}

// Leaves the collider on, even if it was off before the call.
void Jednacina::colliderwait() {
    switchCollider(&object(), false);
    switchCollider(&object(), true);
}

void Jednacina::TurnColOff() { switchCollider(&object(), false); }

void Jednacina::TurnOffKeyPad() { switchCollider(&object(), false); }

// Only schedules the switch; TurnOffKeyPad, with the similar name, does it.
void Jednacina::TurnKeyPadOff() { invoke("TurnOffKeyPad", kKeyPadOff); }

// ---- the eleven-cell figure

void NumberCheck::describe(Schema<NumberCheck>& schema) { schema.field("obj", &NumberCheck::obj); }

void NumberCheck::whenTriggerEntered(Collider& other) { obj = Ref<Object>(other.object()); }

// Repeats the record while the contact lasts, so a resting tile is written back after another
// collider has passed through and replaced it.
void NumberCheck::whenTriggerStaying(Collider& other) { obj = Ref<Object>(other.object()); }

void Calculator::describe(Schema<Calculator>& schema) {
    using Self = Calculator;
    schema.field("onSwitch", &Self::onSwitch)
        .field("objFunct", &Self::objFunct)
        .field("numbers", &Self::numbers)
        .field("boxcolliders", &Self::boxcolliders)
        .field("board", &Self::board)
        .field("Matematika", &Self::Matematika)
        .field("lvl", &Self::lvl)
        .field("Line1", &Self::Line1)
        .field("Line2", &Self::Line2)
        .field("Line3", &Self::Line3)
        .field("Line4", &Self::Line4)
        .field("Line5", &Self::Line5)
        .field("boxcolider", &Self::boxcolider)
        .field("checking", &Self::checking)
        .field("hintPlaying", &Self::hintPlaying)
        .field("oec", &Self::oec)
        .field("pos", &Self::pos)
        .field("index", &Self::index);
    schema.operation("CheckCalculator", &Self::CheckCalculator)
        .operation("Check", &Self::Check)
        .operation("Restart", &Self::Restart)
        .operation("HintSet", &Self::HintSet)
        .operation("ActivateListener", &Self::ActivateListener)
        .operation("DeactivateListener", &Self::DeactivateListener)
        .operation("FinishLevel", &Self::FinishLevel);
}

// Keeps the tiles' starting local positions for Restart. The list is grown if too short but never
// cut, and an entry without a collider keeps the value it had.
void Calculator::whenStarted() {
    pos.resize(std::max(pos.size(), figures::kElevenCells));
    for (index = 0; index < static_cast<int>(figures::kElevenCells); ++index) {
        const auto at = static_cast<std::size_t>(index);
        if (at < boxcolliders.size() && boxcolliders[at]) pos[at] = boxcolliders[at]->transform().localPosition();
    }
}

void Calculator::tilesEnabled(bool on) {
    for (const Ref<BoxCollider>& tile : boxcolliders) switchCollider(tile, on);
}

// Sets the colliders anew each frame from the current state: tiles on while boxcolider is set and
// no hint plays, otherwise tiles off and the board on unless oec is fading. During a check neither
// branch acts, so what Check switched off stays off.
void Calculator::everyFrame() {
    if (boxcolider) {
        if (!checking && !hintPlaying) tilesEnabled(true);
    } else if (!checking) {
        if (!oec || !oec->fading) switchCollider(board, true);
        tilesEnabled(false);
    }
    // Comes last so that a closed front overrides the tiles switched on above.
    if (Matematika && !frontOpen(Matematika)) tilesEnabled(false);
}

void Calculator::CheckCalculator() {
    // Set before the listeners fire, so that everyFrame leaves the colliders alone until Check has
    // decided.
    checking = true;
    onSwitch.fire();
    invoke("Check", kElevenCheckDelay);
}

void Calculator::Check() {
    std::vector<std::optional<int>> values(figures::kElevenCells);
    // Kept beside the values because a tile without a readable number has no value either, yet
    // still counts as lying on the cell.
    std::vector<bool> recorded(figures::kElevenCells, false);
    for (std::size_t cell = 0; cell < figures::kElevenCells && cell < numbers.size(); ++cell) {
        const NumberCheck* check = numbers[cell] ? numbers[cell]->get<NumberCheck>() : nullptr;
        const Object* tile = check != nullptr ? check->obj.get() : nullptr;
        recorded[cell] = tile != nullptr;
        values[cell] = valueOf(tile);
    }
    // The order has to match kElevenLines, since the same index picks both the cells and the sum
    // to write.
    const std::array<int*, 5> sums{&Line1, &Line2, &Line3, &Line4, &Line5};
    for (std::size_t line = 0; line < figures::kElevenLines.size(); ++line) {
        const auto& cells = figures::kElevenLines[line];
        // Only the line's first cell decides; if no tile is recorded there, the sum from the
        // previous check stands.
        if (recorded[static_cast<std::size_t>(cells[0])]) *sums[line] = figures::lineSum(cells, values);
    }
    if (figures::allLinesMake({Line1, Line2, Line3, Line4, Line5}, figures::kElevenTotal)) {
        // The checking flag stays true on this path, which stops everyFrame from switching the
        // tiles on again during the finish.
        tilesEnabled(false);
        start(FinishLevel());
    } else {
        checking = false;
    }
}

Routine Calculator::FinishLevel() {
    co_await seconds(kFinishWait);
    if (Level* level = lvl.get()) level->FinishLevel();
    if (ObjectFunctions* closer = objFunct.get()) closer->AnimationSetBoolFalse(kFront);
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    switchCollider(board, false);
}

// Puts the tiles back and also rewrites the cells' records, so the records agree with the start
// arrangement without waiting for new contacts.
void Calculator::Restart() {
    for (std::size_t tile = 0; tile < boxcolliders.size() && tile < pos.size(); ++tile)
        if (boxcolliders[tile]) boxcolliders[tile]->transform().setLocalPosition(pos[tile]);
    for (std::size_t cell = 0; cell < figures::kElevenCells && cell < numbers.size(); ++cell) {
        NumberCheck* check = numbers[cell] ? numbers[cell]->get<NumberCheck>() : nullptr;
        // The table is indexed by cell and gives a tile's index: an entry 7 at cell 3 would put
        // boxcolliders[7] into the record of numbers[3].
        const auto tile = static_cast<std::size_t>(figures::kElevenStart[cell]);
        if (check != nullptr && tile < boxcolliders.size() && boxcolliders[tile])
            check->obj = Ref<Object>(boxcolliders[tile]->object());
    }
    for (std::size_t tile = 0; tile < 2 && tile < boxcolliders.size(); ++tile) switchCollider(boxcolliders[tile], true);
}

// Switches nothing by itself; it only keeps everyFrame from turning the tiles on while a hint
// moves them.
void Calculator::HintSet(bool state) { hintPlaying = state; }
// The parameter hides the member of the same name, which whenStarted uses as its loop counter.
void Calculator::ActivateListener(int index) { switchListener(onSwitch, index, true); }
void Calculator::DeactivateListener(int index) { switchListener(onSwitch, index, false); }

// ---- the triangle

void ThreeLineCalculate::describe(Schema<ThreeLineCalculate>& schema) {
    using Self = ThreeLineCalculate;
    schema.field("onSwitch", &Self::onSwitch)
        .field("otee", &Self::otee)
        .field("colliders", &Self::colliders)
        .field("Matematika", &Self::Matematika)
        .field("level", &Self::level)
        .field("tabla", &Self::tabla)
        .field("boxcolider", &Self::boxcolider)
        .field("checking", &Self::checking)
        .field("hintPlaying", &Self::hintPlaying)
        .field("oec", &Self::oec)
        .field("line1", &Self::line1)
        .field("line2", &Self::line2)
        .field("line3", &Self::line3)
        .field("pos", &Self::pos);
    schema.operation("ThreeLineCheck", &Self::ThreeLineCheck)
        .operation("Check", &Self::Check)
        .operation("Restart", &Self::Restart)
        .operation("HintSet", &Self::HintSet)
        .operation("ActivateListener", &Self::ActivateListener)
        .operation("DeactivateListener", &Self::DeactivateListener)
        .operation("LevelFinishA", &Self::LevelFinishA);
}

// Positions are counted from the first tile, not from the start of colliders: colliders[9] is
// stored in pos[0] and colliders[12] in pos[3]. Restart relies on the same shift.
void ThreeLineCalculate::whenStarted() {
    pos.resize(std::max(pos.size(), figures::kTriangleCells));
    for (std::size_t k = 0; k < figures::kTriangleCells; ++k) {
        const std::size_t entry = kTriangleTileOffset + k;
        if (entry < colliders.size() && colliders[entry]) pos[k] = colliders[entry]->transform().localPosition();
    }
}

// Covers the whole list, so the entries ahead of the tiles are switched along with them.
void ThreeLineCalculate::tilesEnabled(bool on) {
    for (const Ref<BoxCollider>& collider : colliders) switchCollider(collider, on);
}

void ThreeLineCalculate::everyFrame() {
    Object* board = tabla.get();
    if (boxcolider) {
        if (!checking && !hintPlaying) tilesEnabled(true);
    } else if (!checking) {
        if (!oec || !oec->fading) switchCollider(board, true);
        tilesEnabled(false);
    }
    if (Matematika && !frontOpen(Matematika)) tilesEnabled(false);
}

void ThreeLineCalculate::ThreeLineCheck() {
    checking = true;
    onSwitch.fire();
    invoke("Check", kTriangleCheckDelay);
}

void ThreeLineCalculate::Check() {
    // New sums need an open front, and here an empty Matematika link counts as closed, unlike in
    // everyFrame. Otherwise the test below works with the sums already stored.
    if (!otee.empty() && frontOpen(Matematika)) {
        std::vector<std::optional<int>> values(figures::kTriangleCells);
        for (std::size_t cell = 0; cell < figures::kTriangleCells && cell < otee.size(); ++cell)
            values[cell] = otee[cell] ? valueOf(otee[cell]->otherObj.get()) : std::nullopt;
        line1 = figures::lineSum(figures::kTriangleSides[0], values);
        line2 = figures::lineSum(figures::kTriangleSides[1], values);
        line3 = figures::lineSum(figures::kTriangleSides[2], values);
    }
    if (figures::allLinesMake({line1, line2, line3}, figures::kTriangleTotal)) {
        // Both switches hold through the wait because checking stays true and everyFrame then
        // turns neither the board nor the tiles on.
        switchCollider(tabla.get(), false);
        tilesEnabled(false);
        start(LevelFinishA());
    } else {
        checking = false;
    }
}

// The level link is a single object that may carry both the Level and the animator; each is looked
// up separately, so either may be absent.
Routine ThreeLineCalculate::LevelFinishA() {
    co_await seconds(kFinishWait);
    Object* room = level.get();
    if (room != nullptr) {
        if (auto* finish = room->get<Level>()) finish->FinishLevel();
        if (auto* animator = room->get<Animator>()) animator->setBool(kFront, false);
    }
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    switchCollider(tabla.get(), false);
}

void ThreeLineCalculate::Restart() {
    for (std::size_t k = 0; k < figures::kTriangleCells && k < pos.size(); ++k) {
        const std::size_t entry = kTriangleTileOffset + k;
        if (entry < colliders.size() && colliders[entry]) colliders[entry]->transform().setLocalPosition(pos[k]);
    }
    for (std::size_t cell = 0; cell < figures::kTriangleCells && cell < otee.size(); ++cell) {
        // These entries index colliders directly, with the offset already included: a value of 12
        // means the tile whose start position is pos[3].
        const auto entry = static_cast<std::size_t>(figures::kTriangleStart[cell]);
        if (otee[cell] && entry < colliders.size() && colliders[entry])
            otee[cell]->otherObj = Ref<Object>(colliders[entry]->object());
    }
    // Each tile's own record of its cell, the inverse of the start arrangement.
    for (std::size_t cell = 0; cell < figures::kTriangleCells; ++cell) {
        const auto entry = static_cast<std::size_t>(figures::kTriangleStart[cell]);
        // The first entries of colliders are the cells in cell order, so one loop index serves
        // both lists; a pair with either side missing is skipped.
        if (entry >= colliders.size() || cell >= colliders.size() || !colliders[entry] || !colliders[cell]) continue;
        if (auto* record = colliders[entry]->object().get<TriggerEvent>())
            record->otherObj = Ref<Object>(colliders[cell]->object());
    }
    // Both indexes are below the tile offset of 9, so these are two cells, not tiles. The other
    // colliders are left as they are.
    for (const std::size_t entry : {std::size_t{6}, std::size_t{8}})
        if (entry < colliders.size()) switchCollider(colliders[entry], true);
}

void ThreeLineCalculate::HintSet(bool state) { hintPlaying = state; }
void ThreeLineCalculate::ActivateListener(int index) { switchListener(onSwitch, index, true); }
void ThreeLineCalculate::DeactivateListener(int index) { switchListener(onSwitch, index, false); }

}  // namespace lk
