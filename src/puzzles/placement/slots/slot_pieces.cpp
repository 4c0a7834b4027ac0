/*
 * Runs three drag-and-place puzzles: 3D pieces, 2D pieces and mirror shards. For both kinds of
 * piece, a press stores the pointer's ray, and a release with exactly the same ray is a tap that
 * turns the piece by a quarter. Trigger contact with an object of the matching name locks a piece
 * and raises a count; reaching the target finishes the level. The 2D count is shared with a
 * component that polls it each frame to play the closing animation. Shards are moved by pointer
 * deltas inside a rectangle, and each one placed also marks a hint step.
 */
#include "puzzles/placement/slots/slot_pieces.hpp"

#include <charconv>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/base/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk {

LK_COMPONENT(XGameMovePeaces);
LK_COMPONENT(XGamePuzzle);
LK_COMPONENT(MovePeaces);
LK_COMPONENT(CallAnimationPuzzleGame);
LK_COMPONENT(OgledaloController);

namespace {

constexpr float kQuarterTurn = 90.0F;     ///< Degrees a tap turns a piece.
constexpr float kHoldBeforeDrag = 0.15F;  ///< Seconds a piece is held before it follows the finger.
constexpr float kStageWait = 1.0F;        ///< Seconds between the finish's stages.
constexpr std::size_t kPieceSlots = 9;    ///< Pieces one `XGameMovePeaces` can number.
constexpr int kLockedOrder = 3;           ///< Sorting order of a locked piece or a placed shard.
constexpr int kHeldShardOrder = 17;       ///< Sorting order of a shard in the finger.
constexpr int kLooseShardOrder = 11;      ///< Sorting order of a shard let go.
constexpr int kPiecesToFinish = 4;        ///< 2D pieces that finish the room.
constexpr int kFinishedCount = 5;         ///< The 2D count once the finish has run.
constexpr int kMirrorCloseListener = 9;   ///< The mirror close-up's listener that would reset the solved mirror.
constexpr float kMirrorTop = 3.0F;        ///< The mirror's rectangle for a dragged shard, in world units.
constexpr float kMirrorBottom = -2.5F;
constexpr float kMirrorRight = 4.7F;
constexpr float kMirrorLeft = -6.0F;
constexpr float kShardPlane = 8.0F;  ///< World z of a dragged shard before it is put into its parent's space.
constexpr const char* kWall = "Wall";
constexpr const char* kClose = "Close";
constexpr const char* kPuzzleAnimation = "XPazzleAnimation";
constexpr const char* kToBack = "toBack";
constexpr const char* kKeyPadClose = "KeyPadClose";

// With `levels` 0 this is the object itself; a parent chain shorter than `levels` gives null, so
// callers must test the result or pass it to something that accepts null.
Object* above(const Object& object, int levels) {
    Object* at = const_cast<Object*>(&object);
    for (int i = 0; i < levels && at != nullptr; ++i) at = at->parent();
    return at;
}

/// The ray of the main camera through the pointer; straight ahead from the origin without a camera.
Ray pointerRay() {
    const Camera* camera = Camera::main();
    return camera != nullptr ? camera->screenPointToRay(engine().input().pointerPosition()) : Ray{};
}

void setSortingOrder(Object& object, int order) {
    if (auto* sprite = object.get<Sprite>()) sprite->sortingOrder = order;
}

// Accepts a null object or one without an animator, which lets callers pass an unset reference
// straight in.
void playAnimation(Object* object, const char* state) {
    if (object == nullptr) return;
    if (auto* animator = object->get<Animator>()) animator->play(state);
}

}  // namespace

namespace slots {

// `turns` is an angle in degrees, not a number of turns: callers pass their running `t` and then
// add 90 to it. From `t` = 0 the first tap gives 90, the second 90 + 90 = 180.
float tapAngle(int turns) { return static_cast<float>(turns) + kQuarterTurn; }

// The cast drops the fraction, so anything strictly between -1 and 1 degree passes: 0.9 is
// upright, while 359.9 becomes 359 and is not.
bool upright(float zDegrees) { return static_cast<int>(zDegrees) == 0; }

// Exact comparison without tolerance: the slightest pointer movement between press and release
// makes it a drag, however short. Without a camera both rays are the default one and compare
// equal.
bool sameRay(const Ray& a, const Ray& b) { return a.origin == b.origin && a.direction == b.direction; }

// Limits y first and then x, so a corner is handled by both steps: (5, 4, 8) with `z` 2 becomes
// (5, 3, 2), then (4.7, 3, 2). `z` is applied only when a side is exceeded; a point inside comes
// back untouched, which `Drag` relies on to detect a correction.
glm::vec3 insideMirror(glm::vec3 point, float z) {
    if (point.y > kMirrorTop) {
        point = {point.x, kMirrorTop, z};
    } else if (point.y < kMirrorBottom) {
        point = {point.x, kMirrorBottom, z};
    }
    if (point.x > kMirrorRight) {
        point = {kMirrorRight, point.y, z};
    } else if (point.x < kMirrorLeft) {
        point = {kMirrorLeft, point.y, z};
    }
    return point;
}

}  // namespace slots

// ---- 3D pieces

void XGameMovePeaces::describe(Schema<XGameMovePeaces>& schema) {
    using Self = XGameMovePeaces;
    schema.field("pieces", &Self::pieces)
        .field("peaces", &Self::peaces)
        .field("finish", &Self::finish)
        .field("puzzleBackground", &Self::puzzleBackground)
        .field("pieceStatus", &Self::pieceStatus)
        .field("currentPieceNumber", &Self::currentPieceNumber)
        .field("time", &Self::time)
        .field("t", &Self::t)
        .field("done", &Self::done)
        .field("objectHitTheWall", &Self::objectHitTheWall)
        .field("activator", &Self::activator);
    // The three mouse operations form one gesture: `MouseDown` must come first, because it sets
    // the piece number, ray and time that the other two read.
    schema.operation("MouseDown", &Self::MouseDown)
        .operation("MouseDrag", &Self::MouseDrag)
        .operation("MouseUp", &Self::MouseUp)
        .operation("TimePass", &Self::TimePass)
        .operation("ColliederEntered", &Self::ColliederEntered)
        .operation("Disable", &Self::Disable);
}

void XGameMovePeaces::whenStarted() {
    pieceStatus.assign(kPieceSlots, "");
    // Counted afresh with every play of the room, so that a restart never finishes with pieces still loose.
    counter = 0;
}

// A number outside the status list counts as not locked. The list has nine entries, so only pieces
// 0 to 8 can be remembered as locked.
bool XGameMovePeaces::locked(int piece) const {
    return piece >= 0 && static_cast<std::size_t>(piece) < pieceStatus.size() &&
           pieceStatus[static_cast<std::size_t>(piece)] == slots::kLocked;
}

Object* XGameMovePeaces::piece() const {
    if (currentPieceNumber < 0 || static_cast<std::size_t>(currentPieceNumber) >= pieces.size()) return nullptr;
    return pieces[static_cast<std::size_t>(currentPieceNumber)].get();
}

void XGameMovePeaces::MouseDown(int pieceNumber) {
    currentPieceNumber = pieceNumber;
    position = pointerRay();
    // `done` stays true after a piece snaps in, so the finger still holding it can't pull it out
    // again; only a press on a loose piece clears it.
    if (!locked(pieceNumber)) done = false;
    time = engine().time().time();
}

void XGameMovePeaces::MouseDrag() {
    // After a wall contact the piece stops following until `MouseUp` clears the flag, even if the
    // pointer returns.
    if (done || locked(currentPieceNumber) || objectHitTheWall) return;
    // Pressed at 10.0 s, a piece starts to follow after 10.15 s, so a quick tap doesn't shift it.
    if (engine().time().time() <= time + kHoldBeforeDrag) return;
    Object* moved = piece();
    if (moved == nullptr) return;
    if (const auto point = kit::pointerPoint(object())) moved->transform().setPosition(*point);
}

void XGameMovePeaces::MouseUp() {
    Object* turned = piece();
    if (turned != nullptr && slots::sameRay(pointerRay(), position) && !locked(currentPieceNumber)) {
        // The new angle comes from `t` alone, not from the piece's present rotation, so `t` has to
        // advance with each turn.
        turned->transform().setEulerAngles({0.0F, 0.0F, slots::tapAngle(t)});
        t += static_cast<int>(kQuarterTurn);
    }
    objectHitTheWall = false;
}

// Restarts the hold delay that `MouseDrag` measures from `time`.
void XGameMovePeaces::TimePass() { time = engine().time().time(); }

void XGameMovePeaces::ColliederEntered() { activator = true; }

void XGameMovePeaces::whenTriggerEntered(Collider& other) {
    if (other.object().name() == kWall) objectHitTheWall = true;
}

// Tested throughout the contact rather than on entry, because a piece may already lie on its slot
// when it is turned upright.
void XGameMovePeaces::whenTriggerStaying(Collider& other) {
    Object* moved = piece();
    if (moved != nullptr && slots::upright(moved->transform().eulerAngles().z) && !locked(currentPieceNumber) &&
        other.object().name() == object().name()) {
        done = true;
        // Snaps to the partner recorded by the piece's relay; without a relay or partner the piece
        // locks where it lies.
        if (auto* relay = moved->get<OnTriggerEnterEvent>(); relay != nullptr && relay->otherObj)
            moved->transform().setPosition(relay->otherObj->transform().position());
        if (auto* collider = moved->get<BoxCollider>()) collider->setEnabled(false);
        setSortingOrder(*moved, kLockedOrder);
        counter = counter + 1;
        // Recording the lock is what keeps the next contact callback from counting the same piece
        // again.
        if (static_cast<std::size_t>(currentPieceNumber) < pieceStatus.size())
            pieceStatus[static_cast<std::size_t>(currentPieceNumber)] = slots::kLocked;
    }
    // Zeroing the count right after the start keeps later contacts from launching the finish
    // again. `peaces` must be above zero, since a count of 0 would otherwise satisfy the test.
    if (counter >= peaces) {
        done = true;
        start(Disable());
        counter = 0;
    }
}

// The level is finished at once; the closing animation follows after one second and the background
// is hidden after two.
Routine XGameMovePeaces::Disable() {
    kit::finishLevel(finish.get());
    co_await seconds(kStageWait);
    playAnimation(puzzleBackground.get(), kClose);
    co_await seconds(kStageWait);
    if (Object* background = puzzleBackground.get()) background->setActive(false);
}

void XGamePuzzle::describe(Schema<XGamePuzzle>& schema) { schema.field("background", &XGamePuzzle::background); }

void XGamePuzzle::whenPointerDown() { playAnimation(background.get(), kPuzzleAnimation); }

// ---- 2D pieces

void MovePeaces::describe(Schema<MovePeaces>& schema) {
    schema.field("pieceStatus", &MovePeaces::pieceStatus)
        .field("t", &MovePeaces::t)
        .field("distance1", &MovePeaces::distance1);
}

// Every piece clears the shared count as it starts, so all of them must have started before the
// first is placed.
void MovePeaces::whenStarted() { counter = 0; }

void MovePeaces::whenPointerDown() { position = pointerRay(); }

void MovePeaces::whenPointerDrag() {
    if (isLocked()) return;
    const Camera* camera = Camera::main();
    if (camera == nullptr) return;
    const glm::vec2 pointer = engine().input().pointerPosition();
    // `distance1` is the depth handed to the camera with the pointer's screen position; it decides
    // how far from the camera the piece is dragged.
    transform().setPosition(camera->screenToWorldPoint(glm::vec3(pointer, distance1)));
}

void MovePeaces::whenPointerUp() {
    if (!slots::sameRay(pointerRay(), position) || isLocked()) return;
    transform().setLocalEulerAngles({0.0F, 0.0F, slots::tapAngle(t)});
    t += static_cast<int>(kQuarterTurn);
}

void MovePeaces::whenTriggerEntered2D(Collider2D& other) {
    // A locked piece met again (a hint switches colliders off and on) is not counted twice.
    if (other.object().name() == object().name() && !isLocked()) {
        transform().setPosition(other.object().transform().position());
        counter = counter + 1;
        pieceStatus = slots::kLocked;
    }
    // The fourth placed piece brings the count to 4. The test is for equality, so it no longer
    // holds once `CallAnimationPuzzleGame` has moved the count to 5.
    if (counter == kPiecesToFinish) {
        kit::finishLevel(above(object(), 4));
        if (Object* closer = above(object(), 2)) {
            if (auto* animator = closer->get<Animator>()) animator->setTrigger(kKeyPadClose);
        }
    }
}

void CallAnimationPuzzleGame::describe(Schema<CallAnimationPuzzleGame>& schema) {
    schema.field("puzzle", &CallAnimationPuzzleGame::puzzle);
    schema.operation("DeactivateWithDelay", &CallAnimationPuzzleGame::DeactivateWithDelay)
        .operation("DeactivateAfter", &CallAnimationPuzzleGame::DeactivateAfter);
}

void CallAnimationPuzzleGame::everyFrame() {
    if (MovePeaces::counter.get() != kPiecesToFinish) return;
    playAnimation(puzzle.get(), kToBack);
    start(DeactivateAfter());
    kit::finishLevel(object().parent());
    // Moving the count from 4 to 5 makes this poll run its body once instead of every frame.
    MovePeaces::counter = kFinishedCount;
}

void CallAnimationPuzzleGame::DeactivateWithDelay() { start(DeactivateAfter()); }

Routine CallAnimationPuzzleGame::DeactivateAfter() {
    co_await seconds(kStageWait);
    // Hides the puzzle's parent, not the puzzle object itself, and does nothing when either is
    // absent.
    if (Object* shown = puzzle ? puzzle->parent() : nullptr) shown->setActive(false);
}

// ---- the mirror

void OgledaloController::describe(Schema<OgledaloController>& schema) {
    using Self = OgledaloController;
    schema.field("odraz", &Self::odraz)
        .field("pointer", &Self::pointer)
        .field("ogledalo", &Self::ogledalo)
        .field("oldPosition", &Self::oldPosition)
        .field("startPos", &Self::startPos)
        .field("count", &Self::count);
    schema.operation("Press", &Self::Press)
        .operation("Drag", &Self::Drag)
        .operation("Release", &Self::Release)
        .operation("SetPiece", &Self::SetPiece)
        .operation("Check", &Self::Check);
}

void OgledaloController::Press(Ref<Object> shard) {
    Object& held = *shard;
    startPos = held.transform().position();
    // Remembers where the pointer grabbed, so that `Drag` can move the shard by differences and it
    // doesn't jump to be centred under the finger.
    if (const auto point = kit::pointerPoint(held)) oldPosition = *point;
    setSortingOrder(held, kHeldShardOrder);
    kit::playSound(SOUND_IDS::PIECE_HOLD);
}

void OgledaloController::Drag(Ref<Object> shard) {
    Object& held = *shard;
    const auto point = kit::pointerPoint(held);
    if (!point) return;
    const glm::vec3 here = held.transform().position();
    // Adds the pointer's movement since the last call: a shard at x 1 with the pointer going from
    // 2 to 2.5 lands at 1.5.
    const glm::vec3 moved(here.x - (oldPosition.x - point->x), here.y - (oldPosition.y - point->y), kShardPlane);
    const Object* parent = held.parent();
    held.transform().setLocalPosition(parent != nullptr ? parent->transform().inverseTransformPoint(moved) : moved);
    // Stores the pointer, not the limited shard position. After pushing past an edge, the shard
    // therefore moves back as soon as the pointer reverses.
    oldPosition = *point;
    const glm::vec3 world = held.transform().position();
    // A shard stopped at an edge also takes this controller's z; the next drag step puts it back
    // on the drag plane before testing again.
    const glm::vec3 inside = slots::insideMirror(world, transform().position().z);
    if (inside != world) held.transform().setPosition(inside);
}

// Has to run before `SetPiece` for a placed shard, as it would otherwise lift the shard's sorting
// order from 3 back to 11.
void OgledaloController::Release(Ref<Object> shard) { setSortingOrder(*shard, kLooseShardOrder); }

// The relay sits on a child of the shard, hence the step up to the parent. Without a recorded slot
// or a parent nothing is placed or counted.
void OgledaloController::SetPiece(Ref<OnTriggerEnterEvent> relay) {
    OnTriggerEnterEvent& trigger = *relay;
    Object* slot = trigger.otherObj.get();
    Object* shard = trigger.object().parent();
    if (slot == nullptr || shard == nullptr) return;
    setSortingOrder(*shard, kLockedOrder);
    // With both colliders gone, the shard's own and the relay's, neither box can take part in
    // another contact.
    if (auto* collider = shard->get<BoxCollider>()) engine().destroy(collider);
    if (auto* collider = trigger.object().get<BoxCollider>()) engine().destroy(collider);
    const glm::vec3 place = slot->transform().localPosition();
    // Copies the slot's local x and y, which puts the shard on the slot only if both parents share
    // the same local space.
    shard->transform().setLocalPosition({place.x, place.y, 0.0F});
    // Clearing the partner makes a repeated call return at the guard above, so one shard isn't
    // counted twice.
    trigger.otherObj = nullptr;
    kit::playSound(SOUND_IDS::PIECE_RELEASE);
    // A shard is named by its hint step; a name that is no number marks nothing.
    const std::string& name = shard->name();
    int step = -1;
    // Leading digits are enough: "3" and "3b" both give 3, while a name starting with a letter
    // leaves -1.
    std::from_chars(name.data(), name.data() + name.size(), step);
    Check(step);
}

void OgledaloController::Check(int index) {
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) {
        // While a hint is playing, the plan's next step is marked whatever the index; otherwise a
        // negative index marks nothing. The shard is counted in either case.
        if (plan->playHint) {
            plan->SetNextStepDone();
        } else if (index >= 0) {
            plan->SetStepDone(index);
        }
    }
    ++count;
    // Equality lets the finish run only on the call that reaches the total; further calls count
    // past it.
    if (count != kShards) return;
    logInfo("mirror", "Finish");
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    if (odraz) odraz->setActive(true);
    if (pointer) pointer->setActive(false);
    if (Object* mirror = ogledalo.get()) {
        if (auto* closeUp = mirror->get<MiniGameContrloller>())
            closeUp->DeactivateListenerOnClose(kMirrorCloseListener);
        if (mirror->childCount() > 0) mirror->child(0).setActive(true);
    }
}

}  // namespace lk
