/*
 * Sets up a hidden window with an OpenGL ES 3 context and draws into a framebuffer of its own,
 * whose pixels can be read back or saved. The constructor brings up the window system if needed,
 * then window, context and target in that order, and the destructor takes the last three down in
 * reverse. Resizing replaces the target and keeps the context. The GL calls act on the current
 * context, so this surface's must be current when its methods run.
 */
#include "engine/render/offscreen.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/renderer.hpp"

namespace lk {

OffscreenSurface::OffscreenSurface(int width, int height) : width_(width), height_(height) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // With no display at all, the offscreen driver still gives a GL context through EGL. The window system then
        // stays up for the rest of the run: starting it again for every surface would load the GL driver again.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw RenderError(std::string("no offscreen drawing: the window system cannot start: ") + SDL_GetError());
        }
    }
    // SDL reads these attributes while it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // One pixel is enough, because drawing goes to the framebuffer from makeTarget and not to the
    // window.
    SDL_Window* window = SDL_CreateWindow("Latchkey", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        throw RenderError(std::string("no offscreen drawing: no window can be made: ") + SDL_GetError());
    }
    window_ = window;
    context_ = SDL_GL_CreateContext(window);
    if (context_ == nullptr) {
        // A constructor that throws does not run the destructor, so the window is released here.
        // SDL_GetError is read afterwards.
        SDL_DestroyWindow(window);
        throw RenderError(std::string("this machine offers no usable OpenGL ES 3 drawing: ") + SDL_GetError());
    }
    SDL_GL_MakeCurrent(window, context_);
    makeTarget();
}

OffscreenSurface::~OffscreenSurface() {
    // The target goes first, while the context that owns its GL objects is still current.
    freeTarget();
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

// Reads width_ and height_, so they must be set beforehand. It leaves the new framebuffer bound
// and the viewport covering it, ready for drawing.
void OffscreenSurface::makeTarget() {
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // This storage has a fixed size, which is why resize makes a new texture instead of growing
    // this one.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width_, height_);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw RenderError("no offscreen drawing: GL cannot draw into a " + std::to_string(width_) + "x" +
                          std::to_string(height_) + " picture with a stencil buffer");
    }
    glViewport(0, 0, width_, height_);
}

void OffscreenSurface::freeTarget() {
    // Binding the default framebuffer first means the target is not in use when it is deleted.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depthStencil_);
    glDeleteTextures(1, &colour_);
    framebuffer_ = depthStencil_ = colour_ = 0;
}

// The GL objects are made anew, so ids obtained before the call no longer refer to this surface.
void OffscreenSurface::resize(int width, int height) {
    freeTarget();
    width_ = width;
    height_ = height;
    makeTarget();
}

std::vector<std::uint8_t> OffscreenSurface::read() const {
    const auto w = static_cast<std::size_t>(width_);
    const auto h = static_cast<std::size_t>(height_);
    std::vector<std::uint8_t> bottomUp(w * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // A row of RGBA pixels is a multiple of 4 bytes, so this alignment adds no padding and the
    // buffer size fits exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> rows(bottomUp.size());
    for (std::size_t y = 0; y < h; ++y) {
        // GL returns the bottom row first. With 3 rows, output row 0 comes from row 2, row 1 stays
        // in the middle and row 2 comes from row 0.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w * 4), w * 4,
                    rows.begin() + static_cast<std::ptrdiff_t>(y * w * 4));
    }
    return rows;
}

// Rows count upwards here and downwards in read: at a height of 3, y = 0 is the last row that read
// returns. The position must lie inside the picture, as GL does not define pixels outside it.
glm::ivec4 OffscreenSurface::pixel(int x, int y) const {
    std::uint8_t p[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

void OffscreenSurface::save(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> rows = read();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_ABGR8888);
    // A surface that could not be made counts as a failed write, so both cases end in the same
    // exception.
    const int result = surface != nullptr ? IMG_SavePNG(surface, file.c_str()) : -1;
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("the picture " + file.string() + " cannot be written: " + SDL_GetError());
}

}  // namespace lk
