#pragma once

#include <string>

#include "engine/base/color.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/picture.hpp"
#include "engine/scene/component.hpp"

namespace lk {

/// Something drawn on a canvas inside its rectangle, which the pointer can hit.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;  ///< Hit by the pointer.
    Color tint =
        Color::white();  ///< Multiplies `color` when drawn; set by buttons to show their state, not by content.

    static void describe(Schema<Graphic>& schema);

    /// Whether a screen point in pixels falls on it, inside every clipping mask above it.
    bool hits(const glm::vec2& screen) const;
    void setColor(const Color& c) { color = c; }
};

/// How an image fills its rectangle.
enum class ImageFill {
    Simple,  ///< The picture stretched over the rectangle.
    Sliced,  ///< Nine parts: the borders keep their size.
    Raw,     ///< The part `uvRect` of a texture, such as one handed in at run time, stretched over the rectangle.
};

template <>
struct EnumNames<ImageFill> {
    static constexpr std::array<std::string_view, 3> names{"simple", "sliced", "raw"};
};

/// A picture in a rectangle: stretched, or nine-sliced so that its borders keep their size.
class Image final : public Graphic {
public:
    Picture picture;  ///< The art, such as "ui/button"; none draws a plain rectangle of the colour.
    ImageFill fill = ImageFill::Simple;
    glm::vec4 border{0.0F};      ///< Pixels of a sliced picture's left, bottom, right and top borders.
    float pixelsPerUnit = 1.0F;  ///< Picture pixels per canvas unit for a sliced picture's borders.
    bool preserveAspect = false;
    glm::vec4 uvRect{0.0F, 0.0F, 1.0F,
                     1.0F};  ///< Raw fill: x, y, width, height of the texture part, from the top left.

    static void describe(Schema<Image>& schema);
};

/// Changes the vertices of its object's image as the image is drawn, such as colouring them into a gradient. Only
/// enabled effects are asked.
class MeshEffect : public Component {
public:
    /// The image's vertices in world space, four a quad (bottom left, bottom right, top right, top left), after the
    /// image's colour is put on them.
    virtual void modifyVertices(std::span<Vertex> vertices) = 0;
};

/// Clips what is drawn below it, and what the pointer can hit there, to its rectangle.
class RectMask final : public Component {
public:
    static void describe(Schema<RectMask>& schema);
    /// Whether a screen point lies inside the rectangle.
    bool contains(const glm::vec2& screen) const;
};

/// A line drawn around the text or image of its object.
class Outline final : public Component {
public:
    Color effectColor{0.0F, 0.0F, 0.0F, 0.5F};
    glm::vec2 effectDistance{1.0F, -1.0F};  ///< Canvas units.

    static void describe(Schema<Outline>& schema);
};

/// Whether a screen point lies within a rectangle's quad as its canvas shows it.
bool rectangleContains(const Object& object, const glm::vec2& screen);

}  // namespace lk
