#include "level/hints/room_links.hpp"

#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"

namespace lk::room {

bool doorOpened() {
    // return Level::doorOpened;
    return false;
}

int levelId() {
    // return Level::instance ? Level::instance->id : -1;
    return -1;
}

int currentLevelID() {
    // return LevelController::instance ? LevelController::currentLevelID : -1;
    return -1;
}

Button* hostHintButton() {
    // return LevelController::instance ? LevelController::instance->useHintBtn.get() : nullptr;
    return nullptr;
}

Button* hostSkipButton() {
    // return LevelController::instance ? LevelController::instance->useSkipBtn.get() : nullptr;
    return nullptr;
}

bool levelScreenActive() {
    // return LevelController::instance && LevelController::instance->LevelUI->activeInHierarchy();
    return false;
}

void closeLevelDialogs() {
    // LevelController::instance->LevelUIDialogs->setActive(false);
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

void showRepeatHint(bool /*show*/) {
    // HelpScreen::instance->EnableReapeatHint(show);
}

void setBackKeyListening(bool /*listen*/) {
    // BackButton::listenEscape = listen;
}

}  // namespace lk::room
