/*
 * Steps the signed-in animators and skeletons once per animation step and caches the parsed
 * documents they share. Animator and Skeleton objects join and leave through add and remove, while
 * controller and rig read a document on first request and hand out the same pointer afterwards.
 * All animators are stepped before the first skeleton.
 */
#include "engine/animation/animation_system.hpp"

#include <algorithm>

#include "engine/animation/animation_document.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/base/errors.hpp"
#include "engine/loader/library.hpp"

namespace lk {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    Library& library = engine.library();
    for (const char* kind : {"animator", "skeleton"}) {
        // Both kinds look in the same folder for the same extension, and the check only asks
        // whether the file exists, not which of the two it describes.
        library.addAssetKind(kind, Library::AssetKind{
                                       [&library](std::string_view name) {
                                           return std::filesystem::is_regular_file(library.root() / "animations" /
                                                                                   (std::string(name) + ".xml"));
                                       },
                                       [&library] { return library.filesIn("animations", ".xml"); },
                                   });
    }
}

AnimationSystem::~AnimationSystem() = default;

AnimationSystem& AnimationSystem::install(Engine& engine) {
    if (AnimationSystem* system = engine.system<AnimationSystem>()) return *system;
    auto system = std::make_unique<AnimationSystem>(engine);
    // The reference is taken before the move; moving a unique_ptr does not move the object, so it
    // stays valid once the engine owns the system.
    AnimationSystem& added = *system;
    engine.addSystem(std::move(system));
    return added;
}

AnimationSystem& AnimationSystem::of(Engine& engine, const std::string& what) {
    if (AnimationSystem* system = engine.system<AnimationSystem>()) return *system;
    throw ContentError(what, 0, "animations need the engine's animation system, which this engine was not given");
}

// Stored only after a successful read, so a document that throws is read again on the next
// request. Entries are not dropped, so a file edited during a run keeps its first content. Equal
// names give equal pointers, which Animator::ready relies on to tell whether its controller
// changed.
std::shared_ptr<const AnimatorController> AnimationSystem::controller(std::string_view name) {
    if (const auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    auto controller =
        AnimatorController::read(readAnimationDocument(engine_.library().root(), name), std::string(name));
    controllers_.emplace(std::string(name), controller);
    return controller;
}

std::shared_ptr<const SkeletonRig> AnimationSystem::rig(std::string_view name) {
    if (const auto it = rigs_.find(name); it != rigs_.end()) return it->second;
    auto rig = SkeletonRig::read(readAnimationDocument(engine_.library().root(), name), std::string(name));
    rigs_.emplace(std::string(name), rig);
    return rig;
}

// Signing in twice keeps the first place in the stepping order and does not step the animator
// twice.
void AnimationSystem::add(Animator& animator) {
    const Ref<Animator> ref(animator);
    if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) animators_.push_back(ref);
}

void AnimationSystem::remove(Animator& animator) { std::erase(animators_, Ref<Animator>(animator)); }

void AnimationSystem::add(Skeleton& skeleton) {
    const Ref<Skeleton> ref(skeleton);
    if (std::find(skeletons_.begin(), skeletons_.end(), ref) == skeletons_.end()) skeletons_.push_back(ref);
}

void AnimationSystem::remove(Skeleton& skeleton) { std::erase(skeletons_, Ref<Skeleton>(skeleton)); }

void AnimationSystem::forget(Handled& target) {
    if (auto* animator = dynamic_cast<Animator*>(&target)) remove(*animator);
    if (auto* skeleton = dynamic_cast<Skeleton*>(&target)) remove(*skeleton);
}

void AnimationSystem::animate() {
    const Time& time = engine_.time();
    // Snapshots: a call in a clip may enable, disable or destroy animators.
    const std::vector<Ref<Animator>> animators = animators_;
    for (const Ref<Animator>& ref : animators) {
        Animator* a = ref.get();
        // Checked again for each entry, since a call made by an earlier animator may have
        // destroyed or disabled this one after the snapshot.
        if (a == nullptr || !a->activeAndEnabled()) continue;
        Engine::guarded(a, "animation",
                        [a, &time] { a->step(a->unscaledTime ? time.unscaledDeltaTime() : time.deltaTime()); });
    }
    // Taken after the animators have run, so a skeleton that one of their calls signs in is
    // updated in this same tick. An animator signed in that way waits for the next one.
    const std::vector<Ref<Skeleton>> skeletons = skeletons_;
    for (const Ref<Skeleton>& ref : skeletons) {
        Skeleton* s = ref.get();
        if (s == nullptr || !s->activeAndEnabled()) continue;
        Engine::guarded(s, "animation", [s, &time] {
            s->update(s->unscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
            s->applyPose();
        });
    }
}

}  // namespace lk
