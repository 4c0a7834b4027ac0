#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;
class Collider;
class Object;
template <typename T>
class Schema;

namespace cycle {

/// Tiles on the board, and slots around it.
inline constexpr std::size_t kTiles = 6;
/// The slot each tile starts on: tile 0 on slot 0, tile 1 on slot 2, and so on. Never in order.
inline constexpr std::array<int, kTiles> kStartSlots = {0, 2, 4, 5, 3, 1};

/// Whether tiles lie in order around the slots from any starting slot: with `slots[i]` the slot of tile i, each
/// tile's next (tile 0 after the last) lies on the following slot, where slot 0 follows the last slot. A pair also
/// passes when the next tile lies on slot 0 or this one on the last; with each slot taken once this is the same as
/// `slots[i] == (slots[0] + i) mod L`.
bool inCycleOrder(const std::vector<int>& slots);

}  // namespace cycle

/// Six tiles on six slots that must follow one another around the slots, starting anywhere: a life cycle put in
/// order. A tap selects a tile (it pulses) and a tap on another exchanges their slots; a tile dragged onto another
/// does the same. The tiles are the puzzle's children, each with `Pulsing`, `newDrag`, a trigger box with a body and
/// `ObjectClickEvents`. The close-up's animator is on the puzzle's parent, the room's `Level` three levels above.
class PuzzleBio final : public Component {
public:
    std::vector<Ref<Object>> pieces;   ///< The tiles, at least six.
    std::vector<glm::vec3> positions;  ///< Each slot's local position, by slot id.
    Event onSwitch;                    ///< Fired at every swap.
    Ref<BoxCollider> bc;               ///< Removed at the finish.
    Ref<Object> bc2;                   ///< Carries a box collider and tap events; both removed at the finish.
    Ref<BoxCollider> background;       ///< Removed at the finish.

    int counter = 0;       ///< 0 with nothing selected, 1 with a tile selected.
    Ref<Object> selected;  ///< The selected tile; kept after a swap until the next selection replaces it.

    /// The puzzle of the scene, set when it starts.
    static inline ClassWide<Ref<PuzzleBio>> instance;

    static void describe(Schema<PuzzleBio>& schema);

    /// Selects `obj`, or exchanges it with the selected tile and tests the board.
    void SelectPiece(Ref<Object> obj);
    /// Every tile back on its starting slot.
    void RestartMiniGame();
    /// Drops the selection.
    void DeactivatePulse();
    /// Switches listener `index` of `onSwitch` off.
    void DeactivateListener(int index);
    /// Switches listener `index` of `onSwitch` on for the running game.
    void ActivateListener(int index);

protected:
    void whenStarted() override;

private:
    bool finishing = false;  ///< The finish has started.
    void placeAtStart();
    void testBoard();
    Routine FinishDelay();
    /// Called by name 0.4 s after the close-up went back: solves the room.
    void FinishRoom();
};

/// A life-cycle tile's tap selection and its pulse between 0.8 and its own scale while selected.
class Pulsing final : public Component {
public:
    int currentPositionId = 0;                ///< The slot the tile lies on; content gives the starting one.
    bool puls = false;                        ///< Selected: the pulse runs only while it is set.
    bool scaleUp = false;                     ///< Shrinking towards `scaleUpSize`.
    bool scaleDown = false;                   ///< Growing back to `normalScaleSize`.
    bool scaleUpDown = false;                 ///< Each end of the pulse starts the other.
    float speed = 0.0F;                       ///< Share of the way covered this frame, rising by the frame time.
    glm::vec3 scaleUpSize{0.8F, 0.8F, 1.0F};  ///< The pulse's small end; set when it starts.
    glm::vec3 normalScaleSize{1.0F};          ///< The tile's own local scale, taken when it starts.
    glm::vec3 oldPosition{0.0F};              ///< World position at the last press.

    static void describe(Schema<Pulsing>& schema);

    void Pressed();
    void Relesed();
    /// Selects the tile, unless it was dragged away since the press.
    void Clicked();

protected:
    void whenStarted() override;
    void everyFrame() override;
};

/// Drags a life-cycle tile by its centre within world bounds; let go on another tile, the two exchange slots, and
/// anywhere else it goes back to where it was pressed.
class newDrag final : public Component {
public:
    float xMin = 0.0F;  ///< World bounds of the dragged tile.
    float xMax = 0.0F;
    float yMin = 0.0F;
    float yMax = 0.0F;
    Ref<Object> selected;         ///< The tile itself: it can be dragged only when this is set.
    float range = 0.3F;           ///< World units in x or y beyond which the press is a drag.
    glm::vec3 oldPosition{0.0F};  ///< World position at the last press.
    Ref<Object> otherObj;         ///< Another tile touching this one.

    static void describe(Schema<newDrag>& schema);

    void Pressed();
    void draging();
    void Relese();

protected:
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;
};

}  // namespace lk
