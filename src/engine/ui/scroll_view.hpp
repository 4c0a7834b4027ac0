#pragma once

#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"

namespace lk {

/// A clipped view onto a larger content rectangle that the finger drags, gliding on with inertia after a release.
/// The content stays within the view: it never shows beyond its own edges.
class ScrollView final : public Component, public InterfaceHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  ///< The visible window; the object's own rectangle when none.
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135F;  ///< Part of the speed kept after one second of gliding.
    glm::vec2 velocity{0.0F};         ///< Canvas units per second; may be set to fling the content.

    static void describe(Schema<ScrollView>& schema);

    /// Where the view is along the content: (0, 0) at the lower left end, (1, 1) at the upper right.
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(const glm::vec2& position);
    void setVelocity(const glm::vec2& v) { velocity = v; }

    unsigned interfaceEvents() const override { return kDrag | kDown; }
    void whenInterfaceDown(const PointerEvent& event) override;
    void whenInterfaceDragStarted(const PointerEvent& event) override;
    void whenInterfaceDragged(const PointerEvent& event) override;
    void whenInterfaceDragEnded(const PointerEvent& event) override;

protected:
    void everyFrame() override;

private:
    RectTransform& view() const;
    /// Screen pixels per canvas unit where the view is.
    float pixelsPerUnit() const;
    /// Moves the content by canvas units, kept within its bounds; returns how far it really went.
    glm::vec2 moveContent(glm::vec2 by);

    bool dragging_ = false;
};

}  // namespace lk
