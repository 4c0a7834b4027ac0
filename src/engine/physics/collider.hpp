#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/physics/pushes.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

namespace lk {

class RigidBody;
namespace physics {
class World3D;
}

/// A 3D shape on an object, met by rays, triggers and bodies. It stands where its object stands, moved by `center`
/// and sized by the object's scale; the engine takes every move of the transform into account, also within a tick.
/// Colliders without a body stay where their transform puts them.
class Collider : public Component {
public:
    bool isTrigger = false;  ///< Meets without pushing; both sides are told at enter, at every step of stay, at exit.
    glm::vec3 center{0.0F};  ///< In the object's own space, before its scale.

    static void describe(Schema<Collider>& schema);

    /// The enabled body that moves this collider: on its own object or else on the nearest ancestor with one; null
    /// when none.
    RigidBody* attachedBody() const;

protected:
    void whenEnabled() override;
    void whenDisabled() override;
};

/// A box, its edges along the object's axes.
class BoxCollider final : public Collider {
public:
    /// A size that means "not told": the box takes the object's drawing when built (see `physics::DrawnBounds`), or a
    /// unit cube when nothing is drawn.
    static constexpr glm::vec3 kFitToDrawing{0.0F};

    glm::vec3 size{kFitToDrawing};  ///< Edge lengths in the object's own space; 0 along an axis gives a flat box.

    static void describe(Schema<BoxCollider>& schema);

protected:
    void whenBuilt() override;
    void whenEnabled() override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5F;  ///< In the object's own space; the largest scale of the three applies.

    static void describe(Schema<SphereCollider>& schema);
};

/// The axis a capsule lies along.
enum class CapsuleAxis : std::uint8_t { X, Y, Z };
template <>
struct EnumNames<CapsuleAxis> {
    static constexpr std::array<std::string_view, 3> names{"x", "y", "z"};
};

/// A cylinder with half spheres at both ends.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5F;                     ///< In the object's own space.
    float height = 2.0F;                     ///< End to end, both caps included; never below twice the radius.
    CapsuleAxis direction = CapsuleAxis::Y;  ///< The axis of the object that it lies along.

    static void describe(Schema<CapsuleCollider>& schema);
};

/// Moves its object under gravity, forces and contacts with the colliders of its object and of those descendants that
/// have no body of their own. It moves with no collider at all. Writing its object's transform puts it there and
/// keeps its velocity. A kinematic body is moved only by its transform and pushes the others.
class RigidBody final : public Component {
public:
    float mass = 1.0F;          ///< Kilograms.
    float drag = 0.0F;          ///< Per second: each step keeps 1 / (1 + drag × step) of the velocity.
    float angularDrag = 0.05F;  ///< Per second, as `drag` for turning.
    bool useGravity = true;     ///< Falls by the world's gravity (`physics::setGravity`).
    bool isKinematic = false;   ///< Follows its transform only; forces and velocity are ignored.
    float bounce = 0.0F;        ///< Share of the speed kept off a surface, 0 to 1; a contact takes the product of both.
    float friction = 0.6F;      ///< A contact takes the product of both sides; a collider without a body counts 1.
    bool freezePositionX = false;  ///< World axes that contacts and forces never move it along.
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;  ///< World axes that it never turns about.
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    static void describe(Schema<RigidBody>& schema);

    /// World units per second.
    const glm::vec3& velocity() const { return velocity_; }
    void setVelocity(const glm::vec3& velocity) { velocity_ = velocity; }
    /// Radians per second about each world axis.
    const glm::vec3& angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const glm::vec3& velocity) { angularVelocity_ = velocity; }
    /// Pushes at the centre. Pushes add up until the next physics step, which applies and forgets them.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Freezes every position and rotation axis.
    void freezeAll();
    /// Freezes the three rotation axes.
    void freezeRotation();

protected:
    void whenEnabled() override;
    void whenDisabled() override;

private:
    friend class physics::World3D;

    /// The change of velocity that the pushes since the last step make over a step of `seconds`; forgets them.
    glm::vec3 takePushes(float seconds);

    glm::vec3 velocity_{0.0F};
    glm::vec3 angularVelocity_{0.0F};
    Pushes<glm::vec3> pushes_;  ///< Given since the last step.
};

/// Pushes the body on its own object with the same force at every physics step while enabled.
class ConstantForce final : public Component {
public:
    glm::vec3 force{0.0F};  ///< Newtons, in world axes.

    static void describe(Schema<ConstantForce>& schema);

protected:
    void everyPhysicsStep() override;
};

/// A solid contact of two 3D colliders where a moving body takes part, as told to one side: what it met.
struct Collision {
    Ref<Collider> collider;            ///< The other collider.
    Ref<RigidBody> body;               ///< The other body, or none.
    glm::vec3 point{0.0F};             ///< Where they touch, in world space.
    glm::vec3 normal{0.0F};            ///< Unit length, from the other side towards this one.
    glm::vec3 relativeVelocity{0.0F};  ///< This side's velocity minus the other's, when they met.

    /// The other collider's object.
    Object& object() const { return collider->object(); }
};

}  // namespace lk
