/*
 * Four locks whose parts step round a closed range: knobs, guitar pegs, calendar cells that
 * toggle, and letter wheels. The functions in `cyclic` hold the rules on plain numbers, while the
 * components keep the state, move the pictures and report progress to the shared hint plan. A tap
 * changes the state first and then compares it with the solution. A solved lock switches off
 * colliders and a close listener, then uses timed steps to send its close-up back and bring on
 * what follows. The calendar and the sign also block touches through a shared flag until their
 * last step.
 */
#include "puzzles/locks/cyclic_locks/cyclic_locks.hpp"

#include "engine/animation/animator.hpp"
#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/actions/animation_bools.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/room/level.hpp"
#include "puzzles/locks/keypads/keypad_parts.hpp"

namespace lk {

LK_COMPONENT(KontrolnaKutija);
LK_COMPONENT(Guitar);
LK_COMPONENT(KalendarMiniGame);
LK_COMPONENT(TablicaMiniGame);

namespace {

constexpr const char* kFront = "Front";

// The control box.
constexpr float kBoxClosesAfter = 1.3F;  ///< Seconds from the last knob to the close-up going back.
// Added to the wait above, the level finishes 1.6 seconds after the last knob.
constexpr float kBoxFinishAfter = 0.3F;  ///< Seconds from the close-up going back to the finished room.
constexpr int kBoxCloseListener = 4;     ///< The opener's close reaction that a solved box no longer needs.

// The guitar.
constexpr float kGuitarClosesAfter = 1.3F;
constexpr int kGuitarHint = 2;           ///< The hint whose steps a tuned guitar marks.
constexpr int kGuitarCloseListener = 3;  ///< The opener's close reaction that a tuned guitar no longer needs.

// The calendar.
constexpr float kCalendarClosesAfter = 1.3F;
constexpr float kBoxShowsAfter = 1.0F;     ///< Seconds from the close-up going back to the box showing.
constexpr int kCalendarHints[] = {3, 4};   ///< The hints whose steps the right days mark.
constexpr int kCalendarCloseListener = 8;  ///< The calendar's close reaction that the right days no longer need.
constexpr int kOpenerCloseListener = 1;    ///< The same, on the opener three levels up.
constexpr int kCalendarOpenerAbove = 3;    ///< Parents from the cells up to the opener.
constexpr int kCalendarCloseUpAbove = 2;   ///< Parents from the cells up to the animated close-up.

// The letter sign.
constexpr float kSignClosesAfter = 1.3F;
constexpr float kSignOpensAfter = 1.0F;  ///< Seconds from the close-up going back to what the sign guarded.
constexpr float kSignHintDelay = 2.8F;   ///< The plan's delay once the sign is solved during a hint.
constexpr int kSignCloseListener = 3;    ///< The opener's close reaction that a solved sign no longer needs.
constexpr const char* kNextLetter = "NextLetter";

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

void markDone(int step) {
    if (HintWithAssets* steps = plan()) steps->SetStepDone(step);
}

void hide(const Ref<Object>& o) {
    if (Object* shown = o.get()) shown->setActive(false);
}

void show(const Ref<Object>& o, bool shown) {
    if (Object* target = o.get()) target->setActive(shown);
}

// The first parent is taken before the loop, so 1 gives the parent and 3 the parent's parent's
// parent. A chain that ends too soon gives null, which the helpers below accept.
Object* above(const Object& from, int levels) {
    Object* at = from.parent();
    for (int i = 1; i < levels && at != nullptr; ++i) at = at->parent();
    return at;
}

void destroyBoxColliders(Engine& engine, const Object& root) {
    for (BoxCollider* collider : root.getAllInChildren<BoxCollider>(true)) engine.destroy(collider);
}

void destroyBoxCollider(Engine& engine, const Object* holder) {
    if (holder == nullptr) return;
    if (auto* collider = holder->get<BoxCollider>()) engine.destroy(collider);
}

void switchOffCloseListener(const Object* opener, int index) {
    if (opener == nullptr) return;
    if (auto* controller = opener->get<MiniGameContrloller>()) controller->DeactivateListenerOnClose(index);
}

// Called after a lock has changed which sprites show, so that the close-up's fade takes in the new
// set.
void refreshFade(const Object* closeUp) {
    if (closeUp == nullptr) return;
    if (auto* fade = closeUp->get<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
}

// Only clears the "Front" flag; callers that need the close-up gone wait a fixed time afterwards.
void sendBack(const Object* closeUp) {
    if (closeUp == nullptr) return;
    if (auto* front = closeUp->get<SetAnimationBool>()) front->setBoolFalse(kFront);
}

}  // namespace

namespace cyclic {

// With 6 positions, 4 goes to 5 and 5 to 0. A count of 0 gives 0, so the caller still has to check
// the index against an empty list.
int stepUp(int value, int count) { return value + 1 >= count ? 0 : value + 1; }

// With 6 positions, 3 goes to 2 and 0 to 5.
int stepDown(int value, int count) { return value - 1 < 0 ? count - 1 : value - 1; }

// The required position of each knob, by index; knobsOpen() and the hint marking both read it, so
// they can't disagree.
const std::array<int, kKnobs>& knobTarget() {
    static const std::array<int, kKnobs> target = {1, 5, 4, 0, 5};
    return target;
}

// The plan step that belongs to each knob, in the same order as the targets: knob 0 is step 6,
// knob 4 is step 10.
const std::array<int, kKnobs>& knobSteps() {
    static const std::array<int, kKnobs> steps = {6, 7, 8, 9, 10};
    return steps;
}

// A list of the wrong length, an empty one included, never opens the box.
bool knobsOpen(const std::vector<int>& knobs) {
    if (knobs.size() != static_cast<std::size_t>(kKnobs)) return false;
    for (std::size_t k = 0; k < knobs.size(); ++k) {
        if (knobs[k] != knobTarget()[k]) return false;
    }
    return true;
}

// Each row lists what one tapped peg does to the pegs. Guitar::turn() moves one position per entry
// and looks only at the sign of `by`, so a move of two is written as two entries: tapping peg 0
// moves it up twice and pegs 1 and 2 down once.
const std::vector<PegStep>& pegSteps(int tapped) {
    static const std::vector<std::vector<PegStep>> table = {
        {{0, 1}, {0, 1}, {1, -1}, {2, -1}},
        {{0, -1}, {1, 1}, {1, 1}, {3, -1}},
        {{0, -1}, {2, 1}, {2, 1}},
        {{1, -1}, {3, 1}, {3, 1}},
    };
    // Static, so the reference returned for an index outside the table stays valid.
    static const std::vector<PegStep> none;
    if (tapped < 0 || tapped >= static_cast<int>(table.size())) return none;
    return table[static_cast<std::size_t>(tapped)];
}

// An empty list passes as tuned, which is why Guitar::Click() checks for pegs itself.
bool pegsTuned(const std::vector<int>& pegs) {
    for (const int peg : pegs) {
        if (peg != 0) return false;
    }
    return true;
}

// Peg 3 already stands at the tuned position 0; the other three start off it.
const std::array<int, kPegs>& pegsRestart() {
    static const std::array<int, kPegs> start = {1, 2, 3, 0};
    return start;
}

bool calendarTarget(int cell) { return cell == 0 || cell == 3 || cell == 5 || cell == 6 || cell == 9; }

// Wrong cells count as much as missing ones: cells 0, 3, 5, 6 and 9 must be on and the rest off. A
// cell beyond the end of `pressed` reads as off, so a list too short to hold cell 9 can't be
// solved.
bool calendarSolved(const std::vector<bool>& pressed) {
    for (int cell = 0; cell < kCalendarCells; ++cell) {
        const bool on = static_cast<std::size_t>(cell) < pressed.size() && pressed[static_cast<std::size_t>(cell)];
        if (on != calendarTarget(cell)) return false;
    }
    return true;
}

}  // namespace cyclic

// ==== the control box

void KontrolnaKutija::describe(Schema<KontrolnaKutija>& schema) {
    using Self = KontrolnaKutija;
    schema.field("strelice", &Self::strelice)
        .field("pointer", &Self::pointer)
        .field("crvenaLampica", &Self::crvenaLampica)
        .field("zelenaLampica", &Self::zelenaLampica)
        .field("crvenaLampicaScena", &Self::crvenaLampicaScena)
        .field("zelenaLampicaScena", &Self::zelenaLampicaScena)
        .field("kontrolnaKutija", &Self::kontrolnaKutija)
        .field("razvodnaKutija", &Self::razvodnaKutija)
        .field("background", &Self::background);
    // finish() invokes "FinishLevel" by this name, so a change to one string needs the other
    // changed too.
    schema.operation("Click", &Self::Click)
        .operation("StrelicePlus", &Self::StrelicePlus)
        .operation("CheckHintsDone", &Self::CheckHintsDone)
        .operation("FinishLevel", &Self::FinishLevel);
}

// Turns only the picture; the position is counted in StrelicePlus(). Both have to run for one tap,
// or the knob shown and the number stored drift apart.
void KontrolnaKutija::Click(Ref<Object> knob) {
    if (Object* turned = knob.get()) {
        Transform& place = turned->transform();
        // Multiplying on the right turns the knob about its own z axis, on top of the rotation it
        // already has.
        place.setLocalRotation(place.localRotation() * math::fromEuler({0.0F, 0.0F, cyclic::kKnobTurn}));
    }
    keypad::playSound(SOUND_IDS::OKRETANJE_DUGMICA);
}

// Knobs only step up, so a knob that has passed its target must go all the way round. The hint
// steps are marked before the test, so the last knob's step is included when a hint plays.
void KontrolnaKutija::StrelicePlus(int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= strelice.size()) return;
    auto& knob = strelice[static_cast<std::size_t>(k)];
    knob = cyclic::stepUp(knob, cyclic::kKnobPositions);
    if (keypad::hintPlays()) markKnobsDone();
    if (cyclic::knobsOpen(strelice)) start(finish());
}

void KontrolnaKutija::CheckHintsDone() { markKnobsDone(); }

// Marks steps by where the knobs stand, not by which one was tapped. Knob 3 has target 0, so it
// counts as done while it is still at 0.
void KontrolnaKutija::markKnobsDone() {
    const HintWithAssets* steps = plan();
    if (steps == nullptr) return;
    for (std::size_t k = 0; k < strelice.size() && k < cyclic::knobTarget().size(); ++k) {
        const int step = cyclic::knobSteps()[k];
        if (strelice[k] != cyclic::knobTarget()[k]) continue;
        // Skips steps already done, so repeated calls don't mark a knob twice.
        if (static_cast<std::size_t>(step) < steps->stepsDone.size() && steps->stepsDone[step]) continue;
        markDone(step);
    }
}

// Everything up to the wait runs in one go, with the knobs' colliders destroyed first so that no
// further turn through them can undo the solution.
Routine KontrolnaKutija::finish() {
    destroyBoxColliders(engine(), object());
    keypad::playSound(SOUND_IDS::ACHIEVEMENT);
    hide(pointer);
    // Takes the first item out of the bar; the check for an empty bar guards front().
    if (AssetBar* bar = AssetBar::instance.get().get(); bar != nullptr && !bar->assets.empty())
        bar->RemoveFromAssets(bar->assets.front());
    // This field is the collider itself and leads to the opener's object, so the listener has to
    // be switched off before the loop below destroys it.
    if (BoxCollider* opener = kontrolnaKutija.get()) switchOffCloseListener(&opener->object(), kBoxCloseListener);
    for (const Ref<Object>* red : {&crvenaLampica, &crvenaLampicaScena}) show(*red, false);
    for (const Ref<Object>* green : {&zelenaLampica, &zelenaLampicaScena}) show(*green, true);
    for (const Ref<BoxCollider>* collider : {&kontrolnaKutija, &razvodnaKutija, &background}) {
        if (BoxCollider* c = collider->get()) engine().destroy(c);
    }
    // Needs the lamps already switched from red to green.
    refreshFade(object().parent());
    co_await seconds(kBoxClosesAfter);
    sendBack(object().parent());
    invoke("FinishLevel", kBoxFinishAfter);
}

void KontrolnaKutija::FinishLevel() {
    if (Level* level = Level::instance.get().get()) level->FinishLevel();
}

// ==== the guitar

void GuitarPieces::describe(Record<GuitarPieces>& record) { record.field("ID", &GuitarPieces::ID); }

void Guitar::describe(Schema<Guitar>& schema) {
    using Self = Guitar;
    schema.field("guitarPieces", &Self::guitarPieces)
        .field("pointerClick", &Self::pointerClick)
        .field("trzalicaPos", &Self::trzalicaPos);
    schema.operation("Click", &Self::Click).operation("Restart", &Self::Restart).operation("Finish", &Self::Finish);
}

// Steps the stored position, which wraps, and turns the child of the same index by the matching
// angle, z falling when the position rises. A negative index becomes a huge unsigned one and is
// refused by the size check.
void Guitar::turn(int peg, int by) {
    const auto at = static_cast<std::size_t>(peg);
    if (at >= guitarPieces.size()) return;
    int& position = guitarPieces[at].ID;
    position =
        by > 0 ? cyclic::stepUp(position, cyclic::kPegPositions) : cyclic::stepDown(position, cyclic::kPegPositions);
    // The position has already changed here, so a peg without a child still counts towards the
    // tuning.
    if (at >= object().childCount()) return;
    Transform& place = object().child(at).transform();
    glm::vec3 angles = place.localEulerAngles();
    angles.z += by > 0 ? -cyclic::kPegTurn : cyclic::kPegTurn;
    place.setLocalEulerAngles(angles);
}

// Works through the linked moves of the tapped peg and tests the tuning only after the last one,
// so a passing state halfway doesn't solve it.
void Guitar::Click(int id) {
    for (const cyclic::PegStep& step : cyclic::pegSteps(id)) turn(step.peg, step.by);
    keypad::playSound(SOUND_IDS::ALL_PIECES_TURNING);
    // Kept: during a hint every tap advances the plan, right or wrong; the rooms' plans walk the fewest taps.
    if (keypad::hintPlays()) {
        if (HintWithAssets* steps = plan()) steps->SetNextStepDone();
    }
    hide(pointerClick);
    std::vector<int> pegs;
    for (const GuitarPieces& peg : guitarPieces) pegs.push_back(peg.ID);
    if (!guitarPieces.empty() && cyclic::pegsTuned(pegs)) tuned();
}

// The opener is two levels up, while the close-up that Finish() sends back is the direct parent.
void Guitar::tuned() {
    keypad::playSound(SOUND_IDS::ACHIEVEMENT);
    Object* opener = above(object(), 2);
    destroyBoxCollider(engine(), opener);
    if (HintWithAssets* steps = plan()) steps->SetStepsDone(kGuitarHint);
    switchOffCloseListener(opener, kGuitarCloseListener);
    show(trzalicaPos, true);
    invoke("Finish", kGuitarClosesAfter);
    // Stops after the four pegs' worth of children, so colliders on later children stay.
    for (std::size_t peg = 0; peg < static_cast<std::size_t>(cyclic::kPegs) && peg < object().childCount(); ++peg)
        destroyBoxCollider(engine(), &object().child(peg));
}

void Guitar::Finish() { sendBack(object().parent()); }

// Angle zero stands for the starting position and not for position 0: peg 0 restarts at 1 with no
// rotation. Positions and angles must therefore be reset together.
void Guitar::Restart() {
    const auto& start = cyclic::pegsRestart();
    for (std::size_t peg = 0; peg < guitarPieces.size() && peg < start.size(); ++peg) guitarPieces[peg].ID = start[peg];
    for (std::size_t i = 0; i < object().childCount(); ++i) object().child(i).transform().setLocalEulerAngles({});
}

// ==== the calendar

void KalendarMiniGame::describe(Schema<KalendarMiniGame>& schema) {
    using Self = KalendarMiniGame;
    schema.field("pressed", &Self::pressed)
        .field("pointerClick", &Self::pointerClick)
        .field("calendar", &Self::calendar)
        .field("box", &Self::box)
        .field("onceTwo", &Self::onceTwo);
    schema.operation("Click", &Self::Click)
        .operation("CheckForHint", &Self::CheckForHint)
        .operation("Finish", &Self::Finish)
        .operation("OpenBox", &Self::OpenBox);
}

Object* KalendarMiniGame::ancestor(int levels) const { return above(object(), levels); }

// Toggles a cell, so switching a wrong one off can solve the calendar too: with 0, 3, 4, 5, 6 and
// 9 on, a tap on 4 does it.
void KalendarMiniGame::Click(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= pressed.size()) return;
    const auto at = static_cast<std::size_t>(id);
    pressed[at] = !pressed[at];
    if (at < object().childCount()) {
        if (auto* mark = object().child(at).get<Sprite>()) mark->setEnabled(pressed[at]);
    }
    // Refreshed only when a mark appears, not when one goes out.
    if (pressed[at]) refreshFade(ancestor(kCalendarCloseUpAbove));
    // During a hint each accepted tap advances the plan, whether or not the cell belongs to the
    // solution.
    if (keypad::hintPlays()) {
        if (HintWithAssets* steps = plan()) steps->SetNextStepDone();
        hide(pointerClick);
    }
    keypad::playSound(SOUND_IDS::ALL_PIECES_TURNING);
    if (!cyclic::calendarSolved(pressed)) return;

    keypad::playSound(SOUND_IDS::REWARD);
    if (HintWithAssets* steps = plan()) {
        for (const int hint : kCalendarHints) steps->SetStepsDone(hint);
    }
    if (Object* opener = calendar.get()) switchOffCloseListener(opener, kCalendarCloseListener);
    switchOffCloseListener(ancestor(kCalendarOpenerAbove), kOpenerCloseListener);
    destroyBoxColliders(engine(), object());
    // Touches stay blocked through both waits, 2.3 seconds in all, until OpenBox() sets the flag
    // again; leaving out either invoke would leave them blocked.
    TouchController::interactable = false;
    invoke("Finish", kCalendarClosesAfter);
}

void KalendarMiniGame::Finish() {
    sendBack(ancestor(kCalendarCloseUpAbove));
    invoke("OpenBox", kBoxShowsAfter);
}

// Frees touches first, then swaps the opener, three levels up, for the box.
void KalendarMiniGame::OpenBox() {
    TouchController::interactable = true;
    if (Object* opener = ancestor(kCalendarOpenerAbove)) opener->setActive(false);
    show(box, true);
}

// Runs once; the flag is set before the plan is looked up, so a call without a plan uses up the
// chance.
void KalendarMiniGame::CheckForHint() {
    if (onceTwo) return;
    onceTwo = true;
    HintWithAssets* steps = plan();
    if (steps == nullptr) return;
    steps->delay = 0.0F;
    for (int cell = 0; cell < cyclic::kCalendarCells; ++cell) {
        const bool on = static_cast<std::size_t>(cell) < pressed.size() && pressed[static_cast<std::size_t>(cell)];
        // Cells that are rightly off count as done as well. On an untouched calendar only the
        // steps of 0, 3, 5, 6 and 9 are left to walk.
        if (on == cyclic::calendarTarget(cell)) steps->SetStepDone(cyclic::kCalendarFirstStep + cell);
    }
}

// ==== the letter sign

void TablicaMiniGame::describe(Schema<TablicaMiniGame>& schema) {
    using Self = TablicaMiniGame;
    schema.field("abc", &Self::abc)
        .field("leftID", &Self::leftID)
        .field("rightID", &Self::rightID)
        .field("finalLeft", &Self::finalLeft)
        .field("finalRight", &Self::finalRight)
        .field("leftHintID", &Self::leftHintID)
        .field("rightHintID", &Self::rightHintID)
        .field("leftLetter", &Self::leftLetter)
        .field("rightLetter", &Self::rightLetter)
        .field("pointer", &Self::pointer)
        .field("openObj", &Self::openObj)
        .field("background", &Self::background)
        .field("once", &Self::once);
    schema.operation("ChangeLetter", &Self::ChangeLetter)
        .operation("CheckIfDone", &Self::CheckIfDone)
        .operation("Finish", &Self::Finish)
        .operation("AfterFinish", &Self::AfterFinish);
}

// Any value but 0 means the left wheel. The reference lets the rest of the method work on
// whichever index was chosen.
void TablicaMiniGame::ChangeLetter(int left) {
    const bool isLeft = left != 0;
    int& shown = isLeft ? leftID : rightID;
    const int target = isLeft ? finalLeft : finalRight;
    Object* wheel = (isLeft ? leftLetter : rightLetter).get();
    shown = cyclic::stepUp(shown, static_cast<int>(abc.size()));
    if (wheel != nullptr && wheel->childCount() >= 2) {
        auto* going = wheel->child(0).get<Sprite>();
        auto* coming = wheel->child(1).get<Sprite>();
        // The old letter has to be copied to the first child before the second gets the new one.
        // Going from index 2 to 3, the first child shows letter 2 and the second letter 3 as the
        // animation starts.
        if (going != nullptr && coming != nullptr) going->art = coming->art;
        if (coming != nullptr && static_cast<std::size_t>(shown) < abc.size())
            coming->art = abc[static_cast<std::size_t>(shown)];
    }
    if (wheel != nullptr) {
        if (auto* animator = wheel->get<Animator>()) animator->play(kNextLetter, 0.0F);
    }
    // Unlike the guitar, the plan moves on only when this wheel reaches its own final letter.
    if (shown == target && keypad::hintPlays()) {
        if (HintWithAssets* steps = plan()) steps->SetNextStepDone();
        hide(pointer);
    }
    keypad::playSound(SOUND_IDS::ALL_PIECES_TURNING);
    if (leftID == finalLeft && rightID == finalRight) solved();
}

// Blocks touches until AfterFinish(), and sets the longer delay only while a hint is playing.
void TablicaMiniGame::solved() {
    HintWithAssets* steps = plan();
    if (steps != nullptr && steps->playHint) steps->delay = kSignHintDelay;
    Object* opener = above(object(), 2);
    switchOffCloseListener(opener, kSignCloseListener);
    destroyBoxCollider(engine(), opener);
    TouchController::interactable = false;
    markDone(leftHintID);
    markDone(rightHintID);
    destroyBoxColliders(engine(), object());
    invoke("Finish", kSignClosesAfter);
}

// AfterFinish() is invoked even without a background, because it is what allows touches again.
void TablicaMiniGame::Finish() {
    if (BackgroundController* room = background.get()) room->CloseOpenedObject();
    invoke("AfterFinish", kSignOpensAfter);
}

void TablicaMiniGame::AfterFinish() {
    keypad::playSound(SOUND_IDS::OTVARANJE_KANTE);
    show(openObj, true);
    TouchController::interactable = true;
}

// Marks one wheel at most, the left before the right. If neither is right, `once` stays false and
// a later call looks again.
void TablicaMiniGame::CheckIfDone() {
    if (once) return;
    if (leftID == finalLeft) {
        markDone(leftHintID);
    } else if (rightID == finalRight) {
        markDone(rightHintID);
    } else {
        return;
    }
    hide(pointer);
    once = true;
}

}  // namespace lk
