/*
 * Runs two tables on which a finger draws a line through a 5 x 5 grid of copied dots. In the
 * first, opening the table schedules the making and showing of the dots. While the button is held,
 * everyFrame passes the dot under the finger to stroke, which takes the first dot itself and
 * leaves later ones to takeNext. A judged lift goes through CheckWin to the wrong stroke's blink
 * or the finishing show. currentDots is the state they share: the line, the blink and the
 * judgement are read from it. The second table keeps names and points, and only logs whether the
 * line closed.
 */
#include "puzzles/drawing/cross/draw_cross.hpp"

#include <algorithm>
#include <functional>

#include "engine/animation/animator.hpp"
#include "engine/base/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/render/drawn.hpp"
#include "engine/render/lines.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "level/hints/pointer_anim.hpp"
#include "level/room/level.hpp"
#include "puzzles/drawing/common/drawing_links.hpp"
#include "puzzles/drawing/cross/cross_rules.hpp"

namespace lk {

LK_COMPONENT(DrawLineCross);
LK_COMPONENT(DrawCross);

namespace {

constexpr std::string_view kTopic = "drawing";
constexpr float kShowDelay = 1.0F;       ///< Seconds from the table's opening to its dots.
constexpr float kBlinkStep = 0.3F;       ///< Seconds between the steps of a wrong stroke's blink.
constexpr float kFinishStep = 0.5F;      ///< Seconds between the steps of the finishing show.
constexpr int kLineBelowDots = 5;        ///< Sorting orders between the stroke and the dots above it.
constexpr float kCrossLineWidth = 0.1F;  ///< World units, the older table's line.
constexpr float kCrossLineDepth = 5.0F;  ///< Local z of the older table's line points.
constexpr std::string_view kDotMark = "dot_";
// While a hint plays, a finger stepping back to this dot from the second one is ignored, see
// takeNext.
constexpr std::string_view kFirstOutlineDot = "dot_01";
// Refused as the first dot of a hinted stroke but welcome as its second: it lies one diagonal from
// dot_01.
constexpr std::string_view kNoStartWhileHinted = "dot_12";
/// A dot in the stroke: its picture tinted a dusty red.
constexpr Color kStrokeTint{206.0F / 255.0F, 149.0F / 255.0F, 149.0F / 255.0F, 1.0F};
constexpr Color kWhite{1.0F, 1.0F, 1.0F, 1.0F};

// The mark may stand anywhere in the name, so a prefix or suffix around it does not matter.
bool isDot(const Object& o) { return o.name().find(kDotMark) != std::string::npos; }

/// The dot nearest under the finger; none when nothing or something else is hit first.
Object* dotUnderFinger() {
    Object* hit = drawing::underFinger();
    return hit != nullptr && isDot(*hit) ? hit : nullptr;
}

/// Makes the 25 dots under `table`, column by column, at their world positions and the table's own depth.
void makeDots(const Object& original, Object& table, const std::function<void(Object&)>& each) {
    for (int c = 0; c < cross::kGridSize; ++c) {
        for (int r = 0; r < cross::kGridSize; ++r) {
            // World position first, parent afterwards: dot_12 is put at x = 1 - 2 = -1 and y = 2 -
            // 2 = 0, wherever the table stands.
            Object& copy = engine().instantiate(original, cross::dotPosition(c, r), glm::quat(1, 0, 0, 0));
            copy.setName(cross::dotName(c, r));
            copy.setParent(&table, true);
            glm::vec3 local = copy.transform().localPosition();
            // Only once the table is the parent is the local position measured from it, so this
            // has to follow setParent to bring the dot into the table's plane.
            local.z = 0.0F;
            copy.transform().setLocalPosition(local);
            // Called last, so that the callback finds the dot with its final name, parent and
            // place.
            each(copy);
        }
    }
}

}  // namespace

void fallBackToMainCamera(Ref<Camera>& camera) {
    // A camera already set is kept. If no "Main Camera" is found either, the reference stays
    // unset.
    if (camera) return;
    logInfo(kTopic, "Hud Camera je null");
    if (Object* main = engine().find("Main Camera")) camera = main->get<Camera>();
}

// ---- the cross table

void DrawLineCross::describe(Schema<DrawLineCross>& schema) {
    using Self = DrawLineCross;
    schema.field("DrawingTable", &Self::DrawingTable)
        .field("dot", &Self::dot)
        .field("lineR", &Self::lineR)
        .field("background", &Self::background)
        .field("helper", &Self::helper)
        .field("normalDot", &Self::normalDot)
        .field("redDot", &Self::redDot)
        .field("innerDot", &Self::innerDot)
        .field("outerDot", &Self::outerDot)
        .field("onConnect", &Self::onConnect)
        .field("onMistake", &Self::onMistake)
        .field("onRestart", &Self::onRestart)
        .field("onFinish", &Self::onFinish)
        .field("levelScript", &Self::levelScript)
        .field("HudCamera", &Self::HudCamera);
    // The strings "test", "testTwo" and "delay" are also the ones passed to invoke below, so a
    // method renamed here has to be renamed there too.
    schema.operation("ShowDrawingTable", &Self::ShowDrawingTable)
        .operation("HideDots", &Self::HideDots)
        .operation("Restart", &Self::Restart)
        .operation("test", &Self::test)
        .operation("testTwo", &Self::testTwo)
        .operation("delay", &Self::delay)
        .operation("CheckWin", &Self::CheckWin)
        .operation("WrongSelected", &Self::WrongSelected)
        .operation("FinishLeve", &Self::FinishLeve);
}

void DrawLineCross::whenBuilt() { winCombination = cross::outline(); }

// Enabling forgets the stroke but leaves showOnce and finish alone, so the dots are not made twice
// and a solved table stays solved.
void DrawLineCross::whenEnabled() {
    fallBackToMainCamera(HudCamera);
    currentDots.clear();
    Restart(0.0F);
}

void DrawLineCross::whenStarted() {
    int dotOrder = 0;
    if (const Object* original = dot.get()) {
        if (const auto* sprite = original->get<Sprite>()) dotOrder = sprite->sortingOrder;
    }
    // A dot at order 7 puts the line at 2. Without a dot or a sprite on it, the base is 0 and the
    // line goes to -5.
    if (Polyline* line = lineR.get()) line->sortingOrder = dotOrder - kLineBelowDots;
}

template <typename F>
void DrawLineCross::eachDot(F&& f) {
    Object* table = DrawingTable.get();
    if (table == nullptr) return;
    // Child 0 was under the table before the dots and is not one of them, so the loop starts at 1.
    // A table with no more than that child gives no calls.
    for (std::size_t i = 1; i < table->childCount(); ++i) f(table->child(i));
}

void DrawLineCross::setBoxCollider(Object& o, bool on) {
    if (auto* box = o.get<BoxCollider>()) box->setEnabled(on);
}

// Picture and colour are set together, so a dot put back to rest also loses the stroke's tint.
void DrawLineCross::show(Object& o, const Picture& picture, bool tinted) {
    if (auto* sprite = o.get<Sprite>()) {
        sprite->art = picture;
        sprite->color = tinted ? kStrokeTint : kWhite;
    }
}

// Judges by the picture and not by the tint. takeNext relies on it to refuse a dot that the stroke
// has already taken.
bool DrawLineCross::showsRed(const Object& o) const {
    const auto* sprite = o.get<Sprite>();
    return sprite != nullptr && sprite->art == redDot;
}

// Compares the objects themselves, not their names.
bool DrawLineCross::inStroke(const Object& o) const {
    return std::any_of(currentDots.begin(), currentDots.end(), [&](const Ref<Object>& d) { return d.get() == &o; });
}

void DrawLineCross::redraw() {
    Polyline* line = lineR.get();
    if (line == nullptr) return;
    // The count is set before the positions because a point must exist before it can be placed.
    // The whole line is rebuilt from currentDots, so adding and removing a dot need no separate
    // handling.
    line->setPositionCount(static_cast<int>(currentDots.size()));
    for (std::size_t i = 0; i < currentDots.size(); ++i) {
        if (const Object* d = currentDots[i].get()) line->setPosition(static_cast<int>(i), d->transform().position());
    }
}

// ---- showing

void DrawLineCross::ShowDrawingTable() {
    // The flag is set here and not when the dots are made, so a second opening within the delay
    // does not schedule another 25 dots.
    if (!showOnce) {
        if (BoxCollider* box = background.get()) box->setEnabled(false);
        showOnce = true;
        invoke("test", kShowDelay);
    }
    if (BoxCollider* box = background.get()) box->setEnabled(false);
    // Scheduled on the first opening as well as later ones. It brings back what HideDots switched
    // off.
    invoke("testTwo", kShowDelay);
}

void DrawLineCross::test() {
    Object* table = DrawingTable.get();
    const Object* original = dot.get();
    if (table == nullptr || original == nullptr) return;
    const bool hinted = drawing::hintPlays();
    makeDots(*original, *table, [&](Object& copy) {
        // During a hint the fresh dots start with their colliders off.
        if (hinted) setBoxCollider(copy, false);
    });
    if (!hinted) {
        if (BoxCollider* box = background.get()) box->setEnabled(true);
    }
    if (PointerPokretHallper* walker = helper.get()) {
        // The lookup uses the names makeDots has just given, so it must come after it. The walker
        // gets the dots in the order of the outline's cycle, not in the order they were made.
        for (const std::string& name : cross::outline()) {
            if (Object* outlineDot = table->findChild(name)) walker->instanciraniObjekti.emplace_back(outlineDot);
        }
    }
}

void DrawLineCross::testTwo() {
    const bool hinted = drawing::hintPlays();
    // When a hint plays the background stays off here, and everyFrame switches it on once the hint
    // has ended.
    if (!hinted) {
        if (BoxCollider* box = background.get()) box->setEnabled(true);
    }
    Object* table = DrawingTable.get();
    if (table == nullptr) return;
    // Unlike eachDot this starts at 0, since HideDots switches child 0 off as well.
    for (std::size_t i = 0; i < table->childCount(); ++i) {
        Object& child = table->child(i);
        child.setActive(true);
        if (!hinted) setBoxCollider(child, true);
    }
}

void DrawLineCross::HideDots() {
    Object* table = DrawingTable.get();
    if (table == nullptr) return;
    for (std::size_t i = 0; i < table->childCount(); ++i) {
        Object& child = table->child(i);
        child.setActive(false);
        setBoxCollider(child, false);
    }
}

// The string names the method to run, while the parameter of the same name is the number of
// seconds to wait.
void DrawLineCross::Restart(float delay) { invoke("delay", delay); }

void DrawLineCross::delay() {
    // Ends a blink that is still running. Its later steps would otherwise repaint the dots and
    // clear a stroke begun in the meantime.
    stopAll();
    const bool hinted = drawing::hintPlays();
    eachDot([&](Object& child) {
        if (!hinted) setBoxCollider(child, true);
        // Other children of the table keep their own picture, as only those with the dot mark are
        // repainted.
        if (isDot(child)) show(child, normalDot, false);
    });
    currentDots.clear();
    if (Polyline* line = lineR.get()) line->setPositionCount(0);
    startedLineRenderer = false;
    redraw();
}

// ---- the finger

void DrawLineCross::everyFrame() {
    const bool hinted = drawing::hintPlays();
    // `once` remembers that a hint took the background away, so it is given back a single time
    // afterwards. Switching it on in every frame without a hint would undo the places that switch
    // it off on purpose.
    if (hinted) {
        if (BoxCollider* box = background.get()) box->setEnabled(false);
        once = true;
    } else if (once) {
        if (BoxCollider* box = background.get()) box->setEnabled(true);
        once = false;
    }

    const Input& input = engine().input();
    // The button is read as held, so the same dot arrives frame after frame. stroke and takeNext
    // have to cope with repeats.
    if (!finish && input.button(0)) {
        if (Object* hit = dotUnderFinger()) stroke(*hit);
    }
    // A lift at an unjudged step changes nothing: startedLineRenderer and lastAdded survive, and
    // the next press goes on from the last dot through takeNext.
    if (input.buttonUp(0) && !cross::unjudgedStep(drawing::currentStep())) {
        // An empty lastAdded means that no dot was taken since the last judged lift, so a tap
        // beside the dots is not judged.
        if (!finish && !lastAdded.empty()) CheckWin();
        startedLineRenderer = false;
        lastAdded.clear();
    }
}

void DrawLineCross::stroke(Object& hit) {
    const bool hinted = drawing::hintPlays();
    if (hinted && hit.name() == kNoStartWhileHinted && currentDots.empty()) return;
    if (!startedLineRenderer) {
        // The size is read before the hit is added: 1 here means that dot_12 is about to become
        // the second dot.
        const bool hintedSecond = hit.name() == kNoStartWhileHinted && hinted && currentDots.size() == 1;
        if (hintedSecond || currentDots.size() == 2) drawing::setNextStepDone();
        drawing::playSound(SOUND_IDS::DOTS_CONNECTED);
        onConnect.fire();
        // WrongSelected leaves the line switched off, so a new stroke has to switch it on again.
        if (Polyline* line = lineR.get()) line->setEnabled(true);
        show(hit, redDot, true);
        // A press after a judged lift can land on a dot that currentDots still holds, and it must
        // not be entered twice.
        if (!inStroke(hit)) currentDots.emplace_back(hit);
        redraw();
        lastAdded = hit.name();
        startedLineRenderer = true;
        return;
    }
    // A finger resting on the dot it took last does nothing.
    if (hit.name() != lastAdded) takeNext(hit);
}

// Steps back, takes the dot or leaves the stroke as it is, in that order of testing.
void DrawLineCross::takeNext(Object& hit) {
    if (currentDots.empty() || currentDots.back().get() == nullptr) return;
    // From dot_01 at (-2, -1) the finger may go on to dot_12 at (-1, 0), but not to dot_23 at (0,
    // 1), which is two units off.
    if (!cross::joins(currentDots.back()->transform().position(), hit.transform().position())) return;
    drawing::playSound(SOUND_IDS::DOTS_CONNECTED);
    onConnect.fire();
    const bool hinted = drawing::hintPlays();
    // While a hint builds the stroke, its first step may not be undone, nor a loop closed after it.
    const bool heldFirstStep = hit.name() == kFirstOutlineDot && currentDots.size() == 2 && hinted;
    // With dot_01, dot_12, dot_03 taken, a return to dot_12 finds it at index 3 - 2 = 1 and drops
    // dot_03. This must be tested before the closing case below: with two dots the first is also
    // the last but one, and would be added as a close.
    if (currentDots.size() >= 2 && currentDots[currentDots.size() - 2].get() == &hit) {
        if (heldFirstStep) return;
        show(*currentDots.back(), normalDot, false);
        currentDots.pop_back();
        redraw();
        lastAdded = hit.name();
        return;
    }
    // A red dot is refused, except the stroke's first one, which has to be entered again to close
    // it. That repeat makes twelve outline dots into a stroke of 13.
    if (!showsRed(hit) || currentDots.front().get() == &hit) {
        // A hinted stroke marks its step for each dot it takes, and for nothing else, so that a finger resting on
        // a dot does not use the paid hint up.
        if (HintWithAssets::hintPlaying != -1 && !heldFirstStep) drawing::setNextStepDone();
        show(hit, redDot, true);
        currentDots.emplace_back(hit);
        redraw();
        lastAdded = hit.name();
    }
}

// ---- judging

void DrawLineCross::CheckWin() {
    std::vector<std::string> names;
    // A dot that no longer exists still gets an entry, so the length judged stays that of the
    // stroke.
    for (const Ref<Object>& d : currentDots) names.push_back(d ? d->name() : std::string());
    const cross::Stroke stroke = cross::judge(names);
    if (stroke == cross::Stroke::Right) {
        onFinish.fire();
        start(FinishLeve());
        return;
    }
    // Twelve dots lifted early end up here. A stroke of 13 that leaves the outline gets neither
    // the sound nor onMistake, only onRestart and the blink.
    if (stroke == cross::Stroke::WrongLength) {
        onMistake.fire();
        drawing::playSound(SOUND_IDS::ERROR);
    }
    onRestart.fire();
    // While a hint plays there is no blink, and so nothing here clears the stroke the hint is
    // building.
    if (!drawing::hintPlays()) start(WrongSelected());
}

Routine DrawLineCross::WrongSelected() {
    const auto blink = [&](bool collidersOff) {
        eachDot([&](Object& child) {
            if (collidersOff) setBoxCollider(child, false);
            if (inStroke(child)) {
                show(child, redDot, true);
            } else {
                show(child, outerDot, false);
            }
        });
    };
    const auto plain = [&] {
        eachDot([&](Object& child) {
            if (isDot(child)) show(child, normalDot, false);
        });
    };
    // Colliders go off with the first step and come back after the third, so the finger adds
    // nothing during the 3 x 0.3 = 0.9 seconds.
    blink(true);
    co_await seconds(kBlinkStep);
    plain();
    co_await seconds(kBlinkStep);
    blink(false);
    co_await seconds(kBlinkStep);
    // Read again after the waits, as a hint may have begun since the lift.
    const bool hinted = drawing::hintPlays();
    eachDot([&](Object& child) {
        if (!hinted) setBoxCollider(child, true);
    });
    plain();
    // Cleared only now because both blinks ask inStroke which dots to show red.
    currentDots.clear();
    if (Polyline* line = lineR.get()) line->setEnabled(false);
}

// Paints by name alone, whatever currentDots holds. The outline's dots are neither inner nor outer
// and so reach the last branch.
void DrawLineCross::paintFigure() {
    eachDot([&](Object& child) {
        if (cross::isInner(child.name())) {
            show(child, innerDot, false);
        } else if (cross::isOuter(child.name())) {
            show(child, outerDot, false);
        } else if (child.name().find("dot") != std::string::npos) {
            show(child, redDot, true);
        }
    });
}

void DrawLineCross::paintPlain() {
    eachDot([&](Object& child) {
        if (isDot(child)) show(child, normalDot, false);
    });
}

Routine DrawLineCross::FinishLeve() {
    // Set before the first wait, so everyFrame takes no more dots and judges no more lifts during
    // the show.
    finish = true;
    Object* table = DrawingTable.get();
    if (table != nullptr) {
        const auto destroyBox = [](Object* o) {
            if (o == nullptr) return;
            if (auto* box = o->get<BoxCollider>()) {
                box->setEnabled(false);
                engine().destroy(box);
            }
        };
        Object* closeUp = table->parent();
        // Three levels lose their boxes: the object two above the table, the table itself and its
        // children.
        destroyBox(closeUp != nullptr ? closeUp->parent() : nullptr);
        destroyBox(table);
        for (std::size_t i = 0; i < table->childCount(); ++i) destroyBox(&table->child(i));
    }
    if (BoxCollider* box = background.get()) box->setEnabled(false);
    // Figure and plain alternate, half a second each, ending on the figure: five steps, 2.5
    // seconds before the sound.
    paintFigure();
    co_await seconds(kFinishStep);
    paintPlain();
    co_await seconds(kFinishStep);
    paintFigure();
    co_await seconds(kFinishStep);
    paintPlain();
    co_await seconds(kFinishStep);
    paintFigure();
    co_await seconds(kFinishStep);
    drawing::playSound(SOUND_IDS::ACHIEVEMENT);
    if (table != nullptr) {
        if (Object* closeUp = table->parent()) {
            // The close-up is told to close and the dots are hidden before the level is reported
            // finished.
            if (auto* animator = closeUp->get<Animator>()) animator->setBool("Front", false);
        }
        for (std::size_t i = 0; i < table->childCount(); ++i) table->child(i).setActive(false);
    }
    if (Level* level = levelScript.get()) level->FinishLevel();
    if (BoxCollider* box = background.get()) box->setEnabled(true);
}

// ---- the older table

void DrawCross::describe(Schema<DrawCross>& schema) {
    using Self = DrawCross;
    schema.field("DrawingTable", &Self::DrawingTable)
        .field("dot", &Self::dot)
        .field("materialForLineRenderer", &Self::materialForLineRenderer)
        .field("HudCamera", &Self::HudCamera)
        .field("winCombination", &Self::winCombination);
    schema.operation("ShowDrawingTable", &Self::ShowDrawingTable)
        .operation("ClickedOnComputer", &Self::ClickedOnComputer);
}

void DrawCross::whenEnabled() { fallBackToMainCamera(HudCamera); }

void DrawCross::ShowDrawingTable() {
    Object* table = DrawingTable.get();
    const Object* original = dot.get();
    if (table == nullptr) return;
    // The table is shown even when there is no dot to copy.
    table->setActive(true);
    if (original != nullptr) makeDots(*original, *table, [](Object&) {});
}

void DrawCross::ClickedOnComputer() { ShowDrawingTable(); }

void DrawCross::everyFrame() {
    const Input& input = engine().input();
    if (input.button(0)) {
        if (Object* hit = dotUnderFinger()) {
            if (!lineExists) {
                logInfo(kTopic, "<color=red>POZVAO ADD LINE RENDERER</color>");
                first = hit;
                previous = hit;
                // The first dot carries the line, and a line it already has is used again.
                if (hit->get<Polyline>() == nullptr) {
                    auto& line = hit->add<Polyline>();
                    if (const Material* look = materialForLineRenderer.get()) line.materialColor = look->color;
                    line.useWorldSpace = false;
                    line.startWidth = kCrossLineWidth;
                    line.endWidth = kCrossLineWidth;
                }
                // The first dot's name is recorded too, since closing is judged by comparing the
                // first and last names.
                names.push_back(hit->name());
                lineExists = true;
            } else if (previous && hit->transform().localPosition() != previous->transform().localPosition()) {
                // Reached only when the hit lies elsewhere than the previous dot, so a resting
                // finger adds no repeats.
                previous = hit;
                names.push_back(hit->name());
                const glm::vec3 local = hit->transform().localPosition();
                points.emplace_back(local.x, local.y, kCrossLineDepth);
                if (Object* start = first.get()) {
                    if (auto* line = start->get<Polyline>()) line->points = points;
                }
            }
        }
    }
    if (!input.buttonUp(0)) return;
    const Object* over = drawing::underFinger();
    // A lift over nothing keeps the line and the names, and the next press goes on with them.
    if (over == nullptr) return;
    if (isDot(*over) && !names.empty()) {
        logInfo(kTopic, "<color=green>LAST: {}</color>", names.back());
        logInfo(kTopic, "<color=green>First: {}</color>", names.front());
        // The names dot_01, dot_12, dot_01 count as closed, whatever lies between the ends. A
        // closed line stays on the table, as clear is not reached.
        if (names.back() == names.front()) {
            logInfo(kTopic, "<color=green>CLOSED SHAPE</color>");
            return;
        }
    }
    logInfo(kTopic, "<color=red>OPEN SHAPE</color>");
    clear();
}

void DrawCross::clear() {
    // The start dot is the only way to the line, so it is read before the references are dropped
    // below.
    Object* start = first.get();
    Polyline* line = start != nullptr ? start->get<Polyline>() : nullptr;
    if (line != nullptr) {
        engine().destroy(line);
    } else {
        logInfo(kTopic, "LineRenderer is null");
    }
    names.clear();
    points.clear();
    first = nullptr;
    previous = nullptr;
    // Lets the next dot touched start a line of its own.
    lineExists = false;
}

}  // namespace lk
