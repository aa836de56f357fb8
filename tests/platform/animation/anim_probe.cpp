/*
 * Registers AnimProbe with reflection during static initialisation, so that tracks can reach its
 * fields and animation events its operations by name.
 */
#include "animation_fixture.h"

namespace gloam::test {
namespace {
const bool registered = reflect<AnimProbe>("AnimProbe", [](TypeBuilder<AnimProbe>& t) {
    t.field("level", &AnimProbe::level).field("tint", &AnimProbe::tint).field("lit", &AnimProbe::lit);
    t.op("Hit", &AnimProbe::Hit).op("Say", &AnimProbe::Say).op("Vanish", &AnimProbe::Vanish);
    t.op("Hide", &AnimProbe::Hide).op("Freeze", &AnimProbe::Freeze);
});
} // namespace
} // namespace gloam::test
