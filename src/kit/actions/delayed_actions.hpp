#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"
#include "level/room/room_check.hpp"

namespace lk {

template <typename T>
class Schema;
class Material;
class Sprite;

/// A delayed switch of one configured object: each operation waits `delayTime`, then acts on `gObject` as it is
/// configured at that moment.
class SetActiveAndFasleDelay final : public Component, public RoomRequirements {
public:
    float delayTime = 0.0F;          ///< Seconds: the wait of every operation.
    Ref<Object> gObject;             ///< The one target.
    std::string nameOfTheAnimation;  ///< The state that the target's animator plays.

    static void describe(Schema<SetActiveAndFasleDelay>& schema);

    void ActiveObject();
    void DesableObject();
    void ActiveObjectColliders();
    void DesableObjectColliders();
    void AnimationObject();
    /// Plays the state, then deactivates the target another `delayTime` later, so the animation has time to play.
    void AnimationDisableObject();

    void checkRoom(RoomCheck& check) const override;

private:
    void later(std::function<void()> act);
    Routine playThenHide();
};

/// Delayed destruction, deactivation, activation and animation of the object given with each call.
class DestroyAndDeactivateDelay final : public Component {
public:
    float delay = 0.0F;  ///< Seconds: the wait of the delayed operations.

    static void describe(Schema<DestroyAndDeactivateDelay>& schema);

    void DestroyWithDelay(Ref<Object> o);
    void DeactivateWithDelay(Ref<Object> o);
    void ActivateWithDelay(Ref<Object> o);
    void AnimationPlay(std::string state);
    void AnimationPlayWithDelay(std::string state);
    /// Warning: does nothing.
    void Destroy(Ref<Object> o);
};

/// Fires its event `secounds` after it starts, and again and again with `looping`, while the level is in play.
class DoAfter final : public Component {
public:
    float secounds = 0.0F;    ///< Seconds before each firing.
    Event Event_;             ///< What is fired.
    bool looping = false;     ///< Fire again every `secounds` while the object stays active.
    bool drugiUslov = false;  ///< Run even when the level's interface is not showing.
    /// Also start at each enabling. The first enabling and the start both count, so the event fires twice at first.
    bool useOnEnable = false;

    static void describe(Schema<DoAfter>& schema);

    /// Activates this object `s` seconds later, even while it is inactive.
    void ActivateAfter(float s);

private:
    void whenEnabled() override;
    void whenStarted() override;
    bool mayRun() const;
    Routine fire();
    void Activation();
};

/// A chain of effects switched on one after another, once until `SetOnce(false)`.
class EffectActivator final : public Component, public RoomRequirements {
public:
    std::vector<Ref<Object>> effects;  ///< In order.
    std::vector<float> turnOnDeley;    ///< Seconds before each effect, index for index with `effects`.

    static void describe(Schema<EffectActivator>& schema);

    void StartEffects();
    void SetOnce(bool b);

    /// Every effect has its wait.
    void checkRoom(RoomCheck& check) const override;

private:
    bool once = false;  ///< A chain has started; further starts wait for `SetOnce(false)`.
    Routine chain();
};

/// Activates an object again and again at long intervals until the room's door is open.
class PlayEvery final : public Component {
public:
    float startSpeed = 35.0F;  ///< Seconds before the first activation.
    float every = 120.0F;      ///< Seconds between activations.
    Ref<Object> Object_;       ///< Expected to deactivate itself when it has played.

    static void describe(Schema<PlayEvery>& schema);

private:
    void whenStarted() override;
    void ActivateObj();
};

/// Switches the box colliders under its object's first child.
class ChildColliderController final : public Component {
public:
    static void describe(Schema<ChildColliderController>& schema);

    void EnableChilds();
    void DisableChilds();
};

/// Keeps its object's box collider enabled: whatever disables it is undone in the next frame.
class TriggerUpdate final : public Component {
public:
    static void describe(Schema<TriggerUpdate>& schema);

private:
    void everyFrame() override;
};

/// A plain target for activating and deactivating its own object.
class Empty final : public Component {
public:
    static void describe(Schema<Empty>& schema);

    void Active();
    void Disable();
};

/// Puts a material on a sprite after a delay.
class ChangeMaterial final : public Component {
public:
    Ref<Material> mat;  ///< The material to put on.
    Ref<Sprite> sr;     ///< Where it goes.

    static void describe(Schema<ChangeMaterial>& schema);

    /// Puts `mat` on `sr` `s` seconds later, even while this object is inactive.
    void Change(float s);

private:
    void test();
};

}  // namespace lk
