#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lk {

/// How a request of the game services ended.
enum class ServiceStatus { Success, NotSignedIn, NetworkError, InternalError, Timeout };

/// How the player left the saved-game select screen.
enum class SelectStatus { Selected, Cancelled, Failed };

/// A saved game of the signed-in player, as the service lists it.
struct SavedGame {
    std::string name;          ///< Unique per player; empty for a new save chosen in the select screen.
    std::string description;   ///< What the select screen shows.
    double playedSeconds = 0;  ///< Played time recorded with the last commit; conflicts keep the longest.
};

/// What a commit writes into an opened saved game.
struct SavedGameUpdate {
    std::string description;
    double playedSeconds = 0;
    std::vector<std::uint8_t> payload;
};

/// What the saved-game select screen offers.
struct SelectScreenRequest {
    std::string title;
    int maxShown = 1;  ///< Saved games listed at most, the most recent first.
    bool allowCreate = false;
    bool allowDelete = false;
};

/// The online game services of the platform: sign-in, saved games, achievements and a leaderboard. Every callback
/// comes once, on the main thread, in a later tick; a request made while signed out fails with `NotSignedIn`.
class GameServices {
public:
    using Done = std::function<void(bool success)>;
    using GameDone = std::function<void(ServiceStatus, std::optional<SavedGame>)>;
    using ListDone = std::function<void(ServiceStatus, std::vector<SavedGame>)>;
    using SelectDone = std::function<void(SelectStatus, std::optional<SavedGame>)>;
    using BytesDone = std::function<void(ServiceStatus, std::vector<std::uint8_t>)>;

    virtual ~GameServices() = default;

    /// Whether the services run on this device at all; when not, the game leaves them alone.
    virtual bool supported() const = 0;
    /// Configures the client with saved games and makes it the game's social platform.
    virtual void activate() = 0;
    virtual bool signedIn() const = 0;
    virtual void signIn(Done done) = 0;
    virtual void signOut() = 0;

    /// Every saved game of the player, asked of the network rather than a cache.
    virtual void fetchAllSavedGames(ListDone done) = 0;
    /// Shows the service's own select screen over the game.
    virtual void showSelectScreen(const SelectScreenRequest& request, SelectDone done) = 0;
    /// Opens a saved game by name, making it when it does not exist; of two conflicting copies the one with the
    /// longer played time wins.
    virtual void openSavedGame(const std::string& name, GameDone done) = 0;
    /// Writes into a game opened before.
    virtual void commitUpdate(const SavedGame& game, const SavedGameUpdate& update, GameDone done) = 0;
    /// Reads the payload of a game opened before; empty when nothing was ever written.
    virtual void readSavedGame(const SavedGame& game, BytesDone done) = 0;

    /// Reports an achievement's progress in percent; 100 unlocks it.
    virtual void reportProgress(const std::string& achievement, double percent, Done done) = 0;
    /// Adds steps to an incremental achievement, which completes at the step count the service holds for it.
    virtual void incrementAchievement(const std::string& achievement, int steps, Done done) = 0;
    virtual void reportScore(const std::string& leaderboard, std::int64_t score, Done done) = 0;
    /// Shows the service's achievements screen.
    virtual void showAchievements() = 0;
    /// Shows the service's screen of one leaderboard.
    virtual void showLeaderboard(const std::string& leaderboard) = 0;
};

/// Links that open the game from outside, such as a shared invitation. A handler hears every link that arrives
/// while it is subscribed, once, on the main thread.
class DynamicLinks {
public:
    using Handler = std::function<void(const std::string& link)>;
    virtual ~DynamicLinks() = default;
    /// Returns the number to unsubscribe with.
    virtual int subscribe(Handler handler) = 0;
    virtual void unsubscribe(int number) = 0;
};

}  // namespace lk
