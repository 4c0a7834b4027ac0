/*
 * Runs a machine on which three bottles stand at places under tablet chutes, and the lever that
 * empties them. Bottles come from the asset bar through placeFromBar and are then moved by taps or
 * drags, with places recording which bottle stands at which index and positions holding the
 * markers of the free places. Drop adds a chute's tablet to the bottle at the same index, and a
 * full bottle goes to CheckFinal, which hands a right one back to the bar for ClickKutija to put
 * in the box. While hint is set, the machine's colliders stay off after a drop, and moves report
 * to the plan.
 */
#include "puzzles/colour/dispenser/dispenser.hpp"

#include <cstddef>

#include "engine/animation/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/actions/animation_bools.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "level/inventory/asset_bar.hpp"

namespace lk {

LK_COMPONENT(Skalamerija);
LK_COMPONENT(OnDragDown);

namespace dispenser {

const std::array<BottleRow, 3> kBottles{{
    {"16.3.AB-bocica-narandzasta",
     "16.3-bocica-narandzasta-Move",
     0,
     "16.3.AB-bocica-narandzastaFinal",
     3,
     2,
     6,
     3,
     11,
     9,
     38,
     {6, 7, 8}},
    {"16.3.AB-bocica-roze", "16.3-bocica-roze-Move", 1, "16.3.AB-bocica-rozeFinal", 4, 1, 7, 4, 12, 10, 39, {3, 4, 5}},
    {"16.3.AB-bocica-zelena",
     "16.3-bocica-zelena-Move",
     2,
     "16.3.AB-bocica-zelenaFinal",
     5,
     0,
     8,
     5,
     13,
     11,
     40,
     {0, 1, 2}},
}};

const BottleRow* rowByInventoryName(std::string_view name) {
    for (const BottleRow& row : kBottles) {
        if (row.inventoryName == name) return &row;
    }
    return nullptr;
}

const BottleRow* rowByCarriedName(std::string_view name) {
    for (const BottleRow& row : kBottles) {
        if (row.carriedName == name) return &row;
    }
    return nullptr;
}

const BottleRow* rowByFinishedName(std::string_view name) {
    for (const BottleRow& row : kBottles) {
        if (row.finishedName == name) return &row;
    }
    return nullptr;
}

// An argument that no row carries gets the last row, so the returned reference is valid for
// whatever value comes in.
const BottleRow& rowByCheckArgument(int x) {
    for (const BottleRow& row : kBottles) {
        if (row.checkArgument == x) return row;
    }
    return kBottles.back();
}

}  // namespace dispenser

namespace {

using dispenser::BottleRow;

constexpr int kDraggedOrder = 25;       ///< Sorting order of a dragged bottle; its child 0 one above.
constexpr int kRestingOrder = 11;       ///< Sorting order of a bottle at rest; its child 0 one above.
constexpr float kDraggedZ = 8.0F;       ///< World z of a dragged bottle, where the open close-up lies.
constexpr float kSamePlace = 0.00001F;  ///< World units within which a bottle stands at a place.
constexpr float kTabletLife = 1.0F;     ///< Seconds a falling or flying tablet lasts.
constexpr float kResetPace = 0.1F;      ///< Seconds between the tablets that fly out of a bottle.
constexpr float kRightWait = 0.6F;      ///< Seconds before a right bottle goes back to the bar.
constexpr float kLastDelay = 1.6F;      ///< Seconds before the machine closes after the third right bottle.
constexpr float kTapsBack = 2.3F;       ///< Seconds before taps come back after a check.
constexpr float kTapsBackAfterClose = 1.0F;
constexpr float kCheckTail = 0.02F;
constexpr float kCollidersBack = 1.0F;  ///< Seconds the machine takes no taps after a reset.
constexpr float kBlockTaps = 0.3F;
constexpr float kLeverRest = 1.1F;  ///< Seconds before the lever can be pulled again.

// The plan's marks and the close-up's listeners that the placing switches off.
constexpr int kFirstMark = 17;
constexpr int kSecondMark = 18;
constexpr int kDropOff = 14;
constexpr int kButtons = 15;
constexpr int kMachine = 16;
constexpr int kBox = 13;
constexpr std::array<int, 4> kBoxFinish{9, 10, 11, 12};  ///< Hidden, shown, hidden, shown.
constexpr int kPlacingCloseListener = 8;
constexpr int kPlacingClickListener = 10;
constexpr std::size_t kFlyFrom = 0;    ///< A bottle's child from which its tablets fly out.
constexpr std::size_t kRightLook = 2;  ///< Children shown once a bottle is found right.
constexpr std::size_t kRightGlow = 4;
constexpr std::size_t kModels = 3;  ///< A bottle's child that holds one tablet model per kind.
constexpr std::string_view kPulse = "pulse";
constexpr std::string_view kFall = "tableta";
constexpr std::string_view kFlyOut = "tabletaReset";
constexpr std::string_view kLeverPull = "rucica";

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

bool planPlaysHint() {
    const HintWithAssets* p = plan();
    return p != nullptr && p->playHint;
}

void setTaps(bool on) { TouchController::interactable = on; }

Object* held() { return AssetBar::selected.get().get(); }

void setBoxCollider(Object* o, bool on) {
    if (o == nullptr) return;
    if (auto* collider = o->get<BoxCollider>()) collider->setEnabled(on);
}

void destroyBoxCollider(Object* o) {
    if (o == nullptr) return;
    if (auto* collider = o->get<BoxCollider>()) Engine::current().destroy(collider);
}

bool boxColliderOn(const Object* o) {
    const auto* collider = o != nullptr ? o->get<BoxCollider>() : nullptr;
    return collider != nullptr && collider->enabled();
}

void setSortingOrder(Object& bottle, int order) {
    if (auto* sprite = bottle.get<Sprite>()) sprite->sortingOrder = order;
    if (bottle.childCount() > 0) {
        if (auto* sprite = bottle.child(0).get<Sprite>()) sprite->sortingOrder = order + 1;
    }
}

// A slot outside the bar or one that is already empty is passed over, so callers need not check
// what the bar holds.
void removeFromBar(int slot) {
    AssetBar* bar = AssetBar::instance.get().get();
    if (bar == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= bar->assets.size()) return;
    if (bar->assets[static_cast<std::size_t>(slot)]) bar->RemoveFromAssets(bar->assets[static_cast<std::size_t>(slot)]);
}

/// A copy of `original` at a world point, facing the world's way, that plays `state` and is gone a second later.
void flyCopy(const Object& original, Object* parent, const glm::vec3& at, std::string_view state) {
    Engine& engine = Engine::current();
    Object& copy = engine.instantiate(original, parent);
    copy.transform().setPosition(at);
    copy.transform().setRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
    copy.setActive(true);
    if (auto* animator = copy.get<Animator>()) animator->play(state);
    engine.destroy(&copy, kTabletLife);
}

}  // namespace

// ---- the machine

void Skalamerija::describe(Schema<Skalamerija>& schema) {
    using Self = Skalamerija;
    schema.field("greenBottleObj", &Self::greenBottleObj)
        .field("roseBottleObj", &Self::roseBottleObj)
        .field("orangeBottleObj", &Self::orangeBottleObj)
        .field("positions", &Self::positions)
        .field("places", &Self::places)
        .field("tablete", &Self::tablete)
        .field("greenBottleFinal", &Self::greenBottleFinal)
        .field("roseBottleFinal", &Self::roseBottleFinal)
        .field("orangeBottleFinal", &Self::orangeBottleFinal)
        .field("items", &Self::items)
        .field("greenBottle", &Self::greenBottle)
        .field("roseBottle", &Self::roseBottle)
        .field("orangeBottle", &Self::orangeBottle)
        .field("helpingList", &Self::helpingList)
        .field("triggerObj", &Self::triggerObj)
        .field("startPos", &Self::startPos)
        .field("oldPosition", &Self::oldPosition)
        .field("hint", &Self::hint)
        .field("finalInt", &Self::finalInt)
        .field("goodBottles", &Self::goodBottles)
        .field("good", &Self::good)
        .field("final", &Self::final_);
    // The names that this class passes to invoke (BackgroundDelay, Delay, DelayTwo and
    // TurnOnColliders) are among these, so a rename has to change both places.
    schema.operation("Press", &Self::Press)
        .operation("Drag", &Self::Drag)
        .operation("Release", &Self::Release)
        .operation("Click", &Self::Click)
        .operation("ClickOnPosition", &Self::ClickOnPosition)
        .operation("ReleaseOnPosition", &Self::ReleaseOnPosition)
        .operation("ReleaseOnBottle", &Self::ReleaseOnBottle)
        .operation("ReleaseEmptyBottle", &Self::ReleaseEmptyBottle)
        .operation("ClickTablet", &Self::ClickTablet)
        .operation("Drop", &Self::Drop)
        .operation("ClickKutija", &Self::ClickKutija)
        .operation("CheckCollider", &Self::CheckCollider)
        .operation("SetHint", &Self::SetHint)
        .operation("CheckIfFree", &Self::CheckIfFree)
        .operation("CheckFirstFreePosition", &Self::CheckFirstFreePosition)
        .operation("ResetAll", &Self::ResetAll)
        .operation("TurnOnColliders", &Self::TurnOnColliders)
        .operation("BackgroundDelay", &Self::BackgroundDelay)
        .operation("Delay", &Self::Delay)
        .operation("DelayTwo", &Self::DelayTwo)
        .operation("CheckFinal", &Self::CheckFinal)
        .operation("ResetGreen", &Self::ResetGreen)
        .operation("ResetOrange", &Self::ResetOrange)
        .operation("ResetRose", &Self::ResetRose);
}

// With no bottle picked, the first tap on a bottle picks it instead of swapping it with another.
void Skalamerija::whenStarted() { selected = nullptr; }

// -- moving the bottles on the machine

void Skalamerija::Press(Ref<Object> obj) {
    Object& bottle = *obj;
    startPos = bottle.transform().position();
    oldPosition = kit::pointerPoint(bottle).value_or(startPos);
    triggerObj = obj;
    setSortingOrder(bottle, kDraggedOrder);
}

void Skalamerija::Drag(Ref<Object> obj) {
    Object& bottle = *obj;
    const auto point = kit::pointerPoint(bottle);
    if (!point) return;
    glm::vec3 at = bottle.transform().position();
    // The bottle moves by the pointer's change, not to the pointer, so it keeps the offset at
    // which it was gripped: a pointer going from x 1.0 to 1.3 takes a bottle from 2.0 to 2.3. The
    // z is set outright.
    at.x += point->x - oldPosition.x;
    at.y += point->y - oldPosition.y;
    at.z = kDraggedZ;
    bottle.transform().setPosition(at);
    oldPosition = *point;
}

// Undoes the drag and leaves places alone. A drop on another bottle or on a marker is settled by
// ReleaseOnBottle or ReleaseOnPosition, which set the new position themselves.
void Skalamerija::Release(Ref<Object> obj) {
    Object& bottle = *obj;
    bottle.transform().setPosition(startPos);
    setSortingOrder(bottle, kRestingOrder);
}

// The first tap picks a bottle and makes it pulse, and a second tap on the same bottle leaves it
// picked. A tap on a different bottle swaps the two, both on screen and in places, and ends the
// pick.
void Skalamerija::Click(Ref<Object> obj) {
    Object* picked = selected.get().get();
    if (picked == nullptr || picked == obj.get()) {
        selected = obj;
        if (auto* animator = obj->get<Animator>()) animator->setBool(kPulse, true);
        return;
    }
    Object& other = *obj;
    const glm::vec3 pickedAt = picked->transform().position();
    picked->transform().setPosition(other.transform().position());
    other.transform().setPosition(pickedAt);
    const int otherPlace = placeOf(&other);
    if (otherPlace >= 0) {
        // Looked up before places is written: after the write the picked bottle would stand in the
        // list twice, and the search could return its new place. With A picked in {A, B}, a tap on
        // B gives {B, A}.
        const int pickedPlace = placeOf(picked);
        places[static_cast<std::size_t>(otherPlace)] = Ref<Object>(*picked);
        if (pickedPlace >= 0) places[static_cast<std::size_t>(pickedPlace)] = obj;
    }
    selected = nullptr;
    DeactivateAll();
    markHintedMove();
}

void Skalamerija::ReleaseOnBottle(Ref<OnTriggerEnterEvent> relay) {
    OnTriggerEnterEvent& from = *relay;
    Object* partner = from.otherObj.get();
    // Both bottles of a touching pair can carry a relay that names the other. Only the relay of
    // the bottle last pressed may act, since a second swap would put the two back.
    if (partner == nullptr || &from.object() != triggerObj.get()) return;
    Object& dragged = from.object();
    // The dragged bottle went back to its start as the finger lifted; the partner takes that start.
    dragged.transform().setPosition(partner->transform().position());
    partner->transform().setPosition(startPos);
    // Both places are read before either is written, for the same reason as in Click. A partner
    // that stands at no place leaves the list as it is.
    const int draggedPlace = placeOf(&dragged);
    const int partnerPlace = placeOf(partner);
    if (partnerPlace >= 0) {
        places[static_cast<std::size_t>(partnerPlace)] = Ref<Object>(dragged);
        if (draggedPlace >= 0) places[static_cast<std::size_t>(draggedPlace)] = Ref<Object>(*partner);
    }
    markHintedMove();
    from.otherObj = nullptr;
    selected = nullptr;
    DeactivateAll();
    // With the dragged bottle forgotten, a further call for this drop finds no match and swaps
    // nothing until the next Press.
    triggerObj = nullptr;
}

void Skalamerija::ReleaseOnPosition(Ref<OnTriggerEnterEvenLvl1> relay) {
    OnTriggerEnterEvenLvl1& from = *relay;
    Object* marker = from.otherObj.get();
    if (marker == nullptr) return;
    Object& bottle = from.object();
    bottle.transform().setPosition(marker->transform().position());
    // The old place is given up before the new one is filled. If the bottle is dropped on the
    // marker of its own place, the place is emptied and then filled again; the other order would
    // leave it empty with the bottle standing there.
    if (const int was = placeOf(&bottle); was >= 0) {
        places[static_cast<std::size_t>(was)] = nullptr;
        if (Object* free = positions[static_cast<std::size_t>(was)].get()) free->setActive(true);
    }
    for (std::size_t i = 0; i < positions.size() && i < places.size(); ++i) {
        if (positions[i].get() != marker) continue;
        marker->setActive(false);
        places[i] = Ref<Object>(bottle);
    }
    markHintedMove();
    from.otherObj = nullptr;
    DeactivateAll();
    selected = nullptr;
}

// -- placing bottles from the bar

void Skalamerija::ClickOnPosition(int posNumber) {
    if (posNumber < 0 || static_cast<std::size_t>(posNumber) >= positions.size() ||
        static_cast<std::size_t>(posNumber) >= places.size())
        return;
    const auto pos = static_cast<std::size_t>(posNumber);
    const Object* item = held();
    if (const BottleRow* row = item != nullptr ? dispenser::rowByInventoryName(item->name()) : nullptr) {
        if (Object* marker = positions[pos].get()) marker->setActive(false);
        placeFromBar(*row, posNumber);
        // The local variable named item hides the method of that name, so the call needs this.
        if (Object* mark = this->item(kSecondMark)) mark->setActive(false);
        afterPlacing();
        return;
    }
    Object* bottle = selected.get().get();
    if (bottle == nullptr) return;
    // Taken before the bottle moves, because the marker it leaves is found by its position: the
    // one within kSamePlace of the bottle is shown again. Both sides of the comparison are
    // squared, which spares a square root.
    const glm::vec3 at = bottle->transform().position();
    for (std::size_t i = 0; i < positions.size() && i < places.size(); ++i) {
        Object* marker = positions[i].get();
        if (marker == nullptr) continue;
        const glm::vec3 d = marker->transform().position() - at;
        if (glm::dot(d, d) < kSamePlace * kSamePlace) marker->setActive(true);
        if (places[i].get() == bottle) places[i] = nullptr;
    }
    markHintedMove();
    // Written after the loop, which empties the place where the bottle stood; written earlier, the
    // new entry would be wiped by it.
    places[pos] = Ref<Object>(*bottle);
    if (Object* marker = positions[pos].get()) {
        bottle->transform().setPosition(marker->transform().position());
        marker->setActive(false);
    }
    DeactivateAll();
    selected = nullptr;
}

// Handles the drop of a bottle dragged out of the bar. It is known by the name of the carried
// object, a different name from the one that ClickOnPosition looks up for the item in hand.
void Skalamerija::ReleaseEmptyBottle(Ref<OnTriggerEnterEvent> relay) {
    OnTriggerEnterEvent& from = *relay;
    Object* marker = from.otherObj.get();
    if (marker == nullptr) return;
    marker->setActive(false);
    const BottleRow* row = dispenser::rowByCarriedName(from.object().name());
    for (std::size_t i = 0; i < positions.size() && i < places.size(); ++i) {
        if (positions[i].get() != marker) continue;
        if (row != nullptr) {
            placeFromBar(*row, static_cast<int>(i));
        } else if (Object* mark = item(kFirstMark)) {
            mark->setActive(false);
        }
    }
    afterPlacing();
}

// The shared part of both ways of placing: takes the item off the bar, shows the machine's own
// bottle object at the marker and marks the plan step. posNumber must be a valid index of both
// lists, which the callers see to. Each call raises finalInt, and afterPlacing compares that count
// with the number of bottles, so it has to run after this.
void Skalamerija::placeFromBar(const BottleRow& row, int posNumber) {
    kit::playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
    removeFromBar(row.barIndex);
    Object* bottle = bottleOf(row);
    const auto pos = static_cast<std::size_t>(posNumber);
    places[pos] = Ref<Object>(bottle);
    if (bottle != nullptr) {
        if (Object* marker = positions[pos].get()) bottle->transform().setPosition(marker->transform().position());
        bottle->setActive(true);
    }
    if (HintWithAssets* p = plan()) p->SetStepDone(row.placedStep);
    if (Object* mark = item(kFirstMark)) mark->setActive(false);
    ++finalInt;
}

void Skalamerija::afterPlacing() {
    if (Object* mark = item(kFirstMark)) mark->setActive(false);
    // The third bottle ends the placing: both of its listeners on the machine go off, and hint is
    // cleared so that later moves no longer count as hinted ones.
    if (finalInt == static_cast<int>(dispenser::kBottles.size())) {
        closeUpListener(kPlacingCloseListener, true);
        closeUpListener(kPlacingClickListener, false);
        hint = false;
    }
    if (Object* parent = object().parent()) {
        if (auto* fade = parent->get<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
    }
}

// -- the chutes and the check

void Skalamerija::ClickTablet(int index) {
    // The plan is told before the tablet drops, because Drop can fill a bottle and start
    // CheckFinal, which clears hint when the recipe is right.
    if (hint) {
        if (HintWithAssets* p = plan()) p->SetNextStepDone();
        if (Object* mark = item(kFirstMark)) mark->setActive(false);
        if (Object* mark = item(kSecondMark)) mark->setActive(false);
    }
    kit::playSound(SOUND_IDS::SPIN_SOUND);
    Drop(index);
}

// One index names both the chute and the place below it: chute 1 feeds whatever bottle stands at
// places[1]. The falling copy is only for show; what counts is the reference added to the bottle's
// list. With no bottle there, the tablet falls and nothing is recorded.
void Skalamerija::Drop(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= tablete.size()) return;
    const auto i = static_cast<std::size_t>(index);
    if (const Object* tablet = tablete[i].get()) flyCopy(*tablet, &object(), tablet->transform().position(), kFall);
    // Switched off here and on again by CheckHint at the end, unless hint is set. In a hinted step
    // they stay off until the plan's next step opens the one it wants.
    switchMachineColliders(false, true);
    Object* bottle = i < places.size() ? places[i].get() : nullptr;
    if (bottle != nullptr) {
        for (const BottleRow& row : dispenser::kBottles) {
            if (bottleOf(row) != bottle) continue;
            auto& tablets = tabletsOf(row.checkArgument);
            // A full bottle takes no more tablets. The check below therefore starts only on the
            // drop that fills the bottle, not again on later drops.
            if (tablets.size() >= dispenser::kBottleSize) break;
            tablets.push_back(tablete[i]);
            if (tablets.size() == dispenser::kBottleSize) {
                // Contacts noted before the check are forgotten, so a later release cannot act on
                // a bottle or marker touched earlier.
                clearBottleRelays();
                start(CheckFinal(row.checkArgument));
            }
            break;
        }
    }
    CheckHint();
}

// Compares a full bottle with its recipe. A right one frees its place, loses its collider, goes
// back to the bar after 0.6 s and counts towards goodBottles; a wrong one only has its list
// restored. x is 0 for green, 1 for rose and 2 for orange.
Routine Skalamerija::CheckFinal(int x) {
    const BottleRow& row = dispenser::rowByCheckArgument(x);
    auto& tablets = tabletsOf(x);
    good = 0;
    // A copy taken before the match, from which the branch for a wrong recipe puts the list back
    // as it was.
    helpingList = tablets;
    good = dispenser::matchRecipe(tablets, recipeOf(x));
    if (good != static_cast<int>(dispenser::kBottleSize)) {
        // A wrong recipe is silent: the bottle keeps its tablets until the lever empties it.
        tablets = helpingList;
        good = 0;
    } else {
        setTaps(false);
        if (HintWithAssets* p = plan()) p->SetStepsDone(row.hintNumber);
        ++goodBottles;
        Object* bottle = bottleOf(row);
        // The place is given up and its marker shown at once, so another bottle can move in. It
        // also keeps switchMachineColliders, which goes through places, away from the finished
        // bottle.
        if (const int at = placeOf(bottle); at >= 0) {
            places[static_cast<std::size_t>(at)] = nullptr;
            if (Object* marker = positions[static_cast<std::size_t>(at)].get()) marker->setActive(true);
        }
        destroyBoxCollider(bottle);
        closeUpListener(row.clickListener, false);
        closeUpListener(row.closeListener, true);
        // Cleared before the wait, because the CheckHint call after it turns the colliders on only
        // when hint is not set.
        hint = false;
        // A right bottle takes no more moves, so it must not stay picked: the next tap on a place would move it.
        if (bottle != nullptr && selected.get().get() == bottle) {
            selected = nullptr;
            DeactivateAll();
        }
        co_await seconds(kRightWait);
        kit::playSound(SOUND_IDS::COMBINE_ITEMS);
        if (bottle != nullptr && bottle->childCount() > kRightGlow) bottle->child(kRightGlow).setActive(true);
        CheckHint();
        // Handed over whatever is in hand: a pick-up with an item in hand would only put that item back.
        if (AssetBar* bar = AssetBar::instance.get().get()) bar->ActivateFromAssetbar(row.finishedBarIndex);
        if (bottle != nullptr && bottle->childCount() > kRightLook) bottle->child(kRightLook).setActive(true);
    }
    // For the third right bottle, Delay runs 2.2 s after the match (0.6 s of waiting plus 1.6 s)
    // and taps return one second later through DelayTwo. For an earlier right bottle they return
    // 2.9 s after the match. A wrong bottle also comes through here, and its call merely turns on
    // taps that this method had not turned off.
    if (goodBottles == static_cast<int>(dispenser::kBottles.size())) {
        setTaps(false);
        invoke("Delay", kLastDelay);
        destroyBoxCollider(item(kMachine));
    } else {
        invoke("BackgroundDelay", kTapsBack);
    }
    co_await seconds(kCheckTail);
}

void Skalamerija::BackgroundDelay() { setTaps(true); }

void Skalamerija::Delay() {
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    if (Object* parent = object().parent()) {
        if (auto* bools = parent->get<SetAnimationBool>()) bools->setBoolFalse("Front");
    }
    setBoxCollider(item(kBox), true);
    invoke("DelayTwo", kTapsBackAfterClose);
}

void Skalamerija::DelayTwo() { setTaps(true); }

// -- the lever's reset

void Skalamerija::ResetAll() {
    const bool hinted = planPlaysHint();
    if (!hinted) switchMachineColliders(false, false);
    start(ResetGreen());
    start(ResetOrange());
    start(ResetRose());
    if (!hinted) invoke("TurnOnColliders", kCollidersBack);
}

void Skalamerija::TurnOnColliders() {
    // Asked again because a hint may have begun during that second, and opening the colliders
    // would then undo what it had set.
    if (planPlaysHint()) return;
    switchMachineColliders(true, false);
}

Routine Skalamerija::ResetGreen() { return resetBottle(greenBottleObj.get(), greenBottle); }
Routine Skalamerija::ResetOrange() { return resetBottle(orangeBottleObj.get(), orangeBottle); }
Routine Skalamerija::ResetRose() { return resetBottle(roseBottleObj.get(), roseBottle); }

// Sends a copy of each tablet's model out of the bottle, 0.1 s apart, and then empties the list.
// Two tablets start at 0 and 0.1 s, and the list is cleared at 0.2 s. The loop reads the size and
// the entry afresh after each wait, so it holds no iterator into a list that may grow meanwhile.
Routine Skalamerija::resetBottle(Object* bottle, std::vector<Ref<Object>>& tablets) {
    for (std::size_t i = 0; i < tablets.size(); ++i) {
        const Object* tablet = tablets[i].get();
        if (tablet == nullptr || bottle == nullptr || bottle->childCount() <= kModels) continue;
        Object& models = bottle->child(kModels);
        // The model is found by the tablet's name, so the children of the models object must be
        // named like the tablets. A tablet without a model is passed over without a pause, and
        // still leaves the list.
        const Object* model = models.findChild(tablet->name());
        if (model == nullptr) continue;
        flyCopy(*model, &models, bottle->child(kFlyFrom).transform().position(), kFlyOut);
        co_await seconds(kResetPace);
    }
    tablets.clear();
}

// -- the box

void Skalamerija::ClickKutija() {
    const Object* inHand = held();
    const BottleRow* row = inHand != nullptr ? dispenser::rowByFinishedName(inHand->name()) : nullptr;
    if (row == nullptr) return;
    removeFromBar(row->finishedBarIndex);
    const std::array<bool, 3> shown{true, false, true};
    for (std::size_t k = 0; k < row->boxItems.size(); ++k) {
        if (Object* look = item(row->boxItems[k])) look->setActive(shown[k]);
    }
    if (HintWithAssets* p = plan()) p->SetStepDone(row->boxStep);
    ++final_;
    // Only the third bottle goes on past this point, to the closing looks and the removal of the
    // colliders.
    if (final_ != static_cast<int>(dispenser::kBottles.size())) {
        kit::playSound(SOUND_IDS::MAIN_BUTTON_CLICK);
        return;
    }
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    for (std::size_t k = 0; k < kBoxFinish.size(); ++k) {
        if (Object* look = item(kBoxFinish[k])) look->setActive(k % 2 == 1);
    }
    if (Object* mark = item(kFirstMark)) mark->setActive(false);
    if (Object* mark = item(kSecondMark)) mark->setActive(false);
    destroyBoxCollider(item(kBox));
    // CheckFinal may have destroyed this one already. The helper looks the collider up first, so a
    // second call finds none and does nothing.
    destroyBoxCollider(item(kMachine));
}

void Skalamerija::CheckCollider() {
    setTaps(false);
    invoke("BackgroundDelay", kBlockTaps);
}

// -- the hint's steps

void Skalamerija::CheckIfFree(int x) {
    if (x < 0 || static_cast<std::size_t>(x) >= places.size()) return;
    const auto i = static_cast<std::size_t>(x);
    Object* standing = places[i].get();
    if (standing != nullptr && boxColliderOn(standing)) {
        if (HintWithAssets* p = plan()) p->SetNextStepDoneNoColliderImpact();
        if (Object* mark = item(kFirstMark)) mark->setActive(false);
    }
    selected = nullptr;
    DeactivateAll();
    hint = true;
    if (HintWithAssets* p = plan()) p->delay = 0.0F;
    setBoxCollider(standing != nullptr ? standing : (i < positions.size() ? positions[i].get() : nullptr), true);
    clearBottleRelays();
}

// An active marker means a free place, since placing a bottle hides its marker. The pointer goes
// to the first one in list order and keeps its destination when no place is free.
void Skalamerija::CheckFirstFreePosition(Ref<PointerAnim> pointer) {
    for (const Ref<Object>& marker : positions) {
        Object* free = marker.get();
        if (free == nullptr || !free->activeSelf()) continue;
        pointer->SetDestinationTransform(marker);
        setBoxCollider(free, true);
        return;
    }
}

// -- helpers

Object* Skalamerija::bottleOf(const BottleRow& row) const {
    switch (row.checkArgument) {
        case 0:
            return greenBottleObj.get();
        case 1:
            return roseBottleObj.get();
        default:
            return orangeBottleObj.get();
    }
}

std::vector<Ref<Object>>& Skalamerija::tabletsOf(int x) {
    if (x == 0) return greenBottle;
    if (x == 1) return roseBottle;
    return orangeBottle;
}

const std::vector<Ref<Object>>& Skalamerija::recipeOf(int x) const {
    if (x == 0) return greenBottleFinal;
    if (x == 1) return roseBottleFinal;
    return orangeBottleFinal;
}

Object* Skalamerija::item(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
    return items[static_cast<std::size_t>(index)].get();
}

int Skalamerija::placeOf(const Object* bottle) const {
    // A free place holds an empty reference, so a null bottle would otherwise match the first free
    // place instead of giving -1.
    if (bottle == nullptr) return -1;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i].get() == bottle) return static_cast<int>(i);
    }
    return -1;
}

// Stops the pulse on all three bottles, so callers need not know which one was picked. It does not
// clear selected; they do that themselves.
void Skalamerija::DeactivateAll() const {
    for (const Object* bottle : {greenBottleObj.get(), roseBottleObj.get(), orangeBottleObj.get()}) {
        if (bottle == nullptr) continue;
        if (auto* animator = bottle->get<Animator>()) animator->setBool(kPulse, false);
    }
}

void Skalamerija::CheckHint() const {
    if (hint) return;
    switchMachineColliders(true, true);
}

// Switches the machine's buttons, the markers and the bottles that stand at places. A bottle at no
// place is left alone. Drop and CheckHint include the drop-off item, while the lever's reset
// leaves it as it is.
void Skalamerija::switchMachineColliders(bool on, bool withItem14) const {
    if (withItem14) setBoxCollider(item(kDropOff), on);
    if (const Object* buttons = item(kButtons)) {
        for (BoxCollider* collider : buttons->getAllInChildren<BoxCollider>(true)) collider->setEnabled(on);
    }
    for (const Ref<Object>& marker : positions) setBoxCollider(marker.get(), on);
    for (const Ref<Object>& bottle : places) setBoxCollider(bottle.get(), on);
}

// A bottle can carry relays of two kinds, one used for drops on bottles and one for drops on
// markers, and both keep the last object touched.
void Skalamerija::clearBottleRelays() const {
    for (const Object* bottle : {greenBottleObj.get(), roseBottleObj.get(), orangeBottleObj.get()}) {
        if (bottle == nullptr) continue;
        for (OnTriggerEnterEvent* relay : bottle->getAll<OnTriggerEnterEvent>()) relay->otherObj = nullptr;
        for (OnTriggerEnterEvenLvl1* relay : bottle->getAll<OnTriggerEnterEvenLvl1>()) relay->otherObj = nullptr;
    }
}

// Called by the moves of bottles already on the machine, so that a move made during a hinted step
// also advances the plan. Outside such a step it does nothing.
void Skalamerija::markHintedMove() const {
    if (!hint) return;
    if (HintWithAssets* p = plan()) p->SetNextStepDone();
    if (Object* mark = item(kFirstMark)) mark->setActive(false);
}

// The machine keeps its listeners in two components: those for closing in the close-up's
// controller, those for clicks in its click events. The flag picks the component, and the index
// counts within that one.
void Skalamerija::closeUpListener(int index, bool close) const {
    Object* machine = item(kMachine);
    if (machine == nullptr) return;
    if (close) {
        if (auto* closeUp = machine->get<MiniGameContrloller>()) closeUp->DeactivateListenerOnClose(index);
    } else if (auto* events = machine->get<ObjectClickEvents>()) {
        events->DeactivateListenerOnClick(index);
    }
}

// ---- the lever

void OnDragDown::describe(Schema<OnDragDown>& schema) {
    using Self = OnDragDown;
    schema.field("skalamerija", &Self::skalamerija)
        .field("anim", &Self::anim)
        .field("startPos", &Self::startPos)
        .field("endPos", &Self::endPos)
        .field("once", &Self::once)
        .field("press", &Self::press);
    schema.operation("OnPress", &Self::OnPress)
        .operation("OnDrag", &Self::OnDrag)
        .operation("Click", &Self::Click)
        .operation("EnableAll", &Self::EnableAll);
}

namespace {

// Viewport units do not depend on the screen's resolution, so the pull is judged alike on
// different displays. Without a main camera the result is zero.
glm::vec3 pointerViewport() {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return glm::vec3(0.0F);
    return camera->screenToViewportPoint(glm::vec3(Engine::current().input().pointerPosition(), 0.0F));
}

}  // namespace

void OnDragDown::OnPress() {
    startPos = pointerViewport();
    press = true;
}

void OnDragDown::OnDrag() {
    endPos = pointerViewport();
    // Needs three things at once: the pointer far enough down, a lever that is ready (once) and a
    // press that began on it (press). The position where the press started plays no part in the
    // test.
    if (!dispenser::pulledDown(endPos) || !once || !press) return;
    // Fired before rest, which disables these same events.
    if (auto* events = object().get<ObjectClickEvents>()) events->onClick.fire();
    rest();
    once = false;
    // A pull uses up its press, so a finger still held down cannot pull again when EnableAll makes
    // the lever ready; that takes a new OnPress.
    press = false;
}

void OnDragDown::Click() {
    if (Skalamerija* machine = skalamerija.get()) machine->ResetAll();
    kit::playSound(SOUND_IDS::KLOCNA);
    if (Animator* lever = anim.get()) lever->play(kLeverPull);
    rest();
}

// Shared by the drag and the tap, so after either the lever's events stay off for 1.1 s, until
// EnableAll runs.
void OnDragDown::rest() {
    if (auto* events = object().get<ObjectClickEvents>()) events->DisableAll();
    invoke("EnableAll", kLeverRest);
}

void OnDragDown::EnableAll() {
    if (auto* events = object().get<ObjectClickEvents>()) events->EnableAll();
    once = true;
}

}  // namespace lk
