/*
 * Credits purchases that complete during loading by writing straight to the stored values, and
 * passes a few events on to the host. The purchase rules turn an id into a credit; its coins go
 * through CoinsPlus, its hints and skips through a clamped add. The component declares no fields
 * of its own, so the player's stored values are what carries the result on to later scenes.
 */
#include "host/first_scene_receiver.hpp"

#include <algorithm>
#include <limits>

#include "engine/reflect/schema.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "host/host_calls.hpp"
#include "host/purchase_rules.hpp"

namespace lk {

LK_COMPONENT(CommunicationControllerPrvaScena);

namespace {

constexpr const char* kFromLinkWord = "sss";  ///< The host reads nothing of it.

/// A stored count plus more, held at the largest int rather than wrapping round.
void addToStoredInt(const std::string& key, int more) {
    // The sum is made in 64 bits because two ints can exceed the int range: 2147483647 + 5 gives
    // 2147483652 here, which the clamp brings back to 2147483647 before the cast.
    const std::int64_t sum = std::int64_t{PlayerPrefs::GetInt(key)} + more;
    PlayerPrefs::SetInt(key, static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                                       std::numeric_limits<int>::max())));
}

}  // namespace

// Host answers find these operations by their text names, so a changed string would leave the
// host's callback without a taker.
void CommunicationControllerPrvaScena::describe(Schema<CommunicationControllerPrvaScena>& schema) {
    using Self = CommunicationControllerPrvaScena;
    // The purchase event takes a list of texts, so only code calls it.
    schema.operation("ConsumableInAppBought", &Self::ConsumableInAppBought)
        .operation("CoinsPlus", &Self::CoinsPlus)
        .operation("LogEventOnlyAppsflyer", &Self::LogEventOnlyAppsflyer)
        .operation("SetFromDeepLink", &Self::SetFromDeepLink)
        .operation("SetInterstitialDostupan", &Self::SetInterstitialDostupan)
        .operation("SetSpecialOffer", &Self::SetSpecialOffer)
        .operation("SetCurrency", &Self::SetCurrency)
        .operation("Paket1Cena", &Self::Paket1Cena)
        .operation("Paket2Cena", &Self::Paket2Cena)
        .operation("Paket3Cena", &Self::Paket3Cena)
        .operation("PaketSpecialCena", &Self::PaketSpecialCena)
        .operation("PaketSpecialCena_1", &Self::PaketSpecialCena_1)
        .operation("PaketSpecialCena_3", &Self::PaketSpecialCena_3)
        .operation("PaketNoAdsCena", &Self::PaketNoAdsCena)
        .operation("PaketStarterPack", &Self::PaketStarterPack)
        .operation("Paket1_old_Cena", &Self::Paket1_old_Cena)
        .operation("Paket2_old_Cena", &Self::Paket2_old_Cena)
        .operation("Paket3_old_Cena", &Self::Paket3_old_Cena)
        .operation("PaketSpecial_old_Cena", &Self::PaketSpecial_old_Cena);
}

void CommunicationControllerPrvaScena::ConsumableInAppBought(std::string in_app_id) {
    // Each part of the credit is applied on its own, so one id can give coins, hints and skips
    // together, and a part of 0 leaves its stored value unwritten.
    const purchases::LoadingCredit credit = purchases::loadingCreditOf(in_app_id);
    // The mark is set, not counted, so a repeat leaves it at 1 while the amounts below are added
    // again.
    if (credit.buyer) PlayerPrefs::SetInt("package_bought", 1);
    if (credit.coins != 0) CoinsPlus(credit.coins);
    if (credit.hints != 0) addToStoredInt("hintsLeft", credit.hints);
    if (credit.skips != 0) addToStoredInt("skipsLeft", credit.skips);
}

void CommunicationControllerPrvaScena::CoinsPlus(int numOfCoins) {
    // The count is kept as a long, so it has to be read and written through the long accessors.
    StoredValues::setLong("coins", StoredValues::getLong("coins") + numOfCoins);
}

void CommunicationControllerPrvaScena::LogEventOnlyAppsflyer(std::string eventText) {
    HostCalls::call("LogEventOnlyAppsflyer", {std::move(eventText)});
}

void CommunicationControllerPrvaScena::LogPurchasedToFirebase(std::string title, std::vector<std::string> param) {
    // The list crosses as one argument after the title, not as one argument per text.
    HostCalls::call("LogPurchasedToFirebase", {std::move(title), std::move(param)});
}

void CommunicationControllerPrvaScena::SetFromDeepLink() {
    HostCalls::call("SetFromDeepLinkTrue", {std::string(kFromLinkWord)});
}

}  // namespace lk
