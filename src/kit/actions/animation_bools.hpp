#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "level/room/room_check.hpp"

namespace lk {

template <typename T>
class Schema;

/// Sets a bool of its object's animator and switches the taps of the object's content with it: setting the bool
/// enables every box collider in the active subtree of child 0, clearing it disables them. A close-up opens and
/// closes through its bool "Front", so a closed close-up takes no taps and an opened one takes them again; a solved
/// puzzle closes its close-up with `setBoolFalse("Front")` on its parent or grandparent.
class SetAnimationBool final : public Component, public RoomRequirements {
public:
    float delay = 0.0F;  ///< Seconds: the wait of the delayed forms, read at the call.

    static void describe(Schema<SetAnimationBool>& schema);

    void setBoolTrue(std::string boolName);
    void setBoolFalse(std::string boolName);
    /// As `setBoolFalse`, but only while no item is in hand, so a close-up stays open while the player holds one.
    void setBoolFalseMiniGame(std::string boolName);
    /// The colliders switch at once and the bool after `delay`: an opening close-up takes taps at once, a closing
    /// one ignores them at once.
    void setBoolTrueDelay(std::string boolName);
    void setBoolFalseDelay(std::string boolName);
    void EnableChilds();
    void DisableChilds();
    void DisableAnimatorAfter(float s);
    void DeactivateAfterDelay(Ref<Object> o);
    /// Hides the picture of `o` after `delay`.
    void DeacitaveSpriteComponentAfter(Ref<Object> o);

    /// The close-up's animator is on this object.
    void checkRoom(RoomCheck& check) const override;

private:
    void setBoolLater(std::string boolName, bool value);
};

/// Switches its object's animator off a configured time after it is asked to.
class AnimatorDisable final : public Component {
public:
    bool b = false;      ///< Not read.
    float delay = 0.0F;  ///< Seconds: the wait of `EnableAnimatorDelay`.

    static void describe(Schema<AnimatorDisable>& schema);

    /// Warning: disables the animator after `delay`, whatever its name says.
    void EnableAnimatorDelay();
};

}  // namespace lk
