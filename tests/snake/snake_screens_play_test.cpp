// The snake's own screens, played through the real game and the playtest program in a copy of the computer room
// whose television has them connected: the pause dialog, the revive offer that the host's answer to the video check
// opens, and the game-over screen.

#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "support/playtest_run.hpp"
#include "test_paths.hpp"

namespace {

using ::testing::HasSubstr;

const std::filesystem::path kFixture = std::filesystem::path(LATCHKEY_TEST_ASSETS) / "snake" / "play";

TEST(SnakeScreensPlay, PauseReviveOfferAndGameOverAsAPlayerMeetsThem) {
    if (!lk::test::playtestBuilt()) GTEST_SKIP() << "build the target playtest first";
    const lk::test::FixtureAssets assets(kFixture / "assets");
    const lk::test::Played run = lk::test::playtest("script " + (kFixture / "screens.play").string() +
                                                    " --at 41 --assets " + assets.folder().string());
    EXPECT_EQ(run.status, 0) << run.said;
    EXPECT_THAT(run.said, HasSubstr("1 passed, 0 failed"));
}

}  // namespace
