#pragma once

#include <string>

#include "engine/animation/animator.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/particles.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/object.hpp"

namespace lk {

class Level;
class AssetItemMouseController;

/// Counts `delay` down by `step` seconds; once it reaches 0 or less it is drawn again from [min, max] and the
/// countdown reports true. The timers of the props and effects that act now and then share it.
bool countDown(float& delay, float step, float min, float max);

/// A woodpecker that knocks a number as a clue: a series of knocks 0.3 s apart with the sound of its count, then a
/// pause, again and again.
class Detlic final : public Component {
public:
    Event OnHitWood;              ///< Fired at each knock.
    float DelayFromStart = 0.0F;  ///< Seconds before the first series.
    int timesToHit = 0;           ///< Knocks in a series.
    float timeToDelay = 0.0F;     ///< The pause left, in seconds.
    int counter = 0;              ///< Knocks of the current series.
    bool delay = false;           ///< Pausing.
    float oldTime = 0.0F;         ///< The pause's length.

    static void describe(Schema<Detlic>& schema);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void knock();
    void startSeries();
    Routine firstSeries();
    Routine nextKnock();
};

/// Sets an animator's bool now and then, for a second.
class AnimationTimerPlay final : public Component {
public:
    Ref<Animator> anim;
    std::string boolName;
    float delay = 0.0F;  ///< Seconds left.
    float minDelay = 0.0F;
    float maxDelay = 0.0F;

    static void describe(Schema<AnimationTimerPlay>& schema);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    Routine clearLater();
};

/// A water cooler that the player slides along the wall: it bubbles now and then and stays in its range.
class Aparat final : public Component {
public:
    float timeBubbles = 5.0F;  ///< Seconds to the next bubbles.
    Ref<ParticleEmitter> bubble;
    bool once = false;  ///< The squeak has sounded.

    static void describe(Schema<Aparat>& schema);

    /// The rat's squeak, the first time only.
    void PlayOnce();
    /// The sliding sound, unless it still sounds.
    void Press();

protected:
    void whenStarted() override;
    void everyFrame() override;
};

/// An atlas that opens when pressed and closes again.
class AtlasAnimationCall final : public Component {
public:
    Ref<Object> atlas;       ///< Carries the animator.
    Ref<Object> background;  ///< Its 2D box collider closes the atlas when tapped.

    static void describe(Schema<AtlasAnimationCall>& schema);

    void Close();

protected:
    void whenPointerDown() override;
};

/// Rubbish swept into the dustpan by strokes of the broom, which finishes the room when it is gone.
class Djubre final : public Component {
public:
    float speed = 0.15F;           ///< Alpha moved from the rubbish into the dustpan per stroke.
    Ref<Object> lopaticaSaHranom;  ///< The full dustpan.
    Ref<Object> lopatica;          ///< The dustpan; strokes count only while it is on.
    Ref<Object> metla;             ///< The broom in the room.
    Ref<Object> metlaAsset;        ///< The broom's bar item.
    Ref<Level> lvl;                ///< The room's `Level`.
    bool fade = false;             ///< The broom is fading away.

    static void describe(Schema<Djubre>& schema);

    /// One stroke of the broom.
    void CleanExit();

protected:
    void everyFrame() override;

private:
    Routine finishRoom();
};

/// The cat's bowl: takes the tin of food from the hand.
class CinijaCheck final : public Component {
public:
    Ref<AssetItemMouseController> aimc;  ///< The tin's item in hand.

    static void describe(Schema<CinijaCheck>& schema);

    void Click();
};

/// The generator: takes fuel or the gear from the hand, and opens its close-up once the gear is in.
class GenHelper final : public Component {
public:
    Event onFuel;
    Event onMinigame;
    bool zupcanik = false;  ///< The gear is in.

    static void describe(Schema<GenHelper>& schema);

    void Click();
    void SetZupcanik();
    void OnDragZupcanik();
};

/// Thuds and bounces of balls and books against the room's walls.
class CollisionHelper final : public Component {
public:
    static void describe(Schema<CollisionHelper>& schema);

protected:
    void whenCollisionEntered(const Collision& contact) override;

private:
    Routine stopBounce();
};

/// A piano key that replays its own animation after a delay.
class Klavir_Script final : public Component {
public:
    float delay = 0.0F;  ///< Seconds.

    static void describe(Schema<Klavir_Script>& schema);

    Routine ResetAnimationDelay(bool b);
};

/// A button of level 49 that clicks.
class MainButtonHelper49lvl final : public Component {
public:
    static void describe(Schema<MainButtonHelper49lvl>& schema);
    void playSound();
};

/// Keeps a key hidden while it is active.
class Kljuc final : public Component {
public:
    Ref<Object> kljuc;

    static void describe(Schema<Kljuc>& schema);

protected:
    void everyFrame() override;
};

/// The drum kit's sources; its operation is bound in content and does nothing.
class MixHelper final : public Component {
public:
    Ref<SoundSource> drumBig;
    Ref<SoundSource> drumSmall;
    Ref<SoundSource> drumSplash;

    static void describe(Schema<MixHelper>& schema);
    void PlayMix() {}
};

// Components that content places on objects and that have no behaviour.

/// Placed on objects as a marker; it does nothing.
class ExampleClass final : public Component {
public:
    static void describe(Schema<ExampleClass>& schema);
};
/// Placed beside images as a marker; it does nothing.
class ImageHelper final : public Component {
public:
    static void describe(Schema<ImageHelper>& schema);
};
/// Placed on places as a marker; it does nothing.
class PlaceCheck final : public Component {
public:
    static void describe(Schema<PlaceCheck>& schema);
};
/// Placed on fuses as a marker; it does nothing.
class Osigurac final : public Component {
public:
    static void describe(Schema<Osigurac>& schema);
};
/// Placed in the tutorial rooms as a marker; it does nothing.
class SwitchToLvl3 final : public Component {
public:
    static void describe(Schema<SwitchToLvl3>& schema);
};
/// Placed on still objects as a marker; it does nothing.
class Freeze final : public Component {
public:
    static void describe(Schema<Freeze>& schema);
};
/// Placed on trigger points as a marker; it does nothing.
class EnterTriggerPoints final : public Component {
public:
    static void describe(Schema<EnterTriggerPoints>& schema);
};
/// Its tap operations change nothing visible.
class deneme555 final : public Component {
public:
    static void describe(Schema<deneme555>& schema);
    void Pressed() {}
    void Relese() {}
    void Draging() {}
};

}  // namespace lk
