/*
 * Exercises a preference store with typed values, commits, killed processes, damaged files, a
 * read-only folder and a capped file size. Most tests open a store, change and commit it, then
 * open the same path with another store, because only the second one shows what reached the disk
 * rather than what the first holds in memory. Expected log lines go to a scoped sink that can be
 * counted. Where a process must die or give up its rights, the test forks a child and judges it by
 * its wait status, since failures recorded in a child do not reach the parent's results.
 */
#include "engine/storage/preference_store.hpp"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.hpp"
#include "support/temp_folder.hpp"

namespace lk {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// The fallbacks differ from the 0 and 0.0F that the numeric getters give when no fallback is
// passed, and no row of the typed table stores them. A getter that returns one has therefore found
// no value of its kind.
constexpr std::int32_t kNoInt = -7;
constexpr float kNoFloat = -7.5F;
constexpr const char* kNoText = "(none)";

/// Collects the log while it lives, so that expected errors are checked rather than printed.
class LogCapture {
public:
    // Installing the new sink hands back the one it replaces, which the destructor restores. The
    // lambda holds `this`, so the object must stay at its address while it lives. Each text is
    // copied into a string of its own, so that nothing kept here depends on the log line
    // outlasting the call.
    LogCapture()
        : previous_(
              Log::setSink([this](const LogLine& line) { lines_.emplace_back(line.level, std::string(line.text)); })) {}
    ~LogCapture() { Log::setSink(std::move(previous_)); }

    int count(LogLevel level) const {
        int found = 0;
        for (const auto& line : lines_) found += line.first == level ? 1 : 0;
        return found;
    }

private:
    // Must be declared before `previous_`: members are initialised in declaration order, and
    // initialising `previous_` already installs the sink that appends to this list.
    std::vector<std::pair<LogLevel, std::string>> lines_;
    Log::Sink previous_;
};

/// One row of the typed table: what is done to a key, and what each getter then gives.
struct TypedCase {
    std::string key;
    // Runs against an in-memory store and again against a file, so it must give the same result
    // each time it is applied to a new store.
    std::function<void(PreferenceStore&, const std::string&)> change;
    // Without a value, the key must be absent once `change` has run.
    std::optional<PreferenceKind> kind;
    // Rows of another kind leave these at the fallbacks, which states that a getter must not
    // convert: after the text "1" is stored, getInt still has to give -7, not 1.
    std::int32_t asInt = kNoInt;
    float asFloat = kNoFloat;
    std::string asText = kNoText;
};

// The rows share one store, so their keys must differ. Lambdas that use the locals below capture
// them by copy, because the rows outlive this function. Keys with quotes, SQL and placeholders
// check that a key is handled as data and not as part of a statement.
std::vector<TypedCase> typedCases() {
    using Store = PreferenceStore;
    using Key = const std::string&;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The smallest positive float, which turns into zero if any step on the way to the disk and
    // back rounds it or flushes denormals.
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float inf = std::numeric_limits<float>::infinity();
    const std::int32_t low = std::numeric_limits<std::int32_t>::min();
    const std::int32_t high = std::numeric_limits<std::int32_t>::max();
    const std::string unicode = "Ćao, свете, 世界 🎉";
    // 1 << 20 is 1,048,576 characters, far more than one database page holds.
    const std::string longText(1 << 20, 'q');
    return {
        {"int", [](Store& s, Key k) { s.setInt(k, 42); }, PreferenceKind::Int, 42},
        {"int low", [=](Store& s, Key k) { s.setInt(k, low); }, PreferenceKind::Int, low},
        {"int high", [=](Store& s, Key k) { s.setInt(k, high); }, PreferenceKind::Int, high},
        {"float", [](Store& s, Key k) { s.setFloat(k, 0.1F); }, PreferenceKind::Float, kNoInt, 0.1F},
        {"float -0",
         [](Store& s, Key k) {
             // The two zeros compare equal, so a store that skipped writes of an "equal" value
             // would keep the positive one. The bit comparison in expectHolds would then fail.
             s.setFloat(k, 0.0F);
             s.setFloat(k, -0.0F);
         },
         PreferenceKind::Float, kNoInt, -0.0F},
        {"float tiny", [=](Store& s, Key k) { s.setFloat(k, tiny); }, PreferenceKind::Float, kNoInt, tiny},
        {"float inf", [=](Store& s, Key k) { s.setFloat(k, -inf); }, PreferenceKind::Float, kNoInt, -inf},
        {"float nan", [=](Store& s, Key k) { s.setFloat(k, nan); }, PreferenceKind::Float, kNoInt, nan},
        {"text", [](Store& s, Key k) { s.setText(k, "Mila"); }, PreferenceKind::Text, kNoInt, kNoFloat, "Mila"},
        {"text empty", [](Store& s, Key k) { s.setText(k, ""); }, PreferenceKind::Text, kNoInt, kNoFloat, ""},
        {"text unicode", [=](Store& s, Key k) { s.setText(k, unicode); }, PreferenceKind::Text, kNoInt, kNoFloat,
         unicode},
        {"text long", [=](Store& s, Key k) { s.setText(k, longText); }, PreferenceKind::Text, kNoInt, kNoFloat,
         longText},
        {"int to text",
         [](Store& s, Key k) {
             // The second call changes the kind of an existing key. The number must vanish with
             // it, or the key would answer to two kinds at once.
             s.setInt(k, 1);
             s.setText(k, "1");
         },
         PreferenceKind::Text, kNoInt, kNoFloat, "1"},
        {"text to float",
         [](Store& s, Key k) {
             s.setText(k, "x");
             s.setFloat(k, 2.0F);
         },
         PreferenceKind::Float, kNoInt, 2.0F},
        {"deleted",
         [](Store& s, Key k) {
             // No commit lies between these calls, so the deletion has to cancel a change that is
             // still pending.
             s.setInt(k, 5);
             s.deleteKey(k);
         },
         std::nullopt},
        {"never set", [](Store& s, Key k) { s.deleteKey(k); }, std::nullopt},
        {"", [](Store& s, Key k) { s.setInt(k, 1); }, PreferenceKind::Int, 1},
        {"'); DROP TABLE preferences; --", [](Store& s, Key k) { s.setInt(k, 2); }, PreferenceKind::Int, 2},
        {"ключ \"quoted\" ?1 %s", [](Store& s, Key k) { s.setInt(k, 3); }, PreferenceKind::Int, 3},
        {std::string(10000, 'k'), [](Store& s, Key k) { s.setInt(k, 4); }, PreferenceKind::Int, 4},
    };
}

// Puts the key to the getters of all three kinds, not just its own. The trace cuts the key to 40
// characters, because one row has a key of 10,000; `where` tells which pass over the table failed.
void expectHolds(const PreferenceStore& store, const TypedCase& row, std::string_view where) {
    SCOPED_TRACE(fmt::format("{}, key \"{:.40}\"", where, row.key));
    EXPECT_EQ(store.kindOf(row.key), row.kind);
    EXPECT_EQ(store.hasKey(row.key), row.kind.has_value());
    EXPECT_EQ(store.getInt(row.key, kNoInt), row.asInt);
    // Bits, so that -0 and NaN count.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat(row.key, kNoFloat)),
              std::bit_cast<std::uint32_t>(row.asFloat))
        << store.getFloat(row.key, kNoFloat) << " instead of " << row.asFloat;
    EXPECT_EQ(store.getText(row.key, kNoText), row.asText);
}

TEST(PreferenceStore, EachKeyHoldsOneKindAndOtherKindsReadAsTheFallback) {
    const std::vector<TypedCase> rows = typedCases();
    PreferenceStore memory = PreferenceStore::inMemory();
    // All rows are applied before the first is checked, so a change that disturbs another row's
    // key is caught as well.
    for (const TypedCase& row : rows) row.change(memory, row.key);
    for (const TypedCase& row : rows) expectHolds(memory, row, "in memory");
    EXPECT_TRUE(memory.commit());
    EXPECT_EQ(memory.getInt("missing"), 0);
    EXPECT_EQ(memory.getFloat("missing"), 0.0F);
    EXPECT_EQ(memory.getText("missing"), "");

    const TempFolder folder;
    {
        // The block closes this store before the file is opened again, so the last pass over the
        // rows reads what was saved. The pass before the commit checks that pending changes are
        // already visible to the store that made them.
        PreferenceStore store = PreferenceStore::open(folder / "preferences.db");
        for (const TypedCase& row : rows) row.change(store, row.key);
        for (const TypedCase& row : rows) expectHolds(store, row, "before commit");
        EXPECT_TRUE(store.commit());
    }
    const PreferenceStore reopened = PreferenceStore::open(folder / "preferences.db");
    EXPECT_EQ(reopened.notice(), "");
    for (const TypedCase& row : rows) expectHolds(reopened, row, "reopened");
}

TEST(PreferenceStore, OneCommitWritesEverythingPendingAndNothingReachesTheDiskBefore) {
    const TempFolder folder;
    const fs::path file = folder / "preferences.db";
    {
        PreferenceStore store = PreferenceStore::open(file);
        store.setInt("coins", 10);
        store.setText("name", "Mila");
        EXPECT_TRUE(store.hasPendingChanges());
        {
            // A second store on the same file, opened while the first is still alive, sees
            // committed data only. It is reopened after each step to take a new look at the disk.
            const PreferenceStore disk = PreferenceStore::open(file);
            EXPECT_FALSE(disk.hasKey("coins"));
            EXPECT_FALSE(disk.hasKey("name"));
        }
        EXPECT_TRUE(store.commit());
        EXPECT_FALSE(store.hasPendingChanges());
        {
            const PreferenceStore disk = PreferenceStore::open(file);
            EXPECT_EQ(disk.getInt("coins"), 10);
            EXPECT_EQ(disk.getText("name"), "Mila");
        }

        // Deleting everything belongs to the batch, with what is set after it.
        store.deleteAll();
        // Order within the batch counts: were the deletion applied last, `coins` would be gone.
        // Until the commit the disk still holds 10 and "Mila"; afterwards it holds 3 and no name.
        store.setInt("coins", 3);
        EXPECT_FALSE(store.hasKey("name"));
        {
            const PreferenceStore disk = PreferenceStore::open(file);
            EXPECT_EQ(disk.getInt("coins"), 10);
            EXPECT_EQ(disk.getText("name"), "Mila");
        }
        EXPECT_TRUE(store.commit());
    }
    const PreferenceStore reopened = PreferenceStore::open(file);
    EXPECT_EQ(reopened.getInt("coins"), 3);
    EXPECT_FALSE(reopened.hasKey("name"));
}

/// Runs `body` in a child process, which `body` ends by killing itself; returns once the child is dead.
void runKilled(const std::function<void()>& body) {
    // fork copies the stdio buffers along with the rest of the process, so they are emptied first
    // and the child starts without the parent's unwritten text.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        // Reached only if `body` returns. A normal exit is no signal, so the check of the wait
        // status below fails the test; _exit also keeps the child from running on into the
        // parent's remaining tests.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed";
}

TEST(PreferenceStore, AKilledGameKeepsExactlyItsLastCommit) {
    const TempFolder folder;
    const fs::path file = folder / "preferences.db";
    // SIGKILL cannot be caught, so neither the store's destructor nor an exit handler runs in the
    // child. The three changes after the commit exist only in its memory and must be lost
    // together: coins stays 10, gems stays 1 and bought does not appear.
    runKilled([&] {
        PreferenceStore store = PreferenceStore::open(file);
        store.setInt("coins", 10);
        store.setInt("gems", 1);
        store.commit();
        store.setInt("coins", 0);
        store.setInt("bought", 1);
        store.deleteKey("gems");
        ::raise(SIGKILL);
    });
    {
        const PreferenceStore store = PreferenceStore::open(file);
        EXPECT_EQ(store.getInt("coins", kNoInt), 10);
        EXPECT_EQ(store.getInt("gems", kNoInt), 1);
        EXPECT_FALSE(store.hasKey("bought"));
    }

    // Killed at a random moment of a stream of batches, each of which sets every key to its number.
    constexpr int kKeys = 300;
    const auto key = [](int index) { return fmt::format("slot {}", index); };
    // A fixed seed repeats the same delays on each run, though the point that a child has reached
    // when it is killed still varies with scheduling.
    std::mt19937 random(20240229);
    for (int kill = 0; kill < 6; ++kill) {
        // The temporary store is closed at the end of this statement, which matters because an
        // SQLite connection must not be carried across a fork. In the first round the key is
        // missing and `before` is 0.
        const std::int32_t before = PreferenceStore::open(file).getInt(key(0));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            PreferenceStore store = PreferenceStore::open(file);
            // The loop has no end of its own; the parent's signal stops it. Numbering continues
            // from the last batch found on the disk, so a later batch is told from an earlier one
            // by its larger number.
            for (std::int32_t batch = before + 1;; ++batch) {
                for (int index = 0; index < kKeys; ++index) store.setInt(key(index), batch);
                store.commit();
                // Tells the parent that two batches are committed: with `before` at 0, the byte is
                // sent after batch 2. The `(void)!` quiets the warning about an unused result.
                if (batch == before + 2) (void)!::write(ready[1], "x", 1);
            }
        }
        ::close(ready[1]);
        // The parent has closed its own writing end by now. If the child dies early, the read
        // therefore returns 0 and the assertion fails; with that end still open it would block for
        // good.
        char signal = 0;
        ASSERT_EQ(::read(ready[0], &signal, 1), 1) << "the child died before two commits";
        ::close(ready[0]);
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(random));
        ::kill(child, SIGKILL);
        // The kill comes 0 to 30 ms after the byte, so it can land between commits or inside one.
        // Waiting here makes sure the child is gone before the file is opened.
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);

        const PreferenceStore store = PreferenceStore::open(file);
        EXPECT_EQ(store.notice(), "");
        const std::int32_t batch = store.getInt(key(0));
        // At least, not exactly: the child goes on committing until the signal arrives.
        EXPECT_GE(batch, before + 2);
        // Key 0 gives the batch that the others are measured against. If batch 9 is cut short
        // after batch 8 was committed, all 300 keys must read 8; a mixture of 8 and 9 counts as
        // torn.
        int torn = 0;
        for (int index = 0; index < kKeys; ++index) torn += store.getInt(key(index)) == batch ? 0 : 1;
        EXPECT_EQ(torn, 0) << "keys outside batch " << batch << " after kill " << kill;
    }
}

/// A store whose file is damaged in some way, and how.
struct Damage {
    const char* name;
    // Receives a path at which nothing exists yet and leaves the damaged file there, with no
    // connection to it still open.
    std::function<void(const fs::path&)> apply;
};

// Leaves a sound SQLite file that lacks the store's table. SQLite itself opens it without
// complaint, so the store has to recognise it by its content.
void writeForeignDatabase(const fs::path& file) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(database, "CREATE TABLE scores (x); INSERT INTO scores VALUES (1);", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(database);
}

void writeStore(const fs::path& file, int keys) {
    PreferenceStore store = PreferenceStore::open(file);
    // Long values make the file span many pages: 200 keys carry 60,000 bytes of text, which leaves
    // plenty to lose when the file is cut in half.
    for (int index = 0; index < keys; ++index) store.setText(fmt::format("key {}", index), std::string(300, 'v'));
    ASSERT_TRUE(store.commit());
}

// Changes one row of three behind the store's back. The file stays a valid database with the right
// table, so the damage shows only when the row's kind is read.
void writeUnreadableRow(const fs::path& file) {
    writeStore(file, 3);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, "UPDATE preferences SET kind = 7 WHERE key = 'key 1'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);
}

// The same seed gives the same 8192 bytes. The tests use different seeds for the database, its log
// and the second damage, so that the files cannot be mistaken for each other.
std::string garbage(unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(8192, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

/// The files that a damaged store was set aside as, without those beside them.
std::vector<fs::path> setAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // SQLite keeps "-wal" and "-shm" files beside a database under its name. Counted here,
        // they would pass for further damaged stores.
        if (name.starts_with("preferences.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    // Directory order is unspecified, while the test picks results by index. Sorting puts the
    // earlier timestamp first, and a name before any longer name that begins with it.
    std::sort(found.begin(), found.end());
    return found;
}

// GoogleTest finds this overload through the namespace of `Damage`; without it, a failing case
// would be printed as the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedPreferenceStore : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedPreferenceStore, IsSetAsideUntouchedAndAFreshStoreBegins) {
    const TempFolder folder;
    const fs::path file = folder / "preferences.db";
    GetParam().apply(file);
    // Both files must be read before the store is opened, because opening is what moves them away.
    const std::string damagedBytes = readBytes(file);
    const std::string damagedLog = readBytes(file.string() + "-wal");

    LogCapture log;
    {
        PreferenceStore store = PreferenceStore::open(file);
        const std::vector<fs::path> aside = setAside(folder.path());
        ASSERT_EQ(aside.size(), 1U);
        EXPECT_THAT(aside[0].filename().string(),
                    ::testing::MatchesRegex(R"(preferences\.db\.damaged-[0-9]{8}-[0-9]{6})"));
        EXPECT_EQ(readBytes(aside[0]), damagedBytes);
        // The log has to move along under the matching name: SQLite finds a log by the name of its
        // database, so one left behind would lie beside the fresh store.
        EXPECT_EQ(readBytes(aside[0].string() + "-wal"), damagedLog);
        EXPECT_THAT(store.notice(), HasSubstr("damaged"));
        EXPECT_THAT(store.notice(), HasSubstr(aside[0].string()));

        // Some cases did hold this key before they were damaged. Nothing is salvaged from them;
        // the new store starts without it.
        EXPECT_FALSE(store.hasKey("key 1"));
        store.setInt("coins", 5);
        EXPECT_TRUE(store.commit());
    }
    EXPECT_EQ(PreferenceStore::open(file).getInt("coins"), 5);
    EXPECT_EQ(PreferenceStore::open(file).notice(), "");

    // Damaged again within the same second: the first file set aside keeps its name and bytes.
    const std::string again = garbage(2);
    // The stores opened above are closed by now, so the bytes are not replaced under a live
    // connection.
    writeBytes(file, again);
    const PreferenceStore store = PreferenceStore::open(file);
    EXPECT_FALSE(store.notice().empty());
    const std::vector<fs::path> aside = setAside(folder.path());
    ASSERT_EQ(aside.size(), 2U);
    EXPECT_EQ(readBytes(aside[0]), damagedBytes);
    EXPECT_EQ(readBytes(aside[1]), again);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "setting a damaged store aside is no failure";
}

// The names become part of the test names, so each must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(PreferenceStore, DamagedPreferenceStore,
                         ::testing::Values(Damage{"Garbage",
                                                  [](const fs::path& file) { writeBytes(file, garbage(1)); }},
                                           Damage{"GarbageWithLog",
                                                  [](const fs::path& file) {
                                                      writeBytes(file, garbage(1));
                                                      writeBytes(file.string() + "-wal", garbage(3));
                                                  }},
                                           Damage{"ForeignDatabase", writeForeignDatabase},
                                           Damage{"Truncated",
                                                  [](const fs::path& file) {
                                                      writeStore(file, 200);
                                                      // The front half keeps its bytes, so the file still
                                                      // begins like the store it was; only its tail is
                                                      // missing.
                                                      fs::resize_file(file, fs::file_size(file) / 2);
                                                  }},
                                           Damage{"UnreadableRow", writeUnreadableRow}),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

/// Runs `body` as a user whom file permissions bind: root ignores a read-only folder. As root, `body` runs in a
/// child process as nobody, and owns `folder`.
void runUnprivileged(const fs::path& folder, const std::function<void()>& body) {
    // An ordinary user is already bound by the permissions, so `body` runs in this process and its
    // failures are recorded directly.
    if (::geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t kNobody = 65534;
    // Has to happen while the process is still root; afterwards the child could create nothing in
    // the folder.
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // The user goes last: once setuid has given up root, the process may no longer change its
        // groups. Exit code 2 marks a failure to drop the rights and 1 a failed check; the parent
        // accepts neither.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(2);
        body();
        // _exit does not flush stdio, so the child's failure messages would be lost without this.
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the part run as nobody failed, as printed above";
}

TEST(PreferenceStore, InAReadOnlyFolderCommitsFailAsErrorsAndTheGameGoesOn) {
    const TempFolder folder;
    runUnprivileged(folder.path(), [&] {
        const fs::path data = folder / "data";
        const fs::path file = data / "preferences.db";
        fs::create_directory(data);
        {
            PreferenceStore store = PreferenceStore::open(file);
            store.setInt("coins", 10);
            ASSERT_TRUE(store.commit());
        }
        // Takes write permission from the folder, not from the file: existing files can still be
        // found and opened, but none can be created beside them.
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
        {
            LogCapture log;
            PreferenceStore store = PreferenceStore::open(file);
            EXPECT_EQ(store.notice(), "") << "a read-only store is not damaged";
            EXPECT_EQ(store.getInt("coins"), 10) << "what was saved is still read";
            store.setInt("coins", 11);
            store.setText("name", "Mila");
            EXPECT_FALSE(store.commit());
            // One failed commit may log more than one error, so the second attempt is compared
            // with this count and not with 1.
            const int errors = log.count(LogLevel::Error);
            EXPECT_GE(errors, 1);
            EXPECT_EQ(store.getInt("coins"), 11);
            EXPECT_EQ(store.getText("name"), "Mila");
            EXPECT_TRUE(store.hasPendingChanges());
            EXPECT_FALSE(store.commit());
            EXPECT_EQ(log.count(LogLevel::Error), errors) << "one outage is logged once, not every tick";

            // Here not even the file can be created, yet the store must open and keep its values
            // in memory.
            PreferenceStore fresh = PreferenceStore::open(data / "fresh.db");
            fresh.setInt("coins", 1);
            EXPECT_FALSE(fresh.commit());
            EXPECT_EQ(fresh.getInt("coins"), 1);
            EXPECT_FALSE(fs::exists(data / "fresh.db"));
        }
        // Given back after both stores are gone, so neither had a chance to save on its way out.
        // That is why the file still holds 10 and no name.
        fs::permissions(data, fs::perms::owner_all);
        EXPECT_TRUE(setAside(data).empty());
        const PreferenceStore store = PreferenceStore::open(file);
        EXPECT_EQ(store.getInt("coins"), 10);
        EXPECT_FALSE(store.hasKey("name"));
    });
}

/// Lets files grow no further than `limit` bytes while it lives, as a full disk would.
class FileSizeLimit {
public:
    // Writing past the limit raises SIGXFSZ, which ends the process by default; with the signal
    // ignored, the write fails with an error instead. The handler is therefore set before the
    // limit is lowered, and the destructor undoes the two in reverse. Only the soft limit changes,
    // because an ordinary process could not raise a lowered hard limit again. The limit binds the
    // whole process, so it should cover as few statements as possible.
    explicit FileSizeLimit(rlim_t limit) : previousHandler_(::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousHandler_);
    }
    // A copy's destructor would lift the limit while the original still relied on it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    sighandler_t previousHandler_;
};

TEST(PreferenceStore, OnAFullDiskChangesWaitForALaterCommit) {
    const TempFolder folder;
    const fs::path file = folder / "preferences.db";
    const std::string diary(1 << 20, 'd');
    {
        PreferenceStore store = PreferenceStore::open(file);
        store.setInt("coins", 1);
        ASSERT_TRUE(store.commit());
        LogCapture log;
        {
            // The larger of the two files cannot grow at all, and the smaller only up to its size,
            // so the diary of 1,048,576 bytes fits in neither. file_size throws for a missing
            // file, so the log must exist while the store is open.
            const FileSizeLimit full(std::max(fs::file_size(file), fs::file_size(file.string() + "-wal")));
            store.setText("diary", diary);
            // Small enough to fit by itself, but it belongs to the diary's batch and must wait
            // with it.
            store.setInt("coins", 2);
            EXPECT_FALSE(store.commit());
        }
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_EQ(store.getText("diary"), diary);
        EXPECT_EQ(PreferenceStore::open(file).getInt("coins"), 1) << "half of a failed commit reached the disk";
        // Nothing is set again: the store has kept the failed batch and writes it now that the
        // limit is lifted.
        EXPECT_TRUE(store.commit());
        // Counts all info lines since the capture began, including those from the store opened
        // just above, so one more info message on that path would break this check.
        EXPECT_EQ(log.count(LogLevel::Info), 1) << "the recovery is logged";
    }
    const PreferenceStore store = PreferenceStore::open(file);
    EXPECT_EQ(store.getInt("coins"), 2);
    EXPECT_EQ(store.getText("diary"), diary);
}

}  // namespace
}  // namespace lk
