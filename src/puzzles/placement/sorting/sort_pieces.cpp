/*
 * Judges and moves the pieces of a sorting close-up, and reacts to the pieces that land in a box.
 * For `Slovo`, a judgement only sets a target in `lerpPosition` and a request flag; `everyFrame`
 * later turns the request into a routine that flies the piece. `Slovo1` makes the same judgements
 * but moves inside its per-frame update. The pieces of a class share `selected`, the piece now
 * chosen, and `finished`, the pieces judged right, which a wrong judgement walks to send them
 * home. `SlovoCheck` recognises a piece by the name of the selected object, so its checks must run
 * before the selection is dropped.
 */
#include "puzzles/placement/sorting/sort_pieces.hpp"

#include <algorithm>

#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/counters/counter.hpp"
#include "kit/skeleton/spine_helper.hpp"
#include "level/hints/hint_visuals.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/placement/animals/animal_box.hpp"

namespace lk {

LK_COMPONENT(Slovo);
LK_COMPONENT(Slovo1);
LK_COMPONENT(SlovoCheck);
LK_COMPONENT(SlovoOnEnable);

namespace {

constexpr float kClickRange = 0.5F;           ///< Half-width of the square at home in which a tap selects.
constexpr int kSelectedOrder = 19;            ///< Sorting order of a selected piece, over the others.
constexpr int kRestingOrder = 3;              ///< Sorting order of a piece that is not selected.
constexpr float kShadowDelay = 0.4F;          ///< Seconds before a shadow fades back in.
constexpr float kShadowFadeStep = 0.1F;       ///< Alpha a frame of a shadow fading in.
constexpr float kCrawlStep = 0.003F;          ///< World units a frame of the older piece's crawl into its box.
constexpr float kBoxColliderRecheck = 0.01F;  ///< Seconds between the passes of `CheckBoxCollider`.
/// The children of a piece's parent whose box colliders `DeactivateHint` switches off, first and last.
constexpr std::size_t kHintFirstChild = 7;
// Inclusive, so the loop covers eleven children.
constexpr std::size_t kHintLastChild = 17;
constexpr int kRomanStep = 0;  ///< The plan's step of the four Roman pieces.
constexpr int kGreekStep = 1;  ///< The plan's step of the four Greek pieces.
constexpr int kPiecesOfAPeople = 4;

BoxCollider* ownBox(const Object& o) { return o.get<BoxCollider>(); }

// Does nothing for an object without a box collider, so callers need not test for one.
void setBoxEnabled(const Object& o, bool enabled) {
    if (BoxCollider* box = ownBox(o)) box->setEnabled(enabled);
}

/// Lets a piece sink behind its box's mask (`inBox`), or draws it whole again; skeletons follow when asked.
void setMasking(Object& piece, bool inBox, bool withSkeletons) {
    for (Object* part : sorting::maskedParts(piece)) {
        if (Sprite* sprite = part->get<Sprite>())
            sprite->maskInteraction = inBox ? MaskInteraction::VisibleOutside : MaskInteraction::None;
        // `Slovo` asks for the skeletons too; `Slovo1` changes the sprites only.
        if (!withSkeletons) continue;
        if (SpineHelper* skeleton = part->get<SpineHelper>()) {
            if (inBox)
                skeleton->SetMaskVisibleOutsideMask();
            else
                skeleton->SetMaskNone();
        }
    }
}

// Raises the count by one or resets it. A counter object without a `Counter` throws, so a wiring
// mistake shows at the first judgement rather than as a puzzle that never completes.
void countOn(const Ref<Object>& counterObject, bool increase) {
    Counter* counter = counterObject->get<Counter>();
    if (counter == nullptr) throwMissing("the Counter on the sorting piece's counter object");
    if (increase)
        counter->IncriseCounter();
    else
        counter->ResetCounter();
}

float frameTime() { return engine().time().deltaTime(); }
// Compares with exactly 0: slowed time does not count as a pause.
bool timeStands() { return engine().time().timeScale() == 0.0F; }

}  // namespace

namespace sorting {

// Lists the piece, its first child, the second child's first child and the second child, in that
// order and without empty entries. A piece with one child gives two parts, and deeper descendants
// are not reached.
std::vector<Object*> maskedParts(Object& piece) {
    std::vector<Object*> parts{&piece};
    if (piece.childCount() > 0) parts.push_back(&piece.child(0));
    if (piece.childCount() > 1) {
        Object& second = piece.child(1);
        if (second.childCount() > 0) parts.push_back(&second.child(0));
        parts.push_back(&second);
    }
    return parts;
}

}  // namespace sorting

// ---- Slovo

void Slovo::describe(Schema<Slovo>& schema) {
    using Self = Slovo;
    schema.field("kutija", &Self::kutija)
        .field("boxPosition", &Self::boxPosition)
        .field("finishPosition", &Self::finishPosition)
        .field("counter", &Self::counter)
        .field("senka", &Self::senka)
        .field("clickRangePlus", &Self::clickRangePlus)
        .field("maxSpeed", &Self::maxSpeed)
        .field("minSpeed", &Self::minSpeed)
        .field("OnRight", &Self::OnRight)
        .field("OnWrong", &Self::OnWrong)
        .field("OnReturnAllObjects", &Self::OnReturnAllObjects)
        .field("startPosition", &Self::startPosition)
        .field("oldPosition", &Self::oldPosition)
        .field("lerpPosition", &Self::lerpPosition)
        .field("lerpToPosition", &Self::lerpToPosition)
        .field("moveToPosition", &Self::moveToPosition)
        .field("lerpToPositionCorutine", &Self::lerpToPositionCorutine)
        .field("moveToPositionCorutine", &Self::moveToPositionCorutine)
        .field("step", &Self::step)
        .field("moveEnabled", &Self::moveEnabled)
        .field("toKutija", &Self::toKutija)
        .field("done", &Self::done)
        .field("scaleUp", &Self::scaleUp)
        .field("scaleDown", &Self::scaleDown)
        .field("scaleUpDown", &Self::scaleUpDown)
        .field("speed", &Self::speed)
        .field("scaleUpSize", &Self::scaleUpSize)
        .field("normalScaleSize", &Self::normalScaleSize)
        .field("clickRange", &Self::clickRange)
        .field("fadeIn", &Self::fadeIn)
        .field("canDeactivate", &Self::canDeactivate);
    schema.operation("Pressed", &Self::Pressed)
        .operation("Move", &Self::Move)
        .operation("Relesed", &Self::Relesed)
        .operation("Clicked", &Self::Clicked)
        .operation("KutijaClick", &Self::KutijaClick)
        .operation("ToKutija", &Self::ToKutija)
        .operation("DeactivateSelected", &Self::DeactivateSelected)
        .operation("DeactivateHint", &Self::DeactivateHint)
        .operation("LerpDisable", &Self::LerpDisable)
        .operation("ActivateShadowDelay", &Self::ActivateShadowDelay)
        .operation("OnWrongListener", &Self::OnWrongListener)
        .operation("MoveToPositionCorutine", &Self::MoveToPositionCorutine)
        .operation("LearpToPositionCorutine", &Self::LearpToPositionCorutine)
        .operation("ActivateShodowAfter", &Self::ActivateShodowAfter);
}

// The half-width is the common 0.5 plus the piece's own extra: a `clickRangePlus` of 0.25 gives
// 0.75.
void Slovo::whenStarted() { startAtHome(clickRangePlus + kClickRange); }

void Slovo::showShadow(bool shown) const {
    if (Object* shadow = senka.get()) shadow->setActive(shown);
}

void Slovo::setColliderEnabled(bool enabled) const { setBoxEnabled(object(), enabled); }

void Slovo::setSortingOrder(int order) const {
    if (Sprite* sprite = object().get<Sprite>()) sprite->sortingOrder = order;
}

// `boxPosition` must be set. `Relesed` tests it before asking; `judgeRight` counts on it.
glm::vec3 Slovo::boxOpening() const { return boxPosition->transform().position(); }

// Starts at most one requested move a frame and skips the pause check, the pulse and the shadow
// fade in that frame. The request for `lerpToPosition` is tested first, so it wins when both are
// up.
void Slovo::everyFrame() {
    if (done) {
        // Repeated each frame, so a collider switched on elsewhere goes off again while the piece
        // is placed.
        if (BoxCollider* box = ownBox(object()); box != nullptr && box->enabled()) box->setEnabled(false);
    }
    // Either mark holds back both routines. Two at once would each pull the piece towards
    // `lerpPosition` and share one `step`.
    const bool moving = lerpToPositionCorutine || moveToPositionCorutine;
    if (lerpToPosition && !moving) {
        start(LearpToPositionCorutine());
        return;
    }
    if (moveToPosition && !moving) {
        start(MoveToPositionCorutine());
        return;
    }
    // A dialog that stops time ends the selection, once for each pause.
    if (timeStands() && !canDeactivate) {
        DeactivateSelected();
        canDeactivate = true;
    } else if (!timeStands() && canDeactivate) {
        // Arms the check again once time runs, so the next pause drops the selection too.
        canDeactivate = false;
    }
    pulseFrame(frameTime());
    if (fadeIn) {
        if (Sprite* shadow = senka->get<Sprite>(); shadow != nullptr) {
            // The fade counts frames, not seconds: from alpha 0 at 0.1 a frame it takes about ten.
            if (kit::stepAlpha(*shadow, kShadowFadeStep) >= 1.0F) fadeIn = false;
        } else {
            // Without a sprite there is nothing to fade, so the flag is dropped instead of being
            // tried again each frame.
            fadeIn = false;
        }
    }
}

void Slovo::whenDisabled() {
    // Only the running marks are cleared. The request flags keep their values, and they are what
    // makes `everyFrame` start the interrupted move again.
    lerpToPositionCorutine = false;
    moveToPositionCorutine = false;
}

void Slovo::Pressed() {
    // Records where the finger is, so that the first drag moves the piece by the finger's travel
    // instead of making it jump. When no point is found the old value stays.
    if (const auto point = kit::pointerPoint(object())) oldPosition = *point;
    // Must come before the lines below: the selected piece may be this one, and ending its
    // selection can show the shadow and end the pulse, which the rest of the press then overrides.
    DeactivateSelected();
    scaleUpDown = false;
    lerpToPosition = false;
    moveToPosition = false;
    scaleDown = false;
    scaleUp = true;
    showShadow(false);
}

void Slovo::Move() {
    if (moveEnabled) kit::dragByPointer(object(), oldPosition);
    // Hidden again at each drag step, because a delayed fade from an earlier release may switch
    // the shadow on in the middle of a drag.
    showShadow(false);
}

void Slovo::Relesed() {
    // Comes first because a right judgement changes `lerpPosition`, which the test below reads.
    letGo();
    // `judgeRight` leaves `lerpPosition` at the opening, so equality means that the piece is bound
    // for its box and its shadow at home stays hidden.
    if (boxPosition.get() != nullptr && math::nearlyEqual(lerpPosition, boxOpening())) {
        showShadow(false);
    } else if (senka.get() != nullptr && !sorting::withinRange(transform().position(), startPosition, clickRange)) {
        // Reached only when the piece was let go outside the tap square around home; the delay
        // gives it time to travel before the shadow appears.
        ActivateShadowDelay();
    }
}

void Slovo::Clicked() {
    if (!atHome()) return;
    // Lifts the piece from order 3 to 19; `DeactivateSelected` puts it back.
    setSortingOrder(kSelectedOrder);
    choose();
}

// `piece` is the judged piece and need not be this one, since a box tap can judge from another
// component. The events and the counter used are this component's; the target and flags set are
// the judged piece's.
void Slovo::judgeRight(Slovo& piece) {
    OnRight.fire();
    piece.done = true;
    piece.setColliderEnabled(false);
    piece.lerpPosition = piece.boxOpening();
    // Cleared because `everyFrame` tests this request first and would otherwise start the other
    // routine, which drops `moveToPosition`.
    piece.lerpToPosition = false;
    piece.moveToPosition = true;
    // Registers the piece for a later `judgeWrong`, which sends home only what is in this list.
    finished->push_back(Ref<Object>(piece.object()));
    countOn(counter, true);
}

// Sends home the pieces already placed and starts the count again. With three pieces in and a
// fourth judged wrong, the three fly back, `finished` is emptied and the counter is reset.
void Slovo::judgeWrong() {
    kit::playSound(SOUND_IDS::ERROR);
    OnReturnAllObjects.fire();
    // Walks a copy, so a change to the shared list during the loop cannot upset the iteration.
    for (const Ref<Object>& placed : std::vector<Ref<Object>>(finished.get())) {
        Object* o = placed.get();
        if (o == nullptr) continue;
        Slovo* piece = o->get<Slovo>();
        if (piece == nullptr) continue;
        // Has to fall, or `everyFrame` would keep switching the collider off and a flight still
        // under way would end by masking the piece and sending it down into the box.
        piece->done = false;
        if (piece->senka.get() != nullptr) piece->ActivateShadowDelay();
        piece->sendHome();
        // Withdraws a flight to the opening that was asked for but has not started.
        piece->moveToPosition = false;
        setMasking(*o, false, true);
    }
    OnWrong.fire();
    // Emptied only after `OnWrong`, so its listeners still find the returned pieces in the list.
    finished->clear();
    countOn(counter, false);
}

void Slovo::DeactivateSelected() {
    Object* chosen = selected.get().get();
    if (chosen == nullptr) return;
    if (Slovo* piece = chosen->get<Slovo>()) {
        // Reads this component's own way home, not the selected piece's: a box tap judges from any piece.
        if (math::nearlyEqual(lerpPosition, startPosition)) piece->showShadow(true);
        piece->setSortingOrder(kRestingOrder);
        piece->endPulse();
    }
    // Cleared even when the chosen object has no `Slovo`, so a stale selection cannot remain.
    selected = Ref<Object>{};
}

void Slovo::DeactivateHint() {
    DeactivateSelected();
    const Object* parent = object().parent();
    if (parent == nullptr) return;
    // Needs a parent with at least 18 children, as the last one asked for is `child(17)`.
    for (std::size_t i = kHintFirstChild; i <= kHintLastChild; ++i) setBoxEnabled(parent->child(i), false);
}

// Withdraws the request only; a routine already under way keeps moving the piece.
void Slovo::LerpDisable() { lerpToPosition = false; }

void Slovo::ActivateShadowDelay() { start(ActivateShodowAfter()); }

// `index` must not be negative: the cast would turn -1 into the largest `std::size_t`.
void Slovo::OnWrongListener(int index) { OnWrong.setEnabled(static_cast<std::size_t>(index), false); }

// First leg of a right drop: flies the piece to the opening, masks it there and hands over to
// `LearpToPositionCorutine` for the way down to its resting place.
Routine Slovo::MoveToPositionCorutine() {
    moveToPositionCorutine = true;
    if (selected.get().get() == &object()) showShadow(false);
    // Chosen once, so the piece covers the same length each frame: at a step of 0.3, a distance of
    // 1.5 units takes five frames.
    step = sorting::moveStep(step, glm::distance(transform().position(), lerpPosition), minSpeed, maxSpeed);
    lerpToPosition = false;
    // The target is read anew each frame, so a piece sent home in mid-flight turns round without a
    // new routine.
    while (!math::nearlyEqual(transform().position(), lerpPosition)) {
        transform().setPosition(math::moveTowards(transform().position(), lerpPosition, step));
        co_await nextFrame();
    }
    // The loop ends when the piece is nearly there; this removes the small remainder.
    transform().setPosition(lerpPosition);
    step = 0.0F;
    // Cleared on arrival rather than at the start, so that a flight cut short by hiding the piece
    // is still requested when it is shown again.
    moveToPosition = false;
    // A wrong judgement of another piece may have sent this one home while it flew; it then stays there, drawn whole.
    if (done) {
        // Masked only at the opening: done earlier, the piece could vanish behind the mask while
        // still flying in.
        setMasking(object(), true, true);
        lerpPosition = restingPlace();
        lerpToPosition = true;
    }
    moveToPositionCorutine = false;
}

// Serves both the way home and the way down from the opening to the resting place; `lerpPosition`
// decides which.
Routine Slovo::LearpToPositionCorutine() {
    lerpToPositionCorutine = true;
    // Dropped once, at the start. A request raised while this routine runs therefore survives, and
    // `everyFrame` starts that move after this one ends.
    moveToPosition = false;
    step = sorting::moveStep(step, glm::distance(transform().position(), lerpPosition), minSpeed, maxSpeed);
    while (!math::nearlyEqual(transform().position(), lerpPosition)) {
        transform().setPosition(math::moveTowards(transform().position(), lerpPosition, step));
        co_await nextFrame();
    }
    step = 0.0F;
    lerpToPosition = false;
    transform().setPosition(lerpPosition);
    // Tells an arrival at home from one at the resting place; only at home is the sprite drawn
    // whole again.
    if (Sprite* sprite = object().get<Sprite>(); sprite != nullptr && math::nearlyEqual(lerpPosition, startPosition)) {
        sprite->maskInteraction = MaskInteraction::None;
        if (SpineHelper* skeleton = object().get<SpineHelper>()) skeleton->SetMaskVisibleOutsideMask();
        // Only remembered: nothing moves until a judgement asks for a move again.
        lerpPosition = restingPlace();
    }
    lerpToPositionCorutine = false;
}

Routine Slovo::ActivateShodowAfter() {
    co_await seconds(kShadowDelay);
    // Looked up after the wait, because the shadow may have gone in the meantime.
    Object* shadow = senka.get();
    if (shadow == nullptr) co_return;
    // Made transparent before it is shown, so the shadow does not flash at its old alpha for a
    // frame.
    if (Sprite* sprite = shadow->get<Sprite>()) sprite->color = Color{1.0F, 1.0F, 1.0F, 0.0F};
    fadeIn = true;
    shadow->setActive(true);
}

void Slovo::whenTriggerEntered(Collider& other) {
    // Remembers the box entered last; a trigger whose name is no box's leaves the value alone.
    if (const auto box = sorting::boxOfTrigger(other.object().name())) toKutija = *box;
}

// Leaving any box forgets the box, even while the piece still lies over another: the history room's boxes do not
// overlap, and a drop between two of them is meant to go home.
void Slovo::whenTriggerExited(Collider& other) {
    if (sorting::boxOfTrigger(other.object().name())) toKutija = -1;
}

// ---- Slovo1

void Slovo1::describe(Schema<Slovo1>& schema) {
    using Self = Slovo1;
    schema.field("kutija", &Self::kutija)
        .field("boxPosition", &Self::boxPosition)
        .field("finishPosition", &Self::finishPosition)
        .field("counter", &Self::counter)
        .field("startPosition", &Self::startPosition)
        .field("lerpPosition", &Self::lerpPosition)
        .field("lerpToPosition", &Self::lerpToPosition)
        .field("MoveToPosition", &Self::MoveToPosition)
        .field("moveEnabled", &Self::moveEnabled)
        .field("toKutija", &Self::toKutija)
        .field("scaleUp", &Self::scaleUp)
        .field("scaleDown", &Self::scaleDown)
        .field("scaleUpDown", &Self::scaleUpDown)
        .field("speed", &Self::speed)
        .field("scaleUpSize", &Self::scaleUpSize)
        .field("normalScaleSize", &Self::normalScaleSize)
        .field("clickRange", &Self::clickRange);
    schema.operation("Pressed", &Self::Pressed)
        .operation("Move", &Self::Move)
        .operation("Relesed", &Self::Relesed)
        .operation("Clicked", &Self::Clicked)
        .operation("KutijaClick", &Self::KutijaClick)
        .operation("ToKutija", &Self::ToKutija)
        .operation("DeactivateSelected", &Self::DeactivateSelected);
}

// The older piece has no widening of its own: its square at home has the plain half-width of 0.5.
void Slovo1::whenStarted() { startAtHome(kClickRange); }

void Slovo1::setColliderEnabled(bool enabled) const { setBoxEnabled(object(), enabled); }

void Slovo1::everyFrame() {
    pulseFrame(frameTime());
    // The crawl is counted in frames: one unit at 0.003 takes about 333 of them. The callback
    // masks the sprites and leaves skeletons as they are.
    olderMovesFrame(MoveToPosition, kCrawlStep, [this] { setMasking(object(), true, false); });
}

void Slovo1::Pressed() {
    // Runs before the flags below, since the piece whose pulse it ends may be this one and the
    // press then sets `scaleUp` afresh.
    DeactivateSelected();
    scaleUpDown = false;
    lerpToPosition = false;
    MoveToPosition = false;
    scaleUp = true;
    scaleDown = false;
}

void Slovo1::Move() {
    // Places the piece straight under the finger, so unlike `Slovo` it needs no remembered finger
    // point.
    if (moveEnabled) kit::followPointer(object());
}

void Slovo1::Relesed() { letGo(); }

void Slovo1::Clicked() {
    if (atHome()) choose();
}

void Slovo1::judgeRight(Slovo1& piece) {
    piece.setColliderEnabled(false);
    piece.lerpPosition = piece.boxPosition->transform().position();
    // `lerpToPosition` is left as it is, which lets the quick move of a release go on beside the
    // crawl towards the same target.
    piece.MoveToPosition = true;
    finished->push_back(Ref<Object>(piece.object()));
    countOn(counter, true);
}

void Slovo1::judgeWrong() {
    // A copy again, for the same reason as in `Slovo`; entries that are gone or carry no `Slovo1`
    // are passed over.
    for (const Ref<Object>& placed : std::vector<Ref<Object>>(finished.get())) {
        Object* o = placed.get();
        Slovo1* back = o != nullptr ? o->get<Slovo1>() : nullptr;
        if (back == nullptr) continue;
        back->sendHome();
        // Stops the crawl, which would otherwise go on beside the move home.
        back->MoveToPosition = false;
        setMasking(*o, false, false);
    }
    finished->clear();
    countOn(counter, false);
}

void Slovo1::DeactivateSelected() {
    Object* chosen = selected.get().get();
    if (chosen == nullptr) return;
    if (Slovo1* piece = chosen->get<Slovo1>()) piece->endPulse();
    selected = Ref<Object>{};
}

void Slovo1::whenTriggerEntered(Collider& other) {
    if (const auto box = sorting::boxOfTrigger(other.object().name())) toKutija = *box;
}

void Slovo1::whenTriggerExited(Collider& other) {
    // -1 stands for no box; leaving a trigger that is not a box changes nothing.
    if (sorting::boxOfTrigger(other.object().name())) toKutija = -1;
}

// ---- SlovoCheck

void SlovoCheck::describe(Schema<SlovoCheck>& schema) {
    using Self = SlovoCheck;
    schema.field("hwa", &Self::hwa)
        .field("Slova", &Self::Slova)
        .field("Skorpija", &Self::Skorpija)
        .field("Kobra", &Self::Kobra)
        .field("Tarantula", &Self::Tarantula)
        .field("OnWrong", &Self::OnWrong)
        .field("InBox", &Self::InBox)
        .field("countRim", &Self::countRim)
        .field("countGrcka", &Self::countGrcka)
        .field("cpd", &Self::cpd)
        .field("Animals", &Self::Animals)
        .field("ribica", &Self::ribica);
    // `CheckBoxCollider` schedules itself by this text name, so the two strings must stay the
    // same.
    schema.operation("CheckSlova", &Self::CheckSlova)
        .operation("CheckCounter", &Self::CheckCounter)
        .operation("Wrong", &Self::Wrong)
        .operation("Check", &Self::Check)
        .operation("CheckBoxCollider", &Self::CheckBoxCollider)
        .operation("CheckBoxColliderNew", &Self::CheckBoxColliderNew)
        .operation("CheckBiology", &Self::CheckBiology)
        .operation("RibicaWrong", &Self::RibicaWrong);
}

// Plays the release sound even with nothing selected, then counts the piece and fires its event.
// For the fourth Greek piece `countGrcka` goes from 3 to 4, step 1 is marked, and only then does
// the event fire.
void SlovoCheck::CheckSlova() {
    kit::playSound(SOUND_IDS::PIECE_RELEASE);
    const Object* chosen = Slovo::selected.get().get();
    if (chosen == nullptr) return;
    const sorting::HistoryPiece piece = sorting::historyPiece(chosen->name());
    // A negative event means that the name belongs to no history piece.
    if (piece.event < 0) return;
    if (piece.count == sorting::HistoryCount::Greek) {
        ++countGrcka;
        CheckCounter();
    } else if (piece.count == sorting::HistoryCount::Roman) {
        ++countRim;
        CheckCounter();
    }
    const auto index = static_cast<std::size_t>(piece.event);
    // The list may be shorter than the set of pieces; a piece without an entry is counted but
    // fires nothing.
    if (index < Slova.size()) Slova[index].fire();
}

void SlovoCheck::CheckCounter() {
    // Both totals are tested at each call: with four Roman pieces in, each Greek piece that
    // follows marks step 0 again.
    if (countRim == kPiecesOfAPeople) hwa->SetStepDone(kRomanStep);
    if (countGrcka == kPiecesOfAPeople) hwa->SetStepDone(kGreekStep);
}

// Returns the totals to 0 to match pieces that went home. Without it, pieces placed a second time
// would push a total past 4, and the exact comparison in `CheckCounter` would miss it.
void SlovoCheck::Wrong() {
    countRim = 0;
    countGrcka = 0;
}

void SlovoCheck::Check() {
    kit::playSound(SOUND_IDS::PUTTING_INTO_THE_BOX);
    // Having no selection does not end the check: it goes on with an empty name.
    const Object* chosen = Slovo::selected.get().get();
    switch (sorting::venomousAnimal(chosen != nullptr ? chosen->name() : std::string())) {
        case sorting::Venomous::Scorpion:
            Skorpija.fire();
            break;
        case sorting::Venomous::Cobra:
            Kobra.fire();
            break;
        case sorting::Venomous::Tarantula:
            Tarantula.fire();
            break;
        case sorting::Venomous::None:
            OnWrong.fire();
            break;
    }
}

void SlovoCheck::CheckBoxCollider() {
    // The pass runs at once; the line below only books the next one.
    CheckBoxColliderNew();
    invoke("CheckBoxCollider", kBoxColliderRecheck);
}

void SlovoCheck::CheckBoxColliderNew() {
    for (const Ref<Object>& entry : InBox) {
        Object* o = entry.get();
        if (o == nullptr) continue;
        if (const Slovo* piece = o->get<Slovo>()) {
            // Works both ways: off while the piece is placed, on again once a wrong judgement has
            // cleared `done`.
            setBoxEnabled(*o, !piece->done);
        } else if (const Sprite* sprite = o->get<Sprite>();
                   sprite != nullptr && sprite->maskInteraction != MaskInteraction::None) {
            // An object without a `Slovo` is judged by its sprite's mask, and is only ever
            // switched off here; turning it on again is left to others.
            setBoxEnabled(*o, false);
        }
    }
}

void SlovoCheck::CheckBiology() {
    // The animal sorting keeps its own selection in `AnimalBox`, apart from the one `Slovo` holds.
    const Object* chosen = AnimalBox::selected.get().get();
    if (chosen == nullptr) return;
    const int animal = sorting::biologyAnimal(chosen->name());
    if (animal < 0) return;
    // Set before the event fires and whether or not `Animals` has an entry for the fish.
    if (chosen->name() == "ribica") ribica = true;
    const auto index = static_cast<std::size_t>(animal);
    if (index < Animals.size()) Animals[index].fire();
}

// Only lets go of the sparkle: `everyFrame` stops hiding it, but nothing here shows it again.
void SlovoCheck::RibicaWrong() { ribica = false; }

void SlovoCheck::everyFrame() {
    if (!ribica) return;
    // Repeated each frame while the flag stands, so a sparkle that a hint switches on goes off
    // again.
    if (ChangePositionsDeley* sparkle = cpd.get()) sparkle->object().setActive(false);
}

// ---- SlovoOnEnable

void SlovoOnEnable::describe(Schema<SlovoOnEnable>& schema) { schema.field("slovo", &SlovoOnEnable::slovo); }

void SlovoOnEnable::whenEnabled() {
    // Tested only at the moment of being shown: a decoration already visible when its piece is
    // placed stays until it is next enabled. With no collider set it stays visible.
    if (const BoxCollider* piece = slovo.get(); piece != nullptr && !piece->enabled()) object().setActive(false);
}

}  // namespace lk
