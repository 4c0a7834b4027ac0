/*
 * Runs a puzzle in which six tiles must follow one another around six slots, rearranged by taps or
 * drags. Every exchange goes through SelectPiece: Clicked reports a tap to it, and Relese calls it
 * twice, for the dragged tile and then for the tile it touches. A tile's slot id is kept in its
 * Pulsing while its place comes from positions, so an exchange has to change both. testBoard then
 * gathers the ids and, once they run in order, starts FinishDelay, which takes the input away,
 * waits, sends the close-up back and leaves the room's finish to a delayed call.
 */
#include "puzzles/placement/cycle/life_cycle.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/common/kit_links.hpp"
#include "level/camera/object_click_events.hpp"

namespace lk {

LK_COMPONENT(PuzzleBio);
LK_COMPONENT(Pulsing);
LK_COMPONENT(newDrag);

namespace {

constexpr float kFinishWait = 1.3F;   ///< Seconds between the last swap and the close-up going back.
constexpr float kLevelWait = 0.4F;    ///< Seconds between the close-up going back and the room's finish.
constexpr float kTapSlack = 0.5F;     ///< World units a tile may have moved since its press and still be tapped.
constexpr float kSameScale = 1e-10F;  ///< Squared distance at which a pulse has reached its end.
/// Registry positions of two sounds that the finish silences, even when they are unstoppable.
constexpr std::size_t kSilencedEntries[] = {5, 6};
constexpr const char* kFront = "Front";

Pulsing* pulsingOf(const Ref<Object>& tile) { return tile ? tile->get<Pulsing>() : nullptr; }

// Zero levels gives the object itself; a chain that ends too early gives null.
Object* above(const Object& object, int levels) {
    Object* at = const_cast<Object*>(&object);
    for (int i = 0; i < levels && at != nullptr; ++i) at = at->parent();
    return at;
}

}  // namespace

namespace cycle {

bool inCycleOrder(const std::vector<int>& slots) {
    const int count = static_cast<int>(slots.size());
    for (int i = 0; i < count; ++i) {
        const int here = slots[static_cast<std::size_t>(i)];
        const int next = slots[static_cast<std::size_t>((i + 1) % count)];
        // The modulo above pairs the last tile with tile 0. {4, 5, 0, 1, 2, 3} passes: 5 to 0 by
        // the second test, and 3 back to 4 by the first. The starting {0, 2, 4, 5, 3, 1} fails at
        // once, since 2 is neither 0 + 1 nor 0, and 0 is not the last slot.
        const bool passes = next == here + 1 || next == 0 || here == count - 1;
        if (!passes) return false;
    }
    return true;
}

}  // namespace cycle

// ---- the board

void PuzzleBio::describe(Schema<PuzzleBio>& schema) {
    using Self = PuzzleBio;
    schema.field("pieces", &Self::pieces)
        .field("positions", &Self::positions)
        .field("onSwitch", &Self::onSwitch)
        .field("bc", &Self::bc)
        .field("bc2", &Self::bc2)
        .field("background", &Self::background)
        .field("counter", &Self::counter)
        .field("selected", &Self::selected);
    // FinishDelay calls FinishRoom through this name as a string, so the two must change together.
    schema.operation("SelectPiece", &Self::SelectPiece)
        .operation("RestartMiniGame", &Self::RestartMiniGame)
        .operation("DeactivatePulse", &Self::DeactivatePulse)
        .operation("DeactivateListener", &Self::DeactivateListener)
        .operation("ActivateListener", &Self::ActivateListener)
        .operation("FinishRoom", &Self::FinishRoom);
}

void PuzzleBio::whenStarted() {
    instance = Ref<PuzzleBio>(*this);
    // The tiles' own starting ids come from content, which gives the same arrangement.
    placeAtStart();
}

// Moves the tiles only and leaves their slot ids alone; RestartMiniGame writes the ids after it. A
// slot without an entry in positions leaves its tile where it is.
void PuzzleBio::placeAtStart() {
    for (std::size_t tile = 0; tile < cycle::kTiles && tile < pieces.size(); ++tile) {
        const auto slot = static_cast<std::size_t>(cycle::kStartSlots[tile]);
        if (slot < positions.size()) pieces[tile]->transform().setLocalPosition(positions[slot]);
    }
}

void PuzzleBio::RestartMiniGame() {
    placeAtStart();
    for (std::size_t tile = 0; tile < cycle::kTiles && tile < pieces.size(); ++tile) {
        if (Pulsing* pulse = pulsingOf(pieces[tile])) pulse->currentPositionId = cycle::kStartSlots[tile];
    }
}

void PuzzleBio::SelectPiece(Ref<Object> obj) {
    Object& tile = *obj;
    Pulsing& tapped = *tile.get<Pulsing>();
    if (counter == 0) {
        tapped.puls = true;
        selected = obj;
        counter = 1;
        return;
    }
    if (selected.get() == &tile) return;  // the selected tile tapped again stays selected
    Object& first = *selected;
    Pulsing& chosen = *first.get<Pulsing>();
    // Listeners run before the exchange and still find both tiles on their old slots.
    onSwitch.fire();
    kit::playSound(SOUND_IDS::SPIN_SOUND);
    chosen.puls = false;
    tapped.puls = false;
    // Both slots are read before either id is written. With the tiles on slots 0 and 2, the first
    // goes to 2 and the second to 0; reading the second id later would put both on one slot.
    const int firstSlot = chosen.currentPositionId;
    const int secondSlot = tapped.currentPositionId;
    first.transform().setLocalPosition(positions.at(static_cast<std::size_t>(secondSlot)));
    chosen.currentPositionId = secondSlot;
    tile.transform().setLocalPosition(positions.at(static_cast<std::size_t>(firstSlot)));
    tapped.currentPositionId = firstSlot;
    counter = 0;
    testBoard();
}

void PuzzleBio::testBoard() {
    std::vector<int> slots;
    for (const Ref<Object>& tile : pieces) {
        const Pulsing* pulse = pulsingOf(tile);
        if (pulse == nullptr) return;
        slots.push_back(pulse->currentPositionId);
    }
    // An exchange during the finish must not start a second one, so the flag is raised before the
    // routine and is not lowered again.
    if (finishing || !cycle::inCycleOrder(slots)) return;
    finishing = true;
    start(FinishDelay());
}

Routine PuzzleBio::FinishDelay() {
    // No null check is needed on the tiles: testBoard gives up before this point if a tile is
    // missing or has no Pulsing.
    for (const Ref<Object>& tile : pieces) {
        if (auto* collider = tile->get<BoxCollider>()) collider->setEnabled(false);
    }
    if (Object* button = bc2.get()) {
        if (auto* taps = button->get<ObjectClickEvents>()) engine().destroy(taps);
    }
    if (bc) engine().destroy(bc.get());
    if (Object* button = bc2.get()) {
        if (auto* collider = button->get<BoxCollider>()) engine().destroy(collider);
    }
    if (background) engine().destroy(background.get());
    co_await seconds(kFinishWait);
    if (Object* closeUp = object().parent()) {
        if (auto* animator = closeUp->get<Animator>()) animator->setBool(kFront, false);
    }
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    if (SoundsController* registry = SoundsController::soundsController.get().get()) {
        // The positions are fixed numbers, so a registry with fewer sounds is skipped instead of
        // read past its end.
        for (const std::size_t entry : kSilencedEntries) {
            if (entry < registry->GameSounds.size()) registry->GameSounds[entry].StopSound();
        }
    }
    // A delayed call, since the close-up going back hides the board before the room is finished.
    invoke("FinishRoom", kLevelWait);
}

void PuzzleBio::FinishRoom() { kit::finishLevel(above(object(), 3)); }

void PuzzleBio::DeactivatePulse() {
    if (Pulsing* pulse = pulsingOf(selected)) pulse->puls = false;
    selected = nullptr;
    counter = 0;
}

void PuzzleBio::DeactivateListener(int index) {
    // A negative index would turn into a huge one in the cast, so it is ignored.
    if (index >= 0) onSwitch.setEnabled(static_cast<std::size_t>(index), false);
}

void PuzzleBio::ActivateListener(int index) {
    if (index >= 0) onSwitch.setEnabled(static_cast<std::size_t>(index), true);
}

// ---- a tile's tap and pulse

void Pulsing::describe(Schema<Pulsing>& schema) {
    using Self = Pulsing;
    schema.field("currentPositionId", &Self::currentPositionId)
        .field("puls", &Self::puls)
        .field("scaleUp", &Self::scaleUp)
        .field("scaleDown", &Self::scaleDown)
        .field("scaleUpDown", &Self::scaleUpDown)
        .field("speed", &Self::speed)
        .field("scaleUpSize", &Self::scaleUpSize)
        .field("normalScaleSize", &Self::normalScaleSize)
        .field("oldPosition", &Self::oldPosition);
    schema.operation("Pressed", &Self::Pressed)
        .operation("Relesed", &Self::Relesed)
        .operation("Clicked", &Self::Clicked);
}

void Pulsing::whenStarted() {
    speed = 0.0F;
    // Replaces whatever content gave for the small end; the large end is the scale the tile has at
    // this moment.
    scaleUpSize = glm::vec3(0.8F, 0.8F, 1.0F);
    normalScaleSize = transform().localScale();
}

void Pulsing::everyFrame() {
    // Pressed and Relesed set their flags on unselected tiles too, but the scale moves only once
    // SelectPiece has set this.
    if (!puls) return;
    glm::vec3 target;
    if (scaleUp) {
        target = scaleUpSize;
    } else if (scaleDown) {
        target = normalScaleSize;
    } else {
        return;
    }
    speed += engine().time().deltaTime();
    const glm::vec3 scale = transform().localScale();
    // The share grows while the remaining way shrinks, so the pulse starts softly and still
    // arrives. From 1.0 towards 0.8 with frames of 0.02 s, the first frame gives 0.996 and the
    // second, covering 0.04 of the rest, about 0.988. After a second of frame time the share is
    // capped at 1 and the end is reached.
    const glm::vec3 next = scale + (target - scale) * std::clamp(speed, 0.0F, 1.0F);
    transform().setLocalScale(next);
    const glm::vec3 gap = next - target;
    if (glm::dot(gap, gap) >= kSameScale) return;
    speed = 0.0F;
    if (scaleUp) {
        // Without scaleUpDown, as after a press, the pulse stops at this end; with it, the other
        // direction takes over.
        scaleUp = false;
        if (scaleUpDown) scaleDown = true;
    } else {
        scaleDown = false;
        if (scaleUpDown) scaleUp = true;
    }
}

void Pulsing::Pressed() {
    scaleUpDown = false;
    scaleDown = false;
    scaleUp = true;
    oldPosition = transform().position();
}

void Pulsing::Relesed() {
    scaleUp = false;
    scaleDown = true;
}

void Pulsing::Clicked() {
    const glm::vec3 here = transform().position();
    // Measured for x and y separately: 0.4 along both still counts as a tap, 0.5 along either does
    // not.
    if (std::abs(here.x - oldPosition.x) >= kTapSlack || std::abs(here.y - oldPosition.y) >= kTapSlack) return;
    scaleUpDown = true;
    // scaleDown may still be set from the release; everyFrame looks at scaleUp first, so the pulse
    // begins by shrinking.
    scaleUp = true;
    if (PuzzleBio* board = PuzzleBio::instance.get().get()) board->SelectPiece(Ref<Object>(object()));
}

// ---- a tile's drag

void newDrag::describe(Schema<newDrag>& schema) {
    using Self = newDrag;
    schema.field("xMin", &Self::xMin)
        .field("xMax", &Self::xMax)
        .field("yMin", &Self::yMin)
        .field("yMax", &Self::yMax)
        .field("selected", &Self::selected)
        .field("range", &Self::range)
        .field("oldPosition", &Self::oldPosition)
        .field("otherObj", &Self::otherObj);
    schema.operation("Pressed", &Self::Pressed).operation("draging", &Self::draging).operation("Relese", &Self::Relese);
}

void newDrag::Pressed() { oldPosition = transform().position(); }

void newDrag::draging() {
    if (!selected) return;
    const auto point = kit::pointerPoint(object());
    if (!point) return;
    // The bounds are applied before the distance is measured, so a pointer far outside them counts
    // only as far as the tile itself can go. Each minimum must not exceed its maximum, as
    // std::clamp requires.
    const glm::vec3 here(std::clamp(point->x, xMin, xMax), std::clamp(point->y, yMin, yMax), point->z);
    transform().setPosition(here);
    if (std::abs(here.x - oldPosition.x) <= range && std::abs(here.y - oldPosition.y) <= range) return;
    // Far enough to be a drag: it takes over from any tap selection.
    Object* parent = object().parent();
    PuzzleBio* board = parent != nullptr ? parent->get<PuzzleBio>() : nullptr;
    if (board == nullptr) return;
    if (Pulsing* pulse = pulsingOf(board->selected)) pulse->puls = false;
    board->selected = selected;
    // Zero makes the first SelectPiece in Relese select this tile. Were a tap selection still
    // counted, that call would exchange the dragged tile with the tapped one.
    board->counter = 0;
}

void newDrag::Relese() {
    if (otherObj) {
        PuzzleBio* board = PuzzleBio::instance.get().get();
        if (board == nullptr) return;
        // Kept apart from the field, so a trigger exit that clears otherObj cannot change the
        // partner between the two calls. The exchange puts both tiles on slot positions, so the
        // dragged one needs no way back.
        const Ref<Object> other = otherObj;
        board->SelectPiece(Ref<Object>(object()));
        board->SelectPiece(other);
        return;
    }
    transform().setPosition(oldPosition);
}

void newDrag::whenTriggerEntered(Collider& other) {
    // Only objects that can be dragged themselves count; of several touched, the last one entered
    // is the partner.
    if (other.object().get<newDrag>() != nullptr) otherObj = Ref<Object>(other.object());
}

void newDrag::whenTriggerExited(Collider& other) {
    // Leaving an earlier tile must not drop a later one: after entering A, entering B and leaving
    // A, B stays the partner.
    if (otherObj.get() == &other.object()) otherObj = nullptr;
}

}  // namespace lk
