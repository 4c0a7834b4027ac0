#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/schema.hpp"

namespace lk {

/// The social and sharing apps that the game knows by name. The names ending in Kompanija stand for the game
/// company's own page on that network.
enum class appList {
    Facebook = 0,
    FacebookKompanija = 1,
    Twitter = 2,
    TwitterKompanija = 3,
    Instagram = 4,
    InstagramKompanija = 5,
    Viber = 6,
    Line = 7,
    Invite = 8,
    DefaultShare = 9,
    VK = 10,
    Youtube = 11,
    WhatsApp = 12,
    Messenger = 13,
    Snapchat = 14,
    Pinterest = 15,
    Reddit = 16,
    Tumblr = 17,
    Telegram = 18,
    WeChat = 19,
    Discord = 20,
    Skype = 21,
    KAKAO_TALK = 22,
    OK = 23,
    TikTok = 24,
    Google = 25,
};

template <>
struct EnumNames<appList> {
    static constexpr std::array<std::string_view, 26> names{"Facebook",   "FacebookKompanija",
                                                            "Twitter",    "TwitterKompanija",
                                                            "Instagram",  "InstagramKompanija",
                                                            "Viber",      "Line",
                                                            "Invite",     "DefaultShare",
                                                            "VK",         "Youtube",
                                                            "WhatsApp",   "Messenger",
                                                            "Snapchat",   "Pinterest",
                                                            "Reddit",     "Tumblr",
                                                            "Telegram",   "WeChat",
                                                            "Discord",    "Skype",
                                                            "KAKAO_TALK", "OK",
                                                            "TikTok",     "Google"};
};

/// One app that the installed check looks for.
struct ExternalApps {
    appList appName = appList::Facebook;
    std::string appBundle;                ///< The Android package name.
    std::vector<std::string> appBundle2;  ///< Other package names of the same app, tried in order.
    std::string appBundleIOS;             ///< Not used on Android.
    bool installed = false;               ///< What the last check found.
    bool defaultHas = false;              ///< Counts as installed without a check.
    bool disabledForIOS = false;

    static void describe(Record<ExternalApps>& record);
};

namespace social {

/// The like and share actions, in the order of their events on the social screen.
enum class Action {
    VisitFacebook,
    ShareFacebook,
    VisitInstagram,
    ShareInstagram,
    VisitTwitter,
    ShareTwitter,
    VisitViber,
    VisitTelegram,
    VisitVK,
    VisitLine,
    GoogleShare,
    DefaultShare,
};
inline constexpr std::size_t kActions = 12;

/// The stored name of an action ("ShareFacebook").
std::string_view actionName(Action action);
/// The action that an installed app offers; none for the apps that offer none.
std::optional<Action> actionOf(appList app);
/// The name that counts an action as done when the player comes back from it; none for the Google share, which
/// only the invite confirmation counts.
std::optional<std::string_view> doneNameOf(Action action);

/// The actions the player has not done yet, for the installed apps in list order, and the default share once more
/// at the end, so the list is never empty.
std::vector<Action> pendingActions(const std::vector<ExternalApps>& apps, const std::vector<std::string>& done);

/// The apps reordered for a country: for each value of `order` in turn, the first app of that name left moves to
/// the front part; the apps left follow in their old order.
std::vector<ExternalApps> reorderedApps(std::vector<ExternalApps> apps, const std::vector<appList>& order);

/// Whether the player stayed away long enough for an action to count: more than `seconds` between the pause and
/// the return, both in 100-nanosecond ticks.
bool awayLongEnough(std::int64_t pausedTicks, std::int64_t resumedTicks, float seconds);

}  // namespace social
}  // namespace lk
