#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_refs.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"

namespace lk {

/// The rooms of the school, by the music they play; `Universal` is the entry every player starts with.
enum class Room {
    Informatika,
    Geografija,
    Basta,
    Biblioteka,
    Biologija,
    Matematika,
    Fizicko,
    Likovno,
    Muzicko,
    Hemija,
    Kantina,
    Istorija,
    Ambulanta,
    BotanickaBasta,
    Podrum,
    Garaza,
    Universal,
};

inline constexpr int kRoomCount = 17;

template <>
struct EnumNames<Room> {
    static constexpr std::array<std::string_view, kRoomCount> names{
        "Informatika", "Geografija",     "Basta",   "Biblioteka", "Biologija", "Matematika",
        "Fizicko",     "Likovno",        "Muzicko", "Hemija",     "Kantina",   "Istorija",
        "Ambulanta",   "BotanickaBasta", "Podrum",  "Garaza",     "Universal"};
};

/// The room of a name, or none.
std::optional<Room> roomNamed(std::string_view name);

/// Content passes rooms to operations by name ("Universal"); the loader refuses other names where it sees them.
/// A name that is no room becomes one that no entry has.
template <>
struct Parameter<Room> : PlainParameter {
    static constexpr ValueKind kind = ValueKind::Text;
    static Room from(const Value& v) { return roomNamed(v.asText()).value_or(static_cast<Room>(kRoomCount)); }
};

/// Refuses an operation's argument that names no room.
void checkRoomName(const CheckedText& text);

/// Music levels of the mixer, in decibels.
inline constexpr float kMusicOn = -15.0F;
inline constexpr float kSnakeSoundOn = 0.0F;
inline constexpr float kMusicOff = -80.0F;

/// One tune of a music player: a room and the looping source that plays it.
struct RoomLevel {
    std::string name;  ///< A label for people.
    Room room = Room::Universal;
    Ref<SoundSource> musicLoop;
    float musicLoopVolume = 1.0F;  ///< 0 to 1.

    static void describe(Record<RoomLevel>& record);
};

/// The smooth step of a fade: 0 at 0, 1 at 1, flat at both ends; `progress` is clamped to 0..1.
float fadeCurve(float progress);
/// A fade-in's volume at a progress: from 0.7 up to 1, whatever the entry's own volume.
float fadeInVolume(float progress);
/// A fade-out's volume at a progress: from `start` down to 0.
float fadeOutVolume(float start, float progress);

/// The entries of a music player, in content's order.
using RoomLevelFinal = std::vector<RoomLevel>;

/// Plays, stops and fades the rooms' tunes. The main player in the interface plays; each level template carries a
/// second player whose first entry holds the level's tune. Music is switched by mixer levels, never by stopping
/// loops, and goes on while the game is paused.
class MusicController final : public Component {
public:
    static inline ClassWide<Ref<MusicController>> _instance;     ///< The main player.
    static inline ClassWide<Ref<MusicController>> _instanceTwo;  ///< The player of the newest level template.
    bool mainOne = false;                                        ///< Set on the main player.
    MixerRef mixer;
    bool musicEnable = true;  ///< The stored "music" as last read.
    /// The tunes. The first is `Universal`, and takes the source on the first child of the player's object.
    RoomLevelFinal room;

    static void describe(Schema<MusicController>& schema);

    /// Plays the entries of `selectRoom` from their start, fading them in when asked, and stops every other.
    void PlayMusicForCurrentRoom(Room selectRoom, bool fadeIn, float fadeInTime);
    /// Fades out the entries of `selectRoom` over seconds; only the last one's fade keeps running.
    void PlayMusicFadeOut(Room selectRoom, float fadeOutTime);
    /// Fades out every playing entry over seconds; only the last one's fade keeps running.
    void FadeCurrentMusic(float fadeOutTime);
    void TurnOffAllMusic();
    /// Reads the stored "music" and switches the music levels to match.
    void CheckMusicStart();
    /// Reads the stored "music" and switches the levels the other way round.
    void CheckMusic();
    void Unmute();
    void Mute();
    /// Holds the music back for a puzzle's own melody, when the player has music on.
    void MuteMusic();
    /// Brings the music back after a puzzle's melody, when the player has music on.
    void UnmuteMusic();
    void SetMusicVolumeOnStart();
    /// Lets the player's sources go on while the listener is paused.
    void IgnoreListenerPause();

protected:
    void whenCreated() override;
    void whenStarted() override;

private:
    Routine fadeIn(int entry, float duration);
    Routine fadeOut(int entry, float duration);
    SoundSource* sourceOf(int entry) const;
    void setLevel(const char* parameter, float decibels);
    /// Whether a music puzzle of the current level holds the music back.
    bool puzzleHoldsMusic() const;
};

}  // namespace lk
