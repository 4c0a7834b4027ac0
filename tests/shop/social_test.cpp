/*
 * Checks which social actions are left for the player, how an action comes to count as done, and
 * how installed apps are found. The rules are tested first as plain functions, then through
 * components in an engine without a scene file, with a package manager the tests control. There
 * the helper builds its list from the installed apps and the stored names of finished actions,
 * GoToLike fires the event of the first one, and a long enough pause adds its name to the store.
 */
#include <chrono>
#include <set>

#include <gmock/gmock.h>

#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/label.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "host/communication_controller.hpp"
#include "platform/desktop/desktop_services.hpp"
#include "platform/services.hpp"
#include "shop/social/credits.hpp"
#include "shop/social/external_apps.hpp"
#include "shop/social/social_rules.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using social::Action;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets only the fields that most tests need. Alternative package names and defaultHas are filled
// in by the tests that use them.
ExternalApps app(appList name, bool installed, std::string bundle = {}) {
    ExternalApps a;
    a.appName = name;
    a.installed = installed;
    a.appBundle = std::move(bundle);
    return a;
}

TEST(SocialRules, PendingActionsSkipWhatIsDoneAndEndWithTheDefaultShare) {
    // Facebook is installed but done, Twitter is not installed, and Youtube adds no action here.
    // Instagram and the default share each give one, and a last default share is appended whatever
    // the list holds, so even an empty list yields one action.
    const std::vector<ExternalApps> apps = {app(appList::Facebook, true), app(appList::Instagram, true),
                                            app(appList::Twitter, false), app(appList::Youtube, true),
                                            app(appList::DefaultShare, true)};
    EXPECT_THAT(social::pendingActions(apps, {"ShareFacebook"}),
                ElementsAre(Action::ShareInstagram, Action::DefaultShare, Action::DefaultShare));
    EXPECT_THAT(social::pendingActions({}, {}), ElementsAre(Action::DefaultShare));
    // This action has no name to record when the player comes back. It enters the stored list
    // through ConfirmGoogleFriendsInvited instead.
    EXPECT_EQ(social::doneNameOf(Action::GoogleShare), std::nullopt);
    EXPECT_EQ(social::doneNameOf(Action::VisitVK), "VisitVK");
}

TEST(SocialRules, ACountrysOrderPutsItsAppsFirst) {
    // Each entry of the order moves the first app of that name to the front. VK has no app and is
    // skipped, and the second Line keeps its place among the rest.
    const std::vector<ExternalApps> apps = {app(appList::Facebook, false), app(appList::Line, false),
                                            app(appList::Twitter, false), app(appList::KAKAO_TALK, false),
                                            app(appList::Line, false)};
    std::vector<appList> order;
    for (const ExternalApps& a : social::reorderedApps(apps, {appList::KAKAO_TALK, appList::Line, appList::VK})) {
        order.push_back(a.appName);
    }
    EXPECT_THAT(order,
                ElementsAre(appList::KAKAO_TALK, appList::Line, appList::Facebook, appList::Twitter, appList::Line));
}

TEST(SocialRules, OnlyMoreThanTwoSecondsAwayCounts) {
    // Times are in units of 100 nanoseconds, ten million to a second. 15,000,000 is 1.5 seconds
    // and 20,000,000 exactly two; the limit itself does not count, and one unit more does.
    EXPECT_FALSE(social::awayLongEnough(0, 15'000'000, 2));
    EXPECT_FALSE(social::awayLongEnough(0, 20'000'000, 2));
    EXPECT_TRUE(social::awayLongEnough(0, 20'000'001, 2));
}

TEST(DesktopPackages, TheSettingsListTheInstalledApps) {
    // Spaces around a name are trimmed and blank entries dropped, so stray commas in the setting
    // do no harm.
    EXPECT_THAT(DesktopPackageManager::packagesOf(" a.b , ,c.d,"), ElementsAre("a.b", "c.d"));
    EXPECT_THAT(DesktopPackageManager::packagesOf(""), IsEmpty());
    const DesktopPackageManager packages(58, {"a.b"});
    EXPECT_TRUE(packages.launchable("a.b"));
    // This name is launchable without being in the list.
    EXPECT_TRUE(packages.launchable("latchkey"));
    EXPECT_FALSE(packages.launchable("c.d"));
}

/// A package manager that launches what it is told, and fails for one package.
class SomePackages final : public PackageManager {
public:
    std::set<std::string> launchables;
    std::string failing;
    std::string packageName() const override { return "latchkey"; }
    PackageInfo packageInfo(const std::string& /*package*/, int /*flags*/) const override { return {}; }
    bool launchable(const std::string& package) const override {
        // Tested before the set is searched, so the failing name throws even if it is also listed
        // as launchable.
        if (package == failing) throw PackageLookupFailed("the request failed");
        return launchables.count(package) != 0;
    }
};

/// The installed-apps check and the social screen's helper, on a clock that the test moves.
class Social : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        clock_ = std::make_shared<ManualClock>(std::chrono::sys_days{std::chrono::year{2026} / 6 / 1});
        makeEngine(EngineSetup{assets(), {}, clock_, 1, {}});
        freshStore();
        packages_ = std::make_shared<SomePackages>();
        // Put in place before the components are created, so their first check already asks this
        // manager.
        Services::setPackageManager(packages_);
        apps_ = &engine().create("apps").add<CheckExternalApps>();
        helper_ = &engine().create("social").add<CheckExternalAppsHalper>();
        for (Event* e : {&helper_->shareFacebookEVT, &helper_->shareInstagramEVT, &helper_->defaultEVT}) {
            // Each listener records the address of its own event, so a test can tell which event
            // fired and in what order. The pointer is captured by value because the loop variable
            // changes.
            e->add([this, e] { fired_.push_back(e); });
        }
        ticks(1);
    }
    void TearDown() override {
        HostTest::TearDown();
        // The manager is held by a static service and would otherwise carry over into the next
        // test.
        Services::setPackageManager(nullptr);
    }
    void awayFor(double seconds) {
        // The order matters: time away is measured from the pause to the resume, so the clock has
        // to move between the two.
        engine().pause(true);
        clock_->advance(std::chrono::duration<double>(seconds));
        engine().pause(false);
    }

    std::shared_ptr<ManualClock> clock_;
    std::shared_ptr<SomePackages> packages_;
    // Both components belong to objects in the engine. These pointers do not own them and are
    // valid only while that engine exists.
    CheckExternalApps* apps_ = nullptr;
    CheckExternalAppsHalper* helper_ = nullptr;
    std::vector<Event*> fired_;
};

// For Facebook the main name is not launchable, the first alternative throws and the second is
// found, so a failure must not end the search. Instagram starts out marked as installed and is
// turned to false by its failed request. The default share has no package and counts through
// defaultHas.
TEST_F(Social, TheInstalledCheckTriesEveryPackageNameAndTakesAFailureAsNotInstalled) {
    ExternalApps facebook = app(appList::Facebook, false, "fb.main");
    facebook.appBundle2 = {"fb.failing", "fb.lite"};
    ExternalApps share = app(appList::DefaultShare, false);
    share.defaultHas = true;
    apps_->extApps = {facebook, app(appList::Instagram, true, "ig.failing"), share};
    packages_->launchables = {"fb.lite"};
    packages_->failing = "fb.failing";
    apps_->Init();
    EXPECT_TRUE(apps_->ifAppInstalled(appList::Facebook)) << "the second alternative name is installed";
    EXPECT_FALSE(apps_->ifAppInstalled(appList::Instagram)) << "a failed request";
    EXPECT_TRUE(apps_->ifAppInstalled(appList::DefaultShare));
    // VK is not in the list, so the answer is that of the first entry, Facebook, which is
    // installed at this point.
    EXPECT_TRUE(apps_->ifAppInstalled(appList::VK)) << "an app with no entry reads the first entry";

    packages_->launchables.clear();
    engine().pause(true);
    EXPECT_FALSE(apps_->ifAppInstalled(appList::Facebook)) << "a pause checks again";
}

TEST_F(Social, AnActionCountsOnceThePlayerWasAwayLongEnough) {
    ExternalApps share = app(appList::DefaultShare, true);
    share.defaultHas = true;
    apps_->extApps = {app(appList::Facebook, true, "fb"), app(appList::Instagram, true, "ig"), share};
    packages_->launchables = {"fb", "ig"};  // a pause checks them again
    StoredValues::setTextArray("lajkovanoSharovano", {"ShareFacebook"});
    helper_->GetCheckedApp();
    EXPECT_THAT(helper_->likeShareAction,
                ElementsAre(Action::ShareInstagram, Action::DefaultShare, Action::DefaultShare));
    // Facebook is already stored as done, so the first action left is sharing on Instagram, and
    // only that event fires.
    helper_->GoToLike();
    EXPECT_THAT(fired_, ElementsAre(&helper_->shareInstagramEVT));
    // 1.5 seconds is under the limit: the action stays started and nothing is stored, so a later
    // and longer absence can still complete it.
    awayFor(1.5);
    EXPECT_TRUE(helper_->likeStarted) << "back too soon: still waiting";
    EXPECT_THAT(StoredValues::getTextArray("lajkovanoSharovano"), ElementsAre("ShareFacebook"));
    awayFor(2.5);
    EXPECT_FALSE(helper_->likeStarted);
    EXPECT_THAT(StoredValues::getTextArray("lajkovanoSharovano"), ElementsAre("ShareFacebook", "ShareInstagram"));

    helper_->GetCheckedApp();
    EXPECT_THAT(helper_->likeShareAction, ElementsAre(Action::DefaultShare, Action::DefaultShare));
    // Five seconds would be long enough, but GoToLike has not been called since the last action
    // was completed, so there is nothing to record.
    awayFor(5);
    EXPECT_EQ(StoredValues::getTextArray("lajkovanoSharovano").size(), 2U) << "nothing was started";
}

TEST_F(Social, AnInviteCountsTheGoogleShareAndAnEmptyListStartsNothing) {
    // The list of actions is empty until GetCheckedApp has built it, so this call fires no event
    // and does not start waiting.
    helper_->GoToLike();
    EXPECT_FALSE(helper_->likeStarted);
    EXPECT_THAT(fired_, IsEmpty());
    helper_->GetCheckedApp();
    helper_->ConfirmGoogleFriendsInvited();
    EXPECT_THAT(StoredValues::getTextArray("lajkovanoSharovano"), ElementsAre("GoogleShare"));
    // Written as plain text under the key that otherwise holds an encoded array, to reach the case
    // where the stored list cannot be decoded.
    PlayerPrefs::SetString("lajkovanoSharovano", "garbage|x");
    helper_->GetCheckedApp();
    EXPECT_THAT(helper_->likedShared, IsEmpty()) << "a malformed stored list reads as empty";
}

TEST_F(Social, CrossPromotionPassesTheConfiguredAddress) {
    auto& bridge = engine().create("CommunicationController").add<CommunicationController>();
    auto& promotion = engine().create("games").add<AppsController>();
    ticks(1);
    host().forget();
    // Set after the components have started, so the address must be asked for when the game is
    // opened, not at start-up.
    host().willReturn("ReturnOtherGameLink_2", std::string("store://second"));
    promotion.OpenSecondGame();
    promotion.OpenFirstGame();
    const auto calls = host().callsTo("OtherGames");
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].arguments.at(0), HostArgument(std::string("store://second")));
    EXPECT_EQ(calls[1].arguments.at(0), HostArgument(std::string())) << "no address is set by default";
    static_cast<void>(bridge);
}

TEST_F(Social, TheCreditsShowTheNotice) {
    Object& credits = engine().create("credits");
    // Kept inactive until the label is assigned, because the notice is written when the object is
    // enabled.
    credits.setActive(false);
    Label& notice = engine().create("notice", &credits).add<Label>();
    auto& controller = credits.add<CreditController>();
    controller.textToChange = Ref<Label>(&notice);
    credits.setActive(true);
    EXPECT_EQ(notice.text, controller.androidPart);
}

}  // namespace
}  // namespace lk::testing
