#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class AssetBar;
class AssetItemMouseController;
class BoxCollider;
template <typename T>
class Schema;

namespace dial_safe {

/// Digits accepted before the safe opens.
inline constexpr int kCodeLength = 5;
/// The wheel's position after one step: to the right up and round to 0, to the left down and round to the last.
int stepIndex(int index, int positions, bool right);
/// The digit that a wheel position shows: its index, but position 10 reads 0.
int digitAt(int index);

}  // namespace dial_safe

/// The infirmary safe: a numbered wheel turned a position at a time by two arrows, and a five-digit code entered by
/// stopping on each digit and confirming it. Each digit must be reached by a turn in the expected direction, the first
/// from the right and then alternately; with the stethoscope on the safe a click tells that the wheel has just reached
/// the expected digit from the expected side. A UV lamp from the bar can be dragged over the scene.
///
/// Warning: the opening empties the bar's first four slots whatever they hold.
class SefAmbulanta final : public Component {
public:
    Ref<Object> brojke;                  ///< The wheel that turns.
    std::vector<Ref<Object>> positions;  ///< The wheel's rotation at each position index.
    std::vector<int> code;               ///< The digits in entry order.
    Ref<Object> pointer;                 ///< The hint pointer, hidden at every confirmation.
    Ref<Object> otvorenSef;              ///< Shown when the safe opens.
    Ref<Object> otvorenSefSprite;        ///< Shown when the safe opens, after the fade has its new sprites.
    std::vector<Ref<Object>> toDisable;  ///< Hidden when the safe opens.
    /// Destroyed when the safe opens. Entry 5's object carries the close-up's tap events and close-up controller.
    std::vector<Ref<BoxCollider>> toDestroy;
    Ref<BoxCollider> bc;                 ///< Switched off when the safe opens.
    Ref<AssetBar> ab;                    ///< The inventory bar.
    Ref<AssetItemMouseController> aimc;  ///< The UV lamp in the scene.

    int index = 0;                 ///< The wheel's position index.
    int count = 0;                 ///< The digit shown.
    int passcode = 0;              ///< Digits accepted, and the index in `code` of the one expected next.
    bool right = false;            ///< The last turn step went to the right.
    bool rightCorrectSide = true;  ///< The expected digit must be reached by a step to the right.
    bool canRotate = false;        ///< The wheel turns to its target; arrows and confirmation wait.
    bool stetoskopPlaced = false;  ///< The stethoscope is on the safe.
    bool hint = false;             ///< A hint plays the entry.
    bool once = false;             ///< The UV lamp's hint has run.
    int hintSef = 0;               ///< Calls of `hintDone`.

    static void describe(Schema<SefAmbulanta>& schema);

    /// One step of the wheel, "right" or "left".
    void Rotate(std::string direction);
    /// Confirms the digit shown.
    void Click();
    void SetStetoskopTrue();
    /// A hint's new start: as a mistake but silent, and the entry is in hint mode from here on.
    void Reset();
    /// Marks the plan's next step, in hint mode only.
    void SetNextStepDone();
    void UVLightHint();
    void hintDone();
    void onUVPress();
    void onUVRelease();

protected:
    void everyFrame() override;

private:
    /// The digit expected next, or -1 once the code is used up, so that nothing reads past it.
    int expected() const;
    /// The entry is complete: nothing more is taken while the safe opens.
    bool complete() const { return passcode >= dial_safe::kCodeLength; }
    void Mistake();
    void restart(bool withSound);
    bool lampInHand() const;
    Object* closeUpObject() const;
    Routine Open();
};

}  // namespace lk
