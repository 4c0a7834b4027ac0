#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/component.hpp"

namespace lk {

/// How a canvas stands in the world.
enum class CanvasMode {
    Overlay,      ///< Over everything, in screen pixels.
    CameraPlane,  ///< On a plane `planeDistance` in front of its camera, filling its view; sorts against sprites.
    World,        ///< Where its own transform puts it.
};

template <>
struct EnumNames<CanvasMode> {
    static constexpr std::array<std::string_view, 3> names{"overlay", "camera", "world"};
};

/// The root of an interface: it gives its rectangle the size of the screen in canvas units and places itself in the
/// world, so that every element has a true world position.
class Canvas final : public Component {
public:
    CanvasMode mode = CanvasMode::CameraPlane;
    Ref<Camera> camera;            ///< For the camera plane; the main camera when none.
    float planeDistance = 100.0F;  ///< World units in front of the camera.
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    glm::vec2 referenceResolution{1280.0F, 720.0F};  ///< Canvas units of the whole screen at match 0.5.
    float matchWidthOrHeight = 0.5F;  ///< 0 scales with the screen's width, 1 with its height, between on a log scale.
    bool scalesWithScreen = true;     ///< Otherwise one canvas unit is one pixel.
    bool takesPointer = true;         ///< Its graphics can be hit by the pointer.

    static void describe(Schema<Canvas>& schema);

    /// Pixels per canvas unit.
    float scaleFactor() const;
    /// The camera that shows it, or null for an overlay.
    Camera* viewingCamera() const;
    /// The nearest canvas above an object, or null.
    static Canvas* of(const Object& object);
    /// Places the canvas in the world and lays its elements out.
    void layOut();
    /// The canvas's root size in canvas units.
    glm::vec2 rootSize() const;
    /// Screen pixels of a world point on this canvas.
    glm::vec2 toScreen(const glm::vec3& world) const;

    /// Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& live();

protected:
    void whenEnabled() override;
    void whenDisabled() override;
};

}  // namespace lk
