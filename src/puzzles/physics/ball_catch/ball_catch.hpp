#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace lk {

class BoxController;

/// The spawner of the catching game: balls of the template kinds fall in turn from random places of a band at the
/// top, and the seven-segment display counts the wanted balls still missing. It sits under the room's root, whose
/// `Level` the last catch finishes, and the falling balls are its children.
class BallsSpown final : public Component {
public:
    static inline ClassWide<bool> startBalls;    ///< The game runs.
    static inline ClassWide<int> collected;      ///< Wanted balls caught in this game.
    static inline ClassWide<float> minX{-3.0F};  ///< The spawn band, in the spawner's local x.
    static inline ClassWide<float> maxX{2.5F};
    int numOfWantedBall = 4;         ///< Wanted balls to catch.
    float ballEverySec = 1.0F;       ///< Seconds between two balls.
    std::vector<Ref<Object>> balls;  ///< The ball templates, in spawn order.
    int ballIndex = 0;               ///< The template that falls next.
    Ref<Object> displayNumber;       ///< Carries the `DisplayNumber8Segments` of the balls still missing.

    static void describe(Schema<BallsSpown>& schema);

    /// Starts (or starts again) the fall of balls.
    void StartBallsSpowning();
    /// A wanted ball landed in the box.
    void BallCollected();
    /// The game failed: the count and the balls start over.
    void Restart();
    void DestroyAllBalls();

protected:
    void whenStarted() override;

private:
    Routine spawn();
    void show(int number) const;
    void cheer();
    RoutineHandle spawning_;  ///< The running spawn routine, so that it can be stopped.
};

/// A falling ball. A wanted ball must land in the box (the trigger named "wooden-box"); an unwanted one must fall to
/// the floor (the trigger named "Pod", beside a solid floor of that name), where it bounces away and goes. Either
/// mistake starts the game over.
class BallFalling final : public Component {
public:
    bool wantedBall = false;
    Event onRightBall;   ///< A wanted ball was caught.
    Event onGameOver;    ///< An unwanted ball was caught.
    Event onBallBounce;  ///< The ball hit the floor.
    Ref<Object> box;     ///< The catching box, the object tagged "box7.4", looked up when the ball starts.
    bool once = false;   ///< The bounce sound has played.

    static void describe(Schema<BallFalling>& schema);

protected:
    void whenStarted() override;
    void whenCollisionEntered(const Collision& contact) override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;

private:
    BallsSpown* spawner() const;
    BoxController* boxController() const;
    void fail();
};

/// The wooden box dragged along the floor to catch the balls. Pressing it starts the game; after a failure it is
/// parked where it started and takes no drags until it is pressed again. Caught balls show as pictures inside it.
class BoxController final : public Component {
public:
    Ref<Object> ballSpowner;               ///< Carries the `BallsSpown`.
    std::vector<Ref<Object>> ballsInside;  ///< One picture per catch.
    glm::vec3 startPos{0.0F};              ///< The box's position at start.
    glm::vec3 oldPosition{0.0F};           ///< The last drag point.
    bool ended = false;                    ///< Parked after a failure.
    bool once = false;                     ///< Its plan step has been marked.

    static void describe(Schema<BoxController>& schema);

    /// The box pressed: a game that is not running starts.
    void StartBalls();
    /// The box dragged: it follows the finger along the floor.
    void OnMove();
    void SetStepDoneOne();
    void ResetPosition();
    void ShowBallInside(int index);
    void RemoveBallsInside();

protected:
    void whenStarted() override;

private:
    glm::vec3 touchPoint() const;
};

/// Something that simply falls by a fixed amount each frame.
class BallFallingBox final : public Component {
public:
    float speed = 0.08F;  ///< World units per frame, not scaled by time.

    static void describe(Schema<BallFallingBox>& schema);

protected:
    void everyFrame() override;
};

}  // namespace lk
