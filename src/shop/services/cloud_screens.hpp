#pragma once

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Object;

/// The settings' cloud buttons: a save or a load through the host bridge's cloud-save relay.
class SaveLoadCloudHelper final : public Component {
public:
    static void describe(Schema<SaveLoadCloudHelper>& schema);

    /// Saves with `save`, otherwise loads.
    void CheckSaveLoad(bool save);
    /// Shown when the cloud is switched off; there is nothing to do.
    void CloudDisabledDialog() {}

private:
    void whenEnabled() override {}
};

/// Hides its own screen and shows its dialog whenever the device has no internet.
class NoCloudHelper final : public Component {
public:
    Ref<Object> noCloudDialog;

    static void describe(Schema<NoCloudHelper>& schema);

private:
    void everyFrame() override;
};

/// Fits the camera of the object named "LoadingCameraGplay" to the screen's shape while the cloud load shows.
class LoadingFormGplay final : public Component {
public:
    static constexpr float kFieldOfViewSlope = 75.960175F;  ///< Degrees per unit of height over width.
    static constexpr float kFieldOfViewBase = 7.0198717F;   ///< Degrees.

    static void describe(Schema<LoadingFormGplay>& schema);

private:
    void whenEnabled() override;
};

/// Shows the "signedIn" child while the client is signed in and the "signedOut" child otherwise, so that the
/// profile row offers the button that fits.
class SignInState final : public Component {
public:
    static void describe(Schema<SignInState>& schema);

private:
    void everyFrame() override;
};

}  // namespace lk

namespace lk {

/// The client's buttons for the screens of the main scene: the client lives in the loading scene for the whole run,
/// so these pass each press on to the registered one.
class PlayGamesButtons final : public Component {
public:
    static void describe(Schema<PlayGamesButtons>& schema);

    void LogujSeIzSettings(bool save);
    void IzlogujSe();
    void ProveriSignIn();
};

}  // namespace lk
