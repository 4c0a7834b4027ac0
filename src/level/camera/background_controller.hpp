#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "level/room/room_check.hpp"

namespace lk {

/// What both kinds of room background share: the room's close-ups, the open one, and the background's own collider.
/// Only one close-up is open at a time; the others take no taps meanwhile.
class RoomBackground : public Component, public RoomRequirements {
public:
    std::vector<Ref<Object>> miniGames;  ///< The room's close-ups, each with a `MiniGameContrloller`.
    Ref<Object> opened;                  ///< The open close-up, or none.

    static void describe(Schema<RoomBackground>& schema);

    /// The background's own collider off: taps on the bare background are ignored.
    void DisableTouch();
    void EnableTouch();
    bool IsMiniGame(Ref<Object> o) const;

    /// Its own collider and tap events, and a closing component on every close-up.
    void checkRoom(RoomCheck& check) const override;

protected:
    /// Switches the colliders of every close-up but `except` (which may be none).
    void switchOtherCloseUps(const Object* except, bool on) const;
    /// Closes the open close-up, if any: its closing reactions run and the other close-ups take taps again, unless a
    /// hint is playing. With `idleArrow`, the help arrow waits its closing time again.
    void closeOpened(bool idleArrow);
    /// Makes the one-finger drag on this background pan the zoomed camera.
    void addPanListener();
};

/// The room background of a level template: it covers the room picture with a collider, opens and closes the
/// room's close-ups, places or puts back the item in hand when the bare background is tapped, lets a drag pan the
/// zoomed camera, and plays the locked sound when the closed door is tapped.
class BackgroundController final : public RoomBackground {
public:
    static inline ClassWide<Ref<BackgroundController>> instance;  ///< The current room's background.
    glm::vec3 pointNew{0.0F};  ///< The last press or release on the room plane, in world units.
    glm::vec3 mousePos{0.0F};  ///< Its screen position in pixels, with the depth in z.
    bool lockedDoor = false;   ///< The last press on the background fell inside the door.
    /// The first request to close the close-up "ploca" has been absorbed; that close-up is only closed by the next.
    bool usisivac = false;

    static void describe(Schema<BackgroundController>& schema);

    /// Opens close-up `obj`: the camera glides to rest with zoom off, any other open close-up closes first, and the
    /// other close-ups take no taps.
    void OpenObject(Ref<Object> obj);
    /// Closes the open close-up, except for the two close-ups whose puzzles hold it open.
    void CloseOpenedObject();
    /// Closes the open close-up, whichever it is.
    void CloseOpenedMiniGame();
    /// A press on the bare background with an item in hand shows that item at the finger, or puts it back.
    void Pressed();
    /// A release with an item in hand drops it at the finger.
    void Relesed();
    /// Asks the player to turn the sound on where a close-up relies on it.
    void CheckSound();
    /// The background's collider off now and on again after `sec` seconds of game time.
    void DisableTouchFor(float sec);

protected:
    void whenCreated() override;
    void whenStarted() override;
    void whenPointerDown() override;
    void whenPointerUp() override;

private:
    Routine enableTouchAfter(float sec);
    /// Takes the pointer onto the room plane through the main camera into `pointNew` and `mousePos`.
    void takePointer();
};

/// The room background of the music room, which has its own inventory bar: no zoom-out, sound check or door sound,
/// and an item in hand that a drop target may keep selected.
class BackgroundControllerMuzickoLvl1 final : public RoomBackground {
public:
    static inline ClassWide<Ref<BackgroundControllerMuzickoLvl1>> instance;  ///< Set when it starts.
    bool itemStaySelected = false;  ///< The item in hand stays selected after the current release.

    static void describe(Schema<BackgroundControllerMuzickoLvl1>& schema);

    void OpenObject(Ref<Object> obj);
    void CloseOpenedObject();
    void CloseOpenedMiniGame();
    void Pressed();
    void Relesed();
    /// Bound to drop targets that keep the item in hand.
    void StaySelected();

protected:
    void whenStarted() override;
};

/// Whether a point of the room plane lies on the door, bounds included; the physics room's door is wider.
bool inDoorArea(const glm::vec3& point, bool physicsRoom);

}  // namespace lk
