/*
 * Runs the book room's single hint: the reset with its first move, 66 coded moves, then the door.
 * stepAt turns an index into a step and appendStep turns that step into an event, kept one ahead
 * of the step on show. PlayHint opens a gate, everyFrame schedules the current step and closes the
 * gate, and the puzzle answers through SetStepDone, which moves on and reopens it until hint 1 is
 * reached. The step and hint numbers are class-wide, so whenStarted resets them.
 */
#include "level/hints/hint_with_asset_list.hpp"

#include "engine/base/log.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "kit/actions/on_enable_on_disable.hpp"
#include "level/camera/background_controller.hpp"
#include "level/hints/arrow_to_help.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "level/hints/room_links.hpp"
#include "puzzles/placement/books/book_stacks.hpp"

namespace lk {

LK_COMPONENT(HintWihtAssetLIST);

namespace {

constexpr std::string_view kTopic = "hints";
constexpr int kFirstMove = 31;          ///< The move shown with the reset, before the listed codes.
constexpr float kZoomOutDelay = 0.2F;   ///< Seconds.
constexpr float kIdleTimeBack = 10.0F;  ///< Seconds taken off the idle pointer's clock when the hint starts.

}  // namespace

void HintWihtAssetLIST::describe(Schema<HintWihtAssetLIST>& schema) {
    using Self = HintWihtAssetLIST;
    // The step lists are left out, since whenStarted clears them and appendStep fills them as the
    // hint goes on.
    schema.field("knjiga", &Self::knjiga)
        .field("pointer", &Self::pointer)
        .field("pointerClick", &Self::pointerClick)
        .field("nextLevel", &Self::nextLevel)
        .field("bc", &Self::bc)
        .field("playHint", &Self::playHint)
        .field("pointerAtEnd", &Self::pointerAtEnd)
        .field("DoAfterDoorOpen", &Self::DoAfterDoorOpen)
        .field("delay", &Self::delay);
    // everyFrame hands invoke the string "DeactivateColliderAndInvokeStep", so the name has to
    // stay the same in both places.
    schema.operation("PlayHint", &Self::PlayHint)
        .operation("SetNextStepDone", &Self::SetNextStepDone)
        .operation("SetStepDone", &Self::SetStepDone)
        .operation("SetDelay", &Self::SetDelay)
        .operation("DeactivateColliderAndInvokeStep", &Self::DeactivateColliderAndInvokeStep)
        .operation("ClickDoorHint", &Self::ClickDoorHint)
        .operation("CheckCurrentHint", &Self::CheckCurrentHint)
        .operation("Book1_2", &Self::Book1_2)
        .operation("Book1_3", &Self::Book1_3)
        .operation("Book2_1", &Self::Book2_1)
        .operation("Book2_3", &Self::Book2_3)
        .operation("Book3_1", &Self::Book3_1)
        .operation("Book3_2", &Self::Book3_2);
}

// Depends on the index alone. Index 0 splits 31 into stack 3 to stack 1; index 1 reads entry 0 of
// the codes, 23, as stack 2 to stack 3; index 66 reads the last entry and 67 is the door. Any
// other index, negative ones included, gives an empty step of hint 1.
BookStep HintWihtAssetLIST::stepAt(int index) {
    if (index == 0) return {BookStep::Kind::ResetAndMove, kFirstMove / 10, kFirstMove % 10, 0};
    if (index >= 1 && index <= kMoves) {
        const int code = redosledListnera[static_cast<std::size_t>(index - 1)];
        return {BookStep::Kind::Move, code / 10, code % 10, 0};
    }
    if (index == kDoorStep) return {BookStep::Kind::Door, 0, 0, 0};
    return {BookStep::Kind::Empty, 0, 0, 1};
}

void HintWihtAssetLIST::whenStarted() {
    useHintBtn = Ref<Button>(room::hostHintButton());
    steps.clear();
    stepsHint.clear();
    stepObject.clear();
    stepsDone.clear();
    // Step 0 has to be built here: AddNewStep appends only when the list ends at the current step,
    // so it would add nothing to an empty list.
    appendStep(0);
    currentStep = 0;
    currentHint = 0;
    hintPlaying = -1;
    // The step plan's hint number outlives a room left during a hint, and the room camera reads it for pinch zoom.
    HintWithAssets::hintPlaying = -1;
    instance = Ref<HintWihtAssetLIST>(this);
}

// Adds one entry to each of the four lists, so that a single index fits them all. The handlers
// hold a Ref and look the plan up again when they run, because they fire later than they are made.
void HintWihtAssetLIST::appendStep(int index) {
    const BookStep step = stepAt(index);
    Event event;
    const Ref<HintWihtAssetLIST> self(this);
    switch (step.kind) {
        case BookStep::Kind::ResetAndMove:
            // The reset goes in ahead of the move and the case falls through to add that move,
            // because the fixed codes fit only the stacks as they stand after a restart.
            event.add([self] {
                if (HintWihtAssetLIST* plan = self.get()) {
                    if (Book5_3* book = plan->knjiga.get()) book->RestartAll();
                }
            });
            [[fallthrough]];
        case BookStep::Kind::Move:
            event.add([self, from = step.from, to = step.to] {
                if (HintWihtAssetLIST* plan = self.get()) plan->showMove(from, to);
            });
            break;
        case BookStep::Kind::Door:
            event.add([self] {
                if (HintWihtAssetLIST* plan = self.get()) {
                    if (PointerAnim* finger = plan->pointer.get()) finger->Deactivate();
                    plan->ClickDoorHint();
                }
            });
            break;
        case BookStep::Kind::Empty:
            break;
    }
    steps.push_back(std::move(event));
    stepsHint.push_back(step.hint);
    stepObject.emplace_back();
    stepsDone.push_back(false);
}

// Joins the two digits again, so from 2 and to 3 make 23 and run Book2_3. The six cases cover
// every move between two different stacks; anything else, such as 22, is logged and shows nothing.
void HintWihtAssetLIST::showMove(int from, int to) {
    switch (from * 10 + to) {
        case 12:
            Book1_2();
            break;
        case 13:
            Book1_3();
            break;
        case 21:
            Book2_1();
            break;
        case 23:
            Book2_3();
            break;
        case 31:
            Book3_1();
            break;
        case 32:
            Book3_2();
            break;
        default:
            logError(kTopic, "{}: no move from stack {} to stack {}", describePath(), from, to);
    }
}

// Gives the puzzle the stack to take from, then the stack to put on. The five methods below differ
// only in these two numbers, and without a book they do nothing.
void HintWihtAssetLIST::Book1_2() {
    if (Book5_3* book = knjiga.get()) {
        book->PlayHintStart(1);
        book->PlayHintEnd(2);
    }
}

void HintWihtAssetLIST::Book1_3() {
    if (Book5_3* book = knjiga.get()) {
        book->PlayHintStart(1);
        book->PlayHintEnd(3);
    }
}

void HintWihtAssetLIST::Book2_1() {
    if (Book5_3* book = knjiga.get()) {
        book->PlayHintStart(2);
        book->PlayHintEnd(1);
    }
}

void HintWihtAssetLIST::Book2_3() {
    if (Book5_3* book = knjiga.get()) {
        book->PlayHintStart(2);
        book->PlayHintEnd(3);
    }
}

void HintWihtAssetLIST::Book3_1() {
    if (Book5_3* book = knjiga.get()) {
        book->PlayHintStart(3);
        book->PlayHintEnd(1);
    }
}

void HintWihtAssetLIST::Book3_2() {
    if (Book5_3* book = knjiga.get()) {
        book->PlayHintStart(3);
        book->PlayHintEnd(2);
    }
}

void HintWihtAssetLIST::AddNewStep() {
    // The plan holds exactly one step beyond the one shown; showing the same step again adds nothing, so that the
    // later steps stay in line with the puzzle.
    const int next = currentStep + 1;
    // With step 4 on show for the first time the list has 5 entries, so entry 5 is added; at a
    // second showing it has 6 and stays as it is.
    if (static_cast<int>(steps.size()) == next) appendStep(next);
}

void HintWihtAssetLIST::everyFrame() {
    if (!playHint || !canPlayNextStep) return;
    const int step = currentStep;
    if (step < 0 || step >= static_cast<int>(stepsDone.size()) || stepsDone[static_cast<std::size_t>(step)]) return;
    // Closed at once, so that the step is scheduled a single time and not again on the next frame.
    // SetStepDone or another PlayHint opens it.
    canPlayNextStep = false;
    if (BackgroundController* background = bc.get()) background->stopAll();
    invoke("DeactivateColliderAndInvokeStep", delay);
    // The next entry has to exist before this step is marked done, because currentStep then points
    // at it.
    AddNewStep();
}

// Reads currentStep when the delay has run out, not when the call was scheduled.
void HintWihtAssetLIST::DeactivateColliderAndInvokeStep() {
    const int step = currentStep;
    if (step >= 0 && step < static_cast<int>(steps.size())) steps[static_cast<std::size_t>(step)].fire();
}

void HintWihtAssetLIST::PlayHint() {
    room::closeLevelDialogs();
    if (room::doorOpened() && pointerAtEnd) {
        if (Button* button = room::hostHintButton()) button->setInteractable(false);
        logInfo(kTopic, "repeat interactive false");
        DoAfterDoorOpen.fire();
        return;
    }
    hintPlaying = currentHint.get();
    playHint = true;
    canPlayNextStep = true;
    room::zoomOutAndDisableZoom(kZoomOutDelay);
    if (Button* button = useHintBtn.get().get()) button->setInteractable(false);
    if (ArrowToHelp* arrow = ArrowToHelp::instance.get().get()) {
        // A clock at 25 goes back to 15 and one at 8 stays at 8, so it never drops below zero.
        if (arrow->timePass > kIdleTimeBack) arrow->timePass -= kIdleTimeBack;
    }
}

void HintWihtAssetLIST::SetNextStepDone() { SetStepDone(currentStep); }

void HintWihtAssetLIST::SetStepDone(int index) {
    if (index < 0 || index >= static_cast<int>(stepsDone.size())) {
        logError(kTopic, "{}.SetStepDone: step {} is not in the plan of {} steps", describePath(), index,
                 stepsDone.size());
        return;
    }
    // Only the event of the step on show is dropped; its entry stays, so later indexes keep their
    // places.
    if (const int shown = currentStep; shown >= 0 && shown < static_cast<int>(steps.size()))
        steps[static_cast<std::size_t>(shown)] = Event();
    // Counts from the index given, not from the step on show: marking step 2 makes step 3 current.
    currentStep = index + 1;
    stepsDone[static_cast<std::size_t>(index)] = true;
    // The hint number has to be brought up to date first, because CheckHintFinished compares with
    // it.
    CheckCurrentHint();
    CheckHintFinished();
}

void HintWihtAssetLIST::CheckCurrentHint() {
    if (currentStep == kAfterDoor) currentHint = 1;
}

void HintWihtAssetLIST::CheckHintFinished() {
    // During the solution both numbers are 0, so the next step may show; once the door is done, 0
    // is below 1 and the hint ends. With no hint playing, -1 is below 0, so books moved by hand
    // start nothing.
    if (hintPlaying < currentHint) {
        playHint = false;
        canPlayNextStep = false;
        hintPlaying = -1;
    } else {
        canPlayNextStep = true;
    }
}

void HintWihtAssetLIST::ClickDoorHint() {
    if (OnEnableOnDisable* tap = pointerClick.get()) tap->SetPosition(nextLevel);
}

void HintWihtAssetLIST::SetDelay(float i) { delay = i; }

}  // namespace lk
