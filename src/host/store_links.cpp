// The bridge's store, social and rate links: buttons of the settings, rate and cross-promotion screens.

#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "host/communication_controller.hpp"
#include "host/host_calls.hpp"
#include "platform/services.hpp"
#include "shop/services/play_games_client.hpp"

namespace lk {
namespace {

// The mode that `RateApp` passes to the host on every call after its first.
constexpr const char* kStorePageRateMode = "GPpage";
constexpr int kLeaderboard = 0;  ///< The game's one leaderboard.

}  // namespace

// As with the purchases, the strings are the registered names. The handlers differ in whether they
// ask for the network first.
void CommunicationController::describeLinks(Schema<CommunicationController>& schema) {
    using Self = CommunicationController;
    schema.field("rateDialog", &Self::rateDialog).field("waitRateGame", &Self::waitRateGame);
    schema.operation("RateApp", &Self::RateApp)
        .operation("RateAppTrelixDijalog", &Self::RateAppTrelixDijalog)
        .operation("RateAppGPpage", &Self::RateAppGPpage)
        .operation("MoreApps", &Self::MoreApps)
        .operation("OtherGames", &Self::OtherGames)
        .operation("PrivacyPolicy", &Self::PrivacyPolicy)
        .operation("VisitGamePage", &Self::VisitGamePage)
        .operation("ShowLeaderboard", &Self::ShowLeaderboard)
        .operation("VisitCompanyPage", &Self::VisitCompanyPage)
        .operation("FollowOnInstagram", &Self::FollowOnInstagram)
        .operation("FollowOnTwitter", &Self::FollowOnTwitter)
        .operation("FollowOnViber", &Self::FollowOnViber)
        .operation("FollowOnVk", &Self::FollowOnVk)
        .operation("FollowOnVkGame", &Self::FollowOnVkGame)
        .operation("FollowOnTelegram", &Self::FollowOnTelegram)
        .operation("FollowOnLine", &Self::FollowOnLine)
        .operation("FacebookShare", &Self::FacebookShare)
        .operation("InstagramShare", &Self::InstagramShare)
        .operation("TwitterShare", &Self::TwitterShare)
        .operation("DefaultShare", &Self::DefaultShare)
        .operation("CallGoogleInvite", &Self::CallGoogleInvite)
        .operation("FriendOnGoogleInvited", &Self::FriendOnGoogleInvited);
}

// The mode sent is whatever `backupForRateApi` holds at that moment.
void CommunicationController::RateApp() {
    if (!networkReachable()) return;
    // Set only once the network check has passed, so an offline tap leaves no rating marked as
    // awaited.
    waitRateGame = true;
    HostCalls::call("RateApp", {backupForRateApi});
    // Must follow the call, which still needs the old mode. From here on, a repeated tap asks for
    // the store page.
    backupForRateApi = kStorePageRateMode;
}

// Only shows the dialog, so it needs no network.
void CommunicationController::RateAppTrelixDijalog() {
    if (Object* dialog = rateDialog.get()) dialog->setActive(true);
}

// Marks the rating as awaited just as `RateApp` does, but leaves the mode for the next `RateApp`
// untouched.
void CommunicationController::RateAppGPpage() {
    if (!networkReachable()) return;
    waitRateGame = true;
    HostCalls::call("OpenGPstorePage");
}

void CommunicationController::MoreApps() {
    if (!networkReachable()) return;
    HostCalls::call("MoreApps");
    // Logged after the check, so only taps that reached the host are counted.
    LogEventUsingFirebase("btn_more_games");
}

void CommunicationController::OtherGames(std::string para) {
    if (!networkReachable()) return;
    HostCalls::call("OtherGames", {std::move(para)});
}

// Goes to the host without a network check, so the no-connection screen does not appear here.
void CommunicationController::PrivacyPolicy() { HostCalls::call("PrivacyPolicy"); }

void CommunicationController::VisitGamePage() {
    // Passes one empty argument, which is not the same as passing none.
    HostCalls::call("VisitGamePage", {std::string()});
    LogEventUsingFirebase("btn_ask_us");
}

void CommunicationController::ShowLeaderboard() {
    // Returns without any message when game services cannot be used. A missing client is likewise
    // passed over, so the button then does nothing.
    if (!Services::gameServicesUsable()) return;
    if (GPlaySkripta* client = GPlaySkripta::gPlaySkripta.get().get()) client->ShowLeaderBoard(kLeaderboard);
}

}  // namespace lk
