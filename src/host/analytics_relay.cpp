// The bridge's analytics: one relay per kind of event, the events it composes itself (shop openings, offer
// impressions and clicks), and the level standing that the host works out.

#include <limits>

#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "host/bridge_rules.hpp"
#include "host/communication_controller.hpp"
#include "host/host_calls.hpp"
#include "level/room/level_controller.hpp"
#include "shop/offers/special_offer.hpp"

namespace lk {
namespace {

// Sent to the host as they stand, as the second value of the offer impression and click events.
constexpr const char* kFullScreenPlacement = "full screen";
constexpr const char* kShopPlacement = "shop";
// A standing made up when the host's text is not a number: a whole number from 20 to 39.
constexpr int kMadeUpStandingFrom = 20;
constexpr int kMadeUpStandingTo = 40;  ///< Not included.

/// The event of a shop opened from one of the screens that report it; none for another screen.
const char* shopEventFrom(std::string_view previousScreen) {
    if (previousScreen == "level") return "shop_imp_level";
    if (previousScreen == "no_hints") return "shop_imp_no_hints";
    if (previousScreen == "no_skips") return "shop_imp_no_skips";
    if (previousScreen == "main_screen") return "shop_imp_main_screen";
    return nullptr;
}

// Worked out anew for each event, so the impression and the click of one offer can carry different
// places if the screen changed in between.
const char* offerPlacement() {
    return CommunicationController::IsFullScreenOffer() ? kFullScreenPlacement : kShopPlacement;
}

}  // namespace

// The names given here are those that operations are called by. The name sent to the host is set
// in each method and can differ, as in LogSpecialOfferClick.
void CommunicationController::describeAnalytics(Schema<CommunicationController>& schema) {
    using Self = CommunicationController;
    // The purchase event takes a list of texts and the full-screen test is class-wide, so only code calls them.
    schema.operation("LogEventOnlyAppsflyer", &Self::LogEventOnlyAppsflyer)
        .operation("LogToFirebaseWithLevelParam", &Self::LogToFirebaseWithLevelParam)
        .operation("LogEventUsingFlurryLevelStart", &Self::LogEventUsingFlurryLevelStart)
        .operation("LogEventUsingFlurryEndLevel", &Self::LogEventUsingFlurryEndLevel)
        .operation("LogToFirebaseLevelCompletedWithTime", &Self::LogToFirebaseLevelCompletedWithTime)
        .operation("LogToFirebaseCoinsSpended", &Self::LogToFirebaseCoinsSpended)
        .operation("LogSpecialOfferImpression", &Self::LogSpecialOfferImpression)
        .operation("LogSpecialOfferClick", &Self::LogSpecialOfferClick)
        .operation("LogSpecialOfferPurchaseDone", &Self::LogSpecialOfferPurchaseDone)
        .operation("LogErrorToFirebase", &Self::LogErrorToFirebase)
        .operation("SetFirstTimeOpenProperty", &Self::SetFirstTimeOpenProperty)
        .operation("GetLevelScores", &Self::GetLevelScores)
        .operation("InsertUserScoreToFirebase", &Self::InsertUserScoreToFirebase)
        .operation("CountShopOpened", &Self::CountShopOpened)
        .operation("HighLtvHelpClick", &Self::HighLtvHelpClick)
        .operation("PercentCalculationDone", &Self::PercentCalculationDone);
}

// Like the other relays, passes the host a call name and a list of values. The name is plain text
// that the compiler cannot check, so renaming the method must not change it by accident.
void CommunicationController::LogEventOnlyAppsflyer(std::string eventText) {
    HostCalls::call("LogEventOnlyAppsflyer", {std::move(eventText)});
}

// The braces turn the number into a 32-bit value and refuse, at compile time, any type that would
// have to be narrowed.
void CommunicationController::LogToFirebaseWithLevelParam(std::string title, int param) {
    HostCalls::call("LogToFirebaseWithLevelParam", {std::move(title), std::int32_t{param}});
}

void CommunicationController::LogEventUsingFlurryLevelStart(int idNivoa, bool restarted) {
    HostCalls::call("LogEventUsingFlurryLevelStart", {std::int32_t{idNivoa}, restarted});
}

// Four flags of the same type stand side by side, so a swapped pair would compile without notice;
// the order in the list has to stay that of the parameters.
void CommunicationController::LogEventUsingFlurryEndLevel(int idNivoa, bool hintUsed, bool skipUsed, bool askUsUsed,
                                                          bool replayUsed, float vreme) {
    HostCalls::call("LogEventUsingFlurryEndLevel",
                    {std::int32_t{idNivoa}, hintUsed, skipUsed, askUsUsed, replayUsed, vreme});
}

void CommunicationController::LogToFirebaseLevelCompletedWithTime(std::string title, int time) {
    HostCalls::call("LogToFirebaseLevelCompletedWithTime", {std::move(title), std::int32_t{time}});
}

// Both values are texts, the second included, so their order is all that tells them apart.
void CommunicationController::LogToFirebaseCoinsSpended(std::string title, std::string param) {
    HostCalls::call("LogToFirebaseCoinsSpended", {std::move(title), std::move(param)});
}

// The list goes over as one value behind the title and is not spread into separate ones.
void CommunicationController::LogPurchasedToFirebase(std::string title, std::vector<std::string> param) {
    HostCalls::call("LogPurchasedToFirebase", {std::move(title), std::move(param)});
}

void CommunicationController::LogSpecialOfferImpression(std::string offer) {
    HostCalls::call("LogSpecialOfferImpression", {std::move(offer), std::string(offerPlacement())});
}

void CommunicationController::LogSpecialOfferClick(std::string offer) {
    // The call name has no "Log" in front, unlike that of the impression; the purchase event below
    // is sent the same way.
    HostCalls::call("SpecialOfferClick", {std::move(offer), std::string(offerPlacement())});
}

void CommunicationController::LogSpecialOfferPurchaseDone() { HostCalls::call("SpecialOfferPurchaseDone"); }

void CommunicationController::LogErrorToFirebase(std::string parametarValue) {
    HostCalls::call("LogErrorToFirebase", {std::move(parametarValue)});
}

void CommunicationController::SetFirstTimeOpenProperty() { HostCalls::call("SetFirstTimeOpenProperty"); }

// Only sends the request; no scores come back from this call.
void CommunicationController::GetLevelScores(std::string levelID) {
    HostCalls::call("GetLevelScores", {std::move(levelID)});
}

void CommunicationController::InsertUserScoreToFirebase(std::string levelID, int score) {
    HostCalls::call("InsertUserScoreToFirebase", {std::move(levelID), std::int32_t{score}});
}

// Does two separate things: it sends events for the four screens known to shopEventFrom, and it
// raises the stored count for any screen. From "level" it sends shop_imp_all and shop_imp_level;
// from a screen not listed it sends nothing but still counts the opening.
void CommunicationController::CountShopOpened(std::string previousScreen) {
    if (const char* event = shopEventFrom(previousScreen)) {
        const int levelId = LevelController::currentLevelID;
        const RasporedNivoa* order = RasporedNivoa::instance.get().get();
        // Without a level order, index 0 stands in, so the event below carries 1.
        const int orderIndex = order != nullptr ? order->UzmiIndexPoID(levelId) : 0;
        // The general event carries the level's place in the order, shifted by one from the index,
        // and not the level's id. The event of the particular screen follows without a number.
        LogToFirebaseWithLevelParam("shop_imp_all", orderIndex + 1);
        LogEventUsingFirebase(event);
    }
    const int opened = PlayerPrefs::GetInt("shop_opened_times");
    // The count stays at the largest int once it gets there, because adding one more would
    // overflow, which is undefined for signed numbers.
    PlayerPrefs::SetInt("shop_opened_times", opened == std::numeric_limits<int>::max() ? opened : opened + 1);
}

bool CommunicationController::IsFullScreenOffer() {
    // The offer screens stand under the main camera; one that shows is the full-screen offer.
    const Camera* camera = Camera::main();
    // Without a main camera the answer is no, and offerPlacement then reports the shop.
    return camera != nullptr && camera->object().getInChildren<SpecialOffer>() != nullptr;
}

void CommunicationController::HighLtvHelpClick() {
    // FirebaseFunctions::LogOnFirebaseEngagment();
}

// Turns the host's percent into the standing text and stores it in the class-wide
// LevelController::percentText. "80" gives 100 - 80 = "20"; "30" gives 70, which is not below 51,
// so "-1" is stored. A text that starts with "-" counts as 30 and ends as "-1" too.
void CommunicationController::PercentCalculationDone(std::string percent) {
    std::optional<std::string> standing = bridge::standingOf(percent);
    if (!standing) {
        // Only the first 64 bytes are quoted, so that a long answer cannot flood the log.
        logError("host", "the level standing \"{}\" is not a number", percent.substr(0, 64));
        // Reached for a text such as "abc" and for an empty one. Numbers from 20 to 39 lie below
        // the limit of 51, so the made-up value looks like a standing that standingOf could have
        // given.
        standing = std::to_string(engine().random().range(kMadeUpStandingFrom, kMadeUpStandingTo));
    }
    // `standing` holds a value on both paths by now, so reading it is valid.
    LevelController::percentText = *standing;
}

}  // namespace lk
