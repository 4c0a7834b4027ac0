#include "engine/storage/data_folder_lock.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/base/log.hpp"

namespace lk {
namespace {

constexpr const char* kLockFileName = "data.lock";

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : folder_(folder) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) logWarning("storage", "cannot create the data folder {}: {}", folder_.string(), error.message());

    // The lock file stays behind on purpose: removing it would let a third copy lock a fresh file while a second
    // still waits on the old one. Close-on-exec keeps programs that the game starts from inheriting the lock.
    const std::filesystem::path file = folder_ / kLockFileName;
    descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        logWarning("storage", "cannot lock the data folder {} ({}); going on without the lock", folder_.string(),
                   std::strerror(errno));
        return;
    }
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;

    const int reason = errno;
    ::close(descriptor_);
    descriptor_ = -1;
    if (reason == EWOULDBLOCK) {
        throw std::runtime_error("Another copy of the game is using the data folder " + folder_.string() +
                                 ". Close it and start the game again.");
    }
    logWarning("storage", "cannot lock the data folder {} ({}); going on without the lock", folder_.string(),
               std::strerror(reason));
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : folder_(std::move(other.folder_)), descriptor_(std::exchange(other.descriptor_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        folder_ = std::move(other.folder_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

}  // namespace lk
