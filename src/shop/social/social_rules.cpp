/*
 * Holds the rules behind the social screen: which action an app offers, which actions remain, how
 * a country reorders the list and whether an absence was long enough. Each function works from its
 * arguments and fixed tables, so the components keep all the state and pass it in.
 */
#include "shop/social/social_rules.hpp"

#include <algorithm>

namespace lk {

void ExternalApps::describe(Record<ExternalApps>& record) {
    record.field("appName", &ExternalApps::appName)
        .field("appBundle", &ExternalApps::appBundle)
        .field("appBundle2", &ExternalApps::appBundle2)
        .field("appBundleIOS", &ExternalApps::appBundleIOS)
        .field("installed", &ExternalApps::installed)
        .field("defaultHas", &ExternalApps::defaultHas)
        .field("disabledForIOS", &ExternalApps::disabledForIOS);
}

namespace social {
namespace {

constexpr double kTicksPerSecond = 10'000'000.0;

// Indexed by the value of `Action`, so the order must match the enumerators: `GoogleShare` is 10
// and takes the eleventh name. These strings are also what gets stored, so renaming one makes that
// action pending again for players who have done it.
constexpr std::array<std::string_view, kActions> kNames{
    "VisitFacebook", "ShareFacebook", "VisitInstagram", "ShareInstagram", "VisitTwitter", "ShareTwitter",
    "VisitViber",    "VisitTelegram", "VisitVK",        "VisitLine",      "GoogleShare",  "DefaultShare"};

}  // namespace

std::string_view actionName(Action action) { return kNames.at(static_cast<std::size_t>(action)); }

std::optional<Action> actionOf(appList app) {
    switch (app) {
        case appList::Facebook:
            return Action::ShareFacebook;
        case appList::FacebookKompanija:
            return Action::VisitFacebook;
        case appList::Instagram:
            return Action::ShareInstagram;
        case appList::InstagramKompanija:
            return Action::VisitInstagram;
        case appList::Twitter:
            return Action::ShareTwitter;
        case appList::TwitterKompanija:
            return Action::VisitTwitter;
        case appList::Viber:
            return Action::VisitViber;
        case appList::Telegram:
            return Action::VisitTelegram;
        case appList::VK:
            return Action::VisitVK;
        case appList::Line:
            return Action::VisitLine;
        case appList::Google:
            return Action::GoogleShare;
        case appList::DefaultShare:
            return Action::DefaultShare;
        default:
            return std::nullopt;
    }
}

std::optional<std::string_view> doneNameOf(Action action) {
    if (action == Action::GoogleShare) return std::nullopt;
    return actionName(action);
}

std::vector<Action> pendingActions(const std::vector<ExternalApps>& apps, const std::vector<std::string>& done) {
    std::vector<Action> pending;
    for (const ExternalApps& app : apps) {
        if (!app.installed) continue;
        const std::optional<Action> action = actionOf(app.appName);
        if (!action) continue;
        // Matched by name, so repeats in `done` do no harm. With Facebook and Viber installed and
        // "ShareFacebook" done, the result is `VisitViber`, then `DefaultShare`.
        if (std::find(done.begin(), done.end(), actionName(*action)) == done.end()) pending.push_back(*action);
    }
    pending.push_back(Action::DefaultShare);
    return pending;
}

std::vector<ExternalApps> reorderedApps(std::vector<ExternalApps> apps, const std::vector<appList>& order) {
    std::vector<ExternalApps> front;
    for (const appList wanted : order) {
        const auto it =
            std::find_if(apps.begin(), apps.end(), [wanted](const ExternalApps& a) { return a.appName == wanted; });
        if (it == apps.end()) continue;
        // The entry is moved out before `erase` closes the gap, so a name repeated in `order`
        // finds the next app of that name. Facebook, Viber, Line with the order Line, WeChat,
        // Viber becomes Line, Viber, Facebook.
        front.push_back(std::move(*it));
        apps.erase(it);
    }
    front.insert(front.end(), std::make_move_iterator(apps.begin()), std::make_move_iterator(apps.end()));
    return front;
}

bool awayLongEnough(std::int64_t pausedTicks, std::int64_t resumedTicks, float seconds) {
    // For 2.0 seconds the limit is 20,000,000 ticks, and an absence of exactly that length does
    // not count.
    return static_cast<double>(resumedTicks - pausedTicks) > static_cast<double>(seconds) * kTicksPerSecond;
}

}  // namespace social
}  // namespace lk
