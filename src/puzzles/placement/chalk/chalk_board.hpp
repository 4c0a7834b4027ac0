#pragma once

#include <vector>

#include "engine/render/picture.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Animator;
class BoxCollider;
class Level;
class Object;
template <typename T>
class Schema;

namespace chalk {

/// How a cell of the board reads: a right cell has at least one child (carrying a sprite mask); a cell is open while
/// its collider is on.
struct Cell {
    bool right = false;
    bool open = false;
};
/// Whether every right cell is crossed, walking the board in order: the first open right cell ends the walk
/// unfinished, wrong cells are skipped, and a board without right cells is not finished.
bool boardFinished(const std::vector<Cell>& cells);

}  // namespace chalk

/// The chalk of a blackboard close-up and each cell of the board carry this component; which operations are bound
/// to which object is the room's wiring. The chalk is dragged by its tip over a cell and let go, or armed by a tap and
/// then each cell tapped. A right cell (one with a child) is crossed out; a wrong one sounds the error and wipes the
/// whole board, with the board's taps off for 1.2 s. Once every right cell is crossed, the room finishes.
///
/// The chalk needs its own box collider (a trigger on a kinematic body), its sprite, an animator with the bool "play"
/// (its armed look) and an `OnTriggerEnterEvent` whose `otherObj` is the cell under its tip; its grandparent has a box
/// collider that goes off and on with the board. A cell has its box collider, a sprite (its cross) and an animator
/// with the states "Cross" and "CrossReset"; a right cell's first child has a sprite mask, which the crossing leaves
/// switched off: the opening and hint operations read a right cell with that mask off as crossed.
class Kreda final : public Component {
public:
    std::vector<Ref<BoxCollider>> colliders;  ///< The board's cells, in board order.
    Ref<Object> oldPlace;                     ///< The chalk's resting place.
    Ref<BoxCollider> tabla;                   ///< The board.
    Ref<BoxCollider> background;              ///< The close-up's background.
    Ref<Level> lvl;                           ///< The room, finished by the last right cell.
    Ref<Animator> anim;                       ///< The close-up's animator, with the bool "Front".
    Event onCross;                            ///< A right cell crossed; its listeners can be switched by index.
    Event onReset;                            ///< A wrong cell wiped the board.

    bool finish = false;   ///< Every right cell was crossed at the last check.
    bool allowed = false;  ///< A drag may move the chalk; false for 0.1 s after each press.

    static inline ClassWide<Ref<Object>> clickedObj;  ///< The armed chalk, or none.
    static inline ClassWide<bool> hintPlaying;        ///< A hint replays: finish checks wait.

    static void describe(Schema<Kreda>& schema);

    // On the chalk.
    void OnPress();
    void OnDrag();
    void Release();
    void Click();
    /// Forgets the cell under the tip and disarms the chalk.
    void Clear();
    void Deselect();
    void TurnColOn();
    void TurnOn();
    void TurnColOff();
    void TurnOff();
    /// 0.02 s from now sets each cell's collider on exactly when the cell is wrong or not yet crossed.
    void Refresh();
    void asdasd();
    void HintTrue();
    void HintFalse();
    void CheckIfLast();
    void HintRestart(Ref<BoxCollider> kreda);
    void CheckIfHintIsFinished();
    void ActivateListenerOnCross(int index);
    void DeactivateListenerOnCross(int index);
    void Check();
    /// Lets a drag move the chalk again; called by name 0.1 s after a press.
    void test();

    // On a cell.
    void Cross();

protected:
    void whenStarted() override;

private:
    /// Locks the solved board and finishes the room 2.3 s later. Its waits are delayed calls, which go on while the
    /// close-up is hidden: a tap on the room that closes it meanwhile would otherwise end the finish for good.
    void FinishDelay();
    void FinishDelayLockAgain();
    void FinishDelayEnd();
    Routine ResetCol();
    void ResetBoardOnRelease();
    void ResetBoard();
    void crossCell(Object& cell, Kreda& chalk, bool fromDrop);
    void putBack();
    void setPlay(bool on) const;
    void setOwnCollider(bool on) const;
    void setCells(bool on) const;
    void wipe(bool withAnimation) const;
    static Kreda* armed();
    std::vector<chalk::Cell> cells() const;
};

/// Fills a display of a noughts-and-crosses board, when it starts, from a set of fields: each field shows a cross
/// (its child 0 active) or a nought (its child 1 active) in the colour of that mark's first child's sprite.
class IksOksController final : public Component {
public:
    std::vector<Ref<Object>> polja;  ///< The source fields.
    std::vector<Ref<Object>> slots;  ///< The display's cells, each with a sprite, in the fields' order.
    Picture iks;                     ///< The cross.
    Picture oks;                     ///< The nought.

    static inline ClassWide<Ref<IksOksController>> instance;  ///< The last display made.

    static void describe(Schema<IksOksController>& schema);

    void CheckPolja();

protected:
    void whenCreated() override;
    void whenStarted() override;
};

}  // namespace lk
