/*
 * Drives a plank that finishes the room when lifted far enough, a jar that is dragged left off its
 * shelf and breaks to show a key, and an attractor that pulls nearby bodies. Plank and jar both
 * read the finger through `kit::pointerPoint` and skip the frame when it gives no point. The jar
 * splits its work: the drag operations set its x, while `everyFrame` enforces the limits and
 * decides when dragging ends. `ChangeSpriteToBroken` is a separate operation that turns the jar
 * into its broken form.
 */
#include "puzzles/physics/plank_jar/plank_jar.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/physics/common/physics_links.hpp"

namespace lk {

LK_COMPONENT(Daska);
LK_COMPONENT(MoveJar);
LK_COMPONENT(ObjectGravity);

namespace links = physics_links;

namespace {

constexpr const char* kPlankState = "Daska";
constexpr float kExtraGravity = 1.6F;    ///< The jar's pull beyond its own gravity, in world gravities.
constexpr float kShelfPastEdge = 1.0F;   ///< How far left of `minX` a jar may go before it is held there.
constexpr float kOtherJarsLetGo = 1.2F;  ///< World x below which any jar but the chemistry flask loses its drag.
constexpr float kBrokenScale = 0.9F;
constexpr float kBrokenRise = 0.23F;                           ///< The broken jar sits this much higher, on its shards.
constexpr glm::vec3 kKeyInJar{0.2679999F, 0.07899999F, 0.0F};  ///< The key's place in the broken jar's space.

}  // namespace

// ---- the plank

void Daska::describe(Schema<Daska>& schema) {
    using Self = Daska;
    schema.field("triggerY", &Self::triggerY)
        .field("finishLevelDelay", &Self::finishLevelDelay)
        .field("startLocal", &Self::startLocal)
        .field("start", &Self::start);
    schema.operation("MoveUp", &Self::MoveUp).operation("onRelese", &Self::onRelese);
}

// Both starting places are needed: `MoveUp` keeps the local x and z, and `onRelese` returns to the
// world position. The field `start` hides the inherited function of that name, so routines here
// are started as `Component::start`.
void Daska::whenStarted() {
    startLocal = transform().localPosition();
    start = transform().position();
    // Kept off until the plank is lifted past `triggerY`, so that the animation doesn't compete
    // with the finger for its position.
    if (auto* animator = object().get<Animator>()) animator->setEnabled(false);
}

void Daska::MoveUp() {
    const auto point = kit::pointerPoint(object());
    // A finger at or below the starting height is ignored, so the plank can't be pushed down.
    if (!point || point->y <= start.y) return;
    Transform& place = transform();
    place.setPosition(*point);
    // The world height is written as the local one; the parent is placed so that the two agree.
    place.setLocalPosition(glm::vec3(startLocal.x, place.position().y, startLocal.z));
    // Strictly above: a plank held exactly at `triggerY` neither plays the animation nor drops
    // back on release.
    if (place.localPosition().y > triggerY) {
        if (auto* animator = object().get<Animator>()) {
            animator->setEnabled(true);
            animator->play(kPlankState);
        }
        // Every such frame starts one; the first to end finishes the room and the level ignores the rest.
        Component::start(finishing());
    }
}

Routine Daska::finishing() {
    co_await seconds(finishLevelDelay);
    links::finishLevel(object().parent());
}

void Daska::onRelese() {
    // Past the trigger height the plank stays where it was let go, because the end of the room is
    // already under way.
    if (transform().localPosition().y < triggerY) transform().setPosition(start);
}

// ---- the jar

void MoveJar::describe(Schema<MoveJar>& schema) {
    using Self = MoveJar;
    schema.field("minX", &Self::minX)
        .field("maxX", &Self::maxX)
        .field("left", &Self::left)
        .field("jarHemija", &Self::jarHemija)
        .field("onBroken", &Self::onBroken)
        .field("onAboutToFall", &Self::onAboutToFall)
        .field("keyObject", &Self::keyObject)
        .field("brokenSprite", &Self::brokenSprite)
        .field("noRight", &Self::noRight)
        .field("once", &Self::once)
        .field("enableDrag", &Self::enableDrag);
    schema.operation("OnObjectDrag", &Self::OnObjectDrag)
        .operation("NewDrag", &Self::NewDrag)
        .operation("ChangeSpriteToBroken", &Self::ChangeSpriteToBroken)
        .operation("DestroyDelay", &Self::DestroyDelay)
        .operation("OnObjectPressed", &Self::OnObjectPressed)
        .operation("OnObjectRelesed", &Self::OnObjectRelesed)
        .operation("OnObjectClick", &Self::OnObjectClick);
}

void MoveJar::whenStarted() { enableDrag = true; }

void MoveJar::everyPhysicsStep() {
    // The force isn't multiplied by the body's mass, unlike the attractor's, so the mass affects
    // how strongly it is felt.
    if (auto* body = object().get<RigidBody>()) body->addForce(kExtraGravity * physics::gravity());
}

void MoveJar::everyFrame() {
    Transform& place = transform();
    glm::vec3 at = place.position();
    const glm::vec3 was = at;
    // Holds the jar no more than 1 unit past the edge: with `minX` at -2, a jar dragged to -4 is
    // put at -3.
    at.x = std::max(at.x, minX - kShelfPastEdge);
    if (noRight) {
        // `left` remembers the furthest left the jar has been and only goes down. With `left` at
        // 0.3, a jar pushed to 0.5 returns to 0.3, while one at 0.1 lowers the limit to 0.1.
        left = std::min(left, at.x);
        if (at.x > left) at.x = left;
    }
    // Written only when a limit changed something, so the jar's own motion is otherwise left
    // alone.
    if (at != was) place.setPosition(at);
    if (jarHemija) {
        // `once` makes the event fire a single time although the jar stays past the edge in later
        // frames.
        if (!once && at.x < minX) {
            once = true;
            noRight = true;
            enableDrag = false;
            onAboutToFall.fire();
        }
    } else if (at.x < kOtherJarsLetGo) {
        // Other jars lose their drag without any event, and this is simply repeated each frame
        // they are below the line.
        noRight = true;
        enableDrag = false;
    }
}

void MoveJar::OnObjectDrag() {
    if (!enableDrag) return;
    const auto point = kit::pointerPoint(object());
    if (!point) return;
    float x = point->x;
    // The left side isn't clamped here: the jar must really pass `minX` for `everyFrame` to
    // notice. The right side is: with `maxX` at 2, a finger at 2.5 leaves the jar at 2. Only
    // `whenStarted` sets `enableDrag` to true in this class, so letting go past the edge is final.
    if (x <= minX) {
        enableDrag = false;
    } else {
        x = std::min(x, maxX);
    }
    glm::vec3 at = transform().position();
    at.x = x;
    transform().setPosition(at);
}

void MoveJar::NewDrag(int step) {
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    // While the plan plays its hint, a drag bound to another step is ignored; without a plan or a
    // hint, `step` has no effect.
    if (plan != nullptr && plan->playHint && step != HintWithAssets::currentStep.get()) return;
    OnObjectDrag();
}

void MoveJar::ChangeSpriteToBroken() {
    auto* box = object().get<BoxCollider>();
    if (box != nullptr) Engine::current().destroy(box);
    // Fires while the jar still has its old sprite and pose.
    onBroken.fire();
    links::playSound(SOUND_IDS::BOTTLE_BREAK);
    if (auto* sprite = object().get<Sprite>()) sprite->art = brokenSprite;
    if (auto* body = object().get<RigidBody>()) {
        // Gravity off and kinematic, so the jar stays where the lines below put it.
        body->useGravity = false;
        body->isKinematic = true;
    }
    if (box != nullptr) box->setEnabled(false);
    if (auto* clicks = object().get<ObjectClickEvents>()) clicks->DisableDrag();
    if (keyObject) keyObject->setActive(true);
    Transform& place = transform();
    place.setEulerAngles(glm::vec3(0.0F));
    place.setRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    place.setLocalScale(glm::vec3(kBrokenScale));
    place.setPosition(place.position() + glm::vec3(0.0F, kBrokenRise, 0.0F));
    // Must follow the changes of pose, since the point is converted through the jar's final
    // transform. At scale 0.9, under an unscaled parent, the key ends up about 0.241 to the right
    // of the jar's origin and 0.071 above it.
    if (keyObject) keyObject->transform().setPosition(place.transformPoint(kKeyInJar));
}

// Takes the click component off at once; any delay has to come from the caller.
void MoveJar::DestroyDelay() {
    if (auto* clicks = object().get<ObjectClickEvents>()) Engine::current().destroy(clicks);
}

// These three are registered in `describe`, so content can name them, but they do nothing.
void MoveJar::OnObjectPressed() {}
void MoveJar::OnObjectRelesed() {}
void MoveJar::OnObjectClick() {}

// ---- the attractor

glm::vec3 attractorPull(const glm::vec3& d, float pull, float minRadius, float distanceMultiplier, float mass,
                        float step) {
    const float distance = glm::length(d);
    // The test for 0 is needed even when `minRadius` is 0, because the next line divides by the
    // distance.
    if (distance < minRadius || distance == 0.0F) return glm::vec3(0.0F);
    // Direction times strength: at distance 2 with pull 10, multiplier 1, mass 1 and step 0.02 the
    // length is 10 / (4 + 1) * 0.02 = 0.04. The added 1 keeps the strength finite near the centre.
    return d / distance * pull / (distance * distance * distanceMultiplier + 1.0F) * mass * step;
}

void ObjectGravity::describe(Schema<ObjectGravity>& schema) {
    using Self = ObjectGravity;
    schema.field("PullRadius", &Self::PullRadius)
        .field("GravitationalPull", &Self::GravitationalPull)
        .field("MinRadius", &Self::MinRadius)
        .field("DistanceMultiplier", &Self::DistanceMultiplier)
        .field("LayersToPull", &Self::LayersToPull);
}

void ObjectGravity::everyPhysicsStep() {
    const glm::vec3 centre = transform().position();
    // The step is a factor of the force itself, so changing the fixed time step also changes how
    // hard the attractor pulls.
    const float step = Engine::current().time().fixedDeltaTime();
    for (Collider* collider : physics::overlapSphere(centre, PullRadius, LayersToPull)) {
        auto* body = collider->object().get<RigidBody>();
        if (body == nullptr) continue;
        // Measured from the body's position, while the search goes by colliders, so a large body
        // touched at its edge may be further away than `PullRadius`.
        const glm::vec3 d = centre - body->transform().position();
        body->addForce(attractorPull(d, GravitationalPull, MinRadius, DistanceMultiplier, body->mass, step));
    }
}

}  // namespace lk
