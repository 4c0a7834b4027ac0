/*
 * Turns calls from content into changes on a Skeleton component and runs the timers built on them.
 * Enabling looks up the skeleton, and the other methods work through that stored reference. Delays
 * go through invoke, which takes an operation by name: a fade is armed by scheduleFadeOut or
 * FadeOutDelay, begun by FadeOut and carried out in everyFrame. The timer component drives the
 * helper on its own object through the same public methods and re-arms itself after each replay.
 */
#include "kit/skeleton/spine_helper.hpp"

#include "engine/scene/engine.hpp"

namespace lk {

LK_COMPONENT(SpineHelper);
LK_COMPONENT(SpineAnimationTimer);

namespace {

constexpr float kFirstReplay = 5.0F;  ///< Seconds from the timer's start to its first replay.

}  // namespace

void SpineHelper::describe(Schema<SpineHelper>& schema) {
    using Self = SpineHelper;
    schema.field("skeletonAnimation", &Self::skeletonAnimation)
        .field("loop", &Self::loop)
        .field("playOnEnable", &Self::playOnEnable)
        .field("fadeOutOnEnable", &Self::fadeOutOnEnable)
        .field("fadeOutDelay", &Self::fadeOutDelay)
        .field("fromFrame", &Self::fromFrame)
        .field("fadeOutSpeed", &Self::fadeOutSpeed)
        .field("fadeOut", &Self::fadeOut)
        .field("dontDiactivateOnFadeOut", &Self::dontDiactivateOnFadeOut)
        .field("canPlay", &Self::canPlay);
    // FadeOut, SetTimeScaleZero and ReturnBool are also passed to invoke as strings, so a rename
    // here has to be made there too.
    schema.operation("StartFromFrame", &Self::StartFromFrame)
        .operation("SetAnimationState", &Self::SetAnimationState)
        .operation("SetTimeScale", &Self::SetTimeScale)
        .operation("SetTimeScaleDelayZero", &Self::SetTimeScaleDelayZero)
        .operation("SetTimeScaleZero", &Self::SetTimeScaleZero)
        .operation("PlayFromStart", &Self::PlayFromStart)
        .operation("FadeOut", &Self::FadeOut)
        .operation("FadeOutDelay", &Self::FadeOutDelay)
        .operation("PlayAnimationEvery", &Self::PlayAnimationEvery)
        .operation("ReturnBool", &Self::ReturnBool)
        .operation("SetSkin", &Self::SetSkin)
        .operation("SetMaskVisibleOutsideMask", &Self::SetMaskVisibleOutsideMask)
        .operation("SetMaskVisibleInsideMask", &Self::SetMaskVisibleInsideMask)
        .operation("SetMaskNone", &Self::SetMaskNone)
        .operation("SetLoopBool", &Self::SetLoopBool);
}

void SpineHelper::whenEnabled() {
    fadeOut = false;
    skeletonAnimation = Ref<Skeleton>(object().get<Skeleton>());
    Skeleton* skeleton = skeletonAnimation.get();
    if (playOnEnable && skeleton != nullptr) {
        StartFromFrame(fromFrame);
        // StartFromFrame leaves the speed alone, so a skeleton frozen earlier by SetTimeScaleZero
        // would stay still without this.
        skeleton->timeScale = 1.0F;
    }
    scheduleFadeOut();
    // One frame on at once, so that the first frame drawn already shows the new pose. The skeleton plays one clip
    // without blending, so clips switch without a mix.
    if (skeleton != nullptr) {
        skeleton->update(engine().time().deltaTime());
        skeleton->applyPose();
    }
}

void SpineHelper::scheduleFadeOut() {
    if (!fadeOutOnEnable) return;
    // Drops a FadeOut still pending from an earlier call; otherwise both would fire, and the later
    // one could set alpha back to 1 in mid-fade.
    cancelInvoke();
    invoke("FadeOut", fadeOutDelay);
}

void SpineHelper::everyFrame() {
    if (!fadeOut) return;
    Skeleton* skeleton = skeletonAnimation.get();
    if (skeleton == nullptr) return;
    // The loss is per frame, not per second: from alpha 1 at 0.02 a frame, the fade takes about 50
    // frames, whatever their length.
    skeleton->alpha -= fadeOutSpeed;
    if (skeleton->alpha > 0.0F) return;
    fadeOut = false;
    if (!dontDiactivateOnFadeOut) object().setActive(false);
}

void SpineHelper::StartFromFrame(float frame) {
    Skeleton& skeleton = *skeletonAnimation;
    skeleton.alpha = 1.0F;
    // The clip is set first so that the track time lands on the newly set clip. Frame 15 at 30
    // frames a second gives 0.5 seconds.
    skeleton.setAnimation(std::string(skeleton.currentAnimation()), loop);
    skeleton.setTrackTime(frame / Skeleton::kFramesPerSecond);
}

void SpineHelper::SetAnimationState(std::string name) { skeletonAnimation->setAnimation(name, loop); }

void SpineHelper::SetTimeScale(float x) { skeletonAnimation->timeScale = x; }

void SpineHelper::SetTimeScaleDelayZero(float delay) { invoke("SetTimeScaleZero", delay); }

void SpineHelper::SetTimeScaleZero() { SetTimeScale(0.0F); }

void SpineHelper::PlayFromStart(float timeScale) {
    if (Skeleton* skeleton = skeletonAnimation.get()) {
        skeleton->initialize(false);
        skeleton->timeScale = timeScale;
    }
    scheduleFadeOut();
}

void SpineHelper::FadeOut() {
    Skeleton* skeleton = skeletonAnimation.get();
    if (skeleton == nullptr) return;
    skeleton->alpha = 1.0F;
    fadeOut = true;
}

void SpineHelper::FadeOutDelay(float delay) { invoke("FadeOut", delay); }

void SpineHelper::PlayAnimationEvery(float seconds) {
    // True means blocked here. With seconds at 2, a call at 0 s plays, one at 1 s is ignored, and
    // ReturnBool opens the gate again at 2 s.
    if (canPlay) return;
    StartFromFrame(0.0F);
    canPlay = true;
    invoke("ReturnBool", seconds);
}

void SpineHelper::ReturnBool() { canPlay = false; }

void SpineHelper::SetSkin(std::string name) { skeletonAnimation->setSkin(name); }

void SpineHelper::SetMaskVisibleOutsideMask() {
    skeletonAnimation->setMaskInteraction(MaskInteraction::VisibleOutside);
}

void SpineHelper::SetMaskVisibleInsideMask() { skeletonAnimation->setMaskInteraction(MaskInteraction::VisibleInside); }

void SpineHelper::SetMaskNone() { skeletonAnimation->maskInteraction = MaskInteraction::None; }

// Only stored here: it reaches the skeleton with the next SetAnimationState or StartFromFrame.
void SpineHelper::SetLoopBool(bool b) { loop = b; }

void SpineAnimationTimer::describe(Schema<SpineAnimationTimer>& schema) {
    using Self = SpineAnimationTimer;
    schema.field("timeBetweenMove", &Self::timeBetweenMove)
        .field("speed", &Self::speed)
        .field("otherAnimations", &Self::otherAnimations)
        .field("kaput", &Self::kaput);
    schema.operation("DelayKaput", &Self::DelayKaput).operation("DelayAnim", &Self::DelayAnim);
}

// The flag is read once, and each of the two methods re-arms only itself, so changing it later
// does not switch the kind of replay.
void SpineAnimationTimer::whenStarted() { invoke(kaput ? "DelayKaput" : "DelayAnim", kFirstReplay); }

void SpineAnimationTimer::DelayKaput() {
    const Ref<SpineHelper> spine(helper());
    spine->StartFromFrame(0.0F);
    spine->SetTimeScale(speed);
    invoke("DelayKaput", timeBetweenMove);
}

void SpineAnimationTimer::DelayAnim() {
    if (otherAnimations.empty()) return;
    const Ref<SpineHelper> spine(helper());
    const int pick = engine().random().range(0, static_cast<int>(otherAnimations.size()));
    spine->SetAnimationState(otherAnimations[static_cast<std::size_t>(pick)]);
    // The clip has to be chosen before this call, which replays whichever one is current; it also
    // restores full alpha after a fade.
    spine->StartFromFrame(0.0F);
    spine->SetTimeScale(speed);
    invoke("DelayAnim", timeBetweenMove);
}

}  // namespace lk
