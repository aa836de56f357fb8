/*
 * Adds a voice and a music rule to the street zombie: the base's idle and attack hooks call the
 * sound methods here, and its chase start asks othersPlayChaseMusic before switching the music on.
 */
#include "enemies/zaloopa.h"

#include "enemies/swin.h"
#include "enemies/zombie_ai_town.h"
#include "enemies/chaser_fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/statics.h"

namespace gloam {

namespace {
const bool registered = reflect<Zaloopa>("Zaloopa", [](TypeBuilder<Zaloopa>& t) {
    reflectStreetZombie(t);
    t.field("AttackSound", &Zaloopa::AttackSound).field("IdleSound", &Zaloopa::IdleSound);
});
const bool staticsRegistered = registerStaticReset("Zaloopa", [] { Zaloopa::resetStatics(); });
} // namespace

Zaloopa::Zaloopa() : StreetZombie(kStreetZombieProfile, "RunKOLA", "RunKOLA") {}

void Zaloopa::onEnable() {
    // Fetched before the first sequence starts, since the sound hooks stay silent without it.
    a = getComponent<AudioSource>();
    findOwnParts();
    chaseOrPatrol();
}

bool Zaloopa::othersPlayChaseMusic() const {
    const ZombieAITown* other = Z3.get();
    return Swin::MonstrChase || (other && other->AudioChase);
}

void Zaloopa::idleSound() {
    AudioSource* source = a.get();
    if (!source) return;
    // It goes on groaning through the other states.
    source->loop = true;
    source->clip = IdleSound;
    source->play();
}

void Zaloopa::attackSound() {
    // Played as a one-shot, so the looping idle clip stays assigned to the source.
    if (AudioSource* source = a.get()) source->playOneShot(AttackSound);
}

} // namespace gloam
