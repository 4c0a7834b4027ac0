/*
 * Moves a ball along a fixed path of points, in a swiped and a tapped form. In the swiped form
 * `MoveBall` turns a drag into one of eight directions and calls `Activator` on the neighbour
 * there; in the tapped form `Activator` is called on the point itself. The activated point then
 * acts in its own `everyFrame`: if it is the one due at index `counter`, it draws the ball in and
 * raises the count, otherwise a routine puts the ball and the count back. The points of a path
 * share that count, and reaching `kPathLength` ends the room.
 */
#include "puzzles/physics/swipe_path/swipe_path.hpp"

#include <array>
#include <cmath>

#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/physics/common/physics_links.hpp"

namespace lk {

LK_COMPONENT(MoveBall);
LK_COMPONENT(MoveSphere1);
LK_COMPONENT(MoveSphere);

namespace links = physics_links;

namespace {

constexpr float kSwipeStart = 0.25F;     ///< World units from the ball, on either axis, at which a swipe counts.
constexpr float kDiagonalLeast = 0.18F;  ///< Both axes must pass this for a diagonal.
constexpr float kDiagonalSkew = 0.4F;    ///< The two axes of a diagonal differ by less than this.
constexpr float kResetDelay = 0.5F;      ///< Seconds from a wrong move to the ball's return.
constexpr float kFinishDelay = 1.3F;     ///< Seconds from the last point to the room's end.
constexpr float kTapCountReset = 0.5F;   ///< Seconds after the tap form's finish that its count clears.
constexpr int kLevelUp = 4;              ///< Parents from a point up to the room's `Level`.
constexpr int kCloseUpUp = 2;            ///< Parents from a point up to the close-up's animator.
constexpr int kWrongMoveHint = 2;        ///< The hint whose steps a wrong move undoes.
constexpr std::array<int, 3> kHintClicks{0, 1, 2};  ///< The click listeners of the point the hint shows.

// Clockwise from up. The order is also the layout of a swiped point's `pointsMistake`, so entry 2
// is the neighbour to the right. `kDirections`, 8, is both the number of directions and the answer
// for a swipe that chose none.
enum Direction { kUp, kUpRight, kRight, kDownRight, kDown, kDownLeft, kLeft, kUpLeft, kDirections };

// Takes an empty reference quietly, so the result of `entry` can be passed straight in.
void switchSphere(const Ref<Object>& point, bool on) {
    if (!point) return;
    if (auto* collider = point->get<SphereCollider>()) collider->setEnabled(on);
}

// An index outside the list gives an empty reference. Callers rely on it when they ask for the
// point after the last one.
Ref<Object> entry(const std::vector<Ref<Object>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
    return list[static_cast<std::size_t>(index)];
}

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

}  // namespace

// ---- the rules

namespace swipe_path {

// The distance from the ball decides whether the swipe counts and whether it is diagonal; the
// offset from the press gives only the signs. No value means the swipe is still too short and may
// go on. With both offsets positive, (0.30, 0.28) from the ball is up-right, while (0.90, 0.30)
// differs by 0.6 and is plain right.
std::optional<int> swipeDirection(const glm::vec2& fromBall, const glm::vec2& fromPress) {
    const float f = std::fabs(fromBall.x);
    const float g = std::fabs(fromBall.y);
    // The limit itself is still too short: one axis must go beyond 0.25.
    if (f <= kSwipeStart && g <= kSwipeStart) return std::nullopt;
    const float dx = fromPress.x;
    const float dy = fromPress.y;
    if (f > kDiagonalLeast && g > kDiagonalLeast && std::fabs(g - f) < kDiagonalSkew) {
        if (dx > 0.0F && dy > 0.0F) return kUpRight;
        if (dx < 0.0F && dy < 0.0F) return kDownLeft;
        if (dx > 0.0F && dy < 0.0F) return kDownRight;
        if (dx < 0.0F && dy > 0.0F) return kUpLeft;
        // A diagonal with the press's offset flat on an axis chooses nothing, as no branch of it holds.
        return kDirections;
    }
    // Equal distances never get here, since they pass the diagonal test above. An offset of
    // exactly 0 from the press counts as left or down.
    if (f > g) return dx > 0.0F ? kRight : kLeft;
    return dy > 0.0F ? kUp : kDown;
}

// Gives, for the number of points already reached, the indices in `pointsMistake` whose colliders
// go on. Their order does not matter. Past 13 there is no entry, and `MistakeActive` then leaves
// the colliders as they are.
std::optional<TapMistakes> tapMistakes(int counter) {
    switch (counter) {
        case 0:
            // With `othersOff` false, `MistakeActive` switches no collider off and turns on the
            // first path point instead.
            return TapMistakes{{3, 5, 7, 16, 10}, false};
        case 1:
            return TapMistakes{{3, 6}};
        case 2:
            return TapMistakes{{0, 2}};
        case 3:
            return TapMistakes{{1, 4, 6, 9, 16}};
        case 4:
            return TapMistakes{{1, 5}};
        case 5:
            return TapMistakes{{0, 8}};
        case 6:
            return TapMistakes{{1, 0, 4, 6, 9}};
        case 7:
            return TapMistakes{{5, 6, 10}};
        case 8:
            return TapMistakes{{5, 16, 10, 12, 13}};
        case 9:
            return TapMistakes{{4, 9}};
        case 10:
            return TapMistakes{{8, 13}};
        case 11:
            return TapMistakes{{5, 8, 10, 12, 16}};
        case 12:
            return TapMistakes{{12, 9}};
        case 13:
            return TapMistakes{{13, 15}};
        default:
            return std::nullopt;
    }
}

}  // namespace swipe_path

// ---- the ball

void MoveBall::describe(Schema<MoveBall>& schema) {
    using Self = MoveBall;
    schema.field("gore", &Self::gore)
        .field("goreDesno", &Self::goreDesno)
        .field("desno", &Self::desno)
        .field("desnoDole", &Self::desnoDole)
        .field("dole", &Self::dole)
        .field("doleLevo", &Self::doleLevo)
        .field("levo", &Self::levo)
        .field("levoGore", &Self::levoGore)
        .field("onMove", &Self::onMove);
    schema.operation("Pressed", &Self::Pressed)
        .operation("Draging", &Self::Draging)
        .operation("Relese", &Self::Relese)
        .operation("goreMove", &Self::goreMove)
        .operation("goreDesnoMove", &Self::goreDesnoMove)
        .operation("desnoMove", &Self::desnoMove)
        .operation("desnoDoleMove", &Self::desnoDoleMove)
        .operation("doleMove", &Self::doleMove)
        .operation("doleLevoMove", &Self::doleLevoMove)
        .operation("levoMove", &Self::levoMove)
        .operation("levoGoreMove", &Self::levoGoreMove)
        .operation("EnabledListener", &Self::EnabledListener);
}

// Returns the field itself, so callers can assign through it. Every index without a case,
// `kDirections` included, ends at `levoGore`, so the index has to be checked first, as `Draging`
// does.
Ref<Object>& MoveBall::neighbour(int index) {
    switch (index) {
        case kUp:
            return gore;
        case kUpRight:
            return goreDesno;
        case kRight:
            return desno;
        case kDownRight:
            return desnoDole;
        case kDown:
            return dole;
        case kDownLeft:
            return doleLevo;
        case kLeft:
            return levo;
        default:
            return levoGore;
    }
}

// Keeps two origins for the swipe, the ball's place and the finger's. If the pointer gives no
// point, the ball's place serves for both.
void MoveBall::Pressed() {
    moveEnabled = true;
    startPosition = transform().position();
    startMousePosition = kit::pointerPoint(object()).value_or(startPosition);
}

// The release also allows a swipe, as the next press starts from a fresh place anyway.
void MoveBall::Relese() { moveEnabled = true; }

// Runs again with each drag call until the swipe is long enough, then moves the ball at most once
// until the next press or release.
void MoveBall::Draging() {
    if (!moveEnabled) return;
    const auto point = kit::pointerPoint(object());
    if (!point) return;
    const auto direction =
        swipe_path::swipeDirection(glm::vec2(*point - startPosition), glm::vec2(*point - startMousePosition));
    if (!direction) return;
    // Cleared before the target is looked up, so a swipe towards an empty neighbour is used up as
    // well.
    moveEnabled = false;
    if (*direction >= kDirections) return;
    const Ref<Object> target = neighbour(*direction);
    if (!target) return;
    if (auto* point1 = target->get<MoveSphere1>()) point1->Activator();
    onMove.fire();
}

// Leaves the ball a single way to go and turns its click events back on. `point` is a copy, so it
// may come from one of the eight fields without being cleared halfway through the loop.
void MoveBall::onlyNeighbour(int index, Ref<Object> point) {
    if (auto* clicks = object().get<ObjectClickEvents>()) clicks->EnableAll();
    for (int i = 0; i < kDirections; ++i) neighbour(i) = i == index ? point : Ref<Object>();
}

void MoveBall::goreMove(Ref<Object> point) { onlyNeighbour(kUp, point); }
void MoveBall::goreDesnoMove(Ref<Object> point) { onlyNeighbour(kUpRight, point); }
void MoveBall::desnoMove(Ref<Object> point) { onlyNeighbour(kRight, point); }
void MoveBall::desnoDoleMove(Ref<Object> point) { onlyNeighbour(kDownRight, point); }
void MoveBall::doleMove(Ref<Object> point) { onlyNeighbour(kDown, point); }
void MoveBall::doleLevoMove(Ref<Object> point) { onlyNeighbour(kDownLeft, point); }
void MoveBall::levoMove(Ref<Object> point) { onlyNeighbour(kLeft, point); }
void MoveBall::levoGoreMove(Ref<Object> point) { onlyNeighbour(kUpLeft, point); }

void MoveBall::EnabledListener() { onMove.setEnabled(0, true); }

// ---- the swiped path's points

void MoveSphere1::describe(Schema<MoveSphere1>& schema) {
    using Self = MoveSphere1;
    schema.field("sphere", &Self::sphere)
        .field("startPoint", &Self::startPoint)
        .field("speed", &Self::speed)
        .field("points", &Self::points)
        .field("pointsMistake", &Self::pointsMistake)
        .field("onMove", &Self::onMove)
        .field("onMistake", &Self::onMistake)
        .field("activator", &Self::activator)
        .field("mainCounter", &Self::mainCounter);
    schema.operation("Activator", &Self::Activator)
        .operation("MistakeActive", &Self::MistakeActive)
        .operation("ResetartAndStartHintMode", &Self::ResetartAndStartHintMode)
        .operation("DeactivateOtherClickEvents", &Self::DeactivateOtherClickEvents);
}

// No other method of this class clears hint mode, so once on it outlasts every reset of the ball.
void MoveSphere1::whenCreated() {
    counter = 0;
    hintMode = false;
}

void MoveSphere1::whenStarted() {
    // Each point keeps its own record of the ball's start, in local space, and `resetting` must
    // write it back in the same space.
    if (sphere) ballStart = sphere->transform().localPosition();
    counter = 0;
}

// The flag marks this point as the ball's destination; `everyFrame` does the moving.
void MoveSphere1::Activator() {
    activator = true;
    onMove.fire();
    links::playSound(SOUND_IDS::MOVING_BALL_COMPAS);
}

// Every point runs this, but only an activated one moves the ball, and it does so even when it is
// the wrong one.
void MoveSphere1::everyFrame() {
    if (activator && counter.get() <= swipe_path::kPathLength && sphere) {
        Transform& ball = sphere->transform();
        const glm::vec3 target = transform().position();
        ball.setPosition(math::moveTowards(ball.position(), target, speed * engine().time().deltaTime()));
        // The count is the index of the point now due: at 3, only the object in `points[3]` is
        // right.
        if (entry(points, counter.get()).get() == &object()) {
            if (ball.position() == target) {
                counter = counter.get() + 1;
                // In hint mode the arrival still counts, but the colliders and the ball's
                // neighbours stay as they were set.
                if (!hintMode.get()) {
                    switchSphere(entry(points, counter.get()), true);
                    MistakeActive();
                }
                activator = false;
            }
        } else {
            // Every frame of a wrong move starts one; the later ones bring the ball back silently.
            Component::start(resetting());
        }
    }
    if (counter.get() == swipe_path::kPathLength) {
        // Cleared at once, so that the other points, which make the same check, do not start the
        // finish too.
        counter = 0;
        Component::start(finishing());
    }
}

// Makes this point the ball's current place. The active sphere colliders under the parent go off,
// then those in `pointsMistake` go on, and the same list becomes the ball's eight neighbours. It
// must therefore hold the right next point along with the wrong ones.
void MoveSphere1::MistakeActive() {
    Object* parent = object().parent();
    if (parent != nullptr) {
        for (SphereCollider* collider : kit::activeBelow<SphereCollider>(*parent)) {
            // The ball keeps its own collider, even when it lies under the same parent.
            if (sphere && &collider->object() == sphere.get()) continue;
            collider->setEnabled(false);
        }
    }
    for (const Ref<Object>& point : pointsMistake) switchSphere(point, true);
    if (!sphere) return;
    auto* ball = sphere->get<MoveBall>();
    if (ball == nullptr) return;
    // A list shorter than eight, or a gap in it, leaves that direction empty, and `Draging`
    // ignores a swipe there.
    for (int i = 0; i < kDirections; ++i) ball->neighbour(i) = entry(pointsMistake, i);
}

Routine MoveSphere1::resetting() {
    co_await seconds(kResetDelay);
    if (sphere) sphere->transform().setLocalPosition(ballStart);
    if (HintWithAssets* hints = plan()) {
        // The steps are undone first and step 0 is marked after, so step 0 ends up done.
        hints->SetStepsNotDone(kWrongMoveHint);
        hints->SetStepDone(0);
    }
    if (startPoint) {
        // The ball is back at the start, so the start point's neighbours and colliders have to
        // apply again.
        if (auto* start = startPoint->get<MoveSphere1>()) start->MistakeActive();
    }
    // Only the first of the routines from one wrong move still finds the flag set, so the error
    // sounds and `onMistake` fires once. The flag must be cleared after this test.
    if (activator) {
        links::playSound(SOUND_IDS::ERROR);
        onMistake.fire();
    }
    activator = false;
    counter = 0;
}

// The `Level` is looked up four parents above this point and the close-up's animator two above, so
// moving the point in the tree means changing those constants.
Routine MoveSphere1::finishing() {
    counter = 0;
    co_await seconds(kFinishDelay);
    links::finishLevel(links::ancestor(object(), kLevelUp));
    links::setFront(links::ancestor(object(), kCloseUpUp), false);
    links::playSound(SOUND_IDS::ACHIEVEMENT);
}

// To be called on the point the hint starts with, since that one alone keeps its click listeners.
// The ball can no longer be dragged and goes back to the start with the count at 0.
void MoveSphere1::ResetartAndStartHintMode() {
    hintMode = true;
    if (sphere) {
        if (auto* clicks = sphere->get<ObjectClickEvents>()) clicks->DisableDrag();
    }
    DeactivateOtherClickEvents();
    if (sphere) sphere->transform().setLocalPosition(ballStart);
    activator = false;
    counter = 0;
}

// This point gets listeners 0, 1 and 2; the other active click events under the parent go off. A
// ball under that parent is included, until `onlyNeighbour` enables it again.
void MoveSphere1::DeactivateOtherClickEvents() {
    Object* parent = object().parent();
    if (parent == nullptr) return;
    for (ObjectClickEvents* clicks : kit::activeBelow<ObjectClickEvents>(*parent)) {
        if (&clicks->object() == &object()) {
            for (int index : kHintClicks) clicks->ActivateListenerOnClick(index);
        } else {
            clicks->DisableAll();
        }
    }
}

// ---- the tapped path's points

void MoveSphere::describe(Schema<MoveSphere>& schema) {
    using Self = MoveSphere;
    schema.field("sphere", &Self::sphere)
        .field("speed", &Self::speed)
        .field("points", &Self::points)
        .field("pointsMistake", &Self::pointsMistake)
        .field("door", &Self::door)
        .field("activator", &Self::activator)
        .field("startPosition", &Self::startPosition);
    schema.operation("Activator", &Self::Activator).operation("MistakeActive", &Self::MistakeActive);
}

void MoveSphere::whenStarted() {
    // A world position, unlike the swiped form's local one; `resetting` writes it back as such.
    if (sphere) startPosition = sphere->transform().position();
    // The count is class-wide and would survive a restart of the room.
    counter = 0;
}

void MoveSphere::Activator() { activator = true; }

void MoveSphere::everyFrame() {
    if (activator && counter.get() <= swipe_path::kPathLength && sphere) {
        const Ref<Object> next = entry(points, counter.get());
        // Compared by name and not by identity, so the points need different names, or a namesake
        // would pass for the right one.
        if (next && next->name() == object().name()) {
            Transform& ball = sphere->transform();
            const glm::vec3 target = transform().position();
            // Only the right point moves the ball. After a wrong tap it stays where it is until
            // `resetting` takes it back.
            ball.setPosition(math::moveTowards(ball.position(), target, speed * engine().time().deltaTime()));
            if (ball.position() == target) {
                // The order matters: the colliders are chosen by the new count. On reaching
                // `points[4]` the count becomes 5, `points[5]` goes on, entry 5 of `tapMistakes`
                // is applied, and `points[4]` goes off last, so that the entry cannot leave it on.
                counter = counter.get() + 1;
                switchSphere(entry(points, counter.get()), true);
                MistakeActive();
                switchSphere(entry(points, counter.get() - 1), false);
                activator = false;
            }
            // Uses the count as it now stands: on the way to `points[4]` it turns on `points[5]`,
            // and in the frame of arrival `points[6]`. Past the end it does nothing.
            switchSphere(entry(points, counter.get() + 1), true);
        } else {
            Component::start(resetting());
        }
    }
    if (counter.get() == swipe_path::kPathLength) Component::start(finishing());
}

// Here `pointsMistake` is a plain list picked from by index, not a list by direction as in the
// swiped form.
void MoveSphere::MistakeActive() {
    const auto mistakes = swipe_path::tapMistakes(counter.get());
    if (!mistakes) return;
    if (mistakes->othersOff) {
        for (const Ref<Object>& point : pointsMistake) switchSphere(point, false);
    } else {
        switchSphere(entry(points, 0), true);
    }
    for (int index : mistakes->on) switchSphere(entry(pointsMistake, index), true);
}

Routine MoveSphere::resetting() {
    co_await seconds(kResetDelay);
    if (sphere) sphere->transform().setPosition(startPosition);
    activator = false;
    counter = 0;
    // Starts at 1 because the first point is the one to tap next; it is switched on below.
    for (std::size_t i = 1; i < points.size(); ++i) switchSphere(points[i], false);
    switchSphere(entry(points, 0), true);
}

// Ends the room after 1.3 s and clears the count 0.5 s later, 1.8 s after the routine began.
Routine MoveSphere::finishing() {
    co_await seconds(kFinishDelay);
    links::finishLevel(links::ancestor(object(), kLevelUp));
    links::setFront(links::ancestor(object(), kCloseUpUp), false);
    co_await seconds(kTapCountReset);
    counter = 0;
}

}  // namespace lk
