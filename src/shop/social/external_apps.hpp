#pragma once

#include <string>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "shop/social/social_rules.hpp"

namespace lk {

/// Learns which social and sharing apps the device has, through its package manager, and orders that list for a
/// few countries. One per run: it lives beside the country lookup, which starts it once the country is known.
class CheckExternalApps final : public Component {
public:
    static inline ClassWide<Ref<CheckExternalApps>> _instanca;

    std::vector<ExternalApps> extApps;
    std::vector<appList> KoreaJapanExternalAppsOrder;  ///< The preferred order in Korea and Japan.
    std::vector<appList> RusiaExternalAppsOrder;       ///< The preferred order in Russia.

    static void describe(Schema<CheckExternalApps>& schema);

    /// The country is known: orders the list for it and checks what is installed.
    void Init();
    void CheckInstalledApps();
    /// Whether the device can launch a package; a failing or missing package manager means no.
    bool IsAppInstalled(std::string bundleId);
    /// The flag of the first entry of that app; with none, the first entry's. False for an empty list.
    bool ifAppInstalled(appList app);
    bool ifAppDisabledForIOS(appList app);
    /// Sets or clears the iOS switch of the Facebook and Twitter entries.
    void SetUpForIOS(bool ios);

private:
    void whenCreated() override;
    void whenPaused(bool paused) override;
    const ExternalApps* entryFor(appList app) const;
    // Content names an app by its number.
    bool ifAppInstalledNumber(int app) { return ifAppInstalled(static_cast<appList>(app)); }
    bool ifAppDisabledForIOSNumber(int app) { return ifAppDisabledForIOS(static_cast<appList>(app)); }
};

/// The social screen's like and share actions: builds the list of those the player has not done yet from the
/// installed apps, starts the first, and counts it done when the player comes back after more than two seconds
/// away. Done actions are stored under "lajkovanoSharovano". What an action opens is its event's listeners.
class CheckExternalAppsHalper final : public Component {
public:
    static inline ClassWide<Ref<CheckExternalAppsHalper>> instance;

    Event visitFacebookEVT;
    Event shareFacebookEVT;
    Event visitInstagramEVT;
    Event shareInstagramEVT;
    Event visitTwitterEVT;
    Event shareTwitterEVT;
    Event visitViberEVT;
    Event visitTelegramEVT;
    Event visitVKEVT;
    Event visitLineEVT;
    Event googleShareEVT;
    Event defaultEVT;

    std::vector<std::string> likedShared;         ///< Names of the actions done.
    std::vector<social::Action> likeShareAction;  ///< The pending actions, first one next.
    bool likeStarted = false;                     ///< An action was started and the player's return is awaited.
    long long goToLikeTime = 0;                   ///< The local clock at the last pause, in 100-nanosecond ticks.
    float sekundeVanAplikacije = 2.0F;            ///< Seconds the player must stay away for an action to count.

    static void describe(Schema<CheckExternalAppsHalper>& schema);

    /// Reads the done actions and lists the pending ones. Content calls it before `GoToLike` and before
    /// `ConfirmGoogleFriendsInvited`.
    void GetCheckedApp();
    /// Starts the first pending action.
    void GoToLike();
    /// An invitation was sent: the Google share counts as done.
    void ConfirmGoogleFriendsInvited();
    void LoadLinksAndLikes() {}
    void CheckInternetAndLoad() {}
    // Each listens to its own event and does nothing: what an action opens is content's.
    void VisitFacebook() {}
    void ShareFacebook() {}
    void VisitInstagram() {}
    void ShareInstagram() {}
    void VisitTwitter() {}
    void ShareTwitter() {}
    void VisitViber() {}
    void VisitTelegram() {}
    void VisitVK() {}
    void VisitLine() {}
    void GoogleShare() {}
    void DefaultShare() {}

private:
    static constexpr const char* kStoredKey = "lajkovanoSharovano";

    void whenCreated() override;
    void whenStarted() override;
    void whenPaused(bool paused) override;
    Event& eventOf(social::Action action);
    void store();
    static long long localTicks();
};

}  // namespace lk
