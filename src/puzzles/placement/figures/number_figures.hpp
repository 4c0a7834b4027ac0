#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Animator;
class BoxCollider;
class Collider;
class Level;
class Object;
class ObjectFunctions;
class OnEnableCloud;
class OnTriggerEnterEvent;
class PlaceCheck;
template <typename T>
class Schema;

namespace figures {

/// Cells of the eleven-cell figure, its five lines of three through the centre cell 5, and what each must make.
inline constexpr std::size_t kElevenCells = 11;
inline constexpr std::array<std::array<int, 3>, 5> kElevenLines{
    {{1, 5, 9}, {2, 5, 8}, {4, 5, 6}, {3, 5, 7}, {0, 5, 10}}};
inline constexpr int kElevenTotal = 18;
/// The tile (by its index in the controller's tile list) that each cell holds at the start, cell by cell.
inline constexpr std::array<int, kElevenCells> kElevenStart{6, 2, 3, 1, 9, 10, 5, 4, 7, 8, 0};

/// Cells of the triangle, its three sides of four sharing the corners 0, 3 and 6, and what each must make.
inline constexpr std::size_t kTriangleCells = 9;
inline constexpr std::array<std::array<int, 4>, 3> kTriangleSides{{{0, 1, 2, 3}, {0, 4, 5, 6}, {3, 8, 7, 6}}};
inline constexpr int kTriangleTotal = 20;
/// The collider entry (9 to 17: the tiles) that each cell holds at the start, cell by cell.
inline constexpr std::array<int, kTriangleCells> kTriangleStart{14, 15, 16, 17, 12, 11, 9, 10, 13};

/// A tile's number: its sprite's name read as a whole decimal number with an optional sign; none for anything else.
std::optional<int> tileValue(const std::string& spriteName);
/// The sum of one line; a cell with no tile, or a tile that shows no number, adds nothing.
template <std::size_t N>
int lineSum(const std::array<int, N>& line, const std::vector<std::optional<int>>& cellValues) {
    int sum = 0;
    for (const int cell : line) {
        const auto at = static_cast<std::size_t>(cell);
        if (at < cellValues.size() && cellValues[at]) sum += *cellValues[at];
    }
    return sum;
}
/// Whether every sum is the figure's total.
bool allLinesMake(const std::vector<int>& sums, int total);

}  // namespace figures

class Calculator;
class ThreeLineCalculate;

/// A number tile of a figure (also a free place or the table of a board that has them). A tile is dragged with its
/// centre under the finger and swapped with the tile it is let go on, or tapped (it pulses) and then another tile
/// tapped (the two swap) or a free place tapped (it moves there). After each move it asks its figure to check the
/// lines. The tile carries an `OnTriggerEnterEvent` whose partner is what it lies on or is held over, an animator with
/// the bool "play" and a box collider.
///
/// Warning: `ChangePosition` swaps on whichever tile it runs, with that tile's press position; run it on the pressed
/// tile only. On its release it also cancels a tap's choice.
class Jednacina final : public Component {
public:
    glm::vec3 oldPos{0.0F};                ///< World position when pressed.
    std::vector<Ref<BoxCollider>> places;  ///< The cells or free places, off while a tile is held.
    Ref<Object> oldPlace;                  ///< The home of a sign tile named "znak".
    Ref<PlaceCheck> pc;                    ///< Without it, a swap makes the tile's trigger contacts be told afresh.
    Ref<Object> colliderToChange;          ///< The free place that the last tap-move left.
    Ref<Calculator> calc;                  ///< The figure checked after a move, or none.
    Ref<ThreeLineCalculate> tlc;           ///< The other kind of figure checked after a move, or none.
    Ref<Object> fromPlace;                 ///< What the relay held at the press.
    Ref<Object> selectedObj;               ///< The pressed tile, remembered at a drop for `test`.

    static inline ClassWide<Ref<Object>> selected;    ///< The tile pressed last.
    static inline ClassWide<Ref<Object>> clickedObj;  ///< The tile chosen by a tap, pulsing.

    static void describe(Schema<Jednacina>& schema);

    /// The press: remembers where the tile was and what it lay on, and takes the cells' colliders away.
    void GetPos();
    /// Each frame of a drag: the tile's centre under the finger.
    void OnDraging();
    /// The drop on another tile: the two swap and the figure is checked.
    void ChangePosition();
    /// The release over nothing: back to the press position (a sign tile to its home); the cells come back.
    void Return();
    void justReturn();
    /// The tap on a tile: chooses it, or swaps it with the tile already chosen.
    void GetClickTriangle();
    /// The tap on a free place: the chosen tile moves there.
    void PlaceClicked();
    /// The tap on the table: drops the choice.
    void TableClear();
    void TurnOffPulse();
    void TurnOnPulse();
    void test();
    /// Switches the tile's own collider off and on, so that its trigger contacts are told afresh.
    void colliderwait();
    void TurnColOff();
    void TurnOffKeyPad();
    void TurnKeyPadOff();

private:
    OnTriggerEnterEvent* relay() const;
    /// The tap-move's place settles: its collider goes off and the figures are checked.
    void placeSettled();
    void setPlaces(bool on);
    void checkFigures() const;
};

/// A cell of the eleven-cell figure: remembers the last object that touched its trigger at a physics step, and never
/// forgets it, so a cell still names its tile while that tile is being dragged. The step of a contact's enter counts
/// too: a swapped tile is only told as staying a step later, after the line test has already read the cells.
class NumberCheck final : public Component {
public:
    Ref<Object> obj;  ///< The recorded tile.

    static void describe(Schema<NumberCheck>& schema);

protected:
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;
};

/// The eleven-cell figure: five lines of three through the centre must each make 18. After a move it reads the
/// number of each cell's recorded tile and, when every line is right, locks the tiles and 1.3 s later finishes the
/// room and closes its close-up. A wrong figure is not told; play goes on.
class Calculator final : public Component {
public:
    Event onSwitch;                              ///< Fired at every check request.
    Ref<ObjectFunctions> objFunct;               ///< On the close-up; clears its "Front" at the finish.
    std::vector<Ref<Object>> numbers;            ///< Cells 0 to 10, each with a `NumberCheck`.
    std::vector<Ref<BoxCollider>> boxcolliders;  ///< The eleven tiles, in the order of the start arrangement.
    Ref<BoxCollider> board;
    Ref<Animator> Matematika;  ///< The close-up's animator with "Front"; optional.
    Ref<Level> lvl;
    int Line1 = 0;  ///< The last sums.
    int Line2 = 0;
    int Line3 = 0;
    int Line4 = 0;
    int Line5 = 0;
    bool boxcolider = false;     ///< The tiles stay on while idle; otherwise they are off and the board on.
    bool checking = false;       ///< A check is pending, or the figure is solved.
    bool hintPlaying = false;    ///< Set by `HintSet`: the tiles are left as the hint switched them.
    Ref<OnEnableCloud> oec;      ///< The speech cloud; the board waits while it fades.
    std::vector<glm::vec3> pos;  ///< The tiles' start local positions; at least eleven entries.
    int index = 0;               ///< Running index while `pos` is filled or read back.

    static void describe(Schema<Calculator>& schema);

    void CheckCalculator();
    void Check();
    /// Every tile back where it started, and each cell told its tile of the start arrangement.
    void Restart();
    void HintSet(bool state);
    void ActivateListener(int index);
    void DeactivateListener(int index);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void tilesEnabled(bool on);
    Routine FinishLevel();
};

/// The triangle of nine cells: three sides of four sharing the corners must each make 20. Its cells' relays name the
/// tiles in them; the check runs only while the close-up is open, and a right triangle locks and finishes the room
/// 1.3 s later.
class ThreeLineCalculate final : public Component {
public:
    Event onSwitch;                              ///< Fired at every check request.
    std::vector<Ref<OnTriggerEnterEvent>> otee;  ///< The relays of cells 0 to 8.
    std::vector<Ref<BoxCollider>> colliders;     ///< 0 to 8 the cells, 9 to 17 the tiles.
    Ref<Animator> Matematika;                    ///< The close-up's animator with "Front".
    Ref<Object> level;                           ///< Carries the room's `Level` and an animator with "Front".
    Ref<Object> tabla;                           ///< The board, with a box collider.
    bool boxcolider = false;
    bool checking = false;
    bool hintPlaying = false;
    Ref<OnEnableCloud> oec;
    int line1 = 0;  ///< The last sums.
    int line2 = 0;
    int line3 = 0;
    std::vector<glm::vec3> pos;  ///< Start local positions of tiles 9 to 17 (entry k for tile 9 + k).

    static void describe(Schema<ThreeLineCalculate>& schema);

    void ThreeLineCheck();
    void Check();
    void Restart();
    void HintSet(bool state);
    void ActivateListener(int index);
    void DeactivateListener(int index);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void tilesEnabled(bool on);
    Routine LevelFinishA();
};

}  // namespace lk
