// Plays the real game by script, with no window and no sound device, as fast as it can.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "app/game.hpp"
#include "engine/base/log.hpp"
#include "engine/loader/library.hpp"
#include "engine/render/offscreen.hpp"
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

int validate(const Options& o, const char* program) {
    TemporaryFolder data;
    Game game(gameOptions(o, program, data.path()));
    Library& library = game.engine().library();
    Tally tally;
    for (const char* folder : {"scenes", "screens", "rooms"}) {
        for (const std::string& name : library.documents(folder)) {
            const std::string document = std::string(folder) + "/" + name;
            try {
                library.load(document);
                library.releaseUnused();
                tally.pass(document);
            } catch (const std::exception& e) {
                tally.fail(document, e.what());
            }
        }
    }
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
    } catch (const std::exception& e) {
        std::fprintf(stderr, "playtest: %s\n", e.what());
        std::printf("0 passed, 1 failed\n");
        return 1;
    }
    return 2;
}
