#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;

namespace rotation_board {

/// Moves four pieces among slots a, b, c and d: the piece of d goes to b, of c to d, of a to c and of b to a.
template <typename T>
void rotate(std::vector<T>& slots, int a, int b, int c, int d) {
    const auto at = [&slots](int i) -> T& { return slots[static_cast<std::size_t>(i)]; };
    const T fromA = at(a);
    const T fromB = at(b);
    const T fromC = at(c);
    const T fromD = at(d);
    at(b) = fromD;
    at(d) = fromC;
    at(c) = fromA;
    at(a) = fromB;
}

/// Whether every slot, counted from 0, holds the piece named by its number counted from 1.
bool solved(const std::vector<std::string>& names);

/// Whether four slot numbers lie inside a board of `count` slots.
bool validMove(int count, int a, int b, int c, int d);

/// Progress added to a move's glide each frame, and the progress at which the pieces land on their slots.
inline constexpr float kGlideStep = 0.02F;
inline constexpr float kGlideEnd = 0.4F;

}  // namespace rotation_board

/// A row of slots holding numbered pieces, which rotate buttons move four at a time. Solved when every slot holds
/// the piece whose name is its number; a hint sets it back to how it started and from then on lets the plan decide
/// what takes taps.
class ActivatorRotamel final : public Component {
public:
    std::vector<Ref<Object>> listOfAllElements;  ///< The pieces in slot order; a piece's name is its home slot from 1.
    Ref<Object> middObject;                      ///< Not read: the working slot of the rotation.
    bool rotate = false;                         ///< A move is gliding.
    /// World positions of the four slots of the gliding move, taken when it starts.
    glm::vec3 pos1{0.0F};
    glm::vec3 pos2{0.0F};
    glm::vec3 pos3{0.0F};
    glm::vec3 pos4{0.0F};
    /// The four slot numbers of the gliding move.
    int obj1 = 0;
    int obj2 = 0;
    int obj3 = 0;
    int obj4 = 0;
    float speed = 0.0F;                          ///< Progress of the glide, per frame, not per second.
    Ref<Object> background;                      ///< Its collider goes off and on with the puzzle's.
    std::vector<Ref<Object>> startObjectsOrder;  ///< The slot order when the puzzle started.
    bool hintActivated = false;                  ///< A hint has set the puzzle back; lasts for the level.

    static void describe(Schema<ActivatorRotamel>& schema);

    void Click(int a, int b, int c, int d);
    void RestartAndActivateListeners();
    /// Stops a glide where it is.
    void Finish();
    void EnableColliders();
    void DisableColliders();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void switchColliders(bool on);
    Routine solving();
};

/// A rotate button: a tap moves its four slots of the board.
class ActivatorCall final : public Component {
public:
    /// The button's four slots.
    int obj1 = 0;
    int obj2 = 0;
    int obj3 = 0;
    int obj4 = 0;
    Ref<Object> ClickPuzzle;  ///< The object with the board's `ActivatorRotamel`.

    static void describe(Schema<ActivatorCall>& schema);

    void CallClickPuzzle();
};

/// Remembers where a piece stood when the puzzle started, so that a hint can put it back.
class PuzzleTracker final : public Component {
public:
    glm::vec3 startPosition{0.0F};  ///< Local position at start.

    static void describe(Schema<PuzzleTracker>& schema);

protected:
    void whenStarted() override;
};

}  // namespace lk
