#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Sprite;
class Drawn;

/// A close-up of the room: an enlarged view of one object or puzzle shown in front of the room. Its `onClose`
/// holds the template's closing reactions, which a solved puzzle switches off one by one so that closing no longer
/// resets it.
class MiniGameContrloller final : public Component {
public:
    Event onClose;  ///< The closing reactions, typically sending the close-up back and resetting its pieces.
    int step = 0;   ///< The listener of `onClose` waiting to be switched on by `Delay`.

    static void describe(Schema<MiniGameContrloller>& schema);

    /// Runs the closing reactions; zoom comes back after 0.7 s and hint steps no longer wait for the close-up.
    void Close();
    /// Runs only the closing reactions after `sec` seconds of game time.
    Routine CloseAfter(float sec);
    void ActivateListenerOnClose(int index);
    void DeactivateListenerOnClose(int index);
    /// Switches listener `index` on 0.02 s from now.
    void ActivateListenerOnCloseDelay(int index);
    /// Switches listener `step` on.
    void Delay();
};

/// Fades every sprite and drawn part of a close-up with an alpha that the close-up's animation drives, and shows
/// or hides the faded root as the animation says. The animation's `zoom` scales the close-up from the size it was
/// built at; with `fitScreen` that size first shrinks on screens wider than 16:9, whose narrower view would
/// otherwise show the close-up taller and under the level's buttons.
class ZoomAnimation final : public Component {
public:
    float alpha = 1.0F;                 ///< The fade, driven by the animation.
    float zoom = 1.0F;                  ///< The growth, driven by the animation, times the resting size.
    bool fitScreen = false;             ///< Shrinks the resting size to the screen's height once, as it is built.
    Ref<Object> objectForFade;          ///< The root of what fades.
    std::vector<Ref<Sprite>> sprites;   ///< What takes the alpha as its colour's alpha.
    std::vector<Ref<Drawn>> materials;  ///< What takes the alpha as its material colour's alpha; sprites included.
    bool isActive = true;               ///< Whether `objectForFade` is shown, driven by the animation.

    static void describe(Schema<ZoomAnimation>& schema);

    /// Collects the sprites again, inactive ones included, after a puzzle adds or swaps some.
    void GetNewSpritesForFadeOut();

protected:
    void whenCreated() override;
    void whenStarted() override;
    void everyFrame() override;

private:
    glm::vec3 rest_{1.0F};
    float appliedZoom_ = 1.0F;
};

/// How much a close-up shrinks on a screen of this size: 1 on screens no wider than 16:9; on wider ones a little
/// more than keeps its share of the screen's height as on 16:9, so that it stays clear of the level's buttons.
float closeUpFit(float width, float height);

}  // namespace lk
