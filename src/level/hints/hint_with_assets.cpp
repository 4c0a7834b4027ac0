/*
 * Leads a room through an ordered plan of steps grouped into numbered hints, one step at a time
 * while a hint plays. PlayHint notes the current hint and opens a gate; everyFrame schedules the
 * current step, and DeactivateColliderAndInvokeStep turns off colliders elsewhere and fires the
 * step's event. When a step is marked done, CheckCurrentStep finds the first unfinished one and
 * CheckHintFinished lets it play or ends the hint. The per-step lists share one index, and
 * whenStarted has to size stepsDone before steps can be marked.
 */
#include "level/hints/hint_with_assets.hpp"

#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "host/communication_controller.hpp"
#include "level/camera/background_controller.hpp"
#include "level/hints/arrow_to_help.hpp"
#include "level/hints/room_links.hpp"
#include "level/room/level.hpp"
#include "level/tutorial/tutorial.hpp"

namespace lk {

LK_COMPONENT(HintWithAssets);

namespace {

constexpr std::string_view kTopic = "hints";
constexpr float kZoomOutDelay = 0.2F;          ///< Seconds before the camera shows the whole room for a step.
constexpr float kCloseUpColliderDelay = 1.1F;  ///< Seconds after closing a close-up in the way of a hint.
constexpr float kIsolateAfter = 0.1F;          ///< Seconds of the delayed isolation that content reaches.
constexpr float kIdleTimeBack = 10.0F;         ///< Seconds taken off the idle pointer's clock when a hint starts.
constexpr const char* kBlocker = "blocker";    ///< Colliders on objects of this name stay as they are.

}  // namespace

void HintWithAssets::describe(Schema<HintWithAssets>& schema) {
    using Self = HintWithAssets;
    schema.field("tutorial", &Self::tutorial)
        .field("bc", &Self::bc)
        .field("steps", &Self::steps)
        .field("stepsHint", &Self::stepsHint)
        .field("stepObject", &Self::stepObject)
        .field("stepsDone", &Self::stepsDone)
        .field("repeatableHints", &Self::repeatableHints)
        .field("repeatableHintMiniGame", &Self::repeatableHintMiniGame)
        .field("stepForRepeatingID", &Self::stepForRepeatingID)
        .field("enableCheckSteps", &Self::enableCheckSteps)
        .field("playToastMsg", &Self::playToastMsg)
        .field("playHint", &Self::playHint)
        .field("doAtTheStart", &Self::doAtTheStart)
        .field("pointerAtEnd", &Self::pointerAtEnd)
        .field("DoAfterDoorOpen", &Self::DoAfterDoorOpen)
        .field("delay", &Self::delay)
        .field("replayHintUsed", &Self::replayHintUsed)
        .field("allDone", &Self::allDone)
        .field("secoundTime", &Self::secoundTime)
        .field("secoundTimeStep", &Self::secoundTimeStep);
    // Some of these names are also passed to invoke as strings in the methods below:
    // SetNextStepDone, ActivateAllColliderComponent, DeactivateColliderAndInvokeStep, test, test2
    // and test3. A renamed entry needs its invoke call changed too.
    schema.operation("SetStepDone", &Self::SetStepDone)
        .operation("SetNextStepDone", &Self::SetNextStepDone)
        .operation("SetNextStepDoneAfter", &Self::SetNextStepDoneAfter)
        .operation("SetStepDoneAfter", &Self::SetStepDoneAfter)
        .operation("SetDeleyStepDone", &Self::SetDeleyStepDone)
        .operation("SetStepDoneNoCollider", &Self::SetStepDoneNoCollider)
        .operation("SetNextStepDoneNoColliderImpact", &Self::SetNextStepDoneNoColliderImpact)
        .operation("SetStepsDone", &Self::SetStepsDone)
        .operation("SetDoneExceptLast", &Self::SetDoneExceptLast)
        .operation("SetStepNotDone", &Self::SetStepNotDone)
        .operation("SetStepsNotDone", &Self::SetStepsNotDone)
        .operation("SetKypadStepsNotDone", &Self::SetKypadStepsNotDone)
        .operation("SetEnableNextSteps", &Self::SetEnableNextSteps)
        .operation("InsertCurrentHintInNext", &Self::InsertCurrentHintInNext)
        .operation("InsertStepInNextHint", &Self::InsertStepInNextHint)
        .operation("InsertStepInNextHintSecondTime", &Self::InsertStepInNextHintSecondTime)
        .operation("InsertHintAsCurrent", &Self::InsertHintAsCurrent)
        .operation("ChangeHintId", &Self::ChangeHintId)
        .operation("PlayHint", &Self::PlayHint)
        .operation("RepeatHint", &Self::RepeatHint)
        .operation("SetCanPlayNextStepTrue", &Self::SetCanPlayNextStepTrue)
        .operation("SetHintPlayingAsCurrentHint", &Self::SetHintPlayingAsCurrentHint)
        .operation("SetHintPlaying", &Self::SetHintPlaying)
        .operation("CheckToContinue", &Self::CheckToContinue)
        .operation("SetDelay", &Self::SetDelay)
        .operation("SetPlayToastMsg", &Self::SetPlayToastMsg)
        .operation("CheckCurrentStep", &Self::CheckCurrentStep)
        .operation("CheckHintFinished", &Self::CheckHintFinished)
        .operation("DelayEvent", &Self::DelayEvent)
        .operation("DeactivateAllColliderComponent", &Self::DeactivateAllColliderComponent)
        .operation("ActivateAllColliderComponent", &Self::ActivateAllColliderComponent)
        .operation("ActivateAllColliderInObject", &Self::ActivateAllColliderInObject)
        .operation("CheckStepObjectIsMiniGame", &Self::CheckStepObjectIsMiniGame)
        .operation("EnableColliderAfter", &Self::EnableColliderAfter)
        .operation("DeactivateClick", &Self::DeactivateClick)
        .operation("DeactivateAllColliderComponentAfter", &Self::DeactivateAllColliderComponentAfter)
        .operation("DeactivateColliderAndInvokeStep", &Self::DeactivateColliderAndInvokeStep)
        .operation("SetHintBtnInteractive", &Self::SetHintBtnInteractive)
        .operation("CheckInteractable", &Self::CheckInteractable)
        .operation("SetHintBtnInteractiveDelay", &Self::SetHintBtnInteractiveDelay)
        .operation("test", &Self::test)
        .operation("SetHintBtnInteractiveDelayFalse", &Self::SetHintBtnInteractiveDelayFalse)
        .operation("test2", &Self::test2)
        .operation("SetHintBtnInteractiveDelayPlayingHint", &Self::SetHintBtnInteractiveDelayPlayingHint)
        .operation("test3", &Self::test3)
        .operation("SetSkipBtnInteractive", &Self::SetSkipBtnInteractive)
        .operation("SetBackBool", &Self::SetBackBool)
        .operation("SetTouchInteractable", &Self::SetTouchInteractable);
}

// ---- what a room needs

void HintWithAssets::checkRoom(RoomCheck& check) const {
    if (&object() != &check.room()) check.fail(*this, "the step plan belongs on the room's root");
    const std::size_t count = steps.size();
    const auto sameLength = [&](std::size_t size, const char* list, bool mayBeEmpty) {
        if (size == count || (mayBeEmpty && size == 0)) return;
        check.fail(*this,
                   fmt::format("{} has {} entries for {} steps{}", list, size, count, mayBeEmpty ? " (or none)" : ""));
    };
    sameLength(stepsHint.size(), "stepsHint", false);
    sameLength(stepObject.size(), "stepObject", false);
    sameLength(repeatableHints.size(), "repeatableHints", true);
    sameLength(repeatableHintMiniGame.size(), "repeatableHintMiniGame", true);
    for (const auto& component : object().components()) {
        // Reaching this plan first means that no TutorialAfterFinished stands before it, so the
        // search can stop.
        if (component.get() == this) break;
        if (dynamic_cast<const TutorialAfterFinished*>(component.get()) != nullptr) {
            check.fail(*this, "the step plan comes before TutorialAfterFinished on the root, which reads its steps");
            break;
        }
    }
    // The last step leads out through the open door, so that hints taken one after another end there.
    if (const Level* level = object().get<Level>(); level != nullptr && !stepObject.empty()) {
        const Object* last = stepObject.back().get();
        const Object* door = level->door.get();
        const bool atDoor = last != nullptr && (last == level->toNextLvl.get() || last == door ||
                                                (door != nullptr && last->isDescendantOf(*door)));
        if (!atDoor) {
            check.fail(*this, "the last step's object is " + (last != nullptr ? "\"" + last->name() + "\"" : "none") +
                                  ": the last step is the door");
        }
    }
    // CheckHintFinished ends a hint as soon as the first unfinished step has a higher number, so a
    // lower number further on would be cut off from its hint. Hints 0, 0, 1, 0 fail at step 3;
    // repeats and gaps such as 0, 0, 2 pass. The first break alone is reported.
    for (std::size_t k = 1; k < stepsHint.size(); ++k) {
        if (stepsHint[k] < stepsHint[k - 1]) {
            check.fail(*this, fmt::format("step {} has hint {} after hint {}: hints run in plan order", k, stepsHint[k],
                                          stepsHint[k - 1]));
            break;
        }
    }
}

// ---- creation and start

void HintWithAssets::whenCreated() {
    enableCheckSteps = true;
    currentStep = 0;
    currentHint = 0;
    allDone = false;
    instance = Ref<HintWithAssets>(this);
}

void HintWithAssets::whenStarted() {
    allDone = false;
    // Sized from the steps and all false, whatever the list held before, so every start begins
    // with nothing done.
    stepsDone.assign(steps.size(), false);
    hintPlaying = -1;
    useHintBtn = Ref<Button>(room::hostHintButton());
    useSkipBtn = Ref<Button>(room::hostSkipButton());
    currentStep = 0;
    room::showRepeatHint(false);
}

// ---- bookkeeping

bool HintWithAssets::validStep(int index, const char* operation) const {
    if (index >= 0 && index < stepCount() && index < static_cast<int>(stepsDone.size())) return true;
    logError(kTopic, "{}.{}: step {} is outside the plan of {} steps", describePath(), operation, index, stepCount());
    return false;
}

// An index outside the list counts as hint 0, so callers can ask about any step without a check of
// their own.
int HintWithAssets::hintOf(int index) const {
    if (index < 0 || index >= static_cast<int>(stepsHint.size())) return 0;
    return stepsHint[static_cast<std::size_t>(index)];
}

bool HintWithAssets::noHintsLeft() { return PlayerPrefs::GetInt("hintsLeft") == 0; }

void HintWithAssets::setHintButton(bool interactable) {
    if (Button* button = useHintBtn.get().get()) button->setInteractable(interactable);
}

// The caller has to check the index first. lastDoneStep is set before reevaluate, because
// CheckHintFinished looks at that step's object to decide about zoom.
void HintWithAssets::markDone(int index, bool restoreColliders) {
    lastDoneStep = index;
    stepsDone[static_cast<std::size_t>(index)] = true;
    // Waits for the same delay as the next step's isolation, which is scheduled later, in
    // everyFrame. While delay is unchanged the restore therefore falls due first; the other way
    // round it would undo that isolation.
    if (restoreColliders) invoke("ActivateAllColliderComponent", delay);
    // With the switch off the step is still recorded as done, but the plan stays where it is until
    // something else calls for a new look at the steps.
    if (enableCheckSteps) reevaluate();
}

// The order matters: CheckHintFinished compares hintPlaying with the currentHint that
// CheckCurrentStep has just set.
void HintWithAssets::reevaluate() {
    CheckCurrentStep();
    CheckHintFinished();
}

// Picks the first unfinished step, so steps may be done in any order: with done, not done, done,
// step 1 becomes current, and once it is done step 2 is passed over.
void HintWithAssets::CheckCurrentStep() {
    for (int k = 0; k < static_cast<int>(stepsDone.size()); ++k) {
        if (!stepsDone[static_cast<std::size_t>(k)]) {
            currentStep = k;
            currentHint = hintOf(k);
            return;
        }
    }
    allDone = true;
    room::setZoomSwitch(true);
    // Set to -1 so that the comparison in CheckHintFinished ends the hint. If the last hint, say
    // 3, were still noted as playing, 3 against 3 would count as going on.
    hintPlaying = -1;
    // With the whole plan done, the button stays usable only when the stored hint count is 0.
    setHintButton(noHintsLeft());
    logInfo(kTopic, "repeat interactive true");
}

void HintWithAssets::CheckHintFinished() {
    // While hint 2 plays, a current hint of 2 goes on to the next step and a current hint of 3
    // ends it. A step undone in hint 1 also keeps it going, so the plan walks back to that step.
    // With no hint playing, -1 is below any hint from 0 up.
    if (hintPlaying < currentHint) {
        playHint = false;
        canPlayNextStep = false;
        hintPlaying = -1;
        const Object* last = lastDoneStep >= 0 && lastDoneStep < static_cast<int>(stepObject.size())
                                 ? stepObject[static_cast<std::size_t>(lastDoneStep)].get()
                                 : nullptr;
        // A step that has just opened a close-up must not bring zoom back. No known last step
        // counts as one that opens none.
        const bool lastLeavesCloseUp = last == nullptr || !room::opensCloseUp(*last);
        if (lastLeavesCloseUp && room::hasBackground() && room::openCloseUp() == nullptr) room::setZoomEnabled(true);
        // Leaves the button as CheckCurrentStep set it once everything is done, unless no hints
        // are left.
        if (noHintsLeft() || !allDone) setHintButton(true);
    } else {
        room::zoomOutAndDisableZoom(kZoomOutDelay);
        // The gate alone is opened; playHint is still true from PlayHint, so everyFrame takes the
        // next step.
        canPlayNextStep = true;
    }
}

// ---- marking progress

void HintWithAssets::SetStepDone(int index) {
    // Once the plan is done, further marks are dropped without a log entry.
    if (allDone || !validStep(index, "SetStepDone")) return;
    markDone(index, true);
}

void HintWithAssets::SetNextStepDone() { SetStepDone(currentStep); }

// The step is looked up when the time is over, so this marks whichever step is current by then.
void HintWithAssets::SetNextStepDoneAfter(float sec) { invoke("SetNextStepDone", sec); }

// The index is checked after the wait, against the plan as it stands then. lastDoneStep is not
// touched, so the zoom decision still goes by the step marked before.
Routine HintWithAssets::SetStepDoneAfter(int index) {
    co_await seconds(deleyStepDone);
    if (!validStep(index, "SetStepDoneAfter")) co_return;
    invoke("ActivateAllColliderComponent", delay);
    stepsDone[static_cast<std::size_t>(index)] = true;
    if (enableCheckSteps) reevaluate();
}

void HintWithAssets::SetDeleyStepDone(float f) { deleyStepDone = f; }

// Leaves the isolation in place: the colliders stay off and listed until
// ActivateAllColliderComponent runs for another reason.
void HintWithAssets::SetStepDoneNoCollider(int index) {
    if (allDone || !validStep(index, "SetStepDoneNoCollider")) return;
    markDone(index, false);
}

void HintWithAssets::SetNextStepDoneNoColliderImpact() {
    if (!validStep(currentStep, "SetNextStepDoneNoColliderImpact")) return;
    markDone(currentStep, false);
}

// Marks a whole hint at once and looks at the plan again even while enableCheckSteps is false.
// Colliders are not restored here.
void HintWithAssets::SetStepsDone(int hintID) {
    for (int k = 0; k < static_cast<int>(stepsDone.size()); ++k) {
        if (hintOf(k) == hintID) stepsDone[static_cast<std::size_t>(k)] = true;
    }
    reevaluate();
}

void HintWithAssets::SetDoneExceptLast() {
    const int count = static_cast<int>(stepsDone.size());
    for (int k = 0; k + 1 < count; ++k) stepsDone[static_cast<std::size_t>(k)] = true;
    // Five steps give 3, the last one marked. One step gives -1 and none gives -2, which
    // CheckHintFinished both reads as no last step.
    lastDoneStep = count - 2;
    // Only the position is worked out anew; a hint that is playing is neither ended nor continued
    // here.
    CheckCurrentStep();
}

void HintWithAssets::SetStepNotDone(int index) {
    // Once the door is open the plan no longer goes back.
    if (room::doorOpened() || !validStep(index, "SetStepNotDone")) return;
    stepsDone[static_cast<std::size_t>(index)] = false;
    reevaluate();
}

void HintWithAssets::SetStepsNotDone(int hintID) {
    for (int k = 0; k < static_cast<int>(stepsDone.size()); ++k) {
        if (hintOf(k) == hintID) stepsDone[static_cast<std::size_t>(k)] = false;
    }
    reevaluate();
}

// Reopens a hint but keeps its first step done. If hint 2 has steps 4, 5 and 6, step 4 is marked
// done and 5 and 6 are not, so with everything earlier done the plan goes on at step 5.
void HintWithAssets::SetKypadStepsNotDone(int hintID) {
    bool first = true;
    for (int k = 0; k < static_cast<int>(stepsDone.size()); ++k) {
        if (hintOf(k) != hintID) continue;
        stepsDone[static_cast<std::size_t>(k)] = first;
        first = false;
    }
    reevaluate();
}

// Turning the switch on does not look at the plan by itself; steps marked meanwhile count at the
// next reevaluation.
void HintWithAssets::SetEnableNextSteps(bool b) { enableCheckSteps = b; }

// ---- regrouping

void HintWithAssets::InsertCurrentHintInNext() {
    // The merge works once, because a second call would push the same steps on by another number.
    if (secoundTime) return;
    secoundTime = true;
    const int current = currentHint;
    // With hint 1 current, hints 0, 1, 1, 2 become 0, 2, 2, 2, which keeps them in plan order.
    // currentHint itself changes only at the next CheckCurrentStep.
    for (int& hint : stepsHint) {
        if (hint == current) hint = current + 1;
    }
}

void HintWithAssets::InsertStepInNextHint(int stepId) {
    if (secoundTimeStep) return;
    if (stepId < 0 || stepId >= static_cast<int>(stepsHint.size())) {
        // Index -1 never passes, so this call is made just for the log entry.
        validStep(-1, "InsertStepInNextHint");
        return;
    }
    // Set after the range check, so a bad index does not use up the one time this may act.
    secoundTimeStep = true;
    stepsHint[static_cast<std::size_t>(stepId)] = currentHint + 1;
}

void HintWithAssets::InsertStepInNextHintSecondTime(int stepID) {
    if (stepID < 0 || stepID >= static_cast<int>(stepsHint.size())) {
        validStep(-1, "InsertStepInNextHintSecondTime");
        return;
    }
    // Counts up from the step's own hint, not from the current one, and does so at every call:
    // hint 1 becomes 2, then 3.
    ++stepsHint[static_cast<std::size_t>(stepID)];
}

void HintWithAssets::InsertHintAsCurrent(int index) { ChangeHintId(index, currentHint); }

void HintWithAssets::ChangeHintId(int index, int hintIndex) {
    if (index < 0 || index >= static_cast<int>(stepsHint.size())) {
        validStep(-1, "ChangeHintId");
        return;
    }
    stepsHint[static_cast<std::size_t>(index)] = hintIndex;
    // The changed number may belong to the current step, so currentHint is read again. Whether the
    // playing hint is over is left to the next mark.
    CheckCurrentStep();
}

// ---- playing hints

void HintWithAssets::PlayHint() {
    // Returns before anything of the plan changes, so no step is shown once this branch is taken.
    if (room::doorOpened() && pointerAtEnd) {
        logInfo(kTopic, "repeat interactive false");
        if (Button* button = room::hostHintButton()) button->setInteractable(false);
        DoAfterDoorOpen.fire();
        return;
    }
    room::zoomOutAndDisableZoom(kZoomOutDelay);
    setHintButton(false);
    // Notes which hint was asked for; CheckHintFinished measures against this number until the
    // hint is over.
    hintPlaying = currentHint;
    playHint = true;
    canPlayNextStep = true;
    if (ArrowToHelp* arrow = ArrowToHelp::instance.get().get()) {
        // The test keeps the clock from going below zero: 25 becomes 15, while 8 stays 8.
        if (arrow->timePass > kIdleTimeBack) arrow->timePass -= kIdleTimeBack;
    }
    if (currentStep >= 0 && currentStep < static_cast<int>(stepObject.size())) {
        const Ref<Object> target = stepObject[static_cast<std::size_t>(currentStep)];
        if (target) CheckStepObjectIsMiniGame(target);
    }
}

// Clears the way for a step inside a close-up: if a different one is open, it is closed first.
// Nothing happens when the step's object is no mini game, when none is open or when the right one
// is open already.
void HintWithAssets::CheckStepObjectIsMiniGame(Ref<Object> obj) {
    BackgroundController* background = bc.get();
    Object* target = obj.get();
    if (background == nullptr || target == nullptr || !background->IsMiniGame(obj)) return;
    Object* open = background->opened.get();
    if (open == nullptr || open == target) return;
    room::disableAllTapEvents(*open);
    // The open object is read and its taps are turned off before the close. The routine holds a
    // Ref, because the object has to be looked up again after the wait.
    start(EnableColliderAfter(false, Ref<Object>(open), kCloseUpColliderDelay));
    background->CloseOpenedObject();
}

// Runs every frame but passes these checks once per showing, since the gate is closed below as
// soon as a step is taken.
void HintWithAssets::everyFrame() {
    if (!playHint || !canPlayNextStep || allDone) return;
    if (currentStep < 0 || currentStep >= static_cast<int>(stepsDone.size())) return;
    if (stepsDone[static_cast<std::size_t>(currentStep)]) return;
    logInfo(kTopic, "Hint?");
    canPlayNextStep = false;
    if (BackgroundController* background = bc.get()) background->stopAll();
    // Touches are off only while a delay is running; DeactivateColliderAndInvokeStep turns them on
    // again.
    if (delay != 0.0F) room::setTouchInteractable(false);
    invoke("DeactivateColliderAndInvokeStep", delay);
}

void HintWithAssets::DeactivateColliderAndInvokeStep() {
    // Comes before the range check, so that an early return does not leave the screen without
    // touch.
    room::setTouchInteractable(true);
    // Kept in a local because the event fired below may mark steps done and so move currentStep,
    // while the repeat check is about the step just shown.
    const int step = currentStep;
    if (step < 0 || step >= stepCount()) return;
    const auto k = static_cast<std::size_t>(step);
    // The room is isolated before the event fires, so the event's own changes to colliders come
    // last.
    if (k < stepObject.size() && stepObject[k]) DeactivateAllColliderComponent(stepObject[k]);
    steps[k].fire();
    if (!repeatableHints.empty() && k < repeatableHints.size() && repeatableHints[k]) {
        // The first repeatable step shown of a hint is kept as the repeat point. If steps 3 and 4
        // both belong to hint 1, showing step 4 leaves it at 3; a step of another hint replaces
        // it.
        const bool sameHintKept = stepForRepeatingID != -1 && hintOf(stepForRepeatingID) == hintOf(step);
        if (!sameHintKept) {
            stepForRepeatingID = step;
            room::showRepeatHint(true);
        }
    } else {
        // A step that cannot be repeated drops the repeat point as well as the button.
        stepForRepeatingID = -1;
        room::showRepeatHint(false);
    }
}

void HintWithAssets::RepeatHint() {
    replayHintUsed = true;
    if (CommunicationController* bridge = CommunicationController::communicationController.get().get())
        bridge->LogEventUsingFirebase("replay_hint");
    // everyFrame shows nothing while this is set, and CheckCurrentStep sets it but does not clear
    // it.
    allDone = false;
    if (stepForRepeatingID == -1) return;
    const int replayed = hintOf(stepForRepeatingID);
    const Object* open = room::openCloseUp();
    for (int i = 0; i < static_cast<int>(stepsDone.size()); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (hintOf(i) == replayed) {
            Object* stand = nullptr;
            if (!repeatableHintMiniGame.empty() && k < repeatableHintMiniGame.size())
                stand = repeatableHintMiniGame[k].get();
            if (stand == nullptr && k < stepObject.size()) stand = stepObject[k].get();
            // The step whose close-up is open right now stays done, because its result is already
            // on screen. The mini game listed for the step is compared first, its step object only
            // if there is none.
            const bool openNow = stand != nullptr && open == stand && room::isCloseUp(*stand);
            if (!openNow) stepsDone[k] = false;
        } else if (hintOf(i) > replayed && i < stepForRepeatingID && k < stepsHint.size()) {
            // Regrouping can leave a later hint number ahead of the repeat point. With hints 0, 2,
            // 1, 1 and repeat point 2, step 1 goes from hint 2 to hint 1; its done mark stays as
            // it was.
            stepsHint[k] = replayed;
        }
    }
    reevaluate();
    // Has to follow reevaluate, because PlayHint takes over the currentHint found there.
    PlayHint();
}

void HintWithAssets::SetCanPlayNextStepTrue() { canPlayNextStep = true; }

void HintWithAssets::SetHintPlayingAsCurrentHint() { hintPlaying = currentHint.get(); }

void HintWithAssets::SetHintPlaying(int i) { hintPlaying = i; }

// Puts the plan at a given place without looking at what is done and without opening the gate. The
// next CheckCurrentStep replaces both step and hint with what stepsDone says.
void HintWithAssets::CheckToContinue(int hint, int step) {
    currentStep = step;
    currentHint = hint;
    hintPlaying = hint;
    logInfo(kTopic, "CheckToContinue hint {} step {}", hint, step);
}

void HintWithAssets::SetDelay(float i) { delay = i; }

void HintWithAssets::SetPlayToastMsg(bool b) { playToastMsg = b; }

void HintWithAssets::DelayEvent() {
    if (room::levelScreenActive()) doAtTheStart.fire();
}

// ---- isolation

void HintWithAssets::DeactivateAllColliderComponent(Ref<Object> obj) {
    if (!playHint) return;
    Object* keep = obj.get();
    if (keep == nullptr) return;
    if (auto* own = keep->get<Collider>()) own->setEnabled(true);
    if (room::isCloseUp(*keep)) {
        for (Object* closeUp : room::closeUps()) {
            if (closeUp == keep) continue;
            if (auto* collider = closeUp->get<Collider>()) {
                collider->setEnabled(false);
                disabled.emplace_back(collider);
            }
        }
    }
    object().visit(
        [&](Object& o) {
            // Skips this one object, not what lies under it. Being named blocker is what keeps a
            // collider out of the isolation and out of the later restore.
            if (&o == keep || o.name() == kBlocker) return;
            for (Collider* collider : o.getAll<Collider>()) {
                collider->setEnabled(false);
                // Listed whether or not it was on before, so the restore turns it on in either
                // case. An entry listed twice does no harm, as turning it on again changes
                // nothing.
                disabled.emplace_back(collider);
            }
            for (Collider2D* collider : o.getAll<Collider2D>()) {
                collider->setEnabled(false);
                disabled2D.emplace_back(collider);
            }
        },
        false);
    room::setTapEventsUnder(object(), keep, true);
}

void HintWithAssets::ActivateAllColliderComponent() {
    const bool closeUpOpen = room::openCloseUp() != nullptr;
    for (const Ref<Collider>& ref : disabled) {
        Collider* collider = ref.get();
        if (collider == nullptr) continue;
        // While a close-up is open, the colliders of close-ups stay off.
        if (closeUpOpen && room::isCloseUp(collider->object())) continue;
        collider->setEnabled(true);
    }
    for (const Ref<Collider2D>& ref : disabled2D) {
        if (Collider2D* collider = ref.get()) collider->setEnabled(true);
    }
    // Emptied so that the next isolation starts a new list and an old entry is not turned on again
    // by a later restore.
    disabled.clear();
    disabled2D.clear();
    room::setTapEventsUnder(object(), nullptr, true);
}

void HintWithAssets::ActivateAllColliderInObject(Ref<Object> o) {
    if (Object* target = o.get()) {
        for (Collider* collider : target->getAll<Collider>()) collider->setEnabled(true);
        for (Collider2D* collider : target->getAll<Collider2D>()) collider->setEnabled(true);
    }
}

// The flag sets the collider alone, and the call for a closed close-up passes false; tap events
// are turned on in either case.
Routine HintWithAssets::EnableColliderAfter(bool enabled, Ref<Object> o, float sec) {
    co_await seconds(sec);
    Object* target = o.get();
    if (target == nullptr) co_return;
    // The hint may have ended during the wait, and its collider must not be turned off after that.
    if (playHint) {
        if (auto* collider = target->get<Collider>()) collider->setEnabled(enabled);
    }
    if (room::hasTapEvents(*target)) {
        room::enableAllTapEvents(*target);
    } else {
        room::setInterfaceTapEventsEnabled(*target, true);
    }
}

void HintWithAssets::DeactivateClick() { room::setTapEventsUnder(object(), nullptr, false); }

// Waits first, then leaves it to DeactivateAllColliderComponent to check that a hint is still
// playing.
Routine HintWithAssets::DeactivateAllColliderComponentAfter(Ref<Object> obj) {
    co_await seconds(kIsolateAfter);
    DeactivateAllColliderComponent(obj);
}

// ---- buttons and switches

void HintWithAssets::SetHintBtnInteractive(bool b) {
    setHintButton(b);
    logInfo(kTopic, "repeat interactive {}", b);
}

void HintWithAssets::CheckInteractable() {
    if (!room::doorOpened()) SetHintBtnInteractive(true);
}

// The number is a wait in seconds. The target, test, checks playHint when the time is over, so a
// hint started meanwhile keeps its button off.
void HintWithAssets::SetHintBtnInteractiveDelay(float b) { invoke("test", b); }

void HintWithAssets::test() {
    if (!playHint) setHintButton(true);
}

void HintWithAssets::SetHintBtnInteractiveDelayFalse(float b) { invoke("test2", b); }

void HintWithAssets::test2() {
    if (!playHint) setHintButton(false);
}

// Unlike the two delayed calls above, its target does not ask whether a hint is playing and turns
// the button on even then.
void HintWithAssets::SetHintBtnInteractiveDelayPlayingHint(float b) { invoke("test3", b); }

void HintWithAssets::test3() {
    const Button* button = useHintBtn.get().get();
    logInfo(kTopic, "hint button interactable before: {}", button != nullptr && button->interactable);
    setHintButton(true);
    logInfo(kTopic, "hint button interactable after: {}", button != nullptr && button->interactable);
}

void HintWithAssets::SetSkipBtnInteractive(bool b) {
    if (Button* button = useSkipBtn.get().get()) button->setInteractable(b);
}

void HintWithAssets::SetBackBool(bool b) { room::setBackKeyListening(b); }

void HintWithAssets::SetTouchInteractable(bool b) { room::setTouchInteractable(b); }

}  // namespace lk
