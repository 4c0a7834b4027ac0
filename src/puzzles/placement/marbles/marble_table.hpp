#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/picture.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;
class Object;
class OnTriggerEnterEvent;
class PointerAnim;
template <typename T>
class Schema;

namespace marbles {

/// The hole number a marble's name stands for: a name that is no whole number reads as 0.
int numberOfName(const std::string& name);

}  // namespace marbles

/// The table of numbered holes and marbles: which marble lies in which hole, the cleaning, the win check and the hint
/// hooks. Hole n uses index n - 1 of `places` and `positions`. Its parent is the close-up's animated part.
class Kuglice final : public Component {
public:
    std::vector<Ref<Object>> places;       ///< The marble in each hole, none for the empty one.
    std::vector<Ref<Object>> positions;    ///< Each hole's empty-hole marker, shown while the hole is empty.
    std::vector<Ref<Object>> kugliceHint;  ///< The marbles that the hint reset puts back, each by its `resetID`.
    Ref<Object> kuglicaTwo;                ///< The marbles that come from the inventory, hidden until put in.
    Ref<Object> kuglicaFive;
    Picture cisto;                     ///< The clean table, put on the table's first child.
    Ref<Object> triggers;              ///< The swipe triggers, hidden until the table is clean.
    Ref<Object> brojke;                ///< The numbers, shown when clean with both marbles in.
    Ref<BoxCollider> kutijaZatvorena;  ///< The closed box; its object is the close-up's opener.
    Ref<Object> kutijaOtvorena;        ///< The opened box, shown at the end.
    Ref<PointerAnim> pa;               ///< The hint finger.
    Ref<BoxCollider> background;       ///< The close-up's background collider.
    int kugliceIn = 0;                 ///< Marbles put in from the inventory.
    bool cleared = false;              ///< The table is clean.
    bool once = false;                 ///< The win check has met an empty hole.

    static void describe(Schema<Kuglice>& schema);

    void CheckClearTable();
    void CheckFirstFree();
    void ResetAll();
    void CheckFinishOnKuglicaInsert();
    void SetKuglice(bool b);
    void ClearTable();
    void Finish();
    Routine CheckFinish();

    /// A travel that `ResetAll` ends: its marker stops moving.
    void cancelTravels();

protected:
    void whenStarted() override;
};

/// A marble, or an empty hole's marker. A pressed marble is selected (it pulses); a tap on an empty neighbouring
/// hole's marker, or a swipe over the trigger between, sends it there.
class KuglicaPiece final : public Component {
public:
    Ref<Kuglice> kuglice;                   ///< The table.
    int positionID = 0;                     ///< The hole it lies in or describes.
    std::vector<int> availablePositionsID;  ///< On a marker: the holes whose marble may move in.
    int resetID = 0;                        ///< On a marble: the hole the hint reset puts it in.
    float speed = 16.0F;                    ///< World units per second of a move.
    Ref<Object> pointer;                    ///< The hint pointer, hidden by a move or an insertion here.
    Ref<Object> brojke;                     ///< The table's numbers.
    bool move = false;                      ///< On a marker: a marble travels here.
    glm::vec3 target{0.0F};                 ///< On a marker: where it travels to.
    bool emptyClose = false;                ///< The selected marble's hole is a neighbour.
    Ref<Object> traveller;                  ///< On a marker: the marble that travels here.

    static inline ClassWide<Ref<Object>> selected;  ///< The selected marble.

    static void describe(Schema<KuglicaPiece>& schema);

    void Click();
    void Release();
    void EmptyPos();
    void KuglicaJedan(Ref<OnTriggerEnterEvent> relay);
    void KuglicaDva(Ref<OnTriggerEnterEvent> relay);
    void KuglicaJedanInvoke();
    void KuglicaDvaInvoke();
    void Deselect();
    void Scale(std::string how);
    void RestartPosition();

    /// Whether any marble is travelling now.
    static bool travelling();

protected:
    void everyFrame() override;

private:
    void insert(Object* marble, int step, int slot);
    void countInsertion();
};

/// A swipe trigger between two holes: once per press, the finger over it moves the marble of hole `ID` to `pos`.
class KugliceTrigger final : public Component {
public:
    int ID = 0;                                  ///< The hole whose marble it moves.
    Ref<KuglicaPiece> pos;                       ///< The destination hole's marker.
    static inline ClassWide<bool> moved{false};  ///< A trigger acted, or the finger lifted, since the last press.

    static void describe(Schema<KugliceTrigger>& schema);

protected:
    void whenStarted() override;
    void whenPointerOver() override;
};

}  // namespace lk
