/*
 * Mirrors the scene's 2D colliders and rigid bodies in a Box2D world, runs the simulation and
 * reports contacts and ray hits. Registration only creates entries; place later builds or updates
 * the Box2D bodies and fixtures by comparing each object's pose and geometry with what its entry
 * remembers. A step hands velocities and masses to Box2D, simulates, writes the poses back to the
 * objects and then gathers contacts. Box2D user data points back at the entries, whose addresses
 * stay put because the registries hold them through unique_ptr.
 */
#include "engine/physics/world_2d.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/placement.hpp"

namespace lk::physics {
namespace {

/// Half of the thinnest a shape gets, in world units, as in 3D.
constexpr float kMinHalfExtent = 0.005F;
/// Corners of a polygon closer than this, in world units, count as one.
constexpr float kWeldDistance = 0.005F;
/// Twice the area below which a piece of a polygon adds nothing, in square world units.
constexpr float kMinDoubleArea = 2e-5F;
/// Inertia of a body without colliders, per kilogram.
constexpr float kBareInertia = 0.1F;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kRadiansPerDegree = 0.017453292F;

enum Kind : int { kBox = 0, kCircle = 1, kPolygon = 2 };

b2Vec2 b2(const glm::vec2& v) { return {v.x, v.y}; }
glm::vec2 gl(const b2Vec2& v) { return {v.x, v.y}; }

bool onLayer(int mask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> static_cast<unsigned>(layer)) & 1U) != 0;
}

/// Makes each contact take the product of both sides' friction and bounce; a fixed collider counts 1.
class Mixer final : public b2ContactListener {
public:
    // Box2D stores the mixed values in the contact and does not refresh them when a fixture's
    // friction changes, so they are set again before each solve. Friction 0.5 against 0.4 gives
    // 0.2.
    void PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) override {
        const b2Fixture* a = contact->GetFixtureA();
        const b2Fixture* b = contact->GetFixtureB();
        contact->SetFriction(a->GetFriction() * b->GetFriction());
        contact->SetRestitution(a->GetRestitution() * b->GetRestitution());
    }
};

/// Drops corners that lie on their neighbours.
std::vector<glm::vec2> welded(const std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> kept;
    for (const glm::vec2& p : points) {
        // Each corner is measured against the last one kept, not its direct predecessor: of
        // corners at x = 0, 0.003 and 0.006 only the middle one goes.
        if (kept.empty() || glm::distance(kept.back(), p) >= kWeldDistance) kept.push_back(p);
    }
    while (kept.size() > 1 && glm::distance(kept.front(), kept.back()) < kWeldDistance) kept.pop_back();
    return kept;
}

// b2PolygonShape::Set needs 3 to b2_maxPolygonVertices corners that enclose an area, so
// rebuildFixtures filters with this first. The area is compared without its sign, so either
// direction round passes.
bool usablePiece(const std::vector<glm::vec2>& corners) {
    if (corners.size() < 3 || corners.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (glm::distance(corners[i], corners[(i + 1) % corners.size()]) < kWeldDistance) return false;
    }
    return std::abs(doubleArea(corners)) >= kMinDoubleArea;
}

}  // namespace

// Ties a registered collider to its Box2D fixtures. host is either own or the b2body of a carrying
// BodyEntry, and both stay null until the first placement.
struct World2D::ColliderEntry {
    Ref<Collider2D> collider;
    std::uint64_t seq = 0;
    b2Body* own = nullptr;   ///< The fixed body it stands on when no body carries it.
    b2Body* host = nullptr;  ///< Where its fixtures are.
    std::vector<b2Fixture*> fixtures;
    std::vector<float> geometry;  ///< What the fixtures were built from, in the host's frame.
    glm::vec2 ownPosition{0.0F};
    float ownAngle = 0.0F;
    std::uint64_t body = 0;  ///< Registration number of the body that carries it; 0 when none.
    bool trigger = false;
    int layer = 0;
    float depth = 0.0F;  ///< World z of its object.
};

// Ties a registered rigid body to its Box2D body and carries values between stages: the start
// values from prepareBodies to readBodies and findSolidContacts, the last pose from readBodies to
// the next placeBody.
struct World2D::BodyEntry {
    Ref<RigidBody2D> body;
    std::uint64_t seq = 0;
    b2Body* b2body = nullptr;
    bool massDirty = true;
    float mass = 0.0F;
    glm::vec2 lastPosition{0.0F};  ///< The object's pose as the body last saw it.
    float lastAngle = 0.0F;
    b2Vec2 startPosition{0.0F, 0.0F};  ///< The simulation's pose when the step began.
    b2Vec2 startVelocity{0.0F, 0.0F};  ///< And its velocity, for contacts.
    float startAngle = 0.0F;
};

World2D::World2D() : mixer_(std::make_unique<Mixer>()), world_(std::make_unique<b2World>(b2(gravity_))) {
    world_->SetContactListener(mixer_.get());
}

// Defaulted here, where ColliderEntry and BodyEntry are complete types, as destroying the
// registries' unique_ptrs requires.
World2D::~World2D() = default;

void World2D::setGravity(const glm::vec2& gravity) {
    gravity_ = gravity;
    world_->SetGravity(b2(gravity));
}

// ---- membership

std::uint64_t World2D::attach(Collider2D& collider) {
    // A second registration under the same handle index would overwrite the number in byHandle and
    // strand the earlier entry, so that one is removed first.
    if (colliders_.byHandle.contains(collider.handle().index)) detach(collider);
    auto e = std::make_unique<ColliderEntry>();
    e->collider = collider;
    e->seq = nextSeq_++;
    const std::uint64_t seq = e->seq;
    colliders_.add(collider.handle(), seq, std::move(e));
    return seq;
}

// Fixtures go before own, because destroying that body frees the fixtures on it and would leave
// the pointers in e.fixtures dangling.
void World2D::removeEntry(ColliderEntry& e) {
    if (e.host != nullptr) {
        for (b2Fixture* f : e.fixtures) e.host->DestroyFixture(f);
    }
    e.fixtures.clear();
    e.host = nullptr;
    if (e.own != nullptr) world_->DestroyBody(e.own);
    e.own = nullptr;
}

void World2D::removeEntry(BodyEntry& e) {
    if (e.b2body == nullptr) return;
    for (auto& [seq, c] : colliders_) {
        if (c->host == e.b2body) {
            // Destroying the body takes its fixtures along.
            c->fixtures.clear();
            // With no host, the next placeCollider builds the fixtures anew on whatever body then
            // carries the collider, or on a fixed one.
            c->host = nullptr;
            c->geometry.clear();
        }
    }
    world_->DestroyBody(e.b2body);
    e.b2body = nullptr;
}

std::uint64_t World2D::detach(const Collider2D& collider) {
    return colliders_.take(collider.handle(), [this](ColliderEntry& e) { removeEntry(e); });
}

void World2D::attach(RigidBody2D& body) {
    if (bodies_.byHandle.contains(body.handle().index)) detach(body);
    auto e = std::make_unique<BodyEntry>();
    e->body = body;
    e->seq = nextSeq_++;
    const std::uint64_t number = e->seq;
    bodies_.add(body.handle(), number, std::move(e));
}

void World2D::detach(const RigidBody2D& body) {
    bodies_.take(body.handle(), [this](BodyEntry& e) { removeEntry(e); });
}

std::uint64_t World2D::forget(Handle handle) {
    const std::uint64_t number = colliders_.forget(
        handle, [this](ColliderEntry& e) { removeEntry(e); },
        [](const ColliderEntry& e) { return e.collider.handle(); });
    bodies_.forget(
        handle, [this](BodyEntry& e) { removeEntry(e); }, [](const BodyEntry& e) { return e.body.handle(); });
    return number;
}

Collider2D* World2D::collider(std::uint64_t seq) const {
    const auto it = colliders_.find(seq);
    return it == colliders_.end() ? nullptr : it->second->collider.get();
}

RigidBody2D* World2D::bodyOf(std::uint64_t colliderSeq) const {
    const auto it = colliders_.find(colliderSeq);
    if (it == colliders_.end() || it->second->body == 0) return nullptr;
    // The number is refreshed only by placeCollider and may outlive its body; the lookup then
    // fails and the answer is null.
    const auto body = bodies_.find(it->second->body);
    return body == bodies_.end() ? nullptr : body->second->body.get();
}

// ---- placing

void World2D::placeBody(BodyEntry& b) {
    RigidBody2D& rb = *b.body;
    const Transform& t = rb.transform();
    const glm::vec2 position(t.position());
    const float angle = planeAngle(t.rotation());
    const b2BodyType type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    if (b.b2body == nullptr) {
        b2BodyDef def;
        def.type = type;
        def.position = b2(position);
        def.angle = angle;
        // Sleeping bodies would miss pushes and rest contacts; rooms hold few bodies.
        def.allowSleep = false;
        b.b2body = world_->CreateBody(&def);
        // rebuildFixtures and findSolidContacts read this back. The fixed bodies of colliders
        // leave it at zero, which tells the two kinds apart.
        b.b2body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(&b);
        b.massDirty = true;
    } else if (position != b.lastPosition || angle != b.lastAngle) {
        // Reached only if something other than readBodies moved the object, since readBodies
        // records the pose it wrote. Angles are compared as planeAngle gives them, because Box2D's
        // own angle keeps growing: a body at 3.5 radians has both angle and lastAngle near -2.78
        // and is left alone.
        b.b2body->SetTransform(b2(position), angle);
    }
    if (b.b2body->GetType() != type) {
        b.b2body->SetType(type);
        b.massDirty = true;
    }
    b.lastPosition = position;
    b.lastAngle = angle;
}

void World2D::rebuildFixtures(ColliderEntry& e, b2Body& host, const std::vector<float>& geometry) {
    if (e.host != nullptr) {
        for (b2Fixture* f : e.fixtures) e.host->DestroyFixture(f);
    }
    e.fixtures.clear();
    e.host = &host;
    e.geometry = geometry;
    b2FixtureDef def;
    // The value only sets proportions: it gives Box2D a centre of mass and an inertia, which
    // prepareBodies scales to the component's mass.
    def.density = 1.0F;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        e.fixtures.push_back(host.CreateFixture(&def));
    };
    const int kind = static_cast<int>(geometry[0]);
    if (kind == kBox) {
        b2PolygonShape box;
        box.SetAsBox(geometry[4], geometry[5], b2Vec2(geometry[1], geometry[2]), geometry[3]);
        add(box);
    } else if (kind == kCircle) {
        b2CircleShape circle;
        circle.m_p.Set(geometry[1], geometry[2]);
        circle.m_radius = geometry[3];
        add(circle);
    } else {
        std::vector<glm::vec2> corners;
        for (std::size_t i = 2; i + 1 < geometry.size(); i += 2) corners.emplace_back(geometry[i], geometry[i + 1]);
        corners = welded(corners);
        std::vector<std::vector<glm::vec2>> pieces;
        // An outline stays whole only if it is convex and within Box2D's corner limit; otherwise
        // it is cut into triangles. One without a usable piece gets no fixtures, and castRay then
        // passes it over.
        if (usablePiece(corners) && isConvex(corners)) {
            pieces.push_back(corners);
        } else {
            for (const auto& t : triangulate(corners)) pieces.push_back({t[0], t[1], t[2]});
        }
        for (const auto& piece : pieces) {
            if (!usablePiece(piece)) continue;
            std::vector<b2Vec2> points;
            for (const glm::vec2& p : piece) points.push_back(b2(p));
            b2PolygonShape polygon;
            polygon.Set(points.data(), static_cast<int32>(points.size()));
            add(polygon);
        }
    }
    // CreateFixture recomputes the body's mass from the densities, so a carrying body needs its
    // own mass applied again. On a fixed body the pointer is zero and there is nothing to do.
    if (const auto* b = reinterpret_cast<BodyEntry*>(host.GetUserData().pointer)) {
        const_cast<BodyEntry*>(b)->massDirty = true;
    }
}

// Picks the Box2D body the collider belongs on, describes its shape as floats in that body's
// frame, and rebuilds the fixtures only when the body or the floats differ from last time.
void World2D::placeCollider(ColliderEntry& e) {
    Collider2D& c = *e.collider;
    Object& o = c.object();
    const RigidBody2D* rb = bodies_.empty() ? nullptr : c.attachedBody();
    const auto found = rb != nullptr ? bodies_.byHandle.find(rb->handle().index) : bodies_.byHandle.end();
    // An attached body that is not registered here counts as no carrier, and the collider then
    // stands on its own fixed body.
    BodyEntry* carrier = found != bodies_.byHandle.end() ? bodies_.at(found->second).get() : nullptr;
    e.body = carrier != nullptr ? carrier->seq : 0;
    e.trigger = c.isTrigger;
    e.layer = o.layer();
    e.depth = o.transform().position().z;

    b2Body* host = nullptr;
    const Object* frame = &o;
    if (carrier != nullptr) {
        if (e.own != nullptr) {
            for (b2Fixture* f : e.fixtures) e.own->DestroyFixture(f);
            e.fixtures.clear();
            e.host = nullptr;
            world_->DestroyBody(e.own);
            e.own = nullptr;
        }
        host = carrier->b2body;
        // Measuring from the carrier keeps the geometry the same while the carrier moves, so
        // ordinary motion causes no rebuild.
        frame = &rb->object();
    } else {
        const glm::vec2 position(o.transform().position());
        const float angle = planeAngle(o.transform().rotation());
        if (e.own == nullptr) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = b2(position);
            def.angle = angle;
            e.own = world_->CreateBody(&def);
        } else if (position != e.ownPosition || angle != e.ownAngle) {
            e.own->SetTransform(b2(position), angle);
        }
        e.ownPosition = position;
        e.ownAngle = angle;
        host = e.own;
    }

    const glm::vec3 scale = o.transform().lossyScale();
    std::vector<float> geometry;
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        const Relative r = relativeTo(o, glm::vec3(c.offset, 0.0F), *frame);
        // Mirrored scales count by their size, and a flat box gets some thickness: size 2 at scale
        // -1.5 gives a half extent of 1.5, size 0 gives 0.005.
        const glm::vec2 half = glm::max(glm::abs(box->size * glm::vec2(scale)) * 0.5F, glm::vec2(kMinHalfExtent));
        geometry = {kBox, r.point.x, r.point.y, planeAngle(r.rotation), half.x, half.y};
    } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        const Relative r = relativeTo(o, glm::vec3(c.offset, 0.0F), *frame);
        // A circle cannot become an ellipse, so the larger axis decides: radius 0.5 at scale (2,
        // 3) becomes 1.5.
        const float radius = std::abs(circle->radius) * std::max(std::abs(scale.x), std::abs(scale.y));
        geometry = {kCircle, r.point.x, r.point.y, std::max(radius, kMinHalfExtent)};
    } else {
        // The reference cast throws std::bad_cast for any other kind of collider, so a new kind
        // needs a branch before this one.
        const auto& polygon = dynamic_cast<const PolygonCollider2D&>(c);
        geometry = {kPolygon, static_cast<float>(polygon.points.size())};
        for (const glm::vec2& p : polygon.points) {
            const Relative r = relativeTo(o, glm::vec3(c.offset + p, 0.0F), *frame);
            geometry.push_back(r.point.x);
            geometry.push_back(r.point.y);
        }
    }
    // Kind, size, offset, scale and place under the carrier all end up in the list, so this one
    // test catches a change in any of them.
    if (host != e.host || geometry != e.geometry) rebuildFixtures(e, *host, geometry);
    const float friction = rb != nullptr ? rb->friction : 1.0F;
    const float bounce = rb != nullptr ? rb->bounce : 1.0F;
    for (b2Fixture* f : e.fixtures) {
        if (f->IsSensor() != e.trigger) f->SetSensor(e.trigger);
        f->SetFriction(friction);
        f->SetRestitution(bounce);
    }
}

void World2D::place() {
    // Bodies come first because placeCollider builds fixtures on carrier->b2body, which placeBody
    // creates. An entry whose component is gone is passed over.
    for (auto& [seq, b] : bodies_) {
        if (b->body) placeBody(*b);
    }
    for (auto& [seq, c] : colliders_) {
        if (c->collider) placeCollider(*c);
    }
}

void World2D::prepareBodies(float seconds) {
    for (auto& [seq, entry] : bodies_) {
        BodyEntry& b = *entry;
        RigidBody2D* rb = b.body.get();
        if (rb == nullptr || b.b2body == nullptr) continue;
        b2Body& body = *b.b2body;
        const float mass = std::max(rb->mass, kMinMass);
        if (b.massDirty || mass != b.mass) {
            // Starts again from what the fixtures give, so that repeated changes of mass are not
            // scaled on top of each other.
            body.ResetMassData();
            b2MassData data;
            body.GetMassData(&data);
            if (data.mass > 0.0F) {
                // Box2D gives inertia about the body's origin, so the share due to the centre's
                // distance is taken off, the rest is scaled, and the share is added back for the
                // new mass. A 1 by 1 box centred 2 units away has mass 1 and centred inertia 1/6;
                // at mass 3 it gets 0.5 + 12 = 12.5.
                const float centred = data.I - data.mass * b2Dot(data.center, data.center);
                data.I = centred * (mass / data.mass) + mass * b2Dot(data.center, data.center);
            } else {
                data.center.SetZero();
                data.I = mass * kBareInertia;
            }
            data.mass = mass;
            if (body.GetType() == b2_dynamicBody) body.SetMassData(&data);
            b.mass = mass;
            b.massDirty = false;
        }
        b.startPosition = body.GetPosition();
        b.startAngle = body.GetAngle();
        body.SetFixedRotation(rb->freezeRotation);
        body.SetGravityScale(rb->gravityScale);
        // A kinematic body moves only through its transform. Its pushes are still taken, and
        // dropped, or they would pile up and act at once when it turns dynamic.
        if (rb->isKinematic) {
            (void)rb->takePushes(seconds);
            body.SetLinearVelocity(b2Vec2(0.0F, 0.0F));
            body.SetAngularVelocity(0.0F);
            b.startVelocity.SetZero();
            continue;
        }
        glm::vec2 v = rb->velocity() + rb->takePushes(seconds);
        // Dividing instead of subtracting keeps strong drag from reversing the motion. Drag 2 over
        // 0.02 s divides by 1.04, so 10 becomes about 9.62; negative drag counts as 0. Gravity is
        // added later, by Box2D's own step.
        v *= 1.0F / (1.0F + std::max(rb->drag, 0.0F) * seconds);
        if (rb->freezePositionX) v.x = 0.0F;
        if (rb->freezePositionY) v.y = 0.0F;
        float w = rb->angularVelocity() * kRadiansPerDegree;
        w *= 1.0F / (1.0F + std::max(rb->angularDrag, 0.0F) * seconds);
        body.SetLinearVelocity(b2(v));
        body.SetAngularVelocity(rb->freezeRotation ? 0.0F : w);
        // Kept from before the solver runs, because a contact changes the velocity and
        // findSolidContacts reports the speed of the approach.
        b.startVelocity = b2(v);
    }
}

void World2D::readBodies() {
    for (auto& [seq, entry] : bodies_) {
        BodyEntry& b = *entry;
        RigidBody2D* rb = b.body.get();
        if (rb == nullptr || b.b2body == nullptr || rb->isKinematic) continue;
        b2Body& body = *b.b2body;
        b2Vec2 position = body.GetPosition();
        b2Vec2 velocity = body.GetLinearVelocity();
        const float angle = body.GetAngle();
        bool held = false;
        // Zero velocity at the start does not hold an axis, since gravity and contacts can still
        // push along it; the start coordinate is put back here.
        if (rb->freezePositionX && position.x != b.startPosition.x) {
            position.x = b.startPosition.x;
            held = true;
        }
        if (rb->freezePositionY && position.y != b.startPosition.y) {
            position.y = b.startPosition.y;
            held = true;
        }
        if (rb->freezePositionX) velocity.x = 0.0F;
        if (rb->freezePositionY) velocity.y = 0.0F;
        if (held) {
            body.SetTransform(position, angle);
            body.SetLinearVelocity(velocity);
        }
        rb->setVelocity(gl(velocity));
        rb->setAngularVelocity(body.GetAngularVelocity() / kRadiansPerDegree);
        Transform& t = rb->transform();
        if (position.x != b.startPosition.x || position.y != b.startPosition.y) {
            t.setPosition({position.x, position.y, t.position().z});
        }
        // Only the turn made during the step is applied, about world z, so a tilt out of the plane
        // survives: going from 0.5 to 0.7 radians turns the object by 0.2.
        if (angle != b.startAngle)
            t.setRotation(glm::angleAxis(angle - b.startAngle, glm::vec3(0, 0, 1)) * t.rotation());
        // Read back from the transform rather than the body, because passing through parent
        // transforms can round the values and placeBody compares exactly.
        b.lastPosition = glm::vec2(t.position());
        b.lastAngle = planeAngle(t.rotation());
    }
}

// ---- contacts

namespace {

/// Gathers the fixtures whose boxes meet a box.
class Gather final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;
};

}  // namespace

void World2D::findSolidContacts() {
    solidContacts_.clear();
    // A collider cut into several pieces can have several Box2D contacts with the same other one;
    // the map keeps the first for each pair.
    std::map<ContactPair, SolidContact2D> found;
    for (b2Contact* c = world_->GetContactList(); c != nullptr; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) continue;
        const auto* a = reinterpret_cast<const ColliderEntry*>(fa->GetUserData().pointer);
        const auto* b = reinterpret_cast<const ColliderEntry*>(fb->GetUserData().pointer);
        if (a == nullptr || b == nullptr || a == b) continue;
        const ContactPair pair = ContactPair::of(a->seq, b->seq);
        if (found.contains(pair)) continue;
        b2WorldManifold manifold;
        c->GetWorldManifold(&manifold);
        // The manifold's normal points from a towards b; turn it and the velocities to read from the pair's first.
        const bool aFirst = pair.first == a->seq;
        // Velocities as the step found them, before the contact changed them.
        auto before = [](b2Body* body) {
            const auto* entry = reinterpret_cast<const BodyEntry*>(body->GetUserData().pointer);
            return entry != nullptr ? entry->startVelocity : b2Vec2(0.0F, 0.0F);
        };
        const b2Vec2 relative = before(fa->GetBody()) - before(fb->GetBody());
        SolidContact2D contact;
        contact.pair = pair;
        contact.point = gl(manifold.points[0]);
        // The normal ends up pointing from the pair's second collider to its first, and the
        // velocity is the first's minus the second's. If the first moves right at 3 into a still
        // wall, they are (-1, 0) and (3, 0).
        contact.normal = gl(manifold.normal) * (aFirst ? -1.0F : 1.0F);
        contact.relativeVelocity = gl(relative) * (aFirst ? 1.0F : -1.0F);
        found[pair] = contact;
    }
    for (auto& [pair, contact] : found) solidContacts_.push_back(contact);
}

// Tests overlaps itself because Box2D makes no contact unless one of the two bodies is dynamic,
// which would miss a fixed trigger meeting a kinematic body. The box query gives candidates, and
// b2TestOverlap decides on the true shapes.
void World2D::findTriggerPairs() {
    triggerPairs_.clear();
    for (auto& [seq, entry] : colliders_) {
        const ColliderEntry& t = *entry;
        if (!t.trigger || !t.collider) continue;
        const ContactSide mine{t.seq, t.body, true};
        std::vector<std::uint64_t> met;
        for (b2Fixture* f : t.fixtures) {
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                Gather gather;
                world_->QueryAABB(&gather, f->GetAABB(i));
                for (b2Fixture* g : gather.found) {
                    const auto* other = reinterpret_cast<const ColliderEntry*>(g->GetUserData().pointer);
                    // met holds the colliders this trigger already overlaps, so one made of
                    // several pieces is reported once for it.
                    if (other == nullptr || other == &t || std::find(met.begin(), met.end(), other->seq) != met.end())
                        continue;
                    if (!makesTriggerContact(mine, ContactSide{other->seq, other->body, other->trigger})) continue;
                    for (int32 j = 0; j < g->GetShape()->GetChildCount(); ++j) {
                        if (b2TestOverlap(f->GetShape(), i, g->GetShape(), j, f->GetBody()->GetTransform(),
                                          g->GetBody()->GetTransform())) {
                            met.push_back(other->seq);
                            triggerPairs_.push_back(ContactPair::of(t.seq, other->seq));
                            break;
                        }
                    }
                }
            }
        }
    }
}

void World2D::step(float seconds) {
    place();
    prepareBodies(seconds);
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    readBodies();
    findSolidContacts();
    // Objects have moved, so everything is placed again before overlaps are tested. This has to
    // follow findSolidContacts, because rebuilding fixtures destroys the contacts it reads.
    place();
    findTriggerPairs();
}

// ---- queries

std::optional<RayHit2D> World2D::castRay(const Ray& ray, float maxDistance, int layerMask) {
    place();
    const glm::vec3 direction = glm::normalize(ray.direction);
    // A ray running along the x-y plane never crosses another depth, and dividing by its z would
    // give huge or infinite distances.
    if (std::abs(direction.z) < 1e-6F) return std::nullopt;
    std::optional<RayHit2D> nearest;
    for (auto& [seq, e] : colliders_) {
        if (!e->collider || e->fixtures.empty() || !onLayer(layerMask, e->layer)) continue;
        // Each collider is a flat figure at its own depth, so the ray is cut with that plane: from
        // z = -10 with direction z = 1, a collider at depth 2 lies at distance 12. A negative
        // result is behind the origin.
        const float distance = (e->depth - ray.origin.z) / direction.z;
        if (distance < 0.0F || distance > maxDistance) continue;
        // At equal distances the collider with the lower registration number stays, since the
        // registry is walked in that order.
        if (nearest && nearest->distance <= distance) continue;
        const glm::vec3 point = ray.origin + direction * distance;
        const bool inside = std::any_of(e->fixtures.begin(), e->fixtures.end(),
                                        [&](const b2Fixture* f) { return f->TestPoint(b2Vec2(point.x, point.y)); });
        if (!inside) continue;
        RayHit2D hit;
        hit.collider = e->collider;
        hit.body = bodyOf(e->seq);
        hit.point = point;
        hit.distance = distance;
        nearest = hit;
    }
    return nearest;
}

}  // namespace lk::physics
