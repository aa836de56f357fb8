/*
 * Binds text names to member pointers of Chaser and StreetZombie on the TypeBuilder the caller
 * hands in. The street zombie list is laid on top of the chaser list on the same builder, so a
 * single call covers both levels of the family.
 */
#pragma once
// The registration the members share: the family's authored fields and state sequences, and
// the street zombies' own. Each member registers once, in its own file, starting with these.

#include "enemies/chaser.h"
#include "enemies/street_zombie.h"
#include "enemies/zombie_ai_town.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/content/asset_catalogue.h"
#include "platform/core/reflection.h"

namespace gloam {

// T is the concrete member being registered while the pointers belong to Chaser, so one list
// serves the whole family. The keys are spelled out apart from the C++ names: renaming a member
// does not rename its key.
template <class T> void reflectChaser(TypeBuilder<T>& t) {
    t.field("PlayerTransform", &Chaser::PlayerTransform)
        .field("pointPatrol", &Chaser::pointPatrol)
        .field("PlayerDetective", &Chaser::PlayerDetective)
        .field("distToPoint", &Chaser::distToPoint)
        .field("ChaseTimeOut", &Chaser::ChaseTimeOut)
        .field("rays", &Chaser::rays)
        .field("distance", &Chaser::distance)
        .field("angle", &Chaser::angle)
        .field("offset", &Chaser::offset)
        .field("TriggerAi", &Chaser::TriggerAi)
        .op("Idle", &Chaser::Idle)
        .op("Patrol", &Chaser::Patrol)
        .op("Chase", &Chaser::Chase)
        .op("Attack", &Chaser::Attack);
}

template <class T> void reflectStreetZombie(TypeBuilder<T>& t) {
    // The shared names go in here, so a caller of this function must not call reflectChaser too,
    // or the builder would get them twice.
    reflectChaser(t);
    t.field("MusiMonstr", &StreetZombie::MusiMonstr)
        .field("_animation", &StreetZombie::_animation)
        .field("AudioChase", &StreetZombie::AudioChase)
        .field("speedIdle", &StreetZombie::speedIdle)
        .field("speedWalk", &StreetZombie::speedWalk)
        .field("speedRun", &StreetZombie::speedRun)
        .field("Z3", &StreetZombie::Z3)
        .op("EvenEndIdle", &StreetZombie::EvenEndIdle)
        .op("EvenEndAttack", &StreetZombie::EvenEndAttack);
}

} // namespace gloam
