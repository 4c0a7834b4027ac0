/*
 * Gathers one camera's quads in submission order, then sorts only the items; the vertices stay
 * put, and each item finds its own by index. Call reset first, since it copies the eye, axis and
 * culling mask that shows and add work from, and sort after the last add, which appends at the
 * end.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>

#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"

namespace lk {

void packColour(const Color& colour, std::uint8_t (&rgba)[4]) {
    const float channels[4] = {colour.r, colour.g, colour.b, colour.a};
    for (int i = 0; i < 4; ++i) {
        // Adding 0.5 rounds to the nearest step, as the cast truncates: 0.5 gives 128, and 1 gives
        // 255.5, so 255.
        rgba[i] = static_cast<std::uint8_t>(std::clamp(channels[i], 0.0F, 1.0F) * 255.0F + 0.5F);
    }
}

bool drawsBefore(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
}

void DrawList::reset(const Camera& camera) {
    camera_ = &camera;
    eye_ = camera.transform().position();
    forward_ = camera.transform().forward();
    cullingMask_ = camera.cullingMask;
    items_.clear();
    vertices_.clear();
}

bool DrawList::shows(int objectLayer) const {
    constexpr int kLayers = 32;
    // The mask has bits for layers 0 to 31 only, and a shift by 32 or more would be undefined.
    if (objectLayer < 0 || objectLayer >= kLayers) return false;
    return ((static_cast<unsigned>(cullingMask_) >> static_cast<unsigned>(objectLayer)) & 1U) != 0;
}

float DrawList::depthOf(const glm::vec3& world) const { return glm::dot(world - eye_, forward_); }

std::span<Vertex> DrawList::add(const DrawStyle& style, std::size_t quads) {
    DrawItem item;
    item.key = {style.sortingLayer, style.sortingOrder, depthOf(style.anchor),
                static_cast<std::uint32_t>(items_.size())};
    item.style = style;
    item.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    item.quads = static_cast<std::uint32_t>(quads);
    items_.push_back(item);
    vertices_.resize(vertices_.size() + quads * 4);
    return {vertices_.data() + item.firstVertex, quads * 4};
}

void DrawList::sort() {
    std::sort(items_.begin(), items_.end(),
              [](const DrawItem& a, const DrawItem& b) { return drawsBefore(a.key, b.key); });
}

}  // namespace lk
