#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Camera;

/// The screen's shape class, by which the inventory bar and the screen-fit components pick their values. The numbers
/// are stored in templates, so the order stays.
enum class AspecRatio { _9_16 = 0, _9_15 = 1, _10_16 = 2, _10_15 = 3, _3_4 = 4, _1_2 = 5, _1_19 = 6 };

template <>
struct EnumNames<AspecRatio> {
    static constexpr std::array<std::string_view, 7> names{"_9_16", "_9_15", "_10_16", "_10_15",
                                                           "_3_4",  "_1_2",  "_1_19"};
};

/// The shape class of a screen of `ratio` = width / height.
AspecRatio aspectRatioFor(float ratio);
/// The room camera's vertical field of view in degrees for a screen, wider on taller screens so that the room's
/// width always fits.
float roomFieldOfView(float width, float height);
/// World units that a pinch moves the camera per pixel of change between the fingers, for a screen of `ratio`.
float zoomSpeedFor(float ratio);

/// Fits the room camera and the touch camera to the screen once, when the level host starts, and classifies the
/// screen for everything that lays itself out by its shape. Every level then begins at rest with zoom off.
class SetCameraFieldOfView final : public Component {
public:
    Ref<Camera> touchCamera;  ///< Gets the same field of view, so that fingers map onto the room as it is seen.
    static inline ClassWide<AspecRatio> myAspectRatio{AspecRatio::_9_16};  ///< The screen's class, set at start.
    float kolicnik = 0.0F;                                                 ///< Screen width over height.

    static void describe(Schema<SetCameraFieldOfView>& schema);

    /// Classifies `kolicnik` into `myAspectRatio`.
    void GetScreenAspectRatio();

protected:
    void whenStarted() override;
};

}  // namespace lk
