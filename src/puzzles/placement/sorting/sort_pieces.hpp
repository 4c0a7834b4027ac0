#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"
#include "puzzles/placement/sorting/sort_rules.hpp"
#include "puzzles/placement/sorting/sorting_piece.hpp"

namespace lk {

class BoxCollider;
class ChangePositionsDeley;
class HintWithAssets;
class Sprite;
template <typename T>
class Schema;

/// A loose piece of a sorting close-up that belongs in box `kutija`. The player drags it over a box and lets go, or
/// taps it at home (it pulses) and then taps a box. A right box flies it to the box's opening and lets it sink to its
/// resting place behind the box's mask, counting it on the `Counter` of `counter`; a wrong box sounds the error and
/// sends every piece already in a box home, and the count starts again. The piece needs a box collider for its taps,
/// a kinematic body, and a trigger that meets the boxes' triggers, which it knows by name.
class Slovo final : public SortingPiece<Slovo> {
public:
    Ref<Object> senka;            ///< The shadow at home; may be none.
    float clickRangePlus = 0.0F;  ///< Widens the half-width of the square at home in which a tap selects.
    float maxSpeed = 0.3F;        ///< World units a frame, the most a move covers.
    float minSpeed = 0.05F;       ///< World units a frame, the least a move covers.
    Event OnRight;                ///< A right judgement, while `selected` still names the judged piece.
    Event OnWrong;                ///< A wrong judgement, after the placed pieces were sent home.
    Event OnReturnAllObjects;     ///< A wrong judgement, before the placed pieces go home.

    glm::vec3 oldPosition{0.0F};          ///< The finger's world point at the last press or drag.
    bool moveToPosition = false;          ///< A move to the box's opening is asked for.
    bool lerpToPositionCorutine = false;  ///< The routine of the move home or down runs.
    bool moveToPositionCorutine = false;  ///< The routine of the move to the opening runs.
    float step = 0.0F;                    ///< World units a frame of the running move; 0 when none runs.
    bool done = false;                    ///< The piece lies in its right box.
    bool fadeIn = false;                  ///< The shadow is fading in.
    bool canDeactivate = false;           ///< Has already dropped the selection for the current pause.

    static void describe(Schema<Slovo>& schema);

    void Pressed();
    void Move();
    void Relesed();
    void Clicked();
    void DeactivateSelected();
    /// Ends the selection and switches off the box colliders of children 7 to 17 of the piece's parent.
    void DeactivateHint();
    void LerpDisable();
    /// Fades the shadow in 0.4 s from now.
    void ActivateShadowDelay();
    void OnWrongListener(int index);

protected:
    void whenStarted() override;
    void everyFrame() override;
    /// A closing close-up hides its pieces, which ends their move routines: the running marks go with them, so that
    /// the next frame shown starts the move again from where the piece stopped.
    void whenDisabled() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;

private:
    friend class SortingPiece<Slovo>;

    Routine MoveToPositionCorutine();
    Routine LearpToPositionCorutine();
    Routine ActivateShodowAfter();
    void judgeRight(Slovo& piece);
    void judgeWrong();
    void showShadow(bool shown) const;
    void setColliderEnabled(bool enabled) const;
    void setSortingOrder(int order) const;
    glm::vec3 boxOpening() const;
};

/// The older sorting piece: it puts its centre under the finger, moves in its per-frame update rather than by
/// routines, and has no shadow, events, sounds or hint support. A right drag-drop leaves the quick move home of the
/// release running beside the slow crawl into the box, so the piece reaches the opening quickly and then crawls to
/// its resting place; a piece sent by a box tap crawls the whole way.
class Slovo1 final : public SortingPiece<Slovo1> {
public:
    bool MoveToPosition = false;  ///< Crawling (0.003 units a frame) into the box.

    static void describe(Schema<Slovo1>& schema);

    void Pressed();
    void Move();
    void Relesed();
    void Clicked();
    void DeactivateSelected();

protected:
    void whenStarted() override;
    void everyFrame() override;
    void whenTriggerEntered(Collider& other) override;
    void whenTriggerExited(Collider& other) override;

private:
    friend class SortingPiece<Slovo1>;

    void judgeRight(Slovo1& piece);
    void judgeWrong();
    void setColliderEnabled(bool enabled) const;
};

/// Reacts to the right drops of a sorting close-up by the selected piece's name: the history room's twelve pieces
/// fire one event each and mark the Roman and Greek steps once all four of a people are in; the biology box's three
/// venomous animals fire their own events, and so do the five animals of the animal sorting. It also keeps the
/// colliders of `InBox` in line with what lies in a box.
class SlovoCheck final : public Component {
public:
    Ref<HintWithAssets> hwa;   ///< The room's step plan.
    std::vector<Event> Slova;  ///< One event per history piece: Egyptian 0-3, Greek 4-7, Roman 8-11.
    Event Skorpija;
    Event Kobra;
    Event Tarantula;
    Event OnWrong;                   ///< `Check` of an animal that is not venomous.
    std::vector<Ref<Object>> InBox;  ///< Objects whose box colliders follow whether they lie in a box.
    int countRim = 0;                ///< Roman pieces placed.
    int countGrcka = 0;              ///< Greek pieces placed.
    Ref<ChangePositionsDeley> cpd;   ///< The hint sparkle, kept hidden while the fish is placed.
    std::vector<Event> Animals;      ///< One event per animal of the animal sorting: snake, bird, frog, rat, fish.
    bool ribica = false;             ///< The fish is placed.

    static void describe(Schema<SlovoCheck>& schema);

    void CheckSlova();
    /// Marks step 0 with all four Roman pieces in and step 1 with all four Greek ones, each time it runs.
    void CheckCounter();
    void Wrong();
    void Check();
    /// `CheckBoxColliderNew`, again every 0.01 s for as long as the component lives.
    void CheckBoxCollider();
    void CheckBoxColliderNew();
    /// Fires the event of the chosen animal of the animal sorting; no sound.
    void CheckBiology();
    void RibicaWrong();

protected:
    void everyFrame() override;
};

/// A decoration of a sorting piece that goes away once the piece is placed: whenever it is shown while the piece's
/// collider is off, it hides itself.
class SlovoOnEnable final : public Component {
public:
    Ref<BoxCollider> slovo;  ///< The collider of the piece it decorates.

    static void describe(Schema<SlovoOnEnable>& schema);

protected:
    void whenEnabled() override;
};

}  // namespace lk
