#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/object.hpp"
#include "level/room/room_check.hpp"

namespace lk {

// Movers follow the finger in their object's own plane: the pointer taken at the depth of the object's z minus the
// camera's. A mover that finishes the room meets its place by a trigger of the same object name.

/// The word that locks a mover in place.
inline constexpr const char* kLocked = "locked";

/// A value held to [min, max], landing on the ends exactly: a mover never passes its bounds.
float clampToRange(float value, float min, float max);

/// Slides sideways within its range until it meets its place, which finishes the room once. Warning: it must sit
/// directly under the level's root, whose `Level` it finishes.
class MoveGlobus final : public Component, public RoomRequirements {
public:
    Event finished;     ///< Fired each time it meets its place.
    float minX = 0.0F;  ///< World x range.
    float maxX = 0.0F;
    glm::vec3 targetPos{0.0F};  ///< The last pointer point.
    std::string locked;         ///< "locked" once it has met its place; it then ignores drags.
    bool oneTime = false;       ///< It has finished the room.
    bool once = false;          ///< The success sound has played.

    static void describe(Schema<MoveGlobus>& schema);

    /// One step of the drag: only x follows the finger.
    void Drag();
    void checkRoom(RoomCheck& check) const override;

protected:
    void whenStarted() override;
    void whenTriggerEntered(Collider& other) override;
};

/// A key carried to the art room's door, which it opens to finish the room.
class MoveKey final : public Component {
public:
    Ref<Object> finish;  ///< Carries the `Level` that the door finishes.
    Ref<Object> key1;    ///< Hidden when the key is tapped.
    Ref<Object> key2;    ///< Shown when the key is tapped.

    static void describe(Schema<MoveKey>& schema);

    /// Jumps to the finger, at the key's carried size.
    void Drag();
    void KeyClicked();

protected:
    void whenTriggerEntered(Collider& other) override;
};

/// Slides sideways within its range, telling content at every step that reaches an end.
class MoveLeftRigth final : public Component {
public:
    float minX = 0.0F;
    float maxX = 0.0F;
    Event onMinMax;  ///< Fired at every drag step that reaches or passes an end; warning: also while held there.
    glm::vec3 targetPos{0.0F};
    bool done = false;  ///< Ignores drags.

    static void describe(Schema<MoveLeftRigth>& schema);

    void OnMove();
    void SetDone();

protected:
    void whenStarted() override;
};

/// Slides along a fixed rail of the room until its right end, where it stops for good. Warning: the rail lies at fixed
/// world positions (y −1.92, x −1.76 to −1.09, z 8), so its room is laid out around them.
class ObjectMove final : public Component {
public:
    bool canMove = false;
    glm::vec3 oldPosition{0.0F};  ///< The pointer point of the last step.
    Event onFinish;

    static void describe(Schema<ObjectMove>& schema);

    void Press();
    void Drag();
    void Release();

protected:
    void whenStarted() override;
};

/// Follows the finger until the biology room's pieces are locked, and settles on a place of its own name.
class MoveObjectBio final : public Component {
public:
    static void describe(Schema<MoveObjectBio>& schema);

protected:
    void whenPointerDrag() override;
    void whenTriggerStaying(Collider& other) override;
};

/// A place that takes the piece of its own name, locks every `MoveObjectBio` and finishes the room. Warning: it
/// must sit directly under the level's root.
class SetPositionByColliders final : public Component, public RoomRequirements {
public:
    /// "locked" once a piece has found its place. Cleared when a place starts, so that the room plays again.
    static inline ClassWide<std::string> locked;

    static void describe(Schema<SetPositionByColliders>& schema);
    void checkRoom(RoomCheck& check) const override;

protected:
    void whenStarted() override;
    void whenTriggerEntered(Collider& other) override;
};

/// What the movers that spring home share: letting go puts the object at a fixed home.
class ReleasedHome : public Component {
public:
    glm::vec3 originalPos{0.0F};

    /// When the finger lifted in this tick, the object goes home, whatever it overlapped.
    void ReleaseObject();

protected:
    virtual glm::vec3 home() const = 0;

    template <typename T>
    static void describeHome(Schema<T>& schema) {
        schema.field("originalPos", &T::originalPos);
        schema.operation("ReleaseObject", &T::ReleaseObject);
    }
};

/// Springs home to a fixed place of its room when let go. Warning: homes are world positions.
class Released final : public ReleasedHome {
public:
    static void describe(Schema<Released>& schema);

    /// Draws it over the others, and the sprite of its third child under them.
    void Delay();

protected:
    glm::vec3 home() const override;
};

/// Springs home to its own fixed place when let go.
class ReleasedPrazna1 final : public ReleasedHome {
public:
    static void describe(Schema<ReleasedPrazna1>& schema);

protected:
    glm::vec3 home() const override;
};

/// Springs home to its own fixed place when let go.
class ReleasedPrazna2 final : public ReleasedHome {
public:
    static void describe(Schema<ReleasedPrazna2>& schema);

protected:
    glm::vec3 home() const override;
};

/// Springs home to its own fixed place when let go.
class ReleasedPrazna3 final : public ReleasedHome {
public:
    static void describe(Schema<ReleasedPrazna3>& schema);

protected:
    glm::vec3 home() const override;
};

/// Jumps to the finger at each drag step.
class DragObject final : public Component {
public:
    static void describe(Schema<DragObject>& schema);
    void Draging();
};

/// Jumps to the finger at each drag step; its other tap operations do nothing.
class Test final : public Component {
public:
    static void describe(Schema<Test>& schema);
    void OnObjectDrag();
    void OnObjectPressed() {}
    void OnObjectRelesed() {}
    void OnObjectClick() {}
};

/// Follows the finger while it drags on the object's own collider.
class TestScript final : public Component {
public:
    static void describe(Schema<TestScript>& schema);

protected:
    void whenPointerDrag() override;
};

/// Walks the object to where the finger points on the level ground through it.
class moveOnMouseClick final : public Component {
public:
    Ref<Object> myTransform;  ///< Its own object.
    glm::vec3 destinationPosition{0.0F};
    float destinationDistance = 0.0F;
    float moveSpeed = 0.0F;  ///< World units per second.

    static void describe(Schema<moveOnMouseClick>& schema);

protected:
    void whenStarted() override;
    void everyFrame() override;
};

}  // namespace lk
