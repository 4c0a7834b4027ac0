// The bridge's cloud saves: the save and load buttons routed to the game services, the count of the local slot files
// that the host writes from its own cloud copy, and the host's save confirmations passed on to the slot screens.

#include <filesystem>
#include <limits>

#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/saves/save_load_controll.hpp"
#include "foundation/slots/save_load_slot.hpp"
#include "host/communication_controller.hpp"
#include "shop/services/play_games_client.hpp"

namespace lk {
namespace {

/// Seconds of game time that the host is given to write the slot files before they are counted.
constexpr float kCountDelay = 5.0F;

bool slotFileExists(int number) {
    const std::filesystem::path file = SaveLoadControll::slotFile(number);
    std::error_code error;
    return !file.empty() && std::filesystem::exists(file, error);
}

}  // namespace

void CommunicationController::describeCloudSaves(Schema<CommunicationController>& schema) {
    using Self = CommunicationController;
    schema.field("brojFajlova", &Self::brojFajlova).field("brojNadjenih", &Self::brojNadjenih);
    schema.operation("LoadFromGPService", &Self::LoadFromGPService)
        .operation("SaveOnGPService", &Self::SaveOnGPService)
        .operation("SnimiFajloveSaClauda", &Self::SnimiFajloveSaClauda)
        .operation("ProveriBrojSnimljenihFajlova", &Self::ProveriBrojSnimljenihFajlova)
        .operation("SnimljeniSuFajloviSaClauda", &Self::SnimljeniSuFajloviSaClauda)
        .operation("UspesnoSnimljenoNaClaud", &Self::UspesnoSnimljenoNaClaud)
        .operation("GreskaUSnimanju", &Self::GreskaUSnimanju)
        .operation("DostupanClaud", &Self::DostupanClaud)
        .operation("NijeDostupanClaud", &Self::NijeDostupanClaud);
}

void CommunicationController::LoadFromGPService() {
    if (GPlaySkripta* client = GPlaySkripta::gPlaySkripta.get().get()) client->_LoadFromCloud();
}

void CommunicationController::SaveOnGPService() {
    GPlaySkripta* client = GPlaySkripta::gPlaySkripta.get().get();
    if (client == nullptr) return;
    if (GPlaySkripta::prijavljenNaGoogle) {
        client->_SaveToCloud();
    } else {
        client->LogujSe(true);
    }
}

void CommunicationController::SnimiFajloveSaClauda() { start(countSavedFilesLater()); }

Routine CommunicationController::countSavedFilesLater() {
    co_await seconds(kCountDelay);
    ProveriBrojSnimljenihFajlova();
}

void CommunicationController::ProveriBrojSnimljenihFajlova() {
    // The count goes on from where the last one stopped, so a file that appears below it is not counted again.
    while (brojFajlova < std::numeric_limits<int>::max() && slotFileExists(brojFajlova)) {
        ++brojFajlova;
        ++brojNadjenih;
    }
    PlayerPrefs::SetInt("brojSacuvanihProgresa", brojNadjenih);
}

void CommunicationController::SnimljeniSuFajloviSaClauda(std::string /*ignored*/) { ProveriBrojSnimljenihFajlova(); }

void CommunicationController::UspesnoSnimljenoNaClaud(std::string /*ignored*/) {
    if (SaveLoadControll* saves = SaveLoadControll::control.get().get()) saves->CallBackSnimljenFajlOsvezi("ss");
    if (SaveLoadSlot* slot = SaveLoadSlot::currentSaveSlot.get().get()) slot->WaitForSuccessfulSave();
}

void CommunicationController::GreskaUSnimanju(std::string /*ignored*/) {
    // A failed save would otherwise leave the slot screen's close button locked for good.
    SaveLoadSlot::saveDidNotHappen();
}

void CommunicationController::DostupanClaud(std::string /*ignored*/) {}
void CommunicationController::NijeDostupanClaud(std::string /*ignored*/) {}

}  // namespace lk
