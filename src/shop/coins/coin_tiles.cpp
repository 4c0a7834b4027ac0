#include "shop/coins/coin_tiles.hpp"

#include <array>
#include <string_view>

namespace lk::shop {

namespace {

struct PromoRow {
    std::string_view combination;
    CurrentPromo promo;
};

// The current set's offers. Each shows its own offer tile in place of one regular pack, so that the panel keeps
// three tiles besides the video and no-ads ones.
const std::array<PromoRow, 4>& promoTable() {
    static const std::array<PromoRow, 4> table{{
        {"3000_3.99", {0, 0, {{1, 2, 3}, {4, 6, 12, 13}}}},
        {"3000_1.99", {3, 0, {{2, 3, 12}, {1, 4, 6, 13}}}},
        {"20000_9.99", {2, 2, {{3, 4, 6}, {1, 2, 12, 13}}}},
        {"8500_4.99", {1, 1, {{2, 4, 13}, {1, 3, 6, 12}}}},
    }};
    return table;
}

}  // namespace

std::vector<int> otherSetTiles(bool legacy) {
    if (legacy) return {1, 6, 2, 3, 4};
    return {7, 8, 9, 10, 11};
}

TileSwitch noPromoTiles(bool legacy) {
    if (legacy) return {{9, 10, 11}, {7, 8}};
    return {{2, 3, 4}, {1, 6, 12, 13}};
}

std::optional<CurrentPromo> currentPromo(std::string_view combination) {
    for (const PromoRow& row : promoTable()) {
        if (row.combination == combination) return row.promo;
    }
    return std::nullopt;
}

std::optional<TileSwitch> legacyPromoTiles(int currentOffer) {
    if (currentOffer == 1) return TileSwitch{{7, 9, 11}, {10}};
    if (currentOffer == 2) return doubleCoinsTiles();
    return std::nullopt;
}

TileSwitch doubleCoinsTiles() { return {{8, 10, 11}, {7, 9}}; }

PanelState panelState(bool packageBought, bool online, bool videosReady, bool offerRunning) {
    if (!packageBought && online) return videosReady ? PanelState::Video : PanelState::NoVideo;
    if (offerRunning) return PanelState::OfferRuns;
    return PanelState::Otherwise;
}

}  // namespace lk::shop
