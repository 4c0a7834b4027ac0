#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/routine.hpp"

namespace lk {

class Object;

/// The ball of the path close-up. A drag on it is read as a swipe in one of eight directions, and the neighbour
/// point in that direction, if there is one, is sent the ball. One press gives at most one move. Its object has an
/// `ObjectClickEvents` whose press, drag and release content binds to `Pressed`, `Draging` and `Relese`.
class MoveBall final : public Component {
public:
    // The neighbour points, set by the point the ball last reached; none where the ball cannot go.
    Ref<Object> gore;
    Ref<Object> goreDesno;
    Ref<Object> desno;
    Ref<Object> desnoDole;
    Ref<Object> dole;
    Ref<Object> doleLevo;
    Ref<Object> levo;
    Ref<Object> levoGore;
    Event onMove;  ///< A swipe has sent the ball to a neighbour.

    static void describe(Schema<MoveBall>& schema);

    void Pressed();
    void Draging();
    void Relese();
    // Each makes `point` the only neighbour, in its own direction, and gives the ball its taps back.
    void goreMove(Ref<Object> point);
    void goreDesnoMove(Ref<Object> point);
    void desnoMove(Ref<Object> point);
    void desnoDoleMove(Ref<Object> point);
    void doleMove(Ref<Object> point);
    void doleLevoMove(Ref<Object> point);
    void levoMove(Ref<Object> point);
    void levoGoreMove(Ref<Object> point);
    /// Switches the first content listener of `onMove` on.
    void EnabledListener();

    /// The neighbour in direction `index`, counted clockwise from up (0 up .. 7 up-left).
    Ref<Object>& neighbour(int index);

private:
    void onlyNeighbour(int index, Ref<Object> point);

    bool moveEnabled = false;            ///< A swipe may still be taken in this press.
    glm::vec3 startPosition{0.0F};       ///< The ball's world position at the press.
    glm::vec3 startMousePosition{0.0F};  ///< The pointer's world position at the press, at the ball's depth.
};

/// One point of the swiped path. It moves the ball to itself when sent it, counts the path points reached in the
/// class-wide `counter`, gives the ball its neighbours on arrival, and sends the ball back to its start after half a
/// second when it is not the next point of the path. The fourteenth point reached finishes the room, whose `Level`
/// is four parents up; the close-up's animator is two parents up.
class MoveSphere1 final : public Component {
public:
    Ref<Object> sphere;      ///< The ball.
    Ref<Object> startPoint;  ///< The point where the ball starts.
    float speed = 1.0F;      ///< The ball's speed in world units per second.
    /// The path in order: fourteen points, then at least one more whose sphere collider is switched on after the last.
    std::vector<Ref<Object>> points;
    /// This point's neighbours, up, up-right, right, down-right, down, down-left, left, up-left; entries may be none.
    std::vector<Ref<Object>> pointsMistake;
    Event onMove;              ///< The ball is sent to this point.
    Event onMistake;           ///< A reset found this, a wrong point, still the ball's target.
    bool activator = false;    ///< The ball is heading to this point.
    bool mainCounter = false;  ///< Read by nothing.

    static inline ClassWide<int> counter{0};        ///< Path points reached, 0 to 14, shared by every point.
    static inline ClassWide<bool> hintMode{false};  ///< The hint drives the ball: arrivals change no neighbours.

    static void describe(Schema<MoveSphere1>& schema);

    /// The ball is sent here.
    void Activator();
    /// Switches the colliders so that only this point's neighbours take the finger, and gives them to the ball.
    void MistakeActive();
    /// The hint takes over: the ball goes back to its start and only this point takes taps.
    void ResetartAndStartHintMode();
    void DeactivateOtherClickEvents();

protected:
    void whenCreated() override;
    void whenStarted() override;
    void everyFrame() override;

private:
    Routine resetting();
    Routine finishing();

    glm::vec3 ballStart{0.0F};  ///< The ball's local position at start.
};

/// The older form of a path point, tapped rather than swiped. The wrong points that take taps at each count are
/// fixed by a table over `pointsMistake`.
class MoveSphere final : public Component {
public:
    Ref<Object> sphere;                      ///< The ball.
    float speed = 5.0F;                      ///< World units per second.
    std::vector<Ref<Object>> points;         ///< The path in order; at least 16 entries.
    std::vector<Ref<Object>> pointsMistake;  ///< The wrong points; at least 17 entries.
    Ref<Object> door;                        ///< Read by nothing.
    bool activator = false;                  ///< The ball is heading to this point.
    glm::vec3 startPosition{0.0F};           ///< The ball's world position at start.

    static inline ClassWide<int> counter{0};  ///< Path points reached, shared by every point.

    static void describe(Schema<MoveSphere>& schema);

    void Activator();
    /// Switches the wrong points' colliders for the current count.
    void MistakeActive();

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    Routine resetting();
    Routine finishing();
};

namespace swipe_path {

constexpr int kPathLength = 14;  ///< Points on the path.

/// The direction of a swipe, counted clockwise from up (0 up .. 7 up-left), or none while the pointer is still near
/// the ball. `fromBall` is the pointer's offset from the ball's place at the press, `fromPress` its offset from where
/// the press was.
std::optional<int> swipeDirection(const glm::vec2& fromBall, const glm::vec2& fromPress);

/// The entries of `pointsMistake` that take taps in the tap form at path count `counter`, and whether the others are
/// switched off first; none for a count the table does not name.
struct TapMistakes {
    std::vector<int> on;
    bool othersOff = true;
};
std::optional<TapMistakes> tapMistakes(int counter);

}  // namespace swipe_path

}  // namespace lk
