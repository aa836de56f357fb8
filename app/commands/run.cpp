/*
 * Connects the run subcommand to the process's standard output and error.
 */
#include <iostream>

#include "commands/commands.h"
#include "runner/run_command.h"

namespace gloam::app {

int runScenario(const RunOptions& options) {
    return runScenarioCommand(options, std::cout, std::cerr);
}

} // namespace gloam::app
