#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"
#include "platform/native_adverts.hpp"

namespace lk {

template <typename T>
class Schema;
class Button;
class Camera;
class Image;
class Label;

namespace native {

/// How the dialog's rating row shows a star rating: objects 0 to `shown` − 1 of the three optional stars are shown
/// (the fourth always is), and of those only `halfClipped` shows half of itself.
struct StarRow {
    bool rated = false;           ///< False: the advert has no rating, and the text box without stars is used.
    int shown = 0;                ///< 0 to 3.
    int halfClipped = -1;         ///< The one clipped to half, or −1 for none.
    bool clipsUnchanged = false;  ///< The two-star row leaves the clips as they are.
};

/// The row for a rating out of 5 in half steps from 2 to 5; 0, negative or not a number is no rating.
StarRow starRow(double rating);

/// The main picture's size in the dialog: it fits a 1835.5 × 967.1 box with its aspect kept.
glm::vec2 nativeImageSize(int width, int height);

/// The close button's collider side for the loading camera's field of view (degrees).
float closeColliderSide(float fieldOfView);

}  // namespace native

/// The actions that the picture worker hands to the main thread, behind the one lock they share. The worker and the
/// loaded handler hold it only to append or to put in a new list; the main thread only to take one action off the
/// front, which it runs after letting go.
struct MainThreadQueue {
    std::mutex lock;
    std::shared_ptr<std::vector<std::function<void()>>> actions =
        std::make_shared<std::vector<std::function<void()>>>();
};

/// Loads native adverts from the advert network, puts each into the game's own full-screen dialog, tells the host
/// when one is ready, shows it when the host asks and loads the next after each show. Once the game scene is ready
/// it takes an advert's pictures through a worker thread, which hands them back through a queue run on the main
/// thread at show time.
class NativeAdsManager final : public Component {
public:
    static inline ClassWide<Ref<NativeAdsManager>> nativeAdsManager;  ///< The registered manager.
    /// Seconds before a retry after a failed load and before the next load after a show.
    static inline ClassWide<float> pauseBetweenRequest{10.0F};
    /// The current advert's headline, body and call-to-action texts.
    static inline ClassWide<std::string> NativeAdTitle;
    static inline ClassWide<std::string> NativeAdSocialContext;
    static inline ClassWide<std::string> NativeAdCallToAction;
    /// The game scene is ready: from then on adverts are for the end of a level and take their pictures at show time.
    /// Never cleared.
    static inline ClassWide<bool> secoundTime{false};

    std::string nativeId;        ///< The ad unit of the entry placement; the host's answer replaces the built-in one.
    std::string nativeIdEndLvl;  ///< The ad unit of the end-of-level placement.
    std::string appId;           ///< The network's app id as the host gives it; kept, never passed on.
    std::shared_ptr<NativeAdvert> nativeAd;    ///< The last loaded advert.
    std::shared_ptr<NativeAdLoader> adLoader;  ///< The loader of the last request; replacing it drops its handlers.
    bool unifiedNativeAdLoaded = false;        ///< An advert arrived and the per-frame step has not taken it yet.
    /// The advert is in the dialog and registered with the network; the bridge shows one only while this is set.
    bool unifiedNativeAdFullyLoaded = false;
    std::vector<AdvertPicture> textures;  ///< The advert's main pictures; the first one is shown.
    std::shared_ptr<AdvertPicture> icon;  ///< None when the advert has none.
    Ref<Object> textBoxStars;             ///< The text box beside the rating row.
    Ref<Object> textBoxNoStars;           ///< For adverts without a rating: headline in child 0, body in child 1.
    /// Four stars; the last is always shown, the others carry a clip below them that shows half the star.
    std::vector<Ref<Object>> stars;
    /// Shared with the picture worker; holds the list that the current advert's actions go to.
    std::shared_ptr<MainThreadQueue> functionsToRunInMainThread = std::make_shared<MainThreadQueue>();
    bool threadFinished = false;  ///< The current advert's queued picture step has run.
    std::thread::id t2;           ///< The last worker; it is never joined.

    static void describe(Schema<NativeAdsManager>& schema);

    void RequestNativeAd();
    void ShowNativeInterstitial();
    /// Tells the host no advert is ready and loads the next one after the pause.
    void LoadNextNative();
    bool IsLoaded() const { return unifiedNativeAdLoaded; }
    bool IsFullyLoaded() const { return unifiedNativeAdFullyLoaded; }
    bool IsAdLoaded() const { return unifiedNativeAdFullyLoaded; }
    /// The ad unit of the lucky-wheel placement; empty without an answer. Nothing asks for it yet.
    std::string ReturnNativeInterstitialID_SPINNER();

    void HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAdvert> advert);
    void HandleOnAdFailedToLoad(std::string reason);
    /// Passes on what the advert earned, in millionths of the currency.
    void HandleAdPaidEvent(std::int64_t value, std::string currencyCode);
    /// Shows the rating row, or the text box without stars for an advert without a rating.
    void UpaliZvezcice();

protected:
    void whenCreated() override;
    void whenStarted() override;
    void everyFrame() override;

private:
    /// Takes the advert's icon and main picture into the dialog; the queued action also marks itself done.
    void takePictures(bool markDone);
    /// Runs the queued actions one by one, each outside the lock.
    void drainQueue();
    /// Shows the dialog once the queued picture step has run, draining the queue each frame meanwhile.
    Routine waitForPictures();
    Routine nextLoad();
    void initialise();

    bool workerStarted_ = false;  ///< A worker was started for the current advert.
    RoutineHandle nextLoad_;
    bool nextLoadPending_ = false;
};

/// The native advert's full-screen dialog: its texts, pictures and rating, taps on the advert's parts reported as a
/// click, and closing by the close button or the Back key. Normally inactive.
class NativeInterstitialAdController final : public Component {
public:
    static inline ClassWide<Ref<NativeInterstitialAdController>> nativeInterstitialAdController;  ///< The dialog.
    /// "Tap to continue" in the player's language; the language service fills it, nothing here reads it.
    static inline ClassWide<std::string> tapToContinue;

    Ref<Label> nativeAdTitle;
    Ref<Label> nativeAdSocialContext;
    Ref<Label> nativeAdCallToActionTxt;
    Ref<Object> nativeAdCallToActionBtn;
    Ref<Object> adChoicesLogo;  ///< The network's choices logo.
    Ref<Image> nativeAdImage;   ///< Registered as the advert's picture area.
    Ref<Image> nativeadimage2;  ///< Shows the main picture.
    Ref<Image> nativeAdIcon;
    Ref<Button> xCloseButton;            ///< Its object carries a box collider.
    Ref<Button> bgColiderBtn;            ///< Behind the dialog, so that taps beside the advert do nothing.
    Ref<Camera> HudCamera;               ///< Taps on the dialog are cast through it.
    Ref<Object> textBox;                 ///< Moved by `SetTextBoxPosition`.
    glm::vec3 xCloseColliderSize{1.0F};  ///< Given to the close button's collider when the dialog is set up.
    Ref<Object> GiftScreen;              ///< The gift screen, found by name at set-up.
    bool back = false;                   ///< The Back key may close the dialog.
    std::string raycastHitObjectName;    ///< What the finger went down on.

    static void describe(Schema<NativeInterstitialAdController>& schema);

    /// True: shows the current advert's texts and the dialog 0.02 s later. False: hides it at once and has the next
    /// advert loaded.
    void ActiveNativeAd(bool active);
    void SetThisActive();
    void SetImageIcon(const AdvertPicture& texture);
    void SetNativeImage(const AdvertPicture& texture);
    /// Takes the loading camera's field of view (degrees).
    void SetCloseBtnCollider(float fov);
    void CloseNativeAd();
    void NativeAdClicked();
    void NativeAdCTAClicked();
    /// Moves the text box to world x, keeping y and z.
    void SetTextBoxPosition(float x);
    void DoNothing() {}
    void backBtn();

protected:
    void whenBuilt() override;
    void whenCreated() override;
    void whenStarted() override;
    void whenEnabled() override;
    void whenDisabled() override;
    void everyFrame() override;

private:
    /// The name of the object under the pointer through the dialog's camera; empty when none.
    std::string objectUnderPointer() const;
    void tapped(const std::string& name);
    Routine clickReport();

    RoutineHandle clickReport_;
    bool clickPending_ = false;
};

/// Sits on the call-to-action button with two markers and a camera; it affects nothing.
class SendPositionForCTAButton final : public Component {
public:
    Ref<Object> pointLeftBottom;
    Ref<Object> pointUpRight;
    Ref<Camera> hudKamera;

    static void describe(Schema<SendPositionForCTAButton>& schema);
};

}  // namespace lk
