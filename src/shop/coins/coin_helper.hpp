#pragma once

#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
class Label;
namespace shop {
struct TileSwitch;
}

/// A coin shop panel: keeps its row of purchase tiles to the player's product set, the free-coins video, the
/// no-ads purchase and a running special offer. Content places the tiles by position (see `shopOffers`).
class CoinHelper final : public Component {
public:
    float waitTime = 0.5F;  ///< Seconds between refreshes.
    float timer = 0.0F;     ///< Seconds since the last refresh.
    /// The 14 tiles: 0 video, 1 offer 3000 for 3.99, 2 to 4 regular packs, 5 no ads, 6 offer 20000, 7 older offer,
    /// 8 older double coins, 9 to 11 older packs, 12 offer 3000 for 1.99, 13 offer 8500. Content stores 12 and 13
    /// hidden, since nothing hides them for an older player.
    std::vector<Ref<Object>> shopOffers;
    /// The coin captions of the current set's offer tiles: 0 "3000_3.99", 1 "8500_4.99", 2 "20000_9.99",
    /// 3 "3000_1.99".
    std::vector<Ref<Label>> coinText;
    /// The layout without the video tile is in place, and is not laid again until the video tile has shown.
    bool showVideo = false;

    static inline ClassWide<Ref<CoinHelper>> current;  ///< The panel enabled last.
    /// The player started before the current product set, and buys the older packs and offers.
    static inline ClassWide<bool> showOldInapps{false};

    static void describe(Schema<CoinHelper>& schema);

    /// Shows the running offer's tiles in place of a regular pack.
    void ActivatePromo();
    /// Shows the regular packs and no offer.
    void NoPromo();
    /// The older set's double-coins offer; nothing for the current set.
    void DoubleCoinsPromo();

private:
    void whenEnabled() override;
    void everyFrame() override;
    void refresh();
    void layOut(bool withVideo, bool advertsOn);
    void showTile(int index, bool shown);
    void apply(const shop::TileSwitch& tiles);
    static bool offerRunning();
};

}  // namespace lk
