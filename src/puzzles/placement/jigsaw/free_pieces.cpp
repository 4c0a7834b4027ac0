/*
 * Lets loose jigsaw pieces be dragged, turned by a tap, joined at their edges and put in their
 * places. Press, drag and release climb the `parentPiece` links to the head of a group, whose
 * object carries the joined ones along. `ConnectToOtherPiece`, run on an edge, hangs the joining
 * piece under the receiving one and merges their lists, edges and `order`. Contact with
 * `correctPlace` leads straight to `Entered`, or with `connectOnRelese` waits for the release.
 * `PuzzlePieceNew::selected`, set on press, tells the edges which piece is held, so a join needs a
 * press before it.
 */
#include "puzzles/placement/jigsaw/free_pieces.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/actions/object_functions.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/counters/counter.hpp"
#include "kit/relays/trigger_relays.hpp"

namespace lk {

LK_COMPONENT(PuzzlePieceNew);
LK_COMPONENT(OtherPieceConnector);
LK_COMPONENT(PuzzleFrontPiece);

namespace {

constexpr float kQuarterTurn = 90.0F;     ///< Degrees a tap turns a piece (backwards about the view axis).
constexpr float kDragPlane = 8.0F;        ///< World z at which a dragged piece is put before it enters its parent.
constexpr std::size_t kJoinListener = 4;  ///< The `onCorrectPlace` listener that a join runs.
constexpr int kSilentLevel = 49;          ///< The room whose release placing makes no achievement sound.
constexpr float kRaisedDepth = 0.1F;      ///< How much deeper the raised piece's solid colliders reach.

PuzzlePieceNew* pieceOf(Object* object) { return object != nullptr ? object->get<PuzzlePieceNew>() : nullptr; }

Object* above(Object* object, int levels) {
    // Stops at null when the hierarchy is too short, so a null start or a missing parent simply
    // gives null.
    for (int i = 0; i < levels && object != nullptr; ++i) object = object->parent();
    return object;
}

/// The board's sprite lifter of a head: the `ObjectFunctions` on its parent.
ObjectFunctions* lifterOf(Object& head) {
    return head.parent() != nullptr ? head.parent()->get<ObjectFunctions>() : nullptr;
}

bool contains(const std::vector<Ref<Object>>& list, const Object* object) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Object>& r) { return r.get() == object; });
}

}  // namespace

namespace jigsaw {

bool isTap(glm::vec3 pressed, glm::vec3 now, float maxMove, float heldSeconds, float maxTime) {
    const bool stayed = std::abs(now.x - pressed.x) < maxMove && std::abs(now.y - pressed.y) < maxMove;
    // Either condition is enough: with limits 0.1 and 0.2 s, a piece held for 3 s but moved 0.05
    // counts as tapped, and so does one moved 0.5 within 0.15 s.
    return stayed || heldSeconds < maxTime;
}

// Counts quarter turns from 0 to 3, where 0 is upright; 3 goes back to 0.
int nextRotation(int rotation) { return (rotation + 1) % 4; }

Bounds widened(Bounds bounds, float dx, float dy) {
    return {bounds.xMin - dx, bounds.xMax + dx, bounds.yMin - dy, bounds.yMax + dy};
}

bool strictlyInside(const Bounds& bounds, glm::vec2 point) {
    // A point on the border counts as outside, and bounds whose minimum exceeds their maximum
    // contain nothing.
    return bounds.xMin < point.x && point.x < bounds.xMax && bounds.yMin < point.y && point.y < bounds.yMax;
}

glm::vec3 clampedInto(const Bounds& bounds, glm::vec3 local) {
    // Written out rather than std::clamp, which a minimum above the maximum makes undefined; a wall can do that.
    local.x = std::max(bounds.xMin, std::min(local.x, bounds.xMax));
    // The minimum wins when the bounds are crossed: with min 3 and max 1, a value of 2 first
    // becomes 1 and then 3. The z is left alone.
    local.y = std::max(bounds.yMin, std::min(local.y, bounds.yMax));
    return local;
}

// -1 stands for no fixed order; order 2 passes from a count of 2 on.
bool orderReached(int order, int count) { return order == -1 || count >= order; }

std::pair<int, int> finalIndices(const std::vector<std::string>& names, const std::string& receiving,
                                 const std::string& joining) {
    // A name that is not found leaves its index at 0, which looks the same as a match at the
    // front. For the names A, B, C with C receiving and A joining, the result is {2, 0}; of
    // repeated names the last one counts.
    int b = 0;
    int a = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == receiving) {
            b = static_cast<int>(i);
        } else if (names[i] == joining) {
            a = static_cast<int>(i);
        }
    }
    return {b, a};
}

}  // namespace jigsaw

// ---- the piece

void PuzzlePieceNew::describe(Schema<PuzzlePieceNew>& schema) {
    using Self = PuzzlePieceNew;
    schema.field("bc", &Self::bc)
        .field("order", &Self::order)
        .field("counter", &Self::counter)
        .field("correctPlace", &Self::correctPlace)
        .field("rotateOnClick", &Self::rotateOnClick)
        .field("connectOnRelese", &Self::connectOnRelese)
        .field("maxMoveForRotation", &Self::maxMoveForRotation)
        .field("maxTimeForRotation", &Self::maxTimeForRotation)
        .field("xMax", &Self::xMax)
        .field("xMin", &Self::xMin)
        .field("yMax", &Self::yMax)
        .field("yMin", &Self::yMin)
        .field("xMaxMinRoationDiference", &Self::xMaxMinRoationDiference)
        .field("yMaxMinRoationDiference", &Self::yMaxMinRoationDiference)
        .field("rotation", &Self::rotation)
        .field("spriteToFrontOnPressed", &Self::spriteToFrontOnPressed)
        .field("nearPieces", &Self::nearPieces)
        .field("onRotatePlaySound", &Self::onRotatePlaySound)
        .field("onConnectOnRightPosition", &Self::onConnectOnRightPosition)
        .field("onCorrectPlace", &Self::onCorrectPlace)
        .field("OnCorrectRotation", &Self::OnCorrectRotation)
        .field("OnIncorrectRotation", &Self::OnIncorrectRotation)
        .field("parentPiece", &Self::parentPiece)
        .field("connectedPieces", &Self::connectedPieces)
        .field("enterdToCorrectPlace", &Self::enterdToCorrectPlace)
        .field("timePressed", &Self::timePressed)
        .field("pressedPosition", &Self::pressedPosition)
        .field("oldPosition", &Self::oldPosition)
        .field("wallHited", &Self::wallHited)
        .field("connected", &Self::connected)
        .field("done", &Self::done);
    schema.operation("Pressed", &Self::Pressed)
        .operation("Draging", &Self::Draging)
        .operation("Relese", &Self::Relese)
        .operation("ReleaseWithoutSound", &Self::ReleaseWithoutSound)
        .operation("HitWallUp", &Self::HitWallUp)
        .operation("HitWallRight", &Self::HitWallRight)
        .operation("HitWallDown", &Self::HitWallDown)
        .operation("HitWallLeft", &Self::HitWallLeft)
        .operation("TurnColliderOn", &Self::TurnColliderOn)
        .operation("SetRotateOnClick", &Self::SetRotateOnClick)
        .operation("DisableAllColliders", &Self::DisableAllColliders)
        .operation("AddToSubPiecesList", &Self::AddToSubPiecesList)
        .operation("RotateOnCLick", &Self::RotateOnCLick)
        .operation("Entered", &Self::Entered);
}

void PuzzlePieceNew::whenStarted() {
    // Groups form during play, so the list starts empty; the event below then brings the listeners
    // in line with the starting rotation.
    connectedPieces.clear();
    (rotation == 0 ? OnCorrectRotation : OnIncorrectRotation).fire();
}

PuzzlePieceNew& PuzzlePieceNew::head() {
    PuzzlePieceNew* at = this;
    // A chain never loops: a join needs two different pieces, and the joining one is always a group's head.
    while (PuzzlePieceNew* up = pieceOf(at->parentPiece.get())) at = up;
    return *at;
}

bool PuzzlePieceNew::orderPasses() const {
    // Without a counter the count is 0, so orders -1 and 0 pass and order 1 waits.
    const Counter* count = counter ? counter->get<Counter>() : nullptr;
    return jigsaw::orderReached(order, count != nullptr ? count->counter : 0);
}

void PuzzlePieceNew::Pressed() {
    kit::playSound(SOUND_IDS::PIECE_HOLD);
    // A joined piece hands the press on, so `selected` and the drag state end up on the head,
    // whichever member is touched.
    if (PuzzlePieceNew* up = pieceOf(parentPiece.get())) {
        up->Pressed();
        return;
    }
    if (ObjectFunctions* lifter = lifterOf(object())) {
        lifter->SpriteOrderGameObject(Ref<Object>(object()));
        // `release` takes off the same amount, so `spriteToFrontOnPressed` should not change while
        // a piece is held.
        lifter->SpriteOrderPlus(spriteToFrontOnPressed);
    }
    selected = Ref<Object>(object());
    timePressed = engine().time().time();
    // The piece's own position, not the finger's; `release` compares it with the piece's position
    // then to tell a tap from a drag.
    pressedPosition = object().transform().position();
    if (const auto point = kit::pointerPoint(object())) oldPosition = *point;
}

void PuzzlePieceNew::Draging() {
    if (PuzzlePieceNew* up = pieceOf(parentPiece.get())) {
        // `connected` is set by the first release after a join, so a finger still holding the
        // piece when it joins does not pull the whole group along.
        if (connected) up->Draging();
        return;
    }
    const auto point = kit::pointerPoint(object());
    if (!point) return;
    Transform& self = object().transform();
    Object* board = object().parent();
    const auto toLocal = [&](const glm::vec3& world) {
        // The bounds are in the board's space, so world points are converted before they are
        // tested or clamped.
        return board != nullptr ? board->transform().inverseTransformPoint(world) : world;
    };
    // After hitting a wall the piece stands still until the finger's point is back inside the
    // bounds.
    if (wallHited) {
        if (jigsaw::strictlyInside(bounds(), glm::vec2(toLocal(*point)))) {
            wallHited = false;
            // Starting from the piece's position brings it under the finger on the next step: with
            // the piece at 4 and the finger at 3, it moves to 4 - (4 - 3) = 3, within the bounds.
            oldPosition = self.position();
        }
        return;
    }
    const glm::vec3 at = self.position();
    // Moves by the finger's step since the last call, which keeps the offset at which the piece
    // was grabbed.
    const glm::vec3 target{at.x - (oldPosition.x - point->x), at.y - (oldPosition.y - point->y), kDragPlane};
    self.setLocalPosition(jigsaw::clampedInto(bounds(), toLocal(target)));
    oldPosition = *point;
}

void PuzzlePieceNew::Relese() { release(); }

void PuzzlePieceNew::ReleaseWithoutSound() { release(); }

void PuzzlePieceNew::release() {
    if (PuzzlePieceNew* up = pieceOf(parentPiece.get())) {
        // From now on drags that begin on this piece move the group.
        connected = true;
        up->ReleaseWithoutSound();
        return;
    }
    if (ObjectFunctions* lifter = lifterOf(object())) lifter->SpriteOrderMinus(spriteToFrontOnPressed);
    // The turn comes before the placing test, so a tap that brings the piece upright in its place
    // can place it in the same release.
    if (rotateOnClick && jigsaw::isTap(pressedPosition, object().transform().position(), maxMoveForRotation,
                                       engine().time().time() - timePressed, maxTimeForRotation)) {
        RotateOnCLick();
    }
    // In this mode `selected` outlives the release, so an edge can still join afterwards;
    // `ConnectToOtherPiece` then clears it.
    if (connectOnRelese) {
        if ((!rotateOnClick || rotation == 0) && orderPasses() && enterdToCorrectPlace && !done) {
            if (kit::currentLevelID() != kSilentLevel) kit::playSound(SOUND_IDS::ACHIEVEMENT);
            onCorrectPlace.fire();
        }
    } else {
        selected = Ref<Object>();
    }
}

void PuzzlePieceNew::RotateOnCLick() {
    onRotatePlaySound.fire();
    // A piece that others have joined no longer turns, though its sound event has already fired.
    if (!connectedPieces.empty()) return;
    Transform& self = object().transform();
    // A turn from 0 leads to -90 degrees about z; the x and y angles are set to zero.
    self.setEulerAngles({0.0F, 0.0F, self.eulerAngles().z - kQuarterTurn});
    const jigsaw::Bounds wider = jigsaw::widened(bounds(), xMaxMinRoationDiference, yMaxMinRoationDiference);
    xMin = wider.xMin;
    xMax = wider.xMax;
    yMin = wider.yMin;
    yMax = wider.yMax;
    rotation = jigsaw::nextRotation(rotation);
    (rotation == 0 ? OnCorrectRotation : OnIncorrectRotation).fire();
}

// The four wall hits work alike: the head's present local coordinate becomes its limit on that
// side, in the space `Draging` clamps in, and `wallHited` halts the drag. They go to the head
// because a joined piece's own bounds are not used for dragging.
void PuzzlePieceNew::HitWallUp() {
    PuzzlePieceNew& top = head();
    top.yMax = top.object().transform().localPosition().y;
    top.wallHited = true;
}

void PuzzlePieceNew::HitWallRight() {
    PuzzlePieceNew& top = head();
    top.xMax = top.object().transform().localPosition().x;
    top.wallHited = true;
}

void PuzzlePieceNew::HitWallDown() {
    PuzzlePieceNew& top = head();
    top.yMin = top.object().transform().localPosition().y;
    top.wallHited = true;
}

void PuzzlePieceNew::HitWallLeft() {
    PuzzlePieceNew& top = head();
    top.xMin = top.object().transform().localPosition().x;
    top.wallHited = true;
}

void PuzzlePieceNew::TurnColliderOn() {
    if (bc) bc->setEnabled(true);
}

void PuzzlePieceNew::SetRotateOnClick(bool b) { rotateOnClick = b; }

void PuzzlePieceNew::DisableAllColliders() {
    // Collected before anything is destroyed, so that no list is walked while it changes.
    std::vector<Component*> doomed;
    for (Collider* c : object().getAll<Collider>()) doomed.push_back(c);
    for (Collider2D* c : object().getAll<Collider2D>()) doomed.push_back(c);
    // The first child holds the edges, so their colliders go too; other children, such as joined
    // pieces, keep theirs.
    if (object().childCount() > 0) {
        Object& edges = object().child(0);
        for (Collider* c : edges.getAllInChildren<Collider>(true)) doomed.push_back(c);
        for (Collider2D* c : edges.getAllInChildren<Collider2D>(true)) doomed.push_back(c);
    }
    for (Component* c : doomed) engine().destroy(c);
}

// Also runs the joined piece's `onCorrectPlace` with its join listener alone. With six listeners,
// number 4 runs now; afterwards it is off and the other five are on, so a later firing, when the
// group is placed, runs those five.
void PuzzlePieceNew::AddToSubPiecesList(Ref<Object> obj) {
    connectedPieces.push_back(obj);
    kit::playSound(SOUND_IDS::PIECE_RELEASE);
    PuzzlePieceNew* joined = pieceOf(obj.get());
    if (joined == nullptr) return;
    Event& placed = joined->onCorrectPlace;
    const std::size_t count = placed.size();
    for (std::size_t i = 0; i < count; ++i)
        if (i != kJoinListener) placed.setEnabled(i, false);
    placed.fire();
    placed.setEnabled(kJoinListener, false);
    for (std::size_t i = 0; i < count; ++i)
        if (i != kJoinListener) placed.setEnabled(i, true);
}

void PuzzlePieceNew::placeContact(Collider& other) {
    // Contacts with anything but this piece's own place are ignored, and so is every contact when
    // no place is set.
    if (!correctPlace || &other.object() != correctPlace.get()) return;
    enterdToCorrectPlace = true;
    // With `connectOnRelese` the flag is merely noted here, and `release` acts on it.
    if (!connectOnRelese) Entered();
}

void PuzzlePieceNew::whenTriggerEntered(Collider& other) { placeContact(other); }

// Repeated while the piece lies there, so a turn or a counter that comes right after the entry
// still gets it placed.
void PuzzlePieceNew::whenTriggerStaying(Collider& other) { placeContact(other); }

void PuzzlePieceNew::whenTriggerExited(Collider& other) {
    if (correctPlace && &other.object() == correctPlace.get()) enterdToCorrectPlace = false;
}

void PuzzlePieceNew::Entered() {
    if ((rotateOnClick && rotation != 0) || !orderPasses() || done) return;
    // Set before the events fire, because further contacts, or a listener, may call this method
    // again.
    done = true;
    onConnectOnRightPosition.fire();
    // A snapshot: a listener may change the group while it runs.
    const std::vector<Ref<Object>> members = connectedPieces;
    for (const Ref<Object>& member : members)
        if (PuzzlePieceNew* piece = pieceOf(member.get())) piece->onCorrectPlace.fire();
    // A joined piece leaves its own event and the sound to its head, which fires it in its loop
    // over the members.
    if (parentPiece.none()) {
        onCorrectPlace.fire();
        kit::playSound(SOUND_IDS::PIECE_RELEASE);
    }
}

// ---- the edge

void OtherPieceConnector::describe(Schema<OtherPieceConnector>& schema) {
    using Self = OtherPieceConnector;
    schema.field("ConnectTwoSound", &Self::ConnectTwoSound)
        .field("FinalPieces", &Self::FinalPieces)
        .field("oppositeTrigger", &Self::oppositeTrigger)
        .field("otherPuzzlePiece", &Self::otherPuzzlePiece)
        .field("thisPuzzlePiece", &Self::thisPuzzlePiece);
    schema.operation("ConnectToOtherPiece", &Self::ConnectToOtherPiece);
}

void OtherPieceConnector::ConnectToOtherPiece() {
    // An edge lies two levels below its piece, inside the piece's first child.
    Object* mine = above(&object(), 2);
    PuzzlePieceNew* self = pieceOf(mine);
    Object* held = PuzzlePieceNew::selected.get().get();
    if (self == nullptr || held == nullptr) return;
    // Goes on for the held piece or a member of its group; when both touching edges report the
    // contact, this keeps the resting side from joining too.
    if (held != mine) {
        const PuzzlePieceNew* heldPiece = pieceOf(held);
        if (heldPiece == nullptr || !contains(heldPiece->connectedPieces, mine)) return;
    }
    ConnectTwoSound.fire();

    const auto* relay = object().get<OnTriggerEnterEvent>();
    Object* partnerEdge = relay != nullptr ? relay->otherObj.get() : nullptr;
    Object* theirs = above(partnerEdge, 2);
    PuzzlePieceNew* other = pieceOf(theirs);
    // Both pieces have to be upright, and two edges of one piece do not join. A missing partner
    // edge also ends here, as it leaves `other` null, so `partnerEdge` can be used freely below.
    if (other == nullptr || other->rotation != 0 || self->rotation != 0 || other == self) return;
    thisPuzzlePiece = Ref<Object>(mine);
    otherPuzzlePiece = Ref<Object>(theirs);

    partnerEdge->setActive(false);
    // Taken before the joining piece moves in: under a piece without children, that piece itself
    // would then be child 0.
    Object* theirEdges = theirs->childCount() > 0 ? &theirs->child(0) : nullptr;
    mine->setParent(theirs);

    // Where the receiving piece had the joining one as its neighbour, it takes over that one's
    // neighbour at the same index, or none if the list is shorter.
    for (std::size_t i = 0; i < other->nearPieces.size(); ++i) {
        if (other->nearPieces[i].get() == mine)
            other->nearPieces[i] = i < self->nearPieces.size() ? self->nearPieces[i] : Ref<Object>();
    }

    std::vector<std::string> names;
    names.reserve(FinalPieces.size());
    // An empty reference adds an empty name, so that the names keep the indices of `FinalPieces`.
    for (const Ref<Object>& f : FinalPieces) names.push_back(f ? f->name() : std::string());
    const auto [b, a] = jigsaw::finalIndices(names, theirs->name(), mine->name());
    // An empty `FinalPieces` fails here as well, since index 0 is not below size 0; the piece then
    // keeps the position it has.
    if (static_cast<std::size_t>(std::max(a, b)) < FinalPieces.size() && FinalPieces[static_cast<std::size_t>(a)] &&
        FinalPieces[static_cast<std::size_t>(b)]) {
        const Transform& from = FinalPieces[static_cast<std::size_t>(b)]->transform();
        // The offset between the two finished pieces becomes the local position under the new
        // parent, hence after `setParent`: with the receiving one at x 3 and the joining one at x
        // 5, unturned and unscaled, it is 2.
        mine->transform().setLocalPosition(
            from.inverseTransformPoint(FinalPieces[static_cast<std::size_t>(a)]->transform().position()));
    }

    // Pieces that joined this one earlier keep it as their `parentPiece` and reach the new head
    // through it.
    self->parentPiece = Ref<Object>(theirs);
    // A copy, because the calls below fire events whose listeners may change the group.
    const std::vector<Ref<Object>> mineBefore = self->connectedPieces;
    for (const Ref<Object>& p : mineBefore) other->AddToSubPiecesList(p);
    other->AddToSubPiecesList(Ref<Object>(mine));

    // Under the receiving piece's container these edges find that piece two levels up, so later
    // joins at them act on the group's head. Child 0 is taken each time because moving it shortens
    // the list.
    if (mine->childCount() > 0 && theirEdges != nullptr) {
        Object& myEdges = mine->child(0);
        while (myEdges.childCount() > 0) myEdges.child(0).setParent(theirEdges);
    }

    // `lower` is the piece whose order gets lowered, the one with the larger value: orders 3 and 1
    // make a group of order 1. As -1 is the smallest, joining such a piece frees the whole group
    // from waiting for the counter.
    PuzzlePieceNew* lower = other->order > self->order ? other : self;
    const int groupOrder = other->order > self->order ? self->order : other->order;
    lower->order = groupOrder;
    for (const Ref<Object>& p : lower->connectedPieces)
        if (PuzzlePieceNew* piece = pieceOf(p.get())) piece->order = groupOrder;

    if (other->connectOnRelese) PuzzlePieceNew::selected = Ref<Object>();
    // Both triggers of the closed seam go off, so it does not report another join.
    if (oppositeTrigger) oppositeTrigger->setActive(false);
    object().setActive(false);
}

// ---- the raised piece

void PuzzleFrontPiece::describe(Schema<PuzzleFrontPiece>& schema) {
    schema.field("selected", &PuzzleFrontPiece::selected);
    schema.operation("PieceToFront", &PuzzleFrontPiece::PieceToFront);
}

namespace {

void raise(Object& piece, int direction) {
    for (BoxCollider* box : piece.getAll<BoxCollider>()) {
        // Triggers keep their size, so raising a piece does not change where they make contact.
        if (box->isTrigger) continue;
        // The direction makes the change reversible: +1 takes a depth of 1.0 to 1.1 and a sorting
        // order of 4 to 5, and -1 takes both back.
        box->size.z += kRaisedDepth * static_cast<float>(direction);
    }
    if (auto* sprite = piece.get<Sprite>()) sprite->sortingOrder += direction;
}

}  // namespace

void PuzzleFrontPiece::PieceToFront(Ref<Object> obj) {
    // Raising the same piece twice would add to its depth and order twice, while a later change
    // lowers it once.
    if (obj.get() == selected.get()) return;
    // The former piece is lowered first; an empty `obj` does just that and leaves nothing raised.
    if (selected) raise(*selected, -1);
    if (obj) raise(*obj, 1);
    selected = obj;
}

}  // namespace lk
