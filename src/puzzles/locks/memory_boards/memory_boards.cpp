/*
 * Runs two memory puzzles: a history board of flip cards, whose unmatched faces are previewed
 * first, and a board of flat tiles. A tap enters through `MemoryGame` on the tapped piece, while
 * the attempt, the match count and the opened pieces are class-wide, so the pieces of one kind
 * work on the same state. History cards leave a wrong pair and the finish to `everyFrame`, where
 * one card notices the shared counters and starts a timed routine. Tiles settle a pair inside the
 * tap itself. The routines that turn a wrong pair back hold their own copies of it, because the
 * shared references are cleared right after they start.
 */
#include "puzzles/locks/memory_boards/memory_boards.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "puzzles/locks/memory_cards/memory_cards.hpp"

namespace lk {

LK_COMPONENT(MemoryGameCubeIstorija);
LK_COMPONENT(BlocksIstorija);
LK_COMPONENT(MemoryGameDelay);

namespace {

constexpr float kHistoryTurnBackAfter = 1.5F;  ///< Seconds a failed pair of the history board shows.
constexpr float kTapsBackAfter = 1.0F;         ///< Seconds from turning face down to taking taps again.
constexpr float kHistoryPreview = 3.5F;        ///< Seconds the history board's preview shows the faces.
constexpr float kBackgroundBackAfter = 0.7F;   ///< Seconds from the preview's end to the background's taps.
constexpr float kClosingAfter = 1.5F;          ///< Seconds from the last pair to the close-up going back.
constexpr float kFacesGoAfter = 0.52F;         ///< Seconds from going back to the cards' faces going.
constexpr float kFinishedAfter = 0.4F;         ///< Seconds from the faces going to the room being finished.
constexpr float kBoardGoesAfter = 0.1F;        ///< Seconds from the room being finished to the board going.
constexpr float kRestartTapsAfter = 1.0F;      ///< Seconds from a hint restart to the hinted card taking taps.
constexpr float kTabletRest = 1.0F;            ///< Seconds the tablet or the table takes no taps.
constexpr int kRoomWithTapsAfterBoard = 81;    ///< The room whose taps come on once more as its board goes.
constexpr float kTileMistakeDelay = 1.0F;      ///< Seconds a wrong pair of tiles shows.
constexpr float kTileFinishAfter = 1.3F;       ///< Seconds from the last tile to the room being finished.
constexpr int kTilesMatched = 16;              ///< Matched tiles, two a pair, that finish the tile memory.
constexpr int kLevelAbove = 4;                 ///< Parents from a card up to the object with the room's `Level`.
constexpr const char* kFront = "Front";

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

// An empty reference is skipped, so a board with an unassigned collider field still runs the rest
// of its sequence.
void switchBox(const Ref<BoxCollider>& box, bool on) {
    if (BoxCollider* b = box.get()) b->setEnabled(on);
}

// Gives null both for an empty reference and for an object without this component, so callers need
// one check for the two cases.
MemoryGameCubeIstorija* historyCard(const Ref<Object>& card) {
    Object* o = card.get();
    return o != nullptr ? o->get<MemoryGameCubeIstorija>() : nullptr;
}

// Changes only the look. The collider and `tracker` stay as they are until `giveTapsBack`, which
// the routines call after a wait, so a card can't be tapped while it is still turning down.
void turnBack(MemoryGameCubeIstorija& card) { memory_cards::turnCard(card.object(), memory_cards::kFaceDown); }

void giveTapsBack(MemoryGameCubeIstorija& card) {
    memory_cards::switchOwnCollider(card.object(), true);
    card.tracker = false;
}

// Works on the animator two parents up: the card's parent is the board and the board's parent is
// the close-up. With either parent absent nothing happens.
void setFront(Object& card, bool on) {
    Object* parent = card.parent();
    Object* closeUp = parent != nullptr ? parent->parent() : nullptr;
    if (closeUp == nullptr) return;
    if (auto* animator = closeUp->get<Animator>()) animator->setBool(kFront, on);
}

// Without a controller instance the static flag is written directly, so the setting isn't lost.
void setRoomTaps(bool on) {
    if (TouchController* touch = TouchController::instance.get().get()) {
        touch->SetInteractable(on);
    } else {
        TouchController::interactable = on;
    }
}

void finishLevelAbove(Object& card) {
    if (Level* level = memory_cards::levelAbove(card, kLevelAbove)) level->FinishLevel();
}

void showTile(Object& tile, bool on) {
    if (auto* sprite = tile.get<Sprite>()) sprite->setEnabled(on);
}

MemoryGameDelay* tileOf(const Ref<Object>& tile) {
    Object* o = tile.get();
    return o != nullptr ? o->get<MemoryGameDelay>() : nullptr;
}

}  // namespace

// ==== the history board's card

void MemoryGameCubeIstorija::describe(Schema<MemoryGameCubeIstorija>& schema) {
    using Self = MemoryGameCubeIstorija;
    // The class-wide attempt state (`obj1`, `activator`, `correct` and the rest) is not listed as
    // fields; `whenStarted` resets it instead.
    schema.field("pic", &Self::pic)
        .field("resetAllOnMistake", &Self::resetAllOnMistake)
        .field("bc", &Self::bc)
        .field("tabla", &Self::tabla)
        .field("tablica", &Self::tablica)
        .field("background", &Self::background)
        .field("bl", &Self::bl)
        .field("locked", &Self::locked)
        .field("tracker", &Self::tracker);
    schema.operation("MemoryGame", &Self::MemoryGame)
        .operation("Enable", &Self::Enable)
        .operation("Disable", &Self::Disable)
        .operation("Locked", &Self::Locked)
        .operation("Unlock", &Self::Unlock)
        .operation("TrackerController", &Self::TrackerController)
        .operation("Mistake", &Self::Mistake)
        .operation("RestartIfHint", &Self::RestartIfHint)
        .operation("TurnOnTable", &Self::TurnOnTable)
        .operation("Tabla", &Self::Tabla);
}

// Runs on every card and writes the same shared values, so the order in which cards start makes no
// difference. `name1` and `name2` need no reset here, because `MemoryGame` writes both before
// comparing them.
void MemoryGameCubeIstorija::whenStarted() {
    rotated = false;
    correct = 0;
    activator = 0;
    obj1 = Ref<Object>();
    obj2 = Ref<Object>();
    openedObject = std::vector<Ref<Object>>();
    finishing = false;
}

void MemoryGameCubeIstorija::switchCards(bool on) {
    for (const Ref<BoxCollider>& box : bc) switchBox(box, on);
}

void MemoryGameCubeIstorija::MemoryGame() {
    // Checked before the sound, so a tap on a matched or waiting card is silent. Matched cards
    // depend on this line, because `switchCards(true)` switches their colliders on along with the
    // others.
    if (locked == memory_cards::kLocked || tracker) return;
    playSound(SOUND_IDS::SPIN_SOUND);
    if (activator > 3) return;
    // The first tap of a cycle is spent on the preview: the card does not turn up and `activator`
    // stays 0. `pairBack`, `resetAll` and `restart` clear `rotated`, so the tap that follows any
    // of them previews again.
    if (!rotated) {
        if (BlocksIstorija* preview = bl.get()) preview->ShowAndHide();
        rotated = true;
        return;
    }
    if (!obj1.get() || !obj2.get()) {
        memory_cards::turnCard(object(), memory_cards::kFaceUp);
        // The collider and `tracker` both shut out a second tap on this card, which keeps it from
        // being taken as its own partner.
        memory_cards::switchOwnCollider(object(), false);
        ++activator;
        tracker = true;
        if (!obj1.get()) {
            obj1 = Ref<Object>(object());
            name1 = object().name();
            return;
        }
        // The pair is recorded only once its second card is up. A lone first card is therefore in
        // `obj1` but not in this list, which is why `restart` handles `obj1` separately.
        openedObject->push_back(obj1.get());
        openedObject->push_back(Ref<Object>(object()));
        obj2 = Ref<Object>(object());
        name2 = object().name();
        if (name1.get() != name2.get()) return;  // the frame check ends the cycle
        // A match puts `activator` back to 0 within the same tap. For two cards with one name it
        // goes 0, 1, 2, 0, so `everyFrame` doesn't see the 2 that marks a wrong pair.
        if (MemoryGameCubeIstorija* first = historyCard(obj1)) first->Locked();
        Locked();
        ++correct;
        obj1 = Ref<Object>();
        obj2 = Ref<Object>();
        activator = 0;
        return;
    }
    if (activator > 0 && locked != memory_cards::kLocked) {
        memory_cards::turnCard(object(), memory_cards::kFaceDown);
        memory_cards::switchOwnCollider(object(), true);
        tracker = false;
        --activator;
    }
}

// Every card runs this check on the shared counters. The first one to see `activator` at 2 lowers
// it to 0, so the others pass by and a wrong pair is handled once, by whichever card came first
// and with that card's `resetAllOnMistake`.
void MemoryGameCubeIstorija::everyFrame() {
    if (activator == 2) {
        // Has to come before the clearing below, since `Mistake` reads `obj1` and `obj2` to hand
        // them to its routine.
        Mistake();
        obj1 = Ref<Object>();
        obj2 = Ref<Object>();
        activator -= 2;
    }
    // `correct` stays at `kPairs` through the waits of `finish`, so without `finishing` every card
    // would start another finish on every frame. Only `whenStarted` clears the flag.
    if (correct == memory_cards::kPairs && !finishing) {
        finishing = true;
        start(finish());
    }
}

void MemoryGameCubeIstorija::Mistake() {
    playSound(SOUND_IDS::ERROR);
    if (resetAllOnMistake) {
        start(resetAll());
        return;
    }
    switchCards(false);
    start(pairBack(obj1.get(), obj2.get()));
}

// Turns one wrong pair back and leaves earlier matches alone. The cards show for 1.5 s, turn down,
// and take taps 1 s later, so the board rests for 2.5 s in all. The parameters are copies, as the
// shared references are already empty when the waits end.
Routine MemoryGameCubeIstorija::pairBack(Ref<Object> first, Ref<Object> second) {
    rotated = false;
    switchBox(background, false);
    co_await seconds(kHistoryTurnBackAfter);
    for (const Ref<Object>& each : {first, second}) {
        if (MemoryGameCubeIstorija* card = historyCard(each)) turnBack(*card);
    }
    // Repeated after the wait, so that a box switched on in the meantime, for example by
    // `BlocksIstorija::TurnColOn`, is off again while the pair turns down.
    switchCards(false);
    co_await seconds(kTapsBackAfter);
    for (const Ref<Object>& each : {first, second}) {
        if (MemoryGameCubeIstorija* card = historyCard(each)) giveTapsBack(*card);
    }
    switchCards(true);
    switchBox(background, true);
}

// Undoes matches as well as the wrong pair. After a matched A, A and a wrong B, C the list holds
// four cards: all four are unlocked and turned down, and `correct` goes from 1 to 0. A card that
// is in the list twice is merely handled twice with the same result.
Routine MemoryGameCubeIstorija::resetAll() {
    rotated = false;
    switchBox(background, false);
    correct = 0;
    switchCards(false);
    co_await seconds(kHistoryTurnBackAfter);
    for (const Ref<Object>& each : openedObject.get()) {
        if (MemoryGameCubeIstorija* card = historyCard(each)) {
            card->Unlock();
            turnBack(*card);
        }
    }
    co_await seconds(kTapsBackAfter);
    for (const Ref<Object>& each : openedObject.get()) {
        if (MemoryGameCubeIstorija* card = historyCard(each)) giveTapsBack(*card);
    }
    // Emptied only after the second loop, which still needs the list to give the cards their taps
    // back.
    openedObject = std::vector<Ref<Object>>();
    switchCards(true);
    switchBox(background, true);
}

// Closes the won board in steps, counted from the last pair: at 1.5 s the sound plays and the
// close-up goes back, at 2.02 s the faces go, at 2.42 s the room is finished, and at 2.52 s the
// shared state is cleared and the board hidden. Room taps are off from the start until just before
// `FinishLevel`.
Routine MemoryGameCubeIstorija::finish() {
    setRoomTaps(false);
    if (BoxCollider* table = tabla.get()) engine().destroy(table);
    switchBox(background, false);
    co_await seconds(kClosingAfter);
    playSound(SOUND_IDS::ACHIEVEMENT);
    setFront(object(), false);
    co_await seconds(kFacesGoAfter);
    for (const Ref<BoxCollider>& box : bc) {
        BoxCollider* b = box.get();
        // The face is the first child of the object that holds the collider. The count is checked
        // first because a box may sit on an object without children.
        if (b != nullptr && b->object().childCount() > 0) b->object().child(0).setActive(false);
    }
    co_await seconds(kFinishedAfter);
    setRoomTaps(true);
    finishLevelAbove(object());
    co_await seconds(kBoardGoesAfter);
    name1 = std::string();
    name2 = std::string();
    correct = 0;
    activator = 0;
    obj1 = Ref<Object>();
    obj2 = Ref<Object>();
    if (Object* board = object().parent()) board->setActive(false);
    if (LevelController::currentLevelID == kRoomWithTapsAfterBoard) setRoomTaps(true);
}

void MemoryGameCubeIstorija::RestartIfHint(Ref<BoxCollider> card) { start(restart(card)); }

// Works in two halves around a one-second wait: cards are unlocked and turned down first, and
// their `tracker` flags are cleared afterwards. Unlike `resetAll`, it ends with the background and
// the board's colliders still off and switches on just the one box it was given.
Routine MemoryGameCubeIstorija::restart(Ref<BoxCollider> card) {
    rotated = false;
    activator = 0;
    switchBox(background, false);
    correct = 0;
    switchCards(false);
    // Covers an attempt with a single card up, which `openedObject` does not contain yet. `obj1`
    // keeps its value until after the wait, because the card's `tracker` is cleared through it.
    if (MemoryGameCubeIstorija* first = historyCard(obj1)) {
        first->Unlock();
        turnBack(*first);
    }
    for (const Ref<Object>& each : openedObject.get()) {
        if (MemoryGameCubeIstorija* opened = historyCard(each)) {
            opened->Unlock();
            turnBack(*opened);
        }
    }
    co_await seconds(kRestartTapsAfter);
    // Clears the flag on the whole board without touching colliders; `giveTapsBack` would switch
    // on more boxes than the hinted one.
    for (const Ref<BoxCollider>& box : bc) {
        if (BoxCollider* b = box.get()) {
            if (auto* each = b->object().get<MemoryGameCubeIstorija>()) each->tracker = false;
        }
    }
    if (MemoryGameCubeIstorija* first = historyCard(obj1)) {
        first->tracker = false;
        obj1 = Ref<Object>();
    }
    openedObject = std::vector<Ref<Object>>();
    switchBox(card, true);
}

void MemoryGameCubeIstorija::TurnOnTable() {
    switchBox(tablica, false);
    // The delayed call is given by name, so this string has to change together with the method and
    // its entry in `describe`.
    invoke("Tabla", kTabletRest);
}

void MemoryGameCubeIstorija::Tabla() { switchBox(tablica, true); }

void MemoryGameCubeIstorija::Enable() {
    if (Object* o = pic.get()) o->setActive(true);
}

void MemoryGameCubeIstorija::Disable() {
    if (Object* o = pic.get()) o->setActive(false);
}

// Writes only into an empty string, so another value is kept. The difference matters: `MemoryGame`
// refuses taps only for `kLocked`, while the preview leaves a card with any non-empty value
// unturned.
void MemoryGameCubeIstorija::Locked() {
    if (locked.empty()) locked = memory_cards::kLocked;
}

void MemoryGameCubeIstorija::Unlock() { locked.clear(); }

// Clears the flag alone; a card whose collider is off still gets no taps.
void MemoryGameCubeIstorija::TrackerController() { tracker = false; }

// ==== the history board

void BlocksIstorija::describe(Schema<BlocksIstorija>& schema) {
    using Self = BlocksIstorija;
    schema.field("onAllRotate", &Self::onAllRotate)
        .field("hintPlay", &Self::hintPlay)
        .field("colliders", &Self::colliders)
        .field("background", &Self::background)
        .field("tabla", &Self::tabla);
    schema.operation("ShowAndHide", &Self::ShowAndHide)
        .operation("TurnHintPlayOn", &Self::TurnHintPlayOn)
        .operation("EnableButtons", &Self::EnableButtons)
        .operation("DisableButtons", &Self::DisableButtons)
        .operation("TurnCollidersOn", &Self::TurnCollidersOn)
        .operation("TurnColOn", &Self::TurnColOn)
        .operation("TurnCollidersOff", &Self::TurnCollidersOff)
        .operation("TurnColOff", &Self::TurnColOff);
}

void BlocksIstorija::ShowAndHide() {
    playSound(SOUND_IDS::ALL_PIECES_TURNING);
    onAllRotate.fire();
    start(ShowHideDelay());
}

// Finds the cards by tag instead of through `colliders`, and keeps them as references so that one
// that goes away during a wait is skipped. Faces show for 3.5 s and the background returns 0.7 s
// after that, 4.2 s from the start.
Routine BlocksIstorija::ShowHideDelay() {
    switchBox(background, false);
    std::vector<Ref<MemoryGameCubeIstorija>> cards;
    for (Object* tagged : engine().findAllWithTag(memory_cards::kCardTag)) {
        if (auto* card = tagged->get<MemoryGameCubeIstorija>()) cards.emplace_back(card);
        if (auto* collider = tagged->get<Collider>()) collider->setEnabled(false);
    }
    for (const Ref<MemoryGameCubeIstorija>& card : cards) {
        if (card && card->locked.empty()) memory_cards::turnCard(card->object(), memory_cards::kFaceUp);
    }
    co_await seconds(kHistoryPreview);
    for (const Ref<MemoryGameCubeIstorija>& card : cards) {
        // `locked` is read again here, so a card that was matched or locked during the wait is not
        // turned down.
        if (card && card->locked.empty()) memory_cards::turnCard(card->object(), memory_cards::kFaceDown);
    }
    // Read after the wait, so a hint that begins while the faces are showing still keeps the taps
    // off. Otherwise matched cards get their colliders back too, and their `locked` value is what
    // stops the taps.
    if (!hintPlay) {
        for (const Ref<MemoryGameCubeIstorija>& card : cards) {
            if (card) memory_cards::switchOwnCollider(card->object(), true);
        }
    }
    co_await seconds(kBackgroundBackAfter);
    if (!hintPlay) switchBox(background, true);
}

void BlocksIstorija::TurnHintPlayOn() { hintPlay = true; }

void BlocksIstorija::EnableButtons() {
    for (BoxCollider* box : object().getAllInChildren<BoxCollider>(true)) box->setEnabled(true);
}

void BlocksIstorija::DisableButtons() {
    for (BoxCollider* box : object().getAllInChildren<BoxCollider>(true)) box->setEnabled(false);
    // Comes after the sweep, so the board's own collider ends up on even if the sweep has just
    // switched it off.
    memory_cards::switchOwnCollider(object(), true);
}

// Starts with everything off and leaves the rest to `TurnColOn` a second later. That call does not
// bring `tabla` back; `TurnColOff` does.
void BlocksIstorija::TurnCollidersOn() {
    switchBox(background, false);
    switchBox(tabla, false);
    for (const Ref<BoxCollider>& box : colliders) switchBox(box, false);
    invoke("TurnColOn", kTabletRest);
}

// A card whose face is gone (its first child hidden) is matched for good and takes no taps again.
void BlocksIstorija::TurnColOn() {
    switchBox(background, true);
    for (const Ref<BoxCollider>& box : colliders) {
        BoxCollider* b = box.get();
        if (b == nullptr) continue;
        const Object& card = b->object();
        b->setEnabled(card.childCount() > 0 && !card.child(0).activeSelf());
    }
}

// The counterpart of `TurnCollidersOn`: after the same rest the table and the background return,
// while the cards stay off.
void BlocksIstorija::TurnCollidersOff() {
    switchBox(tabla, false);
    switchBox(background, false);
    for (const Ref<BoxCollider>& box : colliders) switchBox(box, false);
    invoke("TurnColOff", kTabletRest);
}

void BlocksIstorija::TurnColOff() {
    switchBox(tabla, true);
    switchBox(background, true);
}

// ==== the tile memory

void MemoryGameDelay::describe(Schema<MemoryGameDelay>& schema) {
    using Self = MemoryGameDelay;
    schema.field("match1", &Self::match1)
        .field("match2", &Self::match2)
        .field("match3", &Self::match3)
        .field("onSelect", &Self::onSelect)
        .field("onMistake", &Self::onMistake)
        .field("locked", &Self::locked);
    schema.operation("MemoryGame", &Self::MemoryGame)
        .operation("Deselect", &Self::Deselect)
        .operation("Locked", &Self::Locked)
        .operation("Unlock", &Self::Unlock)
        .operation("TurnToBack", &Self::TurnToBack)
        .operation("EnableAllColliders", &Self::EnableAllColliders)
        .operation("DisableAllColliders", &Self::DisableAllColliders)
        .operation("ResetAll", &Self::ResetAll);
}

void MemoryGameDelay::whenStarted() {
    activator = 0;
    obj1 = Ref<Object>();
    obj2 = Ref<Object>();
    done = std::array<Ref<Object>, 17>();
    correct = 0;
}

// Shows the tile, then takes one of four paths: first tile of an attempt, the same tile again, a
// partner, or a wrong pair. The middle two set `activator` back to 0, so the `activator > 1` check
// further down catches just the wrong pair.
void MemoryGameDelay::MemoryGame() {
    if (locked != memory_cards::kLocked) {
        showTile(object(), true);
        ++activator;
        if (!obj1.get()) {
            playSound(SOUND_IDS::SPIN_SOUND);
            obj1 = Ref<Object>(object());
            onSelect.fire();
        } else {
            playSound(SOUND_IDS::SPIN_SOUND);
            obj2 = Ref<Object>(object());
            // A face-up tile keeps its collider, unlike a history card, so tapping it again gets
            // here and takes the choice back.
            if (obj1.get().get() == &object()) {
                Deselect(Ref<Object>(object()));
                obj1 = Ref<Object>();
                obj2 = Ref<Object>();
            } else if (memory_cards::partnerMatches(obj1->name(), match1, match2, match3)) {
                // `correct` is both the count and the next free slot. The first pair fills slots 0
                // and 1 and leaves `correct` at 2; the eighth fills 14 and 15 and leaves it at 16,
                // which is `kTilesMatched`.
                if (MemoryGameDelay* first = tileOf(obj1)) first->Locked();
                Locked();
                auto& slots = done.get();
                if (correct < static_cast<int>(slots.size()))
                    slots[static_cast<std::size_t>(correct.get())] = obj1.get();
                ++correct;
                if (correct < static_cast<int>(slots.size()))
                    slots[static_cast<std::size_t>(correct.get())] = obj2.get();
                ++correct;
                activator = 0;
                obj1 = Ref<Object>();
                obj2 = Ref<Object>();
                onSelect.fire();
            }
        }
        if (activator > 1) {
            // The pair is passed by value before the references are cleared, so the routine can
            // still hide both tiles after its wait.
            start(mistake(obj1.get(), obj2.get(), kTileMistakeDelay));
            obj1 = Ref<Object>();
            obj2 = Ref<Object>();
            activator = 0;
        }
    }
    if (correct == kTilesMatched) start(finish());
}

// Acts on the tile it is given, not on the one it is called on. With an empty reference it resets
// `activator` and stops there. `obj1` and `obj2` are left to the caller.
void MemoryGameDelay::Deselect(Ref<Object> card) {
    activator = 0;
    Object* tile = card.get();
    if (tile == nullptr) return;
    showTile(*tile, false);
    if (auto* each = tile->get<MemoryGameDelay>()) {
        each->locked.clear();
        each->TurnToBack();
    }
    EnableAllColliders();
}

// Costs the player all progress. With two pairs matched, `correct` drops from 4 to 0, the four
// tiles in `done` are unlocked and hidden, and so are the two wrong ones, which were never put in
// `done` and need their own loop. Colliders stay off for the whole delay.
Routine MemoryGameDelay::mistake(Ref<Object> first, Ref<Object> second, float delay) {
    DisableAllColliders();
    onMistake.fire();
    correct = 0;
    co_await seconds(delay);
    playSound(SOUND_IDS::PLOCICE_GRESKA_RESTART);
    for (const Ref<Object>& each : {first, second}) {
        if (Object* tile = each.get()) showTile(*tile, false);
    }
    // Goes over all 17 slots, most of them possibly empty; `tileOf` gives null for those. The loop
    // variable is a reference so that the slot itself is emptied.
    for (Ref<Object>& slot : done.get()) {
        if (MemoryGameDelay* tile = tileOf(slot)) {
            tile->Unlock();
            tile->TurnToBack();
        }
        slot = Ref<Object>();
    }
    EnableAllColliders();
}

Routine MemoryGameDelay::finish() {
    co_await seconds(kTileFinishAfter);
    playSound(SOUND_IDS::ACHIEVEMENT);
    finishLevelAbove(object());
    setFront(object(), false);
}

// Reaches each box collider found under the close-up, two parents up, not just those of the tiles.
// The background is switched along with them, even when no close-up is found.
void MemoryGameDelay::switchAllColliders(bool on) {
    Object* parent = object().parent();
    Object* closeUp = parent != nullptr ? parent->parent() : nullptr;
    if (closeUp != nullptr) {
        for (BoxCollider* box : closeUp->getAllInChildren<BoxCollider>(true)) box->setEnabled(on);
    }
    if (BackgroundController* background = BackgroundController::instance.get().get()) {
        if (on) {
            background->EnableTouch();
        } else {
            background->DisableTouch();
        }
    }
}

void MemoryGameDelay::EnableAllColliders() { switchAllColliders(true); }

void MemoryGameDelay::DisableAllColliders() { switchAllColliders(false); }

void MemoryGameDelay::TurnToBack() { showTile(object(), false); }

void MemoryGameDelay::Locked() {
    if (locked.empty()) locked = memory_cards::kLocked;
}

void MemoryGameDelay::Unlock() { locked.clear(); }

// Finds the tiles through the parent, so it also reaches one that is face up but unmatched, and
// `done` can be emptied beforehand. Without a parent the shared state and the hint steps are still
// reset, but no tile is.
void MemoryGameDelay::ResetAll() {
    done = std::array<Ref<Object>, 17>();
    obj1 = Ref<Object>();
    obj2 = Ref<Object>();
    activator = 0;
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) {
        // Marks the first step done and the others open: three steps become true, false, false.
        for (std::size_t i = 0; i < plan->stepsDone.size(); ++i) plan->stepsDone[i] = i == 0;
    }
    correct = 0;
    Object* parent = object().parent();
    if (parent == nullptr) return;
    for (MemoryGameDelay* tile : parent->getAllInChildren<MemoryGameDelay>(true)) {
        tile->onSelect.setEnabled(0, true);
        tile->locked.clear();
        tile->TurnToBack();
    }
}

}  // namespace lk
