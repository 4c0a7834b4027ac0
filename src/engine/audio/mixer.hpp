#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

/// A level at or below this many decibels is silence: its gain is exactly 0.
constexpr float kSilentDecibels = -80.0F;
/// The loudest level a mixer takes, in decibels; higher settings are clamped to it.
constexpr float kLoudestDecibels = 20.0F;

/// The linear gain of a level in decibels: 1 at 0 dB, exactly 0 at `kSilentDecibels` and below.
float gainOfDecibels(float decibels);

/// A reverb that the sounds of a group are sent through, besides their dry path. Times in seconds, the rest 0 to 1.
struct MixerReverb {
    int group = -1;           ///< The group that carries it.
    float level = 0.0F;       ///< Decibels of the wet signal.
    float decay = 1.5F;       ///< Seconds for the tail to fall by 60 dB.
    float diffusion = 1.0F;   ///< How smeared the echoes are.
    float density = 1.0F;     ///< How close together the echoes are.
    float gain = 0.32F;       ///< Strength of the reverb before its level.
    float highDecay = 0.83F;  ///< How much faster high frequencies die out; 1 keeps them as long.
};

/// One group of a mixer. Its sounds are scaled by its level and those of all its parents.
struct MixerGroup {
    std::string name;
    int parent = -1;     ///< Index of the parent group, or -1 for a top group.
    float level = 0.0F;  ///< Decibels.
    int reverb = -1;     ///< Index of the reverb it carries, or -1.
};

/// A mixer: a tree of groups with levels in decibels, some of them exposed under names that code sets and reads.
/// Its layout is content (an XML file per mixer); its levels live as long as the engine, across scene loads.
class Mixer {
public:
    /// Reads a layout. Throws `ContentError` naming `file` and the line of the first fault.
    static Mixer parse(std::string name, std::string_view text, const std::string& file);
    /// Reads the layout file at `path`; `file` names it in messages.
    static Mixer load(std::string name, const std::filesystem::path& path, const std::string& file);

    const std::string& name() const { return name_; }

    /// Sets an exposed level in decibels, clamped to [kSilentDecibels, kLoudestDecibels]. Returns false, and
    /// changes nothing, when the mixer exposes no level of that name.
    bool setLevel(std::string_view parameter, float decibels);
    /// An exposed level as last set, in decibels; none when the mixer exposes no level of that name.
    std::optional<float> level(std::string_view parameter) const;
    /// The names of the exposed levels, sorted.
    std::vector<std::string> exposedNames() const;

    const std::vector<MixerGroup>& groups() const { return groups_; }
    /// Index of a group by name, or -1.
    int groupIndex(std::string_view name) const;
    std::vector<std::string> groupNames() const;
    /// Linear gain of a group: its own level times those of all its parents.
    float gainOf(int group) const;

    const std::vector<MixerReverb>& reverbs() const { return reverbs_; }
    /// The reverbs that a group's sounds are sent through, nearest first: its own and its parents'.
    std::vector<int> reverbsOf(int group) const;
    /// Linear gain of a reverb's wet signal.
    float reverbGain(int reverb) const;

private:
    /// What an exposed name sets: a group's level or a reverb's.
    struct Exposed {
        std::string name;
        bool reverb = false;
        int index = 0;
    };

    const Exposed* findExposed(std::string_view name) const;

    std::string name_;
    std::vector<MixerGroup> groups_;
    std::vector<MixerReverb> reverbs_;
    std::vector<Exposed> exposed_;
};

}  // namespace lk
