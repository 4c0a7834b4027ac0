#pragma once

#include "engine/physics/registry.hpp"

// The 3D worlds behind the physics system. Only the physics system includes this header.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/contact_rules.hpp"
#include "engine/physics/physics.hpp"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlappingPairCache;

namespace lk::physics {

/// What a collider's shape measures in world units; a change rebuilds the shape.
struct ShapeKey3D {
    int kind = -1;
    glm::vec3 dims{0.0F};
    bool operator==(const ShapeKey3D&) const = default;
};

/// 3D bodies on one world that simulates them against the solid colliders, and every enabled collider, triggers
/// included, on a second world that rays, overlaps and trigger contacts use. Bodies step from their objects' poses,
/// so a transform written between steps moves them and keeps their velocity.
class World3D {
public:
    World3D();
    ~World3D();
    World3D(const World3D&) = delete;
    World3D& operator=(const World3D&) = delete;

    /// Joining gives the collider a new registration number; leaving returns it, or 0 when it was not there.
    std::uint64_t attach(Collider& collider);
    std::uint64_t detach(const Collider& collider);
    void attach(RigidBody& body);
    void detach(const RigidBody& body);
    /// Takes out whatever has this handle; returns the collider's registration number, or 0.
    std::uint64_t forget(Handle handle);

    /// Moves the bodies by one step, then finds the trigger pairs and the solid contacts that touch.
    void step(float seconds);
    const std::vector<ContactPair>& triggerPairs() const { return triggerPairs_; }
    const std::vector<SolidContact3D>& solidContacts() const { return solidContacts_; }

    /// The collider registered under this number and still enabled, or null.
    Collider* collider(std::uint64_t seq) const;
    /// The body that moved the collider at the last placement, or null.
    RigidBody* bodyOf(std::uint64_t colliderSeq) const;

    std::optional<RayHit> castRay(const Ray& ray, float maxDistance, int layerMask);
    std::vector<Collider*> overlapSphere(const glm::vec3& centre, float radius, int layerMask);

    const glm::vec3& gravity() const { return gravity_; }
    void setGravity(const glm::vec3& gravity) { gravity_ = gravity; }

private:
    struct ColliderEntry;
    struct BodyEntry;

    /// Brings every collider in line with its object: shape, pose, trigger flag, layer and body.
    void placeColliders();
    void prepareBodies(float seconds);
    void configure(BodyEntry& body, const std::vector<ColliderEntry*>& children, float mass);
    void readBodies();
    void findSolidContacts();
    void findTriggerPairs();
    std::uint64_t colliderAt(const btCollisionObject* object, int child) const;
    void removeEntry(ColliderEntry& entry);
    void removeEntry(BodyEntry& entry);

    glm::vec3 gravity_{0.0F, -9.81F, 0.0F};
    std::uint64_t nextSeq_ = 1;
    PhysicsRegistry<ColliderEntry> colliders_;  ///< By registration number.
    PhysicsRegistry<BodyEntry> bodies_;
    std::vector<ContactPair> triggerPairs_;
    std::vector<SolidContact3D> solidContacts_;

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btCollisionDispatcher> queryDispatcher_;
    std::unique_ptr<btOverlappingPairCache> queryPairs_;
    std::unique_ptr<btBroadphaseInterface> queryBroadphase_;
    std::unique_ptr<btCollisionWorld> query_;
};

}  // namespace lk::physics
