#pragma once

#include <algorithm>
#include <cstdint>

namespace lk {

/// Kilograms below which a body counts this much, so that pushes stay finite.
inline constexpr float kMinMass = 1e-4F;

/// How a push changes a body's velocity.
enum class ForceMode : std::uint8_t {
    Force,           ///< Newtons, over one physics step: the change depends on the mass.
    Acceleration,    ///< Units per second squared, over one physics step, whatever the mass.
    Impulse,         ///< Newton-seconds at once: the change depends on the mass.
    VelocityChange,  ///< Units per second at once, whatever the mass.
};

/// The pushes given to a body since the last physics step; they add up until the step takes them. V is a 2D or 3D
/// vector.
template <typename V>
class Pushes {
public:
    void add(const V& push, ForceMode mode) {
        switch (mode) {
            case ForceMode::Force:
                force_ += push;
                break;
            case ForceMode::Acceleration:
                acceleration_ += push;
                break;
            case ForceMode::Impulse:
                impulse_ += push;
                break;
            case ForceMode::VelocityChange:
                velocityChange_ += push;
                break;
        }
    }
    /// The change of velocity that the pushes make over a step of `seconds` for a body of `mass`, clearing them.
    V take(float seconds, float mass) {
        const float m = std::max(mass, kMinMass);
        const V change = (force_ / m + acceleration_) * seconds + impulse_ / m + velocityChange_;
        force_ = acceleration_ = impulse_ = velocityChange_ = V(0.0F);
        return change;
    }

private:
    V force_{0.0F};         ///< Newtons.
    V acceleration_{0.0F};  ///< Units per second squared.
    V impulse_{0.0F};       ///< Newton-seconds.
    V velocityChange_{0.0F};
};

}  // namespace lk
