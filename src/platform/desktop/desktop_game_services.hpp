#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/ref.hpp"
#include "platform/game_services.hpp"

namespace lk {

class Engine;
class Object;

/// The game services on the desktop: one local profile in the data folder, with the saved games, achievements and
/// best scores of the player of this computer. Signing in needs no account and succeeds unless a test says
/// otherwise; signing out is remembered. The select, achievements and leaderboard screens are the plain document
/// `screens/game_services`, put over the game as the service would put its own. Answers come once each, on the main
/// thread, at the start of a later tick.
class DesktopGameServices final : public GameServices {
public:
    /// The profile's file in the data folder, and the folder of the saved games' payloads beside it.
    static constexpr const char* kProfileFile = "game-services.json";
    static constexpr const char* kPayloadFolder = "saved-games";
    /// The document of the service's own screens, and the name its instance takes.
    static constexpr const char* kScreenDocument = "screens/game_services";
    static constexpr const char* kScreenName = "GameServicesScreen";
    /// Steps after which every incremental achievement counts as complete on the desktop.
    static constexpr int kStepsToComplete = 5;

    /// The requests a test can make fail.
    enum class Request { SignIn, Fetch, Select, Open, Commit, Read, Report };

    DesktopGameServices(Engine& engine, std::filesystem::path dataDir);
    ~DesktopGameServices() override;

    bool supported() const override { return supported_; }
    void activate() override {}
    bool signedIn() const override { return signedIn_; }
    void signIn(Done done) override;
    void signOut() override;

    void fetchAllSavedGames(ListDone done) override;
    void showSelectScreen(const SelectScreenRequest& request, SelectDone done) override;
    void openSavedGame(const std::string& name, GameDone done) override;
    void commitUpdate(const SavedGame& game, const SavedGameUpdate& update, GameDone done) override;
    void readSavedGame(const SavedGame& game, BytesDone done) override;

    void reportProgress(const std::string& achievement, double percent, Done done) override;
    void incrementAchievement(const std::string& achievement, int steps, Done done) override;
    void reportScore(const std::string& leaderboard, std::int64_t score, Done done) override;
    void showAchievements() override;
    void showLeaderboard(const std::string& leaderboard) override;

    /// Makes the next request of that kind fail, as a lost connection would; a select screen then ends as failed.
    void failNext(Request request) { failing_.insert(request); }
    /// Whether the services run here; a test sets false to play a device without them.
    void setSupported(bool supported) { supported_ = supported; }
    /// Called after each good commit, with the game written; the desktop's host copies it into a save slot.
    void afterCommit(std::function<void(const SavedGame&)> call) { afterCommit_ = std::move(call); }

    /// The saved games, the most recently written first.
    std::vector<SavedGame> savedGames() const;
    /// An achievement's steps, or 100 times its progress in percent for one reported by percent; 0 when none.
    double achievement(const std::string& id) const;
    /// The best score reported to a leaderboard; none when nothing was.
    std::optional<std::int64_t> bestScore(const std::string& leaderboard) const;
    /// The select or list screen showing now, or null.
    Object* screen() const;
    /// The Back key on that screen: it closes as its close button closes it, a selection ending as cancelled. False
    /// when no screen shows.
    bool closeScreenByBack();

private:
    struct Stored {
        SavedGame game;
        std::string file;         ///< The payload's file name in the payload folder; never taken from the name.
        std::int64_t stamp = 0;   ///< Order of writing, for the most recent first.
        bool hasPayload = false;  ///< Something was committed.
    };

    void load();
    void save() const;
    /// Whether a request of this kind was made to fail; the fault is used up.
    bool fails(Request request);
    /// Runs `call` at the start of the next tick, unless these services are gone by then.
    void answer(std::function<void()> call);
    Stored* find(const std::string& name);
    /// Puts the screen document over the game with `title` (or the title object `shownPart`) and one row per text;
    /// while a select request waits, its buttons answer it.
    void openScreen(const std::string& title, const std::string& shownPart, const std::vector<std::string>& rows,
                    bool allowCreate, bool allowDelete);
    void closeScreen();
    void fillSelectScreen();

    Engine& engine_;
    std::filesystem::path folder_;
    bool supported_ = true;
    bool signedIn_ = false;
    std::map<std::string, Stored> games_;
    std::map<std::string, double> achievements_;
    std::map<std::string, std::int64_t> scores_;
    std::int64_t nextStamp_ = 1;
    std::set<Request> failing_;
    std::function<void(const SavedGame&)> afterCommit_;

    Ref<Object> screen_;
    std::optional<SelectScreenRequest> selecting_;  ///< The select screen's request while it shows.
    SelectDone selectDone_;
    std::vector<std::string> listed_;  ///< The saved games' names by row, while the select screen shows.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

/// Links on the desktop: the program's `--link` option, or a test, hands one over with `deliver`, as a tap on a link
/// would; one that comes before any handler listens waits for the first.
class DesktopDynamicLinks final : public DynamicLinks {
public:
    explicit DesktopDynamicLinks(Engine& engine) : engine_(engine) {}
    int subscribe(Handler handler) override;
    void unsubscribe(int number) override { handlers_.erase(number); }
    /// Hands the link to every handler at the start of the next tick.
    void deliver(std::string link);

private:
    Engine& engine_;
    std::map<int, Handler> handlers_;
    std::vector<std::string> waiting_;  ///< Links that came while nobody listened.
    int next_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace lk
