/*
 * Links the 2D collider and body components to the running physics system: enabling one attaches
 * it and disabling one detaches it. Without a running system both do nothing, and the system's
 * constructor later takes in whatever is already enabled. Box and polygon colliders that were
 * given no shape first take the rectangle of their object's drawing, so that the shape is there
 * before they are attached.
 */
#include "engine/physics/collider_2d.hpp"

#include <algorithm>

#include "engine/physics/nearest_body.hpp"
#include "engine/physics/physics.hpp"

namespace lk {

LK_COMPONENT(BoxCollider2D);
LK_COMPONENT(CircleCollider2D);
LK_COMPONENT(PolygonCollider2D);
LK_COMPONENT(RigidBody2D);

namespace {

/// Where a 2D collider that is given no size stands: the rectangle of its object's drawing, or a unit square.
std::pair<glm::vec2, glm::vec2> drawnRectangle(const Object& object) {
    // A drawing with no width or no height counts as no drawing: a line of 3 by 0 gives the unit
    // square about the origin, not a box without area.
    const auto drawn = physics::drawnBounds(object);
    if (drawn && drawn->size.x != 0.0F && drawn->size.y != 0.0F) {
        return {glm::vec2(drawn->centre), glm::vec2(drawn->size)};
    }
    return {glm::vec2(0.0F), glm::vec2(1.0F)};
}

}  // namespace

void Collider2D::describe(Schema<Collider2D>& schema) {
    schema.field("isTrigger", &Collider2D::isTrigger).field("offset", &Collider2D::offset);
}

RigidBody2D* Collider2D::attachedBody() const { return nearestLiveBody<RigidBody2D>(object()); }

void Collider2D::whenEnabled() {
    if (PhysicsSystem* system = PhysicsSystem::current()) system->attach(*this);
}

void Collider2D::whenDisabled() {
    if (PhysicsSystem* system = PhysicsSystem::current()) system->detach(*this);
}

void BoxCollider2D::describe(Schema<BoxCollider2D>& schema) {
    schema.inherit<Collider2D>();
    schema.field("size", &BoxCollider2D::size);
}

void BoxCollider2D::whenBuilt() {
    // Compares both edges exactly, so a size of (0, 2) is kept as given. A fitted size has no zero
    // edge, so later calls return here and leave the offset alone.
    if (size != kFitToDrawing) return;
    const auto [centre, extent] = drawnRectangle(object());
    size = extent;
    offset = centre;
}

void BoxCollider2D::whenEnabled() {
    whenBuilt();  // a box added by code was never built
    Collider2D::whenEnabled();
}

void CircleCollider2D::describe(Schema<CircleCollider2D>& schema) {
    schema.inherit<Collider2D>();
    schema.field("radius", &CircleCollider2D::radius);
}

void PolygonCollider2D::describe(Schema<PolygonCollider2D>& schema) {
    schema.inherit<Collider2D>();
    schema.field("points", &PolygonCollider2D::points);
}

void PolygonCollider2D::whenBuilt() {
    if (!points.empty()) return;
    const auto [centre, extent] = drawnRectangle(object());
    // The centre goes into the corners and the offset stays as it was, unlike the box. An extent
    // of (2, 4) about (1, 0) gives h = (1, 2) and the corners (0, -2), (2, -2), (2, 2), (0, 2).
    const glm::vec2 h = extent * 0.5F;
    points = {centre + glm::vec2(-h.x, -h.y), centre + glm::vec2(h.x, -h.y), centre + glm::vec2(h.x, h.y),
              centre + glm::vec2(-h.x, h.y)};
}

void PolygonCollider2D::whenEnabled() {
    // Must come before the attach, for a polygon added by code may still have no corners.
    whenBuilt();
    Collider2D::whenEnabled();
}

void RigidBody2D::describe(Schema<RigidBody2D>& schema) {
    schema.field("mass", &RigidBody2D::mass)
        .field("drag", &RigidBody2D::drag)
        .field("angularDrag", &RigidBody2D::angularDrag)
        .field("gravityScale", &RigidBody2D::gravityScale)
        .field("isKinematic", &RigidBody2D::isKinematic)
        .field("bounce", &RigidBody2D::bounce)
        .field("friction", &RigidBody2D::friction)
        .field("freezePositionX", &RigidBody2D::freezePositionX)
        .field("freezePositionY", &RigidBody2D::freezePositionY)
        .field("freezeRotation", &RigidBody2D::freezeRotation);
}

void RigidBody2D::addForce(const glm::vec2& force, ForceMode mode) { pushes_.add(force, mode); }

// The mass is read here, at the step, so a change of mass after addForce still counts for that
// push.
glm::vec2 RigidBody2D::takePushes(float seconds) { return pushes_.take(seconds, mass); }

void RigidBody2D::whenEnabled() {
    if (PhysicsSystem* system = PhysicsSystem::current()) system->attach(*this);
}

void RigidBody2D::whenDisabled() {
    if (PhysicsSystem* system = PhysicsSystem::current()) system->detach(*this);
}

}  // namespace lk
