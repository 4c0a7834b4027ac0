/*
 * Measures the peak and loudness of float samples, works out and applies a gain, and folds a sound
 * into a loop whose seam can then be measured. Levels are in decibels relative to an amplitude of
 * 1, with kSilence as the floor, and the functions share no state.
 */
#include "engine/audio/levels.hpp"

#include <algorithm>
#include <cmath>

namespace lk::levels {
namespace {

// An amplitude of 1 gives 0 dB and 0.5 about -6 dB. Zero is handled first, as its logarithm is
// minus infinity.
float decibelsOf(double amplitude) {
    if (amplitude <= 0.0) return kSilence;
    return std::max(kSilence, static_cast<float>(20.0 * std::log10(amplitude)));
}

/// Steps smaller than this never count as a click: the quietest step of 16-bit sound.
constexpr float kQuietestStep = 1.0F / 32768.0F;

}  // namespace

float peakDecibels(std::span<const float> samples) {
    float peak = 0.0F;
    for (const float s : samples) peak = std::max(peak, std::abs(s));
    return decibelsOf(peak);
}

float loudnessDecibels(std::span<const float> samples, int rate, float window) {
    if (samples.empty()) return kSilence;
    // At 48000 samples a second, a window of 0.4 seconds spans 19200 samples; a shorter sound is
    // measured whole.
    const std::size_t span = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::lround(window * static_cast<float>(rate))), 1, samples.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < span; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    double loudest = sum;
    for (std::size_t i = span; i < samples.size(); ++i) {
        // Slides the window by one sample, adding the new square and dropping the oldest, so the
        // cost does not grow with the window.
        sum +=
            static_cast<double>(samples[i]) * samples[i] - static_cast<double>(samples[i - span]) * samples[i - span];
        loudest = std::max(loudest, sum);
    }
    return decibelsOf(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(span)));
}

float levellingGain(float loudness, float peak, float target, float ceiling) {
    // Silence gets no gain, however far it lies below the target.
    if (peak <= kSilence) return 0.0F;
    // With loudness -20, peak -6, target -14 and ceiling -1, the target asks for 6 dB but the peak
    // allows 5, so 5 is returned.
    return std::min(target - loudness, ceiling - peak);
}

void applyGain(std::vector<float>& samples, float decibels) {
    const auto gain = static_cast<float>(std::pow(10.0, decibels / 20.0));
    for (float& s : samples) s *= gain;
}

std::vector<float> foldLoop(std::span<const float> samples, int overlap) {
    const auto n = samples.size();
    // At most half the sound, so that the faded part fits in what remains.
    const auto c = static_cast<std::size_t>(std::clamp<int>(overlap, 0, static_cast<int>(n / 2)));
    const std::size_t m = n - c;
    std::vector<float> out(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(m));
    constexpr double kQuarterTurn = 1.5707963267948966;
    for (std::size_t i = 0; i < c; ++i) {
        const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(c);
        // With 10 samples and an overlap of 4, the result has 6: samples 6 to 9 fade out over 0 to
        // 3. The end, sample 5, is thus followed mostly by sample 6 when it loops. The squares of
        // the two weights add up to 1.
        out[i] =
            static_cast<float>(samples[i] * std::sin(kQuarterTurn * t) + samples[m + i] * std::cos(kQuarterTurn * t));
    }
    return out;
}

float seamRatio(std::span<const float> samples) {
    if (samples.size() < 2) return 0.0F;
    // Starting above zero keeps the division defined for a constant sound.
    float largest = kQuietestStep;
    for (std::size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    // For 0, 0.1, 0.2, 0.3 the seam steps 0.3 against 0.1 inside, giving about 3.
    return std::abs(samples.front() - samples.back()) / largest;
}

}  // namespace lk::levels
