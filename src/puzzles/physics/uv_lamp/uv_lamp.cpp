/*
 * Puts two batteries into the UV lamp, by any of three routes: a battery in hand used on the lamp
 * (`CheckBatery`), a battery used with the lamp in hand or touching it (`CheckUVLight`), or the
 * lamp released over a battery (`OnRelease`). Each route marks the hint step, takes the battery
 * out of the bar and reaches `CheckFinal`, directly or after a short wait, which counts it and
 * lights the lamp at the second. The routines write `AssetBar::selected` back from `current` or
 * `current2`, so those must be set before the routine starts.
 */
#include "puzzles/physics/uv_lamp/uv_lamp.hpp"

#include <string_view>

#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "kit/relays/trigger_relays.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"
#include "puzzles/physics/common/physics_links.hpp"

namespace lk {

LK_COMPONENT(UVLampa);

namespace {

// The bar items, by the names the infirmary's template gives them.
constexpr std::string_view kLamp = "16.1.AB-UV Lampa";
constexpr std::string_view kBattery = "16.2.AB-baterija";

constexpr int kFirstBatteryStep = 5;
constexpr int kSecondBatteryStep = 6;
constexpr int kBatteriesToLight = 2;

// Seconds.
constexpr float kPutBackAfter = 0.03F;
constexpr float kLampBackAfter = 0.02F;

constexpr float kLampHighlightAlpha = 0.5F;

Object* held() { return AssetBar::selected.get().get(); }
bool holding(std::string_view name) {
    const Object* item = held();
    return item != nullptr && item->name() == name;
}

// Takes null, so callers can pass the hand or an empty reference without a test of their own.
AssetBarItem* barItemOf(Object* object) { return object != nullptr ? object->get<AssetBarItem>() : nullptr; }

/// The highlight object that the bar item made in its slot.
Object* highlightOf(Object* barItem) {
    AssetBarItem* item = barItemOf(barItem);
    return item != nullptr ? item->backgroundColor.get() : nullptr;
}

void setHighlightImage(Object* barItem, float alpha) {
    Object* highlight = highlightOf(barItem);
    if (auto* image = highlight != nullptr ? highlight->get<Image>() : nullptr)
        image->color = Color{1.0F, 1.0F, 1.0F, alpha};
}

// Forgets the object that the relay last met, so that a later use does not find a battery or lamp
// that has been dealt with.
void clearRelay(Object* object) {
    if (auto* relay = object != nullptr ? object->get<OnTriggerEnterEvent>() : nullptr) relay->otherObj = nullptr;
}

void setActive(const Ref<Object>& object, bool active) {
    if (Object* o = object.get()) o->setActive(active);
}

}  // namespace

void UVLampa::describe(Schema<UVLampa>& schema) {
    using Self = UVLampa;
    schema.field("battery1", &Self::battery1)
        .field("battery2", &Self::battery2)
        .field("off", &Self::off)
        .field("on", &Self::on)
        .field("ugasena", &Self::ugasena)
        .field("upaljena", &Self::upaljena)
        .field("trigger", &Self::trigger)
        .field("PointerPokret", &Self::PointerPokret)
        .field("x", &Self::x)
        .field("current", &Self::current)
        .field("current2", &Self::current2)
        .field("oteeObj", &Self::oteeObj);
    schema.operation("CheckBatery", &Self::CheckBatery)
        .operation("CheckUVLight", &Self::CheckUVLight)
        .operation("OnRelease", &Self::OnRelease)
        .operation("CheckFinal", &Self::CheckFinal);
}

AssetBar* UVLampa::bar() const { return object().get<AssetBar>(); }

// Both batteries answer to the same item name, so the object itself tells which hint step is done.
// The null test must come first: an empty `battery1` or `battery2` gives null too and would match.
// An object that is neither leaves the plan and the pointer alone.
void UVLampa::mark(const Object* battery) {
    if (battery == nullptr) return;
    int step = -1;
    if (battery == battery1.get()) step = kFirstBatteryStep;
    if (battery == battery2.get()) step = kSecondBatteryStep;
    if (step < 0) return;
    if (HintWithAssets* plan = HintWithAssets::instance.get().get()) plan->SetStepDone(step);
    setActive(PointerPokret, false);
}

// The bar lists slots, so it is the battery's parent that is removed from it, not the battery.
void UVLampa::useUp(Object& battery) {
    if (AssetBar* b = bar(); b != nullptr && battery.parent() != nullptr)
        b->RemoveFromAssets(Ref<Object>(*battery.parent()));
    if (AssetBarItem* item = barItemOf(&battery)) item->TurnOffBackgroundColor();
    if (Object* highlight = highlightOf(&battery)) {
        highlight->setActive(false);
        setHighlightImage(&battery, 0.0F);
    }
    battery.setActive(false);
}

void UVLampa::CheckBatery(Ref<Object> lamp) {
    if (!holding(kBattery)) return;
    Object* battery = held();
    mark(battery);
    battery->setActive(false);
    if (AssetBarItem* item = barItemOf(battery)) item->TurnOffBackgroundColor();
    if (AssetBarItem* item = barItemOf(lamp.get())) item->TurnOffBackgroundColor();
    if (AssetBar* b = bar(); b != nullptr && battery->parent() != nullptr)
        b->RemoveFromAssets(Ref<Object>(*battery->parent()));
    // The hand is emptied before `CheckFinal`, so the put-back it starts finds nothing 0.03 s
    // later, unless the player has picked up another item.
    AssetBar::selected = nullptr;
    CheckFinal();
}

void UVLampa::CheckUVLight(Ref<Object> battery) {
    Object* cell = battery.get();
    if (cell == nullptr) return;
    if (holding(kLamp)) {
        mark(cell);
        // Saved before the battery is removed, so `lampBackAfter` can restore the lamp whatever
        // the removal does to the hand.
        current = AssetBar::selected.get();
        useUp(*cell);
        setHighlightImage(current.get(), kLampHighlightAlpha);
    } else {
        auto* relay = cell->get<OnTriggerEnterEvent>();
        // Without the lamp in hand, the object the battery's relay has met is taken for the lamp.
        // If there is none, nothing is marked or counted.
        Object* partner = relay != nullptr ? relay->otherObj.get() : nullptr;
        if (partner == nullptr) return;
        mark(cell);
        current = Ref<Object>(*partner);
        AssetBar::selected = current;
        useUp(*cell);
        // Kept so that `lampBackAfter` can clear the battery's relay once more after the wait.
        oteeObj = battery;
        relay->otherObj = nullptr;
    }
    start(lampBackAfter());
}

// Makes the lamp the selected item again before `Deactivate`, since `held` must return the lamp
// for that call to reach it. The battery is counted here, so on this route the light can come on
// 0.02 s after the use.
Routine UVLampa::lampBackAfter() {
    co_await seconds(kLampBackAfter);
    AssetBar::selected = current;
    clearRelay(current.get());
    clearRelay(oteeObj.get());
    if (AssetBarItem* item = barItemOf(held())) item->Deactivate();
    CheckFinal();
}

void UVLampa::OnRelease(Ref<OnTriggerEnterEvent> relay) {
    if (!holding(kLamp)) return;
    current2 = AssetBar::selected.get();
    OnTriggerEnterEvent* lampRelay = relay.get();
    Object* partner = lampRelay != nullptr ? lampRelay->otherObj.get() : nullptr;
    if (partner == nullptr) return;
    mark(partner);
    partner->setActive(false);
    if (AssetBar* b = bar(); b != nullptr && partner->parent() != nullptr)
        b->RemoveFromAssets(Ref<Object>(*partner->parent()));
    clearRelay(partner);
    lampRelay->otherObj = nullptr;
    CheckFinal();
    // The lamp is restored after 0.02 s, ahead of the put-back that `CheckFinal` started with 0.03
    // s, so the put-back acts on whatever is in hand by then.
    start(releasedLampBackAfter());
}

Routine UVLampa::releasedLampBackAfter() {
    co_await seconds(kLampBackAfter);
    AssetBar::selected = current2;
    if (AssetBarItem* item = barItemOf(current2.get())) item->Deactivate();
}

// The first battery brings `x` to 1 and gives just the sound and the put-back; the second brings
// it to 2, swaps the unlit objects for the lit ones and switches on `trigger`. Calls beyond that
// set the same states again.
void UVLampa::CheckFinal() {
    ++x;
    start(putBackAfter());
    physics_links::playSound(SOUND_IDS::COMBINE_ITEMS);
    if (x < kBatteriesToLight) return;
    setActive(off, false);
    setActive(on, true);
    setActive(ugasena, false);
    setActive(upaljena, true);
    setActive(trigger, true);
}

Routine UVLampa::putBackAfter() {
    co_await seconds(kPutBackAfter);
    // Its callers have usually emptied the hand already; then there is nothing to put back.
    if (AssetBarItem* item = barItemOf(held())) item->Deactivate();
}

}  // namespace lk
