/*
 * Keeps one GL texture per page of the shared glyph atlas and brings it up to date when it is
 * asked for. The list of textures is shared by all callers and lasts until forget empties it.
 * After that, texture creates and uploads pages afresh.
 */
#include "engine/render/glyph_pages.hpp"

#include <GLES3/gl3.h>

#include "engine/render/renderer.hpp"
#include "engine/text/text_service.hpp"

namespace lk {
namespace {

struct Uploaded {
    // Zero means that no texture has been made yet.
    unsigned id = 0;
    std::uint64_t revision = 0;
};

std::vector<Uploaded>& uploaded() {
    static std::vector<Uploaded> pages;
    return pages;
}

}  // namespace

unsigned GlyphPages::texture(int index) {
    // Zero stands for no texture, both without a context and for a page the atlas does not have.
    if (!Renderer::contextCurrent()) return 0;
    const text::GlyphAtlas& atlas = text::TextService::shared().atlas();
    if (index < 0 || index >= atlas.pageCount()) return 0;
    auto& pages = uploaded();
    if (pages.size() < static_cast<std::size_t>(atlas.pageCount()))
        pages.resize(static_cast<std::size_t>(atlas.pageCount()));
    Uploaded& u = pages[static_cast<std::size_t>(index)];
    const text::AtlasPage& page = atlas.page(index);
    if (u.id == 0) {
        glGenTextures(1, &u.id);
        glBindTexture(GL_TEXTURE_2D, u.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Differs from the page's revision, so the upload below also runs for a new texture, which
        // has no storage yet.
        u.revision = ~std::uint64_t{0};
    }
    if (u.revision != page.revision) {
        glBindTexture(GL_TEXTURE_2D, u.id);
        // Rows hold one byte per pixel without padding. GL's default alignment of 4 would misread
        // widths that are not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.width, page.height, 0, GL_RED, GL_UNSIGNED_BYTE, page.pixels.data());
        u.revision = page.revision;
    }
    return u.id;
}

void GlyphPages::forget() {
    auto& pages = uploaded();
    // Without a context there is nothing to delete from, so the ids are just dropped.
    if (Renderer::contextCurrent()) {
        for (const Uploaded& u : pages) {
            if (u.id != 0) glDeleteTextures(1, &u.id);
        }
    }
    pages.clear();
}

}  // namespace lk
