#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"

namespace lk {

/// The game's achievements, by the names the game uses.
enum class MyAchievementName {
    tutorialCompleted = 0,
    complete_10_levels = 1,
    complete_50_levels = 2,
    complete_100_levels = 3,
    complete_140_levels = 4,
    use_hint_5_times = 5,
    use_skip_once = 6,
    complete_inapp_paket1 = 7,
    complete_inapp_paket2 = 8,
    complete_inapp_paket3 = 9,
    rewarded_watched_5_times = 10,
    rewarded_watched_10_times = 11,
    rewarded_watched_20_times = 12,
    rewarded_watched_50_times = 13,
};

template <>
struct EnumNames<MyAchievementName> {
    static constexpr std::array<std::string_view, 14> names{"tutorialCompleted",
                                                            "complete_10_levels",
                                                            "complete_50_levels",
                                                            "complete_100_levels",
                                                            "complete_140_levels",
                                                            "use_hint_5_times",
                                                            "use_skip_once",
                                                            "complete_inapp_paket1",
                                                            "complete_inapp_paket2",
                                                            "complete_inapp_paket3",
                                                            "rewarded_watched_5_times",
                                                            "rewarded_watched_10_times",
                                                            "rewarded_watched_20_times",
                                                            "rewarded_watched_50_times"};
};

/// Reports the game's achievements to the game services. Unlocks and steps are sent only while the client's last
/// check found the player signed in; those earned while signed out are dropped, not kept for later.
class GPlayAchievements final : public Component {
public:
    /// The stored highest level number for which the level achievements advanced.
    static constexpr const char* LEVEL_ACH_KEY = "my_lvl_ach";

    /// The service's id of each achievement: identifiers of this game in the service.
    static inline ClassWide<std::map<MyAchievementName, std::string>> myAchievements{{
        {MyAchievementName::tutorialCompleted, "latchkey.tutorial_completed"},
        {MyAchievementName::complete_10_levels, "latchkey.complete_10_levels"},
        {MyAchievementName::complete_50_levels, "latchkey.complete_50_levels"},
        {MyAchievementName::complete_100_levels, "latchkey.complete_100_levels"},
        {MyAchievementName::complete_140_levels, "latchkey.complete_140_levels"},
        {MyAchievementName::use_hint_5_times, "latchkey.use_hint_5_times"},
        {MyAchievementName::use_skip_once, "latchkey.use_skip_once"},
        {MyAchievementName::complete_inapp_paket1, "latchkey.complete_inapp_paket1"},
        {MyAchievementName::complete_inapp_paket2, "latchkey.complete_inapp_paket2"},
        {MyAchievementName::complete_inapp_paket3, "latchkey.complete_inapp_paket3"},
        {MyAchievementName::rewarded_watched_5_times, "latchkey.rewarded_watched_5_times"},
        {MyAchievementName::rewarded_watched_10_times, "latchkey.rewarded_watched_10_times"},
        {MyAchievementName::rewarded_watched_20_times, "latchkey.rewarded_watched_20_times"},
        {MyAchievementName::rewarded_watched_50_times, "latchkey.rewarded_watched_50_times"},
    }};

    static void describe(Schema<GPlayAchievements>& schema);

    /// Completes an achievement.
    static void UnlockAchievement(MyAchievementName name);
    /// Adds one step to an incremental achievement.
    static void IncrementAchievement(MyAchievementName name);
    /// Advances the four level achievements once for each level number above the highest one counted so far.
    static void IncrementLevelAchievements(int levelNumber);
    /// Advances the four rewarded-video achievements once.
    static void IncrementRewardedVideoAchievements();
    /// The achievements button: opens the service's screen, signing in first when needed.
    void ShowAchievements();

    /// The achievement of that name; none for a name the game does not have.
    static std::optional<MyAchievementName> named(std::string_view name);
};

}  // namespace lk
