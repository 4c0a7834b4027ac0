#pragma once

#include <glm/glm.hpp>

#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace lk {

class Camera;

/// The room's depth ahead of the camera at rest: the room picture stands on the plane z = 8.
inline constexpr float kRoomDepth = 8.0F;
/// The camera's z at its closest zoom.
inline constexpr float kMaxZoom = 4.0F;

/// The room camera's touch handling: turns each finger press into the pressed, released and click events of the
/// scene object under it, zooms with two fingers, pans with one while zoomed in, and glides back to rest when a
/// close-up opens, a hint starts or a level ends. The camera moves in z from 0 (the whole room) to 4 (closest), and
/// never shows anything beyond what is seen from rest.
class TouchController final : public Component {
public:
    static inline ClassWide<Ref<TouchController>> instance;  ///< The room camera's controller, set when created.
    /// From the first frame of a pinch that is allowed; false in every frame that is not one.
    static inline ClassWide<bool> isZooming{false};
    /// While false, taps are still tracked but fire no tap events; puzzles and hints switch it.
    static inline ClassWide<bool> interactable{true};
    static inline ClassWide<bool> zoomEnabled{true};  ///< Two-finger zoom and one-finger pan are allowed.
    /// World units of camera travel per pixel of change between the two fingers; set from the screen's shape.
    static inline ClassWide<float> perspectiveZoomSpeed{0.004F * 16.0F / 9.0F};

    Ref<Object> pressed;          ///< Hit at the last finger-down; cleared once its release is dispatched.
    Ref<Camera> touchCamera;      ///< Turns fingers into world points; it stays put while the room camera moves.
    Ref<Camera> camera;           ///< The room camera, on this object: the tap ray and the view limits.
    glm::vec3 direction{0.0F};    ///< The point that the current pinch zooms towards, in world space.
    float distance = 0.0F;        ///< Between the two fingers at the previous pinch frame, in pixels.
    bool locked = false;          ///< Ignores the delayed zoom-out while set.
    bool korutinaPocela = false;  ///< A glide is running; pinch steps wait for it.
    float clampBetweenX = 0.0F;   ///< Half the width of the room plane seen from rest, in world units.
    float clampBetweenY = 0.0F;   ///< Half its height.
    /// The pan reference, the finger's world point at the previous pan frame. x = y = 0 means none yet; exactly
    /// (0, 0, 0) also lets a glide go on, so anything else that a touch writes here stops the glide.
    glm::vec3 oldPosition{0.0F};

    static void describe(Schema<TouchController>& schema);

    void SetInteractable(bool b);
    void SetZoomEnabled(bool b);
    void SetZoomTrue();
    void SetZoomFalse();
    /// Zoom comes back on after `sec` seconds of game time, as a delayed call by name.
    void EnableZoomAfter(float sec);
    void DisableZoomAfter(float sec);
    /// Glides to rest and switches zoom off at once; the glide goes on.
    void ZoomOutAndDisableZoom();
    /// The same after `deley` seconds, unless locked now.
    void ZoomOutAndDisableZoom(float deley);
    void Lock(bool b);
    /// Puts the camera at rest at once, in rooms with a step plan but the first tutorial room.
    void ZoomOutToZeroPosition();
    /// One pan step of a one-finger drag on the room background.
    void MoveCamera();
    /// The object whose 3D collider is under the pointer, within 30 units of the room camera; none when nothing is.
    Ref<Object> Ray();
    /// Whether a close-up is open in either kind of room background.
    bool IsMiniGameOpened() const;
    /// Whether the last press fell on a room background or on an object with tap events.
    bool IsPressedOnBackground() const;
    /// Measures the room plane seen from rest; call it while the camera is at rest.
    void SetClampBetween();
    /// Limits a camera position so that the view stays inside the room plane seen from rest; z passes unchanged.
    /// The limit is taken at the depth of the position's own z, so it holds for the frame the camera lands in.
    /// Content cannot pass a position, so this is for code only.
    glm::vec3 ClampBaseOnViewport(const glm::vec3& position) const;
    /// The first frame of a pinch: the point between the fingers and their distance.
    void TakeZoomDirection();
    /// A further frame of a pinch: spreading zooms towards the pinch point, pinching back towards rest.
    void Zoom();
    /// Glides towards `pos` (limited to the view), at most `step` units a frame, until it lands or a touch stops it.
    /// Content cannot pass a position, so this is for code only.
    Routine GoToPosition(glm::vec3 pos, float step);

protected:
    void whenCreated() override;
    void everyFrame() override;

private:
    float cameraZ() const;
    /// A screen point on the room plane, through the touch camera, at the depth 8 - z.
    glm::vec3 fingerOnRoom(const glm::vec2& screen) const;
    /// Half the width and height of the view at `depth`, in world units.
    glm::vec2 halfView(float depth) const;
    void dispatchTaps();
};

}  // namespace lk
