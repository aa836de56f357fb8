#pragma once
// `gloam play` in a window (built only with the window front end).

#include "commands/commands.h"

namespace gloam::app {

// A display to open a window on: DISPLAY or WAYLAND_DISPLAY is set.
bool displayAvailable();

// Finds the content, opens the save store, loads the first scene of the build list (while that
// list is empty, the scene "smoke_room" when there is one; else the window shows an empty scene
// and says so in its title) and plays it in a window. Returns the exit code.
int runPlayWindowed(const PlayOptions& options);

} // namespace gloam::app
