/*
 * Runs a board of tiles that are tapped to turn and dragged to swap, and ends the puzzle once the
 * labels of each tile match what its place requires. A pointer press records the tile and its
 * start, then Drag, Release and Click work from that record, so Press must come first. Turns and
 * swaps change the `pieces` data at once and end in CheckFinish, while the picture of a turned
 * tile catches up in everyFrame. The hint methods compare the same data with the step plan, and
 * they restrict dragging and tapping through shared flags. Light switches run one timed flash at a
 * time, which CheckFinish cuts short.
 */
#include "puzzles/drawing/neon/neon_tiles.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/actions/animation_bools.hpp"
#include "kit/actions/on_enable_on_disable.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "puzzles/drawing/common/drawing_links.hpp"
#include "puzzles/drawing/tiles/tile_turns.hpp"

namespace lk {

LK_COMPONENT(NeonkaPuzzle);

namespace {

constexpr float offset = 0.07F;       ///< How far a tile may move and still be tapped.
constexpr float kLongPress = 0.25F;   ///< Seconds after which a press is no tap.
constexpr float kFinishDelay = 1.0F;  ///< Seconds from the whole sign to the close-up closing.
constexpr float kTasterDelay = 1.0F;  ///< Seconds from the closing to the push button.
constexpr float kFlashLit = 3.0F;     ///< Seconds a switch's group stays lit before it blinks.
constexpr float kBlink = 0.2F;        ///< Seconds of each blink.
constexpr int kSolvedListener = 3;    ///< The close-up's close listener that the whole sign switches off.
constexpr int kStepAfterHints = 5;    ///< The hint that the whole sign marks when no hint plays.
constexpr int kHintsAtFinish = 4;     ///< Hints 1 to 4 are marked by the whole sign.
constexpr int kAllDone = 90;          ///< `DoneTo` once every step is done.
constexpr int kRegroupedStep = 2;     ///< The step that each locked group moves into the next hint.
constexpr int kPlaceStep = 2;         ///< A tile's step of standing on its place: its `hintID` plus this.
constexpr int kTurnStepOffset = 3;    ///< A tile's step of being turned right: its `hintID` plus this.

HintWithAssets* plan() { return drawing::plan(); }

// A missing plan, a negative step and a step beyond the plan's end all count as not done.
// PiecePosition relies on this when it passes -1 for an empty board.
bool stepDone(int step) {
    const HintWithAssets* p = plan();
    if (p == nullptr || step < 0 || static_cast<std::size_t>(step) >= p->stepsDone.size()) return false;
    return p->stepsDone[static_cast<std::size_t>(step)];
}

void hide(const Ref<Object>& o) {
    if (Object* shown = o.get()) shown->setActive(false);
}

float zOf(const Object& o) { return o.transform().localEulerAngles().z; }

void setZ(Object& o, float z) {
    glm::vec3 e = o.transform().localEulerAngles();
    e.z = z;
    o.transform().setLocalEulerAngles(e);
}

void setBox(Object* o, bool on) {
    if (o == nullptr) return;
    if (auto* box = o->get<BoxCollider>()) box->setEnabled(on);
}

}  // namespace

namespace neon {

// The first label moves to the end and the others move up one: {a, b, c, d} becomes {b, c, d, a}.
// An empty list is returned as it is, because `begin() + 1` would lie past its end.
std::vector<std::string> turned(std::vector<std::string> lines) {
    if (!lines.empty()) std::rotate(lines.begin(), lines.begin() + 1, lines.end());
    return lines;
}

bool fits(const std::vector<std::string>& lines, const std::vector<std::string>& required) {
    // Surplus entries in `required` are ignored, so {a, b} fits {a, b, c}, but {a, b, c} does not
    // fit {a, b}. A tile without labels fits any place.
    if (required.size() < lines.size()) return false;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        if (lines[j] != required[j]) return false;
    }
    return true;
}

// Places 0 to 22 each appear in exactly one group. The `doneTo` values must rise from group to
// group, because CheckDestroy stops at the first group whose value is not reached, and it pairs
// the groups with its five flags by index.
const std::vector<LockGroup>& lockGroups() {
    static const std::vector<LockGroup> groups = {
        {13, {0, 1, 2, 3, 4}},  {21, {5, 6, 7, 8}},         {31, {9, 10, 11, 12, 13}},
        {39, {14, 15, 16, 17}}, {49, {18, 19, 20, 21, 22}},
    };
    return groups;
}

}  // namespace neon

void NeonkaPuzzle::NeonkaPiece::describe(Record<NeonkaPiece>& record) {
    using R = NeonkaPiece;
    record.field("lines", &R::lines)
        .field("toConnected", &R::toConnected)
        .field("currentPos", &R::currentPos)
        .field("finishPos", &R::finishPos)
        .field("hintID", &R::hintID);
}

void NeonkaPuzzle::ConnectedLines::describe(Record<ConnectedLines>& record) {
    record.field("connectLines", &ConnectedLines::connectLines);
}

void NeonkaPuzzle::LightSwitch::describe(Record<LightSwitch>& record) {
    record.field("on", &LightSwitch::on).field("off", &LightSwitch::off);
}

void NeonkaPuzzle::describe(Schema<NeonkaPuzzle>& schema) {
    using Self = NeonkaPuzzle;
    schema.field("pieces", &Self::pieces)
        .field("connectLines", &Self::connectLines)
        .field("swtiches", &Self::swtiches)
        .field("tasterObj", &Self::tasterObj)
        .field("tasterSprite", &Self::tasterSprite)
        .field("background", &Self::background)
        .field("pointer", &Self::pointer)
        .field("pointerMove", &Self::pointerMove);
    // RotateBlockDelay, Finish and Taster are also started by these names through `invoke`, so
    // renaming one means changing the strings there as well.
    schema.operation("Press", &Self::Press)
        .operation("Drag", &Self::Drag)
        .operation("Release", &Self::Release)
        .operation("Click", &Self::Click)
        .operation("PrekidacClick", &Self::PrekidacClick)
        .operation("PiecePosition", &Self::PiecePosition)
        .operation("OtherPosition", &Self::OtherPosition)
        .operation("RotatePosition", &Self::RotatePosition)
        .operation("SetAllLines", &Self::SetAllLines)
        .operation("CheckFirstHint", &Self::CheckFirstHint)
        .operation("RotateBlockDelay", &Self::RotateBlockDelay)
        .operation("Finish", &Self::Finish)
        .operation("Taster", &Self::Taster);
}

// ---- parts

Object* NeonkaPuzzle::tile(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= object().childCount()) return nullptr;
    return &object().child(static_cast<std::size_t>(index));
}

Object* NeonkaPuzzle::picture(int index) const {
    Object* t = tile(index);
    return t != nullptr && t->childCount() > 0 ? &t->child(0) : nullptr;
}

// The depth is the z distance from the camera to the given object, which puts the returned point
// on that object's plane for a camera looking along z. Without a main camera the object's own
// position is returned, so Drag then computes a movement of zero.
glm::vec3 NeonkaPuzzle::fingerAt(const Object& depthOf) const {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return depthOf.transform().position();
    const float depth = depthOf.transform().position().z - camera->object().transform().position().z;
    const glm::vec2 screen = engine().input().pointerPosition();
    return camera->screenToWorldPoint({screen.x, screen.y, depth});
}

// Turns a place number into the index of the tile now standing there, which is also its index in
// `pieces`. An unknown place yields 0, which cannot be told apart from tile 0.
int NeonkaPuzzle::GetCurrentPosID(int id) const {
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (pieces[k].currentPos == id) return static_cast<int>(k);
    }
    return 0;
}

// Finds the tile that belongs on the place, wherever it stands now; GetCurrentPosID finds the one
// occupying it. The two agree once the right tile is there. An unknown place yields 0 here too.
int NeonkaPuzzle::GetFinalPosID(int id) const {
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (pieces[k].finishPos == id) return static_cast<int>(k);
    }
    return 0;
}

// Gives the index of the first undone step, even if later ones are done: steps {done, done,
// undone, done} give 2. A missing plan counts as wholly done, unlike in `stepDone`.
int NeonkaPuzzle::DoneTo() const {
    const HintWithAssets* p = plan();
    if (p == nullptr) return kAllDone;
    for (std::size_t k = 0; k < p->stepsDone.size(); ++k) {
        if (!p->stepsDone[k]) return static_cast<int>(k);
    }
    return kAllDone;
}

// Because `toConnected` is exchanged along with the place, this tests the tile against the place
// it stands on now, not against its `finishPos`.
bool NeonkaPuzzle::turnedRight(int t) const {
    if (t < 0 || static_cast<std::size_t>(t) >= pieces.size()) return false;
    return neon::fits(pieces[static_cast<std::size_t>(t)].lines, pieces[static_cast<std::size_t>(t)].toConnected);
}

void NeonkaPuzzle::setGroup(std::size_t group, bool on) {
    if (group >= connectLines.size()) return;
    for (const Ref<Object>& o : connectLines[group].connectLines) {
        if (Object* lit = o.get()) lit->setActive(on);
    }
}

// ---- lines and switches

void NeonkaPuzzle::whenStarted() { SetAllLines(false); }

// Whatever `z` is, the switches go back to their off look and accept clicks again; only the line
// groups follow the argument.
void NeonkaPuzzle::SetAllLines(bool z) {
    for (std::size_t g = 0; g < connectLines.size(); ++g) setGroup(g, z);
    for (const LightSwitch& s : swtiches) {
        if (Object* look = s.on.get()) look->setActive(false);
        if (Object* look = s.off.get()) look->setActive(true);
    }
    prekidacOn = false;
}

void NeonkaPuzzle::PrekidacClick(int id) {
    // One flag guards all switches, so a click on any of them is dropped until the running flash
    // has ended. The range check here also covers FlashLines, which indexes `swtiches` without a
    // check of its own.
    if (prekidacOn || id < 0 || static_cast<std::size_t>(id) >= swtiches.size()) return;
    const LightSwitch& s = swtiches[static_cast<std::size_t>(id)];
    if (Object* look = s.on.get()) look->setActive(true);
    if (Object* look = s.off.get()) look->setActive(false);
    if (auto* fade = object().getInParent<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
    prekidacOn = true;
    drawing::playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
    flashing_ = true;
    flash_ = start(FlashLines(id));
}

// The group is lit for 3 seconds and then blinks three times, twice in the loop and once after it.
// With six waits of 0.2 seconds that makes 4.2 seconds in all, during which `prekidacOn` keeps the
// switches closed.
Routine NeonkaPuzzle::FlashLines(int id) {
    const auto group = static_cast<std::size_t>(id);
    setGroup(group, true);
    co_await seconds(kFlashLit);
    setGroup(group, false);
    for (int blink = 0; blink < 2; ++blink) {
        co_await seconds(kBlink);
        setGroup(group, true);
        co_await seconds(kBlink);
        setGroup(group, false);
    }
    co_await seconds(kBlink);
    setGroup(group, true);
    co_await seconds(kBlink);
    setGroup(group, false);
    // Taken only after the last wait, so no reference into the vector is held while the routine is
    // suspended.
    const LightSwitch& s = swtiches[group];
    if (Object* look = s.on.get()) look->setActive(false);
    if (Object* look = s.off.get()) look->setActive(true);
    prekidacOn = false;
    flashing_ = false;
}

// ---- pressing, dragging, swapping

void NeonkaPuzzle::Press(int id) {
    Object* t = tile(id);
    if (t == nullptr) return;
    selected = Ref<Object>(t);
    // A timer left from an earlier press would cut this one short. With presses 0.1 seconds apart,
    // the old timer would fire 0.15 seconds into the second press and turn a tap into a long
    // press.
    cancelInvoke("RotateBlockDelay");
    // Release does not cancel the timer, so after a quick tap it still fires and leaves the flag
    // set. Clearing it here keeps that from swallowing the next tap.
    dontRotate = false;
    invoke("RotateBlockDelay", kLongPress);
    startPosition = t->transform().position();
    oldPos = fingerAt(*t);
}

void NeonkaPuzzle::RotateBlockDelay() { dontRotate = true; }

void NeonkaPuzzle::Drag() {
    if (blockDrag) return;
    Object* t = selected.get();
    if (t == nullptr || t == objectToNotMove.get()) return;
    const glm::vec3 finger = fingerAt(*t);
    glm::vec3 at = t->transform().position();
    // The tile moves by the finger's change since the last call rather than to the finger itself,
    // so it does not jump when it is gripped off centre. Its z stays as it was.
    at.x += finger.x - oldPos.x;
    at.y += finger.y - oldPos.y;
    t->transform().setPosition(at);
    oldPos = finger;
    // Each axis is tested alone: a move of 0.06 in both x and y is still a tap, while 0.08 in one
    // is not. The flag stays set even if the tile is dragged back to its start.
    if (std::abs(at.x - startPosition.x) > offset || std::abs(at.y - startPosition.y) > offset) dontRotate = true;
}

void NeonkaPuzzle::Release() {
    Object* t = selected.get();
    if (t == nullptr) return;
    auto* relay = t->childCount() > 0 ? t->child(0).get<OnTriggerEnterEvent>() : nullptr;
    // The overlapped partner is a tile, or a part of one that bears the partner's name.
    Object* other = relay != nullptr ? relay->otherObj.get() : nullptr;
    while (other != nullptr && other->parent() != &object()) other = other->parent();
    if (other == nullptr || other == t) {
        t->transform().setPosition(startPosition);
        return;
    }
    // Only positions are exchanged, not the order of the children, so child k stays described by
    // `pieces[k]` after any number of swaps.
    const int a = static_cast<int>(t->siblingIndex());
    const int b = static_cast<int>(other->siblingIndex());
    t->transform().setPosition(other->transform().position());
    other->transform().setPosition(startPosition);
    if (static_cast<std::size_t>(std::max(a, b)) < pieces.size()) {
        // The place number goes with the position, while `lines` stays with the tile.
        // ChangePositions then moves the requirement, so both must run before the finish is
        // tested.
        std::swap(pieces[static_cast<std::size_t>(a)].currentPos, pieces[static_cast<std::size_t>(b)].currentPos);
        drawing::playSound(SOUND_IDS::OKRETANJE_DUGMICA);
        ChangePositions(a, b);
    }
    // Both relays forget their partner, as a remembered one could make the next release swap again
    // without a new overlap. `relay` cannot be null here, since `other` was reached through it.
    relay->otherObj = Ref<Object>();
    if (other->childCount() > 0) {
        if (auto* otherRelay = other->child(0).get<OnTriggerEnterEvent>()) otherRelay->otherObj = Ref<Object>();
    }
    if (drawing::hintPlays()) {
        // The step is marked before CheckDestroy, which reads the plan to decide what to lock.
        // Clearing `once` makes the next hint survey the board afresh.
        drawing::setNextStepDone();
        hide(pointerMove);
        once = false;
        objectToNotMove = Ref<Object>();
        CheckDestroy();
    }
}

void NeonkaPuzzle::ChangePositions(int a, int b) {
    std::swap(pieces[static_cast<std::size_t>(a)].toConnected, pieces[static_cast<std::size_t>(b)].toConnected);
    CheckFinish();
}

// ---- turning

void NeonkaPuzzle::Click(int id) {
    if (moveHintBlock) return;
    // The click that ends a drag or long press is used up here, and the flag is cleared with it.
    if (dontRotate) {
        dontRotate = false;
        return;
    }
    // Taps during a turn are dropped, not queued, so labels and picture cannot get out of step
    // through a second turn starting from a half-turned angle.
    if (rotate) return;
    Object* shown = picture(id);
    if (shown == nullptr || static_cast<std::size_t>(id) >= pieces.size()) return;
    selected = Ref<Object>(tile(id));
    turning_ = Ref<Object>(shown);
    currentAngle = zOf(*shown) + neon::kTurnStep;
    rotate = true;
    drawing::playSound(SOUND_IDS::ALL_PIECES_TURNING);
    // The labels turn at once, whereas the picture needs 45 / 15 = 3 frames. The finish can
    // therefore be reached while the last picture is still moving.
    Rotate(id);
    if (rotateHint && turnedRight(id)) {
        drawing::setNextStepDone();
        hide(pointer);
        CheckDestroy();
        once = false;
        rotateHint = false;
    }
}

void NeonkaPuzzle::Rotate(int id) {
    NeonkaPiece& piece = pieces[static_cast<std::size_t>(id)];
    piece.lines = neon::turned(std::move(piece.lines));
    CheckFinish();
}

void NeonkaPuzzle::everyFrame() {
    if (!rotate) return;
    // The picture that began the turn finishes it, though another tile may have been pressed meanwhile.
    Object* shown = turning_.get();
    if (shown == nullptr) {
        rotate = false;
        return;
    }
    shown->transform().rotate({0.0F, 0.0F, neon::kTurnPerFrame});
    const tile_turns::TurnFrame frame = tile_turns::turnFrame(zOf(*shown), currentAngle);
    if (!frame.done) return;
    setZ(*shown, frame.angle);
    rotate = false;
}

// ---- the whole sign

void NeonkaPuzzle::CheckFinish() {
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (!turnedRight(static_cast<int>(k))) return;
    }
    // The background's collider stays off until Taster switches it on again, 1 + 1 = 2 seconds
    // later with the two delays.
    if (BoxCollider* back = background.get()) back->setEnabled(false);
    if (auto* closeUp = object().getInParent<MiniGameContrloller>()) {
        if (auto* opener = closeUp->object().get<BoxCollider>()) engine().destroy(opener);
        closeUp->DeactivateListenerOnClose(kSolvedListener);
    }
    drawing::playSound(SOUND_IDS::ACHIEVEMENT);
    // The flash has to stop before all groups are lit, or its next step would switch its own group
    // off again.
    if (flashing_) {
        stop(flash_);
        flashing_ = false;
    }
    for (std::size_t g = 0; g < connectLines.size(); ++g) setGroup(g, true);
    if (auto* fade = object().getInParent<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
    if (HintWithAssets* p = plan()) {
        // Whether a hint plays is read before the marking, which ends the hint: a hinted move marks hint 5 itself.
        const bool hinting = p->playHint;
        for (int hint = 1; hint <= kHintsAtFinish; ++hint) p->SetStepsDone(hint);
        if (!hinting) p->SetStepsDone(kStepAfterHints);
    }
    invoke("Finish", kFinishDelay);
}

void NeonkaPuzzle::Finish() {
    if (auto* front = object().getInParent<SetAnimationBool>()) front->setBoolFalse("Front");
    invoke("Taster", kTasterDelay);
}

void NeonkaPuzzle::Taster() {
    if (BoxCollider* back = background.get()) back->setEnabled(true);
    if (Object* button = tasterObj.get()) button->setActive(true);
    if (Object* look = tasterSprite.get(); look != nullptr && look->childCount() > 1) {
        look->child(0).setActive(false);
        look->child(1).setActive(true);
    }
}

// ---- hints

void NeonkaPuzzle::CheckFirstHint() {
    if (once) return;
    HintWithAssets* p = plan();
    if (p == nullptr) return;
    p->delay = 0.0F;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const NeonkaPiece& piece = pieces[k];
        if (piece.hintID + kPlaceStep < 0) continue;
        // A tile with `hintID` 10 owns step 12 for its place and step 13 for its turn.
        const int placeStep = piece.hintID + kPlaceStep;
        const int turnStep = piece.hintID + kTurnStepOffset;
        if (piece.currentPos == piece.finishPos) {
            p->SetStepDone(placeStep);
        } else {
            p->SetStepNotDone(placeStep);
        }
        if (turnedRight(static_cast<int>(k))) {
            p->SetStepDone(turnStep);
        } else {
            p->SetStepNotDone(turnStep);
        }
    }
    once = true;
}

// Begins the hinted drag for place `id` by pointing the finger at the tile that belongs there. If
// that tile is already in place, the plan is told to go on and taps stay allowed; otherwise taps
// are blocked until RotatePosition or CheckDestroy lifts the block.
void NeonkaPuzzle::PiecePosition(int id) {
    CheckFirstHint();
    blockDrag = false;
    const int t = GetFinalPosID(id);
    if (stepDone(pieces.empty() ? -1 : pieces[static_cast<std::size_t>(t)].hintID + kPlaceStep)) {
        if (HintWithAssets* p = plan()) {
            p->SetHintPlayingAsCurrentHint();
            p->SetCanPlayNextStepTrue();
            p->playHint = true;
        }
        moveHintBlock = false;
        return;
    }
    if (Object* finger = pointerMove.get()) {
        if (auto* anim = finger->get<PointerAnim>()) anim->SetStartTransform(Ref<Object>(tile(t)));
    }
    setBox(tile(t), true);
    setBox(picture(t), true);
    moveHintBlock = true;
}

void NeonkaPuzzle::OtherPosition(int id) {
    const int o = GetCurrentPosID(id);
    if (Object* finger = pointerMove.get()) {
        if (auto* anim = finger->get<PointerAnim>()) anim->SetDestinationTransform(Ref<Object>(tile(o)));
    }
    setBox(tile(o), true);
    // The tile at the destination is held still, so the swap can only be made by dragging the
    // other tile onto it.
    objectToNotMove = Ref<Object>(tile(o));
}

void NeonkaPuzzle::RotatePosition(int id) {
    hide(pointerMove);
    objectToNotMove = Ref<Object>();
    blockDrag = true;
    moveHintBlock = false;
    const int t = GetFinalPosID(id);
    // A tile still turned wrongly gets the tap pointer, and Click marks the step later. One that
    // already fits has its step marked here, as no tap will follow to do it.
    if (!turnedRight(t)) {
        if (Object* tap = pointer.get()) {
            if (auto* place = tap->get<OnEnableOnDisable>()) place->SetPosition(Ref<Object>(tile(t)));
        }
        setBox(tile(t), true);
        rotateHint = true;
        return;
    }
    drawing::setNextStepDone();
    hide(pointer);
    blockDrag = false;
}

// Locks at most one group per call, in order. If the first undone step is 21 and nothing is locked
// yet, this call takes the group with 13 and the next call the one with 21.
void NeonkaPuzzle::CheckDestroy() {
    const int d = DoneTo();
    const std::vector<neon::LockGroup>& groups = neon::lockGroups();
    bool* const flags[] = {&one, &two, &three, &four, &five};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (*flags[g]) continue;
        if (d < groups[g].doneTo) return;
        for (const int place : groups[g].places) {
            // The places are fixed but the tiles on them vary, so each place is first resolved to
            // the tile now standing there. Without its collider that tile can no longer be picked
            // up.
            if (Object* locked = tile(GetCurrentPosID(place))) {
                if (auto* box = locked->get<BoxCollider>()) engine().destroy(box);
            }
        }
        *flags[g] = true;
        if (HintWithAssets* p = plan()) p->InsertStepInNextHintSecondTime(kRegroupedStep);
        blockDrag = false;
        moveHintBlock = false;
        return;
    }
}

}  // namespace lk
