#include "inventory/button_main.h"

#include "platform/core/reflection.h"
#include "platform/core/statics.h"

namespace gloam {

void ButtonMain::resetStatics() {
    mapPoluchena = false;
    chastPuzzle = false;
    GetGirl = false;
}

namespace {
const bool registered = reflect<ButtonMain>("ButtonMain", [](TypeBuilder<ButtonMain>&) {});
const bool staticsRegistered = registerStaticReset("ButtonMain", [] { ButtonMain::resetStatics(); });
} // namespace

} // namespace gloam
