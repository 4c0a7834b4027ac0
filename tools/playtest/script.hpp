#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/game.hpp"
#include "engine/render/offscreen.hpp"

namespace lk::playtest {

/// One line of a script: a verb and its words.
struct Step {
    int line = 0;
    std::string text;  ///< The line as written, for messages.
    std::string verb;
    std::vector<std::string> words;
};

/// Reads a script; throws `std::runtime_error` naming the line of a step that cannot be read.
std::vector<Step> parseScript(const std::string& text, const std::string& file);

/// What a condition of `until` and `expect` found.
struct Finding {
    bool holds = false;
    std::string found;  ///< What was there instead, for a failure's message.
};

/// Conditions that scripts can wait for or expect, by name. Areas of the game add their own.
class Conditions {
public:
    using Check = std::function<Finding(Engine&, const std::vector<std::string>& words)>;
    static void add(const std::string& name, Check check);
    static const Check* find(const std::string& name);
    static std::vector<std::string> names();
};

/// Plays scripts on a game, through the same input path as a player's fingers.
class Player {
public:
    explicit Player(Game& game) : game_(game) {}

    /// Lets `shot NAME` save what was last drawn into `surface` as DIR/NAME.png. Without it, shots are skipped.
    void saveShots(const OffscreenSurface& surface, std::filesystem::path folder) {
        surface_ = &surface;
        shots_ = std::move(folder);
    }

    /// Plays the steps; false with `failure()` set at the first step that fails.
    bool play(const std::vector<Step>& steps, const std::string& file);
    const std::string& failure() const { return failure_; }

    /// Ticks the engine `n` times, failing on a logged engine fault.
    bool ticks(int n);

private:
    bool run(const Step& step);
    bool fail(const Step& step, const std::string& message);
    /// A target as a screen point: "x,y" pixels, "50%,50%" of the screen, or the path of an object on screen.
    std::optional<glm::vec2> pointOf(const std::string& target, std::string& why);
    Finding check(const std::vector<std::string>& words);
    void pointer(InputEvent::Kind kind, glm::vec2 at, int finger = 0);

    Game& game_;
    const OffscreenSurface* surface_ = nullptr;  ///< Where the game draws when pictures are asked for.
    std::filesystem::path shots_;
    std::string file_;
    std::string failure_;
    int faultsBefore_ = 0;
    glm::vec2 lastPoint_{0.0F};
};

}  // namespace lk::playtest
