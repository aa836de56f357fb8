#include "inventory/slot.h"

#include "platform/core/reflection.h"

namespace gloam {

namespace {
const bool registered = reflect<Slot>("Slot", [](TypeBuilder<Slot>&) {});
} // namespace

} // namespace gloam
