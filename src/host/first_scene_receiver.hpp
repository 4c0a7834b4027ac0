#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace lk {

template <typename T>
class Schema;

/// Takes the host's answers while the loading scene shows, in the bridge's place and under its object's name: a
/// purchase completed then is put straight into the store with fixed amounts, and the other answers it knows are
/// accepted with no effect.
class CommunicationControllerPrvaScena final : public Component {
public:
    static void describe(Schema<CommunicationControllerPrvaScena>& schema);

    /// A callback: the host completed a purchase. Credits it without events, dialog or achievements.
    void ConsumableInAppBought(std::string in_app_id);
    /// Adds coins to the stored count directly; no counter is on screen yet and no cloud save is asked for.
    void CoinsPlus(int numOfCoins);
    void LogEventOnlyAppsflyer(std::string eventText);
    void LogPurchasedToFirebase(std::string title, std::vector<std::string> param);
    /// Tells the host that the game was opened from a link.
    void SetFromDeepLink();
    // Callbacks accepted with no effect.
    void SetInterstitialDostupan(std::string /*ignored*/) {}
    void SetSpecialOffer(std::string /*ignored*/) {}
    void SetCurrency(std::string /*ignored*/) {}
    void Paket1Cena(std::string /*ignored*/) {}
    void Paket2Cena(std::string /*ignored*/) {}
    void Paket3Cena(std::string /*ignored*/) {}
    void PaketSpecialCena(std::string /*ignored*/) {}
    void PaketSpecialCena_1(std::string /*ignored*/) {}
    void PaketSpecialCena_3(std::string /*ignored*/) {}
    void PaketNoAdsCena(std::string /*ignored*/) {}
    void PaketStarterPack(std::string /*ignored*/) {}
    void Paket1_old_Cena(std::string /*ignored*/) {}
    void Paket2_old_Cena(std::string /*ignored*/) {}
    void Paket3_old_Cena(std::string /*ignored*/) {}
    void PaketSpecial_old_Cena(std::string /*ignored*/) {}
};

}  // namespace lk
