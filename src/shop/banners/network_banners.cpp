/*
 * Carries a banner network's answer from the unit that asked for it to the placement on the same
 * object, and on to the shared state event. NetworkUnit sends the request and turns the reply into
 * filled() or failed(), which each subclass passes on through its own events or callbacks; the
 * matching placement hooks these up in whenStarted. Placements then set isBannerLoaded and fire
 * the event, except that AdInMo takes a ready picture without firing it. Callbacks may outlive
 * their component, so they hold a Ref and look it up when called.
 */
#include "shop/banners/network_banners.hpp"

#include "engine/base/log.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "platform/services.hpp"

namespace lk {

LK_COMPONENT(AdmixBannerPlacement);
LK_COMPONENT(AdvertyGameUnit);
LK_COMPONENT(AdinmoTexture);
LK_COMPONENT(AdMixInGameBanner);
LK_COMPONENT(AdvertyInGameBanner);
LK_COMPONENT(AnzuInGameBanner);
LK_COMPONENT(AnzuCallbacks);
LK_COMPONENT(AdinmoInGameBanner);
LK_COMPONENT(InitializeAdvertySDK);

namespace {

constexpr std::string_view kTopic = "banners";
// Must match the operation name registered in AdMixInGameBanner::describe, since the timed call
// and its cancelling go by this text.
constexpr const char* kFailedToLoad = "FailedToLoad";

void tell(const std::vector<AdvertyGameUnit::Listener>& listeners, const AdvertyGameUnit& unit) {
    // The loop runs over a copy, since a listener that starts another Adverty placement would
    // append to the same vector and invalidate the iterators. A listener added meanwhile hears the
    // next news, not this one.
    const std::vector<AdvertyGameUnit::Listener> now = listeners;
    for (const auto& listener : now) listener(unit);
}

}  // namespace

// ---- the networks' units

void NetworkUnit::describe(Schema<NetworkUnit>& schema) {
    schema.field("unit", &NetworkUnit::unit)
        .field("pictureWidth", &NetworkUnit::pictureWidth)
        .field("pictureHeight", &NetworkUnit::pictureHeight);
}

// Without a networks service the unit fails within this call; otherwise the outcome comes through
// one of the two handlers.
void NetworkUnit::whenStarted() {
    BannerNetworks* networks = Services::bannerNetworks();
    if (networks == nullptr) {
        failed();
        return;
    }
    const Ref<NetworkUnit> self(this);
    BannerNetworks::Handlers handlers;
    handlers.filled = [self](const BannerPicture& picture) {
        NetworkUnit* unit = self.get();
        if (unit == nullptr) return;
        if (Sprite* surface = unit->object().get<Sprite>()) {
            try {
                surface->art = Picture::named(picture.art);
            } catch (const std::runtime_error& e) {
                logWarning(kTopic, "{}: {}", unit->object().path(), e.what());
            }
        }
        // The size has to be in place before filled(): the Anzu unit builds its texture argument
        // from it, and the AdInMo placement computes its scale from it.
        unit->pictureWidth = picture.width;
        unit->pictureHeight = picture.height;
        unit->filled();
    };
    handlers.failed = [self](const std::string& reason) {
        NetworkUnit* unit = self.get();
        if (unit == nullptr) return;
        logInfo(kTopic, "{}: no fill: {}", unit->object().path(), reason);
        unit->failed();
    };
    // The unit owns the request. Here unit is the ad unit's name, not the pointer that hides it
    // inside the handlers.
    request_ = networks->request(network_, unit, std::move(handlers));
}

void AdmixBannerPlacement::describe(Schema<AdmixBannerPlacement>& schema) {
    schema.inherit<NetworkUnit>();
    schema.field("onLoadSuccess", &AdmixBannerPlacement::onLoadSuccess)
        .field("onLoadFail", &AdmixBannerPlacement::onLoadFail);
}

void AdvertyGameUnit::describe(Schema<AdvertyGameUnit>& schema) {
    schema.inherit<NetworkUnit>();
    schema.field("id", &AdvertyGameUnit::id);
}

void AdvertyGameUnit::filled() { tell(events->activated, *this); }
void AdvertyGameUnit::failed() { tell(events->failedToActivate, *this); }

void AnzuAnimatedTexture::describe(Schema<AnzuAnimatedTexture>& schema) { schema.inherit<NetworkUnit>(); }

// The calls are virtual: on an AnzuCallbacks the first one fires the event that makes the
// placement report a load, before the impression is logged.
void AnzuAnimatedTexture::filled() {
    OnBeforeLoadTexture(BannerPicture{"", pictureWidth, pictureHeight});
    OnPlacementImpression(0);
}

// On an AnzuCallbacks this reaches the override that fires the playback error event, which is how
// a missing fill gets to AnzuInGameBanner.
void AnzuAnimatedTexture::failed() { OnPlacementEmpty(0); }

void AnzuAnimatedTexture::OnBeforeLoadTexture(const BannerPicture& /*texture*/) {
    logInfo(kTopic, "{}: texture", object().path());
}
void AnzuAnimatedTexture::OnPlaybackError(int token) {
    logInfo(kTopic, "{}: playback error {}", object().path(), token);
}
void AnzuAnimatedTexture::OnInterstitialEvent(bool shown, int placement) {
    logInfo(kTopic, "{}: interstitial {} {}", object().path(), shown, placement);
}
void AnzuAnimatedTexture::OnPlacementImpression(int placement) {
    logInfo(kTopic, "{}: impression {}", object().path(), placement);
}
void AnzuAnimatedTexture::OnImpressionProgress(int placement, float seconds) {
    logInfo(kTopic, "{}: impression {} {} s", object().path(), placement, seconds);
}
void AnzuAnimatedTexture::OnPlaybackProgress(int placement, int played, float share) {
    logInfo(kTopic, "{}: playback {} {} {}", object().path(), placement, played, share);
}
void AnzuAnimatedTexture::OnFallbackTimeout() { logInfo(kTopic, "{}: fallback time-out", object().path()); }
void AnzuAnimatedTexture::OnPlacementEmpty(int placement) {
    logInfo(kTopic, "{}: placement {} empty", object().path(), placement);
}

void AdinmoTexture::describe(Schema<AdinmoTexture>& schema) { schema.inherit<NetworkUnit>(); }

void AdinmoTexture::filled() {
    // An empty std::function throws when called, and status is empty until an AdinmoInGameBanner
    // has started, hence the test.
    if (status.get()) status.get()("texture ready");
    if (onReady) onReady(*this);
}

void AdinmoTexture::failed() {
    if (status.get()) status.get()("texture failed");
    if (onFail) onFail(*this);
}

// ---- what the placements share

void NetworkBanner::describe(Schema<NetworkBanner>& schema) {
    schema.inherit<InGameBannerAD>();
    schema.field("bannerID", &NetworkBanner::bannerID)
        .field("isBannerLoaded", &NetworkBanner::isBannerLoaded)
        .field("bannerOffseted", &NetworkBanner::bannerOffseted);
}

// The flag lets hiding be asked for twice and still move the object once, so that one TurnOnBanner
// brings it back. The shift is relative, so a move made while hidden is kept.
void NetworkBanner::TurnOFFBanner() {
    Transform& place = object().transform();
    if (!bannerOffseted) place.setLocalPosition(place.localPosition() + InGameBannerAdsController::HidingBannerOffset);
    bannerOffseted = true;
}

void NetworkBanner::TurnOnBanner() {
    Transform& place = object().transform();
    if (bannerOffseted) place.setLocalPosition(place.localPosition() - InGameBannerAdsController::HidingBannerOffset);
    bannerOffseted = false;
}

void NetworkBanner::report(bool loaded) {
    Banner::InGameBannerAdStateChanged->fire(loaded, inGameBannerNetworkType(), object());
}

// The flag changes before the event goes out, so a listener that asks IsBannerLoaded during the
// event gets the new answer. failedNow keeps the same order.
void NetworkBanner::loadedNow() {
    isBannerLoaded = true;
    report(true);
}

void NetworkBanner::failedNow() {
    isBannerLoaded = false;
    report(false);
}

// ---- Admix

void AdMixInGameBanner::describe(Schema<AdMixInGameBanner>& schema) {
    using Self = AdMixInGameBanner;
    schema.inherit<NetworkBanner>();
    schema.field("adMixBanner", &Self::adMixBanner)
        .field("adinmoScaleDownValue", &Self::adinmoScaleDownValue)
        .field("bannerType", &Self::bannerType);
    schema.operation("FailedToLoad", &Self::FailedToLoad);
}

void AdMixInGameBanner::whenStarted() {
    adMixBanner = Ref<AdmixBannerPlacement>(object().get<AdmixBannerPlacement>());
    if (AdmixBannerPlacement* placement = adMixBanner.get()) {
        const Ref<AdMixInGameBanner> self(this);
        placement->onLoadSuccess.add([self] {
            if (AdMixInGameBanner* banner = self.get()) banner->success();
        });
        placement->onLoadFail.add([self] {
            if (AdMixInGameBanner* banner = self.get()) banner->failure();
        });
    }
    // The watch is set even when the object has no placement component; nothing cancels it then,
    // and the failure is reported after 5 s.
    invoke(kFailedToLoad, kLoadTimeout);
}

void AdMixInGameBanner::success() {
    // Without this, a fill after 2 s would be followed by a failure at 5 s that clears
    // isBannerLoaded. A fill at 6 s, after the watch has run, is still reported as a load.
    cancelInvoke(kFailedToLoad);
    loadedNow();
}

void AdMixInGameBanner::failure() {
    // The failure is told now; the 5 s watch would tell it again and move the slot past the next network's banner.
    cancelInvoke(kFailedToLoad);
    FailedToLoad();
}

void AdMixInGameBanner::FailedToLoad() { failedNow(); }

// ---- Adverty

void AdvertyInGameBanner::describe(Schema<AdvertyInGameBanner>& schema) {
    using Self = AdvertyInGameBanner;
    schema.inherit<NetworkBanner>();
    schema.field("advertyGameUnit", &Self::advertyGameUnit)
        .field("advertyMesh", &Self::advertyMesh)
        .field("sortingOrder", &Self::sortingOrder)
        .field("loaded", &Self::loaded);
}

// Compares ids, not pointers, so units need different ids to be told apart: with ids 3 and 7, news
// from 7 also reaches the placement of 3 and is dropped here. Two units left at the default 0
// would answer for each other.
bool AdvertyInGameBanner::mine(const AdvertyGameUnit& unit) const {
    const AdvertyGameUnit* own = advertyGameUnit.get();
    return own != nullptr && own->id == unit.id;
}

void AdvertyInGameBanner::whenStarted() {
    // loaded is a described field and could come in as true; clearing it keeps everyFrame from
    // showing the surface before activation.
    loaded = false;
    if (advertyMesh.none()) advertyMesh = Ref<Sprite>(object().get<Sprite>());
    if (Sprite* mesh = advertyMesh.get()) mesh->setEnabled(false);
    advertyGameUnit = Ref<AdvertyGameUnit>(object().get<AdvertyGameUnit>());
    const Ref<AdvertyInGameBanner> self(this);
    // These lists belong to the class and are not trimmed when a placement goes; its listeners
    // stay and do nothing once the Ref gives null. News told before this point is not replayed.
    AdvertyGameUnit::Events& events = AdvertyGameUnit::events.get();
    events.activated.emplace_back([self](const AdvertyGameUnit& unit) {
        AdvertyInGameBanner* banner = self.get();
        if (banner == nullptr || !banner->mine(unit)) return;
        banner->loadedNow();
        banner->loaded = true;
    });
    const auto lost = [self](const AdvertyGameUnit& unit) {
        AdvertyInGameBanner* banner = self.get();
        if (banner != nullptr && banner->mine(unit)) banner->failedNow();
    };
    events.failedToActivate.emplace_back(lost);
    events.deactivated.emplace_back(lost);
    events.viewed.emplace_back([self](const AdvertyGameUnit& unit) {
        AdvertyInGameBanner* banner = self.get();
        if (banner != nullptr && banner->mine(unit)) logInfo(kTopic, "{}: seen", banner->object().path());
    });
}

void AdvertyInGameBanner::everyFrame() {
    if (!loaded) return;
    // The unit's picture shows once its unit is activated, at the surface's sorting.
    if (Sprite* mesh = advertyMesh.get(); mesh != nullptr && !mesh->enabled()) {
        // Sorting is written only while turning the sprite on, so a later change of sortingOrder
        // waits until the sprite has been off. While loaded holds, a sprite turned off elsewhere
        // comes back on the next frame.
        mesh->setEnabled(true);
        mesh->sortingOrder = sortingOrder;
        mesh->sortingLayer = "Default";
    }
}

// ---- Anzu

void AnzuInGameBanner::describe(Schema<AnzuInGameBanner>& schema) {
    schema.inherit<NetworkBanner>();
    schema.field("anzuBanner", &AnzuInGameBanner::anzuBanner);
}

// Without an AnzuCallbacks on the same object the placement subscribes to nothing and reports
// nothing.
void AnzuInGameBanner::whenStarted() {
    anzuBanner = Ref<AnzuCallbacks>(object().get<AnzuCallbacks>());
    AnzuCallbacks* texture = anzuBanner.get();
    if (texture == nullptr) return;
    const Ref<AnzuInGameBanner> self(this);
    texture->OnPlaybackErrorEventObj.add([self] {
        if (AnzuInGameBanner* banner = self.get()) banner->failedNow();
    });
    texture->OnBeforeLoadTextureEventObj.add([self] {
        if (AnzuInGameBanner* banner = self.get()) banner->loadedNow();
    });
}

void AnzuCallbacks::describe(Schema<AnzuCallbacks>& schema) {
    schema.inherit<AnzuAnimatedTexture>();
    schema.field("OnBeforeLoadTextureEventObj", &AnzuCallbacks::OnBeforeLoadTextureEventObj)
        .field("OnPlaybackErrorEventObj", &AnzuCallbacks::OnPlaybackErrorEventObj);
}

// Replaces the base handling, so no texture line is logged here. A fill runs from filled() through
// this override and its event to loadedNow in the placement.
void AnzuCallbacks::OnBeforeLoadTexture(const BannerPicture& /*texture*/) { OnBeforeLoadTextureEventObj.fire(); }
void AnzuCallbacks::OnPlaybackError(int /*token*/) { OnPlaybackErrorEventObj.fire(); }
void AnzuCallbacks::OnPlacementEmpty(int placement) {
    OnPlaybackErrorEventObj.fire();
    logInfo(kTopic, "EMPTY!");
    AnzuAnimatedTexture::OnPlacementEmpty(placement);
}

// ---- AdInMo

void AdinmoInGameBanner::describe(Schema<AdinmoInGameBanner>& schema) {
    using Self = AdinmoInGameBanner;
    schema.inherit<NetworkBanner>();
    schema.field("adinmoTexture", &Self::adinmoTexture)
        .field("adinmoMesh", &Self::adinmoMesh)
        .field("advertyUnLitShader", &Self::advertyUnLitShader)
        .field("sortingOrder", &Self::sortingOrder)
        .field("scaleDownValue", &Self::scaleDownValue);
    schema.operation("SetScaleDownValue", &Self::SetScaleDownValue);
}

void AdinmoInGameBanner::whenStarted() {
    advertyUnLitShader = kUnlitShader;
    adinmoMesh = Ref<Sprite>(object().get<Sprite>());
    // The callback is shared by the class and captures nothing, so each placement that starts
    // overwrites it with an equal one, and a message is logged once however many there are.
    AdinmoTexture::status = [](const std::string& message) { logInfo(kTopic, "AdInMo: {}", message); };
    adinmoTexture = Ref<AdinmoTexture>(object().get<AdinmoTexture>());
    const Ref<AdinmoInGameBanner> self(this);
    if (AdinmoTexture* texture = adinmoTexture.get()) {
        texture->onReady = [self](AdinmoTexture& t) {
            if (AdinmoInGameBanner* banner = self.get()) banner->ready(t);
        };
        texture->onFail = [self](AdinmoTexture& /*t*/) {
            if (AdinmoInGameBanner* banner = self.get()) banner->failedNow();
        };
    }
    Transform& place = object().transform();
    place.setLocalPosition({place.localPosition().x, place.localPosition().y, kDepth});
}

void AdinmoInGameBanner::ready(AdinmoTexture& texture) {
    Transform& place = object().transform();
    // Uses the size NetworkUnit stored just before, and scaleDownValue as it is now:
    // SetScaleDownValue has to be called before the picture comes to affect its scale.
    place.setLocalScale(banners::adinmoScale(static_cast<float>(texture.pictureWidth),
                                             static_cast<float>(texture.pictureHeight), scaleDownValue));
    if (Sprite* mesh = adinmoMesh.get()) {
        mesh->sortingOrder = sortingOrder;
        mesh->sortingLayer = "Default";
    }
    place.setLocalPosition({place.localPosition().x, place.localPosition().y, kDepth});
    // Kept as it is: a ready picture is not reported, so the slot's house banner stays until another network loads.
    isBannerLoaded = true;
}

// ---- the Adverty start

void InitializeAdvertySDK::describe(Schema<InitializeAdvertySDK>& schema) {
    schema.field("GameCamera", &InitializeAdvertySDK::GameCamera);
}

void InitializeAdvertySDK::whenStarted() {
    // A camera already set wins; otherwise the object tagged MainCamera is asked. If there is
    // none, the field stays empty and the start goes on.
    if (GameCamera.none()) {
        if (Object* main = engine().findWithTag("MainCamera")) GameCamera = Ref<Camera>(main->get<Camera>());
    }
    if (BannerNetworks* networks = Services::bannerNetworks()) networks->start(BannerNetwork::Adverty);
    AdvertyGameUnit::started = true;
}

}  // namespace lk
