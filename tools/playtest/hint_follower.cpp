#include "playtest/hint_follower.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "level/hints/hint_visuals.hpp"
#include "level/hints/pointer_anim.hpp"

namespace lk::playtest {
namespace {

/// Game seconds that the follower waits for a visual after a gesture or a hint: the plan's wait before a step
/// (up to 3.5 s), the zoom-out and the visual's own fade-in.
constexpr float kPatience = 6.0F;
/// Game seconds that one finger loop may take: two fades of about 33 frames, the press and the slide.
constexpr float kFingerLoop = 8.0F;
/// Game seconds between a tap pointer or a bubble showing and the tap: a quick player's reaction.
constexpr float kReaction = 0.5F;
/// Game seconds that a drag rests on its start and on its destination.
constexpr float kDragRest = 0.3F;
/// Steps of a drag's slide, one a tick: 0.6 s, a finger's easy pace.
constexpr int kDragMoves = 36;
/// Loops that a finger is watched for one that starts where the camera shows it.
constexpr int kFingerLoops = 3;
/// Game seconds that a sparkle's route may take before it hides.
constexpr float kSparkleRoute = 12.0F;
/// A sparkle that stands still this long while shown has ended its route.
constexpr float kSparkleStill = 3.0F;
/// World units: a finger that slides less than this shows a tap.
constexpr float kTapSlide = 0.15F;
/// Pixels: a visual that stands within this of where it was followed is the one followed.
constexpr float kSamePlace = 10.0F;
/// Below this alpha a picture counts as not shown.
constexpr float kShownAlpha = 0.02F;
/// Hints that one room may take before the follower gives up.
constexpr int kMostHints = 40;
/// Rounds in a row in which a hint plays and shows nothing to do, before the follower gives up.
constexpr int kMostIdleRounds = 3;
/// Times in a row that `follow` may find its visual hidden before it showed a gesture.
constexpr int kMostVanished = 3;
/// Game seconds that solving one room by hints may take.
constexpr float kMostSeconds = 300.0F;
/// The same gesture made this many times in a row changes nothing that the hints show.
constexpr int kMostRepeats = 4;

constexpr const char* kFinishGame = "/MainCanvas/FinishGame";
constexpr const char* kGuidePage = "/LevelCanvas/LevelUI/tutorialBackground";
/// Game seconds between two taps on a guide's page: it turns one page a tap once the page has shown.
constexpr float kPageTurn = 1.0F;
constexpr const char* kDialogs = "/LevelCanvas/LevelUIDialogs";
constexpr const char* kHelp = "/LevelCanvas/LevelUIDialogs/Help";

bool spriteShown(const Object& o) {
    const Sprite* s = o.get<Sprite>();
    return s != nullptr && o.activeInHierarchy() && s->enabled() && !s->spriteName().empty() &&
           s->color.a * s->materialColor.a > kShownAlpha;
}

/// The picture of a finger: its first child's when it has children, else its own.
const Object& fingerPicture(const Object& finger) { return finger.childCount() > 0 ? finger.child(0) : finger; }

std::optional<glm::vec2> onScreen(const Object& o) {
    if (const auto* rect = o.get<RectTransform>(); rect != nullptr && rect->canvas() != nullptr) {
        const auto corners = rect->worldCorners();
        return rect->canvas()->toScreen((corners[0] + corners[2]) * 0.5F);
    }
    Camera* camera = Camera::main();
    if (camera == nullptr) return std::nullopt;
    const glm::vec3 p = camera->worldToScreenPoint(o.transform().position());
    if (p.z <= 0.0F) return std::nullopt;
    return glm::vec2(p.x, p.y);
}

std::optional<glm::vec2> onScreen(const glm::vec3& world) {
    Camera* camera = Camera::main();
    if (camera == nullptr) return std::nullopt;
    const glm::vec3 p = camera->worldToScreenPoint(world);
    if (p.z <= 0.0F) return std::nullopt;
    return glm::vec2(p.x, p.y);
}

std::string pixels(glm::vec2 p) { return fmt::format("{:.1f},{:.1f}", p.x, p.y); }

const char* kindName(HintVisual::Kind kind) {
    switch (kind) {
        case HintVisual::Kind::TapPointer:
            return "the tap pointer";
        case HintVisual::Kind::Finger:
            return "the finger";
        case HintVisual::Kind::Sparkle:
            return "the sparkle";
        case HintVisual::Kind::Bubble:
            return "a speech bubble";
        case HintVisual::Kind::Turn:
            return "a turning finger";
        case HintVisual::Kind::Guide:
            return "the guide's page";
    }
    return "a visual";
}

int ticksFor(float seconds) { return static_cast<int>(std::ceil(seconds / Time::kTick)); }

}  // namespace

const Object* guidePage(Engine& engine) {
    const Object* page = findObject(engine, kGuidePage);
    return page != nullptr && page->activeInHierarchy() ? page : nullptr;
}

HintFollower::HintFollower(Player& player, std::function<Object*()> room, std::string file)
    : player_(player), room_(std::move(room)), file_(std::move(file)) {}

std::vector<HintVisual> HintFollower::shownVisuals(Object& room) {
    std::vector<HintVisual> shown;
    room.visit(
        [&shown](Object& o) {
            std::optional<HintVisual::Kind> kind;
            if (o.tag() == "pointerKlik") {
                if (o.childCount() > 0 && spriteShown(o.child(0))) kind = HintVisual::Kind::TapPointer;
            } else if (o.get<PointerAnim>() != nullptr || o.get<PointerMoveBase>() != nullptr) {
                if (spriteShown(fingerPicture(o))) kind = HintVisual::Kind::Finger;
            } else if (o.get<PointerRotate>() != nullptr) {
                if (spriteShown(o) || (o.childCount() > 0 && spriteShown(o.child(0)))) kind = HintVisual::Kind::Turn;
            } else if (o.get<ChangePositionsDeley>() != nullptr) {
                if (spriteShown(o)) kind = HintVisual::Kind::Sparkle;
            } else if (const auto* bubble = o.get<OnEnableCloud>()) {
                // Only a bubble that shows its tap prompt asks for a tap; one without is a clue.
                const Label* prompt = bubble->tapToContinueField.get();
                if (prompt != nullptr && prompt->object().activeInHierarchy()) kind = HintVisual::Kind::Bubble;
            }
            if (!kind) return;
            const Object* at = &o;
            if (*kind == HintVisual::Kind::Bubble) {
                if (const Object* face = o.get<OnEnableCloud>()->objectForFade.get()) at = face;
            }
            if (const auto p = onScreen(*at)) shown.push_back(HintVisual{*kind, &o, *p});
        },
        false);
    return shown;
}

bool HintFollower::finished() const {
    const Object* screen = findObject(player_.game().engine(), kFinishGame);
    return screen != nullptr && screen->activeInHierarchy();
}

bool HintFollower::tick(std::string& problem) {
    if (player_.ticks(1)) return true;
    problem = "the engine logged a fault: " + player_.lastFault();
    return false;
}

bool HintFollower::stale(const HintVisual& visual) const {
    for (const HintVisual& f : followed_) {
        if (f.object != visual.object) continue;
        // A finger moves all the time, so once followed it stays followed until the next hint.
        if (visual.kind == HintVisual::Kind::Finger || glm::distance(f.screen, visual.screen) < kSamePlace) return true;
    }
    return false;
}

std::optional<HintVisual> HintFollower::waitForFresh(float seconds, std::string& problem) {
    const int limit = ticksFor(seconds);
    for (int i = 0; i <= limit; ++i) {
        if (finished()) return std::nullopt;
        if (const Object* page = guidePage(player_.game().engine())) {
            if (const auto p = onScreen(*page)) return HintVisual{HintVisual::Kind::Guide, page, *p};
        }
        if (Object* room = room_()) {
            // A visual that hid is forgotten, so that it counts again when it shows again.
            const std::vector<HintVisual> shown = shownVisuals(*room);
            std::erase_if(followed_, [&shown](const HintVisual& f) {
                return std::none_of(shown.begin(), shown.end(),
                                    [&f](const HintVisual& s) { return s.object == f.object; });
            });
            for (const HintVisual& v : shown) {
                if (!stale(v)) return v;
            }
        }
        if (i < limit && !tick(problem)) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Gesture> HintFollower::watchFinger(const Object& finger, std::string& problem) {
    const Object& picture = fingerPicture(finger);
    const int limit = ticksFor(kFingerLoop);
    auto shown = [&finger, &picture] { return finger.activeInHierarchy() && spriteShown(picture); };
    // A loop whose start lies where the camera cannot show it is not one that the player sees.
    glm::vec3 unseen{0.0F};
    for (int loop = 0; loop < kFingerLoops; ++loop) {
        // Seen in the middle of a loop, the finger is watched from the start of the next one.
        int i = 0;
        for (; i < limit && shown(); ++i) {
            if (!tick(problem)) return std::nullopt;
        }
        for (; i < limit && finger.activeInHierarchy() && !shown(); ++i) {
            if (!tick(problem)) return std::nullopt;
        }
        if (!shown()) {
            vanished_ = true;  // hidden by the room before it showed a whole gesture: nothing to do
            return std::nullopt;
        }
        const glm::vec3 start = finger.transform().position();
        glm::vec3 farthest = start;
        for (int k = 0; k < limit && shown(); ++k) {
            const glm::vec3 here = finger.transform().position();
            if (glm::distance(here, start) > glm::distance(farthest, start)) farthest = here;
            if (!tick(problem)) return std::nullopt;
        }
        const auto from = onScreen(start);
        const auto to = onScreen(farthest);
        if (!from || !to) {
            unseen = from ? farthest : start;
            continue;
        }
        Gesture g;
        g.drag = glm::distance(start, farthest) >= kTapSlide;
        g.from = *from;
        g.to = g.drag ? *to : *from;
        g.what = g.drag ? "the finger slides from " + pixels(g.from) + " to " + pixels(g.to)
                        : "the finger presses at " + pixels(g.from);
        return g;
    }
    problem = fmt::format(
        "the finger at {} showed no gesture in front of the camera in {} loops: they pass ({:.2f}, "
        "{:.2f}, {:.2f}), which the camera cannot show",
        finger.path(), kFingerLoops, unseen.x, unseen.y, unseen.z);
    return std::nullopt;
}

std::optional<std::vector<glm::vec2>> HintFollower::watchSparkle(const Object& sparkle, std::string& problem) {
    std::vector<glm::vec3> places;
    glm::vec3 last = sparkle.transform().position();
    int still = 0;
    const int limit = ticksFor(kSparkleRoute);
    for (int i = 0; i < limit && spriteShown(sparkle); ++i) {
        const glm::vec3 here = sparkle.transform().position();
        still = glm::distance(here, last) < 1e-4F ? still + 1 : 0;
        last = here;
        // A place counts once the sparkle rests there for two ticks.
        if (still == 1 && (places.empty() || glm::distance(places.back(), here) > 0.05F)) places.push_back(here);
        if (still >= ticksFor(kSparkleStill) && !places.empty()) break;
        if (!tick(problem)) return std::nullopt;
    }
    std::vector<glm::vec2> taps;
    for (const glm::vec3& p : places) {
        if (const auto s = onScreen(p)) taps.push_back(*s);
    }
    if (taps.empty() && places.empty()) {
        vanished_ = true;  // hidden before it rested anywhere
    } else if (taps.empty()) {
        problem = "the sparkle at " + sparkle.path() + " rested nowhere on screen";
    }
    return taps;
}

std::string HintFollower::make(const Gesture& gesture) {
    auto same = [&gesture](const Gesture& g) {
        return g.drag == gesture.drag && glm::distance(g.from, gesture.from) < kSamePlace &&
               glm::distance(g.to, gesture.to) < kSamePlace;
    };
    int repeats = 0;
    for (auto g = gestures_.rbegin(); !gesture.page && g != gestures_.rend() && same(*g); ++g) ++repeats;
    if (repeats >= kMostRepeats) {
        return fmt::format("the hints show the same gesture again and again, and nothing changes: {}", gesture.what);
    }
    gestures_.push_back(gesture);
    const std::string label = file_ + " (" + gesture.what + ")";
    if (!gesture.drag) {
        if (!player_.perform("tap " + pixels(gesture.from), label)) return player_.failure();
        return {};
    }
    // A finger's pace: it rests a moment on the start, slides, and rests on the destination before it lifts, so that
    // an item taken from the bar comes into the hand and a place feels what is let go on it.
    std::vector<std::string> lines = {"press " + pixels(gesture.from), fmt::format("wait {}", kDragRest)};
    for (int i = 1; i <= kDragMoves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kDragMoves);
        lines.push_back("move " + pixels(gesture.from + (gesture.to - gesture.from) * t));
    }
    lines.push_back(fmt::format("wait {}", kDragRest));
    lines.push_back("release " + pixels(gesture.to));
    for (const std::string& line : lines) {
        if (!player_.perform(line, label)) return player_.failure();
    }
    return {};
}

std::string HintFollower::follow(const HintVisual& visual) {
    std::string problem;
    if (visual.kind == HintVisual::Kind::Guide) {
        Gesture tap{false, visual.screen, visual.screen, "the guide's page waits for a tap", true};
        if (std::string made = make(tap); !made.empty()) return made;
        return player_.perform(fmt::format("wait {}", kPageTurn), file_) ? std::string() : player_.failure();
    }
    followed_.push_back(visual);
    switch (visual.kind) {
        case HintVisual::Kind::TapPointer:
        case HintVisual::Kind::Bubble: {
            // A quick player's reaction; the place is read again after it, since the pointer follows its target.
            if (!player_.perform(fmt::format("wait {}", kReaction), file_)) return player_.failure();
            if (!visual.object->activeInHierarchy()) {
                vanished_ = true;
                return {};
            }
            const glm::vec2 at = onScreen(*visual.object).value_or(visual.screen);
            followed_.back().screen = at;
            return make(Gesture{false, at, at, std::string(kindName(visual.kind)) + " shows " + pixels(at)});
        }
        case HintVisual::Kind::Finger: {
            const auto gesture = watchFinger(*visual.object, problem);
            if (!gesture) return problem;
            followed_.back().screen = gesture->from;
            return make(*gesture);
        }
        case HintVisual::Kind::Sparkle: {
            const auto places = watchSparkle(*visual.object, problem);
            if (!places || places->empty()) return problem;
            for (const glm::vec2& p : *places) {
                if (std::string made = make(Gesture{false, p, p, "the sparkle rests at " + pixels(p)}); !made.empty())
                    return made;
            }
            return {};
        }
        case HintVisual::Kind::Turn:
        case HintVisual::Kind::Guide:
            break;
    }
    return std::string(kindName(visual.kind)) + " at " + visual.object->path() +
           " shows a gesture that only a room's hints script can make";
}

std::string HintFollower::takeHint() {
    // Written out whole: GCC 12 warns wrongly about joining texts here.
    // The hint button is tapped where it shows, whatever stands over it there: a tutorial shows its own copy of it.
    static const std::string kHintButton = "/LevelCanvas/LevelUI/hint";
    static const std::string kShown = fmt::format("until active {} within 3", kHelp);
    static const std::string kUse = fmt::format("tap {}/panel/hint", kHelp);
    static const std::string kClose = fmt::format("tap {}/panel/close", kHelp);
    static const std::string kButton = fmt::format("{}/panel/hint", kHelp);
    static const std::string kSettle = "wait 0.3";
    const std::string taking = fmt::format("{} (taking a hint)", file_);
    const std::string closing = fmt::format("{} (closing the help dialog)", file_);
    const Object* hintButton = findObject(player_.game().engine(), kHintButton);
    if (hintButton == nullptr || !hintButton->activeInHierarchy()) {
        return fmt::format(
            "the level's hint button {} is not shown, and no hint visual waits: what the room asks for "
            "now belongs in its hints script",
            kHintButton);
    }
    const std::optional<glm::vec2> at = onScreen(*hintButton);
    if (!at) return fmt::format("the level's hint button {} is not on screen", kHintButton);
    if (!player_.perform("tap " + pixels(*at), taking) || !player_.perform(kShown, taking) ||
        !player_.perform(kSettle, taking)) {
        return player_.failure();
    }
    const Object* use = findObject(player_.game().engine(), kButton);
    const Button* button = use != nullptr ? use->get<Button>() : nullptr;
    if (button == nullptr) return fmt::format("the help dialog has no hint button at {}", kButton);
    if (!button->interactable) {
        if (!player_.perform(kClose, closing) || !player_.perform(kSettle, closing)) return player_.failure();
        return "the help dialog's hint button is off: a hint still plays";
    }
    if (!player_.perform(kUse, taking) || !player_.perform(kSettle, taking)) return player_.failure();
    const Object* dialogs = findObject(player_.game().engine(), kDialogs);
    if (dialogs != nullptr && dialogs->activeInHierarchy()) {
        if (!player_.perform(kClose, closing)) return player_.failure();
        return "the help dialog refused the hint";
    }
    ++hintsTaken_;
    followed_.clear();
    return {};
}

std::string HintFollower::followOnce() {
    for (int attempt = 0; attempt < kMostVanished; ++attempt) {
        std::string problem;
        vanished_ = false;
        const auto visual = waitForFresh(kPatience, problem);
        if (!problem.empty()) return problem;
        if (!visual) {
            if (finished()) return "the level-complete screen shows already";
            return fmt::format("no hint visual showed within {} s", kPatience);
        }
        std::string made = follow(*visual);
        if (!made.empty() || !vanished_) return made;
    }
    return "the hint visuals hid each time before they showed a whole gesture";
}

std::string HintFollower::solve() {
    const std::uint64_t started = player_.game().engine().time().frameCount();
    int idleRounds = 0;
    while (!finished()) {
        if (player_.game().engine().time().frameCount() - started >
            static_cast<std::uint64_t>(ticksFor(kMostSeconds))) {
            return fmt::format("the room was not solved after {} s of game time and {} hints", kMostSeconds,
                               hintsTaken_);
        }
        std::string problem;
        if (const auto visual = waitForFresh(kPatience, problem)) {
            vanished_ = false;
            if (std::string made = follow(*visual); !made.empty()) return made;
            if (!vanished_) idleRounds = 0;
            continue;
        }
        if (!problem.empty()) return problem;
        if (finished()) break;
        if (hintsTaken_ >= kMostHints) {
            return fmt::format("{} hints were taken and the level-complete screen does not show", hintsTaken_);
        }
        const std::string refused = takeHint();
        if (refused.empty()) continue;
        if (refused.find("still plays") == std::string::npos) return refused;
        // The hint still plays and shows only what was followed: it asks for that again.
        Object* room = room_();
        const std::vector<HintVisual> shown = room != nullptr ? shownVisuals(*room) : std::vector<HintVisual>{};
        if (shown.empty()) {
            if (++idleRounds >= kMostIdleRounds) {
                return "a hint plays but shows nothing to tap or drag: a gesture, a skill or a clue belongs in the "
                       "room's hints script";
            }
            continue;
        }
        followed_.clear();
        if (std::string made = follow(shown.front()); !made.empty()) return made;
    }
    return {};
}

}  // namespace lk::playtest
