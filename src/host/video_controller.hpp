#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"
#include "engine/ui/label.hpp"

namespace lk {

/// Where a rewarded video is offered; the bridge sends the name in lower case to the host ("coin_video").
enum class VideoLocationType { COIN_VIDEO = 0, SPIN_VIDEO = 1, HINT_VIDEO = 2, HINT2_VIDEO = 3 };

template <>
struct EnumNames<VideoLocationType> {
    static constexpr std::array<std::string_view, 4> names{"COIN_VIDEO", "SPIN_VIDEO", "HINT_VIDEO", "HINT2_VIDEO"};
};

/// The rewarded-video front: content's buttons ask it for a video at one of four places; it checks the network and
/// the host's readiness, sends the start events, has the bridge play the video, and when the bridge reports its end
/// sends the done events, pays the level-complete video and raises the place's event, whose listeners give the
/// other rewards.
class VideoController final : public Component {
public:
    static inline ClassWide<Ref<VideoController>> videoController;  ///< The registered front.
    /// The host's last answer to the availability check; a check made now shows here only once it is answered.
    static inline ClassWide<bool> VideoAdsAreReady{false};
    /// The place of the last video asked for: the next end report belongs to it.
    static inline ClassWide<VideoLocationType> lastVideoLocationInvokeType{VideoLocationType::COIN_VIDEO};
    /// A hint video was just watched; the interstitial pacing clears it and skips one interstitial.
    static inline ClassWide<bool> hintVideoWatched{false};

    Event onCoinsVideoWatched;
    Event onSpinVideoWatched;
    Event onSpinVideoClosed;  ///< The spin video was closed before its end.
    Event onHintVideoWatched;
    Event onHintVideoClosed;  ///< The hint video was closed before its end.
    Event onHint2Watched;
    Event onNoCoinsVideo;  ///< No network or no video: the request went nowhere.
    Event onNoSpinVideo;
    Event onNoHintVideo;
    Event onNoHint2Video;

    static void describe(Schema<VideoController>& schema);

    /// Asks the host to check again and answers its previous answer: the fresh one serves the next request.
    bool AreVideoAdsReady();
    /// Content's request, with "COINS", "SPIN", "HINT" or "HINT2"; any other text does nothing.
    void PlayVideoAdsString(std::string location);
    /// The same after the player accepted a video in the accept dialog, which is remembered.
    void PlayVideoAdsAccepted(std::string location);
    void CheckAdSpinner();
    void PlayVideoAds(VideoLocationType type);
    /// The bridge reports the end of the video: watched to its end, or closed before.
    void VideoAdFinished(bool watched);
    /// Pays the level-complete video by the remote reward code.
    void CheckRewardForEndLevel();
    /// "coin_video" for `COIN_VIDEO`: the name the bridge takes.
    static std::string ReturnVideoLocationTypeToString(VideoLocationType type);

protected:
    void whenCreated() override;

private:
    /// Content binds the request with the place's number; other numbers do nothing.
    void playByNumber(int type);
    Routine spinCheck();
    /// The done events shared by every place but the spin.
    void logDoneEvents();
};

/// The level-complete screen's widget that shows what the rewarded video gives (coins and how many, or a free hint)
/// and which caption goes with it, by the remote reward code. It acts each time it appears.
class YouWinScreenVideoReward final : public Component {
public:
    /// Twice the coins of the level just finished; the level sets it.
    static inline ClassWide<int> coinsWon{0};

    Ref<Object> hint;         ///< The free-hint reward.
    Ref<Object> coins;        ///< The coins reward.
    Ref<Object> coins_text;   ///< Its label shows the amount.
    Ref<Label> freeHintText;  ///< The captions: one is enabled, the others not.
    Ref<Label> doubleCoinsText;
    Ref<Label> bonusCoinsText;
    Ref<Label> tripleCoinText;
    std::string rewardCoins;  ///< The host's after-level reward coins, as text, asked for each time.

    static void describe(Schema<YouWinScreenVideoReward>& schema);

protected:
    void whenEnabled() override;

private:
    void showReward();
    void chooseCaption();
    void showCoins(const std::string& amount);
    void showHint();
};

}  // namespace lk
