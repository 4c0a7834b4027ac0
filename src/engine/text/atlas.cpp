/*
 * Packs rendered glyphs into fixed-size pages and turns laid-out text into textured quads.
 * Building a mesh looks up each glyph, and a missing one is rendered by the font library, given a
 * place on a shelf and copied into its page. When no page has room, everything is dropped at once
 * and the epoch grows, which makes earlier meshes and glyph references stale.
 */
#include "engine/text/atlas.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lk::text {
namespace {

/// Empty pixels around each glyph, so that filtering never picks up a neighbour.
constexpr int kPadding = 1;
/// A glyph may go on a shelf up to this much taller than itself, which keeps shelves of one size together.
constexpr float kShelfSlack = 1.25F;

// Glyph in the low 32 bits, pixel size in the next 16, face above them: face 2, size 32, glyph 5
// gives 0x0002002000000005. The size is clamped before it gets here, so it cannot spill into the
// face bits.
std::uint64_t keyOf(int face, std::uint32_t glyph, int pixels) {
    return (static_cast<std::uint64_t>(face) << 48) | (static_cast<std::uint64_t>(pixels) << 32) | glyph;
}

}  // namespace

GlyphAtlas::GlyphAtlas(std::shared_ptr<const FontLibrary> fonts, int pageSize, int maxPages)
    : fonts_(std::move(fonts)), pageSize_(pageSize), maxPages_(maxPages) {
    if (!fonts_) throw std::invalid_argument("a glyph atlas needs a font library");
    if (pageSize_ < 2 * kMaxGlyphPixels || maxPages_ < 1)
        throw std::invalid_argument("a glyph atlas page must hold the largest glyph");
}

void GlyphAtlas::empty() {
    // Pages stay allocated but are zeroed, because the padding around new glyphs is never written
    // and has to be blank already.
    for (AtlasPage& page : pages_) {
        std::fill(page.pixels.begin(), page.pixels.end(), 0);
        ++page.revision;
        page.changed = true;
    }
    shelves_.clear();
    std::fill(pageFilled_.begin(), pageFilled_.end(), 0);
    glyphs_.clear();
    ++epoch_;
}

// Finds room for a bitmap plus its padding and returns the bitmap's own corner. A bitmap 20 rows
// high needs 22, and accepts shelves of 22 to 29 rows (22 * 1.25 + 2 = 29.5). False means that no
// shelf or page has room and no page may be added.
bool GlyphAtlas::place(int width, int height, int& page, int& x, int& y) {
    const int w = width + 2 * kPadding;
    const int h = height + 2 * kPadding;
    for (Shelf& shelf : shelves_) {
        if (h <= shelf.height && static_cast<float>(shelf.height) <= static_cast<float>(h) * kShelfSlack + 2 &&
            shelf.x + w <= pageSize_) {
            page = shelf.page, x = shelf.x + kPadding, y = shelf.y + kPadding;
            shelf.x += w;
            return true;
        }
    }
    // Runs one step past the last page: that step adds a page, if the limit allows, and then opens
    // a shelf on it.
    for (int p = 0; p <= static_cast<int>(pages_.size()); ++p) {
        if (p == static_cast<int>(pages_.size())) {
            if (p >= maxPages_) return false;
            AtlasPage fresh;
            fresh.width = fresh.height = pageSize_;
            fresh.pixels.assign(static_cast<std::size_t>(pageSize_) * pageSize_, 0);
            fresh.changed = true;
            pages_.push_back(std::move(fresh));
            pageFilled_.push_back(0);
        }
        if (pageFilled_[static_cast<std::size_t>(p)] + h <= pageSize_) {
            Shelf shelf{p, pageFilled_[static_cast<std::size_t>(p)], h, w};
            pageFilled_[static_cast<std::size_t>(p)] += h;
            shelves_.push_back(shelf);
            page = p, x = kPadding, y = shelf.y + kPadding;
            return true;
        }
    }
    return false;
}

// The reference points into the map, so it holds until the atlas is emptied, which a later call
// for another glyph can do.
const AtlasGlyph& GlyphAtlas::glyph(int face, std::uint32_t glyph, int pixels) {
    pixels = std::clamp(pixels, 1, kMaxGlyphPixels);
    const std::uint64_t key = keyOf(face, glyph, pixels);
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const GlyphBitmap bitmap = fonts_->face(face).render(glyph, pixels);
    AtlasGlyph placed;
    placed.left = bitmap.left;
    placed.top = bitmap.top;
    placed.pixels = pixels;
    // A glyph without ink, or one whose rendering failed, takes no room but is still remembered,
    // so it is not rendered again.
    if (bitmap.width > 0 && bitmap.height > 0) {
        // An oversized bitmap loses its right and bottom edges. This bound is what lets the second
        // attempt, on emptied pages, succeed.
        const int width = std::min(bitmap.width, pageSize_ - 2 * kPadding);
        const int height = std::min(bitmap.height, pageSize_ - 2 * kPadding);
        if (!place(width, height, placed.page, placed.x, placed.y)) {
            empty();
            if (!place(width, height, placed.page, placed.x, placed.y))
                throw std::logic_error("a glyph does not fit an empty atlas page");
        }
        placed.width = width;
        placed.height = height;
        AtlasPage& page = pages_[static_cast<std::size_t>(placed.page)];
        for (int row = 0; row < height; ++row) {
            // Source rows are a full bitmap width apart, even when fewer pixels are copied.
            const auto from = bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width;
            std::copy(from, from + width,
                      page.pixels.begin() + static_cast<std::ptrdiff_t>(placed.y + row) * page.width + placed.x);
        }
        ++page.revision;
        page.changed = true;
    }
    return glyphs_.emplace(key, placed).first->second;
}

GlyphMesh GlyphAtlas::build(const TextLayout& layout, float pixelsPerUnit) {
    // Size 2 at 40 pixels per unit renders at 80 pixels, 0.025 units each. At 200 per unit the 400
    // pixels are capped at 128, and each then covers 0.015625 units, so the quad keeps its size.
    const int pixels = std::clamp(static_cast<int>(std::lround(layout.size * pixelsPerUnit)), 1, kMaxGlyphPixels);
    const float unitsPerPixel = layout.size / static_cast<float>(pixels);
    // Should the atlas be emptied halfway, the quads made before refer to glyphs that are gone: start again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        GlyphMesh mesh;
        mesh.epoch = epoch_;
        mesh.quads.reserve(layout.glyphs.size());
        for (const PlacedGlyph& placed : layout.glyphs) {
            const AtlasGlyph& g = glyph(placed.face, placed.glyph, pixels);
            if (g.width == 0 || g.height == 0) continue;
            GlyphQuad quad;
            quad.page = g.page;
            quad.character = placed.character;
            quad.line = placed.line;
            const float left = placed.x + static_cast<float>(g.left) * unitsPerPixel;
            const float top = placed.y + static_cast<float>(g.top) * unitsPerPixel;
            quad.bottomLeft = {left, top - static_cast<float>(g.height) * unitsPerPixel};
            quad.topRight = {left + static_cast<float>(g.width) * unitsPerPixel, top};
            const auto size = static_cast<float>(pageSize_);
            quad.uvTopLeft = {static_cast<float>(g.x) / size, static_cast<float>(g.y) / size};
            quad.uvBottomRight = {static_cast<float>(g.x + g.width) / size, static_cast<float>(g.y + g.height) / size};
            mesh.quads.push_back(quad);
        }
        // An unchanged epoch proves that no glyph of this mesh was dropped while it was built.
        if (mesh.epoch == epoch_) return mesh;
    }
    throw std::logic_error("one text needs more glyphs than the whole atlas holds");
}

}  // namespace lk::text
