/*
 * Turns `<track>` and `<call>` elements of content into a clip, and later writes that clip onto a
 * tree of objects. Reading goes from `set`, which settles what a track writes and how its keys are
 * encoded, to the curve and then to the keys, because each step depends on the one before. Playing
 * maps elapsed time to clip time, binds paths to targets once per clip index, samples the keys and
 * writes them through the encoding chosen at reading. Mistakes in content throw with file and
 * line, while a target that cannot be found during play is logged and skipped.
 */
#include "engine/animation/clip.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/errors.hpp"
#include "engine/base/log.hpp"
#include "engine/base/math.hpp"
#include "engine/loader/library.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/engine.hpp"

namespace lk {
namespace {

/// The properties of the object itself, which `set` names without a component.
const std::vector<std::string> kObjectProperties = {"position", "rotation", "scale", "active"};

std::string fileOf(const ContentNode& node) { return node.file ? *node.file : std::string("?"); }

// Empty parts are kept, so "a..b" gives "a", "" and "b", and empty text gives one empty part.
// readSet relies on there being at least one part when it takes parts[0].
std::vector<std::string> splitOn(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // For the last part `end` is npos, so the count is far too large and substr cuts it at the
        // end of the text.
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Unlike splitOn, runs of blanks count as one separator and no empty part is returned: " 1  2 "
// gives "1" and "2", and blank text gives nothing.
std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
        const std::size_t start = i;
        while (i < text.size() && !(text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
        if (i > start) parts.emplace_back(text.substr(start, i - start));
    }
    return parts;
}

/// Reads values of fields whose type the animation does not know by the field's own reader. Such values may name
/// assets, but never objects: one clip serves every object that plays it.
class ValueContext final : public LoadContext {
public:
    explicit ValueContext(std::string file) : file_(std::move(file)) {}
    Object& self() override { fail(0, "a value in an animation cannot name an object"); }
    Object& resolveObject(std::string_view, int line) override {
        fail(line, "a value in an animation cannot name an object");
    }
    std::string currentFile() const override { return file_; }
    void requireAsset(std::string_view kind, std::string_view name, int line) override {
        // Without a running engine there is no library to ask, so the name is accepted unchecked.
        if (Engine* engine = Engine::currentOrNull()) engine->library().requireAsset(kind, name, file_, line);
    }

private:
    std::string file_;
};

/// Copies values as they are: held values refer to nothing that is copied with them.
class SameHandles final : public CloneMap {
public:
    Handle remap(Handle original) const override { return original; }
};

// Compares addresses, so it relies on describeValueType returning the same object each time for a
// type. `size` becomes the number of channels a key holds, which for a rotation is 3 angles
// although a quaternion has four numbers. The result decides the cast in writeTrack, so the two
// must change together.
Encoding encodingOf(const ValueType* type, std::uint8_t& size) {
    size = 1;
    if (type == &describeValueType(TypeTag<bool>{})) return Encoding::Flag;
    if (type == &describeValueType(TypeTag<int>{})) return Encoding::Whole;
    if (type == &describeValueType(TypeTag<long long>{})) return Encoding::Long;
    if (type == &describeValueType(TypeTag<float>{})) return Encoding::Number;
    if (type == &describeValueType(TypeTag<double>{})) return Encoding::Double;
    if (type == &describeValueType(TypeTag<std::string>{})) return Encoding::Text;
    // The comma sets `size` first and then returns the encoding.
    if (type == &describeValueType(TypeTag<Color>{})) return size = 4, Encoding::Colour;
    if (type == &describeValueType(TypeTag<glm::quat>{})) return size = 3, Encoding::Angles;
    if (type == &describeValueType(TypeTag<glm::vec2>{})) return size = 2, Encoding::Vector;
    if (type == &describeValueType(TypeTag<glm::vec3>{})) return size = 3, Encoding::Vector;
    if (type == &describeValueType(TypeTag<glm::vec4>{})) return size = 4, Encoding::Vector;
    return Encoding::Other;
}

/// Whether values of an encoding can lie between two keys.
bool blends(const Track& track) {
    switch (track.encoding) {
        case Encoding::Number:
        case Encoding::Double:
        case Encoding::Vector:
        case Encoding::Colour:
        case Encoding::Angles:
            return true;
        // Flags, whole numbers, text and values of other types fall here: they keep a key's value
        // until the next key.
        default:
            return false;
    }
}

/// Reads `set`: "position", "rotation.z", "active", "Type.enabled", "Type.field" or "Type.field.a".
void readSet(Track& track, const std::string& set, const ContentNode& at) {
    // Stored first because the messages of the later reading steps name the track by it.
    track.what = set;
    const std::vector<std::string> parts = splitOn(set, '.');
    const std::string& head = parts[0];
    // Turns a channel letter into its index and narrows the track to that one channel. `size` cuts
    // the letters to those the value has: "y" of a vec2 gives first = 1 and count = 1, but "z" has
    // index 2 and is refused.
    const auto channelOf = [&](const std::string& name, std::string_view letters, std::uint8_t size) {
        const auto i = letters.find(name);
        // The length test also catches an empty name, as in "position.", which find would report
        // at index 0.
        if (name.size() != 1 || i == std::string_view::npos || i >= size) {
            std::vector<std::string> valid;
            for (std::size_t k = 0; k < size; ++k) valid.emplace_back(1, letters[k]);
            failAt(at, "\"" + set + "\" has no channel \"" + name + "\"; " + nearestName(name, valid));
        }
        track.first = static_cast<std::uint8_t>(i);
        track.count = 1;
    };
    // The object's own properties are matched before component types, so they win over a type with
    // the same name.
    if (head == "position" || head == "rotation" || head == "scale") {
        track.property = head == "position"   ? TrackProperty::Position
                         : head == "rotation" ? TrackProperty::Rotation
                                              : TrackProperty::Scale;
        // Channels of a transform are plain numbers, which also makes blending between keys the
        // default. The count of 3 may still shrink when the first key is read.
        track.encoding = Encoding::Number;
        track.size = 3;
        track.count = 3;
        if (parts.size() > 2) failAt(at, "\"" + set + "\" is " + head + " or " + head + ".x, .y or .z");
        if (parts.size() == 2) channelOf(parts[1], "xyz", 3);
        return;
    }
    if (head == "active") {
        if (parts.size() != 1) failAt(at, "\"" + set + "\": an object's active flag has no parts");
        track.property = TrackProperty::Active;
        track.encoding = Encoding::Flag;
        return;
    }
    const TypeInfo* type = TypeInfo::find(head);
    if (type == nullptr) {
        std::vector<std::string> names = TypeInfo::allNames();
        names.insert(names.end(), kObjectProperties.begin(), kObjectProperties.end());
        failAt(at, "nothing called \"" + head + "\" can be animated; " + nearestName(head, names));
    }
    // Needed beyond the lookup below: binding searches for this type, and values of other types
    // are read into a new component of it.
    track.component = type;
    if (parts.size() < 2) failAt(at, "write " + head + ".enabled or " + head + ".field, not \"" + set + "\"");
    // Tested before the fields, so "enabled" means the component's flag even if the type has a
    // field of that name.
    if (parts[1] == "enabled") {
        if (parts.size() != 2) failAt(at, "\"" + set + "\": an enabled flag has no parts");
        track.property = TrackProperty::Enabled;
        track.encoding = Encoding::Flag;
        return;
    }
    const FieldInfo* field = type->field(parts[1]);
    if (field == nullptr) {
        std::vector<std::string> names = type->fieldNames();
        names.emplace_back("enabled");
        failAt(at, type->name() + " has no field \"" + parts[1] + "\"; " + nearestName(parts[1], names));
    }
    track.property = TrackProperty::Field;
    track.field = field;
    // encodingOf also sets track.size, so the count must be taken after it. If a channel is named,
    // `count` drops to 1 while `size` keeps the width of the whole field, by which writeTrack
    // picks the vector type.
    track.encoding = encodingOf(field->type, track.size);
    track.count = track.size;
    if (parts.size() == 3) {
        if (track.encoding == Encoding::Colour) {
            channelOf(parts[2], "rgba", 4);
        } else if (track.encoding == Encoding::Vector || track.encoding == Encoding::Angles) {
            // The size limits the letters here too: a rotation has size 3, so "w" is refused for
            // it.
            channelOf(parts[2], "xyzw", track.size);
        } else {
            failAt(at, "\"" + set + "\": only vectors, colours and rotations have channels");
        }
    } else if (parts.size() > 3) {
        failAt(at, "\"" + set + "\" has too many parts");
    }
}

/// Reads the value of one key into it, by what the track writes. `words` is the count of numbers that the first key
/// of a transform track used, which the others must use too; -1 before the first key.
void readKeyValue(Track& track, Keyframe& key, const std::string& text, const ContentNode& at, int& wordCount) {
    // Reads one number or fails with the track's name, so the code below needs no error path of
    // its own.
    const auto number = [&](const std::string& t) {
        float v = 0;
        if (!readNumber(t, v)) failAt(at, "\"" + t + "\" is not a number, for " + track.what);
        return v;
    };
    const bool transform = track.property == TrackProperty::Position || track.property == TrackProperty::Rotation ||
                           track.property == TrackProperty::Scale;
    const bool angles = track.property == TrackProperty::Rotation || track.encoding == Encoding::Angles;
    // Only whole transforms and whole rotations come here. The first key may narrow the track:
    // after a single angle the count is 1, so later keys skip this block and are read as one
    // number below, where "0 0 90" fails.
    if ((transform || angles) && track.count > 1) {
        const std::vector<std::string> w = words(text);
        const int n = static_cast<int>(w.size());
        const bool fits = track.property == TrackProperty::Position ? (n == 2 || n == 3)
                          : track.property == TrackProperty::Scale  ? (n >= 1 && n <= 3)
                                                                    : (n == 1 || n == 3);
        if (!fits) {
            failAt(at, "\"" + text + "\" does not fit " + track.what +
                           (track.property == TrackProperty::Position ? ": write \"x y\" or \"x y z\""
                            : track.property == TrackProperty::Scale  ? ": write \"s\", \"x y\" or \"x y z\""
                                                                      : ": write degrees about z, or \"x y z\""));
        }
        // The count of numbers decides which channels the track writes, and that is one setting
        // for all its keys, so keys may not differ in it.
        if (wordCount >= 0 && n != wordCount) {
            failAt(at, "every key of " + track.what + " has " + std::to_string(wordCount) + " numbers, as the first");
        }
        wordCount = n;
        // One angle turns about z. "90" sets first = 2 and count = 1 and stores 90 in value[0], so
        // writing changes z and leaves x and y as the object has them.
        if (n == 1 && angles) {
            track.first = 2;
            track.count = 1;
            key.value[0] = number(w[0]);
        } else if (n == 1) {
            // One number scales all axes: "2" becomes 2, 2, 2 and the count stays 3.
            const float s = number(w[0]);
            key.value = {s, s, s, 0};
        } else {
            // A position of two numbers lowers the count to 2, so z keeps what the object has.
            track.count = static_cast<std::uint8_t>(n);
            for (int i = 0; i < n; ++i) key.value[static_cast<std::size_t>(i)] = number(w[static_cast<std::size_t>(i)]);
        }
        return;
    }
    // Values made of one number, including a single channel of a vector, colour or rotation. They
    // go into value[0] whichever channel is meant, because writing adds track.first to the
    // destination only.
    if (transform || track.count == 1) {
        switch (track.encoding) {
            case Encoding::Flag:
                if (text != "true" && text != "false")
                    failAt(at, track.what + " is true or false, not \"" + text + "\"");
                key.value[0] = text == "true" ? 1.0F : 0.0F;
                return;
            case Encoding::Whole:
            case Encoding::Long: {
                // Both kinds of whole number are read as an int and then kept as a float, since
                // keys hold floats. writeTrack rounds them back.
                int whole = 0;
                if (!parseIntText(text, whole)) failAt(at, "\"" + text + "\" is not a whole number, for " + track.what);
                key.value[0] = static_cast<float>(whole);
                return;
            }
            // These have a count of 1 too but no numeric form, so they go on to the second switch.
            case Encoding::Text:
            case Encoding::Other:
                break;
            default:
                key.value[0] = number(text);
                return;
        }
    }
    switch (track.encoding) {
        case Encoding::Vector: {
            const std::vector<std::string> w = words(text);
            // A vector field needs exactly as many numbers as it has channels; nothing is filled
            // in for missing ones.
            if (w.size() != track.size) {
                failAt(at, "\"" + text + "\" does not fit " + track.what + ": write " + std::to_string(track.size) +
                               " numbers");
            }
            for (std::size_t i = 0; i < w.size(); ++i) key.value[i] = number(w[i]);
            return;
        }
        case Encoding::Colour: {
            Color c;
            if (!describeValueType(TypeTag<Color>{}).fromText(&c, text)) {
                failAt(at, "\"" + text + "\" is not a colour (#rrggbb, #rrggbbaa or r g b a), for " + track.what);
            }
            // The order r, g, b, a must match the "rgba" letters in readSet and the indices in
            // setChannel.
            key.value = {c.r, c.g, c.b, c.a};
            return;
        }
        case Encoding::Text: {
            // Equal texts share one entry and the key stores its index. With "a" and "b" held, "a"
            // gives 0 and "c" gives 2, the place where it is then added. The index is taken before
            // push_back, which may invalidate the iterator.
            const auto it = std::find(track.texts.begin(), track.texts.end(), text);
            key.item = static_cast<std::uint32_t>(it - track.texts.begin());
            if (it == track.texts.end()) track.texts.push_back(text);
            return;
        }
        case Encoding::Other: {
            // The field's reader needs a real field to write to, so a component of the track's
            // type is created to hold the value. The track owns it from then on, one for each such
            // key, and writeTrack copies the field out of it.
            std::unique_ptr<Component> holder = track.component->create();
            ValueContext context(fileOf(at));
            track.field->type->read(track.field->address(holder.get()), ContentValue{&text, nullptr, at.line}, context);
            key.item = static_cast<std::uint32_t>(track.held.size());
            track.held.push_back(std::move(holder));
            return;
        }
        default:
            failAt(at, "\"" + text + "\" does not fit " + track.what);
    }
}

Curve readCurve(const Track& track, const ContentNode& node) {
    const std::string* text = node.attribute("curve");
    // Without a curve, values that can blend move evenly and the others step.
    if (text == nullptr) return blends(track) ? Curve::Linear : Curve::Step;
    // The position in this list is cast to Curve, so the order must be that of the enum.
    const std::vector<std::string> names = {"linear", "step", "smooth"};
    const auto it = std::find(names.begin(), names.end(), *text);
    if (it == names.end()) failAt(node, "no curve \"" + *text + "\"; " + nearestName(*text, names));
    const auto curve = static_cast<Curve>(it - names.begin());
    // "step" is accepted for every track; only the blending curves need values that blend.
    if (curve != Curve::Step && !blends(track)) {
        failAt(node, track.what + " steps from key to key: it takes no curve \"" + *text + "\"");
    }
    return curve;
}

/// A moment written as at="seconds" or frame="n" at 30 frames a second.
float readMoment(const ContentNode& node) {
    const std::string* at = node.attribute("at");
    const std::string* frame = node.attribute("frame");
    // The two null tests are equal when both attributes are written or neither is, and both cases
    // are refused.
    if ((at == nullptr) == (frame == nullptr)) failAt(node, "a <" + node.tag + "> has at=\"seconds\" or frame=\"n\"");
    float value = 0;
    if (!readNumber(at != nullptr ? *at : *frame, value) || value < 0.0F) {
        failAt(node, "\"" + (at != nullptr ? *at : *frame) + "\" is not a time from 0");
    }
    // Frames may be fractions, since they are read as numbers: at 30 frames a second, frame="15"
    // is 0.5 seconds and frame="1.5" is 0.05.
    return at != nullptr ? value : value / kFramesPerSecond;
}

// Returns an empty path for the animated object itself, which findTarget resolves to the root.
std::string readPath(const ContentNode& node) {
    const std::string* on = node.attribute("on");
    if (on == nullptr || *on == "." || *on == "./") return {};
    std::string path = *on;
    // The prefix goes before the test below, so "./../arm" is seen as "../arm" and refused.
    if (path.starts_with("./")) path.erase(0, 2);
    if (path.starts_with('/') || path == ".." || path.starts_with("../") || path.find("/../") != std::string::npos) {
        failAt(node, "\"" + *on + "\" leaves the animated object: an animation drives only it and its children");
    }
    return path;
}

Track readTrack(const ContentNode& node) {
    allowAttributes(node, {"on", "set", "curve"});
    Track track;
    track.line = node.line;
    track.path = readPath(node);
    // This has to come before the curve, which asks whether the encoding blends, and before the
    // keys, which are parsed by it.
    readSet(track, requireAttribute(node, "set"), node);
    track.curve = readCurve(track, node);
    // Shared by the keys of this track, so that the first one fixes the count of numbers for the
    // rest.
    int wordCount = -1;
    for (const ContentNode& k : node.children) {
        if (k.tag != "key") failAt(k, "a <track> holds <key> elements, not <" + k.tag + ">");
        allowAttributes(k, {"at", "frame", "value"});
        Keyframe key;
        key.time = readMoment(k);
        // keyIndexAt searches by halving and needs sorted keys. Equal times pass: two keys at 1
        // second make a jump there.
        if (!track.keys.empty() && key.time < track.keys.back().time) failAt(k, "keys are written in time order");
        readKeyValue(track, key, requireAttribute(k, "value"), k, wordCount);
        track.keys.push_back(key);
    }
    // Later code takes the first or last key, or indexes the keys, without testing for none.
    if (track.keys.empty()) failAt(node, "a <track> needs at least one <key>");
    return track;
}

/// Reads an argument for a call's operation; false when it does not fit the parameter.
bool readArgument(ValueKind kind, const std::string& text, Value& out) {
    // `out` is set only when the text fits. Kinds not listed have no text form here, so an
    // operation that takes one cannot be called from a clip by its argument.
    switch (kind) {
        case ValueKind::Bool:
            if (text != "true" && text != "false") return false;
            out = text == "true";
            return true;
        case ValueKind::Int: {
            int v = 0;
            if (!parseIntText(text, v)) return false;
            out = v;
            return true;
        }
        case ValueKind::Float: {
            float v = 0;
            if (!readNumber(text, v)) return false;
            out = v;
            return true;
        }
        case ValueKind::Text:
            out = text;
            return true;
        default:
            return false;
    }
}

ClipCall readCall(const ContentNode& node) {
    allowAttributes(node, {"at", "frame", "on", "do", "with"});
    ClipCall call;
    call.line = node.line;
    call.time = readMoment(node);
    call.path = readPath(node);
    const std::string& what = requireAttribute(node, "do");
    const std::string* with = node.attribute("with");
    Listener& listener = call.listener;
    const auto dot = what.find('.');
    // A name without a dot is an operation of the object itself. It takes a flag and leaves the
    // listener without a component type, so binding looks only for the object.
    if (dot == std::string::npos) {
        if (!isObjectOperation(what)) {
            failAt(node, "\"" + what + "\" is not an operation of an object; write Type.Operation, or setActive");
        }
        if (with == nullptr || (*with != "true" && *with != "false")) failAt(node, what + " takes true or false");
        listener.operationName = what;
        listener.argument = *with == "true";
        listener.hasArgument = true;
        return call;
    }
    const std::string typeName = what.substr(0, dot);
    listener.operationName = what.substr(dot + 1);
    const TypeInfo* type = TypeInfo::find(typeName);
    if (type == nullptr) {
        failAt(node, "no component type \"" + typeName + "\"; " + nearestName(typeName, TypeInfo::allNames()));
    }
    listener.component = type;
    const auto overloads = type->operations(listener.operationName);
    if (overloads.empty()) {
        failAt(node, typeName + " has no operation \"" + listener.operationName + "\"; " +
                         nearestName(listener.operationName, type->operationNames()));
    }
    // The first overload that fits is taken, so their order matters: with="3" fits both a whole
    // number and a float, and a text parameter takes anything. Without `with`, only an overload
    // with no parameters fits.
    for (const OperationInfo* op : overloads) {
        if (with == nullptr && op->parameters.empty()) {
            listener.operation = op;
            return call;
        }
        Value argument;
        if (with != nullptr && op->parameters.size() == 1 && readArgument(op->parameters[0], *with, argument)) {
            listener.operation = op;
            listener.argument = std::move(argument);
            listener.hasArgument = true;
            return call;
        }
    }
    std::string signatures;
    for (const OperationInfo* op : overloads) signatures += (signatures.empty() ? "" : ", ") + op->signature();
    // failAt throws, which is why no return follows.
    failAt(node, with == nullptr ? listener.operationName + " needs an argument: " + signatures
                                 : "\"" + *with + "\" does not fit " + signatures +
                                       " (calls in an animation take true, false, numbers or text)");
}

// Index 3 is alpha, by way of the default case. The numbering follows the "rgba" letters in
// readSet.
void setChannel(Color& c, std::size_t i, float v) {
    switch (i) {
        case 0:
            c.r = v;
            break;
        case 1:
            c.g = v;
            break;
        case 2:
            c.b = v;
            break;
        default:
            c.a = v;
    }
}

// V must be the field's real type, because the address is cast unchecked. The key's values count
// from 0 while the destination starts at track.first: with first = 1 and count = 1, v[0] goes to
// y.
template <typename V>
void writeChannels(void* address, const Track& track, const std::array<float, 4>& v) {
    V& vector = *static_cast<V*>(address);
    for (std::size_t i = 0; i < track.count; ++i) vector[static_cast<int>(track.first + i)] = v[i];
}

// Works on a copy of the current value, so that channels the track does not drive go back
// unchanged.
glm::vec3 withChannels(glm::vec3 current, const Track& track, const std::array<float, 4>& v) {
    for (std::size_t i = 0; i < track.count; ++i) current[static_cast<int>(track.first + i)] = v[i];
    return current;
}

}  // namespace

// ---- the rules of time

std::array<float, 4> sampleKeys(std::span<const Keyframe> keys, float time, Curve curve) {
    // No keys give zeros. Outside the keys the first or last value holds, so nothing is
    // extrapolated.
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const std::size_t i = keyIndexAt(keys, time);
    if (curve == Curve::Step) return keys[i].value;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    // The divisor cannot be 0: `a` is the last key at or before `time`, and `time` lies before the
    // last key, so `b` exists and is later than `time`.
    float t = (time - a.time) / (b.time - a.time);
    // Eases in and out with slope 0 at both keys. From 0 at 0 s to 10 at 2 s, the time 0.5 s gives
    // t = 0.25: linear yields 2.5, smooth yields 0.15625 of the way, 1.5625.
    if (curve == Curve::Smooth) t = t * t * (3.0F - 2.0F * t);
    std::array<float, 4> out{};
    for (std::size_t c = 0; c < out.size(); ++c) out[c] = a.value[c] + (b.value[c] - a.value[c]) * t;
    return out;
}

std::size_t keyIndexAt(std::span<const Keyframe> keys, float time) {
    // The last key at or before `time`: keys at the same moment make a jump, and the later one holds.
    const auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // A time before the first key gives index 0 instead of wrapping below it.
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

// At exactly the length, a loop is back at 0 while a clip that does not loop stays on its end.
float clipTime(float elapsed, float length, bool loop) {
    if (length <= 0.0F) return 0.0F;
    if (!loop) return std::clamp(elapsed, 0.0F, length);
    float t = std::fmod(elapsed, length);
    // fmod keeps the sign of elapsed, so playing backwards needs this: at length 2, elapsed -0.5
    // becomes 1.5.
    if (t < 0.0F) t += length;
    return t;
}

// Keeps a long-running loop's time small, because a large float can no longer take in small steps.
// It waits for twice the kept turns and then drops the kept number, so the place within the loop
// stays the same and at least kLoopTurnsKept turns remain. Negative times come back unchanged.
float shortenLoop(float elapsed, float length) {
    if (length <= 0.0F || elapsed < 2.0F * kLoopTurnsKept * length) return elapsed;
    return elapsed - kLoopTurnsKept * length;
}

// Returns indices into clip.calls. `to` belongs to the span but `from` does so only on request, so
// steps that follow each other do not run a call on their shared moment twice. A backward step has
// `to` below `from` and yields nothing.
std::vector<std::size_t> callsBetween(const Clip& clip, bool loop, float from, float to, bool fromIncluded) {
    std::vector<std::size_t> due;
    if (clip.calls.empty() || to < from) return due;
    const auto inside = [&](float t) { return (fromIncluded ? t >= from : t > from) && t <= to; };
    if (!loop) {
        for (std::size_t i = 0; i < clip.calls.size(); ++i) {
            if (inside(clip.calls[i].time)) due.push_back(i);
        }
        return due;
    }
    const float length = clip.duration();
    if (to - from >= length) {
        // A long step passes each moment once: take the last loop's worth.
        from = to - length;
        // With `from` left out, the span covers exactly one turn; including it would count a call
        // on that moment at both ends.
        fromIncluded = false;
    }
    // Starts at the turn that contains `from` and shifts the calls by whole turns. With length 2,
    // a step from 3.5 to 4.5 and a call at 0.25, the turn at 2 gives 2.25, too early, and the turn
    // at 4 gives 4.25, which is due. floor also finds the right turn for negative times.
    for (float start = std::floor(from / length) * length; start <= to; start += length) {
        for (std::size_t i = 0; i < clip.calls.size(); ++i) {
            if (inside(start + clip.calls[i].time)) due.push_back(i);
        }
    }
    return due;
}

// ---- reading

bool readNumber(std::string_view text, float& out) {
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used, so "1.5s" is refused, as are infinities and NaN. `out` may
    // already have been written when this returns false.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

// Never returns. Callers depend on that: they use a pointer right after failing on its null case.
void failAt(const ContentNode& node, const std::string& message) {
    throw ContentError(fileOf(node), node.line, message);
}

void allowAttributes(const ContentNode& node, std::initializer_list<std::string_view> names) {
    for (const ContentNode::Attribute& a : node.attributes) {
        if (std::find(names.begin(), names.end(), a.name) != names.end()) continue;
        const std::vector<std::string> valid(names.begin(), names.end());
        failAt(node, "a <" + node.tag + "> has no attribute \"" + a.name + "\"; " + nearestName(a.name, valid));
    }
}

const std::string& requireAttribute(const ContentNode& node, std::string_view name) {
    const std::string* value = node.attribute(name);
    if (value == nullptr) failAt(node, "a <" + node.tag + "> needs " + std::string(name) + "=\"...\"");
    return *value;
}

// `attributes` are further names that the caller reads itself, allowed here so that they are not
// refused. `others` is offered each child that is neither a track nor a call, and returns false
// for one it does not know.
void readClip(const ContentNode& node, Clip& clip, std::initializer_list<std::string_view> attributes,
              const std::function<bool(const ContentNode&)>& others) {
    for (const ContentNode::Attribute& a : node.attributes) {
        if (a.name == "name" || a.name == "length" || a.name == "loop") continue;
        if (std::find(attributes.begin(), attributes.end(), a.name) != attributes.end()) continue;
        std::vector<std::string> valid = {"name", "length", "loop"};
        valid.insert(valid.end(), attributes.begin(), attributes.end());
        failAt(node, "a <" + node.tag + "> has no attribute \"" + a.name + "\"; " + nearestName(a.name, valid));
    }
    clip.name = requireAttribute(node, "name");
    clip.file = node.file;
    clip.line = node.line;
    bool lengthWritten = false;
    if (const std::string* length = node.attribute("length")) {
        if (!readNumber(*length, clip.length) || clip.length < 0.0F) {
            failAt(node, "length is seconds from 0, not \"" + *length + "\"");
        }
        lengthWritten = true;
    }
    if (const std::string* loop = node.attribute("loop")) {
        if (*loop != "true" && *loop != "false") failAt(node, "loop is true or false");
        clip.loop = *loop == "true";
    }
    for (const ContentNode& child : node.children) {
        if (child.tag == "track") {
            clip.tracks.push_back(readTrack(child));
        } else if (child.tag == "call") {
            clip.calls.push_back(readCall(child));
        } else if (!others(child)) {
            failAt(child, "a <" + node.tag + "> holds no <" + child.tag + ">");
        }
    }
    // callsBetween walks the calls in this order, so sorting makes them run by time. The sort is
    // stable so that calls at one moment keep the order in which they are written.
    std::stable_sort(clip.calls.begin(), clip.calls.end(),
                     [](const ClipCall& a, const ClipCall& b) { return a.time < b.time; });
    // The flag tells a written length of 0 from none. Otherwise the clip lasts to its latest key
    // or call: a track ending at 1.2 and a call at 1.5 give 1.5. The last key suffices because
    // readTrack enforces time order.
    if (!lengthWritten) {
        for (const Track& t : clip.tracks) clip.length = std::max(clip.length, t.keys.back().time);
        for (const ClipCall& c : clip.calls) clip.length = std::max(clip.length, c.time);
    }
}

// The track comes back without keys, and needs at least one before writeTrack may be given it.
Track trackFor(const std::string& path, const std::string& set, const ContentNode& at) {
    Track track;
    track.line = at.line;
    track.path = path;
    readSet(track, set, at);
    return track;
}

Track readValue(const std::string& path, const std::string& set, const std::string& to, const ContentNode& at) {
    Track track = trackFor(path, set, at);
    // A single stepped key gives its value at whatever time the track is written.
    track.curve = Curve::Step;
    int wordCount = -1;
    Keyframe key;
    readKeyValue(track, key, to, at, wordCount);
    track.keys.push_back(key);
    return track;
}

// ---- binding and writing

bool findTarget(Object& root, std::string_view path, const TypeInfo* type, Target& out, std::string& why) {
    // Walks the path one name at a time from the root. When the object exists but lacks the
    // component, out.object is already set although the result is false, so callers must not use
    // `out` after a failure.
    Object* at = &root;
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Empty parts and "." stay on the same object, so "arm//hand" and "arm/./hand" mean
        // "arm/hand".
        if (part.empty() || part == ".") continue;
        Object* next = at->findChild(part);
        if (next == nullptr) {
            std::vector<std::string> names;
            for (std::size_t i = 0; i < at->childCount(); ++i) names.push_back(at->child(i).name());
            why = "no object \"" + std::string(part) + "\" under " + at->path() + " (in \"" + std::string(path) +
                  "\"); " + nearestName(part, names);
            return false;
        }
        at = next;
    }
    out.object = Ref<Object>(*at);
    out.component = nullptr;
    if (type == nullptr) return true;
    std::string present;
    for (const auto& c : at->components()) {
        // The first match in component order wins when an object has several that fit.
        if (type->isInstance(*c)) {
            out.component = Ref<Component>(c.get());
            return true;
        }
        present += (present.empty() ? "" : ", ") + c->type().name();
    }
    why = "\"" + at->path() + "\" has no " + type->name() + (present.empty() ? "" : "; it has " + present);
    return false;
}

// Binds on first use and keeps the result until clear(), so an index must stand for the same clip
// until then. The list holds the tracks' targets first and then the calls': with 3 tracks, call 0
// is in slot 3. The reference is good until clear() or until a higher index makes the outer list
// grow.
const std::vector<Target>& ClipTargets::of(std::size_t index, const Clip& clip, Object& root, const Component& owner) {
    if (bound_.size() <= index) {
        bound_.resize(index + 1);
        done_.resize(index + 1, false);
    }
    std::vector<Target>& targets = bound_[index];
    if (done_[index]) return targets;
    // Marked before binding and whatever the outcome, so a missing target is logged once and not
    // at every step.
    done_[index] = true;
    targets.assign(clip.tracks.size() + clip.calls.size(), Target{});
    const auto bind = [&](std::size_t slot, const std::string& path, const TypeInfo* type, int line) {
        std::string why;
        if (!findTarget(root, path, type, targets[slot], why)) {
            // Drops an object that was found without its component, so that writing and calling
            // skip the slot.
            targets[slot] = Target{};
            logFault("animation", "{}: {} ({}:{})", owner.describePath(), why, clip.file ? *clip.file : "?", line);
        }
    };
    // Only an enabled flag or a field needs a component; the other properties need just the
    // object.
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const Track& t = clip.tracks[i];
        bind(i, t.path,
             t.property == TrackProperty::Enabled || t.property == TrackProperty::Field ? t.component : nullptr,
             t.line);
    }
    for (std::size_t i = 0; i < clip.calls.size(); ++i) {
        bind(clip.tracks.size() + i, clip.calls[i].path, clip.calls[i].listener.component, clip.calls[i].line);
    }
    return targets;
}

// The next use of each index searches again, and logs again what is still missing.
void ClipTargets::clear() {
    bound_.clear();
    done_.clear();
}

// `time` is a time within the clip, already wrapped or clamped. A target that was never bound or
// no longer exists is skipped without a message.
void writeTrack(const Track& track, const Target& target, float time) {
    Object* object = target.object.get();
    if (object == nullptr) return;
    const bool stepped = track.curve == Curve::Step;
    // Stepped tracks look up their key directly, so of two keys at the first moment the later one
    // holds there, where sampleKeys would give the earlier.
    const std::array<float, 4> v =
        stepped ? track.keys[keyIndexAt(track.keys, time)].value : sampleKeys(track.keys, time, track.curve);
    Transform& transform = object->transform();
    switch (track.property) {
        case TrackProperty::Position:
            transform.setLocalPosition(withChannels(transform.localPosition(), track, v));
            return;
        case TrackProperty::Rotation:
            // Three angles replace the rotation outright. A single angle is put into the object's
            // current angles, so the other two axes are read back first.
            transform.setLocalEulerAngles(track.count == 3 ? glm::vec3(v[0], v[1], v[2])
                                                           : withChannels(transform.localEulerAngles(), track, v));
            return;
        case TrackProperty::Scale:
            transform.setLocalScale(withChannels(transform.localScale(), track, v));
            return;
        case TrackProperty::Active:
            object->setActive(v[0] >= 0.5F);
            return;
        default:
            break;
    }
    // Looked up afresh on each write, because the component may be gone while its object remains.
    Component* component = target.component.get();
    if (component == nullptr) return;
    if (track.property == TrackProperty::Enabled) {
        component->setEnabled(v[0] >= 0.5F);
        return;
    }
    // The casts below are valid because encodingOf chose the encoding from this field's type.
    void* address = track.field->address(component);
    switch (track.encoding) {
        case Encoding::Flag:
            *static_cast<bool*>(address) = v[0] >= 0.5F;
            return;
        // Rounds to the nearest whole number, where a plain cast would cut towards 0.
        case Encoding::Whole:
            *static_cast<int*>(address) = static_cast<int>(std::lround(v[0]));
            return;
        case Encoding::Long:
            *static_cast<long long*>(address) = std::llround(v[0]);
            return;
        case Encoding::Number:
            *static_cast<float*>(address) = v[0];
            return;
        case Encoding::Double:
            *static_cast<double*>(address) = v[0];
            return;
        case Encoding::Vector:
            // Chosen by `size`, the width of the field, not by `count`: a track on y alone of a
            // vec3 has size 3 and count 1.
            if (track.size == 2) writeChannels<glm::vec2>(address, track, v);
            if (track.size == 3) writeChannels<glm::vec3>(address, track, v);
            if (track.size == 4) writeChannels<glm::vec4>(address, track, v);
            return;
        case Encoding::Colour: {
            Color& colour = *static_cast<Color*>(address);
            for (std::size_t i = 0; i < track.count; ++i) setChannel(colour, track.first + i, v[i]);
            return;
        }
        case Encoding::Angles: {
            auto& rotation = *static_cast<glm::quat*>(address);
            // A quaternion has no separate angle to set, so for one channel it is turned into
            // degrees, changed there and turned back.
            const glm::vec3 degrees =
                track.count == 3 ? glm::vec3(v[0], v[1], v[2]) : withChannels(math::toEuler(rotation), track, v);
            rotation = math::fromEuler(degrees);
            return;
        }
        // Text lives in the track's list, so the key is looked up again for its index and the
        // sampled numbers go unused.
        case Encoding::Text:
            *static_cast<std::string*>(address) = track.texts[track.keys[keyIndexAt(track.keys, time)].item];
            return;
        case Encoding::Other: {
            const Component& held = *track.held[track.keys[keyIndexAt(track.keys, time)].item];
            static const SameHandles same;
            // The held component is only the source of the copy; the cast is there because
            // address() is given a non-const component.
            track.field->type->copy(address, track.field->address(const_cast<Component*>(&held)), same);
            return;
        }
    }
}

void writePose(const Clip& clip, const std::vector<Target>& targets, float time) {
    // Targets beyond the tracks belong to calls and are not touched. The second bound allows a
    // list shorter than the tracks, such as an empty one.
    for (std::size_t i = 0; i < clip.tracks.size() && i < targets.size(); ++i) {
        writeTrack(clip.tracks[i], targets[i], time);
    }
}

void runCall(const ClipCall& call, const Target& target) {
    if (target.object.none()) return;
    // The clip is shared by the objects that play it, so the target goes into a copy of the
    // listener.
    Listener listener = call.listener;
    listener.target = target.object;
    runListener(listener);
}

// Finds targets as ClipTargets::of does, but throws at the first one missing. The error is placed
// at the track or call in the clip's file, and its text adds where the animation is used.
void checkClipTargets(const Clip& clip, const std::string& file, Object& root, LoadContext& context, int usedAt) {
    const auto check = [&](const std::string& path, const TypeInfo* type, int line, Target& target) {
        std::string why;
        if (!findTarget(root, path, type, target, why)) {
            throw ContentError(file, line,
                               why + "; the animation is played by " + root.path() + " (" + context.currentFile() +
                                   ":" + std::to_string(usedAt) + ")");
        }
    };
    for (const Track& t : clip.tracks) {
        Target target;
        check(t.path,
              t.property == TrackProperty::Enabled || t.property == TrackProperty::Field ? t.component : nullptr,
              t.line, target);
    }
    for (const ClipCall& c : clip.calls) {
        Target target;
        check(c.path, c.listener.component, c.line, target);
        const OperationInfo* op = c.listener.operation;
        if (op != nullptr && op->check && c.listener.argument.kind() == ValueKind::Text) {
            // Text arguments are checked once reading is done. By then this loop's locals are
            // gone, so the lambda holds copies, and a reference to the object that is tested again
            // before use.
            context.afterReading(
                [check = op->check, on = target.object, text = c.listener.argument.asText(), file, line = c.line] {
                    if (Object* o = on.get()) check(CheckedText{*o, nullptr, text, file, line});
                });
        }
    }
}

}  // namespace lk
