/*
 * Turns anchors, pivot and offsets into a size and a local position for an interface rectangle. No
 * size is stored: size() works it out on each read by asking up the chain of parents through
 * parentRect() and rect(). Positions are written by layOut(), which the setters call once their
 * field is stored; it settles this rectangle first, then its layout group, then the children,
 * because a child measures itself against its parent. Changes of size, and enabling or disabling,
 * also wake the parent's layout group.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/reflect/schema.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_group.hpp"

namespace lk {

LK_COMPONENT(RectTransform);

void RectTransform::describe(Schema<RectTransform>& schema) {
    schema.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

glm::vec4 RectTransform::parentRect() const {
    const Object* parent = object().parent();
    if (auto* canvas = object().get<Canvas>();
        canvas != nullptr && (parent == nullptr || Canvas::of(*parent) == nullptr)) {
        (void)canvas;
        // With nothing to span, the anchors of a root canvas add nothing and its size is sizeDelta
        // alone.
        return {0, 0, 0, 0};  // A root canvas sizes itself.
    }
    if (parent != nullptr) {
        if (const auto* rt = parent->get<RectTransform>()) return rt->rect();
    }
    return {0, 0, 0, 0};
}

glm::vec2 RectTransform::size() const {
    const glm::vec4 p = parentRect();
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give a width of 180.
    return (anchorMax - anchorMin) * glm::vec2(p.z, p.w) + sizeDelta;
}

glm::vec4 RectTransform::rect() const {
    const glm::vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    const glm::vec4 r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x, r.y + r.w, 0}),
            t.transformPoint({r.x + r.z, r.y + r.w, 0}), t.transformPoint({r.x + r.z, r.y, 0})};
}

Canvas* RectTransform::canvas() const { return Canvas::of(object()); }

void RectTransform::placeAt(const glm::vec3& world) {
    transform().setPosition(world);
    const Object* parent = object().parent();
    if (parent == nullptr || parent->get<RectTransform>() == nullptr) return;
    const glm::vec4 p = parentRect();
    // Weighting the anchors by the pivot must match layOut(), which adds this reference back, so
    // the element stays at the world point just set.
    const glm::vec2 reference = glm::vec2(p.x, p.y) + glm::mix(anchorMin, anchorMax, pivot) * glm::vec2(p.z, p.w);
    setAnchoredPosition(glm::vec2(transform().localPosition()) - reference);
}

void RectTransform::layOut() {
    const Object* parent = object().parent();
    const bool isRootCanvas =
        object().get<Canvas>() != nullptr && (parent == nullptr || Canvas::of(*parent) == nullptr);
    if (!isRootCanvas && parent != nullptr && parent->get<RectTransform>() != nullptr) {
        const glm::vec4 p = parentRect();
        // In a parent 200 wide with a centred pivot, p.x is -100, so anchors both at 1 put the
        // reference at -100 + 200 = 100, the right edge.
        const glm::vec2 reference = glm::vec2(p.x, p.y) + glm::mix(anchorMin, anchorMax, pivot) * glm::vec2(p.z, p.w);
        const glm::vec3 local = transform().localPosition();
        transform().setLocalPosition({reference + anchoredPosition, local.z});
    }
    if (auto* group = object().get<LayoutGroup>(); group != nullptr && group->enabled()) group->arrange();
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        Object& child = object().child(i);
        if (auto* rt = child.get<RectTransform>()) rt->layOut();
    }
}

void RectTransform::tellParentGroup() {
    Object* parent = object().parent();
    if (parent == nullptr) return;
    if (auto* rt = parent->get<RectTransform>()) {
        // The parent's layOut() runs its group and then goes down again through the children, this
        // one included. It never calls tellParentGroup(), so the two cannot loop.
        if (parent->get<LayoutGroup>() != nullptr) rt->layOut();
    }
}

void RectTransform::setAnchoredPosition(const glm::vec2& position) {
    anchoredPosition = position;
    layOut();
}

void RectTransform::setSizeDelta(const glm::vec2& delta) {
    sizeDelta = delta;
    layOut();
    tellParentGroup();
}

void RectTransform::setAnchors(const glm::vec2& min, const glm::vec2& max) {
    anchorMin = min;
    anchorMax = max;
    layOut();
}

void RectTransform::setPivot(const glm::vec2& value) {
    pivot = value;
    layOut();
}

void RectTransform::setSize(int axis, float value) {
    const glm::vec4 p = parentRect();
    const float spanned = (anchorMax[axis] - anchorMin[axis]) * (axis == 0 ? p.z : p.w);
    // Solves size() for sizeDelta: a width of 150 where the anchors span 200 stores -50.
    sizeDelta[axis] = value - spanned;
    layOut();
    tellParentGroup();
}

void RectTransform::whenBuilt() {}

void RectTransform::whenEnabled() {
    layOut();
    tellParentGroup();
}

void RectTransform::whenDisabled() { tellParentGroup(); }

}  // namespace lk
