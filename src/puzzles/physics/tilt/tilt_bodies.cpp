#include "puzzles/physics/tilt/tilt_bodies.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "level/camera/mini_game.hpp"
#include "puzzles/physics/boards/boards.hpp"
#include "puzzles/physics/common/physics_links.hpp"

namespace lk {

LK_COMPONENT(AccelerometerLadder);
LK_COMPONENT(Accelerometer);
LK_COMPONENT(AccelerometerDesk);
LK_COMPONENT(BallAccelerometer);
LK_COMPONENT(MoveMove);
LK_COMPONENT(MoveControl);

namespace links = physics_links;

namespace {

constexpr float kColliderBackDelay = 0.02F;  ///< Seconds after the ladder shows before its object takes taps again.
constexpr int kHiddenChild = 1;              ///< The normal set-up's child that goes once the ladder shows.

constexpr float kRollingSpeed = 0.2F;     ///< Units a second along x at which the cart rumbles.
constexpr float kRollingRepeat = 3.0F;    ///< Seconds before the rumble may start again.
constexpr float kWheelTurn = -90.0F;      ///< Degrees a wheel turns per unit the cart rolls.
constexpr float kWheelRestOffset = 4.0F;  ///< Added to the cart's first x to give the wheels' rest.
constexpr int kBumpEntry = 67;            ///< The registry position of the bump, which a bump never restarts.
constexpr const char* kLeftEnd = "Left";  ///< The cart's track ends, by object name.
constexpr const char* kRightEnd = "Right";

constexpr float kFellOffY = -0.05F;                  ///< A marble below this local y has dropped off the field.
constexpr const char* kMarbleField = "mini igrica";  ///< The field that a fallen marble restarts, by object name.

constexpr float kFinishPause = 1.3F;  ///< Seconds between the tilt ball's goal and its close-up closing.
constexpr float kLevelPause = 0.4F;   ///< Seconds between the close-up closing and the level finishing.
constexpr int kTiltBallCloseUp = 3;   ///< Ancestors up from the tilt ball to its close-up.
constexpr int kTiltBallLevel = 5;     ///< Ancestors up from the tilt ball to its level.

constexpr glm::vec3 kControlGravity{0.0F, 0.0F, -1.0F};

glm::vec3 tiltNow() { return Engine::current().input().acceleration(); }

/// The arrow keys as an input axis: -1, 0 or 1.
float axis(Key negative, Key positive) {
    const Input& input = Engine::current().input();
    return static_cast<float>(input.key(positive)) - static_cast<float>(input.key(negative));
}

}  // namespace

// ---- the ladder object

void AccelerometerLadder::describe(Schema<AccelerometerLadder>& schema) {
    using Self = AccelerometerLadder;
    schema.field("speed", &Self::speed)
        .field("mirror", &Self::mirror)
        .field("ladderPos", &Self::ladderPos)
        .field("ladderDiscovered", &Self::ladderDiscovered)
        .field("active", &Self::active);
    schema.operation("SetAcitve", &Self::SetAcitve).operation("Delay", &Self::Delay);
}

void AccelerometerLadder::SetAcitve(bool b) { active = b; }

void AccelerometerLadder::Delay() {
    if (auto* box = object().get<BoxCollider>()) box->setEnabled(true);
}

void AccelerometerLadder::everyFrame() {
    if (!links::levelShowing()) return;
    Transform& place = transform();
    if (!once && tilt::ladderSounds(place.position().x, mirror)) {
        links::playSound(mirror ? SOUND_IDS::EKG_MONITOR_KRETANJE : SOUND_IDS::MOVING_WATERCOOLER);
        once = true;
    }
    if (!active) return;
    auto* body = object().get<RigidBody>();
    if (body == nullptr) return;

    const float ax = tiltNow().x;
    switch (tilt::ladderMove(ax, body->velocity().x, mirror)) {
        case tilt::LadderMove::Push:
            body->addForce(glm::vec3(tilt::ladderForce(ax, speed, mirror), 0.0F, 0.0F));
            break;
        case tilt::LadderMove::Stop:
            body->setVelocity(glm::vec3(0.0F));
            break;
        case tilt::LadderMove::Coast:
            break;
    }

    if (ladderPos && tilt::ladderReached(place.position().x, ladderPos->transform().position().x, mirror)) {
        uncover(*body);
    }
    // Off while it moves, so that taps pass it; the frame that uncovers the ladder too, and `Delay` undoes that.
    if (auto* box = object().get<BoxCollider>()) box->setEnabled(false);

    glm::vec3 v = body->velocity();
    if (v.x < -tilt::kLadderMostBackSpeed) {
        v.x = tilt::ladderSpeedLimit(v.x);
        body->setVelocity(v);
    }
    glm::vec3 at = place.position();
    const float held = tilt::ladderClampX(at.x, mirror);
    if (held != at.x) {
        at.x = held;
        place.setPosition(at);
    }
}

void AccelerometerLadder::uncover(RigidBody& body) {
    body.freezeAll();
    body.setVelocity(glm::vec3(0.0F));
    transform().setPosition(ladderPos->transform().position());
    active = false;
    if (auto* sprite = object().get<Sprite>()) sprite->setEnabled(true);
    if (!mirror && object().childCount() > kHiddenChild) object().child(kHiddenChild).setActive(false);
    ladderDiscovered.fire();
    invoke("Delay", kColliderBackDelay);
}

// ---- the 2D ball of the balance bar

void Accelerometer::describe(Schema<Accelerometer>& schema) {
    schema.field("speed", &Accelerometer::speed).field("rotationSpeed", &Accelerometer::rotationSpeed);
}

void Accelerometer::everyFrame() {
    if (!links::levelShowing()) return;
    if (auto* body = object().get<RigidBody2D>()) body->addForce(glm::vec2(tiltNow().x * speed, 0.0F));
    Transform& place = transform();
    place.setLocalEulerAngles(glm::vec3(0.0F, 0.0F, place.localPosition().x * rotationSpeed));
}

// ---- the cart

void AccelerometerDesk::describe(Schema<AccelerometerDesk>& schema) {
    using Self = AccelerometerDesk;
    schema.field("speed", &Self::speed)
        .field("leftWheel", &Self::leftWheel)
        .field("rightWheel", &Self::rightWheel)
        .field("active", &Self::active);
    schema.operation("SetAcitve", &Self::SetAcitve).operation("test", &Self::test);
}

void AccelerometerDesk::SetAcitve(bool b) { active = b; }

void AccelerometerDesk::test() { once = false; }

void AccelerometerDesk::whenStarted() { startX = transform().localPosition().x + kWheelRestOffset; }

void AccelerometerDesk::everyFrame() {
    auto* body = object().get<RigidBody>();
    if (active) {
        if (body != nullptr && links::timeRuns()) body->addForce(glm::vec3(tiltNow().x * speed, 0.0F, 0.0F));
        const float turn = (transform().localPosition().x - startX) * kWheelTurn;
        for (const Ref<Object>& wheel : {leftWheel, rightWheel}) {
            if (wheel) wheel->transform().setLocalEulerAngles(glm::vec3(0.0F, 0.0F, turn));
        }
    }
    if (body != nullptr && body->velocity().x >= kRollingSpeed && !once) {
        if (!links::doorOpened()) links::playSound(SOUND_IDS::KOLICA);
        invoke("test", kRollingRepeat);
        once = true;
    }
}

void AccelerometerDesk::whenCollisionEntered(const Collision& contact) {
    const std::string& name = contact.object().name();
    if (name != kLeftEnd && name != kRightEnd) return;
    links::stopSound(SOUND_IDS::KOLICA);
    links::playSound(SOUND_IDS::KOLICA_UDARAC);
}

void AccelerometerDesk::whenTriggerEntered(Collider& other) {
    if (other.object().name() != kRightEnd || oneTime) return;
    oneTime = true;
    if (!links::entrySounding(kBumpEntry)) links::playSound(SOUND_IDS::KOLICA_UDARAC);
}

// ---- the marble

void BallAccelerometer::describe(Schema<BallAccelerometer>& schema) {
    schema.field("speed", &BallAccelerometer::speed);
}

void BallAccelerometer::everyFrame() {
    if (links::timeRuns()) {
        if (auto* body = object().get<RigidBody>()) {
            const glm::vec3 a = tiltNow();
            body->addForce(glm::vec3(a.x * speed, a.y * speed, 0.0F));
        }
    }
    if (transform().localPosition().y < kFellOffY) {
        if (Object* field = Engine::current().find(kMarbleField)) {
            if (auto* controller = field->get<TerenController>()) controller->JustRestart();
        }
    }
}

// ---- the tilt ball with its speed cap

void MoveMove::describe(Schema<MoveMove>& schema) {
    schema.field("speed", &MoveMove::speed).field("maxForce", &MoveMove::maxForce);
    schema.operation("Finish", &MoveMove::Finish).operation("OnMove", &MoveMove::OnMove);
}

void MoveMove::OnMove() {}

void MoveMove::everyFrame() {
    auto* body = object().get<RigidBody>();
    if (body == nullptr || !links::timeRuns()) return;
    const glm::vec3 a = tiltNow();
    const glm::vec2 force = push.step(glm::vec2(a.x, a.y), speed, maxForce);
    const glm::vec3 v = body->velocity();
    const glm::vec2 capped = tilt::capVelocity(glm::vec2(v.x, v.y), maxForce);
    if (capped != glm::vec2(v.x, v.y)) body->setVelocity(glm::vec3(capped, v.z));
    body->addForce(glm::vec3(force, 0.0F));
}

void MoveMove::Finish() {
    if (auto* body = object().get<RigidBody>()) body->isKinematic = true;
    start(finishing());
}

Routine MoveMove::finishing() {
    co_await seconds(kFinishPause);
    links::playSound(SOUND_IDS::ACHIEVEMENT);
    if (Object* closeUp = links::ancestor(object(), kTiltBallCloseUp)) {
        if (auto* miniGame = closeUp->get<MiniGameContrloller>()) miniGame->Close();
    }
    co_await seconds(kLevelPause);
    links::finishLevel(links::ancestor(object(), kTiltBallLevel));
}

// ---- steered by keys

void MoveControl::describe(Schema<MoveControl>& schema) { schema.field("speed", &MoveControl::speed); }

void MoveControl::whenStarted() {
    if (auto* body = object().get<RigidBody>()) {
        body->freezeRotation();
        body->freezePositionZ = true;
    }
}

void MoveControl::everyPhysicsStep() {
    physics::setGravity(kControlGravity);
    auto* body = object().get<RigidBody>();
    if (body == nullptr) return;
    const float h = axis(Key::Left, Key::Right);
    const float v = axis(Key::Down, Key::Up);
    body->addForce(glm::vec3(h * speed * speed, v * speed * speed, 0.0F));
}

}  // namespace lk
