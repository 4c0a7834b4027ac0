#pragma once

#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "level/room/room_check.hpp"

namespace lk {

class BackgroundController;
class Button;
class Collider;
class Collider2D;

/// The room's plan: an ordered list of puzzle steps, each with a hint number and an event that shows the player how
/// to do it. Puzzles mark steps done or not done; a spent hint isolates the first unsolved step's object, runs its
/// event and waits, step by step, until every step carrying that hint number is done. Steps sharing a hint number
/// form one hint, and a larger number is a later hint. The per-step lists are parallel: entry k belongs to step k.
class HintWithAssets final : public Component, public RoomRequirements {
public:
    /// The plan of the room now loaded; the next room's plan replaces it when it is created.
    static inline ClassWide<Ref<HintWithAssets>> instance;
    /// A tutorial room: while unsolved, the level host plays its first hint by itself and no idle pointer shows.
    bool tutorial = false;
    /// The room background with its close-ups. Without it, no background routine is stopped and no close-up is
    /// closed before a hint.
    Ref<BackgroundController> bc;
    /// Step k's hint event; the list's length is the number of steps.
    std::vector<Event> steps;
    /// Step k's hint number, from 0 in plan order. The regrouping operations change it at run time.
    std::vector<int> stepsHint;
    /// The object the player acts on in step k; may be none. While its hint plays, only it stays tappable.
    std::vector<Ref<Object>> stepObject;
    /// Step k is solved. Made afresh, all false, when the plan starts, whatever content wrote.
    std::vector<bool> stepsDone;
    /// Empty, or one entry per step: step k's hint may be replayed for free from the help dialog.
    std::vector<bool> repeatableHints;
    /// Empty, or one entry per step: for a replay, the close-up that stands for step k's object.
    std::vector<Ref<Object>> repeatableHintMiniGame;
    int stepForRepeatingID = -1;  ///< The step whose hint the repeat button replays; -1 none.
    /// When false, marking a step done does not re-evaluate the plan. The not-done and per-hint operations always do.
    bool enableCheckSteps = true;
    bool playToastMsg = false;  ///< The level host refuses hint requests with its toast while this is set.
    static inline ClassWide<int> currentStep{0};  ///< Index of the first unsolved step.
    static inline ClassWide<int> currentHint{0};  ///< Hint number of `currentStep`.
    /// The hint being played, -1 none. Pinch zoom works only at -1, and puzzles read it.
    static inline ClassWide<int> hintPlaying{-1};
    bool playHint = false;                            ///< A hint is being played.
    static inline ClassWide<Ref<Button>> useHintBtn;  ///< The level screen's hint button, from the level host.
    static inline ClassWide<Ref<Button>> useSkipBtn;  ///< The level screen's skip button, from the level host.
    /// What the room does first. Run by the level host; fired again on a room being left, so content keeps it
    /// harmless to repeat.
    Event doAtTheStart;
    /// Once the room is solved the hint button stays usable, and a hint runs `DoAfterDoorOpen`.
    bool pointerAtEnd = false;
    Event DoAfterDoorOpen;  ///< What a hint shows once the door is open, usually a pointer on the door.
    /// Seconds before a step is isolated and its event runs, and before isolated colliders come back on. Warning:
    /// the restore of one step runs before the isolation of the next only because both wait this same delay.
    float delay = 0.0F;
    bool replayHintUsed = false;   ///< A repeat was used in this room; sent with the completion analytics.
    bool allDone = false;          ///< No unsolved step was left at the last re-evaluation.
    bool secoundTime = false;      ///< `InsertCurrentHintInNext` has acted.
    bool secoundTimeStep = false;  ///< `InsertStepInNextHint` has acted.

    static void describe(Schema<HintWithAssets>& schema);

    // ---- marking progress

    /// Ignored once all is done. Marks the step, restores isolated colliders after `delay`, and re-evaluates.
    void SetStepDone(int index);
    void SetNextStepDone();
    /// Marks the step that is current `sec` seconds from now.
    void SetNextStepDoneAfter(float sec);
    /// After `deleyStepDone` seconds marks the step, even when all is done.
    Routine SetStepDoneAfter(int index);
    void SetDeleyStepDone(float f);
    /// As `SetStepDone`, leaving isolated colliders as they are.
    void SetStepDoneNoCollider(int index);
    /// Marks the current step with no collider restore and no all-done check.
    void SetNextStepDoneNoColliderImpact();
    /// Marks every step of hint `hintID` and re-evaluates, even when all is done.
    void SetStepsDone(int hintID);
    /// Marks every step but the last, so that the last (the door) becomes current. Called when the room is solved.
    void SetDoneExceptLast();
    /// Ignored while the door is open.
    void SetStepNotDone(int index);
    void SetStepsNotDone(int hintID);
    /// After a wrong code: the first step of hint `hintID` done, every later one of it not done.
    void SetKypadStepsNotDone(int hintID);
    void SetEnableNextSteps(bool b);

    // ---- regrouping steps into hints

    /// The first call only: the current hint's steps move to the next hint number.
    void InsertCurrentHintInNext();
    /// The first call only: step `stepId` moves to the hint after the current one.
    void InsertStepInNextHint(int stepId);
    void InsertStepInNextHintSecondTime(int stepID);
    void InsertHintAsCurrent(int index);
    void ChangeHintId(int index, int hintIndex);

    // ---- playing hints

    /// Starts the current hint; the level host has already spent a hint (or a tutorial room plays it for free).
    void PlayHint();
    /// Replays the repeatable hint for free.
    void RepeatHint();
    void SetCanPlayNextStepTrue();
    void SetHintPlayingAsCurrentHint();
    void SetHintPlaying(int i);
    void CheckToContinue(int hint, int step);
    void SetDelay(float i);
    void SetPlayToastMsg(bool b);
    /// The first unsolved step becomes current; with none left, the plan is all done.
    void CheckCurrentStep();
    /// Ends the hint when the current step belongs to a later hint, or lets the next frame show it.
    void CheckHintFinished();

    // ---- isolation

    /// While a hint plays, leaves only `obj` tappable: every other collider under the room switches off.
    void DeactivateAllColliderComponent(Ref<Object> obj);
    /// Undoes the isolation. Warning: it also switches on colliders that were already off before it.
    void ActivateAllColliderComponent();
    void ActivateAllColliderInObject(Ref<Object> o);
    /// Closes a close-up that stands in the way of `obj`, when `obj` is another close-up.
    void CheckStepObjectIsMiniGame(Ref<Object> obj);
    /// After `sec` seconds, while a hint plays, sets `o`'s collider, then switches its tap events on.
    Routine EnableColliderAfter(bool enabled, Ref<Object> o, float sec);

    // ---- buttons and switches

    void SetHintBtnInteractive(bool b);
    void CheckInteractable();
    void SetHintBtnInteractiveDelay(float b);
    void SetHintBtnInteractiveDelayFalse(float b);
    void SetHintBtnInteractiveDelayPlayingHint(float b);
    void SetSkipBtnInteractive(bool b);
    void SetBackBool(bool b);
    void SetTouchInteractable(bool b);

    /// On the room's root; its per-step lists as long as its steps.
    void checkRoom(RoomCheck& check) const override;

protected:
    void whenCreated() override;
    void whenStarted() override;
    void everyFrame() override;

private:
    bool canPlayNextStep = false;             ///< The per-frame loop may show the current step.
    float deleyStepDone = 0.1F;               ///< Seconds that `SetStepDoneAfter` waits.
    int lastDoneStep = 0;                     ///< The step marked done last by a single-step operation.
    std::vector<Ref<Collider>> disabled;      ///< 3D colliders switched off by the isolation.
    std::vector<Ref<Collider2D>> disabled2D;  ///< 2D colliders switched off by the isolation.

    bool validStep(int index, const char* operation) const;
    int stepCount() const { return static_cast<int>(steps.size()); }
    int hintOf(int index) const;
    void markDone(int index, bool restoreColliders);
    void reevaluate();
    void setHintButton(bool interactable);
    static bool noHintsLeft();

    void DeactivateColliderAndInvokeStep();
    void DelayEvent();
    void DeactivateClick();
    Routine DeactivateAllColliderComponentAfter(Ref<Object> obj);
    void test();
    void test2();
    void test3();
};

}  // namespace lk
