/*
 * Connects a component's settings and calls to a `Playback` and the sound system. `play` looks up
 * the clip's length, starts the clock and puts the source on the system's list; the system then
 * moves the clock on and makes the source heard. `stop`, `pause` and `resume` change only the
 * playback state, which the system picks up at its next pass.
 */
#include "engine/audio/sound_source.hpp"

#include "engine/audio/sound_system.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/engine.hpp"

namespace lk {

LK_COMPONENT(SoundSource);

void SoundSource::describe(Schema<SoundSource>& schema) {
    schema.field("clip", &SoundSource::clip_)
        .field("volume", &SoundSource::volume)
        .field("pitch", &SoundSource::pitch)
        .field("loop", &SoundSource::loop)
        .field("mute", &SoundSource::mute)
        .field("playOnEnable", &SoundSource::playOnEnable)
        .field("ignoreListenerPause", &SoundSource::ignoreListenerPause)
        .field("group", &SoundSource::group);
    schema.operation("play", &SoundSource::play)
        .operation("stop", &SoundSource::stop)
        .operation("pause", &SoundSource::pause)
        .operation("resume", &SoundSource::resume)
        .operation("setClip", &SoundSource::setClipNamed)
        .operation("isPlaying", &SoundSource::isPlaying);
}

void SoundSource::setClip(const SoundClipRef& clip) {
    if (clip == clip_) return;
    // Counts as an explicit stop, so the old clip is cut off and not left to finish.
    stop();
    clip_ = clip;
}

void SoundSource::play() {
    if (!activeAndEnabled()) {
        logWarning("sound", "{} is not played while it is disabled or its object inactive", describePath());
        return;
    }
    if (clip_.empty()) return;
    Engine& e = engine();
    SoundSystem& system = SoundSystem::of(e);
    // `clipInfo` throws for a damaged clip before `playback_` changes, so a playback under way is
    // left as it was.
    playback_.play(system.clipInfo(clip_.name).length());
    playedTick_ = e.time().frameCount();
    system.track(*this);
}

void SoundSource::stop() { playback_.stop(); }

void SoundSource::pause() { playback_.pause(); }

// Needs no `track`, since the system keeps a paused source on its list.
void SoundSource::resume() { playback_.resume(); }

float SoundSource::clipLength() const {
    if (clip_.empty()) return 0.0F;
    return SoundSystem::of(engine()).clipInfo(clip_.name).length();
}

void SoundSource::whenEnabled() {
    if (playOnEnable) play();
}

void SoundSource::whenDisabled() { stop(); }

}  // namespace lk
