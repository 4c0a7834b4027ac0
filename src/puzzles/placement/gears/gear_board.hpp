#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;
class Object;
class OnTriggerEnterEvent;
template <typename T>
class Record;
template <typename T>
class Schema;

namespace gears {

/// Sorting orders after bringing a piece to the front: the order it had, the highest order in use, and what the
/// front rule gives. A piece already at the top keeps everything; otherwise it goes one above the top, and the top
/// grows by 2 until it reaches `ceiling`, from where the pieces above the raised one's old order step down by 2.
struct FrontOrders {
    int raised = 0;         ///< The raised piece's new order (its body; a child picture takes one less or more).
    int maxOrder = 0;       ///< The top after the change.
    bool stepDown = false;  ///< The pieces above the old order move down by 2.
    bool changed = false;   ///< Anything changed at all.
};
FrontOrders bringToFront(int current, int maxOrder, int ceiling);

/// The direction a gear turns in on `peg`: 1 on the pegs listed in `rotate`, 2 on any other.
int direction(int peg, const std::vector<int>& rotate);

}  // namespace gears

/// A machine in two stages. First the screws of its cover come out with the screwdriver ("Srafciger") in hand, by a
/// tap or by dragging it onto them; then the gear board shows, five gears are dragged onto pegs, and the switch starts
/// the machine when there is fuel and every gear stands on a peg allowed for it. The gears then turn, the close-up
/// closes and the button changes; the room's finish is left to that button.
///
/// Its child 0 is the gear container, whose children 0 to 4 are the gears; the screws are further children of the
/// board. A gear has a body picture, a box collider and an animator with the integer "direction"; its child 0 is a
/// relay whose partner is the pegs' name, its child 1 the turning wheel. The board lies inside the close-up's
/// animated part (the nearest ancestor with the "Front" switch and the fade) and that inside its opener (the nearest
/// with `MiniGameContrloller`). Warning: the template binds the gears with numbers 4 to 8.
class ZupcanikPuzzle final : public Component {
public:
    /// One gear.
    struct Zupcanik {
        int pos = -1;                     ///< The peg it stands on (its sibling index), -1 for none.
        std::vector<int> finalPositions;  ///< The pegs on which it counts as right.
        int hintID = 0;                   ///< Kept for the template; nothing reads it.

        static void describe(Record<Zupcanik>& record);
    };

    std::vector<Zupcanik> zupcanici;  ///< One per gear, in gear order.
    /// Entry i is true once the board child i is no longer a screw in place; entries that are no screw start true.
    std::vector<bool> srafovi;
    std::vector<int> rotate{1, 3, 5};  ///< The pegs whose gear turns in direction 1.
    Ref<Object> prekidac;              ///< The switch in its "on" position.
    Ref<Object> button;                ///< Shown at the end.
    Ref<Object> redButton;             ///< Hidden at the end.
    Ref<Object> rot1;                  ///< Further wheels, set turning at the end.
    Ref<Object> rot2;
    Ref<Object> rot3;
    Ref<Object> rot4;
    Ref<BoxCollider> background;  ///< The close-up's background collider.
    Ref<Object> pointer;          ///< The plan's tap pointer, hidden by a screw or a gear placed in a hint.
    Ref<Object> pointerMove;      ///< The hint finger.

    std::vector<glm::vec3> startPositions;  ///< Local positions of gears 0 to 4 when the board starts.
    std::vector<Ref<Object>> occupied;      ///< The pegs that hold a gear.
    int pressedID = -1;                     ///< The gear number (4 to 8) of the last press, -1 for none.
    glm::vec3 oldPosition{0.0F};            ///< The finger's world point at the last press or drag.
    bool srafDone = false;                  ///< The screws are out.
    bool gorivo = false;                    ///< The fuel is in.
    int maxOrder = 15;                      ///< The sorting order of the gear last brought to the front.
    bool blockDrag = false;                 ///< Dragging rests for a moment after the hint reset.
    bool checkingPrekidac = false;          ///< The switch is flicked on after a wrong try.
    bool resetOnce = false;                 ///< The hint reset has run.
    int tempNumber = 0;                     ///< The gear whose colliders the hint wakes again.

    static void describe(Schema<ZupcanikPuzzle>& schema);

    void RemoveSraf(int index);
    void RemoveSrafDrag(Ref<OnTriggerEnterEvent> relay);
    void SetGorivo();
    void ZupcanikClick();
    /// Does nothing.
    void Click();
    void Press(int id);
    void Drag(int id);
    void Release(int id);
    /// The switch.
    void Check();
    /// Puts misplaced gears home once, for the hint, and shows a free gear.
    void ResetForHint();
    /// Logs the gears that stand right.
    void CheckHints();

    static constexpr int kFirstGear = 4;  ///< The number that gear 0 is bound with.
    static constexpr int kGears = 5;
    static constexpr int kOrderCeiling = 43;

protected:
    void whenStarted() override;

private:
    Object* gear(int k) const;
    Object* opener() const;
    OnTriggerEnterEvent* relayOf(int k) const;
    void raise(int k);
    void screwOut(Object& screw, int index);
    void SecondMiniGame();
    void refreshFade();
    void CheckPrekidac();
    Object* freeGear();

    // Called by name after their delays.
    void ZupcanikDelay();
    void CheckSrafciger();
    void ReturnPrekidac();
    void AchivSound();
    void Finish();
    void ButtonDelay();
    void ReturnBlockDrag();
    void TurnOnColliderById();
};

}  // namespace lk
