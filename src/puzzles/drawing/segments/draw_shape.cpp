/*
 * Judges a figure drawn in one stroke, and moves trails and a hint line for other drawing puzzles.
 * Each frame DrawShape takes the object under the finger, lights it if it is a segment and adds
 * its name to the class-wide stroke. CheckPoint, driven by pointer events, turns the segment just
 * lit into the set forbidden next, which DrawShape reads on later frames. LineShape, Lines, Line
 * and HintLineLaby share none of that state and work through their operations.
 */
#include "puzzles/drawing/segments/draw_shape.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/drawn.hpp"
#include "engine/render/lines.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"
#include "puzzles/drawing/common/drawing_links.hpp"

namespace lk {

LK_COMPONENT(DrawShape);
LK_COMPONENT(CheckPoint);
LK_COMPONENT(LineShape);
LK_COMPONENT(Lines);
LK_COMPONENT(Line);
LK_COMPONENT(HintLineLaby);

namespace {

constexpr std::string_view kTopic = "drawing";
constexpr std::size_t kSegments = 11;  ///< Segments of a whole figure.
constexpr int kFirstDrawingStep = 2;   ///< Plan steps at which lit segments mark steps and lifts go unjudged.
constexpr int kLastDrawingStep = 12;
constexpr float kCloseDelay = 1.3F;     ///< Seconds from the solving lift to the close-up closing.
constexpr float kTrailLift = 0.01F;     ///< World units that a trail lies in front of its object's plane.
constexpr float kHeldDepth = 7.0F;      ///< World z of a finger-led object while pressed.
constexpr float kReleasedDepth = 7.1F;  ///< World z of it once let go.
constexpr int kLabyrinthStep = 1;       ///< The plan step that a labyrinth's hint line stands for.

bool atDrawingSteps() {
    const int step = drawing::currentStep();
    return step >= kFirstDrawingStep && step <= kLastDrawingStep;
}

// Compares whole names: "line_1" is also the start of "line_10" and "line_11", so a substring test
// like `contains` would take line_1 after line_10 for a repeat.
bool holds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool contains(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

}  // namespace

// ---- the figure

void DrawShape::describe(Schema<DrawShape>& schema) {
    using Self = DrawShape;
    schema.field("drawingTable", &Self::drawingTable)
        .field("drawShapeAnim", &Self::drawShapeAnim)
        .field("colliders", &Self::colliders)
        .field("levelScript", &Self::levelScript)
        .field("onFinish", &Self::onFinish)
        .field("referenceStroke", &Self::referenceStroke)
        .field("referenceStrokeBack", &Self::referenceStrokeBack);
    schema.operation("ShowDrawingTable", &Self::ShowDrawingTable)
        .operation("ClearAll", &Self::ClearAll)
        .operation("AnimDelay", &Self::AnimDelay);
}

void DrawShape::whenStarted() {
    tryCombination->clear();
    lastAdded = std::string();
}

void DrawShape::ShowDrawingTable() {
    if (Object* table = drawingTable.get()) table->setActive(true);
}

void DrawShape::everyFrame() {
    if (hint) return;
    const Input& input = engine().input();
    if (input.button(0)) {
        mouseDown = true;
        if (Object* hit = drawing::underFinger()) {
            const std::string& name = hit->name();
            // Tested first, so a forbidden segment clears the stroke instead of joining it.
            // ClearAll empties the forbidden list too, so on the next frame a finger still on that
            // segment lights it as the first of a new stroke.
            if (contains(name, "wrongLine") || holds(disabledLines, name)) {
                ClearAll();
            } else if (contains(name, "line_") && (lastAdded.get() != name || tryCombination->empty())) {
                // The condition above passes over a finger resting on the segment it has just lit,
                // which would otherwise count as a repeat one frame later. A name found here was
                // lit earlier in the stroke.
                if (holds(tryCombination, name)) {
                    ClearAll();
                } else {
                    if (atDrawingSteps()) drawing::setNextStepDone();
                    ColorLine(*hit);
                }
            }
        }
    }
    // At the drawing steps a lift changes nothing: the stroke goes on with the next touch.
    if (input.buttonUp(0) && !atDrawingSteps()) {
        mouseDown = false;
        CheckWin();
    }
}

void DrawShape::ColorLine(Object& segment) {
    lastAdded = segment.name();
    if (auto* sprite = segment.get<Sprite>()) sprite->setEnabled(true);
    tryCombination->push_back(segment.name());
}

void DrawShape::ClearAll() {
    tryCombination->clear();
    disabledLines->clear();
    // Lets the next stroke begin at the vertex where this one ended; otherwise that vertex would
    // take the first entry for a return and clear again.
    CheckPoint::lastEntered = nullptr;
    if (Object* table = drawingTable.get()) {
        for (std::size_t i = 0; i < table->childCount(); ++i) {
            if (auto* sprite = table->child(i).get<Sprite>()) sprite->setEnabled(false);
        }
    }
    logInfo(kTopic, "List cleared");
}

// Counting is enough: everyFrame clears the stroke at a repeat, so eleven names are eleven
// different segments. A lift with ten lit, or with none, ends in ClearAll.
void DrawShape::CheckWin() {
    if (tryCombination->size() != kSegments) {
        ClearAll();
        return;
    }
    logInfo(kTopic, "OK");
    if (Object* table = drawingTable.get()) {
        Object* parent = table->parent();
        Object* grandparent = parent != nullptr ? parent->parent() : nullptr;
        if (grandparent != nullptr) {
            if (auto* box = grandparent->get<BoxCollider>()) {
                box->setEnabled(false);
                engine().destroy(box);
            }
        }
    }
    for (const Ref<BoxCollider>& box : colliders) {
        if (BoxCollider* collider = box.get()) collider->setEnabled(false);
    }
    onFinish.fire();
    // The level finishes right below, while "Front" goes false only 1.3 seconds later. The string
    // repeats the name that `describe` registers.
    invoke("AnimDelay", kCloseDelay);
    if (Level* level = levelScript.get()) level->FinishLevel();
}

void DrawShape::AnimDelay() {
    if (Animator* animator = drawShapeAnim.get()) animator->setBool("Front", false);
}

// ---- vertices

void CheckPoint::describe(Schema<CheckPoint>& schema) {
    using Self = CheckPoint;
    schema.field("line1", &Self::line1)
        .field("line2", &Self::line2)
        .field("line3", &Self::line3)
        .field("line4", &Self::line4)
        .field("disabled1", &Self::disabled1)
        .field("disabled2", &Self::disabled2)
        .field("disabled3", &Self::disabled3)
        .field("disabled4", &Self::disabled4)
        .field("disabledCheckPoint1", &Self::disabledCheckPoint1)
        .field("disabledCheckPoint2", &Self::disabledCheckPoint2)
        .field("disabledCheckPoint3", &Self::disabledCheckPoint3)
        .field("disabledCheckPoint4", &Self::disabledCheckPoint4)
        .field("drawShape", &Self::drawShape);
}

void CheckPoint::whenStarted() {
    lastEntered = nullptr;
    disabled = std::vector<Ref<CheckPoint>>();
}

// The ignore list is checked before anything changes, so an ignoring vertex neither becomes the
// last one entered nor uses up the lit segment.
void CheckPoint::whenPointerEntered() {
    if (!DrawShape::mouseDown) return;
    const std::vector<Ref<CheckPoint>>& ignoring = disabled;
    if (std::any_of(ignoring.begin(), ignoring.end(), [&](const Ref<CheckPoint>& c) { return c.get() == this; }))
        return;
    if (lastEntered.get().get() == this) {
        lastEntered = nullptr;
        if (DrawShape* figure = drawShape.get()) figure->ClearAll();
        return;
    }
    lastEntered = Ref<CheckPoint>(this);
    // Copied before the reset, because the matching below needs the name. The reset also makes
    // everyFrame see the same segment as a new touch, so going back over it after the vertex
    // clears the stroke.
    const std::optional<std::string> arrived = DrawShape::lastAdded;
    DrawShape::lastAdded = std::nullopt;
    // No segment lit since the last vertex matches no line.
    if (!arrived || arrived->empty()) return;
    // Slot i of one table answers slot i of the other: arriving by `line3` stops at i = 2 and
    // takes `disabled3`. The new set replaces the old one; when no line matches, the former sets
    // stay in force.
    const std::string* lines[] = {&line1, &line2, &line3, &line4};
    const std::vector<std::string>* forbidden[] = {&disabled1, &disabled2, &disabled3, &disabled4};
    for (std::size_t i = 0; i < 4; ++i) {
        if (*lines[i] == *arrived) {
            DrawShape::disabledLines = *forbidden[i];
            disabled = disabledCheckPoint1;
            return;
        }
    }
}

// ---- trace shapes

void LineShape::describe(Schema<LineShape>& schema) {
    using Self = LineShape;
    schema.field("slika", &Self::slika)
        .field("colliders", &Self::colliders)
        .field("pieces", &Self::pieces)
        .field("localCounter", &Self::localCounter);
    schema.operation("Enter", &Self::Enter)
        .operation("DeleteTrails", &Self::DeleteTrails)
        .operation("EnableColliders", &Self::EnableColliders);
}

void LineShape::whenStarted() {
    localCounter = 0;
    allPiecesCounter = 0;
}

// With three points, the first two passes only count and the third finishes the shape. With
// `pieces` at 2, the first finish brings the class-wide count to 1 and returns; the next brings it
// to 2 and zooms the room out.
void LineShape::Enter() {
    ++localCounter;
    if (localCounter < static_cast<int>(colliders.size())) return;
    Finish();
    ++allPiecesCounter;
    if (allPiecesCounter < pieces) return;
    for (Object* tagged : engine().findAllWithTag("level")) {
        if (auto* animator = tagged->get<Animator>()) {
            animator->setTrigger("zoomOut");
            break;
        }
    }
}

// Trails are reached through the points, by the object that each relay holds in `otherObj`. Points
// without a relay or a trail are skipped.
void LineShape::hideTrails() {
    for (const Ref<Object>& point : colliders) {
        const Object* o = point.get();
        if (o == nullptr) continue;
        if (auto* relay = o->get<OnTriggerEnterEvent>()) {
            if (Object* trail = relay->otherObj.get()) trail->setActive(false);
        }
    }
}

void LineShape::Finish() {
    hideTrails();
    if (Object* picture = slika.get()) picture->setActive(true);
}

// The picture and `allPiecesCounter` are left alone, so a finished shape that is drawn again adds
// to the room's count again.
void LineShape::DeleteTrails() {
    localCounter = 0;
    hideTrails();
}

void LineShape::EnableColliders() {
    for (Collider* collider : object().getAllInChildren<Collider>(true)) collider->setEnabled(true);
}

// ---- finger-led objects

void Lines::describe(Schema<Lines>& schema) {
    schema.field("trail", &Lines::trail).field("line", &Lines::line);
    schema.operation("OnPress", &Lines::OnPress)
        .operation("OnMove", &Lines::OnMove)
        .operation("OnRelese", &Lines::OnRelese);
}

// Without a template or a pointer position the press changes nothing. Older trails stay as
// children of this object; a new press only points `line` at the new copy.
void Lines::OnPress() {
    const Object* original = trail.get();
    const auto point = kit::pointerPoint(object());
    if (original == nullptr || !point) return;
    const glm::vec3 at{point->x, point->y, point->z - kTrailLift};
    Object& copy = engine().instantiate(*original, at, glm::quat(1, 0, 0, 0), &object());
    copy.transform().setPosition(at);
    copy.setName("line");
    // Makes the copy show even when the template is kept inactive.
    copy.setActive(true);
    line = copy;
}

void Lines::OnMove() {
    Object* current = line.get();
    const auto point = kit::pointerPoint(object());
    if (current == nullptr || !point) return;
    current->transform().setPosition({point->x, point->y, point->z - kTrailLift});
}

// Hides the trail without destroying it: `line` still refers to it, so a move after the lift
// shifts an unseen trail.
void Lines::OnRelese() {
    if (Object* current = line.get()) {
        for (Drawn* drawn : current->getAll<Drawn>()) drawn->setEnabled(false);
    }
}

void Line::describe(Schema<Line>& schema) {
    schema.operation("OnPress", &Line::OnPress)
        .operation("OnMove", &Line::OnMove)
        .operation("OnRelese", &Line::OnRelese);
}

// Sets the held depth once; OnMove then takes all three coordinates from `pointerPoint`.
void Line::OnPress() {
    if (const auto point = kit::pointerPoint(object()))
        object().transform().setPosition({point->x, point->y, kHeldDepth});
}

void Line::OnMove() {
    if (const auto point = kit::pointerPoint(object())) object().transform().setPosition(*point);
}

// Changes the depth alone, so the object stays at the x and y where the finger left it.
void Line::OnRelese() {
    glm::vec3 at = object().transform().position();
    at.z = kReleasedDepth;
    object().transform().setPosition(at);
}

void HintLineLaby::describe(Schema<HintLineLaby>& schema) {
    schema.operation("LineRendererOff", &HintLineLaby::LineRendererOff)
        .operation("RenderOffDelay", &HintLineLaby::RenderOffDelay);
}

void HintLineLaby::LineRendererOff(float delay) { invoke("RenderOffDelay", delay); }

// The step is marked even if the object has no Polyline; without a plan, only the line goes out.
void HintLineLaby::RenderOffDelay() {
    if (auto* line = object().get<Polyline>()) line->setEnabled(false);
    if (HintWithAssets* plan = drawing::plan()) plan->SetStepDone(kLabyrinthStep);
}

}  // namespace lk
