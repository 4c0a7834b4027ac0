#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;
class Collider;
class Object;
class OnTriggerEnterEvent;
template <typename T>
class Schema;

namespace swaps {

/// Whether every slot relay holds its own tile. One empty slot, or a missing relay, leaves the board unsolved.
bool everySlotFilled(const std::vector<const OnTriggerEnterEvent*>& relays);
/// How many of these relays hold their own tile now.
int filledSlots(const std::vector<const OnTriggerEnterEvent*>& relays);
/// Swaps the world positions of two tiles; a tile swapped with itself stays where it is.
void exchangePlaces(Object& a, Object& b);

}  // namespace swaps

/// A picture cut into tiles that the player puts right by tapping one tile, then another: the two change places.
/// The selected tile is raised and shows its highlight (its first child). Each slot carries an `OnTriggerEnterEvent`
/// named after its own tile, whose enter and exit content binds to `onCorrectPosition` and `onIncorrectPosition`;
/// the board is solved when every slot holds its tile. Then the whole picture replaces the cut one, the close-up
/// closes and the room is solved.
///
/// The close-up's animator (the bool "Front") is on the puzzle's parent, and the room's `Level` three levels above
/// the puzzle. Warning: the restart clears every slot's partner without waiting for the physics, so tiles must not
/// start on their own slots.
class Puzzle3_3 final : public Component {
public:
    std::vector<Ref<Object>> places;          ///< The slots, each with its relay.
    std::vector<Ref<BoxCollider>> colliders;  ///< One a tile; their objects are the tiles.
    std::vector<glm::vec3> oldPlaces;         ///< The tiles' starting local positions, in `colliders` order.
    Ref<BoxCollider> background;              ///< Switched off when the finish starts.
    Ref<BoxCollider> potrait;                 ///< Switched off and destroyed at the finish.
    Ref<Object> sastavljeno;                  ///< The whole picture, shown at the finish.
    Ref<Object> rastureno;                    ///< The cut picture, hidden at the finish.

    int counter = 0;       ///< 0 with nothing selected, 1 with a tile selected.
    Ref<Object> selected;  ///< The selected tile.
    int correctPlace = 0;  ///< Arrivals minus departures that the slots reported; the finish reads the slots instead.
    bool check = false;    ///< The result of the last board check.
    int test = 0;          ///< Running index while the tiles' places are recorded or restored.

    static void describe(Schema<Puzzle3_3>& schema);

    /// The first tap selects `obj`; the second exchanges it with the selected tile.
    void SelectPiece(Ref<Object> obj);
    /// A slot's own tile arrived: checks the board.
    void onCorrectPosition();
    /// A slot's own tile left.
    void onIncorrectPosition();
    /// Every tile back on its starting place, the slots emptied, the selection dropped.
    void RestartPositions();
    /// Puts the selected tile down visually; it stays selected.
    void TurnOffSelected();
    /// Shows the selected tile raised again after 1 s.
    void TurnSelectedOn();
    /// Holds the tiles' taps off for 1 s.
    void TurnCollidersOn();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void TurnOn();
    void TurnColOn();
    void raise(Object& tile, bool up);
    Routine FinishDelay();
};

/// The plain member of the swap-tile puzzles: the same tap and swap, with no highlight, no sorting and no sound. The
/// slots' relays report arrivals and departures of their own tiles, and the finish comes when `numOfPieces` of the
/// relays under the puzzle hold their tile. The close-up's animator is on the puzzle's parent, the room's `Level`
/// three levels above.
class PuzzleLevel4 final : public Component {
public:
    int numOfPieces = 0;  ///< Tiles on the board.
    int counter = 0;      ///< 0 with nothing selected, 1 with a tile selected.
    Ref<Object> selected;
    int correctPlace = 0;  ///< Arrivals minus departures; reopening the close-up counts arrivals again.

    static void describe(Schema<PuzzleLevel4>& schema);

    void SelectPiece(Ref<Object> obj);
    /// Finishes once `numOfPieces` slots hold their tiles at this moment: a recount, since colliders switched on
    /// again (by reopening or by a hint) report tiles that are already in place once more.
    void onCorrectPosition();
    void onIncorrectPosition();

private:
    bool finishing = false;  ///< The finish has started.
    Routine finish();
};

/// One tile of a board whose tiles lock on their slots: a tap takes the tile into the pair being swapped, and the
/// second tile of the pair exchanges places with the first. A tile whose trigger meets the slot of its own name locks
/// for good and ignores taps; sixteen locked tiles solve the room.
///
/// Each tile is named like its slot. The room's `Level` is four levels above the tile; two levels above it is the
/// close-up's animated part, which plays "toBack" and is hidden at the end.
class Replace final : public Component {
public:
    std::string locked;  ///< "locked" once the tile has reached its slot.

    static inline ClassWide<Ref<Object>> obj1;                     ///< The first tile of the pair.
    static inline ClassWide<Ref<Object>> obj2;                     ///< The second tile of the pair.
    static inline ClassWide<glm::vec3> currPos1{glm::vec3(0.0F)};  ///< World position of the first when tapped.
    static inline ClassWide<glm::vec3> currPos2{glm::vec3(0.0F)};  ///< World position of the second when tapped.
    static inline ClassWide<int> counter{0};                       ///< Tiles locked so far.

    static void describe(Schema<Replace>& schema);

    /// The tile's tap.
    void ChangePlace();
    bool isLocked() const { return locked == kLocked; }

    static constexpr const char* kLocked = "locked";
    static constexpr int kTilesToSolve = 16;

protected:
    void whenStarted() override;
    void everyFrame() override;
    void whenTriggerStaying(Collider& other) override;

private:
    Routine Delay();
};

/// Puts four tiles back on four marker positions: a reset button for a small board.
class Plocice final : public Component {
public:
    std::vector<Ref<Object>> plocice;       ///< The tiles; the first four are moved.
    std::vector<Ref<Object>> oldPositions;  ///< Their home markers, in the same order.

    static void describe(Schema<Plocice>& schema);

    void ReturnToOldPositions();
};

}  // namespace lk
