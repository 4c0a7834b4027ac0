#include "puzzles/physics/crane/crane_rules.hpp"

#include <algorithm>
#include <cmath>

namespace lk::crane {

namespace {

constexpr float kMotorLowBelow = -1.4F;  ///< World y under which the motor counts as standing on the floor.
constexpr float kMotorFootprint = 0.8F;  ///< Half the motor's width on the pallet.
constexpr float kMotorClearance = 1.5F;  ///< How close the pallet comes to a lowered motor beside it.
constexpr float kPalletLeft = -3.0F;
constexpr float kPalletRight = 4.0F;
constexpr float kMiddleLeft = -1.0F;  ///< The middle, under the crane, that the pallet has to leave.
constexpr float kMiddleRight = 1.85F;
constexpr float kShadowBase = 0.6F;   ///< The shadow's alpha with the motor on the floor.
constexpr float kShadowFloor = 2.0F;  ///< Added to the motor's y: 0 with the motor standing on the floor.
constexpr float kShadowReach = 0.5F;  ///< Above this over the floor the shadow is gone.

}  // namespace

float keepOnRail(float moved, float before, float low, float high) {
    if (moved > high || moved < low) return std::clamp(before, low, high);
    return moved;
}

bool motorLow(float motorY) { return motorY < kMotorLowBelow; }

bool palletHeld(float palletX, float motorX, float motorY) {
    return motorLow(motorY) && std::abs(motorX - palletX) <= kMotorFootprint;
}

PalletClamps palletClamps(float palletX, float motorX, float motorY) {
    const bool low = motorLow(motorY);
    return {low && motorX < palletX ? motorX + kMotorClearance : kPalletLeft,
            low && motorX > palletX ? motorX - kMotorClearance : kPalletRight};
}

bool palletOut(float palletX) { return palletX < kMiddleLeft || palletX > kMiddleRight; }

float shadowAlpha(float motorY) {
    const float above = motorY + kShadowFloor;
    return above < kShadowReach ? kShadowBase - above : 0.0F;
}

}  // namespace lk::crane
