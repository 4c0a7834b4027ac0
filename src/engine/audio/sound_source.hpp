#pragma once

#include "engine/audio/playback.hpp"
#include "engine/audio/sound_refs.hpp"
#include "engine/scene/component.hpp"

namespace lk {

/// Plays one clip on its object, through a group of a mixer. Whether it is playing follows its clip's length on the
/// engine's clock, so a run without a sound device behaves the same. Disabling it, or deactivating its object, stops
/// it; a muted source keeps playing.
class SoundSource final : public Component {
public:
    float volume = 1.0F;               ///< 0 to 1; values outside are clamped when heard.
    float pitch = 1.0F;                ///< Speed and pitch together, 0.1 to 4; 2 plays an octave up in half the time.
    bool loop = false;                 ///< Starts over at the end instead of stopping.
    bool mute = false;                 ///< Silent but still playing, so its place in the clip moves on.
    bool playOnEnable = false;         ///< Plays each time it is enabled, including the first.
    bool ignoreListenerPause = false;  ///< Goes on while the listener is paused.
    MixerGroupRef group;               ///< Where it is heard; empty goes straight to the output.

    static void describe(Schema<SoundSource>& schema);

    const SoundClipRef& clip() const { return clip_; }
    /// A different clip stops the source; the same clip leaves it playing.
    void setClip(const SoundClipRef& clip);
    void setClipNamed(const std::string& name) { setClip(SoundClipRef{name}); }

    /// Plays the clip from its start, also when it was playing or paused. Does nothing without a clip, or while the
    /// source is disabled or its object inactive. Throws `SoundError` naming the file of a damaged clip.
    void play();
    void stop();
    /// Holds a playing source at its place.
    void pause();
    /// Goes on from where a paused source was held; never starts a stopped one.
    void resume();

    /// Playing and not paused; a source held by the listener's pause still counts as playing.
    bool isPlaying() const { return playback_.playing(); }
    bool isPaused() const { return playback_.paused(); }
    /// Seconds into the clip; 0 when stopped.
    float time() const { return playback_.position(); }
    /// Moves a playing or paused source to `seconds` into its clip, wrapped into its length.
    void setTime(float seconds) { playback_.seek(seconds); }
    /// Seconds of the clip, 0 without one. Throws `SoundError` naming the file of a damaged clip.
    float clipLength() const;

    const Playback& playback() const { return playback_; }

protected:
    void whenEnabled() override;
    void whenDisabled() override;

private:
    friend class SoundSystem;

    SoundClipRef clip_;
    Playback playback_;
    std::uint64_t playedTick_ = 0;  ///< The tick of the latest play, in which the source does not yet move on.
    bool tracked_ = false;          ///< In the sound system's list of sources to move on and make heard.
};

}  // namespace lk
