#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/engine.hpp"

namespace lk {

class Animator;
class AnimatorController;
class Skeleton;
class SkeletonRig;

/// Plays every enabled animator and skeleton at the tick's animation step, and keeps the documents they play. Each
/// is read once per engine and shared.
class AnimationSystem final : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;

    /// The engine's animation system, added to it when it has none yet. Call it while setting the engine up, not from
    /// inside a tick.
    static AnimationSystem& install(Engine& engine);
    /// The engine's animation system; throws `ContentError` naming `what` when the engine has none.
    static AnimationSystem& of(Engine& engine, const std::string& what);

    /// The controller of animations/<name>.xml; throws `ContentError` when it is missing or faulty.
    std::shared_ptr<const AnimatorController> controller(std::string_view name);
    /// The rig of animations/<name>.xml.
    std::shared_ptr<const SkeletonRig> rig(std::string_view name);

    /// Enabled animators and skeletons sign in and out; they are stepped in the order they signed in.
    void add(Animator& animator);
    void remove(Animator& animator);
    void add(Skeleton& skeleton);
    void remove(Skeleton& skeleton);

    void animate() override;
    void forget(Handled& target) override;

private:
    Engine& engine_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    std::map<std::string, std::shared_ptr<const SkeletonRig>, std::less<>> rigs_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Skeleton>> skeletons_;
};

}  // namespace lk
