#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;
class Camera;
class PointerRotate;
template <typename T>
class Schema;

namespace linked_shields {

/// The turns in degrees that a shield's turn from `before` (read back, 0 to 360) to `after` gives its two partners:
/// the first turns the other way by the same amount, the second the same way scaled by `speed`. Warning: an `after`
/// outside 0 to 360 is a whole turn off, which the first partner never shows and the second shows unless `speed` is a
/// whole number.
struct PartnerTurns {
    float opposite = 0.0F;
    float scaled = 0.0F;
};
PartnerTurns partnerTurns(float before, float after, float speed);

/// Whether a shield at z angle `z` (read back, 0 to 360) lies within `offset` degrees of its exact angle `tacanZ`.
bool withinSnap(float z, float tacanZ, float offset);

}  // namespace linked_shields

/// One of three stacked shields. Turned with the finger it turns the other two: `otherTwo` entry 0 the other way by
/// the same amount, entry 1 the same way scaled by `shieldTwoSpeed`. A release with both marks in their destination
/// zones raises the puzzle's counter by two.
///
/// During the hint only the guided shield turns, and once within `offset` of `tacanZ` it snaps there for good.
class StitRotation final : public Component {
public:
    std::vector<Ref<Object>> otherTwo;  ///< Entry 0 turns the other way, entry 1 the same way scaled.
    float shieldTwoSpeed = 1.0F;        ///< Warning: use whole numbers, or a resting finger spins entry 1.
    std::vector<Ref<Object>> cc;        ///< The three shields, each with a circle collider; entry 0 the reference.
    Ref<Object> counter;                ///< The object with the puzzle's `Counter`.
    Ref<BoxCollider> background;        ///< The close-up's collider, off during the alignment animation.
    float tacanZ = 0.0F;                ///< Degrees: this shield's exact angle for the hint.
    float offset = 0.0F;                ///< Degrees: how near `tacanZ` the shield snaps to it.
    float maxDegreesDelta = 1.0F;       ///< Degrees per frame of the alignment animation, not per second.
    glm::quat targetRotation{1.0F, 0.0F, 0.0F, 0.0F};  ///< Where `activator` turns the shield; the identity.
    bool activator = false;     ///< Turns the shield to `targetRotation` at 200 degrees a second; nothing sets it.
    Ref<Camera> myCam;          ///< The main camera, taken at start.
    glm::vec3 screenPos{0.0F};  ///< The shield's centre in screen pixels, taken at each press.
    float angleOffset = 0.0F;   ///< Degrees between the shield's angle and the finger's at the press.
    bool ukljuciHint = false;   ///< The hint guides this shield.
    float udaljenost = 0.0F;    ///< Degrees from `tacanZ` at the last look.
    bool once = false;          ///< Snapped to `tacanZ`; it turns no more.

    static inline ClassWide<bool> enterToDestination{false};   ///< The first mark is in its zone.
    static inline ClassWide<bool> enterToDestination2{false};  ///< The second mark is in its zone.
    static inline ClassWide<bool> firstConnected{false};       ///< The first mark was in its zone at the last release.
    static inline ClassWide<bool> secondConnected{false};

    static void describe(Schema<StitRotation>& schema);

    void Presed();
    void Relese();
    void OnDrag();
    void SetEnterToDestination(bool b);
    void SetEnterToDestination2(bool b);
    /// Starts the animation in which the shields swing onto the reference shield, rest `delay` seconds and swing back.
    void ConnectShield(float delay);
    /// Every shield takes the reference shield's rotation and stops taking the finger.
    void TurnShieldCollidersOff();
    void PlaySpinSound();
    /// Lets the hint guide this shield towards `tacanZ`.
    void OgraniciRotacijuZ();
    /// Records whether the marks are in their zones, unless a hint plays.
    void ReleaseOnce();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    Routine ConnectDelay(float delay);
    static bool guidedStepWaits();
};

/// The hint's guide for the three shields: it sets them to a fixed start, then walks the player through turning the
/// small shield and then the middle one to their exact angles.
class StitHintHelper final : public Component {
public:
    Ref<Object> stitVeliki;   ///< The big shield.
    Ref<Object> stitSrednji;  ///< The middle shield.
    Ref<Object> stitMali;     ///< The small shield.
    Ref<PointerRotate> pointerZaVeliki;
    Ref<PointerRotate> pointerZaSrednji;
    Ref<PointerRotate> pointerZaNajmanji;
    int hintNum = 0;  ///< 1 while the small shield is guided, 2 while the middle one is.

    static inline ClassWide<Ref<StitHintHelper>> instance;  ///< Set when it is created.

    static void describe(Schema<StitHintHelper>& schema);

    void UkljuciHint();
    /// A guided shield reached its exact angle.
    void Stit_namesten();
    void UkljuciPointerZaVeliki();

protected:
    void whenCreated() override;
};

}  // namespace lk
