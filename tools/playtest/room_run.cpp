#include "playtest/room_run.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <unistd.h>

#include "engine/base/log.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "level/camera/background_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"
#include "playtest/hint_follower.hpp"
#include "playtest/temporary_folder.hpp"

namespace lk::playtest {
namespace {

/// Hints in stock for a run by hints, so that the help dialog spends them rather than offering to buy more.
constexpr int kHintsInStock = 99;
/// Points stored for each room that the returning player has solved before.
constexpr int kSolvedPoints = 1000;
/// Ticks that a first start is given to build the level order.
constexpr int kFirstStartTicks = 1200;
/// Game seconds after a room shows before its script starts: the level's start rule runs 0.02 s after a restart
/// or a swap, and content's own start events soon after.
constexpr float kStartSettle = 0.5F;
/// Game seconds that the level-complete screen is given to show once the solution has ended.
constexpr float kFinishPatience = 10.0F;
/// Game seconds that a close-up is given to come to the front before its picture is taken.
constexpr float kCloseUpSettle = 1.0F;
/// Guide's pages that a room passed through may show before its pause button.
constexpr int kMostPages = 14;
/// Drags that level select may take to bring a level's button into view.
constexpr int kMostScrolls = 12;
/// Ticks of one drag along level select's grid.
constexpr int kScrollMoves = 30;
/// Pixels that a level's button keeps from the edges of level select's grid to count as in view.
constexpr float kGridMargin = 24.0F;

/// Game seconds that the game is given to say that the next room cannot be shown.
constexpr float kMissingRoomPatience = 30.0F;
constexpr const char* kMissingNotice = "/MainCanvas/LevelMissing";
constexpr const char* kTutorialComplete = "/MainCanvas/TutorialComplete";
constexpr const char* kEndScreen = "/MainCanvas/EndScreen";
constexpr const char* kLevelSelectGrid = "/MainCanvas/StartScreen/LevelSelect/grid";

/// The room now under the room holder: the last of its children that is active and not on its way out.
std::optional<std::vector<Step>> readScript(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file);
    if (!in) {
        problem = file.string() + " cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return parseScript(text.str(), file.string());
    } catch (const std::exception& e) {
        problem = e.what();
        return std::nullopt;
    }
}

/// A screen rectangle in pixels: lower left and upper right.
struct ScreenRect {
    glm::vec2 min{0.0F};
    glm::vec2 max{0.0F};
};

std::optional<ScreenRect> screenRect(const Object& o) {
    const auto* rect = o.get<RectTransform>();
    if (rect == nullptr || rect->canvas() == nullptr) return std::nullopt;
    const auto corners = rect->worldCorners();
    const glm::vec2 a = rect->canvas()->toScreen(corners[0]);
    const glm::vec2 b = rect->canvas()->toScreen(corners[2]);
    return ScreenRect{glm::min(a, b), glm::max(a, b)};
}

std::string modeFlag(RoomMode mode) {
    switch (mode) {
        case RoomMode::Plain:
            return "";
        case RoomMode::Restart:
            return " --restart";
        case RoomMode::Hints:
            return " --hints";
    }
    return "";
}

/// Takes the room's pictures: at its start, with each close-up open, and once a step is solved in it.
class RoomPictures {
public:
    RoomPictures(const OffscreenSurface& surface, std::filesystem::path folder, int id)
        : surface_(surface), folder_(std::move(folder)), id_(id) {}

    void take(const std::string& name) {
        std::filesystem::create_directories(folder_);
        surface_.save(folder_ / (std::to_string(id_) + "-" + name + ".png"));
    }

    /// Called after every tick while the room's first play lasts.
    void watch() {
        const BackgroundController* background = BackgroundController::instance.get().get();
        const Object* open = background != nullptr ? background->opened.get() : nullptr;
        const std::string name = open != nullptr ? open->name() : std::string();
        const int done = solvedSteps();
        if (name != openName_) {
            openName_ = name;
            openTicks_ = 0;
            doneWhenOpened_ = done;
            if (!name.empty()) pictureName_ = uniqueName(name);
        } else if (!name.empty()) {
            ++openTicks_;
            if (openTicks_ == static_cast<int>(kCloseUpSettle / Time::kTick)) take(pictureName_ + "-open");
            if (done > doneWhenOpened_ && !doorWasOpen_) {
                // The last step solved while it is open wins: that is the close-up as its puzzle leaves it. Steps
                // marked once the door is open belong to the way out.
                take(pictureName_ + "-solved");
                doneWhenOpened_ = done;
            }
        }
        doorWasOpen_ = Level::doorOpened;
    }

private:
    static int solvedSteps() {
        const HintWithAssets* plan = HintWithAssets::instance.get().get();
        if (plan == nullptr) return 0;
        return static_cast<int>(std::count(plan->stepsDone.begin(), plan->stepsDone.end(), true));
    }

    /// A close-up opened again gets a picture of its own.
    std::string uniqueName(const std::string& name) {
        const int seen = ++openings_[name];
        return seen == 1 ? name : name + "-" + std::to_string(seen);
    }

    const OffscreenSurface& surface_;
    std::filesystem::path folder_;
    int id_;
    std::string openName_;
    std::string pictureName_;
    int openTicks_ = 0;
    int doneWhenOpened_ = 0;
    bool doorWasOpen_ = false;  ///< The door was open at the end of the last tick.
    std::map<std::string, int> openings_;
};

/// One room's run: the game, the player's fingers, and what the run has found.
class RoomRun {
public:
    RoomRun(int id, int index, const RoomRunSetup& setup, std::filesystem::path data)
        : id_(id), index_(index), setup_(setup), data_(std::move(data)) {
        label_ = "room " + std::to_string(id_);
    }

    RoomOutcome run(const std::vector<int>& order) {
        order_ = order;
        addRoomConditions();
        std::string problem;
        const auto solution = readScript(setup_.solutions / (std::to_string(id_) + ".play"), problem);
        if (!solution) return failed(problem);
        if (!setup_.shots.empty()) {
            surface_ = std::make_unique<OffscreenSurface>(setup_.game.width, setup_.game.height);
        }
        launch();
        if (!enter()) return failed(player_->failure());
        if (pictures_) pictures_->take("start");
        switch (setup_.mode) {
            case RoomMode::Plain:
                if (!solve(*solution, "solution")) return failed(problem_);
                return passed("solved");
            case RoomMode::Restart:
                return restartRun(*solution);
            case RoomMode::Hints:
                return hintsRun();
        }
        return failed("no such mode");
    }

private:
    RoomOutcome restartRun(const std::vector<Step>& solution) {
        const std::size_t cut = restartCut(solution);
        const std::vector<Step> part(solution.begin(), solution.begin() + static_cast<std::ptrdiff_t>(cut));
        // The pictures are of the whole play after the restart.
        pictures_.reset();
        if (!player_->play(part, solutionFile())) {
            return failed(
                fmt::format("{}, playing the first {} steps of its solution:\n  {}", label_, cut, player_->failure()));
        }
        if (!steps({"tap /LevelCanvas/LevelUI/pause", "until active /LevelCanvas/LevelUIDialogs/Pause within 3",
                    "tap /LevelCanvas/LevelUIDialogs/Pause/panel/restart", "wait 0.5", playing(id_, 10), settle()},
                   label_ + ", restarting after " + std::to_string(cut) + " steps")) {
            return failed(player_->failure());
        }
        if (surface_) {
            pictures_ = std::make_unique<RoomPictures>(*surface_, setup_.shots, id_);
            pictures_->take("start");
        }
        if (!solve(solution, "solution after the restart")) return failed(problem_);
        pictures_.reset();
        if (!enterAgain()) return failed(player_->failure());
        std::string problem;
        const std::filesystem::path againFile = setup_.solutions / (std::to_string(id_) + ".again.play");
        // A room that plays otherwise once solved, as a tutorial room without its lessons, has a script for that.
        std::optional<std::vector<Step>> again = solution;
        const bool ownScript = std::filesystem::exists(againFile);
        if (ownScript) again = readScript(againFile, problem);
        if (!again) return failed(problem);
        if (!solve(*again, "solution when entered again", ownScript ? againFile.string() : std::string())) {
            return failed(problem_);
        }
        return passed("solved, restarted after " + std::to_string(cut) + " of " + std::to_string(solution.size()) +
                      " steps and solved, entered again" + road_ + " and solved");
    }

    RoomOutcome hintsRun() {
        HintFollower follower(
            *player_, [this] { return currentRoom(player_->game().engine()); }, label_ + " by hints");
        const std::filesystem::path scriptFile = setup_.solutions / (std::to_string(id_) + ".hints.play");
        if (std::filesystem::exists(scriptFile)) {
            std::string problem;
            const auto script = readScript(scriptFile, problem);
            if (!script) return failed(problem);
            player_->addVerb("hint", [&follower](const Step&) { return follower.takeHint(); });
            player_->addVerb("follow", [&follower](const Step&) { return follower.followOnce(); });
            if (!player_->play(*script, scriptFile.string())) return failed(player_->failure());
        }
        if (std::string problem = follower.solve(); !problem.empty()) {
            std::string made;
            const auto& gestures = follower.gestures();
            for (std::size_t i = gestures.size() > 6 ? gestures.size() - 6 : 0; i < gestures.size(); ++i) {
                made += "\n    " + gestures[i].what;
            }
            return failed(label_ + " by hints: " + problem +
                          (made.empty() ? "" : "\n  the last gestures that the hints showed:" + made));
        }
        const std::size_t made = follower.gestures().size();
        return passed(fmt::format("solved by hints, with {} gesture{} that they showed", made, made == 1 ? "" : "s"));
    }

    /// Plays a solution from the room's start; true once the level-complete screen shows.
    bool solve(const std::vector<Step>& solution, const std::string& what, const std::string& file = {}) {
        if (!player_->play(solution, file.empty() ? solutionFile() : file)) {
            problem_ = fmt::format("{}, playing its {}:\n  {}", label_, what, player_->failure());
            return false;
        }
        if (!player_->perform(fmt::format("until active /MainCanvas/FinishGame within {}", kFinishPatience),
                              fmt::format("{}, after its {}", label_, what))) {
            problem_ = player_->failure() + "\n  the solution ended and the level-complete screen did not show";
            return false;
        }
        return true;
    }

    /// The game on the room's data folder, with the player set up before it starts.
    void launch(bool prepare = true) {
        player_.reset();
        pictures_.reset();
        game_.reset();
        GameOptions options = setup_.game;
        options.dataDir = data_;
        game_ = std::make_unique<Game>(options);
        if (prepare) preparePlayer();
        game_->start();
        player_ = std::make_unique<Player>(*game_);
        player_->scopeTo([this] { return currentRoom(game_->engine()); });
        if (surface_) {
            player_->saveShots(*surface_, setup_.shots);
            pictures_ = std::make_unique<RoomPictures>(*surface_, setup_.shots, id_);
            player_->everyTick([this] {
                if (pictures_) pictures_->watch();
            });
        }
    }

    /// A returning player who has solved every room before this one, with hints in stock for a run by hints.
    void preparePlayer() {
        if (index_ > 0) prepareReturningPlayer(order_, index_);
        if (setup_.mode == RoomMode::Hints) PlayerPrefs::SetInt("hintsLeft", kHintsInStock);
        if (!setup_.language.empty()) PlayerPrefs::SetString("language", setup_.language);
        PlayerPrefs::Save();
    }

    /// Through the loading screen by its continue tap, then the start screen's Play, into the room.
    bool enter() {
        return steps(
            {"until active /loadingScreen/continue within 60", "tap /loadingScreen/continue/button",
             "until active /MainCanvas/StartScreen/play within 10", fmt::format("until room {} within 10", id_),
             "wait 0.5", "tap /MainCanvas/StartScreen/play", playing(id_, 10), settle()},
            label_ + ", entering");
    }

    /// After a solve: on to the next room and back home. While the next room is not built, the game says so and
    /// goes back to the start screen itself; that fault, and only that, is expected. Then level select, the room's
    /// button and Play.
    bool enterAgain() {
        const RasporedNivoa* order = RasporedNivoa::instance.get().get();
        const int next = order != nullptr ? order->UzmiSledeci(id_) : -1;
        const bool nextBuilt =
            next >= 0 && std::filesystem::exists(setup_.game.assets / "rooms" / (std::to_string(next) + ".xml"));
        const std::string leaving = fmt::format("{}, leaving through room {}", label_, next);
        if (!player_->perform("tap /MainCanvas/FinishGame/panel/continue", leaving)) return false;
        // The tutorial's last room shows the tutorial's own screen, with its coins, before the next room.
        if (const Object* done = findObject(game_->engine(), kTutorialComplete);
            done != nullptr && done->activeInHierarchy()) {
            if (!steps({"wait 1", fmt::format("tap {}/panel/continue", kTutorialComplete)}, leaving)) return false;
        }
        std::string covered;
        // After the last level of the order the end screen shows, and its Home leads to the start screen.
        if (const Object* end = findObject(game_->engine(), kEndScreen); end != nullptr && end->activeInHierarchy()) {
            road_ = " through the end screen";
            if (!steps({"wait 1", fmt::format("tap {}/panel/home", kEndScreen)}, leaving)) return false;
        } else if (nextBuilt) {
            if (!steps({playing(next, 30), "wait 1"}, leaving) || !turnGuidePages(leaving)) return false;
            if (player_->pointOf("/LevelCanvas/LevelUI/pause", covered)) {
                if (!steps({"tap /LevelCanvas/LevelUI/pause", "until active /LevelCanvas/LevelUIDialogs/Pause within 3",
                            "tap /LevelCanvas/LevelUIDialogs/Pause/panel/home"},
                           leaving)) {
                    return false;
                }
            } else {
                // The next room holds its pause button back behind a lesson: the player closes the game and comes
                // back, and the start screen shows with that room behind it.
                road_ =
                    fmt::format(" after a new launch, since room {} holds its pause button back ({})", next, covered);
                launch(false);
                if (!steps({"until active /loadingScreen/continue within 60", "tap /loadingScreen/continue/button",
                            "until active /MainCanvas/StartScreen/play within 10"},
                           fmt::format("{}, launched again", label_))) {
                    return false;
                }
            }
        } else if (!awaitMissingRoom(next, leaving)) {
            return false;
        }
        const std::string label = label_ + ", entering again through level select";
        if (!steps(
                {"until active /MainCanvas/StartScreen/levels within 5", "wait 1", "tap /MainCanvas/StartScreen/levels",
                 "until active /MainCanvas/StartScreen/LevelSelect within 3", "wait 0.5"},
                label)) {
            return false;
        }
        const std::string button = fmt::format("{}/content/slot{}/button/tap", kLevelSelectGrid, index_);
        if (!scrollIntoView(button, label)) return false;
        return steps(
            {"tap " + button, "wait 0.2", "tap /MainCanvas/StartScreen/LevelSelect/play", playing(id_, 10), settle()},
            label);
    }

    /// Taps the guide's pages of a tutorial room away, as a player passing through does, so that the pause button
    /// shows.
    bool turnGuidePages(const std::string& label) {
        for (int i = 0; i < kMostPages && guidePage(game_->engine()) != nullptr; ++i) {
            if (!steps({"tap /LevelCanvas/LevelUI/tutorialBackground", "wait 1"}, label)) return false;
        }
        return true;
    }

    /// Ticks until the notice of a room that cannot be shown, forgiving the fault that names room `next`, and closes
    /// the notice.
    bool awaitMissingRoom(int next, const std::string& label) {
        const std::string expected = fmt::format("level {} ", next);
        Engine& engine = game_->engine();
        for (int i = 0; i < static_cast<int>(kMissingRoomPatience / Time::kTick); ++i) {
            const Object* notice = findObject(engine, kMissingNotice);
            if (notice != nullptr && notice->activeInHierarchy()) {
                return steps({"wait 0.5", "tap /MainCanvas/LevelMissing/panel/close", "wait 0.5"}, label);
            }
            if (!player_->ticks(1)) {
                if (player_->lastFault().find(expected) == std::string::npos) {
                    return player_->fails(label + ": the engine logged a fault: " + player_->lastFault());
                }
                player_->forgiveEarlierFaults();
            }
        }
        return player_->perform(fmt::format("expect active {}", kMissingNotice), label);
    }

    /// Drags level select's grid sideways until the button lies inside it.
    bool scrollIntoView(const std::string& button, const std::string& label) {
        Engine& engine = game_->engine();
        std::optional<float> before;
        for (int i = 0; i < kMostScrolls; ++i) {
            const Object* target = findObject(engine, button);
            const Object* grid = findObject(engine, kLevelSelectGrid);
            if (target == nullptr || grid == nullptr) {
                return player_->perform("tap " + button, label);  // fails, saying what is missing
            }
            const auto t = screenRect(*target);
            const auto g = screenRect(*grid);
            if (!t || !g) return player_->perform("tap " + button, label);
            // What the player sees of the grid: the part of it on the screen.
            const float left = std::max(g->min.x, 0.0F) + kGridMargin;
            const float right = std::min(g->max.x, static_cast<float>(engine.screen().width)) - kGridMargin;
            const float x = (t->min.x + t->max.x) * 0.5F;
            const glm::vec2 middle((left + right) * 0.5F, (g->min.y + g->max.y) * 0.5F);
            if (x > left && x < right) return true;
            if (before && std::abs(*before - x) < 1.0F) {
                return player_->fails(
                    fmt::format("{}: level select stops scrolling with {} at x {:.0f} px, outside "
                                "the part of its grid on screen ({:.0f} to {:.0f} px)",
                                label, button, x, left, right));
            }
            before = x;
            const float reach = (right - left) * 0.4F;
            const float dx = std::clamp(middle.x - x, -reach, reach);
            // A slow drag that rests before it lifts, so that the grid does not fly on past the button.
            std::vector<std::string> drag = {fmt::format("press {:.1f},{:.1f}", middle.x, middle.y)};
            for (int k = 1; k <= kScrollMoves; ++k) {
                const float share = static_cast<float>(k) / static_cast<float>(kScrollMoves);
                drag.push_back(fmt::format("move {:.1f},{:.1f}", middle.x + dx * share, middle.y));
            }
            drag.emplace_back("wait 0.3");
            drag.push_back(fmt::format("release {:.1f},{:.1f}", middle.x + dx, middle.y));
            drag.emplace_back("wait 1");
            if (!steps(drag, label + ", scrolling")) return false;
        }
        return player_->perform("tap " + button, label);
    }

    bool steps(std::initializer_list<std::string_view> lines, const std::string& label) {
        for (const std::string_view line : lines) {
            if (!player_->perform(std::string(line), label)) return false;
        }
        return true;
    }
    bool steps(const std::vector<std::string>& lines, const std::string& label) {
        for (const std::string& line : lines) {
            if (!player_->perform(line, label)) return false;
        }
        return true;
    }

    static std::string playing(int id, int seconds) {
        return "until playing " + std::to_string(id) + " within " + std::to_string(seconds);
    }
    static std::string settle() { return fmt::format("wait {}", kStartSettle); }

    std::string solutionFile() const { return (setup_.solutions / (std::to_string(id_) + ".play")).string(); }

    std::string repeatLine() const {
        std::string line = "build/playtest room " + std::to_string(id_) + modeFlag(setup_.mode) + " --seed " +
                           std::to_string(setup_.game.seed) + " --size " + setup_.size;
        if (!setup_.language.empty()) line += " --language " + setup_.language;
        return line;
    }

    RoomOutcome failed(const std::string& why) const { return {false, why + "\n  repeat with: " + repeatLine()}; }
    RoomOutcome passed(const std::string& what) const { return {true, what}; }

    int id_;
    int index_;
    const RoomRunSetup& setup_;
    std::filesystem::path data_;
    std::string label_;
    std::vector<int> order_;
    std::string problem_;
    std::string road_;  ///< How the room was entered again, when not the usual way.
    std::unique_ptr<OffscreenSurface> surface_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<Player> player_;
    std::unique_ptr<RoomPictures> pictures_;
};

}  // namespace

Object* currentRoom(Engine& engine) {
    Object* holder = findObject(engine, "/Rooms");
    if (holder == nullptr) return nullptr;
    for (std::size_t i = holder->childCount(); i > 0; --i) {
        Object& room = holder->child(i - 1);
        if (room.activeInHierarchy() && !room.destroying()) return &room;
    }
    return nullptr;
}

void addRoomConditions() {
    static const bool added = [] {
        auto inPlace = [](Engine& e, const std::vector<std::string>& w) -> Finding {
            if (w.empty()) return {false, "a room ID is missing"};
            const Object* room = currentRoom(e);
            if (room == nullptr) return {false, "no room is shown"};
            return {room->name() == w[0] + "(Clone)", "the room shown is " + room->name()};
        };
        Conditions::add("room", inPlace);
        Conditions::add("playing", [inPlace](Engine& e, const std::vector<std::string>& w) -> Finding {
            Finding f = inPlace(e, w);
            if (!f.holds) return f;
            const Object* ui = findObject(e, "/LevelCanvas/LevelUI");
            const Object* dialogs = findObject(e, "/LevelCanvas/LevelUIDialogs");
            if (ui == nullptr || !ui->activeInHierarchy()) return {false, "the level's buttons are hidden"};
            if (dialogs != nullptr && dialogs->activeInHierarchy()) return {false, "a dialog of the level is open"};
            return {true, ""};
        });
        return true;
    }();
    (void)added;
}

void prepareReturningPlayer(const std::vector<int>& order, int index) {
    PlayerPrefs::SetInt("novi_korisnik", 1);
    PlayerPrefs::SetInt("novih_25", 1);
    StoredValues::setIntArray("novi_raspored_nivoa", order);
    PlayerPrefs::SetInt("progress", index);
    PlayerPrefs::SetInt("lastPlayed", index);
    std::vector<int> points(order.size(), -1);
    std::fill_n(points.begin(), std::min<std::size_t>(static_cast<std::size_t>(index), points.size()), kSolvedPoints);
    StoredValues::setIntArray("points", points);
    PlayerPrefs::Save();
}

std::vector<int> newPlayerOrder(const RoomRunSetup& setup) {
    TemporaryFolder data("playtest-room");
    GameOptions options = setup.game;
    options.dataDir = data.path();
    // What a first start says about rooms that are missing is not this run's concern: only its order is read.
    const Log::Sink previous = Log::setSink([](const LogLine&) {});
    std::vector<int> order;
    {
        Game game(options);
        game.start();
        for (int tick = 0; tick < kFirstStartTicks; ++tick) {
            const RasporedNivoa* o = RasporedNivoa::instance.get().get();
            if (o != nullptr && o->rasporedUcitan) {
                order = StoredValues::getIntArray("novi_raspored_nivoa");
                break;
            }
            game.engine().tick();
        }
    }
    Log::setSink(previous);
    Log::resetCounts();
    if (order.empty()) throw std::runtime_error("a first start of the game builds no level order");
    return order;
}

RoomOutcome playRoom(int id, const std::vector<int>& order, const RoomRunSetup& setup) {
    const std::string file = (setup.game.assets / "rooms" / (std::to_string(id) + ".xml")).string();
    if (!std::filesystem::exists(file)) return {false, "there is no room " + std::to_string(id) + ": " + file};
    const auto at = std::find(order.begin(), order.end(), id);
    if (at == order.end()) return {false, "room " + std::to_string(id) + " is not in the order of levels"};
    std::optional<TemporaryFolder> fresh;
    std::filesystem::path data = setup.dataDir;
    if (data.empty()) {
        fresh.emplace("playtest-room");
        data = fresh->path();
    }
    try {
        RoomRun run(id, static_cast<int>(at - order.begin()), setup, data);
        return run.run(order);
    } catch (const std::exception& e) {
        return {false, "room " + std::to_string(id) + ": " + e.what()};
    }
}

std::vector<int> roomsIn(const std::filesystem::path& assets) {
    std::vector<int> ids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "rooms", error)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string stem = entry.path().stem().string();
        int id = 0;
        const auto r = std::from_chars(stem.data(), stem.data() + stem.size(), id);
        if (r.ec == std::errc() && r.ptr == stem.data() + stem.size()) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::size_t restartCut(const std::vector<Step>& steps) {
    if (steps.size() < 2) return 0;
    std::size_t cut = steps.size() / 2;
    // A finger held down at the cut would press the pause button with it.
    auto heldAt = [&steps](std::size_t n) {
        bool held = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (steps[i].verb == "press") held = true;
            if (steps[i].verb == "release") held = false;
        }
        return held;
    };
    while (cut > 0 && heldAt(cut)) --cut;
    return cut;
}

}  // namespace lk::playtest
