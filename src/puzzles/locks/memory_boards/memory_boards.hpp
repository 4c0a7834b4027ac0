#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
class BoxCollider;
class BlocksIstorija;

/// A flip card of the history board. The first tap of every cycle only previews every unmatched face, a wrong pair
/// sounds an error and ends the cycle, and a hint can restart the whole board with one card left to tap. Cards of
/// a pair share their object name; the board's state is class-wide (one history board a scene).
class MemoryGameCubeIstorija final : public Component {
public:
    Ref<Object> pic;                   ///< Shown by `Enable`, hidden by `Disable`.
    bool resetAllOnMistake = false;    ///< A wrong pair turns back every card opened since the last reset.
    std::vector<Ref<BoxCollider>> bc;  ///< The colliders of every card of the board.
    Ref<BoxCollider> tabla;            ///< The board's table; removed when the board is finished.
    Ref<BoxCollider> tablica;          ///< The small tablet on the table.
    Ref<BoxCollider> background;       ///< The close-up's background.
    Ref<BlocksIstorija> bl;            ///< The board's preview.
    std::string locked;                ///< "locked" once matched.
    bool tracker = false;              ///< Face up in an attempt or waiting to turn back: taps are ignored.

    static inline ClassWide<Ref<Object>> obj1;  ///< First card of the attempt.
    static inline ClassWide<Ref<Object>> obj2;  ///< Second card of the attempt.
    static inline ClassWide<std::string> name1;
    static inline ClassWide<std::string> name2;
    static inline ClassWide<int> activator{0};  ///< Cards turned up in the current attempt.
    static inline ClassWide<int> correct{0};    ///< Pairs matched.
    /// Both cards of every finished attempt since the last reset, in the order opened; may repeat a card.
    static inline ClassWide<std::vector<Ref<Object>>> openedObject;
    static inline ClassWide<bool> rotated{false};    ///< The preview of the current cycle has been shown.
    static inline ClassWide<bool> finishing{false};  ///< The finish has started; it runs once a game.

    static void describe(Schema<MemoryGameCubeIstorija>& schema);

    void MemoryGame();
    void Enable();
    void Disable();
    void Locked();
    void Unlock();
    void TrackerController();
    void Mistake();
    /// Turns the whole board back and leaves only the hinted card to tap.
    void RestartIfHint(Ref<BoxCollider> card);
    /// The tablet takes no taps for a second.
    void TurnOnTable();
    void Tabla();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void switchCards(bool on);
    Routine pairBack(Ref<Object> first, Ref<Object> second);
    Routine resetAll();
    Routine finish();
    Routine restart(Ref<BoxCollider> card);
};

/// The history board: previews every unmatched face for 3.5 s and switches the close-up's colliders for hints.
class BlocksIstorija final : public Component {
public:
    Event onAllRotate;                        ///< Fired as a preview starts.
    bool hintPlay = false;                    ///< A hint leads the board; previews then leave the taps off.
    std::vector<Ref<BoxCollider>> colliders;  ///< The cards' colliders that `TurnCollidersOn` gives back.
    Ref<BoxCollider> background;              ///< The close-up's background.
    Ref<BoxCollider> tabla;                   ///< The board's table.

    static void describe(Schema<BlocksIstorija>& schema);

    void ShowAndHide();
    /// Lasts for the level: nothing clears it.
    void TurnHintPlayOn();
    void EnableButtons();
    void DisableButtons();
    void TurnCollidersOn();
    void TurnColOn();
    void TurnCollidersOff();
    void TurnColOff();

private:
    Routine ShowHideDelay();
};

/// A flat tile of the tile memory: face up while its sprite shows. A tile names up to three partners, and any wrong
/// pair turns every matched tile face down again.
class MemoryGameDelay final : public Component {
public:
    /// Object names of the tiles that this tile completes when tapped after them.
    std::string match1;
    std::string match2;
    std::string match3;
    Event onSelect;
    Event onMistake;
    std::string locked;  ///< "locked" once matched.

    static inline ClassWide<Ref<Object>> obj1;  ///< First tile of the attempt.
    static inline ClassWide<Ref<Object>> obj2;  ///< Second tile of the attempt.
    static inline ClassWide<int> activator{0};  ///< Tiles face up in the current attempt.
    static inline ClassWide<int> correct{0};    ///< Matched tiles, two a pair; the finish needs 16.
    /// The matched tiles in match order; one slot more than the board has tiles.
    static inline ClassWide<std::array<Ref<Object>, 17>> done;

    static void describe(Schema<MemoryGameDelay>& schema);

    void MemoryGame();
    void Deselect(Ref<Object> card);
    void Locked();
    void Unlock();
    void TurnToBack();
    void EnableAllColliders();
    void DisableAllColliders();
    void ResetAll();

protected:
    void whenStarted() override;

private:
    Routine mistake(Ref<Object> first, Ref<Object> second, float delay);
    Routine finish();
    void switchAllColliders(bool on);
};

}  // namespace lk
