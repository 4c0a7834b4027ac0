/*
 * Keeps a shop panel's tiles in step with purchases, network, video and offer state by polling
 * them every waitTime seconds. Enabling hides the tiles of the product set this player does not
 * buy from and refreshes at once; later refreshes choose a layout by shop::panelState and switch
 * tiles through the lists from coin_tiles. showOldInapps selects the set in those lists, so it has
 * to be settled before the panel is enabled.
 */
#include "shop/coins/coin_helper.hpp"

#include <string>

#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_view.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "host/communication_controller.hpp"
#include "host/video_controller.hpp"
#include "kit/actions/on_enable_on_disable.hpp"
#include "platform/services.hpp"
#include "shop/coins/coin_tiles.hpp"
#include "shop/offers/offer_timer.hpp"

namespace lk {

LK_COMPONENT(CoinHelper);

namespace {

constexpr float kSpacingWithVideo = 45.6F;  ///< Canvas units between tiles while the video tile shows.
constexpr float kSpacingWithoutVideo = 105.0F;
constexpr std::size_t kSwipeMarker = 15;  ///< The child of the panel's fourth ancestor shown with the video.
constexpr int kScrollAncestor = 2;
constexpr int kMarkerAncestor = 4;

Object* ancestor(Object& o, int levels) {
    Object* up = &o;
    for (int i = 0; i < levels && up != nullptr; ++i) up = up->parent();
    return up;
}

bool videosReady() {
    if (VideoController* front = VideoController::videoController.get().get()) return front->AreVideoAdsReady();
    return VideoController::VideoAdsAreReady;
}

}  // namespace

void CoinHelper::describe(Schema<CoinHelper>& schema) {
    using Self = CoinHelper;
    schema.field("waitTime", &Self::waitTime)
        .field("timer", &Self::timer)
        .field("shopOffers", &Self::shopOffers)
        .field("coinText", &Self::coinText)
        .field("showVideo", &Self::showVideo);
    schema.operation("ActivatePromo", &Self::ActivatePromo)
        .operation("NoPromo", &Self::NoPromo)
        .operation("DoubleCoinsPromo", &Self::DoubleCoinsPromo);
}

bool CoinHelper::offerRunning() {
    const SpecialOfferTimer* timer = SpecialOfferTimer::instance.get().get();
    return timer != nullptr && timer->showTimeLeft;
}

// A negative index turns into a huge std::size_t, so one comparison rejects both ends; an empty
// entry is passed over too.
void CoinHelper::showTile(int index, bool shown) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= shopOffers.size()) return;
    if (Object* tile = shopOffers[i].get()) tile->setActive(shown);
}

void CoinHelper::apply(const shop::TileSwitch& tiles) {
    for (int i : tiles.shown) showTile(i, true);
    for (int i : tiles.hidden) showTile(i, false);
}

void CoinHelper::whenEnabled() {
    for (int i : shop::otherSetTiles(showOldInapps)) showTile(i, false);
    logInfo("inapp", "+++++++ showOldInapps={}", showOldInapps.get());
    current = Ref<CoinHelper>(this);
    refresh();
}

void CoinHelper::everyFrame() {
    // Checked each frame and not just at a refresh, so an ended offer's tiles go without waiting
    // up to waitTime.
    if (!offerRunning()) NoPromo();
    timer += Engine::current().time().deltaTime();
    if (timer > waitTime) {
        refresh();
        timer = 0.0F;
    }
}

void CoinHelper::layOut(bool withVideo, bool advertsOn) {
    if (auto* row = object().get<LayoutGroup>()) row->setSpacing(withVideo ? kSpacingWithVideo : kSpacingWithoutVideo);
    if (Object* scroller = ancestor(object(), kScrollAncestor)) {
        if (auto* scroll = scroller->get<ScrollView>()) scroll->setEnabled(withVideo || advertsOn);
    }
    // The marker is found by position: index 15 needs at least 16 children, and reordering them
    // would switch another object.
    if (Object* page = ancestor(object(), kMarkerAncestor); page != nullptr && page->childCount() > kSwipeMarker) {
        page->child(kSwipeMarker).setActive(withVideo);
    }
}

void CoinHelper::refresh() {
    const bool bought = PlayerPrefs::GetInt("package_bought") != 0;
    const bool advertsOn = !CommunicationController::noAdsMode && !bought;
    // Set ahead of the switch, whose early return would skip it.
    showTile(5, advertsOn);
    const auto moveAside = [this] {
        if (auto* events = object().get<OnEnableOnDisable>()) events->NoInternetShop();
    };
    const bool running = offerRunning();
    switch (shop::panelState(bought, Services::networkReachable(), videosReady(), running)) {
        case shop::PanelState::Video:
            showVideo = false;
            showTile(0, true);
            layOut(true, advertsOn);
            break;
        case shop::PanelState::NoVideo:
        case shop::PanelState::Otherwise:
            showTile(0, false);
            // showVideo set means this layout is in place already, so NoInternetShop is called on
            // entering the state and not again at each refresh.
            if (showVideo) return;
            showVideo = true;
            layOut(false, advertsOn);
            moveAside();
            break;
        case shop::PanelState::OfferRuns:
            showVideo = false;
            layOut(false, advertsOn);
            showTile(0, false);
            break;
    }
    // Asked apart from the switch, since panelState answers Video or NoVideo without looking at
    // the offer: online, nothing bought, a video ready and an offer running gives Video, then
    // ActivatePromo.
    if (running) {
        ActivatePromo();
    } else {
        NoPromo();
    }
}

void CoinHelper::NoPromo() { apply(shop::noPromoTiles(showOldInapps)); }

void CoinHelper::ActivatePromo() {
    logInfo("inapp", "ActivatePromo");
    if (showOldInapps) {
        logInfo("inapp", "ActivatePromo za old inapps");
        // Stored offer 1 shows tiles 7, 9 and 11 and hides 10; values other than 1 and 2 leave the
        // tiles as they are.
        if (const auto tiles = shop::legacyPromoTiles(PlayerPrefs::GetInt("current_offer"))) apply(*tiles);
        return;
    }
    const auto promo = shop::currentPromo(CommunicationController::specialOffer.get());
    if (!promo) return;
    // For "8500_4.99", caption 1 takes element 1 of the host's list, tiles 2, 4 and 13 show, and
    // 1, 3, 6 and 12 hide. If the caption or the bridge is absent the text stays, but the tiles
    // still switch.
    const auto caption = static_cast<std::size_t>(promo->coinText);
    if (caption < coinText.size()) {
        if (Label* text = coinText[caption].get()) {
            if (CommunicationController* bridge = CommunicationController::communicationController.get().get()) {
                text->setText(bridge->GetSpecialOfferPrice(promo->offerElement));
            }
        }
    }
    apply(promo->tiles);
}

// Holds only while an offer runs; otherwise the next everyFrame puts the regular packs back.
void CoinHelper::DoubleCoinsPromo() {
    if (showOldInapps) apply(shop::doubleCoinsTiles());
}

}  // namespace lk
