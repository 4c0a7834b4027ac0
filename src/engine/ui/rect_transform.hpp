#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"

namespace lk {

class Canvas;

/// A rectangle of the interface, placed in its parent's rectangle by anchors. It owns its object's local position:
/// the pivot lands at the anchors' reference point plus `anchoredPosition`. Layout is current whenever it is read:
/// every setter lays the subtree out again at once.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5F};         ///< Lower left anchor, as parts of the parent's size.
    glm::vec2 anchorMax{0.5F};         ///< Upper right anchor, as parts of the parent's size.
    glm::vec2 pivot{0.5F};             ///< The point of the rectangle that the position places, as parts of its size.
    glm::vec2 anchoredPosition{0.0F};  ///< Canvas units from the anchors' reference point to the pivot.
    glm::vec2 sizeDelta{100.0F};       ///< Canvas units added to the size that the anchors span.

    static void describe(Schema<RectTransform>& schema);

    /// The rectangle in its own local units: lower left corner and size, the pivot at the origin.
    glm::vec4 rect() const;
    glm::vec2 size() const;
    /// Corners in world space: lower left, upper left, upper right, lower right.
    std::array<glm::vec3, 4> worldCorners() const;
    /// The canvas this rectangle belongs to, or null.
    Canvas* canvas() const;

    void setAnchoredPosition(const glm::vec2& position);
    /// Moves the element's pivot to a world point through its anchored position, which layout keeps; a position set
    /// on its transform alone is laid over again.
    void placeAt(const glm::vec3& world);
    void setSizeDelta(const glm::vec2& delta);
    void setAnchors(const glm::vec2& min, const glm::vec2& max);
    void setPivot(const glm::vec2& value);
    /// Sets the size along one axis (0 = x, 1 = y) whatever the anchors span.
    void setSize(int axis, float size);

    /// Places this rectangle in its parent's and then lays out its children.
    void layOut();
    /// The parent's rectangle in the parent's local units; a canvas root uses the canvas's size.
    glm::vec4 parentRect() const;

protected:
    void whenBuilt() override;
    void whenEnabled() override;
    void whenDisabled() override;

private:
    /// Asks the parent's layout group, if any, to place its children again.
    void tellParentGroup();
};

}  // namespace lk
