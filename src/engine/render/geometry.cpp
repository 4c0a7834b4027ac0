/*
 * Computes the corners and texture coordinates of pictures and lines, with no GL calls and no
 * state kept between calls. A picture becomes a grid of column and row edges, and the cells with
 * some area become quads. A line first gets one sideways offset per point, then one quad per
 * segment built from the offsets at its two ends.
 */
#include "engine/render/geometry.hpp"

#include <algorithm>
#include <cmath>

namespace lk {

std::vector<LocalQuad> pictureQuads(const PictureLayout& layout) {
    const glm::vec2 half = layout.size * 0.5F;
    // Edges of the columns and rows, in local units and in texture coordinates (v grows downwards).
    std::vector<float> xs{-half.x, half.x};
    std::vector<float> us{0.0F, 1.0F};
    std::vector<float> ys{-half.y, half.y};
    std::vector<float> vs{1.0F, 0.0F};
    // Slicing divides by the pixel size, so a picture without pixels falls back to the single
    // stretched quad.
    if (layout.mode == DrawMode::Sliced && layout.pixels.x > 0 && layout.pixels.y > 0) {
        const float ppu = layout.pixelsPerUnit > 0 ? layout.pixelsPerUnit : 1.0F;
        float left = layout.border.x / ppu;
        float right = layout.border.z / ppu;
        float bottom = layout.border.y / ppu;
        float top = layout.border.w / ppu;
        const float width = std::abs(layout.size.x);
        const float height = std::abs(layout.size.y);
        // Borders that do not fit share the width in proportion. Borders of 1 and 1 unit in a
        // width of 1.5 give k = 0.75, so both become 0.75 and the middle column vanishes. The
        // texture coordinates below still use the full border pixels, so a border is squeezed and
        // not cropped.
        if (left + right > width && left + right > 0) {
            const float k = width / (left + right);
            left *= k;
            right *= k;
        }
        if (bottom + top > height && bottom + top > 0) {
            const float k = height / (bottom + top);
            bottom *= k;
            top *= k;
        }
        xs = {-half.x, -half.x + left, half.x - right, half.x};
        us = {0.0F, layout.border.x / layout.pixels.x, 1.0F - layout.border.z / layout.pixels.x, 1.0F};
        ys = {-half.y, -half.y + bottom, half.y - top, half.y};
        // v runs against y, so the bottom border is measured back from 1. With 32 pixels of
        // height, a bottom border of 8 and a top one of 4, this gives 1, 0.75, 0.125, 0.
        vs = {1.0F, 1.0F - layout.border.y / layout.pixels.y, layout.border.w / layout.pixels.y, 0.0F};
    }
    // Flipping swaps texture coordinates and leaves the positions alone, so the corner order of
    // the quads stays the same.
    if (layout.flipX) std::reverse(us.begin(), us.end());
    if (layout.flipY) std::reverse(vs.begin(), vs.end());
    std::vector<LocalQuad> quads;
    for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
        for (std::size_t col = 0; col + 1 < xs.size(); ++col) {
            if (xs[col] == xs[col + 1] || ys[row] == ys[row + 1]) continue;  // A border of nothing.
            LocalQuad q;
            q.corners = {glm::vec2(xs[col], ys[row]), glm::vec2(xs[col + 1], ys[row]),
                         glm::vec2(xs[col + 1], ys[row + 1]), glm::vec2(xs[col], ys[row + 1])};
            q.uv = {glm::vec2(us[col], vs[row]), glm::vec2(us[col + 1], vs[row]), glm::vec2(us[col + 1], vs[row + 1]),
                    glm::vec2(us[col], vs[row + 1])};
            quads.push_back(q);
        }
    }
    return quads;
}

std::vector<std::array<glm::vec3, 4>> stripQuads(const std::vector<glm::vec3>& points,
                                                 const std::vector<float>& halfWidths, bool loop) {
    std::vector<std::array<glm::vec3, 4>> quads;
    const std::size_t n = points.size();
    if (n < 2) return quads;
    // Unit direction in the xy plane; z is ignored. Points that coincide in xy give zero instead
    // of a division by zero, and the code below has to allow for that.
    auto direction = [&](std::size_t from, std::size_t to) {
        const glm::vec2 d = glm::vec2(points[to]) - glm::vec2(points[from]);
        const float length = glm::length(d);
        return length > 0.0F ? d / length : glm::vec2(0.0F);
    };
    // The offset of each point to its left side: the mitre of the two segments that meet there.
    std::vector<glm::vec2> offsets(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool first = i == 0 && !loop;
        const bool last = i == n - 1 && !loop;
        const glm::vec2 in = first ? direction(0, 1) : direction((i + n - 1) % n, i);
        const glm::vec2 out = last ? direction(n - 2, n - 1) : direction(i, (i + 1) % n);
        glm::vec2 tangent = in + out;
        // A line that doubles back has opposite directions that cancel out, so one of them stands
        // in. When both are zero, the next line picks the x axis.
        if (glm::length(tangent) < 1e-6F) tangent = out != glm::vec2(0.0F) ? out : in;
        tangent = glm::length(tangent) > 0.0F ? glm::normalize(tangent) : glm::vec2(1.0F, 0.0F);
        const glm::vec2 normal(-tangent.y, tangent.x);
        const glm::vec2 side(-out.y, out.x);
        const float cosine = glm::dot(normal, side != glm::vec2(0.0F) ? side : normal);
        // The offset grows by 1 / cosine of half the turn, which keeps the strip's width constant
        // through a bend. A right angle gives 1 / 0.707, about 1.41; turns sharper than about 151
        // degrees reach the limit of 4.
        const float stretch = std::min(1.0F / std::max(std::abs(cosine), 1e-3F), kMitreLimit);
        // Points beyond the end of the list reuse the last half-width; an empty list means zero.
        const float w = i < halfWidths.size() ? halfWidths[i] : (halfWidths.empty() ? 0.0F : halfWidths.back());
        offsets[i] = normal * w * stretch;
    }
    const std::size_t segments = loop ? n : n - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t a = s;
        const std::size_t b = (s + 1) % n;
        const glm::vec3 oa(offsets[a], 0.0F);
        const glm::vec3 ob(offsets[b], 0.0F);
        // Both segments at a joint use the same offset, so their corners meet exactly. The order
        // is right side from a to b, then left side back from b to a.
        quads.push_back({points[a] - oa, points[b] - ob, points[b] + ob, points[a] + oa});
    }
    return quads;
}

}  // namespace lk
