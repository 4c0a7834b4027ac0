#pragma once

#include <string>

#include "engine/audio/sound_refs.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Camera;
template <typename T>
class Schema;

/// The loading camera's vertical field of view in degrees for a screen of `width` by `height` pixels, so that the
/// loading screen fills a tall phone and a squarer tablet alike.
float loadingFieldOfView(int width, int height);

/// The first thing the game runs: tells the host that the game is up, keeps the loading screen on view with all sound
/// muted while the main scene loads behind it, shows the native advert, then offers a continue button. The player's
/// tap hands over to the main scene.
class SceneLoader final : public Component {
public:
    static constexpr float kMuted = -80.0F;        ///< Decibels of the master level while loading.
    static constexpr float kFullLevel = 0.0F;      ///< Decibels of the master level afterwards.
    static constexpr float kBeforeLoading = 2.0F;  ///< Seconds of game time before the main scene starts loading.
    static constexpr int kProgressView = 1;        ///< Child of `loadingScreen` shown while loading.
    static constexpr int kContinueView = 0;        ///< Child of `loadingScreen` with the continue button.
    static constexpr int kRemovedChildren = 2;     ///< Children of the loader's own object removed by the tap.

    Ref<Object> native;         ///< Holds the native advert; its first child is the advert's view.
    Ref<Camera> loadingCam;     ///< The loading scene's camera; its object goes on the continue tap.
    Ref<Object> loadingScreen;  ///< Child 0 the continue view, child 1 the progress view.
    float loadingTime = 0.0F;   ///< Seconds of game time the native advert shows before the continue view.
    int scene = 1;              ///< Build index of the scene to load: the main scene.
    MixerRef mixer;             ///< Its exposed "master" is the master level in decibels.

    static void describe(Schema<SceneLoader>& schema);

    /// Fits the loading camera to the screen and tells the native advert's close button the same figure.
    void SetLodingCamFOV();
    /// Tells the host directly that the game runs; a host that does not answer changes nothing.
    void TrelixHasStarted();
    /// Mutes, loads the main scene, shows the native advert and then the continue view.
    Routine LoadNewScene();
    /// The continue tap, from the button ("button") or the background ("background"). Does nothing but log its
    /// funnel steps while the host bridge is missing, so that the tap can be repeated once it is there.
    void PustiReklamu(std::string location);

protected:
    void whenCreated() override;
    void whenStarted() override;

private:
    /// The main camera of each later load of the main scene is switched on as it loads; set up once a run.
    static inline ClassWide<bool> cameraFollowsReloads{false};

    void setMaster(float decibels);
};

}  // namespace lk
