#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace lk {

class Button;
class Object;

/// What the hint components ask of the room around them: the level, the level host, the room camera, the room
/// background with its close-ups, the tap events and the help dialog. Each answer is gathered here, so that the
/// hint code reads the same whichever of those parts a room carries.
namespace room {

/// The room's door has been opened by solving it.
bool doorOpened();
/// Where an object is in the world: its position, or, for an element of the interface, the middle of its laid-out
/// rectangle, which its own position does not follow.
glm::vec3 worldPointOf(const Object& object);
/// The screen point, in pixels from the bottom left, at which the main camera shows an object (an element of the
/// interface where its canvas shows it); none when nothing shows it.
bool screenPointOf(const Object& object, glm::vec2& screen);
/// The level's ID (0..139), or -1 with no level loaded.
int levelId();
/// The level host's level ID now loaded, or -1 without a level host.
int currentLevelID();
/// The level screen's hint and skip buttons of the level host; null without a level host.
Button* hostHintButton();
Button* hostSkipButton();
/// Whether the level screen layer is active.
bool levelScreenActive();
/// Closes the level's in-level dialog layer.
void closeLevelDialogs();

/// The close-up open now in whichever room background exists (the music room has its own); null when none is open
/// or the room has no background.
Object* openCloseUp();
/// Whether a room background exists at all.
bool hasBackground();
/// Whether the object is one of the close-ups of whichever room background exists.
bool isCloseUp(const Object& object);
/// The room background's close-ups, in its order.
std::vector<Object*> closeUps();
/// Whether the object opens a close-up (carries the close-up component).
bool opensCloseUp(const Object& object);

/// The room camera: asks for a zoom-out to the whole room after `seconds` unless the camera is locked.
void zoomOutAndDisableZoom(float seconds);
/// Switches pinch zoom on or off.
void setZoomEnabled(bool enabled);
/// The class-wide switch of pinch zoom, set directly.
void setZoomSwitch(bool enabled);
/// Lets taps reach scene objects, or blocks them.
void setTouchInteractable(bool interactable);

/// Scene object tap events on the object: whether it has them, and switching them with all their listeners.
bool hasTapEvents(const Object& object);
void enableAllTapEvents(Object& object);
void disableAllTapEvents(Object& object);
/// Interface tap events on the object: whether it has them, and switching them on or off.
bool hasInterfaceTapEvents(const Object& object);
void setInterfaceTapEventsEnabled(Object& object, bool enabled);
/// Every interface and 2D tap-event component under `root`, switched on exactly when it sits on `keep`, or all on
/// (all off) when `keep` is null and `allOn` says so.
void setTapEventsUnder(Object& root, const Object* keep, bool allOn);

/// The help dialog's free repeat-hint button shown (and its ask-us object hidden), or the reverse.
void showRepeatHint(bool show);
/// Back-key handling switched on or off for the whole game.
void setBackKeyListening(bool listen);

}  // namespace room
}  // namespace lk
