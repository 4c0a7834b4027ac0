#pragma once

// Glyph bitmaps for drawing, kept on the CPU side. The text system renders each glyph once per pixel size into a
// page of 8-bit coverage; whoever draws texts uploads the pages as single-channel textures and draws one quad per
// glyph, tinting the coverage with the text's colour.
//
// The hand-over, for a renderer:
//   1. `GlyphAtlas::build(layout, pixelsPerUnit)` gives a `GlyphMesh`: quads in the text's local units, each with its
//      page and its texture coordinates. Build it again when the text, its settings or its scale on screen change.
//   2. Before drawing, upload every page whose `revision` differs from the one last uploaded (or use `changed` and
//      `markUploaded` when one party uploads). Pages only grow new glyphs; a page's size never changes.
//   3. When `epoch()` differs from a mesh's `epoch`, the atlas was emptied to make room: build that mesh again.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/text/font.hpp"
#include "engine/text/layout.hpp"

namespace lk::text {

/// One page of coverage: `width` × `height` bytes, rows from the top, 0 transparent and 255 fully covered.
struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t revision = 0;  ///< Grows with every change to the pixels.
    bool changed = false;        ///< Set by every change; cleared by `GlyphAtlas::markUploaded`.
};

/// Where one rendered glyph sits in the atlas.
struct AtlasGlyph {
    int page = 0;
    int x = 0;  ///< Pixels from the page's left edge to the bitmap's.
    int y = 0;  ///< Pixels from the page's top row to the bitmap's.
    int width = 0;
    int height = 0;  ///< 0 for a glyph with no ink, such as a space.
    int left = 0;    ///< Pixels from the pen position to the bitmap's left edge.
    int top = 0;     ///< Pixels from the baseline up to the bitmap's top row.
    int pixels = 0;  ///< The pixel size it was rendered at.
};

/// One glyph to draw: a rectangle in the text's local units (y up) and the part of a page that fills it.
struct GlyphQuad {
    int page = 0;
    glm::vec2 bottomLeft{0};  ///< Local units.
    glm::vec2 topRight{0};
    glm::vec2 uvTopLeft{0};  ///< Texture coordinates of the bitmap's top-left corner; v grows downwards, as rows do.
    glm::vec2 uvBottomRight{0};
    int character = 0;  ///< The character that the glyph shows, for effects such as colouring part of a text.
    int line = 0;
};

/// The quads of one laid-out text.
struct GlyphMesh {
    std::vector<GlyphQuad> quads;
    std::uint64_t epoch = 0;  ///< The atlas epoch the quads refer to.
};

/// The pages of glyph bitmaps, filled on demand. Main thread only.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;  ///< Pixels on each side of a page.
    static constexpr int kMaxPages = 8;     ///< When these are full, the atlas is emptied and starts again.
    /// Glyphs are rendered at most this many pixels per em; larger texts scale the bitmap up.
    static constexpr int kMaxGlyphPixels = 128;

    explicit GlyphAtlas(std::shared_ptr<const FontLibrary> fonts, int pageSize = kPageSize, int maxPages = kMaxPages);

    /// Quads for the glyphs of `layout`, rendering those not yet in the atlas. `pixelsPerUnit` is how many screen
    /// pixels one local unit covers where the text is drawn; it chooses the size the glyphs are rendered at.
    GlyphMesh build(const TextLayout& layout, float pixelsPerUnit);
    /// A glyph of a face at a pixel size, rendered if it is not there yet.
    const AtlasGlyph& glyph(int face, std::uint32_t glyph, int pixels);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const AtlasPage& page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    /// Clears a page's `changed` flag after its pixels went to the screen.
    void markUploaded(int index) { pages_.at(static_cast<std::size_t>(index)).changed = false; }
    /// Grows each time the atlas is emptied; meshes of an earlier epoch must be built again.
    std::uint64_t epoch() const { return epoch_; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }

private:
    /// A row of glyphs in a page, filled from the left.
    struct Shelf {
        int page = 0;
        int y = 0;
        int height = 0;
        int x = 0;
    };
    bool place(int width, int height, int& page, int& x, int& y);
    void empty();

    std::shared_ptr<const FontLibrary> fonts_;
    int pageSize_;
    int maxPages_;
    std::vector<AtlasPage> pages_;
    std::vector<Shelf> shelves_;
    std::vector<int> pageFilled_;  ///< Per page, the rows that shelves already take from the top.
    std::map<std::uint64_t, AtlasGlyph> glyphs_;
    std::uint64_t epoch_ = 1;
};

}  // namespace lk::text
