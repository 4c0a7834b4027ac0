#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Animator;
class BoxCollider;
class Level;
template <typename T>
class Schema;

/// The one-stroke figure: eleven segments, "line_1" to "line_11", children of `drawingTable`, that the finger must
/// light in one stroke without passing a segment twice or touching one named "wrongLine". The vertices between
/// them (`CheckPoint`) tell which segments may follow the one that the finger came by. A lift with all eleven lit
/// solves the room; anything else clears the figure. While the plan stands at its drawing steps, 2 to 12, each lit
/// segment marks a step and lifts are not judged, and while the kit's hint plays the figure, the finger is ignored.
///
/// It knows the segments by their names: no other collider under the finger may have "line_" or "wrongLine" in its
/// name. The shared state is class-wide: one figure to a scene.
class DrawShape final : public Component {
public:
    /// The figure's hint is playing: the figure ignores the finger. Only the kit's child-sprite hint writes it.
    static inline ClassWide<bool> hint{false};
    static inline ClassWide<std::vector<std::string>> tryCombination;  ///< Segments lit in this stroke, in order.
    /// Segments that may not be touched next: a copy of the list that the last vertex passed gives.
    static inline ClassWide<std::vector<std::string>> disabledLines;
    static inline ClassWide<bool> mouseDown{false};  ///< The finger is held; vertices react only then.
    /// The segment lit last; none right after a vertex, "" before the first stroke.
    static inline ClassWide<std::optional<std::string>> lastAdded;

    Ref<Object> drawingTable;                 ///< Its children are the segments, each a hidden sprite and a collider.
    Ref<Animator> drawShapeAnim;              ///< The close-up's animator, with the bool "Front".
    std::vector<Ref<BoxCollider>> colliders;  ///< Switched off when the figure is solved.
    Ref<Level> levelScript;                   ///< The room.
    /// Fired by every lift with eleven segments lit, so also by each lift after the figure is solved.
    Event onFinish;
    /// Two whole stroke orders of the figure, for reference; the vertices do the judging.
    std::vector<std::string> referenceStroke{"line_5",  "line_2", "line_4", "line_6", "line_8", "line_10",
                                             "line_11", "line_9", "line_1", "line_3", "line_7"};
    std::vector<std::string> referenceStrokeBack{"line_7", "line_10", "line_8",  "line_6", "line_4", "line_2",
                                                 "line_1", "line_3",  "line_11", "line_9", "line_5"};

    static void describe(Schema<DrawShape>& schema);

    /// Shows the figure.
    void ShowDrawingTable();
    /// Forgets the stroke: every segment dark, no forbidden segment, no vertex entered. The segment lit last is kept,
    /// so a finger still on it lights it again as the first of a new stroke.
    void ClearAll();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void ColorLine(Object& segment);
    void CheckWin();
    void AnimDelay();
};

/// A vertex of the figure. When the finger, held down, comes onto it by one of its segments, the segments that may
/// not follow that one become the figure's forbidden set, and the vertices in `disabledCheckPoint1` stop reacting.
/// Coming back to the vertex just left clears the figure.
class CheckPoint final : public Component {
public:
    static inline ClassWide<Ref<CheckPoint>> lastEntered;            ///< The vertex entered last, or none.
    static inline ClassWide<std::vector<Ref<CheckPoint>>> disabled;  ///< Vertices that ignore the finger.

    std::string line1, line2, line3, line4;  ///< Names of the segments that meet here; "" for none.
    /// The segments that may not follow an arrival by `line1` to `line4`.
    std::vector<std::string> disabled1, disabled2, disabled3, disabled4;
    /// The vertices that ignore the finger once it has passed here, whichever segment it came by.
    std::vector<Ref<CheckPoint>> disabledCheckPoint1;
    /// Parallel to `disabled2` to `disabled4`; nothing reads them.
    std::vector<Ref<CheckPoint>> disabledCheckPoint2, disabledCheckPoint3, disabledCheckPoint4;
    Ref<DrawShape> drawShape;  ///< The figure.

    static void describe(Schema<CheckPoint>& schema);

protected:
    void whenStarted() override;
    void whenPointerEntered() override;
};

/// A shape of trigger points that a finger-led trail passes; once all are passed, its picture shows. Every pass
/// counts, a repeated one too, and each from the last point on finishes the shape again.
class LineShape final : public Component {
public:
    static inline ClassWide<int> allPiecesCounter{0};  ///< Shapes finished in this room, repeats included.

    Ref<Object> slika;                   ///< The picture shown when the shape is done.
    std::vector<Ref<Object>> colliders;  ///< The points, each with a trigger relay for the trail.
    int pieces = 1;                      ///< Shapes in the room; the room zooms out when they are all done.
    int localCounter = 0;                ///< Passes counted on this shape.

    static void describe(Schema<LineShape>& schema);

    /// One point was passed.
    void Enter();
    /// Hides the trails that touched the points and starts counting again.
    void DeleteTrails();
    /// Switches on every collider under the shape.
    void EnableColliders();

protected:
    void whenStarted() override;

private:
    void Finish();
    void hideTrails();
};

/// A trail that follows the finger in the plane of its object: each press starts a new one.
class Lines final : public Component {
public:
    Ref<Object> trail;  ///< The trail object copied for each press.
    Ref<Object> line;   ///< The trail of the present press, named "line".

    static void describe(Schema<Lines>& schema);

    void OnPress();
    void OnMove();
    void OnRelese();
};

/// An object that follows the finger in its own plane, lifted a little towards the camera while held.
class Line final : public Component {
public:
    static void describe(Schema<Line>& schema);

    void OnPress();
    void OnMove();
    void OnRelese();
};

/// A labyrinth's hint line, which goes out after a delay and marks plan step 1.
class HintLineLaby final : public Component {
public:
    static void describe(Schema<HintLineLaby>& schema);

    void LineRendererOff(float delay);

private:
    void RenderOffDelay();
};

}  // namespace lk
