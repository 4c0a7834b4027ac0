/*
 * Connects the game with the host app: game code calls plain methods, which pass a method name and
 * arguments to HostCalls, and the host's reports arrive through operations registered by name in
 * describe. At creation it counts the launch and caches the host's remote values, which later
 * steer the advert rules. ShowInterstitial is the centre: it stores the placement, then either
 * asks the host for an advert or answers itself with InterstitialOpened("false").
 * InterstitialOpened and InterstitialNoFill read that stored placement to decide whether a waiting
 * level change goes on or GameSceneReady is scheduled. The advert methods share timesCalled and
 * two last-shown times, one for the spinner and one for the other placements.
 */
#include "host/communication_controller.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "host/answer_grammar.hpp"
#include "host/ftu_events.hpp"
#include "host/high_value_device.hpp"
#include "host/host_calls.hpp"
#include "host/interstitial_controller.hpp"
#include "host/native_adverts.hpp"
#include "host/video_controller.hpp"
#include "kit/actions/on_enable_on_disable.hpp"
#include "shop/achievements/achievements.hpp"
#include "shop/coins/shop_screens.hpp"
#include "shop/gifts/gift_screens.hpp"

namespace lk {

LK_COMPONENT(CommunicationController);
LK_COMPONENT(Binder);

namespace {

constexpr int kOneDay = 86400;                ///< Seconds.
constexpr int kSevenDays = 7 * kOneDay;       ///< Seconds.
constexpr int kLowCoinsNotification = 1007;   ///< The notification that reminds a player low on coins.
constexpr std::int64_t kLowCoins = 199;       ///< At or below this many coins the reminder is scheduled.
constexpr const char* kLowCoinsText = "aaa";  ///< The host words the reminder itself.
constexpr const char* kDefaultBannerOrder = "10243";
// These three texts are compared exactly with the placement given to ShowInterstitial. START skips
// the interval test, NEXT_LEVEL holds up a level change until it is answered, and SPINNER keeps
// its own timer.
constexpr std::string_view kStart = "START";
constexpr std::string_view kNextLevel = "NEXT_LEVEL";
constexpr std::string_view kSpinner = "SPINNER";
constexpr int kRateFromProgress = 5;              ///< From this level on, the rate prompt may replace one interstitial.
constexpr int kLastLevelWithoutAds = 3;           ///< No interstitial while "progress" is at most this.
constexpr float kGameSceneReadyDelay = 1.0F;      ///< Seconds of game time.
// Kept as text because RefreshTimeForInterstitial parses its argument.
constexpr const char* kRefreshAfterVideo = "80";  ///< Seconds: no interstitial follows a video this soon.
constexpr const char* kRateModeFromPrompt = "trelixDijalog";

using TimePoint = std::chrono::system_clock::time_point;

TimePoint now() { return engine().clock().utcNow(); }

/// Seconds since `then`, with fraction; endless when it never happened.
double secondsSince(TimePoint then) {
    // TimePoint::min() marks "never". Subtracting it from the present would overflow the clock's
    // integer ticks, so it is handled first. Infinity passes any "at least N seconds" test and
    // fails any "less than N seconds" test, so a first advert is not held back by time.
    if (then == TimePoint::min()) return std::numeric_limits<double>::infinity();
    return std::chrono::duration<double>(now() - then).count();
}

// The emptiness test must come first, since front() on an empty view is undefined. Empty text
// therefore matches no letter.
bool startsWith(std::string_view text, char letter) { return !text.empty() && text.front() == letter; }

/// The front's event that lets a change of level go on, raised once per call.
void continueLevelChange() {
    // Without a front there is nobody to notify, and the call does nothing.
    if (InterstitialController* front = InterstitialController::interstitialController.get().get()) {
        front->onNextLevelInterstitial.fire();
    }
}

/// UTC seconds since 1970 now, with fraction.
double utcNow() {
    const auto since = engine().clock().utcNow().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::duration<double>>(since).count();
}

/// Whole seconds toward zero, held to what an int can carry, so that a wild clock or stored value stays defined.
int wholeSeconds(double seconds) {
    // NaN has to go before the clamp: it compares false with both bounds, would pass through, and
    // converting it to int is undefined. Other input is bounded first and then cut: 42.9 gives 42,
    // -2.7 gives -2, and 1e12 gives 2147483647.
    if (std::isnan(seconds)) return 0;
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(std::clamp(seconds, kMin, kMax)));
}

/// A stored count plus more, held at the largest int rather than wrapping round.
int plusHeld(int count, int more) {
    // The sum is taken in 64 bits, where two ints cannot overflow, and is then clamped. 2147483647
    // plus 1 stays 2147483647 instead of turning negative.
    const std::int64_t sum = std::int64_t{count} + more;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Leaves the field alone when the host gave no answer, so a default or an earlier answer stays in
// force after a failed call.
template <typename T>
void setIfAnswered(T& field, const std::optional<T>& answer) {
    if (answer) field = *answer;
}

// Asks for the whole list on each call and picks one element. Empty text stands both for a host
// that did not answer and for an index that yields no element, so callers cannot tell these apart.
std::string listElementOf(std::string_view method, int index) {
    const auto list = HostCalls::askText(method);
    if (!list) return {};
    return answers::listElement(*list, index).value_or(std::string());
}

}  // namespace

void CommunicationController::describe(Schema<CommunicationController>& schema) {
    using Self = CommunicationController;
    // The quoted names are separate from the C++ names: start_ is registered as "start". Renaming
    // a member does not rename its entry, and changing the text does.
    schema.field("noConnectionScreen", &Self::noConnectionScreen)
        .field("timeInGame", &Self::timeInGame)
        .field("start", &Self::start_)
        .field("InterstitialNaNivo", &Self::InterstitialNaNivo)
        .field("InterstitialNaVreme", &Self::InterstitialNaVreme)
        .field("InterstitialNaNivoAfterLevel", &Self::InterstitialNaNivoAfterLevel)
        .field("InterstitialNaVremeAfterLevel", &Self::InterstitialNaVremeAfterLevel)
        .field("afterLevel", &Self::afterLevel)
        .field("interstitialZaSpinner", &Self::interstitialZaSpinner)
        .field("specialOffer3000", &Self::specialOffer3000)
        .field("specialOffer8500", &Self::specialOffer8500)
        .field("specialOffer20000", &Self::specialOffer20000)
        .field("deviceVolume", &Self::deviceVolume)
        .field("lastInterstitialLocation", &Self::lastInterstitialLocation)
        .field("rateYesNo", &Self::rateYesNo)
        .field("backupForRateApi", &Self::backupForRateApi);
    // An operation is found by its text, so the text must stay in step with whoever calls it.
    // GameSceneReady is also named by text in the invoke calls further down.
    schema.operation("SqueduleNotif", &Self::SqueduleNotif)
        .operation("SqueduleRetentionNotif", &Self::SqueduleRetentionNotif)
        .operation("SquedulePurchaseNotFinishedNotif", &Self::SquedulePurchaseNotFinishedNotif)
        .operation("UnSqueduleNotif", &Self::UnSqueduleNotif)
        .operation("CheckBalanceForChurn", &Self::CheckBalanceForChurn)
        .operation("ShowToastMessage", &Self::ShowToastMessage)
        .operation("CallToastMsgNoMoreHints", &Self::CallToastMsgNoMoreHints)
        .operation("SaveIntPrefAS", &Self::SaveIntPrefAS)
        .operation("LoadIntPrefAS", &Self::LoadIntPrefAS)
        .operation("CheckDeviceVolume", &Self::CheckDeviceVolume)
        .operation("MuteSound", &Self::MuteSound)
        .operation("LogEventUsingFirebase", &Self::LogEventUsingFirebase)
        .operation("LogEventConversionPoints", &Self::LogEventConversionPoints)
        .operation("CheckNoAdsMode", &Self::CheckNoAdsMode)
        .operation("ProveriAdsIntervalAfterLevel", &Self::ProveriAdsIntervalAfterLevel)
        .operation("ProveriAdsIntervalBeforeLevel", &Self::ProveriAdsIntervalBeforeLevel)
        .operation("ProveriAdsIntervalLevel", &Self::ProveriAdsIntervalLevel)
        .operation("ProveriAdsIntervalSpinner", &Self::ProveriAdsIntervalSpinner)
        .operation("CheckShowSpinnerText", &Self::CheckShowSpinnerText)
        .operation("CheckEndLevelReward", &Self::CheckEndLevelReward)
        .operation("ReturnGirlType", &Self::ReturnGirlType)
        .operation("CheckRemoteConfigInitialized", &Self::CheckRemoteConfigInitialized)
        .operation("CheckSpecialOffer", &Self::CheckSpecialOffer)
        .operation("CheckSpender", &Self::CheckSpender)
        .operation("CheckChristmas", &Self::CheckChristmas)
        .operation("CheckRealtimeRequest", &Self::CheckRealtimeRequest)
        .operation("CheckShowSpinnerTextBuyers", &Self::CheckShowSpinnerTextBuyers)
        .operation("ShowInterstitialFirstEntry", &Self::ShowInterstitialFirstEntry)
        .operation("GetStartingCoins", &Self::GetStartingCoins)
        .operation("GetStartingHints", &Self::GetStartingHints)
        .operation("GetStartingSkips", &Self::GetStartingSkips)
        .operation("GetLevelCompleteCoins", &Self::GetLevelCompleteCoins)
        .operation("GetTutorialCompletedCoins", &Self::GetTutorialCompletedCoins)
        .operation("GetAfterLevelRewardCoins", &Self::GetAfterLevelRewardCoins)
        .operation("GetRewardedInterstitialCoins", &Self::GetRewardedInterstitialCoins)
        .operation("GetHintPrice", &Self::GetHintPrice)
        .operation("GetSkipPrice", &Self::GetSkipPrice)
        .operation("GetSpecialOfferPrice", &Self::GetSpecialOfferPrice)
        .operation("GetBannerOrder", &Self::GetBannerOrder)
        .operation("CanWatchLevelCompleteRewarded", &Self::CanWatchLevelCompleteRewarded)
        .operation("CanWatchSpinnerRewarded", &Self::CanWatchSpinnerRewarded)
        .operation("SetRewardEndLevel", &Self::SetRewardEndLevel)
        .operation("ShowInterstitial", &Self::ShowInterstitial)
        .operation("LoadInterstitial", &Self::LoadInterstitial)
        .operation("InterstitialOpened", &Self::InterstitialOpened)
        .operation("InterstitialNoFill", &Self::InterstitialNoFill)
        .operation("InterstitialClicked", &Self::InterstitialClicked)
        .operation("SetInterstitialDostupan", &Self::SetInterstitialDostupan)
        .operation("RefreshTimeForInterstitial", &Self::RefreshTimeForInterstitial)
        .operation("ShowNativeAdInTrelix", &Self::ShowNativeAdInTrelix)
        .operation("CloseNativeAdInTrelix", &Self::CloseNativeAdInTrelix)
        .operation("WatchedRewardedInterstitial", &Self::WatchedRewardedInterstitial)
        .operation("GameSceneReady", &Self::GameSceneReady)
        .operation("CallInterstitialOver", &Self::CallInterstitialOver)
        .operation("WasChartBoostActive", &Self::WasChartBoostActive)
        .operation("NativeInterstitialAdClosed", &Self::NativeInterstitialAdClosed)
        .operation("NativeInterstitialClicked", &Self::NativeInterstitialClicked)
        .operation("ReturnAdmobAppID", &Self::ReturnAdmobAppID)
        .operation("ReturnNativeInterstitialID_ULAZ", &Self::ReturnNativeInterstitialID_ULAZ)
        .operation("ReturnNativeInterstitialID_END_LVL", &Self::ReturnNativeInterstitialID_END_LVL)
        .operation("SetNativeAdLoaded", &Self::SetNativeAdLoaded)
        .operation("PlayVideoAds", &Self::PlayVideoAds)
        .operation("CheckVideoAds", &Self::CheckVideoAds)
        .operation("HandleNoAdsLoaded", &Self::HandleNoAdsLoaded)
        .operation("VideoAdsChecked", &Self::VideoAdsChecked)
        .operation("VideoPlayBackStared", &Self::VideoPlayBackStared)
        .operation("VideoPlayBackClosed", &Self::VideoPlayBackClosed)
        .operation("VideoAdFinished", &Self::VideoAdFinished);
    // The remaining entries are split by topic, and each helper adds to this same schema object.
    describePurchases(schema);
    describeAnalytics(schema);
    describeGifts(schema);
    describeCloudSaves(schema);
    describeLinks(schema);
}

void Binder::describe(Schema<Binder>& /*schema*/) {}

// ---- life cycle

void CommunicationController::whenCreated() {
    // The shared reference is set before the other steps, so code they reach can already find this
    // instance through it.
    communicationController = Ref<CommunicationController>(this);
    engine().keep(object());
    // Both steps run to the end here, so the launch is counted and the host's values are cached by
    // the time this method returns.
    countLaunch();
    readRemoteValues();
}

void CommunicationController::whenStarted() {
    // Initialisation is skipped when no FirebaseFunctions instance exists.
    if (FirebaseFunctions* check = FirebaseFunctions::instance.get().get()) check->Inicijalizuj();
}

// Counts the session, starts the play-time measurement that whenPaused finishes, fixes the install
// time on first launch and sends two login events at most once each, with a stored flag for each
// event.
void CommunicationController::countLaunch() {
    PlayerPrefs::SetInt("broj_sesija", plusHeld(PlayerPrefs::GetInt("broj_sesija"), 1));
    // Marks the start of the current stretch of play. timeInGame holds the stored total of earlier
    // stretches, and whenPaused adds the new one to it.
    startTimeInGame = utcNow();
    timeInGame = PlayerPrefs::GetInt("time_in_game");
    installTime = StoredValues::getLong("install_time");
    // Zero means that no install time is stored yet. The first launch writes the current whole
    // second, so the difference computed below is then under one second and gives 0.
    if (installTime == 0) {
        installTime = static_cast<std::int64_t>(std::trunc(startTimeInGame.get()));
        StoredValues::setLong("install_time", installTime);
    }
    // A clock set back before the install time gives a negative number, which passes neither limit
    // below.
    const int sinceInstall = wholeSeconds(startTimeInGame - static_cast<double>(installTime.get()));
    const bool sevenDays = sinceInstall > kSevenDays;
    // The limits are strict: exactly 604800 seconds is not yet past seven days. A launch 90000
    // seconds after install sends only next_day_login_24h; a first return after 700000 seconds
    // sends both events in the same launch.
    if (sevenDays && PlayerPrefs::GetInt("next_day_login") == 0) {
        LogEventUsingFirebase("next_day_login");
        PlayerPrefs::SetInt("next_day_login", 1);
    }
    // This event goes out through both analytics routes, unlike next_day_login, which uses one.
    if ((sevenDays || sinceInstall > kOneDay) && PlayerPrefs::GetInt("next_day_login_24h") == 0) {
        LogEventUsingFirebase("next_day_login_24h");
        LogEventConversionPoints("next_day_login_24h");
        PlayerPrefs::SetInt("next_day_login_24h", 1);
    }
}

// Run once from whenCreated. A value the host does not answer keeps what its field held before, so
// the fields need usable defaults. The argument given to CheckNoAdsMode is ignored.
void CommunicationController::readRemoteValues() {
    CheckNoAdsMode("");
    ProveriAdsIntervalAfterLevel();
    ProveriAdsIntervalBeforeLevel();
    ProveriAdsIntervalLevel();
    ProveriAdsIntervalSpinner();
    CheckShowSpinnerText();
    CheckEndLevelReward();
    ReturnGirlType();
    CheckRemoteConfigInitialized();
    CheckSpecialOffer();
    CheckSpender();
    CheckChristmas();
    CheckRealtimeRequest();
}

// Saves play time when the app goes to the background and starts a new stretch when it returns.
void CommunicationController::whenPaused(bool paused) {
    if (paused) {
        // Adds the whole seconds since the stretch began: a total of 100 and a stretch of 42.9
        // seconds are stored as 142. A clock moved backwards during the stretch would lower the
        // total.
        timeInGame = plusHeld(timeInGame, wholeSeconds(utcNow() - startTimeInGame));
        PlayerPrefs::SetInt("time_in_game", timeInGame);
        // The limit is inclusive: 199 coins schedules the reminder, 200 does not. A non-zero
        // coinsCollected also prevents it.
        if (StoredValues::getLong("coins") <= kLowCoins && PlayerPrefs::GetInt("coinsCollected") == 0) {
            SqueduleNotif(kLowCoinsNotification, kLowCoinsText, 0);
        }
    } else if (!start_) {
        startTimeInGame = utcNow();
        timeInGame = PlayerPrefs::GetInt("time_in_game");
    }
    start_ = false;
}

// ---- notifications, toasts, the host's store, the device

void CommunicationController::SqueduleNotif(int notifID, std::string notifText, int seconds) {
    // Brace initialisation fixes the width the host receives at 32 bits and refuses a narrowing
    // conversion at compile time. HandleAdPaidEvent, by contrast, passes a 64-bit amount.
    HostCalls::call("SqueduleNotif", {std::int32_t{notifID}, std::move(notifText), std::int32_t{seconds}});
}

void CommunicationController::SqueduleRetentionNotif(int notifID, int startLvl, int lastCompletedLvl, int time,
                                                     int currentLvl) {
    HostCalls::call("SqueduleRetentionNotif",
                    {std::int32_t{notifID}, std::int32_t{startLvl}, std::int32_t{lastCompletedLvl}, std::int32_t{time},
                     std::int32_t{currentLvl}});
}

void CommunicationController::SquedulePurchaseNotFinishedNotif(std::string paketID) {
    HostCalls::call("SquedulePurchaseNotFinishedNotif", {std::move(paketID)});
}

void CommunicationController::UnSqueduleNotif(int notifID) {
    HostCalls::call("UnSqueduleNotif", {std::int32_t{notifID}});
}

void CommunicationController::CheckBalanceForChurn(std::string /*ignored*/) {
    // A balance of zero or below sends "three"; one coin or more sends "one".
    const bool noCoins = StoredValues::getLong("coins") <= 0;
    HostCalls::call("SqueduleChurnNotifs", {std::string(noCoins ? "three" : "one")});
}

void CommunicationController::ShowToastMessage(std::string text) { HostCalls::call("ToastMessage", {std::move(text)}); }

void CommunicationController::CallToastMsgNoMoreHints(std::string x) {
    HostCalls::call("ToastMsgHint", {std::move(x)});
}

void CommunicationController::SaveIntPrefAS(std::string key, int value) {
    HostCalls::call("SaveInt", {std::move(key), std::int32_t{value}});
}

int CommunicationController::LoadIntPrefAS(std::string key) {
    // A stored 0 and a missing answer look the same to the caller.
    return HostCalls::askInt("LoadInt", {std::move(key)}).value_or(0);
}

int CommunicationController::CheckDeviceVolume() {
    // With no answer, the last known volume is returned.
    setIfAnswered(deviceVolume, HostCalls::askInt("ReadDeviceVolume"));
    return deviceVolume;
}

void CommunicationController::MuteSound(std::string x) {
    SoundsController* registry = SoundsController::soundsController.get().get();
    if (registry == nullptr) return;
    // "on" refers to muting, not to sound, so it silences the master. Text other than "on" and
    // "off" changes nothing.
    if (x == "on") {
        registry->MuteMaster();
    } else if (x == "off") {
        registry->UnmuteMaster();
    }
}

// ---- analytics

void CommunicationController::LogEventUsingFirebase(std::string eventText) {
    HostCalls::call("LogEventUsingFirebase", {std::move(eventText)});
}

void CommunicationController::LogEventConversionPoints(std::string eventText) {
    // The host's method name differs from this operation's name, so the two must be changed
    // separately.
    HostCalls::call("LogEventUsingAppsflyer", {std::move(eventText)});
}

// ---- remote values read once

void CommunicationController::CheckNoAdsMode(std::string /*ignored*/) {
    // Once true, this has the same effect as a bought package in noAdsPlayer: interstitials are
    // skipped for the player.
    setIfAnswered(noAdsMode.get(), HostCalls::askBool("IsNoAdsMode"));
}

void CommunicationController::ProveriAdsIntervalAfterLevel() {
    // Both numbers come from one parsed answer and are replaced together. If the answer is missing
    // or does not parse, the old pair stays whole. This pair applies once "progress" has reached
    // afterLevel.
    if (const auto text = HostCalls::askText("ReturnAdsIntervalAfterLevel")) {
        if (const auto interval = answers::adsInterval(*text)) {
            InterstitialNaNivoAfterLevel = interval->occasions;
            InterstitialNaVremeAfterLevel = interval->seconds;
        }
    }
}

void CommunicationController::ProveriAdsIntervalBeforeLevel() {
    // The same scheme for the pair used while "progress" is still below afterLevel.
    if (const auto text = HostCalls::askText("ReturnAdsIntervalBeforeLevel")) {
        if (const auto interval = answers::adsInterval(*text)) {
            InterstitialNaNivo = interval->occasions;
            InterstitialNaVreme = interval->seconds;
        }
    }
}

void CommunicationController::ProveriAdsIntervalLevel() {
    if (const auto text = HostCalls::askText("ReturnAdsIntervalLevel")) {
        // The level at which the advert rules switch from the first interval pair to the second.
        setIfAnswered(afterLevel, answers::decimalInt(*text));
    }
}

void CommunicationController::ProveriAdsIntervalSpinner() {
    if (const auto text = HostCalls::askText("ReturnAdsIntervalSpinner")) {
        // Seconds that must pass between two spinner interstitials. The spinner has no count of
        // occasions.
        setIfAnswered(interstitialZaSpinner, answers::decimalInt(*text));
    }
}

void CommunicationController::CheckShowSpinnerText() {
    // Buyers get the cached buyers' value and the host is not asked here. A fresh value needs
    // CheckShowSpinnerTextBuyers to run first.
    if (PlayerPrefs::GetInt("package_bought") != 0) {
        showSpinnerTimerText = showSpinnerTimerTextBuyers.get();
        return;
    }
    setIfAnswered(showSpinnerTimerText.get(), HostCalls::askBool("ReturnShowSpinnerText"));
}

void CommunicationController::CheckEndLevelReward() {
    setIfAnswered(reward.get(), HostCalls::askText("GetEndLevelRewardCoins"));
}

void CommunicationController::ReturnGirlType() {
    if (const auto girl = HostCalls::askText("ReturnGirlType")) {
        // The guide character takes `*girl` as its variant here.
    }
}

void CommunicationController::CheckRemoteConfigInitialized() {
    setIfAnswered(remote_config_initialized.get(), HostCalls::askBool("ReturnRemoteInitialized"));
}

// Picks the offer by priority: a running offer stored in the preferences, then the package of an
// unfinished purchase, then specialOffer3000.
void CommunicationController::CheckSpecialOffer() {
    // Must come before the choice below, which may copy specialOffer3000. Once an offer has been
    // chosen, the host is no longer asked.
    if (specialOffer->empty()) setIfAnswered(specialOffer3000, HostCalls::askText("ReturnSpecialOffer3000"));
    const std::string running = PlayerPrefs::GetString("current_offer_special_offer_new");
    const std::string unfinished = PlayerPrefs::GetString("last_unfinished_purchase");
    if (!running.empty()) {
        specialOffer = running;
    } else if (!unfinished.empty()) {
        // With no running offer and "paket2" unfinished, the result is specialOffer8500. A package
        // name outside these three leaves specialOffer as it was.
        if (unfinished == "paket1") {
            specialOffer = specialOffer3000;
        } else if (unfinished == "paket2") {
            specialOffer = specialOffer8500;
        } else if (unfinished == "paket3") {
            specialOffer = specialOffer20000;
        }
    } else {
        specialOffer = specialOffer3000;
    }
}

void CommunicationController::CheckSpender() { setIfAnswered(user_spender.get(), HostCalls::askBool("CheckSpender")); }

void CommunicationController::CheckChristmas() {
    // The answer is asked for, and used nowhere.
    static_cast<void>(HostCalls::askBool("CheckChristmas"));
}

void CommunicationController::CheckRealtimeRequest() {
    // This gates LoadInterstitial, which does nothing while the value is false.
    setIfAnswered(realtime_request.get(), HostCalls::askBool("CheckRealtimeRequest"));
}

// ---- remote values asked for each time

bool CommunicationController::CheckShowSpinnerTextBuyers() {
    // Stores the answer as well as returning it, because CheckShowSpinnerText reads the stored
    // value for buyers.
    setIfAnswered(showSpinnerTimerTextBuyers.get(), HostCalls::askBool("ReturnShowSpinnerTextBuyers"));
    return showSpinnerTimerTextBuyers;
}

bool CommunicationController::ShowInterstitialFirstEntry() {
    // A missing answer counts as "no", and ShowInterstitial then skips the advert and lets the
    // game go on.
    return HostCalls::askBool("ReturnFirstEntryShowInt").value_or(false);
}

// These getters ask the host anew on each call and cache nothing. 0 stands for a missing answer as
// well as for a real zero. The quoted host names vary in case and wording, so each must be kept
// exactly as written.
int CommunicationController::GetStartingCoins() { return HostCalls::askInt("getStartingCoins").value_or(0); }
int CommunicationController::GetStartingHints() { return HostCalls::askInt("getStartingHints").value_or(0); }
int CommunicationController::GetStartingSkips() { return HostCalls::askInt("getStartingSkips").value_or(0); }
int CommunicationController::GetLevelCompleteCoins() { return HostCalls::askInt("getLevelCompletedCoins").value_or(0); }
int CommunicationController::GetTutorialCompletedCoins() {
    return HostCalls::askInt("getTutorialCompleteCoins").value_or(0);
}
// This is a number from GetEndLevelReward. CheckEndLevelReward caches a text from a different host
// method, GetEndLevelRewardCoins.
int CommunicationController::GetAfterLevelRewardCoins() { return HostCalls::askInt("GetEndLevelReward").value_or(0); }
int CommunicationController::GetRewardedInterstitialCoins() {
    return HostCalls::askInt("getRewardedInterstitialCoins").value_or(0);
}

std::string CommunicationController::GetHintPrice(int index) { return listElementOf("GetHintPrice", index); }
std::string CommunicationController::GetSkipPrice(int index) { return listElementOf("GetSkipPrice", index); }
std::string CommunicationController::GetSpecialOfferPrice(int index) {
    return listElementOf("GetSpecialOfferCombination", index);
}

std::string CommunicationController::GetBannerOrder(std::string /*defaultCombination*/) {
    // The argument is ignored: a missing answer yields kDefaultBannerOrder, whatever the caller
    // passed as its own default.
    return HostCalls::askText("getBannerOrder").value_or(kDefaultBannerOrder);
}

bool CommunicationController::CanWatchLevelCompleteRewarded() {
    // Without an answer the rewarded advert is not offered. The spinner variant below follows the
    // same rule.
    return HostCalls::askBool("canShowRewardedAd").value_or(false);
}

bool CommunicationController::CanWatchSpinnerRewarded() {
    return HostCalls::askBool("canShowRewardedSpinnerAd").value_or(false);
}

void CommunicationController::SetRewardEndLevel(std::string /*ignored*/) {}

// ---- interstitials

bool CommunicationController::noAdsPlayer() const {
    return PlayerPrefs::GetInt("package_bought") == 1 || noAdsMode.get();
}

bool CommunicationController::rateInstead(std::string_view placement) const {
    // True at most until the prompt is first shown, since showRatePrompt stores rate_showed. Level
    // 5 qualifies and level 4 does not, and only for a change of level.
    return placement == kNextLevel && PlayerPrefs::GetInt("progress") >= kRateFromProgress &&
           PlayerPrefs::GetInt("rate_showed") == 0;
}

// Expects lastInterstitialLocation to be set already, because the closing
// InterstitialOpened("false") routes by it and so releases the level change behind the prompt.
// That happens even when no prompt object is assigned, and the prompt then still counts as shown.
void CommunicationController::showRatePrompt() {
    PlayerPrefs::SetInt("rate_showed", 1);
    backupForRateApi = kRateModeFromPrompt;
    if (Object* prompt = rateYesNo.get()) prompt->setActive(true);
    InterstitialOpened("false");
}

void CommunicationController::askHostToShow(const std::string& placement) {
    // A host that cannot take the request would otherwise leave the level change waiting for ever.
    if (!HostCalls::call("ShowInterstitial", {placement})) InterstitialNoFill("");
}

// The tests run in a fixed order, and the first that applies decides. Outside the spinner, each
// path ends in a host request or an InterstitialOpened("false"), since a waiting level change
// needs one or the other.
void CommunicationController::ShowInterstitial(std::string interstitialLocation) {
    // A pending shop opening of the dynamic-link gift screen shows no advert once; the answer still lets the level
    // change go on.
    if (DeepLinkGiftScreen* gift = DeepLinkGiftScreen::instance.get().get(); gift != nullptr && gift->shopOnStart) {
        // Cleared at once so that the next call follows the normal rules.
        gift->shopOnStart = false;
        lastInterstitialLocation = interstitialLocation;
        InterstitialOpened("false");
        return;
    }
    // Must precede the answers below: InterstitialOpened and InterstitialNoFill decide by this
    // stored placement, not by an argument.
    lastInterstitialLocation = interstitialLocation;
    if (noAdsPlayer()) {
        // Players without adverts can still get the rate prompt in the place where an advert would
        // have been.
        if (rateInstead(interstitialLocation)) {
            showRatePrompt();
        } else {
            InterstitialOpened("false");
        }
        return;
    }
    if (interstitialLocation == kSpinner) {
        // Leaves without an answer, as InterstitialOpened raises no level event for the spinner.
        // With an interval of 60, a spinner call 45 seconds after the last shown one stops here.
        // Spinner calls do not raise timesCalled.
        if (secondsSince(lastSpinnerInterstitialTime) < interstitialZaSpinner) return;
        askHostToShow(interstitialLocation);
        return;
    }
    // Reaching afterLevel exactly already selects the second pair. With afterLevel at 10, progress
    // 9 uses the first pair and 10 the second.
    const bool after = PlayerPrefs::GetInt("progress") >= afterLevel;
    const int occasions = after ? InterstitialNaNivoAfterLevel : InterstitialNaNivo;
    const int seconds = after ? InterstitialNaVremeAfterLevel : InterstitialNaVreme;
    if (!ShowInterstitialFirstEntry()) {
        InterstitialOpened("false");
        return;
    }
    // Tested before timesCalled is raised, so a call replaced by the rate prompt does not count as
    // an occasion.
    if (rateInstead(interstitialLocation)) {
        showRatePrompt();
        return;
    }
    // Calls on these early levels also leave before the count, so they do not bring the first
    // advert nearer.
    if (interstitialLocation == kNextLevel && PlayerPrefs::GetInt("progress") <= kLastLevelWithoutAds) {
        InterstitialOpened("false");
        return;
    }
    // Raised before the video test, so a call excused by a hint video still counts as an occasion.
    timesCalled = plusHeld(timesCalled, 1);
    if (VideoController::hintVideoWatched.get()) {
        // One watched hint video excuses one interstitial.
        VideoController::hintVideoWatched = false;
        InterstitialOpened("false");
        return;
    }
    // Both limits must be met. With 60 seconds and 3 occasions, a third call 70 seconds after the
    // last advert is sent to the host, while a second call, or a third after 50 seconds, is not.
    // START needs neither limit but has had to pass the tests above. The count is not reset here,
    // so a request that finds no advert keeps its progress.
    if ((secondsSince(lastInterstitialTime) >= seconds && timesCalled >= occasions) || interstitialLocation == kStart) {
        askHostToShow(interstitialLocation);
    } else {
        InterstitialOpened("false");
    }
}

// Prepares an advert ahead of time under the same intervals as ShowInterstitial. It compares
// timesCalled without raising it, and it sends the caller no answer.
void CommunicationController::LoadInterstitial(std::string location) {
    if (!realtime_request.get() || noAdsPlayer()) return;
    const bool spinner = location == kSpinner;
    if (spinner && secondsSince(lastSpinnerInterstitialTime) < interstitialZaSpinner) return;
    const bool before = PlayerPrefs::GetInt("progress") < afterLevel;
    const int occasions = before ? InterstitialNaNivo : InterstitialNaNivoAfterLevel;
    const int seconds = before ? InterstitialNaVreme : InterstitialNaVremeAfterLevel;
    if (spinner || (secondsSince(lastInterstitialTime) >= seconds && timesCalled >= occasions)) {
        HostCalls::call("LoadInterstitial");
        NativeAdsManager* native = NativeAdsManager::nativeAdsManager.get().get();
        // A native advert is requested too, unless one is already loaded.
        if (native != nullptr && !native->unifiedNativeAdLoaded) native->RequestNativeAd();
    }
}

// Takes the host's report, or the controller's own "false". The first letter decides: "true" means
// shown, "false" not shown. Other text informs the front but moves no timer and releases nothing.
void CommunicationController::InterstitialOpened(std::string s) {
    if (InterstitialController* front = InterstitialController::interstitialController.get().get()) {
        front->InterstitialOpened();
    }
    const bool shown = startsWith(s, 't');
    const bool notShown = startsWith(s, 'f');
    if (lastInterstitialLocation == kSpinner) {
        // The spinner records its own time and leaves before the shared timer and count, so it
        // does not delay the other placements.
        if (shown) lastSpinnerInterstitialTime = now();
        return;
    }
    if (shown) {
        // Time and count are reset together, so both limits in ShowInterstitial start again from
        // this advert.
        lastInterstitialTime = now();
        timesCalled = 0;
    }
    if (lastInterstitialLocation == kNextLevel) {
        // An advert that was not shown releases the level change at once. One that was shown
        // releases nothing here, as the change has to wait until the advert is over.
        if (notShown) continueLevelChange();
    } else if (notShown) {
        // Outside a level change, the host is told that the scene is ready after a short delay
        // instead.
        invoke("GameSceneReady", kGameSceneReadyDelay);
    } else if (shown) {
        // Reached for shown adverts other than NEXT_LEVEL and SPINNER.
        FtuEventsController::TryLogEvent(FtuEventsController::FtuEvent::INTERSTITIAL_IMP);
    }
}

void CommunicationController::InterstitialNoFill(std::string /*ignored*/) {
    if (InterstitialController* front = InterstitialController::interstitialController.get().get()) {
        front->InterstitialNoFill();
    }
    if (lastInterstitialLocation == kNextLevel) {
        // Cleared before the event is raised, so that a listener which starts a new
        // ShowInterstitial does not have its placement wiped. A repeated report then takes the
        // other branch and does not release the level change twice.
        lastInterstitialLocation.clear();
        continueLevelChange();
    } else {
        invoke("GameSceneReady", kGameSceneReadyDelay);
    }
}

void CommunicationController::InterstitialClicked(std::string location) {
    if (location == kStart) FtuEventsController::TryLogEvent(FtuEventsController::FtuEvent::INTERSTITIAL_CL);
}

void CommunicationController::SetInterstitialDostupan(std::string /*ignored*/) {}

void CommunicationController::RefreshTimeForInterstitial(std::string secoundsString) {
    const auto limit = answers::decimalInt(secoundsString);
    if (!limit) return;
    // Moves a last-shown time forward to now if it is older than the limit. With a limit of 80, an
    // advert 200 seconds ago is treated as just shown, while one 50 seconds ago keeps its time. A
    // placement never shown counts as endlessly old and is moved too. Text that is not a number
    // changes neither timer.
    if (secondsSince(lastInterstitialTime) > *limit) lastInterstitialTime = now();
    if (secondsSince(lastSpinnerInterstitialTime) > *limit) lastSpinnerInterstitialTime = now();
}

void CommunicationController::ShowNativeAdInTrelix(std::string /*nativeAdType*/) {
    // Reset even if no native advert turns out to be ready, so the count of occasions starts over
    // in both cases.
    timesCalled = 0;
    NativeAdsManager* native = NativeAdsManager::nativeAdsManager.get().get();
    if (native == nullptr || !native->unifiedNativeAdFullyLoaded) {
        // Starts loading the next advert for a later request; the present one is still answered as
        // unfilled.
        if (native != nullptr) native->LoadNextNative();
        // With no advert to show, the level change would otherwise wait for ever.
        InterstitialNoFill("");
        return;
    }
    if (lastInterstitialLocation == kSpinner) lastSpinnerInterstitialTime = now();
    native->ShowNativeInterstitial();
}

void CommunicationController::CloseNativeAdInTrelix(std::string /*ignored*/) {
    if (NativeInterstitialAdController* dialog =
            NativeInterstitialAdController::nativeInterstitialAdController.get().get()) {
        dialog->ActiveNativeAd(false);
    }
    // Closing the advert is what releases a level change that waited behind it.
    if (lastInterstitialLocation == kNextLevel) continueLevelChange();
}

void CommunicationController::WatchedRewardedInterstitial(std::string /*ignored*/) {
    const int coins = GetRewardedInterstitialCoins();
    ShopHelper* shop = afterRewarded.get();
    if (shop != nullptr) shop->OpenCoins(coins);
    // The coins are credited whether or not there is a shop view to show them. If the host gives
    // no amount, it is 0.
    creditCoins(coins);
    // A listener number of 0 or more means that one is already attached. Adding another would send
    // the host the closing message twice for one closing.
    if (shop == nullptr || interstitialOverListener_ >= 0) return;
    // Closing the coin view tells the host that the advert is over, once.
    if (auto* events = shop->object().get<OnEnableOnDisable>()) {
        // The listener captures this object, and CallInterstitialOver detaches it again by the
        // stored number.
        interstitialOverListener_ = events->onDisableEvent.add([this] { CallInterstitialOver(); });
    }
}

// Usually reached through invoke, one second of game time after an interstitial was skipped or
// unfilled.
void CommunicationController::GameSceneReady() {
    BackQuitGame::enabledDialog = true;
    HostCalls::call("GameSceneReady");
    // Set before LoadNextNative, so that the flag is already up when the next native advert is
    // loaded.
    NativeAdsManager::secoundTime = true;
    if (NativeAdsManager* native = NativeAdsManager::nativeAdsManager.get().get()) native->LoadNextNative();
}

// Works with or without a listener attached; the host is told first in both cases. When the coin
// view's closing triggers it, the listener is removed while onDisableEvent is still being raised,
// so that event must tolerate removal during a call.
void CommunicationController::CallInterstitialOver() {
    HostCalls::call("CallInterstitialOver");
    if (interstitialOverListener_ < 0) return;
    if (ShopHelper* shop = afterRewarded.get()) {
        if (auto* events = shop->object().get<OnEnableOnDisable>())
            events->onDisableEvent.remove(interstitialOverListener_);
    }
    // Reset even if the shop is gone, so the next rewarded interstitial can attach a listener
    // again.
    interstitialOverListener_ = -1;
}

bool CommunicationController::WasChartBoostActive() {
    return HostCalls::askBool("WasChartBoostActive").value_or(false);
}

void CommunicationController::NativeInterstitialAdClosed(std::string /*ignored*/) {
    HostCalls::call("NativeInterstitialClosed");
}

void CommunicationController::NativeInterstitialClicked() { HostCalls::call("NativeInterstitialClicked"); }

void CommunicationController::HandleAdPaidEvent(std::int64_t value, std::string currencyCode) {
    HostCalls::call("TotalRevenueChanged", {value, std::move(currencyCode)});
}

std::string CommunicationController::ReturnAdmobAppID() {
    return HostCalls::askText("ReturnAdmobAppID").value_or(std::string());
}
std::string CommunicationController::ReturnNativeInterstitialID_ULAZ() {
    return HostCalls::askText("ReturnNativeInterstitialID_ULAZ").value_or(std::string());
}
std::string CommunicationController::ReturnNativeInterstitialID_END_LVL() {
    return HostCalls::askText("ReturnNativeInterstitial_END_LVL").value_or(std::string());
}

void CommunicationController::SetNativeAdLoaded(bool loaded) { HostCalls::call("NativeFullScreenLoaded", {loaded}); }

// ---- rewarded videos

void CommunicationController::PlayVideoAds(std::string videoLocation) {
    // The Back key stays off until the host reports the video closed.
    BackButton::listenEscape = false;
    HostCalls::call("PlayVideoAds", {std::move(videoLocation)});
}

void CommunicationController::CheckVideoAds() {
    // For buyers, videos are marked as not ready without asking the host. For others the result
    // comes back later through VideoAdsChecked, and the flag keeps its old value until then.
    if (PlayerPrefs::GetInt("package_bought") == 1) {
        VideoController::VideoAdsAreReady = false;
        return;
    }
    HostCalls::call("CheckVideoAds");
}

void CommunicationController::HandleNoAdsLoaded() { HostCalls::call("HandleNoAdsLoaded"); }

void CommunicationController::VideoAdsChecked(std::string available) {
    // Only the exact text "true" counts; "True" or empty text marks videos as not ready.
    VideoController::VideoAdsAreReady = available == "true";
}

void CommunicationController::VideoPlayBackStared(std::string /*ignored*/) { BackButton::listenEscape = false; }

void CommunicationController::VideoPlayBackClosed(std::string arg) {
    // Ends the block on the Back key that PlayVideoAds and VideoPlayBackStared set. It runs for
    // any argument, so an abandoned video restores the key too.
    BackButton::listenEscape = true;
    // Only an unfinished video is reported to the front from here. A finished one is reported by
    // VideoAdFinished, so the front does not hear of it twice.
    if (arg == "false") {
        if (VideoController* front = VideoController::videoController.get().get()) front->VideoAdFinished(false);
    }
    // Treats the video like an advert for timing: interstitial times older than 80 seconds move to
    // now, so the full interval has to pass again.
    RefreshTimeForInterstitial(kRefreshAfterVideo);
}

void CommunicationController::VideoAdFinished(std::string watched) {
    // Anything but the exact text "true" gives no reward, no log entry and no achievement
    // progress.
    if (watched != "true") return;
    if (VideoController* front = VideoController::videoController.get().get()) front->VideoAdFinished(true);
    if (FirebaseFunctions* check = FirebaseFunctions::instance.get().get()) check->LogOnFirebaseVideo();
    // Runs even when no video front or FirebaseFunctions instance exists, so a finished video
    // counts towards the achievements regardless.
    GPlayAchievements::IncrementRewardedVideoAchievements();
}

}  // namespace lk
