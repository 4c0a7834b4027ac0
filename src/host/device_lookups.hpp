#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

struct WebAnswer;

/// The countries and languages that the special offers and the installed-apps check tell apart.
enum class DetectedCountry {
    COUNTRY_CODE_NOT_FOUND = 0,
    RUSSIA = 1,
    KOREA = 2,
    JAPAN = 3,
    GERMAN = 4,
    FRENCH = 5,
    ITALIAN = 6,
    USA = 7,
    AUSTRALIA = 8,
    CANADA = 9,
    INDONEZIA = 10,
    UK = 11,
};

template <>
struct EnumNames<DetectedCountry> {
    static constexpr std::array<std::string_view, 12> names{"COUNTRY_CODE_NOT_FOUND",
                                                            "RUSSIA",
                                                            "KOREA",
                                                            "JAPAN",
                                                            "GERMAN",
                                                            "FRENCH",
                                                            "ITALIAN",
                                                            "USA",
                                                            "AUSTRALIA",
                                                            "CANADA",
                                                            "INDONEZIA",
                                                            "UK"};
};

namespace lookups {

/// The country for the special offers: the device's language first (Russian, Korean, Japanese), then the stored
/// two-letter code, compared exactly (upper case).
DetectedCountry countryFor(std::string_view languageCode, std::string_view storedCode);

/// The text of the field "countryCode" of an IP-geolocation answer: empty when the object lacks it or it is not a
/// text; none when the answer is not a JSON object.
std::optional<std::string> countryCodeIn(std::string_view answer);

/// rates["USD"] / rates[code] of a rates file; none when the file is not JSON or lacks either rate, or the currency's
/// rate is not above 0.
std::optional<float> rateToDollars(std::string_view answer, const std::string& code);

/// The date and time text of a time page: from the `occurrence`-th "UTC", the 8 characters 71 further on, "_", and
/// the 8 characters 121 further on; none when the page is shorter or has fewer occurrences.
std::optional<std::string> dateTimeIn(std::string_view page, int occurrence);

/// Local time as 100-nanosecond ticks since 1 January of the year 1, as the refresh time is stored.
std::int64_t ticksSinceYearOne(std::chrono::system_clock::time_point local);

}  // namespace lookups

/// Finds the player's country once per installation from an IP-geolocation service and maps language and country
/// to what the special offers use. Kept across scene loads.
class GeoLocationHelper final : public Component {
public:
    static inline ClassWide<Ref<GeoLocationHelper>> geoLocationHelper;  ///< The last one created.
    static constexpr std::string_view TAG_COUNTRY_CODE = "countryCode";
    /// The service's address, from the settings; empty sends nothing.
    static inline ClassWide<std::string> LINK_ON_IP_SERVICE;

    static void describe(Schema<GeoLocationHelper>& schema);

    DetectedCountry ReturnCountryForShare() const;
    /// The "ask us" button: the game's page.
    void AskUs();

protected:
    void whenCreated() override;
    void whenStarted() override;

private:
    int countryNumber() const { return static_cast<int>(ReturnCountryForShare()); }
    void answered(const WebAnswer& answer);
};

/// Reads the app's version code from the package manager and stores the version of the first run.
class VersionController final : public Component {
public:
    static inline ClassWide<int> CURRENT_VERSION{0};   ///< The app's version code.
    static inline ClassWide<bool> FIRST_ENTER{false};  ///< This run stored the start version.

    static void describe(Schema<VersionController>& schema);

    /// 40 when the package manager cannot say.
    int GetCurrentVersion();
    bool IsStartVersionAfterInclude(int v);
    bool IsStartVersionBeforeExclude(int v);
    bool IsLatestVersion();

protected:
    void whenCreated() override;
};

/// The rate from a currency to US dollars, from a rates file on the web, cached for 8 hours.
class CurrencyConverter final : public Component {
public:
    static inline ClassWide<Ref<CurrencyConverter>> instance;  ///< The last one created.
    static inline ClassWide<std::string> LINK;                 ///< The rates file's address; empty sends nothing.
    static constexpr std::string_view JSON_TAG = "rates";
    static constexpr int hoursBetweenRequests = 8;

    std::function<void(float)> onConversionRateFound;  ///< The caller's; called once per lookup with the rate.

    static void describe(Schema<CurrencyConverter>& schema);

    /// Calls `found` once with the rate from `code` to dollars, now from the cache or later from the web.
    void GetConversionRate(std::string code, std::function<void(float)> found);

protected:
    void whenCreated() override;

private:
    /// True, and the refresh time stored as now, when the cache is older than its hours.
    bool timeToRefresh();
    void request(const std::string& code);
};

/// Reads a date and time text from a public time page, once per creation.
class TimeController final : public Component {
public:
    static inline ClassWide<std::string> DATE_TIME;  ///< Read by nothing.
    int UTC_COUNT = 3;                               ///< Which occurrence of "UTC" the texts follow.

    static void describe(Schema<TimeController>& schema);

protected:
    void whenCreated() override;
};

}  // namespace lk
