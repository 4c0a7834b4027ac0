#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/camera.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Collider;
class Collider2D;
class Object;
class OnTriggerEnterEvent;
template <typename T>
class Schema;

namespace slots {

/// Text of a piece that has reached its slot for good.
inline constexpr const char* kLocked = "locked";

/// The z angle a tap turns a piece to, from the turn counter shared by the pieces of one component: 90, 180, 270,
/// 360 and on, set absolutely.
float tapAngle(int turns);
/// Whether a world z angle counts as upright: cut to a whole number of degrees, it is 0.
bool upright(float zDegrees);
/// Whether the pointer did not move at all between press and release: the same ray, exactly.
bool sameRay(const Ray& a, const Ray& b);
/// A shard's world point held inside the mirror's rectangle, y first: above 3 or below -2.5, then right of 4.7 or
/// left of -6, each strictly; a corrected point takes `z`. Returns the point unchanged when it lies inside.
glm::vec3 insideMirror(glm::vec3 point, float z);

}  // namespace slots

/// A set of 3D pieces that follow the finger after a short hold, turn by 90 degrees on a tap, and lock on the slot of
/// their own name once upright over it. The pieces' tap events call `MouseDown` with the piece's number, `MouseDrag`
/// and `MouseUp`; the component sits on the piece it moves, whose trigger contacts it hears and whose name its slot
/// carries, and each piece carries an `OnTriggerEnterEvent` whose partner is its slot. When `peaces` pieces are locked
/// the room is finished and the puzzle's background closes.
class XGameMovePeaces final : public Component {
public:
    std::vector<Ref<Object>> pieces;  ///< The pieces, by number (0 to 8).
    int peaces = 0;                   ///< Locked pieces that finish the puzzle.
    Ref<Object> finish;               ///< Carries the room's `Level`.
    Ref<Object> puzzleBackground;     ///< Plays "Close", then is hidden.

    std::vector<std::string> pieceStatus;  ///< Entry n is "locked" once piece n is; made when the component starts.
    int currentPieceNumber = 0;            ///< The piece chosen by the last press.
    float time = 0.0F;                     ///< Game seconds of the last press, or of `TimePass`.
    int t = 0;                             ///< The tap turns so far, shared by every piece the component handles.
    bool done = false;              ///< This component locked a piece or finished; a free piece's press clears it.
    bool objectHitTheWall = false;  ///< The piece met a collider named "Wall" in this drag.
    bool activator = false;         ///< Set by `ColliederEntered`; nothing reads it.

    /// Pieces locked so far in the puzzle; back to 0 at the finish, and when a component starts.
    static inline ClassWide<int> counter{0};

    static void describe(Schema<XGameMovePeaces>& schema);

    void MouseDown(int pieceNumber);
    void MouseDrag();
    void MouseUp();
    /// Starts the hold again from now.
    void TimePass();
    void ColliederEntered();

protected:
    void whenStarted() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;

private:
    Ray position;  ///< The ray through the pointer at the last press.

    bool locked(int piece) const;
    Object* piece() const;
    /// Finishes the room at once, closes the background a second later and hides it a second after that.
    Routine Disable();
};

/// A press on it plays "XPazzleAnimation" on the background's animator.
class XGamePuzzle final : public Component {
public:
    Ref<Object> background;

    static void describe(Schema<XGamePuzzle>& schema);

protected:
    void whenPointerDown() override;
};

/// A 2D piece that follows the finger at a fixed depth, turns by 90 degrees on a tap, and locks onto the 2D collider
/// of its own name at whatever angle it has. Four locked pieces finish the room through the `Level` four parents up,
/// and trigger "KeyPadClose" on the animator two parents up.
class MovePeaces final : public Component {
public:
    std::string pieceStatus;  ///< "locked" once the piece is.
    int t = 0;                ///< This piece's tap turns.
    float distance1 = 5.1F;   ///< World units in front of the camera at which the piece follows the finger.

    /// Pieces locked so far; set to 0 when a piece starts, and raised to 5 by `CallAnimationPuzzleGame` at the end.
    static inline ClassWide<int> counter{0};

    static void describe(Schema<MovePeaces>& schema);

    bool isLocked() const { return pieceStatus == slots::kLocked; }

protected:
    void whenStarted() override;
    void whenPointerDown() override;
    void whenPointerDrag() override;
    void whenPointerUp() override;
    void whenTriggerEntered2D(Collider2D& other) override;

private:
    Ray position;  ///< The ray through the pointer at the press.
};

/// Watches the 2D pieces' count: at four it sends the puzzle back ("toBack"), hides the puzzle's parent a second
/// later and finishes the room through the `Level` on its own parent.
class CallAnimationPuzzleGame final : public Component {
public:
    Ref<Object> puzzle;  ///< Has the animator with "toBack"; its parent is hidden at the end.

    static void describe(Schema<CallAnimationPuzzleGame>& schema);

    void DeactivateWithDelay();

protected:
    void everyFrame() override;

private:
    Routine DeactivateAfter();
};

/// A broken mirror of thirteen shards, dragged by the finger inside a fixed rectangle and snapped into their slots by
/// their relays. Each shard is named by the number of its hint step; the thirteenth shows the reflection and reveals
/// the mirror's next object.
class OgledaloController final : public Component {
public:
    Ref<Object> odraz;     ///< The reflection, shown at the end.
    Ref<Object> pointer;   ///< The hint pointer, hidden at the end.
    Ref<Object> ogledalo;  ///< The mirror's close-up: its listener 9 goes off and its first child shows at the end.
    glm::vec3 oldPosition{0.0F};  ///< The finger's world point at the last press or drag.
    glm::vec3 startPos{0.0F};     ///< The shard's world position at the press.
    int count = 0;                ///< Shards placed.

    static constexpr int kShards = 13;

    static void describe(Schema<OgledaloController>& schema);

    void Press(Ref<Object> shard);
    void Drag(Ref<Object> shard);
    void Release(Ref<Object> shard);
    /// Snaps the relay's shard into the slot inside it; nothing when the relay holds none.
    void SetPiece(Ref<OnTriggerEnterEvent> relay);
    /// Marks the shard's step (the plan's next one while a hint plays) and counts it.
    void Check(int index);
};

}  // namespace lk
