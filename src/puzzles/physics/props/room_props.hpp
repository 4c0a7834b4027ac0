#pragma once

#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

/// An apple that drops to the ground when told to, and then shows its shadow and the grass in front of it.
class Jabuka final : public Component {
public:
    Ref<Object> senka;   ///< The shadow, shown once the apple lies on the ground.
    Ref<Object> trava;   ///< The grass in front of the fallen apple, shown with the shadow.
    float speed = 0.0F;  ///< World units a second.
    Ref<Object> newPos;  ///< Where the apple comes to rest: this object's world position.

    static void describe(Schema<Jabuka>& schema);

    /// Lets the apple fall; it goes on each frame until it lies at `newPos`.
    void MoveJabuka();

protected:
    void everyFrame() override;

private:
    bool move = false;  ///< Falling.
};

/// Two lamps, red and blue, that blink three times together: each lamp's child 2 is its light, and the sprite of its
/// child 1 comes in front while it is lit.
class InformatikaLevel09 final : public Component {
public:
    Ref<Object> red;
    Ref<Object> blue;

    static void describe(Schema<InformatikaLevel09>& schema);

    void StartDelay();

private:
    Routine blink();
    void lit(bool on);
};

/// A wall calendar whose page flips between front and back at each tap; room taps stay off for the second of the
/// flip. The first flip to the back marks the plan's calendar steps.
class Kalendar final : public Component {
public:
    Ref<Object> CalendarFront;
    Ref<Object> CalendarBack;

    static void describe(Schema<Kalendar>& schema);

    void SwitchCalendar();
    /// Room taps and the close-up's fade come back after a flip.
    void CalendarDelay();

private:
    bool canSwitch = false;  ///< The back is showing, so the next tap shows the front.
    bool once = false;       ///< The back has been shown once.
};

/// Drops of water splashing one after another at their places, each splash with a sound of its own copy.
/// Warning: the copies are never taken away, so the templates should destroy themselves after playing.
class Kapljice final : public Component {
public:
    std::vector<Ref<Object>> kapljice;  ///< Where the drops fall, in turn.
    Ref<Object> particle;               ///< The splash template used now.
    Ref<Object> mainParticle;           ///< The splash templates that `ChangeToMain` and `ChangeToSecond` choose.
    Ref<Object> secondParticle;
    Ref<Object> ks;  ///< The sound template, copied at this object for each splash.

    static void describe(Schema<Kapljice>& schema);

    void ChangeSplash();
    void ChangeToMain();
    void ChangeToSecond();
    /// Called half a second after each splash; nothing is left to stop by then.
    void Stop();

private:
    std::size_t current = 0;  ///< The drop place of the next splash.
};

/// A picture of the differences game that plays its animation when pressed.
class FiveDifferencesGameAnimation final : public Component {
public:
    static void describe(Schema<FiveDifferencesGameAnimation>& schema);

protected:
    void whenPointerDown() override;
};

/// Hidden as soon as it starts; while the safe opens it keeps room taps off for 2.5 s.
class openSef final : public Component {
public:
    static void describe(Schema<openSef>& schema);

    void NoInteractible();
    void Interactible();

protected:
    void whenStarted() override;
};

/// Hidden as soon as it starts.
class openSef1 final : public Component {
public:
    static void describe(Schema<openSef1>& schema);

protected:
    void whenStarted() override;
};

/// Points of a ball's path in the biology room; nothing moves along them.
class BallBıologyMove final : public Component {
public:
    std::vector<Ref<Object>> poınts;

    static void describe(Schema<BallBıologyMove>& schema);
};

}  // namespace lk
