#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
class Line_5_7;

namespace sliding_rows {

/// Where a symbol goes in one move along its row, in local x: the four places are -4, -2, 0 and 2, and a symbol
/// pushed off either end comes back in at the other without gliding.
struct Shift {
    float target = 0.0F;
    bool jump = false;  ///< Placed at `target` at once, rather than gliding there.
};
Shift shiftLeft(float target, float step);
Shift shiftRight(float target, float step);

/// The selected index after a move: one on to the left, wrapping to 0 past the last; one back to the right, wrapping
/// to the last below 0. A row of no symbols stays at 0.
int selectedAfterLeft(int selectedIndex, int count);
int selectedAfterRight(int selectedIndex, int count);

}  // namespace sliding_rows

/// One symbol of a sliding row: it glides a place left or right and wraps round at the ends.
class LineObject final : public Component {
public:
    glm::vec3 newPosition{0.0F};  ///< The local position it glides to.
    bool move = false;            ///< Gliding.

    static inline ClassWide<float> pomeraj{2.0F};  ///< Local units per move; every symbol's start sets it.
    static inline ClassWide<float> speed{0.1F};    ///< Fraction of the way left covered each frame, not per second.

    static void describe(Schema<LineObject>& schema);

    void MoveLeft();
    void MoveRight();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void apply(const sliding_rows::Shift& shift);
};

/// What both kinds of row share: the symbols, the selected one and the right one.
class SlidingRow : public Component {
public:
    std::vector<Ref<Object>> objects;  ///< The row's symbols, each with a `LineObject`.
    int selectedIndex = 0;             ///< The symbol in the row's window now.
    int correctIndex = 0;              ///< The right symbol.
    bool correct = false;              ///< The window held the right symbol after the last move.

protected:
    /// Moves every symbol and the selection one place; the row's checker runs afterwards.
    void shift(bool left);
    virtual void checkField() = 0;
};

/// A row of a field that `FieldCheck` tests.
class LineCorrect final : public SlidingRow {
public:
    int startPlace = 0;  ///< The symbol selected at the start.

    static void describe(Schema<LineCorrect>& schema);

    void ObjectsToLeft();
    void ObjectsToRight();

protected:
    void whenStarted() override;
    void checkField() override;
};

/// A row of a field that `FieldController` tests: it sounds each move, starts at symbol 2 and stands still while the
/// field is locked.
class Line_5_7 final : public SlidingRow {
public:
    static void describe(Schema<Line_5_7>& schema);

    void ObjectsToLeft();
    void ObjectsToRight();

protected:
    void whenStarted() override;
    void checkField() override;

private:
    void sounded(bool left);
};

/// The field of `LineCorrect` rows: when every row is right and stays unmoved for a second, the level finishes a
/// second later and the field goes.
///
/// The level is the one two levels above the field.
class FieldCheck final : public Component {
public:
    int changed = 0;  ///< Checks run so far.

    static inline ClassWide<Ref<FieldCheck>> instance;  ///< The field of the scene, set at its start.

    static void describe(Schema<FieldCheck>& schema);

    void CheckFields();

protected:
    void whenStarted() override;

private:
    Routine finishing(int check);
};

/// The field of `Line_5_7` rows: it marks one step of the plan a row, from `stepPlus`, and finishes the level 1.8 s
/// after the last move that left every row right. When the last row turns right while a hint plays, the rows lock.
///
/// The level is the one two levels above the field. A field named "Ploce-na-vratima" or "FieldCont" stays shown
/// once solved.
class FieldController final : public Component {
public:
    Event onCorrect;                    ///< Fired for each right row above the first wrong one, at every check.
    int stepPlus = 0;                   ///< The plan step of the first row; row i marks step i + `stepPlus`.
    std::vector<Ref<Line_5_7>> fields;  ///< The rows found at the last check, in hierarchy order.
    int changed = 0;                    ///< Checks run so far.

    static inline ClassWide<Ref<FieldController>> instance;  ///< The field of the scene, set at its start.
    static inline ClassWide<bool> done{false};               ///< The rows are locked.

    static void describe(Schema<FieldController>& schema);

    void CheckFields();
    /// Switches listener `index` of `onCorrect` on.
    void ActivateListenerOnCorrect(int index);
    void DeactivateListenerOnCorrect(int index);

protected:
    void whenStarted() override;

private:
    Routine finishing(int check);
};

}  // namespace lk
