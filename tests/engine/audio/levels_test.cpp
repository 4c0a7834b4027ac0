#include "engine/audio/levels.hpp"

#include <cmath>

#include <gmock/gmock.h>

namespace lk::levels {
namespace {

constexpr int kRate = 44100;

std::vector<float> sine(float hertz, float amplitude, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(std::lround(seconds * kRate)));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] =
            amplitude * static_cast<float>(std::sin(2.0 * 3.141592653589793 * hertz * static_cast<double>(i) / kRate));
    }
    return s;
}

TEST(SoundLevels, MeasurePeakAndTheLoudestStretch) {
    const std::vector<float> tone = sine(440.0F, 0.5F, 1.0F);
    EXPECT_NEAR(peakDecibels(tone), -6.02F, 0.01F);
    EXPECT_NEAR(loudnessDecibels(tone, kRate), -9.03F, 0.02F);
    // A short burst in a long silence is as loud as the burst, not as its average.
    std::vector<float> burst(static_cast<std::size_t>(kRate * 3), 0.0F);
    std::copy(tone.begin(), tone.begin() + kRate / 2, burst.begin() + kRate);
    EXPECT_NEAR(loudnessDecibels(burst, kRate), -9.03F, 0.05F);
    EXPECT_EQ(peakDecibels(std::vector<float>(100, 0.0F)), kSilence);
}

TEST(SoundLevels, LevelToTheTargetButNeverAboveTheCeiling) {
    struct Case {
        float loudness, peak, gain;
    };
    const Case cases[] = {
        {-30.0F, -20.0F, 10.0F},  // Quiet and even: brought up to the target.
        {-30.0F, -10.0F, 7.0F},   // Spiky: the peak stops at the ceiling first.
        {-10.0F, -1.0F, -10.0F},  // Loud: brought down.
        {-20.0F, -2.0F, -1.0F},   // At the target but above the ceiling: lowered to the ceiling.
        {kSilence, kSilence, 0.0F},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(levellingGain(c.loudness, c.peak, -20.0F, -3.0F), c.gain) << c.loudness << " " << c.peak;
    }
    std::vector<float> tone = sine(440.0F, 0.9F, 0.5F);
    applyGain(tone, levellingGain(loudnessDecibels(tone, kRate), peakDecibels(tone), -20.0F, -3.0F));
    EXPECT_NEAR(loudnessDecibels(tone, kRate), -20.0F, 0.01F);
}

TEST(SoundLevels, AFoldedLoopRunsIntoItsStartWithoutASeam) {
    const std::vector<float> tone = sine(440.25F, 0.5F, 1.0F);  // Ends a quarter cycle past a whole one.
    EXPECT_GT(seamRatio(tone), 3.0F) << "cut anywhere, a tone clicks where it starts over";
    const int overlap = kRate / 10;
    const std::vector<float> loop = foldLoop(tone, overlap);
    ASSERT_EQ(loop.size(), tone.size() - static_cast<std::size_t>(overlap));
    EXPECT_LE(seamRatio(loop), 1.0F);
    EXPECT_EQ(loop[static_cast<std::size_t>(overlap) + 5], tone[static_cast<std::size_t>(overlap) + 5])
        << "past the fold, nothing changes";
    EXPECT_LE(peakDecibels(loop), -6.02F + 3.02F) << "equal power adds at most 3 dB where tail and start meet";
    EXPECT_LE(seamRatio(sine(441.0F, 0.5F, 1.0F)), 1.0F) << "a whole number of cycles already loops";
}

}  // namespace
}  // namespace lk::levels
