#include "commands/commands.h"

namespace gloam::app {

int runSave(const SaveOptions& options) {
    return notAvailableYet(options.action == SaveOptions::Action::Show ? "save show" : "save clear");
}

} // namespace gloam::app
