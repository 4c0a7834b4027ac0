#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;
class Collider;
class Object;
template <typename T>
class Schema;

namespace jigsaw {

/// The rectangle a dragged piece's local position is held in, in its parent's space.
struct Bounds {
    float xMin = 0.0F;
    float xMax = 0.0F;
    float yMin = 0.0F;
    float yMax = 0.0F;

    bool operator==(const Bounds&) const = default;
};

/// Whether a release counts as a tap: the piece is still strictly within `maxMove` world units of where it was
/// pressed in both x and y, or the press lasted less than `maxTime` seconds. Either suffices, so a quick short drag
/// also counts.
bool isTap(glm::vec3 pressed, glm::vec3 now, float maxMove, float heldSeconds, float maxTime);
/// The quarter turns after one more, wrapping 4 to 0.
int nextRotation(int rotation);
/// The bounds after one turn: each side moves outward by its amount, on every turn alike.
Bounds widened(Bounds bounds, float dx, float dy);
/// Whether `point` lies strictly inside the bounds.
bool strictlyInside(const Bounds& bounds, glm::vec2 point);
/// A local position with its x and y held inside the bounds; z unchanged.
glm::vec3 clampedInto(const Bounds& bounds, glm::vec3 local);
/// The order test of the free pieces: no order (-1), or the counter has reached the piece's order.
bool orderReached(int order, int count);
/// The indices in the finished picture of the receiving piece (first) and of the joining one (second): the last
/// object named like each, where a name that matches the receiving piece is not tested against the joining one,
/// and a name not found gives 0.
std::pair<int, int> finalIndices(const std::vector<std::string>& names, const std::string& receiving,
                                 const std::string& joining);

}  // namespace jigsaw

/// A loose piece of a close-up jigsaw. It follows the finger by the finger's movement inside its bounds; a short tap
/// turns it a quarter turn back where turning is allowed; its edge objects join it to a matching neighbour, after
/// which the two move as one group under the piece that received it (the head). Lying upright on its own place, a
/// piece or group is placed and fires `onCorrectPlace`.
///
/// The piece's first child holds its edge objects (each with an `OtherPieceConnector` and its relay), and its parent
/// (the board) carries an `ObjectFunctions` that lifts the held piece's sprites. Warning: `onCorrectPlace` listener 4
/// is the one a join runs, once, for the joining piece; a `Counter` of placed pieces belongs at that index, and
/// `DisableAllColliders` at another, or joined pieces are counted twice or never.
class PuzzlePieceNew final : public Component {
public:
    Ref<BoxCollider> bc;              ///< Switched on by `TurnColliderOn`.
    int order = -1;                   ///< Count the `Counter` must reach before the piece is placed; -1 for any.
    Ref<Object> counter;              ///< Carries that `Counter`.
    Ref<Object> correctPlace;         ///< The trigger of the piece's own place.
    bool rotateOnClick = false;       ///< Taps turn the piece.
    bool connectOnRelese = false;     ///< Placing waits for the finger to lift; otherwise contact places at once.
    float maxMoveForRotation = 0.0F;  ///< World units a tap may move the piece in x and in y.
    float maxTimeForRotation = 0.0F;  ///< Seconds under which any release is a tap.
    float xMax = 0.0F;                ///< Bounds of the local position while dragged; walls and turns move them.
    float xMin = 0.0F;
    float yMax = 0.0F;
    float yMin = 0.0F;
    float xMaxMinRoationDiference = 0.0F;  ///< How far each turn moves both x bounds outward.
    float yMaxMinRoationDiference = 0.0F;  ///< How far each turn moves both y bounds outward.
    int rotation = 0;  ///< Quarter turns away from upright; the starting angle must match it, as nothing turns it.
    int spriteToFrontOnPressed = 0;       ///< How far the sorting order of the held piece's sprites rises.
    std::vector<Ref<Object>> nearPieces;  ///< The neighbour on each side; a join hands entries over.
    Event onRotatePlaySound;              ///< A release that counts as a tap.
    Event onConnectOnRightPosition;       ///< Placed by touching the place.
    Event onCorrectPlace;                 ///< Placed; listener 4 is the join's (see above).
    Event OnCorrectRotation;              ///< After a turn, and at the start, when upright.
    Event OnIncorrectRotation;            ///< After a turn, and at the start, when not upright.

    Ref<Object> parentPiece;                   ///< The piece this one joined under; none for a free piece or a head.
    std::vector<Ref<Object>> connectedPieces;  ///< Every piece joined under this one, in the order they joined.
    bool enterdToCorrectPlace = false;         ///< In contact with `correctPlace`.
    float timePressed = 0.0F;                  ///< Game seconds at the last press.
    glm::vec3 pressedPosition{0.0F};           ///< World position at the last press.
    glm::vec3 oldPosition{0.0F};  ///< The finger's world point at the last drag (or the piece's, after a wall).
    bool wallHited = false;       ///< A wall stopped the piece; dragging waits for the finger to come back inside.
    bool connected = false;       ///< A joined piece has been let go once since its join; until then it drags nothing.
    bool done = false;            ///< Placed by touching the place.

    /// The head of the piece or group pressed last; one such jigsaw per scene.
    static inline ClassWide<Ref<Object>> selected;

    static void describe(Schema<PuzzlePieceNew>& schema);

    void Pressed();
    void Draging();
    void Relese();
    /// The same as `Relese`, placing sound included; a member hands its release on through this one.
    void ReleaseWithoutSound();
    void HitWallUp();
    void HitWallRight();
    void HitWallDown();
    void HitWallLeft();
    void TurnColliderOn();
    void SetRotateOnClick(bool b);
    /// Destroys the colliders of the piece and of its edges, so that a placed piece takes no finger.
    void DisableAllColliders();
    /// Adds a joined piece to this one's group, and runs that piece's join listener (index 4 of `onCorrectPlace`).
    void AddToSubPiecesList(Ref<Object> obj);
    /// Turns the piece a quarter turn; a group's head only sounds.
    void RotateOnCLick();
    /// Judges the piece on its place at contact; `done` makes it happen once.
    void Entered();

    /// The piece at the top of this one's group.
    PuzzlePieceNew& head();
    jigsaw::Bounds bounds() const { return {xMin, xMax, yMin, yMax}; }

protected:
    void whenStarted() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;
    void whenTriggerExited(Collider& other) override;

private:
    void release();
    bool orderPasses() const;
    void placeContact(Collider& other);
};

/// An edge of a free jigsaw piece. Its relay's partner is the matching edge of the neighbour; when it fires while the
/// piece's group is the one held, the piece joins the neighbour exactly as the two lie in `FinalPieces`.
class OtherPieceConnector final : public Component {
public:
    Event ConnectTwoSound;                 ///< A join is tried.
    std::vector<Ref<Object>> FinalPieces;  ///< The hidden finished picture: one object per piece, named like it.
    Ref<Object> oppositeTrigger;           ///< A further edge switched off after a join.
    Ref<Object> otherPuzzlePiece;          ///< The receiving piece of the current join.
    Ref<Object> thisPuzzlePiece;           ///< The joining piece of the current join.

    static void describe(Schema<OtherPieceConnector>& schema);

    void ConnectToOtherPiece();
};

/// Keeps one chosen piece raised above the others: a deeper collider, so that taps find it first, and a higher
/// sorting order.
class PuzzleFrontPiece final : public Component {
public:
    Ref<Object> selected;  ///< The piece raised now.

    static void describe(Schema<PuzzleFrontPiece>& schema);

    void PieceToFront(Ref<Object> obj);
};

}  // namespace lk
