#include "puzzles/get_karusel.h"

#include "platform/core/reflection.h"
#include "platform/core/statics.h"

namespace gloam {

namespace {
const bool registered = reflect<Get_Karusel>("Get_Karusel", [](TypeBuilder<Get_Karusel>&) {});
const bool staticsRegistered = registerStaticReset("Get_Karusel", [] { Get_Karusel::resetStatics(); });
} // namespace

} // namespace gloam
