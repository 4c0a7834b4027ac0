#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/contact_rules.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"

namespace lk::physics {

constexpr float kUnlimited = std::numeric_limits<float>::infinity();
constexpr int kAllLayers = -1;  ///< A layer mask: bit i set takes objects of layer i.

/// The nearest 3D collider along a ray.
struct RayHit {
    Ref<Collider> collider;
    Ref<RigidBody> body;     ///< The collider's body, or none.
    glm::vec3 point{0.0F};   ///< World space.
    glm::vec3 normal{0.0F};  ///< Of the surface hit, unit length.
    float distance = 0.0F;   ///< From the ray's origin, in world units.

    /// The body's object when the collider belongs to a body, else the collider's own object.
    Object& object() const { return body ? body->object() : collider->object(); }
};

/// The nearest enabled 3D collider along the ray within `maxDistance`, triggers included, on the layers of
/// `layerMask`. It sees every move and switch made earlier in the tick.
std::optional<RayHit> castRay(const Ray& ray, float maxDistance = kUnlimited, int layerMask = kAllLayers);

/// Every enabled 3D collider that a sphere touches, triggers included, on the layers of `layerMask`. A body with two
/// colliders in the sphere is there twice.
std::vector<Collider*> overlapSphere(const glm::vec3& centre, float radius, int layerMask = kAllLayers);

/// The nearest enabled 2D collider that a 3D ray passes through, each collider taken at its object's depth.
struct RayHit2D {
    Ref<Collider2D> collider;
    Ref<RigidBody2D> body;  ///< The collider's body, or none.
    glm::vec3 point{0.0F};  ///< World space.
    float distance = 0.0F;  ///< From the ray's origin, in world units.

    Object& object() const { return body ? body->object() : collider->object(); }
};
std::optional<RayHit2D> castRay2D(const Ray& ray, float maxDistance = kUnlimited, int layerMask = kAllLayers);

/// The world's gravity for 3D bodies, in units per second squared; (0, -9.81, 0) at first. It lasts for the run.
glm::vec3 gravity();
void setGravity(const glm::vec3& gravity);
/// The same for 2D bodies.
glm::vec2 gravity2D();
void setGravity2D(const glm::vec2& gravity);

/// What the pointer is over: the nearest collider, 3D or 2D, through the first camera that sees one at that point,
/// taking the cameras from the one drawn last, each seeing the layers it draws.
struct PointerHit {
    Ref<Object> object;  ///< The hit collider's own object.
    Ref<Camera> camera;
    float distance = 0.0F;  ///< Along the camera's ray.
};
std::optional<PointerHit> underPointer(const glm::vec2& screen);

/// Where an object's drawing lies, in the object's own space before its scale.
struct DrawnBounds {
    glm::vec3 centre{0.0F};
    glm::vec3 size{0.0F};  ///< Edge lengths; 0 in depth for a flat picture.
};
/// Answers where an object's drawing lies, or nothing when it draws nothing. The drawing system registers one, so
/// that box and polygon colliders that are given no size fit what is drawn. It is called once an object's fields are
/// read and must not rely on the hooks of other components.
using DrawnBoundsSource = std::function<std::optional<DrawnBounds>(const Object&)>;
void setDrawnBoundsSource(DrawnBoundsSource source);
/// The source registered now, so that a test can put it back.
DrawnBoundsSource drawnBoundsSource();
/// Asks the registered source; nothing when none is registered.
std::optional<DrawnBounds> drawnBounds(const Object& object);

class World3D;
class World2D;

}  // namespace lk::physics

namespace lk {

/// The engine's 3D and 2D physics: bodies step every 0.02 s of game time, then contacts are told, all exits, all
/// enters, then all stays; pointer notifications on colliders follow in each tick. One per engine.
class PhysicsSystem final : public EngineSystem {
public:
    /// Takes in the colliders and bodies that are already enabled.
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    /// Before the interface: pointer notifications on colliders come first.
    int order() const override { return 100; }

    /// The system of the running engine, or null when it has none.
    static PhysicsSystem* current();
    /// The system of this engine, added first when it has none. Call it outside the tick.
    static PhysicsSystem& install(Engine& engine);

    void physicsStep(float seconds) override;
    void pointerEvents() override;
    void forget(Handled& target) override;

    /// Colliders and bodies join and leave as they are enabled and disabled.
    void attach(Collider& collider);
    void detach(Collider& collider);
    void attach(Collider2D& collider);
    void detach(Collider2D& collider);
    void attach(RigidBody& body);
    void detach(RigidBody& body);
    void attach(RigidBody2D& body);
    void detach(RigidBody2D& body);

    physics::World3D& world3D() { return *world3D_; }
    physics::World2D& world2D() { return *world2D_; }

private:
    void tellContacts();
    void forgetContacts3D(std::uint64_t collider);
    void forgetContacts2D(std::uint64_t collider);

    Engine& engine_;
    std::unique_ptr<physics::World3D> world3D_;
    std::unique_ptr<physics::World2D> world2D_;
    physics::ContactBook triggers3D_;
    physics::ContactBook triggers2D_;
    physics::ContactBook collisions3D_;
    physics::ContactBook collisions2D_;
    /// The last that was seen of each solid contact, told again at its exit.
    std::map<physics::ContactPair, physics::SolidContact3D> lastCollisions3D_;
    std::map<physics::ContactPair, physics::SolidContact2D> lastCollisions2D_;
    physics::PointerTracker pointer_;
};

}  // namespace lk
