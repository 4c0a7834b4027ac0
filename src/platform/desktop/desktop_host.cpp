#include "platform/desktop/desktop_host.hpp"

#include <chrono>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.hpp"
#include "engine/scene/engine.hpp"

namespace lk {
namespace {

constexpr std::string_view kLogName = "host.log";
constexpr std::string_view kStoreName = "host-store.json";
// Limit of one file, so with the older file beside it the log takes up to 512 kilobytes by
// default.
constexpr std::int32_t kDefaultLogKilobytes = 256;
// A setting of zero or less is raised to this before the cast to an unsigned size; a negative
// number would otherwise become an enormous limit.
constexpr std::int32_t kSmallestLogKilobytes = 1;

/// Positions of the argument types in `HostArgument`.
constexpr std::size_t kText = 0;
// These numbers must follow the order of the types in `HostArgument`: `call` checks them first and
// then reads the value with `std::get`, so position 1 has to hold `std::int32_t` and position 3
// `bool`.
constexpr std::size_t kInt = 1;
constexpr std::size_t kLong = 2;
constexpr std::size_t kBool = 3;
constexpr std::size_t kFloat = 4;
constexpr std::size_t kList = 5;

constexpr std::int32_t kDefaultAdvertSeconds = 3;
constexpr std::int32_t kDefaultVideoSeconds = 5;
// Lower bound for both length settings: with `adverts.videoSeconds` at 0 or below, the video
// placeholder still shows for one second.
constexpr std::int32_t kShortestPlaceholderSeconds = 1;
// The one placement whose native advert, on closing, is also reported as a closed interstitial;
// see `nativeAdvertDone`.
constexpr std::string_view kStart = "START";

/// What the host does with a method of its own (remote values come from the settings).
enum class Kind {
    Analytics,
    Notification,
    Toast,
    SaveInt,
    LoadInt,
    Volume,
    NoAds,
    Started,
    // Logged and otherwise without effect; the game gets an empty result and no later answer.
    Accepted,
    ShowInterstitial,
    NativeLoaded,
    // Closing and clicking the native advert both end it, so a click followed by a close must give
    // one answer; `nativeAskedFor_` sees to that.
    NativeDone,
    CheckVideo,
    PlayVideo,
    Buy,
    Prices,
    Store,
    // Like `Store`, but the game is also paused for a while, as if the player had left it for the
    // page.
    StoreAway,
};

/// Seconds of real time that the player is away from the game on a store or rating page; long enough to count as a
/// social action.
constexpr double kSecondsOnStorePage = 3.0;

// One entry of the method table: what to do, and the exact arguments that it may be done with.
struct Method {
    Kind kind;
    std::vector<std::size_t> signature;  ///< The argument types, as positions in `HostArgument`.
};

// The table is built at the first call and shared afterwards. The comparator `std::less<>` lets
// `find` take a `std::string_view` without making a string of it. A new method needs an entry
// here, and a new case in `call` only when no existing kind suits it.
const std::map<std::string, Method, std::less<>>& methods() {
    static const std::map<std::string, Method, std::less<>> table = {
        {"LogEventUsingFirebase", {Kind::Analytics, {kText}}},
        {"LogEventUsingAppsflyer", {Kind::Analytics, {kText}}},
        {"SqueduleNotif", {Kind::Notification, {kInt, kText, kInt}}},
        {"SqueduleRetentionNotif", {Kind::Notification, {kInt, kInt, kInt, kInt, kInt}}},
        {"SquedulePurchaseNotFinishedNotif", {Kind::Notification, {kText}}},
        {"UnSqueduleNotif", {Kind::Notification, {kInt}}},
        {"SqueduleChurnNotifs", {Kind::Notification, {kText}}},
        {"ToastMessage", {Kind::Toast, {kText}}},
        {"ToastMsgHint", {Kind::Toast, {kText}}},
        {"SaveInt", {Kind::SaveInt, {kText, kInt}}},
        {"LoadInt", {Kind::LoadInt, {kText}}},
        {"ReadDeviceVolume", {Kind::Volume, {}}},
        {"IsNoAdsMode", {Kind::NoAds, {}}},
        {"TrelixHasStarted", {Kind::Started, {}}},
        {"TotalRevenueChanged", {Kind::Analytics, {kLong, kText}}},
        {"LoadInterstitial", {Kind::Accepted, {}}},
        {"CallInterstitialOver", {Kind::Accepted, {}}},
        {"GameSceneReady", {Kind::Accepted, {}}},
        {"HandleNoAdsLoaded", {Kind::Accepted, {}}},
        {"ShowInterstitial", {Kind::ShowInterstitial, {kText}}},
        {"NativeFullScreenLoaded", {Kind::NativeLoaded, {kBool}}},
        {"NativeInterstitialClosed", {Kind::NativeDone, {}}},
        {"NativeInterstitialClicked", {Kind::NativeDone, {}}},
        {"CheckVideoAds", {Kind::CheckVideo, {}}},
        {"PlayVideoAds", {Kind::PlayVideo, {kText}}},
        {"LogEventOnlyAppsflyer", {Kind::Analytics, {kText}}},
        {"LogToFirebaseWithLevelParam", {Kind::Analytics, {kText, kInt}}},
        {"LogEventUsingFlurryLevelStart", {Kind::Analytics, {kInt, kBool}}},
        {"LogEventUsingFlurryEndLevel", {Kind::Analytics, {kInt, kBool, kBool, kBool, kBool, kFloat}}},
        {"LogPurchasedToFirebase", {Kind::Analytics, {kText, kList}}},
        {"LogToFirebaseLevelCompletedWithTime", {Kind::Analytics, {kText, kInt}}},
        {"LogToFirebaseCoinsSpended", {Kind::Analytics, {kText, kText}}},
        {"LogSpecialOfferImpression", {Kind::Analytics, {kText, kText}}},
        {"SpecialOfferClick", {Kind::Analytics, {kText, kText}}},
        {"SpecialOfferPurchaseDone", {Kind::Analytics, {}}},
        {"LogErrorToFirebase", {Kind::Analytics, {kText}}},
        {"GetLevelScores", {Kind::Analytics, {kText}}},
        {"InsertUserScoreToFirebase", {Kind::Analytics, {kText, kInt}}},
        {"SetFirstTimeOpenProperty", {Kind::Analytics, {}}},
        {"SetFromDeepLinkTrue", {Kind::Accepted, {kText}}},
        {"BuyCoins", {Kind::Buy, {kText}}},
        {"SetPricesAgain", {Kind::Prices, {}}},
        {"RateApp", {Kind::StoreAway, {kText}}},
        {"OpenGPstorePage", {Kind::StoreAway, {}}},
        {"MoreApps", {Kind::Store, {}}},
        {"OtherGames", {Kind::Store, {kText}}},
        {"PrivacyPolicy", {Kind::Store, {}}},
        {"VisitGamePage", {Kind::Store, {kText}}},
    };
    return table;
}

// Compares count and types with no conversion: an int does not fit where a long is asked, and
// there are no optional arguments. The `std::get` calls in `call` rely on this check having
// passed.
bool fits(const std::vector<HostArgument>& arguments, const std::vector<std::size_t>& signature) {
    if (arguments.size() != signature.size()) return false;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        if (arguments[i].index() != signature[i]) return false;
    }
    return true;
}

std::string argumentText(const HostArgument& argument) {
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            // The branches are chosen at compile time, since each compiles only for its own type.
            // Text goes through `escapedForLog`, so a tab or line break in it cannot be taken for
            // the log's own separators.
            if constexpr (std::is_same_v<T, std::string>) {
                return escapedForLog(value, DesktopHost::kLoggedArgumentBytes);
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                std::string joined = "[";
                for (std::size_t i = 0; i < value.size(); ++i) {
                    if (i > 0) joined += ", ";
                    // Each item has the length limit to itself, so a list of three long texts can
                    // take about three times the limit of one.
                    joined += escapedForLog(value[i], DesktopHost::kLoggedArgumentBytes);
                }
                return joined + "]";
            } else {
                return fmt::format("{}", value);
            }
        },
        argument);
}

/// "2026-12-29T03:04:05Z".
std::string utcStamp(std::chrono::system_clock::time_point now) {
    // Splits the time at midnight: 36 hours after the epoch gives day 1, which is 1970-01-02, and
    // a rest of 12 hours. The rest is rounded down to whole seconds, so 05.9 seconds is written as
    // 05.
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(std::chrono::floor<std::chrono::seconds>(now - day));
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

// The word in the second column of a log line. Kinds without a word of their own, such as
// `Started` and `Accepted`, are written as "host".
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Analytics:
            return "analytics";
        case Kind::Notification:
            return "notification";
        case Kind::Toast:
            return "toast";
        case Kind::ShowInterstitial:
        case Kind::NativeLoaded:
        case Kind::NativeDone:
        case Kind::CheckVideo:
        case Kind::PlayVideo:
            return "advert";
        case Kind::Buy:
            return "purchase";
        case Kind::Store:
        case Kind::StoreAway:
            return "store";
        default:
            return "host";
    }
}

}  // namespace

std::string escapedForLog(std::string_view text, std::size_t maxBytes) {
    std::string out;
    std::size_t taken = 0;
    // The limit is tested before each byte, on the escaped output rather than the input, so an
    // escape begun just below the limit is still written whole and may pass it by up to three
    // bytes.
    while (taken < text.size() && out.size() < maxBytes) {
        // Where `char` is signed, the bytes of a character outside ASCII would be negative and
        // count as below 0x20; as unsigned they pass through unescaped.
        const auto c = static_cast<unsigned char>(text[taken]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            // Other control characters become a hexadecimal escape: the byte 0x1B is written as
            // the four characters \x1b.
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
        ++taken;
    }
    // Input is left over only when the limit stopped the loop; a text that just fits gets no dots.
    if (taken < text.size()) {
        // Never leave half of a character behind the cut.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0U) == 0x80U) out.pop_back();
        // The loop above took the trailing bytes of the last UTF-8 character, and this takes its
        // lead byte. A whole character ending at the cut goes too: "aéb" with a limit of 3 bytes
        // becomes "a...". The dots come on top of the limit.
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0U) out.pop_back();
        out += "...";
    }
    return out;
}

// ---- the log

std::filesystem::path BoundedLog::olderFile() const {
    // Adding to the path keeps the extension, giving `host.log.1`; replacing the extension would
    // lose ".log".
    std::filesystem::path older = file_;
    older += ".1";
    return older;
}

void BoundedLog::write(std::string line) {
    // Leaves one byte for the line break: with a limit of 1024, a line of 2000 bytes is cut to
    // 1023.
    if (line.size() + 1 > limit_) line.resize(limit_ > 0 ? limit_ - 1 : 0);
    line += '\n';
    std::error_code error;
    const auto size = std::filesystem::file_size(file_, error);
    // A file that does not exist yet gives an error here, which only means that there is nothing
    // to set aside. With a limit of 1024, a file of 1000 bytes and a line of 30 would make 1030,
    // so the file is moved first; exactly 1024 still fits.
    if (!error && size + line.size() > limit_) {
        std::filesystem::rename(file_, olderFile(), error);
        if (error) logError("host", "cannot set aside the full log \"{}\": {}", file_.string(), error.message());
    }
    // Opened anew for each line, so the name leads to a fresh file right after a rename, and no
    // handle stays open between lines.
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line;
    if (!out) logError("host", "cannot write the log \"{}\"", file_.string());
}

// ---- the host

DesktopHost::DesktopHost(Engine& engine, const std::filesystem::path& assets, const std::filesystem::path& dataDir,
                         std::string bridgeObject)
    : engine_(engine),
      bridgeObject_(std::move(bridgeObject)),
      settings_(DesktopSettings::load(assets / kPackagedSettings, dataDir / DesktopSettings::kFileName)),
      log_(dataDir / kLogName, static_cast<std::uintmax_t>(std::max(
                                   settings_.number("log.kilobytes", kDefaultLogKilobytes), kSmallestLogKilobytes)) *
                                   1024U),
      storeFile_(dataDir / kStoreName),
      notices_(settings_.notices()) {
    // Must come after the initialisers: it may add to `notices_`, which has just been filled from
    // the settings.
    loadStore();
}

HostResult DesktopHost::call(std::string_view method, const std::vector<HostArgument>& arguments) {
    if (!toldVideoReadiness_) {
        // The game reads the previous readiness answer, so one waits for it from its first call on.
        toldVideoReadiness_ = true;
        send("VideoAdsChecked", flag("adverts.videos") ? "true" : "false");
    }
    const auto known = methods().find(method);
    if (known == methods().end()) {
        // The table is asked first, so a remote setting with the name of a listed method is not
        // reached. A call of `Foo` that is not in the table returns the setting `remote.Foo`, with
        // whatever type it has there.
        if (const HostResult* value = settings_.find("remote." + std::string(method))) {
            if (!arguments.empty()) throw HostCallFailed(std::string(method) + " takes no arguments");
            return *value;
        }
        throw HostCallFailed("the desktop host has no method " + std::string(method));
    }
    const Method& m = known->second;
    if (!fits(arguments, m.signature)) throw HostCallFailed("wrong arguments for " + std::string(method));
    switch (m.kind) {
        case Kind::Analytics:
        case Kind::Notification:
        case Kind::Started:
            record(kindName(m.kind), method, arguments);
            return {};
        case Kind::Toast:
            record(kindName(m.kind), method, arguments);
            toast_ = std::get<std::string>(arguments[0]);
            // A new toast replaces the one showing and gets the full time again. Unscaled time
            // keeps its length the same when the game slows or stops its own clock.
            toastUntil_ = engine_.time().unscaledTimeExact() + kToastSeconds;
            return {};
        case Kind::SaveInt:
            store_[std::get<std::string>(arguments[0])] = std::get<std::int32_t>(arguments[1]);
            saveStore();
            return {};
        case Kind::LoadInt: {
            const auto it = store_.find(std::get<std::string>(arguments[0]));
            // A key that was never saved reads as 0, so the game cannot tell it from a stored 0.
            return it == store_.end() ? std::int32_t{0} : it->second;
        }
        case Kind::Volume:
            return settings_.number("device.volume", 0);
        case Kind::NoAds: {
            // The same store that `SaveInt` writes to: a bought "noAds" sets this key, and so
            // would the game by saving an int under this name.
            const auto it = store_.find("IsNoAdsMode");
            return it != store_.end() && it->second != 0;
        }
        case Kind::Accepted:
            record(kindName(m.kind), method, arguments);
            return {};
        case Kind::ShowInterstitial:
            record(kindName(m.kind), method, arguments);
            showInterstitial(std::get<std::string>(arguments[0]));
            return {};
        case Kind::NativeLoaded:
            record(kindName(m.kind), method, arguments);
            nativeLoaded_ = std::get<bool>(arguments[0]);
            return {};
        case Kind::NativeDone:
            record(kindName(m.kind), method, arguments);
            nativeAdvertDone();
            return {};
        case Kind::CheckVideo:
            // Answered through the queue, like the first readiness answer; the call itself returns
            // nothing of use.
            send("VideoAdsChecked", flag("adverts.videos") ? "true" : "false");
            return {};
        case Kind::PlayVideo:
            record(kindName(m.kind), method, arguments);
            playVideo(std::get<std::string>(arguments[0]));
            return {};
        case Kind::Buy:
            record(kindName(m.kind), method, arguments);
            // One prompt at a time; a second purchase started meanwhile gets no answer, as when it is cancelled.
            if (!purchase_) purchase_ = PurchasePrompt{std::get<std::string>(arguments[0])};
            return {};
        case Kind::Prices:
            sendPrices();
            return {};
        case Kind::Store:
            record(kindName(m.kind), method, arguments);
            return {};
        case Kind::StoreAway:
            record(kindName(m.kind), method, arguments);
            leaveForStorePage();
            return {};
    }
    // Each kind returns inside the switch. With no default there, a compiler can warn about a new
    // kind that has no case.
    return {};
}

// A setting of another type counts as off too: the text "true" or the number 1 does not switch
// anything on.
bool DesktopHost::flag(std::string_view name) const {
    const HostResult* value = settings_.find(name);
    const bool* on = value == nullptr ? nullptr : std::get_if<bool>(value);
    return on != nullptr && *on;
}

// ---- adverts

void DesktopHost::showInterstitial(const std::string& placement) {
    // The setting also governs native adverts: while it is off, the game is not asked to show its
    // own either. A request made while any placeholder shows, a video included, gets no fill.
    if (!flag("adverts.placeholders") || placeholder_.kind != AdvertPlaceholder::Kind::None) {
        send("InterstitialNoFill", "");
        return;
    }
    // While one native advert is still open, a further request falls through to a placeholder
    // instead of asking for a second one.
    if (nativeLoaded_ && !nativeAskedFor_) {
        // The game shows its own native advert; it tells the host when that closes.
        nativeAskedFor_ = placement;
        send("ShowNativeAdInTrelix", placement);
        return;
    }
    openPlaceholder(
        AdvertPlaceholder::Kind::Interstitial, "Advert placeholder (" + placement + "): no real advert is shown",
        placement,
        std::max(settings_.number("adverts.interstitialSeconds", kDefaultAdvertSeconds), kShortestPlaceholderSeconds));
    // Queued before this call returns, so it reaches the game ahead of the "false" from `finish`,
    // even when the player closes the panel at once.
    send("InterstitialOpened", "true");
}

void DesktopHost::nativeAdvertDone() {
    if (!nativeAskedFor_) return;  // Only an advert that the host asked for closes, and only once.
    // Compared before the reset, which destroys the placement.
    const bool start = *nativeAskedFor_ == kStart;
    nativeAskedFor_.reset();
    send("CloseNativeAdInTrelix", "");
    if (start) send("InterstitialOpened", "false");
}

void DesktopHost::playVideo(const std::string& kind) {
    // Comes before the setting is read, and an interstitial's placeholder counts as well; the
    // refused request gets no answer at all.
    if (placeholder_.kind != AdvertPlaceholder::Kind::None) return;  // One at a time; the first one answers.
    if (!flag("adverts.videos")) {
        send("VideoPlayBackClosed", "false");
        return;
    }
    openPlaceholder(
        AdvertPlaceholder::Kind::Video, "Video placeholder (" + kind + "): no real advert is shown", kind,
        std::max(settings_.number("adverts.videoSeconds", kDefaultVideoSeconds), kShortestPlaceholderSeconds));
    send("VideoPlayBackStared", "");
}

void DesktopHost::openPlaceholder(AdvertPlaceholder::Kind kind, std::string label, std::string placement,
                                  double seconds) {
    placeholder_ = AdvertPlaceholder{kind, std::move(label), std::move(placement), seconds};
    placeholderUntil_ = engine_.time().unscaledTimeExact() + seconds;
    // The weak pointer is tested before `this` is used. A shared pointer captured here would keep
    // the count above zero and so hide that the host is gone.
    engine_.post([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) watchPlaceholder();
    });
}

// Posts itself again for each further tick and stops by not doing so, either at the time's end or
// when it finds the placeholder already closed.
void DesktopHost::watchPlaceholder() {
    if (placeholder_.kind == AdvertPlaceholder::Kind::None) return;
    if (engine_.time().unscaledTimeExact() >= placeholderUntil_) {
        finish(false);
        return;
    }
    engine_.post([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) watchPlaceholder();
    });
}

void DesktopHost::finish(bool early) {
    const AdvertPlaceholder::Kind kind = placeholder_.kind;
    // Cleared before the answers are queued, so that by the time the game hears of the end it can
    // ask for the next advert without being refused.
    placeholder_ = AdvertPlaceholder{};
    if (kind == AdvertPlaceholder::Kind::Interstitial) {
        send("InterstitialOpened", "false");
    } else if (kind == AdvertPlaceholder::Kind::Video) {
        // The reward message goes first and only for a video that ran its full time; one closed
        // early sends just the closing with "false".
        if (!early) send("VideoAdFinished", "true");
        send("VideoPlayBackClosed", early ? "false" : "true");
    }
}

AdvertPlaceholder DesktopHost::placeholder() const {
    AdvertPlaceholder now = placeholder_;
    if (now.kind != AdvertPlaceholder::Kind::None) {
        // The stored value stays at the full length; only this copy counts down. Opened at 10.0
        // for 3 seconds, it reads 1.5 at 11.5, and 0 rather than less if asked before the watch
        // has closed it.
        now.secondsLeft = std::max(0.0, placeholderUntil_ - engine_.time().unscaledTimeExact());
    }
    return now;
}

void DesktopHost::closePlaceholder() {
    if (placeholder_.kind != AdvertPlaceholder::Kind::None) finish(true);
}

// ---- purchases, prices and store pages

std::optional<PurchasePrompt> DesktopHost::purchasePrompt() const { return purchase_; }

void DesktopHost::answerPurchase(bool buy) {
    if (!purchase_) return;
    // Copied because the reset below destroys the prompt. With the prompt gone first, a second
    // answer to it does nothing.
    const std::string product = purchase_->product;
    purchase_.reset();
    log_.write(utcStamp(engine_.clock().utcNow()) + "\tpurchase\t" + (buy ? "bought" : "cancelled") + "\t" +
               escapedForLog(product, kLoggedArgumentBytes));
    if (!buy) return;
    if (product == "noAds") {
        // Stored before the message is queued, so when the game reacts by asking `IsNoAdsMode` it
        // already gets true. The general purchase message follows for this product as well.
        store_["IsNoAdsMode"] = 1;
        saveStore();
        send("CheckNoAdsMode", "");
    }
    send("ConsumableInAppBought", product);
}

void DesktopHost::sendPrices() {
    static constexpr std::array<std::string_view, 13> kPriceAnswers{
        "Paket1Cena",         "Paket2Cena",         "Paket3Cena",           "PaketNoAdsCena",   "PaketStarterPack",
        "Paket1_old_Cena",    "Paket2_old_Cena",    "Paket3_old_Cena",      "PaketSpecialCena", "PaketSpecialCena_1",
        "PaketSpecialCena_2", "PaketSpecialCena_3", "PaketSpecial_old_Cena"};
    for (const std::string_view answer : kPriceAnswers) {
        // The answer's name is also the setting's name after "prices.". A price that is missing or
        // not a text is still answered, with an empty text, so the game gets one message per name.
        const HostResult* value = settings_.find("prices." + std::string(answer));
        const std::string* text = value == nullptr ? nullptr : std::get_if<std::string>(value);
        send(std::string(answer), text == nullptr ? std::string() : *text);
    }
}

void DesktopHost::leaveForStorePage() {
    // On a phone the store page covers the game, which pauses and resumes when the player comes back.
    engine_.post([this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.expired()) return;
        engine_.pause(true);
        // Resuming from a second post leaves the game paused for a tick; doing both in one would
        // give it no time in the paused state. The time away is passed along with the resume
        // rather than waited for.
        engine_.post([this, alive] {
            if (!alive.expired()) engine_.pause(false, kSecondsOnStorePage);
        });
    });
}

void DesktopHost::send(std::string operation, std::string text) {
    sendTo(bridgeObject_, std::move(operation), std::move(text));
}

void DesktopHost::sendTo(std::string object, std::string operation, std::string text) {
    // Takes copies and not `this`, so a queued answer can be delivered without the host. The
    // handler is the one set at the time of queueing: an answer queued before `answerTo` was
    // called is dropped, and a later handler does not receive it.
    engine_.post(
        [answer = answer_, object = std::move(object), operation = std::move(operation), text = std::move(text)] {
            if (answer) answer(object, operation, text);
        });
}

std::string DesktopHost::toast() const {
    // The old text stays in `toast_` after its time; this comparison alone hides it.
    return engine_.time().unscaledTimeExact() < toastUntil_ ? toast_ : std::string();
}

void DesktopHost::openUrl(const std::string& address) { record("url", "open", {HostArgument(address)}); }

void DesktopHost::keepScreenOn(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

// Writes time, kind, method and then the arguments, separated by tabs. Kind and method go in
// unescaped, so they must be names from this code, while the arguments may hold anything.
void DesktopHost::record(std::string_view kind, std::string_view method, const std::vector<HostArgument>& arguments) {
    std::string line = utcStamp(engine_.clock().utcNow()) + "\t" + std::string(kind) + "\t" + std::string(method);
    for (const HostArgument& a : arguments) line += "\t" + argumentText(a);
    log_.write(std::move(line));
}

void DesktopHost::loadStore() {
    std::error_code error;
    // No file is the normal state before the first save and gives an empty store without a notice.
    if (!std::filesystem::exists(storeFile_, error)) return;
    std::ifstream in(storeFile_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Parsing without exceptions: broken text gives a discarded value, which is no object and so
    // counts as damage below.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    bool whole = json.is_object();
    if (whole) {
        for (const auto& [key, value] : json.items()) {
            // The range is checked before the conversion, which would otherwise cut a number such
            // as 3000000000 to a wrong int without a word. One bad entry marks the file as
            // damaged, but the good ones are still kept.
            if (value.is_number_integer() && value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                store_[key] = value.get<std::int32_t>();
            } else {
                whole = false;
            }
        }
    }
    if (whole) return;
    std::filesystem::path aside = storeFile_;
    aside += ".damaged";
    std::filesystem::rename(storeFile_, aside, error);
    notices_.push_back("The host's store \"" + storeFile_.string() + "\" was damaged and is set aside as \"" +
                       aside.string() + "\"; what could be read is kept.");
    logWarning("host", "{}", notices_.back());
}

void DesktopHost::saveStore() {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : store_) json[key] = value;
    // Written beside the real file and then renamed over it, so a write that breaks off midway
    // leaves the previous store in place.
    std::filesystem::path temporary = storeFile_;
    temporary += ".new";
    {
        // The inner block closes the stream before the rename, as some systems refuse to move an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Keys come from the game and may not be valid UTF-8; the replacing handler writes a
        // substitute character where `dump` would by default throw.
        out << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!out) {
            logError("host", "cannot write the host's store \"{}\"", temporary.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, storeFile_, error);
    if (error) logError("host", "cannot replace the host's store \"{}\": {}", storeFile_.string(), error.message());
}

}  // namespace lk
