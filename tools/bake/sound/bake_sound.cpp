// Bakes one sound from its recipe: `bake-sound RECIPE OUTPUT.flac`, where RECIPE holds the sound's line of the table
// in assets/sounds/sounds.tsv. sox synthesises it, then the sound is folded into a loop if it is one, brought to its
// level below a ceiling, checked and written as 16-bit mono FLAC. Any fault stops the build with the sound's name.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/audio/levels.hpp"

extern char** environ;

namespace {

constexpr int kRate = 44100;
constexpr float kCeiling = -3.0F;        ///< dBFS that no sample goes above.
constexpr float kEffectLevel = -20.0F;   ///< dBFS of an effect's loudest 0.4 s.
constexpr float kLoopLevel = -24.0F;     ///< dBFS of a loop's loudest 0.4 s: loops sit under the effects.
constexpr float kLowestOffset = -20.0F;  ///< dB that a recipe may set its sound below the usual level.
constexpr float kHighestOffset = 6.0F;
constexpr float kFold = 0.1F;       ///< Seconds of a loop's tail that are faded into its start.
constexpr float kEdge = 0.02F;      ///< The most that an effect may start or end away from silence.
constexpr float kLongest = 120.0F;  ///< Seconds.

/// One line of the table.
struct Recipe {
    std::string name;
    bool loop = false;
    float offset = 0.0F;               ///< dB above or below the usual level.
    std::vector<std::string> effects;  ///< sox's effects, which make the sound out of nothing.
};

[[noreturn]] void fail(const std::string& name, const std::string& why) {
    throw std::runtime_error("sound \"" + name + "\": " + why);
}

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

Recipe readRecipe(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) throw std::runtime_error("the recipe " + file.string() + " cannot be read");
    const std::vector<std::string> columns = split(line, '\t');
    if (columns.size() != 3) throw std::runtime_error("a recipe is NAME, USE and SOX EFFECTS, split by tabs: " + line);
    Recipe recipe;
    recipe.name = columns[0];
    const std::vector<std::string> use = words(columns[1]);
    if (use.empty() || (use[0] != "effect" && use[0] != "loop") || use.size() > 2) {
        fail(recipe.name,
             "its use is \"effect\" or \"loop\", with a level in dB after it if need be, not \"" + columns[1] + "\"");
    }
    recipe.loop = use[0] == "loop";
    if (use.size() == 2) {
        const std::string& text = use[1];
        const auto [end, error] =
            std::from_chars(text.data() + (text[0] == '+' ? 1 : 0), text.data() + text.size(), recipe.offset);
        if (error != std::errc() || end != text.data() + text.size() || recipe.offset < kLowestOffset ||
            recipe.offset > kHighestOffset) {
            fail(recipe.name, "its level is a number of dB from -20 to +6, not \"" + text + "\"");
        }
    }
    recipe.effects = words(columns[2]);
    if (recipe.effects.empty()) fail(recipe.name, "the recipe is empty");
    return recipe;
}

/// Runs sox without a shell, so that a recipe's words reach it exactly as written. Returns what it said.
std::string runSox(const Recipe& recipe, const std::filesystem::path& out) {
    // -R seeds sox's noises the same way each time, so that a sound bakes the same on every machine.
    std::vector<std::string> args = {
        "sox", "-R", "-V2",       "-n", "-r", std::to_string(kRate), "-c", "1", "-e", "floating-point",
        "-b",  "32", out.string()};
    args.insert(args.end(), recipe.effects.begin(), recipe.effects.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) fail(recipe.name, "no pipe for sox");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "sox", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    if (spawned != 0) fail(recipe.name, "sox cannot be started; it comes with the package sox");
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(recipe.name, "sox refused the recipe:\n" + said);
    if (said.find("clip") != std::string::npos) fail(recipe.name, "sox clipped while making it:\n" + said);
    return said;
}

std::vector<float> readMono(const Recipe& recipe, const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (in == nullptr) fail(recipe.name, std::string("sox made nothing readable: ") + sf_strerror(nullptr));
    std::vector<float> samples(static_cast<std::size_t>(info.frames));
    const sf_count_t read = sf_readf_float(in, samples.data(), info.frames);
    sf_close(in);
    if (info.channels != 1 || info.samplerate != kRate || read != info.frames)
        fail(recipe.name, "sox made a wrong file");
    return samples;
}

void writeFlac(const Recipe& recipe, const std::vector<float>& samples, const std::filesystem::path& file) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (out == nullptr) fail(recipe.name, std::string("the sound cannot be written: ") + sf_strerror(nullptr));
    const sf_count_t written = sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(out);
    if (written != static_cast<sf_count_t>(samples.size())) fail(recipe.name, "the sound was not written whole");
}

void bake(const std::filesystem::path& recipeFile, const std::filesystem::path& output) {
    const Recipe recipe = readRecipe(recipeFile);
    std::filesystem::create_directories(output.parent_path());
    const std::filesystem::path raw = output.string() + ".raw.wav";
    const std::filesystem::path partial = output.string() + ".partial";
    runSox(recipe, raw);
    std::vector<float> samples = readMono(recipe, raw);
    std::filesystem::remove(raw);
    const float seconds = static_cast<float>(samples.size()) / kRate;
    if (samples.size() < 64 || seconds > kLongest)
        fail(recipe.name, "a sound lasts from a few milliseconds to two minutes");

    if (recipe.loop)
        samples = lk::levels::foldLoop(samples, static_cast<int>(std::min(kFold * kRate, seconds * kRate / 4)));
    const float loudness = lk::levels::loudnessDecibels(samples, kRate);
    const float peak = lk::levels::peakDecibels(samples);
    if (peak <= lk::levels::kSilence) fail(recipe.name, "the recipe makes silence");
    const float target = (recipe.loop ? kLoopLevel : kEffectLevel) + recipe.offset;
    lk::levels::applyGain(samples, lk::levels::levellingGain(loudness, peak, target, kCeiling));

    const float finalPeak = lk::levels::peakDecibels(samples);
    if (finalPeak > kCeiling + 0.01F) fail(recipe.name, "its peak stays above the ceiling");
    if (recipe.loop) {
        const float seam = lk::levels::seamRatio(samples);
        if (seam > 1.0F)
            fail(recipe.name,
                 "the loop jumps where it starts over (" + std::to_string(seam) + " times its largest step)");
    } else if (std::abs(samples.front()) > kEdge || std::abs(samples.back()) > kEdge) {
        fail(recipe.name, "an effect starts and ends in silence, or it clicks: give it a fade");
    }
    writeFlac(recipe, samples, partial);
    std::filesystem::rename(partial, output);
    std::printf("%s: %.2f s, peak %.1f dBFS, loudness %.1f dBFS%s\n", recipe.name.c_str(),
                static_cast<double>(samples.size()) / kRate, static_cast<double>(finalPeak),
                static_cast<double>(lk::levels::loudnessDecibels(samples, kRate)), recipe.loop ? ", loops" : "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bake-sound RECIPE OUTPUT.flac\n");
        return 2;
    }
    try {
        bake(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bake-sound: %s\n", e.what());
        std::error_code ignored;
        std::filesystem::remove(std::string(argv[2]) + ".raw.wav", ignored);
        std::filesystem::remove(std::string(argv[2]) + ".partial", ignored);
        return 1;
    }
}
