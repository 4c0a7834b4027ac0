/*
 * Replaces a file as a whole and reads one back within a size limit. Writing goes through a
 * neighbouring ".part" file in a fixed order, write, fsync, close, rename, and a failure before
 * the rename succeeds removes that file and returns a reason. Reading compares the size with the
 * limit before it allocates.
 */
#include "foundation/saves/slot_files.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace lk {
namespace {

/// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    /// Closes now; false when closing reports a failed write.
    bool close() {
        const int fd = fd_;
        // Cleared before the call, so the destructor does not close the same number again, even
        // when closing fails.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string failure(const char* doing, const std::filesystem::path& file) {
    // Reads errno, so callers build the message before they remove the part file, which could
    // change it.
    return std::string(doing) + " " + file.string() + ": " + std::strerror(errno);
}

}  // namespace

std::string replaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    // Lies in the same folder, because rename replaces a file in one step just within one file
    // system.
    const std::filesystem::path part = file.string() + ".part";
    Descriptor out(::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (out.get() < 0) return failure("cannot create", part);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(out.get(), bytes.data() + done, bytes.size() - done);
        // An interrupted call is retried, and a short write continues from done.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string why = failure("cannot write", part);
            std::filesystem::remove(part);
            return why;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(out.get()) != 0 || !out.close()) {
        std::string why = failure("cannot finish", part);
        std::filesystem::remove(part);
        return why;
    }
    if (::rename(part.c_str(), file.c_str()) != 0) {
        std::string why = failure("cannot replace", file);
        std::filesystem::remove(part);
        return why;
    }
    // The new name reaches the disk with the folder.
    Descriptor folder(::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_CLOEXEC));
    // The result is ignored: the rename has already succeeded, so the new file is in place.
    if (folder.get() >= 0) ::fsync(folder.get());
    return {};
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file, std::size_t limit,
                                                       std::string& problem) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        problem = "cannot read " + file.string() + ": " + error.message();
        return std::nullopt;
    }
    if (size > limit) {
        problem = file.string() + " is larger than any snapshot";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Data left after the expected size means the file grew since it was measured, which counts as
    // a failed read.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
        in.peek() != std::char_traits<char>::eof()) {
        problem = "cannot read " + file.string() + " whole";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace lk
