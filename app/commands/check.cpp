#include "commands/commands.h"

namespace gloam::app {

int runCheck(const CheckOptions&) {
    return notAvailableYet("check");
}

} // namespace gloam::app
