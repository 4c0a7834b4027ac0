/*
 * Answers sign-in, saved-game, achievement and score requests from local files: a JSON profile
 * holds the state, and each save's payload lies in a file of its own. A request settles its
 * outcome and writes the profile at once, then hands its callback to `answer`, which posts it to
 * the engine instead of calling it directly. The selection screen spans several calls:
 * `selecting_` marks a pending request, `selectDone_` holds its callback, and `listed_` maps row
 * numbers to save names. Whoever ends that request clears `selecting_` and takes the callback out,
 * so it is answered once. Dynamic links are posted the same way and wait in a list while nobody
 * listens.
 */
#include "platform/desktop/desktop_game_services.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.hpp"
#include "engine/loader/library.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"

namespace lk {
namespace {

using Json = nlohmann::json;

constexpr const char* kTopic = "game services";
// Stands in for an absent section of the profile. Being a named constant, it lets `load` bind a
// reference in either case without copying. It also serves for the sections that are objects,
// since iterating an empty array yields no items.
const Json kEmptyList = Json::array();

/// Writes a file beside itself, then renames it over the old one, so that a kill leaves one or the other whole.
bool writeWhole(const std::filesystem::path& file, const void* data, std::size_t size) {
    // The error-code overloads keep file system failures from throwing. A folder that could not be
    // created shows up below as a stream that fails to write.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) return false;
    }
    // The block above has closed the stream, so its buffer is flushed before the new file takes
    // the old one's name.
    std::filesystem::rename(temporary, file, error);
    return !error;
}

// An absent or unreadable file gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> readWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Null when the path leads nowhere or the object there has no button, so callers test one pointer
// for both.
Button* buttonAt(Object& screen, std::string_view path) {
    Object* found = screen.findPath(path);
    return found != nullptr ? found->get<Button>() : nullptr;
}

// Does nothing when the object or its label is absent, so a screen template may leave parts out.
void setLabel(Object& screen, std::string_view path, std::string text) {
    if (Object* found = screen.findPath(path)) {
        if (Label* label = found->get<Label>()) label->setText(std::move(text));
    }
}

}  // namespace

DesktopGameServices::DesktopGameServices(Engine& engine, std::filesystem::path dataDir)
    : engine_(engine), folder_(std::move(dataDir)) {
    load();
}

DesktopGameServices::~DesktopGameServices() = default;

// Restores the state from the profile; without a file the members keep their initial values. Most
// values fall back to a default, but a saved game must have "name" and "file": `at` throws without
// them, and the whole profile is then set aside.
void DesktopGameServices::load() {
    const std::filesystem::path file = folder_ / kProfileFile;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    try {
        std::ifstream in(file);
        const Json profile = Json::parse(in);
        signedIn_ = profile.value("signedIn", false);
        nextStamp_ = profile.value("nextStamp", std::int64_t{1});
        const Json& games = profile.contains("games") ? profile.at("games") : kEmptyList;
        for (const Json& g : games) {
            Stored stored;
            stored.game.name = g.at("name").get<std::string>();
            stored.game.description = g.value("description", std::string());
            stored.game.playedSeconds = g.value("playedSeconds", 0.0);
            stored.file = g.at("file").get<std::string>();
            stored.stamp = g.value("stamp", std::int64_t{0});
            stored.hasPayload = g.value("hasPayload", false);
            // A payload is only ever looked for under a plain number of our own making.
            if (stored.file.empty() || !std::all_of(stored.file.begin(), stored.file.end(), [](char c) {
                    return (c >= '0' && c <= '9') || c == '.' || (c >= 'a' && c <= 'z');
                })) {
                // Drops this one entry and goes on with the rest: "12.bin" passes, while "a/b.bin"
                // fails on the slash. The next `save` writes the list without it.
                continue;
            }
            // `std::move` is only a cast, so the name is still intact when it is read as the key.
            // If a name occurs twice, the later entry wins.
            games_[stored.game.name] = std::move(stored);
        }
        const Json& achievements = profile.contains("achievements") ? profile.at("achievements") : kEmptyList;
        for (const auto& [id, value] : achievements.items()) {
            achievements_[id] = value.get<double>();
        }
        const Json& scores = profile.contains("scores") ? profile.at("scores") : kEmptyList;
        for (const auto& [id, value] : scores.items()) {
            scores_[id] = value.get<std::int64_t>();
        }
    } catch (const std::exception& e) {
        // A damaged profile is set aside and the player starts signed out with none.
        logWarning(kTopic, "the profile {} cannot be read ({}); it is set aside", file.string(), e.what());
        // Unwinding has already closed the input stream. `nextStamp_` is not reset: if 8 was read
        // before the failure, new saves start at "8.bin" and leave the lower-numbered payload
        // files alone.
        std::filesystem::rename(file, file.string() + ".damaged", error);
        games_.clear();
        achievements_.clear();
        scores_.clear();
        signedIn_ = false;
    }
}

// Rewrites the whole profile after a change. A failed write is logged and not reported to the
// caller; the state in memory stays as changed.
void DesktopGameServices::save() const {
    Json games = Json::array();
    for (const auto& [name, stored] : games_) {
        games.push_back({{"name", name},
                         {"description", stored.game.description},
                         {"playedSeconds", stored.game.playedSeconds},
                         {"file", stored.file},
                         {"stamp", stored.stamp},
                         {"hasPayload", stored.hasPayload}});
    }
    const Json profile = {{"signedIn", signedIn_},
                          {"nextStamp", nextStamp_},
                          {"games", games},
                          {"achievements", achievements_},
                          {"scores", scores_}};
    const std::string text = profile.dump(2);
    if (!writeWhole(folder_ / kProfileFile, text.data(), text.size())) {
        logWarning(kTopic, "the profile in {} cannot be written", folder_.string());
    }
}

// Tells whether a failure is set up for this kind of request, and uses it up, so the next such
// request goes through. Callers that test `signedIn_` first with `&&` or `||` leave it in place
// while signed out.
bool DesktopGameServices::fails(Request request) { return failing_.erase(request) > 0; }

// Posts a callback to the engine. The weak pointer to `alive_` expires with this object, so a
// callback still queued then is dropped; closures that capture `this` depend on that check.
void DesktopGameServices::answer(std::function<void()> call) {
    engine_.post([alive = std::weak_ptr<int>(alive_), call = std::move(call)] {
        if (!alive.expired()) call();
    });
}

// The pointer refers to the entry inside `games_`, so it must not be used after that entry is
// erased.
DesktopGameServices::Stored* DesktopGameServices::find(const std::string& name) {
    const auto it = games_.find(name);
    return it == games_.end() ? nullptr : &it->second;
}

// ---- sign-in

void DesktopGameServices::signIn(Done done) {
    const bool success = !fails(Request::SignIn);
    // The profile is written only when the state changes. A failed sign-in leaves `signedIn_` as
    // it was, even if it was already true.
    if (success && !signedIn_) {
        signedIn_ = true;
        save();
    }
    answer([done = std::move(done), success] {
        if (done) done(success);
    });
}

void DesktopGameServices::signOut() {
    // Saved games, achievements and scores are kept, and requests reach them again after the next
    // sign-in.
    signedIn_ = false;
    save();
}

// ---- saved games

std::vector<SavedGame> DesktopGameServices::savedGames() const {
    // Sorts pointers instead of copies, newest stamp first: stamps 3, 7 and 5 come out as 7, 5, 3.
    std::vector<const Stored*> order;
    for (const auto& [name, stored] : games_) order.push_back(&stored);
    std::sort(order.begin(), order.end(), [](const Stored* a, const Stored* b) { return a->stamp > b->stamp; });
    std::vector<SavedGame> list;
    for (const Stored* stored : order) list.push_back(stored->game);
    return list;
}

void DesktopGameServices::fetchAllSavedGames(ListDone done) {
    ServiceStatus status = signedIn_ ? ServiceStatus::Success : ServiceStatus::NotSignedIn;
    // Tested last, so a set-up failure overrides both other outcomes and is used up even while
    // signed out.
    if (fails(Request::Fetch)) status = ServiceStatus::NetworkError;
    // The list is copied now; changes made before the callback runs do not appear in it.
    std::vector<SavedGame> list = status == ServiceStatus::Success ? savedGames() : std::vector<SavedGame>{};
    answer([done = std::move(done), status, list = std::move(list)] {
        if (done) done(status, list);
    });
}

void DesktopGameServices::showSelectScreen(const SelectScreenRequest& request, SelectDone done) {
    if (selecting_ && screen_.get() == nullptr) {
        // The screen went with a scene load before the player chose: that request ends as cancelled.
        selecting_.reset();
        // `std::exchange` leaves `selectDone_` empty, so the old callback cannot run again and the
        // new request can take its place.
        answer([old = std::exchange(selectDone_, {})] {
            if (old) old(SelectStatus::Cancelled, std::nullopt);
        });
    }
    if (selecting_ || !signedIn_ || fails(Request::Select)) {
        // A second screen over the first, or one asked for while signed out, fails at once as the service's does.
        answer([done = std::move(done)] {
            if (done) done(SelectStatus::Failed, std::nullopt);
        });
        return;
    }
    // Both members must be set before the screen is built: `openScreen` wires the row and create
    // buttons only while `selecting_` is set, and answers through `selectDone_` if the template
    // cannot be loaded.
    selecting_ = request;
    selectDone_ = std::move(done);
    fillSelectScreen();
}

// Builds the screen from the current saves, both at first and after a deletion. `listed_` and
// `rows` grow together, so row `i` belongs to the save named `listed_[i]`.
void DesktopGameServices::fillSelectScreen() {
    const std::vector<SavedGame> all = savedGames();
    listed_.clear();
    std::vector<std::string> rows;
    for (const SavedGame& game : all) {
        // With five saves and `maxShown` 3, the three newest are listed. Zero or a negative limit
        // lists none.
        if (static_cast<int>(listed_.size()) >= std::max(selecting_->maxShown, 0)) break;
        listed_.push_back(game.name);
        rows.push_back(game.description.empty() ? game.name : game.description);
    }
    openScreen(selecting_->title, "title", rows, selecting_->allowCreate, selecting_->allowDelete);
}

// Shared by the selection, the achievements and the leaderboard. `shownPart` names the heading to
// show and thereby the kind of list; `selecting_` decides whether rows can be picked or deleted.
void DesktopGameServices::openScreen(const std::string& title, const std::string& shownPart,
                                     const std::vector<std::string>& rows, bool allowCreate, bool allowDelete) {
    closeScreen();
    std::shared_ptr<const Template> document;
    try {
        document = engine_.library().load(kScreenDocument);
    } catch (const std::exception& e) {
        logWarning(kTopic, "the service's screen cannot be shown: {}", e.what());
    }
    if (!document) {
        // Covers both a load that threw and one that returned null. A pending selection must be
        // answered here, or its caller would wait for good; the other lists have no callback.
        if (selecting_) {
            selecting_.reset();
            answer([done = std::exchange(selectDone_, {})] {
                if (done) done(SelectStatus::Failed, std::nullopt);
            });
        }
        return;
    }
    Object& screen = engine_.instantiate(document->root());
    screen.setName(kScreenName);
    screen_ = Ref<Object>(&screen);
    for (const char* part : {"title", "achievementsTitle", "leaderboardTitle"}) {
        if (Object* o = screen.findPath(std::string("card/") + part)) o->setActive(shownPart == part);
    }
    setLabel(screen, "card/title", title);
    Object* rowsHolder = screen.findPath("card/rows");
    Object* rowTemplate = screen.findPath("card/rows/row");
    if (rowsHolder != nullptr && rowTemplate != nullptr) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Each row is a copy of the template row, placed under the same parent and switched on
            // explicitly, whatever state the template has.
            Object& row = engine_.instantiate(*rowTemplate, rowsHolder);
            row.setName("game" + std::to_string(i));
            row.setActive(true);
            setLabel(row, "text", rows[i]);
            if (Object* remove = row.findPath("delete")) remove->setActive(allowDelete);
            if (Object* picture = row.findPath("picture")) picture->setActive(shownPart == "title");
            if (Button* pick = row.get<Button>(); pick != nullptr && selecting_) {
                pick->onClick.add([this, i] {
                    // The index is checked at the tap because `listed_` may have changed since
                    // this handler was made.
                    if (!selecting_ || i >= listed_.size()) return;
                    Stored* stored = find(listed_[i]);
                    std::optional<SavedGame> game;
                    // Copies the game out of `games_` for the answer. If the save no longer
                    // exists, the status is still Selected, but without a game.
                    if (stored != nullptr) game = stored->game;
                    selecting_.reset();
                    closeScreen();
                    answer([done = std::exchange(selectDone_, {}), game] {
                        if (done) done(SelectStatus::Selected, game);
                    });
                });
            }
            if (Button* remove = buttonAt(row, "delete"); remove != nullptr && selecting_) {
                remove->onClick.add([this, i] {
                    if (!selecting_ || i >= listed_.size()) return;
                    if (Stored* stored = find(listed_[i])) {
                        std::error_code error;
                        // A save that was opened but never committed has no payload file; the
                        // error code keeps that from mattering. The file goes first because its
                        // name is read from the entry erased next.
                        std::filesystem::remove(folder_ / kPayloadFolder / stored->file, error);
                        games_.erase(listed_[i]);
                        save();
                    }
                    // The selection stays pending and the screen is rebuilt with fresh row
                    // numbers. With a limit of 3, the former fourth save now moves into the list.
                    fillSelectScreen();
                });
            }
        }
    }
    // An empty list says so, in the words of what it lists.
    if (Object* empty = screen.findPath("card/empty")) empty->setActive(rows.empty() && shownPart == "title");
    if (Object* none = screen.findPath("card/noAchievements")) {
        none->setActive(rows.empty() && shownPart == "achievementsTitle");
    }
    if (Object* none = screen.findPath("card/noScores"))
        none->setActive(rows.empty() && shownPart == "leaderboardTitle");
    if (Object* create = screen.findPath("card/create")) create->setActive(allowCreate);
    if (Button* create = buttonAt(screen, "card/create"); create != nullptr && selecting_) {
        create->onClick.add([this] {
            if (!selecting_) return;
            selecting_.reset();
            closeScreen();
            // A new save has no name yet; the game names it.
            answer([done = std::exchange(selectDone_, {})] {
                if (done) done(SelectStatus::Selected, SavedGame{});
            });
        });
    }
    if (Button* close = buttonAt(screen, "card/close")) {
        // Wired for every kind of list. For achievements and the leaderboard nothing is pending,
        // so closing the screen is all it does.
        close->onClick.add([this] {
            closeScreen();
            if (!selecting_) return;
            selecting_.reset();
            answer([done = std::exchange(selectDone_, {})] {
                if (done) done(SelectStatus::Cancelled, std::nullopt);
            });
        });
    }
}

// Leaves `selecting_` alone, because `openScreen` also calls this to replace a screen in the
// middle of a selection. Code that ends the selection has to clear it itself. Harmless when
// nothing is shown.
void DesktopGameServices::closeScreen() {
    if (Object* shown = screen_.get()) engine_.destroy(shown);
    screen_ = {};
}

Object* DesktopGameServices::screen() const { return screen_.get(); }

// Returns whether there was a screen to close. Firing the close button runs its handler, so a
// pending selection is answered as cancelled. Without that button only the screen goes, and the
// next `showSelectScreen` cancels the old request.
bool DesktopGameServices::closeScreenByBack() {
    Object* shown = screen_.get();
    if (shown == nullptr) return false;
    if (Button* close = buttonAt(*shown, "card/close")) {
        close->onClick.fire();
    } else {
        closeScreen();
    }
    return true;
}

void DesktopGameServices::openSavedGame(const std::string& name, GameDone done) {
    ServiceStatus status = signedIn_ ? ServiceStatus::Success : ServiceStatus::NotSignedIn;
    if (fails(Request::Open)) status = ServiceStatus::NetworkError;
    // The later tests win: an empty name gives InternalError even when signed out or when a
    // failure was set up.
    if (name.empty()) status = ServiceStatus::InternalError;
    std::optional<SavedGame> game;
    if (status == ServiceStatus::Success) {
        if (find(name) == nullptr) {
            // The payload's file takes a number of ours, so that no name can lead outside the folder.
            Stored stored;
            stored.game.name = name;
            stored.file = fmt::format("{}.bin", nextStamp_);
            // Name and stamp take the same number, and the increment must come last: with
            // `nextStamp_` at 4 the save gets "4.bin" and stamp 4, and 5 is next. `hasPayload`
            // stays false until the first commit.
            stored.stamp = nextStamp_++;
            games_[name] = std::move(stored);
            save();
        }
        game = find(name)->game;
    }
    answer([done = std::move(done), status, game] {
        if (done) done(status, game);
    });
}

void DesktopGameServices::commitUpdate(const SavedGame& game, const SavedGameUpdate& update, GameDone done) {
    ServiceStatus status = signedIn_ ? ServiceStatus::Success : ServiceStatus::NotSignedIn;
    if (fails(Request::Commit)) status = ServiceStatus::NetworkError;
    // From here on, a null `stored` means that nothing is to be recorded. Committing to a name
    // that was never opened is an InternalError; unlike `openSavedGame`, this creates no entry.
    Stored* stored = status == ServiceStatus::Success ? find(game.name) : nullptr;
    if (status == ServiceStatus::Success && stored == nullptr) status = ServiceStatus::InternalError;
    // The payload is written before the entry changes, so a failed write leaves the description,
    // time and stamp as they were.
    if (stored != nullptr &&
        !writeWhole(folder_ / kPayloadFolder / stored->file, update.payload.data(), update.payload.size())) {
        status = ServiceStatus::InternalError;
        stored = nullptr;
    }
    std::optional<SavedGame> written;
    if (stored != nullptr) {
        stored->game.description = update.description;
        // Played time never goes down: with 120 seconds stored, an update of 90 keeps 120 and one
        // of 150 gives 150.
        stored->game.playedSeconds = std::max(stored->game.playedSeconds, update.playedSeconds);
        // A fresh stamp moves the save to the top of the list. The file keeps its first number, so
        // "4.bin" may well carry stamp 9.
        stored->stamp = nextStamp_++;
        stored->hasPayload = true;
        save();
        written = stored->game;
    }
    answer([this, done = std::move(done), status, written] {
        if (done) done(status, written);
        // `written` is set only after a successful commit, so the hook skips failures, and it runs
        // after the caller's own callback.
        if (written && afterCommit_) afterCommit_(*written);
    });
}

void DesktopGameServices::readSavedGame(const SavedGame& game, BytesDone done) {
    ServiceStatus status = signedIn_ ? ServiceStatus::Success : ServiceStatus::NotSignedIn;
    if (fails(Request::Read)) status = ServiceStatus::NetworkError;
    std::vector<std::uint8_t> bytes;
    if (status == ServiceStatus::Success) {
        if (const Stored* stored = find(game.name)) {
            // A save without a payload yet reads as Success with no bytes; an unknown name is an
            // InternalError.
            if (stored->hasPayload) bytes = readWhole(folder_ / kPayloadFolder / stored->file);
        } else {
            status = ServiceStatus::InternalError;
        }
    }
    answer([done = std::move(done), status, bytes = std::move(bytes)] {
        if (done) done(status, bytes);
    });
}

// ---- achievements and the leaderboard

void DesktopGameServices::reportProgress(const std::string& achievement, double percent, Done done) {
    const bool success = signedIn_ && !fails(Request::Report);
    if (success) {
        // Progress is kept in the same steps as the incremental ones, so that the list shows one scale.
        double& value = achievements_[achievement];
        // A new id starts at 0. A report of 50 percent becomes half of `kStepsToComplete`, and one
        // below the stored value changes nothing.
        value = std::max(value, percent / 100.0 * kStepsToComplete);
        save();
    }
    answer([done = std::move(done), success] {
        if (done) done(success);
    });
}

void DesktopGameServices::incrementAchievement(const std::string& achievement, int steps, Done done) {
    // Zero or negative steps are answered with false and change nothing.
    const bool success = signedIn_ && steps > 0 && !fails(Request::Report);
    if (success) {
        double& value = achievements_[achievement];
        // Stops at the full count: two steps short of it, adding five lands exactly on
        // `kStepsToComplete`.
        value = std::min<double>(value + steps, kStepsToComplete);
        save();
    }
    answer([done = std::move(done), success] {
        if (done) done(success);
    });
}

void DesktopGameServices::reportScore(const std::string& leaderboard, std::int64_t score, Done done) {
    const bool success = signedIn_ && !fails(Request::Report);
    if (success) {
        const auto it = scores_.find(leaderboard);
        // Keeps the highest score: after 500, a report of 300 still succeeds but 500 stays. A
        // first score is stored whatever its value.
        if (it == scores_.end() || it->second < score) scores_[leaderboard] = score;
        save();
    }
    answer([done = std::move(done), success] {
        if (done) done(success);
    });
}

// An id never reported reads as 0, the same as no progress.
double DesktopGameServices::achievement(const std::string& id) const {
    const auto it = achievements_.find(id);
    return it == achievements_.end() ? 0.0 : it->second;
}

std::optional<std::int64_t> DesktopGameServices::bestScore(const std::string& leaderboard) const {
    const auto it = scores_.find(leaderboard);
    if (it == scores_.end()) return std::nullopt;
    return it->second;
}

void DesktopGameServices::showAchievements() {
    // `openScreen` would replace the selection screen and, with `selecting_` set, wire these rows
    // as saves to pick.
    if (!signedIn_ || selecting_) return;
    std::vector<std::string> rows;
    for (const auto& [id, steps] : achievements_) {
        // The id shown as words: the game's own prefix off, underscores as spaces.
        std::string shown = id.substr(id.find('.') == std::string::npos ? 0 : id.find('.') + 1);
        std::replace(shown.begin(), shown.end(), '_', ' ');
        // The cast drops fractions, so 12.5 steps are shown as 12.
        rows.push_back(fmt::format("{} {}/{}", shown, static_cast<int>(steps), kStepsToComplete));
    }
    openScreen("", "achievementsTitle", rows, false, false);
}

void DesktopGameServices::showLeaderboard(const std::string& leaderboard) {
    if (!signedIn_ || selecting_) return;
    std::vector<std::string> rows;
    // The list has at most one row, the local best, such as "1. 500". Without a score it is empty
    // and the screen shows its "noScores" part.
    if (const auto best = bestScore(leaderboard)) rows.push_back(fmt::format("1. {}", *best));
    openScreen("", "leaderboardTitle", rows, false, false);
}

// ---- links

int DesktopDynamicLinks::subscribe(Handler handler) {
    // Registered under the number returned below, before the waiting links are posted, so that
    // they find a listener. `next_` advances only at the return.
    handlers_[next_] = std::move(handler);
    // A link that opened the game before anyone listened goes to the first listener, as the phone keeps it.
    for (std::string& link : std::exchange(waiting_, {})) deliver(std::move(link));
    return next_++;
}

void DesktopDynamicLinks::deliver(std::string link) {
    engine_.post([this, alive = std::weak_ptr<int>(alive_), link = std::move(link)]() mutable {
        if (alive.expired()) return;
        // Listeners are looked up when the posted task runs, not when the link arrives. If the
        // last one has left by then, the link waits for the next `subscribe`.
        if (handlers_.empty()) {
            waiting_.push_back(std::move(link));
            return;
        }
        // A handler may unsubscribe while it runs.
        const std::map<int, Handler> handlers = handlers_;
        // Since this walks the copy, a handler that an earlier one unsubscribes in the same round
        // still receives this link.
        for (const auto& [number, handler] : handlers) {
            if (handler) handler(link);
        }
    });
}

}  // namespace lk
