/*
 * Turns the preference store into snapshots and back. Saving walks the numbered LISTA entries in
 * buildSnapshot, encodes the record with writeSnapshot and hands the bytes to replaceFile, or to
 * the caller for the cloud. Restoring runs as a routine that waits, remembers two keys in Kept,
 * empties the store, writes the record's entries and then puts the kept keys back; that order must
 * hold, since DeleteAll removes what Kept has to read. The slot summaries pass through two shared
 * values, loadovani_podaci and brojZaUcitavanjeVremenaFajla, which must both be set before
 * Zapamti_U_Player_PrefsNaPocetku runs.
 */
#include "foundation/saves/save_load_controll.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <fstream>
#include <limits>

#include "engine/base/log.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/object.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/saves/slot_files.hpp"
#include "foundation/slots/save_load_slot.hpp"
#include "platform/services.hpp"

namespace lk {
namespace {

constexpr std::string_view kTopic = "saves";
constexpr const char* kLanguageKey = "language";
constexpr const char* kVersionMarker = "Version_2_11";
// Kept::now looks at the presence of the marker key and not at its content, so writing this
// constant back is enough to preserve the marker.
constexpr const char* kVersionMarkerValue = "aaa";

/// The per-slot summary keys, each followed by the slot number.
constexpr std::array<std::string_view, 6> kSummaryKeys = {
    "imeUredjaja",         "VremeCuvanja",          "TrenutniLevelZaLoadSave",
    "brojKoinaZaLoadSave", "brojHintovaZaLoadSave", "brojSkipovaZaLoadSave"};

bool servicesUsable(const char* what) {
    if (Services::gameServicesUsable()) return true;
    logInfo(kTopic, "{}: the device cannot use the game services", what);
    return false;
}

/// The slot file's record, or none with the reason logged.
std::optional<PlayerPrefsData> readSlot(int number) {
    const std::filesystem::path file = SaveLoadControll::slotFile(number);
    std::string problem;
    std::optional<PlayerPrefsData> data;
    // If the file cannot be read, readWholeFile has filled problem; if it can, the parser's reason
    // takes its place, so the warning below names the step that failed.
    if (const auto bytes = readWholeFile(file, kMaxSnapshotBytes, problem)) {
        SnapshotReading reading = readSnapshot(*bytes);
        data = std::move(reading.data);
        problem = std::move(reading.problem);
    }
    if (!data) logWarning(kTopic, "slot {} is unreadable and is left alone: {}", number, problem);
    return data;
}

bool slotExists(int number) {
    const std::filesystem::path file = SaveLoadControll::slotFile(number);
    std::error_code error;
    // An empty path means there is no data folder and counts as no file. The overload with an
    // error code reports a failed lookup as false instead of throwing.
    return !file.empty() && std::filesystem::exists(file, error);
}

// The coin count is stored as 64 bits while the record's field has 32. A count of 3,000,000,000 is
// saved as 2,147,483,647 rather than wrapping to a negative number.
int clampedInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// What "language" and the version marker hold before a restore, to be written back after it.
struct Kept {
    std::optional<std::string> language;
    bool marker = false;

    // Must run before DeleteAll, because it reads the live store. The language stays empty when
    // the key is missing, which writeBack tells apart from a stored empty text.
    static Kept now() {
        Kept k;
        if (PlayerPrefs::HasKey(kLanguageKey)) k.language = PlayerPrefs::GetString(kLanguageKey);
        // The shop's switch for the older product set is this same fact, taken from the store when the main scene
        // started: a player who had the marker keeps it.
        k.marker = PlayerPrefs::HasKey(kVersionMarker);
        return k;
    }
    void writeBack() const {
        if (marker) PlayerPrefs::SetString(kVersionMarker, kVersionMarkerValue);
        // A player without a stored language still has none, so that the device's language is taken again.
        if (language) PlayerPrefs::SetString(kLanguageKey, *language);
    }
};

}  // namespace

LK_COMPONENT(SaveLoadControll);
LK_COMPONENT(SaveManagerButtons);

void SaveLoadControll::describe(Schema<SaveLoadControll>& schema) {
    schema.field("meseci", &SaveLoadControll::meseci).field("fileName", &SaveLoadControll::fileName);
    schema.operation("SaveGame", &SaveLoadControll::SaveGame)
        .operation("LoadGame", &SaveLoadControll::LoadGame)
        .operation("LoadGameFromGoogle", &SaveLoadControll::LoadGameFromGoogle)
        .operation("CallBackSnimljenFajlOsvezi", &SaveLoadControll::CallBackSnimljenFajlOsvezi)
        .operation("PodesiLoadSaveEkranNaPocetku", &SaveLoadControll::PodesiLoadSaveEkranNaPocetku)
        .operation("Zapamti_U_Player_PrefsNaPocetku", &SaveLoadControll::Zapamti_U_Player_PrefsNaPocetku)
        .operation("VratiFormatiranoVreme", &SaveLoadControll::VratiFormatiranoVreme)
        .operation("SnimiStringUFajl", &SaveLoadControll::SnimiStringUFajl)
        .operation("AutoSave", &SaveLoadControll::AutoSave);
}

void SaveLoadControll::whenCreated() {
    // The first instance registers itself and is kept across scene loads. A later one finds
    // control taken and destroys its whole object, not just this component.
    if (control.get().none()) {
        // Only a root object crosses scene loads; anywhere else the manager and its restores end with the scene.
        if (object().parent() != nullptr) logWarning(kTopic, "{} is not a root object", describePath());
        engine().keep(object());
        control = Ref<SaveLoadControll>(this);
    } else if (control.get().get() != this) {
        engine().destroy(&object());
    }
    PlayerPrefs::UcitajListu();
}

void SaveLoadControll::whenPaused(bool paused) {
    if (paused) {
        // The registry is saved on pause as well as on quit, because a paused app may be ended by
        // the system without a further call.
        PlayerPrefs::SacuvajCeluListu();
    } else {
        PlayerPrefs::UcitajListu();
    }
}

void SaveLoadControll::whenQuitting() { PlayerPrefs::SacuvajCeluListu(); }

std::filesystem::path SaveLoadControll::slotFile(int number) {
    const std::filesystem::path& folder = Services::dataFolder();
    // Callers test for the empty path: SaveGame refuses to write and slotExists answers no.
    if (folder.empty()) return {};
    return folder / ("playerInfo" + std::to_string(number) + ".dat");
}

bool SaveLoadControll::DaLiDaSkipujeKljuc(const std::string& kljuc) {
    // Matching is by prefix, so the slot number need not be parsed: "VremeCuvanja3" and
    // "VremeCuvanja10" both match. An ordinary key that began with one of these prefixes would be
    // left out of snapshots too.
    return std::any_of(kSummaryKeys.begin(), kSummaryKeys.end(),
                       [&kljuc](std::string_view prefix) { return kljuc.starts_with(prefix); });
}

PlayerPrefsData SaveLoadControll::buildSnapshot() {
    // Comes before the walk because the loop below reads the LISTA entries from the store.
    PlayerPrefs::SacuvajCeluListu();
    PlayerPrefsData data;
    for (std::size_t i = 0;; ++i) {
        const std::string entry = "LISTA" + std::to_string(i);
        // The entries are numbered from 0 without gaps; the first missing number ends the walk,
        // and anything stored after a gap would not be seen.
        if (!PlayerPrefs::HasKey(entry)) break;
        const std::string text = PlayerPrefs::GetString(entry);
        const std::size_t split = text.find("###");
        if (split == std::string::npos) continue;
        const std::string key = text.substr(0, split);
        // An entry is key###type, possibly followed by ### and more. In "hintsLeft###1" the split
        // is at 9 and the type starts at 12; with no second separator the computed length is huge,
        // and substr cuts it at the end of the text.
        const std::string type = text.substr(split + 3, text.find("###", split + 3) - split - 3);
        int tip = 0;
        const auto parsed = std::from_chars(type.data(), type.data() + type.size(), tip);
        // An entry whose type is not a number is skipped, as is a summary key, so a restored
        // snapshot does not bring back old slot summaries.
        if (parsed.ec != std::errc{} || DaLiDaSkipujeKljuc(key)) continue;
        // The value is fetched from the store by the key's registered type; the LISTA entry
        // supplies just the key and type. A type code outside these three adds nothing to the
        // record.
        if (tip == PlayerPrefs::kText) {
            data.kljuceviString.push_back(key);
            data.vrednostiString.push_back(PlayerPrefs::GetString(key));
        } else if (tip == PlayerPrefs::kInteger) {
            data.kljuceviInt.push_back(key);
            data.vrednostiInt.push_back(PlayerPrefs::GetInt(key));
        } else if (tip == PlayerPrefs::kFloat) {
            data.kljuceviFloat.push_back(key);
            data.vrednostiFloat.push_back(PlayerPrefs::GetFloat(key));
        }
    }
    // The counts must not exceed the list sizes, or readSnapshot refuses the snapshot when it is
    // loaded again.
    data.brojStringova = static_cast<int>(data.kljuceviString.size());
    data.brojIntova = static_cast<int>(data.kljuceviInt.size());
    data.brojFloatova = static_cast<int>(data.kljuceviFloat.size());
    // The header is what the slot screens show of this snapshot.
    if (!Services::deviceModel().empty()) data.DeviceID = Services::deviceModel();
    data.vremeFajla = VratiFormatiranoVreme();
    // The header shows the level one above the stored progress: a progress of 4 is saved as level
    // 5.
    data.lvl_igraca = PlayerPrefs::GetInt("progress") + 1;
    data.brojKoina = clampedInt(StoredValues::getLong("coins"));
    data.brojHintova = PlayerPrefs::GetInt("hintsLeft");
    data.brojSkipova = PlayerPrefs::GetInt("skipsLeft");
    return data;
}

void SaveLoadControll::restoreEntries(const PlayerPrefsData& data, bool deleteFirst) {
    // The counts, not the list sizes, bound these loops. For a record from readSnapshot the
    // indexing stays in range, as the reader has checked each count against both its key list and
    // its value list.
    for (int i = 0; i < data.brojFloatova; ++i) {
        const std::string& key = data.kljuceviFloat[static_cast<std::size_t>(i)];
        if (deleteFirst) PlayerPrefs::DeleteKey(key);
        PlayerPrefs::SetFloat(key, data.vrednostiFloat[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < data.brojIntova; ++i) {
        const std::string& key = data.kljuceviInt[static_cast<std::size_t>(i)];
        if (deleteFirst) PlayerPrefs::DeleteKey(key);
        PlayerPrefs::SetInt(key, data.vrednostiInt[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < data.brojStringova; ++i) {
        const std::string& key = data.kljuceviString[static_cast<std::size_t>(i)];
        if (deleteFirst) PlayerPrefs::DeleteKey(key);
        PlayerPrefs::SetString(key, data.vrednostiString[static_cast<std::size_t>(i)]);
    }
}

void SaveLoadControll::SaveGame(int brojka) {
    if (!servicesUsable("SaveGame")) return;
    const std::filesystem::path file = slotFile(brojka);
    if (file.empty()) {
        logWarning(kTopic, "slot {} is not saved: the run has no data folder", brojka);
        return;
    }
    // The whole snapshot is built in memory before the slot file is touched.
    const std::vector<std::uint8_t> bytes = writeSnapshot(buildSnapshot());
    const std::string problem = replaceFile(file, bytes);
    if (!problem.empty()) logWarning(kTopic, "slot {} is not saved, and its old file stays: {}", brojka, problem);
}

std::vector<std::uint8_t> SaveLoadControll::GetPlayerData() { return writeSnapshot(buildSnapshot()); }

void SaveLoadControll::LoadGame(int brojka) {
    if (!servicesUsable("LoadGame")) return;
    // The routine is started on this component, which whenCreated keeps across scene loads, so it
    // goes on running after the transit scene replaces the current one.
    engine().loadScene(kTransitScene);
    start(restoreSlot(brojka));
}

Routine SaveLoadControll::restoreSlot(int brojka) {
    co_await seconds(kRestoreStep);
    const Kept kept = Kept::now();
    // The file is read before anything is cleared, so that a damaged or missing one costs the player nothing.
    if (slotExists(brojka)) {
        if (std::optional<PlayerPrefsData> data = readSlot(brojka)) {
            // Reached with a fully decoded record in hand; from here on the old store is gone.
            PlayerPrefs::DeleteAll();
            loadovani_podaci = std::move(*data);
            restoreEntries(loadovani_podaci, true);
        }
    } else {
        logWarning(kTopic, "slot {} has no file; nothing is restored", brojka);
    }
    co_await seconds(kRestoreStep);
    // Written after the restored entries so that the player's current language wins over the one
    // in the snapshot.
    kept.writeBack();
    // Runs whether or not something was restored; otherwise a missing or damaged file would leave
    // the player in the transit scene.
    engine().loadScene(kMainScene);
}

void SaveLoadControll::SetPlayerData(std::span<const std::uint8_t> array) {
    SnapshotReading reading = readSnapshot(array);
    if (!reading.data) {
        logWarning(kTopic, "the cloud snapshot is unreadable and nothing is restored: {}", reading.problem);
        return;
    }
    // Replaced just after a successful read, so a refused snapshot leaves the previous record in
    // place. The record owns its texts, and the caller's bytes are not needed once this call
    // returns.
    loadovani_podaci = std::move(*reading.data);
    LoadGameFromGoogle();
}

void SaveLoadControll::LoadGameFromGoogle() {
    if (!servicesUsable("LoadGameFromGoogle")) return;
    // The routine keeps its own copy, so that a slot summary read in the meantime cannot take its place.
    start(restoreCloud(loadovani_podaci));
}

Routine SaveLoadControll::restoreCloud(PlayerPrefsData data) {
    // Unlike restoreSlot, this changes no scene, and the kept keys go back at once instead of
    // after the second wait.
    co_await seconds(kRestoreStep);
    const Kept kept = Kept::now();
    PlayerPrefs::DeleteAll();
    restoreEntries(data, false);
    kept.writeBack();
    co_await seconds(kRestoreStep);
}

void SaveLoadControll::CallBackSnimljenFajlOsvezi(std::string /*arg*/) { PodesiLoadSaveEkranNaPocetku(0); }

void SaveLoadControll::PodesiLoadSaveEkranNaPocetku(int /*arg*/) {
    if (!servicesUsable("PodesiLoadSaveEkranNaPocetku")) return;
    for (int n = kFirstSlot; n <= kLastSlot; ++n) {
        if (!slotExists(n)) continue;
        // Selects the slot whose number Zapamti_U_Player_PrefsNaPocetku appends to the keys; it
        // has to change together with loadovani_podaci.
        brojZaUcitavanjeVremenaFajla = n;
        // An unreadable file keeps its old summary and does not stop the others.
        std::optional<PlayerPrefsData> data = readSlot(n);
        if (!data) continue;
        loadovani_podaci = std::move(*data);
        Zapamti_U_Player_PrefsNaPocetku();
    }
    // The slot screen is refreshed after the loop, when the new summaries are in the store.
    // Without a registered helper the summaries are still written.
    if (LoadingScreenHelper* slots = LoadingScreenHelper::instance.get().get()) slots->SetujSlotoveZaSaveLoad();
}

void SaveLoadControll::Zapamti_U_Player_PrefsNaPocetku() {
    const std::string n = std::to_string(brojZaUcitavanjeVremenaFajla.get());
    const PlayerPrefsData& d = loadovani_podaci;
    // These prefixes must stay the same as those in kSummaryKeys; a prefix missing there would let
    // the summaries into the next snapshot. Numbers are stored as text, and an absent device or
    // time becomes an empty text.
    PlayerPrefs::SetString("imeUredjaja" + n, d.DeviceID.value_or(""));
    PlayerPrefs::SetString("VremeCuvanja" + n, d.vremeFajla.value_or(""));
    PlayerPrefs::SetString("TrenutniLevelZaLoadSave" + n, std::to_string(d.lvl_igraca));
    PlayerPrefs::SetString("brojKoinaZaLoadSave" + n, std::to_string(d.brojKoina));
    PlayerPrefs::SetString("brojHintovaZaLoadSave" + n, std::to_string(d.brojHintova));
    PlayerPrefs::SetString("brojSkipovaZaLoadSave" + n, std::to_string(d.brojSkipova));
}

std::string SaveLoadControll::VratiFormatiranoVreme() {
    namespace chrono = std::chrono;
    const auto local = engine().clock().localNow();
    // Flooring to the day gives midnight, so the subtraction below leaves the time since midnight.
    const auto day = chrono::floor<chrono::days>(local);
    const chrono::year_month_day date(day);
    const chrono::hh_mm_ss time(chrono::floor<chrono::seconds>(local - day));
    const auto month = static_cast<unsigned>(date.month());
    // meseci is a described field and may hold fewer than twelve entries; a month without an entry
    // is shown as its plain number, without a leading zero.
    const std::string monthText = month >= 1 && month <= meseci.size() ? meseci[month - 1] : std::to_string(month);
    return fmt::format("{}.{:02}.{} - {:02}:{:02}:{:02}", monthText, static_cast<unsigned>(date.day()),
                       static_cast<int>(date.year()), time.hours().count(), time.minutes().count(),
                       time.seconds().count());
}

void SaveLoadControll::SnimiStringUFajl(std::string arg) {
    if (Services::dataFolder().empty()) return;
    fileName = (Services::dataFolder() / "MyFile.txt").string();
    std::error_code error;
    // An existing file keeps its first content, yet fileName has been set by then and points to
    // it.
    if (std::filesystem::exists(fileName, error)) return;
    std::ofstream out(fileName);
    out << arg << '\n';
}

// ---- the buttons of the main scene

void SaveManagerButtons::describe(Schema<SaveManagerButtons>& schema) {
    schema.operation("LoadGame", &SaveManagerButtons::LoadGame)
        .operation("PodesiLoadSaveEkranNaPocetku", &SaveManagerButtons::PodesiLoadSaveEkranNaPocetku);
}

void SaveManagerButtons::LoadGame(int brojka) {
    if (SaveLoadControll* manager = SaveLoadControll::control.get().get()) manager->LoadGame(brojka);
}

void SaveManagerButtons::PodesiLoadSaveEkranNaPocetku() {
    if (SaveLoadControll* manager = SaveLoadControll::control.get().get()) manager->PodesiLoadSaveEkranNaPocetku(0);
}

}  // namespace lk
