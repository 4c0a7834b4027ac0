#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/text/atlas.hpp"

namespace lk {

/// The glyph atlas's pages as GL textures, uploaded again when a page has grown. Only while a context is current.
class GlyphPages {
public:
    /// The texture of page `index` of the shared atlas, current with its latest glyphs.
    static unsigned texture(int index);
    /// Adds the quads of a glyph mesh to a list: one item per page, in the colour given. `toWorld` places a local
    /// point of the text in the world.
    template <typename ToWorld>
    static void submit(DrawList& list, const DrawStyle& base, const text::GlyphMesh& mesh, const Color& colour,
                       ToWorld&& toWorld);
    /// Forgets every texture; the renderer calls it as it goes, since its context may go with it.
    static void forget();
};

template <typename ToWorld>
void GlyphPages::submit(DrawList& list, const DrawStyle& base, const text::GlyphMesh& mesh, const Color& colour,
                        ToWorld&& toWorld) {
    std::uint8_t rgba[4];
    packColour(colour, rgba);
    for (int page = 0;; ++page) {
        std::size_t count = 0;
        bool anyLater = false;
        for (const text::GlyphQuad& q : mesh.quads) {
            count += q.page == page ? 1 : 0;
            anyLater = anyLater || q.page > page;
        }
        if (count > 0) {
            DrawStyle style = base;
            style.texture = texture(page);
            style.kind = TextureKind::Coverage;
            auto vertices = list.add(style, count);
            std::size_t v = 0;
            for (const text::GlyphQuad& q : mesh.quads) {
                if (q.page != page) continue;
                const glm::vec2 corners[4] = {
                    q.bottomLeft, {q.topRight.x, q.bottomLeft.y}, q.topRight, {q.bottomLeft.x, q.topRight.y}};
                const glm::vec2 uvs[4] = {{q.uvTopLeft.x, q.uvBottomRight.y},
                                          q.uvBottomRight,
                                          {q.uvBottomRight.x, q.uvTopLeft.y},
                                          q.uvTopLeft};
                for (int c = 0; c < 4; ++c) {
                    Vertex& out = vertices[v++];
                    out.position = toWorld(corners[c]);
                    out.uv = uvs[c];
                    for (int k = 0; k < 4; ++k) out.rgba[k] = rgba[k];
                }
            }
        }
        if (!anyLater) break;
    }
}

}  // namespace lk
