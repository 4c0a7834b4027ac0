#pragma once

#include "engine/scene/event.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"

namespace lk {

/// A button: a click fires `onClick` while it is interactable, and its graphic shows whether it is pressed,
/// pointed at or switched off. Presses and releases still reach other handlers when it is not interactable.
class Button final : public Component, public InterfaceHandler {
public:
    bool interactable = true;
    Event onClick;
    Ref<Graphic> target;  ///< The graphic that shows the state; the object's own when none.
    Color normalColor = Color::white();
    Color highlightedColor{0.96F, 0.96F, 0.96F, 1.0F};
    Color pressedColor{0.78F, 0.78F, 0.78F, 1.0F};
    Color disabledColor{0.78F, 0.78F, 0.78F, 0.5F};
    float pressedScale = 0.95F;  ///< The object's scale while pressed, so that a press also moves.

    static void describe(Schema<Button>& schema);

    void setInteractable(bool value) { interactable = value; }
    /// Fires the click as if the player had tapped it, when interactable.
    void press();
    bool pressed() const { return pressed_; }

    unsigned interfaceEvents() const override { return kDown | kUp | kClick | kEnter | kExit; }
    void whenInterfaceDown(const PointerEvent& event) override;
    void whenInterfaceUp(const PointerEvent& event) override;
    void whenInterfaceClicked(const PointerEvent& event) override;
    void whenInterfaceEntered(const PointerEvent& event) override;
    void whenInterfaceExited(const PointerEvent& event) override;

protected:
    void whenStarted() override;
    void everyFrame() override;
    void whenDisabled() override;

private:
    void show();

    bool pressed_ = false;
    bool pointedAt_ = false;
    glm::vec3 restingScale_{1.0F};
};

}  // namespace lk
