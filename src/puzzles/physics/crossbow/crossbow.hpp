#pragma once

#include <optional>
#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class Collider;
class Object;

/// The crossbow of the shooting task. With the crossbow in hand (the bar item "Samostrel") and arrows loaded, a press
/// on the room shows it with an arrow on it, a drag aims it and the release shoots. It reads the pointer itself every
/// frame, so its object stays active, shown at alpha 0 while it waits. Child 0 is where an arrow sits, child 1 the
/// loaded look and child 2 the unloaded look.
class Crossbow final : public Component {
public:
    bool arrows = false;             ///< Arrows are loaded.
    Ref<Object> arrow;               ///< The template of each shot's arrow.
    Ref<Object> currentArrow;        ///< The arrow on the crossbow, or none.
    bool spawn = false;              ///< An arrow is on the crossbow.
    bool canShoot = false;           ///< Aiming is allowed.
    Ref<Object> rope;                ///< What arrows that hit wood stay stuck in.
    std::vector<Ref<Object>> walls;  ///< The colliders that stop arrows, shown once arrows are loaded.
    bool fadeIn = false;
    bool fadeOut = false;

    static void describe(Schema<Crossbow>& schema);

    void EquipArrows();
    /// The task is over: the walls and the crossbow's looks go and the crossbow hides.
    void ClearWalls();
    void FadeIn();
    void FadeOut();
    /// That object's sprite is no longer cut by sprite masks.
    void SetSpriteMask(Ref<Object> o);

protected:
    void everyFrame() override;

private:
    bool inHand() const;
    void load();
    void aim();
    void shoot();
    void drop();
    void fade();
    void showLoaded(bool loaded);
};

/// An arrow shot by the crossbow: it flies along its own x at 30 units a second until it meets a wall, sticks in wood,
/// or brings the rope down. It fades 1.3 s after the shot and is gone a second later.
class Arrow final : public Component {
public:
    bool canGo = false;  ///< Flying.
    Ref<Crossbow> cb;
    Ref<Object> wallWood;  ///< Where it stays stuck when it hits wood.

    static void describe(Schema<Arrow>& schema);

    void Fire();

protected:
    void everyFrame() override;
    void whenTriggerEntered(Collider& other) override;

private:
    void bringDownRope(Object& rope);
    Routine fadeAway();
    Routine ropeSound();
};

namespace crossbow {
/// The crossbow's turn about z for an aim at `degrees` from it to the finger, or none where it does not turn.
std::optional<float> turnFor(float degrees);
/// A release at viewport x `v` is over the room, not over the inventory bar.
bool overRoom(float viewportX);
}  // namespace crossbow

}  // namespace lk
