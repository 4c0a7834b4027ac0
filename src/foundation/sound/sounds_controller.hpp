#pragma once

#include <map>
#include <vector>

#include "engine/audio/sound_refs.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "foundation/sound/sound_ids.hpp"

namespace lk {

/// The exposed mixer levels that effects are switched by, in decibels.
inline constexpr float kLevelOn = 0.0F;
inline constexpr float kLevelOff = -80.0F;

/// One entry of the sound registry: the source that plays an effect and how the stop rule treats it.
struct SoundClass {
    Ref<SoundSource> Clip;  ///< May be none: playing and stopping the entry then do nothing.
    SOUND_IDS SoundID = SOUND_IDS::ACHIEVEMENT;
    bool StopsAllSounds = false;  ///< Stops the stoppable effects once more just before it plays.
    bool Unstoppable = false;     ///< Spared by the stop that precedes every play by identifier.

    static void describe(Record<SoundClass>& record);
    void PlaySound();
    void StopSound();
};

/// The registry of every sound effect, for the whole run. An effect played by identifier first stops every effect
/// that is not unstoppable, so effects play one at a time. It also owns the effect and master levels of the mixer;
/// effects are switched on and off there, never by stopping sources.
class SoundsController final : public Component {
public:
    bool soundEnable = true;  ///< The stored "sound" as last read.
    /// The registry all code uses: the one created last.
    static inline ClassWide<Ref<SoundsController>> soundsController;
    /// Position in `GameSounds` of each identifier, filled when the registry is set up.
    std::map<SOUND_IDS, int> enumSoundIndexInArrayDictionary;
    /// The entries. Content lists them so that the entry at position p carries the identifier of value p.
    std::vector<SoundClass> GameSounds;
    static inline ClassWide<bool> isSoundEnabled{true};  ///< The last value given to `EnableSound`.
    MixerRef mixer;

    static void describe(Schema<SoundsController>& schema);

    /// Stops the stoppable effects, then plays the entry of `soundID` from its start.
    void PlaySound(SOUND_IDS soundID);
    /// Stops the entry of `soundID`, unstoppable or not.
    void StopSound(SOUND_IDS soundID);
    /// Plays the entry at position `ID`, stopping nothing.
    void PlaySoundID(int ID);
    /// Stops every entry that is not unstoppable, in order.
    void StopAllSounds();
    /// Stops every entry.
    void StopAllSoundsIgnore();
    void Mute();
    void Unmute();
    /// Reads the stored "sound" and switches the effect levels to match.
    void CheckSound();
    void CheckMusicStart();
    /// Remembers the choice and switches the effect volume of the registered registry.
    static void EnableSound(bool enableSound);
    void SetVolume(bool enable);
    /// Lets the click, purchase, reward and locked-item effects play while the listener is paused.
    void IgnoreSounds();
    void MuteMaster();
    void UnmuteMaster();
    void UnmuteAll();
    /// Raises the master level by 1 dB a frame until it reaches 0 dB.
    Routine MasterFadeIn();
    /// Does nothing.
    void MuteAll();

    /// The entry at a position; none outside the registry.
    SoundClass* entryAt(int position);

protected:
    void whenBuilt() override;
    void whenCreated() override;
    void whenStarted() override;

private:
    void enableSoundFromContent(bool enableSound);
    void setLevel(const char* parameter, float decibels);
};

/// On continue buttons: plays the click when the player has effects on.
class ContinueButtonHelper final : public Component {
public:
    Ref<SoundSource> audioSx;  ///< Set in content; not played.

    static void describe(Schema<ContinueButtonHelper>& schema);
    void CheckIfPlaySound();
};

/// Pauses the listener while time stands still, so that only sources that ignore the pause are heard.
class AudioListenerPause final : public Component {
public:
    static void describe(Schema<AudioListenerPause>& schema);

protected:
    void everyFrame() override;
};

/// Beside a sound source: holds it while time stands still.
class StopSoundTimeScale final : public Component {
public:
    bool paused = false;  ///< Time has stood still at some frame; stays set once set.

    static void describe(Schema<StopSoundTimeScale>& schema);

protected:
    void whenStarted() override;
    void everyFrame() override;

private:
    SoundSource* source() const;
};

}  // namespace lk
