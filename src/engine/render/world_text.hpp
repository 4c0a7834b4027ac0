#pragma once

#include <string>

#include "engine/render/drawn.hpp"
#include "engine/text/layout.hpp"

namespace lk {

/// A text standing in the world, laid out around its object's position.
class WorldText final : public Drawn {
public:
    std::string text;
    text::Typeface typeface;
    text::FontStyle style = text::FontStyle::Normal;
    float size = 0.5F;  ///< World units per em.
    float lineSpacing = 1.0F;
    text::TextAnchor anchor = text::TextAnchor::MiddleCenter;
    Color color = Color::white();

    static void describe(Schema<WorldText>& schema);

    /// The text laid out now, in local units.
    const text::TextLayout& layout();
    void setText(std::string value) { text = std::move(value); }
    void submit(DrawList& list, Renderer& renderer) override;

private:
    text::TextLayout layout_;
    std::string laidOut_;
    bool fresh_ = false;
    float laidSize_ = 0.0F;
};

}  // namespace lk
