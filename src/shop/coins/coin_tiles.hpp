#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace lk::shop {

/// Which tiles of a shop panel to show and which to hide, by their place in the panel's list of tiles.
struct TileSwitch {
    std::vector<int> shown;
    std::vector<int> hidden;
};

/// The tiles of the product set that this player does not buy from: the current offers for an older player, the
/// older packs for everyone else.
std::vector<int> otherSetTiles(bool legacy);

/// No offer runs: the regular packs of the player's set, and none of its offer tiles.
TileSwitch noPromoTiles(bool legacy);

/// An offer of the current set: which coin caption of the offer tiles takes which element of the host's list of
/// offer coins, and the tiles that show it in place of a regular pack.
struct CurrentPromo {
    int coinText = 0;      ///< Which of the panel's four offer captions.
    int offerElement = 0;  ///< Which element of the host's comma list of offer coins.
    TileSwitch tiles;
};

/// The layout of the current set's offer named by its combination ("3000_3.99"), or none for any other text.
std::optional<CurrentPromo> currentPromo(std::string_view combination);

/// The older set's layout for the stored offer state: 1 its one offer, 2 its double coins; none for anything else.
std::optional<TileSwitch> legacyPromoTiles(int currentOffer);

/// The older set's double-coins offer.
TileSwitch doubleCoinsTiles();

/// What a refresh of a shop panel finds, in the order the panel asks.
enum class PanelState {
    Video,      ///< Nothing bought, online, and a rewarded video can be had: the free-coins tile shows.
    NoVideo,    ///< Online and nothing bought, but no video is ready.
    OfferRuns,  ///< A special offer runs.
    Otherwise,  ///< Bought something, or offline, with no offer.
};

PanelState panelState(bool packageBought, bool online, bool videosReady, bool offerRunning);

}  // namespace lk::shop
