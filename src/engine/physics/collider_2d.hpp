#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.hpp"
#include "engine/physics/pushes.hpp"

namespace lk {

class RigidBody2D;
namespace physics {
class World2D;
}

/// A flat shape in its object's x-y plane, at its object's depth, met by 2D triggers, 2D bodies and the pointer. Only
/// the turn about z counts; 2D colliders never meet 3D ones.
class Collider2D : public Component {
public:
    bool isTrigger = false;  ///< Meets without pushing; both sides are told at enter, at every step of stay, at exit.
    glm::vec2 offset{0.0F};  ///< In the object's own space, before its scale.

    static void describe(Schema<Collider2D>& schema);

    /// The enabled 2D body that moves this collider: on its own object or else on the nearest ancestor with one; null
    /// when none.
    RigidBody2D* attachedBody() const;

protected:
    void whenEnabled() override;
    void whenDisabled() override;
};

class BoxCollider2D final : public Collider2D {
public:
    /// A size that means "not told": the box takes the object's drawing when built, or a unit square.
    static constexpr glm::vec2 kFitToDrawing{0.0F};

    glm::vec2 size{kFitToDrawing};  ///< Edge lengths in the object's own space.

    static void describe(Schema<BoxCollider2D>& schema);

protected:
    void whenBuilt() override;
    void whenEnabled() override;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5F;  ///< In the object's own space; the larger of the x and y scales applies.

    static void describe(Schema<CircleCollider2D>& schema);
};

/// A polygon given by its corners in order, either way round; it may be concave but must not cross itself. With no
/// corners it takes the rectangle of the object's drawing when built, or a unit square.
class PolygonCollider2D final : public Collider2D {
public:
    std::vector<glm::vec2> points;  ///< In the object's own space, before its scale.

    static void describe(Schema<PolygonCollider2D>& schema);

protected:
    void whenBuilt() override;
    void whenEnabled() override;
};

/// Moves its object in the x-y plane under 2D gravity, forces and contacts with the 2D colliders of its object and of
/// those descendants that have no 2D body of their own. Writing its object's transform keeps its velocity.
class RigidBody2D final : public Component {
public:
    float mass = 1.0F;          ///< Kilograms.
    float drag = 0.0F;          ///< Per second: each step keeps 1 / (1 + drag × step) of the velocity.
    float angularDrag = 0.05F;  ///< Per second, as `drag` for turning.
    float gravityScale = 1.0F;  ///< Times the world's 2D gravity (`physics::setGravity2D`); 0 floats.
    bool isKinematic = false;   ///< Follows its transform only; forces and velocity are ignored.
    float bounce = 0.0F;        ///< Share of the speed kept off a surface, 0 to 1; a contact takes the product of both.
    float friction = 0.6F;      ///< A contact takes the product of both sides; a collider without a body counts 1.
    bool freezePositionX = false;  ///< Never moves along world x.
    bool freezePositionY = false;  ///< Never moves along world y.
    bool freezeRotation = false;   ///< Never turns.

    static void describe(Schema<RigidBody2D>& schema);

    /// World units per second.
    const glm::vec2& velocity() const { return velocity_; }
    void setVelocity(const glm::vec2& velocity) { velocity_ = velocity; }
    /// Degrees per second, counterclockwise.
    float angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }
    /// Pushes at the centre. Pushes add up until the next physics step, which applies and forgets them.
    void addForce(const glm::vec2& force, ForceMode mode = ForceMode::Force);

protected:
    void whenEnabled() override;
    void whenDisabled() override;

private:
    friend class physics::World2D;

    /// The change of velocity that the pushes since the last step make over a step of `seconds`; forgets them.
    glm::vec2 takePushes(float seconds);

    glm::vec2 velocity_{0.0F};
    float angularVelocity_ = 0.0F;
    Pushes<glm::vec2> pushes_;  ///< Given since the last step.
};

/// A solid contact of two 2D colliders where a moving body takes part, as told to one side: what it met.
struct Collision2D {
    Ref<Collider2D> collider;          ///< The other collider.
    Ref<RigidBody2D> body;             ///< The other body, or none.
    glm::vec2 point{0.0F};             ///< Where they touch, in world space.
    glm::vec2 normal{0.0F};            ///< Unit length, from the other side towards this one.
    glm::vec2 relativeVelocity{0.0F};  ///< This side's velocity minus the other's, when they met.

    /// The other collider's object.
    Object& object() const { return collider->object(); }
};

}  // namespace lk
