#pragma once

#include <cstdint>

namespace lk {

/// Where one source stands in its clip, kept on the engine's clock rather than read from a device, so that a run with
/// no sound device behaves the same as one with.
class Playback {
public:
    /// Starts from the beginning of a clip of `length` seconds, also when it was playing or paused.
    void play(float length);
    void stop();
    /// A playing source holds its place; anything else is left alone.
    void pause();
    /// Only a paused source goes on: resuming never starts a stopped one.
    void resume();
    /// Moves to `seconds` into the clip, wrapped into its length. Does not start a stopped source.
    void seek(float seconds);
    /// Moves on by `seconds` of clip time. A source that is not looping stops at the end of its clip.
    void advance(float seconds, bool loop);

    /// Started and not yet stopped, ended or paused.
    bool playing() const { return state_ == State::Playing; }
    bool paused() const { return state_ == State::Paused; }
    /// Seconds into the clip; 0 when stopped.
    float position() const { return position_; }
    float length() const { return length_; }
    /// Counts plays and seeks, so that an output can tell that it must start over.
    std::uint64_t starts() const { return starts_; }
    /// Counts stops, so that an output can tell a stop from a clip that ran out (whose tail it lets finish).
    std::uint64_t stops() const { return stops_; }

private:
    enum class State { Stopped, Playing, Paused };

    State state_ = State::Stopped;
    float position_ = 0.0F;  ///< Seconds into the clip.
    float length_ = 0.0F;    ///< Seconds.
    std::uint64_t starts_ = 0;
    std::uint64_t stops_ = 0;
};

}  // namespace lk
