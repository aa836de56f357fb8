/*
 * Registers Show and Hide as named operations, each of which sets the active flag of the whole
 * object, not just of this component.
 */
#include "platform/ui/switchable.h"

#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"

namespace gloam {

namespace {
const bool registered = reflect<Switchable>("Switchable", [](TypeBuilder<Switchable>& t) {
    t.op("Show", &Switchable::Show).op("Hide", &Switchable::Hide);
});
} // namespace

void Switchable::Show() { object().setActive(true); }
void Switchable::Hide() { object().setActive(false); }

} // namespace gloam
