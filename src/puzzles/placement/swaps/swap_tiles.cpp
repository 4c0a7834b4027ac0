/*
 * Runs the boards on which two taps make two tiles change places, and a reset that puts tiles back
 * on markers. In Puzzle3_3 and PuzzleLevel4 one component serves the whole board: it remembers the
 * first tile, swaps on the second, and reads the slot relays whenever one reports an arrival. In
 * Replace each tile has its own component, so the pair and the number of locked tiles are
 * class-wide. A solved board starts a routine that waits, closes the close-up and finishes the
 * level found a fixed number of parents up, so the depth of the hierarchy matters.
 */
#include "puzzles/placement/swaps/swap_tiles.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"

namespace lk {

LK_COMPONENT(Puzzle3_3);
LK_COMPONENT(PuzzleLevel4);
LK_COMPONENT(Replace);
LK_COMPONENT(Plocice);

namespace {

constexpr float kFinishWait = 1.3F;         ///< Seconds between the last swap and the whole picture.
constexpr float kRaiseAgain = 1.0F;         ///< Seconds before `TurnSelectedOn` raises the selected tile.
constexpr float kTapsBack = 1.0F;           ///< Seconds that `TurnCollidersOn` holds the tiles' taps off.
constexpr float kLockedFinishWait = 1.0F;   ///< Seconds between the last lock and the room's finish, and before hiding.
constexpr int kRaisedOrder = 3;             ///< Sorting order of the selected tile, above its neighbours.
constexpr int kRestingOrder = 1;            ///< Sorting order of a tile put down.
constexpr std::size_t kPlocicaMarkers = 4;  ///< Tiles that the reset moves.
constexpr const char* kFront = "Front";
constexpr const char* kToBack = "toBack";

/// The object `levels` parents above `object`, or none.
Object* above(const Object& object, int levels) {
    // Zero levels gives the object itself, and a chain of parents that ends early gives null.
    Object* at = const_cast<Object*>(&object);
    for (int i = 0; i < levels && at != nullptr; ++i) at = at->parent();
    return at;
}

/// Clears the bool "Front" of the animator on `closeUp`, which sends the close-up back.
void closeCloseUp(Object* closeUp) {
    if (closeUp == nullptr) return;
    if (auto* animator = closeUp->get<Animator>()) animator->setBool(kFront, false);
}

/// Switches off every collider under `root`, inactive objects included, so that no tap reaches a finished board.
void switchOffCollidersUnder(Object& root) {
    for (Collider* collider : root.getAllInChildren<Collider>(true)) collider->setEnabled(false);
}

/// The slot relays under the puzzle, inactive ones included.
std::vector<const OnTriggerEnterEvent*> relaysUnder(const Object& root) {
    std::vector<const OnTriggerEnterEvent*> found;
    for (const OnTriggerEnterEvent* relay : root.getAllInChildren<OnTriggerEnterEvent>(true)) found.push_back(relay);
    return found;
}

}  // namespace

namespace swaps {

bool everySlotFilled(const std::vector<const OnTriggerEnterEvent*>& relays) {
    // An empty list counts as filled, because all_of is true when there is nothing to test.
    return std::all_of(relays.begin(), relays.end(),
                       [](const OnTriggerEnterEvent* relay) { return relay != nullptr && relay->otherObj; });
}

int filledSlots(const std::vector<const OnTriggerEnterEvent*>& relays) {
    return static_cast<int>(std::count_if(relays.begin(), relays.end(), [](const OnTriggerEnterEvent* relay) {
        return relay != nullptr && relay->otherObj;
    }));
}

void exchangePlaces(Object& a, Object& b) {
    // The first position is copied before it is overwritten; without the copy both tiles would end
    // on the same spot. World positions keep the swap right for tiles under different parents.
    const glm::vec3 first = a.transform().position();
    a.transform().setPosition(b.transform().position());
    b.transform().setPosition(first);
}

}  // namespace swaps

// ---- the head: highlight, sounds and a restart

void Puzzle3_3::describe(Schema<Puzzle3_3>& schema) {
    using Self = Puzzle3_3;
    schema.field("places", &Self::places)
        .field("colliders", &Self::colliders)
        .field("oldPlaces", &Self::oldPlaces)
        .field("background", &Self::background)
        .field("potrait", &Self::potrait)
        .field("sastavljeno", &Self::sastavljeno)
        .field("rastureno", &Self::rastureno)
        .field("counter", &Self::counter)
        .field("selected", &Self::selected)
        .field("correctPlace", &Self::correctPlace)
        .field("check", &Self::check)
        .field("test", &Self::test);
    // TurnOn and TurnColOn are private but listed here under the same strings that the delayed
    // calls pass to invoke, so a rename must change both places.
    schema.operation("SelectPiece", &Self::SelectPiece)
        .operation("onCorrectPosition", &Self::onCorrectPosition)
        .operation("onIncorrectPosition", &Self::onIncorrectPosition)
        .operation("RestartPositions", &Self::RestartPositions)
        .operation("TurnOffSelected", &Self::TurnOffSelected)
        .operation("TurnSelectedOn", &Self::TurnSelectedOn)
        .operation("TurnCollidersOn", &Self::TurnCollidersOn)
        .operation("TurnOn", &Self::TurnOn)
        .operation("TurnColOn", &Self::TurnColOn);
}

void Puzzle3_3::whenStarted() {
    test = 0;
    // The list may grow but never shrinks, so the index below stays in range for each tile, and
    // surplus entries from content are kept.
    oldPlaces.resize(std::max(oldPlaces.size(), colliders.size()));
    for (const Ref<BoxCollider>& tile : colliders) {
        oldPlaces[static_cast<std::size_t>(test)] = tile->object().transform().localPosition();
        ++test;
    }
}

void Puzzle3_3::everyFrame() {
    if (engine().input().keyDown(Key::R)) RestartPositions();
}

void Puzzle3_3::raise(Object& tile, bool up) {
    if (auto* sprite = tile.get<Sprite>()) sprite->sortingOrder = up ? kRaisedOrder : kRestingOrder;
    if (tile.childCount() > 0) tile.child(0).setActive(up);
}

// The counter and the selection change together, since a counter of 1 means that selected can be
// dereferenced. Tap A at x = 1 and it is raised, with the counter at 1; tap B at x = 2 and A is
// lowered, A moves to 2, B to 1, and the counter returns to 0. Tapping A twice only lowers it
// again, with both sounds played.
void Puzzle3_3::SelectPiece(Ref<Object> obj) {
    Object& tile = *obj;
    if (counter == 0) {
        selected = obj;
        raise(tile, true);
        kit::playSound(SOUND_IDS::PIECE_HOLD);
        counter = 1;
    } else if (counter == 1) {
        Object& first = *selected;
        raise(first, false);
        swaps::exchangePlaces(first, tile);
        selected = nullptr;
        kit::playSound(SOUND_IDS::PIECE_RELEASE);
        counter = 0;
    }
}

void Puzzle3_3::onCorrectPosition() {
    ++correctPlace;
    std::vector<const OnTriggerEnterEvent*> relays;
    // A missing place or relay goes in as null instead of being skipped, so it counts as an empty
    // slot and keeps the board unsolved.
    for (const Ref<Object>& place : places) relays.push_back(place ? place->get<OnTriggerEnterEvent>() : nullptr);
    check = swaps::everySlotFilled(relays);
    if (!check) return;
    // Taps are cut off before the routine starts, because its wait would otherwise leave time to
    // swap a tile out of the solved picture.
    switchOffCollidersUnder(object());
    start(FinishDelay());
}

void Puzzle3_3::onIncorrectPosition() { --correctPlace; }

Routine Puzzle3_3::FinishDelay() {
    if (background) background->setEnabled(false);
    // The cut picture stays in view for this wait; the whole one then appears just before the
    // close-up is sent back.
    co_await seconds(kFinishWait);
    if (sastavljeno) sastavljeno->setActive(true);
    if (rastureno) rastureno->setActive(false);
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    closeCloseUp(object().parent());
    if (BoxCollider* frame = potrait.get()) {
        frame->setEnabled(false);
        engine().destroy(frame);
    }
    kit::finishLevel(above(object(), 3));
}

void Puzzle3_3::RestartPositions() {
    test = 0;
    for (const Ref<BoxCollider>& tile : colliders) {
        // A tile added to the list after the start has no recorded place and stays where it is.
        if (static_cast<std::size_t>(test) < oldPlaces.size())
            tile->object().transform().setLocalPosition(oldPlaces[static_cast<std::size_t>(test)]);
        ++test;
    }
    for (const Ref<Object>& place : places) {
        // The board check reads otherObj, so a partner left here would still count as a filled
        // slot after its tile has moved away.
        if (auto* relay = place ? place->get<OnTriggerEnterEvent>() : nullptr) relay->otherObj = nullptr;
    }
    // The sorting order stays raised: only the highlight goes.
    if (Object* tile = selected.get(); tile != nullptr && tile->childCount() > 0) tile->child(0).setActive(false);
    selected = nullptr;
    // This must go back to zero along with the selection, or the next tap would be taken as the
    // second of a pair and dereference an empty reference.
    counter = 0;
}

void Puzzle3_3::TurnOffSelected() {
    // The counter stays at 1, so the next tap still completes the swap with this tile.
    if (Object* tile = selected.get()) raise(*tile, false);
}

// The selection is looked up when TurnOn runs, not now: a tile deselected within that second is
// not raised, and a newly selected one is.
void Puzzle3_3::TurnSelectedOn() { invoke("TurnOn", kRaiseAgain); }

void Puzzle3_3::TurnOn() {
    if (Object* tile = selected.get()) raise(*tile, true);
}

void Puzzle3_3::TurnCollidersOn() {
    for (const Ref<BoxCollider>& tile : colliders) tile->setEnabled(false);
    invoke("TurnColOn", kTapsBack);
}

void Puzzle3_3::TurnColOn() {
    for (const Ref<BoxCollider>& tile : colliders) {
        // Time has passed since the colliders were switched off, so each reference is tested again
        // and an empty one is passed over.
        if (BoxCollider* collider = tile.get()) collider->setEnabled(true);
    }
}

// ---- the plain member

void PuzzleLevel4::describe(Schema<PuzzleLevel4>& schema) {
    using Self = PuzzleLevel4;
    schema.field("numOfPieces", &Self::numOfPieces)
        .field("counter", &Self::counter)
        .field("selected", &Self::selected)
        .field("correctPlace", &Self::correctPlace);
    schema.operation("SelectPiece", &Self::SelectPiece)
        .operation("onCorrectPosition", &Self::onCorrectPosition)
        .operation("onIncorrectPosition", &Self::onIncorrectPosition);
}

// The counter and selection work as a pair, as in Puzzle3_3: the first tap only remembers the
// tile, and the second swaps and clears both.
void PuzzleLevel4::SelectPiece(Ref<Object> obj) {
    Object& tile = *obj;
    if (counter == 0) {
        selected = obj;
        counter = 1;
    } else if (counter == 1) {
        swaps::exchangePlaces(*selected, tile);
        selected = nullptr;
        counter = 0;
    }
}

void PuzzleLevel4::onCorrectPosition() {
    ++correctPlace;
    // The finishing flag stays set once raised, so later arrivals cannot start a second routine.
    // With numOfPieces at 9, eight filled slots return here and the ninth goes on; at 0 the first
    // arrival finishes the board.
    if (finishing || swaps::filledSlots(relaysUnder(object())) < numOfPieces) return;
    finishing = true;
    switchOffCollidersUnder(object());
    start(finish());
}

void PuzzleLevel4::onIncorrectPosition() { --correctPlace; }

Routine PuzzleLevel4::finish() {
    co_await seconds(kFinishWait);
    closeCloseUp(object().parent());
    kit::finishLevel(above(object(), 3));
}

// ---- tiles that lock on their slots

void Replace::describe(Schema<Replace>& schema) {
    schema.field("locked", &Replace::locked);
    schema.operation("ChangePlace", &Replace::ChangePlace);
}

// The count belongs to the class, so each tile's start zeroes the value that all tiles share.
void Replace::whenStarted() { counter = 0; }

// The first tap fills obj1 and the second obj2, each with the position at that moment. With A
// tapped at x = 1 and B at x = 2, A goes to 2 and B to 1, and the emptied pair is ready for the
// next tap.
void Replace::ChangePlace() {
    if (isLocked()) return;
    Object& tile = object();
    if (!obj1.get()) {
        obj1 = Ref<Object>(tile);
        currPos1 = tile.transform().position();
    } else if (!obj2.get()) {
        obj2 = Ref<Object>(tile);
        currPos2 = tile.transform().position();
    }
    if (obj1.get() && obj2.get()) {
        // The same tile twice clears the pair where it stands.
        obj1.get()->transform().setPosition(currPos2);
        obj2.get()->transform().setPosition(currPos1);
        obj1 = Ref<Object>();
        obj2 = Ref<Object>();
    }
}

void Replace::whenTriggerStaying(Collider& other) {
    // Testing the lock first means that a tile adds to the shared count once, however long it
    // stays in contact with its slot.
    if (isLocked() || other.object().name() != object().name()) return;
    locked = kLocked;
    counter = counter + 1;
}

void Replace::everyFrame() {
    if (counter != kTilesToSolve) return;
    // Every tile watches the same count, so the first to see 16 clears it at once; otherwise the
    // others would each start the finish too.
    counter = 0;
    start(Delay());
}

Routine Replace::Delay() {
    co_await seconds(kLockedFinishWait);
    kit::finishLevel(above(object(), 4));
    // Looked up once, before the second wait, so the part that plays the animation is also the one
    // hidden afterwards.
    Object* closeUp = above(object(), 2);
    if (closeUp != nullptr) {
        if (auto* animator = closeUp->get<Animator>()) animator->play(kToBack);
    }
    co_await seconds(kLockedFinishWait);
    // Counted down first: hiding the close-up ends this routine, since the tile goes with it.
    counter = 0;
    if (closeUp != nullptr) closeUp->setActive(false);
}

// ---- the reset of four tiles

void Plocice::describe(Schema<Plocice>& schema) {
    schema.field("plocice", &Plocice::plocice).field("oldPositions", &Plocice::oldPositions);
    schema.operation("ReturnToOldPositions", &Plocice::ReturnToOldPositions);
}

void Plocice::ReturnToOldPositions() {
    // Content gives at least four of each; a shorter list moves what it has.
    const std::size_t moved = std::min({plocice.size(), oldPositions.size(), kPlocicaMarkers});
    // Tile and marker are paired by index, so both lists must keep the same order. Six tiles with
    // three markers move only the first three.
    for (std::size_t i = 0; i < moved; ++i)
        plocice[i]->transform().setPosition(oldPositions[i]->transform().position());
}

}  // namespace lk
