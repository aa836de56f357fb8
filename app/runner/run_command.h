#pragma once
// `gloam run SCENARIO`: finds the content, reads the scenario (a path, or a name under the
// content's scenarios/), opens the run's save store (--save-dir's, else a fresh one in memory,
// never the player's own), runs it and prints the transcript, then the verdict:
//
//   gloam run: smoke.txt: passed (9 lines, 4.02 s game time, 0.01 s wall time, 402× real time)
//
// Returns the exit code: 0 passed, 1 failed or could not run.

#include <iosfwd>

#include "commands/commands.h"

namespace gloam::app {

int runScenarioCommand(const RunOptions& options, std::ostream& out, std::ostream& err);

} // namespace gloam::app
