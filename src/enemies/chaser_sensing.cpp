// The monsters' senses: the sensing volume around a monster and its fan of rays.

#include "enemies/chaser.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace gloam {

void Chaser::onTriggerStay(Collider& other) {
    if (other.compareTag(kPlayerTag)) Scaner();
}

void Chaser::onTriggerExit(Collider& other) {
    if (other.compareTag(kPlayerTag)) PlayerDetective = false;
}

void Chaser::Scaner() {
    const SceneObject* player = player_.get();
    if (!player) return;
    const float d = Vec3::distance(transform().position(), player->transform().position());
    // Farther than the fan reaches, the monster neither gains nor loses the player.
    if (d < static_cast<float>(distance)) PlayerDetective = RayToScan() || TriggerAi;
}

bool Chaser::RayToScan() {
    return castFan(rays, angle, transform().rotation(), fan_, [this](Vec3 direction) { return GetRaycast(direction); });
}

bool Chaser::GetRaycast(Vec3 direction) {
    // The offset is along the world's axes: it does not turn with the monster.
    const Vec3 origin = transform().position() + offset;
    const std::optional<RayHit> hit = engine().physics().raycast(origin, direction, static_cast<float>(distance));
    const SceneObject* player = player_.get();
    return hit && player && hit->object == player;
}

} // namespace gloam
