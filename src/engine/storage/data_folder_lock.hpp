#pragma once

#include <filesystem>

namespace lk {

/// Keeps a second copy of the game off one data folder, for as long as the object lives. The lock is advisory
/// (flock on a file named "data.lock" in the folder), so the operating system drops it when the process dies.
class DataFolderLock {
public:
    /// Takes the folder, creating it when missing. Throws std::runtime_error, naming the folder, when another copy
    /// of the game holds it. A folder that cannot be locked at all (read-only, no locking) is logged and let be.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// The folder, as given.
    const std::filesystem::path& folder() const { return folder_; }
    /// Whether the lock is really held; false when the folder could not be locked and the game went on anyway.
    bool held() const { return descriptor_ >= 0; }

private:
    std::filesystem::path folder_;
    int descriptor_ = -1;  ///< The open lock file; closing it releases the lock.
};

}  // namespace lk
