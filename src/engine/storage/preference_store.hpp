#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lk {

/// What a preference holds.
enum class PreferenceKind { Int, Float, Text };

/// A phone-style preference store: each key (any text) holds a 32-bit integer, a float or a text. Changes are seen
/// at once and reach the disk together at the next commit(), in one SQLite transaction in write-ahead-log mode,
/// so a kill keeps either all of a batch or none of it. Not thread-safe: one thread owns it.
class PreferenceStore {
public:
    /// Opens the store in `file`, creating it when missing; never throws. A damaged file is set aside beside itself
    /// and a fresh store begins (see notice()). Warning: a file that cannot be written (read-only folder) is logged
    /// as an error and still read, but then every commit with changes fails until the store is opened again.
    static PreferenceStore open(const std::filesystem::path& file);
    /// A store with no file, for tests; commit() always succeeds.
    static PreferenceStore inMemory();

    /// Warning: drops what has not been committed.
    ~PreferenceStore();
    PreferenceStore(PreferenceStore&& other) noexcept;
    PreferenceStore& operator=(PreferenceStore&& other) noexcept;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The integer at `key`, or `fallback` when the key is missing or holds another kind.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    /// The float at `key`, or `fallback` when the key is missing or holds another kind. NaN reads back as a quiet NaN.
    float getFloat(std::string_view key, float fallback = 0.0F) const;
    /// The text at `key`, or `fallback` when the key is missing or holds another kind.
    std::string getText(std::string_view key, std::string_view fallback = {}) const;

    /// Stores an integer, replacing whatever kind the key held.
    void setInt(std::string_view key, std::int32_t value);
    /// Stores a float, replacing whatever kind the key held.
    void setFloat(std::string_view key, float value);
    /// Stores a text (UTF-8, without NUL), replacing whatever kind the key held.
    void setText(std::string_view key, std::string_view value);

    /// Whether `key` holds anything.
    bool hasKey(std::string_view key) const;
    /// What `key` holds, or none when it is missing.
    std::optional<PreferenceKind> kindOf(std::string_view key) const;
    /// Removes `key`; a missing key is harmless.
    void deleteKey(std::string_view key);
    /// Removes every key. Like any change, it reaches the disk at the next commit().
    void deleteAll();

    /// Writes every change since the last commit in one transaction, cheaply when there is none; the engine calls it
    /// at the end of each tick. A failed write logs one error per outage, keeps the changes to retry, returns false.
    bool commit();
    /// Whether changes wait for commit().
    bool hasPendingChanges() const;
    /// A sentence for the player when the saved file was damaged and set aside; empty otherwise.
    const std::string& notice() const;

private:
    struct State;

    explicit PreferenceStore(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;  ///< Warning: none in a moved-from store, which may only be destroyed or assigned.
};

}  // namespace lk
