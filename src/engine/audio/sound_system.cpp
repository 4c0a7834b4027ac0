/*
 * Runs sound in two layers: an engine-side clock that decides what is playing, and an optional
 * OpenAL output that follows it. `SoundSource::play` puts a source on the `tracked_` list,
 * `afterInput` moves the listed sources on by one tick, and `draw` brings the output's voices into
 * line with them. Nothing flows back from the output to the sources, so the clock runs the same
 * without a device. Mixers and clip headers are loaded on first use and kept, while decoded clips
 * are kept within a budget once nothing plays them.
 */
#include "engine/audio/sound_system.hpp"

#include <algorithm>
#include <cmath>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include "engine/audio/sound_source.hpp"
#include "engine/base/errors.hpp"
#include "engine/base/log.hpp"
#include "engine/loader/library.hpp"

namespace lk {
namespace {

constexpr std::string_view kClipExtension = ".flac";
constexpr std::string_view kMixerExtension = ".mixer";
/// Reverbs that one source can be heard through at once.
constexpr ALCint kWantedSends = 2;
/// Bytes of decoded sound that the output keeps for clips that nothing plays, so that replays cost nothing.
constexpr std::size_t kIdleBufferBudget = 32U << 20U;
constexpr float kLowestPitch = 0.1F;
constexpr float kHighestPitch = 4.0F;

// `std::clamp` passes a NaN through, so values that are not finite get a fallback: normal speed
// here, silence for the volume below.
float heardPitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, kLowestPitch, kHighestPitch) : 1.0F; }
float heardVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0F, 1.0F) : 0.0F; }

/// Names of sounds and mixers are words and folders below the sounds folder, never a way out of it.
bool isAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    // Walks the parts between slashes; `<=` lets the last part through. For "ui/click", 8
    // characters long, the parts are 0 to 2 and 3 to 8, and then `start` is 9 and the loop ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        // An empty part comes from a doubled slash, as in "ui//click".
        if (part.empty() || part == "." || part == "..") return false;
        for (const char c : part) {
            // Spelled out so that the answer does not depend on the locale. Backslashes, colons
            // and spaces fail here, so a name means the same on every platform.
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                               c == '-' || c == '.';
            if (!plain) return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

/// Everything that makes sound heard: an OpenAL device and context, one OpenAL source for each source that sounds,
/// buffers of decoded clips, and an effect slot for each reverb.
struct SoundSystem::Output {
    /// One source being heard.
    struct Voice {
        // Reads as null once the source is gone, and `draw` then releases the voice.
        Ref<SoundSource> source;
        ALuint id = 0;
        // The key of the buffer that this voice is counted in; the two have to change together, or
        // the buffer's count goes wrong.
        std::string clip;
        std::uint64_t starts = 0;  ///< The source's count of plays that this voice follows.
        // The source's count of stops when the voice started. If it has moved on, the source was
        // stopped and did not run out.
        std::uint64_t stops = 0;
        bool tail = false;  ///< The clip ran out on the engine's clock; the device finishes it and lets go.
        // The slots now connected, so that `update` calls OpenAL only for a change. Zeros match a
        // new or spare OpenAL source, which has no sends connected.
        ALuint sends[kWantedSends] = {};
    };
    struct Buffer {
        ALuint id = 0;
        std::size_t bytes = 0;
        // How many voices hold the buffer. It may be deleted only at 0, since OpenAL refuses to
        // delete a buffer that is attached to a source.
        int voices = 0;
        std::uint64_t lastUsed = 0;  ///< Tick of the latest play, for dropping the oldest idle buffers first.
    };
    /// The effect slot of one reverb of one mixer.
    struct Slot {
        std::string mixer;
        int reverb = 0;
        ALuint effect = 0;
        ALuint id = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    int sends = 0;  ///< Reverb sends per source that the device gave; 0 without effects.

    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;
    LPALAUXILIARYEFFECTSLOTF slotf = nullptr;

    std::vector<Voice> voices;
    std::vector<ALuint> spare;  ///< OpenAL sources that no voice uses.
    std::map<std::string, Buffer, std::less<>> buffers;
    std::vector<std::string> failed;  ///< Clips that could not be decoded, told once.
    std::vector<Slot> slots;

    // Takes things down in order of use: sources before the buffers they hold, slots before their
    // effects, and the context after everything made in it. It also runs for an output that `open`
    // gave up halfway; its lists are then empty, so no OpenAL object call is made without a
    // context, and the effect functions are called only where a slot exists.
    ~Output() {
        for (const Voice& v : voices) {
            alSourceStop(v.id);
            alDeleteSources(1, &v.id);
        }
        if (!spare.empty()) alDeleteSources(static_cast<ALsizei>(spare.size()), spare.data());
        for (auto& [name, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
        for (const Slot& s : slots) {
            deleteSlots(1, &s.id);
            deleteEffects(1, &s.effect);
        }
        alcMakeContextCurrent(nullptr);
        if (context != nullptr) alcDestroyContext(context);
        if (device != nullptr) alcCloseDevice(device);
    }

    /// Opens the device, or says why not.
    static std::unique_ptr<Output> open(SoundOutput kind, int rate, std::string& why);
    void loadEffects();

    ALuint bufferFor(SoundSystem& system, const std::string& clip, std::uint64_t tick);
    void releaseBuffer(const std::string& clip);
    void dropIdleBuffers();
    ALuint slotFor(const std::string& mixer, int reverb, const MixerReverb& settings);
    void release(std::size_t voice);
    void start(Voice& voice, const SoundSource& source, ALuint buffer);
    void update(SoundSystem& system, Voice& voice, const SoundSource& source, bool held);
};

// Returns null both for `None`, with `why` left empty, and for a failure, with `why` filled in.
// Whatever was opened before a failure is closed by the destructor of `out`.
std::unique_ptr<SoundSystem::Output> SoundSystem::Output::open(SoundOutput kind, int rate, std::string& why) {
    if (kind == SoundOutput::None) return nullptr;
    auto out = std::make_unique<Output>();
    std::vector<ALCint> attributes;
    if (kind == SoundOutput::Loopback) {
        if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
            why = "OpenAL has no loopback device";
            return nullptr;
        }
        auto openLoopback =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        out->renderSamples =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        out->device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
        if (out->device == nullptr || out->renderSamples == nullptr) {
            why = "the loopback device cannot be opened";
            return nullptr;
        }
        out->loopback = true;
        // Stereo floats are what `render` counts on when it sizes its block.
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,           ALC_FREQUENCY,   rate};
    } else {
        out->device = alcOpenDevice(nullptr);
        if (out->device == nullptr) {
            why = "there is no sound device";
            return nullptr;
        }
    }
    const bool efx = alcIsExtensionPresent(out->device, "ALC_EXT_EFX") == ALC_TRUE;
    if (efx) attributes.insert(attributes.end(), {ALC_MAX_AUXILIARY_SENDS, kWantedSends});
    // OpenAL reads the attribute list up to a zero.
    attributes.push_back(0);
    out->context = alcCreateContext(out->device, attributes.data());
    if (out->context == nullptr || alcMakeContextCurrent(out->context) == ALC_FALSE) {
        why = "the sound device refuses a context";
        return nullptr;
    }
    // Turns off fading with distance: loudness comes from volume and mixer alone.
    alDistanceModel(AL_NONE);
    if (efx) {
        ALCint sends = 0;
        alcGetIntegerv(out->device, ALC_MAX_AUXILIARY_SENDS, 1, &sends);
        // The device may grant fewer sends than were asked for, or more. The upper bound also
        // keeps indexes inside the `kWantedSends` arrays.
        out->sends = std::clamp<ALCint>(sends, 0, kWantedSends);
        out->loadEffects();
    }
    return out;
}

// Needs the context to be current. If one function is missing, `sends` becomes 0, and as `update`
// asks for a slot only when there are sends, none of the pointers is then called.
void SoundSystem::Output::loadEffects() {
    const auto get = [](const char* name) { return alGetProcAddress(name); };
    genEffects = reinterpret_cast<LPALGENEFFECTS>(get("alGenEffects"));
    deleteEffects = reinterpret_cast<LPALDELETEEFFECTS>(get("alDeleteEffects"));
    effecti = reinterpret_cast<LPALEFFECTI>(get("alEffecti"));
    effectf = reinterpret_cast<LPALEFFECTF>(get("alEffectf"));
    genSlots = reinterpret_cast<LPALGENAUXILIARYEFFECTSLOTS>(get("alGenAuxiliaryEffectSlots"));
    deleteSlots = reinterpret_cast<LPALDELETEAUXILIARYEFFECTSLOTS>(get("alDeleteAuxiliaryEffectSlots"));
    sloti = reinterpret_cast<LPALAUXILIARYEFFECTSLOTI>(get("alAuxiliaryEffectSloti"));
    slotf = reinterpret_cast<LPALAUXILIARYEFFECTSLOTF>(get("alAuxiliaryEffectSlotf"));
    if (genEffects == nullptr || deleteEffects == nullptr || effecti == nullptr || effectf == nullptr ||
        genSlots == nullptr || deleteSlots == nullptr || sloti == nullptr || slotf == nullptr) {
        sends = 0;
    }
}

// Returns the clip's OpenAL buffer, decoding it on first use, or 0 when it cannot be had. An id
// other than 0 comes with one count in `voices`, which the caller must give back through
// `releaseBuffer`.
ALuint SoundSystem::Output::bufferFor(SoundSystem& system, const std::string& clip, std::uint64_t tick) {
    if (const auto it = buffers.find(clip); it != buffers.end()) {
        ++it->second.voices;
        it->second.lastUsed = tick;
        return it->second.id;
    }
    // `draw` asks again at each pass for a source that has no voice; this list keeps a bad clip
    // from being decoded and logged every time.
    if (std::find(failed.begin(), failed.end(), clip) != failed.end()) return 0;
    std::shared_ptr<const SoundClip> decoded;
    try {
        decoded = SoundClip::load(system.clipPath(clip), system.clipFile(clip));
    } catch (const SoundError& e) {
        failed.push_back(clip);
        logFault("sound", "{}", e.what());
        return 0;
    }
    Buffer buffer;
    alGenBuffers(1, &buffer.id);
    const ClipInfo& info = decoded->info();
    buffer.bytes = decoded->samples().size() * sizeof(std::int16_t);
    // OpenAL copies the samples, so `decoded` may go at the end of this function.
    alBufferData(buffer.id, info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, decoded->samples().data(),
                 static_cast<ALsizei>(buffer.bytes), info.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer.id);
        failed.push_back(clip);
        logFault("sound", "{}: the sound device does not take this sound", system.clipFile(clip));
        return 0;
    }
    buffer.voices = 1;
    buffer.lastUsed = tick;
    buffers.emplace(clip, buffer);
    return buffer.id;
}

// Only lowers the count; the sound stays for a replay until `dropIdleBuffers` needs the room. A
// name with no buffer is ignored.
void SoundSystem::Output::releaseBuffer(const std::string& clip) {
    if (const auto it = buffers.find(clip); it != buffers.end() && it->second.voices > 0) --it->second.voices;
}

// Deletes idle buffers, longest unused first, until they fit the budget. With a budget of 32 MiB
// and idle clips of 10, 6 and 20 MiB, last used in that order, the total of 36 falls to 26 after
// the first and the other two stay.
void SoundSystem::Output::dropIdleBuffers() {
    std::size_t idle = 0;
    for (const auto& [name, buffer] : buffers) {
        if (buffer.voices == 0) idle += buffer.bytes;
    }
    while (idle > kIdleBufferBudget) {
        auto oldest = buffers.end();
        for (auto it = buffers.begin(); it != buffers.end(); ++it) {
            if (it->second.voices == 0 && (oldest == buffers.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        }
        if (oldest == buffers.end()) return;
        idle -= oldest->second.bytes;
        alDeleteBuffers(1, &oldest->second.id);
        buffers.erase(oldest);
    }
}

// Finds the slot of a reverb or makes it on first use. The settings go into the effect only then;
// the reverb's level is not among them, because `draw` sets it as the slot's gain at each pass.
ALuint SoundSystem::Output::slotFor(const std::string& mixer, int reverb, const MixerReverb& settings) {
    for (const Slot& s : slots) {
        if (s.mixer == mixer && s.reverb == reverb) return s.id;
    }
    Slot slot;
    slot.mixer = mixer;
    slot.reverb = reverb;
    genEffects(1, &slot.effect);
    effecti(slot.effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    effectf(slot.effect, AL_REVERB_DECAY_TIME, settings.decay);
    effectf(slot.effect, AL_REVERB_DIFFUSION, settings.diffusion);
    effectf(slot.effect, AL_REVERB_DENSITY, settings.density);
    effectf(slot.effect, AL_REVERB_GAIN, settings.gain);
    effectf(slot.effect, AL_REVERB_DECAY_HFRATIO, settings.highDecay);
    genSlots(1, &slot.id);
    sloti(slot.id, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(slot.effect));
    if (alGetError() != AL_NO_ERROR) logWarning("sound", "the reverb of mixer {} cannot be set up", mixer);
    // Kept even after a failure, so that the reverb is not set up, and warned about, again for
    // each voice.
    slots.push_back(slot);
    return slot.id;
}

// Ends a voice and keeps its OpenAL source for the next one. The last line moves later voices down
// by one, so a caller going through the list must look at the same index again, and references to
// voices no longer hold.
void SoundSystem::Output::release(std::size_t index) {
    Voice& voice = voices[index];
    alSourceStop(voice.id);
    // Detaching the buffer lets it be deleted later, though the OpenAL source lives on in `spare`.
    alSourcei(voice.id, AL_BUFFER, 0);
    // The next voice starts with its `sends` at zero, so the real connections have to be cleared
    // to match.
    for (int i = 0; i < sends; ++i) {
        alSource3i(voice.id, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, i, AL_FILTER_NULL);
    }
    releaseBuffer(voice.clip);
    spare.push_back(voice.id);
    voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(index));
}

// Readies the voice at the source's place without playing it; `update` does that, so a paused or
// held source stays silent. The stop comes first because OpenAL does not change the buffer of a
// source that is playing, and an offset set on a stopped source applies at its next play.
void SoundSystem::Output::start(Voice& voice, const SoundSource& source, ALuint buffer) {
    alSourceStop(voice.id);
    alSourcei(voice.id, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice.id, AL_SEC_OFFSET, source.time());
    // Noting both counts here marks the source's plays, seeks and stops so far as dealt with.
    voice.starts = source.playback().starts();
    voice.stops = source.playback().stops();
    voice.tail = false;
}

// Brings gain, pitch, looping, sends and play state in line with the source. `held` silences a
// source that the listener's pause has stopped, though `isPlaying` still says true.
void SoundSystem::Output::update(SoundSystem& system, Voice& voice, const SoundSource& source, bool held) {
    float gain = source.mute ? 0.0F : heardVolume(source.volume);
    int group = -1;
    Mixer* mixer = nullptr;
    if (!source.group.empty() && system.hasMixer(source.group.mixer)) {
        mixer = &system.mixer(source.group.mixer);
        group = mixer->groupIndex(source.group.group);
        // With an unknown mixer or group the sound goes out at its own volume, with no mixer gain
        // and no reverb.
        if (group >= 0) gain *= mixer->gainOf(group);
    }
    alSourcef(voice.id, AL_GAIN, gain);
    alSourcef(voice.id, AL_PITCH, heardPitch(source.pitch));
    // A tail never loops, or switching `loop` on after the clip ran out would keep the device
    // playing for good.
    alSourcei(voice.id, AL_LOOPING, source.loop && !voice.tail ? AL_TRUE : AL_FALSE);

    ALuint wanted[kWantedSends] = {};
    if (mixer != nullptr && group >= 0 && sends > 0) {
        const std::vector<int> reverbs = mixer->reverbsOf(group);
        // `reverbsOf` gives the nearest first, so with two sends and three reverbs up the tree the
        // farthest one is left out.
        for (std::size_t i = 0; i < reverbs.size() && static_cast<int>(i) < sends; ++i) {
            const int r = reverbs[i];
            wanted[i] = slotFor(mixer->name(), r, mixer->reverbs()[static_cast<std::size_t>(r)]);
        }
    }
    for (int i = 0; i < sends; ++i) {
        if (voice.sends[i] == wanted[i]) continue;
        voice.sends[i] = wanted[i];
        alSource3i(voice.id, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(wanted[i]), i, AL_FILTER_NULL);
    }

    // The source of a tail counts as stopped, so the code below would pause it and cut the ending
    // short.
    if (voice.tail) return;
    ALint state = AL_INITIAL;
    alGetSourcei(voice.id, AL_SOURCE_STATE, &state);
    const bool sounding = source.isPlaying() && !held;
    // `alSourcePlay` goes on from where a paused source was held, and from the offset set in
    // `start` for a fresh one.
    if (sounding && state != AL_PLAYING) {
        alSourcePlay(voice.id);
    } else if (!sounding && state == AL_PLAYING) {
        alSourcePause(voice.id);
    }
}

// ---- the system

SoundSystem& SoundSystem::install(Engine& engine, SoundSetup setup) {
    if (engine.system<SoundSystem>() != nullptr) throw std::logic_error("the engine already has a sound system");
    auto system = std::make_unique<SoundSystem>(engine, std::move(setup));
    // Taken before the move; the object stays where it is when its owner changes.
    SoundSystem& installed = *system;
    engine.addSystem(std::move(system));
    return installed;
}

// Installs a system with the default setup on first use, so a setup of one's own has to go through
// `install` earlier, which throws once a system exists.
SoundSystem& SoundSystem::of(Engine& engine) {
    if (auto* system = engine.system<SoundSystem>()) return *system;
    return install(engine, {});
}

SoundSystem& sound() { return SoundSystem::of(Engine::current()); }

SoundSystem::SoundSystem(Engine& engine, SoundSetup setup) : engine_(engine), setup_(std::move(setup)) {
    if (setup_.folder.empty()) setup_.folder = engine.library().root() / "sounds";
    std::string why;
    output_ = Output::open(setup_.output, setup_.loopbackRate, why);
    // A device that cannot be opened is no error: `output_` stays null and the clock runs without
    // it.
    if (setup_.output != SoundOutput::None && !output_) logInfo("sound", "{}: the game runs silently", why);

    Library& library = engine.library();
    // Asks the engine at every call and does not capture `this`, so the asset kinds answer
    // "nothing there" while the engine has no sound system.
    const auto system = [&engine]() -> SoundSystem* { return engine.system<SoundSystem>(); };
    library.addAssetKind("sound", {[system](std::string_view name) { return system() && system()->hasClip(name); },
                                   [system] { return system() ? system()->clipNames() : std::vector<std::string>{}; }});
    library.addAssetKind("mixer",
                         {[system](std::string_view name) { return system() && system()->hasMixer(name); },
                          [system] { return system() ? system()->mixerNames() : std::vector<std::string>{}; }});
    library.addAssetKind("mixer group", {[system](std::string_view text) {
                                             const MixerGroupRef ref = MixerGroupRef::fromText(text);
                                             SoundSystem* s = system();
                                             // `hasMixer` has to come before `mixer`, which throws
                                             // for a missing layout.
                                             return s != nullptr && !ref.empty() && s->hasMixer(ref.mixer) &&
                                                    s->mixer(ref.mixer).groupIndex(ref.group) >= 0;
                                         },
                                         [system] {
                                             std::vector<std::string> names;
                                             SoundSystem* s = system();
                                             if (s == nullptr) return names;
                                             for (const std::string& m : s->mixerNames()) {
                                                 // Group names are known only from a parsed layout,
                                                 // so this loads each listed mixer that is not loaded
                                                 // yet.
                                                 for (const std::string& g : s->mixer(m).groupNames()) {
                                                     names.push_back(MixerGroupRef{m, g}.toText());
                                                 }
                                             }
                                             return names;
                                         }});
}

// Defined here, where `Output` is complete, since destroying `output_` needs its destructor.
SoundSystem::~SoundSystem() = default;

bool SoundSystem::hasOutput() const { return output_ != nullptr; }

// Pauses or resumes the whole device, where it has the extension for that. A loopback device is
// left out because it moves on only when `render` asks for samples.
void SoundSystem::paused(bool paused) {
    if (!output_ || output_->loopback || output_->device == nullptr) return;
    if (alcIsExtensionPresent(output_->device, "ALC_SOFT_pause_device") == ALC_FALSE) return;
    using Pause = void(ALC_APIENTRY*)(ALCdevice*);
    auto* call = reinterpret_cast<Pause>(
        alcGetProcAddress(output_->device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (call != nullptr) call(output_->device);
}

bool SoundSystem::hasMixer(std::string_view name) const {
    // A loaded mixer counts even if its file has gone since.
    if (mixers_.find(name) != mixers_.end()) return true;
    std::error_code error;
    return isAssetName(name) &&
           std::filesystem::is_regular_file(setup_.folder / (std::string(name) + std::string(kMixerExtension)), error);
}

std::vector<std::string> SoundSystem::mixerNames() const {
    std::vector<std::string> names;
    std::error_code error;
    // The forms that take an error code do not throw, so a missing folder gives an empty list.
    for (auto it = std::filesystem::directory_iterator(setup_.folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (it->path().extension() == kMixerExtension) names.push_back(it->path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Loads a layout once and returns the same mixer from then on, which is how levels set by code
// last across scenes. A layout that fails to load is not kept, so the next call tries again.
Mixer& SoundSystem::mixer(std::string_view name) {
    if (const auto it = mixers_.find(name); it != mixers_.end()) return it->second;
    const std::string file = "sounds/" + std::string(name) + std::string(kMixerExtension);
    if (!hasMixer(name)) throw ContentError(file, 0, "there is no mixer \"" + std::string(name) + "\"");
    Mixer loaded =
        Mixer::load(std::string(name), setup_.folder / (std::string(name) + std::string(kMixerExtension)), file);
    return mixers_.emplace(std::string(name), std::move(loaded)).first->second;
}

std::filesystem::path SoundSystem::clipPath(std::string_view name) const {
    return setup_.folder / (std::string(name) + std::string(kClipExtension));
}

// The name used in messages; it begins with "sounds/" wherever the folder really is.
std::string SoundSystem::clipFile(std::string_view name) const {
    return "sounds/" + std::string(name) + std::string(kClipExtension);
}

bool SoundSystem::hasClip(std::string_view name) const {
    std::error_code error;
    return isAssetName(name) && std::filesystem::is_regular_file(clipPath(name), error);
}

std::vector<std::string> SoundSystem::clipNames() const {
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(setup_.folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != kClipExtension) continue;
        std::filesystem::path relative = std::filesystem::relative(it->path(), setup_.folder);
        // Gives the name that `clipPath` takes: "ui/click.flac" becomes "ui/click", with forward
        // slashes on every platform.
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Probes a clip once and keeps the result, so playing it again does not touch the file. A failure
// throws and is not kept. The name is checked before a path is built from it.
const ClipInfo& SoundSystem::clipInfo(std::string_view name) {
    if (const auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (!isAssetName(name)) throw SoundError("\"" + std::string(name) + "\" is not the name of a sound");
    const ClipInfo info = SoundClip::probe(clipPath(name), clipFile(name));
    return clips_.emplace(std::string(name), info).first->second;
}

void SoundSystem::track(SoundSource& source) {
    // A source listed twice would move on twice in each tick.
    if (source.tracked_) return;
    source.tracked_ = true;
    tracked_.emplace_back(source);
}

// Moves each listed source on by one tick, then drops those that have ended, been stopped or gone.
void SoundSystem::afterInput() {
    const std::uint64_t tick = engine_.time().frameCount();
    for (const Ref<SoundSource>& ref : tracked_) {
        SoundSource* source = ref.get();
        // A source played in this tick stays at its start, so it is first heard from the
        // beginning.
        if (source == nullptr || source->playedTick_ == tick) continue;
        if (listenerPaused_ && !source->ignoreListenerPause) continue;
        // The clock counts seconds of the clip, so pitch scales the step: at pitch 2 a clip of 3
        // seconds ends after 1.5. The same clamped pitch goes to OpenAL, which keeps the two
        // together.
        source->playback_.advance(Time::kTick * heardPitch(source->pitch), source->loop);
    }
    std::erase_if(tracked_, [](const Ref<SoundSource>& ref) {
        SoundSource* source = ref.get();
        if (source == nullptr) return true;
        // Paused sources stay, so that `resume` works without a new `track`. For the rest the flag
        // is cleared, which lets the next `play` list them again.
        if (source->isPlaying() || source->isPaused()) return false;
        source->tracked_ = false;
        return true;
    });
}

// Matches voices to sources in two passes: the first updates or ends the voices there are, the
// second makes voices for listed sources that have none. Reverb levels and the buffer budget
// follow, once the voices are settled.
void SoundSystem::draw() {
    if (!output_) return;
    Output& out = *output_;
    const std::uint64_t tick = engine_.time().frameCount();
    // The index moves on only at the end of the body, because `release` puts the next voice at the
    // same place.
    for (std::size_t i = 0; i < out.voices.size();) {
        Output::Voice& voice = out.voices[i];
        const SoundSource* source = voice.source.get();
        const bool sounding = source != nullptr && (source->isPlaying() || source->isPaused());
        // A source that is no longer playing was either stopped or ran out. If the voice noted 2
        // stops and the source now counts 3, it is cut off here; if it still counts 2, the voice
        // becomes a tail below.
        if (source == nullptr || (!sounding && source->playback().stops() != voice.stops)) {
            out.release(i);
            continue;
        }
        // A raised count of starts means a play or a seek since the voice began. The clip's name
        // is compared too, since the voice must not go on with another clip's buffer.
        if (sounding && (source->playback().starts() != voice.starts || source->clip().name != voice.clip)) {
            if (source->clip().name != voice.clip) {
                out.releaseBuffer(voice.clip);
                voice.clip = source->clip().name;
                const ALuint buffer = out.bufferFor(*this, voice.clip, tick);
                if (buffer == 0) {
                    // The old clip's count is already given back and the new clip has none, so the
                    // name is emptied to keep `release` from lowering a count again.
                    voice.clip.clear();
                    out.release(i);
                    continue;
                }
                out.start(voice, *source, buffer);
            } else {
                // The voice keeps its buffer and its count, so only the time of use changes. The
                // entry is sure to exist, as a buffer with a voice is not dropped.
                out.buffers[voice.clip].lastUsed = tick;
                ALint buffer = 0;
                alGetSourcei(voice.id, AL_BUFFER, &buffer);
                out.start(voice, *source, static_cast<ALuint>(buffer));
            }
        }
        if (!sounding && !voice.tail) voice.tail = true;
        if (voice.tail) {
            ALint state = AL_STOPPED;
            alGetSourcei(voice.id, AL_SOURCE_STATE, &state);
            // The device has played the clip to its end, so the voice can go.
            if (state != AL_PLAYING) {
                out.release(i);
                continue;
            }
        }
        out.update(*this, voice, *source, listenerPaused_ && !source->ignoreListenerPause);
        ++i;
    }
    for (const Ref<SoundSource>& ref : tracked_) {
        const SoundSource* source = ref.get();
        if (source == nullptr || !(source->isPlaying() || source->isPaused())) continue;
        // Compares the sources themselves, so two sources with the same clip get a voice each and
        // share the buffer.
        const bool voiced = std::any_of(out.voices.begin(), out.voices.end(),
                                        [source](const Output::Voice& v) { return v.source.get() == source; });
        if (voiced) continue;
        const ALuint buffer = out.bufferFor(*this, source->clip().name, tick);
        if (buffer == 0) continue;
        Output::Voice voice;
        voice.source = Ref<SoundSource>(const_cast<SoundSource*>(source));
        voice.clip = source->clip().name;
        if (!out.spare.empty()) {
            voice.id = out.spare.back();
            out.spare.pop_back();
        } else {
            alGenSources(1, &voice.id);
            if (alGetError() != AL_NO_ERROR) {
                // Gives back the count that `bufferFor` took, or the buffer could never be
                // dropped. The source stays listed and is tried again at the next pass.
                out.releaseBuffer(voice.clip);
                logWarning("sound", "the sound device has no more voices; {} is not heard", source->describePath());
                continue;
            }
            // Fixed at the listener's own position, so the listener's place has no effect. Spare
            // sources were set up this way when they were made.
            alSourcei(voice.id, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(voice.id, AL_POSITION, 0.0F, 0.0F, 0.0F);
        }
        // Starts at the source's present place, so a source that gets its voice late joins in
        // where the clock stands.
        out.start(voice, *source, buffer);
        out.voices.push_back(voice);
        // Works on the voice in the list and not on the local copy, because `update` notes the
        // connected sends in it.
        out.update(*this, out.voices.back(), *source, listenerPaused_ && !source->ignoreListenerPause);
    }
    // Levels can change at any time, so they are sent at every pass; slots are shared by voices,
    // which makes once per slot enough.
    for (const Output::Slot& slot : out.slots) {
        Mixer& m = mixer(slot.mixer);
        out.slotf(slot.id, AL_EFFECTSLOT_GAIN, m.reverbGain(slot.reverb));
    }
    // Last, so that clips taken up in this pass are counted as in use.
    out.dropIdleBuffers();
}

std::vector<float> SoundSystem::render(int frames) {
    if (!output_ || !output_->loopback || frames <= 0) return {};
    // Two floats per frame, left and right: 480 frames give 960 samples.
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2U);
    output_->renderSamples(output_->device, samples.data(), frames);
    return samples;
}

}  // namespace lk
