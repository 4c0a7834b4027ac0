/*
 * Moves room objects under the player's finger and ends the level when some of them reach their
 * goal. Content calls the operations registered in `describe`, or the engine calls the pointer,
 * trigger and frame hooks; a drag step asks the kit for the pointer point and writes the new
 * position at once. In several movers a trigger with a matching object name then locks the object
 * or finishes the room. The biology pieces and their places share one class-wide lock, which is
 * cleared when a place starts. The walker at the end needs no drag events, as it reads the input
 * itself every frame.
 */
#include "kit/movers/drag_movers.hpp"

#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "kit/common/kit_links.hpp"

namespace lk {

LK_COMPONENT(MoveGlobus);
LK_COMPONENT(MoveKey);
LK_COMPONENT(MoveLeftRigth);
LK_COMPONENT(ObjectMove);
LK_COMPONENT(MoveObjectBio);
LK_COMPONENT(SetPositionByColliders);
LK_COMPONENT(Released);
LK_COMPONENT(ReleasedPrazna1);
LK_COMPONENT(ReleasedPrazna2);
LK_COMPONENT(ReleasedPrazna3);
LK_COMPONENT(DragObject);
LK_COMPONENT(Test);
LK_COMPONENT(TestScript);
LK_COMPONENT(moveOnMouseClick);

namespace {

constexpr float kCarriedKeyScale = 0.22F;
constexpr const char* kArtRoomDoor = "ArtRoomDoor";

/// The rail of `ObjectMove`, in world units.
constexpr float kRailDepth = 8.0F;
constexpr float kRailHeight = -1.92F;
constexpr float kRailLeft = -1.76F;
constexpr float kRailRight = -1.09F;

/// Homes of the movers that spring back, in world units.
constexpr glm::vec3 kReleasedHome{-4.36F, -1.06F, 8.0F};
constexpr glm::vec3 kPrazna1Home{-4.367F, -0.786F, 8.0F};
constexpr glm::vec3 kPrazna2Home{1.61F, -2.094F, 8.0F};
constexpr glm::vec3 kPrazna3Home{-1.361F, -2.749F, 8.0F};
constexpr int kLiftedOrder = 21;     ///< `Released.Delay`: its own sprite over the others.
constexpr int kThirdChildOrder = 1;  ///< And its third child's under them.
constexpr std::size_t kThirdChild = 2;

/// The walker's speed and the distance within which it stands still, in world units.
constexpr float kWalkSpeed = 3.0F;
// Also the gap left when the walk ends: the object stops short of its destination by up to this
// much.
constexpr float kArrived = 0.5F;

/// Moves `object` sideways to the finger within [min, max]; returns the pointer point, or none without a camera.
std::optional<glm::vec3> slideTo(Object& object, float min, float max) {
    const auto point = kit::pointerPoint(object);
    if (!point) return std::nullopt;
    const glm::vec3 at = object.transform().position();
    object.transform().setPosition({clampToRange(point->x, min, max), at.y, at.z});
    // The point goes back unclamped, so a caller can tell that the finger is past an end although
    // the object stopped there.
    return point;
}

void disableBoxCollider(Object& object) {
    if (auto* box = object.get<BoxCollider>()) box->setEnabled(false);
}

}  // namespace

// With a range of -2 to 2, 2.5 gives 2 and 1.5 stays 1.5. Expects min not above max; with min 5
// and max 1, a value of 3 would give 5.
float clampToRange(float value, float min, float max) {
    if (value <= min) return min;
    if (value >= max) return max;
    return value;
}

// ---- MoveGlobus

void MoveGlobus::describe(Schema<MoveGlobus>& schema) {
    using Self = MoveGlobus;
    schema.field("finished", &Self::finished)
        .field("minX", &Self::minX)
        .field("maxX", &Self::maxX)
        .field("targetPos", &Self::targetPos)
        .field("locked", &Self::locked)
        .field("oneTime", &Self::oneTime)
        .field("once", &Self::once);
    schema.operation("Drag", &Self::Drag);
}

// Meeting the place finishes the level on this object's parent, so the parent has to be the root
// that carries it.
void MoveGlobus::checkRoom(RoomCheck& check) const {
    check.directlyUnderRoot(*this, object(), "the object that finishes the room");
}

void MoveGlobus::whenStarted() {
    targetPos = transform().localPosition();
    // Cleared at the start, so a value set in content cannot keep the room from finishing.
    oneTime = false;
}

void MoveGlobus::Drag() {
    if (locked == kLocked) return;
    if (const auto point = slideTo(object(), minX, maxX)) targetPos = *point;
}

// Locks first, so a handler of `finished` already finds drags ignored. Meeting the place again
// fires `finished` again, while `oneTime` and `once` keep the level's end and the sound from
// repeating.
void MoveGlobus::whenTriggerEntered(Collider& other) {
    if (other.object().name() != object().name()) return;
    locked = kLocked;
    if (!oneTime) {
        kit::finishLevel(object().parent());
        oneTime = true;
    }
    finished.fire();
    if (!once) {
        kit::playSound(SOUND_IDS::ACHIEVEMENT);
        once = true;
    }
}

// ---- MoveKey

void MoveKey::describe(Schema<MoveKey>& schema) {
    schema.field("finish", &MoveKey::finish).field("key1", &MoveKey::key1).field("key2", &MoveKey::key2);
    schema.operation("Drag", &MoveKey::Drag).operation("KeyClicked", &MoveKey::KeyClicked);
}

void MoveKey::Drag() {
    kit::followPointer(object());
    // Set at every step, so the carried size holds whatever scale the key had before the drag.
    transform().setLocalScale(glm::vec3(kCarriedKeyScale));
}

void MoveKey::KeyClicked() {
    key1->setActive(false);
    key2->setActive(true);
}

// Colliders of other names are ignored, so the key can pass over the rest of the room. The key
// goes inactive only after the level has been told to finish.
void MoveKey::whenTriggerEntered(Collider& other) {
    if (other.object().name() != kArtRoomDoor) return;
    kit::finishLevel(finish.get());
    object().setActive(false);
}

// ---- MoveLeftRigth

void MoveLeftRigth::describe(Schema<MoveLeftRigth>& schema) {
    using Self = MoveLeftRigth;
    schema.field("minX", &Self::minX)
        .field("maxX", &Self::maxX)
        .field("onMinMax", &Self::onMinMax)
        .field("targetPos", &Self::targetPos)
        .field("done", &Self::done);
    schema.operation("OnMove", &Self::OnMove).operation("SetDone", &Self::SetDone);
}

void MoveLeftRigth::whenStarted() { targetPos = transform().position(); }

void MoveLeftRigth::OnMove() {
    if (done) return;
    const auto point = slideTo(object(), minX, maxX);
    if (!point) return;
    targetPos = *point;
    // Tests the finger, not the object: with a range of -2 to 2, a finger at 2.5 leaves the object
    // at 2 and fires. A handler that calls `SetDone` ends the repeated firing, since the next step
    // returns early.
    if (point->x <= minX || point->x >= maxX) onMinMax.fire();
}

void MoveLeftRigth::SetDone() { done = true; }

// ---- ObjectMove

void ObjectMove::describe(Schema<ObjectMove>& schema) {
    schema.field("canMove", &ObjectMove::canMove)
        .field("oldPosition", &ObjectMove::oldPosition)
        .field("onFinish", &ObjectMove::onFinish);
    schema.operation("Press", &ObjectMove::Press)
        .operation("Drag", &ObjectMove::Drag)
        .operation("Release", &ObjectMove::Release);
}

void ObjectMove::whenStarted() { canMove = true; }

// Must come before the first `Drag`, which moves by the difference from this point; a stale point
// would make the object jump.
void ObjectMove::Press() {
    if (const auto point = kit::pointerPoint(object())) oldPosition = *point;
}

// Moves by the finger's step, not to the finger, so the object keeps the offset at which it was
// grabbed. From -1.5, a finger going from -1.4 to -1.3 brings it to -1.4.
void ObjectMove::Drag() {
    if (!canMove) return;
    const auto point = kit::pointerPoint(object());
    if (!point) return;
    glm::vec3 at = transform().position();
    at.x += point->x - oldPosition.x;
    at.y = kRailHeight;
    at.z = kRailDepth;
    // Updated before the ends are tested, so movement past an end is dropped and not saved up.
    // From -1.70, a step of -0.2 stops at -1.76, and a following step of +0.1 leads straight to
    // -1.66.
    oldPosition = *point;
    if (at.x < kRailLeft) {
        at.x = kRailLeft;
        transform().setPosition(at);
    } else if (at.x > kRailRight) {
        at.x = kRailRight;
        transform().setPosition(at);
        engine().destroy(object().get<BoxCollider>());
        onFinish.fire();
        // Cleared after `onFinish`, so handlers still read it as true, and a handler cannot keep
        // the object movable by setting it.
        canMove = false;
    } else {
        transform().setPosition(at);
    }
}

// Nothing to undo on release: the object stays where the last drag step put it.
void ObjectMove::Release() {}

// ---- the biology room's pieces

void MoveObjectBio::describe(Schema<MoveObjectBio>& /*schema*/) {}

void MoveObjectBio::whenPointerDrag() {
    // The lock is one value for the whole class, so a single placed piece stops the dragging of
    // all of them.
    if (SetPositionByColliders::locked.get() != kLocked) kit::followPointer(object());
}

// Runs while the overlap lasts, so the piece is put back on its place until the box colliders are
// off. Switching off both takes the piece and the place out of further matches through those
// boxes.
void MoveObjectBio::whenTriggerStaying(Collider& other) {
    if (other.object().name() != object().name()) return;
    transform().setPosition(other.object().transform().position());
    disableBoxCollider(object());
    disableBoxCollider(other.object());
}

void SetPositionByColliders::describe(Schema<SetPositionByColliders>& /*schema*/) {}

void SetPositionByColliders::checkRoom(RoomCheck& check) const {
    check.directlyUnderRoot(*this, object(), "the place that finishes the room");
}

// The lock is class-wide and outlives the room's objects; without this a replayed room would start
// with its pieces locked.
void SetPositionByColliders::whenStarted() { locked = std::string(); }

// The object that moves here is the place itself, onto the position of the piece it met. The lock
// is set before the level finishes, so no piece follows the finger from then on.
void SetPositionByColliders::whenTriggerEntered(Collider& other) {
    if (other.object().name() != object().name()) return;
    transform().setPosition(other.object().transform().position());
    locked = std::string(kLocked);
    kit::finishLevel(object().parent());
}

// ---- springing home

void ReleasedHome::ReleaseObject() {
    // Content may call this at other moments too; without a lift in this tick the object stays
    // put.
    if (!kit::pointerLifted()) return;
    // Overwritten from `home()` at each release, so a value set in content has no effect on where
    // the object lands.
    originalPos = home();
    transform().setPosition(originalPos);
}

void Released::describe(Schema<Released>& schema) {
    describeHome(schema);
    schema.operation("Delay", &Released::Delay);
}

glm::vec3 Released::home() const { return kReleasedHome; }

// Takes effect at once, without waiting. The child index counts from 0, so 2 is the third child,
// and both objects need a sprite.
void Released::Delay() {
    Ref<Sprite>(object().get<Sprite>())->sortingOrder = kLiftedOrder;
    Ref<Sprite>(object().child(kThirdChild).get<Sprite>())->sortingOrder = kThirdChildOrder;
}

void ReleasedPrazna1::describe(Schema<ReleasedPrazna1>& schema) { describeHome(schema); }
glm::vec3 ReleasedPrazna1::home() const { return kPrazna1Home; }
void ReleasedPrazna2::describe(Schema<ReleasedPrazna2>& schema) { describeHome(schema); }
glm::vec3 ReleasedPrazna2::home() const { return kPrazna2Home; }
void ReleasedPrazna3::describe(Schema<ReleasedPrazna3>& schema) { describeHome(schema); }
glm::vec3 ReleasedPrazna3::home() const { return kPrazna3Home; }

// ---- following the finger

void DragObject::describe(Schema<DragObject>& schema) { schema.operation("Draging", &DragObject::Draging); }
void DragObject::Draging() { kit::followPointer(object()); }

void Test::describe(Schema<Test>& schema) {
    schema.operation("OnObjectDrag", &Test::OnObjectDrag)
        .operation("OnObjectPressed", &Test::OnObjectPressed)
        .operation("OnObjectRelesed", &Test::OnObjectRelesed)
        .operation("OnObjectClick", &Test::OnObjectClick);
}
void Test::OnObjectDrag() { kit::followPointer(object()); }

void TestScript::describe(Schema<TestScript>& /*schema*/) {}
void TestScript::whenPointerDrag() { kit::followPointer(object()); }

// ---- walking

void moveOnMouseClick::describe(Schema<moveOnMouseClick>& schema) {
    using Self = moveOnMouseClick;
    schema.field("myTransform", &Self::myTransform)
        .field("destinationPosition", &Self::destinationPosition)
        .field("destinationDistance", &Self::destinationDistance)
        .field("moveSpeed", &Self::moveSpeed);
}

void moveOnMouseClick::whenStarted() {
    myTransform = Ref<Object>(object());
    // Starting at its own position keeps the object still until the first press; the field's
    // default would send it to the world origin.
    destinationPosition = transform().position();
}

void moveOnMouseClick::everyFrame() {
    Transform& t = transform();
    // Measured before the input is read, and the step below uses this value. An object at rest
    // therefore starts walking in the frame after the press, while one already walking turns to
    // the new point at once.
    destinationDistance = glm::distance(t.position(), destinationPosition);
    if (destinationDistance < kArrived) {
        moveSpeed = 0.0F;
    } else if (destinationDistance > kArrived) {
        moveSpeed = kWalkSpeed;
    }
    const Input& input = engine().input();
    const Camera* camera = Camera::main();
    // A held button sets the destination anew each frame, so the object follows a dragged finger.
    // Presses on the interface do not count as ground.
    if ((input.buttonDown(0) || input.button(0)) && camera != nullptr && !kit::pointerOverInterface()) {
        const Ray ray = camera->screenPointToRay(input.pointerPosition());
        const float along = ray.direction.y;
        // Finds where the ray crosses the horizontal plane at the object's height. With the camera
        // at y 5, the object at y 0 and a direction y of -0.5, the distance is 10. A level ray
        // gives -1, and a plane behind the camera gives a negative value; both leave the
        // destination unchanged.
        const float distance = along != 0.0F ? (t.position().y - ray.origin.y) / along : -1.0F;
        if (distance > 0.0F) {
            destinationPosition = ray.at(distance);
            const glm::vec3 facing = destinationPosition - t.position();
            // A destination equal to the position has no direction to look in, so the old rotation
            // stays.
            if (glm::dot(facing, facing) > 0.0F) t.setRotation(math::lookRotation(facing));
        }
    }
    if (destinationDistance > kArrived)
        t.setPosition(math::moveTowards(t.position(), destinationPosition, moveSpeed * engine().time().deltaTime()));
}

}  // namespace lk
