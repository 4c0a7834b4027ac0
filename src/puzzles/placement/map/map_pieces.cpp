/*
 * Drags, joins and finishes the pieces of a map jigsaw. A press stores the held piece in a
 * class-wide reference, drags move it together with its `group_`, and a release merges groups
 * across touching edges until the members share one list, mirrored in each `connected` field.
 * `SetPosition` aligns the partner's group, takes a class-wide lock and schedules `delay`, which
 * clears leftover contacts, frees the lock and, at seven members, starts `FinishDelay`. The hint
 * methods switch the colliders of pieces and edges. `PuzzleWalls` narrows the held piece's bounds
 * through the same class-wide reference.
 */
#include "puzzles/placement/map/map_pieces.hpp"

#include <algorithm>

#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/actions/animation_bools.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk {

LK_COMPONENT(AustralijaPuzzle);
LK_COMPONENT(PuzzleWalls);

namespace {

constexpr float kBoundX = 3.0F;  ///< The starting bounds of a dragged piece, world units either side of the origin.
constexpr float kBoundY = 2.0F;
constexpr float kSlideSpeed = 0.06F;  ///< World units a frame of the end slide.
constexpr float kSnapLock = 0.1F;     ///< Seconds after a snap before the next may come.
// Stays shorter than `kSnapLock`: `SetPosition` can schedule both, and `RefreshTriggers` has to
// clear partners before `delay` looks for those that remain.
constexpr float kRefresh = 0.02F;     ///< Seconds before stale partners are forgotten.
constexpr float kSlideWait = 0.4F;    ///< Seconds of slide before the room is solved.
constexpr float kCloseWait = 1.0F;    ///< Seconds after that before the close-up closes.
constexpr int kHeldOrder = 10;        ///< Sorting orders: the held group, a group let go, a lone piece let go.
constexpr int kGroupOrder = 8;
constexpr int kLooseOrder = 5;
constexpr int kFirstJoinStep = 2;
constexpr int kFinishSteps = 8;  ///< The finish marks steps 0 to 7.
constexpr int kLevelUp = 4;      ///< Levels from a piece up to the room's `Level`.
constexpr int kCloseUpUp = 2;    ///< Levels from a piece up to the close-up's `SetAnimationBool`.
constexpr const char* kPieceName = "Piece";
constexpr const char* kFront = "Front";

AustralijaPuzzle* pieceOf(Object* object) { return object != nullptr ? object->get<AustralijaPuzzle>() : nullptr; }

// Gives null when the chain of parents ends early, so callers test the result or pass it on as
// null.
Object* above(Object* object, int levels) {
    for (int i = 0; i < levels && object != nullptr; ++i) object = object->parent();
    return object;
}

// Compares the objects the references lead to, so two separate references to one piece count as
// the same. `appendTo` relies on this to keep a group free of duplicates, which the count of seven
// needs.
bool holds(const std::vector<Ref<Object>>& list, const Object* object) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Object>& r) { return r.get() == object; });
}

void setOrder(Object* piece, int order) {
    if (piece == nullptr) return;
    if (auto* sprite = piece->get<Sprite>()) sprite->sortingOrder = order;
}

void setBox(Object* piece, bool enabled) {
    if (piece == nullptr) return;
    if (auto* box = piece->get<BoxCollider>()) box->setEnabled(enabled);
}

// Takes the relay unchecked, unlike the overload for pieces; callers pass entries from
// `liveTriggers`, which holds no null.
void setBox(OnTriggerEnterEvent* relay, bool enabled) {
    if (auto* box = relay->object().get<BoxCollider>()) box->setEnabled(enabled);
}

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

void markStep(int step) {
    if (HintWithAssets* p = plan()) p->SetStepDone(step);
}

}  // namespace

namespace map {

bool moveAllowed(glm::vec2 at, glm::vec2 d, float xMin, float xMax, float yMin, float yMax) {
    const glm::vec2 to = at + d;
    return xMin < to.x && to.x < xMax && yMin < to.y && to.y < yMax;
}

// A group of indices 0, 2 and 3 with nothing done yet gives steps 3 (0 with 2) and 5 (2 with 3). A
// step beyond the end of `stepsDone` counts as not done.
std::vector<int> joinStepsDone(const std::vector<int>& group, const std::vector<bool>& stepsDone) {
    std::vector<int> steps;
    const auto has = [&](int i) { return std::find(group.begin(), group.end(), i) != group.end(); };
    for (const JoinStep& row : kJoinSteps) {
        const auto at = static_cast<std::size_t>(row.step);
        const bool done = at < stepsDone.size() && stepsDone[at];
        if (!done && has(row.a) && has(row.b)) steps.push_back(row.step);
    }
    return steps;
}

}  // namespace map

void AustralijaPuzzle::describe(Schema<AustralijaPuzzle>& schema) {
    using Self = AustralijaPuzzle;
    schema.field("ID", &Self::ID)
        .field("sr", &Self::sr)
        .field("triggers", &Self::triggers)
        .field("connected", &Self::connected)
        .field("positions", &Self::positions)
        .field("firstPos", &Self::firstPos)
        .field("finalPos", &Self::finalPos)
        .field("pointerDrag", &Self::pointerDrag)
        .field("background", &Self::background)
        .field("tabla", &Self::tabla)
        .field("speed", &Self::speed)
        .field("oldPosition", &Self::oldPosition)
        .field("xMin", &Self::xMin)
        .field("xMax", &Self::xMax)
        .field("yMin", &Self::yMin)
        .field("yMax", &Self::yMax)
        .field("moveToward", &Self::moveToward)
        .field("once3", &Self::once3)
        .field("needed", &Self::needed);
    // The strings given to `invoke` in this class, such as "delay" and "RefreshTriggers", are the
    // names registered here; rename both together.
    schema.operation("OnPress", &Self::OnPress)
        .operation("OnDragAllConnected", &Self::OnDragAllConnected)
        .operation("OnRelease", &Self::OnRelease)
        .operation("OnReleaseCheckOthers", &Self::OnReleaseCheckOthers)
        .operation("SetPosition", &Self::SetPosition)
        .operation("SetXMin", &Self::SetXMin)
        .operation("SetXMax", &Self::SetXMax)
        .operation("SetYMin", &Self::SetYMin)
        .operation("SetYMax", &Self::SetYMax)
        .operation("DeleteBackgroundCollider", &Self::DeleteBackgroundCollider)
        .operation("connectFirstOneHint", &Self::connectFirstOneHint)
        .operation("CheckTriggers", &Self::CheckTriggers)
        .operation("turnOffOnTrigger", &Self::turnOffOnTrigger)
        .operation("ActivateListener", &Self::ActivateListener)
        .operation("delay", &Self::delay)
        .operation("hintDelay", &Self::hintDelay)
        .operation("OtherObjDelay", &Self::OtherObjDelay)
        .operation("RefreshTriggers", &Self::RefreshTriggers)
        .operation("CheckTriggersDelay", &Self::CheckTriggersDelay)
        .operation("delay3", &Self::delay3)
        .operation("FinishDelay", &Self::FinishDelay);
}

// Overwrites whatever bounds and speed the fields held before. The lock is class-wide, so each
// piece that starts frees it for all of them. `group_` takes its first members from `connected`;
// from then on the code reads `group_` and only writes `connected`.
void AustralijaPuzzle::whenStarted() {
    once = false;
    xMin = -kBoundX;
    xMax = kBoundX;
    yMin = -kBoundY;
    yMax = kBoundY;
    speed = kSlideSpeed;
    once3 = false;
    *group_ = connected;
}

// Skips relays already marked for destruction as well as null ones, because `SetPosition` destroys
// an edge while its entry stays in `triggers`. The order of `triggers` is kept, which
// `CheckTriggersDelay` depends on.
std::vector<OnTriggerEnterEvent*> AustralijaPuzzle::liveTriggers() const {
    std::vector<OnTriggerEnterEvent*> live;
    for (const Ref<OnTriggerEnterEvent>& t : triggers)
        if (OnTriggerEnterEvent* relay = t.get(); relay != nullptr && !relay->object().destroying())
            live.push_back(relay);
    return live;
}

void AustralijaPuzzle::shareGroup(const std::shared_ptr<std::vector<Ref<Object>>>& list) {
    group_ = list;
    connected = *list;
}

// Adds a piece to the owner's list once, then refreshes `connected` on each member that points at
// that very list. A member still holding a list of its own is left alone until `shareGroup` moves
// it over.
void AustralijaPuzzle::appendTo(AustralijaPuzzle& owner, Object* piece) {
    if (holds(*owner.group_, piece)) return;
    owner.group_->emplace_back(piece);
    // Everyone who shares that list sees the new member in its field too.
    const std::vector<Ref<Object>> members = *owner.group_;
    for (const Ref<Object>& m : members)
        if (AustralijaPuzzle* p = pieceOf(m.get()); p != nullptr && p->group_ == owner.group_)
            p->connected = *p->group_;
    if (owner.group_ != nullptr) owner.connected = *owner.group_;
}

// The group list may be empty or lack this piece, so its own sorting order is raised separately.
// Without a pointer point, `oldPosition` keeps its earlier value.
void AustralijaPuzzle::OnPress() {
    dragingObj = Ref<Object>(object());
    if (const auto point = kit::pointerPoint(object())) oldPosition = *point;
    setOrder(&object(), kHeldOrder);
    for (const Ref<Object>& m : group()) setOrder(m.get(), kHeldOrder);
    kit::playSound(SOUND_IDS::PIECE_HOLD);
}

void AustralijaPuzzle::OnDragAllConnected() {
    const auto point = kit::pointerPoint(object());
    if (!point) return;
    const glm::vec2 d = glm::vec2(*point - oldPosition);
    // Moves on even when the step is then refused, so the next step is measured from the finger's
    // latest point and not from where the piece stopped.
    oldPosition = *point;
    const glm::vec3 at = object().transform().position();
    // Only the dragged piece is tested against the bounds; the other members follow by the same
    // offset wherever that takes them.
    if (!map::moveAllowed(glm::vec2(at), d, xMin, xMax, yMin, yMax)) return;
    object().transform().setPosition(at + glm::vec3(d, 0.0F));
    for (const Ref<Object>& m : group()) {
        // The shared list contains the dragged piece too after a join; without this test it would
        // move twice as far as the finger.
        if (m.get() == nullptr || m.get() == &object()) continue;
        m->transform().setPosition(m->transform().position() + glm::vec3(d, 0.0F));
    }
}

void AustralijaPuzzle::OnRelease() {
    if (!group().empty()) {
        // Ranks every piece again: members of this group drop to 8, all others to 5, so a group
        // lies above loose pieces and a newly pressed one at 10 above both.
        for (const Ref<Object>& p : sr) setOrder(p.get(), holds(group(), p.get()) ? kGroupOrder : kLooseOrder);
    } else {
        setOrder(&object(), kLooseOrder);
    }
    for (OnTriggerEnterEvent* relay : liveTriggers()) {
        if (!relay->otherObj) continue;
        kit::playSound(SOUND_IDS::PIECE_RELEASE);
        Object* theirs = relay->otherObj->parent();
        AustralijaPuzzle* other = pieceOf(theirs);
        if (other == nullptr || holds(group(), theirs)) continue;
        // Two lone pieces A and B, with A released: A's list becomes {B} and B's {A}; copying B's
        // members back makes A's {B, A}. The walk below then points both at that list, so each
        // group ends up containing the released piece itself.
        appendTo(*this, theirs);
        appendTo(*other, &object());
        const std::vector<Ref<Object>> theirGroup = *other->group_;
        for (const Ref<Object>& m : theirGroup) appendTo(*this, m.get());
        // By index: the list is this piece's own, and nothing below appends to it any more.
        for (std::size_t i = 0; i < group_->size(); ++i) {
            AustralijaPuzzle* g = pieceOf((*group_)[i].get());
            if (g == nullptr) continue;
            // Once the walk has passed `other`, it shares this piece's list, and the append finds
            // each member already there.
            appendTo(*other, &g->object());
            // Every member is moved to the one list, not just the two pieces that touched; one
            // left on an old list would miss later joins.
            g->shareGroup(group_);
            for (OnTriggerEnterEvent* edge : g->liveTriggers())
                if (edge->otherObj) setBox(edge, false);
        }
    }
    checkHint();
}

void AustralijaPuzzle::OnReleaseCheckOthers() {
    // A copy: each member's release may grow this same shared list while it is walked.
    const std::vector<Ref<Object>> members = group();
    for (const Ref<Object>& m : members) {
        if (m.get() == &object()) continue;
        if (AustralijaPuzzle* p = pieceOf(m.get())) p->OnRelease();
    }
}

// The plan's joins use places in `sr`, not `ID` values, so membership is translated into those
// indices first.
void AustralijaPuzzle::checkHint() {
    HintWithAssets* p = plan();
    if (p == nullptr) return;
    std::vector<int> indices;
    for (std::size_t i = 0; i < sr.size(); ++i)
        if (holds(group(), sr[i].get())) indices.push_back(static_cast<int>(i));
    for (const int step : map::joinStepsDone(indices, p->stepsDone)) p->SetStepDone(step);
}

// The partner is read before the relay forgets it. Members go to this piece's `positions` entry
// for their `ID`, or to their own `firstPos` while a hint plays; one without a target stays where
// it is.
void AustralijaPuzzle::SetPosition(Ref<OnTriggerEnterEvent> relay) {
    if (!relay) return;
    // Several edges can enter together; only the first one snaps, until `delay` frees the lock 0.1
    // s later.
    if (!once.get()) {
        once = true;
        Object* theirs = relay->otherObj ? relay->otherObj->parent() : nullptr;
        const HintWithAssets* p = plan();
        const bool hinting = p != nullptr && p->playHint;
        if (const AustralijaPuzzle* other = pieceOf(theirs)) {
            const std::vector<Ref<Object>> members = other->group();
            for (const Ref<Object>& m : members) {
                AustralijaPuzzle* g = pieceOf(m.get());
                if (g == nullptr) continue;
                Object* to = nullptr;
                if (hinting) {
                    to = g->firstPos.get();
                } else if (g->ID >= 0 && static_cast<std::size_t>(g->ID) < positions.size()) {
                    to = positions[static_cast<std::size_t>(g->ID)].get();
                }
                if (to != nullptr) m->transform().setPosition(to->transform().position());
            }
        }
        relay->otherObj = Ref<Object>();
        invoke("delay", kSnapLock);
        if (static_cast<int>(group().size()) == map::kPieces) {
            for (const Ref<Object>& m : group()) setBox(m.get(), false);
            invoke("RefreshTriggers", kRefresh);
        }
    }
    // Outside the lock test, so an edge is used up even when its snap was refused.
    engine().destroy(&relay->object());
}

// Switches off edges in the group that still hold a partner and forgets that partner, then frees
// the lock. The size is tested again here because the finish starts from this point, after the
// snap has settled.
void AustralijaPuzzle::delay() {
    for (const Ref<Object>& m : group()) {
        AustralijaPuzzle* g = pieceOf(m.get());
        if (g == nullptr) continue;
        for (OnTriggerEnterEvent* edge : g->liveTriggers()) {
            if (!edge->otherObj) continue;
            setBox(edge, false);
            edge->otherObj = Ref<Object>();
        }
    }
    once = false;
    if (static_cast<int>(group().size()) == map::kPieces) start(FinishDelay());
}

// Only edges whose collider is on lose their partner. `delay` then passes over them and leaves
// their colliders on.
void AustralijaPuzzle::RefreshTriggers() {
    for (const Ref<Object>& p : sr) {
        AustralijaPuzzle* piece = pieceOf(p.get());
        if (piece == nullptr) continue;
        for (OnTriggerEnterEvent* edge : piece->liveTriggers()) {
            const auto* box = edge->object().get<BoxCollider>();
            if (box != nullptr && box->enabled()) edge->otherObj = Ref<Object>();
        }
    }
}

// Acts on the piece pressed last, whichever piece the call is made on, so a group member touching
// a wall stops the piece under the finger.
void AustralijaPuzzle::SetXMin() {
    if (AustralijaPuzzle* held = pieceOf(dragingObj.get().get())) held->xMin = held->object().transform().position().x;
}

void AustralijaPuzzle::SetXMax() {
    if (AustralijaPuzzle* held = pieceOf(dragingObj.get().get())) held->xMax = held->object().transform().position().x;
}

void AustralijaPuzzle::SetYMin() {
    if (AustralijaPuzzle* held = pieceOf(dragingObj.get().get())) held->yMin = held->object().transform().position().y;
}

void AustralijaPuzzle::SetYMax() {
    if (AustralijaPuzzle* held = pieceOf(dragingObj.get().get())) held->yMax = held->object().transform().position().y;
}

void AustralijaPuzzle::DeleteBackgroundCollider(int id) {
    if (background) engine().destroy(background.get());
    if (tabla) engine().destroy(tabla.get());
    needed = Ref<Object>();
    const auto edges = [](AustralijaPuzzle& piece, bool on) {
        for (OnTriggerEnterEvent* edge : piece.liveTriggers()) setBox(edge, on);
    };
    for (const Ref<Object>& p : sr) {
        AustralijaPuzzle* piece = pieceOf(p.get());
        if (piece == nullptr) continue;
        const bool chosen = piece->ID == id;
        if (chosen) needed = p;
        setBox(p.get(), chosen);
        edges(*piece, chosen);
    }
    if (AustralijaPuzzle* chosen = pieceOf(needed.get()); chosen != nullptr && !chosen->group().empty()) {
        for (const Ref<Object>& m : chosen->group()) {
            setBox(m.get(), true);
            if (AustralijaPuzzle* g = pieceOf(m.get())) edges(*g, true);
        }
    }
    // Runs after the chosen piece's pass so that it wins for a piece in both groups: edges on, and
    // no grabbing unless `id` is 0, when the lines below switch the colliders on again.
    for (const Ref<Object>& m : group()) {
        setBox(m.get(), false);
        if (AustralijaPuzzle* g = pieceOf(m.get())) edges(*g, true);
    }
    if (id != 0) setBox(&object(), false);
    edges(*this, true);
    if (id != 0) {
        // Repeats the setting 0.1 s later on the group as it is by then, which covers members
        // gained in between.
        invoke("hintDelay", kSnapLock);
    } else {
        setBox(&object(), true);
        for (const Ref<Object>& m : group()) setBox(m.get(), true);
    }
    invoke("OtherObjDelay", kRefresh);
}

void AustralijaPuzzle::hintDelay() {
    for (const Ref<Object>& m : group()) {
        setBox(m.get(), false);
        if (AustralijaPuzzle* g = pieceOf(m.get()))
            for (OnTriggerEnterEvent* edge : g->liveTriggers()) setBox(edge, true);
    }
}

void AustralijaPuzzle::OtherObjDelay() {
    for (const Ref<Object>& p : sr)
        if (AustralijaPuzzle* piece = pieceOf(p.get()))
            for (OnTriggerEnterEvent* edge : piece->liveTriggers()) edge->otherObj = Ref<Object>();
}

void AustralijaPuzzle::connectFirstOneHint() {
    if (once3) return;
    once3 = true;
    if (firstPos) object().transform().setPosition(firstPos->transform().position());
    for (const Ref<Object>& m : group()) {
        AustralijaPuzzle* g = pieceOf(m.get());
        // This piece already went to `firstPos`, and an `ID` outside `positions` is skipped: with
        // seven entries, 0 to 6 are valid.
        if (g == nullptr || g == this || g->ID < 0 || static_cast<std::size_t>(g->ID) >= positions.size()) continue;
        if (Object* to = positions[static_cast<std::size_t>(g->ID)].get())
            m->transform().setPosition(to->transform().position());
    }
    kit::playSound(SOUND_IDS::PIECE_RELEASE);
    markStep(kFirstJoinStep);
}

void AustralijaPuzzle::CheckTriggers() {
    remembered_.clear();
    for (const Ref<Object>& p : sr)
        if (AustralijaPuzzle* piece = pieceOf(p.get()))
            for (OnTriggerEnterEvent* edge : piece->liveTriggers()) {
                const auto* box = edge->object().get<BoxCollider>();
                remembered_.push_back(box != nullptr && box->enabled());
            }
    invoke("CheckTriggersDelay", kRefresh);
}

// States are matched to edges purely by walking order, so this walk has to visit `sr` and the live
// edges exactly as `CheckTriggers` did.
void AustralijaPuzzle::CheckTriggersDelay() {
    std::size_t i = 0;
    for (const Ref<Object>& p : sr)
        if (AustralijaPuzzle* piece = pieceOf(p.get()))
            for (OnTriggerEnterEvent* edge : piece->liveTriggers()) {
                if (i >= remembered_.size()) return;
                setBox(edge, remembered_[i++]);
            }
}

void AustralijaPuzzle::turnOffOnTrigger() { invoke("delay3", kRefresh); }

void AustralijaPuzzle::delay3() {
    if (auto* relay = object().get<OnTriggerEnterEvent>()) relay->setEnabled(false);
}

void AustralijaPuzzle::ActivateListener() {
    if (auto* relay = object().get<OnTriggerEnterEvent>()) relay->onOtherEnter.setEnabled(0, true);
}

// The step is per frame and not scaled by time: at 60 frames a second, the 0.4 s before the room
// is solved covers about 24 frames, or 1.44 units. The slide goes on after that until the target
// is reached.
void AustralijaPuzzle::everyFrame() {
    if (!moveToward || !finalPos) return;
    Transform& self = object().transform();
    const glm::vec3 to = finalPos->transform().position();
    self.setPosition(math::moveTowards(self.position(), to, speed));
    if (math::nearlyEqual(self.position(), to)) moveToward = false;
}

Routine AustralijaPuzzle::FinishDelay() {
    for (const Ref<Object>& p : sr) setBox(p.get(), false);
    if (tabla) engine().destroy(tabla.get());
    if (pointerDrag) pointerDrag->setActive(false);
    for (int step = 0; step < kFinishSteps; ++step) markStep(step);
    if (background) background->setEnabled(false);
    const std::vector<Ref<Object>> members = group();
    for (const Ref<Object>& m : members) {
        setBox(m.get(), false);
        // The others become children of this piece so that `everyFrame` need move only one object.
        // This piece keeps its own parent, which the two climbs below count from.
        if (m.get() != nullptr && m.get() != &object()) m->setParent(&object());
    }
    moveToward = true;
    co_await seconds(kSlideWait);
    kit::finishLevel(above(&object(), kLevelUp));
    co_await seconds(kCloseWait);
    if (Object* closeUp = above(&object(), kCloseUpUp)) {
        if (auto* bools = closeUp->get<SetAnimationBool>()) bools->setBoolFalse(kFront);
    }
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
}

// ---- the walls

void PuzzleWalls::describe(Schema<PuzzleWalls>& schema) { schema.field("strana", &PuzzleWalls::strana); }

void PuzzleWalls::whenTriggerEntered(Collider& other) {
    AustralijaPuzzle* piece = pieceOf(&other.object());
    // Other objects can touch the wall; only a piece whose name contains "Piece" changes a bound.
    if (piece == nullptr || other.object().name().find(kPieceName) == std::string::npos) return;
    if (strana == "leva") {
        piece->SetXMin();
    } else if (strana == "desna") {
        piece->SetXMax();
    } else if (strana == "gore") {
        piece->SetYMax();
    } else {
        piece->SetYMin();
    }
}

}  // namespace lk
