#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/picture.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/sound/sound_ids.hpp"
#include "puzzles/placement/sorting/sorting_piece.hpp"

namespace lk {

class Sprite;
template <typename T>
class Schema;

namespace animals {

/// The sound an animal makes when it is pressed, by its object name; none for a name the table does not know.
std::optional<SOUND_IDS> soundOf(std::string_view animalName);

/// Where an idle cycle of `frames` pictures stands after one step, and what comes next.
struct CycleStep {
    int shown = -1;      ///< The frame shown after the step; -1: the picture is not touched.
    int count = 0;       ///< The next frame.
    float next = 0.0F;   ///< Seconds to the next step; negative: the cycle stops.
    bool pause = false;  ///< The next step comes after the pause between cycles, not after one frame.
};
/// One step of an idle cycle at frame `count` of `frames`: the frame is shown and the count moves on; at the end of a
/// cycle the first frame shows again at once, so the last frame is never seen, and the cycle pauses (or stops when
/// `delay` is 0). `speed` is the seconds a frame shows.
CycleStep cycleStep(int count, int frames, float speed, float delay);

/// The drawing order of the fish for its current picture: the frames "ribica7" to "ribica13" (and "ribica14" unless
/// it is selected) swim behind the weed; -1 leaves the order as it is.
int fishOrder(std::string_view spriteName, bool selected, bool held);

}  // namespace animals

/// An animal of the biology close-up that belongs in box `kutija`. Pressed, it stops its idle animation and makes
/// its own sound; it is dragged over the box (the trigger named "Kutu", box 1) and let go, or tapped at home and then
/// sent by a tap on a box. A right box sinks it slowly into the box and counts it on the `CounterBio` of `counter`;
/// a wrong one plays the wrong-code sound and sends every animal in the box home. Once the counter reaches its
/// target no animal follows the finger or can be chosen.
class AnimalBox final : public SortingPiece<AnimalBox> {
public:
    Ref<Object> senka;            ///< The shadow at home; may be none.
    Ref<Object> objectToDisable;  ///< Loses its idle animation and collider once the puzzle is solved.
    float diff = 0.0F;            ///< World units added to the animal's y at every release.
    Event OnRight;                ///< A right judgement, while `selected` still names the judged animal.
    Event WrongOne;               ///< A wrong judgement, before the placed animals are sent home.

    Picture startPic;             ///< Its picture at start, shown again whenever its animation stops.
    bool MoveToPosition = false;  ///< Sinking (0.003 units a frame) into the box.
    bool fadeIn = false;          ///< The shadow is fading in.
    bool canDeactivate = false;   ///< Has already dropped the selection for the current pause.
    Ref<Object> ribica;           ///< The fish whose animation comes back 0.4 s after it was sent home.

    static inline ClassWide<bool> disabled;  ///< The puzzle is solved: animals no longer move or get chosen.

    static void describe(Schema<AnimalBox>& schema);

    void Pressed();
    void Move();
    void Relesed();
    void Clicked();
    void DeactivateSelected();
    /// As `DeactivateSelected`, leaving the shadow alone and the animator on.
    void DeactivateRibicaSelected();
    void ActivateShadowDelay();
    void RibicaDelay();
    void OnWrongListener(int index);

protected:
    void whenStarted() override;
    void everyFrame() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;

private:
    friend class SortingPiece<AnimalBox>;

    Routine ActivateShodowAfter();
    void deselect(bool withShadow, bool animatorAlwaysOn);
    void judgeRight(AnimalBox& animal);
    void judgeWrong();
    void setAnimator(bool on) const;
    void showStartPicture() const;
    void showShadow(bool shown) const;
    void setColliderEnabled(bool enabled) const;
    bool placed() const;
};

/// Counts the animals in the box and fires `onFinishCounter` each time the count lands on `finishCounter`, which
/// also ends the animals' moves for the rest of the scene.
class CounterBio final : public Component {
public:
    int counter = 0;
    int finishCounter = 0;  ///< The count that solves the puzzle.
    Event onFinishCounter;

    static void describe(Schema<CounterBio>& schema);

    void IncriseCounter();
    void DecriseCounter();
    void ResetCounter();

protected:
    void whenStarted() override;
};

/// An animal's idle animation, frame by frame: each frame shows `speed` seconds, and a cycle ends on its first frame,
/// resting 'delay' to `delay` + 3 s before the next one. While the animal is held or chosen it shows its first frame
/// in front of the others.
class animatBio final : public Component {
public:
    std::vector<Picture> animalSprite;  ///< The frames.
    float speed = 1.0F;                 ///< Seconds a frame shows.
    float delay = 1.0F;                 ///< The least rest between cycles, in seconds; 0 plays one cycle only.
    Ref<Sprite> spriteRenderer;         ///< Its own sprite, taken when it starts.
    int Count = 0;                      ///< The next frame.
    bool hold = false;                  ///< The animal is held.
    float AnimatingTime = 0.0F;         ///< Read by nothing.
    bool MovementControll = true;       ///< Read by nothing.

    static void describe(Schema<animatBio>& schema);

    /// One step of the cycle; the next is a delayed call by name, which `Release` and the animals cancel.
    void Animation();
    void Test();
    void Release();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void showFrame(int index) const;
    void hold18();
};

/// Draws the fish in front of or behind the aquarium's weed by the frame its animation shows.
class Fish final : public Component {
public:
    Ref<Sprite> sr;  ///< Its own sprite, taken when it starts.

    static void describe(Schema<Fish>& schema);

protected:
    void whenStarted() override;
    void everyFrame() override;
};

}  // namespace lk
