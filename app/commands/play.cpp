#include "commands/commands.h"

namespace gloam::app {

int runPlay(const PlayOptions&) {
    return notAvailableYet("play");
}

} // namespace gloam::app
