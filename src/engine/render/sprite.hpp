#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/art_scale.hpp"
#include "engine/render/drawn.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/picture.hpp"

namespace lk {

/// Pictures are baked at this many pixels per world unit, so a sprite shows its picture at its designed size.
constexpr float kPixelsPerUnit = kArtPixelsPerUnit;

template <>
struct EnumNames<DrawMode> {
    static constexpr std::array<std::string_view, 2> names{"simple", "sliced"};
};
template <>
struct EnumNames<MaskInteraction> {
    static constexpr std::array<std::string_view, 3> names{"none", "visibleInside", "visibleOutside"};
};

/// A picture in the world, centred on its object and facing the camera along the object's z. Its colour, times
/// its material colour, tints the picture; alpha is kept unclamped and clamped only when drawn.
class Sprite final : public Drawn {
public:
    Picture art;  ///< May be none: then nothing is drawn.
    Color color;
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    glm::vec2 size{0.0F};    ///< World units before the object's scale; (0, 0): the picture's own size.
    glm::vec4 border{0.0F};  ///< Sliced mode: left, bottom, right, top borders in picture pixels.
    float pixelsPerUnit = kPixelsPerUnit;
    MaskInteraction maskInteraction = MaskInteraction::None;

    static void describe(Schema<Sprite>& schema);

    /// The readable name of its picture, such as "lamp"; empty when it shows none.
    std::string spriteName() const { return art.name(); }
    /// Width and height in the object's own units; (0, 0) with no picture.
    glm::vec2 localSize() const;
    /// The drawn rectangle's corners in world space: bottom left, bottom right, top right, top left.
    std::array<glm::vec3, 4> worldCorners() const;

    void submit(DrawList& list, Renderer& renderer) override;
};

/// Cuts sprites that ask for it: they show only inside (or only outside) the opaque part of the mask's picture.
/// Switching the component off lifts the mask.
class SpriteMask final : public Component {
public:
    Picture art;               ///< The mask's shape.
    glm::vec2 size{0.0F};      ///< World units before the object's scale; (0, 0): the picture's own size.
    float alphaCutoff = 0.2F;  ///< Pixels of the picture with less alpha are outside the mask.
    float pixelsPerUnit = kPixelsPerUnit;

    static void describe(Schema<SpriteMask>& schema);

    glm::vec2 localSize() const;
    /// Adds the mask's shape to a camera's list of masks.
    void submitShape(DrawList& list, Renderer& renderer);
};

}  // namespace lk
