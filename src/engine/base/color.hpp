#pragma once

#include <glm/glm.hpp>

namespace lk {

/// A colour with straight alpha, each channel nominally in [0, 1]. Alpha is stored unclamped: fades step past the
/// ends and content reads the value back.
struct Color {
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;

    bool operator==(const Color&) const = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    glm::vec4 vec() const { return {r, g, b, a}; }
    static Color from(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace lk
