#include "commands/commands.h"

#if GLOAM_HAVE_FRONTEND
#include "frontend/play_windowed.h"
#endif

#include <iostream>

namespace gloam::app {

int runPlay(const PlayOptions& options) {
#if GLOAM_HAVE_FRONTEND
    if (displayAvailable()) return runPlayWindowed(options);
#endif
    if (options.screenshot || options.frames) {
        std::cerr << "gloam play: --screenshot and --frames need a window (no display, or built without the "
                     "window front end)\n";
        return 2;
    }
    return notAvailableYet("play");
}

} // namespace gloam::app
