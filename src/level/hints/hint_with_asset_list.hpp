#pragma once

#include <array>
#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace lk {

class BackgroundController;
class Book5_3;
class Button;
class OnEnableOnDisable;
class PointerAnim;

/// One step of the book room's plan.
struct BookStep {
    enum class Kind { ResetAndMove, Move, Door, Empty };
    Kind kind = Kind::Empty;
    int from = 0;  ///< The stack a book is taken from, 1 to 3; 0 for the door and empty steps.
    int to = 0;    ///< The stack it goes to.
    int hint = 0;  ///< The hint number: 0 for the solution and the door, 1 beyond.

    bool operator==(const BookStep&) const = default;
};

/// The book room's plan: one hint that puts every book back, then shows the fixed solution move by move, then the
/// door. It mirrors the step plan's hint fields, so that the level host and the idle pointer treat both alike.
class HintWihtAssetLIST final : public Component {
public:
    static constexpr int kMoves = 66;      ///< Move codes after the fixed first move.
    static constexpr int kDoorStep = 67;   ///< The step that hides the finger and points at the door.
    static constexpr int kAfterDoor = 68;  ///< The first step of the next hint, which is never shown.

    Ref<Book5_3> knjiga;                  ///< The book whose puzzle shows the moves; any book of the room will do.
    Ref<PointerAnim> pointer;             ///< The hint finger.
    Ref<OnEnableOnDisable> pointerClick;  ///< The tap pointer, put on the door at the end.
    Ref<Object> nextLevel;                ///< The door the tap pointer is put on.
    static inline ClassWide<Ref<HintWihtAssetLIST>> instance;  ///< The book room's plan, set when it starts.
    Ref<BackgroundController> bc;         ///< The room background; its routines stop before each step.
    std::vector<Event> steps;             ///< Built one step ahead while the hint plays; empty in content.
    std::vector<int> stepsHint;           ///< Hint number per step.
    std::vector<Ref<Object>> stepObject;  ///< One empty entry per step.
    std::vector<bool> stepsDone;
    static inline ClassWide<int> currentStep{0};   ///< The step to show next.
    static inline ClassWide<int> currentHint{0};   ///< 0, and 1 once the solution and the door are done.
    static inline ClassWide<int> hintPlaying{-1};  ///< The hint being played; -1 none.
    bool playHint = false;
    static inline ClassWide<Ref<Button>> useHintBtn;  ///< The level screen's hint button, from the level host.
    bool pointerAtEnd = false;  ///< Once the room is solved the hint button stays usable and runs `DoAfterDoorOpen`.
    Event DoAfterDoorOpen;
    float delay = 0.0F;  ///< Seconds before a step's event runs.

    static void describe(Schema<HintWihtAssetLIST>& schema);

    /// What step `index` of the plan shows.
    static BookStep stepAt(int index);

    /// Starts the one hint; the level host calls it whenever this plan exists.
    void PlayHint();
    /// The puzzle accepted the move shown.
    void SetNextStepDone();
    /// Marks step `index` done and moves on to the step after it.
    void SetStepDone(int index);
    void SetDelay(float i);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    bool canPlayNextStep = false;  ///< The per-frame loop may show the current step.
    /// The solution after the first move: a code ab moves the top book of stack a onto stack b.
    static constexpr std::array<int, kMoves> redosledListnera = {
        23, 13, 12, 31, 32, 12, 31, 21, 23, 13, 21, 32, 31, 21, 23, 13, 12, 32, 13, 23, 21, 31,
        32, 13, 12, 32, 13, 23, 21, 31, 23, 12, 13, 23, 12, 32, 31, 21, 32, 13, 12, 32, 31, 21,
        23, 13, 21, 32, 31, 21, 32, 13, 12, 32, 13, 21, 23, 13, 12, 32, 31, 21, 32, 13, 12, 32};

    void AddNewStep();
    void appendStep(int index);
    void DeactivateColliderAndInvokeStep();
    void CheckHintFinished();
    void CheckCurrentHint();
    void ClickDoorHint();
    void showMove(int from, int to);
    void Book1_2();
    void Book1_3();
    void Book2_1();
    void Book2_3();
    void Book3_1();
    void Book3_2();
};

}  // namespace lk
