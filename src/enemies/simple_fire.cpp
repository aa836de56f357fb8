#include "enemies/simple_fire.h"

#include <string_view>

#include "enemies/chaser.h"
#include "enemies/cloun_agressive.h"
#include "enemies/gerl_ai.h"
#include "enemies/monstr_ai.h"
#include "enemies/shipy.h"
#include "enemies/swin.h"
#include "enemies/zaloopa.h"
#include "enemies/zombie_ai_town.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace gloam {

namespace {
const bool registered = reflect<SimpleFire>("SimpleFire", [](TypeBuilder<SimpleFire>&) {});

// Whose pulse a volume reads, by its object's tag, in the order they are looked at.
struct PulseRow {
    std::string_view tag;
    bool* pulse;
};
const PulseRow kPulses[] = {
    {"Monstr_Gerl", &GerlAI::pikAttakGerl},
    {"Monstr_Twar", &MonstrAI::pikAttakTwar},
    {"Monstr_Stritt", &ZombieAITown::pikAtakMonstr},
    {"Zaloopa", &Zaloopa::pikAtakMonstr},
    {"Swin", &Swin::pikAttakTwar},
    {"Enemy", &Shipy::pickAttack},
    // The clown's swing hurts like any monster's once it has been provoked into running at him.
    {"Monstr_Cloun", &ClounAgressive::pikAtakMonstr},
};
} // namespace

void SimpleFire::onTriggerStay(Collider& other) {
    if (!other.compareTag(kPlayerTag)) return;
    for (const PulseRow& row : kPulses) {
        if (!compareTag(row.tag) || !*row.pulse) continue;
        DoDamage(other);
        *row.pulse = false;
    }
}

void SimpleFire::DoDamage(Collider& other) {
    const float now = static_cast<float>(engine().time().time());
    if (now <= lastDamageTime + damageDelay) return;
    other.object().sendMessageUpwards("Damage", Value(damage));
    lastDamageTime = now;
}

} // namespace gloam
