#include "menus/loading_level.h"

#include "platform/core/reflection.h"
#include "platform/core/statics.h"

namespace gloam {

namespace {
const bool registered = reflect<LoadingLevel>("LoadingLevel", [](TypeBuilder<LoadingLevel>&) {});
const bool staticsRegistered = registerStaticReset("LoadingLevel", [] { LoadingLevel::resetStatics(); });
} // namespace

} // namespace gloam
