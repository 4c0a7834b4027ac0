/*
 * Lets a collected item be used in the room: it follows the finger, hides over the inventory bar,
 * and on a drop or a tap fires its reaction if a shared counter has reached its turn. A press on
 * the item starts per-frame following; trigger contacts record whether it lies in its destination,
 * and the drop reads that record. A tap destination instead looks up the selected bar item,
 * matches it against its own list and calls the same turn test. The drag templates serve two
 * inventories, each with its own counter. Rectangular fields with holes limit the movement, and
 * small helpers play error sounds and switch an object by watched positions.
 */
#include "level/inventory/item_in_hand.hpp"

#include <type_traits>

#include "engine/physics/physics.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/button.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/inventory/inventory_rules.hpp"
#include "level/room/level_controller.hpp"

namespace lk {

LK_COMPONENT(AssetItemMouseController);
LK_COMPONENT(AssetItemMouseControllerLvl1);
LK_COMPONENT(AssetBarClickDestination);
LK_COMPONENT(AssetBarClickDestinationLvl1);
LK_COMPONENT(AssetWrong);
LK_COMPONENT(FieldOfMove);
LK_COMPONENT(AssetPositionEnable);

namespace {

constexpr float kPressReach = 30.0F;      ///< World units of the ray that tells whether a press lies on the item.
constexpr float kDirectDragStart = 0.5F;  ///< World units a direct drag must leave the pick-up object by.
constexpr float kStepDepth = 8.0F;        ///< The world z at which step moves put the item.
constexpr float kFrontDepth = 0.3F;       ///< The depth of a tap destination's box brought to the front.
constexpr float kBorderPull = 0.1F;       ///< How far `BorderVector` pulls a point back towards the field.
constexpr glm::vec2 kScreenFieldLow{0.01F, 0.01F};  ///< The screen field's corners, as parts of the viewport; the
constexpr glm::vec2 kScreenFieldHigh{0.99F, 1.0F};  ///< top edge lies at the very top.
constexpr int kFlaggedLevel = 61;  ///< The level whose tap uses sound wrong items and count their order.

bool inFlaggedLevel() { return LevelController::currentLevelID.get() == kFlaggedLevel; }

/// Lets the level's hint button take taps, or holds it off.
void hintButtonTakesTaps(bool takes) {
    // The level controller and its hint button may each be absent; the call then changes nothing.
    LevelController* host = LevelController::instance.get().get();
    if (host == nullptr) return;
    if (Button* button = host->useHintBtn.get()) button->setInteractable(takes);
}

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

// Drag fields keep their bounds in the parent's local coordinates, so world points go through here
// before a field test. Without a parent, local and world coordinates are the same.
glm::vec3 toParentSpace(const Object& object, const glm::vec3& world) {
    const Object* parent = object.parent();
    return parent ? parent->transform().inverseTransformPoint(world) : world;
}

}  // namespace

// ---- the item in hand, shared by both inventories

template <typename F>
InventoryBarItem<F>* ItemInHand<F>::barItem() const {
    // Null covers both an unset `asset` and an object without a bar item component, so callers
    // test the result before use.
    Object* bar = asset.get();
    return bar == nullptr ? nullptr : bar->get<InventoryBarItem<F>>();
}

// Returns a world z; `Draging` subtracts the camera's z to get the distance for `fingerPoint`.
// With `Zoffset` 2 and the camera at z -10, that distance is 12. An exact 0 counts as not set.
template <typename F>
float ItemInHand<F>::followDepth() const {
    if constexpr (F::kHandUsesZoffset) return Zoffset != 0.0F ? Zoffset : kRoomDepth;
    return object().transform().position().z;
}

// Differs from `followDepth` only in the fallback: with `Zoffset` 0 the item keeps its own z
// instead of taking the room's depth.
template <typename F>
float ItemInHand<F>::stepDepth() const {
    if constexpr (F::kHandUsesZoffset) {
        if (Zoffset != 0.0F) return Zoffset;
    }
    return object().transform().position().z;
}

// An item without a field may go anywhere. The point arrives in world coordinates and is converted
// before the test.
template <typename F>
bool ItemInHand<F>::inDragField(const glm::vec3& world) const {
    const FieldOfMove* field = object().get<FieldOfMove>();
    return field == nullptr || field->IsInTheFieldWithException(toParentSpace(object(), world));
}

template <typename F>
void ItemInHand<F>::whenEnabled() {
    if (Object* shadow = senka.get()) shadow->setActive(false);
    draging = true;
    // Switched on before the ray is cast, since the ray can only find the item through an enabled
    // collider.
    if (Collider* collider = object().get<Collider>()) collider->setEnabled(true);
    // The item may appear under a finger that has just gone down. That press then starts the
    // following at once, without a second touch.
    if (engine().input().buttonDown(0)) {
        const Ray ray = mainCamera().screenPointToRay(engine().input().pointerPosition());
        const auto hit = physics::castRay(ray, kPressReach);
        // Only the object the ray reports counts, so a press on something else leaves the item
        // still.
        move = hit.has_value() && &hit->collider->object() == &object();
    }
}

template <typename F>
void ItemInHand<F>::whenDisabled() {
    // Disabling a collider tells no exit, so an item put back inside a destination would count its next release
    // anywhere as a use. Whatever leaves the item inactive at the end of this frame clears the contact.
    Engine* running = Engine::currentOrNull();
    // No engine may be running any more when objects are torn down, and then there is nothing to
    // post to.
    if (running == nullptr) return;
    // The posted call can outlive this component. The reference lets it find that out, where a
    // captured `this` would dangle.
    const Ref<ItemInHand<F>> self(this);
    running->post([self] {
        ItemInHand<F>* hand = self.get();
        if (hand != nullptr && !hand->object().activeInHierarchy()) hand->enterInDestination = false;
    });
}

// Once set, `move` lasts until the button is lifted, so the item keeps following even if the
// finger outruns its collider. The frame of the lift makes no further step.
template <typename F>
void ItemInHand<F>::everyFrame() {
    if (engine().input().buttonUp(0)) {
        move = false;
    } else if (move) {
        Draging();
    }
}

// Changes the visibility only when the finger crosses the edge, with `moveInAssets` remembering
// the side. With the edge at 6, a finger at 7 hides the item and one at 5 shows it again. Exactly
// 6 changes nothing and returns false, so the item does not move. `stepEnds` is true only for the
// call that hides it.
template <typename F>
bool ItemInHand<F>::overRoom(const glm::vec3& finger, bool& stepEnds) {
    stepEnds = false;
    const float edge = InventoryBarItem<F>::maxRight;
    InventoryBarItem<F>* bar = barItem();
    if (finger.x > edge && !moveInAssets) {
        if (bar != nullptr) bar->showedOnScene = false;
        moveInAssets = true;
        ShowWholeSpriteAndMasks(false);
        stepEnds = true;
        return false;
    }
    if (finger.x < edge) {
        if (moveInAssets) {
            if (bar != nullptr) bar->showedOnScene = true;
            moveInAssets = false;
            ShowWholeSpriteAndMasks(true);
        }
        return true;
    }
    return false;
}

// The bar test runs before the field test, so the item hides and reappears even where the field
// refuses the position. A refused point leaves the item at its last accepted place; it does not
// slide along the border.
template <typename F>
void ItemInHand<F>::Draging() {
    if (!draging) return;
    const glm::vec3 p = fingerPoint(followDepth() - cameraZ());
    objPosition = p;
    bool stepEnds = false;
    if (!overRoom(p, stepEnds)) return;
    if (inDragField(p)) object().transform().setPosition(p);
}

// Must come before the first `Move` of a drag, which measures the finger's travel from this point.
template <typename F>
void ItemInHand<F>::Pressed() {
    oldPosition = fingerPoint(object().transform().position().z - cameraZ());
}

// Unlike `Draging`, keeps the gap between finger and item by adding only the finger's travel. The
// field is tested against the item's position before the step, so one step can carry it outside;
// after that it stands still until the finger turns back.
template <typename F>
void ItemInHand<F>::Move() {
    const glm::vec3 p = fingerPoint(stepDepth() - cameraZ());
    objPosition = p;
    bool stepEnds = false;
    if (!overRoom(p, stepEnds)) return;
    Transform& pose = object().transform();
    const FieldOfMove* field = object().get<FieldOfMove>();
    // Example on x: item at 2, previous finger point 1, finger now 1.5 gives 2 - (1 - 1.5) = 2.5.
    // Storing the finger point afterwards keeps the same travel from being added twice.
    const auto step = [&] {
        const glm::vec3 at = pose.position();
        pose.setPosition(glm::vec3(at.x - (oldPosition.x - p.x), at.y - (oldPosition.y - p.y), kStepDepth));
        oldPosition = p;
    };
    if (field == nullptr) {
        step();
        return;
    }
    if (field->IsInTheFieldWithException(pose.localPosition())) {
        step();
        // Forgets the last exit, so that the next one records its own point.
        boundsPosition = glm::vec3(0.0F);
        return;
    }
    // The first step that finds the item outside records the finger point; later steps compare
    // with it. A zero vector means nothing is recorded yet.
    if (boundsPosition == glm::vec3(0.0F)) boundsPosition = p;
    const glm::vec3 b = boundsPosition;
    // The finger counts as coming back when, on either axis, it has moved from the recorded point
    // towards zero or past it. With (3, 1) recorded, a finger at (2.5, 2) qualifies through x
    // alone, and the item jumps to the finger.
    const bool back =
        (b.x > 0 && p.x < b.x) || (b.x < 0 && p.x > b.x) || (b.y > 0 && p.y < b.y) || (b.y < 0 && p.y > b.y);
    if (back) pose.setPosition(p);
}

// Compares object identity, so other triggers the item passes through do not count, and an unset
// destination matches nothing.
template <typename F>
void ItemInHand<F>::whenTriggerEntered(Collider& other) {
    if (&other.object() == destination.get()) enterInDestination = true;
}

template <typename F>
void ItemInHand<F>::whenTriggerExited(Collider& other) {
    if (&other.object() == destination.get()) enterInDestination = false;
}

// Tests the turns in a fixed order: skip, first, second. If both turns equal the counter, the
// first reaction fires. An item that skips the turns leaves the counter as it is, so it does not
// hold up or advance the others.
template <typename F>
bool ItemInHand<F>::useInTurn() {
    if (skipCounter) {
        onDestinationRelesed.fire();
        return true;
    }
    if (orderForDestination == counter.get()) {
        // Advanced before the reaction fires, so a reaction that sets the counter has the last
        // word. An item with turn 3 used at counter 3 leaves 4.
        counter = orderForDestination + 1;
        onDestinationRelesed.fire();
        return true;
    }
    if (counter.get() == orderForDestination2) {
        ++counter;
        onDestinationRelesed2.fire();
        return true;
    }
    return false;
}

// A drop outside the destination skips the turn test but still reaches the bar handling below. The
// item goes back unless its bar item stays open after a drop.
template <typename F>
void ItemInHand<F>::Relesed() {
    draging = true;
    InventoryBarItem<F>* bar = barItem();
    if (enterInDestination) {
        // Matters for bar items that stay open: with `enableCounter`, a use out of turn puts even
        // those back.
        if (!useInTurn() && enableCounter && bar != nullptr) bar->Deactivate();
        // One contact gives one use; without this, the next drop could count again with no new
        // trigger contact.
        enterInDestination = false;
    }
    if (bar == nullptr) return;
    if (!bar->stayOpenAfterDestinationRelese) {
        bar->Deactivate();
    } else {
        bar->showedOnScene = false;
    }
}

// Needs no trigger contact, since the tap itself names the destination. A use in turn returns
// early and leaves the bar item alone; out of turn the bar item is deactivated, whatever
// `enableCounter` says.
template <typename F>
void ItemInHand<F>::ClicOnDestination() {
    if (useInTurn()) return;
    if constexpr (std::is_same_v<F, MainInventory>) {
        if (inFlaggedLevel()) playSound(SOUND_IDS::ERROR);
    }
    if (InventoryBarItem<F>* bar = barItem()) bar->Deactivate();
}

// Switches the drawing components rather than the object. The object stays active, so `everyFrame`
// keeps running and can show the item again when the finger leaves the bar. The shadow is handled
// separately because it need not be a child.
template <typename F>
void ItemInHand<F>::ShowWholeSpriteAndMasks(bool b) {
    for (Sprite* sprite : object().getAllInChildren<Sprite>(true)) sprite->setEnabled(b);
    for (SpriteMask* mask : object().getAllInChildren<SpriteMask>(true)) mask->setEnabled(b);
    if (Object* shadow = senka.get()) {
        if (Sprite* sprite = shadow->get<Sprite>()) sprite->setEnabled(b);
    }
}

// The member templates are defined in this source file, so each inventory family needs its
// instantiation here for other sources to link against.
template class ItemInHand<MainInventory>;
template class ItemInHand<MusicRoomInventory>;

// ---- the room's item in hand

void AssetItemMouseController::describe(Schema<AssetItemMouseController>& schema) {
    using Self = AssetItemMouseController;
    schema.field("asset", &Self::asset)
        .field("destination", &Self::destination)
        .field("orderForDestination", &Self::orderForDestination)
        .field("orderForDestination2", &Self::orderForDestination2)
        .field("enableCounter", &Self::enableCounter)
        .field("onDestinationRelesed", &Self::onDestinationRelesed)
        .field("onDestinationRelesed2", &Self::onDestinationRelesed2)
        .field("enterInDestination", &Self::enterInDestination)
        .field("draging", &Self::draging)
        .field("skipCounter", &Self::skipCounter)
        .field("senka", &Self::senka)
        .field("Zoffset", &Self::Zoffset)
        .field("oldPosition", &Self::oldPosition)
        .field("boundsPosition", &Self::boundsPosition)
        .field("move", &Self::move)
        .field("moveInAssets", &Self::moveInAssets)
        .field("objPosition", &Self::objPosition)
        .field("onDestinationRelesedInvoked", &Self::onDestinationRelesedInvoked)
        .field("pickUpObject", &Self::pickUpObject);
    // `InvokeDelay` refers to `DelayOnDesti` by its text name, so a rename has to change both
    // places; the compiler does not compare them.
    schema.operation("Relesed", &Self::Relesed)
        .operation("ClicOnDestination", &Self::ClicOnDestination)
        .operation("Draging", &Self::Draging)
        .operation("Move", &Self::Move)
        .operation("Pressed", &Self::Pressed)
        .operation("DragingDirectOnScene", &Self::DragingDirectOnScene)
        .operation("ShowWholeSpriteAndMasks", &Self::ShowWholeSpriteAndMasks)
        .operation("SetEnterInDestination", &Self::SetEnterInDestination)
        .operation("setDraging", &Self::setDraging)
        .operation("setMove", &Self::setMove)
        .operation("SetCounter", &Self::SetCounter)
        .operation("SetOrderForDestination", &Self::SetOrderForDestination)
        .operation("ChangeDestination", &Self::ChangeDestination)
        .operation("OnDestinationInvoke", &Self::OnDestinationInvoke)
        .operation("DeactivateOnDestinationReleased", &Self::DeactivateOnDestinationReleased)
        .operation("ActivateOnDestinationReleased", &Self::ActivateOnDestinationReleased)
        .operation("InvokeDelay", &Self::InvokeDelay)
        .operation("DelayOnDesti", &Self::DelayOnDesti);
}

// Leaves the counter and the bar item untouched too.
void AssetItemMouseController::OnDestinationInvoke() { onDestinationRelesed.fire(); }

// A negative index is ignored, because the cast to an unsigned type would turn -1 into a huge
// index.
void AssetItemMouseController::DeactivateOnDestinationReleased(int index) {
    if (index >= 0) onDestinationRelesed.setEnabled(static_cast<std::size_t>(index), false);
}

void AssetItemMouseController::ActivateOnDestinationReleased(int index) {
    if (index >= 0) onDestinationRelesed.setEnabled(static_cast<std::size_t>(index), true);
}

// Taps and the hint button stay off until `DelayOnDesti` runs, so the player cannot act between
// the use and its reaction.
void AssetItemMouseController::InvokeDelay(float delay) {
    TouchController::interactable = false;
    hintButtonTakesTaps(false);
    invoke("DelayOnDesti", delay);
}

// Gives the taps back before firing, so a reaction that holds them off itself is not overruled.
void AssetItemMouseController::DelayOnDesti() {
    TouchController::interactable = true;
    hintButtonTakesTaps(true);
    onDestinationRelesed.fire();
}

// Called repeatedly during the drag. While the item is inactive, it waits for the finger to get
// far enough away, then swaps the pick-up object for the item once; later calls only move both.
// Neither the bar nor a drag field is tested here.
void AssetItemMouseController::DragingDirectOnScene() {
    Transform& pose = object().transform();
    const glm::vec3 p = fingerPoint(pose.position().z - cameraZ());
    Object& pickUp = *pickUpObject;
    if (!object().activeSelf()) {
        // With the pick-up object at x 2 and equal y and z, a finger at 2.3 does nothing and one
        // at 2.6 starts the drag. The distance includes z, so a difference in depth counts as
        // well.
        if (glm::distance(p, pickUp.transform().position()) < kDirectDragStart) return;
        for (Sprite* sprite : pickUp.getAllInChildren<Sprite>(true)) sprite->setEnabled(false);
        // Moved out before the opened object is closed, so a pick-up object that lay inside it is
        // no longer part of it. Sharing the item's parent also keeps both in the same local
        // coordinates.
        pickUp.setParent(object().parent());
        if (Sprite* own = pickUp.get<Sprite>()) own->setEnabled(false);
        if (Collider* collider = pickUp.get<Collider>()) collider->setEnabled(false);
        if (BackgroundController* background = BackgroundController::instance.get().get())
            background->CloseOpenedObject();
        // The item takes the scale meant for the scene, so that it matches the picture it
        // replaces.
        if (const auto* flight = pickUp.get<AssetToAssetbar>()) pose.setLocalScale(flight->sceneScale);
        object().setActive(true);
        // Lets `dropWhenLifted` tell a successful drop from a miss. The listener holds a reference
        // rather than `this`, because the event may fire when the component is gone.
        onDestinationRelesed.add([self = Ref<AssetItemMouseController>(this)] {
            if (AssetItemMouseController* hand = self.get()) hand->onDestinationRelesedInvoked = true;
        });
        start(dropWhenLifted());
    }
    pose.setPosition(p);
    // The hidden pick-up object travels along, so after a missed drop it is already at the place
    // where the finger let go.
    pickUp.transform().setPosition(p);
}

Routine AssetItemMouseController::dropWhenLifted() {
    while (engine().input().button(0)) co_await nextFrame();
    // Fires the reaction if the drop counts, which sets the flag read on the next line.
    Relesed();
    // The item has been used, so the pick-up object stays hidden and is not collected.
    if (onDestinationRelesedInvoked) co_return;
    Object& pickUp = *pickUpObject;
    // The pick-up object's tap collects the item, flying from where it was dropped.
    if (ObjectClickEvents* taps = pickUp.get<ObjectClickEvents>()) taps->onClick.fire();
    // Looked at after the tap reaction, which is what may have started the flight; `addAnim` below
    // tells whether it did.
    const auto* flight = pickUp.get<AssetToAssetbar>();
    if (flight != nullptr) {
        if (Object* picture = flight->otherObjectOnScene.get()) {
            if (Sprite* sprite = picture->get<Sprite>()) sprite->setEnabled(true);
        }
    }
    // When the bar has no free position, nothing flies: the pick-up object shows again where it was dropped and can
    // be tapped or dragged once more.
    if (flight != nullptr && flight->addAnim) co_return;
    // Undoes the hiding from the start of the drag. The pick-up object keeps its new parent and
    // position.
    for (Sprite* sprite : pickUp.getAllInChildren<Sprite>(true)) sprite->setEnabled(true);
    if (Collider* collider = pickUp.get<Collider>()) collider->setEnabled(true);
}

// ---- the music room's item in hand

void AssetItemMouseControllerLvl1::describe(Schema<AssetItemMouseControllerLvl1>& schema) {
    using Self = AssetItemMouseControllerLvl1;
    schema.field("asset", &Self::asset)
        .field("destination", &Self::destination)
        .field("orderForDestination", &Self::orderForDestination)
        .field("orderForDestination2", &Self::orderForDestination2)
        .field("enableCounter", &Self::enableCounter)
        .field("onDestinationRelesed", &Self::onDestinationRelesed)
        .field("onDestinationRelesed2", &Self::onDestinationRelesed2)
        .field("enterInDestination", &Self::enterInDestination)
        .field("draging", &Self::draging)
        .field("senka", &Self::senka)
        .field("oldPosition", &Self::oldPosition)
        .field("boundsPosition", &Self::boundsPosition)
        .field("move", &Self::move)
        .field("moveInAssets", &Self::moveInAssets);
    schema.operation("Relesed", &Self::Relesed)
        .operation("ClicOnDestination", &Self::ClicOnDestination)
        .operation("Draging", &Self::Draging)
        .operation("Pressed", &Self::Pressed)
        .operation("Move", &Self::Move)
        .operation("ShowWholeSpriteAndMasks", &Self::ShowWholeSpriteAndMasks)
        .operation("SetEnterInDestination", &Self::SetEnterInDestination)
        .operation("setDraging", &Self::setDraging);
}

// ---- tap destinations

template <typename F>
ItemInHand<F>* TapDestination<F>::acceptedHand() const {
    // Goes from the selected bar object to its bar item, and from there to the room object it
    // stands for, which must be listed in `items`. The hand component is taken from that entry, so
    // an entry without one also gives null.
    Object* held = InventoryBar<F>::selected.get().get();
    if (held == nullptr) return nullptr;
    const auto* bar = held->get<InventoryBarItem<F>>();
    if (bar == nullptr) return nullptr;
    for (const Ref<Object>& entry : items) {
        // The null test comes first; otherwise an empty entry would match a bar item that has no
        // room object.
        if (entry.get() != nullptr && entry.get() == bar->item.get()) return entry->get<ItemInHand<F>>();
    }
    return nullptr;
}

template class TapDestination<MainInventory>;
template class TapDestination<MusicRoomInventory>;

void AssetBarClickDestination::describe(Schema<AssetBarClickDestination>& schema) {
    using Self = AssetBarClickDestination;
    schema.field("items", &Self::items)
        .field("onCorrectClick", &Self::onCorrectClick)
        .field("boxColliderSize", &Self::boxColliderSize);
    schema.operation("Click", &Self::Click)
        .operation("ClickSelfTrigerEvents", &Self::ClickSelfTrigerEvents)
        .operation("BoxColliderToFront", &Self::BoxColliderToFront);
}

// Keeps the full size before anything flattens the box; `BoxColliderToFront` relies on it and so
// must not run earlier.
void AssetBarClickDestination::whenStarted() {
    if (const BoxCollider* box = object().get<BoxCollider>()) boxColliderSize = box->size;
}

// A tap with nothing in hand has no effect. An item that is not accepted goes back into the bar
// without reaching the turn test.
void AssetBarClickDestination::Click() {
    if (ItemInHand<MainInventory>* hand = acceptedHand()) {
        onCorrectClick.fire();
        hand->ClicOnDestination();
        // Counts accepted taps, whether or not the use turned out to be due.
        if (inFlaggedLevel()) ++TriggerEnterError::correctObjectIndex;
        return;
    }
    Object* held = AssetBar::selected.get().get();
    if (held == nullptr) return;
    if (inFlaggedLevel()) playSound(SOUND_IDS::ERROR);
    if (auto* bar = held->get<AssetBarItem>()) bar->Deactivate();
}

// Bypasses `ClicOnDestination`, so the turn counter does not move and the bar item is not put back
// here. Without a relay on the object, only `onCorrectClick` fires.
void AssetBarClickDestination::ClickSelfTrigerEvents() {
    if (acceptedHand() == nullptr) return;
    onCorrectClick.fire();
    if (OnTriggerEnterEvent* relay = object().get<OnTriggerEnterEvent>()) relay->onOtherEnter.fire();
}

// Width and height come from the stored size, so repeated calls give the same box. The object must
// have a box collider.
void AssetBarClickDestination::BoxColliderToFront() {
    BoxCollider& box = *Ref<BoxCollider>(object().get<BoxCollider>());
    box.size = glm::vec3(boxColliderSize.x, boxColliderSize.y, kFrontDepth);
}

void AssetBarClickDestinationLvl1::describe(Schema<AssetBarClickDestinationLvl1>& schema) {
    using Self = AssetBarClickDestinationLvl1;
    schema.field("items", &Self::items).field("onCorrectClick", &Self::onCorrectClick);
    schema.operation("Click", &Self::Click).operation("ClickSelfTrigerEvents", &Self::ClickSelfTrigerEvents);
}

// The same path as in the room's inventory, but with no level-dependent sound or count.
void AssetBarClickDestinationLvl1::Click() {
    if (ItemInHand<MusicRoomInventory>* hand = acceptedHand()) {
        onCorrectClick.fire();
        hand->ClicOnDestination();
        return;
    }
    Object* held = AssetBarMuzickoLvl1::selected.get().get();
    if (held == nullptr) return;
    if (auto* bar = held->get<AssetBarItemMuzickoLvl1>()) bar->Deactivate();
}

void AssetBarClickDestinationLvl1::ClickSelfTrigerEvents() {
    if (acceptedHand() == nullptr) return;
    onCorrectClick.fire();
    if (OnTriggerEnterEvenLvl1* relay = object().get<OnTriggerEnterEvenLvl1>()) relay->onOtherEnter.fire();
}

// ---- the wrong item

void AssetWrong::describe(Schema<AssetWrong>& schema) {
    schema.field("badObj", &AssetWrong::badObj).field("selected", &AssetWrong::selected);
    schema.operation("ErrorSound", &AssetWrong::ErrorSound)
        .operation("ReleaseErrorSound", &AssetWrong::ReleaseErrorSound);
}

// Remembers only the latest object to enter; a second one replaces the first.
void AssetWrong::whenTriggerEntered(Collider& other) { selected = Ref<Object>(&other.object()); }

void AssetWrong::whenTriggerExited(Collider& other) {
    // If A enters, then B, and A leaves, B stays remembered, because only the remembered object's
    // own exit clears it.
    if (selected.get() == &other.object()) selected = Ref<Object>();
}

// The names must match exactly, including case. It looks at the bar's selection, not at the object
// inside the trigger.
void AssetWrong::ErrorSound(std::string asset) {
    const Object* held = AssetBar::selected.get().get();
    if (held != nullptr && held->name() == asset) playSound(SOUND_IDS::ERROR);
}

void AssetWrong::ReleaseErrorSound() {
    // The null test keeps an empty trigger from matching an unset `badObj`.
    if (selected.get() != nullptr && selected.get() == badObj.get()) playSound(SOUND_IDS::ERROR);
}

// ---- the drag field

void FieldOfMove::describe(Schema<FieldOfMove>& schema) {
    using Self = FieldOfMove;
    schema.field("minX", &Self::minX)
        .field("maxX", &Self::maxX)
        .field("minY", &Self::minY)
        .field("maxY", &Self::maxY)
        .field("sceneSize", &Self::sceneSize)
        .field("fieldOfException", &Self::fieldOfException);
    // `IsInTheField` is overloaded, so its address alone would be ambiguous; the private wrapper
    // gives the schema a single function to bind.
    schema.operation("IsInTheField", &Self::isInTheFieldFromContent);
}

// Replaces the bounds from content with the screen's corners, once. They are stored in parent
// coordinates, so a later camera move does not change them, while a moving parent carries the
// field along.
void FieldOfMove::whenCreated() {
    if (!sceneSize) return;
    const Camera& camera = mainCamera();
    const float depth = object().transform().position().z;
    const glm::vec3 low = toParentSpace(object(), camera.viewportToWorldPoint(glm::vec3(kScreenFieldLow, depth)));
    const glm::vec3 high = toParentSpace(object(), camera.viewportToWorldPoint(glm::vec3(kScreenFieldHigh, depth)));
    minX = low.x;
    minY = low.y;
    maxX = high.x;
    maxY = high.y;
}

bool FieldOfMove::IsInTheField() { return IsInTheField(object().transform().localPosition()); }

// With all bounds at their default 0, no point passes, since 0 < x < 0 cannot hold.
bool FieldOfMove::IsInTheField(const glm::vec3& point) const {
    return minX < point.x && point.x < maxX && minY < point.y && point.y < maxY;
}

// A hole is tested by its plain rectangle, so holes listed inside a hole have no effect. The point
// is not converted for it, so both fields must share the same local coordinates. A point exactly
// on a hole's border still belongs to this field.
bool FieldOfMove::IsInTheFieldWithException(const glm::vec3& point) const {
    for (const Ref<Object>& hole : fieldOfException) {
        const Object* h = hole.get();
        if (h == nullptr || !h->activeInHierarchy()) continue;
        if (const FieldOfMove* field = h->get<FieldOfMove>(); field != nullptr && field->IsInTheField(point))
            return false;
    }
    return IsInTheField(point);
}

// A fixed nudge, not a clamp: with `minX` -4, a point at -4.05 comes back to -3.95, but one at
// -4.5 only gets to -4.4 and is still outside. Points on the border and the z value stay as they
// are.
glm::vec3 FieldOfMove::BorderVector(const glm::vec3& point) const {
    glm::vec3 p = point;
    if (p.x < minX) p.x += kBorderPull;
    if (p.x > maxX) p.x -= kBorderPull;
    if (p.y < minY) p.y += kBorderPull;
    if (p.y > maxY) p.y -= kBorderPull;
    return p;
}

// ---- the position switch

void AssetPositionEnable::describe(Schema<AssetPositionEnable>& schema) {
    using Self = AssetPositionEnable;
    schema.field("assetsOnScene", &Self::assetsOnScene)
        .field("fieldToTurnON", &Self::fieldToTurnON)
        .field("turnOnPositionX", &Self::turnOnPositionX)
        .field("allDectivate", &Self::allDectivate);
    schema.operation("EnableField", &Self::EnableField);
}

// Holds only until the next `everyFrame`, which may switch the object again.
void AssetPositionEnable::EnableField(bool b) { fieldToTurnON->setActive(b); }

// Switching on and off use different conditions. With a limit of 2, an object at 1.5 switches the
// field on; moving on to 3 leaves it on, and it goes off once no watched object is active. With an
// empty list it is kept off.
void AssetPositionEnable::everyFrame() {
    allDectivate = true;
    Object& field = *fieldToTurnON;
    for (const Ref<Object>& watched : assetsOnScene) {
        const Object* w = watched.get();
        if (w == nullptr || !w->activeInHierarchy()) continue;
        if (w->transform().localPosition().x < turnOnPositionX) field.setActive(true);
        // Any active object keeps the field from being switched off, wherever it is.
        allDectivate = false;
    }
    if (allDectivate && field.activeSelf()) field.setActive(false);
}

}  // namespace lk
