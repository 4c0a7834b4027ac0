#include "app/game.hpp"

#include <chrono>
#include <cstdlib>

#include "engine/animation/animation_system.hpp"
#include "engine/audio/sound_system.hpp"
#include "engine/base/log.hpp"
#include "engine/loader/library.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/renderer.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/saves/save_load_controll.hpp"
#include "foundation/slots/save_load_slot.hpp"
#include "host/communication_controller.hpp"
#include "host/host_answers.hpp"
#include "platform/desktop/desktop_language.hpp"
#include "platform/desktop/desktop_services.hpp"
#include "platform/desktop/desktop_web.hpp"
#include "platform/services.hpp"

namespace lk {
namespace {

// Looks for a "scenes" folder inside, so an existing folder without one is refused just like a
// missing one. The error_code overload makes a failed lookup count as missing, and the player gets
// the sentence about --assets.
std::filesystem::path checkedAssets(const std::filesystem::path& assets) {
    std::error_code error;
    if (assets.empty() || !std::filesystem::is_directory(assets / "scenes", error)) {
        throw std::runtime_error("no game assets in \"" + assets.string() + "\": give the folder with --assets");
    }
    return assets;
}

/// The version code of the desktop build, unless the settings say another.
constexpr std::int32_t kDesktopVersionCode = 58;

/// What a desktop calls itself in place of a phone's model.
constexpr const char* kDesktopModel = "Desktop";

}  // namespace

// The lambda finishes before lock_ is constructed, because options_ is declared first. Bad assets
// therefore throw before the data folder is taken, and lock_ sees the folder with its default
// filled in. Keep options_ ahead of lock_ in the class.
Game::Game(GameOptions options)
    : options_([&options] {
          options.assets = checkedAssets(options.assets);
          if (options.dataDir.empty()) options.dataDir = defaultDataFolder();
          if (options.seed == 0) {
              options.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
          }
          return options;
      }()),
      lock_(options_.dataDir) {
    EngineSetup setup;
    setup.assets = options_.assets;
    setup.scenes = sceneOrder();
    setup.clock = options_.clock;
    setup.seed = options_.seed;
    setup.screen = Screen{options_.width, options_.height, 96.0F};
    engine_ = std::make_unique<Engine>(std::move(setup));
    SoundSystem::install(*engine_, SoundSetup{options_.sound ? SoundOutput::Device : SoundOutput::None});
    AnimationSystem::install(*engine_);
    engine_->addSystem(std::make_unique<Renderer>(*engine_));
    PhysicsSystem::install(*engine_);
    auto store = std::make_unique<PreferenceStore>(PreferenceStore::open(options_.dataDir / "preferences.db"));
    // Copied out before the store moves into the engine below; after that move the local pointer
    // is null.
    notice_ = store->notice();
    if (!notice_.empty()) logWarning("storage", "{}", notice_);
    engine_->setPreferences(std::move(store));
    Services::setDataFolder(options_.dataDir);
    Services::setDeviceModel(kDesktopModel);
    // The desktop keeps saved games in a local profile, so it can always use them.
    Services::setGameServicesUsable(true);

    host_ = std::make_shared<DesktopHost>(*engine_, options_.assets, options_.dataDir,
                                          std::string(CommunicationController::kObjectName));
    host_->answerTo(deliverHostAnswer);
    Services::setHost(host_);
    Services::setDevice(host_);
    Services::setVersionCode(host_->settings().number("device.versionCode", 0));
    Services::setDeviceLanguage(std::make_shared<DesktopLanguage>());
    const DesktopSettings& settings = host_->settings();
    // Placeholders are on only when the setting exists, holds a bool and that bool is true; a
    // value held as text leaves them off.
    const HostResult* placeholders = settings.find("adverts.placeholders");
    Services::setNativeAdverts(std::make_shared<DesktopNativeAdverts>(
        *engine_,
        placeholders != nullptr && std::holds_alternative<bool>(*placeholders) && std::get<bool>(*placeholders)));
    Services::setBannerNetworks(std::make_shared<DesktopBannerNetworks>(
        *engine_,
        placeholders != nullptr && std::holds_alternative<bool>(*placeholders) && std::get<bool>(*placeholders)));
    Services::setFunctions(std::make_shared<DesktopFunctions>());
    Services::setWeb(std::make_shared<DesktopWeb>(*engine_, settings));
    const HostResult* installed = settings.find("device.installedApps");
    Services::setPackageManager(std::make_shared<DesktopPackageManager>(
        settings.number("device.versionCode", kDesktopVersionCode),
        DesktopPackageManager::packagesOf(installed != nullptr && std::holds_alternative<std::string>(*installed)
                                              ? std::get<std::string>(*installed)
                                              : std::string())));
    gameServices_ = std::make_shared<DesktopGameServices>(*engine_, options_.dataDir);
    gameServices_->afterCommit([this](const SavedGame&) { copyCommittedSaveToSlot(); });
    Services::setGameServices(gameServices_);
    links_ = std::make_shared<DesktopDynamicLinks>(*engine_);
    Services::setDynamicLinks(links_);
    // Joins the sentences with line breaks and no leading one: a store notice A followed by host
    // notices B and C gives three lines, and with no store notice B comes first.
    for (const std::string& sentence : host_->notices()) {
        notice_ += (notice_.empty() ? "" : "\n") + sentence;
    }
}

// After this body the members are destroyed in reverse order of declaration, so engine_, which
// owns the preference store, goes before lock_.
Game::~Game() {
    // The web worker and the function calls end here, before the engine that they answer through.
    Services::setWeb(nullptr);
    Services::setFunctions(nullptr);
    Services::setNativeAdverts(nullptr);
    Services::setBannerNetworks(nullptr);
    Services::setPackageManager(nullptr);
    // These four are withdrawn only while they are still this game's own, so one that other code
    // has set since then stays in place.
    if (Services::gameServices() == gameServices_.get()) Services::setGameServices(nullptr);
    if (Services::dynamicLinks() == links_.get()) Services::setDynamicLinks(nullptr);
    if (Services::host() == host_.get()) Services::setHost(nullptr);
    if (Services::device() == host_.get()) Services::setDevice(nullptr);
    Services::setVersionCode(0);
    if (Services::dataFolder() == options_.dataDir) {
        Services::setDataFolder({});
        Services::setGameServicesUsable(false);
    }
}

void Game::start() { engine_->loadScene(0); }

// One press closes at most one thing: while a placeholder is showing, the game services' screen is
// not asked.
bool Game::takeBackKey() {
    if (host_->placeholder().kind != AdvertPlaceholder::Kind::None) {
        host_->closePlaceholder();
        return true;
    }
    return gameServices_->closeScreenByBack();
}

void Game::copyCommittedSaveToSlot() {
    // Only a save that a slot began and still waits for is copied; an auto-save is not.
    if (!SaveLoadSlot::waitForSuccessfulSave) return;
    SaveLoadControll* saves = SaveLoadControll::control.get().get();
    // Returning here leaves the waiting flag set, so the next commit tries the copy again.
    if (saves == nullptr) return;
    saves->SaveGame(CommunicationController::slotID);
    // Copied once: a later auto-save must not overwrite the slot.
    SaveLoadSlot::waitForSuccessfulSave = false;
    // The confirmation goes once the main scene is back, to the slot screens there.
    auto told = std::make_shared<bool>(false);
    // The listener stays in the engine's list after it has fired, and told keeps it quiet on later
    // loads of the main scene. The flag is shared, so copies of the lambda agree on it.
    engine_->sceneLoaded().push_back([this, told](Scene& scene) {
        if (*told || scene.buildIndex() != SaveLoadControll::kMainScene) return;
        *told = true;
        host_->send("UspesnoSnimljenoNaClaud", "");
    });
}

// The position in this list is the scene's build index: start() loads index 0, "loading".
// Reordering the names changes which scene a number means.
const std::vector<std::string>& Game::sceneOrder() {
    static const std::vector<std::string> order = {"loading", "main", "transit"};
    return order;
}

// A variable that is set but blank counts as unset. With XDG_DATA_HOME=/data the result is
// /data/latchkey; with only HOME=/home/me it is /home/me/.local/share/latchkey; with neither, a
// folder under the working directory.
std::filesystem::path Game::defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "latchkey";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "latchkey";
    }
    return std::filesystem::current_path() / "latchkey-data";
}

std::filesystem::path Game::defaultAssetsFolder(const std::filesystem::path& program) {
    std::error_code error;
    // canonical follows symbolic links, so a link to the program still leads to the real folder.
    // For /opt/game/bin/latchkey the candidates are /opt/game/bin/assets and
    // /opt/game/share/latchkey/assets, in that order.
    const std::filesystem::path here = std::filesystem::canonical(program, error).parent_path();
    for (const std::filesystem::path& candidate :
         {here / "assets", here.parent_path() / "share" / "latchkey" / "assets"}) {
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
    // Neither candidate exists here; the path is returned all the same so that checkedAssets can
    // name it in its error.
    return here / "assets";
}

}  // namespace lk
