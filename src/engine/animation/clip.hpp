#pragma once

// Clips: keyed values over time that drive objects below an animating object, and operations called at moments of
// the clip. Both the animator's states and the skeleton's clips are clips. The text format is described in
// animation_document.hpp.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/content.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/object.hpp"

namespace lk {

class Component;
class Object;
class TypeInfo;
struct FieldInfo;

/// How a track moves between two keys.
enum class Curve : std::uint8_t {
    Linear,
    Step,    ///< Holds each key's value until the next key.
    Smooth,  ///< Eases in and out of each key.
};

/// What a track drives on its object.
enum class TrackProperty : std::uint8_t {
    Position,  ///< Local position.
    Rotation,  ///< Local Euler angles in degrees.
    Scale,     ///< Local scale.
    Active,    ///< The object's own active flag.
    Enabled,   ///< A component's enabled flag.
    Field,     ///< A described field of a component.
};

/// How a key holds the value that a track writes.
enum class Encoding : std::uint8_t { Flag, Whole, Long, Number, Double, Vector, Colour, Angles, Text, Other };

/// One key of a track.
struct Keyframe {
    float time = 0.0F;             ///< Seconds from the clip's start.
    std::array<float, 4> value{};  ///< The channels that the track writes, for numbers, flags and vectors.
    std::uint32_t item = 0;        ///< For texts and other values: which of the track's held values.
};

/// One animated value: an object at a path below the animating object, what on it, and its keys in time order.
struct Track {
    std::string path;  ///< Child names joined by "/"; empty for the animating object itself.
    TrackProperty property = TrackProperty::Position;
    const TypeInfo* component = nullptr;  ///< The component type, for Enabled and Field.
    const FieldInfo* field = nullptr;     ///< For Field.
    Encoding encoding = Encoding::Number;
    std::uint8_t first = 0;  ///< The first channel written: 0 is x or red.
    std::uint8_t count = 1;  ///< Channels written, from `first` on.
    std::uint8_t size = 1;   ///< Channels that the field has: 2 to 4 for vectors.
    Curve curve = Curve::Linear;
    std::vector<Keyframe> keys;
    std::vector<std::string> texts;  ///< Values of a text field, indexed by `Keyframe::item`.
    /// Values of a field of any other type, each read into a component of the field's type by the field's own reader,
    /// and copied from there when written.
    std::vector<std::unique_ptr<Component>> held;
    std::string what;  ///< As written in `set`, for messages.
    int line = 0;
};

/// An operation that a clip calls when its time passes a moment.
struct ClipCall {
    float time = 0.0F;  ///< Seconds from the clip's start.
    std::string path;   ///< As for tracks.
    Listener listener;  ///< Everything but the target, which each animating object finds for itself.
    int line = 0;
};

/// Seconds that a clip without length counts as, for normalised time and exit times.
inline constexpr float kStillClipLength = 1.0F;
/// Frames a second in which content may write key times.
inline constexpr float kFramesPerSecond = 30.0F;

/// Keyed tracks and timed calls, played as one.
struct Clip {
    std::string name;
    float length = 0.0F;  ///< Seconds: as written, or the time of the last key or call.
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<ClipCall> calls;              ///< In time order.
    std::shared_ptr<const std::string> file;  ///< The document it is written in.
    int line = 0;

    /// The length that normalised time divides by: `length`, or `kStillClipLength` for a clip of no length.
    float duration() const { return length > 0.0F ? length : kStillClipLength; }
};

// ---- the rules of time, as plain functions

/// The value of keys at `time`: the first key's before it, the last key's after it, else between the keys around it.
std::array<float, 4> sampleKeys(std::span<const Keyframe> keys, float time, Curve curve);
/// The key in force at `time` for a stepped value: the last one at or before it, or the first.
std::size_t keyIndexAt(std::span<const Keyframe> keys, float time);
/// The time inside a clip for `elapsed` seconds of play: wrapped for a loop (backwards too), held at the ends
/// otherwise.
float clipTime(float elapsed, float length, bool loop);
/// Turns that a long-playing loop keeps in its elapsed time: beyond twice this many, whole turns are taken off, so
/// that the time stays precise in a float however long the loop plays.
inline constexpr float kLoopTurnsKept = 256.0F;
/// `elapsed` with whole turns taken off a loop that has played long; the time inside the clip is unchanged.
float shortenLoop(float elapsed, float length);
/// The calls, by index and in the order they fall, whose moments lie after `from` and up to `to`, both elapsed
/// seconds of play, with the clip looping or not; with `fromIncluded` also those at `from` (the first step of a
/// play). A loop passes each moment
/// at most once per step, and a step backwards passes none.
std::vector<std::size_t> callsBetween(const Clip& clip, bool loop, float from, float to, bool fromIncluded);

// ---- reading

/// Reads an element such as <state> or <clip> into `clip`: its name, length and loop, then its tracks and calls.
/// `attributes` are the further attributes that the element may have, and `others` reads the further children it
/// may have, returning false for those it does not know. Throws `ContentError` at the file and line of the first
/// fault.
void readClip(const ContentNode& node, Clip& clip, std::initializer_list<std::string_view> attributes,
              const std::function<bool(const ContentNode&)>& others);
/// A track with no keys yet that drives `set` at `path`; fails at `at` when `set` names nothing that can be animated.
Track trackFor(const std::string& path, const std::string& set, const ContentNode& at);
/// Reads one value written as `set` and `to`, as a track with one key; used by skins and masks.
Track readValue(const std::string& path, const std::string& set, const std::string& to, const ContentNode& at);
/// Checks the attributes of an element against those it may have; fails with the nearest name.
void allowAttributes(const ContentNode& node, std::initializer_list<std::string_view> names);
/// The attribute, or fails naming what is missing.
const std::string& requireAttribute(const ContentNode& node, std::string_view name);
[[noreturn]] void failAt(const ContentNode& node, const std::string& message);
bool readNumber(std::string_view text, float& out);

// ---- binding to objects and writing

/// What a track or a call drives, found below one animating object.
struct Target {
    Ref<Object> object;
    Ref<Component> component;  ///< For tracks of components.
};

/// Finds the object at `path` below `root`, and on it a component of `type` when one is given. On failure returns
/// false and says why, with the nearest name.
bool findTarget(Object& root, std::string_view path, const TypeInfo* type, Target& out, std::string& why);

/// A clip's targets below one animating object, found when the clip is first played.
class ClipTargets {
public:
    /// The targets of clip `index`: one per track, then one per call. Those that cannot be found stay none and are
    /// reported once as a fault of `owner`.
    const std::vector<Target>& of(std::size_t index, const Clip& clip, Object& root, const Component& owner);
    void clear();

private:
    std::vector<std::vector<Target>> bound_;
    std::vector<bool> done_;
};

/// Writes every track of `clip` at `time` (seconds inside the clip) into its targets; none targets are skipped.
void writePose(const Clip& clip, const std::vector<Target>& targets, float time);
/// Writes one track at `time` into a target.
void writeTrack(const Track& track, const Target& target, float time);
/// Runs one call of a clip on its target inside the fault guard.
void runCall(const ClipCall& call, const Target& target);

/// Checks that every track and call of `clip` finds its object and component below a prototype `root`, and asks the
/// content checks of the calls' text arguments; fails at the clip's file and line, saying who uses it.
void checkClipTargets(const Clip& clip, const std::string& file, Object& root, LoadContext& context, int usedAt);

}  // namespace lk
