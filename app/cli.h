#pragma once

namespace gloam::app {
// Parses the command line and runs the chosen subcommand; returns the exit code.
int runCli(int argc, char** argv);
} // namespace gloam::app
