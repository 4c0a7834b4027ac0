#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/ref.hpp"
#include "puzzles/placement/sorting/sort_rules.hpp"

namespace lk {

namespace sorting {

/// The objects that follow a piece's box masking: the piece, child 0, child 0 of child 1 and child 1, where present.
std::vector<Object*> maskedParts(Object& piece);

}  // namespace sorting

/// What the pieces of a sorting close-up share: the right box, the point at its opening and the resting place in it,
/// the object that counts right drops; home, the move under way and the box under the piece; the pulse of a chosen
/// piece; and, for each kind of piece, the piece chosen by a tap (or being judged) and the pieces lying in their
/// right boxes.
///
/// The judgement belongs to the component whose `KutijaClick` runs: a box tap may be bound to any piece's component,
/// and it is that component's events and counter that a judgement uses, whichever piece is selected. `Piece` gives
/// `judgeRight(Piece&)`, `judgeWrong()` and `DeactivateSelected()`.
template <typename Piece>
class SortingPiece : public Component {
public:
    int kutija = 0;                  ///< The number of the piece's right box.
    Ref<Object> boxPosition;         ///< The point at the box's opening to which a right piece goes.
    glm::vec3 finishPosition{0.0F};  ///< Its resting place in the box, in its parent's space.
    Ref<Object> counter;             ///< Carries the counter of right drops.

    glm::vec3 startPosition{0.0F};  ///< World position at start: home.
    glm::vec3 lerpPosition{0.0F};   ///< Where the piece is moving to.
    bool lerpToPosition = false;    ///< A move home (or down to the resting place) is asked for.
    bool moveEnabled = true;        ///< The piece follows the finger.
    int toKutija = -1;              ///< The box whose trigger the piece is over; -1 none.
    bool scaleUp = false;
    bool scaleDown = false;
    bool scaleUpDown = false;  ///< Grows and shrinks by turns: the look of a selected piece.
    float speed = 0.0F;        ///< Seconds into the current grow or shrink.
    glm::vec3 scaleUpSize{1.2F, 1.2F, 1.0F};
    glm::vec3 normalScaleSize{1.0F};  ///< Its local scale at start.
    float clickRange = 0.5F;          ///< Half-width of the square at home in which a tap selects.

    /// The piece selected by a tap, or the one being judged after a drop; one sorting puzzle a scene.
    static inline ClassWide<Ref<Object>> selected;
    /// The pieces lying in their right boxes, in the order they were placed.
    static inline ClassWide<std::vector<Ref<Object>>> finished;

    /// Selects this piece, stops it following the finger and judges it against box `id`.
    void ToKutija(int id) {
        selected = Ref<Object>(object());
        moveEnabled = false;
        KutijaClick(id);
    }

    /// Judges the selected piece against box `id`, then ends the selection; nothing when none is selected.
    void KutijaClick(int id) {
        Object* chosen = selected.get().get();
        if (chosen == nullptr) return;
        Piece* piece = chosen->get<Piece>();
        if (piece == nullptr) throwMissing("the sorting component of the selected piece");
        if (id == piece->kutija) {
            self().judgeRight(*piece);
        } else {
            self().judgeWrong();
        }
        self().DeactivateSelected();
    }

protected:
    Piece& self() { return static_cast<Piece&>(*this); }

    /// The piece at the start of its scene: at home, following the finger, over no box, at its own scale; nothing of
    /// its kind is chosen or placed yet.
    void startAtHome(float range) {
        toKutija = -1;
        moveEnabled = true;
        clickRange = range;
        startPosition = transform().position();
        lerpPosition = startPosition;
        speed = 0.0F;
        scaleUpSize = {1.2F, 1.2F, 1.0F};
        normalScaleSize = transform().localScale();
        finished = std::vector<Ref<Object>>{};
        selected = Ref<Object>{};
    }

    /// Whether the piece stands at home, where a tap chooses it rather than ending a drag.
    bool atHome() const { return sorting::withinRange(transform().position(), startPosition, clickRange); }

    /// Starts the pulse of a chosen piece and chooses it.
    void choose() {
        scaleUpDown = true;
        scaleUp = true;
        selected = Ref<Object>(object());
    }

    /// Ends a chosen piece's pulse: it shrinks back and follows the finger again.
    void endPulse() {
        moveEnabled = true;
        scaleUpDown = false;
        scaleUp = false;
        scaleDown = true;
    }

    /// The release of a drag: the pulse shrinks back, a free piece goes home, and a piece over a box is judged there.
    void letGo() {
        scaleUp = false;
        scaleDown = true;
        if (moveEnabled) {
            lerpPosition = startPosition;
            lerpToPosition = true;
        }
        if (toKutija != -1) ToKutija(toKutija);
    }

    /// A piece taken back out of its box by a wrong judgement: it takes taps, follows the finger and goes home.
    void sendHome() {
        if (auto* box = object().template get<BoxCollider>()) box->setEnabled(true);
        moveEnabled = true;
        lerpPosition = startPosition;
        lerpToPosition = true;
    }

    /// The world point of the resting place in the box.
    glm::vec3 restingPlace() const {
        const Object* parent = object().parent();
        return parent != nullptr ? parent->transform().transformPoint(finishPosition) : finishPosition;
    }

    /// One frame, `dt` seconds, of the grow and shrink.
    void pulseFrame(float dt) {
        if (!scaleUp && !scaleDown) return;
        sorting::Pulse p{scaleUp, scaleDown, scaleUpDown, speed};
        glm::vec3 scale = transform().localScale();
        sorting::pulseStep(p, scale, scaleUpSize, normalScaleSize, dt);
        transform().setLocalScale(scale);
        scaleUp = p.scaleUp;
        scaleDown = p.scaleDown;
        speed = p.speed;
    }

    /// One frame of the moves of the older pieces, which run in the per-frame update: home by 0.13 of the remaining
    /// way, and, while `crawling`, at most `crawlStep` units towards the box's opening and then on to the resting
    /// place. `sink` runs at each of the two points, to let the piece sink behind the box's mask.
    template <typename Sink>
    void olderMovesFrame(bool& crawling, float crawlStep, Sink sink) {
        if (lerpToPosition) {
            transform().setPosition(math::lerp(transform().position(), lerpPosition, kQuickShare));
            if (math::nearlyEqual(transform().position(), lerpPosition)) lerpToPosition = false;
        }
        if (!crawling) return;
        transform().setPosition(math::moveTowards(transform().position(), lerpPosition, crawlStep));
        if (!math::nearlyEqual(transform().position(), lerpPosition)) return;
        sink();
        const glm::vec3 resting = restingPlace();
        if (math::nearlyEqual(lerpPosition, resting)) {
            crawling = false;
        } else {
            lerpPosition = resting;
        }
    }

private:
    static constexpr float kQuickShare =
        0.13F;  ///< Share of the remaining way home that an older piece covers a frame.
};

}  // namespace lk
