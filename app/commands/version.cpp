/*
 * Prints the version text that the build supplies as GLOAM_VERSION.
 */
#include <cstdio>

#include "commands/commands.h"

namespace gloam::app {

int runVersion(const VersionOptions&) {
    std::printf("gloam %s\n", GLOAM_VERSION);
    return 0;
}

} // namespace gloam::app
