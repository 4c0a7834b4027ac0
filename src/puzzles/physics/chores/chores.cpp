/*
 * Runs four separate chores: lanterns filled and lit, a scale that gives bowls back, a pot whose
 * lid comes off, and a parrot fed from a spoon. Content enters through the operations registered
 * in each `describe`; work that must wait goes on in a routine, while the pot's fade and key
 * advance in its frame update. The components don't call one another, but they change state
 * outside themselves: the item in hand, the count of item uses, the hint plan's delay and the
 * touch switch.
 */
#include "puzzles/physics/chores/chores.hpp"

#include <array>
#include <string_view>

#include "engine/base/math.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/inventory/item_in_hand.hpp"
#include "puzzles/physics/common/physics_links.hpp"
#include "puzzles/physics/tools/item_use.hpp"

namespace lk {

LK_COMPONENT(SvetloCheck);
LK_COMPONENT(Vaga);
LK_COMPONENT(Serpa);
LK_COMPONENT(KasikaHrana);

namespace {

// Seconds.
constexpr float kCanBackAfter = 0.035F;
constexpr float kMatchesBackAfter = 0.02F;
constexpr float kGrassSoundAfter = 0.4F;
constexpr float kScoopLasts = 2.0F;

/// The bowls' items in hand, by the names the kitchen's template gives them.
constexpr std::array<std::string_view, 3> kBowls{"BelaCinijaMove", "CrvenaCinijaMove", "PlavaCinijaMove"};
constexpr std::size_t kWeighedPictures = 3;  ///< The scale's children that show a weighed bowl.

constexpr std::string_view kGlove = "Rukavica";  ///< The glove's bar item.
constexpr glm::vec3 kSteamAbove{0.0F, 0.6F, 0.0F};
constexpr float kFadeStep = 0.035F;  ///< Alpha per frame.
constexpr float kKeyDepth = 8.0F;    ///< World z of the room's plane, where the key can be tapped.

constexpr int kSpoonSlot = 2;  ///< The spoon's slot among the bar's items.

/// Fires the final reaction of an item in hand, then destroys it at the end of the frame.
void useUp(Ref<Object>& inHand) {
    Object* hand = inHand.get();
    if (hand == nullptr) return;
    // Fired before the destroy, while listeners can still reach the object. An item without the
    // controller is destroyed with no reaction.
    if (auto* mouse = hand->get<AssetItemMouseController>()) mouse->onDestinationRelesed.fire();
    Engine::current().destroy(hand);
}

void setChildrenActive(Object* slot, std::size_t count, bool active) {
    if (slot == nullptr) return;
    // Bounded by the real child count too, so a slot with fewer children than `count` is no error.
    for (std::size_t i = 0; i < count && i < slot->childCount(); ++i) slot->child(i).setActive(active);
}

}  // namespace

// ---- SvetloCheck

void SvetloCheck::describe(Schema<SvetloCheck>& schema) {
    using Self = SvetloCheck;
    schema.field("finish", &Self::finish)
        .field("count", &Self::count)
        .field("SibicaAsset", &Self::SibicaAsset)
        .field("SibicaMove", &Self::SibicaMove)
        .field("PetrolejAsset", &Self::PetrolejAsset)
        .field("PetrolejMove", &Self::PetrolejMove)
        .field("lampe", &Self::lampe);
    schema.operation("Check", &Self::Check).operation("Sibica", &Self::Sibica);
}

void SvetloCheck::Check() {
    physics_links::playSound(SOUND_IDS::PETROLEUM_INTO_LANTERN);
    // With three lanterns, the first two calls still find an active one and keep the can; the
    // third finds none and uses it up. An empty list, or one of null references, counts as full.
    bool anyEmpty = false;
    for (const Ref<Object>& lamp : lampe) {
        if (const Object* l = lamp.get(); l != nullptr && l->activeSelf()) anyEmpty = true;
    }
    if (anyEmpty) {
        finish = false;
        start(reselectAfter(PetrolejAsset, kCanBackAfter));
        return;
    }
    useUp(PetrolejMove);
    finish = true;
}

void SvetloCheck::Sibica() {
    physics_links::playSound(SOUND_IDS::MATCHES);
    // The first strike raises the count to 1 and it stays there, so a later call goes straight on
    // to use the matches up.
    if (count == 0) {
        count = 1;
        start(reselectAfter(SibicaAsset, kMatchesBackAfter));
        return;
    }
    useUp(SibicaMove);
    if (Object* matches = SibicaAsset.get()) matches->setActive(false);
}

// `barItem` is passed by value because the routine outlives the caller's statement and needs its
// own copy across the wait.
Routine SvetloCheck::reselectAfter(Ref<Object> barItem, float wait) {
    co_await seconds(wait);
    Object* item = barItem.get();
    // Selecting an item already in hand would let go of it, hence the test against the held one.
    // Both are looked up after the wait, since either may have changed meanwhile.
    if (item != nullptr && item_use::held() != item) item_use::select(item);
}

// ---- Vaga

void Vaga::describe(Schema<Vaga>& schema) {
    schema.field("timeToReturn", &Vaga::timeToReturn).field("otherObj", &Vaga::otherObj);
    schema.operation("Check", &Vaga::Check);
}

// Notes whatever enters, bowl or not; `giveBack` sorts them by name later.
void Vaga::whenTriggerEntered(Collider& other) { otherObj = Ref<Object>(other.object()); }

void Vaga::Check() { start(giveBack()); }

Routine Vaga::giveBack() {
    co_await seconds(timeToReturn);
    // Read after the wait, so what comes back is the last thing that entered by then, not
    // necessarily what was there when `Check` was called.
    Object* bowl = otherObj.get();
    const bool isBowl = bowl != nullptr && std::find(kBowls.begin(), kBowls.end(), bowl->name()) != kBowls.end();
    if (isBowl) {
        auto* hand = bowl->get<AssetItemMouseController>();
        if (Object* barObject = hand != nullptr ? hand->asset.get() : nullptr) {
            // Ties the bar item to its in-hand bowl again and makes it tappable. Each link on the
            // way may be missing, and the rest of the reset still runs.
            if (auto* barItem = barObject->get<AssetBarItem>()) barItem->item = otherObj;
            if (auto* capsule = barObject->get<CapsuleCollider>()) capsule->setEnabled(true);
        }
    }
    // The scale itself is reset even when the object was no bowl; what follows the early return
    // concerns bowls alone.
    if (auto* box = object().get<BoxCollider>()) box->setEnabled(true);
    setChildrenActive(&object(), kWeighedPictures, false);
    if (!isBowl) co_return;
    bowl->setActive(false);
    bowl->transform().setPosition(glm::vec3(0.0F));
    // Cleared after the bar item has been given the reference, which would otherwise be null
    // there.
    otherObj = nullptr;
    // The bowl's use in the room's order is undone, so it can be put on the scale again.
    AssetItemMouseController::counter = AssetItemMouseController::counter.get() - 1;
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->delay = 0.0F;
}

// ---- Serpa

void Serpa::describe(Schema<Serpa>& schema) {
    using Self = Serpa;
    schema.field("once", &Self::once)
        .field("fade", &Self::fade)
        .field("lerp", &Self::lerp)
        .field("steamParticle", &Self::steamParticle)
        .field("speed", &Self::speed)
        .field("Kljuc", &Self::Kljuc)
        .field("SerpaCol", &Self::SerpaCol)
        .field("KljucPos", &Self::KljucPos)
        .field("rukavicaUAssetBaru", &Self::rukavicaUAssetBaru)
        .field("mouseIsOver", &Self::mouseIsOver);
    schema.operation("Press", &Self::Press).operation("Check", &Self::Check);
}

void Serpa::everyFrame() {
    // Runs before the fade below, so the key takes its first step on the frame after the fade has
    // sent it. At the default speed of 0.05 a key one unit away needs about 20 frames.
    if (lerp) {
        Object* key = Kljuc.get();
        const Object* place = KljucPos.get();
        if (key != nullptr && place != nullptr) {
            const glm::vec3 target = place->transform().position();
            key->transform().setPosition(math::moveTowards(key->transform().position(), target, speed));
            if (math::nearlyEqual(key->transform().position(), target)) {
                // The key can be tapped from its arrival on, not while it travels.
                if (auto* box = key->get<BoxCollider>()) box->setEnabled(true);
                lerp = false;
            }
        }
    }
    if (fade) {
        if (auto* sprite = object().get<Sprite>()) {
            // A fully opaque picture is gone after 29 frames: 28 steps take off 0.98, and the 29th
            // passes zero.
            sprite->color.a -= kFadeStep;
            // Only the first fading frame sends the key, which may be taken before the fade ends.
            if (!keySent_) lerp = true;
            // Nothing here lowers this flag again, so another `Check` fades the picture without
            // sending the key a second time.
            keySent_ = true;
            if (sprite->color.a <= 0.0F) fade = false;
        } else {
            fade = false;
        }
    }
    if (mouseIsOver && item_use::holding(kGlove) && engine().input().buttonUp(0)) {
        // Steam first, then the lid. `Check` merely raises `fade`, whose block has already passed
        // in this frame, so the picture starts to fade on the next one.
        Press();
        Check();
        // The first call lets go of the glove, the second takes it in hand again.
        item_use::select(rukavicaUAssetBaru.get());
        item_use::select(rukavicaUAssetBaru.get());
    }
}

void Serpa::Press() {
    if (const Object* steam = steamParticle.get()) {
        const Object* lid = SerpaCol.get();
        const glm::vec3 from = (lid != nullptr ? lid->transform().position() : object().transform().position());
        // The puff hangs under the first child of the pot's parent rather than under the pot;
        // without a parent it gets no holder.
        Object* holder = object().parent() != nullptr && object().parent()->childCount() > 0
                             ? &object().parent()->child(0)
                             : nullptr;
        // GLM's quaternion constructor takes w first, so this is no rotation.
        engine().instantiate(*steam, from + kSteamAbove, glm::quat(1.0F, 0.0F, 0.0F, 0.0F), holder);
    }
    // The steam comes with each call, the sound with the first alone.
    if (!once) {
        once = true;
        physics_links::playSound(SOUND_IDS::POT_LID_OPENED);
    }
}

void Serpa::Check() {
    if (Object* key = Kljuc.get()) {
        glm::vec3 at = key->transform().position();
        // Brings the key to the tappable plane and keeps its x and y; its collider waits for the
        // arrival in `everyFrame`.
        at.z = kKeyDepth;
        key->transform().setPosition(at);
    }
    if (auto* box = object().get<BoxCollider>()) box->setEnabled(false);
    if (Object* lid = SerpaCol.get()) {
        if (auto* box = lid->get<BoxCollider>()) box->setEnabled(false);
    }
    fade = true;
}

// ---- KasikaHrana

void KasikaHrana::describe(Schema<KasikaHrana>& schema) {
    using Self = KasikaHrana;
    schema.field("onFood", &Self::onFood).field("food", &Self::food).field("otee", &Self::otee);
    schema.operation("SetBool", &Self::SetBool).operation("CanClick", &Self::CanClick);
}

void KasikaHrana::SetBool(bool b) {
    // False just empties the spoon; the scene plays for true.
    food = b;
    if (b) start(scoop());
}

Routine KasikaHrana::scoop() {
    constexpr std::size_t kItemAndHighlight = 2;
    setChildrenActive(item_use::slot(kSpoonSlot), kItemAndHighlight, false);
    // A static switch that reaches beyond this component, so it has to be given back below, once
    // the scene is over.
    TouchController::interactable = false;
    co_await seconds(kGrassSoundAfter);
    physics_links::playSound(SOUND_IDS::FALLING_INTO_THE_GRASS);
    // The wait that remains: 2.0 less the 0.4 already spent is 1.6 seconds, which keeps the whole
    // scene at two seconds if the sound is moved.
    co_await seconds(kScoopLasts - kGrassSoundAfter);
    TouchController::interactable = true;
    setChildrenActive(item_use::slot(kSpoonSlot), kItemAndHighlight, true);
}

void KasikaHrana::CanClick() {
    // Fetched before `onFood` fires, so the item hidden below is the one held at the tap, even if
    // a listener changes the hand.
    Object* held = item_use::held();
    if (!food || held == nullptr) return;
    if (OnTriggerEnterEvent* relay = otee.get()) relay->otherObj = nullptr;
    onFood.fire();
    physics_links::playSound(SOUND_IDS::PARROT);
    held->setActive(false);
    // A second tap then stops at the test above until the spoon is filled again.
    food = false;
}

}  // namespace lk
