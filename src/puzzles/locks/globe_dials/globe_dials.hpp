#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

template <typename T>
class Schema;

namespace globe_dial {

/// What one phase of the globe's combination wants: passes in one direction, counted over all phases.
struct Phase {
    int counter;  ///< The passes counted over all phases when this one is released.
    int tracker;  ///< The passes of this phase.
};
/// One pass one way, three the other way, two the first way.
inline constexpr Phase kPhases[] = {{1, 1}, {4, 3}, {6, 2}};

/// The direction of a pass from the globe's rotation: the sign of its quaternion's z, +1, -1 or 0.
int passSign(const glm::quat& globe);
/// Counts a meridian pass of sign `sign` into `counter` and `tracker`: the phase that `counter` is in wants one
/// direction, and a pass the other way sets `tracker` back to 0. Returns whether the pass was taken in, which
/// disarms the counting until the marker is touched again; with `counter` at 7 or more nothing changes.
bool countPass(int sign, int& counter, int& tracker);
/// The phase that a release with these counts closes rightly: 0, 1 or 2, or -1 for a wrong release. A closed
/// phase needs the trigger to have rested on the meridian since the last one (`stayed`).
int releasedPhase(int counter, int tracker, bool stayed);

}  // namespace globe_dial

/// The combination globe's turning: the finger turns the globe about z with the grip it took at the press, and at
/// the release the globe turns back to its start while the `Grinic` inside it judges the phase.
class GlobusRotaton final : public Component {
public:
    glm::vec3 screenPos{0.0F};             ///< Screen pixels of the globe's centre, taken at each press.
    float angleOffset = 0.0F;              ///< Degrees between the globe and the finger, taken at the press.
    bool activator = false;                ///< The globe turns back to its start.
    glm::quat targetRotation{1, 0, 0, 0};  ///< The start, where the globe turns back to.

    static void describe(Schema<GlobusRotaton>& schema);

    /// The press: takes the grip.
    void Clicked();
    /// The drag: the globe follows the finger.
    void Presed();
    /// The release: the globe turns back, and the phase is judged.
    void RotationBackToFirstPosition();

protected:
    void everyFrame() override;
};

/// The point inside the combination globe that passes the meridian. A pass counts when the marker has been touched
/// since the last counted one, in the direction that the current phase wants; each right release lights a line,
/// the third closes the close-up and finishes the room, and a wrong release starts the combination again.
///
/// Warning: the globe's turn back counts passes too, so content places the marker and the meridians so that the
/// return after a right phase leaves the counting disarmed.
class Grinic final : public Component {
public:
    Ref<Object> grinic;              ///< A meridian: every object of its name counts as one.
    Ref<Object> marker;              ///< A marker: every object of its name arms the counting.
    Ref<Object> globus;              ///< The globe, whose rotation gives a pass its direction.
    std::vector<Ref<Object>> lines;  ///< One lit for each right phase.
    Ref<Object> pointer;             ///< The hint pointer, hidden once the combination is right.
    Ref<Object> level;               ///< The object with the room's `Level`.
    Ref<Object> globusScene;         ///< Its colliders go once solved: the globe in the close-up.
    Ref<Object> background;          ///< Its colliders go once solved: the close-up's background.
    Event onGood;                    ///< A right release.
    Event onBad;                     ///< A wrong release.
    bool rotation = false;           ///< Armed: the marker was touched since the last counted pass.
    int counter = 0;                 ///< Passes counted in the right direction over all phases.
    int tracker = 0;                 ///< Passes counted in the right direction since the last right phase.
    bool activator = false;          ///< The point rested on a meridian since the last right or wrong release.

    static void describe(Schema<Grinic>& schema);

    /// Judges the phase at a release.
    void Checker();

protected:
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;

private:
    bool isMeridian(const Object& o) const;
    bool isMarker(const Object& o) const;
    void disableColliders(Object* o);
    Routine Finish();
};

/// The free globe: turns about its axis as the finger slides over it, and tests nothing.
class GlobusRotaton1 final : public Component {
public:
    float speed = 1.0F;           ///< Degrees per world unit of finger movement.
    float mouseY = 0.0F;          ///< World units: sideways movement beyond this turns by it, below by the up-down.
    glm::vec3 oldPosition{0.0F};  ///< The finger's last world position.

    static void describe(Schema<GlobusRotaton1>& schema);

    void Pressed();
    void Rotation();
};

namespace globe_dial {
/// The turn in degrees of the free globe for a finger moving from `from` to `to` (world units), as it always has:
/// the sideways movement when it beats `threshold`, else the up-down one, its sign by the side of the finger.
float freeTurn(glm::vec3 from, glm::vec3 to, float threshold, float speed);
}  // namespace globe_dial

}  // namespace lk
