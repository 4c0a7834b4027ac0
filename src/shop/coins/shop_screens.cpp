/*
 * Moves the player between the shops, the purchase confirmation, the no-connection dialog and the
 * special offer by switching scene objects on and off. The origin is noted first, as flags in the
 * confirmation or as a string in the dialog, and closing reads that note to decide what comes
 * back, so the noting call has to come before the closing one. Work that must wait is put off
 * either by a flag read in the next frame or by a routine that sleeps first. Empty object
 * references are skipped, so a scene may leave some of them unset.
 */
#include "shop/coins/shop_screens.hpp"

#include <array>

#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "host/communication_controller.hpp"
#include "level/room/level_controller.hpp"

namespace lk {

LK_COMPONENT(ShopHelper);
LK_COMPONENT(AfterBuy);
LK_COMPONENT(ShopLevelHelper);
LK_COMPONENT(NoConnectionShop);
LK_COMPONENT(ShopDialogForceTurnOn);
LK_COMPONENT(StarterPackHelper);

namespace {

// The shop screen's children, by position: 0 the hints page, 2 the coins page, 10 the skips page, and the tabs
// 9 and 14 (coins chosen / not), 11 and 12 (hints), 13 and 15 (skips). The hints road shows the hints page.
constexpr std::array<std::size_t, 4> kHintPageShown{0, 1, 11, 14};
// Positions in neither list, such as 3 to 8, keep whatever state they had.
constexpr std::array<std::size_t, 5> kHintPageHidden{2, 9, 10, 12, 13};
constexpr float kHideDelay = 0.0008F;  ///< Seconds; lets the screen that opened the dialog finish its own opening.
constexpr float kForceDelay = 0.2F;    ///< Real seconds, so that it also runs while time stands still.
// The same position as the 3 in the "finish" row of the origin table; the two have to change
// together.
constexpr std::size_t kFinishScreen = 3;
constexpr std::size_t kFinishListeners = 6;  ///< Listeners of the level-complete hub held off while it hides.

void setActive(const Ref<Object>& ref, bool shown) {
    if (Object* o = ref.get()) o->setActive(shown);
}

// Asks about the whole hierarchy: an object that is itself switched on under a hidden parent
// counts as not active.
bool active(const Ref<Object>& ref) {
    const Object* o = ref.get();
    return o != nullptr && o->activeInHierarchy();
}

}  // namespace

// ---- ShopHelper

void ShopHelper::describe(Schema<ShopHelper>& schema) {
    using Self = ShopHelper;
    schema.field("Shop", &Self::Shop)
        .field("levelUIShop", &Self::levelUIShop)
        .field("normal", &Self::normal)
        .field("hintAd", &Self::hintAd)
        .field("coinObjs", &Self::coinObjs)
        .field("hintObjs", &Self::hintObjs)
        .field("startScreen", &Self::startScreen)
        .field("justCoins", &Self::justCoins);
    schema.operation("CheckShop", &Self::CheckShop)
        .operation("SetFromShop", &Self::SetFromShop)
        .operation("OpenCoins", &Self::OpenCoins)
        .operation("OpenHint", &Self::OpenHint)
        .operation("CheckOpenShop", &Self::CheckOpenShop);
}

void ShopHelper::showAll(const std::vector<Ref<Object>>& objects, bool shown) {
    for (const Ref<Object>& o : objects) setActive(o, shown);
}

void ShopHelper::writeAmount(int coins) {
    // Calling `front()` on an empty vector is undefined, so this test has to come first.
    if (coinObjs.empty()) return;
    if (Object* first = coinObjs.front().get()) {
        if (Label* text = first->get<Label>()) text->setText(std::to_string(coins));
    }
}

void ShopHelper::CheckShop(int coins) {
    writeAmount(coins);
    // The start screen's shop is tested first and wins if both are active. With neither active,
    // `normal` keeps its earlier value and nothing is hidden, though the amount has already been
    // written.
    if (active(Shop)) {
        normal = true;
    } else if (active(levelUIShop)) {
        normal = false;
    } else {
        return;
    }
    setActive(Shop, false);
    setActive(levelUIShop, false);
}

// Does the work of `CheckShop` for a caller that already knows the origin: it is given rather than
// detected, and the amount is left alone.
void ShopHelper::SetFromShop(bool b) {
    normal = b;
    setActive(Shop, false);
    setActive(levelUIShop, false);
}

void ShopHelper::OpenCoins(int coins) {
    showAll(coinObjs, true);
    showAll(hintObjs, false);
    object().setActive(true);
    justCoins = true;
    writeAmount(coins);
}

void ShopHelper::OpenHint() {
    showAll(coinObjs, false);
    showAll(hintObjs, true);
    object().setActive(true);
    // Remembered until `CheckOpenShop` has put the shop back on its hints page.
    hintAd = true;
}

void ShopHelper::CheckOpenShop() {
    // Coins from an advert on the start screen lead to the start screen and not to a shop, so this
    // case returns before a shop is picked.
    if (justCoins && normal) {
        setActive(startScreen, true);
        justCoins = false;
        return;
    }
    // When `justCoins` is set here, `normal` must be false, since the case above took the other
    // combination. The start screen's shop is therefore chosen only for `normal` without
    // `justCoins`.
    const Ref<Object>& back = justCoins ? levelUIShop : (normal ? Shop : levelUIShop);
    Object* shop = back.get();
    if (shop == nullptr) return;
    shop->setActive(true);
    if (!hintAd) return;
    // The page is set by fixed child positions, so reordering the shop's children means changing
    // both lists. Positions past the last child are skipped.
    for (std::size_t i : kHintPageShown) {
        if (i < shop->childCount()) shop->child(i).setActive(true);
    }
    for (std::size_t i : kHintPageHidden) {
        if (i < shop->childCount()) shop->child(i).setActive(false);
    }
    // Cleared once used, so that the next return to a shop leaves its page as it was.
    hintAd = false;
}

// ---- AfterBuy

void AfterBuy::describe(Schema<AfterBuy>& schema) {
    schema.field("shopHelper", &AfterBuy::shopHelper);
    schema.operation("SetShopHelper", &AfterBuy::SetShopHelper);
}

void AfterBuy::SetShopHelper(bool normal) {
    // The helper is looked up on this same object at each call; if there is none, nothing happens.
    if (ShopHelper* helper = object().get<ShopHelper>()) helper->SetFromShop(normal);
}

// ---- ShopLevelHelper

void ShopLevelHelper::describe(Schema<ShopLevelHelper>& schema) {
    using Self = ShopLevelHelper;
    schema.field("tab_1", &Self::tab_1)
        .field("tab_2", &Self::tab_2)
        .field("tab_3", &Self::tab_3)
        .field("glavni_tab_1", &Self::glavni_tab_1)
        .field("glavni_tab_2", &Self::glavni_tab_2)
        .field("glavni_tab_3", &Self::glavni_tab_3)
        .field("coins", &Self::coins)
        .field("hints", &Self::hints)
        .field("skips", &Self::skips)
        .field("upaliZaCoins", &Self::upaliZaCoins);
    schema.operation("UpaliZaCoins", &Self::UpaliZaCoins);
}

void ShopLevelHelper::whenBuilt() {
    // A template must not claim the class-wide reference, or callers would reach an object that
    // only serves to be copied. Among the others, the last one built holds it.
    if (!object().isTemplate()) instance = Ref<ShopLevelHelper>(this);
}

void ShopLevelHelper::UpaliZaCoins() { upaliZaCoins = true; }

void ShopLevelHelper::everyFrame() {
    if (!upaliZaCoins) return;
    // Cleared before the switch, so each request acts once, and several requests made before the
    // same frame become one.
    upaliZaCoins = false;
    // Each tab has two objects, one per look, and exactly one of them should show. Coins is chosen
    // here, so `tab_1` goes off and `glavni_tab_1` on, with the reverse for tabs 2 and 3.
    setActive(tab_1, false);
    setActive(tab_2, true);
    setActive(tab_3, true);
    setActive(glavni_tab_1, true);
    setActive(glavni_tab_2, false);
    setActive(glavni_tab_3, false);
    setActive(coins, true);
    setActive(hints, false);
    setActive(skips, false);
}

// ---- NoConnectionShop

namespace shop {

// The result points into a static table, so it stays valid for the rest of the program and the
// caller must not delete it. Each row reads hidden on open, shown on close, hidden on close,
// finish flag: "rateDialog" hides 0, 4 and 7 on opening but brings back only 4.
const NoConnectionSteps* noConnectionSteps(std::string_view origin) {
    struct Row {
        std::string_view origin;
        NoConnectionSteps steps;
    };
    // "shop" brings back the start screen rather than its shop: the start screen's shop button opens it again.
    static const std::array<Row, 9> table{{
        {"startScreen", {{0, 7}, {0, 7}, {}, false}},
        {"shop", {{1, 7}, {0, 7}, {}, false}},
        {"specialOffer", {{0, 7}, {0, 7}, {}, false}},
        {"settingsRate", {{5, 7}, {5, 7}, {}, false}},
        {"settingsUIRate", {{6, 8, 9}, {6, 8, 9}, {}, false}},
        {"shopUI", {{2, 8, 9}, {2, 8, 9}, {}, false}},
        {"rateDialog", {{0, 4, 7}, {4}, {}, false}},
        {"specialOfferLevelUI", {{8}, {8}, {10}, false}},
        {"finish", {{3}, {3}, {}, true}},
    }};
    for (const Row& row : table) {
        // The match is exact and case-sensitive, so "Shop" would find no row.
        if (row.origin == origin) return &row.steps;
    }
    return nullptr;
}

}  // namespace shop

void NoConnectionShop::describe(Schema<NoConnectionShop>& schema) {
    schema.field("screens", &NoConnectionShop::screens).field("fromWhere", &NoConnectionShop::fromWhere);
    schema.operation("CheckFromWhere", &NoConnectionShop::CheckFromWhere)
        .operation("OnEnableDialog", &NoConnectionShop::OnEnableDialog);
}

// The name is read twice, after the opening delay and again on closing. It has to be set before
// the first and left alone until the second, or closing would bring back a different screen from
// the one hidden.
void NoConnectionShop::CheckFromWhere(std::string where) { fromWhere = std::move(where); }

void NoConnectionShop::showScreen(int index, bool shown) {
    // A negative index becomes a very large unsigned one, so the single comparison below rejects
    // both ends of the range.
    const auto i = static_cast<std::size_t>(index);
    if (i < screens.size()) setActive(screens[i], shown);
}

void NoConnectionShop::OnEnableDialog() { start(hideOrigin()); }

Routine NoConnectionShop::hideOrigin() {
    co_await seconds(kHideDelay);
    const shop::NoConnectionSteps* steps = shop::noConnectionSteps(fromWhere);
    if (steps == nullptr) co_return;
    if (steps->finishScreen && kFinishScreen < screens.size()) {
        if (Object* finish = screens[kFinishScreen].get()) {
            if (auto* hub = finish->get<OnStart>()) {
                // Must happen before the loop that hides the screens, because hiding the finish
                // screen is what sets off the hub's `onDisable` listeners.
                for (std::size_t i = 0; i < kFinishListeners; ++i) hub->onDisable.setEnabled(i, false);
            }
        }
    }
    for (int i : steps->hiddenOnOpen) showScreen(i, false);
}

void NoConnectionShop::whenDisabled() {
    const shop::NoConnectionSteps* steps = shop::noConnectionSteps(fromWhere);
    if (steps == nullptr) return;
    // Hiding comes before showing, so a position listed in both would end up shown.
    for (int i : steps->hiddenOnClose) showScreen(i, false);
    if (steps->finishScreen && kFinishScreen < screens.size()) {
        if (Object* finish = screens[kFinishScreen].get()) {
            if (auto* hub = finish->get<OnStart>()) {
                // Undoes what `hideOrigin` did, so that the next time the finish screen is hidden
                // its listeners react again.
                for (std::size_t i = 0; i < kFinishListeners; ++i) hub->onDisable.setEnabled(i, true);
            }
        }
    }
    for (int i : steps->shownOnClose) showScreen(i, true);
}

// ---- ShopDialogForceTurnOn

void ShopDialogForceTurnOn::describe(Schema<ShopDialogForceTurnOn>& schema) {
    using Self = ShopDialogForceTurnOn;
    schema.field("fullScreenSpecialOffer", &Self::fullScreenSpecialOffer)
        .field("shopButtonEvt", &Self::shopButtonEvt)
        .field("fullScreenSpecialOfferLevel", &Self::fullScreenSpecialOfferLevel)
        .field("shopButtonLevelEvt", &Self::shopButtonLevelEvt);
    schema.operation("ForceTurnOnFullScreenSpecialOffer", &Self::ForceTurnOnFullScreenSpecialOffer);
}

void ShopDialogForceTurnOn::whenCreated() { instance = Ref<ShopDialogForceTurnOn>(this); }

void ShopDialogForceTurnOn::ForceTurnOnFullScreenSpecialOffer() {
    logInfo("specialOffer", "ForceTurnOnShopOnUnpause");
    start(turnOn());
}

Routine ShopDialogForceTurnOn::turnOn() {
    logInfo("specialOffer", "ForceTurnOnShop waiting");
    co_await realSeconds(kForceDelay);
    logInfo("specialOffer", "ForceTurnOnShop started");
    const LevelController* host = LevelController::instance.get().get();
    // Being in a level means that the level's UI is really visible; a controller with a hidden or
    // unset `LevelUI` counts as the start screen.
    const bool inLevel = host != nullptr && host->LevelUI && host->LevelUI->activeInHierarchy();
    Object* offer = inLevel ? fullScreenSpecialOfferLevel.get() : fullScreenSpecialOffer.get();
    if (Object* parent = offer != nullptr ? offer->parent() : nullptr) {
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            Object& sibling = parent->child(i);
            // In a level the offer keeps its current state, while on the start screen it is
            // switched off with its siblings before the click below. The object named "blocker" is
            // left alone in both cases.
            if (sibling.name() == "blocker" || (inLevel && &sibling == offer)) continue;
            sibling.setActive(false);
        }
    }
    // Fired after the siblings are cleared, because otherwise the loop could switch off what the
    // click has just opened.
    if (Button* b = (inLevel ? shopButtonLevelEvt : shopButtonEvt).get()) b->onClick.fire();
    logInfo("specialOffer", "ForceTurnOnShop finished");
}

// ---- StarterPackHelper

void StarterPackHelper::describe(Schema<StarterPackHelper>& schema) {
    schema.field("starterPackCena", &StarterPackHelper::starterPackCena);
}

void StarterPackHelper::whenEnabled() {
    const CommunicationController* bridge = CommunicationController::communicationController.get().get();
    if (bridge == nullptr || bridge->paketStarterPack.empty()) return;
    // The text is copied at each enabling, so a price that changes on the host's label while this
    // object stays enabled shows only after the next one.
    const Label* first = bridge->paketStarterPack.front().get();
    if (first == nullptr) return;
    for (const Ref<Label>& label : starterPackCena) {
        if (Label* text = label.get()) text->setText(first->text);
    }
}

}  // namespace lk
