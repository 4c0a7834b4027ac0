/*
 * Pins down how preferences are stored: the registry of known keys, and the encodings of values
 * that the plain store has no type for. PlayerPrefs writes each value to the PreferenceStore and
 * lists its key both in memory and under LISTA0, LISTA1 and so on, while StoredValues packs 64-bit
 * numbers, flags and arrays into ints and texts. The tests write through one layer and read the
 * raw store below it, so a change of format shows up even when reading and writing still agree
 * with each other.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/storage/preference_store.hpp"
#include "foundation/prefs/player_prefs.hpp"
#include "foundation/prefs/stored_values.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {
namespace {

using ::testing::ElementsAre;

class Prefs : public EngineTest {
protected:
    void SetUp() override {
        // The base class has to run first, since the store is replaced on the engine it provides.
        EngineTest::SetUp();
        engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory()));
    }
    PreferenceStore& store() { return *engine().preferences(); }
    std::vector<std::string> registry() {
        std::vector<std::string> out;
        for (const auto& p : PlayerPrefs::listaItemaPrefs.get()) out.push_back(p.key + ":" + std::to_string(p.tip));
        return out;
    }
};

TEST_F(Prefs, KeysRegisterOnceAndKeepTheirFirstType) {
    PlayerPrefs::SetInt("hintsLeft", 3);
    PlayerPrefs::SetInt("hintsLeft", 4);
    PlayerPrefs::SetString("hintsLeft", "five");
    PlayerPrefs::SetFloat("volume", 0.5F);
    // The type is fixed by the first write: "hintsLeft" stays 2 (integer) although a text is
    // stored there last. Type 1 is a float and 3 a text.
    EXPECT_THAT(registry(), ElementsAre("hintsLeft:2", "volume:1"));
    EXPECT_EQ(store().getText("LISTA0"), "hintsLeft###2");
    EXPECT_EQ(store().getText("LISTA1"), "volume###1");
    EXPECT_EQ(PlayerPrefs::GetString("hintsLeft"), "five");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "x"), "x");
}

TEST_F(Prefs, RegistrationsSurviveARelaunchAndAReload) {
    // A key written before the stored registry is read is added to it, and stored at once.
    store().setText("LISTA0", "coins###2");
    store().setInt("coins", 100);
    PlayerPrefs::SetInt("progress", 4);
    EXPECT_THAT(registry(), ElementsAre("coins:2", "progress:2"));
    PlayerPrefs::UcitajListu();
    EXPECT_THAT(registry(), ElementsAre("coins:2", "progress:2")) << "a reload drops nothing";
    const auto file = std::filesystem::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::open(file)));
    // The engine is still the same one, so its list in memory would carry over to the new store if
    // it were not emptied by hand.
    PlayerPrefs::listaItemaPrefs.get().clear();
    store().setText("LISTA0", "coins###2");
    PlayerPrefs::UcitajListu();
    PlayerPrefs::SetInt("progress", 4);
    // The writes must be in the file before the engine goes, because the next store is opened from
    // that file.
    store().commit();
    makeEngine();  // a relaunch: the registry in memory is gone
    engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::open(file)));
    // No UcitajListu here: the first write after a relaunch has to bring in the stored list by
    // itself, or "lastPlayed" would take the place of "coins" in LISTA0.
    PlayerPrefs::SetInt("lastPlayed", 1);
    EXPECT_THAT(registry(), ElementsAre("coins:2", "progress:2", "lastPlayed:2"));
    // Lets go of the open database before its files are removed, including the two side files that
    // SQLite keeps in write-ahead mode.
    engine().setPreferences(nullptr);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

TEST_F(Prefs, DeleteKeyKeepsTheEntryAndDeleteAllRemovesOnlyRegisteredKeys) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    store().setInt("unregistered", 9);
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_THAT(registry(), ElementsAre("a:2", "b:3"));
    PlayerPrefs::DeleteAll();
    EXPECT_THAT(registry(), ElementsAre());
    EXPECT_FALSE(store().hasKey("b"));
    EXPECT_FALSE(store().hasKey("LISTA0"));
    EXPECT_FALSE(store().hasKey("LISTA1"));
    EXPECT_TRUE(store().hasKey("unregistered"));
}

TEST_F(Prefs, WideValuesUseTheirFixedEncodings) {
    // A 64-bit value is split into two 32-bit halves with the same bits. For -5 the low half is
    // 0xFFFFFFFB, read as -5, and the high half is all ones, read as -1.
    StoredValues::setLong("coins", -5);
    EXPECT_EQ(store().getInt("coins_lowBits"), -5);
    EXPECT_EQ(store().getInt("coins_highBits"), -1);
    EXPECT_EQ(StoredValues::getLong("coins"), -5);
    StoredValues::setLong("big", (std::int64_t{1} << 32) + 7);
    EXPECT_EQ(store().getInt("big_lowBits"), 7);
    EXPECT_EQ(store().getInt("big_highBits"), 1);
    // The low half must be widened without its sign: -1 becomes 4294967295, where a signed
    // widening would give -1.
    store().setInt("half_lowBits", -1);
    EXPECT_EQ(StoredValues::getLong("half"), 0xFFFFFFFFLL) << "an absent high half reads 0";

    // The default counts only for an absent key; a stored 2 reads false even when the default is
    // true.
    store().setInt("flag", 2);
    EXPECT_FALSE(StoredValues::getBool("flag", true));
    EXPECT_FALSE(StoredValues::getBool("flag", false));
    EXPECT_TRUE(StoredValues::getBool("absent", true));

    StoredValues::setIntArray("points", {-1, 1000, 256});
    // One type byte, then four bytes for each number with the lowest first: 1000 is 0x3E8 and
    // becomes E8 03 00 00.
    EXPECT_EQ(store().getText("points"), encodeBase64({1, 0xFF, 0xFF, 0xFF, 0xFF, 0xE8, 0x03, 0, 0, 0, 1, 0, 0}));
    EXPECT_THAT(StoredValues::getIntArray("points"), ElementsAre(-1, 1000, 256));
    StoredValues::setIntArray("none", {});
    EXPECT_EQ(store().getText("none"), "AQ==");

    StoredValues::setTextArray("names", {"ab", "čđ", "", "😀|"});
    // Lengths count UTF-16 units and not bytes: "čđ" is 2 although it takes four bytes in UTF-8,
    // and the emoji counts 2, which makes 3 with its bar. As lengths mark the ends, a text may
    // itself contain "|".
    EXPECT_EQ(store().getText("names"), encodeBase64({3, 2, 2, 0, 3}) + "|abčđ😀|");
    EXPECT_THAT(StoredValues::getTextArray("names"), ElementsAre("ab", "čđ", "", "😀|"));
    StoredValues::setTextArray("empty", {});
    EXPECT_EQ(store().getText("empty"), "Aw==|");
    // Each length has to fit in one byte, so 255 is the most. A longer text makes the whole call
    // fail before anything is stored.
    EXPECT_FALSE(StoredValues::setTextArray("long", {std::string(256, 'x')}));
    EXPECT_FALSE(store().hasKey("long"));
}

TEST_F(Prefs, MalformedArraysReadEmpty) {
    const struct {
        const char* stored;
        bool text;
    } cases[] = {
        {"Aw==", false},         // type 3 where integers are wanted
        {"AQID", false},         // length - 1 not a multiple of 4
        {"not base64!", false},  //
        {"AQ==|x", true},        // type 1 where texts are wanted
        {"Aw|ab", true},         // "|" before position 4
        {"AwU=|abc", true},      // an element runs past the end
        {"no bar", true},        //
    };
    for (const auto& c : cases) {
        store().setText("k", c.stored);
        if (c.text) {
            EXPECT_TRUE(StoredValues::getTextArray("k").empty()) << c.stored;
        } else {
            EXPECT_TRUE(StoredValues::getIntArray("k").empty()) << c.stored;
        }
    }
}

}  // namespace
}  // namespace lk::testing
