#pragma once

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/render/picture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class Object;

/// A plank nailed over something, which the finger can only pull upward. Pulled past `triggerY` it plays its
/// animation ("Daska") and solves the room through the `Level` of its parent; let go before that, it drops back.
/// Warning: its height mixes spaces, the world y being written as the local one, so its parent stands unmoved,
/// unturned and unscaled in y.
class Daska final : public Component {
public:
    float triggerY = 1.0F;          ///< The local height past which the plank is off.
    float finishLevelDelay = 1.0F;  ///< Seconds from the plank coming off to the room's end.
    glm::vec3 startLocal{0.0F};     ///< Its local position at start.
    glm::vec3 start{0.0F};          ///< Its world position at start.

    static void describe(Schema<Daska>& schema);

    void MoveUp();
    void onRelese();

protected:
    void whenStarted() override;

private:
    Routine finishing();
};

/// A jar pushed along a shelf towards its edge. Past the edge it can no longer be pulled back, falls under extra
/// gravity, breaks on the floor and shows the key it held. Its object has a rigid body, a box collider and an
/// `ObjectClickEvents` whose drag content binds to `OnObjectDrag` or `NewDrag`.
class MoveJar final : public Component {
public:
    float minX = 0.0F;  ///< World x of the shelf's edge: the finger lets go of the jar there.
    float maxX = 0.0F;  ///< World x the jar is never dragged beyond.
    /// The leftmost world x reached once the jar cannot go right. Warning: preset it to at least the jar's starting
    /// x, or the jar jumps to it when it loses its way back.
    float left = 0.0F;
    bool jarHemija = false;  ///< The chemistry room's flask: it warns before its fall and loses its drag at `minX`.
    Event onBroken;
    Event onAboutToFall;    ///< The chemistry flask has passed the edge.
    Ref<Object> keyObject;  ///< The key inside, shown when the jar breaks; may be none.
    Picture brokenSprite;
    bool noRight = false;    ///< The jar cannot move right any more.
    bool once = false;       ///< The chemistry flask has passed the edge.
    bool enableDrag = true;  ///< The finger moves the jar; set when it starts.

    static void describe(Schema<MoveJar>& schema);

    void OnObjectDrag();
    /// A drag that belongs to plan step `step`: while a hint plays, only when that is the hint's current step.
    void NewDrag(int step);
    /// The jar has hit the floor.
    void ChangeSpriteToBroken();
    /// Takes the jar's taps away for good.
    void DestroyDelay();
    void OnObjectPressed();
    void OnObjectRelesed();
    void OnObjectClick();

protected:
    void whenStarted() override;
    void everyFrame() override;
    void everyPhysicsStep() override;
};

/// Pulls the nearby bodies on its layers towards itself at every physics step, more weakly the farther they are.
/// A body is pulled once for each of its colliders inside the radius.
class ObjectGravity final : public Component {
public:
    float PullRadius = 2.0F;          ///< World units within which colliders are pulled.
    float GravitationalPull = 10.0F;  ///< Newton-seconds at the centre, before the step's time and the body's mass.
    float MinRadius = 0.1F;           ///< Bodies closer than this feel nothing.
    float DistanceMultiplier = 1.0F;  ///< How fast the pull weakens with the square of the distance.
    int LayersToPull = -1;            ///< A layer mask: bit i pulls the colliders on layer i.

    static void describe(Schema<ObjectGravity>& schema);

protected:
    void everyPhysicsStep() override;
};

/// The pull of an attractor on a body `d` away from it (attractor minus body), for one physics step of `step`
/// seconds; zero when the body is closer than the minimum radius.
glm::vec3 attractorPull(const glm::vec3& d, float pull, float minRadius, float distanceMultiplier, float mass,
                        float step);

}  // namespace lk
