/*
 * Plays sound effects from one registry and switches their mixer levels. At creation the registry
 * makes itself known class-wide and indexes its entries by identifier; on start it applies the
 * remembered choice, then the stored preference. A play by identifier stops the stoppable entries,
 * looks up the position and starts the source there, while a play by position goes straight to the
 * entry. Small companion components send the button click through the registry, or hold the
 * listener or one source while the time scale is zero.
 */
#include "foundation/sound/sounds_controller.hpp"

#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_system.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/prefs/stored_values.hpp"

namespace lk {

LK_COMPONENT(SoundsController);
LK_COMPONENT(ContinueButtonHelper);
LK_COMPONENT(AudioListenerPause);
LK_COMPONENT(StopSoundTimeScale);

namespace {

/// The registry positions of the effects heard while time stands still: the click, a purchase, a reward and a
/// locked item.
constexpr int kHeardWhilePaused[] = {9, 12, 15, 17};
constexpr float kFadeStep = 1.0F;  ///< Decibels a frame by which the master level comes back.

// A player with no stored choice counts as having effects on.
bool storedSoundOn() { return StoredValues::getBool("sound", true); }

}  // namespace

void SoundClass::describe(Record<SoundClass>& record) {
    record.field("Clip", &SoundClass::Clip)
        .field("SoundID", &SoundClass::SoundID)
        .field("StopsAllSounds", &SoundClass::StopsAllSounds)
        .field("Unstoppable", &SoundClass::Unstoppable);
}

void SoundClass::PlaySound() {
    if (SoundSource* source = Clip.get()) source->play();
}

void SoundClass::StopSound() {
    if (SoundSource* source = Clip.get()) source->stop();
}

void SoundsController::describe(Schema<SoundsController>& schema) {
    using Self = SoundsController;
    schema.field("soundEnable", &Self::soundEnable).field("GameSounds", &Self::GameSounds).field("mixer", &Self::mixer);
    // Content gives these two operations a name, so the name is checked against the identifiers.
    // PlaySoundID takes a bare position instead and relies on the range test in entryAt.
    schema.operation("PlaySound", &Self::PlaySound).checked(checkSoundIdName);
    schema.operation("StopSound", &Self::StopSound).checked(checkSoundIdName);
    // EnableSound is static, so content reaches it through a member function that forwards to it.
    schema.operation("EnableSound", &Self::enableSoundFromContent);
    schema.operation("PlaySoundID", &Self::PlaySoundID)
        .operation("StopAllSounds", &Self::StopAllSounds)
        .operation("StopAllSoundsIgnore", &Self::StopAllSoundsIgnore)
        .operation("Mute", &Self::Mute)
        .operation("Unmute", &Self::Unmute)
        .operation("CheckSound", &Self::CheckSound)
        .operation("CheckMusicStart", &Self::CheckMusicStart)
        .operation("SetVolume", &Self::SetVolume)
        .operation("IgnoreSounds", &Self::IgnoreSounds)
        .operation("MuteMaster", &Self::MuteMaster)
        .operation("UnmuteMaster", &Self::UnmuteMaster)
        .operation("UnmuteAll", &Self::UnmuteAll)
        .operation("MasterFadeIn", &Self::MasterFadeIn)
        .operation("MuteAll", &Self::MuteAll);
}

void SoundsController::whenBuilt() { enumSoundIndexInArrayDictionary.clear(); }

void SoundsController::whenCreated() {
    soundsController = Ref<SoundsController>(this);
    // The registry may sit below other objects, so the topmost ancestor is handed to the engine to
    // keep, not this object alone.
    Object* root = &object();
    while (root->parent() != nullptr) root = root->parent();
    engine().keep(*root);
    // Emplace does not overwrite, so an entry left in the map would hold on to its old position.
    enumSoundIndexInArrayDictionary.clear();
    for (int i = 0; i < static_cast<int>(GameSounds.size()); ++i) {
        // The first entry of an identifier keeps it; content never lists one twice.
        enumSoundIndexInArrayDictionary.emplace(GameSounds[static_cast<std::size_t>(i)].SoundID, i);
    }
}

void SoundsController::whenStarted() {
    // The flag is class-wide, so a new registry takes over the choice made under an earlier one.
    // This sets "soundFXVolume", while CheckSound below sets "soundfx" and "fizickoReverb" from
    // the stored preference; neither call undoes the other.
    EnableSound(isSoundEnabled);
    IgnoreSounds();
    CheckSound();
}

SoundClass* SoundsController::entryAt(int position) {
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (position < 0 || position >= static_cast<int>(GameSounds.size())) return nullptr;
    return &GameSounds[static_cast<std::size_t>(position)];
}

void SoundsController::PlaySound(SOUND_IDS soundID) {
    // The stop comes before the lookup, so an identifier that is not in the registry still
    // silences the stoppable effects.
    StopAllSounds();
    const auto found = enumSoundIndexInArrayDictionary.find(soundID);
    if (found == enumSoundIndexInArrayDictionary.end()) return;  // not in the content: nothing plays
    // The position was recorded at creation; entryAt tests it against the size the list has now.
    SoundClass* entry = entryAt(found->second);
    if (entry == nullptr) return;
    if (entry->StopsAllSounds) StopAllSounds();
    entry->PlaySound();
}

void SoundsController::StopSound(SOUND_IDS soundID) {
    const auto found = enumSoundIndexInArrayDictionary.find(soundID);
    if (found == enumSoundIndexInArrayDictionary.end()) return;
    if (SoundClass* entry = entryAt(found->second)) entry->StopSound();
}

void SoundsController::PlaySoundID(int ID) {
    if (SoundClass* entry = entryAt(ID)) entry->PlaySound();
}

void SoundsController::StopAllSounds() {
    for (SoundClass& entry : GameSounds) {
        if (!entry.Unstoppable) entry.StopSound();
    }
}

void SoundsController::StopAllSoundsIgnore() {
    for (SoundClass& entry : GameSounds) entry.StopSound();
}

void SoundsController::setLevel(const char* parameter, float decibels) { mixer->setLevel(parameter, decibels); }

void SoundsController::Mute() {
    // The reverb has a level of its own and is switched together with the effects.
    setLevel("soundfx", kLevelOff);
    setLevel("fizickoReverb", kLevelOff);
}

void SoundsController::Unmute() {
    setLevel("soundfx", kLevelOn);
    setLevel("fizickoReverb", kLevelOn);
}

void SoundsController::CheckSound() {
    soundEnable = storedSoundOn();
    if (soundEnable) {
        Unmute();
    } else {
        Mute();
    }
}

void SoundsController::CheckMusicStart() { CheckSound(); }

void SoundsController::EnableSound(bool enableSound) {
    isSoundEnabled = enableSound;
    // The choice is remembered even when no registry exists yet; whenStarted applies it later.
    if (SoundsController* registry = soundsController.get().get()) registry->SetVolume(enableSound);
}

void SoundsController::enableSoundFromContent(bool enableSound) { EnableSound(enableSound); }

void SoundsController::SetVolume(bool enable) { setLevel("soundFXVolume", enable ? kLevelOn : kLevelOff); }

void SoundsController::IgnoreSounds() {
    for (int position : kHeardWhilePaused) {
        SoundClass* entry = entryAt(position);
        // A registry too short to have this position is passed over, and the remaining positions
        // are still tried.
        if (entry == nullptr) continue;
        if (SoundSource* source = entry->Clip.get()) source->ignoreListenerPause = true;
    }
}

void SoundsController::MuteMaster() { setLevel("master", kLevelOff); }

void SoundsController::UnmuteMaster() { setLevel("master", kLevelOn); }

void SoundsController::UnmuteAll() { setLevel("master", kLevelOn); }

Routine SoundsController::MasterFadeIn() {
    for (;;) {
        // The level is read again on each pass, so a change made elsewhere during the fade is
        // carried on from. From -80 dB the fade takes 80 steps of 1 dB. A mixer that reports no
        // "master" level counts as being at 0 dB, which ends the routine at once.
        const float level = mixer->level("master").value_or(kLevelOn);
        if (level >= kLevelOn) co_return;
        setLevel("master", level + kFadeStep);
        co_await nextFrame();
    }
}

void SoundsController::MuteAll() {}

// ---- the continue button

void ContinueButtonHelper::describe(Schema<ContinueButtonHelper>& schema) {
    schema.field("audioSx", &ContinueButtonHelper::audioSx);
    schema.operation("CheckIfPlaySound", &ContinueButtonHelper::CheckIfPlaySound);
}

void ContinueButtonHelper::CheckIfPlaySound() {
    // The stored value is read directly, not the registry's last copy. Leaving here also spares
    // the other effects, which PlaySound would stop.
    if (!storedSoundOn()) return;
    if (SoundsController* registry = SoundsController::soundsController.get().get())
        registry->PlaySound(SOUND_IDS::MAIN_BUTTON_CLICK);
}

// ---- pausing with time

void AudioListenerPause::describe(Schema<AudioListenerPause>& /*schema*/) {}

// Only a scale of exactly zero pauses: at 0.5 the listener stays on. The state is written every
// frame, so a pause set elsewhere lasts until the next one.
void AudioListenerPause::everyFrame() { sound().setListenerPaused(engine().time().timeScale() == 0.0F); }

void StopSoundTimeScale::describe(Schema<StopSoundTimeScale>& schema) {
    schema.field("paused", &StopSoundTimeScale::paused);
}

SoundSource* StopSoundTimeScale::source() const { return object().get<SoundSource>(); }

// The source is held from the start, but the flag stays false, so everyFrame does not resume it
// until a frame with time scale zero has been seen and time runs again.
void StopSoundTimeScale::whenStarted() {
    if (SoundSource* s = source()) s->pause();
}

void StopSoundTimeScale::everyFrame() {
    SoundSource* s = source();
    if (s == nullptr) return;
    if (engine().time().timeScale() == 0.0F) {
        paused = true;
        s->pause();
    } else if (paused) {
        s->resume();
    }
}

}  // namespace lk
