#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

template <typename T>
class Schema;
class Animator;
class Button;
class Label;
class RectTransform;
class Stoper;
class Timer;

/// Wheel A: turns by its animation and, once stopped, pays the coins of the field under its pointer. Offer its
/// stop button only while it turns, and lay its fields (colliders tagged "pair") so that one always meets the
/// pointer while it slows, or there is nothing to pay.
class SpinWheel final : public Component {
public:
    Event onSpiningEnd;  ///< Some time after the reward, for the screen to go on.
    Ref<Button> startBtn;
    Ref<Button> stopBtn;
    Ref<Object> Timer_;        ///< Carries the free-spin `Timer`, whose window the stop starts.
    bool stopSpining = false;  ///< Slowing down.
    float delay = 1.0F;        ///< Game seconds from the reward to `onSpiningEnd`.
    Ref<Object> lastField;     ///< The field that met the pointer last while slowing.

    static void describe(Schema<SpinWheel>& schema);

    void SpinTheWheel();
    void Stop();

private:
    void everyFrame() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerEntered2D(Collider2D& other) override;
    void fieldMet(Object& field);
    Animator* animator() const;
    Routine announceEnd();
};

/// Wheel B: turns by rotation, slows by a random amount once stopped, and its `Stoper` pays the prize it touched
/// last. A free spin starts the free-spin window; a spin paid by a video does not.
class SpinTheWheel final : public Component {
public:
    float x = 0.0F;  ///< Degrees a frame about x.
    float y = 0.0F;  ///< Degrees a frame about y.
    float z = 1.0F;  ///< Degrees a second about z, times `speed`.
    float speed = 720.0F;
    float originalSpeed = 0.0F;  ///< `speed` as content set it.
    float slowDownSpeed = 0.0F;  ///< Taken off `speed` each frame while slowing.
    bool spin = false;
    bool slowDown = false;
    bool spinning = false;
    bool returnStoper = false;  ///< The stopper springs back on its next frame.
    bool freeSkip = false;      ///< This spin was the free one.
    float delay = 0.5F;         ///< Game seconds from the stop to the stopper's spring back.
    Ref<Timer> timer;
    /// The spin button; its child 2 is a button, whose own child 0 is a button with an `onPressButton`.
    Ref<Object> spinButton;
    Ref<Object> backBtn;
    Ref<Stoper> stop;

    static void describe(Schema<SpinTheWheel>& schema);

    /// The free spin; nothing while the wheel is still slowing.
    void StartSpinning();
    void StartspinningDeley(float seconds);
    /// The spin a video paid for, a moment later; the free-spin window stays as it is.
    void StartSpinningWithoutResetTime();
    void StopSpinning();

private:
    void whenStarted() override;
    void everyFrame() override;
    void begin(bool free);
    void setSpinButtons(bool usable);
    Routine spinLater();
    Routine paidSpin();
    Routine releaseStopper();
};

/// Wheel B's pointer: it knocks against the prizes while the wheel turns, and pays the one it touched last.
class Stoper final : public Component {
public:
    Ref<RectTransform> rect;  ///< Its own rectangle, turned as it knocks.
    Ref<SpinTheWheel> stw;
    Ref<Object> Prize;  ///< The prize touched last.
    bool hit = false;
    Ref<Object> winDialog;  ///< Its children by position are the reward views.
    Ref<Label> txt;
    Ref<Label> txt2;
    Ref<Label> txt3;
    Event onFinished;

    static void describe(Schema<Stoper>& schema);

    /// The wheel has stopped: pays the prize a moment later.
    void CheckPrize();

private:
    void everyFrame() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerEntered2D(Collider2D& other) override;
    void touched(Object& prize);
    void turnTo(float degrees);
    Routine clearHit();
    Routine settle();
    Routine pay();
};

}  // namespace lk
