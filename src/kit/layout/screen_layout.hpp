#pragma once

#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace lk {

// Components that fit single objects to the screen's shape, each when it starts or is enabled.

/// The world x of the screen's right (or left) edge through `camera`, converted at depth 0. Warning: only an
/// orthographic camera gives an edge there; a perspective one gives its own position.
float screenEdgeX(const Camera& camera, bool right);

/// Pins its object to the right screen edge each time it is enabled, so it follows a changed screen.
class zalepiDesno final : public Component {
public:
    Ref<Camera> GlavnaKameran;
    float xPoz = 0.0F;  ///< The edge x found last.

    static void describe(Schema<zalepiDesno>& schema);

protected:
    void whenEnabled() override;
};

/// Pins its object to the right screen edge once, when it starts.
class zalepiDesnoSmash final : public Component {
public:
    Ref<Camera> GlavnaKameran;

    static void describe(Schema<zalepiDesnoSmash>& schema);

protected:
    void whenStarted() override;
};

/// Pins its object to the left screen edge once, when it starts.
class zalepiLevoSmash final : public Component {
public:
    Ref<Camera> GlavnaKamera;

    static void describe(Schema<zalepiLevoSmash>& schema);

protected:
    void whenStarted() override;
};

/// Places its object at fixed distances from the top right corner of the main camera's view.
class ZalepiDesnoGore final : public Component {
public:
    float odstojanjeDesno = 0.0F;  ///< From the right edge, in world units.
    float odstojanjeGore = 0.0F;   ///< From the top edge, in world units.

    static void describe(Schema<ZalepiDesnoGore>& schema);

protected:
    void whenStarted() override;
};

/// Places an object at a height chosen by the screen's aspect class.
class ObjectFOV final : public Component {
public:
    Ref<Object> Object_;      ///< The object placed; content names it "Object".
    bool thisObject = false;  ///< Places this component's own object instead.
    float r15x10 = 0.0F;      ///< World y for each aspect class.
    float r15x9 = 0.0F;
    float r16x10 = 0.0F;
    float r16x9 = 0.0F;
    float iphonex = 0.0F;
    float s8 = 0.0F;
    float ipad = 0.0F;
    float defaultvalue = 0.0F;  ///< For a class outside the seven.

    static void describe(Schema<ObjectFOV>& schema);

    /// The height for an aspect class.
    float heightFor(int aspect) const;
    void CalculateAssetBar();

protected:
    void whenStarted() override;
};

/// The projector's height for an aspect class.
float projectorHeight(int aspect);

/// Places the projector at the height of the screen's aspect class.
class ProjektorFieldOfView final : public Component {
public:
    Ref<Object> Projektor;

    static void describe(Schema<ProjektorFieldOfView>& schema);

    void CalculateAssetBar();

protected:
    void whenStarted() override;
};

/// Gives its object's box collider the width of its interface rectangle, once the layout is done.
class BoxColiderSizeFitter final : public Component {
public:
    Ref<RectTransform> rect;
    Ref<BoxCollider> boxColider;

    static void describe(Schema<BoxColiderSizeFitter>& schema);

protected:
    void whenEnabled() override;

private:
    Routine fit();
};

/// Asks for a frame rate when it starts. The game ticks at 60 Hz whatever is asked; the request is recorded.
class FrameControl final : public Component {
public:
    int target = 300;  ///< Frames a second.

    static void describe(Schema<FrameControl>& schema);

protected:
    void whenStarted() override;
};

/// Follows another object at an offset, each axis unless told not to. The offset is added on an axis that is not
/// followed too, so the follower drifts along it; rooms keep that offset 0.
class FallowObject final : public Component {
public:
    Ref<Object> fallowObject;  ///< None follows nothing.
    glm::vec3 disposition{0.0F};
    bool dontFallowX = false;
    bool dontFallowY = false;
    bool dontFallowZ = false;

    static void describe(Schema<FallowObject>& schema);

protected:
    void everyFrame() override;
};

}  // namespace lk
