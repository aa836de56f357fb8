/*
 * Fills in the chaser's hooks: each start hook writes the state value (0 idle, 1 patrol, 2 chase,
 * 3 attack) and the agent speed, and the frame hooks ask for the state's clip again. AudioChase
 * records that this zombie switched the music on, so idling switches it off only in that case.
 */
#include "enemies/street_zombie.h"

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"

namespace gloam {

StreetZombie::StreetZombie(const ChaserProfile& profile, std::string_view walkClip, std::string_view runClip)
    : Chaser(profile, state, PlayerTransform, MusiMonstr), walkClip_(walkClip), runClip_(runClip) {}

void StreetZombie::EvenEndIdle() { begin(Patrol()); }

void StreetZombie::EvenEndAttack() {
    const std::optional<float> d = distanceToPlayer();
    // At exactly distToPoint the chase resumes; nearer than that, or with no distance to be had,
    // no new sequence is begun.
    if (d && *d >= distToPoint) begin(Chase());
}

void StreetZombie::crossFade(std::string_view clip) {
    if (Animation* a = _animation.get()) a->crossFade(clip);
}

void StreetZombie::idleBegins() {
    state = 0;
    setSpeed(speedIdle);
    crossFade("Idle2");
    idleSound();
    if (AudioChase) {
        AudioChase = false;
        setChaseMusic(false);
    }
}

void StreetZombie::patrolBegins() {
    state = 1;
    setSpeed(speedWalk);
}

void StreetZombie::patrolFrame() { crossFade(walkClip_); }

void StreetZombie::chaseBegins() {
    state = 2;
    setRotationUpdating(true);
    setSpeed(speedRun);
    if (!AudioChase && !othersPlayChaseMusic()) {
        AudioChase = true;
        setChaseMusic(true);
    }
}

void StreetZombie::chaseFrame() { crossFade(runClip_); }

void StreetZombie::giveUp() { begin(Idle()); }

void StreetZombie::attackBegins() {
    attackSound();
    rotationOBJ = true;
    state = 3;
    setSpeed(speedIdle);
    setRotationUpdating(false);
}

void StreetZombie::attackFrame() { crossFade("Attack"); }

void StreetZombie::attackEnds() { rotationOBJ = false; }

} // namespace gloam
