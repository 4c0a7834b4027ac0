/*
 * Moves numbered pieces among slots, four at a time, and finishes the level's puzzle once they
 * stand in order. A button's `CallClickPuzzle` passes its four slots to the board's `Click`, which
 * reorders `listOfAllElements` at once and leaves `everyFrame` to glide the pieces to their new
 * places. The order is judged in `Click`, before the glide ends, and a solved board starts
 * `solving`. For a hint, the order saved by the board and the positions saved by each
 * `PuzzleTracker` together restore the start.
 */
#include "puzzles/locks/rotation_board/rotation_board.hpp"

#include <algorithm>
#include <array>

#include <glm/common.hpp>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"

namespace lk {

LK_COMPONENT(ActivatorRotamel);
LK_COMPONENT(ActivatorCall);
LK_COMPONENT(PuzzleTracker);

namespace {

constexpr float kSolvedPause = 1.5F;  ///< Seconds from the solving move to the close-up going back.
constexpr int kLevelAbove = 3;        ///< Parents from the board up to the object with the room's `Level`.
constexpr int kHintListener = 1;      ///< The listener of a tap that the hint switches on.

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

// Does nothing when the level has no controller or no hint button.
void setHintButton(bool interactable) {
    LevelController* controller = LevelController::instance.get().get();
    if (controller == nullptr) return;
    if (Button* button = controller->useHintBtn.get()) button->interactable = interactable;
}

}  // namespace

namespace rotation_board {

// Names are compared as text, so slot 0 needs exactly "1" and slot 1 exactly "2". An empty list
// counts as solved, but `Click` never gets that far with one, because `validMove` rejects every
// slot of an empty board.
bool solved(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] != std::to_string(i + 1)) return false;
    }
    return true;
}

// Checks the range only: with `count` 6, slots 0 to 5 pass. The four slots also have to differ,
// since `rotate` hands one piece to each of them.
bool validMove(int count, int a, int b, int c, int d) {
    const std::array<int, 4> slots = {a, b, c, d};
    return std::all_of(slots.begin(), slots.end(), [count](int i) { return i >= 0 && i < count; });
}

}  // namespace rotation_board

// ==== the board

void ActivatorRotamel::describe(Schema<ActivatorRotamel>& schema) {
    using Self = ActivatorRotamel;
    schema.field("listOfAllElements", &Self::listOfAllElements)
        .field("middObject", &Self::middObject)
        .field("rotate", &Self::rotate)
        .field("pos1", &Self::pos1)
        .field("pos2", &Self::pos2)
        .field("pos3", &Self::pos3)
        .field("pos4", &Self::pos4)
        .field("obj1", &Self::obj1)
        .field("obj2", &Self::obj2)
        .field("obj3", &Self::obj3)
        .field("obj4", &Self::obj4)
        .field("speed", &Self::speed)
        .field("background", &Self::background)
        .field("startObjectsOrder", &Self::startObjectsOrder)
        .field("hintActivated", &Self::hintActivated);
    schema.operation("Click", &Self::Click)
        .operation("RestartAndActivateListeners", &Self::RestartAndActivateListeners)
        .operation("Finish", &Self::Finish)
        .operation("EnableColliders", &Self::EnableColliders)
        .operation("DisableColliders", &Self::DisableColliders);
}

// Copies the references in slot order; later moves change `listOfAllElements` but not this copy.
void ActivatorRotamel::whenStarted() { startObjectsOrder = listOfAllElements; }

// Starts at the board's parent, so colliders beside the board are switched along with those on and
// below it. The background is switched through its own reference.
void ActivatorRotamel::switchColliders(bool on) {
    if (Object* holder = object().parent()) {
        for (Collider* collider : holder->getAllInChildren<Collider>(false)) collider->setEnabled(on);
    }
    if (Object* back = background.get()) {
        if (auto* collider = back->get<Collider>()) collider->setEnabled(on);
    }
}

void ActivatorRotamel::DisableColliders() { switchColliders(false); }

// After a hint the plan decides what takes taps.
void ActivatorRotamel::EnableColliders() {
    // The test also applies when a glide lands after a hint: the colliders then stay as they are.
    // `DisableColliders` has no such condition.
    if (!hintActivated) switchColliders(true);
}

// The pieces stay between slots and the colliders are not switched back on, because the landing
// branch of `everyFrame` no longer runs. The next `Click` starts again from progress 0.
void ActivatorRotamel::Finish() { rotate = false; }

// A move naming a slot the board does not have would read past its pieces; it is ignored.
void ActivatorRotamel::Click(int a, int b, int c, int d) {
    if (!rotation_board::validMove(static_cast<int>(listOfAllElements.size()), a, b, c, d)) return;
    DisableColliders();
    speed = 0.0F;
    rotate = true;
    // Places are read before the list is reordered, so each position still belongs to its slot,
    // and the piece that moves into the slot glides there.
    const auto placeOf = [this](int slot) {
        const Object* piece = listOfAllElements[static_cast<std::size_t>(slot)].get();
        return piece != nullptr ? piece->transform().position() : glm::vec3(0.0F);
    };
    pos1 = placeOf(a);
    pos2 = placeOf(b);
    pos3 = placeOf(c);
    pos4 = placeOf(d);
    obj1 = a;
    obj2 = b;
    obj3 = c;
    obj4 = d;
    // `Click(0, 1, 2, 3)` on pieces 3, 1, 4, 2 gives 1, 2, 3, 4. The four slots form one cycle, so
    // four equal moves bring back the same order.
    rotation_board::rotate(listOfAllElements, a, b, c, d);

    std::vector<std::string> names;
    // A missing piece adds an empty name, which matches no number, so the board cannot be solved
    // without it. Skipping it instead would shift the later names to wrong slots.
    for (const Ref<Object>& piece : listOfAllElements) names.push_back(piece ? piece->name() : std::string());
    if (rotation_board::solved(names)) start(solving());
}

void ActivatorRotamel::everyFrame() {
    if (!rotate) return;
    speed += rotation_board::kGlideStep;
    // Each slot is paired with its own place; since the list is already reordered, looking up the
    // slot yields the piece that is arriving.
    const std::array<std::pair<int, glm::vec3>, 4> moves = {{{obj2, pos2}, {obj1, pos1}, {obj3, pos3}, {obj4, pos4}}};
    const bool landed = speed > rotation_board::kGlideEnd;
    for (const auto& [slot, target] : moves) {
        if (slot < 0 || static_cast<std::size_t>(slot) >= listOfAllElements.size()) continue;
        Object* piece = listOfAllElements[static_cast<std::size_t>(slot)].get();
        if (piece == nullptr) continue;
        Transform& place = piece->transform();
        // The blend starts from the current position, not from the start of the move: 2% of the
        // remaining way in the first frame, 4% of the rest in the second. After some 20 frames
        // only about 1% is left, which the landing step closes exactly.
        place.setPosition(landed ? target : glm::mix(place.position(), target, std::clamp(speed, 0.0F, 1.0F)));
    }
    if (!landed) return;
    rotate = false;
    speed = 0.0F;
    // `Click` switched the colliders off, so this is what lets the next move be tapped.
    EnableColliders();
}

// Keeps the hint button off from the solving move until the level has been told.
Routine ActivatorRotamel::solving() {
    setHintButton(false);
    DisableColliders();
    co_await seconds(kSolvedPause);
    rotate = false;
    if (Object* closeUp = object().parent()) {
        if (auto* animator = closeUp->get<Animator>()) animator->setBool("Front", false);
    }
    playSound(SOUND_IDS::ACHIEVEMENT);
    // A door that is already open means the level is not finished a second time; the close-up and
    // the sound still run.
    if (!Level::doorOpened) {
        Object* holder = &object();
        for (int i = 0; i < kLevelAbove && holder != nullptr; ++i) holder = holder->parent();
        if (holder != nullptr) {
            if (Level* level = holder->get<Level>()) level->FinishLevel();
        }
    }
    setHintButton(true);
}

// Puts back both the order and the positions: with only one of them restored, the list would no
// longer match what is on screen. A piece without a `PuzzleTracker` stays where it is.
void ActivatorRotamel::RestartAndActivateListeners() {
    hintActivated = true;
    listOfAllElements = startObjectsOrder;
    for (const Ref<Object>& each : listOfAllElements) {
        Object* piece = each.get();
        if (piece == nullptr) continue;
        if (auto* tracker = piece->get<PuzzleTracker>()) piece->transform().setLocalPosition(tracker->startPosition);
    }
    for (ObjectClickEvents* taps : object().getAllInChildren<ObjectClickEvents>(false)) {
        taps->ActivateListenerOnClick(kHintListener);
    }
}

// ==== the rotate buttons

void ActivatorCall::describe(Schema<ActivatorCall>& schema) {
    using Self = ActivatorCall;
    schema.field("obj1", &Self::obj1)
        .field("obj2", &Self::obj2)
        .field("obj3", &Self::obj3)
        .field("obj4", &Self::obj4)
        .field("ClickPuzzle", &Self::ClickPuzzle);
    schema.operation("CallClickPuzzle", &Self::CallClickPuzzle);
}

// The sound plays before the board is looked up, so a tap is heard even if the move is then
// ignored.
void ActivatorCall::CallClickPuzzle() {
    playSound(SOUND_IDS::SPIN_SOUND);
    Object* board = ClickPuzzle.get();
    if (board == nullptr) return;
    if (auto* rotamel = board->get<ActivatorRotamel>()) rotamel->Click(obj1, obj2, obj3, obj4);
}

// ==== the pieces

void PuzzleTracker::describe(Schema<PuzzleTracker>& schema) {
    schema.field("startPosition", &PuzzleTracker::startPosition);
}

// The position is local, so it still fits if the close-up itself has moved by the time of the
// hint.
void PuzzleTracker::whenStarted() { startPosition = transform().localPosition(); }

}  // namespace lk
