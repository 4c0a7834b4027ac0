#pragma once

#include <string>
#include <vector>

#include "engine/animation/skeleton.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/component.hpp"

namespace lk {

/// Sits beside a skeleton and gives puzzles and content a few operations over it: restart from a frame, change clip,
/// skin or speed, fade it out, and choose how it meets sprite masks.
class SpineHelper final : public Component {
public:
    Ref<Skeleton> skeletonAnimation;  ///< The object's skeleton, taken each time this is enabled.
    bool loop = false;                ///< Whether the clips it sets loop.
    bool playOnEnable = false;        ///< Restarts at `fromFrame` each time it is enabled.
    /// Schedules a fade-out each time it is enabled or played from the start. Warning: scheduling it cancels every
    /// pending delayed call of the component, a pending `ReturnBool` too, which leaves `PlayAnimationEvery` blocked.
    bool fadeOutOnEnable = false;
    float fadeOutDelay = 0.0F;   ///< Seconds.
    float fromFrame = 0.0F;      ///< At 30 frames a second.
    float fadeOutSpeed = 0.02F;  ///< Alpha lost per frame.
    bool fadeOut = false;        ///< A fade-out is running.
    bool dontDiactivateOnFadeOut = false;
    bool canPlay = false;  ///< `PlayAnimationEvery` is blocked until `ReturnBool`.

    static void describe(Schema<SpineHelper>& schema);

    /// Plays the current clip again from `frame` at full alpha; the speed stays.
    void StartFromFrame(float frame);
    void SetAnimationState(std::string name);
    /// 0 freezes the pose.
    void SetTimeScale(float x);
    void SetTimeScaleDelayZero(float delay);
    void SetTimeScaleZero();
    /// Starts the skeleton if it has not started yet, at speed `timeScale`.
    void PlayFromStart(float timeScale);
    void FadeOut();
    void FadeOutDelay(float delay);
    /// Restarts from frame 0 at most once per `seconds`, however often it is called.
    void PlayAnimationEvery(float seconds);
    void ReturnBool();
    /// The new skin shows in the current pose at once.
    void SetSkin(std::string name);
    void SetMaskVisibleOutsideMask();
    void SetMaskVisibleInsideMask();
    void SetMaskNone();
    void SetLoopBool(bool b);

protected:
    void whenEnabled() override;
    void everyFrame() override;

private:
    void scheduleFadeOut();
};

/// Replays the skeleton of its `SpineHelper` at intervals, its current clip or one chosen at random.
class SpineAnimationTimer final : public Component {
public:
    float timeBetweenMove = 0.0F;              ///< Seconds between replays.
    float speed = 2.0F;                        ///< The speed of each replay.
    std::vector<std::string> otherAnimations;  ///< Clips to choose from.
    bool kaput = false;                        ///< Replays the current clip instead of choosing.

    static void describe(Schema<SpineAnimationTimer>& schema);

    void DelayKaput();
    /// Stops for good when there is nothing to choose from.
    void DelayAnim();

protected:
    void whenStarted() override;

private:
    SpineHelper* helper() const { return object().get<SpineHelper>(); }
};

}  // namespace lk
