/*
 * Turns linked shields with the finger and, during a hint, leads the player to exact angles. A
 * press stores the grip, a drag turns the held shield and hands the change on to its partners, and
 * a release counts only when both zone marks are set. Those marks are class-wide, so the shields
 * share one set of flags. For the hint the helper arms one shield at a time: the drag handler
 * reports the snap, and the helper arms the next or marks the plan's step. The alignment animation
 * is a routine that keeps `TouchController::interactable` off until the shields have swung back.
 */
#include "puzzles/locks/shields/linked_shields.hpp"

#include <cmath>

#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/counters/counter.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "puzzles/locks/safe_dials/dial_grip.hpp"

namespace lk {

LK_COMPONENT(StitRotation);
LK_COMPONENT(StitHintHelper);

namespace {

constexpr float kActivatorSpeed = 200.0F;  ///< Degrees per second of the turn to `targetRotation`.
constexpr int kGuidedStep = 2;             ///< The plan step during which the hint leads the shields' alignment.
constexpr int kAlignedStep = 2;            ///< Marked once the alignment animation swung back.
constexpr int kGuideDoneStep = 3;          ///< Marked once both guided shields snapped.
constexpr int kDragListener = 0;           ///< The listener of a shield's drag event that turns it.
// The hint's fixed start, in degrees about z.
constexpr float kBigStart = 30.0F;
constexpr float kMiddleStart = 90.647F;
// Read back in the 0 to 360 range this is 143.062.
constexpr float kSmallStart = -216.938F;
constexpr float kSameRotation = 1e-7F;  ///< 1 less the absolute dot product of two rotations that count as one.

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

bool hintPlays() {
    const HintWithAssets* steps = plan();
    return steps != nullptr && steps->playHint;
}

// The dot product of two unit rotations is the cosine of half the angle between them, so the limit
// accepts about 0.05 degrees. The absolute value is needed because q and -q are the same rotation;
// without it such a pair would not count as equal.
bool same(const glm::quat& a, const glm::quat& b) { return 1.0F - std::abs(glm::dot(a, b)) < kSameRotation; }

void turnTowards(Object& shield, const glm::quat& goal, float degrees) {
    Transform& pose = shield.transform();
    pose.setRotation(math::rotateTowards(pose.rotation(), goal, degrees));
}

void setCircle(Object& shield, bool on) {
    if (auto* circle = shield.get<CircleCollider2D>()) circle->setEnabled(on);
}

void setZ(Object& shield, float degrees) { shield.transform().setEulerAngles(glm::vec3(0.0F, 0.0F, degrees)); }

/// Switches the listener of a shield's drag event that turns it.
void setDragListener(Object& shield, bool on) {
    if (auto* events = shield.get<ObjectClickEvents2D>()) events->onDrag.setEnabled(kDragListener, on);
    if (auto* events = shield.get<ObjectClickEvents>()) events->onDrag.setEnabled(kDragListener, on);
}

void guide(Object& shield) {
    if (auto* collider = shield.get<Collider2D>()) collider->setEnabled(true);
    if (auto* rotation = shield.get<StitRotation>()) rotation->OgraniciRotacijuZ();
}

void startFinger(PointerRotate* finger, bool opposite) {
    if (finger == nullptr) return;
    finger->SetOpositeDirection(opposite);
    finger->RepeatAnim(1);
}

void hideFinger(PointerRotate* finger) {
    if (finger != nullptr) finger->object().setActive(false);
}

}  // namespace

namespace linked_shields {

PartnerTurns partnerTurns(float before, float after, float speed) {
    // With `speed` 2, a turn from 90 to 100 gives a difference of -10: the first partner gets -10
    // and the second 20.
    const float difference = before - after;
    return {difference, -difference * speed};
}

// The limit itself is outside: with `tacanZ` 90 and `offset` 5, 94.9 snaps and 95 does not.
bool withinSnap(float z, float tacanZ, float offset) { return std::abs(z - tacanZ) < offset; }

}  // namespace linked_shields

// ==== a shield

void StitRotation::describe(Schema<StitRotation>& schema) {
    using Self = StitRotation;
    schema.field("otherTwo", &Self::otherTwo)
        .field("shieldTwoSpeed", &Self::shieldTwoSpeed)
        .field("cc", &Self::cc)
        .field("counter", &Self::counter)
        .field("background", &Self::background)
        .field("tacanZ", &Self::tacanZ)
        .field("offset", &Self::offset)
        .field("maxDegreesDelta", &Self::maxDegreesDelta)
        .field("targetRotation", &Self::targetRotation)
        .field("activator", &Self::activator)
        .field("myCam", &Self::myCam)
        .field("screenPos", &Self::screenPos)
        .field("angleOffset", &Self::angleOffset)
        .field("ukljuciHint", &Self::ukljuciHint)
        .field("udaljenost", &Self::udaljenost)
        .field("once", &Self::once);
    schema.operation("Presed", &Self::Presed)
        .operation("Relese", &Self::Relese)
        .operation("OnDrag", &Self::OnDrag)
        .operation("SetEnterToDestination", &Self::SetEnterToDestination)
        .operation("SetEnterToDestination2", &Self::SetEnterToDestination2)
        .operation("ConnectShield", &Self::ConnectShield)
        .operation("ConnectDelay", &Self::ConnectDelay)
        .operation("TurnShieldCollidersOff", &Self::TurnShieldCollidersOff)
        .operation("PlaySpinSound", &Self::PlaySpinSound)
        .operation("OgraniciRotacijuZ", &Self::OgraniciRotacijuZ)
        .operation("ReleaseOnce", &Self::ReleaseOnce);
}

// The four flags belong to the class, so values left from an earlier room must be cleared here;
// each shield repeats it with the same result.
void StitRotation::whenStarted() {
    if (Camera* main = Camera::main()) myCam = Ref<Camera>(main);
    enterToDestination = false;
    enterToDestination2 = false;
    firstConnected = false;
    secondConnected = false;
}

bool StitRotation::guidedStepWaits() { return hintPlays() && HintWithAssets::currentStep == kGuidedStep; }

void StitRotation::Presed() {
    if (guidedStepWaits()) return;
    // The centre has to be taken first, since the grip offset is measured from it. That offset
    // lets the shield follow the finger from its present angle instead of jumping to it.
    screenPos = dial_grip::screenPoint(object(), myCam.get());
    angleOffset = dial_grip::gripOffset(transform().right(), glm::vec2(screenPos), dial_grip::pointer());
}

void StitRotation::OnDrag() {
    if (guidedStepWaits() || once) return;
    float a = dial_grip::heldAngle(glm::vec2(screenPos), dial_grip::pointer(), angleOffset);
    if (ukljuciHint) {
        const float z = transform().eulerAngles().z;
        // The test uses the angle from before this drag event, so the event that brings the shield
        // into range does not snap it; the next one does. With `tacanZ` 90 and `offset` 5, a
        // shield dragged from 80 to 87 snaps to 90 on the following event, whatever angle the
        // finger then asks for.
        if (linked_shields::withinSnap(z, tacanZ, offset) && !once) {
            if (StitHintHelper* helper = StitHintHelper::instance.get().get()) helper->Stit_namesten();
            // Blocks this shield's own drags from here on, so the helper hears of its snap once.
            // Drags of another shield can still turn it as a partner.
            once = true;
            a = tacanZ;
        }
        udaljenost = std::abs(z - tacanZ);
    }
    // Read before the angle is overwritten, because the partners' turns are the difference between
    // old and new. On a snap `a` is already `tacanZ`, so the partners follow that last jump too.
    const glm::vec3 e = transform().eulerAngles();
    transform().setEulerAngles(glm::vec3(0.0F, 0.0F, a));
    const linked_shields::PartnerTurns turns = linked_shields::partnerTurns(e.z, a, shieldTwoSpeed);
    if (otherTwo.size() > 0) {
        Transform& opposite = otherTwo[0]->transform();
        opposite.setEulerAngles(opposite.eulerAngles() + glm::vec3(e.x, e.y, turns.opposite));
    }
    if (otherTwo.size() > 1) {
        Transform& scaled = otherTwo[1]->transform();
        scaled.setEulerAngles(scaled.eulerAngles() - glm::vec3(e.x, e.y, 0.0F) * shieldTwoSpeed +
                              glm::vec3(0.0F, 0.0F, turns.scaled));
    }
}

// The flags are copied at the release, so a mark that merely passes through its zone during a drag
// does not count. A missing counter throws only once both marks are in place, not at earlier
// releases.
void StitRotation::Relese() {
    if (hintPlays()) return;
    firstConnected = enterToDestination.get();
    secondConnected = enterToDestination2.get();
    for (const Ref<Object>& other : otherTwo) {
        if (auto* rotation = other->get<StitRotation>()) rotation->ReleaseOnce();
    }
    if (!firstConnected || !secondConnected) return;
    auto* count = counter ? counter->get<Counter>() : nullptr;
    if (count == nullptr) throwMissing("the Counter of the shields' puzzle");
    count->IncriseCounter();
    count->IncriseCounter();
}

void StitRotation::ReleaseOnce() {
    if (hintPlays()) return;
    firstConnected = enterToDestination.get();
    secondConnected = enterToDestination2.get();
}

void StitRotation::SetEnterToDestination(bool b) { enterToDestination = b; }

void StitRotation::SetEnterToDestination2(bool b) { enterToDestination2 = b; }

void StitRotation::everyFrame() {
    if (!activator) return;
    turnTowards(object(), targetRotation, kActivatorSpeed * engine().time().deltaTime());
    if (same(transform().rotation(), targetRotation)) activator = false;
}

void StitRotation::ConnectShield(float delay) { start(ConnectDelay(delay)); }

Routine StitRotation::ConnectDelay(float delay) {
    if (cc.size() < 3) throwMissing("the three shields of the alignment");
    Object& reference = *cc[0];
    Object& second = *cc[1];
    Object& third = *cc[2];
    TouchController::interactable = false;
    // The three rotations are stored before anything moves, since the way back needs them. The
    // steps are per frame: with `maxDegreesDelta` 1 a shield 90 degrees off takes about 90 frames,
    // and with 0 it would never arrive and touch would stay off.
    const glm::quat r0 = reference.transform().rotation();
    const glm::quat r1 = second.transform().rotation();
    const glm::quat r2 = third.transform().rotation();
    if (BoxCollider* box = background.get()) box->setEnabled(false);
    for (const Ref<Object>& shield : cc) setCircle(*shield, false);

    while (!same(second.transform().rotation(), r0) || !same(third.transform().rotation(), r0)) {
        turnTowards(second, r0, maxDegreesDelta);
        turnTowards(third, r0, maxDegreesDelta);
        co_await nextFrame();
    }
    co_await seconds(delay);
    while (!same(reference.transform().rotation(), r0) || !same(second.transform().rotation(), r1) ||
           !same(third.transform().rotation(), r2)) {
        turnTowards(reference, r0, maxDegreesDelta);
        turnTowards(second, r1, maxDegreesDelta);
        turnTowards(third, r2, maxDegreesDelta);
        co_await nextFrame();
    }
    // What was switched off at the start comes back only after the shields are in place again,
    // with touch last.
    for (const Ref<Object>& shield : cc) setCircle(*shield, true);
    if (BoxCollider* box = background.get()) box->setEnabled(true);
    if (Button* hint = HintWithAssets::useHintBtn.get().get()) hint->setInteractable(true);
    if (HintWithAssets* steps = plan()) steps->SetStepDone(kAlignedStep);
    TouchController::interactable = true;
}

// Jumps in one step, unlike the animation, and leaves the circle colliders off. An empty list
// changes nothing.
void StitRotation::TurnShieldCollidersOff() {
    if (cc.empty()) return;
    const glm::quat reference = cc[0]->transform().rotation();
    for (const Ref<Object>& shield : cc) {
        shield->transform().setRotation(reference);
        setCircle(*shield, false);
    }
}

void StitRotation::PlaySpinSound() {
    if (SoundsController* registry = SoundsController::soundsController.get().get())
        registry->PlaySound(SOUND_IDS::SPIN_SOUND);
}

// Turns nothing itself: from now on `OnDrag` tests for the snap and refreshes the distance.
void StitRotation::OgraniciRotacijuZ() {
    ukljuciHint = true;
    udaljenost = std::abs(transform().eulerAngles().z - tacanZ);
}

// ==== the hint's guide

void StitHintHelper::describe(Schema<StitHintHelper>& schema) {
    using Self = StitHintHelper;
    schema.field("stitVeliki", &Self::stitVeliki)
        .field("stitSrednji", &Self::stitSrednji)
        .field("stitMali", &Self::stitMali)
        .field("pointerZaVeliki", &Self::pointerZaVeliki)
        .field("pointerZaSrednji", &Self::pointerZaSrednji)
        .field("pointerZaNajmanji", &Self::pointerZaNajmanji)
        .field("hintNum", &Self::hintNum);
    schema.operation("UkljuciHint", &Self::UkljuciHint)
        .operation("Stit_namesten", &Self::Stit_namesten)
        .operation("UkljuciPointerZaVeliki", &Self::UkljuciPointerZaVeliki);
}

void StitHintHelper::whenCreated() { instance = Ref<StitHintHelper>(this); }

// The small shield is led first, so the other two lose their turning listener. The angles are set
// before it is armed, so that its first distance is measured from the fixed start.
void StitHintHelper::UkljuciHint() {
    hintNum = 1;
    setZ(*stitVeliki, kBigStart);
    setZ(*stitSrednji, kMiddleStart);
    setZ(*stitMali, kSmallStart);
    setDragListener(*stitSrednji, false);
    setDragListener(*stitVeliki, false);
    startFinger(pointerZaNajmanji.get(), false);
    guide(*stitMali);
}

// Called from the drag handler of the shield that snapped. The first call passes the lead to the
// middle shield by switching its turning listener back on; the second ends the guide. With
// `hintNum` still 0 nothing happens.
void StitHintHelper::Stit_namesten() {
    if (hintNum == 1) {
        hideFinger(pointerZaNajmanji.get());
        hintNum = 2;
        setDragListener(*stitVeliki, false);
        setDragListener(*stitSrednji, true);
        startFinger(pointerZaSrednji.get(), true);
        if (PointerRotate* finger = pointerZaSrednji.get()) finger->object().setActive(true);
        guide(*stitSrednji);
        return;
    }
    if (hintNum == 2) {
        hideFinger(pointerZaNajmanji.get());
        hideFinger(pointerZaSrednji.get());
        if (HintWithAssets* steps = plan()) steps->SetStepDone(kGuideDoneStep);
    }
}

void StitHintHelper::UkljuciPointerZaVeliki() { startFinger(pointerZaVeliki.get(), false); }

}  // namespace lk
