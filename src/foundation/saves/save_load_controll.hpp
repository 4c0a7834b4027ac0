#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/reflect/schema.hpp"
#include "engine/scene/class_wide.hpp"
#include "engine/scene/component.hpp"
#include "foundation/saves/snapshot_format.hpp"

namespace lk {

/// The save manager: copies every registered preference into a snapshot for a local slot file or the cloud, puts
/// one back, keeps the key registry in step with pause, resume and quit, and writes the per-slot summaries that the
/// slot screens show. One lives for the whole run; a later one removes itself.
class SaveLoadControll final : public Component {
public:
    using PlayerPrefsData = lk::PlayerPrefsData;

    static constexpr int kFirstSlot = 1;
    static constexpr int kLastSlot = 10;
    static constexpr int kLoadingScene = 0;
    static constexpr int kMainScene = 1;
    static constexpr int kTransitScene = 2;
    static constexpr float kRestoreStep = 0.2F;  ///< Seconds of game time before and after the store is replaced.

    /// The registered save manager.
    static inline ClassWide<Ref<SaveLoadControll>> control;
    /// The slot being summarised.
    static inline ClassWide<int> brojZaUcitavanjeVremenaFajla;

    std::vector<std::string> meseci = {"01", "02", "03", "04", "05", "06",
                                       "07", "08", "09", "10", "11", "12"};  ///< Month numbers for the time text.
    std::string fileName;                                                    ///< The diagnostic text file.
    PlayerPrefsData loadovani_podaci;                                        ///< The snapshot read last.

    static void describe(Schema<SaveLoadControll>& schema);

    /// Writes a snapshot to slot file `brojka`, replacing it whole.
    void SaveGame(int brojka);
    /// Restores slot file `brojka` through the transit scene, then loads the main scene.
    void LoadGame(int brojka);
    /// A snapshot of the store as the stream's bytes: the cloud payload.
    std::vector<std::uint8_t> GetPlayerData();
    /// Reads a snapshot from the cloud and restores it shortly after; an unreadable one restores nothing.
    void SetPlayerData(std::span<const std::uint8_t> array);
    /// Starts the restore of `loadovani_podaci`.
    void LoadGameFromGoogle();
    /// Refreshes the slot summaries after a cloud save; `arg` is ignored.
    void CallBackSnimljenFajlOsvezi(std::string arg);
    /// Writes the summaries of every readable slot file; `arg` is ignored.
    void PodesiLoadSaveEkranNaPocetku(int arg);
    /// Writes the summaries of slot `brojZaUcitavanjeVremenaFajla` from `loadovani_podaci`.
    void Zapamti_U_Player_PrefsNaPocetku();
    /// Whether `kljuc` is one of the per-slot summary keys, which no snapshot holds.
    static bool DaLiDaSkipujeKljuc(const std::string& kljuc);
    /// The local time as month.day.year - hours:minutes:seconds.
    std::string VratiFormatiranoVreme();
    /// Creates the diagnostic file with `arg` as its only line, unless it exists.
    void SnimiStringUFajl(std::string arg);
    void AutoSave() {}

    /// Where slot `number` is kept; empty when the run has no data folder.
    static std::filesystem::path slotFile(int number);
    /// The snapshot of the store as a record, headers filled from the player's progress and counters.
    PlayerPrefsData buildSnapshot();
    /// Replaces the store with the record's entries; `deleteFirst` removes each key before it is written again.
    static void restoreEntries(const PlayerPrefsData& data, bool deleteFirst);

private:
    void whenCreated() override;
    void whenPaused(bool paused) override;
    void whenQuitting() override;
    Routine restoreSlot(int brojka);
    Routine restoreCloud(PlayerPrefsData data);
};

/// The save manager's buttons for the screens of the main scene: the manager lives in the loading scene for the whole
/// run, so these pass each press on to the registered one. Nothing happens while none is registered.
class SaveManagerButtons final : public Component {
public:
    static void describe(Schema<SaveManagerButtons>& schema);

    /// Restores slot file `brojka`, as the manager's `LoadGame`.
    void LoadGame(int brojka);
    /// Fills the slot summaries from the slot files, as the manager's `PodesiLoadSaveEkranNaPocetku`: the files
    /// outlive a reset of the progress, which clears the summaries.
    void PodesiLoadSaveEkranNaPocetku();
};

}  // namespace lk
