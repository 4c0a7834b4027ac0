#include "level/hints/room_links.hpp"

#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "foundation/dialogs/on_start.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"
#include "level/screens/help_screen.hpp"

namespace lk::room {

bool doorOpened() { return Level::doorOpened; }

int levelId() {
    const Level* level = Level::instance.get().get();
    return level != nullptr ? level->id : -1;
}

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

Object* openCloseUp() {
    // BackgroundController::instance ? BackgroundController::instance->opened.get()
    //   : BackgroundControllerMuzickoLvl1::instance ? BackgroundControllerMuzickoLvl1::instance->opened.get() : nullptr
    return nullptr;
}

bool hasBackground() {
    // return BackgroundController::instance || BackgroundControllerMuzickoLvl1::instance;
    return false;
}

bool isCloseUp(const Object& /*object*/) {
    // return BackgroundController::instance && BackgroundController::instance->IsMiniGame(object);
    return false;
}

std::vector<Object*> closeUps() {
    // for each close-up of BackgroundController::instance->miniGames
    return {};
}

void closeOpenCloseUp() {
    // BackgroundController::instance->CloseOpenedObject();
}

void stopBackgroundRoutines() {
    // BackgroundController::instance->stopAll();
}

bool opensCloseUp(const Object& /*object*/) {
    // return object.get<MiniGameContrloller>() != nullptr;
    return false;
}

void zoomOutAndDisableZoom(float /*seconds*/) {
    // TouchController::instance->ZoomOutAndDisableZoom(seconds);
}

void setZoomEnabled(bool /*enabled*/) {
    // TouchController::instance->SetZoomEnabled(enabled);
}

void setZoomSwitch(bool /*enabled*/) {
    // TouchController::zoomEnabled = enabled;
}

void setTouchInteractable(bool /*interactable*/) {
    // TouchController::instance->SetInteractable(interactable);
}

bool hasTapEvents(const Object& /*object*/) {
    // return object.get<ObjectClickEvents>() != nullptr;
    return false;
}

void enableAllTapEvents(Object& /*object*/) {
    // object.get<ObjectClickEvents>()->EnableAll();
}

void disableAllTapEvents(Object& /*object*/) {
    // object.get<ObjectClickEvents>()->DisableAll();
}

bool hasInterfaceTapEvents(const Object& /*object*/) {
    // return object.get<UIObjectClickEvents>() != nullptr;
    return false;
}

void setInterfaceTapEventsEnabled(Object& /*object*/, bool /*enabled*/) {
    // object.get<UIObjectClickEvents>()->setEnabled(enabled);
}

void setTapEventsUnder(Object& /*root*/, const Object* /*keep*/, bool /*allOn*/) {
    // for each UIObjectClickEvents and ObjectClickEvents2D c under root (inactive included):
    //   c->setEnabled(keep ? &c->object() == keep : allOn);
}

void showRepeatHint(bool show) {
    if (HelpScreen* help = HelpScreen::instance.get().get()) help->EnableReapeatHint(show);
}

void setBackKeyListening(bool listen) { BackButton::listenEscape = listen; }

}  // namespace lk::room
