/*
 * Moves a crane's trolley along x, its hook along y and a pallet across the floor by pointer
 * drags, and shades the motor's shadow by its height. Trolley and hook share one component, whose
 * `canMove` decides which pair of operations answers. A press stores the pointer's world point,
 * and each drag adds the change since the last one, then applies the limits from the crane rules.
 * The same code marks steps in the shared hint plan, either as a drag completes them or when
 * `CheckHintsDone` looks at how things already stand.
 */
#include "puzzles/physics/crane/crane.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/animation/animator.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/physics/common/physics_links.hpp"
#include "puzzles/physics/crane/crane_rules.hpp"

namespace lk {

LK_COMPONENT(DizalicaNew);
LK_COMPONENT(PaletaMove);
LK_COMPONENT(MotorSenkaController);

namespace links = physics_links;

namespace {

constexpr float kRoomDepth = 8.0F;          ///< The depth at which the view's top edge places the crane.
constexpr float kBelowViewTop = 3.1F;       ///< How far below the view's top edge the rail hangs.
constexpr float kCraneOffset = 0.6F;        ///< The crane's offset, whatever content says.
constexpr float kBlockSeconds = 1.2F;       ///< The intro's time, in which no drag counts.
constexpr float kTrolleyScreenY = 2.8F;     ///< Screen pixels: the fixed height of the trolley's drag point.
constexpr float kHookScreenX = 0.2734375F;  ///< Screen pixels: the fixed x of the hook's drag point.
constexpr float kHintStopFrom = 1.0F;       ///< World x: the hint's trolley stop, coming from the left.
constexpr float kHintStopTo = 1.15F;        ///< World x: the hint's trolley stop, coming from the right.
constexpr float kHintStopAt = 1.12F;        ///< World x where the hint stops the trolley, over the motor.
constexpr float kStartFromLeft = 1.0F;      ///< World x at or left of which the trolley comes from the left.
constexpr float kHookRaised = 1.0F;         ///< World y above which the hook counts as raised.
constexpr float kPalletFloorY = -2.68F;     ///< World y of the pallet on the floor.

constexpr int kTrolleyStep = 4;   ///< The trolley over the motor.
constexpr int kAttachedStep = 5;  ///< The hook holds the motor; content marks it.
constexpr int kRaisedStep = 6;    ///< The hook raised with the motor.
constexpr int kPalletStep = 7;    ///< The pallet out of the middle.

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }
bool hintPlays() {
    const HintWithAssets* p = plan();
    return p != nullptr && p->playHint;
}
bool stepDone(int step) {
    const HintWithAssets* p = plan();
    // A missing plan or a step past the end of the list counts as not done. A negative step would
    // turn into a huge unsigned number and fail the same test.
    return p != nullptr && static_cast<std::size_t>(step) < p->stepsDone.size() &&
           p->stepsDone[static_cast<std::size_t>(step)];
}
void markDone(int step) {
    if (HintWithAssets* p = plan()) p->SetStepDone(step);
}
void hide(const Ref<Object>& o) {
    if (o) o->setActive(false);
}

/// The world point under a screen point at the depth of `object`, through the main camera.
glm::vec3 worldUnder(const Object& object, glm::vec2 screen) {
    const Camera* camera = Camera::main();
    // Without a camera the object's own position stands in, so callers still get a usable point.
    if (camera == nullptr) return object.transform().position();
    // The distance from the camera along z, which puts the result on the object's own plane.
    const float depth = object.transform().position().z - camera->transform().position().z;
    return camera->screenToWorldPoint(glm::vec3(screen, depth));
}
glm::vec2 pointer() { return Engine::current().input().pointerPosition(); }

void setWorldX(Transform& place, float x) {
    glm::vec3 at = place.position();
    at.x = x;
    place.setPosition(at);
}
void setWorldY(Transform& place, float y) {
    glm::vec3 at = place.position();
    at.y = y;
    place.setPosition(at);
}

}  // namespace

// ---- the trolley and the hook

void DizalicaNew::describe(Schema<DizalicaNew>& schema) {
    using Self = DizalicaNew;
    schema.field("oldPosition", &Self::oldPosition)
        .field("oldPosKuka", &Self::oldPosKuka)
        .field("paleta", &Self::paleta)
        .field("pointerDrag", &Self::pointerDrag)
        .field("canMove", &Self::canMove)
        .field("offset", &Self::offset)
        .field("block", &Self::block)
        .field("once", &Self::once)
        .field("comefromLeft", &Self::comefromLeft)
        .field("kukaHint", &Self::kukaHint)
        .field("checkHint", &Self::checkHint);
    schema.operation("Press", &Self::Press)
        .operation("Drag", &Self::Drag)
        .operation("PressKuka", &Self::PressKuka)
        .operation("DragKuka", &Self::DragKuka)
        .operation("SetKukaHint", &Self::SetKukaHint)
        .operation("DestroyAnimator", &Self::DestroyAnimator)
        .operation("CheckHintsDone", &Self::CheckHintsDone)
        .operation("CheckWhereItComesFrom", &Self::CheckWhereItComesFrom);
}

void DizalicaNew::whenStarted() {
    if (const Camera* camera = Camera::main(); camera != nullptr && object().parent() != nullptr) {
        const float top = camera->viewportToWorldPoint(glm::vec3(0.5F, 1.0F, kRoomDepth)).y;
        // The parent is moved, so the crane hangs equally far below the view's edge on screens of
        // different shape: with the edge at y 5, the rail lands at 1.9.
        setWorldY(object().parent()->transform(), top - kBelowViewTop);
    }
    offset = kCraneOffset;
    // Set before the routine starts, so drags are refused from the first frame until the intro's
    // time is up.
    block = true;
    start(unblock());
}

Routine DizalicaNew::unblock() {
    co_await seconds(kBlockSeconds);
    block = false;
}

bool DizalicaNew::dragsIgnored() const { return block || links::doorOpened(); }

// Screen y is held fixed, so up and down movement of the finger doesn't count; `hookPoint` does
// the same with x.
glm::vec3 DizalicaNew::trolleyPoint() const { return worldUnder(object(), {pointer().x, kTrolleyScreenY}); }

glm::vec3 DizalicaNew::hookPoint() const { return worldUnder(object(), {kHookScreenX, pointer().y}); }

void DizalicaNew::Press() {
    if (dragsIgnored() || !canMove) return;
    oldPosition = trolleyPoint();
}

void DizalicaNew::Drag() {
    if (dragsIgnored() || !canMove) return;
    // A zero vector means no press was recorded. Taking the point now makes the first change zero,
    // where the trolley would otherwise jump by the pointer's whole world position.
    if (oldPosition == glm::vec3(0.0F)) Press();
    Transform& place = transform();
    // Taken before the move and clamped, so `keepOnRail` always gets a previous place within the
    // rail.
    const float before = std::clamp(place.position().x, crane::kTrolleyLeft, crane::kTrolleyRight);
    const glm::vec3 point = trolleyPoint();
    // Moving by the change keeps the spot where the trolley was grabbed: a pointer going from 0.2
    // to 0.5 takes a trolley at 0.7 to 1.0.
    place.setPosition(place.position() + (point - oldPosition));
    oldPosition = point;

    const float x = place.position().x;
    // Tested by side, since a quick drag can jump over the narrow stop. From the left, a step from
    // 0.9 to 1.3 passes 1.0, so the trolley is set back to 1.12 and its step marked.
    if (!once && hintPlays() && ((comefromLeft && x >= kHintStopFrom) || (!comefromLeft && x <= kHintStopTo))) {
        markDone(kTrolleyStep);
        hide(pointerDrag);
        setWorldX(place, kHintStopAt);
        // Ends trolley drags on this component; `once` keeps the stop from catching the trolley
        // again after movement is allowed.
        canMove = false;
        once = true;
    }
    // Read again because the hint stop may have just changed it.
    const float now = place.position().x;
    const float kept = crane::keepOnRail(now, before, crane::kTrolleyLeft, crane::kTrolleyRight);
    if (kept != now) setWorldX(place, kept);
}

void DizalicaNew::PressKuka() {
    if (dragsIgnored() || canMove) return;
    oldPosKuka = hookPoint();
}

void DizalicaNew::DragKuka() {
    // The opposite of the trolley's test: a hook can be dragged while its `canMove` is false.
    if (dragsIgnored() || canMove) return;
    Transform& place = transform();
    // Depends on the `offset` that `whenStarted` sets, not on a value from content.
    const float top = offset + crane::kHookReach;
    const float before = std::clamp(place.position().y, crane::kHookBottom, top);
    const glm::vec3 point = hookPoint();
    place.setPosition(place.position() + (point - oldPosKuka));
    oldPosKuka = point;
    const float now = place.position().y;
    const float kept = crane::keepOnRail(now, before, crane::kHookBottom, top);
    if (kept != now) setWorldY(place, kept);

    // Checked after the limit is applied, so the hook's real height counts: 0.95 leaves the step
    // open, 1.05 completes it.
    if (kukaHint && place.position().y > kHookRaised) {
        markDone(kRaisedStep);
        hide(pointerDrag);
        kukaHint = false;
        // For the hook this means stop, as `DragKuka` refuses to work while the flag is true.
        canMove = true;
    }
}

void DizalicaNew::SetKukaHint() { kukaHint = true; }

void DizalicaNew::DestroyAnimator() {
    if (auto* animator = object().get<Animator>()) Engine::current().destroy(animator);
    // Opens `Drag` on this component and shuts `DragKuka`.
    canMove = true;
}

void DizalicaNew::CheckWhereItComesFrom() { comefromLeft = transform().position().x <= kStartFromLeft; }

void DizalicaNew::CheckHintsDone() {
    if (checkHint) return;
    const float x = transform().position().x;
    // A motor on the hook implies that the trolley had reached it, so the step counts wherever the
    // trolley is now.
    if (stepDone(kAttachedStep)) {
        markDone(kTrolleyStep);
    } else if (x >= kHintStopFrom && x <= kHintStopTo) {
        markDone(kTrolleyStep);
        hide(pointerDrag);
    }
    if (stepDone(kAttachedStep) && object().childCount() > 0) {
        // The hook must be the trolley's first child; `hookStays` relies on the same order.
        Object& hook = object().child(0);
        if (hook.transform().position().y > kHookRaised) {
            markDone(kRaisedStep);
            hide(pointerDrag);
            kukaHint = false;
            hookStays();
        }
    }
    if (paleta) paleta->SetHintDone();
    // With the four steps already made there is nothing left to show here, so the plan is told to
    // go on to the next one.
    if (stepDone(kTrolleyStep) && stepDone(kAttachedStep) && stepDone(kRaisedStep) && stepDone(kPalletStep)) {
        if (HintWithAssets* p = plan()) {
            p->SetHintPlayingAsCurrentHint();
            p->SetCanPlayNextStepTrue();
            p->playHint = true;
        }
    }
    // Comes last, so the next `Drag` knows from which side to expect the trolley at its stop.
    CheckWhereItComesFrom();
}

void DizalicaNew::hookStays() {
    if (auto* hook = object().child(0).get<DizalicaNew>()) {
        hook->kukaHint = false;
        // Locks the hook where it is, since its drags need this to be false.
        hook->canMove = true;
    }
}

// ---- the pallet

void PaletaMove::describe(Schema<PaletaMove>& schema) {
    using Self = PaletaMove;
    schema.field("oldPosition", &Self::oldPosition)
        .field("motor", &Self::motor)
        .field("pointerDrag", &Self::pointerDrag)
        .field("leftClamp", &Self::leftClamp)
        .field("rightClamp", &Self::rightClamp)
        .field("blockMovement", &Self::blockMovement);
    schema.operation("Press", &Self::Press).operation("Drag", &Self::Drag).operation("SetHintDone", &Self::SetHintDone);
}

void PaletaMove::Press() {
    // When no point is found the old one stays; the sound plays either way.
    if (const auto point = kit::pointerPoint(object())) oldPosition = *point;
    links::playSound(SOUND_IDS::WOODEN_BOX);
}

void PaletaMove::Drag() {
    if (blockMovement) return;
    Transform& place = transform();
    const glm::vec3 motorAt = motor ? motor->transform().position() : glm::vec3(0.0F, 0.0F, 0.0F);
    const bool haveMotor = static_cast<bool>(motor);
    // Judged by the place before the move, so a held pallet doesn't shift at all.
    if (haveMotor && crane::palletHeld(place.position().x, motorAt.x, motorAt.y)) return;

    kit::dragByPointer(object(), oldPosition);
    glm::vec3 at = place.position();
    // The drag may change height as well; the pallet is put back on the floor in the same call.
    at.y = kPalletFloorY;
    at.x = std::clamp(at.x, leftClamp, rightClamp);
    place.setPosition(at);

    if (crane::palletOut(at.x)) {
        // While the hint plays, a pallet that is out stays there; otherwise it can be pushed back.
        if (hintPlays()) blockMovement = true;
        if (!stepDone(kPalletStep)) {
            markDone(kPalletStep);
            hide(pointerDrag);
        }
    } else if (stepDone(kPalletStep)) {
        // Back in the middle, the pallet is in the way again, so its step is taken back.
        if (HintWithAssets* p = plan()) p->SetStepNotDone(kPalletStep);
    }
    if (haveMotor) {
        // Worked out from the new position, for the next drag; the clamp above used the limits
        // left by the previous one.
        const crane::PalletClamps clamps = crane::palletClamps(at.x, motorAt.x, motorAt.y);
        leftClamp = clamps.left;
        rightClamp = clamps.right;
    }
}

void PaletaMove::SetHintDone() {
    // A pallet still in the middle leaves the plan untouched and stays movable.
    if (!crane::palletOut(transform().position().x)) return;
    markDone(kPalletStep);
    hide(pointerDrag);
    blockMovement = true;
}

// ---- the motor's shadow

void MotorSenkaController::describe(Schema<MotorSenkaController>& schema) {
    schema.field("senka", &MotorSenkaController::senka).field("offset", &MotorSenkaController::offset);
}

void MotorSenkaController::everyFrame() {
    if (!senka) return;
    if (auto* sprite = senka->get<Sprite>()) {
        // Copied and written back, so that the shadow's colour stays and its alpha alone follows
        // this object's height.
        Color c = sprite->color;
        c.a = crane::shadowAlpha(transform().position().y);
        sprite->color = c;
    }
    // Repeated each frame, so the shadow stays at its height on the floor while the motor rises; x
    // is not touched here.
    setWorldY(senka->transform(), offset);
}

}  // namespace lk
