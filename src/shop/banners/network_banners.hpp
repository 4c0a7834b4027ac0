#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/event.hpp"
#include "platform/banner_networks.hpp"
#include "shop/banners/banner_slot.hpp"

namespace lk {

class Camera;
class Sprite;

/// Which AdInMo template an Admix placement's slot takes: 1 for wide, 0 for normal.
enum class BannerType { wide = 0, normal = 1 };
template <>
struct EnumNames<BannerType> {
    static constexpr std::array<std::string_view, 2> names{"wide", "normal"};
};

// ---- what each network's own kit gives a surface, over the platform's networks

/// A network's unit on a surface: asks its network to fill it when it starts and puts the picture it gets on the
/// object's sprite. Each network tells its placement of the outcome in its own way.
class NetworkUnit : public Component {
public:
    std::string unit;  ///< The ad unit, as the network knows it.
    /// The size of the picture put on the surface, in pixels; zero before one came.
    int pictureWidth = 0;
    int pictureHeight = 0;

    static void describe(Schema<NetworkUnit>& schema);

protected:
    explicit NetworkUnit(BannerNetwork network) : network_(network) {}
    void whenStarted() override;
    virtual void filled() = 0;
    virtual void failed() = 0;

private:
    BannerNetwork network_;
    std::unique_ptr<BannerNetworks::Request> request_;
};

/// The Admix network's banner placement: a load-success and a load-fail event.
class AdmixBannerPlacement final : public NetworkUnit {
public:
    Event onLoadSuccess;
    Event onLoadFail;
    AdmixBannerPlacement() : NetworkUnit(BannerNetwork::Admix) {}
    static void describe(Schema<AdmixBannerPlacement>& schema);

private:
    void filled() override { onLoadSuccess.fire(); }
    void failed() override { onLoadFail.fire(); }
};

/// The Adverty network's unit, known by a number; its news goes out on class-wide events that carry the unit.
class AdvertyGameUnit final : public NetworkUnit {
public:
    using Listener = std::function<void(const AdvertyGameUnit&)>;
    /// Every subscriber hears every unit's news; the SDK never drops a subscription.
    struct Events {
        std::vector<Listener> activated, failedToActivate, deactivated, viewed;
    };
    static inline ClassWide<Events> events;
    /// The SDK was started with the game's camera.
    static inline ClassWide<bool> started{false};

    int id = 0;
    AdvertyGameUnit() : NetworkUnit(BannerNetwork::Adverty) {}
    static void describe(Schema<AdvertyGameUnit>& schema);

private:
    void filled() override;
    void failed() override;
};

/// The Anzu network's animated texture, whose callbacks a game may override; the base handling only logs.
class AnzuAnimatedTexture : public NetworkUnit {
public:
    AnzuAnimatedTexture() : NetworkUnit(BannerNetwork::Anzu) {}
    static void describe(Schema<AnzuAnimatedTexture>& schema);

    virtual void OnBeforeLoadTexture(const BannerPicture& texture);
    virtual void OnPlaybackError(int token);
    virtual void OnInterstitialEvent(bool shown, int placement);
    virtual void OnPlacementImpression(int placement);
    virtual void OnImpressionProgress(int placement, float seconds);
    virtual void OnPlaybackProgress(int placement, int played, float share);
    virtual void OnFallbackTimeout();
    virtual void OnPlacementEmpty(int placement);

private:
    void filled() override;
    void failed() override;
};

/// The AdInMo network's texture: a ready and a fail callback, and one status callback for the whole kit.
class AdinmoTexture final : public NetworkUnit {
public:
    using Callback = std::function<void(AdinmoTexture&)>;
    Callback onReady;
    Callback onFail;
    static inline ClassWide<std::function<void(const std::string&)>> status;

    AdinmoTexture() : NetworkUnit(BannerNetwork::Adinmo) {}
    static void describe(Schema<AdinmoTexture>& schema);

private:
    void filled() override;
    void failed() override;
};

// ---- the placements

/// What the four network placements share: their surface id, the network's last word, and hiding by moving away.
class NetworkBanner : public InGameBannerAD {
public:
    InGameBannerSceneID bannerID = InGameBannerSceneID::top_center;
    bool isBannerLoaded = false;  ///< The network's last signal.
    bool bannerOffseted = false;  ///< Moved away by `HidingBannerOffset`.

    static void describe(Schema<NetworkBanner>& schema);

    InGameBannerSceneID inGameBannerSceneID() const override { return bannerID; }
    bool IsBannerLoaded() override { return isBannerLoaded; }
    void TurnOnBanner() override;
    void TurnOFFBanner() override;

protected:
    /// Tells every slot.
    void report(bool loaded);
    void loadedNow();
    void failedNow();
};

/// The Admix placement: reports a load, or a failure when nothing came within 5 s.
class AdMixInGameBanner final : public NetworkBanner {
public:
    static constexpr float kLoadTimeout = 5.0F;  ///< Seconds.

    Ref<AdmixBannerPlacement> adMixBanner;
    float adinmoScaleDownValue = 340.0F;  ///< Handed to the slot's AdInMo placement.
    BannerType bannerType = BannerType::wide;

    static void describe(Schema<AdMixInGameBanner>& schema);
    InGameBannerNetworkType inGameBannerNetworkType() const override { return InGameBannerNetworkType::Admix; }

    void FailedToLoad();

private:
    void whenStarted() override;
    void success();
    void failure();
};

/// The Adverty placement: follows the unit events of its own unit only.
class AdvertyInGameBanner final : public NetworkBanner {
public:
    Ref<AdvertyGameUnit> advertyGameUnit;
    Ref<Sprite> advertyMesh;  ///< The surface's picture; off until the unit is activated.
    int sortingOrder = -6;
    bool loaded = false;  ///< The unit was activated.

    static void describe(Schema<AdvertyInGameBanner>& schema);
    InGameBannerNetworkType inGameBannerNetworkType() const override { return InGameBannerNetworkType::Adverty; }

private:
    void whenStarted() override;
    void everyFrame() override;
    bool mine(const AdvertyGameUnit& unit) const;
};

/// The Anzu placement, told by its texture's two events.
class AnzuInGameBanner final : public NetworkBanner {
public:
    Ref<class AnzuCallbacks> anzuBanner;

    static void describe(Schema<AnzuInGameBanner>& schema);
    InGameBannerNetworkType inGameBannerNetworkType() const override { return InGameBannerNetworkType::Anzu; }

private:
    void whenStarted() override;
};

/// The Anzu texture with two events for its placement: a texture came, or playback failed (an empty placement
/// counts as that too).
class AnzuCallbacks final : public AnzuAnimatedTexture {
public:
    Event OnBeforeLoadTextureEventObj;
    Event OnPlaybackErrorEventObj;

    static void describe(Schema<AnzuCallbacks>& schema);

    void OnBeforeLoadTexture(const BannerPicture& texture) override;
    void OnPlaybackError(int token) override;
    void OnPlacementEmpty(int placement) override;
};

/// The AdInMo placement: dresses and scales the picture when ready; reports only failures.
class AdinmoInGameBanner final : public NetworkBanner {
public:
    static constexpr float kDepth = 0.05F;  ///< Local z in front of its surface.
    static constexpr const char* kUnlitShader = "Adverty/AdUnlitShader";

    Ref<AdinmoTexture> adinmoTexture;
    Ref<Sprite> adinmoMesh;
    std::string advertyUnLitShader;  ///< The look the picture is dressed in, found by name.
    int sortingOrder = -6;
    float scaleDownValue = 340.0F;

    static void describe(Schema<AdinmoInGameBanner>& schema);
    InGameBannerNetworkType inGameBannerNetworkType() const override { return InGameBannerNetworkType::Adinmo; }

    void SetScaleDownValue(float value) { scaleDownValue = value; }

private:
    void whenStarted() override;
    void ready(AdinmoTexture& texture);
};

/// Starts the Adverty network with the game's camera.
class InitializeAdvertySDK final : public Component {
public:
    Ref<Camera> GameCamera;  ///< Empty: the scene's main camera, which is then kept here.

    static void describe(Schema<InitializeAdvertySDK>& schema);

private:
    void whenStarted() override;
};

}  // namespace lk
