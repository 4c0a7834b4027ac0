#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Collider;
class Object;
template <typename T>
class Schema;

namespace chain {

/// The drag rectangle of a chained piece, in its parent's space.
struct Rectangle {
    float right = 0.0F;
    float left = 0.0F;
    float up = 0.0F;
    float down = 0.0F;

    bool operator==(const Rectangle&) const = default;
};

/// Whether a release turns the piece: it is still strictly within `maxMove` of where it was pressed in x and y, or
/// else the press lasted less than `maxSeconds` by the device clock.
bool isTap(glm::vec3 pressed, glm::vec3 now, float maxMove, float heldSeconds, float maxSeconds);
/// The order test of the chained pieces: no order (-1), or the counter shows exactly the piece's order.
bool orderMatches(int order, int count);
/// The partner's rectangle after a piece of `height` by `width` joins it on `side` (0 to 3): the side the piece
/// covers moves inward, so that the chain stays inside the board.
Rectangle shrunk(Rectangle rectangle, int side, float height, float width);
/// Whether a point lies strictly inside the rectangle.
bool inside(const Rectangle& rectangle, glm::vec2 point);

}  // namespace chain

/// The older jigsaw piece: its pivot follows the finger while the finger stays inside the board's rectangle, a tap
/// turns it a quarter turn forward, and it knows up to four partner pieces, one per side, with the local position it
/// takes inside each. Meeting an upright partner, it joins it (at once while dragged, or at the release) and becomes
/// its child: it loses its own press and drag and is carried, while the partner's rectangle shrinks by its size.
///
/// The piece's first child holds its edge triggers, whose contacts content binds to `EnteredToOtherPiece` with the
/// partner. Warning: list each piece as the partner of at most one other, or a piece joined twice leaves the chain's
/// new head without press and drag.
class PuzzlePiece final : public Component {
public:
    int order = -1;                       ///< Count the `Counter` must show, exactly, for the piece to be placed.
    Ref<Object> counter;                  ///< Carries that `Counter`.
    float timeBetweenPressRelese = 0.0F;  ///< Device-clock seconds under which a release is a tap; 0 for never.
    float maxMoveForRotation = 0.0F;      ///< World units a tap may move the piece in x and in y.
    bool rotateOnClick = false;           ///< Taps turn the piece; a join clears it.
    int rotation = 0;                     ///< Quarter turns away from upright.
    Ref<Object> correctPlace;             ///< The trigger of the piece's own place.
    bool enterOnDraging = false;          ///< Placing and joining happen while dragged; otherwise at the release.
    Event onCorrectPlace;
    float localHeight = 0.0F;  ///< The piece's height in its parent's space, taken off a partner's rectangle.
    float localWeight = 0.0F;  ///< The piece's width in its parent's space.
    std::vector<Ref<Object>> otherPieces;                      ///< The partner on each side 0 to 3, or none.
    std::vector<glm::vec3> otherPiecesLocalPositionInThisObj;  ///< The local position taken inside partner i.
    float maxLocalRightMove = 0.0F;  ///< The drag rectangle in the parent's space; joins shrink a partner's.
    float maxLocalLeftMove = 0.0F;
    float maxLocalUpMove = 0.0F;
    float maxLocalDownMove = 0.0F;

    glm::vec3 pressedPosition{0.0F};        ///< World position at the last press.
    long long timePressed = 0;              ///< Device clock at the last press, in microseconds since 1970.
    bool enterdToCorrectPlace = false;      ///< In contact with `correctPlace`.
    int connectedOtherPieceIndex = -1;      ///< Side of the partner met and joinable; -1 for none.
    bool done = false;                      ///< Placed while dragged; cleared when the piece leaves its place.
    Ref<Object> parentPiece;                ///< The piece this one joined.
    Ref<Object> childPiece;                 ///< The piece that joined this one.
    std::vector<Ref<Collider>> triggerObj;  ///< The triggers under the first child, collected at the start.

    static void describe(Schema<PuzzlePiece>& schema);

    void OnPressed();
    void OnDragging();
    void OnRelesed();
    /// Records the side of `otherPiece` when both are upright; joins at once while dragged.
    void EnteredToOtherPiece(Ref<Object> otherPiece);
    /// Sets `done`; its argument is not read.
    void SetDone(bool unused);
    /// Enables (true) or disables the piece's edge triggers.
    void DisableTriggerObject(bool b);
    void DisableTrigger(Ref<Object> trigger);
    /// Fires the joined child's `onCorrectPlace`.
    void ConnectChild();
    /// Disables every collider of the piece and of its children.
    void DisableColliders();
    void RotateOnCLick();
    /// Judges the piece on its place: upright (where turning counts) and in order.
    void Entered();
    /// Joins the partner met; nothing when there is none or it is already in this piece's chain.
    void ConnectWithOtherPiece();

    chain::Rectangle rectangle() const {
        return {maxLocalRightMove, maxLocalLeftMove, maxLocalUpMove, maxLocalDownMove};
    }

protected:
    void whenStarted() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerStaying(Collider& other) override;
    void whenTriggerExited(Collider& other) override;

private:
    bool orderPasses() const;
    bool inChain(const Object* other) const;
    void partnersTriggers(bool enabled);
    Object* partner(int side) const;
};

}  // namespace lk
