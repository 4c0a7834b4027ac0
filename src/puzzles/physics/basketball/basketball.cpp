/*
 * Runs a timed ball game whose three component types talk mostly through class-wide values.
 * Pressing a ball sets `PointCounter7_5::count`, which lets the counter's frame step drain `time`;
 * a basket contact raises `currentPoints`, which the counter compares with `points` in its own
 * frame step. The ball limits its own movement, while its child sorts the contacts and can end a
 * drag by clearing `move`. A set of balls is never refilled: a run-out or the start of a hint's
 * demonstration destroys it and copies the template again.
 */
#include "puzzles/physics/basketball/basketball.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/counters/counter.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/physics/common/physics_links.hpp"

namespace lk {

LK_COMPONENT(PointCounter7_5);
LK_COMPONENT(Ball7_5);
LK_COMPONENT(callParentBall);

namespace links = physics_links;

namespace {

constexpr float kCheerDelay = 0.2F;      ///< Seconds from the winning basket to the cheer.
constexpr float kBounceLength = 0.2F;    ///< Seconds a bounce sounds before it is cut.
constexpr float kScoredBallLife = 0.5F;  ///< Seconds a scored ball stays before it goes.
constexpr int kFirstBasketStep = 0;      ///< The plan step of the first basket of a run.
constexpr int kHintPointListener = 0;    ///< The hint's listener on the first ball's `onPoint`.
constexpr int kHintPressListener = 1;    ///< The hint's listener on the first ball's press.
// These strings, and the names in the helpers below, are compared exactly with what the room's
// objects carry. Renaming an object there without changing its string here makes `met` ignore that
// contact.
constexpr const char* kNetTag = "mrezica";
constexpr const char* kNetScored = "pogodak";  ///< The net's animator state for a basket.
constexpr const char* kWallTag = "wall";
constexpr const char* kBasket = "Kos";
constexpr const char* kFloor = "pod";

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }
bool hintPlays() {
    const HintWithAssets* p = plan();
    return p != nullptr && p->playHint;
}

bool isBoard(const std::string& name) { return name == "Tabla (2)" || name == "Tabla (3)"; }
bool isRim(const std::string& name) { return name == "Mreza (8)"; }
bool isStep(const std::string& name) { return name == "Stepenik" || name == "Stepenik (1)"; }

ObjectClickEvents* clicksOf(Object& ball) { return ball.get<ObjectClickEvents>(); }
// The argument `true` matters when the contact child may be inactive; the result can still be
// null, so callers test it.
callParentBall* contactsOf(Object& ball) { return ball.getInChildren<callParentBall>(true); }

}  // namespace

// ---- the counter

void PointCounter7_5::describe(Schema<PointCounter7_5>& schema) {
    using Self = PointCounter7_5;
    schema.field("points", &Self::points)
        .field("balls", &Self::balls)
        .field("ballsInstance", &Self::ballsInstance)
        .field("firstBall", &Self::firstBall)
        .field("displayNumber", &Self::displayNumber)
        .field("time", &Self::time)
        .field("soundPlaying", &Self::soundPlaying)
        .field("onTimerEnd", &Self::onTimerEnd);
    schema.operation("SetFirstBall", &Self::SetFirstBall)
        .operation("ResumeAfterHint", &Self::ResumeAfterHint)
        .operation("ActivateAllBalls", &Self::ActivateAllBalls);
}

// `currentPoints` and `count` are shared with the balls rather than owned by one instance, so they
// are cleared here before the first set is laid out.
void PointCounter7_5::whenStarted() {
    currentPoints = 0;
    soundPlaying = false;
    showDigit(static_cast<int>(basketball::kRunSeconds));
    time = basketball::kRunSeconds;
    count = false;
    links::playSound(SOUND_IDS::KOS_LOPTA_POCETAK);
    freshSet();
}

// Overwrites `ballsInstance` without destroying what it held, so a caller replacing a set must
// destroy the old one first. A set without children leaves `firstBall` empty, which the hint
// methods check.
void PointCounter7_5::freshSet() {
    if (!balls) return;
    Object& set = Engine::current().instantiate(*balls, &object());
    set.setActive(true);
    ballsInstance = Ref<Object>(set);
    firstBall = set.childCount() > 0 ? Ref<Object>(set.child(0)) : Ref<Object>();
}

void PointCounter7_5::showDigit(int digit) {
    if (!displayNumber) return;
    if (auto* display = displayNumber->get<DisplayNumber8Segments>()) display->SetNumber(digit);
}

// The win is tested before the clock moves, so a last basket still counts when this frame would
// have used up the time. A run-out resets `time` at once, so a frame normally begins with time
// left.
void PointCounter7_5::everyFrame() {
    if (!links::timeRuns()) return;
    if (currentPoints.get() >= points) {
        links::stopSound(SOUND_IDS::COUNT_DOWN);
        // The template, not the set in play: the scored balls are gone by now and the room is left as it stands.
        if (balls) balls->setActive(false);
        start(cheerLater());
        links::finishLevel(&object());
        // Clearing the count keeps this branch from running again on the next frame, which would
        // finish the level twice.
        currentPoints = 0;
        count = false;
    }
    if (count) time -= Engine::current().time().deltaTime();
    if (time <= 0.0F) {
        links::playSound(SOUND_IDS::LOPTA_GRESKA);
        // Listeners hear of the run-out while the old balls are still in place; the set is
        // replaced only afterwards.
        onTimerEnd.fire();
        Engine::current().destroy(ballsInstance.get());
        currentPoints = 0;
        soundPlaying = false;
        showDigit(static_cast<int>(basketball::kRunSeconds));
        count = false;
        freshSet();
        // Without this reset the next frame would find the time used up again and throw away the
        // new set.
        time = basketball::kRunSeconds;
        // Right after the miss, so the miss is cut short unless the registry keeps it going.
        links::playSound(SOUND_IDS::KOS_LOPTA_POCETAK);
        return;
    }
    const int shown = basketball::shownSeconds(time);
    showDigit(shown);
    // The digit is 3 while `time` runs from just under 4 down to 3, which spans many frames, so
    // `soundPlaying` lets the sound start only once a run.
    if (shown == basketball::kCountDownFrom && !soundPlaying) {
        links::playSound(SOUND_IDS::COUNT_DOWN);
        soundPlaying = true;
    }
}

Routine PointCounter7_5::cheerLater() {
    co_await seconds(kCheerDelay);
    links::playSound(SOUND_IDS::ACHIEVEMENT);
}

// The fresh set comes before any listener is touched, because the switches belong to the ball
// copies and would be lost with the old set. `onTimerEnd` fires here and in `ResumeAfterHint` too,
// so its listeners must treat it as a general reset and not just as a lost run.
void PointCounter7_5::SetFirstBall() {
    count = false;
    onTimerEnd.fire();
    Engine::current().destroy(ballsInstance.get());
    freshSet();
    currentPoints = 0;
    time = basketball::kRunSeconds;
    if (firstBall) {
        if (callParentBall* contacts = contactsOf(*firstBall)) contacts->onPoint.setEnabled(kHintPointListener, true);
        Object& set = *ballsInstance;
        for (std::size_t i = 0; i < set.childCount(); ++i) {
            if (ObjectClickEvents* clicks = clicksOf(set.child(i))) {
                if (i == 0) {
                    clicks->EnableAll();
                } else {
                    clicks->DisableAll();
                }
            }
        }
        // The demonstrated ball can be pressed, but that press must not reach the hint's own
        // listener.
        if (ObjectClickEvents* clicks = clicksOf(*firstBall))
            clicks->onPressedEvent.setEnabled(kHintPressListener, false);
    }
    soundPlaying = false;
    showDigit(static_cast<int>(basketball::kRunSeconds));
}

// Keeps the set laid out by `SetFirstBall` and leaves `currentPoints` alone, so a basket made in
// the demonstration counts: with three needed, two remain. The countdown is started here and does
// not wait for a press.
void PointCounter7_5::ResumeAfterHint() {
    if (firstBall) {
        if (callParentBall* contacts = contactsOf(*firstBall)) contacts->onPoint.setEnabled(kHintPointListener, false);
    }
    onTimerEnd.fire();
    soundPlaying = false;
    showDigit(static_cast<int>(basketball::kRunSeconds));
    if (ballsInstance) {
        Object& set = *ballsInstance;
        for (std::size_t i = 0; i < set.childCount(); ++i) {
            if (ObjectClickEvents* clicks = clicksOf(set.child(i))) clicks->EnableAll();
        }
    }
    time = basketball::kRunSeconds;
    count = true;
}

// Despite its name this touches no ball: it sets one class-wide switch of the touch controller.
void PointCounter7_5::ActivateAllBalls(bool b) { TouchController::interactable = b; }

// ---- a ball

void Ball7_5::describe(Schema<Ball7_5>& schema) {
    using Self = Ball7_5;
    schema.field("localYGround", &Self::localYGround)
        .field("localYSteps", &Self::localYSteps)
        .field("localYSteps2", &Self::localYSteps2)
        .field("localXStep", &Self::localXStep)
        .field("localXStep2", &Self::localXStep2)
        .field("senka", &Self::senka);
    schema.operation("Pressed", &Self::Pressed).operation("OnMove", &Self::OnMove);
}

basketball::Surfaces Ball7_5::surfaces() const {
    // Filled by position, so the order must match the fields of `Surfaces`: the right end comes
    // before the left. Swapped floats would still compile.
    return {localYGround, localYSteps, localYSteps2, localXStep, localXStep2};
}

// Later presses in a run set `count` again but leave `time` as it is, so picking up another ball
// gains no time. During a hint the clock stays still.
void Ball7_5::Pressed() {
    if (!hintPlays()) PointCounter7_5::count = true;
    move = true;
}

// The ball first goes to the pointer and is then corrected, in parent coordinates because the
// surface heights are given in them. Once a wall has cleared `move`, further drag calls do nothing
// until a ball is pressed again.
void Ball7_5::OnMove() {
    if (!move) return;
    kit::followPointer(object());
    Transform& place = transform();
    glm::vec3 local = place.localPosition();
    const glm::vec2 lifted = basketball::liftOntoSurface(glm::vec2(local), surfaces());
    if (lifted.y != local.y) {
        local.y = lifted.y;
        place.setLocalPosition(local);
    }
}

// Runs for a ball whether it is dragged or not. The shadow test uses the local position but the
// court limits are in world coordinates, so the two must not share one vector.
void Ball7_5::everyFrame() {
    Transform& place = transform();
    if (senka) senka->setActive(basketball::nearSurface(glm::vec2(place.localPosition()), surfaces()));
    const glm::vec3 at = place.position();
    const glm::vec3 kept = basketball::keepOnCourt(at);
    if (kept != at) place.setPosition(kept);
}

// ---- a ball's contacts

void callParentBall::describe(Schema<callParentBall>& schema) {
    using Self = callParentBall;
    schema.field("onBallBounce", &Self::onBallBounce)
        .field("onHit", &Self::onHit)
        .field("onPoint", &Self::onPoint)
        .field("mrezica", &Self::mrezica)
        .field("pointer", &Self::pointer)
        .field("pogodak", &Self::pogodak);
}

void callParentBall::whenStarted() {
    // A failed search leaves any net already set in the room.
    if (Object* net = Engine::current().findWithTag(kNetTag)) mrezica = Ref<Object>(*net);
}

void callParentBall::whenTriggerEntered(Collider& other) { met(other.object()); }

void callParentBall::whenCollisionEntered(const Collision& contact) { met(contact.object()); }

// Names are tested before the wall tag, so a wall bearing one of the known names is handled by its
// name. Triggers and solid contacts both arrive here, which lets either kind of collider serve as
// a surface.
void callParentBall::met(Object& other) {
    const std::string& name = other.name();
    if (isBoard(name) || isRim(name)) {
        links::playSound(isRim(name) ? SOUND_IDS::OBRUC : SOUND_IDS::TABLA_KOSARKA);
        onHit.fire();
    } else if (name == kFloor) {
        onBallBounce.fire();
        links::playSound(SOUND_IDS::ODSKAKANJE_LOPTE);
        start(bounceSound());
    } else if (isStep(name)) {
        links::playSound(SOUND_IDS::ODSKAKANJE_LOPTE);
        start(bounceSound());
    } else if (other.tag() == kWallTag) {
        onBallBounce.fire();
        // Clearing the shared flag stops the drag, and firing the ball's release event runs
        // whatever a lifted finger would have run. The events sit on the parent, as this component
        // is on a child.
        Ball7_5::move = false;
        if (Object* ball = object().parent()) {
            if (ObjectClickEvents* clicks = clicksOf(*ball)) clicks->onRelesedEvent.fire();
        }
    } else if (name == kBasket && !pogodak) {
        scored();
    }
}

void callParentBall::scored() {
    // Set first, because the ball lives on for half a second and another touch of the basket must
    // not count twice.
    pogodak = true;
    Object* ball = object().parent();
    if (ball != nullptr) {
        if (auto* sprite = ball->get<Sprite>()) sprite->setEnabled(false);
        if (auto* sphere = ball->get<SphereCollider>()) sphere->setEnabled(false);
    }
    if (auto* sphere = object().get<SphereCollider>()) sphere->setEnabled(false);
    if (mrezica) {
        if (auto* animator = mrezica->get<Animator>()) animator->play(kNetScored);
    }
    links::playSound(SOUND_IDS::MREZICA);
    // Fires before the count goes up, so a listener reading `currentPoints` on the first basket
    // still sees 0.
    onPoint.fire();
    PointCounter7_5::currentPoints = PointCounter7_5::currentPoints.get() + 1;
    if (PointCounter7_5::currentPoints.get() == 1) {
        if (HintWithAssets* p = plan()) p->SetStepDone(kFirstBasketStep);
        if (pointer) pointer->setActive(false);
    }
    if (ball != nullptr) Engine::current().destroy(ball, kScoredBallLife);
}

Routine callParentBall::bounceSound() {
    co_await seconds(kBounceLength);
    links::stopSound(SOUND_IDS::ODSKAKANJE_LOPTE);
}

}  // namespace lk
