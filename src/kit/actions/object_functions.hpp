#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"
#include "level/room/room_check.hpp"

namespace lk {

template <typename T>
class Schema;

/// The kit's general action component. Rooms wire taps, relays, hint steps, animation events and enable events to
/// its operations, each of which does one small thing to an object, a sprite, a collider, an animator, a line, the
/// touch input or the item in hand, at once or after `delay`. Operations ending in "All" act on the active subtree.
/// Every delayed form is a routine of this component: it waits in game time and dies with this object's activation.
class ObjectFunctions final : public Component, public RoomRequirements {
public:
    /// Seconds: the wait of every operation ending in "Delay" (and of the animator's delayed forms), the half-period
    /// of the blink and the step of the child-sprite hint. Read when each wait begins.
    float delay = 0.0F;
    glm::vec3 settingPosition{0.0F};  ///< The local position that `SetPosition` gives.
    glm::vec3 settingScale{0.0F};     ///< The local scale that `SetScale` and `SetScaleDelay` give.

    static void describe(Schema<ObjectFunctions>& schema);

    /// In the room whose board a blink opens: the board's pieces stand where the blink's end looks for them.
    void checkRoom(RoomCheck& check) const override;

    // ---- objects
    void ActivateObject(Ref<Object> o);
    void DeactivateObject(Ref<Object> o);
    void ActivateObjectDelay(Ref<Object> o);
    void DeactivateObjectDelay(Ref<Object> o);
    void ActivateGameObjectChild(int i);
    /// Activates `o` only while it is inactive and the room shows no close-up.
    void ActivateObjectIfDisabled(Ref<Object> o);
    void DectivateSelfAfter(float s);
    /// Warning: deactivates, exactly like `DectivateSelfAfter`.
    void ActivateSelfAfter(float s);
    void DestorySelfAfter(float s);
    void DestroySelfCollider();
    /// Puts this object under `o`, keeping its world pose.
    void SetParentThisObj(Ref<Object> o);

    // ---- transforms
    void SetPosition(Ref<Object> o);
    void SetScale(Ref<Object> o);
    void SetScaleDelay(Ref<Object> o);
    /// Turns this object about its own z axis by `degrees`.
    void RotateObjectDegree2D(float degrees);

    // ---- sprites
    void ActivateSpriteComponent(Ref<Object> o);
    void DeactivateSpriteComponent(Ref<Object> o);
    void ActivateAllSpriteComponent(Ref<Object> o);
    void DeactivateAllSpriteComponent(Ref<Object> o);
    void ActivateSpriteComponentDelay(Ref<Object> o);
    void DeactivateSpriteComponentDelay(Ref<Object> o);
    void ActivateAllSpriteComponentDelay(Ref<Object> o);
    void DeactivateAllSpriteComponentDelay(Ref<Object> o);
    void SpriteOrderGameObject(Ref<Object> o);
    /// Adds `n` to the sorting order of the sprites below `gameObjectForSpriteOrder`, or below this object.
    void SpriteOrderPlus(int n);
    void SpriteOrderMinus(int n);
    /// Blinks the sprites below this object `t` times, each phase `delay` long; they end hidden.
    void TurnOnAndOff(int t);
    void TurnOnAndOffDelay(int t);
    /// Shows children 0 to count - 1 one by one, `delay` apart, then hides them all; the figure puzzle ignores the
    /// finger meanwhile.
    void ActivateChildrenSprite(int count);

    // ---- colliders and bodies
    void ActivateColliderComponent(Ref<Object> o);
    void DeactivateColliderComponent(Ref<Object> o);
    void ActivateAllColliderComponent(Ref<Object> o);
    void DeactivateAllColliderComponent(Ref<Object> o);
    /// Switches the 2D colliders off; nothing switches them on again.
    void DeactivateAllCollider2DComponent(Ref<Object> o);
    void ActivateColliderComponentDelay(Ref<Object> o);
    void DeactivateColliderComponentDelay(Ref<Object> o);
    void ActivateAllColliderComponentDelay(Ref<Object> o);
    void DeactivateAllColliderComponentDelay(Ref<Object> o);
    void SetChildrenIsKinematic(bool b);

    // ---- animators
    void AnimatorEnable();
    void AnimatorDisable();
    void AnimatorDisabledAfter(Ref<Object> o);
    void AnimationSetBoolTrue(std::string name);
    void AnimationSetBoolFalse(std::string name);
    void AnimationDelayBoolTrue(std::string name);
    void AnimationDelayBoolFalse(std::string name);
    void AnimationDelayPlay(std::string name);
    void AnimationDelayTrigger(std::string name);
    /// Plays the state from its beginning.
    void PlayAnimFromStart(std::string name);

    // ---- input and the item in hand
    /// Switches every listener of the tap events in the active subtree on or off.
    void EnableAllChildObjectEvents(bool b);
    void EnableAllChildObjectEvents2D(bool b);
    /// Enables the interface tap events of `o` after a fixed 0.02 s.
    void TurnOnUIObjectClickEvent(Ref<Object> o);
    void SetInteractableFalse();
    void SetInteractableTrue();
    /// Taps stop reaching the room and come back `s` seconds later; the first of several returns wins.
    void DisableTouchFor(float s);
    /// Toggles the item in hand between out in the room at the finger and released.
    void StartStopMoveAssetDrag();

    // ---- line, configuration, level order
    /// Warning: waits a fixed 2 s, whatever `delay` holds.
    void LineRendererEnable(bool b);
    void SetDelay(float s);
    /// Unlocks every level as skipped. Rooms must never bind it: it overwrites every stored score.
    void UnlockAllLevels();

private:
    Ref<Object> gameObjectForSpriteOrder;  ///< The target of the sorting-order shifts; none means this object.
    int times = 0;                         ///< Blinks of the last blink request; a running blink reads it anew.

    void TurnOnAndOffDelayVoid();
    void ReturnTouch();
    Routine blink();
    Routine showChildSprites(int count);
    /// Runs `act` after `delay` as it is now.
    void later(std::function<void()> act);
};

}  // namespace lk
