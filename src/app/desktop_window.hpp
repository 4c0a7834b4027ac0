#pragma once

#include "app/game.hpp"

namespace lk {

/// Plays the game in a resizable desktop window with an OpenGL ES 3 context: turns the window's events into input,
/// ticks the engine at 60 Hz and sleeps between ticks. Returns the program's exit code.
int runInWindow(Game& game, bool fullscreen);

}  // namespace lk
