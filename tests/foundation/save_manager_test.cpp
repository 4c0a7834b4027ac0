/*
 * Tests saving and restoring the whole preference store, both as slot files and as bytes for the
 * cloud. SaveLoadControll turns the registered keys into one snapshot with a header of summary
 * figures; a restore checks the bytes first and then replaces the store. Slot restores pass
 * through the transit scene to the main scene, while cloud restores wait a moment and stay in the
 * current scene. The tests compare the store before and after, since bad input must leave it as it
 * was.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/storage/preference_store.hpp"
#include "engine/time/time.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "foundation/saves/save_load_controll.hpp"
#include "platform/services.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

/// A loading scene holding the save manager, a main scene holding a second one, and a transit scene.
class SaveManager : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 14 March 2026, 09:26:53 local time, one hour east of UTC.
        clock_ = std::make_shared<ManualClock>(std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} +
                                                   std::chrono::hours(8) + std::chrono::minutes(26) +
                                                   std::chrono::seconds(53),
                                               std::chrono::hours(1));
        // This makes a new engine, so the store has to be set after it. The data folder and the
        // service flag are set before scene 0 loads, because the save manager starts with that
        // scene.
        makeEngine(EngineSetup{assets(), {"saves-loading", "saves-main", "saves-transit"}, clock_, 1, {}});
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
        // The process id keeps test runs at the same time out of each other's folders, and the
        // removal below clears what an earlier run with the same id may have left.
        folder_ = std::filesystem::temp_directory_path() / ("saves-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Services::setDataFolder(folder_);
        Services::setDeviceModel("Test phone");
        Services::setGameServicesUsable(true);
        engine().loadScene(0);
        ticks(1);
    }
    void TearDown() override {
        // These settings belong to the process and would otherwise reach the next test.
        Services::setDataFolder({});
        Services::setDeviceModel({});
        Services::setGameServicesUsable(false);
        std::filesystem::remove_all(folder_);
        EngineTest::TearDown();
    }

    SaveLoadControll& saves() { return *SaveLoadControll::control.get(); }
    PreferenceStore& store() { return *engine().preferences(); }
    std::string scene() { return engine().activeScene().name(); }
    /// Runs the game for `s` seconds.
    void run(float s) { ticks(static_cast<int>(s * 60.0F) + 1); }

    /// A returning player: progress, coins as a 64-bit value, counters, a language, a volume and the marker.
    void playerWithProgress() {
        PlayerPrefs::SetInt("progress", 12);
        StoredValues::setLong("coins", (std::int64_t{1} << 32) + 7);
        PlayerPrefs::SetInt("hintsLeft", 4);
        PlayerPrefs::SetInt("skipsLeft", 1);
        PlayerPrefs::SetString("language", "german");
        PlayerPrefs::SetFloat("volume", 0.75F);
        PlayerPrefs::SetString("Version_2_11", "aaa");
    }
    /// Every key the tests write, with what the store holds there, and the registry.
    std::map<std::string, std::string> dump() {
        std::map<std::string, std::string> out;
        for (const char* k : {"progress", "coins_lowBits", "coins_highBits", "hintsLeft", "skipsLeft", "language",
                              "volume", "Version_2_11", "extra", "deleted"}) {
            // Absent keys are left out, so a key that was removed and a key that holds 0 give
            // different dumps.
            if (!store().hasKey(k)) continue;
            const auto kind = store().kindOf(k);
            out[k] = kind == PreferenceKind::Int     ? std::to_string(store().getInt(k))
                     : kind == PreferenceKind::Float ? std::to_string(store().getFloat(k))
                                                     : store().getText(k);
        }
        // Entries are numbered without gaps, so the first missing number ends the registry. A
        // changed order of keys also changes the dump.
        for (int i = 0; store().hasKey("LISTA" + std::to_string(i)); ++i) {
            out["LISTA" + std::to_string(i)] = store().getText("LISTA" + std::to_string(i));
        }
        return out;
    }
    // Replaces the slot's file completely; empty bytes leave a file of length 0.
    void writeFile(int slot, const Bytes& bytes) {
        std::ofstream(SaveLoadControll::slotFile(slot), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::shared_ptr<ManualClock> clock_;
    std::filesystem::path folder_;
};

TEST_F(SaveManager, ASnapshotHoldsEveryRegisteredKeyButTheSummariesAndATrueHeader) {
    playerWithProgress();
    PlayerPrefs::SetInt("deleted", 9);
    // Deleting removes the value but not the registration, so the snapshot still lists the key,
    // with the value 0.
    PlayerPrefs::DeleteKey("deleted");
    // Summaries describe slots and not the player, so these two keys, one with a two-digit slot,
    // must be missing from the text list below.
    PlayerPrefs::SetString("VremeCuvanja3", "yesterday");
    PlayerPrefs::SetString("brojKoinaZaLoadSave10", "5");
    const SnapshotReading r = readSnapshot(saves().GetPlayerData());
    ASSERT_TRUE(r.data) << r.problem;
    const PlayerPrefsData& d = *r.data;
    EXPECT_THAT(d.kljuceviInt,
                ElementsAre("progress", "coins_lowBits", "coins_highBits", "hintsLeft", "skipsLeft", "deleted"));
    // Each value stands at the position of its key in the list above. The coins, 2^32 + 7, appear
    // as the halves 7 and 1.
    EXPECT_THAT(d.vrednostiInt, ElementsAre(12, 7, 1, 4, 1, 0));
    EXPECT_THAT(d.kljuceviString, ElementsAre("language", "Version_2_11"));
    EXPECT_THAT(d.kljuceviFloat, ElementsAre("volume"));
    EXPECT_EQ(d.brojIntova, 6);
    EXPECT_EQ(d.brojStringova, 2);
    EXPECT_EQ(d.brojFloatova, 1);
    EXPECT_EQ(d.DeviceID, "Test phone");
    EXPECT_EQ(d.vremeFajla, "03.14.2026 - 09:26:53");
    // The header shows the level counted from 1: progress 12 gives 13.
    EXPECT_EQ(d.lvl_igraca, 13);
    EXPECT_EQ(d.brojKoina, INT32_MAX) << "more coins than the header holds show as the most it holds";
    EXPECT_EQ(d.brojHintova, 4);
    EXPECT_EQ(d.brojSkipova, 1);
}

TEST_F(SaveManager, ACloudRestoreReplacesTheStoreButKeepsLanguageAndMarker) {
    PlayerPrefs::SetInt("progress", 3);
    PlayerPrefs::SetInt("deleted", 9);
    PlayerPrefs::DeleteKey("deleted");
    // Neither language nor marker is in these bytes, so the values checked after the restore can
    // only come from the store as it was just before.
    const Bytes old = saves().GetPlayerData();  // taken before the marker existed
    PlayerPrefs::SetInt("progress", 40);
    PlayerPrefs::SetInt("extra", 1);
    PlayerPrefs::SetString("language", "french");
    PlayerPrefs::SetString("Version_2_11", "aaa");
    saves().SetPlayerData(old);
    // run(0.1F) is 7 ticks and run(0.2F) 13 more, so the wait has to end between ticks 7 and 20.
    run(0.1F);
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 40) << "the restore waits";
    run(0.2F);
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 3);
    EXPECT_FALSE(store().hasKey("extra"));
    EXPECT_TRUE(store().hasKey("deleted")) << "a registered key that was deleted comes back as 0";
    EXPECT_EQ(PlayerPrefs::GetString("language"), "french");
    EXPECT_EQ(PlayerPrefs::GetString("Version_2_11"), "aaa");
    EXPECT_EQ(scene(), "saves-loading") << "the cloud restore loads no scene";
    // The restored key must be back in the registry too, or the next snapshot would miss it.
    EXPECT_TRUE(PlayerPrefs::ProveriKljuc("progress"));
}

TEST_F(SaveManager, ASlotRestoreGoesThroughTheTransitSceneToTheMainScene) {
    playerWithProgress();
    saves().SaveGame(3);
    ASSERT_TRUE(std::filesystem::exists(folder_ / "playerInfo3.dat"));
    // The new file is built under the .part name, and a finished save leaves none behind.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "playerInfo3.dat.part"));
    PlayerPrefs::SetInt("progress", 99);
    PlayerPrefs::SetInt("extra", 1);
    // With the marker gone from the store, its return below can only come from the slot file.
    PlayerPrefs::DeleteKey("Version_2_11");
    saves().LoadGame(3);
    ticks(1);
    EXPECT_EQ(scene(), "saves-transit");
    run(0.5F);
    EXPECT_EQ(scene(), "saves-main");
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 12);
    EXPECT_EQ(StoredValues::getLong("coins"), (std::int64_t{1} << 32) + 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75F);
    EXPECT_FALSE(store().hasKey("extra"));
    EXPECT_TRUE(store().hasKey("Version_2_11")) << "a marker that was in the snapshot comes back with it";
    EXPECT_EQ(engine().findAll<SaveLoadControll>().size(), 1U) << "the main scene's save manager removed itself";
    EXPECT_EQ(SaveLoadControll::control.get().get(), &saves());
}

TEST_F(SaveManager, ADamagedOrMissingSlotLeavesTheStoreAndStillLoadsTheMainScene) {
    playerWithProgress();
    saves().SaveGame(2);
    Bytes good;
    {
        std::ifstream in(SaveLoadControll::slotFile(2), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The saved slot does not know this key. A restore that went through would remove it, so an
    // unchanged dump proves that nothing was replaced.
    PlayerPrefs::SetInt("extra", 5);
    const auto before = dump();
    Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    Bytes random(300);
    // A fixed pattern, 11, 48, 85 and so on modulo 256, so a failure can be repeated exactly.
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<std::uint8_t>(i * 37 + 11);
    for (const Bytes& damaged : {cut, random, Bytes{}}) {
        writeFile(2, damaged);
        // The main scene has to load in every case, or a player with a bad file would be stuck in
        // the transit scene.
        for (const int slot : {2, 9}) {  // 9 has no file
            saves().LoadGame(slot);
            run(0.6F);
            EXPECT_EQ(scene(), "saves-main");
            EXPECT_EQ(dump(), before) << "slot " << slot;
        }
    }
}

TEST_F(SaveManager, UnreadableCloudBytesRestoreNothing) {
    playerWithProgress();
    Bytes good = saves().GetPlayerData();
    const auto before = dump();
    Bytes counted = good;
    // The stream's count of integers, made larger than its lists.
    PlayerPrefsData d = *readSnapshot(good).data;
    // The store has five integer keys here, so the stream now claims 6. A reader that trusted the
    // count would run past the end of the lists.
    d.brojIntova = static_cast<int>(d.kljuceviInt.size()) + 1;
    counted = writeSnapshot(d);
    // The first list's items made to be the list itself: ids 1 and 2 are the record and its library, 3 and 4 the
    // header's texts, 5 to 10 the lists and 11 the first list's items.
    Bytes cyclic = good;
    const Bytes itemsRef = {9, 11, 0, 0, 0};
    const auto at = std::search(cyclic.begin(), cyclic.end(), itemsRef.begin(), itemsRef.end());
    // Ends the test if the pattern is not found, as the next line writes through the iterator.
    ASSERT_NE(at, cyclic.end());
    // Changes the low byte of the id from 11 to 5, so the list names itself as its own items;
    // following such references without a check would never end.
    at[1] = 5;
    Bytes cut(good.begin(), good.end() - 1);
    Bytes oversized = good;
    // One byte above the limit; the added bytes are zeros after an otherwise complete snapshot.
    oversized.resize(kMaxSnapshotBytes + 1);
    for (const Bytes& bad : {counted, cyclic, cut, oversized, Bytes{0, 1, 2}}) {
        saves().SetPlayerData(bad);
        // 31 ticks, longer than the wait before a cloud restore, so a restore that was wrongly
        // accepted would have happened by now.
        run(0.5F);
        EXPECT_EQ(dump(), before);
    }
}

TEST_F(SaveManager, SummariesComeFromEveryReadableSlotFile) {
    playerWithProgress();
    saves().SaveGame(2);
    PlayerPrefs::SetInt("progress", 30);
    saves().SaveGame(5);
    // Too short to be a snapshot. The old summary of slot 3 is there to show that a failed read
    // neither clears nor changes it.
    writeFile(3, {0, 1, 0, 0, 0});
    PlayerPrefs::SetString("TrenutniLevelZaLoadSave3", "old");
    saves().PodesiLoadSaveEkranNaPocetku(0);
    EXPECT_EQ(PlayerPrefs::GetString("TrenutniLevelZaLoadSave2"), "13");
    EXPECT_EQ(PlayerPrefs::GetString("TrenutniLevelZaLoadSave5"), "31");
    EXPECT_EQ(PlayerPrefs::GetString("TrenutniLevelZaLoadSave3"), "old") << "the unreadable slot is skipped";
    EXPECT_EQ(PlayerPrefs::GetString("imeUredjaja5"), "Test phone");
    EXPECT_EQ(PlayerPrefs::GetString("VremeCuvanja5"), "03.14.2026 - 09:26:53");
    // Summaries take their figures from the header of each file, where the coins are already cut
    // to the largest 32-bit value.
    EXPECT_EQ(PlayerPrefs::GetString("brojKoinaZaLoadSave5"), std::to_string(INT32_MAX));
    EXPECT_EQ(PlayerPrefs::GetString("brojHintovaZaLoadSave5"), "4");
    EXPECT_EQ(PlayerPrefs::GetString("brojSkipovaZaLoadSave5"), "1");
    EXPECT_FALSE(store().hasKey("TrenutniLevelZaLoadSave1"));
    // The summaries just written are registered like other keys, so a new snapshot has to filter
    // them out, or a restore would bring back outdated slot descriptions.
    const PlayerPrefsData d = *readSnapshot(saves().GetPlayerData()).data;
    for (const auto& k : d.kljuceviString) EXPECT_FALSE(SaveLoadControll::DaLiDaSkipujeKljuc(k)) << k;
}

TEST_F(SaveManager, ASaveThatCannotBeWrittenKeepsTheOldFile) {
    playerWithProgress();
    saves().SaveGame(4);
    const auto size = std::filesystem::file_size(folder_ / "playerInfo4.dat");
    // A directory with the name of the temporary file makes opening it fail, whatever rights the
    // test runs with.
    std::filesystem::create_directory(folder_ / "playerInfo4.dat.part");  // the new file cannot be made
    // 500 more characters would make a successful save clearly larger, so an equal size shows that
    // the old file is still there.
    PlayerPrefs::SetString("long", std::string(500, 'x'));
    saves().SaveGame(4);
    EXPECT_EQ(std::filesystem::file_size(folder_ / "playerInfo4.dat"), size);
    EXPECT_TRUE(readSnapshot(saves().GetPlayerData()).data);
}

TEST_F(SaveManager, WithoutTheGameServicesNothingIsSavedOrRestored) {
    Services::setGameServicesUsable(false);
    playerWithProgress();
    saves().SaveGame(1);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "playerInfo1.dat"));
    saves().LoadGame(1);
    run(0.5F);
    // A refused load does not even enter the transit scene.
    EXPECT_EQ(scene(), "saves-loading");
    const auto before = dump();
    saves().SetPlayerData(saves().GetPlayerData());
    run(0.5F);
    EXPECT_EQ(dump(), before);
}

TEST_F(SaveManager, TheRegistryFollowsPauseResumeAndQuit) {
    PlayerPrefs::SetInt("progress", 1);
    // Pushed straight into the list in memory, past the Set functions, so nothing has written it
    // to the store yet. Pausing has to do that.
    PlayerPrefs::listaItemaPrefs.get().push_back(PrefsPodatak{"unwritten", PlayerPrefs::kInteger});
    engine().pause(true);
    ticks(1);
    EXPECT_EQ(store().getText("LISTA1"), "unwritten###2");
    // Put only into the store, as if written while the game was paused; the resume must read it in
    // and so bring the list to three entries.
    store().setText("LISTA2", "fromDisk###3");
    engine().pause(false);
    ticks(1);
    EXPECT_EQ(PlayerPrefs::listaItemaPrefs.get().size(), 3U);
    PlayerPrefs::listaItemaPrefs.get().push_back(PrefsPodatak{"atQuit", PlayerPrefs::kFloat});
    // Quitting has to write the registry at once: no tick follows that could do it later.
    engine().quit();
    EXPECT_EQ(store().getText("LISTA3"), "atQuit###1");
}

}  // namespace
}  // namespace lk::testing
