#include "menus/chapter_buttons.h"

#include "platform/core/reflection.h"
#include "platform/core/statics.h"

namespace gloam {

namespace {
const bool registered = reflect<Chapter_Buttons>("Chapter_Buttons", [](TypeBuilder<Chapter_Buttons>&) {});
const bool staticsRegistered =
    registerStaticReset("Chapter_Buttons", [] { Chapter_Buttons::resetStatics(); });
} // namespace

} // namespace gloam
