/*
 * Turns sprites and mask shapes into textured quads for a camera's draw list, and offers a
 * sprite's size as bounds for colliders. Both submit paths ask the renderer for the texture first,
 * stop if there is none, lay out quads in local units and place them with the object's
 * local-to-world matrix. Sizes come from one helper, so drawing, corners and collider bounds agree
 * on how large a picture is.
 */
#include "engine/render/sprite.hpp"

#include "engine/physics/physics.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"

namespace lk {
namespace {

// An explicit size wins as soon as either part is non-zero, so (2, 0) is kept as it stands and has
// no height. Only (0, 0) falls back to the picture: 200 by 100 pixels at 100 per unit give 2 by 1.
glm::vec2 sizeOf(const Picture& art, glm::vec2 size, float pixelsPerUnit) {
    if (size != glm::vec2(0.0F)) return size;
    if (art.isNone() || pixelsPerUnit <= 0.0F) return glm::vec2(0.0F);
    return glm::vec2(art.pixelSize()) / pixelsPerUnit;
}

/// Adds picture quads placed by a local-to-world matrix.
void addQuads(DrawList& list, const DrawStyle& style, const std::vector<LocalQuad>& quads, const glm::mat4& toWorld,
              const Color& colour) {
    std::uint8_t rgba[4];
    packColour(colour, rgba);
    // The list hands back room for four vertices per quad, so corner c of quad q goes to q * 4 +
    // c.
    const std::span<Vertex> vertices = list.add(style, quads.size());
    for (std::size_t q = 0; q < quads.size(); ++q) {
        for (std::size_t c = 0; c < 4; ++c) {
            Vertex& v = vertices[q * 4 + c];
            v.position = glm::vec3(toWorld * glm::vec4(quads[q].corners[c], 0.0F, 1.0F));
            v.uv = quads[q].uv[c];
            std::copy(std::begin(rgba), std::end(rgba), std::begin(v.rgba));
        }
    }
}

}  // namespace

LK_COMPONENT(Sprite);
LK_COMPONENT(SpriteMask);

void Sprite::describe(Schema<Sprite>& schema) {
    schema.inherit<Drawn>()
        .field("art", &Sprite::art)
        .field("color", &Sprite::color)
        .field("flipX", &Sprite::flipX)
        .field("flipY", &Sprite::flipY)
        .field("drawMode", &Sprite::drawMode)
        .field("size", &Sprite::size)
        .field("border", &Sprite::border)
        .field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .field("maskInteraction", &Sprite::maskInteraction);
}

glm::vec2 Sprite::localSize() const { return sizeOf(art, size, pixelsPerUnit); }

std::array<glm::vec3, 4> Sprite::worldCorners() const {
    const glm::vec2 half = localSize() * 0.5F;
    const Transform& t = transform();
    return {t.transformPoint({-half.x, -half.y, 0}), t.transformPoint({half.x, -half.y, 0}),
            t.transformPoint({half.x, half.y, 0}), t.transformPoint({-half.x, half.y, 0})};
}

void Sprite::submit(DrawList& list, Renderer& renderer) {
    const Texture* texture = renderer.texture(art);
    if (texture == nullptr) return;
    PictureLayout layout;
    layout.size = localSize();
    // Borders are given in picture pixels, so the layout needs the pixel size beside the size in
    // units.
    layout.pixels = glm::vec2(texture->size);
    layout.border = border;
    layout.pixelsPerUnit = pixelsPerUnit;
    layout.mode = drawMode;
    layout.flipX = flipX;
    layout.flipY = flipY;
    DrawStyle style = baseStyle();
    style.texture = texture->id;
    style.mask = maskInteraction;
    addQuads(list, style, pictureQuads(layout), transform().localToWorld(), color * materialColor);
}

void SpriteMask::describe(Schema<SpriteMask>& schema) {
    schema.field("art", &SpriteMask::art)
        .field("size", &SpriteMask::size)
        .field("alphaCutoff", &SpriteMask::alphaCutoff)
        .field("pixelsPerUnit", &SpriteMask::pixelsPerUnit);
}

glm::vec2 SpriteMask::localSize() const { return sizeOf(art, size, pixelsPerUnit); }

void SpriteMask::submitShape(DrawList& list, Renderer& renderer) {
    const Texture* texture = renderer.texture(art);
    if (texture == nullptr) return;
    PictureLayout layout;
    layout.size = localSize();
    DrawStyle style;
    style.texture = texture->id;
    // A mask has no `baseStyle()` to start from, so its position is put into the style here.
    style.anchor = transform().position();
    addQuads(list, style, pictureQuads(layout), transform().localToWorld(), Color::white());
}

}  // namespace lk

namespace lk {
namespace {

/// Colliders given no size fit the sprite of their object, centred on it as the sprite is.
const bool kCollidersFitSprites = [] {
    // Without a sprite or a picture no bounds are offered. The size is in the object's own units,
    // before its scale.
    physics::setDrawnBoundsSource([](const Object& object) -> std::optional<physics::DrawnBounds> {
        const Sprite* sprite = object.get<Sprite>();
        if (sprite == nullptr || !sprite->art) return std::nullopt;
        const glm::vec2 size = sprite->localSize();
        return physics::DrawnBounds{glm::vec3(0.0F), glm::vec3(size, 0.0F)};
    });
    return true;
}();

}  // namespace
}  // namespace lk
