#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sndfile.h>

#include "engine/audio/sound_system.hpp"
#include "support/engine_test.hpp"
#include "support/temp_folder.hpp"

namespace lk::testing {

/// A sounds folder made for one test: tones written as the bake writes sounds, and mixer layouts.
class SoundFolder {
public:
    static constexpr int kRate = 44100;

    const std::filesystem::path& path() const { return folder_.path(); }

    /// A sine of `hertz` at `amplitude` for `seconds`, as sounds/NAME.flac.
    void tone(const std::string& name, float seconds, float hertz, float amplitude = 0.5F) const {
        const int frames = static_cast<int>(std::lround(seconds * kRate));
        std::vector<float> samples(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            samples[static_cast<std::size_t>(i)] =
                amplitude * static_cast<float>(std::sin(2.0 * 3.141592653589793 * hertz * i / kRate));
        }
        write(name, samples);
    }

    void write(const std::string& name, const std::vector<float>& samples) const {
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = 1;
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        const std::filesystem::path file = path() / (name + ".flac");
        std::filesystem::create_directories(file.parent_path());
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        if (out == nullptr) throw std::runtime_error(sf_strerror(nullptr));
        sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(out);
    }

    /// Any other file, such as a damaged sound or a mixer layout.
    void text(const std::string& file, const std::string& content) const {
        std::ofstream(path() / file, std::ios::binary) << content;
    }

    /// Cuts a written sound short, as a broken copy would.
    void truncate(const std::string& name, std::uintmax_t bytes) const {
        std::filesystem::resize_file(path() / (name + ".flac"), bytes);
    }

private:
    TempFolder folder_;
};

/// The mixer that the sound tests play through.
inline constexpr const char* kTestMixer = R"(<mixer>
  <group name="master" exposed="master">
    <group name="effects" exposed="soundfx"/>
    <group name="music" exposed="music" level="-15"/>
    <group name="hall" exposed="hallLevel">
      <reverb exposed="reverb" level="-80" decay="1.5"/>
    </group>
  </group>
</mixer>
)";

/// Strength of one frequency in the left channel of interleaved stereo, as the amplitude of a sine of it.
inline float strengthAt(const std::vector<float>& stereo, float hertz, int rate = SoundFolder::kRate) {
    const std::size_t frames = stereo.size() / 2;
    const double w = 2.0 * 3.141592653589793 * hertz / rate;
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        re += stereo[2 * i] * std::cos(w * static_cast<double>(i));
        im -= stereo[2 * i] * std::sin(w * static_cast<double>(i));
    }
    return frames == 0 ? 0.0F : static_cast<float>(2.0 * std::sqrt(re * re + im * im) / static_cast<double>(frames));
}

inline float loudest(const std::vector<float>& samples) {
    float peak = 0.0F;
    for (const float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

/// An engine whose sound comes from a test's own folder, through the chosen output.
class SoundTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder_.text("main.mixer", kTestMixer);
    }
    SoundSystem& install(SoundOutput output) {
        return SoundSystem::install(engine(), SoundSetup{output, folder_.path(), SoundFolder::kRate});
    }
    const SoundFolder& folder() const { return folder_; }

private:
    SoundFolder folder_;
};

}  // namespace lk::testing
