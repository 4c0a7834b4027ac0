#pragma once

// Measuring and shaping blocks of mono samples, from -1 to 1: how loud a sound is, how to bring it to a level without
// clipping, and how to make a loop run into its own start without a seam. The sound bake keeps every sound by these.

#include <span>
#include <vector>

namespace lk::levels {

/// Decibels of full scale that silence reads as.
constexpr float kSilence = -120.0F;

/// The largest sample, in decibels of full scale; `kSilence` for silence.
float peakDecibels(std::span<const float> samples);
/// How loud a sound is heard: the root mean square of its loudest stretch of `window` seconds (all of it when it is
/// shorter), in decibels of full scale. A sine of amplitude 1 reads about -3.
float loudnessDecibels(std::span<const float> samples, int rate, float window = 0.4F);
/// The gain in decibels that brings a sound to `target` loudness, lowered where that would lift its peak above
/// `ceiling`.
float levellingGain(float loudness, float peak, float target, float ceiling);
/// Multiplies every sample by a gain in decibels.
void applyGain(std::vector<float>& samples, float decibels);

/// Lays the last `overlap` frames over the first ones, fading from the tail into the start with equal power, so that
/// the last frame runs on into the first as it did in the original. The result is `overlap` frames shorter.
std::vector<float> foldLoop(std::span<const float> samples, int overlap);
/// The step from the last sample back to the first, over the largest step that the sound takes anywhere else: 1 or
/// less loops without a click.
float seamRatio(std::span<const float> samples);

}  // namespace lk::levels
