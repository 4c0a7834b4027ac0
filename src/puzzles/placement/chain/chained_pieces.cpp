/*
 * Moves jigsaw pieces by finger, turns them on taps and links them into chains, each link being a
 * scene parent as well. A press stores time and position and switches the partners' edge triggers
 * off; the release decides between turning, placing and joining, then switches them on again.
 * Contacts leave their result in `enterdToCorrectPlace` and `connectedOtherPieceIndex` for the
 * release to read, unless `enterOnDraging` lets them act at once. `parentPiece` and `childPiece`
 * let the chain be walked both ways.
 */
#include "puzzles/placement/chain/chained_pieces.hpp"

#include <chrono>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/time/time.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/counters/counter.hpp"
#include "level/camera/object_click_events.hpp"

namespace lk {

LK_COMPONENT(PuzzlePiece);

namespace {

constexpr float kQuarterTurn = 90.0F;  ///< Degrees a tap turns a piece forward.
constexpr int kSides = 4;
constexpr int kLongestChain = 64;  ///< More links than any board has; stops a walk should content loop a chain.
constexpr double kMicro = 1e-6;

PuzzlePiece* pieceOf(Object* object) { return object != nullptr ? object->get<PuzzlePiece>() : nullptr; }

long long deviceMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(engine().clock().utcNow().time_since_epoch()).count();
}

/// The piece and every piece above it, bottom first.
std::vector<PuzzlePiece*> upwards(PuzzlePiece* from) {
    // The list is complete before a caller changes any link, so `ConnectWithOtherPiece` can
    // rewrite `parentPiece` while going through it.
    std::vector<PuzzlePiece*> chain;
    for (PuzzlePiece* at = from; at != nullptr && chain.size() < kLongestChain; at = pieceOf(at->parentPiece.get()))
        chain.push_back(at);
    return chain;
}

/// Gives a piece's click events new empty press and drag events, so that it no longer moves by itself.
void emptyPressAndDrag(Object* piece) {
    if (piece == nullptr) return;
    if (auto* events = piece->get<ObjectClickEvents>()) {
        // The release event is left as it is, so whatever is bound to it still runs on a joined
        // piece.
        events->onPressedEvent = Event();
        events->onDrag = Event();
    }
}

}  // namespace

namespace chain {

bool isTap(glm::vec3 pressed, glm::vec3 now, float maxMove, float heldSeconds, float maxSeconds) {
    // Both axes must pass: with `maxMove` 0.1, a move of (0.05, 0.02) is a tap however long the
    // press, while (0.05, 0.3) goes on to the time test. There 0.15 s under a limit of 0.2 s is a
    // tap even after a long drag.
    if (std::abs(now.x - pressed.x) < maxMove && std::abs(now.y - pressed.y) < maxMove) return true;
    return heldSeconds < maxSeconds;
}

// The match is exact: order 2 fails at a count of 1 and again at 3.
bool orderMatches(int order, int count) { return order == -1 || count == order; }

// The sides run 0 bottom, 1 left, 2 top, 3 right. With `up` at 4 and a height of 1.5, side 2 gives
// `up` 2.5 and leaves the other limits alone; a side outside 0 to 3 changes nothing.
Rectangle shrunk(Rectangle r, int side, float height, float width) {
    switch (side) {
        case 0:
            r.down += height;
            break;
        case 1:
            r.left += width;
            break;
        case 2:
            r.up -= height;
            break;
        case 3:
            r.right -= width;
            break;
        default:
            break;
    }
    return r;
}

// A rectangle left at all zeros contains no point, so a piece without limits does not follow the
// finger.
bool inside(const Rectangle& r, glm::vec2 p) { return r.left < p.x && p.x < r.right && r.down < p.y && p.y < r.up; }

}  // namespace chain

void PuzzlePiece::describe(Schema<PuzzlePiece>& schema) {
    using Self = PuzzlePiece;
    // Run-time state is listed beside the settings, but `whenStarted` overwrites
    // `connectedOtherPieceIndex` and `triggerObj`, so a value given to those two before the start
    // is lost.
    schema.field("order", &Self::order)
        .field("counter", &Self::counter)
        .field("timeBetweenPressRelese", &Self::timeBetweenPressRelese)
        .field("maxMoveForRotation", &Self::maxMoveForRotation)
        .field("rotateOnClick", &Self::rotateOnClick)
        .field("rotation", &Self::rotation)
        .field("correctPlace", &Self::correctPlace)
        .field("enterOnDraging", &Self::enterOnDraging)
        .field("onCorrectPlace", &Self::onCorrectPlace)
        .field("localHeight", &Self::localHeight)
        .field("localWeight", &Self::localWeight)
        .field("otherPieces", &Self::otherPieces)
        .field("otherPiecesLocalPositionInThisObj", &Self::otherPiecesLocalPositionInThisObj)
        .field("maxLocalRightMove", &Self::maxLocalRightMove)
        .field("maxLocalLeftMove", &Self::maxLocalLeftMove)
        .field("maxLocalUpMove", &Self::maxLocalUpMove)
        .field("maxLocalDownMove", &Self::maxLocalDownMove)
        .field("pressedPosition", &Self::pressedPosition)
        .field("timePressed", &Self::timePressed)
        .field("enterdToCorrectPlace", &Self::enterdToCorrectPlace)
        .field("connectedOtherPieceIndex", &Self::connectedOtherPieceIndex)
        .field("done", &Self::done)
        .field("parentPiece", &Self::parentPiece)
        .field("childPiece", &Self::childPiece)
        .field("triggerObj", &Self::triggerObj);
    schema.operation("OnPressed", &Self::OnPressed)
        .operation("OnDragging", &Self::OnDragging)
        .operation("OnRelesed", &Self::OnRelesed)
        .operation("EnteredToOtherPiece", &Self::EnteredToOtherPiece)
        .operation("SetDone", &Self::SetDone)
        .operation("DisableTriggerObject", &Self::DisableTriggerObject)
        .operation("DisableTrigger", &Self::DisableTrigger)
        .operation("ConnectChild", &Self::ConnectChild)
        .operation("DisableColliders", &Self::DisableColliders)
        .operation("RotateOnCLick", &Self::RotateOnCLick)
        .operation("Entered", &Self::Entered)
        .operation("ConnectWithOtherPiece", &Self::ConnectWithOtherPiece);
}

void PuzzlePiece::whenStarted() {
    connectedOtherPieceIndex = -1;
    triggerObj.clear();
    if (object().childCount() == 0) return;
    for (Collider* c : object().child(0).getAllInChildren<Collider>(true))
        if (c->isTrigger) triggerObj.emplace_back(c);
}

// The side may be -1, and content may list fewer than four partners; both give null.
Object* PuzzlePiece::partner(int side) const {
    if (side < 0 || static_cast<std::size_t>(side) >= otherPieces.size()) return nullptr;
    return otherPieces[static_cast<std::size_t>(side)].get();
}

void PuzzlePiece::partnersTriggers(bool enabled) {
    for (const Ref<Object>& other : otherPieces)
        if (PuzzlePiece* piece = pieceOf(other.get())) piece->DisableTriggerObject(enabled);
}

// A missing counter reads as 0, so without one a piece of order 0 passes and a piece of order 2
// does not.
bool PuzzlePiece::orderPasses() const {
    const Counter* count = counter ? counter->get<Counter>() : nullptr;
    return chain::orderMatches(order, count != nullptr ? count->counter : 0);
}

void PuzzlePiece::OnPressed() {
    timePressed = deviceMicros();
    pressedPosition = object().transform().position();
    partnersTriggers(false);
}

void PuzzlePiece::OnDragging() {
    const auto point = kit::pointerPoint(object());
    if (!point) return;
    const Object* board = object().parent();
    // The limits are in the parent's space while the position is set in world space, so the
    // converted point serves the test alone. A point outside leaves the piece where it last was;
    // it is not clamped to the edge.
    const glm::vec3 local = board != nullptr ? board->transform().inverseTransformPoint(*point) : *point;
    if (chain::inside(rectangle(), glm::vec2(local))) object().transform().setPosition(*point);
}

void PuzzlePiece::OnRelesed() {
    // The turn comes before placing, so one tap can finish a piece that waits on its place:
    // rotation 3 becomes 0 and `Entered` below then passes in the same release.
    if (rotateOnClick) {
        // Subtracting whole microseconds first keeps the difference exact: 250000 becomes 0.25 s.
        const double held = static_cast<double>(deviceMicros() - timePressed) * kMicro;
        if (chain::isTap(pressedPosition, object().transform().position(), maxMoveForRotation, static_cast<float>(held),
                         timeBetweenPressRelese))
            RotateOnCLick();
    }
    if (enterOnDraging) {
        partnersTriggers(true);
        if (connectedOtherPieceIndex != -1) {
            // The chain moves by the events of the piece this one joined: every piece from the top down takes them.
            const ObjectClickEvents* given = parentPiece ? parentPiece->get<ObjectClickEvents>() : nullptr;
            if (given != nullptr) {
                // The list starts with this piece, whose press and drag the join emptied; after
                // the copy, a touch on it runs the same events as a touch on the piece it joined.
                const std::vector<PuzzlePiece*> chain = upwards(this);
                for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                    if (auto* events = (*it)->object().get<ObjectClickEvents>()) {
                        events->onPressedEvent = given->onPressedEvent;
                        events->onRelesedEvent = given->onRelesedEvent;
                        events->onDrag = given->onDrag;
                    }
                }
            }
            // The side stays recorded, so it is the emptied slot that makes later joins do
            // nothing: `partner` then returns null. The index is in range because
            // `EnteredToOtherPiece` records a side only after finding a partner there.
            otherPieces[static_cast<std::size_t>(connectedOtherPieceIndex)] = Ref<Object>();
        }
        return;
    }
    // The piece's own place goes before a partner: while in contact with it no join is tried, even
    // when `Entered` refuses for rotation or order.
    if (enterdToCorrectPlace) {
        Entered();
    } else if (connectedOtherPieceIndex != -1) {
        ConnectWithOtherPiece();
    }
    partnersTriggers(true);
}

// The tests for upright read the count and not the angle, so the two must change together. The
// count wraps from 3 to 0.
void PuzzlePiece::RotateOnCLick() {
    Transform& self = object().transform();
    self.setEulerAngles({0.0F, 0.0F, self.eulerAngles().z + kQuarterTurn});
    rotation = (rotation + 1) % kSides;
}

// Rotation matters only while `rotateOnClick` is set, so a joined piece is judged by order alone.
// A refusal leaves `enterdToCorrectPlace` set, and the next release tries again.
void PuzzlePiece::Entered() {
    if ((rotateOnClick && rotation != 0) || !orderPasses()) return;
    onCorrectPlace.fire();
}

void PuzzlePiece::whenTriggerEntered(Collider& other) {
    if (!correctPlace || &other.object() != correctPlace.get()) return;
    enterdToCorrectPlace = true;
    if (enterOnDraging) Entered();
}

// Covers a piece that lies on its place already and only then becomes upright or gets its turn,
// when no new enter contact comes. `done` keeps the event from firing again on each further call.
void PuzzlePiece::whenTriggerStaying(Collider& other) {
    if (done || !correctPlace || &other.object() != correctPlace.get()) return;
    if ((rotation == 0 || !rotateOnClick) && orderPasses()) {
        enterdToCorrectPlace = true;
        if (enterOnDraging) {
            onCorrectPlace.fire();
            done = true;
        }
    }
}

void PuzzlePiece::whenTriggerExited(Collider& other) {
    if (!correctPlace || &other.object() != correctPlace.get()) return;
    enterdToCorrectPlace = false;
    done = false;
}

// Rotation is tested at the moment of contact. A contact between turned pieces records nothing and
// leaves an earlier recorded side as it was.
void PuzzlePiece::EnteredToOtherPiece(Ref<Object> otherPiece) {
    const PuzzlePiece* other = pieceOf(otherPiece.get());
    if (other == nullptr) return;
    for (int side = 0; side < kSides; ++side) {
        if (partner(side) != otherPiece.get() || rotation != 0 || other->rotation != 0) continue;
        connectedOtherPieceIndex = side;
        if (enterOnDraging) ConnectWithOtherPiece();
    }
}

// Looks both ways from this piece, since the partner may be one it joined or one that joined it.
// Joining either would close the links into a loop and make a piece its own scene ancestor.
bool PuzzlePiece::inChain(const Object* other) const {
    if (other == &object()) return true;
    int steps = 0;
    for (PuzzlePiece* up = pieceOf(parentPiece.get()); up != nullptr && steps < kLongestChain;
         up = pieceOf(up->parentPiece.get()), ++steps)
        if (&up->object() == other) return true;
    steps = 0;
    for (PuzzlePiece* down = pieceOf(childPiece.get()); down != nullptr && steps < kLongestChain;
         down = pieceOf(down->childPiece.get()), ++steps)
        if (&down->object() == other) return true;
    return false;
}

void PuzzlePiece::ConnectWithOtherPiece() {
    Object* target = partner(connectedOtherPieceIndex);
    PuzzlePiece* p = pieceOf(target);
    // The side stays recorded after a join, so a later release would join again and loop the chain through itself.
    if (p == nullptr || inChain(target)) return;
    const auto side = static_cast<std::size_t>(connectedOtherPieceIndex);

    // A piece already in a chain takes the pieces above it along: each is put directly under the
    // new partner, which then loses its own press and drag.
    if (parentPiece) {
        for (PuzzlePiece* piece : upwards(this)) {
            piece->object().setParent(target);
            piece->parentPiece = Ref<Object>(target);
        }
        emptyPressAndDrag(target);
    }
    emptyPressAndDrag(childPiece.get());
    p->rotateOnClick = false;
    rotateOnClick = false;

    parentPiece = Ref<Object>(target);
    p->childPiece = Ref<Object>(object());
    // The parent must change first, because the stored position is local to the partner.
    object().setParent(target);
    if (side < otherPiecesLocalPositionInThisObj.size())
        object().transform().setLocalPosition(otherPiecesLocalPositionInThisObj[side]);
    emptyPressAndDrag(&object());

    // The partner forgets this piece, so it will not record it for a join in return, nor switch
    // its triggers at each press and release.
    for (Ref<Object>& named : p->otherPieces)
        if (named.get() == &object()) named = Ref<Object>();

    // The size is this piece's and the rectangle the partner's: a partner with `right` 5, joined
    // on side 3 by a piece of width 2, ends with `right` 3.
    const chain::Rectangle r = chain::shrunk(p->rectangle(), static_cast<int>(side), localHeight, localWeight);
    p->maxLocalRightMove = r.right;
    p->maxLocalLeftMove = r.left;
    p->maxLocalUpMove = r.up;
    p->maxLocalDownMove = r.down;
}

// Holds `whenTriggerStaying` back until the piece leaves its place; `whenTriggerEntered` does not
// read the flag.
void PuzzlePiece::SetDone(bool /*unused*/) { done = true; }

void PuzzlePiece::DisableTriggerObject(bool b) {
    for (const Ref<Collider>& c : triggerObj)
        if (c) c->setEnabled(b);
}

void PuzzlePiece::DisableTrigger(Ref<Object> trigger) {
    if (trigger) trigger->setActive(false);
}

// Goes round `Entered`, so the child's rotation and order are not tested.
void PuzzlePiece::ConnectChild() {
    if (PuzzlePiece* child = pieceOf(childPiece.get())) child->onCorrectPlace.fire();
}

// The edge triggers come on again when a piece that lists this one as its partner is released
// later.
void PuzzlePiece::DisableColliders() {
    for (Collider* c : object().getAllInChildren<Collider>(true)) c->setEnabled(false);
    for (Collider2D* c : object().getAllInChildren<Collider2D>(true)) c->setEnabled(false);
}

}  // namespace lk
