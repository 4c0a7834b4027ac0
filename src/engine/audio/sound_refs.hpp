#pragma once

// Fields that name sounds, mixers and mixer groups. Content writes them as names, which the loader checks strictly.

#include <string>
#include <string_view>

#include "engine/reflect/schema.hpp"

namespace lk {

class Mixer;

/// The mixer that content means when it names none.
inline constexpr std::string_view kMainMixer = "main";

/// A sound by name, such as "door_creak" for the baked file sounds/door_creak.flac. Empty is no sound.
struct SoundClipRef {
    std::string name;

    bool empty() const { return name.empty(); }
    bool operator==(const SoundClipRef&) const = default;
};

/// A group of a mixer, written "group" for a group of the main mixer or "mixer/group". Empty sends a source straight
/// to the output.
struct MixerGroupRef {
    std::string mixer;  ///< Empty when there is no group.
    std::string group;

    bool empty() const { return group.empty(); }
    /// Reads "group" or "mixer/group"; none for "" and "none".
    static MixerGroupRef fromText(std::string_view text);
    std::string toText() const;
    bool operator==(const MixerGroupRef&) const = default;
};

/// A mixer by name, such as "main" for sounds/main.mixer. Levels set through it live as long as the engine.
struct MixerRef {
    std::string name{kMainMixer};

    /// The engine's mixer of that name. Throws `ContentError` when its layout is missing or broken.
    Mixer& operator*() const;
    Mixer* operator->() const { return &**this; }
    bool operator==(const MixerRef&) const = default;
};

const ValueType& describeValueType(TypeTag<SoundClipRef>);
const ValueType& describeValueType(TypeTag<MixerGroupRef>);
const ValueType& describeValueType(TypeTag<MixerRef>);

}  // namespace lk
