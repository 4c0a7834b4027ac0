/*
 * Carries a rewarded video from a place name such as "COINS" to its payout, and fills the
 * level-complete widget that announces the reward. A request passes the network and readiness
 * checks, sends its start events, stores its place in `lastVideoLocationInvokeType` and goes to
 * the bridge; otherwise the place's no-video event fires. The bridge's later end report carries
 * only watched or not, so `VideoAdFinished` reads the stored place to choose the done events and
 * the listeners. The payout and the widget translate the same remote reward code through
 * `rewardCode`, so a change to one branch needs its counterpart changed too.
 */
#include "host/video_controller.hpp"

#include <cctype>

#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/label.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "host/communication_controller.hpp"
#include "platform/services.hpp"

namespace lk {

LK_COMPONENT(VideoController);
LK_COMPONENT(YouWinScreenVideoReward);

namespace {

constexpr float kSpinCheckWait = 0.1F;        ///< Seconds for the host's fresh readiness answer.
constexpr int kProgressForLevel10Event = 9;   ///< Above this "progress" the level-10 done event goes too.
constexpr int kProgressForLevel33Event = 32;  ///< Above this the level-33 one as well.

// May give null, so callers test it. It is looked up at each use and not kept, which lets a bridge
// registered later be found.
CommunicationController* bridge() { return CommunicationController::communicationController.get().get(); }

/// To analytics only.
void logAnalytics(const std::string& event) {
    if (CommunicationController* b = bridge()) b->LogEventUsingFirebase(event);
}

/// To analytics, then to the attribution service.
void logBoth(const std::string& event) {
    if (CommunicationController* b = bridge()) {
        b->LogEventUsingFirebase(event);
        b->LogEventConversionPoints(event);
    }
}

/// Whether the watched-video count earns its own event.
bool countedMilestone(int watched) { return watched == 3 || watched == 5 || watched == 7; }

/// The reward codes that the host words; a code outside them pays and shows nothing.
enum class RewardCode { None, A, B, C, D };

// The match is exact and case-sensitive: "A" pays, "a" gives `None`. Worded rewards such as
// "free_hint" also give `None`, which is why `showReward` tests for them separately.
RewardCode rewardCode(const std::string& code) {
    if (code == "A") return RewardCode::A;
    if (code == "B") return RewardCode::B;
    if (code == "C") return RewardCode::C;
    if (code == "D") return RewardCode::D;
    return RewardCode::None;
}

}  // namespace

void VideoController::describe(Schema<VideoController>& schema) {
    using Self = VideoController;
    schema.field("onCoinsVideoWatched", &Self::onCoinsVideoWatched)
        .field("onSpinVideoWatched", &Self::onSpinVideoWatched)
        .field("onSpinVideoClosed", &Self::onSpinVideoClosed)
        .field("onHintVideoWatched", &Self::onHintVideoWatched)
        .field("onHintVideoClosed", &Self::onHintVideoClosed)
        .field("onHint2Watched", &Self::onHint2Watched)
        .field("onNoCoinsVideo", &Self::onNoCoinsVideo)
        .field("onNoSpinVideo", &Self::onNoSpinVideo)
        .field("onNoHintVideo", &Self::onNoHintVideo)
        .field("onNoHint2Video", &Self::onNoHint2Video);
    // Content's "PlayVideoAds" is bound to `playByNumber`, not to the method of that name, so a
    // number from content passes the range check before it becomes a place.
    schema.operation("AreVideoAdsReady", &Self::AreVideoAdsReady)
        .operation("PlayVideoAdsString", &Self::PlayVideoAdsString)
        .operation("PlayVideoAdsAccepted", &Self::PlayVideoAdsAccepted)
        .operation("CheckAdSpinner", &Self::CheckAdSpinner)
        .operation("PlayVideoAds", &Self::playByNumber)
        .operation("VideoAdFinished", &Self::VideoAdFinished)
        .operation("CheckRewardForEndLevel", &Self::CheckRewardForEndLevel);
}

void VideoController::whenCreated() {
    videoController = Ref<VideoController>(this);
    // Only an object without a parent is handed to `keep`; a nested one is left to whatever holds
    // its parent.
    if (object().parent() == nullptr) engine().keep(object());
}

bool VideoController::AreVideoAdsReady() {
    // Without a bridge no new check is asked for, and the last stored answer is still returned.
    if (CommunicationController* b = bridge()) b->CheckVideoAds();
    return VideoAdsAreReady;
}

void VideoController::PlayVideoAdsString(std::string location) {
    const bool reachable = Services::networkReachable();
    if (location == "COINS") {
        // The network is tested first, so an offline request does not ask the host at all.
        if (reachable && AreVideoAdsReady()) {
            logAnalytics("rewarded_all_start");
            logAnalytics("rw_shop_start");
            PlayVideoAds(VideoLocationType::COIN_VIDEO);
        } else {
            onNoCoinsVideo.fire();
        }
    } else if (location == "SPIN") {
        // Only the network is tested here. `spinCheck` tests readiness after a short wait, so
        // either of the two can fire `onNoSpinVideo`.
        if (reachable) {
            start(spinCheck());
        } else {
            onNoSpinVideo.fire();
        }
    } else if (location == "HINT" || location == "HINT2") {
        const bool second = location == "HINT2";
        if (reachable && AreVideoAdsReady()) {
            logAnalytics("rewarded_all_start");
            logAnalytics("rw_hint_start");
            PlayVideoAds(second ? VideoLocationType::HINT2_VIDEO : VideoLocationType::HINT_VIDEO);
        } else {
            (second ? onNoHint2Video : onNoHintVideo).fire();
        }
    }
}

void VideoController::PlayVideoAdsAccepted(std::string location) {
    // Stored before the request is made, so the acceptance is remembered even when no video can be
    // played.
    PlayerPrefs::SetInt("ad", 1);
    PlayVideoAdsString(std::move(location));
}

void VideoController::CheckAdSpinner() {
    // Only reports that no spin video is available, judging by the stored answer; it neither plays
    // a video nor looks at the network.
    if (!AreVideoAdsReady()) onNoSpinVideo.fire();
}

Routine VideoController::spinCheck() {
    // The returned value is the previous answer and is dropped on purpose. The call is made for
    // the check it starts, and the answer is read from `VideoAdsAreReady` after the wait.
    AreVideoAdsReady();
    co_await seconds(kSpinCheckWait);
    if (!VideoAdsAreReady.get()) {
        onNoSpinVideo.fire();
        co_await nextFrame();
        co_return;
    }
    logAnalytics("rewarded_all_start");
    logAnalytics("rw_spin_again_start");
    PlayVideoAds(VideoLocationType::SPIN_VIDEO);
}

void VideoController::PlayVideoAds(VideoLocationType type) {
    // Stored before the bridge is called, so an end report finds the right place however soon it
    // arrives.
    lastVideoLocationInvokeType = type;
    if (CommunicationController* b = bridge()) b->PlayVideoAds(ReturnVideoLocationTypeToString(type));
}

void VideoController::playByNumber(int type) {
    // Accepts 0 to 3; -1 and 4 do nothing. The size is cast to int to keep the comparison signed.
    // This path goes straight to the bridge, without readiness checks or start events.
    if (type >= 0 && type < static_cast<int>(EnumNames<VideoLocationType>::names.size())) {
        PlayVideoAds(static_cast<VideoLocationType>(type));
    }
}

void VideoController::logDoneEvents() {
    logBoth("rewarded_all_done_exc_spin");
    const int progress = PlayerPrefs::GetInt("progress");
    // The tests are nested because the higher threshold implies the lower one. Progress 9 sends
    // neither level event, 10 sends the level-10 event, and 33 sends both.
    if (progress > kProgressForLevel10Event) {
        logBoth("l_010_level_complete_rw_all_exc_spin");
        if (progress > kProgressForLevel33Event) logBoth("l_033_level_complete_rw_all_exc_spin");
    }
    logBoth("rewarded_all_done");
}

void VideoController::VideoAdFinished(bool watched) {
    // Copied first, because a listener fired below may ask for another video and so overwrite the
    // shared value.
    const VideoLocationType type = lastVideoLocationInvokeType;
    if (watched) {
        // The stored count includes this video. With 2 stored it becomes 3 and sends
        // "rw_watched_3"; the next one makes 4 and sends no milestone.
        const int count = PlayerPrefs::GetInt("times_rw_watched") + 1;
        PlayerPrefs::SetInt("times_rw_watched", count);
        if (countedMilestone(count)) logBoth("rw_watched_" + std::to_string(count));
        switch (type) {
            case VideoLocationType::COIN_VIDEO:
                logDoneEvents();
                onCoinsVideoWatched.fire();
                break;
            case VideoLocationType::SPIN_VIDEO:
                logBoth("rewarded_all_done");
                logAnalytics("rw_spin_again_done");
                onSpinVideoWatched.fire();
                break;
            case VideoLocationType::HINT_VIDEO:
                // Set before the listeners run, so they already see it.
                hintVideoWatched = true;
                logDoneEvents();
                logAnalytics("rw_hint_done");
                // Only this place pays by the remote reward code, and it does so before its event
                // fires, so listeners run with the reward already added.
                CheckRewardForEndLevel();
                onHintVideoWatched.fire();
                break;
            case VideoLocationType::HINT2_VIDEO:
                hintVideoWatched = true;
                logDoneEvents();
                logAnalytics("rw_hint_done");
                onHint2Watched.fire();
                break;
        }
    } else {
        // Kept as the host's flow has it: even an unwatched video spares the player the next interstitial.
        hintVideoWatched = true;
        if (type == VideoLocationType::SPIN_VIDEO) onSpinVideoClosed.fire();
        if (type == VideoLocationType::HINT_VIDEO) onHintVideoClosed.fire();
    }
    // Runs after either outcome and after the listeners, so Escape is listened to again however
    // the video ended.
    BackButton::listenEscape = true;
}

void VideoController::CheckRewardForEndLevel() {
    CommunicationController* b = bridge();
    if (b == nullptr) return;
    int coins = 0;
    // With 50 level-complete coins, B pays 50 and C pays 100. D adds one hint and returns, so it
    // never reaches `CoinsPlus`; an unknown code returns without paying.
    switch (rewardCode(CommunicationController::reward)) {
        case RewardCode::A:
            coins = b->GetAfterLevelRewardCoins();
            break;
        case RewardCode::B:
            coins = b->GetLevelCompleteCoins();
            break;
        case RewardCode::C:
            coins = 2 * b->GetLevelCompleteCoins();
            break;
        case RewardCode::D:
            if (PlayerPrefsController* counters = PlayerPrefsController::instance.get().get()) counters->AddHints(1);
            return;
        case RewardCode::None:
            return;
    }
    if (PlayerPrefsController* counters = PlayerPrefsController::instance.get().get()) counters->CoinsPlus(coins);
}

std::string VideoController::ReturnVideoLocationTypeToString(VideoLocationType type) {
    // `at` throws for a value outside the enum instead of reading past the names, so the array
    // must keep the enum's order and length.
    std::string name(EnumNames<VideoLocationType>::names.at(static_cast<std::size_t>(type)));
    // The cast to unsigned char is needed because `std::tolower` is undefined for negative values
    // other than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// ---- the level-complete widget

void YouWinScreenVideoReward::describe(Schema<YouWinScreenVideoReward>& schema) {
    using Self = YouWinScreenVideoReward;
    schema.field("hint", &Self::hint)
        .field("coins", &Self::coins)
        .field("coins_text", &Self::coins_text)
        .field("freeHintText", &Self::freeHintText)
        .field("doubleCoinsText", &Self::doubleCoinsText)
        .field("bonusCoinsText", &Self::bonusCoinsText)
        .field("tripleCoinText", &Self::tripleCoinText)
        .field("rewardCoins", &Self::rewardCoins);
}

void YouWinScreenVideoReward::whenEnabled() {
    // The object's name picks the role: the one called "RewardFreeHint" shows the reward, and an
    // object with another name switches captions. Renaming the object in content changes what this
    // component does.
    if (object().name() == "RewardFreeHint") {
        showReward();
    } else {
        chooseCaption();
    }
    if (CommunicationController* b = bridge()) rewardCoins = std::to_string(b->GetAfterLevelRewardCoins());
}

void YouWinScreenVideoReward::showCoins(const std::string& amount) {
    // The other picture goes off first, so the widget shows either coins or a hint, also when it
    // is reused with a different reward.
    hint->setActive(false);
    coins->setActive(true);
    coins_text->get<Label>()->setText(amount);
}

void YouWinScreenVideoReward::showHint() {
    coins->setActive(false);
    hint->setActive(true);
}

void YouWinScreenVideoReward::showReward() {
    CommunicationController* b = bridge();
    if (b == nullptr) return;
    const std::string code = CommunicationController::reward;
    // The amounts must follow `CheckRewardForEndLevel`, or the player is shown something other
    // than what is paid.
    switch (rewardCode(code)) {
        case RewardCode::A:
            showCoins(std::to_string(b->GetAfterLevelRewardCoins()));
            break;
        case RewardCode::B:
            showCoins(std::to_string(b->GetLevelCompleteCoins()));
            break;
        case RewardCode::C:
            showCoins(std::to_string(2 * b->GetLevelCompleteCoins()));
            break;
        case RewardCode::D:
            showHint();
            break;
        case RewardCode::None:
            break;
    }
    // The host may also word the reward by name.
    if (code == "free_hint") {
        showHint();
    } else if (code == "double_coins") {
        // No doubling here, since `coinsWon` already holds twice the level's coins.
        showCoins(std::to_string(coinsWon.get()));
    } else if (code == "200_coins") {
        showCoins("200");
    }
}

void YouWinScreenVideoReward::chooseCaption() {
    Ref<Label>* chosen = nullptr;
    switch (rewardCode(CommunicationController::reward)) {
        case RewardCode::A:
            chosen = &bonusCoinsText;
            break;
        case RewardCode::B:
            chosen = &doubleCoinsText;
            break;
        case RewardCode::C:
            chosen = &tripleCoinText;
            break;
        case RewardCode::D:
            chosen = &freeHintText;
            break;
        case RewardCode::None:
            // Returns before any caption is touched, so an unknown or worded code leaves them as
            // content set them.
            return;
    }
    // Compares the addresses of the members, not the labels they refer to, so exactly one of the
    // four matches and the other three go off.
    for (Ref<Label>* caption : {&freeHintText, &doubleCoinsText, &bonusCoinsText, &tripleCoinText}) {
        (*caption)->setEnabled(caption == chosen);
    }
}

}  // namespace lk
