// Plays small rooms of its own through `playtest room`, as a developer runs it: the real game from its loading screen,
// with the rooms of tests/fixtures/playtest in place of the game's.

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <unistd.h>

#include "support/playtest_run.hpp"
#include "test_paths.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::filesystem::path kFixtures = std::filesystem::path(LATCHKEY_TEST_ASSETS) / "playtest";

using lk::test::FixtureAssets;
using lk::test::Played;

class PlaytestRoom : public ::testing::Test {
protected:
    void SetUp() override {
        if (!lk::test::playtestBuilt()) GTEST_SKIP() << "build the target playtest first";
    }

    /// `playtest room` with `words`, the fixture's assets and the solutions in `solutions`.
    Played room(const std::string& words, const std::string& solutions = "solutions",
                const std::string& env = {}) const {
        static const FixtureAssets assets(kFixtures / "assets");
        return lk::test::playtest("room " + words + " --assets " + assets.folder().string() + " --solutions " +
                                      (kFixtures / solutions).string(),
                                  env);
    }
};

TEST_F(PlaytestRoom, SolvesARoomPlainlyWithARestartAndByHints) {
    // Room 6 holds a tap, a close-up and a drag, shown by the tap pointer and the finger; its restart goes on through
    // room 7 and comes back by level select. Room 7's hint is a sparkle.
    for (const std::string words : {"6", "6 --restart", "6 --hints", "7 --hints"}) {
        const Played run = room(words);
        EXPECT_EQ(run.status, 0) << words << "\n" << run.said;
        EXPECT_THAT(run.said, HasSubstr("1 passed, 0 failed")) << words;
        if (words == "6 --restart") {
            EXPECT_THAT(run.said, HasSubstr("restarted after 3 of 7 steps and solved, entered again and solved"));
        }
    }
}

TEST_F(PlaytestRoom, EntersAgainWhenTheNextRoomIsNotBuilt) {
    // Room 60's next room does not exist: the game says so and goes back to the start screen, and level select,
    // dragged along to the room's button, brings the room back.
    const Played run = room("60 --restart");
    EXPECT_EQ(run.status, 0) << run.said;
    EXPECT_THAT(run.said, HasSubstr("entered again and solved"));
}

TEST_F(PlaytestRoom, FailsAWrongSolutionAtItsLineAndSaysHowToRepeatIt) {
    for (const std::string mode : {"", "--restart"}) {
        const Played run = room("6 " + mode + " --seed 3", "wrong");
        EXPECT_EQ(run.status, 1) << mode << "\n" << run.said;
        EXPECT_THAT(run.said, HasSubstr("wrong/6.play:7: until active toNextLvl within 3: not so after 3 s"));
        EXPECT_THAT(run.said, HasSubstr("repeat with: build/playtest room 6" + std::string(mode.empty() ? "" : " ") +
                                        mode + " --seed 3 --size 1280x720"));
        EXPECT_THAT(run.said, HasSubstr("0 passed, 1 failed"));
    }
}

TEST_F(PlaytestRoom, DoesOnlyWhatTheHintsShow) {
    // Room 8's finger slides the globe the wrong way. Its solution holds; by hints alone it cannot be solved, and a
    // hints script that makes the right move and then takes a hint can.
    EXPECT_EQ(room("8").status, 0);
    const Played misled = room("8 --hints");
    EXPECT_EQ(misled.status, 1) << misled.said;
    EXPECT_THAT(misled.said, HasSubstr("the finger slides from"));
    EXPECT_THAT(misled.said, HasSubstr("nothing changes"));
    const Played scripted = room("8 --hints", "scripted");
    EXPECT_EQ(scripted.status, 0) << scripted.said;
}

TEST_F(PlaytestRoom, CountsEveryRoomOfAListAndFailsOneThatIsMissing) {
    const Played run = room("6,7,9 --jobs 2");
    EXPECT_EQ(run.status, 1) << run.said;
    EXPECT_THAT(run.said, HasSubstr("passed: room 6"));
    EXPECT_THAT(run.said, HasSubstr("passed: room 7"));
    EXPECT_THAT(run.said, HasSubstr("there is no room 9"));
    EXPECT_THAT(run.said, HasSubstr("2 passed, 1 failed"));
    const Played all = room("all --jobs 3");
    EXPECT_THAT(all.said, HasSubstr("4 passed, 0 failed")) << all.said;
    EXPECT_THAT(room("six").said, HasSubstr("0 passed, 1 failed"));
}

TEST_F(PlaytestRoom, PicturesTheRoomAndEachCloseUpOpenAndSolved) {
    const std::filesystem::path shots =
        std::filesystem::temp_directory_path() / ("playtest-shots-" + std::to_string(getpid()));
    std::filesystem::remove_all(shots);
    // The GL driver of the offscreen surface leaves a few allocations behind when it is unloaded, before a sanitized
    // build looks for leaks, and then no suppression can name it; the same run without pictures is checked above.
    const Played run = room("6 --shots " + shots.string(), "solutions", "ASAN_OPTIONS=detect_leaks=0 ");
    EXPECT_EQ(run.status, 0) << run.said;
    for (const char* name : {"6-start.png", "6-closeUp-open.png", "6-closeUp-solved.png"}) {
        EXPECT_TRUE(std::filesystem::exists(shots / name)) << name;
    }
    std::filesystem::remove_all(shots);
}

}  // namespace
