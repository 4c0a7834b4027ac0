// What the renderer costs over bare GL: a backdrop and 150 sprites at 1280x720, offscreen, drawn by the renderer
// from sprite components and by hand-written GL calls from a ready vertex buffer, in the same run.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "engine/render/offscreen.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"

namespace lk {
namespace {

// Draws one picture twice, through the engine's renderer and through plain GL calls, and fails the
// run if the pictures differ or the renderer is too slow. Two generated PNG files feed both
// scenes, and a fixed pseudo-random sequence gives both the same sprite places. Both scenes draw
// to one offscreen surface, which must exist before either is built. Every draw ends by waiting
// for the GPU, so a clock read around it covers the drawing itself and not just the queuing of
// commands.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 150;
constexpr int kSpritePixels = 128;
constexpr float kSpriteDepth = 8.0F;

/// Writes the two pictures into a fresh assets folder: an opaque backdrop and a round sprite with soft edges.
std::filesystem::path makeAssets() {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "latchkey-render-benchmark";
    std::filesystem::create_directories(root / "art");
    std::filesystem::create_directories(root / "scenes");
    auto save = [&](const char* name, int w, int h, auto colour) {
        // On a little-endian machine this format lies in memory as red, green, blue, alpha, the
        // order in which the painters below write p[0] to p[3].
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < h; ++y) {
            // Rows are found by pitch, the surface's own row length in bytes, which need not equal
            // the width times four.
            auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
            for (int x = 0; x < w; ++x) colour(x, y, row + static_cast<std::ptrdiff_t>(x) * 4);
        }
        IMG_SavePNG(s, (root / "art" / (std::string(name) + ".png")).c_str());
        SDL_FreeSurface(s);
    };
    save("backdrop", kWidth, kHeight, [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(x * 255 / kWidth);
        p[1] = static_cast<std::uint8_t>(y * 255 / kHeight);
        p[2] = 160;
        p[3] = 255;
    });
    save("ball", kSpritePixels, kSpritePixels, [](int x, int y, std::uint8_t* p) {
        // The centre falls between pixels 63 and 64, at 63.5, so the ball is symmetrical.
        const float c = (kSpritePixels - 1) / 2.0F;
        const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
        p[0] = 240;
        p[1] = 90;
        p[2] = 70;
        // Opaque up to 7/8 of the radius, then fading to nothing at the rim: at d 0.95 the factor
        // is 0.05 * 8 = 0.4, an alpha of about 102. The corners, with d above 1, clamp to 0.
        p[3] = static_cast<std::uint8_t>(std::clamp((1.0F - d) * 8.0F, 0.0F, 1.0F) * 255.0F);
    });
    return root;
}

/// Places of the sprites in world units, the same for both ways of drawing.
std::vector<glm::vec2> spritePlaces() {
    std::vector<glm::vec2> places;
    // The fixed seed makes every call return the same places, on which the comparison of the two
    // pictures rests.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525U + 1013904223U;
        // Drops the low 8 bits, the least random ones of such a generator, and scales the
        // remaining 24 to the range from 0 up to but not including 1. A float holds 24 bits
        // exactly.
        return static_cast<float>(state >> 8U) / static_cast<float>(1U << 24U);
    };
    for (int i = 0; i < kSprites; ++i) places.emplace_back(next() * 12.0F - 6.0F, next() * 6.4F - 3.2F);
    return places;
}

/// The renderer's scene: an orthographic camera that shows 100 pixels to a unit, the backdrop and the sprites.
struct RendererScene {
    std::unique_ptr<Engine> engine;
    // Borrowed: the engine owns the renderer once it is added, so the pointer is taken before the
    // move empties `r`.
    Renderer* renderer = nullptr;
    explicit RendererScene(const std::filesystem::path& assets) {
        EngineSetup setup;
        setup.assets = assets;
        setup.screen = Screen{kWidth, kHeight, 96.0F};
        engine = std::make_unique<Engine>(setup);
        auto r = std::make_unique<Renderer>(*engine);
        renderer = r.get();
        engine->addSystem(std::move(r));
        Camera& camera = engine->create("camera").add<Camera>();
        camera.orthographic = true;
        // The size is half the visible height: 720 pixels at 100 to a unit give 3.6.
        camera.orthographicSize = kHeight / 2.0F / kPixelsPerUnit;
        Object& backdrop = engine->create("backdrop");
        backdrop.transform().setPosition({0, 0, kSpriteDepth + 1});
        backdrop.add<Sprite>().art = Picture::named("backdrop");
        backdrop.get<Sprite>()->sortingOrder = -1;
        const Picture ball = Picture::named("ball");
        int i = 0;
        for (const glm::vec2 p : spritePlaces()) {
            Object& o = engine->create("ball");
            o.transform().setPosition({p, kSpriteDepth});
            Sprite& s = o.add<Sprite>();
            s.art = ball;
            // Orders 0 to 4 repeat, unlike the plain sequence of the bare scene. The balls share a
            // single colour, so the order in which they blend changes the result by no more than
            // rounding.
            s.sortingOrder = i++ % 5;
        }
        // The only tick: draw() does not advance the engine, so the timing holds drawing alone.
        engine->tick();
    }
    void draw() {
        renderer->draw();
        glFinish();
    }
};

constexpr const char* kBareVertex = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
out vec2 vUv;
void main() { gl_Position = vec4(position, 0.0, 1.0); vUv = uv; }
)";
// The sampler is never assigned, so it keeps its initial value 0 and reads texture unit 0.
constexpr const char* kBareFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 vUv;
out vec4 colour;
void main() { colour = texture(picture, vUv); }
)";

/// The same quads by hand: two textures, one ready vertex buffer, two draw calls.
struct BareScene {
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint buffers[2] = {};
    GLuint textures[2] = {};
    explicit BareScene(const std::filesystem::path& assets) {
        auto shader = [](GLenum kind, const char* source) {
            const GLuint s = glCreateShader(kind);
            glShaderSource(s, 1, &source, nullptr);
            glCompileShader(s);
            return s;
        };
        program = glCreateProgram();
        glAttachShader(program, shader(GL_VERTEX_SHADER, kBareVertex));
        glAttachShader(program, shader(GL_FRAGMENT_SHADER, kBareFragment));
        glLinkProgram(program);
        const char* names[2] = {"backdrop", "ball"};
        glGenTextures(2, textures);
        for (int t = 0; t < 2; ++t) {
            SDL_Surface* loaded = IMG_Load((assets / "art" / (std::string(names[t]) + ".png")).c_str());
            // A loaded PNG may come in another pixel layout; the upload below expects four bytes
            // per pixel in RGBA order.
            SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
            glBindTexture(GL_TEXTURE_2D, textures[t]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, s->w, s->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, s->pixels);
            // The minifying filter reads smaller levels, and without them the texture would be
            // incomplete and sample as black.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            SDL_FreeSurface(s);
            SDL_FreeSurface(loaded);
        }
        std::vector<float> v;
        auto quad = [&v](glm::vec2 centre, glm::vec2 half) {
            // Each corner is x, y, u, v. The bottom corners take v 1 because the image's top row
            // is uploaded first and so sits at v 0.
            const float corners[4][4] = {{-1, -1, 0, 1}, {1, -1, 1, 1}, {1, 1, 1, 0}, {-1, 1, 0, 0}};
            for (const auto& c : corners) {
                v.insert(v.end(), {centre.x + c[0] * half.x, centre.y + c[1] * half.y, c[2], c[3]});
            }
        };
        // The backdrop fills clip space and must come first: draw() takes the first six indices
        // for it.
        quad({0, 0}, {1, 1});
        // Clip space spans 2 across the screen. At 100 pixels to a unit the x factor is 200 / 1280
        // = 0.15625, so a ball's half width of 0.64 units becomes 0.1, which is 64 pixels.
        const glm::vec2 toClip(2.0F * kPixelsPerUnit / kWidth, 2.0F * kPixelsPerUnit / kHeight);
        const glm::vec2 half = glm::vec2(kSpritePixels / 2.0F / kPixelsPerUnit) * toClip;
        for (const glm::vec2 p : spritePlaces()) quad(p * toClip, half);
        std::vector<std::uint16_t> indices;
        // Runs up to and including kSprites, as the backdrop adds a quad: 151 quads with 604
        // vertices, well within 16-bit indices. Quad 1 gives 4, 5, 6 and 6, 7, 4.
        for (std::uint16_t q = 0; q <= kSprites; ++q) {
            const auto b = static_cast<std::uint16_t>(q * 4);
            indices.insert(indices.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                                           static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3), b});
        }
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        // The bound vertex array remembers this index buffer and the attribute layout, so draw()
        // only has to bind the array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<const void*>(2 * sizeof(float)));
        glBindVertexArray(0);
    }
    ~BareScene() {
        glDeleteProgram(program);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(2, buffers);
        glDeleteTextures(2, textures);
    }
    void draw() const {
        // The renderer uses the same context between these draws, so viewport, program and
        // blending are set again each time.
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUseProgram(program);
        glBindVertexArray(vertexArray);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, textures[0]);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        glBindTexture(GL_TEXTURE_2D, textures[1]);
        // Starts 12 bytes in, past the backdrop's six two-byte indices, and draws all balls in one
        // call since they share a texture.
        glDrawElements(GL_TRIANGLES, kSprites * 6, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(6 * 2));
        glBindVertexArray(0);
        glFinish();
    }
};

/// Both ways, one after the other in each iteration, so that both see the same machine at the same moment.
void backdropAnd150Sprites(benchmark::State& state) {
    // Declared first so that it is destroyed last: the bare scene makes GL calls in both its
    // constructor and its destructor.
    OffscreenSurface surface(kWidth, kHeight);
    const std::filesystem::path assets = makeAssets();
    BareScene bare(assets);
    RendererScene scene(assets);
    using Clock = std::chrono::steady_clock;
    bare.draw();  // Both once first, so that neither pays for compiling its shaders inside the timing.
    scene.draw();
    // Timed by hand because the library's own figure covers both draws together.
    Clock::duration bareTime{};
    Clock::duration rendererTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bare.draw();
        const auto t1 = Clock::now();
        scene.draw();
        const auto t2 = Clock::now();
        bareTime += t1 - t0;
        rendererTime += t2 - t1;
    }
    // Both drew the same picture: count the pixels where they differ by more than rounding.
    bare.draw();
    // Read before the renderer draws over the same surface.
    const std::vector<std::uint8_t> byHand = surface.read();
    scene.draw();
    const std::vector<std::uint8_t> byRenderer = surface.read();
    if (const char* shot = std::getenv("LATCHKEY_BENCHMARK_SHOT")) surface.save(shot);  // To look at.
    constexpr int kRounding = 8;
    int differing = 0;
    // Four bytes to a pixel, with alpha left out. A channel of 100 against 108 still counts as
    // equal, 109 does not, and the break counts a pixel once however many channels differ.
    for (std::size_t i = 0; i < byHand.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(int(byHand[i + c]) - int(byRenderer[i + c])) > kRounding) {
                ++differing;
                break;
            }
        }
    }
    state.counters["differing_pixels"] = differing;
    const double n = static_cast<double>(state.iterations());
    const double bareMs = std::chrono::duration<double, std::milli>(bareTime).count() / n;
    const double rendererMs = std::chrono::duration<double, std::milli>(rendererTime).count() / n;
    state.counters["bare_ms"] = bareMs;
    state.counters["renderer_ms"] = rendererMs;
    state.counters["ratio"] = rendererMs / bareMs;
    state.counters["draw_calls"] = scene.renderer->lastFrame().drawCalls;
    std::fprintf(stderr, "bare GL %.3f ms, renderer %.3f ms, ratio %.2f, %d draw calls, %d pixels differ\n", bareMs,
                 rendererMs, rendererMs / bareMs, scene.renderer->lastFrame().drawCalls, differing);
    // One differing pixel is enough to fail. The figures are already printed by then, so a failed
    // run still shows them.
    if (differing > 0) state.SkipWithError("the renderer and bare GL drew different pictures");
    if (rendererMs > 1.5 * bareMs) state.SkipWithError("the renderer takes more than 1.5 times bare GL");
}
// The library may call the whole function several times while it settles on an iteration count, so
// the setup and the comparison repeat with it.
BENCHMARK(backdropAnd150Sprites)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace lk
