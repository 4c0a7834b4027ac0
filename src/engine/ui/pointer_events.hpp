#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ref.hpp"

namespace lk {

class Object;

/// What an interface event tells its handler. Positions are screen pixels from the lower left.
struct PointerEvent {
    glm::vec2 position{0.0F};
    glm::vec2 delta{0.0F};          ///< Movement since the previous tick.
    glm::vec2 pressPosition{0.0F};  ///< Where the press began.
    Ref<Object> pressed;            ///< The object that the press reached.
    bool dragging = false;
};

/// The interface events a component takes. Events bubble: each goes to the nearest object, from the one hit up to
/// the canvas, that has an enabled component taking that kind.
class InterfaceHandler {
public:
    enum Kind : unsigned {
        kDown = 1U,
        kUp = 2U,
        kClick = 4U,
        kDrag = 8U,  ///< Started, moved and ended.
        kEnter = 16U,
        kExit = 32U,
        kAll = 63U,
    };
    virtual ~InterfaceHandler() = default;
    /// The kinds this component takes.
    virtual unsigned interfaceEvents() const { return kAll; }

    virtual void whenInterfaceDown(const PointerEvent& /*event*/) {}
    /// Comes before the click, to the component that took the down.
    virtual void whenInterfaceUp(const PointerEvent& /*event*/) {}
    /// A press and release on the same object, with no drag beyond the threshold between.
    virtual void whenInterfaceClicked(const PointerEvent& /*event*/) {}
    virtual void whenInterfaceDragStarted(const PointerEvent& /*event*/) {}
    virtual void whenInterfaceDragged(const PointerEvent& /*event*/) {}
    virtual void whenInterfaceDragEnded(const PointerEvent& /*event*/) {}
    virtual void whenInterfaceEntered(const PointerEvent& /*event*/) {}
    virtual void whenInterfaceExited(const PointerEvent& /*event*/) {}
};

/// Pixels that a press must move before it is a drag, which cancels its click.
inline constexpr float kDragThreshold = 10.0F;

/// The topmost interface element under a screen point, or null.
Object* interfaceHit(const glm::vec2& screen);

}  // namespace lk
