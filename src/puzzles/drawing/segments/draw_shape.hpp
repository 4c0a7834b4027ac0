#pragma once

#include "engine/scene/class_wide.hpp"

namespace lk {

/// The one-stroke figure of eleven segments. Its tracing comes with the drawing puzzles; the kit's hint playback
/// already holds it still through `hint`.
class DrawShape final {
public:
    /// The figure's hint is playing: the figure ignores the finger. Only the kit's child-sprite hint writes it.
    static inline ClassWide<bool> hint{false};
};

}  // namespace lk
