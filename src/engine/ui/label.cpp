/*
 * Lays out a label's text on demand and measures texts in its settings. Fields may be changed
 * directly, without notice: each read of the layout gathers the current settings and compares them
 * and the text with those of the last run. Only a difference calls the typesetter again.
 * Measuring, or laying out another text, bypasses the kept layout.
 */
#include "engine/ui/label.hpp"

#include "engine/scene/object.hpp"
#include "engine/text/text_service.hpp"
#include "engine/ui/rect_transform.hpp"

namespace lk {

LK_COMPONENT(Label);

void Label::describe(Schema<Label>& schema) {
    schema.inherit<Graphic>();
    schema.field("text", &Label::text)
        .field("typeface", &Label::typeface)
        .field("style", &Label::style)
        .field("fontSize", &Label::fontSize)
        .field("lineSpacing", &Label::lineSpacing)
        .field("alignment", &Label::alignment)
        .field("horizontalOverflow", &Label::horizontalOverflow)
        .field("verticalOverflow", &Label::verticalOverflow)
        .field("bestFit", &Label::bestFit)
        .field("minSize", &Label::minSize)
        .field("maxSize", &Label::maxSize)
        .field("language", &Label::language);
    schema.operation("setText", &Label::setText);
}

text::TextSettings Label::settings() const {
    text::TextSettings s;
    s.typeface = typeface;
    s.style = style;
    s.size = fontSize;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.bestFit = bestFit;
    s.minSize = minSize;
    s.maxSize = maxSize;
    s.language = language;
    // The rectangle is part of the settings, so resizing it also makes the kept layout out of
    // date.
    if (const auto* rt = object().get<RectTransform>()) {
        const glm::vec4 r = rt->rect();
        s.box = text::TextBox{r.x, r.y, r.z, r.w};
    }
    return s;
}

namespace {

// Must compare every field that settings() fills in; with one left out, a change to it alone would
// keep showing the old layout.
bool same(const text::TextSettings& a, const text::TextSettings& b) {
    return a.typeface == b.typeface && a.style == b.style && a.size == b.size && a.lineSpacing == b.lineSpacing &&
           a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
           a.verticalOverflow == b.verticalOverflow && a.bestFit == b.bestFit && a.minSize == b.minSize &&
           a.maxSize == b.maxSize && a.language == b.language && a.box.left == b.box.left &&
           a.box.bottom == b.box.bottom && a.box.width == b.box.width && a.box.height == b.box.height;
}

}  // namespace

// The result refers to the label's own layout, which a later call may overwrite after a change.
const text::TextLayout& Label::layout() {
    const text::TextSettings now = settings();
    // `fresh_` forces the first run: an empty text with settings equal to the defaults would
    // otherwise match the blank saved values.
    if (!fresh_ || laidText_ != text || !same(now, laidSettings_)) {
        layout_ = text::TextService::shared().typesetter().layout(text, now);
        laidText_ = text;
        laidSettings_ = now;
        fresh_ = true;
    }
    return layout_;
}

float Label::preferredWidth() { return text::TextService::shared().typesetter().preferredWidth(text, settings()); }

text::TextLayout Label::layoutOf(std::string_view other) {
    return text::TextService::shared().typesetter().layout(other, settings());
}

float Label::preferredWidthOf(std::string_view other) {
    return text::TextService::shared().typesetter().preferredWidth(other, settings());
}

}  // namespace lk
