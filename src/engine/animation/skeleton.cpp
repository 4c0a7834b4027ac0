/*
 * Plays one clip of a rig at a time on the pieces below an object. Enabling finds the pieces, puts
 * on the skin, picks the clip and registers with the animation system; after that, update moves
 * the time and runs the calls it passes, and applyPose writes the pose. The pieces' colours
 * without the alpha are kept aside, put back before a pose is written and multiplied afterwards,
 * so the alpha does not build up from frame to frame. Playback state belongs to the rig it was
 * initialised for, and ready starts over when the rig has changed.
 */
#include "engine/animation/skeleton.hpp"

#include "engine/animation/animation_system.hpp"
#include "engine/animation/content_checks.hpp"
#include "engine/base/errors.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/engine.hpp"

namespace lk {

LK_COMPONENT(Skeleton);

namespace {

/// A skeleton's rig in content: the name of its document, checked against the pieces it drives.
class RigType final : public ValueType {
public:
    std::string name() const override { return "skeleton rig"; }
    void read(void* field, const ContentValue& value, LoadContext& context) const override {
        auto& rig = *static_cast<std::shared_ptr<const SkeletonRig>*>(field);
        const std::string* text = value.asText();
        if (text == nullptr) context.fail(value.line, "a rig is written as the name of its document");
        if (isNonePath(*text)) {
            rig = nullptr;
            return;
        }
        AnimationSystem& system = AnimationSystem::of(Engine::current(), context.currentFile());
        // The document is required as an asset before the system is asked for the rig.
        context.requireAsset("skeleton", *text, value.line);
        rig = system.rig(*text);
        Object& self = context.self();
        // Clips and skins are both checked against the object being loaded, so a bad target is
        // reported at the line that names the rig.
        for (const Clip& clip : rig->clips()) checkClipTargets(clip, rig->file(), self, context, value.line);
        for (const Clip& skin : rig->skins()) checkClipTargets(skin, rig->file(), self, context, value.line);
    }
    std::string toText(const void* field) const override {
        const auto& rig = *static_cast<const std::shared_ptr<const SkeletonRig>*>(field);
        return rig ? rig->name() : "none";
    }
    // Unlike read, this has no object at hand, so it does not check the clips' targets. When the
    // rig cannot be read, the field keeps its former value, because the assignment comes after the
    // lookup.
    bool fromText(void* field, std::string_view text) const override {
        auto& rig = *static_cast<std::shared_ptr<const SkeletonRig>*>(field);
        if (isNonePath(text)) {
            rig = nullptr;
            return true;
        }
        try {
            rig = AnimationSystem::of(Engine::current(), "a rig").rig(text);
            return true;
        } catch (const ContentError&) {
            return false;
        }
    }
    void copy(void* target, const void* source, const CloneMap&) const override {
        *static_cast<std::shared_ptr<const SkeletonRig>*>(target) =
            *static_cast<const std::shared_ptr<const SkeletonRig>*>(source);
    }
    Value toValue(const void* field) const override { return toText(field); }
};

// The rig must have a colour field and the component must be of its colourType(). The cast relies
// on SkeletonRig::read, which accepts only a colour field with four channels.
Color& colourAt(const SkeletonRig& rig, Component& component) {
    return *static_cast<Color*>(rig.colourField()->address(&component));
}

}  // namespace

const ValueType& describeValueType(TypeTag<std::shared_ptr<const SkeletonRig>>) {
    static const RigType type;
    return type;
}

void Skeleton::describe(Schema<Skeleton>& schema) {
    schema.field("rig", &Skeleton::rig)
        .field("animation", &Skeleton::animation)
        .checked(namesInSkeleton(SkeletonName::Clip))
        .field("skin", &Skeleton::skin)
        .checked(namesInSkeleton(SkeletonName::Skin))
        .field("loop", &Skeleton::loop)
        .field("timeScale", &Skeleton::timeScale)
        .field("startFrame", &Skeleton::startFrame)
        .field("alpha", &Skeleton::alpha)
        .field("maskInteraction", &Skeleton::maskInteraction)
        .field("unscaledTime", &Skeleton::unscaledTime);
}

void Skeleton::whenEnabled() {
    // Without overwrite, a skeleton that is enabled again keeps its clip, time and skin. With no
    // rig yet this does nothing, and ready initialises later, once a rig is set.
    initialize(false);
    if (AnimationSystem* system = engine().system<AnimationSystem>()) {
        system->add(*this);
    } else {
        logError("animation", "{}: the engine has no animation system, so nothing animates", describePath());
    }
}

void Skeleton::whenDisabled() {
    if (AnimationSystem* system = engine().system<AnimationSystem>()) system->remove(*this);
}

void Skeleton::initialize(bool overwrite) {
    if (rig == nullptr) return;
    if (initialized_ && initializedFor_ == rig.get() && !overwrite) return;
    if (initialized_) restoreColours();
    // Set before the skin and clip are chosen: setSkin and setAnimation initialise when these do
    // not match the rig, and would otherwise call back into this method without end.
    initialized_ = true;
    initializedFor_ = rig.get();
    // Targets are looked up by clip or skin index, and the same index can mean something else in
    // another rig.
    clipTargets_.clear();
    skinTargets_.clear();
    findPieces();
    captureColours();
    skin_.clear();
    if (!skin.empty()) setSkin(skin);
    setAnimation(animation.empty() ? rig->startClip() : animation, loop);
    // Must follow setAnimation, which sets the time to 0. At 30 frames a second, a startFrame of
    // 15 gives 0.5 seconds.
    time_ = startFrame / kFramesPerSecond;
    maskDirty_ = true;
}

bool Skeleton::ready() {
    if (rig == nullptr) return false;
    if (!initialized_ || initializedFor_ != rig.get()) initialize(true);
    return clip_ >= 0;
}

// Searches the whole object tree once per initialisation, so pieces added later are not picked up
// until the next one. A component may land in both lists.
void Skeleton::findPieces() {
    colours_.clear();
    maskPieces_.clear();
    const TypeInfo* colourType = rig->colourType();
    const TypeInfo* maskType = rig->maskValues().empty() ? nullptr : rig->maskValues().front().component;
    object().visit([&](Object& o) {
        for (const auto& c : o.components()) {
            if (colourType != nullptr && colourType->isInstance(*c))
                colours_.push_back(Piece{Ref<Component>(c.get()), {}});
            if (maskType != nullptr && maskType->isInstance(*c)) maskPieces_.emplace_back(c.get());
        }
    });
}

void Skeleton::restoreColours() {
    if (initializedFor_ == nullptr || initializedFor_->colourField() == nullptr) return;
    for (const Piece& p : colours_) {
        if (Component* c = p.component.get()) colourAt(*initializedFor_, *c) = p.base;
    }
}

// Takes the present colours as the bases, so it must run while they do not contain the alpha.
void Skeleton::captureColours() {
    if (rig->colourField() == nullptr) return;
    for (Piece& p : colours_) {
        if (Component* c = p.component.get()) p.base = colourAt(*rig, *c);
    }
}

// An unknown name is logged and leaves the current clip playing.
void Skeleton::setAnimation(std::string_view name, bool loops) {
    if (rig == nullptr) {
        logFault("animation", "{}: has no rig to play \"{}\" in", describePath(), name);
        return;
    }
    if (!initialized_ || initializedFor_ != rig.get()) initialize(true);
    const int index = rig->clipIndex(name);
    if (index < 0) {
        logFault("animation", "{}: no clip \"{}\" in {}; {}", describePath(), name, rig->file(),
                 nearestName(name, rig->clipNames()));
        return;
    }
    clip_ = index;
    loop_ = loops;
    time_ = 0.0F;
    // Makes the next update include calls placed exactly at the starting time.
    fresh_ = true;
}

const std::string& Skeleton::currentAnimation() const {
    static const std::string none;
    // The clip index only has meaning in the rig it was chosen from, so after a change of rig the
    // name is empty until the skeleton is initialised again.
    return rig != nullptr && initializedFor_ == rig.get() && clip_ >= 0
               ? rig->clips()[static_cast<std::size_t>(clip_)].name
               : none;
}

void Skeleton::setTrackTime(float seconds) {
    time_ = seconds;
    fresh_ = true;
}

void Skeleton::startFromFrame(float frame) {
    if (!ready()) return;
    // Restarting sets the time to 0, so the frame is applied afterwards: frame 45 gives 1.5
    // seconds. Calls exactly at that time still run, as the restart marks the clip fresh.
    setAnimation(std::string(currentAnimation()), loop_);
    time_ = frame / kFramesPerSecond;
}

void Skeleton::setSkin(std::string_view name) {
    if (rig == nullptr) {
        logFault("animation", "{}: has no rig to take the skin \"{}\" from", describePath(), name);
        return;
    }
    const int index = rig->skinIndex(name);
    if (index < 0) {
        logFault("animation", "{}: no skin \"{}\" in {}; {}", describePath(), name, rig->file(),
                 nearestName(name, rig->skinNames()));
        return;
    }
    if (!initialized_ || initializedFor_ != rig.get()) initialize(true);
    // The skin's values become the pieces' own, under the alpha and the clip.
    restoreColours();
    const Clip& values = rig->skins()[static_cast<std::size_t>(index)];
    // A skin's tracks have one key each, so time 0 reads their values.
    writePose(values, skinTargets_.of(static_cast<std::size_t>(index), values, object(), *this), 0.0F);
    skin_ = values.name;
    // Captured between the skin and the pose. With an alpha of 0.5, capturing after applyPose
    // would turn a base alpha of 1 into 0.5, and the next pose would show 0.25.
    captureColours();
    if (clip_ >= 0) applyPose();
}

void Skeleton::setMaskInteraction(MaskInteraction mode) {
    maskInteraction = mode;
    writeMask();
}

void Skeleton::writeMask() {
    // Marked as written even when the rig has no masks, so that applyPose does not try again each
    // time.
    maskDirty_ = false;
    maskWritten_ = maskInteraction;
    if (rig == nullptr || rig->maskValues().empty()) return;
    const Track& values = rig->maskValues()[static_cast<std::size_t>(maskInteraction)];
    for (const Ref<Component>& piece : maskPieces_) {
        if (Component* c = piece.get()) writeTrack(values, Target{Ref<Object>(c->object()), piece}, 0.0F);
    }
}

void Skeleton::update(float seconds) {
    if (!ready()) return;
    const Clip& clip = rig->clips()[static_cast<std::size_t>(clip_)];
    const float from = time_;
    const bool starting = fresh_;
    // Cleared before any call runs, so that a call which restarts the clip or sets the time can be
    // noticed below.
    fresh_ = false;
    time_ += seconds * timeScale;
    // A negative time scale plays backwards, and a clip that does not loop stops at its start. The
    // time is not capped at the end here.
    if (!loop_ && time_ < 0.0F) time_ = 0.0F;
    // Uses the time before shortenLoop changes it, so that both ends of the step are on the same
    // scale.
    const std::vector<std::size_t> due = callsBetween(clip, loop_, from, time_, starting);
    if (loop_) time_ = shortenLoop(time_, clip.duration());
    if (due.empty()) return;
    const std::shared_ptr<const SkeletonRig> keep = rig;  // A call may replace the rig.
    // A copy, because a call may initialise the skeleton again and clear clipTargets_ during the
    // loop.
    const std::vector<Target> targets = clipTargets_.of(static_cast<std::size_t>(clip_), clip, object(), *this);
    const int playing = clip_;
    for (const std::size_t i : due) {
        // Targets hold the tracks first and then the calls: with 3 tracks, call 1 uses targets[4].
        runCall(clip.calls[i], targets[clip.tracks.size() + i]);
        // Once a call has changed the clip, the time or the rig, the remaining calls belong to
        // playback that is over.
        if (clip_ != playing || fresh_ || rig != keep) return;
    }
}

void Skeleton::applyPose() {
    if (!ready()) return;
    const bool colours = rig->colourField() != nullptr;
    // Starts from the bases: an alpha of 0.5 on a base of 1 gives 0.5 on each pose, not 0.25 on
    // the second. A clip that animates the colour then writes over the base.
    if (colours) restoreColours();
    const Clip& clip = rig->clips()[static_cast<std::size_t>(clip_)];
    writePose(clip, clipTargets_.of(static_cast<std::size_t>(clip_), clip, object(), *this),
              clipTime(time_, clip.length, loop_));
    if (colours) {
        for (const Piece& p : colours_) {
            if (Component* c = p.component.get()) colourAt(*rig, *c).a *= alpha;
        }
    }
    // maskInteraction is a public field, so the comparison catches a change made without
    // setMaskInteraction.
    if (maskDirty_ || maskWritten_ != maskInteraction) writeMask();
}

}  // namespace lk
