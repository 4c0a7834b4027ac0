/*
 * Reads sound files through libsndfile, either just the header or the whole sound as 16-bit
 * samples. Both ways go through OpenFile, which checks the header before anything is allocated
 * from it and closes the file on return or on a throw.
 */
#include "engine/audio/clip.hpp"

#include <sndfile.h>

namespace lk {
namespace {

/// Frames a clip may hold: ten minutes at 48 kHz, so that a damaged header cannot ask for gigabytes.
constexpr std::int64_t kMostFrames = 48000LL * 600;

/// Closes a sound file when it goes out of scope.
struct OpenFile {
    SNDFILE* handle = nullptr;
    // Zeroed, as libsndfile expects of the format field when it opens a file for reading.
    SF_INFO info{};
    OpenFile(const std::filesystem::path& path, const std::string& file) {
        handle = sf_open(path.c_str(), SFM_READ, &info);
        if (handle == nullptr) {
            std::error_code error;
            // The error code form does not throw; a path that cannot be examined is reported as
            // missing too.
            if (!std::filesystem::exists(path, error)) throw SoundError(file + ": the sound file is missing");
            throw SoundError(file + ": not a readable sound (" + sf_strerror(nullptr) + ")");
        }
        if (info.channels < 1 || info.channels > 2) {
            // Closed by hand, because the destructor does not run when the constructor throws.
            sf_close(handle);
            throw SoundError(file + ": a sound is mono or stereo, this one has " + std::to_string(info.channels) +
                             " channels");
        }
        // Bounds the buffer that load allocates: at most 28.8 million frames, or 57.6 million
        // samples in stereo.
        if (info.frames <= 0 || info.samplerate <= 0 || info.frames > kMostFrames) {
            sf_close(handle);
            throw SoundError(file + ": the sound holds no usable frames");
        }
    }
    ~OpenFile() { sf_close(handle); }
    // A copy would close the same handle twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    ClipInfo clipInfo() const { return ClipInfo{info.samplerate, info.channels, info.frames}; }
};

}  // namespace

ClipInfo SoundClip::probe(const std::filesystem::path& path, const std::string& file) {
    const OpenFile open(path, file);
    return open.clipInfo();
}

std::shared_ptr<const SoundClip> SoundClip::load(const std::filesystem::path& path, const std::string& file) {
    const OpenFile open(path, file);
    auto clip = std::make_shared<SoundClip>();
    clip->info_ = open.clipInfo();
    clip->samples_.resize(static_cast<std::size_t>(open.info.frames * open.info.channels));
    // Counts frames, not samples: 1000 stereo frames fill 2000 elements.
    const sf_count_t read = sf_readf_short(open.handle, clip->samples_.data(), open.info.frames);
    // A short read means that the header promised more than the file holds.
    if (read != open.info.frames || sf_error(open.handle) != SF_ERR_NO_ERROR) {
        throw SoundError(file + ": the sound is damaged; " + std::to_string(read) + " of " +
                         std::to_string(open.info.frames) + " frames could be read");
    }
    return clip;
}

}  // namespace lk
