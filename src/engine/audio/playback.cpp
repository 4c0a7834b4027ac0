/*
 * Keeps a clip's place as a small state machine in which a playing or paused source has a length
 * above 0, so that `seek` and `advance` can wrap with `fmod`; a length of 0 or less, or NaN,
 * leaves `play` stopped.
 */
#include "engine/audio/playback.hpp"

#include <cmath>

namespace lk {

void Playback::play(float length) {
    length_ = length > 0.0F ? length : 0.0F;
    position_ = 0.0F;
    state_ = length_ > 0.0F ? State::Playing : State::Stopped;
    ++starts_;
}

void Playback::stop() {
    if (state_ != State::Stopped) ++stops_;
    state_ = State::Stopped;
    position_ = 0.0F;
}

void Playback::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void Playback::resume() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void Playback::seek(float seconds) {
    if (state_ == State::Stopped || !std::isfinite(seconds)) return;
    position_ = seconds <= 0.0F ? 0.0F : std::fmod(seconds, length_);
    ++starts_;
}

void Playback::advance(float seconds, bool loop) {
    if (state_ != State::Playing) return;
    position_ += seconds;
    if (position_ < length_) return;
    if (loop) {
        // Keeps the overshoot: 2.1 seconds into a looping clip of 2 goes on at 0.1.
        position_ = std::fmod(position_, length_);
    } else {
        state_ = State::Stopped;
        position_ = 0.0F;
    }
}

}  // namespace lk
