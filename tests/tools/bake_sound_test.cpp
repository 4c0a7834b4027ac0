// Runs the sound bake on recipes of its own, as the build runs it on the table.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <sndfile.h>
#include <sys/wait.h>

#include "engine/audio/levels.hpp"

namespace {

using ::testing::HasSubstr;

/// The bake tool, which the build puts beside the tests.
std::filesystem::path bakeTool() {
    // The link names the running test program, so the tool is found whatever the working directory
    // is.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tools" / "bake-sound";
}

struct Baked {
    int status = -1;
    std::string said;
    std::vector<float> samples;
};

// Writes the line as a recipe file, runs the tool on it through the shell and collects its exit
// code, its words and the decoded sound. The process id in the folder's name keeps test programs
// running side by side apart.
Baked bake(const std::string& line) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bake-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "sound.recipe") << line << "\n";
    const std::filesystem::path out = folder / "sound.flac";
    std::filesystem::remove(out);
    // The tool reports success on standard output and faults on standard error; joining them lets
    // a test search both in one string.
    const std::string command =
        bakeTool().string() + " " + (folder / "sound.recipe").string() + " " + out.string() + " 2>&1";
    Baked baked;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) baked.said += buffer;
    baked.status = WEXITSTATUS(pclose(pipe));
    SF_INFO info{};
    // After a refusal there is no file to open, so the samples stay empty.
    if (SNDFILE* in = sf_open(out.c_str(), SFM_READ, &info)) {
        baked.samples.resize(static_cast<std::size_t>(info.frames));
        sf_readf_float(in, baked.samples.data(), info.frames);
        sf_close(in);
    }
    std::filesystem::remove_all(folder);
    return baked;
}

class SoundBake : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(bakeTool())) GTEST_SKIP() << "build the target bake-sound first";
    }
};

TEST_F(SoundBake, BringsSoundsToTheirLevelBelowTheCeiling) {
    const Baked quiet = bake("beep\teffect\tsynth 0.3 sine 660 gain -30 fade 0.01 0.3 0.05");
    ASSERT_EQ(quiet.status, 0) << quiet.said;
    EXPECT_NEAR(lk::levels::loudnessDecibels(quiet.samples, 44100), -20.0F, 0.1F);
    const Baked softer = bake("beep\teffect -6\tsynth 0.3 sine 660 fade 0.01 0.3 0.05");
    ASSERT_EQ(softer.status, 0) << softer.said;
    EXPECT_NEAR(lk::levels::loudnessDecibels(softer.samples, 44100), -26.0F, 0.1F);
    // A click of 0.01 s has little loudness for its peak, so the ceiling and not the effect level
    // limits its gain. The padding makes it 0.01 + 1 = 1.01 s long.
    const Baked spiky = bake("tick\teffect\tsynth 0.01 square 3000 fade 0.001 0.01 0.005 pad 0 1");
    ASSERT_EQ(spiky.status, 0) << spiky.said;
    EXPECT_LE(lk::levels::peakDecibels(spiky.samples), -3.0F);
    EXPECT_THAT(spiky.said, HasSubstr("tick: 1.01 s, peak -3.0 dBFS"));
}

TEST_F(SoundBake, MakesLoopsThatStartOverWithoutASeam) {
    // In 1.1 s the tones run 106.7 and 157.3 cycles, so the raw end does not meet the start.
    const Baked hum = bake("hum\tloop\tsynth 1.1 sine 97 sine 143 remix -");
    ASSERT_EQ(hum.status, 0) << hum.said;
    // 1.1 s is 48510 samples, and the fold takes 0.1 s, or 4410, leaving 44100.
    EXPECT_EQ(hum.samples.size(), 44100U) << "the last tenth of a second is folded into the start";
    EXPECT_LE(lk::levels::seamRatio(hum.samples), 1.0F);
    EXPECT_NEAR(lk::levels::loudnessDecibels(hum.samples, 44100), -24.0F, 0.1F);
}

TEST_F(SoundBake, RefusesWhatWouldClipClickOrMeanNothing) {
    struct Case {
        const char* line;
        const char* says;
    };
    // The rows stop at different stages: the tabs, the use and the level before sox runs, the
    // unknown wave and the clipping at sox, silence and the missing fade on the finished samples.
    // The level's plus sign is skipped in parsing, so +9 fails by its range.
    const Case cases[] = {
        {"loud\teffect\tsynth 0.2 sine 440 gain 12 fade 0.01 0.2 0.05", "clipped"},
        {"abrupt\teffect\tsynth 0.2 square 440", "give it a fade"},
        {"hush\teffect\tsynth 0.2 sine 440 gain -200", "silence"},
        {"odd\tchime\tsynth 0.2 sine 440", "\"effect\" or \"loop\""},
        {"odd\teffect +9\tsynth 0.2 sine 440", "from -20 to +6"},
        {"odd\teffect\tsynth 0.2 wobble 440", "sox refused the recipe"},
        {"odd effect synth 0.2 sine 440", "split by tabs"},
    };
    for (const Case& c : cases) {
        const Baked baked = bake(c.line);
        EXPECT_EQ(baked.status, 1) << c.line;
        EXPECT_THAT(baked.said, HasSubstr(c.says)) << c.line;
        // The tool writes to a partial file and renames it only once every check has passed.
        EXPECT_TRUE(baked.samples.empty()) << c.line << ": nothing is left behind";
    }
}

}  // namespace
