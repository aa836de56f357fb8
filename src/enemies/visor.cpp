/*
 * Registers the empty marker type with reflection under its name.
 */
#include "enemies/visor.h"

#include "platform/core/reflection.h"

namespace gloam {

namespace {
const bool registered = reflect<Visor>("Visor", [](TypeBuilder<Visor>&) {});
} // namespace

} // namespace gloam
