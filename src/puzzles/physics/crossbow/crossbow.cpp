/*
 * Turns a press, drag and release of the pointer into one crossbow shot and carries the arrow from
 * there to the rope. `Crossbow::everyFrame` loads on the press, aims while the button is held, and
 * on the release either shoots or drops the arrow; `spawn` tells whether a shot is under way. A
 * shot arrow leaves the crossbow's object, moves by its own frame step and reacts to what it
 * touches by the name of the object hit. Hitting the rope ends the task: the arrow calls back into
 * `ClearWalls`, uses up the bar item and marks the hint steps.
 */
#include "puzzles/physics/crossbow/crossbow.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/faders/faders.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/physics/common/physics_links.hpp"
#include "puzzles/physics/tools/item_use.hpp"

namespace lk {

LK_COMPONENT(Crossbow);
LK_COMPONENT(Arrow);

namespace links = physics_links;

namespace {

constexpr const char* kCrossbowItem = "Samostrel";
constexpr std::size_t kArrowPlace = 0;  ///< The crossbow's child where an arrow sits.
constexpr std::size_t kLoadedLook = 1;
constexpr std::size_t kUnloadedLook = 2;
constexpr float kCrossbowFadeStep = 0.04F;  ///< Alpha per frame.
constexpr float kBarFromViewportX = 0.9F;   ///< A release right of this is over the inventory bar.
constexpr float kAimRightLow = -40.0F;      ///< Degrees: aims between these turn the crossbow to the aim.
constexpr float kAimRightHigh = 50.0F;
constexpr float kAimLeftLow = -140.0F;  ///< Degrees: aims below this or above the next turn it mirrored.
constexpr float kAimLeftHigh = 130.0F;
constexpr float kMirror = 180.0F;

// The steps index the plan's `stepsDone`, so that list needs at least 40 entries before the rope
// step can read as done.
constexpr int kArrowsStep = 37;   ///< Arrows loaded.
constexpr int kInHandStep = 38;   ///< The crossbow taken to shoot.
constexpr int kRopeStep = 39;     ///< The rope brought down.
constexpr int kCrossbowSlot = 4;  ///< The bar slot of the crossbow.

constexpr float kArrowSpeed = 30.0F;  ///< Units a second along the arrow's own x.
constexpr float kArrowFadeAfter = 1.3F;
constexpr float kArrowGoneAfter = 1.0F;  ///< Seconds after the fade begins.
constexpr float kRopeSoundAfter = 0.6F;
constexpr const char* kWall = "wall";
constexpr const char* kWood = "wallWood";
constexpr const char* kRope = "Rope";

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }
// A missing plan or a step past the end of `stepsDone` reads as not done, so callers need not
// check either.
bool stepDone(int step) {
    const HintWithAssets* p = plan();
    return p != nullptr && static_cast<std::size_t>(step) < p->stepsDone.size() &&
           p->stepsDone[static_cast<std::size_t>(step)];
}
void setAlpha(Sprite& sprite, float alpha) {
    Color c = sprite.color;
    c.a = alpha;
    sprite.color = c;
}

}  // namespace

namespace crossbow {

// The bounds are exclusive. Steep aims, from -140 to -40 and from 50 to 130, give none. An aim at
// 30 gives 30, one at 150 gives 180 - 150 = 30, one at -160 gives 340, and one at 90 gives none.
std::optional<float> turnFor(float degrees) {
    if (degrees > kAimRightLow && degrees < kAimRightHigh) return degrees;
    if (degrees < kAimLeftLow || degrees > kAimLeftHigh) return kMirror - degrees;
    return std::nullopt;
}

bool overRoom(float viewportX) { return viewportX < kBarFromViewportX; }

}  // namespace crossbow

// ---- the crossbow

void Crossbow::describe(Schema<Crossbow>& schema) {
    using Self = Crossbow;
    schema.field("arrows", &Self::arrows)
        .field("arrow", &Self::arrow)
        .field("currentArrow", &Self::currentArrow)
        .field("spawn", &Self::spawn)
        .field("canShoot", &Self::canShoot)
        .field("rope", &Self::rope)
        .field("walls", &Self::walls)
        .field("fadeIn", &Self::fadeIn)
        .field("fadeOut", &Self::fadeOut);
    schema.operation("EquipArrows", &Self::EquipArrows)
        .operation("ClearWalls", &Self::ClearWalls)
        .operation("FadeIn", &Self::FadeIn)
        .operation("FadeOut", &Self::FadeOut)
        .operation("SetSpriteMask", &Self::SetSpriteMask);
}

bool Crossbow::inHand() const { return item_use::holding(kCrossbowItem); }

// The order matters: `load` sets `canShoot`, so the frame of the press already aims, and the
// release comes after that. `fade` runs last and acts on flags set in the same frame.
void Crossbow::everyFrame() {
    const Input& input = Engine::current().input();
    // Stays 0 without a main camera, which `overRoom` takes as over the room.
    float v = 0.0F;
    if (const Camera* camera = Camera::main()) {
        v = camera->screenToViewportPoint(glm::vec3(input.pointerPosition(), 0.0F)).x;
    }
    if (input.buttonDown(0) && inHand() && arrows && !spawn) load();
    if (input.button(0) && inHand() && arrows && canShoot) aim();
    if (input.buttonUp(0)) {
        if (inHand() && spawn && crossbow::overRoom(v) && arrows) {
            shoot();
        } else if (spawn) {
            // Reached when the release is over the bar, or when the item or `arrows` was lost
            // during the drag. Without it `spawn` would stay true and block the next load.
            drop();
        }
    }
    // Putting the crossbow away before the rope is down takes its step back. Once the rope step is
    // done, an empty hand no longer matters.
    if (stepDone(kInHandStep) && !stepDone(kRopeStep) && item_use::held() == nullptr) {
        if (HintWithAssets* p = plan()) p->SetStepNotDone(kInHandStep);
    }
    fade();
}

// `spawn` keeps a second press from adding another arrow until `shoot` or `drop` clears it.
void Crossbow::load() {
    FadeIn();
    spawn = true;
    showLoaded(true);
    if (arrow && object().childCount() > kArrowPlace) {
        const Transform& place = object().child(kArrowPlace).transform();
        // As a child of the crossbow the arrow turns with every aim.
        Object& made = Engine::current().instantiate(*arrow, place.position(), place.rotation(), &object());
        made.setActive(true);
        currentArrow = Ref<Object>(made);
        if (auto* flying = made.get<Arrow>()) {
            // The arrow needs both links once it is on its own: `cb` to end the task, `wallWood`
            // as its parent when it sticks.
            flying->cb = Ref<Crossbow>(*this);
            flying->wallWood = rope;
        }
    }
    canShoot = true;
}

void Crossbow::aim() {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return;
    // Both points are in screen coordinates, so the angle is the one seen on screen, whatever the
    // depth. A finger 100 further in x and 100 further in y gives atan2(100, 100), which is 45
    // degrees.
    const glm::vec2 from(camera->worldToScreenPoint(transform().position()));
    const glm::vec2 to = Engine::current().input().pointerPosition();
    const float degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0F / std::numbers::pi_v<float>;
    // For a steep aim there is no turn and the last angle stays.
    if (const auto turn = crossbow::turnFor(degrees)) {
        glm::vec3 angles = transform().localEulerAngles();
        angles.z = *turn;
        transform().setLocalEulerAngles(angles);
    }
}

void Crossbow::shoot() {
    if (currentArrow) {
        if (auto* flying = currentArrow->get<Arrow>()) flying->Fire();
        // Moved beside the crossbow, so that neither a later aim nor `ClearWalls`, which destroys
        // children and deactivates the object, affects the arrow in flight.
        currentArrow->setParent(object().parent());
    }
    showLoaded(false);
    currentArrow = nullptr;
    FadeOut();
    // `arrows` stays set, so the next press loads again.
    spawn = false;
}

void Crossbow::drop() {
    Engine::current().destroy(currentArrow.get());
    currentArrow = nullptr;
    FadeOut();
    spawn = false;
}

void Crossbow::showLoaded(bool loaded) {
    if (object().childCount() > kUnloadedLook) {
        object().child(kLoadedLook).setActive(loaded);
        object().child(kUnloadedLook).setActive(!loaded);
    }
}

// Steps the crossbow's own alpha by 0.04 a frame, about 25 frames from end to end, then copies the
// whole colour to both looks. The flags stay set afterwards; the alpha limits end the stepping.
void Crossbow::fade() {
    auto* sprite = object().get<Sprite>();
    if (sprite == nullptr) return;
    if (fadeIn && sprite->color.a < 1.0F) setAlpha(*sprite, std::min(1.0F, sprite->color.a + kCrossbowFadeStep));
    if (fadeOut && sprite->color.a > 0.0F) setAlpha(*sprite, std::max(0.0F, sprite->color.a - kCrossbowFadeStep));
    for (const std::size_t look : {kLoadedLook, kUnloadedLook}) {
        if (object().childCount() <= look) continue;
        if (auto* part = object().child(look).get<Sprite>()) part->color = sprite->color;
    }
}

void Crossbow::FadeIn() {
    fadeIn = true;
    fadeOut = false;
    if (auto* sprite = object().get<Sprite>()) setAlpha(*sprite, 0.0F);
    object().setActive(true);
}

// Alpha jumps to 1 first: a release five frames into the fade-in, at about 0.2, shows the crossbow
// in full before it fades.
void Crossbow::FadeOut() {
    fadeOut = true;
    fadeIn = false;
    if (auto* sprite = object().get<Sprite>()) setAlpha(*sprite, 1.0F);
    object().setActive(true);
}

void Crossbow::EquipArrows() {
    arrows = true;
    if (HintWithAssets* p = plan()) p->SetStepDone(kArrowsStep);
    for (const Ref<Object>& wall : walls) {
        if (wall) wall->setActive(true);
    }
}

void Crossbow::ClearWalls() {
    for (const Ref<Object>& wall : walls) Engine::current().destroy(wall.get());
    // Starts at 1, so child 0, the arrow's place, is left.
    for (std::size_t i = 1; i < object().childCount(); ++i) Engine::current().destroy(&object().child(i));
    object().setActive(false);
}

void Crossbow::SetSpriteMask(Ref<Object> o) {
    if (!o) return;
    if (auto* sprite = o->get<Sprite>()) sprite->maskInteraction = MaskInteraction::None;
}

// ---- an arrow

void Arrow::describe(Schema<Arrow>& schema) {
    schema.field("canGo", &Arrow::canGo).field("cb", &Arrow::cb).field("wallWood", &Arrow::wallWood);
    schema.operation("Fire", &Arrow::Fire);
}

void Arrow::everyFrame() {
    if (!canGo) return;
    Transform& place = transform();
    // Scaled by the frame time: at 60 frames a second one step is 30 / 60 = 0.5 units.
    place.setPosition(place.position() + place.right() * (kArrowSpeed * Engine::current().time().deltaTime()));
}

void Arrow::Fire() {
    canGo = true;
    links::playSound(SOUND_IDS::ISPALJIVANJE_STRELE);
    start(fadeAway());
}

// Timed from the shot, not from a hit, so an arrow stuck in wood goes as well: it fades at 1.3 s
// and is destroyed at 2.3 s.
Routine Arrow::fadeAway() {
    co_await seconds(kArrowFadeAfter);
    if (auto* fader = object().get<FadeInSprite>()) fader->FadeOut();
    Engine::current().destroy(&object(), kArrowGoneAfter);
}

// Names have to match exactly; anything else is ignored and the arrow flies on. The rope branch
// leaves `canGo` set, so that arrow keeps moving too.
void Arrow::whenTriggerEntered(Collider& other) {
    Object& hit = other.object();
    const std::string& name = hit.name();
    if (name == kWall) {
        canGo = false;
    } else if (name == kWood) {
        canGo = false;
        if (wallWood) object().setParent(wallWood.get());
    } else if (name == kRope) {
        bringDownRope(hit);
    }
}

void Arrow::bringDownRope(Object& ropeObject) {
    if (cb) cb->ClearWalls();
    // With its colliders off, the rope cannot be hit a second time by another arrow.
    for (Collider* c : ropeObject.getAll<Collider>()) c->setEnabled(false);
    item_use::consume(kCrossbowSlot);
    if (HintWithAssets* p = plan()) {
        p->SetStepDone(kInHandStep);
        p->SetStepDone(kRopeStep);
    }
    if (auto* body = ropeObject.get<RigidBody>()) {
        // A kinematic body ignores gravity and forces, so the rope falls only once both settings
        // are changed.
        body->useGravity = true;
        body->isKinematic = false;
    }
    if (auto* force = ropeObject.get<ConstantForce>()) force->setEnabled(true);
    start(ropeSound());
}

Routine Arrow::ropeSound() {
    co_await seconds(kRopeSoundAfter);
    links::playSound(SOUND_IDS::STAVLJANJE_CEVI_NA_USISIVAC);
}

}  // namespace lk
