/*
 * Lets the player draw bus routes from dot to dot and judges each drawing on release. `StartLine`
 * opens a segment at the pressed dot; `everyFrame` has `follow` stretch it to the finger, add a
 * segment at a linked dot and take one back when the finger retreats. Resting on a dot grows a
 * marker that lists it as a stop. On release `CheckCombo` compares the drawing with the routes and
 * then `Restart` wipes it, in that order, since the check reads what the wipe clears. The last
 * route starts timers that close the machine and drop the key.
 */
#include "puzzles/drawing/routes/ticket_machine.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/lines.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/actions/animation_bools.hpp"
#include "level/camera/mini_game.hpp"
#include "level/hints/hint_with_assets.hpp"
#include "puzzles/drawing/common/drawing_links.hpp"

namespace lk {

LK_COMPONENT(BusTicketMachine);

namespace {

constexpr float offset = 0.2F;        ///< How near a linked dot the finger must come, on its axis, to reach it.
constexpr float kLockHalf = 0.5F;     ///< Half the square around the anchor inside which the axis is chosen.
// Code here has to write `std::clamp` in full, because the bare name means this distance.
constexpr float clamp = 0.8F;         ///< Farthest the line's end runs from its anchor.
constexpr float returnOffset = 0.2F;  ///< How far back past the anchor the finger pulls the line back.
constexpr float kMapLeft = -2.88F;    ///< World limits of the line's end, the machine's map.
constexpr float kMapRight = 2.84F;
constexpr float kMapBottom = -1.9F;
constexpr float kMapTop = 1.9F;
constexpr float kStopDelay = 1.2F;      ///< Seconds the finger rests on a dot before its stop marker grows.
// Growth is counted in frames, not seconds: reaching 0.74 takes 15 steps of 0.05, so its duration
// depends on the frame rate.
constexpr float kMarkerGrowth = 0.05F;  ///< Scale a growing marker gains each frame.
constexpr float kMarkerFull = 0.74F;    ///< Scale of a grown marker.
constexpr float kCheckAfterGrowth = 0.03F;
constexpr float kRewardDelay = 0.5F;    ///< Seconds from the last route to the achievement sound.
constexpr float kCloseDelay = 1.3F;     ///< Seconds from the last route to the machine closing.
constexpr float kKeyFallDelay = 1.0F;   ///< Seconds from the closing to the key falling, and from that to its landing.
constexpr int kHintedRoutes = 3;        ///< Routes that have a hint number, a lamp and a hint marker.
constexpr int kFirstRouteListener = 2;  ///< The close-up's close listener of route 0; route i switches off i + 2.
// Colours and line numbers count from 1 while the lists of button looks count from 0, hence the `-
// 1` where looks are shown.
constexpr int kInitialColour = 3;
constexpr int kInitialLine = 1;

bool listed(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

glm::vec2 xy(const glm::vec3& v) { return {v.x, v.y}; }

// An `index` outside the list matches nothing, so with `onlyThat` it hides every look. Without
// `onlyThat` the other looks keep their state.
void showAt(const std::vector<Ref<Object>>& looks, int index, bool onlyThat) {
    for (std::size_t i = 0; i < looks.size(); ++i) {
        Object* look = looks[i].get();
        if (look == nullptr) continue;
        if (static_cast<int>(i) == index) {
            look->setActive(true);
        } else if (onlyThat) {
            look->setActive(false);
        }
    }
}

void setBoxCollider(Object* o, bool on) {
    if (o == nullptr) return;
    if (auto* box = o->get<BoxCollider>()) box->setEnabled(on);
}

}  // namespace

namespace routes {

// Sorting the pair gives one number for both drawing directions, and the scale leaves room for the
// larger number's digits: (7, 2) gives 27, and (12, 3) gives 3 * 100 + 12 = 312.
int segmentId(int one, int two) {
    const int low = std::min(one, two);
    const int high = std::max(one, two);
    // The loop must also pass equality: for 10 the scale goes on to 100, so that 1 and 10 give 110
    // and not 20.
    int scale = 10;
    while (scale <= high) scale *= 10;
    return low * scale + high;
}

// Chooses the axis by the nearest of four points half a unit from the anchor. With the anchor at
// (0, 0) and the finger at (0.1, 0.4), the upper point is 0.14 away and the right one 0.57, so the
// result is direction 1 with the end at (0, 0.4). The `comeFrom` tests keep the line from running
// back over the segment that led here; the end then stays on the anchor.
LockedEnd lockEnd(glm::vec2 finger, glm::vec2 anchor, int comeFrom) {
    const auto d = [&](glm::vec2 offsetFromAnchor) {
        const glm::vec2 p = anchor + offsetFromAnchor;
        return std::hypot(finger.x - p.x, finger.y - p.y);
    };
    const float left = d({-kLockHalf, 0.0F});
    const float right = d({kLockHalf, 0.0F});
    const float up = d({0.0F, kLockHalf});
    const float down = d({0.0F, -kLockHalf});
    // Strict comparison means that a tie selects no direction: with the finger exactly on the
    // anchor the four distances are 0.5 and the end stays there.
    const auto nearest = [](float a, float b, float c, float e) { return a < b && a < c && a < e; };
    if (nearest(up, left, right, down) && comeFrom != kDown) return {1, {anchor.x, finger.y}};
    if (nearest(down, left, right, up) && comeFrom != kUp) return {2, {anchor.x, finger.y}};
    if (nearest(left, right, up, down) && comeFrom != kRight) return {3, {finger.x, anchor.y}};
    if (nearest(right, left, up, down) && comeFrom != kLeft) return {4, {finger.x, anchor.y}};
    return {0, anchor};
}

// Keeps the axis chosen earlier and takes the other coordinate from the anchor, so a finger that
// wanders sideways cannot slant the line.
glm::vec2 applyLock(int directionID, glm::vec2 end, glm::vec2 anchor) {
    switch (directionID) {
        case 1:
        case 2:
            return {anchor.x, end.y};
        case 3:
        case 4:
            return {end.x, anchor.y};
        default:
            return anchor;
    }
}

// Applies the map limits first and the reach second. From an anchor at x = 1 a finger at 4 is cut
// to 2.84 and then to 1.8; from an anchor at 2.5 it stops at 2.84, as the reach there extends to
// 3.3.
glm::vec2 limitEnd(glm::vec2 end, glm::vec2 anchor) {
    end.x = std::clamp(end.x, kMapLeft, kMapRight);
    end.y = std::clamp(end.y, kMapBottom, kMapTop);
    end.x = std::clamp(end.x, anchor.x - clamp, anchor.x + clamp);
    end.y = std::clamp(end.y, anchor.y - clamp, anchor.y + clamp);
    return end;
}

// Measured against the move of arrival: after a move up to an anchor at y = 1.0 the finger must
// drop below 0.8. At the pressed dot, with no move behind it, nothing counts as pulling back.
bool pullsBack(int comeFrom, glm::vec2 finger, glm::vec2 anchor) {
    switch (comeFrom) {
        case kUp:
            return finger.y < anchor.y - returnOffset;
        case kRight:
            return finger.x < anchor.x - returnOffset;
        case kDown:
            return finger.y > anchor.y + returnOffset;
        case kLeft:
            return finger.x > anchor.x + returnOffset;
        default:
            return false;
    }
}

}  // namespace routes

void BusTicketMachine::Pieces::describe(Record<Pieces>& record) {
    record.field("up", &Pieces::up)
        .field("right", &Pieces::right)
        .field("down", &Pieces::down)
        .field("left", &Pieces::left)
        .field("occupied", &Pieces::occupied);
}

void BusTicketMachine::FinishCombinations::describe(Record<FinishCombinations>& record) {
    using R = FinishCombinations;
    // Two ways of counting meet here: `goodCombinations` holds segment numbers built from dots
    // counted from 1, `staniceCombinations` holds dot indices counted from 0. A line from dot 0 to
    // dot 1 is segment 12, and its possible stops are 0 and 1.
    record.field("goodCombinations", &R::goodCombinations)
        .field("staniceCombinations", &R::staniceCombinations)
        .field("colorLineID", &R::colorLineID)
        .field("lineID", &R::lineID)
        .field("done", &R::done);
}

void BusTicketMachine::describe(Schema<BusTicketMachine>& schema) {
    using Self = BusTicketMachine;
    schema.field("pieces", &Self::pieces)
        .field("combos", &Self::combos)
        .field("lineObjects", &Self::lineObjects)
        .field("pressedColors", &Self::pressedColors)
        .field("pressedNumbers", &Self::pressedNumbers)
        .field("loader", &Self::loader)
        .field("lights", &Self::lights)
        .field("hintObjs", &Self::hintObjs)
        .field("ObjsToDisable", &Self::ObjsToDisable)
        .field("background", &Self::background)
        .field("key", &Self::key)
        .field("keyAnim", &Self::keyAnim)
        .field("pointerMove", &Self::pointerMove)
        .field("pointerClick", &Self::pointerClick);
    // `invoke` and `cancelInvoke` refer to operations by these strings, so a name changed here
    // must be changed in those calls too.
    schema.operation("SetColorIndex", &Self::SetColorIndex)
        .operation("SetLineIndex", &Self::SetLineIndex)
        .operation("StartLine", &Self::StartLine)
        .operation("SetHintID", &Self::SetHintID)
        .operation("SetStanicaHint", &Self::SetStanicaHint)
        .operation("CheckPress", &Self::CheckPress)
        .operation("BlockEverything", &Self::BlockEverything)
        .operation("RestartHint", &Self::RestartHint)
        .operation("DisableAll", &Self::DisableAll)
        .operation("AddLineID", &Self::AddLineID)
        .operation("CalculateLine", &Self::CalculateLine)
        .operation("TurnOnStation", &Self::TurnOnStation)
        .operation("CheckAfterScaleUp", &Self::CheckAfterScaleUp)
        .operation("SoundsDelay", &Self::SoundsDelay)
        .operation("Finish", &Self::Finish)
        .operation("ActivateKey", &Self::ActivateKey)
        .operation("Droped", &Self::Droped);
}

int BusTicketMachine::CalculateLine(int one, int two) const { return routes::segmentId(one, two); }

// ---- the machine's parts

Object* BusTicketMachine::dot(int index) const {
    // The dots lie under the first child. A negative index yields null, which lets a link field
    // hold one where there is no neighbour.
    if (index < 0 || object().childCount() == 0) return nullptr;
    const Object& dots = object().child(0);
    if (static_cast<std::size_t>(index) >= dots.childCount()) return nullptr;
    return &dots.child(static_cast<std::size_t>(index));
}

// The second child holds the segments in drawing order. `Return`, `RestartHint` and
// `BlockEverything` count on its last child being the one still open.
Object* BusTicketMachine::segments() const { return object().childCount() > 1 ? &object().child(1) : nullptr; }

void BusTicketMachine::setDotCollider(int index, bool on) { setBoxCollider(dot(index), on); }

void BusTicketMachine::showMarker(int index, bool shown) {
    Object* d = dot(index);
    if (d != nullptr && d->childCount() > 0) d->child(0).setActive(shown);
}

void BusTicketMachine::playLoader(const char* state) {
    if (Object* l = loader.get()) {
        if (auto* animator = l->get<Animator>()) animator->play(state, 0.0F);
    }
}

// The close-up and its opener are the nearest ancestors that carry their parts: the machine's parent and
// grandparent in a bare close-up, or higher where the close-up wraps its puzzle in a frame of its own.
MiniGameContrloller* BusTicketMachine::opener() const { return object().getInParent<MiniGameContrloller>(); }

void BusTicketMachine::collectSprites() {
    if (auto* fade = object().getInParent<ZoomAnimation>()) fade->GetNewSpritesForFadeOut();
}

// The segment for the chosen colour, copied under the segment container with its first point on the dot.
Polyline* BusTicketMachine::newSegment(int atDot) {
    Object* container = segments();
    Object* d = dot(atDot);
    // `colorIndex` is used without the `- 1` that the button looks take, so entry n of
    // `lineObjects` is the original for colour n.
    if (container == nullptr || d == nullptr || colorIndex < 0 ||
        static_cast<std::size_t>(colorIndex) >= lineObjects.size())
        return nullptr;
    const Object* original = lineObjects[static_cast<std::size_t>(colorIndex)].get();
    if (original == nullptr) return nullptr;
    Object& copy = engine().instantiate(*original, transform().position(), glm::quat(1, 0, 0, 0), container);
    copy.setActive(true);
    auto* line = copy.get<Polyline>();
    if (line == nullptr) return nullptr;
    line->setPositionCount(2);
    const glm::vec3 at = d->transform().position();
    // Both points start on the dot, giving a line of no length; point 0 stays there while `follow`
    // moves point 1.
    line->setPosition(0, at);
    line->setPosition(1, at);
    return line;
}

// ---- start and buttons

void BusTicketMachine::whenStarted() {
    // Sets the looks alone. `colorIndex` and `lineIndex` are not touched here, so their starting
    // values have to agree with these constants.
    showAt(pressedNumbers, kInitialLine - 1, false);
    showAt(pressedColors, kInitialColour - 1, false);
    collectSprites();
}

// The index is read when a segment is copied and again when the route is judged, so a new colour
// does not repaint segments already drawn.
void BusTicketMachine::SetColorIndex(int index) {
    colorIndex = index;
    drawing::playSound(SOUND_IDS::OKRETANJE_DUGMICA);
    showAt(pressedColors, index - 1, true);
    collectSprites();
    if (drawing::hintPlays()) drawing::setNextStepDone();
}

void BusTicketMachine::SetLineIndex(int index) {
    lineIndex = index;
    drawing::playSound(SOUND_IDS::ALL_PIECES_TURNING);
    showAt(pressedNumbers, index - 1, true);
    collectSprites();
    if (drawing::hintPlays()) drawing::setNextStepDone();
}

// Despite the name, true switches the objects on, and `CheckCombo` calls it that way after a
// hinted route is solved.
void BusTicketMachine::DisableAll(bool z) {
    for (const Ref<Object>& o : ObjsToDisable) {
        if (Object* shown = o.get()) shown->setActive(z);
    }
}

// ---- drawing

void BusTicketMachine::StartLine(int id) {
    Object* d = dot(id);
    // A dot that was found also proves that `id` is not negative, which makes the cast in the size
    // test valid.
    if (d == nullptr || static_cast<std::size_t>(id) >= pieces.size()) return;
    lr = Ref<Polyline>(newSegment(id));
    pressedPos = d->transform().position();
    followMouse = true;
    // The pressed dot keeps its collider while the stop hint is on, or while both hint ids are
    // equal, as the first `SetHintID` leaves them.
    if (!stanicaHint && hintID != previousID) setDotCollider(id, false);
    currentDot = id;
    pieces[static_cast<std::size_t>(id)].occupied = true;
    // A press on a route that was never cleared keeps its history, so that pulling back stays on the drawn line.
    if (comeFromArray.empty()) comeFromArray.push_back(comeFrom);
    started = true;
    // The pressed dot can be a stop too, so its wait begins with the press.
    StationInvk();
}

void BusTicketMachine::everyFrame() {
    // Growth runs before the release is read, so a marker that fills in this same frame is already
    // listed when `CheckCombo` runs.
    if (scaleUp) growMarker();
    if (followMouse) follow();
    const Input& input = engine().input();
    if (!input.buttonUp(0)) return;
    // A marker still growing is not yet listed as a stop, and judging now would miss it. The flag
    // leaves it to `growMarker` to schedule the check once the marker is full.
    if (scaleUp) {
        checkAfterScaleUp = true;
    } else if (started) {
        CheckCombo();
        Restart();
    }
}

void BusTicketMachine::follow() {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return;
    // The finger is read at the machine's own depth, where its dots and lines lie.
    const float depth = transform().position().z - camera->object().transform().position().z;
    const glm::vec2 screen = engine().input().pointerPosition();
    const glm::vec3 world = camera->screenToWorldPoint({screen.x, screen.y, depth});
    const glm::vec2 finger = xy(world);

    if (currentDot >= 0 && static_cast<std::size_t>(currentDot) < pieces.size()) {
        const Pieces& here = pieces[static_cast<std::size_t>(currentDot)];
        struct Link {
            int target;
            int move;
        };
        // The test compares just the coordinate along the link: a target to the right at x = 1.0
        // is reached past 0.8, whatever the finger's height. Links are tried in this order and the
        // first one reached wins.
        const std::array<Link, 4> links = {{{here.right, routes::kRight},
                                            {here.left, routes::kLeft},
                                            {here.up, routes::kUp},
                                            {here.down, routes::kDown}}};
        for (const Link& link : links) {
            const Object* target = dot(link.target);
            if (target == nullptr || static_cast<std::size_t>(link.target) >= pieces.size()) continue;
            // Taken dots are skipped, so the line does not pass through a dot twice; going back is
            // left to `Return`.
            if (pieces[static_cast<std::size_t>(link.target)].occupied) continue;
            const glm::vec3 t = target->transform().position();
            bool reached = false;
            switch (link.move) {
                case routes::kRight:
                    reached = finger.x > t.x - offset;
                    break;
                case routes::kLeft:
                    reached = finger.x < t.x + offset;
                    break;
                case routes::kUp:
                    reached = finger.y > t.y - offset;
                    break;
                default:
                    reached = finger.y < t.y + offset;
                    break;
            }
            if (!reached) continue;
            // Must be set before `AddLineID`, which records it as the move that led to the new
            // dot. The loop then ends, because `here` still describes the dot just left.
            comeFrom = link.move;
            AddLineID(link.target);
            break;
        }
    }

    // Read after the link search, because `AddLineID` may have moved the anchor to the new dot.
    const glm::vec2 anchor = xy(pressedPos);
    glm::vec2 end = finger;
    // Inside the square the axis is chosen anew each frame; once the finger has left it, `gone`
    // holds the last choice until the finger comes back in.
    if (!gone) {
        const routes::LockedEnd locked = routes::lockEnd(finger, anchor, comeFrom);
        directionID = locked.directionID;
        end = locked.end;
    }
    const bool outside = std::abs(finger.x - anchor.x) > kLockHalf || std::abs(finger.y - anchor.y) > kLockHalf;
    if (outside) {
        gone = true;
        end = routes::applyLock(directionID, end, anchor);
    } else {
        gone = false;
    }
    end = routes::limitEnd(end, anchor);
    if (Polyline* line = lr.get()) line->setPosition(1, {end.x, end.y, pressedPos.z});

    if (currentDot < 0 || static_cast<std::size_t>(currentDot) >= pieces.size()) return;
    if (!routes::pullsBack(comeFrom, finger, anchor)) return;
    const Pieces& here = pieces[static_cast<std::size_t>(currentDot)];
    // The way back is the link opposite to the move of arrival, so links must be mutual: if dot 4
    // is right of dot 3, dot 3 has to be left of dot 4.
    int back = -1;
    switch (comeFrom) {
        case routes::kUp:
            back = here.down;
            break;
        case routes::kRight:
            back = here.left;
            break;
        case routes::kDown:
            back = here.up;
            break;
        case routes::kLeft:
            back = here.right;
            break;
        default:
            break;
    }
    // Only along a link that exists, and only while a segment is left to take back.
    if (dot(back) != nullptr && !combination.empty()) Return(back);
}

// Ends the open segment on the reached dot and opens the next one there. `comeFromArray` runs one
// entry ahead of `combination`, as its first entry belongs to the pressed dot, to which no segment
// led.
void BusTicketMachine::AddLineID(int id) {
    Object* d = dot(id);
    if (d == nullptr || static_cast<std::size_t>(id) >= pieces.size()) return;
    comeFromArray.push_back(comeFrom);
    const glm::vec3 at = d->transform().position();
    if (Polyline* line = lr.get()) line->setPosition(1, at);
    lr = Ref<Polyline>(newSegment(id));
    pressedPos = at;
    setDotCollider(id, false);
    pieces[static_cast<std::size_t>(id)].occupied = true;
    // Has to run while `currentDot` is still the dot left behind. The `+ 1` turns indices into the
    // numbers used in the route data, so going from index 2 to 3 gives 34.
    combination.push_back(CalculateLine(currentDot + 1, id + 1));
    previousDot = currentDot;
    currentDot = id;
    StationInvk();
}

// Undoes the last `AddLineID`: frees the dot being left, drops it from the stops and reopens the
// segment before, so that its end follows the finger again.
void BusTicketMachine::Return(int id) {
    if (currentDot >= 0 && static_cast<std::size_t>(currentDot) < pieces.size()) {
        pieces[static_cast<std::size_t>(currentDot)].occupied = false;
        showMarker(currentDot, false);
        std::erase(stanice, currentDot);
    }
    Object* container = segments();
    Object* last = nullptr;
    if (container != nullptr && container->childCount() > 0) {
        // The last segment starts at the dot being left, and the one before it ends there and
        // becomes the open one. Both are picked before the destroy, while the child count still
        // includes them.
        last = &container->child(container->childCount() - 1);
        lr = container->childCount() > 1 ? Ref<Polyline>(container->child(container->childCount() - 2).get<Polyline>())
                                         : Ref<Polyline>();
    }
    currentDot = id;
    StationInvk();
    if (last != nullptr) engine().destroy(last);
    // Point 0 of a segment is its starting dot, so the anchor moves back to where the reopened
    // segment began.
    if (Polyline* line = lr.get()) pressedPos = line->position(0);
    if (combination.size() <= 1) previousDot = -2;
    // After one move to the right the list holds [none, right]; the pop leaves [none], so no
    // direction is barred when the line sets out again.
    if (!comeFromArray.empty()) comeFromArray.pop_back();
    comeFrom = comeFromArray.empty() ? routes::kNoMove : comeFromArray.back();
    if (!combination.empty()) combination.pop_back();
}

// ---- stops

void BusTicketMachine::StationInvk() {
    // A dot already listed needs no second wait. Otherwise the wait restarts: `TurnOnStation`
    // reads `currentDot` when it fires, so without the cancel a wait begun 1.0 s before a move
    // would mark the new dot after 0.2 s.
    if (listed(stanice, currentDot)) return;
    playLoader("Idle");
    cancelInvoke("TurnOnStation");
    // A marker interrupted by a move forward belongs to the dot just left and was not listed, so
    // it is hidden again.
    if (scaleUp) {
        if (previousDot >= 0) showMarker(previousDot, false);
        scaleUp = false;
    }
    playLoader("Load");
    invoke("TurnOnStation", kStopDelay);
}

void BusTicketMachine::TurnOnStation() {
    Object* d = dot(currentDot);
    if (d == nullptr || d->childCount() == 0) return;
    Object& marker = d->child(0);
    if (const Polyline* line = lr.get()) {
        if (auto* look = marker.get<Sprite>()) look->materialColor = line->materialColor;
    }
    marker.setActive(true);
    marker.transform().setLocalScale({0.0F, 0.0F, 0.0F});
    scaleUp = true;
}

void BusTicketMachine::growMarker() {
    Object* d = dot(currentDot);
    if (d == nullptr || d->childCount() == 0) {
        scaleUp = false;
        return;
    }
    Transform& marker = d->child(0).transform();
    glm::vec3 scale = marker.localScale();
    scale.x += kMarkerGrowth;
    scale.y += kMarkerGrowth;
    if (scale.x >= kMarkerFull) {
        scale.x = kMarkerFull;
        scale.y = kMarkerFull;
        // A stop reached again while its old wait or growth ran on is listed once.
        if (!listed(stanice, currentDot)) stanice.push_back(currentDot);
        if (checkAfterScaleUp) invoke("CheckAfterScaleUp", kCheckAfterGrowth);
        scaleUp = false;
    }
    marker.setLocalScale(scale);
}

// `started` is tested again because the drawing may have been dropped during the short delay.
void BusTicketMachine::CheckAfterScaleUp() {
    if (checkAfterScaleUp && started) {
        CheckCombo();
        Restart();
    }
    checkAfterScaleUp = false;
}

// ---- judging

void BusTicketMachine::CheckCombo() {
    for (std::size_t i = 0; i < combos.size(); ++i) {
        FinishCombinations& route = combos[i];
        if (combination.size() != route.goodCombinations.size() || route.done) continue;
        if (route.colorLineID != colorIndex || route.lineID != lineIndex) continue;
        if (stanice.size() != route.staniceCombinations.size()) continue;
        const auto inStops = [&](int s) { return listed(stanice, s); };
        const auto inRoute = [&](int s) { return listed(combination, s); };
        if (!std::all_of(route.staniceCombinations.begin(), route.staniceCombinations.end(), inStops)) continue;
        if (!std::all_of(route.goodCombinations.begin(), route.goodCombinations.end(), inRoute)) continue;

        // Set before the test for completion below, which counts this route as well.
        route.done = true;
        drawing::playSound(SOUND_IDS::REWARD);
        // Comes before `finishAll`, which switches this collider off again for the ending.
        setBoxCollider(background.get(), true);
        const int n = static_cast<int>(i);
        if (n < kHintedRoutes) {
            // Route 0 switches off listener 2 and passes 1 to the plan, route 2 switches off 4 and
            // passes 3; plan step 0 is left to `finishAll`.
            if (MiniGameContrloller* closeUp = opener()) closeUp->DeactivateListenerOnClose(n + kFirstRouteListener);
            if (HintWithAssets* plan = drawing::plan()) plan->SetStepsDone(n + 1);
            if (i < hintObjs.size()) {
                if (Object* marker = hintObjs[i].get()) marker->setActive(false);
            }
            DisableAll(true);
            if (i < lights.size()) {
                if (Object* lamp = lights[i].get()) lamp->setActive(true);
            }
        }
        if (std::all_of(combos.begin(), combos.end(), [](const FinishCombinations& c) { return c.done; })) finishAll();
        return;
    }
}

// Follows both calls of `CheckCombo`, whether the route was right or wrong; a solved route lives
// on in `done`, and a hinted one in its lamp.
void BusTicketMachine::Restart() {
    combination.clear();
    comeFromArray.clear();
    if (Object* container = segments()) {
        // Counting up needs `destroy` to leave the child list unchanged during the loop; if
        // children were detached at once, every second segment would be passed over.
        for (std::size_t i = 0; i < container->childCount(); ++i) engine().destroy(&container->child(i));
    }
    followMouse = false;
    lr = Ref<Polyline>();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const int index = static_cast<int>(i);
        setDotCollider(index, true);
        showMarker(index, false);
        pieces[i].occupied = false;
    }
    playLoader("Idle");
    // `currentDot` keeps its value, so a wait left running would grow a marker for a line that is
    // gone.
    cancelInvoke("TurnOnStation");
    // Stands for no previous dot; `StationInvk` acts on values from 0 up.
    previousDot = -2;
    comeFrom = routes::kNoMove;
    started = false;
    scaleUp = false;
    stanice.clear();
}

// ---- the end

void BusTicketMachine::finishAll() {
    // Counted from the last route, the sound comes at 0.5 s, the closing at 1.3, the falling key
    // at 2.3 and its landing at 3.3. `Finish` and `ActivateKey` each schedule the next step, so a
    // longer delay shifts those behind it.
    invoke("SoundsDelay", kRewardDelay);
    if (HintWithAssets* plan = drawing::plan()) {
        if (!plan->stepsDone.empty() && !plan->stepsDone[0]) plan->SetStepDone(0);
    }
    setBoxCollider(background.get(), false);
    if (MiniGameContrloller* closeUp = opener()) {
        for (BoxCollider* box : closeUp->object().getAllInChildren<BoxCollider>(false)) engine().destroy(box);
    }
    invoke("Finish", kCloseDelay);
}

void BusTicketMachine::SoundsDelay() { drawing::playSound(SOUND_IDS::ACHIEVEMENT); }

void BusTicketMachine::Finish() {
    if (auto* front = object().getInParent<SetAnimationBool>()) front->setBoolFalse("Front");
    invoke("ActivateKey", kKeyFallDelay);
}

void BusTicketMachine::ActivateKey() {
    setBoxCollider(background.get(), true);
    if (Object* falling = keyAnim.get()) falling->setActive(true);
    invoke("Droped", kKeyFallDelay);
}

void BusTicketMachine::Droped() {
    if (Object* k = key.get()) k->setActive(true);
    if (Object* falling = keyAnim.get()) falling->setActive(false);
}

// ---- hints

void BusTicketMachine::SetHintID(int id) {
    // The first call sets both ids, later ones shift: 4 gives the pair 4 and 4, then 7 gives
    // previous 4 and current 7. After `BlockEverything` has put -1 in `hintID`, the next id fills
    // both again.
    if (previousID == -1) {
        hintID = id;
        previousID = id;
    } else {
        const int old = hintID;
        previousID = old;
        hintID = id;
        if (old == -1) previousID = id;
    }
    if (previousID != -1) setDotCollider(previousID, true);
    if (hintID != -1) setDotCollider(hintID, true);
    if (Object* p = pointerClick.get()) p->setActive(false);
}

void BusTicketMachine::SetStanicaHint() {
    stanicaHint = true;
    if (Object* p = pointerMove.get()) p->setActive(false);
    if (Object* p = pointerClick.get()) p->setActive(false);
    if (previousID != -1) setDotCollider(previousID, false);
}

void BusTicketMachine::CheckPress(int id) {
    HintWithAssets* plan = drawing::plan();
    if (plan == nullptr) return;
    const int k = drawing::currentStep();
    // Steps outside the plan count as done, so the tests below do not mark a step that is not
    // there.
    const auto done = [&](int step) {
        return step < 0 || static_cast<std::size_t>(step) >= plan->stepsDone.size() ||
               plan->stepsDone[static_cast<std::size_t>(step)];
    };
    // The line number belongs to step `k` and the colour to the one after. `k` is read once, so
    // completing one step cannot shift the other.
    if (id == colorIndex && !done(k + 1)) plan->SetStepDone(k + 1);
    if (id == lineIndex && !done(k)) plan->SetStepDone(k);
    if (id == lineIndex && id == colorIndex) {
        if (Object* p = pointerClick.get()) p->setActive(false);
    }
}

// Drops the open segment but keeps `combination` and `comeFromArray`, unlike `Restart`. With
// `started` cleared, a release that follows is not judged.
void BusTicketMachine::RestartHint() {
    followMouse = false;
    Object* container = segments();
    if (container != nullptr && container->childCount() > 0)
        engine().destroy(&container->child(container->childCount() - 1));
    started = false;
    playLoader("Idle");
    cancelInvoke("TurnOnStation");
    // With the stop hint on, a marker in growth is left to finish and the current hint dot becomes
    // tappable; otherwise growth stops and the previous one does.
    if (stanicaHint) {
        if (hintID != -1) setDotCollider(hintID, true);
    } else {
        scaleUp = false;
        if (previousID != -1) setDotCollider(previousID, true);
    }
}

void BusTicketMachine::BlockEverything() {
    hintID = -1;
    followMouse = false;
    // Later calls still clear `hintID` and stop the line, but must not remove another segment, as
    // the last child would then be a different one.
    if (deleteOnce) return;
    deleteOnce = true;
    Object* container = segments();
    if (container != nullptr && container->childCount() > 0)
        engine().destroy(&container->child(container->childCount() - 1));
}

}  // namespace lk
