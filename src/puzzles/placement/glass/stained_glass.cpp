/*
 * Runs the stained-glass puzzle: pieces are dragged or tapped into openings, and the window is
 * finished once all the openings in its list hold their own colour. A drag onto an opening, or a
 * tap on a piece and then on an opening, ends in `place` and then `CheckPlace`. `CheckPlace`
 * reports the opening's step to the hint plan and, for a right piece, goes on to `CheckFinish`,
 * which may start `Finish`. The parts share `VitrazPiece::selected`, the tapped piece, and the
 * pieces' relays, whose partner is the opening below. In an occupied opening `giveBack` has to run
 * before `place`, because `place` overwrites `current`.
 */
#include "puzzles/placement/glass/stained_glass.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/item_in_hand.hpp"

namespace lk {

LK_COMPONENT(VitrazCounter);
LK_COMPONENT(VitrazHelper);
LK_COMPONENT(VitrazPiece);

namespace {

constexpr float kHideDelay = 0.02F;     ///< Seconds before `DisableColliders` hides the slots' colours.
constexpr float kFinishWait = 2.0F;     ///< Seconds between the whole window and the close-up closing.
constexpr float kShardPlane = 8.0F;     ///< World z of a dragged piece before it is put into its parent's space.
constexpr int kFadeLevels = 3;          ///< Parents between a slot or a piece and the close-up's fade.
constexpr int kRightCloseListener = 2;  ///< The close-up's listener that the locked slots switch off.
constexpr int kSolvedCloseListeners[] = {2, 3};  ///< The close-up's listeners that the finished window switches off.
constexpr const char* kPulse = "pulse";
constexpr const char* kGlassItem = "14.5-Staklo";
constexpr const char* kTopic = "glass";

void pulse(Object* piece, bool on) {
    if (piece == nullptr) return;
    if (auto* animator = piece->get<Animator>()) animator->setBool(kPulse, on);
}

/// The fade of the close-up three parents above a slot or a piece.
void refreshFadeAbove(const Object& object) {
    const Object* at = &object;
    // Where the hierarchy ends in fewer than three steps, `at` turns null and nothing is
    // refreshed.
    for (int i = 0; i < kFadeLevels && at != nullptr; ++i) at = at->parent();
    if (at == nullptr) return;
    if (auto* fade = const_cast<Object*>(at)->get<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
}

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

void destroyBoxCollider(Object& object) {
    if (auto* collider = object.get<BoxCollider>()) engine().destroy(collider);
}

VitrazPiece* pieceOf(const Object* object) { return object != nullptr ? object->get<VitrazPiece>() : nullptr; }

/// Forgets the slot a piece's relay was held over.
void forgetSlot(Object* piece) {
    VitrazPiece* glass = pieceOf(piece);
    // `Release` takes its target from this partner, so one left behind could drop the piece into
    // an opening it is no longer over.
    if (glass != nullptr && glass->otee) glass->otee->otherObj = nullptr;
}

}  // namespace

namespace glass {

bool lockStepsDone(const std::vector<bool>& stepsDone) {
    return std::all_of(std::begin(kLockSteps), std::end(kLockSteps), [&](int step) {
        // The size test comes first, so a short plan is not read past its end: six flags cover
        // steps 0 to 5, step 6 fails, and the answer is false.
        return static_cast<std::size_t>(step) < stepsDone.size() && stepsDone[static_cast<std::size_t>(step)];
    });
}

}  // namespace glass

// ---- the window

void VitrazCounter::describe(Schema<VitrazCounter>& schema) {
    using Self = VitrazCounter;
    schema.field("helpers", &Self::helpers)
        .field("pieces", &Self::pieces)
        .field("onFinish", &Self::onFinish)
        .field("once", &Self::once)
        .field("slomljen", &Self::slomljen)
        .field("ceo", &Self::ceo)
        .field("stakloMove", &Self::stakloMove);
    schema.operation("CheckAllForPiece", &Self::CheckAllForPiece)
        .operation("DisableColliders", &Self::DisableColliders)
        .operation("test", &Self::test)
        .operation("CheckIfStakloSelected", &Self::CheckIfStakloSelected)
        .operation("StakloRelease", &Self::StakloRelease)
        .operation("DeactivateAllAnimations", &Self::DeactivateAllAnimations)
        .operation("CheckFinish", &Self::CheckFinish)
        .operation("Finish", &Self::Finish);
}

void VitrazCounter::whenCreated() { instance = Ref<VitrazCounter>(*this); }

// Looked up again on each call; a window without children gives null, so callers have to test the
// result.
MiniGameContrloller* VitrazCounter::closeUp() const {
    return object().childCount() > 0 ? object().child(0).get<MiniGameContrloller>() : nullptr;
}

ZoomAnimation* VitrazCounter::fade() const {
    if (object().childCount() == 0) return nullptr;
    // Of several fades in the first child's subtree the first one found counts.
    const std::vector<ZoomAnimation*> found = object().child(0).getAllInChildren<ZoomAnimation>(true);
    return found.empty() ? nullptr : found.front();
}

void VitrazCounter::CheckAllForPiece() {
    for (const Ref<VitrazHelper>& slot : helpers)
        if (VitrazHelper* helper = slot.get()) helper->Clear();
}

// The call goes by name, so renaming the operation `test` has to reach this string too.
void VitrazCounter::DisableColliders() { invoke("test", kHideDelay); }

void VitrazCounter::test() {
    // A second run would also hide the glass of pieces placed since, because `place` shows those
    // same children.
    if (once) return;
    for (const Ref<VitrazHelper>& slot : helpers) {
        if (!slot) continue;
        Object& opening = slot->object();
        logInfo(kTopic, "{}", opening.name());
        for (std::size_t k = 0; k < opening.childCount(); ++k) opening.child(k).setActive(false);
    }
    once = true;
}

void VitrazCounter::CheckIfStakloSelected() {
    const Object* held = AssetBar::selected.get().get();
    // The item is recognised by its exact object name; with another item or none in hand nothing
    // fires.
    if (held != nullptr && held->name() == kGlassItem) StakloRelease();
}

void VitrazCounter::StakloRelease() {
    if (AssetItemMouseController* item = stakloMove.get()) item->onDestinationRelesed.fire();
}

void VitrazCounter::DeactivateAllAnimations() {
    // Empty references may stay in the list, since `pulse` ignores null.
    for (const Ref<Object>& piece : pieces) pulse(piece.get(), false);
}

void VitrazCounter::CheckFinish() {
    // Refreshed before the verdict, so the fade also takes in a right piece that does not yet
    // finish the window.
    if (ZoomAnimation* zoom = fade()) zoom->GetNewSpritesForFadeOut();
    // An empty reference counts as not right and holds the window back, while an empty list passes
    // as finished.
    const bool allRight = std::all_of(helpers.begin(), helpers.end(),
                                      [](const Ref<VitrazHelper>& slot) { return slot && slot->goodPlace; });
    if (!allRight) {
        logInfo(kTopic, "Still not finished");
        return;
    }
    logInfo(kTopic, "Finished");
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    if (HintWithAssets* steps = plan()) steps->SetHintBtnInteractive(false);
    start(Finish());
}

Routine VitrazCounter::Finish() {
    if (slomljen) slomljen->setActive(false);
    if (ceo) ceo->setActive(true);
    // With the colliders gone from the whole subtree, pieces and openings take no more contacts
    // during the wait.
    for (Collider* collider : object().getAllInChildren<Collider>(true)) engine().destroy(collider);
    MiniGameContrloller* window = closeUp();
    // Switched off before the wait, so this holds during the two seconds as well as for the
    // `Close` below.
    if (window != nullptr)
        for (const int listener : kSolvedCloseListeners) window->DeactivateListenerOnClose(listener);
    co_await seconds(kFinishWait);
    // `onFinish` fires while the close-up is still open; the hint button, switched off in
    // `CheckFinish`, comes back last.
    onFinish.fire();
    if (window != nullptr) window->Close();
    if (HintWithAssets* steps = plan()) steps->SetHintBtnInteractive(true);
}

// ---- the openings

void VitrazHelper::describe(Schema<VitrazHelper>& schema) {
    using Self = VitrazHelper;
    schema.field("vc", &Self::vc)
        .field("current", &Self::current)
        .field("ID", &Self::ID)
        .field("goodPlace", &Self::goodPlace)
        .field("stepToFinish", &Self::stepToFinish)
        .field("pointer", &Self::pointer);
    schema.operation("ClickOnPlace", &Self::ClickOnPlace)
        .operation("DestroySelfCollider", &Self::DestroySelfCollider)
        .operation("CheckPlace", &Self::CheckPlace)
        .operation("Clear", &Self::Clear);
}

void VitrazHelper::showColour(int colour, bool on) {
    // Colours outside the children are ignored: with three children 0 to 2 have an effect, while
    // -1 and 3 do nothing.
    if (colour >= 0 && static_cast<std::size_t>(colour) < object().childCount())
        object().child(static_cast<std::size_t>(colour)).setActive(on);
}

void VitrazHelper::refreshFade() { refreshFadeAbove(object()); }

void VitrazHelper::place(Object& piece) {
    // An object without a `VitrazPiece` is still stored and hidden, but no colour shows for it.
    if (const VitrazPiece* glass = pieceOf(&piece)) showColour(glass->colorID, true);
    current = Ref<Object>(piece);
    // A piece placed by a tap stops pulsing, so that it does not come back chosen-looking when it is given back.
    pulse(&piece, false);
    // Hidden rather than destroyed, because `giveBack` shows this same object again.
    piece.setActive(false);
}

// Leaves `current` as it was: the caller either places another piece over it or sets it to null
// afterwards.
void VitrazHelper::giveBack() {
    Object* piece = current.get();
    if (piece == nullptr) return;
    piece->setActive(true);
    if (const VitrazPiece* glass = pieceOf(piece)) showColour(glass->colorID, false);
}

void VitrazHelper::ClickOnPlace() {
    Object* chosen = VitrazPiece::selected.get().get();
    if (current && chosen != nullptr) {
        logInfo(kTopic, "Remove & Add");
        // The old piece goes first; after `place`, `current` would name the new one, and the old
        // one would stay hidden with its colour still showing.
        giveBack();
        place(*chosen);
        VitrazPiece::selected = Ref<Object>();
        forgetSlot(chosen);
    } else if (current) {
        logInfo(kTopic, "Just remove");
        kit::playSound(SOUND_IDS::PIECE_RELEASE);
        giveBack();
        // Has to precede the reset below, which drops the reference to the piece whose relay is
        // meant.
        forgetSlot(current.get());
        current = nullptr;
        VitrazPiece::selected = Ref<Object>();
    } else if (chosen != nullptr) {
        logInfo(kTopic, "Just add");
        kit::playSound(SOUND_IDS::PIECE_RELEASE);
        place(*chosen);
        forgetSlot(chosen);
        VitrazPiece::selected = Ref<Object>();
    } else {
        logInfo(kTopic, "Error");
    }
    // Runs after a removal too, so that an emptied opening loses its `goodPlace` and its step.
    CheckPlace();
    refreshFade();
}

void VitrazHelper::DestroySelfCollider() { destroyBoxCollider(object()); }

void VitrazHelper::CheckPlace() {
    HintWithAssets* steps = plan();
    const VitrazPiece* glass = pieceOf(current.get());
    // Covers an empty opening as well as a wrong colour: with `ID` 2, a piece of colour 2 passes,
    // while colour 1 or no piece takes the step back.
    if (glass == nullptr || glass->colorID != ID) {
        goodPlace = false;
        if (steps != nullptr) steps->SetStepNotDone(stepToFinish);
        return;
    }
    goodPlace = true;
    if (steps != nullptr && steps->playHint) DestroySelfCollider();
    if (steps != nullptr) steps->SetStepDone(stepToFinish);
    VitrazCounter* window = vc.get();
    // Asked after this opening has reported its own step, since that may be the last of the lock
    // steps.
    if (steps != nullptr && window != nullptr && glass::lockStepsDone(steps->stepsDone)) {
        for (const int slot : glass::kLockedSlots) {
            const auto at = static_cast<std::size_t>(slot);
            // An index beyond the list or an empty reference is passed over, so a window with
            // fewer openings still works.
            if (at < window->helpers.size() && window->helpers[at]) window->helpers[at]->DestroySelfCollider();
        }
        if (MiniGameContrloller* closeUp = window->closeUp()) closeUp->DeactivateListenerOnClose(kRightCloseListener);
    }
    // Reached for a right piece alone; removing a piece or placing a wrong one never asks whether
    // the window is finished.
    if (window != nullptr) window->CheckFinish();
    if (pointer && pointer->activeInHierarchy()) {
        DestroySelfCollider();
        pointer->setActive(false);
    }
}

void VitrazHelper::Clear() {
    // No `CheckPlace` is needed afterwards, since an opening that gets past this line already has
    // `goodPlace` false.
    if (goodPlace || !current) return;
    giveBack();
    forgetSlot(current.get());
    current = nullptr;
    VitrazPiece::selected = Ref<Object>();
}

// ---- the pieces

void VitrazPiece::describe(Schema<VitrazPiece>& schema) {
    using Self = VitrazPiece;
    schema.field("colorID", &Self::colorID)
        .field("startPos", &Self::startPos)
        .field("oldPosition", &Self::oldPosition)
        .field("otee", &Self::otee);
    schema.operation("Press", &Self::Press)
        .operation("Drag", &Self::Drag)
        .operation("Release", &Self::Release)
        .operation("Click", &Self::Click);
}

void VitrazPiece::Click() {
    // All pulses stop before this piece's own starts; the other way round, its pulse would be
    // switched off again at once.
    if (VitrazCounter* window = VitrazCounter::instance.get().get()) window->DeactivateAllAnimations();
    selected = Ref<Object>(object());
    pulse(&object(), true);
    logInfo(kTopic, "{}", object().name());
}

void VitrazPiece::Press() {
    if (const auto point = kit::pointerPoint(object())) oldPosition = *point;
    kit::playSound(SOUND_IDS::PIECE_HOLD);
}

void VitrazPiece::Drag() {
    const auto point = kit::pointerPoint(object());
    // `oldPosition` stays untouched here, so the next step with a pointer makes up the whole
    // movement since.
    if (!point) return;
    const glm::vec3 here = transform().position();
    // The piece follows the finger's movement, not its position, and so keeps its offset: at x 5,
    // with the finger going from 1 to 1.5, it moves to 5 - (1 - 1.5) = 5.5.
    const glm::vec3 moved(here.x - (oldPosition.x - point->x), here.y - (oldPosition.y - point->y), kShardPlane);
    const Object* parent = object().parent();
    // `moved` is a world point, while the setter takes one in the parent's space; without a parent
    // the two are the same.
    transform().setLocalPosition(parent != nullptr ? parent->transform().inverseTransformPoint(moved) : moved);
    oldPosition = *point;
}

void VitrazPiece::Release() {
    OnTriggerEnterEvent& relay = *otee;
    Object* over = relay.otherObj.get();
    VitrazHelper* slot = over != nullptr ? over->get<VitrazHelper>() : nullptr;
    VitrazCounter* window = VitrazCounter::instance.get().get();
    if (slot != nullptr) {
        // An earlier piece returns to the tray before this one takes over `current`.
        if (slot->current) slot->giveBack();
        slot->place(object());
        slot->CheckPlace();
        selected = Ref<Object>();
        if (window != nullptr) window->DeactivateAllAnimations();
        kit::playSound(SOUND_IDS::PIECE_RELEASE);
    }
    // From here on the steps also serve a drop beside the openings, which sends the piece home
    // unplaced.
    selected = Ref<Object>();
    if (window != nullptr) window->DeactivateAllAnimations();
    relay.otherObj = nullptr;
    // Also moves a piece that `place` has just hidden, so that it reappears at its home when it is
    // given back.
    if (startPos) transform().setPosition(startPos->transform().position());
    refreshFadeAbove(object());
}

}  // namespace lk
