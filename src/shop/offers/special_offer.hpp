#pragma once

#include <string>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
class Animator;
class Label;
namespace shop {
struct OfferCombination;
}

/// The special-offer screen, in a full-screen variant and a small dialog variant: decides when it opens from the
/// help dialog, lays out the offer on sale with its prices, and starts the offer's window.
class SpecialOffer final : public Component {
public:
    static inline ClassWide<Ref<SpecialOffer>> instance;  ///< The offer screen built last.
    /// The current product set shows the dialog variant; the older set always the full screen.
    static inline ClassWide<bool> useDialog{true};
    /// "For limited time", in the language in use.
    static std::string forLimitedTime();

    bool levelUISpecial = false;  ///< The level's offer screen, rather than the start screen's.
    Ref<Label> timerText;         ///< The countdown, after `forLimitedTime`.
    Ref<Label> timerText2;
    Ref<Label> coinsTxt;  ///< The double-coins offer's coins and price.
    Ref<Label> cenaTxt;
    // Old price, new price and coins of each full-screen panel.
    Ref<Label> old_cena_3000;
    Ref<Label> cena_3000;
    Ref<Label> coins_3000;
    Ref<Label> old_cena_20000;
    Ref<Label> cena_20000;
    Ref<Label> coins_20000;
    Ref<Label> old_cena_8500;
    Ref<Label> cena_8500;
    Ref<Label> coins_8500;
    Ref<Object> specialOfferText;  ///< The title of an offer.
    Ref<Object> doubleCoinsText;   ///< The title of the double-coins offer.
    // The full screen's five panels; one shows at a time.
    Ref<Object> doubleCoins;
    Ref<Object> special_3000;
    Ref<Object> special_3000_199;
    Ref<Object> special_20000;
    Ref<Object> special_8500;
    Ref<Object> fullScreen;
    Ref<Object> dialog;                    ///< Carries the `SpecialOfferDialogHelper`.
    Ref<Object> shopDialog;                ///< Hidden while the offer shows.
    Ref<Animator> levelUIShop;             ///< The level shop's coin counter, struck through when the offer closes.
    Ref<Animator> normal;                  ///< The start screen shop's.
    std::vector<Ref<Object>> deactivated;  ///< Siblings hidden by `DeactivateSiblings`, to show again.

    static void describe(Schema<SpecialOffer>& schema);

    /// The help dialog opened the shop from `location` ("no_hints", "no_skips"): opens an offer when one is due.
    void ProveriIUpaliSpecialOffer(std::string location);
    /// Opens the screen of the offer on sale; nothing for an offer the game does not know.
    void UpaliSpecialOfferScreen();
    void PozoviKupovinu(std::string id);
    void DeactivateSiblings();
    void ActivateDeactivated();

private:
    void whenBuilt() override;
    void whenStarted() override;
    void whenEnabled() override;
    void whenDisabled() override;
    bool HaveCoinsToBuy(const std::string& location);
    void openCombination(const shop::OfferCombination& offer);
    void openDoubleCoins();
    void showOnlyPanel(const Ref<Object>& panel);
    void PodesiCenu();
};

/// The dialog variant of the offer screen: one panel per offer, with its old and new price and its coins.
class SpecialOfferDialogHelper final : public Component {
public:
    /// "Only" before an old price, and "minutes", in the language in use.
    static std::string only();
    static std::string minutes();

    std::vector<Ref<Label>> timeText;  ///< Always says 59 minutes: the offer's window is one hour.
    Ref<Label> staraCena3000_399;
    Ref<Label> staraCena20000;
    Ref<Label> staraCena3000_199;
    Ref<Label> staraCena8500;
    std::vector<Ref<Label>> novaCena3000_399;
    std::vector<Ref<Label>> novaCena20000;
    std::vector<Ref<Label>> novaCena3000_199;
    std::vector<Ref<Label>> novaCena8500;
    /// The coin captions: 0 "3000_3.99", 1 "8500_4.99", 2 "20000_9.99", 3 "3000_1.99".
    std::vector<Ref<Label>> coinText;
    Ref<Object> special_3000_399;
    Ref<Object> special_20000_999;
    Ref<Object> special_3000_199;
    Ref<Object> special_8500_499;

    static void describe(Schema<SpecialOfferDialogHelper>& schema);

    /// Shows the offer's panel alone and its coins.
    void showOffer(const shop::OfferCombination& offer);
    /// The old and new prices from the host's first price labels.
    void showPrices();

private:
    void whenStarted() override;
    void whenEnabled() override;
};

}  // namespace lk
