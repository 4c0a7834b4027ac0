#pragma once

// How a rig's pieces meet masks is the drawing's own setting.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.hpp"
#include "engine/reflect/value_types.hpp"
#include "engine/render/sprite.hpp"

namespace lk {

/// What a skeleton plays: the clips of a rig of pieces, its skins, and how the skeleton reaches the pieces' colours
/// and mask modes. Read from a <skeleton> document under `animations/` (see animation_document.hpp); shared by
/// every skeleton that plays it.
class SkeletonRig {
public:
    /// Reads a <skeleton> document; throws `ContentError` at the file and line of the first fault.
    static std::shared_ptr<const SkeletonRig> read(const ContentNode& document, std::string name);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    const std::vector<Clip>& clips() const { return clips_; }
    /// Named sets of values for the pieces, such as other pictures for a red coat: clips whose tracks have one key.
    const std::vector<Clip>& skins() const { return skins_; }
    /// The clip that a skeleton plays unless it names another.
    const std::string& startClip() const { return start_; }
    /// The component type and colour field whose alpha the skeleton's alpha multiplies; null when the rig has none.
    const TypeInfo* colourType() const { return colourType_; }
    const FieldInfo* colourField() const { return colourField_; }
    /// The values that put a piece in each mask mode, indexed by `MaskInteraction`; tracks with no path, written to
    /// every piece that has the component. Empty when the rig has no masks.
    const std::vector<Track>& maskValues() const { return mask_; }

    int clipIndex(std::string_view name) const;
    int skinIndex(std::string_view name) const;
    std::vector<std::string> clipNames() const;
    std::vector<std::string> skinNames() const;

private:
    std::string name_;
    std::string file_;
    std::vector<Clip> clips_;
    std::vector<Clip> skins_;
    std::string start_;
    const TypeInfo* colourType_ = nullptr;
    const FieldInfo* colourField_ = nullptr;
    std::vector<Track> mask_;
};

}  // namespace lk
