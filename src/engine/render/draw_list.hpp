#pragma once

// The sorted list that every drawn thing of a camera goes into: sprites, lines, trails and particles of the engine,
// and the quads that other systems (the interface's canvases, world text) hand in. Everything in one list sorts
// together, so a canvas can stand between two sprites.
//
// To draw from another system, derive from `DrawSource` and register it with `Renderer::addSource`. For each
// camera that draws, in order of camera depth, the renderer calls `collect(camera, list)`; add quads with
// `DrawList::add`, giving each item its sorting layer and order and the world point whose depth along the view
// axis breaks ties (farther draws first). Skip objects whose layer the camera does not show (`DrawList::shows`).
// Positions are world coordinates; a source that draws in screen space converts with the camera first. Textures
// are GL texture names: `Renderer::texture` gives the one of a picture, and a source may make its own (a glyph
// atlas) while the context is current. Quads of one item draw in the order given.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/color.hpp"

namespace lk {

class Camera;

/// How a drawn thing meets sprite masks.
enum class MaskInteraction { None, VisibleInside, VisibleOutside };

/// What the colour channels of a texture mean.
enum class TextureKind {
    Colour,    ///< Colour and alpha (pictures).
    Coverage,  ///< Only the red channel counts, as alpha of the vertex colour (glyph atlases).
};

/// One corner of a quad, in world space. Colour is straight alpha in 8 bits.
struct Vertex {
    glm::vec3 position{0.0F};
    glm::vec2 uv{0.0F};  ///< (0, 0) is the top left of the texture.
    std::uint8_t rgba[4] = {255, 255, 255, 255};
};

/// A colour in 8 bits per channel, each channel clamped to [0, 1] first: alpha is stored unclamped elsewhere.
void packColour(const Color& colour, std::uint8_t (&rgba)[4]);

/// Where an item falls in the sorted order: sorting layer, then order, then depth (farther first).
struct SortKey {
    int layer = 0;               ///< Index in `SortingLayers`, lower draws first.
    int order = 0;               ///< Lower draws first.
    float depth = 0.0F;          ///< Along the camera's view axis, in world units; farther draws first.
    std::uint32_t sequence = 0;  ///< The order of submission, which keeps equal keys stable.
};

/// Whether an item with key `a` draws before one with key `b`.
bool drawsBefore(const SortKey& a, const SortKey& b);

/// How an item is drawn besides its quads.
struct DrawStyle {
    int sortingLayer = 0;  ///< Index in `SortingLayers`.
    int sortingOrder = 0;
    glm::vec3 anchor{0.0F};  ///< World point whose depth sorts the item.
    unsigned texture = 0;    ///< GL texture name; 0 draws plain colour.
    TextureKind kind = TextureKind::Colour;
    MaskInteraction mask = MaskInteraction::None;
    glm::ivec4 clip{0, 0, -1, -1};  ///< A scissor rectangle in screen pixels (x, y, width, height); width < 0: none.
};

/// One item of the list: its style and its run of quads.
struct DrawItem {
    SortKey key;
    DrawStyle style;
    std::uint32_t firstVertex = 0;
    std::uint32_t quads = 0;
};

/// The drawn things of one camera in one frame.
class DrawList {
public:
    /// Starts the list of a camera; the camera must outlive the list's use.
    void reset(const Camera& camera);
    const Camera& camera() const { return *camera_; }
    /// Whether the camera shows objects of that layer (its culling mask).
    bool shows(int objectLayer) const;
    /// Depth of a world point along the camera's view axis.
    float depthOf(const glm::vec3& world) const;

    /// Adds an item of `quads` quads and returns their 4 × `quads` vertices to fill, corners in the order bottom
    /// left, bottom right, top right, top left. Warning: the span is valid only until the next `add`.
    std::span<Vertex> add(const DrawStyle& style, std::size_t quads);

    /// Sorts the items into drawing order.
    void sort();
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }

private:
    const Camera* camera_ = nullptr;
    glm::vec3 eye_{0.0F};
    glm::vec3 forward_{0.0F, 0.0F, 1.0F};
    int cullingMask_ = -1;
    std::vector<DrawItem> items_;
    std::vector<Vertex> vertices_;
};

/// A system that hands quads to the renderer, such as the interface's canvases. See the top of this file.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    /// Adds what this source shows through `list.camera()`.
    virtual void collect(DrawList& list) = 0;
};

}  // namespace lk
