/*
 * Runs the bridge against the real dialog prefabs instead of hand-made objects. SetUp builds an
 * assets folder from the repository's prefabs, the baked pictures and a small scene, then loads
 * that scene. The tests call the bridge as the game or host would, press dialog buttons by firing
 * their click events, and check both what the dialogs show and what reached the host.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "host/communication_controller.hpp"
#include "support/recording_host.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {
namespace {

using CC = CommunicationController;

/// The game's rate prompt, after-purchase dialog and no-connection dialog, placed in a scene beside the bridge as
/// the main scene places them.
class BridgeDialogs : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The two links bring assets from different places under one root, which is the folder
        // given to the engine. Their targets have to be absolute, since a relative target would be
        // resolved from the temporary folder.
        const std::filesystem::path repository = std::filesystem::path(LATCHKEY_TEST_ASSETS) / ".." / "..";
        std::filesystem::create_directory_symlink(std::filesystem::absolute(repository / "assets" / "prefabs"),
                                                  folder_ / "prefabs");
        // The pictures are baked beside this program.
        const std::filesystem::path baked = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
        // A skip here leaves SetUp at once and the test body does not run, so nothing after it may
        // be relied on for cleanup.
        if (!std::filesystem::exists(baked / "art" / "ui" / "star.png")) GTEST_SKIP() << "the pictures are not baked";
        std::filesystem::create_directory_symlink(baked / "art", folder_ / "art");
        std::filesystem::create_directories(folder_ / "scenes");
        // The controller names its dialogs by root path, so these paths must match the root names
        // the prefabs create. The file name is the scene name given to the engine below.
        writeBytes(folder_ / "scenes" / "rate.xml", R"(<scene>
  <object name="CommunicationController">
    <CommunicationController rateYesNo="/RateYesNo" rateDialog="/RateYesNo" AfterBuy="/AfterBuy"
                             noConnectionScreen="/NoConnection"/>
  </object>
  <use prefab="rate_prompt"/>
  <use prefab="after_buy"/>
  <use prefab="no_connection"/>
</scene>)");
        EngineSetup setup;
        setup.assets = folder_.path();
        setup.scenes = {"rate"};
        makeEngine(setup);
        // The store is emptied before the scene loads, so no earlier purchase or progress affects
        // how the bridge starts. Calls made while starting are forgotten at the end.
        freshStore();
        engine().loadScene(0);
        ticks(1);
        host().forget();
    }
    // Goes through the static reference to the controller, so it may be used only once the scene
    // is loaded.
    CC& bridge() { return *CC::communicationController.get().get(); }
    /// A dialog, which waits inactive among the scene's roots.
    Object& dialog(std::string_view name) {
        // Walks the roots by name and throws when none matches, so a renamed prefab fails with a
        // clear message instead of a null dereference.
        Scene& scene = engine().activeScene();
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            if (scene.root(i).name() == name) return scene.root(i);
        }
        throw std::runtime_error("the scene has no " + std::string(name));
    }
    Object& prompt() { return dialog("RateYesNo"); }
    // Fires the click event directly, without a pointer or a frame. The path is relative to the
    // dialog and must lead to an object with a Button.
    void tap(Object& dialog, const std::string& button) { dialog.findPath(button)->get<Button>()->onClick.fire(); }
    void tap(const char* button) { tap(prompt(), std::string("panel/") + button); }
    bool shown(Object& dialog, const std::string& path) { return dialog.findPath(path)->activeSelf(); }

private:
    TempFolder folder_;
};

// With these two stored values the request for an interstitial opens the prompt instead. The mode
// chosen at that moment must survive until the button is pressed and reach RateApp as its
// argument.
TEST_F(BridgeDialogs, TakesTheFirstInterstitialsPlaceAndRatesInTheDialogsMode) {
    PlayerPrefs::SetInt("package_bought", 1);
    PlayerPrefs::SetInt("progress", 5);
    ASSERT_FALSE(prompt().activeSelf());
    bridge().ShowInterstitial("NEXT_LEVEL");
    EXPECT_TRUE(prompt().activeSelf());
    tap("rate");
    EXPECT_FALSE(prompt().activeSelf());
    ASSERT_EQ(host().count("RateApp"), 1);
    EXPECT_EQ(host().callsTo("RateApp")[0].arguments.at(0), HostArgument(std::string("trelixDijalog")));
}

TEST_F(BridgeDialogs, NotNowOnlyClosesIt) {
    bridge().RateAppTrelixDijalog();
    EXPECT_TRUE(prompt().activeSelf());
    tap("later");
    EXPECT_FALSE(prompt().activeSelf());
    EXPECT_EQ(host().count("RateApp"), 0);
}

TEST_F(BridgeDialogs, ThePurchaseDialogShowsWhatWasBought) {
    Object& afterBuy = dialog("AfterBuy");
    // The three purchases share one dialog, and it is not closed between the last two. Each layout
    // therefore has to switch off what the one before it switched on, such as the starter pack
    // picture.
    bridge().ConsumableInAppBought("paket3");
    ASSERT_TRUE(afterBuy.activeSelf());
    EXPECT_EQ(afterBuy.findPath("content/amount")->get<Label>()->text, "20000");
    EXPECT_TRUE(shown(afterBuy, "coinShower"));
    EXPECT_TRUE(shown(afterBuy, "content/coin"));
    EXPECT_FALSE(shown(afterBuy, "content/starterPack"));
    tap(afterBuy, "ok");
    EXPECT_FALSE(afterBuy.activeSelf());

    bridge().ConsumableInAppBought("starterPack");
    EXPECT_TRUE(shown(afterBuy, "content/starterPack"));
    EXPECT_TRUE(shown(afterBuy, "content/thanks"));
    EXPECT_FALSE(shown(afterBuy, "content/amount"));
    EXPECT_FALSE(shown(afterBuy, "coinShower"));
    bridge().ConsumableInAppBought("noAds_restore");
    EXPECT_TRUE(shown(afterBuy, "content/restoredText"));
    EXPECT_TRUE(shown(afterBuy, "content/noAdsPicture"));
    EXPECT_FALSE(shown(afterBuy, "content/noAdsText"));
    EXPECT_FALSE(shown(afterBuy, "content/starterPack"));
}

TEST_F(BridgeDialogs, APurchaseWithoutNetworkShowsTheNoConnectionDialog) {
    Services::setNetworkReachable(false);
    bridge().Buy_Consumable_InApp("paket1");
    // Restored before the checks, because the setting is static and this fixture has no TearDown
    // of its own to reset it.
    Services::setNetworkReachable(true);
    Object& noConnection = dialog("NoConnection");
    EXPECT_TRUE(noConnection.activeSelf());
    EXPECT_EQ(host().count("BuyCoins"), 0);
    tap(noConnection, "panel/ok");
    EXPECT_FALSE(noConnection.activeSelf());
}

}  // namespace
}  // namespace lk::testing
