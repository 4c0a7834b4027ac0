/*
 * Builds a rig from a parsed skeleton element and finds its clips and skins by name. The reader
 * takes the child elements in document order, uses the same index lookups to refuse a second clip
 * or skin of one name, and settles the start clip last. Faults it finds itself go through failAt,
 * and the finished rig is handed out as a pointer to const.
 */
#include "engine/animation/rig.hpp"

#include "engine/reflect/schema.hpp"

namespace lk {

// Returns the first match, which is the only one in a rig that was read, since read refuses
// duplicate names. The result is a position in clips(), or -1.
int SkeletonRig::clipIndex(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonRig::skinIndex(std::string_view name) const {
    for (std::size_t i = 0; i < skins_.size(); ++i) {
        if (skins_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> SkeletonRig::clipNames() const {
    std::vector<std::string> names;
    for (const Clip& c : clips_) names.push_back(c.name);
    return names;
}

std::vector<std::string> SkeletonRig::skinNames() const {
    std::vector<std::string> names;
    for (const Clip& s : skins_) names.push_back(s.name);
    return names;
}

std::shared_ptr<const SkeletonRig> SkeletonRig::read(const ContentNode& document, std::string name) {
    auto rig = std::make_shared<SkeletonRig>();
    SkeletonRig& r = *rig;
    r.name_ = std::move(name);
    r.file_ = document.file ? *document.file : std::string("?");
    if (document.tag != "skeleton")
        failAt(document, "a skeleton's document holds <skeleton>, not <" + document.tag + ">");
    allowAttributes(document, {"start", "colour"});

    if (const std::string* colour = document.attribute("colour")) {
        // The colour is resolved as if it were a track with no path; only the component type and
        // the field are kept from the probe.
        const Track probe = trackFor("", *colour, document);
        if (probe.property != TrackProperty::Field || probe.encoding != Encoding::Colour || probe.count != 4) {
            failAt(document, "colour names a colour field, such as Type.color, not \"" + *colour + "\"");
        }
        r.colourType_ = probe.component;
        r.colourField_ = probe.field;
    }
    for (const ContentNode& n : document.children) {
        if (n.tag == "clip") {
            Clip clip;
            readClip(n, clip, {}, [](const ContentNode&) { return false; });
            // Looked up before the clip is added, or it would find itself.
            if (r.clipIndex(clip.name) >= 0) failAt(n, "the clip \"" + clip.name + "\" is written twice");
            r.clips_.push_back(std::move(clip));
        } else if (n.tag == "skin") {
            allowAttributes(n, {"name"});
            Clip skin;
            skin.name = requireAttribute(n, "name");
            skin.file = n.file;
            skin.line = n.line;
            if (r.skinIndex(skin.name) >= 0) failAt(n, "the skin \"" + skin.name + "\" is written twice");
            for (const ContentNode& v : n.children) {
                if (v.tag != "value") failAt(v, "a <skin> holds <value on set to> elements, not <" + v.tag + ">");
                allowAttributes(v, {"on", "set", "to"});
                const std::string* on = v.attribute("on");
                // A value without "on", or with "." there, gets the empty path.
                skin.tracks.push_back(readValue(on != nullptr && *on != "." ? *on : "", requireAttribute(v, "set"),
                                                requireAttribute(v, "to"), v));
            }
            r.skins_.push_back(std::move(skin));
        } else if (n.tag == "mask") {
            allowAttributes(n, {"set", "none", "inside", "outside"});
            if (!r.mask_.empty()) failAt(n, "a <skeleton> has one <mask>");
            const std::string& set = requireAttribute(n, "set");
            // The order matters, because the skeleton uses its MaskInteraction as the index: none
            // lands at 0, inside at 1, outside at 2.
            for (const char* mode : {"none", "inside", "outside"}) {
                r.mask_.push_back(readValue("", set, requireAttribute(n, mode), n));
            }
            // The three values share one "set", so testing the first covers the others.
            if (r.mask_.front().property != TrackProperty::Field)
                failAt(n, "a mask is set through a component's field");
        } else {
            failAt(n, "a <skeleton> holds no <" + n.tag + ">; " + nearestName(n.tag, {"clip", "skin", "mask"}));
        }
    }
    if (r.clips_.empty()) failAt(document, "a <skeleton> needs at least one <clip>");
    // Settled after the loop, when all clips are known, so the start clip may stand anywhere in
    // the document.
    if (const std::string* start = document.attribute("start")) {
        if (r.clipIndex(*start) < 0)
            failAt(document, "no clip \"" + *start + "\"; " + nearestName(*start, r.clipNames()));
        r.start_ = *start;
    } else {
        // There is a first clip, as a rig without clips was refused above.
        r.start_ = r.clips_.front().name;
    }
    return rig;
}

}  // namespace lk
