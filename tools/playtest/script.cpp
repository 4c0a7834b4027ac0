/*
 * Turns script text into steps and plays them on a running game by queueing input events and
 * ticking the engine. parseScript rejects unknown verbs up front; Player::run then resolves
 * targets to screen points with pointOf, queues events and moves time on through ticks, which
 * stops at a logged fault. The until, expect and steer steps ask the condition registry, whose
 * checks return a Finding that explains a failure. Registry, path scope and last fault text are
 * statics shared by the players of the process; the destructor of a Player clears the scope and
 * the log sink.
 */
#include "playtest/script.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <fmt/format.h>

#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/content.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/world_text.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"
#include "platform/desktop/input_stand_in.hpp"

namespace lk::playtest {
namespace {

/// Game seconds that `until` waits when the script does not say.
constexpr float kDefaultPatience = 60.0F;
/// Ticks between the points of a drag.
constexpr int kDragSteps = 12;

// Quotes toggle a flag and are dropped, so they can open in the middle of a word: a"b c"d gives
// the one word ab cd. A quote that is not closed runs to the end of the line.
std::vector<std::string> splitWords(const std::string& line) {
    // Words are split at blanks; a word in double quotes may hold blanks.
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool any = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Seeing a quote is enough to make a word, so "" yields an empty word instead of
            // vanishing and shifting the words after it.
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

// The whole text must be a number: 12 passes, while 12px, an empty text and a leading blank or
// plus sign fail. For 12px, out is already written when the test for leftovers fails, so use it
// only when this returns true.
bool number(const std::string& text, float& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

/// The scope of relative paths that the playing player has set, if any.
std::function<Object*()>& pathScope() {
    static std::function<Object*()> scope;
    return scope;
}

/// The last fault that the log took, for the message of a failed step.
std::string& lastFaultText() {
    static std::string text;
    return text;
}

/// Finds an object by path from the scene roots, active or not.
Object* objectAt(Engine& engine, const std::string& path) {
    std::string_view rest = path;
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    const auto slash = rest.find('/');
    const std::string_view first = rest.substr(0, slash);
    Object* found = nullptr;
    engine.forEachRoot([&](Object& root) {
        if (found != nullptr || root.name() != first) return;
        // With /Main/play, first is Main and findPath gets play. When a root of the right name
        // lacks the rest of the path, found stays null and the next root of that name is tried.
        found = slash == std::string_view::npos ? &root : root.findPath(rest.substr(slash + 1));
    });
    return found;
}

std::map<std::string, Conditions::Check>& registry() {
    // Built at first use, so a condition can be added even before main starts. Map entries keep
    // their addresses when others are added, so pointers from Conditions::find stay usable.
    static std::map<std::string, Conditions::Check> checks = [] {
        std::map<std::string, Conditions::Check> built;
        built["active"] = [](Engine& e, const std::vector<std::string>& w) -> Finding {
            Object* o = w.empty() ? nullptr : findObject(e, w[0]);
            if (o == nullptr) return {false, "no such object"};
            return {o->activeInHierarchy(), "it is inactive"};
        };
        built["inactive"] = [](Engine& e, const std::vector<std::string>& w) -> Finding {
            Object* o = w.empty() ? nullptr : findObject(e, w[0]);
            if (o == nullptr) return {false, "no such object"};
            return {!o->activeInHierarchy(), "it is active"};
        };
        built["exists"] = [](Engine& e, const std::vector<std::string>& w) -> Finding {
            return {!w.empty() && findObject(e, w[0]) != nullptr, "no such object"};
        };
        built["gone"] = [](Engine& e, const std::vector<std::string>& w) -> Finding {
            return {w.empty() || findObject(e, w[0]) == nullptr, "it is still there"};
        };
        built["scene"] = [](Engine& e, const std::vector<std::string>& w) -> Finding {
            return {!w.empty() && e.activeScene().name() == w[0], "the scene is " + e.activeScene().name()};
        };
        // "text PATH is WORDS" or "text PATH has WORDS": what a label on the screen says, all of it or in part.
        built["text"] = [](Engine& e, const std::vector<std::string>& w) -> Finding {
            if (w.size() < 3 || (w[1] != "is" && w[1] != "has")) return {false, "write: text PATH is|has WORDS"};
            Object* o = findObject(e, w[0]);
            if (o == nullptr) return {false, "no such object"};
            // A label of a screen, or a text drawn in a room.
            const std::string* shown = nullptr;
            if (const Label* label = o->get<Label>()) shown = &label->text;
            if (const WorldText* drawn = o->get<WorldText>(); shown == nullptr && drawn != nullptr)
                shown = &drawn->text;
            if (shown == nullptr) return {false, "it shows no text"};
            std::string wanted;
            // Joined with single blanks, so wording with wider gaps has to be quoted in the script
            // to survive the split.
            for (std::size_t i = 2; i < w.size(); ++i) wanted += (i > 2 ? " " : "") + w[i];
            const bool holds = w[1] == "is" ? *shown == wanted : shown->find(wanted) != std::string::npos;
            return {holds && o->activeInHierarchy(),
                    o->activeInHierarchy() ? "it says \"" + *shown + "\"" : "it is hidden"};
        };
        // "position PATH x|y|z between A B": where an object stands in the world, such as the camera that shows
        // the room.
        built["position"] = [](Engine& e, const std::vector<std::string>& w) -> Finding {
            float low = 0.0F;
            float high = 0.0F;
            // The length test rejects xy, which the search in xyz alone would accept.
            if (w.size() != 5 || w[1].size() != 1 || std::string("xyz").find(w[1]) == std::string::npos ||
                w[2] != "between" || !number(w[3], low) || !number(w[4], high)) {
                return {false, "write: position PATH x|y|z between LOW HIGH"};
            }
            Object* o = findObject(e, w[0]);
            if (o == nullptr) return {false, "no such object"};
            const glm::vec3 at = o->transform().position();
            const float value = at[static_cast<int>(std::string("xyz").find(w[1]))];
            // Positions are compared with a little slack for the rounding of glides and clamps.
            constexpr float kSlack = 1e-3F;
            return {value >= low - kSlack && value <= high + kSlack,
                    fmt::format("it stands at {:.3f} {:.3f} {:.3f}", at.x, at.y, at.z)};
        };
        return built;
    }();
    return checks;
}

/// The camera that shows `object`: the one drawn last that draws its layer and has it in view, else the main camera.
Camera* cameraShowing(const Object& object) {
    const auto cameras = Camera::all();
    const glm::vec3 at = object.transform().position();
    // Walks backwards so that the camera drawn last, whose picture lies on top, is tried first.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        Camera* camera = *it;
        if (((camera->cullingMask >> object.layer()) & 1) == 0) continue;
        const glm::vec3 v = camera->worldToViewportPoint(at);
        if (v.z >= camera->nearClip && v.x >= 0.0F && v.x <= 1.0F && v.y >= 0.0F && v.y <= 1.0F) return camera;
    }
    // No camera has the object in view; a fallback still lets pointOf compute a point and report
    // it as off screen.
    if (Camera* main = Camera::main()) return main;
    return cameras.empty() ? nullptr : cameras.front();
}

/// The first sprite drawn with a picture whose name starts with `picture`, on an active object.
Sprite* spriteShowing(Engine& engine, const std::string& picture) {
    for (Sprite* sprite : engine.findAll<Sprite>()) {
        // Names are matched by their start, so hero finds hero_run1 as well as hero_idle, and an
        // animated character is found whichever of its frames is showing.
        if (sprite->enabled() && !sprite->art.isNone() && sprite->art.fullName().starts_with(picture)) return sprite;
    }
    return nullptr;
}

}  // namespace

Object* findObject(Engine& engine, const std::string& path) {
    // An unset scope is skipped, because calling an empty std::function throws. A scope that
    // returns null or lacks the path falls through to the scene roots.
    if (!path.empty() && path.front() != '/' && pathScope()) {
        if (Object* scope = pathScope()()) {
            if (Object* found = scope->findPath(path)) return found;
        }
    }
    return objectAt(engine, path);
}

void Conditions::add(const std::string& name, Check check) { registry()[name] = std::move(check); }

const Conditions::Check* Conditions::find(const std::string& name) {
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> Conditions::names() {
    std::vector<std::string> names;
    for (const auto& [name, check] : registry()) names.push_back(name);
    return names;
}

// Reads everything before anything is played, so a misspelled verb throws before the script has
// touched the game. Wrong words after a verb are not noticed here but when run reaches the step.
std::vector<Step> parseScript(const std::string& text, const std::string& file) {
    // A verb must stand here as well as in Player::run: a handler given to addVerb under a name
    // missing from this list cannot be reached from script text.
    static const std::vector<std::string> verbs = {"tap",   "press", "move",   "release", "drag",   "pinch", "tilt",
                                                   "shake", "key",   "wait",   "until",   "expect", "pause", "resume",
                                                   "shot",  "hint",  "follow", "host",    "steer"};
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The cut comes before the words are split, so a # inside quotes ends the line too.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        Step step;
        step.line = number;
        step.text = line;
        step.verb = words.front();
        step.words.assign(words.begin() + 1, words.end());
        if (std::find(verbs.begin(), verbs.end(), step.verb) == verbs.end()) {
            throw std::runtime_error(file + ":" + std::to_string(number) + ": no step \"" + step.verb + "\"; " +
                                     nearestName(step.verb, verbs));
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// The sink is replaced for the whole process and captures nothing of this Player. The fault count
// is taken last, so faults logged earlier are not held against the run.
Player::Player(Game& game) : game_(game) {
    lastFaultText().clear();
    Log::setSink([](const LogLine& line) {
        static constexpr std::array<const char*, 5> kNames = {"debug", "info", "warning", "error", "fault"};
        const auto level = static_cast<std::size_t>(line.level);
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", level < kNames.size() ? kNames[level] : "?",
                     static_cast<int>(line.topic.size()), line.topic.data(), static_cast<int>(line.text.size()),
                     line.text.data());
        if (line.level == LogLevel::Fault) lastFaultText() = std::string(line.topic) + ": " + std::string(line.text);
    });
    faultsBefore_ = Log::faults();
}

// Sink and scope belong to the whole process, so keep one player alive at a time: the first to go
// clears them for the other as well.
Player::~Player() {
    Log::setSink({});
    pathScope() = {};
}

void Player::scopeTo(std::function<Object*()> scope) { pathScope() = std::move(scope); }

// Moves the baseline that ticks compares with. Without this, one logged fault makes later ticks
// fail too, since the count stays different.
void Player::forgiveEarlierFaults() { faultsBefore_ = Log::faults(); }

const std::string& Player::lastFault() const { return lastFaultText(); }

bool Player::perform(const Step& step, const std::string& file) {
    // A step made inside another, such as a hint script's "hint", leaves the outer step's file as it was.
    std::string outer = std::exchange(file_, file);
    const bool done = run(step);
    file_ = std::move(outer);
    return done;
}

bool Player::perform(const std::string& line, const std::string& file) {
    std::vector<Step> steps = parseScript(line, file);
    if (steps.size() != 1) throw std::logic_error("one step is expected: " + line);
    steps.front().line = 0;
    return perform(steps.front(), file);
}

bool Player::play(const std::vector<Step>& steps, const std::string& file) {
    file_ = file;
    for (const Step& step : steps) {
        if (!run(step)) return false;
    }
    return true;
}

// Compares the fault count after every tick, so the run stops at the tick that logged the fault
// and the watcher is not called for it. failure_ is not set here: callers add the step and the
// message through fail.
bool Player::ticks(int n) {
    for (int i = 0; i < n; ++i) {
        game_.engine().tick();
        if (Log::faults() != faultsBefore_) return false;
        if (watch_) watch_();
    }
    return true;
}

bool Player::fail(const Step& step, const std::string& message) {
    // Steps that the run makes itself have no line of a file.
    const std::string where = step.line > 0 ? file_ + ":" + std::to_string(step.line) : file_;
    failure_ = where + ": " + step.text + ": " + message;
    return false;
}

// The event is merely queued, so callers tick afterwards. The point is kept for a release without
// a target.
void Player::pointer(InputEvent::Kind kind, glm::vec2 at, int finger) {
    InputEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = at;
    game_.engine().input().queue(e);
    lastPoint_ = at;
}

// A target with a comma is tried as coordinates first and taken as a path if either half is no
// number. Coordinates are returned unchecked, while an object must be active, on screen and not
// covered; otherwise why names the obstacle.
std::optional<glm::vec2> Player::pointOf(const std::string& target, std::string& why) {
    const Screen& screen = game_.engine().screen();
    const auto comma = target.find(',');
    if (comma != std::string::npos) {
        std::string xs = target.substr(0, comma);
        std::string ys = target.substr(comma + 1);
        const bool relative = !xs.empty() && xs.back() == '%' && !ys.empty() && ys.back() == '%';
        if (relative) {
            xs.pop_back();
            ys.pop_back();
        }
        float x = 0;
        float y = 0;
        if (number(xs, x) && number(ys, y)) {
            if (relative)
                return glm::vec2(x / 100.0F * static_cast<float>(screen.width),
                                 y / 100.0F * static_cast<float>(screen.height));
            return glm::vec2(x, y);
        }
    }
    Object* object = findObject(game_.engine(), target);
    if (object == nullptr) {
        why = "there is no object " + target;
        return std::nullopt;
    }
    if (!object->activeInHierarchy()) {
        why = target + " is hidden";
        return std::nullopt;
    }
    // An element of the interface is tapped at the middle of its rectangle, as its canvas shows it, and must be the
    // topmost element there.
    if (auto* rect = object->get<RectTransform>(); rect != nullptr && rect->canvas() != nullptr) {
        const auto corners = rect->worldCorners();
        const glm::vec2 p = rect->canvas()->toScreen((corners[0] + corners[2]) * 0.5F);
        if (p.x < 0.0F || p.y < 0.0F || p.x >= static_cast<float>(screen.width) ||
            p.y >= static_cast<float>(screen.height)) {
            why = target + " is off screen";
            return std::nullopt;
        }
        const Object* reached = interfaceHit(p);
        // Being reached through a child or a parent is accepted: a button's label may lie on top
        // of it, and a label may be the target while its button takes the touch. A point where no
        // element is hit passes too.
        if (reached != nullptr && reached != object && !reached->isDescendantOf(*object) &&
            !object->isDescendantOf(*reached)) {
            why = target + " is covered by " + reached->path();
            return std::nullopt;
        }
        return p;
    }
    Camera* camera = Camera::main();
    if (camera == nullptr) {
        const auto cameras = Camera::all();
        if (!cameras.empty()) camera = cameras.front();
    }
    // A part of the world that a camera of its own shows, such as a screen inside a close-up, is seen through it.
    if (Camera* showing = cameraShowing(*object)) camera = showing;
    if (camera == nullptr) {
        why = "no camera shows " + target;
        return std::nullopt;
    }
    const glm::vec3 p = camera->worldToScreenPoint(object->transform().position());
    // A z of zero or less means the point is not in front of the camera, although x and y could
    // still look like a usable screen point.
    if (p.z <= 0.0F || p.x < 0.0F || p.y < 0.0F || p.x >= static_cast<float>(screen.width) ||
        p.y >= static_cast<float>(screen.height)) {
        why = target + " is off screen";
        return std::nullopt;
    }
    // A finger there reaches whatever lies nearest under that point, through the cameras as the game sees them. A
    // part with no collider of its own that is drawn on the object taking the touch, such as a dial's knob, is
    // reached through that object.
    const bool drawnPart = object->get<Collider>() == nullptr && object->get<Collider2D>() == nullptr;
    if (const auto hit = physics::underPointer(glm::vec2(p.x, p.y))) {
        const Object* reached = hit->object.get();
        // Unlike an interface element, a world object with a collider of its own may not be
        // covered by its parent.
        if (reached != nullptr && reached != object && !reached->isDescendantOf(*object) &&
            !(drawnPart && object->isDescendantOf(*reached))) {
            why = target + " is covered by " + reached->path();
            return std::nullopt;
        }
    }
    return glm::vec2(p.x, p.y);
}

// The first word picks the check and the rest are its arguments. A missing or unknown name counts
// as a condition that does not hold, so expect fails at once while until first waits out its
// patience.
Finding Player::check(const std::vector<std::string>& words) {
    if (words.empty()) return {false, "a condition is missing"};
    const Conditions::Check* check = Conditions::find(words[0]);
    if (check == nullptr)
        return {false, "no condition \"" + words[0] + "\"; " + nearestName(words[0], Conditions::names())};
    return (*check)(game_.engine(), std::vector<std::string>(words.begin() + 1, words.end()));
}

// Branches that return false have gone through fail, so failure_ is set. Built-in verbs are tested
// before verbs_, so a handler added under one of their names is not called.
bool Player::run(const Step& step) {
    const auto& w = step.words;
    auto point = [&](std::size_t i, glm::vec2& out) {
        if (i >= w.size()) return fail(step, "a target is missing");
        std::string why;
        const auto p = pointOf(w[i], why);
        if (!p) return fail(step, why);
        out = *p;
        return true;
    };
    auto tick = [&](int n) {
        if (ticks(n)) return true;
        return fail(step, "the engine logged a fault: " + lastFaultText());
    };
    glm::vec2 at{0.0F};
    if (step.verb == "tap") {
        if (!point(0, at)) return false;
        // Down and up go into separate ticks, so the game sees a finger held for one tick. The
        // move comes first so that the pointer is in place when it goes down.
        pointer(InputEvent::Kind::PointerMove, at);
        pointer(InputEvent::Kind::PointerDown, at);
        if (!tick(1)) return false;
        pointer(InputEvent::Kind::PointerUp, at);
        return tick(1);
    }
    if (step.verb == "press") {
        if (!point(0, at)) return false;
        pointer(InputEvent::Kind::PointerMove, at);
        pointer(InputEvent::Kind::PointerDown, at);
        return tick(1);
    }
    if (step.verb == "move") {
        if (!point(0, at)) return false;
        pointer(InputEvent::Kind::PointerMove, at);
        return tick(1);
    }
    if (step.verb == "release") {
        at = lastPoint_;
        if (!w.empty() && !point(0, at)) return false;
        pointer(InputEvent::Kind::PointerMove, at);
        pointer(InputEvent::Kind::PointerUp, at);
        return tick(1);
    }
    if (step.verb == "drag") {
        glm::vec2 to{0.0F};
        if (w.size() < 3 || w[1] != "to") return fail(step, "write: drag FROM to TO");
        // Both ends are fixed before the finger goes down, so a target that moves during the drag
        // is not followed.
        if (!point(0, at) || !point(2, to)) return false;
        pointer(InputEvent::Kind::PointerMove, at);
        pointer(InputEvent::Kind::PointerDown, at);
        if (!tick(1)) return false;
        for (int i = 1; i <= kDragSteps; ++i) {
            // The fraction runs from 1/12 to 1: from x 100 to x 220 the finger passes 110, 120 and
            // so on up to 220, one point a tick.
            pointer(InputEvent::Kind::PointerMove, at + (to - at) * (static_cast<float>(i) / kDragSteps));
            if (!tick(1)) return false;
        }
        pointer(InputEvent::Kind::PointerUp, to);
        return tick(1);
    }
    if (step.verb == "pinch") {
        float amount = 0;
        if (w.size() < 3 || w[1] != "by" || !number(w[2], amount)) return fail(step, "write: pinch TARGET by STEPS");
        if (!point(0, at)) return false;
        // The same two-finger pinch that a desktop player's wheel makes.
        InputStandIn fingers;
        fingers.mouseMoved(at);
        fingers.wheel(amount, at);
        std::vector<InputEvent> events;
        do {
            events.clear();
            fingers.tick(events);
            for (const InputEvent& e : events) {
                if (e.kind != InputEvent::Kind::Wheel) game_.engine().input().queue(e);
            }
            if (!tick(1)) return false;
        } while (fingers.pinching());
        return tick(1);
    }
    if (step.verb == "tilt") {
        glm::vec3 a = InputStandIn::kAtRest;
        if (w.size() < 2 || !number(w[0], a.x) || !number(w[1], a.y) || (w.size() > 2 && !number(w[2], a.z))) {
            return fail(step, "write: tilt X Y [Z], in units of gravity");
        }
        InputEvent e;
        e.kind = InputEvent::Kind::Acceleration;
        e.acceleration = a;
        game_.engine().input().queue(e);
        return tick(1);
    }
    if (step.verb == "shake") {
        // The same burst that a desktop player's Space key gives.
        for (int leg = 0; leg < InputStandIn::kShakeLegs; ++leg) {
            InputEvent e;
            e.kind = InputEvent::Kind::Acceleration;
            e.acceleration = InputStandIn::kAtRest +
                             glm::vec3(leg % 2 == 0 ? InputStandIn::kShakeSwing : -InputStandIn::kShakeSwing, 0, 0);
            game_.engine().input().queue(e);
            if (!tick(InputStandIn::kShakeLegTicks)) return false;
        }
        // Without this closing value, the last swing would remain the latest acceleration sent to
        // the game.
        InputEvent rest;
        rest.kind = InputEvent::Kind::Acceleration;
        rest.acceleration = InputStandIn::kAtRest;
        game_.engine().input().queue(rest);
        return tick(1);
    }
    if (step.verb == "key") {
        static const std::map<std::string, Key> keys = {
            {"back", Key::Escape}, {"escape", Key::Escape}, {"left", Key::Left},   {"right", Key::Right},
            {"up", Key::Up},       {"down", Key::Down},     {"space", Key::Space}, {"return", Key::Return}};
        const auto it = w.empty() ? keys.end() : keys.find(w[0]);
        if (it == keys.end()) return fail(step, "write: key back, left, right, up, down, space or return");
        // The platform's own screens take Back first, as on a phone and in the desktop window.
        if (it->second == Key::Escape && game_.takeBackKey()) return tick(1);
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = it->second;
        game_.engine().input().queue(e);
        if (!tick(1)) return false;
        e.kind = InputEvent::Kind::KeyUp;
        game_.engine().input().queue(e);
        return tick(1);
    }
    if (step.verb == "wait") {
        float amount = 0;
        if (w.empty() || !number(w[0], amount) || amount < 0) return fail(step, "write: wait SECONDS, or wait N ticks");
        const bool inTicks = w.size() > 1 && w[1] == "ticks";
        // Seconds are rounded up to whole ticks so that the wait is not cut short, whereas a tick
        // count loses its fraction: 2.7 ticks waits 2.
        return tick(inTicks ? static_cast<int>(amount) : static_cast<int>(std::ceil(amount / Time::kTick)));
    }
    if (step.verb == "until") {
        std::vector<std::string> condition = w;
        float patience = kDefaultPatience;
        // The last two words are cut off as the patience: active /door within 5 checks active
        // /door for up to 5 seconds of game time. Unquoted wording whose second last word is
        // within is read the same way, so quote it.
        if (condition.size() >= 2 && condition[condition.size() - 2] == "within") {
            if (!number(condition.back(), patience)) return fail(step, "within takes seconds");
            condition.resize(condition.size() - 2);
        }
        const int limit = static_cast<int>(std::ceil(patience / Time::kTick));
        // Checked once before the first tick, so a condition that already holds costs no game
        // time.
        Finding f = check(condition);
        for (int i = 0; i < limit && !f.holds; ++i) {
            if (!tick(1)) return false;
            f = check(condition);
        }
        if (!f.holds)
            return fail(step, "not so after " + std::to_string(static_cast<int>(patience)) + " s: " + f.found);
        return true;
    }
    if (step.verb == "expect") {
        const Finding f = check(w);
        return f.holds ? true : fail(step, f.found);
    }
    if (step.verb == "host") {
        // A callback of the phone's host, as the host sends it: the operation's name and its text, to the bridge or,
        // after "to", to the object of that name (a relay that the host answers directly).
        const bool addressed = !w.empty() && w[0] == "to";
        // For host to Relay done all well, first is 2: w[1] is the object Relay, w[2] the
        // operation done, and the text is all well. Without to, the operation is word 0.
        const std::size_t first = addressed ? 2 : 0;
        if (w.size() <= first) return fail(step, "write: host [to OBJECT] OPERATION [TEXT]");
        std::string text;
        for (std::size_t i = first + 1; i < w.size(); ++i) text += (i > first + 1 ? " " : "") + w[i];
        if (addressed) {
            game_.host().sendTo(w[1], w[first], text);
        } else {
            game_.host().send(w[first], text);
        }
        return tick(1);
    }
    if (step.verb == "shot") {
        // Tested even when no pictures are taken, so a bad name fails in both kinds of run. The
        // name becomes a file directly under shots_, which is why slashes and a leading dot are
        // refused.
        if (w.size() != 1 || w[0].empty() || w[0].find('/') != std::string::npos || w[0].starts_with(".")) {
            return fail(step, "write: shot NAME, a plain file name without folders");
        }
        if (surface_ == nullptr) return true;  // Pictures were not asked for.
        try {
            std::filesystem::create_directories(shots_);
            surface_->save(shots_ / (w[0] + ".png"));
        } catch (const std::exception& e) {
            return fail(step, e.what());
        }
        return true;
    }
    if (step.verb == "pause") {
        game_.engine().pause(true);
        return tick(1);
    }
    if (step.verb == "resume") {
        float away = 0;
        if (!w.empty() && !number(w[0], away)) return fail(step, "write: resume [SECONDS AWAY]");
        game_.engine().pause(false, away);
        return tick(1);
    }
    if (step.verb == "steer") return steer(step);
    if (const auto verb = verbs_.find(step.verb); verb != verbs_.end()) {
        const std::string problem = verb->second(step);
        return problem.empty() ? true : fail(step, problem);
    }
    if (step.verb == "hint" || step.verb == "follow") {
        return fail(step, "this step belongs in a room's hints script, played by: playtest room ID --hints");
    }
    // Each verb that parseScript accepts is handled above, so a Step that gets here was built by
    // other means.
    return fail(step, "this step cannot be played");
}

}  // namespace lk::playtest

namespace lk::playtest {

// Each round checks the condition, compares where the two pictures are on the screen, lets
// steerWay choose an arrow and taps it. No speed or route is known here; the course is corrected
// round by round from what is seen.
bool Player::steer(const Step& step) {
    // steer PICTURE to PICTURE by RIGHT UP DOWN until CONDITION [within SECONDS]
    const auto& w = step.words;
    // For hero to door by /r /u /d until scene Hall, w[4] to w[6] are the arrows and the condition
    // starts at w[8], so nine words are the least.
    if (w.size() < 9 || w[1] != "to" || w[3] != "by" || w[7] != "until") {
        return fail(step, "write: steer PICTURE to PICTURE by RIGHT UP DOWN until CONDITION [within SECONDS]");
    }
    std::vector<std::string> condition(w.begin() + 8, w.end());
    float patience = kDefaultPatience;
    if (condition.size() >= 2 && condition[condition.size() - 2] == "within") {
        if (!number(condition.back(), patience)) return fail(step, "within takes seconds");
        condition.resize(condition.size() - 2);
    }
    const std::map<Way, std::string> buttons = {{Way::Right, w[4]}, {Way::Up, w[5]}, {Way::Down, w[6]}};
    // Where the target stood on the screen at the last tap of Up or Down; empty before the first
    // tap and after a tap of Right. It keeps steerWay from turning a character that is already
    // running to the target.
    std::optional<glm::vec2> runTarget;
    const int limit = static_cast<int>(std::ceil(patience / Time::kTick));
    for (int i = 0; i < limit; ++i) {
        Finding f = check(condition);
        if (f.holds) return true;
        Sprite* character = spriteShowing(game_.engine(), w[0]);
        Sprite* target = spriteShowing(game_.engine(), w[2]);
        if (character != nullptr && target != nullptr) {
            Camera* camera = cameraShowing(character->object());
            const auto corners = character->worldCorners();
            const glm::vec3 a = camera->worldToScreenPoint(corners[0]);
            const glm::vec3 b = camera->worldToScreenPoint(corners[1]);
            // Two fifths of the length of one sprite edge as seen on the screen: an edge of 50
            // pixels gives 20, so the tolerance follows the camera's zoom.
            const float tolerance = glm::length(glm::vec2(b - a)) * 0.4F;
            const glm::vec3 c = camera->worldToScreenPoint(character->object().transform().position());
            const glm::vec3 t =
                cameraShowing(target->object())->worldToScreenPoint(target->object().transform().position());
            const Way way = steerWay(glm::vec2(c), character->object().transform().eulerAngles().z, glm::vec2(t),
                                     runTarget, tolerance);
            if (way != Way::None) {
                runTarget = way == Way::Right ? std::nullopt : std::optional<glm::vec2>(glm::vec2(t));
                glm::vec2 at{0.0F};
                std::string why;
                const auto p = pointOf(buttons.at(way), why);
                if (!p) return fail(step, why);
                at = *p;
                pointer(InputEvent::Kind::PointerMove, at);
                pointer(InputEvent::Kind::PointerDown, at);
                if (!ticks(1)) return fail(step, "the engine logged a fault: " + lastFaultText());
                // The finger lifts with the tick at the end of the round, one tick after it went
                // down.
                pointer(InputEvent::Kind::PointerUp, at);
            }
        }
        if (!ticks(1)) return fail(step, "the engine logged a fault: " + lastFaultText());
    }
    return fail(step, "not so after " + std::to_string(static_cast<int>(patience)) + " s: " + check(condition).found);
}

}  // namespace lk::playtest
