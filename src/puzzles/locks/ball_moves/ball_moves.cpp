/*
 * Moves balls between points in two puzzles: a board where a chosen ball glides to a free
 * neighbouring point, and a ring where a ball steps to the next point. On the board, a tapped
 * point or a direction zone hands the point to the class-wide selected ball, which checks the
 * move, updates the taken flags and the counter, and glides over the following frames. A ball must
 * therefore be selected before points and zones have any effect, and the pulse reads the same
 * selection. The counter ends the room once enough balls stand on target. The ring shares only the
 * points and the glide.
 */
#include "puzzles/locks/ball_moves/ball_moves.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/room/level.hpp"

namespace lk {

LK_COMPONENT(BiologyLvl3_Point);
LK_COMPONENT(BiologyLvl3_PointTwo);
LK_COMPONENT(BilogyLvl3_ballMove1);
LK_COMPONENT(BiologyLvl3Direction);
LK_COMPONENT(pulsballs);
LK_COMPONENT(newCounter);
LK_COMPONENT(BilogyLvl3_ballMove);

namespace {

constexpr float kPulseDelay = 0.1F;   ///< Seconds from a tap or a stop to the pulse's change of ball.
constexpr float kFinishPause = 0.8F;  ///< Seconds from the last arrival to the success sound.
constexpr int kLevelAbove = 3;        ///< Parents from the counter up to the object with the room's `Level`.
constexpr int kPointCount = 8;

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

pulsballs* pulse() { return pulsballs::instance.get().get(); }

void stopPulsing() {
    if (pulsballs* p = pulse()) p->StopPulsing();
}

}  // namespace

namespace ball_moves {

// The targets are also the four starting points: a red ball starts on 6 or 8 and has to reach 2 or
// 4, and the others the reverse.
bool onTarget(bool red, int point) { return red ? (point == 2 || point == 4) : (point == 6 || point == 8); }

int countChange(bool red, int from, int to) {
    if (onTarget(red, to)) return 1;
    return onTarget(red, from) ? -1 : 0;
}

// With moves {1, 3}, point 3 is accepted while it is free and refused while a ball is on it; point
// 5 is refused either way.
bool canMove(const std::vector<int>& possibleMoves, int point, bool taken) {
    return !taken && std::find(possibleMoves.begin(), possibleMoves.end(), point) != possibleMoves.end();
}

// Entry k is applied to balls[k], so the two orders must match. Places are local to the ball's
// parent, unlike the world-space glides. Each ball starts on an even point with two odd
// neighbours, so at the start no ball blocks another.
const std::array<StartPlace, 4>& startLayout() {
    static const std::array<StartPlace, 4> layout = {{
        {{-1.419F, -1.259F, 0.0F}, 6, {1, 3}},
        {{1.392F, -1.258F, 0.0F}, 8, {3, 5}},
        {{-1.414F, 1.13F, 0.0F}, 4, {1, 7}},
        {{1.396F, 1.132F, 0.0F}, 2, {5, 7}},
    }};
    return layout;
}

// On a ring of 8, index 6 gives 7 and 7 gives 0. An index past the end also gives 0.
int nextOnRing(int current, int count) { return current + 1 < count ? current + 1 : 0; }

glm::vec3 glide(const glm::vec3& from, const glm::vec3& to, float t) {
    // The glide ends when the ball stands on its target's x; a sum that rounds beside it would never end.
    if (t >= 1.0F) return to;
    // On the board, steps of 0.07 blend up to 0.98 on the fourteenth frame; the fifteenth, at
    // 1.05, would overshoot and is caught above.
    return math::lerp(from, to, t);
}

}  // namespace ball_moves

// ==== the points

template <typename Self>
void BallPoint::describePoint(Schema<Self>& schema) {
    // Both kinds of point register through here, so a field added to the base needs only one
    // entry.
    schema.field("pointID", &Self::pointID)
        .field("previousAndNextPointsID", &Self::previousAndNextPointsID)
        .field("taken", &Self::taken);
    schema.operation("Click", &Self::Click);
}

// The point checks nothing itself; moveTo decides whether the selected ball may come. Without a
// selection the tap is dropped.
void BallPoint::Click() {
    BilogyLvl3_ballMove1* ball = BilogyLvl3_ballMove1::selected.get().get();
    if (ball != nullptr) ball->moveTo(*this);
}

void BiologyLvl3_Point::describe(Schema<BiologyLvl3_Point>& schema) {
    describePoint(schema);
    schema.field("first", &BiologyLvl3_Point::first).field("second", &BiologyLvl3_Point::second);
}

// Whatever else is written to the list is replaced here, so change first and second instead.
void BiologyLvl3_Point::everyFrame() { previousAndNextPointsID = {first, second}; }

void BiologyLvl3_PointTwo::describe(Schema<BiologyLvl3_PointTwo>& schema) { describePoint(schema); }

// ==== the board's balls

void BilogyLvl3_ballMove1::describe(Schema<BilogyLvl3_ballMove1>& schema) {
    using Self = BilogyLvl3_ballMove1;
    schema.field("red", &Self::red)
        .field("cou", &Self::cou)
        .field("onMove", &Self::onMove)
        .field("balls", &Self::balls)
        .field("points", &Self::points)
        .field("restart", &Self::restart)
        .field("possibleMoves", &Self::possibleMoves)
        .field("currentPoint", &Self::currentPoint)
        .field("isLerping", &Self::isLerping)
        .field("startLerpPos", &Self::startLerpPos)
        .field("endLerpPos", &Self::endLerpPos)
        .field("distance", &Self::distance)
        .field("canDecrise", &Self::canDecrise);
    schema.operation("Pressed", &Self::Pressed)
        .operation("Relese", &Self::Relese)
        .operation("Click", &Self::Click)
        .operation("Restart", &Self::Restart)
        .operation("ActivateColliders", &Self::ActivateColliders)
        .operation("DeactivateColliders", &Self::DeactivateColliders)
        .operation("ActivateOnMoveListener", &Self::ActivateOnMoveListener)
        .operation("DeactivateOnMoveListener", &Self::DeactivateOnMoveListener);
}

// The selection and the pulsing ball are shared by the whole class, so each starting ball clears
// them rather than inherit a reference from earlier play.
void BilogyLvl3_ballMove1::whenStarted() {
    selected = Ref<BilogyLvl3_ballMove1>();
    pulsballs::pulsingBall = Ref<Object>();
    isLerping = false;
}

// Starts the slide way of moving: it selects the ball and arms the direction zones. Relese undoes
// both, so a slide counts only while the ball is held.
void BilogyLvl3_ballMove1::Pressed() {
    playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
    selected = Ref<BilogyLvl3_ballMove1>(*this);
    BiologyLvl3Direction::enable = true;
    stopPulsing();
}

void BilogyLvl3_ballMove1::Relese() {
    selected = Ref<BilogyLvl3_ballMove1>();
    stopPulsing();
    BiologyLvl3Direction::enable = false;
}

// The tap way of moving: the ball stays selected until something clears it. A stop still waiting
// out its 0.1 s must end before the start launched here does, or it clears the pulsing ball and no
// pulse shows.
void BilogyLvl3_ballMove1::Click() {
    selected = Ref<BilogyLvl3_ballMove1>(*this);
    if (pulsballs* p = pulse()) p->Clicked(Ref<Object>(object()));
}

// Ids count from 1, so id 3 is at index 2. An id of 0, the default of currentPoint, gives null,
// which callers treat as no point.
BallPoint* BilogyLvl3_ballMove1::pointWithId(int id) const {
    if (id < 1 || static_cast<std::size_t>(id) > points.size()) return nullptr;
    Object* point = points[static_cast<std::size_t>(id - 1)].get();
    return point != nullptr ? point->get<BallPoint>() : nullptr;
}

void BilogyLvl3_ballMove1::moveTo(BallPoint& point) {
    if (!ball_moves::canMove(possibleMoves, point.pointID, point.taken)) return;
    const int from = currentPoint;
    // Asked before currentPoint changes, because it concerns the point being left.
    canDecrise = ball_moves::onTarget(red, from);
    // Reached only once the move is accepted, so a refused move leaves the flags untouched.
    if (BallPoint* left = pointWithId(from)) left->taken = false;
    currentPoint = point.pointID;

    // Taken from where the ball is now, so a move made during a glide carries on from there
    // without a jump.
    startLerpPos = transform().position();
    endLerpPos = point.transform().position();
    distance = 0.0F;
    isLerping = true;
    // A red ball going from 5 to 2 adds one, from 2 to 5 takes one away, and from 5 to an odd
    // point changes nothing.
    if (ball_moves::onTarget(red, currentPoint)) {
        if (newCounter* counter = cou.get()) counter->IncriseCounter();
    } else if (canDecrise) {
        if (newCounter* counter = cou.get()) counter->DecriseCounter();
        canDecrise = false;
    }
    // Fired with currentPoint already new but possibleMoves and the point's taken flag still old;
    // a listener that runs at once sees that mix.
    onMove.fire();

    // The ball keeps its own copy: the point's list may change while the ball stands elsewhere.
    possibleMoves = point.previousAndNextPointsID;
    // This kind of point refreshes its list only in its own frame update, so the two ids are read
    // directly and cannot be out of date.
    if (auto* fixed = dynamic_cast<BiologyLvl3_Point*>(&point)) possibleMoves = {fixed->first, fixed->second};
    point.taken = true;
}

void BilogyLvl3_ballMove1::everyFrame() {
    if (!isLerping) return;
    distance += ball_moves::kBoardGlideStep;
    transform().setPosition(ball_moves::glide(startLerpPos, endLerpPos, distance));
    // Matching x can end the glide before its progress reaches 1, so the ball is then put exactly
    // on the end point.
    if (transform().position().x == endLerpPos.x || distance >= 1.0F) {
        distance = 0.0F;
        transform().setPosition(endLerpPos);
        isLerping = false;
    }
}

// Works through this ball's own lists, so one call resets the whole board. canDecrise is left
// alone because moveTo sets it afresh on each accepted move.
void BilogyLvl3_ballMove1::Restart() {
    if (restart) return;
    selected = Ref<BilogyLvl3_ballMove1>();
    isLerping = false;
    BiologyLvl3Direction::enable = false;
    stopPulsing();

    const auto& layout = ball_moves::startLayout();
    for (std::size_t k = 0; k < layout.size() && k < balls.size(); ++k) {
        Object* ball = balls[k].get();
        if (ball == nullptr) continue;
        ball->transform().setLocalPosition(layout[k].at);
        if (auto* move = ball->get<BilogyLvl3_ballMove1>()) {
            move->currentPoint = layout[k].point;
            move->possibleMoves = {layout[k].moves[0], layout[k].moves[1]};
        }
    }
    for (int id = 1; id <= kPointCount; ++id) {
        BallPoint* point = pointWithId(id);
        if (point == nullptr) continue;
        // Even points hold a ball and odd ones are free, which must agree with the points 6, 8, 4
        // and 2 in startLayout.
        const bool holdsBall = id % 2 == 0;
        point->taken = holdsBall;
        if (!holdsBall) continue;
        // Forgets the object the relay last met, so the new round does not start with a ball from
        // the old one.
        if (auto* relay = point->object().get<OnTriggerEnterEvent>()) relay->otherObj = Ref<Object>();
    }
}

// Ends the pulse and drops the selection, so a point tapped afterwards moves nothing; no collider
// is changed.
void BilogyLvl3_ballMove1::ActivateColliders() {
    stopPulsing();
    selected = Ref<BilogyLvl3_ballMove1>();
}

void BilogyLvl3_ballMove1::DeactivateColliders() {
    for (const Ref<Object>& each : points) {
        if (Object* point = each.get()) {
            for (BoxCollider* collider : point->getAll<BoxCollider>()) collider->setEnabled(false);
        }
    }
}

void BilogyLvl3_ballMove1::ActivateOnMoveListener(int index) {
    // A negative index is dropped before the cast, which would turn -1 into a huge position.
    if (index >= 0) onMove.setEnabled(static_cast<std::size_t>(index), true);
}

void BilogyLvl3_ballMove1::DeactivateOnMoveListener(int index) {
    if (index >= 0) onMove.setEnabled(static_cast<std::size_t>(index), false);
}

// ==== the direction zones

void BiologyLvl3Direction::describe(Schema<BiologyLvl3Direction>& schema) {
    schema.field("point", &BiologyLvl3Direction::point);
}

void BiologyLvl3Direction::whenPointerOver() {
    if (!enable || BilogyLvl3_ballMove1::selected.get().get() == nullptr) return;
    if (BiologyLvl3_Point* target = point.get()) target->Click();
    // Disarmed even if the ball refused the move, so each press gets one attempt and sliding on
    // over a second zone does nothing.
    enable = false;
}

// ==== the pulse

void pulsballs::describe(Schema<pulsballs>& schema) {
    using Self = pulsballs;
    schema.field("scaleUpSize", &Self::scaleUpSize)
        .field("normalScaleSize", &Self::normalScaleSize)
        .field("scaleUp", &Self::scaleUp)
        .field("scaleDown", &Self::scaleDown)
        .field("scaleUpDown", &Self::scaleUpDown)
        .field("speed", &Self::speed);
    schema.operation("Clicked", &Self::Clicked).operation("StopPulsing", &Self::StopPulsing);
}

void pulsballs::whenStarted() {
    // Sizes and speed are set here in code, so values given to these fields by content do not last
    // past the start.
    scaleUpSize = {1.2F, 1.2F, 1.0F};
    normalScaleSize = {1.0F, 1.0F, 1.0F};
    speed = 0.0F;
    instance = Ref<pulsballs>(*this);
}

void pulsballs::Clicked(Ref<Object> ball) { start(startPulsing(ball)); }

Routine pulsballs::startPulsing(Ref<Object> ball) {
    co_await seconds(kPulseDelay);
    pulsingBall = ball;
    // The selection is read after the wait, so a ball released within 0.1 s is remembered here but
    // does not begin to swing.
    if (BilogyLvl3_ballMove1::selected.get().get() != nullptr) {
        scaleUpDown = true;
        scaleUp = true;
    }
}

// Lets the ball shrink for 0.1 s through everyFrame, then the routine sets its final size and
// drops it.
void pulsballs::StopPulsing() {
    scaleUpDown = false;
    scaleUp = false;
    scaleDown = true;
    start(stopPulsing());
}

// A ball let go mid-swing would keep the size it had; it is set back to its normal size as it stops pulsing.
Routine pulsballs::stopPulsing() {
    co_await seconds(kPulseDelay);
    // If a new pulse began during the wait, scaleUp is set again and the size is left alone; the
    // ball is dropped in either case.
    if (Object* ball = pulsingBall.get().get(); ball != nullptr && !scaleUp) {
        ball->transform().setLocalScale(normalScaleSize);
    }
    pulsingBall = Ref<Object>();
}

void pulsballs::everyFrame() {
    Object* ball = pulsingBall.get().get();
    if (ball == nullptr) return;
    glm::vec3 target;
    // Growing wins when both flags are set, as happens when a pulse starts before an earlier
    // shrink has finished.
    if (scaleUp) {
        target = scaleUpSize;
    } else if (scaleDown) {
        target = normalScaleSize;
    } else {
        return;
    }
    speed += engine().time().deltaTime();
    Transform& place = ball->transform();
    // Blends from the current size, not from the start of the swing, so each frame covers a
    // growing share of what is left. With frames of 0.1 s, 1.0 goes to 1.02, then 1.056, then
    // 1.0992 on the way to 1.2.
    place.setLocalScale(math::lerp(place.localScale(), target, speed));
    if (!math::nearlyEqual(place.localScale(), target)) return;
    speed = 0.0F;
    // Each finished swing hands over to the opposite one while scaleUpDown is set. After
    // StopPulsing it is clear, so the shrink ends with both flags off and the ball rests.
    if (scaleUp) {
        scaleUp = false;
        if (scaleUpDown) scaleDown = true;
    } else {
        scaleDown = false;
        if (scaleUpDown) scaleUp = true;
    }
}

// ==== the counter

void newCounter::describe(Schema<newCounter>& schema) {
    using Self = newCounter;
    schema.field("hintPlaying", &Self::hintPlaying)
        .field("counter", &Self::counter)
        .field("finishCounter", &Self::finishCounter)
        .field("bc", &Self::bc);
    schema.operation("IncriseCounter", &Self::IncriseCounter)
        .operation("DecriseCounter", &Self::DecriseCounter)
        .operation("ResetCounter", &Self::ResetCounter)
        .operation("StartHint", &Self::StartHint)
        .operation("Finish", &Self::Finish);
}

void newCounter::whenStarted() { counter = 0; }

void newCounter::IncriseCounter() {
    if (hintPlaying) return;
    ++counter;
    // Tests for equality, so the ending starts on the arrival that reaches the number and not on
    // later ones beyond it.
    if (counter == finishCounter) start(finishing());
}

// Still counts down during a hint, which does no harm to the ending: arrivals are ignored then and
// Finish does not read the count.
void newCounter::DecriseCounter() { --counter; }

void newCounter::ResetCounter() { counter = 0; }

void newCounter::StartHint() { hintPlaying = true; }

void newCounter::Finish() { start(finishing()); }

Routine newCounter::finishing() {
    // Done before the pause, so no tap on these colliders can move a ball while the ending waits.
    for (BoxCollider* collider : object().getAllInChildren<BoxCollider>(true)) engine().destroy(collider);
    if (BoxCollider* collider = bc.get()) engine().destroy(collider);
    co_await seconds(kFinishPause);
    playSound(SOUND_IDS::ACHIEVEMENT);
    Object* parent = object().parent();
    if (parent != nullptr) {
        if (auto* animator = parent->get<Animator>()) animator->setBool("Front", false);
    }
    Object* holder = &object();
    // Climbs three parents and stops early with null if the chain is shorter, in which case the
    // level is not finished from here.
    for (int i = 0; i < kLevelAbove && holder != nullptr; ++i) holder = holder->parent();
    if (holder != nullptr) {
        if (Level* level = holder->get<Level>()) level->FinishLevel();
    }
}

// ==== the ring's ball

void BilogyLvl3_ballMove::describe(Schema<BilogyLvl3_ballMove>& schema) {
    using Self = BilogyLvl3_ballMove;
    schema.field("points", &Self::points)
        .field("currentPoint", &Self::currentPoint)
        .field("isLerping", &Self::isLerping)
        .field("startLerpPos", &Self::startLerpPos)
        .field("endLerpPos", &Self::endLerpPos)
        .field("distance", &Self::distance);
    schema.operation("MoveToNextPoint", &Self::MoveToNextPoint);
}

void BilogyLvl3_ballMove::MoveToNextPoint() {
    const int count = static_cast<int>(points.size());
    if (count == 0) return;
    const int next = ball_moves::nextOnRing(currentPoint, count);
    BiologyLvl3_Point* target = points[static_cast<std::size_t>(next)].get();
    // A taken or unset next point stops the ball where it is; it does not skip ahead to a later
    // free one.
    if (target == nullptr || target->taken) return;
    // The range test lets the ball begin off the ring: from -1 there is no point to free, and the
    // next index is 0.
    if (currentPoint >= 0 && currentPoint < count) {
        if (BiologyLvl3_Point* left = points[static_cast<std::size_t>(currentPoint)].get()) left->taken = false;
    }
    currentPoint = next;
    target->taken = true;
    startLerpPos = transform().position();
    endLerpPos = target->transform().position();
    distance = 0.0F;
    isLerping = true;
}

void BilogyLvl3_ballMove::everyPhysicsStep() {
    if (!isLerping) return;
    distance += ball_moves::kRingGlideStep;
    // The collider is switched on at the first step of a glide if it was off, and stays on after
    // the ball arrives.
    if (auto* collider = object().get<Collider>(); collider != nullptr && !collider->enabled())
        collider->setEnabled(true);
    transform().setPosition(ball_moves::glide(startLerpPos, endLerpPos, distance));
    // Steps of 0.1 bring the progress to 1 on the tenth step, where glide returns the end point
    // itself, so this comparison is sure to match by then.
    if (transform().position().x != endLerpPos.x) return;
    distance = 0.0F;
    transform().setPosition(endLerpPos);
    isLerping = false;
}

}  // namespace lk
