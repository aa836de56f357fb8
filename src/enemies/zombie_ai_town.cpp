/*
 * Gives the common zombie its clips and its music rule; the base asks the rule as a chase begins,
 * and a true answer keeps this zombie from switching the music on itself.
 */
#include "enemies/zombie_ai_town.h"

#include "enemies/chaser_fields.h"
#include "enemies/swin.h"
#include "enemies/zaloopa.h"
#include "platform/core/statics.h"

namespace gloam {

namespace {
const bool registered = reflect<ZombieAITown>("ZombieAITown", [](TypeBuilder<ZombieAITown>& t) {
    reflectStreetZombie(t);
    t.field("Z2", &ZombieAITown::Z2)
        .field("z", &ZombieAITown::z)
        .field("Scene_3", &ZombieAITown::Scene_3)
        .field("Scene_4", &ZombieAITown::Scene_4);
});
const bool staticsRegistered = registerStaticReset("ZombieAITown", [] { ZombieAITown::resetStatics(); });

bool playing(const StreetZombie* zombie) { return zombie && zombie->AudioChase; }
} // namespace

ZombieAITown::ZombieAITown() : StreetZombie(kStreetZombieProfile, "Walk", "Run") {}

void ZombieAITown::onEnable() {
    findOwnParts();
    chaseOrPatrol();
}

// Scene_3 is tested first and wins if both flags are set. With neither set, the pig is not
// consulted.
bool ZombieAITown::othersPlayChaseMusic() const {
    if (Scene_3) return Swin::MonstrChase || playing(z.get());
    if (Scene_4) return Swin::MonstrChase;
    return playing(Z2.get()) || playing(Z3.get());
}

} // namespace gloam
