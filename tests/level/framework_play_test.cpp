// Plays the level framework as a player meets it, through the real game and the playtest program, in two small rooms
// of tests/fixtures/framework: zoom and pan, a close-up, items picked up, joined and used, hints taken, replayed and
// bought, a skip, a restart, the door with the score and the percentile, the next room and level select; and the
// Back key on the start screen and the screens over it.

#include <cstdio>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "support/playtest_run.hpp"
#include "support/temp_folder.hpp"
#include "test_paths.hpp"

namespace {

using ::testing::HasSubstr;

const std::filesystem::path kFixture = std::filesystem::path(LATCHKEY_TEST_ASSETS) / "framework";

class FrameworkPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!lk::test::playtestBuilt()) GTEST_SKIP() << "build the target playtest first";
    }

    static const lk::test::FixtureAssets& assets() {
        static const lk::test::FixtureAssets built(kFixture / "assets");
        return built;
    }
};

TEST_F(FrameworkPlay, ScriptsPlayAsAReturningPlayer) {
    // Each script starts at the loading screen, as a player whose next room is room 6.
    struct Case {
        const char* script;
        const char* options;
    };
    for (const Case c : {Case{"hints.play", "--coins 200"}, Case{"moves.play", ""}, Case{"back.play", ""},
                         Case{"language.play", ""}}) {
        const lk::test::Played run =
            lk::test::playtest("script " + (kFixture / "scripts" / c.script).string() + " --at 6 " + c.options +
                               " --assets " + assets().folder().string());
        EXPECT_EQ(run.status, 0) << c.script << "\n" << run.said;
        EXPECT_THAT(run.said, HasSubstr("1 passed, 0 failed")) << c.script;
    }
}

TEST_F(FrameworkPlay, WhatThePlayerSetAndEarnedSurvivesARelaunch) {
    // Two launches on one data folder: the first solves a room, turns the music off and chooses German; the second
    // finds the language, the switch, the coins and the next room as they were left.
    const lk::testing::TempFolder data;
    const std::string common = " --data-dir " + data.path().string() + " --assets " + assets().folder().string();
    const lk::test::Played first =
        lk::test::playtest("script " + (kFixture / "scripts" / "keep-first.play").string() + " --at 6" + common);
    ASSERT_EQ(first.status, 0) << first.said;
    const lk::test::Played second =
        lk::test::playtest("script " + (kFixture / "scripts" / "keep-second.play").string() + common);
    EXPECT_EQ(second.status, 0) << second.said;
}

TEST_F(FrameworkPlay, RoomsPassEveryWayOfPlaying) {
    // The hints alone lead through room 6: the close-up, both pick-ups, the joining in the bar, the key and the door.
    for (const std::string mode : {"", "--restart", "--hints"}) {
        const lk::test::Played run = lk::test::playtest("room 6,7 " + mode + " --assets " + assets().folder().string() +
                                                        " --solutions " + (kFixture / "solutions").string());
        EXPECT_EQ(run.status, 0) << mode << "\n" << run.said;
        EXPECT_THAT(run.said, HasSubstr("2 passed, 0 failed")) << mode;
    }
}

TEST_F(FrameworkPlay, AnExpectationThatFailsNamesWhatItFound) {
    const std::filesystem::path script = std::filesystem::temp_directory_path() / "framework-wrong.play";
    {
        std::FILE* out = std::fopen(script.c_str(), "w");
        std::fputs("until room 6 within 60\nexpect text /LevelCanvas/LevelUI/coins/total is 7\n", out);
        std::fclose(out);
    }
    const lk::test::Played run =
        lk::test::playtest("script " + script.string() + " --at 6 --assets " + assets().folder().string());
    EXPECT_EQ(run.status, 1) << run.said;
    EXPECT_THAT(run.said, HasSubstr(":2: expect text /LevelCanvas/LevelUI/coins/total is 7: it is hidden"));
    std::filesystem::remove(script);
}

}  // namespace
