/*
 * Drives the settings dialog through its controller and checks the switches, the logged events and
 * what a progress reset keeps or clears. Each test loads the main scene from a fresh store,
 * changes stored values, acts on the controller and reads the store and the dialog's child objects
 * again. A reset has two halves: the stored values change within the call, while the scene changes
 * follow over the next ticks through a transit scene. The order of the checks depends on that.
 */
#include <gmock/gmock.h>

#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/settings/settings_controller.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

/// The settings dialog in a main scene with the level order and the host bridge.
class SettingsDialog : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        EngineSetup setup;
        // The main scene is number 1, which load() uses; the third is the one a reset passes
        // through.
        setup.scenes = {"saves-loading", "settings-main", "saves-transit"};
        makeEngine(std::move(setup));
        freshStore();
    }
    void load() {
        engine().loadScene(1);
        // Gives the scene's objects time to start before a test looks at them.
        ticks(2);
    }
    Object& dialog() { return *engine().find("ui")->findChild("settings"); }
    SettingsController& settings() { return *dialog().get<SettingsController>(); }
    // Reads the object's own flag, so the answer does not depend on whether the dialog around it
    // is open.
    bool shown(const char* path) { return dialog().findPath(path)->activeSelf(); }
    // Gathers the event names from the recorded host calls. The first argument has to be there and
    // be text; otherwise at() or std::get throws and the test fails.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& c : host().callsTo("LogEventUsingFirebase")) {
            out.push_back(std::get<std::string>(c.arguments.at(0)));
        }
        return out;
    }
    std::string scene() { return engine().activeScene().name(); }
    void run(float s) { ticks(static_cast<int>(s * 60.0F) + 1); }
};

TEST_F(SettingsDialog, TogglesStartOnForANewPlayerAndStoreEachTap) {
    load();
    dialog().setActive(true);
    EXPECT_TRUE(shown("music/on"));
    EXPECT_FALSE(shown("music/off"));
    EXPECT_TRUE(shown("sound/on"));
    EXPECT_FALSE(dialog().findChild("load")->get<Button>()->interactable) << "no cloud save is known";
    // Drops the calls made while loading and opening, so that events() holds the taps alone.
    host().forget();
    settings().SetOppositeMusic();
    EXPECT_FALSE(StoredValues::getBool("music", true));
    // The key has to exist now: before the tap, "on" was merely the default for a missing value.
    EXPECT_TRUE(PlayerPrefs::HasKey("music"));
    EXPECT_TRUE(shown("music/off"));
    EXPECT_FALSE(shown("music/on"));
    // Two taps lead back to on, and each logs the state it has just reached: first off, then on.
    settings().SetOppositeSound();
    settings().SetOppositeSound();
    EXPECT_TRUE(StoredValues::getBool("sound", false));
    EXPECT_THAT(events(), ::testing::ElementsAre("btn_music_off", "btn_sound_off", "btn_sound_on"));
}

TEST_F(SettingsDialog, TheDialogShowsWhatIsStoredEachTimeItOpens) {
    load();
    StoredValues::setBool("music", false);
    StoredValues::setBool("sound", true);
    dialog().setActive(true);
    EXPECT_TRUE(shown("music/off"));
    EXPECT_FALSE(shown("music/on"));
    EXPECT_TRUE(shown("sound/on"));
    dialog().setActive(false);
    // The value changes while the dialog is closed, so only a fresh read on opening can show it.
    StoredValues::setBool("music", true);
    dialog().setActive(true);
    EXPECT_TRUE(shown("music/on"));
    EXPECT_TRUE(settings().musicOn());
}

TEST_F(SettingsDialog, AResetKeepsPurchasesCountersAndSettingsAndRestartsTheMainScene) {
    load();
    // Every value differs from what a new player would have, so a kept value cannot be mistaken
    // for a default one. The sound is left unset on purpose for the check on absent settings
    // below.
    StoredValues::setLong("coins", 1500);
    PlayerPrefs::SetInt("hintsLeft", 4);
    PlayerPrefs::SetInt("skipsLeft", 2);
    PlayerPrefs::SetInt("package_bought", 1);
    PlayerPrefs::SetInt("progress", 37);
    PlayerPrefs::SetInt("tutorialDone", 1);
    PlayerPrefs::SetString("language", "deutsch");
    StoredValues::setLong("timeEnd", 1'800'000'123);
    StoredValues::setBool("music", false);
    PlayerPrefs::SetInt("my_lvl_ach", 50);
    PlayerPrefs::SetInt("current_offer", 2);
    PlayerPrefs::DeleteKey("Version_2_11");  // the start screen marks every new player
    PlayerPrefsController& progress = *PlayerPrefsController::instance.get();
    progress.pointsArray = {900, -2, 750, -1};
    progress.FirstStart = 0;
    progress.levelDone = 3;
    dialog().setActive(true);
    settings().ResetProgress();
    // The start screen, laid out again at once, sizes the array to the order; every entry is unsolved.
    EXPECT_THAT(progress.pointsArray, ::testing::Each(-1));
    // The array in memory and the stored one have to agree, or the old points would come back with
    // the next load.
    EXPECT_EQ(StoredValues::getIntArray("points"), progress.pointsArray);
    EXPECT_EQ(progress.FirstStart, 1);
    EXPECT_EQ(progress.levelDone, 0);
    EXPECT_EQ(StoredValues::getLong("coins"), 1500);
    EXPECT_EQ(PlayerPrefs::GetInt("hintsLeft"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("skipsLeft"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("package_bought"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("start"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ftu"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("language"), "deutsch");
    EXPECT_EQ(StoredValues::getLong("timeEnd"), 1'800'000'123);
    EXPECT_FALSE(StoredValues::getBool("music", true));
    // The default is false here, so reading true proves that the reset wrote the key.
    EXPECT_TRUE(StoredValues::getBool("sound", false)) << "absent reads as on, and is kept as on";
    EXPECT_EQ(PlayerPrefs::GetInt("my_lvl_ach"), 50);
    EXPECT_EQ(PlayerPrefs::GetInt("current_offer"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("tutorialDone")) << "what belongs to the levels is gone";
    EXPECT_FALSE(PlayerPrefs::HasKey("Version_2_11")) << "a marker that was absent stays absent";
    ticks(1);
    EXPECT_EQ(scene(), "saves-transit");
    // The wait in the transit scene is about three seconds. After 1 + 175 ticks it still holds,
    // and 13 more, 189 in all, take it past 180.
    run(2.9F);
    EXPECT_EQ(scene(), "saves-transit");
    run(0.2F);
    EXPECT_EQ(scene(), "settings-main");
}

TEST_F(SettingsDialog, AResetKeepsTheVersionMarkerOnlyWhereItWas) {
    load();
    PlayerPrefs::SetString("Version_2_11", "aaa");
    // The reset is called without opening the dialog, so it cannot rely on anything set up on
    // opening.
    settings().ResetProgress();
    EXPECT_EQ(PlayerPrefs::GetString("Version_2_11"), "aaa");
    // SetUp stores no language, so a reset that saved and restored it blindly would create the
    // key.
    EXPECT_FALSE(PlayerPrefs::HasKey("language")) << "a player who never chose a language still has none";
}

}  // namespace
}  // namespace lk::testing
