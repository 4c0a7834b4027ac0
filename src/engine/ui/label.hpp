#pragma once

#include <string>

#include "engine/text/layout.hpp"
#include "engine/ui/graphic.hpp"

namespace lk {

/// A text in a rectangle of the interface. Its layout can be read without drawing, and is current whenever read.
class Label final : public Graphic {
public:
    std::string text;
    text::Typeface typeface;
    text::FontStyle style = text::FontStyle::Normal;
    float fontSize = 24.0F;  ///< Canvas units per em.
    float lineSpacing = 1.0F;
    text::TextAnchor alignment = text::TextAnchor::UpperLeft;
    text::HorizontalOverflow horizontalOverflow = text::HorizontalOverflow::Wrap;
    text::VerticalOverflow verticalOverflow = text::VerticalOverflow::Truncate;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    std::string language;  ///< A language tag for line breaking and the form of Chinese characters; empty: the text's.

    Label() { raycastTarget = false; }
    static void describe(Schema<Label>& schema);

    /// The text laid out in the rectangle as it is now.
    const text::TextLayout& layout();
    int lineCount() { return layout().lineCount(); }
    /// Canvas units that the text would take on one line.
    float preferredWidth();
    /// Another text laid out as this label would lay it out now; the label's own text and layout are untouched.
    text::TextLayout layoutOf(std::string_view other);
    /// Canvas units that another text would take on one line in this label's settings.
    float preferredWidthOf(std::string_view other);
    void setText(std::string value) { text = std::move(value); }

private:
    text::TextSettings settings() const;

    text::TextLayout layout_;
    std::string laidText_;
    text::TextSettings laidSettings_;
    bool fresh_ = false;
};

}  // namespace lk
