/*
 * Takes the loading scene from its first frames to the hand-over to the main camera.
 * Loading::start builds an engine with two scenes, a fresh store and no sound output, then enters
 * scene 0; the tests move time on with run and look at scenes, objects, the mixer level and the
 * calls sent to the host. SceneLoader switches to the main scene by itself, while PustiReklamu
 * plays the part of the player's tap. What the tap removes depends on whether the main scene has
 * the host bridge.
 */
#include <gmock/gmock.h>

#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_system.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"
#include "foundation/loading/scene_loader.hpp"
#include "host/communication_controller.hpp"
#include "host/ftu_events.hpp"
#include "platform/services.hpp"
#include "support/recording_host.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {
namespace {

struct FieldOfViewCase {
    int width;
    int height;
    float degrees;
};

TEST(LoadingFieldOfView, FollowsTheScreensShape) {
    // The expected angles lie on a straight line in height / width with a slope of about 76: from
    // 2400x1080 (0.45) to 1920x1080 (0.5625) the ratio grows by 0.1125 and the angle by 8.545
    // degrees. Equal shapes, such as 1920x1080 and 1280x720, must give equal angles.
    for (const FieldOfViewCase& c : {FieldOfViewCase{1920, 1080, 49.747F}, FieldOfViewCase{1280, 720, 49.747F},
                                     FieldOfViewCase{2400, 1080, 41.202F}, FieldOfViewCase{1024, 768, 63.990F},
                                     FieldOfViewCase{1080, 1920, 142.060F}}) {
        EXPECT_NEAR(loadingFieldOfView(c.width, c.height), c.degrees, 0.001F) << c.width << "x" << c.height;
    }
}

/// The loading scene of the fixtures, loading a main scene with or without the host bridge.
class Loading : public HostTest {
protected:
    void start(const char* mainScene) {
        EngineSetup setup;
        setup.scenes = {"loading-start", mainScene};
        setup.screen = Screen{1920, 1080, 96.0F};
        makeEngine(std::move(setup));
        freshStore();
        // The temporary stream closes at the end of this statement, so the mixer file is complete
        // before SoundSystem is given its folder. master() looks up the group by the name exposed
        // here.
        std::ofstream(sounds_.path() / "main.mixer") << "<mixer><group name=\"master\" exposed=\"master\"/></mixer>";
        SoundSystem::install(engine(), SoundSetup{SoundOutput::None, sounds_.path(), 44100});
        engine().loadScene(0);
        ticks(2);
    }
    SceneLoader& loader() { return *engine().findFirst<SceneLoader>(); }
    float master() { return engine().system<SoundSystem>()->mixer().level("master").value(); }
    Object& kept(const char* name) { return *engine().find(name); }
    /// Runs the game for `s` seconds.
    void run(float s) { ticks(static_cast<int>(s * 60.0F) + 1); }

    TempFolder sounds_;
};

TEST_F(Loading, KeepsItsScreenMutedWhileTheMainSceneLoadsThenOffersToContinue) {
    start("loading-main");
    EXPECT_EQ(host().count("TrelixHasStarted"), 1);
    EXPECT_NEAR(loader().loadingCam->fieldOfView, 49.747F, 0.001F);
    EXPECT_FLOAT_EQ(master(), -80.0F);
    // start already ran 2 ticks and run(1.9F) adds 114 + 1, so 117 ticks have passed here;
    // run(0.2F) adds 13 more and makes 130. The switch of scene has to fall between the two, about
    // two seconds in at 60 ticks a second.
    run(1.9F);
    EXPECT_EQ(engine().activeScene().name(), "loading-start");
    run(0.2F);
    ASSERT_EQ(engine().activeScene().name(), "loading-main");
    for (const char* name : {"loader", "loadingCamera", "loadingScreen", "native"}) {
        EXPECT_NE(engine().find(name), nullptr) << name << " crossed the load";
    }
    EXPECT_TRUE(kept("native").child(0).activeSelf()) << "the native advert shows once the main scene is there";
    EXPECT_FALSE(kept("loadingScreen").child(SceneLoader::kContinueView).activeSelf());
    EXPECT_FLOAT_EQ(master(), -80.0F);
    // Sound and the continue view do not come with the switch itself: both must still be off just
    // after it and on one second later.
    run(1.0F);
    EXPECT_TRUE(kept("loadingScreen").child(SceneLoader::kContinueView).activeSelf());
    EXPECT_FALSE(kept("loadingScreen").child(SceneLoader::kProgressView).activeSelf());
    EXPECT_FLOAT_EQ(master(), 0.0F);
}

TEST_F(Loading, ATapWithoutTheBridgeRemovesNothing) {
    start("loading-main");
    run(3.2F);
    loader().PustiReklamu("button");
    ticks(1);
    EXPECT_EQ(kept("loader").childCount(), 3U);
    EXPECT_NE(engine().find("loadingScreen"), nullptr);
    EXPECT_NE(engine().find("loadingCamera"), nullptr);
    EXPECT_FALSE(engine().find("mainCamera")->get<Camera>()->enabled());
}

/// The funnel's steps that the host was sent, in order.
std::vector<std::string> funnel(const RecordingHost& host) {
    std::vector<std::string> steps;
    for (const auto& c : host.callsTo("LogEventUsingFirebase")) {
        const std::string& name = std::get<std::string>(c.arguments.at(0));
        // Other events logged through the same host call are left out. std::get throws if a first
        // argument is not a string.
        if (name.starts_with("ftu1_")) steps.push_back(name);
    }
    return steps;
}

TEST_F(Loading, TheFunnelCountsEachTapOnceAndOnlyForward) {
    struct Case {
        const char* location;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {"background",
         {"ftu1_step1_loading_scr_imp", "ftu1_step3_background_click", "ftu1_step3_continue_all_click",
          "ftu1_step4_home_scr_imp"}},
        {"button",
         {"ftu1_step1_loading_scr_imp", "ftu1_step3_continue_btn_click", "ftu1_step3_continue_all_click",
          "ftu1_step4_home_scr_imp"}},
    };
    // The version code belongs to the process and not to one engine, so it lasts through both
    // calls of start and has to be put back to 0 for the tests that follow.
    Services::setVersionCode(FtuEventsController::targetVersionCode);
    for (const Case& c : cases) {
        start("loading-main");  // no bridge: the tap can come again
        run(3.2F);
        loader().PustiReklamu(c.location);
        // The second, equal tap must add no step: each expected list names its click once.
        loader().PustiReklamu(c.location);
        EXPECT_EQ(funnel(host()), c.steps) << c.location;
        host().forget();
    }
    Services::setVersionCode(0);
}

TEST_F(Loading, ATapHandsOverToTheMainCameraAndAsksForTheStartAdvert) {
    start("loading-bridged");
    run(3.2F);
    loader().PustiReklamu("background");
    ticks(1);
    EXPECT_THAT(kept("loader").childCount(), 1U) << "its first two children go";
    EXPECT_EQ(kept("loader").child(0).name(), "third");
    EXPECT_EQ(engine().find("loadingScreen"), nullptr);
    EXPECT_EQ(engine().find("loadingCamera"), nullptr);
    EXPECT_NE(engine().find("native"), nullptr) << "the native advert's holder stays for the whole run";
    EXPECT_TRUE(engine().find("mainCamera")->get<Camera>()->enabled());
    EXPECT_EQ(CommunicationController::communicationController->lastInterstitialLocation, "START");
}

}  // namespace
}  // namespace lk::testing
