/*
 * Watches for the moment the clown comes into view and sets it off. Each update first measures the
 * distance to Enemy, and only within range spends rays on the fan that Chaser::castFan spreads,
 * with GetRaycast judging each direction. Success leads to provoke, which ends by disabling the
 * component, so the scan stops there.
 */
#include "enemies/check_clown.h"

#include "enemies/chaser.h"
#include "enemies/cloun_agressive.h"
#include "platform/audio/audio_source.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"

namespace gloam {

namespace {
const bool registered = reflect<CheckClown>("CheckClown", [](TypeBuilder<CheckClown>& t) {
    t.field("Enemy", &CheckClown::Enemy)
        .field("Clown", &CheckClown::Clown)
        .field("rays", &CheckClown::rays)
        .field("distance", &CheckClown::distance)
        .field("angle", &CheckClown::angle)
        .field("offset", &CheckClown::offset)
        .field("TriggerAi", &CheckClown::TriggerAi)
        .field("_clip", &CheckClown::_clip)
        .field("_AudioSourse", &CheckClown::_AudioSourse);
});

// What the look recognises: the clown, and anything else the level tags as an enemy.
constexpr std::string_view kEnemyTag = "Enemy";
} // namespace

void CheckClown::update() {
    const SceneObject* enemy = Enemy.get();
    if (!enemy) return;
    const float d = Vec3::distance(transform().position(), enemy->transform().position());
    // The limit itself is outside: with distance 15, a clown at exactly 15 is ignored and one at
    // 14.9 is scanned for.
    if (d >= static_cast<float>(distance)) return;
    if (RayToScan() || TriggerAi) provoke();
}

// The sound and the clown are looked up independently, so a missing one does not hold back the
// other, and the check switches off even if both are missing.
void CheckClown::provoke() {
    logInfo("Видит");
    if (AudioSource* source = _AudioSourse.get()) source->playOneShot(_clip);
    if (ClounAgressive* clown = Clown.get()) clown->StartFight();
    // Once per enabling.
    setEnabled(false);
}

bool CheckClown::RayToScan() {
    return Chaser::castFan(rays, angle, transform().rotation(), fan_,
                           [this](Vec3 direction) { return GetRaycast(direction); });
}

bool CheckClown::GetRaycast(Vec3 direction) {
    const Vec3 origin = transform().position() + offset;
    const std::optional<RayHit> hit = engine().physics().raycast(origin, direction, static_cast<float>(distance));
    // Only the first thing hit counts, so a wall in between hides the clown. The test is by tag,
    // not by identity with Enemy, which serves the range test alone.
    return hit && hit->object && hit->object->compareTag(kEnemyTag);
}

} // namespace gloam
