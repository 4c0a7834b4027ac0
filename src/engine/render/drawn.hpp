#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/component.hpp"

namespace lk {

class Renderer;

/// The named sorting layers in drawing order. "Default" is always one of them; a name that is not defined sorts
/// as "Default" and is reported once.
class SortingLayers {
public:
    /// Sets the layers of this run, first drawn first. "Default" is added at the front when missing.
    static void define(std::vector<std::string> names);
    static const std::vector<std::string>& names();
    static int indexOf(std::string_view name);
};

/// A look that drawn parts can take on: for now only its colour, which multiplies theirs.
class Material final : public Component {
public:
    Color color;

    static void describe(Schema<Material>& schema);
};

/// Something the renderer draws: a sprite, a line, a trail, particles. Its sorting layer and order place it among
/// the others, and its own copy of a material's colour multiplies its colour.
class Drawn : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Color materialColor;  ///< Its own material's colour; changing it changes only this part.

    static void describe(Schema<Drawn>& schema);

    /// Takes on a material: its colour becomes this part's material colour.
    void useMaterial(Ref<Material> material);

    /// Adds this part's quads to a camera's list; called only while a GL context is current.
    virtual void submit(DrawList& list, Renderer& renderer) = 0;

protected:
    /// The style of its items: layer, order, mask, anchored at its object's position.
    DrawStyle baseStyle() const;
};

}  // namespace lk
