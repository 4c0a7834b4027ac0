// The bridge's gifts: what a notification that opened the game gives, and the dynamic links passed on to their gift
// screen.

#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "host/bridge_rules.hpp"
#include "host/communication_controller.hpp"
#include "host/host_calls.hpp"
#include "shop/gifts/gift_screens.hpp"
#include "shop/notifications/retention.hpp"

namespace lk {
namespace {

constexpr int kGiftCoins = 200;
/// What the test command grants of each.
constexpr int kTestCommandGrant = 500;

/// The argument that grants the test command's hints and skips; a setting, so that no build carries it unasked.
/// Empty, and so never matched, when the host has none.
std::string testCommand() { return HostCalls::askText("GetGiftTestCommand").value_or(std::string()); }

}  // namespace

void CommunicationController::describeGifts(Schema<CommunicationController>& schema) {
    using Self = CommunicationController;
    schema.field("onChurnNoifEnter", &Self::onChurnNoifEnter)
        .field("giftScreenOnStart", &Self::giftScreenOnStart)
        .field("numOfHintsText", &Self::numOfHintsText)
        .field("coinsGift", &Self::coinsGift)
        .field("hintsGift", &Self::hintsGift)
        .field("motivacionaGift", &Self::motivacionaGift)
        .field("turnOnFullScreenSpecialOffer", &Self::turnOnFullScreenSpecialOffer);
    schema.operation("GiftScreenOnStart", &Self::GiftScreenOnStart).operation("DeepLinkCall", &Self::DeepLinkCall);
}

void CommunicationController::whenGiftScreenCloses(const char* hostKey) {
    OnStart* screen = giftScreenOnStart.get();
    if (screen == nullptr) return;
    // The host's key is cleared by the bridge registered when the screen closes.
    screen->onDisable.add([key = std::string(hostKey)] {
        if (CommunicationController* bridge = communicationController.get().get()) bridge->SaveIntPrefAS(key, 0);
    });
}

void CommunicationController::GiftScreenOnStart(std::string arg) {
    const bridge::Gift gift = bridge::giftOf(arg);
    coinsGift = false;
    hintsGift = false;
    if (gift.hints != 0) {
        PlayerPrefs::SetInt("churnCollected", 1);
        creditHints(gift.hints);
        whenGiftScreenCloses("churnNotif");
        if (Label* text = numOfHintsText.get()) text->setText(std::to_string(gift.hints));
        hintsGift = true;
    }
    if (gift.coins) {
        PlayerPrefs::SetInt("coinsCollected", 1);
        coinsGift = true;
        creditCoins(kGiftCoins);
        whenGiftScreenCloses("giftCoins");
    }
    bool skipAllowed = false;
    if (gift.motivational) {
        if (RetentionNotifController* retention = RetentionNotifController::instance.get().get()) {
            skipAllowed = retention->MotivacionaNagradaMoguca();
        }
    }
    if (skipAllowed) {
        creditSkips(1);
        motivacionaGift = true;
        if (OnStart* screen = giftScreenOnStart.get()) {
            screen->onDisable.add([] {
                if (RetentionNotifController* retention = RetentionNotifController::instance.get().get()) {
                    retention->PonudiKorisnikuSkip();
                }
            });
        }
    } else {
        motivacionaGift = false;
    }
    turnOnFullScreenSpecialOffer = gift.turnOnShop;
    if (const std::string command = testCommand(); !command.empty() && arg == command) {
        creditHints(kTestCommandGrant);
        creditSkips(kTestCommandGrant);
        return;
    }
    if (coinsGift || hintsGift || motivacionaGift || turnOnFullScreenSpecialOffer) onChurnNoifEnter.fire();
}

void CommunicationController::DeepLinkCall(std::string arg) {
    if (DeepLinkGiftScreen* screen = DeepLinkGiftScreen::instance.get().get()) screen->CollectCoins(arg);
}

}  // namespace lk
