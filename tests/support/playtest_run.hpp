#pragma once

// Runs the playtest program beside the test program, on the game's built assets with a fixture's rooms in place of
// the game's own.

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace lk::test {

inline std::filesystem::path buildFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

inline bool playtestBuilt() { return std::filesystem::exists(buildFolder() / "playtest"); }

/// What a run of the playtest program printed and how it ended.
struct Played {
    int status = -1;
    std::string said;
};

/// Runs `playtest WORDS`, with `env` before the command, and keeps what it says.
inline Played playtest(const std::string& words, const std::string& env = {}) {
    const std::string command = env + (buildFolder() / "playtest").string() + " " + words + " 2>&1";
    Played run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.said += buffer;
    run.status = WEXITSTATUS(pclose(pipe));
    return run;
}

/// The game's built assets with a fixture's rooms and animations in place of the game's own: every entry is a link
/// into the build, but for the folders that the fixture also has, which hold links to the files of both.
class FixtureAssets {
public:
    explicit FixtureAssets(const std::filesystem::path& own)
        : folder_(std::filesystem::temp_directory_path() /
                  ("playtest-assets-" + own.parent_path().filename().string() + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        const std::filesystem::path game = buildFolder() / "assets";
        for (const auto& entry : std::filesystem::directory_iterator(game)) {
            const std::string name = entry.path().filename().string();
            if (name == "rooms" || std::filesystem::exists(own / name)) continue;
            std::filesystem::create_symlink(std::filesystem::canonical(entry.path()), folder_ / name);
        }
        for (const auto& entry : std::filesystem::directory_iterator(own)) {
            const std::string name = entry.path().filename().string();
            std::filesystem::create_directories(folder_ / name);
            // The fixture's rooms stand alone; its other folders join the game's.
            if (name != "rooms" && std::filesystem::is_directory(game / name)) link(game / name, folder_ / name);
            link(entry.path(), folder_ / name);
        }
    }
    ~FixtureAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

private:
    static void link(const std::filesystem::path& from, const std::filesystem::path& to) {
        for (const auto& file : std::filesystem::directory_iterator(from)) {
            const std::filesystem::path target = to / file.path().filename();
            std::filesystem::remove(target);
            std::filesystem::create_symlink(std::filesystem::canonical(file.path()), target);
        }
    }

    std::filesystem::path folder_;
};

}  // namespace lk::test
