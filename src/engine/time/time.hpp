#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace lk {

/// The game's clocks. Logic ticks at a fixed 60 Hz; physics steps every 0.02 s of game time.
class Time {
public:
    static constexpr float kTick = 1.0F / 60.0F;  ///< Seconds of one logic tick.
    static constexpr float kPhysicsStep = 0.02F;  ///< Seconds of game time between physics steps.

    /// Game seconds of this tick: the tick times the time scale.
    float deltaTime() const { return static_cast<float>(kTick * timeScale_); }
    /// Seconds of this tick regardless of the time scale; after a resume it includes the time away.
    float unscaledDeltaTime() const { return unscaledDelta_; }
    /// Game seconds since the engine started.
    float time() const { return static_cast<float>(scaled_); }
    double timeExact() const { return scaled_; }
    /// Unscaled seconds since the engine started.
    float unscaledTime() const { return static_cast<float>(unscaled_); }
    double unscaledTimeExact() const { return unscaled_; }
    /// Unscaled seconds, including time spent paused in the background.
    float realtimeSinceStartup() const { return static_cast<float>(unscaled_); }
    float timeScale() const { return timeScale_; }
    /// 0 stops game time; ticks go on.
    void setTimeScale(float scale) { timeScale_ = scale < 0.0F ? 0.0F : scale; }
    float fixedDeltaTime() const { return kPhysicsStep; }
    /// Ticks since the engine started.
    std::uint64_t frameCount() const { return frames_; }
    /// A requested frame rate is recorded and changes nothing: logic always ticks at 60 Hz.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int rate) { targetFrameRate_ = rate; }

    /// Moves the clocks on by one tick; `away` seconds spent in the background are added to the unscaled time.
    void advance(double away);

private:
    double scaled_ = 0;
    double unscaled_ = 0;
    float unscaledDelta_ = kTick;
    float timeScale_ = 1.0F;
    std::uint64_t frames_ = 0;
    int targetFrameRate_ = -1;
};

/// The wall clock, injected so that tests can set the date and put it back.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point utcNow() const = 0;
    /// Local time minus UTC.
    virtual std::chrono::seconds utcOffset() const = 0;
    std::chrono::system_clock::time_point localNow() const { return utcNow() + utcOffset(); }
    /// Whole seconds since 1970 in UTC.
    std::int64_t utcSeconds() const;

    /// The machine's clock and time zone.
    static std::shared_ptr<Clock> system();
};

/// A clock that stands still until moved; for tests and scripted runs.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::chrono::system_clock::time_point now, std::chrono::seconds offset = {})
        : now_(now), offset_(offset) {}
    std::chrono::system_clock::time_point utcNow() const override { return now_; }
    std::chrono::seconds utcOffset() const override { return offset_; }
    void set(std::chrono::system_clock::time_point now) { now_ = now; }
    void advance(std::chrono::duration<double> by) {
        now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(by);
    }

private:
    std::chrono::system_clock::time_point now_;
    std::chrono::seconds offset_;
};

/// The engine's source of randomness. The same seed gives the same draws on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    /// A whole number in [min, max); min when max is not above it.
    int range(int min, int max);
    /// A number in [min, max], both ends included.
    float range(float min, float max);
    /// A number in [0, 1], both ends included.
    float value();
    std::uint64_t next();

private:
    std::uint64_t state_[2] = {};
};

}  // namespace lk
