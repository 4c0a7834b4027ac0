/*
 * Turns a drawn part's settings into the base style of its draw items, and keeps the shared list
 * of layer names that gives a layer its drawing position. Parts store a layer by name and
 * baseStyle looks it up anew, so a later define also moves parts that already exist.
 */
#include "engine/render/drawn.hpp"

#include <algorithm>
#include <set>

#include "engine/base/log.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/object.hpp"

namespace lk {
namespace {

ClassWide<std::vector<std::string>> layerNames(std::vector<std::string>{"Default"});
ClassWide<std::set<std::string, std::less<>>> reportedLayers(std::set<std::string, std::less<>>{});

}  // namespace

LK_COMPONENT(Material);

// The fallback in indexOf relies on "Default" being in the list. {"Back", "Front"} becomes Default
// 0, Back 1, Front 2.
void SortingLayers::define(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    layerNames = std::move(names);
}

const std::vector<std::string>& SortingLayers::names() { return layerNames.get(); }

int SortingLayers::indexOf(std::string_view name) {
    const auto& names = layerNames.get();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    // The insert succeeds for a new name only, so a part that asks again on the next frame does
    // not repeat the warning.
    if (reportedLayers->insert(std::string(name)).second) {
        logWarning("render", "no sorting layer \"{}\"; it draws as \"Default\". {}", name, nearestName(name, names));
    }
    return static_cast<int>(std::find(names.begin(), names.end(), "Default") - names.begin());
}

void Material::describe(Schema<Material>& schema) { schema.field("color", &Material::color); }

void Drawn::describe(Schema<Drawn>& schema) {
    schema.field("sortingLayer", &Drawn::sortingLayer)
        .field("sortingOrder", &Drawn::sortingOrder)
        .field("materialColor", &Drawn::materialColor)
        .operation("useMaterial", &Drawn::useMaterial);
}

// Takes a copy of the colour, so later changes to the material do not reach this part.
void Drawn::useMaterial(Ref<Material> material) { materialColor = material->color; }

DrawStyle Drawn::baseStyle() const {
    DrawStyle style;
    style.sortingLayer = SortingLayers::indexOf(sortingLayer);
    style.sortingOrder = sortingOrder;
    style.anchor = transform().position();
    return style;
}

}  // namespace lk
