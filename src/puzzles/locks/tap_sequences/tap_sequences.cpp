/*
 * Runs four tap puzzles: a numbered key sequence, a two-button order, a pair of keys and a picture
 * with five spots. The rules for the two ordered puzzles are plain functions that take the present
 * count and return the next, while the components keep the count and handle sounds and hints. The
 * two buttons, the two keys and the spots are spread over several instances, so their progress is
 * class-wide and is cleared when a room starts. Completion in all four ends in `finishLevelOf`, on
 * the object itself, its parent or a linked object.
 */
#include "puzzles/locks/tap_sequences/tap_sequences.hpp"

#include <algorithm>
#include <array>

#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/skeleton/spine_helper.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_visuals.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"

namespace lk {

LK_COMPONENT(Tasteri);
LK_COMPONENT(Clicked);
LK_COMPONENT(Taster);
LK_COMPONENT(ClickedDifference);

namespace {

constexpr int kSequenceHint = 2;           ///< The hint whose steps walk the numbered keys.
constexpr float kAchievementDelay = 0.2F;  ///< Seconds from the last right key to the success sound.

constexpr float kTopOfScreen = 0.985F;  ///< Part of the screen's height where the lifted key stands.
constexpr float kBalloonReach = 0.9F;   ///< Part of the key's height that the balloons may be dragged up to.
constexpr float kPressedSpeed = 1.5F;   ///< Speed of the pressing animation.
/// The pressed look of the keys' first child: a squashed key, shifted onto its base.
constexpr glm::vec3 kPressedScale{1.0F, 0.4625F, 1.0F};
constexpr glm::vec3 kLowerPressedAt{0.09F, 0.077F, 0.0F};
constexpr glm::vec3 kUpperPressedAt{0.16F, -0.112F, 0.0F};

constexpr float kSolvedPause = 2.0F;  ///< Seconds from the fifth spot to the success sound.

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

// A missing holder or one without a `Level` is passed over silently, so callers can hand in a
// parent or reference unchecked.
void finishLevelOf(Object* holder) {
    if (holder == nullptr) return;
    if (Level* level = holder->get<Level>()) level->FinishLevel();
}

}  // namespace

namespace tap_sequences {

// With the sequence 3, 1, 2 and two right presses, key 2 gives 3, key 3 gives 1 because it opens a
// new try, and key 1 gives 0. At 3 the index is returned unchanged.
int nextIndex(const std::vector<int>& redosled, int index, int i) {
    const auto size = static_cast<int>(redosled.size());
    // Also catches an empty sequence, which keeps the lookup and `front()` below valid.
    if (index < 0 || index >= size) return index;
    if (redosled[static_cast<std::size_t>(index)] == i) return index + 1;
    return redosled.front() == i ? 1 : 0;
}

std::vector<int> stepsMarked(int i, int index) {
    struct Mark {
        int key, index;
        std::vector<int> steps;
    };
    // The one room of numbered keys: key 3 is its fourth press, key 1 its eighth, key 2 its eleventh, key 4 its
    // sixteenth.
    const std::array<Mark, 4> marks = {{{3, 4, {0, 2}}, {1, 8, {3}}, {2, 11, {4}}, {4, 16, {5}}}};
    for (const Mark& mark : marks) {
        // Both the key and the count must match: key 3 as the fourth right press gives steps 0 and
        // 2, but key 3 at any other count gives none.
        if (mark.key == i && mark.index == index) return mark.steps;
    }
    return {};
}

int nextClick(int counter, Side side) {
    // Each test sees the count as the tests before it left it, so the order matters.
    const bool left = side == Side::Left;
    // The nine right taps are left, right, right, right, left, right, left, left, right. One tap
    // adds at most one, since after any step up the next test that fits the new count wants the
    // other button.
    if (counter == 0 && left) ++counter;
    if (counter >= 1 && counter <= 3 && !left) ++counter;
    if (counter == 4 && left) ++counter;
    if (counter == 5 && !left) ++counter;
    if ((counter == 6 || counter == 7) && left) ++counter;
    if (counter == 8 && !left) ++counter;
    return counter;
}

}  // namespace tap_sequences

// ==== numbered keys

void Tasteri::describe(Schema<Tasteri>& schema) {
    using Self = Tasteri;
    schema.field("pointer", &Self::pointer)
        .field("redosled", &Self::redosled)
        .field("playDigital", &Self::playDigital)
        .field("index", &Self::index);
    schema.operation("TasterPressed", &Self::TasterPressed)
        .operation("Restart", &Self::Restart)
        .operation("delay", &Self::delay);
}

void Tasteri::whenStarted() { index = 0; }

// Clears only the count; plan steps already marked and the pointer stay as they are.
void Tasteri::Restart() { index = 0; }

void Tasteri::delay() { playSound(SOUND_IDS::ACHIEVEMENT); }

void Tasteri::TasterPressed(int i) {
    const auto size = static_cast<int>(redosled.size());
    // Stops presses after completion, so the finish below happens once per run, and keeps an empty
    // sequence from being indexed.
    if (index >= size) return;
    // Taken before `index` changes, because the new count alone cannot tell a right first press
    // from a wrong press that opens a new try: both give 1.
    const bool right = redosled[static_cast<std::size_t>(index)] == i;
    index = tap_sequences::nextIndex(redosled, index, i);
    playSound(playDigital ? SOUND_IDS::DIGITAL_KEYPAD_BUTTON : SOUND_IDS::MAIN_BUTTON_CLICK);
    // A wrong press takes back the hint's steps even when the same key starts the next try and the
    // count is already 1.
    if (!right) {
        if (HintWithAssets* steps = plan()) steps->SetStepsNotDone(kSequenceHint);
        if (Object* shown = pointer.get()) shown->setActive(false);
        return;
    }
    // `index` already includes this press, which is the count that `stepsMarked` expects.
    for (const int step : tap_sequences::stepsMarked(i, index)) {
        if (HintWithAssets* steps = plan()) steps->SetStepDone(step);
        if (Object* shown = pointer.get()) shown->setActive(false);
    }
    if (index == size) {
        // Only the sound waits; the level is told to finish straight away, 0.2 s before it plays.
        invoke("delay", kAchievementDelay);
        finishLevelOf(&object());
    }
}

// ==== the two-button lock

void Clicked::describe(Schema<Clicked>& schema) { schema.operation("ClickGame", &Clicked::ClickGame); }

void Clicked::whenStarted() { counter = 0; }

void Clicked::ClickGame() {
    // Comes before the name test, so once nine taps are reached a tap on any object with this
    // component asks for the finish again.
    if (counter >= tap_sequences::kClicksToSolve) {
        finishLevelOf(object().parent());
        return;
    }
    const std::string& name = object().name();
    // The object's name decides the side, so renaming a button in the scene makes its taps do
    // nothing.
    if (name != "ButtonLeft" && name != "ButtonRight") return;
    counter = tap_sequences::nextClick(counter,
                                       name == "ButtonLeft" ? tap_sequences::Side::Left : tap_sequences::Side::Right);
    if (counter == tap_sequences::kClicksToSolve) finishLevelOf(object().parent());
}

// ==== the two keys

void Taster::describe(Schema<Taster>& schema) {
    using Self = Taster;
    schema.field("alignUP", &Self::alignUP)
        .field("maxUp", &Self::maxUp)
        .field("balonVoda", &Self::balonVoda)
        .field("balonHelijum", &Self::balonHelijum)
        .field("sh", &Self::sh);
    schema.operation("PressDown", &Self::PressDown).operation("PressUp", &Self::PressUp);
}

void Taster::whenStarted() {
    // Cleared ahead of the early returns, so a key that is not lifted also resets the pair.
    pressedDown = false;
    pressedUp = false;
    if (!alignUP) return;
    LevelController* controller = LevelController::instance.get().get();
    Camera* camera = controller != nullptr ? controller->TouchCamera.get() : nullptr;
    if (camera == nullptr) return;
    const glm::vec3 here = object().transform().position();
    const auto height = static_cast<float>(engine().screen().height);
    const glm::vec3 top = camera->screenToWorldPoint(glm::vec3(0.0F, kTopOfScreen * height, here.z));
    // The key keeps its own x, and `maxUp` caps the height: a screen top at 5.2 with a cap of 4.8
    // puts the key at 4.8.
    const glm::vec3 lifted{here.x, std::min(top.y, maxUp), top.z};
    object().transform().setPosition(lifted);

    // Without the water balloon neither balloon gets a limit, because the limit is worked out in
    // that balloon's parent space.
    Object* balloon = balonVoda.get();
    if (balloon == nullptr) return;
    const Object* space = balloon->parent();
    // The key's height is converted to the parent's local space before the factor is applied: a
    // local height of 4 gives a limit of 3.6. Both balloons receive this same value, so they
    // should share a parent space.
    const float reach =
        kBalloonReach * (space != nullptr ? space->transform().inverseTransformPoint(lifted).y : lifted.y);
    for (const Ref<Object>& each : {balonVoda, balonHelijum}) {
        if (Object* held = each.get()) {
            if (auto* field = held->get<FieldOfMove>()) field->maxY = reach;
        }
    }
}

// Shared by both keys; the caller passes the offset for its key and the class-wide flag to set, so
// the flag is written through the reference.
void Taster::press(const glm::vec3& pressedAt, ClassWide<bool>& pressed) {
    if (SpineHelper* animation = sh.get()) {
        // Rewinding first lets a repeated press play the animation from its beginning.
        animation->StartFromFrame(0.0F);
        animation->SetTimeScale(kPressedSpeed);
    }
    if (object().childCount() > 0) {
        Transform& look = object().child(0).transform();
        look.setLocalPosition(pressedAt);
        look.setLocalScale(kPressedScale);
    }
    pressed = true;
    // Tested after this key's flag is set, so the second key completes the pair in either order,
    // while pressing one key twice does not.
    if (pressedDown && pressedUp) finishLevelOf(object().parent());
    playSound(SOUND_IDS::STEAMPUNK_KEYPAD_BUTTON);
}

void Taster::PressDown() { press(kLowerPressedAt, pressedDown); }

void Taster::PressUp() { press(kUpperPressedAt, pressedUp); }

// ==== five differences

void ClickedDifference::describe(Schema<ClickedDifference>& schema) {
    using Self = ClickedDifference;
    schema.field("onRightOne", &Self::onRightOne)
        .field("efekat1", &Self::efekat1)
        .field("level", &Self::level)
        .field("mainChecker", &Self::mainChecker)
        .field("onFinish", &Self::onFinish)
        .field("cross1", &Self::cross1)
        .field("cross2", &Self::cross2)
        .field("cross3", &Self::cross3)
        .field("cross4", &Self::cross4)
        .field("cross5", &Self::cross5);
    schema.operation("setDot1", &Self::setDot1)
        .operation("setDot2", &Self::setDot2)
        .operation("setDot3", &Self::setDot3)
        .operation("setDot4", &Self::setDot4)
        .operation("setDot5", &Self::setDot5);
}

// Spots found in an earlier run of the room would otherwise count towards this one.
void ClickedDifference::whenStarted() {
    // Only the checker clears the shared flags. The loop goes over pointers so that it writes to
    // the flags themselves.
    if (!mainChecker) return;
    for (ClassWide<bool>* dot : {&dot1, &dot2, &dot3, &dot4, &dot5}) *dot = false;
}

// The flag follows `b`, so false takes a find back. `onRightOne` fires at each call, but the sound
// plays only at the first one for that spot on this instance, whatever `b` was.
void ClickedDifference::setDot(ClassWide<bool>& dot, bool& cross, bool b) {
    dot = b;
    onRightOne.fire();
    if (cross) return;
    playSound(SOUND_IDS::COMBINE_ITEMS);
    cross = true;
}

void ClickedDifference::setDot1(bool b) { setDot(dot1, cross1, b); }
void ClickedDifference::setDot2(bool b) { setDot(dot2, cross2, b); }
void ClickedDifference::setDot3(bool b) { setDot(dot3, cross3, b); }
void ClickedDifference::setDot4(bool b) { setDot(dot4, cross4, b); }
void ClickedDifference::setDot5(bool b) { setDot(dot5, cross5, b); }

void ClickedDifference::everyFrame() {
    if (!mainChecker || !(dot1 && dot2 && dot3 && dot4 && dot5)) return;
    onFinish.fire();
    start(solving());
    // Clearing the flags in the same frame keeps the next frame from firing `onFinish` and
    // starting the routine again.
    for (ClassWide<bool>* dot : {&dot1, &dot2, &dot3, &dot4, &dot5}) *dot = false;
}

Routine ClickedDifference::solving() {
    // Touch is off through the pause and the closing, and comes back only at the last line; an
    // early exit added in between would have to restore it.
    TouchController::interactable = false;
    // The picture is reached through the effect's parent, so without the effect its collider stays
    // enabled and the rest still runs.
    if (ChangePositionsDeley* effect = efekat1.get()) {
        Object* holder = effect->object().parent();
        if (holder != nullptr && holder->childCount() > 0) {
            if (auto* picture = holder->child(0).get<BoxCollider>()) picture->setEnabled(false);
        }
    }
    co_await seconds(kSolvedPause);
    playSound(SOUND_IDS::ACHIEVEMENT);
    // The opened close-up is closed before the level is told to finish.
    if (BackgroundController* background = BackgroundController::instance.get().get()) background->CloseOpenedObject();
    finishLevelOf(level.get());
    TouchController::interactable = true;
}

}  // namespace lk
