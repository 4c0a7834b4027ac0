/*
 * Runs a catching game: balls drop at random places, the player slides a box to catch the wanted
 * ones, and unwanted ones must reach the floor. The box starts the spawner, which creates the
 * balls as its own children; a ball finds the spawner through its parent and the box through a
 * tag, and reports its catch or failure to both. The class-wide startBalls and collected tie the
 * parts together: startBalls tells whether a round is running and collected counts the catches. A
 * failure resets box and spawner, and the next grab of the box begins a new round.
 */
#include "puzzles/physics/ball_catch/ball_catch.hpp"

#include <algorithm>
#include <string_view>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/counters/counter.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/physics/common/physics_links.hpp"

namespace lk {

LK_COMPONENT(BallsSpown);
LK_COMPONENT(BallFalling);
LK_COMPONENT(BoxController);
LK_COMPONENT(BallFallingBox);

namespace {

// This one is a tag used to find the box object, while the next two are object names compared
// exactly with whatever a ball touches.
constexpr std::string_view kBoxTag = "box7.4";
constexpr std::string_view kBoxTrigger = "wooden-box";
constexpr std::string_view kFloor = "Pod";

// Offsets from the spawner's own x, not world positions, unlike the box limits below. A spawner at
// x = 1 drops balls between -2 and 3.5.
constexpr float kSpawnLeft = -3.0F;
constexpr float kSpawnRight = 2.5F;
constexpr glm::vec3 kBounceAway{50.0F, 0.0F, -50.0F};  ///< The force that throws an unwanted ball off the floor.
constexpr float kBouncedBallLasts = 3.5F;              ///< Seconds.
constexpr float kCheerAfter = 0.2F;                    ///< Seconds.

constexpr float kBoxY = -2.37F;  ///< World y of the floor the box slides on.
constexpr float kBoxLeft = -2.47F;
constexpr float kBoxRight = 2.723F;

constexpr int kBoxStep = 0;

}  // namespace

// ---- BallsSpown

void BallsSpown::describe(Schema<BallsSpown>& schema) {
    using Self = BallsSpown;
    schema.field("numOfWantedBall", &Self::numOfWantedBall)
        .field("ballEverySec", &Self::ballEverySec)
        .field("balls", &Self::balls)
        .field("ballIndex", &Self::ballIndex)
        .field("displayNumber", &Self::displayNumber);
    schema.operation("StartBallsSpowning", &Self::StartBallsSpowning)
        .operation("BallCollected", &Self::BallCollected)
        .operation("Restart", &Self::Restart)
        .operation("DestroyAllBalls", &Self::DestroyAllBalls)
        .operation("cheer", &Self::cheer);
}

void BallsSpown::whenStarted() {
    show(numOfWantedBall);
    startBalls = false;
    collected = 0;
    minX = kSpawnLeft;
    maxX = kSpawnRight;
}

void BallsSpown::show(int number) const {
    const Object* display = displayNumber.get();
    if (auto* digit = display != nullptr ? display->get<DisplayNumber8Segments>() : nullptr) digit->SetNumber(number);
}

// Stops a loop that may still be waiting between two balls, since two loops running together would
// double the rate and share ballIndex.
void BallsSpown::StartBallsSpowning() {
    stop(spawning_);
    startBalls = true;
    spawning_ = start(spawn());
}

Routine BallsSpown::spawn() {
    const int kinds = static_cast<int>(balls.size());
    // The flag is read again after each wait, so clearing startBalls ends the loop before the next
    // ball. An empty template list ends it at once, which also keeps the modulo below from
    // dividing by zero.
    while (startBalls.get() && kinds > 0) {
        // Holds only for one wanted ball or none, since the index goes back to 0 after the last template.
        if (ballIndex >= numOfWantedBall * kinds - 1) co_return;
        if (const Object* kind = balls.at(static_cast<std::size_t>(ballIndex)).get()) {
            const float x = engine().random().range(minX.get(), maxX.get());
            const glm::vec3 at = object().transform().position() + glm::vec3(x, 0.0F, 0.0F);
            // The spawner must be the parent: balls reach it through object().parent(), and
            // DestroyAllBalls clears them by walking its children.
            engine().instantiate(*kind, at, object().transform().rotation(), &object());
        }
        // Goes through the templates in order and wraps round: with three templates the index runs
        // 0, 1, 2, 0. Only the x position is random, not the kind of ball.
        ballIndex = (ballIndex + 1) % kinds;
        co_await seconds(ballEverySec);
    }
}

// Counts one catch and shows how many are left, so with three wanted balls the display goes 3, 2,
// 1, 0. The last catch finishes the level on the parent, ends the spawning and disables the box's
// collider. Switching off the spawner itself comes last, after the steps that still use it.
void BallsSpown::BallCollected() {
    collected = collected.get() + 1;
    show(numOfWantedBall - collected.get());
    if (collected.get() != numOfWantedBall) return;
    if (Object* parent = object().parent()) physics_links::finishLevel(parent);
    collected = 0;
    startBalls = false;
    stop(spawning_);
    invoke("cheer", kCheerAfter);
    if (Object* box = engine().findWithTag(kBoxTag)) {
        if (auto* collider = box->get<BoxCollider>()) collider->setEnabled(false);
    }
    object().setActive(false);
}

void BallsSpown::cheer() { physics_links::playSound(SOUND_IDS::ACHIEVEMENT); }

// Clearing startBalls is what lets BoxController::StartBalls begin another round, because it
// returns early while the flag is set. The spawn loop isn't stopped here; it ends at its next
// check or is stopped when the next round starts.
void BallsSpown::Restart() {
    collected = 0;
    show(numOfWantedBall);
    DestroyAllBalls();
    ballIndex = 0;
    startBalls = false;
}

void BallsSpown::DestroyAllBalls() {
    // The rising index reaches every ball only as long as destroy leaves the child list unchanged
    // during the loop.
    for (std::size_t i = 0; i < object().childCount(); ++i) engine().destroy(&object().child(i));
}

// ---- BallFalling

void BallFalling::describe(Schema<BallFalling>& schema) {
    using Self = BallFalling;
    schema.field("wantedBall", &Self::wantedBall)
        .field("onRightBall", &Self::onRightBall)
        .field("onGameOver", &Self::onGameOver)
        .field("onBallBounce", &Self::onBallBounce)
        .field("box", &Self::box)
        .field("once", &Self::once);
}

void BallFalling::whenStarted() {
    if (Object* found = engine().findWithTag(kBoxTag)) box = Ref<Object>(*found);
}

BallsSpown* BallFalling::spawner() const {
    Object* parent = object().parent();
    return parent != nullptr ? parent->get<BallsSpown>() : nullptr;
}

BoxController* BallFalling::boxController() const {
    const Object* b = box.get();
    return b != nullptr ? b->get<BoxController>() : nullptr;
}

// The bounce event fires at every floor contact, but the sound plays once per ball and only for
// unwanted ones; a wanted ball on the floor gets its failure sound from fail.
void BallFalling::whenCollisionEntered(const Collision& contact) {
    const Collider* other = contact.collider.get();
    if (other == nullptr || other->object().name() != kFloor) return;
    onBallBounce.fire();
    if (!wantedBall && !once) {
        once = true;
        physics_links::playSound(SOUND_IDS::LOPTA);
    }
}

// Four outcomes: a wanted ball in the box is counted and removed, an unwanted one there fails the
// round, a wanted ball on the floor fails it too, and an unwanted one there is thrown aside and
// removed after 3.5 s.
void BallFalling::whenTriggerEntered(Collider& other) {
    const std::string& name = other.object().name();
    if (name == kBoxTrigger) {
        if (!wantedBall) {
            onGameOver.fire();
            fail();
            return;
        }
        physics_links::playSound(SOUND_IDS::LOPTA_KUTIJA);
        onRightBall.fire();
        // Must run before BallCollected, while collected is still the zero-based index of this
        // ball: the first catch shows picture 0 and only then makes the count 1. After the last
        // catch the count is already back at 0.
        if (BoxController* catcher = boxController()) catcher->ShowBallInside(BallsSpown::collected.get());
        if (BallsSpown* balls = spawner()) balls->BallCollected();
        engine().destroy(&object());
        return;
    }
    if (name != kFloor) return;
    if (wantedBall) {
        fail();
        return;
    }
    if (object().childCount() > 0) object().child(0).setActive(true);
    if (auto* body = object().get<RigidBody>()) body->addForce(kBounceAway);
    // Without a mask interaction the sprites are drawn in full, also outside a mask's area, as the
    // ball flies off.
    for (Sprite* sprite : object().getAllInChildren<Sprite>(true)) sprite->maskInteraction = MaskInteraction::None;
    engine().destroy(&object(), kBouncedBallLasts);
}

void BallFalling::whenTriggerExited(Collider& other) {
    // Removes the child that was switched on when the ball reached the floor. The count check
    // covers a ball that has no child left.
    if (wantedBall || other.object().name() != kFloor || object().childCount() == 0) return;
    engine().destroy(&object().child(0));
}

// Empties and resets the box, then restarts the spawner. This ball needs no destroy call of its
// own, as it is one of the spawner's children that Restart destroys.
void BallFalling::fail() {
    physics_links::playSound(SOUND_IDS::LOPTA_GRESKA);
    if (BoxController* catcher = boxController()) {
        catcher->RemoveBallsInside();
        catcher->ResetPosition();
    }
    if (BallsSpown* balls = spawner()) balls->Restart();
}

// ---- BoxController

void BoxController::describe(Schema<BoxController>& schema) {
    using Self = BoxController;
    schema.field("ballSpowner", &Self::ballSpowner)
        .field("ballsInside", &Self::ballsInside)
        .field("startPos", &Self::startPos)
        .field("oldPosition", &Self::oldPosition)
        .field("ended", &Self::ended)
        .field("once", &Self::once);
    schema.operation("StartBalls", &Self::StartBalls)
        .operation("OnMove", &Self::OnMove)
        .operation("SetStepDoneOne", &Self::SetStepDoneOne)
        .operation("ResetPosition", &Self::ResetPosition)
        .operation("ShowBallInside", &Self::ShowBallInside)
        .operation("RemoveBallsInside", &Self::RemoveBallsInside);
}

void BoxController::whenStarted() { startPos = object().transform().position(); }

// Without a pointer position it returns the last one, so the movement computed in OnMove is zero
// and the box stays where it is.
glm::vec3 BoxController::touchPoint() const { return kit::pointerPoint(object()).value_or(oldPosition); }

void BoxController::StartBalls() {
    physics_links::playSound(SOUND_IDS::WOODEN_BOX);
    // Taken before the early return, so that grabbing the box again in a running round measures
    // from the new touch point and the box doesn't jump by the distance between the two grabs.
    oldPosition = touchPoint();
    if (BallsSpown::startBalls.get()) return;
    ended = false;
    BallsSpown::startBalls = true;
    const Object* holder = ballSpowner.get();
    if (auto* balls = holder != nullptr ? holder->get<BallsSpown>() : nullptr) balls->StartBallsSpowning();
}

void BoxController::OnMove() {
    // After a failed round the drag may still be going on; it is ignored until StartBalls opens a
    // new round, so the box stays at its start position.
    if (ended) return;
    const glm::vec3 point = touchPoint();
    glm::vec3 at = object().transform().position() + (point - oldPosition);
    // Follows the pointer even when the box is held at a limit. From x = 2.6 a move of 0.5 stops
    // at 2.723, and moving back 0.5 gives 2.223: the box leaves the edge at once.
    oldPosition = point;
    at.y = kBoxY;
    at.x = std::clamp(at.x, kBoxLeft, kBoxRight);
    at.z = object().transform().position().z;
    object().transform().setPosition(at);
}

// Reports the step a single time for this box, however often the content calls it.
void BoxController::SetStepDoneOne() {
    if (once) return;
    once = true;
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->SetStepDone(kBoxStep);
}

void BoxController::ResetPosition() {
    ended = true;
    object().transform().setPosition(startPos);
}

void BoxController::ShowBallInside(int index) {
    // An index without a picture is ignored, so the list may be shorter than the number of wanted
    // balls.
    if (index < 0 || static_cast<std::size_t>(index) >= ballsInside.size()) return;
    if (Object* picture = ballsInside[static_cast<std::size_t>(index)].get()) picture->setActive(true);
}

void BoxController::RemoveBallsInside() {
    for (const Ref<Object>& picture : ballsInside) {
        if (Object* p = picture.get()) p->setActive(false);
    }
}

// ---- BallFallingBox

void BallFallingBox::describe(Schema<BallFallingBox>& schema) { schema.field("speed", &BallFallingBox::speed); }

void BallFallingBox::everyFrame() {
    glm::vec3 at = object().transform().position();
    // speed is a distance per frame, not per second: 0.05 at 60 frames a second lowers the object
    // by 3 units each second.
    at.y -= speed;
    object().transform().setPosition(at);
}

}  // namespace lk
