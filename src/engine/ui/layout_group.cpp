/*
 * Computes positions and sizes for a group's active children and writes them into their
 * rectangles. A grid places equal cells by index and returns early; rows and columns share one
 * path in which `axis` is the main direction and `cross` the other. Both measure from the group's
 * upper left with y growing downwards, and place() converts that to anchors.
 */
#include "engine/ui/layout_group.hpp"

#include <algorithm>
#include <vector>

#include "engine/scene/object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace lk {

LK_COMPONENT(LayoutGroup);

void LayoutGroup::describe(Schema<LayoutGroup>& schema) {
    schema.field("direction", &LayoutGroup::direction)
        .field("padding", &LayoutGroup::padding)
        .field("spacing", &LayoutGroup::spacing)
        .field("gridSpacing", &LayoutGroup::gridSpacing)
        .field("cellSize", &LayoutGroup::cellSize)
        .field("columns", &LayoutGroup::columns)
        .field("alignment", &LayoutGroup::alignment)
        .field("controlsWidth", &LayoutGroup::controlsWidth)
        .field("controlsHeight", &LayoutGroup::controlsHeight)
        .field("expandsWidth", &LayoutGroup::expandsWidth)
        .field("expandsHeight", &LayoutGroup::expandsHeight)
        .field("reversed", &LayoutGroup::reversed);
    schema.operation("SetSpacing", &LayoutGroup::SetSpacing);
}

// Lays out at once, whereas assigning `spacing` directly has no effect until the next arrangement.
void LayoutGroup::setSpacing(float value) {
    spacing = value;
    if (auto* rt = object().get<RectTransform>()) rt->layOut();
}

namespace {

/// How far along the spare space an alignment puts things: 0 at the start, 0.5 in the middle, 1 at the end.
float share(text::TextAnchor a, int axis) {
    // Reads the anchor's number as row times three plus column: 5 is column 2 of row 1, giving 1
    // across and 0.5 down.
    const int column = static_cast<int>(a) % 3;
    const int row = static_cast<int>(a) / 3;
    return axis == 0 ? static_cast<float>(column) * 0.5F : static_cast<float>(row) * 0.5F;
}

/// Puts a child's upper left corner at (x, y) below and right of the group's upper left, with the given size.
void place(RectTransform& child, const glm::vec2& upperLeft, const glm::vec2& size) {
    // With both anchors on one point, `sizeDelta` is the size itself and the position is the
    // pivot's offset from the parent's upper left, y upwards. A 100 by 40 child with a central
    // pivot placed at (10, 20) gets (60, -40).
    child.anchorMin = child.anchorMax = glm::vec2(0.0F, 1.0F);
    child.sizeDelta = size;
    child.anchoredPosition = {upperLeft.x + size.x * child.pivot.x, -(upperLeft.y + size.y * (1.0F - child.pivot.y))};
}

}  // namespace

void LayoutGroup::arrange() {
    auto* self = object().get<RectTransform>();
    if (self == nullptr) return;
    std::vector<RectTransform*> children;
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        Object& c = object().child(i);
        if (!c.activeSelf()) continue;
        if (auto* rt = c.get<RectTransform>()) children.push_back(rt);
    }
    if (reversed) std::reverse(children.begin(), children.end());
    const glm::vec2 size = self->size();
    const float left = padding.x;
    const float right = padding.y;
    const float top = padding.z;
    const float bottom = padding.w;
    const glm::vec2 inner{size.x - left - right, size.y - top - bottom};

    if (direction == LayoutDirection::Grid) {
        const glm::vec2 gap = gridSpacing != glm::vec2(0.0F) ? gridSpacing : glm::vec2(spacing);
        int perRow = columns;
        // The last cell needs no gap after it, so one gap is added to the width before dividing:
        // 320 wide with cells of 100 and gaps of 10 gives 330 / 110, so 3 columns. Too narrow a
        // group still gets one.
        if (perRow <= 0) perRow = std::max(1, static_cast<int>((inner.x + gap.x) / (cellSize.x + gap.x)));
        const int count = static_cast<int>(children.size());
        // Rounds up, so 7 children at 3 a row take 3 rows.
        const int rows = (count + perRow - 1) / perRow;
        const int used = std::min(count, perRow);
        // Expanding the width, a row of `columns` cells fills the inner width, however wide the group is made.
        glm::vec2 cell = cellSize;
        // Three columns in 320 with gaps of 10 get cells of 100. Gaps wider than the space give a
        // width of zero, not a negative one.
        if (expandsWidth && columns > 0) cell.x = std::max(0.0F, (inner.x - gap.x * (perRow - 1)) / perRow);
        const glm::vec2 needed{used * cell.x + std::max(0, used - 1) * gap.x,
                               rows * cell.y + std::max(0, rows - 1) * gap.y};
        const glm::vec2 start{left + (inner.x - needed.x) * share(alignment, 0),
                              top + (inner.y - needed.y) * share(alignment, 1)};
        for (int i = 0; i < count; ++i) {
            const glm::vec2 at = start + glm::vec2((i % perRow) * (cell.x + gap.x), (i / perRow) * (cell.y + gap.y));
            place(*children[static_cast<std::size_t>(i)], at, cell);
        }
        return;
    }

    const int axis = direction == LayoutDirection::Row ? 0 : 1;
    const int cross = 1 - axis;
    const bool controlsMain = axis == 0 ? controlsWidth : controlsHeight;
    const bool expandsMain = axis == 0 ? expandsWidth : expandsHeight;
    const bool controlsCross = cross == 0 ? controlsWidth : controlsHeight;
    const bool expandsCross = cross == 0 ? expandsWidth : expandsHeight;
    const auto n = static_cast<float>(children.size());
    const float gaps = children.empty() ? 0.0F : spacing * (n - 1.0F);

    // Sizes are settled first, because the alignment needs their total before the first child can
    // be placed.
    std::vector<glm::vec2> sizes;
    float total = 0.0F;
    for (RectTransform* c : children) {
        glm::vec2 s = c->size();
        // Children get equal shares whatever their own sizes; both flags must be set, otherwise
        // each keeps its size.
        if (controlsMain && expandsMain && n > 0.0F) s[axis] = (inner[axis] - gaps) / n;
        if (controlsCross && expandsCross) s[cross] = inner[cross];
        sizes.push_back(s);
        total += s[axis];
    }
    // Negative when the children overflow: centred ones then stick out equally at both ends, and
    // start-aligned ones only at the far end.
    const float spare = inner[axis] - total - gaps;
    float along = (axis == 0 ? left : top) + spare * share(alignment, axis);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const glm::vec2 s = sizes[i];
        glm::vec2 at;
        at[axis] = along;
        // Across the main direction each child is aligned by its own size, so children of
        // different sizes can start at different offsets.
        at[cross] = (cross == 0 ? left : top) + (inner[cross] - s[cross]) * share(alignment, cross);
        place(*children[i], at, s);
        along += s[axis] + spacing;
    }
}

}  // namespace lk
