/*
 * Checks how a banner slot picks one network's placement after another until one loads or the
 * house banner is reached. The pure rules are tested first, with plain values; the slot tests then
 * load a small scene and answer its network requests by hand. Control runs from the host's order
 * string to the shown placement, on to its request, and from the scripted answer back to the slot,
 * which may then show the next placement. load() builds this state afresh, and a placement needs a
 * tick after it appears before its request can be answered.
 */
#include <gmock/gmock.h>

#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "platform/desktop/desktop_services.hpp"
#include "platform/services.hpp"
#include "shop/banners/banner_rules.hpp"
#include "shop/banners/banner_slot.hpp"
#include "shop/banners/network_banners.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using N = InGameBannerNetworkType;
using ::testing::ElementsAre;

// A digit is the network's enum value: 0 Admix, 1 Adverty, 2 Anzu, 3 Adinmo, 4 the house banner.
// Characters that name no network are skipped, so "0x7" leaves Admix alone.
TEST(BannerRules, TheWaterfallTakesTheDigitsOfTheOrder) {
    EXPECT_THAT(banners::waterfallOf("10243"), ElementsAre(N::Adverty, N::Admix, N::Anzu, N::Home, N::Adinmo));
    EXPECT_THAT(banners::waterfallOf("0x7"), ElementsAre(N::Admix));
    EXPECT_TRUE(banners::waterfallOf("").empty());
    const std::vector<N> w = banners::waterfallOf("10243");
    // The set is captured by value, because the predicate returned here is used after the argument
    // has gone out of scope.
    const auto only = [](std::set<N> present) { return [present](N n) { return present.count(n) != 0; }; };
    // The third argument says whether the start index itself may be the answer. With false the
    // search begins one place further on and reaches the start last.
    EXPECT_EQ(banners::nextPlaced(w, 0, true, only({N::Adverty})), 0);
    EXPECT_EQ(banners::nextPlaced(w, 0, false, only({N::Adverty})), 0) << "one full turn comes back to the start";
    // From index 3 the search looks at 4 and then wraps to 0, where Adverty is present, so Anzu at
    // index 2 is never reached.
    EXPECT_EQ(banners::nextPlaced(w, 3, false, only({N::Adverty, N::Anzu})), 0) << "it wraps";
    EXPECT_EQ(banners::nextPlaced(w, 1, false, only({})), std::nullopt);
    // An empty waterfall must be caught before any wrapping, as there is no length to wrap by.
    EXPECT_EQ(banners::nextPlaced({}, 0, true, only({N::Home})), std::nullopt);
}

TEST(BannerRules, TemplatesAndTheAdinmoScale) {
    // The index is the first argument less 3, so 3 gives 0 and 6 gives 3. For 18 the result would
    // be 15, outside four templates, and the last one, 3, is taken. With no templates there is no
    // index at all.
    EXPECT_EQ(banners::admixTemplateIndex(3, 4), 0);
    EXPECT_EQ(banners::admixTemplateIndex(6, 4), 3);
    EXPECT_EQ(banners::admixTemplateIndex(18, 4), 3) << "outside the array: the last template";
    EXPECT_EQ(banners::admixTemplateIndex(5, 0), std::nullopt);
    const glm::vec3 wide = banners::adinmoScale(512, 200, 340);
    EXPECT_FLOAT_EQ(wide.x, 512.0F / 340.0F);
    EXPECT_FLOAT_EQ(wide.y, 512.0F / 340.0F);
    EXPECT_FLOAT_EQ(wide.z, 250.0F / 340.0F);
    EXPECT_FLOAT_EQ(banners::adinmoScale(512, 255, 340).x, 512.0F / 340.0F);
    EXPECT_FLOAT_EQ(banners::adinmoScale(512, 256, 340).x, (512.0F - 256.0F * 6.0F) / 340.0F);
}

/// Networks that answer only when the test says, each request once.
class ScriptedNetworks final : public BannerNetworks {
public:
    struct Pending {
        BannerNetwork network;
        std::string unit;
        Handlers handlers;
        // Shared with the request's token, so the test can tell whether the placement still holds
        // its request.
        std::shared_ptr<bool> alive;
    };
    std::vector<Pending> requests;
    int starts = 0;

    void start(BannerNetwork /*network*/) override { ++starts; }
    std::unique_ptr<Request> request(BannerNetwork network, const std::string& unit, Handlers handlers) override {
        auto token = std::make_unique<Token>();
        requests.push_back(Pending{network, unit, std::move(handlers), token->alive});
        // The caller owns the token, and its lifetime is the lifetime of the request. The entry in
        // requests keeps the handlers and its own hold on the flag, so it stays readable after the
        // token is gone.
        return token;
    }
    // Finds the earliest request of the network, so old entries must be cleared before a new
    // launch. It throws when nothing was asked, which usually means that the placement has not had
    // its tick yet.
    Pending& of(BannerNetwork network) {
        for (Pending& p : requests) {
            if (p.network == network) return p;
        }
        throw std::runtime_error("no request of that network");
    }
    void fill(BannerNetwork network, int width = 600, int height = 400) {
        Pending& p = of(network);
        // A placement that dropped its request must hear nothing more: its handlers may refer to
        // an object that no longer exists.
        if (*p.alive) p.handlers.filled(BannerPicture{"", width, height});
    }
    void fail(BannerNetwork network) {
        Pending& p = of(network);
        if (*p.alive) p.handlers.failed("no fill");
    }

private:
    struct Token final : Request {
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
        ~Token() override { *alive = false; }
    };
};

/// The fixture's slot, on networks that the test answers.
class BannerSlot : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        networks_ = std::make_shared<ScriptedNetworks>();
        Services::setBannerNetworks(networks_);
    }
    void TearDown() override {
        HostTest::TearDown();
        // The networks are set for the whole process, so they are taken out again here and the
        // next test does not meet this fixture's script.
        Services::setBannerNetworks(nullptr);
    }
    /// A launch on the fixture scene; `desktop` puts the desktop's networks, with or without placeholders, in place
    /// of the scripted ones.
    void load(const std::string& order, bool disableIfDefault = false, std::optional<bool> desktop = std::nullopt) {
        makeEngine(EngineSetup{assets() / "shop", {"banners"}, nullptr, 1, {}});
        // A test may call load() twice. Without this, of() would find the request of the earlier
        // launch first and answer a placement that is gone.
        networks_->requests.clear();
        if (desktop) {
            Services::setBannerNetworks(std::make_shared<DesktopBannerNetworks>(engine(), *desktop));
        } else {
            Services::setBannerNetworks(networks_);
        }
        freshStore();
        // The order has to be scripted before the scene loads, because the slot asks the host for
        // it while it starts.
        host().willReturn("getBannerOrder", order);
        engine().loadScene(0);
        engine().tick();  // the scene, created
        slot_ = engine().find("slot");
        // The flag is set between the tick that creates the scene and the ticks that start it, so
        // the slot already has it when it sets itself up.
        slot().disableIfDefault = disableIfDefault;
        ticks(2);  // started
        // Reports are recorded from here on, after the start, so the expected lists hold just what
        // the test itself causes.
        reports_.clear();
        Banner::InGameBannerAdStateChanged->add(
            [this](bool loaded, N network, Object& /*reporter*/) { reports_.emplace_back(loaded, network); });
    }
    Object& at(std::string_view path) { return *slot_->findPath(path); }
    Banner& slot() { return *slot_->get<Banner>(); }
    /// The object of the slot's entry for a network.
    Object& entry(N network) { return slot().banners.at(static_cast<std::size_t>(network))->object(); }
    bool shown(N network) { return entry(network).activeSelf(); }
    void seconds(float s) { ticks(static_cast<int>(s * 60.0F)); }

    std::shared_ptr<ScriptedNetworks> networks_;
    std::vector<std::pair<bool, N>> reports_;
    Object* slot_ = nullptr;
};

TEST_F(BannerSlot, SetUpPutsEachNetworkAtItsPlaceAndShowsTheFirstOfTheWaterfall) {
    load("01234");
    ASSERT_EQ(slot().banners.size(), 5U);
    EXPECT_NE(entry(N::Admix).get<AdMixInGameBanner>(), nullptr);
    EXPECT_NE(entry(N::Adverty).get<AdvertyInGameBanner>(), nullptr);
    EXPECT_NE(entry(N::Anzu).get<AnzuInGameBanner>(), nullptr);
    EXPECT_EQ(entry(N::Adinmo).name(), "adinmoDefault(Clone)") << "a normal Admix placement takes template 0";
    EXPECT_FLOAT_EQ(entry(N::Adinmo).get<AdinmoInGameBanner>()->scaleDownValue, 200.0F);
    EXPECT_EQ(entry(N::Home).name(), "home");
    EXPECT_EQ(entry(N::Admix).transform().position(), at("place").transform().position())
        << "in the placeholder's place";
    EXPECT_EQ(entry(N::Admix).transform().localScale(), glm::vec3(2, 2, 1));
    EXPECT_EQ(entry(N::Admix).layer(), Banner::kBannerLayer);
    EXPECT_EQ(entry(N::Adinmo).transform().position().x, at("anzu").transform().position().x)
        << "in the Anzu placement's place";
    EXPECT_EQ(entry(N::Adverty).get<Sprite>()->sortingOrder, 3);
    EXPECT_TRUE(shown(N::Admix));
    EXPECT_FALSE(shown(N::Adverty));
    EXPECT_FALSE(shown(N::Home));
    // Placements further down the waterfall are built but inactive, and they must not ask for a
    // picture that may never be shown.
    ASSERT_EQ(networks_->requests.size(), 1U) << "only the shown placement asks its network";
    EXPECT_EQ(networks_->requests[0].unit, "frame");
}

TEST_F(BannerSlot, EachFailureMovesOnUntilTheHouseBanner) {
    load("01234");
    networks_->fail(BannerNetwork::Admix);
    EXPECT_FALSE(shown(N::Admix));
    EXPECT_TRUE(shown(N::Adverty));
    // The next placement becomes visible during the failure itself, but it sends its request on
    // the following tick. Without this tick the next fail() would find no request and throw.
    ticks(1);
    networks_->fail(BannerNetwork::Adverty);
    EXPECT_TRUE(shown(N::Anzu));
    ticks(1);
    networks_->fail(BannerNetwork::Anzu);
    EXPECT_TRUE(shown(N::Adinmo));
    ticks(1);
    networks_->fail(BannerNetwork::Adinmo);
    EXPECT_TRUE(shown(N::Home));
    // Four failures are reported for five placements: the house banner asks no network and reports
    // nothing.
    EXPECT_THAT(reports_, ElementsAre(std::pair(false, N::Admix), std::pair(false, N::Adverty),
                                      std::pair(false, N::Anzu), std::pair(false, N::Adinmo)));
}

TEST_F(BannerSlot, ASlotThatWouldRatherHideDoesSoForAnyOrder) {
    using B = BannerNetwork;
    const std::pair<std::string, std::vector<B>> cases[] = {
        {"01234", {B::Admix, B::Adverty, B::Anzu, B::Adinmo}},
        {"10243", {B::Adverty, B::Admix, B::Anzu}},  // the house banner comes fourth, before AdInMo
    };
    for (const auto& [order, failing] : cases) {
        SCOPED_TRACE(order);
        load(order, true);
        // Every network ahead of the house banner fails in turn, and the slot must still be there
        // before each failure. In the second order that takes three failures: the house banner's
        // turn comes next, so the slot hides although Adinmo was never asked.
        for (const B n : failing) {
            EXPECT_TRUE(slot_->activeSelf());
            networks_->fail(n);
            ticks(1);
        }
        EXPECT_FALSE(slot_->activeSelf()) << "the slot hides";
        EXPECT_FALSE(shown(N::Home)) << "the house banner never shows";
    }
}

TEST_F(BannerSlot, ALoadedReportHidesTheHouseBannerEvenWhenItShows) {
    load("4");
    EXPECT_TRUE(shown(N::Home));
    // The order holds the house banner alone, yet the slot has built the other placements too, so
    // Anzu can be switched on by hand.
    entry(N::Anzu).setActive(true);  // a network that loads while the house banner shows
    ticks(1);
    networks_->fill(BannerNetwork::Anzu);
    EXPECT_FALSE(shown(N::Home));
    EXPECT_THAT(reports_, ElementsAre(std::pair(true, N::Anzu)));
}

TEST_F(BannerSlot, AnAdmixPlacementWaitsFiveSeconds) {
    load("01234");
    seconds(3);
    networks_->fill(BannerNetwork::Admix);
    // The two waits add up to six seconds, past the five of the watch. A watch still running after
    // the load would add a false report here.
    seconds(3);
    EXPECT_THAT(reports_, ElementsAre(std::pair(true, N::Admix))) << "a load cancels the watch";
    EXPECT_TRUE(entry(N::Admix).get<AdMixInGameBanner>()->isBannerLoaded);

    load("01234");
    // This launch gets no answer at all, and the time runs just past five seconds, so the failure
    // comes from the watch.
    seconds(5.1F);
    EXPECT_THAT(reports_, ElementsAre(std::pair(false, N::Admix))) << "nothing came";
    EXPECT_TRUE(shown(N::Adverty));
}

TEST_F(BannerSlot, AnEarlyAdmixFailureIsToldOnce) {
    load("01234");
    seconds(1);
    networks_->fail(BannerNetwork::Admix);
    // By now six seconds have passed since the launch. A second report from the watch would move
    // the slot on from Adverty, which did nothing wrong.
    seconds(5);
    EXPECT_THAT(reports_, ElementsAre(std::pair(false, N::Admix)));
    EXPECT_TRUE(shown(N::Adverty)) << "the next network's banner stays";
}

TEST_F(BannerSlot, TheAdvertyPlacementHearsOnlyItsOwnUnit) {
    load("1");
    AdvertyGameUnit& other = engine().create("other").add<AdvertyGameUnit>();
    other.id = 8;
    // The activated event is shared by all units, so the listeners are called here with a unit of
    // another id, as if a different banner had loaded. The placement must compare ids before it
    // reports.
    for (const auto& listener : AdvertyGameUnit::events->activated) listener(other);
    EXPECT_TRUE(reports_.empty());
    networks_->fill(BannerNetwork::Adverty);
    EXPECT_THAT(reports_, ElementsAre(std::pair(true, N::Adverty)));
    ticks(1);
    EXPECT_TRUE(entry(N::Adverty).get<Sprite>()->enabled()) << "its picture shows once activated";
}

TEST_F(BannerSlot, AnEmptyAnzuPlacementFailsAndAnAdinmoPictureIsScaled) {
    load("23");
    networks_->fail(BannerNetwork::Anzu);
    EXPECT_THAT(reports_, ElementsAre(std::pair(false, N::Anzu)));
    EXPECT_TRUE(shown(N::Adinmo));
    ticks(1);
    networks_->fill(BannerNetwork::Adinmo, 512, 200);
    const glm::vec3 scale = entry(N::Adinmo).transform().localScale();
    // The template's scaleDownValue is 200, so the width of 512 becomes a scale of 2.56, and z is
    // 250 / 200 = 1.25.
    EXPECT_FLOAT_EQ(scale.x, 512.0F / 200.0F);
    EXPECT_FLOAT_EQ(scale.z, 250.0F / 200.0F);
    EXPECT_EQ(reports_.size(), 1U) << "a ready AdInMo picture is not reported";
}

TEST_F(BannerSlot, NetworkPlacementsHideByMovingAway) {
    load("01234");
    auto* admix = entry(N::Admix).get<AdMixInGameBanner>();
    const glm::vec3 home = entry(N::Admix).transform().localPosition();
    admix->TurnOFFBanner();
    // The second call must change nothing. An offset added twice would leave the banner away from
    // its place after a single TurnOnBanner().
    admix->TurnOFFBanner();
    EXPECT_EQ(entry(N::Admix).transform().localPosition(), home + InGameBannerAdsController::HidingBannerOffset);
    admix->TurnOnBanner();
    EXPECT_EQ(entry(N::Admix).transform().localPosition(), home);
}

TEST_F(BannerSlot, OnTheDesktopTheWaterfallEndsAtTheHouseBannerUnlessPlaceholdersAreOn) {
    for (const bool placeholders : {false, true}) {
        SCOPED_TRACE(placeholders);
        load("10243", false, placeholders);
        // Failures pass through three networks with a tick or so for each, and ten ticks leave
        // room for that.
        ticks(10);
        if (placeholders) {
            EXPECT_TRUE(shown(N::Adverty));
            EXPECT_TRUE(entry(N::Adverty).get<AdvertyInGameBanner>()->isBannerLoaded);
            EXPECT_FALSE(shown(N::Home));
        } else {
            EXPECT_TRUE(shown(N::Home));
            // Adinmo is left out because the order puts it after the house banner, where the
            // waterfall has already ended.
            for (const N n : {N::Adverty, N::Admix, N::Anzu}) EXPECT_FALSE(shown(n));
        }
    }
}

}  // namespace
}  // namespace lk::testing
