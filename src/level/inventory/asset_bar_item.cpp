/*
 * Runs one inventory item from its slot in the bar: selecting it, dragging it into the room or
 * along the bar, combining it with another and putting it back. A tap goes through Select; a drag
 * goes Pressed, DragOnScene, Relesed, with everyFrame growing the item as it leaves the bar. The
 * class-wide InventoryBar selected ties the bar items together, since each one sends the previous
 * holder back before it takes over. Pressed and Relesed must come in pairs, as the release undoes
 * the zoom lock and the drawing order that the press set.
 */
#include "level/inventory/asset_bar_item.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "kit/faders/faders.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/inventory_rules.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "level/room/level_controller.hpp"

namespace lk {

LK_COMPONENT(AssetBarItem);
LK_COMPONENT(AssetBarItemMuzickoLvl1);

namespace {

constexpr float kBarEdge = 0.9F;         ///< Share of the screen's width left of the bar.
constexpr float kInBarDrag = 0.3F;       ///< World units of vertical travel that start an in-bar drag.
constexpr float kGrowthEnd = 0.2F;       ///< The growth's progress at which the item has its room scale.
constexpr float kGrowthToFull = 8.0F;    ///< The growth reaches the room scale at an eighth of its course.
constexpr int kRaisedSortingOrder = 8;   ///< The item in hand draws in front while its bar item is pressed.
constexpr float kDepthLimitX = 5.3F;     ///< Right of this world x the item leaves the bar at the room's depth.
constexpr float kLeftClearOfBar = 0.8F;  ///< An item left lying in the room stays left of this share of the edge.
constexpr int kNoSecondTurn = -1;        ///< The second turn of an item that has none.

void playSound(SOUND_IDS id) {
    if (SoundsController* registry = SoundsController::soundsController.get().get()) registry->PlaySound(id);
}

}  // namespace

// Null both without an item and for an item that lacks the component, so callers need one test.
template <typename F>
ItemInHand<F>* InventoryBarItem<F>::hand() const {
    Object* it = item.get();
    return it == nullptr ? nullptr : it->get<ItemInHand<F>>();
}

// A missing highlight is an ordinary case, as makeHighlight creates none without a level host; the
// colour change is then dropped.
template <typename F>
void InventoryBarItem<F>::setHighlight(const Color& colour) {
    Object* highlight = backgroundColor.get();
    if (highlight == nullptr) return;
    if (Image* image = highlight->get<Image>()) image->color = colour;
}

template <typename F>
void InventoryBarItem<F>::hideItem() {
    if (Object* it = item.get()) it->setActive(false);
}

// Select turns this collider off and letting go turns it on again, so a way of letting go that
// skips this call leaves it off.
template <typename F>
void InventoryBarItem<F>::letDeselectedTakeTaps(bool takes) {
    Object* target = deselektovan.get();
    if (target == nullptr) return;
    if (BoxCollider* box = target->get<BoxCollider>()) box->setEnabled(takes);
}

template <typename F>
bool InventoryBarItem<F>::inDragField(const glm::vec3& world) const {
    Object* it = item.get();
    if (it == nullptr) return true;
    const FieldOfMove* field = it->get<FieldOfMove>();
    if (field == nullptr) return true;
    // The field's limits are in the space of the item's parent, so the world point is converted
    // first. An item without a field, or no item, may go anywhere.
    const glm::vec3 local = it->parent() ? it->parent()->transform().inverseTransformPoint(world) : world;
    return field->IsInTheFieldWithException(local);
}

template <typename F>
void InventoryBarItem<F>::makeHighlight() {
    // Without a level host, as in a room shown on its own, the bar item goes without a highlight.
    const LevelController* host = LevelController::instance.get().get();
    if (host == nullptr || host->SelectStatePrefab.none()) return;
    // The highlight goes into the slot beside the bar item, not inside it, and so becomes child 1,
    // where DeseltAll in the bar looks for it. It also stays in the slot while the bar item is
    // dragged.
    Object& slot = *Ref<Object>(object().parent());
    Object& highlight = engine().instantiate(*host->SelectStatePrefab, &slot);
    highlight.transform().setRotation(object().transform().rotation());
    placeLocal(highlight, glm::vec3(0.0F));
    // The template stays hidden where it is kept; its copies show.
    highlight.setActive(true);
    backgroundColor = Ref<Object>(&highlight);
}

template <typename F>
void InventoryBarItem<F>::whenCreated() {
    if (FadeInImage* fade = object().get<FadeInImage>()) fade->FadeIn();
}

template <typename F>
void InventoryBarItem<F>::whenStarted() {
    // Order matters below: the highlight has to exist before its template colour can be read as
    // off, and on is that colour with another alpha.
    startPos = object().transform().position();
    makeHighlight();
    scaleMovePosition = object().transform().position();
    if (Object* highlight = backgroundColor.get()) {
        if (Image* image = highlight->get<Image>()) off = image->color;
    }
    on = off;
    on.a = F::kHighlightOnAlpha;
    setHighlight(off);
    pomerajGoreDole = kInBarDrag;
    enterToOtherAssetIndex = -1;
    const Screen& screen = engine().screen();
    // The bar's edge as a world x at the room's depth. On a screen 1000 pixels wide it comes from
    // pixel 900, or from pixel 1000 when showOnAssetbar is set.
    const float width = static_cast<float>(screen.width) * (showOnAssetbar ? 1.0F : kBarEdge);
    maxRight = mainCamera().screenToWorldPoint(glm::vec3(width, static_cast<float>(screen.height), kRoomDepth)).x;
    // A second turn of 0 counts as not set and is turned into -1.
    if (ItemInHand<F>* h = hand(); h != nullptr && h->orderForDestination2 == 0)
        h->orderForDestination2 = kNoSecondTurn;
    if constexpr (std::is_same_v<F, MusicRoomInventory>) {
        // Overrides a value from content, so SetDragEnabled has an effect only after the start.
        // This family also insists on its item in hand, where the other one goes on without it.
        dragEnabled = true;
        if (hand() == nullptr) throwMissing("music-room item in hand of the bar item");
    }
}

// Tries the cases in order: a tap on the held item lets it go, a tap on a partner combines, and
// another tap moves the selection here. The item itself is not shown in the room by this, only the
// highlight.
template <typename F>
void InventoryBarItem<F>::Select() {
    // A click that arrives while the bar item is still being dragged along the bar is not a tap.
    if (dragingInAssets) return;
    Object* held = InventoryBar<F>::selected.get().get();
    if (held == &object()) {
        tapOnSelected();
        return;
    }
    if (held != nullptr) {
        auto* other = held->get<InventoryBarItem<F>>();
        // An item already out in the room does not combine by tap; it is put back and this one is
        // selected instead.
        if (other != nullptr && !other->showedOnScene) {
            const int k = firstEntryIndex(connectWithOtherAsset, held);
            if (k >= 0) {
                combineByTap(k);
                return;
            }
        }
        // Has to come before the selection below, because Deactivate empties selected whoever
        // holds it. It also turns a collider on that the last line here may need off.
        if (other != nullptr) other->Deactivate();
    } else {
        // A tap with nothing in hand only closes an open close-up, unless the item may be used with it open.
        if constexpr (std::is_same_v<F, MainInventory>) {
            BackgroundController* background = BackgroundController::instance.get().get();
            // This tap is used up by closing the close-up, and the next one selects. With an item
            // already in hand the check is skipped and the selection moves at once.
            if (background != nullptr && background->opened && !sameTimeWithMinigame) {
                background->CloseOpenedObject();
                return;
            }
        } else {
            BackgroundControllerMuzickoLvl1* background = BackgroundControllerMuzickoLvl1::instance.get().get();
            if (background != nullptr && background->opened) {
                background->CloseOpenedObject();
                return;
            }
        }
    }
    InventoryBar<F>::selected = Ref<Object>(&object());
    setHighlight(on);
    letDeselectedTakeTaps(false);
}

template <typename F>
void InventoryBarItem<F>::tapOnSelected() {
    if constexpr (std::is_same_v<F, MusicRoomInventory>) {
        // The item with this name is hidden in the room but stays selected and highlighted, so a
        // further tap leads here again.
        if (object().name() == AssetBarItemMuzickoLvl1::kStaysSelected) {
            hideItem();
            return;
        }
    }
    showedOnScene = false;
    hideItem();
    // Brings the bar item back to the middle of its slot, which Deactivate does not do.
    ResetPosition();
    setHighlight(off);
    InventoryBar<F>::selected = Ref<Object>();
    letDeselectedTakeTaps(true);
    if constexpr (F::kLooksAfterZoom) TouchController::zoomEnabled = true;
}

// The list holds pairs of partner and result. With P1 R1 P2 R2 and P2 in hand, k is 2, the partner
// is entry 2 and the result entry 3.
template <typename F>
void InventoryBarItem<F>::combineByTap(int k) {
    const Ref<Object> partner = connectWithOtherAsset.at(static_cast<std::size_t>(k));
    const Ref<Object> result = connectWithOtherAsset.at(static_cast<std::size_t>(k) + 1);
    if constexpr (F::kCombinationsSound) {
        playSound(SOUND_IDS::COMBINE_ITEMS);
        if (MergeWithoutChange) {
            // In this mode nothing new appears: the held partner stays, and the second entry of
            // the pair names the bar item that leaves.
            AssetBar::MergeWithoutChange(partner, result);
        } else {
            // The tapped item goes first, so the result appears at its position and the held
            // item's position becomes free.
            InventoryBar<F>::MergeAssets(Ref<Object>(&object()), partner, result);
        }
        MergeAssets.fire();
    } else {
        InventoryBar<F>::MergeAssets(Ref<Object>(&object()), partner, result);
    }
}

template <typename F>
void InventoryBarItem<F>::Pressed() {
    // Drops a partner left over from an earlier drag, which the release would otherwise combine
    // with.
    if (MergeWithoutChange) enterToOtherAssetIndex = -1;
    if constexpr (F::kRaisesOnPress) {
        if (Object* it = item.get()) {
            if (Sprite* sprite = it->get<Sprite>()) {
                // The order is saved before it is raised, and Relesed writes it back. A second
                // press without a release in between would save the raised value.
                sortingOrderItem = sprite->sortingOrder;
                sprite->sortingOrder = kRaisedSortingOrder;
            }
        }
    }
    if constexpr (F::kLooksAfterZoom) TouchController::zoomEnabled = false;
    // A press closes an open close-up, unless the item may be used together with it.
    if constexpr (std::is_same_v<F, MainInventory>) {
        BackgroundController* background = BackgroundController::instance.get().get();
        if (background != nullptr && background->opened && !sameTimeWithMinigame) background->CloseOpenedMiniGame();
    } else {
        if (BackgroundControllerMuzickoLvl1* background = BackgroundControllerMuzickoLvl1::instance.get().get())
            background->CloseOpenedMiniGame();
    }
    // The start of the press, from which DragOnScene measures vertical travel. fingerPoint takes a
    // distance in front of the camera, hence the room's depth minus the camera's z.
    pressedPosition = fingerPoint(kRoomDepth - cameraZ());
}

// Meant to be called again and again while the finger moves. Left of the edge the item follows in
// the room, right of it the bar item moves along the bar; draging and dragingInAssets rule each
// other out, so each crossing runs the matching setup once.
template <typename F>
void InventoryBarItem<F>::DragOnScene() {
    if (!dragEnabled) return;
    const float camera = cameraZ();
    if constexpr (F::kEdgeFollowsZoom) {
        // The camera can zoom during a drag, which shifts the world x of the bar's edge, so the
        // value from the start would no longer fit.
        maxRight = mainCamera().viewportToWorldPoint(glm::vec3(kBarEdge, 0.0F, kRoomDepth - camera)).x;
    }
    const float fx = fingerPoint(kRoomDepth - camera).x;
    // The depth is chosen from the finger's x at the room's depth, then the point is taken again
    // at that depth. With a Zoffset of 2, a finger at x 4 gives depth 2, while one at 6 is past
    // 5.3 and gives the room's depth.
    offset = (Zoffset != 0.0F && fx < kDepthLimitX) ? Zoffset : kRoomDepth;
    const glm::vec3 p = fingerPoint(offset - camera);
    const float edge = maxRight;
    if (p.x < edge) {
        dragOut = true;
        // While the item still grows, everyFrame moves it, so it is left alone here; the two would
        // pull it in different directions. A point outside its field leaves it at the last place
        // allowed.
        if (Object* it = item.get(); it != nullptr && inDragField(p) && !scaleUp) it->transform().setPosition(p);
        if (!draging) SetForDraging();
    } else if (p.x > edge) {
        // Keeps a slightly shaky tap from becoming a drag. Pressed at height 1.0, a finger at 1.2
        // changes nothing and one at 1.4 starts the move.
        if (std::abs(p.y - pressedPosition.y) > pomerajGoreDole.get()) {
            // The finger's height where the bar item stands: the bar's own distance in front of the camera,
            // which zoom does not change. On a bar at the room's depth this is the room's depth.
            const float barDepth = object().transform().position().z - camera;
            const float h = F::kInBarFollowIgnoresZoom ? fingerPoint(barDepth).y : p.y;
            if (!dragingInAssets) SetForDragingInAsset();
            // Once the finger has been out in the room, the bar item no longer follows it until
            // the release clears dragOut.
            if (!dragOut) {
                const glm::vec3 at = object().transform().position();
                placeWorld(object(), glm::vec3(at.x, h, at.z));
            }
        }
    }
}

template <typename F>
void InventoryBarItem<F>::SetForDraging() {
    // The holder may be this very bar item. Deactivate clears its flags and hides the item, so it
    // must run before the state below is set.
    if (Object* held = InventoryBar<F>::selected.get().get()) {
        if (auto* other = held->get<InventoryBarItem<F>>()) other->Deactivate();
    }
    ResetPosition();
    Object* it = item.get();
    // Comes after ResetPosition, so the item starts from the slot and not from where an in-bar
    // drag left the bar item.
    if (it != nullptr) it->transform().setPosition(object().transform().position());
    // These three start the growth in everyFrame: progress at zero, growing on, and the stop of
    // the last release lifted.
    scale = 0.0F;
    scaleUp = true;
    stop = false;
    showedOnScene = true;
    draging = true;
    dragingInAssets = false;
    InventoryBar<F>::selected = Ref<Object>(&object());
    if (it != nullptr) {
        it->setActive(true);
        if (ItemInHand<F>* h = hand()) h->ShowWholeSpriteAndMasks(true);
    }
    setHighlight(on);
}

// Grows the item out of the bar and lets it glide to the finger. Progress counts in steps per
// frame, not in seconds, and ends at 0.2; DragOnScene then takes over the position.
template <typename F>
void InventoryBarItem<F>::everyFrame() {
    if (!scaleUp || stop) return;
    Object* it = item.get();
    ItemInHand<F>* h = hand();
    if (it == nullptr || h == nullptr) return;
    Transform& pose = it->transform();
    Sprite* sprite = it->get<Sprite>();
    if (scale < kGrowthEnd) {
        if constexpr (F::kGrowthSortingOrder >= 0) {
            // The flag lets the order be saved only once; on a second pass the raised order would
            // be stored as the original.
            if (!raisedForGrowth_ && sprite != nullptr) {
                raisedForGrowth_ = true;
                sortingOrderItem = sprite->sortingOrder;
                sprite->sortingOrder = F::kGrowthSortingOrder;
            }
        }
        showedOnScene = true;
        h->draging = false;
        const glm::vec3 p = fingerPoint((Zoffset != 0.0F ? Zoffset : kRoomDepth) - cameraZ());
        objPosition = p;
        // Outside the item's field both growth and target stand still, and the item keeps gliding
        // towards the last point allowed, so the progress cannot run out there.
        if (inDragField(p)) {
            scaleMovePosition = p;
            // The room scale is reached well before the glide ends: progress 0.05 gives a share of
            // 0.4, and from 0.125 on the share is 1.
            const float share = std::clamp(kGrowthToFull * scale, 0.0F, 1.0F);
            pose.setLocalScale(startOutScale + (sceneScale - startOutScale) * share);
            scale += F::kGrowthStep;
        }
        pose.setPosition(moveShare(pose.position(), scaleMovePosition, F::kGlide * scale));
        return;
    }
    scale = 0.0F;
    // Set outright, so that the item ends at exactly the room scale whatever the last step was.
    pose.setLocalScale(sceneScale);
    scaleUp = false;
    h->draging = true;
    if (raisedForGrowth_) {
        raisedForGrowth_ = false;
        if (sprite != nullptr) sprite->sortingOrder = sortingOrderItem;
    }
}

// Takes the item in hand without showing it in the room, so it can be dropped on a partner in the
// bar. Clearing draging lets a later move back into the room start the growth anew.
template <typename F>
void InventoryBarItem<F>::SetForDragingInAsset() {
    if (Object* held = InventoryBar<F>::selected.get().get()) {
        if (auto* other = held->get<InventoryBarItem<F>>()) other->Deactivate();
    }
    ResetPosition();
    setHighlight(on);
    showedOnScene = false;
    draging = false;
    dragingInAssets = true;
    hideItem();
    InventoryBar<F>::selected = Ref<Object>(&object());
}

// Only remembers which partner is touched; the combination itself waits for Relesed.
template <typename F>
void InventoryBarItem<F>::whenTriggerEntered(Collider& other) {
    const int k = firstEntryIndex(connectWithOtherAsset, &other.object());
    if (k >= 0) enterToOtherAssetIndex = k;
}

template <typename F>
void InventoryBarItem<F>::whenTriggerStaying(Collider& other) {
    // Restores the index when two partners are touched and one is left: the exit sets -1, and the
    // other's next stay sets its own index again. With MergeWithoutChange, staying on an object
    // that is not in the list clears it.
    for (std::size_t k = 0; k < connectWithOtherAsset.size(); ++k) {
        if (connectWithOtherAsset[k].get() == &other.object()) {
            enterToOtherAssetIndex = static_cast<int>(k);
            return;
        }
        if (MergeWithoutChange) enterToOtherAssetIndex = -1;
    }
}

template <typename F>
void InventoryBarItem<F>::whenTriggerExited(Collider& other) {
    if (firstEntryIndex(connectWithOtherAsset, &other.object()) >= 0) enterToOtherAssetIndex = -1;
}

// True means the release ends here and releaseTail is skipped; false lets it run.
template <typename F>
bool InventoryBarItem<F>::combineByDrag(int i) {
    const Ref<Object> partner = connectWithOtherAsset.at(static_cast<std::size_t>(i));
    const Ref<Object> result = connectWithOtherAsset.at(static_cast<std::size_t>(i) + 1);
    if constexpr (F::kCombinationsSound) playSound(SOUND_IDS::COMBINE_ITEMS);
    if constexpr (F::kDragCombinationEndsRelease) {
        if (!MergeWithoutChange) {
            // The partner goes first, so the result takes the position of the item dropped on and
            // the dragged item's position becomes free. The tap does the same with the roles
            // turned round.
            InventoryBar<F>::MergeAssets(partner, Ref<Object>(&object()), result);
            enterToOtherAssetIndex = -1;
            // Calls AssetBarItem's test by its registered name, which fires the event and lets go;
            // renaming it there breaks this call.
            invoke("test", F::kReturnDelay);
            return true;
        }
        // The dragged item stays and the second entry of the pair leaves. Both forget the touch,
        // since the one that leaves may have recorded it too.
        AssetBar::MergeWithoutChange(Ref<Object>(&object()), result);
        if (auto* gone = result->get<InventoryBarItem<F>>()) gone->enterToOtherAssetIndex = -1;
        enterToOtherAssetIndex = -1;
        MergeAssets.fire();
        return true;
    } else {
        InventoryBar<F>::MergeAssets(partner, Ref<Object>(&object()), result);
        return false;
    }
}

// Cases are tried in order and the first that applies wins: a touched partner, then a destination,
// then the way back into the bar. An item over both a partner and a destination is therefore
// combined.
template <typename F>
void InventoryBarItem<F>::Relesed() {
    if constexpr (F::kRaisesOnPress) {
        if (Object* it = item.get()) {
            if (Sprite* sprite = it->get<Sprite>()) sprite->sortingOrder = sortingOrderItem;
        }
    }
    if constexpr (F::kLooksAfterZoom) TouchController::zoomEnabled = true;
    if (!connectWithOtherAsset.empty() && enterToOtherAssetIndex != -1) {
        if (combineByDrag(enterToOtherAssetIndex)) return;
    } else if (ItemInHand<F>* h = hand(); h != nullptr && h->enterInDestination) {
        h->Relesed();
    } else if (returnToAssetsOnRelese && showedOnScene) {
        if constexpr (F::kReturnDelay > 0.0F) {
            // The delayed call comes after releaseTail has run, so the item stays visible for that
            // time although the drag is already over.
            invoke("Deactivate", F::kReturnDelay);
        } else {
            Deactivate();
        }
    }
    releaseTail();
}

template <typename F>
void InventoryBarItem<F>::releaseTail() {
    ResetPosition();
    if (ItemInHand<F>* h = hand()) h->draging = true;
    if (Object* it = item.get(); it != nullptr && !returnToAssetsOnRelese) {
        // The release may cut the growth short, so an item that stays in the room gets its full
        // scale here. With the edge at x 6 the limit is 4.8: an item dropped at 5.5 moves to 4.8,
        // one at 4 stays.
        Transform& pose = it->transform();
        pose.setLocalScale(sceneScale);
        const float limit = kLeftClearOfBar * maxRight.get();
        const glm::vec3 at = pose.position();
        if (at.x > limit) pose.setPosition(glm::vec3(limit, at.y, at.z));
    }
    draging = false;
    dragingInAssets = false;
    dragOut = false;
    scale = 0.0F;
    scaleUp = false;
    // Keeps everyFrame idle until SetForDraging starts the next growth.
    stop = true;
}

// Empties the selection without asking who holds it, so callers run it before they select another
// bar item. Calling it twice does no more than once. The bar item's position and dragOut are left
// as they are.
template <typename F>
void InventoryBarItem<F>::Deactivate() {
    InventoryBar<F>::selected = Ref<Object>();
    scaleUp = false;
    stop = true;
    draging = false;
    dragingInAssets = false;
    showedOnScene = false;
    setHighlight(off);
    hideItem();
    letDeselectedTakeTaps(true);
}

// Shows the item under the finger at full scale, without growth and without changing the
// selection; it does nothing if the item is already out.
template <typename F>
void InventoryBarItem<F>::SetActiveOnScene() {
    if (showedOnScene) return;
    const glm::vec3 p = fingerPoint(kRoomDepth - cameraZ());
    if (Object* it = item.get()) {
        it->transform().setLocalScale(sceneScale);
        it->transform().setPosition(p);
        it->setActive(true);
    }
    showedOnScene = true;
    setHighlight(on);
}

template <typename F>
void InventoryBarItem<F>::TurnOffBackgroundColor() {
    setHighlight(off);
}

// Zero in the slot's space, so the bar item returns to its slot wherever the column has moved it.
template <typename F>
void InventoryBarItem<F>::ResetPosition() {
    placeLocal(object(), glm::vec3(0.0F));
}

// Cuts the tie without hiding the item: it stays as it is in the room, and hideItem and hand find
// nothing from then on.
template <typename F>
void InventoryBarItem<F>::DeactivateItem() {
    InventoryBar<F>::selected = Ref<Object>();
    item = Ref<Object>();
}

// Needs an item, as there is no null check here; the position is in the space of the item's
// parent.
template <typename F>
void InventoryBarItem<F>::SetItemPosition(const glm::vec3& position) {
    item->transform().setLocalPosition(position);
}

// Called by the pick-up flight when it starts. Until then the growth in everyFrame would run
// between the values set in content.
template <typename F>
void InventoryBarItem<F>::SetSceneAndStartScale(const glm::vec3& scene, const glm::vec3& startOut) {
    sceneScale = scene;
    startOutScale = startOut;
}

template <typename F>
void InventoryBarItem<F>::checkRoom(RoomCheck& check) const {
    // The combining methods read entry k + 1 as the result, so an odd count leaves the last
    // partner without one.
    if (connectWithOtherAsset.size() % 2 != 0)
        check.fail(*this, "connectWithOtherAsset holds pairs of partner and result; it has an odd number of entries");
    const Object* it = item.get();
    // A bar item without an item is accepted here, and the checks below concern only the link back
    // from the item.
    if (it == nullptr) return;
    const auto* held = it->get<ItemInHand<F>>();
    if (held == nullptr) {
        check.fail(*this, "its item " + it->path() + " needs the item-in-hand component");
    } else if (held->asset.get() != &object()) {
        check.fail(*this, "its item's asset must name this bar item");
    }
}

template class InventoryBarItem<MainInventory>;
template class InventoryBarItem<MusicRoomInventory>;

// ---- what both kinds of bar item let content set and call

namespace {

template <typename Self>
void describeBarItem(Schema<Self>& schema) {
    // Written over the final class so that both kinds register the same names; what only one of
    // them has is added in its own describe.
    schema.field("item", &Self::item)
        .field("backgroundColor", &Self::backgroundColor)
        .field("showedOnScene", &Self::showedOnScene)
        .field("returnToAssetsOnRelese", &Self::returnToAssetsOnRelese)
        .field("stayOpenAfterDestinationRelese", &Self::stayOpenAfterDestinationRelese)
        .field("connectWithOtherAsset", &Self::connectWithOtherAsset)
        .field("draging", &Self::draging)
        .field("dragingInAssets", &Self::dragingInAssets)
        .field("dragOut", &Self::dragOut)
        .field("enterToOtherAssetIndex", &Self::enterToOtherAssetIndex)
        .field("pressedPosition", &Self::pressedPosition)
        .field("sceneScale", &Self::sceneScale)
        .field("startOutScale", &Self::startOutScale)
        .field("scaleMovePosition", &Self::scaleMovePosition)
        .field("scale", &Self::scale)
        .field("scaleUp", &Self::scaleUp)
        .field("stop", &Self::stop)
        .field("on", &Self::on)
        .field("off", &Self::off)
        .field("sortingOrderItem", &Self::sortingOrderItem);
    schema.operation("Select", &Self::Select)
        .operation("Pressed", &Self::Pressed)
        .operation("DragOnScene", &Self::DragOnScene)
        .operation("Relesed", &Self::Relesed)
        .operation("SetActiveOnScene", &Self::SetActiveOnScene)
        .operation("SetForDraging", &Self::SetForDraging)
        .operation("SetForDragingInAsset", &Self::SetForDragingInAsset)
        .operation("Deactivate", &Self::Deactivate)
        .operation("TurnOffBackgroundColor", &Self::TurnOffBackgroundColor)
        .operation("ResetPosition", &Self::ResetPosition)
        .operation("DeactivateItem", &Self::DeactivateItem)
        .operation("SetItem", &Self::SetItem)
        .operation("SetStayOpenAfterDestinationRelese", &Self::SetStayOpenAfterDestinationRelese);
}

}  // namespace

// ---- the room's bar items

void AssetBarItem::describe(Schema<AssetBarItem>& schema) {
    using Self = AssetBarItem;
    describeBarItem(schema);
    schema.field("MergeAssets", &Self::MergeAssets)
        .field("sameTimeWithMinigame", &Self::sameTimeWithMinigame)
        .field("showOnAssetbar", &Self::showOnAssetbar)
        .field("MergeWithoutChange", &Self::MergeWithoutChange)
        .field("Zoffset", &Self::Zoffset)
        .field("startPos", &Self::startPos)
        .field("objPosition", &Self::objPosition)
        .field("offset", &Self::offset);
    schema.operation("SetMoveBool", &Self::SetMoveBool)
        .operation("DisableInteraction", &Self::DisableInteraction)
        .operation("ReturnToStartPosition", &Self::ReturnToStartPosition)
        .operation("test", &Self::test);
}

void AssetBarItem::SetMoveBool(bool b) {
    // Without an item in hand the call is dropped.
    if (ItemInHand<MainInventory>* h = hand()) h->move = b;
}

// Removes the component for good. The bar's switching of taps passes over this bar item
// afterwards, so it cannot turn the taps on again.
void AssetBarItem::DisableInteraction() { engine().destroy(object().get<UIObjectClickEvents>()); }

// Goes to the world position noted at the start, which need not be the slot's present one;
// ResetPosition is the way back into the slot.
void AssetBarItem::ReturnToStartPosition() { placeWorld(object(), startPos); }

// Second half of a combination by drag, run after the return delay. The event comes first, so its
// listeners still find this item selected unless something else has let go of it.
void AssetBarItem::test() {
    MergeAssets.fire();
    Deactivate();
}

// ---- the music room's bar items

void AssetBarItemMuzickoLvl1::describe(Schema<AssetBarItemMuzickoLvl1>& schema) {
    using Self = AssetBarItemMuzickoLvl1;
    describeBarItem(schema);
    // Only this kind lets content set the object whose collider is off during selection, and the
    // drag switch.
    schema.field("deselektovan", &Self::deselektovan).field("dragEnabled", &Self::dragEnabled);
    schema.operation("SetDragEnabled", &Self::SetDragEnabled);
}

}  // namespace lk
