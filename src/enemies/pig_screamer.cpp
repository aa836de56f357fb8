/*
 * Flies the pig at its point through creature::flyToward, which is given Speed without any frame
 * time and 1 unit as the distance at which to vanish.
 */
#include "enemies/pig_screamer.h"

#include "enemies/creature_steps.h"
#include "platform/core/reflection.h"

namespace gloam {

namespace {
const bool registered = reflect<Pig_screamer>("Pig_screamer", [](TypeBuilder<Pig_screamer>& t) {
    t.field("point", &Pig_screamer::point).field("Speed", &Pig_screamer::Speed);
});
constexpr float kVanishWithin = 1;
} // namespace

void Pig_screamer::update() { creature::flyToward(*this, point, Speed, kVanishWithin); }

} // namespace gloam
