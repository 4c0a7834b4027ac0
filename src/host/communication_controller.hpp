#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"
#include "engine/ui/label.hpp"
#include "host/purchase_rules.hpp"

namespace lk {

template <typename T>
class Schema;
class OnStart;
class ShopHelper;

/// The one road between the game and the host layer around it: the game calls host methods by name, and the host
/// answers by naming one of these operations with one text. Counts launches and play time, and relays notifications,
/// toasts, the host's own store, the device volume and the remote configuration. The last bridge created is the
/// registered one; other code reaches it only through `communicationController`.
class CommunicationController final : public Component {
public:
    /// The name of the bridge's object in the scenes; the host addresses its answers to it.
    static constexpr std::string_view kObjectName = "CommunicationController";

    // ---- shared by the whole run

    static inline ClassWide<Ref<CommunicationController>> communicationController;  ///< The registered bridge.
    /// UTC seconds since 1970, with fraction, at launch and again at each resume.
    static inline ClassWide<double> startTimeInGame{0.0};
    /// UTC seconds since 1970 of the first launch; stored as "install_time".
    static inline ClassWide<std::int64_t> installTime{0};
    /// Interstitial occasions since the last interstitial shown.
    static inline ClassWide<int> timesCalled{0};
    /// When the last interstitial and the last lucky-wheel interstitial were shown, in local time; the earliest time
    /// that can be written until then.
    static inline ClassWide<std::chrono::system_clock::time_point> lastInterstitialTime{
        std::chrono::system_clock::time_point::min()};
    static inline ClassWide<std::chrono::system_clock::time_point> lastSpinnerInterstitialTime{
        std::chrono::system_clock::time_point::min()};
    static inline ClassWide<bool> noAdsMode{false};  ///< The host shows no interstitials.
    /// The end-of-level reward kind as the host words it. The start value matches none of the kinds its readers know.
    static inline ClassWide<std::string> reward{std::string("A,200")};
    static inline ClassWide<bool> showSpinnerTimerText{false};  ///< Show the lucky wheel's countdown caption.
    /// The caption switch for players who bought something.
    static inline ClassWide<bool> showSpinnerTimerTextBuyers{true};
    static inline ClassWide<bool> user_spender{false};     ///< The host counts the player as a spender.
    static inline ClassWide<bool> realtime_request{true};  ///< Interstitials are asked for as they are needed.
    static inline ClassWide<bool> remote_config_initialized{false};  ///< The host's remote values have arrived.
    /// The current special-offer combination, coins and price joined by an underscore ("3000_3.99"); empty for none.
    static inline ClassWide<std::string> specialOffer;
    static inline ClassWide<int> slotID{0};  ///< The save slot chosen last on the save and load screens.

    // ---- set in the scene

    Ref<Object> noConnectionScreen;              ///< Shown when an operation needs the network and the device has none.
    int timeInGame = 0;                          ///< Seconds of play in all runs; mirrors the stored "time_in_game".
    bool start_ = true;                          ///< Until the first pause or resume notification of the run.
    int InterstitialNaNivo = 2;                  ///< Occasions between interstitials before a level.
    int InterstitialNaVreme = 80;                ///< Seconds between interstitials before a level.
    int InterstitialNaNivoAfterLevel = 2;        ///< Occasions between interstitials after a level.
    int InterstitialNaVremeAfterLevel = 80;      ///< Seconds between interstitials after a level.
    int afterLevel = 30;                         ///< Seconds, from the host's level interval.
    int interstitialZaSpinner = 80;              ///< Seconds between lucky-wheel interstitials.
    std::string specialOffer3000 = "3000_3.99";  ///< Coins and price of the 3000-coin offer.
    std::string specialOffer8500 = "8500_4.99";  ///< Coins and price of the 8500-coin offer.
    std::string specialOffer20000 = "20000_9.99";  ///< Coins and price of the 20000-coin offer.
    int deviceVolume = 0;                          ///< The media volume step the host read last.
    std::string lastInterstitialLocation;          ///< The placement of the last interstitial request.
    Ref<Object> rateYesNo;                         ///< The rate prompt shown once in place of an interstitial.
    std::string backupForRateApi = "GPpage";       ///< How the rate prompt opens the store: its rate mode.
    Ref<Object> rateDialog;                        ///< The game's own rate dialog.
    /// A rating page was opened and the game waits for the player's return; the rate screen reads and clears it.
    bool waitRateGame = false;

    /// The after-purchase dialog. Its children are addressed by position: child 4, and children 4 to 13 of child 3,
    /// whose child 4 carries the label of the coins credited.
    Ref<Object> AfterBuy;
    /// The shop's confirmation screen, which shows the coins of a rewarded advert; its closing ends the advert.
    Ref<ShopHelper> afterRewarded;
    // Price labels that the host's price answers fill; an empty place in a list is skipped.
    std::vector<Ref<Label>> paket1cenaText;
    std::vector<Ref<Label>> paket2cenaText;
    std::vector<Ref<Label>> paket3cenaText;
    std::vector<Ref<Label>> paketNoAdsCenaText;
    std::vector<Ref<Label>> paketStarterPack;
    std::vector<Ref<Label>> paket1_old_cenaText;
    std::vector<Ref<Label>> paket2_old_cenaText;
    std::vector<Ref<Label>> paket3_old_cenaText;
    // Each special offer has three lists: its price, its old price and its coins.
    std::vector<Ref<Label>> paketSpecialCenaText;
    std::vector<Ref<Label>> paketSpecialStaraCenaText;
    std::vector<Ref<Label>> paketSpecialBrojCoinaText;
    std::vector<Ref<Label>> paketSpecial_1_CenaText;
    std::vector<Ref<Label>> paketSpecial_1_StaraCenaText;
    std::vector<Ref<Label>> paketSpecial_1_BrojCoinaText;
    std::vector<Ref<Label>> paketSpecial_2_CenaText;
    std::vector<Ref<Label>> paketSpecial_2_StaraCenaText;
    std::vector<Ref<Label>> paketSpecial_2_BrojCoinaText;
    std::vector<Ref<Label>> paketSpecial_3_CenaText;
    std::vector<Ref<Label>> paketSpecial_3_StaraCenaText;
    std::vector<Ref<Label>> paketSpecial_3_BrojCoinaText;
    std::vector<Ref<Label>> paketSpecial_old_CenaText;
    std::vector<Ref<Label>> paketSpecial_old_StaraCenaText;
    std::vector<Ref<Label>> paketSpecial_old_BrojCoinaText;

    Event onChurnNoifEnter;  ///< Shows the gift screen after a gift from a notification.
    /// The gift screen's hub; what a gift must do once the screen closes listens to its disable event, and stays.
    Ref<OnStart> giftScreenOnStart;
    Ref<Label> numOfHintsText;  ///< The number of hints the gift gave.
    // What the last gift from a notification gave or asked for; the gift screen and the special offer read them.
    bool coinsGift = false;
    bool hintsGift = false;
    bool motivacionaGift = false;
    bool turnOnFullScreenSpecialOffer = false;

    int brojFajlova = 1;   ///< The next save-slot number to look for; counts go on from it within a run.
    int brojNadjenih = 0;  ///< Save-slot files found so far in this run.

    static void describe(Schema<CommunicationController>& schema);

    // ---- notifications, toasts, the host's store, the device

    /// Schedules local notification `notifID` with a text, `seconds` from now.
    void SqueduleNotif(int notifID, std::string notifText, int seconds);
    void SqueduleRetentionNotif(int notifID, int startLvl, int lastCompletedLvl, int time, int currentLvl);
    /// Reminds the player of an offer purchase left unfinished.
    void SquedulePurchaseNotFinishedNotif(std::string paketID);
    void UnSqueduleNotif(int notifID);
    /// A callback; its text is not read. Asks for three churn notifications when the player has no coins, else one.
    void CheckBalanceForChurn(std::string ignored);
    void ShowToastMessage(std::string text);
    void CallToastMsgNoMoreHints(std::string x);
    /// Writes an int into the host's own store.
    void SaveIntPrefAS(std::string key, int value);
    /// An int of the host's own store; 0 without an answer.
    int LoadIntPrefAS(std::string key);
    /// The device's media volume step; the last one read when the host does not answer.
    int CheckDeviceVolume();
    /// A callback: "on" mutes the master level, "off" restores it; any other text, capitals too, does nothing.
    void MuteSound(std::string x);

    // ---- analytics sent by the bridge itself

    void LogEventUsingFirebase(std::string eventText);
    /// The same event for the attribution service.
    void LogEventConversionPoints(std::string eventText);

    // ---- remote values read once, when the bridge is created; a missing or malformed answer changes nothing

    /// Also a callback, when the host's no-adverts state changes; its text is not read.
    void CheckNoAdsMode(std::string ignored);
    void ProveriAdsIntervalAfterLevel();
    void ProveriAdsIntervalBeforeLevel();
    void ProveriAdsIntervalLevel();
    void ProveriAdsIntervalSpinner();
    /// Players who bought something get the buyers' switch without asking the host.
    void CheckShowSpinnerText();
    void CheckEndLevelReward();
    void ReturnGirlType();
    void CheckRemoteConfigInitialized();
    /// Picks the current offer combination: the running offer, else the one of a purchase left unfinished, else the
    /// 3000-coin offer as the host names it.
    void CheckSpecialOffer();
    void CheckSpender();
    void CheckChristmas();
    void CheckRealtimeRequest();

    // ---- remote values asked for each time

    bool CheckShowSpinnerTextBuyers();
    /// Whether interstitials may be shown at all on this entry; false without an answer.
    bool ShowInterstitialFirstEntry();
    int GetStartingCoins();
    int GetStartingHints();
    int GetStartingSkips();
    int GetLevelCompleteCoins();
    int GetTutorialCompletedCoins();
    int GetAfterLevelRewardCoins();
    int GetRewardedInterstitialCoins();
    /// Element `index` of the host's price list, untrimmed: packs of 1, 5, 10 and 25 hints. Empty when the host gives
    /// no list or the list has no such element; read it with `answers::price`, never as 0.
    std::string GetHintPrice(int index);
    /// The same for packs of 1, 3, 5, 10 and 25 skips.
    std::string GetSkipPrice(int index);
    /// The same for the coins of the special offers: 3000, 8500 and 20000.
    std::string GetSpecialOfferPrice(int index);
    /// The order of the banner networks; "10243" without an answer. The argument is not used.
    std::string GetBannerOrder(std::string defaultCombination);
    bool CanWatchLevelCompleteRewarded();
    bool CanWatchSpinnerRewarded();
    /// A callback, accepted with no effect.
    void SetRewardEndLevel(std::string ignored);

    // ---- interstitials: every change of level runs through here and goes on only on an answer

    /// Decides whether the host is asked to show an interstitial at the placement ("START", "NEXT_LEVEL", "SPINNER"
    /// or a front's placement). Ends by asking the host, by answering itself that nothing was shown, or, for a
    /// lucky-wheel request inside its interval, by doing nothing. A host that cannot take the request counts as having
    /// no advert to show.
    void ShowInterstitial(std::string interstitialLocation);
    /// Asks the host to preload an interstitial when the next request would show one.
    void LoadInterstitial(std::string location);
    /// A callback: "t..." an advert is showing, "f..." none is (or it closed).
    void InterstitialOpened(std::string s);
    /// A callback: the host has no advert; the level change goes on. Its text is not read.
    void InterstitialNoFill(std::string ignored);
    void InterstitialClicked(std::string location);
    /// A callback, accepted with no effect.
    void SetInterstitialDostupan(std::string ignored);
    /// A callback: restarts each interstitial clock older than the decimal seconds given; other texts do nothing.
    void RefreshTimeForInterstitial(std::string secoundsString);
    /// A callback: the host asks for the native full-screen advert at the placement.
    void ShowNativeAdInTrelix(std::string nativeAdType);
    /// A callback: the native advert closed. Its text is not read.
    void CloseNativeAdInTrelix(std::string ignored);
    /// A callback: a rewarded interstitial was watched; credits its coins. Its text is not read.
    void WatchedRewardedInterstitial(std::string ignored);
    /// The game scene is ready after an entry without an advert.
    void GameSceneReady();
    void CallInterstitialOver();
    /// While true, the Back key is ignored. False without an answer.
    bool WasChartBoostActive();
    void NativeInterstitialAdClosed(std::string ignored);
    void NativeInterstitialClicked();
    /// Reports what a native advert earned, as its paid event gives the value and the currency.
    void HandleAdPaidEvent(std::int64_t value, std::string currencyCode);
    /// Advert unit names from the host; empty without an answer.
    std::string ReturnAdmobAppID();
    std::string ReturnNativeInterstitialID_ULAZ();
    std::string ReturnNativeInterstitialID_END_LVL();
    void SetNativeAdLoaded(bool loaded);

    // ---- rewarded videos

    /// Asks the host to play a video of a kind ("coin_video", "spin_video", "hint_video", "hint2_video").
    void PlayVideoAds(std::string videoLocation);
    /// Asks the host whether videos are ready; the answer comes later. Buyers are offered none and are not asked for.
    void CheckVideoAds();
    void HandleNoAdsLoaded();
    /// A callback: videos are ready only for exactly "true".
    void VideoAdsChecked(std::string available);
    /// A callback: a video started. Its text is not read.
    void VideoPlayBackStared(std::string ignored);
    /// A callback: a video closed; exactly "false" says it was closed unwatched.
    void VideoPlayBackClosed(std::string arg);
    /// A callback: exactly "true" says the video was watched to its end; any other text does nothing.
    void VideoAdFinished(std::string watched);

    // ---- purchases and price texts

    /// Starts buying a product: a tap on a shop or offer button. Needs the network.
    void Buy_Consumable_InApp(std::string in_app_id);
    /// A callback: the host completed the purchase of a product; credits it and shows what it gave.
    void ConsumableInAppBought(std::string in_app_id);
    /// Arms the offer shown a while after a coin-pack purchase is left unfinished, unless an offer runs.
    void TurnOnSpecialOfferPurchaseUnfinished();
    void TurnOffSpecialOfferPurchaseUnfinished();
    /// Asks the host to send every price again.
    void SetPricesAgain();
    // Callbacks with a price text for the labels of one product.
    void Paket1Cena(std::string price);
    void Paket2Cena(std::string price);
    void Paket3Cena(std::string price);
    void PaketNoAdsCena(std::string price);
    void PaketStarterPack(std::string price);
    void Paket1_old_Cena(std::string price);
    void Paket2_old_Cena(std::string price);
    void Paket3_old_Cena(std::string price);
    // Callbacks with an offer's price, old price and coins joined by underscores.
    void PaketSpecialCena(std::string prices);
    void PaketSpecialCena_1(std::string prices);
    void PaketSpecialCena_2(std::string prices);
    void PaketSpecialCena_3(std::string prices);
    void PaketSpecial_old_Cena(std::string prices);
    /// A callback, accepted with no effect.
    void SetCurrency(std::string ignored);
    void RestorePurchase();

    // ---- analytics relays

    /// An event for the attribution service only.
    void LogEventOnlyAppsflyer(std::string eventText);
    void LogToFirebaseWithLevelParam(std::string title, int param);
    /// `idNivoa` is the level number the player sees.
    void LogEventUsingFlurryLevelStart(int idNivoa, bool restarted);
    /// `vreme` is in seconds.
    void LogEventUsingFlurryEndLevel(int idNivoa, bool hintUsed, bool skipUsed, bool askUsUsed, bool replayUsed,
                                     float vreme);
    /// `time` is in seconds.
    void LogToFirebaseLevelCompletedWithTime(std::string title, int time);
    void LogToFirebaseCoinsSpended(std::string title, std::string param);
    /// `title` is the product id.
    void LogPurchasedToFirebase(std::string title, std::vector<std::string> param);
    /// An offer seen or tapped; the placement is the full-screen offer's when it is open, else the shop's.
    void LogSpecialOfferImpression(std::string offer);
    void LogSpecialOfferClick(std::string offer);
    void LogSpecialOfferPurchaseDone();
    void LogErrorToFirebase(std::string parametarValue);
    void SetFirstTimeOpenProperty();
    void GetLevelScores(std::string levelID);
    void InsertUserScoreToFirebase(std::string levelID, int score);
    /// Counts an opening of the shop, and reports it for the screens it was opened from.
    void CountShopOpened(std::string previousScreen);
    /// Whether the full-screen special offer is open.
    static bool IsFullScreenOffer();
    void HighLtvHelpClick();
    /// A callback with the share of players who did worse on the level just solved, in percent; "-" first for none.
    void PercentCalculationDone(std::string percent);

    // ---- gifts from notifications, and dynamic links

    /// A callback with what the notification that opened the game gives; grants it and shows the gift screen.
    void GiftScreenOnStart(std::string arg);
    /// A callback with a dynamic link's text.
    void DeepLinkCall(std::string arg);

    // ---- cloud saves

    void LoadFromGPService();
    /// Saves to the cloud through the game services, signing in first when needed.
    void SaveOnGPService();
    /// Counts the save-slot files a little later, once the host has written them.
    void SnimiFajloveSaClauda();
    /// Counts the save-slot files from `brojFajlova` on, up to the first one missing, and stores the count.
    void ProveriBrojSnimljenihFajlova();
    // Callbacks from the host's cloud copy; their texts are not read.
    void SnimljeniSuFajloviSaClauda(std::string ignored);
    void UspesnoSnimljenoNaClaud(std::string ignored);
    /// The save failed: the slot screens are unlocked again, without the success dialog.
    void GreskaUSnimanju(std::string ignored);
    void DostupanClaud(std::string ignored);
    void NijeDostupanClaud(std::string ignored);

    // ---- store, social and rate links

    /// Opens the rating flow in the current rate mode, then goes back to the store page mode. Needs the network.
    void RateApp();
    void RateAppTrelixDijalog();
    void RateAppGPpage();
    void MoreApps();
    /// Opens the store page of another game, at the address given.
    void OtherGames(std::string para);
    void PrivacyPolicy();
    void VisitGamePage();
    void ShowLeaderboard();
    // Social buttons that the scenes bind; they do nothing.
    void VisitCompanyPage() {}
    void FollowOnInstagram() {}
    void FollowOnTwitter() {}
    void FollowOnViber() {}
    void FollowOnVk() {}
    void FollowOnVkGame() {}
    void FollowOnTelegram() {}
    void FollowOnLine() {}
    void FacebookShare() {}
    void InstagramShare() {}
    void TwitterShare() {}
    void DefaultShare() {}
    void CallGoogleInvite() {}
    /// A callback, accepted with no effect.
    void FriendOnGoogleInvited(std::string /*ignored*/) {}

protected:
    void whenCreated() override;
    void whenStarted() override;
    void whenPaused(bool paused) override;

private:
    /// Counts the launch, dates the install and sends the one-day and seven-day return events once each.
    void countLaunch();
    void readRemoteValues();
    /// Whether the player bought something or the host says no interstitials.
    bool noAdsPlayer() const;
    /// Whether the rate prompt takes this "NEXT_LEVEL" request's place.
    bool rateInstead(std::string_view placement) const;
    /// Shows the rate prompt once for the install, and lets the game go on.
    void showRatePrompt();
    /// Asks the host to show an interstitial; a host that cannot take the request has none to show.
    void askHostToShow(const std::string& placement);

    // Each family of operations states its own part of what content may call.
    static void describePurchases(Schema<CommunicationController>& schema);
    static void describeAnalytics(Schema<CommunicationController>& schema);
    static void describeGifts(Schema<CommunicationController>& schema);
    static void describeCloudSaves(Schema<CommunicationController>& schema);
    static void describeLinks(Schema<CommunicationController>& schema);

    /// False, after showing the no-connection dialog, when the device cannot reach the network.
    bool networkReachable();
    /// Fills labels with a text.
    static void fillLabels(const std::vector<Ref<Label>>& labels, const std::string& text);
    /// Fills an offer's three label lists from its price text.
    static void fillOfferLabels(const std::string& prices, const std::vector<Ref<Label>>& price,
                                const std::vector<Ref<Label>>& oldPrice, const std::vector<Ref<Label>>& coins);
    /// Lays the after-purchase dialog out for a purchase and shows it.
    void showAfterBuy(purchases::DialogLayout layout, const std::string& amount);
    Routine countSavedFilesLater();
    /// Has the gift screen's closing set one of the host's own keys to 0.
    void whenGiftScreenCloses(const char* hostKey);
    // Credits through the start-screen controller's counters.
    static void creditCoins(int coins);
    static void creditHints(int hints);
    static void creditSkips(int skips);
    int interstitialOverListener_ = -1;  ///< Our listener on the confirmation screen's closing, while there is one.
};

/// A marker that content may put on an object; it has no fields and does nothing.
class Binder final : public Component {
public:
    static void describe(Schema<Binder>& schema);
};

}  // namespace lk
