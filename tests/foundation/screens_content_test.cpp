/*
 * Runs the loading scene and the settings, save, load and reset screens from the real asset files,
 * presses their buttons and checks what is active, what the labels say and what is stored. The
 * fixture first assembles an asset folder from the repository's files, the baked pictures and two
 * scenes written on the spot, then starts the engine on it. The tests reach the screens by paths
 * under the ui object, so the object names in the prefabs are part of what is tested. Slot
 * summaries have to be stored before the main scene loads, because the slots are filled when it
 * starts.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "engine/animation/animation_system.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_system.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/settings/settings_controller.hpp"
#include "foundation/slots/save_load_slot.hpp"
#include "host/communication_controller.hpp"
#include "support/recording_host.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {
namespace {

/// The game's own loading scene and screens, read against the pictures and sounds baked beside this program, with a
/// main scene that places the screens as the game's main scene is told to.
class ScreensContent : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        const std::filesystem::path repository = std::filesystem::path(LATCHKEY_TEST_ASSETS) / ".." / "..";
        // On Linux this link names the running program, so the baked files are found whatever the
        // working directory is.
        baked_ = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
        // One picture and one sound stand for the whole bake. The skip returns from SetUp before
        // an engine exists, and the test body does not run after it.
        if (!std::filesystem::exists(baked_ / "art" / "screens" / "card.png") ||
            !std::filesystem::exists(baked_ / "sounds" / "achievement.flac")) {
            GTEST_SKIP() << "the pictures or sounds are not baked";
        }
        // The link targets are made absolute because a relative target would be resolved from the
        // scratch folder and not from the working directory.
        for (const char* folder : {"prefabs", "texts", "animations"}) {
            std::filesystem::create_directory_symlink(std::filesystem::absolute(repository / "assets" / folder),
                                                      scratch_.path() / folder);
        }
        std::filesystem::create_directory_symlink(baked_ / "art", scratch_.path() / "art");
        // This folder is a real one and not a link, since the scene files below are written into
        // it and would otherwise land in the repository.
        std::filesystem::create_directories(scratch_.path() / "scenes");
        std::filesystem::copy_file(repository / "assets" / "scenes" / "loading.xml",
                                   scratch_.path() / "scenes" / "loading.xml");
        // The start and level lists name the same ten slots of one screen, with i running from 0
        // to 9, so slot7 comes from i = 6. The main camera is written as disabled, which lets the
        // tests see that something enabled it. The stream is a temporary, so the file is flushed
        // and closed at the end of this statement, before the engine reads it.
        std::ofstream(scratch_.path() / "scenes" / "main.xml") << R"(<scene>
  <object name="CommunicationController"><CommunicationController/></object>
  <object name="Languages"><LanguageControllerNew/></object>
  <object name="mainCamera" tag="MainCamera"><Camera enabled="false"/></object>
  <object name="ui">
    <RectTransform/>
    <Canvas camera="/mainCamera" planeDistance="5"/>
    <LoadingScreenHelper>
      <saveSlotsStartSettings><repeat for="i" count="10"><item value="saveScreen/card/slots/slot{i + 1}"/></repeat></saveSlotsStartSettings>
      <loadSlotsStartSettings><repeat for="i" count="10"><item value="loadScreen/card/slots/slot{i + 1}"/></repeat></loadSlotsStartSettings>
      <saveSlotsLevelSettings><repeat for="i" count="10"><item value="saveScreen/card/slots/slot{i + 1}"/></repeat></saveSlotsLevelSettings>
      <loadSlotsLevelSettings><repeat for="i" count="10"><item value="loadScreen/card/slots/slot{i + 1}"/></repeat></loadSlotsLevelSettings>
    </LoadingScreenHelper>
    <use prefab="screens/settings"><OnStart/></use>
    <use prefab="screens/save_slots"/>
    <use prefab="screens/load_slots"/>
    <use prefab="screens/reset"/>
    <use prefab="screens/language"/>
  </object>
</scene>)";
        std::ofstream(scratch_.path() / "scenes" / "transit.xml") << "<scene/>";
        EngineSetup setup;
        setup.assets = scratch_.path();
        // The order gives the scenes their numbers: loadScene(0) is the loading scene and
        // loadScene(1) the main one.
        setup.scenes = {"loading", "main", "transit"};
        makeEngine(std::move(setup));
        freshStore();
        SoundSystem::install(engine(), SoundSetup{SoundOutput::None, baked_ / "sounds", 44100});
        AnimationSystem::install(engine());
        // The English captions expected below, such as "Empty slot", depend on this choice.
        PlayerPrefs::SetString("language", "english");
    }
    // Turns seconds into ticks at 60 a second, plus one to get past the boundary: 4.0 gives 241
    // ticks.
    void run(float s) { ticks(static_cast<int>(s * 60.0F) + 1); }
    // Looks the object up anew on each call, so no reference is kept from a scene that has since
    // been replaced. The path has to exist, as the result is dereferenced at once.
    Object& ui(const std::string& path) { return *engine().find("ui")->findPath(path); }
    void press(const std::string& path) { ui(path).get<Button>()->press(); }

    std::filesystem::path baked_;
    // The asset root that the engine reads: links to the real folders and its own scenes folder.
    TempFolder scratch_;
};

TEST_F(ScreensContent, TheLoadingSceneHandsOverToTheMainSceneOnTheContinueButton) {
    engine().loadScene(0);
    ticks(2);
    Mixer& mixer = engine().system<SoundSystem>()->mixer();
    EXPECT_FLOAT_EQ(mixer.level("master").value(), -80.0F) << "silent while loading";
    // Long enough for the loading scene to finish by itself; the button is needed only for the
    // step after it.
    run(4.0F);
    ASSERT_EQ(engine().activeScene().name(), "main");
    EXPECT_FLOAT_EQ(mixer.level("master").value(), 0.0F);
    // The loading screen is still found although the active scene is now main, so it outlives the
    // scene it came from until the button is pressed.
    Object& screen = *engine().find("loadingScreen");
    ASSERT_TRUE(screen.child(0).activeInHierarchy()) << "the continue view shows";
    EXPECT_EQ(screen.findPath("continue/button/label")->get<Label>()->text, "Tap to continue");
    screen.findPath("continue/button")->get<Button>()->press();
    // One tick is enough for the screen and its camera to be gone. The loader object itself stays,
    // with no children left.
    ticks(1);
    EXPECT_EQ(engine().find("loadingScreen"), nullptr);
    EXPECT_EQ(engine().find("loadingCamera"), nullptr);
    EXPECT_EQ(engine().find("loader")->childCount(), 0U);
    EXPECT_TRUE(engine().find("mainCamera")->get<Camera>()->enabled());
    // A reset or a restore loads the main scene again, with no loading screen before it: its camera starts at once.
    engine().loadScene(1);
    ticks(2);
    EXPECT_TRUE(engine().find("mainCamera")->get<Camera>()->enabled());
}

TEST_F(ScreensContent, TheScreensOpenEachOtherAndTheirSlotsFollowTheSummaries) {
    // Only slot 7 gets a summary, and only two of its values; slot 3 serves as the empty one
    // further down.
    PlayerPrefs::SetString("imeUredjaja7", "Pixel 7");
    PlayerPrefs::SetString("TrenutniLevelZaLoadSave7", "31");
    engine().loadScene(1);
    ticks(2);
    EXPECT_NE(ui("settings").get<OnStart>(), nullptr) << "what a screen's use holds goes on the screen itself";
    ui("settings").setActive(true);
    press("settings/card/sound/switch");
    // The default is the opposite of the expected value, so a tap that stored nothing would read
    // as true and fail.
    EXPECT_FALSE(StoredValues::getBool("sound", true));
    EXPECT_TRUE(ui("settings/card/sound/switch/off").activeSelf());
    press("settings/card/buttons/save");
    EXPECT_TRUE(ui("saveScreen").activeSelf());
    SaveLoadSlot& seventh = *ui("saveScreen/card/slots/slot7").get<SaveLoadSlot>();
    EXPECT_FALSE(seventh.empty);
    EXPECT_EQ(ui("saveScreen/card/slots/slot7/device").get<Label>()->text, "Pixel 7");
    EXPECT_EQ(ui("saveScreen/card/slots/slot7/details/level").get<Label>()->text, "31");
    EXPECT_EQ(ui("loadScreen/card/slots/slot3/empty").get<Label>()->text, "Empty slot");

    // Slot 7 is filled, so a press asks first. The answer yes starts the save: the sync dialog
    // shows and the close button is held until the bridge reports an outcome.
    press("saveScreen/card/slots/slot7");
    EXPECT_TRUE(ui("saveScreen/dialogs/overwrite").activeSelf());
    press("saveScreen/dialogs/overwrite/card/yes");
    EXPECT_FALSE(ui("saveScreen/dialogs/overwrite").activeSelf());
    EXPECT_TRUE(ui("saveScreen/dialogs/sync").activeSelf());
    EXPECT_TRUE(SaveLoadSlot::waitForSuccessfulSave.get());
    EXPECT_FALSE(ui("saveScreen/card/close").get<Button>()->interactable);
    // The bridge is the one placed by main.xml. The test calls its answer methods directly, in
    // place of the host.
    CommunicationController& bridge = *CommunicationController::communicationController.get();
    bridge.GreskaUSnimanju("");
    EXPECT_TRUE(ui("saveScreen/card/close").get<Button>()->interactable) << "a failed save frees the screen";
    EXPECT_FALSE(ui("saveScreen/dialogs/sync").activeSelf());
    EXPECT_FALSE(ui("saveScreen/dialogs/saved").activeSelf());
    // The same slot is saved again after the failure, which shows that the failed attempt left
    // nothing behind that blocks a new one.
    press("saveScreen/card/slots/slot7");
    press("saveScreen/dialogs/overwrite/card/yes");
    bridge.UspesnoSnimljenoNaClaud("");
    EXPECT_TRUE(ui("saveScreen/dialogs/saved").activeSelf());
    EXPECT_TRUE(ui("saveScreen/card/close").get<Button>()->interactable);
    press("saveScreen/dialogs/saved/card/ok");
    press("saveScreen/card/close");
    EXPECT_FALSE(ui("saveScreen").activeSelf());
    EXPECT_TRUE(ui("settings").activeSelf()) << "closing a screen leaves the one under it";

    EXPECT_FALSE(ui("settings/card/buttons/load").get<Button>()->interactable) << "no cloud save is known";
    // The load button in the settings is not interactable here, so the test opens the screen
    // itself.
    ui("loadScreen").setActive(true);
    press("loadScreen/card/slots/slot3");
    EXPECT_FALSE(ui("loadScreen/dialogs/confirmLoad").activeSelf());
    press("loadScreen/card/slots/slot7");
    EXPECT_TRUE(ui("loadScreen/dialogs/confirmLoad").activeSelf());
    // The time scale is set to zero as in a paused game. With it left there, a wait counted in
    // game time would not end, so the answer yes has to set it back to 1.
    engine().time().setTimeScale(0.0F);
    press("loadScreen/dialogs/confirmLoad/card/yes");
    EXPECT_EQ(engine().time().timeScale(), 1.0F) << "a restore waits in game time";
    EXPECT_FALSE(ui("loadScreen/dialogs/confirmLoad").activeSelf());
    press("loadScreen/card/slots/slot7");
    press("loadScreen/dialogs/confirmLoad/card/no");
    EXPECT_FALSE(ui("loadScreen/dialogs/confirmLoad").activeSelf());
    press("loadScreen/card/close");

    // The first round answers no and must leave the progress of 20 alone; the second answers yes
    // from a paused game and must clear it.
    press("settings/card/buttons/reset");
    ASSERT_TRUE(ui("resetScreen").activeSelf());
    PlayerPrefs::SetInt("progress", 20);
    press("resetScreen/card/no");
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 20);
    EXPECT_FALSE(ui("resetScreen").activeSelf());
    press("settings/card/buttons/reset");
    engine().time().setTimeScale(0.0F);
    press("resetScreen/card/yes");
    EXPECT_EQ(engine().time().timeScale(), 1.0F) << "the reset waits in game time";
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 0);
    // The sound was switched off by the first tap of this test. Reading with the default true
    // shows that the stored key itself is still there.
    EXPECT_FALSE(StoredValues::getBool("sound", true)) << "settings survive the reset";
}

}  // namespace
}  // namespace lk::testing
