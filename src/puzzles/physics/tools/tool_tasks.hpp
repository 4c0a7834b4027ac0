#pragma once

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace lk {

class Animator;
class AssetBarClickDestination;
class Counter;
class SpineHelper;

/// Two sides undone with one tool: two bolts with the spanner, or the same class on another object, two planks
/// with the crowbar. Each side plays its skeletal animation, locks the task while it runs and puts the tool back in
/// hand; when both are done the counter counts, the tool leaves the bar and the task switches its object off.
/// Warning: the finish runs on delayed calls, because the object is off before its sounds and fade have played.
class MetalBar final : public Component {
public:
    Ref<Counter> co;          ///< Counts the finished task.
    Ref<SpineHelper> sh;      ///< The skeleton that shows the tool at work; it must not sit on this object.
    Ref<Object> pointerDrag;  ///< The hint pointer, hidden once the player acts.
    Ref<Object> leftObj;      ///< Destroyed when the left bolt or the upper plank is done.
    Ref<Object> rightObj;     ///< Destroyed when the right bolt or the lower plank is done.
    bool left = false;        ///< The left bolt, or the upper plank, is done.
    bool right = false;       ///< The right bolt, or the lower plank, is done.
    bool blockClick = false;  ///< An animation runs; every side waits for it.

    static void describe(Schema<MetalBar>& schema);

    /// Taps with the spanner in hand, and the spanner released on a bolt.
    void LeftClick();
    void RightClick();
    void LeftDrag();
    void RightDrag();
    /// Taps with the crowbar in hand, and the crowbar released on a plank.
    void ClickUp();
    void ClickDown();
    void DragUp();
    void DragDown();
    /// Freezes the animation and frees the task for the next side.
    void StopAnim();
    /// Delayed targets of the finish.
    void PlayUnscrewSound();
    void PlayPlankSound();
    void ReselectSpanner();
    void ReselectCrowbar();

private:
    void bolt(bool isLeft);
    void plank(bool isUpper);
    /// Starts a side's clip from its first frame at normal speed.
    void animate(const char* clip);
    void finishBolts();
    void finishPlanks();
};

/// Cracks in a wall that the hammer breaks in two hits. Its three children are the crack pictures of hit states 1,
/// 2 and 3; the hammer stays in hand between the hits.
class Pukotine_13_1 final : public Component {
public:
    int udareno = 1;      ///< Hit state, 1 at the start; 3 is broken.
    Ref<Object> pointer;  ///< The hint pointer, hidden when the wall breaks.
    Ref<Object> ps;       ///< Carries the dust's particle emitter.

    static void describe(Schema<Pukotine_13_1>& schema);

    /// The hammer used on the cracks; the item is not tested.
    void Udari();

private:
    Routine hit();
};

/// A hanging pot that scissors cut down.
class SaksijaDrop final : public Component {
public:
    Ref<Animator> saksijaDrop;  ///< The pot's animator, with the state "Drop".
    Ref<Object> objToRotate;    ///< Takes the rotation of `rotateRef` when the string is cut.
    Ref<Object> rotateRef;
    Event onCut;

    static void describe(Schema<SaksijaDrop>& schema);

    /// A tap: cuts when the scissors are in hand.
    void ClickCut();
    void Cut();
    void PlaySound();
    void SetRotation();
};

/// One use on a flower bed: each instance is bound for one of the shovel, the shovel of soil, the seeds or the can.
/// A tap with the right item fires `OnLopaticaClick` and lets the item go back to the bar.
class LopaticaZemlja final : public Component {
public:
    Ref<Object> dirt;  ///< The heap of soil.
    Event OnLopaticaClick;

    static void describe(Schema<LopaticaZemlja>& schema);

    void CheckIfLopatica();
    void CheckIfLopaticaZemlja();
    void OnSemeClick();
    void OnFlowerClick();
    void DisableDirt();
    void EnableDirt();
    /// Delayed targets of the shovel's digging sound.
    void StartDigging();
    void StopDigging();

private:
    /// The item test and its answer; true when the item matched.
    bool use(const char* item);
};

/// Burning and melting props. Its object's children 2 and 3 carry faders: the frozen picture and the thawed one.
class LedController final : public Component {
public:
    Ref<Object> toDestroy;  ///< Hidden when the ice melts.
    Ref<Object> burnSmoke;  ///< The smoke puff's template.
    int counter = 0;        ///< Calls of `Melt` so far; only grows.

    static void describe(Schema<LedController>& schema);

    /// The second call melts the ice; the others change nothing visible.
    void Melt();
    /// A puff of smoke above the object, and the burn sound.
    void SpawnBurnSmoke();
    /// A tap on a hot thing: with an item in hand the tap goes on to `destination`; empty hands get burnt.
    void KantinaBurnSmoke(Ref<AssetBarClickDestination> destination);
};

/// A laptop that only takes the CD: any other tap answers with the error sound.
class LaptopError final : public Component {
public:
    static void describe(Schema<LaptopError>& schema);

    void LaptopClick();
};

/// A mouse that squeaks when tapped with empty hands; with an item in hand its collider is off.
class MisZvukHelper final : public Component {
public:
    static void describe(Schema<MisZvukHelper>& schema);

    /// Squeaks unless it squeaks already.
    void CheckIfSelected();

protected:
    void everyFrame() override;
};

}  // namespace lk
