#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "level/inventory/inventory_family.hpp"

namespace lk {

template <typename T>
class Schema;
template <typename F>
class InventoryBarItem;

/// The room object that stands for a collected item while the player uses it. It follows the finger inside its drag
/// field, hides while the finger is over the bar and knows when it lies inside a destination. Letting it go there
/// fires the destination's reaction, but only when this use is the one due in the room's fixed order of uses.
template <typename F>
class ItemInHand : public Component {
public:
    Ref<Object> asset;        ///< The bar item, whose `item` is this object.
    Ref<Object> destination;  ///< An object whose trigger contact with the item counts as being inside a destination.
    int orderForDestination = 0;      ///< The item's turn: the value of `counter` at which its use counts.
    int orderForDestination2 = 0;     ///< A second turn, -1 for none; 0 becomes -1 once the item is collected.
    bool enableCounter = false;       ///< A drop inside a destination out of turn puts the item back into the bar.
    Event onDestinationRelesed;       ///< The room's reaction to a use at the first turn.
    Event onDestinationRelesed2;      ///< The room's reaction to a use at the second turn.
    bool enterInDestination = false;  ///< Inside a destination now; trigger relays set and clear it too.
    bool draging = false;             ///< The item may follow the finger.
    Ref<Object> senka;                ///< The item's shadow, or none.
    /// The ordered-use counter: uses in turn so far in this room. Puzzles may lower it to let a use happen again.
    static inline ClassWide<int> counter;
    glm::vec3 oldPosition{0.0F};     ///< The finger point of the previous step move.
    glm::vec3 boundsPosition{0.0F};  ///< Where a step-moved item was first found outside its field; 0 for none.
    bool move = false;               ///< The item follows the finger.
    bool moveInAssets = false;       ///< The finger is over the bar, and the item is hidden.

    // Only the room's own inventory sets these; the music room's items keep the defaults.
    bool skipCounter = false;  ///< Uses of this item ignore the turns.
    /// Depth in front of the camera at which the item follows the finger; 0 means the room's depth when following
    /// and the item's own depth when moving by steps.
    float Zoffset = 0.0F;
    glm::vec3 objPosition{0.0F};  ///< The last finger point.

    /// The drop: fires the destination's reaction when the item lies in one and its use is due.
    void Relesed();
    /// The use by tapping a tap destination while the item is selected.
    void ClicOnDestination();
    /// One step of following the finger.
    void Draging();
    /// Remembers where the finger went down, for the step moves that follow.
    void Pressed();
    /// Moves by the finger's travel since the last step.
    void Move();
    /// Shows or hides the item with its sprites, masks and shadow.
    void ShowWholeSpriteAndMasks(bool b);
    void SetEnterInDestination(bool b) { enterInDestination = b; }
    void setDraging(bool b) { draging = b; }

protected:
    void whenEnabled() override;
    void whenDisabled() override;
    void everyFrame() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;

    InventoryBarItem<F>* barItem() const;
    /// Fires the reaction due at this turn; false when the use is out of turn.
    bool useInTurn();
    /// The bar test of a finger point: hides the item over the bar and shows it again over the room. True when the
    /// finger is over the room.
    bool overRoom(const glm::vec3& finger, bool& stepEnds);
    /// Whether a world point lies in the item's drag field, when it has one.
    bool inDragField(const glm::vec3& world) const;
    /// The depth at which the item follows the finger.
    float followDepth() const;
    /// The depth at which step moves take the finger.
    float stepDepth() const;
};

/// The item in hand of the room's inventory. It can also be dragged straight from the room onto its destination,
/// without being collected first.
class AssetItemMouseController final : public ItemInHand<MainInventory> {
public:
    bool onDestinationRelesedInvoked = false;  ///< The first reaction fired during a direct drag; never cleared.
    Ref<Object> pickUpObject;                  ///< The pick-up object that a direct drag moves along.

    static void describe(Schema<AssetItemMouseController>& schema);

    /// Bound to the drag of a pick-up object: takes the item out of the room at the finger.
    void DragingDirectOnScene();
    void setMove(bool b) { move = b; }
    void SetCounter(bool b) { enableCounter = b; }
    void SetOrderForDestination(int index) { orderForDestination = index; }
    void ChangeDestination(Ref<Object> obj) { destination = obj; }
    /// Fires the first reaction at once, with no turn test.
    void OnDestinationInvoke();
    void DeactivateOnDestinationReleased(int index);
    void ActivateOnDestinationReleased(int index);
    /// Fires the first reaction after `delay` seconds, with taps held off meanwhile.
    void InvokeDelay(float delay);

private:
    /// Target of the delayed call of `InvokeDelay`.
    void DelayOnDesti();
    /// Waits for the finger of a direct drag to lift, then drops the item.
    Routine dropWhenLifted();
};

/// The music room's item in hand. Every use is turn-tested, and out of turn a tap use puts it back silently.
class AssetItemMouseControllerLvl1 final : public ItemInHand<MusicRoomInventory> {
public:
    static void describe(Schema<AssetItemMouseControllerLvl1>& schema);
};

/// A room object that takes items by a tap while they are selected.
template <typename F>
class TapDestination : public Component {
public:
    std::vector<Ref<Object>> items;  ///< The items in hand accepted here.
    Event onCorrectClick;            ///< Fires for every accepted item, before its turn is tested.

protected:
    /// The accepted item in hand, or null when nothing or something else is in hand.
    ItemInHand<F>* acceptedHand() const;
};

/// A tap destination of the room's inventory.
class AssetBarClickDestination final : public TapDestination<MainInventory> {
public:
    glm::vec3 boxColliderSize{0.0F};  ///< The box collider's size as it started.

    static void describe(Schema<AssetBarClickDestination>& schema);

    /// The tap: an accepted item is used in turn; any other item in hand goes back into the bar.
    void Click();
    /// An accepted item fires the object's own trigger relay instead; anything else stays in hand.
    void ClickSelfTrigerEvents();
    /// Brings the box collider's depth down to 0.3, so that it lies in front of what it covers.
    void BoxColliderToFront();

protected:
    void whenStarted() override;
};

/// A tap destination of the music room's inventory.
class AssetBarClickDestinationLvl1 final : public TapDestination<MusicRoomInventory> {
public:
    static void describe(Schema<AssetBarClickDestinationLvl1>& schema);

    void Click();
    void ClickSelfTrigerEvents();
};

/// Plays the error sound when a named wrong item is used on its object.
class AssetWrong final : public Component {
public:
    Ref<Object> badObj;    ///< The item that does not belong here.
    Ref<Object> selected;  ///< The object inside the trigger now; not the bar's item in hand.

    static void describe(Schema<AssetWrong>& schema);

    /// The error sound when the bar item in hand is named `asset`.
    void ErrorSound(std::string asset);
    /// The error sound when the wrong item lies inside the trigger.
    void ReleaseErrorSound();

protected:
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
};

/// A rectangle that an item in hand stays inside, in the local coordinates of its object's parent. Its exceptions
/// are holes: other fields inside it, counted while they are active. Bounds are strict: the border is outside.
class FieldOfMove final : public Component {
public:
    float minX = 0.0F;
    float maxX = 0.0F;
    float minY = 0.0F;
    float maxY = 0.0F;
    bool sceneSize = false;                     ///< The field is the whole screen, taken when it is created.
    std::vector<Ref<Object>> fieldOfException;  ///< Objects whose own fields are holes in this one.

    static void describe(Schema<FieldOfMove>& schema);

    /// Whether the object itself lies in the field.
    bool IsInTheField();
    bool IsInTheField(const glm::vec3& point) const;
    bool IsInTheFieldWithException(const glm::vec3& point) const;
    /// The point pulled 0.1 back towards the field on each axis where it lies beyond it.
    glm::vec3 BorderVector(const glm::vec3& point) const;

protected:
    void whenCreated() override;

private:
    bool isInTheFieldFromContent() { return IsInTheField(); }
};

/// In a close-up: switches an object on while a watched item lies left of a given x, and off once none is active.
class AssetPositionEnable final : public Component {
public:
    std::vector<Ref<Object>> assetsOnScene;  ///< The watched objects.
    Ref<Object> fieldToTurnON;
    float turnOnPositionX = 0.0F;  ///< A local x.
    bool allDectivate = true;      ///< No watched object was active at the last check.

    static void describe(Schema<AssetPositionEnable>& schema);

    void EnableField(bool b);

protected:
    void whenStarted() override { allDectivate = true; }
    void everyFrame() override;
};

}  // namespace lk
