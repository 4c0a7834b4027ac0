#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
class Button;
class Label;

/// The purchase confirmation: which of the two shops it came from and goes back to, and its coin and hint views.
class ShopHelper final : public Component {
public:
    Ref<Object> Shop;                   ///< The start screen's shop.
    Ref<Object> levelUIShop;            ///< The level's shop.
    bool normal = false;                ///< Go back to the start screen's shop rather than the level's.
    bool hintAd = false;                ///< Opened for hints: the shop goes back to its hints page.
    std::vector<Ref<Object>> coinObjs;  ///< The coin view; the first may carry the label of the amount.
    std::vector<Ref<Object>> hintObjs;  ///< The hint view.
    Ref<Object> startScreen;
    bool justCoins = false;  ///< Opened for coins a rewarded advert gave.

    static void describe(Schema<ShopHelper>& schema);

    /// Notes which shop is open and hides both, writing `coins` into the amount.
    void CheckShop(int coins);
    void SetFromShop(bool b);
    /// Shows the coin view with the coins a rewarded advert gave.
    void OpenCoins(int coins);
    void OpenHint();
    /// The screen closes: back to the shop it came from, or to the start screen after an advert's coins there.
    void CheckOpenShop();

private:
    void showAll(const std::vector<Ref<Object>>& objects, bool shown);
    void writeAmount(int coins);
};

/// Beside `ShopHelper` on the confirmation screen: the door by which the special offer says where to return.
class AfterBuy final : public Component {
public:
    Ref<ShopHelper> shopHelper;

    static void describe(Schema<AfterBuy>& schema);

    void SetShopHelper(bool normal);
};

/// The level shop's three pages and their tabs; opens the coins page when asked, on the next frame.
class ShopLevelHelper final : public Component {
public:
    static inline ClassWide<Ref<ShopLevelHelper>> instance;
    // The tabs as they look when not chosen, and when chosen: 1 coins, 2 hints, 3 skips.
    Ref<Object> tab_1;
    Ref<Object> tab_2;
    Ref<Object> tab_3;
    Ref<Object> glavni_tab_1;
    Ref<Object> glavni_tab_2;
    Ref<Object> glavni_tab_3;
    Ref<Object> coins;
    Ref<Object> hints;
    Ref<Object> skips;
    bool upaliZaCoins = false;  ///< Open the coins page on the next frame.

    static void describe(Schema<ShopLevelHelper>& schema);

    void UpaliZaCoins();

private:
    void whenBuilt() override;
    void everyFrame() override;
};

namespace shop {

/// What the no-connection dialog hides when it opens from a screen, and what it shows and hides when it closes.
struct NoConnectionSteps {
    std::vector<int> hiddenOnOpen;
    std::vector<int> shownOnClose;
    std::vector<int> hiddenOnClose;
    bool finishScreen = false;  ///< The level-complete screen, whose hub must not react to being hidden.
};

/// The steps for an origin; none for an origin the dialog does not know.
const NoConnectionSteps* noConnectionSteps(std::string_view origin);

}  // namespace shop

/// The no-connection dialog: hides the screen it was opened from while it shows, and brings it back.
class NoConnectionShop final : public Component {
public:
    /// Screens by position, as the table of origins names them; 3 is the level-complete screen with its hub.
    std::vector<Ref<Object>> screens;
    std::string fromWhere;  ///< The screen that opened the dialog.

    static void describe(Schema<NoConnectionShop>& schema);

    void CheckFromWhere(std::string where);
    void OnEnableDialog();

private:
    void whenDisabled() override;
    Routine hideOrigin();
    void showScreen(int index, bool shown);
};

/// Opens the full-screen special offer when the gift screen asks, over whichever screen shows.
class ShopDialogForceTurnOn final : public Component {
public:
    static inline ClassWide<Ref<ShopDialogForceTurnOn>> instance;
    Ref<Object> fullScreenSpecialOffer;
    Ref<Button> shopButtonEvt;  ///< Its click opens the start screen's offer.
    Ref<Object> fullScreenSpecialOfferLevel;
    Ref<Button> shopButtonLevelEvt;

    static void describe(Schema<ShopDialogForceTurnOn>& schema);

    void ForceTurnOnFullScreenSpecialOffer();

private:
    void whenCreated() override;
    Routine turnOn();
};

/// Copies the starter pack's price from the host's first price label.
class StarterPackHelper final : public Component {
public:
    std::vector<Ref<Label>> starterPackCena;

    static void describe(Schema<StarterPackHelper>& schema);

private:
    void whenEnabled() override;
};

}  // namespace lk
