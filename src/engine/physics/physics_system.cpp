/*
 * Runs the 3D and 2D worlds of one engine and tells components what happens in them. Colliders and
 * bodies attach to a world through the system. Each physics step advances both worlds, lets the
 * contact books compare the pairs with those of the last step, and calls the hooks on both sides
 * of each change. Pointer input takes a similar path: a ray finds the object under the pointer, a
 * tracker makes notices of it, and the object's components are told. The free functions for rays,
 * spheres and gravity reach the same worlds through the current system and throw when there is
 * none.
 */
#include <stdexcept>

#include "engine/physics/physics.hpp"
#include "engine/physics/world_2d.hpp"
#include "engine/physics/world_3d.hpp"

namespace lk {
namespace physics {
namespace {

// Built at its first use, so a source can be registered however early in the start of the program.
// It belongs to the process and not to an engine, so drawnBounds works without a physics system.
DrawnBoundsSource& boundsSource() {
    static DrawnBoundsSource source;
    return source;
}

// Throws rather than returning null, so the callers can use the result without a check.
PhysicsSystem& need() {
    PhysicsSystem* system = PhysicsSystem::current();
    if (system == nullptr) throw std::logic_error("the engine has no physics system");
    return *system;
}

// The rectangle is x, y, width, height, and its far edges are left out. Of two cameras side by
// side at (0, 0, 400, 300) and (400, 0, 400, 300), a point at x = 400 belongs to the second alone.
bool within(const glm::vec2& p, const glm::vec4& rect) {
    return p.x >= rect.x && p.y >= rect.y && p.x < rect.x + rect.z && p.y < rect.y + rect.w;
}

}  // namespace

std::optional<RayHit> castRay(const Ray& ray, float maxDistance, int layerMask) {
    return need().world3D().castRay(ray, maxDistance, layerMask);
}

std::vector<Collider*> overlapSphere(const glm::vec3& centre, float radius, int layerMask) {
    return need().world3D().overlapSphere(centre, radius, layerMask);
}

std::optional<RayHit2D> castRay2D(const Ray& ray, float maxDistance, int layerMask) {
    return need().world2D().castRay(ray, maxDistance, layerMask);
}

glm::vec3 gravity() { return need().world3D().gravity(); }
void setGravity(const glm::vec3& gravity) { need().world3D().setGravity(gravity); }
glm::vec2 gravity2D() { return need().world2D().gravity(); }
void setGravity2D(const glm::vec2& gravity) { need().world2D().setGravity(gravity); }

std::optional<PointerHit> underPointer(const glm::vec2& screen) {
    PhysicsSystem& system = need();
    const std::vector<Camera*> cameras = Camera::all();
    // The camera drawn last covers the others, so it is asked first.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        Camera& camera = **it;
        if (!within(screen, camera.pixelRect())) continue;
        const Ray ray = camera.screenPointToRay(screen);
        const float along = glm::dot(ray.direction, camera.transform().forward());
        // Written as a negation so that NaN is refused too. Zero would make the division below
        // meaningless.
        if (!(along > 0.0F)) continue;
        // Clip distances are measured along the camera's forward axis, so a slanted ray must go
        // further to cross the same depth. Planes at 1 and 101 with along = 0.5 give a reach of
        // 200.
        const float reach = (camera.farClip - camera.nearClip) / along;
        const auto hit3 = system.world3D().castRay(ray, reach, camera.cullingMask);
        const auto hit2 = system.world2D().castRay(ray, reach, camera.cullingMask);
        // A camera that sees no collider here does not block the pointer: the next one below it is
        // asked.
        if (!hit3 && !hit2) continue;
        PointerHit hit;
        hit.camera = camera;
        // Both distances are along the same ray and can be compared directly. At equal distance
        // the 3D collider wins.
        if (hit3 && (!hit2 || hit3->distance <= hit2->distance)) {
            // Takes the collider's own object, where RayHit::object() would prefer the object of
            // the body.
            hit.object = hit3->collider->object();
            hit.distance = hit3->distance;
        } else {
            hit.object = hit2->collider->object();
            hit.distance = hit2->distance;
        }
        return hit;
    }
    return std::nullopt;
}

void setDrawnBoundsSource(DrawnBoundsSource source) { boundsSource() = std::move(source); }

DrawnBoundsSource drawnBoundsSource() { return boundsSource(); }

std::optional<DrawnBounds> drawnBounds(const Object& object) {
    const DrawnBoundsSource& source = boundsSource();
    // Calling an empty std::function throws, so having no source is answered here as having no
    // drawing.
    if (!source) return std::nullopt;
    return source(object);
}

}  // namespace physics

namespace {

/// Runs `tell` on every component of an object that may be told anything, from a snapshot taken now.
template <typename F>
void tellObject(Object& object, F&& tell) {
    // A hook may add, remove or destroy components, which would upset a loop over the object's own
    // list. The references are looked up again just before each call, so a component that is gone
    // or no longer live by then is skipped, and one added on the way is not told.
    std::vector<Ref<Component>> components;
    components.reserve(object.components().size());
    for (const auto& c : object.components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        if (Component* c = ref.get(); c != nullptr && Hooks::live(*c)) tell(*c);
    }
}

/// Tells the collider's object and, when another object carries its body, that one too.
template <typename F>
void tellSide(Object& colliderObject, Object* bodyObject, F&& tell) {
    // The callable is passed on as it is, not forwarded, because it may be used a second time for
    // the body's object. The check below keeps an object that carries both collider and body from
    // being told twice.
    tellObject(colliderObject, tell);
    if (bodyObject != nullptr && bodyObject != &colliderObject) tellObject(*bodyObject, tell);
}

enum class Phase { Exit, Enter, Stay };

}  // namespace

// Takes in what was enabled before this system existed: those 2D components found no current
// system in their own whenEnabled and did nothing. The whole scene is walked twice, once for
// bodies and once for colliders, since a collider's body may sit on another object.
PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine), world3D_(std::make_unique<physics::World3D>()), world2D_(std::make_unique<physics::World2D>()) {
    // Bodies first, so that the colliders find them.
    for (const bool bodies : {true, false}) {
        engine.forEachRoot([this, bodies](Object& root) {
            root.visit(
                [this, bodies](Object& o) {
                    for (const auto& c : o.components()) {
                        if (!c->activeAndEnabled()) continue;
                        if (bodies) {
                            if (auto* b = dynamic_cast<RigidBody*>(c.get())) attach(*b);
                            if (auto* b = dynamic_cast<RigidBody2D*>(c.get())) attach(*b);
                        } else {
                            if (auto* x = dynamic_cast<Collider*>(c.get())) attach(*x);
                            if (auto* x = dynamic_cast<Collider2D*>(c.get())) attach(*x);
                        }
                    }
                },
                false);
        });
    }
}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::current() {
    // Null both without an engine and with an engine that has no physics, so callers need one
    // check only.
    Engine* engine = Engine::currentOrNull();
    return engine != nullptr ? engine->system<PhysicsSystem>() : nullptr;
}

PhysicsSystem& PhysicsSystem::install(Engine& engine) {
    if (auto* existing = engine.system<PhysicsSystem>()) return *existing;
    // The constructor collects the scene before the engine owns the system, which is why it calls
    // attach on itself and does not go through current().
    auto system = std::make_unique<PhysicsSystem>(engine);
    PhysicsSystem& ref = *system;
    engine.addSystem(std::move(system));
    return ref;
}

void PhysicsSystem::attach(Collider& collider) { world3D_->attach(collider); }
void PhysicsSystem::attach(Collider2D& collider) { world2D_->attach(collider); }
void PhysicsSystem::attach(RigidBody& body) { world3D_->attach(body); }
void PhysicsSystem::attach(RigidBody2D& body) { world2D_->attach(body); }
// Contacts are kept by the numbers of colliders, so a body that leaves has no entries of its own
// to drop from the books.
void PhysicsSystem::detach(RigidBody& body) { world3D_->detach(body); }
void PhysicsSystem::detach(RigidBody2D& body) { world2D_->detach(body); }

void PhysicsSystem::detach(Collider& collider) {
    // A result other than zero is the registration number whose contacts must go; zero leaves the
    // books alone.
    if (const std::uint64_t seq = world3D_->detach(collider)) forgetContacts3D(seq);
}

void PhysicsSystem::detach(Collider2D& collider) {
    if (const std::uint64_t seq = world2D_->detach(collider)) forgetContacts2D(seq);
}

// A handle does not tell which world knows the target, so both are asked.
void PhysicsSystem::forget(Handled& target) {
    if (const std::uint64_t seq = world3D_->forget(target.handle())) forgetContacts3D(seq);
    if (const std::uint64_t seq = world2D_->forget(target.handle())) forgetContacts2D(seq);
}

// The two books and the stored contacts are cleared together. A pair left in a book would come up
// as an exit at the next step, for a collider that is no longer registered.
void PhysicsSystem::forgetContacts3D(std::uint64_t collider) {
    triggers3D_.forget(collider);
    collisions3D_.forget(collider);
    std::erase_if(lastCollisions3D_, [collider](const auto& entry) { return entry.first.has(collider); });
}

void PhysicsSystem::forgetContacts2D(std::uint64_t collider) {
    triggers2D_.forget(collider);
    collisions2D_.forget(collider);
    std::erase_if(lastCollisions2D_, [collider](const auto& entry) { return entry.first.has(collider); });
}

void PhysicsSystem::physicsStep(float seconds) {
    // Both worlds move before anything is told, so hooks see the 3D and the 2D side at the same
    // step.
    world3D_->step(seconds);
    world2D_->step(seconds);
    tellContacts();
}

void PhysicsSystem::tellContacts() {
    using physics::ContactChanges;
    using physics::ContactPair;
    physics::World3D& w3 = *world3D_;
    physics::World2D& w2 = *world2D_;

    // Keyed by pair, so a contact listed twice for the same pair counts once, with the last one
    // kept. The map also hands out its pairs in sorted order.
    std::map<ContactPair, physics::SolidContact3D> solid3;
    for (const auto& c : w3.solidContacts()) solid3[c.pair] = c;
    std::map<ContactPair, physics::SolidContact2D> solid2;
    for (const auto& c : w2.solidContacts()) solid2[c.pair] = c;
    auto pairsOf = [](const auto& contacts) {
        std::vector<ContactPair> pairs;
        for (const auto& [pair, contact] : contacts) pairs.push_back(pair);
        return pairs;
    };

    // All four books move on before the first hook runs. A hook that switches a collider off then
    // removes it from the new state, while the lists of changes used below are local and stay as
    // they are.
    const ContactChanges t3 = triggers3D_.step(w3.triggerPairs());
    const ContactChanges t2 = triggers2D_.step(w2.triggerPairs());
    const ContactChanges c3 = collisions3D_.step(pairsOf(solid3));
    const ContactChanges c2 = collisions2D_.step(pairsOf(solid2));
    // Holds the contacts of the last step, overwritten by those of this one. A pair that just
    // ended is missing from the new contacts, so its exit is told with the point, normal and
    // velocity last seen. Being copies, these maps can be read while a hook makes forgetContacts3D
    // or forgetContacts2D erase from the members.
    std::map<ContactPair, physics::SolidContact3D> seen3 = lastCollisions3D_;
    std::map<ContactPair, physics::SolidContact2D> seen2 = lastCollisions2D_;
    for (const auto& [pair, contact] : solid3) seen3[pair] = contact;
    for (const auto& [pair, contact] : solid2) seen2[pair] = contact;
    // Stored before the hooks are called, so that whatever they make the system forget is erased
    // from the new state and does not come back at the next step.
    lastCollisions3D_ = solid3;
    lastCollisions2D_ = solid2;

    // Each side is told only while both colliders are still enabled: a hook may switch either off on the way.
    auto trigger3 = [&](const ContactPair& pair, Phase phase) {
        // Two rounds with the roles swapped tell each side about the other. The colliders are
        // looked up again in the second round, since hooks of the first may have switched one off,
        // and then the pair is dropped.
        for (const bool firstSide : {true, false}) {
            Collider* self = w3.collider(firstSide ? pair.first : pair.second);
            Collider* other = w3.collider(firstSide ? pair.second : pair.first);
            if (self == nullptr || other == nullptr) return;
            RigidBody* body = w3.bodyOf(firstSide ? pair.first : pair.second);
            tellSide(self->object(), body != nullptr ? &body->object() : nullptr, [&](Component& c) {
                if (phase == Phase::Exit) Hooks::triggerExited(c, *other);
                if (phase == Phase::Enter) Hooks::triggerEntered(c, *other);
                if (phase == Phase::Stay) Hooks::triggerStaying(c, *other);
            });
        }
    };
    auto trigger2 = [&](const ContactPair& pair, Phase phase) {
        for (const bool firstSide : {true, false}) {
            Collider2D* self = w2.collider(firstSide ? pair.first : pair.second);
            Collider2D* other = w2.collider(firstSide ? pair.second : pair.first);
            if (self == nullptr || other == nullptr) return;
            RigidBody2D* body = w2.bodyOf(firstSide ? pair.first : pair.second);
            tellSide(self->object(), body != nullptr ? &body->object() : nullptr, [&](Component& c) {
                if (phase == Phase::Exit) Hooks::triggerExited2D(c, *other);
                if (phase == Phase::Enter) Hooks::triggerEntered2D(c, *other);
                if (phase == Phase::Stay) Hooks::triggerStaying2D(c, *other);
            });
        }
    };
    auto collision3 = [&](const ContactPair& pair, Phase phase) {
        const auto found = seen3.find(pair);
        if (found == seen3.end()) return;
        const physics::SolidContact3D& contact = found->second;
        for (const bool firstSide : {true, false}) {
            Collider* self = w3.collider(firstSide ? pair.first : pair.second);
            Collider* other = w3.collider(firstSide ? pair.second : pair.first);
            if (self == nullptr || other == nullptr) return;
            RigidBody* body = w3.bodyOf(firstSide ? pair.first : pair.second);
            Collision told;
            told.collider = other;
            told.body = w3.bodyOf(firstSide ? pair.second : pair.first);
            told.point = contact.point;
            // The stored values are as the first collider sees them, so the second gets them
            // reversed. For a ball, as first, falling at 3 onto a floor, the ball is told normal
            // (0, 1, 0) and velocity (0, -3, 0), the floor (0, -1, 0) and (0, 3, 0).
            told.normal = firstSide ? contact.normal : -contact.normal;
            told.relativeVelocity = firstSide ? contact.relativeVelocity : -contact.relativeVelocity;
            tellSide(self->object(), body != nullptr ? &body->object() : nullptr, [&](Component& c) {
                // There is no branch for Stay: a solid contact is told when it begins and when it
                // ends.
                if (phase == Phase::Exit) Hooks::collisionExited(c, told);
                if (phase == Phase::Enter) Hooks::collisionEntered(c, told);
            });
        }
    };
    // Follows the same steps as collision3, with the 2D world, contacts and hooks.
    auto collision2 = [&](const ContactPair& pair, Phase phase) {
        const auto found = seen2.find(pair);
        if (found == seen2.end()) return;
        const physics::SolidContact2D& contact = found->second;
        for (const bool firstSide : {true, false}) {
            Collider2D* self = w2.collider(firstSide ? pair.first : pair.second);
            Collider2D* other = w2.collider(firstSide ? pair.second : pair.first);
            if (self == nullptr || other == nullptr) return;
            RigidBody2D* body = w2.bodyOf(firstSide ? pair.first : pair.second);
            Collision2D told;
            told.collider = other;
            told.body = w2.bodyOf(firstSide ? pair.second : pair.first);
            told.point = contact.point;
            told.normal = firstSide ? contact.normal : -contact.normal;
            told.relativeVelocity = firstSide ? contact.relativeVelocity : -contact.relativeVelocity;
            tellSide(self->object(), body != nullptr ? &body->object() : nullptr, [&](Component& c) {
                if (phase == Phase::Exit) Hooks::collisionExited2D(c, told);
                if (phase == Phase::Enter) Hooks::collisionEntered2D(c, told);
            });
        }
    };

    // Every exit is told before any enter, so an object that passes from one trigger to another
    // within a step hears of leaving the first before reaching the second. Within a phase,
    // triggers come before solid contacts and 3D before 2D.
    for (const ContactPair& p : t3.exits) trigger3(p, Phase::Exit);
    for (const ContactPair& p : t2.exits) trigger2(p, Phase::Exit);
    for (const ContactPair& p : c3.exits) collision3(p, Phase::Exit);
    for (const ContactPair& p : c2.exits) collision2(p, Phase::Exit);
    for (const ContactPair& p : t3.enters) trigger3(p, Phase::Enter);
    for (const ContactPair& p : t2.enters) trigger2(p, Phase::Enter);
    for (const ContactPair& p : c3.enters) collision3(p, Phase::Enter);
    for (const ContactPair& p : c2.enters) collision2(p, Phase::Enter);
    for (const ContactPair& p : t3.stays) trigger3(p, Phase::Stay);
    for (const ContactPair& p : t2.stays) trigger2(p, Phase::Stay);
}

void PhysicsSystem::pointerEvents() {
    const Input& input = engine_.input();
    physics::PointerFrame frame;
    frame.pressed = input.buttonDown(0);
    frame.held = input.button(0);
    frame.released = input.buttonUp(0);
    // With nothing under the pointer the handle keeps its default, which the tracker takes as
    // none.
    if (const auto hit = physics::underPointer(input.pointerPosition())) frame.under = hit->object.handle();
    for (const auto& notice : pointer_.step(frame)) {
        // Resolved anew for each notice, because the hooks of an earlier one may have destroyed
        // the object. After a release over the pressed object, for example, Up, Clicked and Over
        // can follow one another, and if the Up hook destroys it, the others are skipped.
        auto* object = dynamic_cast<Object*>(Handles::resolve(notice.target));
        if (object == nullptr) continue;
        tellObject(*object, [&notice](Component& c) {
            switch (notice.kind) {
                case physics::PointerNotice::Down:
                    Hooks::pointerDown(c);
                    break;
                case physics::PointerNotice::Drag:
                    Hooks::pointerDrag(c);
                    break;
                case physics::PointerNotice::Up:
                    Hooks::pointerUp(c);
                    break;
                case physics::PointerNotice::Clicked:
                    Hooks::pointerClicked(c);
                    break;
                case physics::PointerNotice::Entered:
                    Hooks::pointerEntered(c);
                    break;
                case physics::PointerNotice::Over:
                    Hooks::pointerOver(c);
                    break;
                case physics::PointerNotice::Exited:
                    Hooks::pointerExited(c);
                    break;
            }
        });
    }
}

}  // namespace lk
