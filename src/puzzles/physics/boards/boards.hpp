#pragma once

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "puzzles/physics/boards/balance_rules.hpp"

namespace lk {

class Object;

/// The balance bar: while the tilted ball stays inside a band, a progress bar rises, and outside it the bar sinks,
/// fast beyond the red limits. A full bar stops the ball and fires `onFullProgress`. Warning: it runs behind the
/// start screen too, so the ball must start at rest outside the band.
class PointBallEnter final : public Component {
public:
    Ref<Object> ball;                   ///< Carries `Accelerometer` and a 2D body.
    Ref<Object> progressBarMask;        ///< Its local y is the bar's level.
    float progressFullPosition = 0.0F;  ///< The mask's local y of a full bar.
    float progressFullTime = 1.0F;      ///< Seconds to fill an empty bar.
    float leftLocalX = 0.0F;            ///< The band, on the ball's local x; its ends are outside it.
    float rightLocalX = 0.0F;
    float leftRedLocalX = 0.0F;  ///< The red limits outside the band, on the ball's local x.
    float rightRedLocalX = 0.0F;
    Event onFullProgress;

    float progressPerSecound = 0.0F;  ///< Units of the mask's local y a second.
    float maskStartPosition = 0.0F;   ///< The mask's local y at the start: an empty bar.
    bool enter = true;                ///< The filling sound may start.
    bool done = false;                ///< The bar is full.
    bool once = false;                ///< The full bar's sounds played.

    static void describe(Schema<PointBallEnter>& schema);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    balance::Band band() const;
};

/// One of the two desks in the cart's way: dragged along x between `minX` and `maxX`, it is taken away once dragged
/// to its far end, and the second taken away lets the cart roll.
class DeskMove5_1 final : public Component {
public:
    float minX = 0.0F;    ///< World x.
    float maxX = 0.0F;    ///< World x.
    bool toLeft = false;  ///< The desk leaves past `minX`, else past `maxX`.
    Ref<Object> sto;      ///< The cart, with its `AccelerometerDesk`.
    Event onFinished;

    static inline ClassWide<int> removed;  ///< Desks taken away in this room.
    glm::vec3 targetPos{0.0F};             ///< Where the desk stood at the start.

    static void describe(Schema<DeskMove5_1>& schema);

    /// Bound to the desk's drag: follows the finger along x.
    void OnMove();

protected:
    void whenStarted() override;

private:
    void takeAway();
};

/// The marble field: a marble appears a second after the field shows, is replaced whenever it drops off or the field
/// restarts, and the goal closes the close-up and solves the room. The field's parent carries the close-up's
/// animator and its third ancestor the level.
class TerenController final : public Component {
public:
    Ref<Object> marble;  ///< The marble's template, an inactive child of the field.
    Event onGoal;
    Ref<Object> ballInstance;  ///< The live marble, named "LopticaClone".
    bool close = false;        ///< The field is closing: no marble appears.

    static void describe(Schema<TerenController>& schema);

    /// The marble reached the goal.
    void Gol();
    /// The close button: the marble goes and the field switches off a second later.
    void Close();
    /// The three names of one restart: a new marble at once.
    void RestartMiniGame();
    void RestartMiniGame2();
    void JustRestart();
    /// Gives the hint button back while the door is shut.
    void CheckInteractable();

protected:
    void whenEnabled() override;

private:
    void spawn();
    Routine spawnLater();
    Routine goal();
    Routine switchOff();
};

}  // namespace lk
