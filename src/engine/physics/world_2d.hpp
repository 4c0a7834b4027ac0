#pragma once

#include "engine/physics/registry.hpp"

// The 2D world behind the physics system. Only the physics system includes this header.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/contact_rules.hpp"
#include "engine/physics/physics.hpp"

class b2World;
class b2Body;
class b2Fixture;
class b2ContactListener;

namespace lk::physics {

/// 2D bodies and colliders on one world. A collider without a body stands on a fixed body of its own that follows
/// its transform; a body's colliders are fixed to it.
class World2D {
public:
    World2D();
    ~World2D();
    World2D(const World2D&) = delete;
    World2D& operator=(const World2D&) = delete;

    /// Joining gives the collider a new registration number; leaving returns it, or 0 when it was not there.
    std::uint64_t attach(Collider2D& collider);
    std::uint64_t detach(const Collider2D& collider);
    void attach(RigidBody2D& body);
    void detach(const RigidBody2D& body);
    /// Takes out whatever has this handle; returns the collider's registration number, or 0.
    std::uint64_t forget(Handle handle);

    /// Moves the bodies by one step, then finds the trigger pairs and the solid contacts that touch.
    void step(float seconds);
    const std::vector<ContactPair>& triggerPairs() const { return triggerPairs_; }
    const std::vector<SolidContact2D>& solidContacts() const { return solidContacts_; }

    Collider2D* collider(std::uint64_t seq) const;
    RigidBody2D* bodyOf(std::uint64_t colliderSeq) const;

    std::optional<RayHit2D> castRay(const Ray& ray, float maxDistance, int layerMask);

    const glm::vec2& gravity() const { return gravity_; }
    void setGravity(const glm::vec2& gravity);

private:
    struct ColliderEntry;
    struct BodyEntry;

    /// Brings bodies and colliders in line with their objects; moved objects carry their bodies along.
    void place();
    void placeBody(BodyEntry& body);
    void placeCollider(ColliderEntry& collider);
    void rebuildFixtures(ColliderEntry& collider, b2Body& host, const std::vector<float>& geometry);
    void prepareBodies(float seconds);
    void readBodies();
    void findSolidContacts();
    void findTriggerPairs();
    void removeEntry(ColliderEntry& entry);
    void removeEntry(BodyEntry& entry);

    glm::vec2 gravity_{0.0F, -9.81F};
    std::uint64_t nextSeq_ = 1;
    PhysicsRegistry<ColliderEntry> colliders_;  ///< By registration number.
    PhysicsRegistry<BodyEntry> bodies_;
    std::vector<ContactPair> triggerPairs_;
    std::vector<SolidContact2D> solidContacts_;
    std::unique_ptr<b2ContactListener> mixer_;
    std::unique_ptr<b2World> world_;
};

}  // namespace lk::physics
