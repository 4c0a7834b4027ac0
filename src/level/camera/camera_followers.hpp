#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

/// Shrinks its parent as the main camera zooms in, to 0.75 at the closest, so that a marker keeps its size on screen.
class FollowCamera final : public Component {
public:
    static void describe(Schema<FollowCamera>& schema);

protected:
    void everyFrame() override;
};

/// Moves a picture seen through a magnifier opposite to the lens, so that the lens seems to enlarge what is under it.
class BackgroundZoom final : public Component {
public:
    Ref<Object> lupa;         ///< The magnifier lens.
    float socivoAddX = 0.0F;  ///< Added to the lens's x, in world units.
    float socivoAddY = 0.0F;  ///< Added to the lens's y, in world units.
    float pomeraj = 1.0F;     ///< How far the picture moves per unit of lens movement.

    static void describe(Schema<BackgroundZoom>& schema);

protected:
    void everyFrame() override;
};

}  // namespace lk
