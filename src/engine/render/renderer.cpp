/*
 * Draws the world once per camera through OpenGL ES 3. On its first run with a context, draw
 * builds the GL objects, then on each run it frees unused textures, gathers the enabled parts and
 * masks, and hands them to drawCamera. That fills a list from the parts and sources, sorts it, and
 * lets drawItems merge neighbours of equal state into few draw calls, after a stencil pass if
 * something in the list is masked. Textures are loaded when a part first asks for them and are
 * held by weak reference to their picture file. The matrix, scissor flag and mask cutoffs are
 * members set by drawCamera for drawItems, so the two must run in that order.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cstring>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.hpp"
#include "engine/render/drawn.hpp"
#include "engine/render/glyph_pages.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"

namespace lk {
namespace {

// The version directive must open the source, hence no line break after the opening bracket. The
// locations 0, 1 and 2 match the attribute pointers set in prepare. Colour is multiplied by its
// alpha here, to agree with the premultiplied textures and the blend function.
constexpr const char* kVertexShader = R"(#version 300 es
uniform mat4 viewProjection;
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
out vec2 vUv;
out vec4 vColour;
void main() {
    gl_Position = viewProjection * vec4(position, 1.0);
    vUv = uv;
    vColour = vec4(colour.rgb * colour.a, colour.a);
}
)";

// Textures hold premultiplied alpha, so that filtering never darkens the edges of a picture.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = texture(picture, vUv) * vColour;
}
)";

// Coverage textures (glyph atlases) give only alpha, in their red channel. A shader of their own keeps the common
// one as short as it can be.
constexpr const char* kCoverageShader = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() {
    fragColour = texture(picture, vUv).r * vColour;
}
)";

// Masks write only the stencil, where their picture is opaque enough. Kept apart from the drawing shader, since a
// shader that may discard costs more on every pixel.
constexpr const char* kMaskShader = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
uniform float alphaCutoff;
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() {
    vec4 c = texture(picture, vUv) * vColour;
    if (c.a <= alphaCutoff) discard;
    fragColour = c;
}
)";

// Two triangles of three indices over four vertices.
constexpr int kIndicesPerQuad = 6;
// The stencil value written where a mask covers; the clear leaves 0 elsewhere.
constexpr GLint kStencilInside = 1;

// Returns a compiled shader that the caller must delete, or throws RenderError with the compiler's
// log, leaving no shader behind.
GLuint compile(GLenum kind, const char* source, const char* what) {
    const GLuint shader = glCreateShader(kind);
    if (shader == 0) throw RenderError(std::string("drawing cannot start: GL makes no ") + what);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw RenderError(std::string("drawing cannot start: the ") + what + " does not compile: " + log);
    }
    return shader;
}

/// Links a program of the shared vertex shader and one fragment shader.
GLuint link(GLuint vertex, const char* fragmentSource, const char* what) {
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and frees it with the program. The vertex
    // shader stays with the caller, who links it into several programs.
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw RenderError(std::string("drawing cannot start: the ") + what + " does not link: " + log);
    }
    return program;
}

/// A linked program and where its uniforms are.
struct Program {
    // GL ignores writes to location -1, so a uniform that a program lacks does no harm.
    GLuint id = 0;
    GLint viewProjection = -1;
    GLint picture = -1;
    GLint alphaCutoff = -1;

    void locate() {
        viewProjection = glGetUniformLocation(id, "viewProjection");
        picture = glGetUniformLocation(id, "picture");
        // Stays -1 for the drawing and coverage programs, since only the mask shader declares it.
        alphaCutoff = glGetUniformLocation(id, "alphaCutoff");
    }
};

}  // namespace

/// The renderer's GL objects.
struct Renderer::Gl {
    Program drawing;   ///< Pictures and plain colour.
    Program coverage;  ///< Glyph atlases, whose red channel is alpha.
    Program masking;   ///< Mask shapes into the stencil.
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::size_t indexQuads = 0;  ///< Quads that the index buffer covers.
    // One white pixel: multiplied by the vertex colour it gives plain colour, so untextured quads
    // need no shader of their own.
    Texture white;
    std::vector<Vertex> staging;  ///< Vertices of one list in drawing order.

    ~Gl() {
        if (!Renderer::contextCurrent()) return;  // The context went first and took everything with it.
        glDeleteProgram(drawing.id);
        glDeleteProgram(coverage.id);
        glDeleteProgram(masking.id);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteTextures(1, &white.id);
    }
};

// Registers the picture kind straight away, before any GL exists, so that names can be checked
// without drawing.
Renderer::Renderer(Engine& engine) : engine_(engine) { registerPictureKind(engine.library()); }

Renderer::~Renderer() {
    if (contextCurrent()) {
        // Without a context the textures are already gone and GL must not be called. Entries of
        // pictures that failed to load hold id 0, which GL ignores.
        for (auto& [file, held] : held_) glDeleteTextures(1, &held.texture.id);
    }
    GlyphPages::forget();
}

bool Renderer::contextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

// Builds the GL objects once and throws RenderError when it can't. They are gathered in a local
// and moved to gl_ as the last step, so gl_ is either null or complete, and other methods need
// only test it.
void Renderer::prepare() {
    if (gl_) return;
    if (!contextCurrent()) throw RenderError("drawing cannot start: there is no GL context");
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Only the start is compared, so "OpenGL ES 3.2" passes, while "OpenGL ES 2.0" or a desktop
    // version string is refused.
    if (version == nullptr || std::strncmp(version, "OpenGL ES 3", std::strlen("OpenGL ES 3")) != 0) {
        throw RenderError(std::string("this machine offers no usable OpenGL ES 3 drawing; it has ") +
                          (version != nullptr ? version : "none"));
    }
    auto gl = std::make_unique<Gl>();
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, "vertex shader");
    try {
        gl->drawing.id = link(vertex, kFragmentShader, "sprite shader");
        gl->coverage.id = link(vertex, kCoverageShader, "text shader");
        gl->masking.id = link(vertex, kMaskShader, "mask shader");
    } catch (...) {
        glDeleteShader(vertex);
        glDeleteProgram(gl->drawing.id);
        glDeleteProgram(gl->coverage.id);
        throw;
    }
    glDeleteShader(vertex);
    for (Program* program : {&gl->drawing, &gl->coverage, &gl->masking}) program->locate();

    glGenVertexArrays(1, &gl->vertexArray);
    glGenBuffers(1, &gl->vertexBuffer);
    glGenBuffers(1, &gl->indexBuffer);
    // The vertex array must be bound before the index buffer, because it records that binding. It
    // also records the vertex buffer with each attribute pointer, so later draws need only bind
    // the vertex array.
    glBindVertexArray(gl->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gl->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->indexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);

    const std::uint32_t white = 0xFFFFFFFFU;
    glGenTextures(1, &gl->white.id);
    glBindTexture(GL_TEXTURE_2D, gl->white.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // The default filter expects mipmaps, and without them this texture would be incomplete and
    // sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl->white.size = {1, 1};
    // GL keeps an error until it is asked for, so one check here covers the calls above.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        throw RenderError("drawing cannot start: GL reports error " + std::to_string(error) + " while preparing");
    }
    gl_ = std::move(gl);
}

// Keeps a plain pointer and ignores a source that is already there. The source must be removed
// before it is destroyed.
void Renderer::addSource(DrawSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void Renderer::removeSource(DrawSource& source) { std::erase(sources_, &source); }

// Null until prepare has succeeded.
const Texture* Renderer::plainTexture() { return gl_ ? &gl_->white : nullptr; }

std::size_t Renderer::loadedPictures() const {
    return static_cast<std::size_t>(
        std::count_if(held_.begin(), held_.end(), [](const auto& entry) { return !entry.second.failed; }));
}

// Forgets pictures that no reference holds any more. Without a context the entries are still
// dropped, but no GL call is made.
void Renderer::releaseUnused() {
    const bool current = contextCurrent();
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->second.file.expired()) {
            if (current && it->second.texture.id != 0) glDeleteTextures(1, &it->second.texture.id);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
}

// Gives the texture of a picture, loading it on the first request; null for none, before prepare,
// or when the file can't be read. Entries are keyed by the file's address, which a later file may
// reuse, so the weak pointer is compared with the key before an entry is trusted.
const Texture* Renderer::texture(const Picture& picture) {
    if (picture.isNone() || !gl_) return nullptr;
    const PictureFile* key = picture.file().get();
    auto it = held_.find(key);
    if (it != held_.end() && it->second.file.lock().get() != key) {
        // A file freed since, whose address a new one took: what is held belongs to the old one.
        if (it->second.texture.id != 0) glDeleteTextures(1, &it->second.texture.id);
        held_.erase(it);
        it = held_.end();
    }
    // A failure is remembered too, so a broken file is neither read nor reported again at each
    // frame.
    if (it != held_.end()) return it->second.failed ? nullptr : &it->second.texture;

    Held held;
    held.file = picture.file();
    SDL_Surface* loaded = IMG_Load(picture.path().c_str());
    // On a little-endian machine this format lies in memory as R, G, B, A bytes, the order that
    // the upload below expects.
    SDL_Surface* rgba = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (rgba == nullptr) {
        logFault("render", "the picture {} cannot be read: {}", picture.path().string(), IMG_GetError());
        held.failed = true;
        // The image may have loaded and only the conversion failed, so it is freed here as well;
        // SDL accepts null.
        SDL_FreeSurface(loaded);
        held_.emplace(key, std::move(held));
        return nullptr;
    }
    SDL_FreeSurface(loaded);
    // Premultiply, so that the linear filter mixes transparent pixels as clear and not as their hidden colour.
    auto* pixels = static_cast<std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond its width times 4.
        std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x, p += 4) {
            const unsigned a = p[3];
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100. Alpha 255 leaves the colour as it is and alpha 0 makes it zero.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((p[c] * a + 127U) / 255U);
        }
    }
    glGenTextures(1, &held.texture.id);
    glBindTexture(GL_TEXTURE_2D, held.texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL counts this length in pixels, hence the division by 4. It is reset after the upload, as
    // it would otherwise skew later ones.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Comes after premultiplying, so the smaller levels are mixed from premultiplied colours too.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, filtering at one edge would mix in pixels from the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    held.texture.size = {rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    return &held_.emplace(key, std::move(held)).first->second.texture;
}

// Draws one frame. A missing context only skips the frame, but a failed prepare sets failed_, so
// it is reported once and not tried again.
void Renderer::draw() {
    stats_ = {};
    if (failed_ || !contextCurrent()) return;
    if (!gl_) {
        try {
            prepare();
        } catch (const RenderError& e) {
            failed_ = true;
            logFault("render", "{}", e.what());
            return;
        }
    }
    releaseUnused();
    // Gathered once per frame and shared by all cameras; drawCamera filters them by layer.
    std::vector<Drawn*> parts;
    for (Drawn* d : engine_.findAll<Drawn>()) {
        if (d->enabled()) parts.push_back(d);
    }
    std::vector<SpriteMask*> masks;
    for (SpriteMask* m : engine_.findAll<SpriteMask>()) {
        if (m->enabled()) masks.push_back(m);
    }
    glBindVertexArray(gl_->vertexArray);
    glActiveTexture(GL_TEXTURE0);
    for (const Program* program : {&gl_->masking, &gl_->coverage, &gl_->drawing}) {
        glUseProgram(program->id);
        // A uniform belongs to the program in use, so each program is told separately that its
        // picture is on texture unit 0.
        glUniform1i(program->picture, 0);
    }
    // The sorted list alone decides what covers what, so depth is not tested. Culling is off
    // because a part seen from behind or mirrored would vanish.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Suits premultiplied colour: the source is added as it is, over the destination scaled by 1 -
    // alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const std::vector<Camera*> cameras = Camera::all();
    if (cameras.empty()) {
        // Nothing shows the world: the screen is black rather than whatever it held.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    for (Camera* camera : cameras) drawCamera(*camera, parts, masks);
    // Scissor and stencil are switched off so that they don't limit what is drawn after this
    // frame's cameras.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(0);
}

void Renderer::drawCamera(const Camera& camera, const std::vector<Drawn*>& parts,
                          const std::vector<SpriteMask*>& masks) {
    const glm::vec4 rect = camera.pixelRect();
    const glm::ivec4 pixels(glm::round(rect));
    // An empty rectangle shows nothing, so the camera is neither drawn nor counted.
    if (pixels.z <= 0 || pixels.w <= 0) return;
    ++stats_.cameras;
    glViewport(pixels.x, pixels.y, pixels.z, pixels.w);
    // A camera that fills the screen needs no scissor, and its clear stays a fast one.
    const Screen& screen = engine_.screen();
    // Also read by drawItems, which has to know whether the scissor stays on for items without a
    // clip.
    cameraScissor_ = pixels != glm::ivec4(0, 0, screen.width, screen.height);
    if (cameraScissor_) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(pixels.x, pixels.y, pixels.z, pixels.w);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // Clearing obeys the stencil mask, so all bits must be writable first. It also obeys the
    // scissor but not the viewport, so the scissor set above is what confines the clear to this
    // camera.
    glStencilMask(0xFF);
    if (camera.clearsScreen) {
        const Color& c = camera.background;
        glClearColor(std::clamp(c.r, 0.0F, 1.0F), std::clamp(c.g, 0.0F, 1.0F), std::clamp(c.b, 0.0F, 1.0F),
                     std::clamp(c.a, 0.0F, 1.0F));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        // Colour is kept, so this camera draws over earlier ones, but their mask shapes must not
        // remain in the stencil.
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    viewProjection_ = camera.projection() * camera.worldToCamera();

    list_.reset(camera);
    for (Drawn* part : parts) {
        if (!list_.shows(part->object().layer())) continue;
        Engine::guarded(part, "drawing", [&] { part->submit(list_, *this); });
    }
    for (DrawSource* source : sources_) Engine::guarded(nullptr, "drawing", [&] { source->collect(list_); });
    // Sorted only after both parts and sources have added their items, so the two can interleave.
    list_.sort();

    // The mask pass is skipped unless some item reacts to masks.
    const bool masked = std::any_of(list_.items().begin(), list_.items().end(),
                                    [](const DrawItem& i) { return i.style.mask != MaskInteraction::None; });
    if (masked) {
        maskList_.reset(camera);
        maskCutoffs_.clear();
        for (SpriteMask* mask : masks) {
            if (!maskList_.shows(mask->object().layer())) continue;
            Engine::guarded(mask, "drawing", [&] { mask->submitShape(maskList_, *this); });
            // Resizing fills only the new places, so each item gets the cutoff of the mask that
            // added it. A mask with cutoff 0.5 adding one item, then one with 0.1 adding two,
            // gives 0.5, 0.1, 0.1. Cutoffs are matched to items by position, so maskList_ must not
            // be sorted.
            maskCutoffs_.resize(maskList_.items().size(), mask->alphaCutoff);
        }
        // The stencil must be complete before the first masked item is tested against it.
        drawItems(maskList_, rect, true);
    }
    drawItems(list_, rect, false);
    stats_.items += static_cast<int>(list_.items().size());
}

// Uploads the list's quads and draws them, either as mask shapes into the stencil or as visible
// items. It needs the vertex array bound by draw, and viewProjection_ and cameraScissor_ set by
// drawCamera.
void Renderer::drawItems(const DrawList& list, const glm::vec4& viewport, bool maskPass) {
    const auto& items = list.items();
    if (items.empty()) return;
    std::vector<Vertex>& staging = gl_->staging;
    staging.clear();
    for (const DrawItem& item : items) {
        // Sorting moves items but not their vertices, so these are copied in item order. Quads of
        // neighbouring items then lie side by side, and one call can draw a whole run.
        const auto from = list.vertices().begin() + item.firstVertex;
        staging.insert(staging.end(), from, from + item.quads * 4);
    }
    const std::size_t quads = staging.size() / 4;
    if (quads == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size() * sizeof(Vertex)), staging.data(),
                 GL_STREAM_DRAW);
    // The index pattern is the same for any content, so the buffer is only rebuilt when it is too
    // short. It doubles from at least 1024: 3000 quads on an empty buffer give 4096.
    if (quads > gl_->indexQuads) {
        std::size_t capacity = std::max<std::size_t>(gl_->indexQuads * 2, 1024);
        while (capacity < quads) capacity *= 2;
        std::vector<std::uint32_t> indices(capacity * kIndicesPerQuad);
        for (std::size_t q = 0; q < capacity; ++q) {
            const auto base = static_cast<std::uint32_t>(q * 4);
            // Quad 1 starts at vertex 4 and gets 4, 5, 6, 6, 7, 4: two triangles sharing the
            // diagonal.
            const std::uint32_t quad[kIndicesPerQuad] = {base, base + 1, base + 2, base + 2, base + 3, base};
            std::copy(std::begin(quad), std::end(quad),
                      indices.begin() + static_cast<std::ptrdiff_t>(q * kIndicesPerQuad));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        gl_->indexQuads = capacity;
    }

    const glm::ivec4 cameraRect(glm::round(viewport));
    if (maskPass) {
        glEnable(GL_STENCIL_TEST);
        // Every fragment that the shader doesn't discard writes the inside value, so overlapping
        // masks add up to one shape. Colour writes are off, so nothing shows.
        glStencilFunc(GL_ALWAYS, kStencilInside, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glUseProgram(gl_->masking.id);
        glUniformMatrix4fv(gl_->masking.viewProjection, 1, GL_FALSE, &viewProjection_[0][0]);
        std::size_t first = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            glBindTexture(GL_TEXTURE_2D, items[i].style.texture);
            // The cutoff may differ between items, which is why masks are drawn one call each and
            // not in runs.
            glUniform1f(gl_->masking.alphaCutoff, i < maskCutoffs_.size() ? maskCutoffs_[i] : 0.0F);
            // The last argument is an offset in bytes: after 3 quads it is 3 * 6 * 4 = 72.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(items[i].quads * kIndicesPerQuad), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(first * kIndicesPerQuad * sizeof(std::uint32_t)));
            first += items[i].quads;
            ++stats_.drawCalls;
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Later drawing may test the stencil but must not change it.
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        return;
    }

    for (const Program* program : {&gl_->coverage, &gl_->drawing}) {
        glUseProgram(program->id);
        glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, &viewProjection_[0][0]);
    }
    // The state of the run being gathered; a run is flushed when any of it changes.
    std::size_t runFirst = 0;
    std::size_t runQuads = 0;
    const DrawStyle* runStyle = nullptr;
    // No run has these values for texture, kind and mask, so the first flush sets all three.
    unsigned boundTexture = ~0U;
    int boundKind = -1;
    int boundMask = -1;
    glm::ivec4 boundClip(-2);
    // Two items can share a call only if all of this state agrees. Only neighbours are compared,
    // since joining items further apart would break the sorted order: textures A, B, A take three
    // calls.
    auto sameBatch = [](const DrawStyle& a, const DrawStyle& b) {
        return a.texture == b.texture && a.kind == b.kind && a.mask == b.mask && a.clip == b.clip;
    };
    // Draws the gathered run, changing only the GL state that differs from the run before.
    auto flush = [&] {
        if (runStyle == nullptr || runQuads == 0) return;
        const DrawStyle& s = *runStyle;
        // Texture 0 stands for none and becomes the white pixel.
        const unsigned texture = s.texture != 0 ? s.texture : gl_->white.id;
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        if (static_cast<int>(s.kind) != boundKind) {
            glUseProgram(s.kind == TextureKind::Coverage ? gl_->coverage.id : gl_->drawing.id);
            boundKind = static_cast<int>(s.kind);
        }
        if (static_cast<int>(s.mask) != boundMask) {
            if (s.mask == MaskInteraction::None) {
                glDisable(GL_STENCIL_TEST);
            } else {
                glEnable(GL_STENCIL_TEST);
                // Inside passes where a mask wrote its value, outside passes everywhere else. If
                // no mask was drawn, inside items vanish and outside items show whole.
                glStencilFunc(s.mask == MaskInteraction::VisibleInside ? GL_EQUAL : GL_NOTEQUAL, kStencilInside, 0xFF);
            }
            boundMask = static_cast<int>(s.mask);
        }
        if (s.clip != boundClip) {
            glm::ivec4 r = cameraRect;
            // A negative clip width means no clip; the scissor then stays on only if the camera
            // itself needs it.
            if (s.clip.z >= 0 || cameraScissor_) {
                glEnable(GL_SCISSOR_TEST);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            if (s.clip.z >= 0) {
                // Intersects the clip with the camera's rectangle. Camera (0, 0, 800, 600) and
                // clip (700, 500, 200, 50) give (700, 500, 100, 50). Rectangles that don't meet
                // give size 0, which draws nothing, whereas GL refuses negative sizes.
                const int x0 = std::max(r.x, s.clip.x);
                const int y0 = std::max(r.y, s.clip.y);
                const int x1 = std::min(r.x + r.z, s.clip.x + s.clip.z);
                const int y1 = std::min(r.y + r.w, s.clip.y + s.clip.w);
                r = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
            }
            glScissor(r.x, r.y, r.z, r.w);
            boundClip = s.clip;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(runQuads * kIndicesPerQuad), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(runFirst * kIndicesPerQuad * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    };
    // Counts quads in staging order, which is also their order in the index buffer, so it gives
    // the start of each run.
    std::size_t at = 0;
    for (const DrawItem& item : items) {
        if (runStyle == nullptr || !sameBatch(*runStyle, item.style)) {
            flush();
            // Points into the list, which must not change until the last flush.
            runStyle = &item.style;
            runFirst = at;
            runQuads = 0;
        }
        runQuads += item.quads;
        at += item.quads;
    }
    // A run is otherwise flushed only when the next one begins, so the last needs its own call.
    flush();
    stats_.quads += static_cast<int>(quads);
    // The clip of the last run must not carry over to what is drawn next.
    glScissor(cameraRect.x, cameraRect.y, cameraRect.z, cameraRect.w);
    if (!cameraScissor_) glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
}

}  // namespace lk
