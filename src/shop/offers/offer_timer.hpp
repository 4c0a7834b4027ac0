#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
class CoinHelper;
class Label;

/// The special offer's window, kept in whole UTC seconds so that it survives a relaunch: starts it, counts it down
/// on screen, ends it, and reminds the player before it ends. Lives on an object that is always active.
class SpecialOfferTimer final : public Component {
public:
    static inline ClassWide<Ref<SpecialOfferTimer>> instance;
    /// Hours of an offer's window. Keep it one hour: the offer dialog always says 59 minutes.
    double hoursBetweenSpins = 1.0;
    std::vector<Ref<Label>> specialOfferTimerText;  ///< Countdowns shown outside the offer screen.
    Ref<CoinHelper> coinHelperStart;                ///< The start screen's shop panel.
    Ref<CoinHelper> coinHelperLevel;                ///< The level's shop panel.
    long long timeStart = 0;    ///< UTC seconds since 1970 that the window has counted up to: now, as it knows it.
    long long timeEnd = 0;      ///< UTC seconds since 1970 at which the window ends.
    long long timeLeft = 0;     ///< Seconds.
    bool showTimeLeft = false;  ///< An offer runs.
    float secounds = 0.0F;      ///< Unscaled seconds not yet counted into `timeStart`.
    int time = 0;               ///< Seconds counted in this run.
    static constexpr std::chrono::sys_seconds epochStart{};  ///< 1970-01-01 00:00 UTC.

    static void describe(Schema<SpecialOfferTimer>& schema);

    /// Starts an offer's window, unless one runs.
    void StartCounting();
    /// Starts the older set's double-coins window, over whatever runs.
    void StartCountingDoubleCoinsOffer();
    void ResetTimePrefs();

private:
    void whenCreated() override;
    void whenStarted() override;
    void everyFrame() override;
    void whenPaused(bool paused) override;
    void startWindow();
    /// The window has ended: the offer's tiles and button go, and the bridge picks its next offer.
    void NoPromo();
    static std::int64_t now();
};

/// The level's offer button, shown some minutes after a purchase was left unfinished until the player passes a
/// level, and the starter-pack buttons. Both keep off the fourth inventory slot while it holds an item.
class SpecialOfferButton final : public Component {
public:
    static inline ClassWide<Ref<SpecialOfferButton>> instance;
    /// A purchase was left unfinished and its offer button is still to come.
    static inline ClassWide<bool> buttonWaitingToBeShowed{false};
    Ref<Object> buttonObject;    ///< The level's offer button.
    Ref<Object> starterPackBtn;  ///< The level's starter-pack button.
    int lastLevel = 0;           ///< The stored "progress" when the offer button came on.
    bool turnOnButton = false;
    bool starterPackStarted = false;

    static void describe(Schema<SpecialOfferButton>& schema);

    void TurnOnButton();
    void TurnOffButton();
    /// Offers the starter pack once, after the early levels.
    void SetStarterPack();
    /// The starter pack was bought or dismissed.
    void SetStarterPackFalse();

private:
    void whenCreated() override;
    void everyFrame() override;
    void whenPaused(bool paused) override;
    static bool barHasRoom();
};

}  // namespace lk
