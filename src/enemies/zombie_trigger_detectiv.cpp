/*
 * Sets the zombie's PlayerDetective flag when the player enters the volume and clears it on
 * leaving; other colliders are ignored.
 */
#include "enemies/zombie_trigger_detectiv.h"

#include "enemies/zombie_ai_town.h"
#include "platform/core/reflection.h"
#include "platform/physics/collider.h"

namespace gloam {

namespace {
const bool registered = reflect<ZombieTriggerDetectiv>("ZombieTriggerDetectiv", [](TypeBuilder<ZombieTriggerDetectiv>& t) {
    t.field("ZombieAI", &ZombieTriggerDetectiv::ZombieAI);
});
} // namespace

void ZombieTriggerDetectiv::onTriggerEnter(Collider& other) {
    if (!other.compareTag(kPlayerTag)) return;
    if (ZombieAITown* zombie = ZombieAI.get()) zombie->PlayerDetective = true;
}

// The flag is a plain bool, not a count, so leaving clears it whoever raised it.
void ZombieTriggerDetectiv::onTriggerExit(Collider& other) {
    if (!other.compareTag(kPlayerTag)) return;
    if (ZombieAITown* zombie = ZombieAI.get()) zombie->PlayerDetective = false;
}

} // namespace gloam
