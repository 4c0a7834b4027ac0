/*
 * Brings collected items into the inventory bar, merges or removes them there, and holds the level
 * canvas's scale. A pick-up goes from AcitvateAsset through reserve, which moves the item's slot
 * into a free position, to fly, which starts the PickUpFlight on the pick-up object; that flight
 * then runs frame by frame and ends by showing the slot's bar item. The class-wide selected and
 * takenAssetSpace are the shared state: bar items write the first, and the second is indexed by
 * position, so slot moves and its entries must change together. The bar has to start before a
 * position can be reserved, because the array gets its size there.
 */
#include "level/inventory/asset_bar.hpp"

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_group.hpp"
#include "level/camera/field_of_view.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/inventory/inventory_rules.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "level/screens/level_complete.hpp"

namespace lk {

LK_COMPONENT(AssetBar);
LK_COMPONENT(AssetBarMuzickoLvl1);
LK_COMPONENT(AssetToAssetbar);
LK_COMPONENT(AssetToAssetBarMuzickoLvl1);
LK_COMPONENT(AssetBarHelper);

namespace {

constexpr float kArrival = 0.3F;        ///< World units on each axis within which a flight has arrived.
constexpr float kGrownBy = 0.5F;        ///< How much larger than its room scale the picture grows first.
constexpr float kGrownClose = 0.01F;    ///< How close to the grown scale the growing phase ends.
constexpr int kFlyingSortingOrder = 5;  ///< The pick-up object's sprite draws in front while it flies.
constexpr float kDelayedPickUp = 1.0F;  ///< Seconds before a delayed pick-up flies.
/// The tutorial's canvas keeps the scale of its first child.
constexpr std::string_view kTutorialCanvas = "TutorialUI";

/// The bar item of a slot, or null.
template <typename F>
InventoryBarItem<F>* barItemOf(Object& slot) {
    // Child 0 of a slot is its bar item by the rule checkRoom enforces. An empty slot is answered
    // here, before child 0 is asked for; a child without the component also gives null.
    if (slot.childCount() == 0) return nullptr;
    return slot.child(0).get<InventoryBarItem<F>>();
}

// Switches only the slot's own frame image; the bar item and the highlight are children and keep
// their state.
void showImage(Object& slot, bool shown) {
    if (Image* image = slot.get<Image>()) image->setEnabled(shown);
}

}  // namespace

// ---- the bar, shared by both inventories

template <typename F>
void InventoryBar<F>::whenStarted() {
    // The column must be known before CalculateAssetBar at the end of this method, which writes to
    // it without a null check.
    vlg = object().get<LayoutGroup>();
    ItemInHand<F>::counter = 0;
    if (Object* parent = object().parent()) {
        if (Canvas* canvas = parent->get<Canvas>()) {
            canvas->camera = Camera::main();
            canvas->mode = CanvasMode::CameraPlane;
        }
    }
    // Positions are counted once, here. With 8 children lastSibling is 7 and the array has 8 free
    // entries; a child added later lies outside the array, and takenIndex answers -1 for it.
    const auto children = static_cast<int>(object().childCount());
    lastSibling = children - 1;
    takenAssetSpace = std::vector<bool>(static_cast<std::size_t>(children), false);
    CalculateAssetBar();
}

// Only the top (z) and bottom (w) insets and the spacing are written, so the column's other two
// insets keep the values set in content.
template <typename F>
void InventoryBar<F>::CalculateAssetBar() {
    const BarLayout layout = barLayoutFor(static_cast<int>(SetCameraFieldOfView::myAspectRatio.get()));
    LayoutGroup& column = *vlg;
    column.padding.z = static_cast<float>(layout.top);
    column.padding.w = static_cast<float>(layout.bottom);
    column.setSpacing(static_cast<float>(layout.spacing));
}

// Deactivate on the held bar item is what empties selected, so a caller that gets true has used up
// its tap and should stop there.
template <typename F>
bool InventoryBar<F>::putBackHeld() {
    Object* held = selected.get().get();
    if (held == nullptr) return false;
    if (auto* barItem = held->get<InventoryBarItem<F>>()) barItem->Deactivate();
    return true;
}

// The answer holds only until the next setSiblingIndex, so callers read it before they move a
// slot. With 6 entries, a slot at index 5 gives 5 and one at index 6 gives -1.
template <typename F>
int InventoryBar<F>::takenIndex(const Object& slot) {
    const auto position = static_cast<int>(slot.siblingIndex());
    return position < static_cast<int>(takenAssetSpace.get().size()) ? position : -1;
}

// Works by a swap through the end of the column. With children A B C D, position 1 free and D to
// come in, B goes last (A C D B) and D goes to 1 (A D C B), so C is back at 2, where its entry
// expects it. If the slot already stands at the free position, the two moves cancel out.
template <typename F>
bool InventoryBar<F>::reserve(int indexInArray) {
    // A reference, not a copy: the write below has to reach the class-wide array.
    std::vector<bool>& taken = takenAssetSpace;
    const int p = firstFreePosition(taken);
    // A full bar is refused before anything moves, so a false answer leaves order and entries as
    // they were.
    if (p < 0) return false;
    Object& slot = *assets.at(static_cast<std::size_t>(indexInArray));
    object().child(static_cast<std::size_t>(p)).setSiblingIndex(static_cast<std::size_t>(lastSibling.get()));
    slot.setSiblingIndex(static_cast<std::size_t>(p));
    taken[static_cast<std::size_t>(p)] = true;
    return true;
}

// The flight reads its slot's position as it goes, so the slot should be in its final place first;
// that is why reserve comes before this in the pick-up methods.
template <typename F>
void InventoryBar<F>::fly(int indexInArray) {
    Object& pickUp = *assetsOnScene.at(static_cast<std::size_t>(indexInArray));
    Ref<PickUpFlight<F>> flight(pickUp.get<PickUpFlight<F>>());
    flight->AddToAssetAnimStart();
}

template <typename F>
void InventoryBar<F>::AcitvateAsset(int indexInArray) {
    // The held item going back uses up the whole tap, and neither a position nor a flight follows.
    // With empty hands and a full bar the tap has no effect.
    if (putBackHeld()) return;
    if (reserve(indexInArray)) fly(indexInArray);
}

template <typename F>
void InventoryBar<F>::RemoveFromAssets(Ref<Object> assetForRemove) {
    // The slot itself stays active and in place; only its entry is freed, so the next reserve that
    // finds this position first moves the empty slot to the end.
    Object& slot = *assetForRemove;
    if (const int position = takenIndex(slot); position >= 0)
        takenAssetSpace.get()[static_cast<std::size_t>(position)] = false;
    showImage(slot, false);
    // Deactivate runs first because it also empties selected, hides the item in the room and turns
    // the highlight off; hiding the bar item alone would leave those as they are.
    if (auto* barItem = barItemOf<F>(slot)) {
        barItem->Deactivate();
        barItem->object().setActive(false);
    }
}

// Traced with slots A B C R, where A and B combine into R: position 1 is freed, A goes last (B C R
// A), and R goes to 0 (R B C A). B keeps position 1, now free, and entry 0 stays taken, this time
// for R.
template <typename F>
void InventoryBar<F>::MergeAssets(Ref<Object> asset1, Ref<Object> asset2, Ref<Object> newAsset) {
    Object& first = *asset1;
    Object& second = *asset2;
    Object& firstSlot = *Ref<Object>(first.parent());
    Object& secondSlot = *Ref<Object>(second.parent());
    // Read before any slot moves, since the moves below change sibling indices. The first slot's
    // entry is left alone because the result takes over that position.
    if (const int position = takenIndex(secondSlot); position >= 0)
        takenAssetSpace.get()[static_cast<std::size_t>(position)] = false;
    const std::size_t p = firstSlot.siblingIndex();
    firstSlot.setSiblingIndex(static_cast<std::size_t>(lastSibling.get()));
    if (auto* item = second.get<InventoryBarItem<F>>()) item->TurnOffBackgroundColor();
    if (auto* item = first.get<InventoryBarItem<F>>()) item->TurnOffBackgroundColor();
    // The first slot is switched off whole, as it now waits at the end of the column. The second
    // slot stays active and only its children, bar item and highlight, are hidden.
    firstSlot.setActive(false);
    for (std::size_t c = 0; c < secondSlot.childCount(); ++c) secondSlot.child(c).setActive(false);
    Object& result = *newAsset;
    result.setSiblingIndex(p);
    result.setActive(true);
    selected = Ref<Object>();
}

template <typename F>
void InventoryBar<F>::checkRoom(RoomCheck& check) const {
    const Object& bar = object();
    if (bar.get<LayoutGroup>() == nullptr) check.fail(*this, "the bar needs a column layout (LayoutGroup)");
    if (bar.parent() == nullptr || bar.parent()->get<Canvas>() == nullptr)
        check.fail(*this, "the bar's parent needs the canvas that draws it");
    // The two lists run in parallel by item index, but assetsOnScene may be shorter: an entry that
    // is absent or empty there marks the slot as a combination's result, which no flight fills.
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const std::string slotName = "assets[" + std::to_string(i) + "]";
        const Object* slot = assets[i].get();
        if (slot == nullptr) {
            check.fail(*this, slotName + " names no slot");
            continue;
        }
        if (slot->parent() != &bar) check.fail(*this, slotName + " " + slot->path() + " must be a child of the bar");
        const Object* barItem = check.child(*this, *slot, 0, "its bar item");
        if (barItem != nullptr && barItem->get<InventoryBarItem<F>>() == nullptr)
            check.fail(*this, slotName + "'s child 0 needs the bar item's component");
        // makeHighlight in the bar item adds the highlight to the slot when it starts, and
        // DeseltAll reads it as child 1, so another child in the content would be taken for it.
        if (slot->childCount() > 1)
            check.fail(*this, slotName + " has more than its bar item: child 1 is kept for the highlight");
        const Object* pickUp = i < assetsOnScene.size() ? assetsOnScene[i].get() : nullptr;
        if (pickUp == nullptr) {
            // A combination's result: its slot waits hidden, with its bar item ready inside.
            if (slot->activeSelf()) check.fail(*this, slotName + " is a result's slot and must start hidden");
            if (barItem != nullptr && !barItem->activeSelf())
                check.fail(*this, slotName + " is a result's slot: its bar item must be active inside it");
            continue;
        }
        // The end of the flight is what shows the bar item; an active one would let the player use
        // an item not yet collected.
        if (barItem != nullptr && barItem->activeSelf())
            check.fail(*this, slotName + "'s bar item must start hidden until its item arrives");
        const auto* flight = pickUp->get<PickUpFlight<F>>();
        if (flight == nullptr) {
            check.fail(*this,
                       "assetsOnScene[" + std::to_string(i) + "] " + pickUp->path() + " needs the flight into the bar");
        } else if (flight->objInAssets.get() != slot) {
            check.fail(*this, "assetsOnScene[" + std::to_string(i) + "] must fly into " + slotName);
        }
    }
}

// The member bodies live in this source file, so an inventory family gets its bar only through a
// line here.
template class InventoryBar<MainInventory>;
template class InventoryBar<MusicRoomInventory>;

// ---- the room's bar

void AssetBar::describe(Schema<AssetBar>& schema) {
    using Self = AssetBar;
    schema.field("assets", &Self::assets)
        .field("assetsOnScene", &Self::assetsOnScene)
        .field("vlg", &Self::vlg)
        .field("index", &Self::index);
    // Content calls these by the quoted names, so those must stay as spelled. The two static
    // merges are registered through member wrappers.
    schema.operation("AcitvateAsset", &Self::AcitvateAsset)
        .operation("ActivateFromAssetbar", &Self::ActivateFromAssetbar)
        .operation("AcitvateAssetAsFirstSibling", &Self::AcitvateAssetAsFirstSibling)
        .operation("AcitvateAssetDelay", &Self::AcitvateAssetDelay)
        .operation("AcitvateAssetWithDelay", &Self::AcitvateAssetWithDelay)
        .operation("Delay", &Self::Delay)
        .operation("RemoveFromAssets", &Self::RemoveFromAssets)
        .operation("MergeAssets", &Self::mergeFromContent)
        .operation("MergeWithoutChange", &Self::mergeWithoutChangeFromContent)
        .operation("ClearSelected", &Self::ClearSelected)
        .operation("DeseltAll", &Self::DeseltAll)
        .operation("SetAsFirstSibling", &Self::SetAsFirstSibling)
        .operation("CalculateAssetBar", &Self::CalculateAssetBar);
}

// Registered on creation and not on start; a bar created later takes over the entry.
void AssetBar::whenCreated() { instance = Ref<AssetBar>(this); }

// Unlike AcitvateAsset this leaves the item in hand where it is, so a puzzle can hand out an item
// while the player holds another.
void AssetBar::ActivateFromAssetbar(int indexInArray) {
    if (reserve(indexInArray)) fly(indexInArray);
}

void AssetBar::AcitvateAssetAsFirstSibling(int indexInArray) {
    if (putBackHeld()) return;
    // No entry is marked as taken and none is asked for, so the item flies in even when the bar is
    // full.
    assets.at(static_cast<std::size_t>(indexInArray))->setSiblingIndex(0);
    fly(indexInArray);
}

// The call is scheduled even when no position is free; Delay then looks again a second later. The
// taps go off only with a reservation, since that is the path sure to switch them on again. The
// index and the flag hold one delayed pick-up at a time.
void AssetBar::AcitvateAssetDelay(int indexInArray) {
    index = indexInArray;
    invoke("Delay", kDelayedPickUp);
    if (reserve(indexInArray)) {
        delayedReservation_ = true;
        switchBarTaps(false);
    }
}

void AssetBar::Delay() { AcitvateAssetWithDelay(index); }

void AssetBar::AcitvateAssetWithDelay(int indexInThis) {
    // A position held for this flight is used whatever happened meanwhile: with an item in hand, or with the last
    // position taken by the reservation itself, the item would otherwise never arrive and the bar's taps stay off.
    if (delayedReservation_) {
        // Cleared first, so the reservation serves one flight. The held item is put back without
        // ending the method, unlike in the path below.
        delayedReservation_ = false;
        putBackHeld();
        fly(indexInThis);
        switchBarTaps(true);
        return;
    }
    // Reached without a reservation, as when content calls this directly or the bar was full at
    // the tap. The free position is only looked for here, not taken, and the slot is not moved.
    if (putBackHeld()) return;
    if (firstFreePosition(takenAssetSpace) < 0) return;
    fly(indexInThis);
    switchBarTaps(true);
}

// Slots without a bar item, or whose bar item has no tap events, are passed over; hidden bar items
// are switched like the shown ones.
void AssetBar::switchBarTaps(bool on) {
    for (const Ref<Object>& slot : assets) {
        Object* s = slot.get();
        if (s == nullptr || s->childCount() == 0) continue;
        UIObjectClickEvents* taps = s->child(0).get<UIObjectClickEvents>();
        if (taps == nullptr) continue;
        if (on) {
            taps->EnableAll();
        } else {
            taps->DisableAll();
        }
    }
}

// Only the second item's position is freed and no slot moves, so the first item keeps its place in
// the column.
void AssetBar::MergeWithoutChange(Ref<Object> asset1, Ref<Object> asset2) {
    Object& stays = *asset1;
    Object& goes = *asset2;
    if (auto* item = goes.get<AssetBarItem>()) item->TurnOffBackgroundColor();
    if (auto* item = stays.get<AssetBarItem>()) item->TurnOffBackgroundColor();
    Object& slot = *Ref<Object>(goes.parent());
    if (const int position = takenIndex(slot); position >= 0)
        takenAssetSpace.get()[static_cast<std::size_t>(position)] = false;
    showImage(slot, false);
    if (auto* item = goes.get<AssetBarItem>()) item->Deactivate();
    goes.setActive(false);
    // The loop also reaches the highlight next to the bar item, which would otherwise stay as an
    // active child of a used slot.
    for (std::size_t c = 0; c < slot.childCount(); ++c) slot.child(c).setActive(false);
    selected = Ref<Object>();
}

void AssetBar::ClearSelected() { selected = Ref<Object>(); }

// Works on the highlights alone by setting their alpha to 0. Items shown in the room stay visible
// and the bar items keep their drag state; Deactivate is the full way to let go.
void AssetBar::DeseltAll() {
    selected = Ref<Object>();
    for (const Ref<Object>& slot : assets) {
        Object* s = slot.get();
        if (s == nullptr || s->childCount() <= 1) continue;
        if (Image* highlight = s->child(1).get<Image>()) highlight->color.a = 0.0F;
    }
}

void AssetBar::SetAsFirstSibling(Ref<Object> obj) { obj->setSiblingIndex(0); }

// ---- the music room's bar

void AssetBarMuzickoLvl1::describe(Schema<AssetBarMuzickoLvl1>& schema) {
    using Self = AssetBarMuzickoLvl1;
    schema.field("vlg", &Self::vlg).field("assets", &Self::assets).field("assetsOnScene", &Self::assetsOnScene);
    schema.operation("AcitvateAsset", &Self::AcitvateAsset)
        .operation("RemoveFromAssets", &Self::RemoveFromAssets)
        .operation("MergeAssets", &Self::mergeFromContent);
}

void AssetBarMuzickoLvl1::whenStarted() {
    // The selection is class-wide and can outlive a bar, so this one empties it before the shared
    // start.
    selected = Ref<Object>();
    InventoryBar<MusicRoomInventory>::whenStarted();
}

// ---- the flight into the bar

template <typename F>
void PickUpFlight<F>::whenStarted() {
    // The grown scale and both speeds are set here, which overrides values from content; a scene
    // scale of 1 grows to 1.5. Change the constants to change the flight.
    scaleUpSize = sceneScale + glm::vec3(kGrownBy);
    speed = 0.2F;
    speedUp = F::kFlightSpeedUp;
    Object& slot = *objInAssets;
    auto* barItem = barItemOf<F>(slot);
    if (barItem == nullptr) throwMissing("bar item of the pick-up object's slot");
    // The bar item gets both scales from here, so that its item later grows from the bar's scale
    // to the room's when dragged out.
    barItem->SetSceneAndStartScale(sceneScale, startScaleForAssetBarOut);
}

// The event fires before anything is hidden, so its listeners still find the object as it lay. The
// collider goes off next, so that it takes no more touches during the flight.
template <typename F>
void PickUpFlight<F>::AddToAssetAnimStart() {
    startEvent().fire();
    if (Collider* collider = object().get<Collider>()) collider->setEnabled(false);
    if (Object* s = shadow()) s->setActive(false);
    if (otherObjectOnScene.none()) {
        // From here on the flying picture is otherObjectOnScene in both cases, and everyFrame need
        // not tell them apart.
        otherObjectOnScene = Ref<Object>(&object());
    } else {
        // Only the sprites are hidden, not the object: this component sits on it and has to keep
        // running until the picture arrives.
        for (Sprite* sprite : object().getAllInChildren<Sprite>(true)) sprite->setEnabled(false);
        Object& picture = *otherObjectOnScene;
        picture.transform().setPosition(object().transform().position());
        picture.setActive(true);
    }
    scaleUp = true;
    startTime = engine().time().time();
    if (Sprite* own = object().get<Sprite>()) own->sortingOrder = kFlyingSortingOrder;
    addAnim = true;
}

// Two phases share startTime, growing and then flying. Each frame covers a share of the distance
// still left, and that share rises with the phase's time, so the motion starts gently. At speed
// 0.2, t is 0.1 half a second into a phase.
template <typename F>
void PickUpFlight<F>::everyFrame() {
    if (!addAnim) return;
    const float now = engine().time().time();
    const float t = (now - startTime) * speed;
    Object& picture = *otherObjectOnScene;
    Transform& pose = picture.transform();
    if (scaleUp) {
        pose.setLocalScale(moveShare(pose.localScale(), scaleUpSize, F::kFlightGrowth * t));
        // The x axis stands for the whole scale, and the 0.01 margin ends the phase without
        // waiting for an exact match. Resetting startTime lets the flying phase begin with a small
        // share again; otherwise the picture would jump.
        if (pose.localScale().x > scaleUpSize.x - kGrownClose) {
            scaleUp = false;
            startTime = now;
        }
        return;
    }
    Object& slot = *objInAssets;
    // Read anew each frame, as the slot can still move in the column while the picture is on its
    // way.
    const glm::vec3 target = slot.transform().position();
    if (pose.position() != target) {
        pose.setPosition(moveShare(pose.position(), target, speedUp * t));
        pose.setLocalScale(moveShare(pose.localScale(), startScaleForAssetBarOut, t));
    }
    // A picture that starts right at its slot arrives at once.
    const glm::vec3 now3 = pose.position();
    const bool level = std::abs(now3.x - target.x) < kArrival;
    // Height counts only in a family that asks for it. At 0.2 to the side and 2 below the slot,
    // the picture has arrived without the height test and flies on with it.
    const bool beside = !F::kArrivalTestsHeight || std::abs(now3.y - target.y) < kArrival;
    if (!(level && beside)) return;
    addAnim = false;
    // The slot reference was taken above and is still used below, so the field can be emptied now.
    // The bar item appears last, once the picture and the pick-up object are hidden.
    objInAssets = Ref<Object>();
    picture.setActive(false);
    object().setActive(false);
    if (slot.childCount() > 0) slot.child(0).setActive(true);
}

template class PickUpFlight<MainInventory>;
template class PickUpFlight<MusicRoomInventory>;

void AssetToAssetbar::describe(Schema<AssetToAssetbar>& schema) {
    using Self = AssetToAssetbar;
    schema.field("objInAssets", &Self::objInAssets)
        .field("otherObjectOnScene", &Self::otherObjectOnScene)
        .field("senka", &Self::senka)
        .field("startScaleForAssetBarOut", &Self::startScaleForAssetBarOut)
        .field("sceneScale", &Self::sceneScale)
        .field("scaleUp", &Self::scaleUp)
        .field("addAnim", &Self::addAnim)
        .field("startTime", &Self::startTime)
        .field("speed", &Self::speed)
        .field("speedUp", &Self::speedUp)
        .field("onAddToAssetbar", &Self::onAddToAssetbar)
        .field("scaleUpSize", &Self::scaleUpSize);
    schema.operation("AddToAssetAnimStart", &Self::AddToAssetAnimStart);
}

void AssetToAssetBarMuzickoLvl1::describe(Schema<AssetToAssetBarMuzickoLvl1>& schema) {
    using Self = AssetToAssetBarMuzickoLvl1;
    schema.field("objInAssets", &Self::objInAssets)
        .field("otherObjectOnScene", &Self::otherObjectOnScene)
        .field("startScaleForAssetBarOut", &Self::startScaleForAssetBarOut)
        .field("sceneScale", &Self::sceneScale)
        .field("onAddingToAsset", &Self::onAddingToAsset)
        .field("scaleUp", &Self::scaleUp)
        .field("addAnim", &Self::addAnim)
        .field("startTime", &Self::startTime)
        .field("speed", &Self::speed)
        .field("speedUp", &Self::speedUp)
        .field("scaleUpSize", &Self::scaleUpSize);
    schema.operation("AddToAssetAnimStart", &Self::AddToAssetAnimStart);
}

// ---- the level canvas's scale

void AssetBarHelper::describe(Schema<AssetBarHelper>& schema) { schema.field("x", &AssetBarHelper::x); }

void AssetBarHelper::everyFrame() {
    const LevelCanvas* canvas = LevelCanvas::instance.get().get();
    // Runs each frame, so the set scale wins over other changes to that child. It does nothing
    // while no level canvas is registered or when its name contains the tutorial's.
    if (canvas == nullptr || canvas->object().name().find(kTutorialCanvas) != std::string::npos) return;
    canvas->object().child(0).transform().setLocalScale(x);
}

}  // namespace lk
