/*
 * Slides rows of symbols one place per move, wrapping at the ends, and finishes the level once the
 * rows are all correct. A move changes the row's index, sends its symbols off, records whether the
 * row is right and then asks the field to check. The symbols glide over later frames, so the index
 * runs ahead of what is seen. Rows find their field through a shared `instance`, so the field must
 * have started before they move. Each field numbers its checks, which lets a delayed finish notice
 * a later move.
 */
#include "puzzles/locks/sliding_rows/sliding_rows.hpp"

#include <string_view>

#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/room/level.hpp"

namespace lk {

LK_COMPONENT(LineObject);
LK_COMPONENT(LineCorrect);
LK_COMPONENT(Line_5_7);
LK_COMPONENT(FieldCheck);
LK_COMPONENT(FieldController);

namespace {

constexpr float kLeftEnd = -6.0F;         ///< A symbol pushed to here or beyond comes back at the right end.
constexpr float kRightEnd = 4.0F;         ///< A symbol pushed exactly here comes back at the left end.
constexpr float kFirstPlace = -4.0F;      ///< The left end's place.
constexpr float kLastPlace = 2.0F;        ///< The right end's place.
constexpr float kSamePlace = 1e-10F;      ///< Squared distance below which a glide has arrived.
constexpr int kLine57Start = 2;           ///< The symbol a `Line_5_7` row starts with.
constexpr float kCheckPause = 1.0F;       ///< Seconds of each of the two pauses before a `FieldCheck` field finishes.
constexpr float kControllerPause = 1.8F;  ///< Seconds before a `FieldController` field finishes.
constexpr float kLockedHintDelay = 3.5F;  ///< The plan's delay after the rows lock during a hint.
constexpr int kNoHint = -1;
constexpr int kLevelLevels = 2;  ///< The level stands this many levels above the field.
constexpr std::string_view kStaysShown[] = {"Ploce-na-vratima", "FieldCont"};

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

// Throws if there is no `Level` exactly two parents up, so a field placed elsewhere in the scene
// fails only at the moment it is solved.
void finishLevelAbove(Object& field) {
    Object* at = &field;
    for (int i = 0; i < kLevelLevels && at != nullptr; ++i) at = at->parent();
    Level* level = at != nullptr ? at->get<Level>() : nullptr;
    if (level == nullptr) throwMissing("the Level two levels above the sliding field");
    level->FinishLevel();
}

}  // namespace

namespace sliding_rows {

// With a step of 2 the places are -4, -2, 0 and 2. From 0 the target becomes -2, a glide; from -4
// it would be -6, so the symbol jumps to 2.
Shift shiftLeft(float target, float step) {
    const float next = target - step;
    if (next <= kLeftEnd) return {kLastPlace, true};
    return {next, false};
}

Shift shiftRight(float target, float step) {
    const float next = target + step;
    // The exact comparison works because the places and the step are small whole numbers, which
    // floats hold exactly. It relies on symbols starting on those places: 2 + 2 meets 4 and jumps
    // to -4, while 1.9 + 2 would count as a normal glide.
    if (next == kRightEnd) return {kFirstPlace, true};
    return {next, false};
}

int selectedAfterLeft(int selectedIndex, int count) {
    const int next = selectedIndex + 1;
    return next >= count ? 0 : next;
}

// In a row of four, 0 goes to 3. An empty row gives 0, not -1.
int selectedAfterRight(int selectedIndex, int count) {
    const int next = selectedIndex - 1;
    return next < 0 ? (count > 0 ? count - 1 : 0) : next;
}

}  // namespace sliding_rows

// ==== a symbol

void LineObject::describe(Schema<LineObject>& schema) {
    schema.field("newPosition", &LineObject::newPosition).field("move", &LineObject::move);
    schema.operation("MoveLeft", &LineObject::MoveLeft).operation("MoveRight", &LineObject::MoveRight);
}

void LineObject::whenStarted() {
    pomeraj = 2.0F;
    speed = 0.1F;
    newPosition = transform().localPosition();
}

void LineObject::MoveLeft() { apply(sliding_rows::shiftLeft(newPosition.x, pomeraj)); }

void LineObject::MoveRight() { apply(sliding_rows::shiftRight(newPosition.x, pomeraj)); }

void LineObject::apply(const sliding_rows::Shift& shift) {
    newPosition.x = shift.target;
    if (!shift.jump) {
        move = true;
        return;
    }
    move = false;
    glm::vec3 at = transform().localPosition();
    at.x = shift.target;
    transform().setLocalPosition(at);
}

void LineObject::everyFrame() {
    if (!move) return;
    const glm::vec3 at = transform().localPosition();
    // Covers a fixed share of the remaining way each frame, so the glide slows towards its end and
    // depends on the frame rate. With `speed` 0.1 a move of 2 leaves 1.8, then 1.62, and arrives
    // after about 116 frames. The tiny rest does not add up, since the next target is computed
    // from `newPosition`, even in mid-glide.
    const glm::vec3 next = at + (newPosition - at) * speed.get();
    transform().setLocalPosition(next);
    const glm::vec3 left = newPosition - next;
    if (glm::dot(left, left) < kSamePlace) move = false;
}

// ==== the rows

void SlidingRow::shift(bool left) {
    const int count = static_cast<int>(objects.size());
    selectedIndex = left ? sliding_rows::selectedAfterLeft(selectedIndex, count)
                         : sliding_rows::selectedAfterRight(selectedIndex, count);
    for (const Ref<Object>& symbol : objects) {
        auto* line = symbol->get<LineObject>();
        if (line == nullptr) throwMissing("the LineObject of a row's symbol");
        if (left) {
            line->MoveLeft();
        } else {
            line->MoveRight();
        }
    }
    // Must be set before the check, which reads `correct` from the rows instead of comparing
    // indices itself.
    correct = selectedIndex == correctIndex;
    checkField();
}

void LineCorrect::describe(Schema<LineCorrect>& schema) {
    using Self = LineCorrect;
    schema.field("objects", &Self::objects)
        .field("selectedIndex", &Self::selectedIndex)
        .field("startPlace", &Self::startPlace)
        .field("correctIndex", &Self::correctIndex)
        .field("correct", &Self::correct);
    schema.operation("ObjectsToLeft", &Self::ObjectsToLeft).operation("ObjectsToRight", &Self::ObjectsToRight);
}

void LineCorrect::whenStarted() { selectedIndex = startPlace; }

void LineCorrect::ObjectsToLeft() { shift(true); }

void LineCorrect::ObjectsToRight() { shift(false); }

void LineCorrect::checkField() {
    FieldCheck* field = FieldCheck::instance.get().get();
    if (field == nullptr) throwMissing("the FieldCheck of the scene");
    field->CheckFields();
}

void Line_5_7::describe(Schema<Line_5_7>& schema) {
    using Self = Line_5_7;
    schema.field("objects", &Self::objects)
        .field("selectedIndex", &Self::selectedIndex)
        .field("correctIndex", &Self::correctIndex)
        .field("correct", &Self::correct);
    schema.operation("ObjectsToLeft", &Self::ObjectsToLeft).operation("ObjectsToRight", &Self::ObjectsToRight);
}

void Line_5_7::whenStarted() { selectedIndex = kLine57Start; }

void Line_5_7::ObjectsToLeft() { sounded(true); }

void Line_5_7::ObjectsToRight() { sounded(false); }

void Line_5_7::sounded(bool left) {
    // `done` becomes true only when a hint is playing and the rows are all right; from then on
    // taps neither move the row nor sound.
    if (FieldController::done) return;
    playSound(SOUND_IDS::SPIN_SOUND);
    shift(left);
}

void Line_5_7::checkField() {
    FieldController* field = FieldController::instance.get().get();
    if (field == nullptr) throwMissing("the FieldController of the scene");
    field->CheckFields();
}

// ==== the plain field

void FieldCheck::describe(Schema<FieldCheck>& schema) {
    schema.field("changed", &FieldCheck::changed);
    schema.operation("CheckFields", &FieldCheck::CheckFields);
}

void FieldCheck::whenStarted() {
    instance = Ref<FieldCheck>(this);
    changed = 0;
}

void FieldCheck::CheckFields() {
    // Wrong moves count too, so a waiting finish sees a new number. If move 7 solves the field and
    // move 8 comes within the first pause, the finish started with 7 finds 8 and stops.
    ++changed;
    for (const LineCorrect* row : object().getAllInChildren<LineCorrect>()) {
        if (!row->correct) return;
    }
    start(finishing(changed));
}

// Only the first pause is watched: a move in the second no longer stops the finish, which the rooms rely on to end
// the level even when the player keeps playing with the rows.
Routine FieldCheck::finishing(int check) {
    co_await seconds(kCheckPause);
    if (changed != check) co_return;
    co_await seconds(kCheckPause);
    finishLevelAbove(object());
    object().setActive(false);
}

// ==== the hinted field

void FieldController::describe(Schema<FieldController>& schema) {
    using Self = FieldController;
    schema.field("onCorrect", &Self::onCorrect)
        .field("stepPlus", &Self::stepPlus)
        .field("fields", &Self::fields)
        .field("changed", &Self::changed);
    schema.operation("CheckFields", &Self::CheckFields)
        .operation("ActivateListenerOnCorrect", &Self::ActivateListenerOnCorrect)
        .operation("DeactivateListenerOnCorrect", &Self::DeactivateListenerOnCorrect);
}

void FieldController::whenStarted() {
    instance = Ref<FieldController>(this);
    // The rows read this through the class, so a lock left from an earlier field has to be lifted
    // or taps would stay ignored.
    done = false;
    changed = 0;
}

void FieldController::ActivateListenerOnCorrect(int index) {
    if (index >= 0) onCorrect.setEnabled(static_cast<std::size_t>(index), true);
}

void FieldController::DeactivateListenerOnCorrect(int index) {
    if (index >= 0) onCorrect.setEnabled(static_cast<std::size_t>(index), false);
}

void FieldController::CheckFields() {
    if (done) return;
    stopAll();
    ++changed;
    fields.clear();
    for (Line_5_7* row : object().getAllInChildren<Line_5_7>()) fields.emplace_back(row);
    HintWithAssets* steps = plan();
    // Rows are judged in order up to the first wrong one, and `onCorrect` fires again at each
    // check for the right ones before it. With `stepPlus` 3 and a wrong second row, step 3 is
    // marked done, step 4 not done, and the third row is not looked at.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int step = static_cast<int>(i) + stepPlus;
        if (!fields[i]->correct) {
            if (steps != nullptr) steps->SetStepNotDone(step);
            return;
        }
        onCorrect.fire();
        // Set after `onCorrect` has fired, so listeners called for the last row still find it
        // false. The delay below is written before the step is marked, so the longer one is
        // already in place then.
        done = HintWithAssets::hintPlaying != kNoHint && i + 1 == fields.size();
        if (steps != nullptr) {
            steps->delay = done ? kLockedHintDelay : 0.0F;
            steps->SetStepDone(step);
        }
    }
    start(finishing(changed));
}

// The whole pause is watched here, unlike in the plain field: outside a hint, a move within the
// 1.8 seconds calls the finish off.
Routine FieldController::finishing(int check) {
    co_await seconds(kControllerPause);
    if (changed != check) co_return;
    playSound(SOUND_IDS::ACHIEVEMENT);
    finishLevelAbove(object());
    for (const std::string_view name : kStaysShown) {
        if (object().name() == name) co_return;
    }
    object().setActive(false);
}

}  // namespace lk
