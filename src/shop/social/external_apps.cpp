/*
 * Works out which social apps the device can launch and turns that into a queue of like and share
 * actions. `Init` orders the app list by country and fills in the `installed` flags;
 * `GetCheckedApp` then combines those flags with the stored names of done actions. `GoToLike`
 * fires the event of the front action, and the pause and resume that follow decide whether it
 * counts. The components meet through `_instanca`, so the app check has to run before
 * `GetCheckedApp` for its result to reach the queue.
 */
#include "shop/social/external_apps.hpp"

#include <chrono>

#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "host/device_lookups.hpp"
#include "platform/package_manager.hpp"
#include "platform/services.hpp"

namespace lk {

LK_COMPONENT(CheckExternalApps);
LK_COMPONENT(CheckExternalAppsHalper);

namespace {

constexpr std::string_view kTopic = "social";

}  // namespace

// ---- CheckExternalApps

void CheckExternalApps::describe(Schema<CheckExternalApps>& schema) {
    using Self = CheckExternalApps;
    schema.field("extApps", &Self::extApps)
        .field("KoreaJapanExternalAppsOrder", &Self::KoreaJapanExternalAppsOrder)
        .field("RusiaExternalAppsOrder", &Self::RusiaExternalAppsOrder);
    // `ifAppInstalled` and `ifAppDisabledForIOS` are bound to the wrappers that take an int, not
    // to the methods of the same name, so a changed signature needs its wrapper changed too.
    schema.operation("Init", &Self::Init)
        .operation("CheckInstalledApps", &Self::CheckInstalledApps)
        .operation("IsAppInstalled", &Self::IsAppInstalled)
        .operation("ifAppInstalled", &Self::ifAppInstalledNumber)
        .operation("ifAppDisabledForIOS", &Self::ifAppDisabledForIOSNumber)
        .operation("SetUpForIOS", &Self::SetUpForIOS);
}

void CheckExternalApps::whenCreated() { _instanca = Ref<CheckExternalApps>(this); }

// Runs on the way out and on the way back. The pass on return picks up apps installed or removed
// while the player was away.
void CheckExternalApps::whenPaused(bool /*paused*/) { CheckInstalledApps(); }

void CheckExternalApps::Init() {
    SetUpForIOS(false);
    const GeoLocationHelper* lookup = GeoLocationHelper::geoLocationHelper.get().get();
    // With no lookup the country counts as not found, so the list keeps its order and the check
    // below still runs.
    const DetectedCountry country =
        lookup == nullptr ? DetectedCountry::COUNTRY_CODE_NOT_FOUND : lookup->ReturnCountryForShare();
    if (country == DetectedCountry::KOREA || country == DetectedCountry::JAPAN) {
        // `reorderedApps` takes the list by value, so it can be moved in and assigned back.
        // Running `Init` again for the same country leaves the order as it is.
        extApps = social::reorderedApps(std::move(extApps), KoreaJapanExternalAppsOrder);
    } else if (country == DetectedCountry::RUSSIA) {
        extApps = social::reorderedApps(std::move(extApps), RusiaExternalAppsOrder);
    }
    CheckInstalledApps();
}

void CheckExternalApps::SetUpForIOS(bool ios) {
    for (ExternalApps& app : extApps) {
        if (app.appName == appList::Facebook || app.appName == appList::Twitter) app.disabledForIOS = ios;
    }
}

void CheckExternalApps::CheckInstalledApps() {
    for (ExternalApps& app : extApps) {
        // Each pass starts afresh, so a removed app loses its flag. `defaultHas` skips the package
        // manager. Otherwise the other package names are tried only until one launches: if the
        // first of two is found, the second is not looked up.
        app.installed = app.defaultHas || IsAppInstalled(app.appBundle);
        for (std::size_t i = 0; !app.installed && i < app.appBundle2.size(); ++i) {
            app.installed = IsAppInstalled(app.appBundle2[i]);
        }
    }
}

bool CheckExternalApps::IsAppInstalled(std::string bundleId) {
    const PackageManager* packages = Services::packageManager();
    if (packages == nullptr || bundleId.empty()) return false;
    // A failed lookup counts as not installed and is only logged, so one failing entry does not
    // stop `CheckInstalledApps` from reaching the rest of the list.
    try {
        return packages->launchable(bundleId);
    } catch (const PackageLookupFailed& e) {
        logInfo(kTopic, "no launch intent for {}: {}", bundleId, e.what());
        return false;
    }
}

const ExternalApps* CheckExternalApps::entryFor(appList app) const {
    for (const ExternalApps& entry : extApps) {
        if (entry.appName == app) return &entry;
    }
    return extApps.empty() ? nullptr : &extApps.front();
}

bool CheckExternalApps::ifAppInstalled(appList app) {
    const ExternalApps* entry = entryFor(app);
    return entry != nullptr && entry->installed;
}

bool CheckExternalApps::ifAppDisabledForIOS(appList app) {
    const ExternalApps* entry = entryFor(app);
    return entry != nullptr && entry->disabledForIOS;
}

// ---- CheckExternalAppsHalper

void CheckExternalAppsHalper::describe(Schema<CheckExternalAppsHalper>& schema) {
    using Self = CheckExternalAppsHalper;
    schema.field("visitFacebookEVT", &Self::visitFacebookEVT)
        .field("shareFacebookEVT", &Self::shareFacebookEVT)
        .field("visitInstagramEVT", &Self::visitInstagramEVT)
        .field("shareInstagramEVT", &Self::shareInstagramEVT)
        .field("visitTwitterEVT", &Self::visitTwitterEVT)
        .field("shareTwitterEVT", &Self::shareTwitterEVT)
        .field("visitViberEVT", &Self::visitViberEVT)
        .field("visitTelegramEVT", &Self::visitTelegramEVT)
        .field("visitVKEVT", &Self::visitVKEVT)
        .field("visitLineEVT", &Self::visitLineEVT)
        .field("googleShareEVT", &Self::googleShareEVT)
        .field("defaultEVT", &Self::defaultEVT)
        .field("likedShared", &Self::likedShared)
        .field("likeStarted", &Self::likeStarted)
        .field("goToLikeTime", &Self::goToLikeTime)
        .field("sekundeVanAplikacije", &Self::sekundeVanAplikacije);
    schema.operation("GetCheckedApp", &Self::GetCheckedApp)
        .operation("GoToLike", &Self::GoToLike)
        .operation("ConfirmGoogleFriendsInvited", &Self::ConfirmGoogleFriendsInvited)
        .operation("LoadLinksAndLikes", &Self::LoadLinksAndLikes)
        .operation("CheckInternetAndLoad", &Self::CheckInternetAndLoad)
        .operation("VisitFacebook", &Self::VisitFacebook)
        .operation("ShareFacebook", &Self::ShareFacebook)
        .operation("VisitInstagram", &Self::VisitInstagram)
        .operation("ShareInstagram", &Self::ShareInstagram)
        .operation("VisitTwitter", &Self::VisitTwitter)
        .operation("ShareTwitter", &Self::ShareTwitter)
        .operation("VisitViber", &Self::VisitViber)
        .operation("VisitTelegram", &Self::VisitTelegram)
        .operation("VisitVK", &Self::VisitVK)
        .operation("VisitLine", &Self::VisitLine)
        .operation("GoogleShare", &Self::GoogleShare)
        .operation("DefaultShare", &Self::DefaultShare);
}

void CheckExternalAppsHalper::whenCreated() {
    instance = Ref<CheckExternalAppsHalper>(this);
    sekundeVanAplikacije = 2.0F;
}

void CheckExternalAppsHalper::whenStarted() {
    visitFacebookEVT.add([this] { VisitFacebook(); });
    shareFacebookEVT.add([this] { ShareFacebook(); });
    visitInstagramEVT.add([this] { VisitInstagram(); });
    shareInstagramEVT.add([this] { ShareInstagram(); });
    visitTwitterEVT.add([this] { VisitTwitter(); });
    shareTwitterEVT.add([this] { ShareTwitter(); });
    visitViberEVT.add([this] { VisitViber(); });
    visitTelegramEVT.add([this] { VisitTelegram(); });
    visitVKEVT.add([this] { VisitVK(); });
    visitLineEVT.add([this] { VisitLine(); });
    googleShareEVT.add([this] { GoogleShare(); });
    defaultEVT.add([this] { DefaultShare(); });
}

// Returns a reference so that `fire` reaches the listeners on the member itself. An action without
// a case of its own ends at `defaultEVT`, as `DefaultShare` does, so a new enumerator needs a case
// here.
Event& CheckExternalAppsHalper::eventOf(social::Action action) {
    using social::Action;
    switch (action) {
        case Action::VisitFacebook:
            return visitFacebookEVT;
        case Action::ShareFacebook:
            return shareFacebookEVT;
        case Action::VisitInstagram:
            return visitInstagramEVT;
        case Action::ShareInstagram:
            return shareInstagramEVT;
        case Action::VisitTwitter:
            return visitTwitterEVT;
        case Action::ShareTwitter:
            return shareTwitterEVT;
        case Action::VisitViber:
            return visitViberEVT;
        case Action::VisitTelegram:
            return visitTelegramEVT;
        case Action::VisitVK:
            return visitVKEVT;
        case Action::VisitLine:
            return visitLineEVT;
        case Action::GoogleShare:
            return googleShareEVT;
        case Action::DefaultShare:
            break;
    }
    return defaultEVT;
}

void CheckExternalAppsHalper::GetCheckedApp() {
    likedShared = StoredValues::getTextArray(kStoredKey);
    const CheckExternalApps* apps = CheckExternalApps::_instanca.get().get();
    // With no app checker the empty list still yields one action, `DefaultShare`. The flags are
    // those of the last check; nothing is looked up again here.
    likeShareAction =
        social::pendingActions(apps == nullptr ? std::vector<ExternalApps>{} : apps->extApps, likedShared);
}

void CheckExternalAppsHalper::GoToLike() {
    // Without a list there is nothing to start, and nothing to count when the player comes back.
    if (likeShareAction.empty()) return;
    likeStarted = true;
    eventOf(likeShareAction.front()).fire();
}

void CheckExternalAppsHalper::ConfirmGoogleFriendsInvited() {
    // `store` writes the whole of `likedShared`, so without an earlier `GetCheckedApp` the names
    // already stored would be replaced by this one alone.
    likedShared.emplace_back(social::actionName(social::Action::GoogleShare));
    store();
}

long long CheckExternalAppsHalper::localTicks() {
    return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
               engine().clock().localNow().time_since_epoch())
        .count();
}

// The pause notes the time whether or not an action was started; the return does the counting. Too
// short an absence leaves `likeStarted` set, so a later, longer one can still complete the action.
// With a limit of two seconds, 1.5 seconds away changes nothing, while 3 seconds clears the flag.
void CheckExternalAppsHalper::whenPaused(bool paused) {
    if (paused) {
        goToLikeTime = localTicks();
        return;
    }
    if (!likeStarted || !social::awayLongEnough(goToLikeTime, localTicks(), sekundeVanAplikacije)) return;
    likeStarted = false;
    if (likeShareAction.empty()) return;
    // The finished action stays at the front of `likeShareAction` until `GetCheckedApp` rebuilds
    // the list. `GoogleShare` gives no name here, so its flag is cleared and nothing is stored.
    if (const auto name = social::doneNameOf(likeShareAction.front())) {
        likedShared.emplace_back(*name);
        store();
    }
}

void CheckExternalAppsHalper::store() {
    // After a failed write the names stay in memory until the next `GetCheckedApp` reads the
    // stored list over them.
    if (!StoredValues::setTextArray(kStoredKey, likedShared)) logWarning(kTopic, "the done actions were not stored");
}

}  // namespace lk
