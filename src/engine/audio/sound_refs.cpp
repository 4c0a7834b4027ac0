/*
 * Reads, checks and writes the three kinds of reference that content gives as names. `NamedType`
 * holds the shared steps and leaves to its subclasses how a name becomes a reference, whether it
 * exists and how it is checked. There are two ways in: `read` checks strictly and reports with a
 * line of the content, while `fromText` and `assign` return false for a name that does not exist.
 * The references hold names alone, and the sound system finds the clip or mixer when one is used.
 */
#include "engine/audio/sound_refs.hpp"

#include "engine/audio/sound_system.hpp"

namespace lk {
namespace {

/// The sound system of the engine that is loading, made on first use so that its asset kinds are known.
SoundSystem& loadingSystem() { return SoundSystem::of(Engine::current()); }

/// A field written as one name, checked against an asset kind when content is read.
template <typename T>
class NamedType : public ValueType {
public:
    void read(void* field, const ContentValue& value, LoadContext& context) const final {
        const std::string* text = value.asText();
        if (text == nullptr) context.fail(value.line, "a " + name() + " is written as its name");
        T& target = *static_cast<T*>(field);
        if (isNonePath(*text)) {
            target = none();
            return;
        }
        // Runs before the field is written, so a check that throws leaves the field as it was.
        check(*text, context, value.line);
        target = fromName(*text);
    }
    bool fromText(void* field, std::string_view text) const final {
        T& target = *static_cast<T*>(field);
        if (isNonePath(text)) {
            target = none();
            return true;
        }
        // Without a current engine there is nothing to check the name against, so it is refused
        // and the field keeps its value.
        Engine* engine = Engine::currentOrNull();
        if (engine == nullptr || !exists(SoundSystem::of(*engine), text)) return false;
        target = fromName(text);
        return true;
    }
    // The clone map is not needed, as a reference holds names and no pointers to scene objects.
    void copy(void* target, const void* source, const CloneMap&) const final {
        *static_cast<T*>(target) = *static_cast<const T*>(source);
    }
    Value toValue(const void* field) const final { return toText(field); }
    bool assign(void* field, const Value& value) const final {
        return value.kind() == ValueKind::Text && fromText(field, value.asText());
    }

protected:
    // A default reference: no clip and no group, but for `MixerRef` the main mixer, because its
    // name starts as `kMainMixer`.
    virtual T none() const { return T{}; }
    virtual T fromName(std::string_view text) const = 0;
    virtual bool exists(SoundSystem& system, std::string_view text) const = 0;
    virtual void check(const std::string& text, LoadContext& context, int line) const = 0;
};

class ClipType final : public NamedType<SoundClipRef> {
public:
    std::string name() const override { return "sound"; }
    std::string toText(const void* field) const override {
        const auto& clip = *static_cast<const SoundClipRef*>(field);
        return clip.empty() ? "none" : clip.name;
    }

private:
    SoundClipRef fromName(std::string_view text) const override { return SoundClipRef{std::string(text)}; }
    bool exists(SoundSystem& system, std::string_view text) const override { return system.hasClip(text); }
    void check(const std::string& text, LoadContext& context, int line) const override {
        // Comes first because making the system registers the "sound" asset kind that the next
        // line asks for.
        SoundSystem& system = loadingSystem();
        context.requireAsset("sound", text, line);
        // The header is read now, so that a damaged file is found with the document that names it.
        try {
            system.clipInfo(text);
        } catch (const SoundError& e) {
            context.fail(line, e.what());
        }
    }
};

class GroupType final : public NamedType<MixerGroupRef> {
public:
    std::string name() const override { return "mixer group"; }
    std::string toText(const void* field) const override { return static_cast<const MixerGroupRef*>(field)->toText(); }

private:
    MixerGroupRef fromName(std::string_view text) const override { return MixerGroupRef::fromText(text); }
    bool exists(SoundSystem& system, std::string_view text) const override {
        const MixerGroupRef ref = MixerGroupRef::fromText(text);
        // `hasMixer` goes first because `mixer` throws for a name that has no layout.
        return system.hasMixer(ref.mixer) && system.mixer(ref.mixer).groupIndex(ref.group) >= 0;
    }
    void check(const std::string& text, LoadContext& context, int line) const override {
        // Called for its effect alone: it makes sure that the sound system, and with it the "mixer
        // group" asset kind, exists.
        loadingSystem();
        context.requireAsset("mixer group", text, line);
    }
};

class MixerType final : public NamedType<MixerRef> {
public:
    std::string name() const override { return "mixer"; }
    std::string toText(const void* field) const override { return static_cast<const MixerRef*>(field)->name; }

private:
    MixerRef fromName(std::string_view text) const override { return MixerRef{std::string(text)}; }
    bool exists(SoundSystem& system, std::string_view text) const override { return system.hasMixer(text); }
    void check(const std::string& text, LoadContext& context, int line) const override {
        SoundSystem& system = loadingSystem();
        context.requireAsset("mixer", text, line);
        system.mixer(text);  // A broken layout is an error now, naming its own file and line.
    }
};

}  // namespace

MixerGroupRef MixerGroupRef::fromText(std::string_view text) {
    if (isNonePath(text)) return {};
    // Splits at the first slash: "music" is a group of the main mixer, and "ui/clicks" is group
    // `clicks` of mixer `ui`. A group's name holds no slash, as the layout reader refuses one.
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return {std::string(kMainMixer), std::string(text)};
    return {std::string(text.substr(0, slash)), std::string(text.substr(slash + 1))};
}

std::string MixerGroupRef::toText() const {
    if (empty()) return "none";
    // "main/music" is written back as "music", which `fromText` reads as the same reference.
    return mixer == kMainMixer ? group : mixer + "/" + group;
}

// Looked up by name at each use; the first use of a mixer loads its layout.
Mixer& MixerRef::operator*() const { return SoundSystem::of(Engine::current()).mixer(name); }

const ValueType& describeValueType(TypeTag<SoundClipRef>) {
    static const ClipType type;
    return type;
}
const ValueType& describeValueType(TypeTag<MixerGroupRef>) {
    static const GroupType type;
    return type;
}
const ValueType& describeValueType(TypeTag<MixerRef>) {
    static const MixerType type;
    return type;
}

}  // namespace lk
