/*
 * Turns pointer events into a click, a tint and a small change of scale. The handlers record
 * whether the button is pressed or pointed at, and `everyFrame` picks the tint from those flags
 * and `interactable`. Player clicks and calls from code both go through `press`, which checks that
 * the button may fire.
 */
#include "engine/ui/button.hpp"

#include "engine/scene/object.hpp"

namespace lk {

LK_COMPONENT(Button);

void Button::describe(Schema<Button>& schema) {
    schema.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("target", &Button::target)
        .field("normalColor", &Button::normalColor)
        .field("highlightedColor", &Button::highlightedColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("pressedScale", &Button::pressedScale);
    schema.operation("setInteractable", &Button::setInteractable).operation("press", &Button::press);
}

void Button::press() {
    if (interactable && activeAndEnabled()) onClick.fire();
}

void Button::whenStarted() {
    // A target set beforehand is kept; the tint is then applied at once instead of waiting for the
    // next frame.
    if (!target) target = Ref<Graphic>(object().get<Graphic>());
    everyFrame();
}

void Button::whenInterfaceDown(const PointerEvent&) {
    // A second press while held must not pass: it would store the shrunken scale as the resting
    // one, and the release would leave the button small.
    if (interactable && !pressed_) {
        // The press shrinks the button a little; only presses touch the scale, so animations of it keep working.
        pressed_ = true;
        restingScale_ = transform().localScale();
        transform().setLocalScale(restingScale_ * pressedScale);
    }
    show();
}

void Button::whenInterfaceUp(const PointerEvent&) {
    // Depends on `pressed_` and not on `interactable`, so a button switched off while held still
    // returns to its size.
    if (pressed_) transform().setLocalScale(restingScale_);
    pressed_ = false;
    show();
}

void Button::whenInterfaceClicked(const PointerEvent&) { press(); }

void Button::whenInterfaceEntered(const PointerEvent&) {
    pointedAt_ = true;
    show();
}

void Button::whenInterfaceExited(const PointerEvent&) {
    pointedAt_ = false;
    show();
}

void Button::everyFrame() {
    // Content switches `interactable` directly, so the tint follows it each frame.
    if (Graphic* g = target.get()) {
        // Being switched off outranks a press, and a press outranks pointing.
        g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : pointedAt_ ? highlightedColor : normalColor;
    }
}

void Button::whenDisabled() {
    // Disabling during a press restores the scale here, and clearing the flag keeps a later
    // release from setting it again.
    if (pressed_) transform().setLocalScale(restingScale_);
    pressed_ = false;
    pointedAt_ = false;
}

void Button::show() { everyFrame(); }

}  // namespace lk
