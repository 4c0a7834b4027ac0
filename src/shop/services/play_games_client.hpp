#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

template <typename T>
class Schema;
class GameServices;
struct SavedGame;
enum class ServiceStatus;
enum class SelectStatus;

namespace cloud {

/// Seconds that must pass between two auto-saves that count.
constexpr double kAutoSaveSpacing = 60.0;

/// Whether an auto-save asked for at `now` (UTC seconds) goes ahead: a minute after the last one that counted, once
/// the first start is handled and a room has been solved.
bool autoSaveDue(double now, double lastAutoSave, int firstStart, int progress);
/// A saved game's description: "AutoSave_ Level : " or "Level : ", the level number, " at " and the time.
std::string saveDescription(bool autoSave, int levelNumber, const std::string& when);
/// The number in a new save's name: the local date and time as the digits yyyyMMddHHmmss.
std::int64_t saveNumber(std::chrono::system_clock::time_point local);
/// The local date and time as a device shows it by default: month/day/year hours:minutes:seconds.
std::string shownTime(std::chrono::system_clock::time_point local);
/// A text's UTF-16 code units as bytes, two per unit, low byte first; and back. An odd last byte is dropped.
std::vector<std::uint8_t> utf16Bytes(const std::string& text);
std::string fromUtf16Bytes(const std::vector<std::uint8_t>& bytes);

}  // namespace cloud

/// The game's client of the online game services, living for the whole run: it signs the player in, keeps the two
/// sign-in flags that the rest of the game tests, tells the settings whether the cloud holds saved games, and saves
/// and loads the save snapshot as saved games, through the service's select screen or quietly as the auto-save.
/// Each save, load and auto-save is a request of its own that remembers what it does, so that overlapping ones never
/// take each other's part.
class GPlaySkripta final : public Component {
public:
    static constexpr int kMaxShownForSave = 10;
    static constexpr int kMaxShownForLoad = 1;
    static constexpr int kSignInRetries = 10;
    static constexpr float kSignInRetryWait = 0.5F;  ///< Seconds of game time between the retry's checks.
    static constexpr float kMainSceneDelay = 0.3F;   ///< Seconds of game time before the main scene loads.
    static constexpr int kMainScene = 1;
    static constexpr int kTransitScene = 2;
    static constexpr const char* kSignedInKey = "LogovanSaGoogle";
    static constexpr const char* kSignedInMark = "aaa";

    /// The registered client.
    static inline ClassWide<Ref<GPlaySkripta>> gPlaySkripta;
    /// The last sign-in check found the player signed in; achievement reports need it.
    static inline ClassWide<bool> prijavljenNaGoogle{false};
    /// The cloud holds at least one saved game of the player; the settings' load button follows it.
    static inline ClassWide<bool> imaSaveGame{false};

    bool Logovan = false;                    ///< Signed in through this client; saves and scores need it too.
    bool mSaving = false;                    ///< The request begun last saves (true) or loads (false).
    std::string mAutoSaveName = "Autosave";  ///< The saved game that auto-saves write: a loaded game's name.
    double vremeZadnjegAutoSave = 0;         ///< UTC seconds of the last auto-save that counted; 0 at first.
    bool izSettingsa = false;                ///< The last sign-in came from the settings; kept, never read.
    bool izMiniGames = false;                ///< The last sign-in came from the mini-games; kept, never read.
    std::vector<std::string> LeaderBoardIds = {"latchkey.points"};  ///< The leaderboard by index.

    static void describe(Schema<GPlaySkripta>& schema);

    /// The select screens' titles, in the current language.
    static std::string saveProgress();
    static std::string selectSaveGame();

    /// Signs in; with `save`, opens the save select screen afterwards.
    void LogujSe(bool save);
    void LogujSeIzSettings(bool save);
    void LogujSeIzMiniGames(bool save);
    void IzlogujSe();
    /// Asks the service again whether the player is signed in, then whether saved games exist.
    void ProveriSignIn();
    /// Saves through the select screen.
    void _SaveToCloud();
    /// Saves into the named game, or through the select screen when the name is empty.
    void SaveToCloud(std::string filename);
    void _LoadFromCloud();
    void LoadFromCloud();
    /// Saves into `mAutoSaveName` a minute after the last auto-save at most; never opens a screen or changes scene.
    void AutoSave();
    /// Counts the player as returning and loads the main scene.
    void LoadMainScene();
    std::vector<std::uint8_t> GetBytes(std::string str);
    std::string GetString(std::vector<std::uint8_t> bytes);

    /// Reports a score to the leaderboard at `index` of `LeaderBoardIds`, while signed in.
    void PublishScore(int index, int score);
    /// Opens the screen of the leaderboard at `index`, signing in first when needed.
    void ShowLeaderBoard(int index);

private:
    /// What a saved-game request does; each remembers its own.
    enum class Work { Save, Load, AutoSave };

    void whenCreated() override;
    void whenStarted() override;

    /// The services when they run on this device; otherwise logs so and gives null.
    GameServices* client(const char* prefix = "") const;
    void signedInStep();
    void notSignedInStep();
    void checkSavedGames();
    /// The sign-in went through: marks the player signed in and checks the saved games.
    void signInSucceeded();
    Routine retrySignIn();
    void saveNamed(const std::string& name, Work work);
    void select(Work work);
    void selected(Work work, SelectStatus status, const std::optional<SavedGame>& game);
    void open(const std::string& name, Work work);
    void opened(Work work, ServiceStatus status, const std::optional<SavedGame>& game);
    void written(Work work, ServiceStatus status);
    void read(ServiceStatus status, const std::vector<std::uint8_t>& bytes);
    /// A save that the player began did not happen: the slot screen that waits for it is freed.
    static void saveDidNotHappen(Work work);
    /// Runs `call` on this client if it still exists when the service answers.
    template <typename F>
    auto whileAlive(F call);
};

}  // namespace lk
