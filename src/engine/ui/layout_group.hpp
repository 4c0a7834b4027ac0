#pragma once

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"
#include "engine/text/layout.hpp"

namespace lk {

/// Which way a group lines its children up.
enum class LayoutDirection { Row, Column, Grid };

template <>
struct EnumNames<LayoutDirection> {
    static constexpr std::array<std::string_view, 3> names{"row", "column", "grid"};
};

/// Places the active children of its rectangle in a row, a column or a grid. Inactive children are skipped, and
/// padding may be negative. A row or column keeps each child's own size unless it controls sizes.
class LayoutGroup final : public Component {
public:
    LayoutDirection direction = LayoutDirection::Column;
    glm::vec4 padding{0.0F};  ///< Canvas units: left, right, top, bottom; may be negative.
    float spacing = 0.0F;     ///< Canvas units between children (grid: both ways, or see `gridSpacing`).
    glm::vec2 gridSpacing{0.0F};
    glm::vec2 cellSize{100.0F};                                ///< Grid cells, in canvas units.
    int columns = 0;                                           ///< Grid columns; 0 fits as many as the width allows.
    text::TextAnchor alignment = text::TextAnchor::UpperLeft;  ///< Where children sit in the space left over.
    bool controlsWidth = false;                                ///< Children take the width the group gives them.
    bool controlsHeight = false;                               ///< Children take the height the group gives them.
    /// Spare width is shared among children (with `controlsWidth`); a grid of `columns` widens or narrows its cells
    /// to fill its width.
    bool expandsWidth = false;
    bool expandsHeight = false;  ///< Spare height is shared among children (with `controlsHeight`).
    bool reversed = false;       ///< Places the last child first.

    static void describe(Schema<LayoutGroup>& schema);

    /// Places the children now.
    void arrange();
    void setSpacing(float value);
    void SetSpacing(float value) { setSpacing(value); }
};

}  // namespace lk
