#include "cli.h"

#include <cstdio>
#include <string>

namespace gloam::app {

int runCli(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "version") {
        std::printf("gloam %s\n", GLOAM_VERSION);
        return 0;
    }
    std::printf("usage: gloam <command>\n");
    return argc >= 2 ? 2 : 0;
}

} // namespace gloam::app
