#pragma once
// The gloam command line: parsing into one subcommand's options, and running it.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "commands/commands.h"

namespace gloam::app {

using CommandOptions =
    std::variant<PlayOptions, RunOptions, CheckOptions, SaveOptions, BenchOptions, VersionOptions>;

struct ParsedCommandLine {
    // Set when a subcommand is to run.
    std::optional<CommandOptions> command;
    // Otherwise the process ends at once: 0 after help (printed to stdout), 2 after a mistake
    // (the message and the usage, printed to stderr).
    int exitCode = 0;
    std::string message;
};

// `args` are the arguments after the program's name.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);
int runCommand(const CommandOptions& command);
// Parses the command line and runs the chosen subcommand; returns the exit code.
int runCli(int argc, char** argv);

} // namespace gloam::app
