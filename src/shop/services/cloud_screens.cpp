/*
 * Small components that link the cloud and profile screens to the host bridge and the registered
 * play-games client. The button operations look up their target at each press and drop the press
 * when there is none, so these screens hold no pointer of their own. The sign-in display and the
 * network check instead poll each frame, while the camera fit is worked out once per enabling.
 */
#include "shop/services/cloud_screens.hpp"

#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "host/communication_controller.hpp"
#include "platform/services.hpp"
#include "shop/services/play_games_client.hpp"

namespace lk {

LK_COMPONENT(SaveLoadCloudHelper);
LK_COMPONENT(NoCloudHelper);
LK_COMPONENT(LoadingFormGplay);
LK_COMPONENT(SignInState);

void SaveLoadCloudHelper::describe(Schema<SaveLoadCloudHelper>& schema) {
    schema.operation("CheckSaveLoad", &SaveLoadCloudHelper::CheckSaveLoad)
        .operation("CloudDisabledDialog", &SaveLoadCloudHelper::CloudDisabledDialog);
}

void SaveLoadCloudHelper::CheckSaveLoad(bool save) {
    CommunicationController* bridge = CommunicationController::communicationController.get().get();
    if (bridge == nullptr) return;
    if (save) {
        bridge->SaveOnGPService();
    } else {
        bridge->LoadFromGPService();
    }
}

void NoCloudHelper::describe(Schema<NoCloudHelper>& schema) {
    schema.field("noCloudDialog", &NoCloudHelper::noCloudDialog);
}

// The screen closes even when no dialog is set, because its own object goes off before the
// reference is tested.
void NoCloudHelper::everyFrame() {
    if (Services::networkReachable()) return;
    object().setActive(false);
    if (Object* dialog = noCloudDialog.get()) dialog->setActive(true);
}

void LoadingFormGplay::describe(Schema<LoadingFormGplay>& /*schema*/) {}

// The casts come before the division, since whole-number division would give 0 on a wide screen. A
// screen 1920 wide and 1080 high gives 0.5625 * 75.96 + 7.02, about 49.7 degrees.
void LoadingFormGplay::whenEnabled() {
    Object* holder = Engine::current().find("LoadingCameraGplay");
    Camera* camera = holder != nullptr ? holder->get<Camera>() : nullptr;
    if (camera == nullptr) return;
    const Screen& screen = Engine::current().screen();
    camera->fieldOfView =
        static_cast<float>(screen.height) / static_cast<float>(screen.width) * kFieldOfViewSlope + kFieldOfViewBase;
}

void SignInState::describe(Schema<SignInState>& /*schema*/) {}

// With no client registered the player counts as signed out. Comparing with activeSelf first means
// that setActive runs just when the state changes, not each frame.
void SignInState::everyFrame() {
    const GPlaySkripta* client = GPlaySkripta::gPlaySkripta.get().get();
    const bool signedIn = client != nullptr && client->Logovan;
    if (Object* in = object().findChild("signedIn"); in != nullptr && in->activeSelf() != signedIn) {
        in->setActive(signedIn);
    }
    // Here equal values mean a wrong state: "signedOut" must be active exactly when signedIn is
    // false.
    if (Object* out = object().findChild("signedOut"); out != nullptr && out->activeSelf() == signedIn) {
        out->setActive(!signedIn);
    }
}

}  // namespace lk

namespace lk {

LK_COMPONENT(PlayGamesButtons);

void PlayGamesButtons::describe(Schema<PlayGamesButtons>& schema) {
    using Self = PlayGamesButtons;
    schema.operation("LogujSeIzSettings", &Self::LogujSeIzSettings)
        .operation("IzlogujSe", &Self::IzlogujSe)
        .operation("ProveriSignIn", &Self::ProveriSignIn);
}

void PlayGamesButtons::LogujSeIzSettings(bool save) {
    if (GPlaySkripta* client = GPlaySkripta::gPlaySkripta.get().get()) client->LogujSeIzSettings(save);
}

void PlayGamesButtons::IzlogujSe() {
    if (GPlaySkripta* client = GPlaySkripta::gPlaySkripta.get().get()) client->IzlogujSe();
}

void PlayGamesButtons::ProveriSignIn() {
    if (GPlaySkripta* client = GPlaySkripta::gPlaySkripta.get().get()) client->ProveriSignIn();
}

}  // namespace lk
