/*
 * Shows gifts announced by the host, pays the gift that a link brings, and sets up seasonal
 * decoration. A link arrives through a subscription, is reduced to a location, and the location
 * together with the coin balance decides the amount, which goes to one controller before the popup
 * opens. The host's gifts take a shorter path: flags on the communication controller choose the
 * visible rows and may hand over to the shop's special offer. The link screen subscribes when
 * created and unsubscribes when destroyed.
 */
#include "shop/gifts/gift_screens.hpp"

#include "engine/base/log.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "host/communication_controller.hpp"
#include "host/first_scene_receiver.hpp"
#include "platform/game_services.hpp"
#include "platform/services.hpp"
#include "shop/coins/shop_screens.hpp"

namespace lk {

LK_COMPONENT(GiftScreenHelper);
LK_COMPONENT(DeepLinkGiftScreen);
LK_COMPONENT(HalloweenController);
LK_COMPONENT(HalloweenGiftDialog);
LK_COMPONENT(HalloweenParticle);
LK_COMPONENT(DailyRewardBtn);

namespace {

constexpr const char* kTopic = "gifts";

constexpr int kGiftForFew = 200;   ///< Coins of the plain gift to a player with at most `kFewCoins`.
constexpr int kGiftForSome = 100;  ///< Between the two.
constexpr int kGiftForMany = 50;   ///< To a player with at least `kManyCoins`.
constexpr long long kFewCoins = 100;
constexpr long long kManyCoins = 300;
constexpr int kLootBoyGift = 8500;

CommunicationController* bridge() { return CommunicationController::communicationController.get().get(); }

// Does nothing while no special-offer dialog has registered itself.
void forceOffer() {
    if (ShopDialogForceTurnOn* force = ShopDialogForceTurnOn::instance.get().get()) {
        force->ForceTurnOnFullScreenSpecialOffer();
    }
}

}  // namespace

namespace gifts {

LinkRequest requestOfLink(std::string_view link) {
    // The words may stand anywhere in the link and the first match wins: a link holding both
    // "gift" and "shop" asks for the gift alone and does not request the shop.
    if (link.find("gift") != std::string_view::npos) return {"gift", false};
    if (link.find("loot_boy") != std::string_view::npos) return {"loot_boy", false};
    if (link.find("shop") != std::string_view::npos) return {"", true};
    // An empty request: `linkArrived` then neither notes the shop nor pays anything.
    return {};
}

int linkGiftCoins(std::string_view location, long long coins) {
    if (location == "gift") {
        // Both limits are inclusive: a balance of 100 gets 200 coins, 101 to 299 get 100, and 300
        // or more get 50.
        if (coins <= kFewCoins) return kGiftForFew;
        if (coins >= kManyCoins) return kGiftForMany;
        return kGiftForSome;
    }
    if (location == "loot_boy") return kLootBoyGift;
    return 0;
}

}  // namespace gifts

// ---- the notification gift screen

void GiftScreenHelper::describe(Schema<GiftScreenHelper>& schema) {
    using Self = GiftScreenHelper;
    schema.field("coins", &Self::coins).field("hints", &Self::hints).field("skips", &Self::skips);
    schema.operation("CheckWhatToSet", &Self::CheckWhatToSet);
}

void GiftScreenHelper::whenCreated() { instance = Ref<GiftScreenHelper>(this); }

void GiftScreenHelper::CheckWhatToSet() {
    // Without a host controller all four flags read false, so the three rows are hidden and no
    // offer opens.
    const CommunicationController* b = bridge();
    const bool coinsGift = b != nullptr && b->coinsGift;
    const bool hintsGift = b != nullptr && b->hintsGift;
    const bool motivacionaGift = b != nullptr && b->motivacionaGift;
    const bool offer = b != nullptr && b->turnOnFullScreenSpecialOffer;
    logInfo(kTopic, "CheckWhatToSet : coinsGift={} hintsGift={} motivacionaGift={} turnOnFullScreenSpecialOffer={}",
            coinsGift, hintsGift, motivacionaGift, offer);
    if (offer) {
        // With a gift to show, the offer waits until this screen is disabled. With none, there is
        // nothing to look at, so the offer is asked for at once and the screen closes.
        if (coinsGift || hintsGift || motivacionaGift) {
            // The offer follows the gift screen; the listener stays on the screen's event.
            if (OnStart* hub = object().get<OnStart>()) hub->onDisable.add(forceOffer);
        } else {
            forceOffer();
            object().setActive(false);
        }
    }
    // Each row is set both ways, so one left visible by an earlier gift disappears when its flag
    // is false.
    if (Object* row = coins.get()) row->setActive(coinsGift);
    if (Object* row = hints.get()) row->setActive(hintsGift);
    if (Object* row = skips.get()) row->setActive(motivacionaGift);
}

// ---- the link's gift

void DeepLinkGiftScreen::describe(Schema<DeepLinkGiftScreen>& schema) {
    using Self = DeepLinkGiftScreen;
    schema.field("coins", &Self::coins)
        .field("content", &Self::content)
        .field("ccps", &Self::ccps)
        .field("shopOnStart", &Self::shopOnStart)
        .field("location", &Self::location)
        .field("collected", &Self::collected);
    schema.operation("CollectCoins", &Self::CollectCoins);
}

bool DeepLinkGiftScreen::showing() {
    const DeepLinkGiftScreen* screen = instance.get().get();
    const Object* popup = screen != nullptr ? screen->content.get() : nullptr;
    // Also true for the rest of the frame in which the popup closes: the popup is then inactive,
    // but the value taken at the start of the frame still says shown. Other code handling the same
    // input can thus tell that the popup was up.
    return screen != nullptr && (screen->shownAtFrameStart_ || (popup != nullptr && popup->activeInHierarchy()));
}

void DeepLinkGiftScreen::everyFrame() {
    // Runs before the popup's own close button, which lies below it.
    const Object* popup = content.get();
    shownAtFrameStart_ = popup != nullptr && popup->activeInHierarchy();
}

void DeepLinkGiftScreen::whenCreated() {
    instance = Ref<DeepLinkGiftScreen>(this);
    // Reset before subscribing, so that a link delivered from then on can set it without being
    // overwritten.
    shopOnStart = false;
    if (DynamicLinks* links = Services::dynamicLinks()) {
        // The callback holds a `Ref` instead of a bare `this`, so a link that comes after the
        // screen is gone finds an empty reference and is dropped.
        subscription_ = links->subscribe([self = Ref<DeepLinkGiftScreen>(this)](const std::string& link) {
            if (DeepLinkGiftScreen* screen = self.get()) screen->linkArrived(link);
        });
    }
}

void DeepLinkGiftScreen::whenStarted() { Engine::current().keep(object()); }

void DeepLinkGiftScreen::whenDestroyed() {
    // Zero stands for no subscription, which is the case when the link service was absent at
    // creation.
    if (DynamicLinks* links = Services::dynamicLinks(); links != nullptr && subscription_ != 0) {
        links->unsubscribe(subscription_);
    }
    subscription_ = 0;
}

void DeepLinkGiftScreen::linkArrived(const std::string& link) {
    logInfo(kTopic, "Deep_Linking Received dynamic link {}", link);
    const gifts::LinkRequest request = gifts::requestOfLink(link);
    // The shop is only noted here for others to read; such a request has an empty location, so no
    // gift is paid for it.
    if (request.shop) shopOnStart = true;
    if (!request.location.empty()) CollectCoins(request.location);
}

void DeepLinkGiftScreen::CollectCoins(std::string location_) {
    // Once a gift has been collected, later calls end here, even for a different location, and
    // `location` keeps the first value.
    if (collected) return;
    location = location_;
    logInfo(kTopic, "Deep_Linking Collected coins from deep link! location={}", location);
    // Set before the payment, so a call that came back in through the payment or the popup would
    // return at once and not pay again.
    collected = true;
    // The balance is read before the payment and decides the size of a plain gift: with 250 coins
    // stored, "gift" pays 100.
    const int paid = gifts::linkGiftCoins(location, StoredValues::getLong("coins"));
    if (PlayerPrefsController* controller = PlayerPrefsController::instance.get().get()) {
        // Only one of the two controllers is asked, the first-scene one standing in when the other
        // is absent, so the coins are not added twice.
        controller->CoinsPlus(paid);
    } else if (CommunicationControllerPrvaScena* first = ccps.get()) {
        first->CoinsPlus(paid);
    }
    // Shows the size of the gift, not the new balance.
    if (Label* amount = coins.get()) amount->setText(std::to_string(paid));
    if (Object* popup = content.get()) popup->setActive(true);
    if (SoundsController* sounds = SoundsController::soundsController.get().get()) {
        sounds->PlaySoundID(kRewardSoundPosition);
    }
    if (location == "loot_boy") {
        // The order of preference differs from the payment above: here the first-scene object is
        // tried first and the host bridge stands in for it.
        if (CommunicationControllerPrvaScena* first = ccps.get()) {
            first->LogEventOnlyAppsflyer("wom_game_opened");
        } else if (CommunicationController* b = bridge()) {
            b->LogEventOnlyAppsflyer("wom_game_opened");
        }
    }
}

// ---- seasonal leftovers

void HalloweenController::describe(Schema<HalloweenController>& schema) {
    schema.field("devojcica", &HalloweenController::devojcica).field("dekoracije", &HalloweenController::dekoracije);
}

void HalloweenController::hideFirstTwo() {
    // The second bound covers an object with fewer than two children.
    for (std::size_t i = 0; i < 2 && i < object().childCount(); ++i) object().child(i).setActive(false);
}

void HalloweenController::whenStarted() { hideFirstTwo(); }

void HalloweenController::whenEnabled() {
    if (devojcica) {
        if (Object* parent = object().parent()) {
            // The image sits on the parent, not on this object, and is switched on only when
            // `devojcica` is set.
            if (Graphic* image = parent->get<Graphic>()) image->setEnabled(true);
        }
    }
    // Repeated at each enabling, because the two children may have been shown again since
    // `whenStarted` hid them.
    hideFirstTwo();
}

}  // namespace lk
