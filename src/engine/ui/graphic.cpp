/*
 * Registers the fields of the drawable interface components with the schema and tests whether a
 * screen point falls on them. The rectangle test maps four world corners through the canvas and
 * checks the point against the resulting quad. A graphic applies it to its own rectangle, then
 * asks the enabled masks above it.
 */
#include "engine/ui/graphic.hpp"

#include "engine/scene/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace lk {

LK_COMPONENT(Image);
LK_COMPONENT(RectMask);
LK_COMPONENT(Outline);

void Graphic::describe(Schema<Graphic>& schema) {
    schema.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Image::describe(Schema<Image>& schema) {
    schema.inherit<Graphic>();
    schema.field("picture", &Image::picture)
        .field("fill", &Image::fill)
        .field("border", &Image::border)
        .field("pixelsPerUnit", &Image::pixelsPerUnit)
        .field("preserveAspect", &Image::preserveAspect)
        .field("uvRect", &Image::uvRect);
}

void RectMask::describe(Schema<RectMask>& /*schema*/) {}

void Outline::describe(Schema<Outline>& schema) {
    schema.field("effectColor", &Outline::effectColor).field("effectDistance", &Outline::effectDistance);
}

bool rectangleContains(const Object& object, const glm::vec2& screen) {
    const auto* rt = object.get<RectTransform>();
    const Canvas* canvas = Canvas::of(object);
    if (rt == nullptr || canvas == nullptr) return false;
    const auto corners = rt->worldCorners();
    glm::vec2 q[4];
    for (int i = 0; i < 4; ++i) q[i] = canvas->toScreen(corners[static_cast<std::size_t>(i)]);
    // Inside a convex quad when on the same side of every edge.
    float sign = 0.0F;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = q[i];
        const glm::vec2 b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (screen.y - a.y) - (b.y - a.y) * (screen.x - a.x);
        // A zero product means the point is on this edge's line, or the edge has no length. It
        // favours neither side, so a point on the border counts as inside.
        if (cross == 0.0F) continue;
        if (sign == 0.0F) {
            sign = cross;
        } else if ((cross > 0.0F) != (sign > 0.0F)) {
            return false;
        }
    }
    // No sign at all means the quad has collapsed onto the point or a line through it, which is a
    // miss.
    return sign != 0.0F;
}

bool RectMask::contains(const glm::vec2& screen) const { return rectangleContains(object(), screen); }

bool Graphic::hits(const glm::vec2& screen) const {
    if (!rectangleContains(object(), screen)) return false;
    // Starting at the parent is enough: a mask on this object would test the same rectangle again.
    for (const Object* o = object().parent(); o != nullptr; o = o->parent()) {
        if (const auto* mask = o->get<RectMask>(); mask != nullptr && mask->enabled() && !mask->contains(screen))
            return false;
    }
    return true;
}

}  // namespace lk
