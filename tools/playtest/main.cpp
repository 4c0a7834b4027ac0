// Plays the real game by script, with no window and no sound device, as fast as it can.

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <CLI/CLI.hpp>
#include <pugixml.hpp>
#include <unistd.h>

#include "app/game.hpp"
#include "engine/base/log.hpp"
#include "engine/loader/library.hpp"
#include "engine/render/offscreen.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/text_service.hpp"
#include "foundation/saves/save_load_controll.hpp"
#include "foundation/saves/slot_files.hpp"
#include "foundation/texts/localization.hpp"
#include "foundation/texts/text_check.hpp"
#include "kit/actions/on_enable_on_disable.hpp"
#include "level/room/room_check.hpp"
#include "playtest/script.hpp"

namespace lk::playtest {
namespace {

struct Options {
    std::uint64_t seed = 1;
    std::string size = "1280x720";
    std::string language;
    std::string dataDir;
    std::string assets;
    int jobs = 1;
    std::string shots;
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

/// A fresh data folder for one run, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "playtest-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder can be made");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

GameOptions gameOptions(const Options& o, const char* program, const std::filesystem::path& data) {
    GameOptions g;
    static const std::regex pattern(R"((\d{3,4})x(\d{3,4}))");
    std::smatch m;
    if (!std::regex_match(o.size, m, pattern)) throw std::runtime_error("--size takes WIDTHxHEIGHT, such as 1280x720");
    g.width = std::stoi(m[1]);
    g.height = std::stoi(m[2]);
    g.seed = o.seed;
    g.assets = o.assets.empty() ? Game::defaultAssetsFolder(program) : std::filesystem::path(o.assets);
    g.dataDir = o.dataDir.empty() ? data : std::filesystem::path(o.dataDir);
    return g;
}

std::string repeatLine(const Options& o, const std::string& command) {
    return "repeat with: build/playtest " + command + " --seed " + std::to_string(o.seed) + " --size " + o.size;
}

/// The tags that prefabs name outright, whether or not a scene uses them yet; a tag given by a parameter
/// ("{title}") is seen where a scene fills it in.
void addPrefabTags(const Library& library, std::set<std::string>& tags) {
    const std::filesystem::path folder = library.root() / "prefabs";
    if (!std::filesystem::is_directory(folder)) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        pugi::xml_document xml;
        if (!xml.load_file(entry.path().c_str())) continue;  // loading the scenes reports a damaged prefab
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
        problems = checkLanguageDocuments(library.root() / "texts", namedTags, text::TextService::shared().fonts());
    } catch (const std::exception& e) {
        tally.fail("texts", e.what());
        return;
    }
    for (const std::string_view code : kLanguageCodes) {
        const std::string document = "fixed_" + std::string(code) + ".xml";
        std::string all;
        for (const std::string& p : problems) {
            if (p.starts_with(document + ":")) all += (all.empty() ? "" : "\n  ") + p;
        }
        if (all.empty()) {
            tally.pass("texts/" + document);
        } else {
            tally.fail("texts/" + document, all);
        }
    }
}

int validate(const Options& o, const char* program) {
    TemporaryFolder data;
    Game game(gameOptions(o, program, data.path()));
    Library& library = game.engine().library();
    Tally tally;
    // Every tag that content or code looks up, for the check of the language documents below.
    std::set<std::string> namedTags = sharedTextTagNames();
    for (const std::string_view tag : OnEnableOnDisable::rewardHeaderTags()) namedTags.emplace(tag);
    for (const char* folder : {"scenes", "screens", "rooms"}) {
        for (const std::string& name : library.documents(folder)) {
            const std::string document = std::string(folder) + "/" + name;
            try {
                const auto loaded = library.load(document);
                for (const auto& root : loaded->roots()) {
                    for (const LocalizedText* text : root->getAllInChildren<LocalizedText>(true)) {
                        if (!text->xmlTag.empty()) namedTags.insert(text->xmlTag);
                    }
                }
                // A room must also hold what its components need of it.
                std::vector<std::string> problems;
                if (std::string_view(folder) == "rooms") problems = checkRoom(loaded->root());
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
    addPrefabTags(library, namedTags);
    checkTexts(library, namedTags, tally);
    return tally.close();
}

int script(const Options& o, const char* program, const std::string& file) {
    Tally tally;
    std::ifstream in(file);
    if (!in) {
        tally.fail(file, "the script cannot be read");
        return tally.close();
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        const std::vector<Step> steps = parseScript(text.str(), file);
        TemporaryFolder data;
        const GameOptions options = gameOptions(o, program, data.path());
        // A GL context only when pictures are asked for; without one the game runs the same and draws nothing.
        std::unique_ptr<OffscreenSurface> surface;
        if (!o.shots.empty()) surface = std::make_unique<OffscreenSurface>(options.width, options.height);
        Game game(options);
        game.start();
        Player player(game);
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

/// A text on one line: backslashes, line breaks and returns escaped.
std::string oneLine(const std::string& text) {
    std::string out;
    for (const char c : text) {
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

int snapshotWrite(const Options& o, const char* program, const std::string& file) {
    Tally tally;
    try {
        TemporaryFolder data;
        Game game(gameOptions(o, program, data.path()));
        game.start();
        // A new player: from an empty data folder through the loading scene, until the main scene has started.
        int tick = 0;
        for (; tick < kNewPlayerTicks && game.engine().activeScene().buildIndex() != SaveLoadControll::kMainScene;
             ++tick) {
            game.engine().tick();
        }
        for (int settle = 0; settle < 60; ++settle) game.engine().tick();
        SaveLoadControll* saves = SaveLoadControll::control.get().get();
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

int snapshotRead(const std::string& file) {
    Tally tally;
    std::string problem;
    const auto bytes = readWholeFile(file, kMaxSnapshotBytes, problem);
    SnapshotReading reading;
    if (bytes) reading = readSnapshot(*bytes);
    if (!reading.data) {
        tally.fail(file, bytes ? "not a snapshot: " + reading.problem : problem);
        return tally.close();
    }
    const PlayerPrefsData& d = *reading.data;
    std::printf("DeviceID=%s\n", oneLine(d.DeviceID.value_or("")).c_str());
    std::printf("vremeFajla=%s\n", oneLine(d.vremeFajla.value_or("")).c_str());
    std::printf("lvl_igraca=%d\nbrojKoina=%d\nbrojHintova=%d\nbrojSkipova=%d\n", d.lvl_igraca, d.brojKoina,
                d.brojHintova, d.brojSkipova);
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
    cli.require_subcommand(1);
    cli.fallthrough();  // Options may follow the command, as in "script FILE --shots DIR".
    auto* validate =
        cli.add_subcommand("validate", "Load every scene, screen and room, and check what code expects of them");
    auto* script = cli.add_subcommand("script", "Start the game and play one script");
    std::string file;
    script->add_option("file", file, "The script")->required();
    auto* snapshot = cli.add_subcommand("snapshot", "Write a new player's save snapshot, or print one");
    snapshot->require_subcommand(1);
    auto* snapshotWrite = snapshot->add_subcommand("write", "Write a new player's save snapshot to FILE");
    snapshotWrite->add_option("file", file, "The snapshot file")->required();
    auto* snapshotRead = snapshot->add_subcommand("read", "Print the snapshot in FILE as key=value lines");
    snapshotRead->add_option("file", file, "The snapshot file")->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "playtest: %s (see --help)\n", e.what());
        return 2;
    }
    lk::Log::setThreshold(lk::LogLevel::Warning);
    try {
        if (validate->parsed()) return lk::playtest::validate(options, argv[0]);
        if (script->parsed()) return lk::playtest::script(options, argv[0], file);
        if (snapshotWrite->parsed()) return lk::playtest::snapshotWrite(options, argv[0], file);
        if (snapshotRead->parsed()) return lk::playtest::snapshotRead(file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "playtest: %s\n", e.what());
        std::printf("0 passed, 1 failed\n");
        return 1;
    }
    return 2;
}
