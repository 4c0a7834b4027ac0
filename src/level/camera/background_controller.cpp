#include "level/camera/background_controller.hpp"

#include <algorithm>

#include "engine/physics/physics.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "foundation/sound/turn_on_sound.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/arrow_to_help.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"

namespace lk {

LK_COMPONENT(BackgroundController);
LK_COMPONENT(BackgroundControllerMuzickoLvl1);

namespace {

constexpr float kSecondZoomOut = 0.72F;     ///< After the closed close-up's own re-enable at 0.7 s, so zoom stays off.
constexpr int kLevelWithoutHintDelay = 15;  ///< Its hint steps do not wait for a close-up to come in front.
constexpr const char* kVacuumBoard = "ploca";              ///< Its first close request is absorbed.
constexpr const char* kMusicBoard = "TablaObjMuzikoTest";  ///< Held open while its hint is half played.
constexpr const char* kPhysicsRoom = "Fizicko";
constexpr float kHintDelayForCloseUp = 1.0F;   ///< Seconds a hint step waits for an opened close-up to come in front.
constexpr float kIdleArrowAfterClose = 15.0F;  ///< Idle seconds the help arrow counts as passed once a close-up closes.
// The music board stays open between these two steps of its hint.
constexpr std::size_t kMusicBoardFirstStep = 2;
constexpr std::size_t kMusicBoardLastStep = 4;

// The door, in room units, bounds included; the physics room's door is drawn wider.
constexpr double kDoorLeft = -1.6;
constexpr double kDoorRight = 0.3;
constexpr double kWideDoorLeft = -2.5;
constexpr double kWideDoorRight = 1.2;
constexpr double kDoorHalfHeight = 2.2;

/// Whether a hint is being played by the room's step plan; a room without one plays none.
bool planPlaysHint() {
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    return plan != nullptr && plan->playHint;
}

/// Sets how long a hint step waits for a close-up to come in front; a room without a step plan has none to set.
void setHintDelay(float seconds) {
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->delay = seconds;
}

/// The bar item whose item is in hand, or null.
AssetBarItem* heldItem() {
    Object* selected = AssetBar::selected.get().get();
    return selected != nullptr ? selected->get<AssetBarItem>() : nullptr;
}

bool itemInHand() { return AssetBar::selected.get().get() != nullptr; }

/// Whether the room's door stands open.
bool doorOpened() { return Level::doorOpened; }

/// Whether the current room is the physics room, whose door is wider.
bool inPhysicsRoom() {
    const Level* level = Level::instance.get().get();
    return level != nullptr && level->room == kPhysicsRoom;
}

void setColliderEnabled(Object& o, bool on) {
    if (auto* c = o.get<Collider>()) c->setEnabled(on);
    if (auto* c = o.get<Collider2D>()) c->setEnabled(on);
}

}  // namespace

bool inDoorArea(const glm::vec3& point, bool physicsRoom) {
    const double x = point.x;
    const double y = point.y;
    if (y < -kDoorHalfHeight || y > kDoorHalfHeight) return false;
    if (x >= kDoorLeft && x <= kDoorRight) return true;
    return physicsRoom && x >= kWideDoorLeft && x <= kWideDoorRight;
}

// ---- what both backgrounds share

void RoomBackground::describe(Schema<RoomBackground>& schema) {
    schema.field("miniGames", &RoomBackground::miniGames).field("opened", &RoomBackground::opened);
    schema.operation("DisableTouch", &RoomBackground::DisableTouch)
        .operation("EnableTouch", &RoomBackground::EnableTouch)
        .operation("IsMiniGame", &RoomBackground::IsMiniGame);
}

void RoomBackground::DisableTouch() { setColliderEnabled(object(), false); }
void RoomBackground::EnableTouch() { setColliderEnabled(object(), true); }

bool RoomBackground::IsMiniGame(Ref<Object> o) const {
    const Object* wanted = o.get();
    return wanted != nullptr && std::any_of(miniGames.begin(), miniGames.end(),
                                            [wanted](const Ref<Object>& m) { return m.get() == wanted; });
}

void RoomBackground::checkRoom(RoomCheck& check) const {
    const Object& own = object();
    if (own.get<Collider>() == nullptr && own.get<Collider2D>() == nullptr) {
        check.fail(*this, "the background needs a collider that covers the room, to take taps on the bare room");
    }
    if (own.get<ObjectClickEvents>() == nullptr) {
        check.fail(*this, "the background needs ObjectClickEvents: its drag pans the room and its press places items");
    }
    for (std::size_t i = 0; i < miniGames.size(); ++i) {
        const Object* closeUp = miniGames[i].get();
        if (closeUp == nullptr) {
            check.fail(*this, "miniGames entry " + std::to_string(i) + " names no object");
        } else if (closeUp->get<MiniGameContrloller>() == nullptr) {
            check.fail(*this, "the close-up " + closeUp->path() + " needs a MiniGameContrloller");
        }
    }
}

void RoomBackground::switchOtherCloseUps(const Object* except, bool on) const {
    for (const Ref<Object>& m : miniGames) {
        Object* closeUp = m.get();
        if (closeUp != nullptr && closeUp != except) setColliderEnabled(*closeUp, on);
    }
}

void RoomBackground::closeOpened(bool idleArrow) {
    Object* open = opened.get();
    if (open == nullptr) return;
    if (idleArrow) {
        if (ArrowToHelp* arrow = ArrowToHelp::instance.get().get()) arrow->timePass = kIdleArrowAfterClose;
    }
    if (auto* closeUp = open->get<MiniGameContrloller>()) closeUp->Close();
    if (!planPlaysHint()) switchOtherCloseUps(nullptr, true);
    opened = nullptr;
}

void RoomBackground::addPanListener() {
    auto* events = object().get<ObjectClickEvents>();
    if (events == nullptr) return;
    const Ref<TouchController> camera = TouchController::instance.get();
    events->onDrag.add([camera] {
        if (TouchController* c = camera.get()) c->MoveCamera();
    });
}

// ---- BackgroundController

void BackgroundController::describe(Schema<BackgroundController>& schema) {
    using Self = BackgroundController;
    schema.inherit<RoomBackground>();
    schema.field("pointNew", &Self::pointNew)
        .field("mousePos", &Self::mousePos)
        .field("lockedDoor", &Self::lockedDoor)
        .field("usisivac", &Self::usisivac);
    schema.operation("OpenObject", &Self::OpenObject)
        .operation("CloseOpenedObject", &Self::CloseOpenedObject)
        .operation("CloseOpenedMiniGame", &Self::CloseOpenedMiniGame)
        .operation("Pressed", &Self::Pressed)
        .operation("Relesed", &Self::Relesed)
        .operation("CheckSound", &Self::CheckSound)
        .operation("DisableTouchFor", &Self::DisableTouchFor);
}

void BackgroundController::whenCreated() { instance = Ref<BackgroundController>(this); }

void BackgroundController::whenStarted() { addPanListener(); }

void BackgroundController::OpenObject(Ref<Object> obj) {
    CheckSound();
    if (LevelController::currentLevelID != kLevelWithoutHintDelay) {
        setHintDelay(kHintDelayForCloseUp);
    }
    if (TouchController* camera = TouchController::instance.get().get()) {
        camera->ZoomOutAndDisableZoom();
        camera->ZoomOutAndDisableZoom(kSecondZoomOut);
    }
    if (obj.get() != opened.get()) CloseOpenedObject();
    opened = obj;
    switchOtherCloseUps(obj.get(), false);
    if (AssetBarItem* item = heldItem()) item->Deactivate();
}

void BackgroundController::CloseOpenedObject() {
    const Object* open = opened.get();
    if (open == nullptr) return;
    if (open->name() == kVacuumBoard && !usisivac) {
        usisivac = true;
        return;
    }
    if (open->name() == kMusicBoard && planPlaysHint()) {
        const std::vector<bool>& done = HintWithAssets::instance.get()->stepsDone;
        if (done.size() > kMusicBoardLastStep && done[kMusicBoardFirstStep] && !done[kMusicBoardLastStep]) return;
    }
    closeOpened(true);
}

void BackgroundController::CloseOpenedMiniGame() { closeOpened(true); }

void BackgroundController::Pressed() {
    AssetBarItem* item = heldItem();
    if (item == nullptr) return;
    if (item->sameTimeWithMinigame) {
        item->SetActiveOnScene();
        item->SetMoveBool(true);
        return;
    }
    if (opened.get() != nullptr) return;
    if (item->showedOnScene) {
        item->Deactivate();
    } else {
        item->SetActiveOnScene();
    }
}

void BackgroundController::Relesed() {
    if (AssetBarItem* item = heldItem()) item->Relesed();
}

void BackgroundController::CheckSound() {
    if (TurnOnSound* prompt = TurnOnSound::instance.get().get()) prompt->CheckSound();
}

void BackgroundController::DisableTouchFor(float sec) {
    DisableTouch();
    start(enableTouchAfter(sec));
}

Routine BackgroundController::enableTouchAfter(float sec) {
    co_await seconds(sec);
    EnableTouch();
}

void BackgroundController::takePointer() {
    const Camera* main = Camera::main();
    if (main == nullptr) return;
    const glm::vec2 screen = engine().input().pointerPosition();
    mousePos = glm::vec3(screen, kRoomDepth - main->transform().position().z);
    pointNew = main->screenToWorldPoint(mousePos);
}

void BackgroundController::whenPointerDown() {
    if (itemInHand()) return;
    takePointer();
    if (!doorOpened() && inDoorArea(pointNew, inPhysicsRoom())) lockedDoor = true;
}

void BackgroundController::whenPointerUp() {
    if (itemInHand()) return;
    takePointer();
    if (inDoorArea(pointNew, inPhysicsRoom()) && lockedDoor && !doorOpened()) {
        if (SoundsController* sounds = SoundsController::soundsController.get().get()) {
            sounds->PlaySound(SOUND_IDS::LOCKED_ITEM);
        }
    }
    lockedDoor = false;
}

// ---- BackgroundControllerMuzickoLvl1

void BackgroundControllerMuzickoLvl1::describe(Schema<BackgroundControllerMuzickoLvl1>& schema) {
    using Self = BackgroundControllerMuzickoLvl1;
    schema.inherit<RoomBackground>();
    schema.field("itemStaySelected", &Self::itemStaySelected);
    schema.operation("OpenObject", &Self::OpenObject)
        .operation("CloseOpenedObject", &Self::CloseOpenedObject)
        .operation("CloseOpenedMiniGame", &Self::CloseOpenedMiniGame)
        .operation("Pressed", &Self::Pressed)
        .operation("Relesed", &Self::Relesed)
        .operation("StaySelected", &Self::StaySelected);
}

void BackgroundControllerMuzickoLvl1::whenStarted() {
    instance = Ref<BackgroundControllerMuzickoLvl1>(this);
    addPanListener();
}

namespace {

/// The bar item of the music room's own bar whose item is in hand, or null.
AssetBarItemMuzickoLvl1* heldMusicItem() {
    Object* selected = AssetBarMuzickoLvl1::selected.get().get();
    return selected != nullptr ? selected->get<AssetBarItemMuzickoLvl1>() : nullptr;
}

}  // namespace

void BackgroundControllerMuzickoLvl1::OpenObject(Ref<Object> obj) {
    setHintDelay(kHintDelayForCloseUp);
    if (obj.get() != opened.get()) CloseOpenedObject();
    opened = obj;
    switchOtherCloseUps(obj.get(), false);
    if (AssetBarItemMuzickoLvl1* item = heldMusicItem()) item->Deactivate();
}

void BackgroundControllerMuzickoLvl1::CloseOpenedObject() { closeOpened(false); }
void BackgroundControllerMuzickoLvl1::CloseOpenedMiniGame() { closeOpened(false); }

void BackgroundControllerMuzickoLvl1::Pressed() {
    AssetBarItemMuzickoLvl1* item = heldMusicItem();
    if (item == nullptr || opened.get() != nullptr) return;
    if (item->showedOnScene) {
        item->Deactivate();
    } else {
        item->SetActiveOnScene();
    }
}

void BackgroundControllerMuzickoLvl1::Relesed() {
    // A drop target may ask during the release that the item stays selected: the item that was in hand at the
    // start is then selected twice, which puts it back and takes it up again.
    const Ref<AssetBarItemMuzickoLvl1> held = heldMusicItem();
    if (held.get() != nullptr && !itemStaySelected) held->Relesed();
    if (itemStaySelected && held.get() != nullptr) {
        held->Select();
        held->Select();
        itemStaySelected = false;
    }
}

void BackgroundControllerMuzickoLvl1::StaySelected() { itemStaySelected = true; }

}  // namespace lk
