/*
 * Lays out a text in local units and adds its glyphs to a camera's draw list when that list shows
 * the object's layer. The layout is kept between calls, while the glyph mesh is built on every
 * submit that draws, since its resolution depends on the camera.
 */
#include "engine/render/world_text.hpp"

#include "engine/render/glyph_pages.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/text_service.hpp"

namespace lk {

LK_COMPONENT(WorldText);

void WorldText::describe(Schema<WorldText>& schema) {
    schema.inherit<Drawn>();
    schema.field("text", &WorldText::text)
        .field("typeface", &WorldText::typeface)
        .field("style", &WorldText::style)
        .field("size", &WorldText::size)
        .field("lineSpacing", &WorldText::lineSpacing)
        .field("anchor", &WorldText::anchor)
        .field("color", &WorldText::color);
    // The setter only replaces the string; the next `layout()` sees that it differs from
    // `laidOut_` and lays it out again.
    schema.operation("setText", &WorldText::setText);
}

const text::TextLayout& WorldText::layout() {
    if (!fresh_ || laidOut_ != text || laidSize_ != size) {
        text::TextSettings settings;
        settings.typeface = typeface;
        settings.style = style;
        settings.size = size;
        settings.lineSpacing = lineSpacing;
        settings.alignment = anchor;
        settings.horizontalOverflow = text::HorizontalOverflow::Overflow;
        settings.verticalOverflow = text::VerticalOverflow::Overflow;
        layout_ = text::TextService::shared().typesetter().layout(text, settings);
        laidOut_ = text;
        laidSize_ = size;
        fresh_ = true;
    }
    return layout_;
}

void WorldText::submit(DrawList& list, Renderer& /*renderer*/) {
    if (text.empty() || !list.shows(object().layer())) return;
    const text::TextLayout& laid = layout();
    // Render the glyphs at the pixel size they take on this camera's screen.
    const Camera& camera = list.camera();
    const glm::vec3 at = transform().position();
    const glm::vec3 a = camera.worldToScreenPoint(at);
    // The second point lies one local unit up, so its distance on screen is the pixels per unit.
    // With an orthographic half height of 5 on a view 1000 pixels high, a scale of 1 gives 100.
    const glm::vec3 b = camera.worldToScreenPoint(at + transform().up() * transform().lossyScale().y);
    // The floor of 1 covers a text scaled to nothing or seen along its up axis, where both points
    // meet.
    const float pixelsPerUnit = std::max(1.0F, glm::distance(glm::vec2(a), glm::vec2(b)));
    const text::GlyphMesh mesh = text::TextService::shared().atlas().build(laid, pixelsPerUnit);
    const glm::mat4 toWorld = transform().localToWorld();
    GlyphPages::submit(list, baseStyle(), mesh, color * materialColor,
                       [&toWorld](const glm::vec2& p) { return glm::vec3(toWorld * glm::vec4(p, 0.0F, 1.0F)); });
}

}  // namespace lk
