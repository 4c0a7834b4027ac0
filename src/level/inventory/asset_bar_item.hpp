#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/color.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "level/inventory/inventory_family.hpp"
#include "level/room/room_check.hpp"

namespace lk {

template <typename T>
class Schema;
template <typename F>
class ItemInHand;

/// The player's handle on an item in the bar, child 0 of its slot. A tap selects it (its highlight lights up) and a
/// second tap puts it back; a tap while another item is selected combines the two when they pair. A drag out of the
/// bar brings the item in hand into the room, growing from its bar scale to its room scale; a drag up or down inside
/// the bar moves it over its neighbours, and releasing it on a partner combines the two.
///
/// Content binds the bar item's interface tap events: down to `Pressed`, each drag frame to `DragOnScene`, up to
/// `Relesed` and a tap to `Select`.
template <typename F>
class InventoryBarItem : public Component, public RoomRequirements {
public:
    Ref<Object> item;             ///< The item in hand, a room object; none for an item with no room side.
    Ref<Object> backgroundColor;  ///< The highlight, made in the slot when the bar item starts.
    bool showedOnScene = false;   ///< The item in hand is out in the room.
    /// A release that is of no use at a destination sends the item back to the bar.
    bool returnToAssetsOnRelese = false;
    /// After a drop at a destination the item stays in hand, where it was dropped.
    bool stayOpenAfterDestinationRelese = false;
    /// The combining pairs, (partner, result) after each other: a partner is another bar item, a result the slot
    /// of the new item, or for a combination without change the bar item that disappears.
    std::vector<Ref<Object>> connectWithOtherAsset;
    /// The bar edge, a world x: a finger point further right is over the bar. Shared by every bar item.
    static inline ClassWide<float> maxRight;
    /// World units of vertical finger travel inside the bar that start an in-bar drag.
    static inline ClassWide<float> pomerajGoreDole{0.3F};
    bool draging = false;               ///< The item in hand is being dragged out.
    bool dragingInAssets = false;       ///< The bar item is being dragged inside the bar; taps are ignored meanwhile.
    bool dragOut = false;               ///< The finger has been over the room during this drag.
    int enterToOtherAssetIndex = -1;    ///< Index in `connectWithOtherAsset` of the partner touched now; -1 for none.
    glm::vec3 pressedPosition{0.0F};    ///< The finger point at the press, on the room's plane.
    glm::vec3 sceneScale{1.0F};         ///< The item in hand's scale in the room, given by its pick-up object.
    glm::vec3 startOutScale{1.0F};      ///< The item in hand's scale as it leaves the bar, given by its pick-up object.
    glm::vec3 scaleMovePosition{0.0F};  ///< Where the item in hand glides while it grows.
    float scale = 0.0F;                 ///< Progress of the growth, from 0 to 0.2.
    bool scaleUp = false;               ///< The growth runs.
    bool stop = false;                  ///< The growth is stopped.
    Color on;                           ///< The highlight's colour while its item is in hand.
    Color off;                          ///< The highlight's colour as its template made it.
    int sortingOrderItem = 0;           ///< The item in hand's sorting order before it was raised.

    // Only the room's own inventory sets these; the music room's bar items keep the defaults.
    float Zoffset = 0.0F;  ///< Depth for the item in hand while it leaves the bar; 0 means the room's depth.
    /// The item may be used while a close-up is open; pressing or tapping it then leaves the close-up open.
    bool sameTimeWithMinigame = false;
    bool showOnAssetbar = false;  ///< The bar edge lies at the screen's right edge rather than at 90 % of its width.
    bool MergeWithoutChange = false;  ///< Combinations remove one item and create none.
    Event MergeAssets;                ///< Fires after this bar item made a combination.
    glm::vec3 objPosition{0.0F};      ///< The last finger point of the growth.
    float offset = 0.0F;              ///< The depth chosen by the last drag frame.

    // Only the music room's bar items set these.
    Ref<Object> deselektovan;  ///< Its box collider takes taps only while this bar item is not selected.
    bool dragEnabled = true;   ///< Drags move the item; a wrong hit in the music room freezes it for a moment.

    void Select();
    void Pressed();
    void DragOnScene();
    void Relesed();
    /// Shows the item in hand at the finger; the caller acts on the bar item that is selected.
    void SetActiveOnScene();
    /// Puts the item back: nothing is selected, the item in hand is hidden, the bar item keeps its place.
    void Deactivate();
    void SetForDraging();
    void SetForDragingInAsset();
    void TurnOffBackgroundColor();
    /// Back to the centre of its slot.
    void ResetPosition();
    void DeactivateItem();
    void SetItem(Ref<Object> obj) { item = obj; }
    void SetItemPosition(const glm::vec3& position);
    void SetStayOpenAfterDestinationRelese(bool b) { stayOpenAfterDestinationRelese = b; }
    /// Called by the pick-up object with its room scale and its scale as it leaves the bar.
    void SetSceneAndStartScale(const glm::vec3& scene, const glm::vec3& startOut);

    /// The pairs come in twos, and the item in hand points back at this bar item.
    void checkRoom(RoomCheck& check) const override;

protected:
    void whenCreated() override;
    void whenStarted() override;
    void everyFrame() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;
    void whenTriggerExited(Collider& other) override;

    /// The item in hand's own component, or null without an item.
    ItemInHand<F>* hand() const;
    void setHighlight(const Color& colour);
    void hideItem();
    /// Sets `deselektovan`'s box collider, when there is one.
    void letDeselectedTakeTaps(bool takes);
    /// The tap on the bar item that is in hand.
    void tapOnSelected();
    /// The combination made by tapping this bar item while the bar item `entry k` is selected.
    void combineByTap(int k);
    /// The combination made by releasing this bar item on its partner at index i; true when the release ends here.
    bool combineByDrag(int i);
    /// Whether a world point lies in the item in hand's drag field, when it has one.
    bool inDragField(const glm::vec3& world) const;
    /// Finishes a release: back into the slot, the item left lying clear of the bar.
    void releaseTail();
    /// Makes the highlight from the level host's template as the slot's last child.
    void makeHighlight();

    glm::vec3 startPos{0.0F};  ///< The bar item's world position when it started.

private:
    /// The item in hand's sorting order is raised for the growth.
    bool raisedForGrowth_ = false;
};

/// A bar item of the room's inventory.
class AssetBarItem final : public InventoryBarItem<MainInventory> {
public:
    static void describe(Schema<AssetBarItem>& schema);

    /// Lets the item in hand follow the finger, or stops it.
    void SetMoveBool(bool b);
    /// Removes the bar item's tap events for good.
    void DisableInteraction();
    void ReturnToStartPosition();

private:
    /// Target of the delayed call that ends a drag combination.
    void test();
};

/// A bar item of the music room's inventory.
class AssetBarItemMuzickoLvl1 final : public InventoryBarItem<MusicRoomInventory> {
public:
    /// The bar item whose tap only hides its item in hand, keeping it selected.
    static constexpr std::string_view kStaysSelected = "palice";

    static void describe(Schema<AssetBarItemMuzickoLvl1>& schema);

    void SetDragEnabled(bool b) { dragEnabled = b; }
};

}  // namespace lk
