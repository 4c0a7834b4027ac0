#include "app/desktop_window.hpp"

#include <chrono>
#include <thread>
#include <utility>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "app/game.hpp"
#include "engine/base/log.hpp"
#include "engine/render/renderer.hpp"
#include "platform/desktop/desktop_host.hpp"
#include "platform/desktop/input_stand_in.hpp"

namespace lk {
namespace {

/// Ticks caught up at most after a stall, so that a long pause does not fast-forward the game.
constexpr int kMostCatchUpTicks = 4;

class Window {
public:
    Window(int width, int height, bool fullscreen) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw std::runtime_error(std::string("the window system cannot start: ") + SDL_GetError());
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Latchkey", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (window_ == nullptr) throw std::runtime_error(std::string("no window can be opened: ") + SDL_GetError());
        context_ = SDL_GL_CreateContext(window_);
        if (context_ == nullptr) {
            throw std::runtime_error(std::string("this machine offers no usable OpenGL ES 3 drawing: ") +
                                     SDL_GetError());
        }
        SDL_GL_SetSwapInterval(1);
    }
    ~Window() {
        if (context_ != nullptr) SDL_GL_DeleteContext(context_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }

    /// The drawable size in pixels, which differs from the window's size on high-density displays.
    void drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
    /// Pixels of the drawable per unit of window coordinates.
    float pixelScale() const {
        int w = 0;
        int h = 0;
        int dw = 0;
        int dh = 0;
        SDL_GetWindowSize(window_, &w, &h);
        drawableSize(dw, dh);
        return w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0F;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

/// The first accelerometer that SDL offers, if any: phones and some tablets have one.
class MotionSensor {
public:
    MotionSensor() {
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
        for (int i = 0; i < SDL_NumSensors() && sensor_ == nullptr; ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
        }
        if (sensor_ != nullptr) logInfo("app", "tilting with the sensor {}", SDL_SensorGetName(sensor_));
    }
    ~MotionSensor() {
        if (sensor_ != nullptr) SDL_SensorClose(sensor_);
    }
    MotionSensor(const MotionSensor&) = delete;
    MotionSensor& operator=(const MotionSensor&) = delete;

    /// The latest reading, in the game's terms.
    std::optional<glm::vec3> read() const {
        std::array<float, 3> data{};
        if (sensor_ == nullptr || SDL_SensorGetData(sensor_, data.data(), 3) != 0) return std::nullopt;
        return accelerationFromSensor({data[0], data[1], data[2]});
    }

private:
    SDL_Sensor* sensor_ = nullptr;
};

std::optional<Key> keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_r:
            return Key::R;
        default:
            return std::nullopt;
    }
}

/// Keeps the engine's screen at the drawable's size in pixels, which follows resizing and the density of the
/// display that the window is on.
void followDrawableSize(const Window& window, Engine& engine) {
    int w = 0;
    int h = 0;
    window.drawableSize(w, h);
    Screen& screen = engine.screen();
    screen.width = w;
    screen.height = h;
    float dpi = 0.0F;
    const int display = SDL_GetWindowDisplayIndex(window.handle());
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0F) screen.dpi = dpi;
}

/// What the window's events leave behind for the next ones.
struct WindowState {
    bool minimised = false;
    std::chrono::steady_clock::time_point hiddenSince;  ///< When the window was minimised.
    bool backTaken = false;  ///< The platform took the Back press that is held: its release is its own too.
};

/// Translates one window event into the engine's terms, the pointer and the tilt through the stand-in for a phone;
/// returns false when the player closes the window.
bool translate(const SDL_Event& e, Game& game, const Window& window, InputStandIn& standIn, WindowState& state) {
    Engine& engine = game.engine();
    Input& input = engine.input();
    const float scale = window.pixelScale();
    const auto height = static_cast<float>(engine.screen().height);
    auto point = [&](float x, float y) { return glm::vec2(x * scale, height - y * scale); };
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // Real touches arrive as finger events.
            const int finger = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
            if (finger < 0) break;
            standIn.mouseButton(finger, e.type == SDL_MOUSEBUTTONDOWN,
                                point(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            standIn.mouseMoved(point(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        }
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
            standIn.wheel(flip * e.wheel.preciseY, point(static_cast<float>(x), static_cast<float>(y)));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const glm::vec2 at(e.tfinger.x * static_cast<float>(engine.screen().width), height * (1.0F - e.tfinger.y));
            if (e.type == SDL_FINGERDOWN) {
                standIn.fingerDown(e.tfinger.fingerId, at);
            } else if (e.type == SDL_FINGERUP) {
                standIn.fingerUp(e.tfinger.fingerId, at);
            } else {
                standIn.fingerMoved(e.tfinger.fingerId, at);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat != 0) break;
            if (const auto key = keyOf(e.key.keysym.sym)) {
                // Escape is the phone's Back key: the platform's own screens over the game take it first.
                if (*key == Key::Escape && e.type == SDL_KEYDOWN && game.takeBackKey()) {
                    state.backTaken = true;
                    break;
                }
                if (*key == Key::Escape && e.type == SDL_KEYUP && std::exchange(state.backTaken, false)) break;
                InputEvent event;
                event.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
                event.key = *key;
                input.queue(event);
                standIn.keyChanged(*key, e.type == SDL_KEYDOWN);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!state.minimised) {
                        state.minimised = true;
                        state.hiddenSince = std::chrono::steady_clock::now();
                        engine.pause(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (state.minimised) {
                        state.minimised = false;
                        const std::chrono::duration<double> away = std::chrono::steady_clock::now() - state.hiddenSince;
                        engine.pause(false, away.count());
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    standIn.releaseAll();
                    engine.focus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.focus(true);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int w = 0;
                    int h = 0;
                    window.drawableSize(w, h);
                    engine.screen().width = w;
                    engine.screen().height = h;
                    break;
                }
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return true;
}

/// Asks the player, on a plain prompt that charges nothing, whether to complete a test purchase.
bool askToBuy(const Window& window, const PurchasePrompt& prompt) {
    const std::string message = "Buy \"" + prompt.product + "\"?";
    const std::string heading(PurchasePrompt::kHeading);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Buy"},
    };
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, window.handle(), heading.c_str(), message.c_str(),
                                  SDL_arraysize(buttons),     buttons,         nullptr};
    int chosen = 0;
    return SDL_ShowMessageBox(&data, &chosen) == 0 && chosen == 1;
}

}  // namespace

int runInWindow(Game& game, bool fullscreen) {
    Engine& engine = game.engine();
    Window window(game.options().width, game.options().height, fullscreen);
    followDrawableSize(window, engine);
    logInfo("app", "drawing with {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    InputStandIn standIn;
    const MotionSensor sensor;
    std::vector<InputEvent> standInEvents;
    // A renderer that cannot start says why before the game begins, rather than drawing nothing.
    if (auto* renderer = engine.system<Renderer>()) renderer->prepare();
    // A damaged store set aside, or settings that could not be read: the player hears of it before playing.
    if (!game.notice().empty()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Latchkey", game.notice().c_str(), window.handle());
    }
    game.start();

    using Clock = std::chrono::steady_clock;
    const auto tick = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Time::kTick));
    auto next = Clock::now();
    WindowState state;
    bool running = true;
    while (running && !engine.quitRequested()) {
        SDL_Event e;
        // While minimised the game draws nothing and waits for the window to come back.
        if (state.minimised ? SDL_WaitEventTimeout(&e, 250) != 0 : SDL_PollEvent(&e) != 0) {
            do {
                running = translate(e, game, window, standIn, state) && running;
            } while (SDL_PollEvent(&e) != 0);
        }
        if (state.minimised) {
            next = Clock::now();
            continue;
        }
        if (const auto prompt = game.host().purchasePrompt()) {
            game.host().answerPurchase(askToBuy(window, *prompt));
            next = Clock::now();  // The prompt held the loop; the game does not catch up on that time.
        }
        const auto now = Clock::now();
        if (now < next) {
            std::this_thread::sleep_until(next);
            continue;
        }
        followDrawableSize(window, engine);
        int caughtUp = 0;
        while (Clock::now() >= next && caughtUp < kMostCatchUpTicks) {
            if (const auto reading = sensor.read()) standIn.sensorReading(*reading);
            standInEvents.clear();
            standIn.tick(standInEvents);
            for (const InputEvent& event : standInEvents) engine.input().queue(event);
            engine.tick();
            next += tick;
            ++caughtUp;
        }
        if (Clock::now() >= next) next = Clock::now() + tick;  // A stall: do not chase the lost time.
        SDL_GL_SwapWindow(window.handle());
    }
    engine.quit();
    return 0;
}

}  // namespace lk
