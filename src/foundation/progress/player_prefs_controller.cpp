/*
 * Runs the start screen and keeps the player's coins, hints, skips, points and level progress in
 * the preference store. On the first start it grants the starting amounts; after that, completions
 * and purchases read the stored totals, change them and write them back at once, then refresh the
 * labels. The startScreen routine waits for the level order to load before it fills levelDone,
 * lastPlayed and pointsArray, which the caption and the completion code then use. Levels are
 * addressed by order index here, and IDs are converted through the level order. Most scene
 * references and services may be null, and the step that needs them is then usually skipped.
 */
#include "foundation/progress/player_prefs_controller.hpp"

#include <array>
#include <cmath>
#include <numeric>

#include "engine/base/log.hpp"
#include "engine/base/math.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/order/level_order.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/texts/localization.hpp"
#include "host/answer_grammar.hpp"
#include "host/communication_controller.hpp"
#include "level/room/level_controller.hpp"
#include "level/screens/help_screen.hpp"
#include "platform/services.hpp"
#include "shop/achievements/achievements.hpp"
#include "shop/coins/coin_helper.hpp"
#include "shop/gifts/gift_screens.hpp"
#include "shop/offers/offer_timer.hpp"
#include "shop/services/play_games_client.hpp"

namespace lk {

LK_COMPONENT(PlayerPrefsController);

namespace {

// A delay passed to invoke by StartScreenLoad, not a wait inside the routine.
constexpr float kStartScreenDelay = 0.02F;  ///< Seconds before the start screen is laid out again.
/// The start screen's field of view is screen height / width times this, plus `kFieldOfViewOffset`, in degrees.
constexpr float kFieldOfViewPerAspect = 75.960175F;
constexpr float kFieldOfViewOffset = 7.0198717F;
constexpr const char* kVersionMarker = "aaa";
/// The shop's children that a shortage of coins hides and shows.
constexpr int kLeaderboard = 0;               ///< The game's one leaderboard.
constexpr int kTutorialAchievementIndex = 3;  ///< The order index whose first completion ends the tutorial.
constexpr int kStarterPackAfter = 8;          ///< The starter pack is offered once "progress" passes this.

// Child positions inside the shop object. Reordering the shop's children in the scene means
// changing these two lists as well.
constexpr std::array<std::size_t, 5> kShortageHidden{0, 10, 11, 13, 14};
constexpr std::array<std::size_t, 5> kShortageShown{1, 2, 9, 12, 15};
/// The spending thresholds that are reported, highest first; the highest ends the counting.
constexpr std::array<int, 4> kSpendingThresholds{3000, 2000, 750, 200};

// The result may be null, so callers test it before use.
CommunicationController* bridge() { return CommunicationController::communicationController.get().get(); }

RasporedNivoa* order() { return RasporedNivoa::instance.get().get(); }

// Gives 0 while there is no level order, so callers need no null test of their own.
int levelCount() {
    RasporedNivoa* o = order();
    return o != nullptr ? o->ukupnoNivoa : 0;
}

void setText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->setText(text);
}

// Has an effect only when the label's object also carries a LocalizedText; a plain label keeps its
// text.
void refreshLocalized(const Ref<Label>& label) {
    if (Label* l = label.get()) {
        if (auto* localized = l->object().get<LocalizedText>()) localized->Refresh();
    }
}

// An object with a RectTransform is moved by its anchored position, which drops z; another one by
// its local position. The scale is set in both cases.
void place(Object& object, const glm::vec3& position, const glm::vec3& scale) {
    if (auto* rect = object.get<RectTransform>()) {
        rect->setAnchoredPosition(glm::vec2(position));
    } else {
        object.transform().setLocalPosition(position);
    }
    object.transform().setLocalScale(scale);
}

}  // namespace

// Ids 0 to 4 sell skips and 5 to 8 hints. The price position is separate from the id because the
// two orders differ: id 7 gives 25 hints at hint price position 3, id 8 gives 10 hints at position
// 2.
std::optional<ShopPack> shopPack(int id) {
    static constexpr std::array<ShopPack, 9> kPacks{{
        {true, 1, 0},
        {true, 3, 1},
        {true, 5, 2},
        {true, 10, 3},
        {true, 25, 4},
        {false, 1, 0},
        {false, 5, 1},
        {false, 25, 3},  // The 25-hint pack stands after the 10-hint pack in the shop, not in the price list.
        {false, 10, 2},
    }};
    if (id < 0 || id >= static_cast<int>(kPacks.size())) return std::nullopt;
    return kPacks[static_cast<std::size_t>(id)];
}

// Picks the highest threshold that has been reached and not yet reported. With 900 spent and 200
// reported last it returns 750; a jump from nothing to 2100 returns 2000 and leaves out the lower
// ones. From 3000 on it returns 3000 whatever was reported before, so the caller has to stop
// asking by then, as CalculateSpendCoin does.
int spendingThresholdToReport(int totalSpent, int lastReported) {
    if (totalSpent >= kSpendingThresholds.front()) return kSpendingThresholds.front();
    for (std::size_t i = 1; i < kSpendingThresholds.size(); ++i) {
        const int t = kSpendingThresholds[i];
        if (totalSpent >= t && lastReported < t) return t;
    }
    return 0;
}

std::vector<int> fitPointsArray(const std::vector<int>& stored, int levels) {
    // The clamp matters because a negative count would turn into a huge size. Starting from -1
    // makes levels added to the order unsolved: {5, -2} fitted to 4 levels gives {5, -2, -1, -1}.
    std::vector<int> fitted(static_cast<std::size_t>(std::max(levels, 0)), -1);
    for (std::size_t i = 0; i < fitted.size() && i < stored.size(); ++i) fitted[i] = stored[i];
    return fitted;
}

void PlayerPrefsController::describe(Schema<PlayerPrefsController>& schema) {
    using Self = PlayerPrefsController;
    // Fields and operations are registered under text names. StartScreenLoad also names its
    // delayed step by text, so renaming that method means changing the string there too.
    schema.field("numOfPointsField", &Self::numOfPointsField)
        .field("currentLevel", &Self::currentLevel)
        .field("playButtonMainText", &Self::playButtonMainText)
        .field("coins", &Self::coins)
        .field("hs", &Self::hs)
        .field("helpScreen", &Self::helpScreen)
        .field("getSkipScreen", &Self::getSkipScreen)
        .field("getHintScreen", &Self::getHintScreen)
        .field("shopScreen", &Self::shopScreen)
        .field("regularShop", &Self::regularShop)
        .field("coins2", &Self::coins2)
        .field("specialOfferBtn", &Self::specialOfferBtn)
        .field("afterBuy", &Self::afterBuy)
        .field("pointsArray", &Self::pointsArray)
        .field("levelDone", &Self::levelDone)
        .field("lastPlayed", &Self::lastPlayed)
        .field("lastPlayedText", &Self::lastPlayedText)
        .field("notFirstLoad", &Self::notFirstLoad)
        .field("FirstStart", &Self::FirstStart)
        .field("shopBtn", &Self::shopBtn)
        .field("PointerSpin", &Self::PointerSpin);
    // Methods listed here can be reached by name, so a search for C++ callers does not show every
    // use.
    schema.operation("CoinsPlus", &Self::CoinsPlus)
        .operation("AddHints", &Self::AddHints)
        .operation("AddSkips", &Self::AddSkips)
        .operation("LoadCoins", &Self::LoadCoins)
        .operation("SumOfPoints", &Self::SumOfPoints)
        .operation("UpdatePointsAndProgress", &Self::UpdatePointsAndProgress)
        .operation("ResetScore", &Self::ResetScore)
        .operation("ResetProgress", &Self::ResetProgress)
        .operation("StartScreenLoad", &Self::StartScreenLoad)
        .operation("StartScreenLoadDelay", &Self::StartScreenLoadDelay)
        .operation("SetPositionPlayBtn", &Self::SetPositionPlayBtn)
        .operation("SetLevel", &Self::SetLevel)
        .operation("CheckIfFirstTimeSpinner", &Self::CheckIfFirstTimeSpinner)
        .operation("GoToUrl", &Self::GoToUrl)
        .operation("BuySingleHint", &Self::BuySingleHint)
        .operation("BuySingleSkip", &Self::BuySingleSkip)
        .operation("BuyFromShop", &Self::BuyFromShop)
        .operation("NotEnoughCoins", &Self::NotEnoughCoins)
        .operation("CalculateSpendCoin", &Self::CalculateSpendCoin)
        .operation("startScreen", &Self::startScreen);
}

// The newest controller replaces the previous one as the shared instance.
void PlayerPrefsController::whenCreated() { instance = Ref<PlayerPrefsController>(this); }

void PlayerPrefsController::whenStarted() {
    // A gift link that asks for the shop presses the real shop button, so whatever is bound to its
    // click runs as if the player had tapped it.
    if (const DeepLinkGiftScreen* gift = DeepLinkGiftScreen::instance.get().get();
        gift != nullptr && gift->shopOnStart) {
        if (Button* shop = shopBtn.get()) shop->onClick.fire();
    }
    // Reads 0 when the key is absent, which is how a first start is recognised.
    FirstStart = PlayerPrefs::GetInt("start");
    if (FirstStart == 0) {
        // Must be written before the HasKey tests below. A new player then counts as having the
        // marker and gets showOldInapps false, while a store with "start" but no marker gets true.
        PlayerPrefs::SetString(lastVersion_key, kVersionMarker);
        CommunicationController* b = bridge();
        // The grants add to what is stored. FirstStart still reads 0 while CoinsPlus asks for its
        // auto-save and becomes 1 only after all three.
        CoinsPlus(b != nullptr ? b->GetStartingCoins() : 0);
        AddHints(b != nullptr ? b->GetStartingHints() : 0);
        AddSkips(b != nullptr ? b->GetStartingSkips() : 0);
        FirstStart = 1;
        PlayerPrefs::SetInt("start", 1);
        if (b != nullptr) b->SetFirstTimeOpenProperty();
    }
    if (PlayerPrefs::HasKey(lastVersion_key)) lastVersion = true;
    CoinHelper::showOldInapps = !PlayerPrefs::HasKey(lastVersion_key);
    if (RasporedNivoa* o = order()) o->FixLevels();
    if (Device* device = Services::device()) device->keepScreenOn(true);
    if (CommunicationController* b = bridge()) b->SetPricesAgain();
}

void PlayerPrefsController::CoinsPlus(int numOfCoins) {
    // The sum is made in 64 bits. There is no lower limit here, so a caller that subtracts has to
    // check the balance first.
    const std::int64_t total = StoredValues::getLong("coins") + numOfCoins;
    setText(coins, std::to_string(total));
    StoredValues::setLong("coins", total);
    // Comes after setLong so that the auto-save is asked for when the store already holds the new
    // total.
    if (GPlaySkripta* client = GPlaySkripta::gPlaySkripta.get().get()) client->AutoSave();
}

// An absent key counts as 0. Unlike CoinsPlus, the hint and skip counters update no label and ask
// for no auto-save.
void PlayerPrefsController::AddHints(int i) { PlayerPrefs::SetInt("hintsLeft", PlayerPrefs::GetInt("hintsLeft") + i); }

void PlayerPrefsController::AddSkips(int i) { PlayerPrefs::SetInt("skipsLeft", PlayerPrefs::GetInt("skipsLeft") + i); }

void PlayerPrefsController::LoadCoins(Ref<Label> field) { showCoins(field); }

void PlayerPrefsController::showCoins(Ref<Label> field) const {
    setText(field, std::to_string(StoredValues::getLong("coins")));
}

int PlayerPrefsController::SumOfPoints() const {
    // The negative marks for unsolved and skipped levels are left out: {120, -1, -2, 80} sums to
    // 200.
    return std::accumulate(pointsArray.begin(), pointsArray.end(), 0,
                           [](int sum, int p) { return p >= 0 ? sum + p : sum; });
}

// Takes a level ID, while points and progress are kept by order index. The coins are credited
// first, then the points are stored, and the total, leaderboard and achievements follow from the
// updated array.
void PlayerPrefsController::UpdatePointsAndProgress(int index, float value, int coinsWon) {
    const int points = math::roundToInt(value);
    CoinsPlus(coinsWon);
    RasporedNivoa* o = order();
    // Without a level order the ID itself serves as the index. A negative index records no points,
    // and the steps after it still run.
    const int k = o != nullptr ? o->UzmiIndexPoID(index) : index;
    if (k >= 0) {
        // Grows the array when the index lies past its end, filling the gap with -1 so that the
        // levels between stay unsolved.
        if (static_cast<std::size_t>(k) >= pointsArray.size()) pointsArray.resize(static_cast<std::size_t>(k) + 1, -1);
        // Replaces whatever the entry held, so a second call for the same level overwrites the
        // first score.
        pointsArray[static_cast<std::size_t>(k)] = points;
    }
    StoredValues::setIntArray("points", pointsArray);
    setText(numOfPointsField, std::to_string(SumOfPoints()));
    // Replaying an earlier level leaves the progress alone. With 10 levels, finishing index 4
    // while levelDone is 4 moves it to 5; once levelDone is 9, the last index, it stays there.
    if (k >= levelDone) {
        if (levelDone != levelCount() - 1) levelDone = k + 1;
        PlayerPrefs::SetInt("progress", levelDone);
    }
    GPlaySkripta* client = GPlaySkripta::gPlaySkripta.get().get();
    if (client != nullptr) client->PublishScore(kLeaderboard, SumOfPoints());
    // Set before the refresh, because the caption's localised text takes its number from this
    // field.
    lastPlayedText = levelDone + 1;
    refreshLocalized(currentLevel);
    if (client != nullptr) {
        // Compares the order index, not the level ID, so the tutorial ends with the fourth level
        // in play order whichever level that is.
        if (k == kTutorialAchievementIndex) GPlayAchievements::UnlockAchievement(MyAchievementName::tutorialCompleted);
        GPlayAchievements::IncrementLevelAchievements(k + 1);
    }
    // Reads the stored value, so the first progress that brings the offer is 9.
    if (PlayerPrefs::GetInt("progress") > kStarterPackAfter) {
        if (SpecialOfferButton* offer = SpecialOfferButton::instance.get().get()) offer->SetStarterPack();
    }
}

void PlayerPrefsController::ResetScore() {
    // Writes 0, not -1: a later load takes these levels as solved with no points. The clamp guards
    // the size as in fitPointsArray.
    StoredValues::setIntArray("points", std::vector<int>(static_cast<std::size_t>(std::max(levelCount(), 0)), 0));
}

void PlayerPrefsController::ResetProgress() { PlayerPrefs::SetInt("progress", 0); }

// Returns at once; the layout and the routine start later, in StartScreenLoadDelay.
void PlayerPrefsController::StartScreenLoad() { invoke("StartScreenLoadDelay", kStartScreenDelay); }

void PlayerPrefsController::StartScreenLoadDelay() {
    if (auto* camera = object().get<Camera>()) {
        const Screen& screen = Engine::current().screen();
        // Guards the division below.
        if (screen.width > 0) {
            // The casts keep the ratio from being cut to a whole number. A screen 1920 wide and
            // 1080 high gives 0.5625 * 75.960175 + 7.0198717, about 49.7 degrees.
            camera->fieldOfView =
                static_cast<float>(screen.height) / static_cast<float>(screen.width) * kFieldOfViewPerAspect +
                kFieldOfViewOffset;
        }
    }
    start(startScreen());
}

Routine PlayerPrefsController::startScreen() {
    while (order() == nullptr || !order()->rasporedUcitan) co_await nextFrame();
    // Read only after the wait above, since the count belongs to the loaded order. The index and
    // size computations below depend on it.
    const int levels = levelCount();
    levelDone = PlayerPrefs::GetInt("progress");
    if (!notFirstLoad) {
        // The first run shows the first unsolved level. At the last index there may be nothing
        // left to solve, so the stored level is used: with 10 levels, progress 4 shows index 4,
        // while progress 9 shows the stored "lastPlayed".
        lastPlayed = levelDone >= levels - 1 ? PlayerPrefs::GetInt("lastPlayed") : levelDone;
        notFirstLoad = true;
    } else {
        // Later runs for the same controller return to the level stored as last played, even if it
        // lies behind the progress.
        lastPlayed = PlayerPrefs::GetInt("lastPlayed");
    }
    // Has to be set before SetPositionPlayBtn, which refreshes the caption that shows it.
    lastPlayedText = lastPlayed + 1;
    if (auto* host = object().get<LevelController>()) {
        host->ToLevel(lastPlayed);
        SetPositionPlayBtn();
        // ToLevel takes the order index, while currentLevelID holds the ID, hence the conversion.
        LevelController::currentLevelID = order()->UzmiIDPoIndexu(lastPlayed);
    } else {
        SetPositionPlayBtn();
    }
    // Empty means absent or malformed. Either way the music setting is switched on and every level
    // starts as unsolved, so this branch also repairs an unreadable array.
    if (StoredValues::getIntArray("points").empty()) {
        StoredValues::setBool("music", true);
        StoredValues::setIntArray("points", std::vector<int>(static_cast<std::size_t>(levels), -1));
    }
    pointsArray = StoredValues::getIntArray("points");
    // The number of levels can differ from the stored array's size. The fitted array is written
    // back so that the store and the memory agree before the total is shown.
    if (static_cast<int>(pointsArray.size()) != levels) {
        pointsArray = fitPointsArray(pointsArray, levels);
        StoredValues::setIntArray("points", pointsArray);
    }
    setText(numOfPointsField, std::to_string(SumOfPoints()));
    showCoins(coins);
}

// Depends on levelDone and lastPlayedText being up to date. With no progress the caption is hidden
// and the play button gets a lower, larger layout; otherwise the button moves up to leave room for
// the caption.
void PlayerPrefsController::SetPositionPlayBtn() {
    Label* caption = currentLevel.get();
    RectTransform* button = playButtonMainText.get();
    if (levelDone != 0) {
        if (caption != nullptr) {
            caption->object().setActive(true);
            refreshLocalized(currentLevel);
        }
        if (button != nullptr) place(button->object(), {-32.0F, -93.0F, 0.0F}, {0.74F, 0.74F, 1.0F});
        if (caption != nullptr) place(caption->object(), {-34.3802F, -221.0F, 0.0F}, {0.82F, 0.82F, 1.0F});
    } else {
        if (caption != nullptr) caption->object().setActive(false);
        if (button != nullptr) place(button->object(), {-33.0F, -115.0F, 0.0F}, {0.8F, 0.8F, 1.0F});
    }
    // Applies in both branches, so a caption that is hidden now already has its scale when it is
    // shown later.
    if (caption != nullptr) caption->object().transform().setLocalScale({0.82F, 0.82F, 1.0F});
}

void PlayerPrefsController::SetLevel() {
    // At progress 0 the caption is hidden by SetPositionPlayBtn, so there is nothing to refresh.
    if (levelDone != 0) refreshLocalized(currentLevel);
}

void PlayerPrefsController::CheckIfFirstTimeSpinner() {
    const int spin = PlayerPrefs::GetInt("spin");
    // The pointer is shown on the first call, which stores 1, and hidden on later calls. A value
    // other than 0 or 1 leaves it as it is.
    if (spin == 0) {
        if (Object* pointer = PointerSpin.get()) pointer->setActive(true);
        PlayerPrefs::SetInt("spin", 1);
    } else if (spin == 1) {
        if (Object* pointer = PointerSpin.get()) pointer->setActive(false);
    }
}

void PlayerPrefsController::GoToUrl(std::string s) {
    if (Device* device = Services::device()) device->openUrl(s);
}

void PlayerPrefsController::BuySingleHint() {
    const std::int64_t total = StoredValues::getLong("coins");
    // Exactly 200 coins are enough and 199 are not. On a shortage the dialog gives way to the
    // level's shop and the store is not touched.
    if (total < kSingleHintPrice) {
        if (Object* dialog = getHintScreen.get()) dialog->setActive(false);
        if (Object* shop = shopScreen.get()) shop->setActive(true);
        return;
    }
    // Written directly, not through CoinsPlus, so this purchase asks for no auto-save here. It is
    // not counted by CalculateSpendCoin either, which covers shop packs.
    StoredValues::setLong("coins", total - kSingleHintPrice);
    if (HelpScreen* help = hs.get()) help->AddHints(1);
    showCoins(coins2);
    if (Object* help = helpScreen.get()) help->setActive(true);
    if (Object* dialog = getHintScreen.get()) dialog->setActive(false);
}

void PlayerPrefsController::BuySingleSkip() {
    const std::int64_t total = StoredValues::getLong("coins");
    // The same flow as BuySingleHint with the skip price and the skip dialog; a change to one
    // usually belongs in the other.
    if (total < kSingleSkipPrice) {
        if (Object* dialog = getSkipScreen.get()) dialog->setActive(false);
        if (Object* shop = shopScreen.get()) shop->setActive(true);
        return;
    }
    StoredValues::setLong("coins", total - kSingleSkipPrice);
    if (HelpScreen* help = hs.get()) help->AddSkips(1);
    showCoins(coins2);
    if (Object* help = helpScreen.get()) help->setActive(true);
    if (Object* dialog = getSkipScreen.get()) dialog->setActive(false);
}

// Looks up the pack, then its price in the host's list, then the balance, and changes the coin
// total only when all three allow it. Button 3, for example, buys 10 skips at the price in
// position 3 of the skip list.
void PlayerPrefsController::BuyFromShop(int ID) {
    const std::optional<ShopPack> pack = shopPack(ID);
    if (!pack) return;
    CommunicationController* b = bridge();
    const std::string listed =
        b == nullptr ? std::string()
                     : (pack->skips ? b->GetSkipPrice(pack->pricePosition) : b->GetHintPrice(pack->pricePosition));
    const std::optional<int> price = answers::price(listed);
    if (!price) {
        // Without a readable price nothing may be sold: a missing price is not a free pack.
        logWarning("shop", "pack {} has no readable price (\"{}\"); nothing is bought", ID, listed);
        return;
    }
    const std::int64_t total = StoredValues::getLong("coins");
    // A balance equal to the price is enough and leaves 0 coins.
    if (total < *price) {
        NotEnoughCoins();
        return;
    }
    StoredValues::setLong("coins", total - *price);
    // Counts the price paid, not the pack's size, towards the spending thresholds.
    CalculateSpendCoin(*price);
    if (HelpScreen* help = hs.get()) {
        if (pack->skips) {
            help->AddSkips(pack->amount);
        } else {
            help->AddHints(pack->amount);
        }
    }
    // The total appears both in the level's dialogs and on the start screen, and the shop can be
    // opened from either.
    showCoins(coins2);
    showCoins(coins);
}

void PlayerPrefsController::NotEnoughCoins() {
    // Runs before the shop is chosen, so the special offer starts counting even when there is no
    // shop object to rearrange.
    if (SpecialOfferTimer* offer = SpecialOfferTimer::instance.get().get()) offer->StartCounting();
    LevelController* host = LevelController::instance.get().get();
    // The level's shop is used only when a level host exists and its interface is really visible,
    // parents included; otherwise the start screen's shop is.
    const bool inLevel = host != nullptr && host->LevelUI && host->LevelUI->activeInHierarchy();
    Object* shop = inLevel ? shopScreen.get() : regularShop.get();
    if (shop == nullptr) return;
    // The bounds test lets the same lists serve a shop with fewer children. With 12 children, 0,
    // 10 and 11 are hidden and 1, 2 and 9 are shown.
    for (std::size_t i : kShortageHidden) {
        if (i < shop->childCount()) shop->child(i).setActive(false);
    }
    for (std::size_t i : kShortageShown) {
        if (i < shop->childCount()) shop->child(i).setActive(true);
    }
}

void PlayerPrefsController::CalculateSpendCoin(int coinsSpended) {
    const int reported = PlayerPrefs::GetInt("coin_spend_log");
    // After the highest threshold has been reported the counting stops, so "coin_spend" no longer
    // grows and is not a lifetime total.
    if (reported == kSpendingThresholds.front()) return;
    const int spent = PlayerPrefs::GetInt("coin_spend") + coinsSpended;
    // Stored before the threshold test, so that small purchases add up across calls and runs.
    PlayerPrefs::SetInt("coin_spend", spent);
    // With 700 spent before and 200 reported, a purchase of 60 makes 760 and reports 750. A
    // further 100 makes 860 and reports nothing.
    const int threshold = spendingThresholdToReport(spent, reported);
    if (threshold == 0) return;
    // Remembering the threshold is what keeps the next purchase from reporting it again.
    PlayerPrefs::SetInt("coin_spend_log", threshold);
    if (CommunicationController* b = bridge()) {
        b->LogToFirebaseCoinsSpended("coins_spent_balance_B", std::to_string(threshold));
    }
}

}  // namespace lk
