/*
 * Plays the rooms' tunes on looping sources and switches music on and off through two mixer
 * levels. The two controls are independent: a muted loop goes on playing, and a fade changes a
 * source's volume without touching the mixer. Creation binds the first entry's source and sets the
 * volumes; the start then exempts the sources from the listener's pause and applies the stored
 * music switch. Fades are routines that advance step by step, and the fade-out calls end running
 * ones before they start their own.
 */
#include "foundation/sound/music_controller.hpp"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/reflect/content.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "level/hints/hint_with_assets.hpp"

namespace lk {

LK_COMPONENT(MusicController);

namespace {

constexpr float kFadeInFrom = 0.7F;  ///< A fade-in starts here, whatever the entry's volume.
constexpr float kFadeInTo = 1.0F;

// Read from the store at each check, so a change made elsewhere is picked up; music counts as on
// when nothing is stored.
bool storedMusicOn() { return StoredValues::getBool("music", true); }

}  // namespace

// The index of the matching name is cast straight to Room, so the name table has to keep the order
// of the enum: "Basta" is at index 2 and gives Room::Basta. The comparison is exact, including
// case.
std::optional<Room> roomNamed(std::string_view name) {
    const auto& names = EnumNames<Room>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<Room>(i);
    }
    return std::nullopt;
}

void checkRoomName(const CheckedText& text) {
    if (roomNamed(text.text)) return;
    const auto& names = EnumNames<Room>::names;
    const std::vector<std::string> candidates(names.begin(), names.end());
    text.fail("no room is named \"" + text.text + "\"; did you mean \"" + nearestName(text.text, candidates) + "\"?");
}

float fadeCurve(float progress) {
    // The clamp matters at the end of a fade, where the last step can overshoot: an unclamped 1.2
    // would give about 0.86 instead of 1. Within the range, 0.25 gives about 0.16 and 0.5 gives
    // 0.5.
    const float q = std::clamp(progress, 0.0F, 1.0F);
    return 3.0F * q * q - 2.0F * q * q * q;
}

// Halfway through, this gives 0.7 + 0.3 * 0.5 = 0.85.
float fadeInVolume(float progress) { return kFadeInFrom + (kFadeInTo - kFadeInFrom) * fadeCurve(progress); }

float fadeOutVolume(float start, float progress) { return start * (1.0F - fadeCurve(progress)); }

void RoomLevel::describe(Record<RoomLevel>& record) {
    record.field("name", &RoomLevel::name)
        .field("room", &RoomLevel::room)
        .field("musicLoop", &RoomLevel::musicLoop)
        .field("musicLoopVolume", &RoomLevel::musicLoopVolume);
}

void MusicController::describe(Schema<MusicController>& schema) {
    using Self = MusicController;
    schema.field("mainOne", &Self::mainOne)
        .field("mixer", &Self::mixer)
        .field("musicEnable", &Self::musicEnable)
        .field("room", &Self::room);
    // Both operations that take a room carry the name check, so a misspelt name is reported with
    // the nearest valid one.
    schema.operation("PlayMusicForCurrentRoom", &Self::PlayMusicForCurrentRoom).checked(checkRoomName);
    schema.operation("PlayMusicFadeOut", &Self::PlayMusicFadeOut).checked(checkRoomName);
    schema.operation("FadeCurrentMusic", &Self::FadeCurrentMusic)
        .operation("TurnOffAllMusic", &Self::TurnOffAllMusic)
        .operation("CheckMusicStart", &Self::CheckMusicStart)
        .operation("CheckMusic", &Self::CheckMusic)
        .operation("Unmute", &Self::Unmute)
        .operation("Mute", &Self::Mute)
        .operation("MuteMusic", &Self::MuteMusic)
        .operation("UnmuteMusic", &Self::UnmuteMusic)
        .operation("SetMusicVolumeOnStart", &Self::SetMusicVolumeOnStart)
        .operation("IgnoreListenerPause", &Self::IgnoreListenerPause);
}

void MusicController::whenCreated() {
    // Replaces whatever source the first entry had. It has to come before SetMusicVolumeOnStart
    // below, or the first entry's volume would not reach this source.
    if (!room.empty() && object().childCount() > 0) room.front().musicLoop = object().child(0).get<SoundSource>();
    if (mainOne) {
        _instance = Ref<MusicController>(this);
    } else if (_instanceTwo.get().get() != this) {
        _instanceTwo = Ref<MusicController>(this);
    }
    SetMusicVolumeOnStart();
}

void MusicController::whenStarted() {
    IgnoreListenerPause();
    CheckMusicStart();
}

// The entry has to be a valid index into room. The result is null when the entry has no source,
// which callers test for.
SoundSource* MusicController::sourceOf(int entry) const {
    return room[static_cast<std::size_t>(entry)].musicLoop.get();
}

void MusicController::PlayMusicForCurrentRoom(Room selectRoom, bool fadeIn, float fadeInTime) {
    // Goes through the whole list, so several entries of one room play together. A room that no
    // entry has, such as the value 17 made from an unknown name, stops them all.
    for (int i = 0; i < static_cast<int>(room.size()); ++i) {
        SoundSource* source = sourceOf(i);
        if (room[static_cast<std::size_t>(i)].room == selectRoom) {
            if (source != nullptr) source->play();
            // The parameter fadeIn hides the method of the same name, hence the explicit this.
            if (fadeIn) start(this->fadeIn(i, fadeInTime));
        } else if (source != nullptr) {
            source->stop();
        }
    }
}

void MusicController::PlayMusicFadeOut(Room selectRoom, float fadeOutTime) {
    for (int i = 0; i < static_cast<int>(room.size()); ++i) {
        if (room[static_cast<std::size_t>(i)].room != selectRoom) continue;
        // Also ends a fade-in that is still running, which would otherwise go on writing to the
        // source's volume against the fade-out.
        stopAll();
        start(fadeOut(i, fadeOutTime));
    }
}

void MusicController::FadeCurrentMusic(float fadeOutTime) {
    for (int i = 0; i < static_cast<int>(room.size()); ++i) {
        SoundSource* source = sourceOf(i);
        if (source == nullptr || !source->isPlaying()) continue;
        stopAll();
        start(fadeOut(i, fadeOutTime));
    }
}

void MusicController::TurnOffAllMusic() {
    for (int i = 0; i < static_cast<int>(room.size()); ++i) {
        SoundSource* source = sourceOf(i);
        if (source != nullptr && source->isPlaying()) source->stop();
    }
}

void MusicController::setLevel(const char* parameter, float decibels) { mixer->setLevel(parameter, decibels); }

void MusicController::CheckMusicStart() {
    musicEnable = storedMusicOn();
    if (musicEnable) {
        Unmute();
    } else {
        Mute();
    }
}

void MusicController::CheckMusic() {
    // The reverse of CheckMusicStart, as content that calls it expects.
    musicEnable = storedMusicOn();
    if (musicEnable) {
        Mute();
    } else {
        Unmute();
    }
}

namespace {

/// The object at `path` of child indexes below `from`, if every step exists.
const Object* childAt(const Object& from, std::initializer_list<std::size_t> path) {
    const Object* at = &from;
    for (const std::size_t i : path) {
        // Content may lack a step of the path; child is not called with an index out of range.
        if (i >= at->childCount()) return nullptr;
        at = &at->child(i);
    }
    return at;
}

}  // namespace

bool MusicController::puzzleHoldsMusic() const {
    // The drawing table of level 30 and the television of level 41 play their own tunes while they show.
    const HintWithAssets* plan = HintWithAssets::instance.get().get();
    if (plan == nullptr) return false;
    const Object& level = plan->object();
    const Object* puzzle = nullptr;
    // The object's name has to match exactly, and the path depends on the order of children in the
    // level. For other levels puzzle stays null and the answer is false.
    if (level.name() == "30(Clone)") puzzle = childAt(level, {1, 2, 0, 0});
    if (level.name() == "41(Clone)") puzzle = childAt(level, {2, 0});
    return puzzle != nullptr && puzzle->activeInHierarchy();
}

void MusicController::Unmute() {
    // While a puzzle holds the music, its level is left as it is rather than lowered; the snake
    // sound is raised either way.
    if (!puzzleHoldsMusic()) setLevel("music", kMusicOn);
    setLevel("snakeSound", kSnakeSoundOn);
}

void MusicController::Mute() {
    setLevel("music", kMusicOff);
    setLevel("snakeSound", kMusicOff);
}

void MusicController::MuteMusic() {
    musicEnable = storedMusicOn();
    // With music stored as off, the levels are left as they are.
    if (!musicEnable) return;
    setLevel("music", kMusicOff);
    setLevel("snakeSound", kMusicOff);
}

// Unlike Unmute, this does not ask puzzleHoldsMusic, so it raises the music even while the
// puzzle's object is still showing.
void MusicController::UnmuteMusic() {
    musicEnable = storedMusicOn();
    if (!musicEnable) return;
    setLevel("music", kMusicOn);
    setLevel("snakeSound", kSnakeSoundOn);
}

void MusicController::SetMusicVolumeOnStart() {
    for (const RoomLevel& entry : room) {
        if (SoundSource* source = entry.musicLoop.get()) source->volume = entry.musicLoopVolume;
    }
}

void MusicController::IgnoreListenerPause() {
    // Covers the direct children of the player's object, not the entries, so a source placed
    // elsewhere is not reached.
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        if (auto* source = object().child(i).get<SoundSource>()) source->ignoreListenerPause = true;
    }
}

Routine MusicController::fadeIn(int entry, float duration) {
    // A fade of no length, or of a negative one, ends at once rather than never.
    const float rate = duration > 0.0F ? 1.0F / duration : 0.0F;
    // A fade without length starts at 1 and skips the loop, so its rate of 0 is not used; the
    // branch below sets the final volume instead.
    float progress = duration > 0.0F ? 0.0F : 1.0F;
    if (duration <= 0.0F) {
        if (SoundSource* source = sourceOf(entry)) source->volume = fadeInVolume(progress);
    }
    while (progress < 1.0F) {
        // Unscaled time keeps the fade moving when game time is slowed or stopped. With a duration
        // of 2 the rate is 0.5, so a frame of 0.1 seconds adds 0.05.
        progress += engine().time().unscaledDeltaTime() * rate;
        if (SoundSource* source = sourceOf(entry)) source->volume = fadeInVolume(progress);
        co_await realSeconds(0.0F);
    }
}

Routine MusicController::fadeOut(int entry, float duration) {
    // Starts from the entry's configured volume, not the source's current one: an entry set to 0.5
    // that had faded in to 1 begins its fade-out near 0.5.
    const float startVolume = room[static_cast<std::size_t>(entry)].musicLoopVolume;
    const float rate = duration > 0.0F ? 1.0F / duration : 0.0F;
    float progress = duration > 0.0F ? 0.0F : 1.0F;
    if (duration <= 0.0F) {
        if (SoundSource* source = sourceOf(entry)) source->volume = fadeOutVolume(startVolume, progress);
    }
    while (progress < 1.0F) {
        progress += engine().time().unscaledDeltaTime() * rate;
        // The source is looked up again at each step, so a reference that has become null between
        // waits is skipped.
        if (SoundSource* source = sourceOf(entry)) source->volume = fadeOutVolume(startVolume, progress);
        co_await realSeconds(0.0F);
    }
    // The loop is not stopped: it goes on at no volume until it is stopped or played again.
    co_await seconds(std::max(duration, 0.0F));
}

}  // namespace lk
