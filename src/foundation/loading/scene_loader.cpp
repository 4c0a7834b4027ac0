#include "foundation/loading/scene_loader.hpp"

#include "engine/audio/mixer.hpp"
#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "host/communication_controller.hpp"
#include "host/ftu_events.hpp"
#include "host/host_calls.hpp"
#include "host/native_adverts.hpp"

namespace lk {
namespace {

constexpr std::string_view kTopic = "loading";
constexpr float kFieldOfViewSlope = 75.960175F;   ///< Degrees per unit of height over width.
constexpr float kFieldOfViewOffset = 7.0198717F;  ///< Degrees.
constexpr const char* kMaster = "master";
using FtuEvent = FtuEventsController::FtuEvent;

}  // namespace

LK_COMPONENT(SceneLoader);

float loadingFieldOfView(int width, int height) {
    if (width <= 0) return kFieldOfViewOffset;
    return static_cast<float>(height) / static_cast<float>(width) * kFieldOfViewSlope + kFieldOfViewOffset;
}

void SceneLoader::describe(Schema<SceneLoader>& schema) {
    using Self = SceneLoader;
    schema.field("native", &Self::native)
        .field("loadingCam", &Self::loadingCam)
        .field("loadingScreen", &Self::loadingScreen)
        .field("loadingTime", &Self::loadingTime)
        .field("scene", &Self::scene)
        .field("mixer", &Self::mixer);
    schema.operation("SetLodingCamFOV", &Self::SetLodingCamFOV)
        .operation("TrelixHasStarted", &Self::TrelixHasStarted)
        .operation("LoadNewScene", &Self::LoadNewScene)
        .operation("PustiReklamu", &Self::PustiReklamu);
}

void SceneLoader::whenCreated() {
    // Only roots cross a scene load, so each kept piece is its root; content keeps them roots.
    engine().keep(object().root());
    if (loadingScreen) engine().keep(loadingScreen->root());
    if (native) engine().keep(native->root());
    if (loadingCam) engine().keep(loadingCam->object().root());
    SetLodingCamFOV();
}

void SceneLoader::whenStarted() {
    TrelixHasStarted();
    FtuEventsController::TryLogEvent(FtuEvent::LOADING_SCREEN_IMP);
    start(LoadNewScene());
}

void SceneLoader::SetLodingCamFOV() {
    const float fieldOfView = loadingFieldOfView(engine().screen().width, engine().screen().height);
    if (loadingCam) loadingCam->fieldOfView = fieldOfView;
    if (NativeInterstitialAdController* dialog =
            NativeInterstitialAdController::nativeInterstitialAdController.get().get()) {
        dialog->SetCloseBtnCollider(fieldOfView);
    }
}

void SceneLoader::TrelixHasStarted() {
    if (!HostCalls::call("TrelixHasStarted")) logInfo(kTopic, "the host did not take the start notification");
}

void SceneLoader::setMaster(float decibels) {
    if (!mixer->setLevel(kMaster, decibels)) logWarning(kTopic, "the mixer has no exposed \"{}\"", kMaster);
}

Routine SceneLoader::LoadNewScene() {
    setMaster(kMuted);
    co_await seconds(kBeforeLoading);
    const std::shared_ptr<SceneLoad> load = engine().loadSceneAsync(scene);
    // A plain loop rather than a condition: this compiler destroys what a lambda made inside a co_await captures twice.
    while (!load->done()) co_await nextFrame();
    if (native && native->childCount() > 0) native->child(0).setActive(true);
    co_await seconds(loadingTime);
    if (loadingScreen && loadingScreen->childCount() > kProgressView) {
        loadingScreen->child(kProgressView).setActive(false);
        loadingScreen->child(kContinueView).setActive(true);
    }
    if (SoundsController* sounds = SoundsController::soundsController.get().get()) sounds->UnmuteAll();
    setMaster(kFullLevel);
}

void SceneLoader::PustiReklamu(std::string location) {
    if (location == "button") {
        FtuEventsController::TryLogEvent(FtuEvent::CONTINUE_BTN_CL);
    } else if (location == "background") {
        FtuEventsController::TryLogEvent(FtuEvent::BACKGROUND_CL);
    }
    FtuEventsController::TryLogEvent(FtuEvent::CONTINUE_ALL_CL);
    FtuEventsController::TryLogEvent(FtuEvent::HOME_SCREEN_IMP);
    CommunicationController* bridge = CommunicationController::communicationController.get().get();
    if (bridge == nullptr) return;
    for (std::size_t i = 0; i < kRemovedChildren && i < object().childCount(); ++i)
        engine().destroy(&object().child(i));
    if (loadingScreen) engine().destroy(loadingScreen.get());
    if (loadingCam) engine().destroy(&loadingCam->object());
    // The main camera's object stays active all along, since it carries the room's controllers; only its camera waits.
    if (Object* main = engine().findWithTag("MainCamera")) {
        if (Camera* camera = main->get<Camera>()) camera->setEnabled(true);
    }
    // A main scene loaded again later (after a reset or a restore through the transit scene) has no loading screen
    // in front of it, so its camera starts at once; otherwise the player would be left before a dark screen.
    if (!cameraFollowsReloads) {
        cameraFollowsReloads = true;
        engine().sceneLoaded().push_back([mainScene = scene](Scene& loaded) {
            if (loaded.buildIndex() != mainScene) return;
            if (Object* main = Engine::current().findWithTag("MainCamera")) {
                if (Camera* camera = main->get<Camera>()) camera->setEnabled(true);
            }
        });
    }
    bridge->ShowInterstitial("START");
}

}  // namespace lk
