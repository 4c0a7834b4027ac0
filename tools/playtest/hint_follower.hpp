#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "playtest/script.hpp"

namespace lk::playtest {

/// What a hint shows on screen, found by its drawing: the tap pointer, the finger, the sparkle or a speech bubble
/// that waits for a tap; and the guide's page of a tutorial, which waits for a tap anywhere. The follower sees only
/// whether these are shown and where; it never reads the step plan.
struct HintVisual {
    enum class Kind { TapPointer, Finger, Sparkle, Bubble, Turn, Guide };
    Kind kind = Kind::TapPointer;
    const Object* object = nullptr;
    glm::vec2 screen{0.0F};  ///< Pixels, bottom left at the origin.
};

/// One gesture that a hint asked for and the follower made.
struct Gesture {
    bool drag = false;
    glm::vec2 from{0.0F};  ///< Pixels.
    glm::vec2 to{0.0F};    ///< Pixels; the same as `from` for a tap.
    std::string what;      ///< How the visual showed it, for messages.
    bool page = false;     ///< Turns a guide's page, which may ask for the same tap many times.
};

/// The guide's page over the level, while it waits for a tap anywhere; null otherwise.
const Object* guidePage(Engine& engine);

/// Solves a room by taking hints through the real hint button and help dialog and doing only what the visuals show:
/// a tap where the tap pointer, a sparkle or a bubble's prompt shows, a drag along the finger's slide.
class HintFollower {
public:
    /// `room` finds the room in play; `file` names the run in messages.
    HintFollower(Player& player, std::function<Object*()> room, std::string file);

    /// Takes one hint: the level's hint button, then the help dialog's. Empty when one was spent; otherwise what
    /// stood in the way (a hint still plays, or the dialog refused).
    std::string takeHint();
    /// Waits for a hint visual not yet followed and does what it shows, once. Empty when done.
    std::string followOnce();
    /// Takes hints and follows them until the level-complete screen shows. Empty when it shows.
    std::string solve();
    /// The gestures made so far, for messages.
    const std::vector<Gesture>& gestures() const { return gestures_; }

    /// Every hint visual shown now under the room, in hierarchy order.
    static std::vector<HintVisual> shownVisuals(Object& room);

private:
    /// Ticks until a visual shows that was not followed yet, for at most `seconds`.
    std::optional<HintVisual> waitForFresh(float seconds, std::string& problem);
    bool stale(const HintVisual& visual) const;
    /// Reads the gesture of a visual by watching it, then makes it. Empty when made.
    std::string follow(const HintVisual& visual);
    std::optional<Gesture> watchFinger(const Object& finger, std::string& problem);
    std::optional<std::vector<glm::vec2>> watchSparkle(const Object& sparkle, std::string& problem);
    std::string make(const Gesture& gesture);
    bool tick(std::string& problem);
    /// Whether the help dialog can spend a hint now, as its hint button shows.
    bool finished() const;

    Player& player_;
    std::function<Object*()> room_;
    std::string file_;
    /// Visuals followed since the last hint was taken: their object and where they stood.
    std::vector<HintVisual> followed_;
    std::vector<Gesture> gestures_;
    int hintsTaken_ = 0;
    /// The visual being followed hid before it showed its gesture.
    bool vanished_ = false;
};

}  // namespace lk::playtest
