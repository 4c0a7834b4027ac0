#pragma once

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"
#include "puzzles/physics/basketball/basketball_rules.hpp"

namespace lk {

class Collider;
struct Collision;
class Object;

/// The timed basketball game, on the room's root beside its `Level`: the first press of a ball starts a countdown of
/// seven seconds on a seven-segment digit, enough baskets before it runs out solve the room, and a run-out lays out a
/// fresh set of balls. Each run plays with a copy of the `balls` template made under this object.
class PointCounter7_5 final : public Component {
public:
    static inline ClassWide<int> currentPoints{0};  ///< Baskets in the current run.
    static inline ClassWide<bool> count{false};     ///< The countdown runs.

    int points = 3;             ///< Baskets needed.
    Ref<Object> balls;          ///< The ball-set template; it stays inactive, and its children are the balls.
    Ref<Object> ballsInstance;  ///< The set being played, a copy of `balls`.
    Ref<Object> firstBall;      ///< Child 0 of the set being played, the one a hint demonstrates.
    Ref<Object> displayNumber;  ///< Carries the `DisplayNumber8Segments` of the countdown.
    float time = basketball::kRunSeconds;  ///< Seconds left in the run.
    bool soundPlaying = false;             ///< The last-seconds sound has started in this run.
    Event onTimerEnd;

    static void describe(Schema<PointCounter7_5>& schema);

    /// A hint's demonstration begins: a fresh set waits, and only its first ball may be taken.
    void SetFirstBall();
    /// The demonstration is over: every ball may be taken and the countdown runs at once.
    void ResumeAfterHint();
    /// Lets taps reach the room, or not.
    void ActivateAllBalls(bool b);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void freshSet();
    void showDigit(int digit);
    Routine cheerLater();
};

/// One basketball: it follows the finger while dragged, never through the floor or the steps, and shows its shadow
/// while it rests on one of them. Its press, drag and release are bound in the room.
class Ball7_5 final : public Component {
public:
    static inline ClassWide<bool> move{false};  ///< Balls follow the finger; a wall's touch clears it for all.

    float localYGround = 0.0F;  ///< The floor's height, in the ball's parent's coordinates.
    float localYSteps = 0.0F;   ///< The lower step's height.
    float localYSteps2 = 0.0F;  ///< The upper step's height.
    float localXStep = 0.0F;    ///< The lower step's right end.
    float localXStep2 = 0.0F;   ///< The lower step's left end; the upper step lies left of it.
    Ref<Object> senka;          ///< The ball's shadow.

    static void describe(Schema<Ball7_5>& schema);

    void Pressed();
    void OnMove();

protected:
    void everyFrame() override;

private:
    basketball::Surfaces surfaces() const;
};

/// The contacts of a ball, on a child of it with a sphere trigger of its own: the board, the rim, the floor, the
/// steps, the walls and the basket, told apart by the other object's name or tag.
class callParentBall final : public Component {
public:
    Event onBallBounce;
    Event onHit;           ///< The board or the rim.
    Event onPoint;         ///< A basket. Listener 0 is the hint's, switched on only while a hint demonstrates.
    Ref<Object> mrezica;   ///< The basket's net, found by its tag when started.
    Ref<Object> pointer;   ///< The hint pointer, hidden at the first basket of a run.
    bool pogodak = false;  ///< This ball has scored.

    static void describe(Schema<callParentBall>& schema);

protected:
    void whenStarted() override;
    void whenTriggerEntered(Collider& other) override;
    void whenCollisionEntered(const Collision& contact) override;

private:
    void met(Object& other);
    void scored();
    Routine bounceSound();
};

}  // namespace lk
