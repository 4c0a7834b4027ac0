#pragma once

#include <string>
#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class BackgroundController;
class BoxCollider;
class Counter;

namespace tile_turns {

inline constexpr float kHexStep = 60.0F;        ///< Degrees a wire tile turns at a tap.
inline constexpr float kTriangleStep = 120.0F;  ///< Degrees a triangle turns at a tap.
inline constexpr int kTrianglePositions = 3;    ///< Taps that bring a triangle back to right.
inline constexpr float kTurnPerFrame = 19.0F;   ///< Degrees a turning triangle moves each frame.

/// Whether a wire tile at `angle` (degrees, read in 0 to 360) stands right: within 5 of 0, or of 180 for the tile
/// that is drawn upside down. `open` leaves the bounds out, as the tap's test does; the finish check keeps them.
bool tileRight(float angle, bool upsideDown, bool open);
/// One frame of a triangle's turn: where it stands after the frame, and whether the turn has ended there.
struct TurnFrame {
    float angle = 0.0F;
    bool done = false;
};
/// Given the angle read after this frame's step and the turn's target: a turn ends once it is within a degree of
/// its target, or when it aimed at a full circle and passed it.
TurnFrame turnFrame(float angleAfterStep, float target);

}  // namespace tile_turns

/// The cellar's board of hexagonal wire tiles. Each tap turns a tile by 60 degrees; when every tile's wire lies in
/// place, the room's light comes on, the smoke stops, the place for the hose opens and the close-up closes.
class PlocaZice final : public Component {
public:
    std::vector<Ref<Object>> plocice;  ///< The tiles, in the order the hint walks them.
    Ref<BoxCollider> ploca;            ///< The close-up's collider, on the object of its controller.
    Ref<Object> pointer;               ///< The hint's tap pointer over the board.
    Ref<Object> svetlo;                ///< The room light, whose child 0 comes on at the finish.
    Ref<Object> smoke;                 ///< Goes at the finish.
    Ref<BackgroundController> bc;      ///< The room, whose open close-up is cleared at the finish.
    Ref<Counter> cou;                  ///< Counts this board solved.
    Ref<Object> crevoPos;              ///< The place for the hose, shown at the finish.
    Ref<Object> crevo;                 ///< The hose in hand, whose destination becomes `crevoPos`.
    bool once = false;                 ///< The hint check has run.

    static void describe(Schema<PlocaZice>& schema);

    /// A tap on a tile.
    void Rotate(Ref<Object> tile);
    /// The hint's check: marks the steps of tiles already right, once; the plan's delay goes to 0 every time.
    void CheckHintFinished();

private:
    Routine CheckFinish();
    static bool right(const Object& tile, bool open);
};

/// One triangle of the box lid.
struct TrianglePiece {
    int currentPos = 0;         ///< Taps since the right position, modulo 3; 0 is right. Set to match the start.
    float currentAngle = 0.0F;  ///< The target of the running turn, in degrees.

    static void describe(Record<TrianglePiece>& record);
};

/// The box lid of triangles: each tap turns a triangle by 120 degrees in a short turn, and counts. When every
/// triangle's count is back at 0, the close-up closes and the opened box shows. The triangles are judged by their
/// counts alone, so each must start at an angle that its `currentPos` matches.
///
/// Its children are the triangles in id order, each with a child 0 carrying its 2D polygon collider and tap events;
/// its last child is no triangle.
class TrianglePuzzle final : public Component {
public:
    std::vector<TrianglePiece> pieces;  ///< One a triangle, in child order.
    Ref<Object> otvoren;                ///< The opened box, shown at the end.
    Ref<Object> pointerClick;           ///< The hint's tap pointer.
    int currentPiece = 0;               ///< Index of the triangle turning.
    Ref<Object> currentObj;             ///< Its object.
    bool rotate = false;                ///< A turn is running.
    bool once = false;                  ///< The hint check has run.
    bool onceTwo = false;               ///< The taps were switched on once.

    static void describe(Schema<TrianglePuzzle>& schema);

    /// A tap on triangle `id`, counted from 1. Dropped while another turns.
    void Click(int id);
    void CheckAlreadyDone();
    void EnableAll();
    void DisableAll();

protected:
    void everyFrame() override;

private:
    void CheckFinish();
    void Finish();
    void DoAfterFinish();
    std::size_t pieceCount() const;
};

}  // namespace lk
