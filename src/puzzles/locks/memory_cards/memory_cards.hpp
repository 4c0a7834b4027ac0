#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
class Level;

namespace memory_cards {

/// The mark of a matched card in its `locked` text.
inline constexpr std::string_view kLocked = "locked";
/// A board holds this many pairs; the finish starts once all are matched.
inline constexpr int kPairs = 8;
/// Animator states of a card turning face up and face down.
inline constexpr std::string_view kFaceUp = "MemoryGameCube";
inline constexpr std::string_view kFaceDown = "MemoryGameCubeBack";
/// The tag by which the board's preview finds its cards.
inline constexpr std::string_view kCardTag = "MemoryGameCube";

/// Whether a second card named `second` completes the pair of a first card that lists these partner names; an
/// empty partner name matches nothing.
bool partnerMatches(std::string_view second, std::string_view match1, std::string_view match2, std::string_view match3);

/// Plays a card's turning state, when the card has an animator.
void turnCard(Object& card, std::string_view state);
/// Switches the box collider of the card's own object.
void switchOwnCollider(Object& card, bool on);
/// The `Level` a fixed number of parents above an object, or none.
Level* levelAbove(Object& from, int parents);

}  // namespace memory_cards

/// A flip card of the memory board. Every card of a board shares the game through class-wide fields (one memory
/// game a scene); the one marked `mainPiece` runs the finish once the eighth pair is matched. A card's object name
/// is its pair: the two cards of a pair are named alike.
class MemoryGameCube final : public Component {
public:
    bool mainPiece = false;               ///< Runs the finish; exactly one card of the board has it.
    Ref<Object> pic;                      ///< Shown by `Enable`, hidden by `Disable`.
    bool resetAllOnMistake = false;       ///< A wrong pair turns back every card opened since the last reset.
    Ref<Object> onFinishDisableCollider;  ///< May be none: its collider goes off when the finish starts.
    std::string locked;                   ///< "locked" once matched.
    Event onSelect;
    Event onMistake;
    bool tracker = false;  ///< Face up in an attempt or waiting to turn back: taps are ignored.
    bool once = false;     ///< This card has started the finish.

    static inline ClassWide<Ref<Object>> obj1;  ///< First card of the attempt.
    static inline ClassWide<Ref<Object>> obj2;  ///< Second card of the attempt.
    static inline ClassWide<std::string> name1;
    static inline ClassWide<std::string> name2;
    static inline ClassWide<int> activator{0};  ///< Cards turned up in the current attempt.
    static inline ClassWide<int> correct{0};    ///< Pairs matched.
    /// Both cards of every finished attempt since the last reset-all, in the order opened; may repeat a card.
    static inline ClassWide<std::vector<Ref<Object>>> openedObject;
    /// A reset-all is turning the cards back: every tap is ignored until it ends, so that no pair is matched into
    /// a list it is about to empty.
    static inline ClassWide<bool> resetting{false};

    static void describe(Schema<MemoryGameCube>& schema);

    void MemoryGame();
    void Enable();
    void Disable();
    void Locked();
    void Unlock();
    void TrackerController();
    void DeselectFirst();
    void Mistake();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    Routine Delay(Ref<Object> first, Ref<Object> second);
    Routine DelayAll();
    Routine DelayFinish();
};

/// The board of flip cards: previews every unmatched face for two seconds and switches the cards' taps.
class Blocks final : public Component {
public:
    static void describe(Schema<Blocks>& schema);

    void ShowAndHide();
    void EnableButtons();
    /// Every box collider under the board off, then the board's own on again.
    void DisableButtons();

private:
    Routine ShowHideDelay();
};

/// The older flip card: it names up to three partners, has no sounds or pauses, and a failed pair stays face up
/// until a third card is tapped.
class MemoryGameCube1 final : public Component {
public:
    Ref<Object> pic;  ///< Shown by `Enable`, hidden by `Disable`.
    /// Object names of the cards that complete this card's pair when tapped after it. Warning: never this card's
    /// own name, or tapping it twice counts as a pair.
    std::string match1;
    std::string match2;
    std::string match3;
    std::string locked;  ///< "locked" once matched.

    static inline ClassWide<Ref<Object>> obj1;  ///< First card of the attempt.
    static inline ClassWide<Ref<Object>> obj2;  ///< Second card of the attempt.
    static inline ClassWide<std::string> name1;
    static inline ClassWide<std::string> name2;
    static inline ClassWide<int> activator{0};  ///< Cards face up in the current attempt.
    static inline ClassWide<int> correct{0};    ///< Pairs matched.

    static void describe(Schema<MemoryGameCube1>& schema);

    void MemoryGame();
    void Enable();
    void Disable();
    void Locked();
    void Unlock();

protected:
    void whenStarted() override;
};

}  // namespace lk
