/*
 * Drives the animated finger that hints use to show a tap, a drag or a turn. One component loops
 * fade-in, press, slide, fade-out and jump back to the start. Its frame step and its routines hand
 * over to each other through the shared FadeIn, FadeOut and corutineStarted flags. Callers set the
 * start before the destination, because the slide speed is worked out from both when the
 * destination arrives. Simpler components shuttle a finger between two objects or repeat a turning
 * animation, and a walker feeds the sliding finger consecutive pairs from a list.
 */
#include "level/hints/pointer_anim.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/base/log.hpp"
#include "engine/base/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/hints/room_links.hpp"
#include "puzzles/colour/cauldron/cauldron.hpp"
#include "puzzles/placement/glass/stained_glass.hpp"

namespace lk {

LK_COMPONENT(PointerAnim);
LK_COMPONENT(PointerMove);
LK_COMPONENT(PointerMove1);
LK_COMPONENT(PointerRotate);
LK_COMPONENT(PointerPokretHallper);

namespace {

/// Where the finger stands for `target`: its world position, or, for an element of the interface such as a bar item,
/// the point of the room's plane that the element covers on screen. A drag from the bar then starts at the bar while
/// the finger keeps the size it has over the room.
glm::vec3 placeOf(const Object& target) {
    // An element without a RectTransform already lives in the room, so its own position serves.
    // The same raw position is the fallback when there is no main camera or no screen point can be
    // found.
    const Camera* camera = Camera::main();
    if (target.get<RectTransform>() == nullptr || camera == nullptr) return target.transform().position();
    glm::vec2 screen{0.0F};
    if (!room::screenPointOf(target, screen)) return target.transform().position();
    // The z given here is the distance from the camera to the room's plane, not a world
    // coordinate: a camera at z -10 with a room depth of 0 would give 10.
    return camera->screenToWorldPoint(glm::vec3(screen, kRoomDepth - camera->transform().position().z));
}

constexpr std::string_view kTopic = "hints";
constexpr float kNormalSpeed = 0.13F;    ///< World units per frame.
constexpr float kSlowerSpeed = 0.07F;    ///< World units per frame.
constexpr float kFingerFade = 0.031F;    ///< Alpha per frame.
constexpr int kChildFingerOrder = 23;    ///< Sorting order of a finger drawn by the first child.
constexpr int kOwnFingerOrder = 21;      ///< Sorting order of a finger drawn by the object itself.
constexpr int kFrontOrder = 100;         ///< Sorting order after `SetOrderHundred`.
constexpr float kPressWait = 0.05F;      ///< Seconds before the finger shows its press.
constexpr float kPressHold = 0.15F;      ///< Seconds the press lasts before the slide.
constexpr float kArrivalHold = 0.15F;    ///< Seconds at the destination before the fade-out.
constexpr float kPlaceDelay = 1.2F;      ///< Seconds of the delayed placings.
constexpr float kBasketDelay = 0.03F;    ///< Seconds of the quick delayed destination.
constexpr float kTagStartDelay = 0.02F;  ///< Seconds of the delayed tag start.
constexpr float kSpeedPerUnit = 0.2F;    ///< Slide speed factor per world unit of slide.
constexpr float kLeastSpeedFactor = 0.6F;
constexpr float kMostSpeedFactor = 1.4F;
constexpr float kTurnFadeWait = 0.3F;    ///< Seconds before a turning finger fades.
constexpr float kTurnFadeStep = 0.02F;   ///< Alpha per frame of a turning finger.
constexpr float kTurnStartDelay = 0.5F;  ///< Seconds between the fade-in and the turn.

/// Colour tags of the cauldron puzzle's vessels, in the order they are looked up, with their bottles' child names.
struct VesselColour {
    const char* tag;
    const char* bottleName;
};
// The order decides which colour is emptied when a destination tagged "Empty" has to be made: the
// first one whose vessel has an active first child is taken. Tags start in lower case and child
// names in upper case, and both are compared exactly.
constexpr VesselColour kVesselColours[] = {
    {"zelena", "Zelena"}, {"ljubicasta", "Ljubicasta"}, {"narandzasta", "Narandzasta"}};

void switchCollidersOn(Object& object) {
    for (Collider* collider : object.getAll<Collider>()) collider->setEnabled(true);
}

void switchBoxColliderOn(Object& object) {
    if (auto* box = object.get<BoxCollider>()) box->setEnabled(true);
}

/// Enables a tag target's tap events and switches every collider on it on.
void makeTappable(Object& target) {
    // The two kinds of tap events are checked independently, so a target with both gets both
    // enabled. A target with neither keeps its colliders as they are.
    if (room::hasInterfaceTapEvents(target)) {
        room::setInterfaceTapEventsEnabled(target, true);
        switchCollidersOn(target);
    }
    if (room::hasTapEvents(target)) {
        room::enableAllTapEvents(target);
        switchCollidersOn(target);
    }
}

/// A tag written where content could also have meant an object's path.
void tagNotPath(const CheckedText& text) {
    if (text.text.find('/') != std::string::npos)
        text.fail("\"" + text.text + "\" leads to no object, and a tag has no \"/\"");
}

}  // namespace

// Makes slides of middling length take equal time. From 3 to 7 units the factor grows with
// distance, so at the normal speed a slide lasts about 39 frames: 5 units give 1.0 and 0.13 per
// frame, 7 units give 1.4 and 0.182. Shorter slides stay at 0.6 and finish sooner; longer ones
// stay at 1.4 and take longer.
float pointerSpeedMultiply(float distance) {
    return std::clamp(kSpeedPerUnit * distance, kLeastSpeedFactor, kMostSpeedFactor);
}

// Any name other than the two tested, not just "Ljubicasta", yields "ljubicasta", so a bottle
// always gets some destination tag.
std::string bottleDestinationTag(const std::string& secondChildName) {
    if (secondChildName == "Zelena") return "zelena";
    if (secondChildName == "Narandzasta") return "narandzasta";
    return "ljubicasta";
}

// ---- the hint finger

void PointerAnim::describe(Schema<PointerAnim>& schema) {
    using Self = PointerAnim;
    using ByObject = void (Self::*)(Ref<Object>);
    using ByTag = void (Self::*)(std::string);
    // Values loaded for speed and FadeSpeed last only until whenStarted, which overwrites both;
    // content chooses the pace through slower.
    schema.field("startPositionTransform", &Self::startPositionTransform)
        .field("destinationPositionTransform", &Self::destinationPositionTransform)
        .field("destinationPosition", &Self::destinationPosition)
        .field("startPosition", &Self::startPosition)
        .field("speed", &Self::speed)
        .field("pressedSprite", &Self::pressedSprite)
        .field("relesedSprite", &Self::relesedSprite)
        .field("slower", &Self::slower)
        .field("FadeSpeed", &Self::FadeSpeed)
        .field("noRelease", &Self::noRelease);
    // Content writes an object as a path and a tag as it stands; the by-object overloads come first, so a text
    // reaches a tag overload only when no object has that path, and one with a slash is a path that leads nowhere.
    schema.operation("SetStartTransform", static_cast<ByObject>(&Self::SetStartTransform))
        .operation("SetStartTransform", static_cast<ByTag>(&Self::SetStartTransform))
        .checked(tagNotPath)
        .operation("SetDestinationTransform", static_cast<ByObject>(&Self::SetDestinationTransform))
        .operation("SetDestinationTransform", static_cast<ByTag>(&Self::SetDestinationTransform))
        .checked(tagNotPath)
        .operation("SetStartTransformDelay", static_cast<ByObject>(&Self::SetStartTransformDelay))
        .operation("SetStartTransformDelay", static_cast<ByTag>(&Self::SetStartTransformDelay))
        .checked(tagNotPath)
        .operation("SetDestinationDelay", &Self::SetDestinationDelay)
        .operation("SetDestinationDelayKosarka", &Self::SetDestinationDelayKosarka)
        .operation("ResetOnDestination", &Self::ResetOnDestination)
        .operation("SetOrderHundred", &Self::SetOrderHundred)
        .operation("Deactivate", &Self::Deactivate)
        .operation("ChangeSprite", &Self::ChangeSprite)
        .operation("test", &Self::test)
        .operation("test2", &Self::test2)
        .operation("DelayTest", &Self::DelayTest);
}

// Alpha and sorting order are applied to this sprite. Once the object has a child, only the first
// child is consulted, with no fallback to the object's own sprite.
Sprite* PointerAnim::finger() const {
    if (object().childCount() > 0) return object().child(0).get<Sprite>();
    return object().get<Sprite>();
}

// The pressed and released art is swapped on this sprite, which is searched for separately from
// the one finger() returns.
Sprite* PointerAnim::face() const { return object().getInChildren<Sprite>(true); }

void PointerAnim::setAlpha(float value) {
    if (Sprite* s = finger()) s->color.a = value;
}

// A missing sprite reads as 0, so without one a fade-out ends at once while a fade-in never
// reaches 1 and the press never starts.
float PointerAnim::alpha() const {
    const Sprite* s = finger();
    return s != nullptr ? s->color.a : 0.0F;
}

void PointerAnim::showReleased() {
    if (Sprite* s = face()) s->art = relesedSprite;
}

// A destination object takes precedence over the stored point and is read afresh on each call, so
// the finger follows a target that moves.
glm::vec3 PointerAnim::destinationPoint() const {
    if (const Object* target = destinationPositionTransform.get()) return placeOf(*target);
    return destinationPosition;
}

void PointerAnim::updateSpeedMultiply(const glm::vec3& from, const glm::vec3& to) {
    speedMultiply = pointerSpeedMultiply(glm::distance(from, to));
}

// FadeIn can be cleared here because the finger is put at its start with the released art, which
// is the state in which everyFrame raises the flag again.
void PointerAnim::whenStarted() {
    setAlpha(0.0F);
    if (Sprite* s = finger()) s->sortingOrder = kChildFingerOrder;
    FadeSpeed = kFingerFade;
    transform().setPosition(startPosition);
    FadeIn = false;
    FadeOut = false;
    stopAll();
    showReleased();
    speed = slower ? kSlowerSpeed : kNormalSpeed;
}

void PointerAnim::whenEnabled() {
    setAlpha(0.0F);
    if (Sprite* s = finger()) s->sortingOrder = object().childCount() > 0 ? kChildFingerOrder : kOwnFingerOrder;
    transform().setPosition(startPosition);
    stopAll();
    // The routine that would have cleared this flag may just have been stopped; left true, it
    // would block both the slide and a new cycle.
    corutineStarted = false;
    showReleased();
    // Either end may have moved while the finger was off, so the speed factor is renewed. With one
    // end missing, the previous factor stays.
    const Object* from = startPositionTransform.get();
    const Object* to = destinationPositionTransform.get();
    if (from != nullptr && to != nullptr) updateSpeedMultiply(placeOf(*from), placeOf(*to));
}

void PointerAnim::everyFrame() {
    // Applied every frame because whenStarted and whenEnabled put the ordinary order back. It
    // affects only a finger drawn by the first child.
    if (newOrderForPointer && object().childCount() > 0) {
        if (Sprite* child = object().child(0).get<Sprite>()) child->sortingOrder = kFrontOrder;
    }
    // Position and art together tell the phases apart. At the start with released art, a new cycle
    // begins with a fade-in; at the start with pressed art, the press is over and the slide may
    // leave. Without a pressedSprite this test never raises FadeIn.
    const Sprite* shown = face();
    const bool atStart = math::nearlyEqual(transform().position(), startPosition);
    if (atStart && shown != nullptr && !(shown->art == pressedSprite) && pressedSprite && !corutineStarted) {
        FadeIn = true;
    } else if (!corutineStarted) {
        const glm::vec3 target = destinationPoint();
        // The step is per frame and is not scaled by elapsed time, so the slide's duration depends
        // on the frame rate.
        transform().setPosition(math::moveTowards(transform().position(), target, speed * speedMultiply));
        const glm::vec3 here = transform().position();
        const Object* goal = destinationPositionTransform.get();
        // The stored point is where the target stood when it was set, and the second test covers a
        // target that has moved since.
        if (math::nearlyEqual(here, destinationPosition) ||
            (goal != nullptr && math::nearlyEqual(here, placeOf(*goal)))) {
            start(arrive());
        }
    }
    // At 0.031 per frame a fade from 0 takes 33 frames. The flag drops before press() starts, so
    // each fade starts the press only once.
    if (FadeIn) {
        setAlpha(alpha() + FadeSpeed);
        if (alpha() >= 1.0F) {
            FadeIn = false;
            start(press());
        }
    }
    if (FadeOut) {
        setAlpha(alpha() - FadeSpeed);
        if (alpha() <= 0.0F) {
            FadeOut = false;
            // With noRelease the finger stays pressed until it is invisible. The released art must
            // be back before the next frame, or the test at the start would take the slide branch
            // and skip the fade-in.
            if (noRelease) showReleased();
            // The start object is read again because it may have moved during the cycle.
            if (const Object* from = startPositionTransform.get()) startPosition = placeOf(*from);
            transform().setPosition(startPosition);
            corutineStarted = false;
        }
    }
}

// While the flag is set, everyFrame neither slides nor begins another fade-in. Clearing it after
// 0.2 seconds in all, with the pressed art showing, is what releases the slide.
Routine PointerAnim::press() {
    corutineStarted = true;
    co_await seconds(kPressWait);
    if (Sprite* s = face()) s->art = pressedSprite;
    co_await seconds(kPressHold);
    corutineStarted = false;
}

// The flag stays set when this routine ends. The fade-out in everyFrame clears it once the finger
// is back at its start, so arrival is not detected again meanwhile.
Routine PointerAnim::arrive() {
    corutineStarted = true;
    co_await seconds(kArrivalHold);
    FadeOut = true;
    if (!noRelease) showReleased();
}

// Restarts the cycle from a new place. The reference is dereferenced before any state changes, so
// it must point at an object. An inactive finger stays inactive until a destination is set.
void PointerAnim::SetStartTransform(Ref<Object> position) {
    Object& t = *position;
    stopAll();
    showReleased();
    setAlpha(0.0F);
    FadeIn = true;
    FadeOut = false;
    // Holds the slide back during the fade-in; press(), started when the fade completes, clears
    // it.
    corutineStarted = true;
    Object* first = object().childCount() > 0 ? &object().child(0) : nullptr;
    // The first child is off while the finger jumps, and comes back on only at the new position.
    if (first != nullptr) first->setActive(false);
    startPositionTransform = position;
    startPosition = placeOf(t);
    transform().setPosition(startPosition);
    if (first != nullptr) first->setActive(true);
}

void PointerAnim::SetDestinationTransform(Ref<Object> position) {
    Object& t = *position;
    destinationPositionTransform = position;
    destinationPosition = placeOf(t);
    const Object* from = startPositionTransform.get();
    // The slide length uses the start known at this moment, so setting a new start afterwards
    // leaves the factor of the old pair.
    updateSpeedMultiply(from != nullptr ? placeOf(*from) : startPosition, destinationPosition);
    // Activation comes last, so that whenEnabled finds the new destination in place.
    object().setActive(true);
}

// The object is made on first use and then reused through slot. It is a sibling of the finger, not
// a child, so it stays put while the finger slides.
Object& PointerAnim::anchor(Ref<Object>& slot, const char* name) {
    if (Object* existing = slot.get()) return *existing;
    Object& made = engine().create(name, object().parent());
    slot = Ref<Object>(made);
    return made;
}

// Unlike SetStartTransform, this leaves the running routines and fades alone. The anchor is needed
// because the fade-out reads the start object again, and an older one would overwrite this
// position.
void PointerAnim::SetStartVector(glm::vec3 position) {
    transform().setPosition(position);
    startPosition = position;
    Object& start = anchor(halperObj, "pointerStart");
    start.transform().setPosition(position);
    startPositionTransform = Ref<Object>(start);
}

void PointerAnim::SetDestinationVector(glm::vec3 position) {
    Object& end = anchor(halperObj1, "pointerDestination");
    end.transform().setPosition(position);
    // Replacing the object as well as the point matters, since destinationPoint() prefers the
    // object.
    destinationPositionTransform = Ref<Object>(end);
    destinationPosition = position;
    const Object* from = startPositionTransform.get();
    updateSpeedMultiply(from != nullptr ? placeOf(*from) : startPosition, position);
    object().setActive(true);
}

// The object is looked up in current when the wait ends, not when it is scheduled, so the latest
// one given is used.
void PointerAnim::SetStartTransformDelay(Ref<Object> position) {
    current = position;
    invoke("test", kPlaceDelay);
}

void PointerAnim::test() { SetStartTransform(current); }

void PointerAnim::SetDestinationDelay(Ref<Object> position) {
    destination = position;
    invoke("test2", kPlaceDelay);
}

// Shares destination and test2 with SetDestinationDelay; only the wait differs, 0.03 seconds
// against 1.2.
void PointerAnim::SetDestinationDelayKosarka(Ref<Object> position) {
    destination = position;
    invoke("test2", kBasketDelay);
}

void PointerAnim::test2() { SetDestinationTransform(destination); }

void PointerAnim::startFromTag(const std::string& tag, bool withGlass) {
    // Runs before the tag lookup, so the search sees the scene as this call leaves it.
    if (VitrazCounter* window = VitrazCounter::instance.get().get(); withGlass && window != nullptr)
        window->CheckAllForPiece();
    Object* t = engine().findWithTag(tag);
    // An unknown tag leaves the finger and its current cycle untouched.
    if (t == nullptr) {
        logWarning(kTopic, "{}: no object carries the start tag \"{}\"", describePath(), tag);
        return;
    }
    makeTappable(*t);
    SetStartTransform(Ref<Object>(t));
    if (withGlass && t->name().find("vitraz") != std::string::npos) {
        switchBoxColliderOn(*t);
        if (t->childCount() > 0) switchBoxColliderOn(t->child(0));
    }
    // A colour bottle slides to the target of its colour.
    if (t->get<Boca>() != nullptr && t->childCount() > 1)
        SetDestinationTransform(bottleDestinationTag(t->child(1).name()));
}

void PointerAnim::SetStartTransform(std::string positionObjTag) { startFromTag(positionObjTag, true); }

void PointerAnim::SetStartTransformDelay(std::string positionObjTag) {
    currentString = std::move(positionObjTag);
    invoke("DelayTest", kTagStartDelay);
}

// The delayed start passes false, so it skips both the glass window's piece check and the extra
// box colliders.
void PointerAnim::DelayTest() { startFromTag(currentString, false); }

void PointerAnim::SetDestinationTransform(std::string positionObjTag) {
    Object* g = engine().findWithTag(positionObjTag);
    if (g != nullptr && positionObjTag == "VitrazPlace") switchBoxColliderOn(*g);
    // When nothing is tagged "Empty", one colour is washed out to make room. If the "zelena"
    // vessel's first child is inactive but the "ljubicasta" one's is active, every pair whose
    // second child is "Ljubicasta" is washed.
    if (g == nullptr && positionObjTag == "Empty") {
        for (const VesselColour& colour : kVesselColours) {
            const Object* vessel = engine().findWithTag(colour.tag);
            if (vessel == nullptr || vessel->childCount() == 0 || !vessel->child(0).activeSelf()) continue;
            for (Object* pair : engine().findAllWithTag("pair")) {
                if (pair->childCount() < 2 || pair->child(1).name() != colour.bottleName) continue;
                // The pair's vessel is emptied and its first colour cleared.
                cauldron::washVesselOf(*pair);
            }
            // One colour at most is emptied, even if no pair matched it. The tag is then searched
            // again, and may still be absent.
            break;
        }
        g = engine().findWithTag("Empty");
    }
    if (g == nullptr) {
        logWarning(kTopic, "{}: no object carries the destination tag \"{}\"", describePath(), positionObjTag);
        return;
    }
    if (room::hasTapEvents(*g)) {
        room::enableAllTapEvents(*g);
        switchCollidersOn(*g);
    }
    // The request is used up only by a target with a BocaController; with any other target it
    // stays armed for a later destination.
    if (resetOnDestination) {
        if (auto* vessel = g->get<BocaController>()) {
            BocaController::selectedBocica = Ref<Object>(g);
            vessel->ResetColor();
            resetOnDestination = false;
        }
    }
    SetDestinationTransform(Ref<Object>(g));
}

void PointerAnim::ResetOnDestination(bool b) { resetOnDestination = b; }

void PointerAnim::SetOrderHundred() { newOrderForPointer = true; }

void PointerAnim::Deactivate() { object().setActive(false); }

void PointerAnim::ChangeSprite() {}

// ---- the shuttling finger

void PointerMoveBase::describe(Schema<PointerMoveBase>& schema) {
    using Self = PointerMoveBase;
    schema.field("StartPosition", &Self::StartPosition)
        .field("Destination", &Self::Destination)
        .field("speed", &Self::speed)
        .field("lessSpeedMultiply", &Self::lessSpeedMultiply)
        .field("sr1", &Self::sr1)
        .field("sr2", &Self::sr2)
        .field("FadeSpeed", &Self::FadeSpeed);
    schema.operation("StartPos", &Self::StartPos)
        .operation("SetStartTransform", &Self::SetStartTransform)
        .operation("SetDestinationTransform", &Self::SetDestinationTransform)
        .operation("FadeOutDelay", &Self::FadeOutDelay);
}

void PointerMove::describe(Schema<PointerMove>& schema) { schema.inherit<PointerMoveBase>(); }

void PointerMove1::describe(Schema<PointerMove1>& schema) { schema.inherit<PointerMoveBase>(); }

// Takes the first child without checking the count, so the object needs at least one child.
Sprite* PointerMoveBase::finger() const { return object().child(0).get<Sprite>(); }

void PointerMoveBase::setAlpha(float value) {
    if (Sprite* s = finger()) s->color.a = value;
}

void PointerMoveBase::whenStarted() {
    const Tuning t = tuning();
    setAlpha(0.0F);
    FadeSpeed = t.fadeSpeed;
    if (t.setsSpeeds) {
        speed = kSlowerSpeed;
        lessSpeedMultiply = 0.5F;
    }
    FadeIn = true;
}

void PointerMoveBase::whenEnabled() {
    setAlpha(0.0F);
    FadeIn = true;
    // Saved before press() sets the speed to zero, because the speed after each arrival is
    // computed from it.
    startSpeed = speed;
    start(press());
}

Routine PointerMoveBase::press() {
    const Tuning t = tuning();
    rightSpeed = speed;
    // Zero speed keeps the finger in place during the press even if everyFrame has already chosen
    // a destination. The saved speed returns once both waits are over.
    speed = 0.0F;
    if (Sprite* s = finger()) s->art = sr1;
    co_await seconds(t.pressSeconds);
    if (Sprite* s = finger()) s->art = sr2;
    co_await seconds(t.liftSeconds);
    speed = rightSpeed;
    currentDestination = Destination;
}

// Moves first, then turns round on reaching either end. Movement does not depend on the fades, so
// a faded-out finger keeps shuttling unseen.
void PointerMoveBase::everyFrame() {
    if (const Object* goal = currentDestination.get())
        transform().setPosition(math::moveTowards(transform().position(), placeOf(*goal), speed));
    const glm::vec3 here = transform().position();
    if (const Object* from = StartPosition.get(); from != nullptr && math::nearlyEqual(here, placeOf(*from))) {
        currentDestination = Destination;
    } else if (const Object* to = Destination.get(); to != nullptr && math::nearlyEqual(here, placeOf(*to))) {
        currentDestination = StartPosition;
        // A multiplier of 0 means the full starting speed. With a startSpeed of 0.07 and a
        // multiplier of 0.5 the finger goes on at 0.035 per frame, and reaching the start does not
        // change that.
        speed = lessSpeedMultiply == 0.0F ? startSpeed : lessSpeedMultiply * startSpeed;
    }
    if (Sprite* s = finger()) {
        if (FadeIn) {
            s->color.a = std::min(s->color.a + FadeSpeed, 1.0F);
            if (s->color.a >= 1.0F) FadeIn = false;
        }
        if (FadeOut) {
            s->color.a = std::max(s->color.a - FadeSpeed, 0.0F);
            if (s->color.a <= 0.0F) FadeOut = false;
        }
    }
}

// Moves the finger itself and fades it in again; StartPosition and the leg in progress stay as
// they are.
void PointerMoveBase::StartPos(Ref<Object> position) {
    transform().setPosition(placeOf(*position));
    setAlpha(0.0F);
    FadeIn = true;
}

void PointerMoveBase::SetStartTransform(Ref<Object> position) { StartPosition = position; }

// The leg under way keeps its old target, because currentDestination is a separate copy, refreshed
// at the start position or at the end of press().
void PointerMoveBase::SetDestinationTransform(Ref<Object> position) {
    Destination = position;
    object().setActive(true);
}

void PointerMoveBase::FadeOutDelay() { FadeOut = true; }

// ---- the turning finger

void PointerRotate::describe(Schema<PointerRotate>& schema) {
    using Self = PointerRotate;
    schema.field("relesed", &Self::relesed);
    schema.operation("RepeatAnim", &Self::RepeatAnim)
        .operation("StartAnim", &Self::StartAnim)
        .operation("AnimationDone", &Self::AnimationDone)
        .operation("AnimationDoneOposite", &Self::AnimationDoneOposite)
        .operation("CheckEnding", &Self::CheckEnding)
        .operation("SetOpositeDirection", &Self::SetOpositeDirection);
}

Sprite* PointerRotate::sprite() const { return object().getInChildren<Sprite>(true); }

// Each cycle plays this many turns, then fades out and in and begins again, so the loop goes on
// without another call.
void PointerRotate::RepeatAnim(int times) {
    repeatTimes = times;
    repeatedTimes = 0;
    object().setActive(true);
    if (auto* animator = object().get<Animator>()) animator->play("default");
    start(fadeIn());
}

// From 0, the fade takes about 50 frames at 0.02 each. A missing sprite ends the loop early, but
// the turn is still scheduled.
Routine PointerRotate::fadeIn() {
    if (Sprite* s = sprite()) s->color.a = 0.0F;
    co_await seconds(kTurnFadeWait);
    for (;;) {
        Sprite* s = sprite();
        if (s == nullptr) break;
        s->color.a += kTurnFadeStep;
        if (s->color.a >= 1.0F) {
            s->color.a = 1.0F;
            break;
        }
        co_await nextFrame();
    }
    invoke("StartAnim", kTurnStartDelay);
}

// The direction is read at each turn, so SetOpositeDirection takes effect from the next turn and
// not in the middle of one.
void PointerRotate::StartAnim() {
    if (auto* animator = object().get<Animator>())
        animator->play(opositeDirection ? "rotateOpposite" : "rotateNormal", 0.0F);
}

// Counts only while the normal direction is set, as its counterpart does for the opposite one, so
// a finished turn is not counted twice if both are called.
void PointerRotate::AnimationDone() {
    if (!opositeDirection) CheckEnding();
}

void PointerRotate::AnimationDoneOposite() {
    if (opositeDirection) CheckEnding();
}

// With repeatTimes at 3, the first two calls start another turn and the third ends the cycle. A
// count already past repeatTimes does nothing, which is why it returns to 0 before the next cycle.
void PointerRotate::CheckEnding() {
    ++repeatedTimes;
    if (repeatedTimes < repeatTimes) {
        StartAnim();
    } else if (repeatedTimes == repeatTimes) {
        repeatedTimes = 0;
        if (auto* animator = object().get<Animator>()) animator->play("default");
        if (Sprite* s = sprite()) s->art = relesed;
        start(fadeOut());
    }
}

// Leads back into fadeIn(), which closes the loop. Without a sprite the routine returns instead
// and the cycle stops here.
Routine PointerRotate::fadeOut() {
    co_await seconds(kTurnFadeWait);
    for (;;) {
        Sprite* s = sprite();
        if (s == nullptr) co_return;
        if (s->color.a <= 0.0F) break;
        s->color.a -= kTurnFadeStep;
        co_await nextFrame();
    }
    start(fadeIn());
}

void PointerRotate::SetOpositeDirection(bool b) { opositeDirection = b; }

// ---- walking the finger through a list

void PointerPokretHallper::describe(Schema<PointerPokretHallper>& schema) {
    using Self = PointerPokretHallper;
    schema.field("instanciraniObjekti", &Self::instanciraniObjekti);
    schema.operation("PointerToNext", &Self::PointerToNext)
        .operation("DelayPointToNext", &Self::DelayPointToNext)
        .operation("ActivateListeneronNextBoja", &Self::ActivateListeneronNextBoja)
        .operation("DeactivateListenerOnNextBoja", &Self::DeactivateListenerOnNextBoja);
}

// Each call covers one leg and leaves current at its end, where the next call begins. Three
// objects give 0 to 1, 1 to 2, then 2 to 0. The object must also carry a PointerAnim.
void PointerPokretHallper::PointerToNext() {
    if (instanciraniObjekti.empty()) return;
    PointerAnim& finger = *object().get<PointerAnim>();
    const auto count = static_cast<int>(instanciraniObjekti.size());
    // Guards against a list that has become shorter since the last call.
    if (current >= count) current = 0;
    Object& from = *instanciraniObjekti[static_cast<std::size_t>(current)];
    finger.SetStartTransform(Ref<Object>(from));
    if (auto* collider = from.get<Collider>()) collider->setEnabled(true);
    current = (current + 1) % count;
    Object& to = *instanciraniObjekti[static_cast<std::size_t>(current)];
    finger.SetDestinationTransform(Ref<Object>(to));
    if (auto* collider = to.get<Collider>()) collider->setEnabled(true);
}

void PointerPokretHallper::DelayPointToNext(float delay) { invoke("PointerToNext", delay); }

namespace {

/// The colour vessel that the finger on `walker` slides to, or null.
BocaController* destinationVessel(const Object& walker) {
    // A finger component, a destination object and a vessel on it must all exist; if one is
    // missing, the two operations below do nothing.
    const auto* finger = walker.get<PointerAnim>();
    const Object* destination = finger == nullptr ? nullptr : finger->destinationPositionTransform.get();
    return destination == nullptr ? nullptr : destination->get<BocaController>();
}

}  // namespace

// Acts on the destination at the time of the call, so after PointerToNext it reaches the object
// that was just chosen.
void PointerPokretHallper::ActivateListeneronNextBoja(int index) {
    if (auto* vessel = destinationVessel(object())) vessel->ActivateListeneronNextBoja(index);
}

void PointerPokretHallper::DeactivateListenerOnNextBoja(int index) {
    if (auto* vessel = destinationVessel(object())) vessel->DeactivateListeneronNextBoja(index);
}

}  // namespace lk
