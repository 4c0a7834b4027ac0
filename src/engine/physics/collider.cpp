/*
 * Exposes the fields of colliders, bodies and constant forces to content by name, and ties their
 * enabled state to the physics system. Enabling a collider or body attaches it to the current
 * system and disabling detaches it; with no current system, both do nothing. A box settles its
 * size before it is attached. Forces gather in the body until a step takes them as a change of
 * velocity.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>

#include "engine/physics/nearest_body.hpp"
#include "engine/physics/physics.hpp"

namespace lk {

LK_COMPONENT(BoxCollider);
LK_COMPONENT(SphereCollider);
LK_COMPONENT(CapsuleCollider);
LK_COMPONENT(RigidBody);
LK_COMPONENT(ConstantForce);

// ---- colliders

void Collider::describe(Schema<Collider>& schema) {
    schema.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

RigidBody* Collider::attachedBody() const { return nearestLiveBody<RigidBody>(object()); }

void Collider::whenEnabled() {
    if (PhysicsSystem* system = PhysicsSystem::current()) system->attach(*this);
}

void Collider::whenDisabled() {
    if (PhysicsSystem* system = PhysicsSystem::current()) system->detach(*this);
}

void BoxCollider::describe(Schema<BoxCollider>& schema) {
    schema.inherit<Collider>();
    schema.field("size", &BoxCollider::size);
}

void BoxCollider::whenBuilt() {
    // Only a size of zero on all three axes asks for a fit: (2, 0, 1) differs from it and stays a
    // flat box. Both branches below leave a non-zero size, so a later call returns here and keeps
    // `size` and `center`.
    if (size != kFitToDrawing) return;
    const auto drawn = physics::drawnBounds(object());
    if (drawn && drawn->size != glm::vec3(0.0F)) {
        size = drawn->size;
        center = drawn->centre;
    } else {
        // `center` keeps its value here, since there is no drawing to take one from.
        size = glm::vec3(1.0F);
    }
}

void BoxCollider::whenEnabled() {
    // Must come before the attach below, so that the system never receives the unset size.
    whenBuilt();  // a box added by code was never built
    Collider::whenEnabled();
}

void SphereCollider::describe(Schema<SphereCollider>& schema) {
    schema.inherit<Collider>();
    schema.field("radius", &SphereCollider::radius);
}

void CapsuleCollider::describe(Schema<CapsuleCollider>& schema) {
    schema.inherit<Collider>();
    schema.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

// ---- bodies

void RigidBody::describe(Schema<RigidBody>& schema) {
    schema.field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("bounce", &RigidBody::bounce)
        .field("friction", &RigidBody::friction)
        .field("freezePositionX", &RigidBody::freezePositionX)
        .field("freezePositionY", &RigidBody::freezePositionY)
        .field("freezePositionZ", &RigidBody::freezePositionZ)
        .field("freezeRotationX", &RigidBody::freezeRotationX)
        .field("freezeRotationY", &RigidBody::freezeRotationY)
        .field("freezeRotationZ", &RigidBody::freezeRotationZ);
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) { pushes_.add(force, mode); }

// The mass is read here and not in `addForce`, so a change of mass before the step also counts for
// pushes already given.
glm::vec3 RigidBody::takePushes(float seconds) { return pushes_.take(seconds, mass); }

void RigidBody::freezeAll() {
    freezePositionX = freezePositionY = freezePositionZ = true;
    freezeRotation();
}

void RigidBody::freezeRotation() { freezeRotationX = freezeRotationY = freezeRotationZ = true; }

void RigidBody::whenEnabled() {
    if (PhysicsSystem* system = PhysicsSystem::current()) system->attach(*this);
}

void RigidBody::whenDisabled() {
    if (PhysicsSystem* system = PhysicsSystem::current()) system->detach(*this);
}

void ConstantForce::describe(Schema<ConstantForce>& schema) { schema.field("force", &ConstantForce::force); }

void ConstantForce::everyPhysicsStep() {
    // Looked up at every step, so the body may be added or removed while this component is
    // enabled.
    if (auto* body = object().get<RigidBody>()) body->addForce(force);
}

}  // namespace lk
