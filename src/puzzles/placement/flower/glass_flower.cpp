/*
 * Runs a picture puzzle of glass shards: four missing ones are put in from the asset bar, and
 * shards are swapped and turned in quarter turns until each is upright in its final position.
 * Click works on one selection shared by the shards, and everyFrame plays the shrinking, growing
 * and turning that Click starts. CheckPlace stores whether a shard is right and CheckFinish reads
 * those stored flags, so the first has to run before the second. EmptyPosHelper moves a missing
 * shard to an empty position, while VitrazPomesan counts the shards added to its own picture and
 * announces the fourth. Along the way steps of the hint plan are marked, and a playing hint
 * restricts some taps.
 */
#include "puzzles/placement/flower/glass_flower.hpp"

#include <array>

#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/mini_game.hpp"
#include "level/camera/object_click_events.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "level/room/level.hpp"

namespace lk {

LK_COMPONENT(FlowerVitrazPiece);
LK_COMPONENT(EmptyPosHelper);
LK_COMPONENT(VitrazPomesan);
LK_COMPONENT(VitrazHelperObj);

namespace {

constexpr const char* kTopic = "glass";
// Applied once per frame rather than per second, so the speed follows the frame rate: a scale
// difference of 0.5 takes about 15 frames.
constexpr float kScaleStep = 1.0F / 30.0F;  ///< Scale change per frame while a shard shrinks or grows.
constexpr float kTurnStep = 8.0F;           ///< Degrees per frame of a turn.
constexpr float kQuarterTurn = 90.0F;
constexpr float kFullTurn = 360.0F;
constexpr float kSnapWithin = 1.0F;  ///< Degrees short of the target at which a turn snaps onto it.
constexpr float kWrapBelow = 50.0F;  ///< A turn to 360 that reads below this has passed 0.
constexpr float kCloseAfter = 2.0F;  ///< Seconds from the finish to the close-up closing.
constexpr float kDoorAfter = 1.0F;   ///< Seconds from the close to the room's finish.
constexpr int kShardsMissing = 4;    ///< Shards that the window waits for.
constexpr int kItemListener = 5;     ///< Listener of the item's release that a shard put in switches off.
constexpr int kWindowListener = 3;   ///< Listener of the window's tap and close that all shards in switch off.

// Each row gives the item's name, its child number and its hint step. The child number is used
// twice, as the child index under VitrazPomesan and as the case in EmptyPosHelper::shardFor, so
// both must follow a change here. For example, the item ending in "deo7" shows child 0 and marks
// step 9.
constexpr std::array<flower::MissingShard, 4> kMissing{{
    {"14.6.AB-vitraz-deo7", 0, 9},
    {"14.6.AB-vitraz-deo10", 1, 7},
    {"14.6.AB-vitraz-deo15", 2, 8},
    {"14.6.AB-vitraz-deo4", 3, 6},
}};

HintWithAssets* plan() { return HintWithAssets::instance.get().get(); }

// True only when a plan exists, so code behind this test may use plan() without a null check.
bool hintPlays() {
    const HintWithAssets* p = plan();
    return p != nullptr && p->playHint;
}

void markDone(int step) {
    if (HintWithAssets* p = plan()) p->SetStepDone(step);
}

void markNotDone(int step) {
    if (HintWithAssets* p = plan()) p->SetStepNotDone(step);
}

Object* held() { return AssetBar::selected.get().get(); }

void hide(const Ref<Object>& object) {
    if (Object* o = object.get()) o->setActive(false);
}

void destroyBoxCollider(Object* object) {
    if (object == nullptr) return;
    if (auto* box = object->get<BoxCollider>()) Engine::current().destroy(box);
}

/// Every shard under the same parent as `piece`, inactive ones included.
std::vector<FlowerVitrazPiece*> siblings(const FlowerVitrazPiece& piece) {
    Object* parent = piece.object().parent();
    // Without a parent the shard is its own whole set, so CheckFinish then depends on this shard
    // alone.
    if (parent == nullptr) return {&const_cast<FlowerVitrazPiece&>(piece)};
    std::vector<FlowerVitrazPiece*> found;
    for (FlowerVitrazPiece* shard : parent->getAllInChildren<FlowerVitrazPiece>(true)) {
        // A shard component on the parent itself is not a sibling and is left out.
        if (&shard->object() != parent) found.push_back(shard);
    }
    return found;
}

}  // namespace

namespace flower {

const MissingShard* missingShard(std::string_view itemName) {
    for (const MissingShard& shard : kMissing) {
        if (shard.item == itemName) return &shard;
    }
    return nullptr;
}

}  // namespace flower

// ---- the shards

void FlowerVitrazPiece::describe(Schema<FlowerVitrazPiece>& schema) {
    using Self = FlowerVitrazPiece;
    schema.field("background", &Self::background)
        .field("helper", &Self::helper)
        .field("currentPosID", &Self::currentPosID)
        .field("finalPosID", &Self::finalPosID)
        .field("goodPlace", &Self::goodPlace)
        .field("posStep", &Self::posStep)
        .field("angleStep", &Self::angleStep)
        .field("scaleDown", &Self::scaleDown)
        .field("scaleUp", &Self::scaleUp)
        .field("rotate", &Self::rotate)
        .field("newScale", &Self::newScale)
        .field("normalScale", &Self::normalScale)
        .field("currentAngle", &Self::currentAngle)
        .field("originalPosition", &Self::originalPosition)
        .field("originalID", &Self::originalID);
    // Finish passes "OpenDoor" to its delayed call as text, so a rename here must be made there
    // too.
    schema.operation("Click", &Self::Click)
        .operation("CheckPlace", &Self::CheckPlace)
        .operation("CheckFinish", &Self::CheckFinish)
        .operation("DeselectOnClose", &Self::DeselectOnClose)
        .operation("OpenDoor", &Self::OpenDoor)
        .operation("TurnCollider", &Self::TurnCollider)
        .operation("Finish", &Self::Finish);
}

// Sets goodPlace and the hint steps from the starting position and angle, before any move has been
// made.
void FlowerVitrazPiece::whenStarted() { CheckPlace(); }

BoxCollider* FlowerVitrazPiece::collider() const { return object().get<BoxCollider>(); }

float FlowerVitrazPiece::angle() const { return object().transform().localEulerAngles().z; }

// Called when a shrink or a turn ends. The collider comes back on unless a playing hint is at this
// shard's step posStep + 2; then it is set off, so the shard does not take a second tap. With
// posStep 10 that is step 12.
void FlowerVitrazPiece::colliderBackAfterMove() {
    BoxCollider* box = collider();
    if (box == nullptr) return;
    box->setEnabled(!(hintPlays() && HintWithAssets::currentStep.get() == posStep + 2));
}

// A tap has three outcomes: with another shard chosen the two swap, on the chosen shard itself it
// turns a quarter, and with none chosen this one becomes the choice. While an item is held only
// the sound plays.
void FlowerVitrazPiece::Click() {
    kit::playSound(SOUND_IDS::ALL_PIECES_TURNING);
    if (held() != nullptr) return;
    Object* chosen = selected.get().get();
    FlowerVitrazPiece* other = chosen != nullptr ? chosen->get<FlowerVitrazPiece>() : nullptr;
    if (other != nullptr && other != this) {
        Transform& a = other->object().transform();
        Transform& b = object().transform();
        const glm::vec3 first = a.position();
        a.setPosition(b.position());
        b.setPosition(first);
        // The position numbers must change hands together with the world positions, since
        // CheckPlace compares only the numbers and the angle.
        std::swap(other->currentPosID, currentPosID);
        other->CheckPlace();
        CheckPlace();
        a.setLocalScale(other->normalScale);
        b.setLocalScale(normalScale);
        // The step belongs to the shard chosen first, because that is the one the hint is moving.
        if (hintPlays()) markDone(other->posStep + 3);
        selected = nullptr;
        CheckFinish();
        return;
    }
    if (other == this) {
        rotate = true;
        if (BoxCollider* box = collider()) box->setEnabled(false);
        scaleDown = false;
        scaleUp = true;
        // The target is fixed once, at the tap. From 270 it becomes 360, which everyFrame handles
        // separately.
        currentAngle = angle() + kQuarterTurn;
        selected = nullptr;
        return;
    }
    scaleDown = true;
    scaleUp = false;
    if (BoxCollider* box = collider()) box->setEnabled(false);
    selected = Ref<Object>(object());
    // The collider stays, only switched off: a hint left after this tap, or the close-up closed, must leave the
    // chosen shard tappable again, or it could never be moved from a wrong place.
    if (hintPlays() && angle() == 0.0F) markDone(posStep + 2);
}

void FlowerVitrazPiece::everyFrame() {
    Transform& t = object().transform();
    if (scaleDown) {
        t.setLocalScale(t.localScale() - glm::vec3(kScaleStep));
        // Only x is compared, as all three axes change by the same step; the exact target is then
        // written to remove the overshoot.
        if (t.localScale().x < newScale.x) {
            t.setLocalScale(newScale);
            colliderBackAfterMove();
            scaleDown = false;
        }
    }
    if (scaleUp) {
        t.setLocalScale(t.localScale() + glm::vec3(kScaleStep));
        if (t.localScale().x > normalScale.x) {
            t.setLocalScale(normalScale);
            // Growing and turning run together after a tap on the chosen shard. If the growth ends
            // first, the collider stays off and the end of the turn decides about it.
            if (!rotate) {
                if (BoxCollider* box = collider()) box->setEnabled(true);
            }
            scaleUp = false;
        }
    }
    if (rotate) {
        t.rotate(glm::vec3(0.0F, 0.0F, kTurnStep));
        const float a = angle();
        bool set = false;
        // From 0 to 90, eleven steps reach 88, still short of 89; the twelfth reads 96 and is set
        // to exactly 90.
        if (a >= currentAngle - kSnapWithin) {
            t.setLocalEulerAngles(glm::vec3(0.0F, 0.0F, currentAngle));
            // From 270, eleven steps reach 358, short of 359. The twelfth passes the full turn and
            // reads 6, which the first test cannot catch, so the angle is set to 0 here.
            set = true;
        } else if (a > 0.0F && a < kWrapBelow && currentAngle == kFullTurn) {
            t.setLocalEulerAngles(glm::vec3(0.0F));
            set = true;
        }
        // The angle has to be snapped before this point, because CheckPlace compares it with
        // exactly 0. CheckFinish comes last so that it sees the fresh goodPlace.
        if (set) {
            colliderBackAfterMove();
            CheckPlace();
            CheckFinish();
            rotate = false;
        }
    }
}

// Recomputes goodPlace, which needs both the final position and an angle of exactly 0, and brings
// the plan in line. Position and angle have separate steps, so a shard in its place but turned
// still has its position steps done.
void FlowerVitrazPiece::CheckPlace() {
    const bool straight = angle() == 0.0F;
    goodPlace = currentPosID == finalPosID && straight;
    VitrazPomesan* window = VitrazPomesan::instance.get().get();
    if (straight) {
        markDone(angleStep + 2);
        if (window != nullptr) hide(window->pointerPokret);
    } else if (!hintPlays()) {
        // Steps are taken back only while no hint plays, so a playing hint does not lose steps it
        // has already passed.
        markNotDone(angleStep + 2);
    }
    if (currentPosID == finalPosID) {
        markDone(posStep + 2);
        markDone(posStep + 3);
    } else {
        // Leaves before the pointer is hidden below: during a hint, a shard that is neither
        // straight nor in its place keeps the pointer showing.
        if (hintPlays()) return;
        markNotDone(posStep + 2);
        markNotDone(posStep + 3);
    }
    if (window != nullptr) hide(window->pointerPokret);
}

// Inactive shards are among the siblings too, so one whose goodPlace is still false holds the
// finish back.
void FlowerVitrazPiece::CheckFinish() {
    for (const FlowerVitrazPiece* shard : siblings(*this)) {
        if (!shard->goodPlace) return;
    }
    logInfo(kTopic, "Finished");
    start(Finish());
}

// Stops input first, then swaps the pieces for the whole picture, waits 2 s, closes the close-up
// and calls OpenDoor 1 s later, about 3 s after the last move.
Routine FlowerVitrazPiece::Finish() {
    kit::playSound(SOUND_IDS::ACHIEVEMENT);
    Engine& engine = Engine::current();
    // The colliders are destroyed rather than switched off, so a growth still running cannot
    // enable one again; the shard code tests for a null collider before using it.
    if (BoxCollider* box = background.get()) engine.destroy(box);
    if (BoxCollider* box = helper.get()) engine.destroy(box);
    MiniGameContrloller* closeUp = object().getInParent<MiniGameContrloller>();
    if (closeUp != nullptr) {
        for (BoxCollider* box : closeUp->object().getAllInChildren<BoxCollider>(true)) engine.destroy(box);
    }
    VitrazPomesan* window = VitrazPomesan::instance.get().get();
    if (window != nullptr) hide(window->pointerKlik);
    for (FlowerVitrazPiece* shard : siblings(*this)) destroyBoxCollider(&shard->object());
    if (window != nullptr) destroyBoxCollider(window->background.get());
    if (closeUp != nullptr) destroyBoxCollider(&closeUp->object());
    if (window != nullptr) {
        if (Object* whole = window->ceo.get()) whole->setActive(true);
        window->object().setActive(false);
    }
    co_await seconds(kCloseAfter);
    if (closeUp != nullptr) closeUp->Close();
    // A delayed call, since closing the close-up may hide this shard before the door is due.
    invoke("OpenDoor", kDoorAfter);
}

// Undoes a choice without turning the shard: it grows back, and the end of that growth in
// everyFrame switches its collider on.
void FlowerVitrazPiece::DeselectOnClose() {
    Object* chosen = selected.get().get();
    if (chosen == nullptr) return;
    if (auto* shard = chosen->get<FlowerVitrazPiece>()) {
        shard->scaleDown = false;
        shard->scaleUp = true;
    }
    selected = nullptr;
}

void FlowerVitrazPiece::OpenDoor() {
    if (Level* level = Level::instance.get().get()) level->FinishLevel();
}

// The index is a position, not a shard: it finds whichever shard lies there now, so it still works
// after swaps.
void FlowerVitrazPiece::TurnCollider(int index) {
    for (FlowerVitrazPiece* shard : siblings(*this)) {
        if (shard->currentPosID != index) continue;
        if (BoxCollider* box = shard->collider()) box->setEnabled(true);
    }
}

// ---- the empty positions

void EmptyPosHelper::describe(Schema<EmptyPosHelper>& schema) {
    using Self = EmptyPosHelper;
    schema.field("deo4", &Self::deo4)
        .field("deo7", &Self::deo7)
        .field("deo10", &Self::deo10)
        .field("deo15", &Self::deo15)
        .field("pa", &Self::pa)
        .field("allPieces", &Self::allPieces)
        .field("vitraz", &Self::vitraz);
    schema.operation("ClickEmptyPos", &Self::ClickEmptyPos)
        .operation("CheckFirstFree", &Self::CheckFirstFree)
        .operation("ReleaseOnEmptyPos", &Self::ReleaseOnEmptyPos)
        .operation("ReleaseOnEmptyPosTwo", &Self::ReleaseOnEmptyPosTwo)
        .operation("DisableObj", &Self::DisableObj)
        .operation("CheckFirstFreeHint", &Self::CheckFirstFreeHint);
}

// Gives null for an item that is not in the table; child 3 is covered by the default case.
Object* EmptyPosHelper::shardFor(std::string_view itemName) const {
    const flower::MissingShard* shard = flower::missingShard(itemName);
    if (shard == nullptr) return nullptr;
    switch (shard->child) {
        case 0:
            return deo7.get();
        case 1:
            return deo10.get();
        case 2:
            return deo15.get();
        default:
            return deo4.get();
    }
}

// A position counts as free while its own active flag is set, and the first in child order wins.
// DisableObj can clear that flag.
Object* EmptyPosHelper::firstFree() const {
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        Object& position = object().child(i);
        if (position.activeSelf()) return &position;
    }
    return nullptr;
}

void EmptyPosHelper::ClickEmptyPos(Ref<FlowerVitrazPiece> fvp) {
    Object* item = held();
    if (item == nullptr) return;
    if (flower::missingShard(item->name()) != nullptr) {
        if (auto* barItem = item->get<AssetBarItem>()) {
            // Goes from the bar's entry to the object in the hand, which carries the release
            // listener to be switched off.
            if (Object* inHand = barItem->item.get()) {
                if (auto* hand = inHand->get<AssetItemMouseController>())
                    hand->DeactivateOnDestinationReleased(kItemListener);
            }
        }
        Object* shardObject = shardFor(item->name());
        FlowerVitrazPiece* place = fvp.get();
        if (shardObject != nullptr && place != nullptr) {
            if (Object* at = place->originalPosition.get())
                shardObject->transform().setPosition(at->transform().position());
            // The shard takes over the number of the position it was put on. Its goodPlace is not
            // touched here; CheckPlace computes that at the shard's start, after a swap and after
            // a turn.
            if (auto* shard = shardObject->get<FlowerVitrazPiece>()) shard->currentPosID = place->originalID;
        }
        ++allPieces;
    }
    kit::playSound(SOUND_IDS::COMBINE_ITEMS);
    if (hintPlays()) plan()->SetNextStepDone();
    // True from the fourth shard on, when allPieces goes from 3 to 4. The window then stops
    // reacting through these listeners to taps and to closing.
    if (allPieces > kShardsMissing - 1) {
        logInfo(kTopic, "All pieces in");
        if (Object* window = vitraz.get()) {
            if (auto* taps = window->get<ObjectClickEvents>()) taps->DeactivateListenerOnClick(kWindowListener);
            if (auto* closeUp = window->get<MiniGameContrloller>()) closeUp->DeactivateListenerOnClose(kWindowListener);
        }
    }
}

// Fires the position's own click event, so its listeners run just as they would for a tap on it.
// With no free position nothing happens.
void EmptyPosHelper::CheckFirstFree() {
    Object* position = firstFree();
    if (position == nullptr) return;
    if (auto* taps = position->get<ObjectClickEvents>()) taps->onClick.fire();
}

// Uses the object the relay names at the moment of release; if it names none, the release has no
// effect.
void EmptyPosHelper::ReleaseOnEmptyPos(Ref<OnTriggerEnterEvenLvl1> otee) {
    const OnTriggerEnterEvenLvl1* relay = otee.get();
    if (relay == nullptr) return;
    Object* over = relay->otherObj.get();
    if (over == nullptr) return;
    if (auto* taps = over->get<ObjectClickEvents>()) taps->onClick.fire();
}

void EmptyPosHelper::ReleaseOnEmptyPosTwo() { CheckFirstFree(); }

// Needs a held item, so a tap with an empty hand leaves the position active and firstFree still
// finds it.
void EmptyPosHelper::DisableObj(Ref<Object> obj) {
    if (held() == nullptr) return;
    if (Object* o = obj.get()) o->setActive(false);
}

// Sends the hint's finger to the same position that CheckFirstFree would fill, and switches on its
// collider so that it can be tapped.
void EmptyPosHelper::CheckFirstFreeHint() {
    Object* position = firstFree();
    if (position == nullptr) return;
    if (PointerAnim* finger = pa.get()) finger->SetDestinationTransform(Ref<Object>(*position));
    if (auto* box = position->get<BoxCollider>()) box->setEnabled(true);
}

// ---- the window's picture

void VitrazPomesan::describe(Schema<VitrazPomesan>& schema) {
    using Self = VitrazPomesan;
    schema.field("pieces", &Self::pieces)
        .field("onAllPieces", &Self::onAllPieces)
        .field("ceo", &Self::ceo)
        .field("ab", &Self::ab)
        .field("background", &Self::background)
        .field("pointerPokret", &Self::pointerPokret)
        .field("pointerKlik", &Self::pointerKlik);
    schema.operation("AddPiece", &Self::AddPiece).operation("AddPieceClick", &Self::AddPieceClick);
}

// Shards reach the window through this reference, and CheckPlace and Finish test it for null in
// case none has been set.
void VitrazPomesan::whenCreated() { instance = Ref<VitrazPomesan>(*this); }

void VitrazPomesan::count() {
    ++pieces;
    // Tests for equality, so the event fires on the fourth shard and not again if the count goes
    // higher.
    if (pieces == kShardsMissing) onAllPieces.fire();
}

// Adds a shard by child index, without looking at the held item or the bar. The child is shown
// before count() can fire onAllPieces, so listeners find the picture already filled.
void VitrazPomesan::AddPiece(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < object().childCount())
        object().child(static_cast<std::size_t>(index)).setActive(true);
    count();
    for (const flower::MissingShard& shard : kMissing) {
        if (shard.child == index) markDone(shard.step);
    }
}

// Does the same for the held item: its name selects the child and the step, and its slot then
// leaves the bar.
void VitrazPomesan::AddPieceClick() {
    Object* item = held();
    if (item == nullptr) return;
    ++pieces;
    if (const flower::MissingShard* shard = flower::missingShard(item->name())) {
        if (static_cast<std::size_t>(shard->child) < object().childCount())
            object().child(static_cast<std::size_t>(shard->child)).setActive(true);
        markDone(shard->step);
    } else {
        logInfo(kTopic, "Error");
    }
    if (AssetBar* bar = ab.get()) {
        // The bar removes the slot, which is the item's parent, so the name has to be read before
        // this.
        if (Object* slot = item->parent()) bar->RemoveFromAssets(Ref<Object>(*slot));
    }
    hide(pointerPokret);
    // Fired last, after the shard is shown and the slot removed, so listeners see the final state.
    if (pieces == kShardsMissing) onAllPieces.fire();
}

// ---- the window's tap target

void VitrazHelperObj::describe(Schema<VitrazHelperObj>& schema) {
    using Self = VitrazHelperObj;
    schema.field("vitraz", &Self::vitraz).field("eph", &Self::eph);
    schema.operation("Click", &Self::Click);
}

// With an item in hand the tap goes to the first free position; with an empty hand it is passed on
// to the window's own click listeners.
void VitrazHelperObj::Click() {
    if (held() != nullptr) {
        if (EmptyPosHelper* positions = eph.get()) positions->CheckFirstFree();
        return;
    }
    const int step = HintWithAssets::currentStep.get();
    // A playing hint lets an empty-handed tap through only at its two opening steps, so the player
    // cannot open the window out of turn.
    if (hintPlays() && step != kOpenStep && step != kReopenStep) return;
    if (Object* window = vitraz.get()) {
        if (auto* taps = window->get<ObjectClickEvents>()) taps->onClick.fire();
    }
}

}  // namespace lk
