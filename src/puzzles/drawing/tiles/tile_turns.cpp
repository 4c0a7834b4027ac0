/*
 * Runs two turning puzzles: a board of wire tiles judged by their angles, and a lid of triangles
 * judged by tap counts. On the board a tap turns the tile at once and starts the finish check,
 * which leaves at the first wrong tile or plays the whole ending. On the lid a tap only sets a
 * target and a flag; the frame update then turns the triangle and runs the finish check when the
 * turn lands. A solved lid ends in two further steps, delayed and called by name. Both puzzles
 * report to the same hint plan and change the class-wide touch switches.
 */
#include "puzzles/drawing/tiles/tile_turns.hpp"

#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/actions/animation_bools.hpp"
#include "kit/counters/counter.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "puzzles/drawing/common/drawing_links.hpp"

namespace lk {

LK_COMPONENT(PlocaZice);
LK_COMPONENT(TrianglePuzzle);

namespace {

constexpr std::string_view kTopic = "drawing";
constexpr float kRightWithin = 5.0F;  ///< Degrees from its right angle within which a wire tile counts.
constexpr float kUpsideDown = 180.0F;
constexpr float kFullCircle = 360.0F;
constexpr float kPassedCircle = 50.0F;  ///< Below this, a turn aimed at 360 has passed the full circle.
constexpr float kLanding = 1.0F;        ///< Degrees short of its target at which a turn lands.
/// The tile drawn upside down, which is right after a half turn.
constexpr std::string_view kUpsideDownTile = "13.7.MI-zica-deo13 (1)";
constexpr float kBoardCloseDelay = 1.7F;  ///< Seconds from the solved board to the close-up closing.
constexpr int kBoardCloseListener = 2;    ///< The board close-up's close listener that would undo it.
constexpr int kBoardHint = 1;             ///< The hint whose steps the solved board marks.
constexpr int kFirstTileStep = 2;         ///< Plan step of the tile at hint position 0.
constexpr float kLidCloseDelay = 1.3F;    ///< Seconds from the solved lid to the close-up closing.
constexpr float kBoxOpenDelay = 1.0F;     ///< Seconds from the closing to the opened box.
constexpr int kLidCloseListener = 4;      ///< The lid close-up's close listener that would undo it.
constexpr int kLidHint = 1;
constexpr int kFirstPieceStep = 4;  ///< Plan step of triangle 0.

float zOf(const Object& o) { return o.transform().localEulerAngles().z; }

// Only z changes; x and y are read back and written as they were, so the object keeps any tilt it
// has.
void setZ(Object& o, float z) {
    glm::vec3 e = o.transform().localEulerAngles();
    e.z = z;
    o.transform().setLocalEulerAngles(e);
}

}  // namespace

namespace tile_turns {

// The window is 10 degrees wide and a tap turns 60, so at most one of a tile's six places falls
// inside it. For the upside-down tile it runs from 175 to 185: 180 passes, 120 and 240 do not.
bool tileRight(float angle, bool upsideDown, bool open) {
    const float middle = upsideDown ? kUpsideDown : 0.0F;
    const float low = middle - kRightWithin;
    const float high = middle + kRightWithin;
    return open ? angle > low && angle < high : angle >= low && angle <= high;
}

TurnFrame turnFrame(float angleAfterStep, float target) {
    // From 0 to 120 the readings climb 19, 38 and so on to 114, still short of 119; the seventh
    // frame reads 133 and is pulled back to exactly 120.
    if (angleAfterStep >= target - kLanding) return {target, true};
    // A turn from 240 to 360 reads 354, then 13 rather than 373, because the angle wraps. The
    // first test cannot catch that, and without this one the triangle would go round again. The
    // limit must stay above one frame's step of 19 and below 259, the first reading of such a
    // turn.
    if (angleAfterStep > 0.0F && angleAfterStep < kPassedCircle && target == kFullCircle) return {0.0F, true};
    return {angleAfterStep, false};
}

}  // namespace tile_turns

// ---- the wire board

void PlocaZice::describe(Schema<PlocaZice>& schema) {
    using Self = PlocaZice;
    schema.field("plocice", &Self::plocice)
        .field("ploca", &Self::ploca)
        .field("pointer", &Self::pointer)
        .field("svetlo", &Self::svetlo)
        .field("smoke", &Self::smoke)
        .field("bc", &Self::bc)
        .field("cou", &Self::cou)
        .field("crevoPos", &Self::crevoPos)
        .field("crevo", &Self::crevo);
    schema.operation("Rotate", &Self::Rotate)
        .operation("CheckHintFinished", &Self::CheckHintFinished)
        .operation("CheckFinish", &Self::CheckFinish);
}

// The odd tile is recognised by its object's name, so renaming that object changes which angle
// counts as right for it.
bool PlocaZice::right(const Object& tile, bool open) {
    return tile_turns::tileRight(zOf(tile), tile.name() == kUpsideDownTile, open);
}

void PlocaZice::Rotate(Ref<Object> tile) {
    Object* turned = tile.get();
    if (turned == nullptr) return;
    setZ(*turned, zOf(*turned) + tile_turns::kHexStep);
    // Read after the turn, so the new angle is judged: in a hint, taps on the way tick nothing and
    // the one that brings the tile right ticks the step.
    if (right(*turned, true) && drawing::hintPlays()) drawing::setNextStepDone();
    drawing::playSound(SOUND_IDS::PIECE_HOLD);
    start(CheckFinish());
}

// Everything before the wait happens in one go; only the closing of the close-up and the return of
// zoom follow 1.7 s later.
Routine PlocaZice::CheckFinish() {
    for (const Ref<Object>& tile : plocice) {
        // An unset entry is passed over, not counted as wrong, so a gap in the list does not block
        // the finish.
        if (tile && !right(*tile, false)) co_return;
    }
    if (Object* place = crevoPos.get()) {
        place->setActive(true);
        if (Object* hose = crevo.get()) {
            if (auto* hand = hose->get<AssetItemMouseController>()) hand->ChangeDestination(Ref<Object>(place));
        }
    }
    if (Counter* counter = cou.get()) counter->IncriseCounter();
    drawing::playSound(SOUND_IDS::ACHIEVEMENT);
    logInfo(kTopic, "Finish!");
    // Looked up before the collider is destroyed further down, since its object leads to the
    // close-up's controller.
    BoxCollider* board = ploca.get();
    if (board != nullptr) {
        if (auto* closeUp = board->object().get<MiniGameContrloller>())
            closeUp->DeactivateListenerOnClose(kBoardCloseListener);
    }
    if (HintWithAssets* plan = drawing::plan()) plan->SetStepsDone(kBoardHint);
    if (Object* smoking = smoke.get()) smoking->setActive(false);
    if (BackgroundController* room = bc.get()) room->opened = nullptr;
    if (Object* light = svetlo.get()) {
        if (light->childCount() > 0) light->child(0).setActive(true);
    }
    if (Object* hintPointer = pointer.get()) hintPointer->setActive(false);
    // Without their colliders the tiles take no more taps, which during the wait would run this
    // ending again and count the board twice.
    for (BoxCollider* box : object().getAllInChildren<BoxCollider>(false)) engine().destroy(box);
    if (board != nullptr) engine().destroy(board);
    if (object().childCount() > 1) object().child(1).setActive(true);
    // The close-up is two levels up. If either parent is missing, the fade and the closing are
    // skipped but the rest of the finish still runs.
    Object* closeUp = object().parent() != nullptr ? object().parent()->parent() : nullptr;
    if (closeUp != nullptr) {
        if (auto* fade = closeUp->get<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
    }
    co_await seconds(kBoardCloseDelay);
    if (closeUp != nullptr) {
        if (auto* front = closeUp->get<SetAnimationBool>()) front->setBoolFalse("Front");
    }
    TouchController::zoomEnabled = true;
}

void PlocaZice::CheckHintFinished() {
    HintWithAssets* plan = drawing::plan();
    if (plan != nullptr) plan->delay = 0.0F;
    if (once) return;
    // Covers index 1 to the last but one. Adding 1 to i avoids size - 1, which would wrap to a
    // huge number on an empty list.
    for (std::size_t i = 1; i + 1 < plocice.size(); ++i) {
        const Object* tile = plocice[i].get();
        if (tile == nullptr || !right(*tile, true)) continue;
        logInfo(kTopic, "{}", i);
        // The tile at index 3 ticks plan step 5.
        if (plan != nullptr) plan->SetStepDone(static_cast<int>(i) + kFirstTileStep);
        if (Object* hintPointer = pointer.get()) hintPointer->setActive(false);
    }
    // Set even when no tile was right or no plan was found, so later calls only clear the delay.
    once = true;
}

// ---- the triangle lid

void TrianglePiece::describe(Record<TrianglePiece>& record) {
    record.field("currentPos", &TrianglePiece::currentPos).field("currentAngle", &TrianglePiece::currentAngle);
}

void TrianglePuzzle::describe(Schema<TrianglePuzzle>& schema) {
    using Self = TrianglePuzzle;
    schema.field("pieces", &Self::pieces).field("otvoren", &Self::otvoren).field("pointerClick", &Self::pointerClick);
    // Finish and DoAfterFinish are also the strings passed to invoke below; keep both spellings
    // the same when renaming.
    schema.operation("Click", &Self::Click)
        .operation("CheckAlreadyDone", &Self::CheckAlreadyDone)
        .operation("EnableAll", &Self::EnableAll)
        .operation("DisableAll", &Self::DisableAll)
        .operation("Finish", &Self::Finish)
        .operation("DoAfterFinish", &Self::DoAfterFinish);
}

// Limits every loop to triangles that have both a record and a child, leaving out the last child.
// Four children and four pieces give 3; no children give 0 instead of wrapping below zero.
std::size_t TrianglePuzzle::pieceCount() const {
    const std::size_t children = object().childCount();
    return std::min(pieces.size(), children > 0 ? children - 1 : 0);
}

// The count moves on at the tap, while the angle follows over the next frames in everyFrame. Taps
// during a turn are refused because there is only one currentPiece and one currentObj to track.
void TrianglePuzzle::Click(int id) {
    if (rotate) return;
    const int index = id - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= pieceCount()) return;
    currentPiece = index;
    Object& triangle = object().child(static_cast<std::size_t>(index));
    currentObj = triangle;
    TrianglePiece& piece = pieces[static_cast<std::size_t>(index)];
    // Taken from the angle in the scene, not from the count. A triangle at 240 gets the target
    // 360, not 0, which is how turnFrame knows that the turn crosses the full circle.
    piece.currentAngle = zOf(triangle) + tile_turns::kTriangleStep;
    // The count runs 0, 1, 2, 0, so a triangle that starts at 2 is right after one tap.
    if (piece.currentPos + 1 < tile_turns::kTrianglePositions) {
        ++piece.currentPos;
    } else {
        piece.currentPos = 0;
        if (drawing::hintPlays()) {
            drawing::setNextStepDone();
            if (triangle.childCount() > 0) {
                // In a hint, the triangle just brought right stops taking taps, so it cannot be
                // turned away again.
                if (auto* shape = triangle.child(0).get<PolygonCollider2D>()) shape->setEnabled(false);
            }
            if (Object* hintPointer = pointerClick.get()) hintPointer->setActive(false);
            if (HintWithAssets* plan = drawing::plan()) plan->delay = 0.0F;
            EnableAll();
        }
    }
    drawing::playSound(SOUND_IDS::PIECE_HOLD);
    rotate = true;
}

void TrianglePuzzle::everyFrame() {
    if (!rotate) return;
    Object* turning = currentObj.get();
    // If the flag stayed set with nothing to turn, Click would refuse every later tap.
    if (turning == nullptr) {
        rotate = false;
        return;
    }
    turning->transform().rotate({0.0F, 0.0F, tile_turns::kTurnPerFrame});
    const float target = pieces[static_cast<std::size_t>(currentPiece)].currentAngle;
    const tile_turns::TurnFrame frame = tile_turns::turnFrame(zOf(*turning), target);
    if (!frame.done) return;
    // The exact angle is written before the check, and the flag is released after it, so a solved
    // lid has already switched touch off by the time Click would accept a new tap.
    setZ(*turning, frame.angle);
    CheckFinish();
    rotate = false;
}

void TrianglePuzzle::CheckFinish() {
    const std::size_t count = pieceCount();
    for (std::size_t i = 0; i < count; ++i) {
        if (pieces[i].currentPos != 0) return;
    }
    logInfo(kTopic, "<color=blue>All done!</color>");
    // Once the hint check has run, steps are ticked one by one, so the plan is not marked as a
    // whole here.
    if (!once) {
        if (HintWithAssets* plan = drawing::plan()) plan->SetStepsDone(kLidHint);
    }
    // Touch stays off until DoAfterFinish, 1.3 + 1.0 = 2.3 s later. Anything that breaks that
    // chain leaves it off, as no other method here restores it.
    TouchController::interactable = false;
    Object* parent = object().parent();
    Object* grandparent = parent != nullptr ? parent->parent() : nullptr;
    if (grandparent != nullptr) {
        if (auto* closeUp = grandparent->get<MiniGameContrloller>())
            closeUp->DeactivateListenerOnClose(kLidCloseListener);
    }
    for (std::size_t i = 0; i < count; ++i) {
        Object& triangle = object().child(i);
        if (triangle.childCount() == 0) continue;
        if (auto* shape = triangle.child(0).get<PolygonCollider2D>()) engine().destroy(shape);
    }
    invoke("Finish", kLidCloseDelay);
}

void TrianglePuzzle::Finish() {
    if (Object* parent = object().parent()) {
        if (auto* front = parent->get<SetAnimationBool>()) front->setBoolFalse("Front");
    }
    drawing::playSound(SOUND_IDS::ACHIEVEMENT);
    invoke("DoAfterFinish", kBoxOpenDelay);
}

void TrianglePuzzle::DoAfterFinish() {
    Object* parent = object().parent();
    // Hides the whole close-up, this puzzle included, in the same call that shows the opened box.
    if (Object* grandparent = parent != nullptr ? parent->parent() : nullptr) grandparent->setActive(false);
    drawing::playSound(SOUND_IDS::WOODEN_BOX);
    if (Object* box = otvoren.get()) box->setActive(true);
    TouchController::interactable = true;
}

void TrianglePuzzle::CheckAlreadyDone() {
    if (once) return;
    if (HintWithAssets* plan = drawing::plan()) {
        for (std::size_t i = 0; i < pieceCount(); ++i) {
            // Triangle 2 with a count of 0 ticks plan step 6.
            if (pieces[i].currentPos == 0) plan->SetStepDoneNoCollider(static_cast<int>(i) + kFirstPieceStep);
        }
    }
    EnableAll();
    once = true;
}

// Works a single time. DisableAll does not clear onceTwo, so it has to come before the first
// EnableAll if the taps are to return.
void TrianglePuzzle::EnableAll() {
    if (onceTwo) return;
    onceTwo = true;
    for (std::size_t i = 0; i < pieceCount(); ++i) {
        Object& triangle = object().child(i);
        if (triangle.childCount() == 0) continue;
        if (auto* taps = triangle.child(0).get<ObjectClickEvents2D>()) taps->EnableAll();
    }
}

// Outside a hint the taps stay as they are. In one, they are off until CheckAlreadyDone runs or
// Click brings a triangle right, as both call EnableAll.
void TrianglePuzzle::DisableAll() {
    if (!drawing::hintPlays()) return;
    for (std::size_t i = 0; i < pieceCount(); ++i) {
        Object& triangle = object().child(i);
        if (triangle.childCount() == 0) continue;
        if (auto* taps = triangle.child(0).get<ObjectClickEvents2D>()) taps->DisableAll();
    }
}

}  // namespace lk
