/*
 * Sends achievement unlocks and steps to the platform's game services and opens the service's
 * achievement screen. Both kinds of report take one path: the enum value is looked up in
 * myAchievements, client() supplies the services, and the request goes out only while
 * GPlaySkripta::prijavljenNaGoogle is set. The level and rewarded-video methods turn one event
 * into a step for each of four achievements. The screen goes by another flag,
 * GPlaySkripta::Logovan, and signs in first when that is unset.
 */
#include "shop/achievements/achievements.hpp"

#include "engine/base/log.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "host/communication_controller.hpp"
#include "platform/game_services.hpp"
#include "platform/services.hpp"
#include "shop/services/play_games_client.hpp"

namespace lk {

LK_COMPONENT(GPlayAchievements);

namespace {

constexpr const char* kTopic = "gplay";
constexpr int kOneStep = 1;
constexpr double kComplete = 100.0;  ///< Percent.

/// The services when the client is there and they run on this device.
GameServices* client() {
    GameServices* services = Services::gameServices();
    // A non-null result also means that the GPlaySkripta instance exists, which lets
    // ShowAchievements use its pointer without a test of its own.
    if (GPlaySkripta::gPlaySkripta.get().get() == nullptr || services == nullptr || !services->supported()) {
        return nullptr;
    }
    return services;
}

// An empty text stands for an achievement with no entry in the map; unlocking and incrementing
// both stop on it.
std::string idOf(MyAchievementName name) {
    const auto& ids = GPlayAchievements::myAchievements.get();
    const auto it = ids.find(name);
    return it == ids.end() ? std::string() : it->second;
}

std::string_view nameOf(MyAchievementName name) {
    const auto i = static_cast<std::size_t>(name);
    return i < EnumNames<MyAchievementName>::names.size() ? EnumNames<MyAchievementName>::names[i] : "";
}

}  // namespace

void GPlayAchievements::describe(Schema<GPlayAchievements>& schema) {
    schema.operation("ShowAchievements", &GPlayAchievements::ShowAchievements);
}

// The position in the names array is taken as the enum value, so both lists must keep the same
// order: "use_skip_once" stands at position 6 and gives use_skip_once = 6. The match is exact,
// case included.
std::optional<MyAchievementName> GPlayAchievements::named(std::string_view name) {
    const auto& names = EnumNames<MyAchievementName>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<MyAchievementName>(i);
    }
    return std::nullopt;
}

void GPlayAchievements::UnlockAchievement(MyAchievementName name) {
    logInfo(kTopic, "gplay IncrementAchievement: {}", nameOf(name));
    const std::string id = idOf(name);
    GameServices* services = client();
    if (services == nullptr || id.empty()) return;
    logInfo(kTopic, "gplay PozivaFunkciju Otkljucavam ACH {}", id);
    if (!GPlaySkripta::prijavljenNaGoogle) return;
    logInfo(kTopic, "gplay Ako je logovan Otkljucavam ACH {}", id);
    services->reportProgress(id, kComplete, [](bool) {});
}

void GPlayAchievements::IncrementAchievement(MyAchievementName name) {
    logInfo(kTopic, "gplay IncrementAchievement: {} incriseBy={}", nameOf(name), kOneStep);
    const std::string id = idOf(name);
    GameServices* services = client();
    if (services == nullptr || id.empty() || !GPlaySkripta::prijavljenNaGoogle) return;
    // The id is captured by value, since the answer may arrive after this method has returned.
    services->incrementAchievement(id, kOneStep, [id](bool) { logInfo(kTopic, "gplay PodesiProgress: {}", id); });
}

void GPlayAchievements::IncrementLevelAchievements(int levelNumber) {
    logInfo(kTopic, "gplay IncrementLevelAchievements: {}", levelNumber);
    // Replays and lower levels count for nothing. With 12 stored, a call with 12 or 9 returns
    // here, while 13 is stored and adds one step to each achievement. A jump from 12 to 20 also
    // adds one step, not eight.
    if (PlayerPrefs::GetInt(LEVEL_ACH_KEY) >= levelNumber) return;
    PlayerPrefs::SetInt(LEVEL_ACH_KEY, levelNumber);
    for (const MyAchievementName name :
         {MyAchievementName::complete_10_levels, MyAchievementName::complete_50_levels,
          MyAchievementName::complete_100_levels, MyAchievementName::complete_140_levels}) {
        IncrementAchievement(name);
    }
}

void GPlayAchievements::IncrementRewardedVideoAchievements() {
    logInfo(kTopic, "gplay IncrementRewardedVideoAchievements: ");
    for (const MyAchievementName name :
         {MyAchievementName::rewarded_watched_5_times, MyAchievementName::rewarded_watched_10_times,
          MyAchievementName::rewarded_watched_20_times, MyAchievementName::rewarded_watched_50_times}) {
        IncrementAchievement(name);
    }
}

void GPlayAchievements::ShowAchievements() {
    if (CommunicationController* bridge = CommunicationController::communicationController.get().get()) {
        bridge->LogEventUsingFirebase("achievement_btn_click");
    }
    GPlaySkripta* gplay = GPlaySkripta::gPlaySkripta.get().get();
    GameServices* services = client();
    if (services != nullptr) {
        if (gplay->Logovan) {
            services->showAchievements();
        } else {
            // The sign-in may end much later, so the callback keeps a Ref and tests it, and asks
            // for the services again instead of holding on to the pointer from this call.
            services->signIn([self = Ref<GPlaySkripta>(gplay)](bool success) {
                GPlaySkripta* signedIn = self.get();
                if (!success || signedIn == nullptr) return;
                logInfo(kTopic, "gplay Logovao sam se i prikazujem skor  {}", success);
                signedIn->Logovan = true;
                if (GameServices* s = Services::gameServices()) s->showAchievements();
            });
        }
    }
    logInfo(kTopic, "gplay  Prikazuje se Achivmente ");
}

}  // namespace lk
