#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

template <typename T>
class Schema;
class Button;
class HelpScreen;
class Label;
class RectTransform;

/// A pack of the shop: what it gives and where its price stands in the host's price lists.
struct ShopPack {
    bool skips = false;  ///< Skips, else hints.
    int amount = 0;
    int pricePosition = 0;  ///< Position in the skip or hint price list.
};

/// The pack that shop button `id` buys; none for an id the shop does not sell.
std::optional<ShopPack> shopPack(int id);

/// The spending threshold that a new total of shop spending reports, given the last one reported; 0 for none.
int spendingThresholdToReport(int totalSpent, int lastReported);

/// The points array fitted to `levels` entries: old entries kept at their order index, -1 for new ones, a longer
/// array cut.
std::vector<int> fitPointsArray(const std::vector<int>& stored, int levels);

/// The start-screen controller, on the main scene's camera next to the level host: the first start, the coin, hint
/// and skip counters, the points of every level and the progress through the level order, and the start screen that
/// shows them. A new one comes with each load of the main scene; others reach the current one through `instance`.
class PlayerPrefsController final : public Component {
public:
    /// The price of a single hint and of a single skip, in coins.
    static constexpr int kSingleHintPrice = 200;
    static constexpr int kSingleSkipPrice = 500;

    Ref<Label> numOfPointsField;  ///< The points total.
    /// The start screen's current-level caption; its localised text takes the number from `lastPlayedText`.
    Ref<Label> currentLevel;
    Ref<RectTransform> playButtonMainText;  ///< The play button's caption, laid out by `SetPositionPlayBtn`.
    Ref<Label> coins;                       ///< The coin total on the start screen.
    Ref<HelpScreen> hs;                     ///< The help dialog; bought hints and skips go through it.
    Ref<Object> helpScreen;
    Ref<Object> getSkipScreen;  ///< The buy-a-skip dialog.
    Ref<Object> getHintScreen;  ///< The buy-a-hint dialog.
    Ref<Object> shopScreen;     ///< The shop shown over a level.
    Ref<Object> regularShop;    ///< The shop shown from the start screen.
    Ref<Label> coins2;          ///< The coin total in the level's dialogs.
    Ref<Object> specialOfferBtn;
    Ref<Component> afterBuy;  ///< The after-purchase screen that the special offer reads.
    Ref<Button> shopBtn;      ///< Pressed at start when a gift link asks for the shop.
    Ref<Object> PointerSpin;  ///< Invites to the first lucky-wheel spin.

    static inline ClassWide<Ref<PlayerPrefsController>> instance;  ///< The current controller.
    /// The store held the version marker at this start.
    static inline ClassWide<bool> lastVersion;
    /// The version marker's key; its value is "aaa".
    static inline ClassWide<std::string> lastVersion_key{std::string("Version_2_11")};

    /// One entry per order index: -1 not solved, -2 skipped, else the score of the first completion. Kept equal to
    /// the stored "points" by every writer here.
    std::vector<int> pointsArray;
    int levelDone = 0;          ///< The order index of the first unsolved level (the stored "progress").
    int lastPlayed = 0;         ///< The order index of the level shown behind the start screen.
    int lastPlayedText = 0;     ///< The level number in the current-level caption: an order index + 1.
    bool notFirstLoad = false;  ///< The start-screen routine has run once for this controller.
    /// 0 until the first start has been handled, then 1; the cloud auto-save waits for it.
    int FirstStart = 0;

    static void describe(Schema<PlayerPrefsController>& schema);

    // ---- counters; each writes the store at once

    /// Adds coins (a negative amount subtracts), shows the total and asks for a cloud auto-save.
    void CoinsPlus(int numOfCoins);
    void AddHints(int i);
    void AddSkips(int i);
    /// Writes the stored coin total into `field`.
    void LoadCoins(Ref<Label> field);
    /// The sum of the points of solved levels.
    int SumOfPoints() const;

    // ---- progress

    /// Records a completion of level ID `index`; a skip records `value` -2 with no coins.
    void UpdatePointsAndProgress(int index, float value, int coinsWon);
    /// Stores every level's points as 0. Content must not bind it: it overwrites every score.
    void ResetScore();
    /// Stores "progress" 0. Content must not bind it; the settings screen's reset is the one to use.
    void ResetProgress();

    // ---- start screen

    /// Lays the start screen out again in 0.02 s. Content calls it after every load of the main scene.
    void StartScreenLoad();
    void StartScreenLoadDelay();
    void SetPositionPlayBtn();
    void SetLevel();
    void CheckIfFirstTimeSpinner();
    void GoToUrl(std::string s);

    // ---- buying on the help screens

    void BuySingleHint();
    void BuySingleSkip();
    /// Buys a pack at the host's price; a missing or unreadable price refuses the purchase.
    void BuyFromShop(int ID);
    void NotEnoughCoins();
    /// Counts coins spent in the shop and reports each spending threshold once.
    void CalculateSpendCoin(int coinsSpended);

private:
    void whenCreated() override;
    void whenStarted() override;
    Routine startScreen();
    void showCoins(Ref<Label> field) const;
};

}  // namespace lk
