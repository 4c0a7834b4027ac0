/*
 * Checks the device lookups in two layers. The parsing rules are called directly with literal
 * inputs, and then the components built on them run in a test engine against a scripted web. That
 * web records each address it is asked for and posts its answer to the engine, so a test sets
 * `next` before it creates a component or asks for a rate, and ticks before it looks at the
 * result. Stored prefs outlive the components within one test, so creating a second component
 * stands for a later run of the game.
 */
#include "host/device_lookups.hpp"

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "host/communication_controller.hpp"
#include "level/room/level.hpp"
#include "platform/services.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- rules

TEST(LookupRules, TheCountryComesFromTheLanguageFirstAndThenTheExactStoredCode) {
    struct Case {
        std::string language;
        std::string stored;
        DetectedCountry country;
    };
    // A language that names a country wins over the stored code: "ru" with "US" gives Russia. "en"
    // and "de" decide nothing, so the stored code is used, and its case matters: "GB" is found,
    // "gb" is not.
    for (const Case& c : std::vector<Case>{{"ru", "US", DetectedCountry::RUSSIA},
                                           {"ko", "", DetectedCountry::KOREA},
                                           {"ja", "DE", DetectedCountry::JAPAN},
                                           {"en", "GB", DetectedCountry::UK},
                                           {"en", "gb", DetectedCountry::COUNTRY_CODE_NOT_FOUND},
                                           {"de", "ID", DetectedCountry::INDONEZIA},
                                           {"", "AU", DetectedCountry::AUSTRALIA},
                                           {"", "COUNTRY_CODE_NOT_FOUND", DetectedCountry::COUNTRY_CODE_NOT_FOUND},
                                           {"", "", DetectedCountry::COUNTRY_CODE_NOT_FOUND}}) {
        EXPECT_EQ(lookups::countryFor(c.language, c.stored), c.country) << c.language << " " << c.stored;
    }
}

// Three outcomes have to stay apart: the code itself, an empty string for an object without a
// textual code, and no value for anything that is not a JSON object. The component stores the
// first two and leaves the prefs untouched on the third.
TEST(LookupRules, TheCountryCodeIsReadFromAJsonObjectOnly) {
    EXPECT_EQ(lookups::countryCodeIn(R"({"status":"success","countryCode":"DE"})"), "DE");
    EXPECT_EQ(lookups::countryCodeIn(R"({"status":"fail"})"), "");
    EXPECT_EQ(lookups::countryCodeIn(R"({"countryCode":49})"), "");
    EXPECT_EQ(lookups::countryCodeIn(R"(["DE"])"), std::nullopt);
    EXPECT_EQ(lookups::countryCodeIn("<html>busy</html>"), std::nullopt);
    EXPECT_EQ(lookups::countryCodeIn(""), std::nullopt);
}

TEST(LookupRules, TheRateToDollarsNeedsBothRates) {
    // The rate is the dollar rate divided by the currency's own: 1.1 / 0.9 = 1.2222. The base
    // plays no part.
    const auto euro = lookups::rateToDollars(R"({"base":"X","rates":{"EUR":0.9,"USD":1.1}})", "EUR");
    ASSERT_TRUE(euro.has_value());
    EXPECT_NEAR(*euro, 1.2222F, 0.0001F);
    EXPECT_EQ(lookups::rateToDollars(R"({"rates":{"EUR":0.9}})", "EUR"), std::nullopt);
    EXPECT_EQ(lookups::rateToDollars(R"({"rates":{"USD":1.1}})", "EUR"), std::nullopt);
    // Zero would be the divisor here, so it counts as a missing rate, as does the number written
    // as text in the next case.
    EXPECT_EQ(lookups::rateToDollars(R"({"rates":{"EUR":0,"USD":1.1}})", "EUR"), std::nullopt);
    EXPECT_EQ(lookups::rateToDollars(R"({"rates":{"EUR":"0.9","USD":1.1}})", "EUR"), std::nullopt);
    EXPECT_EQ(lookups::rateToDollars(R"({"rates":[1,2]})", "EUR"), std::nullopt);
    EXPECT_EQ(lookups::rateToDollars("not json", "EUR"), std::nullopt);
}

TEST(LookupRules, TheTimeTextFollowsTheThirdUtc) {
    // "UTC" at 0, 10 and 20; the pieces stand 71 and 121 characters after the third.
    std::string page = "UTC.......UTC.......UTC";
    // Offsets count from the first letter of the third "UTC", at 20. The date fills 91 to 98, the
    // second resize pads up to 141, and the time fills 141 to 148.
    page.resize(20 + 71, '.');
    page += "29.12.26";
    page.resize(20 + 121, '.');
    page += "05:06:07";
    page += " the rest";
    EXPECT_EQ(lookups::dateTimeIn(page, 3), "29.12.26_05:06:07");
    // Cutting the page to 148 characters leaves only seven of the eight time characters, the
    // smallest shortage that must be refused.
    EXPECT_EQ(lookups::dateTimeIn(page.substr(0, 20 + 121 + 7), 3), std::nullopt);  // too short
    EXPECT_EQ(lookups::dateTimeIn("UTC UTC", 3), std::nullopt);
    EXPECT_EQ(lookups::dateTimeIn("", 3), std::nullopt);
}

TEST(LookupRules, RefreshTimesCountTicksSinceTheYearOne) {
    // A tick is 100 nanoseconds. From the start of year one to the clock's epoch in 1970 there are
    // 719,162 days, or 62,135,596,800 seconds, times ten million.
    EXPECT_EQ(lookups::ticksSinceYearOne(std::chrono::system_clock::time_point{}), 621'355'968'000'000'000LL);
}

// ---- the components, against a web that answers what the test says in the next tick

class ScriptedWeb final : public WebRequests {
public:
    // The transparent comparator lets `find` take the string_view directly, without building a
    // string for the lookup.
    std::map<std::string, std::string, std::less<>> addresses{{"ipGeolocation", "http://geo.test/"},
                                                              {"currencyRates", "http://rates.test/"},
                                                              {"timePage", "http://time.test/"}};
    WebAnswer next;
    std::vector<std::string> asked;

    std::string address(std::string_view endpoint) const override {
        const auto it = addresses.find(endpoint);
        return it == addresses.end() ? std::string() : it->second;
    }
    void get(const std::string& address, Done done) override {
        asked.push_back(address);
        // The answer is copied when the request is made, so a test may change `next` while a
        // request is pending. `done` runs from the engine's queue and not inside `get`, so the
        // caller has returned before it is answered.
        Engine::current().post([done = std::move(done), answer = next] { done(answer); });
    }
};

WebAnswer answer(std::string body, long status = 200) {
    WebAnswer a;
    a.status = status;
    a.body = std::move(body);
    return a;
}

// A failed connection is told by `networkError`, not by the status. An error status with a body is
// built with `answer` instead.
WebAnswer unreachable() {
    WebAnswer a;
    a.networkError = true;
    a.error = "could not connect";
    return a;
}

class Lookups : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Time starts 500,000 hours, about 57 years, after the epoch, and tests move it with
        // `advance`.
        clock_ = std::make_shared<ManualClock>(std::chrono::system_clock::time_point(std::chrono::hours(500'000)));
        EngineSetup setup;
        setup.clock = clock_;
        makeEngine(std::move(setup));
        freshStore();
        web_ = std::make_shared<ScriptedWeb>();
        Services::setWeb(web_);
    }
    // The services are static and would carry over into the next test. Language and package
    // manager are cleared here as well because single tests install them.
    void TearDown() override {
        Services::setWeb(nullptr);
        Services::setDeviceLanguage(nullptr);
        Services::setPackageManager(nullptr);
        HostTest::TearDown();
    }
    // Puts the component on a new object and ticks twice, so that it has started and its web
    // answer has been handled before this returns. Whatever the component reads at its start must
    // therefore be set up first.
    template <typename T>
    T& make() {
        auto& c = engine().create("Lookup").add<T>();
        ticks(2);
        return c;
    }
    ScriptedWeb& web() { return *web_; }
    ManualClock& clock() { return *clock_; }

private:
    std::shared_ptr<ScriptedWeb> web_;
    std::shared_ptr<ManualClock> clock_;
};

TEST_F(Lookups, TheCountryIsAskedForOncePerInstallation) {
    web().next = unreachable();
    make<GeoLocationHelper>();
    EXPECT_FALSE(PlayerPrefs::HasKey("zemlja"));  // the next run tries again

    web().next = answer(R"({"countryCode":"CA"})", 500);  // an error status is read like any other answer
    make<GeoLocationHelper>();
    EXPECT_EQ(PlayerPrefs::GetString("zemlja"), "CA");
    EXPECT_EQ(GeoLocationHelper::geoLocationHelper.get()->ReturnCountryForShare(), DetectedCountry::CANADA);

    // A stored code stops further requests: the two counted below are the failed one and the one
    // that brought "CA".
    make<GeoLocationHelper>();
    EXPECT_EQ(web().asked.size(), 2U);
}

TEST_F(Lookups, AskingUsIsRememberedForTheLevelAndOpensTheGamesPage) {
    engine().create(std::string(CommunicationController::kObjectName)).add<CommunicationController>();
    web().next = unreachable();
    auto& helper = make<GeoLocationHelper>();
    // Drops the calls recorded during start-up, so the count below belongs to `AskUs` alone.
    host().forget();
    helper.AskUs();
    EXPECT_TRUE(Level::askUsUsed.get());
    EXPECT_EQ(host().count("VisitGamePage"), 1);
}

TEST_F(Lookups, AnAnswerWithoutACodeIsStoredAsEmptyAndOneThatIsNoObjectNotAtAll) {
    web().next = answer("<html>rate limited</html>");
    make<GeoLocationHelper>();
    EXPECT_FALSE(PlayerPrefs::HasKey("zemlja"));
    web().next = answer(R"({"status":"fail"})");
    make<GeoLocationHelper>();
    EXPECT_TRUE(PlayerPrefs::HasKey("zemlja"));
    EXPECT_EQ(PlayerPrefs::GetString("zemlja"), "");
    // "en" decides nothing and the stored empty code matches no country. With "ru" below, the same
    // store gives Russia, because the language is looked at first.
    Services::setDeviceLanguage(std::make_shared<FixedDeviceLanguage>("en"));
    EXPECT_EQ(GeoLocationHelper::geoLocationHelper.get()->ReturnCountryForShare(),
              DetectedCountry::COUNTRY_CODE_NOT_FOUND);
    Services::setDeviceLanguage(std::make_shared<FixedDeviceLanguage>("ru"));
    EXPECT_EQ(GeoLocationHelper::geoLocationHelper.get()->ReturnCountryForShare(), DetectedCountry::RUSSIA);
}

TEST_F(Lookups, TheCurrencyRateIsCachedForEightHours) {
    auto& converter = make<CurrencyConverter>();
    std::vector<float> rates;
    const auto note = [&rates](float r) { rates.push_back(r); };

    web().next = answer(R"({"rates":{"EUR":0.9,"USD":1.1}})");
    converter.GetConversionRate("EUR", note);
    ticks(1);
    ASSERT_EQ(rates.size(), 1U);
    EXPECT_NEAR(rates[0], 1.2222F, 0.0001F);
    EXPECT_NEAR(PlayerPrefs::GetFloat("user_currency_rate"), 1.2222F, 0.0001F);

    clock().advance(std::chrono::hours(7));
    // Seven hours is inside the limit, so the callback runs within the call itself: no tick is
    // needed before the second rate is checked, and the web is not asked again.
    converter.GetConversionRate("EUR", note);
    EXPECT_EQ(web().asked.size(), 1U);
    ASSERT_EQ(rates.size(), 2U);
    EXPECT_NEAR(rates[1], 1.2222F, 0.0001F);

    // After the eight hours a network error answers the cached rate.
    clock().advance(std::chrono::hours(2));
    web().next = unreachable();
    converter.GetConversionRate("EUR", note);
    ticks(1);
    EXPECT_EQ(web().asked.size(), 2U);
    ASSERT_EQ(rates.size(), 3U);
    EXPECT_NEAR(rates[2], 1.2222F, 0.0001F);
}

TEST_F(Lookups, ARatesFileWithoutTheCurrencyAnswersNothingThoughItCountsAsARefresh) {
    auto& converter = make<CurrencyConverter>();
    std::vector<float> rates;
    web().next = answer(R"({"rates":{"USD":1.0}})");
    // The callback is not run at all when the currency is missing, although the refresh time is
    // stored. A caller must not count on being answered.
    converter.GetConversionRate("XYZ", [&rates](float r) { rates.push_back(r); });
    ticks(1);
    EXPECT_THAT(rates, IsEmpty());
    EXPECT_FALSE(PlayerPrefs::HasKey("user_currency_rate"));
    EXPECT_NE(StoredValues::getLong("currency_refreshed_time"), 0);

    // With no rate stored at all, an unreachable web answers 0.
    web().next = unreachable();
    converter.GetConversionRate("XYZ", [&rates](float r) { rates.push_back(r); });
    ticks(1);
    EXPECT_THAT(rates, ElementsAre(0.0F));
}

class FixedPackages final : public PackageManager {
public:
    std::int32_t versionCode = 58;
    bool fail = false;
    std::string packageName() const override { return "latchkey"; }
    // Throws for any other package name or flags, so a wrong argument shows up as the fallback
    // version instead of 58.
    PackageInfo packageInfo(const std::string& package, int flags) const override {
        if (fail || package != "latchkey" || flags != 0) throw PackageLookupFailed("not installed");
        return PackageInfo{versionCode};
    }
};

TEST_F(Lookups, TheFirstRunStoresItsVersionAndLaterOnesKeepIt) {
    auto packages = std::make_shared<FixedPackages>();
    Services::setPackageManager(packages);
    auto& first = make<VersionController>();
    EXPECT_EQ(VersionController::CURRENT_VERSION.get(), 58);
    EXPECT_TRUE(VersionController::FIRST_ENTER.get());
    EXPECT_EQ(PlayerPrefs::GetInt("start_version"), 58);
    EXPECT_TRUE(first.IsLatestVersion());

    // This flag is static and still true from the first component. Clearing it means a true below
    // could only come from the second one.
    VersionController::FIRST_ENTER = false;
    // The service holds this same object, so the new number is seen by the next component like an
    // installed update.
    packages->versionCode = 61;
    auto& later = make<VersionController>();
    EXPECT_FALSE(VersionController::FIRST_ENTER.get());
    EXPECT_EQ(PlayerPrefs::GetInt("start_version"), 58);
    EXPECT_FALSE(later.IsLatestVersion());
    // These compare the stored start version, 58, not the installed 61: 58 >= 58 holds, 58 >= 59
    // does not, and 58 < 59 holds.
    EXPECT_TRUE(later.IsStartVersionAfterInclude(58));
    EXPECT_FALSE(later.IsStartVersionAfterInclude(59));
    EXPECT_TRUE(later.IsStartVersionBeforeExclude(59));

    packages->fail = true;
    // 40 is the fallback both when the lookup throws and when there is no package manager. The
    // stored start version does not stand in for it.
    EXPECT_EQ(later.GetCurrentVersion(), 40);
    Services::setPackageManager(nullptr);
    EXPECT_EQ(later.GetCurrentVersion(), 40);
}

TEST_F(Lookups, TheTimeTextIsReadOncePerCreation) {
    TimeController::DATE_TIME = "before";
    // The third "UTC" begins at 38, so the date is read from 109 and the time from 159. Both lie
    // within the 200 sevens that start at 41.
    std::string page(30, '.');
    page += "UTC UTC UTC";
    page.resize(page.size() + 200, '7');
    web().next = answer(page);
    make<TimeController>();
    EXPECT_EQ(TimeController::DATE_TIME.get(), "77777777_77777777");
    EXPECT_THAT(web().asked, ElementsAre("http://time.test/"));

    TimeController::DATE_TIME = "kept";
    // With a single "UTC" there is no third one to measure from, and the earlier text must stay
    // instead of being emptied.
    web().next = answer("UTC");
    make<TimeController>();
    EXPECT_EQ(TimeController::DATE_TIME.get(), "kept");
}

}  // namespace
}  // namespace lk::testing
