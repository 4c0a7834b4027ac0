/*
 * Runs the fuse-box close-up in two ways: by tapping a piece and then its target, or by using an
 * item held in the inventory bar. `Click` keeps the tapped piece in the shared `clicked`, and the
 * target's handler then reads its name to accept or refuse it. Held items are recognised through
 * `AssetBar::selected` instead; they show a picture at the touch for a moment, or fire the contact
 * and drop events directly. The fuse in its slot finishes the level and then closes the view in
 * timed steps.
 */
#include "puzzles/physics/fuse_box/fuse_box.hpp"

#include <string_view>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "level/room/level.hpp"
#include "puzzles/physics/common/physics_links.hpp"

namespace lk {

LK_COMPONENT(Glinerica);
LK_COMPONENT(GlinericaCheck);
LK_COMPONENT(FuseBox);

namespace {

// The pieces and the bar items, by the names the canteen's template gives them.
constexpr std::string_view kTester = "Glinerica";
constexpr std::string_view kFuse = "Osigurac";
// These two are compared with the bar's selected item, the two above with the piece in `clicked`;
// the sets are not interchangeable.
constexpr std::string_view kTesterItem = "GlinericaAsset";
constexpr std::string_view kFuseItem = "OsiguracAsset";

constexpr int kBoxLevelsUp = 3;  ///< The fuse's slot lies this many levels under the box's object.

// The tester's collider: only its tip while it is held, the whole tester at rest.
constexpr glm::vec3 kTipCentre{1.39F, -1.13F, 0.0F};
// 0.3 by 0.3 against 1.2 by 4.3 at rest, so a held tester can pass its body over a contact point
// without touching it.
constexpr glm::vec3 kTipSize{0.3F, 0.3F, 1.0F};
constexpr glm::vec3 kRestCentre{0.4F, -0.2F, -0.5F};
constexpr glm::vec3 kRestSize{1.2F, 4.3F, 0.4F};

/// The highlight colour the items' highlights are left with: yellow, fully transparent.
constexpr Color kSpentHighlight{251.0F / 255.0F, 1.0F, 0.0F, 0.0F};

// Seconds.
constexpr float kFirstPutBack = 0.02F;
constexpr float kPictureLasts = 0.3F;
constexpr float kCloseAfter = 1.0F;
constexpr float kHideAfter = 1.0F;
constexpr float kCheerAfter = 1.0F;

// An empty hand matches no name.
bool holding(std::string_view name) {
    const Object* item = AssetBar::selected.get().get();
    return item != nullptr && item->name() == name;
}

// Accepts null and pieces without an animator, so callers can pass the current selection
// unchecked.
void setPlay(Object* piece, bool play) {
    if (piece == nullptr) return;
    if (auto* animator = piece->get<Animator>()) animator->setBool("play", play);
}

void setAll(const std::vector<Ref<Object>>& objects, bool active) {
    for (const Ref<Object>& o : objects) {
        if (Object* object = o.get()) object->setActive(active);
    }
}

void setSpriteEnabled(Object* object, bool enabled) {
    if (object == nullptr) return;
    if (auto* sprite = object->get<Sprite>()) sprite->setEnabled(enabled);
}

void shapeCollider(Object& piece, const glm::vec3& centre, const glm::vec3& size) {
    if (auto* box = piece.get<BoxCollider>()) {
        box->center = centre;
        box->size = size;
    }
}

// The item, its highlight object and the image on it may each be missing; then nothing is
// coloured.
void setHighlight(AssetBarItem* item, const Color& colour) {
    Object* highlight = item != nullptr ? item->backgroundColor.get() : nullptr;
    if (auto* image = highlight != nullptr ? highlight->get<Image>() : nullptr) image->color = colour;
}

// Fires whether or not the relay has a contact recorded, unlike `GlinericaCheck::Check`.
void fireRelay(const Ref<Object>& holder) {
    const Object* object = holder.get();
    if (auto* relay = object != nullptr ? object->get<TriggerEventTwo>() : nullptr) relay->onOtherEnter.fire();
}

}  // namespace

// ---- Glinerica

void Glinerica::describe(Schema<Glinerica>& schema) {
    using Self = Glinerica;
    schema.field("lvl", &Self::lvl)
        .field("anim", &Self::anim)
        .field("oldPos", &Self::oldPos)
        .field("ObjToShow", &Self::ObjToShow)
        .field("ObjToHide", &Self::ObjToHide)
        .field("glinericaSprite", &Self::glinericaSprite)
        .field("osiguracSprite", &Self::osiguracSprite)
        .field("glinericaAsset", &Self::glinericaAsset)
        .field("osiguracAsset", &Self::osiguracAsset)
        .field("offset", &Self::offset);
    schema.operation("Click", &Self::Click)
        .operation("OnRightClick", &Self::OnRightClick)
        .operation("OnOsiguracClick", &Self::OnOsiguracClick)
        .operation("clearClicked", &Self::clearClicked)
        .operation("Press", &Self::Press)
        .operation("Release", &Self::Release)
        .operation("osiguracPress", &Self::osiguracPress)
        .operation("osiguracRelease", &Self::osiguracRelease)
        .operation("CheckClick", &Self::CheckClick)
        .operation("BackGroundColorYellow", &Self::BackGroundColorYellow);
}

// The old selection stops before the new one starts. When the same piece is tapped twice both are
// the same object, and the other order would leave its "play" off while it is still selected.
void Glinerica::Click() {
    setPlay(clicked.get().get(), false);
    setPlay(&object(), true);
    clicked = Ref<Object>(object());
}

// Only the tester is accepted here. Another selected piece is deselected, so the player has to tap
// a piece again; an accepted tester stays in `clicked`.
void Glinerica::OnRightClick() {
    Object* selected = clicked.get().get();
    if (selected == nullptr) return;
    if (selected->name() == kTester) {
        setPlay(&object(), false);
        object().setActive(false);
        // Showing comes before hiding, so an object in both lists ends up hidden.
        setAll(ObjToShow, true);
        setAll(ObjToHide, false);
        return;
    }
    setPlay(selected, false);
    clicked = nullptr;
}

// With nothing or another piece selected the tap changes nothing, and that piece stays selected.
void Glinerica::OnOsiguracClick() {
    const Object* selected = clicked.get().get();
    if (selected == nullptr || selected->name() != kFuse) return;
    Object* box = physics_links::ancestor(object(), kBoxLevelsUp);
    if (box != nullptr) {
        if (auto* collider = box->get<BoxCollider>()) engine().destroy(collider);
    }
    setPlay(&object(), false);
    if (Level* level = lvl.get()) level->FinishLevel();
    // The fuse is still in `clicked`, so without this another tap on the slot would finish the
    // level again.
    if (auto* collider = object().get<BoxCollider>()) collider->setEnabled(false);
    setSpriteEnabled(&object(), false);
    setAll(ObjToShow, true);
    setAll(ObjToHide, false);
    start(closeAfterFuse(box));
}

// Two waits in a row: "Front" goes false 1 s after the fuse is in, and the box is hidden 1 s after
// that, at 2 s, which leaves the animator a second to play. The box is kept as a `Ref` across the
// waits and tested again before use.
Routine Glinerica::closeAfterFuse(Object* box) {
    const Ref<Object> keep = box != nullptr ? Ref<Object>(*box) : Ref<Object>();
    co_await seconds(kCloseAfter);
    if (Animator* animator = anim.get()) animator->setBool("Front", false);
    co_await seconds(kHideAfter);
    if (Object* b = keep.get()) b->setActive(false);
}

void Glinerica::clearClicked() {
    setPlay(clicked.get().get(), false);
    clicked = nullptr;
}

// Has to come before `Release`, which puts the piece at whatever `oldPos` holds. The picture swap
// turns child 0 off and the piece's own sprite on; `Release` reverses both.
void Glinerica::Press() {
    oldPos = object().transform().position();
    if (object().childCount() > 0) setSpriteEnabled(&object().child(0), false);
    setSpriteEnabled(&object(), true);
    shapeCollider(object(), kTipCentre, kTipSize);
}

void Glinerica::Release() {
    setSpriteEnabled(&object(), false);
    if (object().childCount() > 0) setSpriteEnabled(&object().child(0), true);
    // Back to the full shape, so the resting tester can be picked up anywhere on its body.
    shapeCollider(object(), kRestCentre, kRestSize);
    object().transform().setPosition(oldPos);
}

// The fuse needs only its position kept; its picture and collider stay the same while it is
// dragged.
void Glinerica::osiguracPress() { oldPos = object().transform().position(); }
void Glinerica::osiguracRelease() { object().transform().setPosition(oldPos); }

// One item is selected at a time, so at most one of the two flags is true, and below "not the
// tester" means the fuse.
void Glinerica::CheckClick() {
    const bool tester = holding(kTesterItem);
    const bool fuse = holding(kFuseItem);
    if (!tester && !fuse) return;
    const Camera* camera = Camera::main();
    if (camera != nullptr) {
        // The touch taken on the plane of the tapped object.
        const glm::vec2 touch = engine().input().pointerPosition();
        // The distance along z from the camera to this object: with the camera at z -10 and the
        // object at z 0 it is 10, and the picture lands at the object's depth.
        const float depth = object().transform().position().z - camera->object().transform().position().z;
        const glm::vec3 point = camera->screenToWorldPoint(glm::vec3(touch, depth));
        Object* picture = (tester ? glinericaSprite : osiguracSprite).get();
        if (picture != nullptr) {
            picture->setActive(true);
            // Only the tester is shifted by `offset`; the fuse's picture sits right on the touch
            // point.
            picture->transform().setPosition(tester ? point + offset : point);
        }
    }
    start(putItemsBack());
}

// Both items are handled without asking which one was in hand.
void Glinerica::putBothBack() const {
    if (AssetBarItem* item = glinericaAsset.get()) item->Deactivate();
    if (AssetBarItem* item = osiguracAsset.get()) item->Deactivate();
}

// The first put-back waits 0.02 s, so this routine leaves the selection alone while the tap itself
// is handled. The second comes at 0.32 s and also covers an item activated again while the picture
// was showing. The highlights and the pictures are cleared in the same step.
Routine Glinerica::putItemsBack() {
    co_await seconds(kFirstPutBack);
    putBothBack();
    co_await seconds(kPictureLasts);
    putBothBack();
    BackGroundColorYellow();
    if (Object* tester = glinericaSprite.get()) {
        // The glow is switched off on its own as well, so the tester does not bring it back the
        // next time it is shown.
        if (tester->childCount() > 0) tester->child(0).setActive(false);
        tester->setActive(false);
    }
    if (Object* fuse = osiguracSprite.get()) fuse->setActive(false);
}

// The colour has alpha 0, so in effect this makes both highlights invisible.
void Glinerica::BackGroundColorYellow() {
    setHighlight(glinericaAsset.get(), kSpentHighlight);
    setHighlight(osiguracAsset.get(), kSpentHighlight);
}

// ---- GlinericaCheck

void GlinericaCheck::describe(Schema<GlinericaCheck>& schema) {
    schema.field("TriggerObj", &GlinericaCheck::TriggerObj);
    schema.operation("Check", &GlinericaCheck::Check)
        .operation("Clear", &GlinericaCheck::Clear)
        .operation("PlayGlinericaCheck", &GlinericaCheck::PlayGlinericaCheck);
}

// A tester that is not recorded in `otherObj` at this moment fires nothing.
void GlinericaCheck::Check() {
    const Object* holder = TriggerObj.get();
    auto* relay = holder != nullptr ? holder->get<TriggerEventTwo>() : nullptr;
    if (relay != nullptr && relay->otherObj.get() != nullptr) relay->onOtherEnter.fire();
}

// Forgets the recorded contact, so `Check` does nothing until `otherObj` is set again.
void GlinericaCheck::Clear() {
    const Object* holder = TriggerObj.get();
    if (auto* relay = holder != nullptr ? holder->get<TriggerEventTwo>() : nullptr) relay->otherObj = nullptr;
}

void GlinericaCheck::PlayGlinericaCheck() { physics_links::playSound(SOUND_IDS::PHASOMETER); }

// ---- FuseBox

void FuseBox::describe(Schema<FuseBox>& schema) {
    using Self = FuseBox;
    schema.field("TriggerObj", &Self::TriggerObj)
        .field("atmc", &Self::atmc)
        .field("praznoMesto", &Self::praznoMesto)
        .field("zoomX10", &Self::zoomX10)
        .field("fade", &Self::fade);
    schema.operation("TurnFadeOn", &Self::TurnFadeOn)
        .operation("CheckPokvaren", &Self::CheckPokvaren)
        .operation("CheckOsigurac", &Self::CheckOsigurac)
        .operation("DelayBoxCollider", &Self::DelayBoxCollider);
}

// A tap brings no tip into contact, so the relay is fired without looking at `otherObj`.
void FuseBox::CheckPokvaren() {
    if (holding(kTesterItem)) fireRelay(TriggerObj);
}

// Fires the drop event on the controller directly, so the fuse need not be dragged to the slot;
// with another item or an empty hand nothing happens.
void FuseBox::CheckOsigurac() {
    if (!holding(kFuseItem)) return;
    if (AssetItemMouseController* fuse = atmc.get()) fuse->onDestinationRelesed.fire();
}

// Copies the whole colour, alpha included, so the empty slot fades together with the zoom picture.
// If either sprite is missing the slot keeps its colour.
void FuseBox::everyFrame() {
    if (!fade) return;
    Sprite* empty = praznoMesto.get();
    const Sprite* zoom = zoomX10.get();
    if (empty != nullptr && zoom != nullptr) empty->color = zoom->color;
}

// Only the sound is delayed. The collider's removal is requested at once, before the wait begins.
void FuseBox::DelayBoxCollider() {
    if (auto* box = object().get<BoxCollider>()) engine().destroy(box);
    start(cheer());
}

Routine FuseBox::cheer() {
    co_await seconds(kCheerAfter);
    physics_links::playSound(SOUND_IDS::ACHIEVEMENT);
}

}  // namespace lk
