#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"

namespace lk {

class Animator;
class AssetBarItem;
class AssetItemMouseController;
class Level;
class Sprite;

/// A piece of the fuse-box close-up that a tap selects (the phase tester, a fuse) or that takes the selected piece
/// (the tester's target, the fuse's slot), and the close-up's own tap area, which shows an item in hand where it is
/// dropped. The tester's bar item is named "GlinericaAsset" and the fuse's "OsiguracAsset". A piece has a sprite, a
/// child 0 with its at-rest picture, a box collider and an animator with the bool "play".
class Glinerica final : public Component {
public:
    /// The piece selected by the last tap, or none; shared by every piece and cleared when one starts.
    static inline ClassWide<Ref<Object>> clicked;
    Ref<Level> lvl;                      ///< The room, finished by the fuse in its slot.
    Ref<Animator> anim;                  ///< The close-up's animator, with the bool "Front".
    glm::vec3 oldPos{0.0F};              ///< The piece's position when its drag began.
    std::vector<Ref<Object>> ObjToShow;  ///< Shown when this piece is used.
    std::vector<Ref<Object>> ObjToHide;  ///< Hidden when this piece is used.
    Ref<Object> glinericaSprite;         ///< The tester shown where it is dropped on the close-up; child 0 is its glow.
    Ref<Object> osiguracSprite;          ///< The fuse shown where it is dropped on the close-up.
    Ref<AssetBarItem> glinericaAsset;
    Ref<AssetBarItem> osiguracAsset;
    glm::vec3 offset{0.0F};  ///< Where the tester's picture sits from the touch point, in world units.

    static void describe(Schema<Glinerica>& schema);

    /// A tap on a piece: it becomes the selected one.
    void Click();
    /// A tap on the tester's target.
    void OnRightClick();
    /// A tap on the fuse's slot: with the fuse selected it goes in and finishes the room.
    void OnOsiguracClick();
    void clearClicked();
    /// The tester picked up: it shows its working picture and only its tip takes contacts.
    void Press();
    /// The tester let go: it springs back to where its drag began.
    void Release();
    void osiguracPress();
    void osiguracRelease();
    /// A tap on the close-up with an item in hand shows that item's picture there for a moment.
    void CheckClick();
    void BackGroundColorYellow();

protected:
    void whenStarted() override { clicked = nullptr; }

private:
    Routine closeAfterFuse(Object* box);
    Routine putItemsBack();
    void putBothBack() const;
};

/// A contact point of the phase tester: its relay reports the tester's tip, and a check fires the relay again.
class GlinericaCheck final : public Component {
public:
    Ref<Object> TriggerObj;  ///< Carries the contact point's `TriggerEventTwo`.

    static void describe(Schema<GlinericaCheck>& schema);

    /// Fires the relay's enter event while the tester's tip is recorded in it.
    void Check();
    void Clear();
    void PlayGlinericaCheck();
};

/// The fuse box: a tap with the tester counts as a touch of its contact, a tap with the fuse as the fuse's drop on
/// its slot, and once the fuse is in, the empty slot's picture follows the zoom picture's colour.
class FuseBox final : public Component {
public:
    Ref<Object> TriggerObj;              ///< Carries the box's `TriggerEventTwo`.
    Ref<AssetItemMouseController> atmc;  ///< The new fuse in hand.
    Ref<Sprite> praznoMesto;             ///< The empty slot.
    Ref<Sprite> zoomX10;                 ///< The zoom picture whose colour the empty slot takes.
    bool fade = false;                   ///< The empty slot follows the zoom picture every frame.

    static void describe(Schema<FuseBox>& schema);

    void TurnFadeOn() { fade = true; }
    void CheckPokvaren();
    void CheckOsigurac();
    /// The box takes no more taps; the success sound follows a second later.
    void DelayBoxCollider();

protected:
    void everyFrame() override;

private:
    Routine cheer();
};

}  // namespace lk
