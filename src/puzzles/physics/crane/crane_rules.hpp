#pragma once

namespace lk::crane {

/// The trolley's run along its rail, in world x.
inline constexpr float kTrolleyLeft = -2.0F;
inline constexpr float kTrolleyRight = 4.0F;
/// The hook's lowest world y; its highest is the crane's offset plus `kHookReach`.
inline constexpr float kHookBottom = -0.6F;
inline constexpr float kHookReach = 1.85F;

/// Where a dragged part ends up when the move took it out of `low` .. `high`: back where it stood before the move
/// (clamped), not at the limit it passed.
float keepOnRail(float moved, float before, float low, float high);

/// The motor stands on the floor (below world y -1.4).
bool motorLow(float motorY);
/// The pallet may not move: the lowered motor stands within 0.8 of it.
bool palletHeld(float palletX, float motorX, float motorY);
/// The pallet's limits with the motor where it is: 1.5 from a lowered motor on either side, else -3 .. 4.
struct PalletClamps {
    float left;
    float right;
};
PalletClamps palletClamps(float palletX, float motorX, float motorY);
/// The pallet is out from under the crane's middle.
bool palletOut(float palletX);

/// The alpha of the motor's floor shadow with the motor at world y `motorY`.
float shadowAlpha(float motorY);

}  // namespace lk::crane
