#include "engine/storage/preference_store.hpp"

#include <array>
#include <bit>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <utility>
#include <variant>

#include <sqlite3.h>

#include "engine/base/log.hpp"

namespace lk {
namespace {

constexpr std::string_view kTopic = "storage";
constexpr int kApplicationId = 0x4C4B5052;  ///< "LKPR" in the file's header tells this store from other SQLite files.
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 250;  ///< Only a stray reader can hold the file, since the data folder is locked.
constexpr std::array<std::string_view, 3> kFileParts = {"", "-wal", "-shm"};  ///< What SQLite keeps beside a store.

constexpr const char* kSchema =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";

struct CloseDatabase {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

/// A preference; the index of each alternative is its PreferenceKind, and is what the file stores as `kind`.
using Value = std::variant<std::int32_t, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

/// Floats compare by their bits, so that setting -0 over 0, or one NaN over another, still reaches the disk.
bool same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

template <typename T>
const T* find(const Values& values, std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

Statement prepare(sqlite3* database, std::string_view sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    return Statement(statement);
}

int execute(sqlite3* database, const char* sql) { return sqlite3_exec(database, sql, nullptr, nullptr, nullptr); }

std::string columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

/// Runs a statement that gives one value, such as a pragma, and reads its first column with `read`.
template <typename Read>
int queryOne(sqlite3* database, std::string_view sql, Read read) {
    int code = SQLITE_OK;
    const Statement statement = prepare(database, sql, code);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement.get());
    if (code == SQLITE_ROW) read(statement.get());
    return code == SQLITE_ROW || code == SQLITE_DONE ? SQLITE_OK : code;
}

int queryText(sqlite3* database, std::string_view sql, std::string& result) {
    return queryOne(database, sql, [&](sqlite3_stmt* row) { result = columnText(row, 0); });
}

int queryInt(sqlite3* database, std::string_view sql, std::int64_t& result) {
    return queryOne(database, sql, [&](sqlite3_stmt* row) { result = sqlite3_column_int64(row, 0); });
}

/// Why a file gave no store. Only damage sets the file aside: a full disk or a locked-down folder leaves it be.
struct OpenError {
    bool damaged = false;
    std::string reason;
};

/// What opening a file gives: a database and its contents, or the reason there is none.
struct Opened {
    Database database;
    Values values;
    std::optional<OpenError> error;
};

OpenError errorFrom(sqlite3* database, int code, std::string_view doing) {
    const int primary = code & 0xff;
    return {primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB,
            fmt::format("{}: {}", doing, database ? sqlite3_errmsg(database) : sqlite3_errstr(code))};
}

Opened damaged(std::string reason) { return {nullptr, {}, OpenError{true, std::move(reason)}}; }

/// Reads every row; a row that this version could not have written is damage.
std::optional<OpenError> load(sqlite3* database, Values& values) {
    int code = SQLITE_OK;
    const Statement rows = prepare(database, "SELECT key, kind, value FROM preferences", code);
    // The header says this is a store, so a missing table or column is a wrong schema, not a passing fault.
    if ((code & 0xff) == SQLITE_ERROR)
        return OpenError{true, fmt::format("wrong schema: {}", sqlite3_errmsg(database))};
    if (code != SQLITE_OK) return errorFrom(database, code, "cannot read");
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        std::string key = columnText(row, 0);
        const std::int64_t kind = sqlite3_column_int64(row, 1);
        const int type = sqlite3_column_type(row, 2);
        if (kind == static_cast<int>(PreferenceKind::Int) && type == SQLITE_INTEGER) {
            const std::int64_t number = sqlite3_column_int64(row, 2);
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                values.emplace(std::move(key), static_cast<std::int32_t>(number));
                continue;
            }
        } else if (kind == static_cast<int>(PreferenceKind::Float) &&
                   (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
            continue;
        } else if (kind == static_cast<int>(PreferenceKind::Float) && type == SQLITE_NULL) {
            // SQLite stores NaN as NULL.
            values.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (kind == static_cast<int>(PreferenceKind::Text) && type == SQLITE_TEXT) {
            values.emplace(std::move(key), columnText(row, 2));
            continue;
        }
        return OpenError{true, fmt::format("unreadable value at key \"{}\"", key)};
    }
    if (code != SQLITE_DONE) return errorFrom(database, code, "cannot read");
    return std::nullopt;
}

/// An SQLite URI for `file`, with the characters that URIs reserve escaped.
std::string uriFor(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri;
}

/// How to open a file: for use, or as a snapshot to read when it cannot be written.
enum class Access { ReadWrite, Snapshot };

Opened openFile(const std::filesystem::path& file, Access access) {
    sqlite3* handle = nullptr;
    // A snapshot is immutable, so that it needs no shared-memory file beside it, which a read-only folder refuses.
    int code = access == Access::ReadWrite
                   ? sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                   : sqlite3_open_v2((uriFor(file) + "?mode=ro&immutable=1").c_str(), &handle,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Opened opened{Database(handle), {}, std::nullopt};
    sqlite3* database = opened.database.get();
    const auto fail = [&](std::string_view doing) {
        opened.error = errorFrom(database, code, doing);
        return std::move(opened);
    };
    if (code != SQLITE_OK) return fail("cannot open");
    sqlite3_extended_result_codes(database, 1);
    sqlite3_busy_timeout(database, kBusyTimeoutMs);
    // Closing would otherwise fold the write-ahead log into a file that may be damaged, before it is set aside.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Everything is read before anything is written, so that a file that is not ours is set aside unchanged.
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    if ((code = queryInt(database, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (code = queryInt(database, "PRAGMA user_version", version)) != SQLITE_OK ||
        (code = queryInt(database, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) {
        return fail("cannot read");
    }
    const bool fresh = applicationId == 0 && version == 0 && objects == 0;
    if (!fresh && (applicationId != kApplicationId || version != kSchemaVersion)) {
        return damaged(fmt::format("not a preference store of version {} (application id {:#x}, version {})",
                                   kSchemaVersion, applicationId, version));
    }
    std::string integrity;
    if ((code = queryText(database, "PRAGMA integrity_check", integrity)) != SQLITE_OK) {
        return fail("cannot check");
    }
    if (integrity != "ok") return damaged(fmt::format("integrity check: {}", integrity));
    if (access == Access::Snapshot) {
        if (!fresh) opened.error = load(database, opened.values);
        return opened;
    }

    // The write-ahead log keeps each commit whole through a kill. NORMAL syncs at checkpoints only, so power
    // loss may cost the last commits but never splits one.
    std::string mode;
    if ((code = queryText(database, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail("cannot set up");
    if (mode != "wal") {
        logWarning(kTopic, "{} keeps a {} journal: the folder offers no write-ahead log", file.string(), mode);
    }
    if ((code = execute(database, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail("cannot set up");
    if (fresh) {
        const std::string create =
            fmt::format("BEGIN IMMEDIATE; {} PRAGMA application_id={}; PRAGMA user_version={}; COMMIT;", kSchema,
                        kApplicationId, kSchemaVersion);
        if ((code = execute(database, create.c_str())) != SQLITE_OK) {
            opened.error = errorFrom(database, code, "cannot create");
            if (!sqlite3_get_autocommit(database)) execute(database, "ROLLBACK");
            return opened;
        }
    }
    if (auto error = load(database, opened.values)) {
        opened.error = std::move(error);
        return opened;
    }
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return opened;
}

std::string localStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), length);
}

bool pathExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

/// Renames a damaged store and the files beside it to a name that nothing has, and returns that name. Nothing
/// else writes in the folder, since it is locked, so a name that is free now stays free.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file, std::string& problem) {
    const std::string base = file.string() + ".damaged-" + localStamp();
    std::string target = base;
    const auto taken = [&] {
        for (const std::string_view part : kFileParts) {
            if (pathExists(target + std::string(part))) return true;
        }
        return false;
    };
    for (int copy = 2; taken(); ++copy) target = fmt::format("{}-{}", base, copy);
    for (const std::string_view part : kFileParts) {
        const std::filesystem::path from = file.string() + std::string(part);
        if (!pathExists(from)) continue;
        // A log left in place would be replayed into the fresh store, so every part must move or none is used.
        std::error_code error;
        std::filesystem::rename(from, target + std::string(part), error);
        if (error) {
            problem = fmt::format("cannot rename {}: {}", from.string(), error.message());
            return std::nullopt;
        }
    }
    return std::filesystem::path(target);
}

}  // namespace

struct PreferenceStore::State {
    std::filesystem::path file;  ///< Empty in memory.
    bool inMemory = false;
    Database database;  ///< None in memory, or when the file could not be opened. Declared before its statements.
    Statement upsert;
    Statement erase;
    Values values;                               ///< What the disk holds, with the pending changes applied.
    std::set<std::string, std::less<>> changed;  ///< Keys set or deleted since the last commit.
    bool clearAll = false;                       ///< Whether deleteAll() waits for commit, before the changed keys.
    bool failing = false;  ///< Whether the last commit failed, so that one error is logged per outage.
    std::string notice;

    void markChanged(std::string_view key) {
        if (changed.find(key) == changed.end()) changed.emplace(key);
    }

    void set(std::string_view key, Value value) {
        const auto it = values.find(key);
        if (it != values.end() && same(it->second, value)) return;
        if (it != values.end()) {
            it->second = std::move(value);
        } else {
            values.emplace(std::string(key), std::move(value));
        }
        markChanged(key);
    }

    /// Writes the pending changes in one transaction; returns what went wrong, or nothing.
    std::string write() {
        sqlite3* db = database.get();
        if (execute(db, "BEGIN IMMEDIATE") != SQLITE_OK) return sqlite3_errmsg(db);
        const auto fail = [&] {
            std::string problem = sqlite3_errmsg(db);
            if (!sqlite3_get_autocommit(db)) execute(db, "ROLLBACK");
            return problem;
        };
        if (clearAll && execute(db, "DELETE FROM preferences") != SQLITE_OK) return fail();
        for (const std::string& key : changed) {
            const auto it = values.find(key);
            sqlite3_stmt* statement = it == values.end() ? erase.get() : upsert.get();
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (it != values.end()) {
                sqlite3_bind_int(statement, 2, static_cast<int>(it->second.index()));
                if (const auto* number = std::get_if<std::int32_t>(&it->second)) {
                    sqlite3_bind_int(statement, 3, *number);
                } else if (const auto* real = std::get_if<float>(&it->second)) {
                    sqlite3_bind_double(statement, 3, *real);
                } else {
                    const std::string& text = std::get<std::string>(it->second);
                    sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                }
            }
            const int code = sqlite3_step(statement);
            std::string problem = code == SQLITE_DONE ? std::string() : fail();
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            if (!problem.empty()) return problem;
        }
        if (execute(db, "COMMIT") != SQLITE_OK) return fail();
        return {};
    }
};

PreferenceStore::PreferenceStore(std::unique_ptr<State> state) : state_(std::move(state)) {}
PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept = default;

PreferenceStore::~PreferenceStore() {
    if (state_ && state_->database && hasPendingChanges()) {
        logWarning(kTopic, "preference changes that were never committed are dropped from {}", state_->file.string());
    }
}

PreferenceStore PreferenceStore::inMemory() {
    auto state = std::make_unique<State>();
    state->inMemory = true;
    return PreferenceStore(std::move(state));
}

PreferenceStore PreferenceStore::open(const std::filesystem::path& file) {
    auto state = std::make_unique<State>();
    state->file = file;
    Opened opened = openFile(file, Access::ReadWrite);
    if (opened.error && opened.error->damaged) {
        logWarning(kTopic, "{} is damaged ({}); setting it aside", file.string(), opened.error->reason);
        opened.database.reset();
        std::string problem;
        if (const auto aside = setAside(file, problem)) {
            state->notice = fmt::format(
                "Your saved preferences were damaged and have been set aside as {}; the game starts afresh.",
                aside->string());
            logWarning(kTopic, "the damaged store is kept as {}", aside->string());
            opened = openFile(file, Access::ReadWrite);
        } else {
            state->notice = fmt::format(
                "Your saved preferences in {} are damaged and could not be set aside; nothing will be saved until "
                "the file is moved away.",
                file.string());
            logError(kTopic, "cannot set the damaged store aside: {}; preferences live in memory only", problem);
            return PreferenceStore(std::move(state));
        }
    }
    if (!opened.error) {
        int code = SQLITE_OK;
        sqlite3* database = opened.database.get();
        state->upsert =
            prepare(database, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?, ?, ?)", code);
        if (code == SQLITE_OK) state->erase = prepare(database, "DELETE FROM preferences WHERE key = ?", code);
        if (code != SQLITE_OK) opened.error = errorFrom(database, code, "cannot prepare");
    }
    if (opened.error) {
        // Most likely the folder is read-only: the player keeps the saved preferences, though nothing is saved.
        state->upsert.reset();
        state->erase.reset();
        Opened snapshot = openFile(file, Access::Snapshot);
        if (!snapshot.error) state->values = std::move(snapshot.values);
        logError(kTopic, "cannot write the preference store {} ({}); {}", file.string(), opened.error->reason,
                 snapshot.error ? "preferences live in memory only" : "its saved preferences are read but never saved");
        return PreferenceStore(std::move(state));
    }
    state->database = std::move(opened.database);
    state->values = std::move(opened.values);
    return PreferenceStore(std::move(state));
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t fallback) const {
    const auto* value = find<std::int32_t>(state_->values, key);
    return value ? *value : fallback;
}

float PreferenceStore::getFloat(std::string_view key, float fallback) const {
    const auto* value = find<float>(state_->values, key);
    return value ? *value : fallback;
}

std::string PreferenceStore::getText(std::string_view key, std::string_view fallback) const {
    const auto* value = find<std::string>(state_->values, key);
    return value ? *value : std::string(fallback);
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) { state_->set(key, value); }
void PreferenceStore::setFloat(std::string_view key, float value) { state_->set(key, value); }
void PreferenceStore::setText(std::string_view key, std::string_view value) { state_->set(key, std::string(value)); }

bool PreferenceStore::hasKey(std::string_view key) const { return state_->values.find(key) != state_->values.end(); }

std::optional<PreferenceKind> PreferenceStore::kindOf(std::string_view key) const {
    const auto it = state_->values.find(key);
    if (it == state_->values.end()) return std::nullopt;
    return static_cast<PreferenceKind>(it->second.index());
}

void PreferenceStore::deleteKey(std::string_view key) {
    const auto it = state_->values.find(key);
    if (it == state_->values.end()) return;
    state_->values.erase(it);
    state_->markChanged(key);
}

void PreferenceStore::deleteAll() {
    state_->values.clear();
    state_->changed.clear();
    state_->clearAll = true;
}

bool PreferenceStore::commit() {
    State& state = *state_;
    if (!hasPendingChanges()) return true;
    std::string problem;
    if (state.inMemory) {
        // Nothing to write.
    } else if (!state.database) {
        problem = "the file could not be opened";
    } else {
        problem = state.write();
    }
    if (!problem.empty()) {
        if (!state.failing) {
            logError(kTopic, "cannot save preferences to {} ({}); the changes are kept to try again",
                     state.file.string(), problem);
        }
        state.failing = true;
        return false;
    }
    if (state.failing) logInfo(kTopic, "preferences are saved to {} again", state.file.string());
    state.failing = false;
    state.changed.clear();
    state.clearAll = false;
    return true;
}

bool PreferenceStore::hasPendingChanges() const { return state_->clearAll || !state_->changed.empty(); }

const std::string& PreferenceStore::notice() const { return state_->notice; }

}  // namespace lk
