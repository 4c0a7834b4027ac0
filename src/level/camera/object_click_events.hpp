#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/ui/pointer_events.hpp"

namespace lk {

/// Tap events of a scene object with a 3D collider. The room camera's tap dispatch fires pressed, released and
/// click; drag comes from the pointer's drag notification on the collider. Puzzles and the step plan switch the
/// content listeners one by one or all together; listeners that code adds are never switched.
class ObjectClickEvents final : public Component {
public:
    Event onPressedEvent;  ///< A finger went down on the object.
    Event onRelesedEvent;  ///< The finger that went down on it went up, anywhere.
    Event onClick;         ///< Down and up on the object.
    Event onDrag;          ///< Every frame while the finger that went down on it stays down.

    static void describe(Schema<ObjectClickEvents>& schema);

    void ActivateListenerOnClick(int index);
    void DeactivateListenerOnClick(int index);
    void DectivateListenerOnRelese(int index);
    void EnableDrag();
    void DisableDrag();
    /// Every content listener of the four events on; the object takes the finger again.
    void EnableAll();
    /// Every content listener of the four events off; the object ignores the finger.
    void DisableAll();
    void EnableAllDelay(float delay);
    void DisableAllDelay(float delay);
    /// Fires `onClick` now, whether or not taps are taken.
    void InvokeOnClick();

protected:
    void whenPointerDrag() override;
};

/// Tap events of a scene object with a 2D collider: all four come from the pointer notifications on its collider,
/// so the room camera's dialog, zoom and door conditions do not hold them back.
class ObjectClickEvents2D final : public Component {
public:
    Event onPressedEvent;  ///< A finger went down on the object.
    Event onRelesedEvent;  ///< The finger that went down on it went up, anywhere.
    Event onClick;         ///< Up over this very object's collider, first among the 2D colliders under the finger.
    Event onDrag;          ///< Every frame while the finger that went down on it stays down.

    static void describe(Schema<ObjectClickEvents2D>& schema);

    void EnableAll();
    void DisableAll();
    /// Whether the first 2D collider under the pointer, seen through the main camera, is this object's own.
    bool RaycastHit2DCheck() const;

protected:
    void whenPointerDown() override;
    void whenPointerUp() override;
    void whenPointerDrag() override;

private:
    bool pressTaken_ = false;  ///< The finger went down here while no level dialog showed.
};

/// Tap events of an interface element, from the interface's pointer events, taken only while the room takes taps.
class UIObjectClickEvents final : public Component, public InterfaceHandler {
public:
    Event onPointerDown;
    Event onPointerUp;
    Event onPointerClick;  ///< Down and up on the element, with no drag between.
    Event onPointerDrag;   ///< Every pointer move of a drag that began on the element.

    static void describe(Schema<UIObjectClickEvents>& schema);

    void EnableOnClick(int index);
    void EnableAll();
    void DisableAll();
    /// Ignores the finger for `delay` seconds: everything off now, on again as a delayed call by name.
    void EnableDisableAll(float delay);
    /// Tells the tutorial that its full-screen background was tapped.
    void TutorialBackgroundClick();

    unsigned interfaceEvents() const override { return kDown | kUp | kClick | kDrag; }
    void whenInterfaceDown(const PointerEvent& event) override;
    void whenInterfaceUp(const PointerEvent& event) override;
    void whenInterfaceClicked(const PointerEvent& event) override;
    void whenInterfaceDragged(const PointerEvent& event) override;
};

/// Switches content listener `index` of an event; an index that names no listener changes nothing.
void switchListener(Event& event, int index, bool on);

}  // namespace lk
