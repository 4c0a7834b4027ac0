#pragma once

namespace lk {

class AssetBar;
class AssetToAssetbar;
class AssetBarItem;
class AssetItemMouseController;
class AssetBarMuzickoLvl1;
class AssetToAssetBarMuzickoLvl1;
class AssetBarItemMuzickoLvl1;
class AssetItemMouseControllerLvl1;

/// The room's inventory: the bar, its items and the items in hand that every room but one uses. The music room's copy
/// below differs from it only in these values; each inventory keeps class-wide state of its own.
struct MainInventory {
    using Bar = AssetBar;
    using Item = AssetBarItem;
    using Hand = AssetItemMouseController;

    // The flight into the bar.
    static constexpr float kFlightSpeedUp = 1.01F;  ///< Share of the way to the slot per second of flight.
    static constexpr float kFlightGrowth = 7.0F;    ///< Share of the way to the grown scale per second of growth.
    static constexpr bool kArrivalTestsHeight = true;

    // The bar item.
    static constexpr float kHighlightOnAlpha = 0.6F;  ///< The highlight's alpha while its item is in hand.
    static constexpr float kGrowthStep = 0.005F;      ///< Growth of the item leaving the bar, per frame.
    static constexpr float kGlide = 1.0F;             ///< Share of the growth by which the item glides to the finger.
    static constexpr int kGrowthSortingOrder = -1;    ///< Sorting order while it grows; -1 keeps its own.
    static constexpr bool kLooksAfterZoom = true;     ///< Switches the room camera's pinch zoom around drags.
    static constexpr bool kRaisesOnPress = true;      ///< Draws the item in hand in front while pressed.
    static constexpr bool kEdgeFollowsZoom = true;    ///< Recomputes the bar edge at each drag frame.
    /// The in-bar drag follows the finger at the room's depth, not at the depth that the camera's zoom leaves.
    static constexpr bool kInBarFollowIgnoresZoom = true;
    static constexpr bool kCombinationsSound = true;  ///< Combinations play `COMBINE_ITEMS` and fire `MergeAssets`.
    /// A drag combination ends the release there, and puts the item back a moment later.
    static constexpr bool kDragCombinationEndsRelease = true;
    static constexpr float kReturnDelay = 0.02F;  ///< Seconds before an unused item goes back to the bar.

    // The item in hand.
    static constexpr bool kHandUsesZoffset = true;  ///< Follows at `Zoffset` (8 when 0) rather than its own depth.
};

/// The one music-room level's own copy of the inventory.
struct MusicRoomInventory {
    using Bar = AssetBarMuzickoLvl1;
    using Item = AssetBarItemMuzickoLvl1;
    using Hand = AssetItemMouseControllerLvl1;

    static constexpr float kFlightSpeedUp = 1.005F;
    static constexpr float kFlightGrowth = 3.0F;
    static constexpr bool kArrivalTestsHeight = false;

    static constexpr float kHighlightOnAlpha = 1.0F;
    static constexpr float kGrowthStep = 0.009F;
    static constexpr float kGlide = 1.3F;
    static constexpr int kGrowthSortingOrder = 101;
    static constexpr bool kLooksAfterZoom = false;
    static constexpr bool kRaisesOnPress = false;
    static constexpr bool kEdgeFollowsZoom = false;
    static constexpr bool kInBarFollowIgnoresZoom = false;
    static constexpr bool kCombinationsSound = false;
    static constexpr bool kDragCombinationEndsRelease = false;
    static constexpr float kReturnDelay = 0.0F;

    static constexpr bool kHandUsesZoffset = false;
};

}  // namespace lk
