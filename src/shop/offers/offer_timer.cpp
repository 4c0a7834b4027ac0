/*
 * Runs the time-limited coin offer and the buttons that lead to it. The timer keeps the window's
 * start and end in stored values, so that it goes on across runs, and "current_offer" tells which
 * offer is on: 0 none, 1 the special offer, 2 double coins. Starting an offer sets all of these
 * and switches the coin panels; the frame step then moves the start towards the end and, when they
 * meet, NoPromo undoes the offer. The button component decides anew each frame from the stored
 * progress and the room in the inventory bar.
 */
#include "shop/offers/offer_timer.hpp"

#include <string>

#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/label.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "host/communication_controller.hpp"
#include "level/inventory/asset_bar.hpp"
#include "shop/coins/coin_helper.hpp"
#include "shop/offers/offer_rules.hpp"
#include "shop/offers/special_offer.hpp"

namespace lk {

LK_COMPONENT(SpecialOfferTimer);
LK_COMPONENT(SpecialOfferButton);

namespace {

constexpr int kOfferEndingNotification = 1008;
constexpr const char* kOfferEndingText = "text";
// Counted from 0, so this is the bar's fourth child.
constexpr std::size_t kGuardedSlot = 3;  ///< The inventory slot whose item the offer buttons keep clear of.

CommunicationController* bridge() { return CommunicationController::communicationController.get().get(); }

// Runs one step on both coin panels, skipping a panel that is not set, so the two stay in the same
// promo state.
void onPanels(SpecialOfferTimer& timer, void (CoinHelper::*step)()) {
    if (CoinHelper* start = timer.coinHelperStart.get()) (start->*step)();
    if (CoinHelper* level = timer.coinHelperLevel.get()) (level->*step)();
}

}  // namespace

// ---- SpecialOfferTimer

void SpecialOfferTimer::describe(Schema<SpecialOfferTimer>& schema) {
    using Self = SpecialOfferTimer;
    schema.field("hoursBetweenSpins", &Self::hoursBetweenSpins)
        .field("specialOfferTimerText", &Self::specialOfferTimerText)
        .field("coinHelperStart", &Self::coinHelperStart)
        .field("coinHelperLevel", &Self::coinHelperLevel)
        .field("timeStart", &Self::timeStart)
        .field("timeEnd", &Self::timeEnd)
        .field("timeLeft", &Self::timeLeft)
        .field("showTimeLeft", &Self::showTimeLeft)
        .field("secounds", &Self::secounds)
        .field("time", &Self::time);
    schema.operation("StartCounting", &Self::StartCounting)
        .operation("StartCountingDoubleCoinsOffer", &Self::StartCountingDoubleCoinsOffer)
        .operation("ResetTimePrefs", &Self::ResetTimePrefs);
}

std::int64_t SpecialOfferTimer::now() {
    return std::chrono::duration_cast<std::chrono::seconds>(Engine::current().clock().utcNow() - epochStart).count();
}

void SpecialOfferTimer::whenCreated() { instance = Ref<SpecialOfferTimer>(this); }

// Takes the window up again after a restart. The start is replaced by the present time while the
// end comes from storage, so time spent outside the app counts: an end stored 7200 seconds ahead
// has 5000 left when the app starts 2200 seconds later.
void SpecialOfferTimer::whenStarted() {
    timeStart = now();
    StoredValues::setLong("specialOfferStart", timeStart);
    // 0 stands for no stored end; timeEnd then keeps the value the field already has.
    if (const std::int64_t end = StoredValues::getLong("specialOfferEnd"); end != 0) timeEnd = end;
    timeLeft = timeEnd - timeStart;
    if (shop::windowRuns(timeLeft, hoursBetweenSpins)) {
        showTimeLeft = true;
    } else {
        NoPromo();
    }
    // Read after the window check, because NoPromo stores 0 there and an offer that has ended must
    // not switch its panels on again.
    const int offer = PlayerPrefs::GetInt("current_offer");
    if (offer == 1) onPanels(*this, &CoinHelper::ActivatePromo);
    if (offer == 2) onPanels(*this, &CoinHelper::DoubleCoinsPromo);
    logInfo("specialOffer", "current_offer {}", offer);
}

// Opens a full window from now and stores both ends, which whenStarted relies on in the next run.
// The gathered fraction of a second is cleared so that nothing from an earlier window shortens
// this one.
void SpecialOfferTimer::startWindow() {
    secounds = 0.0F;
    timeStart = now();
    StoredValues::setLong("specialOfferStart", timeStart);
    timeEnd = timeStart + shop::windowSeconds(hoursBetweenSpins);
    StoredValues::setLong("specialOfferEnd", timeEnd);
    showTimeLeft = true;
}

void SpecialOfferTimer::StartCounting() {
    logInfo("specialOffer", "showTimeLeft {}", showTimeLeft);
    // A running window is left as it is, so repeated calls neither extend it nor log another
    // impression.
    if (showTimeLeft) return;
    PlayerPrefs::SetInt("current_offer", 1);
    startWindow();
    onPanels(*this, &CoinHelper::ActivatePromo);
    CommunicationController* b = bridge();
    // The older set has no combination to remember, so it logs its impression and leaves before
    // the lookup.
    if (CoinHelper::showOldInapps) {
        if (b != nullptr) b->LogSpecialOfferImpression(std::string(shop::kLegacyOfferImpression));
        return;
    }
    const std::string combination = CommunicationController::specialOffer.get();
    const shop::OfferCombination* offer = shop::offerFor(combination);
    // The window and the panels are already on here; a combination outside the table skips just
    // the impression and the stored name.
    if (offer == nullptr) return;
    if (b != nullptr) {
        b->LogSpecialOfferImpression(std::string(offer->impression));
        b->TurnOffSpecialOfferPurchaseUnfinished();
    }
    PlayerPrefs::SetString("current_offer_special_offer_new", combination);
    logInfo("specialOffer", "specialOffer current_offer_special_offer_new={}", combination);
}

// Has no check for a running window: it starts a fresh one and replaces a current offer of 1 with
// 2. StartCounting then does nothing until this window ends.
void SpecialOfferTimer::StartCountingDoubleCoinsOffer() {
    PlayerPrefs::SetInt("current_offer", 2);
    startWindow();
    onPanels(*this, &CoinHelper::DoubleCoinsPromo);
    if (CommunicationController* b = bridge()) b->LogSpecialOfferImpression(std::string(shop::kDoubleCoinsImpression));
}

void SpecialOfferTimer::everyFrame() {
    const std::string countdown = shop::offerCountdown(timeLeft);
    for (const Ref<Label>& l : specialOfferTimerText) {
        if (Label* label = l.get()) label->setText(countdown);
    }
    if (SpecialOffer* screen = SpecialOffer::instance.get().get()) {
        const std::string caption = SpecialOffer::forLimitedTime() + " " + countdown;
        if (Label* label = screen->timerText.get()) label->setText(caption);
        if (Label* label = screen->timerText2.get()) label->setText(caption);
    }
    // Worked out ahead of the early return, so timeLeft follows the two ends even while no window
    // runs; whenPaused reads it.
    timeLeft = timeEnd - timeStart;
    if (!showTimeLeft) return;
    // The clock works on copies of the two fields, which are written back below. It gets unscaled
    // time, so slowing or stopping game time does not stretch the offer.
    shop::OfferClock clock{timeStart, secounds};
    const std::int64_t before = timeStart;
    if (clock.advance(Engine::current().time().unscaledDeltaTime())) {
        timeStart = clock.timeStart;
        // Adds the whole seconds just moved: usually 1, or more after a long frame.
        time += static_cast<int>(timeStart - before);
        StoredValues::setLong("specialOfferStart", timeStart);
    }
    // Written back on every frame, also when no whole second passed; otherwise short frames would
    // never add up to one.
    secounds = clock.secounds;
    if (timeStart >= timeEnd) {
        // Cleared first: the early return above then keeps NoPromo from running on every later
        // frame, and StartCounting accepts a new offer again.
        showTimeLeft = false;
        NoPromo();
    }
}

// Ends whatever offer is on. The stored offer is cleared before the bridge is asked to check for
// one, so the preferences already say none by then. The stored window times stay; once the end has
// passed, the next start finds no time left and comes here again.
void SpecialOfferTimer::NoPromo() {
    if (SpecialOfferButton* button = SpecialOfferButton::instance.get().get()) button->TurnOffButton();
    PlayerPrefs::SetInt("current_offer", 0);
    PlayerPrefs::SetString("current_offer_special_offer_new", "");
    logInfo("specialOffer", "specialOffer brisem current_offer_special_offer_new");
    if (CommunicationController* b = bridge()) b->CheckSpecialOffer();
    onPanels(*this, &CoinHelper::NoPromo);
}

void SpecialOfferTimer::whenPaused(bool paused) {
    if (!paused || PlayerPrefs::GetInt("current_offer") == 0 || !CommunicationController::user_spender) return;
    const auto delay = shop::offerEndingReminder(timeLeft);
    if (!delay) return;
    if (CommunicationController* b = bridge()) b->SqueduleNotif(kOfferEndingNotification, kOfferEndingText, *delay);
    logInfo("specialOffer", "+++ SPECIAL OFFER timeForNotif = {}", *delay);
}

// Clears the stored times alone. The fields keep their values, so a window that runs now goes on
// in this run.
void SpecialOfferTimer::ResetTimePrefs() {
    StoredValues::setLong("specialOfferStart", 0);
    StoredValues::setLong("specialOfferEnd", 0);
}

// ---- SpecialOfferButton

void SpecialOfferButton::describe(Schema<SpecialOfferButton>& schema) {
    using Self = SpecialOfferButton;
    schema.field("buttonObject", &Self::buttonObject)
        .field("starterPackBtn", &Self::starterPackBtn)
        .field("lastLevel", &Self::lastLevel)
        .field("turnOnButton", &Self::turnOnButton)
        .field("starterPackStarted", &Self::starterPackStarted);
    schema.operation("TurnOnButton", &Self::TurnOnButton)
        .operation("TurnOffButton", &Self::TurnOffButton)
        .operation("SetStarterPack", &Self::SetStarterPack)
        .operation("SetStarterPackFalse", &Self::SetStarterPackFalse);
}

void SpecialOfferButton::whenCreated() { instance = Ref<SpecialOfferButton>(this); }

namespace {

// This is the start screen's own button, held by the preferences controller and separate from
// buttonObject.
void showStartScreenOfferButton(bool shown) {
    if (PlayerPrefsController* controller = PlayerPrefsController::instance.get().get()) {
        if (Object* button = controller->specialOfferBtn.get()) button->setActive(shown);
    }
}

void setActive(const Ref<Object>& ref, bool shown) {
    if (Object* o = ref.get()) o->setActive(shown);
}

}  // namespace

// Does not show the button itself; everyFrame does so once the bar has room. The progress noted
// here limits the offer: noted at 12, the button goes when the stored value reaches 13.
void SpecialOfferButton::TurnOnButton() {
    starterPackStarted = false;
    showStartScreenOfferButton(false);
    logInfo("specialOffer", "specialOffer SpecialOfferBUtton TurnOnButton");
    lastLevel = PlayerPrefs::GetInt("progress");
    turnOnButton = true;
    buttonWaitingToBeShowed = false;
}

void SpecialOfferButton::TurnOffButton() {
    turnOnButton = false;
    // Hidden here directly, because everyFrame does not touch the button when turnOnButton is
    // false, the bar has room and no level was passed.
    setActive(buttonObject, false);
}

// There is room without a bar, with fewer than four slots, or when the guarded slot is empty or
// its first child is switched off. The child's own flag is asked, so hiding the whole bar does not
// make an occupied slot count as free.
bool SpecialOfferButton::barHasRoom() {
    const AssetBar* bar = AssetBar::instance.get().get();
    if (bar == nullptr || bar->object().childCount() <= kGuardedSlot) return true;
    const Object& slot = bar->object().child(kGuardedSlot);
    return slot.childCount() == 0 || !slot.child(0).activeSelf();
}

void SpecialOfferButton::everyFrame() {
    const bool room = barHasRoom();
    const bool passed = PlayerPrefs::GetInt("progress") > lastLevel;
    if (turnOnButton && room && !passed) {
        setActive(buttonObject, true);
    } else if (passed) {
        // The reminder of the unfinished purchase stays due: only the pause that schedules it clears the wait.
        turnOnButton = false;
        setActive(buttonObject, false);
    } else if (!room) {
        // turnOnButton stays set here, so the button returns as soon as the slot is free; passing
        // a level above ends it for good.
        setActive(buttonObject, false);
    }
    // The starter pack button depends on the bar's room and not on progress.
    setActive(starterPackBtn, starterPackStarted && room);
}

void SpecialOfferButton::SetStarterPack() {
    // The stored flag lets the starter pack start once; later calls, in later runs too, leave
    // here.
    if (PlayerPrefs::GetInt("starterPack") != 0) return;
    turnOnButton = false;
    showStartScreenOfferButton(true);
    starterPackStarted = true;
    PlayerPrefs::SetInt("starterPack", 1);
}

void SpecialOfferButton::SetStarterPackFalse() {
    starterPackStarted = false;
    showStartScreenOfferButton(false);
    // Stored here as well, so a pack that was never started can no longer be started by
    // SetStarterPack.
    PlayerPrefs::SetInt("starterPack", 1);
}

void SpecialOfferButton::whenPaused(bool paused) {
    if (!paused) return;
    logInfo("specialOffer", "specialOffer ZakaziPurchaseNotFinishedNotif buttonWaitingToBeShowed={}",
            buttonWaitingToBeShowed.get());
    if (!buttonWaitingToBeShowed) return;
    const shop::OfferCombination* offer = shop::offerFor(CommunicationController::specialOffer.get());
    // Without a table entry there is no product id to pass on, so nothing is scheduled.
    if (offer == nullptr) return;
    if (CommunicationController* b = bridge()) b->SquedulePurchaseNotFinishedNotif(std::string(offer->productId));
}

}  // namespace lk
