/*
 * Gathers mouse, wheel, touch, key and sensor changes between ticks and turns them into input
 * events once a tick. Pointer and wheel changes wait in seen_ and are replayed in order by pass(),
 * while keys and the sensor reading are kept as state. Wheel steps are also played as a pinch by
 * fingers 0 and 1, which tick() carries through placing, spreading and returning; it begins only
 * when no finger is held, and a press ends it. Last, tick() works out the acceleration from tilt,
 * sensor and shake.
 */
#include "platform/desktop/input_stand_in.hpp"

#include <algorithm>
#include <cmath>

#include "engine/time/time.hpp"

namespace lk {
namespace {

/// Metres per second squared in one unit of gravity.
constexpr float kGravity = 9.80665F;
/// Wheel steps left over from a pinch below this are rounding, not a turn of the wheel.
constexpr float kNoSteps = 1.0e-3F;
/// A tilt this close to where the keys point has arrived, so that a released key gives exactly no tilt.
constexpr float kTiltArrived = 1.0e-3F;

bool held(const std::array<bool, static_cast<std::size_t>(Key::Count)>& keys, Key a, Key b) {
    return keys[static_cast<std::size_t>(a)] || keys[static_cast<std::size_t>(b)];
}

InputEvent pointerEvent(InputEvent::Kind kind, int finger, glm::vec2 position) {
    InputEvent event;
    event.kind = kind;
    event.finger = finger;
    event.position = position;
    return event;
}

}  // namespace

void InputStandIn::mouseButton(int finger, bool down, glm::vec2 position) {
    // pass() uses the finger as an array index, so numbers out of range are dropped here.
    if (finger < 0 || finger >= Input::kFingers) return;
    seen_.push_back({down ? Seen::Kind::Down : Seen::Kind::Up, finger, position, 0.0F, true});
}

// The finger 0 is only a filler: for a mouse move pass() moves each finger that no touch holds.
void InputStandIn::mouseMoved(glm::vec2 position) { seen_.push_back({Seen::Kind::Move, 0, position, 0.0F, true}); }

void InputStandIn::wheel(float steps, glm::vec2 position) {
    seen_.push_back({Seen::Kind::Wheel, 0, position, steps, true});
}

void InputStandIn::fingerDown(std::int64_t id, glm::vec2 position) {
    for (int slot = 0; slot < Input::kFingers; ++slot) {
        auto& taken = touchSlots_[static_cast<std::size_t>(slot)];
        // A second press with an id already held would otherwise claim another slot.
        if (taken == id) return;
    }
    for (int slot = 0; slot < Input::kFingers; ++slot) {
        auto& taken = touchSlots_[static_cast<std::size_t>(slot)];
        // The slot is claimed at once rather than in tick(), so that moves arriving before the
        // tick find it. With no slot free the touch is ignored, and its later moves and lift match
        // nothing.
        if (!taken && !mouseHeld_[static_cast<std::size_t>(slot)]) {
            taken = id;
            seen_.push_back({Seen::Kind::Down, slot, position, 0.0F, false});
            return;
        }
    }
}

void InputStandIn::fingerMoved(std::int64_t id, glm::vec2 position) {
    for (int slot = 0; slot < Input::kFingers; ++slot) {
        if (touchSlots_[static_cast<std::size_t>(slot)] == id) {
            seen_.push_back({Seen::Kind::Move, slot, position, 0.0F, false});
        }
    }
}

void InputStandIn::fingerUp(std::int64_t id, glm::vec2 position) {
    for (int slot = 0; slot < Input::kFingers; ++slot) {
        auto& taken = touchSlots_[static_cast<std::size_t>(slot)];
        if (taken == id) {
            // The slot is free at once, though the lift still waits in seen_. A new touch may take
            // it within the same tick, and the order of the list keeps the old lift ahead of the
            // new press.
            taken.reset();
            seen_.push_back({Seen::Kind::Up, slot, position, 0.0F, false});
        }
    }
}

void InputStandIn::keyChanged(Key key, bool isHeld) {
    auto& state = keys_[static_cast<std::size_t>(key)];
    // Only the change from released to held counts, so key repeat does nothing. A press during a
    // shake tops the legs up to kShakeLegs rather than adding to them, and leaves the current
    // leg's direction and remaining ticks alone.
    if (key == Key::Space && isHeld && !state) {
        shakeLegsLeft_ = std::max(shakeLegsLeft_, kShakeLegs);
        if (shakeTicksLeft_ == 0) {
            shakeTicksLeft_ = kShakeLegTicks;
            shakeSign_ = 1.0F;
        }
    }
    state = isHeld;
}

void InputStandIn::sensorReading(glm::vec3 acceleration) { sensor_ = acceleration; }

void InputStandIn::releaseAll() {
    keys_ = {};
    mouseHeld_ = {};
    touchSlots_ = {};
    wheelSteps_ = 0.0F;
    // Lifting the pinch's fingers needs an event list, which is not at hand here, so the next
    // tick() does it.
    cancelPinch_ = true;
}

void InputStandIn::tick(std::vector<InputEvent>& out) {
    // This comes before the list is replayed because endPinch() clears wheelSteps_, and would
    // otherwise wipe out steps recorded since the release.
    if (cancelPinch_) {
        cancelPinch_ = false;
        if (pinch_) endPinch(out);
    }
    for (const Seen& seen : seen_) pass(seen, out);
    seen_.clear();
    // Running after the list lets a pinch begun by this tick's wheel step put its fingers down in
    // the same tick.
    if (pinch_) advancePinch(out);

    const glm::vec3 next = nextAcceleration();
    // The flag gets the first value out even if it equals the initial acceleration_. The exact
    // comparison comes to rest because nextAcceleration() snaps the tilt onto its target.
    if (!accelerationSent_ || next != acceleration_) {
        InputEvent event;
        event.kind = InputEvent::Kind::Acceleration;
        event.acceleration = next;
        out.push_back(event);
        acceleration_ = next;
        accelerationSent_ = true;
    }
}

void InputStandIn::pass(const Seen& seen, std::vector<InputEvent>& out) {
    const auto finger = static_cast<std::size_t>(seen.finger);
    switch (seen.kind) {
        case Seen::Kind::Down:
            // A press takes the fingers back from a pinch; the engine holds the press until the tick after the
            // pinch's release.
            if (pinch_) endPinch(out);
            if (seen.fromMouse) {
                mouseHeld_[finger] = true;
                pointer_ = seen.position;
            }
            out.push_back(pointerEvent(InputEvent::Kind::PointerDown, seen.finger, seen.position));
            break;
        case Seen::Kind::Up:
            if (seen.fromMouse) {
                mouseHeld_[finger] = false;
                pointer_ = seen.position;
            }
            out.push_back(pointerEvent(InputEvent::Kind::PointerUp, seen.finger, seen.position));
            break;
        case Seen::Kind::Move:
            if (!seen.fromMouse) {
                out.push_back(pointerEvent(InputEvent::Kind::PointerMove, seen.finger, seen.position));
                break;
            }
            pointer_ = seen.position;
            if (pinch_) break;  // The pinch's fingers stay where it put them; they come back to the mouse after.
            fingersToPointer(out);
            break;
        case Seen::Kind::Wheel: {
            InputEvent event;
            event.kind = InputEvent::Kind::Wheel;
            event.amount = seen.steps;
            event.position = seen.position;
            // The plain wheel event goes out in any case; the pinch comes on top of it.
            out.push_back(event);
            const bool fingersFree =
                std::none_of(mouseHeld_.begin(), mouseHeld_.end(), [](bool b) { return b; }) &&
                std::none_of(touchSlots_.begin(), touchSlots_.end(), [](const auto& slot) { return slot.has_value(); });
            if (!fingersFree) break;  // A pinch would snatch a finger that is down.
            // Steps turned during a pinch join the ones left to play, and opposite ones cancel
            // out. The centre stays where the first step was made.
            wheelSteps_ += seen.steps;
            if (!pinch_) pinch_ = Pinch{Pinch::Stage::Place, seen.position, kNarrowest};
            break;
        }
    }
}

// Needs pinch_ to be set. The fingers lie level on either side of the centre: a spread of 100
// about (300, 200) puts them at (250, 200) and (350, 200).
void InputStandIn::placeFingers(std::vector<InputEvent>& out, InputEvent::Kind kind) const {
    const glm::vec2 half(pinch_->spread / 2.0F, 0.0F);
    out.push_back(pointerEvent(kind, 0, pinch_->centre - half));
    out.push_back(pointerEvent(kind, 1, pinch_->centre + half));
}

void InputStandIn::advancePinch(std::vector<InputEvent>& out) {
    Pinch& pinch = *pinch_;
    switch (pinch.stage) {
        case Pinch::Stage::Place:
            // Closing starts wide enough for the steps asked; spreading starts narrow.
            pinch.spread =
                wheelSteps_ >= 0.0F ? kNarrowest : std::min(kNarrowest - wheelSteps_ * kPinchPerStep, kWidest);
            placeFingers(out, InputEvent::Kind::PointerDown);
            pinch.stage = Pinch::Stage::Spread;
            break;
        case Pinch::Stage::Spread: {
            // One wheel step is played over kPinchTicksPerStep ticks: if a step were worth 80 and
            // took 4 ticks, the spread would change by at most 20 a tick.
            constexpr float kMostPerTick = kPinchPerStep / static_cast<float>(kPinchTicksPerStep);
            const float wanted = std::clamp(wheelSteps_ * kPinchPerStep, -kMostPerTick, kMostPerTick);
            const float spread = std::clamp(pinch.spread + wanted, kNarrowest, kWidest);
            const float moved = spread - pinch.spread;
            // Only the distance really moved is paid off, so steps that the limits held back stay
            // for another pinch.
            wheelSteps_ -= moved / kPinchPerStep;
            // Otherwise a rounding remainder would cause further tiny moves and could set off
            // another pinch.
            if (std::abs(wheelSteps_) < kNoSteps) wheelSteps_ = 0.0F;
            if (moved != 0.0F) {
                pinch.spread = spread;
                placeFingers(out, InputEvent::Kind::PointerMove);
            } else {
                // Nothing more to spread, or the fingers are as far apart or as close as they go: the fingers have
                // rested a tick where the last step left them, and lift.
                placeFingers(out, InputEvent::Kind::PointerUp);
                pinch.stage = Pinch::Stage::Return;
            }
            break;
        }
        case Pinch::Stage::Return:
            fingersToPointer(out);
            // Steps beyond what one pinch can take play as another pinch about the same point.
            if (wheelSteps_ != 0.0F) {
                // Place picks a new starting spread from the steps left, which gives them room to
                // move again.
                pinch.stage = Pinch::Stage::Place;
            } else {
                pinch_.reset();
            }
            break;
    }
}

// Needs pinch_ to be set, and drops the steps not yet played. Only in Spread are the pinch's
// fingers down: in Place they have not been pressed yet, and in Return they have already lifted.
void InputStandIn::endPinch(std::vector<InputEvent>& out) {
    wheelSteps_ = 0.0F;
    switch (pinch_->stage) {
        case Pinch::Stage::Place:
            pinch_.reset();
            break;
        case Pinch::Stage::Spread:
            // The fingers lift where they are; the next tick gives them back.
            placeFingers(out, InputEvent::Kind::PointerUp);
            pinch_->stage = Pinch::Stage::Return;
            break;
        case Pinch::Stage::Return:
            break;
    }
}

void InputStandIn::fingersToPointer(std::vector<InputEvent>& out) const {
    for (int f = 0; f < Input::kFingers; ++f) {
        // The mouse carries all the fingers that no touch holds, so each button's finger is
        // already at the pointer; a touch keeps its own position.
        if (!touchSlots_[static_cast<std::size_t>(f)]) {
            out.push_back(pointerEvent(InputEvent::Kind::PointerMove, f, pointer_));
        }
    }
}

// Moves the tilt and the shake on by one tick, so it must run exactly once a tick, whether or not
// its result is sent.
glm::vec3 InputStandIn::nextAcceleration() {
    // Opposite keys cancel out: right and left together give 1 - 1 = 0.
    const glm::vec2 pointed(
        static_cast<float>(held(keys_, Key::Right, Key::D)) - static_cast<float>(held(keys_, Key::Left, Key::A)),
        static_cast<float>(held(keys_, Key::Up, Key::W)) - static_cast<float>(held(keys_, Key::Down, Key::S)));
    const glm::vec2 target = pointed * kFullTilt;
    // The share of the remaining way covered in one tick. The exponential makes the pace
    // independent of the tick's length: after a time of kTiltEasing about 63 percent is covered.
    const float ease = 1.0F - std::exp(-Time::kTick / kTiltEasing);
    for (int axis = 0; axis < 2; ++axis) {
        tilt_[axis] += (target[axis] - tilt_[axis]) * ease;
        if (std::abs(target[axis] - tilt_[axis]) < kTiltArrived) tilt_[axis] = target[axis];
    }

    glm::vec3 acceleration;
    if (sensor_) {
        acceleration = *sensor_ + glm::vec3(tilt_, 0.0F);
    } else {
        // Gravity seen by a phone tilted from lying flat: the tilt along x and y, the rest along -z.
        glm::vec2 along = tilt_;
        const float squared = glm::dot(along, along);
        // A tilt longer than 1 is shortened to 1, so that the whole vector keeps the length of one
        // gravity: a tilt of (0.6, 0) gives z = -sqrt(1 - 0.36) = -0.8. The max() below catches a
        // difference that rounding pushes under zero.
        if (squared > 1.0F) along /= std::sqrt(squared);
        acceleration = glm::vec3(along, -std::sqrt(std::max(0.0F, 1.0F - glm::dot(along, along))));
    }

    if (shakeLegsLeft_ > 0) {
        // The shake replaces x, whatever the tilt or the sensor gave, and leaves y and z as they
        // are.
        acceleration.x = shakeSign_ * kShakeSwing;
        if (--shakeTicksLeft_ == 0) {
            shakeSign_ = -shakeSign_;
            --shakeLegsLeft_;
            // Holding the key adds two more legs, one to each side, each time the shake would end;
            // once it is released the legs run out. The ticks then go to 0, which lets
            // keyChanged() start a fresh leg.
            if (shakeLegsLeft_ == 0 && keys_[static_cast<std::size_t>(Key::Space)]) shakeLegsLeft_ = 2;
            shakeTicksLeft_ = shakeLegsLeft_ > 0 ? kShakeLegTicks : 0;
        }
    }
    return acceleration;
}

// Converts to units of gravity and turns the direction round: (0, 0, 9.80665) gives (0, 0, -1),
// the same as nextAcceleration() gives without sensor, tilt or shake.
glm::vec3 accelerationFromSensor(glm::vec3 metresPerSecondSquared) { return -metresPerSecondSquared / kGravity; }

}  // namespace lk
