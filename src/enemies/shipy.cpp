#include "enemies/shipy.h"

#include "platform/core/statics.h"

namespace gloam {

namespace {
const bool staticsRegistered = registerStaticReset("Shipy", [] { Shipy::resetStatics(); });
} // namespace

} // namespace gloam
