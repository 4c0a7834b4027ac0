/*
 * Scrolls a content rectangle behind a view by dragging, by gliding and by a set position. All
 * three go through moveContent(), which drops locked axes, clamps the step to the edges and
 * returns the distance covered. The drag handlers build up velocity from that distance, and
 * everyFrame() spends it once dragging_ is false. Distances are in canvas units, so pointer
 * movement is divided by pixelsPerUnit() first.
 */
#include "engine/ui/scroll_view.hpp"

#include <cmath>

#include "engine/base/math.hpp"
#include "engine/scene/engine.hpp"
#include "engine/ui/canvas.hpp"

namespace lk {

LK_COMPONENT(ScrollView);

void ScrollView::describe(Schema<ScrollView>& schema) {
    schema.field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("inertia", &ScrollView::inertia)
        .field("decelerationRate", &ScrollView::decelerationRate)
        .field("velocity", &ScrollView::velocity);
}

RectTransform& ScrollView::view() const {
    if (RectTransform* v = viewport.get()) return *v;
    return *Ref<RectTransform>(object().get<RectTransform>());
}

float ScrollView::pixelsPerUnit() const {
    const auto corners = view().worldCorners();
    const Canvas* canvas = Canvas::of(object());
    if (canvas == nullptr) return 1.0F;
    // Measures the view's left edge in pixels against its height in units: 1080 pixels for 540
    // units give 2.
    const float pixels = glm::distance(canvas->toScreen(corners[0]), canvas->toScreen(corners[1]));
    const float units = view().size().y;
    return units > 0.0F ? pixels / units : 1.0F;
}

namespace {

/// The content's lower left and upper right in the view's local units.
void bounds(const RectTransform& view, const RectTransform& content, glm::vec2& low, glm::vec2& high) {
    // Two opposite corners are enough while the content is not turned relative to the view; min
    // and max below put them in order if an axis is mirrored.
    const auto corners = content.worldCorners();
    const glm::vec3 a = view.transform().inverseTransformPoint(corners[0]);
    const glm::vec3 b = view.transform().inverseTransformPoint(corners[2]);
    low = glm::min(glm::vec2(a), glm::vec2(b));
    high = glm::max(glm::vec2(a), glm::vec2(b));
}

}  // namespace

glm::vec2 ScrollView::moveContent(glm::vec2 by) {
    RectTransform* c = content.get();
    if (c == nullptr) return glm::vec2(0.0F);
    if (!horizontal) by.x = 0.0F;
    if (!vertical) by.y = 0.0F;
    const glm::vec4 v = view().rect();
    glm::vec2 low;
    glm::vec2 high;
    bounds(view(), *c, low, high);
    // Neither edge of the content may come inside the view; a content smaller than the view rests at its start.
    for (int axis = 0; axis < 2; ++axis) {
        const float viewLow = v[axis];
        const float viewHigh = v[axis] + v[axis + 2];
        // For a view from -100 to 100 and content from -100 to 300, most is 0 and least is -200,
        // so the content may move left by up to 200.
        const float most = viewLow - low[axis];     // moving up/right by more would show space below/left
        const float least = viewHigh - high[axis];  // moving down/left by more would show space above/right
        // Content from -50 to 50 in that view gives least 50 and most -50, an empty range. It is
        // then set against the left edge (-50) or the top edge (50), whatever step was asked for.
        if (least > most) {
            by[axis] = axis == 0 ? most : least;
        } else {
            by[axis] = math::clamp(by[axis], least, most);
        }
    }
    c->setAnchoredPosition(c->anchoredPosition + by);
    return by;
}

glm::vec2 ScrollView::normalizedPosition() const {
    const RectTransform* c = content.get();
    if (c == nullptr) return glm::vec2(0.0F);
    const glm::vec4 v = view().rect();
    glm::vec2 low;
    glm::vec2 high;
    bounds(view(), *c, low, high);
    glm::vec2 n{0.0F};
    for (int axis = 0; axis < 2; ++axis) {
        const float spare = (high[axis] - low[axis]) - v[axis + 2];
        // With 200 to spare and the view starting at -100, content starting at -100 reads 0 and at
        // -300 reads 1. Content that fits reads 0, which also avoids dividing by zero.
        n[axis] = spare > 0.0F ? (v[axis] - low[axis]) / spare : 0.0F;
    }
    return n;
}

void ScrollView::setNormalizedPosition(const glm::vec2& position) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    const glm::vec4 v = view().rect();
    glm::vec2 low;
    glm::vec2 high;
    bounds(view(), *c, low, high);
    glm::vec2 by{0.0F};
    for (int axis = 0; axis < 2; ++axis) {
        const float spare = (high[axis] - low[axis]) - v[axis + 2];
        // This is the way back from normalizedPosition(): the current offset less the wanted one.
        // From offset 0 with 200 to spare, 0.5 moves the content by -100. Positions outside 0 to 1
        // are stopped by the clamp in moveContent().
        if (spare > 0.0F) by[axis] = (v[axis] - low[axis]) - position[axis] * spare;
    }
    const bool h = horizontal;
    const bool w = vertical;
    // moveContent() zeroes the step on a locked axis, so both are unlocked for this one call and
    // then restored.
    horizontal = vertical = true;
    moveContent(by);
    horizontal = h;
    vertical = w;
}

void ScrollView::whenInterfaceDown(const PointerEvent&) { velocity = glm::vec2(0.0F); }

void ScrollView::whenInterfaceDragStarted(const PointerEvent&) {
    dragging_ = true;
    velocity = glm::vec2(0.0F);
}

void ScrollView::whenInterfaceDragged(const PointerEvent& event) {
    const glm::vec2 moved = moveContent(event.delta / pixelsPerUnit());
    const float dt = Engine::current().time().unscaledDeltaTime();
    // Averages the old speed with this tick's: from rest, 10 units in 0.02 seconds is 500, stored
    // as 250. Because it uses the distance really moved, pushing against an edge lets the speed
    // die away.
    if (dt > 0.0F) velocity = glm::mix(velocity, moved / dt, 0.5F);
}

void ScrollView::whenInterfaceDragEnded(const PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity = glm::vec2(0.0F);
}

void ScrollView::everyFrame() {
    if (dragging_ || velocity == glm::vec2(0.0F)) return;
    const float dt = Engine::current().time().unscaledDeltaTime();
    const glm::vec2 moved = moveContent(velocity * dt);
    // Raising the rate to dt makes the slowing independent of the tick rate: two ticks of half a
    // second keep as much speed as one of a second.
    velocity *= std::pow(decelerationRate, dt);
    // Stop at an edge, and once the glide is too slow to see.
    if (glm::length(moved) < 1e-4F || glm::length(velocity) < 1.0F) velocity = glm::vec2(0.0F);
}

}  // namespace lk
