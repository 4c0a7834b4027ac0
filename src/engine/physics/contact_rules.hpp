#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/ref.hpp"

namespace lk::physics {

/// How one enabled collider takes part in contacts. Identities are registration numbers, never reused: a collider
/// that is switched off and on again comes back under a new number, so its old contacts end without an exit and
/// the touch that goes on is a fresh enter.
struct ContactSide {
    std::uint64_t collider = 0;  ///< Registration number of the collider.
    std::uint64_t body = 0;      ///< Registration number of the body that moves it; 0 when none.
    bool trigger = false;
};

/// Two enabled colliders make a trigger contact when one is a trigger and one has a body; colliders of one body
/// never meet.
bool makesTriggerContact(const ContactSide& a, const ContactSide& b);

/// An unordered pair of colliders, the lower number first.
struct ContactPair {
    std::uint64_t first = 0;
    std::uint64_t second = 0;

    static ContactPair of(std::uint64_t a, std::uint64_t b) { return a < b ? ContactPair{a, b} : ContactPair{b, a}; }
    bool has(std::uint64_t collider) const { return first == collider || second == collider; }
    auto operator<=>(const ContactPair&) const = default;
};

/// What one physics step tells about contacts, each list in pair order.
struct ContactChanges {
    std::vector<ContactPair> exits;
    std::vector<ContactPair> enters;
    std::vector<ContactPair> stays;  ///< Pairs that touched at the last step and still do, at rest too.
};

/// Remembers which pairs touched at the last physics step and says, at each step, which ended, which began and which
/// go on. A pair that began at this step stays from the next one.
class ContactBook {
public:
    /// Takes the pairs that touch now, in any order and with repeats.
    ContactChanges step(std::vector<ContactPair> touching);
    /// The collider was switched off, deactivated or destroyed: its pairs end here without an exit.
    void forget(std::uint64_t collider);
    /// Sorted and without repeats.
    const std::vector<ContactPair>& touching() const { return touching_; }
    void clear() { touching_.clear(); }

private:
    std::vector<ContactPair> touching_;
};

/// A solid contact of two 3D colliders found at a step.
struct SolidContact3D {
    ContactPair pair;
    glm::vec3 point{0.0F};
    glm::vec3 normal{0.0F};            ///< From the second collider towards the first.
    glm::vec3 relativeVelocity{0.0F};  ///< The first side's velocity minus the second's.
};

/// A solid contact of two 2D colliders found at a step.
struct SolidContact2D {
    ContactPair pair;
    glm::vec2 point{0.0F};
    glm::vec2 normal{0.0F};
    glm::vec2 relativeVelocity{0.0F};
};

/// What the pointer does at one tick, as the notifications on colliders see it.
struct PointerFrame {
    bool pressed = false;   ///< The primary button went down in this tick.
    bool held = false;      ///< It is down in this tick.
    bool released = false;  ///< It went up in this tick.
    Handle under;           ///< The object under the pointer, nearest first through the cameras; none when nothing.
};

enum class PointerNotice : std::uint8_t { Down, Drag, Up, Clicked, Entered, Over, Exited };

/// Turns the pointer's ticks into notifications on objects. Down goes to the object under the pointer; drag comes at
/// every later tick while the button is held, moving or not; up goes to the pressed object wherever the pointer is,
/// and clicked too when it is still over it. Enter, over and exit follow the pointer whether or not a press began
/// elsewhere, and the object under the pointer is still over in the tick of the release.
class PointerTracker {
public:
    struct Notice {
        PointerNotice kind;
        Handle target;
        bool operator==(const Notice&) const = default;
    };

    std::vector<Notice> step(const PointerFrame& frame);

private:
    Handle pressed_;
    Handle hovered_;
};

}  // namespace lk::physics
