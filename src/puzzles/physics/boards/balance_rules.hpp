#pragma once

namespace lk::balance {

/// Where the ball stands against the balance bar's band, on the ball's local x.
enum class Zone {
    Inside,  ///< Strictly between the band's ends: the bar fills.
    Near,    ///< Outside the band but within the red limits: the bar drains.
    Far,     ///< Past a red limit: the bar drains five times as fast.
};

/// The band and its red limits, on the ball's local x.
struct Band {
    float leftLocalX = 0.0F;
    float rightLocalX = 0.0F;
    float leftRedLocalX = 0.0F;
    float rightRedLocalX = 0.0F;
};

/// Drain beyond the red limits, as a multiple of the fill rate.
inline constexpr float kFarDrain = 5.0F;

/// The zone of a ball at local x `x`. A ball exactly on an end of the band is outside it.
Zone zoneOf(float x, const Band& band);
/// The bar's level after `dt` seconds in `zone`, from `level`, at `rate` units a second. A bar at or below `start`
/// drains no further; the last step of a drain may take it a little below, since it is not clamped.
float barAfter(Zone zone, float level, float start, float rate, float dt);

}  // namespace lk::balance
