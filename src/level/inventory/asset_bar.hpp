#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "level/inventory/inventory_family.hpp"
#include "level/room/room_check.hpp"

namespace lk {

template <typename T>
class Schema;
class LayoutGroup;

/// The inventory bar: a column of slots at the right-hand edge of the screen, one per collectable item and per
/// combination result. It keeps which positions collected items take, brings picked-up items in and takes used ones
/// out. A position is a slot's index among the bar's children, 0 at the top.
template <typename F>
class InventoryBar : public Component, public RoomRequirements {
public:
    std::vector<Ref<Object>> assets;         ///< The slots, by item index (an index into these lists, not a position).
    std::vector<Ref<Object>> assetsOnScene;  ///< The pick-up objects, by item index.
    /// The bar item whose item the player holds, or none. Puzzles test it, mostly by its object name.
    static inline ClassWide<Ref<Object>> selected;
    /// One entry per position: a collected item takes it. Indexed by position and never shifted as slots move.
    static inline ClassWide<std::vector<bool>> takenAssetSpace;
    static inline ClassWide<int> lastSibling;  ///< The last position, taken when the bar starts.
    Ref<LayoutGroup> vlg;                      ///< The bar's column.

    /// Picks item `indexInArray` up. With an item in hand the tap only puts that item back; a second tap picks up.
    void AcitvateAsset(int indexInArray);
    /// Uses up the item of a slot: its position becomes free, its frame and bar item disappear.
    void RemoveFromAssets(Ref<Object> assetForRemove);
    /// The slot bookkeeping of a combination of two bar items into the result slot `newAsset`: the result takes
    /// asset1's position and asset2's position becomes free.
    static void MergeAssets(Ref<Object> asset1, Ref<Object> asset2, Ref<Object> newAsset);
    /// Sets the column's insets and spacing for the screen's shape.
    void CalculateAssetBar();

    /// The bar needs its column and canvas, one slot per item and result with the bar item as child 0, and each
    /// pick-up object flying into its own item's slot.
    void checkRoom(RoomCheck& check) const override;

protected:
    void whenStarted() override;

    /// Puts the item in hand back into the bar; false when nothing is in hand.
    static bool putBackHeld();
    /// Moves slot `indexInArray` into the first free position and takes it; false when the bar is full.
    bool reserve(int indexInArray);
    /// Starts the flight of an item's pick-up object into its slot.
    void fly(int indexInArray);
    /// The position of an object among its siblings, as an index into `takenAssetSpace`; -1 outside it.
    static int takenIndex(const Object& slot);

    void mergeFromContent(Ref<Object> asset1, Ref<Object> asset2, Ref<Object> newAsset) {
        MergeAssets(asset1, asset2, newAsset);
    }
};

/// The room's inventory bar. Puzzles reach it through `instance`.
class AssetBar final : public InventoryBar<MainInventory> {
public:
    static inline ClassWide<Ref<AssetBar>> instance;  ///< The bar of the current room, registered when created.
    int index = 0;                                    ///< The item index kept for the delayed pick-up.

    static void describe(Schema<AssetBar>& schema);

    /// Picks an item up without looking at the item in hand.
    void ActivateFromAssetbar(int indexInArray);
    /// Picks an item up into position 0 without taking a position: the next pick-up may push it aside.
    void AcitvateAssetAsFirstSibling(int indexInArray);
    /// Takes a position for the item now and lets it fly a second later, with the bar's taps off meanwhile.
    void AcitvateAssetDelay(int indexInArray);
    /// The flight of a delayed pick-up.
    void AcitvateAssetWithDelay(int indexInThis);
    /// Target of the delayed call of `AcitvateAssetDelay`.
    void Delay();
    /// The bookkeeping of a combination that only removes asset2, asset1 staying.
    static void MergeWithoutChange(Ref<Object> asset1, Ref<Object> asset2);
    /// Lets go of the item in hand, changing nothing else.
    void ClearSelected();
    /// Lets go of the item in hand and clears every highlight; the items in hand stay where they are.
    void DeseltAll();
    void SetAsFirstSibling(Ref<Object> obj);

protected:
    void whenCreated() override;

private:
    /// Set while a delayed pick-up holds a position for its flight.
    bool delayedReservation_ = false;

    /// Switches the tap events of every bar item off or on.
    void switchBarTaps(bool on);
    void mergeWithoutChangeFromContent(Ref<Object> asset1, Ref<Object> asset2) { MergeWithoutChange(asset1, asset2); }
};

/// The music room's own bar. It has no `instance`: its item in hand is known only through `selected`.
class AssetBarMuzickoLvl1 final : public InventoryBar<MusicRoomInventory> {
public:
    static void describe(Schema<AssetBarMuzickoLvl1>& schema);

protected:
    void whenStarted() override;
};

/// The flight of a collected item into its slot: the picture grows a little where it lies, then flies into the slot
/// and shrinks, and the bar item appears there.
template <typename F>
class PickUpFlight : public Component {
public:
    Ref<Object> objInAssets;  ///< The item's slot; none once the flight ended.
    /// A picture that flies in the pick-up object's place; none lets the pick-up object fly itself.
    Ref<Object> otherObjectOnScene;
    /// The scale the picture shrinks to on its way; also the item in hand's scale as it leaves the bar.
    glm::vec3 startScaleForAssetBarOut{1.0F};
    glm::vec3 sceneScale{1.0F};  ///< The item in hand's scale in the room.
    bool scaleUp = false;        ///< The flight is growing.
    bool addAnim = false;        ///< The flight runs.
    float startTime = 0.0F;      ///< Game seconds at the start of the current phase.
    float speed = 0.2F;          ///< Phase time per second.
    float speedUp = F::kFlightSpeedUp;
    glm::vec3 scaleUpSize{1.5F};  ///< The grown scale: `sceneScale` plus a half.

    /// Starts the flight. Called by the bar.
    void AddToAssetAnimStart();

protected:
    void whenStarted() override;
    void everyFrame() override;

    /// Fires when the flight starts.
    virtual Event& startEvent() = 0;
    /// The shadow hidden at the start, or null.
    virtual Object* shadow() { return nullptr; }
};

/// On a pick-up object of the room: flies the item into the bar when the bar picks it up.
class AssetToAssetbar final : public PickUpFlight<MainInventory> {
public:
    Ref<Object> senka;      ///< The pick-up object's shadow, or none.
    Event onAddToAssetbar;  ///< Fires when the flight starts.

    static void describe(Schema<AssetToAssetbar>& schema);

protected:
    Event& startEvent() override { return onAddToAssetbar; }
    Object* shadow() override { return senka.get(); }
};

/// The music room's pick-up flight: slower, and it arrives once level with its slot, whatever the height.
class AssetToAssetBarMuzickoLvl1 final : public PickUpFlight<MusicRoomInventory> {
public:
    Event onAddingToAsset;  ///< Fires when the flight starts.

    static void describe(Schema<AssetToAssetBarMuzickoLvl1>& schema);

protected:
    Event& startEvent() override { return onAddingToAsset; }
};

/// Keeps the level canvas's first child at a set scale, except on the tutorial's canvas.
class AssetBarHelper final : public Component {
public:
    glm::vec3 x{1.0F};  ///< The scale.

    static void describe(Schema<AssetBarHelper>& schema);

protected:
    void everyFrame() override;
};

}  // namespace lk
