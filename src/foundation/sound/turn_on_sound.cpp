/*
 * Decides when the sound prompt opens and closes, and fades it. CheckSound opens it on a listed
 * level when effects are off or the device is quiet, and schedules SetInteractable for the end of
 * the grace time. From then on everyFrame looks for a reason to close it. The two fade routines
 * share one opacity and stop each other, so a reversal goes on from the opacity reached.
 */
#include "foundation/sound/turn_on_sound.hpp"

#include "engine/animation/animator.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "host/communication_controller.hpp"
#include "level/camera/background_controller.hpp"
#include "level/camera/touch_controller.hpp"
#include "level/room/level.hpp"
#include "level/room/level_controller.hpp"

namespace lk {

LK_COMPONENT(TurnOnSound);

namespace {

constexpr int kSoundLevels[] = {35, 67, 78, 88, 122};  ///< Levels whose close-ups rely on sound.
constexpr int kQuietVolume = 2;                        ///< At or below this device volume step the prompt opens.
constexpr float kGraceSeconds = 2.0F;                  ///< Before a touch may close the prompt.
constexpr float kAlphaStep = 0.03F;                    ///< Opacity a frame.
constexpr float kBackgroundAlpha = 0.7F;               ///< The background stays at the last opacity below this.

// With no stored choice effects count as on, and the device volume alone decides about the prompt.
bool storedSoundOn() { return StoredValues::getBool("sound", true); }

/// The animator that brings a close-up to the front: its own, or that of the animated part the room's close-up
/// template keeps under it.
const Animator* frontAnimator(const Object& closeUp) {
    // With neither animator the result is null, and everyFrame counts the close-up as not in
    // front.
    if (const auto* own = closeUp.get<Animator>()) return own;
    const Object* part = closeUp.findChild("closeUp");
    return part != nullptr ? part->get<Animator>() : nullptr;
}

void setAlpha(Graphic* graphic, float alpha) {
    if (graphic != nullptr) graphic->color.a = alpha;
}

}  // namespace

bool isSoundLevel(int levelId) {
    for (int id : kSoundLevels) {
        if (id == levelId) return true;
    }
    return false;
}

void TurnOnSound::describe(Schema<TurnOnSound>& schema) {
    using Self = TurnOnSound;
    schema.field("cloudVisible", &Self::cloudVisible)
        .field("canQuit", &Self::canQuit)
        .field("background", &Self::background)
        .field("text", &Self::text)
        .field("tapToContinue", &Self::tapToContinue)
        .field("currentLevel", &Self::currentLevel)
        .field("alpha", &Self::alpha);
    schema.operation("CheckSound", &Self::CheckSound)
        .operation("IsMiniGameWithSound", &Self::IsMiniGameWithSound)
        .operation("SetInteractable", &Self::SetInteractable)
        .operation("FadeIn", &Self::FadeIn)
        .operation("FadeOut", &Self::FadeOut);
}

void TurnOnSound::whenCreated() { instance = Ref<TurnOnSound>(this); }

void TurnOnSound::whenStarted() {
    setAlpha(background.get(), 0.0F);
    setAlpha(text.get(), 0.0F);
    setAlpha(tapToContinue.get(), 0.0F);
}

// An unknown volume changes nothing: it neither opens the prompt in CheckSound nor closes it in
// everyFrame.
std::optional<int> TurnOnSound::deviceVolume() {
    CommunicationController* bridge = CommunicationController::communicationController.get().get();
    if (bridge == nullptr) return std::nullopt;
    return bridge->CheckDeviceVolume();
}

bool TurnOnSound::IsMiniGameWithSound() const { return isSoundLevel(LevelController::currentLevelID); }

void TurnOnSound::CheckSound() {
    if (!IsMiniGameWithSound()) return;
    // With effects off the prompt opens whatever the device volume is. With effects on, a volume
    // of 2 opens it and a volume of 3 does not.
    if (storedSoundOn()) {
        const std::optional<int> volume = deviceVolume();
        if (!volume || *volume > kQuietVolume) return;
    }
    Level* level = Level::instance.get().get();
    // Without a level the reference is none, which everyFrame compares as equal for as long as
    // there is still no level.
    currentLevel = level != nullptr ? Ref<Object>(&level->object()) : Ref<Object>();
    cloudVisible = true;
    startFadeIn();
    invoke("SetInteractable", kGraceSeconds);
}

void TurnOnSound::SetInteractable() {
    const BackgroundController* room = BackgroundController::instance.get().get();
    const bool closeUpOpen = room != nullptr && room->opened;
    if (!closeUpOpen) {
        startFadeOut();
    } else {
        canQuit = true;
    }
}

void TurnOnSound::everyFrame() {
    if (!cloudVisible) return;
    Level* level = Level::instance.get().get();
    const bool levelChanged = (level != nullptr ? &level->object() : nullptr) != currentLevel.get();
    // A touch counts only after the grace time, but a level change closes the prompt at once.
    // Clearing canQuit first makes the close-up check further down return, so it does not start a
    // second fade.
    if ((canQuit && engine().input().button(0)) || levelChanged) {
        canQuit = false;
        startFadeOut();
    } else if (storedSoundOn()) {
        const std::optional<int> volume = deviceVolume();
        if (volume && *volume > kQuietVolume) startFadeOut();
    }
    const BackgroundController* room = BackgroundController::instance.get().get();
    if (room == nullptr || !canQuit) return;
    // One close-up in front is enough to keep the prompt; when none is, it fades out without a
    // touch.
    for (const Ref<Object>& closeUp : room->miniGames) {
        const Object* o = closeUp.get();
        const Animator* animator = o != nullptr ? frontAnimator(*o) : nullptr;
        if (animator != nullptr && animator->getBool("Front")) return;
    }
    startFadeOut();
    canQuit = false;
}

void TurnOnSound::startFadeIn() { FadeInCorutine = start(FadeIn()); }

void TurnOnSound::startFadeOut() { FadeOutCorutine = start(FadeOut()); }

void TurnOnSound::setAlphas(bool withBackground) {
    if (withBackground) setAlpha(background.get(), alpha);
    setAlpha(text.get(), alpha);
    setAlpha(tapToContinue.get(), alpha);
}

Routine TurnOnSound::FadeIn() {
    if (Image* image = background.get()) image->object().setActive(true);
    // Both routines write alpha, so the opposite one must end before this loop begins.
    stop(FadeOutCorutine);
    while (alpha <= 1.0F) {
        // The background gets its last value at about 0.69, while the texts go on to about 0.99
        // before alpha passes 1.
        setAlphas(alpha < kBackgroundAlpha);
        alpha += kAlphaStep;
        co_await nextFrame();
    }
    co_await nextFrame();
}

Routine TurnOnSound::FadeOut() {
    stop(FadeInCorutine);
    cloudVisible = false;
    while (alpha >= 0.0F) {
        // The step comes before the write, so the last value written is just below zero, and the
        // next fade in starts from there.
        alpha -= kAlphaStep;
        setAlphas(alpha < kBackgroundAlpha);
        co_await nextFrame();
    }
    // Touch is enabled once the fade has run to its end.
    TouchController::interactable = true;
    if (Image* image = background.get()) image->object().setActive(false);
    co_await nextFrame();
}

}  // namespace lk
