/*
 * Free functions that let other code ask about the room and switch parts of it without touching
 * the level, camera and screen classes directly. Most of them look up a singleton at the moment of
 * the call and keep nothing between calls, so an answer holds only for that moment. When the
 * singleton is absent, queries give a neutral answer (false, null, -1 or an empty list) and
 * commands do nothing. The plain static flags, such as those for zoom and touch, are read or
 * written with no such check.
 */
#include "level/hints/room_links.hpp"

#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "level/screens/help_screen.hpp"

namespace lk::room {

bool doorOpened() { return Level::doorOpened; }

// An interface element on a canvas is measured by its rectangle, so its pivot doesn't matter:
// corners 0 and 2 at (0, 0) and (4, 2) give (2, 1). A rectangle without a canvas falls back to the
// transform's position, like a world object.
glm::vec3 worldPointOf(const Object& object) {
    if (const auto* rect = object.get<RectTransform>(); rect != nullptr && rect->canvas() != nullptr) {
        const auto corners = rect->worldCorners();
        return (corners[0] + corners[2]) * 0.5F;
    }
    return object.transform().position();
}

// `screen` is written only when the result is true, so check the result before using it. The main
// camera is needed only for objects that aren't on a canvas.
bool screenPointOf(const Object& object, glm::vec2& screen) {
    if (const auto* rect = object.get<RectTransform>(); rect != nullptr && rect->canvas() != nullptr) {
        screen = rect->canvas()->toScreen(worldPointOf(object));
        return true;
    }
    const Camera* camera = Camera::main();
    if (camera == nullptr) return false;
    screen = glm::vec2(camera->worldToScreenPoint(object.transform().position()));
    return true;
}

int levelId() {
    const Level* level = Level::instance.get().get();
    return level != nullptr ? level->id : -1;
}

// Gives -1 without a controller, whatever the static id still holds. `levelId` reads its number
// from the level object instead.
int currentLevelID() { return LevelController::instance.get() ? LevelController::currentLevelID.get() : -1; }

Button* hostHintButton() {
    const LevelController* host = LevelController::instance.get().get();
    return host != nullptr ? host->useHintBtn.get() : nullptr;
}

Button* hostSkipButton() {
    const LevelController* host = LevelController::instance.get().get();
    return host != nullptr ? host->useSkipBtn.get() : nullptr;
}

bool levelScreenActive() {
    const LevelController* host = LevelController::instance.get().get();
    const Object* screen = host != nullptr ? host->LevelUI.get() : nullptr;
    return screen != nullptr && screen->activeInHierarchy();
}

void closeLevelDialogs() {
    const LevelController* host = LevelController::instance.get().get();
    if (Object* dialogs = host != nullptr ? host->LevelUIDialogs.get() : nullptr) dialogs->setActive(false);
}

namespace {

/// The room background that exists: the usual one, or the music room's.
RoomBackground* background() {
    // The usual background wins if both exist.
    if (BackgroundController* usual = BackgroundController::instance.get().get()) return usual;
    return BackgroundControllerMuzickoLvl1::instance.get().get();
}

TouchController* roomCamera() { return TouchController::instance.get().get(); }

}  // namespace

// Null means either that there is no background or that nothing is open; `hasBackground` tells the
// two apart.
Object* openCloseUp() {
    RoomBackground* room = background();
    return room != nullptr ? room->opened.get() : nullptr;
}

bool hasBackground() { return background() != nullptr; }

bool isCloseUp(const Object& object) {
    RoomBackground* room = background();
    // The cast is there only because the lookup takes a reference to a non-const object.
    return room != nullptr && room->IsMiniGame(Ref<Object>(const_cast<Object*>(&object)));
}

std::vector<Object*> closeUps() {
    std::vector<Object*> found;
    if (RoomBackground* room = background()) {
        for (const Ref<Object>& closeUp : room->miniGames) {
            // Empty references are skipped, so positions can differ from those in `miniGames`:
            // with the second of three empty, the third lands at index 1.
            if (Object* o = closeUp.get()) found.push_back(o);
        }
    }
    return found;
}

bool opensCloseUp(const Object& object) { return object.get<MiniGameContrloller>() != nullptr; }

void zoomOutAndDisableZoom(float seconds) {
    if (TouchController* camera = roomCamera()) camera->ZoomOutAndDisableZoom(seconds);
}

void setZoomEnabled(bool enabled) { TouchController::zoomEnabled = enabled; }

// Writes the same flag as `setZoomEnabled`, so whichever is called last decides.
void setZoomSwitch(bool enabled) { TouchController::zoomEnabled = enabled; }

void setTouchInteractable(bool interactable) { TouchController::interactable = interactable; }

bool hasTapEvents(const Object& object) { return object.get<ObjectClickEvents>() != nullptr; }

void enableAllTapEvents(Object& object) {
    if (auto* events = object.get<ObjectClickEvents>()) events->EnableAll();
}

void disableAllTapEvents(Object& object) {
    if (auto* events = object.get<ObjectClickEvents>()) events->DisableAll();
}

bool hasInterfaceTapEvents(const Object& object) { return object.get<UIObjectClickEvents>() != nullptr; }

void setInterfaceTapEventsEnabled(Object& object, bool enabled) {
    if (auto* events = object.get<UIObjectClickEvents>()) events->setEnabled(enabled);
}

void setTapEventsUnder(Object& root, const Object* keep, bool allOn) {
    // A non-null `keep` overrides `allOn`: just the components sitting on that very object stay
    // on, and those on its children go off. With a null `keep`, `allOn` decides for the whole
    // tree.
    const auto on = [&](const Component& c) { return keep != nullptr ? &c.object() == keep : allOn; };
    for (auto* events : root.getAllInChildren<UIObjectClickEvents>()) events->setEnabled(on(*events));
    for (auto* events : root.getAllInChildren<ObjectClickEvents2D>()) events->setEnabled(on(*events));
}

void showRepeatHint(bool show) {
    // Without a help screen the request is dropped, not remembered for one that appears later.
    if (HelpScreen* help = HelpScreen::instance.get().get()) help->EnableReapeatHint(show);
}

void setBackKeyListening(bool listen) { BackButton::listenEscape = listen; }

}  // namespace lk::room
