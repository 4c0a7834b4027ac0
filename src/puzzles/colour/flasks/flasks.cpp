/*
 * Two colour flasks tapped in turn make a mix, which is then delivered to a row of targets, one at
 * a time. A tap travels from the colour flask to the mixer on its parent, which remembers the
 * first pick and, on the second, hands both colour names to the mixing flask. That flask shows the
 * matching child and compares its name, kept in the trigger relay, with the current target. The
 * mixer's `counter` ties the two together: it runs 0, 1, 2 and goes back to 0 only when the mixing
 * flask is reset. Both flask kinds share the same drag step and jump home on release.
 */
#include "puzzles/colour/flasks/flasks.hpp"

#include <cmath>
#include <optional>

#include "engine/physics/physics.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "kit/common/kit_links.hpp"
#include "kit/relays/trigger_relays.hpp"

namespace lk {

LK_COMPONENT(ColorsMixer);
LK_COMPONENT(ColorFlask);
LK_COMPONENT(EmptyFlask);

namespace {

constexpr float kTargetReach = 30.0F;  ///< World units that the press on a target reaches.

/// The finger's point in the plane of `o`, in the space of its parent.
std::optional<glm::vec3> localPointer(const Object& o) {
    auto point = kit::pointerPoint(o);
    if (!point) return std::nullopt;
    // Home positions and `setLocalPosition` are in the parent's space, so the world point must be
    // converted before it is compared or assigned; without a parent the two spaces are the same.
    if (const Object* parent = o.parent()) return parent->transform().inverseTransformPoint(*point);
    return point;
}

/// One drag step of a flask: it starts only once the finger has left home far enough, then follows it.
void dragFlask(Object& flask, const glm::vec3& home, float threshold, bool& draging) {
    const auto point = localPointer(flask);
    if (!point) return;
    // The threshold counts only until the drag has begun, so a flask brought back close to home
    // keeps following the finger.
    if (!draging && !flasks::leftHome(*point, home, threshold)) return;
    draging = true;
    flask.transform().setLocalPosition(*point);
}

}  // namespace

namespace flasks {

bool leftHome(const glm::vec3& point, const glm::vec3& home, float threshold) {
    // Each axis is tested alone and strictly: with home (0, 0) and a threshold of 10, the point
    // (10, 10) is still home, while (11, 0) has left.
    return std::abs(point.x - home.x) > threshold || std::abs(point.y - home.y) > threshold;
}

MixNames mixNames(std::string_view name1, std::string_view name2) {
    // Both orders are built because the colours may be tapped either way round: "red" and "blue"
    // give "redblue" and "bluered".
    return {std::string(name1) + std::string(name2), std::string(name2) + std::string(name1)};
}

}  // namespace flasks

// ---- the mixer

void ColorsMixer::describe(Schema<ColorsMixer>& schema) {
    schema.field("vial", &ColorsMixer::vial).field("counter", &ColorsMixer::counter);
    schema.operation("SelectColor", &ColorsMixer::SelectColor);
}

void ColorsMixer::whenStarted() { selectedColor = nullptr; }

// Tapping the first flask again while `counter` is 1 matches neither branch, so a colour can't be
// mixed with itself and the pick stays. At 2 further taps are ignored until the mixing flask is
// reset.
void ColorsMixer::SelectColor(Ref<Object> flask, std::string colour) {
    Object& mixing = *vial;
    Object* first = selectedColor.get().get();
    if (counter == 1 && flask.get() != first) {
        counter = 2;
        const auto* firstFlask = first == nullptr ? nullptr : first->get<ColorFlask>();
        // The second colour goes first here; `ChangeSprite` tries both orders, so the looks need
        // only one child per pair.
        if (auto* empty = mixing.get<EmptyFlask>())
            empty->ChangeSprite(colour, firstFlask == nullptr ? std::string() : firstFlask->colorID);
        selectedColor = nullptr;
    } else if (counter == 0) {
        counter = 1;
        selectedColor = flask;
        bool anyShown = false;
        for (std::size_t i = 0; i < mixing.childCount(); ++i) anyShown = anyShown || mixing.child(i).activeSelf();
        // The first pick's look is found by the flask's object name, not its `colorID`, and is
        // shown only while the vial shows nothing else.
        if (!anyShown && flask) {
            if (Object* look = mixing.findChild(flask->name())) look->setActive(true);
        }
    }
}

// ---- a colour flask

void ColorFlask::describe(Schema<ColorFlask>& schema) {
    using Self = ColorFlask;
    schema.field("colorID", &Self::colorID)
        .field("startPos", &Self::startPos)
        .field("draging", &Self::draging)
        .field("pomeraj", &Self::pomeraj);
    schema.operation("Drag", &Self::Drag)
        .operation("Relese", &Self::Relese)
        .operation("ResetPosition", &Self::ResetPosition)
        .operation("SelectColor", &Self::SelectColor);
}

void ColorFlask::whenStarted() {
    // Home is wherever the flask stands at start, replacing any value `startPos` held before.
    startPos = transform().localPosition();
    pomeraj = flasks::kDragThreshold;
}

void ColorFlask::Drag() { dragFlask(object(), startPos, pomeraj, draging); }

void ColorFlask::Relese() {
    // A release without a drag counts as a tap. This must be tested before `ResetPosition`, which
    // clears `draging`.
    if (!draging) SelectColor();
    ResetPosition();
}

void ColorFlask::ResetPosition() {
    transform().setLocalPosition(startPos);
    draging = false;
}

void ColorFlask::SelectColor() {
    Object* parent = object().parent();
    // The mixer is looked for on the direct parent only; a flask placed deeper in the hierarchy
    // selects nothing.
    auto* mixer = parent == nullptr ? nullptr : parent->get<ColorsMixer>();
    if (mixer != nullptr) mixer->SelectColor(Ref<Object>(object()), colorID);
}

// ---- the mixing flask

void EmptyFlask::describe(Schema<EmptyFlask>& schema) {
    using Self = EmptyFlask;
    schema.field("colorsMixer", &Self::colorsMixer)
        .field("targets", &Self::targets)
        .field("counter", &Self::counter)
        .field("currentColor", &Self::currentColor)
        .field("interactionEnabled", &Self::interactionEnabled)
        .field("listenForClick", &Self::listenForClick)
        .field("startPos", &Self::startPos)
        .field("draging", &Self::draging)
        .field("pomeraj", &Self::pomeraj);
    schema.operation("Drag", &Self::Drag)
        .operation("Relese", &Self::Relese)
        .operation("ResetPosition", &Self::ResetPosition)
        .operation("ResetFlask", &Self::ResetFlask)
        .operation("Correct", &Self::Correct)
        .operation("ChangeSprite", &Self::ChangeSprite);
}

void EmptyFlask::whenStarted() {
    startPos = transform().localPosition();
    pomeraj = flasks::kDragThreshold;
}

OnTriggerEnterEvent* EmptyFlask::relay() const { return object().get<OnTriggerEnterEvent>(); }

Object* EmptyFlask::currentTarget() const {
    // `counter` is the index of the target to serve next, so it has to be checked before it is
    // used on `targets`.
    if (counter < 0 || allServed()) return nullptr;
    return targets[static_cast<std::size_t>(counter)].get();
}

void EmptyFlask::Drag() {
    if (interactionEnabled) dragFlask(object(), startPos, pomeraj, draging);
}

void EmptyFlask::Relese() {
    // A tap arms the flask instead of delivering: the next press is then tested against the target
    // in `everyFrame`.
    if (interactionEnabled && !draging) listenForClick = true;
    ResetPosition();
}

void EmptyFlask::ResetPosition() {
    transform().setLocalPosition(startPos);
    draging = false;
}

// After the last target every press and every call finds no current target, and does nothing.
void EmptyFlask::everyFrame() {
    if (!listenForClick || !engine().input().buttonDown(0)) return;
    // Disarmed before the hit test, so one tap on the flask allows one press; after a miss the
    // flask must be tapped again.
    listenForClick = false;
    const Camera* camera = Camera::main();
    Object* target = currentTarget();
    if (camera == nullptr || target == nullptr) return;
    const auto hit = physics::castRay(camera->screenPointToRay(engine().input().pointerPosition()), kTargetReach);
    if (hit && &hit->object() == target) Correct();
}

void EmptyFlask::ChangeSprite(std::string name1, std::string name2) {
    Object& flask = object();
    for (std::size_t i = 0; i < flask.childCount(); ++i) flask.child(i).setActive(false);
    if (currentColor) return;
    const flasks::MixNames names = flasks::mixNames(name1, name2);
    Object* look = flask.findChild(names.first);
    // With "blue" tapped after "red", "bluered" is tried first and "redblue" second; if neither
    // child exists, the flask stays without a colour.
    if (look == nullptr) look = flask.findChild(names.second);
    if (look == nullptr) return;
    look->setActive(true);
    currentColor = Ref<Object>(look);
    // The relay carries the mix's name from here on, and `Correct` accepts only a target of
    // exactly that name.
    if (OnTriggerEnterEvent* r = relay()) r->otherName = look->name();
    interactionEnabled = true;
}

// An empty flask is not a delivery: once a target is served the relay already names the next one, which would
// otherwise take the empty flask and let one mix finish the room.
void EmptyFlask::Correct() {
    Object* target = currentTarget();
    OnTriggerEnterEvent* r = relay();
    if (target == nullptr || !currentColor || r == nullptr || target->name() != r->otherName) return;
    if (target->childCount() > 0) target->child(0).setActive(true);
    ++counter;
    // The reset clears the relay's name, so it has to come before the next target's name is
    // written below.
    ResetFlask();
    if (allServed()) {
        kit::finishLevel(object().parent());
        return;
    }
    if (Object* next = currentTarget()) {
        next->setActive(true);
        r->otherName = next->name();
    }
}

void EmptyFlask::ResetFlask() {
    if (Object* mixerObject = colorsMixer.get()) {
        // Back at 0 the mixer accepts a first pick again.
        if (auto* mixer = mixerObject->get<ColorsMixer>()) mixer->counter = 0;
    }
    currentColor = nullptr;
    if (OnTriggerEnterEvent* r = relay()) r->otherName.clear();
    Object& flask = object();
    for (std::size_t i = 0; i < flask.childCount(); ++i) flask.child(i).setActive(false);
}

}  // namespace lk
