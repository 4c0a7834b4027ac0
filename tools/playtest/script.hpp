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
#include "playtest/steering.hpp"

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

/// Finds an object by its path. A path that starts with "/" begins at the scene roots; any other path is looked for
/// first under the scope that a player has set (the room in play, in room runs), then from the scene roots.
Object* findObject(Engine& engine, const std::string& path);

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
    /// A step that another part of the run plays, such as "hint" and "follow" of a room's hints script. It returns
    /// an empty text when done, or what went wrong.
    using Verb = std::function<std::string(const Step&)>;

    /// Watches the log for faults while it lives, to tell what a failed step found.
    explicit Player(Game& game);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// Lets `shot NAME` save what was last drawn into `surface` as DIR/NAME.png. Without it, shots are skipped.
    void saveShots(const OffscreenSurface& surface, std::filesystem::path folder) {
        surface_ = &surface;
        shots_ = std::move(folder);
    }

    /// Plays the steps; false with `failure()` set at the first step that fails.
    bool play(const std::vector<Step>& steps, const std::string& file);
    const std::string& failure() const { return failure_; }
    Game& game() { return game_; }

    /// Ticks the engine `n` times, failing on a logged engine fault.
    bool ticks(int n);

    /// Plays one step as part of `file`; false with `failure()` set.
    bool perform(const Step& step, const std::string& file);
    /// Plays one step written as a script line, such as "tap /MainCanvas/StartScreen/play", as part of `file`.
    bool perform(const std::string& line, const std::string& file);
    /// Relative paths are looked for under this object first, while it exists.
    void scopeTo(std::function<Object*()> scope);
    /// Called after every tick, for watchers such as the pictures of a room run.
    void everyTick(std::function<void()> watch) { watch_ = std::move(watch); }
    void addVerb(const std::string& verb, Verb run) { verbs_[verb] = std::move(run); }
    /// Counts faults from now on only; what was logged before is not this player's.
    void forgiveEarlierFaults();
    /// Sets the failure to `message`; returns false.
    bool fails(std::string message) {
        failure_ = std::move(message);
        return false;
    }
    /// The last fault logged, as it was written.
    const std::string& lastFault() const;

    /// A target as a screen point: "x,y" pixels, "50%,50%" of the screen, or the path of an object on screen.
    std::optional<glm::vec2> pointOf(const std::string& target, std::string& why);

private:
    bool run(const Step& step);
    /// Taps arrows, as a player's eye guides them, until a condition holds (`steerWay`).
    bool steer(const Step& step);
    bool fail(const Step& step, const std::string& message);
    Finding check(const std::vector<std::string>& words);
    void pointer(InputEvent::Kind kind, glm::vec2 at, int finger = 0);

    Game& game_;
    const OffscreenSurface* surface_ = nullptr;  ///< Where the game draws when pictures are asked for.
    std::filesystem::path shots_;
    std::string file_;
    std::string failure_;
    int faultsBefore_ = 0;
    glm::vec2 lastPoint_{0.0F};
    std::function<void()> watch_;
    std::map<std::string, Verb> verbs_;
};

}  // namespace lk::playtest
