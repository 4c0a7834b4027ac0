/*
 * Runs a picture puzzle of three overlapping rings that are turned by quarters until the picture
 * is whole. A tap reaches one of the click operations, and `turn` carries the ring's pieces round,
 * moves its queue on and then asks the class-wide `instance` to judge the picture. The two shared
 * places are class-wide too, so the rings pass pieces on through them without knowing each other.
 * A whole picture loses its colliders and runs its ending on timers. For the hint, `GetHintPos`
 * must have taken its snapshot before `HintReturnPieces` restores it.
 */
#include "puzzles/drawing/rings/butterfly_rings.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/actions/animation_bools.hpp"
#include "level/camera/mini_game.hpp"
#include "puzzles/drawing/common/drawing_links.hpp"

namespace lk {

LK_COMPONENT(MiniGameLeptirKrug);
LK_COMPONENT(LeptirHelper);
LK_COMPONENT(MiniGameLeptir);

namespace {

constexpr float kQuarter = 90.0F;
constexpr float kFullTurn = 360.0F;
constexpr float kBackgroundOffDelay = 0.02F;  ///< Seconds from the whole picture to the background going quiet.
constexpr float kCloseDelay = 1.3F;           ///< Seconds from the whole picture to the close-up closing.
constexpr float kBoxDelay = 2.3F;             ///< Seconds to the box opening.
constexpr float kContentDelay = 3.3F;         ///< Seconds to what the box holds becoming tappable.

float zOf(const Object& o) { return o.transform().localEulerAngles().z; }

// Removes the collider component alone; the object itself stays. An empty reference or an object
// without a box is passed over.
void destroyBox(Object* o) {
    if (o == nullptr) return;
    if (auto* box = o->get<BoxCollider>()) engine().destroy(box);
}

}  // namespace

namespace rings {

// Rounding absorbs the small errors that repeated quaternion turns leave: 0.4 and 359.6 pass, as
// they round to 0 and 360, while 0.5 rounds to 1 and fails.
bool upright(float degrees) {
    const float whole = std::round(degrees);
    return whole == 0.0F || whole == kFullTurn;
}

}  // namespace rings

// ---- a ring

void MiniGameLeptirKrug::describe(Schema<MiniGameLeptirKrug>& schema) {
    using Self = MiniGameLeptirKrug;
    schema.field("pieces", &Self::pieces)
        .field("startingLeft", &Self::startingLeft)
        .field("startingRight", &Self::startingRight);
    schema.operation("ClickLeftPiece", &Self::ClickLeftPiece)
        .operation("ClickMiddlePiece", &Self::ClickMiddlePiece)
        .operation("ClickRightPiece", &Self::ClickRightPiece)
        .operation("RotateObjectDegree2D", &Self::RotateObjectDegree2D);
}

void MiniGameLeptirKrug::whenStarted() {
    // A ring without a starting piece leaves the class-wide place alone, so the order in which the
    // rings start cannot clear what another ring has set.
    if (startingLeft) leftMiddlePiece = startingLeft;
    if (startingRight) rightMiddlePiece = startingRight;
}

void MiniGameLeptirKrug::RotateObjectDegree2D(float degree) {
    // Multiplying on the right turns the ring about its own z axis, on top of the rotation it
    // already has.
    transform().setLocalRotation(transform().localRotation() *
                                 glm::angleAxis(glm::radians(degree), glm::vec3(0.0F, 0.0F, 1.0F)));
}

// Parenting does the geometry: the ring takes the pieces as children, turns, and hands them back
// to the parent it shares with them. `left` and `right` say which shared places this ring touches.
void MiniGameLeptirKrug::turn(float degree, bool left, bool right) {
    drawing::playSound(SOUND_IDS::PIECE_HOLD);
    Object* home = object().parent();
    // Gathered before the queue changes, since these are the pieces that ride on this turn, not
    // those that hold the places after it. Empty references are left out here but keep their
    // position in the queue.
    std::vector<Object*> carried;
    for (const Ref<Object>& p : pieces) {
        if (Object* piece = p.get()) carried.push_back(piece);
    }
    if (left) {
        if (Object* shared = leftMiddlePiece.get().get()) carried.push_back(shared);
    }
    if (right) {
        if (Object* shared = rightMiddlePiece.get().get()) carried.push_back(shared);
    }
    for (Object* piece : carried) piece->setParent(&object(), true);
    RotateObjectDegree2D(degree);
    // The queue moves on: the shared pieces join the tail and the head takes the shared place.
    if (left && right) {
        // With queue [a, b], L on the left and R on the right place, the queue grows to [a, b, R,
        // L]; a takes the left place, b the right, and [R, L] remains. Pushing both first keeps
        // `front` valid even for an empty queue.
        pieces.push_back(rightMiddlePiece.get());
        pieces.push_back(leftMiddlePiece.get());
        leftMiddlePiece = pieces.front();
        pieces.erase(pieces.begin());
        rightMiddlePiece = pieces.front();
        pieces.erase(pieces.begin());
    } else if (left || right) {
        // Bound by reference, so that the assignment reaches the place the neighbouring ring
        // reads. With queue [a, b, c] and S shared, [b, c, S] remains and a is shared.
        ClassWide<Ref<Object>>& shared = left ? leftMiddlePiece : rightMiddlePiece;
        pieces.push_back(shared.get());
        shared = pieces.front();
        pieces.erase(pieces.begin());
    }
    // Has to come before the check: `CheckFinish` reads local angles, which under the ring would
    // leave out the ring's own rotation.
    for (Object* piece : carried) piece->setParent(home, true);
    if (MiniGameLeptir* picture = MiniGameLeptir::instance.get().get()) picture->CheckFinish();
}

// The outer rings turn by +90 and touch one shared place, the middle one by -90 and touches both.
// The order of each queue depends on that direction, so a changed sign needs a changed queue.
void MiniGameLeptirKrug::ClickLeftPiece() { turn(kQuarter, true, false); }
void MiniGameLeptirKrug::ClickMiddlePiece() { turn(-kQuarter, true, true); }
void MiniGameLeptirKrug::ClickRightPiece() { turn(kQuarter, false, true); }

// ---- a piece's pose

void LeptirHelper::describe(Schema<LeptirHelper>& schema) {
    schema.field("startPosition", &LeptirHelper::startPosition).field("startQuat", &LeptirHelper::startQuat);
    schema.operation("GetPositions", &LeptirHelper::GetPositions)
        .operation("ReturnToStartPos", &LeptirHelper::ReturnToStartPos);
}

// Position is taken in world space but rotation relative to the parent. The pair stays valid
// because `turn` returns the pieces to the common parent before it ends.
void LeptirHelper::GetPositions() {
    startPosition = transform().position();
    startQuat = transform().localRotation();
}

void LeptirHelper::ReturnToStartPos() {
    transform().setPosition(startPosition);
    transform().setLocalRotation(startQuat);
}

// ---- the picture

void MiniGameLeptir::describe(Schema<MiniGameLeptir>& schema) {
    using Self = MiniGameLeptir;
    schema.field("pieces", &Self::pieces)
        .field("krug1", &Self::krug1)
        .field("krug2", &Self::krug2)
        .field("krug3", &Self::krug3)
        .field("krug1col", &Self::krug1col)
        .field("krug2col", &Self::krug2col)
        .field("krug3col", &Self::krug3col)
        .field("kutijaOtvorena", &Self::kutijaOtvorena)
        .field("background", &Self::background)
        .field("onFinish", &Self::onFinish);
    // `CheckFinish` schedules `test`, `Kutija`, `KutijaDva` and `Finish` by these strings, so a
    // name changed here must be changed there as well.
    schema.operation("CheckFinish", &Self::CheckFinish)
        .operation("GetHintPos", &Self::GetHintPos)
        .operation("HintReturnPieces", &Self::HintReturnPieces)
        .operation("test", &Self::test)
        .operation("Kutija", &Self::Kutija)
        .operation("KutijaDva", &Self::KutijaDva)
        .operation("Finish", &Self::Finish);
}

// Set without a test, so the picture created last is the one the rings report to.
void MiniGameLeptir::whenCreated() { instance = Ref<MiniGameLeptir>(this); }

MiniGameLeptirKrug* MiniGameLeptir::ring(const Ref<Object>& o) const {
    Object* r = o.get();
    return r != nullptr ? r->get<MiniGameLeptirKrug>() : nullptr;
}

// Judges angles alone, not the queues. One tilted piece or ring ends the check, and empty
// references are passed over.
void MiniGameLeptir::CheckFinish() {
    for (const Ref<Object>& p : pieces) {
        if (const Object* piece = p.get(); piece != nullptr && !rings::upright(zOf(*piece))) return;
    }
    for (const Ref<Object>* r : {&krug1, &krug2, &krug3}) {
        if (const Object* turned = r->get(); turned != nullptr && !rings::upright(zOf(*turned))) return;
    }
    // The delays count from this moment, so the steps run by length and not as written: `test` at
    // 0.02 s, `Finish` at 1.3, `Kutija` at 2.3, `KutijaDva` at 3.3. `onFinish` fires before them.
    if (background) invoke("test", kBackgroundOffDelay);
    if (auto* closeUp = object().getInParent<MiniGameContrloller>()) destroyBox(&closeUp->object());
    destroyBox(&object());
    destroyBox(krug1col.get());
    destroyBox(krug2col.get());
    destroyBox(krug3col.get());
    invoke("Kutija", kBoxDelay);
    invoke("KutijaDva", kContentDelay);
    invoke("Finish", kCloseDelay);
    onFinish.fire();
}

void MiniGameLeptir::test() {
    if (BoxCollider* back = background.get()) back->setEnabled(false);
}

void MiniGameLeptir::Finish() {
    if (auto* front = object().getInParent<SetAnimationBool>()) front->setBoolFalse("Front");
    drawing::playSound(SOUND_IDS::ACHIEVEMENT);
}

void MiniGameLeptir::Kutija() {
    if (Object* box = kutijaOtvorena.get()) box->setActive(true);
    drawing::playSound(SOUND_IDS::LADDERS);
}

void MiniGameLeptir::KutijaDva() {
    if (Object* box = kutijaOtvorena.get(); box != nullptr && box->childCount() > 0) {
        Object& content = box->child(0);
        if (auto* animator = content.get<Animator>()) engine().destroy(animator);
        if (auto* box3 = content.get<BoxCollider>()) box3->setEnabled(true);
    }
    if (BoxCollider* back = background.get()) back->setEnabled(true);
}

void MiniGameLeptir::GetHintPos() {
    for (const Ref<Object>& p : pieces) {
        if (Object* piece = p.get()) {
            if (auto* helper = piece->get<LeptirHelper>()) helper->GetPositions();
        }
    }
    if (Object* r = krug1.get()) krug1quat = r->transform().rotation();
    if (Object* r = krug2.get()) krug2quat = r->transform().rotation();
    if (Object* r = krug3.get()) krug3quat = r->transform().rotation();
    // The copies below append, so a second pass without this guard would double the lists.
    if (once) return;
    if (MiniGameLeptirKrug* r = ring(krug1)) krug1Pieces.insert(krug1Pieces.end(), r->pieces.begin(), r->pieces.end());
    if (MiniGameLeptirKrug* r = ring(krug2)) krug2Pieces.insert(krug2Pieces.end(), r->pieces.begin(), r->pieces.end());
    if (MiniGameLeptirKrug* r = ring(krug3)) krug3Pieces.insert(krug3Pieces.end(), r->pieces.begin(), r->pieces.end());
    once = true;
}

// Pieces can be put back before the rings because they hang from the common parent, so turning a
// ring afterwards does not move them.
void MiniGameLeptir::HintReturnPieces() {
    for (const Ref<Object>& p : pieces) {
        if (Object* piece = p.get()) {
            if (auto* helper = piece->get<LeptirHelper>()) helper->ReturnToStartPos();
        }
    }
    if (Object* r = krug1.get()) r->transform().setRotation(krug1quat);
    if (Object* r = krug2.get()) r->transform().setRotation(krug2quat);
    if (Object* r = krug3.get()) r->transform().setRotation(krug3quat);
    if (MiniGameLeptirKrug* r = ring(krug1)) r->pieces = krug1Pieces;
    if (MiniGameLeptirKrug* r = ring(krug3)) r->pieces = krug3Pieces;
    // The shared places come from the middle ring's starting pieces, not from the snapshot, so
    // that ring must hold both references.
    if (MiniGameLeptirKrug* middle = ring(krug2)) {
        middle->pieces = krug2Pieces;
        MiniGameLeptirKrug::leftMiddlePiece = middle->startingLeft;
        MiniGameLeptirKrug::rightMiddlePiece = middle->startingRight;
    }
}

}  // namespace lk
