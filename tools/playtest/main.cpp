// Plays the real game by script, with no window and no sound device, as fast as it can.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <poll.h>
#include <pugixml.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "app/game.hpp"
#include "engine/base/log.hpp"
#include "engine/loader/library.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/text_service.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/saves/save_load_controll.hpp"
#include "foundation/saves/slot_files.hpp"
#include "foundation/texts/localization.hpp"
#include "foundation/texts/text_check.hpp"
#include "foundation/texts/text_fit.hpp"
#include "kit/actions/on_enable_on_disable.hpp"
#include "level/room/room_check.hpp"
#include "playtest/room_run.hpp"
#include "playtest/script.hpp"
#include "playtest/temporary_folder.hpp"

namespace lk::playtest {
namespace {

// Runs the game from the command line in one of several ways: checking its documents and texts,
// playing a script, playing rooms, or writing and printing a save snapshot. main parses the
// arguments into one options object and hands it to one runner, which turns it into game or room
// settings, collects results in a tally and returns the tally's exit status. A single room plays
// in this process. Several rooms each get a child process that runs this same program for one
// room, and the parent reads the closing line of each child to build its own count.
struct Options {
    std::uint64_t seed = 1;
    std::string size = "1280x720";
    std::string language;
    std::string dataDir;
    std::string assets;
    int jobs = 1;
    std::string shots;
    std::string solutions;
};

/// Counts results and prints the closing line that every run ends with.
struct Tally {
    int passed = 0;
    int failed = 0;
    void pass(const std::string& what) {
        ++passed;
        std::printf("passed: %s\n", what.c_str());
    }
    void fail(const std::string& what, const std::string& why) {
        ++failed;
        std::printf("FAILED: %s\n  %s\n", what.c_str(), why.c_str());
    }
    int close() const {
        std::printf("%d passed, %d failed\n", passed, failed);
        return failed == 0 ? 0 : 1;
    }
};

// `data` is the folder to use when --data-dir was not given; a folder given by the user wins over
// it. Throws on a malformed size, so callers either catch that themselves or leave it to main.
GameOptions gameOptions(const Options& o, const char* program, const std::filesystem::path& data) {
    GameOptions g;
    static const std::regex pattern(R"((\d{3,4})x(\d{3,4}))");
    std::smatch m;
    // The whole text must match, with three or four digits on each side: 1280x720 gives 1280 and
    // 720, while 80x600 or 1280x720x2 is refused. The digit limit also means that the stoi calls
    // below cannot overflow.
    if (!std::regex_match(o.size, m, pattern)) throw std::runtime_error("--size takes WIDTHxHEIGHT, such as 1280x720");
    g.width = std::stoi(m[1]);
    g.height = std::stoi(m[2]);
    g.seed = o.seed;
    g.assets = o.assets.empty() ? Game::defaultAssetsFolder(program) : std::filesystem::path(o.assets);
    g.dataDir = o.dataDir.empty() ? data : std::filesystem::path(o.dataDir);
    return g;
}

// The text is appended straight after a room's number, so each non-empty one begins with a space,
// as in "room 12 by hints".
std::string modeName(RoomMode mode) {
    switch (mode) {
        case RoomMode::Plain:
            return "";
        case RoomMode::Restart:
            return " with a restart";
        case RoomMode::Hints:
            return " by hints";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a mode is added but not named here.
    return "";
}

// Seed and size are written out even when they were left at their defaults: `script a.txt` gives
// "repeat with: build/playtest script a.txt --seed 1 --size 1280x720".
std::string repeatLine(const Options& o, const std::string& command) {
    return "repeat with: build/playtest " + command + " --seed " + std::to_string(o.seed) + " --size " + o.size;
}

/// The tags that prefabs name outright, whether or not a scene uses them yet; a tag given by a parameter
/// ("{title}") is seen where a scene fills it in.
void addPrefabTags(const Library& library, std::set<std::string>& tags) {
    const std::filesystem::path folder = library.root() / "prefabs";
    // A library without a prefabs folder adds no tags and is no failure; the iterator below would
    // throw on a missing folder.
    if (!std::filesystem::is_directory(folder)) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        pugi::xml_document xml;
        if (!xml.load_file(entry.path().c_str())) continue;  // loading the scenes reports a damaged prefab
        // Matches the element at any depth, and only where the attribute is present. An attribute
        // that is present but empty is dropped below.
        for (const pugi::xpath_node& found : xml.select_nodes("//LocalizedText[@xmlTag]")) {
            const std::string tag = found.node().attribute("xmlTag").value();
            if (!tag.empty() && tag.find('{') == std::string::npos) tags.insert(tag);
        }
    }
}

/// One line per language document: passed, or failed with each of its problems.
void checkTexts(const Library& library, const std::set<std::string>& namedTags, Tally& tally) {
    std::vector<std::string> problems;
    try {
        // One call covers all languages. If it throws, there is a single failure named "texts" and
        // no line for the single documents.
        problems = checkLanguageDocuments(library.root() / "texts", namedTags, text::TextService::shared().fonts());
    } catch (const std::exception& e) {
        tally.fail("texts", e.what());
        return;
    }
    for (const std::string_view code : kLanguageCodes) {
        const std::string document = "fixed_" + std::string(code) + ".xml";
        std::string all;
        for (const std::string& p : problems) {
            // The problems come in one list and are given to their document by prefix. The colon
            // is part of the match, so the full file name must stand in front of it.
            if (p.starts_with(document + ":")) all += (all.empty() ? "" : "\n  ") + p;
        }
        if (all.empty()) {
            tally.pass("texts/" + document);
        } else {
            tally.fail("texts/" + document, all);
        }
    }
}

/// Starts the game into its start screen, then shows it in each language and checks that every localised text of the
/// scene fits its box, hidden screens too.
void checkTextsFit(const Options& o, const char* program, Tally& tally) {
    try {
        // Declared before the game, so it is destroyed after it, and the game has its data folder
        // for its whole life.
        TemporaryFolder data;
        Game game(gameOptions(o, program, data.path()));
        game.start();
        Player player(game);
        // The steps build on each other: the continue button can be tapped only once it is active,
        // and the start screen follows from that tap. The chain stops at the first step that
        // fails, so the failure reported belongs to that step.
        if (!player.perform("until active /loadingScreen/continue within 60", "the texts' fit") ||
            !player.perform("tap /loadingScreen/continue/button", "the texts' fit") ||
            !player.perform("until active /MainCanvas/StartScreen/play within 10", "the texts' fit")) {
            tally.fail("the texts' fit", player.failure());
            return;
        }
        LanguageControllerNew* service = LanguageControllerNew::instance.get().get();
        if (service == nullptr) {
            tally.fail("the texts' fit", "the game has no language service");
            return;
        }
        // The rooms' texts too (their guide's talk, their signs), in copies that stay hidden.
        Engine& engine = game.engine();
        Object& rooms = engine.create("rooms for the texts' fit");
        // Switched off before any room is put under it, so the copies have an inactive parent from
        // the moment they are made.
        rooms.setActive(false);
        for (const std::string& name : engine.library().documents("rooms")) {
            engine.instantiate(engine.library().load("rooms/" + name)->root(), &rooms);
        }
        for (const std::string_view code : kLanguageCodes) {
            // The same scene and room copies serve all languages; only the language changes from
            // turn to turn, so the rooms are loaded once.
            service->ChangeLanguage(std::string(code));
            // A font change follows the language a moment later.
            if (!player.perform("wait 0.2", "the texts' fit")) {
                // A failed wait ends the whole check, but lines already printed for earlier
                // languages stay counted.
                tally.fail("the texts' fit", player.failure());
                return;
            }
            std::vector<std::string> problems;
            std::size_t texts = 0;
            // Both the count and the overflow check go through all roots. The count goes into the
            // result line, which shows how much a pass has covered.
            game.engine().forEachRoot([&problems, &texts](Object& root) {
                texts += root.getAllInChildren<LocalizedText>(true).size();
                for (std::string& p : overflowingTexts(root)) problems.push_back(std::move(p));
            });
            const std::string what = fmt::format("{} texts fit in {} at {}", texts, code, o.size);
            if (problems.empty()) {
                tally.pass(what);
            } else {
                std::string all;
                for (const std::string& p : problems) all += (all.empty() ? "" : "\n  ") + p;
                tally.fail(what, all);
            }
        }
    } catch (const std::exception& e) {
        // Also takes a malformed --size, since the options are built inside the try.
        tally.fail("the texts' fit", e.what());
    }
}

/// Loads every scene, screen and room, and checks the rooms and the language documents.
void checkDocuments(const Options& o, const char* program, Tally& tally) {
    TemporaryFolder data;
    // The game is built but never started here; only its library is used. This stands outside the
    // try blocks, so an exception from the setup leaves the function and is reported by main.
    Game game(gameOptions(o, program, data.path()));
    Library& library = game.engine().library();
    // Every tag that content or code looks up, for the check of the language documents below.
    std::set<std::string> namedTags = sharedTextTagNames();
    for (const std::string_view tag : OnEnableOnDisable::rewardHeaderTags()) namedTags.emplace(tag);
    for (const char* folder : {"scenes", "screens", "rooms"}) {
        for (const std::string& name : library.documents(folder)) {
            const std::string document = std::string(folder) + "/" + name;
            // The try is inside the loop, so a document that does not load fails by itself and the
            // rest are still checked.
            try {
                const auto loaded = library.load(document);
                for (const auto& root : loaded->roots()) {
                    for (const LocalizedText* text : root->getAllInChildren<LocalizedText>(true)) {
                        // Tags are gathered from every root before the room check, so a room that
                        // fails the check still adds its tags to the set.
                        if (!text->xmlTag.empty()) namedTags.insert(text->xmlTag);
                    }
                }
                // A room must also hold what its components need of it.
                std::vector<std::string> problems;
                // Only documents of the rooms folder are checked this way; for scenes and screens,
                // loading without an exception is the whole test.
                if (std::string_view(folder) == "rooms") problems = checkRoom(loaded->root());
                // Runs once per document inside the loop, while `loaded` still holds the current
                // one. The problems are kept as strings of their own, so they do not depend on the
                // document.
                library.releaseUnused();
                if (problems.empty()) {
                    tally.pass(document);
                } else {
                    std::string all;
                    for (const std::string& p : problems) all += (all.empty() ? "" : "\n  ") + p;
                    tally.fail(document, all);
                }
            } catch (const std::exception& e) {
                tally.fail(document, e.what());
            }
        }
    }
    // The set must be complete before the language documents are checked against it, so the
    // prefabs come first and checkTexts last.
    addPrefabTags(library, namedTags);
    checkTexts(library, namedTags, tally);
}

// Both checks add to one tally, so there is one closing line. The game of the first check is local
// to it and is gone before the second check builds its own.
int validate(const Options& o, const char* program) {
    Tally tally;
    checkDocuments(o, program, tally);
    checkTextsFit(o, program, tally);
    return tally.close();
}

/// Plays one script from the game's start. With `at`, the player is a returning one for whom room `at` is next, and
/// relative paths are looked for in the room shown first. With `coins`, the player holds that many.
int script(const Options& o, const char* program, const std::string& file, std::optional<int> at,
           std::optional<std::int64_t> coins) {
    Tally tally;
    std::ifstream in(file);
    if (!in) {
        tally.fail(file, "the script cannot be read");
        return tally.close();
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // Parsed before a game exists, so a script with a mistake fails without a launch.
        const std::vector<Step> steps = parseScript(text.str(), file);
        TemporaryFolder data;
        const GameOptions options = gameOptions(o, program, data.path());
        // A GL context only when pictures are asked for; without one the game runs the same and draws nothing.
        std::unique_ptr<OffscreenSurface> surface;
        // Made before the game and destroyed after it, because locals are destroyed in reverse
        // order. The size is taken from the parsed options, so pictures and game agree.
        if (!o.shots.empty()) surface = std::make_unique<OffscreenSurface>(options.width, options.height);
        std::vector<int> order;
        int index = 0;
        if (at) {
            RoomRunSetup setup;
            setup.game = options;
            order = newPlayerOrder(setup);
            const auto found = std::find(order.begin(), order.end(), *at);
            if (found == order.end()) throw std::runtime_error("room " + std::to_string(*at) + " is not in the order");
            // Turns a room's ID into its position in the order: with the order 5, 9, 2 and `at` 9,
            // the index is 1. An ID that is not in the order has thrown by now.
            index = static_cast<int>(found - order.begin());
        }
        Game game(options);
        // The stored values are written after the game is built and before it starts, then saved,
        // so that they are in place when start runs. Moving any of them below start would let the
        // launch run without them.
        if (at) prepareReturningPlayer(order, index);
        if (coins) StoredValues::setLong("coins", *coins);
        if (!o.language.empty()) PlayerPrefs::SetString("language", o.language);
        PlayerPrefs::Save();
        game.start();
        addRoomConditions();
        Player player(game);
        // A function rather than a fixed object, so the room can be looked up again as the game
        // moves on. It holds the game by reference, which works because the player is destroyed
        // before the game.
        if (at) player.scopeTo([&game] { return currentRoom(game.engine()); });
        if (surface) player.saveShots(*surface, o.shots);
        if (player.play(steps, file)) {
            tally.pass(file);
        } else {
            tally.fail(file, player.failure() + "\n  " + repeatLine(o, "script " + file));
        }
    } catch (const std::exception& e) {
        tally.fail(file, e.what());
    }
    return tally.close();
}

/// The rooms that WHICH names: an ID, "all", or IDs split by commas. Throws on a word that is none of these.
std::vector<int> roomsNamed(const std::string& which, const std::filesystem::path& assets) {
    if (which == "all") return roomsIn(assets);
    std::vector<int> ids;
    std::stringstream list(which);
    std::string word;
    while (std::getline(list, word, ',')) {
        int id = 0;
        const auto r = std::from_chars(word.data(), word.data() + word.size(), id);
        // The number must fill the whole word: "12a" stops at the letter and is refused, as are an
        // empty word, a leading space, a negative number and one too large for int.
        if (word.empty() || r.ec != std::errc() || r.ptr != word.data() + word.size() || id < 0) {
            throw std::runtime_error("room takes an ID, \"all\", or IDs split by commas, not \"" + word + "\"");
        }
        // A repeated ID is kept once, at its first place: "4,7,4" gives 4 and 7.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

/// The solutions folder: as given, else tests/rooms of the source tree beside the build.
std::filesystem::path solutionsFolder(const Options& o, const char* program) {
    if (!o.solutions.empty()) return o.solutions;
    std::error_code error;
    // For a program at /src/build/playtest, `build` is /src/build and the result is
    // /src/tests/rooms. If the program's path cannot be resolved, the error overload returns an
    // empty path instead of throwing, and the result is the relative path tests/rooms.
    const std::filesystem::path build = std::filesystem::canonical(program, error).parent_path();
    return build.parent_path() / "tests" / "rooms";
}

// Builds the settings that all rooms of a run share, and throws on a malformed size or an unknown
// language before any room is played.
RoomRunSetup roomSetup(const Options& o, const char* program, RoomMode mode) {
    RoomRunSetup setup;
    setup.game = gameOptions(o, program, {});
    // gameOptions has already put --data-dir here if it was given. It is cleared because the
    // folder is passed on separately in `setup.dataDir`.
    setup.game.dataDir.clear();
    setup.language = o.language;
    if (!o.language.empty() &&
        std::find(kLanguageCodes.begin(), kLanguageCodes.end(), std::string_view(o.language)) == kLanguageCodes.end()) {
        std::vector<std::string> codes(kLanguageCodes.begin(), kLanguageCodes.end());
        throw std::runtime_error("no language \"" + o.language + "\"; " + nearestName(o.language, codes));
    }
    setup.solutions = solutionsFolder(o, program);
    setup.shots = o.shots;
    setup.dataDir = o.dataDir;
    setup.mode = mode;
    setup.size = o.size;
    return setup;
}

/// One room played by a process of its own, whose output is kept until it ends.
struct Job {
    int id = 0;
    pid_t pid = -1;
    // The read end of the pipe that the process writes to. The parent owns it and closes it when
    // the job has ended.
    int output = -1;
    std::string said;
};

/// Starts this program again for one room, with the same options.
Job startJob(int id, const char* program, const std::vector<std::string>& options) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for a room's process");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("no process for room " + std::to_string(id));
    if (pid == 0) {
        // Both streams go to the one pipe, so error messages and results are kept together in the
        // order in which they were written.
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        // The two copies made above stay open, so the original ends are no longer needed.
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<std::string> words = {program, "room", std::to_string(id)};
        words.insert(words.end(), options.begin(), options.end());
        // These pointers lead into the strings of `words`, which must not change from here to the
        // execv call. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        // /proc/self/exe names the running program itself, so this works however the program was
        // called, even if argv[0] is only a bare name.
        execv("/proc/self/exe", argv.data());
        // Reached only when execv fails. _exit leaves without flushing the stdio buffers copied
        // from the parent, which could otherwise print the parent's text twice. The parent finds
        // no closing line and reports that the process ended without a result.
        _exit(127);
    }
    // The parent must let go of the write end, or the pipe would never report its end and the job
    // would never count as finished. It also keeps later children from inheriting it.
    close(pipeEnds[1]);
    return Job{id, pid, pipeEnds[0], {}};
}

/// Reads what a job has said so far; false once it has closed its output.
bool readJob(Job& job) {
    // Makes one read of at most 4096 bytes per call. The caller calls it only after poll has
    // reported something, so it does not hold up the other jobs; longer output arrives over
    // several rounds.
    std::array<char, 4096> buffer{};
    const ssize_t n = read(job.output, buffer.data(), buffer.size());
    if (n > 0) {
        job.said.append(buffer.data(), static_cast<std::size_t>(n));
        return true;
    }
    return false;
}

/// The options of this run again, for a room's own process; each room gets a data folder of its own.
std::vector<std::string> jobOptions(const Options& o, const RoomRunSetup& setup, int id) {
    // Assets and solutions are passed as already resolved, so a child does not work out its own
    // defaults. --jobs is left out because a child plays one room and starts no others.
    std::vector<std::string> words = {"--seed",   std::to_string(o.seed),     "--size",      o.size,
                                      "--assets", setup.game.assets.string(), "--solutions", setup.solutions.string()};
    if (setup.mode == RoomMode::Restart) words.emplace_back("--restart");
    if (setup.mode == RoomMode::Hints) words.emplace_back("--hints");
    if (!o.language.empty()) words.insert(words.end(), {"--language", o.language});
    if (!o.shots.empty()) words.insert(words.end(), {"--shots", o.shots});
    if (!o.dataDir.empty())
        words.insert(words.end(), {"--data-dir", (std::filesystem::path(o.dataDir) / std::to_string(id)).string()});
    return words;
}

// Plays the named rooms and returns the exit status. A bad size, language or room list becomes one
// failure under the text that was given, before any room starts.
int rooms(const Options& o, const char* program, const std::string& which, RoomMode mode) {
    Tally tally;
    RoomRunSetup setup;
    std::vector<int> ids;
    try {
        setup = roomSetup(o, program, mode);
        ids = roomsNamed(which, setup.game.assets);
    } catch (const std::exception& e) {
        tally.fail("room " + which, e.what());
        return tally.close();
    }
    // The children of a run of several rooms come through here too, since each is started with one
    // ID. That is what keeps them from starting processes in turn.
    if (ids.size() == 1) {
        // One room plays in this process, which is easier to follow in a debugger.
        try {
            const std::vector<int> order = newPlayerOrder(setup);
            const RoomOutcome outcome = playRoom(ids.front(), order, setup);
            const std::string what = "room " + std::to_string(ids.front()) + modeName(mode);
            if (outcome.passed) {
                tally.pass(what + ": " + outcome.message);
            } else {
                tally.fail(what, outcome.message);
            }
        } catch (const std::exception& e) {
            tally.fail("room " + std::to_string(ids.front()), e.what());
        }
        return tally.close();
    }
    // Several rooms: each in a process of its own, `jobs` at once, so that one room's crash fails only that room.
    std::size_t nextRoom = 0;
    std::vector<Job> running;
    while (nextRoom < ids.size() || !running.empty()) {
        // Fills the free places up to the limit. With 5 rooms and 2 jobs, two start at once and
        // each of the others starts after an earlier one has ended.
        while (nextRoom < ids.size() && static_cast<int>(running.size()) < o.jobs) {
            const int id = ids[nextRoom++];
            running.push_back(startJob(id, program, jobOptions(o, setup, id)));
        }
        std::vector<pollfd> waiting;
        // Built anew each round in the order of `running`, so that entry i of one list belongs to
        // entry i of the other.
        for (const Job& job : running) waiting.push_back(pollfd{job.output, POLLIN, 0});
        // Waits without a time limit until a job writes or closes its output. If the call is
        // interrupted, all revents stay 0, nothing is handled and the loop comes round again.
        poll(waiting.data(), waiting.size(), -1);
        // Goes from the back because finished jobs are erased on the way: erasing entry 2 moves
        // only entries already handled, and entries 0 and 1 still match their place in `waiting`.
        for (std::size_t i = running.size(); i > 0; --i) {
            Job& job = running[i - 1];
            if (waiting[i - 1].revents == 0 || readJob(job)) continue;
            close(job.output);
            int status = 0;
            // The output has closed, so this waits at most for the process to finish exiting. It
            // also collects the exit status, without which the ended process would remain as a
            // zombie.
            waitpid(job.pid, &status, 0);
            // The room's own closing line is counted here instead.
            int passed = 0;
            int failed = 0;
            std::string shown;
            std::stringstream lines(job.said);
            for (std::string line; std::getline(lines, line);) {
                // The closing line "1 passed, 0 failed" fills both numbers and is left out of the
                // shown text. A line such as "passed: room 4" fills none and is shown.
                if (std::sscanf(line.c_str(), "%d passed, %d failed", &passed, &failed) == 2) continue;
                shown += line + "\n";
            }
            std::fputs(shown.c_str(), stdout);
            // Flushed for each room, so results appear as rooms end even when the output goes to a
            // file or a pipe.
            std::fflush(stdout);
            const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            // A clean exit alone is not enough: the room must also have reported a pass.
            if (clean && failed == 0 && passed > 0) {
                ++tally.passed;
            } else if (failed > 0 && WIFEXITED(status)) {
                // The child has printed its own FAILED lines, which were shown above, so only the
                // number is added. Calling fail here would report the same failure twice.
                tally.failed += failed;
            } else {
                // Covers a process that ended without reporting a failure, or was killed by a
                // signal. Nothing in its output may say so, so a line is made here.
                tally.fail("room " + std::to_string(job.id),
                           WIFSIGNALED(status) ? "its process ended by signal " + std::to_string(WTERMSIG(status))
                                               : "its process ended without a result");
            }
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i - 1));
        }
    }
    return tally.close();
}

/// A text on one line: backslashes, line breaks and returns escaped.
std::string oneLine(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Escaping the backslash itself keeps the result unambiguous: a real line break becomes
        // \n, while a backslash followed by the letter n becomes \\n.
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

std::string shortest(float value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

/// Ticks, 60 a second, that a new player's run is given to reach the main scene.
constexpr int kNewPlayerTicks = 600;

// Plays a new player's launch, takes the save data from the running game, writes it to `file` and
// checks that the same bytes can be read as a snapshot.
int snapshotWrite(const Options& o, const char* program, const std::string& file) {
    Tally tally;
    try {
        TemporaryFolder data;
        Game game(gameOptions(o, program, data.path()));
        game.start();
        // A new player: from an empty data folder through the loading scene, until the main scene has started.
        int tick = 0;
        // Stops as soon as the main scene is the active one, and at the latest after 600 ticks,
        // which is ten seconds of game time.
        for (; tick < kNewPlayerTicks && game.engine().activeScene().buildIndex() != SaveLoadControll::kMainScene;
             ++tick) {
            game.engine().tick();
        }
        // Sixty more ticks, one second of game time, let the scene settle before its data is
        // taken.
        for (int settle = 0; settle < 60; ++settle) game.engine().tick();
        SaveLoadControll* saves = SaveLoadControll::control.get().get();
        // Used when no save object is alive at this point; one is then added to the running game
        // just to collect the data.
        if (saves == nullptr) saves = &game.engine().create("saves").add<SaveLoadControll>();
        const std::vector<std::uint8_t> bytes = saves->GetPlayerData();
        const std::string problem = replaceFile(file, bytes);
        if (!problem.empty()) {
            tally.fail(file, problem);
        } else if (const SnapshotReading back = readSnapshot(bytes); !back.data) {
            tally.fail(file, "the snapshot written does not read back: " + back.problem);
        } else {
            tally.pass(file + " (" + std::to_string(bytes.size()) + " bytes, " +
                       std::to_string(back.data->brojStringova + back.data->brojIntova + back.data->brojFloatova) +
                       " entries)");
        }
    } catch (const std::exception& e) {
        tally.fail(file, e.what());
    }
    return tally.close();
}

// Prints a snapshot without starting a game: first the fixed fields, then the stored floats, ints
// and strings as key=value lines, in the order in which the file holds them.
int snapshotRead(const std::string& file) {
    Tally tally;
    std::string problem;
    const auto bytes = readWholeFile(file, kMaxSnapshotBytes, problem);
    SnapshotReading reading;
    // A file that could not be read leaves `reading` without data, so both kinds of failure meet
    // in the test below, where `bytes` decides which message is given.
    if (bytes) reading = readSnapshot(*bytes);
    if (!reading.data) {
        tally.fail(file, bytes ? "not a snapshot: " + reading.problem : problem);
        return tally.close();
    }
    const PlayerPrefsData& d = *reading.data;
    // A field that is not set prints as an empty value, just like one that is set but empty.
    std::printf("DeviceID=%s\n", oneLine(d.DeviceID.value_or("")).c_str());
    std::printf("vremeFajla=%s\n", oneLine(d.vremeFajla.value_or("")).c_str());
    std::printf("lvl_igraca=%d\nbrojKoina=%d\nbrojHintova=%d\nbrojSkipova=%d\n", d.lvl_igraca, d.brojKoina,
                d.brojHintova, d.brojSkipova);
    // Keys and values are parallel arrays: entry k of one belongs to entry k of the other, and the
    // count field gives the number of entries. The two loops below work the same way.
    for (int i = 0; i < d.brojFloatova; ++i) {
        const auto k = static_cast<std::size_t>(i);
        std::printf("%s=%s\n", oneLine(d.kljuceviFloat[k]).c_str(), shortest(d.vrednostiFloat[k]).c_str());
    }
    for (int i = 0; i < d.brojIntova; ++i) {
        const auto k = static_cast<std::size_t>(i);
        std::printf("%s=%d\n", oneLine(d.kljuceviInt[k]).c_str(), d.vrednostiInt[k]);
    }
    for (int i = 0; i < d.brojStringova; ++i) {
        const auto k = static_cast<std::size_t>(i);
        std::printf("%s=%s\n", oneLine(d.kljuceviString[k]).c_str(), oneLine(d.vrednostiString[k]).c_str());
    }
    // This line and the closing line go to the same output as the entries, so a program that reads
    // the entries must skip them.
    tally.pass(file);
    return tally.close();
}

}  // namespace
}  // namespace lk::playtest

int main(int argc, char** argv) {
    using lk::playtest::Options;
    CLI::App cli("Plays the real game by script, with no window and no sound device.", "playtest");
    Options options;
    cli.add_option("--seed", options.seed, "Seed of the random source")->capture_default_str();
    cli.add_option("--size", options.size, "Screen size in pixels, as WIDTHxHEIGHT")->capture_default_str();
    cli.add_option("--language", options.language, "Language code to play in");
    cli.add_option("--data-dir", options.dataDir, "Data folder (default: a fresh temporary one)");
    cli.add_option("--assets", options.assets, "Assets folder (default: beside the program)");
    cli.add_option("--jobs", options.jobs, "Runs at once")->check(CLI::Range(1, 64));
    cli.add_option("--shots", options.shots, "Folder for pictures: the shot steps of scripts, and each room");
    cli.add_option("--solutions", options.solutions, "Folder of the rooms' solutions (default: tests/rooms)");
    cli.require_subcommand(1);
    cli.fallthrough();  // Options may follow the command, as in "script FILE --shots DIR".
    auto* validate =
        cli.add_subcommand("validate", "Load every scene, screen and room, and check what code expects of them");
    auto* script = cli.add_subcommand("script", "Start the game and play one script");
    // Shared by the script command and both snapshot commands. Only one command is accepted per
    // run, so they cannot overwrite each other's value.
    std::string file;
    script->add_option("file", file, "The script")->required();
    // Left empty when the option is not given, so that room 0 or 0 coins can be told apart from no
    // option at all.
    std::optional<int> at;
    script->add_option("--at", at, "Start as a returning player whose next room is this ID");
    std::optional<std::int64_t> coins;
    script->add_option("--coins", coins, "Coins stored before the launch, to which a first launch adds its own")
        ->check(CLI::NonNegativeNumber);
    auto* room = cli.add_subcommand("room", "Play each room's solution from its start to the level-complete screen");
    std::string which;
    room->add_option("which", which, "A room's ID, all, or IDs split by commas")->required();
    bool restart = false;
    bool hints = false;
    room->add_flag("--restart", restart, "Restart part of the way, solve, then enter again and solve again");
    room->add_flag("--hints", hints, "Solve by taking hints and doing only what they show");
    auto* snapshot = cli.add_subcommand("snapshot", "Write a new player's save snapshot, or print one");
    snapshot->require_subcommand(1);
    auto* snapshotWrite = snapshot->add_subcommand("write", "Write a new player's save snapshot to FILE");
    snapshotWrite->add_option("file", file, "The snapshot file")->required();
    auto* snapshotRead = snapshot->add_subcommand("read", "Print the snapshot in FILE as key=value lines");
    snapshotRead->add_option("file", file, "The snapshot file")->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // A call for help is caught first because it is a kind of parse error too; the handler
        // below would turn it into an error with status 2.
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "playtest: %s (see --help)\n", e.what());
        return 2;
    }
    lk::Log::setThreshold(lk::LogLevel::Warning);
    try {
        if (validate->parsed()) return lk::playtest::validate(options, argv[0]);
        if (script->parsed()) return lk::playtest::script(options, argv[0], file, at, coins);
        if (room->parsed()) {
            // Checked after parsing, and ends with status 2 like other wrong usage, whereas a
            // failed run ends with 1.
            if (restart && hints) {
                std::fprintf(stderr, "playtest: room takes --restart or --hints, not both\n");
                return 2;
            }
            const auto mode = restart ? lk::playtest::RoomMode::Restart
                                      : (hints ? lk::playtest::RoomMode::Hints : lk::playtest::RoomMode::Plain);
            return lk::playtest::rooms(options, argv[0], which, mode);
        }
        if (snapshotWrite->parsed()) return lk::playtest::snapshotWrite(options, argv[0], file);
        if (snapshotRead->parsed()) return lk::playtest::snapshotRead(file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "playtest: %s\n", e.what());
        // For exceptions that a runner lets through, such as a malformed --size in validate. The
        // closing line is printed here because the runner did not reach its own, so the output
        // still ends in the usual form.
        std::printf("0 passed, 1 failed\n");
        return 1;
    }
    return 2;
}
