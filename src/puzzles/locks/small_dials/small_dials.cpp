/*
 * Runs three hand-worked puzzles: a lock of two turning clips, a panel of art-style plates and a
 * scrolling meter band. For the clips, a press records the grip, a drag turns the clip from that
 * grip, and a release tests both angles and starts the timed opening. The plates share one
 * class-wide counter: a tap on the right style raises it, and the per-frame step sees the change
 * and opens the safe. The band takes the finger's height at the press, and each drag step then
 * moves it by the difference since the last one. Both kinds of drag depend on values stored by the
 * press, so the press has to come first.
 */
#include "puzzles/locks/small_dials/small_dials.hpp"

#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/actions/animation_bools.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "puzzles/locks/safe_dials/dial_grip.hpp"

namespace lk {

LK_COMPONENT(Spajalice);
LK_COMPONENT(RotateOnMouseClick);
LK_COMPONENT(Strujomer);

namespace {

constexpr int kClipOneStep = 7;        ///< The plan's step of clip one.
constexpr int kClipTwoStep = 8;        ///< The plan's step of clip two.
constexpr int kSafeCloseListener = 2;  ///< The safe's close reaction that an open lock no longer needs.
constexpr float kLockBack = 1.3F;      ///< Seconds from the opening to the lock going back.
constexpr float kSafeShows = 0.8F;     ///< Seconds from the lock going back to the open safe.
constexpr const char* kFront = "Front";
constexpr const char* kPanelOpen = "KeyPadOpen";
constexpr const char* kPanelClose = "KeyPadClose";

void playSound(SOUND_IDS id) {
    // Without a sounds controller the call does nothing, so the puzzles also run silent.
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

/// The finger's world point at the depth of `object`.
glm::vec3 fingerAt(const Object& object) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return glm::vec3(0.0F);
    // The pointer has only two coordinates, so the depth comes from the z distance between object
    // and camera. An object at z 0 with the camera at z -10 gives a depth of 10.
    const float depth = object.transform().position().z - camera->transform().position().z;
    return camera->screenToWorldPoint(glm::vec3(dial_grip::pointer(), depth));
}

void enableBoxesUnderFirstChild(const Object& o) {
    if (o.childCount() == 0) return;
    for (BoxCollider* box : o.child(0).getAllInChildren<BoxCollider>(true)) box->setEnabled(true);
}

}  // namespace

namespace small_dial {

// Expects `from` to be no greater than `to`; a window that crosses 0 degrees cannot be expressed.
// For 114 to 121, both 114 and 121 pass and 113.9 fails.
bool inWindow(float degrees, float from, float to) { return degrees >= from && degrees <= to; }

// With a threshold of 3, a y of 3.2 gives `down`, -3.2 gives `up`, and exactly 3 or -3 stays as it
// is.
float wrapBand(float y, float threshold, float up, float down) {
    if (y > 0.0F && y > threshold) return down;
    if (y < 0.0F && y < -threshold) return up;
    return y;
}

// The absolute value makes the band shrink alike above and below the middle: with a scale of 0.1,
// y = 2 and y = -2 both give 0.8, and y = 0 gives full height.
float bandSquash(float localY, float scale) { return 1.0F - std::abs(localY) * scale; }

}  // namespace small_dial

// ---- the paper clips

void Spajalice::describe(Schema<Spajalice>& schema) {
    using Self = Spajalice;
    schema.field("spajalicaOne", &Self::spajalicaOne)
        .field("spajalicaTwo", &Self::spajalicaTwo)
        .field("vectorOne", &Self::vectorOne)
        .field("vectorTwo", &Self::vectorTwo)
        .field("screenPos", &Self::screenPos)
        .field("angleOffset", &Self::angleOffset)
        .field("one", &Self::one)
        .field("two", &Self::two)
        .field("sef", &Self::sef)
        .field("otvorenSef", &Self::otvorenSef)
        .field("background", &Self::background)
        .field("pointerMove", &Self::pointerMove);
    schema.operation("Press", &Self::Press)
        .operation("OnDrag", &Self::OnDrag)
        .operation("Release", &Self::Release)
        .operation("Restart", &Self::Restart)
        .operation("Delay", &Self::Delay);
}

// Must run before a clip is turned, since these angles are what `Restart` restores. A clip that is
// not set leaves its angles at zero.
void Spajalice::whenStarted() {
    if (spajalicaOne) vectorOne = spajalicaOne->transform().eulerAngles();
    if (spajalicaTwo) vectorTwo = spajalicaTwo->transform().eulerAngles();
}

// The clip's centre and the grip offset are stored once for the whole drag. Both clips use the
// same two fields, so only one clip can be held at a time.
void Spajalice::Press(Ref<Object> clip) {
    if (!clip) return;
    screenPos = dial_grip::screenPoint(*clip);
    angleOffset = dial_grip::gripOffset(clip->transform().right(), glm::vec2(screenPos), dial_grip::pointer());
}

void Spajalice::OnDrag(Ref<Object> clip) {
    if (!clip) return;
    const float angle = dial_grip::heldAngle(glm::vec2(screenPos), dial_grip::pointer(), angleOffset);
    // Writes the whole rotation, so any tilt about x or y is reset to zero during a drag.
    clip->transform().setEulerAngles({0.0F, 0.0F, angle});
}

// The released clip is ignored: both windows are tested at each release, so the clips can be set
// in either order and one that was moved out again no longer counts.
void Spajalice::Release(Ref<Object> /*clip*/) {
    playSound(SOUND_IDS::MOVING_BALL_COMPAS);
    HintWithAssets* steps = plan();
    const bool hinting = steps != nullptr && steps->playHint;
    auto hintStep = [&](int step) {
        // A plan step is marked here only while a hint plays and that very step is the current
        // one. Setting a clip early therefore leaves the plan alone until `Finish` marks both
        // steps.
        if (!hinting || HintWithAssets::currentStep.get() != step) return;
        steps->SetStepDone(step);
        if (pointerMove) pointerMove->object().setActive(false);
    };
    // Note the crossing of names: `one` holds the result for clip two, and `two` the result for
    // clip one.
    one = spajalicaTwo && small_dial::inWindow(spajalicaTwo->transform().eulerAngles().z, small_dial::kClipTwoFrom,
                                               small_dial::kClipTwoTo);
    if (one) hintStep(kClipTwoStep);
    two = spajalicaOne && small_dial::inWindow(spajalicaOne->transform().eulerAngles().z, small_dial::kClipOneFrom,
                                               small_dial::kClipOneTo);
    if (two) hintStep(kClipOneStep);
    if (one && two) start(Finish());
}

void Spajalice::Restart() {
    if (spajalicaOne) spajalicaOne->transform().setEulerAngles(vectorOne);
    if (spajalicaTwo) spajalicaTwo->transform().setEulerAngles(vectorTwo);
}

// Timeline: the background goes off and the success sound plays at once, the lock goes back after
// 1.3 s, and `Delay` shows the open safe 0.8 s later, 2.1 s after the start.
Routine Spajalice::Finish() {
    if (background) background->setEnabled(false);
    playSound(SOUND_IDS::ACHIEVEMENT);
    // Marks both steps whether or not a hint is playing, which covers a player who solved the lock
    // without one.
    if (HintWithAssets* steps = plan()) {
        steps->SetStepDone(kClipOneStep);
        steps->SetStepDone(kClipTwoStep);
    }
    if (sef) {
        // The safe's opener loses its collider for good, while its close-up controller stays and
        // only has one close listener switched off.
        if (auto* closeUp = sef->get<MiniGameContrloller>()) closeUp->DeactivateListenerOnClose(kSafeCloseListener);
        if (auto* collider = sef->get<BoxCollider>()) engine().destroy(collider);
    }
    // The colliders are destroyed rather than disabled, so `Restart`, which resets only angles,
    // does not bring them back.
    for (BoxCollider* box : object().getAllInChildren<BoxCollider>(true)) engine().destroy(box);
    co_await seconds(kLockBack);
    if (background) background->setEnabled(true);
    if (Object* parent = object().parent()) {
        if (auto* closer = parent->get<SetAnimationBool>()) closer->setBoolFalse(kFront);
    }
    // The string matches the operation name registered in `describe`; keep the two alike when
    // renaming.
    invoke("Delay", kSafeShows);
}

void Spajalice::Delay() {
    if (otvorenSef) otvorenSef->setActive(true);
    playSound(SOUND_IDS::OTVARANJE_METALNE_KUTIJE);
}

// ---- the art-style pointer

RotateOnMouseClick::RotateOnMouseClick()
    : styles{"Gothic", "Baroque", "Classicism", "Impressionism", "Renaissance", "Cubism", "Realism", "Pop - art"} {}

void RotateOnMouseClick::describe(Schema<RotateOnMouseClick>& schema) {
    using Self = RotateOnMouseClick;
    schema.field("pointer", &Self::pointer)
        .field("safe", &Self::safe)
        .field("safeOpen", &Self::safeOpen)
        .field("background", &Self::background)
        .field("key1", &Self::key1)
        .field("styles", &Self::styles);
    schema.operation("Check", &Self::Check).operation("Klik", &Self::Klik).operation("Close", &Self::Close);
}

// The counter is shared by the plates and would outlive the room, so that a second visit could never open the safe.
void RotateOnMouseClick::whenStarted() { counter = 0; }

// `transform()` is that of the tapped plate, so the direction follows from where the plate sits
// and needs no table of angles.
void RotateOnMouseClick::Check(std::string style) {
    if (pointer) {
        const glm::vec3 plate = transform().position();
        const glm::vec3 centre = pointer->transform().position();
        // The angle is measured from the x axis, counter-clockwise: a plate straight right of the
        // centre gives 0 degrees, one straight above it 90, and one up and to the right by equal
        // amounts 45.
        const float angle = std::atan2(plate.y - centre.y, plate.x - centre.x) * dial_grip::kDegrees;
        pointer->transform().setRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0.0F, 0.0F, 1.0F)));
    }
    // The empty test guards `front()`. The comparison is exact, including case and spaces, so the
    // plate's text must equal the list entry.
    if (!styles.empty() && style == styles.front()) counter = counter + 1;
}

void RotateOnMouseClick::everyFrame() {
    Object* parent = object().parent();
    // Setting 2 at once claims the opening: whichever plate runs first handles it, and the others
    // no longer see 1.
    if (counter == 1) {
        counter = 2;
        if (background) background->setActive(false);
        if (parent != nullptr) {
            if (auto* animator = parent->get<Animator>()) animator->setTrigger(kPanelClose);
        }
        if (safe) {
            if (auto* sprite = safe->get<Sprite>()) sprite->art = safeOpen;
        }
        if (pointer) pointer->setActive(false);
        if (key1) key1->setActive(true);
        if (parent != nullptr) {
            if (auto* box = parent->get<BoxCollider>()) box->setEnabled(false);
        }
    }
    // With no key set, or a key without a box collider, the pointer is null and only the counter
    // decides below.
    const BoxCollider* keyBox = key1 ? key1->get<BoxCollider>() : nullptr;
    // After an opening this test passes in the same call, so the counter goes 1, 2, 3 within one
    // frame. A disabled key collider also passes it, whatever the counter holds.
    if (counter == 2 || (keyBox != nullptr && !keyBox->enabled())) {
        counter = counter + 1;
        if (parent != nullptr) enableBoxesUnderFirstChild(*parent);
    }
}

void RotateOnMouseClick::Klik() {
    if (Object* parent = object().parent()) {
        if (auto* animator = parent->get<Animator>()) animator->setTrigger(kPanelOpen);
    }
    if (background) background->setActive(true);
    if (pointer) pointer->setActive(true);
}

// Leaves the counter alone, so closing the panel neither solves nor resets the puzzle.
void RotateOnMouseClick::Close() {
    if (background) background->setActive(false);
    if (pointer) pointer->setActive(false);
    if (Object* parent = object().parent()) {
        if (auto* animator = parent->get<Animator>()) animator->setTrigger(kPanelClose);
    }
}

// ---- the meter band

void Strujomer::describe(Schema<Strujomer>& schema) {
    using Self = Strujomer;
    schema.field("traka", &Self::traka)
        .field("obrtY", &Self::obrtY)
        .field("localUp", &Self::localUp)
        .field("localDown", &Self::localDown)
        .field("brzina", &Self::brzina)
        .field("rotationScale1", &Self::rotationScale1)
        .field("oldPositionY", &Self::oldPositionY);
    schema.operation("Clicked", &Self::Clicked).operation("DragingUpDown", &Self::DragingUpDown);
}

// Sets the reference height for the drag; without it the first step would be measured from where
// the previous drag ended.
void Strujomer::Clicked() { oldPositionY = fingerAt(object()).y; }

void Strujomer::DragingUpDown() {
    const float d = fingerAt(object()).y;
    if (traka) {
        Transform& band = traka->transform();
        glm::vec3 local = band.localPosition();
        // The wrap acts on the position left by the previous step, before the new movement is
        // added. With a threshold of 3 and `localDown` at -3, a band at 3.2 goes to -3 and then
        // moves on from there.
        local.y = small_dial::wrapBand(local.y, obrtY, localUp, localDown);
        band.setLocalPosition(local);
        glm::vec3 world = band.position();
        // The finger's movement is in world units, so it is applied to the world position. With
        // `brzina` at 1, a finger rising from 1.0 to 1.2 raises the band by 0.2.
        world.y -= (oldPositionY - d) * brzina;
        band.setPosition(world);
        // Reads the local y again, because the squash has to match the position after the wrap and
        // the move.
        const float squash = small_dial::bandSquash(band.localPosition().y, rotationScale1);
        band.setLocalScale({1.0F, squash, 1.0F});
    }
    oldPositionY = d;
}

}  // namespace lk
