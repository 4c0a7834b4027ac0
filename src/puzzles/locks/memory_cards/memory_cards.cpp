/*
 * Runs two kinds of flip-card memory boards and a preview for the first, and provides the
 * `memory_cards` helpers that other card puzzles share. A tap calls `MemoryGame` on one card,
 * which turns it up and updates the attempt that the cards have in common. With `MemoryGameCube` a
 * wrong pair and the finish are picked up by `everyFrame` and played out in timed routines.
 * `MemoryGameCube1` has no frame check: a wrong pair stays up until the next tap, and the finish
 * follows directly from a tap. `Blocks` shows the faces of unmatched cards for a while, with the
 * cards' taps off.
 */
#include "puzzles/locks/memory_cards/memory_cards.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/mini_game.hpp"
#include "level/room/level.hpp"

namespace lk {

LK_COMPONENT(MemoryGameCube);
LK_COMPONENT(Blocks);
LK_COMPONENT(MemoryGameCube1);

namespace {

constexpr float kBackgroundRest = 1.0F;  ///< Seconds the room background takes no taps after a card turns up.
constexpr float kTurnBackAfter = 1.0F;   ///< Seconds a failed pair shows before it turns face down.
constexpr float kTapsBackAfter = 1.0F;   ///< Seconds from turning face down to taking taps again.
constexpr float kFinishPause = 2.3F;     ///< Seconds from the last match to the room being finished.
constexpr float kBoardGoesAfter = 1.0F;  ///< Seconds from the close-up closing to the board going.
constexpr float kPreviewStarts = 0.2F;   ///< Seconds from the preview button to the cards locking.
constexpr float kPreviewTurns = 1.0F;    ///< Seconds from locking to the faces turning up.
constexpr float kPreviewShows = 2.0F;    ///< Seconds the faces stay up.
constexpr int kLevelAbove = 4;           ///< Parents from a card up to the object with the room's `Level`.
constexpr const char* kFront = "Front";
constexpr const char* kOldCloseUpBack = "toBack";  ///< The older board's close-up state that sends it back.

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

MemoryGameCube* cardOf(const Ref<Object>& card) {
    Object* o = card.get();
    return o != nullptr ? o->get<MemoryGameCube>() : nullptr;
}

// For a card this is the close-up: the first parent is the board, the second the object whose
// animator opens and closes the view.
Object* grandparentOf(Object& card) {
    Object* parent = card.parent();
    return parent != nullptr ? parent->parent() : nullptr;
}

// Turning down and giving taps back are separate steps, so that `Delay` and `DelayAll` can wait
// between them while the card turns.
void turnBack(MemoryGameCube& card) { memory_cards::turnCard(card.object(), memory_cards::kFaceDown); }

void giveTapsBack(MemoryGameCube& card) {
    memory_cards::switchOwnCollider(card.object(), true);
    card.tracker = false;
}

void switchBoxesUnder(Object& root, bool on) {
    for (BoxCollider* box : root.getAllInChildren<BoxCollider>(true)) box->setEnabled(on);
}

}  // namespace

namespace memory_cards {

// The test has a direction: one piece's name is looked up in the other's list, and callers differ
// in whose list they pass.
bool partnerMatches(std::string_view second, std::string_view match1, std::string_view match2,
                    std::string_view match3) {
    // Partner fields that are not filled in are empty strings, so without this check an empty name
    // would match any piece with an unused field.
    if (second.empty()) return false;
    return second == match1 || second == match2 || second == match3;
}

// A card without an animator is left as it is, while the caller's counting goes on as usual.
void turnCard(Object& card, std::string_view state) {
    if (auto* animator = card.get<Animator>()) animator->play(state);
}

void switchOwnCollider(Object& card, bool on) {
    if (auto* box = card.get<BoxCollider>()) box->setEnabled(on);
}

// Climbs exactly `parents` steps and gives null if the chain ends early or the object reached has
// no `Level`. With 4, a card passes its board (1) and the close-up (2) and stops two objects
// higher; with 0, the start object itself is asked.
Level* levelAbove(Object& from, int parents) {
    Object* holder = &from;
    for (int i = 0; i < parents && holder != nullptr; ++i) holder = holder->parent();
    return holder != nullptr ? holder->get<Level>() : nullptr;
}

}  // namespace memory_cards

// ==== the flip card

void MemoryGameCube::describe(Schema<MemoryGameCube>& schema) {
    using Self = MemoryGameCube;
    schema.field("mainPiece", &Self::mainPiece)
        .field("pic", &Self::pic)
        .field("resetAllOnMistake", &Self::resetAllOnMistake)
        .field("onFinishDisableCollider", &Self::onFinishDisableCollider)
        .field("locked", &Self::locked)
        .field("onSelect", &Self::onSelect)
        .field("onMistake", &Self::onMistake)
        .field("tracker", &Self::tracker)
        .field("once", &Self::once);
    schema.operation("MemoryGame", &Self::MemoryGame)
        .operation("Enable", &Self::Enable)
        .operation("Disable", &Self::Disable)
        .operation("Locked", &Self::Locked)
        .operation("Unlock", &Self::Unlock)
        .operation("TrackerController", &Self::TrackerController)
        .operation("DeselectFirst", &Self::DeselectFirst)
        .operation("Mistake", &Self::Mistake);
}

// Every card clears the board as it starts; a room played again also gets its taps back from a reset-all that its
// leaving cut short.
void MemoryGameCube::whenStarted() {
    name1 = std::string();
    name2 = std::string();
    correct = 0;
    activator = 0;
    openedObject = std::vector<Ref<Object>>();
    resetting = false;
    once = false;
}

void MemoryGameCube::MemoryGame() {
    // Comes before the sound, so refused taps are silent. `tracker` covers a card that is up or
    // still turning back, and `resetting` covers the time `DelayAll` needs.
    if (locked == memory_cards::kLocked || tracker || resetting) return;
    playSound(SOUND_IDS::SPIN_SOUND);
    if (activator > 3) {
        memory_cards::turnCard(object(), memory_cards::kFaceDown);
        memory_cards::switchOwnCollider(object(), true);
        tracker = false;
        --activator;
        return;
    }
    if (BackgroundController* background = BackgroundController::instance.get().get()) {
        // Called before `DisableTouchFor`, so that what it stops comes from earlier taps and not
        // from the rest started on the next line.
        background->stopAll();
        background->DisableTouchFor(kBackgroundRest);
    }
    memory_cards::turnCard(object(), memory_cards::kFaceUp);
    // With the collider off and `tracker` set, the same card can't be tapped again and become its
    // own partner.
    memory_cards::switchOwnCollider(object(), false);
    ++activator;
    tracker = true;
    if (!obj1.get()) {
        // Fires for the first card and, further down, for a second one that matches. A wrong
        // second card gets no `onSelect`.
        onSelect.fire();
        obj1 = Ref<Object>(object());
        name1 = object().name();
        return;
    }
    // Both cards are recorded before the names are compared, so the list holds matched and wrong
    // pairs alike and `DelayAll` can undo them all.
    openedObject->push_back(obj1.get());
    openedObject->push_back(Ref<Object>(object()));
    obj2 = Ref<Object>(object());
    name2 = object().name();
    if (name1.get() != name2.get()) return;  // the frame check turns the pair back
    onSelect.fire();
    // Both cards are locked and the attempt is closed within this tap, with `activator` back at 0,
    // so the frame check doesn't take the pair for a wrong one.
    if (MemoryGameCube* first = cardOf(obj1)) first->Locked();
    Locked();
    ++correct;
    once = false;
    obj1 = Ref<Object>();
    obj2 = Ref<Object>();
    activator = 0;
}

// The counters are shared, so the first card to see `activator` at 2 handles the wrong pair and
// lowers it to 0 for the rest. `Mistake` must come before the clearing, as it reads `obj1` and
// `obj2`.
void MemoryGameCube::everyFrame() {
    if (activator == 2) {
        Mistake();
        obj1 = Ref<Object>();
        obj2 = Ref<Object>();
        activator -= 2;
    }
    // `correct` keeps its value during the waits of `DelayFinish`. Limiting the start to
    // `mainPiece` and setting `once` keeps that card from starting the finish again on the next
    // frame.
    if (correct == memory_cards::kPairs && mainPiece && !once) {
        start(DelayFinish());
        once = true;
    }
}

void MemoryGameCube::Mistake() {
    if (resetAllOnMistake) {
        start(DelayAll());
    } else {
        start(Delay(obj1.get(), obj2.get()));
    }
}

// Turns back only the two cards it was given: down after 1 s, tappable after 2 s. Other cards can
// be tapped meanwhile, so `obj1` may already belong to a new attempt; the copies in the parameters
// keep the two apart.
Routine MemoryGameCube::Delay(Ref<Object> first, Ref<Object> second) {
    if (MemoryGameCube* a = cardOf(first)) a->onMistake.fire();
    if (MemoryGameCube* b = cardOf(second)) b->onMistake.fire();
    co_await seconds(kTurnBackAfter);
    for (const Ref<Object>& each : {first, second}) {
        if (MemoryGameCube* card = cardOf(each)) turnBack(*card);
    }
    co_await seconds(kTapsBackAfter);
    for (const Ref<Object>& each : {first, second}) {
        if (MemoryGameCube* card = cardOf(each)) giveTapsBack(*card);
    }
}

// Turns back everything opened since the last reset. After a matched A, A and a wrong B, C, four
// cards are unlocked and turned down, and `correct` falls from 1 to 0. Unlike `Delay`, it fires no
// `onMistake`.
Routine MemoryGameCube::DelayAll() {
    resetting = true;
    correct = 0;
    co_await seconds(kTurnBackAfter);
    for (const Ref<Object>& each : openedObject.get()) {
        if (MemoryGameCube* card = cardOf(each)) {
            card->Unlock();
            turnBack(*card);
        }
    }
    co_await seconds(kTapsBackAfter);
    for (const Ref<Object>& each : openedObject.get()) {
        if (MemoryGameCube* card = cardOf(each)) giveTapsBack(*card);
    }
    // The list is emptied and `resetting` cleared last, since the loop above still reads the list
    // and a tap let in earlier could add cards to it.
    openedObject = std::vector<Ref<Object>>();
    resetting = false;
}

// The room is finished 2.3 s after the routine starts and the close-up is told to close in the
// same step. One second later the board is hidden and the shared state cleared for another game.
Routine MemoryGameCube::DelayFinish() {
    Object* closeUp = grandparentOf(object());
    if (closeUp != nullptr) {
        if (auto* zoom = closeUp->get<ZoomAnimation>()) zoom->GetNewSpritesForFadeOut();
    }
    if (Object* guard = onFinishDisableCollider.get()) {
        if (auto* collider = guard->get<Collider>()) collider->setEnabled(false);
    }
    co_await seconds(kFinishPause);
    if (Level* level = memory_cards::levelAbove(object(), kLevelAbove)) level->FinishLevel();
    playSound(SOUND_IDS::ACHIEVEMENT);
    if (closeUp != nullptr) {
        if (auto* animator = closeUp->get<Animator>()) animator->setBool(kFront, false);
    }
    co_await seconds(kBoardGoesAfter);
    if (Object* board = object().parent()) board->setActive(false);
    name1 = std::string();
    name2 = std::string();
    correct = 0;
    activator = 0;
    obj1 = Ref<Object>();
    obj2 = Ref<Object>();
}

void MemoryGameCube::Enable() {
    if (Object* o = pic.get()) o->setActive(true);
}

void MemoryGameCube::Disable() {
    if (Object* o = pic.get()) o->setActive(false);
}

// Keeps any value already set. Taps are refused only for `kLocked`, while the preview in `Blocks`
// leaves a card with any non-empty value unturned.
void MemoryGameCube::Locked() {
    if (locked.empty()) locked = memory_cards::kLocked;
}

void MemoryGameCube::Unlock() { locked.clear(); }

void MemoryGameCube::TrackerController() { tracker = false; }

// Takes back a lone first card. It does nothing with no card up, and nothing once `obj2` is set,
// because that pair belongs to the frame check. The card gets its taps back at once, without the
// wait used after a wrong pair.
void MemoryGameCube::DeselectFirst() {
    if (!obj1.get() || obj2.get()) return;
    MemoryGameCube* first = cardOf(obj1);
    if (first != nullptr) {
        first->onMistake.fire();
        turnBack(*first);
        giveTapsBack(*first);
    }
    obj1 = Ref<Object>();
    activator = 0;
}

// ==== the board

void Blocks::describe(Schema<Blocks>& schema) {
    schema.operation("ShowAndHide", &Blocks::ShowAndHide)
        .operation("EnableButtons", &Blocks::EnableButtons)
        .operation("DisableButtons", &Blocks::DisableButtons);
}

void Blocks::ShowAndHide() { start(ShowHideDelay()); }

void Blocks::EnableButtons() { switchBoxesUnder(object(), true); }

void Blocks::DisableButtons() {
    switchBoxesUnder(object(), false);
    // Follows the sweep so that the board's own collider ends up on, whatever the sweep did to it.
    memory_cards::switchOwnCollider(object(), true);
}

// Cards lose their taps at 0.2 s, turn up at 1.2 s, and at 3.2 s turn down and take taps again.
// They are held as references, so a card that goes away in between is skipped.
Routine Blocks::ShowHideDelay() {
    co_await seconds(kPreviewStarts);
    std::vector<Ref<MemoryGameCube>> cards;
    for (Object* tagged : engine().findAllWithTag(memory_cards::kCardTag)) {
        if (auto* card = tagged->get<MemoryGameCube>()) cards.emplace_back(card);
        if (auto* collider = tagged->get<Collider>()) collider->setEnabled(false);
    }
    co_await seconds(kPreviewTurns);
    for (const Ref<MemoryGameCube>& card : cards) {
        if (card && card->locked.empty()) memory_cards::turnCard(card->object(), memory_cards::kFaceUp);
    }
    co_await seconds(kPreviewShows);
    for (const Ref<MemoryGameCube>& card : cards) {
        // `locked` is read anew in each loop, so a card locked while the faces show stays up.
        if (card && card->locked.empty()) memory_cards::turnCard(card->object(), memory_cards::kFaceDown);
    }
    // Includes matched cards; their taps end at the first check in `MemoryGame`.
    for (const Ref<MemoryGameCube>& card : cards) {
        if (card) memory_cards::switchOwnCollider(card->object(), true);
    }
}

// ==== the older flip card

void MemoryGameCube1::describe(Schema<MemoryGameCube1>& schema) {
    using Self = MemoryGameCube1;
    schema.field("pic", &Self::pic)
        .field("match1", &Self::match1)
        .field("match2", &Self::match2)
        .field("match3", &Self::match3)
        .field("locked", &Self::locked);
    schema.operation("MemoryGame", &Self::MemoryGame)
        .operation("Enable", &Self::Enable)
        .operation("Disable", &Self::Disable)
        .operation("Locked", &Self::Locked)
        .operation("Unlock", &Self::Unlock);
}

void MemoryGameCube1::whenStarted() {
    // These cards start with their taps off, and this class doesn't switch them on;
    // `Blocks::EnableButtons` does so for cards under its object.
    memory_cards::switchOwnCollider(object(), false);
    activator = 0;
    correct = 0;
}

// Leaves a wrong pair face up with `activator` at 2 until another tap. If A and B don't match and
// C is tapped, A and B turn down, `activator` falls to 0, then C turns up as the new first card
// and it becomes 1.
void MemoryGameCube1::MemoryGame() {
    if (locked != memory_cards::kLocked) {
        if (activator <= 3) {
            // A failed pair turns face down before the tapped card turns up, so that tapping a card of that pair
            // opens it as the new first card instead of leaving it face down.
            if (activator == 2) {
                for (const Ref<Object>& each : {obj1.get(), obj2.get()}) {
                    if (Object* card = each.get()) memory_cards::turnCard(*card, memory_cards::kFaceDown);
                }
                obj1 = Ref<Object>();
                obj2 = Ref<Object>();
                activator -= 2;
            }
            memory_cards::turnCard(object(), memory_cards::kFaceUp);
            ++activator;
            if (!obj1.get()) {
                obj1 = Ref<Object>(object());
                name1 = object().name();
            } else {
                obj2 = Ref<Object>(object());
                name2 = object().name();
                // The first card's list decides here, with the second card's name looked up in it.
                // The tile memory does the reverse and uses the list of the tile tapped last.
                MemoryGameCube1* first = obj1->get<MemoryGameCube1>();
                if (first != nullptr &&
                    memory_cards::partnerMatches(name2.get(), first->match1, first->match2, first->match3)) {
                    first->Locked();
                    Locked();
                    ++correct;
                    obj1 = Ref<Object>();
                    obj2 = Ref<Object>();
                    activator = 0;
                }
            }
        } else {
            memory_cards::turnCard(object(), memory_cards::kFaceDown);
            --activator;
        }
    }
    // Reached in the same tap that locks the last pair, so the close-up is sent back and the room
    // finished without a pause.
    if (correct == memory_cards::kPairs) {
        if (Object* closeUp = grandparentOf(object())) {
            if (auto* animator = closeUp->get<Animator>()) animator->play(kOldCloseUpBack);
        }
        if (Level* level = memory_cards::levelAbove(object(), kLevelAbove)) level->FinishLevel();
    }
}

void MemoryGameCube1::Enable() {
    if (Object* o = pic.get()) o->setActive(true);
}

void MemoryGameCube1::Disable() {
    if (Object* o = pic.get()) o->setActive(false);
}

void MemoryGameCube1::Locked() {
    if (locked.empty()) locked = memory_cards::kLocked;
}

void MemoryGameCube1::Unlock() { locked.clear(); }

}  // namespace lk
