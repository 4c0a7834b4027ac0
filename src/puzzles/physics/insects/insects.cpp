/*
 * Moves wandering flies and bees and handles catching them with a swatter or a net. `Muva` steers
 * one insect from one random point to the next; a feeding fly also counts down, flies to a plant
 * and runs `feed`, which sends it back for another round. `MuvaChecker` holds the list of insects
 * and reads their active flags to learn whether the hunt is over, so a caught insect must be
 * deactivated before that test. The two meet in `catchBee`, which sets the insect's `stop` and
 * marks its step in the hint plan.
 */
#include "puzzles/physics/insects/insects.hpp"

#include <string>

#include "engine/animation/animator.hpp"
#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/room/level.hpp"
#include "puzzles/physics/common/physics_links.hpp"
#include "puzzles/physics/tools/item_use.hpp"

namespace lk {

LK_COMPONENT(Muva);
LK_COMPONENT(MuvaChecker);

namespace insects {

namespace {

constexpr float kNearEdge = 0.25F;  ///< The least a pulled-back step lies inside an edge.
constexpr float kFarEdge = 0.5F;    ///< The most.

}  // namespace

glm::vec3 wanderTarget(const glm::vec3& from, float range, const WanderBox& box, const Uniform& uniform) {
    // The x draw comes before the y draw, and any pull-back draws follow, y before x. A test with
    // a scripted `uniform` has to supply values in that order.
    glm::vec3 to{from.x + uniform(-range, range), from.y + uniform(-range, range), 0.0F};
    if (to.y >= box.maxY) to.y = uniform(box.maxY - kFarEdge, box.maxY - kNearEdge);
    if (to.y <= box.minY) to.y = uniform(box.minY + kNearEdge, box.minY + kFarEdge);
    // With `maxX` at 2, a step to 2.4 is drawn again between 1.5 and 1.75. Landing exactly on 2 is
    // pulled back as well.
    if (to.x >= box.maxX) to.x = uniform(box.maxX - kFarEdge, box.maxX - kNearEdge);
    if (to.x <= box.minX) to.x = uniform(box.minX + kNearEdge, box.minX + kFarEdge);
    return to;
}

}  // namespace insects

namespace {

constexpr glm::vec3 kOutsideView{8.0F, 5.0F, 0.0F};  ///< World point where a feeding fly starts and comes back.
constexpr float kBeeScale = 1.0F;
constexpr float kFlyScale = 0.55F;
constexpr int kPlants = 3;  ///< A feeding fly chooses among the first three plants.

// Seconds after a feeding fly arrives at its plant.
constexpr float kBiteAfter = 0.5F;
// Counted from the bite, so it falls 0.6 s after arrival; the two delays below it count from
// arrival.
constexpr float kEatenAfterBite = 0.1F;
constexpr float kPlantOpensAfter = 6.0F;
constexpr float kBackAfter = 25.0F;
// Counted from the fly's return, so it heads for a plant again 45 s after its last arrival.
constexpr float kNextMealIn = 20.0F;
constexpr float kReturnSpeed = 2.2F;

// The catch.
constexpr float kHeldFor = 0.35F;                ///< Seconds a caught bee stays in the net before it vanishes.
constexpr float kCheckAgain = 0.02F;             ///< Seconds before the hand is looked at once more.
constexpr const char* kNet = "14.4.AB-Mrezica";  ///< The net's bar item.
constexpr glm::vec3 kColliderSize{1.0F, 1.0F, 0.2F};

/// The swatter's highlight when it leaves the bar: yellow, and clear.
constexpr Color kSpentHighlight{251.0F / 255.0F, 1.0F, 0.0F, 0.0F};

}  // namespace

// ---- Muva

void Muva::describe(Schema<Muva>& schema) {
    using Self = Muva;
    schema.field("hintOrder", &Self::hintOrder)
        .field("speed", &Self::speed)
        .field("range", &Self::range)
        .field("minX", &Self::minX)
        .field("maxX", &Self::maxX)
        .field("minY", &Self::minY)
        .field("maxY", &Self::maxY)
        .field("nextPos", &Self::nextPos)
        .field("pcele", &Self::pcele)
        .field("stop", &Self::stop)
        .field("mesozderkaPositions", &Self::mesozderkaPositions)
        .field("countTime", &Self::countTime)
        .field("time", &Self::time)
        .field("mesozderka", &Self::mesozderka)
        .field("current", &Self::current);
    schema.operation("PlayAnim", &Self::PlayAnim).operation("Reverse", &Self::Reverse);
}

// `PlayAnim` and `Reverse` address the first plant's states, whatever `current` holds; `feed`
// builds the names for the chosen plant itself.
void Muva::PlayAnim() {
    if (Animator* plants = mesozderka.get()) plants->play("Mesozderka1");
}

void Muva::Reverse() {
    if (Animator* plants = mesozderka.get()) plants->play("Mesozderka-1");
}

void Muva::chooseTarget() {
    Random& random = engine().random();
    nextPos = insects::wanderTarget(object().transform().localPosition(), range, {minX, maxX, minY, maxY},
                                    [&random](float low, float high) { return random.range(low, high); });
}

void Muva::whenStarted() {
    // The target is chosen around the spot where the insect was placed, before a feeding fly is
    // moved out of view. The fly therefore enters by flying towards its own place; in the other
    // order the target would be worked out from the outside point.
    chooseTarget();
    if (countTime) object().transform().setPosition(kOutsideView);
}

void Muva::face() {
    const float x = object().transform().position().x;
    const float size = pcele ? kBeeScale : kFlyScale;
    // A negative x scale mirrors the picture. When both x values are equal neither line runs and
    // the insect keeps its last direction.
    if (nextPos.x > x) object().transform().setLocalScale({size, size, size});
    if (nextPos.x < x) object().transform().setLocalScale({-size, size, size});
}

void Muva::everyFrame() {
    Transform& at = object().transform();
    // Wandering happens at z 0, so an insect placed at another depth is flattened before it moves.
    if (!stop && at.localPosition().z != 0.0F) {
        glm::vec3 flat = at.localPosition();
        flat.z = 0.0F;
        at.setLocalPosition(flat);
    }
    // This runs even when `stop` is set: `stop` ends the choice of new targets and the turning,
    // not the flight. A fly heading for its plant relies on that, and a caught bee keeps drifting
    // to its last target until it vanishes.
    at.setLocalPosition(math::moveTowards(at.localPosition(), nextPos, speed * engine().time().deltaTime()));
    const bool arrived = math::nearlyEqual(at.localPosition(), nextPos);
    if (!stop) {
        if (arrived) chooseTarget();
        face();
    }
    if (countTime) {
        time -= engine().time().deltaTime();
        if (time <= 0.0F) {
            // The countdown ends here and `feed` starts it again on return, so it doesn't run
            // during the meal.
            countTime = false;
            stop = true;
            current = engine().random().range(0, kPlants);
            const Object* plant = static_cast<std::size_t>(current) < mesozderkaPositions.size()
                                      ? mesozderkaPositions[static_cast<std::size_t>(current)].get()
                                      : nullptr;
            // If the chosen entry is missing or empty, the fly keeps its present target and feeds
            // when it gets there.
            if (plant != nullptr) {
                nextPos = plant->transform().position();
                nextPos.z = 0.0F;
            }
        }
    }
    // The test for plants keeps a caught bee, which also has `stop` set, from starting a meal, as
    // long as its list is empty.
    if (stop && !mesozderkaPositions.empty() && arrived) {
        // Zero speed holds the fly at the plant, and clearing `stop` prevents `feed` from starting
        // again next frame. Wandering code runs on meanwhile, so the fly already has a new target
        // when its speed returns.
        speed = 0.0F;
        stop = false;
        start(feed());
    }
}

Routine Muva::feed() {
    // Plants count from 0 and states from 1: with `current` at 1 the bite is "Mesozderka2" and the
    // opening "Mesozderka-2".
    const std::string plant = std::to_string(current + 1);
    co_await seconds(kBiteAfter);
    if (Animator* plants = mesozderka.get()) plants->play("Mesozderka" + plant);
    co_await seconds(kEatenAfterBite);
    // Only the picture is hidden. The object stays active, so `anyLeft` still counts an eaten fly
    // as free.
    if (auto* sprite = object().get<Sprite>()) sprite->setEnabled(false);
    // Each wait subtracts what has already passed: 6 - 0.5 - 0.1 leaves 5.4 s, and the next one,
    // 25 - 6, leaves 19 s.
    co_await seconds(kPlantOpensAfter - kBiteAfter - kEatenAfterBite);
    if (Animator* plants = mesozderka.get()) plants->play("Mesozderka-" + plant);
    co_await seconds(kBackAfter - kPlantOpensAfter);
    // The move comes before the sprite is shown, or the fly would flash up at the plant.
    object().transform().setPosition(kOutsideView);
    if (auto* sprite = object().get<Sprite>()) sprite->setEnabled(true);
    countTime = true;
    time = kNextMealIn;
    // Replaces the zero set on arrival; from the second round on, the fly uses this speed and not
    // the one it was set up with.
    speed = kReturnSpeed;
}

// ---- MuvaChecker

void MuvaChecker::describe(Schema<MuvaChecker>& schema) {
    using Self = MuvaChecker;
    schema.field("OnMuvaHit", &Self::OnMuvaHit)
        .field("OnFinished", &Self::OnFinished)
        .field("muve", &Self::muve)
        .field("lvl", &Self::lvl)
        .field("muhotepAsset", &Self::muhotepAsset)
        .field("muhotepMove", &Self::muhotepMove)
        .field("finish", &Self::finish)
        .field("current", &Self::current);
    schema.operation("Check", &Self::Check)
        .operation("PcelicaCheck", &Self::PcelicaCheck)
        .operation("PcelicaCheckClick", &Self::PcelicaCheckClick)
        .operation("CheckIfMrezica", &Self::CheckIfMrezica)
        .operation("FixColliders", &Self::FixColliders);
}

// Empty references count as gone, so an insect may be destroyed as well as deactivated.
bool MuvaChecker::anyLeft() const {
    for (const Ref<Object>& insect : muve) {
        if (const Object* o = insect.get(); o != nullptr && o->activeSelf()) return true;
    }
    return false;
}

void MuvaChecker::toolBack() {
    item_use::select(muhotepAsset.get());
    if (item_use::held() == nullptr) item_use::select(muhotepAsset.get());
}

// A second look shortly after the catch, for a tool that was let go after `toolBack` had run.
Routine MuvaChecker::reselectLater() {
    co_await seconds(kCheckAgain);
    if (item_use::held() == nullptr) item_use::select(muhotepAsset.get());
}

void MuvaChecker::Check() {
    physics_links::stopSound(SOUND_IDS::FLIES_1);
    physics_links::playSound(SOUND_IDS::FLYSWATTER);
    OnMuvaHit.fire();
    toolBack();
    // The swatted fly must be inactive by now, or it would count as left and the level would not
    // finish.
    if (anyLeft()) {
        finish = false;
        start(reselectLater());
        return;
    }
    physics_links::stopSound(SOUND_IDS::FLIES_2);
    physics_links::stopSound(SOUND_IDS::FLIES_3);
    if (Object* tool = muhotepMove.get()) {
        tool->setActive(false);
        engine().destroy(tool);
    }
    Object* barItem = muhotepAsset.get();
    if (auto* item = barItem != nullptr ? barItem->get<AssetBarItem>() : nullptr) {
        if (Object* highlight = item->backgroundColor.get()) {
            if (auto* image = highlight->get<Image>()) image->color = kSpentHighlight;
        }
    }
    // `toolBack` has just selected the swatter again, so the selection must be cleared after it.
    // For the same reason `reselectLater` isn't started on this path.
    AssetBar::selected = nullptr;
    if (barItem != nullptr) {
        barItem->setActive(false);
        if (Object* slot = barItem->parent()) slot->setActive(false);
    }
    if (Level* level = lvl.get()) level->FinishLevel();
}

bool MuvaChecker::catchBee(Object& bee) {
    // `current` is the lock: it is set here and cleared by `release` 0.35 s later. A second bee
    // touched in between is refused before anything about it changes.
    if (current.get() != nullptr) return false;
    current = Ref<Object>(bee);
    auto* insect = bee.get<Muva>();
    if (insect != nullptr) insect->stop = true;
    start(release(Ref<Object>(bee)));
    if (bee.childCount() > 0) {
        Object& net = bee.child(0);
        // The net is a child of the bee and inherits its mirroring. A bee facing left has scale
        // -1, and -1 times -1 gives 1, so the net looks the same either way. The exact comparison
        // works because `face` gives bees a scale of precisely 1 or -1.
        net.transform().setLocalScale({bee.transform().localScale().x == 1.0F ? 1.0F : -1.0F, 1.0F, 1.0F});
        net.setActive(true);
    }
    if (insect != nullptr) {
        if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->SetStepDone(insect->hintOrder);
    }
    physics_links::stopSound(SOUND_IDS::FLIES_1);
    physics_links::playSound(SOUND_IDS::HVATANJE_OSE_MREZICOM);
    OnMuvaHit.fire();
    toolBack();
    return true;
}

Routine MuvaChecker::release(Ref<Object> bee) {
    co_await seconds(kHeldFor);
    // Deactivated before `anyLeft` runs, since the last bee would otherwise count itself and
    // `OnFinished` would not fire.
    if (Object* caught = bee.get()) caught->setActive(false);
    current = nullptr;
    if (!anyLeft()) OnFinished.fire();
}

void MuvaChecker::PcelicaCheck(Ref<OnTriggerEnterEvent> relay) {
    OnTriggerEnterEvent* net = relay.get();
    Object* bee = net != nullptr ? net->otherObj.get() : nullptr;
    // A refused catch leaves the relay's partner in place, so a later call can still catch that
    // bee. After a catch it is cleared below, so the same contact isn't used twice.
    if (bee == nullptr || !catchBee(*bee)) return;
    net->otherObj = nullptr;
    start(reselectLater());
}

void MuvaChecker::PcelicaCheckClick(Ref<Object> bee) {
    Object* target = bee.get();
    if (target == nullptr || !catchBee(*target)) return;
    if (item_use::held() == nullptr) item_use::select(muhotepAsset.get());
}

void MuvaChecker::CheckIfMrezica(Ref<Object> bee) {
    // Without an asset bar there is no tool to check, and the tap is ignored.
    if (AssetBar::instance.get().get() == nullptr || !item_use::holding(kNet)) return;
    PcelicaCheckClick(bee);
}

void MuvaChecker::FixColliders() {
    for (const Ref<Object>& insect : muve) {
        if (Object* o = insect.get()) {
            // Resizes a box that is already there; an insect without one gets none.
            if (auto* box = o->get<BoxCollider>()) box->size = kColliderSize;
        }
    }
}

}  // namespace lk
