/*
 * Stateless rules that turn the ball's position into a zone and the zone into a new bar level.
 */
#include "puzzles/physics/boards/balance_rules.hpp"

namespace lk::balance {

Zone zoneOf(float x, const Band& band) {
    if (band.leftLocalX < x && x < band.rightLocalX) return Zone::Inside;
    if (x < band.leftRedLocalX || x > band.rightRedLocalX) return Zone::Far;
    return Zone::Near;
}

float barAfter(Zone zone, float level, float start, float rate, float dt) {
    if (zone == Zone::Inside) return level + dt * rate;
    if (level <= start) return level;
    // At rate 0.5 and dt 0.1, Near takes 0.05 and Far 0.25.
    return level - (zone == Zone::Far ? kFarDrain : 1.0F) * dt * rate;
}

}  // namespace lk::balance
