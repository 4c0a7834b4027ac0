/*
 * Runs two boards on which sign tiles are arranged. On the swap board, Znakovi handles drags and
 * taps, moves tiles between places and calls CombinationMini::Check, which finishes the level or
 * sends a wrong full set home. Tile and place point at each other there, the tile through its
 * OnTriggerEnterEvent and the place through its TriggerEvent, and both links must change together.
 * On the slot board, Znak_nov and Pozicija hold each other as `current`, and ZnakoviController
 * compares each tile's slot with its right one after a release or a slot click. The picked tiles
 * are class-wide on both boards.
 */
#include "puzzles/placement/signs/sign_tiles.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"

namespace lk {

LK_COMPONENT(CombinationMini);
LK_COMPONENT(Znakovi);
LK_COMPONENT(Znak_nov);
LK_COMPONENT(Pozicija);
LK_COMPONENT(ZnakoviController);

namespace {

constexpr float kFinishWait = 1.3F;  ///< Seconds between a right board and the room's finish.
constexpr float kReturnWait = 0.8F;  ///< Seconds a wrong full board shows before its tiles go home.
constexpr float kAfterDrop = 0.02F;  ///< Seconds before a dropped tile stops pulsing.
constexpr float kPulseOff = 0.03F;   ///< Seconds before `TurnOffPulse` drops the choice.
constexpr float kSlotFinish = 0.5F;  ///< Seconds between the last right tile and the slot board's finish.
constexpr int kSignLevel = 15;       ///< The one level whose swap board marks its signs' steps.
constexpr const char* kPulse = "play";
constexpr const char* kFront = "Front";

void pulse(Object* tile, bool on) {
    if (tile == nullptr) return;
    if (auto* animator = tile->get<Animator>()) animator->setBool(kPulse, on);
}

void switchCollider(Object* object, bool on) {
    if (object == nullptr) return;
    if (auto* collider = object->get<BoxCollider>()) collider->setEnabled(on);
}

bool colliderOn(const Object* object) {
    const auto* collider = object != nullptr ? object->get<BoxCollider>() : nullptr;
    return collider != nullptr && collider->enabled();
}

/// The tile a place's record holds, or none.
Object* tileIn(const Object* place) {
    const auto* record = place != nullptr ? place->get<TriggerEvent>() : nullptr;
    return record != nullptr ? record->otherObj.get() : nullptr;
}

void clearRecord(Object* place) {
    if (auto* record = place != nullptr ? place->get<TriggerEvent>() : nullptr) record->otherObj = nullptr;
}

/// The place a tile's relay holds, or none.
Object* placeOf(const Object* tile) {
    const auto* relay = tile != nullptr ? tile->get<OnTriggerEnterEvent>() : nullptr;
    return relay != nullptr ? relay->otherObj.get() : nullptr;
}

// Changes the tile's side of the link only; the place's record has to be set or cleared
// separately.
void setPlaceOf(Object& tile, Object* place) {
    if (auto* relay = tile.get<OnTriggerEnterEvent>())
        relay->otherObj = place != nullptr ? Ref<Object>(*place) : Ref<Object>();
}

/// Sends a swap tile to its home in the tray.
void sendHome(Object& tile) {
    const auto* piece = tile.get<Znakovi>();
    if (piece != nullptr && piece->oldPlace) tile.transform().setPosition(piece->oldPlace->transform().position());
}

}  // namespace

namespace signs {

// Steps count from 1: the sign at index 0 of the answer gives step 1. A sign that occurs twice in
// the answer would give the step of its first occurrence.
std::optional<int> stepOfSign(const std::string& sign) {
    for (std::size_t i = 0; i < kAnswer.size(); ++i)
        if (sign == kAnswer[i]) return static_cast<int>(i) + 1;
    return std::nullopt;
}

bool rightEquation(const std::vector<std::optional<std::string>>& signs) {
    // Too short a list is wrong at once, which also keeps the loop within bounds; entries beyond
    // the answer's length are ignored.
    if (signs.size() < kAnswer.size()) return false;
    for (std::size_t i = 0; i < kAnswer.size(); ++i)
        if (!signs[i] || *signs[i] != kAnswer[i]) return false;
    return true;
}

// A tile's sign is the name of its first child, so the order of a tile's children matters.
std::optional<std::string> signOf(const Object& tile) {
    if (tile.childCount() == 0) return std::nullopt;
    return tile.child(0).name();
}

}  // namespace signs

// ---- the swap board

void CombinationMini::describe(Schema<CombinationMini>& schema) {
    using Self = CombinationMini;
    schema.field("onPlaced", &Self::onPlaced)
        .field("colliders", &Self::colliders)
        .field("places", &Self::places)
        .field("lvl", &Self::lvl)
        .field("tabla", &Self::tabla)
        .field("check", &Self::check)
        .field("once", &Self::once);
    schema.operation("Check", &Self::Check)
        .operation("Restart", &Self::Restart)
        .operation("ActivateBoxColliders", &Self::ActivateBoxColliders)
        .operation("DeactivateBoxColliders", &Self::DeactivateBoxColliders)
        .operation("ActivateListenerOnPlaced", &Self::ActivateListenerOnPlaced)
        .operation("DeactivateListenerOnPlaced", &Self::DeactivateListenerOnPlaced)
        .operation("FinisLevel", &Self::FinisLevel)
        .operation("ReturnDelay", &Self::ReturnDelay);
}

void CombinationMini::tilesEnabled(bool on) {
    for (const Ref<BoxCollider>& tile : colliders)
        if (BoxCollider* box = tile.get()) box->setEnabled(on);
}

void CombinationMini::placesEnabled(bool on) {
    for (const Ref<Object>& place : places) switchCollider(place.get(), on);
}

// Runs after each placement. It collects the sign in each place, marks newly right signs as hint
// steps on the one level that uses them, and once all places are filled starts either the finish
// or the return of the tiles.
void CombinationMini::Check() {
    onPlaced.fire();
    check = std::all_of(places.begin(), places.end(), [](const Ref<Object>& place) { return tileIn(place.get()); });
    std::vector<std::optional<std::string>> signs;
    for (const Ref<Object>& place : places) {
        const Object* tile = tileIn(place.get());
        // Empty places add an empty entry, so index i in `signs` stays the same place as index i
        // in `places`.
        signs.push_back(tile != nullptr ? signs::signOf(*tile) : std::nullopt);
    }
    if (kit::currentLevelID() == kSignLevel) {
        HintWithAssets* plan = HintWithAssets::instance.get().get();
        for (std::size_t i = 0; i < signs::kAnswer.size() && i < places.size(); ++i) {
            const int step = static_cast<int>(i) + 1;
            const auto at = static_cast<std::size_t>(step);
            // A step already done is skipped, so a sign that stays right is not marked again at
            // each later placement. Without a hint plan nothing counts as done, and the pulse is
            // still turned off.
            const bool done = plan != nullptr && at < plan->stepsDone.size() && plan->stepsDone[at];
            if (!signs[i] || *signs[i] != signs::kAnswer[i] || done) continue;
            // The tile is certain to be there, since signs[i] could only hold a value if the place
            // had one.
            if (auto* piece = tileIn(places[i].get())->get<Znakovi>()) piece->TurnOffPulse();
            if (plan != nullptr) plan->SetStepDone(step);
        }
    }
    if (!check) return;
    if (signs::rightEquation(signs)) {
        start(FinisLevel());
    } else {
        start(ReturnDelay());
    }
}

Routine CombinationMini::FinisLevel() {
    // The colliders go off before the wait, so that the board is not rearranged during the 1.3
    // seconds.
    placesEnabled(false);
    tilesEnabled(false);
    co_await seconds(kFinishWait);
    // Guards the sound alone; the level's finish below is called on each run.
    if (!once) {
        kit::playSound(SOUND_IDS::ACHIEVEMENT);
        once = true;
    }
    if (Level* level = lvl.get()) {
        level->FinishLevel();
        if (auto* animator = level->object().get<Animator>()) animator->setBool(kFront, false);
    }
    switchCollider(tabla.get(), false);
}

// Returns all the tiles, including those in their right places, after the wrong board has been
// visible for 0.8 seconds with the tiles' colliders off.
Routine CombinationMini::ReturnDelay() {
    tilesEnabled(false);
    co_await seconds(kReturnWait);
    for (const Ref<Object>& place : places) {
        Object* tile = tileIn(place.get());
        if (tile == nullptr) continue;
        sendHome(*tile);
        setPlaceOf(*tile, nullptr);
        // Cleared last, because the record is how the tile was found; both sides of the link are
        // now empty.
        clearRecord(place.get());
    }
    tilesEnabled(true);
    // All places are empty by now, so all of them may accept a tile again.
    placesEnabled(true);
    kit::playSound(SOUND_IDS::ERROR);
}

// Empties the board at once, without the wait and the error sound of ReturnDelay, and leaves the
// tiles' colliders off. ActivateBoxColliders brings them back.
void CombinationMini::Restart() {
    tilesEnabled(false);
    for (const Ref<Object>& place : places) {
        Object* tile = tileIn(place.get());
        if (tile == nullptr) continue;
        sendHome(*tile);
        setPlaceOf(*tile, nullptr);
        clearRecord(place.get());
    }
}

void CombinationMini::ActivateBoxColliders() {
    tilesEnabled(true);
    // Keeps the board's rule that an empty place has its collider on and an occupied one has it
    // off. placeDropped reads that state to tell whether a place was open.
    for (const Ref<Object>& place : places) switchCollider(place.get(), tileIn(place.get()) == nullptr);
}

void CombinationMini::DeactivateBoxColliders() {
    tilesEnabled(false);
    placesEnabled(false);
}

void CombinationMini::ActivateListenerOnPlaced(int index) { switchListener(onPlaced, index, true); }
void CombinationMini::DeactivateListenerOnPlaced(int index) { switchListener(onPlaced, index, false); }

// ---- the swap tiles

void Znakovi::describe(Schema<Znakovi>& schema) {
    using Self = Znakovi;
    schema.field("oldPlace", &Self::oldPlace).field("comb", &Self::comb).field("fromPlace", &Self::fromPlace);
    schema.operation("Press", &Self::Press)
        .operation("OnDragging", &Self::OnDragging)
        .operation("Release", &Self::Release)
        .operation("placeDropped", &Self::placeDropped)
        .operation("Click", &Self::Click)
        .operation("placeClicked", &Self::placeClicked)
        .operation("TurnOff", &Self::TurnOff)
        .operation("TurnOnPulse", &Self::TurnOnPulse)
        .operation("TurnOffPulse", &Self::TurnOffPulse)
        .operation("test", &Self::test);
}

// Writes both sides of the link and moves the tile. It does not clear the place the tile came
// from, so callers must refill that place or clear its record.
void Znakovi::putInto(Object& tile, Object& place) {
    setPlaceOf(tile, &place);
    if (auto* record = place.get<TriggerEvent>()) record->otherObj = Ref<Object>(tile);
    tile.transform().setPosition(place.transform().position());
}

void Znakovi::Press() {
    Object* place = placeOf(&object());
    // Remembers where the drag began. Release needs it to send the other tile there, and
    // placeDropped and Click use it to see whether the tile has moved.
    fromPlace = place != nullptr ? Ref<Object>(*place) : Ref<Object>();
    selected = Ref<Object>(object());
    kit::playSound(SOUND_IDS::PIECE_HOLD);
    // An occupied place has its collider off, so it is opened while its tile is in the hand and
    // closed again when a tile settles there.
    if (place != nullptr) switchCollider(place, true);
}

void Znakovi::OnDragging() { kit::followPointer(object()); }

// Handles a drop that ends outside a place: onto another placed tile, or onto nothing. If the
// tile's relay holds a place, it leaves the work to placeDropped.
void Znakovi::Release() {
    Object* place = placeOf(&object());
    const auto* two = object().get<TriggerEventTwo>();
    Object* under = two != nullptr ? two->otherObj.get() : nullptr;
    Object* underPlace = placeOf(under);
    Object* from = fromPlace.get();
    if (place == nullptr && underPlace == nullptr) {
        sendHome(object());
        return;
    }
    if (place != nullptr || under == nullptr) return;
    // A tile lifted from place 1 and dropped on the tile in place 3 swaps with it: the first goes
    // to 3, the other to 1. A tile from the tray has no place to offer, so the other one goes home
    // instead.
    if (from != nullptr) {
        putInto(object(), *underPlace);
        putInto(*under, *from);
        // Place `from` was opened by Press and now holds the other tile, so it is the one to
        // close.
        finishDrop(from);
    } else {
        putInto(object(), *underPlace);
        setPlaceOf(*under, nullptr);
        sendHome(*under);
        finishDrop(underPlace);
    }
}

// Clears the drag and tap choices before Check, which may start the finish or the return. The
// pulse is stopped through clickedObj before that reference is emptied, as the tile could not be
// reached through it afterwards.
void Znakovi::finishDrop(Object* place) {
    switchCollider(place, false);
    selected = Ref<Object>();
    pulse(clickedObj.get().get(), false);
    clickedObj = Ref<Object>();
    if (CombinationMini* board = comb.get()) board->Check();
    kit::playSound(SOUND_IDS::PIECE_RELEASE);
    pulse(&object(), false);
    invoke("TurnOff", kAfterDrop);
}

void Znakovi::placeDropped() {
    // Acts just for the tile pressed last.
    if (selected.get().get() != &object()) return;
    Object* place = placeOf(&object());
    if (place == nullptr) return;
    const auto* two = object().get<TriggerEventTwo>();
    const bool overTile = two != nullptr && two->otherObj;
    // Back in its own place with no other tile beneath, the drop counts as a tap: the tile snaps
    // into position and becomes the chosen one.
    if (fromPlace && place == fromPlace.get() && !overTile) {
        transform().setPosition(place->transform().position());
        switchCollider(place, false);
        TurnOnPulse();
        if (CombinationMini* board = comb.get()) board->Check();
        kit::playSound(SOUND_IDS::PIECE_RELEASE);
        return;
    }
    pulse(clickedObj.get().get(), false);
    clickedObj = Ref<Object>();
    if (!fromPlace) TurnOffPulse();
    transform().setPosition(place->transform().position());
    // Read before the collider is switched off below. A place that is already closed gets neither
    // a check nor a sound.
    if (colliderOn(place)) {
        if (CombinationMini* board = comb.get()) board->Check();
        kit::playSound(SOUND_IDS::PIECE_RELEASE);
    }
    switchCollider(place, false);
    TurnOffPulse();
}

// Resolves a tap by what was chosen before. Two placed tiles swap; a chosen tray tile takes this
// tile's place and sends it home; a tap on a tray tile moves the choice to it; with no earlier
// choice this tile becomes the chosen one. A tile that has left the place it was pressed in is not
// exchanged.
void Znakovi::Click() {
    Object* chosen = clickedObj.get().get();
    Object* place = placeOf(&object());
    const bool unmoved = place != nullptr && place == fromPlace.get();
    Object* chosenPlace = placeOf(chosen);
    if (chosen != nullptr && chosenPlace != nullptr && unmoved) {
        pulse(chosen, false);
        putInto(*chosen, *place);
        // `chosenPlace` was read at the top because the call above has already changed the chosen
        // tile's link to its new place.
        putInto(object(), *chosenPlace);
        switchCollider(place, false);
        switchCollider(chosenPlace, false);
        clickedObj = Ref<Object>();
        if (CombinationMini* board = comb.get()) board->Check();
        kit::playSound(SOUND_IDS::PIECE_RELEASE);
    } else if (chosen != nullptr && chosenPlace == nullptr && unmoved) {
        putInto(*chosen, *place);
        setPlaceOf(object(), nullptr);
        sendHome(object());
        switchCollider(place, false);
        pulse(chosen, false);
        clickedObj = Ref<Object>();
        if (CombinationMini* board = comb.get()) board->Check();
        kit::playSound(SOUND_IDS::PIECE_RELEASE);
    } else if (chosen != nullptr && place == nullptr) {
        pulse(chosen, false);
        TurnOnPulse();
    } else if (chosen == nullptr) {
        TurnOnPulse();
    }
}

// Here object() is the tapped place, not a tile. The chosen tile moves in, and the place it left,
// if there was one, is opened and loses its record.
void Znakovi::placeClicked() {
    Object* chosen = clickedObj.get().get();
    if (chosen == nullptr) return;
    Object* old = placeOf(chosen);
    if (old != nullptr) switchCollider(old, true);
    pulse(chosen, false);
    switchCollider(chosen, true);
    putInto(*chosen, object());
    switchCollider(&object(), false);
    if (old != nullptr) clearRecord(old);
    clickedObj = Ref<Object>();
    if (CombinationMini* board = comb.get()) {
        board->Check();
        kit::playSound(SOUND_IDS::PIECE_RELEASE);
    }
}

// Stops the pulses but keeps the choice; `test` is the one that drops it.
void Znakovi::TurnOff() {
    pulse(&object(), false);
    pulse(clickedObj.get().get(), false);
}

// Does not stop the pulse of an earlier choice, so a caller that replaces one must do that first.
void Znakovi::TurnOnPulse() {
    clickedObj = Ref<Object>(object());
    pulse(&object(), true);
}

void Znakovi::TurnOffPulse() { invoke("test", kPulseOff); }

void Znakovi::test() {
    // Without a chosen tile nothing is cleared, `selected` included.
    if (Object* chosen = clickedObj.get().get()) {
        pulse(chosen, false);
        clickedObj = Ref<Object>();
        selected = Ref<Object>();
    }
}

// ---- the slot board

void Znak_nov::describe(Schema<Znak_nov>& schema) {
    using Self = Znak_nov;
    schema.field("startPosition", &Self::startPosition)
        .field("pressedPosition", &Self::pressedPosition)
        .field("current", &Self::current)
        .field("tacnaPozicija", &Self::tacnaPozicija)
        .field("tacno", &Self::tacno);
    schema.operation("OnPressed", &Self::OnPressed)
        .operation("OnMove", &Self::OnMove)
        .operation("OnRelese", &Self::OnRelese)
        .operation("Select", &Self::Select)
        .operation("Deselect", &Self::Deselect)
        .operation("VratiNaPocetnoMesto", &Self::VratiNaPocetnoMesto);
}

void Znak_nov::whenStarted() { startPosition = transform().localPosition(); }

void Znak_nov::whenTriggerEntered(Collider& other) {
    if (auto* slot = other.object().get<Pozicija>()) current = Ref<Pozicija>(*slot);
}

void Znak_nov::whenTriggerExited(Collider& other) {
    // A tile dragged from slot A to slot B can enter B before it leaves A. `current` is then B,
    // and the exit from A must not erase it.
    if (current && &current->object() == &other.object()) current = nullptr;
}

void Znak_nov::OnPressed() {
    pressedPosition = transform().localPosition();
    Znak_nov* other = selected.get().get();
    // If this tile lies in a slot, the other one stays selected, because OnRelese may then put it
    // into that slot.
    if (other != nullptr && other != this && !current) other->Deselect();
    kit::playSound(SOUND_IDS::PIECE_HOLD);
}

void Znak_nov::OnMove() { kit::followPointer(object()); }

void Znak_nov::OnRelese() {
    Znak_nov* other = selected.get().get();
    // With another tile selected and this one at a slot, the selected tile takes the slot, and
    // PostaviZnak sends home the tile the slot held.
    if (other != nullptr && other != this && current) {
        current->PostaviZnak(Ref<Object>(other->object()));
    } else if (glm::distance(transform().localPosition(), pressedPosition) < distanceForMove.get()) {
        transform().setLocalPosition(pressedPosition);
        Select();
    } else {
        Deselect();
        if (Pozicija* slot = current.get()) {
            slot->PostaviZnak(Ref<Object>(object()));
        } else {
            VratiNaPocetnoMesto();
        }
    }
    if (ZnakoviController* board = ZnakoviController::instance.get().get()) board->ProveriTacnostPozicija();
    kit::playSound(SOUND_IDS::PIECE_RELEASE);
}

void Znak_nov::Select() {
    Znak_nov* other = selected.get().get();
    if (other != nullptr && other != this) other->Deselect();
    selected = Ref<Znak_nov>(*this);
    pulse(&object(), true);
}

void Znak_nov::Deselect() {
    if (selected.get().get() == this) selected = Ref<Znak_nov>();
    pulse(&object(), false);
}

// Clears the tile's side only; a slot that still names this tile must be cleared by the caller.
void Znak_nov::VratiNaPocetnoMesto() {
    transform().setLocalPosition(startPosition);
    current = nullptr;
}

void Pozicija::describe(Schema<Pozicija>& schema) {
    schema.field("pozicije", &Pozicija::pozicije).field("current", &Pozicija::current);
    schema.operation("PostaviZnak", &Pozicija::PostaviZnak)
        .operation("SkloniTrenutniZnak", &Pozicija::SkloniTrenutniZnak)
        .operation("onClick", &Pozicija::onClick);
}

// Puts a tile into this slot and keeps the pairing one to one: the other listed slots forget the
// tile, and a different tile that lay here goes home. Placing the tile already here just snaps it
// back into position.
void Pozicija::PostaviZnak(Ref<Object> znakObj) {
    Znak_nov* tile = znakObj ? znakObj->get<Znak_nov>() : nullptr;
    if (tile == nullptr) return;
    for (const Ref<Pozicija>& slot : pozicije)
        if (slot.get() != this && slot && slot->current.get() == tile) slot->current = nullptr;
    if (Znak_nov* before = current.get(); before != nullptr && before != tile) before->VratiNaPocetnoMesto();
    current = Ref<Znak_nov>(*tile);
    tile->Deselect();
    tile->current = Ref<Pozicija>(*this);
    tile->transform().setPosition(transform().position());
}

void Pozicija::SkloniTrenutniZnak() {
    if (Znak_nov* tile = current.get()) {
        tile->VratiNaPocetnoMesto();
        current = nullptr;
    }
}

void Pozicija::onClick() {
    if (Znak_nov* tile = Znak_nov::selected.get().get()) PostaviZnak(Ref<Object>(tile->object()));
    if (ZnakoviController* board = ZnakoviController::instance.get().get()) board->ProveriTacnostPozicija();
}

void ZnakoviController::describe(Schema<ZnakoviController>& schema) {
    using Self = ZnakoviController;
    schema.field("znakovi", &Self::znakovi);
    schema.operation("ProveriTacnostPozicija", &Self::ProveriTacnostPozicija)
        .operation("SetujTacnostNaPoziciju", &Self::SetujTacnostNaPoziciju)
        .operation("Finish", &Self::Finish)
        .operation("VratiSveNaPocetnoMesto", &Self::VratiSveNaPocetnoMesto)
        .operation("IsprazniPozicijuZaZnak", &Self::IsprazniPozicijuZaZnak)
        .operation("DeselektujSelektovani", &Self::DeselektujSelektovani);
}

void ZnakoviController::whenCreated() { instance = Ref<ZnakoviController>(*this); }

// Reports changes only: a tile whose state is the same as at the last check is skipped, so its
// hint step is not set again.
void ZnakoviController::ProveriTacnostPozicija() {
    for (std::size_t i = 0; i < znakovi.size(); ++i) {
        Znak_nov* tile = znakovi[i].get();
        if (tile == nullptr) continue;
        // The first test matters for a tile in no slot: if its right slot is not set either, two
        // empty references would otherwise compare as equal.
        const bool right = tile->current && tile->current == tile->tacnaPozicija;
        if (right == tile->tacno) continue;
        logInfo("signs", "Pozicija ProveriTacneZnake pozicija {} promenila tacnost na {}", i, right ? "True" : "False");
        // Stored before the call below, which reads the `tacno` of all tiles to decide whether the
        // board is solved.
        tile->tacno = right;
        SetujTacnostNaPoziciju(signs::signOf(tile->object()).value_or(""), right);
    }
}

void ZnakoviController::SetujTacnostNaPoziciju(std::string znakIme, bool tacanZnakNaPoziciji) {
    logInfo("signs", "Pozicija SetujTacnostNaPoziciju znakIme={}", znakIme);
    const auto step = signs::stepOfSign(znakIme);
    // A sign that is not in the answer stops here, so its change neither touches a step nor
    // triggers the solved test.
    if (!step) return;
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) {
        if (tacanZnakNaPoziciji) {
            plan->SetStepDone(*step);
        } else {
            // Unlike the swap board, this one takes a step back when its tile leaves the right
            // slot.
            plan->SetStepNotDone(*step);
        }
    }
    const bool allRight =
        std::all_of(znakovi.begin(), znakovi.end(), [](const Ref<Znak_nov>& tile) { return tile && tile->tacno; });
    if (!allRight) return;
    if (Level* level = Level::instance.get().get())
        if (auto* animator = level->object().get<Animator>()) animator->setBool(kFront, false);
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    invoke("Finish", kSlotFinish);
}

void ZnakoviController::Finish() {
    if (Level* level = Level::instance.get().get()) level->FinishLevel();
}

void ZnakoviController::VratiSveNaPocetnoMesto() {
    for (const Ref<Znak_nov>& tile : znakovi)
        if (tile) tile->VratiNaPocetnoMesto();
}

// Empties the slot where tile `i` belongs, whichever tile lies in it, not the slot where tile `i`
// is now. The index starts at 0; an invalid one still drops the selection.
void ZnakoviController::IsprazniPozicijuZaZnak(int i) {
    DeselektujSelektovani();
    if (i < 0 || static_cast<std::size_t>(i) >= znakovi.size() || !znakovi[static_cast<std::size_t>(i)]) return;
    if (Pozicija* slot = znakovi[static_cast<std::size_t>(i)]->tacnaPozicija.get()) slot->SkloniTrenutniZnak();
}

void ZnakoviController::DeselektujSelektovani() {
    if (Znak_nov* tile = Znak_nov::selected.get().get()) tile->Deselect();
}

}  // namespace lk
