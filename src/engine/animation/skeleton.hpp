#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.hpp"
#include "engine/animation/rig.hpp"
#include "engine/base/color.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"

namespace lk {

/// Plays a rig's clips on its pieces, the ordinary child objects below it, one clip at a time and without blending.
/// It keeps its clip, time and skin while disabled, and resumes where it was.
class Skeleton final : public Component {
public:
    /// Frames a second of start frames.
    static constexpr float kFramesPerSecond = lk::kFramesPerSecond;

    /// What it plays: content names a <skeleton> document under animations/.
    std::shared_ptr<const SkeletonRig> rig;
    /// The clip it starts with; empty plays the rig's start clip.
    std::string animation;
    /// The skin it starts with; empty leaves the pieces as they are built.
    std::string skin;
    /// Whether the clip it starts with loops.
    bool loop = true;
    /// Multiplies the time it plays by; 0 freezes the pose, and a later value resumes from there.
    float timeScale = 1.0F;
    /// The frame, at 30 a second, at which the first clip starts.
    float startFrame = 0.0F;
    /// Multiplies the alpha of every piece's colour, when the rig names the colour field. Stored unclamped.
    float alpha = 1.0F;
    MaskInteraction maskInteraction = MaskInteraction::None;
    /// Plays in unscaled time, so that it moves while the game's time scale is 0.
    bool unscaledTime = false;

    static void describe(Schema<Skeleton>& schema);

    /// Finds its pieces, puts on its skin and starts its clip at `startFrame`; once started, it does nothing more
    /// unless `overwrite`, which starts over.
    void initialize(bool overwrite = false);
    bool initialized() const { return initialized_; }

    /// Plays a clip from its start.
    void setAnimation(std::string_view name, bool loops);
    /// The clip it plays; empty before it is initialised.
    const std::string& currentAnimation() const;
    bool looping() const { return loop_; }
    /// Seconds into the current clip, unwrapped for a loop.
    float trackTime() const { return time_; }
    void setTrackTime(float seconds);
    /// Plays the current clip again from `frame`, at 30 frames a second; the time scale stays as it is.
    void startFromFrame(float frame);

    /// Puts on a skin: its values go to the pieces, and the current pose shows at once in it.
    void setSkin(std::string_view name);
    const std::string& currentSkin() const { return skin_; }
    void setMaskInteraction(MaskInteraction mode);

    /// Moves the clip on by `seconds` times the time scale, running the calls it passes.
    void update(float seconds);
    /// Writes the current pose into the pieces: the clip's tracks, then the alpha. The animation step runs `update`
    /// and this; a caller that needs the pose before then calls it itself.
    void applyPose();

    bool hasAnimation(std::string_view name) const { return rig != nullptr && rig->clipIndex(name) >= 0; }
    bool hasSkin(std::string_view name) const { return rig != nullptr && rig->skinIndex(name) >= 0; }

protected:
    void whenEnabled() override;
    void whenDisabled() override;

private:
    /// A piece whose colour the alpha multiplies: the colour it has before the alpha.
    struct Piece {
        Ref<Component> component;
        Color base;
    };

    void findPieces();
    void restoreColours();
    void captureColours();
    void writeMask();
    /// Starts over when the rig was replaced since it was initialised.
    bool ready();

    bool initialized_ = false;
    const SkeletonRig* initializedFor_ = nullptr;
    int clip_ = -1;
    bool loop_ = true;
    float time_ = 0.0F;
    bool fresh_ = false;  ///< The next update runs the calls at the time it starts from, too.
    std::string skin_;
    std::vector<Piece> colours_;
    std::vector<Ref<Component>> maskPieces_;
    MaskInteraction maskWritten_ = MaskInteraction::None;
    bool maskDirty_ = true;
    ClipTargets clipTargets_;
    ClipTargets skinTargets_;  ///< Skins, bound like clips.
};

/// Reads a skeleton's rig from its name in content.
const ValueType& describeValueType(TypeTag<std::shared_ptr<const SkeletonRig>>);

}  // namespace lk
