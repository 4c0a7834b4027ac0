/*
 * Loads the rate prompt's prefab into a small scene with the bridge and checks how the prompt
 * opens, closes and asks the host for a rating. The setup fills a temporary folder with links and
 * a scene text, then starts the engine on it and drops the calls made so far. The tests open the
 * prompt through the bridge, fire its buttons' click events and read what the recording host was
 * asked.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/ui/button.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "host/communication_controller.hpp"
#include "support/recording_host.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {
namespace {

using CC = CommunicationController;

/// The game's rate prompt, placed in a scene beside the bridge as the main scene places them.
class RatePrompt : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        const std::filesystem::path repository = std::filesystem::path(LATCHKEY_TEST_ASSETS) / ".." / "..";
        // The link's target is made absolute because a relative one would be resolved from the
        // temporary folder.
        std::filesystem::create_directory_symlink(std::filesystem::absolute(repository / "assets" / "prefabs"),
                                                  folder_ / "prefabs");
        // The pictures are baked beside this program.
        const std::filesystem::path baked = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
        // Skipping leaves the setup here, so no engine is made and the test body doesn't run.
        if (!std::filesystem::exists(baked / "art" / "ui" / "star.png")) GTEST_SKIP() << "the pictures are not baked";
        std::filesystem::create_directory_symlink(baked / "art", folder_ / "art");
        std::filesystem::create_directories(folder_ / "scenes");
        writeBytes(folder_ / "scenes" / "rate.xml", R"(<scene>
  <object name="CommunicationController"><CommunicationController rateYesNo="/RateYesNo" rateDialog="/RateYesNo"/></object>
  <use prefab="rate_prompt"/>
</scene>)");
        EngineSetup setup;
        setup.assets = folder_.path();
        setup.scenes = {"rate"};
        makeEngine(setup);
        freshStore();
        engine().loadScene(0);
        ticks(1);
        // Calls made while the scene started would otherwise count in the tests.
        host().forget();
    }
    CC& bridge() { return *CC::communicationController.get().get(); }
    /// The prompt, which waits inactive among the scene's roots.
    Object& prompt() {
        Scene& scene = engine().activeScene();
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            if (scene.root(i).name() == "RateYesNo") return scene.root(i);
        }
        throw std::runtime_error("the scene has no rate prompt");
    }
    // Fires the click event itself, so neither pointer input nor the button's place on the screen
    // is tested.
    void tap(const char* button) { prompt().findPath(std::string("panel/") + button)->get<Button>()->onClick.fire(); }

private:
    TempFolder folder_;
};

TEST_F(RatePrompt, TakesTheFirstInterstitialsPlaceAndRatesInTheDialogsMode) {
    PlayerPrefs::SetInt("package_bought", 1);
    PlayerPrefs::SetInt("progress", 5);
    // Being closed beforehand shows that the next call is what opens the prompt.
    ASSERT_FALSE(prompt().activeSelf());
    bridge().ShowInterstitial("NEXT_LEVEL");
    EXPECT_TRUE(prompt().activeSelf());
    tap("rate");
    EXPECT_FALSE(prompt().activeSelf());
    // Has to be an ASSERT, because the next line reads the first recorded call.
    ASSERT_EQ(host().count("RateApp"), 1);
    EXPECT_EQ(host().callsTo("RateApp")[0].arguments.at(0), HostArgument(std::string("trelixDijalog")));
}

TEST_F(RatePrompt, NotNowOnlyClosesIt) {
    // Opens the prompt directly, without the interstitial request, so the test needs no stored
    // progress.
    bridge().RateAppTrelixDijalog();
    EXPECT_TRUE(prompt().activeSelf());
    tap("later");
    EXPECT_FALSE(prompt().activeSelf());
    EXPECT_EQ(host().count("RateApp"), 0);
}

}  // namespace
}  // namespace lk::testing
