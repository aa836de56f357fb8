/*
 * Tells standard error that a subcommand is missing, then returns failure.
 */
#include <cstdio>

#include "commands/commands.h"

namespace gloam::app {

int notAvailableYet(const char* command) {
    std::fprintf(stderr, "gloam %s: not available yet in this build\n", command);
    return 1;
}

} // namespace gloam::app
