/*
 * Reads and changes the item in hand and the bar's slots through two shared references,
 * `AssetBar::selected` and `AssetBar::instance`, and keeps no state of its own. The functions that
 * take an index go through `slot`, so a missing bar or a bad index makes them do nothing.
 */
#include "puzzles/physics/tools/item_use.hpp"

#include "engine/scene/object.hpp"
#include "engine/ui/graphic.hpp"
#include "level/inventory/asset_bar.hpp"
#include "level/inventory/asset_bar_item.hpp"

namespace lk::item_use {

namespace {

constexpr int kHighlightAlpha = 153;  ///< Of 255: the highlight's alpha while its item is in hand.
// A float, so that dividing the whole-number channels keeps the fraction: 153 becomes 0.6.
constexpr float kChannel = 255.0F;

}  // namespace

Object* held() { return AssetBar::selected.get().get(); }

bool holding(std::string_view name) {
    const Object* item = held();
    return item != nullptr && item->name() == name;
}

Object* slot(int index) {
    AssetBar* bar = AssetBar::instance.get().get();
    if (bar == nullptr || index < 0 || static_cast<std::size_t>(index) >= bar->assets.size()) return nullptr;
    return bar->assets[static_cast<std::size_t>(index)].get();
}

void setHighlight(int index, int red, int green, int blue, int alpha) {
    Object* at = slot(index);
    if (at == nullptr || at->childCount() < 2) return;
    if (auto* image = at->child(1).get<Image>())
        image->color = Color{red / kChannel, green / kChannel, blue / kChannel, alpha / kChannel};
}

void reselect(int index) {
    if (held() != nullptr) return;
    Object* at = slot(index);
    if (at == nullptr || at->childCount() == 0) return;
    // Sets the hand directly, without the bar item's `Select`, so the highlight has to be lit here
    // as well.
    AssetBar::selected = Ref<Object>(at->child(0));
    setHighlight(index, 255, 255, 255, kHighlightAlpha);
}

void consume(int index) {
    AssetBar* bar = AssetBar::instance.get().get();
    Object* at = slot(index);
    if (bar == nullptr || at == nullptr) return;
    bar->RemoveFromAssets(Ref<Object>(*at));
}

void drop() { AssetBar::selected = nullptr; }

void select(Object* barItem) {
    if (barItem == nullptr) return;
    if (auto* item = barItem->get<AssetBarItem>()) item->Select();
}

}  // namespace lk::item_use
