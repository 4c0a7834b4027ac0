#pragma once

#include "engine/render/draw_list.hpp"

namespace lk {

class Renderer;

/// Hands the interface's images and labels to the renderer, in hierarchy order within each canvas, sorted among
/// sprites by the canvas's sorting layer and order. Overlay canvases draw over everything, through the camera that
/// draws last. Clipping masks become scissor rectangles.
class CanvasDrawing final : public DrawSource {
public:
    explicit CanvasDrawing(Renderer& renderer) : renderer_(renderer) {}
    void collect(DrawList& list) override;

private:
    Renderer& renderer_;
};

}  // namespace lk
