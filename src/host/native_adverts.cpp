/*
 * Carries a native advert from request to dialog and back to the next request. A load sets a flag;
 * the next frame step takes the texts, sets the rating row, registers the dialog's parts with the
 * network and only then tells the host that the advert is ready. Pictures come in during that same
 * step, or, once the game scene is ready, through a queue that is drained when the advert is
 * shown. Closing or clicking the dialog reports to the bridge, hides it and starts the pause
 * before the next load. Manager and dialog find each other through their class-wide references and
 * cope with a missing one.
 */
#include "host/native_adverts.hpp"

#include <cmath>

#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/picture.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "host/communication_controller.hpp"
#include "host/host_calls.hpp"
#include "platform/services.hpp"

namespace lk {

LK_COMPONENT(NativeAdsManager);
LK_COMPONENT(NativeInterstitialAdController);
LK_COMPONENT(SendPositionForCTAButton);

namespace {

/// The ad units used until the host names its own; they are the game's entries at the advert network.
constexpr const char* kBuiltInEntryUnit = "latchkey-native-entry";
constexpr const char* kBuiltInEndOfLevelUnit = "latchkey-native-end-of-level";
constexpr float kFirstRequestDelay = 1.0F;  ///< Seconds after start-up, and again after the network is ready.
constexpr float kShowDelay = 0.02F;         ///< Seconds between filling the dialog and showing it.
constexpr float kBackKeyDelay = 0.8F;       ///< Seconds before the Back key may close the dialog.
constexpr float kClickReportDelay = 1.5F;   ///< Seconds between a tap on the advert and its report.
constexpr float kTapRayLength = 30.0F;      ///< World units.
constexpr float kImageBoxWidth = 1835.5F;   ///< Canvas units.
constexpr float kImageBoxHeight = 967.1F;   ///< Canvas units.
constexpr float kColliderSidePerDegree = -8.212994F;
constexpr float kColliderSideAtZero = 725.767F;
constexpr const char* kCloseButtonName = "close_button";

// A picture without an art name becomes an empty `Picture` instead of a lookup by an empty name.
Picture pictureOf(const AdvertPicture& texture) {
    return texture.art.empty() ? Picture() : Picture::named(texture.art);
}

NativeInterstitialAdController* dialog() {
    return NativeInterstitialAdController::nativeInterstitialAdController.get().get();
}

// Gives the scene name of an object, or of the object that a component sits on; an unset reference
// gives an empty name. Registration with the network and the matching of taps both use these
// names.
template <typename T>
std::string nameOf(const Ref<T>& part) {
    if (part.get() == nullptr) return {};
    if constexpr (std::is_same_v<T, Object>) {
        return part->name();
    } else {
        return part->object().name();
    }
}

}  // namespace

// ---- rules

namespace native {

// Picks the row by strict lower bounds. A rating of 3.5 fails 3.75 but passes 3.25, so objects 0
// and 1 are shown and object 1 is clipped to half. Exactly 3.25 falls to the next row, which shows
// object 0 alone with no half.
StarRow starRow(double rating) {
    if (std::isnan(rating) || rating <= 0.0) return StarRow{};
    struct Step {
        double above;
        int shown;
        int halfClipped;
    };
    // The bounds must stay in falling order, because the first one that the rating exceeds wins.
    static constexpr Step kSteps[] = {{4.75, 3, -1}, {4.25, 3, 2},  {3.75, 2, -1},
                                      {3.25, 2, 1},  {2.75, 1, -1}, {2.25, 1, 0}};
    for (const Step& step : kSteps) {
        if (rating > step.above) return StarRow{true, step.shown, step.halfClipped, false};
    }
    // Ratings above 0 and up to 2.25 end here, with no optional star shown.
    return StarRow{true, 0, -1, true};
}

glm::vec2 nativeImageSize(int width, int height) {
    // An unknown size gets the whole box, which also keeps zero out of the divisions below.
    if (width <= 0 || height <= 0) return {kImageBoxWidth, kImageBoxHeight};
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Fills the height first and falls back to the full width when that is too wide. A 1200 × 627
    // picture would need about 1850.9 across, so it becomes 1835.5 × about 959; a square one
    // becomes 967.1 × 967.1.
    const float wanted = aspect * kImageBoxHeight;
    if (wanted <= kImageBoxWidth) return {wanted, kImageBoxHeight};
    return {kImageBoxWidth, kImageBoxWidth / aspect};
}

// A wider view gives a smaller side: 60 degrees give about 233. The result is positive below about
// 88.3 degrees.
float closeColliderSide(float fieldOfView) { return fieldOfView * kColliderSidePerDegree + kColliderSideAtZero; }

}  // namespace native

// ---- the manager

void NativeAdsManager::describe(Schema<NativeAdsManager>& schema) {
    using Self = NativeAdsManager;
    schema.field("nativeId", &Self::nativeId)
        .field("nativeIdEndLvl", &Self::nativeIdEndLvl)
        .field("appId", &Self::appId)
        .field("textBoxStars", &Self::textBoxStars)
        .field("textBoxNoStars", &Self::textBoxNoStars)
        .field("stars", &Self::stars);
    schema.operation("RequestNativeAd", &Self::RequestNativeAd)
        .operation("ShowNativeInterstitial", &Self::ShowNativeInterstitial)
        .operation("LoadNextNative", &Self::LoadNextNative)
        .operation("IsLoaded", &Self::IsLoaded)
        .operation("IsFullyLoaded", &Self::IsFullyLoaded)
        .operation("IsAdLoaded", &Self::IsAdLoaded)
        .operation("ReturnNativeInterstitialID_SPINNER", &Self::ReturnNativeInterstitialID_SPINNER)
        .operation("HandleOnAdFailedToLoad", &Self::HandleOnAdFailedToLoad)
        .operation("UpaliZvezcice", &Self::UpaliZvezcice);
}

void NativeAdsManager::whenCreated() {
    nativeAdsManager = Ref<NativeAdsManager>(this);
    if (object().parent() == nullptr) engine().keep(object());
    functionsToRunInMainThread = std::make_shared<MainThreadQueue>();
}

// The built-in units are set first, so a failed host call leaves a usable unit. The host is asked
// before `initialise`, which schedules the first request.
void NativeAdsManager::whenStarted() {
    nativeId = kBuiltInEntryUnit;
    nativeIdEndLvl = kBuiltInEndOfLevelUnit;
    if (auto id = HostCalls::askText("ReturnNativeInterstitialID_ULAZ")) nativeId = *id;
    if (auto id = HostCalls::askText("ReturnNativeInterstitial_END_LVL")) nativeIdEndLvl = *id;
    initialise();
}

void NativeAdsManager::initialise() {
    appId = HostCalls::askText("ReturnAdmobAppID").value_or(std::string());
    unifiedNativeAdLoaded = false;
    unifiedNativeAdFullyLoaded = false;
    if (NativeAdverts* network = Services::nativeAdverts()) {
        // The network may answer after the manager is gone, so the handler holds a `Ref` and
        // checks it before use.
        network->initialise([self = Ref<NativeAdsManager>(this)] {
            if (NativeAdsManager* m = self.get()) m->invoke("RequestNativeAd", kFirstRequestDelay);
        });
    }
    // This request does not wait for the network's answer. Whichever request loads an advert first
    // cancels the timed one that is still pending.
    invoke("RequestNativeAd", kFirstRequestDelay);
}

std::string NativeAdsManager::ReturnNativeInterstitialID_SPINNER() {
    return HostCalls::askText("ReturnNativeInterstitial_SPINNER").value_or(std::string());
}

// Withdraws the current advert before asking for another: flags down, host told, pictures dropped.
// That happens before the network check, so a run without a network also leaves the host knowing
// that nothing is ready.
void NativeAdsManager::RequestNativeAd() {
    unifiedNativeAdLoaded = false;
    unifiedNativeAdFullyLoaded = false;
    // Overwrites the entry unit itself, so later requests keep using the end-of-level unit.
    if (secoundTime.get()) nativeId = nativeIdEndLvl;
    HostCalls::call("NativeFullScreenLoaded", {false});
    textures.clear();
    icon.reset();
    NativeAdverts* network = Services::nativeAdverts();
    if (network == nullptr) return;
    adLoader = network->loader(nativeId);
    const Ref<NativeAdsManager> self(this);
    adLoader->load(NativeAdLoader::Handlers{[self](std::shared_ptr<NativeAdvert> advert) {
                                                if (NativeAdsManager* m = self.get())
                                                    m->HandleUnifiedNativeAdLoaded(std::move(advert));
                                            },
                                            [self](std::string reason) {
                                                if (NativeAdsManager* m = self.get())
                                                    m->HandleOnAdFailedToLoad(std::move(reason));
                                            }});
}

void NativeAdsManager::HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAdvert> advert) {
    // A timed request still pending would clear the flags and replace the advert that has just
    // arrived.
    cancelInvoke("RequestNativeAd");
    nativeAd = std::move(advert);
    if (nativeAd == nullptr) return;
    const Ref<NativeAdsManager> self(this);
    nativeAd->onPaid([self](std::int64_t value, std::string currencyCode) {
        if (NativeAdsManager* m = self.get()) m->HandleAdPaidEvent(value, std::move(currencyCode));
    });
    threadFinished = false;
    unifiedNativeAdLoaded = true;
    const std::shared_ptr<MainThreadQueue> queue = functionsToRunInMainThread;
    {
        const std::lock_guard<std::mutex> hold(queue->lock);
        // A fresh list drops picture steps that were still queued for the previous advert.
        queue->actions = std::make_shared<std::vector<std::function<void()>>>();
    }
    // Remembers the choice for this advert. The scene flag may turn on before the next frame step,
    // and reading it again there would leave an advert without a worker and without pictures.
    workerStarted_ = secoundTime.get();
    if (!workerStarted_) return;
    // The step touches the dialog and so must run on the main thread; the worker only appends it
    // to the queue.
    std::function<void()> pictureStep = [self] {
        if (NativeAdsManager* m = self.get()) m->takePictures(true);
    };
    // The worker shares ownership of the queue, so the detached thread can finish even if the
    // manager has gone.
    std::thread worker([queue, pictureStep = std::move(pictureStep)]() mutable {
        const std::lock_guard<std::mutex> hold(queue->lock);
        queue->actions->push_back(std::move(pictureStep));
    });
    // The id must be read before `detach`, after which the thread object no longer has it.
    t2 = worker.get_id();
    worker.detach();
}

void NativeAdsManager::HandleOnAdFailedToLoad(std::string reason) {
    logInfo("adverts", "no native advert: {}", reason);
    unifiedNativeAdLoaded = false;
    unifiedNativeAdFullyLoaded = false;
    // Clears a pending request first, so that one retry is scheduled and not two. With real-time
    // requests on, no retry is scheduled here.
    cancelInvoke("RequestNativeAd");
    if (!CommunicationController::realtime_request.get()) invoke("RequestNativeAd", pauseBetweenRequest);
}

void NativeAdsManager::HandleAdPaidEvent(std::int64_t value, std::string currencyCode) {
    if (CommunicationController* bridge = CommunicationController::communicationController.get().get()) {
        bridge->HandleAdPaidEvent(value, std::move(currencyCode));
    }
}

void NativeAdsManager::everyFrame() {
    if (!unifiedNativeAdLoaded) return;
    // Cleared before the work, so each arrival is handled once even when a step below returns
    // early.
    unifiedNativeAdLoaded = false;
    if (nativeAd == nullptr) return;
    NativeAdTitle = nativeAd->headline();
    NativeAdSocialContext = nativeAd->body();
    NativeAdCallToAction = nativeAd->callToAction();
    // An advert that no worker serves takes its pictures here, even when the game scene became ready meanwhile.
    if (!workerStarted_) takePictures(false);
    // Must follow the texts above, because the box without stars copies the headline and body from
    // them.
    UpaliZvezcice();
    NativeInterstitialAdController* d = dialog();
    if (d == nullptr) return;
    // A missing dialog or a refused part ends the step here: the ready flag stays false and the
    // host is not told that an advert is ready.
    if (!nativeAd->registerPart(AdvertPart::CallToAction, {nameOf(d->nativeAdCallToActionBtn)})) return;
    if (!nativeAd->registerPart(AdvertPart::Icon, {nameOf(d->nativeAdIcon)})) return;
    if (!nativeAd->registerPart(AdvertPart::Choices, {nameOf(d->adChoicesLogo)})) return;
    // The network's answer for the picture list is not a reason to hold the advert back.
    static_cast<void>(nativeAd->registerPart(AdvertPart::Images, {nameOf(d->nativeAdImage)}));
    if (!nativeAd->registerPart(AdvertPart::Body, {nameOf(d->nativeAdSocialContext)})) return;
    if (!nativeAd->registerPart(AdvertPart::Headline, {nameOf(d->nativeAdTitle)})) return;
    HostCalls::call("NativeFullScreenLoaded", {true});
    unifiedNativeAdFullyLoaded = true;
}

void NativeAdsManager::takePictures(bool markDone) {
    if (nativeAd != nullptr) {
        textures = nativeAd->images();
        icon = nativeAd->icon();
    }
    if (NativeInterstitialAdController* d = dialog()) {
        if (icon == nullptr) {
            d->nativeAdIcon->object().setActive(false);
        } else {
            d->SetImageIcon(*icon);
            // Turns the icon back on, since an earlier advert without one may have hidden it.
            d->nativeAdIcon->object().setActive(true);
        }
        if (!textures.empty()) d->SetNativeImage(textures.front());
    }
    // Set even when the advert or dialog is missing; otherwise a routine waiting for the pictures
    // would never end.
    if (markDone) threadFinished = true;
}

void NativeAdsManager::UpaliZvezcice() {
    // No advert counts as rating 0, which selects the box without stars.
    const native::StarRow row = native::starRow(nativeAd == nullptr ? 0.0 : nativeAd->starRating());
    textBoxStars->setActive(true);
    textBoxNoStars->setActive(false);
    if (!row.rated) {
        textBoxNoStars->child(0).get<Label>()->setText(NativeAdTitle);
        textBoxNoStars->child(1).get<Label>()->setText(NativeAdSocialContext);
        textBoxStars->setActive(false);
        textBoxNoStars->setActive(true);
        return;
    }
    constexpr int kOptionalStars = 3;
    for (int i = 0; i < kOptionalStars; ++i) {
        Object& star = *stars.at(static_cast<std::size_t>(i));
        const bool shown = i < row.shown;
        star.setActive(shown);
        // Hidden stars keep their clip as it was; a shown star has it switched on or off for this
        // rating.
        if (shown && !row.clipsUnchanged) {
            if (RectMask* clip = star.getInChildren<RectMask>(true)) clip->setEnabled(i == row.halfClipped);
        }
    }
    stars.at(kOptionalStars)->setActive(true);
}

// Takes one action at a time under the lock and runs it after releasing it. The mutex is not
// recursive, so an action that took the lock while it was still held would deadlock. The local
// pointer keeps the queue alive even if an action removes the manager.
void NativeAdsManager::drainQueue() {
    const std::shared_ptr<MainThreadQueue> queue = functionsToRunInMainThread;
    while (true) {
        std::function<void()> action;
        {
            const std::lock_guard<std::mutex> hold(queue->lock);
            if (queue->actions->empty()) return;
            action = std::move(queue->actions->front());
            queue->actions->erase(queue->actions->begin());
        }
        action();
    }
}

// Drains first, so a picture step that is already queued runs now and the dialog opens without
// waiting. Only an advert with a worker whose step has not run yet goes through the waiting
// routine.
void NativeAdsManager::ShowNativeInterstitial() {
    if (secoundTime.get()) drainQueue();
    if (secoundTime.get() && workerStarted_ && !threadFinished) {
        start(waitForPictures());
        return;
    }
    if (NativeInterstitialAdController* d = dialog()) d->ActiveNativeAd(true);
}

Routine NativeAdsManager::waitForPictures() {
    // The worker's action may arrive after the show request drained the queue, so each frame drains it again.
    while (!threadFinished) {
        co_await nextFrame();
        drainQueue();
    }
    if (NativeInterstitialAdController* d = dialog()) d->ActiveNativeAd(true);
}

void NativeAdsManager::LoadNextNative() {
    HostCalls::call("NativeFullScreenLoaded", {false});
    // A repeated call restarts the pause instead of adding a second load. With the 10 s default,
    // calls at 0 s and 4 s give one load at 14 s.
    if (nextLoadPending_) stop(nextLoad_);
    nextLoadPending_ = true;
    nextLoad_ = start(nextLoad());
}

Routine NativeAdsManager::nextLoad() {
    co_await seconds(pauseBetweenRequest);
    nextLoadPending_ = false;
    // Checked after the pause, so switching real-time requests on during the wait also prevents
    // this load.
    if (!CommunicationController::realtime_request.get()) RequestNativeAd();
}

// ---- the dialog

void NativeInterstitialAdController::describe(Schema<NativeInterstitialAdController>& schema) {
    using Self = NativeInterstitialAdController;
    schema.field("nativeAdTitle", &Self::nativeAdTitle)
        .field("nativeAdSocialContext", &Self::nativeAdSocialContext)
        .field("nativeAdCallToActionTxt", &Self::nativeAdCallToActionTxt)
        .field("nativeAdCallToActionBtn", &Self::nativeAdCallToActionBtn)
        .field("adChoicesLogo", &Self::adChoicesLogo)
        .field("nativeAdImage", &Self::nativeAdImage)
        .field("nativeadimage2", &Self::nativeadimage2)
        .field("nativeAdIcon", &Self::nativeAdIcon)
        .field("xCloseButton", &Self::xCloseButton)
        .field("bgColiderBtn", &Self::bgColiderBtn)
        .field("HudCamera", &Self::HudCamera)
        .field("textBox", &Self::textBox)
        .field("xCloseColliderSize", &Self::xCloseColliderSize)
        .field("back", &Self::back);
    // The timed calls below pass `SetThisActive` and `backBtn` as strings that match the names
    // given here.
    schema.operation("ActiveNativeAd", &Self::ActiveNativeAd)
        .operation("SetThisActive", &Self::SetThisActive)
        .operation("SetCloseBtnCollider", &Self::SetCloseBtnCollider)
        .operation("CloseNativeAd", &Self::CloseNativeAd)
        .operation("NativeAdClicked", &Self::NativeAdClicked)
        .operation("NativeAdCTAClicked", &Self::NativeAdCTAClicked)
        .operation("SetTextBoxPosition", &Self::SetTextBoxPosition)
        .operation("DoNothing", &Self::DoNothing)
        .operation("backBtn", &Self::backBtn);
}

void NativeInterstitialAdController::whenBuilt() {
    // The dialog starts inactive, and the manager fills it before it first shows.
    nativeInterstitialAdController = Ref<NativeInterstitialAdController>(this);
}

void NativeInterstitialAdController::whenCreated() {
    nativeInterstitialAdController = Ref<NativeInterstitialAdController>(this);
}

void NativeInterstitialAdController::whenStarted() {
    // The search may find nothing; `whenEnabled` then shows the dialog without deferring to a gift
    // screen.
    GiftScreen = Ref<Object>(engine().find("GiftScreen"));
    nativeAdImage->preserveAspect = true;
    nativeAdIcon->preserveAspect = true;
    const Ref<NativeInterstitialAdController> self(this);
    xCloseButton->onClick.add([self] {
        if (NativeInterstitialAdController* d = self.get()) d->CloseNativeAd();
    });
    if (auto* collider = xCloseButton->object().get<BoxCollider>()) collider->size = xCloseColliderSize;
    bgColiderBtn->onClick.add([] {});
}

// The gift screen is checked before the Back key is taken over, so a deferred dialog leaves before
// it changes `listenEscape` or starts the timer.
void NativeInterstitialAdController::whenEnabled() {
    if (Object* gift = GiftScreen.get(); gift != nullptr && gift->activeInHierarchy()) {
        // The gift screen's hub shows the dialog again once it closes.
        if (OnStart* hub = gift->get<OnStart>()) hub->activeDialogs.push_back(Ref<Object>(&object()));
        object().setActive(false);
        return;
    }
    BackButton::listenEscape = false;
    // Each showing blocks the Back key again for 0.8 s: a release at 0.5 s is ignored, one at 1 s
    // closes the dialog.
    back = false;
    invoke("backBtn", kBackKeyDelay);
}

// Gives the Back key back however the dialog was hidden.
void NativeInterstitialAdController::whenDisabled() { BackButton::listenEscape = true; }

void NativeInterstitialAdController::backBtn() { back = true; }

void NativeInterstitialAdController::ActiveNativeAd(bool active) {
    if (active) {
        nativeAdTitle->setText(NativeAdsManager::NativeAdTitle);
        nativeAdSocialContext->setText(NativeAdsManager::NativeAdSocialContext);
        nativeAdCallToActionTxt->setText(NativeAdsManager::NativeAdCallToAction);
        invoke("SetThisActive", kShowDelay);
        return;
    }
    // Closing and clicking both come through here, so either one leads to the next load.
    object().setActive(false);
    if (NativeAdsManager* manager = NativeAdsManager::nativeAdsManager.get().get()) manager->LoadNextNative();
}

void NativeInterstitialAdController::SetThisActive() { object().setActive(true); }

void NativeInterstitialAdController::SetImageIcon(const AdvertPicture& texture) {
    nativeAdIcon->picture = pictureOf(texture);
}

void NativeInterstitialAdController::SetNativeImage(const AdvertPicture& texture) {
    nativeadimage2->picture = pictureOf(texture);
    const glm::vec2 size = native::nativeImageSize(texture.width, texture.height);
    // Axis 0 is the width and axis 1 the height, both computed from the size that the advert
    // reports.
    if (auto* rect = nativeadimage2->object().get<RectTransform>()) {
        rect->setSize(0, size.x);
        rect->setSize(1, size.y);
    }
}

// Only stores the size. `whenStarted` copies it to the collider, so a call after that leaves the
// collider as it is.
void NativeInterstitialAdController::SetCloseBtnCollider(float fov) {
    const float side = native::closeColliderSide(fov);
    xCloseColliderSize = glm::vec3(side, side, 1.0F);
}

void NativeInterstitialAdController::CloseNativeAd() {
    if (CommunicationController* bridge = CommunicationController::communicationController.get().get()) {
        bridge->NativeInterstitialAdClosed("");
    }
    ActiveNativeAd(false);
}

// A click also ends the showing: the bridge hears of it first, then the dialog hides and the next
// load is set up.
void NativeInterstitialAdController::NativeAdClicked() {
    if (CommunicationController* bridge = CommunicationController::communicationController.get().get()) {
        bridge->NativeInterstitialClicked();
    }
    ActiveNativeAd(false);
}

void NativeInterstitialAdController::NativeAdCTAClicked() { NativeAdClicked(); }

void NativeInterstitialAdController::SetTextBoxPosition(float x) {
    Transform& t = textBox->transform();
    const glm::vec3 at = t.position();
    t.setPosition({x, at.y, at.z});
}

// Casts a ray from the pointer, 30 units long. No camera and no hit both give an empty name.
std::string NativeInterstitialAdController::objectUnderPointer() const {
    const Camera* camera = HudCamera.get();
    if (camera == nullptr) return {};
    const auto hit = physics::castRay(camera->screenPointToRay(engine().input().pointerPosition()), kTapRayLength);
    if (!hit || hit->collider.get() == nullptr) return {};
    return hit->collider->object().name();
}

void NativeInterstitialAdController::everyFrame() {
    const Input& input = engine().input();
    if (input.buttonDown(0)) raycastHitObjectName = objectUnderPointer();
    if (input.buttonUp(0)) {
        const std::string name = objectUnderPointer();
        // A tap counts only when press and release meet the same name: down on the icon and up on
        // the headline does nothing. Two misses also compare equal, which `tapped` filters out.
        if (name == raycastHitObjectName) tapped(name);
    }
    if (input.keyUp(Key::Escape) && back) {
        CloseNativeAd();
        // Another release of the key does nothing until the dialog is enabled again and its delay
        // has passed.
        back = false;
    }
}

void NativeInterstitialAdController::tapped(const std::string& name) {
    if (name.empty()) return;
    // These are the parts whose taps count as a click; the choices logo is not among them.
    if (name == nameOf(nativeAdImage) || name == nameOf(nativeAdIcon) || name == nameOf(nativeAdCallToActionBtn) ||
        name == nameOf(nativeAdTitle) || name == nameOf(nativeAdSocialContext)) {
        // Another tap restarts the delay, so taps at 0 s and 1 s give a single report at 2.5 s.
        if (clickPending_) stop(clickReport_);
        clickPending_ = true;
        clickReport_ = start(clickReport());
    } else if (name == kCloseButtonName) {
        // Goes through the button, so its `onClick` listener closes the dialog.
        xCloseButton->press();
    }
}

Routine NativeInterstitialAdController::clickReport() {
    co_await seconds(kClickReportDelay);
    // Cleared first, because this routine is about to end and a later tap must not stop its old
    // handle.
    clickPending_ = false;
    NativeAdClicked();
}

// Offers the three references to content and registers no operation.
void SendPositionForCTAButton::describe(Schema<SendPositionForCTAButton>& schema) {
    schema.field("pointLeftBottom", &SendPositionForCTAButton::pointLeftBottom)
        .field("pointUpRight", &SendPositionForCTAButton::pointUpRight)
        .field("hudKamera", &SendPositionForCTAButton::hudKamera);
}

}  // namespace lk
