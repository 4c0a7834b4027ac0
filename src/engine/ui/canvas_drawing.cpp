/*
 * Draws the canvases that one camera shows by adding their images and texts to its draw list.
 * `collect` picks the root canvases meant for the list's camera and fixes the layer and anchor for
 * each, and `walk` then goes down the object tree, passing the sorting order and the clip
 * rectangle from parent to child. Points go through the element's transform and then `place`,
 * which moves overlay pixels into the camera's world, so overlays and other canvases share the
 * same drawing code.
 */
#include "engine/ui/canvas_drawing.hpp"

#include <algorithm>

#include "engine/render/drawn.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/glyph_pages.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/text/text_service.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"

namespace lk {
namespace {

/// A rectangle of screen pixels: x, y, width, height; width < 0 is none.
using ScreenRect = glm::ivec4;
constexpr ScreenRect kNoClip{0, 0, -1, -1};

// A negative width means no clip, so the other rectangle is returned as it is. Rectangles that do
// not meet get a size of 0, never a negative one, which would read as no clip and show everything.
// {0, 0, 100, 100} and {80, 50, 100, 100} give {80, 50, 20, 50}.
ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
    if (a.z < 0) return b;
    if (b.z < 0) return a;
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.z, b.x + b.z);
    const int y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

/// What one canvas's drawing needs to know as it walks its elements.
struct Pass {
    DrawList& list;
    Renderer& renderer;
    const Canvas& canvas;
    // Also true for a canvas that has no viewing camera, since its layout uses screen pixels too.
    bool overlay;
    int layer;
    // The canvas's own position in the camera's world, the same for all its elements.
    glm::vec3 anchor;
    std::uint32_t order = 0;
};

/// Where a point of the canvas's world lands in the camera's world: an overlay's world is the screen.
glm::vec3 place(const Pass& pass, const glm::vec3& p) {
    if (!pass.overlay) return p;
    const Camera& cam = pass.list.camera();
    // The depth is a little beyond the near plane, so that the plane does not cut the overlay
    // away.
    return cam.screenToWorldPoint({p.x, p.y, cam.nearClip + 0.01F});
}

ScreenRect screenRectOf(const Pass& pass, const RectTransform& rt) {
    const auto corners = rt.worldCorners();
    // The bounds start inside out, so the first corner replaces both. A turned rectangle gives the
    // upright box around it.
    glm::vec2 low{1e9F};
    glm::vec2 high{-1e9F};
    for (const glm::vec3& c : corners) {
        const glm::vec2 s = pass.canvas.toScreen(c);
        low = glm::min(low, s);
        high = glm::max(high, s);
    }
    // Rounded outwards so that partly covered pixels stay visible. The width is measured from the
    // rounded left edge: 10.6 to 20.2 starts at 10 with width ceil(20.2 - 10) = 11, which ends at
    // 21.
    return {static_cast<int>(std::floor(low.x)), static_cast<int>(std::floor(low.y)),
            static_cast<int>(std::ceil(high.x - std::floor(low.x))),
            static_cast<int>(std::ceil(high.y - std::floor(low.y)))};
}

// Layer and anchor come from the canvas, so elements of one pass differ here only in sorting order
// and clip.
DrawStyle styleFor(const Pass& pass, int sortingOrder, const ScreenRect& clip) {
    DrawStyle style;
    style.sortingLayer = pass.layer;
    style.sortingOrder = sortingOrder;
    style.anchor = pass.anchor;
    style.clip = clip;
    return style;
}

void drawImage(Pass& pass, Image& image, int sortingOrder, const ScreenRect& clip) {
    const auto* rt = image.object().get<RectTransform>();
    if (rt == nullptr) return;
    const glm::vec4 r = rt->rect();
    DrawStyle style = styleFor(pass, sortingOrder, clip);
    // An image without a picture is a plain rectangle in its colour. A picture whose texture is
    // null draws nothing.
    const Texture* texture = image.picture ? pass.renderer.texture(image.picture) : pass.renderer.plainTexture();
    if (texture == nullptr) return;
    style.texture = texture->id;
    PictureLayout layout;
    layout.size = {r.z, r.w};
    layout.pixels = image.picture ? glm::vec2(image.picture.pixelSize()) : glm::vec2(1.0F);
    // Kept to its picture's shape, the image fills its rectangle one way and is centred the other.
    if (image.preserveAspect && image.picture && image.fill != ImageFill::Sliced && layout.pixels.x > 0.0F &&
        layout.pixels.y > 0.0F) {
        // The smaller ratio makes the whole picture fit: 50 by 50 pixels in a 200 by 100 rectangle
        // give min(4, 2) = 2, so the image is 100 by 100.
        const float fit = std::min(r.z / layout.pixels.x, r.w / layout.pixels.y);
        layout.size = layout.pixels * fit;
    }
    if (image.fill == ImageFill::Sliced) {
        layout.mode = DrawMode::Sliced;
        layout.border = image.border;
        layout.pixelsPerUnit = image.pixelsPerUnit;
    }
    std::vector<LocalQuad> quads = pictureQuads(layout);
    // `uvRect` describes one quad, so it applies only when the layout made exactly one.
    if (image.fill == ImageFill::Raw && quads.size() == 1) {
        // Corners run bottom left, bottom right, top right, top left; texture rows run from the top.
        const glm::vec4& uv = image.uvRect;
        // With `uvRect` {0, 0, 1, 1} the bottom left corner gets (0, 1), the last row of the
        // texture, so the picture stands upright.
        quads[0].uv = {glm::vec2(uv.x, uv.y + uv.w), glm::vec2(uv.x + uv.z, uv.y + uv.w), glm::vec2(uv.x + uv.z, uv.y),
                       glm::vec2(uv.x, uv.y)};
    }
    // Space is asked for in quads and filled with four vertices for each, in the order of the
    // quads.
    auto vertices = pass.list.add(style, quads.size());
    std::uint8_t rgba[4];
    packColour(image.color * image.tint, rgba);
    const Transform& t = image.transform();
    // Quads are centred on the origin; the rectangle's centre sits away from the pivot.
    const glm::vec2 centre{r.x + r.z * 0.5F, r.y + r.w * 0.5F};
    std::size_t v = 0;
    for (const LocalQuad& q : quads) {
        for (int c = 0; c < 4; ++c) {
            Vertex& out = vertices[v++];
            // The centre is added before the transform, so turning and scaling happen about the
            // pivot. A 100 by 40 rectangle with its pivot at the lower left has r = {0, 0, 100,
            // 40} and centre (50, 20).
            out.position =
                place(pass, t.transformPoint(glm::vec3(q.corners[static_cast<std::size_t>(c)] + centre, 0.0F)));
            out.uv = q.uv[static_cast<std::size_t>(c)];
            for (int k = 0; k < 4; ++k) out.rgba[k] = rgba[k];
        }
    }
    // Effects run last because they change the finished vertices in place; the positions they see
    // are already in the camera's world, not in the image's own space.
    for (MeshEffect* effect : image.object().getAll<MeshEffect>()) {
        if (effect->enabled()) effect->modifyVertices(vertices);
    }
}

void drawLabel(Pass& pass, Label& label, int sortingOrder, const ScreenRect& clip) {
    if (label.text.empty()) return;
    const text::TextLayout& laid = label.layout();
    const Transform& t = label.transform();
    // Measures how many pixels one unit of the label's height covers on screen, so that glyphs are
    // built for the size at which they appear. Canvas scale, the label's own scale and the
    // camera's distance are all part of it.
    const glm::vec2 a = pass.canvas.toScreen(t.position());
    const glm::vec2 b = pass.canvas.toScreen(t.transformPoint({0.0F, 1.0F, 0.0F}));
    // The lower bound keeps the scale above zero for a label shrunk to nothing.
    const float pixelsPerUnit = std::max(0.05F, glm::distance(a, b));
    // One mesh serves the outline copies and the text itself.
    const text::GlyphMesh mesh = text::TextService::shared().atlas().build(laid, pixelsPerUnit);
    const DrawStyle style = styleFor(pass, sortingOrder, clip);
    if (const auto* outline = label.object().get<Outline>(); outline != nullptr && outline->enabled()) {
        // The outline is the text drawn four times behind itself, moved by the distance each way.
        const glm::vec2 d = outline->effectDistance;
        for (const glm::vec2 offset :
             {glm::vec2(d.x, d.y), glm::vec2(-d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, -d.y)}) {
            // The offset is added in the label's own space, so the outline turns and scales with
            // the text. Its colour is used as given, without the label's tint.
            GlyphPages::submit(pass.list, style, mesh, outline->effectColor, [&](const glm::vec2& p) {
                return place(pass, t.transformPoint(glm::vec3(p + offset, 0.0F)));
            });
        }
    }
    GlyphPages::submit(pass.list, style, mesh, label.color * label.tint,
                       [&](const glm::vec2& p) { return place(pass, t.transformPoint(glm::vec3(p, 0.0F))); });
}

// Draws an object and then its children, depth first. `sortingOrder` and `clip` are passed by
// value, so what a nested canvas or a mask changes reaches its descendants and not its siblings.
void walk(Pass& pass, Object& object, int sortingOrder, ScreenRect clip) {
    // An inactive object hides everything below it, whereas a disabled image or label leaves out
    // only itself.
    if (!object.activeInHierarchy()) return;
    // The pass's own canvas is excluded, as its order was passed in already. A nested canvas
    // replaces the inherited order instead of adding to it, keeps the root's layer, and hides its
    // whole subtree when disabled.
    if (const auto* nested = object.get<Canvas>(); nested != nullptr && &nested->object() != &pass.canvas.object()) {
        if (!nested->enabled()) return;
        sortingOrder = nested->sortingOrder;
    }
    if (auto* image = object.get<Image>(); image != nullptr && image->enabled())
        drawImage(pass, *image, sortingOrder, clip);
    if (auto* label = object.get<Label>(); label != nullptr && label->enabled())
        drawLabel(pass, *label, sortingOrder, clip);
    // Read after the object's own image and label are drawn, so a mask cuts its children but not
    // its own graphics.
    if (const auto* mask = object.get<RectMask>(); mask != nullptr && mask->enabled()) {
        // Intersecting means a mask inside another can only narrow the visible area.
        if (const auto* rt = object.get<RectTransform>()) clip = intersect(clip, screenRectOf(pass, *rt));
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) walk(pass, object.child(i), sortingOrder, clip);
}

}  // namespace

void CanvasDrawing::collect(DrawList& list) {
    const std::vector<Camera*> cameras = Camera::all();
    // Overlays are drawn with the last camera alone; otherwise each camera would draw them again.
    const bool lastCamera = !cameras.empty() && cameras.back() == &list.camera();
    for (Canvas* canvas : Canvas::live()) {
        const Object* parent = canvas->object().parent();
        // Nested canvases are reached by `walk` from their root, so taking them here as well would
        // draw them twice.
        if (!canvas->enabled() || (parent != nullptr && Canvas::of(*parent) != nullptr)) continue;
        if (!list.shows(canvas->object().layer())) continue;
        const bool overlay = canvas->mode == CanvasMode::Overlay || canvas->viewingCamera() == nullptr;
        if (overlay && !lastCamera) continue;
        // A camera-plane canvas belongs to one camera. A world canvas has no such limit and
        // appears in every camera that shows its layer.
        if (canvas->mode == CanvasMode::CameraPlane && !overlay && canvas->viewingCamera() != &list.camera()) continue;
        // An overlay sorts above every sorting layer; others by their own layer.
        const int layer =
            overlay ? static_cast<int>(SortingLayers::names().size()) : SortingLayers::indexOf(canvas->sortingLayer);
        // The anchor has to go through `place`, which itself needs a pass, so a temporary one with
        // an empty anchor is made first; `place` reads only its list and overlay flag.
        Pass pass{list,    renderer_,
                  *canvas, overlay,
                  layer,   place(Pass{list, renderer_, *canvas, overlay, layer, {}}, canvas->transform().position())};
        walk(pass, canvas->object(), canvas->sortingOrder, kNoClip);
    }
}

}  // namespace lk
