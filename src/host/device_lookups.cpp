/*
 * Looks up the player's country, the app's version code, the dollar worth of a currency and the
 * date and time printed on a web page. The functions in `lookups` only turn texts and numbers into
 * results; the components fetch the input, hand it to them and keep what comes back. Web answers
 * arrive later through `getFromWeb`, so the callbacks hold a `Ref` and do nothing once their
 * component is gone. The country, the start version and the last rate live in `PlayerPrefs`, which
 * spares later runs the request or fixes the value for good. Each `whenCreated` fills in what the
 * component's other methods rely on, such as addresses and the current version.
 */
#include "host/device_lookups.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/log.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "host/communication_controller.hpp"
#include "level/room/level.hpp"
#include "platform/services.hpp"
#include "shop/social/external_apps.hpp"

namespace lk {

LK_COMPONENT(GeoLocationHelper);
LK_COMPONENT(VersionController);
LK_COMPONENT(CurrencyConverter);
LK_COMPONENT(TimeController);

namespace {

constexpr int kUnknownVersion = 40;  ///< The version code when the package manager cannot say.
// 719,162 days of 86,400 seconds, from 1 January of year 1 to 1 January 1970.
constexpr std::int64_t kSecondsFromYearOneTo1970 = 62'135'596'800;
constexpr std::int64_t kTicksPerSecond = 10'000'000;  ///< 100-nanosecond ticks.
constexpr double kTicksPerHour = 3600.0 * kTicksPerSecond;
constexpr std::size_t kDatePart = 71;   ///< Characters from "UTC" to the date.
constexpr std::size_t kTimePart = 121;  ///< Characters from "UTC" to the time.
constexpr std::size_t kPartLength = 8;
constexpr const char* kStoredCountry = "zemlja";

/// Sends a GET through the run's web requests; a run without them fails it as a network error, later, as they do.
void getFromWeb(const std::string& address, WebRequests::Done done) {
    if (WebRequests* web = Services::web()) {
        web->get(address, std::move(done));
        return;
    }
    engine().post([done = std::move(done)] {
        WebAnswer failed;
        failed.networkError = true;
        failed.error = "no web requests in this run";
        done(failed);
    });
}

/// The country is known: the installed-apps check may order its list for it.
void initSocialApps() {
    if (CheckExternalApps* apps = CheckExternalApps::_instanca.get().get()) apps->Init();
}

// Empty when the run has no web requests; `getFromWeb` then fails the request without using the
// address.
std::string addressOf(std::string_view endpoint) {
    WebRequests* web = Services::web();
    return web == nullptr ? std::string() : web->address(endpoint);
}

}  // namespace

// ---- rules

namespace lookups {

// The device language wins over the stored code: "ru" with a stored "US" gives RUSSIA. Only for
// other languages is the code looked up, by exact match, so a lower-case "us" is not found.
DetectedCountry countryFor(std::string_view languageCode, std::string_view storedCode) {
    if (languageCode == "ru") return DetectedCountry::RUSSIA;
    if (languageCode == "ko") return DetectedCountry::KOREA;
    if (languageCode == "ja") return DetectedCountry::JAPAN;
    struct Code {
        std::string_view code;
        DetectedCountry country;
    };
    static constexpr Code kCodes[] = {
        {"RU", DetectedCountry::RUSSIA}, {"KR", DetectedCountry::KOREA},     {"JP", DetectedCountry::JAPAN},
        {"DE", DetectedCountry::GERMAN}, {"FR", DetectedCountry::FRENCH},    {"IT", DetectedCountry::ITALIAN},
        {"US", DetectedCountry::USA},    {"AU", DetectedCountry::AUSTRALIA}, {"CA", DetectedCountry::CANADA},
        {"GB", DetectedCountry::UK},     {"ID", DetectedCountry::INDONEZIA},
    };
    for (const Code& c : kCodes) {
        if (storedCode == c.code) return c.country;
    }
    return DetectedCountry::COUNTRY_CODE_NOT_FOUND;
}

// Two kinds of failure are kept apart: no value means the answer was not a JSON object and nothing
// should be stored, while an empty string means a proper object without a text code, which the
// caller does store.
std::optional<std::string> countryCodeIn(std::string_view answer) {
    // With exceptions turned off, malformed JSON gives a discarded value, which fails the object
    // test below instead of throwing.
    const auto json = nlohmann::json::parse(answer, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto field = json.find(std::string(GeoLocationHelper::TAG_COUNTRY_CODE));
    if (field == json.end() || !field->is_string()) return std::string();
    return field->get<std::string>();
}

// Both rates count units against the same base, so dividing them gives dollars for one unit of
// `code`: with 0.8 for the code and 1.1 for USD, one unit is worth 1.1 / 0.8 = 1.375 dollars.
std::optional<float> rateToDollars(std::string_view answer, const std::string& code) {
    const auto json = nlohmann::json::parse(answer, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto rates = json.find(std::string(CurrencyConverter::JSON_TAG));
    if (rates == json.end() || !rates->is_object()) return std::nullopt;
    const auto from = rates->find(code);
    const auto dollar = rates->find("USD");
    if (from == rates->end() || dollar == rates->end() || !from->is_number() || !dollar->is_number()) {
        return std::nullopt;
    }
    const double a = from->get<double>();
    const double b = dollar->get<double>();
    // A rate of 0 would make the player's currency worth endless dollars.
    if (!(a > 0.0) || !std::isfinite(b)) return std::nullopt;
    const double rate = b / a;
    // A very small divisor can still push the quotient past the range of a double.
    if (!std::isfinite(rate)) return std::nullopt;
    return static_cast<float>(rate);
}

// Reads by fixed distances from the chosen "UTC", counted from 1. With the match at 1000, the date
// is the 8 characters from 1071 and the time the 8 from 1121, joined by an underscore into 17
// characters. A change in the page's markup between these points shifts what is read.
std::optional<std::string> dateTimeIn(std::string_view page, int occurrence) {
    if (occurrence < 1) return std::nullopt;
    std::size_t at = std::string_view::npos;
    std::size_t from = 0;
    for (int found = 0; found < occurrence; ++found) {
        at = page.find("UTC", from);
        if (at == std::string_view::npos) return std::nullopt;
        from = at + 1;
    }
    // The time ends last, so this one test covers both parts; a match at 1000 needs a page of at
    // least 1129 characters.
    if (page.size() < at + kTimePart + kPartLength) return std::nullopt;
    return std::string(page.substr(at + kDatePart, kPartLength)) + "_" +
           std::string(page.substr(at + kTimePart, kPartLength));
}

// The start of 1970 gives 621,355,968,000,000,000. The count follows whatever clock the caller
// passes, so compare only values taken from the same one.
std::int64_t ticksSinceYearOne(std::chrono::system_clock::time_point local) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(local.time_since_epoch()).count();
    return sinceEpoch + kSecondsFromYearOneTo1970 * kTicksPerSecond;
}

}  // namespace lookups

// ---- country

void GeoLocationHelper::describe(Schema<GeoLocationHelper>& schema) {
    schema.operation("ReturnCountryForShare", &GeoLocationHelper::countryNumber)
        .operation("AskUs", &GeoLocationHelper::AskUs);
}

void GeoLocationHelper::whenCreated() {
    geoLocationHelper = Ref<GeoLocationHelper>(this);
    LINK_ON_IP_SERVICE = addressOf("ipGeolocation");
    if (object().parent() == nullptr) engine().keep(object());
}

void GeoLocationHelper::whenStarted() {
    // The key's presence decides, not its text, so a stored empty code also skips the request.
    if (PlayerPrefs::HasKey(kStoredCountry)) {
        initSocialApps();
        return;
    }
    getFromWeb(LINK_ON_IP_SERVICE, [self = Ref<GeoLocationHelper>(this)](const WebAnswer& answer) {
        if (GeoLocationHelper* helper = self.get()) helper->answered(answer);
    });
}

void GeoLocationHelper::answered(const WebAnswer& answer) {
    if (answer.networkError) {
        logInfo("lookups", "no country: {}", answer.error);
    } else if (const auto code = lookups::countryCodeIn(answer.body)) {
        // Kept as it is: an answer without a code is stored as empty, and the country is never asked for again.
        PlayerPrefs::SetString(kStoredCountry, *code);
        PlayerPrefs::Save();
    }
    // Runs after a failed request too, so the check does not wait for a country that may not come.
    // With nothing stored, the next start asks again.
    initSocialApps();
}

DetectedCountry GeoLocationHelper::ReturnCountryForShare() const {
    const DeviceLanguage* language = Services::deviceLanguage();
    // The fallback text matches none of the known codes, so it ends as COUNTRY_CODE_NOT_FOUND.
    return lookups::countryFor(language == nullptr ? std::string() : language->languageCode(),
                               PlayerPrefs::GetString(kStoredCountry, "COUNTRY_CODE_NOT_FOUND"));
}

void GeoLocationHelper::AskUs() {
    // Set before the bridge is looked up, so the use counts even when there is no bridge to open
    // the page.
    Level::askUsUsed = true;
    if (CommunicationController* bridge = CommunicationController::communicationController.get().get()) {
        bridge->VisitGamePage();
    }
}

// ---- version

void VersionController::describe(Schema<VersionController>& schema) {
    using Self = VersionController;
    schema.operation("GetCurrentVersion", &Self::GetCurrentVersion)
        .operation("IsStartVersionAfterInclude", &Self::IsStartVersionAfterInclude)
        .operation("IsStartVersionBeforeExclude", &Self::IsStartVersionBeforeExclude)
        .operation("IsLatestVersion", &Self::IsLatestVersion);
}

void VersionController::whenCreated() {
    CURRENT_VERSION = GetCurrentVersion();
    // Written once and not updated here afterwards, so it keeps the version of the first start;
    // the three comparisons below depend on it.
    if (!PlayerPrefs::HasKey("start_version")) {
        FIRST_ENTER = true;
        PlayerPrefs::SetInt("start_version", CURRENT_VERSION);
    }
}

int VersionController::GetCurrentVersion() {
    const PackageManager* packages = Services::packageManager();
    if (packages == nullptr) return kUnknownVersion;
    try {
        return packages->packageInfo(packages->packageName(), 0).versionCode;
    } catch (const PackageLookupFailed& failure) {
        logInfo("lookups", "no version code: {}", failure.what());
        return kUnknownVersion;
    }
}

// Includes `v` itself, while the next test excludes it, so the two are exact opposites: a start
// version of 40 tested against 40 gives true here and false there.
bool VersionController::IsStartVersionAfterInclude(int v) { return PlayerPrefs::GetInt("start_version") >= v; }
bool VersionController::IsStartVersionBeforeExclude(int v) { return PlayerPrefs::GetInt("start_version") < v; }
// Compares with the player's first version, not with any published one: true as long as the
// version code has not changed since the first start.
bool VersionController::IsLatestVersion() { return CURRENT_VERSION == PlayerPrefs::GetInt("start_version"); }

// ---- currency

void CurrencyConverter::describe(Schema<CurrencyConverter>& /*schema*/) {}

void CurrencyConverter::whenCreated() {
    instance = Ref<CurrencyConverter>(this);
    LINK = addressOf("currencyRates");
}

// Not a plain question: a true answer also stores the present time, so a second call right after
// it gives false.
bool CurrencyConverter::timeToRefresh() {
    const std::int64_t now = lookups::ticksSinceYearOne(engine().clock().localNow());
    const std::int64_t last = StoredValues::getLong("currency_refreshed_time");
    // A gap of 900,000,000,000 ticks is 25 hours, which passes a limit of 24; a gap equal to the
    // limit does not.
    if (static_cast<double>(now - last) / kTicksPerHour <= hoursBetweenRequests) return false;
    StoredValues::setLong("currency_refreshed_time", now);
    return true;
}

void CurrencyConverter::GetConversionRate(std::string code, std::function<void(float)> found) {
    // One callback is held at a time, so a call made while a request is under way takes over its
    // answer.
    onConversionRateFound = std::move(found);
    if (timeToRefresh() || !PlayerPrefs::HasKey("user_currency_rate")) {
        request(code);
        return;
    }
    // With a fresh stored rate the callback runs before this method returns, so the caller must be
    // ready for it beforehand.
    if (onConversionRateFound) onConversionRateFound(PlayerPrefs::GetFloat("user_currency_rate"));
}

void CurrencyConverter::request(const std::string& code) {
    getFromWeb(LINK, [self = Ref<CurrencyConverter>(this), code](const WebAnswer& answer) {
        CurrencyConverter* converter = self.get();
        if (converter == nullptr) return;
        if (answer.networkError) {
            logInfo("lookups", "no currency rates: {}", answer.error);
            if (converter->onConversionRateFound) {
                // Without a connection the caller gets the stored rate, and the stored value stays
                // untouched.
                converter->onConversionRateFound(PlayerPrefs::GetFloat("user_currency_rate"));
            }
            return;
        }
        const auto rate = lookups::rateToDollars(answer.body, code);
        if (!rate) return;
        PlayerPrefs::SetFloat("user_currency_rate", *rate);
        if (converter->onConversionRateFound) converter->onConversionRateFound(*rate);
    });
}

// ---- time page

void TimeController::describe(Schema<TimeController>& schema) { schema.field("UTC_COUNT", &TimeController::UTC_COUNT); }

void TimeController::whenCreated() {
    getFromWeb(addressOf("timePage"), [self = Ref<TimeController>(this)](const WebAnswer& answer) {
        const TimeController* controller = self.get();
        if (controller == nullptr || answer.networkError) return;
        // The text belongs to the class, not to this object, and keeps its former value when the
        // request fails or the page lacks the expected match.
        if (auto text = lookups::dateTimeIn(answer.body, controller->UTC_COUNT)) DATE_TIME = std::move(*text);
    });
}

}  // namespace lk
