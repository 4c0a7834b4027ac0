#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace lk {

class Animator;
class Level;
class OnTriggerEnterEvent;

/// The rules of a wandering insect that need no objects.
namespace insects {

/// The rectangle an insect wanders in, in its parent's coordinates.
struct WanderBox {
    float minX = 0.0F;
    float maxX = 0.0F;
    float minY = 0.0F;
    float maxY = 0.0F;
};

/// A uniform random float between two bounds, both included.
using Uniform = std::function<float(float, float)>;

/// The next point of a wander: a step of at most `range` on each axis from `from`, at z 0. A step that reaches an
/// edge or beyond is pulled back 0.25 to 0.5 inside it, the upper edge first and then the lower one, so in a box
/// thinner than half a unit the lower edge wins.
glm::vec3 wanderTarget(const glm::vec3& from, float range, const WanderBox& box, const Uniform& uniform);

}  // namespace insects

/// One insect that wanders at random inside a rectangle: a fly (drawn at 0.55) or a bee (drawn at 1, with the net
/// that catches it as child 0). A feeding fly counts down, flies to one of the carnivorous plants, is eaten and
/// comes back for another round. Warning: it moves in its parent's coordinates but aims at plants and faces by world
/// coordinates, so its parent sits at the world origin, unscaled and unturned.
class Muva final : public Component {
public:
    int hintOrder = 0;   ///< The plan step marked when this insect is caught.
    float speed = 1.0F;  ///< Units per second.
    float range = 1.0F;  ///< The largest step of one wander leg on each axis.
    float minX = 0.0F;
    float maxX = 0.0F;
    float minY = 0.0F;
    float maxY = 0.0F;
    glm::vec3 nextPos{0.0F};  ///< Where it flies to, in its parent's coordinates.
    bool pcele = false;       ///< A bee; otherwise a fly.
    bool stop = false;        ///< Wandering is suspended: caught, or heading for a plant.
    /// The carnivorous plants, at least three when `countTime` is set; only the first three are chosen.
    std::vector<Ref<Object>> mesozderkaPositions;
    bool countTime = false;    ///< Counts down to its next meal.
    float time = 0.0F;         ///< Seconds left until it heads for a plant.
    Ref<Animator> mesozderka;  ///< The plants' animator.
    int current = 0;           ///< The plant chosen, 0 to 2.

    static void describe(Schema<Muva>& schema);

    /// The plants' states, for animation events of the content.
    void PlayAnim();
    void Reverse();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    void chooseTarget();
    void face();
    /// Eaten by the chosen plant, then back at the edge of the view for another round.
    Routine feed();
};

/// Counts the insects caught, keeps the tool in hand between catches and ends the hunt when none is left: the fly
/// swatter finishes the level, the net fires `OnFinished`. Catches with the net are one at a time: a bee is held for
/// 0.35 s before it vanishes.
class MuvaChecker final : public Component {
public:
    Event OnMuvaHit;                ///< An insect was hit or caught.
    Event OnFinished;               ///< The last bee was caught.
    std::vector<Ref<Object>> muve;  ///< The insects; an active one is still free.
    Ref<Level> lvl;                 ///< The level the last swat finishes, or none.
    Ref<Object> muhotepAsset;       ///< The tool's bar item.
    Ref<Object> muhotepMove;        ///< The tool in hand.
    bool finish = false;            ///< No insect is left.
    Ref<Object> current;            ///< The bee being caught.

    static void describe(Schema<MuvaChecker>& schema);

    /// One swatter hit landed. The content hides the swatted fly before.
    void Check();
    /// The net's trigger reached the relay's partner, a bee.
    void PcelicaCheck(Ref<OnTriggerEnterEvent> relay);
    /// A bee caught by a tap.
    void PcelicaCheckClick(Ref<Object> bee);
    /// A tap on a bee, which catches it only with the net in hand.
    void CheckIfMrezica(Ref<Object> bee);
    /// Gives every insect a box collider of (1, 1, 0.2).
    void FixColliders();

private:
    bool anyLeft() const;
    /// Takes the tool back in hand after a hit; the first tap on the bar item may have let it go.
    void toolBack();
    /// Whether a catch happened; false while another bee is still being caught.
    bool catchBee(Object& bee);
    Routine release(Ref<Object> bee);
    Routine reselectLater();
};

}  // namespace lk
