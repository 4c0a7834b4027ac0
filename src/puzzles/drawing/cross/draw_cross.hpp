#pragma once

#include <string>
#include <vector>

#include "engine/render/picture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class BoxCollider;
class Camera;
class Level;
class Material;
class PointerPokretHallper;
class Polyline;
class Sprite;
template <typename T>
class Schema;

/// The drawing table of the cross: a 5 x 5 grid of dots on which one stroke must go round the cross's outline,
/// twelve dots one diagonal apart, and come back to its first dot. A lift judges the stroke: a wrong one blinks and
/// goes, the right one plays the finishing show, closes the close-up and solves the room. A playing hint builds the
/// stroke dot by dot under the hint pointer; lifts at the plan's steps 3 to 13 are not judged, so that the hinted
/// stroke survives them.
///
/// The dots are copies of `dot` made one second after the table first shows, at fixed world positions one unit
/// apart around the origin, then moved under `DrawingTable` after its child 0. It knows them by their names: no
/// other collider under the finger may have "dot_" in its name.
class DrawLineCross final : public Component {
public:
    Ref<Object> DrawingTable;  ///< Holds the dots; its parent carries the close-up's animator ("Front").
    Ref<Object> dot;           ///< The dot copied 25 times: a sprite and a box collider.
    /// Draws the stroke. Its sorting order is set five below the dot's, so that the line runs under the dots.
    Ref<Polyline> lineR;
    Ref<BoxCollider> background;  ///< Off while a hint plays and while the dots are being shown.
    /// The hint pointer's walker, which gets the outline's dots in order; may be none.
    Ref<PointerPokretHallper> helper;
    Picture normalDot;       ///< A dot at rest.
    Picture redDot;          ///< A dot in the stroke, shown tinted.
    Picture innerDot;        ///< A dot inside the cross, in the finishing show.
    Picture outerDot;        ///< A dot outside the cross, in the finishing show and a wrong stroke's blink.
    Event onConnect;         ///< A dot was joined (also on a step back, and every frame on a dot already red).
    Event onMistake;         ///< A stroke of the wrong length was lifted.
    Event onRestart;         ///< Any wrong stroke was lifted.
    Event onFinish;          ///< The right stroke was lifted.
    Ref<Level> levelScript;  ///< The room.
    Ref<Camera> HudCamera;   ///< Read only for its fallback: the camera of "Main Camera".
    std::vector<std::string> winCombination;  ///< The outline, from `cross::outline`.

    std::vector<Ref<Object>> currentDots;  ///< The stroke, in order.
    std::string lastAdded;                 ///< Name of the last dot taken; "" when none.
    bool startedLineRenderer = false;      ///< A stroke is under way.
    bool showOnce = false;                 ///< The dots have been made.
    bool once = false;                     ///< The background was switched off for a hint.
    bool finish = false;                   ///< Solved: the finger is ignored from now on.

    static void describe(Schema<DrawLineCross>& schema);

    /// The table opens: the dots are made (the first time) and shown one second later.
    void ShowDrawingTable();
    /// Hides every dot and switches its collider off.
    void HideDots();
    /// Puts the dots back to rest and forgets the stroke, after `delay` seconds.
    void Restart(float delay);

protected:
    void whenBuilt() override;
    void whenEnabled() override;
    void whenStarted() override;
    void everyFrame() override;

private:
    void test();
    void testTwo();
    void delay();
    void CheckWin();
    Routine WrongSelected();
    Routine FinishLeve();

    void stroke(Object& hit);
    void takeNext(Object& hit);
    void redraw();
    void setBoxCollider(Object& o, bool on);
    void show(Object& o, const Picture& picture, bool tinted);
    bool showsRed(const Object& o) const;
    bool inStroke(const Object& o) const;
    void paintFigure();
    void paintPlain();
    /// Applies `f` to children 1 to the last of the table.
    template <typename F>
    void eachDot(F&& f);
};

/// The older form of the cross table: it draws a line through the dots the finger passes and tells in its log
/// whether the line came back to its start, and nothing more. It judges nothing and never solves a room.
class DrawCross final : public Component {
public:
    Ref<Object> DrawingTable;               ///< Holds the dots.
    Ref<Object> dot;                        ///< The dot copied 25 times.
    Ref<Material> materialForLineRenderer;  ///< Gives the added line its colour.
    Ref<Camera> HudCamera;                  ///< Read only for its fallback: the camera of "Main Camera".
    std::vector<int> winCombination;        ///< Grid indices of the outline, never consulted.

    static void describe(Schema<DrawCross>& schema);

    /// Shows the table and makes the dots.
    void ShowDrawingTable();
    /// The same, for the computer's tap.
    void ClickedOnComputer();

protected:
    void whenEnabled() override;
    void everyFrame() override;

private:
    void clear();

    Ref<Object> first;               ///< The dot the line started on, which carries it.
    Ref<Object> previous;            ///< The dot added last.
    std::vector<std::string> names;  ///< Names of the dots passed, the first included.
    std::vector<glm::vec3> points;   ///< The line's points, in the first dot's local space.
    bool lineExists = false;
};

/// Takes the camera of the object named "Main Camera" when `camera` is unset, as both cross tables do when enabled.
void fallBackToMainCamera(Ref<Camera>& camera);

}  // namespace lk
