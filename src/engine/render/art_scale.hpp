#pragma once

namespace lk {

/// Pixels of a baked picture per world unit: a picture's world size is its PNG size divided by this. The room
/// plane 8 units from its camera is 13.2 units across, 145 pixels a unit on a 1920x1080 screen, so pictures are a
/// little finer than the screen at rest. Drawings are made at 100 SVG units a world unit. The asset build reads
/// its scale from this line: keep it a whole number.
inline constexpr float kArtPixelsPerUnit = 150.0F;

}  // namespace lk
