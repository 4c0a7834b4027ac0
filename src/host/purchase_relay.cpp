// The bridge's purchases: starting one, crediting what a completed one gives, the after-purchase dialog, the offer
// armed by an unfinished purchase, and the price labels that the host fills.

#include <cmath>

#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "host/answer_grammar.hpp"
#include "host/communication_controller.hpp"
#include "host/host_calls.hpp"
#include "platform/services.hpp"
#include "shop/achievements/achievements.hpp"
#include "shop/coins/shop_screens.hpp"
#include "shop/offers/offer_timer.hpp"

namespace lk {
namespace {

/// Seconds of game time after an unfinished coin-pack purchase before its offer shows.
constexpr float kUnfinishedOfferDelay = 300.0F;

// Whole seconds, so that the age of the install can be had by plain subtraction from the stored
// `installTime`.
std::int64_t wholeUtcSeconds() { return engine().clock().utcSeconds(); }

}  // namespace

// The strings are the names under which the members are registered. Delayed calls elsewhere here
// go by such strings too, as in `invoke("TurnOnButton", ...)`, so renaming a C++ member does not
// carry its string along. The order of the entries mirrors the offers: each has a price, an old
// price and a coin-count list.
void CommunicationController::describePurchases(Schema<CommunicationController>& schema) {
    using Self = CommunicationController;
    // Apart from `AfterBuy` and `afterRewarded`, these are lists of labels, so one price text can
    // be shown in several places.
    schema.field("AfterBuy", &Self::AfterBuy)
        .field("afterRewarded", &Self::afterRewarded)
        .field("paket1cenaText", &Self::paket1cenaText)
        .field("paket2cenaText", &Self::paket2cenaText)
        .field("paket3cenaText", &Self::paket3cenaText)
        .field("paketNoAdsCenaText", &Self::paketNoAdsCenaText)
        .field("paketStarterPack", &Self::paketStarterPack)
        .field("paket1_old_cenaText", &Self::paket1_old_cenaText)
        .field("paket2_old_cenaText", &Self::paket2_old_cenaText)
        .field("paket3_old_cenaText", &Self::paket3_old_cenaText)
        .field("paketSpecialCenaText", &Self::paketSpecialCenaText)
        .field("paketSpecialStaraCenaText", &Self::paketSpecialStaraCenaText)
        .field("paketSpecialBrojCoinaText", &Self::paketSpecialBrojCoinaText)
        .field("paketSpecial_1_CenaText", &Self::paketSpecial_1_CenaText)
        .field("paketSpecial_1_StaraCenaText", &Self::paketSpecial_1_StaraCenaText)
        .field("paketSpecial_1_BrojCoinaText", &Self::paketSpecial_1_BrojCoinaText)
        .field("paketSpecial_2_CenaText", &Self::paketSpecial_2_CenaText)
        .field("paketSpecial_2_StaraCenaText", &Self::paketSpecial_2_StaraCenaText)
        .field("paketSpecial_2_BrojCoinaText", &Self::paketSpecial_2_BrojCoinaText)
        .field("paketSpecial_3_CenaText", &Self::paketSpecial_3_CenaText)
        .field("paketSpecial_3_StaraCenaText", &Self::paketSpecial_3_StaraCenaText)
        .field("paketSpecial_3_BrojCoinaText", &Self::paketSpecial_3_BrojCoinaText)
        .field("paketSpecial_old_CenaText", &Self::paketSpecial_old_CenaText)
        .field("paketSpecial_old_StaraCenaText", &Self::paketSpecial_old_StaraCenaText)
        .field("paketSpecial_old_BrojCoinaText", &Self::paketSpecial_old_BrojCoinaText);
    schema.operation("Buy_Consumable_InApp", &Self::Buy_Consumable_InApp)
        .operation("ConsumableInAppBought", &Self::ConsumableInAppBought)
        .operation("TurnOnSpecialOfferPurchaseUnfinished", &Self::TurnOnSpecialOfferPurchaseUnfinished)
        .operation("TurnOffSpecialOfferPurchaseUnfinished", &Self::TurnOffSpecialOfferPurchaseUnfinished)
        .operation("SetPricesAgain", &Self::SetPricesAgain)
        .operation("Paket1Cena", &Self::Paket1Cena)
        .operation("Paket2Cena", &Self::Paket2Cena)
        .operation("Paket3Cena", &Self::Paket3Cena)
        .operation("PaketNoAdsCena", &Self::PaketNoAdsCena)
        .operation("PaketStarterPack", &Self::PaketStarterPack)
        .operation("Paket1_old_Cena", &Self::Paket1_old_Cena)
        .operation("Paket2_old_Cena", &Self::Paket2_old_Cena)
        .operation("Paket3_old_Cena", &Self::Paket3_old_Cena)
        .operation("PaketSpecialCena", &Self::PaketSpecialCena)
        .operation("PaketSpecialCena_1", &Self::PaketSpecialCena_1)
        .operation("PaketSpecialCena_2", &Self::PaketSpecialCena_2)
        .operation("PaketSpecialCena_3", &Self::PaketSpecialCena_3)
        .operation("PaketSpecial_old_Cena", &Self::PaketSpecial_old_Cena)
        .operation("SetCurrency", &Self::SetCurrency)
        .operation("RestorePurchase", &Self::RestorePurchase);
}

// More than a query: when there is no network it also switches on the no-connection screen, if one
// is set. Callers therefore just return on false and need no message of their own. Nothing here
// hides the screen again.
bool CommunicationController::networkReachable() {
    if (Services::networkReachable()) return true;
    if (Object* screen = noConnectionScreen.get()) screen->setActive(true);
    return false;
}

// ---- starting a purchase

void CommunicationController::Buy_Consumable_InApp(std::string in_app_id) {
    // Comes before everything else, so an offline tap is not logged, arms no offer and never
    // reaches the host.
    if (!networkReachable()) return;
    // The two texts are independent: "paket_special_3" has an offer label but no event, "paket1"
    // an event but no label. An id without an entry logs nothing, yet its purchase is still passed
    // to the host.
    const purchases::ClickEvents click = purchases::clickEventsOf(in_app_id);
    if (!click.offerLabel.empty()) LogSpecialOfferClick(std::string(click.offerLabel));
    if (!click.event.empty()) LogEventUsingFirebase(std::string(click.event));
    // The purchase counts as unfinished from the moment it starts. The id is stored and the
    // delayed offer armed before the host is called, and `ConsumableInAppBought` undoes both.
    if (purchases::armsUnfinishedOffer(in_app_id)) {
        PlayerPrefs::SetString("last_unfinished_purchase", in_app_id);
        TurnOnSpecialOfferPurchaseUnfinished();
        CheckSpecialOffer();
    }
    // Moves the id away, so this has to stay the last use of it.
    HostCalls::call("BuyCoins", {std::move(in_app_id)});
}

// Schedules the button and the timer with the same delay, so that the offer appears and its
// countdown starts together.
void CommunicationController::TurnOnSpecialOfferPurchaseUnfinished() {
    // A stored current offer takes precedence: nothing is scheduled, and calls already pending are
    // left alone.
    if (!PlayerPrefs::GetString("current_offer_special_offer_new").empty()) return;
    // Cancels the calls of an earlier tap, so the delay counts from the latest one. With both
    // objects present, taps at 0 s and 100 s bring the offer at 400 s, not at 300 s. It also
    // clears the waiting flag, which is why the flag is set after it.
    TurnOffSpecialOfferPurchaseUnfinished();
    // Set even when no button object exists at the moment; only the delayed calls depend on the
    // objects.
    SpecialOfferButton::buttonWaitingToBeShowed = true;
    if (SpecialOfferButton* button = SpecialOfferButton::instance.get().get()) {
        button->invoke("TurnOnButton", kUnfinishedOfferDelay);
    }
    if (SpecialOfferTimer* timer = SpecialOfferTimer::instance.get().get()) {
        timer->invoke("StartCounting", kUnfinishedOfferDelay);
    }
}

// Takes back what arming scheduled. The names must match those given to `invoke`, or the pending
// calls would still fire.
void CommunicationController::TurnOffSpecialOfferPurchaseUnfinished() {
    SpecialOfferButton* button = SpecialOfferButton::instance.get().get();
    SpecialOfferTimer* timer = SpecialOfferTimer::instance.get().get();
    // Needs both objects. With either one missing nothing is changed, the waiting flag included.
    if (button == nullptr || timer == nullptr) return;
    button->cancelInvoke("TurnOnButton");
    timer->cancelInvoke("StartCounting");
    SpecialOfferButton::buttonWaitingToBeShowed = false;
}

// ---- a completed purchase

void CommunicationController::ConsumableInAppBought(std::string in_app_id) {
    if (purchases::isSpecialOffer(in_app_id)) LogSpecialOfferPurchaseDone();
    // Two lookups can each end without a result: the product may have no achievement, and its name
    // may be unknown to `GPlayAchievements`. Either way the purchase carries on.
    if (const std::string_view achievement = purchases::achievementOf(in_app_id); !achievement.empty()) {
        if (const auto name = GPlayAchievements::named(achievement)) GPlayAchievements::UnlockAchievement(*name);
    }
    // Done for whichever product was completed, not only for the one whose start armed the offer.
    PlayerPrefs::SetString("last_unfinished_purchase", "");
    TurnOffSpecialOfferPurchaseUnfinished();
    CheckSpecialOffer();

    // Read before any credit, because the purchase event reports the balance the player had when
    // buying.
    const std::int64_t coinsBefore = StoredValues::getLong("coins");
    // An id outside the table gives an empty credit with layout `Unchanged`: no coins and no
    // dialog, though the event at the end is still logged.
    purchases::Credit credit = purchases::creditOf(in_app_id);
    // For "paket_special_1" the table gives element 2 and 20000 coins. If the host's element reads
    // as 25000, then 25000 is both credited and shown in the dialog, since both use
    // `credit.coins`.
    if (credit.offerElement >= 0) {
        // An element of the host's list that is missing or unreadable leaves the coins the offer stands for.
        if (const auto coins = answers::price(GetSpecialOfferPrice(credit.offerElement))) credit.coins = *coins;
    }
    // Set for the coin packs and offers. The starter pack and the no-ads products leave the stored
    // flag and the caption switch as they are.
    if (credit.buyer) {
        PlayerPrefs::SetInt("package_bought", 1);
        showSpinnerTimerText = showSpinnerTimerTextBuyers.get();
    }
    // Zero amounts are skipped, so a product such as "noAds" goes through without touching any
    // counter.
    if (credit.coins != 0) creditCoins(credit.coins);
    if (credit.hints != 0) creditHints(credit.hints);
    if (credit.skips != 0) creditSkips(credit.skips);
    // A product the game does not sell gave nothing, so no dialog says it did.
    if (credit.layout != purchases::DialogLayout::Unchanged) {
        // Only the coins layout passes an amount. The empty text for the others tells
        // `showAfterBuy` to leave the amount label alone.
        showAfterBuy(credit.layout, credit.showsAmount() ? std::to_string(credit.coins) : std::string());
    }

    // Apart from `coinsBefore`, the stored facts are read here, after the credit has been applied.
    purchases::PurchaseFacts facts;
    facts.launches = PlayerPrefs::GetInt("broj_sesija");
    facts.lastPlayed = PlayerPrefs::GetInt("lastPlayed");
    facts.coinsBefore = coinsBefore;
    facts.timeInGame = PlayerPrefs::GetInt("time_in_game");
    facts.shopOpened = PlayerPrefs::GetInt("shop_opened_times");
    facts.country = PlayerPrefs::GetString("zemlja");
    // Both sides are in seconds. The result is compared with half a day, a day and a week in
    // `purchaseParameters`.
    facts.sinceInstall = wholeUtcSeconds() - installTime.get();
    LogPurchasedToFirebase(std::move(in_app_id), purchases::purchaseParameters(facts));
}

// Sets each listed child on or off, rather than only switching some on, so nothing is left over
// from the layout of an earlier purchase.
void CommunicationController::showAfterBuy(purchases::DialogLayout layout, const std::string& amount) {
    Object* dialog = AfterBuy.get();
    if (dialog == nullptr) return;
    // Runs parallel to `kDialogChildren`: entry i of one belongs to entry i of the other.
    const auto shown = purchases::dialogChildrenShown(layout);
    for (std::size_t i = 0; i < purchases::kDialogChildren.size(); ++i) {
        const purchases::DialogChild& place = purchases::kDialogChildren[i];
        Object* child = dialog;
        // Walks down one position per level. Path {3, 5} with depth 2 goes to child 3 and then to
        // its child 5; path {4, 0} with depth 1 stops at child 4 and ignores the 0. A position
        // that does not exist ends the walk with null, and that entry is skipped.
        for (int level = 0; level < place.depth && child != nullptr; ++level) {
            const auto position = static_cast<std::size_t>(place.path[static_cast<std::size_t>(level)]);
            child = position < child->childCount() ? &child->child(position) : nullptr;
        }
        if (child != nullptr) child->setActive(shown[i]);
    }
    // The amount label sits at path {3, 4}, so the dialog needs at least four children and the
    // fourth of them at least five. Both counts are checked before `child` is called.
    if (!amount.empty() && dialog->childCount() > 3 && dialog->child(3).childCount() > 4) {
        if (Label* text = dialog->child(3).child(4).get<Label>()) text->setText(amount);
    }
    // Comes last, so the dialog appears with its children and amount already set.
    dialog->setActive(true);
}

// ---- price texts

void CommunicationController::SetPricesAgain() { HostCalls::call("SetPricesAgain"); }

// Null references are skipped, so one label that is gone does not keep the others from being
// filled.
void CommunicationController::fillLabels(const std::vector<Ref<Label>>& labels, const std::string& text) {
    for (const Ref<Label>& label : labels) {
        if (Label* l = label.get()) l->setText(text);
    }
}

// Spreads one combined text over three label lists. A part that is absent leaves its labels
// unchanged, whereas a part that is present but empty blanks them.
void CommunicationController::fillOfferLabels(const std::string& prices, const std::vector<Ref<Label>>& price,
                                              const std::vector<Ref<Label>>& oldPrice,
                                              const std::vector<Ref<Label>>& coins) {
    // "1.99_3.99_3000" gives price "1.99", old price "3.99" and coins "3000"; a bare "1.99"
    // changes the price labels only.
    const purchases::OfferPrice parts = purchases::offerPriceOf(prices);
    if (parts.price) fillLabels(price, *parts.price);
    if (parts.oldPrice) fillLabels(oldPrice, *parts.oldPrice);
    if (parts.coins) fillLabels(coins, *parts.coins);
}

// These single-price operations show the host's text as it comes, without splitting it, so an
// underscore in it would be displayed.
void CommunicationController::Paket1Cena(std::string price) { fillLabels(paket1cenaText, price); }
void CommunicationController::Paket2Cena(std::string price) { fillLabels(paket2cenaText, price); }
void CommunicationController::Paket3Cena(std::string price) { fillLabels(paket3cenaText, price); }
void CommunicationController::PaketNoAdsCena(std::string price) { fillLabels(paketNoAdsCenaText, price); }
void CommunicationController::PaketStarterPack(std::string price) { fillLabels(paketStarterPack, price); }
void CommunicationController::Paket1_old_Cena(std::string price) { fillLabels(paket1_old_cenaText, price); }
void CommunicationController::Paket2_old_Cena(std::string price) { fillLabels(paket2_old_cenaText, price); }
void CommunicationController::Paket3_old_Cena(std::string price) { fillLabels(paket3_old_cenaText, price); }

// Unlike the packs above, the special offers receive price, old price and coin count in one text.
void CommunicationController::PaketSpecialCena(std::string prices) {
    fillOfferLabels(prices, paketSpecialCenaText, paketSpecialStaraCenaText, paketSpecialBrojCoinaText);
}
void CommunicationController::PaketSpecialCena_1(std::string prices) {
    fillOfferLabels(prices, paketSpecial_1_CenaText, paketSpecial_1_StaraCenaText, paketSpecial_1_BrojCoinaText);
}
void CommunicationController::PaketSpecialCena_2(std::string prices) {
    fillOfferLabels(prices, paketSpecial_2_CenaText, paketSpecial_2_StaraCenaText, paketSpecial_2_BrojCoinaText);
}
void CommunicationController::PaketSpecialCena_3(std::string prices) {
    fillOfferLabels(prices, paketSpecial_3_CenaText, paketSpecial_3_StaraCenaText, paketSpecial_3_BrojCoinaText);
}
void CommunicationController::PaketSpecial_old_Cena(std::string prices) {
    fillOfferLabels(prices, paketSpecial_old_CenaText, paketSpecial_old_StaraCenaText, paketSpecial_old_BrojCoinaText);
}

// Without the start-screen controller (while another scene shows) the credit goes straight into the store, so that
// nothing paid for is lost.

void CommunicationController::creditCoins(int coins) {
    // Looked up afresh on each credit, since the controller exists only in some scenes.
    if (PlayerPrefsController* counters = PlayerPrefsController::instance.get().get()) {
        counters->CoinsPlus(coins);
    } else {
        // Adds to the stored balance instead of replacing it: 500 stored and 3000 bought become
        // 3500.
        StoredValues::setLong("coins", StoredValues::getLong("coins") + coins);
    }
}

void CommunicationController::creditHints(int hints) {
    if (PlayerPrefsController* counters = PlayerPrefsController::instance.get().get()) {
        counters->AddHints(hints);
    } else {
        // Hints are stored as an int under their own key, not through `StoredValues` as the coins
        // are.
        PlayerPrefs::SetInt("hintsLeft", PlayerPrefs::GetInt("hintsLeft") + hints);
    }
}

void CommunicationController::creditSkips(int skips) {
    if (PlayerPrefsController* counters = PlayerPrefsController::instance.get().get()) {
        counters->AddSkips(skips);
    } else {
        // The key must stay the one from which the skips are read back, or a purchase made without
        // the controller would not show up in the count.
        PlayerPrefs::SetInt("skipsLeft", PlayerPrefs::GetInt("skipsLeft") + skips);
    }
}

void CommunicationController::SetCurrency(std::string /*ignored*/) {}
void CommunicationController::RestorePurchase() {}

}  // namespace lk
