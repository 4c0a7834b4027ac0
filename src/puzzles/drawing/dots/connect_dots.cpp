/*
 * Runs a board where dots are joined by line segments and the set of joined segments is compared
 * with a list of drawings. The dots turn pointer events into calls: a press starts a stroke,
 * entering or clicking another dot records a segment number in the board's `lines` and moves
 * lastDot and previousDot, and only then has the board draw it. A lift leads to CheckDrawing,
 * which completes a drawing or restarts. A completion locks the board until ShowDrawing clears it
 * a second later. Once all drawings are finished, the printed paper appears when paper and
 * kertridz are ready too.
 */
#include "puzzles/drawing/dots/connect_dots.hpp"

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/render/lines.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/actions/animation_bools.hpp"
#include "kit/faders/faders.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/drawing/common/drawing_links.hpp"
#include "puzzles/drawing/routes/ticket_machine.hpp"

namespace lk {

LK_COMPONENT(DrawObject);
LK_COMPONENT(KugliceInformatika);

namespace {

constexpr float kShowTime = 1.0F;           ///< Seconds a completed drawing stays on show.
constexpr float kPointerDragDelay = 0.02F;  ///< Seconds from a completion to the hint pointers going.
constexpr float kLastHintDelay = 0.1F;      ///< Seconds from the last drawing to its hint marked done.
constexpr float kCloseDelay = 1.0F;         ///< Seconds from the last drawing to the close-up closing.
constexpr float kPrintDelay = 2.0F;         ///< Seconds from the last drawing to the first chance to print.
constexpr int kLastHint = 3;                ///< The hint that the last drawing ends, and that a tapped one finishes.
constexpr int kReopenListener = 0;          ///< The close-up's close listener that a completion switches back on.
constexpr int kResetListener = 6;           ///< The close-up's close listener that the finished board switches off.
/// This room's plan: the step each of the first four drawings marks once it is completed.
constexpr int kDrawingLastStep[] = {14, 22, 29, 38};
constexpr int kMovedStep = 8;  ///< The step that the first drawing hands on to hint `kMovedStepHint`.
constexpr int kMovedStepHint = 4;

bool listed(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

HintWithAssets* plan() { return drawing::plan(); }

bool stepDone(int step) {
    const HintWithAssets* p = plan();
    // Without a plan, or for a step outside it, the answer is "done", so the caller has nothing to
    // mark.
    if (p == nullptr || step < 0 || static_cast<std::size_t>(step) >= p->stepsDone.size()) return true;
    return p->stepsDone[static_cast<std::size_t>(step)];
}

void markStep(int step) {
    if (HintWithAssets* p = plan()) p->SetStepDone(step);
}

/// The plan's object for its current step, or null.
const Object* currentStepObject() {
    const HintWithAssets* p = plan();
    const int step = drawing::currentStep();
    // The bounds check covers a plan with fewer objects than steps, and a current step below 0.
    if (p == nullptr || step < 0 || static_cast<std::size_t>(step) >= p->stepObject.size()) return nullptr;
    return p->stepObject[static_cast<std::size_t>(step)].get();
}

void hide(const Ref<Object>& o) {
    if (Object* shown = o.get()) shown->setActive(false);
}

}  // namespace

void DrawObject::FinishedDrawings::describe(Record<FinishedDrawings>& record) {
    using R = FinishedDrawings;
    record.field("finished", &R::finished)
        .field("finishedLines", &R::finishedLines)
        .field("steps", &R::steps)
        .field("finishedDrawing", &R::finishedDrawing);
}

void DrawObject::describe(Schema<DrawObject>& schema) {
    using Self = DrawObject;
    // The operations "ShowDrawing", "PointerDragDelay", "test", "Delay" and "PrintPaper" are also
    // passed to invoke by name, so renaming one means changing both places.
    schema.field("line", &Self::line)
        .field("finishedDrawings", &Self::finishedDrawings)
        .field("pointerDrag", &Self::pointerDrag)
        .field("pointerClick", &Self::pointerClick)
        .field("printer", &Self::printer)
        .field("paperOne", &Self::paperOne)
        .field("paperTwo", &Self::paperTwo);
    // The dots call StartDrawing, AddLine and AddNewLine with their positions; content has no need to.
    schema.operation("CheckDrawing", &Self::CheckDrawing)
        .operation("CheckFinish", &Self::CheckFinish)
        .operation("PrintPaper", &Self::PrintPaper)
        .operation("SetPaperReady", &Self::SetPaperReady)
        .operation("SetKertridzReady", &Self::SetKertridzReady)
        .operation("DeactivateSteps", &Self::DeactivateSteps)
        .operation("Restart", &Self::Restart)
        .operation("ShowDrawing", &Self::ShowDrawing)
        .operation("PointerDragDelay", &Self::PointerDragDelay)
        .operation("test", &Self::test)
        .operation("Delay", &Self::Delay);
}

// ---- parts

Object* DrawObject::segments() const { return object().childCount() > 0 ? &object().child(0) : nullptr; }

// A segment with its first point set and its second at the same place, under the segment container.
Polyline* DrawObject::newSegment(const glm::vec3& first) {
    const Object* original = line.get();
    Object* container = segments();
    if (original == nullptr || container == nullptr) return nullptr;
    Object& copy = engine().instantiate(*original, transform().position(), glm::quat(1, 0, 0, 0), container);
    copy.setActive(true);
    auto* segment = copy.get<Polyline>();
    if (segment == nullptr) return nullptr;
    // Adds a point and fills it, twice. With an original that has no points this gives indices 0
    // and 1, and the callers rely on that: 0 is the fixed start and 1 the end they move. The
    // original must therefore hold no points of its own.
    segment->setPositionCount(segment->positionCount() + 1);
    segment->setPosition(segment->positionCount() - 1, first);
    segment->setPositionCount(segment->positionCount() + 1);
    segment->setPosition(segment->positionCount() - 1, first);
    return segment;
}

// The segment that followed the finger goes; the one before it is current again (the first when only one is left).
void DrawObject::dropLastSegment() {
    Object* container = segments();
    if (container == nullptr || container->childCount() == 0) return;
    const std::size_t count = container->childCount();
    Object& last = container->child(count - 1);
    // Of three segments, child 2 goes and child 1 becomes current.
    lr = Ref<Polyline>(container->child(count > 1 ? count - 2 : 0).get<Polyline>());
    engine().destroy(&last);
}

void DrawObject::switchBoardColliders(bool on) {
    // Used as a pair: complete switches the colliders off for the show and ShowDrawing switches
    // them on again.
    for (BoxCollider* box : object().getAllInChildren<BoxCollider>(false)) box->setEnabled(on);
}

void DrawObject::closeUpListener(int index, bool on) {
    auto* closeUp = object().getInParent<MiniGameContrloller>();
    // A board that is not inside a close-up has no listeners to switch, and the call does nothing.
    if (closeUp == nullptr) return;
    if (on) {
        closeUp->ActivateListenerOnClose(index);
    } else {
        closeUp->DeactivateListenerOnClose(index);
    }
}

// ---- strokes

void DrawObject::whenStarted() {
    // `drawing` belongs to the class and not to one board, so a value left by an earlier board
    // would otherwise carry over.
    drawing = false;
    lr = Ref<Polyline>();
    lastDot = Ref<Object>();
    previousDot = Ref<Object>();
}

void DrawObject::StartDrawing(glm::vec3 startPos) {
    // The segment starts with no length, both ends on the dot. followMouse then lets everyFrame
    // pull its free end to the finger.
    lr = Ref<Polyline>(newSegment(startPos));
    drawing = true;
    followMouse = true;
}

void DrawObject::everyFrame() {
    // While touch is locked or a completed drawing is on show, lifts are ignored along with moves.
    if (!TouchController::interactable || show) return;
    if (followMouse) {
        const Camera* camera = Camera::main();
        Polyline* segment = lr.get();
        if (camera != nullptr && segment != nullptr && segment->positionCount() > 1) {
            // The finger is read at the board's own depth, where its dots and lines lie.
            const float depth = transform().position().z - camera->object().transform().position().z;
            // The depth is the distance along z from camera to board: a board at z = 0 seen from z
            // = -10 gives 10.
            const glm::vec2 screen = engine().input().pointerPosition();
            // Only the free end moves; point 0 stays on the dot where the segment began.
            segment->setPosition(1, camera->screenToWorldPoint({screen.x, screen.y, depth}));
        }
    }
    // A lift is judged only while a stroke is under way, so a tap elsewhere does not cause a
    // restart.
    if (engine().input().buttonUp(0) && drawing) CheckDrawing();
}

void DrawObject::AddLine(glm::vec3 dotPos) {
    followMouse = false;
    if (Polyline* segment = lr.get(); segment != nullptr && segment->positionCount() > 1)
        segment->setPosition(1, dotPos);
    drawing::playSound(SOUND_IDS::DOTS_CONNECTED);
    // A new segment starts from the dot just reached, so a dragged stroke has one segment more
    // than it has joins. Three dots give two joined segments and one trailing after the finger,
    // which dropLastSegment removes.
    lr = Ref<Polyline>(newSegment(dotPos));
    drawing = true;
    followMouse = true;
    if (drawing::hintPlays()) {
        // During a hint each dot joined by dragging uses up one step of the plan.
        drawing::setNextStepDone();
        hide(pointerDrag);
        if (HintWithAssets* p = plan()) p->delay = 0.0F;
    }
}

void DrawObject::AddNewLine(glm::vec3 dotPos) {
    followMouse = false;
    // Records that the last join was a click. Such a segment has both ends on dots and nothing
    // trails after it, so CheckDrawing and complete must not drop it.
    newLineClick = true;
    drawing::playSound(SOUND_IDS::DOTS_CONNECTED);
    const Object* from = previousDot.get();
    // The caller has already moved the old lastDot into previousDot, and the segment is drawn from
    // there. Without such a dot it has no length.
    Polyline* segment = newSegment(from != nullptr ? from->transform().position() : dotPos);
    if (segment != nullptr) segment->setPosition(1, dotPos);
    lr = Ref<Polyline>(segment);
    drawing = true;
    if (drawing::hintPlays()) {
        drawing::setNextStepDone();
        hide(pointerDrag);
        if (HintWithAssets* p = plan()) p->delay = 0.0F;
    }
}

void DrawObject::Restart() {
    // A hinted stroke is never thrown away here. CheckDrawing depends on this early return and
    // tidies up after the call itself.
    if (drawing::hintPlays()) return;
    drawing::playSound(SOUND_IDS::ERROR);
    if (Polyline* segment = lr.get()) segment->setPositionCount(0);
    followMouse = false;
    lastDot = Ref<Object>();
    previousDot = Ref<Object>();
    if (Object* container = segments()) {
        for (std::size_t i = 0; i < container->childCount(); ++i) engine().destroy(&container->child(i));
    }
    // The numbers have to go with the segments. Any left over would make joiningSegment refuse
    // those joins in the next stroke and would spoil the count in CheckDrawing.
    lines.clear();
    drawing = false;
}

// ---- judging

void DrawObject::CheckDrawing() {
    for (std::size_t i = 0; i < finishedDrawings.size(); ++i) {
        const FinishedDrawings& candidate = finishedDrawings[i];
        // Equal counts make the one-way test below enough: `lines` holds no repeats, so if all its
        // numbers are listed the two sets are the same. The order of drawing does not matter: 5, 3
        // matches 3, 5 but not 3, 7.
        if (candidate.finished || candidate.finishedLines.size() != lines.size()) continue;
        check = std::all_of(lines.begin(), lines.end(),
                            [&](int segment) { return listed(candidate.finishedLines, segment); });
        if (check) {
            // The first unfinished drawing that matches wins, and the rest are not looked at.
            complete(i);
            return;
        }
        // Outside a hint this empties the stroke, so that no later drawing can match it.
        Restart();
    }
    Restart();
    // Past this point a hint is playing, so Restart did nothing and the joined segments are still
    // there.
    if (!drawing::hintPlays()) return;
    // A lift after a click, or with nothing following the finger, has no trailing segment to
    // remove, so only the flag is reset.
    if (!followMouse || newLineClick) {
        newLineClick = false;
    } else {
        followMouse = false;
        dropLastSegment();
    }
}

void DrawObject::complete(std::size_t index) {
    drawing::playSound(SOUND_IDS::REWARD);
    // Touch and this board's own frame handling are both locked, the second through `show`.
    // ShowDrawing lifts both.
    TouchController::interactable = false;
    show = true;
    followMouse = false;
    // The segment still hanging on the finger is not part of the drawing. After a click there is
    // none, and dropping one would remove a real side.
    if (!newLineClick) dropLastSegment();
    switchBoardColliders(false);
    invoke("ShowDrawing", kShowTime);
    // A drag ended by a lift marks its step here, while a click has marked its own in AddNewLine.
    if (!newLineClick && drawing::hintPlays()) drawing::setNextStepDone();
    FinishedDrawings& done = finishedDrawings[index];
    for (const int step : done.steps) markStep(step);
    // The table covers indices 0 to 3. Completing drawing 1, for example, marks step 22 unless it
    // is done already; a fifth drawing has only its own `steps`.
    if (index < std::size(kDrawingLastStep)) {
        const int last = kDrawingLastStep[index];
        if (!stepDone(last)) markStep(last);
    }
    switch (index) {
        case 0:
            if (HintWithAssets* p = plan()) p->ChangeHintId(kMovedStep, kMovedStepHint);
            closeUpListener(kReopenListener, true);
            // After the first drawing touch comes back at once instead of a second later, while
            // `show` still keeps this board from reading the finger.
            TouchController::interactable = true;
            break;
        case 3:
            hide(pointerClick);
            break;
        default:
            break;
    }
    // Must precede CheckFinish, which counts these flags; otherwise the last drawing would not end
    // the board.
    done.finished = true;
    if (Object* picture = done.finishedDrawing.get()) {
        if (auto* fade = picture->get<FadeInSpriteBetter>()) fade->FadeOut();
    }
    CheckFinish();
    invoke("PointerDragDelay", kPointerDragDelay);
}

void DrawObject::ShowDrawing() {
    // Runs a second after complete and undoes its lock, then empties the stroke as Restart does
    // but without the error sound.
    TouchController::interactable = true;
    switchBoardColliders(true);
    if (Polyline* segment = lr.get()) segment->setPositionCount(0);
    followMouse = false;
    lastDot = Ref<Object>();
    previousDot = Ref<Object>();
    if (Object* container = segments()) {
        for (std::size_t i = 0; i < container->childCount(); ++i) engine().destroy(&container->child(i));
    }
    lines.clear();
    // The flag still tells how the drawing was completed, so it is read before the next line
    // resets it.
    if (newLineClick && HintWithAssets::currentHint == kLastHint) drawing::setNextStepDone();
    newLineClick = false;
    show = false;
    drawing = false;
    if (drawing::hintPlays()) {
        // PointerDragDelay hid this pointer shortly after the completion; a hint that still plays
        // gets it back here.
        if (Object* finger = pointerDrag.get()) finger->setActive(true);
    }
}

void DrawObject::PointerDragDelay() {
    // Joins made during a hint set this delay to 0, and the completion puts it back to 1.
    if (HintWithAssets* p = plan()) p->delay = 1.0F;
    hide(pointerDrag);
    hide(pointerClick);
    closeUpListener(kReopenListener, true);
}

void DrawObject::CheckFinish() {
    // Runs after each completed drawing and goes on only when none is left. An empty list counts
    // as finished.
    if (!std::all_of(finishedDrawings.begin(), finishedDrawings.end(),
                     [](const FinishedDrawings& d) { return d.finished; }))
        return;
    TouchController::interactable = false;
    // Three calls follow at different times: the hint is marked at 0.1 seconds, the close-up
    // closes at 1 and printing is tried at 2.
    invoke("test", kLastHintDelay);
    // Child 0 holds the segments, so the dots start at 1. Without their boxes they can be neither
    // pressed nor entered.
    for (std::size_t i = 1; i < object().childCount(); ++i) {
        if (auto* box = object().child(i).get<BoxCollider>()) engine().destroy(box);
    }
    closeUpListener(kResetListener, false);
    // Set before the delayed PrintPaper, which refuses to print without it.
    allFinished = true;
    invoke("Delay", kCloseDelay);
    invoke("PrintPaper", kPrintDelay);
    if (auto* closeUp = object().getInParent<MiniGameContrloller>()) {
        // The box on the close-up itself goes as well, so that it no longer takes taps.
        if (auto* opener = closeUp->object().get<BoxCollider>()) engine().destroy(opener);
    }
}

void DrawObject::test() {
    if (HintWithAssets* p = plan()) p->SetStepsDone(kLastHint);
}

void DrawObject::Delay() {
    drawing::playSound(SOUND_IDS::ACHIEVEMENT);
    if (auto* front = object().getInParent<SetAnimationBool>()) front->setBoolFalse("Front");
}

// ---- the printer

void DrawObject::SetPaperReady(bool b) {
    paperReady = b;
    // Paper and kertridz may come in either order. The printer object goes with the second of
    // them, when the other flag is already set.
    if (kertridzReady) engine().destroy(printer.get());
    PrintPaper();
}

void DrawObject::SetKertridzReady(bool b) {
    kertridzReady = b;
    if (paperReady) engine().destroy(printer.get());
    PrintPaper();
}

void DrawObject::PrintPaper() {
    // Touch is given back even when nothing can be printed yet, because CheckFinish took it away
    // and this is its last delayed call.
    TouchController::interactable = true;
    // Three conditions, and a try after each may have changed: both setters call this, and so does
    // the finished board. If paper and kertridz were ready first, the paper appears 2 seconds
    // after the last drawing.
    if (!paperReady || !kertridzReady || !allFinished) return;
    if (Object* blank = paperOne.get()) {
        if (auto* fade = blank->get<FadeInSpriteBetter>()) fade->FadeOut();
    }
    if (Object* printed = paperTwo.get()) printed->setActive(true);
}

void DrawObject::DeactivateSteps() {
    HintWithAssets* p = plan();
    if (p == nullptr) return;
    for (const FinishedDrawings& d : finishedDrawings) {
        if (d.finished) continue;
        // Only the first unfinished drawing in list order is reset. With drawings 0 and 1
        // finished, the steps of drawing 2 are taken back and later ones are left alone.
        for (const int step : d.steps) p->SetStepNotDone(step);
        return;
    }
}

// ---- the dots

void KugliceInformatika::describe(Schema<KugliceInformatika>& schema) {
    schema.field("ID", &KugliceInformatika::ID).field("drawObj", &KugliceInformatika::drawObj);
    schema.operation("Press", &KugliceInformatika::Press).operation("Click", &KugliceInformatika::Click);
}

void KugliceInformatika::whenStarted() {
    // The board is looked for on the direct parent only, and what is found there replaces the
    // value from content.
    if (Object* board = object().parent()) drawObj = Ref<DrawObject>(board->get<DrawObject>());
}

void KugliceInformatika::Press() {
    DrawObject* board = drawObj.get();
    if (board == nullptr) return;
    // During a hint only the dot that the plan points at may start a stroke.
    if (drawing::hintPlays() && currentStepObject() != &object()) return;
    // Both references start on this dot. joiningSegment then refuses the dot itself until the
    // stroke has moved on.
    board->lastDot = Ref<Object>(object());
    board->previousDot = Ref<Object>(object());
    board->StartDrawing(transform().position());
}

// Gives the number of the segment from the last dot to this one, or 0 when they may not be joined.
// Both callers take 0 as "do nothing".
int KugliceInformatika::joiningSegment() const {
    const DrawObject* board = drawObj.get();
    if (board == nullptr) return 0;
    const Object* last = board->lastDot.get();
    // Going straight back to the dot the finger came from is refused, as is staying on the last
    // one.
    if (last == nullptr || last == &object() || board->previousDot.get() == &object()) return 0;
    const auto* lastDot = last->get<KugliceInformatika>();
    if (lastDot == nullptr || lastDot->ID == ID) return 0;
    const int segment = routes::segmentId(lastDot->ID, ID);
    // A segment already drawn is refused too. This keeps `lines` free of repeats, which the
    // comparison in CheckDrawing needs.
    return listed(board->lines, segment) ? 0 : segment;
}

void KugliceInformatika::whenPointerEntered() {
    DrawObject* board = drawObj.get();
    // Dragging joins dots only while a segment follows the finger, so merely passing over a dot
    // does nothing.
    if (board == nullptr || !DrawObject::drawing || !board->followMouse) return;
    const int segment = joiningSegment();
    if (segment == 0) return;
    board->lines.push_back(segment);
    // The old last dot has to be saved before it is overwritten. After dots 1, 2 and 3,
    // previousDot is 2 and lastDot is 3, so a return to 2 is refused while 1 can still be joined.
    board->previousDot = board->lastDot;
    board->lastDot = Ref<Object>(object());
    board->AddLine(transform().position());
}

void KugliceInformatika::Click() {
    DrawObject* board = drawObj.get();
    // Joining by clicks works only during a hint, and only after a press has set the dot to join
    // from.
    if (!drawing::hintPlays() || board == nullptr || !board->previousDot) return;
    // The dot the plan points at is left to Press, which accepts no other one during a hint.
    if (currentStepObject() == &object()) return;
    const int segment = joiningSegment();
    if (segment == 0) return;
    board->lines.push_back(segment);
    board->previousDot = board->lastDot;
    board->lastDot = Ref<Object>(object());
    // Comes last because AddNewLine draws from previousDot, which has just been moved.
    board->AddNewLine(transform().position());
}

}  // namespace lk
