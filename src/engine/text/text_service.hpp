#pragma once

// Showing a text, from a component's point of view:
//
//     TextService& text = TextService::shared();
//     TextLayout layout = text.typesetter().layout(content, settings);  // again whenever the text or box changes
//     GlyphMesh mesh = text.atlas().build(layout, pixelsPerUnit);      // again when the scale on screen changes
//                                                                      // or the atlas epoch moves on
//     // drawing: upload each changed page of text.atlas(), then one quad per mesh.quads entry, tinted
//
// Queries that draw nothing (line starts, line count, preferred width) need only the typesetter.

#include <memory>

#include "engine/text/atlas.hpp"
#include "engine/text/font.hpp"
#include "engine/text/layout.hpp"

namespace lk::text {

/// The fonts, the typesetter and the glyph atlas that every text of the process shares, so that each glyph is
/// rendered once whichever component shows it. Main thread only.
class TextService {
public:
    /// The process's service on the installed fonts, made on first use. Throws `FontError` naming the file when a
    /// font is missing or damaged, and again at every later call, since texts cannot be shown without it.
    static TextService& shared();

    explicit TextService(std::shared_ptr<const FontLibrary> fonts);

    const FontLibrary& fonts() const { return *fonts_; }
    Typesetter& typesetter() { return typesetter_; }
    GlyphAtlas& atlas() { return atlas_; }

private:
    std::shared_ptr<const FontLibrary> fonts_;
    Typesetter typesetter_;
    GlyphAtlas atlas_;
};

}  // namespace lk::text
