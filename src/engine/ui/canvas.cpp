/*
 * Sizes and places interface canvases and converts their world points to screen pixels. `layOut`
 * takes the root size, which depends on the scale factor, writes it to the rectangle, sets the
 * transform for the canvas's mode and then lays out the rectangle. Canvases that are nested or in
 * world mode keep their own placement and only do the last step. Enabled canvases enter a shared
 * list and leave it when disabled.
 */
#include "engine/ui/canvas.hpp"

#include <cmath>

#include "engine/base/math.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/engine.hpp"
#include "engine/ui/rect_transform.hpp"

namespace lk {

LK_COMPONENT(Canvas);

void Canvas::describe(Schema<Canvas>& schema) {
    schema.field("mode", &Canvas::mode)
        .field("camera", &Canvas::camera)
        .field("planeDistance", &Canvas::planeDistance)
        .field("sortingLayer", &Canvas::sortingLayer)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scalesWithScreen", &Canvas::scalesWithScreen)
        .field("takesPointer", &Canvas::takesPointer);
}

Canvas* Canvas::of(const Object& object) {
    // The search begins at the object itself, so a canvas finds itself; to ask about an outer
    // canvas, start from the parent.
    for (const Object* o = &object; o != nullptr; o = o->parent()) {
        if (auto* c = o->get<Canvas>()) return c;
    }
    return nullptr;
}

float Canvas::scaleFactor() const {
    if (!scalesWithScreen || mode == CanvasMode::World) return 1.0F;
    const Screen& s = Engine::current().screen();
    const float w = std::log2(static_cast<float>(s.width) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(s.height) / referenceResolution.y);
    // Mixing logarithms balances doubling against halving. With a 1280 by 720 reference, a 2560 by
    // 720 screen gives w = 1 and h = 0, so at match 0.5 the factor is 2^0.5, about 1.41, and a
    // 2560 by 360 screen gives exactly 1.
    return std::exp2(w + (h - w) * matchWidthOrHeight);
}

Camera* Canvas::viewingCamera() const {
    if (mode == CanvasMode::Overlay) return nullptr;
    if (Camera* c = camera.get()) return c;
    return Camera::main();
}

glm::vec2 Canvas::rootSize() const {
    if (mode == CanvasMode::World) {
        const auto* rt = object().get<RectTransform>();
        return rt != nullptr ? rt->sizeDelta : glm::vec2(0.0F);
    }
    const Screen& s = Engine::current().screen();
    // A 1920 by 1080 screen with a factor of 1.5 is 1280 by 720 canvas units.
    return glm::vec2(static_cast<float>(s.width), static_cast<float>(s.height)) / scaleFactor();
}

void Canvas::layOut() {
    auto* rt = object().get<RectTransform>();
    if (rt == nullptr) return;
    // A canvas inside another one is not fitted to the screen, even when its mode is not `World`.
    const bool root = object().parent() == nullptr || Canvas::of(*object().parent()) == nullptr;
    if (root && mode != CanvasMode::World) {
        const glm::vec2 size = rootSize();
        rt->anchorMin = rt->anchorMax = glm::vec2(0.5F);
        // The pivot goes to the middle because the position set below is the middle of the view.
        rt->pivot = glm::vec2(0.5F);
        rt->sizeDelta = size;
        const Screen& s = Engine::current().screen();
        Camera* cam = viewingCamera();
        // A camera-plane canvas that finds no camera is placed like an overlay, and `toScreen`
        // then likewise reads its world positions as pixels.
        if (mode == CanvasMode::Overlay || cam == nullptr) {
            // An overlay's world is the screen: one world unit is one pixel, from the lower left.
            transform().setPosition({static_cast<float>(s.width) * 0.5F, static_cast<float>(s.height) * 0.5F, 0.0F});
            transform().setRotation(glm::quat(1, 0, 0, 0));
            const float f = scaleFactor();
            transform().setLocalScale({f, f, f});
        } else {
            const Transform& ct = cam->transform();
            transform().setPosition(ct.position() + ct.forward() * planeDistance);
            transform().setRotation(ct.rotation());
            // The height of the view at the canvas's distance; `orthographicSize` is half of it.
            // With a 60 degree field of view and a distance of 100 it is about 115.5 world units,
            // so a canvas 720 units high gets a scale of about 0.16.
            const float worldHeight = cam->orthographic
                                          ? cam->orthographicSize * 2.0F
                                          : 2.0F * planeDistance * std::tan(cam->fieldOfView * math::kDegToRad * 0.5F);
            // A height of zero would make the division meaningless, so the scale falls back to 1.
            const float unit = size.y > 0.0F ? worldHeight / size.y : 1.0F;
            transform().setLocalScale({unit, unit, unit});
        }
    }
    rt->layOut();
}

glm::vec2 Canvas::toScreen(const glm::vec3& world) const {
    if (Camera* cam = viewingCamera(); cam != nullptr && mode != CanvasMode::Overlay) {
        const glm::vec3 p = cam->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    return {world.x, world.y};
}

namespace {

ClassWide<std::vector<Canvas*>> liveCanvases;

}  // namespace

const std::vector<Canvas*>& Canvas::live() { return liveCanvases.get(); }

void Canvas::whenEnabled() {
    liveCanvases.get().push_back(this);
    // Laid out at once, so that positions are right before anything asks for them.
    layOut();
}

// The list holds plain pointers, so a canvas has to leave it when it is disabled.
void Canvas::whenDisabled() { std::erase(liveCanvases.get(), this); }

}  // namespace lk
