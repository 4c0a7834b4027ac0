/*
 * Turns a mixer's XML layout into three flat lists, of groups, reverbs and exposed names, that
 * refer to one another by index, and works out gains from them. `load` reads the file and hands
 * its text to `parse`, which checks it strictly and throws at the first fault. After that
 * `setLevel` changes levels and leaves the shape of the tree alone. `gainOf` and `reverbsOf` walk
 * from a group up through its parents at every call, so a changed level counts from the next call
 * on.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/base/errors.hpp"
#include "engine/base/log.hpp"
#include "engine/reflect/content.hpp"

namespace lk {
namespace {

int lineAt(std::string_view text, std::ptrdiff_t offset) {
    const auto end = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text)));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

/// Reads one layout, failing with the file and line of the element at fault.
class LayoutReader {
public:
    // Keeps a view of the text and a reference to the file name, so both must outlive the reader;
    // in `parse` they are its arguments.
    LayoutReader(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    [[noreturn]] void fail(const pugi::xml_node& at, const std::string& message) const {
        throw ContentError(file_, lineAt(text_, at.offset_debug()), message);
    }

    float number(const pugi::xml_node& at, const pugi::xml_attribute& attribute, float min, float max) const {
        const std::string_view text = attribute.value();
        float value = 0.0F;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole attribute has to be used up, so "3dB" fails although it begins with a number.
        // `from_chars` also accepts "inf" and "nan"; the finite check turns them away here,
        // because a NaN would pass both comparisons of the range check.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
            fail(at, std::string(attribute.name()) + " is a number, not \"" + std::string(text) + "\"");
        }
        if (value < min || value > max) {
            fail(at, fmt::format("{} is from {} to {}, not {}", attribute.name(), min, max, value));
        }
        return value;
    }

    void checkAttributes(const pugi::xml_node& at, const std::vector<std::string>& allowed) const {
        for (const pugi::xml_attribute& a : at.attributes()) {
            if (std::find(allowed.begin(), allowed.end(), a.name()) == allowed.end()) {
                fail(at, "<" + std::string(at.name()) + "> has no attribute \"" + a.name() + "\"; " +
                             nearestName(a.name(), allowed));
            }
        }
    }

private:
    std::string_view text_;
    const std::string& file_;
};

}  // namespace

float gainOfDecibels(float decibels) {
    // The formula would give 0.0001 at -80 dB, so silence is a case of its own. Above it, 20 dB is
    // a factor of ten: -20 gives 0.1, 0 gives 1, and 20 or more gives 10.
    if (decibels <= kSilentDecibels) return 0.0F;
    return std::pow(10.0F, std::min(decibels, kLoudestDecibels) / 20.0F);
}

Mixer Mixer::parse(std::string name, std::string_view text, const std::string& file) {
    Mixer mixer;
    mixer.name_ = std::move(name);
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result)
        throw ContentError(file, lineAt(text, result.offset), std::string("malformed XML: ") + result.description());
    const LayoutReader reader(text, file);
    const pugi::xml_node top = document.document_element();
    if (std::string_view(top.name()) != "mixer")
        reader.fail(top, "a mixer layout is a <mixer>, not <" + std::string(top.name()) + ">");

    // Groups and reverbs share one set of exposed names, so a reverb cannot reuse a group's. The
    // entry holds an index and not a pointer, because the lists still grow while the layout is
    // read.
    const auto expose = [&](const pugi::xml_node& at, bool reverb, int index) {
        const pugi::xml_attribute exposed = at.attribute("exposed");
        if (!exposed) return;
        if (mixer.findExposed(exposed.value()) != nullptr) {
            reader.fail(at, "the level \"" + std::string(exposed.value()) + "\" is exposed twice");
        }
        mixer.exposed_.push_back({exposed.value(), reverb, index});
    };

    // Held in a `std::function` so that it can call itself for nested groups.
    const std::function<void(const pugi::xml_node&, int)> readGroup = [&](const pugi::xml_node& node, int parent) {
        reader.checkAttributes(node, {"name", "level", "exposed"});
        const std::string groupName = node.attribute("name").value();
        if (groupName.empty()) reader.fail(node, "a <group> needs a name");
        if (groupName.find('/') != std::string::npos) reader.fail(node, "a group's name has no \"/\"");
        if (mixer.groupIndex(groupName) >= 0) reader.fail(node, "there are two groups named \"" + groupName + "\"");
        // A group is added before its children are read, so a parent's index is lower than its
        // children's and the walks up the tree end at -1.
        const int index = static_cast<int>(mixer.groups_.size());
        MixerGroup group;
        group.name = groupName;
        group.parent = parent;
        if (const auto level = node.attribute("level")) {
            group.level = reader.number(node, level, kSilentDecibels, kLoudestDecibels);
        }
        mixer.groups_.push_back(group);
        expose(node, false, index);
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view tag = child.name();
            if (tag == "group") {
                readGroup(child, index);
            } else if (tag == "reverb") {
                // Looked up by index each time: reading a nested group may have reallocated
                // `groups_`, and a reference kept from before would dangle.
                if (mixer.groups_[static_cast<std::size_t>(index)].reverb >= 0)
                    reader.fail(child, "a group carries one <reverb>");
                reader.checkAttributes(child,
                                       {"level", "exposed", "decay", "diffusion", "density", "gain", "highDecay"});
                MixerReverb reverb;
                reverb.group = index;
                // An attribute that is not written leaves the default from `MixerReverb`.
                const auto read = [&](const char* attribute, float& into, float min, float max) {
                    if (const auto a = child.attribute(attribute)) into = reader.number(child, a, min, max);
                };
                read("level", reverb.level, kSilentDecibels, kLoudestDecibels);
                read("decay", reverb.decay, 0.1F, 20.0F);
                read("diffusion", reverb.diffusion, 0.0F, 1.0F);
                read("density", reverb.density, 0.0F, 1.0F);
                read("gain", reverb.gain, 0.0F, 1.0F);
                read("highDecay", reverb.highDecay, 0.1F, 2.0F);
                const int reverbIndex = static_cast<int>(mixer.reverbs_.size());
                mixer.reverbs_.push_back(reverb);
                mixer.groups_[static_cast<std::size_t>(index)].reverb = reverbIndex;
                expose(child, true, reverbIndex);
            } else {
                reader.fail(child, "a <group> holds <group> and <reverb>, not <" + std::string(tag) + ">");
            }
        }
    };

    reader.checkAttributes(top, {});
    for (const pugi::xml_node& child : top.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "group") {
            reader.fail(child, "a <mixer> holds <group>s, not <" + std::string(child.name()) + ">");
        }
        readGroup(child, -1);
    }
    return mixer;
}

Mixer Mixer::load(std::string name, const std::filesystem::path& path, const std::string& file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(file, 0, "the mixer layout cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parse(std::move(name), text.str(), file);
}

const Mixer::Exposed* Mixer::findExposed(std::string_view name) const {
    for (const Exposed& e : exposed_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

bool Mixer::setLevel(std::string_view parameter, float decibels) {
    const Exposed* e = findExposed(parameter);
    if (e == nullptr) {
        logWarning("sound", "the mixer {} exposes no level \"{}\"; {}", name_, parameter,
                   nearestName(parameter, exposedNames()));
        return false;
    }
    // A NaN is refused without a warning, since `std::clamp` would let it through. Other values
    // are clamped, so -100 is stored as -80 and `level` reads back -80.
    if (std::isnan(decibels)) return false;
    const float level = std::clamp(decibels, kSilentDecibels, kLoudestDecibels);
    if (e->reverb) {
        reverbs_[static_cast<std::size_t>(e->index)].level = level;
    } else {
        groups_[static_cast<std::size_t>(e->index)].level = level;
    }
    return true;
}

std::optional<float> Mixer::level(std::string_view parameter) const {
    const Exposed* e = findExposed(parameter);
    if (e == nullptr) return std::nullopt;
    return e->reverb ? reverbs_[static_cast<std::size_t>(e->index)].level
                     : groups_[static_cast<std::size_t>(e->index)].level;
}

std::vector<std::string> Mixer::exposedNames() const {
    std::vector<std::string> names;
    for (const Exposed& e : exposed_) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

int Mixer::groupIndex(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> Mixer::groupNames() const {
    std::vector<std::string> names;
    for (const MixerGroup& g : groups_) names.push_back(g.name);
    return names;
}

// A level of -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01. One silent group on the way
// up makes the result 0, and index -1 gives 1.
float Mixer::gainOf(int group) const {
    float gain = 1.0F;
    for (int g = group; g >= 0; g = groups_[static_cast<std::size_t>(g)].parent) {
        gain *= gainOfDecibels(groups_[static_cast<std::size_t>(g)].level);
    }
    return gain;
}

// The order matters to the sound output, which has few sends and fills them from the front: a
// group's own reverb goes before those of its parents.
std::vector<int> Mixer::reverbsOf(int group) const {
    std::vector<int> found;
    for (int g = group; g >= 0; g = groups_[static_cast<std::size_t>(g)].parent) {
        if (groups_[static_cast<std::size_t>(g)].reverb >= 0)
            found.push_back(groups_[static_cast<std::size_t>(g)].reverb);
    }
    return found;
}

// OpenAL takes an effect slot's gain from 0 to 1, so a level above 0 dB makes the wet signal no
// louder: 6 dB would be about 2 and is held at 1.
float Mixer::reverbGain(int reverb) const {
    return std::min(1.0F, gainOfDecibels(reverbs_[static_cast<std::size_t>(reverb)].level));
}

}  // namespace lk
