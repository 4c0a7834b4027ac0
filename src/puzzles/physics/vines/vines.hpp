#pragma once

#include <vector>

#include "engine/base/color.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"

namespace lk {

class BackgroundController;
class Collider;
class OnTriggerEnterEvent;
class ParticleEmitter;
class VineCounter;

/// One plant of the vine close-up: a climbing vine of up to six segments that the grow can lengthens by two (by one
/// at five) and the shrink can shortens by one, to reach `rightPlace`. Its two plan steps ask for growing (`step`)
/// and for shrinking (`step` + 1). While its routine runs every plant's collider is off, so one plant changes at a
/// time.
class VineGenerator final : public Component {
public:
    Ref<Collider> background;    ///< The room background's collider, off while the vine changes.
    Ref<Object> wateringCanPos;  ///< Where the animated can stands while it pours on this plant.
    int rightPlace = 0;          ///< The target number of segments.
    /// The segments, lowest first. Each has its stem (child 0), its leaves (child 1) and maybe a second stem
    /// (child 2), all animated.
    std::vector<Ref<Object>> vines;
    int vineCount = 0;  ///< Segments shown now, 0 to 6; content gives the start.
    /// `vineCount` is on target. Warning: recomputed only after a change, so content presets it on a plant that
    /// starts at its target.
    bool goodPlace = false;
    Ref<Object> finalFlower;  ///< The flower with the key; only the first plant's grows.
    int step = 0;             ///< The plan step that asks for growing; the next asks for shrinking.
    Ref<Object> dragPointer;  ///< The hint's finger at this plant, hidden when the vine starts changing.
    bool once = false;        ///< The one-time step report has run.

    static void describe(Schema<VineGenerator>& schema);

    /// Grows the vine after `delay` seconds.
    void AddVines(float delay);
    /// Takes the top segment away after `delay` seconds.
    void RemoveVine(float delay);
    /// Every plant's collider off, and this plant's background collider.
    void TurnOffColliders();
    void TurnOnColliders();
    /// With no close-up open, every plant's collider off 0.02 s later.
    void TurnOffCollidersHint();
    /// Marks this plant's two plan steps by how it stands.
    void CheckStepDone();
    /// The same, on the first call only.
    void CheckStepDonOnce();

private:
    friend class VineCounter;

    Routine addVines(float delay);
    Routine removeVine(float delay);
    Routine turnOffCollidersHint();
    /// Shows a segment and plays its growth: the stems first, the leaves a moment later.
    Routine growSegment(int index);
    /// The puzzle this plant belongs to, found upwards.
    VineCounter* counter() const;
    void switchColliders(bool on);
    void markSteps(bool onlyOnce);
};

/// The vine close-up: it takes the grow can and the shrink can on its plants, checks every plant against its target
/// two seconds after each use, and when all match grows the first plant's flower with the key and closes. The cans
/// are the bar items named "14.AB-kanticaUp" and "14.AB-kanticaDown". Only a close-up whose name carries "(Clone)"
/// takes them, so the plants' close-up is named so and the room's other close-ups are not.
class VineCounter final : public Component {
public:
    Ref<Object> can1;  ///< The cans' pictures in the close-up, hidden at the end.
    Ref<Object> can2;
    Ref<Object> wateringCan;   ///< The pouring can; its child 0 holds the grow (1) and shrink (2) effects.
    Ref<Collider> papir;       ///< The note with the targets; its collider goes once it has been read.
    Ref<Collider> background;  ///< The room background's collider.
    std::vector<Ref<VineGenerator>> vineObjs;  ///< The plants; the first one owns the flower.
    Ref<BackgroundController> bc;              ///< The room background, which knows the open close-up.
    Ref<Object> selected;  ///< The bar item last used on a plant, taken in hand again after each use.
    bool grow = false;     ///< The grow can may act.
    bool remove = false;   ///< The shrink can may act.
    Color on;              ///< The highlight colour last given to the bar item.
    Ref<Object> asset1;    ///< Hidden when the puzzle is solved.
    Ref<Object> asset2;    ///< The key, shown when the puzzle is solved.

    static void describe(Schema<VineCounter>& schema);

    /// The grow can released over the plant that the relay's `otherObj` is.
    void Grow(Ref<OnTriggerEnterEvent> relay);
    /// The shrink can released over the plant that the relay's `otherObj` is.
    void Remove(Ref<OnTriggerEnterEvent> relay);
    /// A tap on a plant with a can in hand.
    void ClickOnPlant(Ref<VineGenerator> plant);
    void SetGrowBool(bool b) { grow = b; }
    void SetRemoveBool(bool b) { remove = b; }
    /// Checks every plant `delay` seconds from now; with one plant left off target the hint button waits for it.
    void CheckVinesResult(float delay);
    void CheckVinesResultDelay();
    /// Destroys the note's collider and reports every plant's steps once, then marks its own step.
    void SetVineStepsDone();
    void TurnOnColldiers();
    /// Plants' colliders off, and the background's collider set to `b`.
    void TurnOffColliders(bool b);
    /// Unless a hint plays, plants and background off; everything on again after `delay` seconds.
    void ZoomPlantsTurnOnColliders(float delay);
    void TurnOffCollidersHint();
    void TurnOffCollidersHintDelay();
    void TurnOffCollidersHintDelayNew();
    /// Takes every tap away from the plants for good.
    void DeleteAllColliders();
    void SetKeyLastSibling();
    /// The ending: the flower grows with the key and the close-up closes.
    Routine GrowFlowerWithKey();

private:
    friend class VineGenerator;

    /// Uses a can on a plant; the shared steps of the three entries.
    void useCan(VineGenerator* plant, bool growCan);
    Routine reselectAfter();
    Routine turnOnAfter(float delay);
    Routine hintCollidersOffAfter();
    Routine collidersOffAfter();
    Routine keyToFirstAfter();
    void plantColliders(bool on) const;
    void backgroundCollider(bool on) const;
};

/// The water (or seed) effect of the pouring can, started and stopped by the can's animation.
class WateringCanParticle final : public Component {
public:
    Ref<ParticleEmitter> ps;
    bool loop = false;           ///< The particle object stays active after stopping.
    bool stopEarly = false;      ///< The pouring sound is cut short.
    bool playSemeSound = false;  ///< This effect pours seeds, not water.

    static void describe(Schema<WateringCanParticle>& schema);

    void PlayParticle();
    void StopParticle();
    void Hide();

private:
    Routine pour();
};

}  // namespace lk
