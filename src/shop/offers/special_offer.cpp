/*
 * Decides whether the offer screen opens, fills in its panels and prices, and starts the countdown
 * window. ProveriIUpaliSpecialOffer picks between the double-coins path and the combination path;
 * both switch their panels first, then activate the object, then call SpecialOfferTimer.
 * CoinHelper::showOldInapps and useDialog together select the full screen or the dialog, which
 * SpecialOfferDialogHelper lays out itself. Prices are copied as text from labels held by the
 * CommunicationController. Closing the screen resets the flag that forces it open.
 */
#include "shop/offers/special_offer.hpp"

#include "engine/animation/animator.hpp"
#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/label.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/progress/player_prefs_controller.hpp"
#include "foundation/texts/localization.hpp"
#include "host/communication_controller.hpp"
#include "host/device_lookups.hpp"
#include "kit/actions/on_enable_on_disable.hpp"
#include "level/room/level_controller.hpp"
#include "shop/coins/coin_helper.hpp"
#include "shop/coins/shop_screens.hpp"
#include "shop/gifts/gift_screens.hpp"
#include "shop/offers/offer_rules.hpp"
#include "shop/offers/offer_timer.hpp"

namespace lk {

LK_COMPONENT(SpecialOffer);
LK_COMPONENT(SpecialOfferDialogHelper);

namespace {

constexpr const char* kCounterStruck = "BrojCoinaPrecrtavanje";  ///< The coin counters' state after an offer.
// The trailing space matters, because the translated word is appended directly: "59 " followed by
// "minutes" reads "59 minutes".
constexpr const char* kDialogMinutes = "59 ";  ///< The dialog's fixed time left; the window is one hour.

// Null while no controller is registered, so callers test the result. It is looked up afresh on
// every call rather than cached.
CommunicationController* bridge() { return CommunicationController::communicationController.get().get(); }

/// The price the host gave a product, as its first price label shows it; empty when there is none.
std::string priceOf(std::string_view product) {
    // The result is display text, not a number, so it suits labels but not arithmetic. A missing
    // bridge, an unknown product, an empty list and a null first label all give the same empty
    // string.
    const CommunicationController* b = bridge();
    if (b == nullptr) return {};
    const std::vector<Ref<Label>>* list = nullptr;
    if (product == "paket1") list = &b->paket1cenaText;
    if (product == "paket2") list = &b->paket2cenaText;
    if (product == "paket3") list = &b->paket3cenaText;
    if (product == "paket3_old") list = &b->paket3_old_cenaText;
    if (product == "paket_special") list = &b->paketSpecialCenaText;
    if (product == "paket_special_1") list = &b->paketSpecial_1_CenaText;
    if (product == "paket_special_2") list = &b->paketSpecial_2_CenaText;
    if (product == "paket_special_3") list = &b->paketSpecial_3_CenaText;
    if (list == nullptr || list->empty()) return {};
    const Label* first = list->front().get();
    return first == nullptr ? std::string() : first->text;
}

// A null label is skipped, but an empty text is still written, so a price the host has not
// supplied blanks the label instead of leaving an older price on it.
void write(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->setText(text);
}

void writeAll(const std::vector<Ref<Label>>& labels, const std::string& text) {
    for (const Ref<Label>& label : labels) write(label, text);
}

void setActive(const Ref<Object>& ref, bool shown) {
    if (Object* o = ref.get()) o->setActive(shown);
}

}  // namespace

// ---- SpecialOffer

std::string SpecialOffer::forLimitedTime() {
    // Falls back to English when the language table yields an empty text, so a countdown built on
    // this keeps its lead-in.
    std::string text = LanguageControllerNew::sharedText("SpecialOffer.forLimitedTime");
    return text.empty() ? std::string("For limited time") : text;
}

void SpecialOffer::describe(Schema<SpecialOffer>& schema) {
    using Self = SpecialOffer;
    schema.field("levelUISpecial", &Self::levelUISpecial)
        .field("timerText", &Self::timerText)
        .field("timerText2", &Self::timerText2)
        .field("coinsTxt", &Self::coinsTxt)
        .field("cenaTxt", &Self::cenaTxt)
        .field("old_cena_3000", &Self::old_cena_3000)
        .field("cena_3000", &Self::cena_3000)
        .field("coins_3000", &Self::coins_3000)
        .field("old_cena_20000", &Self::old_cena_20000)
        .field("cena_20000", &Self::cena_20000)
        .field("coins_20000", &Self::coins_20000)
        .field("old_cena_8500", &Self::old_cena_8500)
        .field("cena_8500", &Self::cena_8500)
        .field("coins_8500", &Self::coins_8500)
        .field("specialOfferText", &Self::specialOfferText)
        .field("doubleCoinsText", &Self::doubleCoinsText)
        .field("doubleCoins", &Self::doubleCoins)
        .field("special_3000", &Self::special_3000)
        .field("special_3000_199", &Self::special_3000_199)
        .field("special_20000", &Self::special_20000)
        .field("special_8500", &Self::special_8500)
        .field("fullScreen", &Self::fullScreen)
        .field("dialog", &Self::dialog)
        .field("shopDialog", &Self::shopDialog)
        .field("levelUIShop", &Self::levelUIShop)
        .field("normal", &Self::normal)
        .field("deactivated", &Self::deactivated);
    // These are the public instance methods, made callable by name. Each string is separate from
    // its C++ identifier, so renaming a method does not rename its operation.
    schema.operation("ProveriIUpaliSpecialOffer", &Self::ProveriIUpaliSpecialOffer)
        .operation("UpaliSpecialOfferScreen", &Self::UpaliSpecialOfferScreen)
        .operation("PozoviKupovinu", &Self::PozoviKupovinu)
        .operation("DeactivateSiblings", &Self::DeactivateSiblings)
        .operation("ActivateDeactivated", &Self::ActivateDeactivated);
}

// Templates are left out so that the class-wide reference points at a real screen. With several
// screens, a later build replaces the earlier reference.
void SpecialOffer::whenBuilt() {
    if (!object().isTemplate()) instance = Ref<SpecialOffer>(this);
}

// Not a pure query: when the player falls short it also sets upaliZaCoins on the level shop, and
// nothing here clears that flag again. Adding or reordering calls therefore changes state as well
// as log output.
bool SpecialOffer::HaveCoinsToBuy(const std::string& location) {
    const bool can = shop::haveCoinsToBuy(location, StoredValues::getLong("coins"), PlayerPrefs::GetInt("hintsLeft"),
                                          PlayerPrefs::GetInt("skipsLeft"));
    if (can) {
        logInfo("specialOffer", "Have Coins To Buy");
    } else {
        logInfo("specialOffer", "Dont Have Coins To Buy");
        if (ShopLevelHelper* shopPages = ShopLevelHelper::instance.get().get()) shopPages->upaliZaCoins = true;
    }
    return can;
}

void SpecialOffer::ProveriIUpaliSpecialOffer(std::string location) {
    CommunicationController* b = bridge();
    // The older product set has its own route to an offer, so this value steers both conditions
    // below.
    const bool legacy = CoinHelper::showOldInapps;
    const int running = PlayerPrefs::GetInt("current_offer");
    const bool forced = b != nullptr && b->turnOnFullScreenSpecialOffer;
    logInfo("specialOffer", "SpecialOffer location={} user_spender={} showOldInapps={} current_offer={} full={}",
            location, CommunicationController::user_spender.get(), legacy, running, forced);
    // Double coins need all of these: the older set, too few coins for the location, an offer
    // country, an offer level, and a stored current_offer other than 2. Otherwise control falls
    // through to the general test below, where a forced opening can still succeed.
    if (legacy && !HaveCoinsToBuy(location)) {
        const GeoLocationHelper* geo = GeoLocationHelper::geoLocationHelper.get().get();
        // Without the geo helper or the level order, 0 is passed on and the rules in shop decide
        // what it means.
        const int country = geo == nullptr ? 0 : static_cast<int>(geo->ReturnCountryForShare());
        const RasporedNivoa* order = RasporedNivoa::instance.get().get();
        const int index = order == nullptr ? 0 : order->UzmiIndexPoID(LevelController::currentLevelID);
        const bool offerLevel = shop::isSpecialOfferLevel(index);
        logInfo("specialOffer", "isSpecialOfferLevel {}", index);
        if (shop::inOfferCountry(country) && offerLevel && running != 2) {
            openDoubleCoins();
            return;
        }
    }
    // The forced flag overrides every reason to stay closed. Unforced, the newer set with too few
    // coins and current_offer 0 opens, while the same player with current_offer 1 returns here.
    // For the older set, the short circuit avoids running HaveCoinsToBuy and its side effect a
    // second time.
    if ((legacy || HaveCoinsToBuy(location) || running != 0) && !forced) return;
    UpaliSpecialOfferScreen();
}

void SpecialOffer::UpaliSpecialOfferScreen() {
    // An offer without a combination gives null: no screen opens and the timer is not touched.
    if (const shop::OfferCombination* offer = shop::offerFor(CommunicationController::specialOffer.get())) {
        openCombination(*offer);
    }
}

void SpecialOffer::showOnlyPanel(const Ref<Object>& panel) {
    // Compares the objects referred to, so the argument must be one of these five members; any
    // other object would hide them all. Panels left unset are skipped.
    for (const Ref<Object>* p : {&doubleCoins, &special_3000, &special_3000_199, &special_20000, &special_8500}) {
        setActive(*p, p->get() == panel.get());
    }
}

void SpecialOffer::openCombination(const shop::OfferCombination& offer) {
    logInfo("specialOffer", "SpecialOffer UpaliSpecialOfferScreen");
    Object* dialogObject = dialog.get();
    auto* helper = dialogObject == nullptr ? nullptr : dialogObject->get<SpecialOfferDialogHelper>();
    // The dialog needs all three conditions. With the older set, or when the dialog object carries
    // no helper, the same offer is laid out on the full screen instead.
    if (useDialog && !CoinHelper::showOldInapps && helper != nullptr) {
        helper->showOffer(offer);
        dialogObject->setActive(true);
    } else {
        setActive(dialog, false);
        setActive(fullScreen, true);
        setActive(specialOfferText, true);
        setActive(doubleCoinsText, false);
        // There is no default case, so a new FullPanel value needs its own entry here, or the
        // panel shown before stays up.
        switch (offer.fullPanel) {
            case shop::FullPanel::Special3000:
                showOnlyPanel(special_3000);
                break;
            case shop::FullPanel::Special3000At199:
                showOnlyPanel(special_3000_199);
                break;
            case shop::FullPanel::Special20000:
                showOnlyPanel(special_20000);
                break;
            case shop::FullPanel::Special8500:
                showOnlyPanel(special_8500);
                break;
        }
    }
    object().setActive(true);
    // StartCounting leaves a running window alone, so reopening the screen does not extend the
    // offer.
    if (SpecialOfferTimer* timer = SpecialOfferTimer::instance.get().get()) timer->StartCounting();
}

void SpecialOffer::openDoubleCoins() {
    logInfo("specialOffer", "SpecialOffer UpaliSpecialOfferScreen");
    setActive(dialog, false);
    setActive(fullScreen, true);
    setActive(specialOfferText, false);
    setActive(doubleCoinsText, true);
    showOnlyPanel(doubleCoins);
    object().setActive(true);
    // Unlike the combination path, this restarts the countdown even if another window is running.
    if (SpecialOfferTimer* timer = SpecialOfferTimer::instance.get().get()) timer->StartCountingDoubleCoinsOffer();
}

// In both variants the "old" price is that of a regular pack and the new one that of a special
// product: the 3000 panel sets paket1 against paket_special. The full-screen labels are filled
// once, at start, whereas the dialog also refreshes itself whenever it is enabled.
void SpecialOffer::PodesiCenu() {
    const bool dialogVariant = useDialog && !CoinHelper::showOldInapps;
    Object* dialogObject = dialog.get();
    auto* helper = dialogObject == nullptr ? nullptr : dialogObject->get<SpecialOfferDialogHelper>();
    if (dialogVariant) {
        if (helper != nullptr) helper->showPrices();
    } else {
        write(cenaTxt, priceOf("paket3_old"));
        write(old_cena_3000, priceOf("paket1"));
        write(cena_3000, priceOf("paket_special"));
        write(old_cena_20000, priceOf("paket3"));
        write(cena_20000, priceOf("paket_special_1"));
        write(old_cena_8500, priceOf("paket2"));
        write(cena_8500, priceOf("paket_special_3"));
    }
}

void SpecialOffer::whenStarted() {
    PodesiCenu();
    // Korean reads poorly in the bold face of these big figures.
    const auto style = PlayerPrefs::GetString("language") == "korean" ? text::FontStyle::Normal : text::FontStyle::Bold;
    for (const Ref<Label>* l : {&coinsTxt, &cenaTxt, &cena_3000, &coins_3000, &cena_20000, &coins_20000}) {
        if (Label* label = l->get()) label->style = style;
    }
    // Only the dialog variant hides the full screen: the older set opens the full screen before its first start.
    if (useDialog && !CoinHelper::showOldInapps) setActive(fullScreen, false);
}

void SpecialOffer::whenEnabled() {
    setActive(shopDialog, false);
    // Stamping the present time and zeroing the count makes anything measured from them start over
    // when the offer appears.
    CommunicationController::lastInterstitialTime = Engine::current().clock().utcNow();
    CommunicationController::timesCalled = 0;
}

void SpecialOffer::whenDisabled() {
    if (PlayerPrefsController* controller = PlayerPrefsController::instance.get().get()) {
        // The cast gives null both for an unset reference and for a component of another type, and
        // either way the step is skipped. The level's screen passes false, the start screen's
        // true.
        if (auto* afterBuy = dynamic_cast<AfterBuy*>(controller->afterBuy.get()))
            afterBuy->SetShopHelper(!levelUISpecial);
    }
    for (const Ref<Animator>* a : {&levelUIShop, &normal}) {
        if (Animator* animator = a->get()) animator->play(kCounterStruck, 0.0F);
    }
    // Forcing lasts for one showing. Left set, the flag would let the next check open the screen
    // past the coin and current_offer tests.
    if (CommunicationController* b = bridge()) b->turnOnFullScreenSpecialOffer = false;
}

void SpecialOffer::DeactivateSiblings() {
    if (GiftScreenHelper* gift = GiftScreenHelper::instance.get().get()) {
        if (auto* events = gift->object().get<OnEnableOnDisable>()) events->onDisableEvent.fire();
    }
    // Pair each call with ActivateDeactivated. A second call in between would empty the list, and
    // siblings already hidden fail the activeSelf test below, so they would not be recorded again.
    deactivated.clear();
    Object* parent = object().parent();
    if (parent == nullptr) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        Object& sibling = parent->child(i);
        // Skips this screen itself, the "blocker", and siblings that were already off; recording
        // the last kind would make ActivateDeactivated show objects that were hidden before.
        if (&sibling == &object() || sibling.name() == "blocker" || !sibling.activeSelf()) continue;
        deactivated.emplace_back(sibling);
        sibling.setActive(false);
    }
}

void SpecialOffer::ActivateDeactivated() {
    for (const Ref<Object>& o : deactivated) setActive(o, true);
    deactivated.clear();
}

// Takes the id by value so it can be moved into the purchase call; the log line has to come before
// that move. Without a bridge, the request ends at the log.
void SpecialOffer::PozoviKupovinu(std::string id) {
    logInfo("specialOffer", "PozoviKupovinu {}", id);
    if (CommunicationController* b = bridge()) b->Buy_Consumable_InApp(std::move(id));
}

// ---- SpecialOfferDialogHelper

std::string SpecialOfferDialogHelper::only() {
    return LanguageControllerNew::sharedText("SpecialOfferDialogHelper.only");
}

std::string SpecialOfferDialogHelper::minutes() {
    return LanguageControllerNew::sharedText("SpecialOfferDialogHelper.minutes");
}

void SpecialOfferDialogHelper::describe(Schema<SpecialOfferDialogHelper>& schema) {
    using Self = SpecialOfferDialogHelper;
    schema.field("timeText", &Self::timeText)
        .field("staraCena3000_399", &Self::staraCena3000_399)
        .field("staraCena20000", &Self::staraCena20000)
        .field("staraCena3000_199", &Self::staraCena3000_199)
        .field("staraCena8500", &Self::staraCena8500)
        .field("novaCena3000_399", &Self::novaCena3000_399)
        .field("novaCena20000", &Self::novaCena20000)
        .field("novaCena3000_199", &Self::novaCena3000_199)
        .field("novaCena8500", &Self::novaCena8500)
        .field("coinText", &Self::coinText)
        .field("special_3000_399", &Self::special_3000_399)
        .field("special_20000_999", &Self::special_20000_999)
        .field("special_3000_199", &Self::special_3000_199)
        .field("special_8500_499", &Self::special_8500_499);
}

// Every panel is set on or off by comparison, so moving from one offer to another needs no
// separate hiding step.
void SpecialOfferDialogHelper::showOffer(const shop::OfferCombination& offer) {
    setActive(special_3000_399, offer.dialogPanel == shop::DialogPanel::Special3000At399);
    setActive(special_3000_199, offer.dialogPanel == shop::DialogPanel::Special3000At199);
    setActive(special_20000_999, offer.dialogPanel == shop::DialogPanel::Special20000);
    setActive(special_8500_499, offer.dialogPanel == shop::DialogPanel::Special8500);
    const auto caption = static_cast<std::size_t>(offer.dialogCoinText);
    // The enum value is used directly as an index, so its numbering must match the order of
    // coinText. With four captions, value 3 writes the last one; with three, the bounds test skips
    // the write.
    if (CommunicationController* b = bridge(); b != nullptr && caption < coinText.size()) {
        write(coinText[caption], b->GetSpecialOfferPrice(offer.offerElement));
    }
}

void SpecialOfferDialogHelper::showPrices() {
    const std::string prefix = only() + " ";
    // Both 3000-coin panels share paket1 as their old price and differ in the new one:
    // paket_special for the 3.99 panel, paket_special_2 for the 1.99 panel.
    write(staraCena3000_399, prefix + priceOf("paket1"));
    write(staraCena3000_199, prefix + priceOf("paket1"));
    write(staraCena20000, prefix + priceOf("paket3"));
    write(staraCena8500, prefix + priceOf("paket2"));
    writeAll(novaCena3000_399, priceOf("paket_special"));
    writeAll(novaCena20000, priceOf("paket_special_1"));
    writeAll(novaCena3000_199, priceOf("paket_special_2"));
    writeAll(novaCena8500, priceOf("paket_special_3"));
}

// Written once at start and not updated by the timer, so the figure stays fixed while the window
// runs down.
void SpecialOfferDialogHelper::whenStarted() { writeAll(timeText, kDialogMinutes + minutes()); }

// Reads the host's labels again at each showing, so prices that arrived after the dialog's start
// still appear.
void SpecialOfferDialogHelper::whenEnabled() { showPrices(); }

}  // namespace lk
