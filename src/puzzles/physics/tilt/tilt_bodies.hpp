#pragma once

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "puzzles/physics/tilt/tilt_rules.hpp"

namespace lk {

class Object;
class RigidBody;

/// A heavy object at the room's edge (a water cooler, a monitor on its trolley) that the player pushes sideways by
/// tilting the device until it uncovers a ladder; it then locks in place and fires `ladderDiscovered`. It needs a 3D
/// body, a box collider and a sprite on its object; the normal set-up also hides its second child once the ladder
/// shows. The body must not fall: its collider is off while it moves.
class AccelerometerLadder final : public Component {
public:
    float speed = 5.0F;  ///< Newtons per g of tilt. Warning: the mirrored set-up needs a negative value.
    /// The set-up at the right edge: the ladder lies at smaller x and a left tilt pushes.
    bool mirror = false;
    Ref<Object> ladderPos;  ///< Its world position is where the object stops, uncovering the ladder.
    Event ladderDiscovered;
    bool active = true;  ///< Tilt moves the object.
    bool once = false;   ///< The moving sound has played.

    static void describe(Schema<AccelerometerLadder>& schema);

    void SetAcitve(bool b);
    /// Switches the object's box collider on; called by name just after the ladder is uncovered.
    void Delay();

protected:
    void everyFrame() override;

private:
    void uncover(RigidBody& body);
};

/// A 2D ball that the tilt rolls along x, turning as it goes, while the level screen shows.
class Accelerometer final : public Component {
public:
    float speed = 1.0F;          ///< Newtons per g of tilt.
    float rotationSpeed = 0.0F;  ///< Degrees of turn about z per unit of local x.

    static void describe(Schema<Accelerometer>& schema);

protected:
    void everyFrame() override;
};

/// A cart that the tilt rolls along x once `active`, turning its wheels, rumbling while it rolls and bumping at the
/// ends of its track (colliders named "Left" and "Right").
class AccelerometerDesk final : public Component {
public:
    float speed = 1.0F;  ///< Newtons per g of tilt.
    Ref<Object> leftWheel;
    Ref<Object> rightWheel;
    bool active = false;   ///< Tilt moves the cart; the desks in its way switch it on.
    float startX = 0.0F;   ///< The cart's local x when it started, plus 4: where the wheels read no turn.
    bool once = false;     ///< The rolling sound played in the last 3 s.
    bool oneTime = false;  ///< The first bump into the trigger named "Right" sounded.

    static void describe(Schema<AccelerometerDesk>& schema);

    void SetAcitve(bool b);
    /// Lets the rolling sound play again; called by name 3 s after it played.
    void test();

protected:
    void whenStarted() override;
    void everyFrame() override;
    void whenCollisionEntered(const Collision& contact) override;
    void whenTriggerEntered(Collider& other) override;
};

/// The marble of the marble field: the tilt rolls it in both directions. Dropping off the field's lower edge (local y
/// below -0.05) restarts the field on the object named "mini igrica".
class BallAccelerometer final : public Component {
public:
    float speed = 1.0F;  ///< Newtons per g of tilt.

    static void describe(Schema<BallAccelerometer>& schema);

protected:
    void everyFrame() override;
};

/// A ball rolled by the tilt in both directions with its speed capped at `maxForce`, the tilt maze's. Its finish
/// closes the close-up three objects up and then finishes the level five objects up.
class MoveMove final : public Component {
public:
    float speed = 1.0F;  ///< Newtons per g of tilt.
    /// The cap, in newtons for the force and in units a second for the velocity. Warning: a tilt force above it is
    /// cut only on every other frame, and only when positive.
    float maxForce = 1.0F;
    tilt::CappedPush push;  ///< The force of the previous frame.

    static void describe(Schema<MoveMove>& schema);

    /// The ball has reached its goal: it stops, and the close-up closes and the room is solved.
    void Finish();
    /// Bound in content to the ball's drag; the tilt alone moves it.
    void OnMove();

protected:
    void everyFrame() override;

private:
    Routine finishing();
};

/// A body steered by the arrow keys as input axes, under a gravity along the view. Warning: it sets the world's
/// gravity to (0, 0, -1) at every physics step and nothing restores it, so no room may hold it.
class MoveControl final : public Component {
public:
    float speed = 1.0F;  ///< The force is the axis times the square of it.

    static void describe(Schema<MoveControl>& schema);

protected:
    void whenStarted() override;
    void everyPhysicsStep() override;
};

}  // namespace lk
