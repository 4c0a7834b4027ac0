#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Animator;
class OnTriggerEnterEvent;
class OnTriggerEnterEvenLvl1;
class PointerAnim;
template <typename T>
class Schema;

namespace dispenser {

/// Tablets a bottle takes before it is checked.
inline constexpr std::size_t kBottleSize = 5;

/// One of the machine's three bottles: its names in the bar and in hand, its bar items, and the steps, listeners
/// and box items it stands for.
struct BottleRow {
    std::string_view inventoryName;  ///< The empty bottle's bar item.
    std::string_view carriedName;    ///< The empty bottle's item in hand.
    int barIndex;                    ///< The empty bottle's bar slot.
    std::string_view finishedName;   ///< The finished bottle's bar item.
    int finishedBarIndex;
    int checkArgument;            ///< What `CheckFinal` is told: 0 green, 1 rose, 2 orange.
    int placedStep;               ///< The plan's step done when it stands on the machine.
    int hintNumber;               ///< The plan's hint whose steps are done when it is found right.
    int clickListener;            ///< Of the close-up's tap event, switched off when it is found right.
    int closeListener;            ///< Of the close-up's close event, the same.
    int boxStep;                  ///< The plan's step done when it goes into the box.
    std::array<int, 3> boxItems;  ///< Items shown, hidden and shown when it goes into the box.
};

/// The rows: orange, rose, green.
extern const std::array<BottleRow, 3> kBottles;

/// The row of a bottle by any of its names; none for another name.
const BottleRow* rowByInventoryName(std::string_view name);
const BottleRow* rowByCarriedName(std::string_view name);
const BottleRow* rowByFinishedName(std::string_view name);
const BottleRow& rowByCheckArgument(int x);

/// How many of the recipe's entries the dropped tablets match, each tablet at most once and in any order; the
/// matched tablets are cleared to none in `dropped`. Tablets and recipe entries are compared by identity.
template <typename T>
int matchRecipe(std::vector<T>& dropped, const std::vector<T>& recipe) {
    int good = 0;
    for (const T& wanted : recipe) {
        for (T& tablet : dropped) {
            if (tablet && tablet == wanted) {
                tablet = T();
                ++good;
                break;
            }
        }
    }
    return good;
}

/// Whether a lever drag has gone far enough down to pull it: below this share of the screen's height.
inline constexpr float kPullHeight = 0.4F;
inline bool pulledDown(const glm::vec3& viewport) { return viewport.y < kPullHeight; }

}  // namespace dispenser

/// The tablet machine: three bottles from the bar are stood under its chutes, moved and swapped, and filled from the
/// chute buttons, one tablet a tap. A bottle of five tablets that are its recipe, in any order, is handed back to the
/// bar finished; a wrong one waits for the lever. Three finished bottles close the machine and open the box, which
/// takes them one by one.
class Skalamerija final : public Component {
public:
    Ref<Object> greenBottleObj;  ///< The machine's bottles, hidden until placed.
    Ref<Object> roseBottleObj;
    Ref<Object> orangeBottleObj;
    /// The places under the chutes, place i under chute i; each is its free-place marker.
    std::vector<Ref<Object>> positions;
    std::vector<Ref<Object>> places;            ///< The bottle standing at each place, none when free.
    std::vector<Ref<Object>> tablete;           ///< Each chute's tablet, which is the tablet's kind.
    std::vector<Ref<Object>> greenBottleFinal;  ///< Each bottle's recipe: five tablets from `tablete`.
    std::vector<Ref<Object>> roseBottleFinal;
    std::vector<Ref<Object>> orangeBottleFinal;
    /// Scene objects by index: 0 to 8 the box's looks, 9 to 12 its finish, 13 the box, 14 and 15 what takes no taps
    /// while a tablet drops, 16 the machine's close-up, 17 and 18 the hint's marks.
    std::vector<Ref<Object>> items;
    std::vector<Ref<Object>> greenBottle;  ///< The tablets dropped into each bottle, in order.
    std::vector<Ref<Object>> roseBottle;
    std::vector<Ref<Object>> orangeBottle;
    std::vector<Ref<Object>> helpingList;           ///< The bottle's tablets as they were before a check.
    static inline ClassWide<Ref<Object>> selected;  ///< The machine bottle picked by a tap, or none.
    Ref<Object> triggerObj;                         ///< The bottle being dragged.
    glm::vec3 startPos{0.0F};                       ///< The dragged bottle's world position at the press.
    glm::vec3 oldPosition{0.0F};                    ///< The finger's world point at the last drag step.
    bool hint = false;                              ///< A hint plays a move of the machine.
    int finalInt = 0;                               ///< Bottles placed from the bar.
    int goodBottles = 0;                            ///< Bottles found right.
    int good = 0;                                   ///< Matches of the running check.
    int final_ = 0;                                 ///< Finished bottles put into the box. Content knows it as "final".

    static void describe(Schema<Skalamerija>& schema);

    void Press(Ref<Object> obj);
    void Drag(Ref<Object> obj);
    void Release(Ref<Object> obj);
    /// A tap on a machine bottle: picks it, or swaps it with the bottle picked before.
    void Click(Ref<Object> obj);
    void ClickOnPosition(int posNumber);
    void ReleaseOnPosition(Ref<OnTriggerEnterEvenLvl1> relay);
    void ReleaseOnBottle(Ref<OnTriggerEnterEvent> relay);
    void ReleaseEmptyBottle(Ref<OnTriggerEnterEvent> relay);
    void ClickTablet(int index);
    void Drop(int index);
    void ClickKutija();
    /// Blocks taps on the room for a moment.
    void CheckCollider();
    void SetHint(bool b) { hint = b; }
    void CheckIfFree(int x);
    void CheckFirstFreePosition(Ref<PointerAnim> pointer);
    /// Empties every bottle, from the lever.
    void ResetAll();
    void TurnOnColliders();
    void BackgroundDelay();
    void Delay();
    void DelayTwo();
    Routine CheckFinal(int x);
    Routine ResetGreen();
    Routine ResetOrange();
    Routine ResetRose();

protected:
    void whenStarted() override;

private:
    Object* bottleOf(const dispenser::BottleRow& row) const;
    std::vector<Ref<Object>>& tabletsOf(int x);
    const std::vector<Ref<Object>>& recipeOf(int x) const;
    Object* item(int index) const;
    int placeOf(const Object* bottle) const;
    void placeFromBar(const dispenser::BottleRow& row, int posNumber);
    void afterPlacing();
    void DeactivateAll() const;
    void CheckHint() const;
    void switchMachineColliders(bool on, bool withItem14) const;
    void clearBottleRelays() const;
    void markHintedMove() const;
    void closeUpListener(int index, bool close) const;
    Routine resetBottle(Object* bottle, std::vector<Ref<Object>>& tablets);
};

/// The machine's lever: pulled down by a drag, or tapped, it empties every bottle; it takes no pull for a moment
/// after.
class OnDragDown final : public Component {
public:
    Ref<Skalamerija> skalamerija;
    Ref<Animator> anim;        ///< The lever's animator, with the state "rucica".
    glm::vec3 startPos{0.0F};  ///< The finger's viewport point at the press.
    glm::vec3 endPos{0.0F};    ///< At the last drag step.
    bool once = true;          ///< The lever is ready to be pulled.
    bool press = false;        ///< Pressed since its last pull.

    static void describe(Schema<OnDragDown>& schema);

    void OnPress();
    void OnDrag();
    void Click();
    void EnableAll();

private:
    void rest();
};

}  // namespace lk
