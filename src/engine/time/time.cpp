/*
 * Advances the game's clocks tick by tick, reads the machine's wall clock and draws repeatable
 * random numbers. Each generator keeps two words of state that every draw changes, so the results
 * depend on the seed and on the order of the calls.
 */
#include "engine/time/time.hpp"

#include <ctime>

namespace lk {

void Time::advance(double away) {
    ++frames_;
    unscaledDelta_ = static_cast<float>(kTick + away);
    unscaled_ += kTick + away;
    // Time away is left out here, so a long pause does not make game time jump.
    scaled_ += static_cast<double>(kTick) * timeScale_;
}

std::int64_t Clock::utcSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(utcNow().time_since_epoch()).count();
}

namespace {

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point utcNow() const override { return std::chrono::system_clock::now(); }
    std::chrono::seconds utcOffset() const override {
        // The offset is worked out for the present moment at each call, so it follows changes to
        // and from summer time.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return std::chrono::seconds(local.tm_gmtoff);
    }
};

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

}  // namespace

std::shared_ptr<Clock> Clock::system() { return std::make_shared<SystemClock>(); }

void Random::reseed(std::uint64_t seed) {
    // `splitMix` moves `seed` on through its reference, so the two words come from different
    // inputs and cannot both be zero, a state xorshift would never leave.
    state_[0] = splitMix(seed);
    state_[1] = splitMix(seed);
}

std::uint64_t Random::next() {
    // xorshift128+: small, fast and the same everywhere.
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23U;
    state_[1] = s1 ^ s0 ^ (s1 >> 17U) ^ (s0 >> 26U);
    return state_[1] + s0;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits first, since `max - min` can overflow an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // For range(3, 7) the span is 4; a draw of 10 leaves 2 and gives 5, and 7 itself is never
    // reached.
    return static_cast<int>(min + static_cast<std::int64_t>(next() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1.
    return static_cast<float>(next() >> 40U) / static_cast<float>((1U << 24U) - 1U);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

}  // namespace lk
