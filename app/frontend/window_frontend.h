#pragma once
// The game in a window: an SDL2 window with an OpenGL 3.3 context, the frame loop with real frame
// times, the keyboard and the mouse standing in for the on-screen controls, and the picture drawn
// each frame.
//
// Controls: W A S D (or the arrows) the movement stick, Shift the sprint button, E the action
// button, 1-4 the slots, Esc pause, Backspace the viewer's back button, every other key the game
// knows as itself. The left mouse button is a finger on the screen (press, drag, release at the
// cursor). Holding the right mouse button looks around: the cursor is captured and the mouse's
// motion is the look pad; letting go frees the cursor.

#include <string>

namespace gloam {
class Engine;
}

namespace gloam::app {

struct WindowOptions {
    std::string title = "gloam";
    int width = 1280, height = 720;
    // Closes the window after this many frames; 0 runs until it is closed or the game quits.
    int frames = 0;
    // Written from the last frame's picture, as PNG, before the window closes; empty for none.
    std::string screenshotFile;
    // Steps the game by this much each frame instead of the time that really passed (0: real time),
    // so that a screenshot after N frames shows the same moment on every machine.
    float fixedFrameSeconds = 0;
};

// Runs until the window is closed, the game asks to quit or the frames are done. Returns the exit
// code: 0, or 1 when the window or the renderer cannot be made or the screenshot cannot be written
// (with the reason on stderr).
int runWindowed(Engine& engine, const WindowOptions& options);

} // namespace gloam::app
