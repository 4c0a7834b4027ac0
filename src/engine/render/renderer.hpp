#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.hpp"
#include "engine/render/picture.hpp"
#include "engine/scene/engine.hpp"

namespace lk {

/// Drawing cannot go on: no usable GL, or a part of the renderer that does not build (a shader that does not
/// compile). The message says what failed, for the player and for the log.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A picture in GL.
struct Texture {
    unsigned id = 0;        ///< GL texture name.
    glm::ivec2 size{0, 0};  ///< Pixels.
};

/// What one frame drew, for tests and benchmarks.
struct FrameStats {
    int cameras = 0;
    int items = 0;  ///< Drawn things in sorted lists, over all cameras.
    int quads = 0;
    int drawCalls = 0;  ///< Batches sent to GL, masks included.
};

/// Draws every enabled camera, in order of depth, into the bound framebuffer, whenever a GL context is current
/// at the drawing step of the tick; with no context it does nothing, so the game runs the same without one.
/// Sprites, lines, trails and particles, and the quads of registered `DrawSource`s, go into one list per camera,
/// sorted by sorting layer, order and depth, drawn in batches of one texture; sprite masks cut through the stencil.
/// Pictures are decoded when first drawn and freed once nothing refers to them.
class Renderer final : public EngineSystem {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Whether the calling thread has a current GL context, which is when the renderer draws.
    static bool contextCurrent();

    /// Builds the shaders and buffers in the current context. Throws `RenderError` saying what failed. Drawing
    /// prepares on its own; call it first to report a failure before the game starts.
    void prepare();

    void draw() override;

    /// Adds a system that hands in quads for every camera; it must stay alive until removed.
    void addSource(DrawSource& source);
    void removeSource(DrawSource& source);

    /// The GL texture of a picture, decoding it on first use; null for none, or for a file that cannot be read
    /// (which logs a fault naming it once). Only while a context is current.
    const Texture* texture(const Picture& picture);
    /// A white texture of one pixel, for plain colour.
    const Texture* plainTexture();
    /// Pictures held in GL now.
    std::size_t loadedPictures() const;
    /// Frees pictures that nothing refers to any more. Drawing does this every frame.
    void releaseUnused();

    const FrameStats& lastFrame() const { return stats_; }

private:
    struct Gl;
    /// A picture held in GL, kept while its file is referenced.
    struct Held {
        std::weak_ptr<const PictureFile> file;
        Texture texture;
        bool failed = false;  ///< The file could not be read; reported once.
    };

    void drawCamera(const class Camera& camera, const std::vector<class Drawn*>& parts,
                    const std::vector<class SpriteMask*>& masks);
    void drawItems(const DrawList& list, const glm::vec4& viewport, bool maskPass);

    Engine& engine_;
    std::unique_ptr<Gl> gl_;
    bool failed_ = false;  ///< Preparing failed; reported once and drawing stays off.
    std::unordered_map<const PictureFile*, Held> held_;
    std::vector<DrawSource*> sources_;
    std::vector<float> maskCutoffs_;  ///< Alpha cut-off of each item of the mask list.
    glm::mat4 viewProjection_{1.0F};  ///< Of the camera being drawn.
    bool cameraScissor_ = false;      ///< The camera being drawn covers only part of the screen.
    DrawList list_;
    DrawList maskList_;
    FrameStats stats_;
};

}  // namespace lk
