#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class BoxCollider;
class Collider;
class Object;
class OnTriggerEnterEvent;
template <typename T>
class Schema;

namespace map {

/// Pieces that make the whole map.
inline constexpr int kPieces = 7;

/// A step of the plan that a join of two pieces (indices into the shared piece list) marks done.
struct JoinStep {
    int step;
    int a;
    int b;
};
/// The joins the plan follows, in the order its hints show them.
inline constexpr JoinStep kJoinSteps[] = {{3, 0, 2}, {4, 0, 1}, {5, 2, 3}, {6, 6, 1}, {7, 4, 3}, {8, 5, 6}};

/// Whether a drag by `d` keeps the piece at `at` strictly inside the bounds.
bool moveAllowed(glm::vec2 at, glm::vec2 d, float xMin, float xMax, float yMin, float yMax);
/// The steps of `kJoinSteps` that a group holding these indices completes and that are not done yet.
std::vector<int> joinStepsDone(const std::vector<int>& group, const std::vector<bool>& stepsDone);

}  // namespace map

/// A piece of the map jigsaw. The finger drags the piece and the group it belongs to, held inside bounds that the
/// board's walls narrow. When an edge meets the matching edge of another piece, that piece's group is snapped beside
/// this one; when the finger lifts, every edge of the dropped piece that touches its partner merges the two groups
/// into one shared list. Seven pieces in one group finish the room: the map slides to its place and the close-up
/// closes.
///
/// Each edge is a direct child with a box collider and an `OnTriggerEnterEvent` whose partner is the matching edge;
/// its enter, bound to `SetPosition` with the relay, must fire at finger-up. The room's `Level` is four levels above
/// a piece and the close-up's `SetAnimationBool` two levels above. Piece names contain "Piece".
class AustralijaPuzzle final : public Component {
public:
    int ID = 0;                                      ///< The piece's number; its index into `positions`.
    std::vector<Ref<Object>> sr;                     ///< The seven pieces, in the one order every piece shares.
    std::vector<Ref<OnTriggerEnterEvent>> triggers;  ///< The piece's edge relays; a destroyed one no longer counts.
    std::vector<Ref<Object>> connected;              ///< The piece's group; after a join every member shares one list.
    std::vector<Ref<Object>> positions;  ///< Where each piece lies, by ID, when joined to this piece's group.
    Ref<Object> firstPos;                ///< Where this piece lies in the solved map; the hints use it.
    Ref<Object> finalPos;                ///< Where the assembled map slides at the end.
    Ref<Object> pointerDrag;             ///< The drag hint, hidden at the end.
    Ref<BoxCollider> background;         ///< A blocking collider that the hint focus and the finish take away.
    Ref<BoxCollider> tabla;              ///< The board's collider, destroyed by the hint focus and the finish.
    float speed = 0.02F;                 ///< World units a frame of the end slide; 0.06 once started.

    glm::vec3 oldPosition{0.0F};  ///< The finger's world point at the last press or drag.
    float xMin = 0.0F;            ///< World bounds of the piece's position while dragged; walls narrow them.
    float xMax = 0.0F;
    float yMin = 0.0F;
    float yMax = 0.0F;
    bool moveToward = false;  ///< The end slide runs.
    bool once3 = false;       ///< The first-join hint has run.
    Ref<Object> needed;       ///< The piece chosen by the last hint focus.

    /// The piece pressed last.
    static inline ClassWide<Ref<Object>> dragingObj;
    /// A snap is under way; another within 0.1 s is refused.
    static inline ClassWide<bool> once{false};

    static void describe(Schema<AustralijaPuzzle>& schema);

    void OnPress();
    void OnDragAllConnected();
    void OnRelease();
    /// Lets every other member of the group run its release, so that their edges merge groups too.
    void OnReleaseCheckOthers();
    /// Snaps the partner's group beside this piece; each edge does it once.
    void SetPosition(Ref<OnTriggerEnterEvent> relay);
    void SetXMin();
    void SetXMax();
    void SetYMin();
    void SetYMax();
    /// The hint focus: only piece `id` and its group can be grabbed, while this piece's group keeps its edges live.
    void DeleteBackgroundCollider(int id);
    /// The first hint: this piece goes to its solved place with its group.
    void connectFirstOneHint();
    /// Remembers whether every edge collider is on and sets it so again 0.02 s later.
    void CheckTriggers();
    void turnOffOnTrigger();
    void ActivateListener();

    /// The group as one shared list; a piece that never joined has its own.
    const std::vector<Ref<Object>>& group() const { return *group_; }

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    std::shared_ptr<std::vector<Ref<Object>>> group_ = std::make_shared<std::vector<Ref<Object>>>();
    std::vector<bool> remembered_;  ///< Edge collider states that `CheckTriggers` puts back.

    void shareGroup(const std::shared_ptr<std::vector<Ref<Object>>>& list);
    void appendTo(AustralijaPuzzle& owner, Object* piece);
    void checkHint();
    std::vector<OnTriggerEnterEvent*> liveTriggers() const;

    void delay();
    void hintDelay();
    void OtherObjDelay();
    void RefreshTriggers();
    void CheckTriggersDelay();
    void delay3();
    Routine FinishDelay();
};

/// A wall of the map board: a piece that touches it stops the dragged piece's bound at that line.
class PuzzleWalls final : public Component {
public:
    std::string strana;  ///< "leva" left, "desna" right, "gore" top; anything else is the bottom.

    static void describe(Schema<PuzzleWalls>& schema);

protected:
    void whenTriggerEntered(Collider& other) override;
};

}  // namespace lk
