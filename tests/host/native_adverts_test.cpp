/*
 * Follows a native advert from its load to the closing of its dialog. The pure rules for the
 * rating row and the picture size come first. After that a fake network records each load and lets
 * the test decide when it succeeds or fails; the manager takes a delivered advert over in a later
 * tick, registers its parts, copies its texts and shows the dialog. The shared flags
 * realtime_request and secoundTime change when loads are made and whether a worker thread prepares
 * the pictures. The last test uses the packaged dialog and the desktop placeholder instead.
 */
#include "host/native_adverts.hpp"

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "engine/physics/physics.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "host/communication_controller.hpp"
#include "host/interstitial_controller.hpp"
#include "platform/desktop/desktop_services.hpp"
#include "support/recording_host.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {
namespace {

using CC = CommunicationController;

// ---- rules

TEST(NativeRules, TheRatingRowShowsHalfStepsFromTwoToFive) {
    struct Case {
        double rating;
        bool rated;
        int shown;
        int halfClipped;
        bool clipsUnchanged;
    };
    // NaN compares false with every number, so a check such as rating <= 0 alone would let it pass
    // as a rating.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Two stars are fixed and shown counts the optional ones after them; halfClipped is the index
    // of the optional star cut in half, or -1. So 4.3 gives 2 + 3 stars with the last one halved,
    // which reads as 4.5. A rating on a quarter belongs to the lower step: 4.75 still reads as
    // 4.5, and 4.25 as 4. Both 0.1 and 2.25 leave just the two fixed stars.
    for (const Case& c : std::vector<Case>{{4.8, true, 3, -1, false},
                                           {4.75, true, 3, 2, false},
                                           {4.3, true, 3, 2, false},
                                           {4.25, true, 2, -1, false},
                                           {3.5, true, 2, 1, false},
                                           {3.0, true, 1, -1, false},
                                           {2.5, true, 1, 0, false},
                                           {2.25, true, 0, -1, true},
                                           {0.1, true, 0, -1, true},
                                           {0.0, false, 0, -1, false},
                                           {-1.0, false, 0, -1, false},
                                           {nan, false, 0, -1, false}}) {
        const native::StarRow row = native::starRow(c.rating);
        EXPECT_EQ(row.rated, c.rated) << c.rating;
        EXPECT_EQ(row.shown, c.shown) << c.rating;
        EXPECT_EQ(row.halfClipped, c.halfClipped) << c.rating;
        EXPECT_EQ(row.clipsUnchanged, c.clipsUnchanged) << c.rating;
    }
}

// The box is 1835.5 by 967.1. A 1200 by 628 picture is wider in proportion, so it fills the width
// and its height becomes 1835.5 * 628 / 1200, about 960.6. The square and the tall picture are
// limited by the height: 967.1 * 500 / 1000 is 483.55.
TEST(NativeRules, TheMainPictureFitsItsBoxWithItsAspectKept) {
    const glm::vec2 wide = native::nativeImageSize(1200, 628);
    EXPECT_FLOAT_EQ(wide.x, 1835.5F);
    EXPECT_NEAR(wide.y, 960.6F, 0.05F);
    EXPECT_EQ(native::nativeImageSize(1000, 1000), glm::vec2(967.1F, 967.1F));
    const glm::vec2 tall = native::nativeImageSize(500, 1000);
    EXPECT_NEAR(tall.x, 483.55F, 0.01F);
    EXPECT_FLOAT_EQ(tall.y, 967.1F);
    // A picture without a size must not divide by zero.
    EXPECT_EQ(native::nativeImageSize(0, 0), glm::vec2(1835.5F, 967.1F));
    EXPECT_NEAR(native::closeColliderSide(60.0F), 232.988F, 0.001F);
}

// ---- a network that the test answers by hand

class FakeAdvert final : public NativeAdvert {
public:
    std::string title = "Title";
    std::string text = "Body";
    std::string action = "Install";
    double rating = 4.8;
    std::shared_ptr<AdvertPicture> iconPicture = std::make_shared<AdvertPicture>(AdvertPicture{"", 64, 64});
    std::vector<AdvertPicture> pictures;
    AdvertPart refuses = AdvertPart::Images;  ///< The one part whose registration fails; pictures never stop it.
    bool refuse = false;
    std::vector<AdvertPart> registered;

    std::string headline() const override { return title; }
    std::string body() const override { return text; }
    std::string callToAction() const override { return action; }
    double starRating() const override { return rating; }
    std::shared_ptr<AdvertPicture> icon() const override { return iconPicture; }
    std::vector<AdvertPicture> images() const override { return pictures; }
    // The part is noted before the answer is given, so the list includes a refused part too.
    bool registerPart(AdvertPart part, const std::vector<std::string>& /*objects*/) override {
        registered.push_back(part);
        return !(refuse && part == refuses);
    }
    void onPaid(Paid paid) override { paidHandler = std::move(paid); }
    Paid paidHandler;
};

// Holds one waiting load: a second load replaces the handlers of the first. deliver() and fail()
// use the handlers up, so a new load must come before a test can answer again.
class FakeNetwork final : public NativeAdverts {
public:
    std::vector<std::string> units;  ///< The ad unit of each load, in order.
    NativeAdLoader::Handlers pending;
    std::function<void()> initialised;

    // The callback is stored and the tests do not call it, so the loads they see do not wait for
    // it.
    void initialise(std::function<void()> done) override { initialised = std::move(done); }
    std::unique_ptr<NativeAdLoader> loader(const std::string& adUnitId) override {
        return std::make_unique<Loader>(*this, adUnitId);
    }
    void deliver(std::shared_ptr<NativeAdvert> advert) {
        // The handlers are taken out before the call, so a load started inside the callback can
        // leave its own handlers in pending.
        auto handlers = std::exchange(pending, {});
        ASSERT_TRUE(handlers.loaded) << "no load is waiting";
        handlers.loaded(std::move(advert));
    }
    void fail() {
        auto handlers = std::exchange(pending, {});
        ASSERT_TRUE(handlers.failed) << "no load is waiting";
        handlers.failed("no fill");
    }

private:
    class Loader final : public NativeAdLoader {
    public:
        Loader(FakeNetwork& network, std::string unit) : network_(network), unit_(std::move(unit)) {}
        void load(Handlers handlers) override {
            network_.units.push_back(unit_);
            network_.pending = std::move(handlers);
        }

    private:
        // A plain reference, so the network must outlive its loaders; the fixture holds the
        // network through a shared pointer.
        FakeNetwork& network_;
        std::string unit_;
    };
};

constexpr int kTicksPerSecond = 60;

/// A manager and its dialog built as the loading scene holds them, a camera for the dialog's taps, a bridge and its
/// interstitial front.
class NativeAds : public HostTest {
protected:
    // The network is in Services before the manager exists, and both the flag and the host's
    // answer are false, so failed loads are retried without being asked for. The dialog stays
    // active for one tick, in which its set-up runs, and is then hidden so that a test can see it
    // appear.
    void SetUp() override {
        HostTest::SetUp();
        PhysicsSystem::install(engine());
        network_ = std::make_shared<FakeNetwork>();
        Services::setNativeAdverts(network_);
        CC::realtime_request = false;
        host().willReturn("CheckRealtimeRequest", false);
        bridge_ = &engine().create(std::string(CC::kObjectName)).add<CC>();
        front_ = &engine().create("InterstitialController").add<InterstitialController>();
        front_->onNextLevelInterstitial.add([this] { ++levelChanges_; });
        buildDialog();
        buildManager();
        ticks(1);
        dialogObject().setActive(false);
    }
    void TearDown() override {
        Services::setNativeAdverts(nullptr);
        HostTest::TearDown();
    }

    /// A labelled, tappable part of the dialog at x along the row of parts at depth 5.
    template <typename T>
    T& part(const std::string& name, float x) {
        // With dialog_ still null the part would have no parent, so buildDialog() sets dialog_
        // before it makes the first part.
        Object& o = engine().create(name, dialog_ == nullptr ? nullptr : &dialog_->object());
        o.transform().setPosition({x, 0.0F, 5.0F});
        // 0.8 is less than the spacing of 1.0 between the parts, so neighbouring colliders do not
        // touch and a tap meets one part.
        o.add<BoxCollider>().size = glm::vec3(0.8F);
        return o.add<T>();
    }
    void buildDialog() {
        Object& camera = engine().create("HudCamera");
        camera_ = &camera.add<Camera>();
        Object& root = engine().create("NativeAd");
        root.setTag("native");
        dialog_ = &root.add<NativeInterstitialAdController>();
        auto& d = *dialog_;
        d.HudCamera = Ref<Camera>(camera_);
        d.nativeAdTitle = Ref<Label>(&part<Label>("headline", -2.0F));
        d.nativeAdSocialContext = Ref<Label>(&part<Label>("body", -1.0F));
        d.nativeAdIcon = Ref<Image>(&part<Image>("icon", 0.0F));
        d.nativeAdImage = Ref<Image>(&part<Image>("image", 1.0F));
        d.xCloseButton = Ref<Button>(&part<Button>("close_button", 2.0F));
        Object& cta = engine().create("cta", &root);
        d.nativeAdCallToActionBtn = Ref<Object>(&cta);
        d.nativeAdCallToActionTxt = Ref<Label>(&engine().create("ctaText", &cta).add<Label>());
        d.adChoicesLogo = Ref<Object>(&engine().create("choices", &root));
        Object& picture = engine().create("picture", &root);
        picture.add<RectTransform>();
        d.nativeadimage2 = Ref<Image>(&picture.add<Image>());
        d.bgColiderBtn = Ref<Button>(&engine().create("background", &root).add<Button>());
        d.textBox = Ref<Object>(&engine().create("textBox", &root));
    }
    void buildManager() {
        Object& root = engine().create("NativeAdsManager");
        manager_ = &root.add<NativeAdsManager>();
        Object& withStars = engine().create("textBoxStars", &root);
        Object& withoutStars = engine().create("textBoxNoStars", &root);
        // The order matters: the tests read the headline as child 0 and the body as child 1.
        engine().create("headline", &withoutStars).add<Label>();
        engine().create("body", &withoutStars).add<Label>();
        manager_->textBoxStars = Ref<Object>(&withStars);
        manager_->textBoxNoStars = Ref<Object>(&withoutStars);
        for (int i = 0; i < 4; ++i) {
            Object& star = engine().create("star" + std::to_string(i), &withStars);
            star.add<RectMask>();
            manager_->stars.push_back(Ref<Object>(&star));
        }
    }

    /// Runs the start-up request and answers it with `advert`; the advert is taken in the next tick.
    void loadAdvert(const std::shared_ptr<FakeAdvert>& advert) {
        ticks(kTicksPerSecond + 1);
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_FALSE(network_->units.empty());
        network_->deliver(advert);
        ticks(1);
    }
    // Press and release go into separate ticks. Different names make a press that is released on
    // another part.
    void tap(const std::string& downOn, const std::string& upOn) {
        pointer(InputEvent::Kind::PointerDown, downOn);
        ticks(1);
        pointer(InputEvent::Kind::PointerUp, upOn);
        ticks(1);
    }
    void pointer(InputEvent::Kind kind, const std::string& on) {
        Object* target = engine().find(on);
        ASSERT_NE(target, nullptr) << on;
        // Events carry screen coordinates, so the part's world position is converted by the
        // dialog's own camera.
        const glm::vec3 screen = camera_->worldToScreenPoint(target->transform().position());
        InputEvent e;
        e.kind = kind;
        e.position = {screen.x, screen.y};
        engine().input().queue(e);
    }
    void pressKey(Key key) {
        InputEvent down;
        down.kind = InputEvent::Kind::KeyDown;
        down.key = key;
        engine().input().queue(down);
        ticks(1);
        InputEvent up = down;
        up.kind = InputEvent::Kind::KeyUp;
        engine().input().queue(up);
        ticks(1);
    }
    /// Shows a loaded advert and lets its dialog appear.
    void showDialog() {
        manager_->ShowNativeInterstitial();
        ticks(3);
        ASSERT_TRUE(dialogObject().activeSelf());
    }
    // Lists the flags in call order, so back() is what the host was told last.
    std::vector<bool> nativeLoadedCalls() const {
        std::vector<bool> flags;
        for (const auto& c : host().callsTo("NativeFullScreenLoaded"))
            flags.push_back(std::get<bool>(c.arguments.at(0)));
        return flags;
    }
    // nativeLoadedCalls() is const and needs a const way to the host. Declaring this overload
    // hides the one in HostTest, and the using line after it brings that one back.
    const RecordingHost& host() const { return const_cast<NativeAds*>(this)->HostTest::host(); }
    using HostTest::host;

    Object& dialogObject() { return dialog_->object(); }
    NativeInterstitialAdController& dialog() { return *dialog_; }
    NativeAdsManager& manager() { return *manager_; }
    FakeNetwork& network() { return *network_; }
    CC& bridge() { return *bridge_; }
    int levelChanges() const { return levelChanges_; }

private:
    std::shared_ptr<FakeNetwork> network_;
    CC* bridge_ = nullptr;
    InterstitialController* front_ = nullptr;
    Camera* camera_ = nullptr;
    NativeInterstitialAdController* dialog_ = nullptr;
    NativeAdsManager* manager_ = nullptr;
    int levelChanges_ = 0;
};

// The host is told false when the load goes out and true once the advert is ready. The order of
// registration is part of the check, with the headline last.
TEST_F(NativeAds, AnAdvertIsReadyOnceItsPartsAreRegisteredAndItsTextsCopied) {
    auto advert = std::make_shared<FakeAdvert>();
    loadAdvert(advert);
    EXPECT_THAT(network().units, ::testing::ElementsAre("latchkey-native-entry"));
    EXPECT_TRUE(manager().unifiedNativeAdFullyLoaded);
    EXPECT_THAT(nativeLoadedCalls(), ::testing::ElementsAre(false, true));
    EXPECT_THAT(advert->registered,
                ::testing::ElementsAre(AdvertPart::CallToAction, AdvertPart::Icon, AdvertPart::Choices,
                                       AdvertPart::Images, AdvertPart::Body, AdvertPart::Headline));
    EXPECT_EQ(NativeAdsManager::NativeAdTitle.get(), "Title");
    // Five stars: every optional star shown, none clipped.
    for (int i = 0; i < 3; ++i) {
        // The first three entries are the optional stars, and a rating of 4.8 shows them all. A
        // star is clipped when its mask is enabled.
        Object& star = *manager().stars[static_cast<std::size_t>(i)];
        EXPECT_TRUE(star.activeSelf());
        EXPECT_FALSE(star.get<RectMask>()->enabled());
    }
    EXPECT_TRUE(manager().textBoxStars->activeSelf());
    EXPECT_FALSE(manager().textBoxNoStars->activeSelf());

    showDialog();
    EXPECT_EQ(dialog().nativeAdTitle->text, "Title");
    EXPECT_EQ(dialog().nativeAdCallToActionTxt->text, "Install");
}

// The start-up load goes out even with realtime_request on. After its failure it is the preload,
// not a timed retry, that starts the second load.
TEST_F(NativeAds, ThePreloadAsksForAnAdvertOnlyWhenNoneIsLoadedAndThePaidEventReachesTheHost) {
    CC::realtime_request = true;
    ticks(kTicksPerSecond + 1);
    network().fail();
    bridge().LoadInterstitial("SPINNER");
    EXPECT_EQ(network().units.size(), 2U);
    auto advert = std::make_shared<FakeAdvert>();
    network().deliver(advert);
    // No tick has passed since the delivery, so the parts are not registered yet. The advert must
    // already count as loaded, or a second one would be requested.
    bridge().LoadInterstitial("SPINNER");
    EXPECT_EQ(network().units.size(), 2U);

    ASSERT_TRUE(advert->paidHandler);
    advert->paidHandler(1234, "EUR");
    const auto paid = host().callsTo("TotalRevenueChanged");
    ASSERT_EQ(paid.size(), 1U);
    // std::get needs the exact stored type, so the amount must reach the host as a 64-bit integer.
    EXPECT_EQ(std::get<std::int64_t>(paid[0].arguments.at(0)), 1234);
    EXPECT_EQ(std::get<std::string>(paid[0].arguments.at(1)), "EUR");
}

TEST_F(NativeAds, AnAdvertWithoutRatingUsesTheTextBoxWithoutStars) {
    auto advert = std::make_shared<FakeAdvert>();
    advert->rating = 0.0;
    loadAdvert(advert);
    EXPECT_FALSE(manager().textBoxStars->activeSelf());
    EXPECT_TRUE(manager().textBoxNoStars->activeSelf());
    EXPECT_EQ(manager().textBoxNoStars->child(0).get<Label>()->text, "Title");
    EXPECT_EQ(manager().textBoxNoStars->child(1).get<Label>()->text, "Body");
}

// The headline stands for the required parts. RequestNativeAd() is called directly because the few
// ticks of this test end before the start-up request is due.
TEST_F(NativeAds, ARefusedRegistrationLeavesTheAdvertNotReadyButARefusedPictureListDoesNot) {
    for (const AdvertPart refused : {AdvertPart::Headline, AdvertPart::Images}) {
        SCOPED_TRACE(static_cast<int>(refused));
        auto advert = std::make_shared<FakeAdvert>();
        advert->refuse = true;
        advert->refuses = refused;
        host().forget();
        manager().RequestNativeAd();
        network().deliver(advert);
        ticks(1);
        const bool ready = refused == AdvertPart::Images;
        EXPECT_EQ(manager().unifiedNativeAdFullyLoaded, ready);
        EXPECT_EQ(nativeLoadedCalls().back(), ready);
    }
}

// The pause is 10 s: after 9 s there is still one load, and 61 ticks later there are two. With
// realtime_request on, 20 s after a failure bring no further load; the third load is the test's
// own request.
TEST_F(NativeAds, AFailedLoadTriesAgainAfterThePauseUnlessAdvertsAreAskedForAsNeeded) {
    ticks(kTicksPerSecond + 1);
    network().fail();
    ticks(9 * kTicksPerSecond);
    EXPECT_EQ(network().units.size(), 1U);
    ticks(kTicksPerSecond + 1);
    EXPECT_EQ(network().units.size(), 2U);

    CC::realtime_request = true;
    network().fail();
    ticks(20 * kTicksPerSecond);
    EXPECT_EQ(network().units.size(), 2U);
    // Nor does a closed dialog start a load by itself.
    manager().RequestNativeAd();
    network().deliver(std::make_shared<FakeAdvert>());
    ticks(1);
    showDialog();
    dialog().CloseNativeAd();
    ticks(20 * kTicksPerSecond);
    EXPECT_EQ(network().units.size(), 3U);
    EXPECT_FALSE(dialogObject().activeSelf());
}

TEST_F(NativeAds, AfterTheGameSceneIsReadyThePicturesComeThroughTheWorkerBeforeTheDialogShows) {
    // This sets secoundTime, after which a load uses the end-of-level unit and a delivered advert
    // has its pictures prepared by the worker.
    bridge().GameSceneReady();
    EXPECT_TRUE(NativeAdsManager::secoundTime.get());
    ticks(10 * kTicksPerSecond + 1);
    ASSERT_THAT(network().units, ::testing::Contains("latchkey-native-end-of-level"));
    auto advert = std::make_shared<FakeAdvert>();
    advert->pictures = {AdvertPicture{"", 1200, 628}};
    network().deliver(advert);
    ticks(1);
    ASSERT_TRUE(manager().unifiedNativeAdFullyLoaded);

    bool picturesBeforeShowing = false;
    dialogObject().setActive(false);
    manager().ShowNativeInterstitial();
    EXPECT_FALSE(dialogObject().activeSelf());
    // The worker runs on its own time: give it up to two seconds of real time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Ticks move the engine's time but not the worker, so the loop also sleeps to let the worker
    // run. The deadline ends the loop if the dialog never appears.
    while (!dialogObject().activeSelf() && std::chrono::steady_clock::now() < until) {
        ticks(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The check is made in the first tick that shows the dialog, so the width must be set by
        // then: a 1200 by 628 picture fills the full 1835.5.
        if (dialogObject().activeSelf()) {
            const glm::vec2 size = dialog().nativeadimage2->object().get<RectTransform>()->size();
            picturesBeforeShowing = manager().threadFinished && std::abs(size.x - 1835.5F) < 0.01F;
        }
    }
    EXPECT_TRUE(dialogObject().activeSelf());
    EXPECT_TRUE(picturesBeforeShowing);
    EXPECT_TRUE(dialog().nativeAdIcon->object().activeSelf());
}

TEST_F(NativeAds, AShowRightAfterEachLoadWaitsForTheWorkerHoweverLateItComes) {
    // The show drains the queue while the worker may still be on its way, so the wait must drain it too; run under
    // the thread sanitizer, this is also where the worker and the main thread meet at the queue.
    CC::realtime_request = true;
    NativeAdsManager::secoundTime = true;
    int shown = 0;
    for (int round = 0; round < 50; ++round) {
        manager().RequestNativeAd();
        auto advert = std::make_shared<FakeAdvert>();
        advert->pictures = {AdvertPicture{"", 100 + round, 100}};
        network().deliver(advert);
        // No tick lies between the delivery and this call, so the worker may be finished, running
        // or not yet started when the show begins.
        manager().ShowNativeInterstitial();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!dialogObject().activeSelf() && std::chrono::steady_clock::now() < until) {
            ticks(1);
            std::this_thread::yield();
        }
        // A round counts only if the worker had finished once the dialog was up, so one dialog
        // shown too early spoils the total of 50.
        if (dialogObject().activeSelf() && manager().threadFinished) ++shown;
        dialog().ActiveNativeAd(false);
    }
    EXPECT_EQ(shown, 50);
}

// The advert is taken while secoundTime is false, so no worker is started for it. Setting the flag
// afterwards must not make the show wait for a worker that will not come, and the picture must
// still get its size.
TEST_F(NativeAds, AnAdvertLoadedBeforeTheGameSceneWasReadyShowsWithoutWaitingForAWorker) {
    auto advert = std::make_shared<FakeAdvert>();
    advert->pictures = {AdvertPicture{"", 1000, 1000}};
    loadAdvert(advert);
    NativeAdsManager::secoundTime = true;
    manager().ShowNativeInterstitial();
    // One tick is about 0.017 s, which is short of the 0.02 s delay; after two more, 0.05 s have
    // passed.
    ticks(1);
    EXPECT_FALSE(dialogObject().activeSelf());  // 0.02 s after the call
    ticks(2);
    EXPECT_TRUE(dialogObject().activeSelf());
    EXPECT_EQ(dialog().nativeadimage2->object().get<RectTransform>()->size(), glm::vec2(967.1F, 967.1F));
}

TEST_F(NativeAds, ATapOnTheAdvertReportsAClickAfterAPauseThatASecondTapRestarts) {
    loadAdvert(std::make_shared<FakeAdvert>());
    showDialog();
    tap("icon", "headline");
    ticks(2 * kTicksPerSecond);
    EXPECT_EQ(host().count("NativeInterstitialClicked"), 0);
    EXPECT_TRUE(dialogObject().activeSelf());

    tap("icon", "icon");
    // The second tap comes just before the first one's second is over. At the next check about 90
    // ticks have passed since the first tap, so a pause that had not been restarted would have
    // reported already. 60 ticks more bring one report, not two.
    ticks(kTicksPerSecond - 2);
    tap("image", "image");
    ticks(kTicksPerSecond / 2);
    EXPECT_EQ(host().count("NativeInterstitialClicked"), 0);
    ticks(kTicksPerSecond);
    EXPECT_EQ(host().count("NativeInterstitialClicked"), 1);
    EXPECT_FALSE(dialogObject().activeSelf());
    EXPECT_EQ(nativeLoadedCalls().back(), false);  // the next load is on its way
}

TEST_F(NativeAds, TheCloseButtonAndTheBackKeyCloseTheDialogOnce) {
    loadAdvert(std::make_shared<FakeAdvert>());
    showDialog();
    tap("close_button", "close_button");
    EXPECT_EQ(host().count("NativeInterstitialClosed"), 1);
    EXPECT_FALSE(dialogObject().activeSelf());

    showDialog();
    EXPECT_FALSE(BackButton::listenEscape.get());  // the game's own Back-key buttons wait while it shows
    // showDialog() ran 3 ticks, or 0.05 s, so this press comes too early and must be ignored. The
    // press after 60 more ticks closes the dialog.
    pressKey(Key::Escape);                         // within 0.8 s of appearing
    EXPECT_TRUE(dialogObject().activeSelf());
    ticks(kTicksPerSecond);
    pressKey(Key::Escape);
    EXPECT_EQ(host().count("NativeInterstitialClosed"), 2);
    EXPECT_FALSE(dialogObject().activeSelf());
    EXPECT_TRUE(BackButton::listenEscape.get());
}

TEST_F(NativeAds, TheDialogStepsAsideWhileTheGiftScreenIsOpen) {
    OnStart& hub = engine().create("GiftScreen").add<OnStart>();
    Object& other = engine().create("NativeAd2");
    // A second dialog is needed because set-up looks for the gift screen, and the fixture's dialog
    // had its set-up before there was one. The references are filled in before the tick that runs
    // set-up.
    auto& late = other.add<NativeInterstitialAdController>();
    late.nativeAdImage = dialog().nativeAdImage;
    late.nativeAdIcon = dialog().nativeAdIcon;
    late.xCloseButton = dialog().xCloseButton;
    late.bgColiderBtn = dialog().bgColiderBtn;
    ticks(1);  // set-up finds the gift screen
    // Switching it off and on makes the dialog appear when the gift screen is already known. It
    // must hide itself at once and enter the list exactly once.
    other.setActive(false);
    other.setActive(true);
    EXPECT_FALSE(other.activeSelf());
    ASSERT_EQ(hub.activeDialogs.size(), 1U);  // to be shown again when the gift screen closes
    EXPECT_EQ(hub.activeDialogs.front().get(), &other);
}

TEST_F(NativeAds, TheHostShowsAndClosesTheAdvertThroughTheBridge) {
    loadAdvert(std::make_shared<FakeAdvert>());
    bridge().lastInterstitialLocation = "NEXT_LEVEL";
    host().send("ShowNativeAdInTrelix", "NEXT_LEVEL");
    ticks(4);
    EXPECT_TRUE(dialogObject().activeSelf());
    // The level change stays pending while the native advert is open; the host's close callback
    // ends it.
    EXPECT_EQ(levelChanges(), 0);
    host().send("CloseNativeAdInTrelix", "");
    ticks(1);
    EXPECT_FALSE(dialogObject().activeSelf());
    EXPECT_EQ(levelChanges(), 1);

    // A native advert shown for the lucky wheel restarts the lucky wheel's clock only.
    manager().RequestNativeAd();
    network().deliver(std::make_shared<FakeAdvert>());
    ticks(1);
    bridge().lastInterstitialLocation = "SPINNER";
    CC::lastSpinnerInterstitialTime = std::chrono::system_clock::time_point::min();
    host().send("ShowNativeAdInTrelix", "SPINNER");
    ticks(4);
    EXPECT_TRUE(dialogObject().activeSelf());
    EXPECT_NE(CC::lastSpinnerInterstitialTime.get(), std::chrono::system_clock::time_point::min());
    EXPECT_EQ(CC::lastInterstitialTime.get(), std::chrono::system_clock::time_point::min());
}

}  // namespace
}  // namespace lk::testing

namespace lk::testing {
namespace {

/// The game's own manager and dialog, read from its prefab against the baked pictures beside this program, and fed
/// by the desktop's labelled placeholder.
class NativePrefab : public HostTest {};

TEST_F(NativePrefab, ThePackagedDialogShowsTheDesktopPlaceholderAndClosesOnItsButton) {
    const std::filesystem::path repository = std::filesystem::path(LATCHKEY_TEST_ASSETS) / ".." / "..";
    // On Linux /proc/self/exe links to the running program, so the pictures are found beside it
    // whatever the working folder is.
    const std::filesystem::path baked = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
    if (!std::filesystem::exists(baked / "art" / "adverts" / "star.png")) GTEST_SKIP() << "the pictures are not baked";
    TempFolder scratch;
    // The scratch folder joins the real prefabs and pictures with a loading scene of a single
    // prefab. The targets are made absolute because a relative one would be resolved from the
    // link's own folder.
    std::filesystem::create_directory_symlink(std::filesystem::absolute(repository / "assets" / "prefabs"),
                                              scratch.path() / "prefabs");
    std::filesystem::create_directory_symlink(std::filesystem::absolute(baked / "art"), scratch.path() / "art");
    std::filesystem::create_directories(scratch.path() / "scenes");
    // The temporary stream is closed at the end of this statement, so the scene is written before
    // the engine reads it.
    std::ofstream(scratch.path() / "scenes" / "loading.xml") << "<scene><use prefab=\"native_advert\"/></scene>";
    EngineSetup setup;
    setup.assets = scratch.path();
    setup.scenes = {"loading"};
    makeEngine(setup);
    freshStore();
    PhysicsSystem::install(engine());
    // The placeholder takes the engine, so it can be installed only after makeEngine().
    Services::setNativeAdverts(std::make_shared<DesktopNativeAdverts>(engine(), true));
    CC::realtime_request = false;
    engine().create(std::string(CC::kObjectName)).add<CC>();
    engine().loadScene(0);
    // One second for the start-up request, and three ticks for the answer to be taken over.
    ticks(kTicksPerSecond + 3);

    NativeAdsManager* manager = NativeAdsManager::nativeAdsManager.get().get();
    NativeInterstitialAdController* dialog = NativeInterstitialAdController::nativeInterstitialAdController.get().get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->object().tag(), "native");
    ASSERT_TRUE(manager->unifiedNativeAdFullyLoaded);
    // The placeholder has no rating, so its texts stand in the box without stars.
    EXPECT_TRUE(manager->textBoxNoStars->activeSelf());
    EXPECT_EQ(manager->textBoxNoStars->child(0).get<Label>()->text, "Advert placeholder");

    manager->ShowNativeInterstitial();
    ticks(3);
    ASSERT_TRUE(dialog->object().activeInHierarchy());
    EXPECT_EQ(dialog->nativeAdCallToActionTxt->text, "Continue");
    EXPECT_EQ(dialog->nativeadimage2->picture.fullName(), "adverts/native_placeholder");

    Object* close = engine().find("close_button");
    ASSERT_NE(close, nullptr);
    // The prefab's own camera gives the position, so the next check also proves that the player
    // can reach the button on a 1280 by 720 screen.
    const glm::vec3 screen = dialog->HudCamera->worldToScreenPoint(close->transform().position());
    EXPECT_TRUE(screen.x > 0 && screen.x < 1280 && screen.y > 0 && screen.y < 720) << "on the screen";
    for (const auto kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerUp}) {
        InputEvent e;
        e.kind = kind;
        e.position = {screen.x, screen.y};
        engine().input().queue(e);
        ticks(1);
    }
    EXPECT_EQ(host().count("NativeInterstitialClosed"), 1);
    EXPECT_FALSE(dialog->object().activeSelf());
    Services::setNativeAdverts(nullptr);
}

}  // namespace
}  // namespace lk::testing
