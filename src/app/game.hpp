#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/engine.hpp"
#include "engine/storage/data_folder_lock.hpp"
#include "platform/desktop/desktop_game_services.hpp"
#include "platform/desktop/desktop_host.hpp"

namespace lk {

/// How one run of the game is set up, by the game itself or by a tool that plays it.
struct GameOptions {
    std::filesystem::path assets;   ///< The packaged assets folder.
    std::filesystem::path dataDir;  ///< Where preferences and saves are kept.
    int width = 1280;               ///< Pixels.
    int height = 720;               ///< Pixels.
    std::uint64_t seed = 0;         ///< 0 takes one from the clock.
    std::shared_ptr<Clock> clock;   ///< The system clock when empty.
    bool sound = false;             ///< Plays through the sound device; without it the game runs silently.
};

/// The one place where engine, platform and game are put together. The desktop program and the scripted player
/// both make a `Game`; nothing else differs between them.
class Game {
public:
    /// Takes the data folder and opens its preferences. Throws `std::runtime_error` with a sentence for the player
    /// when the folder is held by another copy of the game or cannot be made.
    explicit Game(GameOptions options);
    ~Game();

    Engine& engine() { return *engine_; }
    /// The host layer that stands in for the phone's.
    DesktopHost& host() { return *host_; }
    /// The game services and the links that stand in for the phone's.
    DesktopGameServices& gameServices() { return *gameServices_; }
    DesktopDynamicLinks& links() { return *links_; }
    const GameOptions& options() const { return options_; }
    /// A sentence that the player must see, such as the notice of a damaged store; empty when there is none.
    const std::string& notice() const { return notice_; }

    /// Loads the first scene.
    void start();

    /// A press of the Back key that a screen of this platform over the game takes, as the phone's own screens take
    /// it: an advert placeholder closes early, and the game services' screen closes as its close button closes it.
    /// True when one took it; the game then must not see the press.
    bool takeBackKey();

    /// The scenes in build order: the loading scene, the main scene and the transit scene.
    static const std::vector<std::string>& sceneOrder();
    /// The user's standard data folder for the game.
    static std::filesystem::path defaultDataFolder();
    /// The assets folder beside the program, in the build tree or where it is installed.
    static std::filesystem::path defaultAssetsFolder(const std::filesystem::path& program);

private:
    GameOptions options_;
    DataFolderLock lock_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<DesktopHost> host_;
    std::shared_ptr<DesktopGameServices> gameServices_;
    std::shared_ptr<DesktopDynamicLinks> links_;
    /// The phone's host copies a save begun from a slot into that slot; this does the same here.
    void copyCommittedSaveToSlot();
    std::string notice_;
};

}  // namespace lk
