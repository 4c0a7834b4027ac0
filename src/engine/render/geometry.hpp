#pragma once

#include "engine/render/art_scale.hpp"

// The shapes that drawn parts are made of, as plain functions of their settings.

#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace lk {

/// One quad in an object's own plane: corners bottom left, bottom right, top right, top left.
struct LocalQuad {
    std::array<glm::vec2, 4> corners;
    std::array<glm::vec2, 4> uv;  ///< (0, 0) is the top left of the picture.
};

/// How a sprite spreads its picture over its size.
enum class DrawMode {
    Simple,  ///< The whole picture, stretched to the size.
    Sliced,  ///< Nine parts: corners keep their size, edges and middle stretch.
};

/// What a picture quad needs to know.
struct PictureLayout {
    glm::vec2 size{1.0F};                     ///< Drawn width and height in local units, centred on the origin.
    glm::vec2 pixels{1.0F};                   ///< The picture's size in pixels.
    glm::vec4 border{0.0F};                   ///< Sliced mode: left, bottom, right, top borders in pixels.
    float pixelsPerUnit = kArtPixelsPerUnit;  ///< Sliced mode: how large a border pixel is drawn.
    DrawMode mode = DrawMode::Simple;
    bool flipX = false;
    bool flipY = false;
};

/// The quads of a picture: one in simple mode, up to nine in sliced mode. Borders wider than the size shrink in
/// proportion, so a small sliced sprite never turns inside out.
std::vector<LocalQuad> pictureQuads(const PictureLayout& layout);

/// The quads of a line of given half-widths through `points`, in the plane z = const of each point, with mitred
/// joins so that neighbouring quads share their edge. A mitre longer than `kMitreLimit` times the width is cut.
/// Returns the four corners of each segment.
std::vector<std::array<glm::vec3, 4>> stripQuads(const std::vector<glm::vec3>& points,
                                                 const std::vector<float>& halfWidths, bool loop);

constexpr float kMitreLimit = 4.0F;

}  // namespace lk
