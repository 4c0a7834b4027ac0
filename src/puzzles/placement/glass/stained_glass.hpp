#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class AssetItemMouseController;
class MiniGameContrloller;
class Object;
class OnTriggerEnterEvent;
class ZoomAnimation;
template <typename T>
class Schema;

namespace glass {

/// The plan steps whose being done together locks four slots at once.
inline constexpr int kLockSteps[] = {3, 4, 5, 6};
/// The slots, by their index in the controller's list, that those steps lock.
inline constexpr int kLockedSlots[] = {1, 4, 5, 7};
/// Whether every lock step is done in a plan's done flags; a plan too short for them has not done them.
bool lockStepsDone(const std::vector<bool>& stepsDone);

}  // namespace glass

class VitrazHelper;

/// A broken stained-glass window: every opening (a `VitrazHelper`) needs the glass piece of its own colour. When all
/// are right the whole window replaces the broken one, every collider of the puzzle goes, and 2 s later `onFinish`
/// fires and the close-up closes. It finishes no room itself.
///
/// Its first child is the close-up's opener, with the `MiniGameContrloller`, and the close-up's `ZoomAnimation` lies
/// in that child or below it.
class VitrazCounter final : public Component {
public:
    static inline ClassWide<Ref<VitrazCounter>> instance;  ///< The window created last; the hint pointer reads it.
    std::vector<Ref<VitrazHelper>> helpers;                ///< The slots, in a fixed order.
    std::vector<Ref<Object>> pieces;                       ///< The glass pieces; each has an animator with "pulse".
    Event onFinish;
    bool once = false;                         ///< The slots' colour children have been hidden.
    Ref<Object> slomljen;                      ///< The broken window.
    Ref<Object> ceo;                           ///< The whole window.
    Ref<AssetItemMouseController> stakloMove;  ///< The glass item "14.5-Staklo" of the inventory, if any.

    static void describe(Schema<VitrazCounter>& schema);

    /// Gives back every piece that lies in a wrong slot, before a hint shows anything.
    void CheckAllForPiece();
    void DisableColliders();
    void test();
    void CheckIfStakloSelected();
    void StakloRelease();
    void DeactivateAllAnimations();
    void CheckFinish();

    MiniGameContrloller* closeUp() const;
    ZoomAnimation* fade() const;

protected:
    void whenCreated() override;

private:
    Routine Finish();
};

/// An opening of the window, which shows a placed piece itself: child k is the glass of colour k in its shape. A tap
/// with a piece chosen places it, and a tap with none gives the placed piece back. It lies three parents below the
/// close-up's `ZoomAnimation`.
class VitrazHelper final : public Component {
public:
    Ref<VitrazCounter> vc;
    Ref<Object> current;     ///< The piece placed here.
    int ID = 0;              ///< The colour it needs.
    bool goodPlace = false;  ///< It holds a piece of its colour.
    int stepToFinish = 0;    ///< The plan step it marks.
    Ref<Object> pointer;     ///< A hint marker; while it shows, a right piece locks the slot and hides it.

    static void describe(Schema<VitrazHelper>& schema);

    void ClickOnPlace();
    void DestroySelfCollider();
    /// Judges the slot: marks its step while right, unmarks it otherwise.
    void CheckPlace();
    /// Gives back a wrong piece; a right slot and an empty one stay as they are.
    void Clear();

    /// Shows `piece` here, hidden from the tray.
    void place(Object& piece);
    /// Shows the placed piece at its home again and empties its colour here.
    void giveBack();

private:
    void showColour(int colour, bool on);
    void refreshFade();
};

/// A glass piece in the tray: dragged by the finger's movement onto a slot, or tapped (it pulses) and then a slot
/// tapped. It lies three parents below the close-up's `ZoomAnimation`, and its relay's partner is the slot it is
/// held over.
class VitrazPiece final : public Component {
public:
    int colorID = 0;                                ///< Its colour, an index into the slots' children.
    Ref<Object> startPos;                           ///< Its home in the tray.
    glm::vec3 oldPosition{0.0F};                    ///< The finger's world point at the last press or drag step.
    Ref<OnTriggerEnterEvent> otee;                  ///< Its relay.
    static inline ClassWide<Ref<Object>> selected;  ///< The piece chosen by a tap.

    static void describe(Schema<VitrazPiece>& schema);

    void Press();
    void Drag();
    void Release();
    void Click();
};

}  // namespace lk
