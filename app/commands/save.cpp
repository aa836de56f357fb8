/*
 * Turns the parsed save options back into an argument list, action first, and passes it to
 * runSaveCommand with standard input and output.
 */
#include <iostream>

#include "commands/commands.h"
#include "save_command.h"

namespace gloam::app {

int runSave(const SaveOptions& options) {
    std::vector<std::string> args{options.action == SaveOptions::Action::Show ? "show" : "clear"};
    if (options.yes) args.emplace_back("--yes");
    if (options.global.saveDir) {
        args.emplace_back("--save-dir");
        args.push_back(*options.global.saveDir);
    }
    return runSaveCommand(args, std::cin, std::cout);
}

} // namespace gloam::app
