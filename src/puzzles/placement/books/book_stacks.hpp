#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Object;
class ObjectClickEvents;
class PointerAnim;
template <typename T>
class Schema;

namespace books {

/// The shelf, 1 to 3, that a book let go at horizontal distances d1, d2 and d3 from the shelves goes to, from shelf
/// `own`; 0 when none takes it. The nearest wins and ties go to the lower number, but the book's own shelf is passed
/// over, so that a tied other shelf may still take it.
int targetShelf(float d1, float d2, float d3, int own);

}  // namespace books

/// One shelf of the book room's piles: the books on it by slot from the bottom, the placing rule (a book lies only on
/// one of smaller rank) and, on the main shelf, the win check. Books and shelves share one parent space.
class Plocice5_3 final : public Component {
public:
    float positionXForLocalBooks = 0.0F;             ///< Local x of the books on this shelf.
    bool glavnaPloca = false;                        ///< The main shelf, which must hold the finished pile.
    std::vector<Ref<Object>> positionsTaken;         ///< Slot i from the bottom: its book, or none.
    Event onFinish;                                  ///< The main shelf is complete.
    std::vector<Ref<Object>> positionsTakenRestart;  ///< `positionsTaken` as the shelf started.

    /// Local y of the slots from the bottom; the seventh only aims the hint finger.
    static inline ClassWide<std::array<float, 7>> positionsY{
        {-2.596F, -2.183F, -1.8F, -1.451F, -1.132F, -0.85F, -0.35F}};

    static void describe(Schema<Plocice5_3>& schema);

    /// Puts `book` into the next slot, when the rule lets it; the shelf's object, or none when refused.
    Ref<Object> PlaceBookToNextPlace(Ref<Object> book);
    void CheckOrder();
    /// One slot above the first empty one, at depth 8; (0, 0, 0) on a full shelf.
    glm::vec3 GetNextPosition() const;
    Ref<Object> GetTopPosition() const;
    Ref<Object> GetLastBook() const;
    void RemoveLastBook();
    void Restart();

protected:
    void whenStarted() override;

private:
    void placeAt(Object& book, std::size_t slot);
};

/// One book of the piles: only the top book of a shelf follows the finger, and when let go it goes to the nearest
/// other shelf that takes it, or back where it lay. While the hint shows a move only its book can move, and only to
/// the shelf shown.
class Book5_3 final : public Component {
public:
    int velicina = 1;    ///< The book's rank, 1 to 6.
    Ref<Object> ploca1;  ///< The three shelves.
    Ref<Object> ploca2;
    Ref<Object> ploca3;
    Ref<Object> currnetPloca;                             ///< The shelf the book lies on.
    std::vector<Ref<ObjectClickEvents>> allBooksIEvents;  ///< Every book's taps, each on its book's object.
    Ref<PointerAnim> pointerMove;                         ///< The hint finger.
    Event OnBookRelease;                                  ///< Every release after a drag.
    glm::vec3 oldPosition{0.0F};                          ///< Local: where it returns to when a drop is refused.
    bool draging = false;                                 ///< Dragged since its press.
    Ref<Object> currentPlocaReset;
    glm::vec3 oldPositionReset{0.0F};

    static inline ClassWide<float> ploca1_X{0.0F};
    static inline ClassWide<float> ploca2_X{0.0F};
    static inline ClassWide<float> ploca3_X{0.0F};
    /// While a hint move shows, the only shelf on which the next drop may land.
    static inline ClassWide<Ref<Object>> mogucaPloca;

    static void describe(Schema<Book5_3>& schema);

    void Press();
    void Drag();
    void MouseUp();
    void Restart();
    void RestartAll();
    /// Lets only the top book of shelf `ploca` move, and starts the hint finger on it.
    void PlayHintStart(int ploca);
    /// Lets the next drop land only on shelf `ploca`, and sends the finger there.
    void PlayHintEnd(int ploca);

    static constexpr int kRaisedOrder = 2;
    static constexpr int kRestingOrder = 1;

protected:
    void whenStarted() override;

private:
    Object* shelfNumbered(int ploca) const;
};

}  // namespace lk
