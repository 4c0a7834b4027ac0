#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lk {

/// A sound file that is missing, unreadable or damaged. The message names the file.
class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a sound file's header says, read without decoding it.
struct ClipInfo {
    int rate = 0;      ///< Frames per second.
    int channels = 0;  ///< 1 or 2.
    std::int64_t frames = 0;
    /// Seconds.
    float length() const { return rate > 0 ? static_cast<float>(static_cast<double>(frames) / rate) : 0.0F; }
};

/// A decoded sound: 16-bit samples, interleaved when stereo.
class SoundClip {
public:
    /// Reads the header. Throws `SoundError` naming `file` when it is not a mono or stereo sound with frames.
    static ClipInfo probe(const std::filesystem::path& path, const std::string& file);
    /// Decodes the whole file. Throws `SoundError` naming `file` when it cannot be read to its end.
    static std::shared_ptr<const SoundClip> load(const std::filesystem::path& path, const std::string& file);

    const ClipInfo& info() const { return info_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    ClipInfo info_;
    std::vector<std::int16_t> samples_;
};

}  // namespace lk
