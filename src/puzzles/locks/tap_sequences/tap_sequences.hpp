#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class ChangePositionsDeley;
class SpineHelper;
template <typename T>
class Schema;

namespace tap_sequences {

/// The count of right presses after a press of key `i` when `index` were right so far. A wrong key starts a new
/// try, which it opens itself when it is the sequence's first key. A complete sequence takes no more presses.
int nextIndex(const std::vector<int>& redosled, int index, int i);

/// The plan steps that a right press of key `i` marks done once `index` presses are right, in marking order.
std::vector<int> stepsMarked(int i, int index);

/// Which button a tap of the two-button lock was on.
enum class Side { Left, Right };
/// The count of right taps of the two-button lock after a tap on `side`; a wrong tap leaves it as it is.
int nextClick(int counter, Side side);
/// Right taps of the two-button lock, after which any tap finishes the room.
inline constexpr int kClicksToSolve = 9;

}  // namespace tap_sequences

/// A row of numbered keys that must be pressed in the order of `redosled`. The room's plan advances at fixed points
/// of the sequence, and the room finishes itself at its end. Sits beside the room's `Level`.
class Tasteri final : public Component {
public:
    Ref<Object> pointer;        ///< The hint's pointer; hidden at every recorded step and every wrong press.
    std::vector<int> redosled;  ///< Key numbers of the required sequence.
    bool playDigital = false;   ///< The digital key sound; otherwise the main button click.
    int index = 0;              ///< Right presses in a row so far.

    static void describe(Schema<Tasteri>& schema);

    void TasterPressed(int i);
    void Restart();
    /// The success sound, a moment after the last press.
    void delay();

protected:
    void whenStarted() override;
};

/// One of the two buttons, "ButtonLeft" and "ButtonRight", of a lock opened by nine taps in a fixed order. Wrong
/// taps change nothing. The buttons' parent carries the room's `Level`.
class Clicked final : public Component {
public:
    /// Right taps so far, shared by both buttons. Set back to 0 whenever a button starts, so that a restarted or
    /// replayed room starts the sequence over.
    static inline ClassWide<int> counter{0};

    static void describe(Schema<Clicked>& schema);

    void ClickGame();

protected:
    void whenStarted() override;
};

/// One of two keys, a lower and an upper one, that must both be pressed to finish the room. The upper key may be
/// lifted to the top of the screen, above where the two balloons can be dragged.
class Taster final : public Component {
public:
    bool alignUP = false;      ///< Lift the key to the top of the screen at start.
    float maxUp = 0.0F;        ///< Highest world y for the lifted key.
    Ref<Object> balonVoda;     ///< The water balloon; its drag area is kept below the key.
    Ref<Object> balonHelijum;  ///< The helium balloon; its drag area is kept below the key.
    Ref<SpineHelper> sh;       ///< The pressing animation; may be none.

    /// Whether the lower and the upper key have been pressed.
    static inline ClassWide<bool> pressedDown{false};
    static inline ClassWide<bool> pressedUp{false};

    static void describe(Schema<Taster>& schema);

    void PressDown();
    void PressUp();

protected:
    void whenStarted() override;

private:
    void press(const glm::vec3& pressedAt, ClassWide<bool>& pressed);
};

/// A picture with five spots to find. Every spot's tap lands on an instance; the one with `mainChecker` watches
/// for all five and then finishes the room.
class ClickedDifference final : public Component {
public:
    Event onRightOne;                   ///< Fired at each tap on a spot.
    Ref<ChangePositionsDeley> efekat1;  ///< The first hint-effect mover; its parent's first child is the picture.
    Ref<Object> level;                  ///< The object with the room's `Level`.
    bool mainChecker = false;           ///< This instance watches for completion.
    Event onFinish;
    /// Spot n has sounded already.
    bool cross1 = false;
    bool cross2 = false;
    bool cross3 = false;
    bool cross4 = false;
    bool cross5 = false;

    /// Spot n has been found; shared by every instance. Cleared when a checker starts and when all are found.
    static inline ClassWide<bool> dot1{false};
    static inline ClassWide<bool> dot2{false};
    static inline ClassWide<bool> dot3{false};
    static inline ClassWide<bool> dot4{false};
    static inline ClassWide<bool> dot5{false};

    static void describe(Schema<ClickedDifference>& schema);

    void setDot1(bool b);
    void setDot2(bool b);
    void setDot3(bool b);
    void setDot4(bool b);
    void setDot5(bool b);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void setDot(ClassWide<bool>& dot, bool& cross, bool b);
    Routine solving();
};

}  // namespace lk
