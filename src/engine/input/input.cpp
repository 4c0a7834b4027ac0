/*
 * Turns queued events into the state that is polled for one tick. beginTick clears the one-tick
 * flags, applies events from the front of the queue, then rebuilds the touch list from the finger
 * states; `held` carries over between ticks, while `down` and `up` last for one.
 */
#include "engine/input/input.hpp"

namespace lk {

void Input::beginTick() {
    for (Button& b : fingers_) {
        b.down = false;
        b.up = false;
        b.pressedThisTick = false;
        // Saved before any event applies, so a touch's delta covers the tick's whole movement: 10
        // to 15 to 22 reports 12.
        b.previous = b.position;
    }
    for (KeyState& k : keys_) {
        k.down = false;
        k.up = false;
        k.pressedThisTick = false;
    }
    wheel_ = 0.0F;

    // Events are applied in order until one would release a press made in this same tick; that one and all after it
    // wait for the next tick, so that order is kept.
    while (!queued_.empty()) {
        const InputEvent& e = queued_.front();
        bool deferred = false;
        switch (e.kind) {
            case InputEvent::Kind::PointerDown: {
                // This break leaves the switch alone, so an event for an unknown finger is still
                // popped and thus dropped.
                if (!valid(e.finger)) break;
                Button& b = fingers_[e.finger];
                if (b.held) break;
                if (b.up) {
                    deferred = true;  // A new press right after a release in this tick waits too.
                    break;
                }
                b.down = b.held = b.pressedThisTick = true;
                b.position = b.previous = e.position;
                break;
            }
            case InputEvent::Kind::PointerMove:
                // Moves count without a press too, so pointerPosition follows a hovering mouse.
                if (valid(e.finger)) fingers_[e.finger].position = e.position;
                break;
            case InputEvent::Kind::PointerUp: {
                if (!valid(e.finger)) break;
                Button& b = fingers_[e.finger];
                if (!b.held) break;
                if (b.pressedThisTick) {
                    deferred = true;
                    break;
                }
                b.held = false;
                b.up = true;
                b.position = e.position;
                break;
            }
            case InputEvent::Kind::KeyDown: {
                KeyState& k = keys_[index(e.key)];
                if (k.held) break;
                if (k.up) {
                    deferred = true;
                    break;
                }
                k.down = k.held = k.pressedThisTick = true;
                break;
            }
            case InputEvent::Kind::KeyUp: {
                KeyState& k = keys_[index(e.key)];
                if (!k.held) break;
                if (k.pressedThisTick) {
                    deferred = true;
                    break;
                }
                k.held = false;
                k.up = true;
                break;
            }
            case InputEvent::Kind::Wheel:
                wheel_ += e.amount;
                wheelPosition_ = e.position;
                break;
            case InputEvent::Kind::Acceleration:
                acceleration_ = e.acceleration;
                break;
        }
        // The event stays at the front; the flags that blocked it are cleared when the next tick
        // starts.
        if (deferred) break;
        queued_.pop_front();
    }

    touches_.clear();
    for (int i = 0; i < kFingers; ++i) {
        const Button& b = fingers_[i];
        if (!b.held && !b.up) continue;
        Touch t;
        t.fingerId = i;
        t.position = b.position;
        // A fresh press reports no movement, even when a move followed it in the same tick.
        t.deltaPosition = b.down ? glm::vec2(0.0F) : b.position - b.previous;
        if (b.down) {
            t.phase = TouchPhase::Began;
        } else if (b.up) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = t.deltaPosition == glm::vec2(0.0F) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        touches_.push_back(t);
    }
}

// Held buttons and keys vanish without an `up` or an Ended touch, and a release that arrives later
// is ignored because nothing is held. wheelPosition_ and acceleration_ keep their values.
void Input::reset() {
    queued_.clear();
    fingers_ = {};
    keys_ = {};
    touches_.clear();
    wheel_ = 0.0F;
}

}  // namespace lk
