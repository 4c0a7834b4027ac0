/*
 * Runs a board of paired pieces: a tap goes to the piece's `Select`, which compares the piece with
 * the one held in the controller's `firstSelected`. The pieces reach that controller through the
 * class-wide `Instance`, so taps do nothing until it has started. A right second tap locks both
 * pieces and counts the pair in `UpdateController`. A wrong one goes through `Mistake`, which
 * resets the count and every tagged piece. Along the way the taps mark or unmark steps of the hint
 * plan.
 */
#include "puzzles/locks/pair_boards/pair_boards.hpp"

#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk {

LK_COMPONENT(MatchPair);
LK_COMPONENT(SelectionController);

namespace {

constexpr float kHintColliderDelay = 0.02F;         ///< Seconds after a hinted match before the first piece goes again.
constexpr float kSuccessAfter = 0.4F;               ///< Seconds from the last pair to the success sound.
constexpr const char* kErrorBoard = "GunsAndAmmo";  ///< The board whose wrong pairs sound the plain error.

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

bool hintPlays() {
    const HintWithAssets* p = plan();
    return p != nullptr && p->playHint;
}

void switchCollider(Object* piece, bool on) {
    if (piece == nullptr) return;
    if (auto* box = piece->get<BoxCollider>()) box->setEnabled(on);
}

MatchPair* pieceOf(Object* o) { return o != nullptr ? o->get<MatchPair>() : nullptr; }

}  // namespace

namespace pair_boards {

// Without the null test, no selection and a piece without a partner would compare equal and count
// as a pair.
bool completesPair(const Object* selected, const Object* partnerOfSecond) {
    return selected != nullptr && selected == partnerOfSecond;
}

}  // namespace pair_boards

// ==== the pieces

void MatchPair::describe(Schema<MatchPair>& schema) {
    using Self = MatchPair;
    schema.field("onMistake", &Self::onMistake)
        .field("IDstep", &Self::IDstep)
        .field("matchPairObject", &Self::matchPairObject)
        .field("onOffSprite", &Self::onOffSprite)
        .field("oldSprite", &Self::oldSprite)
        .field("objectForDelay", &Self::objectForDelay);
    // `FirstHintDelay` here and `test` on the board are also started through `invoke` by these
    // names, so a rename has to change both places.
    schema.operation("Select", &Self::Select)
        .operation("ToOldSprite", &Self::ToOldSprite)
        .operation("ToNewSprite", &Self::ToNewSprite)
        .operation("FirstHintDelay", &Self::FirstHintDelay);
}

// `ToOldSprite` returns to this colour, so it has to be read before any tap turns the sprite grey.
void MatchPair::whenStarted() {
    if (auto* sprite = object().get<Sprite>()) oldSprite = sprite->color;
}

// Tells four taps apart in order: the selected piece again (deselect), no selection yet (select),
// a wrong partner (undo the board) and the right partner (connect).
void MatchPair::Select() {
    SelectionController* board = SelectionController::Instance.get().get();
    if (board == nullptr) return;
    Object* selected = board->firstSelected.get();
    if (selected == &object()) {
        playSound(SOUND_IDS::SPIN_SOUND);
        ToOldSprite();
        if (HintWithAssets* p = plan()) p->SetStepNotDone(IDstep);
        board->firstSelected = Ref<Object>();
        return;
    }
    if (selected == nullptr) {
        playSound(SOUND_IDS::SPIN_SOUND);
        board->firstSelected = Ref<Object>(object());
        ToNewSprite();
        if (HintWithAssets* p = plan()) p->SetStepDone(IDstep);
        return;
    }
    if (!pair_boards::completesPair(selected, matchPairObject.get())) {
        // The selection is cleared before the events fire, but `connectedPairs` still holds the
        // old count when the piece's own `onMistake` fires; `Mistake` zeroes it afterwards.
        board->firstSelected = Ref<Object>();
        // The board's name is looked up two levels above the piece; a piece with fewer parents
        // gets the restart sound.
        const Object* parent = object().parent();
        const Object* grandparent = parent != nullptr ? parent->parent() : nullptr;
        const bool plainError = grandparent != nullptr && grandparent->name() == kErrorBoard;
        playSound(plainError ? SOUND_IDS::ERROR : SOUND_IDS::PLOCICE_GRESKA_RESTART);
        onMistake.fire();
        board->Mistake();
        return;
    }
    playSound(SOUND_IDS::SPIN_SOUND);
    // A connected piece takes no more taps until `Mistake` switches its collider on again.
    switchCollider(selected, false);
    switchCollider(&object(), false);
    // Only the second piece needs marking here: the first got its mark when it was selected.
    ToNewSprite();
    // During a hint the first piece's collider is switched off a second time after the delay, in
    // case it came back on meanwhile.
    if (hintPlays()) {
        objectForDelay = Ref<Object>(selected);
        invoke("FirstHintDelay", kHintColliderDelay);
    }
    // The board's events fire before this piece's plan step is marked done.
    board->UpdateController();
    if (HintWithAssets* p = plan()) p->SetStepDone(IDstep);
    board->firstSelected = Ref<Object>();
}

// A highlight object takes precedence: when there is one, the sprite's colour is left alone.
void MatchPair::ToOldSprite() {
    if (Object* mark = onOffSprite.get()) {
        mark->setActive(false);
    } else if (auto* sprite = object().get<Sprite>()) {
        sprite->color = oldSprite;
    }
}

void MatchPair::ToNewSprite() {
    if (Object* mark = onOffSprite.get()) {
        mark->setActive(true);
    } else if (auto* sprite = object().get<Sprite>()) {
        sprite->color = pair_boards::kMarked;
    }
}

void MatchPair::FirstHintDelay() { switchCollider(objectForDelay.get(), false); }

// ==== the board

void SelectionController::describe(Schema<SelectionController>& schema) {
    using Self = SelectionController;
    schema.field("numOfPairs", &Self::numOfPairs)
        .field("onFirstCorrect", &Self::onFirstCorrect)
        .field("onAllCorrect", &Self::onAllCorrect)
        .field("onMistake", &Self::onMistake)
        .field("firstSelected", &Self::firstSelected)
        .field("connectedPairs", &Self::connectedPairs)
        .field("pieces", &Self::pieces);
    schema.operation("DeactivateFirstSelected", &Self::DeactivateFirstSelected)
        .operation("Mistake", &Self::Mistake)
        .operation("UpdateController", &Self::UpdateController)
        .operation("test", &Self::test);
}

void SelectionController::whenStarted() { Instance = Ref<SelectionController>(this); }

// Takes back a lone first tap without a sound and without touching the connected pairs.
void SelectionController::DeactivateFirstSelected() {
    MatchPair* first = pieceOf(firstSelected.get());
    if (first == nullptr) return;
    first->ToOldSprite();
    if (HintWithAssets* p = plan()) p->SetStepNotDone(first->IDstep);
    firstSelected = Ref<Object>();
}

// The plan's steps of the undone pairs stay done; rooms take them back through `onMistake`.
void SelectionController::Mistake() {
    connectedPairs = 0;
    firstSelected = Ref<Object>();
    pieces.clear();
    // The search by tag also covers the two pieces of the wrong attempt, so the first one loses
    // its mark here too.
    for (Object* tagged : engine().findAllWithTag(pair_boards::kPieceTag)) {
        pieces.emplace_back(tagged);
        if (MatchPair* piece = tagged->get<MatchPair>()) piece->ToOldSprite();
        switchCollider(tagged, true);
    }
    onMistake.fire();
}

// With `numOfPairs` 3 the count runs 1, 2, 3: the first call fires `onFirstCorrect`, the third
// `onAllCorrect`. On a board of one pair the same call fires both.
void SelectionController::UpdateController() {
    if (connectedPairs++ == 0) onFirstCorrect.fire();
    firstSelected = Ref<Object>();
    if (connectedPairs == numOfPairs) {
        onAllCorrect.fire();
        invoke("test", kSuccessAfter);
    }
}

void SelectionController::test() { playSound(SOUND_IDS::ACHIEVEMENT); }

}  // namespace lk
