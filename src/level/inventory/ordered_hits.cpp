/*
 * Matches taps against a running count. An element offers the trigger the listed value that equals
 * the count, which advances it; a tap with no match takes the reset path. That path zeroes the
 * count, stops the bar item's dragging and starts a coroutine that gives it back, and
 * corutineStarted, shared by both, keeps two freezes from overlapping.
 */
#include "level/inventory/ordered_hits.hpp"

#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "foundation/sound/sounds_controller.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "level/inventory/item_in_hand.hpp"

namespace lk {

LK_COMPONENT(CounterTriggerLVL1);
LK_COMPONENT(CounterElementLvl1);

namespace {

constexpr float kFreeze = 0.3F;  ///< Game seconds a wrong hit freezes the bar item.

}  // namespace

void CounterTriggerLVL1::describe(Schema<CounterTriggerLVL1>& schema) {
    using Self = CounterTriggerLVL1;
    schema.field("onWrong", &Self::onWrong)
        .field("maxCounter", &Self::maxCounter)
        .field("ordered", &Self::ordered)
        .field("onCounterEnd", &Self::onCounterEnd)
        .field("onCounterIncrise", &Self::onCounterIncrise)
        .field("counter", &Self::counter)
        .field("asset", &Self::asset)
        .field("corutineStarted", &Self::corutineStarted);
    schema.operation("TriggerCounter", &Self::TriggerCounter)
        .operation("ResetCounter", &Self::ResetCounter)
        .operation("ActivateListenerOnIncrise", &Self::ActivateListenerOnIncrise)
        .operation("DeactivateListenerOnIncrise", &Self::DeactivateListenerOnIncrise);
}

void CounterTriggerLVL1::TriggerCounter(int i) {
    if (!ordered) {
        counter = 0;
        return;
    }
    if (i != counter) {
        ResetCounter();
        return;
    }
    // With maxCounter 3, the hit on count 2 fires this event, raises the count to 3 and then fires
    // onCounterEnd.
    onCounterIncrise.fire();
    ++counter;
    if (counter == maxCounter) onCounterEnd.fire();
}

void CounterTriggerLVL1::ResetCounter() {
    if (corutineStarted) return;
    // Set before the coroutine starts, so that a further wrong hit returns above instead of
    // starting a second freeze.
    corutineStarted = true;
    start(freeze());
    counter = 0;
    auto& frozen = *Ref<AssetBarItemMuzickoLvl1>(asset->get<AssetBarItemMuzickoLvl1>());
    if (Object* item = frozen.item.get()) {
        if (auto* hand = item->get<AssetItemMouseControllerLvl1>()) hand->draging = false;
    }
    frozen.dragEnabled = false;
    onWrong.fire();
    // A hint's own moves may go wrong without the error sound.
    if (const HintWithAssets* plan = HintWithAssets::instance.get().get(); plan != nullptr && plan->playHint) return;
    if (SoundsController* registry = SoundsController::soundsController.get().get())
        registry->PlaySound(SOUND_IDS::ERROR);
}

Routine CounterTriggerLVL1::freeze() {
    co_await seconds(kFreeze);
    auto& frozen = *Ref<AssetBarItemMuzickoLvl1>(asset->get<AssetBarItemMuzickoLvl1>());
    // Runs with corutineStarted still set, so a ResetCounter reached from here would return at
    // once.
    frozen.Select();
    corutineStarted = false;
    frozen.dragEnabled = true;
    // Read again after Select, so the drag flag goes to the object the bar item holds now, not to
    // the one held when the freeze began.
    if (Object* item = frozen.item.get()) {
        if (auto* hand = item->get<AssetItemMouseControllerLvl1>()) hand->draging = true;
    }
}

void CounterTriggerLVL1::ActivateListenerOnIncrise(int index) {
    if (index >= 0) onCounterIncrise.setEnabled(static_cast<std::size_t>(index), true);
}

void CounterTriggerLVL1::DeactivateListenerOnIncrise(int index) {
    if (index >= 0) onCounterIncrise.setEnabled(static_cast<std::size_t>(index), false);
}

void CounterElementLvl1::describe(Schema<CounterElementLvl1>& schema) {
    schema.field("counter", &CounterElementLvl1::counter).field("order", &CounterElementLvl1::order);
    schema.operation("Click", &CounterElementLvl1::Click);
}

void CounterElementLvl1::Click() {
    auto& trigger = *Ref<CounterTriggerLVL1>(counter->get<CounterTriggerLVL1>());
    // Stops at the first match because TriggerCounter raises the count: with order {0, 1} and a
    // count of 0, going on would let one tap pass as two hits.
    for (const int value : order) {
        if (value == trigger.counter) {
            trigger.TriggerCounter(value);
            return;
        }
    }
    trigger.ResetCounter();
}

}  // namespace lk
