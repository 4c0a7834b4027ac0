/*
 * Mirrors the engine's colliders and bodies into two Bullet worlds: one simulates bodies against
 * solid colliders, the other holds one object per collider for rays, overlaps and trigger tests. A
 * step flows one way: colliders and then bodies are copied into Bullet, the simulation runs, poses
 * and velocities are written back, and contacts are gathered. Bullet's user pointers lead back to
 * the entries here, and the tag in the user index says which entry type to cast to. Entries name
 * each other by registration number, drawn from one counter for colliders and bodies, where 0
 * means none.
 */
#include "engine/physics/world_3d.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/placement.hpp"

namespace lk::physics {
namespace {

/// Half of the thinnest a shape gets, in world units: flat and vanishing colliders keep this much, so that two flat
/// ones in one plane still meet when rounding puts them a hair apart.
constexpr float kMinHalfExtent = 0.005F;
/// A gap in world units that still counts as touching.
constexpr float kTouchTolerance = 1e-4F;
/// Quaternion components that move less than this at a step leave the object's rotation as it was, so that resting
/// bodies keep angles that read back exactly.
constexpr float kTurnTolerance = 1e-6F;
/// World units that an unlimited ray reaches.
constexpr float kFarRay = 10000.0F;
/// Inertia of a body without colliders, per kilogram.
constexpr float kBareInertia = 0.1F;

// Kept in the user index: kQueryTag and kFixedTag mean that the user pointer is a ColliderEntry,
// kBodyTag that it is a BodyEntry. Check it before casting the pointer.
enum Tag : int { kQueryTag = 1, kFixedTag = 2, kBodyTag = 3 };
enum Kind : int { kBox = 0, kSphere = 1, kCapsule = 2 };

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
// Bullet's constructor takes w last and glm's takes it first, so the two conversions reorder the
// components.
btQuaternion bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
glm::quat gl(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

bool turned(const glm::quat& a, const glm::quat& b) {
    return std::abs(a.x - b.x) > kTurnTolerance || std::abs(a.y - b.y) > kTurnTolerance ||
           std::abs(a.z - b.z) > kTurnTolerance || std::abs(a.w - b.w) > kTurnTolerance;
}

float largest(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Whatever is neither box nor sphere counts as a capsule, and shapeKeyOf casts on that answer
// without checking. A new collider type needs its own branch in both.
int kindOf(const Collider& c) {
    if (dynamic_cast<const BoxCollider*>(&c) != nullptr) return kBox;
    if (dynamic_cast<const SphereCollider*>(&c) != nullptr) return kSphere;
    return kCapsule;
}

/// `kind` is what `kindOf` found, so that a step costs no type checks.
ShapeKey3D shapeKeyOf(int kind, const Collider& c, const glm::vec3& scale) {
    if (kind == kBox) {
        // Sizes may be negative or zero: size 2 at scale -3 gives a half extent of 3, and size 0
        // gives 0.005.
        const glm::vec3 half = glm::abs(static_cast<const BoxCollider&>(c).size * scale) * 0.5F;
        return {kBox, glm::max(half, glm::vec3(kMinHalfExtent))};
    }
    if (kind == kSphere) {
        // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
        // (1, 2, 3) becomes 1.5.
        const float radius = std::abs(static_cast<const SphereCollider&>(c).radius) * largest(scale);
        return {kSphere, {std::max(radius, kMinHalfExtent), 0.0F, 0.0F}};
    }
    const auto& capsule = static_cast<const CapsuleCollider&>(c);
    const int axis = static_cast<int>(capsule.direction);
    const glm::vec3 s = glm::abs(scale);
    // The two axes beside the capsule's own, wrapped by the remainder: for axis 1 they are 2 and
    // 0.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::max(std::abs(capsule.radius) * across, kMinHalfExtent);
    // The height counts both round ends. Height 2 and radius 0.5 at scale 1 leave a half cylinder
    // of 0.5; a height below the diameter leaves 0, which is a sphere.
    const float halfCylinder = std::max(std::abs(capsule.height) * s[axis] * 0.5F - radius, 0.0F);
    // The axis travels as a float in the third slot, so a turned capsule has a different key;
    // makeShape casts it back.
    return {kCapsule, {radius, halfCylinder, static_cast<float>(axis)}};
}

std::unique_ptr<btCollisionShape> makeShape(const ShapeKey3D& key) {
    switch (key.kind) {
        case kBox:
            return std::make_unique<btBoxShape>(bt(key.dims));
        case kSphere:
            return std::make_unique<btSphereShape>(key.dims.x);
        default:
            break;
    }
    const float radius = key.dims.x;
    // Bullet wants the full length of the cylinder without its round ends, while the key holds
    // half of it.
    const float cylinder = key.dims.y * 2.0F;
    switch (static_cast<int>(key.dims.z)) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

bool onLayer(int mask, int layer) {
    // A layer outside 0 to 31 is on no mask, and the check comes first because such a shift would
    // be undefined. Mask 5 holds layer 2 (5 >> 2 is 1) but not layer 1 (5 >> 1 is 2, whose lowest
    // bit is 0).
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1U) != 0;
}

/// One child of a body's compound shape, as it stands relative to the body.
struct ChildKey {
    // Part of the comparison, so swapping a collider for an identical one still rebuilds the list
    // that colliderAt reads its numbers from.
    std::uint64_t collider = 0;
    ShapeKey3D shape;
    glm::vec3 position{0.0F};
    glm::quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
    bool operator==(const ChildKey&) const = default;
};

}  // namespace

// Bullet objects point at this entry and at its shape, so the entry must keep its address while
// they exist. The shape is shared by both objects and declared before them, so that it is
// destroyed after them.
struct World3D::ColliderEntry {
    Ref<Collider> collider;
    std::uint64_t seq = 0;
    int kind = 0;
    ShapeKey3D key;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> query;  ///< In the query world.
    std::unique_ptr<btCollisionObject> fixed;  ///< In the dynamics world, for a solid collider without a body.
    glm::vec3 position{0.0F};                  ///< Of the shape's centre, as last placed.
    glm::quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
    // False until the first placement, which then writes the pose even when it equals the defaults
    // above.
    bool placed = false;
    bool trigger = false;
    int layer = 0;
    std::uint64_t body = 0;  ///< Registration number of the body that moves it; 0 when none.
};

namespace {

ChildKey childKeyOf(std::uint64_t seq, const ShapeKey3D& shape, const Collider& collider, const Object& bodyObject) {
    const Relative r = relativeTo(collider.object(), collider.center, bodyObject);
    return {seq, shape, r.point, r.rotation};
}

}  // namespace

// Built empty by attach; configure fills in the Bullet parts at the next step. The rigid body is
// declared after the shape and motion state that it points to, so it is destroyed first.
struct World3D::BodyEntry {
    Ref<RigidBody> body;
    std::uint64_t seq = 0;
    std::vector<ChildKey> children;  ///< What the compound shape was built from.
    std::unique_ptr<btCompoundShape> compound;
    // The compound shape holds plain pointers to these, so they are replaced only together with
    // it.
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> rigid;
    bool inWorld = false;
    bool kinematic = false;
    float mass = 0.0F;             ///< As last given to the simulation.
    glm::vec3 stepPosition{0.0F};  ///< The pose that the last step started from.
    glm::vec3 stepVelocity{0.0F};  ///< The velocity that the last step started from, for contacts.
    glm::quat stepRotation{1.0F, 0.0F, 0.0F, 0.0F};
};

// Bullet keeps plain pointers to these parts, so the order of the members matters: each part is
// built before the world that uses it and destroyed after it. Each world has its own dispatcher,
// which keeps query contacts out of the manifolds that findSolidContacts reads.
World3D::World3D()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      queryDispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      // The query world is only ever asked about single objects, so it keeps no pairs.
      queryPairs_(std::make_unique<btNullPairCache>()),
      queryBroadphase_(std::make_unique<btDbvtBroadphase>(queryPairs_.get())),
      query_(std::make_unique<btCollisionWorld>(queryDispatcher_.get(), queryBroadphase_.get(), configuration_.get())) {
    // Gravity is given to each body in prepareBodies instead, so that a body can do without it.
    dynamics_->setGravity(btVector3(0, 0, 0));
    // Fixed colliders are brought up to date as they move; the step need only follow the bodies.
    dynamics_->setForceUpdateAllAabbs(false);
    // Two boxes are tested by their faces, not by a general search, which is many times slower: rooms are mostly
    // boxes. Their thinnest is kMinHalfExtent, so flat boxes a rounding apart in depth still overlap.
    queryDispatcher_->registerClosestPointsCreateFunc(
        BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
        configuration_->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
}

// Takes the objects out while the worlds still exist. The members go afterwards, the worlds before
// the entries, because they are declared later.
World3D::~World3D() {
    for (auto& [seq, body] : bodies_) removeEntry(*body);
    for (auto& [seq, collider] : colliders_) removeEntry(*collider);
}

// The worlds hold plain pointers to objects that the entry owns, so this must run before the entry
// is destroyed.
void World3D::removeEntry(ColliderEntry& e) {
    if (e.query) query_->removeCollisionObject(e.query.get());
    if (e.fixed) dynamics_->removeCollisionObject(e.fixed.get());
    e.fixed.reset();
}

void World3D::removeEntry(BodyEntry& e) {
    // A body that has not been through a step yet has no rigid body, and inWorld is false for it.
    if (e.inWorld) dynamics_->removeRigidBody(e.rigid.get());
    e.inWorld = false;
}

// ---- membership

std::uint64_t World3D::attach(Collider& collider) {
    // Attaching again starts a fresh entry under a new number, so the old number no longer finds
    // this collider.
    if (colliders_.byHandle.contains(collider.handle().index)) detach(collider);
    auto e = std::make_unique<ColliderEntry>();
    e->collider = collider;
    e->seq = nextSeq_++;
    e->query = std::make_unique<btCollisionObject>();
    // The entry stays where it is when its unique_ptr moves into the registry below, so this
    // pointer remains good.
    e->query->setUserPointer(e.get());
    e->query->setUserIndex(kQueryTag);
    e->kind = kindOf(collider);
    e->key = shapeKeyOf(e->kind, collider, collider.transform().lossyScale());
    e->shape = makeShape(e->key);
    // The shape must be set before the object is added, because Bullet measures its bounds on
    // adding. The pose follows at the next placeColliders.
    e->query->setCollisionShape(e->shape.get());
    query_->addCollisionObject(e->query.get());
    const std::uint64_t seq = e->seq;
    colliders_.add(collider.handle(), seq, std::move(e));
    return seq;
}

std::uint64_t World3D::detach(const Collider& collider) {
    return colliders_.take(collider.handle(), [this](ColliderEntry& e) { removeEntry(e); });
}

// Registers the body without touching Bullet; the first prepareBodies after this builds the rigid
// body.
void World3D::attach(RigidBody& body) {
    if (bodies_.byHandle.contains(body.handle().index)) detach(body);
    auto e = std::make_unique<BodyEntry>();
    e->body = body;
    e->seq = nextSeq_++;
    const std::uint64_t number = e->seq;
    bodies_.add(body.handle(), number, std::move(e));
}

void World3D::detach(const RigidBody& body) {
    bodies_.take(body.handle(), [this](BodyEntry& e) { removeEntry(e); });
}

std::uint64_t World3D::forget(Handle handle) {
    const std::uint64_t number = colliders_.forget(
        handle, [this](ColliderEntry& e) { removeEntry(e); },
        [](const ColliderEntry& e) { return e.collider.handle(); });
    // The handle may belong to either kind, so both registries are asked, but a body's number is
    // not reported.
    bodies_.forget(
        handle, [this](BodyEntry& e) { removeEntry(e); }, [](const BodyEntry& e) { return e.body.handle(); });
    return number;
}

Collider* World3D::collider(std::uint64_t seq) const {
    const auto it = colliders_.find(seq);
    return it == colliders_.end() ? nullptr : it->second->collider.get();
}

RigidBody* World3D::bodyOf(std::uint64_t colliderSeq) const {
    const auto it = colliders_.find(colliderSeq);
    // The body number dates from the last placeColliders. A body detached since then is not found
    // below, which also gives null.
    if (it == colliders_.end() || it->second->body == 0) return nullptr;
    const auto body = bodies_.find(it->second->body);
    return body == bodies_.end() ? nullptr : body->second->body.get();
}

// ---- placing

void World3D::placeColliders() {
    // This runs twice in a step and once in each query, so shapes and poses are written to Bullet
    // only where they differ from the entry's last values.
    for (auto& [seq, entry] : colliders_) {
        ColliderEntry& e = *entry;
        Collider* c = e.collider.get();
        if (c == nullptr) continue;
        Transform& t = c->transform();
        const ShapeKey3D key = shapeKeyOf(e.kind, *c, t.lossyScale());
        const glm::vec3 position = c->center == glm::vec3(0.0F) ? t.position() : t.transformPoint(c->center);
        const glm::quat rotation = t.rotation();
        bool moved = !e.placed || position != e.position || rotation != e.rotation;
        if (key != e.key) {
            auto shape = makeShape(key);
            e.query->setCollisionShape(shape.get());
            if (e.fixed) {
                // Leaving the world and entering it again drops the contacts that Bullet cached
                // against the old shape.
                dynamics_->removeCollisionObject(e.fixed.get());
                e.fixed->setCollisionShape(shape.get());
                dynamics_->addCollisionObject(e.fixed.get(), btBroadphaseProxy::StaticFilter,
                                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            }
            // Assigning frees the old shape, so both objects must already point to the new one.
            e.shape = std::move(shape);
            e.key = key;
            // The bounds depend on the shape too, so they are refreshed below even when the pose
            // is the same.
            moved = true;
        }
        if (moved) {
            const btTransform pose(bt(rotation), bt(position));
            e.query->setWorldTransform(pose);
            // No step ever runs in the query world, so its bounds change only through this call;
            // without it rays and overlaps would look in the old place.
            query_->updateSingleAabb(e.query.get());
            if (e.fixed) {
                e.fixed->setWorldTransform(pose);
                dynamics_->updateSingleAabb(e.fixed.get());
            }
            e.position = position;
            e.rotation = rotation;
            e.placed = true;
        }
        e.trigger = c->isTrigger;
        e.layer = c->object().layer();
        // The query callbacks see only the Bullet object, so the layer they filter on has to be
        // copied to it.
        e.query->setUserIndex2(e.layer);
        // Without any registered body the search for one is skipped for every collider.
        const RigidBody* body = bodies_.empty() ? nullptr : c->attachedBody();
        const auto found = body != nullptr ? bodies_.byHandle.find(body->handle().index) : bodies_.byHandle.end();
        // A body that is not registered here counts as none, so its solid colliders stand fixed.
        e.body = found != bodies_.byHandle.end() ? found->second : 0;

        // A solid collider with a body takes part through that body's compound shape, and a
        // trigger takes no part in the simulation. Both flags can change between placements, so
        // the fixed object is made and dropped as needed.
        const bool wantsFixed = !e.trigger && e.body == 0;
        if (wantsFixed && !e.fixed) {
            e.fixed = std::make_unique<btCollisionObject>();
            e.fixed->setUserPointer(&e);
            e.fixed->setUserIndex(kFixedTag);
            e.fixed->setCollisionShape(e.shape.get());
            // The pose was stored just above if it changed, so the entry's values are current
            // here.
            e.fixed->setWorldTransform(btTransform(bt(e.rotation), bt(e.position)));
            e.fixed->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // A contact takes the product of both sides, so a collider without a body leaves the body's values.
            e.fixed->setFriction(1.0F);
            e.fixed->setRestitution(1.0F);
            // In the static group and masked against it, so fixed colliders never pair with one
            // another, only with moving bodies.
            dynamics_->addCollisionObject(e.fixed.get(), btBroadphaseProxy::StaticFilter,
                                          btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        } else if (!wantsFixed && e.fixed) {
            dynamics_->removeCollisionObject(e.fixed.get());
            e.fixed.reset();
        }
    }
}

void World3D::configure(BodyEntry& b, const std::vector<ColliderEntry*>& children, float mass) {
    RigidBody& rb = *b.body;
    // The body leaves the world while its shape, mass and flags change, because Bullet chooses its
    // collision group on adding, from whether it is static or kinematic.
    if (b.inWorld) dynamics_->removeRigidBody(b.rigid.get());
    b.inWorld = false;

    const glm::vec3 position = rb.transform().position();
    const glm::quat rotation = rb.transform().rotation();
    std::vector<ChildKey> keys;
    keys.reserve(children.size());
    for (const ColliderEntry* child : children) {
        keys.push_back(childKeyOf(child->seq, child->key, *child->collider, rb.object()));
    }
    // The test for a missing compound matters for a body without colliders: its empty key list
    // equals the empty stored one, yet it still needs a shape.
    if (!b.compound || keys != b.children) {
        auto compound = std::make_unique<btCompoundShape>();
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        for (const ChildKey& k : keys) {
            // Growing this vector moves only the owning pointers, not the shapes, so the addresses
            // given to the compound stay good.
            shapes.push_back(makeShape(k.shape));
            compound->addChildShape(btTransform(bt(k.rotation), bt(k.position)), shapes.back().get());
        }
        // The rigid body must have the new compound before the next line frees the old one.
        if (b.rigid) b.rigid->setCollisionShape(compound.get());
        b.compound = std::move(compound);
        b.childShapes = std::move(shapes);
        b.children = std::move(keys);
    }

    const btTransform pose(bt(rotation), bt(position));
    // The rigid body is made once and kept through later changes, so the settings in this branch
    // are given only here.
    if (!b.rigid) {
        b.motion = std::make_unique<btDefaultMotionState>(pose);
        btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), b.compound.get());
        b.rigid = std::make_unique<btRigidBody>(info);
        b.rigid->setUserPointer(&b);
        b.rigid->setUserIndex(kBodyTag);
        // Sleeping bodies would miss pushes and rest contacts; rooms hold few bodies.
        b.rigid->setActivationState(DISABLE_DEACTIVATION);
        // Otherwise adding the body to the world would overwrite its gravity with the world's
        // zero.
        b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // prepareBodies applies drag itself, so Bullet must not damp the velocity as well.
        b.rigid->setDamping(0.0F, 0.0F);
    }
    b.kinematic = rb.isKinematic;
    b.mass = mass;
    // Read before setMassProps and written back after it, so the static mark that Bullet sets for
    // zero mass does not stay on a kinematic body. Clearing the kinematic bit lets a body become
    // dynamic again.
    int flags = b.rigid->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) {
        b.rigid->setMassProps(0.0F, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(1, 1, 1);
        if (b.compound->getNumChildShapes() > 0) {
            b.compound->calculateLocalInertia(mass, inertia);
        } else {
            // There is no shape to work the inertia out from, so it follows the mass: 2 kg gives 2
            // * 0.1 = 0.2 about each axis.
            inertia *= mass * kBareInertia;
        }
        b.rigid->setMassProps(mass, inertia);
    }
    b.rigid->setCollisionFlags(flags);
    b.rigid->updateInertiaTensor();
    // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and
    // its motion state. Setting all three alike keeps the setup from reading as a sudden move.
    b.rigid->setWorldTransform(pose);
    b.rigid->setInterpolationWorldTransform(pose);
    b.motion->setWorldTransform(pose);
    dynamics_->addRigidBody(b.rigid.get());
    b.inWorld = true;
}

void World3D::prepareBodies(float seconds) {
    // Solid colliders grouped by body number. This relies on placeColliders having just set the
    // body, trigger flag and shape key of each entry.
    std::map<std::uint64_t, std::vector<ColliderEntry*>> children;
    for (auto& [seq, e] : colliders_) {
        if (e->body != 0 && !e->trigger && e->collider) children[e->body].push_back(e.get());
    }
    for (auto& [seq, entry] : bodies_) {
        BodyEntry& b = *entry;
        RigidBody* rb = b.body.get();
        if (rb == nullptr) continue;
        const auto& mine = children[seq];
        // Bullet treats a mass of zero as immovable, so the mass is kept at kMinMass or above.
        const float mass = std::max(rb->mass, kMinMass);
        const glm::vec3 position = rb->transform().position();
        const glm::quat rotation = rb->transform().rotation();
        // Comparing the sizes first keeps the loop below within both lists, which are compared
        // place by place.
        bool reshape = !b.rigid || rb->isKinematic != b.kinematic || mass != b.mass || mine.size() != b.children.size();
        for (std::size_t i = 0; i < mine.size() && !reshape; ++i) {
            reshape = !(childKeyOf(mine[i]->seq, mine[i]->key, *mine[i]->collider, rb->object()) == b.children[i]);
        }
        if (reshape) configure(b, mine, mass);

        btRigidBody& r = *b.rigid;
        const btTransform pose(bt(rotation), bt(position));
        // Kept so that readBodies can tell whether the simulation moved the body.
        b.stepPosition = position;
        b.stepRotation = rotation;
        r.setFriction(rb->friction);
        r.setRestitution(rb->bounce);
        if (b.kinematic) {
            // Kinematic bodies follow their transform; the simulation works out their velocity from the move.
            b.motion->setWorldTransform(pose);
            // This is what Bullet worked out at the step before; the velocity for this step is not
            // known until the simulation runs.
            b.stepVelocity = gl(r.getLinearVelocity());
            (void)rb->takePushes(seconds);
            // Freezing, drag and gravity do not apply to a kinematic body, and the pushes just
            // taken are discarded.
            continue;
        }
        // The object's transform is the starting point of each step, so a pose written between
        // steps takes effect here.
        r.setCenterOfMassTransform(pose);
        // 0 stops an axis and 1 leaves it free. The factors clear the starting velocity and also
        // go to Bullet, so that contacts and gravity cannot move a frozen axis either.
        const glm::vec3 keepPosition(rb->freezePositionX ? 0.0F : 1.0F, rb->freezePositionY ? 0.0F : 1.0F,
                                     rb->freezePositionZ ? 0.0F : 1.0F);
        const glm::vec3 keepRotation(rb->freezeRotationX ? 0.0F : 1.0F, rb->freezeRotationY ? 0.0F : 1.0F,
                                     rb->freezeRotationZ ? 0.0F : 1.0F);
        glm::vec3 v = rb->velocity() + rb->takePushes(seconds);
        glm::vec3 w = rb->angularVelocity();
        // Dividing keeps strong drag from reversing the motion: drag 2 over 0.02 s turns 10 into
        // 10 / 1.04, about 9.6. Negative drag counts as 0.
        v *= 1.0F / (1.0F + std::max(rb->drag, 0.0F) * seconds);
        w *= 1.0F / (1.0F + std::max(rb->angularDrag, 0.0F) * seconds);
        v *= keepPosition;
        w *= keepRotation;
        r.setLinearFactor(bt(keepPosition));
        r.setAngularFactor(bt(keepRotation));
        r.setLinearVelocity(bt(v));
        r.setAngularVelocity(bt(w));
        b.stepVelocity = v;
        r.setGravity(rb->useGravity ? bt(gravity_) : btVector3(0, 0, 0));
    }
}

void World3D::readBodies() {
    for (auto& [seq, entry] : bodies_) {
        BodyEntry& b = *entry;
        RigidBody* rb = b.body.get();
        // A kinematic body is led by its transform, so nothing is read back from it.
        if (rb == nullptr || !b.rigid || b.kinematic) continue;
        const btTransform& pose = b.rigid->getWorldTransform();
        const glm::vec3 position = gl(pose.getOrigin());
        const glm::quat rotation = gl(pose.getRotation());
        rb->setVelocity(gl(b.rigid->getLinearVelocity()));
        rb->setAngularVelocity(gl(b.rigid->getAngularVelocity()));
        Transform& t = rb->transform();
        if (position != b.stepPosition) t.setPosition(position);
        // Bullet holds the rotation as a matrix, and converting it back rounds even when nothing
        // turned, hence the tolerance here but not for the position.
        if (turned(rotation, b.stepRotation)) t.setRotation(rotation);
    }
}

// ---- contacts

std::uint64_t World3D::colliderAt(const btCollisionObject* object, int child) const {
    if (object->getUserIndex() == kFixedTag) return static_cast<const ColliderEntry*>(object->getUserPointer())->seq;
    if (object->getUserIndex() != kBodyTag) return 0;
    const auto* body = static_cast<const BodyEntry*>(object->getUserPointer());
    if (body->children.empty()) return 0;
    // Contacts carry the index of the compound's child, which matches the order of `children`. An
    // index out of range, such as -1, falls back to the first collider.
    const auto i = child >= 0 && static_cast<std::size_t>(child) < body->children.size()
                       ? static_cast<std::size_t>(child)
                       : std::size_t{0};
    return body->children[i].collider;
}

void World3D::findSolidContacts() {
    solidContacts_.clear();
    std::map<ContactPair, SolidContact3D> found;
    std::map<ContactPair, float> depth;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            // Bullet also keeps points whose surfaces are a little apart; these do not count as
            // touching.
            if (point.getDistance() > kTouchTolerance) continue;
            const std::uint64_t seqA = colliderAt(a, point.m_index0);
            const std::uint64_t seqB = colliderAt(b, point.m_index1);
            if (seqA == 0 || seqB == 0 || seqA == seqB || !colliders_.contains(seqA) || !colliders_.contains(seqB))
                continue;
            const ContactPair pair = ContactPair::of(seqA, seqB);
            const auto known = depth.find(pair);
            // One contact is kept per pair, the deepest. Overlap is a negative distance, so -0.02
            // replaces -0.01, while an equal depth keeps the earlier point.
            if (known != depth.end() && known->second <= point.getDistance()) continue;
            depth[pair] = point.getDistance();
            // Velocities as the step found them, before the contact changed them.
            const glm::vec3 velocityA = a->getUserIndex() == kBodyTag
                                            ? static_cast<const BodyEntry*>(a->getUserPointer())->stepVelocity
                                            : glm::vec3(0.0F);
            const glm::vec3 velocityB = b->getUserIndex() == kBodyTag
                                            ? static_cast<const BodyEntry*>(b->getUserPointer())->stepVelocity
                                            : glm::vec3(0.0F);
            // The normal points from b towards a; turn it and the velocities so that they read from the pair's first.
            const bool aFirst = pair.first == seqA;
            SolidContact3D contact;
            contact.pair = pair;
            contact.point = gl(point.getPositionWorldOnB());
            contact.normal = gl(point.m_normalWorldOnB) * (aFirst ? 1.0F : -1.0F);
            // If A falls at -3 onto a fixed B, the result is -3 when A is the pair's first and 3
            // when B is.
            contact.relativeVelocity = (velocityA - velocityB) * (aFirst ? 1.0F : -1.0F);
            found[pair] = contact;
        }
    }
    // Coming from a map, the contacts are sorted by pair, whatever order Bullet's manifolds were
    // in.
    for (auto& [pair, contact] : found) solidContacts_.push_back(contact);
}

namespace {

/// Collects the colliders of the query world that touch one object.
struct Touching final : btCollisionWorld::ContactResultCallback {
    explicit Touching(const btCollisionObject* self, int mask = kAllLayers) : self_(self), mask_(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self_ || object->getUserIndex() != kQueryTag) return false;
        // With kAllLayers the layer test is skipped, so layers outside 0 to 31 pass too, which
        // onLayer would refuse.
        return mask_ == kAllLayers || onLayer(mask_, object->getUserIndex2());
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() > kTouchTolerance) return 0;
        // Bullet may report the tested object on either side.
        const btCollisionObject* other =
            a->getCollisionObject() == self_ ? b->getCollisionObject() : a->getCollisionObject();
        // Two shapes can touch at several points, and each point calls this, so repeats are
        // dropped.
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }

    std::vector<const btCollisionObject*> found;

private:
    const btCollisionObject* self_;
    int mask_;
};

}  // namespace

void World3D::findTriggerPairs() {
    triggerPairs_.clear();
    for (auto& [seq, entry] : colliders_) {
        // Only triggers start a test. A solid collider is found from the trigger's side, and two
        // touching triggers are tested once from each side.
        const ColliderEntry& t = *entry;
        if (!t.trigger || !t.collider) continue;
        Touching touching(t.query.get());
        query_->contactTest(t.query.get(), touching);
        const ContactSide mine{t.seq, t.body, true};
        for (const btCollisionObject* object : touching.found) {
            const auto& other = *static_cast<const ColliderEntry*>(object->getUserPointer());
            if (makesTriggerContact(mine, ContactSide{other.seq, other.body, other.trigger})) {
                triggerPairs_.push_back(ContactPair::of(t.seq, other.seq));
            }
        }
    }
}

void World3D::step(float seconds) {
    placeColliders();
    prepareBodies(seconds);
    // With 0 substeps Bullet advances once by exactly `seconds`, without saving up or splitting
    // time.
    dynamics_->stepSimulation(seconds, 0, seconds);
    readBodies();
    // This must come before the next placement, which can drop fixed objects or swap their shapes
    // and so lose the contacts being read.
    findSolidContacts();
    // The bodies have just moved their objects, so the colliders are placed again for the trigger
    // test to see where they ended up.
    placeColliders();
    findTriggerPairs();
}

// ---- queries

namespace {

// Bullet's base class keeps the nearest hit; this adds the filter on tag and layer.
struct NearestAlongRay final : btCollisionWorld::ClosestRayResultCallback {
    NearestAlongRay(const btVector3& from, const btVector3& to, int mask)
        : ClosestRayResultCallback(from, to), mask_(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object->getUserIndex() == kQueryTag && onLayer(mask_, object->getUserIndex2());
    }

private:
    int mask_;
};

}  // namespace

std::optional<RayHit> World3D::castRay(const Ray& ray, float maxDistance, int layerMask) {
    // Takes in transforms changed since the last step, and refreshes the body numbers that bodyOf
    // reads below.
    placeColliders();
    const float length = std::min(maxDistance, kFarRay);
    // Written as a negation so that a NaN distance also ends here, along with zero and negative
    // ones.
    if (!(length > 0.0F)) return std::nullopt;
    const btVector3 from = bt(ray.origin);
    const btVector3 to = bt(ray.origin + glm::normalize(ray.direction) * length);
    NearestAlongRay nearest(from, to, layerMask);
    query_->rayTest(from, to, nearest);
    if (!nearest.hasHit()) return std::nullopt;
    const auto& e = *static_cast<const ColliderEntry*>(nearest.m_collisionObject->getUserPointer());
    RayHit hit;
    hit.collider = e.collider;
    hit.body = bodyOf(e.seq);
    hit.point = gl(nearest.m_hitPointWorld);
    hit.normal = glm::normalize(gl(nearest.m_hitNormalWorld));
    // The fraction runs along the capped ray: 0.25 of a length of 20 is a distance of 5.
    hit.distance = nearest.m_closestHitFraction * length;
    return hit;
}

std::vector<Collider*> World3D::overlapSphere(const glm::vec3& centre, float radius, int layerMask) {
    placeColliders();
    btSphereShape shape(std::max(radius, kMinHalfExtent));
    // The probe is never added to the world; contactTest accepts a loose object, so it can live on
    // the stack. A radius of 0 still tests a ball of 0.005.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(centre)));
    Touching touching(&probe, layerMask);
    query_->contactTest(&probe, touching);
    std::vector<Collider*> found;
    for (const btCollisionObject* object : touching.found) {
        if (Collider* c = static_cast<const ColliderEntry*>(object->getUserPointer())->collider.get()) {
            found.push_back(c);
        }
    }
    return found;
}

}  // namespace lk::physics
