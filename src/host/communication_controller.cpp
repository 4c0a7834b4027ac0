#include "host/communication_controller.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "host/answer_grammar.hpp"
#include "host/host_calls.hpp"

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

/// UTC seconds since 1970 now, with fraction.
double utcNow() {
    const auto since = engine().clock().utcNow().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::duration<double>>(since).count();
}

/// Whole seconds toward zero, held to what an int can carry, so that a wild clock or stored value stays defined.
int wholeSeconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(std::clamp(seconds, kMin, kMax)));
}

/// A stored count plus more, held at the largest int rather than wrapping round.
int plusHeld(int count, int more) {
    const std::int64_t sum = std::int64_t{count} + more;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

template <typename T>
void setIfAnswered(T& field, const std::optional<T>& answer) {
    if (answer) field = *answer;
}

std::string listElementOf(std::string_view method, int index) {
    const auto list = HostCalls::askText(method);
    if (!list) return {};
    return answers::listElement(*list, index).value_or(std::string());
}

}  // namespace

void CommunicationController::describe(Schema<CommunicationController>& schema) {
    using Self = CommunicationController;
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
        .field("deviceVolume", &Self::deviceVolume);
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
        .operation("SetRewardEndLevel", &Self::SetRewardEndLevel);
}

void Binder::describe(Schema<Binder>& /*schema*/) {}

// ---- life cycle

void CommunicationController::whenCreated() {
    communicationController = Ref<CommunicationController>(this);
    engine().keep(object());
    countLaunch();
    readRemoteValues();
}

void CommunicationController::whenStarted() {
    // The high-value device check is asked to initialise here.
}

void CommunicationController::countLaunch() {
    PlayerPrefs::SetInt("broj_sesija", plusHeld(PlayerPrefs::GetInt("broj_sesija"), 1));
    startTimeInGame = utcNow();
    timeInGame = PlayerPrefs::GetInt("time_in_game");
    installTime = StoredValues::getLong("install_time");
    if (installTime == 0) {
        installTime = static_cast<std::int64_t>(std::trunc(startTimeInGame.get()));
        StoredValues::setLong("install_time", installTime);
    }
    const int sinceInstall = wholeSeconds(startTimeInGame - static_cast<double>(installTime.get()));
    const bool sevenDays = sinceInstall > kSevenDays;
    if (sevenDays && PlayerPrefs::GetInt("next_day_login") == 0) {
        LogEventUsingFirebase("next_day_login");
        PlayerPrefs::SetInt("next_day_login", 1);
    }
    if ((sevenDays || sinceInstall > kOneDay) && PlayerPrefs::GetInt("next_day_login_24h") == 0) {
        LogEventUsingFirebase("next_day_login_24h");
        LogEventConversionPoints("next_day_login_24h");
        PlayerPrefs::SetInt("next_day_login_24h", 1);
    }
}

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

void CommunicationController::whenPaused(bool paused) {
    if (paused) {
        timeInGame = plusHeld(timeInGame, wholeSeconds(utcNow() - startTimeInGame));
        PlayerPrefs::SetInt("time_in_game", timeInGame);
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
    return HostCalls::askInt("LoadInt", {std::move(key)}).value_or(0);
}

int CommunicationController::CheckDeviceVolume() {
    setIfAnswered(deviceVolume, HostCalls::askInt("ReadDeviceVolume"));
    return deviceVolume;
}

void CommunicationController::MuteSound(std::string x) {
    SoundsController* registry = SoundsController::soundsController.get().get();
    if (registry == nullptr) return;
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
    HostCalls::call("LogEventUsingAppsflyer", {std::move(eventText)});
}

// ---- remote values read once

void CommunicationController::CheckNoAdsMode(std::string /*ignored*/) {
    setIfAnswered(noAdsMode.get(), HostCalls::askBool("IsNoAdsMode"));
}

void CommunicationController::ProveriAdsIntervalAfterLevel() {
    if (const auto text = HostCalls::askText("ReturnAdsIntervalAfterLevel")) {
        if (const auto interval = answers::adsInterval(*text)) {
            InterstitialNaNivoAfterLevel = interval->occasions;
            InterstitialNaVremeAfterLevel = interval->seconds;
        }
    }
}

void CommunicationController::ProveriAdsIntervalBeforeLevel() {
    if (const auto text = HostCalls::askText("ReturnAdsIntervalBeforeLevel")) {
        if (const auto interval = answers::adsInterval(*text)) {
            InterstitialNaNivo = interval->occasions;
            InterstitialNaVreme = interval->seconds;
        }
    }
}

void CommunicationController::ProveriAdsIntervalLevel() {
    if (const auto text = HostCalls::askText("ReturnAdsIntervalLevel")) {
        setIfAnswered(afterLevel, answers::decimalInt(*text));
    }
}

void CommunicationController::ProveriAdsIntervalSpinner() {
    if (const auto text = HostCalls::askText("ReturnAdsIntervalSpinner")) {
        setIfAnswered(interstitialZaSpinner, answers::decimalInt(*text));
    }
}

void CommunicationController::CheckShowSpinnerText() {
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

void CommunicationController::CheckSpecialOffer() {
    if (specialOffer->empty()) setIfAnswered(specialOffer3000, HostCalls::askText("ReturnSpecialOffer3000"));
    const std::string running = PlayerPrefs::GetString("current_offer_special_offer_new");
    const std::string unfinished = PlayerPrefs::GetString("last_unfinished_purchase");
    if (!running.empty()) {
        specialOffer = running;
    } else if (!unfinished.empty()) {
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
    setIfAnswered(realtime_request.get(), HostCalls::askBool("CheckRealtimeRequest"));
}

// ---- remote values asked for each time

bool CommunicationController::CheckShowSpinnerTextBuyers() {
    setIfAnswered(showSpinnerTimerTextBuyers.get(), HostCalls::askBool("ReturnShowSpinnerTextBuyers"));
    return showSpinnerTimerTextBuyers;
}

bool CommunicationController::ShowInterstitialFirstEntry() {
    return HostCalls::askBool("ReturnFirstEntryShowInt").value_or(false);
}

int CommunicationController::GetStartingCoins() { return HostCalls::askInt("getStartingCoins").value_or(0); }
int CommunicationController::GetStartingHints() { return HostCalls::askInt("getStartingHints").value_or(0); }
int CommunicationController::GetStartingSkips() { return HostCalls::askInt("getStartingSkips").value_or(0); }
int CommunicationController::GetLevelCompleteCoins() { return HostCalls::askInt("getLevelCompletedCoins").value_or(0); }
int CommunicationController::GetTutorialCompletedCoins() {
    return HostCalls::askInt("getTutorialCompleteCoins").value_or(0);
}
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
    return HostCalls::askText("getBannerOrder").value_or(kDefaultBannerOrder);
}

bool CommunicationController::CanWatchLevelCompleteRewarded() {
    return HostCalls::askBool("canShowRewardedAd").value_or(false);
}

bool CommunicationController::CanWatchSpinnerRewarded() {
    return HostCalls::askBool("canShowRewardedSpinnerAd").value_or(false);
}

void CommunicationController::SetRewardEndLevel(std::string /*ignored*/) {}

}  // namespace lk
