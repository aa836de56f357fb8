#include "commands/commands.h"

namespace gloam::app {

int runScenario(const RunOptions&) {
    return notAvailableYet("run");
}

} // namespace gloam::app
