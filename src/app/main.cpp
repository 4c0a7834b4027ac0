// The desktop program: reads its options, makes the game and plays it in a window.

#include <cstdio>
#include <regex>

#include <CLI/CLI.hpp>

#include "app/desktop_window.hpp"
#include "app/game.hpp"
#include "build_info.hpp"
#include "engine/base/log.hpp"

namespace {

/// Reads "WIDTHxHEIGHT", each from 200 to 8192 pixels.
bool parseSize(const std::string& text, int& width, int& height) {
    // At most four digits a side, so stoi cannot overflow. The range test below still matters:
    // 150x720 and 9000x720 both match the pattern and are then refused.
    static const std::regex pattern(R"((\d{3,4})x(\d{3,4}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    width = std::stoi(m[1]);
    height = std::stoi(m[2]);
    return width >= 200 && height >= 200 && width <= 8192 && height <= 8192;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli("Latchkey: a puzzle game of 140 locked school rooms.", "latchkey");
    // An option that is not given leaves its variable as initialised, so the default size goes
    // through parseSize like a typed one.
    std::string dataDir;
    std::string assets;
    std::string size = "1280x720";
    bool fullscreen = false;
    std::string link;
    cli.add_option("--data-dir", dataDir, "Folder for preferences and saves (default: the user's data folder)");
    cli.add_option("--assets", assets, "Folder of the game's assets (default: beside the program)");
    cli.add_option("--size", size, "Window size in pixels, as WIDTHxHEIGHT")->capture_default_str();
    cli.add_flag("--fullscreen", fullscreen, "Fill the screen");
    cli.add_option("--link", link, "Open the game as from a link, such as a shared gift");
    cli.set_version_flag("--version", std::string("latchkey ") + LATCHKEY_VERSION);
    try {
        // Help and version requests are thrown as subclasses of ParseError, so their handlers must
        // come first; otherwise asking for help would be reported as a usage error with exit code
        // 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "latchkey: %s (see --help)\n", e.what());
        return 2;
    }
    lk::GameOptions options;
    if (!parseSize(size, options.width, options.height)) {
        std::fprintf(stderr, "latchkey: --size takes WIDTHxHEIGHT, such as 1280x720, not \"%s\"\n", size.c_str());
        return 2;
    }
    options.assets = assets.empty() ? lk::Game::defaultAssetsFolder(argv[0]) : std::filesystem::path(assets);
    // Left empty when not given; the Game constructor then fills in the default folder.
    options.dataDir = dataDir;
    options.sound = true;
    try {
        // Constructed inside the try block, so a held data folder or missing assets end in one
        // line on stderr and exit code 1.
        lk::Game game(options);
        if (!link.empty()) game.links().deliver(link);
        return lk::runInWindow(game, fullscreen);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "latchkey: %s\n", e.what());
        return 1;
    }
}
