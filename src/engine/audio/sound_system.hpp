#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_refs.hpp"
#include "engine/scene/engine.hpp"

namespace lk {

class SoundSource;

/// Where the mixed sound goes.
enum class SoundOutput {
    None,      ///< Nowhere: the game runs silently and behaves the same.
    Device,    ///< The default sound device; silent, as None, when there is none.
    Loopback,  ///< A device that mixes only when asked, through `render`; for tests.
};

/// How a run's sound is set up.
struct SoundSetup {
    SoundOutput output = SoundOutput::None;
    std::filesystem::path folder;  ///< The baked sounds and mixer layouts; the assets' "sounds" folder when empty.
    int loopbackRate = 44100;      ///< Frames per second that `render` makes.
};

/// The engine's sound: sources moved on by the engine's clock, the listener's pause, the mixers and their levels, and
/// an output that makes it all heard. Sources play by the same rules whether or not there is an output.
class SoundSystem final : public EngineSystem {
public:
    /// Adds the sound system to an engine, before anything plays or loads. Throws when the engine already has one.
    static SoundSystem& install(Engine& engine, SoundSetup setup);
    /// The engine's sound system, added silently on first use.
    /// Warning: adding it while the engine runs its systems would disturb that loop; install it at start-up.
    static SoundSystem& of(Engine& engine);

    SoundSystem(Engine& engine, SoundSetup setup);
    ~SoundSystem() override;
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    /// Whether sound is really made: a device or a loopback is open.
    bool hasOutput() const;

    /// Holds every source that does not ignore the listener's pause; their places in their clips stand still.
    void setListenerPaused(bool paused) { listenerPaused_ = paused; }
    bool listenerPaused() const { return listenerPaused_; }

    /// The mixer of that name, laid out by sounds/NAME.mixer and loaded once. Throws `ContentError` when the layout
    /// is missing or broken.
    Mixer& mixer(std::string_view name = kMainMixer);
    bool hasMixer(std::string_view name) const;
    std::vector<std::string> mixerNames() const;

    /// The header of a sound, read once. Throws `SoundError` naming the file when it is missing or damaged.
    const ClipInfo& clipInfo(std::string_view name);
    bool hasClip(std::string_view name) const;
    std::vector<std::string> clipNames() const;
    /// The file of a sound, whether or not it exists.
    std::filesystem::path clipPath(std::string_view name) const;
    /// The file of a sound as messages name it, such as "sounds/door.flac".
    std::string clipFile(std::string_view name) const;

    /// Mixes the next `frames` frames of a loopback output: stereo, interleaved, from -1 to 1. Empty for any other
    /// output.
    std::vector<float> render(int frames);
    int loopbackRate() const { return setup_.loopbackRate; }

    void afterInput() override;
    void draw() override;
    /// Silences the device while the app is in the background; the sources' places go on by the engine's clock.
    void paused(bool paused) override;

private:
    friend class SoundSource;
    struct Output;

    /// Starts moving a source on each tick and making it heard.
    void track(SoundSource& source);

    Engine& engine_;
    SoundSetup setup_;
    bool listenerPaused_ = false;
    std::map<std::string, Mixer, std::less<>> mixers_;
    std::map<std::string, ClipInfo, std::less<>> clips_;
    std::vector<Ref<SoundSource>> tracked_;
    std::unique_ptr<Output> output_;
};

/// The current engine's sound system.
SoundSystem& sound();

}  // namespace lk
