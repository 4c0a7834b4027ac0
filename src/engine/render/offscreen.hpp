#pragma once

#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

namespace lk {

/// An OpenGL ES 3 context with no window on screen, drawing into a picture of a given size with a stencil buffer,
/// for tests, benchmarks and scripted runs that save pictures. Making one makes its context current; the renderer
/// then draws into its picture. Throws `RenderError` when the machine offers no usable GL.
class OffscreenSurface {
public:
    OffscreenSurface(int width, int height);
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Changes the picture's size; what was drawn is lost.
    void resize(int width, int height);

    /// The pixels drawn so far, as RGBA rows from the top.
    std::vector<std::uint8_t> read() const;
    /// One pixel as RGBA in [0, 255]; (0, 0) is the bottom left, as on screen.
    glm::ivec4 pixel(int x, int y) const;
    /// Saves what was drawn as a PNG. Throws `std::runtime_error` naming the file when it cannot be written.
    void save(const std::filesystem::path& file) const;

private:
    void makeTarget();
    void freeTarget();

    int width_;
    int height_;
    void* window_ = nullptr;  ///< The hidden window that the context belongs to.
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depthStencil_ = 0;
};

}  // namespace lk
