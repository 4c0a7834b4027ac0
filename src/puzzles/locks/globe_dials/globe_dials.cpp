/*
 * Turns two kinds of globe with the finger and checks the combination entered on one of them. On
 * the combination globe, Clicked stores the grip, Presed follows the finger from it, and
 * RotationBackToFirstPosition has the release judged and the globe turned back. Meanwhile Grinic,
 * a point below that globe, counts passes of the meridian through trigger contacts in counter and
 * tracker. Its Checker lights a line for a finished phase or clears everything, and the third
 * phase starts the room's finish. The free globe, GlobusRotaton1, only adds the finger's movement
 * to its angle.
 */
#include "puzzles/locks/globe_dials/globe_dials.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"
#include "puzzles/locks/safe_dials/dial_grip.hpp"

namespace lk {

LK_COMPONENT(GlobusRotaton);
LK_COMPONENT(Grinic);
LK_COMPONENT(GlobusRotaton1);

namespace {

constexpr float kReturnSpeed = 200.0F;  ///< Degrees a second of the globe's turn back to its start.
constexpr float kCloseAfter = 1.3F;     ///< Seconds from the last right release to the close-up going back.
constexpr float kFinishAfter = 0.5F;    ///< Seconds from the close-up going back to the room's finish.
constexpr int kCloseUpLevels = 4;       ///< The close-up's animator is this many parents above the point.
constexpr int kPhasesHint = 1;          ///< The plan's hint number of the phases, whose steps a wrong release undoes.
constexpr int kCounterEnd = 7;          ///< From here on the counting stands still.

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

}  // namespace

namespace globe_dial {

// For a turn about z this component is the sine of half the angle: 30 degrees gives about 0.26 and
// so 1, and -30 degrees gives -1. An exact 0 gives 0, which no phase wants.
int passSign(const glm::quat& globe) { return globe.z > 0.0F ? 1 : (globe.z < 0.0F ? -1 : 0); }

// counter runs on through all phases, while tracker is cleared at each release and by a wrong
// pass. The result tells whether the pass was taken into account, so it is true for a wrong pass
// too and false only once counter has reached kCounterEnd.
bool countPass(int sign, int& counter, int& tracker) {
    if (counter >= kCounterEnd) return false;
    // Phase one wants a positive pass, phase two three negative ones, phase three two positive ones.
    const int wanted = counter == 0 ? 1 : (counter <= 3 ? -1 : 1);
    // From 0, the signs +1, -1, -1, -1, +1, +1 bring counter to 6. A wrong sign leaves counter as
    // it is and clears tracker, which then lags behind the passes counted.
    if (sign == wanted) {
        counter = counter == 0 ? 1 : counter + 1;
        ++tracker;
    } else {
        tracker = 0;
    }
    return true;
}

// Gives the phase, 0 to 2, whose two numbers both match, or -1 for a wrong release.
int releasedPhase(int counter, int tracker, bool stayed) {
    if (!stayed) return -1;
    // The last phase wants exactly six passes: a higher count could light the last line and yet never finish.
    for (int phase = 0; phase < 3; ++phase) {
        if (counter == kPhases[phase].counter && tracker == kPhases[phase].tracker) return phase;
    }
    return -1;
}

// Gives degrees about z, positive being anticlockwise, and takes the world origin as the globe's
// centre. A sideways move beyond the threshold decides the turn alone; otherwise the vertical move
// does.
float freeTurn(glm::vec3 from, glm::vec3 to, float threshold, float speed) {
    const float dx = std::abs(to.x - from.x);
    if (dx > threshold) {
        const float amount = dx * speed;
        const bool right = to.x > from.x;
        const bool upper = to.y > 0.0F;
        // With speed 10 and threshold 0.1, a move from (0, 1) to (0.5, 1) gives -5, a clockwise
        // turn. The same move below the centre gives 5.
        return right == upper ? -amount : amount;
    }
    if (dx < threshold) {
        const float amount = std::abs(to.y - from.y) * speed;
        const bool up = to.y > from.y;
        const bool rightSide = to.x > 0.0F;
        // On the right half an upward move turns anticlockwise, on the left half clockwise.
        return up == rightSide ? amount : -amount;
    }
    return 0.0F;
}

}  // namespace globe_dial

// ---- the combination globe

void GlobusRotaton::describe(Schema<GlobusRotaton>& schema) {
    using Self = GlobusRotaton;
    schema.field("screenPos", &Self::screenPos)
        .field("angleOffset", &Self::angleOffset)
        .field("activator", &Self::activator)
        .field("targetRotation", &Self::targetRotation);
    schema.operation("Clicked", &Self::Clicked)
        .operation("Presed", &Self::Presed)
        .operation("RotationBackToFirstPosition", &Self::RotationBackToFirstPosition);
}

// Has to run at the start of each grip: Presed reads both stored values and takes no measure of
// its own.
void GlobusRotaton::Clicked() {
    screenPos = dial_grip::screenPoint(object());
    angleOffset = dial_grip::gripOffset(transform().right(), glm::vec2(screenPos), dial_grip::pointer());
}

void GlobusRotaton::Presed() {
    const float angle = dial_grip::heldAngle(glm::vec2(screenPos), dial_grip::pointer(), angleOffset);
    // The angle is set outright, not added to the last one, so no error builds up while the globe
    // is held. Any tilt about x or y is reset to 0.
    transform().setEulerAngles({0.0F, 0.0F, angle});
}

void GlobusRotaton::RotationBackToFirstPosition() {
    // This flag means that the globe is turning back; the field of the same name in Grinic means
    // something else, that the point has been on the meridian.
    activator = true;
    if (auto* point = object().getInChildren<Grinic>(true)) point->Checker();
}

void GlobusRotaton::everyFrame() {
    if (!activator) return;
    // At 200 degrees a second a frame of 0.02 seconds turns 4 degrees, and a globe 100 degrees
    // away is back after half a second.
    const float step = kReturnSpeed * engine().time().deltaTime();
    transform().setRotation(math::rotateTowards(transform().rotation(), targetRotation, step));
    const glm::quat now = transform().rotation();
    // The target may be stored with the opposite sign and still be the same rotation, so the dot
    // product is compared without its sign.
    if (std::abs(glm::dot(now, targetRotation)) >= 1.0F - 1e-7F) activator = false;
}

// ---- the point that passes the meridian

void Grinic::describe(Schema<Grinic>& schema) {
    using Self = Grinic;
    schema.field("grinic", &Self::grinic)
        .field("marker", &Self::marker)
        .field("globus", &Self::globus)
        .field("lines", &Self::lines)
        .field("pointer", &Self::pointer)
        .field("level", &Self::level)
        .field("globusScene", &Self::globusScene)
        .field("background", &Self::background)
        .field("onGood", &Self::onGood)
        .field("onBad", &Self::onBad)
        .field("rotation", &Self::rotation)
        .field("counter", &Self::counter)
        .field("tracker", &Self::tracker)
        .field("activator", &Self::activator);
    schema.operation("Checker", &Self::Checker);
}

// Compared by name, not by identity, so every object that shares the name of grinic counts as the
// meridian.
bool Grinic::isMeridian(const Object& o) const { return grinic && o.name() == grinic->name(); }

bool Grinic::isMarker(const Object& o) const { return marker && o.name() == marker->name(); }

void Grinic::whenTriggerEntered(Collider& other) {
    const Object& touched = other.object();
    // Touching the marker arms the next pass, and touching it a second time disarms it again.
    if (isMarker(touched)) rotation = !rotation;
    if (isMeridian(touched) && rotation && globus) {
        if (globe_dial::countPass(globe_dial::passSign(globus->transform().rotation()), counter, tracker)) {
            // Disarmed after each pass taken into account, so trembling on the meridian cannot
            // count twice; the point must touch the marker again first.
            rotation = false;
        }
    }
    // Sounds only if the point has already stayed on the meridian since the last release.
    if (isMeridian(touched) && activator) playSound(SOUND_IDS::SPIN_SOUND);
}

void Grinic::whenTriggerStaying(Collider& other) {
    // Nothing here lowers the flag when the point leaves the meridian; Checker does that at the
    // release.
    if (isMeridian(other.object())) activator = true;
}

void Grinic::Checker() {
    const int phase = globe_dial::releasedPhase(counter, tracker, activator);
    // A wrong release throws away all phases, not just the current one: counter returns to 0,
    // every line goes dark and the plan's steps for the phases are taken back.
    if (phase < 0) {
        onBad.fire();
        if (HintWithAssets* steps = plan()) steps->SetKypadStepsNotDone(kPhasesHint);
        rotation = false;
        activator = false;
        counter = 0;
        tracker = 0;
        for (const Ref<Object>& line : lines) {
            if (Object* l = line.get()) l->setActive(false);
        }
        return;
    }
    const auto index = static_cast<std::size_t>(phase);
    if (index < lines.size() && lines[index]) lines[index]->setActive(true);
    // Only tracker starts anew. counter keeps its value, because the next phase is recognised by
    // the running total.
    tracker = 0;
    activator = false;
    onGood.fire();
    // Phases 0, 1 and 2 mark plan steps 1, 2 and 3.
    if (HintWithAssets* steps = plan()) steps->SetStepDone(phase + 1);
    if (phase == 2) {
        if (pointer) pointer->setActive(false);
        start(Finish());
    }
}

void Grinic::disableColliders(Object* o) {
    if (o == nullptr) return;
    // 3D and 2D colliders are separate types here, so both lists have to be switched off.
    for (Collider* c : o->getAll<Collider>()) c->setEnabled(false);
    for (Collider2D* c : o->getAll<Collider2D>()) c->setEnabled(false);
}

Routine Grinic::Finish() {
    // Together with the reset on the next line this lets the finish run once: a second start finds
    // counter at 0 and ends at once.
    if (counter != globe_dial::kPhases[2].counter) co_return;
    counter = 0;
    disableColliders(globusScene.get());
    disableColliders(background.get());
    co_await seconds(kCloseAfter);
    Object* closeUp = &object();
    // With fewer than four parents this ends at null; the animation is then skipped, but the sound
    // and the room's finish still follow.
    for (int i = 0; i < kCloseUpLevels && closeUp != nullptr; ++i) closeUp = closeUp->parent();
    if (closeUp != nullptr) {
        if (auto* animator = closeUp->get<Animator>()) animator->setBool("Front", false);
    }
    playSound(SOUND_IDS::ACHIEVEMENT);
    co_await seconds(kFinishAfter);
    if (Object* holder = level.get()) {
        if (auto* room = holder->get<Level>()) room->FinishLevel();
    }
}

// ---- the free globe

void GlobusRotaton1::describe(Schema<GlobusRotaton1>& schema) {
    using Self = GlobusRotaton1;
    schema.field("speed", &Self::speed).field("mouseY", &Self::mouseY).field("oldPosition", &Self::oldPosition);
    schema.operation("Pressed", &Self::Pressed).operation("Rotation", &Self::Rotation);
}

namespace {

/// The finger in the world at the globe's depth.
glm::vec3 fingerAt(const Object& globe) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return glm::vec3(0.0F);
    // The conversion to world space needs the distance from the camera: a globe at z 0 and a
    // camera at z -10 give a depth of 10. Without a main camera the world origin is returned
    // instead.
    const float depth = globe.transform().position().z - camera->transform().position().z;
    return camera->screenToWorldPoint(glm::vec3(dial_grip::pointer(), depth));
}

}  // namespace

// Has to run when the finger goes down, otherwise the first Rotation measures from where the
// previous drag ended and the globe jumps.
void GlobusRotaton1::Pressed() { oldPosition = fingerAt(object()); }

void GlobusRotaton1::Rotation() {
    const glm::vec3 p = fingerAt(object());
    const float turn = globe_dial::freeTurn(oldPosition, p, mouseY, speed);
    glm::vec3 angles = transform().eulerAngles();
    angles.z += turn;
    transform().setEulerAngles(angles);
    // Moved along after each call, so the next one adds only the finger's movement since this one.
    oldPosition = p;
}

}  // namespace lk
